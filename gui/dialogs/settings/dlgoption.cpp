/*
 * Edits the program's options on ten pages that a tree and a page control navigate, with m_modele
 * holding the values between the widgets and storage. FormShow reloads the model and copies each
 * value into its widget. ActualiserEtats enables each control from the box or button that governs
 * it. OK runs Valider: it refuses out-of-range numbers, then Stocker copies every widget back into
 * the model and Enregistrer saves it. Folder choices live only in the labels' text until Stocker
 * reads them. InitEnCours marks the filling so that handlers can tell loading from user action.
 * Optional callables (ChoisirSymbole, ItemsBarre, AfficherJournal, ApresInitialisation) are each
 * tested before use.
 */
#include "gui/dialogs/settings/dlgoption.h"

#include "core/foundation/dossiersassociation.h"
#include "core/foundation/files.h"
#include "core/foundation/fonts.h"
#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/foundation/options.h"
#include "core/foundation/textscontrols.h"
#include "core/model/editing/annuler.h"
#include "core/platform/fonts.h"
#include "core/platform/messages.h"
#include "gui/docwindow/commandescircuit.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/folderwidgets.h"
#include "gui/controls/formkit.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/platform/buttonpictures.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds a named number entry with its range, decimals and captions. The step is 0.1 for mReal and
// 1 otherwise. An empty caption string hides that caption rather than showing a blank.
TSaisieNombre* NombreOption(QWidget* parent, const char* nom, const char* texte1, const char* texte2, double min,
                            double max, TModeSN mode, int decimales)
{
    auto* sn = Nommer(new TSaisieNombre(parent), nom);
    sn->SetMode(mode);
    sn->SetNbDecimale(decimales);
    sn->SetMin(min);
    sn->SetMax(max);
    sn->SetVInc(mode == mReal ? 0.1 : 1);
    sn->SetTexte1(QString::fromUtf8(texte1));
    sn->SetTexte2(QString::fromUtf8(texte2));
    sn->SetAfficherT1(*texte1 != 0);
    sn->SetAfficherT2(*texte2 != 0);
    // Long captions get the room they need.
    sn->SetSizeText(std::max(sn->SizeText(), QFontMetrics(sn->font()).horizontalAdvance(sn->Texte1()) + 12));
    return sn;
}

QGroupBox* GroupeOption(QWidget* parent, const char* titre, QLayout* contenu)
{
    auto* g = new QGroupBox(QString::fromUtf8(titre), parent);
    // setLayout makes the group box own the layout and every widget in it.
    g->setLayout(contenu);
    return g;
}

// The junctions' factor, on screen and in print alike: the box that turns it
// on and the factor, in a row of their own.
QHBoxLayout* LigneJonction(QWidget* page, const char* nomCase, const char* nomNombre, QCheckBox*& ACase,
                           TSaisieNombre*& ANombre)
{
    auto* ligne = new QHBoxLayout;
    ACase = CaseNommee(page, nomCase, "Multiplier le diamètre des jonctions par");
    ANombre = NombreOption(page, nomNombre, "", "", 0.1, 3, mReal, 2);
    // Named for its refusals only: the box beside it already says what it is.
    ANombre->SetTexte1(ACase->text());
    ligne->addWidget(ACase);
    ligne->addWidget(ANombre);
    ligne->addStretch();
    return ligne;
}

// The labels show a folder as the program keeps it.
void MontrerDossier(QLabel* l, const QString& dossier)
{
    // The label's text is the folder value itself. Stocker reads it back verbatim, so only the
    // tooltip goes through TexteInfoBulle.
    l->setText(dossier);
    l->setToolTip(TexteInfoBulle(dossier));
}

} // namespace

TDlgOption::TDlgOption(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("DlgOption"));
    setWindowTitle(QStringLiteral("Options"));
    auto* principal = new QVBoxLayout(this);
    auto* panneau = new QFrame(this);
    panneau->setFrameShape(QFrame::StyledPanel);
    auto* hp = new QHBoxLayout(panneau);
    TV = Nommer(new QTreeWidget(panneau), "TV");
    // The tree keeps a fixed width. The stretch factor 1 on JPP gives all extra width to the
    // pages.
    TV->setFixedWidth(150);
    JPP = Nommer(new TJppPageControl(panneau), "JPP");
    hp->addWidget(TV);
    hp->addWidget(JPP, 1);
    principal->addWidget(panneau, 1);

    // Each Creer call ends by adding its page to JPP, so the order of these calls is the order of
    // the tabs.
    CreerPreferences();
    CreerDossiers();
    CreerCouleurs();
    CreerAffichage();
    CreerOuverture();
    CreerSymbole();
    CreerEdition();
    CreerImpression();
    CreerSouris();
    CreerSauvegarde();

    auto* boutons = new QHBoxLayout;
    Button7 = BoutonNomme(this, "Button7", "Initialiser");
    BitBtn1 = BoutonNomme(this, "BitBtn1", "OK");
    BitBtn2 = BoutonNomme(this, "BitBtn2", "Annuler");
    BitBtn3 = BoutonNomme(this, "BitBtn3", "Aide");
    // OK is the default button, so Enter goes through the same Valider path as a click.
    BitBtn1->setDefault(true);
    BitBtn1->setProperty("genreBouton", QStringLiteral("OK"));
    BitBtn2->setProperty("genreBouton", QStringLiteral("Cancel"));
    BitBtn3->setProperty("genreBouton", QStringLiteral("Help"));
    // Button7 gets neither a genreBouton property nor a glyph. Only the three dialog buttons do.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        GlypheBoutonSelonType(b);
    boutons->addWidget(Button7);
    boutons->addStretch();
    boutons->addWidget(BitBtn1);
    boutons->addWidget(BitBtn2);
    boutons->addWidget(BitBtn3);
    principal->addLayout(boutons);

    // When Valider refuses, the dialog stays open with every entry as typed, so the user can
    // correct it.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (Valider())
            accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg_Options")); });
    connect(Button7, &QPushButton::clicked, this, [this] { Initialiser(); });
    // AvecTreeView is called only after all ten pages have been added to JPP.
    JPP->AvecTreeView(TV);
}

// --- Pages -----------------------------------------------------------------------

void TDlgOption::CreerPreferences()
{
    // Builds the Préférences page. The two font rows are usable only while CB141 is checked.
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    auto* divers = new QVBoxLayout;
    CB100 = CaseNommee(page, "CB100", "Confirmer avant suppression d'un objet");
    CB115 = CaseNommee(page, "CB115", "Afficher le menu flottant Action avec le bouton droit");
    divers->addWidget(CB100);
    divers->addWidget(CB115);
    v->addWidget(GroupeOption(page, "Divers", divers));

    auto* sym = new QGridLayout;
    CB120 = CaseNommee(page, "CB120", "Interdire la juxtaposition des symboles");
    CB125 = CaseNommee(page, "CB125", "Détecter les symboles sur les contours uniquement");
    CB130 = CaseNommee(page, "CB130", "Ecrire les numéros des broches verticales à droite");
    CB135 = CaseNommee(page, "CB135", "Modifier dès le placement");
    CB140 = CaseNommee(page, "CB140", "Afficher les broches d'alimentation uniquement pour la 1ère porte des CI");
    CB141 = CaseNommee(page, "CB141", "A la pose, utiliser les polices suivantes");
    int ligne = 0;
    for (QCheckBox* c : {CB120, CB125, CB130, CB135, CB140, CB141})
        sym->addWidget(c, ligne++, 0, 1, 2);
    LabP1 = Nommer(new TLibelle(QStringLiteral("Champ 1"), page), "LabP1");
    LabP2 = Nommer(new TLibelle(QStringLiteral("Champ 2"), page), "LabP2");
    CBP1 = Nommer(new QComboBox(page), "CBP1");
    CBP2 = Nommer(new QComboBox(page), "CBP2");
    sym->addWidget(LabP1, ligne, 0);
    sym->addWidget(CBP1, ligne++, 1);
    sym->addWidget(LabP2, ligne, 0);
    sym->addWidget(CBP2, ligne++, 1);
    v->addWidget(GroupeOption(page, "Symbole", sym));
    // ActualiserEtats recomputes every dependent state, not only the font rows, so any handler may
    // share it.
    connect(CB141, &QCheckBox::toggled, this, [this] { ActualiserEtats(); });

    auto* editeur = new QHBoxLayout;
    Edit1 = Nommer(new QLineEdit(page), "Edit1");
    Button10 = BoutonNomme(page, "Button10", "Parcourir...");
    editeur->addWidget(Edit1, 1);
    editeur->addWidget(Button10);
    v->addWidget(GroupeOption(page, "Editeur de texte", editeur));
    connect(Button10, &QPushButton::clicked, this, [this] {
        // Programs have no extension here: every file of the folder is offered.
        const QString depart = QFileInfo(CheminFichierSysteme(Edit1->text())).absolutePath();
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Editeur de texte"), depart,
                                                       QStringLiteral("Editeur de texte (*)"));
        // A cancelled file dialog returns an empty string, which leaves the current editor path
        // untouched.
        if (!f.isEmpty())
            Edit1->setText(f);
    });

    auto* bloc = new QVBoxLayout;
    CB150 = CaseNommee(page, "CB150", "Incrémenter les noms des symboles");
    bloc->addWidget(CB150);
    v->addWidget(GroupeOption(page, "Copie de bloc", bloc));

    auto* devise = new QVBoxLayout;
    EditDevise = Nommer(new QLineEdit(page), "EditDevise");
    devise->addWidget(EditDevise);
    v->addWidget(GroupeOption(page, "Devise", devise));
    v->addStretch();
    JPP->addTab(page, QStringLiteral("Préférences"));
}

// Builds the Dossiers page. Each folder row is a sunken label holding the path, with a browse
// button beside it.
void TDlgOption::CreerDossiers()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    int ligne = 0;
    // The dossier lambda adds a title row when titre is non-null, then the label across columns
    // 0–1 and its button in column 2. ecriture is passed on to ParcourirDossier for that row.
    const auto dossier = [&](const char* titre, QLabel*& label, const char* nomLabel, const char* nomBouton,
                             bool ecriture) {
        if (titre)
            g->addWidget(new TLibelle(QString::fromUtf8(titre), page), ligne++, 0, 1, 3);
        label = Nommer(new TLabelAbrege(page), nomLabel);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(300);
        auto* b = BoutonNomme(page, nomBouton, "Parcourir...");
        g->addWidget(label, ligne, 0, 1, 2);
        g->addWidget(b, ligne++, 2);
        // The pointer is copied here because label is a reference to the member being filled in.
        // Capturing l by value keeps the widget itself in the click handler.
        QLabel* l = label;
        connect(b, &QPushButton::clicked, this, [this, l, ecriture] { ParcourirDossier(l, ecriture); });
    };
    dossier("Schéma ( *.qv5 )", LSch, "LSch", "Button100", true);
    dossier("Bloc de schéma ( *.qvb )", Lblo, "Lblo", "Button2", true);
    dossier("Symbole Dossiers 1 à 3 ( *.xsy )", LSym1, "LSym1", "Button102", false);
    Button113 = BoutonNomme(page, "Button113", "<-->");
    Button113->setToolTip(QStringLiteral("Permutter les 2 dossiers"));
    // ligne - 1 is the row of LSym1 just added. For example, schema takes rows 0–1, block rows 2–3
    // and LSym1's title row 4, so the swap button sits in row 5, column 3.
    g->addWidget(Button113, ligne - 1, 3);
    dossier(nullptr, LSym2, "LSym2", "Button104", false);
    dossier(nullptr, LSym3, "LSym3", "Button105", false);
    dossier("Netlist ( *.tra )", LNet, "LNet", "Button106", false);
    dossier("Modèle de schéma ( *.qm5 )", LMod, "LMod", "Button108", true);
    dossier("Empreinte Dossiers 1 et 2 ( *.cps )", LEmp1, "LEmp1", "Button110", false);
    dossier(nullptr, LEmp2, "LEmp2", "Button112", false);
    // The simulator's status label shares the title's row. LWinE then follows without a title.
    g->addWidget(new TLibelle(QStringLiteral("Simulateur Zendral"), page), ligne, 0);
    LabWinE = Nommer(new TLibelle(QStringLiteral("( Non installé )"), page), "LabWinE");
    g->addWidget(LabWinE, ligne++, 1);
    dossier(nullptr, LWinE, "LWinE", "Button114", false);
    g->addWidget(new TLibelle(QStringLiteral("Fichiers INI de Qorvela:"), page), ligne, 0);
    LabIni1 = Nommer(new TLabelAbrege(page), "LabIni1");
    g->addWidget(LabIni1, ligne++, 1, 1, 2);
    g->addWidget(new TLibelle(QStringLiteral("Fichier orvatek.ini"), page), ligne, 0);
    LabIni2 = Nommer(new TLabelAbrege(page), "LabIni2");
    g->addWidget(LabIni2, ligne++, 1, 1, 2);
    LabDossier = Nommer(new TLibelle(page), "LabDossier");
    g->addWidget(LabDossier, ligne++, 0, 1, 3);
    auto* h = new QHBoxLayout;
    Button5 = BoutonNomme(page, "Button5", "Défaut (qorvela)");
    Button6 = BoutonNomme(page, "Button6", "Défaut (qorvela+plakoran)");
    for (QPushButton* b : {Button5, Button6}) {
        b->setToolTip(QStringLiteral("Réinitialiser les dossiers"));
        h->addWidget(b);
    }
    h->addStretch();
    // The two reset buttons span all four columns, the swap button's column included, and the
    // stretched row below pushes the grid to the top.
    g->addLayout(h, ligne++, 0, 1, 4);
    g->setRowStretch(ligne, 1);

    connect(Button113, &QPushButton::clicked, this, [this] {
        // LSym1's text is kept in t before it is overwritten. Only folders 1 and 2 are exchanged,
        // and LSym3 stays where it is.
        const QString t = LSym1->text();
        MontrerDossier(LSym1, LSym2->text());
        MontrerDossier(LSym2, t);
        AfficherDossiers();
    });
    // Resets the model's folders for the given family, then copies them into the labels. LBak is
    // not among the labels MontrerDossiers fills, so it is set separately.
    const auto defaut = [this](TSoft p) {
        m_modele.DefautDossiers(p);
        const TOptionDossier& d = m_modele.Dossier;
        MontrerDossiers(d);
        MontrerDossier(LBak, d.QV_RepBak);
        AfficherDossiers();
    };
    connect(Button5, &QPushButton::clicked, this, [defaut] { defaut(QV); });
    connect(Button6, &QPushButton::clicked, this, [defaut] { defaut(QVPN); });
    JPP->addTab(page, QStringLiteral("Dossiers"));
}

void TDlgOption::CreerCouleurs()
{
    // The order of these names is the index into Couleur used by SetCouleurs and Stocker. Panel i
    // shows and stores Couleur[i].
    static constexpr const char* Noms[12] = {"Fond",
                                             "Symbole: Contour",
                                             "Symbole: Broche",
                                             "Symbole: Mini dessin",
                                             "Symbole: Nom && numéro",
                                             "Fil",
                                             "Jonction",
                                             "Grille",
                                             "Label",
                                             "Bus",
                                             "Entrée de bus: Texte",
                                             "Surbrillance"};
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    for (int i = 0; i < 12; ++i) {
        auto* p = new TColorPanel(page);
        p->setObjectName(QStringLiteral("ColorPanel%1").arg(i));
        p->setFixedSize(40, 20);
        // The panels, not the model, hold the colours until OK. Stocker reads each panel's Color
        // back.
        ColorPanel[static_cast<size_t>(i)] = p;
        // "&&" is how a caption shows an "&".
        auto* l = new TLibelle(QString::fromUtf8(Noms[i]).replace(QStringLiteral("&&"), QStringLiteral("&")), page);
        g->addWidget(p, i, 0);
        g->addWidget(l, i, 1);
    }
    Button1 = BoutonNomme(page, "Button1", "Défaut");
    Button1->setToolTip(QStringLiteral("Rétablir les couleurs d'origine"));
    // The Défaut button sits in row 12, just under the twelve colour rows. Row 13 takes the spare
    // height.
    g->addWidget(Button1, 12, 0, 1, 2, Qt::AlignLeft);
    g->setRowStretch(13, 1);
    g->setColumnStretch(1, 1);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Resets the model's colours, then repaints the panels from them. Cancel does not store
        // the panels' colours.
        m_modele.DefautCouleurs();
        SetCouleurs();
    });
    JPP->addTab(page, QStringLiteral("Couleurs"));
}

void TDlgOption::CreerAffichage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    CB210 = CaseNommee(page, "CB210", "Afficher les bulles d'aide");
    CB210a = CaseNommee(page, "CB210a", "Afficher la vue réduite des symboles ( palette Symbole )");
    CB211 = CaseNommee(page, "CB211", "Afficher les boutons surgissants ( Edition des polices )");
    CB220 = CaseNommee(page, "CB220", "Les marges de l'imprimante en pointillé");
    CB240 = CaseNommee(page, "CB240", "Ignorer les dessins et les textes lors du zoom automatique");
    CB250 = CaseNommee(page, "CB250", "L'extrémité carrée des broches");
    CB260 = CaseNommee(page, "CB260", "Agrandir les points de la grille avec le zoom");
    CB270 = CaseNommee(page, "CB270", "Le point d'ancrage des labels");
    for (QCheckBox* c : {CB210, CB210a, CB211, CB220, CB240, CB250, CB260, CB270})
        v->addWidget(c);
    // Gives CB221A and SN221A to this page's junction row. CreerImpression builds the print twin
    // with CB221I and SN221I.
    v->addLayout(LigneJonction(page, "CB221A", "SN221A", CB221A, SN221A));
    auto* icones = new QHBoxLayout;
    CB251 = CaseNommee(page, "CB251", "Utiliser le dossier lang_FR");
    Button3 = BoutonNomme(page, "Button3", "Lister les icônes");
    icones->addWidget(CB251);
    icones->addWidget(Button3);
    icones->addStretch();
    v->addLayout(icones);
    CB262f = CaseNommee(page, "CB262f", "Afficher l'aperçu de la feuille");
    // The preview size is a whole number of pixels, from 100 to 1000.
    SN262f = NombreOption(page, "SN262f", "Taille", "pixels", 100, 1000, mLongint, 0);
    CB262s = CaseNommee(page, "CB262s", "Afficher l'aperçu du symbole");
    SN262s = NombreOption(page, "SN262s", "Taille", "pixels", 100, 1000, mLongint, 0);
    v->addWidget(CB262f);
    v->addWidget(SN262f);
    v->addWidget(CB262s);
    v->addWidget(SN262s);
    v->addStretch();
    connect(CB221A, &QCheckBox::toggled, this, [this] { ActualiserEtats(); });
    connect(CB251, &QCheckBox::toggled, this, [this](bool coche) {
        // InitEnCours is true while FormShow checks the box from the options, so the restart
        // notice appears only when the user ticks it.
        if (!InitEnCours && coche)
            AfficherMessage(QStringLiteral("Pour initialiser les palettes, \rIl faut relancer le logiciel."),
                            mtInformation, mbOK);
    });
    connect(Button3, &QPushButton::clicked, this, [this] { ListerIcones(); });
    JPP->addTab(page, QStringLiteral("Affichage"));
}

void TDlgOption::CreerOuverture()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* param = new QGridLayout;
    CBZ = Nommer(new QComboBox(page), "CBZ");
    // Items follow FacteursZoom in order, so the combo index is the index that Demarre.Zoom
    // stores.
    for (double z : FacteursZoom)
        CBZ->addItem(QStringLiteral("x ") + TexteReel(1, z));
    CBA = Nommer(new QComboBox(page), "CBA");
    for (int p : PasAccrochage)
        CBA->addItem(TexteReel(2, p / 100.0) + QStringLiteral(" mm"));
    param->addWidget(new TLibelle(QStringLiteral("Zoom:"), page), 0, 0);
    param->addWidget(CBZ, 0, 1);
    param->addWidget(new TLibelle(QStringLiteral("Accrochage:"), page), 1, 0);
    param->addWidget(CBA, 1, 1);
    auto* note =
        new TLibelle(QStringLiteral("Remarque: Lors de l'ouverture d'un fichier, le circuit est automatiquement centré."),
                   page);
    note->setWordWrap(true);
    param->addWidget(note, 2, 0, 1, 2);
    CB300 = CaseNommee(page, "CB300", "Afficher les règles");
    param->addWidget(CB300, 3, 0, 1, 2);
    v->addWidget(GroupeOption(page, "Ouvrir et créer les fichiers avec les paramètres", param));
    auto* lancement = new QGridLayout;
    CB201 = CaseNommee(page, "CB201", "Vérifier l'association Extension / Application ( QV5 / Qorvela )");
    Button4 = BoutonNomme(page, "Button4", "Drovanel");
    CB201a = CaseNommee(page, "CB201a", "Afficher l'aperçu des derniers fichiers ouverts");
    lancement->addWidget(CB201, 0, 0);
    lancement->addWidget(Button4, 0, 1);
    lancement->addWidget(CB201a, 1, 0, 1, 2);
    v->addWidget(GroupeOption(page, "Au lancement du logiciel", lancement));
    v->addStretch();
    connect(Button4, &QPushButton::clicked, this, [this] { LancerAssociation(); });
    JPP->addTab(page, QStringLiteral("Ouverture"));
}

// Builds the Symbole page around a 4-column, 12-row grid. Row 0 holds the headers, column 0 the
// button names, and rows 1–11 the file, text and tooltip of each palette button.
void TDlgOption::CreerSymbole()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(new TLibelle(QStringLiteral("Définition des boutons de la palette Symbole"), page));
    CAOGrid = Nommer(new TCAOGrid(page), "CAOGrid");
    CAOGrid->SetColCount(4);
    CAOGrid->SetRowCount(12);
    CAOGrid->SetEditable(true);
    const int largeurs[4] = {70, 220, 50, 80};
    for (int c = 0; c < 4; ++c)
        CAOGrid->SetColWidths(c, largeurs[c]);
    CAOGrid->SetCells(1, 0, QStringLiteral("Fichier"));
    CAOGrid->SetCells(2, 0, QStringLiteral("Texte"));
    CAOGrid->SetCells(3, 0, QStringLiteral("Bulles d'aide"));
    for (int r = 1; r <= 11; ++r)
        CAOGrid->SetCells(0, r, QStringLiteral("Bouton ") + QString::number(r));
    // The filters on the cell viewport and on the row header's viewport route presses and moves to
    // eventFilter. Mouse tracking lets moves arrive with no button held, so the cursor can follow
    // the pointer.
    CAOGrid->viewport()->installEventFilter(this);
    CAOGrid->viewport()->setMouseTracking(true);
    CAOGrid->verticalHeader()->viewport()->installEventFilter(this);
    CAOGrid->verticalHeader()->viewport()->setMouseTracking(true);
    v->addWidget(CAOGrid, 1);
    JPP->addTab(page, QStringLiteral("Symbole"));
}

void TDlgOption::CreerEdition()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(new TLibelle(QStringLiteral("Lors de l'utilisation des menu Edition | Copier et Edition | Couper"),
                            page));
    CB500 = CaseNommee(page, "CB500", "Confirmer les opérations de copie");
    // The line-width factor runs from 1 to 5 with two decimals.
    SN2 = NombreOption(page, "SN2", "Multiplier l'épaisseur des traits par", "", 1, 5, mReal, 2);
    CB510a = CaseNommee(page, "CB510a", "Exporter en Noir && Blanc");
    CB510b = CaseNommee(page, "CB510b", "Exporter en niveau de gris");
    CB520 = CaseNommee(page, "CB520", "Dessiner l'extrémité ( carré ) des broches");
    for (QWidget* w : std::initializer_list<QWidget*>{CB500, SN2, CB510a, CB510b, CB520})
        v->addWidget(w);
    auto* format = new QVBoxLayout;
    RB_WMF = RadioNomme(page, "RB_WMF", "Vectoriel ( WMF )");
    Rb_BMP = RadioNomme(page, "Rb_BMP", "Bitmap ( BMP )");
    CB530 = CaseNommee(page, "CB530", "Créer un fichier au format WMF");
    CB540 = CaseNommee(page, "CB540", "Créer un fichier au format EMF");
    for (QWidget* w : std::initializer_list<QWidget*>{RB_WMF, Rb_BMP, CB530, CB540})
        format->addWidget(w);
    v->addWidget(GroupeOption(page, "Format d'exportation ( Presse papier )", format));
    v->addStretch();
    // The two boxes exclude each other, and may both be clear (colour).
    connect(CB510a, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            CB510b->setChecked(false);
    });
    connect(CB510b, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            CB510a->setChecked(false);
    });
    // RB_WMF and Rb_BMP share the page as parent, so they exclude each other. Rb_BMP's signal
    // fires both when it is checked and when it is unchecked, which covers the choice of WMF too.
    // Choosing BMP clears both file boxes before ActualiserEtats disables them.
    connect(Rb_BMP, &QRadioButton::toggled, this, [this](bool c) {
        if (c) {
            CB530->setChecked(false);
            CB540->setChecked(false);
        }
        ActualiserEtats();
    });
    JPP->addTab(page, QStringLiteral("Menu Edition"));
}

// Builds the Impression page. RBI[1]–RBI[14] are the radio buttons of six groups, each kept as
// consecutive indices: texts 1–3, BMP 4–5, JPG 6–7, PNG 8–9, transparent PNG 10–12 and SVG 13–14.
void TDlgOption::CreerImpression()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(new TLibelle(QStringLiteral("Méthode d'impression"), page));
    auto* textes = new QVBoxLayout;
    auto* gTextes = GroupeOption(page, "Des textes verticaux", textes);
    RBI[1] = RadioNomme(gTextes, "RBI1", "1 - Verticale directe");
    RBI[2] = RadioNomme(gTextes, "RBI2", "2 - Surface virtuelle, transfert direct");
    RBI[3] = RadioNomme(gTextes, "RBI3", "3 - Surface virtuelle, transfert pixel");
    // The three text buttons share gTextes as parent, which makes them one exclusive group.
    for (int i = 1; i <= 3; ++i)
        textes->addWidget(RBI[static_cast<size_t>(i)]);
    v->addWidget(gTextes);

    auto* images = new QGridLayout;
    auto* gImages = GroupeOption(page, "Des images", images);
    images->addWidget(new TLibelle(QStringLiteral("Draw"), gImages), 1, 0);
    images->addWidget(new TLibelle(QStringLiteral("DIB"), gImages), 2, 0);
    // Each column its own group of two, so that the columns are independent.
    const auto colonne = [&](int col, const char* titre, int draw, int dib) {
        auto* conteneur = new QWidget(gImages);
        auto* cv = new QVBoxLayout(conteneur);
        cv->setContentsMargins(0, 0, 0, 0);
        // These buttons have no caption because the row labels Draw and DIB in column 0 name them.
        // The container spans grid rows 1 and 2 so that each button sits beside its label.
        RBI[static_cast<size_t>(draw)] =
            RadioNomme(conteneur, QStringLiteral("RBI%1").arg(draw).toLatin1().constData(), "");
        RBI[static_cast<size_t>(dib)] =
            RadioNomme(conteneur, QStringLiteral("RBI%1").arg(dib).toLatin1().constData(), "");
        cv->addWidget(RBI[static_cast<size_t>(draw)]);
        cv->addWidget(RBI[static_cast<size_t>(dib)]);
        images->addWidget(new TLibelle(QString::fromUtf8(titre), gImages), 0, col);
        images->addWidget(conteneur, 1, col, 2, 1);
    };
    colonne(1, "BMP", 4, 5);
    colonne(2, "JPG", 6, 7);
    colonne(3, "PNG", 8, 9);
    // SVG uses indices 13 and 14 because 10–12 are taken by the three transparent-PNG buttons
    // built next.
    colonne(4, "SVG", 13, 14);
    auto* tr = new QWidget(gImages);
    auto* trv = new QVBoxLayout(tr);
    trv->setContentsMargins(0, 0, 0, 0);
    RBI[10] = RadioNomme(tr, "RBI10", "Direct");
    RBI[11] = RadioNomme(tr, "RBI11", "DIB");
    RBI[12] = RadioNomme(tr, "RBI12", "Transparent -> Blanc");
    for (int i = 10; i <= 12; ++i)
        trv->addWidget(RBI[static_cast<size_t>(i)]);
    images->addWidget(new TLibelle(QStringLiteral("PNG (transparent)"), gImages), 0, 5);
    // The transparent-PNG group has three buttons, so its container spans three rows instead of
    // two.
    images->addWidget(tr, 1, 5, 3, 1);
    v->addWidget(gImages);

    v->addLayout(LigneJonction(page, "CB221I", "SN221I", CB221I, SN221I));
    v->addStretch();
    connect(CB221I, &QCheckBox::toggled, this, [this] { ActualiserEtats(); });
    JPP->addTab(page, QStringLiteral("Impression"));
}

void TDlgOption::CreerSouris()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* roulette = new QVBoxLayout;
    auto* gRoulette = GroupeOption(page, "Utilisation de la roulette de la souris", roulette);
    // The wheel buttons have gRoulette as parent and the warning buttons gAvert, so the two sets
    // of three are separate exclusive groups.
    RBWheel[0] = RadioNomme(gRoulette, "RBWheel0", "Aucune");
    RBWheel[1] = RadioNomme(gRoulette, "RBWheel1", "Réglage du zoom écran");
    RBWheel[2] = RadioNomme(gRoulette, "RBWheel2", "Défilement horizontal et vertical");
    CB705 = CaseNommee(gRoulette, "CB705", "Clic = Mode Se déplacer dans le schéma");
    for (QWidget* w : std::initializer_list<QWidget*>{RBWheel[0], RBWheel[1], RBWheel[2], CB705})
        roulette->addWidget(w);
    v->addWidget(gRoulette);
    auto* zoom = new QVBoxLayout;
    // The zoom factor runs from 0.1 to 10 with two decimals. ActualiserEtats enables it only while
    // RBWheel[1] is checked.
    SNZoom = NombreOption(page, "SNZoom", "Facteur de zoom", "", 0.1, 10, mReal, 2);
    CB700 = CaseNommee(page, "CB700", "Centrer sur le curseur de la souris");
    CB704 = CaseNommee(page, "CB704", "Respecter les proportions de la fenêtre durant le tracé");
    for (QWidget* w : std::initializer_list<QWidget*>{SNZoom, CB700, CB704})
        zoom->addWidget(w);
    v->addWidget(GroupeOption(page, "Zoom ( Roulette && touches +/- )", zoom));
    auto* menu = new QVBoxLayout;
    CB703 = CaseNommee(page, "CB703", "Rester afficher au relachement");
    menu->addWidget(CB703);
    v->addWidget(GroupeOption(page, "Menu Bouton droit", menu));
    auto* dc = new QVBoxLayout;
    CB706 = CaseNommee(page, "CB706", "Double clic = Modifier");
    dc->addWidget(CB706);
    v->addWidget(GroupeOption(page, "Double clic", dc));
    auto* avert = new QVBoxLayout;
    auto* gAvert = GroupeOption(page, "Avertissement", avert);
    CB701 = CaseNommee(gAvert, "CB701", "Avertir si le curseur est en dehors de");
    RBAvert[0] = RadioNomme(gAvert, "RBAvert0", "De la feuille");
    RBAvert[1] = RadioNomme(gAvert, "RBAvert1", "Des marges imprimantes");
    RBAvert[2] = RadioNomme(gAvert, "RBAvert2", "Du cadre repère");
    CB702 = CaseNommee(gAvert, "CB702", "Afficher la position sur fond rouge");
    for (QWidget* w : std::initializer_list<QWidget*>{CB701, RBAvert[0], RBAvert[1], RBAvert[2], CB702})
        avert->addWidget(w);
    v->addWidget(gAvert);
    v->addStretch();
    for (QRadioButton* r : RBWheel)
        connect(r, &QRadioButton::toggled, this, [this] { ActualiserEtats(); });
    connect(CB701, &QCheckBox::toggled, this, [this] { ActualiserEtats(); });
    JPP->addTab(page, QStringLiteral("Souris"));
}

void TDlgOption::CreerSauvegarde()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    CB600 = CaseNommee(page, "CB600", "Sauvegarder automatiquement toutes les");
    // Automatic saving runs every 1 to 60 minutes, and 1 to 10 BAK files may be kept.
    SN600 = NombreOption(page, "SN600", "", "minutes", 1, 60, mLongint, 0);
    CB610 = CaseNommee(page, "CB610", "Confirmer l'enregistrement du fichier");
    CB620 = CaseNommee(page, "CB620", "Créer plusieurs fichiers de sauvegarde BAK");
    SN620 = NombreOption(page, "SN620", "Nb de fichiers BAK", "", 1, 10, mLongint, 0);
    CB630 = CaseNommee(page, "CB630", "Sauvegarder dans un autre dossier");
    LBak = Nommer(new TLabelAbrege(page), "LBak");
    LBak->setFrameShape(QFrame::Panel);
    LBak->setFrameShadow(QFrame::Sunken);
    Button600 = BoutonNomme(page, "Button600", "Parcourir...");
    CB635 = CaseNommee(page, "CB635", "Sauvegarder une copie par jour");
    g->addWidget(CB600, 0, 0);
    g->addWidget(SN600, 0, 1);
    g->addWidget(CB610, 1, 0, 1, 2);
    g->addWidget(CB620, 2, 0);
    g->addWidget(SN620, 3, 0, 1, 2);
    g->addWidget(CB630, 4, 0, 1, 2);
    g->addWidget(LBak, 5, 0);
    g->addWidget(Button600, 5, 1);
    g->addWidget(CB635, 6, 0, 1, 2);
    auto* annul = new QVBoxLayout;
    annul->addWidget(new TLibelle(QStringLiteral("( Commande Annuler la dernière action )"), page));
    // Undo depth runs from 5 to 15. Valider always checks it, because no box disables it.
    SN621 = NombreOption(page, "SN621", "Nb de niveaux d'annulation", "", 5, 15, mLongint, 0);
    annul->addWidget(SN621);
    g->addWidget(GroupeOption(page, "Annulation", annul), 7, 0, 1, 2);
    g->setRowStretch(8, 1);
    for (QCheckBox* c : {CB600, CB620, CB630, CB635})
        connect(c, &QCheckBox::toggled, this, [this] { ActualiserEtats(); });
    // The backup folder is browsed with ecriture true, like the schema, block and template
    // folders.
    connect(Button600, &QPushButton::clicked, this, [this] { ParcourirDossier(LBak, true); });
    JPP->addTab(page, QStringLiteral("Sauvegarde"));
}

// --- Show --------------------------------------------------------------------------

void TDlgOption::FormShow()
{
    // InitEnCours stays true until every widget is filled, so handlers can tell loading from user
    // action. Charger reloads the model each time, so edits left by a cancelled showing do not
    // survive.
    InitEnCours = true;
    m_modele.Charger();
    const TOption& o = m_modele.Option;
    const TOptionDossier& d = m_modele.Dossier;
    JPP->SelectionnerTabSheet(TModeleDlgOption::PageInitiale(IndexTabSheetActive));

    // Préférences
    CB100->setChecked(o.ConfirmerDelete);
    CB115->setChecked(o.PopupAction);
    CB120->setChecked(o.Sym.Juxta);
    CB125->setChecked(o.Sym.DetectS);
    CB130->setChecked(o.Sym.BrocheD);
    CB135->setChecked(o.Sym.ModifierNow);
    CB140->setChecked(o.Sym.BroAlimAuto);
    CB141->setChecked(o.Sym.NewPolice);
    // The faces the program draws with, its own symbol font and the names
    // documents use for their metric twins among them.
    const QStringList polices = InstalledFontFamilies();
    // Both font combos are refilled from the installed families on every showing, each paired with
    // the name the options hold for it.
    for (auto [cb, nom] : {std::pair{CBP1, o.Sym.PoliceCh1}, std::pair{CBP2, o.Sym.PoliceCh2}}) {
        cb->clear();
        cb->addItems(polices);
        // The match ignores case and surrounding spaces: a stored "arial " selects an installed
        // "Arial".
        const QString cherchee = nom.trimmed();
        const auto i = std::find_if(polices.begin(), polices.end(), [&cherchee](const QString& p) {
            return p.compare(cherchee, Qt::CaseInsensitive) == 0;
        });
        // A font that is not installed leaves the list without a choice, and
        // the box says which font it is rather than showing nothing.
        cb->setCurrentIndex(i == polices.end() ? -1 : static_cast<int>(i - polices.begin()));
        cb->setPlaceholderText(i == polices.end() ? TexteNonInstallee(nom) : QString());
    }
    Edit1->setText(o.Editeur);
    CB150->setChecked(o.BlocIncNom);
    EditDevise->setText(d.International.Devise);

    // Dossiers
    MontrerDossiers(d);
    // The settings folders are shown raw, without MontrerDossier's tooltip. They are read-only and
    // Stocker never reads them back.
    LabIni1->setText(DossierFichiersIni(2));
    LabIni2->setText(DossierFichiersIni(0));
    // Runs after every folder label is filled, so the missing-folder marks and count reflect the
    // loaded values.
    AfficherDossiers();

    // Affichage
    CB210->setChecked(o.Hint);
    CB210a->setChecked(o.HintSymbole);
    CB211->setChecked(o.BtnSurgissant);
    CB220->setChecked(o.Marge);
    CB240->setChecked(o.IgnorerD);
    CB250->setChecked(o.CarreBr);
    CB260->setChecked(o.Grille_Zo);
    CB270->setChecked(o.LabAncrage);
    CB221A->setChecked(o.Jonction.Affichage.Multiplier);
    SN221A->SetValeurR(o.Jonction.Affichage.Coef);
    SN221A->SetValeursHint(OptionCAODefaut.Jonction.Affichage.Coef);
    CB251->setChecked(o.IconeLang_FR);
    CB262f->setChecked(o.ApercuHint.ToolFol.Visible);
    SN262f->SetValeurI(o.ApercuHint.ToolFol.Taille);
    CB262s->setChecked(o.ApercuHint.ToolSym.Visible);
    SN262s->SetValeurI(o.ApercuHint.ToolSym.Taille);

    // Ouverture
    CBZ->setCurrentIndex(o.Demarre.Zoom >= 0 && o.Demarre.Zoom < CBZ->count() ? o.Demarre.Zoom : -1);
    CBA->setCurrentIndex(o.Demarre.Acro >= 0 && o.Demarre.Acro < CBA->count() ? o.Demarre.Acro : -1);
    CB300->setChecked(o.Regle);
    CB201->setChecked(o.Demarre.VerifierEXT);
    CB201a->setChecked(o.AfficherApercuMDI);

    // Symbole
    for (int r = 1; r <= 11; ++r) {
        CAOGrid->SetCells(1, r, o.Btn[r].Fichier);
        CAOGrid->SetCells(2, r, o.Btn[r].Abr);
        CAOGrid->SetCells(3, r, o.Btn[r].Hint);
    }

    // Menu Edition
    CB500->setChecked(o.Edition.Confirmer);
    SN2->SetValeurR(o.Edition.CoefMulTrait);
    SN2->SetValeursHint(OptionCAODefaut.Edition.CoefMulTrait);
    // Black-and-white checks CB510a and grey checks CB510b. Any other NiveauGris leaves both
    // clear.
    CB510a->setChecked(o.Edition.NiveauGris == ngNB);
    CB510b->setChecked(o.Edition.NiveauGris == ngNG);
    CB520->setChecked(o.Edition.Carre);
    RB_WMF->setChecked(o.Export_FormatWMF);
    // Both buttons are set explicitly, so the pair always shows the stored format even though they
    // exclude each other.
    Rb_BMP->setChecked(!o.Export_FormatWMF);
    CB530->setChecked(o.Export_FichierWMF);
    CB540->setChecked(o.Export_FichierEMF);

    // Impression
    const auto cocher = [this](int premier, int valeur, int n) {
        for (int i = 0; i < n; ++i)
            RBI[static_cast<size_t>(premier + i)]->setChecked(valeur == i + 1);
    };
    cocher(1, o.Impression.TexteVertical, 3);
    cocher(4, o.Impression.ImageBMP, 2);
    cocher(6, o.Impression.ImageJPG, 2);
    cocher(8, o.Impression.ImagePNGnt, 2);
    cocher(10, o.Impression.ImagePNGtr, 3);
    cocher(13, o.Impression.ImageSVG, 2);
    CB221I->setChecked(o.Jonction.Impression.Multiplier);
    SN221I->SetValeurR(o.Jonction.Impression.Coef);
    SN221I->SetValeursHint(OptionCAODefaut.Jonction.Impression.Coef);

    // Souris
    for (int i = 0; i < 3; ++i) {
        // Wheel and warning choices are stored from 0, unlike the print groups: ActionWheel = 1
        // checks RBWheel[1].
        RBWheel[static_cast<size_t>(i)]->setChecked(o.Souris.ActionWheel == i);
        RBAvert[static_cast<size_t>(i)]->setChecked(o.Souris.ActionAvertir == i);
    }
    CB705->setChecked(o.Souris.MoletteDep);
    SNZoom->SetValeurR(o.Souris.KZoom);
    SNZoom->SetValeursHint(OptionCAODefaut.Souris.KZoom);
    CB700->setChecked(o.Souris.ZoomSurCurseur);
    CB704->setChecked(o.Souris.ZoomFenetre);
    CB703->setChecked(o.Souris.Relacher);
    CB706->setChecked(o.Souris.DCModifier);
    CB701->setChecked(o.Souris.Avertir);
    CB702->setChecked(o.Souris.Rouge);

    // Sauvegarde
    CB600->setChecked(o.Bak.Auto);
    SN600->SetValeurI(o.Bak.Minute);
    SN600->SetValeursHint(OptionCAODefaut.Bak.Minute);
    CB610->setChecked(o.Bak.SAuto);
    CB620->setChecked(o.Bak.Creer);
    SN620->SetValeurI(o.Bak.Nombre);
    SN620->SetValeursHint(OptionCAODefaut.Bak.Nombre);
    CB630->setChecked(o.Bak.UseAutreDir);
    MontrerDossier(LBak, d.QV_RepBak);
    CB635->setChecked(o.Bak.UnParJour);
    SN621->SetValeurI(o.Bak.NbAnnul);
    SN621->SetValeursHint(OptionCAODefaut.Bak.NbAnnul);

    // A value outside its range (left in the file by hand) is shown as it is,
    // so that OK refuses it instead of storing another one silently.
    const auto brut = [](TSaisieNombre* sn, double v, int decimales) {
        // These calls come after every SetValeurR and SetValeurI above, so the raw text they write
        // into E is what remains shown.
        if (v < sn->Min() || v > sn->Max())
            sn->E->setText(TexteReel(decimales, v));
    };
    brut(SN2, o.Edition.CoefMulTrait, 2);
    brut(SN600, o.Bak.Minute, 0);
    brut(SN620, o.Bak.Nombre, 0);
    brut(SN621, o.Bak.NbAnnul, 0);
    brut(SN221A, o.Jonction.Affichage.Coef, 2);
    brut(SN262f, o.ApercuHint.ToolFol.Taille, 0);
    brut(SN262s, o.ApercuHint.ToolSym.Taille, 0);
    brut(SN221I, o.Jonction.Impression.Coef, 2);
    brut(SNZoom, o.Souris.KZoom, 2);

    // Setting a box to the state it already has emits no signal, so the dependent states are
    // recomputed once everything is filled.
    ActualiserEtats();
    SetCouleurs();
    InitEnCours = false;
}

void TDlgOption::SetCouleurs()
{
    // Panels 0–11 take Couleur[0]–Couleur[11] in the order of the names on the Couleurs page.
    for (int i = 0; i <= 11; ++i)
        ColorPanel[static_cast<size_t>(i)]->SetColor(m_modele.Option.Couleur[i]);
}

// Each dependent control follows the box or button that governs it. Number entries use
// TSaisieNombre's own SetEnabled. Valider checks SN600 and SN620 only while their boxes are
// checked, matching the states set here.
void TDlgOption::ActualiserEtats()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CBP1, CBP2, LabP1, LabP2})
        w->setEnabled(CB141->isChecked());
    SN221A->SetEnabled(CB221A->isChecked());
    SN221I->SetEnabled(CB221I->isChecked());
    CB530->setEnabled(RB_WMF->isChecked());
    CB540->setEnabled(RB_WMF->isChecked());
    SNZoom->SetEnabled(RBWheel[1]->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{RBAvert[0], RBAvert[1], RBAvert[2], CB702})
        w->setEnabled(CB701->isChecked());
    SN600->SetEnabled(CB600->isChecked());
    CB610->setEnabled(CB600->isChecked());
    SN620->SetEnabled(CB620->isChecked());
    LBak->setEnabled(CB630->isChecked());
    Button600->setEnabled(CB630->isChecked());
}

void TDlgOption::MontrerDossiers(const TOptionDossier& d)
{
    // Fills the ten browsable folder labels, the simulator's included. LBak and the settings
    // labels are filled by their callers.
    MontrerDossier(LSch, d.QV_RepSch);
    MontrerDossier(Lblo, d.QV_RepBlo);
    MontrerDossier(LSym1, d.QV_RepSym1);
    MontrerDossier(LSym2, d.QV_RepSym2);
    MontrerDossier(LSym3, d.QV_RepSym3);
    MontrerDossier(LNet, d.PN_RepNet);
    MontrerDossier(LMod, d.QV_RepMod);
    MontrerDossier(LEmp1, d.PN_RepEmp1);
    MontrerDossier(LEmp2, d.PN_RepEmp2);
    MontrerDossier(LWinE, d.QV_Zendral);
}

void TDlgOption::AfficherDossiers()
{
    // The count is that of the folders struck out: every folder the page
    // shows, the simulator's and the settings folders' among them.
    int n = 0;
    for (QLabel* l : {LSch, Lblo, LSym1, LSym2, LSym3, LNet, LMod, LEmp1, LEmp2, LWinE, LabIni1, LabIni2})
        n += MarquerDossierAbsent(l) ? 1 : 0;
    // LabDossier reports n, so for example two missing folders among the twelve labels give a
    // count of 2.
    AfficherNombreDossiersAbsents(LabDossier, n);
    // The folder alone does not say what runs: the program the options name
    // or, without the family's simulator in its folder, ngspice.
    const QString simulateur = ProgrammeZendral(OptionCAO.Cir.Simulateur, LWinE->text());
    LabWinE->setText(ProgrammeExecutable(simulateur)
                         ? QStringLiteral("( Programme lancé: ") + simulateur + QStringLiteral(" )")
                         : QStringLiteral("( Non installé )"));
    LabWinE->setToolTip(TexteInfoBulle(simulateur));
}

void TDlgOption::ParcourirDossier(QLabel* ALabel, bool AEcriture)
{
    int resultat = 0;
    // The selector starts from the label's current folder. Only a resultat of 1 changes the label,
    // so any other outcome leaves it and the marks as they were.
    const QString d = SelectionnerDir(this, ALabel->text(), AEcriture, resultat);
    if (resultat == 1) {
        MontrerDossier(ALabel, d);
        AfficherDossiers();
    }
}

// --- OK ------------------------------------------------------------------------------

bool TDlgOption::Valider()
{
    // Checks run in this order and the first refusal stops the rest. Every refusal returns before
    // Stocker, so the model is not touched when OK is refused.
    if (SN2->ValeurNonValide(true))
        return false;
    // The autosave minutes and BAK count are checked only while their boxes are checked. Stocker
    // keeps their previous values when they are disabled and out of range.
    if (CB600->isChecked() && SN600->ValeurNonValide(true))
        return false;
    if (CB620->isChecked() && SN620->ValeurNonValide(true))
        return false;
    if (SN621->ValeurNonValide(true))
        return false;
    // The other entries are refused the same way while they can be edited:
    // read out of their range, they would be stored as their minimum (a
    // wheel zooming by 0.1 for a typed 50) without a word.
    if (!SN221A->ValeurValide(QStringLiteral("Affichage")))
        return false;
    if (!SN262f->ValeurValide(CB262f->text()))
        return false;
    if (!SN262s->ValeurValide(CB262s->text()))
        return false;
    if (!SN221I->ValeurValide(QStringLiteral("Impression")))
        return false;
    if (!SNZoom->ValeurValide(true))
        return false;
    // Stocker copies the widgets into m_modele, then Enregistrer saves it and reports through
    // niveauChange whether the undo depth changed, which triggers the undo-level message.
    Stocker();
    bool niveauChange = false;
    m_modele.Enregistrer(niveauChange);
    if (niveauChange)
        TAnnuler::MessageNiveauAnnulation();
    return true;
}

void TDlgOption::Stocker()
{
    // Copies every widget back into m_modele. Where a widget holds no choice (a blank combo, a
    // group with no button checked, a disabled entry out of range), the stored value is left as it
    // was.
    TOption& o = m_modele.Option;
    TOptionDossier& d = m_modele.Dossier;
    o.ConfirmerDelete = CB100->isChecked();
    o.PopupAction = CB115->isChecked();
    o.Sym.Juxta = CB120->isChecked();
    o.Sym.DetectS = CB125->isChecked();
    o.Sym.BrocheD = CB130->isChecked();
    o.Sym.ModifierNow = CB135->isChecked();
    o.Sym.BroAlimAuto = CB140->isChecked();
    o.Sym.NewPolice = CB141->isChecked();
    // An unselected combo passes an empty name. PoliceStockee receives the field's number and the
    // name currently stored, and returns the name to keep.
    o.Sym.PoliceCh1 = TModeleDlgOption::PoliceStockee(CB141->isChecked(),
                                                      CBP1->currentIndex() < 0 ? QString() : CBP1->currentText(), 1,
                                                      o.Sym.PoliceCh1);
    o.Sym.PoliceCh2 = TModeleDlgOption::PoliceStockee(CB141->isChecked(),
                                                      CBP2->currentIndex() < 0 ? QString() : CBP2->currentText(), 2,
                                                      o.Sym.PoliceCh2);
    o.Editeur = Edit1->text();
    o.BlocIncNom = CB150->isChecked();
    d.International.Devise = EditDevise->text();

    // The labels are the only place folder choices live between browsing and OK, so each one is
    // read back here.
    d.QV_RepSch = LSch->text();
    d.QV_RepBlo = Lblo->text();
    d.QV_RepSym1 = LSym1->text();
    d.QV_RepSym2 = LSym2->text();
    d.QV_RepSym3 = LSym3->text();
    d.PN_RepNet = LNet->text();
    d.QV_RepMod = LMod->text();
    d.PN_RepEmp1 = LEmp1->text();
    d.PN_RepEmp2 = LEmp2->text();
    d.QV_Zendral = LWinE->text();
    d.QV_RepBak = LBak->text();

    for (int i = 0; i <= 11; ++i)
        o.Couleur[i] = ColorPanel[static_cast<size_t>(i)]->Color();

    o.Hint = CB210->isChecked();
    o.HintSymbole = CB210a->isChecked();
    o.BtnSurgissant = CB211->isChecked();
    o.Marge = CB220->isChecked();
    o.IgnorerD = CB240->isChecked();
    o.CarreBr = CB250->isChecked();
    o.Grille_Zo = CB260->isChecked();
    o.LabAncrage = CB270->isChecked();
    o.Jonction.Affichage.Multiplier = CB221A->isChecked();
    o.Jonction.Affichage.Coef = SN221A->ValeurR();
    o.IconeLang_FR = CB251->isChecked();
    o.ApercuHint.ToolFol.Visible = CB262f->isChecked();
    o.ApercuHint.ToolFol.Taille = SN262f->ValeurI();
    o.ApercuHint.ToolSym.Visible = CB262s->isChecked();
    o.ApercuHint.ToolSym.Taille = SN262s->ValeurI();

    // Index -1 means no item was selected, and the stored index stays as it was.
    if (CBZ->currentIndex() >= 0)
        o.Demarre.Zoom = CBZ->currentIndex();
    if (CBA->currentIndex() >= 0)
        o.Demarre.Acro = CBA->currentIndex();
    o.Regle = CB300->isChecked();
    o.Demarre.VerifierEXT = CB201->isChecked();
    o.AfficherApercuMDI = CB201a->isChecked();

    for (int r = 1; r <= 11; ++r) {
        o.Btn[r].Fichier = CAOGrid->Cells(1, r);
        o.Btn[r].Abr = CAOGrid->Cells(2, r);
        o.Btn[r].Hint = CAOGrid->Cells(3, r);
    }

    o.Edition.Confirmer = CB500->isChecked();
    o.Edition.CoefMulTrait = SN2->ValeurR();
    o.Edition.NiveauGris = TModeleDlgOption::NiveauGris(CB510a->isChecked(), CB510b->isChecked());
    o.Edition.Carre = CB520->isChecked();
    o.Export_FormatWMF = RB_WMF->isChecked();
    o.Export_FichierWMF = CB530->isChecked();
    o.Export_FichierEMF = CB540->isChecked();

    // Mirror of FormShow's cocher: the checked button at premier+i stores i+1. With none checked,
    // valeur keeps its previous number.
    const auto choix = [this](int premier, int n, std::int32_t& valeur) {
        for (int i = 0; i < n; ++i)
            if (RBI[static_cast<size_t>(premier + i)]->isChecked())
                valeur = i + 1;
    };
    choix(1, 3, o.Impression.TexteVertical);
    choix(4, 2, o.Impression.ImageBMP);
    choix(6, 2, o.Impression.ImageJPG);
    choix(8, 2, o.Impression.ImagePNGnt);
    choix(10, 3, o.Impression.ImagePNGtr);
    choix(13, 2, o.Impression.ImageSVG);
    o.Jonction.Impression.Multiplier = CB221I->isChecked();
    o.Jonction.Impression.Coef = SN221I->ValeurR();

    for (int i = 0; i < 3; ++i) {
        // Wheel and warning choices store the 0-based index of the checked button. An all-clear
        // group leaves the value unchanged.
        if (RBWheel[static_cast<size_t>(i)]->isChecked())
            o.Souris.ActionWheel = i;
        if (RBAvert[static_cast<size_t>(i)]->isChecked())
            o.Souris.ActionAvertir = i;
    }
    o.Souris.MoletteDep = CB705->isChecked();
    o.Souris.KZoom = SNZoom->ValeurR();
    o.Souris.ZoomSurCurseur = CB700->isChecked();
    o.Souris.ZoomFenetre = CB704->isChecked();
    o.Souris.Relacher = CB703->isChecked();
    o.Souris.DCModifier = CB706->isChecked();
    o.Souris.Avertir = CB701->isChecked();
    o.Souris.Rouge = CB702->isChecked();

    o.Bak.Auto = CB600->isChecked();
    // An entry disabled and left out of range keeps the value it had.
    if (SN600->ValeurValide(false))
        o.Bak.Minute = SN600->ValeurI();
    o.Bak.SAuto = CB610->isChecked();
    o.Bak.Creer = CB620->isChecked();
    if (SN620->ValeurValide(false))
        o.Bak.Nombre = SN620->ValeurI();
    o.Bak.UseAutreDir = CB630->isChecked();
    o.Bak.UnParJour = CB635->isChecked();
    // Stored without a check because Valider has already refused an undo depth outside 5–15.
    o.Bak.NbAnnul = SN621->ValeurI();
}

// --- Buttons ---------------------------------------------------------------------------

void TDlgOption::Initialiser()
{
    // Nothing changes unless the user answers Yes. The model is then reset, every page is
    // refilled, and ApresInitialisation runs only when it is set.
    if (AfficherMessage(QStringLiteral("Initialiser TOUTES les options de ce logiciel ?"), mtConfirmation, mbYesNo)
        != mrYes)
        return;
    m_modele.Initialiser();
    FormShow();
    if (ApresInitialisation)
        ApresInitialisation();
}

void TDlgOption::ListerIcones()
{
    // Without an ItemsBarre callable the journal still opens, but with only its header.
    const QStringList lignes = ItemsBarre ? ItemsBarre() : QStringList();
    TJournal& j = HTMLJournal();
    // The shared HTML journal is cleared first, so it shows this listing alone. It is displayed
    // only when AfficherJournal is set.
    j.EffacerTout();
    j.SetEnTete(QV, QString(), QStringLiteral("Icônes personnelles") + QStringLiteral(" / ")
                                   + QStringLiteral("Lister les icônes"));
    for (const QString& l : lignes)
        j.Texte(l);
    j.TerminerFin(true);
    if (AfficherJournal)
        AfficherJournal();
}

void TDlgOption::LancerAssociation()
{
    // The association is the desktop's own: written here when ".qv5" documents
    // are not opened by this program, after the user agrees.
    bool verifier = true;
    QString programme;
    // Comparing canonical paths makes two spellings of the same executable, such as a link and its
    // target, count as a match.
    if (LireAssociationExtension(QStringLiteral(".qv5"), programme)
        && QFileInfo(programme).canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()) {
        AfficherMessage(QStringLiteral("Les fichiers \".qv5\" sont ouverts par Qorvela."), mtInformation, mbOK);
        return;
    }
    VerifierAssociationExtension(QStringLiteral(".qv5"), QStringLiteral("Qorvela"), QStringLiteral("Schéma Qorvela"),
                                 true, true, verifier);
}

void TDlgOption::CliquerGrille(int ACol, int ARow)
{
    // Only rows 1–11, in the name column or the file column, open the symbol chooser, and only
    // when ChoisirSymbole is set. The text and tooltip columns stay editable in place.
    if (ARow < 1 || ARow > 11 || ACol < 0 || ACol > 1 || !ChoisirSymbole)
        return;
    TOptionBtn b;
    // A refused choice leaves the row as it was. An accepted one replaces its file, text and
    // tooltip together.
    if (!ChoisirSymbole(ARow, b))
        return;
    CAOGrid->SetCells(1, ARow, b.Fichier);
    CAOGrid->SetCells(2, ARow, b.Abr);
    CAOGrid->SetCells(3, ARow, b.Hint);
}

bool TDlgOption::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // The filter is installed on two viewports and tells them apart here, because their positions
    // map to grid coordinates differently.
    const bool vue = AObjet == CAOGrid->viewport();
    const bool entete = AObjet == CAOGrid->verticalHeader()->viewport();
    if ((vue || entete)
        && (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseMove)) {
        const QPoint p = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
        int col = -1;
        int ligne = -1;
        if (vue) {
            const QModelIndex i = CAOGrid->indexAt(p);
            if (i.isValid()) {
                // View indices leave out the fixed header row and column, so the fixed counts are
                // added back. With one fixed column and one fixed row, the first data cell (0,0)
                // becomes column 1, row 1.
                col = i.column() + CAOGrid->FixedCols();
                ligne = i.row() + CAOGrid->FixedRows();
            }
        } else {
            const int r = CAOGrid->verticalHeader()->logicalIndexAt(p);
            if (r >= 0) {
                // A press on the row header counts as column 0 of that row, the button name's
                // column.
                col = 0;
                ligne = r + CAOGrid->FixedRows();
            }
        }
        if (AEvent->type() == QEvent::MouseMove)
            static_cast<QWidget*>(AObjet)->setCursor(col >= 0 ? CurseurGrille(col, ligne) : Qt::ArrowCursor);
        else if (static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton && col >= 0 && col <= 1) {
            CliquerGrille(col, ligne);
            // The press is consumed, so the grid does not also begin editing or selecting that
            // cell. Other buttons and columns fall through to the grid.
            return true;
        }
    }
    return QDialog::eventFilter(AObjet, AEvent);
}
