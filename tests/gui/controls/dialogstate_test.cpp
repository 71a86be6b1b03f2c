/*
 * Checks how dialog state is kept in an ini file. SauverDialogue and ChargerDialogue walk a form's
 * named controls, including those inside a group box or a tab page, and keep one key per control,
 * plus one per check-list item, in a section named after the form's objectName; their last
 * argument adds the window's placement. The single-key helpers store a text, number, boolean,
 * alignment, check box or font in that same section. PlacementAccepte and TailleAcceptee decide
 * whether stored bounds are used; otherwise the form is centred.
 */
#include "gui/controls/dialogstate.h"

#include "core/foundation/lineencoding.h"
#include "core/platform/inifile.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/saisienombre.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A radio group as the dialogs build one: its buttons belong to it, its state
// is the index of the chosen one.
class RadioGroupe : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    // Builds three radio buttons, Choix0 to Choix2; their order in boutons is the index that
    // ItemIndex reports and SetItemIndex takes.
    explicit RadioGroupe(QWidget* parent = nullptr) : QGroupBox(parent)
    {
        auto* disposition = new QVBoxLayout(this);
        for (int i = 0; i < 3; ++i) {
            auto* bouton = new QRadioButton(QString::number(i), this);
            bouton->setObjectName(QStringLiteral("Choix%1").arg(i));
            boutons << bouton;
            disposition->addWidget(bouton);
        }
    }
    // Gives -1 while no button is checked, as right after construction.
    int ItemIndex() const
    {
        for (int i = 0; i < boutons.size(); ++i) {
            if (boutons[i]->isChecked())
                return i;
        }
        return -1;
    }
    // An index outside 0..2, -1 included, leaves the current choice as it is.
    void SetItemIndex(int index)
    {
        if (index >= 0 && index < boutons.size())
            boutons[index]->setChecked(true);
    }
    QList<QRadioButton*> boutons;
};

// The objectName set here is the key the control is stored under, so a control built without a
// name gets no key.
template <typename W>
W* Nomme(QWidget* parent, const char* nom)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

// A dialog with one control of every stored kind, some inside containers.
struct Dlg {
    QDialog form;
    QCheckBox* CB1;
    QRadioButton* RB1;
    QComboBox* CBX;
    QListWidget* LB;
    TSaisieNombre* SNI;
    TSaisieNombre* SNR;
    QLineEdit* Ed;
    TColorPanel* CP;
    RadioGroupe* RG;
    QListWidget* CLB;
    QCheckBox* CBDansGroupe;
    QCheckBox* CBSurPage;
    QLineEdit* SansNom;

    // itemsCoches sets how many checkable items CLB gets, and nom sets the form's objectName,
    // hence its ini section. SansNom gets no objectName and is expected to leave no key; the
    // containers GB and PC hold controls but get no key of their own.
    explicit Dlg(int itemsCoches = 4, const char* nom = "DlgEssai")
    {
        form.setObjectName(QString::fromLatin1(nom));
        auto* disposition = new QVBoxLayout(&form);
        CB1 = Nomme<QCheckBox>(&form, "CB1");
        RB1 = Nomme<QRadioButton>(&form, "RB1");
        CBX = Nomme<QComboBox>(&form, "CBX");
        CBX->addItems({QStringLiteral("zéro"), QStringLiteral("un"), QStringLiteral("deux")});
        CBX->setEditable(true);
        LB = Nomme<QListWidget>(&form, "LB");
        LB->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        SNI = Nomme<TSaisieNombre>(&form, "SNI");
        SNI->SetMin(1);
        SNI->SetMax(60);
        SNR = Nomme<TSaisieNombre>(&form, "SNR");
        SNR->SetMode(mReal);
        SNR->SetMax(100);
        Ed = Nomme<QLineEdit>(&form, "Ed");
        CP = Nomme<TColorPanel>(&form, "CP");
        RG = Nomme<RadioGroupe>(&form, "RG");
        CLB = Nomme<QListWidget>(&form, "CLB");
        for (int i = 0; i < itemsCoches; ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("item %1").arg(i), CLB);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        auto* groupe = Nomme<QGroupBox>(&form, "GB");
        auto* dansGroupe = new QVBoxLayout(groupe);
        CBDansGroupe = Nomme<QCheckBox>(groupe, "CBDansGroupe");
        dansGroupe->addWidget(CBDansGroupe);
        auto* onglets = Nomme<QTabWidget>(&form, "PC");
        // Created without a parent; addTab reparents the page into the tab widget, which makes
        // CBSurPage a descendant of the form.
        auto* page = Nomme<QWidget>(nullptr, "Page1");
        CBSurPage = Nomme<QCheckBox>(page, "CBSurPage");
        onglets->addTab(page, QStringLiteral("Page"));
        SansNom = new QLineEdit(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{CB1, RB1, CBX, LB, SNI, SNR, Ed, CP, RG, CLB, groupe,
                                                          onglets, SansNom})
            disposition->addWidget(w);
    }
};

// Reads the key names of one section; the tests compare them in the order the file holds them.
QStringList Cles(const QString& fichier, const QString& section)
{
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    return ini.ReadSection(section);
}

} // namespace

TEST(PlacementDialogue, AcceptanceOnTheDesktop)
{
    struct Cas {
        QRect bornes;
        bool accepte;
    };
    const QSize bureau(1920, 1080);
    // From these cases, bounds are taken when on each axis at least one edge, left or left plus
    // width, lies within 0 to the desktop size inclusive. (-50, 100, 400, 300) has its right edge
    // at 350 and passes, while (-5000, -5000, 20000, 20000) has edges at -5000 and 15000 and fails
    // though it covers the desktop.
    const QList<Cas> cas = {
        {QRect(-50, 100, 400, 300), true},   // right edge on the desktop
        {QRect(2500, 100, 300, 300), false}, // wholly to the right
        {QRect(1920, 1080, 10, 10), true},   // edges included
        {QRect(-400, 0, 400, 300), true},    // right edge exactly at 0
        {QRect(-401, 0, 400, 300), false},
        {QRect(100, -300, 400, 299), false}, // above
        {QRect(100, -300, 400, 300), true},
        {QRect(-5000, -5000, 20000, 20000), false}, // wider than the desktop, both edges outside
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PlacementAccepte(c.bornes, bureau), c.accepte)
            << c.bornes.x() << "," << c.bornes.y() << " " << c.bornes.width() << "x" << c.bornes.height();
    // Edges at the ends of 32 bits, compared without overflow.
    EXPECT_FALSE(PlacementAccepte(2147483647LL, 2147483647LL, 2147483647LL, 2147483647LL, bureau));
    // The right edge is -2147483648 + 2147483647 + 1920 = 1919, inside 0..1920, so the bounds are
    // taken though the left edge is far outside.
    EXPECT_TRUE(PlacementAccepte(-2147483648LL, 0, 2147483647LL + 1920, 300, bureau));
}

// A stored size is taken only when the dialog fits the screen.
TEST(PlacementDialogue, SizeWithinTheScreen)
{
    struct Cas {
        long long largeur;
        long long hauteur;
        bool acceptee;
    };
    const QSize ecran(1920, 1080);
    // Each dimension must lie from 1 up to the screen's: 0 and negatives fail, 1920 x 1080 passes,
    // and 1921 fails.
    const Cas cas[] = {
        {400, 300, true},   {1920, 1080, true},        {1921, 300, false},
        {400, 1081, false}, {0, 300, false},           {400, -1, false},
        {2147483647, 2147483647, false}, {-2147483648LL, 300, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TailleAcceptee(c.largeur, c.hauteur, ecran), c.acceptee) << c.largeur << "x" << c.hauteur;
}

TEST(EtatDialogue, ControlsAreSavedAndRestoredByKind)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("essai_dlg.ini"));
    {
        // Every control is set away from its default, saved, then read into a fresh Dlg; SansNom's
        // text is written to no key.
        Dlg d;
        d.CB1->setChecked(true);
        d.RB1->setChecked(true);
        d.CBX->setCurrentIndex(2);
        d.LB->setCurrentRow(1);
        d.SNI->SetValeurI(42);
        d.SNR->SetValeurR(12.5);
        d.Ed->setText(QStringLiteral("Résistance"));
        d.CP->SetColor(0x0080FF);
        d.RG->SetItemIndex(2);
        d.CLB->item(1)->setCheckState(Qt::Checked);
        d.CBDansGroupe->setChecked(true);
        d.CBSurPage->setChecked(true);
        d.SansNom->setText(QStringLiteral("jamais"));
        // The false last argument saves the controls only, with no placement keys, so the section
        // holds just the keys listed below.
        SauverDialogue(&d.form, fichier, false);
    }
    const QStringList cles = Cles(fichier, QStringLiteral("DlgEssai"));
    // Keys follow the order the controls were created, nested ones last; CLB has a key of its own
    // and then CLB0 to CLB3, one per item.
    EXPECT_EQ(cles, QStringList({"CB1", "RB1", "CBX", "LB", "SNI", "SNR", "Ed", "CP", "RG", "CLB", "CLB0", "CLB1",
                                 "CLB2", "CLB3", "CBDansGroupe", "CBSurPage"}));
    {
        TCAOIniFile ini(fichier);
        ini.SetAutoSave(false);
        EXPECT_EQ(ini.ReadString("DlgEssai", "CB1", {}), QStringLiteral("1"));
        // Colours are stored in decimal: 0x0080FF is 33023.
        EXPECT_EQ(ini.ReadString("DlgEssai", "CP", {}), QString::number(0x0080FF));
        EXPECT_EQ(ini.ReadString("DlgEssai", "SNR", {}), QStringLiteral("12.5"));
        EXPECT_EQ(ini.ReadString("DlgEssai", "CLB0", {}), QStringLiteral("0"));
    }

    Dlg relu;
    int changementsCouleur = 0;
    relu.CP->OnChange = [&](QObject*) { ++changementsCouleur; };
    ChargerDialogue(&relu.form, fichier, false);
    EXPECT_TRUE(relu.CB1->isChecked());
    EXPECT_TRUE(relu.RB1->isChecked());
    EXPECT_EQ(relu.CBX->currentIndex(), 2);
    EXPECT_EQ(relu.LB->currentRow(), 1);
    EXPECT_EQ(relu.SNI->ValeurI(), 42);
    EXPECT_DOUBLE_EQ(relu.SNR->ValeurR(), 12.5);
    EXPECT_EQ(relu.Ed->text(), QStringLiteral("Résistance"));
    EXPECT_EQ(relu.CP->Color(), 0x0080FF);
    // Restoring the panel's colour does not call its OnChange.
    EXPECT_EQ(changementsCouleur, 0);
    EXPECT_EQ(relu.RG->ItemIndex(), 2);
    EXPECT_EQ(relu.CLB->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(relu.CLB->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(relu.CBDansGroupe->isChecked());
    EXPECT_TRUE(relu.CBSurPage->isChecked());
}

// Four items are saved and six loaded, all checked beforehand: items 0 to 3 take the stored
// states, and items 4 and 5, having no key, are cleared rather than kept.
TEST(EtatDialogue, ACheckListReloadedWithMoreItemsClearsTheNewOnes)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    {
        Dlg d(4);
        d.CLB->item(1)->setCheckState(Qt::Checked);
        d.CLB->item(3)->setCheckState(Qt::Checked);
        SauverDialogue(&d.form, fichier, false);
    }
    Dlg relu(6);
    for (int i = 0; i < 6; ++i)
        relu.CLB->item(i)->setCheckState(Qt::Checked);
    ChargerDialogue(&relu.form, fichier, false);
    const QList<Qt::CheckState> attendus = {Qt::Unchecked, Qt::Checked, Qt::Unchecked,
                                            Qt::Checked,   Qt::Unchecked, Qt::Unchecked};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(relu.CLB->item(i)->checkState(), attendus[i]) << i;
}

// An editable combo is stored by index only: the typed "tapé" is lost, and item 1, "un", comes
// back.
TEST(EtatDialogue, ATypedComboTextComesBackAsItsIndexOnly)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    {
        Dlg d;
        d.CBX->setCurrentIndex(1);
        d.CBX->setEditText(QStringLiteral("tapé"));
        SauverDialogue(&d.form, fichier, false);
    }
    Dlg relu;
    ChargerDialogue(&relu.form, fichier, false);
    EXPECT_EQ(relu.CBX->currentIndex(), 1);
    EXPECT_EQ(relu.CBX->currentText(), QStringLiteral("un"));
}

TEST(EtatDialogue, MissingFileSectionOrKeyLeavesTheControls)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    Dlg d;
    d.CB1->setChecked(true);
    d.form.resize(300, 200);
    d.form.move(5, 5);
    // With no file, a true last argument centres the form on the primary screen: on 1920 x 1080 a
    // 300 x 200 form goes to (810, 440). Loading creates no file.
    ChargerDialogue(&d.form, fichier, true);
    EXPECT_TRUE(d.CB1->isChecked());
    const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(d.form.pos(), QPoint((ecran.width() - 300) / 2, (ecran.height() - 200) / 2));
    EXPECT_FALSE(QFile::exists(fichier));

    // The section now exists but holds only "ida", so CB1 keeps its state; the CB1 key under
    // section "Autre" is not read.
    SauverEntierDialogue(&d.form, fichier, QStringLiteral("ida"), 3); // the section exists, no control key
    {
        TCAOIniFile ini(fichier);
        ini.WriteString(QStringLiteral("Autre"), QStringLiteral("CB1"), QStringLiteral("0"));
    }
    d.form.move(5, 5);
    // With false, placement is neither read nor reset, so the form stays at (5, 5).
    ChargerDialogue(&d.form, fichier, false);
    EXPECT_TRUE(d.CB1->isChecked());
    EXPECT_EQ(d.form.pos(), QPoint(5, 5));

    Dlg autre(4, "Inconnu");
    autre.CB1->setChecked(true);
    autre.form.resize(300, 200);
    // A form whose objectName has no section is centred as when the file is absent.
    ChargerDialogue(&autre.form, fichier, true);
    EXPECT_TRUE(autre.CB1->isChecked());
    EXPECT_EQ(autre.form.pos(), QPoint((ecran.width() - 300) / 2, (ecran.height() - 200) / 2));
}

TEST(EtatDialogue, BadStoredValuesFallBack)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    {
        TCAOIniFile ini(fichier);
        ini.WriteString("DlgEssai", "SNI", "75");     // outside 1..60: ignored
        ini.WriteString("DlgEssai", "SNR", "douze");  // not a number: 0
        ini.WriteString("DlgEssai", "CBX", "deux");   // not a number: 0
        ini.WriteString("DlgEssai", "CB1", "oui");    // not a number: false
        ini.WriteString("DlgEssai", "police", "Arial·gros·0·0·0·");
    }
    Dlg d;
    d.SNI->SetValeurI(7);
    d.SNR->SetValeurR(3);
    d.CBX->setCurrentIndex(2);
    d.CB1->setChecked(true);
    ChargerDialogue(&d.form, fichier, false);
    // A value out of the control's range keeps the control's own value, while an unparsable number
    // is read as 0 and applied: index 0 and an unchecked box.
    EXPECT_EQ(d.SNI->ValeurI(), 7);
    EXPECT_DOUBLE_EQ(d.SNR->ValeurR(), 0);
    EXPECT_EQ(d.CBX->currentIndex(), 0);
    EXPECT_FALSE(d.CB1->isChecked());

    // A malformed font entry gives PoliceParDefaut, or, through ChargerPoliceDialogueDefaut, the
    // default passed in.
    TPolice police;
    ChargerPoliceDialogue(&d.form, fichier, police);
    EXPECT_EQ(police, PoliceParDefaut);
    const TPolice defaut = {QStringLiteral("Courier New"), 250, 90, clRed, TFontStyles{fsBold}};
    ChargerPoliceDialogueDefaut(&d.form, fichier, defaut, police);
    EXPECT_EQ(police, defaut);
}

TEST(EtatDialogue, TwoDialogsWithOneNameShareTheirSection)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    {
        Dlg premier;
        premier.Ed->setText(QStringLiteral("partagé"));
        SauverDialogue(&premier.form, fichier, false);
    }
    QDialog second;
    second.setObjectName(QStringLiteral("DlgEssai"));
    auto* ed = Nomme<QLineEdit>(&second, "Ed");
    // The section is chosen by objectName alone, so a different dialog with the same name reads
    // the Ed value.
    ChargerDialogue(&second, fichier, false);
    EXPECT_EQ(ed->text(), QStringLiteral("partagé"));

    QDialog sansNom;
    // A dialog without a name falls back to its class name as the section.
    EXPECT_EQ(NomSectionDialogue(&sansNom), QStringLiteral("QDialog"));
}

TEST(EtatDialogue, PlacementIsRestoredOnlyWhenOnTheDesktop)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
    const QSize bureau = QGuiApplication::primaryScreen()->virtualSize();

    Dlg d;
    d.form.resize(320, 240);
    d.form.move(10, 20);
    // true also writes left, top, width, height and state, 0 for a normal window.
    SauverDialogue(&d.form, fichier, true);
    {
        TCAOIniFile ini(fichier);
        ini.SetAutoSave(false);
        EXPECT_EQ(ini.ReadInteger("DlgEssai", "left", -1), 10);
        EXPECT_EQ(ini.ReadInteger("DlgEssai", "top", -1), 20);
        EXPECT_EQ(ini.ReadInteger("DlgEssai", "width", -1), 320);
        EXPECT_EQ(ini.ReadInteger("DlgEssai", "height", -1), 240);
        EXPECT_EQ(ini.ReadInteger("DlgEssai", "state", -1), 0);
    }
    Dlg relu;
    relu.form.resize(100, 100);
    ChargerDialogue(&relu.form, fichier, true);
    EXPECT_EQ(relu.form.geometry().size(), QSize(320, 240));
    EXPECT_EQ(relu.form.pos(), QPoint(10, 20));

    // Off the desktop: 800 × 600 in the middle of the screen.
    {
        TCAOIniFile ini(fichier);
        // A left edge past the virtual desktop's width puts both horizontal edges beyond it, so
        // the stored bounds are refused.
        ini.WriteInteger("DlgEssai", "left", bureau.width() + 100);
    }
    ChargerPlacementFormFichier(&relu.form, fichier);
    // Refused bounds give an 800 x 600 form centred on the primary screen: on 1920 x 1080 at (560,
    // 240).
    EXPECT_EQ(relu.form.size(), QSize(800, 600));
    EXPECT_EQ(relu.form.pos(), QPoint((ecran.width() - 800) / 2, (ecran.height() - 600) / 2));

    // Saved maximised: maximised again, its own bounds untouched.
    {
        TCAOIniFile ini(fichier);
        ini.WriteInteger("DlgEssai", "state", 2);
    }
    Dlg maxi;
    maxi.form.resize(200, 150);
    maxi.form.move(30, 40);
    // State 2 maximises the form and leaves its own size and position as they were.
    ChargerDialogue(&maxi.form, fichier, true);
    EXPECT_TRUE(maxi.form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(maxi.form.size(), QSize(200, 150));
    EXPECT_EQ(maxi.form.pos(), QPoint(30, 40));

    // A minimised state is not restored.
    {
        TCAOIniFile ini(fichier);
        ini.WriteInteger("DlgEssai", "state", 1);
        ini.WriteInteger("DlgEssai", "left", 15);
    }
    Dlg mini;
    ChargerPlacementFormFichier(&mini.form, fichier);
    EXPECT_FALSE(mini.form.windowState() & Qt::WindowMinimized);
    // State 1 is dropped, but the bounds are still applied: left 15 just written and top 20 from
    // the first save.
    EXPECT_EQ(mini.form.pos(), QPoint(15, 20));
}

TEST(EtatDialogue, SingleKeys)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    QWidget form;
    // The objectName Dlg111 is the section for every helper call below.
    form.setObjectName(QStringLiteral("Dlg111"));
    auto* cb = Nomme<QCheckBox>(&form, "CBGarder");

    // Absent keys give the defaults.
    QString texte = QStringLiteral("avant");
    // An absent key replaces texte with the default, so "avant" is not kept.
    ChargerTexteDialogue(&form, fichier, QStringLiteral("lbdir"), texte, QStringLiteral("défaut"));
    EXPECT_EQ(texte, QStringLiteral("défaut"));
    EXPECT_EQ(ChargerEntierDialogue(&form, fichier, QStringLiteral("ida"), 4), 4);
    EXPECT_DOUBLE_EQ(ChargerReelDialogue(&form, fichier, QStringLiteral("tmt3"), 1.5), 1.5);
    EXPECT_TRUE(ChargerBoolDialogue(&form, fichier, QStringLiteral("setfolio"), true));
    EXPECT_EQ(ChargerAlignPolice(&form, fichier, TA_CENTER), TA_CENTER);
    // The check box is keyed by its own objectName, CBGarder; with no key it takes the given true.
    ChargerCaseACocher(&form, fichier, cb, true);
    EXPECT_TRUE(cb->isChecked());
    TPolice police;
    ChargerPoliceDialogue(&form, fichier, police);
    EXPECT_EQ(police, PoliceParDefaut);
    const TPolice defaut = {QStringLiteral("Courier New"), 250, 0, 0, TFontStyles()};
    ChargerPoliceDialogueDefaut(&form, fichier, defaut, police);
    EXPECT_EQ(police, defaut);

    SauverTexteDialogue(&form, fichier, QStringLiteral("lbdir"), QStringLiteral("/home/plans/"));
    SauverEntierDialogue(&form, fichier, QStringLiteral("ida"), -12);
    SauverReelDialogue(&form, fichier, QStringLiteral("tmt3"), 0.25);
    SauverBoolDialogue(&form, fichier, QStringLiteral("setfolio"), false);
    SauverAlignPolice(&form, fichier, TA_RIGHT);
    cb->setChecked(false);
    SauverCaseACocher(&form, fichier, cb);
    const TPolice gras = {QStringLiteral("Arial orva-tek"), 350, 90, clBlue, TFontStyles{fsBold, fsItalic}};
    // A font name with a space and a hyphen round-trips unchanged.
    SauverPoliceDialogue(&form, fichier, gras);

    ChargerTexteDialogue(&form, fichier, QStringLiteral("lbdir"), texte, QString());
    EXPECT_EQ(texte, QStringLiteral("/home/plans/"));
    EXPECT_EQ(ChargerEntierDialogue(&form, fichier, QStringLiteral("ida"), 4), -12);
    EXPECT_DOUBLE_EQ(ChargerReelDialogue(&form, fichier, QStringLiteral("tmt3"), 1.5), 0.25);
    EXPECT_FALSE(ChargerBoolDialogue(&form, fichier, QStringLiteral("setfolio"), true));
    EXPECT_EQ(ChargerAlignPolice(&form, fichier, TA_CENTER), TA_RIGHT);
    cb->setChecked(true);
    ChargerCaseACocher(&form, fichier, cb, true);
    EXPECT_FALSE(cb->isChecked());
    ChargerPoliceDialogue(&form, fichier, police);
    EXPECT_EQ(police, gras);
    // Once a font is stored, the default passed in is not used.
    ChargerPoliceDialogueDefaut(&form, fichier, defaut, police);
    EXPECT_EQ(police, gras);
    {
        TCAOIniFile ini(fichier);
        ini.SetAutoSave(false);
        // A font is stored as the text TexteDepuisPolice makes, the alignment under "policealign",
        // and the check box under its own name as "0" when unchecked.
        EXPECT_EQ(ini.ReadString("Dlg111", "police", {}), TexteDepuisPolice(gras));
        EXPECT_EQ(ini.ReadString("Dlg111", "policealign", {}), QStringLiteral("2"));
        EXPECT_EQ(ini.ReadString("Dlg111", "CBGarder", {}), QStringLiteral("0"));
    }
}

#include "dialogstate_test.moc"
