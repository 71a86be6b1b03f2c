#include "gui/docwindow/constatsvre.h"

#include "core/foundation/numbers.h"
#include "core/model/document/schema.h"

void EffacerConstatsFolio(std::vector<TVRE>& AConstats, int AFolio)
{
    std::erase_if(AConstats, [AFolio](const TVRE& v) { return v.Folio == AFolio; });
}

void EffacerConstats(std::vector<TVRE>& AConstats, const TSchema& ASch, int AFolioActif)
{
    if (ASch.ParamT.FUnique)
        EffacerConstatsFolio(AConstats, AFolioActif);
    else
        AConstats.clear();
}

const TVRE* ConstatDuLien(const std::vector<TVRE>& AConstats, const QString& ALien)
{
    int n = 0;
    if (!LireEntier(ALien.trimmed(), n))
        return nullptr;
    // By number, the newest first: in one-sheet mode the findings of other
    // sheets stay from earlier checks, so a place in the list is no number.
    for (auto it = AConstats.rbegin(); it != AConstats.rend(); ++it)
        if (it->Index == n)
            return &*it;
    return nullptr;
}
