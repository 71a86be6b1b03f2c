#pragma once
// The block file dialogs of the document window, with the block preview beside
// the file list of the open dialog, and the glue that puts a block's picture on
// the clipboard or saves a drawing surface as a PNG picture.

#include <QFileDialog>
#include <QImage>
#include <QString>

#include <functional>

class QLabel;
struct TListesImage;

// Qt's own file dialog (the desktop's cannot take a pane) on block files, with
// a preview pane that follows the file under the cursor. A file whose preview
// cannot be made shows the reason in the pane instead of a picture.
class BlockOpenDialog : public QFileDialog {
    Q_OBJECT

public:
    // The picture of a file at a size; a null image with the reason when none.
    using Apercu = std::function<QImage(const QString& chemin, QSize taille, QString& erreur)>;

    static constexpr int TaillePanneau = 220;

    BlockOpenDialog(QWidget* parent, const QString& dossier, Apercu apercu);
    BlockOpenDialog(QWidget* parent, const QString& dossier);

    QLabel* Panneau() const { return m_panneau; }
    // The file the pane shows; empty when none.
    const QString& FichierApercu() const { return m_fichier; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Afficher(const QString& chemin);

    Apercu m_apercu;
    QLabel* m_panneau = nullptr;
    QString m_fichier;
    // The dialog widened, once, for the folder it opened in.
    bool m_elargi = false;
};

// The preview of a block file: the block fitted on a white ground.
QImage ApercuBloc(const QString& chemin, QSize taille, QString& erreur);

// Asks for a block file to open, starting in the folder; empty when cancelled.
QString OuvrirFichierBloc(QWidget* parent, const QString& dossier);
// Asks for the block file to write ("qvb" added when missing); empty when cancelled.
QString EnregistrerFichierBloc(QWidget* parent, const QString& dossier);

// Draws the lists into the clipboard picture and puts it on the clipboard: the
// bitmap, with the SVG picture beside it when vector pictures are asked for.
void ExporterVersPressePapier(const TListesImage& AListes, const QString& AFileName, int ALargeur, int AHauteur);

// Asks for a PNG file name (proposed AFileName, in the user's documents
// folder) and saves what the drawing surface shows. False when cancelled or
// when the file could not be written (the failure is told).
bool SauverImagePNG(QWidget* AOwner, QWidget* Paint, const QString& AFileName);
