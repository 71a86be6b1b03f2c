/*
 * Builds a cable symbol from its options and reads terminal names held in field 1.
 * DefinirSymboleCable lays the body, its end, the strands and their texts out running to the right
 * from the origin. It then turns or mirrors everything about the origin into the wanted direction
 * and hands the outline to the symbol last. The terminal functions split field 1's text into
 * strip, terminal number and optional level. IsBorne finds the separator, IsBorneFR checks and
 * splits the name, and the renaming and filter functions build on that split.
 */
#include "core/model/symbols/cable.h"

#include "core/foundation/geometry.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

#include <QList>
#include <initializer_list>

const std::array<QString, 4> SeparateursBorne = {QStringLiteral("."), QStringLiteral("-"), QStringLiteral(":"),
                                                 QStringLiteral(";")};
const QString SansSeparateurBorne = QStringLiteral("#");

int DimensionFlèche(TTailleFlèche ATaille)
{
    switch (ATaille) {
    case tfPetite: return 100;
    case tfMoyenne: return 200;
    case tfGrande: return 300;
    case tfTresGrande: return 400;
    }
    // A value outside the four sizes gets the small size.
    return 100;
}

namespace {

// Counts every occurrence of all four separators together: "X1.2-3" gives 2.
int NombreSeparateurs(const QString& texte)
{
    int n = 0;
    for (const QString& s : SeparateursBorne)
        n += static_cast<int>(texte.count(s));
    return n;
}

// A full 360-degree arc, outlined black and filled white.
std::unique_ptr<TArc> Cercle(TPoint centre, int rayon, int largeurTrait)
{
    auto a = std::make_unique<TArc>(centre, rayon, 0, 360, largeurTrait, asPle);
    a->Trait.Color = clBlack;
    a->Interieur.Color = clWhite;
    return a;
}

// Group 1 is used for the body and end lines, group 0 for the strands.
std::unique_ptr<TContour> Trait(TPoint a, TPoint b, int largeur, int groupe)
{
    auto c = std::make_unique<TContour>(a, b, clBlack);
    c->Width = largeur;
    c->Gr = groupe;
    return c;
}

// The inverse of the turn or mirror that takes a cable running to the right
// into its direction, for points given in the final direction.
void VersDroite(TPoint& p, TPoint origine, TSens sens)
{
    switch (sens) {
    case TSens::gauche: MiroirPoint(p, origine, true); break;
    case TSens::bas: TournerPoint(p, origine, -90); break;
    case TSens::haut: TournerPoint(p, origine, 90); break;
    default: break;
    }
}

} // namespace

// --- Cable symbol ----------------------------------------------------------

void TSymbole::DefinirSymboleCable(const TOptionSymboleCable& AOptionSymboleCable)
{
    const TOptionSymboleCable& o = AOptionSymboleCable;
    if (o.InitChamps)
        InitChamps();
    // The generator draws the whole cable: what was drawn before goes.
    if (HasRares()) {
        DonneesRares& r = Rares();
        for (TListObjet* l : std::initializer_list<TListObjet*>{&r.LAr, &r.LCb, &r.LZo, &r.LFs, &r.LMd, &r.LTe})
            l->FreeObjetPointe();
    }
    ViderContours();
    // The outline is drawn here, then kept by the symbol once in place.
    TListPossedee<TListContour> traits;

    // Left and right lay fields flat; up and down turn them by 90.
    const bool horizontal = o.Sens == TSens::droite || o.Sens == TSens::gauche;
    TPoint origine = o.Origine;
    // With strand points, the origin moves onto the smallest coordinate along the cable: points at
    // X 300, 120 and 500 put the origin at X 120 for a horizontal cable, keeping its Y.
    if (o.ModeGeneration == mgListPt && o.LPoint.IsNotVide()) {
        if (horizontal)
            origine.X = o.LPoint.Xmin();
        else
            origine.Y = o.LPoint.Ymin();
    }
    Origine = origine;
    Divers.Special = sCable;

    // The cable is laid out running to the right from its origin, then turned
    // or mirrored into its direction.
    const int w = o.Trait.Width;
    // The body's half width, rounded down: a width of 25 gives 12.
    const int demi = o.Corps.Largeur / 2;
    const int x0 = origine.X;
    const int y0 = origine.Y;
    const int xFin = AddChecked(x0, o.Corps.Longueur);
    // The start circle is the first arc of the emptied list, which the last steps read back as
    // Arc(0).
    Rares().LAr.AddPossede(Cercle(origine, demi, w));
    traits.AddPossede(Trait({x0, SubChecked(y0, demi)}, {xFin, SubChecked(y0, demi)}, w, 1));
    traits.AddPossede(Trait({x0, AddChecked(y0, demi)}, {xFin, AddChecked(y0, demi)}, w, 1));
    switch (o.Extrémité) {
    case exCoupe:
        traits.AddPossede(Trait({xFin, SubChecked(y0, demi)}, {xFin, AddChecked(y0, demi)}, w, 1));
        break;
    case exRond:
        Rares().LAr.AddPossede(Cercle({xFin, y0}, demi, w));
        break;
    case exRondFlèche: {
        Rares().LAr.AddPossede(Cercle({xFin, y0}, demi, w));
        const int d = DimensionFlèche(o.TailleFlèche);
        // The arrow's base lies past the end circle by the arrow length: xFin 1000, half width 50,
        // length 200 give 1250, and the tip lies d further on.
        const int xBase = AddChecked(AddChecked(xFin, demi), o.Corps.Flèche);
        traits.AddPossede(Trait({AddChecked(xFin, demi), y0}, {xBase, y0}, w, 1));
        auto fleche = std::make_unique<TZoneDessin>();
        fleche->LPt.AddPoint(xBase, SubChecked(y0, d / 2));
        fleche->LPt.AddPoint(AddChecked(xBase, d), y0);
        fleche->LPt.AddPoint(xBase, AddChecked(y0, d / 2));
        fleche->Trait.Color = clBlack;
        fleche->Trait.ColorDef = false;
        fleche->Trait.Width = w;
        fleche->Interieur.Style = bsSolid;
        fleche->Interieur.Color = clBlack;
        Rares().LZo.AddPossede(std::move(fleche));
        break;
    }
    }

    // Strands, each from the body's edge; their free ends carry the texts.
    QList<TPoint> bouts;
    // The lower edge of the body in the right-running layout, where comb strands start.
    const int bord = AddChecked(y0, demi);
    if (o.ModeGeneration == mgPeigne) {
        for (int k = 0; k < o.Peigne.NbBrin; ++k) {
            // Strand k sits A past the origin plus k gaps: A 100 and gap 50 put strand 2 at x0 +
            // 200.
            const int x = AddChecked(AddChecked(x0, o.Peigne.A), MulChecked(k, o.Peigne.Ecart));
            const TPoint bout{x, AddChecked(AddChecked(bord, o.Decalage.Peigne), o.Peigne.B)};
            traits.AddPossede(Trait({x, bord}, bout, w, 0));
            bouts.append(bout);
        }
    } else {
        for (int k = 0; k < o.LPoint.Count(); ++k) {
            TPoint p = o.LPoint.GetPoint(k);
            // Points are given in the final direction, so they are brought back into the
            // right-running frame before being drawn with the rest.
            VersDroite(p, origine, o.Sens);
            // A point at or below the axis gets a strand from the lower edge, one above it from
            // the upper edge.
            const int depart = p.Y >= y0 ? bord : SubChecked(y0, demi);
            traits.AddPossede(Trait({p.X, depart}, p, w, 0));
            bouts.append(p);
        }
    }
    // Texts pair with strand ends in order; strands or texts beyond the shorter list get none.
    for (int k = 0; k < bouts.size() && k < o.Texte.List.size(); ++k) {
        TPolice police = o.Texte.Police;
        police.Angle = 90;
        const TPoint pos{bouts.at(k).X, AddChecked(bouts.at(k).Y, o.Decalage.Texte)};
        // Each text is turned 90 degrees, set off from its strand end by the text offset, and
        // right aligned.
        Rares().LTe.AddPossede(std::make_unique<TTexte>(Folio(), pos, o.Texte.List.at(k), QString(), TA_RIGHT, police));
    }

    // The outline is not yet in the symbol, so it is turned along with the drawing lists, with the
    // same angle for each direction.
    switch (o.Sens) {
    case TSens::gauche:
        for (TListObjetV* l : ListesDessin())
            l->Miroir2D(origine, true);
        traits.Miroir2D(origine, true);
        break;
    case TSens::bas:
    case TSens::haut:
        for (TListObjetV* l : ListesDessin())
            l->Tourner(origine, o.Sens == TSens::bas ? 90 : -90);
        traits.Tourner(origine, o.Sens == TSens::bas ? 90 : -90);
        break;
    default:
        break;
    }
    Rares().LTe.TrierSelonOrdre(horizontal ? 9 : 10, taIgnore);

    const int angleChamps = horizontal ? 0 : 90;
    // Fields 1 to 8 all get the orientation's angle; with offsets given, each one is set from the
    // origin by its own entry.
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = Champ[i];
        c.Police.Modifier([&](TPolice& p) { p.Angle = angleChamps; });
        if (o.DecalageChamps.Actif) {
            c.Pos = origine;
            DecalerPoint(c.Pos, o.DecalageChamps.Valeur[i - 1]);
        }
    }
    if (!o.DecalageChamps.Actif) {
        // Without offsets, field 1 goes right of the origin and above the upper edge by the field
        // offset, raised by its own font height; the other fields are then placed under it.
        Champ[1].Pos = {AddChecked(x0, o.Decalage.Champs),
                        SubChecked(SubChecked(SubChecked(y0, demi), o.Decalage.Champs), Champ[1].Police->Haut)};
        PlacerChampSousChamp1(false);
    }

    SetFolio(o.Folio);
    // A forced colour covers every line, arc, filled shape (outline and inside) and text,
    // replacing the black set above.
    if (o.Trait.Couleur.Forcer) {
        const TColor c = o.Trait.Couleur.Color;
        for (TObjet* x : traits)
            static_cast<TContour*>(x)->Color = c;
        for (TObjet* x : LAr())
            static_cast<TArc*>(x)->Trait.Color = c;
        for (TObjet* x : LZo()) {
            static_cast<TZoneDessin*>(x)->Trait.Color = c;
            static_cast<TZoneDessin*>(x)->Interieur.Color = c;
        }
        for (TObjet* x : LTe())
            static_cast<TTexte*>(x)->Police.Color = c;
    }
    // The start circle's centre is the pivot of the turn, so this is the origin in its final
    // place.
    Origine = LAr().Arc(0)->Pos;
    // The outline is handed over only after any colouring, because the loop above reaches it
    // through the local list.
    DefinirContours(traits);
}

// Entry i - 1 gets field i's offset from the origin, the same shape as the options' field offsets.
void TSymbole::LirePosChampSymboleCable(T8ValeurDecalage& A8DecalageValeur) const
{
    for (int i = 1; i <= 8; ++i)
        A8DecalageValeur[i - 1] = DifferencePoints(Origine, Champ[i].Pos);
}

// --- Terminal names --------------------------------------------------------

TErreurBorne TSymbole::IsBorneFR(const QString& ASeparateur, TDesignBorne& ADesignBorne) const
{
    // Only field 1's text is read. The result is reset first, and the parts already filled stay in
    // it when an error comes back.
    const QString& nom = Champ[1].Text;
    ADesignBorne = TDesignBorne();
    ADesignBorne.Separateur = ASeparateur;
    // Without a separator, any separator in the name is an error: three or more are reported as
    // too many, fewer as a failed parse.
    if (ASeparateur == SansSeparateurBorne) {
        const int separateurs = NombreSeparateurs(nom);
        if (separateurs >= 3)
            return ebFR_TropSeparaDiff;
        if (separateurs > 0)
            return ebFR_ErreurAnalyse;
        QString prefixe;
        int numero = 0;
        if (!SeparerPrefixeNumero(nom, prefixe, numero))
            return NombreChiffres(nom) == 0 ? ebFR_PasNumBorne : ebFR_ErreurAnalyse;
        if (prefixe.isEmpty())
            return ebFR_PasNom;
        if (numero < 0)
            return ebFR_NumBorneNegatif;
        ADesignBorne.Bornier = prefixe;
        // The terminal part is everything after the prefix, so its leading zeros are kept.
        ADesignBorne.Borne = nom.mid(prefixe.size());
        return ebFR_OK;
    }
    if (ASeparateur.isEmpty())
        return ebFR_ErreurAnalyse;
    const qsizetype occurrences = nom.count(ASeparateur);
    if (occurrences >= 3)
        return ebFR_TropSeparaIden;
    // The named separator may appear up to twice, but no more than two separators of any kind may
    // appear in all.
    if (NombreSeparateurs(nom) >= 3)
        return ebFR_TropSeparaDiff;
    if (occurrences == 0)
        return ebFR_PasSepara;
    const QStringList parties = nom.split(ASeparateur);
    ADesignBorne.Bornier = parties.at(0);
    ADesignBorne.Borne = parties.at(1);
    if (ADesignBorne.Bornier.isEmpty())
        return ebFR_PasNom;
    if (ADesignBorne.Borne.isEmpty())
        return ebFR_PasNumBorne;
    int numero = 0;
    // Only a terminal that reads as an integer is checked for sign; one that is not a number
    // passes.
    if (TryStrToInt(ADesignBorne.Borne, numero) && numero < 0)
        return ebFR_NumBorneNegatif;
    // A second separator adds a level, which must be an integer from 1 to 4: "X1.12.3" with "."
    // gives strip "X1", terminal "12", level 3.
    if (occurrences == 2) {
        ADesignBorne.Ecriture = enb_AvecEtage;
        const QString& etage = parties.at(2);
        if (etage.isEmpty())
            return ebFR_PasNumEtage;
        int niveau = 0;
        if (!TryStrToInt(etage, niveau) || niveau < 1 || niveau > 4)
            return ebFR_EtageNonValide;
        ADesignBorne.Etage = niveau;
    }
    return ebFR_OK;
}

TErreurBorne TSymbole::IsBorneFR(TDesignBorne& ADesignBorne) const
{
    QString separateur;
    // Names without a separator are never split here, since none is found.
    if (!IsBorne() || !IsBorne(separateur))
        return ebFR_ErreurAnalyse;
    return IsBorneFR(separateur, ADesignBorne);
}

TErreurBorne TSymbole::IsBorne(TDesignBorne& ADesignBorne, TPays APays) const
{
    return APays == pFR ? IsBorneFR(ADesignBorne) : ebFR_ErreurAnalyse;
}

bool TSymbole::IsBorne(QString& ASeparateur) const
{
    const QString& nom = Champ[1].Text;
    for (const QString& s : SeparateursBorne) {
        const qsizetype n = nom.count(s);
        // A separator counts only when it appears once or twice and no other kind appears: "X1:4"
        // gives ":", while "X1.2-3" gives none.
        if ((n == 1 || n == 2) && NombreSeparateurs(nom) == n) {
            ASeparateur = s;
            return true;
        }
    }
    return false;
}

int TSymbole::NbEtage(const QString& ASeparateur) const
{
    // The empty check keeps an empty separator from being counted.
    return ASeparateur.isEmpty() ? 0 : static_cast<int>(Champ[1].Text.count(ASeparateur));
}

QString TSymbole::SeparateurBorne_String() const
{
    const int i = SeparateurBorne_Index();
    return i == 0 ? QString() : SeparateursBorne[i - 1];
}

// A 1-based index into the separator list, taken from the first one found in list order; 0 when
// the name holds none.
int TSymbole::SeparateurBorne_Index() const
{
    for (std::size_t i = 0; i < SeparateursBorne.size(); ++i)
        if (Champ[1].Text.contains(SeparateursBorne[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

bool TSymbole::IsBorneH() const
{
    // Two pins at the same height make a horizontal terminal; the next function compares X instead
    // for a vertical one.
    return IsBorne() && LBr.Count() == 2 && LBr.Broche(0)->Pos.Y == LBr.Broche(1)->Pos.Y;
}

bool TSymbole::IsBorneV() const
{
    return IsBorne() && LBr.Count() == 2 && LBr.Broche(0)->Pos.X == LBr.Broche(1)->Pos.X;
}

bool TSymbole::IsBorne(TPoint& A1, TPoint& A2, TPoint& A3, TPoint& A4) const
{
    const int n = LBr.Count();
    if (!IsBorne() || n < 1 || n > 4)
        return false;
    TPoint* points[] = {&A1, &A2, &A3, &A4};
    // Only as many outputs as there are pins are written; the others keep what the caller passed.
    for (int i = 0; i < n; ++i)
        *points[i] = LBr.Broche(i)->Pos;
    return true;
}

namespace {

// The last letter of a strip name one letter up or down: "XA" gives "XB".
QString DecalerDerniereLettre(const QString& nom, TTypeIncrement inc)
{
    // Only a name of two or more characters starting with 'X' and ending in an ASCII letter is
    // changed.
    if (inc == tiRien || nom.size() < 2 || !nom.startsWith(QLatin1Char('X')))
        return nom;
    QString r = nom;
    const QChar c = r.back();
    const bool majuscule = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    const bool minuscule = c >= QLatin1Char('a') && c <= QLatin1Char('z');
    if (!majuscule && !minuscule)
        return nom;
    const QChar premiere = majuscule ? QLatin1Char('A') : QLatin1Char('a');
    const QChar derniere = majuscule ? QLatin1Char('Z') : QLatin1Char('z');
    // The letter stops at Z or A rather than wrapping: "XZ" stays "XZ" when counted up.
    if (inc == tiInc && c != derniere)
        r.back() = QChar(c.unicode() + 1);
    else if (inc == tiDec && c != premiere)
        r.back() = QChar(c.unicode() - 1);
    return r;
}

QString DecalerNumeroBornier(const QString& nom, TTypeIncrement inc)
{
    switch (inc) {
    case tiInc: return IncrementerNumero(nom);
    case tiDec: return DecrementerNumero(nom);
    default: return nom;
    }
}

// The terminal number keeps its count of characters.
QString DecalerBorne(const QString& borne, TTypeIncrement inc)
{
    if (inc == tiRien)
        return borne;
    int numero = 0;
    // A terminal that is not an integer is shifted the way a strip name is.
    if (!TryStrToInt(borne, numero))
        return DecalerNumeroBornier(borne, inc);
    numero = inc == tiInc ? AddChecked(numero, 1) : SubChecked(numero, 1);
    // The new number is padded with zeros to the old width: "07" counted up gives "08".
    return CompleterZerosGauche(IntToStr(numero), static_cast<int>(borne.size()));
}

} // namespace

void TSymbole::RenommerBorne(TTypeIncrement AIncNomBornier, TTypeIncrement AIncNumBorne)
{
    if (!IsBorne())
        return;
    QString separateur;
    if (!IsBorne(separateur))
        separateur = SansSeparateurBorne;
    TDesignBorne d;
    // A name that does not split leaves field 1 unchanged.
    if (IsBorneFR(separateur, d) != ebFR_OK)
        return;
    const bool sansSeparateur = separateur == SansSeparateurBorne;
    // Without a separator the strip's last letter moves, as in "XA12" to "XB12"; with one, the
    // strip's number moves.
    const QString bornier = sansSeparateur ? DecalerDerniereLettre(d.Bornier, AIncNomBornier)
                                           : DecalerNumeroBornier(d.Bornier, AIncNomBornier);
    QString nom = bornier + (sansSeparateur ? QString() : separateur) + DecalerBorne(d.Borne, AIncNumBorne);
    // The level is part of the name: renaming keeps it.
    if (d.Ecriture == enb_AvecEtage)
        nom += separateur + IntToStr(d.Etage);
    Champ[1].Text = nom;
}

bool TSymbole::AbrUserFR(QString& AbrUser, bool AUseSeparateurBorne, const QString& ASeparateurBorne) const
{
    AbrUser.clear();
    // A terminal's abbreviation is its strip name, read with the given separator or with the first
    // separator of the list that splits it.
    if (IsBorne()) {
        TDesignBorne d;
        if (AUseSeparateurBorne) {
            if (IsBorneFR(ASeparateurBorne, d) != ebFR_OK)
                return false;
            AbrUser = d.Bornier;
            return true;
        }
        for (const QString& s : SeparateursBorne) {
            if (IsBorneFR(s, d) == ebFR_OK) {
                AbrUser = d.Bornier;
                return true;
            }
        }
        return false;
    }
    const QString& nom = Champ[1].Text;
    // A leading '-' is skipped when looking for the first digit but kept in the result: "-K12"
    // gives "-K".
    const qsizetype debut = nom.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype chiffre = -1;
    for (qsizetype i = debut; i < nom.size() && chiffre < 0; ++i)
        if (nom.at(i).isDigit())
            chiffre = i;
    if (chiffre >= 0) {
        AbrUser = nom.left(chiffre);
    } else {
        qsizetype lettre = -1;
        // With no digit, the abbreviation runs to the last letter: "REL-" gives "REL"; a name
        // without letters gives none, so the function reports failure.
        for (qsizetype i = nom.size() - 1; i >= 0 && lettre < 0; --i)
            if (nom.at(i).isLetter())
                lettre = i;
        AbrUser = nom.left(lettre + 1);
    }
    return !AbrUser.isEmpty();
}

bool TSymbole::AbrFiltreValide(QString& Abr) const
{
    if (IsBorne())
        return false;
    // Terminals never give a filter abbreviation, nor do blank or whole-number ones.
    return AbrUserFR(Abr, false, QString()) && !TexteVide(Abr) && !EstEntier(Abr);
}

bool TSymbole::AbrUserFRDansFiltre(const QStringList& AFiltre, const QString& ASeparateurBorne) const
{
    QString abr;
    // An empty separator lets every separator in the list be tried.
    return AbrUserFR(abr, !ASeparateurBorne.isEmpty(), ASeparateurBorne) && AFiltre.contains(abr, Qt::CaseInsensitive);
}

bool TSymbole::DansFiltre(const QString& ANomBornier, const QString& ASeparateurBorne, int ABorneMin,
                          int ABorneMax) const
{
    TDesignBorne d;
    if (!IsBorne() || IsBorneFR(ASeparateurBorne, d) != ebFR_OK || !TextesEgaux(d.Bornier, ANomBornier, true))
        return false;
    int numero = 0;
    // The terminal must read as an integer for the range to be checked.
    return TryStrToInt(d.Borne, numero) && Entre(numero, ABorneMin, ABorneMax);
}

bool TSymbole::DansFiltre(const QStringList& SLFiltreOUI, const QStringList& SLFiltreSauf) const
{
    // An empty accepted list accepts every abbreviation; the excluded list
    // always wins.
    if (SLFiltreSauf.contains(Champ[1].Text, Qt::CaseInsensitive))
        return false;
    // The excluded list is matched against the whole field 1 text, not against the abbreviation.
    if (SLFiltreOUI.isEmpty())
        return true;
    QString abr;
    return AbrUserFR(abr, false, QString()) && SLFiltreOUI.contains(abr, Qt::CaseInsensitive);
}
