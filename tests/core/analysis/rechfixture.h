#pragma once
// Small documents for the analyses: wires, labels, junctions, bus entries and
// symbols put on chosen sheets of a document that owns them.

#include "core/model/document/schema.h"

#include <initializer_list>

struct BrocheFixture {
    QString Num;
    TPoint Pos;
    TGenreBroche Genre = TGenreBroche::simpl;
};

class DocumentAnalyse {
public:
    TSchema Doc;

    // A blank sheet at the end of the document.
    void Feuille(const QString& nom)
    {
        TOptionNouveauFolio onf;
        onf.Nom.Valeur = nom;
        onf.Numero = Doc.NouveauNumeroFolio();
        onf.Choix = onf_Vierge;
        Doc.AjouterUnFolio(onf);
    }

    TFilBus* Fil(TPoint a, TPoint b, int folio = 0, TTipeBusFil tipe = TTipeBusFil::fil)
    {
        auto* f = new TFilBus(a, b, tipe, folio);
        Doc.ListF.Add(f);
        return f;
    }
    TLabele* Label(TPoint p, const QString& texte, int folio = 0)
    {
        auto* l = new TLabele(p, texte, la_sim, 250);
        l->SetFolio(folio);
        Doc.ListLa.Add(l);
        return l;
    }
    TJonction* Jonction(TPoint p, int folio = 0)
    {
        auto* j = new TJonction(p);
        j->SetFolio(folio);
        Doc.ListJ.Add(j);
        return j;
    }
    TEntreBus* Entree(TPoint a1, TPoint a2, const QString& texte, int folio = 0)
    {
        auto* e = new TEntreBus(a1, a2, texte, 2);
        e->SetFolio(folio);
        Doc.ListE.Add(e);
        return e;
    }
    TSymbole* Symbole(const QString& nom, std::initializer_list<BrocheFixture> broches, int folio = 0,
                      TSpecialQV special = sNone)
    {
        auto* s = new TSymbole;
        s->Champ[1].Text = nom;
        s->Divers.Special = special;
        s->Divers.AfficherBrocheAlim = true;
        for (const BrocheFixture& b : broches)
            s->LBr.Add(new TBroche(b.Num, b.Pos, b.Pos, b.Pos, b.Genre, TSens::gauche, QString(), 500,
                                   TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                   TTypeBrocheP::prNone));
        // The origin apart from the pins, so that findings there do not merge.
        if (!s->LBr.IsVide())
            s->Origine = {s->LBr.Broche(0)->Pos.X, s->LBr.Broche(0)->Pos.Y - 700};
        s->Champ[3].Text = QStringLiteral("R0805");
        s->SetFolio(folio);
        Doc.ListS.Add(s);
        return s;
    }
    // A power symbol: one supply pin.
    TSymbole* Alim(const QString& nom, TPoint p, int folio = 0)
    {
        return Symbole(nom, {{QStringLiteral("1"), p, TGenreBroche::alim}}, folio);
    }
};
