/*
 * Loads and describes the pictures placed on a document. Each logo keeps a position, a size in
 * hundredths of a millimetre, a file path and a TGraphiqueLogo holding the decoded image or SVG.
 * Loading runs PreparerChargement (drop the old graphic, work out the type and the path), then
 * ChargerImagePartagee, then PrendreImage, which takes the shared result, registers the logo with
 * any SVG parse or worker decode under way, and sets validity and proportion. While a TLotImages
 * is current on the thread, Lire only queues a demand, and Terminer later loads every queued
 * picture and hands it over. The list classes check files, count valid pictures and move logos
 * between sheets.
 */
#include "core/model/objects/logo.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/setfolio.h"
#include "core/model/files/controlefichier.h"
#include "core/model/objects/pngreduit.h"
#include "core/platform/checked.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A picture is taken by its full path only: a bare name would be read from
// the program's current folder, which may be any folder at all. Such a name
// is looked for beside the document by VerifierFichierImage.
QString CheminSysteme(const QString& fichier)
{
    return CheminFichierDuDocument(fichier);
}

bool FichierPresent(const QString& fichier)
{
    // An empty name counts as absent without touching the file system, and a folder of that name
    // is not taken for a picture (isFile).
    return !fichier.isEmpty() && QFileInfo(CheminSysteme(fichier)).isFile();
}

// The folder of a path with its separator ("\" or "/", as written); empty without one.
QString DossierDe(const QString& chemin)
{
    // The later of the two separators wins, so a mixed path such as "C:\a/b.png" splits at the
    // last one; lastIndexOf gives -1 for a missing separator, so the max is -1 only when there is
    // neither.
    const qsizetype i = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? QString() : chemin.left(i + 1);
}

// The finest a picture is drawn at: printed at 600 dots per inch, a picture
// shows all a printer can; the screen, the 254 dpi PDF and the previews need
// fewer pixels. Pictures are decoded no finer.
constexpr double PointsParPouceImage = 600;

// The pixels of a picture drawn on a rectangle of `l` by `h` hundredths of a
// millimetre at that resolution; invalid when the size is not known yet.
QSize PixelsDessin(int l, int h)
{
    if (l == 0 || h == 0)
        return QSize();
    const auto pixels = [](int c) {
        // There are 2540 hundredths of a millimetre in an inch, so a width of 5000 (50 mm) gives
        // ceil(5000 * 600 / 2540) = ceil(1181.1) = 1182 pixels; abs lets a mirrored (negative)
        // size count, and the min stops a huge size from overflowing int.
        return int(std::min(std::ceil(std::abs(double(c)) * PointsParPouceImage / 2540.0), double(INT_MAX)));
    };
    return QSize(pixels(l), pixels(h));
}

// Keeps a report list sorted without case and free of duplicates.
void InsererTrie(QStringList& liste, const QString& nom)
{
    const auto avant = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // lower_bound needs the list already sorted by the same case-free order, and inserting at the
    // point it finds keeps it sorted.
    const auto it = std::lower_bound(liste.begin(), liste.end(), nom, avant);
    // A name equal to one already present but for case is dropped, so "Logo.png" after "logo.png"
    // adds nothing.
    if (it != liste.end() && it->compare(nom, Qt::CaseInsensitive) == 0)
        return;
    liste.insert(it, nom);
}

void TrierSansDoublon(QStringList& liste)
{
    // The list is rebuilt through InsererTrie, so the first spelling of each case-free duplicate
    // is the one kept.
    QStringList trie;
    for (const QString& s : liste)
        InsererTrie(trie, s);
    liste = trie;
}

} // namespace

int TGraphiqueLogo::Width() const
{
    // The size found in the file header wins over the image held, which may be a smaller copy
    // decoded for the screen.
    if (TailleOrigine.isValid())
        return TailleOrigine.width();
    if (Type != GraphiqueSVG)
        return Image.width();
    // Without a kept renderer, a temporary one parses the whole SVG text again just to read its
    // default size.
    return RenduSvg ? RenduSvg->defaultSize().width() : QSvgRenderer(Svg).defaultSize().width();
}

int TGraphiqueLogo::Height() const
{
    if (TailleOrigine.isValid())
        return TailleOrigine.height();
    if (Type != GraphiqueSVG)
        return Image.height();
    return RenduSvg ? RenduSvg->defaultSize().height() : QSvgRenderer(Svg).defaultSize().height();
}

int TypeGraphiqueDepuisNom(const QString& AFichier)
{
    // Only the name part is looked at, so a dot in a folder name is not taken for an extension.
    const QString nom = NomFichierSeul(AFichier);
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    // The extension is compared lowercased, so "PHOTO.JPEG" gives GraphiqueJPG; an unknown or
    // missing extension gives -1.
    const QString ext = nom.mid(point).toLower();
    if (ext == QLatin1String(".bmp"))
        return GraphiqueBMP;
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg"))
        return GraphiqueJPG;
    if (ext == QLatin1String(".png"))
        return GraphiquePNG;
    if (ext == QLatin1String(".svg"))
        return GraphiqueSVG;
    return -1;
}

QString NomFichierSeul(const QString& AChemin)
{
    const qsizetype i = std::max(AChemin.lastIndexOf(QLatin1Char('/')), AChemin.lastIndexOf(QLatin1Char('\\')));
    // With no separator i is -1, and mid(0) returns the whole path.
    return AChemin.mid(i + 1);
}

// TCustomLogo

TCustomLogo::TCustomLogo(int AL, int AH, const QString& AFichier)
{
    L = AL;
    H = AH;
    Fichier = AFichier;
    // Loads at once and forces the proportion for any picture that is not an SVG.
    Charger(nullptr, true);
}

TCustomLogo::TCustomLogo(const QString& LigneFichier)
{
    Lire(LigneFichier);
}

namespace {
thread_local TLotImages* LotCourant = nullptr;
}

TCustomLogo::~TCustomLogo()
{
    // An image dropped while its picture waits (a bad line after it) is not
    // to be given it.
    for (TLotImages* lot = TLotImages::Courant(); lot; lot = lot->m_precedent)
        std::replace(lot->m_logos.begin(), lot->m_logos.end(), static_cast<TCustomLogo*>(this), static_cast<TCustomLogo*>(nullptr));
    // Drops this logo's registration with any SVG parse or worker decode it shares.
    LacherAnalyseSvg();
}

void TCustomLogo::LacherAnalyseSvg()
{
    if (Gra && Gra->AnalyseSvg)
        Gra->AnalyseSvg->Desinscrire(this);
    if (Gra && Gra->Decodage)
        Gra->Decodage->Desinscrire(this);
}

void TCustomLogo::PerdreImageSvg()
{
    // The graphic is reset to an empty one of the same type, so TypeGraphique still reports the
    // kind of file.
    if (Gra)
        *Gra = TGraphiqueLogo(Gra->Type);
    FichierValide = false;
    Refus = QStringLiteral("Fichier image non valide");
}

void TCustomLogo::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomLogo>(Source);
    Pos = s.Pos;
    H = s.H;
    L = s.L;
    Fichier = s.Fichier;
    FichierValide = s.FichierValide;
    Refus = s.Refus;
    Prop_Garder = s.Prop_Garder;
    Prop_Ori = s.Prop_Ori;
    LacherAnalyseSvg();
    // The old registrations are dropped before Gra is replaced; the new graphic keeps the source's
    // type, or BMP when the source has none.
    Gra = std::make_unique<TGraphiqueLogo>(s.Gra ? s.Gra->Type : GraphiqueBMP);
    // Picture data is copied only from a valid source; an invalid one leaves the copy with an
    // empty graphic.
    if (s.Gra && FichierValide)
        *Gra = *s.Gra;
    // A copy is told of the parse or the decode under way as the source is.
    if (FichierValide && Gra->AnalyseSvg && !Gra->AnalyseSvg->Inscrire(this))
        PerdreImageSvg();
    // When either registration is refused, the copy becomes an invalid picture carrying the usual
    // refusal text.
    if (FichierValide && Gra->Decodage && !Gra->Decodage->Inscrire(this))
        PerdreImageSvg();
}

TCustomLogo* TCustomLogo::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TCustomLogo>());
}

bool TCustomLogo::ChargerFichier(QStringList* SLResult)
{
    return Charger(SLResult, true);
}

bool TCustomLogo::PreparerChargement(QString& AChemin)
{
    // The old registration and graphic are dropped before the type is worked out again from the
    // name, which may have changed; an unknown extension leaves Gra null, so the caller loads
    // nothing.
    LacherAnalyseSvg();
    Gra.reset();
    const int type = TypeGraphiqueDepuisNom(Fichier);
    if (type >= 0)
        Gra = std::make_unique<TGraphiqueLogo>(type);
    AChemin = CheminSysteme(Fichier);
    Refus.clear();
    // A missing file fails with an empty Refus, so signalerRefus in VerifierFichierImage reports
    // nothing for it; the absence is reported as a file not found instead.
    if (Fichier.isEmpty() || !QFileInfo::exists(AChemin)) {
        FichierValide = false;
        return false;
    }
    return true;
}

bool TCustomLogo::PrendreImage(bool ACharge, const TImagePartagee& AImage, const QString& ARaison,
                               const QString& ARemarque, QStringList* SLResult, bool AForcerProportion)
{
    LacherAnalyseSvg();
    // A null Gra means the extension was not known, and such a logo is refused even when the
    // loader succeeded.
    bool charge = Gra && ACharge;
    // A large SVG already known not to parse is refused as it was the first time.
    if (charge && AImage.AnalyseSvg && !AImage.AnalyseSvg->Inscrire(this))
        charge = false;
    if (charge && AImage.Decodage && !AImage.Decodage->Inscrire(this))
        charge = false;
    if (charge) {
        Gra->Image = AImage.Image;
        Gra->Svg = AImage.Svg;
        Gra->RenduSvg = AImage.RenduSvg;
        Gra->AnalyseSvg = AImage.AnalyseSvg;
        Gra->Decodage = AImage.Decodage;
        Gra->InfoPng = AImage.InfoPng;
        Gra->TailleOrigine = AImage.TailleOrigine;
        // A large SVG whose root does not tell its size has the one the
        // document gave it (a pixel is 0.1 mm) until it is parsed.
        if (Gra->AnalyseSvg && !Gra->TailleOrigine.isValid())
            Gra->TailleOrigine = QSize(std::max(1, std::abs(L) / 10), std::max(1, std::abs(H) / 10));
        // The remark is reported only on success, and only when a result list is given.
        if (!ARemarque.isEmpty() && SLResult)
            SLResult->append(Fichier + QStringLiteral(": ") + ARemarque);
    }
    if (!charge) {
        if (Gra)
            *Gra = TGraphiqueLogo(Gra->Type);
        FichierValide = false;
        // An empty reason falls back to the generic text, so Refus is never empty after a refusal
        // here.
        Refus = ARaison.isEmpty() ? QStringLiteral("Fichier image non valide") : ARaison;
        if (SLResult)
            SLResult->append(Fichier + QStringLiteral(": ") + Refus);
        return false;
    }
    // Only bitmaps are forced to keep their proportion; an SVG keeps whatever flag it had.
    if (Gra->Type != GraphiqueSVG && AForcerProportion)
        Prop_Garder = true;
    const int h = Gra->Height();
    // Prop_Ori is the picture's width over its height, so 800 by 600 gives 1.333; a zero height
    // leaves the old value.
    if (h > 0)
        Prop_Ori = double(Gra->Width()) / h;
    FichierValide = true;
    return true;
}

bool TCustomLogo::Charger(QStringList* SLResult, bool AForcerProportion)
{
    QString chemin;
    if (!PreparerChargement(chemin))
        return false;
    TImagePartagee image;
    QString raison;
    QString remarque;
    // The drawn size limits how finely the picture is decoded; a logo with a zero width or height
    // passes an invalid QSize.
    const bool charge = Gra && ChargerImagePartagee(chemin, Gra->Type, PixelsDessin(L, H), image, raison, remarque);
    return PrendreImage(charge, image, raison, remarque, SLResult, AForcerProportion);
}

bool TCustomLogo::VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio,
                                       const QString& AInfoCartouche, QStringList* SLResult1, QStringList* SLResult2,
                                       QStringList* SLRefus)
{
    // The list is sorted up front, so InsererTrie below can rely on its order even when the caller
    // built it unsorted.
    if (SLResult2)
        TrierSansDoublon(*SLResult2);
    // Only a picture that exists but was refused on loading is listed, as three entries: the
    // context and the reason, the full path, then an empty line.
    const auto signalerRefus = [&] {
        if (SLRefus && !FichierValide && !Refus.isEmpty())
            *SLRefus << AInfoFolio + AInfoCartouche + Refus + QStringLiteral(": ") << CheminSysteme(Fichier) << QString();
    };
    // Found where it was written: nothing is renamed or reloaded, and only a refusal is reported.
    if (FichierPresent(Fichier)) {
        signalerRefus();
        return true;
    }
    const QString nom = NomFichierSeul(Fichier);
    // The same file name is looked for in the document's folder; for example, "D:\old\logo.png" in
    // a document under "C:\plans\" tries "C:\plans\logo.png".
    const QString candidat = DossierDe(AFileName) + nom;
    if (!nom.isEmpty() && FichierPresent(candidat)) {
        if (SLResult1) {
            SLResult1->append(AInfoFolio + AInfoCartouche + QStringLiteral("Fichier renommé") + QStringLiteral(": "));
            SLResult1->append(Fichier + QStringLiteral("--> ") + candidat);
            SLResult1->append(QString());
        }
        Fichier = candidat;
        // The picture is reloaded without forcing the proportion, so the Prop_Garder stored in the
        // document stands.
        Charger(nullptr, false);
        signalerRefus();
        return true;
    }
    // Found nowhere: the logo is marked invalid, the candidate path is reported, and the bare name
    // is added once to the sorted list of missing names.
    FichierValide = false;
    if (SLResult1) {
        SLResult1->append(AInfoFolio + AInfoCartouche + QStringLiteral("Fichier non trouvé") + QStringLiteral(": "));
        SLResult1->append(candidat);
        SLResult1->append(QString());
    }
    if (SLResult2)
        InsererTrie(*SLResult2, nom);
    return false;
}

void TCustomLogo::AdapterAuDessin()
{
    // Only a loaded bitmap is considered, since an SVG is drawn at any size.
    if (!FichierValide || !Gra || Gra->Type == GraphiqueSVG || Gra->Image.isNull())
        return;
    const QSize origine(Gra->Width(), Gra->Height());
    const QSize dessin = PixelsDessin(L, H);
    if (!dessin.isValid())
        return;
    // The need never exceeds the picture's own pixels; for example, a 4000 by 3000 photo drawn at
    // 1182 by 887 needs only 1182 by 887.
    QSize voulue = dessin.boundedTo(origine);
    // Within the bound of one picture, as a decoding would keep it (give or take a pixel).
    const qint64 pixels = qint64(voulue.width()) * voulue.height();
    if (pixels > PixelsParImageMax) {
        const double f = std::sqrt(double(PixelsParImageMax) / double(pixels));
        // Scaling both sides by the square root brings the area down to the bound, and the pixel
        // taken off each side keeps rounding from leaving it just above.
        voulue = QSize(int(voulue.width() * f) - 1, int(voulue.height() * f) - 1);
    }
    // The picture is reloaded only when the copy held is smaller than the need, such as a first
    // screen copy after the logo was enlarged; a larger copy is kept.
    if (Gra->Image.width() < voulue.width() || Gra->Image.height() < voulue.height())
        Charger(nullptr, false);
}

void TCustomLogo::InitTaille()
{
    if (!Gra || Gra->Vide())
        return;
    // One pixel becomes 10 hundredths of a millimetre, so 800 by 600 pixels give 80 by 60 mm;
    // MulChecked guards the product.
    L = MulChecked(Gra->Width(), 10);
    H = MulChecked(Gra->Height(), 10);
    if (H != 0)
        Prop_Ori = double(L) / H;
}

int TCustomLogo::TypeGraphique() const
{
    // A logo with no graphic reads as BMP.
    return Gra ? Gra->Type : GraphiqueBMP;
}

bool TCustomLogo::IsFichierSVG() const
{
    const QString nom = NomFichierSeul(Fichier);
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    // Unlike TypeGraphiqueDepuisNom, this test is case-sensitive, so "LOGO.SVG" does not count
    // here.
    return point >= 0 && nom.mid(point) == QLatin1String(".svg");
}

void TCustomLogo::CalculerTaille(TTaille& ATaille) const
{
    // The box is the position plus the size; a negative size puts the second corner before Pos.
    ATaille = {Pos.X, Pos.Y, AddChecked(Pos.X, L), AddChecked(Pos.Y, H)};
}

void TCustomLogo::Angle(int AIndex, TPoint& AResult) const
{
    // The corners come in the order Pos, Pos + L, Pos + L + H, Pos + H; any other index leaves
    // AResult unchanged.
    switch (AIndex) {
    case 1: AResult = Pos; break;
    case 2: AResult = {AddChecked(Pos.X, L), Pos.Y}; break;
    case 3: AResult = {AddChecked(Pos.X, L), AddChecked(Pos.Y, H)}; break;
    case 4: AResult = {Pos.X, AddChecked(Pos.Y, H)}; break;
    default: break;
    }
}

QString TCustomLogo::TexteInfo() const
{
    const QString s = QStringLiteral(", ");
    // The sizes are shown in millimetres, converted from hundredths.
    return Fichier + s + QStringLiteral("Valide=") + TexteBooleen(FichierValide, 1) + s + QStringLiteral("L=") +
           TexteReel(2, L / 100.0) + QStringLiteral("mm") + s + QStringLiteral("H=") + TexteReel(2, H / 100.0) +
           QStringLiteral("mm") + s + QStringLiteral("Proportion=") + TexteBooleen(Prop_Garder, 2) +
           QStringLiteral("(") + TexteReel(3, Prop_Ori) + QStringLiteral(")");
}

TLogoADessiner TCustomLogo::VersLogoADessiner() const
{
    TLogoADessiner d;
    d.FichierValide = FichierValide;
    d.Pos = Pos;
    d.L = L;
    d.H = H;
    d.Prop_Garder = Prop_Garder;
    // -1 marks a logo with no graphic, unlike TypeGraphique, which reports BMP.
    d.TypeGraphique = Gra ? Gra->Type : -1;
    if (Gra) {
        // The drawing record takes the same picture fields, so drawing needs no reference to the
        // logo.
        d.Image = Gra->Image;
        d.Svg = Gra->Svg;
        d.RenduSvg = Gra->RenduSvg;
        d.AnalyseSvg = Gra->AnalyseSvg;
        d.Decodage = Gra->Decodage;
    }
    return d;
}

void TCustomLogo::Lire(const QString& LigneFichier)
{
    const QStringList champs = SeparerChamps(LigneFichier);
    // The fields are read as position from field 0, width, height, file, keep-proportion and
    // ratio, the same order EcrireFichier writes them in.
    const TPoint p = LirePoint(champs, 0);
    // A size the dialogs and the handles never make, negative or beyond
    // any sheet, would be drawn as a picture of that size.
    const int l = BornerTaille(LireEntier(champs, 2), 0, TailleImageMax, "largeur d'image");
    const int h = BornerTaille(LireEntier(champs, 3), 0, TailleImageMax, "hauteur d'image");
    const QString fichier = LireTexte(champs, 4);
    const bool garder = LireBooleen(champs, 5);
    const double proportion = LireProportion(champs, 6);
    Pos = p;
    L = l;
    H = h;
    Fichier = fichier;
    Prop_Garder = garder;
    Prop_Ori = proportion;
    TLotImages* lot = TLotImages::Courant();
    // With no current lot, the picture is loaded at once.
    if (!lot) {
        Charger(nullptr, false);
        return;
    }
    QString chemin;
    // The logo stays invalid until Terminer hands the picture over; a missing file or an unknown
    // type queues nothing and leaves it invalid.
    FichierValide = false;
    if (PreparerChargement(chemin) && Gra) {
        TDemandeImage d;
        d.Chemin = chemin;
        d.Type = Gra->Type;
        d.TailleDessin = PixelsDessin(L, H);
        // The two vectors are pushed together, so index i pairs a logo with its demand.
        lot->m_logos.push_back(this);
        lot->m_demandes.push_back(std::move(d));
    }
}

// TLotImages

TLotImages::TLotImages() : m_precedent(LotCourant)
{
    // Lots nest per thread: each one makes itself current and remembers the one before, and its
    // destructor restores that one, so lots must end in the reverse order of their creation.
    LotCourant = this;
}

TLotImages::~TLotImages()
{
    LotCourant = m_precedent;
}

TLotImages* TLotImages::Courant()
{
    return LotCourant;
}

namespace {

// The first copy for the screen of a picture printed at `dessin` pixels (or
// of unknown size).
QSize TailleEcranInitiale(QSize dessin)
{
    // A picture of unknown size gets a first screen copy of 1024 by 1024.
    if (!dessin.isValid() || dessin.isEmpty())
        return QSize(1024, 1024);
    // The print size is scaled to the screen resolution, rounded up and kept at least 1 pixel on
    // each side.
    const double k = PointsParPouceEcran / PointsParPouceImage;
    return QSize(std::max(1, int(std::ceil(dessin.width() * k))), std::max(1, int(std::ceil(dessin.height() * k))));
}

// A bitmap, JPEG or PNG of so many pixels that decoding it would hold up the
// reading of its document: its decode is started on a worker and the demand
// answered with the picture's size and chunks alone. False, nothing done, for
// any other (a file whose header does not read is decoded as usual, to be
// refused with the usual message).
bool DiffererDecodage(TDemandeImage& d)
{
    // An SVG is never deferred, and nothing is deferred when there is no QCoreApplication.
    if (d.Type == GraphiqueSVG || !QCoreApplication::instance())
        return false;
    const QSize entete = TailleEnTeteImage(d.Chemin, d.Type);
    // Too large to be taken: refused at once, with its reason, as a small one.
    const qint64 pixels = entete.isValid() ? qint64(entete.width()) * entete.height() : 0;
    // A header that does not read gives 0 pixels, which falls below the threshold, so the file is
    // loaded as usual.
    if (pixels < TDecodageImage::SeuilPixels() || pixels > PixelsFichierImageMax)
        return false;
    TImagePartagee r;
    r.TailleOrigine = entete;
    if (d.Type == GraphiquePNG) {
        QByteArray octets;
        if (!LireOctetsImage(d.Chemin, octets, nullptr, d.Type))
            return false;
        // For a PNG, the size and the PNG info are read from the file's bytes now, so they are
        // known before the worker's decode is done.
        r.TailleOrigine = TaillePng(octets);
        if (!r.TailleOrigine.isValid())
            return false;
        LireInfoPng(octets, r.InfoPng);
    }
    r.Decodage = TDecodageImage::Lancer(d.Chemin, d.Type, r.TailleOrigine, TailleEcranInitiale(d.TailleDessin));
    d.Resultat = r;
    // Marked as loaded, so Terminer hands the logo the partial result as a success.
    d.Charge = true;
    return true;
}

} // namespace

void TLotImages::Terminer()
{
    std::vector<TDemandeImage> immediates;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_demandes.size(); ++i)
        if (!m_logos[i] || !DiffererDecodage(m_demandes[i])) {
            immediates.push_back(std::move(m_demandes[i]));
            indices.push_back(i);
        }
    // All immediate demands are loaded in one call, then moved back to their first indices, so
    // m_demandes[i] again matches m_logos[i].
    ChargerImagesPartagees(immediates);
    for (std::size_t k = 0; k < indices.size(); ++k)
        m_demandes[indices[k]] = std::move(immediates[k]);
    for (std::size_t i = 0; i < m_logos.size(); ++i) {
        const TDemandeImage& d = m_demandes[i];
        if (m_logos[i])
            m_logos[i]->PrendreImage(d.Charge, d.Resultat, d.Raison, d.Remarque, nullptr, false);
    }
    // Both vectors are emptied, so a second call hands over nothing.
    m_logos.clear();
    m_demandes.clear();
}

// TLogoQV

TLogoQV::TLogoQV(int AL, int AH, const QString& AFichier, int AFolio) : TCustomLogo(AL, AH, AFichier), Folio(AFolio) {}

TLogoQV::TLogoQV(const QString& LigneFichier)
{
    Lire(LigneFichier);
}

void TLogoQV::Lire(const QString& LigneFichier)
{
    // The sheet is checked before the picture is loaded, so that a bad line costs no reading.
    const int folio = LireEntier(SeparerChamps(LigneFichier), 7);
    TCustomLogo::Lire(LigneFichier);
    Folio = folio;
}

QString TLogoQV::EcrireFichier() const
{
    // The fields are written in the order Lire reads them; the last field is always 0.
    return TextePoint(Pos) + ChampEntier(L) + ChampEntier(H) + ChampTexte(Fichier) + ChampBooleen(Prop_Garder) +
           ChampReel(Prop_Ori) + ChampEntier(Folio) + ChampEntier(0);
}

void TLogoQV::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomLogo>(Source);
    TCustomLogo::Assign(s);
    // The sheet is copied only from another TLogoQV; from a plain logo, Folio is kept.
    if (const auto* q = dynamic_cast<const TLogoQV*>(&s))
        Folio = q->Folio;
}

TLogoQV* TLogoQV::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TLogoQV>(Folio));
}

QString TLogoQV::TexteInfo(const QString& ATexteFolio) const
{
    if (!FichierValide)
        return QStringLiteral("Erreur: ") + Fichier;
    QString t = TCustomLogo::TexteInfo() + QStringLiteral(", ") + ATexteFolio;
    if (IsPNG()) {
        const int mode = Gra->InfoPng.Transparence;
        t += QStringLiteral(", Transparence: ") + TexteBooleen(mode != ptmNone, 3) + QStringLiteral(", ") +
             TexteModeTransparence(mode);
    }
    return t;
}

QString TLogoQV::TaillePourFichier() const
{
    // For example, L = 5000 and H = 3000 give "_5000_3000".
    return QStringLiteral("_") + QString::number(L) + QStringLiteral("_") + QString::number(H);
}

bool TLogoQV::DPI_PNG(int& AH, int& AV) const
{
    // Only a pHYs chunk in unit 1 (per metre) gives a resolution.
    if (!IsPNG() || !Gra->InfoPng.PhysPresent || Gra->InfoPng.Unite != 1)
        return false;
    AH = DpiDepuisParMetre(Gra->InfoPng.ParUniteX);
    AV = DpiDepuisParMetre(Gra->InfoPng.ParUniteY);
    return true;
}

bool TLogoQV::DPI_SVG(int& AH, int& AV) const
{
    if (!IsSVG())
        return false;
    // A large picture's box is read from its root rather than parsing it all.
    QRectF boite;
    // The box comes from the kept renderer, or from the root element for a picture still being
    // parsed, or else from a temporary renderer.
    if (Gra->RenduSvg)
        boite = Gra->RenduSvg->viewBoxF();
    else if (Gra->AnalyseSvg)
        TailleRacineSvg(Gra->Svg, &boite);
    else
        boite = QSvgRenderer(Gra->Svg).viewBoxF();
    // Rejects a zero, negative or NaN side (each comparison is false for NaN) and any side too
    // large to round into an int.
    if (!(boite.width() > 0 && boite.height() > 0 && boite.width() < 2e9 && boite.height() < 2e9))
        return false;
    AH = Round(boite.width());
    AV = Round(boite.height());
    return AH > 0 && AV > 0;
}

bool DPI_BMP(const QString& AFileName, int& AH, int& AV)
{
    QByteArray octets;
    std::int32_t x = 0, y = 0;
    if (!LireOctetsImage(CheminSysteme(AFileName), octets, nullptr, GraphiqueBMP) || !LireResolutionBmp(octets, x, y))
        return false;
    AH = DpiDepuisParMetre(x);
    AV = DpiDepuisParMetre(y);
    // A zero resolution on either axis counts as none.
    return AH != 0 && AV != 0;
}

bool DPI_JPG(const QString& AFileName, int& AH, int& AV)
{
    TExif exif;
    exif.ReadFromFile(CheminSysteme(AFileName));
    if (!exif.Valid)
        return false;
    // 96 stands when there is no screen to ask.
    int ecranH = 96, ecranV = 96;
    DPI_Ecran(ecranH, ecranV);
    AH = exif.XResolution != 0 ? exif.XResolution : ecranH;
    AV = exif.YResolution != 0 ? exif.YResolution : ecranH;
    return true;
}

bool DPI_Ecran(int& AH, int& AV)
{
    AH = 96;
    AV = 96;
    // The screen is asked only in a GUI application; otherwise the result is 96 by 96, and the
    // function returns true either way.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
            AH = Round(ecran->logicalDotsPerInchX());
            AV = Round(ecran->logicalDotsPerInchY());
        }
    }
    return true;
}

// TListCustomLogo

int TListCustomLogo::VerifierFichierImage(const QString& AFileName, const QString& AInfoFolio,
                                          const QString& AInfoCartouche, QStringList* SLResult1,
                                          QStringList* SLResult2, QStringList* SLRefus)
{
    int absents = 0;
    // Every logo is checked even after one is missing; the result is the number not found.
    for (int i = 0; i < Count(); ++i) {
        if (!Logo(i)->VerifierFichierImage(AFileName, AInfoFolio, AInfoCartouche, SLResult1, SLResult2, SLRefus))
            ++absents;
    }
    return absents;
}

int TListCustomLogo::NbImageValide() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (Logo(i)->FichierValide)
            ++n;
    }
    return n;
}

void TListCustomLogo::ListeImage(QStringList& SLResult) const
{
    for (int i = 0; i < Count(); ++i) {
        const TCustomLogo* l = Logo(i);
        // Only valid pictures still on disk are listed, each name once whatever its case.
        if (l->FichierValide && FichierPresent(l->Fichier))
            AjouterSiAbsent(SLResult, l->Fichier, Qt::CaseInsensitive);
    }
}

void TListCustomLogo::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultI)
{
    for (int i = 0; i < Count(); ++i) {
        TCustomLogo* l = Logo(i);
        // The match ignores case; each relinked logo is added to LResultI and is not reloaded.
        if (l->Fichier.compare(OldFileName, Qt::CaseInsensitive) == 0) {
            l->Fichier = NewFileName;
            LResultI.Add(l);
        }
    }
}

// TListLogoQV

int TListLogoQV::VerifierFichierImage(const QString& AFileName, const QString& AInfoCartouche,
                                      QStringList* SLResult1, QStringList* SLResult2, QStringList* SLRefus)
{
    int absents = 0;
    for (int i = 0; i < Count(); ++i) {
        TLogoQV* l = LogoQV(i);
        const QString infoFolio = QStringLiteral("Folio ") + TexteNumFolio(l->Folio, 0) + QStringLiteral(": ");
        if (!l->VerifierFichierImage(AFileName, infoFolio, AInfoCartouche, SLResult1, SLResult2, SLRefus))
            ++absents;
    }
    return absents;
}

void TListLogoQV::GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const
{
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        if (IsFolioValideDansSet(LogoQV(i)->Folio, ASetFolio))
            LResult.Add(LogoQV(i));
    }
}

int TListLogoQV::NombreObjet(const TSetFolio& ASetFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (IsFolioValideDansSet(LogoQV(i)->Folio, ASetFolio))
            ++n;
    }
    return n;
}

int TListLogoQV::NombreObjet(int AFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (LogoQV(i)->Folio == AFolio)
            ++n;
    }
    return n;
}

int TListLogoQV::EffacerFolio(int FSource)
{
    int n = 0;
    // The loop runs backwards, so freeing one entry does not shift those still to be visited.
    for (int i = Count() - 1; i >= 0; --i) {
        if (LogoQV(i)->Folio == FSource) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

void TListLogoQV::ChangerDeFolio(int FOld, int FNew)
{
    for (int i = 0; i < Count(); ++i) {
        if (LogoQV(i)->Folio == FOld)
            LogoQV(i)->Folio = FNew;
    }
    EntreesModifiees();
}

void TListLogoQV::ChangerTousDeFolio(int FNew)
{
    for (int i = 0; i < Count(); ++i)
        LogoQV(i)->Folio = FNew;
    EntreesModifiees();
}

void TListLogoQV::VerifierSiFolioValide(int AIndexMaxFolio)
{
    for (int i = Count() - 1; i >= 0; --i) {
        const int f = LogoQV(i)->Folio;
        // Every logo on a sheet outside 0 to AIndexMaxFolio is freed.
        if (f < 0 || f > AIndexMaxFolio)
            FreeDelete(i);
    }
}

void TListLogoQV::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Only code 1 (by sheet) sorts; any other code leaves the order unchanged.
    if (ACode != 1)
        return;
    Sort([](const TObjet* a, const TObjet* b) {
        const int fa = static_cast<const TLogoQV*>(a)->Folio;
        const int fb = static_cast<const TLogoQV*>(b)->Folio;
        // A three-way comparison giving -1, 0 or 1.
        return (fa > fb) - (fa < fb);
    });
}
