/*
 * Opens the editor that matches the object under the mouse. Presser snaps the point to 50 units,
 * asks ChercherObjetSouris for the object there and dispatches on its kind. Deplacer runs the same
 * search to set the cursor and help, and to show or hide a read-only preview of a note. Dialogs go
 * through the std::function members set in the constructor. When the front/back menu is shown, the
 * drawing and its kind are stored; ChangerNiveau reads them later, once it has checked that the
 * drawing is still in a list.
 */
#include "gui/docwindow/tools/outilmodifier.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "gui/dialogs/analysis/stimulusdialog.h"
#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/dialogs/objects/modifierobjets.h"
#include "gui/dialogs/symbols/symbolmodifyopener.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/objetsouris.h"
#include "gui/docwindow/vuedocument.h"

#include "core/model/objects/zonenote.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>

namespace {

// Hands the presses on the note preview to the tool.
class TFiltreApercuNote final : public QObject {
public:
    // Wraps the callback that turns a press on the preview into the tool's own press handling.
    TFiltreApercuNote(QObject* AParent, std::function<void(TShiftState)> APresse)
        : QObject(AParent), m_presse(std::move(APresse))
    {
    }
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        // Only presses are taken; other events go on to the preview as usual.
        if (AEvent->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(AObjet, AEvent);
        auto* e = static_cast<QMouseEvent*>(AEvent);
        // The Qt modifiers and held buttons are mapped bit by bit to the tool's state; for
        // example, Ctrl with the left button gives ssCtrl|ssLeft, so ModifierNote follows the
        // link.
        TShiftState s = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            s |= ssShift;
        if (e->modifiers() & Qt::AltModifier)
            s |= ssAlt;
        if (e->modifiers() & Qt::ControlModifier)
            s |= ssCtrl;
        if (e->buttons() & Qt::LeftButton)
            s |= ssLeft;
        if (e->buttons() & Qt::RightButton)
            s |= ssRight;
        m_presse(s);
        // Returning true swallows the press, so the preview's text widget never receives it.
        return true;
    }

private:
    std::function<void(TShiftState)> m_presse;
};

} // namespace

TOutilModifier::TOutilModifier(THoteOutil& AHote) : m_hote(AHote)
{
    // Each dialog saves the objects its model reports as changed, under the operation name it
    // passes, and runs modal on the window.
    DialogueLabel = [this](TModeleDlgLabel& AModele) {
        TDlg103 d(
            AModele, [this, &AModele](const QString& AOp) { return m_hote.SauverObjets(AOp, AModele.ObjetsChanges()); },
            m_hote.Fenetre());
        return d.exec() == QDialog::Accepted;
    };
    DialogueEntreeBus = [this](TModeleDlgEntreeBus& AModele) {
        TDlg117 d(
            AModele, [this, &AModele](const QString& AOp) { return m_hote.SauverObjets(AOp, AModele.ObjetsChanges()); },
            m_hote.Fenetre());
        return d.exec() == QDialog::Accepted;
    };
    DialogueStimuli = [this](TSymbole& S) {
        // The stimulus model gets the document's file name; this dialog runs through
        // ExecuterDialogue rather than exec.
        TModeleDlg136 m(S, m_hote.Document().FileName);
        TDlg136 d(m, [this, &S](const QString& AOp) { return m_hote.SauverObjets(AOp, {&S}); }, m_hote.Fenetre());
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
    DialogueSymbole = [this](TSymbole& S, int IndCh, int IndBr, bool ASauver) {
        return OuvrirDialogueSymbole(m_hote, S, IndCh, IndBr, ASauver);
    };
    // The menu is parented to the window; its two actions reach ChangerNiveau through the click
    // handlers.
    PpMenuNiveau = new QMenu(m_hote.Fenetre());
    Popup3_1 = PpMenuNiveau->addAction(QStringLiteral("Mettre devant"));
    Popup3_2 = PpMenuNiveau->addAction(QStringLiteral("Mettre derrière"));
    QObject::connect(Popup3_1, &QAction::triggered, PpMenuNiveau, [this] { Popup3_1Click(); });
    QObject::connect(Popup3_2, &QAction::triggered, PpMenuNiveau, [this] { Popup3_2Click(); });
    // exec blocks until an item is chosen or the menu closes.
    MontrerMenuNiveau = [this](QPoint AGlobal) { PpMenuNiveau->exec(AGlobal); };
    // The preview is a child of the drawing surface and is placed in that surface's pixel
    // coordinates; it stays hidden until a note is hovered.
    RichEditNote = new QTextEdit(m_hote.WidgetSurface());
    RichEditNote->setReadOnly(true);
    RichEditNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditNote->setStyleSheet(QStringLiteral("QTextEdit { background: #ffff80; color: black; }"));
    RichEditNote->resize(220, 120);
    RichEditNote->hide();
    // The filter is parented to the preview, so it lives as long as the preview does. It sits on
    // the viewport because a QTextEdit receives its mouse presses there.
    m_filtreNote = new TFiltreApercuNote(RichEditNote, [this](TShiftState s) { RichEditNoteMouseDown(s); });
    RichEditNote->viewport()->installEventFilter(m_filtreNote);
}

// Ending the tool only hides the preview and never refuses.
bool TOutilModifier::Terminer()
{
    CacherApercuNote();
    return true;
}

// Pointers into the old document are dropped, so neither the menu nor the preview reaches it
// later.
void TOutilModifier::DocumentRemplace()
{
    m_dessinNiveau = nullptr;
    CacherApercuNote();
}

void TOutilModifier::MontrerApercuNote(TZoneNote* N)
{
    m_noteApercu = N;
    // The note's model position is mapped to pixels, so the preview's corner sits on the note.
    const TPoint s = m_hote.Vue().ModeleVersEcran(N->Pos);
    RichEditNote->move(s.X, s.Y);
    RichEditNote->setPlainText(N->Line.join(QLatin1Char('\n')));
    RichEditNote->show();
}

void TOutilModifier::CacherApercuNote()
{
    m_noteApercu = nullptr;
    RichEditNote->hide();
}

void TOutilModifier::RichEditNoteMouseDown(TShiftState AShift)
{
    // The pointer is read before CacherApercuNote clears it, then checked against the note list in
    // case the note has gone since the hover.
    TZoneNote* n = m_noteApercu;
    CacherApercuNote();
    if (n && m_hote.Document().ListZn.IsDansListe(n))
        ModifierNote(n, AShift);
}

void TOutilModifier::ModifierNote(TZoneNote* N, TShiftState AShift)
{
    // Ctrl anywhere in the state follows the link, whichever buttons are held.
    if (AShift & ssCtrl) {
        SuivreLienObjet({goNote, N, pNul, {}});
        return;
    }
    ::ModifierNote(m_hote, *N);
}

void TOutilModifier::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    // The model point is snapped to 50 units for the search; the raw pixel point is passed as
    // well.
    const TPoint m = m_hote.Vue().EcranVersModele(P, ga50);
    const TObjetTrouve o = ChercherObjetSouris(TRecherche(m_hote.Document(), m_hote.Vue()), m, P, false);
    const bool ctrl = AShift & ssCtrl;
    switch (o.Genre) {
    case goRien:
        // Only exactly the right button opens the context menu; any other press on empty ground
        // puts a message in the status bar.
        if (AShift == ssRight)
            m_hote.AfficherMenuContextuel(P);
        else
            m_hote.Hote().AfficherErreurEtat(TextePasObjet());
        return;
    case goNote:
        // The whole state goes to ModifierNote, so Ctrl follows the note's link here too.
        ModifierNote(static_cast<TZoneNote*>(o.Objet), AShift);
        return;
    case goZoneTexte:
        if (ctrl)
            SuivreLienObjet(o);
        else
            ::ModifierZoneTexte(m_hote, *static_cast<TZoneTexte*>(o.Objet));
        return;
    case goTexte:
    case goTexteCartouche:
        if (ctrl)
            SuivreLienObjet(o);
        else
            ::ModifierTexte(m_hote, *static_cast<TTexte*>(o.Objet), o.Genre == goTexteCartouche);
        return;
    case goDessinDaT:
        // Exactly right opens the front/back menu for kind 0. A left press on the text part edits
        // the text; elsewhere it edits the style.
        if (AShift == ssRight)
            AfficherMenuNiveau(o.Objet, 0, P);
        else if ((AShift & ssLeft) && o.Position == ptext)
            ::ModifierTexteDessin(m_hote, *static_cast<TDessinDaT*>(o.Objet));
        else if (AShift & ssLeft)
            ::ModifierStyleDessin(m_hote, *static_cast<TDessinDaT*>(o.Objet));
        return;
    case goDessinDsT:
    case goDessinCartouche:
        // The same for drawings without text, as kind 1; the flag tells the style dialog the
        // drawing belongs to the title block.
        if (AShift == ssRight)
            AfficherMenuNiveau(o.Objet, 1, P);
        else if (AShift & ssLeft)
            ::ModifierStyleDessin(m_hote, *static_cast<TDessinDsT*>(o.Objet), o.Genre == goDessinCartouche);
        return;
    // Curves, images, labels and bus entries open their dialog on any press, the right button
    // included.
    case goCourbe:
        ::ModifierStyleCourbe(m_hote, *static_cast<TDessinCourbe*>(o.Objet));
        return;
    case goImage:
    case goImageCartouche:
        ::ModifierImage(m_hote, *static_cast<TLogoQV*>(o.Objet), o.Genre == goImageCartouche);
        return;
    case goLabel:
        ModifierLabel(static_cast<TLabele*>(o.Objet));
        return;
    case goEntreeBus:
        ModifierEntreeBus(static_cast<TEntreBus*>(o.Objet), P);
        return;
    case goSymbole:
        // The field and pin indexes found by the search go on with the save flag set;
        // ModifierSymbole filters the buttons.
        ModifierSymbole(o.Symbole.Symbole, o.Symbole.IndexChamp, o.Symbole.IndexBroche, AShift, true);
        return;
    default:
        // Wires, buses and junctions: the search above leaves them out, the
        // modify tool has nothing to open for them.
        return;
    }
}

void TOutilModifier::ModifierLabel(TLabele* L)
{
    // The dialog edits the label in place through the model; a redraw follows only on OK.
    TModeleDlgLabel modele(m_hote.Document(), *L, aModifier);
    if (DialogueLabel(modele))
        m_hote.Rafraichir(false);
}

void TOutilModifier::ModifierEntreeBus(TEntreBus* E, TPoint Ps)
{
    TSchema& sch = m_hote.Document();
    const TRecherche r(sch, m_hote.Vue());
    TModeleDlgEntreeBus modele(sch, *E, aModifier);
    // The model gets the entry's two ends, the bus found at A2 and the symbol found at A1 in the
    // current view.
    modele.A1 = E->A1;
    modele.A2 = E->A2;
    TPositionSD pos = pNul;
    modele.FilBus = r.ChercherBus(E->A2, pos);
    modele.Symbole = r.ChercherSymbole(E->A1, Ps, false).Symbole;
    if (DialogueEntreeBus(modele))
        m_hote.Rafraichir(false);
}

void TOutilModifier::ModifierSymbole(TSymbole* S, int IndCh, int IndBr, TShiftState AShift, bool ASauver)
{
    // Presses with the left button among the held ones go on, as does exactly the right button;
    // any other state is ignored.
    const bool gauche = AShift & ssLeft;
    if (!gauche && AShift != ssRight)
        return;
    // Exactly the right button on a voltage stimulus opens the stimulus
    // editor; otherwise the symbol dialog.
    if (!gauche && S->Divers.Special == sStimuliV) {
        if (DialogueStimuli && DialogueStimuli(*S))
            m_hote.Rafraichir(false);
        return;
    }
    // On OK the host reinitialises its tool for this document; the view is redrawn either way.
    if (DialogueSymbole(*S, IndCh, IndBr, ASauver))
        m_hote.Hote().InitTool(&m_hote.Document(), true, false);
    m_hote.Rafraichir(false);
}

void TOutilModifier::AfficherMenuNiveau(TObjet* ADessin, int AGenre, TPoint Ps)
{
    m_dessinNiveau = ADessin;
    m_genreNiveau = AGenre;
    // The menu opens at the press, mapped to global screen coordinates and moved 50 px left and 20
    // px up.
    const QPoint global = m_hote.WidgetSurface()->mapToGlobal(QPoint(Ps.X, Ps.Y)) - QPoint(50, 20);
    MontrerMenuNiveau(global);
}

void TOutilModifier::Popup3_1Click()
{
    ChangerNiveau(true);
}

void TOutilModifier::Popup3_2Click()
{
    ChangerNiveau(false);
}

void TOutilModifier::ChangerNiveau(bool ADevant)
{
    TSchema& sch = m_hote.Document();
    TListObjet* liste = nullptr;
    // Kind 0 drawings live in ListDat. Kind 1 drawings live in ListDst, or, for a title-block
    // drawing, in the active folio's LCartoucheDst.
    if (m_genreNiveau == 0)
        liste = &sch.ListDat;
    else if (sch.ListDst.IsDansListe(m_dessinNiveau))
        liste = &sch.ListDst;
    else if (TFolio* f = sch.FolioActif(); f && f->LCartoucheDst.IsDansListe(m_dessinNiveau))
        liste = &f->LCartoucheDst;
    // The drawing may have gone (an undo) since the menu was shown.
    if (!m_dessinNiveau || !liste || !liste->IsDansListe(m_dessinNiveau))
        return;
    // The snapshot comes before the move, so undo restores the order.
    auto etape = m_hote.Sauver(ADevant ? QStringLiteral("Mettre devant") : QStringLiteral("Mettre derrière"));
    const int i = liste->IndexOf(m_dessinNiveau);
    // The last index is drawn last, on top, and index 0 first, under the others; for example, with
    // 5 drawings and this one at index 1, front moves it to index 4.
    liste->Move(i, ADevant ? liste->Count() - 1 : 0);
    etape->Valider();
    m_hote.Rafraichir(false);
}

void TOutilModifier::Deplacer(TShiftState, TPoint P)
{
    const TPoint m = m_hote.Vue().EcranVersModele(P, ga50);
    const TObjetTrouve o = ChercherObjetSouris(TRecherche(m_hote.Document(), m_hote.Vue()), m, P, false);
    THoteMDI& h = m_hote.Hote();
    // Cursors are looked up by name; the help gives the left and right button texts, with the link
    // help fourth.
    const auto curseur = [this](const char* nom) { m_hote.SetCurseur(IndexCurseur(QString::fromUtf8(nom))); };
    const auto aide = [&h](const char* g, const char* d, const QString& a = QString()) {
        h.AfficherAideSouris(QString::fromUtf8(g), QString::fromUtf8(d), QString(), a);
    };
    switch (o.Genre) {
    case goZoneTexte:
        curseur("ZONETEXTE");
        aide("Modifier la zone de texte", "", TexteAideLien());
        break;
    case goTexte:
        curseur("TEXTE");
        aide("Modifier le texte", "", TexteAideLien());
        break;
    case goDessinDaT: {
        // Blocks and arrows show a separate cursor when the point is on their text; other types
        // with text keep the current cursor.
        const bool texte = o.Position == ptext;
        switch (static_cast<TDessinDaT*>(o.Objet)->Tipe) {
        case dat_fct:
            curseur(texte ? "DAT_FCT_TE" : "DAT_FCT");
            break;
        case dat_flI:
            curseur(texte ? "DAT_I_TE" : "DAT_I");
            break;
        case dat_flV:
        case dat_flD:
            curseur(texte ? "DAT_U_TE" : "DAT_U");
            break;
        default:
            break;
        }
        break;
    }
    case goDessinDsT:
    case goDessinCartouche: {
        // Only some kinds hide the preview; over a text, a label, a symbol or a plain drawing it
        // stays as it was.
        if (o.Genre == goDessinCartouche)
            CacherApercuNote();
        // A null name keeps the current cursor.
        if (const char* nom = CurseurDessinSansTexte(o))
            curseur(nom);
        break;
    }
    case goCourbe:
        curseur(CurseurCourbe(o));
        aide("Modifier la courbe de Bézier", "Mettre devant/derrière");
        break;
    case goLabel:
        curseur("LABEL");
        break;
    case goEntreeBus:
        curseur("ENTREBUS");
        break;
    case goSymbole:
        curseur("SYMBOLE");
        break;
    case goImage:
        curseur("IMAGE");
        break;
    case goNote:
        curseur("ZONENOTE");
        aide("Modifier la note", "", TexteAideLien());
        // The preview stays up until a kind that hides it is hovered, the tool ends or the
        // document is replaced.
        MontrerApercuNote(static_cast<TZoneNote*>(o.Objet));
        break;
    case goTexteCartouche:
        CacherApercuNote();
        curseur("CAR_TEXTE");
        aide("Modifier le texte [ Cartouche ]", "", TexteAideLien());
        break;
    case goImageCartouche:
        CacherApercuNote();
        curseur("CAR_LOGO");
        break;
    default:
        // Nothing found under the mouse: the preview is hidden, the default cursor is set and the
        // status is cleared.
        CacherApercuNote();
        curseur("MODIFIER");
        h.AfficherMessageEtat(QString());
        break;
    }
}
