#include "core/analysis/placerlabel.h"

#include "core/analysis/rech.h"
#include "core/model/document/schema.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/labele.h"
#include "core/platform/messages.h"

#include <QSet>

namespace {

class NumeroteurLabels {
public:
    NumeroteurLabels(TSchema& ASch, const TOptionNum& AONum) : Sch(ASch), O(AONum), m_compteur(AONum.NbInitial)
    {
        for (TObjet* o : Sch.ListLa)
            m_pris.insert(static_cast<const TLabele*>(o)->Text);
        for (TObjet* o : Sch.ListE)
            m_pris.insert(static_cast<const TEntreBus*>(o)->Text);
        for (TObjet* o : Sch.ListS) {
            const auto* s = static_cast<const TSymbole*>(o);
            if (s->IsAlim())
                m_pris.insert(s->Nom());
        }
    }

    QString NomLabelSuivant()
    {
        for (;;) {
            const QString n = (O.LabelN ? QStringLiteral("N") : QString()) + QString::number(m_compteur);
            m_compteur = AddChecked(m_compteur, 1);
            if (!m_pris.contains(n))
                return n;
        }
    }

    // One label at P of sheet AFolio, unless one sits there already or wires
    // cross there without a junction.
    bool PlacerUnLabel(TPoint P, const QString& ATexte, int AFolio)
    {
        if (Sch.ListLa.PointSurLabel(P, AFolio) || Sch.ListF.CroisementFilAuPoint(P, Sch.ListJ, AFolio))
            return false;
        auto* l = new TLabele(P, ATexte, la_sim, 400);
        l->Police = O.Police;
        l->Text = ATexte;
        l->SetFolio(AFolio);
        Sch.ListLa.Add(l);
        return true;
    }

private:
    TSchema& Sch;
    const TOptionNum& O;
    int m_compteur;
    QSet<QString> m_pris;
};

} // namespace

TResultatPlacerLabel PlacerLabel(TSchema& Sch, const TOptionNum& AONum, int ACible)
{
    TResultatPlacerLabel resultat;
    TRecordListSch R;
    Sch.GarderNetSelonFeuille(R, AONum.SetFolio);
    R.ListF.VerifierValidite();
    for (int i = R.ListF.Count() - 1; i >= 0; --i)
        if (R.ListF.FilBus(i)->IsBus())
            R.ListF.Delete(i);
    if (R.ListF.IsVide() && R.ListE.IsVide()) {
        AfficherMessage(QStringLiteral("Aucune liaison dans ce schéma"), mtWarning, mbOK);
        return resultat;
    }
    resultat.AvecLiaison = true;
    NumeroteurLabels num(Sch, AONum);
    TListRech rech;
    rech.Init(R.ListS, R.ListF, R.ListJ, R.ListLa, R.ListE, ACible);
    while (TRech* premier = rech.Premier()) {
        TReseauRech reseau;
        rech.ChercherReseau(*premier, reseau);
        if (reseau.LabelDuReseau().isEmpty()) {
            const QString nom = num.NomLabelSuivant();
            ++resultat.NbReseaux;
            std::vector<const TFilBus*> fils;
            for (const TRech* r : reseau.Items())
                if (!r->FilCree && r->ObjetQV == r->Fil)
                    fils.push_back(r->Fil);
            const auto placer = [&](TPoint p, const TFilBus* f) {
                if (num.PlacerUnLabel(p, nom, f->Folio()))
                    ++resultat.NbLabels;
            };
            if (AONum.MilieuFil) {
                for (const TFilBus* f : fils)
                    if ((AONum.FilH && f->IsHorizontal()) || (AONum.FilV && f->IsVertical()))
                        placer(f->PointMilieu(), f);
            } else if (!AONum.FilCourt.Ignorer || reseau.NbFilSupLongueur(AONum.FilCourt.Longueur) > 0) {
                for (const TFilBus* f : fils) {
                    if (AONum.FilCourt.Ignorer && !(f->Longueur() > AONum.FilCourt.Longueur))
                        continue;
                    placer(f->A1, f);
                    placer(f->A2, f);
                }
            } else if (!fils.empty()) {
                placer(fils.front()->A1, fils.front());
            }
        }
        rech.Enlever(reseau);
    }
    return resultat;
}
