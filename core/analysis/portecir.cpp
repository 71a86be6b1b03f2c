#include "core/analysis/portecir.h"

#include "core/analysis/cartescir.h"
#include "core/analysis/commentairescir.h"
#include "core/analysis/horsdossiercir.h"
#include "core/analysis/inclusioncir.h"
#include "core/analysis/vecteurngspice.h"
#include "core/foundation/sortielignes.h"
#include "core/model/objects/avecfolio.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace {

// The dot-cards a circuit may hold, lower case. The Parts write ".model",
// ".probe", ".alias", ".ic", ".plot", ".end" and the family simulator's
// instruments (".scope" to ".dstim": other simulators pass them over); the
// document's directives and commands give the analyses, options, outputs,
// subcircuits and parameters ngspice reads as a circuit. None of them runs
// anything: ngspice hands no word of them to its command language. Left out:
// ".control"/".endc" (the block, classified apart), ".include"/".inc"/".lib"
// (read by the program), ".endl" (the end of a section, which the program
// keeps for itself), ".csparam" (it sets variables of the command language),
// the conditions (classified apart) and anything ngspice would take for a
// longer word.
constexpr auto CartesCIR = std::to_array<const char*>({
    ".ac",        ".alias",     ".ammetera",   ".ammeterd", ".bode",    ".danalyser", ".dc",      ".disto",
    ".dstim",     ".end",       ".ends",       ".fmeter",   ".four",    ".func",      ".global",  ".ic",
    ".meas",      ".measure",   ".model",      ".nodeset",  ".noise",   ".op",        ".opt",     ".option",
    ".options",   ".param",     ".plot",       ".print",    ".probe",   ".pz",        ".sanalyser", ".save",
    ".scope",     ".sens",      ".subckt",     ".temp",     ".tf",      ".title",     ".tran",    ".tstim",
    ".voltmetera", ".voltmeterd",
});

// The analyses a ".control" block may run, each with arguments of a strict form.
constexpr auto AnalysesBlocCIR =
    std::to_array<const char*>({"op", "dc", "ac", "tran", "noise", "tf", "sens", "pz", "disto"});

bool DansListeCIR(QStringView AMot, const auto& AListe)
{
    return std::any_of(AListe.begin(), AListe.end(),
                       [AMot](const char* c) { return AMot.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; });
}

bool BlancCIR(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A character that no line may hold: a control character (the tab aside),
// which ngspice may take for the end of a line or a blank, or a format
// character, which hides what the line says from the one who reads it.
bool CaractereInterditCIR(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7f)
        return false;
    if (u == u'\t')
        return false;
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line
           || k == QChar::Separator_Paragraph;
}

QStringList MotsCIR(QStringView ALigne)
{
    QStringList mots;
    qsizetype i = 0;
    while (i < ALigne.size()) {
        while (i < ALigne.size() && BlancCIR(ALigne[i]))
            ++i;
        const qsizetype debut = i;
        while (i < ALigne.size() && !BlancCIR(ALigne[i]))
            ++i;
        if (i > debut)
            mots << ALigne.mid(debut, i - debut).toString();
    }
    return mots;
}

QString CiteCIR(const QString& AMot)
{
    return QStringLiteral("« ") + AMot.left(40) + QStringLiteral(" »");
}

// A word echo shows as it stands: letters, digits and a few signs that
// ngspice's command language gives no meaning.
bool MotSimpleCIR(const QString& AMot)
{
    return std::all_of(AMot.begin(), AMot.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringView(u".,:-_=+/()%").contains(c);
    });
}

// The vectors of a print or plot, cut at the blanks outside their parentheses.
QStringList VecteursBlocCIR(QStringView AArguments)
{
    QStringList vecteurs{QString()};
    int profondeur = 0;
    for (const QChar c : AArguments) {
        if (c == QLatin1Char('('))
            ++profondeur;
        else if (c == QLatin1Char(')'))
            --profondeur;
        if (BlancCIR(c) && profondeur <= 0) {
            if (!vecteurs.last().isEmpty())
                vecteurs.append(QString());
        } else {
            vecteurs.last() += c;
        }
    }
    if (vecteurs.last().isEmpty())
        vecteurs.removeLast();
    return vecteurs;
}

// Why a line inside a ".control" block is refused; empty when taken. ngspice
// runs these lines as its command language, where a shell, backquotes, file
// reads and writes, redirections and variables are at hand: only the
// commands that run the analyses and show their results pass, each word in
// an exact form.
QString RaisonCommandeBlocCIR(QStringView ALigne, const QStringList& AMots)
{
    const QString dans = QStringLiteral(" refusé dans un bloc .control");
    for (const QChar c : ALigne) {
        if (QStringView(u"`$;<>|&'\"\\{}!~").contains(c))
            return QStringLiteral("caractère « ") + c + QStringLiteral(" »") + dans;
    }
    const QString commande = AMots[0].toLower();
    if (commande == QLatin1String("run")) {
        if (AMots.size() > 1)
            return QStringLiteral("« run » ne prend aucun argument dans un bloc .control");
        return {};
    }
    if (DansListeCIR(commande, AnalysesBlocCIR)) {
        for (qsizetype k = 1; k < AMots.size(); ++k) {
            const TVecteurNgspice v = VerifierVecteurNgspice(AMots[k]);
            if (!v.Accepte() || v.Vecteur != AMots[k])
                return QStringLiteral("argument ") + CiteCIR(AMots[k]) + dans;
        }
        return {};
    }
    if (commande == QLatin1String("print") || commande == QLatin1String("plot")) {
        qsizetype debut = 0;
        while (BlancCIR(ALigne[debut]))
            ++debut;
        for (const QString& v : VecteursBlocCIR(ALigne.mid(debut + AMots[0].size()))) {
            if (v.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
                continue;
            const TVecteurNgspice verifie = VerifierVecteurNgspice(v);
            if (!verifie.Accepte())
                return verifie.Raison;
        }
        return {};
    }
    // Commands that only show what ngspice holds, or end it: harmless, and
    // kept for the documents that close their own block with them.
    if (commande == QLatin1String("display") || commande == QLatin1String("quit")
        || commande == QLatin1String("exit")) {
        if (AMots.size() > 2 || (AMots.size() == 2 && commande == QLatin1String("display")))
            return QStringLiteral("« ") + commande + QStringLiteral(" » prend trop d'arguments") + dans;
        bool nombre = true;
        if (AMots.size() == 2)
            AMots[1].toInt(&nombre);
        if (!nombre)
            return QStringLiteral("argument ") + CiteCIR(AMots[1]) + dans;
        return {};
    }
    if (commande == QLatin1String("listing") || commande == QLatin1String("setplot")) {
        if (AMots.size() > 2)
            return QStringLiteral("« ") + commande + QStringLiteral(" » prend trop d'arguments") + dans;
        if (AMots.size() == 2 && !MotSimpleCIR(AMots[1]))
            return QStringLiteral("argument ") + CiteCIR(AMots[1]) + dans;
        return {};
    }
    if (commande == QLatin1String("echo")) {
        for (qsizetype k = 1; k < AMots.size(); ++k)
            if (!MotSimpleCIR(AMots[k]))
                return QStringLiteral("mot ") + CiteCIR(AMots[k]) + QStringLiteral(" refusé après echo");
        return {};
    }
    return QStringLiteral("commande ") + CiteCIR(AMots[0]) + QStringLiteral(" refusée dans un bloc .control");
}

TClasseLigneCIR RefuserCIR(TEtatLignesCIR& AEtat, QString ARaison)
{
    // A continuation of a refused line would join the line before it.
    AEtat.Continuable = false;
    AEtat.SuiteOptions = false;
    return {TGenreLigneCIR::Refusee, std::move(ARaison)};
}

// "10,00" mm from hundredths of a millimetre.
QString MillimetresCIR(int AValeur)
{
    return QString::number(AValeur / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

bool EstCarteCIR(QStringView AMot)
{
    return DansListeCIR(AMot, CartesCIR);
}

TClasseLigneCIR ClasserLigneCIR(QStringView ALigne, TEtatLignesCIR& AEtat)
{
    for (const QChar c : ALigne)
        if (CaractereInterditCIR(c))
            return RefuserCIR(AEtat, QStringLiteral("caractère de contrôle"));
    const qsizetype lue = LongueurSansCommentaireCIR(ALigne, AEtat.Bloc);
    if (lue < ALigne.size()) {
        if (lue == 0)
            return {TGenreLigneCIR::Commentaire, {}, 0};
        // What is left holds no comment of its own: this call classifies it whole.
        TClasseLigneCIR c = ClasserLigneCIR(ALigne.first(lue), AEtat);
        c.Longueur = lue;
        return c;
    }
    qsizetype i = 0;
    while (i < ALigne.size() && BlancCIR(ALigne[i]))
        ++i;
    if (i == ALigne.size())
        return {TGenreLigneCIR::Vide, {}};
    const QStringView texte = ALigne.mid(i);
    if (texte.front() == QLatin1Char('*')) {
        if (texte.size() > 1 && texte[1] == QLatin1Char('#'))
            return RefuserCIR(AEtat, QStringLiteral("commentaire que le simulateur exécute (*#)"));
        return {TGenreLigneCIR::Commentaire, {}};
    }
    // The first word, and whether any other follows: an element line is
    // told by its first character, with no word made.
    qsizetype finMot = 0;
    while (finMot < texte.size() && !BlancCIR(texte[finMot]))
        ++finMot;
    const QStringView mot = texte.first(finMot);
    bool seul = true;
    for (qsizetype k = finMot; k < texte.size() && seul; ++k)
        seul = BlancCIR(texte[k]);
    const char16_t premier = mot.front().unicode();
    if (!AEtat.Bloc && ((premier >= u'A' && premier <= u'Z') || (premier >= u'a' && premier <= u'z'))) {
        AEtat.Continuable = true;
        AEtat.SuiteOptions = false;
        return {TGenreLigneCIR::Element, {}};
    }
    const auto est = [mot](const char* c) { return mot.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; };
    if (AEtat.Bloc) {
        if (est(".endc")) {
            if (!seul)
                return RefuserCIR(AEtat, QStringLiteral("fin de bloc de commandes (.endc) suivie d'autres mots"));
            AEtat.Bloc = false;
            return {TGenreLigneCIR::FinBloc, {}};
        }
        if (est(".control"))
            return RefuserCIR(AEtat, QStringLiteral("bloc de commandes (.control) déjà ouvert"));
        const QString raison = RaisonCommandeBlocCIR(texte, MotsCIR(texte));
        if (!raison.isEmpty())
            return RefuserCIR(AEtat, raison);
        return {TGenreLigneCIR::CommandeBloc, {}};
    }
    if (est(".control")) {
        if (!seul)
            return RefuserCIR(AEtat, QStringLiteral("bloc de commandes (.control) suivi d'autres mots"));
        AEtat.Bloc = true;
        AEtat.Continuable = false;
        return {TGenreLigneCIR::DebutBloc, {}};
    }
    if (est(".endc"))
        return RefuserCIR(AEtat, QStringLiteral("fin de bloc de commandes (.endc)"));
    if (mot.front() == QLatin1Char('+')) {
        if (!AEtat.Continuable)
            return RefuserCIR(AEtat, QStringLiteral("suite (+) d'aucune ligne acceptée"));
        // An option card's continuation holds options.
        if (AEtat.SuiteOptions) {
            const QString raison = RaisonOptionsCIR(texte.mid(1));
            if (!raison.isEmpty())
                return RefuserCIR(AEtat, raison);
        }
        return {TGenreLigneCIR::Continuation, {}};
    }
    AEtat.SuiteOptions = false;
    // What follows the card's word.
    const QStringView reste = texte.mid(finMot);
    if (est(".include") || est(".inc") || est(".lib")) {
        AEtat.Continuable = false;
        return {TGenreLigneCIR::Inclusion, {}};
    }
    if (est(".if") || est(".elseif")) {
        const QString raison = RaisonConditionCIR(reste);
        if (!raison.isEmpty())
            return RefuserCIR(AEtat, raison);
        if (est(".elseif") && AEtat.Si == 0)
            return RefuserCIR(AEtat, QStringLiteral(".elseif sans .if ouvert"));
        AEtat.Continuable = false;
        if (est(".elseif"))
            return {TGenreLigneCIR::SinonSi, {}};
        ++AEtat.Si;
        return {TGenreLigneCIR::DebutSi, {}};
    }
    if (est(".else") || est(".endif")) {
        if (!seul)
            return RefuserCIR(AEtat, CiteCIR(mot.toString()) + QStringLiteral(" suivi d'autres mots"));
        if (AEtat.Si == 0)
            return RefuserCIR(AEtat, CiteCIR(mot.toString()) + QStringLiteral(" sans .if ouvert"));
        AEtat.Continuable = false;
        if (est(".else"))
            return {TGenreLigneCIR::SinonSi, {}};
        --AEtat.Si;
        return {TGenreLigneCIR::FinSi, {}};
    }
    if (mot.front() == QLatin1Char('.')) {
        if (!EstCarteCIR(mot))
            return RefuserCIR(AEtat, QStringLiteral("carte ") + CiteCIR(mot.toString()) + QStringLiteral(" inconnue"));
        if (est(".title")) {
            const QString raison = RaisonTitreCIR(reste);
            if (!raison.isEmpty())
                return RefuserCIR(AEtat, raison);
            // ngspice takes the title's line whole: nothing continues it.
            AEtat.Continuable = false;
            return {TGenreLigneCIR::Carte, {}};
        }
        if (est(".option") || est(".options") || est(".opt")) {
            const QString raison = RaisonOptionsCIR(reste);
            if (!raison.isEmpty())
                return RefuserCIR(AEtat, raison);
            AEtat.Continuable = true;
            AEtat.SuiteOptions = true;
            return {TGenreLigneCIR::Carte, {}};
        }
        // ".end" ends the circuit: nothing continues it.
        AEtat.Continuable = !est(".end");
        return {TGenreLigneCIR::Carte, {}};
    }
    return RefuserCIR(AEtat, QStringLiteral("ni élément, ni carte, ni commentaire"));
}

// The lines of the file so far, to refuse a line given again: each line is
// found by its hash, kept with the line's place in the list of lines, so that
// a circuit of a million lines hashes each once and holds no second copy.
class TPorteCIR::LignesVues {
public:
    void Reserver(qsizetype ALignes)
    {
        std::size_t n = 64;
        while (n < static_cast<std::size_t>(ALignes) * 2)
            n *= 2;
        if (n > m_cases.size())
            Redimensionner(n);
    }
    // Whether a line equal to ALigne (of hash AHash) is among ALignes.
    bool Contient(const QStringList& ALignes, QStringView ALigne, std::size_t AHash) const
    {
        if (m_cases.empty())
            return false;
        const auto hash = static_cast<std::uint32_t>(AHash);
        for (std::size_t i = hash & (m_cases.size() - 1);; i = (i + 1) & (m_cases.size() - 1)) {
            const Case& c = m_cases[i];
            if (c.Place == 0)
                return false;
            if (c.Hash == hash && QStringView(ALignes.at(c.Place - 1)) == ALigne)
                return true;
        }
    }
    // ALignes' line at APlace, of hash AHash, is one more to look for.
    void Ajouter(qsizetype APlace, std::size_t AHash)
    {
        if ((m_nombre + 1) * 2 > m_cases.size())
            Redimensionner(std::max<std::size_t>(64, m_cases.size() * 2));
        if (APlace >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("lignes du fichier CIR");
        Placer({static_cast<std::uint32_t>(AHash), static_cast<std::uint32_t>(APlace) + 1});
        ++m_nombre;
    }

private:
    // Eight bytes, so that the table of a large circuit stays small: 32 bits
    // of the hash pick the case and tell nearly every other line apart
    // without reading it.
    struct Case {
        std::uint32_t Hash = 0;
        // The line's place plus one; 0: an empty case.
        std::uint32_t Place = 0;
    };
    void Placer(const Case& ACase)
    {
        std::size_t i = ACase.Hash & (m_cases.size() - 1);
        while (m_cases[i].Place != 0)
            i = (i + 1) & (m_cases.size() - 1);
        m_cases[i] = ACase;
    }
    void Redimensionner(std::size_t ATaille)
    {
        std::vector<Case> anciennes(ATaille);
        anciennes.swap(m_cases);
        for (const Case& c : anciennes)
            if (c.Place != 0)
                Placer(c);
    }
    std::vector<Case> m_cases;
    std::size_t m_nombre = 0;
};

TPorteCIR::TPorteCIR(TResultatCIR& AResultat, const TSchema& ASch, QString ADossier)
    : R(AResultat), Sch(ASch), m_dossier(std::move(ADossier)), m_vues(std::make_unique<LignesVues>())
{
}

TPorteCIR::~TPorteCIR() = default;

std::size_t TPorteCIR::Hash(QStringView ALigne)
{
    return qHash(ALigne, 0);
}

void TPorteCIR::Reserver(qsizetype ALignes)
{
    m_vues->Reserver(ALignes);
    R.Lignes.reserve(ALignes);
}

void TPorteCIR::Avertir(const QStringList& ATextes)
{
    ++R.Avertissements;
    R.Journal.push_back({TStyleJournalCIR::Avertissement, ATextes});
}

void TPorteCIR::Noter(const QString& ATexte)
{
    R.Journal.push_back({TStyleJournalCIR::Texte, {ATexte}});
}

// A line break inside a field would start a line of its own in the circuit,
// a card the sheet never showed: whatever a line the writer makes holds stays
// on its line.
static bool CoupeLaLigneCIR(QStringView ALigne)
{
    return ALigne.contains(QLatin1Char('\n')) || ALigne.contains(QLatin1Char('\r'));
}

static QString SurUneLigneCIR(QStringView ALigne)
{
    QString l = ALigne.toString();
    l.replace(QLatin1Char('\r'), QLatin1Char(' '));
    l.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return l;
}

void TPorteCIR::Ajouter(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble)
{
    if (CoupeLaLigneCIR(ALigne)) {
        const QString l = SurUneLigneCIR(ALigne);
        Passer(l, Hash(l), AOrigine, AAutoriserDouble, nullptr);
        return;
    }
    Passer(ALigne, Hash(ALigne), AOrigine, AAutoriserDouble, nullptr);
}

void TPorteCIR::Ajouter(QStringView ALigne, std::size_t AHash, const TOrigineLigneCIR& AOrigine)
{
    if (CoupeLaLigneCIR(ALigne)) {
        const QString l = SurUneLigneCIR(ALigne);
        Passer(l, Hash(l), AOrigine, false, nullptr);
        return;
    }
    Passer(ALigne, AHash, AOrigine, false, nullptr);
}

bool TPorteCIR::Passer(QStringView ALigne, std::size_t AHash, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble,
                       const QStringList* AInclusion)
{
    // The state changes only with a line written: a line left out, for
    // whatever reason, leaves what the lines written left.
    TEtatLignesCIR etat = m_etat;
    const TClasseLigneCIR c = ClasserLigneCIR(ALigne, etat);
    if (c.Genre == TGenreLigneCIR::Refusee) {
        m_etat.Continuable = false;
        m_etat.SuiteOptions = false;
        Refuser(ALigne, c.Raison, AOrigine, AInclusion);
        return false;
    }
    if (c.Genre == TGenreLigneCIR::Inclusion) {
        // The writer's own lines name no file.
        m_etat.Continuable = false;
        m_etat.SuiteOptions = false;
        Refuser(ALigne, QStringLiteral("inclusion de fichier"), AOrigine, AInclusion);
        return false;
    }
    // What ngspice reads of the line is what is written: a comment cut, or
    // a line that is one whole in the form of a comment.
    QString coupee;
    if (c.Longueur >= 0) {
        coupee = c.Longueur > 0 ? ALigne.first(c.Longueur).toString()
                                : QStringLiteral("*") + ALigne.trimmed().toString();
        ALigne = coupee;
        AHash = Hash(coupee);
    }
    // The lines that open and close a block or a condition are never a
    // repeat: each one changes what the lines after it are. Nor is a line
    // of a condition's branch, which another branch may hold too.
    const bool structure = c.Genre == TGenreLigneCIR::DebutBloc || c.Genre == TGenreLigneCIR::FinBloc
                           || c.Genre == TGenreLigneCIR::DebutSi || c.Genre == TGenreLigneCIR::SinonSi
                           || c.Genre == TGenreLigneCIR::FinSi || m_etat.Si > 0;
    if (!Ecrire(ALigne, AHash, AAutoriserDouble || structure)) {
        // A repeat left out: what would continue it continues nothing.
        m_etat.Continuable = false;
        m_etat.SuiteOptions = false;
        return false;
    }
    m_etat = etat;
    return true;
}

bool TPorteCIR::Ecrire(QStringView ALigne, std::size_t AHash, bool AAutoriserDouble)
{
    const bool present = m_vues->Contient(R.Lignes, ALigne, AHash);
    if (present && !AAutoriserDouble)
        return false;
    R.Lignes << ALigne.toString();
    // A line given again (allowed) is found by its first copy.
    if (!present)
        m_vues->Ajouter(R.Lignes.size() - 1, AHash);
    return true;
}

void TPorteCIR::AjouterDocument(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble)
{
    Document(ALigne, AOrigine, AAutoriserDouble, {}, m_dossier, {});
}

void TPorteCIR::Document(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble,
                         const QStringList& AInclusion, const QString& ADossier, const QString& AFichierCourant)
{
    const QStringList* inclusion = AInclusion.isEmpty() ? nullptr : &AInclusion;
    TEtatLignesCIR etat = m_etat;
    const TClasseLigneCIR c = ClasserLigneCIR(ALigne, etat);
    if (c.Genre != TGenreLigneCIR::Inclusion) {
        Passer(ALigne, Hash(ALigne), AOrigine, AAutoriserDouble, inclusion);
        return;
    }
    m_etat = etat;
    Inclure(c.Longueur >= 0 ? ALigne.left(c.Longueur) : ALigne, AOrigine, AAutoriserDouble, AInclusion, ADossier,
            AFichierCourant);
}

void TPorteCIR::Inclure(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble,
                        const QStringList& AInclusion, const QString& ADossier, const QString& AFichierCourant)
{
    const QStringList* inclusion = AInclusion.isEmpty() ? nullptr : &AInclusion;
    const TDemandeInclusionCIR d = DemandeInclusionCIR(ALigne, !AFichierCourant.isEmpty());
    if (!d.Raison.isEmpty()) {
        Refuser(ALigne, d.Raison, AOrigine, inclusion);
        return;
    }
    const QString chemin = d.Fichier.isEmpty() ? AFichierCourant : CheminInclusionCIR(ADossier, d.Fichier);
    // The line stays as a comment, which tells the reader where the lines
    // come from; an inclusion given twice is read once, as a line given
    // twice is written once.
    const QString marque = QStringLiteral("* ") + ALigne.trimmed();
    const std::size_t hash = Hash(marque);
    if (!AAutoriserDouble && m_vues->Contient(R.Lignes, marque, hash))
        return;
    if (static_cast<int>(m_inclusions.size()) >= ProfondeurMaxInclusionCIR) {
        Refuser(ALigne, QStringLiteral("plus de ") + QString::number(ProfondeurMaxInclusionCIR)
                            + QStringLiteral(" inclusions l'une dans l'autre"),
                AOrigine, inclusion);
        return;
    }
    // A file reached again through a link is the same file; the file read
    // is the one the links lead to, so that what was judged is what is read.
    const QFileInfo info(chemin);
    const QString reel = info.canonicalFilePath();
    if (reel.isEmpty()) {
        Refuser(ALigne, QStringLiteral("fichier inclus ") + chemin + QStringLiteral(" non lu: fichier absent"), AOrigine,
                inclusion);
        return;
    }
    if (!DansLeDossier(chemin, reel)) {
        const bool permis = m_horsDossier == THorsDossierCIR::Accepter || m_permis.contains(reel);
        if (!permis) {
            if (!R.HorsDossier.contains(reel))
                R.HorsDossier << reel;
            Refuser(ALigne,
                    QStringLiteral("fichier inclus ") + chemin
                        + (reel == chemin ? QString() : QStringLiteral(" (lien vers ") + NomVisibleCIR(reel) + QLatin1Char(')'))
                        + QStringLiteral(" non lu: hors du dossier du document, lecture non acceptée"),
                    AOrigine, inclusion);
            return;
        }
    }
    const QString cle = reel + QLatin1Char('\n') + d.Section.toLower();
    if (std::find(m_inclusions.begin(), m_inclusions.end(), cle) != m_inclusions.end()) {
        Refuser(ALigne, QStringLiteral("inclusion circulaire de ") + chemin, AOrigine, inclusion);
        return;
    }
    const TContenuInclusionCIR contenu =
        LireInclusionCIR(reel, d.Section, std::max<qint64>(0, OctetsMaxInclusionsCIR - m_octetsInclus));
    if (!contenu.Raison.isEmpty()) {
        Refuser(ALigne, QStringLiteral("fichier inclus ") + chemin + QStringLiteral(" non lu: ") + contenu.Raison,
                AOrigine, inclusion);
        return;
    }
    m_octetsInclus += contenu.Octets;
    // The file read is the one the links lead to: the journal names it, and
    // the name it was reached by when that differs.
    Noter(QStringLiteral("Fichier inclus: ") + NomVisibleCIR(reel)
          + (reel == chemin ? QString() : QStringLiteral(" (par ") + NomVisibleCIR(chemin) + QLatin1Char(')'))
          + (d.Section.isEmpty() ? QString() : QStringLiteral(", section ") + d.Section) + QStringLiteral(" (")
          + QString::number(contenu.Lignes.size()) + QStringLiteral(" lignes)"));
    Ecrire(marque, hash, true);
    m_inclusions.push_back(cle);
    m_fichiersLus.push_back(chemin);
    const int si = m_etat.Si;
    // Its own inclusions are looked for beside the file as it is named, as
    // ngspice would.
    const QString dossier = QFileInfo(chemin).absolutePath();
    // The file's own lines come whole, as the file holds them: a library
    // repeats its ".ends" and continuation lines.
    QStringList chaine = AInclusion;
    chaine << QString();
    for (qsizetype k = 0; k < contenu.Lignes.size(); ++k) {
        chaine.last() = QStringLiteral("Fichier ") + chemin + QStringLiteral(", ligne ") + QString::number(contenu.Debut + k + 1);
        Document(contenu.Lignes[k], AOrigine, true, chaine, dossier, chemin);
    }
    m_fichiersLus.pop_back();
    m_inclusions.pop_back();
    // A block or a condition the file left open ends with it; what follows
    // continues none of its lines.
    if (m_etat.Bloc) {
        const QString fin = QStringLiteral(".endc");
        Passer(fin, Hash(fin), {}, true, nullptr);
    }
    FermerSi(si);
    m_etat.Continuable = false;
    m_etat.SuiteOptions = false;
    ResumerRefus(QStringLiteral("F") + chemin);
}

void TPorteCIR::FermerBloc()
{
    if (m_etat.Bloc) {
        const QString fin = QStringLiteral(".endc");
        Passer(fin, Hash(fin), {}, true, nullptr);
    }
    FermerSi(0);
}

void TPorteCIR::FermerSi(int ANiveau)
{
    const QString fin = QStringLiteral(".endif");
    while (m_etat.Si > ANiveau && !m_etat.Bloc)
        if (!Passer(fin, Hash(fin), {}, true, nullptr))
            break;
}

void TPorteCIR::HorsDossier(THorsDossierCIR AQuoi, const QStringList& APermis)
{
    m_horsDossier = AQuoi;
    m_permis = APermis;
}

bool TPorteCIR::DansLeDossier(const QString& AChemin, const QString& AReel)
{
    if (m_dossierReel.isEmpty()) {
        m_dossierReel = QFileInfo(m_dossier).canonicalFilePath();
        if (m_dossierReel.isEmpty())
            m_dossierReel = QStringLiteral("/");
    }
    // A name under /proc leads anywhere the process sees (its working
    // folder, its open files): outside, whatever it resolves to now.
    const auto sousProc = [](const QString& c) {
        return c == QLatin1String("/proc") || c.startsWith(QLatin1String("/proc/"));
    };
    if (sousProc(QDir::cleanPath(QFileInfo(AChemin).absoluteFilePath())) || sousProc(AReel))
        return false;
    // An unsaved document has no folder of its own: nothing is inside it.
    if (m_dossierReel == QLatin1String("/"))
        return false;
    if (!AReel.startsWith(m_dossierReel + QLatin1Char('/')))
        return false;
    // A hidden folder or file below it (".ssh", ".gnupg" of a document saved
    // in the home folder) holds no library of the document's: outside too.
    const QStringView dessous = QStringView(AReel).mid(m_dossierReel.size() + 1);
    for (const QStringView partie : dessous.split(QLatin1Char('/')))
        if (partie.startsWith(QLatin1Char('.')))
            return false;
    return true;
}

QString TPorteCIR::NommerObjet(const TOrigineLigneCIR& AOrigine) const
{
    const auto position = [](TPoint APos) {
        return QStringLiteral("X = ") + MillimetresCIR(APos.X) + QStringLiteral(" mm, Y = ") + MillimetresCIR(APos.Y)
               + QStringLiteral(" mm");
    };
    switch (AOrigine.Source) {
    case TSourceLigneCIR::Programme:
        break;
    case TSourceLigneCIR::Symbole:
        if (const auto* s = dynamic_cast<const TSymbole*>(AOrigine.Objet))
            return QStringLiteral("Symbole ") + s->Nom();
        break;
    case TSourceLigneCIR::Directive:
        if (const auto* t = dynamic_cast<const TTexte*>(AOrigine.Objet))
            return QStringLiteral("Texte ") + CiteCIR(t->Text[0]) + QStringLiteral(" en ") + position(t->Pos);
        if (const auto* z = dynamic_cast<const TZoneTexte*>(AOrigine.Objet))
            return QStringLiteral("Zone de texte en ") + position(z->Pos) + QStringLiteral(", ligne ")
                   + QString::number(AOrigine.Ligne + 1);
        break;
    case TSourceLigneCIR::Commande:
        return QStringLiteral("Commande Zendral (Transfert > Commandes Zendral...)");
    case TSourceLigneCIR::FichierCommandes:
        return QStringLiteral("Fichier de commande ") + m_fichierCommandes + QStringLiteral(", ligne ")
               + QString::number(AOrigine.Ligne + 1);
    }
    return QStringLiteral("Ligne écrite par le programme");
}

QString TPorteCIR::NommerFolio(const TOrigineLigneCIR& AOrigine) const
{
    const auto* f = dynamic_cast<const TAvecFolio*>(AOrigine.Objet);
    if (!f)
        return QStringLiteral("Aucun folio");
    return QStringLiteral("Folio ") + QString::number(f->Folio() + 1) + QStringLiteral(" « ")
           + Sch.ListFo.NomFolio(f->Folio()) + QStringLiteral(" »");
}

void TPorteCIR::Refuser(QStringView ALigne, const QString& ARaison, const TOrigineLigneCIR& AOrigine,
                        const QStringList* AInclusion)
{
    // Counted by its source, the file it stands in or the document's object,
    // so that a file of a million refused lines costs a count, not a
    // million journal lines.
    QString clef;
    if (AInclusion && !m_fichiersLus.empty())
        clef = QStringLiteral("F") + m_fichiersLus.back();
    else
        clef = QStringLiteral("O") + QString::number(static_cast<int>(AOrigine.Source)) + QLatin1Char(':')
               + QString::number(AOrigine.Source == TSourceLigneCIR::Commande
                                     ? quintptr(0)
                                     : reinterpret_cast<quintptr>(AOrigine.Objet));
    RefusSource& compte = m_refus[clef];
    if (compte.Nommes >= RefusNommesParSource) {
        if (compte.Tus == 0) {
            compte.Origine = AOrigine;
            compte.Nom = AInclusion && !m_fichiersLus.empty() ? QStringLiteral("du fichier ") + m_fichiersLus.back()
                                                              : QString();
        }
        ++compte.Tus;
        return;
    }
    ++compte.Nommes;
    QString source;
    if (AInclusion) {
        source = QStringLiteral("Ligne incluse");
    } else {
        switch (AOrigine.Source) {
        case TSourceLigneCIR::Programme: source = QStringLiteral("Ligne"); break;
        case TSourceLigneCIR::Symbole: source = QStringLiteral("Ligne de symbole"); break;
        case TSourceLigneCIR::Directive: source = QStringLiteral("Directive"); break;
        case TSourceLigneCIR::Commande: source = QStringLiteral("Commande Zendral"); break;
        case TSourceLigneCIR::FichierCommandes: source = QStringLiteral("Ligne du fichier de commande"); break;
        }
    }
    QString objet = NommerObjet(AOrigine);
    if (AInclusion) {
        QStringList chaine = *AInclusion;
        std::reverse(chaine.begin(), chaine.end());
        objet = chaine.join(QStringLiteral(", inclus par ")) + QStringLiteral(", inclus par ") + objet;
    }
    Avertir({source + QStringLiteral(" refusée (") + ARaison + QStringLiteral("): ") + ALigne.left(60).toString()
                 + (ALigne.size() > 60 ? QStringLiteral("...") : QString()),
             objet, NommerFolio(AOrigine)});
}

void TPorteCIR::ResumerRefus(const QString& AClef)
{
    const auto it = m_refus.find(AClef);
    if (it == m_refus.end() || it->Tus == 0)
        return;
    const qint64 tus = it->Tus;
    it->Tus = 0;
    const TOrigineLigneCIR origine = it->Origine;
    Avertir({QString::number(tus) + QStringLiteral(" autres lignes refusées ")
                 + (it->Nom.isEmpty() ? QStringLiteral("de la même source") : it->Nom)
                 + QStringLiteral(", non détaillées"),
             NommerObjet(origine), NommerFolio(origine)});
}

void TPorteCIR::ResumerRefus()
{
    QStringList clefs;
    for (auto it = m_refus.cbegin(); it != m_refus.cend(); ++it)
        if (it->Tus > 0)
            clefs << it.key();
    clefs.sort();
    for (const QString& c : clefs)
        ResumerRefus(c);
}

void TPorteCIR::RecrireNonEnvoyees(const std::function<std::optional<QString>(const QString&)>& ARecrire)
{
    bool change = false;
    TEtatLignesCIR etat;
    for (qsizetype k = m_lignesEnvoyees; k < R.Lignes.size(); ++k) {
        // Classified again as it stands among the lines around it, so that a
        // new text is taken only as the same kind of line the old one was.
        TEtatLignesCIR avant = etat;
        const TGenreLigneCIR genre = ClasserLigneCIR(R.Lignes.at(k), etat).Genre;
        std::optional<QString> l = ARecrire(R.Lignes.at(k));
        if (!l || *l == R.Lignes.at(k))
            continue;
        TEtatLignesCIR apres = avant;
        if (ClasserLigneCIR(*l, apres).Genre != genre || genre == TGenreLigneCIR::Refusee)
            continue;
        R.Lignes[k] = std::move(*l);
        change = true;
    }
    if (!change)
        return;
    // The lines changed: they are found by their new text from now on.
    m_vues = std::make_unique<LignesVues>();
    m_vues->Reserver(R.Lignes.size());
    for (qsizetype k = 0; k < R.Lignes.size(); ++k) {
        const std::size_t hash = Hash(R.Lignes.at(k));
        if (!m_vues->Contient(R.Lignes, R.Lignes.at(k), hash))
            m_vues->Ajouter(k, hash);
    }
}

void TPorteCIR::Envoyer(const QString& AFileName)
{
    if (m_fichierRefuse)
        return;
    if (!m_fichier) {
        m_fichier = std::make_unique<FichierAtomique>(AFileName);
        if (!m_fichier->Ouvrir(&m_erreurFichier)) {
            m_fichier.reset();
            m_fichierRefuse = true;
            return;
        }
        if (!m_utf8)
            m_sortie = std::make_unique<SortieLignes>(*m_fichier);
    }
    if (m_utf8) {
        for (; m_lignesEnvoyees < R.Lignes.size(); ++m_lignesEnvoyees) {
            m_octetsUtf8 += R.Lignes.at(m_lignesEnvoyees).toUtf8();
            m_octetsUtf8 += "\r\n";
            if (m_octetsUtf8.size() >= (qsizetype(1) << 20)) {
                m_fichier->Ecrire(m_octetsUtf8.constData(), m_octetsUtf8.size());
                m_octetsUtf8.clear();
            }
        }
        return;
    }
    for (; m_lignesEnvoyees < R.Lignes.size(); ++m_lignesEnvoyees)
        m_sortie->append(R.Lignes.at(m_lignesEnvoyees));
}

bool TPorteCIR::Valider(QString& AErreur)
{
    AErreur = m_erreurFichier;
    bool ecrit = false;
    if (m_fichier) {
        if (m_sortie) {
            m_sortie->Vider();
            m_sortie.reset();
        } else {
            m_fichier->Ecrire(m_octetsUtf8.constData(), m_octetsUtf8.size());
            m_octetsUtf8.clear();
        }
        ecrit = m_fichier->Valider(&AErreur);
    }
    m_fichier.reset();
    return ecrit;
}

void TPorteCIR::Abandonner()
{
    m_sortie.reset();
    m_fichier.reset();
}
