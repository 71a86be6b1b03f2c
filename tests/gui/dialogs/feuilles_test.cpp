// The sheet dialogs: new and insert sheet, renaming, ordering, page setup and
// the reference-frame editor, through their models and their forms.

#include "gui/controls/attente.h"
#include "gui/dialogs/sheets/nouveaufolio.h"
#include "gui/dialogs/sheets/pagesetupdialog.h"
#include "gui/dialogs/sheets/referenceframedialog.h"
#include "gui/dialogs/sheets/renamesheetsdialog.h"
#include "gui/dialogs/sheets/sheetorderdialog.h"
#include "gui/dialogs/sheets/titleblockdialog.h"
#include "gui/dialogs/sheets/wholedocumentdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/texte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/inifile.h"
#include "gui/controls/dlgpolice.h"
#include "gui/controls/exportgrille.h"
#include "gui/controls/saisienombre.h"
#include "support/cliccase.h"
#include "support/classeur.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"
#include "support/textescoupes.h"

#include "../shell/pagedevant.h"

#include <QApplication>
#include <QTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>

namespace {

// A printer with an A4 sheet at 300 dpi and 5 mm unprintable bands all round.
TInfoImprimante ImprimanteA4()
{
    // 210 mm at 300 dpi is 210 / 25.4 × 300 ≈ 2480.3 pixels, so 2481 wide; 297 mm gives ≈ 3507.9,
    // so 3509 is the height rounded up with one pixel to spare.
    TInfoImprimante i;
    i.Presente = true;
    i.Nom = QStringLiteral("Essai");
    i.Resolution = 300;
    // One pixel more than 210 x 297 mm, so that the page is the paper's, give or take rounding.
    i.Papier = QSize(2481, 3509);
    // 59 pixels at 300 dpi is 59 / 300 × 25.4 ≈ 4.995 mm, the 5 mm band the margin tests compare
    // against on every side.
    i.Decalage = QPoint(59, 59);
    i.DecalageFin = QPoint(59, 59);
    return i;
}

// Each test gets a fresh schema of three sheets, a settings folder of its own and a sink that
// records the program's messages and answers its questions (Repondre), so that no dialog ever
// waits on a person.
class DialoguesFeuilles : public ::testing::Test {
protected:
    TempDir dir;
    // The dialogs keep their state in the test's own settings folder.
    Environnement env;
    RecordingSink sink;
    TSchema sch;
    // The undo stack the edit steps from Sauver are built on; it is kept at the lowest level,
    // since the tests count steps through etapes rather than undo entries.
    TAnnuler annuler{TAnnuler::NiveauMin};
    // Raised by the callback each TEtapeEdition gets from Sauver, so one applied dialog is
    // expected to leave exactly 1 here.
    int marques = 0;
    // The name of every edit step a dialog asked for, in order; an empty list proves that a
    // refused or cancelled dialog changed nothing through a step.
    QStringList etapes;

    QString ancienDossierModele;
    void SetUp() override
    {
        // DossierCAO is shared by the whole program, so SetUp keeps its template folder here and
        // TearDown puts it back; otherwise later tests would read templates from a temporary
        // folder that no longer exists.
        ancienDossierModele = DossierCAO.QV_RepMod;
        DossierCAO.QV_RepMod = DossierModeles();
        // Qt takes XDG_CONFIG_HOME as the user's configuration folder on Linux; set before
        // InitOption, it points the settings read and written afterwards at this test's temporary
        // folder.
        env.Fixer("XDG_CONFIG_HOME", dir.Dossier().toUtf8());
        InitOption(OptionCAO);
        // Sheets F1, F2, F3 numbered 01, 02, 03, with order 0, 1, 2, so that names, numbers and
        // Ordre() can be checked after moves and inserts.
        for (int i = 0; i < 3; ++i)
            sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QStringLiteral("0%1").arg(i + 1), i, 2));
    }
    void TearDown() override { DossierCAO.QV_RepMod = ancienDossierModele; }
    // Gives the dialogs their way to open an edit step: each call logs the step's name in etapes
    // and builds a real TEtapeEdition on sch and annuler, whose callback counts one mark.
    TSauverEtape Sauver()
    {
        return [this](const QString& op) {
            etapes << op;
            return std::make_unique<TEtapeEdition>(sch, annuler, op, [this] { ++marques; });
        };
    }
    // Adds a bare symbol on the given sheet to the schema's symbol list and hands it back, so a
    // test can follow which sheet it ends on after sheets move.
    TSymbole* Symbole(int folio)
    {
        auto* s = new TSymbole;
        s->SetFolio(folio);
        sch.ListS.Add(s);
        return s;
    }
    // A template of three sheets named M1..M3, M3 in landscape A3.
    QString ModeleTroisFeuilles()
    {
        // The template is its own schema, written to the folder DossierModeles returns, so that
        // reading the template folder lists it as trois.qm5.
        TSchema m;
        for (int i = 0; i < 3; ++i) {
            auto* f = new TFolio(QStringLiteral("M%1").arg(i + 1), QStringLiteral("0%1").arg(i + 1), i, 2);
            // AffecterDimPage sets each sheet's page size from its format and orientation; without
            // it the template sheets carry no page size.
            f->AffecterDimPage();
            m.ListFo.Add(f);
        }
        m.ListFo.Folio(2)->DimFormat = ftA3;
        m.ListFo.Folio(2)->Orientation = poLandscape;
        // Called again after the third sheet changes to landscape A3, so its page size follows the
        // new format rather than the first A4 one.
        m.ListFo.Folio(2)->AffecterDimPage();
        m.FileName = dir.Chemin(QStringLiteral("trois.qm5"));
        m.EcrireFichier();
        return m.FileName;
    }
    // Ends in a separator, the same form as the "nulle-part/" path given for a folder that does
    // not exist.
    QString DossierModeles() const { return dir.Dossier() + QLatin1Char('/'); }
};

// --- New and insert sheet ---------------------------------------------------------

TEST_F(DialoguesFeuilles, ModeleDeTroisFeuillesTourneEtOkPrendLaFeuilleMontree)
{
    // The template is written before the model reads the folder; reading first would list nothing
    // and leave Modeles empty.
    ModeleTroisFeuilles();
    TModeleNouveauFolio m(sch, false, DossierModeles());
    m.LireDossierModele();
    ASSERT_FALSE(m.ErreurDossierModele);
    EXPECT_EQ(m.Modeles, QStringList{QStringLiteral("trois.qm5")});
    ASSERT_TRUE(m.ChargerModele(QStringLiteral("trois.qm5")));
    EXPECT_EQ(m.TexteFolioModele(), QStringLiteral("Feuille: 1 / 3"));
    // From sheet 1 of 3, two steps forward reach sheet 3; one more wraps to index 0, and one step
    // back from there wraps to index 2.
    m.FolioModeleSuivant();
    m.FolioModeleSuivant();
    EXPECT_EQ(m.TexteFolioModele(), QStringLiteral("Feuille: 3 / 3"));
    m.FolioModeleSuivant();
    EXPECT_EQ(m.FolioActif, 0) << "past the last template sheet comes the first";
    m.FolioModelePrecedent();
    EXPECT_EQ(m.FolioActif, 2);

    // Applying needs Verifier to pass first; with the template source chosen, it passes only
    // because a template is loaded.
    m.Choix = onf_Modele;
    ASSERT_TRUE(m.Verifier());
    m.Appliquer(Sauver());
    ASSERT_EQ(sch.ListFo.Count(), 4);
    // What the model remembers for next time is the template file and the index of the template
    // sheet last shown, here the third one (2).
    EXPECT_EQ(m.ONF.Modele.FolioActif, 2);
    EXPECT_EQ(m.ONF.Modele.FileName, QStringLiteral("trois.qm5"));
    const TFolio* f = sch.ListFo.Folio(3);
    // The new fourth sheet takes the shown template sheet's A3 landscape layout but a name of its
    // own, made from the new count: 3 sheets + 1 gives "Feuille 4".
    EXPECT_EQ(f->DimFormat, ftA3);
    EXPECT_EQ(f->Orientation, poLandscape);
    EXPECT_EQ(f->Nom, QStringLiteral("Feuille 4"));
    // The appended sheet becomes the active one, and the whole creation is a single step with a
    // single mark.
    EXPECT_EQ(sch.Dive.FActif, 3);
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Nouvelle feuille")});
    EXPECT_EQ(marques, 1);
}

TEST_F(DialoguesFeuilles, ModeleManquantOuDossierAbsentRefuse)
{
    // The template source chosen with no template loaded: Verifier refuses and says a template
    // must be chosen.
    TModeleNouveauFolio m(sch, false, DossierModeles());
    m.LireDossierModele();
    m.Choix = onf_Modele;
    EXPECT_FALSE(m.Verifier());
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("Il faut sélectionner un modèle."));
    // Loading a file that is not in the folder fails, with a message ending in the file name and
    // "Fichier non trouvé".
    EXPECT_FALSE(m.ChargerModele(QStringLiteral("absent.qm5")));
    EXPECT_TRUE(sink.messages.last().texte.endsWith(QStringLiteral("absent.qm5: Fichier non trouvé")));

    // A template folder that does not exist sets ErreurDossierModele when read; even with a
    // template name filled in, Verifier then refuses, naming the folder.
    TModeleNouveauFolio sans(sch, false, dir.Chemin(QStringLiteral("nulle-part/")));
    sans.LireDossierModele();
    EXPECT_TRUE(sans.ErreurDossierModele);
    sans.Choix = onf_Modele;
    sans.Modele = QStringLiteral("x.qm5");
    EXPECT_FALSE(sans.Verifier());
    EXPECT_TRUE(sink.messages.last().texte.endsWith(QStringLiteral(": Dossier inexistant")));

    // A forbidden character in the name is refused before anything else.
    TModeleNouveauFolio nom(sch, false, DossierModeles());
    // A carriage return counts as a forbidden character; the refusal leaves the sheet count at 3
    // and opens no edit step.
    nom.Nom = QStringLiteral("a\rb");
    EXPECT_FALSE(nom.Verifier());
    EXPECT_EQ(sch.ListFo.Count(), 3);
    EXPECT_TRUE(etapes.isEmpty());
}

TEST_F(DialoguesFeuilles, InsererApresLaDerniereLaRendActive)
{
    // A symbol on the last sheet (index 2) tells whether objects move when a sheet is inserted
    // around it.
    Symbole(2);
    // In insert mode the model proposes the name "Feuille insérée" instead of a numbered one.
    TModeleNouveauFolio m(sch, true, DossierModeles());
    EXPECT_EQ(m.Nom, QStringLiteral("Feuille insérée"));
    m.InsererAvant = false;
    // After sheet index 2, the last one, the new sheet lands at index 3, becomes active, and the
    // symbol stays on sheet 2.
    m.FolioApres = 2;
    m.Appliquer(Sauver());
    ASSERT_EQ(sch.ListFo.Count(), 4);
    EXPECT_EQ(sch.Dive.FActif, 3);
    EXPECT_EQ(sch.ListFo.Folio(3)->Nom, QStringLiteral("Feuille insérée"));
    EXPECT_EQ(static_cast<TSymbole*>(sch.ListS[0])->Folio(), 2) << "objects of the last sheet stay on it";
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Insérer une nouvelle feuille")});

    // Before the first sheet: everything moves one down and the new sheet is active.
    TModeleNouveauFolio avant(sch, true, DossierModeles());
    // Inserting before index 0 shifts every sheet one place: the symbol goes from 2 to 3, F1 from
    // index 0 to 1, and its Ordre() follows its place.
    avant.InsererAvant = true;
    avant.FolioAvant = 0;
    avant.Appliquer(Sauver());
    EXPECT_EQ(sch.Dive.FActif, 0);
    EXPECT_EQ(static_cast<TSymbole*>(sch.ListS[0])->Folio(), 3);
    EXPECT_EQ(sch.ListFo.Folio(1)->Nom, QStringLiteral("F1"));
    EXPECT_EQ(sch.ListFo.Folio(1)->Ordre(), 1);
}

TEST_F(DialoguesFeuilles, ApercuViergeA3PaysageEtSansImprimante)
{
    TModeleNouveauFolio m(sch, false, DossierModeles());
    // Landscape A3 gives 420 x 297 mm in the preview; with an empty TInfoImprimante the preview
    // falls back to A4 portrait and names no size.
    m.Orientation = poLandscape;
    m.Format = ftA3;
    EXPECT_EQ(m.TextesApercuVierge(ImprimanteA4()),
              (QStringList{QStringLiteral("Nouvelle feuille vierge"), QStringLiteral("Paysage, A3"),
                           QStringLiteral("420 x 297 mm")}));
    EXPECT_EQ(m.TextesApercuVierge(TInfoImprimante{}),
              (QStringList{QStringLiteral("Aucune imprimante connectée"), QStringLiteral("Défaut: A4 / Portrait"), QString()}));
    // Page sizes are mm × 100: with no printer the blank page is A4 portrait, 210 × 100 by 297 ×
    // 100.
    const TPage p = m.PageVierge(TInfoImprimante{});
    EXPECT_EQ(p.X, 21000);
    EXPECT_EQ(p.Y, 29700);
}

// The page shapes of the new-sheet and page-setup dialogs turn the page on a
// left click only, as a link does; the other buttons leave it be.
TEST_F(DialoguesFeuilles, LaFormeDeLaPageTourneAuClicGaucheSeulement)
{
    // Both dialogs are opened with portrait checked, so that any click that turns the page shows
    // as portrait no longer checked.
    TModeleNouveauFolio m(sch, false, DossierModeles());
    TDlgNouveauFolio nouvelle(m, Sauver());
    nouvelle.Imprimante = ImprimanteA4();
    nouvelle.show();
    nouvelle.RB1->setChecked(true);
    nouvelle.RBPortrait->setChecked(true);
    // In the page-setup dialog RB4 is the portrait choice paired with its page shape Shape1 in the
    // table below.
    TDlg104 miseEnPage(sch, Sauver(), nullptr, ImprimanteA4());
    miseEnPage.show();
    miseEnPage.RB4->setChecked(true);
    const struct {
        const char* dialogue;
        QWidget* forme;
        QRadioButton* portrait;
    } cas[] = {
        {"nouvelle feuille", nouvelle.Sh1, nouvelle.RBPortrait},
        {"mise en page", miseEnPage.Shape1, miseEnPage.RB4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dialogue);
        // The shape may sit on a page of the dialog that is not in front; the clicks below need it
        // visible, as the next assertion checks.
        MontrerPage(c.forme);
        ASSERT_TRUE(c.forme->isVisible());
        const QPoint milieu = c.forme->rect().center();
        // Right and middle clicks at the shape's centre must leave portrait checked; only the left
        // click after them turns the page.
        for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(c.forme, b, Qt::NoModifier, milieu);
            EXPECT_TRUE(c.portrait->isChecked()) << b;
        }
        QTest::mouseClick(c.forme, Qt::LeftButton, Qt::NoModifier, milieu);
        EXPECT_FALSE(c.portrait->isChecked());
    }
    // Both dialogs are closed with reject, so none of the clicks is applied to the schema.
    nouvelle.reject();
    miseEnPage.reject();
}

TEST_F(DialoguesFeuilles, FormeNouvelleFeuilleVierge)
{
    TModeleNouveauFolio m(sch, false, DossierModeles());
    TDlgNouveauFolio d(m, Sauver());
    d.Imprimante = ImprimanteA4();
    d.show();
    // On opening, the name proposed is "Feuille 4" for a fourth sheet, the count label says 3, and
    // the list of existing sheets has an empty fourth entry.
    EXPECT_EQ(d.EditNom->text(), QStringLiteral("Feuille 4"));
    EXPECT_EQ(d.LabNb->text(), QStringLiteral("3"));
    EXPECT_EQ(d.Labf[2]->text(), QStringLiteral("3 - F3"));
    EXPECT_EQ(d.Labf[3]->text(), QString());
    ASSERT_TRUE(d.isVisible());
    // The printer label goes into the failure message, since what the preview shows depends on the
    // printer the dialog was given.
    EXPECT_EQ(d.LabSh1->text(), QStringLiteral("Nouvelle feuille vierge")) << d.LabIm1->text().toStdString();
    d.RBPaysage->setChecked(true);
    // RBFormats[1] is the A3 button, as the preview's "Paysage, A3" confirms.
    d.RBFormats[1]->setChecked(true);
    EXPECT_EQ(d.LabSh2->text(), QStringLiteral("Paysage, A3"));
    EXPECT_FALSE(d.CB1->isEnabled()) << "the copy boxes belong to the copy source";
    d.EditNom->setText(QStringLiteral("Alim"));
    // accept runs the dialog's checks and applies; on refusal the last message from the sink is
    // printed to say why.
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted) << (sink.messages.isEmpty() ? QString() : sink.messages.last().texte).toStdString();
    ASSERT_EQ(sch.ListFo.Count(), 4);
    EXPECT_EQ(sch.ListFo.Folio(3)->Nom, QStringLiteral("Alim"));
    // 420 × 297 mm landscape A3 is stored as 42000 × 29700.
    EXPECT_EQ(sch.ListFo.Folio(3)->DimPage, TPoint(42000, 29700));
}

TEST_F(DialoguesFeuilles, NewAndInsertSheetCutNoText)
{
    // With and without a printer, the blank sheet's shape in both orientations.
    for (bool inserer : {false, true})
        for (const TInfoImprimante& imprimante : {ImprimanteA4(), TInfoImprimante{}}) {
            // Four dialogs: new and insert mode, each with and without a printer, and each checked
            // in landscape then portrait.
            TModeleNouveauFolio m(sch, inserer, DossierModeles());
            TDlgNouveauFolio d(m, Sauver());
            d.Imprimante = imprimante;
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            for (QRadioButton* orientation : {d.RBPaysage, d.RBPortrait}) {
                orientation->setChecked(true);
                // Lets the form lay itself out after the orientation changes before its labels are
                // checked for cut text.
                QCoreApplication::processEvents();
                EXPECT_EQ(TextesCoupes(d), QStringList())
                    << d.windowTitle().toStdString() << " " << orientation->text().toStdString();
            }
        }
}

// The radio buttons of one choice, found by their names in the form.
QList<QRadioButton*> Boutons(const QWidget& AForme, const QStringList& ANoms)
{
    // A name with no button in the form adds a null entry, which callers skip.
    QList<QRadioButton*> l;
    for (const QString& nom : ANoms)
        l << AForme.findChild<QRadioButton*>(nom);
    return l;
}

// The checked buttons of each choice of the new-sheet form, by name: one per
// choice when the choices are exclusive each on its own.
QStringList Coches(TDlgNouveauFolio& ADlg)
{
    // One space-separated group of button names per choice; the insert form has a fourth choice,
    // RB310 or RB320.
    QStringList groupes = {QStringLiteral("RB1 RB2 RB3"), QStringLiteral("RBPortrait RBPaysage"),
                           QStringLiteral("RBA4 RBA3 RBA2 RBA1 RBA0 RBUSLet RBUSLeg RBUSEx")};
    if (ADlg.Modele().Inserer)
        groupes << QStringLiteral("RB310 RB320");
    // Each group's checked buttons are joined with '+': "" means none is checked, "RB1+RB2" means
    // two; a well-formed form gives one name per group.
    QStringList coches;
    for (const QString& groupe : groupes) {
        QStringList dans;
        for (QRadioButton* rb : Boutons(ADlg, groupe.split(QLatin1Char(' '))))
            if (rb && rb->isChecked())
                dans << rb->objectName();
        coches << dans.join(QLatin1Char('+'));
    }
    return coches;
}

void ClicOk(QDialog& ADlg)
{
    // Clicks the OK of the first button box found, as a person would, so that the dialog's own
    // accept path runs.
    QTest::mouseClick(ADlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void ClicModele(TDlgNouveauFolio& ADlg, const QString& ANom)
{
    // The template must be listed exactly once; the click lands at the centre of its row in the
    // list's viewport, which is where mouse input for the list arrives.
    const QList<QListWidgetItem*> items = ADlg.FLB->findItems(ANom, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << ANom.toStdString();
    QTest::mouseClick(ADlg.FLB->viewport(), Qt::LeftButton, {}, ADlg.FLB->visualItemRect(items[0]).center());
}

// Each click is a person's click on the button of that name; after every
// click each choice has exactly the one button it should, and OK makes the
// kind of sheet the last source chosen asks for.
TEST_F(DialoguesFeuilles, EachChoiceOfTheNewSheetFormIsExclusiveOnItsOwn)
{
    // The template file makes the template source usable, so its rows can click trois.qm5.
    ModeleTroisFeuilles();
    struct Cas {
        bool inserer;
        QStringList clics;
        // The checked button of each choice after the last click.
        QStringList coches;
        TONF_choix choix;
    };
    // Each row lists the clicks in order, the checked button of each choice after them and the
    // source OK must apply; the fifth row ends blank in landscape US letter after passing through
    // A2 and portrait.
    const Cas cas[] = {
        {false, {"RB2", "RB3", "RB1"}, {"RB1", "RBPortrait", "RBA4"}, onf_Vierge},
        {false, {"RB2"}, {"RB2", "RBPortrait", "RBA4"}, onf_Visible},
        {false, {"RBPaysage", "RBA3", "RB2"}, {"RB2", "RBPaysage", "RBA3"}, onf_Visible},
        {false, {"RBPaysage", "RB3", "trois.qm5"}, {"RB3", "RBPaysage", "RBA4"}, onf_Modele},
        {false, {"RBA2", "RBUSLet", "RBPortrait", "RBPaysage"}, {"RB1", "RBPaysage", "RBUSLet"}, onf_Vierge},
        {true, {"RB320", "RB2", "RB310", "RB3", "trois.qm5"}, {"RB3", "RBPortrait", "RBA4", "RB310"}, onf_Modele},
        {true, {"RBPaysage", "RB320", "RB2", "RB1"}, {"RB1", "RBPaysage", "RBA4", "RB320"}, onf_Vierge},
    };
    for (const Cas& c : cas) {
        const std::string trace = (c.inserer ? "insérer: " : "nouvelle: ") + c.clics.join(' ').toStdString();
        SCOPED_TRACE(trace);
        // Each case from the form's own defaults, not from the last one's choices.
        QFile::remove(CheminFichierIni(4));
        // The same schema serves every row, so each row's new sheet is counted against the count
        // it started from.
        const int avant = sch.ListFo.Count();
        TModeleNouveauFolio m(sch, c.inserer, DossierModeles());
        TDlgNouveauFolio d(m, Sauver());
        d.Imprimante = ImprimanteA4();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Only the first three choices are checked against the defaults; the insert form's extra
        // choice is checked through the row's expected list.
        const QStringList depart = Coches(d);
        ASSERT_EQ(depart.mid(0, 3), (QStringList{"RB1", "RBPortrait", "RBA4"}));
        for (const QString& clic : c.clics) {
            // Names ending in .qm5 are templates picked in the list; any other name is a radio
            // button found by its object name.
            if (clic.endsWith(QStringLiteral(".qm5"))) {
                ClicModele(d, clic);
            } else {
                QRadioButton* rb = d.findChild<QRadioButton*>(clic);
                ASSERT_NE(rb, nullptr) << clic.toStdString();
                // A disabled button would take no click from a person, so the row is stopped
                // rather than forcing it.
                ASSERT_TRUE(rb->isEnabled()) << clic.toStdString();
                CliquerCase(rb);
                EXPECT_TRUE(rb->isChecked()) << clic.toStdString();
            }
            // After every single click, not only the last, each choice must have exactly one
            // checked button.
            for (const QString& coche : Coches(d))
                EXPECT_FALSE(coche.isEmpty() || coche.contains(QLatin1Char('+')))
                    << "after " << clic.toStdString() << ": " << Coches(d).join(' ').toStdString();
        }
        EXPECT_EQ(Coches(d), c.coches);
        ClicOk(d);
        ASSERT_EQ(d.result(), QDialog::Accepted) << (sink.messages.isEmpty() ? QString() : sink.messages.last().texte).toStdString();
        EXPECT_EQ(m.ONF.Choix, c.choix);
        ASSERT_EQ(sch.ListFo.Count(), avant + 1);
        // Whether appended or inserted, the new sheet is the active one, so it is read from
        // FActif.
        const TFolio* nouvelle = sch.ListFo.Folio(sch.Dive.FActif);
        if (c.choix == onf_Vierge) {
            // For a blank sheet the made page must match the checked orientation and format; the
            // blank rows only end on A4 or US letter.
            const bool paysage = c.coches[1] == QStringLiteral("RBPaysage");
            EXPECT_EQ(nouvelle->Orientation, paysage ? poLandscape : poPortrait);
            EXPECT_EQ(nouvelle->DimFormat, c.coches[2] == QStringLiteral("RBUSLet") ? ftUSlettre : ftA4);
        }
        if (c.choix == onf_Modele) {
            EXPECT_EQ(m.ONF.Modele.FileName, QStringLiteral("trois.qm5"));
        }
    }
}

// Cancel keeps the choices for the next opening: the template highlighted
// then is the one read, so OK makes its sheet at once.
TEST_F(DialoguesFeuilles, TheRememberedTemplateComesBackReadAndOkTakesIt)
{
    ModeleTroisFeuilles();
    {
        // A first opening chooses the template source and trois.qm5, shows its first sheet and is
        // cancelled, leaving the choices in the saved state.
        TModeleNouveauFolio m(sch, false, DossierModeles());
        TDlgNouveauFolio d(m, Sauver());
        d.Imprimante = ImprimanteA4();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        CliquerCase(d.RB3);
        ClicModele(d, QStringLiteral("trois.qm5"));
        EXPECT_EQ(d.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
        d.reject();
    }
    // The second round checks that leaving the template source and coming back, then clicking SB2,
    // still takes the template, now from its second sheet.
    for (bool cliqueAilleurs : {false, true}) {
        SCOPED_TRACE(cliqueAilleurs ? "after going through the blank source" : "as it opens");
        TModeleNouveauFolio m(sch, false, DossierModeles());
        TDlgNouveauFolio d(m, Sauver());
        d.Imprimante = ImprimanteA4();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The reopened form starts on the template source with trois.qm5 selected and already
        // read, as its sheet label and shown sheet panel prove.
        EXPECT_EQ(Coches(d), (QStringList{"RB3", "RBPortrait", "RBA4"}));
        ASSERT_EQ(d.FLB->selectedItems().size(), 1);
        EXPECT_EQ(d.FLB->selectedItems()[0]->text(), QStringLiteral("trois.qm5"));
        EXPECT_TRUE(d.PanFolio->isVisible()) << "the template's sheets are shown";
        EXPECT_EQ(d.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
        if (cliqueAilleurs) {
            CliquerCase(d.RB1);
            CliquerCase(d.RB3);
            QTest::mouseClick(d.SB2, Qt::LeftButton);
        }
        const int avant = sch.ListFo.Count();
        ClicOk(d);
        ASSERT_EQ(d.result(), QDialog::Accepted)
            << (sink.messages.isEmpty() ? QString() : sink.messages.last().texte).toStdString();
        // Only the note that one sheet of the template is taken.
        for (const auto& message : sink.messages)
            EXPECT_TRUE(message.texte.startsWith(QStringLiteral("Le modèle choisi comporte plus d'une feuille.")))
                << message.texte.toStdString();
        // Cleared so the next round's check of messages sees only its own.
        sink.messages.clear();
        ASSERT_EQ(sch.ListFo.Count(), avant + 1);
        EXPECT_EQ(m.ONF.Choix, onf_Modele);
        EXPECT_EQ(m.ONF.Modele.FileName, QStringLiteral("trois.qm5"));
        // As opened, OK takes template sheet 0; after the SB2 click it takes sheet 1.
        EXPECT_EQ(m.ONF.Modele.FolioActif, cliqueAilleurs ? 1 : 0);
    }
}

// A state saved with several sources checked (as the dialog once could)
// opens with one button per choice.
TEST_F(DialoguesFeuilles, ASavedStateWithSeveralSourcesCheckedOpensWithOne)
{
    // Every key is written true in both sections, so the saved state says all three sources, both
    // orientations and both insert choices are checked at once.
    for (const char* section : {"Dlg112", "Dlg102"}) {
        TCAOIniFile ini(CheminFichierIni(4));
        for (const char* cle : {"RB1", "RB2", "RB3", "RBPortrait", "RBPaysage", "RBA4", "RBA0", "RB310", "RB320"})
            ini.WriteBool(QString::fromLatin1(section), QString::fromLatin1(cle), true);
    }
    for (bool inserer : {false, true}) {
        // Both the new and the insert form must reduce such a state to one checked button per
        // choice as they open.
        TModeleNouveauFolio m(sch, inserer, DossierModeles());
        TDlgNouveauFolio d(m, Sauver());
        d.Imprimante = ImprimanteA4();
        d.show();
        for (const QString& coche : Coches(d))
            EXPECT_FALSE(coche.isEmpty() || coche.contains(QLatin1Char('+'))) << Coches(d).join(' ').toStdString();
    }
}

// Under the preview, the printer the new sheet is measured on, unless the
// preview has something else to say.
TEST_F(DialoguesFeuilles, ThePrinterIsNamedUnderThePreview)
{
    struct Cas {
        TInfoImprimante imprimante;
        const char* source;
        QString attendu;
    };
    const TInfoImprimante a4 = ImprimanteA4();
    // With a printer the label under the preview gives its name in parentheses; without one, the
    // blank source gives the no-printer words in parentheses and the visible-sheet source without
    // them.
    const QString nom = QStringLiteral("( ") + NomImprimante(a4) + QStringLiteral(" )");
    const Cas cas[] = {
        {a4, "RB1", nom},
        {a4, "RB2", nom},
        {TInfoImprimante{}, "RB1", QStringLiteral("( Aucune imprimante connectée )")},
        {TInfoImprimante{}, "RB2", QStringLiteral("Aucune imprimante connectée")},
        {a4, "RB3", QStringLiteral("Il faut sélectionner un modèle")},
    };
    for (bool inserer : {false, true})
        for (const Cas& c : cas) {
            // The trace names the source and whether a printer is given, and the rows run once in
            // new and once in insert mode.
            SCOPED_TRACE(std::string(c.source) + (c.imprimante.Presente ? " avec" : " sans") + " imprimante");
            TModeleNouveauFolio m(sch, inserer, DossierModeles());
            TDlgNouveauFolio d(m, Sauver());
            d.Imprimante = c.imprimante;
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            CliquerCase(d.findChild<QRadioButton*>(QString::fromLatin1(c.source)));
            EXPECT_EQ(d.LabIm1->text(), c.attendu);
            EXPECT_TRUE(d.LabIm1->isVisible());
            d.reject();
        }
}

// Changing the source, the orientation or the template only redraws the
// preview: the form keeps the size it opened with, whatever the preview says.
TEST_F(DialoguesFeuilles, TheNewSheetFormKeepsItsSizeWhenTheSourceChanges)
{
    ModeleTroisFeuilles();
    for (const TInfoImprimante& imprimante : {ImprimanteA4(), TInfoImprimante{}})
        for (bool inserer : {false, true}) {
            SCOPED_TRACE(std::string(inserer ? "insérer" : "nouvelle") + (imprimante.Presente ? " avec" : " sans") +
                         " imprimante");
            QFile::remove(CheminFichierIni(4));
            TModeleNouveauFolio m(sch, inserer, DossierModeles());
            TDlgNouveauFolio d(m, Sauver());
            d.Imprimante = imprimante;
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            QCoreApplication::processEvents();
            // Taken after the form is shown and its events processed, so the size compared is the
            // one it settled on when opening.
            const QSize depart = d.size();
            // Goes through all three sources, a template, landscape and A0, and back through the
            // sources, checking the size after each click.
            for (const char* clic : {"RB2", "RB3", "trois.qm5", "RB1", "RBPaysage", "RBA0", "RB2", "RB3", "RB1"}) {
                if (QString::fromLatin1(clic).endsWith(QStringLiteral(".qm5")))
                    ClicModele(d, QString::fromLatin1(clic));
                else
                    CliquerCase(d.findChild<QRadioButton*>(QString::fromLatin1(clic)));
                QCoreApplication::processEvents();
                EXPECT_EQ(d.size(), depart) << "after " << clic;
            }
            d.reject();
        }
}

// The printer set up with "Configurer l'imprimante" is the one the sheet
// dialogs measure the page against, not the platform's default printer.
TEST_F(DialoguesFeuilles, LesDialoguesDeFeuilleDecriventLImprimanteChoisie)
{
    class Choisie final : public TImprimanteSysteme {
    public:
        TInfoImprimante info = ImprimanteA4();
        TInfoImprimante Info() const override { return info; }
        TInfoImprimante Info(TPrinterOrientation) const override { return info; }
        Canvas* CommencerTravail(const QString&, TPrinterOrientation) override { return nullptr; }
        void FinirTravail() override {}
        bool Configurer(QWidget*) override { return false; }
    } choisie;
    choisie.info.Nom = choisie.info.Port = QStringLiteral("Traceur choisi");
    // Installs it as the printer the program asks for; Rendre puts nullptr back when the test
    // leaves, even when an ASSERT returns early.
    InstallerImprimanteSysteme(&choisie);
    struct Rendre {
        ~Rendre() { InstallerImprimanteSysteme(nullptr); }
    } rendre;
    // The label gives the printer's name and then its port in brackets.
    const QString nom = QStringLiteral("( Traceur choisi [Traceur choisi] )");
    {
        TModeleNouveauFolio m(sch, false, DossierModeles());
        TDlgNouveauFolio d(m, Sauver());
        // No printer is handed to this dialog, so the one installed above is the one it must
        // describe.
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        CliquerCase(d.findChild<QRadioButton*>(QStringLiteral("RB1")));
        EXPECT_EQ(d.LabIm1->text(), nom);
    }
    {
        // Built with no printer argument, the page-setup dialog also takes the installed printer,
        // and "adapt to the printer" is offered because one is present.
        TDlg104 d(sch, Sauver());
        EXPECT_EQ(d.Label5->text(), nom);
        EXPECT_TRUE(d.CB1->isEnabled());
    }
}

// --- Renaming and ordering ---------------------------------------------------------

TEST_F(DialoguesFeuilles, RenommerRefuseUnCaractereInterditEnNommantLaCellule)
{
    TDlg101 d(sch, Sauver());
    // Row 1, column 1 is the new name of the second sheet; the refusal names the cell by its
    // column title and its row counted from 1.
    d.CAOGrid->item(1, 1)->setText(QStringLiteral("Al\rim"));
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("[nouveau nom,2]")));
    EXPECT_EQ(sch.ListFo.Folio(1)->Nom, QStringLiteral("F2"));
    // The refusal leaves the second sheet named F2 and opens no edit step.
    EXPECT_TRUE(etapes.isEmpty());

    // With the forbidden character gone and the third name emptied, the grid is accepted and
    // applied in one step.
    d.CAOGrid->item(1, 1)->setText(QStringLiteral("Alim"));
    d.CAOGrid->item(2, 1)->setText(QString());
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sch.ListFo.Folio(1)->Nom, QStringLiteral("Alim"));
    EXPECT_EQ(sch.ListFo.Folio(2)->Nom, QString()) << "an empty name is accepted";
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Renommer les feuilles")});
}

// Typing as a person does: a double click and the keys. The old name cannot be
// typed over (nothing would take it); the new name is what OK applies.
TEST_F(DialoguesFeuilles, RenommerNePrendQueLaColonneDesNouveauxNoms)
{
    TDlg101 d(sch, Sauver());
    d.show();
    // The window must be active before the keys are sent, or they would go to no widget of the
    // dialog.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // A click then a double click opens the cell's editor when the cell has one; Ctrl+A replaces
    // what is there, and Tab leaves the cell so the typed text is committed.
    const auto saisir = [&](int ALigne, int AColonne, const QString& ATexte) {
        QTableWidget* g = d.CAOGrid;
        const QPoint p = g->visualItemRect(g->item(ALigne, AColonne)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        // The keys go where the focus is: an editor when the cell opened one.
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClick(cible, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cible, ATexte);
        QTest::keyClick(cible, Qt::Key_Tab);
    };
    // The old-name column takes no typing: F1 is still there after the keys.
    saisir(0, 0, QStringLiteral("Perdu"));
    EXPECT_EQ(d.CAOGrid->item(0, 0)->text(), QStringLiteral("F1"));
    saisir(0, 1, QStringLiteral("Alim"));
    EXPECT_EQ(d.CAOGrid->item(0, 1)->text(), QStringLiteral("Alim"));
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sch.ListFo.Folio(0)->Nom, QStringLiteral("Alim"));
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Renommer les feuilles")});
}

TEST_F(DialoguesFeuilles, RenommerEtCartoucheExportentLaGrilleTelleQuEditeeSansRienAppliquer)
{
    // The export's proposed file name is made from the schema's file name: carte.sch gives
    // carte.xlsx for both grids.
    sch.FileName = dir.Chemin(QStringLiteral("carte.sch"));
    TFolio* f = sch.ListFo.Folio(0);
    auto* t = new TTexte(0);
    t->Text[0] = QStringLiteral("12");
    t->Text[1] = QStringLiteral("Indice");
    f->LCartoucheTex.Add(t);
    // The file-question hook is replaced so no file dialog opens; it records each proposed name
    // and answers with cible, which each export sets first.
    const TDemanderFichierExport avant = DemanderFichierExport;
    QStringList proposes;
    QString cible;
    DemanderFichierExport = [&](QWidget*, const QString& p) {
        proposes << p;
        return cible;
    };
    TDlg101 renommer(sch, Sauver());
    renommer.CAOGrid->item(1, 1)->setText(QStringLiteral("Alim"));
    cible = dir.Chemin(QStringLiteral("noms.xlsx"));
    renommer.SBXLS->click();
    TDlg123 cartouche(sch, f->LCartoucheTex, Sauver());
    cartouche.CAOGrid->item(0, 1)->setText(QStringLiteral("13"));
    cible = dir.Chemin(QStringLiteral("cartouche.xlsx"));
    cartouche.SBXLS->click();
    // The hook is put back before the checks, so that a failing check cannot leave it replaced for
    // later tests.
    DemanderFichierExport = avant;

    EXPECT_EQ(proposes, QStringList(2, dir.Chemin(QStringLiteral("carte.xlsx"))));
    EXPECT_TRUE(sink.messages.isEmpty());
    const auto noms = LignesClasseur(dir.Chemin(QStringLiteral("noms.xlsx")));
    // Four rows for three sheets: the title row of two cells, then one row per sheet, where the
    // second sheet's row holds F2 and the typed "Alim".
    ASSERT_EQ(noms.size(), 4) << "the title row and one row per sheet";
    ASSERT_EQ(noms[0].size(), 2);
    EXPECT_EQ(noms[0][0].valeur, QStringLiteral("ancien nom"));
    EXPECT_EQ(noms[0][1].valeur, QStringLiteral("nouveau nom"));
    ASSERT_EQ(noms[2].size(), 3);
    EXPECT_EQ(noms[2][1].valeur, QStringLiteral("F2"));
    EXPECT_EQ(noms[2][2].valeur, QStringLiteral("Alim"));
    const auto lc = LignesClasseur(dir.Chemin(QStringLiteral("cartouche.xlsx")));
    ASSERT_EQ(lc.size(), 2);
    ASSERT_EQ(lc[1].size(), 3);
    EXPECT_EQ(lc[1][1].valeur, QStringLiteral("Indice"));
    // The typed "13" is written as a number cell, not as text.
    EXPECT_FALSE(lc[1][2].texte);
    EXPECT_EQ(lc[1][2].valeur, QStringLiteral("13"));
    // Exporting applies nothing: the sheet keeps its name, the title-block text keeps "12", and no
    // step is opened.
    EXPECT_EQ(sch.ListFo.Folio(1)->Nom, QStringLiteral("F2"));
    EXPECT_EQ(t->Text[0], QStringLiteral("12"));
    EXPECT_TRUE(etapes.isEmpty());
}

TEST_F(DialoguesFeuilles, ClasserTroisUnDeuxDeplaceObjetsEtChampNumero)
{
    TSymbole* s1 = Symbole(0);
    TSymbole* s2 = Symbole(1);
    TSymbole* s3 = Symbole(2);
    // A text with field index 0 on the third sheet: ActualiserTexteChamp fills it with "3" there,
    // and after the move it reads "1", following its sheet.
    auto* champ = new TTexte(2);
    champ->IndexChamp = 0;
    sch.ListT.Add(champ);
    sch.ActualiserTexteChamp();
    ASSERT_EQ(champ->Text[0], QStringLiteral("3"));

    TDlg127 d(sch, Sauver());
    EXPECT_EQ(d.LBAct->item(0)->text(), QStringLiteral("Feuille 1 - F1"));
    EXPECT_EQ(d.LBAct->item(2)->text(), QStringLiteral("Feuille 3 - F3"));
    // Moving rows 2, 0, 0 in turn: F3 goes first, leaving F1, F2; then F1, leaving F2; then F2, so
    // the new order is F3, F1, F2.
    for (int ligne : {2, 0, 0}) {
        d.LBAct->clearSelection();
        d.LBAct->item(ligne)->setSelected(true);
        QTest::mouseClick(d.SBAdd, Qt::LeftButton);
    }
    EXPECT_EQ(d.LBAct->count(), 0);
    ASSERT_EQ(d.LBFut->count(), 3);
    EXPECT_EQ(d.LBFut->item(0)->text(), QStringLiteral("01 - F3"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Each symbol follows its sheet: the third sheet's goes to 0, the first's to 1, the second's
    // to 2, and the field text moves with the third sheet too.
    EXPECT_EQ(s3->Folio(), 0);
    EXPECT_EQ(s1->Folio(), 1);
    EXPECT_EQ(s2->Folio(), 2);
    EXPECT_EQ(champ->Folio(), 0);
    EXPECT_EQ(champ->Text[0], QStringLiteral("1"));
    EXPECT_EQ(sch.ListFo.Folio(0)->Nom, QStringLiteral("F3"));
    EXPECT_EQ(sch.ListFo.Folio(0)->Ordre(), 0);
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Classer les feuilles")});
}

TEST_F(DialoguesFeuilles, ClasserIncompletRefuseEtEchangeSansMelange)
{
    TModeleDlg127 m(sch);
    // Moving only F2 to the new order leaves sheets in the current column, which Verifier refuses,
    // saying that column must be empty.
    m.DeplacerADroite({1});
    EXPECT_FALSE(m.Verifier());
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("La colonne \" Ordre actuel \" doit être vide."));
    // Moving it back restores the three sheets in the current column.
    m.DeplacerAGauche({0});
    EXPECT_EQ(m.LAct.size(), 3);

    // Sheets 1 and 2 swap places: their objects do not mix.
    TSymbole* a = Symbole(0);
    TSymbole* b = Symbole(1);
    // After F2 moves alone, the current column is F1, F3; moving rows 0 and 1 then gives the order
    // F2, F1, F3, so the first two sheets swap.
    m.DeplacerADroite({1});
    m.DeplacerADroite({0, 1});
    ASSERT_TRUE(m.Verifier());
    m.Appliquer(Sauver());
    EXPECT_EQ(b->Folio(), 0);
    EXPECT_EQ(a->Folio(), 1);

    // Sorting by name.
    TModeleDlg127 t(sch);
    // Sorting by name after moving everything gives F1, F2, F3 numbered 01 to 03.
    t.DeplacerToutADroite();
    t.TrierAlpha();
    EXPECT_EQ(t.TextesFuturs(), (QStringList{QStringLiteral("01 - F1"), QStringLiteral("02 - F2"), QStringLiteral("03 - F3")}));
}

// --- Page setup and frame ----------------------------------------------------------

TEST_F(DialoguesFeuilles, MiseEnPageA3PaysageParLesBoutons)
{
    TDlg104 d(sch, Sauver(), nullptr, ImprimanteA4());
    d.show();
    // RBFormats[1] is A3 and RB5 landscape: the size entries show 420 × 297 and are locked, since
    // a fixed format sets them.
    d.RBFormats[1]->setChecked(true);
    d.RB5->setChecked(true);
    EXPECT_EQ(d.SN1->ValeurI(), 420);
    EXPECT_EQ(d.SN2->ValeurI(), 297);
    EXPECT_FALSE(d.SN1->Enabled());
    EXPECT_FALSE(d.SN2->Enabled());
    EXPECT_EQ(d.PanInfo->text(), QStringLiteral("A3 Paysage"));

    // The custom format unlocks the size; the two size buttons then turn 420 × 297 into 840 × 148.
    d.RBp->setChecked(true);
    EXPECT_TRUE(d.SN1->Enabled());
    QTest::mouseClick(d.BtnTaille[1], Qt::LeftButton);
    QTest::mouseClick(d.BtnTaille[2], Qt::LeftButton);
    EXPECT_EQ(d.SN1->ValeurI(), 840);
    EXPECT_EQ(d.SN2->ValeurI(), 148);

    // Typed sizes: the summary follows each key, the last one included.
    for (TSaisieNombre* s : {d.SN1, d.SN2}) {
        // Selecting all first makes the keys replace the value instead of adding to it.
        s->E->selectAll();
        QTest::keyClicks(s->E, s == d.SN1 ? QStringLiteral("1000") : QStringLiteral("700"));
    }
    EXPECT_EQ(d.PanInfo->text(), QStringLiteral("Personnel Paysage ( 1000 x 700 mm )"));
}

TEST_F(DialoguesFeuilles, MiseEnPageGrandeQuestionEtToutesLesFeuilles)
{
    TFolio* f2 = sch.ListFo.Folio(1);
    // A lock on the second sheet only, to show that applying to all sheets does not copy the
    // visible sheet's locks.
    f2->Verrou.Deplacer.Texte = true;
    TDlg104 d(sch, Sauver(), nullptr, ImprimanteA4());
    for (TSaisieNombre* s : {d.SN3, d.SN4, d.SN5, d.SN6})
        s->SetValeurR(5);
    d.RBp->setChecked(true);
    d.SN1->SetValeurI(1000);
    d.SN2->SetValeurI(700);
    // RB110 applies the page to every sheet; a 1000 × 700 mm page is more than the printer can
    // print, so a question comes first.
    d.RB110->setChecked(true);
    // A No answer leaves the dialog open and opens no step; the Yes answer after it lets the same
    // accept apply.
    sink.Repondre(mrNo);
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last().texte,
              QStringLiteral("L'imprimante connectée ne peut imprimer une page aussi grande.\r\rPoursuivre  ?"));
    EXPECT_TRUE(etapes.isEmpty());

    sink.Repondre(mrYes);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    for (int k = 0; k < 3; ++k) {
        const TFolio* f = sch.ListFo.Folio(k);
        // 1000 × 700 mm stored as 100000 × 70000 on all three sheets, in one step.
        EXPECT_EQ(f->DimPage, TPoint(100000, 70000));
        EXPECT_EQ(f->Nom, QStringLiteral("F%1").arg(k + 1)) << "every sheet keeps its name";
        EXPECT_EQ(f->Numero, QStringLiteral("0%1").arg(k + 1)) << "and its number";
        EXPECT_EQ(f->Ordre(), k);
    }
    EXPECT_TRUE(f2->Verrou.Deplacer.Texte) << "locks are not copied from the visible sheet";
    EXPECT_FALSE(sch.ListFo.Folio(2)->Verrou.Deplacer.Texte);
    EXPECT_EQ(etapes.size(), 1);
}

TEST_F(DialoguesFeuilles, MiseEnPageTolereUnMillimetreEtMargesTropPetites)
{
    TModeleDlg104 m(sch, ImprimanteA4());
    // 211 mm against A4's 210 is within the one-millimetre tolerance, and 5 mm margins meet the
    // printer's bands, so nothing is asked.
    m.ChoisirFormat(ftPerso);
    m.Largeur = 211;
    m.Hauteur = 297;
    m.Marges = {5, 5, 5, 5};
    m.LireEntrees();
    EXPECT_EQ(m.QuestionImprimante(), QString());
    // The two 1 mm entries are below the printer's bands; the question names them as top and
    // right.
    m.Marges = {1, 5, 1, 5};
    m.LireEntrees();
    EXPECT_EQ(m.QuestionImprimante(), QStringLiteral("Marge(s) (  Haute Droite ) trop petite(s)\r( Par comparaison à "
                                                     "l'imprimante connectée )\r\rPoursuivre  ?"));
    // Without a printer nothing is asked.
    TModeleDlg104 sans(sch, TInfoImprimante{});
    sans.ChoisirFormat(ftPerso);
    sans.Largeur = 5000;
    sans.LireEntrees();
    EXPECT_EQ(sans.QuestionImprimante(), QString());
}

TEST_F(DialoguesFeuilles, MiseEnPageUneFeuilleDesactiveLesAutresChoix)
{
    TSchema une;
    une.ListFo.Add(new TFolio(QStringLiteral("Seule"), QStringLiteral("01"), 0, 2));
    // A schema of one sheet, no step callback and no printer: the choices for other sheets and the
    // adapt-to-printer box are disabled, and the title says no printer is connected.
    TDlg104 d(une, TSauverEtape(), nullptr, TInfoImprimante{});
    EXPECT_FALSE(d.RB110->isEnabled());
    EXPECT_FALSE(d.RB120->isEnabled());
    EXPECT_FALSE(d.CB1->isEnabled()) << "no printer to adapt to";
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("( Aucune imprimante connectée )")));
}

// "Adapter à l'imprimante" puts each of the printer's four bands into its own
// entry and onto the sheet, not the first one alone.
TEST_F(DialoguesFeuilles, MiseEnPageAdapteeALImprimantePrendSesQuatreMarges)
{
    // Portrait bands of 2, 3, 4 and 6 mm at 254 dpi: left, top, right, bottom.
    TInfoImprimante inegale = ImprimanteA4();
    // 254 dpi is 10 pixels per millimetre, so 2100 × 2970 is 210 × 297 mm and bands of 20, 30, 40,
    // 60 pixels are 2, 3, 4 and 6 mm.
    inegale.Resolution = 254;
    inegale.Papier = QSize(2100, 2970);
    inegale.Decalage = QPoint(20, 30);
    inegale.DecalageFin = QPoint(40, 60);
    TFolio* f = sch.FolioActif();
    f->Orientation = poPortrait;
    // All margins at 0 so that what the entries show can only come from the printer.
    f->MargeH = f->MargeB = f->MargeD = f->MargeG = 0;
    TDlg104 d(sch, Sauver(), nullptr, inegale);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The adapt box sits on the third page of the dialog, which must be in front for the click to
    // reach it.
    d.Pages->setCurrentIndex(2);
    CliquerCase(d.CB1);
    ASSERT_TRUE(d.CB1->isChecked());
    // Haute, basse, droite, gauche.
    const std::array<TSaisieNombre*, 4> entrees{d.SN3, d.SN4, d.SN5, d.SN6};
    // Expected in the entries' order: top 3, bottom 6, right 4, left 2; each entry is locked while
    // the box is checked.
    const std::array<double, 4> attendues{3, 6, 4, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(entrees[i]->ValeurR(), attendues[i]) << i;
        EXPECT_FALSE(entrees[i]->Enabled()) << i;
    }
    // In landscape the bands turn with the page: the top one goes left.
    d.Pages->setCurrentIndex(1);
    // Landscape turns the bands: top becomes 4 (the old right), bottom 2 (the old left), right 6
    // (the old bottom), left 3 (the old top).
    CliquerCase(d.RB5);
    const std::array<double, 4> paysage{4, 2, 6, 3};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(entrees[i]->ValeurR(), paysage[i]) << i;
    EXPECT_EQ(d.LabMH->text(), QStringLiteral("Marge haute: 4.00 mm")) << "the printer's labels turn too";
    EXPECT_EQ(d.LabMG->text(), QStringLiteral("Marge gauche: 3.00 mm"));
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.isEmpty()) << "no margin is smaller than the printer's";
    EXPECT_EQ(f->Orientation, poLandscape);
    // Applied to the sheet as mm × 100: top 400, bottom 200, right 600, left 300; no question
    // comes since no margin is below the printer's.
    EXPECT_EQ((std::array<int, 4>{f->MargeH, f->MargeB, f->MargeD, f->MargeG}), (std::array<int, 4>{400, 200, 600, 300}));
}

TEST_F(DialoguesFeuilles, CadreReperePoliceA45DegresRefusee)
{
    TFolio* f = sch.ListFo.Folio(0);
    // The reference-frame model is built on a sheet with its own border model.
    f->ModelePerso = true;
    TModeleDlg124 m(*f);
    // Only 0°, 90° and 270° are taken for a band font; the message names the band (Colonne for CH)
    // and the angle.
    m.CH.Police.Angle = 45;
    EXPECT_FALSE(m.Verifier());
    EXPECT_EQ(sink.messages.last().texte,
              QStringLiteral("Colonne, Police: 45°\r\rAngle de la police: \rSeules les valeurs 0°, 90° et 270° sont "
                             "autorisées."));
    m.CH.Police.Angle = 90;
    // CH now passes at 90°, so 180° on CG is refused under the Ligne band.
    m.CG.Police.Angle = 180;
    EXPECT_FALSE(m.Verifier());
    EXPECT_TRUE(sink.messages.last().texte.startsWith(QStringLiteral("Ligne,")));
    m.CG.Police.Angle = 270;
    ASSERT_TRUE(m.Verifier());
    // Entries are in mm and stored × 100: 12 becomes 1200, 20 becomes 2000, in one step named
    // "Cadre repère".
    m.Haut = 12;
    m.CH.DimA = 20;
    m.Appliquer(Sauver());
    EXPECT_EQ(f->AutourHaut, 1200);
    EXPECT_EQ(f->CH.DimA, 2000);
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Cadre repère")});
}

// Each band's "Police..." opens the font dialog named after the band, with
// the band's name as its whole sample.
// The margins' tips give as initial value the sheet's own margin.
TEST_F(DialoguesFeuilles, MiseEnPageBullesDesMargesAvecLaMargeDeLaFeuille)
{
    sch.ListFo.Folio(0)->MargeH = 1200;
    TDlg104 d(sch, Sauver(), nullptr, ImprimanteA4());
    // The margin was set to 1200, so the tip shows 12 mm as initial value, beside the entry's
    // default of 5.
    const QString bulle = d.SN3->E->Hint();
    EXPECT_TRUE(bulle.contains(QStringLiteral("Valeur initiale: 12\r"))) << bulle.toStdString();
    EXPECT_TRUE(bulle.contains(QStringLiteral("Valeur par défaut: 5"))) << bulle.toStdString();
}

// The entries' tips give as initial value the sheet's own value, beside the
// default each entry was made with.
TEST_F(DialoguesFeuilles, CadreRepereBullesAvecLaValeurDeLaFeuille)
{
    TFolio* f = sch.ListFo.Folio(0);
    f->ModelePerso = true;
    // Sheet values 1200 and 2000 show as initial 12 and 20, beside defaults of 5 and 13.
    f->AutourHaut = 1200;
    f->CH.DimA = 2000;
    TDlg124 d(*f, Sauver());
    const struct {
        TSaisieNombre* entree;
        const char* initiale;
        const char* defaut;
    } cas[] = {{d.SNH, "Valeur initiale: 12\r", "Valeur par défaut: 5"},
               {d.Colonne.SNDimA, "Valeur initiale: 20\r", "Valeur par défaut: 13"}};
    for (const auto& c : cas) {
        const QString bulle = c.entree->E->Hint();
        EXPECT_TRUE(bulle.contains(QString::fromUtf8(c.initiale))) << bulle.toStdString();
        EXPECT_TRUE(bulle.contains(QString::fromUtf8(c.defaut))) << bulle.toStdString();
    }
}

TEST_F(DialoguesFeuilles, CadreReperePoliceDeBandeNommeeParSaBande)
{
    TFolio* f = sch.ListFo.Folio(0);
    f->ModelePerso = true;
    TDlg124 d(*f, Sauver());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* onglets = d.findChild<QTabWidget*>();
    ASSERT_NE(onglets, nullptr);
    for (const QString& bande : {QStringLiteral("Colonne"), QStringLiteral("Ligne")}) {
        SCOPED_TRACE(bande.toStdString());
        // The band's tab is found by its title; a missing tab leaves -1 and stops the case.
        int onglet = -1;
        for (int i = 0; i < onglets->count(); ++i)
            if (onglets->tabText(i) == bande)
                onglet = i;
        ASSERT_GE(onglet, 0);
        QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {}, onglets->tabBar()->tabRect(onglet).center());
        QPushButton* police = nullptr;
        for (QPushButton* b : onglets->currentWidget()->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Police..."))
                police = b;
        ASSERT_NE(police, nullptr);
        bool vu = false;
        // The hook that runs dialogs is replaced: it shows the font dialog without blocking,
        // checks it, and rejects it, so nothing is applied.
        ExecuterDialogue = [&](QDialog& dlg) {
            auto* p = dynamic_cast<TDlgPolice*>(&dlg);
            if (!p)
                return int(QDialog::Rejected);
            p->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
            EXPECT_EQ(p->LabInfo->text(), QStringLiteral("( ") + bande + QStringLiteral(" )"));
            for (QLabel* l : {p->PanelEcran, p->PanelImpression}) {
                EXPECT_EQ(l->text(), bande);
                // The sample must fit inside the label's content width, or part of the band's name
                // would be cut off.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                    << "the sample is shown whole";
            }
            vu = true;
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(police, Qt::LeftButton);
        // Put back before the loop goes on, since the hook captures this iteration's locals.
        ExecuterDialogue = ExecuterDialogueModal;
        EXPECT_TRUE(vu);
    }
    d.reject();
    EXPECT_TRUE(etapes.isEmpty());
}

// A sheet with its own border model keeps the number of the predefined one
// it had: leaving the custom model shows that number, selected, and OK
// applies the model shown.
TEST_F(DialoguesFeuilles, MiseEnPageSansModelePersonnaliseMontreLeModeleAppliquer)
{
    TFolio* f = sch.ListFo.Folio(0);
    // The sheet had predefined model 3 before taking its own model.
    f->Modele = 3;
    f->ModelePerso = true;
    TDlg104 d(sch, Sauver(), nullptr, ImprimanteA4());
    d.show();
    ASSERT_TRUE(d.CBPerso->isChecked());
    // Clicked at x = 4, on the box itself rather than its text, as a person clicks a check box.
    QTest::mouseClick(d.CBPerso, Qt::LeftButton, {}, QPoint(4, d.CBPerso->height() / 2));
    ASSERT_FALSE(d.CBPerso->isChecked());
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Modèle 3"));
    EXPECT_EQ(d.LV1->currentRow(), 3);
    // accept may ask a question; the sink answers Yes so the shown model is applied.
    sink.Repondre(mrYes);
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(f->ModelePerso);
    EXPECT_EQ(f->Modele, 3);
}

// A border model chosen with the arrow keys is named under the list, as the
// model OK applies.
TEST_F(DialoguesFeuilles, MiseEnPageModeleChoisiAuClavierNomme)
{
    TFolio* f = sch.ListFo.Folio(0);
    f->Modele = 1;
    f->ModelePerso = false;
    TDlg104 d(sch, Sauver(), nullptr, ImprimanteA4());
    d.show();
    ASSERT_EQ(d.LV1->currentRow(), 1);
    d.LV1->setFocus();
    // The right arrow moves the list's current entry from model 1 to model 2, and the label below
    // follows.
    QTest::keyClick(d.LV1, Qt::Key_Right);
    ASSERT_EQ(d.LV1->currentRow(), 2);
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Modèle 2"));
    sink.Repondre(mrYes);
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f->Modele, 2);
}

TEST_F(DialoguesFeuilles, CadreRepereDansLaMiseEnPageSansEtapeEtAnnulable)
{
    TDlg104 d(sch, Sauver(), nullptr, ImprimanteA4());
    // The custom model is turned on first, so that the button opens the frame editor.
    d.CBPerso->setChecked(true);
    // The hook sets 20 mm in the frame editor and accepts it without showing it.
    ExecuterDialogue = [](QDialog& dlg) {
        auto* c = dynamic_cast<TDlg124*>(&dlg);
        if (!c)
            return int(QDialog::Rejected);
        c->SNH->SetValeurI(20);
        c->accept();
        return c->result();
    };
    QTest::mouseClick(d.BtnPerso, Qt::LeftButton);
    ExecuterDialogue = ExecuterDialogueModal;
    EXPECT_TRUE(etapes.isEmpty()) << "the embedded editor writes into the working copy only";
    // 20 mm lands as 2000 in the dialog's working sheet only; the schema's sheet keeps its own
    // value, before and after reject.
    EXPECT_EQ(d.Modele().FolioAct->AutourHaut, 2000);
    EXPECT_NE(sch.ListFo.Folio(0)->AutourHaut, 2000);
    d.reject();
    EXPECT_NE(sch.ListFo.Folio(0)->AutourHaut, 2000);
}

} // namespace

namespace {

// --- Title block ---------------------------------------------------------------------

TEST_F(DialoguesFeuilles, CartoucheElementIgnoreEtRetourChariotRefuse)
{
    TFolio* f = sch.ListFo.Folio(0);
    // Each title-block text holds its value in Text[0] and its element name in Text[1]; the grid
    // shows the name in column 0 and the value in column 1.
    for (const char* e : {"Titre", "Auteur"}) {
        auto* t = new TTexte(0);
        t->Text[0] = QStringLiteral("valeur ") + QString::fromLatin1(e);
        t->Text[1] = QString::fromLatin1(e);
        f->LCartoucheTex.Add(t);
    }
    TDlg123 d(sch, f->LCartoucheTex, Sauver());
    ASSERT_EQ(d.CAOGrid->rowCount(), 2);
    EXPECT_EQ(d.CAOGrid->item(1, 0)->text(), QStringLiteral("Auteur"));
    EXPECT_EQ(d.CAOGrid->item(1, 1)->text(), QStringLiteral("valeur Auteur"));

    // A carriage return in a value is refused, naming the cell as column Valeur, row 2, with no
    // step opened.
    d.CAOGrid->item(1, 1)->setText(QStringLiteral("Jean\rDupont"));
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("[Valeur,2]")));
    EXPECT_TRUE(etapes.isEmpty());

    // A changed element name is not written back, and an emptied value is accepted as empty.
    d.CAOGrid->item(0, 0)->setText(QStringLiteral("Autre"));
    d.CAOGrid->item(0, 1)->setText(QString());
    d.CAOGrid->item(1, 1)->setText(QStringLiteral("Jean Dupont"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const auto* t0 = static_cast<const TTexte*>(f->LCartoucheTex[0]);
    const auto* t1 = static_cast<const TTexte*>(f->LCartoucheTex[1]);
    EXPECT_EQ(t0->Text[1], QStringLiteral("Titre")) << "the element names are not written back";
    EXPECT_EQ(t0->Text[0], QString());
    EXPECT_EQ(t1->Text[0], QStringLiteral("Jean Dupont"));
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Editer le cartouche")});
}

// An automatic field of the title block shows in the grid the value the sheet
// shows (the file name as it is now, not as it was stored), and keeps its
// stored text unless its cell is edited.
TEST_F(DialoguesFeuilles, CartoucheMontreLesChampsCommeLaFeuille)
{
    sch.FileName = dir.Chemin(QStringLiteral("Plan neuf.qv5"));
    // The second sheet is made active, and the title-block texts are put on it.
    sch.Dive.FActif = 1;
    TFolio* f = sch.ListFo.Folio(1);
    const struct {
        int code;
        const char* stocke;
    } champs[] = {{12, "Plan ancien.qv5"}, {6, "ancien nom"}, {-1, "Titre libre"}};
    for (const auto& c : champs) {
        auto* t = new TTexte(1);
        t->IndexChamp = c.code;
        t->Text[0] = QString::fromUtf8(c.stocke);
        t->Text[1] = QStringLiteral("Elément");
        f->LCartoucheTex.Add(t);
    }
    TDlg123 d(sch, f->LCartoucheTex, Sauver());
    ASSERT_EQ(d.CAOGrid->rowCount(), 3);
    // The grid shows the current file name for code 12 and the active sheet's name for code 6, not
    // the texts they store.
    EXPECT_EQ(d.CAOGrid->item(0, 1)->text(), QStringLiteral("Plan neuf.qv5"));
    EXPECT_EQ(d.CAOGrid->item(1, 1)->text(), f->Nom);
    EXPECT_EQ(d.CAOGrid->item(2, 1)->text(), QStringLiteral("Titre libre"));

    d.CAOGrid->item(1, 1)->setText(QStringLiteral("nom tapé"));
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const auto texte = [f](int k) { return static_cast<const TTexte*>(f->LCartoucheTex[k])->Text[0]; };
    // Only the edited cell's text changes: the untouched field keeps its old stored file name.
    EXPECT_EQ(texte(0), QStringLiteral("Plan ancien.qv5")) << "an untouched field keeps its stored text";
    EXPECT_EQ(texte(1), QStringLiteral("nom tapé"));
    EXPECT_EQ(texte(2), QStringLiteral("Titre libre"));
}

} // namespace

namespace {

// --- Whole document --------------------------------------------------------------------

class DialogueSchema : public DialoguesFeuilles {
protected:
    TJournal journal;
    void SetUp() override
    {
        DialoguesFeuilles::SetUp();
        // The journal is written in the test's own folder, with a trailing separator.
        journal.SetDossier(dir.Dossier() + QLatin1Char('/'));
    }
};

TEST_F(DialogueSchema, LesDeuxTaillesDoublentUneFoisEtLaQuestionLesCite)
{
    auto* t = new TTexte(0);
    // A text at (1000, 2000) shows how positions scale: with both sizes checked it ends at (2000,
    // 4000), doubled once.
    t->Pos = {1000, 2000};
    sch.ListT.Add(t);
    TModeleDlg122 m(sch, journal);
    EXPECT_TRUE(m.AucuneOperation());
    m.Diviser = true;
    m.Multiplier = true;
    m.RAZ = true;
    // A counter of 3600 that the reset must bring back to 0.
    sch.Compteur.Compteur = 3600;
    const QString q = m.QuestionOperations();
    EXPECT_EQ(q, QStringLiteral("Le schéma va subir les opérations demandées:\r\r - Diviser la taille par 2\r - Multiplier la "
                                "taille par 2\r - Remettre à 0 le compteur horaire\r\r\rPoursuivre  ?"));
    // One step, named by the caller, and the file marked as changed.
    m.Appliquer(Sauver(), QStringLiteral("Modifier & Exporter le schéma"));
    EXPECT_EQ(t->Pos, TPoint(2000, 4000));
    EXPECT_EQ(sch.Compteur.Compteur, 0);
    EXPECT_TRUE(m.FichierSale);
    EXPECT_EQ(etapes, QStringList{QStringLiteral("Modifier & Exporter le schéma")});

    // Through the form: nothing checked closes without change.
    TDlg122 d(sch, Sauver(), journal);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.FichierSale);
    EXPECT_EQ(etapes.size(), 1);
}

TEST_F(DialogueSchema, TournerLeSchemaGardeLesChampsQueLaRotationPlace)
{
    // A name put beside its symbol, a visible value and a hidden field far
    // away: the turn carries them with the symbol and stacks only the
    // visible value under the name, as the document's own rotation does.
    const auto remplir = [](TSchema& ASch) {
        auto* s = new TSymbole;
        s->SetFolio(0);
        s->Origine = {2000, 3000};
        s->Champ[1].Text = QStringLiteral("R1");
        s->Champ[1].Pos = {2600, 2800};
        s->Champ[1].Visible = true;
        s->Champ[2].Text = QStringLiteral("10k");
        s->Champ[2].Pos = {2600, 3300};
        s->Champ[2].Visible = true;
        s->Champ[3].Text = QStringLiteral("R0805");
        s->Champ[3].Pos = {9000, 9000};
        s->Champ[3].Visible = false;
        ASch.ListS.Add(s);
        ASch.Dive.Origine = {1000, 1000};
    };
    remplir(sch);
    TSchema attendu;
    // A copy built the same way on a sheet like the first one, turned 90° about the same origin
    // with the schema's own rotation, is what the dialog's turn must match.
    attendu.ListFo.Add(new TFolio(QStringLiteral("F1"), QStringLiteral("01"), 0, 2));
    remplir(attendu);
    attendu.Tourner(attendu.Dive.Origine, 90);

    TDlg122 d(sch, Sauver(), journal);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    CliquerCase(d.CB3);
    ASSERT_TRUE(d.CB3->isChecked());
    // The turn asks to go on; the sink answers Yes.
    sink.Repondre(mrYes);
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    ASSERT_TRUE(d.FichierSale);
    const auto* s = sch.ListS.Item<TSymbole>(0);
    const auto* a = attendu.ListS.Item<TSymbole>(0);
    EXPECT_EQ(s->Origine, a->Origine);
    // Fields 1 to 8 are compared, the three filled ones and the empty ones alike.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(s->Champ[i].Pos, a->Champ[i].Pos) << "field " << i;
}

TEST_F(DialogueSchema, NomsPngNettoyesEtTailles)
{
    // The file name counts sheets from 1 on two digits: index 2 gives "Feuille 03"; the sheet name
    // has its path characters replaced as shown.
    EXPECT_EQ(NomFichierPngFolio(QStringLiteral("carte"), 2, QStringLiteral("Alim")),
              QStringLiteral("carte - Feuille 03 ( Alim ).png"));
    EXPECT_EQ(NomFichierPngFolio(QStringLiteral("carte"), 0, QStringLiteral("../../etc/x\ty")),
              QStringLiteral("carte - Feuille 01 ( ____etc_x_y ).png"));
    const TFolio* f = sch.ListFo.Folio(0);
    TFolio paysage;
    paysage.DimPage = {29700, 21000};
    // A 297 × 210 mm page: width 1000 gives height 1000 × 210 / 297 ≈ 707, and height 1000 gives
    // width 1000 × 297 / 210 ≈ 1414.
    EXPECT_EQ(TaillePngFolio(paysage, 1000, tpLargeur), QSize(1000, 707));
    EXPECT_EQ(TaillePngFolio(paysage, 1000, tpHauteur), QSize(1414, 1000));
    // The maximal size keeps the longer side at most 1000.
    const QSize max = TaillePngFolio(*f, 1000, tpMaximale);
    EXPECT_LE(std::max(max.width(), max.height()), 1000);
}

TEST_F(DialogueSchema, ExportPngUnFichierParFeuilleDansLeDossier)
{
    sch.FileName = dir.Chemin(QStringLiteral("carte.qv5"));
    sch.ListFo.Folio(2)->Nom = QStringLiteral("Alim");
    // A sheet name with path parts must still give a file inside the chosen folder, as the checks
    // below show.
    sch.ListFo.Folio(1)->Nom = QStringLiteral("a/../b");
    // The sheets need page sizes before any picture can be sized from them.
    for (int k = 0; k < 3; ++k)
        sch.ListFo.Folio(k)->AffecterDimPage();
    QDir(dir.Dossier()).mkdir(QStringLiteral("img"));
    TModeleDlg122 m(sch, journal);
    QStringList fichiers;
    ASSERT_TRUE(m.ExporterPng(dir.Chemin(QStringLiteral("img")), sch.ListFo.SetFolioTous(), 200, tpMaximale,
                              QStringLiteral("Taille maximale"), fichiers));
    ASSERT_EQ(fichiers.size(), 3);
    EXPECT_EQ(fichiers[2], dir.Chemin(QStringLiteral("img/carte - Feuille 03 ( Alim ).png")));
    // The second sheet's file sits in img itself; its folder is compared with the canonical path
    // of img.
    EXPECT_EQ(QFileInfo(fichiers[1]).absolutePath(), QFileInfo(dir.Chemin(QStringLiteral("img"))).canonicalFilePath());
    QImage image(fichiers[2]);
    EXPECT_FALSE(image.isNull());
    // With the maximal size at 200, the longer side of the picture is exactly 200.
    EXPECT_EQ(std::max(image.width(), image.height()), 200);
    EXPECT_FALSE(m.FichierSale) << "exporting changes nothing";

    // A missing folder fails and says so, naming the folder with a trailing separator.
    EXPECT_FALSE(m.ExporterPng(dir.Chemin(QStringLiteral("absent")), sch.ListFo.SetFolioTous(), 200, tpMaximale,
                               QString(), fichiers));
    EXPECT_EQ(sink.messages.last().texte,
              QStringLiteral("\" ") + dir.Chemin(QStringLiteral("absent/")) + QStringLiteral(" \"\r\rCe dossier est introuvable."));
}

// While the PNG export runs, nothing on its dialog acts: "Parcourir..." would
// open a folder dialog inside the export, "Créer les fichiers" a second
// export, Escape would close the dialog under it.
TEST_F(DialogueSchema, RienNAgitSurLeDialoguePendantLExportPng)
{
    sch.FileName = dir.Chemin(QStringLiteral("carte.qv5"));
    for (int k = 0; k < 3; ++k)
        sch.ListFo.Folio(k)->AffecterDimPage();
    QDir(dir.Dossier()).mkdir(QStringLiteral("img"));
    TDlg122 d(sch, Sauver(), journal);
    // Modal and shown, so that a second modal window opened during the export can be told apart
    // from this one.
    d.setModal(true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.Edit3->setText(dir.Chemin(QStringLiteral("img/")));
    // With RBP2 the export writes one file per sheet, as the final count of three shows.
    d.RBP2->setChecked(true);
    // Small pictures: the export's steps are what the test is about.
    d.SNPng->E->setText(QStringLiteral("100"));
    bool pendant = false;
    bool ouvertPendant = false;
    QString autreFenetre;
    // A zero-delay timer fires once the export's click has started and events are processed, so
    // its clicks and key arrive while the export runs.
    QTimer::singleShot(0, &d, [&] {
        pendant = TAttente::TravailEnCours();
        // A folder dialog opened all the same is noted and closed, rather
        // than left waiting for an answer.
        QTimer::singleShot(500, &d, [&] {
            // Any modal window other than the dialog is named and closed half a second later, so a
            // folder dialog cannot hold the test.
            if (QWidget* m = QApplication::activeModalWidget(); m && m != &d) {
                autreFenetre = m->windowTitle();
                m->close();
            }
        });
        // Browse, create again and Escape, all during the export; the dialog must still be visible
        // right after them.
        QTest::mouseClick(d.BitBtn14, Qt::LeftButton);
        QTest::mouseClick(d.BitBtn16, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
        ouvertPendant = d.isVisible();
    });
    // This click starts the export; it returns once the export ends, after the timer's actions.
    QTest::mouseClick(d.BitBtn16, Qt::LeftButton);
    EXPECT_TRUE(pendant);
    EXPECT_TRUE(ouvertPendant);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(autreFenetre.isEmpty()) << autreFenetre.toStdString();
    // Exactly three pictures in img after the export.
    EXPECT_EQ(QDir(dir.Chemin(QStringLiteral("img"))).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 3);
}

TEST_F(DialogueSchema, SymbolesParValeurReferenceEtNomDeFichier)
{
    // Each symbol on the first sheet gets a reference, a value and a file name.
    const auto symbole = [this](const QString& ref, const QString& valeur, const QString& fichier) {
        TSymbole* s = Symbole(0);
        s->Champ[1].Text = ref;
        s->Champ[2].Text = valeur;
        s->Divers.Fichier.Fichier = fichier;
        return s;
    };
    symbole(QStringLiteral("U1"), QStringLiteral("7400"), QStringLiteral("porte"));
    // A repeated reference is written again under the same name, not skipped.
    symbole(QStringLiteral("U1"), QStringLiteral("7400"), QStringLiteral("porte"));
    symbole(QStringLiteral("R1"), QStringLiteral("4.7k"), QStringLiteral("resistance"));
    // A value with two dots and no file name, to show the invalid count and the name used when
    // there is no file name.
    symbole(QStringLiteral("R2"), QStringLiteral("1..2"), QString());
    TModeleDlg122 m(sch, journal);
    QStringList ecrits;
    int invalides = 0;
    // Mode 1 names each file after the reference.
    ASSERT_TRUE(m.SauverSymboles(dir.Dossier(), 1, ecrits, invalides));
    EXPECT_EQ(ecrits, (QStringList{QStringLiteral("U1.xsy"), QStringLiteral("U1.xsy"), QStringLiteral("R1.xsy"),
                                   QStringLiteral("R2.xsy")}));
    EXPECT_TRUE(QFileInfo::exists(dir.Chemin(QStringLiteral("U1.xsy"))));

    // Mode 2 names by value; "1..2" is not taken as a file name and is counted as one invalid.
    ASSERT_TRUE(m.SauverSymboles(dir.Dossier(), 2, ecrits, invalides));
    EXPECT_TRUE(ecrits.contains(QStringLiteral("4.7k.xsy")));
    EXPECT_EQ(invalides, 1) << "a value with two dots is not a file name";

    // Mode 3 names by file name; the fourth symbol, which has none, is named "3.xsy".
    ASSERT_TRUE(m.SauverSymboles(dir.Dossier(), 3, ecrits, invalides));
    EXPECT_EQ(ecrits, (QStringList{QStringLiteral("porte.xsy"), QStringLiteral("porte.xsy"),
                                   QStringLiteral("resistance.xsy"), QStringLiteral("3.xsy")}));

    // A folder that does not exist fails with a message naming it.
    EXPECT_FALSE(m.SauverSymboles(dir.Chemin(QStringLiteral("absent")), 1, ecrits, invalides));
    EXPECT_TRUE(sink.messages.last().texte.endsWith(QStringLiteral(": Dossier inexistant")));
}

// The two buttons that write into a folder typed in their page: an empty
// field and a missing folder are each told in words that name what is wrong,
// nothing is written and no journal opens.
TEST_F(DialogueSchema, DossierVideOuAbsentDitCeQuiManque)
{
    Symbole(0)->Champ[1].Text = QStringLiteral("R1");
    const QString absent = dir.Chemin(QStringLiteral("absent"));
    struct Cas {
        const char* page;
        const char* champ;
        const char* bouton;
        QString dossier;
        QString message;
    };
    // For each page, an empty folder field and a missing folder each give one warning with its own
    // words.
    const QList<Cas> cas = {
        {"Symbole", "Edit1", "Sauver les symboles", QString(), QStringLiteral("Aucun dossier défini ( Texte vide ).")},
        {"Symbole", "Edit1", "Sauver les symboles", absent, absent + QStringLiteral("/: Dossier inexistant")},
        {"Export PNG", "Edit3", "Créer les fichiers", QString(), QStringLiteral("Aucun dossier défini ( Texte vide ).")},
        {"Export PNG", "Edit3", "Créer les fichiers", absent,
         QStringLiteral("\" ") + absent + QStringLiteral("/ \"\r\rCe dossier est introuvable.")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.bouton) + " " + c.dossier.toStdString());
        TDlg122 d(sch, Sauver(), journal);
        int journaux = 0;
        // Counts each time the dialog would show its journal, without opening it.
        d.MontrerJournal = [&journaux] { ++journaux; };
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTreeWidgetItem* noeud = nullptr;
        // The page is found by its title in the tree and opened by a click, as a person does.
        for (int i = 0; i < d.TV->topLevelItemCount(); ++i)
            if (d.TV->topLevelItem(i)->text(0) == QString::fromUtf8(c.page))
                noeud = d.TV->topLevelItem(i);
        ASSERT_NE(noeud, nullptr);
        QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(noeud).center());
        auto* champ = d.findChild<QLineEdit*>(QString::fromUtf8(c.champ));
        ASSERT_NE(champ, nullptr);
        ASSERT_TRUE(champ->isVisible());
        champ->setText(c.dossier);
        QPushButton* bouton = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(c.bouton))
                bouton = b;
        ASSERT_NE(bouton, nullptr);
        // Cleared so that exactly the one warning of this click is counted.
        sink.messages.clear();
        QTest::mouseClick(bouton, Qt::LeftButton);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, c.message);
        EXPECT_EQ(sink.messages[0].type, mtWarning);
        EXPECT_EQ(journaux, 0) << "nothing was done: no journal to show";
        d.reject();
    }
    // No symbol file or picture was written in the folder, and no step was opened.
    EXPECT_TRUE(QDir(dir.Dossier()).entryList({QStringLiteral("*.xsy"), QStringLiteral("*.png")}).isEmpty());
    EXPECT_TRUE(etapes.isEmpty());
}

// A symbol file that cannot be written is not counted as saved: no success
// box, and the journal shows what was not made.
TEST_F(DialogueSchema, UnSymboleNonEcritNEstPasUnSucces)
{
    Symbole(0)->Champ[1].Text = QStringLiteral("R1");
    // Two symbols on the first sheet, R1 and R2.
    Symbole(0)->Champ[1].Text = QStringLiteral("R2");
    // A folder in the way of R1's file.
    ASSERT_TRUE(QDir(dir.Dossier()).mkdir(QStringLiteral("R1.xsy")));
    TDlg122 d(sch, Sauver(), journal);
    int journaux = 0;
    d.MontrerJournal = [&journaux] { ++journaux; };
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The second page of the tree is the symbol page with its folder field.
    QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(d.TV->topLevelItem(1)).center());
    ASSERT_TRUE(d.Edit1->isVisible());
    // The journal box is cleared, so the journal shown below is shown because a file was not made.
    d.CBJournal->setChecked(false);
    d.Edit1->clear();
    QTest::keyClicks(d.Edit1, dir.Dossier());
    // Clicked at x = 6 on the button itself, so RB1 is checked as a person would check it.
    QTest::mouseClick(d.RB1, Qt::LeftButton, {}, QPoint(6, d.RB1->height() / 2));
    ASSERT_TRUE(d.RB1->isChecked());
    sink.messages.clear();
    QTest::mouseClick(d.BtnSauver, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(dir.Chemin(QStringLiteral("R2.xsy"))));
    for (const auto& message : sink.messages) {
        // With one file not made, no information box or success message may appear.
        EXPECT_NE(message.type, mtInformation) << message.texte.toStdString();
        EXPECT_FALSE(message.texte.contains(QStringLiteral("succès"))) << message.texte.toStdString();
    }
    EXPECT_EQ(journaux, 1) << "a file not made shows the journal";
    d.reject();
}

TEST_F(DialogueSchema, ActualiserLesDatesPrendUneEtapeEtMarqueLeDocument)
{
    TModeleDlg122 m(sch, journal);
    // Updating the dates is one step with one mark, and the file is marked as changed.
    m.ActualiserDates(Sauver(), QStringLiteral("Modifier & Exporter le schéma"));
    EXPECT_TRUE(m.FichierSale);
    EXPECT_EQ(marques, 1);
    EXPECT_EQ(etapes.size(), 1);
}

} // namespace

namespace {

TEST_F(DialogueSchema, LesBarresDeFeuillesNeChoisissentPasSeules)
{
    // Setting the sheet bars up must leave the visible sheet chosen.
    TDlg122 d(sch, Sauver(), journal);
    d.show();
    // Setting the sheet bars up on opening leaves the visible-sheet choice checked in both
    // dialogs.
    EXPECT_TRUE(d.RBP1->isChecked());
    TDlg104 p(sch, Sauver(), nullptr, ImprimanteA4());
    p.show();
    EXPECT_TRUE(p.RB100->isChecked());
    // RB110 can still be chosen after opening, and stays checked.
    p.RB110->setChecked(true);
    EXPECT_TRUE(p.RB110->isChecked());
}

} // namespace
