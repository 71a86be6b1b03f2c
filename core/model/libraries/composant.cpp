/*
 * Gives footprints and their pads their geometry: the shape helpers, the pad's copy, mirror and
 * turn, and the footprint's moving, turning, mirroring, boxes and centring. A footprint passes
 * each move, turn or mirror to its five lists, then to its fields and origin; Positionner and
 * Centrer both end in Deplacer. Boxes are built from TailleInitiale, which stays empty for a
 * footprint with no object, and CalculerTailleExact joins the outline box with the pad boxes of
 * both faces. CentrerDansControle chains them: exact box, optional quarter turn, zoom, then
 * Centrer. Coordinate sums go through checked or 64-bit arithmetic.
 */
#include "core/model/libraries/composant.h"

#include "core/foundation/fonts.h"
#include "core/foundation/geometry.h"
#include "core/foundation/texts.h"
#include "core/model/objects/zonedessin.h"
#include "core/platform/checked.h"

#include <algorithm>
#include <cmath>

// --- Shapes ----------------------------------------------------------------

bool FormeSymetrique(TForme f)
{
    // Round, square, hexagon and octagon: the shapes whose height is their width.
    return f == fRonde || f == fCarre || f == fHexa || f == fOcto;
}

bool FormeExcentree(TForme f)
{
    // Relies on the enum order: the eight off-centre shapes sit together, from fExcReG to fExcRaH.
    return f >= fExcReG && f <= fExcRaH;
}

TForme FormeTourneeQuart(TForme f)
{
    // Four calls bring a shape back to itself: G gives H, H gives D, D gives B, B gives G.
    switch (f) {
    case fExcReG: return fExcReH;
    case fExcReD: return fExcReB;
    case fExcReB: return fExcReG;
    case fExcReH: return fExcReD;
    case fExcRaG: return fExcRaH;
    case fExcRaD: return fExcRaB;
    case fExcRaB: return fExcRaG;
    case fExcRaH: return fExcRaD;
    default: return f;
    }
}

namespace {

// An off-centre shape mirrored: left and right change about a vertical axis,
// bottom and top about a horizontal one.
TForme FormeMiroirCps(TForme f, bool Hori)
{
    // Hori changes only the G and D shapes, otherwise only B and H; for example fExcRaB with Hori
    // false becomes fExcRaH.
    switch (f) {
    case fExcReG: return Hori ? fExcReD : f;
    case fExcReD: return Hori ? fExcReG : f;
    case fExcReB: return Hori ? f : fExcReH;
    case fExcReH: return Hori ? f : fExcReB;
    case fExcRaG: return Hori ? fExcRaD : f;
    case fExcRaD: return Hori ? fExcRaG : f;
    case fExcRaB: return Hori ? f : fExcRaH;
    case fExcRaH: return Hori ? f : fExcRaB;
    default: return f;
    }
}

void SymetriserCps(TDimPastille& d)
{
    // For other shapes the height is kept as given.
    if (FormeSymetrique(d.Forme))
        d.H = d.L;
}

void ElargirPointCps(TTaille& t, TPoint p)
{
    // Each bound only moves outward, so the box grows to include p.
    t.Xmin = std::min(t.Xmin, p.X);
    t.Ymin = std::min(t.Ymin, p.Y);
    t.Xmax = std::max(t.Xmax, p.X);
    t.Ymax = std::max(t.Ymax, p.Y);
}

template <typename T>
void UnionListeCps(TTaille& t, const TListObjet& liste)
{
    for (TObjet* o : liste) {
        // Each object's box starts from TailleInitiale and is then joined to the running box.
        TTaille b = TailleInitiale;
        static_cast<const T*>(o)->CalculerTaille(b);
        t = UnionTaille(t, b);
    }
}

bool TailleVideCps(const TTaille& t)
{
    // Min above max on either axis means no object added anything.
    return t.Xmin > t.Xmax || t.Ymin > t.Ymax;
}

// The new origin coordinate that centres the extent min..max in rmin..rmax.
int OrigineCentreeCps(int origine, int min, int max, int rmin, int rmax)
{
    // Example: origin 100, extent 50..150, rectangle 0..400: 100 - 50 + 0 + (400 - 100) / 2 = 200,
    // so everything moves by 100 and the extent becomes 150..250, centred in 0..400. The 64-bit
    // sum keeps the differences from overflowing before VersEntier.
    const long long v = static_cast<long long>(origine) - min + rmin +
                        ((static_cast<long long>(rmax) - rmin) - (static_cast<long long>(max) - min)) / 2;
    return VersEntier(v);
}

} // namespace

// --- Pads ------------------------------------------------------------------

TPastille::TPastille(TPoint APos, int ANumero) : Numero(ANumero)
{
    Pos = APos;
}

void TPastille::Assign(const TAncetre& Source)
{
    // Every field is copied, the highlight colour included.
    const auto& s = SourceDe<TPastille>(Source);
    Pos = s.Pos;
    Numero = s.Numero;
    Reseau = s.Reseau;
    StateR = s.StateR;
    Nom = s.Nom;
    Genre = s.Genre;
    Face = s.Face;
    FaceIdem = s.FaceIdem;
    DimCu = s.DimCu;
    DimCo = s.DimCo;
    DimTP = s.DimTP;
    Gerber = s.Gerber;
    DGerber = s.DGerber;
    Autre = s.Autre;
    ColorBril = s.ColorBril;
}

TPastille* TPastille::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TPastille>());
}

void TPastille::Miroir2D(TPoint Paxe, bool Hori)
{
    // Only the copper and component layers change shape here; the hole's shape stays.
    TAvecPosition::Miroir2D(Paxe, Hori);
    DimCu.Forme = FormeMiroirCps(DimCu.Forme, Hori);
    DimCo.Forme = FormeMiroirCps(DimCo.Forme, Hori);
}

void TPastille::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
    // The layers are brought in step for any angle, before the quarter-turn work.
    SynchroniserDimension();
    // Any other angle moves only the centre; sizes and shapes stay.
    if (Angle % 90 != 0)
        return;
    // Quarter turns clockwise, 0 to 3: only an odd count lays the pad across.
    const int quarts = ((Angle / 90) % 4 + 4) % 4;
    // The hole is laid across too, not only the two layers.
    if (quarts % 2 == 1)
        for (TDimPastille* d : {&DimCu, &DimCo, &DimTP})
            std::swap(d->L, d->H);
    // Only the two layers' off-centre shapes turn; DimTP's shape is left as it was.
    for (int i = 0; i < quarts; ++i) {
        DimCu.Forme = FormeTourneeQuart(DimCu.Forme);
        DimCo.Forme = FormeTourneeQuart(DimCo.Forme);
    }
}

TFace TPastille::FaceDessin() const
{
    // Any other set of bits, such as copper side with the through-hole bit, gives fNone.
    if (Face == (FaceDans(fCu) | FaceDans(fCo)))
        return fCuCo;
    if (Face == FaceDans(fCu))
        return fCu;
    if (Face == FaceDans(fCo))
        return fCo;
    return fNone;
}

const TDimPastille& TPastille::DimFace(TFace AFace) const
{
    // fCo, fIm and fNone all get DimCo unless the pad is through-hole with FaceIdem.
    if ((FaceDessin() == fCuCo && FaceIdem) || AFace == fCu)
        return DimCu;
    return DimCo;
}

int TPastille::DimXMax(TFace AFace) const
{
    return DimFace(AFace).L;
}

int TPastille::DimYMax(TFace AFace) const
{
    const TDimPastille& d = DimFace(AFace);
    // A symmetric shape reports its width on both axes, whatever H holds.
    return FormeSymetrique(d.Forme) ? d.L : d.H;
}

void TPastille::SynchroniserDimension()
{
    SymetriserCps(DimCu);
    // DimCu is made symmetric before it is copied, so DimCo receives the corrected height.
    if (FaceDessin() == fCuCo && FaceIdem)
        DimCo = DimCu;
    SymetriserCps(DimCo);
    SymetriserCps(DimTP);
}

// --- Fields ----------------------------------------------------------------

TChamp& T4Champ::operator[](int AIndex)
{
    // The index is 1-based; it goes to 64 bits before subtracting, so a very low index cannot
    // overflow.
    VerifierIndex(static_cast<std::int64_t>(AIndex) - 1, 4);
    return m_champs[AIndex - 1];
}

const TChamp& T4Champ::operator[](int AIndex) const
{
    VerifierIndex(static_cast<std::int64_t>(AIndex) - 1, 4);
    return m_champs[AIndex - 1];
}

// --- Footprint -------------------------------------------------------------

TComposant::TComposant()
{
    InitChamp();
}

void TComposant::ClearFreeObjet(bool InitChamps)
{
    LCo.FreeObjetPointe();
    LPa.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LZo.FreeObjetPointe();
    LTe.FreeObjetPointe();
    if (InitChamps)
        InitChamp();
}

void TComposant::InitChamp()
{
    for (int i = 1; i <= 4; ++i) {
        TChamp& c = Champ[i];
        c.Text.clear();
        // Fields are 300 apart: field 1 at (762, 812), field 4 at (762, 1712); only fields 1 and 2
        // are visible.
        c.Pos = {762, 300 * i + 512};
        c.Police = PPolice::Defaut();
        c.Visible = i <= 2;
    }
    Champ[1].Text = QStringLiteral("Nom");
    Champ[2].Text = QStringLiteral("Valeur");
    Origine = {762, 762};
    Divers = TDivers();
    // The record goes back to its defaults before the designator is set.
    Divers.Designator = QStringLiteral("Abr.");
}

bool TComposant::IsVide() const
{
    return LCo.IsVide() && LPa.IsVide() && LAr.IsVide() && LZo.IsVide() && LTe.IsVide();
}

QString TComposant::TexteInfo(int ACode) const
{
    QString t = Champ[1].Text + QStringLiteral(" / ") + Champ[2].Text;
    if (IsTraverse() || IsStrap() || IsTrouP())
        t += QStringLiteral(" [ID=") + IntToStr(Divers.ID) + QStringLiteral("]");
    if (ACode == 1 && !Divers.NomFichier.isEmpty())
        t += QStringLiteral(" ( ") + Divers.NomFichier + QStringLiteral(" )");
    return t;
}

TPastille* TComposant::PastilleExiste(int Numero) const
{
    for (TObjet* o : LPa) {
        auto* p = static_cast<TPastille*>(o);
        // Null entries in the list are skipped.
        if (p && p->Numero == Numero)
            return p;
    }
    return nullptr;
}

void TComposant::Deplacer(TPoint Dep)
{
    LCo.Deplacer(Dep);
    LPa.Deplacer(Dep);
    LAr.Deplacer(Dep);
    LZo.Deplacer(Dep);
    LTe.Deplacer(Dep);
    // The fields and the origin move with the objects, so later placing and turning stay
    // consistent.
    for (int i = 1; i <= 4; ++i)
        DecalerPoint(Champ[i].Pos, Dep);
    DecalerPoint(Origine, Dep);
}

void TComposant::Positionner(TPoint Pos)
{
    // The move that brings Origine onto Pos.
    Deplacer({SubChecked(Pos.X, Origine.X), SubChecked(Pos.Y, Origine.Y)});
}

void TComposant::Tourner(TPoint Paxe, int Angle)
{
    LCo.Tourner(Paxe, Angle);
    LPa.Tourner(Paxe, Angle);
    LAr.Tourner(Paxe, Angle);
    LZo.Tourner(Paxe, Angle);
    LTe.Tourner(Paxe, Angle);
    // Field 1 stays upright and turns about its centre.
    TChamp& c1 = Champ[1];
    const TPoint taille = TailleTexte(c1.Text, c1.Police);
    TPoint centre{AddChecked(c1.Pos.X, taille.X / 2), AddChecked(c1.Pos.Y, taille.Y / 2)};
    TournerPoint(centre, Paxe, Angle);
    c1.Pos = {SubChecked(centre.X, taille.X / 2), SubChecked(centre.Y, taille.Y / 2)};
    PlacerChampSousChamp1();
    TournerPoint(Origine, Paxe, Angle);
    // Accumulated modulo 360 in 64 bits; with C++'s % a negative sum stays negative, so 0 turned
    // by -90 gives -90.
    Divers.Trf.Orientation = static_cast<int>((static_cast<long long>(Divers.Trf.Orientation) + Angle) % 360);
}

void TComposant::Miroir2D(TPoint Paxe, bool Hori)
{
    LCo.Miroir2D(Paxe, Hori);
    LPa.Miroir2D(Paxe, Hori);
    LAr.Miroir2D(Paxe, Hori);
    LZo.Miroir2D(Paxe, Hori);
    LTe.Miroir2D(Paxe, Hori);
    for (int i = 1; i <= 4; ++i)
        MiroirPoint(Champ[i].Pos, Paxe, Hori);
    MiroirPoint(Origine, Paxe, Hori);
    // The flag toggles on every mirror, whichever the axis.
    Divers.Trf.Miroir2D = !Divers.Trf.Miroir2D;
}

void TComposant::PlacerChampSousChamp1()
{
    for (int i = 2; i <= 4; ++i) {
        const TChamp& avant = Champ[i - 1];
        // Each field sits one text line, its predecessor's font height, below the one before, at
        // field 1's X.
        Champ[i].Pos = {Champ[1].Pos.X, AddChecked(avant.Pos.Y, avant.Police->Haut)};
    }
}

void TComposant::CalculerTailleCadre(TTaille& Taille) const
{
    Taille = TailleInitiale;
    // Strokes count only by their two ends, and pads by their centres; their sizes enter through
    // CalculerTaillePa.
    for (TObjet* o : LCo) {
        const auto* c = static_cast<const TContour*>(o);
        ElargirPointCps(Taille, c->A1);
        ElargirPointCps(Taille, c->A2);
    }
    UnionListeCps<TArc>(Taille, LAr);
    UnionListeCps<TZoneDessin>(Taille, LZo);
    UnionListeCps<TTexte>(Taille, LTe);
    for (TObjet* o : LPa)
        ElargirPointCps(Taille, static_cast<const TPastille*>(o)->Pos);
}

void TComposant::CalculerTaillePa(TTaille& ATaille, TFace AFace) const
{
    ATaille = TailleInitiale;
    for (TObjet* o : LPa) {
        const auto* p = static_cast<const TPastille*>(o);
        const int dx = p->DimXMax(AFace);
        const int dy = p->DimYMax(AFace);
        // DimXMax and DimYMax give the full width and height, and both are added on each side of
        // the centre.
        ElargirPointCps(ATaille, {SubChecked(p->Pos.X, dx), SubChecked(p->Pos.Y, dy)});
        ElargirPointCps(ATaille, {AddChecked(p->Pos.X, dx), AddChecked(p->Pos.Y, dy)});
    }
}

void TComposant::CalculerTailleExact(TTaille& ATaille) const
{
    TTaille cadre;
    TTaille cu;
    TTaille co;
    CalculerTailleCadre(cadre);
    CalculerTaillePa(cu, fCu);
    CalculerTaillePa(co, fCo);
    // The outline box joined with the pad boxes of both faces.
    ATaille = UnionTaille(UnionTaille(cadre, cu), co);
}

void TComposant::Centrer(int RXmin, int RYmin, int RXmax, int RYmax, bool SurPas, bool TailleExact)
{
    TTaille t;
    if (TailleExact)
        CalculerTailleExact(t);
    else
        CalculerTailleCadre(t);
    if (TailleVideCps(t))
        return;
    TPoint p{OrigineCentreeCps(Origine.X, t.Xmin, t.Xmax, RXmin, RXmax),
             OrigineCentreeCps(Origine.Y, t.Ymin, t.Ymax, RYmin, RYmax)};
    // Snapping to the 254 grid can leave the footprint slightly off centre.
    if (SurPas)
        p = PointAuPas(p, 254);
    Positionner(p);
}

double TComposant::CentrerDansControle(int W, int H, bool ATourner, double AZoomSup)
{
    TTaille t;
    CalculerTailleExact(t);
    const bool vide = TailleVideCps(t);
    if (ATourner && !vide) {
        const long long l = static_cast<long long>(t.Xmax) - t.Xmin;
        const long long h = static_cast<long long>(t.Ymax) - t.Ymin;
        // Example: a control of 200 × 100 and a footprint 50 wide, 80 high: H < W and l < h, so it
        // turns. A square control never turns it.
        if ((H < W && l < h) || (W < H && l > h)) {
            Tourner(Origine, 90);
            PlacerChampSousChamp1();
            CalculerTailleExact(t);
        }
    }
    const auto ratio = [&](int cote, int min, int max) {
        const long long e = static_cast<long long>(max) - min;
        // z is pixels per 100 units of extent; an empty or flat extent falls back to 5.
        return vide || e == 0 ? 5.0 : cote * 100.0 / static_cast<double>(e);
    };
    double z = std::min(ratio(W, t.Xmin, t.Xmax), ratio(H, t.Ymin, t.Ymax));
    // The zoom never exceeds a third of the width in pixels.
    z = std::min(z, W / 3.0);
    z = z * 0.8 * AZoomSup;
    // A zero zoom, such as for W = 0, would make the division below fail, so 10 is used.
    if (z == 0)
        z = 10.0;
    // Example: 200 × 100 pixels, extent 1000 × 500, AZoomSup 1: both ratios give 20, the cap is
    // 66.7, and 0.8 makes z = 16. The rectangle is 1250 × 625 units, and the exact box is centred
    // in it without snapping.
    Centrer(0, 0, Round(W * 100.0 / z), Round(H * 100.0 / z), false, true);
    return z;
}
