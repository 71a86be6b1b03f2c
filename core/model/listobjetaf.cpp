#include "core/model/listobjetaf.h"

#include <cstddef>
#include <typeinfo>

TAvecFolio* TListObjetAF::AvecFolio(int AIndex) const
{
    auto* o = dynamic_cast<TAvecFolio*>(Items(AIndex));
    if (!o)
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    return o;
}

void TListObjetAF::GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const
{
    LResult.Clear();
    // Every analysis starts here, over every object of the document: the
    // cast is worked out once per kind of object met in a row (a kind's
    // base lies at one place in all its objects), not once per object.
    const std::type_info* genre = nullptr;
    std::ptrdiff_t decalage = 0;
    int i = 0;
    // The objects lie all over memory: those some places ahead are asked for
    // before their turn (their kind and sheet sit at their start).
    constexpr std::ptrdiff_t avance = 32;
    for (auto p = begin(), fin = end(); p != fin; ++p, ++i) {
        if (fin - p > avance)
            __builtin_prefetch(p[avance]);
        TObjet* objet = *p;
        if (!objet || typeid(*objet) != (genre ? *genre : typeid(void))) {
            // Raises EInvalidCast for an entry that is not on a sheet.
            const TAvecFolio* af = AvecFolio(i);
            genre = &typeid(*objet);
            decalage = reinterpret_cast<const char*>(af) - reinterpret_cast<const char*>(objet);
        }
        auto* o = reinterpret_cast<TAvecFolio*>(reinterpret_cast<char*>(objet) + decalage);
        if (IsFolioValideDansSet(o->Folio(), ASetFolio))
            LResult.Add(o);
    }
}

void TListObjetAF::GarderSelonFolio(const TSetFolio& ASetFolio)
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (!IsFolioValideDansSet(AvecFolio(i)->Folio(), ASetFolio))
            Delete(i);
    }
}

void TListObjetAF::ChangerDeFolio(int AOldFolio, int ANewFolio)
{
    for (int i = 0; i < Count(); ++i) {
        TAvecFolio* o = AvecFolio(i);
        if (o->Folio() == AOldFolio)
            o->SetFolio(ANewFolio);
    }
}

void TListObjetAF::ChangerTousDeFolio(int ANewFolio)
{
    for (int i = 0; i < Count(); ++i)
        AvecFolio(i)->SetFolio(ANewFolio);
}

int TListObjetAF::NombreObjet(int AFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (AvecFolio(i)->Folio() == AFolio)
            ++n;
    }
    return n;
}

int TListObjetAF::EffacerFolio(int AFolioSource)
{
    int n = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        if (AvecFolio(i)->Folio() == AFolioSource) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

int TListObjetAF::EffacerFolio(const TSetFolio& ASetFolioSource)
{
    int n = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        if (IsFolioValideDansSet(AvecFolio(i)->Folio(), ASetFolioSource)) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

void TListObjetAF::IsolerFolio(TListObjet& LResult, int Folio)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TAvecFolio* o = AvecFolio(i);
        if (o->Folio() == Folio) {
            LResult.Add(o);
            Delete(i);
        }
    }
}

void TListObjetAF::VerifierSiFolioValide(int AIndexMaxFolio)
{
    for (int i = Count() - 1; i >= 0; --i) {
        const int f = AvecFolio(i)->Folio();
        if (f < 0 || f > AIndexMaxFolio)
            FreeDelete(i);
    }
}

int TListObjetAF::FolioMinimum() const
{
    int m = EntierMax;
    for (int i = 0; i < Count(); ++i)
        m = std::min(m, AvecFolio(i)->Folio());
    return m;
}
