/*
 * Runs the font dialog that edits Police, a TPolice whose height is in hundredths of a millimetre
 * and whose angle is in degrees. Each change of name, style, height, orientation, angle or colour
 * goes to Changement. Changement refreshes the two text samples and, once showEvent has cleared
 * OnShowActif, copies the controls into Police and redraws the preview. showEvent fills the
 * controls from Police while OnShowActif is set, so the signals this raises cannot overwrite
 * Police midway. OK checks the entries, reads them once more and closes. The preview draws Police
 * at zoom Apercu_Pas: on the screen background over a grid of dots, or on plain white for print,
 * whichever sample the mouse last passed over.
 */
#include "gui/controls/dlgpolice.h"

#include "core/foundation/files.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/foundation/version.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/fonts.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/saisienombre.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace {

// Used when the caller passes a step of zero or less; the label shows PasGrille / 100 as
// millimetres, so this is 4 mm.
constexpr int PasGrilleDefaut = 400;
// Zoom - stops at this step.
constexpr int ApercuPasMin = 2;
const QSize TailleApercu(330, 170);

// The pictures of the standard buttons, when the program's button pictures are installed.
void AppliquerImageBouton(QPushButton* bouton, const QString& nom)
{
    const QString chemin = CheminGlypheBouton(nom);
    if (QFile::exists(chemin))
        bouton->setIcon(QIcon(chemin));
}

void Colorer(QWidget* w, QPalette::ColorRole role, TColor couleur)
{
    QPalette palette = w->palette();
    // Only the given role changes; the widget's other palette colours stay.
    palette.setColor(role, QColorFromTColor(couleur));
    w->setPalette(palette);
}

// The samples and the chosen font take their style from the same three boxes.
TFontStyles StyleCoche(const QCheckBox* gras, const QCheckBox* italique, const QCheckBox* souligne)
{
    TFontStyles style;
    if (gras->isChecked())
        style.Ajouter(fsBold);
    if (italique->isChecked())
        style.Ajouter(fsItalic);
    if (souligne->isChecked())
        style.Ajouter(fsUnderline);
    return style;
}

} // namespace

TDlgPolice::TDlgPolice(QWidget* owner, int APasGrille, TColor ACouleurFondEcran)
    : QDialog(owner),
      CouleurFondEcran(ACouleurFondEcran),
      PasGrille(APasGrille <= 0 ? PasGrilleDefaut : APasGrille),
      Apercu_CouleurFond(ACouleurFondEcran)
{
    setWindowTitle(QStringLiteral("Police"));
    setObjectName(QStringLiteral("DlgPolice"));
    // The controls show Police only when showEvent runs, so callers set it, along with Afficher,
    // TexteIn, TexteEx and TexteCBox, before the dialog is shown.
    Police = PoliceParDefaut;
    // By default only the colour can be changed besides name, style and height; the orientation
    // group is disabled and the extra check box hidden.
    Afficher.OrientationV = false;
    Afficher.OrientationX = false;
    Afficher.Couleur = true;
    Afficher.CBox = false;
    Initialiser();
}

TDlgPolice::~TDlgPolice() = default;

void TDlgPolice::Initialiser()
{
    auto* principal = new QVBoxLayout(this);

    LabInfo = new TLibelle(this);
    principal->addWidget(LabInfo);

    auto* haut = new QHBoxLayout;
    principal->addLayout(haut);

    auto* gauche = new QVBoxLayout;
    haut->addLayout(gauche);
    CBNom = new QComboBox(this);
    CBNom->addItems(InstalledFontFamilies());
    CBNom->setCurrentIndex(CBNom->count() > 0 ? 0 : -1);
    gauche->addWidget(CBNom);
    auto* styles = new QHBoxLayout;
    CBGras = new QCheckBox(QStringLiteral("Gras"), this);
    CBItalique = new QCheckBox(QStringLiteral("Italique"), this);
    CBSouligne = new QCheckBox(QStringLiteral("Souligné"), this);
    styles->addWidget(CBGras);
    styles->addWidget(CBItalique);
    styles->addWidget(CBSouligne);
    gauche->addLayout(styles);

    SNHauteur = new TSaisieNombre(this);
    // Only the two number entries get object names; the dialog-state functions skip unnamed
    // controls.
    SNHauteur->setObjectName(QStringLiteral("SNHauteur"));
    SNHauteur->SetTexte1(QStringLiteral("Hauteur"));
    SNHauteur->SetTexte2(QStringLiteral("mm"));
    SNHauteur->SetMode(mReal);
    SNHauteur->SetNbDecimale(2);
    SNHauteur->SetMin(1);
    SNHauteur->SetMax(255);
    // 3 mm until showEvent writes Police's height here.
    SNHauteur->SetValeurR(3);
    gauche->addWidget(SNHauteur);

    GBOrientation = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientation = new QGridLayout(GBOrientation);
    RBHorizontale = new QRadioButton(QStringLiteral("Horizontale"), GBOrientation);
    RBVerticale = new QRadioButton(QStringLiteral("Verticale"), GBOrientation);
    RBAutre = new QRadioButton(QStringLiteral("Autre"), GBOrientation);
    RBHorizontale->setChecked(true);
    auto* groupeOrientation = new QButtonGroup(this);
    for (QRadioButton* rb : {RBHorizontale, RBVerticale, RBAutre})
        groupeOrientation->addButton(rb);
    SNAngle = new TSaisieNombre(GBOrientation);
    SNAngle->setObjectName(QStringLiteral("SNAngle"));
    SNAngle->SetTexte1(QStringLiteral("Angle"));
    SNAngle->SetTexte2(QStringLiteral("°"));
    SNAngle->SetMode(mLongint);
    SNAngle->SetMin(0);
    SNAngle->SetMax(360);
    SNAngle->SetValeurI(45);
    orientation->addWidget(RBHorizontale, 0, 0);
    orientation->addWidget(RBVerticale, 0, 1);
    orientation->addWidget(RBAutre, 1, 0);
    orientation->addWidget(SNAngle, 1, 1);
    gauche->addWidget(GBOrientation);

    auto* couleur = new QHBoxLayout;
    LabCouleur = new TLibelle(QStringLiteral("Couleur"), this);
    PanelCouleur = new TColorPanel(this);
    // A swatch keeps its size: the height the preview column gives the
    // dialog goes below the controls, not into the swatch.
    PanelCouleur->setFixedSize(40, 20);
    LabNomCouleur = new TLibelle(this);
    couleur->addWidget(LabCouleur);
    couleur->addWidget(PanelCouleur);
    couleur->addWidget(LabNomCouleur, 1);
    gauche->addLayout(couleur);
    gauche->addStretch(1);

    auto* droite = new QVBoxLayout;
    haut->addLayout(droite);
    // One sample above the other, each as wide as the preview: the sample
    // text is written whole in the font chosen, on two lines when it must.
    auto* exemples = new QVBoxLayout;
    PanelEcran = new TLibelle(QStringLiteral("TEST"), this);
    PanelImpression = new TLibelle(QStringLiteral("TEST"), this);
    for (QLabel* panel : {PanelEcran, PanelImpression}) {
        panel->setAutoFillBackground(true);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setWordWrap(true);
        panel->setMinimumHeight(40);
        // Mouse tracking lets moves reach the event filter with no button pressed, so passing over
        // a sample switches the preview.
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
        exemples->addWidget(panel);
    }
    // The print sample keeps this white background; ActualiserExemples recolours only the screen
    // one.
    Colorer(PanelImpression, QPalette::Window, clWhite);
    droite->addLayout(exemples);
    auto* legendes = new QHBoxLayout;
    LabApercu = new TLibelle(QStringLiteral("Aperçu écran"), this);
    LabGrille = new TLibelle(this);
    legendes->addWidget(LabApercu);
    legendes->addStretch();
    legendes->addWidget(LabGrille);
    droite->addLayout(legendes);
    ImgApercu = new TLibelle(this);
    ImgApercu->setFixedSize(TailleApercu);
    ImgApercu->installEventFilter(this);
    droite->addWidget(ImgApercu);
    auto* zoom = new QHBoxLayout;
    BtnZoomMoins = new QPushButton(QStringLiteral("Zoom -"), this);
    BtnZoomPlus = new QPushButton(QStringLiteral("Zoom+"), this);
    zoom->addWidget(BtnZoomMoins);
    zoom->addWidget(BtnZoomPlus);
    zoom->addStretch();
    droite->addLayout(zoom);

    LabInitial = new TLibelle(this);
    principal->addWidget(LabInitial);
    CBox = new QCheckBox(this);
    CBox->hide();
    principal->addWidget(CBox);

    auto* boutons = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnCancel = new QPushButton(QStringLiteral("Annuler"), this);
    BtnHelp = new QPushButton(QStringLiteral("Aide"), this);
    BtnOK->setDefault(true);
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    boutons->addWidget(BtnHelp);
    principal->addLayout(boutons);

    connect(CBNom, &QComboBox::currentIndexChanged, this, [this] { Changement(); });
    for (QCheckBox* c : {CBGras, CBItalique, CBSouligne})
        connect(c, &QCheckBox::toggled, this, [this] { Changement(); });
    for (QRadioButton* r : {RBHorizontale, RBVerticale, RBAutre})
        connect(r, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche)
                Changement();
        });
    SNHauteur->OnChange = [this](QObject*) { Changement(); };
    SNAngle->OnChange = [this](QObject*) { Changement(); };
    PanelCouleur->OnChange = [this](QObject*) { Changement(); };
    connect(BtnZoomMoins, &QPushButton::clicked, this, [this] { ZoomMoins(); });
    connect(BtnZoomPlus, &QPushButton::clicked, this, [this] { ZoomPlus(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnHelp, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg_Police")); });
}

bool TDlgPolice::CBoxCoche() const
{
    return CBox->isChecked();
}

void TDlgPolice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show keeps the controls as the user left them.
    if (!OnShowActif)
        return;
    AppliquerImageBouton(BtnOK, QStringLiteral("Ok"));
    AppliquerImageBouton(BtnCancel, QStringLiteral("Cancel"));
    AppliquerImageBouton(BtnHelp, QStringLiteral("Help"));

    // The group is enabled when either kind is allowed; horizontal and vertical go with
    // OrientationV, other angles with OrientationX.
    GBOrientation->setEnabled(Afficher.OrientationV || Afficher.OrientationX);
    RBHorizontale->setEnabled(Afficher.OrientationV);
    RBVerticale->setEnabled(Afficher.OrientationV);
    RBAutre->setEnabled(Afficher.OrientationX);
    SNAngle->SetEnabled(Afficher.OrientationX);
    PanelCouleur->setEnabled(Afficher.Couleur);
    LabCouleur->setEnabled(Afficher.Couleur);
    LabNomCouleur->setEnabled(Afficher.Couleur);
    // A caller that names no text (the commands that change every field of
    // one kind) gets no empty brackets.
    LabInfo->setText(TexteIn.trimmed().isEmpty() ? QString() : QStringLiteral("( ") + TexteIn + QStringLiteral(" )"));
    LabInfo->setVisible(!LabInfo->text().isEmpty());
    LabGrille->setText(QStringLiteral("Grille: ") + TexteReel(2, PasGrille / 100.0) + QStringLiteral(" ")
                       + QStringLiteral("mm"));

    // Matched regardless of case; a name that is not in the list leaves the current font.
    const int index = CBNom->findText(Police.Nom, Qt::MatchFixedString);
    if (index >= 0)
        CBNom->setCurrentIndex(index);
    CBGras->setChecked(Police.Style.Contient(fsBold));
    CBItalique->setChecked(Police.Style.Contient(fsItalic));
    CBSouligne->setChecked(Police.Style.Contient(fsUnderline));
    // For example, Haut 350 shows as 3.50 mm.
    SNHauteur->SetValeurR(Police.Haut / 100.0);
    // 0 and 90 select their own buttons; any other angle, say 45, selects Autre and goes into the
    // angle entry.
    if (Police.Angle == 0) {
        RBHorizontale->setChecked(true);
    } else if (Police.Angle == 90) {
        RBVerticale->setChecked(true);
    } else {
        RBAutre->setChecked(true);
        SNAngle->SetValeurI(Police.Angle);
    }
    PanelCouleur->SetColor(Police.Color);
    LabNomCouleur->setText(QStringLiteral("( ") + TexteCouleur(Police.Color) + QStringLiteral(" )"));
    LabInitial->setText(QStringLiteral("Actuellement: ") + TextePolice(Police));
    CBox->setVisible(Afficher.CBox);
    CBox->setText(TexteCBox);

    // The flag is cleared only after every control is set, and before DessinerApercu, which draws
    // nothing while the flag is set.
    ActualiserExemples();
    OnShowActif = false;
    DessinerApercu();
}

void TDlgPolice::ActualiserExemples()
{
    const TFontStyles style = StyleCoche(CBGras, CBItalique, CBSouligne);
    const QString texte = TexteEx.isEmpty() ? QStringLiteral("Exemple de police  -  ") + NomLogiciel(QV) : TexteEx;
    Colorer(PanelEcran, QPalette::Window, CouleurFondEcran);
    for (QLabel* panel : {PanelEcran, PanelImpression}) {
        // The samples always use size 12, so only the name, style and colour follow the controls,
        // not the height.
        panel->setFont(MakeWidgetFont(CBNom->currentText(), 12, style));
        Colorer(panel, QPalette::WindowText, PanelCouleur->Color());
        panel->setText(texte);
    }
    LabNomCouleur->setText(QStringLiteral("( ") + TexteCouleur(PanelCouleur->Color()) + QStringLiteral(" )"));
}

void TDlgPolice::Changement()
{
    ActualiserExemples();
    // While the first show is running, only the samples follow the controls, and Police keeps its
    // value until every control holds its own.
    if (OnShowActif)
        return;
    LireValeurs();
    DessinerApercu();
}

void TDlgPolice::LireValeurs()
{
    // Millimetres to hundredths: 3.5 mm gives 350.
    Police.Haut = Round(SNHauteur->ValeurR() * 100);
    Police.Nom = CBNom->currentText();
    Police.Style = StyleCoche(CBGras, CBItalique, CBSouligne);
    if (RBHorizontale->isChecked())
        Police.Angle = 0;
    else if (RBVerticale->isChecked())
        Police.Angle = 90;
    else
        Police.Angle = SNAngle->ValeurI();
    Police.Color = PanelCouleur->Color();
}

void TDlgPolice::Valider()
{
    // An invalid height, or an invalid angle when Autre is chosen, keeps the dialog open; the
    // angle is not checked for horizontal or vertical.
    if (!SNHauteur->ValeurValide(true))
        return;
    if (RBAutre->isChecked() && !SNAngle->ValeurValide(true))
        return;
    LireValeurs();
    done(1);
}

void TDlgPolice::DessinerApercu()
{
    if (OnShowActif)
        return;
    m_apercu = QImage(TailleApercu, QImage::Format_RGB32);
    m_apercu.fill(QColorFromTColor(Apercu_CouleurFond));
    Canvas canvas(&m_apercu);
    const int largeur = m_apercu.width();
    const int hauteur = m_apercu.height();
    // Grid step in pixels is PasGrille times the zoom over 100, computed in long long; 400 at zoom
    // 3 gives 12.
    const int pas = static_cast<int>(static_cast<long long>(PasGrille) * Apercu_Pas / 100);
    // A step below one pixel would blacken the picture without telling anything.
    if (Apercu_Grille && pas > 0) {
        QList<TPoint> points;
        for (int x = 0; x < largeur; x += pas)
            for (int y = 0; y < hauteur; y += pas)
                points.append({x, y});
        // One black dot per grid node, starting at the top left corner.
        canvas.SetPixels(points, clBlack);
    }
    // The font height is scaled the same way: 300 at zoom 3 gives 9 pixels.
    const int hauteurPolice = Round(static_cast<double>(Police.Haut) * Apercu_Pas / 100);
    canvas.SetFontName(Police.Nom);
    canvas.SetFontStyle(Police.Style);
    canvas.SetFontColor(Police.Color);
    canvas.SetFontHeight(hauteurPolice);
    // Orientation in tenths of a degree: 45 becomes 450.
    canvas.SetFontOrientation(Police.Angle * 10);
    canvas.SetBrushStyle(bsClear);
    canvas.SetTextAlign(TA_CENTER | TA_TOP);
    // The two lines stand one above the other across their own direction:
    // turned, they are side by side rather than drawn over each other.
    const double angle = Police.Angle * std::numbers::pi / 180;
    // Moves the centre by decalage along the text's own vertical direction: at 0 degrees only y
    // changes, at 90 only x.
    const auto ligne = [&](double decalage) {
        return TPoint{Round(largeur / 2.0 + decalage * std::sin(angle)), Round(hauteur / 2.0 + decalage * std::cos(angle))};
    };
    // The sample text sits 1.5 heights before the centre and the font description one height after
    // it, each centred on its point and hung from its top.
    const TPoint premiere = ligne(-1.5 * hauteurPolice);
    const TPoint seconde = ligne(hauteurPolice);
    canvas.TextOut(premiere.X, premiere.Y, PanelEcran->text());
    canvas.TextOut(seconde.X, seconde.Y, TextePolice(Police));
    canvas.EndPainting();
    ImgApercu->setPixmap(QPixmap::fromImage(m_apercu));
}

void TDlgPolice::ChoisirApercu(bool ecran)
{
    LabApercu->setText(ecran ? QStringLiteral("Aperçu écran") : QStringLiteral("Aperçu impression"));
    LabGrille->setVisible(ecran);
    // Print preview: white background, no grid, grid label hidden.
    Apercu_CouleurFond = ecran ? CouleurFondEcran : clWhite;
    Apercu_Grille = ecran;
    DessinerApercu();
}

void TDlgPolice::ZoomMoins()
{
    if (Apercu_Pas > ApercuPasMin)
        --Apercu_Pas;
    DessinerApercu();
}

void TDlgPolice::ZoomPlus()
{
    ++Apercu_Pas;
    DessinerApercu();
}

bool TDlgPolice::eventFilter(QObject* objet, QEvent* event)
{
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        && (objet == PanelEcran || objet == PanelImpression)) {
        // Entering or moving over a sample picks its preview, screen for the screen sample and
        // print for the print one.
        ChoisirApercu(objet == PanelEcran);
    } else if (event->type() == QEvent::Wheel && objet == ImgApercu) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // One zoom step per wheel event, whatever its size; a zero vertical delta changes nothing.
        if (delta < 0)
            ZoomMoins();
        else if (delta > 0)
            ZoomPlus();
        // The wheel event is consumed here, so it goes no further than the preview.
        return true;
    }
    return QDialog::eventFilter(objet, event);
}
