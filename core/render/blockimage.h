#pragma once
// The pictures of blocks: the preview of a block file that the block open
// dialog shows, and the picture of a selection that the copy commands put on
// the clipboard (a bitmap, or an SVG picture where a vector picture is asked
// for, also saved beside the document on request).

#include "core/foundation/records.h"
#include "core/platform/types.h"
#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class Canvas;
class QIODevice;
class TBlock;
class TListObjet;
struct TRect;

// Draws the block on the canvas under the drawing state, its symbols' pins
// with the symbol parameters; the title-block objects when ACartouche.
void DessinerBlock(Canvas& CV, const TBlock& ABlock, bool ACartouche, const TEtatDessin& E,
                   const TParametresDessinSymbole& P);

// A block file read for its preview. It owns its block. A file that cannot be
// read or is malformed gives an empty preview, with the reason in Erreur.
class TPrevue_QVB {
public:
    TPrevue_QVB();
    ~TPrevue_QVB();
    TPrevue_QVB(const TPrevue_QVB&) = delete;
    TPrevue_QVB& operator=(const TPrevue_QVB&) = delete;

    // Copies another preview: its block, box, size and emptiness.
    void Assign(const TPrevue_QVB& Source);
    // Reads the stream from its start. False, with the preview empty and the
    // reason in Erreur, when the block cannot be read.
    bool LoadFromStream(QIODevice& Stream);
    bool LoadFromFile(const QString& AFileName);
    // Draws the block fitted and centred in the rectangle of the canvas, on a
    // white ground, under a drawing state of its own; nothing for an empty
    // preview. The block is left as it is.
    void Draw(Canvas& ACanvas, const TRect& Rect) const;

    // The block's extent in hundredths of a millimetre (50 for a flat one).
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    bool Empty() const { return FEmpty; }
    const TTaille& Taille() const { return FTaille; }
    const TBlock& Bloc() const { return *FBlo; }
    const QString& Erreur() const { return FErreur; }

private:
    std::unique_ptr<TBlock> FBlo;
    bool FEmpty = true;
    int FWidth = 0;
    int FHeight = 0;
    TTaille FTaille = TailleInitiale;
    QString FErreur;

    void Vider(const QString& AErreur);
};

// The lists of a picture of the clipboard, as references. Wires hold TFilBus
// and bus entries TEntreBus objects; a nil list draws nothing.
struct TListesImage {
    const TListObjet* Logos = nullptr;
    const TListObjet* Symboles = nullptr;
    const TListObjet* Fils = nullptr;
    const TListObjet* EntreBus = nullptr;
    const TListObjet* Jonctions = nullptr;
    const TListObjet* Labels = nullptr;
    const TListObjet* DessinsSansTexte = nullptr;
    const TListObjet* DessinsAvecTexte = nullptr;
    const TListObjet* Courbes = nullptr;
    const TListObjet* Textes = nullptr;
    const TListObjet* ZonesTexte = nullptr;
    const TListObjet* CartoucheLogos = nullptr;
    const TListObjet* CartoucheTextes = nullptr;
    const TListObjet* CartoucheDessins = nullptr;
};

// The picture for the clipboard: the bitmap, and the SVG text when a vector
// picture is asked for.
struct TImagePressePapier {
    QImage Bitmap;
    QByteArray Svg;
};

// Draws the lists into a picture of ALargeur × AHauteur hundredths of a
// millimetre (the selection starts at the origin), at one pixel per tenth of a
// millimetre. With the option of vector pictures it also makes the SVG
// picture, and with either export option saves it as "<document>.svg" beside
// the document (a failure is told). The clipboard itself is the caller's.
TImagePressePapier CreerImagePressePapier(const TListesImage& AListes, const QString& AFileName, int ALargeur,
                                          int AHauteur);

// The block's lists as a picture takes them: wires and bus entries that move
// whole go to the two scratch lists, which the caller empties afterwards.
TListesImage ListesImageBloc(const TBlock& ABloc, TListObjet& LFils, TListObjet& LEntreBus);
