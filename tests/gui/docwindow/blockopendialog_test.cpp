/*
 * Tests the dialog for opening a block file, the helpers that save and open block files through
 * it, and the exports of a block's picture to a PNG file and to the clipboard. Each dialog test
 * builds the dialog on a fresh temporary folder, shows it and waits for its list to fill, since
 * the folder is listed while the event loop runs. Modal helpers are driven by a zero-delay timer
 * that finds the dialog through the active modal widget once the helper's own event loop has
 * started. The preview pane is read back through the dialog's `Panneau()` and `FichierApercu()`.
 */
#include "gui/docwindow/blockopendialog.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/libraries/block.h"
#include "core/render/blockimage.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A folder holding a good block file, a broken one and a file of another kind.
class DialogueBloc : public ::testing::Test {
protected:
    // A new temporary folder for each test, so no test sees another's files.
    TempDir dir;

    // The broken sample is copied under the name `abime.qvb`, which the tests click by.
    // `notes.txt` is there to be hidden by the block filter. An ASSERT failing here stops the test
    // before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("blocks/resistance.qvb")),
                                dir.Chemin(QStringLiteral("resistance.qvb"))));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("blocks/ligne_abimee.qvb")),
                                dir.Chemin(QStringLiteral("abime.qvb"))));
        EcrireOctets(dir.Chemin(QStringLiteral("notes.txt")), "texte");
    }

    // Clicks the line of the file in the dialog's list, once the folder is listed.
    static void Cliquer(BlockOpenDialog& d, const QString& nom)
    {
        // The list is found by its object name, so the dialog must be built from widgets that
        // carry that name.
        auto* liste = d.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(liste, nullptr);
        QModelIndex ligne;
        // Polls until the row appears, because the folder fills in after the dialog shows. Every
        // row is scanned on each try, and the last match is kept. If the name never appears, the
        // wait times out and the test fails.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QAbstractItemModel* m = liste->model();
            for (int i = 0; i < m->rowCount(liste->rootIndex()); ++i) {
                const QModelIndex idx = m->index(i, 0, liste->rootIndex());
                if (idx.data().toString() == nom)
                    ligne = idx;
            }
            return ligne.isValid();
        }));
        // `visualRect` is in viewport coordinates, so the click goes to the viewport at the row's
        // centre, which selects the file.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ligne).center());
    }

    // Stops at the first pixel that is not pure white. An empty or all-white image gives false, so
    // a blank preview fails the test.
    static bool ADesPixelsNonBlancs(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
};

TEST_F(DialogueBloc, LeDialogueNeMontreQueLesBlocs)
{
    BlockOpenDialog d(nullptr, dir.Dossier());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ouvrir un bloc"));
    EXPECT_EQ(d.nameFilters(), QStringList{QStringLiteral("Bloc de schéma Qorvela QVB (*.qvb)")});
    EXPECT_EQ(d.defaultSuffix(), QStringLiteral("qvb"));
    EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
    d.show();
    auto* liste = d.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(liste, nullptr);
    // At least two rows are awaited: the two `.qvb` files. `notes.txt` must stay out of the list
    // for the comparison below to hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount(liste->rootIndex()) >= 2; }));
    QStringList noms;
    for (int i = 0; i < liste->model()->rowCount(liste->rootIndex()); ++i)
        noms << liste->model()->index(i, 0, liste->rootIndex()).data().toString();
    // The model's row order is not something the test relies on, so the names are sorted before
    // they are compared.
    noms.sort();
    EXPECT_EQ(noms, (QStringList{QStringLiteral("abime.qvb"), QStringLiteral("resistance.qvb")}));
    EXPECT_TRUE(d.Panneau()->isVisible());
}

// The preview pane takes a column of its own: the folder and type boxes keep
// the room to show a usual folder and the type whole beside it.
TEST_F(DialogueBloc, LesBoitesDuDossierEtDuTypeMontrentLeurTexteEntier)
{
    // A folder name with spaces and an apostrophe gives the folder box a text of ordinary length.
    const QString blocs = dir.Chemin(QStringLiteral("blocs de l'atelier"));
    ASSERT_TRUE(QDir().mkpath(blocs));
    BlockOpenDialog d(nullptr, blocs);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Lets the layout settle after the window is exposed, so widths are measured as they are
    // shown.
    QCoreApplication::processEvents();
    for (const char* nom : {"lookInCombo", "fileTypeCombo"}) {
        SCOPED_TRACE(nom);
        auto* cb = d.findChild<QComboBox*>(QLatin1String(nom));
        ASSERT_NE(cb, nullptr);
        ASSERT_TRUE(cb->isVisible());
        const QString texte = cb->currentText();
        ASSERT_FALSE(texte.isEmpty());
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.editable = cb->isEditable();
        // The part of the box where text is drawn, as the current style lays it out, which is
        // narrower than the box itself.
        const QRect champ = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        // The folder box draws its folder's icon before the text.
        const int icone = cb->itemIcon(cb->currentIndex()).isNull() ? 0 : cb->iconSize().width() + 4;
        // The room left after the icon (with a 16 px icon, 20 px is taken off) must fit the whole
        // text in the box's own font.
        EXPECT_GE(champ.width() - icone, cb->fontMetrics().horizontalAdvance(texte))
            << texte.toStdString() << " in a box " << cb->width() << " px wide";
        const QRect boite(cb->mapTo(&d, QPoint(0, 0)), cb->size());
        // The box, mapped into dialog coordinates, must not overlap the preview pane.
        EXPECT_FALSE(boite.intersects(QRect(d.Panneau()->mapTo(&d, QPoint(0, 0)), d.Panneau()->size())));
    }
}

TEST_F(DialogueBloc, LePanneauMontreLeBlocSousLeCurseur)
{
    BlockOpenDialog d(nullptr, dir.Dossier());
    d.show();
    Cliquer(d, QStringLiteral("resistance.qvb"));
    EXPECT_TRUE(d.FichierApercu().endsWith(QStringLiteral("resistance.qvb")));
    const QPixmap image = d.Panneau()->pixmap();
    ASSERT_FALSE(image.isNull());
    // The picture is drawn to fill the pane's contents exactly.
    EXPECT_EQ(image.size(), d.Panneau()->contentsRect().size());
    EXPECT_TRUE(ADesPixelsNonBlancs(image.toImage()));
}

// A broken file shows why instead of a picture, and the dialog goes on.
TEST_F(DialogueBloc, UnBlocAbimeLaisseLePanneauVideAvecLaRaison)
{
    BlockOpenDialog d(nullptr, dir.Dossier());
    d.show();
    // The good file is clicked first so the pane holds a picture, which the broken file must then
    // clear.
    Cliquer(d, QStringLiteral("resistance.qvb"));
    Cliquer(d, QStringLiteral("abime.qvb"));
    EXPECT_TRUE(d.FichierApercu().endsWith(QStringLiteral("abime.qvb")));
    EXPECT_TRUE(d.Panneau()->pixmap().isNull());
    // The reason names the section and line where reading failed.
    EXPECT_TRUE(d.Panneau()->text().contains(QStringLiteral("Section #Jonction, ligne 13")))
        << d.Panneau()->text().toStdString();
    EXPECT_TRUE(d.Panneau()->text().contains(QStringLiteral("abime.qvb")));
    EXPECT_TRUE(d.isVisible());
}

TEST_F(DialogueBloc, OuvrirRendLeFichierChoisiOuRien)
{
    // Runs once `OuvrirFichierBloc` has entered its modal loop and the dialog is the active modal
    // widget. It selects the good file and accepts.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<BlockOpenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->selectFile(dir.Chemin(QStringLiteral("resistance.qvb")));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(OuvrirFichierBloc(nullptr, dir.Dossier()), dir.Chemin(QStringLiteral("resistance.qvb")));

    // Closing the dialog without accepting makes the helper return an empty string.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(OuvrirFichierBloc(nullptr, dir.Dossier()).isEmpty());
}

TEST_F(DialogueBloc, SauverAjouteLExtensionDesBlocs)
{
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sauver un bloc"));
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        // The name is given without an extension, and the result must end in `.qvb`.
        d->selectFile(dir.Chemin(QStringLiteral("nouveau")));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(EnregistrerFichierBloc(nullptr, dir.Dossier()), dir.Chemin(QStringLiteral("nouveau.qvb")));
}

// --- Pictures --------------------------------------------------------------------------

TEST(ImageBloc, SauverImagePNGEnregistreCeQueMontreLaSurface)
{
    TempDir dir;
    QLabel surface;
    // A fixed 40×30 red surface, so the saved picture can be checked for both size and colour.
    surface.setFixedSize(40, 30);
    surface.setAutoFillBackground(true);
    QPalette p = surface.palette();
    p.setColor(QPalette::Window, Qt::red);
    surface.setPalette(p);
    surface.show();

    const QString fichier = dir.Chemin(QStringLiteral("apercu.png"));
    QString propose;
    // Records the name the dialog proposes before replacing it with `apercu`, which has no suffix.
    // The file is still expected as `apercu.png`.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        propose = d->selectedFiles().value(0);
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Image PNG (*.png)")});
        d->selectFile(dir.Chemin(QStringLiteral("apercu")));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(SauverImagePNG(nullptr, &surface, QStringLiteral("Aperçu avant impression")));
    // The proposed name is the title passed in, followed by `.png`.
    EXPECT_EQ(QFileInfo(propose).fileName(), QStringLiteral("Aperçu avant impression.png"));
    const QImage image(fichier);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::red));

    // Closing the save dialog makes `SauverImagePNG` return false.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(SauverImagePNG(nullptr, &surface, QStringLiteral("autre")));
}

TEST(ImageBloc, LaCopieDUnBlocMetSonImageDansLePressePapier)
{
    // `OptionCAO` is global, so it is saved here and restored at the end.
    const TOption sauvegarde = OptionCAO;
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    // One sheet and one wire across the middle of the block's 2000×1000 rectangle.
    doc.ListF.Add(new TFilBus({0, 500}, {2000, 500}, TTipeBusFil::fil, 0));
    TBlock b;
    ASSERT_TRUE(b.Creer(doc, {0, 0}, {2000, 1000}, false));
    TListObjet fils, entrees;
    const TListesImage listes = ListesImageBloc(b, fils, entrees);

    // With the WMF option off, only a raster image goes to the clipboard.
    OptionCAO.Export_FormatWMF = false;
    ExporterVersPressePapier(listes, QString(), 2000, 1000);
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    ASSERT_TRUE(donnees->hasImage());
    // The 2000×1000 block becomes a 200×100 image: one pixel for every ten units.
    EXPECT_EQ(qvariant_cast<QImage>(donnees->imageData()).size(), QSize(200, 100));
    EXPECT_FALSE(donnees->hasFormat(QStringLiteral("image/svg+xml")));

    // With the WMF option on and both file outputs off, SVG data is put on the clipboard.
    OptionCAO.Export_FormatWMF = true;
    OptionCAO.Export_FichierWMF = false;
    OptionCAO.Export_FichierEMF = false;
    ExporterVersPressePapier(listes, QString(), 2000, 1000);
    donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    EXPECT_TRUE(donnees->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(donnees->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    OptionCAO = sauvegarde;
}

} // namespace
