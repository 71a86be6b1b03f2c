/*
 * Adds a sheet at the end of the document, or inserts one before or after a chosen sheet. The
 * sheet starts from a blank page, a copy of the visible sheet, or a sheet of a .qm5 template.
 * TModeleNouveauFolio holds the choices: it lists and loads templates, computes the blank page and
 * the copied sheet for the preview, checks the name and template, and in Appliquer fills ONF and
 * adds the sheet inside an edit step. TDlgNouveauFolio fills its controls in showEvent while
 * m_init is set. After that, each change runs through LireControles into the model, then Activer
 * for enabling and Apercu for the preview, and accept reads, checks and applies.
 */
#include "gui/dialogs/sheets/nouveaufolio.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Kept in step with RBFormats and with the names and captions built in the constructor: the i-th
// format button selects the i-th entry, so all three orders must match.
const TDimFormat FormatsNouveauFolio[8] = {ftA4, ftA3, ftA2, ftA1, ftA0, ftUSlettre, ftUSlegal, ftUSExecutif};

namespace {
// The preview is a fixed 260 by 260 pixel square; the image, the blank-page shape, the sheet band
// and the printer line all size to it.
constexpr int LargeurApercuNF = 260;
constexpr int HauteurApercuNF = 260;
}

// --- Model --------------------------------------------------------------------

TModeleNouveauFolio::TModeleNouveauFolio(TSchema& ASch, bool AInserer, const QString& ADossierModele)
    : Sch(ASch), Inserer(AInserer), DossierModele(ADossierModele)
{
    // Both insertion positions start at the visible sheet; a negative FActif is raised to 0.
    FolioAvant = FolioApres = std::max(0, Sch.Dive.FActif);
    // A new sheet is named after the count it will reach: with 3 sheets it becomes "Feuille 4".
    Nom = Inserer ? QStringLiteral("Feuille insérée") : QStringLiteral("Feuille ") + QString::number(Sch.ListFo.Count() + 1);
    ONF.Nom.Valeur = Nom;
    ONF.Numero = Sch.NouveauNumeroFolio();
}

void TModeleNouveauFolio::LireDossierModele()
{
    Modeles.clear();
    // Backslashes become slashes only for the file-system check and the listing; DossierModele
    // keeps its own form for display and for ChargerModele.
    const QString chemin = QString(DossierModele).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty path counts as an error, as does a path that is not a directory; either case leaves
    // Modeles empty.
    ErreurDossierModele = DossierModele.isEmpty() || !QFileInfo(chemin).isDir();
    if (ErreurDossierModele)
        return;
    // Lists only files matching *.qm5, sorted by name regardless of case.
    Modeles = QDir(chemin).entryList({QStringLiteral("*.qm5")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString TModeleNouveauFolio::TexteDossierModele() const
{
    if (ErreurDossierModele)
        return QStringLiteral("Erreur: ") + DossierModele + QStringLiteral(": Dossier inexistant");
    return QStringLiteral("( ") + DossierModele + QStringLiteral(" )");
}

bool TModeleNouveauFolio::ChargerModele(const QString& ANom)
{
    // The template name is joined to DossierModele without adding a separator. The message shows
    // this joined path, while the existence check uses the slash form.
    const QString chemin = DossierModele + ANom;
    const QString fichier = QString(chemin).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ANom.isEmpty() || !QFileInfo::exists(fichier)) {
        AfficherMessage(chemin + QStringLiteral(": ") + QStringLiteral("Fichier non trouvé"), mtWarning, mbOK);
        return false;
    }
    // The template is read into a fresh schema and replaces SchApercu only once reading succeeds,
    // so a failing file leaves the previous preview, Modele and FolioActif as they were.
    auto sch = std::make_unique<TSchema>();
    sch->FileName = chemin;
    try {
        sch->LireFichier();
    } catch (const Exception& e) {
        AfficherMessage(chemin + QStringLiteral(": ") + e.Message(), mtWarning, mbOK);
        return false;
    }
    SchApercu = std::move(sch);
    Modele = ANom;
    // A newly loaded template's preview starts at its first sheet.
    FolioActif = 0;
    return true;
}

int TModeleNouveauFolio::NbFolioModele() const
{
    return SchApercu ? SchApercu->ListFo.Count() : 0;
}

void TModeleNouveauFolio::FolioModeleSuivant()
{
    // Nothing moves when no template is loaded or the template has no sheets; the next index comes
    // from the template's own sheet list.
    if (NbFolioModele() > 0)
        FolioActif = SchApercu->ListFo.IndexSuivant(FolioActif);
}

void TModeleNouveauFolio::FolioModelePrecedent()
{
    if (NbFolioModele() > 0)
        FolioActif = SchApercu->ListFo.IndexPrecedent(FolioActif);
}

QString TModeleNouveauFolio::TexteFolioModele() const
{
    // FolioActif is zero-based but shown one-based: the second of 3 sheets reads "Feuille: 2 / 3".
    return QStringLiteral("Feuille: ") + QString::number(FolioActif + 1) + QStringLiteral(" / ")
           + QString::number(NbFolioModele());
}

TPage TModeleNouveauFolio::PageVierge(const TInfoImprimante& AImprimante) const
{
    TPage page;
    if (ImprimantePresente(AImprimante)) {
        LirePageImprimante(Orientation, false, page, AImprimante);
    } else {
        // Without a printer the page is an A4 portrait one with the usual 5 mm margins.
        page.mH = page.mB = page.mD = page.mG = 500;
    }
    // With a printer the chosen format is used; without one, A4. The two dimensions are swapped
    // only for a landscape page on a printer.
    TPoint dim = DimensionFormat(ImprimantePresente(AImprimante) ? Format : ftA4);
    if (ImprimantePresente(AImprimante) && Orientation == poLandscape)
        std::swap(dim.X, dim.Y);
    page.X = dim.X;
    page.Y = dim.Y;
    // Without a printer the page is portrait, whatever Orientation holds, matching the A4 default.
    page.Orientation = ImprimantePresente(AImprimante) ? Orientation : poPortrait;
    return page;
}

QStringList TModeleNouveauFolio::TextesApercuVierge(const TInfoImprimante& AImprimante) const
{
    if (!ImprimantePresente(AImprimante))
        return {QStringLiteral("Aucune imprimante connectée"), QStringLiteral("Défaut: A4 / Portrait"), QString()};
    const TPage page = PageVierge(AImprimante);
    // Sizes are in hundredths of a millimetre, and integer division by 100 truncates: a width of
    // 21050 shows as 210 mm.
    return {QStringLiteral("Nouvelle feuille vierge"), TexteOrientation(Orientation) + QStringLiteral(", ") + TexteFormat(Format),
            QString::number(page.X / 100) + QStringLiteral(" x ") + QString::number(page.Y / 100) + QStringLiteral(" ")
                + QStringLiteral("mm")};
}

std::unique_ptr<TSchema> TModeleNouveauFolio::SchemaCopieVisible() const
{
    // A throwaway one-sheet schema used only for the preview; the document is not changed.
    auto sch = std::make_unique<TSchema>();
    auto* f = new TFolio(QString(), QString(), 0, 0);
    sch->ListFo.Add(f);
    // If the visible index names no sheet, the copy stays a blank default sheet.
    const TFolio* visible = Sch.GetFolio(Sch.Dive.FActif);
    if (visible) {
        if (CopierMiseEnPage) {
            // After Assign, the order is reset so that the copy is sheet 0 of its one-sheet
            // schema.
            f->Assign(*visible);
            f->SetOrdre(0);
        }
        if (CopierCartouche)
            f->CopierCartouche_Un(*visible, 0);
        if (CopierCadreRepere)
            f->CopierCadreRepere(*visible);
    }
    // Sheet dimensions are computed after every copy step, so they reflect what was copied.
    sch->CalculerDimFolio();
    return sch;
}

bool TModeleNouveauFolio::Verifier() const
{
    // The name is checked for every source; the template checks below apply only to the template
    // source.
    if (!TexteSansCaractereInterdit(Nom)) {
        AfficherCaracteresInterdits();
        return false;
    }
    if (Choix == onf_Modele) {
        // The folder error is reported before the empty choice, so a missing folder is not
        // presented as a missing selection.
        if (ErreurDossierModele) {
            AfficherMessage(QStringLiteral("Erreur: ") + DossierModele + QStringLiteral(": Dossier inexistant"), mtWarning, mbOK);
            return false;
        }
        if (Modele.isEmpty()) {
            AfficherMessage(QStringLiteral("Il faut sélectionner un modèle."), mtWarning, mbOK);
            return false;
        }
    }
    return true;
}

QString TModeleNouveauFolio::Legende() const
{
    return Inserer ? QStringLiteral("Insérer une nouvelle feuille") : QStringLiteral("Nouvelle feuille");
}

void TModeleNouveauFolio::Appliquer(const TSauverEtape& ASauver)
{
    auto etape = ASauver(Legende());
    ONF.Nom.Valeur = Nom;
    // The document numbers its sheets after the change.
    ONF.Numero.clear();
    // Only the sub-record of the chosen source is filled; the other sub-records keep whatever they
    // already held.
    ONF.Choix = Choix;
    switch (Choix) {
    case onf_Vierge:
        ONF.Vierge.Orientation = Orientation;
        ONF.Vierge.DimFormat = Format;
        break;
    case onf_Visible:
        ONF.Visible.Cartouche = CopierCartouche;
        ONF.Visible.CadreRepere = CopierCadreRepere;
        ONF.Visible.MiseEnPage = CopierMiseEnPage;
        break;
    case onf_Modele:
        ONF.Modele.FileName = Modele;
        ONF.Modele.FolioActif = FolioActif;
        break;
    }
    int actif = 0;
    if (!Inserer) {
        // Appended: the new sheet is the last one, at index Count()-1 after the add.
        Sch.AjouterUnFolio(ONF);
        actif = Sch.ListFo.Count() - 1;
    } else if (InsererAvant) {
        // Before: the index may equal Count(), one past the last sheet. With 5 sheets, a choice of
        // 7 clamps to 5, and the new sheet takes index 5.
        const int avant = std::clamp(FolioAvant, 0, Sch.ListFo.Count());
        Sch.InsererUnFolioAvant(avant, ONF);
        actif = avant;
    } else {
        // After: the index is clamped to the last sheet, and the new sheet lands one further on.
        // With 5 sheets and 2 chosen, it takes index 3.
        const int apres = std::clamp(FolioApres, 0, Sch.ListFo.Count() - 1);
        Sch.InsererUnFolioApres(apres, ONF);
        actif = apres + 1;
    }
    // Sheet numbers and then field texts are refreshed before the new sheet becomes visible and
    // the step is closed.
    Sch.ActualiserNumeroFolio();
    Sch.ActualiserTexteChamp();
    Sch.Dive.FActif = actif;
    etape->Valider();
}

// --- Form ---------------------------------------------------------------------

TDlgNouveauFolio::TDlgNouveauFolio(TModeleNouveauFolio& AModele, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), Imprimante(ImprimanteSysteme().Info()), m_modele(AModele), m_sauver(std::move(ASauver))
{
    const bool ins = m_modele.Inserer;
    setObjectName(ins ? QStringLiteral("Dlg102") : QStringLiteral("Dlg112"));
    setWindowTitle(m_modele.Legende());

    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut);
    auto* gauche = new QVBoxLayout;
    haut->addLayout(gauche, 1);

    auto* ligneNom = new QHBoxLayout;
    ligneNom->addWidget(new TLibelle(QStringLiteral("Nom"), this));
    EditNom = new QLineEdit(this);
    EditNom->setObjectName(QStringLiteral("EditNom"));
    ligneNom->addWidget(EditNom, 1);
    gauche->addLayout(ligneNom);

    auto* gbSource = new QGroupBox(QStringLiteral("Source"), this);
    auto* ls = new QVBoxLayout(gbSource);
    RB1 = new QRadioButton(QStringLiteral("D'une feuille vierge"), gbSource);
    RB1->setObjectName(QStringLiteral("RB1"));
    ls->addWidget(RB1);
    auto* orient = new QHBoxLayout;
    auto* grpOrient = new QWidget(gbSource);
    auto* lo = new QHBoxLayout(grpOrient);
    // The 20-pixel indent places the orientation buttons under the blank-page source they belong
    // to.
    lo->setContentsMargins(20, 0, 0, 0);
    RBPortrait = new QRadioButton(QStringLiteral("Mode Portrait"), grpOrient);
    RBPortrait->setObjectName(QStringLiteral("RBPortrait"));
    RBPortrait->setChecked(true);
    RBPaysage = new QRadioButton(QStringLiteral("Mode Paysage"), grpOrient);
    RBPaysage->setObjectName(QStringLiteral("RBPaysage"));
    lo->addWidget(RBPortrait);
    lo->addWidget(RBPaysage);
    orient->addWidget(grpOrient);
    ls->addLayout(orient);
    auto* grpFormat = new QWidget(gbSource);
    auto* lf = new QGridLayout(grpFormat);
    lf->setContentsMargins(20, 0, 0, 0);
    // In the 4-column grid, A4 to A1 go on row 0, and A0 with the three US sizes on row 1.
    const char* noms[8] = {"RBA4", "RBA3", "RBA2", "RBA1", "RBA0", "RBUSLet", "RBUSLeg", "RBUSEx"};
    const QString textes[8] = {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A1"),
                               QStringLiteral("A0"), QStringLiteral("Lettre US"), QStringLiteral("Legal US"),
                               QStringLiteral("Exécutif US")};
    for (int i = 0; i < 8; ++i) {
        auto* rb = new QRadioButton(textes[i], grpFormat);
        rb->setObjectName(QString::fromLatin1(noms[i]));
        lf->addWidget(rb, i / 4, i % 4);
        RBFormats << rb;
        // Only the button being checked redraws, since toggled fires for both the old and the new
        // button; one click gives one preview.
        connect(rb, &QRadioButton::toggled, this, [this](bool c) {
            if (c)
                Apercu();
        });
    }
    // A4 is the default until the remembered state says otherwise.
    RBFormats[0]->setChecked(true);
    ls->addWidget(grpFormat);

    RB2 = new QRadioButton(QStringLiteral("De la feuille visible, en copiant"), gbSource);
    RB2->setObjectName(QStringLiteral("RB2"));
    ls->addWidget(RB2);
    auto* lc = new QHBoxLayout;
    lc->setContentsMargins(20, 0, 0, 0);
    CB1 = new QCheckBox(QStringLiteral("Le cartouche"), gbSource);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2 = new QCheckBox(QStringLiteral("Le cadre repère"), gbSource);
    CB2->setObjectName(QStringLiteral("CB2"));
    CB3 = new QCheckBox(QStringLiteral("La mise en page"), gbSource);
    CB3->setObjectName(QStringLiteral("CB3"));
    // All three copy options start checked. Any toggle redraws, and for the visible source the
    // preview draws only the checked parts.
    for (QCheckBox* cb : {CB1, CB2, CB3}) {
        cb->setChecked(true);
        lc->addWidget(cb);
        connect(cb, &QCheckBox::toggled, this, [this] { Apercu(); });
    }
    ls->addLayout(lc);
    // LabFol exists only when adding a sheet at the end, which is why Activer tests it for null.
    if (!ins) {
        // Sheet names of any length: shortened, whole in the tip.
        LabFol = new TLabelAbrege(gbSource);
        LabFol->setContentsMargins(20, 0, 0, 0);
        ls->addWidget(LabFol);
    }
    RB3 = new QRadioButton(QStringLiteral("Du modèle ( *.qm5 ) suivant"), gbSource);
    RB3->setObjectName(QStringLiteral("RB3"));
    ls->addWidget(RB3);
    LabMod = new TLabelAbrege(gbSource);
    ls->addWidget(LabMod);
    FLB = new QListWidget(gbSource);
    FLB->setObjectName(QStringLiteral("FLB"));
    FLB->setMaximumHeight(110);
    ls->addWidget(FLB);
    RB1->setChecked(true);
    gauche->addWidget(gbSource);
    // Qt's automatic exclusivity reaches every radio button below a parent,
    // containers included: the sources would share it with the orientation and
    // the formats, and one click could uncheck a button of another group.
    // Each group of choices is exclusive on its own.
    GroupeSource = Grouper({RB1, RB2, RB3});
    GroupeOrientation = Grouper({RBPortrait, RBPaysage});
    GroupeFormat = Grouper(RBFormats);

    // The position box exists only when inserting; Activer tells the modes apart by CB310 being
    // null or not.
    if (ins) {
        auto* gbPos = new QGroupBox(QStringLiteral("Position"), this);
        auto* lp = new QGridLayout(gbPos);
        RB310 = new QRadioButton(QStringLiteral("Insérer avant le folio suivant"), gbPos);
        RB310->setObjectName(QStringLiteral("RB310"));
        RB310->setChecked(true);
        CB310 = new QComboBox(gbPos);
        RB320 = new QRadioButton(QStringLiteral("Insérer après le folio suivant"), gbPos);
        RB320->setObjectName(QStringLiteral("RB320"));
        CB320 = new QComboBox(gbPos);
        lp->addWidget(RB310, 0, 0);
        lp->addWidget(CB310, 0, 1);
        lp->addWidget(RB320, 1, 0);
        lp->addWidget(CB320, 1, 1);
        Label1 = new TLabelAbrege(gbPos);
        lp->addWidget(Label1, 2, 0, 1, 2);
        GroupePosition = Grouper({RB310, RB320});
        // Only the enabling is updated here, because the position does not change the preview.
        for (QRadioButton* rb : {RB310, RB320})
            connect(rb, &QRadioButton::toggled, this, [this] { Activer(); });
        gauche->addWidget(gbPos);
    }

    auto* droite = new QVBoxLayout;
    haut->addLayout(droite);
    LabNb = new TLibelle(this);
    droite->addWidget(LabNb);
    // The last-sheets list exists only when adding a sheet at the end; showEvent fills its four
    // labels.
    if (!ins) {
        droite->addWidget(new TLibelle(QStringLiteral("Dernieres feuilles:"), this));
        for (int i = 0; i < 4; ++i) {
            auto* l = new TLabelAbrege(this);
            Labf << l;
            droite->addWidget(l);
        }
    }
    ImAp = new TLibelle(this);
    ImAp->setObjectName(QStringLiteral("ImAp"));
    ImAp->setFixedSize(LargeurApercuNF, HauteurApercuNF);
    droite->addWidget(ImAp);
    Sh1 = new QWidget(this);
    Sh1->setFixedSize(LargeurApercuNF, HauteurApercuNF);
    // The filter turns a left click on the shape into an orientation switch; see eventFilter.
    Sh1->installEventFilter(this);
    auto* lsh = new QVBoxLayout(Sh1);
    LabSh1 = new TLibelle(Sh1);
    LabSh2 = new TLibelle(Sh1);
    LabSh3 = new TLibelle(Sh1);
    // The shape is as narrow as a portrait page: a long line goes on two.
    for (QLabel* l : {LabSh1, LabSh2, LabSh3}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        lsh->addWidget(l);
    }
    droite->addWidget(Sh1);
    PanFolio = new QWidget(this);
    PanFolio->setAutoFillBackground(true);
    QPalette pal = PanFolio->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xAA, 0x00));
    PanFolio->setPalette(pal);
    auto* lpf = new QHBoxLayout(PanFolio);
    SB1 = new QPushButton(QStringLiteral("<"), PanFolio);
    SB1->setToolTip(QStringLiteral("Folio précédent"));
    SB2 = new QPushButton(QStringLiteral(">"), PanFolio);
    SB2->setToolTip(QStringLiteral("Folio suivant"));
    LabFolio = new TLibelle(PanFolio);
    // The band appears and goes with the template's sheet count: no wider than
    // the preview, so that the form keeps its size when the source changes.
    PanFolio->setFixedWidth(LargeurApercuNF);
    // Both arrow buttons are as wide as the text "<<" plus 16 pixels, so they match and stay
    // narrow.
    for (QPushButton* b : {SB1, SB2})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 16);
    lpf->addWidget(SB1);
    lpf->addWidget(LabFolio, 1);
    lpf->addWidget(SB2);
    droite->addWidget(PanFolio);
    LabIm1 = new TLibelle(this);
    LabIm1->setWordWrap(true);
    LabIm1->setFixedWidth(LargeurApercuNF);
    droite->addWidget(LabIm1);
    droite->addStretch();

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString sujetAide = m_modele.Inserer
        ? QStringLiteral("Dlg102_InsererFeuille")
        : QStringLiteral("Dlg112_NouvelleFeuille");
    connect(boutons, &QDialogButtonBox::helpRequested, this, [sujetAide] { AfficherAide(1, sujetAide); });
    principal->addWidget(boutons);

    // Source and orientation changes update both the enabling and the preview; format buttons were
    // wired to the preview alone above.
    for (QRadioButton* rb : {RB1, RB2, RB3, RBPortrait, RBPaysage})
        connect(rb, &QRadioButton::toggled, this, [this](bool c) {
            if (c) {
                Activer();
                Apercu();
            }
        });
    // Clicking a template also switches to the template source.
    connect(FLB, &QListWidget::itemClicked, this, [this] { RB3->setChecked(true); });
    // The template highlighted is the one read, whether the user picked it or
    // the dialog's remembered state brought it back: OK takes what it shows.
    connect(FLB, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> choisis = FLB->selectedItems();
        if (!choisis.isEmpty() && m_modele.ChargerModele(choisis.first()->text()))
            Apercu();
    });
    // A double-click acts like OK: it reads, checks and applies.
    connect(FLB, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(SB1, &QPushButton::clicked, this, [this] {
        m_modele.FolioModelePrecedent();
        Apercu();
    });
    connect(SB2, &QPushButton::clicked, this, [this] {
        m_modele.FolioModeleSuivant();
        Apercu();
    });
}

// Each group is parented to the dialog, so Qt deletes it together with the dialog.
QButtonGroup* TDlgNouveauFolio::Grouper(const QList<QRadioButton*>& ABoutons)
{
    auto* groupe = new QButtonGroup(this);
    for (QRadioButton* rb : ABoutons)
        groupe->addButton(rb);
    return groupe;
}

TDlgNouveauFolio::~TDlgNouveauFolio()
{
    // The state is saved whether the dialog was accepted or cancelled, to the file that showEvent
    // loads it from.
    SauverDialogue(this, CheminFichierIni(4), false);
}

void TDlgNouveauFolio::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // The controls are filled only while m_init is set, which is cleared below, so later shows
    // keep them as the user left them.
    if (!m_init)
        return;
    TSchema& sch = m_modele.Sch;
    // The template list is filled before ChargerDialogue, so a remembered selection has items to
    // point to; reselecting one fires itemSelectionChanged, which loads that template.
    m_modele.LireDossierModele();
    FLB->clear();
    FLB->addItems(m_modele.Modeles);
    LabMod->setText(m_modele.TexteDossierModele());
    if (m_modele.ErreurDossierModele)
        CouleurTexteActif(LabMod, QColor(255, 0, 0));
    LabNb->setText(sch.ListFo.TexteNombreFolio(0));
    AfficherNomImprimante(LabIm1, Imprimante);
    // The printer text is kept so that Apercu can put it back after showing a message in the same
    // label.
    m_texteImprimante = LabIm1->text();
    ChargerDialogue(this, CheminFichierIni(4), false);
    // A remembered template source falls back to the blank page when the folder is now missing.
    if (m_modele.ErreurDossierModele && RB3->isChecked())
        RB1->setChecked(true);
    // Set after the state is loaded, so the name shown is the model's.
    EditNom->setText(m_modele.Nom);
    if (!m_modele.Inserer) {
        LabFol->setText(QStringLiteral("( ") + sch.TexteFolioVisible(0) + QStringLiteral(" )"));
        const int n = sch.ListFo.Count();
        // The last four sheets: with 10 sheets, indices 6 to 9; with 2 sheets, indices 0 and 1,
        // and the other two labels are hidden.
        const int debut = std::max(0, n - 4);
        // A document of fewer sheets leaves the lines below its last one out.
        for (int i = 0; i < 4; ++i) {
            Labf[i]->setText(debut + i < n ? sch.TexteFolioPublic(debut + i) : QString());
            Labf[i]->setVisible(debut + i < n);
        }
    } else {
        Label1->setText(QStringLiteral("( ") + sch.TexteFolioPublic(sch.Dive.FActif) + QStringLiteral(" )"));
        sch.RemplirComboBoxFolio(*CB310, true);
        sch.RemplirComboBoxFolio(*CB320, true);
    }
    // Apercu may run only from here on; Activer and Apercu then bring the enabling and the preview
    // in line with the loaded state.
    m_init = false;
    Activer();
    Apercu();
}

void TDlgNouveauFolio::LireControles()
{
    // Copies every control into the model; it runs before each preview and on OK.
    m_modele.Nom = EditNom->text();
    // RB1 selects the blank page and RB2 the visible sheet; anything else means the template
    // source.
    m_modele.Choix = RB1->isChecked() ? onf_Vierge : RB2->isChecked() ? onf_Visible : onf_Modele;
    m_modele.Orientation = RBPaysage->isChecked() ? poLandscape : poPortrait;
    // If no format button is checked, Format keeps its previous value.
    for (int i = 0; i < RBFormats.size(); ++i)
        if (RBFormats[i]->isChecked())
            m_modele.Format = FormatsNouveauFolio[i];
    m_modele.CopierCartouche = CB1->isChecked();
    m_modele.CopierCadreRepere = CB2->isChecked();
    m_modele.CopierMiseEnPage = CB3->isChecked();
    if (m_modele.Inserer) {
        m_modele.InsererAvant = RB310->isChecked();
        // An empty combo's currentIndex is -1, which is raised to 0.
        m_modele.FolioAvant = std::max(0, CB310->currentIndex());
        m_modele.FolioApres = std::max(0, CB320->currentIndex());
    }
}

void TDlgNouveauFolio::Activer()
{
    const bool vierge = RB1->isChecked();
    RBPortrait->parentWidget()->setEnabled(vierge);
    for (QRadioButton* rb : RBFormats)
        rb->setEnabled(vierge);
    for (QCheckBox* cb : {CB1, CB2, CB3})
        cb->setEnabled(RB2->isChecked());
    if (LabFol)
        LabFol->setEnabled(RB2->isChecked());
    if (Label1)
        Label1->setEnabled(RB2->isChecked());
    RB3->setEnabled(!m_modele.ErreurDossierModele);
    // The list is usable only with the template source and a readable folder. The folder label
    // stays enabled on error, so the red message stays readable.
    FLB->setEnabled(RB3->isChecked() && !m_modele.ErreurDossierModele);
    LabMod->setEnabled(RB3->isChecked() || m_modele.ErreurDossierModele);
    if (CB310) {
        CB310->setEnabled(RB310->isChecked());
        CB320->setEnabled(RB320->isChecked());
    }
}

void TDlgNouveauFolio::ApercuImage(const TSchema& ASch, int AFolio, const TOptionApercuFolio& AOption)
{
    // Redrawn each time at the preview size, with a throwaway record list.
    QImage image(LargeurApercuNF, HauteurApercuNF, QImage::Format_RGB32);
    TRecordListSch rls;
    DessinerApercuFolioImage(ASch, rls, AOption, AFolio, image);
    ImAp->setPixmap(QPixmap::fromImage(image));
    ImAp->show();
}

void TDlgNouveauFolio::Apercu()
{
    // Signals fired while the controls are built or restored do nothing until showEvent clears
    // m_init.
    if (m_init)
        return;
    LireControles();
    // Everything is hidden first, and each source shows only its own parts.
    Sh1->hide();
    ImAp->hide();
    PanFolio->hide();
    // The printer's name, unless the preview has something to say instead.
    LabIm1->setText(m_texteImprimante);
    const bool imprimante = ImprimantePresente(Imprimante);
    switch (m_modele.Choix) {
    case onf_Vierge: {
        const QStringList l = m_modele.TextesApercuVierge(Imprimante);
        LabSh1->setText(l.value(0));
        LabSh2->setText(l.value(1));
        LabSh3->setText(l.value(2));
        LabSh3->setVisible(!LabSh3->text().isEmpty());
        const TPage page = m_modele.PageVierge(Imprimante);
        // Without a printer the shape is 0.7 of the height wide (182 by 260). In portrait the
        // width scales by X/Y. In landscape the width stays 260 and the height scales by Y/X:
        // 29700 by 21000 gives 260*21000/29700, which truncates to 183.
        int w = HauteurApercuNF;
        int h = HauteurApercuNF;
        if (!imprimante)
            w = static_cast<int>(h * 0.7);
        else if (m_modele.Orientation == poPortrait && page.Y > 0)
            w = static_cast<int>(static_cast<double>(h) * page.X / page.Y);
        else if (page.X > 0)
            h = static_cast<int>(static_cast<double>(w) * page.Y / page.X);
        // Both sides are kept at least one pixel wide.
        Sh1->setFixedSize(std::max(w, 1), std::max(h, 1));
        Sh1->setAutoFillBackground(true);
        QPalette p = Sh1->palette();
        p.setColor(QPalette::Window, Qt::white);
        Sh1->setPalette(p);
        Sh1->show();
        break;
    }
    case onf_Visible: {
        // Without a printer the visible-sheet source shows a message in place of an image.
        if (!imprimante) {
            LabIm1->setText(QStringLiteral("Aucune imprimante connectée"));
            break;
        }
        auto sch = m_modele.SchemaCopieVisible();
        TOptionApercuFolio o;
        o.Cartouche = m_modele.CopierCartouche;
        o.CadreRepere = m_modele.CopierCadreRepere;
        ApercuImage(*sch, 0, o);
        break;
    }
    case onf_Modele: {
        // With no loaded template, a prompt replaces the preview.
        if (!m_modele.SchApercu || m_modele.Modele.isEmpty()) {
            LabIm1->setText(QStringLiteral("Il faut sélectionner un modèle"));
            break;
        }
        // The band appears only for templates of two or more sheets, and it shows even without a
        // printer, where no image follows.
        if (m_modele.NbFolioModele() > 1) {
            LabFolio->setText(m_modele.TexteFolioModele());
            PanFolio->show();
        }
        if (!imprimante) {
            LabIm1->setText(QStringLiteral("Aucune imprimante connectée"));
            break;
        }
        TOptionApercuFolio o;
        ApercuImage(*m_modele.SchApercu, m_modele.FolioActif, o);
        break;
    }
    }
}

bool TDlgNouveauFolio::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // A left click on the shape flips the orientation, but only while the blank source is on.
    // Checking the other button runs Activer and Apercu through its toggled connection, and the
    // click is consumed.
    if (AObjet == Sh1 && PresseGauche(AEvent) && RB1->isChecked()) {
        (RBPortrait->isChecked() ? RBPaysage : RBPortrait)->setChecked(true);
        return true;
    }
    return QDialog::eventFilter(AObjet, AEvent);
}

void TDlgNouveauFolio::accept()
{
    LireControles();
    // On a failed check the dialog stays open; Verifier has already shown its message.
    if (!m_modele.Verifier())
        return;
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
