#pragma once
// The records, enumerations, constants and process-wide values that
// every part of the program shares. Enumeration ordinals are stored in files:
// never reorder a value list.

#include "core/foundation/policepartagee.h"
#include "core/foundation/textecompact.h"
#include "core/platform/types.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// A text field of an object.
// The font is held once for every field that shows the same, and the text
// is compact (most fields are empty): a symbol holds eight of these, and a
// document hundreds of thousands of symbols.
struct TChamp {
    TexteCompact Text;
    TPoint Pos;
    PPolice Police;
    bool Visible = false;
    // TA_LEFT, TA_CENTER or TA_RIGHT; the readers keep no other value.
    std::uint8_t AlignH = TA_LEFT;

    friend bool operator==(const TChamp&, const TChamp&) = default;
};

// An axis-aligned box; normalised when Xmin <= Xmax and Ymin <= Ymax.
struct TTaille {
    int Xmin = 0;
    int Ymin = 0;
    int Xmax = 0;
    int Ymax = 0;

    TPoint Min() const { return {Xmin, Ymin}; }
    TPoint Max() const { return {Xmax, Ymax}; }
    void SetMin(TPoint p) { Xmin = p.X; Ymin = p.Y; }
    void SetMax(TPoint p) { Xmax = p.X; Ymax = p.Y; }

    friend bool operator==(const TTaille&, const TTaille&) = default;
};

enum TStyloStyle : std::uint8_t {
    pSolid, pPoint1, pPoint2, pPoint3, pDot, pDashDot, pPointPerso, pPointBiColor
};

// The line and fill style of drawings and frames.
struct TTraitStyle {
    TColor ColorT = 0;
    int Width = 0;
    TStyloStyle StyleL = pSolid;
    TPenStyle StyleR = psSolid;
    TBrushStyle BrushInt = bsSolid;
    TColor ColorInt = 0;

    friend bool operator==(const TTraitStyle&, const TTraitStyle&) = default;
};

// The outline points of a drawing zone.
using TTabZoneDessin = std::array<TPoint, 201>;

enum TDirHV : std::uint8_t { dirH, dirV, dirHV };
enum TDlgActionMode : std::uint8_t {
    aPlacer, aModifier, aModifierCartouche, aModifierSpecial, aTracerEtModifier, aEditerEtPoser, aAutre
};
enum TArcStyle : std::uint8_t {
    asExt, asCam, asPle, asDiagCross, asBDiagonal, asHorizontal, asFDiagonal, asVertical, asCross
};
// Value names without a type prefix would collide with common names (clock,
// digital...), so these enumerations are scoped: TSens::haut, TGenreBroche::clock.
enum class TSens : std::uint8_t { haut, bas, droite, gauche, sensNonValide, centre };
enum TUnite : std::uint8_t { uMm, uCm, uM, uRe, uPas, uInch };
using TUnité = TUnite;
enum class TGenreBroche : std::uint8_t { simpl, negat, clock, neglc, alim };
enum class TTypeBrocheF : std::uint8_t { entree, sortie, neutre };
enum class TTypeBrocheE : std::uint8_t { eNone, analogique, digital, digitalCO, sondeD, eHorsSim };
enum class TTypeBrocheT : std::uint8_t { tNone, cmos, ttl };
enum class TTypeBrocheP : std::uint8_t { prNone, prPrioritaire };
enum TPositionSD : std::uint8_t {
    pBoutQ, pBout1, pBout2, pEntre, pDZone, cote1, cote2, cote3, cote4,
    angle1, angle2, angle3, angle4, ptext, BzA1, BzA2, BzPc1, BzPc2, BzCbe, pFle, pLiAt1, pLiAt2, pNul
};
enum TModeGrille : std::uint8_t { mPoint, mLigneC, mLigneP };
enum TNatureObjet : std::uint8_t {
    noNone, noMV_Nomenclature, noMV_ListeFolio, noMV_ListeRevision, noMV_DessinBorne, noMV_CarnetCableSym,
    noGV_TexteInvisible, noMV_TexteVueArmoire, noMV_EntreeSortie, noMV_CarnetCableDef, noCQ_DimensionGoulotte
};
enum TInfoDate : std::uint8_t { idINI, idDOS };
enum TTypeIncrement : std::uint8_t { tiRien, tiInc, tiDec };
enum TPays : std::uint8_t { pFR, pSU };
enum TNiveauGris : std::uint8_t { ngNB, ngNG, ngColor };

// The number of values of each enumeration stored in files, so that readers can
// check an ordinal before using it.
template <typename E> struct NombreValeurs;
#define QV_NOMBRE_VALEURS(E, N) \
    template <> struct NombreValeurs<E> { static constexpr int valeur = N; }
QV_NOMBRE_VALEURS(TStyloStyle, 8);
QV_NOMBRE_VALEURS(TPenStyle, 9);
QV_NOMBRE_VALEURS(TBrushStyle, 8);
QV_NOMBRE_VALEURS(TDirHV, 3);
QV_NOMBRE_VALEURS(TDlgActionMode, 7);
QV_NOMBRE_VALEURS(TArcStyle, 9);
QV_NOMBRE_VALEURS(TSens, 6);
QV_NOMBRE_VALEURS(TUnite, 6);
QV_NOMBRE_VALEURS(TGenreBroche, 5);
QV_NOMBRE_VALEURS(TTypeBrocheF, 3);
QV_NOMBRE_VALEURS(TTypeBrocheE, 6);
QV_NOMBRE_VALEURS(TTypeBrocheT, 3);
QV_NOMBRE_VALEURS(TTypeBrocheP, 2);
QV_NOMBRE_VALEURS(TPositionSD, 23);
QV_NOMBRE_VALEURS(TModeGrille, 3);
QV_NOMBRE_VALEURS(TNatureObjet, 11);
QV_NOMBRE_VALEURS(TInfoDate, 2);
QV_NOMBRE_VALEURS(TTypeIncrement, 3);
QV_NOMBRE_VALEURS(TPays, 2);
QV_NOMBRE_VALEURS(TNiveauGris, 3);
#undef QV_NOMBRE_VALEURS

// The ordinal of a value, as files store it.
template <typename E>
constexpr int Ord(E valeur)
{
    return static_cast<int>(valeur);
}

template <typename E>
constexpr bool OrdinalValide(int ordinal)
{
    return ordinal >= 0 && ordinal < NombreValeurs<E>::valeur;
}

// An ordinal read from a file as a value of E, or `defaut` when out of range.
template <typename E>
constexpr E EnumDepuisOrdinal(int ordinal, E defaut)
{
    return OrdinalValide<E>(ordinal) ? static_cast<E>(ordinal) : defaut;
}

// Tables and constants.
inline constexpr std::array<double, 9> FacteursZoom = {0.2, 0.5, 0.8, 1, 1.5, 2, 4, 6, 8};
inline constexpr std::array<int, 4> PasAccrochage = {400, 200, 100, 50};
inline constexpr double DistanceInfinie = 1.7e308;
// Start values of minimum and maximum searches over points and objects.
inline constexpr int EntierMax = 2147483647;
inline constexpr int MoinsEntierMax = -2147483647;
// The start value of every bounding box: the first point or box widens it to itself.
inline constexpr TTaille TailleInitiale = {2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};
// Dash, gap, dot, gap of the axis line.
inline constexpr std::array<int, 4> MotifAxe = {6, 2, 1, 2};

// A shell-execution result from 0 to 32 is a failure.
constexpr bool DansErreursShell(long long resultat)
{
    return resultat >= 0 && resultat <= 32;
}

extern const TPolice PoliceDefaut;
// Index 1 is Monday, 7 Sunday; index 0 is empty.
extern const std::array<QString, 8> JoursSemaine;

// Character sets of the text helpers.
extern const QString CaracteresChiffres;
extern const QString CaracteresChiffresMoins;
extern const QString CaracteresMajuscules;
extern const QString CaracteresMinuscules;
extern const QString CaracteresVirgulePoint;
extern const QString CaracteresInterditsFichier;
extern const QString CaracteresSigneNombre;

// Single characters used when texts are built.
inline constexpr QChar CarZero = QLatin1Char('0');
inline constexpr QChar CarFoisX = QLatin1Char('x');
inline constexpr QChar CarFoisEtoile = QLatin1Char('*');
inline constexpr QChar CarOui = QLatin1Char('O');
inline constexpr QChar CarNon = QLatin1Char('N');
inline constexpr QChar CarPluriel = QLatin1Char('s');

// Process-wide values, used from the user-interface thread only.
extern TPolice PoliceParDefaut;
extern QString DossierProgramme;
extern QString ParametresLancement;
extern QString TexteLancement; // at most 255 characters, like the command buffer it copies
extern bool AccueilActif;
extern TColor CouleurAvertissement;
extern TColor CouleurPanneauInfo;
