#include "gui/docwindow/tools/outilscinder.h"

#include "core/model/etapeedition.h"
#include "core/model/filbus.h"
#include "core/model/schema.h"
#include "core/model/scinderconducteur.h"
#include "core/platform/messages.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"

#include <QMenu>

TOutilScinder::TOutilScinder(TChild& AChild) : m_child(AChild), m_menu(new QMenu)
{
    m_menu->setObjectName(QStringLiteral("PpMenuScinder"));
    for (int tag = asCouperIci; tag <= asAjusterSimplifier; ++tag) {
        QAction* a = m_menu->addAction(LegendeActionScinder(tag));
        a->setData(tag);
        QObject::connect(a, &QAction::triggered, m_menu, [this, tag] { PpMenuScinder1Click(tag); });
    }
}

TOutilScinder::~TOutilScinder()
{
    delete m_menu;
}

void TOutilScinder::MontrerMenu(TPoint Ps)
{
    const QPoint p = m_child.SB->viewport()->mapToGlobal(QPoint(Ps.X - 50, Ps.Y - 20));
    m_menu->popup(p);
}

void TOutilScinder::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    TChild& c = m_child;
    if (!c.Sch->FolioActif())
        return;
    c.P1 = c.EcranVersModele(P, ga50);
    TPositionSD pos = pNul;
    if (AShift & ssLeft) {
        c.F1_mem = TRecherche(*c.Sch, c).ChercherFilAuPoint(c.P1, pos);
        if (!c.F1_mem)
            return;
        if (c.ActionScinderConducteur < 0)
            MontrerMenu(P);
        else
            ExecuterScinderConducteur(c.ActionScinderConducteur);
    } else if (AShift == ssRight) {
        c.F1_mem = TRecherche(*c.Sch, c).ChercherFilAuPoint(c.P1, pos);
        MontrerMenu(P);
    }
}

void TOutilScinder::Deplacer(TShiftState, TPoint P)
{
    TChild& c = m_child;
    TPositionSD pos = pNul;
    if (TRecherche(*c.Sch, c).ChercherFilAuPoint(c.EcranVersModele(P, ga50), pos)) {
        c.SetCurseur(IndexCurseur(QStringLiteral("FIL_SCINDER")));
        c.Hote().AfficherAideSouris(QStringLiteral("Couper, scinder, ajuster et simplifier"),
                                    QStringLiteral("Menu : Couper, scinder ou ajuster et simplifier"), QString(),
                                    QString());
    } else
        c.SetCurseur(-2);
}

void TOutilScinder::DocumentRemplace()
{
    m_child.F1_mem = nullptr;
}

void TOutilScinder::PpMenuScinder1Click(int ATag)
{
    m_child.ActionScinderConducteur = ATag;
    ExecuterScinderConducteur(ATag);
}

void TOutilScinder::ExecuterScinderConducteur(int AAction)
{
    TChild& c = m_child;
    if (!c.F1_mem || !c.F1_mem->IsFil() || !c.Sch->ListF.IsDansListe(c.F1_mem))
        return;
    const TPlanScinder plan = PreparerScinder(*c.Sch, AAction, *c.F1_mem, c.P1);
    if (!plan.Refus.isEmpty()) {
        AfficherMessage(plan.Refus, mtWarning, mbOK);
        return;
    }
    c.J_mem = plan.J;
    auto etape = c.Sauver(LegendeActionScinder(AAction));
    ExecuterScinder(*c.Sch, AAction, *c.F1_mem, c.P1, plan);
    etape->Valider();
    c.J_mem = nullptr;
    // Splitting alone changes nothing on screen.
    if (AAction != asScinderIci)
        c.Rafraichir(false);
}
