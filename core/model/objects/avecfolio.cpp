/*
 * Copies the sheet index alone, once SourceDe has checked the source's class.
 */
#include "core/model/objects/avecfolio.h"

void TAvecFolio::Assign(const TAncetre& Source)
{
    FFolio = SourceDe<TAvecFolio>(Source).FFolio;
}
