/*
 * Cuts, splits or adjusts a wire. A press records the snapped point and the wire under it. It then
 * either pops the menu or, once an action has been chosen, runs that action at once. Each run
 * checks that the wire is still in the document and asks PreparerScinder for a plan. Only when the
 * plan has no refusal does it take the undo step and apply ExecuterScinder.
 */
#include "gui/docwindow/tools/outilscinder.h"

#include "core/model/connectivity/scinderconducteur.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "core/platform/messages.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <QMenu>

// The menu has no parent and is deleted by the destructor. It holds one action for each tag from
// asCouperIci to asAjusterSimplifier; each stores its tag and calls PpMenuScinder1Click.
TOutilScinder::TOutilScinder(THoteOutil& AHote) : m_hote(AHote), m_menu(new QMenu)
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
    // The popup opens 50 px left of and 20 px above the press, in global coordinates, and does not
    // block.
    const QPoint p = m_hote.WidgetSurface()->mapToGlobal(QPoint(Ps.X - 50, Ps.Y - 20));
    m_menu->popup(p);
}

void TOutilScinder::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    // Nothing happens when there is no active folio.
    if (!m_hote.Document().FolioActif())
        return;
    m_p1 = m_hote.Vue().EcranVersModele(P, ga50);
    TPositionSD pos = pNul;
    if (AShift & ssLeft) {
        m_f1 = TRecherche(m_hote.Document(), m_hote.Vue()).ChercherFilAuPoint(m_p1, pos);
        if (!m_f1)
            return;
        // m_action is -1 after Activer or Terminer, so the first left press after either shows the
        // menu.
        if (m_action < 0)
            MontrerMenu(P);
        else
            ExecuterScinderConducteur(m_action);
    } else if (AShift == ssRight) {
        // A right press shows the menu even on empty ground; m_f1 is then null, so a chosen item
        // only remembers the action.
        m_f1 = TRecherche(m_hote.Document(), m_hote.Vue()).ChercherFilAuPoint(m_p1, pos);
        MontrerMenu(P);
    }
}

void TOutilScinder::Deplacer(TShiftState, TPoint P)
{
    TPositionSD pos = pNul;
    if (TRecherche(m_hote.Document(), m_hote.Vue()).ChercherFilAuPoint(m_hote.Vue().EcranVersModele(P, ga50), pos)) {
        m_hote.SetCurseur(IndexCurseur(QStringLiteral("FIL_SCINDER")));
        m_hote.Hote().AfficherAideSouris(QStringLiteral("Couper, scinder, ajuster et simplifier"),
                                    QStringLiteral("Menu : Couper, scinder ou ajuster et simplifier"), QString(),
                                    QString());
    } else
        m_hote.SetCurseur(-2);
}

bool TOutilScinder::Activer()
{
    m_action = -1;
    return true;
}

bool TOutilScinder::Terminer()
{
    m_action = -1;
    return true;
}

void TOutilScinder::DocumentRemplace()
{
    m_f1 = nullptr;
}

// A wire deleted elsewhere is forgotten, so a later menu choice does not reach it.
void TOutilScinder::OublierObjet(const TObjet* O)
{
    if (m_f1 == O)
        m_f1 = nullptr;
}

void TOutilScinder::PpMenuScinder1Click(int ATag)
{
    m_action = ATag;
    ExecuterScinderConducteur(ATag);
}

void TOutilScinder::ExecuterScinderConducteur(int AAction)
{
    // The wire must still be a wire and in the document's list ListF.
    if (!m_f1 || !m_f1->IsFil() || !m_hote.Document().ListF.IsDansListe(m_f1))
        return;
    const TPlanScinder plan = PreparerScinder(m_hote.Document(), AAction, *m_f1, m_p1);
    if (!plan.Refus.isEmpty()) {
        AfficherMessage(plan.Refus, mtWarning, mbOK);
        return;
    }
    // The step takes the action's caption as its name, and the snapshot comes before the change.
    auto etape = m_hote.Sauver(LegendeActionScinder(AAction));
    ExecuterScinder(m_hote.Document(), AAction, *m_f1, m_p1, plan);
    etape->Valider();
    // Splitting alone changes nothing on screen.
    if (AAction != asScinderIci)
        m_hote.Rafraichir(false);
}
