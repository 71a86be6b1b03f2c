/*
 * Tests of the label dialog, both its model TModeleDlgLabel without a window and its form TDlg103
 * through its controls, plus the shape pictures from ImageFormeLabel. The fixture gives each test
 * a schema, an undo list and a snapshot factory. Labels are added at font height 300, so a changed
 * height shows which labels received the dialog's font. The form tests give each dialog a settings
 * file in a temporary directory, so the states one dialog leaves can be read back by the next.
 */
#include "gui/dialogs/objects/dlglabel.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "gui/controls/saisiepolice.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class DialogueLabel : public ::testing::Test {
protected:
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};
    // Counts the callbacks run by the edit steps Sauver builds; after one modify it should read 1,
    // and after a placing or a refusal 0.
    int marques = 0;

    // Options are reset before each test, because tests read their colours and one test changes
    // BtnSurgissant.
    void SetUp() override { InitOption(OptionCAO); }

    // Adds a simple-shape label of height 300 on the given sheet to the schema's list; the
    // returned pointer lets the test read the label after Appliquer.
    TLabele* Label(const QString& texte, int folio)
    {
        auto* l = new TLabele(TPoint{0, 0}, texte, la_sim, 300);
        l->SetFolio(folio);
        sch.ListLa.Add(l);
        return l;
    }
    // Each call with an operation name builds one edit step on sch and annuler, labelled by that
    // name, whose callback bumps marques.
    TSauverEtape Sauver()
    {
        return [this](const QString& op) {
            return std::make_unique<TEtapeEdition>(sch, annuler, op, [this] { ++marques; });
        };
    }
    // Texts in the document's own list order, used to show that the dialog's sorting leaves that
    // order alone.
    QStringList Textes() const
    {
        QStringList r;
        for (int i = 0; i < sch.ListLa.Count(); ++i)
            r << sch.ListLa.Label(i)->Text;
        return r;
    }
};

// A2 and a2 count as one entry, compared without case, and the sort is natural: A2 comes before
// A10 because 2 < 10, though "A10" sorts first as a plain string. Preparer also gives the new
// label height 400 and option colour 8.
TEST_F(DialogueLabel, OpeningListsEachTextOnceInNaturalOrderAndLeavesTheDocumentsOrder)
{
    Label("A10", 0);
    Label("b1", 0);
    Label("A2", 0);
    Label("a2", 0);
    TLabele nouveau;
    TModeleDlgLabel m(sch, nouveau, aPlacer);
    m.Preparer();
    ASSERT_EQ(m.LabelsPresents.size(), 3) << "A2 and a2 are one entry";
    EXPECT_EQ(m.LabelsPresents[0].toUpper(), QStringLiteral("A2"));
    EXPECT_EQ(m.LabelsPresents[1], QStringLiteral("A10")) << "A2 before A10";
    EXPECT_EQ(m.LabelsPresents[2], QStringLiteral("b1"));
    EXPECT_EQ(Textes().join(','), QStringLiteral("A10,b1,A2,a2")) << "the document's list is not reordered";
    EXPECT_EQ(m.Legende(), QStringLiteral("Placer un label"));
    EXPECT_EQ(nouveau.Police.Haut, 400);
    EXPECT_EQ(nouveau.Police.Color, OptionCAO.Couleur[8]);
    EXPECT_EQ(m.NoteSchema(), QStringLiteral("( 4 )"));
}

// Empty text is accepted, while the middle dot, the currency sign, a line feed and a carriage
// return are each refused.
TEST_F(DialogueLabel, ForbiddenCharactersAreRefusedAndEmptyTextAccepted)
{
    TLabele nouveau;
    TModeleDlgLabel m(sch, nouveau, aPlacer);
    const struct {
        QString texte;
        bool accepte;
    } cas[] = {
        {"", true},
        {"VCC", true},
        {QString::fromUtf8("A·B"), false},
        {QString::fromUtf8("A¤"), false},
        {"A\nB", false},
        {"A\rB", false},
    };
    for (const auto& c : cas) {
        m.Texte = c.texte;
        EXPECT_EQ(m.TexteAccepte(), c.accepte) << c.texte.toStdString();
    }
}

// In place mode Appliquer does not touch other labels. With sheet 2 active, LabelsDonnesPolice
// holds only a, and DonnerPoliceAuxLabels writes the font to it afterwards. No snapshot is taken.
TEST_F(DialogueLabel, FontGoesToTheLabelsOfTheActiveSheetOnly)
{
    sch.Dive.FActif = 2;
    TLabele* a = Label("X", 2);
    TLabele* b = Label("Y", 1);
    TLabele nouveau;
    TModeleDlgLabel m(sch, nouveau, aPlacer);
    m.Preparer();
    m.Texte = "Z";
    m.Police.Haut = 777;
    m.AppFeuille = true;
    m.Appliquer(Sauver());
    EXPECT_EQ(a->Police.Haut, 300) << "left to the placing tool, after its step";
    EXPECT_EQ(m.LabelsDonnesPolice(), TObjetsEtape{a});
    m.DonnerPoliceAuxLabels();
    EXPECT_EQ(a->Police.Haut, 777);
    EXPECT_EQ(b->Police.Haut, 300);
    EXPECT_TRUE(m.RafraichirSchema);
    EXPECT_EQ(nouveau.Text, QStringLiteral("Z"));
    EXPECT_FALSE(annuler.Valide()) << "no snapshot in place mode";
}

// AppMemeTexte reaches "VCC" on another sheet but not "vcc". Modify mode takes exactly one
// snapshot, labelled with the dialog's caption.
TEST_F(DialogueLabel, SameTextIsCaseSensitiveAndModifyTakesOneSnapshot)
{
    TLabele* l = Label("VCC", 0);
    TLabele* meme = Label("VCC", 1);
    TLabele* autre = Label("vcc", 0);
    TModeleDlgLabel m(sch, *l, aModifier);
    m.Preparer();
    EXPECT_EQ(m.Texte, QStringLiteral("VCC"));
    EXPECT_EQ(m.Legende(), QStringLiteral("Modifier un label"));
    m.Police.Haut = 555;
    m.Tipe = la_ESD;
    m.AppMemeTexte = true;
    m.Appliquer(Sauver());
    EXPECT_EQ(meme->Police.Haut, 555);
    EXPECT_EQ(autre->Police.Haut, 300);
    EXPECT_EQ(l->Tipe, la_ESD);
    EXPECT_TRUE(annuler.Valide());
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Modifier un label"));
    EXPECT_EQ(marques, 1);
}

// A refused text leaves the dialog open with one message and the label untouched; a later valid OK
// writes the text and the shape. Both dialogs use the same settings file etats.
TEST_F(DialogueLabel, WidgetRefusesForbiddenTextAndStaysOpen)
{
    RecordingSink sink;
    TLabele nouveau;
    TModeleDlgLabel m(sch, nouveau, aPlacer);
    TempDir dir;
    const QString etats = dir.Chemin(QStringLiteral("dlg.ini"));
    auto d0 = std::make_unique<TDlg103>(m, Sauver(), nullptr, etats);
    TDlg103& d = *d0;
    EXPECT_TRUE(d.RB[la_sim]->isChecked());
    d.show();
    d.Edit1->setText(QString::fromUtf8("A·"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(nouveau.Text.isEmpty());
    // A shape of the right-hand column is the one chosen: one choice over the boxes.
    d.RB[la_S_D]->setChecked(true);
    EXPECT_FALSE(d.RB[la_sim]->isChecked());
    d.Edit1->setText("OUT");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(nouveau.Text, QStringLiteral("OUT"));
    EXPECT_EQ(nouveau.Tipe, la_S_D);
    d.CBApp2->setChecked(true);
    TPolice police = d.SP->Police();
    police.Haut = 650;
    d.SP->SetPolice(police);
    // The first dialog is destroyed before the second opens on the same file, which must then show
    // the shape, the box, the font height 650 and the text "OUT".
    d0.reset();

    // The next label opens with the shape, the boxes, the font and the text of
    // the last one.
    TLabele suivant;
    TModeleDlgLabel m2(sch, suivant, aPlacer);
    TDlg103 d2(m2, Sauver(), nullptr, etats);
    EXPECT_TRUE(d2.RB[la_S_D]->isChecked());
    EXPECT_TRUE(d2.CBApp2->isChecked());
    EXPECT_EQ(d2.SP->Police().Haut, 650);
    EXPECT_EQ(d2.Edit1->text(), QStringLiteral("OUT"));
}

// The picture an icon shows, in the format of the shape pictures.
QImage ImageIcone(const QIcon& AIcone, QSize ATaille)
{
    // The icon is converted to ARGB32 so that QImage equality against ImageFormeLabel's pictures
    // compares pixels, not formats.
    return AIcone.pixmap(ATaille).toImage().convertToFormat(QImage::Format_ARGB32);
}

int PixelsEncres(const QImage& AImage)
{
    // Counts pixels with non-zero alpha, that is, pixels drawn over a transparent background.
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += qAlpha(AImage.pixel(x, y)) != 0;
    return n;
}

TEST(ImageFormeLabel, EveryShapeHasItsOwnPictureOfOneSize)
{
    constexpr std::array<TTypeLabel, 9> formes{la_sim, la_siD, la_siG, la_E_D, la_S_G,
                                               la_ESG, la_E_G, la_S_D, la_ESD};
    // Every picture must match la_sim's size and draw something; the nested loop then compares all
    // 36 pairs of the nine pictures.
    std::vector<QImage> images;
    for (TTypeLabel f : formes) {
        const QImage image = ImageFormeLabel(f);
        EXPECT_EQ(image.size(), ImageFormeLabel(la_sim).size()) << int(f);
        EXPECT_GT(PixelsEncres(image), 0) << int(f);
        images.push_back(image);
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << int(formes[i]) << " and " << int(formes[j]);
    // A framed shape draws more than the text alone.
    EXPECT_GT(PixelsEncres(images[la_ESD]), PixelsEncres(images[la_sim]));
}

TEST_F(DialogueLabel, EachChoiceShowsThePictureOfTheShapeItChooses)
{
    TempDir dir;
    const QString etats = dir.Chemin(QStringLiteral("dlg.ini"));
    struct Cas {
        TTypeLabel forme;
        const char* bouton;
        const char* nom;
    };
    // The buttons by the shape they choose, with the name their state is kept under.
    const Cas cas[] = {{la_sim, "Aucun", "RB200"},  {la_siD, "Droite", "RB201"}, {la_siG, "Gauche", "RB202"},
                       {la_E_D, "Sortie", "RB207"}, {la_S_G, "Entrée", "RB203"}, {la_ESG, "E / S", "RB208"},
                       {la_E_G, "Entrée", "RB206"}, {la_S_D, "Sortie", "RB204"}, {la_ESD, "E / S", "RB205"}};
    for (const Cas& c : cas) {
        // Each label is opened in modify mode on its own shape, so the checked button must be the
        // one for that shape.
        TLabele l(TPoint{0, 0}, QStringLiteral("N"), c.forme, 300);
        TModeleDlgLabel m(sch, l, aModifier);
        TDlg103 d(m, Sauver(), nullptr, etats);
        const QImage attendue = ImageFormeLabel(c.forme);
        // The checked choice is the label's shape and carries its picture.
        QRadioButton* coche = nullptr;
        for (QRadioButton* rb : d.RB)
            if (rb->isChecked())
                coche = rb;
        ASSERT_NE(coche, nullptr);
        EXPECT_EQ(coche->text(), QString::fromUtf8(c.bouton)) << int(c.forme);
        EXPECT_EQ(coche->objectName(), QString::fromLatin1(c.nom)) << int(c.forme);
        EXPECT_EQ(ImageIcone(coche->icon(), attendue.size()), attendue) << int(c.forme);
        // Choosing another picture chooses its shape.
        const TTypeLabel autre = c.forme == la_ESD ? la_sim : static_cast<TTypeLabel>(c.forme + 1);
        QRadioButton* rb = d.RB[autre];
        EXPECT_EQ(ImageIcone(rb->icon(), attendue.size()), ImageFormeLabel(autre));
        rb->setChecked(true);
        d.accept();
        EXPECT_EQ(l.Tipe, autre);
    }
}

// A new label takes the labels' colour of the options, yellow at first: its
// font is still described in a colour the dialog's face lets one read.
TEST_F(DialogueLabel, TheFontOfANewLabelIsDescribedReadably)
{
    TempDir dir;
    TLabele l;
    TModeleDlgLabel m(sch, l, aPlacer);
    TDlg103 d(m, Sauver(), nullptr, dir.Chemin(QStringLiteral("dlg.ini")));
    // A new label gets yellow from the options. The font's description uses the application's text
    // colour, not the font's, so it stays readable.
    ASSERT_EQ(d.SP->Police().Color, clYellow);
    EXPECT_EQ(d.SP->LabP->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
}

TEST_F(DialogueLabel, FontEntryButtonsFollowThePopUpOption)
{
    TempDir dir;
    const QString etats = dir.Chemin(QStringLiteral("dlg.ini"));
    // For each setting of BtnSurgissant the font entry shows its buttons exactly when the option
    // is set. SetUp restores the option for the next test.
    for (const bool surgissant : {true, false}) {
        OptionCAO.BtnSurgissant = surgissant;
        TLabele l;
        TModeleDlgLabel m(sch, l, aPlacer);
        TDlg103 d(m, Sauver(), nullptr, etats);
        EXPECT_EQ(d.SP->AfficherBtn(), surgissant);
        EXPECT_EQ(d.SP->TexteEx, QStringLiteral("Label"));
    }
}

} // namespace
