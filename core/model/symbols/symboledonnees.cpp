/*
 * Holds two kinds of list item: products (class, code, quantity) and simulator parameters (chain,
 * name, value). Each item is read from a file line of fields, written back with EcrireFichier and
 * copied through Assign. TSymbole works on its product list LPd, its parameter list LWi and its
 * pins LBr. It builds the simulator line by replacing placeholders in ChaineZendral, with the
 * length and search work bounded by the symbol's own text. It also gives the initial version and
 * cabinet-view records, and draws cabinet outlines whose origin is derived from the contour
 * extents.
 */
#include "core/model/symbols/symboledonnees.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/version.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

// --- TNewProduitData -------------------------------------------------------

TNewProduitData::TNewProduitData(const QString& AClasse, const QString& ACode, int AQte)
    : Classe(AClasse), Code(ACode), Qte(AQte)
{
}

// Reads a line in the field order that EcrireFichier writes: class at field 0, code at field 1,
// quantity at field 2.
TNewProduitData::TNewProduitData(const QString& ALigneFichier)
{
    const QStringList champs = SeparerChamps(ALigneFichier);
    Classe = LireTexte(champs, 0);
    Code = LireTexte(champs, 1);
    // The quantity is written, so it is read back; lines without it count one.
    Qte = champs.size() > 2 ? LireEntier(champs, 2) : 1;
}

QString TNewProduitData::EcrireFichier() const
{
    // The trailing integer field 0 is written but never read back by the line constructor, which
    // stops at field 2.
    return ChampTexte(Classe) + ChampTexte(Code) + ChampEntier(Qte) + ChampEntier(0);
}

void TNewProduitData::Assign(const TAncetre& Source)
{
    // All three fields are copied, so a duplicate compares equal under IdentiqueA.
    const auto& s = SourceDe<TNewProduitData>(Source);
    Classe = s.Classe;
    Code = s.Code;
    Qte = s.Qte;
}

TNewProduitData* TNewProduitData::Dupliquer() const
{
    // Copying lives only in Assign; the caller owns the returned object.
    auto* p = new TNewProduitData;
    p->Assign(*this);
    return p;
}

// Only class and code matter, never the quantity. "K" with an empty code gives psNonComplet, and
// two empty texts give psNonUtilise.
TProduitState TNewProduitData::State() const
{
    if (!Classe.isEmpty() && !Code.isEmpty())
        return psCorrect;
    if (Classe.isEmpty() && Code.isEmpty())
        return psNonUtilise;
    return psNonComplet;
}

bool TNewProduitData::ClasseValide(const QStringList& AListClasse) const
{
    // Membership ignores case, so "k" matches a list holding "K".
    return AListClasse.contains(Classe, Qt::CaseInsensitive);
}

bool TNewProduitData::IdentiqueA(const TNewProduitData& ANewProduitData) const
{
    return TextesEgaux(Classe, ANewProduitData.Classe, true) && TextesEgaux(Code, ANewProduitData.Code, true) &&
           Qte == ANewProduitData.Qte;
}

QString TNewProduitData::TexteInfo(int ACode) const
{
    // Only info code 1 gives text, such as "K / 12"; every other code gives an empty string.
    return ACode == 1 ? Classe + QStringLiteral(" / ") + Code : QString();
}

void TListNewProduitData::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Only order code 1 sorts. Any other code leaves the order unchanged, and the TTriAlpha
    // argument is never used.
    if (ACode != 1)
        return;
    Sort([](const TObjet* a, const TObjet* b) {
        const auto* pa = static_cast<const TNewProduitData*>(a);
        const auto* pb = static_cast<const TNewProduitData*>(b);
        const int classe = ComparerTexte(pa->Classe, pb->Classe);
        // Class decides the order, and equal classes fall back to code.
        return classe != 0 ? classe : ComparerTexte(pa->Code, pb->Code);
    });
}

// --- TZendral --------------------------------------------------------------

TZendral::TZendral(const QString& AChaine, const QString& ANom, const QString& AValeur)
    : Chaine(AChaine), Nom(ANom), Valeur(AValeur)
{
}

TZendral::TZendral(const QString& LigneFichier)
{
    const QStringList champs = SeparerChamps(LigneFichier);
    Chaine = LireTexte(champs, 0);
    Nom = LireTexte(champs, 1);
    Valeur = LireTexte(champs, 2);
}

QString TZendral::EcrireFichier() const
{
    // The trailing 0 is not read back by the line constructor.
    return ChampTexte(Chaine) + ChampTexte(Nom) + ChampTexte(Valeur) + ChampEntier(0);
}

void TZendral::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TZendral>(Source);
    Chaine = s.Chaine;
    Nom = s.Nom;
    Valeur = s.Valeur;
}

TZendral* TZendral::Dupliquer() const
{
    auto* z = new TZendral;
    z->Assign(*this);
    return z;
}

QString TZendral::TexteInfo() const
{
    // Three fields joined by ", ", such as "%R, R, 10k"; an empty field still keeps its
    // separators.
    return Chaine + QStringLiteral(", ") + Nom + QStringLiteral(", ") + Valeur;
}

// --- Records ---------------------------------------------------------------

// The texts every symbol starts with are made once and shared.
TVersionSymbole VersionSymboleInitiale()
{
    static const TexteCompact bibliotheque = QStringLiteral("[Non défini]");
    // Stamps the running software version, with library version 1.
    return {VersionLogiciel.Haute, VersionLogiciel.Basse, bibliotheque, 1};
}

TVueArmoire VueArmoireInitiale()
{
    // The location label starts hidden at (400, 800), left-aligned, in the default font at height
    // 200.
    static const TexteCompact localisation = QStringLiteral("A1");
    TVueArmoire v;
    v.Localisation.Text = localisation;
    v.Localisation.Pos = {400, 800};
    v.Localisation.Visible = false;
    v.Localisation.Police.Modifier([](TPolice& p) {
        p = PoliceParDefaut;
        p.Haut = 200;
    });
    v.Localisation.AlignH = TA_LEFT;
    return v;
}

QString TexteMarge(const TMarge& AMarge)
{
    // Only the left and right margins appear, each cut to whole hundreds: G=250 and D=1000 give
    // "[2|10]".
    return QLatin1Char('[') + IntToStr(AMarge.G / 100) + QLatin1Char('|') + IntToStr(AMarge.D / 100) +
           QLatin1Char(']');
}

bool MargeNulle(const TMarge& AMarge)
{
    // Top and bottom count too, although TexteMarge never shows them.
    return AMarge.H == 0 && AMarge.B == 0 && AMarge.D == 0 && AMarge.G == 0;
}

int PouceEnCentiemeMm(double x)
{
    // One inch is 2540 hundredths of a millimetre, so 0.5 gives 1270.
    return Round(x * 2540);
}

// --- Product operations of the symbol --------------------------------------

TNewProduitData* TSymbole::GetProduitData(int AIndex) const
{
    return LPd().Produit(AIndex);
}

void TSymbole::SetProduitData(int AIndex, TNewProduitData* Pd)
{
    Rares().LPd.SetItem(AIndex, Pd);
}

TProduitDataChamp TSymbole::ProduitDataChamp(int AIndex) const
{
    // An index out of range gives an empty, default-built field pair rather than failing.
    if (!LPd().IndexValide(AIndex))
        return {};
    const TNewProduitData* p = LPd().Produit(AIndex);
    return {p->Classe, p->Code};
}

TProduitState TSymbole::ProduitState(int AIndex) const
{
    // An index out of range reads as unused.
    return LPd().IndexValide(AIndex) ? LPd().Produit(AIndex)->State() : psNonUtilise;
}

int TSymbole::NbProduitCorrects() const
{
    int n = 0;
    for (TObjet* o : LPd())
        if (static_cast<const TNewProduitData*>(o)->StateIsCorrect())
            n = AddChecked(n, 1);
    return n;
}

int TSymbole::NbProduitNonCorrects() const
{
    // Both incomplete and unused products count as not correct.
    return SubChecked(LPd().Count(), NbProduitCorrects());
}

bool TSymbole::ProduitVide(int AIndex) const
{
    // An index out of range counts as empty.
    return !LPd().IndexValide(AIndex) || LPd().Produit(AIndex)->State() == psNonUtilise;
}

bool TSymbole::ProduitClasseValide(int AIndex, const QStringList& AListClasse) const
{
    return LPd().IndexValide(AIndex) && LPd().Produit(AIndex)->ClasseValide(AListClasse);
}

bool TSymbole::ProduitClasseValide(const QStringList& AListClasse) const
{
    // An empty list fails, so success needs at least one product and every class in the list.
    if (LPd().IsVide())
        return false;
    for (TObjet* o : LPd())
        if (!static_cast<const TNewProduitData*>(o)->ClasseValide(AListClasse))
            return false;
    return true;
}

void TSymbole::AjouterUnProduit()
{
    // A blank product with quantity 0, which reads as psNonUtilise until it is filled in.
    Rares().LPd.Add(new TNewProduitData(QString(), QString(), 0));
}

void TSymbole::AjouterUnProduit(const QString& AClasse, const QString& ACode)
{
    Rares().LPd.Add(new TNewProduitData(AClasse, ACode, 1));
}

void TSymbole::SupprimerProduitNonCorrect()
{
    // The walk runs backwards, so removing at i never shifts an index that is still to be visited.
    for (int i = LPd().Count() - 1; i >= 0; --i)
        if (!LPd().Produit(i)->StateIsCorrect())
            Rares().LPd.FreeDelete(i);
}

// --- Simulator operations of the symbol ------------------------------------

bool TSymbole::IsSimulable_Zendral(QString& Info) const
{
    // A symbol with no pins is never "all out of simulation". When every pin is out, the symbol is
    // refused whatever its chain says.
    const bool toutesHorsSimulation = HasBroche() && NbBrocheTypeHorsSimu() == LBr.Count();
    if (!toutesHorsSimulation && (!ChaineZendral.isEmpty() || IsAlim() || IsSpecial())) {
        // On success Info is emptied; on refusal it names the reason.
        Info.clear();
        return true;
    }
    Info = toutesHorsSimulation ? QStringLiteral("Toutes les broches = Hors simulation")
                                : QStringLiteral("Non alimentation + Chaine Zendral=vide + Spécial=Néant");
    return false;
}

namespace {

bool CaractereDeNom(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The occurrences, case ignored, of the placeholder that are not the start
// of a longer name: "%R" leaves "%R1" alone. Calls AJeton(i) for each, in
// order; none may overlap, as each starts past the previous one's end.
template <typename Fn>
void ParcourirJeton(const QString& texte, QStringView jeton, Fn&& AJeton)
{
    // A placeholder ending in a letter, digit or '_' must not be followed by one. "<nom>" ends in
    // '>', so it matches before anything.
    const bool finDeNom = CaractereDeNom(jeton.back());
    qsizetype depuis = 0;
    for (;;) {
        const qsizetype i = texte.indexOf(jeton, depuis, Qt::CaseInsensitive);
        if (i < 0)
            return;
        const qsizetype fin = i + jeton.size();
        if (!finDeNom || fin >= texte.size() || !CaractereDeNom(texte.at(fin)))
            AJeton(i);
        // A rejected match such as "%R" inside "%R1" still moves the search past it.
        depuis = fin;
    }
}

// Every whole occurrence of the placeholder replaced by the value, when the
// result stays within ALimite characters; false otherwise, the text left as
// it was. Measured before anything is built, so that a refused replacement
// costs one search.
bool RemplacerJeton(QString& texte, QStringView jeton, QStringView valeur, qsizetype ALimite)
{
    // An empty placeholder would be found at the same position forever, so it is treated as
    // nothing to replace.
    if (jeton.isEmpty())
        return true;
    qsizetype nombre = 0;
    ParcourirJeton(texte, jeton, [&](qsizetype) { ++nombre; });
    if (nombre == 0)
        return true;
    // Each step of the sum stays below ALimite, far from overflowing.
    qsizetype longueur = texte.size();
    // Example: a 10-character text with 3 matches of "%R" replaced by a 5-character value grows 3
    // per match. With ALimite 15 it stops at the second step, at 16. Shorter values make the
    // length shrink.
    for (qsizetype k = 0; k < nombre; ++k) {
        longueur += valeur.size() - jeton.size();
        if (longueur > ALimite)
            return false;
    }
    QString resultat;
    resultat.reserve(longueur);
    qsizetype depuis = 0;
    // The second pass sees the same matches as the count, so the reserved length is exact.
    ParcourirJeton(texte, jeton, [&](qsizetype i) {
        resultat += QStringView(texte).mid(depuis, i - depuis);
        resultat += valeur;
        depuis = i + jeton.size();
    });
    // The tail after the last match, or the whole text when nothing matched.
    resultat += QStringView(texte).mid(depuis);
    texte = std::move(resultat);
    return true;
}

} // namespace

qsizetype TSymbole::LongueurMaxLigneZendral() const
{
    // The bound grows with everything the symbol holds (chain, fields 1 and 2, each parameter
    // value), scaled by FacteurLigneZendral, and never falls below LigneZendralMin.
    qsizetype source = ChaineZendral.size() + Champ[1].Text.size() + Champ[2].Text.size();
    for (TObjet* o : LWi())
        source += static_cast<const TZendral*>(o)->Valeur.size();
    return std::max<qsizetype>(LigneZendralMin, source * FacteurLigneZendral);
}

bool TSymbole::ParamZendral(QString& AResultat) const
{
    // Each parameter is replaced inside what the earlier ones gave, so that a
    // value may name a later parameter. Parameters that name each other would
    // double the line at each step: the line is bounded by what the symbol
    // holds, and so is the work of the searches.
    const qsizetype limite = LongueurMaxLigneZendral();
    // Caps the total length scanned across all parameter replacements.
    const qsizetype travailMax = limite * FacteurLigneZendral;
    qsizetype travail = 0;
    QString resultat = ChaineZendral;
    // On any refusal the output is emptied, so a partial line is never returned.
    const auto refuser = [&AResultat] {
        AResultat.clear();
        return false;
    };
    for (TObjet* o : LWi()) {
        const auto* p = static_cast<const TZendral*>(o);
        // Only chains starting with '%' are placeholders; other parameters, such as card models,
        // are skipped here.
        if (!p->Chaine.startsWith(QLatin1Char('%')))
            continue;
        // Each replacement scans the whole current line, so its length is added to the work before
        // the search.
        travail += resultat.size();
        if (travail > travailMax || !RemplacerJeton(resultat, p->Chaine.Vue(), p->Valeur.Vue(), limite))
            return refuser();
    }
    // The tests look at the original chain, not the result. A "<nom>" brought in only by a
    // parameter value is therefore left in place.
    const QString modele = ChaineZendral.toLower();
    if (modele.contains(QStringLiteral("<nom>")) &&
        !RemplacerJeton(resultat, u"<nom>", Champ[1].Text.Vue(), limite))
        return refuser();
    if (modele.contains(QStringLiteral("<valeur>")) &&
        !RemplacerJeton(resultat, u"<valeur>", Champ[2].Text.Vue(), limite))
        return refuser();
    // A circuit line is one line: a line break from a value would cut it.
    resultat.remove(QLatin1Char('\r'));
    resultat.remove(QLatin1Char('\n'));
    AResultat = std::move(resultat);
    return true;
}

QString TSymbole::ParamZendral() const
{
    QString resultat;
    // The success flag is dropped, so a refused line comes back empty, just like an empty chain.
    ParamZendral(resultat);
    return resultat;
}

QStringList TSymbole::CartesModele() const
{
    QStringList cartes;
    for (TObjet* o : LWi()) {
        const auto* p = static_cast<const TZendral*>(o);
        // Only the parameters named ParamCarteModele, in any case, are cards.
        if (p->Chaine.compare(ParamCarteModele, Qt::CaseInsensitive) != 0)
            continue;
        // One line whatever was typed: a line break would cut the card.
        const QString carte = p->Valeur.toString().simplified();
        if (!carte.isEmpty())
            cartes << carte;
    }
    return cartes;
}

bool TSymbole::HasParamForZendral() const
{
    // Either a chain or at least one parameter is enough.
    return !ChaineZendral.isEmpty() || LWi().IsNotVide();
}

int TSymbole::NbBrocheTypeHorsSimu() const
{
    int n = 0;
    for (TObjet* o : LBr)
        if (static_cast<const TBroche*>(o)->IsHorsSimulation())
            n = AddChecked(n, 1);
    return n;
}

bool TSymbole::IsDansIndex() const
{
    // An empty designator is never indexed. Otherwise its first letter, in any case, or a "%MODEL"
    // in the chain, in any case, decides.
    if (Divers.Designator.isEmpty())
        return false;
    if (QStringLiteral("DJMNQXZ").contains(Divers.Designator.at(0).toUpper()))
        return true;
    return ChaineZendral.toUpper().contains(QStringLiteral("%MODEL"));
}

// --- Version and cabinet-view operations of the symbol ---------------------

void TSymbole::Version_MAJ(const QString& ALibrairie, int AVersion)
{
    // Marks the symbol with the running software version and the given library and version.
    Version = {VersionLogiciel.Haute, VersionLogiciel.Basse, ALibrairie, AVersion};
}

void TSymbole::ModifierLocalisation()
{
    ModifierVueArmoire([&](TVueArmoire& va) {
        TChamp& loc = va.Localisation;
        // The label takes field 1's X and its Y minus the label font height. Field 1 at (500,
        // 1000) with height 200 gives (500, 800).
        loc.Pos = {Champ[1].Pos.X, SubChecked(Champ[1].Pos.Y, loc.Police->Haut)};
        loc.AlignH = Champ[1].AlignH;
    });
}

bool TSymbole::HasVueArmoire() const
{
    // A file, or a size that is not empty, is enough. This test is looser than
    // HasVueArmoire_Taille, which uses DimensionsValides.
    return HasVueArmoire_Fichier() || !VueArmoireHorsPlaces().Dimension.Taille.isEmpty();
}

bool TSymbole::HasVueArmoire_Fichier() const
{
    return !VueArmoireHorsPlaces().SymboleArmoire.Fichier.isEmpty();
}

bool TSymbole::HasVueArmoire_Taille() const
{
    return DimensionsValides(VueArmoireHorsPlaces().Dimension.Taille);
}

bool TSymbole::HasMarge() const
{
    return !MargeNulle(VueArmoireHorsPlaces().Dimension.Marge);
}

namespace {

constexpr TColor CouleurFondArmoire = 12632256; // 0xC0C0C0

} // namespace

void TSymbole::Rectangle(int AX_100mm, int AY_100mm, bool AFondSymbole)
{
    // Four sides run from (0,0) through (0,y), (x,y) and (x,0) back to the start. Field 1 goes to
    // the centre, so x=2000, y=1000 puts it at (1000, 500).
    ClearFreeObjet(true);
    const int x = AX_100mm;
    const int y = AY_100mm;
    ModifierContours([&](TListContour& l) {
        l.AddPossede(std::make_unique<TContour>(TPoint{0, 0}, TPoint{0, y}));
        l.AddPossede(std::make_unique<TContour>(TPoint{0, y}, TPoint{x, y}));
        l.AddPossede(std::make_unique<TContour>(TPoint{x, y}, TPoint{x, 0}));
        l.AddPossede(std::make_unique<TContour>(TPoint{x, 0}, TPoint{0, 0}));
    });
    // The origin is read from the contour extents, so it must follow the contours just added.
    ArmoireOrigine();
    if (AFondSymbole)
        AjouterFondSymbole(CouleurFondArmoire);
    Champ[1].Pos = {x / 2, y / 2};
    PlacerChampSousChamp1(true);
    ModifierColor(0, true, true, true, true, true, false);
}

void TSymbole::ArmoireRectangleArrondi(int AX, int AY, int ARayon, int APas, bool ARemplirInterieur)
{
    ClearFreeObjet(true);
    auto* zone = new TZoneDessin;
    Rares().LZo.Add(zone);
    const int r = ARayon;
    // The right and bottom arc centres are inset by the radius. AX=1000, AY=600, r=100 give
    // centres (100,100), (900,100), (900,500) and (100,500).
    const int xd = SubChecked(AX, r);
    const int yb = SubChecked(AY, r);
    // Clockwise on the screen from the top-left corner: each quarter arc about
    // its corner's centre, the sides joining one arc to the next.
    zone->LPt.CalculerArcDeCercle({r, r}, 180, 270, r, APas, true);
    zone->LPt.CalculerArcDeCercle({xd, r}, 270, 360, r, APas, true);
    zone->LPt.CalculerArcDeCercle({xd, yb}, 0, 90, r, APas, true);
    zone->LPt.CalculerArcDeCercle({r, yb}, 90, 180, r, APas, true);
    zone->LPt.FermerSurElleMeme();
    zone->Trait.Color = 0;
    zone->Trait.ColorDef = false;
    // The fill colour is always set, but it shows as solid only when ARemplirInterieur is true.
    zone->Interieur.Color = CouleurFondArmoire;
    if (ARemplirInterieur)
        zone->Interieur.Style = bsSolid;
    InitChamps();
    ArmoireOrigine();
    Champ[1].Pos = {AX / 2, AY / 2};
    PlacerChampSousChamp1(true);
}

void TSymbole::ArmoireOrigine()
{
    TTaille t;
    // When no size comes from the contours, the origin keeps its previous value.
    if (!CalculerTaille_Contour(t))
        return;
    // The origin is the left edge at the vertical middle: Ymin 0 and Ymax 1000 give (Xmin, 500).
    Origine = {t.Xmin, AddChecked(t.Ymin, SubChecked(t.Ymax, t.Ymin) / 2)};
}
