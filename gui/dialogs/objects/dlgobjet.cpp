/*
 * Gathers what the object dialogs share: a dialog runner that can be swapped, the conversion
 * between memo text and its lines, and the preview's zoom, grid offset, extent, centring, cross
 * and background. It also holds the preview box and the dialog base whose accept() runs Verifier
 * and then Appliquer. The preview box paints only through its owner's Peindre callback, and only
 * once Suspendu is cleared. Its zoom buttons and the wheel over its viewport both call
 * TZoomApercu::Changer and then ask for a repaint. EditerSelonMode wraps a model's write in an
 * undo step that is validated only when the edit returns.
 */
#include "gui/dialogs/objects/dlgobjet.h"

#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/texte.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/etatdessin.h"
#include "core/render/etatdessinoptions.h"
#include "gui/controls/saisiepolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/platform/textesimple.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// The default runner held in ExecuterDialogue: exec() blocks until the dialog closes and answers
// its result code.
int ExecuterDialogueModal(QDialog& ADialogue)
{
    return ADialogue.exec();
}

TExecuterDialogue ExecuterDialogue = ExecuterDialogueModal;

QStringList LignesMemo(const QString& ATexte)
{
    // The piece after the last break, or of an empty box, is no line.
    QStringList lignes = ATexte.split(QLatin1Char('\n'));
    // split always answers at least one piece, so back() is valid: "" gives [""], which drops to
    // no line, "a\n" gives ["a", ""], which drops to ["a"], and "\n" gives ["", ""], which keeps
    // one empty line.
    if (lignes.back().isEmpty())
        lignes.removeLast();
    return lignes;
}

QString TexteMemo(const QStringList& ALignes)
{
    QString texte = ALignes.join(QLatin1Char('\n'));
    // A break is added only after an empty last line, because LignesMemo drops one trailing piece:
    // ["a", ""] joins to "a\n", becomes "a\n\n" and reads back as ["a", ""]; an empty list gives
    // "", which reads back as no line.
    if (!ALignes.isEmpty() && ALignes.back().isEmpty())
        texte += QLatin1Char('\n');
    return texte;
}

void TZoomApercu::Changer(bool APlus)
{
    // Example: at 5.0 a step up gives 5.2, past Max, so Valeur stays 5.0; from 1.0, four steps
    // down land near 0.2 and are still taken.
    const double z = Valeur + (APlus ? Pas : -Pas);
    // The factor moves by tenths: a small tolerance keeps 0.2 and 5 reachable.
    if (z >= Min - 1e-9 && z <= Max + 1e-9)
        Valeur = z;
}

TPoint DecalageGrilleApercu(TPoint AOriginal, TPoint AApercu)
{
    // Example with the 400 step: original X 1000 (remainder 200) and preview X 1500 (remainder
    // 300) give an X offset of 100; C++ % keeps the sign of its left operand on negative
    // coordinates.
    return {AApercu.X % PasGrilleApercu - AOriginal.X % PasGrilleApercu,
            AApercu.Y % PasGrilleApercu - AOriginal.Y % PasGrilleApercu};
}

namespace {

// The arrow heads of a drawing with text, 2 mm long and 2 mm wide at one
// canvas unit per model unit: they stand out of the box of the points that
// bound the drawing (a current arrow is its head alone, as long as it is).
TTaille AvecPointesDaT(const TDessinDaT& D, TTaille t)
{
    constexpr double UnitesParMm = 100;
    const auto pointe = [&t](TPoint depuis, TPoint vers) {
        // A zero-length segment gives no direction for a head, so it adds nothing.
        if (depuis == vers)
            return;
        for (const TPoint& p : TeteExtremite(depuis, vers, UnitesParMm))
            t = UnionTaille(t, TailleDepuisPoints(p, p));
    };
    switch (D.Tipe) {
    case dat_flV:
    case dat_flI:
        pointe(D.A1, D.A2);
        break;
    case dat_flD:
    case dat_flCs:
        pointe(D.A1, D.A2);
        pointe(D.A2, D.A1);
        break;
    // A dimension takes its heads from its computed points C and D rather than from A1 and A2, one
    // head each way.
    case dat_flCc: {
        T6Points p;
        D.CalculerPointCotation(p);
        pointe(p.C, p.D);
        pointe(p.D, p.C);
        break;
    }
    // Other kinds add no head to the extent.
    default:
        break;
    }
    return t;
}

} // namespace

TTaille TailleAvecTexte(const TDessinDaT& D)
{
    TTaille t;
    D.CalculerTaille(t);
    t = AvecPointesDaT(D, t);
    // Without text, the extent with its heads is the answer.
    if (D.Text.isEmpty())
        return t;
    // The text as the drawing writes it: from its position, centred over a
    // dimension, else to its right.
    const TTexte texte(D.Folio(), D.PosT, D.Text, QString(), D.IsCotationSimpleOuAvecLigne() ? TA_CENTER : TA_LEFT,
                       D.Police);
    TTaille tt;
    texte.CalculerTaille(tt);
    return UnionTaille(t, tt);
}

TPoint DecalagePourCentrer(const TTaille& T, int RXmin, int RYmin, int RXmax, int RYmax)
{
    // Example: an extent 100..300 in a 0..1000 rectangle gives gauche = 0 + (1000 - 200) / 2 = 400
    // and an X move of 400 - 100 = 300; the division truncates an odd leftover.
    const int gauche = AddChecked(RXmin, SubChecked(SubChecked(RXmax, RXmin), SubChecked(T.Xmax, T.Xmin)) / 2);
    const int haut = AddChecked(RYmin, SubChecked(SubChecked(RYmax, RYmin), SubChecked(T.Ymax, T.Ymin)) / 2);
    return {SubChecked(gauche, T.Xmin), SubChecked(haut, T.Ymin)};
}

void DessinerCroixApercu(Canvas& ACanvas, TPoint AModele, TColor ACouleur, const TEtatDessin& AEtat)
{
    // Five pixels each way, whatever the zoom.
    constexpr int bras = 5;
    // Converted with the zoom and origin of AEtat, so the arms are in pixels and do not scale.
    const TPoint p = ConvertirPoint(AModele, AEtat);
    // The pen is set in full each time, so no mode, style or width left by the object's drawing
    // carries into the cross.
    ACanvas.SetPenMode(pmCopy);
    ACanvas.SetPenStyle(psSolid);
    ACanvas.SetPenWidth(1);
    ACanvas.SetPenColor(ACouleur);
    ACanvas.MoveTo(p.X - bras, p.Y);
    // The far ends sit at bras + 1: on a canvas whose LineTo stops short of its end point, both
    // arms then reach five pixels.
    ACanvas.LineTo(p.X + bras + 1, p.Y);
    ACanvas.MoveTo(p.X, p.Y - bras);
    ACanvas.LineTo(p.X, p.Y + bras + 1);
}

TEtatDessin FondApercu(TScrollBoxPaint& ASBP, double AZoom, TPoint AGrille, TColor ACouleurGrille)
{
    TEtatDessin e;
    // The grid below is drawn with this state, so it must be complete before DessinerGrilleDecalee
    // runs.
    InitParametresDessinApercu(AZoom, e);
    e.CouleurFond = OptionCAO.Couleur[0];
    DessinerGrilleDecalee(ASBP, ACouleurGrille, 0, AGrille, PasGrilleApercu, AZoom, e);
    return e;
}

TBoiteApercu::TBoiteApercu(TZoomApercu& AZoom, QWidget* AParent) : QWidget(AParent), m_zoom(AZoom)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    SBP = new TScrollBoxPaint(this);
    SBP->setObjectName(QStringLiteral("SBP"));
    SBP->setMinimumSize(260, 160);
    // Until Suspendu is cleared and the owner sets Peindre, a paint request draws nothing.
    SBP->OnPaint = [this](QObject*) {
        if (!Suspendu && Peindre)
            Peindre();
    };
    // The wheel is caught on the viewport, the widget that receives the box's mouse events.
    SBP->viewport()->installEventFilter(this);
    colonne->addWidget(SBP, 1);
    auto* ligne = new QHBoxLayout;
    BtnZm = new QPushButton(QStringLiteral("Zoom -"), this);
    BtnZp = new QPushButton(QStringLiteral("Zoom +"), this);
    LabG = new TLibelle(QStringLiteral("Grille : 4 mm"), this);
    ligne->addWidget(BtnZm);
    ligne->addWidget(BtnZp);
    ligne->addWidget(LabG);
    ligne->addStretch();
    colonne->addLayout(ligne);
    connect(BtnZm, &QPushButton::clicked, this, [this] {
        // A step outside Min..Max leaves the factor as it was, but the box is still repainted.
        m_zoom.Changer(false);
        Invalider();
    });
    connect(BtnZp, &QPushButton::clicked, this, [this] {
        m_zoom.Changer(true);
        Invalider();
    });
}

void TBoiteApercu::Invalider()
{
    if (!Suspendu)
        SBP->Invalidate();
}

bool TBoiteApercu::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Wheel && AObjet == SBP->viewport()) {
        // Wheel down is "Zoom -", up "Zoom +".
        const int delta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
        // Clicking the button runs its slot, so the wheel gives the same single step and repaint
        // as a click.
        if (delta != 0)
            (delta > 0 ? BtnZp : BtnZm)->click();
        // Consumed even when the vertical delta is zero, so the box itself never scrolls with the
        // wheel.
        return true;
    }
    return QWidget::eventFilter(AObjet, AEvent);
}

TDlgObjet::TDlgObjet(TDlgActionMode AMode, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), m_mode(AMode), m_sauver(std::move(ASauver))
{
}

void TDlgObjet::accept()
{
    // A refusal returns before Appliquer, leaving the document untouched and the dialog open with
    // its entries.
    if (!Verifier())
        return;
    Appliquer();
    // The dialog closes as Accepted only after the write has run.
    QDialog::accept();
}

void TDlgObjet::wheelEvent(QWheelEvent* AEvent)
{
    const int delta = AEvent->angleDelta().y();
    // A font entry under the pointer takes the wheel first; otherwise QDialog handles the event.
    if (delta != 0 && MoletteSaisiePolice(AEvent->globalPosition().toPoint(), delta > 0)) {
        AEvent->accept();
        return;
    }
    QDialog::wheelEvent(AEvent);
}

QWidget* TDlgObjet::CreerBoutons(const QString& ASujetAide)
{
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlgObjet::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlgObjet::reject);
    // The topic is captured by value, so the slot does not depend on the caller's string.
    connect(boutons, &QDialogButtonBox::helpRequested, this, [ASujetAide] { AfficherAide(1, ASujetAide); });
    return boutons;
}

void EditerSelonMode(TDlgActionMode AMode, const TSauverEtape& ASauver, const QString& ALegende,
                     const std::function<void()>& AEdition)
{
    std::unique_ptr<TEtapeEdition> etape;
    // A place mode or an empty ASauver runs the edit with no snapshot of its own.
    if (AMode != aPlacer && ASauver)
        etape = ASauver(ALegende);
    AEdition();
    // If AEdition throws, this line is never reached and etape is destroyed without Valider.
    if (etape)
        etape->Valider();
}
