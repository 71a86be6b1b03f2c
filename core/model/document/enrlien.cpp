/*
 * Builds and queries the list of linked-file occurrences of a document. Collecter frees the list
 * and refills it from the schema's sheet images, each sheet's title-block images and each symbol's
 * linked files; the sort, lookup and Distincts methods then read that list. Distincts hands out
 * pointers to records of this list, so its result holds only until the next Collecter or the
 * list's destruction. File names are compared without case throughout.
 */
#include "core/model/document/enrlien.h"

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"

#include <algorithm>
#include <memory>
#include <utility>

void TListEnrLien::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Each comparator returns a three-way result (negative, zero, positive); codes 2 and 4 share
    // the same file order, and any other code leaves the order as it is.
    switch (ACode) {
    case 1:
        Sort([](const TObjet* a, const TObjet* b) {
            const int fa = static_cast<const TEnrLien*>(a)->Folio;
            const int fb = static_cast<const TEnrLien*>(b)->Folio;
            return fa < fb ? -1 : fa > fb ? 1 : 0;
        });
        break;
    case 2:
    case 4:
        Sort([](const TObjet* a, const TObjet* b) {
            return QString::compare(static_cast<const TEnrLien*>(a)->Fichier, static_cast<const TEnrLien*>(b)->Fichier,
                                    Qt::CaseInsensitive);
        });
        break;
    case 3:
        Sort([](const TObjet* a, const TObjet* b) {
            const TSymbole* sa = static_cast<const TEnrLien*>(a)->Symbole;
            const TSymbole* sb = static_cast<const TEnrLien*>(b)->Symbole;
            // A record without a symbol, such as an image, compares as an empty name, so it sorts
            // before every named symbol.
            return QString::compare(sa ? sa->Nom() : QString(), sb ? sb->Nom() : QString(), Qt::CaseInsensitive);
        });
        break;
    default:
        break;
    }
}

TEnrLien* TListEnrLien::FichierPresent(const QString& AFileName) const
{
    // Returns only the first record for the file; ListeSymbole collects every one.
    for (int i = 0; i < Count(); ++i)
        if (Enr(i)->Fichier.compare(AFileName, Qt::CaseInsensitive) == 0)
            return Enr(i);
    return nullptr;
}

void TListEnrLien::ListeSymbole(const QString& AFileName, TListObjet& LResult) const
{
    for (int i = 0; i < Count(); ++i)
        if (Enr(i)->Fichier.compare(AFileName, Qt::CaseInsensitive) == 0)
            LResult.Add(Enr(i));
}

void TListEnrLien::Collecter(const TSchema& ASch)
{
    // Records from an earlier collection are freed first, so pointers taken from this list or from
    // Distincts before this call must not be used afterwards.
    FreeObjetPointe();
    const auto ajouter = [this](TLogoQV* AImage, TSymbole* ASymbole, int AFolio, const QString& AFichier) {
        auto e = std::make_unique<TEnrLien>();
        e->Image = AImage;
        e->Symbole = ASymbole;
        e->Folio = AFolio;
        e->Fichier = AFichier;
        AddPossede(std::move(e));
    };
    for (int i = 0; i < ASch.ListLo.Count(); ++i) {
        TLogoQV* l = ASch.ListLo.LogoQV(i);
        ajouter(l, nullptr, l->Folio, l->Fichier);
    }
    for (int f = 0; f < ASch.ListFo.Count(); ++f) {
        const TFolio* folio = ASch.GetFolio(f);
        for (int i = 0; i < folio->LCartoucheLog.Count(); ++i) {
            TLogoQV* l = folio->LCartoucheLog.LogoQV(i);
            // A title-block image is given the sheet's position f, not the image's own Folio
            // field.
            ajouter(l, nullptr, f, l->Fichier);
        }
    }
    for (int i = 0; i < ASch.ListS.Count(); ++i) {
        TSymbole* s = ASch.ListS.Symbole(i);
        // Read through const: a symbol without links is given no record.
        const TLienExterne& lien = std::as_const(*s).LienExterne();
        if (!lien.Fichier1.isEmpty())
            ajouter(nullptr, s, s->Folio(), lien.Fichier1);
        if (!lien.Fichier2.isEmpty())
            ajouter(nullptr, s, s->Folio(), lien.Fichier2);
    }
}

void TListEnrLien::Distincts(bool AImages, TListObjet& LResult) const
{
    // For each record of the asked kind, a linear search finds an earlier result with the same
    // file. The first is added with its SetFolio reset; later ones only add their sheet to that
    // first record's set. Sheets outside 0..FolioMaxSet are left out. Example: a.png on sheets 2
    // and 5 gives one result whose set holds 2 and 5.
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        TEnrLien* e = Enr(i);
        if (e->IsImage() != AImages)
            continue;
        TEnrLien* premier = nullptr;
        for (TObjet* o : LResult)
            if (static_cast<TEnrLien*>(o)->Fichier.compare(e->Fichier, Qt::CaseInsensitive) == 0) {
                premier = static_cast<TEnrLien*>(o);
                break;
            }
        if (!premier) {
            ViderSetFolio(e->SetFolio);
            if (e->Folio >= 0 && e->Folio <= FolioMaxSet)
                AjouterFolioAuSet(e->Folio, e->SetFolio);
            LResult.Add(e);
        } else if (e->Folio >= 0 && e->Folio <= FolioMaxSet)
            AjouterFolioAuSet(e->Folio, premier->SetFolio);
    }
}

QString NomFichierLien(const QString& AChemin)
{
    // lastIndexOf gives -1 when neither separator is present, so mid(0) returns the whole path;
    // for "C:\img/a.png" the larger index is 6, giving "a.png".
    const qsizetype i = std::max(AChemin.lastIndexOf(QLatin1Char('\\')), AChemin.lastIndexOf(QLatin1Char('/')));
    return AChemin.mid(i + 1);
}
