/*
 * Builds the texts a symbol shows or exports: names of special kinds and virtual instruments,
 * transfer-file lines, descriptions at several levels of detail, sizes, pin ranges and
 * quantity-list columns. Most methods read the symbol's fields in Champ, which are indexed from 1,
 * along with its Divers record and its linked lists. Descriptions are joined with the shared ", "
 * separator, while transfer lines use tabs or field separators. The free functions at the top also
 * serve the methods: TexteSpecial goes through TexteSpecialQV and ComposerNom through
 * ComposerNomRepere.
 */
#include "core/model/symbols/symboletexte.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/policesignes.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

#include <array>

namespace {

// TexteSpecialQV indexes this table directly by ordinal, so its order must follow the first ten
// values of TSpecialQV.
const std::array<const char*, 10> TextesSpecialSimples = {
    "Néant",         "Borne (=court circuit)", "Sonde U (tension)",     "Sonde I (courant)",
    "Condition initiale", "Alim. CI logique CMOS", "Alim. CI logique TTL", "Sonde digitale",
    "Stimuli - Tension",  "Stimuli - Courant",
};

// The labels of the virtual instruments 00 to 49; 50 to 70 are still to be defined.
const std::array<const char*, 50> LibellesInstruments = {
    "Enregistreur de régime transitoire", "Oscilloscope 2 ou 4 voies", "Oscilloscope Marque W",
    "Oscilloscope Marque X", "Oscilloscope Marque Y", "Oscilloscope Marque Z", "Ampèremètre analogique",
    "Ampèremètre digitale", "Voltmètre analogique", "Voltmètre digital", "GBF", "GBF marque W", "GBF marque X",
    "GBF marque Y", "GBF marque Z", "Fréquencemètre", "Compteur d'impulsion", "Diagramme de Bode",
    "Analyseur logique", "Analyseur logique marque W", "Analyseur logique marque X", "Analyseur logique marque Y",
    "Analyseur logique marque Z", "Analyseur de spectre 2 et 4 voies", "Wobulateur", "Générateur logique N bits",
    "Générateur logique marque W", "Générateur logique marque X", "Générateur logique marque Y",
    "Générateur logique marque Z", "Analyseur de distorsion", "Mesureur de gain en dB", "Wattmetre analogique",
    "Wattmetre digital", "Analyseur de réseau", "Générateur de mots", "Afficheur 7 segments", "Interrupteur",
    "Bouton poussoir", "LED", "Multimètre", "Multimètre marque W", "Multimètre marque X", "Multimètre marque Y",
    "Multimètre marque Z", "Ohmmètre analogique", "Ohmmètre digital", "Traceur de caractèristique de DIODE",
    "Traceur de caractèristique de BJT", "Traceur de caractèristique de MOS",
};

const QString Sep = QStringLiteral(", ");

QString OuiNon(bool b)
{
    return TexteBooleen(b, 3);
}

} // namespace

// The text is chosen in three steps. Ordinals below ten read the simple table. Ordinals from
// sVI_00 to sVi_70 give "IV", two digits and a label, so sVI_00 + 12 gives "IV12 - GBF marque X",
// and past the fifty known labels, for example at 55, the label is "Instrument à définir". The
// remaining kinds go through the switch, and any kind not listed there gives an empty string.
QString TexteSpecialQV(TSpecialQV ASpecial)
{
    const int o = Ord(ASpecial);
    if (o < static_cast<int>(TextesSpecialSimples.size()))
        return QString::fromUtf8(TextesSpecialSimples[o]);
    if (o >= Ord(sVI_00) && o <= Ord(sVi_70)) {
        const int n = o - Ord(sVI_00);
        const QString libelle = n < static_cast<int>(LibellesInstruments.size())
                                    ? QString::fromUtf8(LibellesInstruments[n])
                                    : QStringLiteral("Instrument à définir");
        return QStringLiteral("IV") + TexteDeuxChiffres(n) + QStringLiteral(" - ") + libelle;
    }
    switch (ASpecial) {
    case sCI_QV: return QStringLiteral("CI et/ou portes logiques");
    case sCable: return QStringLiteral("Câble");
    case sVueArmoire: return QStringLiteral("Vue armoire");
    case sEntreeSortie: return QStringLiteral("Entrée/Sortie");
    default: return {};
    }
}

// L and H are divided by 100 before " mm" with the remainder dropped, so L = 2550 shows as 25 mm.
QString TexteImageSVG(const TImageSVG& AImageSVG)
{
    return QStringLiteral("Présent: ") + OuiNon(AImageSVG.Present) + QStringLiteral(", Visible: ") +
           OuiNon(AImageSVG.Visible) + QStringLiteral(", Pos.: ") + TextePointCrochets(AImageSVG.Pos) +
           QStringLiteral(", Taille: ") + IntToStr(AImageSVG.L / 100) + QStringLiteral(" x ") +
           IntToStr(AImageSVG.H / 100) + QStringLiteral(" mm, Garder Prop.: ") + OuiNon(AImageSVG.Prop_Garder) +
           QStringLiteral(", Prop. ori: ") + TexteReel(2, AImageSVG.Prop_Ori);
}

// Only NbChiffre and Inverse are read here. For example, designator "R", index 7 and an imposed
// width of 3 give "R007", or "007R" when Inverse is set.
QString ComposerNomRepere(const QString& ADesignator, int AIndice, const TOptionCNom& ACNom)
{
    QString numero = IntToStr(AIndice);
    if (ACNom.NbChiffre.Imposer)
        numero = CompleterZerosGauche(numero, ACNom.NbChiffre.Valeur);
    return ACNom.Inverse ? numero + ADesignator : ADesignator + numero;
}

// --- Output lines ----------------------------------------------------------

QString TSymbole::TexteTransfertPN() const
{
    // The order is the texts of fields 1 to 4, then the origin, then the visibility of the same
    // four fields, so a reader must take them back in that order.
    QString t;
    for (int i = 1; i <= 4; ++i)
        t += ChampTexte(Champ[i].Text);
    t += TextePoint(Origine);
    for (int i = 1; i <= 4; ++i)
        t += ChampBooleen(Champ[i].Visible);
    return t;
}

QString TSymbole::TexteBrocheTransfertPN(const TBroche& B) const
{
    // Made in one string: a transfer file holds one per pin.
    const QString genre = ChampEntier(Ord(B.Genre()));
    QString t;
    // The reservation covers the four parts plus the three separators appended below.
    t.reserve(Champ[1].Text.size() + B.Num().size() + genre.size() + B.Nom().size() + 3);
    // Field 1's text, the pin number, the pin's genre ordinal and the pin name, in that order.
    t.append(Champ[1].Text).append(SeparateurChamp).append(B.Num()).append(SeparateurChamp).append(genre);
    t.append(B.Nom()).append(SeparateurChamp);
    return t;
}

QString TSymbole::TexteTransfertCalay(bool EmpCMS) const
{
    const QChar tab = QLatin1Char('\t');
    // Field 2, then field 1, then field 4 when EmpCMS is set or field 3 otherwise, separated by
    // tabs.
    return Champ[2].Text + tab + Champ[1].Text + tab + (EmpCMS ? Champ[4].Text : Champ[3].Text);
}

// --- Descriptions ----------------------------------------------------------

QString TSymbole::TexteInfo_sansGNF(int ACode) const
{
    // Said to the user: the fields read as the sheet writes them.
    const QString nom = TexteVuChamp(Champ[1]);
    // Most codes build on this base: fields 1 and 2 as the sheet shows them.
    const QString code0 = nom + Sep + TexteVuChamp(Champ[2]);
    const QString fichier = Divers.Fichier.Fichier;
    // Codes 0 to 9 are handled, and any other code gives an empty string. Codes 2 and 3 add the
    // counts only when at least one of their two lists is not empty. Code 8 is code 9 plus a role
    // marker, and the master check comes first.
    switch (ACode) {
    case 0:
        return code0;
    case 1:
        return code0 + QStringLiteral(" (") + TexteNumFolio(Folio(), 1) + QLatin1Char(')');
    case 2:
        if (LRe().IsVide() && LCt().IsVide())
            return code0;
        return code0 + QStringLiteral("   [ ") + TexteNumero(LRe().Count(), QStringLiteral("Symbole lié")) +
               QLatin1Char(' ') + TexteNumero(LCt().Count(), QStringLiteral("Contact")) + QStringLiteral(" ]");
    case 3:
        if (LPo().IsVide() && LWi().IsVide())
            return code0;
        return code0 + QStringLiteral("   [ ") + TexteNumero(LPo().Count(), QStringLiteral("Porte")) +
               QLatin1Char(' ') + TexteNumero(LWi().Count(), QStringLiteral("Param. Zendral")) + QStringLiteral(" ]");
    case 4:
        return nom;
    case 5:
        return nom + QStringLiteral(" - ") + fichier;
    case 6:
        return code0 + QStringLiteral(" ( ") + fichier + QStringLiteral(" )");
    case 7:
        return QStringLiteral("Symbole ") + nom + QStringLiteral(" ( ") + fichier + QStringLiteral(" )");
    case 8:
    case 9: {
        QString t = TexteNumFolio(Folio(), 1) + QStringLiteral(": ") + nom + Sep + fichier;
        if (ACode == 8 && IsMaitre())
            t += QStringLiteral(" [maître]");
        else if (ACode == 8 && IsEsclave())
            t += QStringLiteral(" [esclave]");
        return t;
    }
    default:
        return {};
    }
}

QString TSymbole::TexteDivers() const
{
    // Prix is shown divided by 100, with the remainder dropped.
    return PathName() + QStringLiteral(", Prix=") + IntToStr(Divers.Prix / 100) + Sep + Divers.Commentaire + Sep +
           Divers.Designator + QStringLiteral(", Aff. n° Br.=") + OuiNon(Divers.AfficherNumeroBroche) +
           QStringLiteral(", Aff. nom Br.=") + OuiNon(Divers.AfficherNomBroche) + QStringLiteral(", Aff. Alim.=") +
           OuiNon(Divers.AfficherBrocheAlim) + QStringLiteral(", Taille=") + IntToStr(Divers.Taille) +
           QStringLiteral(", Orient.=") + IntToStr(Divers.Orientation);
}

QString TSymbole::TexteChamp(int AIndex) const
{
    // AIndex is not checked, so the caller must pass an existing field index.
    const TChamp& c = Champ[AIndex];
    return c.Text + QStringLiteral(", Pos.=") + TextePointCrochets(c.Pos) + QStringLiteral(", Vis.=") +
           TexteBooleen(c.Visible, 1) + Sep + TextePolice(c.Police);
}

QString TSymbole::TexteSpecial() const
{
    return QStringLiteral("Spécial: ") + TexteSpecialQV(Divers.Special);
}

QString TSymbole::TexteVersion() const
{
    return QStringLiteral("GV ") + IntToStr(Version.Exe_majeur) + QLatin1Char('.') + IntToStr(Version.Exe_mineur) +
           Sep + Version.Lib_nom + QStringLiteral(": ") + IntToStr(Version.Lib_version);
}

QString TSymbole::TexteInfo_MEF() const
{
    // Each of fields 1 to 8 goes on its own line after a blank one, with "\r" as the line break.
    QString t = QStringLiteral("Police des 8 champs: \r");
    for (int i = 1; i <= 8; ++i)
        t += QStringLiteral("\rChamp ") + IntToStr(i) + QStringLiteral(": ") + TextePoliceTitre(Champ[i].Police);
    return t;
}

QString TSymbole::TexteProduitData(int AIndex) const
{
    // An invalid index gives an empty string. A valid one is shown one-based, widened before the
    // +1.
    if (!LPd().IndexValide(AIndex))
        return {};
    const TNewProduitData* p = LPd().Produit(AIndex);
    QString t = QStringLiteral("Produit ") + IntToStr(static_cast<long long>(AIndex) + 1) + QStringLiteral(": ");
    // A state not named in the switch falls through to the bare "Produit n: " prefix.
    switch (p->State()) {
    case psCorrect: return t + p->Classe + Sep + p->Code;
    case psNonUtilise: return t + QStringLiteral("Non utilisé");
    case psNonComplet: return t + QStringLiteral("Non complet");
    }
    return t;
}

QString TSymbole::TexteTaille(TPoint& ADim) const
{
    TTaille t;
    // On failure ADim becomes (-1, -1) and the text is empty. Otherwise ADim holds the outline's
    // width and height in hundredths of a millimetre, so Xmin 0 and Xmax 1250 show as "12.50".
    if (!CalculerTaille_Contour(t)) {
        ADim = {-1, -1};
        return {};
    }
    ADim = {SubChecked(t.Xmax, t.Xmin), SubChecked(t.Ymax, t.Ymin)};
    return TexteReel(2, ADim.X / 100.0) + QStringLiteral(" x ") + TexteReel(2, ADim.Y / 100.0) + QStringLiteral(" mm");
}

QString TSymbole::TexteNumBroche() const
{
    // Only the first two pins are read, and fewer than two give an empty string.
    if (LBr.Count() < 2)
        return {};
    const QString& a = LBr.Broche(0)->Num();
    const QString& b = LBr.Broche(1)->Num();
    // Numeric numbers in numeric order, so that 9 comes before 10.
    int na = 0;
    int nb = 0;
    // When both numbers parse, "10" and "9" give "9-10". If either is not numeric, text order is
    // used, so "K" and "A" give "A-K".
    if (TryStrToInt(a, na) && TryStrToInt(b, nb))
        return na <= nb ? a + QLatin1Char('-') + b : b + QLatin1Char('-') + a;
    return MinTexte(a, b) + QLatin1Char('-') + MaxTexte(a, b);
}

QString TSymbole::TexteBrochePrioritaire() const
{
    TBroche* b = nullptr;
    // HasBrochePrioritaire sets b only when it returns true, so b is dereferenced only on that
    // branch.
    if (LBr.HasBrochePrioritaire(b))
        return QStringLiteral("Broche prioritaire: ") + b->TexteInfo(3);
    return QStringLiteral("Aucune broche prioritaire");
}

QString TSymbole::TexteVueArmoire() const
{
    return VueArmoireHorsPlaces().Localisation.Text + QStringLiteral(" / ") + VueArmoireHorsPlaces().SymboleArmoire.Dossier +
           QStringLiteral(" / ") + VueArmoireHorsPlaces().SymboleArmoire.Fichier;
}

QString TSymbole::Quantite(int AIndexQte, TModeGroupement AModeGroupement) const
{
    // Indices 0 to 7 map to fields 1 to 8, and 8 to 10 to the maker's name and two references.
    if (AIndexQte >= 0 && AIndexQte <= 7)
        return Champ[AIndexQte + 1].Text;
    switch (AIndexQte) {
    case 8: return RefConstr().Nom;
    case 9: return RefConstr().Ref1;
    case 10: return RefConstr().Ref2;
    case 11: {
        QString t;
        // Each entry is taken as a TNewProduitData, and the class and code of each product are
        // concatenated. With mgProduit only the first product counts.
        for (TObjet* o : LPd()) {
            const auto* p = static_cast<const TNewProduitData*>(o);
            t += p->Classe + p->Code;
            if (AModeGroupement == mgProduit)
                break;
        }
        return t;
    }
    default:
        return {};
    }
}

QString TSymbole::ComposerNom(int AIndice, const TOptionCNom& ACNom) const
{
    return ComposerNomRepere(Divers.Designator, AIndice, ACNom);
}
