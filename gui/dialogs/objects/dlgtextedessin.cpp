/*
 * Keeps the drawing's editable values (text, font, voltage or double-arrow type, automatic angle)
 * in a window-free model that TDlg106 shows and edits. The dialog loads the stored text, type and
 * font in place mode, lets Preparer fill the model, then builds its controls from the model's
 * values. LireControles copies the controls back before each preview paint and on closing. The
 * preview works on a duplicate of the drawing, and the drawing itself is written by Appliquer
 * through EditerSelonMode. In place mode the destructor saves the entries for the next placement,
 * even after Cancel.
 */
#include "gui/dialogs/objects/dlgtextedessin.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/render/dessinformes.h"
#include "core/render/etatdessin.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/saisiepolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The preview's starting zoom, handed to CalculerZoomAjuste as Zoom.Valeur.
constexpr double ZoomTexteDessin = 0.8;
// The preview's drawing starts 10 units in from the box's corner.
constexpr int MargeApercuTexteDessin = 10;

} // namespace

TModeleDlgTexteDessin::TModeleDlgTexteDessin(TDessinDaT& ADat, TDlgActionMode AMode, bool AAfficherAngleAuto)
    : m_dat(ADat), m_mode(AMode), m_afficherAngleAuto(AAfficherAngleAuto)
{
    // Set here because TDlg106 passes Zoom to its preview box as soon as it builds it.
    Zoom.Valeur = ZoomTexteDessin;
}

// Only the four kinds with a remembered text get a key; an empty key makes the dialog neither load
// nor save a text.
QString TModeleDlgTexteDessin::CleTexte() const
{
    switch (m_dat.Tipe) {
    case dat_fct: return QStringLiteral("fct");
    case dat_flV: return QStringLiteral("flv");
    case dat_flI: return QStringLiteral("fli");
    case dat_flD: return QStringLiteral("flD");
    default: return QString();
    }
}

QString TModeleDlgTexteDessin::TexteDefaut() const
{
    switch (m_dat.Tipe) {
    case dat_fct: return QStringLiteral("F");
    case dat_flV: return QStringLiteral("X");
    case dat_flI: return QStringLiteral("I");
    case dat_flD: return QStringLiteral("U");
    default: return QString();
    }
}

void TModeleDlgTexteDessin::Preparer(const QString& ATexteStocke, int ATypeStocke)
{
    Police = m_dat.Police;
    if (m_mode == aPlacer) {
        Texte = ATexteStocke.isEmpty() ? TexteDefaut() : ATexteStocke;
        // Any stored value but 2 means voltage, including the 0 that TypeAStocker saves for kinds
        // without a type choice.
        TypeTension = ATypeStocke != 2;
    } else {
        Texte = m_dat.Text;
        // In modify mode dat_flD is the only kind read as a double arrow; the other kinds get true
        // but keep their kind, since Ecrire changes Tipe only when ShowTypeDat holds.
        TypeTension = m_dat.Tipe != dat_flD;
    }
    // The box starts ticked only when it is offered and the drawing's font already sits at the
    // automatic angle.
    AngleAuto = m_afficherAngleAuto && AngleSuitFleche(m_dat.Police.Angle);
}

// A throwaway drawing of the same kind and end points computes the automatic angle, so the edited
// drawing's font is not touched. The difference is taken in long long and brought into 0..359,
// because C++'s % keeps the sign of the left operand. Automatic 333 against -27 gives 360 % 360 =
// 0, a match. Automatic 10 against 20 gives -10, then (-10 + 360) % 360 = 350, no match.
bool TModeleDlgTexteDessin::AngleSuitFleche(int AAngle) const
{
    // The arrow's own angle runs 0 to 180 whichever way it points: the
    // automatic font is turned from it to read upright (-45 for an arrow
    // down to the right, 333 for one up to the left).
    TDessinDaT fleche(m_dat.Folio(), m_dat.Tipe, m_dat.A1, m_dat.A2, {});
    fleche.SynchroniserPoliceAngle();
    constexpr long long tour = 360;
    return ((static_cast<long long>(fleche.Police.Angle) - AAngle) % tour + tour) % tour == 0;
}

bool TModeleDlgTexteDessin::ShowTypeDat() const
{
    return m_dat.Tipe == dat_flV || m_dat.Tipe == dat_flD;
}

QString TModeleDlgTexteDessin::Question() const
{
    // For the two switchable kinds the radio choice picks the question, so the label follows the
    // button as soon as it is toggled.
    if (ShowTypeDat())
        return TypeTension ? QStringLiteral("Nom de la tension: ") : QStringLiteral("Texte sur la double flèche: ");
    switch (m_dat.Tipe) {
    case dat_fct: return QStringLiteral("Nom de la fonction: ");
    case dat_flV: return QStringLiteral("Nom de la tension: ");
    case dat_flI: return QStringLiteral("Nom du courant: ");
    case dat_flD: return QStringLiteral("Texte sur la double flèche: ");
    default: return QString();
    }
}

QString TModeleDlgTexteDessin::TexteAngle() const
{
    return QStringLiteral("[ Angle flèche: ") + QString::number(m_dat.AngleI()) + QStringLiteral("°")
           + QStringLiteral(" ]");
}

// Preparer reads the 0 stored for kinds without a choice back as voltage.
int TModeleDlgTexteDessin::TypeAStocker() const
{
    if (!ShowTypeDat())
        return 0;
    return TypeTension ? 1 : 2;
}

bool TModeleDlgTexteDessin::Verifier() const
{
    if (!TexteSansCaractereInterdit(Texte)) {
        AfficherCaracteresInterdits();
        return false;
    }
    return true;
}

// Only voltage and double arrows change kind here, one into the other; the other kinds keep
// theirs.
void TModeleDlgTexteDessin::Ecrire(TDessinDaT& D) const
{
    D.Text = Texte;
    D.Police = Police;
    if (ShowTypeDat())
        D.Tipe = TypeTension ? dat_flV : dat_flD;
}

// The snapshot is labelled with the question for the type chosen, not for the drawing's old kind.
void TModeleDlgTexteDessin::Appliquer(const TSauverEtape& ASauver)
{
    EditerSelonMode(m_mode, ASauver, Question(), [this] { Ecrire(m_dat); });
}

std::unique_ptr<TDessinDaT> TModeleDlgTexteDessin::Apercu(int AL, int AH, double& AZoom, TPoint& AGrille) const
{
    std::unique_ptr<TDessinDaT> a(m_dat.Dupliquer());
    Ecrire(*a);
    // A drawing being placed is ordered and gets its text's starting position before it is
    // measured.
    if (m_mode == aPlacer) {
        a->Ordonner();
        a->PositionnerTexteInitial(AngleAuto);
    }
    // The automatic angle is recomputed for the copy's kind as Ecrire left it, so a change of type
    // shows at once.
    if (AngleAuto && (a->Tipe == dat_flV || a->Tipe == dat_flD || a->Tipe == dat_flCs))
        a->SynchroniserPoliceAngle();
    // Fitted to the drawing with its text, which is what the dialog edits.
    const TTaille t = TailleAvecTexte(*a);
    AZoom = CalculerZoomAjuste(AL, AH, t, Zoom.Valeur);
    // AL * 100 / AZoom turns pixels into drawing units: 400 pixels at 4 pixels per millimetre give
    // 10000, that is 100 mm in hundredths.
    a->Deplacer(DecalagePourCentrer(t, MargeApercuTexteDessin, MargeApercuTexteDessin, int(AL * 100 / AZoom),
                                    int(AH * 100 / AZoom)));
    // The copy was moved by Deplacer, so the grid's offset comes from the original and the moved
    // first points; in place mode the offset is zero.
    AGrille = m_mode == aPlacer ? TPoint{0, 0} : DecalageGrilleApercu(m_dat.A1, a->A1);
    return a;
}

TDlg106::TDlg106(TModeleDlgTexteDessin& AModele, TSauverEtape ASauver, QWidget* AParent,
                 const QString& AFichierDialogues)
    : TDlgObjetSur(AModele, std::move(ASauver), AParent),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg106"));
    setWindowTitle(QStringLiteral("Saisir..."));
    // Loading comes before Preparer, which takes the stored text and type; outside place mode the
    // empty text and type 1 are ignored.
    QString stocke;
    int type = 1;
    if (m_modele.Mode() == aPlacer) {
        if (!m_modele.CleTexte().isEmpty())
            ChargerTexteDialogue(this, m_fichierDialogues, m_modele.CleTexte(), stocke, QString());
        type = ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("RBfl"), 1);
    }
    m_modele.Preparer(stocke, type);
    if (m_modele.Mode() == aPlacer) {
        // The last font chosen comes back, but its angle belongs to the
        // drawing it was chosen for: a block's name stays upright after a
        // slanted arrow, and a new arrow's text follows its own slope.
        const int angle = m_modele.Police.Angle;
        // The stored font replaces the one Preparer gave, except for the angle kept above; with
        // nothing stored the font stays as it was.
        ChargerPoliceDialogueDefaut(this, m_fichierDialogues, m_modele.Police, m_modele.Police);
        m_modele.Police.Angle = angle;
    }

    auto* colonne = new QVBoxLayout(this);
    Label1 = new TLibelle(m_modele.Question(), this);
    colonne->addWidget(Label1);
    Edit1 = new QLineEdit(m_modele.Texte, this);
    colonne->addWidget(Edit1);
    auto* type_ = new QGroupBox(QStringLiteral("Type"), this);
    auto* ligneType = new QHBoxLayout(type_);
    RBflV = new QRadioButton(QStringLiteral("Tension ( simple flèche )"), type_);
    RBflD = new QRadioButton(QStringLiteral("Double flèche"), type_);
    ligneType->addWidget(RBflV);
    ligneType->addWidget(RBflD);
    (m_modele.TypeTension ? RBflV : RBflD)->setChecked(true);
    // The group stays visible for the other kinds, showing a type that cannot be changed.
    type_->setEnabled(m_modele.ShowTypeDat());
    colonne->addWidget(type_);
    auto* ligneAngle = new QHBoxLayout;
    CBAngle = new QCheckBox(QStringLiteral("Angle police automatique ( = Angle flèche )"), this);
    CBAngle->setEnabled(m_modele.AngleAutoPermis());
    CBAngle->setChecked(m_modele.AngleAuto);
    LabAn = new TLibelle(m_modele.TexteAngle(), this);
    LabAn->setVisible(m_modele.AngleAutoPermis());
    ligneAngle->addWidget(CBAngle);
    ligneAngle->addWidget(LabAn);
    colonne->addLayout(ligneAngle);
    SPPolice = new TSaisiePolice(this);
    // The entry lays its parts out itself, at its own height.
    SPPolice->setMinimumHeight(SPPolice->height());
    SPPolice->setToolTip(QStringLiteral("Roulette = Taille -/+"));
    SPPolice->SetOrientationV(true);
    SPPolice->SetOrientationX(true);
    SPPolice->SetPolice(m_modele.Police);
    // The same colour the preview clears its background with.
    SPPolice->CouleurApercuEcran = OptionCAO.Couleur[0];
    SPPolice->TexteEx = m_modele.Texte;
    colonne->addWidget(SPPolice);
    Apercu = new TBoiteApercu(m_modele.Zoom, this);
    Apercu->Peindre = [this] { PeindreApercu(); };
    colonne->addWidget(Apercu, 1);
    colonne->addWidget(CreerBoutons(QStringLiteral("Dlg106_Saisir")));
    AfficherBoutonsSaisiePolice(this, OptionCAO.BtnSurgissant);

    // An edit that leaves the font off the automatic angle unticks the box, so AngleAuto never
    // claims an angle the font does not have. Unticking fires the box's own handler, which only
    // repaints.
    const auto decocherSiAngleDiffere = [this] {
        LireControles();
        if (CBAngle->isChecked() && !m_modele.AngleSuitFleche(m_modele.Police.Angle))
            CBAngle->setChecked(false);
        Apercu->Invalider();
    };
    connect(Edit1, &QLineEdit::textChanged, this, [this, decocherSiAngleDiffere](const QString& t) {
        SPPolice->TexteEx = t;
        decocherSiAngleDiffere();
    });
    SPPolice->OnChange = [decocherSiAngleDiffere](QObject*) { decocherSiAngleDiffere(); };
    // The two buttons are exclusive, so toggling either one fires RBflV's toggled and this single
    // handler covers both.
    connect(RBflV, &QRadioButton::toggled, this, [this] {
        LireControles();
        Label1->setText(m_modele.Question());
        Apercu->Invalider();
    });
    connect(CBAngle, &QCheckBox::toggled, this, [this](bool coche) {
        // The drawing's stored kind decides here, not the radio choice.
        const TDessinAvecTexte k = m_modele.Dessin().Tipe;
        if (coche && (k == dat_flV || k == dat_flD || k == dat_flCs)) {
            // A duplicate computes the automatic angle from the font in the entry, and only the
            // result is put back into the entry.
            std::unique_ptr<TDessinDaT> copie(m_modele.Dessin().Dupliquer());
            copie->Police = SPPolice->Police();
            copie->SynchroniserPoliceAngle();
            SPPolice->SetPolice(copie->Police);
        }
        Apercu->Invalider();
    });
    Edit1->setFocus();
    // Painting reads every control through LireControles, so the preview is released only once all
    // of them exist.
    Apercu->Suspendu = false;
    Apercu->Invalider();
}

TDlg106::~TDlg106()
{
    // The entries are the next placement's defaults, even after Cancel.
    if (m_modele.Mode() != aPlacer)
        return;
    // The model holds the controls only as of the last paint or edit, so they are read once more
    // before saving.
    LireControles();
    if (!m_modele.CleTexte().isEmpty())
        SauverTexteDialogue(this, m_fichierDialogues, m_modele.CleTexte(), m_modele.Texte);
    SauverPoliceDialogue(this, m_fichierDialogues, m_modele.Police);
    SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("RBfl"), m_modele.TypeAStocker());
}

void TDlg106::setVisible(bool AVisible)
{
    TDlgObjetSur::setVisible(AVisible);
    // Showing a dialog focuses its first entry as a tab would, which selects
    // the whole text: the proposed name would go at the first key. The caret
    // waits at its end instead, so that "X" becomes "X1" as one types.
    if (AVisible) {
        Edit1->deselect();
        // The caret goes after the last character; the size is cast because QLineEdit takes an int
        // position.
        Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
    }
}

void TDlg106::LireControles()
{
    m_modele.Texte = Edit1->text();
    m_modele.Police = SPPolice->Police();
    m_modele.TypeTension = RBflV->isChecked();
    // A disabled box counts as unticked, whatever its check mark shows.
    m_modele.AngleAuto = CBAngle->isEnabled() && CBAngle->isChecked();
}

void TDlg106::PeindreApercu()
{
    TScrollBoxPaint& sbp = *Apercu->SBP;
    sbp.Effacer(OptionCAO.Couleur[0]);
    // The controls are read first so the preview shows edits not yet accepted; Apercu fills zoom
    // and grille before the background uses them.
    LireControles();
    double zoom = 1;
    TPoint grille;
    const std::unique_ptr<TDessinDaT> a = m_modele.Apercu(sbp.ClientWidth(), sbp.ClientHeight(), zoom, grille);
    const TEtatDessin e = FondApercu(sbp, zoom, grille, OptionCAO.Couleur[7]);
    DessinerDessinAvecTexte(sbp.Canvas(), *a, pdTout, e);
}
