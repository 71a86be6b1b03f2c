/*
 * Places copies of a symbol kept in m_sym0, which follows the mouse as feedback drawn in the
 * inverting pen: drawing it a second time erases it, and m_visible records which of the two states
 * the screen is in. The symbol is loaded by PlacerNewSymbole, Btn_Taille or the first GlisserSur
 * of a drag, each going through PreparerSym0 to scale it, set its sheet and snap its origin.
 * Deplacer and GlisserSur then move it through DeplacerRetour. A left press or a drop names the
 * symbol, then PoserCopie opens an undo step before the document changes, adds the copy and cuts
 * the wires under it, and the caller validates the step. Every change to m_sym0 or its position
 * sits between EffacerRetour and BasculerRetour; otherwise the inverted image on screen would no
 * longer match the symbol and could not be erased.
 */
#include "gui/docwindow/tools/outilsymbole.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/objects/filbus.h"
#include "core/model/symbols/nomsymbole.h"
#include "core/model/symbols/symbole.h"
#include "core/model/symbols/symbolefichier.h"
#include "core/platform/exceptions.h"
#include "core/platform/fonts.h"
#include "core/platform/messages.h"
#include "gui/dialogs/settings/modeledlgoption.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/documentglisse.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/outilmodifier.h"
#include "gui/docwindow/vuedocument.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QRegularExpression>

// The symbol's file lines are joined with CRLF and encoded as UTF-8 under MimeSymbole; the object
// is created with new and returned for the caller to own or hand on.
QMimeData* CreerMimeSymbole(const TSymbole& S)
{
    auto* m = new QMimeData;
    m->setData(MimeSymbole, LignesFichierSymbole(S, VersionLogiciel).join(QStringLiteral("\r\n")).toUtf8());
    return m;
}

bool LireMimeSymbole(const QMimeData& AMime, TSymbole& S)
{
    // S is emptied before any check, so a false return leaves it empty whether the format was
    // missing or the reading threw.
    S.ClearFreeObjet(true);
    if (!AMime.hasFormat(MimeSymbole))
        return false;
    try {
        const QString texte = QString::fromUtf8(AMime.data(MimeSymbole));
        // Splitting on an optional CR accepts both the CRLF written by CreerMimeSymbole and bare
        // LF line ends.
        LireLignesFichierSymbole(S, texte.split(QRegularExpression(QStringLiteral("\r?\n"))));
    } catch (const Exception&) {
        // Whatever was read of bad data is dropped.
        S.ClearFreeObjet(true);
        return false;
    }
    return true;
}

// Built as "pid:address", with the schema's address in hexadecimal, so two documents in one
// process differ and the same document in another process differs too.
QByteArray IdentiteDocumentGlisse(const TSchema& ASch)
{
    // The program and the document's place in it: a drag from another
    // program, or from another document's palette, never matches.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':'
           + QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&ASch)), 16);
}

void AppliquerTailleSymbole(TSymbole& S, int ATaille)
{
    // Any other code, the normal size 2 included, leaves S as it is.
    if (ATaille == 1)
        S.Agrandir(2, false, dirHV);
    else if (ATaille == 3)
        S.Agrandir(2, true, dirHV);
}

namespace {

// Only with the NewPolice option; otherwise fields 1 and 2 keep the fonts stored in the symbol.
void AppliquerPolicesPose(TSymbole& S)
{
    if (!OptionCAO.Sym.NewPolice)
        return;
    // A stored font the system lacks (the former default of field 1 among
    // them) would give every symbol placed a missing font: the field's
    // installed default stands for it.
    const auto installee = [](const QString& ANom, int AChamp) {
        return FontFamilyInstalled(ANom) ? ANom : PoliceChampDefaut(AChamp);
    };
    const QString ch1 = installee(OptionCAO.Sym.PoliceCh1, 1);
    const QString ch2 = installee(OptionCAO.Sym.PoliceCh2, 2);
    S.Champ[1].Police.Modifier([&ch1](TPolice& p) { p.Nom = ch1; });
    S.Champ[2].Police.Modifier([&ch2](TPolice& p) { p.Nom = ch2; });
}

bool PorteAutomatique()
{
    // The option comes from Dlg100's model when that dialog exists; without it, gates are numbered
    // automatically.
    return Dlg100 ? Dlg100->Modele().Option.UseNumPorteAuto : true;
}

} // namespace

// Draws m_sym0 on the active sheet in the inverting pen and flips m_visible, so the flag stays
// true exactly while the image is on screen.
void TOutilSymbole::BasculerRetour()
{
    TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
    r.AfficherSymbole(m_sym0, mtrInverse);
    m_visible = !m_visible;
}

void TOutilSymbole::EffacerRetour()
{
    // Can be called in either state: it erases only when the image is shown.
    if (m_visible)
        BasculerRetour();
}

// After a repaint has covered the image, m_visible is cleared first so that BasculerRetour draws
// it again and sets the flag back to true.
void TOutilSymbole::RedessinerRetour()
{
    if (m_visible) {
        m_visible = false;
        BasculerRetour();
    }
}

void TOutilSymbole::DocumentRemplace()
{
    // The repaint after the undo draws the sheet without the feedback; the
    // scratch symbol is the window's and stays ready.
    m_visible = false;
}

bool TOutilSymbole::Terminer()
{
    EffacerRetour();
    // With m_valide false, presses and moves are ignored until Reprendre or a new symbol.
    m_valide = false;
    return true;
}

bool TOutilSymbole::Reprendre()
{
    m_valide = true;
    // m_first forces the next move to draw, even when the mouse is still on m_old.
    m_first = true;
    m_placement = false;
    return true;
}

// Scales the symbol, puts it on the active sheet, then moves it by the gap between its origin and
// the snapped point. For example, if PointAuPas gives (100, 50) for an origin at (103, 47), the
// shift is (-3, 3).
void TOutilSymbole::PreparerSym0(int ATaille)
{
    TSymbole& s = m_sym0;
    AppliquerTailleSymbole(s, ATaille);
    s.SetFolio(m_hote.Document().Dive.FActif);
    const TPoint o = PointAuPas(s.Origine, m_hote.Vue().Accro);
    s.Deplacer({o.X - s.Origine.X, o.Y - s.Origine.Y});
}

void TOutilSymbole::PlacerNewSymbole(const TSymbole& NewS, int ATaille)
{
    // The old feedback goes while it is still the old symbol.
    EffacerRetour();
    m_sym0.ClearFreeObjet(true);
    NewS.DupliquerDans(m_sym0);
    PreparerSym0(ATaille);
    AppliquerPolicesPose(m_sym0);
    // An operation that must be finished with the mouse keeps its tool.
    if (!m_hote.Machine().BtnSB(-1, true, mSymboleNew))
        return;
    m_valide = true;
    m_first = true;
    m_placement = false;
}

void TOutilSymbole::Btn_Taille(int ATag)
{
    if (ATag == 312) {
        // Cycles the size code through 1 → 2 → 3 → 1: for example, 3 % 3 + 1 = 1.
        OptionCAO.TailleSymbole = OptionCAO.TailleSymbole % 3 + 1;
        m_hote.Hote().ModifierSB312();
        return;
    }
    if (ATag < 301 || ATag > 311)
        return;
    // Tags 301 to 311 select entries 1 to 11 of OptionCAO.Btn; an empty path means the button has
    // no file and nothing happens.
    const QString chemin = CheminSymboleRapide(DossierCAO.QV_RepSym1, OptionCAO.Btn[ATag - 300].Fichier);
    if (chemin.isEmpty())
        return;
    if (!m_hote.Machine().BtnSB(-1, true, mNul))
        return;
    TSymbole lu;
    try {
        lu.LireFichier(chemin);
    } catch (const Exception& e) {
        AfficherMessage(e.Message(), mtWarning, mbOK);
        return;
    }
    m_sym0.ClearFreeObjet(true);
    lu.DupliquerDans(m_sym0);
    PreparerSym0(OptionCAO.TailleSymbole);
    // The current mode ends before the switch to symbol placement.
    m_hote.Machine().TerminerMode(true);
    if (!m_hote.Machine().BtnSB(-1, true, mSymboleNew))
        return;
    m_valide = true;
    m_first = true;
    m_placement = false;
}

void TOutilSymbole::NommerSymbole()
{
    TSymbole& s = m_sym0;
    // Supply symbols and symbols without a designator keep their name.
    if (s.IsAlim() || s.Divers.Designator.isEmpty())
        return;
    const bool automatique = PorteAutomatique();
    const TNomNouveauSymbole n = ProchainNomSymbole(m_hote.Document().ListS, s, automatique);
    s.Champ[1].Text = n.Nom;
    // The gate changes only when the symbol has gates, a gate was found (-1 means none), and
    // automatic numbering is on.
    if (!s.HasPorte() || n.Porte == -1 || !automatique)
        return;
    s.ChangerPorte(n.Porte);
    // The supply pins show on the first gate of a package only.
    if (OptionCAO.Sym.BroAlimAuto)
        s.Divers.AfficherBrocheAlim = n.Porte == 0;
}

// The wires under the copy are gathered before the step is saved, so a step limited to those
// objects records them before they are cut. The document's list takes the copy before the
// unique_ptr releases it, and the step records it as added.
std::unique_ptr<TEtapeEdition> TOutilSymbole::PoserCopie(bool AToutLeDocument, TSymbole*& ACopie)
{
    TSchema& sch = m_hote.Document();
    const QString operation = QStringLiteral("Nouveau symbole");
    std::unique_ptr<TSymbole> copie(m_sym0.Dupliquer());
    m_lFil.Clear();
    sch.ListF.ChercherFilSousSymbole(*copie, m_lFil);
    std::unique_ptr<TEtapeEdition> etape;
    if (AToutLeDocument) {
        etape = m_hote.Sauver(operation);
    } else {
        TObjetsEtape coupes;
        for (TObjet* o : m_lFil)
            coupes.push_back(o);
        etape = m_hote.SauverObjets(operation, coupes);
    }
    sch.ListS.Add(copie.get());
    ACopie = copie.release();
    etape->Ajoute(ACopie);
    // CouperFils appends the cut-off pieces to ListF, so every index from the old count onward is
    // a new piece.
    const int avant = sch.ListF.Count();
    CouperFils(*ACopie);
    // The pieces cut off go to the end of the list.
    for (int i = avant; i < sch.ListF.Count(); ++i)
        etape->Ajoute(sch.ListF[i]);
    return etape;
}

void TOutilSymbole::CouperFils(const TSymbole& Sx)
{
    if (m_lFil.IsVide())
        return;
    TSchema& sch = m_hote.Document();
    TRenduEcran r(m_hote.Surface(), m_hote.Vue(), sch.Dive.FActif, &sch);
    // The wires are erased while they still have their old ends; after the cut, the shortened
    // wires and the new pieces at the end of the list are drawn.
    for (TObjet* o : m_lFil)
        r.AfficherFilBus(*static_cast<TFilBus*>(o), mtrEffacer);
    const int avant = sch.ListF.Count();
    sch.ListF.CouperFilSousSymbole(Sx);
    // Only the cut wires and their pieces changed.
    for (TObjet* o : m_lFil)
        r.AfficherFilBus(*static_cast<TFilBus*>(o), mtrNormal);
    for (int i = avant; i < sch.ListF.Count(); ++i)
        r.AfficherFilBus(*sch.ListF.FilBus(i), mtrNormal);
    m_lFil.Clear();
}

// Ignored until a symbol is loaded and the tool is valid. A juxtaposed symbol is refused with a
// status message. Any shift state other than exactly left or right returns without reinitialising
// the tool.
void TOutilSymbole::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (!m_valide)
        return;
    TSchema& sch = m_hote.Document();
    TSymbole& s = m_sym0;
    if (AShift == ssLeft) {
        if (OptionCAO.Sym.Juxta && sch.ListS.JuxtaSymbole(s)) {
            m_hote.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition du symbole"));
            return;
        }
        EffacerRetour();
        NommerSymbole();
        // The dialog opened at once may edit more than the new symbol and
        // the wires it cuts under this step.
        TSymbole* sx = nullptr;
        auto etape = PoserCopie(OptionCAO.Sym.ModifierNow, sx);
        m_placement = true;
        AppliquerPolicesPose(*sx);
        etape->Valider();
        TRenduEcran r(m_hote.Surface(), m_hote.Vue(), sch.Dive.FActif, &sch);
        r.AfficherSymbole(*sx, mtrNormal);
        // "Modifier dès le placement": the dialog on field 1, under the placement's own undo step.
        if (OptionCAO.Sym.ModifierNow)
            m_modifier.ModifierSymbole(sx, 1, -1, ssLeft, false);
    } else if (AShift == ssRight) {
        // Only the scratch symbol turns: the document is left as it is.
        EffacerRetour();
        m_placement = false;
        // The symbol turns about the snapped press point, and its fields are then placed again
        // under field 1.
        s.Tourner(m_hote.Vue().EcranVersModele(P, gaAccro), 90);
        s.PlacerChampSousChamp1(false);
        BasculerRetour();
    } else
        return;
    m_hote.Hote().InitTool(&sch, true, true);
}

// The symbol is erased before it is mirrored about its origin and drawn again afterwards, so the
// image on screen always matches m_sym0.
void TOutilSymbole::Miroir(bool AHori)
{
    EffacerRetour();
    m_sym0.Miroir2D(m_sym0.Origine, AHori);
    BasculerRetour();
}

void TOutilSymbole::DeplacerRetour(TPoint Nw)
{
    // m_nw is always updated. A move that snaps to the same point as the last one draws nothing,
    // unless it is the first move after a load.
    m_nw = Nw;
    if (!m_first && Nw == m_old)
        return;
    m_first = false;
    EffacerRetour();
    m_placement = false;
    m_sym0.Positionner(Nw);
    BasculerRetour();
    m_old = Nw;
}

void TOutilSymbole::Deplacer(TShiftState, TPoint P)
{
    if (m_valide)
        DeplacerRetour(m_hote.Vue().EcranVersModele(P, gaAccro));
}

// Data without the MimeDocumentGlisse format is accepted from any source; only a palette tag
// naming another document is refused.
bool TOutilSymbole::GlisserSur(const QMimeData& AMime, TPoint P, int ATaille)
{
    // The palette's symbols go to the document it lists only.
    if (AMime.hasFormat(MimeDocumentGlisse)
        && AMime.data(MimeDocumentGlisse) != IdentiteDocumentGlisse(m_hote.Document()))
        return false;
    // A drag that finds no symbol loaded starts anew, whatever ended the last one.
    if (m_firstDragDrop || !m_valide) {
        EffacerRetour();
        if (!LireMimeSymbole(AMime, m_sym0))
            return false;
        PreparerSym0(ATaille);
        m_firstDragDrop = false;
        m_valide = true;
        m_first = true;
        m_placement = false;
    }
    DeplacerRetour(m_hote.Vue().EcranVersModele(P, gaAccro));
    return true;
}

void TOutilSymbole::Deposer(TPoint P)
{
    TSchema& sch = m_hote.Document();
    TSymbole& s = m_sym0;
    if (m_valide) {
        EffacerRetour();
        // The symbol goes to the snapped drop point; if it is juxtaposed there, only the status
        // message is shown and nothing is placed.
        s.Positionner(m_hote.Vue().EcranVersModele(P, gaAccro));
        if (OptionCAO.Sym.Juxta && sch.ListS.JuxtaSymbole(s))
            m_hote.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition du symbole"));
        else {
            s.SetFolio(sch.Dive.FActif);
            NommerSymbole();
            TSymbole* sx = nullptr;
            // A drop always takes the smaller step limited to the wires under the copy, and opens
            // no dialog.
            auto etape = PoserCopie(false, sx);
            etape->Valider();
            TRenduEcran r(m_hote.Surface(), m_hote.Vue(), sch.Dive.FActif, &sch);
            r.AfficherSymbole(*sx, mtrNormal);
            s.ClearFreeObjet(true);
            m_hote.Hote().InitTool(&sch, true, true);
        }
    }
    // Whatever the outcome, the next drag reloads its symbol, and presses stay ignored until the
    // tool is valid again.
    m_firstDragDrop = true;
    m_valide = false;
}

void TOutilSymbole::DragDropNonAcheve()
{
    // The feedback is erased only while the tool is valid; the next drag starts from a fresh load.
    if (m_valide)
        EffacerRetour();
    m_valide = false;
    m_firstDragDrop = true;
}
