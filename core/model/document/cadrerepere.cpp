/*
 * Settings of a sheet's reference frame and the drawing of it. A TCadreRepere holds one band pair:
 * its two sides shown or not, width, cell step, counting direction, letters or numbers, font and
 * line style. It writes these as one file line and reads them back, and names the cell under a
 * coordinate. TFolio::CalculerCadreRepere works out the four corners from the page and its
 * margins. Generateur then fills the top and bottom band (CH) and the left and right band (CG)
 * with lines and labels. It stores in each band the Debut and Fin that TexteSous measures from, so
 * PositionH and PositionV give sense only after a calculation.
 */
#include "core/model/document/cadrerepere.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/folio.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/texte.h"
#include "core/platform/checked.h"

#include <cmath>
#include <cstdlib>

// Any value other than sDecroissant reads as "Croissant".
QString TexteSensRepere(TTipeSensCadre ASens)
{
    return ASens == sDecroissant ? QStringLiteral("Decroissant") : QStringLiteral("Croissant");
}

// Letters ignore ADebuterA0; only numbers show where they start.
QString TexteTypeRepere(TTipeRepereCadre ARepere, bool ADebuterA0)
{
    if (ARepere == tLettre)
        return QStringLiteral("Lettre");
    return QStringLiteral("Chiffre") + (ADebuterA0 ? QStringLiteral("(0,1,2...)") : QStringLiteral("(1,2,3...)"));
}

TCadreRepere::TCadreRepere(TTipeRepereCadre ARepere)
{
    Initialiser(ARepere);
}

// Debut and Fin are left as they were; the next frame calculation sets them.
void TCadreRepere::Initialiser(TTipeRepereCadre ARepere)
{
    V1 = true;
    V2 = true;
    Largeur = 500;
    DimA = 1300;
    Sens = sCroissant;
    Repere = ARepere;
    Police = PoliceParDefaut;
    Style = TTraitStyle{0, 5, pSolid, psSolid, bsClear, 0xFFFFFF};
    DebuterA0 = false;
}

// Frees the labels and lines drawn by the last calculation, leaving the settings.
void TCadreRepere::Effacer()
{
    LTex.FreeObjetPointe();
    LDst.FreeObjetPointe();
}

// Field order is what Lire reads: flags at 0 and 1, width, step, direction and kind at 2 to 5, the
// font from 6, the line style from 11 to 16, DebuterA0 at 17; Debut and Fin are not written, since
// they are recalculated.
QString TCadreRepere::EcrireFichier() const
{
    return ChampBooleen(V1) + ChampBooleen(V2) + ChampEntier(Largeur) + ChampEntier(DimA) + ChampEntier(Sens) +
           ChampEntier(Repere) + TexteDepuisPolice(Police) + TexteDepuisTrait(Style) + ChampBooleen(DebuterA0) +
           ChampEntier(0);
}

// Every field is read into locals before any member is set, so a read that throws leaves the frame
// as it was. A line ending before field 16 keeps the current fill colour, and one ending before 17
// starts numbers at 1.
void TCadreRepere::Lire(const QString& LigneFichier)
{
    const ChampsLigne champs(LigneFichier);
    const bool v1 = LireBooleen(champs, 0);
    const bool v2 = LireBooleen(champs, 1);
    // Both are added to the sheet's coordinates: kept within what a sheet holds.
    const int largeur = BornerTaille(LireEntier(champs, 2), -TailleFeuilleMax, TailleFeuilleMax, "largeur du cadre");
    const int dimA = BornerTaille(LireEntier(champs, 3), -TailleFeuilleMax, TailleFeuilleMax, "pas du cadre");
    const int sens = LireEntier(champs, 4);
    const int repere = LireEntier(champs, 5);
    const TPolice police = LirePolice(champs, 6);
    TTraitStyle style;
    style.ColorT = LireEntier(champs, 11);
    style.Width = BornerLargeurTrait(LireEntier(champs, 12));
    style.StyleL = EnumDepuisOrdinal<TStyloStyle>(LireEntier(champs, 13), pSolid);
    style.StyleR = EnumDepuisOrdinal<TPenStyle>(LireEntier(champs, 14), psSolid);
    style.BrushInt = EnumDepuisOrdinal<TBrushStyle>(LireEntier(champs, 15), bsClear);
    style.ColorInt = champs.size() > 16 ? LireEntier(champs, 16) : Style.ColorInt;
    const bool debuterA0 = champs.size() > 17 ? LireBooleen(champs, 17) : false;
    V1 = v1;
    V2 = v2;
    Largeur = largeur;
    // The step read is raised to DimACadreMinimum, so a zero or negative step never reaches the
    // divisions by the cell step.
    DimA = std::max(dimA, DimACadreMinimum);
    Sens = EnumDepuisOrdinal<TTipeSensCadre>(sens, Sens);
    Repere = EnumDepuisOrdinal<TTipeRepereCadre>(repere, Repere);
    Police = police;
    Style = style;
    DebuterA0 = debuterA0;
}

// Debut and Fin are copied too, but not the drawn lines and labels; CopierCadreRepere recalculates
// the frame afterwards.
void TCadreRepere::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCadreRepere>(Source);
    V1 = s.V1;
    V2 = s.V2;
    Largeur = s.Largeur;
    DimA = s.DimA;
    Sens = s.Sens;
    Repere = s.Repere;
    Police = s.Police;
    Style = s.Style;
    DebuterA0 = s.DebuterA0;
    Debut = s.Debut;
    Fin = s.Fin;
}

QString TCadreRepere::TexteInfo() const
{
    const QString s = QStringLiteral(", ");
    return QStringLiteral("vis1=") + TexteBooleen(V1, 1) + s + QStringLiteral("vis2=") + TexteBooleen(V2, 1) + s +
           QStringLiteral("Larg=") + QString::number(Largeur) + s + QStringLiteral("DimA=") + QString::number(DimA) +
           s + QStringLiteral("Sens=") + TexteSensRepere(Sens) + s + QStringLiteral("Rep.=") +
           TexteTypeRepere(Repere, DebuterA0) + s + TextePolice(Police) + s + DescriptionTrait(Style);
}

QString TCadreRepere::TexteInfo1() const
{
    return QStringLiteral("Début=") + QString::number(Debut) + QStringLiteral(", Fin=") + QString::number(Fin);
}

int TCadreRepere::PasCellule() const
{
    return std::max(DimA, DimACadreMinimum);
}

// With DebuterA0 set, number i shows as i - 1, so cell 1 reads "0"; long long keeps i - 1 from
// overflowing.
QString TCadreRepere::TexteCellule(int i) const
{
    if (Repere == tLettre)
        return LettreColonne(i);
    return QString::number(DebuterA0 ? static_cast<long long>(i) - 1 : i);
}

// Distance from Debut along the counting direction, in whole steps, plus one. Increasing, Debut
// 900, step 1300, coordinate 3000: d = 2100, b = 1, cell 2. Integer division truncates toward
// zero, so up to one step before Debut also gives cell 1.
QString TCadreRepere::TexteSous(int ACoordonnee) const
{
    const std::int64_t d =
        Sens == sDecroissant ? std::int64_t(Debut) - ACoordonnee : std::int64_t(ACoordonnee) - Debut;
    const int b = VersEntier(d / PasCellule());
    return TexteCellule(AddChecked(b, 1));
}

// The frame of a sheet.

namespace {

// A and B are the outer top-left and bottom-right corners inside the margins; C and D are inset
// from them by the band widths.
struct Coins {
    TPoint A, B, C, D;
};

class Generateur {
public:
    Generateur(TFolio& f, const Coins& c) : m_f(f), m_c(c) {}

    void Horizontal();
    void Vertical();

private:
    void Ligne(TCadreRepere& cadre, int x1, int y1, int x2, int y2)
    {
        cadre.LDst.AddPossede(
            std::make_unique<TDessinDsT>(m_f.Ordre(), dst_lign, TPoint{x1, y1}, TPoint{x2, y2}, cadre.Style));
    }
    // The label of cell i, centred on the point (x, y) of its cell whatever the
    // font's angle: the text hangs from its anchor, so the anchor sits half a
    // font height before the middle, across the text's direction.
    void Libelle(TCadreRepere& cadre, int i, std::int64_t x, std::int64_t y)
    {
        // The angle is brought into 0..359 first, so -90 takes the 270 case. Other angles go by
        // sine and cosine: at 180, y grows by h/2.
        const int h = cadre.Police.Haut;
        const int angle = ((cadre.Police.Angle % 360) + 360) % 360;
        switch (angle) {
        case 0: y -= h / 2; break;
        case 90: x -= h / 2; break;
        case 270: x += h / 2; break;
        default: {
            const double a = angle * M_PI / 180.0;
            x -= Round(h / 2.0 * std::sin(a));
            y -= Round(h / 2.0 * std::cos(a));
            break;
        }
        }
        cadre.LTex.AddPossede(std::make_unique<TTexte>(m_f.Ordre(), TPoint{VersEntier(x), VersEntier(y)},
                                                       cadre.TexteCellule(i), QString(), TA_CENTER, cadre.Police));
    }
    // Ticks and labels of one band, between its outer and inner lines.
    void Cellules(TCadreRepere& cadre, bool horizontal, int exterieur, int interieur, std::int64_t milieuBande, int n,
                  int pas)
    {
        // Cell edges at Debut + k * pas for k from 1 to n; the edge at Debut itself is the band's
        // closing line, not a tick.
        for (int k = 1; k <= n; ++k) {
            const int v = VersEntier(std::int64_t(cadre.Debut) + std::int64_t(k) * pas);
            if (horizontal)
                Ligne(cadre, v, exterieur, v, interieur);
            else
                Ligne(cadre, exterieur, v, interieur, v);
        }
        // Labels sit at each cell's middle: Debut 900, pas 1300 puts label 1 at 1550. With a
        // negative pas, pas / 2 is negative too, so counting down mirrors this.
        for (int i = 1; i <= n; ++i) {
            const std::int64_t v = std::int64_t(cadre.Debut) - pas / 2 + std::int64_t(i) * pas;
            if (horizontal)
                Libelle(cadre, i, v, milieuBande);
            else
                Libelle(cadre, i, milieuBande, v);
        }
    }
    static int NombreCellules(const TCadreRepere& cadre)
    {
        // Only whole cells count: a span of 10000 with step 1300 gives 7, leaving 900 without tick
        // or label; the count is capped at CellulesCadreMax.
        const std::int64_t n = std::llabs(std::int64_t(cadre.Fin) - cadre.Debut) / cadre.PasCellule();
        return int(std::min<std::int64_t>(n, CellulesCadreMax));
    }
    // The band runs from premier to dernier, or back when it counts down; the
    // step between cells in pas, with the sign of its direction; the number of cells.
    static int Etendre(TCadreRepere& cadre, int premier, int dernier, int& pas)
    {
        // The band's Debut and Fin are set here, and TexteSous later measures from them.
        const int dimA = cadre.PasCellule();
        cadre.Debut = cadre.Sens == sCroissant ? premier : dernier;
        cadre.Fin = cadre.Sens == sCroissant ? dernier : premier;
        pas = cadre.Sens == sCroissant ? dimA : -dimA;
        return NombreCellules(cadre);
    }

    TFolio& m_f;
    const Coins& m_c;
};

void Generateur::Horizontal()
{
    TCadreRepere& ch = m_f.CH;
    const TCadreRepere& cg = m_f.CG;
    const TPoint A = m_c.A, B = m_c.B, C = m_c.C, D = m_c.D;
    // The top and bottom band runs between the inner edges of the left and right bands when those
    // are shown, else out to the outer corners.
    const int gauche = cg.V1 ? C.X : A.X;
    const int droite = cg.V2 ? D.X : B.X;
    int pas = 0;
    const int n = Etendre(ch, gauche, droite, pas);
    // The labels' middle across the band: the top of an upright label plus half its height.
    const auto milieu = [&](int bord) {
        return std::int64_t(bord) + (std::int64_t(ch.Largeur) - ch.Police.Haut) / 2 + ch.Police.Haut / 2;
    };
    // Top band: outer line across, inner line from Debut to Fin, cells, and its own closing sides
    // where no vertical band closes it. Hidden, it leaves only the border line when the sheet is
    // framed.
    if (ch.V1) {
        Ligne(ch, A.X, A.Y, B.X, A.Y);
        Ligne(ch, ch.Debut, C.Y, ch.Fin, C.Y);
        Cellules(ch, true, A.Y, C.Y, milieu(A.Y), n, pas);
        if (!cg.V1)
            Ligne(ch, A.X, A.Y, A.X, C.Y);
        if (!cg.V2)
            Ligne(ch, B.X, A.Y, B.X, C.Y);
    } else if (m_f.Encadre) {
        Ligne(ch, A.X, A.Y, B.X, A.Y);
    }
    // Bottom band, the same between the inner line at D.Y and the outer one at B.Y.
    if (ch.V2) {
        Ligne(ch, A.X, B.Y, B.X, B.Y);
        Ligne(ch, ch.Debut, D.Y, ch.Fin, D.Y);
        Cellules(ch, true, B.Y, D.Y, milieu(D.Y), n, pas);
        if (!cg.V1)
            Ligne(ch, A.X, B.Y, A.X, D.Y);
        if (!cg.V2)
            Ligne(ch, B.X, D.Y, B.X, B.Y);
    } else if (m_f.Encadre) {
        Ligne(ch, A.X, B.Y, B.X, B.Y);
    }
}

void Generateur::Vertical()
{
    TCadreRepere& cg = m_f.CG;
    const TCadreRepere& ch = m_f.CH;
    const TPoint A = m_c.A, B = m_c.B, C = m_c.C, D = m_c.D;
    // The left and right band runs between the inner edges of the top and bottom bands when those
    // are shown.
    const int haut = ch.V1 ? C.Y : A.Y;
    const int bas = ch.V2 ? D.Y : B.Y;
    int pas = 0;
    const int n = Etendre(cg, haut, bas, pas);
    if (cg.V1) {
        Ligne(cg, A.X, A.Y, A.X, B.Y);
        Ligne(cg, C.X, cg.Debut, C.X, cg.Fin);
        // Here the labels' middle is simply the band's middle; Libelle shifts it by the font's
        // angle.
        Cellules(cg, false, A.X, C.X, std::int64_t(A.X) + cg.Largeur / 2, n, pas);
        if (!ch.V1)
            Ligne(cg, A.X, A.Y, C.X, A.Y);
        if (!ch.V2)
            Ligne(cg, A.X, B.Y, C.X, B.Y);
    } else if (m_f.Encadre) {
        Ligne(cg, A.X, A.Y, A.X, B.Y);
    }
    if (cg.V2) {
        Ligne(cg, B.X, A.Y, B.X, B.Y);
        Ligne(cg, D.X, cg.Debut, D.X, cg.Fin);
        Cellules(cg, false, B.X, D.X, std::int64_t(D.X) + cg.Largeur / 2, n, pas);
        if (!ch.V1)
            Ligne(cg, B.X, A.Y, D.X, A.Y);
        if (!ch.V2)
            Ligne(cg, B.X, B.Y, D.X, B.Y);
    } else if (m_f.Encadre) {
        Ligne(cg, B.X, A.Y, B.X, B.Y);
    }
}

} // namespace

// Unless the model is custom, SetModele resets both bands and the margins before the corners are
// taken. The page spans 400 to 400 + DimPage on each axis, with checked sums throwing rather than
// wrapping.
void TFolio::CalculerCadreRepere()
{
    EffacerCadreRepere();
    if (!ModelePerso)
        SetModele(Modele);
    const TPoint P0{400, 400};
    const TPoint P1{AddChecked(400, DimPage.X), AddChecked(400, DimPage.Y)};
    Coins c;
    c.A = {AddChecked(P0.X, AutourGauche), AddChecked(P0.Y, AutourHaut)};
    c.B = {SubChecked(P1.X, AutourDroit), SubChecked(P1.Y, AutourBas)};
    c.C = {AddChecked(c.A.X, CG.Largeur), AddChecked(c.A.Y, CH.Largeur)};
    c.D = {SubChecked(c.B.X, CG.Largeur), SubChecked(c.B.Y, CH.Largeur)};
    Generateur g(*this, c);
    g.Horizontal();
    g.Vertical();
}

// Left band in numbers, top band in letters, margins 500, framed. Model 0 has no band and no
// border, model 1 only the border, models 3 and 4 the top and left bands only, model 4 with a
// bottom margin of 4000. Any other model keeps all four bands.
void TFolio::SetModele(int ANewModele)
{
    Modele = ANewModele;
    ModelePerso = false;
    CG.Initialiser(tChiffre);
    CH.Initialiser(tLettre);
    InitCadreRepere();
    switch (ANewModele) {
    case 0:
        CH.V1 = CH.V2 = CG.V1 = CG.V2 = false;
        Encadre = false;
        break;
    case 1:
        CH.V1 = CH.V2 = CG.V1 = CG.V2 = false;
        break;
    case 3:
    case 4:
        CH.V2 = false;
        CG.V2 = false;
        if (ANewModele == 4)
            AutourBas = 4000;
        break;
    default:
        break;
    }
}

void TFolio::InitCadreRepere()
{
    AutourHaut = AutourBas = AutourGauche = AutourDroit = 500;
    Encadre = true;
}

void TFolio::EffacerCadreRepere()
{
    CH.Effacer();
    CG.Effacer();
}

// Settings copied, then drawn again for this sheet's own page size.
void TFolio::CopierCadreRepere(const TFolio& FSource)
{
    CH.Assign(FSource.CH);
    CG.Assign(FSource.CG);
    Modele = FSource.Modele;
    ModelePerso = FSource.ModelePerso;
    AutourHaut = FSource.AutourHaut;
    AutourBas = FSource.AutourBas;
    AutourDroit = FSource.AutourDroit;
    AutourGauche = FSource.AutourGauche;
    Encadre = FSource.Encadre;
    CalculerCadreRepere();
}

// Reads the Debut left by the last frame calculation.
QString TFolio::PositionH(TPoint Pg) const
{
    return CH.TexteSous(Pg.X);
}

QString TFolio::PositionV(TPoint Pg) const
{
    return CG.TexteSous(Pg.Y);
}

// Top-left of the area inside the frame: with the defaults, 400 + 500 + 500 = 1400 on each axis.
TPoint TFolio::PosOrigineCadreHG() const
{
    return {AddChecked(AddChecked(400, AutourGauche), CG.V1 ? CG.Largeur : 0),
            AddChecked(AddChecked(400, AutourHaut), CH.V1 ? CH.Largeur : 0)};
}

// Bottom-right the same way, from the page's far edge minus the margin and any shown band.
TPoint TFolio::PosOrigineCadreBD() const
{
    return {SubChecked(SubChecked(AddChecked(400, DimPage.X), AutourDroit), CG.V2 ? CG.Largeur : 0),
            SubChecked(SubChecked(AddChecked(400, DimPage.Y), AutourBas), CH.V2 ? CH.Largeur : 0)};
}
