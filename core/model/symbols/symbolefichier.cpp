// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/model/symbols/symbolefichier.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/sortielignes.h"
#include "core/foundation/texts.h"
#include "core/foundation/version.h"
#include "core/model/files/controlefichier.h"
#include "core/model/objects/imagemeta.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/model/symbols/symbolelistes.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

// Always the first line of what LignesFichierSymbole builds, ahead of the version marker and the
// identifier lines.
const QString EnTeteFichierSymbole = QStringLiteral("<< Symbole Qorvela & Morvilne>>");
// Written as the second text field of the identifier line, after TexteIdentifiant().
const QString EditeurFichierSymbole = QStringLiteral("Polvane");

namespace {

// Each reader finds its section by one of these names, and each writer emits the same name with
// Marqueur. Renaming one leaves that section unread in the files already written. Writing order
// comes from TSymbole::Ecrire and the ListesSymbole table, not from this list.
const QString SecAutre = QStringLiteral("#Autre");
const QString SecContour = QStringLiteral("#Contour");
const QString SecArc = QStringLiteral("#Arc");
const QString SecBezier = QStringLiteral("#Bezier");
const QString SecZoneDessin = QStringLiteral("#ZoneDessin");
const QString SecFondUni = QStringLiteral("#FondUni");
const QString SecBroche = QStringLiteral("#Broche");
const QString SecMDessin = QStringLiteral("#MDessin");
const QString SecTexteSym = QStringLiteral("#TexteSym");
const QString SecPorte = QStringLiteral("#Porte");
const QString SecZendral = QStringLiteral("#Zendral");
const QString SecRefCroise = QStringLiteral("#RefCroise");
const QString SecContacts = QStringLiteral("#Contacts");
// The former product section is only read: its entry is marked Ancienne, so EcrireListe never
// writes it, and its products go into the same list as those of the section below.
const QString SecRefBaseData = QStringLiteral("#RefBaseData");
const QString SecRefNewBaseData = QStringLiteral("#RefNewBaseData");
const QString SecRefConstructeur = QStringLiteral("#RefConstructeur");
const QString SecLienInternet = QStringLiteral("#LienInternet");
const QString SecVueArmoire = QStringLiteral("#VueArmoire");
const QString SecVersionSymbole = QStringLiteral("#VersionSymbole");
const QString SecImageSVG = QStringLiteral("#ImageSVG");

// Alignments other than left, right and centre are read as left.
int AlignementValide(int a)
{
    // A value is kept only when it equals one of the three constants. Any other value, negative
    // ones included, becomes TA_LEFT.
    return a == TA_LEFT || a == TA_RIGHT || a == TA_CENTER ? a : TA_LEFT;
}

// A real in the platform's shortest form, with the user's decimal separator.
QString TexteReelLocal(double v)
{
    // The shortest digits that read back to the same double; 0.1 gives "0.1", which becomes "0,1"
    // where the locale's separator is a comma. Large values can come out with an exponent, as
    // "1e+06".
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The scale of the cabinet view, written in the user's form of a real: nearly
// always a whole number, read then without the locale's parser.
double LireEchelle(const ChampsLigne& c, int i)
{
    const QString texte = LireTexte(c, i);
    // At most nine digits always fit in an int, so StrToInt takes "2" or "150" without overflow. A
    // sign, a separator or an exponent ("-2", "2,5", "1e+06") sends the text to TexteEnReel
    // instead.
    const bool entier = !texte.isEmpty() && texte.size() <= 9 &&
                        std::all_of(texte.begin(), texte.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    return entier ? StrToInt(texte) : TexteEnReel(texte);
}

// TSymbole::Lire returns this, and LireFichier warns about a truncated file when it is false.
bool HasMarqueurFin(const SectionsBloc& source)
{
    return source.AMarqueurFin();
}

// The first line of the simulator section: the template.
void LireEnTeteZendral(TSymbole& S, const LigneLue& l)
{
    // Field 0 of the section's first line; LireListe then reads the parameters from the second
    // line on.
    S.ChaineZendral = LireTexte(ChampsLigne(l), 0);
}

void EcrireEnTeteZendral(const TSymbole& S, SortieLignes& sortie)
{
    // One text field, so the section's first line is the template even when no parameter follows
    // it.
    sortie.append(ChampTexte(S.ChaineZendral));
}

// The first line of the cross-reference section: the symbol's settings.
void LireEnTeteRefCroise(TSymbole& S, const LigneLue& l)
{
    const ChampsLigne c(l);
    // At least 25 fields, field 24 (TypCta) being the last required. The writer puts out 28: the
    // point takes two fields (5 and 6), the font five (11 to 15) and the stroke six (16 to 21).
    ExigerChamp(c, 24);
    // Read into a copy: a symbol whose settings are the initial ones keeps
    // none of its own.
    TParamRefCroise rc = S.RefCroise();
    rc.ID = LireEntier(c, 0);
    rc.Nature = EnumDepuisOrdinal<TNatRefCroise>(LireEntier(c, 1), nNone);
    rc.Maitre = {LireEntier(c, 2), LireEntier(c, 3), LireEntier(c, 4)};
    rc.Tableau.Pos = LirePoint(c, 5);
    rc.Tableau.NC = LireTexteCompact(c, 7);
    rc.Tableau.NO = LireTexteCompact(c, 8);
    // Bits outside MasqueAffPosition are dropped, so the set holds only known positions.
    rc.Tableau.AffP = static_cast<TSetAffPosition>(LireEntier(c, 9) & MasqueAffPosition);
    rc.Tableau.nbX = LireEntier(c, 10);
    rc.Tableau.Police = LirePolice(c, 11);
    rc.Tableau.Trait = LireTrait(c, 16);
    rc.Affichage = EnumDepuisOrdinal<TAffRefCroise>(LireEntier(c, 22), aCroix);
    rc.TypNoNc = EnumDepuisOrdinal<TPosRefCroise>(LireEntier(c, 23), pNone);
    rc.TypCta = TypCtaValide(LireEntier(c, 24));
    // Both contact flags need at least 27 fields. A shorter line keeps the values that came with
    // the copy.
    if (c.size() > 26) {
        rc.Contact.Afficher = LireBooleen(c, 25);
        rc.Contact.Plusieur = LireBooleen(c, 26);
    }
    S.SetRefCroise(rc);
}

void EcrireEnTeteRefCroise(const TSymbole& S, SortieLignes& sortie)
{
    const TParamRefCroise& rc = S.RefCroise();
    LigneChamps L(sortie);
    // Field order must match LireEnTeteRefCroise index by index. The trailing 0 is field 27, which
    // the reader never looks at.
    L.Entier(rc.ID).Entier(Ord(rc.Nature)).Entier(rc.Maitre.ID).Entier(rc.Maitre.Index).Entier(rc.Maitre.Folio);
    L.Point(rc.Tableau.Pos).Texte(rc.Tableau.NC).Texte(rc.Tableau.NO).Entier(rc.Tableau.AffP).Entier(rc.Tableau.nbX);
    L.Police(rc.Tableau.Police).Trait(rc.Tableau.Trait);
    L.Entier(Ord(rc.Affichage)).Entier(Ord(rc.TypNoNc)).Entier(rc.TypCta);
    L.Booleen(rc.Contact.Afficher).Booleen(rc.Contact.Plusieur).Entier(0);
    sortie.append(L);
}

// A product line of the former section: class and code; a line without
// either holds no product.
TObjet* LireAncienProduit(const LigneLue& l)
{
    // The quantity is not read from the former line: every product found there gets 1. The nullptr
    // for an incomplete line is skipped by LireListe, which adds only non-null objects.
    const ChampsLigne c(l);
    const QString classe = LireTexte(c, 0);
    const QString code = LireTexte(c, 1);
    if (classe.isEmpty() || code.isEmpty())
        return nullptr;
    return new TNewProduitData(classe, code, 1);
}

// The entry of the symbol's list Membre, whose objects are of kind T, in the
// body's section ASection; ADessin when the symbol draws the list.
template <typename M>
struct ClasseDuMembre;
// Takes a pointer-to-member type apart. For &TSymbole::DonneesRares::LAr, the type L C::* gives C
// = TSymbole::DonneesRares, which tells Entree whether the list lives in the rarely used record.
template <typename C, typename L>
struct ClasseDuMembre<L C::*> {
    using type = C;
};

// Builds the table entry for list Membre and section ASection. Membre is a pointer to a list
// member of TSymbole or of TSymbole::DonneesRares. T is the object kind the section's lines
// become. ADessin sets Dessin, which is left empty otherwise.
template <auto Membre, typename T, bool ADessin>
TListeSymbole Entree(const QString& ASection)
{
    TListeSymbole e{};
    // Lists of the rare record are reached through Rares() only in Liste, which LireListe calls
    // once a section has objects. ListeC goes through RaresLues(). Dessin returns nullptr while
    // the symbol has no rare record.
    if constexpr (std::is_same_v<typename ClasseDuMembre<decltype(Membre)>::type, TSymbole::DonneesRares>) {
        e.DansRares = true;
        e.Liste = [](TSymbole& s) -> TListObjet& { return s.Rares().*Membre; };
        e.ListeC = [](const TSymbole& s) -> const TListObjet& { return s.RaresLues().*Membre; };
        if constexpr (ADessin)
            e.Dessin = [](TSymbole& s) -> TListObjetV* { return s.HasRares() ? &(s.Rares().*Membre) : nullptr; };
    } else {
        e.Liste = [](TSymbole& s) -> TListObjet& { return s.*Membre; };
        e.ListeC = [](const TSymbole& s) -> const TListObjet& { return s.*Membre; };
        if constexpr (ADessin)
            e.Dessin = [](TSymbole& s) -> TListObjetV* { return &(s.*Membre); };
    }
    // Only the address is stored: ASection must outlive the static table. Every call passes one of
    // the namespace-scope names above.
    e.Section = &ASection;
    // Chosen at compile time: a kind that has a constructor taking split fields gets them, any
    // other kind gets the raw line text.
    e.Lire = [](const LigneLue& l) -> TObjet* {
        if constexpr (std::is_constructible_v<T, const ChampsLigne&>)
            return new T(ChampsLigne(l));
        else
            return new T(l.Texte());
    };
    // The cast holds because each list is filled only by its own entry's Lire, which creates T
    // objects.
    e.Ecrire = [](const TObjet& o, SortieLignes& sortie) { EcrireLigneObjet(static_cast<const T&>(o), sortie); };
    return e;
}

// The outline's entry: the symbol holds its strokes apart from its lists.
TListeSymbole EntreeContours()
{
    // Liste and ListeC stay empty: LireListe and EcrireListe test them to send the outline to
    // LireContours and to the symbol's Contours().
    TListeSymbole e{};
    e.Section = &SecContour;
    e.Lire = [](const LigneLue& l) -> TObjet* { return new TContour(ChampsLigne(l)); };
    e.Ecrire = [](const TObjet& o, SortieLignes& sortie) {
        EcrireLigneObjet(static_cast<const TContour&>(o), sortie);
    };
    return e;
}

// The strokes of the outline section after those the symbol has, kept as
// its outline, shared with the symbols that draw the same.
void LireContours(TSymbole& S, const LecteurSection& section)
{
    // Room for the strokes already held plus one per line of the section, the most the section can
    // add.
    std::vector<TTraitForme> traits;
    traits.reserve(static_cast<std::size_t>(S.Contours().Count() + section.Nombre()));
    for (const TContour& c : S.Contours())
        traits.push_back(TraitDepuisContour(c));
    // Read strokes follow the existing ones, and DefinirTraits then replaces the outline with the
    // whole set.
    section.LireTout(0, [&](const LigneLue& l) { traits.push_back(TraitDepuisContour(TContour(ChampsLigne(l)))); });
    S.DefinirTraits(std::move(traits));
}

// The objects of a section; the section's own first line, when it has one,
// goes to the symbol.
void LireListe(TSymbole& S, const TListeSymbole& e, const SectionsBloc& source)
{
    // A missing section leaves the list untouched.
    const LecteurSection section(*e.Section, source);
    if (!section.Presente())
        return;
    if (!e.Liste) {
        LireContours(S, section);
        return;
    }
    if (e.LireEnTete)
        section.Lire(0, [&](const LigneLue& l) { e.LireEnTete(S, l); });
    // A section without objects (the cross references of nearly every
    // symbol) leaves the list as it is: one in the rarely used record would
    // make the record for nothing.
    const int objets = section.Nombre() - (e.LireEnTete ? 1 : 0);
    if (objets <= 0)
        return;
    TListObjet& liste = e.Liste(S);
    // At most one object a line: the table made once.
    liste.Reserver(liste.Count() + objets);
    section.LireTout(e.LireEnTete ? 1 : 0, [&](const LigneLue& l) {
        if (TObjet* o = e.Lire(l))
            liste.Add(o);
    });
}

void EcrireListe(const TSymbole& S, const TListeSymbole& e, SortieLignes& sl)
{
    if (!e.ListeC) {
        // The outline section is written only when there is at least one stroke.
        if (S.Contours().IsVide())
            return;
        sl.Marqueur(*e.Section);
        for (const TContour& c : S.Contours())
            e.Ecrire(c, sl);
        return;
    }
    const TListObjet& liste = e.ListeC(S);
    // The former section is never written. An empty list is written only when EcrireSansObjet asks
    // for it: the simulator section when the template is set, the cross-reference section always,
    // since its first line holds the symbol's settings.
    if (e.Ancienne || (liste.IsVide() && !(e.EcrireSansObjet && e.EcrireSansObjet(S))))
        return;
    sl.Marqueur(*e.Section);
    if (e.EcrireEnTete)
        e.EcrireEnTete(S, sl);
    for (TObjet* o : liste)
        e.Ecrire(*o, sl);
}

} // namespace

// Table entries are written and read in this order; the function-local static is built once, on
// the first call. The indices below depend on it: 9 is the simulator section, 10 the cross
// references and 12 the former product section.
const std::array<TListeSymbole, 14>& ListesSymbole()
{
    using S = TSymbole;
    static const std::array<TListeSymbole, 14> table = [] {
        std::array<TListeSymbole, 14> t{
            EntreeContours(),
            Entree<&S::DonneesRares::LAr, TArc, true>(SecArc),
            Entree<&S::DonneesRares::LCb, TCourbe, true>(SecBezier),
            Entree<&S::DonneesRares::LZo, TZoneDessin, true>(SecZoneDessin),
            Entree<&S::DonneesRares::LFs, TZoneDessin, true>(SecFondUni),
            Entree<&S::LBr, TBroche, true>(SecBroche),
            Entree<&S::DonneesRares::LMd, TMiniDessin, true>(SecMDessin),
            Entree<&S::DonneesRares::LTe, TTexte, true>(SecTexteSym),
            Entree<&S::DonneesRares::LPo, TPorte, false>(SecPorte),
            Entree<&S::DonneesRares::LWi, TZendral, false>(SecZendral),
            Entree<&S::DonneesRares::LRe, TRefCroise, false>(SecRefCroise),
            Entree<&S::DonneesRares::LCt, TContact, false>(SecContacts),
            Entree<&S::DonneesRares::LPd, TNewProduitData, false>(SecRefBaseData),
            Entree<&S::DonneesRares::LPd, TNewProduitData, false>(SecRefNewBaseData),
        };
        // The simulator section's first line is its template, written even when there are no
        // parameters.
        t[9].LireEnTete = &LireEnTeteZendral;
        t[9].EcrireEnTete = &EcrireEnTeteZendral;
        t[9].EcrireSansObjet = [](const TSymbole& s) { return !s.ChaineZendral.isEmpty(); };
        // The cross-reference settings line is read into a copy and written from RefCroise().
        t[10].LireEnTete = &LireEnTeteRefCroise;
        t[10].EcrireEnTete = &EcrireEnTeteRefCroise;
        t[10].EcrireSansObjet = [](const TSymbole&) { return true; };
        // Entries 12 and 13 fill the same list. Because 12 is read first, former products come
        // before the new ones, and the list is written back only under the new section's name.
        t[12].Ancienne = true;
        // Replaces the reader Entree gave the former section, since its lines hold no quantity.
        t[12].Lire = &LireAncienProduit;
        return t;
    }();
    return table;
}

namespace {

// The field layout shared by the symbol's fields and the cabinet view's location. Text is field 0,
// the point fields 1 and 2, visibility 3, alignment 4, and the font starts at 5; LireChampLigne
// reads the same indices. The trailing 0 is written and not read.
LigneChamps& ChampsChampSymbole(LigneChamps&& L, const TChamp& AChamp)
{
    return L.Texte(AChamp.Text)
        .Point(AChamp.Pos)
        .Booleen(AChamp.Visible)
        .Entier(AChamp.AlignH)
        .Police(AChamp.Police)
        .Entier(0);
}

} // namespace

QString LigneChampSymbole(const TChamp& AChamp)
{
    // The same layout as a standalone line, read back by LireChampSymbole.
    return ChampsChampSymbole(LigneChamps(), AChamp).Ligne();
}

TChamp LireChampSymbole(const QString& ALigne)
{
    return LireChampSymbole(LigneLue(ALigne));
}

namespace {

TChamp LireChampLigne(const LigneLue& ALigne)
{
    const ChampsLigne champs(ALigne);
    TChamp c;
    c.Text = LireTexteCompact(champs, 0);
    c.Pos = LirePoint(champs, 1);
    c.Visible = LireBooleen(champs, 3);
    // An unknown alignment in the file becomes left-aligned, whatever the writer put there.
    c.AlignH = AlignementValide(LireEntier(champs, 4));
    c.Police = LirePolice(champs, 5);
    return c;
}

} // namespace

TChamp LireChampSymbole(const LigneLue& ALigne)
{
    // Only lines that still hold their raw bytes can be looked up in the cache; others are parsed
    // each time.
    if (!ALigne.EnOctets())
        return LireChampLigne(ALigne);
    // The unused fields of the symbols of a kind are the same lines; a line
    // read with a correction is read again, so that it is noted each time.
    thread_local LignesLuesRecentes<TChamp> recentes;
    if (const TChamp* c = recentes.Trouver(ALigne.Octets(), ALigne.size()))
        return *c;
    // The count of corrections noted on this thread before and after the parse tells whether the
    // line needed one. Only a line that needed none is kept.
    const qsizetype notees = CorrectionsNoteesFil();
    TChamp c = LireChampLigne(ALigne);
    if (CorrectionsNoteesFil() == notees)
        recentes.Garder(ALigne.Octets(), ALigne.size(), c);
    return c;
}

// --- Writing ---------------------------------------------------------------

void TSymbole::Ecrire(QStringList& SLResult) const
{
    // The lines are built in a SortieLignes, then appended to SLResult after any lines it already
    // holds.
    SortieLignes sortie;
    Ecrire(sortie);
    SLResult.append(sortie.Lignes());
}

namespace {

// The scale of the cabinet view, in the form TexteReelLocal gives. Nearly
// always a whole number: written as an integer then, which is that form
// below 100,000 (from there the shortest form may use an exponent).
void EcrireEchelle(LigneChamps& L, double echelle)
{
    // The bound keeps the cast within int range. A scale of 2.0 is written "2"; 2.5 goes through
    // TexteReelLocal and is written "2,5" under a comma locale. LireEchelle reads the integer form
    // with StrToInt.
    if (echelle == std::trunc(echelle) && std::abs(echelle) < 100000)
        L.Entier(static_cast<int>(echelle));
    else
        L.Texte(TexteReelLocal(echelle));
}

} // namespace

void TSymbole::Ecrire(SortieLignes& SLResult) const
{
    SLResult.Marqueur(SecAutre);
    SLResult.append(LigneChamps(SLResult).Point(Origine));
    LigneChamps divers(SLResult);
    // Fourteen fields in all. The reader needs twelve, takes the orientation from field 12 when it
    // is there and never reads the trailing 0 at 13.
    divers.Entier(Divers.Prix).Texte(Divers.Fichier.Dossier).Texte(Divers.Fichier.Fichier);
    divers.Texte(Divers.Commentaire).Texte(Divers.Designator);
    divers.Booleen(Divers.AfficherNumeroBroche).Booleen(Divers.AfficherNomBroche).Booleen(Divers.AfficherBrocheAlim);
    divers.Entier(Folio()).Entier(Divers.PorteActive).Entier(Divers.Taille).Entier(Ord(Divers.Special));
    divers.Entier(Divers.Orientation).Entier(0);
    SLResult.append(divers);
    for (int i = 1; i <= 8; ++i)
        SLResult.append(ChampsChampSymbole(LigneChamps(SLResult), Champ[i]));

    for (const TListeSymbole& e : ListesSymbole())
        EcrireListe(*this, e, SLResult);

    // Written even when every reference is empty. Reading such a line makes no record unless the
    // symbol already has one.
    SLResult.Marqueur(SecRefConstructeur);
    const TParamRefConstr& rc = RefConstr();
    // Futur is written here but not read: Lire puts an empty string in its place.
    SLResult.append(LigneChamps(SLResult).Texte(rc.Nom).Texte(rc.Ref1).Texte(rc.Ref2).Texte(rc.Futur).Entier(0));

    SLResult.Marqueur(SecLienInternet);
    SLResult.append(LigneChamps(SLResult)
                        .Texte(LienExterne().Internet1)
                        .Texte(LienExterne().Internet2)
                        .Texte(LienExterne().Fichier1)
                        .Texte(LienExterne().Fichier2)
                        .Entier(0));

    const TVueArmoire& va = VueArmoire();
    // The location line comes first, then a line of seventeen fields. The reader needs sixteen, up
    // to the left margin at field 15.
    SLResult.Marqueur(SecVueArmoire);
    SLResult.append(ChampsChampSymbole(LigneChamps(SLResult), va.Localisation));
    LigneChamps armoire(SLResult);
    armoire.Texte(va.SymboleArmoire.Dossier).Texte(va.SymboleArmoire.Fichier).Booleen(va.APlacer);
    armoire.Booleen(va.FondVisible).Entier(va.Rail.ID).Booleen(va.Rail.DejaPlace);
    armoire.Texte(va.SymboleSource.Folio).Texte(va.SymboleSource.Fichier).Texte(va.SymboleSource.Classe);
    armoire.Texte(va.SymboleSource.Code);
    EcrireEchelle(armoire, va.Dimension.Echelle);
    armoire.Texte(va.Dimension.Taille);
    armoire.Entier(va.Dimension.Marge.H).Entier(va.Dimension.Marge.B).Entier(va.Dimension.Marge.D);
    armoire.Entier(va.Dimension.Marge.G).Entier(0);
    SLResult.append(armoire);

    SLResult.Marqueur(SecVersionSymbole);
    SLResult.append(LigneChamps(SLResult)
                        .Entier(Version.Exe_majeur)
                        .Entier(Version.Exe_mineur)
                        .Texte(Version.Lib_nom)
                        .Entier(Version.Lib_version)
                        .Entier(0));

    // Without an image the section is left out altogether. With one, its data line is followed by
    // the SVG lines, which the reader takes as every line of the section after the first.
    if (ImageSVG().Present) {
        const TImageSVG& im = ImageSVG();
        SLResult.Marqueur(SecImageSVG);
        SLResult.append(ChampBooleen(im.Present) + TextePoint(im.Pos) + ChampEntier(im.L) + ChampEntier(im.H) +
                        ChampBooleen(im.Visible) + ChampBooleen(im.Prop_Garder) + ChampReel(im.Prop_Ori) +
                        ChampTexte(im.Fichier) + ChampEntier(0));
        if (im.SVG)
            SLResult.append(im.SVG->Lignes);
    }

    // Last line of the symbol: HasMarqueurFin tests it when reading, and its absence makes
    // LireFichier warn.
    SLResult.Marqueur(NomFinSection);
}

// --- Reading ---------------------------------------------------------------

std::unique_ptr<TSymbole> TSymbole::PourLecture(const SectionsBloc& ASource)
{
    // Reading fills what the file has. InitChamps runs only when one of the four sections that set
    // the fields, misc data, cross references, cabinet view or version is missing. The break keeps
    // it to a single call.
    std::unique_ptr<TSymbole> s(new TSymbole(PourCopie{}));
    // The main section sets the origin, the fields and the misc record; the
    // others the cross references, the cabinet view and the version.
    for (const QString* nom : {&SecAutre, &SecRefCroise, &SecVueArmoire, &SecVersionSymbole})
        if (ASource.Marqueur(*nom) < 0) {
            s->InitChamps();
            break;
        }
    return s;
}

bool TSymbole::Lire(const QStringList& ALignes)
{
    // Converts the list to a source and then to sections, the same path every overload of Lire
    // ends in.
    return Lire(SourceLignes(ALignes));
}

bool TSymbole::Lire(const SourceLignes& ALignes)
{
    return Lire(SectionsBloc(ALignes));
}

bool TSymbole::Lire(const SectionsBloc& SLSource)
{
    // Each line is read only when the section has it: a section cut short leaves later values as
    // they were.
    const LecteurSection autre(SecAutre, SLSource);
    if (autre.Presente()) {
        autre.Lire(0, [&](const LigneLue& l) { Origine = LirePoint(ChampsLigne(l), 0); });
        autre.Lire(1, [&](const LigneLue& l) {
            const ChampsLigne c(l);
            // The misc line needs 12 fields; the orientation came later.
            ExigerChamp(c, 11);
            Divers.Prix = LireEntier(c, 0);
            Divers.Fichier.Dossier = LireTexteCompact(c, 1);
            Divers.Fichier.Fichier = LireTexteCompact(c, 2);
            Divers.Commentaire = LireTexteCompact(c, 3);
            Divers.Designator = LireTexteCompact(c, 4);
            Divers.AfficherNumeroBroche = LireBooleen(c, 5);
            Divers.AfficherNomBroche = LireBooleen(c, 6);
            Divers.AfficherBrocheAlim = LireBooleen(c, 7);
            SetFolio(LireEntier(c, 8));
            Divers.PorteActive = LireEntier(c, 9);
            Divers.Taille = LireEntier(c, 10);
            Divers.Special = EnumDepuisOrdinal<TSpecialQV>(LireEntier(c, 11), sNone);
            Divers.Orientation = c.size() >= 13 ? LireEntier(c, 12) : 0;
        });
        // Runs once the misc line is read, before the fields and lists.
        VerifierDivers();
        for (int i = 1; i <= 8; ++i)
            autre.Lire(1 + i, [&](const LigneLue& l) { Champ[i] = LireChampSymbole(l); });
    }

    // Lists are read before the active gate is checked: NbPorte counts the gates just read. An
    // active gate of 3 on a symbol with two gates becomes 0.
    for (const TListeSymbole& e : ListesSymbole())
        LireListe(*this, e, SLSource);
    // An active gate that names no gate would renumber nothing or index past the list.
    if (Divers.PorteActive < 0 || Divers.PorteActive >= NbPorte())
        Divers.PorteActive = 0;

    const LecteurSection constructeur(SecRefConstructeur, SLSource);
    if (constructeur.Presente())
        constructeur.Lire(0, [&](const LigneLue& l) {
            const ChampsLigne c(l);
            ExigerChamp(c, 2);
            // Only three fields are required. Futur is not taken from the file, so the record
            // compared below counts only the name and references.
            TParamRefConstr rc{LireTexte(c, 0), LireTexte(c, 1), LireTexte(c, 2), QString()};
            // Empty references make no record; a record already there takes what was read.
            if (HasRefConstrOuLien() || !(rc == TParamRefConstr()))
                RefConstr() = std::move(rc);
        });

    const LecteurSection lien(SecLienInternet, SLSource);
    if (lien.Presente())
        lien.Lire(0, [&](const LigneLue& l) {
            const ChampsLigne c(l);
            ExigerChamp(c, 3);
            TLienExterne le{LireTexte(c, 0), LireTexte(c, 1), LireTexte(c, 2), LireTexte(c, 3)};
            if (HasRefConstrOuLien() || !(le == TLienExterne()))
                LienExterne() = std::move(le);
        });

    const LecteurSection armoire(SecVueArmoire, SLSource);
    if (armoire.Presente()) {
        // Read into a copy, then stored once with SetVueArmoire; a missing second line keeps the
        // copied values.
        TVueArmoire va = VueArmoire();
        armoire.Lire(0, [&](const LigneLue& l) { va.Localisation = LireChampSymbole(l); });
        armoire.Lire(1, [&](const LigneLue& l) {
            const ChampsLigne c(l);
            ExigerChamp(c, 15);
            va.SymboleArmoire.Dossier = LireTexteCompact(c, 0);
            va.SymboleArmoire.Fichier = LireTexteCompact(c, 1);
            va.APlacer = LireBooleen(c, 2);
            va.FondVisible = LireBooleen(c, 3);
            va.Rail.ID = LireEntier(c, 4);
            va.Rail.DejaPlace = LireBooleen(c, 5);
            va.SymboleSource.Folio = LireTexteCompact(c, 6);
            va.SymboleSource.Fichier = LireTexteCompact(c, 7);
            va.SymboleSource.Classe = LireTexteCompact(c, 8);
            va.SymboleSource.Code = LireTexteCompact(c, 9);
            // The scale goes through LireEchelle, which handles both the integer and the locale
            // real forms EcrireEchelle writes.
            va.Dimension.Echelle = LireEchelle(c, 10);
            va.Dimension.Taille = LireTexteCompact(c, 11);
            va.Dimension.Marge = {LireEntier(c, 12), LireEntier(c, 13), LireEntier(c, 14), LireEntier(c, 15)};
        });
        SetVueArmoire(va);
    }

    const LecteurSection version(SecVersionSymbole, SLSource);
    if (version.Presente())
        version.Lire(0, [&](const LigneLue& l) {
            const ChampsLigne c(l);
            ExigerChamp(c, 3);
            // Four fields replace the whole stamp; the trailing 0 of the written line is ignored.
            Version = {LireEntier(c, 0), LireEntier(c, 1), LireTexteCompact(c, 2), LireEntier(c, 3)};
        });

    const LecteurSection image(SecImageSVG, SLSource);
    if (image.Presente()) {
        image.Lire(0, [&](const LigneLue& l) {
            const ChampsLigne c(l);
            ExigerChamp(c, 8);
            // Reading this section makes the rarely used record, whatever the line says.
            TImageSVG& im = Rares().ImageSVG;
            im.Present = LireBooleen(c, 0);
            im.Pos = LirePoint(c, 1);
            im.L = BornerTaille(LireEntier(c, 3), 0, TailleImageMax, "largeur d'image");
            im.H = BornerTaille(LireEntier(c, 4), 0, TailleImageMax, "hauteur d'image");
            im.Visible = LireBooleen(c, 5);
            im.Prop_Garder = LireBooleen(c, 6);
            im.Prop_Ori = LireProportion(c, 7);
            im.Fichier = LireTexte(c, 8);
        });
        // The SVG lines are kept only when the read flag says an image is present; otherwise they
        // are ignored.
        if (ImageSVG().Present) {
            TImageSVG& im = Rares().ImageSVG;
            im.SVG = std::make_unique<SvgPicture>();
            im.SVG->Lignes = image.Lignes().mid(1);
        }
    }

    // The result says only whether the end marker was found, not whether each section was whole.
    return HasMarqueurFin(SLSource);
}

// --- Files -----------------------------------------------------------------

void TSymbole::LireFichier(const QString& AFileName)
{
    // numeros maps each kept line to its number in the file, so an error can point at the line as
    // an editor shows it.
    QStringList lignes;
    QList<int> numeros;
    QString erreur;
    // An unreadable file throws before the symbol is touched.
    if (!ChargerLignesFichier(CheminFichierSysteme(AFileName), lignes, numeros, erreur))
        throw EInOutError(QStringLiteral("Lecture du fichier symbole \"%1\" impossible: %2").arg(AFileName, erreur));
    const QString prefixe = QStringLiteral("Fichier symbole \"%1\": ").arg(AFileName);
    bool complet = false;
    try {
        // The kind and the main section are checked before Lire changes anything in the symbol.
        VerifierGenreFichier(lignes, GenreFichier::Symbole);
        if (!LecteurSection(SecAutre, lignes).Presente())
            throw EConvertError(
                QStringLiteral("ce n'est pas un fichier symbole (section \"%1\" absente)").arg(SecAutre));
        complet = Lire(lignes);
    } catch (const ELigneBloc& e) {
        // The line as the file numbers it, empty lines included.
        throw EConvertError(prefixe + QStringLiteral("section \"%1\", ligne %2: %3\r%4")
                                          .arg(e.Section)
                                          .arg(numeros.value(e.Indice, e.Indice + 1))
                                          .arg(ExtraitCourt(lignes.value(e.Indice), 200), e.Detail));
    } catch (const Exception& e) {
        // Whatever the kind (a value that overflows while it is placed), the
        // message names the file.
        throw EConvertError(prefixe + e.Message());
    }
    // Reached only when reading succeeded: a file that fails to read leaves the symbol's path as
    // it was.
    AffecterPathName(AFileName);
    if (!complet)
        AfficherAvertissement(prefixe + QStringLiteral("la marque de fin \"%1\" est absente, le fichier est "
                                                       "incomplet.\rSa dernière section a été lue jusqu'à la fin du "
                                                       "fichier.")
                                            .arg(NomFinSection));
}

bool TSymbole::EcrireFichier(const QString& AFileName, const TVersionLogiciel& V)
{
    QString erreur;
    try {
        // A refused write returns false with no warning shown here.
        if (!AccepterEcriture(CheminFichierSysteme(AFileName)))
            return false;
        VerifierDivers();
        // The whole text is built before SauverListeTexte is called, so an exception while
        // building leaves the file on disk untouched.
        const QStringList lignes = LignesFichierSymbole(*this, V);
        // A failed save leaves its reason in erreur, which the warning below shows.
        if (SauverListeTexte(lignes, AFileName, &erreur))
            return true;
    } catch (const Exception& e) {
        // A value the file cannot hold: the old file stays as it was.
        erreur = e.Message();
    }
    AfficherAvertissement(QStringLiteral("Le fichier symbole \"%1\" n'a pas pu être enregistré.\r%2").arg(AFileName, erreur));
    return false;
}

bool TSymbole::EcrireFichierDepuisSymbole(const QString& AFileName, const TVersionLogiciel&) const
{
    // Works on a copy: InitRefC_SupLien changes only the copy, and this symbol stays as it was.
    TSymbole copie;
    DupliquerDans(copie);
    copie.InitRefC_SupLien();
    // The copy is written with the program's own VersionLogiciel.
    return copie.EcrireFichier(AFileName, VersionLogiciel);
}

QStringList LignesFichierSymbole(const TSymbole& S, const TVersionLogiciel& V)
{
    QStringList lignes;
    // File layout: the header line, the "#Version" marker, the short version, the identifier and
    // writer names, the full version, then the symbol's sections.
    lignes.append(EnTeteFichierSymbole);
    lignes.append(LigneMarqueur(QStringLiteral("#Version")));
    lignes.append(TexteVersionCourte(V));
    lignes.append(ChampTexte(TexteIdentifiant()) + ChampTexte(EditeurFichierSymbole));
    lignes.append(ChampTexte(TexteVersionLogiciel(VersionLogiciel)));
    S.Ecrire(lignes);
    return lignes;
}

void LireLignesFichierSymbole(TSymbole& S, QStringList Lignes)
{
    // As a file is read: without its empty lines.
    Lignes.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    VerifierGenreFichier(Lignes, GenreFichier::Symbole);
    if (!LecteurSection(SecAutre, Lignes).Presente())
        throw EConvertError(QStringLiteral("ce n'est pas un symbole (section \"%1\" absente)").arg(SecAutre));
    try {
        S.Lire(Lignes);
    } catch (const ELigneBloc& e) {
        // Only line errors are reworded, with section and detail but no line number. Other
        // exceptions pass through as thrown, and whether the end marker was found is not returned.
        throw EConvertError(QStringLiteral("section \"%1\": %2").arg(e.Section, e.Detail));
    }
}
