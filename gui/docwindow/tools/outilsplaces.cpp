/*
 * Carries out the placed-object tools, which share one cycle. Activer fills a dialog model from
 * the tool's own scratch object and, on OK, marks the tool valid and parks the object off screen
 * or at a fixed spot. Each move snaps the mouse point, erases the inverting feedback, moves the
 * scratch object through Positionner and draws it again. Each placing press opens an undo step on
 * the active sheet, adds a duplicate of the scratch object to the document (or to the sheet's
 * title block), validates the step, draws the copy in the normal pen and brings the feedback back.
 * Zones, notes and images start their press with CommencerPose, while texts keep their own press
 * handling because a right press turns the text.
 */
#include "gui/docwindow/tools/outilsplaces.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <QWidget>

namespace {

// A new note waits off the page until the mouse comes.
constexpr TPoint PositionNoteHorsPage{-1000, -1000};
// The scratch image of a new placement: 3 mm by 1 mm.
constexpr int LargeurImageNeuve = 300;
constexpr int HauteurImageNeuve = 100;

// Exact equality: the left button with Shift or Ctrl also held is not a left press here, so
// CommencerPose ends the tool on it.
bool PresseGauche(TShiftState AShift)
{
    return AShift == ssLeft;
}

// A sheet's scratch text placed out of sight, for the first feedback.
TPoint PointHorsEcran(THoteOutil& AHote)
{
    const QWidget* w = AHote.WidgetSurface();
    // Twice the surface's size lies beyond its lower right edge even after snapping; for example,
    // an 800 by 600 surface gives the screen point (1600, 1200).
    return AHote.Vue().EcranVersModele({2 * w->width(), 2 * w->height()}, ga10);
}

TRenduEcran Rendu(THoteOutil& AHote)
{
    // A renderer for the active sheet, used to draw one placed copy straight onto the surface
    // without a full refresh.
    return TRenduEcran(AHote.Surface(), AHote.Vue(), AHote.Document().Dive.FActif, &AHote.Document());
}

} // namespace

std::unique_ptr<TEtapeEdition> TOutilPlace::CommencerPose(TShiftState AShift, const QString& AOperation)
{
    if (!PresseGauche(AShift)) {
        // Ends the mode and gives null, so the caller places nothing.
        m_hote.Machine().TerminerMode(true);
        return nullptr;
    }
    // Before a dialog OK, nothing is in hand to drop.
    if (!m_valide)
        return nullptr;
    // The inverting image is erased before the step is opened and the copy drawn, so the later
    // BasculerRetour at the press point does not leave the old image behind.
    EffacerRetour();
    return m_hote.SauverFeuille(AOperation);
}

bool TOutilPlace::Reprendre()
{
    // After a pan the surface was redrawn without the feedback, so it counts as not shown until
    // the next move draws it.
    m_visible = false;
    m_valide = true;
    return true;
}

void TOutilPlace::Deplacer(TShiftState, TPoint P)
{
    if (!m_valide)
        return;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    // The same snapped point with the feedback already shown needs no erase and redraw. After
    // Activer or Reprendre the feedback is hidden, so it is drawn even at an unchanged point.
    if (nw == m_nw && m_visible)
        return;
    m_nw = nw;
    EffacerRetour();
    Positionner(nw);
    BasculerRetour();
}

TOutilTexte::TOutilTexte(THoteOutil& AHote) : TOutilPlace(AHote)
{
    // The default dialog receives a callback that opens an undo step through the host. Tests
    // replace Dialogue with their own.
    Dialogue = [this](TModeleDlgTexte& m) {
        TDlg105 d(m, [this](const QString& op) { return m_hote.Sauver(op); }, m_hote.Fenetre());
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilTexte::Activer()
{
    m_visible = false;
    TModeleDlgTexte modele(m_hote.Document(), m_t1, aPlacer);
    // On Cancel the tool is not started.
    if (!Dialogue(modele))
        return false;
    m_dansCartouche = modele.PlacerDansCartouche();
    m_valide = true;
    m_t1.SetFolio(m_hote.Document().Dive.FActif);
    // The first feedback is drawn off screen, so the shown state matches an image that is really
    // there, and the first move erases it.
    m_p1 = PointHorsEcran(m_hote);
    m_nw = m_old = m_p1;
    Positionner(m_p1);
    BasculerRetour();
    return true;
}

void TOutilTexte::Positionner(TPoint P)
{
    m_t1.Pos = P;
}

void TOutilTexte::TracerRetour(TRenduEcran& R)
{
    R.AfficherTexte(m_t1, mtrInverse, true);
}

void TOutilTexte::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (!m_valide)
        return;
    // Only a bare right press turns the text. The feedback is erased and drawn again around the
    // turn so the inverted image matches the new angle.
    if (AShift == ssRight) {
        EffacerRetour();
        m_t1.Tourner45();
        BasculerRetour();
        return;
    }
    if (!(AShift & ssLeft))
        return;
    EffacerRetour();
    auto etape = m_hote.SauverFeuille(QStringLiteral("Nouveau texte"));
    TTexte& t = m_t1;
    // The copy goes to the snapped press point itself, not to the last move point.
    t.Pos = m_hote.Vue().EcranVersModele(P, gaAccro);
    t.SetFolio(m_hote.Document().Dive.FActif);
    TFolio* folio = m_hote.Document().FolioActif();
    if (m_dansCartouche && folio) {
        // t is m_t1 itself, so the conversion and the new position stay on the scratch text for
        // the following presses.
        t.ConvertirEnCartouche();
        folio->LCartoucheTex.Add(t.Dupliquer());
    } else
        m_hote.Document().ListT.Add(t.Dupliquer());
    etape->Valider();
    // A title-block copy appears through a full refresh. A document copy is drawn straight onto
    // the surface.
    if (m_dansCartouche)
        m_hote.Rafraichir(false);
    else {
        TRenduEcran r = Rendu(m_hote);
        r.AfficherTexte(t, mtrNormal, false);
    }
    BasculerRetour();
}

TOutilZoneTexte::TOutilZoneTexte(THoteOutil& AHote) : TOutilPlace(AHote)
{
    Dialogue = [this](TModeleDlgZoneTexte& m) {
        TDlg131 d(m, [this](const QString& op) { return m_hote.Sauver(op); }, m_hote.Fenetre());
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilZoneTexte::Activer()
{
    m_visible = false;
    TModeleDlgZoneTexte modele(m_zt1, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_valide = true;
    m_zt1.SetFolio(m_hote.Document().Dive.FActif);
    TRenduEcran r = Rendu(m_hote);
    // The frame's screen size, kept in m_p2 for TracerRetour.
    m_p2 = r.TailleZoneTexte(m_zt1);
    // Outside the surface until the mouse comes.
    m_p1 = {m_hote.WidgetSurface()->width() + 100, m_hote.WidgetSurface()->height() + 100};
    // No feedback is drawn here, so m_visible stays false and the first move draws the frame.
    m_nw = m_hote.Vue().EcranVersModele(m_p1, ga10);
    return true;
}

void TOutilZoneTexte::Positionner(TPoint P)
{
    m_zt1.Pos = P;
    // The screen corner of the frame follows the model position, because TracerRetour draws from
    // m_p1 and m_p2.
    m_p1 = m_hote.Vue().ModeleVersEcran(P);
}

void TOutilZoneTexte::TracerRetour(TRenduEcran& R)
{
    R.AfficherCadreZoneEnCours(m_zt1, m_p1, m_p2);
}

void TOutilZoneTexte::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    auto etape = CommencerPose(AShift, QStringLiteral("Nouvelle zone de texte"));
    if (!etape)
        return;
    TZoneTexte& z = m_zt1;
    // Positionner is used rather than setting Pos, so that m_p1 also moves for the BasculerRetour
    // below.
    Positionner(m_hote.Vue().EcranVersModele(P, gaAccro));
    z.SetFolio(m_hote.Document().Dive.FActif);
    m_hote.Document().ListZt.Add(z.Dupliquer());
    etape->Valider();
    TRenduEcran r = Rendu(m_hote);
    r.AfficherZoneTexte(z, mtrNormal, false);
    BasculerRetour();
}

TOutilNote::TOutilNote(THoteOutil& AHote) : TOutilPlace(AHote)
{
    Dialogue = [this](TModeleDlgNote& m) {
        TDlgNote d(m, [this](const QString& op) { return m_hote.Sauver(op); }, m_hote.Fenetre());
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilNote::Activer()
{
    m_visible = false;
    TModeleDlgNote modele(m_zn1, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_valide = true;
    m_zn1.SetFolio(m_hote.Document().Dive.FActif);
    // As with the zone, no feedback is drawn until the first move.
    m_zn1.Pos = PositionNoteHorsPage;
    m_nw = PositionNoteHorsPage;
    return true;
}

void TOutilNote::Positionner(TPoint P)
{
    m_zn1.Pos = P;
}

void TOutilNote::TracerRetour(TRenduEcran& R)
{
    R.AfficherNote(m_zn1, mtrInverse);
}

void TOutilNote::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    auto etape = CommencerPose(AShift, QStringLiteral("Nouvelle note"));
    if (!etape)
        return;
    TZoneNote& n = m_zn1;
    n.Pos = m_hote.Vue().EcranVersModele(P, gaAccro);
    n.SetFolio(m_hote.Document().Dive.FActif);
    m_hote.Document().ListZn.Add(n.Dupliquer());
    etape->Valider();
    TRenduEcran r = Rendu(m_hote);
    r.AfficherNote(n, mtrNormal);
    BasculerRetour();
}

TOutilImage::TOutilImage(THoteOutil& AHote) : TOutilPlace(AHote)
{
    Dialogue = [this](TModeleDlgImage& m) {
        TDlg129 d(m, [this](const QString& op) { return m_hote.Sauver(op); }, m_hote.Fenetre());
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilImage::Activer()
{
    m_visible = false;
    TLogoQV& l = m_l1;
    // Unlike the text, the image is reset on each activation: no file, 300 by 100 model units,
    // proportions kept.
    l.Fichier.clear();
    l.L = LargeurImageNeuve;
    l.H = HauteurImageNeuve;
    l.Prop_Garder = true;
    TModeleDlgImage modele(m_hote.Document(), l, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_dansCartouche = modele.PlacerDansCartouche();
    m_valide = true;
    // The image's feedback shows at once, at the snapped model point of screen point (10, 10).
    m_nw = m_old = m_hote.Vue().EcranVersModele({10, 10}, gaAccro);
    l.Pos = m_nw;
    l.Folio = m_hote.Document().Dive.FActif;
    BasculerRetour();
    return true;
}

void TOutilImage::Positionner(TPoint P)
{
    m_l1.Pos = P;
}

void TOutilImage::TracerRetour(TRenduEcran& R)
{
    R.AfficherImage(m_l1, mtrInverse);
}

void TOutilImage::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    auto etape = CommencerPose(AShift, QStringLiteral("Nouvelle image"));
    if (!etape)
        return;
    TLogoQV& l = m_l1;
    l.Pos = m_hote.Vue().EcranVersModele(P, gaAccro);
    l.Folio = m_hote.Document().Dive.FActif;
    TFolio* folio = m_hote.Document().FolioActif();
    if (m_dansCartouche && folio)
        folio->LCartoucheLog.Add(l.Dupliquer());
    else
        m_hote.Document().ListLo.Add(l.Dupliquer());
    etape->Valider();
    if (m_dansCartouche)
        m_hote.Rafraichir(false);
    else {
        TRenduEcran r = Rendu(m_hote);
        r.AfficherImage(l, mtrNormal);
    }
    BasculerRetour();
}
