#pragma once
// Images (logos) placed on a sheet or in a title block. An image links a
// picture file by name, loads it when made or read, and keeps the loaded
// picture for drawing; the document never holds the picture itself. The
// document keeps the images of all sheets in one TListLogoQV, each title block
// its own; the owner of a list frees its images.

#include "core/model/objects/analysesvg.h"
#include "core/model/objects/avecposition.h"
#include "core/model/objects/decodageimage.h"
#include "core/model/objects/imagemeta.h"
#include "core/model/objects/imagepartagee.h"
#include "core/model/objects/listobjet.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

struct TSetFolio;

// What DessinerLogo needs of an image object: the rectangle in model units, the
// loaded picture and its kind (0 bitmap, 1 JPEG, 2 PNG, 3 SVG).
struct TLogoADessiner {
    bool FichierValide = false;
    TPoint Pos;
    int L = 0;
    int H = 0;
    bool Prop_Garder = false;
    int TypeGraphique = -1;
    // The bitmap, JPEG or PNG picture as loaded.
    QImage Image;
    // The SVG document, and parsed when it was loaded (else parsed to draw);
    // a large one is parsed on a worker instead.
    QByteArray Svg;
    std::shared_ptr<QSvgRenderer> RenduSvg;
    std::shared_ptr<TAnalyseSvg> AnalyseSvg;
    // A large bitmap, JPEG or PNG decoded on a worker: Image is null then.
    std::shared_ptr<TDecodageImage> Decodage;
};

// A loaded picture: the decoded image of a bitmap, JPEG or PNG, or the text of an SVG.
class TGraphiqueLogo {
public:
    explicit TGraphiqueLogo(int AType) : Type(AType) {}

    int Type;
    QImage Image;
    QByteArray Svg;
    // The SVG parsed once, shared with every holder of the same file; a
    // large one is parsed on a worker instead, and its size read from its root.
    std::shared_ptr<QSvgRenderer> RenduSvg;
    std::shared_ptr<TAnalyseSvg> AnalyseSvg;
    // A large bitmap, JPEG or PNG read with a document is decoded on a
    // worker, which this follows: Image stays null, and the renderers ask it
    // for the picture at the size they draw.
    std::shared_ptr<TDecodageImage> Decodage;
    // What the PNG's own chunks say of its resolution and transparency.
    TInfoPng InfoPng;
    // The file's own size in pixels (the image may be kept reduced); empty
    // when not known, and then measured on the picture.
    QSize TailleOrigine;

    bool Vide() const { return Type == GraphiqueSVG ? Svg.isEmpty() : Image.isNull() && !Decodage; }
    int Width() const;
    int Height() const;
};

// The picture kind a file name asks for, by its extension without regard to
// case (".jpeg" is a JPEG too); -1 for any other extension.
int TypeGraphiqueDepuisNom(const QString& AFichier);
// The file name alone, whichever separator the stored path uses.
QString NomFichierSeul(const QString& AChemin);

class TCustomLogo : public TAvecPosition {
public:
    int L = 0;
    int H = 0;
    QString Fichier;
    bool Prop_Garder = false;
    double Prop_Ori = 0;
    // The loaded picture, nil when the file's kind is not a picture kind.
    std::unique_ptr<TGraphiqueLogo> Gra;
    bool FichierValide = false;
    // Why the file, present, gave no picture at its last loading ("Image trop
    // grande: ...", "Fichier image non valide"); empty when it gave one or
    // was missing, which the check reports as such.
    QString Refus;

    TCustomLogo() = default;
    // Loads the file, without messages.
    TCustomLogo(int AL, int AH, const QString& AFichier);
    // Position, size, file and proportions of a file line (fields 0 to 6), then
    // the file loaded; raises EConvertError on a bad or missing field.
    explicit TCustomLogo(const QString& LigneFichier);
    ~TCustomLogo() override;

    // The proportions choice read stays as the document stored it.
    void Lire(const QString& LigneFichier);

    // Copies everything, and the source's picture without reading the file again.
    void Assign(const TAncetre& Source) override;
    TCustomLogo* Dupliquer() const override;

    // Reloads the picture; a file that does not decode adds "<file>: Fichier image
    // non valide" to SLResult when given. A picture that loads sets the proportion
    // to its own and, except for SVG, keeps proportions.
    bool ChargerFichier(QStringList* SLResult = nullptr);
    // Checks that the file exists; a missing one is looked for, by its bare name,
    // in the folder of the document AFileName and relinked there. SLResult1
    // receives report lines, SLResult2 (sorted, without case, no duplicates) the
    // names of the files not found. A file present but refused is no missing
    // one: SLRefus, when given, receives its three lines, the reason first.
    bool VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio, const QString& AInfoCartouche,
                              QStringList* SLResult1, QStringList* SLResult2, QStringList* SLRefus = nullptr);
    // Pictures are decoded no finer than they are drawn: after the picture
    // was made larger, decodes it again when the pixels kept are now too few.
    void AdapterAuDessin();
    // The natural size: one pixel is 0.1 mm.
    void InitTaille();

    int TypeGraphique() const;
    bool IsBMP() const { return Gra && Gra->Type == GraphiqueBMP; }
    bool IsJPG() const { return Gra && Gra->Type == GraphiqueJPG; }
    bool IsPNG() const { return Gra && Gra->Type == GraphiquePNG; }
    bool IsSVG() const { return Gra && Gra->Type == GraphiqueSVG; }
    // The stored extension is exactly ".svg".
    bool IsFichierSVG() const;

    void CalculerTaille(TTaille& ATaille) const;
    // Corner 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left; any other
    // index leaves AResult as it is.
    void Angle(int AIndex, TPoint& AResult) const;
    QString TexteInfo() const;

    // What the canvas renderer needs to draw the image.
    TLogoADessiner VersLogoADessiner() const;

protected:
    TCustomLogo(const TCustomLogo&) = delete;
    TCustomLogo& operator=(const TCustomLogo&) = delete;

    // ChargerFichier, keeping or forcing the proportions choice on success.
    bool Charger(QStringList* SLResult, bool AForcerProportion);

private:
    friend class TLotImages;
    friend class TAnalyseSvg;
    friend class TDecodageImage;
    // A large SVG whose parse (or a large picture whose decode) failed: the image becomes as one whose file did
    // not decode. Called by its analysis, which no longer holds it.
    void PerdreImageSvg();
    // No longer told of the parse of its large SVG or the decode of its
    // large picture (its picture goes).
    void LacherAnalyseSvg();
    // The two halves of Charger around the decoding: the file's kind and
    // presence (false when there is nothing to decode), then the result taken.
    bool PreparerChargement(QString& AChemin);
    bool PrendreImage(bool ACharge, const TImagePartagee& AImage, const QString& ARaison, const QString& ARemarque,
                      QStringList* SLResult, bool AForcerProportion);
};

// While one lives on a thread, the images read there (TCustomLogo::Lire) wait
// to be decoded all together, several at once, by Terminer. Until then they
// have no picture. Ended without Terminer (a read that failed), the images
// are left without their picture and never touched again, since they may
// already be gone.
class TLotImages {
public:
    TLotImages();
    ~TLotImages();
    TLotImages(const TLotImages&) = delete;
    TLotImages& operator=(const TLotImages&) = delete;

    // Decodes the pictures of the images read since this began.
    void Terminer();
    // The one alive on this thread, or nil.
    static TLotImages* Courant();

private:
    friend class TCustomLogo;
    // The images waiting, nil for those gone since.
    std::vector<TCustomLogo*> m_logos;
    std::vector<TDemandeImage> m_demandes;
    TLotImages* m_precedent = nullptr;
};

class TLogoQV : public TCustomLogo {
public:
    // The sheet index (an image is not an object on a sheet of the common kind).
    int Folio = 0;

    explicit TLogoQV(int AFolio = 0) : Folio(AFolio) {}
    TLogoQV(int AL, int AH, const QString& AFichier, int AFolio);
    // Raises EConvertError on a bad or missing field. The file is loaded; the
    // proportions choice stored in the line is kept.
    explicit TLogoQV(const QString& LigneFichier);

    void Lire(const QString& LigneFichier);
    QString EcrireFichier() const;

    void Assign(const TAncetre& Source) override;
    TLogoQV* Dupliquer() const override;

    QString TexteInfo(const QString& ATexteFolio) const;
    QString TaillePourFichier() const;
    // The resolution of a PNG's "pHYs" chunk, in dots per inch; only for the metre unit.
    bool DPI_PNG(int& AH, int& AV) const;
    // The width and height of the SVG root's box, rounded.
    bool DPI_SVG(int& AH, int& AV) const;
};

// Resolutions of picture files in dots per inch.
bool DPI_BMP(const QString& AFileName, int& AH, int& AV);
// From the EXIF data; a zero resolution becomes the screen's horizontal one.
bool DPI_JPG(const QString& AFileName, int& AH, int& AV);
bool DPI_Ecran(int& AH, int& AV);

class TListCustomLogo : public TListObjetV {
public:
    TCustomLogo* Logo(int AIndex) const { return Item<TCustomLogo>(AIndex); }

    // The number of images not found.
    int VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio, const QString& AInfoCartouche,
                             QStringList* SLResult1, QStringList* SLResult2, QStringList* SLRefus = nullptr);
    int NbImageValide() const;
    // Adds the file of every valid image that exists, once whatever its case.
    void ListeImage(QStringList& SLResult) const;
    // Images linked to OldFileName (without regard to case) take NewFileName.
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultI);
};

class TListLogoQV : public TListCustomLogo {
public:
    TLogoQV* LogoQV(int AIndex) const { return Item<TLogoQV>(AIndex); }

    // Each image is reported with "Folio <nn>: " before AInfoCartouche.
    int VerifierFichierImage(const QString& AFileName, const QString& AInfoCartouche, QStringList* SLResult1,
                             QStringList* SLResult2, QStringList* SLRefus = nullptr);

    void GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const;
    int NombreObjet(const TSetFolio& ASetFolio) const;
    int NombreObjet(int AFolio) const;
    // Frees the images of the sheet, from the last; how many.
    int EffacerFolio(int FSource);
    void ChangerDeFolio(int FOld, int FNew);
    void ChangerTousDeFolio(int FNew);
    // Frees every image whose sheet is negative or above the index.
    void VerifierSiFolioValide(int AIndexMaxFolio);
    void VérifierSiFolioValide(int AIndexMaxFolio) { VerifierSiFolioValide(AIndexMaxFolio); }
    // Code 1 by sheet; other codes keep the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};
