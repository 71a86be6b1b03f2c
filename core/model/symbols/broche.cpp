// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/symbols/broche.h"

#include "core/foundation/fonts.h"
#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/objects/centrage.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"

namespace {

// The font that text glyphs are drawn and measured in.
const QString PoliceMiniDessin = QStringLiteral("Arial orva-tek");

} // namespace

// --- TBroche ---------------------------------------------------------------

// A pin in the pool's size class of 32 bytes (see the class).
static_assert(sizeof(TBroche) <= 32, "a pin holds its connection point, its net and its form only");

// Starts on the shared initial form, so m_forme is never null for a default-built pin. The other
// constructors reach Poser with no form yet, and Poser handles that case.
TBroche::TBroche() : m_forme(FormeBrocheInitiale()) {}

TBroche::TBroche(const QString& ANumero, TPoint APos, TPoint APosNom, TPoint APosNum, TGenreBroche AGenre, TSens ASens,
                 const QString& ANom, int ALong, TTypeBrocheF ATypeF, TTypeBrocheE ATypeE, TTypeBrocheT ATypeT,
                 TTypeBrocheP ATypeP)
{
    // Pos is set before Definir, because Definir lays the data at the current Pos.
    Pos = APos;
    TDonneesBroche d;
    d.Num = ANumero;
    d.Nom = ANom;
    d.PosNom = APosNom;
    d.PosNum = APosNum;
    d.PoliceNom = PoliceEtiquetteBroche();
    d.PoliceNum = PoliceEtiquetteBroche();
    d.Genre = AGenre;
    d.Sens = ASens;
    d.TypeF = ATypeF;
    d.TypeE = ATypeE;
    d.TypeT = ATypeT;
    d.TypeP = ATypeP;
    d.Long = ALong;
    Definir(d);
}

TBroche::TBroche(const QString& LigneFichier) : TBroche(ChampsLigne(LigneFichier)) {}

// Field layout: 0 number, 1–2 position, 3–4 name position, 5–6 number position, 7–11 and 12–16 the
// two fonts, 17 kind, 18 direction, 19 name, 20 length, 21–24 the four types.
TBroche::TBroche(const ChampsLigne& champs)
{
    TDonneesBroche d;
    d.Num = LireTexteCompact(champs, 0);
    Pos = LirePoint(champs, 1);
    d.PosNom = LirePoint(champs, 3);
    d.PosNum = LirePoint(champs, 5);
    d.PoliceNom = LirePolice(champs, 7);
    d.PoliceNum = LirePolice(champs, 12);
    // An ordinal outside its enum falls back to the given default instead of failing the read.
    d.Genre = EnumDepuisOrdinal<TGenreBroche>(LireEntier(champs, 17), TGenreBroche::simpl);
    // A pin read with sensNonValide gets Extremite equal to Pos, so its line has zero length.
    d.Sens = EnumDepuisOrdinal<TSens>(LireEntier(champs, 18), TSens::sensNonValide);
    d.Nom = LireTexteCompact(champs, 19);
    d.Long = LireEntier(champs, 20);
    // A damaged direction makes the pin neither an input nor an output, so the
    // rule check does not report it as a driven or a driving pin.
    d.TypeF = EnumDepuisOrdinal<TTypeBrocheF>(LireEntier(champs, 21), TTypeBrocheF::neutre);
    d.TypeE = EnumDepuisOrdinal<TTypeBrocheE>(LireEntier(champs, 22), TTypeBrocheE::eNone);
    d.TypeT = EnumDepuisOrdinal<TTypeBrocheT>(LireEntier(champs, 23), TTypeBrocheT::tNone);
    d.TypeP = EnumDepuisOrdinal<TTypeBrocheP>(LireEntier(champs, 24), TTypeBrocheP::prNone);
    Definir(d);
}

// Writes the same fields as EcrireChamps, in the order the reading constructor expects.
QString TBroche::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TBroche::EcrireChamps(LigneChamps& L) const
{
    const TFormeBroche& f = *m_forme;
    // The form hands back the label positions from the connection point it is given, so writing
    // passes Pos in.
    L.Texte(f.Num).Point(Pos).Point(f.PosNom(Pos)).Point(f.PosNum(Pos)).Police(f.PoliceNom).Police(f.PoliceNum);
    L.Entier(Ord(f.Genre)).Entier(Ord(f.Sens)).Texte(f.Nom).Entier(f.Long);
    // The trailing 0 is a 26th field that the reading constructor never reads.
    L.Entier(Ord(f.TypeF)).Entier(Ord(f.TypeE)).Entier(Ord(f.TypeT)).Entier(Ord(f.TypeP)).Entier(0);
}

// Copies the position and shares the source's form pointer; Noeud is not copied.
void TBroche::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TBroche>(Source);
    Pos = s.Pos;
    m_forme = s.m_forme;
}

// Noeud is cleared so that the copy starts outside any net. The unique_ptr frees the copy if
// anything throws before release hands it to the caller.
TBroche* TBroche::Dupliquer() const
{
    // Made as a copy rather than assigned over a new pin: a symbol copy
    // makes every pin of it.
    auto b = std::make_unique<TBroche>(*this);
    b->Noeud.clear();
    return b.release();
}

// Takes only the two label fonts from Source; text, positions and types stay.
void TBroche::AssignCarac(const TBroche& Source)
{
    Modifier([&](TDonneesBroche& d) {
        d.PoliceNom = Source.PoliceNom();
        d.PoliceNum = Source.PoliceNum();
    });
}

void TBroche::Definir(const TDonneesBroche& AData)
{
    Poser(Pos, AData);
}

void TBroche::SetNum(const QString& ANum)
{
    Modifier([&](TDonneesBroche& d) { d.Num = ANum; });
}

void TBroche::SetNom(const QString& ANom)
{
    Modifier([&](TDonneesBroche& d) { d.Nom = ANom; });
}

void TBroche::SetPosNom(TPoint APosNom)
{
    Modifier([&](TDonneesBroche& d) { d.PosNom = APosNom; });
}

void TBroche::SetPosNum(TPoint APosNum)
{
    Modifier([&](TDonneesBroche& d) { d.PosNum = APosNum; });
}

void TBroche::SetPoliceNom(const TPolice& APolice)
{
    Modifier([&](TDonneesBroche& d) { d.PoliceNom = APolice; });
}

void TBroche::SetPoliceNum(const TPolice& APolice)
{
    Modifier([&](TDonneesBroche& d) { d.PoliceNum = APolice; });
}

void TBroche::SetGenre(TGenreBroche AGenre)
{
    Modifier([&](TDonneesBroche& d) { d.Genre = AGenre; });
}

void TBroche::SetSens(TSens ASens)
{
    Modifier([&](TDonneesBroche& d) { d.Sens = ASens; });
}

void TBroche::SetTypeF(TTypeBrocheF AType)
{
    Modifier([&](TDonneesBroche& d) { d.TypeF = AType; });
}

void TBroche::SetTypeE(TTypeBrocheE AType)
{
    Modifier([&](TDonneesBroche& d) { d.TypeE = AType; });
}

void TBroche::SetTypeT(TTypeBrocheT AType)
{
    Modifier([&](TDonneesBroche& d) { d.TypeT = AType; });
}

void TBroche::SetTypeP(TTypeBrocheP AType)
{
    Modifier([&](TDonneesBroche& d) { d.TypeP = AType; });
}

void TBroche::SetLong(int ALong)
{
    Modifier([&](TDonneesBroche& d) { d.Long = ALong; });
}

// The data are read while Pos is still the old point and then laid at the new one. If Definir
// throws, Pos is put back, so the pin keeps a position that matches its form.
void TBroche::DeplacerConnexion(TPoint APos)
{
    const TDonneesBroche d = Donnees();
    const TPoint ancienne = Pos;
    Pos = APos;
    try {
        Definir(d);
    } catch (...) {
        Pos = ancienne;
        throw;
    }
}

// Every value is scaled into a copy, and Poser runs once at the end, so a failing step leaves the
// pin untouched. Length and the two font heights scale along with the three points.
void TBroche::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    TDonneesBroche d = Donnees();
    TPoint pos = Pos;
    AgrandirPointDir(pos, Plus, ADirHV, Coef);
    AgrandirPointDir(d.PosNom, Plus, ADirHV, Coef);
    AgrandirPointDir(d.PosNum, Plus, ADirHV, Coef);
    d.Long = AgrandirValeur(d.Long, Plus, Coef);
    d.PoliceNom.Haut = AgrandirValeur(d.PoliceNom.Haut, Plus, Coef);
    d.PoliceNum.Haut = AgrandirValeur(d.PoliceNum.Haut, Plus, Coef);
    Poser(pos, d);
}

void TBroche::Deplacer(TPoint Dep)
{
    // The labels move with the connection point; they are checked as they
    // were when the pin held them where they lay.
    TPoint pos = Pos;
    TPoint posNom = PosNom();
    TPoint posNum = PosNum();
    DecalerPoint(pos, Dep);
    DecalerPoint(posNom, Dep);
    DecalerPoint(posNum, Dep);
    // Only Pos is stored; the shifted label points above serve just to check that they stay in
    // range.
    Pos = pos;
}

void TBroche::Miroir2D(TPoint Paxe, bool Hori)
{
    TDonneesBroche d = Donnees();
    TPoint pos = Pos;
    MiroirPoint(pos, Paxe, Hori);
    MiroirPoint(d.PosNom, Paxe, Hori);
    MiroirPoint(d.PosNum, Paxe, Hori);
    // A horizontal mirror swaps droite and gauche, and a vertical one swaps haut and bas; every
    // other direction is kept.
    if (Hori) {
        if (d.Sens == TSens::droite)
            d.Sens = TSens::gauche;
        else if (d.Sens == TSens::gauche)
            d.Sens = TSens::droite;
    } else {
        if (d.Sens == TSens::haut)
            d.Sens = TSens::bas;
        else if (d.Sens == TSens::bas)
            d.Sens = TSens::haut;
    }
    Poser(pos, d);
}

void TBroche::Tourner(TPoint Pr, int Angle)
{
    TDonneesBroche d = Donnees();
    TPoint pos = Pos;
    TournerPoint(d.PosNom, Pr, Angle);
    TournerPoint(d.PosNum, Pr, Angle);
    TournerPoint(pos, Pr, Angle);
    // Angle is cut to whole quarter turns by integer division: 270 gives 3, −90 gives −1, and 45
    // gives 0, so the direction stays.
    d.Sens = SensTourne(d.Sens, Angle / 90);
    Poser(pos, d);
}

void TBroche::TournerSurPlace(int ANbRotation90)
{
    SetSens(SensTourne(Sens(), ANbRotation90));
}

// Turns a direction by quarter turns: positive counts go haut→droite→bas→gauche, negative ones go
// the other way. The % keeps the sign in C++, so −5 gives −1: haut becomes gauche, as 3 does.
// Directions outside the four (centre, sensNonValide) never change.
TSens TBroche::SensTourne(TSens ASens, int ANbRotation90)
{
    const int n = ANbRotation90 % 4;
    TSens sens = ASens;
    for (int i = 0; i < n; ++i) {
        switch (sens) {
        case TSens::haut: sens = TSens::droite; break;
        case TSens::droite: sens = TSens::bas; break;
        case TSens::bas: sens = TSens::gauche; break;
        case TSens::gauche: sens = TSens::haut; break;
        default: break;
        }
    }
    for (int i = 0; i > n; --i) {
        switch (sens) {
        case TSens::haut: sens = TSens::gauche; break;
        case TSens::gauche: sens = TSens::bas; break;
        case TSens::bas: sens = TSens::droite; break;
        case TSens::droite: sens = TSens::haut; break;
        default: break;
        }
    }
    return sens;
}

void TBroche::Poser(TPoint APos, const TDonneesBroche& AData)
{
    // The candidate form is built first; if building or sharing throws, Pos and m_forme are
    // unchanged.
    TFormeBroche forme(AData, APos);
    // Most changes of a whole symbol leave many of its pins as they were.
    if (!m_forme || !(*m_forme == forme))
        m_forme = PartagerFormeBroche(std::move(forme));
    Pos = APos;
}

// Moves the connection point by old minus new length along the direction, so the far end stays
// put. Example: haut, Pos.Y 0, Long 300 puts the end at 300; with a new length of 200 the shift is
// 100, so Pos.Y becomes 100 and the end is 100+200=300.
void TBroche::ChangerLongueur(int ANewLongueur)
{
    TDonneesBroche d = Donnees();
    TPoint pos = Pos;
    DecalerSelon(pos, d.Sens, SubChecked(d.Long, ANewLongueur));
    d.Long = ANewLongueur;
    Poser(pos, d);
}

// Moves the connection point along the pin's own direction; DeplacerConnexion keeps the label data
// and restores Pos on failure.
void TBroche::Decaler(int ADecalage)
{
    TPoint pos = Pos;
    DecalerSelon(pos, Sens(), ADecalage);
    DeplacerConnexion(pos);
}

// A positive shift moves the point the same way Extremite lies from Pos (haut +Y, bas −Y, droite
// −X, gauche +X). Other directions do not move it. Overflow goes through the checked arithmetic.
void TBroche::DecalerSelon(TPoint& APos, TSens ASens, int ADecalage)
{
    switch (ASens) {
    case TSens::haut: APos.Y = AddChecked(APos.Y, ADecalage); break;
    case TSens::bas: APos.Y = SubChecked(APos.Y, ADecalage); break;
    case TSens::droite: APos.X = SubChecked(APos.X, ADecalage); break;
    case TSens::gauche: APos.X = AddChecked(APos.X, ADecalage); break;
    default: break;
    }
}

// The far end of the pin's line, Long away from Pos. Example: gauche, Pos (100,50), Long 300 gives
// (400,50).
TPoint TBroche::Extremite() const
{
    const int Long = this->Long();
    switch (Sens()) {
    case TSens::haut: return {Pos.X, AddChecked(Pos.Y, Long)};
    case TSens::bas: return {Pos.X, SubChecked(Pos.Y, Long)};
    case TSens::droite: return {SubChecked(Pos.X, Long), Pos.Y};
    case TSens::gauche: return {AddChecked(Pos.X, Long), Pos.Y};
    default: return Pos;
    }
}

void TBroche::CalculerTaille(TTaille& ATaille) const
{
    // The box of the line alone; the name and number labels are not counted.
    ATaille = TailleDepuisPoints(Pos, Extremite());
}

// Puts the name just past the far end, 100 beyond it or a font height off, depending on direction
// and on whether the font is turned 90°. Example: gauche, upright font, Pos (0,0), Long 300,
// height 120 gives (400,−60). Other directions leave the name where it is.
void TBroche::ReplacerNom()
{
    const int h = PoliceNom().Haut;
    const bool a90 = PoliceNom().Angle == 90;
    const int X = Pos.X;
    const int Y = Pos.Y;
    const int Long = this->Long();
    switch (Sens()) {
    case TSens::haut:
        SetPosNom(a90 ? TPoint(SubChecked(X, h / 2), AddChecked(AddChecked(Y, Long), 100))
                      : TPoint(X, AddChecked(Y, Long)));
        break;
    case TSens::bas:
        SetPosNom(a90 ? TPoint(SubChecked(X, h / 2), SubChecked(SubChecked(Y, Long), 100))
                      : TPoint(X, SubChecked(SubChecked(Y, Long), h)));
        break;
    case TSens::droite:
        SetPosNom(a90 ? TPoint(SubChecked(SubChecked(X, Long), h), Y)
                      : TPoint(SubChecked(SubChecked(X, Long), 100), SubChecked(Y, h / 2)));
        break;
    case TSens::gauche:
        SetPosNom(a90 ? TPoint(AddChecked(X, Long), Y)
                      : TPoint(AddChecked(AddChecked(X, Long), 100), SubChecked(Y, h / 2)));
        break;
    default:
        break;
    }
}

// Puts the number beside the line. For vertical pins with an upright font it sits half-way along
// the line, 50 to the side; otherwise it sits 100 from the connection point or from the far end.
// Example: haut, upright, Pos (0,0), Long 300, height 100 gives (50,100).
void TBroche::ReplacerNum()
{
    const int n = PoliceNum().Haut;
    const bool a90 = PoliceNum().Angle == 90;
    const int X = Pos.X;
    const int Y = Pos.Y;
    const int Long = this->Long();
    switch (Sens()) {
    case TSens::haut:
        SetPosNum(a90 ? TPoint(SubChecked(X, n), SubChecked(AddChecked(Y, Long), 100))
                      : TPoint(AddChecked(X, 50), SubChecked(AddChecked(Y, Long / 2), n / 2)));
        break;
    case TSens::bas:
        SetPosNum(a90 ? TPoint(SubChecked(X, n), SubChecked(Y, 100))
                      : TPoint(AddChecked(X, 50), SubChecked(SubChecked(Y, Long / 2), n / 2)));
        break;
    case TSens::droite:
        SetPosNum(a90 ? TPoint(SubChecked(X, Long), Y)
                      : TPoint(AddChecked(SubChecked(X, Long), 100), SubChecked(Y, n)));
        break;
    case TSens::gauche:
        SetPosNum(a90 ? TPoint(SubChecked(AddChecked(X, Long), n), Y)
                      : TPoint(AddChecked(X, 100), SubChecked(Y, n)));
        break;
    default:
        break;
    }
}

// Vertical pins get names at 90° and horizontal ones at 0°; other directions keep the name's
// angle. The number always takes the name's angle.
void TBroche::ForcerOrientationPolice()
{
    Modifier([](TDonneesBroche& d) {
        if (d.Sens == TSens::haut || d.Sens == TSens::bas)
            d.PoliceNom.Angle = 90;
        else if (d.Sens == TSens::droite || d.Sens == TSens::gauche)
            d.PoliceNom.Angle = 0;
        d.PoliceNum.Angle = d.PoliceNom.Angle;
    });
}

// True for opposite directions on one line: haut/bas with equal X, or droite/gauche with equal Y.
// The distance between the pins is not checked.
bool TBroche::FaceAFace(const TBroche& Bx) const
{
    const TSens a = Sens();
    const TSens b = Bx.Sens();
    const bool vertical = (a == TSens::haut && b == TSens::bas) || (a == TSens::bas && b == TSens::haut);
    const bool horizontal = (a == TSens::droite && b == TSens::gauche) || (a == TSens::gauche && b == TSens::droite);
    return (vertical && Pos.X == Bx.Pos.X) || (horizontal && Pos.Y == Bx.Pos.Y);
}

int TBroche::NumI() const
{
    int valeur = 0;
    // −1 when the number does not parse as an integer.
    return TryStrToInt(Num(), valeur) ? valeur : -1;
}

bool TBroche::NumValide() const
{
    return EstReel(Num());
}

bool TBroche::IsSortieD() const
{
    return TypeF() == TTypeBrocheF::sortie && TypeE() == TTypeBrocheE::digital;
}

bool TBroche::IsSortieDCO() const
{
    return TypeF() == TTypeBrocheF::sortie && TypeE() == TTypeBrocheE::digitalCO;
}

bool TBroche::IsEntreeD() const
{
    return TypeF() == TTypeBrocheF::entree && TypeE() == TTypeBrocheE::digital;
}

bool TBroche::IsESSansTechnologie() const
{
    return (IsEntreeD() || IsSortieD()) && TypeT() == TTypeBrocheT::tNone;
}

// Maps each class to its test; CompterSortie counts through this mapping. A value outside the
// listed cases gives false.
bool TBroche::DansClasse(TTypeBrocheN Tn) const
{
    switch (Tn) {
    case tb_SDCO: return IsSortieDCO();
    case tb_SD: return IsSortieD();
    case tb_ED: return IsEntreeD();
    case tb_A: return IsAnalogique();
    case tb_SDCO_cmos: return IsSortieDCO_cmos();
    case tb_SD_cmos: return IsSortieD_cmos();
    case tb_ED_cmos: return IsEntreeD_cmos();
    case tb_SDCO_ttl: return IsSortieDCO_ttl();
    case tb_SD_ttl: return IsSortieD_ttl();
    case tb_ED_ttl: return IsEntreeD_ttl();
    case tb_sondeD: return IsSondeD();
    }
    return false;
}

bool TBroche::PointSur(TPoint Pg, double Accro, bool SurTrait) const
{
    // Accro is a width, so a point counts within half of it. Example: Accro 40 accepts points
    // closer than 20 to the connection point or, with SurTrait, to the line.
    const double demi = Accro / 2;
    if (DistancePoints(Pg, Pos) < demi)
        return true;
    if (!SurTrait)
        return false;
    TPositionSD position = pNul;
    double distanceMin = demi;
    return DistancePointSegment(Pos, Extremite(), Pg, position, distanceMin);
}

void TBroche::AddPolice(QStringList& AListePolice) const
{
    AjouterSiAbsent(AListePolice, PoliceNom().Nom);
    AjouterSiAbsent(AListePolice, PoliceNum().Nom);
}

// Swaps each label font that is not installed for ANewPolice. The data are laid again only when at
// least one changed, and the result tells whether that happened.
bool TBroche::RemplacerPoliceAbs(const QString& ANewPolice)
{
    bool change = false;
    TDonneesBroche d = Donnees();
    for (TPolice* p : {&d.PoliceNom, &d.PoliceNum}) {
        if (PoliceNonInstallee(p->Nom)) {
            p->Nom = ANewPolice;
            change = true;
        }
    }
    if (change)
        Definir(d);
    return change;
}

void TBroche::Permuter(int AIndex, TBroche& ABroPer)
{
    // Indices: 1 name, 2 name font, 3 number, 4 number font, 5 kind, 6 TypeF; any other index
    // changes nothing.
    if (AIndex < 1 || AIndex > 6)
        return;
    TDonneesBroche a = Donnees();
    TDonneesBroche b = ABroPer.Donnees();
    switch (AIndex) {
    case 1: std::swap(a.Nom, b.Nom); break;
    case 2: std::swap(a.PoliceNom, b.PoliceNom); break;
    case 3: std::swap(a.Num, b.Num); break;
    case 4: std::swap(a.PoliceNum, b.PoliceNum); break;
    case 5: std::swap(a.Genre, b.Genre); break;
    case 6: std::swap(a.TypeF, b.TypeF); break;
    default: break;
    }
    // Both forms are made before either pin takes its own, so that a
    // failure leaves the two pins as they were.
    PFormeBroche fa = PartagerFormeBroche(TFormeBroche(a, Pos));
    PFormeBroche fb = PartagerFormeBroche(TFormeBroche(b, ABroPer.Pos));
    m_forme = std::move(fa);
    ABroPer.m_forme = std::move(fb);
}

// Tells whether New continues a row started by this pin, so the row can be repeated. Both pins
// need the same direction and length, and they must lie on one row: same X for horizontal pins,
// same Y for vertical ones. Both numbers must split with the same fixed part. The step is the
// difference of the number parts, e.g. 3 then 5 gives 2.
bool TBroche::Repeter(const TBroche& New, TRepeatBr& Rbr) const
{
    if (Sens() != New.Sens() || Long() != New.Long())
        return false;
    const bool horizontale = Sens() == TSens::droite || Sens() == TSens::gauche;
    if (horizontale ? Pos.X != New.Pos.X : Pos.Y != New.Pos.Y)
        return false;
    QString fixe;
    QString fixeNew;
    int numero = 0;
    int numeroNew = 0;
    if (!SeparerPrefixeNumero(Num(), fixe, numero) || !SeparerPrefixeNumero(New.Num(), fixeNew, numeroNew))
        return false;
    if (fixe != fixeNew)
        return false;
    Rbr.Sens = New.Sens();
    Rbr.Num = {fixeNew, numeroNew, SubChecked(numeroNew, numero), 0};
    QString nom;
    QString nomNew;
    int n = 0;
    int nNew = 0;
    // When the names do not follow one pattern, New's name is repeated as is, marked by −1 in the
    // last field.
    if (SeparerPrefixeNumero(Nom(), nom, n) && SeparerPrefixeNumero(New.Nom(), nomNew, nNew) && nom == nomNew)
        Rbr.Nom = {nomNew, nNew, SubChecked(nNew, n), 0};
    else
        Rbr.Nom = {New.Nom(), 0, 0, -1};
    Rbr.Long = New.Long();
    // Horizontal pins stack along Y and vertical ones along X, so only that coordinate gets a
    // step.
    if (horizontale) {
        Rbr.IncX = 0;
        Rbr.IncY = SubChecked(New.Pos.Y, Pos.Y);
    } else {
        Rbr.IncX = SubChecked(New.Pos.X, Pos.X);
        Rbr.IncY = 0;
    }
    return true;
}

// One line for the user listing every property; the three positions are added only when APosition
// is set.
QString TBroche::TexteInfo(bool APosition) const
{
    const QString sep = QStringLiteral(", ");
    QString t = QStringLiteral("N°=") + Num();
    t += sep + QStringLiteral("Nom=") + Nom();
    t += sep + QStringLiteral("Long.=") + IntToStr(Long());
    t += sep + QStringLiteral("Genre=") + TexteGenreBroche(Genre());
    t += sep + QStringLiteral("Orient=") + TexteSens(Sens(), false);
    t += sep + QStringLiteral("TypeF=") + TexteTypeBrocheF(TypeF());
    t += sep + QStringLiteral("TypeE=") + TexteTypeBrocheE(TypeE());
    t += sep + QStringLiteral("TypeT=") + TexteTypeBrocheT(TypeT());
    t += sep + QStringLiteral("TypeP=") + TextePrioriteBroche(TypeP());
    if (APosition) {
        t += sep + QStringLiteral("Pos.=") + TextePointCrochets(Pos);
        t += sep + QStringLiteral("Pos. Nom=") + TextePointCrochets(PosNom());
        t += sep + QStringLiteral("Pos. N°=") + TextePointCrochets(PosNum());
    }
    return t;
}

// Code 1: the number, with the name added unless it is empty or "Nom" in any case. Code 2: a
// sentence that names an unnamed pin. Code 3: whatever of number and name exists, or "[ Vide ]".
// Any other code gives an empty string.
QString TBroche::TexteInfo(int ACode) const
{
    switch (ACode) {
    case 1:
        if (!Nom().isEmpty() && Nom().compare(QStringLiteral("Nom"), Qt::CaseInsensitive) != 0)
            return Num() + QStringLiteral(" ( ") + Nom() + QStringLiteral(" )");
        return Num();
    case 2:
        return QStringLiteral("Broche ") + Num() + QStringLiteral(" ( ") +
               (Nom().isEmpty() ? QStringLiteral("Non nommée") : Nom().toString()) + QStringLiteral(" )");
    case 3:
        if (!Num().isEmpty() && !Nom().isEmpty())
            return Num() + QStringLiteral(", ") + Nom();
        if (!Num().isEmpty())
            return Num();
        if (!Nom().isEmpty())
            return Nom();
        return QStringLiteral("[ Vide ]");
    default:
        return {};
    }
}

// --- TListBro --------------------------------------------------------------

void TListBro::ClasserDeGaucheADroite()
{
    // Sort takes a three-way comparison: −1, 0 or 1 from the two X values, so pins end up in
    // ascending X.
    Sort([](const TObjet* a, const TObjet* b) {
        const int xa = static_cast<const TBroche*>(a)->Pos.X;
        const int xb = static_cast<const TBroche*>(b)->Pos.X;
        return (xa > xb) - (xa < xb);
    });
}

void TListBro::ClasserDeBasEnHaut()
{
    // Same three-way comparison on Y, ascending.
    Sort([](const TObjet* a, const TObjet* b) {
        const int ya = static_cast<const TBroche*>(a)->Pos.Y;
        const int yb = static_cast<const TBroche*>(b)->Pos.Y;
        return (ya > yb) - (ya < yb);
    });
}

TBroche* TListBro::LaPlusAGauche() const
{
    TBroche* resultat = nullptr;
    int minimum = EntierMax;
    for (TObjet* o : *this) {
        auto* b = static_cast<TBroche*>(o);
        // The strict < keeps the first pin found among equal X values; an empty list gives null.
        if (b->Pos.X < minimum) {
            minimum = b->Pos.X;
            resultat = b;
        }
    }
    return resultat;
}

TBroche* TListBro::LaPlusBasse() const
{
    TBroche* resultat = nullptr;
    int minimum = EntierMax;
    for (TObjet* o : *this) {
        auto* b = static_cast<TBroche*>(o);
        // As LaPlusAGauche, on Y: the first of equal minima, or null on an empty list.
        if (b->Pos.Y < minimum) {
            minimum = b->Pos.Y;
            resultat = b;
        }
    }
    return resultat;
}

void TListBro::TrierSelonOrdre(int ACode)
{
    // Code 1 sorts by number and code 2 by name; any other code leaves the order as it is.
    if (ACode != 1 && ACode != 2)
        return;
    const auto cle = [ACode](const TObjet* o) -> const TexteCompact& {
        const auto* b = static_cast<const TBroche*>(o);
        return ACode == 1 ? b->Num() : b->Nom();
    };
    Sort([&](const TObjet* a, const TObjet* b) {
        const QString ta = cle(a);
        const QString tb = cle(b);
        // Two integer keys compare as numbers, so "2" comes before "10". Any other pair goes
        // through ComparerRepere.
        if (EstEntier(ta) && EstEntier(tb))
            return ComparerNombreTexte(ta, tb);
        return ComparerRepere(ta, tb);
    });
}

TBroche* TListBro::ChangerBrocheNumero(const QString& Old, const QString& New)
{
    for (TObjet* o : *this) {
        auto* b = static_cast<TBroche*>(o);
        // Only the first pin with the old number is renumbered; any later duplicate keeps it.
        if (b->Num() == Old) {
            b->SetNum(New);
            return b;
        }
    }
    return nullptr;
}

bool TListBro::NumeroEnDouble(const TBroche* Bx) const
{
    for (TObjet* o : *this) {
        auto* b = static_cast<TBroche*>(o);
        // Bx itself is skipped by address, so a pin never counts as its own double.
        if (b != Bx && b->Num() == Bx->Num())
            return true;
    }
    return false;
}

void TListBro::AffecterNoeud(const QString& ANoeud)
{
    for (TObjet* o : *this)
        static_cast<TBroche*>(o)->Noeud = ANoeud;
}

void TListBro::ModifierNoeud(TTypeBrocheN Tn, const QString& Noeud)
{
    for (TObjet* o : *this) {
        auto* b = static_cast<TBroche*>(o);
        if (b->DansClasse(Tn))
            b->Noeud = Noeud;
    }
}

void TListBro::ModifierSondeD()
{
    for (TObjet* o : *this)
        static_cast<TBroche*>(o)->SetTypeE(TTypeBrocheE::sondeD);
}

bool TListBro::HasBrocheLongueurNulle() const
{
    return Compter([](const TBroche& b) { return b.Long() == 0; }) > 0;
}

bool TListBro::TouteMemeSens() const
{
    // An empty list counts as all one direction.
    if (IsVide())
        return true;
    const TSens sens = Broche(0)->Sens();
    return Compter([sens](const TBroche& b) { return b.Sens() != sens; }) == 0;
}

bool TListBro::HasBrochePrioritaire(TBroche*& AB) const
{
    for (TObjet* o : *this) {
        auto* b = static_cast<TBroche*>(o);
        // Reports the first priority pin in list order; AB is left as it was when there is none.
        if (b->IsPrioritaire()) {
            AB = b;
            return true;
        }
    }
    return false;
}

void TListBro::CompterSortie(int& A, int& SDCO, int& SD, int& ED, int& SDCO_cmos, int& SD_cmos, int& ED_cmos,
                             int& SDCO_ttl, int& SD_ttl, int& ED_ttl, int& Br_SondeD) const
{
    // The array is indexed by TTypeBrocheN ordinal (t below), so its order follows the enum, as in
    // DansClasse, and not the parameter order. A pin in several classes is counted in each.
    int* compteurs[] = {&SDCO, &SD, &ED, &A, &SDCO_cmos, &SD_cmos, &ED_cmos, &SDCO_ttl, &SD_ttl, &ED_ttl, &Br_SondeD};
    for (int* c : compteurs)
        *c = 0;
    for (TObjet* o : *this) {
        const auto* b = static_cast<const TBroche*>(o);
        for (int t = 0; t < NombreValeurs<TTypeBrocheN>::valeur; ++t)
            if (b->DansClasse(static_cast<TTypeBrocheN>(t)))
                *compteurs[t] = AddChecked(*compteurs[t], 1);
    }
}

template <typename Test>
int TListBro::Compter(Test test) const
{
    // Counts with checked addition; the overflow behaviour is AddChecked's.
    int n = 0;
    for (TObjet* o : *this)
        if (test(*static_cast<const TBroche*>(o)))
            n = AddChecked(n, 1);
    return n;
}

int TListBro::NbSortie() const
{
    return Compter([](const TBroche& b) { return b.IsSortie(); });
}

int TListBro::NbSortieD() const
{
    return Compter([](const TBroche& b) { return b.IsSortieD(); });
}

int TListBro::NbESSansTechnologie() const
{
    return Compter([](const TBroche& b) { return b.IsESSansTechnologie(); });
}

int TListBro::NbSansTypeE() const
{
    return Compter([](const TBroche& b) { return b.IsSansTypeE(); });
}

int TListBro::NbAnalogique() const
{
    return Compter([](const TBroche& b) { return b.IsAnalogique(); });
}

int TListBro::NbSondeD() const
{
    return Compter([](const TBroche& b) { return b.IsSondeD(); });
}

// --- TMiniDessin -----------------------------------------------------------

TMiniDessin::TMiniDessin(TMicroDessin ADessin, TPoint APos, TPoint ATaille, const QString& AText)
    : Dessin(ADessin), Taille(ATaille), Text(AText)
{
    Pos = APos;
}

TMiniDessin::TMiniDessin(const QString& LigneFichier) : TMiniDessin(ChampsLigne(LigneFichier)) {}

TMiniDessin::TMiniDessin(const ChampsLigne& champs)
{
    // Field layout: 0 kind (mdTexte when out of range), 1–2 position, 3–4 size, 5 text.
    Dessin = EnumDepuisOrdinal<TMicroDessin>(LireEntier(champs, 0), mdTexte);
    Pos = LirePoint(champs, 1);
    Taille = LirePoint(champs, 3);
    Text = LireTexte(champs, 5);
}

QString TMiniDessin::EcrireFichier() const
{
    // Two more values and a 0 follow the text; the reading constructor stops at the text.
    return ChampEntier(Ord(Dessin)) + TextePoint(Pos) + TextePoint(Taille) + ChampTexte(Text) + ChampEntier(Gr) +
           ChampEntier(Fo) + ChampEntier(0);
}

void TMiniDessin::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TMiniDessin>(Source);
    Dessin = s.Dessin;
    Pos = s.Pos;
    Taille = s.Taille;
    Text = s.Text;
}

TMiniDessin* TMiniDessin::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TMiniDessin>());
}

void TMiniDessin::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // The base class moves the position; the size is scaled here by the same factor.
    TAvecPosition::Agrandir(Coef, Plus, ADirHV);
    AgrandirPoint(Taille, Plus, Coef);
}

void TMiniDessin::Miroir2D(TPoint Paxe, bool Hori)
{
    // Only the position is mirrored; the size and the text keep their values.
    MiroirPoint(Pos, Paxe, Hori);
}

void TMiniDessin::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
    // After the turn, the position is moved back by the width Taille.X.
    Pos.X = SubChecked(Pos.X, Taille.X);
}

int TMiniDessin::Taille_X(Canvas& ACanvas) const
{
    ACanvas.SetFontName(PoliceMiniDessin);
    ACanvas.SetFontStyle(TFontStyles());
    ACanvas.SetFontOrientation(0);
    ACanvas.SetFontHeight(Taille.Y);
    const long long largeur = ACanvas.TextWidth(Text);
    const long long hauteur = ACanvas.TextHeight(Text);
    if (hauteur == 0)
        return 0;
    return Round(static_cast<double>(largeur * Taille.Y) / static_cast<double>(hauteur));
}

void TMiniDessin::CalculerTaille(TTaille& ATaille) const
{
    int largeur = Taille.X;
    // Text drawings take their width from measuring, on a scratch canvas made at each call; other
    // kinds use Taille.X.
    if (Dessin == mdTexte) {
        Canvas brouillon;
        largeur = Taille_X(brouillon);
    }
    ATaille.Xmin = Pos.X;
    ATaille.Ymin = Pos.Y;
    ATaille.Xmax = AddChecked(Pos.X, largeur);
    ATaille.Ymax = AddChecked(Pos.Y, Taille.Y);
}

void TMiniDessin::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t);
    // Moves by the vector VecteurCentrage gives for the drawing's box and the rectangle.
    Deplacer(VecteurCentrage(t, RXmin, RYmin, RXmax, RYmax));
}

QString TMiniDessin::TexteInfo() const
{
    QString t = TexteMicroDessin(Dessin) + QStringLiteral(", Pos.=") + TextePointCrochets(Pos) +
                QStringLiteral(", Taille=") + TextePointCrochets(Taille);
    if (Dessin == mdTexte)
        t += QStringLiteral(", ") + Text;
    return t;
}

// --- Texts -----------------------------------------------------------------

QString TexteMicroDessin(TMicroDessin ADessin)
{
    static const char* const noms[] = {"Texte",   "Trigger",           "Triangle >", "Triangle <", "OU logique",
                                       "Collecteur ouvert", "3 états", "Analogique", "Numérique",  "Ampli. infinie"};
    // The names are indexed by ordinal, so their order follows TMicroDessin; OrdinalValide keeps
    // out-of-range values from indexing past the table.
    const int i = Ord(ADessin);
    return OrdinalValide<TMicroDessin>(i) ? QString::fromUtf8(noms[i]) : QString();
}

QString TexteSens(TSens ASens, bool AInverse)
{
    switch (ASens) {
    case TSens::haut: return QStringLiteral("haut");
    case TSens::bas: return QStringLiteral("bas");
    // AInverse swaps only droite and gauche; haut, bas and centré are never inverted.
    case TSens::droite: return AInverse ? QStringLiteral("gauche") : QStringLiteral("droite");
    case TSens::gauche: return AInverse ? QStringLiteral("droite") : QStringLiteral("gauche");
    case TSens::centre: return QStringLiteral("centré");
    default: return {};
    }
}

QString TexteTypeBrocheT(TTypeBrocheT AType)
{
    switch (AType) {
    case TTypeBrocheT::cmos: return QStringLiteral("CMOS");
    case TTypeBrocheT::ttl: return QStringLiteral("TTL");
    // tNone and any ordinal not listed both read "Aucun".
    default: return QStringLiteral("Aucun");
    }
}

QString TextePrioriteBroche(TTypeBrocheP AType)
{
    return AType == TTypeBrocheP::prPrioritaire ? QStringLiteral("Reliée prioritairement")
                                                : QStringLiteral("Non prioritaire");
}

QString TexteTypeBrocheF(TTypeBrocheF AType)
{
    switch (AType) {
    case TTypeBrocheF::entree: return QStringLiteral("entrée");
    case TTypeBrocheF::sortie: return QStringLiteral("sortie");
    case TTypeBrocheF::neutre: return QStringLiteral("neutre");
    }
    // Reached only by an ordinal outside the enum, which gives an empty text.
    return {};
}

QString TexteTypeBrocheE(TTypeBrocheE AType)
{
    switch (AType) {
    case TTypeBrocheE::eNone: return QStringLiteral("aucun");
    case TTypeBrocheE::analogique: return QStringLiteral("ana.");
    case TTypeBrocheE::digital: return QStringLiteral("dig.");
    case TTypeBrocheE::digitalCO: return QStringLiteral("dig. CO");
    case TTypeBrocheE::sondeD: return QStringLiteral("sonde Dig.");
    case TTypeBrocheE::eHorsSim: return QStringLiteral("hors sim.");
    }
    return {};
}
