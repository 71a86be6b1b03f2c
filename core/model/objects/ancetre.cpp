/*
 * Gives every abstract operation of TAncetre and TVisible a body that raises EAbstractError naming
 * that operation, so a class that leaves one out fails only when it is called.
 */
#include "core/model/objects/ancetre.h"

void TAncetre::ErreurTranstypage()
{
    throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
}

void TAncetre::ErreurAbstraite(const char* operation)
{
    // The message carries the operation's name, e.g. "Erreur abstraite: Tourner".
    throw EAbstractError(QStringLiteral("Erreur abstraite: %1").arg(QLatin1String(operation)));
}

void TAncetre::Assign(const TAncetre&)
{
    ErreurAbstraite("Assign");
}

TAncetre* TAncetre::Dupliquer() const
{
    ErreurAbstraite("Dupliquer");
}

void TVisible::Agrandir(double, bool, TDirHV)
{
    ErreurAbstraite("Agrandir");
}

bool TVisible::DansRectangle(TPoint, TPoint) const
{
    ErreurAbstraite("DansRectangle");
}

void TVisible::Deplacer(TPoint)
{
    ErreurAbstraite("Deplacer");
}

void TVisible::Miroir2D(TPoint, bool)
{
    ErreurAbstraite("Miroir2D");
}

void TVisible::Tourner(TPoint, int)
{
    ErreurAbstraite("Tourner");
}
