// The pictures of blocks, each drawn under a drawing state of its own: the
// block preview of the open dialog and the clipboard picture. Symbols, wires,
// junctions, labels and bus entries are drawn here with the primitives of the
// drawing state; drawings, curves, texts, text zones and images with their
// own canvas routines.

#include "core/render/blockimage.h"

#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/block.h"
#include "core/model/zonedessin.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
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

int Arrondi(double x)
{
    return Round(x);
}

// A quarter and a half millimetre at the state's zoom and line factor.
int QuartMillimetre(const TEtatDessin& E)
{
    return Arrondi(E.Zoom * E.EchelleTrait / 4);
}

int DemiMillimetre(const TEtatDessin& E)
{
    return Arrondi(E.Zoom * E.EchelleTrait / 2);
}

void StyloPlein(Canvas& cv, TColor couleur, int largeur, const TEtatDessin& E)
{
    cv.SetPenMode(pmCopy);
    cv.SetPenStyle(psSolid);
    cv.SetPenColor(CouleurSelonMode(couleur, E));
    cv.SetPenWidth(largeur);
}

void Ligne(Canvas& cv, TPoint a, TPoint b)
{
    cv.MoveTo(a.X, a.Y);
    cv.LineTo(b.X, b.Y);
}

void DessinerFilBus(Canvas& cv, const TFilBus& F, const TEtatDessin& E)
{
    if (F.IsFil())
        StyloPlein(cv, OptionCAO.Couleur[5], QuartMillimetre(E), E);
    else
        StyloPlein(cv, OptionCAO.Couleur[9], DemiMillimetre(E), E);
    Ligne(cv, ConvertirPoint(F.A1, E), ConvertirPoint(F.A2, E));
}

void DessinerJonction(Canvas& cv, const TJonction& J, const TEtatDessin& E)
{
    StyloPlein(cv, OptionCAO.Couleur[6], 1, E);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(cv.PenColor());
    const int r = E.JonctionMultiplier ? Arrondi(E.Zoom * E.JonctionCoef / 2) : Arrondi(E.Zoom / 2);
    const TPoint c = ConvertirPoint(J.Pos(), E);
    cv.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
}

void DessinerEntreBus(Canvas& cv, const TEntreBus& B, const TEtatDessin& E)
{
    StyloPlein(cv, OptionCAO.Couleur[9], QuartMillimetre(E), E);
    const TPoint a1 = ConvertirPoint(B.A1, E);
    const TPoint a2 = ConvertirPoint(B.A2, E);
    const int d = Arrondi(B.Taille * E.Zoom / 2);
    TPoint coude;
    switch (B.Sens) {
    case TSens::haut: coude = {a1.X, a2.Y + d}; break;
    case TSens::bas: coude = {a1.X, a2.Y - d}; break;
    case TSens::droite: coude = {a2.X - d, a1.Y}; break;
    case TSens::gauche: coude = {a2.X + d, a1.Y}; break;
    default: return;
    }
    cv.MoveTo(a1.X, a1.Y);
    cv.LineTo(coude.X, coude.Y);
    cv.LineTo(a2.X, a2.Y);

    AppliquerPolice(cv, B.Police, E);
    cv.SetBrushStyle(bsClear);
    cv.SetTextAlign(TA_LEFT | TA_TOP);
    const int h = ConvertirLongueur(B.Police.Haut, E);
    const bool tourne = B.Police.Angle != 0;
    // On a vertical entry the name is written turned at one point, or upright at another.
    const auto ecrireVertical = [&](TPoint pTourne, TPoint pDroit) {
        if (tourne)
            DessinerTexteOriente(cv, pTourne, B.Text, 0, B.Police.Color, h, B.Police.Style.Valeur(), B.Police.Nom,
                                 E);
        else
            cv.TextOut(pDroit.X, pDroit.Y, B.Text);
    };
    switch (B.Sens) {
    case TSens::haut: ecrireVertical({a1.X - h, a1.Y - d}, {a1.X, a2.Y + d}); break;
    case TSens::bas: ecrireVertical({a1.X - h, a2.Y - d}, {a1.X, a1.Y + d}); break;
    case TSens::droite: cv.TextOut(a1.X + d, a1.Y - h, B.Text); break;
    case TSens::gauche: cv.TextOut(a2.X + d, a1.Y - h, B.Text); break;
    default: break;
    }
}

void DessinerLabel(Canvas& cv, const TLabele& L, const TEtatDessin& E)
{
    cv.SetBrushStyle(bsClear);
    const int t = ConvertirLongueur(L.Police.Haut * 3.0 / 4, E);
    cv.SetFontName(L.Police.Nom);
    cv.SetFontStyle(L.Police.Style);
    cv.SetFontOrientation(0);
    cv.SetFontHeight(Arrondi(L.Police.Haut * 3.0 * E.FacteurHauteurPolice / 4 * E.Zoom / 100));
    const int v = t / 2;
    const int q = v / 2;
    StyloPlein(cv, L.Police.Color, QuartMillimetre(E), E);
    const TPoint p = ConvertirPoint(L.Pos(), E);
    const int w = cv.TextWidth(L.Text);

    const auto trace = [&](std::initializer_list<TPoint> relatifs) {
        std::vector<TPoint> points;
        for (TPoint r : relatifs)
            points.push_back({p.X + r.X, p.Y + r.Y});
        cv.Polyline(std::span<const TPoint>(points));
    };
    switch (L.Tipe) {
    case la_siD: case la_E_D: case la_ESG: case la_E_G: Ligne(cv, p, {p.X + q, p.Y}); break;
    case la_siG: case la_S_G: case la_S_D: case la_ESD: Ligne(cv, p, {p.X - q, p.Y}); break;
    default: break;
    }
    switch (L.Tipe) {
    case la_siD: trace({{q, v}, {q + v + w, v}, {q + v + w, -v}, {q, -v}, {q, v}}); break;
    case la_siG: trace({{-q, v}, {-q - v - w, v}, {-q - v - w, -v}, {-q, -v}, {-q, v}}); break;
    case la_E_D: trace({{q, v}, {10 * v, v}, {11 * v, 0}, {10 * v, -v}, {q, -v}, {q, v}}); break;
    case la_S_G: trace({{-q, 0}, {-q - v, v}, {-11 * v, v}, {-11 * v, -v}, {-q - v, -v}, {-q, 0}}); break;
    case la_ESG: trace({{q, 0}, {q + v, v}, {10 * v, v}, {11 * v, 0}, {10 * v, -v}, {q + v, -v}, {q, 0}}); break;
    case la_E_G: trace({{q, 0}, {q + v, v}, {11 * v, v}, {11 * v, -v}, {q + v, -v}, {q, 0}}); break;
    case la_S_D: trace({{-q, v}, {-10 * v, v}, {-11 * v, 0}, {-10 * v, -v}, {-q, -v}, {-q, v}}); break;
    case la_ESD: trace({{-q, 0}, {-q - v, v}, {-10 * v, v}, {-11 * v, 0}, {-10 * v, -v}, {-q - v, -v}, {-q, 0}}); break;
    default: break;
    }

    cv.SetFontColor(CouleurSelonMode(L.Police.Color, E));
    const int hauteur = cv.TextHeight(L.Text);
    const int f = hauteur / 2;
    int alignement = TA_LEFT;
    TPoint position = {p.X + f, p.Y - f};
    switch (L.Tipe) {
    case la_sim: position = {p.X, p.Y - hauteur}; break;
    case la_siG: alignement = TA_RIGHT; position = {p.X - f, p.Y - f}; break;
    case la_S_G: case la_S_D: position = {p.X - 10 * f, p.Y - f}; break;
    case la_ESG: alignement = TA_CENTER; position = {p.X + 6 * f, p.Y - f}; break;
    case la_E_G: position = {p.X + f + f / 2, p.Y - f}; break;
    case la_ESD: alignement = TA_CENTER; position = {p.X - 6 * f, p.Y - f}; break;
    default: break;
    }
    cv.SetTextAlign(alignement | TA_TOP);
    cv.TextOut(position.X, position.Y, L.Text);
}

void DessinerTexteSeul(Canvas& cv, TPoint pos, const QString& texte, int alignement, const TPolice& police,
                       const TEtatDessin& E)
{
    DessinerTexte(cv, TTexte(0, pos, texte, QString(), alignement, police), E);
}

void DessinerBroche(Canvas& cv, const TBroche& B, const TSymbole& S, const TEtatDessin& E,
                    const TParametresDessinSymbole& P)
{
    if (B.Genre == TGenreBroche::alim && !S.Divers.AfficherBrocheAlim)
        return;
    const int largeur = B.TypeP == TTypeBrocheP::prNone ? QuartMillimetre(E) : DemiMillimetre(E);
    StyloPlein(cv, P.CouleurBroche, largeur, E);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(cv.PenColor());
    const int t = S.Divers.Taille;
    const TPoint c = ConvertirPoint(B.Pos, E);
    if (P.CarreBroche) {
        const int m = Arrondi(t * E.Zoom / 8);
        cv.Rectangle(c.X - m, c.Y - m, c.X + m + 1, c.Y + m + 1);
    }
    const int l = ConvertirLongueur(B.Long, E);
    const int r = Arrondi(t * E.Zoom / 2);
    const int k = Arrondi(3 * t * E.Zoom / 8);
    const int x = c.X;
    const int y = c.Y;
    const bool negation = B.Genre == TGenreBroche::negat || B.Genre == TGenreBroche::neglc;
    const bool horloge = B.Genre == TGenreBroche::clock || B.Genre == TGenreBroche::neglc;
    const bool sortie = B.IsSortie();
    std::array<TPoint, 2> trait;
    std::array<TPoint, 3> entree;
    std::array<TPoint, 2> sortieNeg;
    std::array<TPoint, 3> clock;
    switch (B.Sens) {
    case TSens::haut:
        trait = {{{x, y}, {x, y + l}}};
        entree = {{{x, y + l - r}, {x + r, y + l - r}, {x, y + l}}};
        sortieNeg = {{{x, y + l - r}, {x - r, y + l}}};
        clock = {{{x - k, y + l}, {x, y + l + k}, {x + k, y + l}}};
        break;
    case TSens::bas:
        trait = {{{x, y}, {x, y - l}}};
        entree = {{{x, y - l + r}, {x - r, y - l + r}, {x, y - l}}};
        sortieNeg = {{{x + r, y - l}, {x, y - l + r}}};
        clock = {{{x - k, y - l}, {x, y - l - k}, {x + k, y - l}}};
        break;
    case TSens::droite:
        trait = {{{x, y}, {x - l, y}}};
        entree = {{{x - l + r, y}, {x - l + r, y - r}, {x - l, y}}};
        sortieNeg = {{{x - l, y - r}, {x - l + r, y}}};
        clock = {{{x - l, y + k}, {x - l - k, y}, {x - l, y - k}}};
        break;
    case TSens::gauche:
        trait = {{{x, y}, {x + l, y}}};
        entree = {{{x + l, y}, {x + l - r, y - r}, {x + l - r, y}}};
        sortieNeg = {{{x + l - r, y}, {x + l, y - r}}};
        clock = {{{x + l, y - k}, {x + l + k, y}, {x + l, y + k}}};
        break;
    default:
        return;
    }
    cv.Polyline(std::span<const TPoint>(trait));
    if (negation) {
        if (sortie)
            cv.Polyline(std::span<const TPoint>(sortieNeg));
        else
            cv.Polyline(std::span<const TPoint>(entree));
    }
    if (horloge)
        cv.Polyline(std::span<const TPoint>(clock));
    if (S.Divers.AfficherNomBroche && !B.Nom.isEmpty())
        DessinerTexteSeul(cv, B.PosNom, B.Nom, TA_LEFT, B.PoliceNom, E);
    if (S.Divers.AfficherNumeroBroche && !B.Num.isEmpty())
        DessinerTexteSeul(cv, B.PosNum, B.Num, TA_LEFT, B.PoliceNum, E);
}

void DessinerSymbole(Canvas& cv, const TSymbole& S, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    if (S.VueArmoire.FondVisible)
        for (TObjet* o : S.LFs)
            DessinerZone(cv, *static_cast<const TZoneDessin*>(o), E);
    for (TObjet* o : S.LZo)
        DessinerZone(cv, *static_cast<const TZoneDessin*>(o), E);
    for (TObjet* o : S.LCo)
        DessinerLigne(cv, *static_cast<const TContour*>(o), E);
    for (TObjet* o : S.LAr)
        DessinerArc(cv, *static_cast<const TArc*>(o), E);
    for (TObjet* o : S.LCb) {
        TDessinCourbe courbe;
        courbe.TCustomCourbe::Assign(*static_cast<const TCourbe*>(o));
        DessinerCourbe(cv, courbe, E);
    }
    for (TObjet* o : S.LTe) {
        const auto* t = static_cast<const TTexte*>(o);
        if (t->IsVisible())
            DessinerTexte(cv, *t, E);
    }
    for (TObjet* o : S.LBr)
        DessinerBroche(cv, *static_cast<const TBroche*>(o), S, E, P);
    if (S.ImageSVG.Present && S.ImageSVG.Visible && S.ImageSVG.SVG) {
        TLogoADessiner image;
        image.FichierValide = true;
        image.Pos = S.ImageSVG.Pos;
        image.L = S.ImageSVG.L;
        image.H = S.ImageSVG.H;
        image.Prop_Garder = S.ImageSVG.Prop_Garder;
        image.TypeGraphique = 3;
        image.Svg = S.ImageSVG.SVG->Contenu();
        DessinerLogo(cv, image, E);
    }
    for (int i = 1; i <= 8; ++i) {
        const TChamp& champ = S.Champ[i];
        if (champ.Visible)
            DessinerTexteSeul(cv, champ.Pos, champ.Text, champ.AlignH, champ.Police, E);
    }
}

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
    DessinerListe<TLogoQV>(L.Logos, [&](const TLogoQV& o) { DessinerLogo(cv, o, E); });
    DessinerListe<TSymbole>(L.Symboles, [&](const TSymbole& o) { DessinerSymbole(cv, o, E, P); });
    DessinerListe<TFilBus>(L.Fils, [&](const TFilBus& o) { DessinerFilBus(cv, o, E); });
    DessinerListe<TEntreBus>(L.EntreBus, [&](const TEntreBus& o) { DessinerEntreBus(cv, o, E); });
    DessinerListe<TJonction>(L.Jonctions, [&](const TJonction& o) { DessinerJonction(cv, o, E); });
    DessinerListe<TLabele>(L.Labels, [&](const TLabele& o) { DessinerLabel(cv, o, E); });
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
    DessinerListe<TLogoQV>(&ABlock.ListLo, [&](const TLogoQV& o) { DessinerLogo(CV, o, E); });
    DessinerListe<TDessinDsT>(&ABlock.ListDst, [&](const TDessinDsT& o) { DessinerDessinSansTexte(CV, o, E); });
    DessinerListe<TDessinDaT>(&ABlock.ListDat,
                              [&](const TDessinDaT& o) { DessinerDessinAvecTexte(CV, o, pdTout, E); });
    DessinerListe<TDessinCourbe>(&ABlock.ListDcb, [&](const TDessinCourbe& o) { DessinerCourbe(CV, o, E); });
    DessinerListe<TSymbole>(&ABlock.ListS, [&](const TSymbole& o) { DessinerSymbole(CV, o, E, P); });
    DessinerListe<TDeleteF>(&ABlock.ListDF, [&](const TDeleteF& o) { DessinerFilBus(CV, *o.F, E); });
    DessinerListe<TJonction>(&ABlock.ListJ, [&](const TJonction& o) { DessinerJonction(CV, o, E); });
    DessinerListe<TLabele>(&ABlock.ListLa, [&](const TLabele& o) { DessinerLabel(CV, o, E); });
    DessinerListe<TDeleteE>(&ABlock.ListDE, [&](const TDeleteE& o) { DessinerEntreBus(CV, *o.E, E); });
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
    PreparerEtat(etat, zoom, Rect.Left + Arrondi((w - FWidth * zoom / 100) / 2),
                 Rect.Top + Arrondi((h - FHeight * zoom / 100) / 2), mcCouleur, ModeTexteImprimante, 1.0, false, 1.0,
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
