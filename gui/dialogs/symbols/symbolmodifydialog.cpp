/*
 * Builds and runs the dialog that edits one symbol (TDlg109), with the small pin number and name
 * grid (TDlg130) it opens. The constructor builds eight pages in `Construire`, restores a few
 * saved settings, then fills every widget from the `TModeleDlg109` in `Afficher`. On OK, `Lire`
 * copies the widgets back into the model, `Verifier` checks it, and `Appliquer` writes it through
 * the save-step callback. The Avancé page takes another path. `ExecuterEditeur` prepares a file
 * and launches the external symbol editor. `AccepterModifications` reloads the edited symbol
 * inside its own edit step and then closes with reject. The hooks `LancerEditeur`, `OuvrirLien`,
 * `ChoixEmpreinte` and `CopierAttributs` carry the outside actions and can be replaced.
 */
#include "gui/dialogs/symbols/symbolmodifydialog.h"

#include "core/platform/textesbibliotheques.h"
#include "gui/dialogs/analysis/choisirempreinte.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/numbers.h"
#include "core/foundation/options.h"
#include "core/foundation/policesignes.h"
#include "core/foundation/texts.h"
#include "core/foundation/textscontrols.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/rechargersymbole.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/fonts.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/exportgrille.h"
#include "gui/controls/folderwidgets.h"
#include "gui/controls/formkit.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/saisiepolice.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/platform/dialoguesauver.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>

// Default footprint chooser, parented to the active window. It works on a copy of the input name.
// `ASortie` is written only when the chooser returns true, so a cancel leaves the caller's text
// alone. When this hook is null, `Afficher` disables both "Choisir une empreinte" buttons.
TChoisirEmpreinte ChoixEmpreinte = [](TSymbole& S, const QString& AEntree, QString& ASortie) {
    QString nom = AEntree;
    if (!ChoisirEmpreinte(QApplication::activeWindow(), S, nom))
        return false;
    ASortie = nom;
    return true;
};

// Looks for the external symbol editor in the program's folder, first under its bare name and then
// with ".exe". The first path that is an existing regular file wins. An empty result makes
// `DefinirEditeur` disable the launch button and show the folder it searched.
QString CheminEditeurSymbole()
{
    for (const QString& nom : {QStringLiteral("Glyvorin"), QStringLiteral("Glyvorin.exe")}) {
        const QString chemin = DossierExe() + nom;
        if (QFileInfo(chemin).isFile())
            return chemin;
    }
    return QString();
}

// --- TDlg130 -----------------------------------------------------------------

TDlg130::TDlg130(std::vector<TNumNomBroche> ABroches, const QString& AFileName, QWidget* AParent)
    : QDialog(AParent), Broches(std::move(ABroches)), m_fileName(AFileName)
{
    // The grid has three columns: a combined "number - name" text, the number and the name. Row 0
    // holds the titles and row i+1 holds pin i, in the order of `ABroches`. `accept` reads back
    // only columns 1 and 2.
    setObjectName(QStringLiteral("Dlg130"));
    setWindowTitle(QStringLiteral("Numéro & Nom des broches"));
    auto* colonne = new QVBoxLayout(this);
    Grille = new TCAOGrid(this);
    Grille->setObjectName(QStringLiteral("Grille"));
    QFont f(QStringLiteral("Arial orva-tek"));
    f.setPointSize(9);
    Grille->setFont(f);
    Grille->NombreColonne(3);
    Grille->SetColonne(1, ncString_center);
    // One row more than the pins, for the title row.
    Grille->SetRowCount(static_cast<int>(Broches.size()) + 1);
    Grille->SetCells(0, 0, QStringLiteral("Numéro + Nom"));
    Grille->SetCells(1, 0, QStringLiteral("Numéro"));
    Grille->SetCells(2, 0, QStringLiteral("Nom"));
    Grille->SetColWidths(0, 115);
    Grille->SetColWidths(1, 50);
    Grille->SetColWidths(2, 115);
    for (std::size_t i = 0; i < Broches.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        Grille->SetCells(0, r, Broches[i].Num + QStringLiteral(" - ") + Broches[i].Nom);
        Grille->SetCells(1, r, Broches[i].Num);
        Grille->SetCells(2, r, Broches[i].Nom);
    }
    // Runs after every cell is filled, so the widening sees all the texts.
    Grille->ElargirAuTexte();
    Grille->SetEditable(true);
    colonne->addWidget(Grille, 1);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    SBXLS = boutons->addButton(QStringLiteral("Sauver ( XLS )"), QDialogButtonBox::ActionRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg130::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg130::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg130_NumeroNom")); });
    // The export gets this grid and the file name given to the constructor.
    connect(SBXLS, &QPushButton::clicked, this, [this] { ExporterGrilleXLS(*Grille, m_fileName, this); });
    colonne->addWidget(boutons);
    resize(340, 420);
}

// When the character check refuses the grid, the dialog stays open and `Broches` is left
// untouched. Otherwise row i+1 goes into `Broches[i]`. `OuvrirBroches` reads `Broches` only after
// an Accepted result.
void TDlg130::accept()
{
    if (!VerifierGrilleCaracteres(*Grille))
        return;
    for (std::size_t i = 0; i < Broches.size(); ++i) {
        Broches[i].Num = Grille->Cells(1, static_cast<int>(i) + 1);
        Broches[i].Nom = Grille->Cells(2, static_cast<int>(i) + 1);
    }
    QDialog::accept();
}

// --- TDlg109 -----------------------------------------------------------------

TDlg109::TDlg109(TModeleDlg109& AModele, TSauverEtape ASauver, int AIndiceChamp, QWidget* AParent,
                 const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(AModele), m_sauver(std::move(ASauver)),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues),
      m_edition(std::make_unique<TEditionExterneSymbole>())
{
    // The default hooks are set before `Construire`, because its lambdas call them at click time;
    // a test can still replace them after construction. The saved settings are loaded after
    // `Construire`, since they need `CBMod1`..`CBMod3` to exist. `Afficher` comes last.
    setObjectName(QStringLiteral("Dlg109"));
    LancerEditeur = [](const QString& p, const QString& f) { return DemarrerProgramme(p, {f}); };
    OuvrirLien = [](const QString& l) { OuvrirLienDocument(l); };
    Construire();
    // Restores the folder last used by the linked-file browse buttons, under the key "Lien". The
    // user's documents folder is the default.
    ChargerTexteDialogue(this, m_fichierDialogues, QStringLiteral("Lien"), m_initialDirLienFichier,
                         DossierMesDocuments());
    ChargerCaseACocher(this, m_fichierDialogues, CBMod1, false);
    ChargerCaseACocher(this, m_fichierDialogues, CBMod2, false);
    ChargerCaseACocher(this, m_fichierDialogues, CBMod3, false);
    Afficher(AIndiceChamp);
}

// Saves the same keys the constructor loads, so the browse folder and the three "Modifier aussi"
// boxes carry over to the next dialog, whether it closed with OK or Cancel.
TDlg109::~TDlg109()
{
    SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("Lien"), m_initialDirLienFichier);
    SauverCaseACocher(this, m_fichierDialogues, CBMod1);
    SauverCaseACocher(this, m_fichierDialogues, CBMod2);
    SauverCaseACocher(this, m_fichierDialogues, CBMod3);
}

void TDlg109::Construire()
{
    auto* colonne = new QVBoxLayout(this);
    // The tabs are added in this order: Champ 0, Broche 1, Zendral 2, Autre 3, Lien externe 4,
    // Avancé 5, Image SVG 6, Préférence 7. `Afficher` hides tab 6 by that index.
    CreerArbreEtPages(this, *colonne, 130, TV, PageControl);

    // "Champ"
    auto* pChamp = new QWidget;
    auto* g = new QGridLayout(pChamp);
    // Slot 0 stays empty so that index i is field i. The "tag" property set below carries the same
    // number, and `Signe` reads it back.
    const char* const noms[] = {"", "Edit1", "Edit2", "Edit3", "Edit4"};
    const char* const cases[] = {"", "CB1_3", "CB2_3", "CB3_3", "CB4_3"};
    const char* const polices[] = {"", "SP1", "SP2", "SP3", "SP4"};
    const QString libelles[] = {QString(), QStringLiteral("Nom"), QStringLiteral("Valeur"), QStringLiteral("Empreinte"),
                                QStringLiteral("CMS")};
    // Each field takes two grid rows: row 2i holds the label, the entry and the Visible box, and
    // row 2i+1 holds the font entry. For example, field 3 (Empreinte) uses rows 6 and 7, and field
    // 4 starts at row 8, which is where the footprint buttons are placed below.
    for (int i = 1; i <= 4; ++i) {
        g->addWidget(new TLibelle(libelles[i], pChamp), i * 2, 0);
        Edit[i] = Nommer(new QLineEdit(pChamp), noms[i]);
        Edit[i]->setProperty("tag", i);
        g->addWidget(Edit[i], i * 2, 1);
        CB_3[i] = CaseNommee(pChamp, cases[i], QStringLiteral("Visible"));
        g->addWidget(CB_3[i], i * 2, 2);
        SP[i] = new TSaisiePolice(pChamp);
        SP[i]->setObjectName(QString::fromLatin1(polices[i]));
        g->addWidget(SP[i], i * 2 + 1, 1, 1, 2);
        // The font entry is shown only while its field is marked visible.
        connect(CB_3[i], &QCheckBox::toggled, SP[i], &QWidget::setVisible);
        SP[i]->OnChange = [this](QObject*) { AppliquerPoliceEdits(); };
        // Ticking the apply-to-others box under field i copies that field's font to the three
        // other font entries. The edits then take the new faces.
        SP[i]->OnCBoxChecked = [this, i](QObject*) {
            for (int j = 1; j <= 4; ++j)
                if (j != i)
                    SP[j]->SetPolice(SP[i]->Police());
            AppliquerPoliceEdits();
        };
    }
    Btnc1a = BoutonNomme(pChamp, "Btnc1a", QStringLiteral("+"));
    Btnc1b = BoutonNomme(pChamp, "Btnc1b", QStringLiteral("-"));
    g->addWidget(Btnc1a, 2, 3);
    g->addWidget(Btnc1b, 2, 4);
    // These buttons sit beside field 1 (row 2) and step the number inside its text.
    connect(Btnc1a, &QPushButton::clicked, this, [this] { Edit[1]->setText(IncrementerNumero(Edit[1]->text())); });
    connect(Btnc1b, &QPushButton::clicked, this, [this] { Edit[1]->setText(DecrementerNumero(Edit[1]->text())); });
    BitBtn5 = BoutonNomme(pChamp, "BitBtn5", QStringLiteral("Choisir une empreinte"));
    BitBtn6 = BoutonNomme(pChamp, "BitBtn6", QStringLiteral("Choisir une empreinte"));
    BitBtn7 = BoutonNomme(pChamp, "BitBtn7", QStringLiteral("Coller"));
    BitBtn8 = BoutonNomme(pChamp, "BitBtn8", QStringLiteral("Coller"));
    g->addWidget(BitBtn5, 6, 3);
    g->addWidget(BitBtn7, 6, 4);
    g->addWidget(BitBtn6, 8, 3);
    g->addWidget(BitBtn8, 8, 4);
    // The chooser gets the model's symbol and the field's current text. The field changes only
    // when the chooser returns true. A missing hook does nothing.
    const auto choisir = [this](int AChamp) {
        QString sortie;
        if (ChoixEmpreinte && ChoixEmpreinte(m_modele.S, Edit[AChamp]->text(), sortie))
            Edit[AChamp]->setText(sortie);
    };
    connect(BitBtn5, &QPushButton::clicked, this, [choisir] { choisir(3); });
    connect(BitBtn6, &QPushButton::clicked, this, [choisir] { choisir(4); });
    // An empty clipboard leaves the field as it was.
    const auto coller = [this](int AChamp) {
        const QString t = QApplication::clipboard()->text();
        if (!t.isEmpty())
            Edit[AChamp]->setText(t);
    };
    connect(BitBtn7, &QPushButton::clicked, this, [coller] { coller(3); });
    connect(BitBtn8, &QPushButton::clicked, this, [coller] { coller(4); });
    auto* signes = new QHBoxLayout;
    SB_ohm = BoutonNomme(pChamp, "SB_ohm", QStringLiteral("Ω"));
    SB_Sigma = BoutonNomme(pChamp, "SB_Sigma", QStringLiteral("Σ"));
    SB_Phi = BoutonNomme(pChamp, "SB_Phi", QStringLiteral("Φ"));
    // Without focus, clicking a sign button leaves the focus on the line edit, which is the widget
    // `Signe` reads through `focusWidget`.
    for (QPushButton* b : {SB_ohm, SB_Sigma, SB_Phi}) {
        b->setFocusPolicy(Qt::NoFocus);
        signes->addWidget(b);
    }
    connect(SB_ohm, &QPushButton::clicked, this, [this] { Signe(0x00A3, 1); });
    connect(SB_Sigma, &QPushButton::clicked, this, [this] { Signe(0x00A7, 2); });
    connect(SB_Phi, &QPushButton::clicked, this, [this] { Signe(0x2021, 3); });
    signes->addStretch();
    g->addLayout(signes, 10, 1);
    CB_align = CaseNommee(pChamp, "CB_align", QStringLiteral("Aligner les champs sous le champ 1"));
    CB_Emp = CaseNommee(pChamp, "CB_Emp", QStringLiteral("Affecter la même empreinte aux symboles identiques"));
    g->addWidget(CB_align, 11, 0, 1, 5);
    g->addWidget(CB_Emp, 12, 0, 1, 5);
    LabI1 = new TLibelle(pChamp);
    LabI2 = new TLibelle(pChamp);
    LabI3 = new TLibelle(pChamp);
    LabI4 = new TLibelle(pChamp);
    LabI5 = new TLibelle(pChamp);
    // The info labels take rows 13 to 17, starting just under the two check boxes. `LabI4` gets an
    // empty title and sits between the file and the technology.
    int r = 13;
    for (auto [lab, titre] : {std::pair{LabI1, "Dossier:"}, std::pair{LabI2, "Fichier:"}, std::pair{LabI4, ""},
                              std::pair{LabI3, "Technologie:"}, std::pair{LabI5, "Version bibliothèque:"}}) {
        g->addWidget(new TLibelle(QString::fromUtf8(titre), pChamp), r, 0);
        g->addWidget(lab, r++, 1, 1, 4);
    }
    PageControl->addTab(pChamp, QStringLiteral("Champ"));

    // "Broche"
    auto* pBroche = new QWidget;
    auto* gb = new QGridLayout(pBroche);
    const QString textesCB[] = {QString(),
                                QStringLiteral("Afficher les numéros"),
                                QStringLiteral("Afficher les noms"),
                                QStringLiteral("Afficher les broches d'alimentation"),
                                QStringLiteral("Positionner les noms en face des broches"),
                                QStringLiteral("Positionner les numéros au milieu des broches"),
                                QStringLiteral("Forcer l'orientation de la police ( = Orientation broche )")};
    // Boxes 1 to 6 fill rows 0 to 5, across three columns.
    for (int i = 1; i <= 6; ++i) {
        CB[i] = new QCheckBox(textesCB[i], pBroche);
        CB[i]->setObjectName(QStringLiteral("CB%1").arg(i));
        gb->addWidget(CB[i], i - 1, 0, 1, 3);
    }
    gb->addWidget(new TLibelle(QStringLiteral("Porte utilisée:"), pBroche), 6, 0);
    CoB1 = new QComboBox(pBroche);
    CoB1->setObjectName(QStringLiteral("CoB1"));
    gb->addWidget(CoB1, 6, 1, 1, 2);
    LabBr = new TLibelle(pBroche);
    gb->addWidget(LabBr, 7, 0, 1, 3);
    SPNom = new TSaisiePolice(pBroche);
    SPNum = new TSaisiePolice(pBroche);
    CBNom = CaseNommee(pBroche, "CBNom", QStringLiteral("Symbole"));
    CBNum = CaseNommee(pBroche, "CBNum", QStringLiteral("Symbole"));
    LabAppliquer = new TLibelle(QStringLiteral("Appliquer à tous le"), pBroche);
    gb->addWidget(LabAppliquer, 8, 2);
    gb->addWidget(SPNom, 9, 0, 1, 2);
    gb->addWidget(CBNom, 9, 2);
    gb->addWidget(SPNum, 10, 0, 1, 2);
    gb->addWidget(CBNum, 10, 2);
    Button5 = BoutonNomme(pBroche, "Button5", QStringLiteral("Numéro && Nom..."));
    gb->addWidget(Button5, 11, 0);
    gb->setRowStretch(12, 1);
    // Opens the pin number and name grid on the model's sorted pins.
    connect(Button5, &QPushButton::clicked, this, &TDlg109::OuvrirBroches);
    PageControl->addTab(pBroche, QStringLiteral("Broche"));

    // "Zendral"
    auto* pZ = new QWidget;
    auto* vz = new QVBoxLayout(pZ);
    Label18 = new TLibelle(pZ);
    Label11 = new TLibelle(pZ);
    CAOGrid = new TCAOGrid(pZ);
    CAOGrid->setObjectName(QStringLiteral("CAOGrid"));
    auto* sbxls = BoutonNomme(pZ, "SBXLS", QStringLiteral("Sauver ( XLS )"));
    // The Zendral export proposes its name from the document's file name.
    connect(sbxls, &QPushButton::clicked, this, [this] { ExporterGrilleXLS(*CAOGrid, m_modele.Sch.FileName, this); });
    vz->addWidget(Label18);
    vz->addWidget(Label11);
    vz->addWidget(CAOGrid, 1);
    // Without the grid the page's free height goes below the texts, which
    // then stay at the top, where the grid would begin.
    vz->addStretch();
    vz->addWidget(sbxls);
    PageControl->addTab(pZ, QStringLiteral("Zendral"));

    // "Autre"
    auto* pA = new QWidget;
    auto* ga = new QGridLayout(pA);
    Edit101 = Nommer(new QLineEdit(pA), "Edit101");
    Edit104 = Nommer(new QLineEdit(pA), "Edit104");
    Edit105 = Nommer(new QLineEdit(pA), "Edit105");
    Edit106 = Nommer(new QLineEdit(pA), "Edit106");
    Edit107 = Nommer(new QLineEdit(pA), "Edit107");
    // A real price with two decimals, from 0 to 2,000,000, shown with the currency set in the
    // options.
    SN1 = new TSaisieNombre(pA);
    SN1->setObjectName(QStringLiteral("SN1"));
    SN1->SetMode(mReal);
    SN1->SetNbDecimale(2);
    SN1->SetMin(0);
    SN1->SetMax(2000000);
    SN1->SetTexte2(DossierCAO.International.Devise);
    // Its caption is the grid's label beside it.
    SN1->SetAfficherT1(false);
    CBc = CaseNommee(pA, "CBc", QStringLiteral("Modifier la couleur du symbole"));
    ColorPanel2 = new TColorPanel(pA);
    ColorPanel2->setEnabled(false);
    // The colour panel starts disabled and follows the `CBc` box, so a colour is picked only while
    // a change of colour is asked for.
    connect(CBc, &QCheckBox::toggled, ColorPanel2, &QWidget::setEnabled);
    int ra = 0;
    for (auto [w, t] : {std::pair<QWidget*, const char*>{Edit101, "Abréviation"}, {Edit104, "Commentaire"},
                        {SN1, "Prix"}, {Edit105, "Constructeur"}, {Edit106, "Référence 1"}, {Edit107, "Référence 2"}}) {
        ga->addWidget(new TLibelle(QString::fromUtf8(t), pA), ra, 0);
        ga->addWidget(w, ra++, 1);
    }
    ga->addWidget(CBc, ra, 0);
    ga->addWidget(ColorPanel2, ra, 1);
    PageControl->addTab(pA, QStringLiteral("Autre"));

    // "Lien externe"
    auto* pL = new QWidget;
    auto* gl = new QGridLayout(pL);
    Edit110 = Nommer(new QLineEdit(pL), "Edit110");
    Edit111 = Nommer(new QLineEdit(pL), "Edit111");
    Edit112 = Nommer(new QLineEdit(pL), "Edit112");
    Edit113 = Nommer(new QLineEdit(pL), "Edit113");
    BtnLien110 = BoutonNomme(pL, "BtnLien110", QStringLiteral("Lien"));
    BtnLien111 = BoutonNomme(pL, "BtnLien111", QStringLiteral("Lien"));
    Btn112 = BoutonNomme(pL, "Btn112", QStringLiteral("Ouvrir"));
    Btn113 = BoutonNomme(pL, "Btn113", QStringLiteral("Ouvrir"));
    Btn112Open = BoutonNomme(pL, "Btn112Open", QStringLiteral("Parcourir..."));
    Btn113Open = BoutonNomme(pL, "Btn113Open", QStringLiteral("Parcourir..."));
    // Each field says what it holds, as on the other pages: two web links
    // and two files look alike once filled.
    int rl = 0;
    for (auto [e, t] : {std::pair<QLineEdit*, const char*>{Edit110, "Lien internet 1"}, {Edit111, "Lien internet 2"},
                        {Edit112, "Fichier lié 1"}, {Edit113, "Fichier lié 2"}}) {
        auto* l = new TLibelle(QString::fromUtf8(t), pL);
        l->setBuddy(e);
        gl->addWidget(l, rl, 0);
        gl->addWidget(e, rl++, 1);
    }
    gl->addWidget(BtnLien110, 0, 2);
    gl->addWidget(BtnLien111, 1, 2);
    gl->addWidget(Btn112, 2, 2);
    gl->addWidget(Btn112Open, 2, 3);
    gl->addWidget(Btn113, 3, 2);
    gl->addWidget(Btn113Open, 3, 3);
    gl->setRowStretch(4, 1);
    for (const auto& paire : {std::pair{Edit110, BtnLien110}, std::pair{Edit111, BtnLien111}}) {
        QLineEdit* e = paire.first;
        QPushButton* b = paire.second;
        // The link button's caption follows the text typed. A click opens the link only when
        // `TrouverURL` finds one in the text.
        connect(e, &QLineEdit::textChanged, b, [b](const QString& t) { AfficherBoutonLien(t, b, 50); });
        connect(b, &QPushButton::clicked, this, [this, e] {
            QString lien;
            if (TrouverURL(e->text(), lien))
                OuvrirLien(lien);
        });
    }
    for (const auto& triple : {std::tuple{Edit112, Btn112, Btn112Open}, std::tuple{Edit113, Btn113, Btn113Open}}) {
        QLineEdit* e = std::get<0>(triple);
        QPushButton* b = std::get<1>(triple);
        QPushButton* parcourir = std::get<2>(triple);
        // The button shows the file name of the path, once backslashes become slashes. For
        // example, "C:\docs\plan.pdf" shows "plan.pdf", and an empty field shows "Ouvrir".
        connect(e, &QLineEdit::textChanged, b, [b](const QString& t) {
            b->setText(t.isEmpty() ? QStringLiteral("Ouvrir") : QFileInfo(QString(t).replace('\\', '/')).fileName());
        });
        connect(b, &QPushButton::clicked, this, [this, e] {
            if (e->text().isEmpty())
                return;
            // A path as typed, else the file of that name in the document's
            // folder (for a document never saved, where its Save As starts).
            QString chemin = e->text();
            if (!QFileInfo::exists(CheminFichierSysteme(chemin)))
                chemin = DossierDuDocument(m_modele.Sch.FileName) + QFileInfo(CheminFichierSysteme(chemin)).fileName();
            OuvrirLien(chemin);
        });
        connect(parcourir, &QPushButton::clicked, this, [this, e] {
            // Browsing starts in the remembered folder. A cancel returns an empty name and changes
            // nothing. A chosen file also becomes the new start folder, with a trailing slash,
            // which the destructor saves.
            const QString f = QFileDialog::getOpenFileName(this, QString(), m_initialDirLienFichier, QStringLiteral("*.*"));
            if (f.isEmpty())
                return;
            e->setText(f);
            m_initialDirLienFichier = QFileInfo(f).absolutePath() + QLatin1Char('/');
        });
    }
    PageControl->addTab(pL, QStringLiteral("Lien externe"));

    // "Avancé"
    auto* pAv = new QWidget;
    auto* vav = new QVBoxLayout(pAv);
    BtnXS0 = BoutonNomme(pAv, "BtnXS0", QStringLiteral("1 - Exécuter Glyvorin"));
    BtnXS1 = BoutonNomme(pAv, "BtnXS1", QStringLiteral("2 - Accepter les modifications"));
    // Stays disabled until `ExecuterEditeur` has launched the editor successfully.
    BtnXS1->setEnabled(false);
    CBA2 = CaseNommee(pAv, "CBA2", QStringLiteral("Appliquer aux symboles identiques"));
    CBA3 = CaseNommee(pAv, "CBA3", QStringLiteral("De même orientation"));
    CBA4 = CaseNommee(pAv, "CBA4", QStringLiteral("De même taille"));
    CBA3->setEnabled(false);
    CBA4->setEnabled(false);
    // The orientation and size limits only narrow the apply-to-identical choice, so they follow
    // that box's state.
    connect(CBA2, &QCheckBox::toggled, CBA3, &QWidget::setEnabled);
    connect(CBA2, &QCheckBox::toggled, CBA4, &QWidget::setEnabled);
    CBMod1 = CaseNommee(pAv, "CBMod1", QStringLiteral("La police"));
    CBMod2 = CaseNommee(pAv, "CBMod2", QStringLiteral("L'orientation"));
    CBMod3 = CaseNommee(pAv, "CBMod3", QStringLiteral("La position"));
    BitBtn4 = BoutonNomme(pAv, "BitBtn4", QStringLiteral("Sauver le symbole"));
    BitBtn9 = BoutonNomme(pAv, "BitBtn9", QStringLiteral("Copier les attributs..."));
    for (QWidget* w : std::initializer_list<QWidget*>{BtnXS0, BtnXS1, CBA2, CBA3, CBA4})
        vav->addWidget(w);
    vav->addWidget(new TLibelle(QStringLiteral("Modifier aussi :"), pAv));
    for (QWidget* w : std::initializer_list<QWidget*>{CBMod1, CBMod2, CBMod3})
        vav->addWidget(w);
    auto* avert = new TLibelle(QStringLiteral("Attention: les fils ne sont pas modifiés, et les modifications déjà "
                                            "faites dans cette boîte de dialogue sont ignorées."),
                             pAv);
    avert->setWordWrap(true);
    vav->addWidget(avert);
    vav->addWidget(BitBtn4);
    vav->addWidget(BitBtn9);
    vav->addStretch();
    connect(BtnXS0, &QPushButton::clicked, this, &TDlg109::ExecuterEditeur);
    connect(BtnXS1, &QPushButton::clicked, this, &TDlg109::AccepterModifications);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // The proposed path is the symbol folder from the settings, the symbol's file name and
        // ".xsy". A name chosen without the extension gets it appended. The symbol is written as
        // the model holds it: `Lire` is not called, so entries not yet applied are not in the
        // file.
        const QString f = DemanderFichierSauver(
            this, QString(), DossierCAO.QV_RepSym1 + m_modele.S.Divers.Fichier.Fichier + QStringLiteral(".xsy"),
            QStringLiteral("Fichier symbole XSY (*.xsy)"), nullptr, QStringLiteral("xsy"));
        if (!f.isEmpty())
            m_modele.S.EcrireFichier(f.endsWith(QLatin1String(".xsy")) ? f : f + QStringLiteral(".xsy"),
                                     VersionLogiciel);
    });
    // A true answer from the copy-attributes hook asks the caller, through `RafraichirChild`, to
    // refresh the view.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        if (CopierAttributs && CopierAttributs())
            m_modele.RafraichirChild = true;
    });
    PageControl->addTab(pAv, QStringLiteral("Avancé"));

    // "Image SVG"
    auto* pS = new QWidget;
    auto* gs = new QGridLayout(pS);
    CBSVG = CaseNommee(pS, "CBSVG", QStringLiteral("Modifier la taille de l'image SVG"));
    SNSVGL = new TSaisieNombre(pS);
    SNSVGL->setObjectName(QStringLiteral("SNSVGL"));
    SNSVGH = new TSaisieNombre(pS);
    SNSVGH->setObjectName(QStringLiteral("SNSVGH"));
    SNSVGL->SetTexte1(QStringLiteral("Largeur"));
    SNSVGH->SetTexte1(QStringLiteral("Hauteur"));
    // Both sizes are whole millimetres from 1 to 100000.
    for (TSaisieNombre* sn : {SNSVGL, SNSVGH}) {
        sn->SetMode(mLongint);
        sn->SetMin(1);
        sn->SetMax(100000);
        sn->SetTexte2(QStringLiteral("mm"));
    }
    CBProp = CaseNommee(pS, "CBProp", QStringLiteral("Respecter les proportions d'origine"));
    CBProp->setChecked(true);
    LabSVG1 = new TLibelle(pS);
    LabProp = new TLibelle(pS);
    ImSVG = new TLibelle(pS);
    ImSVG->setObjectName(QStringLiteral("ImSVG"));
    ImSVG->setFixedSize(200, 200);
    ImSVG->setAlignment(Qt::AlignCenter);
    gs->addWidget(ImSVG, 4, 0, 1, 2);
    gs->addWidget(CBSVG, 0, 0, 1, 2);
    gs->addWidget(LabSVG1, 1, 0);
    gs->addWidget(SNSVGL, 2, 0);
    gs->addWidget(SNSVGH, 2, 1);
    gs->addWidget(CBProp, 3, 0);
    gs->addWidget(LabProp, 3, 1);
    connect(CBSVG, &QCheckBox::toggled, this, [this] { ActiverSVG(); });
    connect(CBProp, &QCheckBox::toggled, this, [this](bool c) { m_modele.Proportions = c; });
    // The width and height handlers keep each other in step. Only a change typed into a focused
    // entry recomputes the other side. `m_svgEnCours` stops the other entry's `OnChange` from
    // answering back when `SetValeurI` sets it. When the model returns no value, the other side
    // stays as it was.
    SNSVGL->OnChange = [this](QObject*) {
        if (m_svgEnCours || !SNSVGL->E->hasFocus())
            return;
        m_modele.ModifierSVG = CBSVG->isChecked();
        if (auto h = m_modele.HauteurSelonLargeur(SNSVGL->ValeurI())) {
            m_svgEnCours = true;
            SNSVGH->SetValeurI(*h);
            m_svgEnCours = false;
        }
    };
    SNSVGH->OnChange = [this](QObject*) {
        if (m_svgEnCours || !SNSVGH->E->hasFocus())
            return;
        m_modele.ModifierSVG = CBSVG->isChecked();
        if (auto l = m_modele.LargeurSelonHauteur(SNSVGH->ValeurI())) {
            m_svgEnCours = true;
            SNSVGL->SetValeurI(*l);
            m_svgEnCours = false;
        }
    };
    PageControl->addTab(pS, QStringLiteral("Image SVG"));

    // "Préférence"
    auto* pP = new QWidget;
    auto* vp = new QVBoxLayout(pP);
    CB100 = CaseNommee(pP, "CB100", QStringLiteral("Utiliser les polices sélectionnées dans les zones d'édition"));
    vp->addWidget(CB100);
    vp->addStretch();
    // Only a user's click lands here, not `setChecked`. The click sets both the global option, so
    // later dialogs start from it, and this dialog's model.
    connect(CB100, &QCheckBox::clicked, this, [this](bool c) {
        OptionCAO.Sym.UsePolice = c;
        m_modele.UsePolice = c;
        AppliquerPoliceEdits();
    });
    PageControl->addTab(pP, QStringLiteral("Préférence"));
    PageControl->AvecTreeView(TV);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    boutons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
    boutons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("BitBtn3"));
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg109::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg109::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg109_ModifierSymbole")); });
    colonne->addWidget(boutons);
    resize(640, 560);
}

// Fills every page from the model. The constructor calls it once, and it must run only once: it
// appends to `CoB1`'s items and to `CB_Emp`'s caption.
void TDlg109::Afficher(int AIndiceChamp)
{
    TModeleDlg109& m = m_modele;
    TSymbole& s = m.S;
    setWindowTitle(QStringLiteral("Modifier un symbole: ") + TexteVuChamp(s.Champ[1]));
    CB100->setChecked(m.UsePolice);
    for (int i = 1; i <= 4; ++i) {
        // In the special font the entry shows the signs the sheet shows.
        m_textesVus[i] = TexteVuPolice(m.Police[i].Nom.toString(), m.Texte[i]);
        // `m_textesVus` keeps what was shown. `Lire` writes a field back only when its entry now
        // differs, so an untouched text never goes through the store conversion.
        Edit[i]->setText(m_textesVus[i]);
        CB_3[i]->setChecked(m.Visible[i]);
        TOptionAfficher a;
        a.OrientationV = true;
        a.CBox = true;
        SP[i]->SetAfficher(a);
        SP[i]->TexteCBox = QStringLiteral("Appliquer aux 4 autres champs de ce symbole");
        SP[i]->TexteIn = QStringLiteral("Champ");
        SP[i]->TexteEx = m.Texte[i];
        SP[i]->CouleurApercuEcran = OptionCAO.Couleur[0];
        SP[i]->SetAfficherBtn(OptionCAO.BtnSurgissant);
        SP[i]->SetPolice(m.Police[i]);
        SP[i]->setVisible(m.Visible[i]);
    }
    AppliquerPoliceEdits();
    // At show the edits take the fields' own faces whatever the preference;
    // the preference applies from the first change on.
    for (int i = 1; i <= 4; ++i) {
        QFont f = Edit[i]->font();
        f.setFamily(m.Police[i].Nom);
        Edit[i]->setFont(f);
    }
    LabI1->setText(s.Divers.Fichier.Dossier);
    LabI2->setText(s.Divers.Fichier.Fichier + QStringLiteral(".xsy"));
    LabI3->setText(TexteTypeBrocheT(s.Technologie()));
    LabI4->setText(s.TexteSpecial());
    LabI5->setText(QString::number(s.Version.Lib_version));
    CB_Emp->setText(CB_Emp->text() + QStringLiteral(" ( ") + s.Divers.Fichier.Fichier + QStringLiteral(" )"));

    // Pin options need pins on the symbol. The power-pin box depends instead on the count of power
    // pins, so it can be off even when the symbol has pins.
    const bool broches = s.HasBroche();
    for (int i : {1, 2, 4, 5, 6})
        CB[i]->setEnabled(broches);
    Button5->setEnabled(broches);
    CB[1]->setChecked(m.AfficherNumero);
    CB[2]->setChecked(m.AfficherNom);
    CB[3]->setChecked(m.AfficherAlim);
    CB[3]->setEnabled(s.NombreBrocheAlim() > 0);
    CoB1->addItems(m.TextesPortes());
    CoB1->setEnabled(m.PorteModifiable());
    // The chosen gate is shown, and later read back, only when the gate can be changed.
    if (m.PorteModifiable())
        CoB1->setCurrentIndex(m.Porte);
    LabBr->setText(m.TexteBroche());
    // `B` is the pin the dialog was opened on. Without one, the pin font widgets are disabled, and
    // `Lire` leaves the pin fonts alone.
    if (m.B) {
        TOptionAfficher a;
        SPNom->SetAfficher(a);
        SPNum->SetAfficher(a);
        SPNom->TexteIn = SPNum->TexteIn = QStringLiteral("Nom de la broche");
        SPNom->TexteEx = QStringLiteral("Nom: ") + m.B->Nom();
        SPNum->TexteEx = QStringLiteral("Numéro: ") + m.B->Num();
        SPNom->SetPolice(m.PoliceNom);
        SPNum->SetPolice(m.PoliceNum);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SPNom, SPNum, CBNom, CBNum, LabAppliquer})
        w->setEnabled(m.B != nullptr);

    Edit101->setText(m.Designator);
    Edit104->setText(m.Commentaire);
    SN1->SetValeurR(m.Prix);
    ColorPanel2->SetColor(m.Couleur);
    Edit105->setText(m.RefNom);
    Edit106->setText(m.Ref1);
    Edit107->setText(m.Ref2);
    Edit110->setText(m.Liens.Internet1);
    AfficherBoutonLien(Edit110->text(), BtnLien110, 50);
    Edit111->setText(m.Liens.Internet2);
    AfficherBoutonLien(Edit111->text(), BtnLien111, 50);
    Edit112->setText(m.Liens.Fichier1);
    Edit113->setText(m.Liens.Fichier2);

    // When there are no parameters, the grid is hidden and the page shows either the string to add
    // or "Aucun paramètre Zendral". Otherwise it fills a three-column grid under a title row.
    // `Lire` later reads back only column 2, for as many rows as `ValeursZendral` has.
    const QList<QStringList> lignes = m.LignesZendral();
    if (lignes.isEmpty()) {
        CAOGrid->hide();
        if (!s.ChaineZendral.isEmpty()) {
            Label18->setText(QStringLiteral("Chaîne à ajouter"));
            Label11->setText(s.ChaineZendral);
            // In the grid's place: its top, 24 pixels in from the page's left.
            Label11->setIndent(std::max(0, 24 - Label11->parentWidget()->layout()->contentsMargins().left()));
        } else {
            Label18->setText(QStringLiteral("Aucun paramètre Zendral"));
            Label11->hide();
        }
    } else {
        Label11->setText(QStringLiteral("( Chaîne à ajouter: ") + s.ChaineZendral + QStringLiteral(" )"));
        CAOGrid->NombreColonne(3);
        CAOGrid->SetColonne(2, ncString_center);
        CAOGrid->SetRowCount(static_cast<int>(lignes.size()) + 1);
        CAOGrid->SetCells(0, 0, QStringLiteral("Paramètre"));
        CAOGrid->SetCells(1, 0, QStringLiteral("Nom"));
        CAOGrid->SetCells(2, 0, QStringLiteral("Valeur"));
        CAOGrid->SetColWidths(0, 70);
        CAOGrid->SetColWidths(1, 247);
        CAOGrid->SetColWidths(2, 100);
        for (int i = 0; i < lignes.size(); ++i)
            for (int c = 0; c < 3; ++c)
                CAOGrid->SetCells(c, i + 1, lignes[i].value(c));
        CAOGrid->ElargirAuTexte();
        CAOGrid->SetEditable(true);
    }

    // For a power symbol, fields 3 and 4 are locked, their footprint and paste buttons are
    // disabled below, and `Lire` never writes their text back.
    if (m.SymboleAlim)
        for (int i : {3, 4})
            Edit[i]->setEnabled(false);
    for (QPushButton* b : {BitBtn5, BitBtn6})
        b->setEnabled(ChoixEmpreinte != nullptr && !m.SymboleAlim);
    BitBtn7->setEnabled(!m.SymboleAlim);
    BitBtn8->setEnabled(!m.SymboleAlim);
    CBA2->setText(QStringLiteral("Appliquer aux symboles identiques ( ") + s.Divers.Fichier.Fichier +
                  QStringLiteral(" )"));
    // Applying to identical symbols needs a symbol file name to match on.
    CBA2->setEnabled(!s.Divers.Fichier.Fichier.isEmpty());
    DefinirEditeur(CheminEditeurSymbole());

    if (m.SVGApplicable) {
        // The stored picture sizes are divided by 100 for the millimetre label.
        LabSVG1->setText(QStringLiteral("%1 x %2 mm").arg(s.ImageSVG().L / 100).arg(s.ImageSVG().H / 100));
        LabProp->setText(QStringLiteral("( ") + TexteReel(2, m.SVGProp) + QStringLiteral(" )"));
        SNSVGL->SetValeurI(m.SVGL);
        SNSVGH->SetValeurI(m.SVGH);
        // The picture, fitted into its box with its proportions.
        QSvgRenderer rendu(s.ImageSVG().SVG->Contenu());
        if (rendu.isValid()) {
            QSize taille = rendu.defaultSize();
            taille.scale(ImSVG->size(), Qt::KeepAspectRatio);
            // A picture without a default size scales to an empty size. The whole box is then
            // used, so the pixmap is never empty.
            QPixmap image(taille.isEmpty() ? ImSVG->size() : taille);
            image.fill(Qt::transparent);
            QPainter peintre(&image);
            rendu.render(&peintre);
            peintre.end();
            ImSVG->setPixmap(image);
        }
    } else {
        // Without a picture the page is not offered at all: its node goes too.
        for (int i = TV->topLevelItemCount() - 1; i >= 0; --i)
            if (TV->topLevelItem(i)->text(0) == QStringLiteral("Image SVG"))
                delete TV->takeTopLevelItem(i);
        // Tab 6 is "Image SVG", by the order of the tabs in `Construire`.
        PageControl->setTabVisible(6, false);
    }
    // Brings the SVG widgets and `ModifierSVG` in line with `CBSVG`, which starts unticked.
    ActiverSVG();
    // Puts the cursor in the field the dialog was opened for, when that is one of fields 1 to 4.
    if (AIndiceChamp >= 1 && AIndiceChamp <= 4)
        Edit[AIndiceChamp]->setFocus();
}

void TDlg109::ActiverSVG()
{
    const bool actif = CBSVG->isChecked();
    m_modele.ModifierSVG = actif;
    SNSVGL->SetEnabled(actif);
    SNSVGH->SetEnabled(actif);
    CBProp->setEnabled(actif);
    LabProp->setEnabled(actif);
}

// Only the font family changes; the size is kept. With the preference on, each edit takes its
// field's chosen font. With it off, all four take the same fixed family.
void TDlg109::AppliquerPoliceEdits()
{
    for (int i = 1; i <= 4; ++i) {
        QFont f = Edit[i]->font();
        f.setFamily(m_modele.UsePolice ? SP[i]->Police().Nom.toString() : QStringLiteral("MS Sans Serif"));
        Edit[i]->setFont(f);
    }
}

// Works on the line edit that has the focus, and only when it lies in this dialog.
// `DemanderPoliceSpeciale` can still refuse. Fields 1 to 4 receive the sign through
// `SymbolFontSigns`, and their font entry switches to the special face so that `Lire` stores the
// text in it. Any other edit receives the raw code.
void TDlg109::Signe(ushort ACode, int ANumero)
{
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!e || e->window() != this) {
        AfficherMessage(QStringLiteral("Aucun champ actif."), mtWarning, mbOK);
        return;
    }
    if (!DemanderPoliceSpeciale(e->font(), ANumero))
        return;
    QFont f = e->font();
    f.setFamily(QStringLiteral("Arial orva-tek"));
    e->setFont(f);
    const int tag = e->property("tag").toInt();
    // A field's entry shows the sign, which its font stores as ACode.
    const QString code(QChar{ACode});
    e->setText(e->text() + (tag >= 1 && tag <= 4 ? SymbolFontSigns(code) : code));
    e->setCursorPosition(static_cast<int>(e->text().size()));
    if (tag >= 1 && tag <= 4)
        SP[tag]->ModifierNom(QStringLiteral("Arial orva-tek"));
}

// Works on a sorted copy of the pins. The model is changed only when the grid is closed with OK.
void TDlg109::OuvrirBroches()
{
    TDlg130 d(m_modele.BrochesTriees(), m_modele.Sch.FileName, this);
    if (ExecuterDialogue(d) == QDialog::Accepted)
        m_modele.DefinirBroches(d.Broches);
}

// Copies every widget into the model without checking any value. `accept` calls it first, so the
// model holds the entries even when `Verifier` then refuses them.
void TDlg109::Lire()
{
    TModeleDlg109& m = m_modele;
    for (int i = 1; i <= 4; ++i) {
        if (!(m.SymboleAlim && i >= 3) && Edit[i]->text() != m_textesVus[i])
            m.Texte[i] = TexteStockePolice(SP[i]->Police().Nom.toString(), Edit[i]->text());
        m.Visible[i] = CB_3[i]->isChecked();
        m.Police[i] = SP[i]->Police();
    }
    m.AlignerChamps = CB_align->isChecked();
    m.MemeEmpreinte = CB_Emp->isChecked();
    m.AfficherNumero = CB[1]->isChecked();
    m.AfficherNom = CB[2]->isChecked();
    m.AfficherAlim = CB[3]->isChecked();
    m.NomsEnFace = CB[4]->isChecked();
    m.NumerosAuMilieu = CB[5]->isChecked();
    m.ForcerOrientation = CB[6]->isChecked();
    if (m.PorteModifiable())
        m.Porte = CoB1->currentIndex();
    if (m.B) {
        m.PoliceNom = SPNom->Police();
        m.PoliceNum = SPNum->Police();
        m.PoliceNomSymbole = CBNom->isChecked();
        m.PoliceNumSymbole = CBNum->isChecked();
    }
    for (int i = 0; i < m.ValeursZendral.size(); ++i)
        m.ValeursZendral[i] = CAOGrid->Cells(2, i + 1);
    m.Designator = Edit101->text();
    m.Commentaire = Edit104->text();
    m.Prix = SN1->ValeurR();
    m.ModifierCouleur = CBc->isChecked();
    m.Couleur = ColorPanel2->Color();
    m.RefNom = Edit105->text();
    m.Ref1 = Edit106->text();
    m.Ref2 = Edit107->text();
    m.Liens = {Edit110->text(), Edit111->text(), Edit112->text(), Edit113->text()};
    m.ModifierSVG = CBSVG->isChecked();
    m.SVGL = SNSVGL->ValeurI();
    m.SVGH = SNSVGH->ValeurI();
    m.Proportions = CBProp->isChecked();
    m.UsePolice = CB100->isChecked();
}

void TDlg109::accept()
{
    Lire();
    // The price is always checked. The two picture sizes are checked only when SVG resizing
    // applies and is ticked; the page name goes into their message.
    const auto nombres = [this] {
        if (!SN1->ValeurValide(true))
            return false;
        if (m_modele.SVGApplicable && CBSVG->isChecked())
            return SNSVGL->ValeurValide(QStringLiteral("Image SVG")) && SNSVGH->ValeurValide(QStringLiteral("Image SVG"));
        return true;
    };
    // A refusal keeps the dialog open. `Appliquer` receives the save callback so it can open its
    // edit step.
    if (!m_modele.Verifier(nombres))
        return;
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}

// An empty path disables the launch button, and its tooltip then names the folder that was
// searched.
void TDlg109::DefinirEditeur(const QString& AProgramme)
{
    m_editeur = AProgramme;
    BtnXS0->setEnabled(!m_editeur.isEmpty());
    BtnXS0->setToolTip(TexteInfoBulle(
        m_editeur.isEmpty() ? QStringLiteral("Glyvorin est introuvable dans le dossier du programme: ") + DossierExe()
                            : m_editeur));
}

void TDlg109::ExecuterEditeur()
{
    // Both the file preparation and the launch must succeed before the accept button is enabled.
    if (m_editeur.isEmpty() || !m_edition->Preparer(m_modele.S))
        return;
    if (LancerEditeur(m_editeur, m_edition->FileNameXSY()))
        BtnXS1->setEnabled(true);
}

// A missing edited file gives a warning and changes nothing. Otherwise the reload runs inside its
// own edit step and, on success, validates it. The dialog then closes with reject, so `accept` and
// `Appliquer` never apply the other entries, as the page's warning says.
void TDlg109::AccepterModifications()
{
    const QString fichier = m_edition->FileNameXSY();
    if (fichier.isEmpty() || !QFileInfo::exists(fichier)) {
        AfficherAvertissement(fichier + QStringLiteral(": \rCe fichier est introuvable\r\rL'action en cours est annulée."));
        return;
    }
    m_modele.RechargerIdentiques = CBA2->isChecked();
    auto etape = m_sauver ? m_sauver(m_modele.Legende()) : nullptr;
    try {
        m_edition->Accepter(m_modele.Sch, m_modele.S, CBA2->isChecked(), CBA3->isChecked(), CBA4->isChecked(),
                            {CBMod1->isChecked(), CBMod2->isChecked(), CBMod3->isChecked()});
    } catch (const std::exception& e) {
        // The step goes back on its own: nothing of the document changed.
        AfficherAvertissement(TexteErreurException(e));
        return;
    }
    if (etape)
        etape->Valider();
    m_modele.RafraichirChild = true;
    reject();
}

void TDlg109::wheelEvent(QWheelEvent* AEvent)
{
    // The wheel over a font entry changes its size, down smaller.
    const int delta = AEvent->angleDelta().y();
    // Only a vertical wheel turn is passed on, and only if `MoletteSaisiePolice` handles it at the
    // pointer's position. Any other turn goes to the dialog's default handling.
    if (delta != 0 && MoletteSaisiePolice(AEvent->globalPosition().toPoint(), delta > 0)) {
        AEvent->accept();
        return;
    }
    QDialog::wheelEvent(AEvent);
}
