/*
 * Builds the block file dialogs and the picture exports of the document window. BlockOpenDialog is
 * Qt's non-native file dialog with a fixed-size label added beside its lists. Each currentChanged
 * signal runs Afficher, which asks the preview function (ApercuBloc by default) for a picture of a
 * .qvb file and shows either the picture or the error text. showEvent widens the dialog once, so
 * the folder box can show the whole folder it opens in. The free functions wrap the open and save
 * dialogs, and put block pictures on the clipboard or save a widget as a PNG file.
 */
#include "gui/docwindow/blockopendialog.h"

#include "core/platform/canvas.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "core/render/blockimage.h"
#include "gui/platform/bornesecran.h"
#include "gui/platform/dialoguesauver.h"
#include "gui/platform/textesimple.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QVBoxLayout>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

const QString FiltreBloc = QStringLiteral("Bloc de schéma Qorvela QVB (*.qvb)");
const QString ExtensionBloc = QStringLiteral("qvb");

// Shared by the open and save dialogs, so both use the same filter and default suffix. The
// non-native option gives the widget-based dialog whose splitter and folder box the open dialog
// looks up by name.
void PreparerDialogueBloc(QFileDialog& d, const QString& dossier)
{
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setNameFilter(FiltreBloc);
    d.setDefaultSuffix(ExtensionBloc);
    if (!dossier.isEmpty())
        d.setDirectory(dossier);
}

} // namespace

BlockOpenDialog::BlockOpenDialog(QWidget* parent, const QString& dossier, Apercu apercu)
    : QFileDialog(parent), m_apercu(std::move(apercu))
{
    setWindowTitle(QStringLiteral("Ouvrir un bloc"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    PreparerDialogueBloc(*this, dossier);

    // Fixed to TaillePanneau on both sides, so the size handed to the preview function is the
    // contents rectangle inside that square.
    m_panneau = new TLibelle(this);
    m_panneau->setObjectName(QStringLiteral("apercuBloc"));
    m_panneau->setFixedSize(TaillePanneau, TaillePanneau);
    m_panneau->setAlignment(Qt::AlignCenter);
    m_panneau->setWordWrap(true);
    m_panneau->setFrameShape(QFrame::StyledPanel);
    m_panneau->setAutoFillBackground(true);
    QPalette p = m_panneau->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_panneau->setPalette(p);
    // The pane stands at the right of the lists, in their splitter: as a
    // column of the dialog's own grid it would take its width from the
    // folder and type boxes, which would then show no more than a few
    // letters of the folder and of the type.
    if (auto* listes = findChild<QSplitter*>(QStringLiteral("splitter"))) {
        // The pane sits in a column with a stretch under it, so it stays at the top. The column is
        // fixed-width and not collapsible, so dragging the splitter cannot hide it. The dialog
        // grows by the pane plus one handle, so the lists keep their width.
        auto* colonne = new QWidget(listes);
        auto* disposition = new QVBoxLayout(colonne);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(m_panneau);
        disposition->addStretch();
        colonne->setFixedWidth(TaillePanneau);
        listes->addWidget(colonne);
        listes->setCollapsible(listes->indexOf(colonne), false);
        resize(width() + TaillePanneau + listes->handleWidth(), height());
    } else if (auto* grille = qobject_cast<QGridLayout*>(layout())) {
        grille->addWidget(m_panneau, 0, grille->columnCount(), grille->rowCount(), 1, Qt::AlignTop);
    }

    // currentChanged follows the highlighted entry, so the pane tracks the file under the cursor;
    // a folder or a non-block path clears it.
    connect(this, &QFileDialog::currentChanged, this, &BlockOpenDialog::Afficher);
}

BlockOpenDialog::BlockOpenDialog(QWidget* parent, const QString& dossier) : BlockOpenDialog(parent, dossier, ApercuBloc)
{
}

void BlockOpenDialog::showEvent(QShowEvent* e)
{
    QFileDialog::showEvent(e);
    // Only the first show widens the dialog; later shows keep whatever size the user gave it.
    if (m_elargi)
        return;
    m_elargi = true;
    // The folder box shortens a folder it lacks the room for in its middle,
    // where the folders the user knows it by lie: the dialog widens for the
    // folder it opens in, up to two thirds of the screen.
    auto* dossier = findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    if (!dossier || !layout())
        return;
    // The layout is activated first, so the combo box has its final size before its edit field is
    // measured.
    layout()->activate();
    QStyleOptionComboBox opt;
    opt.initFrom(dossier);
    opt.editable = dossier->isEditable();
    const QRect champ = dossier->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField,
                                                         dossier);
    const int icone = dossier->itemIcon(dossier->currentIndex()).isNull() ? 0 : dossier->iconSize().width() + 4;
    // The shortfall is the text width, plus the icon (its width plus 4) when there is one, plus 4,
    // less the width of the edit field. Example: text 300, icon 16 and field 250 give 300 + 20 + 4
    // − 250 = 74 pixels.
    const int manque = dossier->fontMetrics().horizontalAdvance(dossier->currentText()) + icone + 4 - champ.width();
    if (manque <= 0)
        return;
    // A dialog already at or past two thirds of the work area is left as it is; otherwise it grows
    // by the shortfall, but no wider than that cap.
    const int plafond = ZoneTravail(this).width() * 2 / 3;
    if (width() < plafond)
        resize(std::min(width() + manque, plafond), height());
}

void BlockOpenDialog::Afficher(const QString& chemin)
{
    // Both the pane and m_fichier are cleared first, so FichierApercu is empty whenever no block
    // is shown; the suffix test ignores case.
    m_panneau->clear();
    m_fichier.clear();
    const QFileInfo info(chemin);
    if (!info.isFile() || info.suffix().compare(ExtensionBloc, Qt::CaseInsensitive) != 0)
        return;
    m_fichier = chemin;
    QString erreur;
    // With no preview function, or a null image, the pane shows the error text, which stays empty
    // if nothing was set.
    const QImage image = m_apercu ? m_apercu(chemin, m_panneau->contentsRect().size(), erreur) : QImage();
    if (image.isNull())
        m_panneau->setText(erreur);
    else
        m_panneau->setPixmap(QPixmap::fromImage(image));
}

QImage ApercuBloc(const QString& chemin, QSize taille, QString& erreur)
{
    TPrevue_QVB prevue;
    if (!prevue.LoadFromFile(chemin)) {
        erreur = prevue.Erreur();
        return QImage();
    }
    // The size is raised to at least 1 × 1, so a zero-size pane still gives a valid image.
    QImage image(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas cv(&image);
        prevue.Draw(cv, {0, 0, image.width(), image.height()});
    }
    return image;
}

QString OuvrirFichierBloc(QWidget* parent, const QString& dossier)
{
    BlockOpenDialog d(parent, dossier);
    if (d.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string instead of failing when no file is selected.
    return d.selectedFiles().value(0);
}

QString EnregistrerFichierBloc(QWidget* parent, const QString& dossier)
{
    TDialogueSauver d(parent, QStringLiteral("Sauver un bloc"));
    PreparerDialogueBloc(d, dossier);
    if (d.exec() != QDialog::Accepted)
        return QString();
    return d.selectedFiles().value(0);
}

void ExporterVersPressePapier(const TListesImage& AListes, const QString& AFileName, int ALargeur, int AHauteur)
{
    const TImagePressePapier image = CreerImagePressePapier(AListes, AFileName, ALargeur, AHauteur);
    // Nothing reaches the clipboard when no bitmap could be made.
    if (image.Bitmap.isNull())
        return;
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* donnees = new QMimeData;
    donnees->setImageData(image.Bitmap);
    if (!image.Svg.isEmpty())
        donnees->setData(QStringLiteral("image/svg+xml"), image.Svg);
    QGuiApplication::clipboard()->setMimeData(donnees);
}

bool SauverImagePNG(QWidget* AOwner, QWidget* Paint, const QString& AFileName)
{
    TDialogueSauver d(AOwner);
    d.setNameFilter(QStringLiteral("Image PNG (*.png)"));
    d.setDefaultSuffix(QStringLiteral("png"));
    d.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    d.selectFile(AFileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    const QString fichier = d.selectedFiles().constFirst();
    // The widget's current contents are grabbed, encoded to PNG in memory, then written in one
    // piece; an encoding or writing failure both lead to the warning with the file name and any
    // error text the write gave.
    const QImage image = Paint->grab(QRect(0, 0, Paint->width(), Paint->height())).toImage();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QString erreur;
    if (image.save(&tampon, "PNG") && EcrireOctetsAtomique(fichier, octets, &erreur))
        return true;
    AfficherAvertissement(QStringLiteral("L'image n'a pas pu être enregistrée:\r") + fichier + QLatin1Char('\r') +
                          erreur);
    return false;
}
