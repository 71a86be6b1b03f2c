// The pictures of blocks, each drawn under a drawing state of its own: the
// block preview of the open dialog and the clipboard picture, each object
// kind with its canvas routine.

#include "core/render/blockimage.h"

#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/libraries/block.h"
#include "core/model/objects/zonedessin.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "core/render/connexionsapercu.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/dessinsymbole.h"
#include "core/render/dessintexte.h"
#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

template <typename T, typename Dessiner>
void DessinerListe(const TListObjet* L, Dessiner dessiner)
{
    if (!L)
        return;
    for (TObjet* o : *L)
        dessiner(*static_cast<const T*>(o));
}

// Fills the drawing state of the two pictures: every field.
void PreparerEtat(TEtatDessin& E, double AZoom, int ADecalageX, int ADecalageY, TModeCouleur AModeCouleur,
                  std::uint8_t AModeTexte, double AEchelleTrait, bool AJonctionMultiplier, double AJonctionCoef,
                  TColor AContour)
{
    E = TEtatDessin{};
    E.Zoom = AZoom;
    E.DecalageX = ADecalageX;
    E.DecalageY = ADecalageY;
    E.ModeCouleur = AModeCouleur;
    E.ModeTexte = AModeTexte;
    E.EchelleTrait = AEchelleTrait;
    E.JonctionMultiplier = AJonctionMultiplier;
    E.JonctionCoef = AJonctionCoef;
    E.CouleurForcee = AContour;
    // Every other field keeps its default: own colours on white, every
    // picture method 1, positive font heights.
}

void DessinerListesImage(Canvas& cv, const TListesImage& L, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    const ModeCouleurCanvas mode(cv, E);
    DessinerListe<TLogoQV>(L.Logos, [&](const TLogoQV& o) { DessinerLogo(cv, o, E); });
    DessinerListe<TSymbole>(L.Symboles, [&](const TSymbole& o) { DessinerSymbole(cv, o, true, true, true, pdTout, E, P); });
    DessinerListe<TFilBus>(L.Fils, [&](const TFilBus& o) { DessinerFilBusApercu(cv, o, E); });
    DessinerListe<TEntreBus>(L.EntreBus, [&](const TEntreBus& o) { DessinerEntreBusApercu(cv, o, E); });
    DessinerListe<TJonction>(L.Jonctions, [&](const TJonction& o) { DessinerJonctionApercu(cv, o, E); });
    DessinerListe<TLabele>(L.Labels, [&](const TLabele& o) { DessinerLabelApercu(cv, o, E); });
    DessinerListe<TDessinDsT>(L.DessinsSansTexte, [&](const TDessinDsT& o) { DessinerDessinSansTexte(cv, o, E); });
    DessinerListe<TDessinDaT>(L.DessinsAvecTexte,
                              [&](const TDessinDaT& o) { DessinerDessinAvecTexte(cv, o, pdTout, E); });
    DessinerListe<TDessinCourbe>(L.Courbes, [&](const TDessinCourbe& o) { DessinerCourbe(cv, o, E); });
    DessinerListe<TTexte>(L.Textes, [&](const TTexte& o) { DessinerTexte(cv, o, E); });
    DessinerListe<TZoneTexte>(L.ZonesTexte, [&](const TZoneTexte& o) { DessinerZoneTexte(cv, o, E); });
    DessinerListe<TLogoQV>(L.CartoucheLogos, [&](const TLogoQV& o) { DessinerLogo(cv, o, E); });
    DessinerListe<TTexte>(L.CartoucheTextes, [&](const TTexte& o) { DessinerTexte(cv, o, E); });
    DessinerListe<TDessinDsT>(L.CartoucheDessins, [&](const TDessinDsT& o) { DessinerDessinSansTexte(cv, o, E); });
}

} // namespace

// --- Drawing a block -----------------------------------------------------------

void DessinerBlock(Canvas& CV, const TBlock& ABlock, bool ACartouche, const TEtatDessin& E,
                   const TParametresDessinSymbole& P)
{
    const ModeCouleurCanvas mode(CV, E);
    DessinerListe<TLogoQV>(&ABlock.ListLo, [&](const TLogoQV& o) { DessinerLogo(CV, o, E); });
    DessinerListe<TDessinDsT>(&ABlock.ListDst, [&](const TDessinDsT& o) { DessinerDessinSansTexte(CV, o, E); });
    DessinerListe<TDessinDaT>(&ABlock.ListDat,
                              [&](const TDessinDaT& o) { DessinerDessinAvecTexte(CV, o, pdTout, E); });
    DessinerListe<TDessinCourbe>(&ABlock.ListDcb, [&](const TDessinCourbe& o) { DessinerCourbe(CV, o, E); });
    DessinerListe<TSymbole>(&ABlock.ListS, [&](const TSymbole& o) { DessinerSymbole(CV, o, true, true, true, pdTout, E, P); });
    DessinerListe<TDeleteF>(&ABlock.ListDF, [&](const TDeleteF& o) { DessinerFilBusApercu(CV, *o.F, E); });
    DessinerListe<TJonction>(&ABlock.ListJ, [&](const TJonction& o) { DessinerJonctionApercu(CV, o, E); });
    DessinerListe<TLabele>(&ABlock.ListLa, [&](const TLabele& o) { DessinerLabelApercu(CV, o, E); });
    DessinerListe<TDeleteE>(&ABlock.ListDE, [&](const TDeleteE& o) { DessinerEntreBusApercu(CV, *o.E, E); });
    DessinerListe<TTexte>(&ABlock.ListT, [&](const TTexte& o) { DessinerTexte(CV, o, E); });
    DessinerListe<TZoneTexte>(&ABlock.ListZt, [&](const TZoneTexte& o) { DessinerZoneTexte(CV, o, E); });
    if (!ACartouche)
        return;
    DessinerListe<TLogoQV>(&ABlock.LCartLog, [&](const TLogoQV& o) { DessinerLogo(CV, o, E); });
    DessinerListe<TTexte>(&ABlock.LCartTex, [&](const TTexte& o) { DessinerTexte(CV, o, E); });
    DessinerListe<TDessinDsT>(&ABlock.LCartDst, [&](const TDessinDsT& o) { DessinerDessinSansTexte(CV, o, E); });
}

// --- Block preview -------------------------------------------------------------

TPrevue_QVB::TPrevue_QVB() : FBlo(std::make_unique<TBlock>()) {}

TPrevue_QVB::~TPrevue_QVB() = default;

void TPrevue_QVB::Vider(const QString& AErreur)
{
    FBlo->FreeObjetPointe();
    FEmpty = true;
    FWidth = 0;
    FHeight = 0;
    FTaille = TailleInitiale;
    FErreur = AErreur;
}

void TPrevue_QVB::Assign(const TPrevue_QVB& Source)
{
    if (&Source == this)
        return;
    Source.FBlo->DupliquerDans(*FBlo);
    FTaille = Source.FTaille;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
    FEmpty = Source.FEmpty;
    FErreur = Source.FErreur;
}

bool TPrevue_QVB::LoadFromStream(QIODevice& Stream)
{
    try {
        if (!Stream.seek(0) && Stream.pos() != 0)
            throw EInOutError(QStringLiteral("Lecture du bloc impossible."));
        QStringList lignes = DecouperLignes(DecoderTexte(Stream.readAll()));
        lignes.removeIf([](const QString& l) { return l.isEmpty(); });
        FBlo->Lire(lignes);
        FBlo->CalculerTaille(FTaille);
        FEmpty = FBlo->IsVide();
        const auto etendue = [](int min, int max) { return min == max ? 50 : SubChecked(max, min); };
        FWidth = FEmpty ? 0 : etendue(FTaille.Xmin, FTaille.Xmax);
        FHeight = FEmpty ? 0 : etendue(FTaille.Ymin, FTaille.Ymax);
        FErreur.clear();
        return true;
    } catch (const Exception& e) {
        Vider(e.Message());
        return false;
    }
}

bool TPrevue_QVB::LoadFromFile(const QString& AFileName)
{
    // A regular file of a sane size only: the preview follows the cursor over
    // any name, and a FIFO or a device would hang or exhaust it.
    QByteArray octets;
    QString erreur;
    if (!LireOctetsFichier(CheminFichierSysteme(AFileName), octets, &erreur)) {
        Vider(QStringLiteral("Impossible de lire le fichier bloc:\r") + AFileName + QLatin1Char('\r') + erreur);
        return false;
    }
    QBuffer fichier(&octets);
    fichier.open(QIODevice::ReadOnly);
    const bool lu = LoadFromStream(fichier);
    if (!lu)
        FErreur = QStringLiteral("Erreur de lecture du fichier bloc:\r") + AFileName + QLatin1Char('\r') + FErreur;
    return lu;
}

void TPrevue_QVB::Draw(Canvas& ACanvas, const TRect& Rect) const
{
    if (FEmpty)
        return;
    const int w = Rect.Width();
    const int h = Rect.Height();
    const auto echelle = [](int cote, int min, int max) {
        return min == max ? 5.0 : cote * 100.0 / (static_cast<double>(max) - min);
    };
    double zoom = std::min(echelle(w, FTaille.Xmin, FTaille.Xmax), echelle(h, FTaille.Ymin, FTaille.Ymax));
    zoom = std::min(zoom, static_cast<double>(w / 3));
    zoom = std::max(zoom * 0.9, 0.001);
    TEtatDessin etat;
    PreparerEtat(etat, zoom, Rect.Left + Round((w - FWidth * zoom / 100) / 2),
                 Rect.Top + Round((h - FHeight * zoom / 100) / 2), mcCouleur, ModeTexteImprimante, 1.0, false, 1.0,
                 0xFF0000);
    const TParametresDessinSymbole parametres{128, 255, true, 1.0};

    const TPoint coin1 = ConvertirPoint({0, 0}, etat);
    const TPoint coin2 = ConvertirPoint({FWidth, FHeight}, etat);
    ACanvas.SetBrushStyle(bsSolid);
    ACanvas.SetBrushColor(clWhite);
    ACanvas.FillRect({coin1.X, coin1.Y, coin2.X, coin2.Y});
    // The block is drawn moved to the origin; a copy is moved, not the preview's
    // block. An offset of the state could not do it: wires and bus entries that
    // do not move whole move one end only, and the scaled sum of two lengths is
    // not always the sum of the scaled lengths.
    TBlock centre;
    FBlo->DupliquerDans(centre);
    centre.Centrer(0, 0, FWidth, FHeight);
    DessinerBlock(ACanvas, centre, true, etat, parametres);
}

// --- Clipboard picture ---------------------------------------------------------

TImagePressePapier CreerImagePressePapier(const TListesImage& AListes, const QString& AFileName, int ALargeur,
                                          int AHauteur)
{
    // One pixel per tenth of a millimetre.
    constexpr double Echelle = 10;
    const TModeCouleur modes[] = {mcNoirBlanc, mcGris, mcCouleur};
    const TOption& o = OptionCAO;
    TEtatDessin etat;
    PreparerEtat(etat, Echelle, 0, 0, modes[std::clamp<int>(o.Edition.NiveauGris, 0, 2)], ModeTexteApercuPlacement,
                 o.Edition.CoefMulTrait, o.Jonction.Affichage.Multiplier, o.Jonction.Affichage.Coef, o.Couleur[1]);
    const TParametresDessinSymbole parametres{o.Couleur[3], o.Couleur[2], o.Edition.Carre, 1.0};

    const int largeur = std::max(1, ALargeur / 10);
    const int hauteur = std::max(1, AHauteur / 10);
    TImagePressePapier image;
    image.Bitmap = QImage(largeur, hauteur, QImage::Format_RGB32);
    if (image.Bitmap.isNull()) {
        AfficherAvertissement(QStringLiteral("Image trop grande pour le presse-papier: %1 x %2 pixels.")
                                  .arg(largeur)
                                  .arg(hauteur));
        return image;
    }
    image.Bitmap.fill(Qt::white);
    {
        Canvas cv(&image.Bitmap);
        DessinerListesImage(cv, AListes, etat, parametres);
    }
    if (!o.Export_FormatWMF)
        return image;

    QBuffer tampon(&image.Svg);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(QSize(largeur, hauteur));
    svg.setViewBox(QRect(0, 0, largeur, hauteur));
    // 254 dots per inch: one unit is a tenth of a millimetre.
    svg.setResolution(254);
    svg.setTitle(QFileInfo(AFileName).fileName());
    {
        Canvas cv(&svg);
        DessinerListesImage(cv, AListes, etat, parametres);
    }
    tampon.close();

    if ((o.Export_FichierWMF || o.Export_FichierEMF) && !AFileName.isEmpty()) {
        const QString cible = SansExtension(AFileName) + QStringLiteral(".svg");
        QString erreur;
        if (!EcrireOctetsAtomique(CheminFichierSysteme(cible), image.Svg, &erreur))
            AfficherAvertissement(QStringLiteral("Le fichier image n'a pas pu être enregistré:\r") + cible +
                                  QLatin1Char('\r') + erreur);
    }
    return image;
}

TListesImage ListesImageBloc(const TBlock& ABloc, TListObjet& LFils, TListObjet& LEntreBus)
{
    LFils.Clear();
    LEntreBus.Clear();
    for (TObjet* o : ABloc.ListDF)
        if (static_cast<const TDeleteF*>(o)->AutoConnect)
            LFils.Add(static_cast<const TDeleteF*>(o)->F);
    for (TObjet* o : ABloc.ListDE)
        if (static_cast<const TDeleteE*>(o)->AutoConnect)
            LEntreBus.Add(static_cast<const TDeleteE*>(o)->E);
    TListesImage L;
    L.Logos = &ABloc.ListLo;
    L.Symboles = &ABloc.ListS;
    L.Fils = &LFils;
    L.EntreBus = &LEntreBus;
    L.Jonctions = &ABloc.ListJ;
    L.Labels = &ABloc.ListLa;
    L.DessinsSansTexte = &ABloc.ListDst;
    L.DessinsAvecTexte = &ABloc.ListDat;
    L.Courbes = &ABloc.ListDcb;
    L.Textes = &ABloc.ListT;
    L.ZonesTexte = &ABloc.ListZt;
    L.CartoucheLogos = &ABloc.LCartLog;
    L.CartoucheTextes = &ABloc.LCartTex;
    L.CartoucheDessins = &ABloc.LCartDst;
    return L;
}
