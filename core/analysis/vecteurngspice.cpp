#include "core/analysis/vecteurngspice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

// The command language's commands and control words that a document could
// hope to run through an argument; none of them is a vector anyone names.
constexpr std::array<const char*, 62> MotsCommandeNgspice{
    "alias",    "alter",   "altermod", "asciiplot", "bg",       "break",     "cd",       "circbyline",
    "codemodel", "continue", "define",  "delete",    "destroy",  "devhelp",   "display",  "dowhile",
    "echo",     "edit",    "else",     "end",       "exit",     "foreach",   "goto",     "hardcopy",
    "help",     "history", "if",       "inventory", "iplot",    "label",     "let",      "linearize",
    "listing",  "load",    "meas",     "option",    "options",  "plot",      "print",    "quit",
    "rehash",   "remcirc", "repeat",   "reset",     "resume",   "run",       "rusage",   "save",
    "sendcmd",  "set",     "setcirc",  "setplot",   "shell",    "source",    "status",   "stop",
    "trace",    "unalias", "unset",    "while",     "wrdata",   "write"};

bool EstLettreNomNgspice(QChar c)
{
    // Latin letters of the circuit's code page: a label may be "Entrée".
    return c.unicode() < 0x100 && c.isLetter();
}

bool EstChiffreNgspice(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A character as the journal names it: a blank or a control character would
// not show between the quotes.
QString TexteCaractereNgspice(QChar c)
{
    if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
        return QStringLiteral("caractère U+%1 refusé")
            .arg(QString::number(static_cast<uint>(c.unicode()), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return QStringLiteral("caractère « %1 » refusé").arg(c);
}

bool EstCaractereNomNgspice(QChar c)
{
    return EstLettreNomNgspice(c) || EstChiffreNgspice(c) || c == QLatin1Char('_') || c == QLatin1Char('.');
}

bool EstLettreAsciiNgspice(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A node inside v(): what the circuit's node names are made of, and the
// Latin letters a file for another simulator may name.
bool EstCaractereArgumentNoeudNgspice(QChar c)
{
    return EstCaractereNoeudNgspice(c) || EstLettreNomNgspice(c);
}

// What a vector may apply to its argument: a node or two, a source, or an
// expression (the pure functions of ngspice's algebra of vectors).
enum class TArgumentNgspice : std::uint8_t { Noeuds, Source, Expression };

struct FonctionNgspice {
    const char* Nom;
    TArgumentNgspice Argument;
};
constexpr std::array<FonctionNgspice, 38> FonctionsNgspice{{
    {"v", TArgumentNgspice::Noeuds},          {"vm", TArgumentNgspice::Noeuds},
    {"vdb", TArgumentNgspice::Noeuds},        {"vp", TArgumentNgspice::Noeuds},
    {"vr", TArgumentNgspice::Noeuds},         {"vi", TArgumentNgspice::Noeuds},
    {"i", TArgumentNgspice::Source},          {"im", TArgumentNgspice::Source},
    {"idb", TArgumentNgspice::Source},        {"ip", TArgumentNgspice::Source},
    {"ir", TArgumentNgspice::Source},         {"ii", TArgumentNgspice::Source},
    {"db", TArgumentNgspice::Expression},     {"mag", TArgumentNgspice::Expression},
    {"ph", TArgumentNgspice::Expression},     {"cph", TArgumentNgspice::Expression},
    {"unwrap", TArgumentNgspice::Expression}, {"real", TArgumentNgspice::Expression},
    {"imag", TArgumentNgspice::Expression},   {"abs", TArgumentNgspice::Expression},
    {"sqrt", TArgumentNgspice::Expression},   {"exp", TArgumentNgspice::Expression},
    {"ln", TArgumentNgspice::Expression},     {"log", TArgumentNgspice::Expression},
    {"log10", TArgumentNgspice::Expression},  {"sin", TArgumentNgspice::Expression},
    {"cos", TArgumentNgspice::Expression},    {"tan", TArgumentNgspice::Expression},
    {"atan", TArgumentNgspice::Expression},   {"sinh", TArgumentNgspice::Expression},
    {"cosh", TArgumentNgspice::Expression},   {"tanh", TArgumentNgspice::Expression},
    {"floor", TArgumentNgspice::Expression},  {"ceil", TArgumentNgspice::Expression},
    {"mean", TArgumentNgspice::Expression},   {"avg", TArgumentNgspice::Expression},
    {"deriv", TArgumentNgspice::Expression},  {"integ", TArgumentNgspice::Expression},
}};

// A recursive-descent reading of one vector; the first fault ends it.
class LecteurVecteurNgspice {
public:
    LecteurVecteurNgspice(QStringView ATexte, const TRenommerNoeudNgspice* ARenommer)
        : m_texte(ATexte), m_renommer(ARenommer)
    {
    }

    TVecteurNgspice Lire()
    {
        Expression();
        if (m_raison.isEmpty() && m_pos < m_texte.size())
            Refuser(TexteCaractereNgspice(m_texte.at(m_pos)));
        if (!m_raison.isEmpty())
            return {QString(), m_raison};
        return {m_sortie, QString()};
    }

private:
    void Refuser(const QString& ARaison)
    {
        if (m_raison.isEmpty())
            m_raison = ARaison;
    }
    bool Fini() const { return m_pos >= m_texte.size() || !m_raison.isEmpty(); }
    QChar Courant() const { return m_pos < m_texte.size() ? m_texte.at(m_pos) : QChar(); }

    // Blanks are taken inside parentheses only.
    void Blancs()
    {
        if (m_profondeur == 0)
            return;
        while (m_pos < m_texte.size() && (m_texte.at(m_pos) == QLatin1Char(' ') || m_texte.at(m_pos) == QLatin1Char('\t')))
            ++m_pos;
    }

    void Expression()
    {
        Terme();
        while (!Fini()) {
            Blancs();
            const QChar c = Courant();
            if (c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('*') && c != QLatin1Char('/')
                && c != QLatin1Char('^'))
                return;
            m_sortie += c;
            ++m_pos;
            Terme();
        }
    }

    void Terme()
    {
        Blancs();
        if (Fini()) {
            Refuser(QStringLiteral("expression incomplète"));
            return;
        }
        QChar c = Courant();
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            m_sortie += c;
            ++m_pos;
            Blancs();
            if (Fini()) {
                Refuser(QStringLiteral("expression incomplète"));
                return;
            }
            c = Courant();
        }
        if (c == QLatin1Char('(')) {
            Ouvrir();
            Expression();
            Fermer();
        } else if (EstChiffreNgspice(c) || c == QLatin1Char('.')) {
            Nombre();
        } else if (EstLettreNomNgspice(c) || c == QLatin1Char('_')) {
            NomOuFonction();
        } else if (c == QLatin1Char('@')) {
            ParametreComposant();
        } else {
            Refuser(TexteCaractereNgspice(c));
        }
    }

    void Ouvrir()
    {
        m_sortie += QLatin1Char('(');
        ++m_pos;
        ++m_profondeur;
    }

    void Fermer()
    {
        Blancs();
        if (!m_raison.isEmpty())
            return;
        if (Courant() != QLatin1Char(')')) {
            Refuser(m_pos >= m_texte.size() ? QStringLiteral("parenthèse non fermée")
                                            : TexteCaractereNgspice(Courant()));
            return;
        }
        m_sortie += QLatin1Char(')');
        ++m_pos;
        --m_profondeur;
    }

    void Nombre()
    {
        const qsizetype debut = m_pos;
        while (m_pos < m_texte.size() && EstChiffreNgspice(m_texte.at(m_pos)))
            ++m_pos;
        if (m_pos < m_texte.size() && m_texte.at(m_pos) == QLatin1Char('.')) {
            ++m_pos;
            while (m_pos < m_texte.size() && EstChiffreNgspice(m_texte.at(m_pos)))
                ++m_pos;
        }
        if (m_pos - debut == 1 && m_texte.at(debut) == QLatin1Char('.')) {
            Refuser(QStringLiteral("nombre mal formé"));
            return;
        }
        // An exponent, then a scale suffix ("1.5e-3", "10k", "2meg").
        if (m_pos + 1 < m_texte.size() && (m_texte.at(m_pos) == QLatin1Char('e') || m_texte.at(m_pos) == QLatin1Char('E'))) {
            qsizetype p = m_pos + 1;
            if (m_texte.at(p) == QLatin1Char('+') || m_texte.at(p) == QLatin1Char('-'))
                ++p;
            if (p < m_texte.size() && EstChiffreNgspice(m_texte.at(p))) {
                while (p < m_texte.size() && EstChiffreNgspice(m_texte.at(p)))
                    ++p;
                m_pos = p;
            }
        }
        while (m_pos < m_texte.size() && m_texte.at(m_pos).unicode() < 0x80 && m_texte.at(m_pos).isLetter())
            ++m_pos;
        m_sortie += m_texte.mid(debut, m_pos - debut);
    }

    // A vector's or a source's name; "#" inside it as in "v1#branch".
    QStringView Nom()
    {
        const qsizetype debut = m_pos;
        while (m_pos < m_texte.size()
               && (EstCaractereNomNgspice(m_texte.at(m_pos)) || (m_pos > debut && m_texte.at(m_pos) == QLatin1Char('#'))))
            ++m_pos;
        return m_texte.mid(debut, m_pos - debut);
    }

    // The new name of a node the vector names as ANoeud, when it has one:
    // always a name ngspice reads, or the vector is refused.
    std::optional<QString> Renomme(QStringView ANoeud)
    {
        if (!m_renommer || ANoeud.isEmpty())
            return std::nullopt;
        QString n = (*m_renommer)(ANoeud);
        if (n == ANoeud)
            return std::nullopt;
        if (!NoeudLuParNgspice(n)) {
            Refuser(QStringLiteral("nœud renommé en un nom que ngspice ne lit pas"));
            return std::nullopt;
        }
        return n;
    }

    // A node named alone; renamed, it is named inside v() when its new name
    // would read otherwise alone: as arithmetic ("Entree-A"), a number or a
    // command.
    void NoeudSeul(QStringView ANoeud)
    {
        const std::optional<QString> n = Renomme(ANoeud);
        if (!n) {
            m_sortie += ANoeud;
            return;
        }
        const bool nom = std::all_of(n->begin(), n->end(), [](QChar c) {
            return EstCaractereNomNgspice(c) || c == QLatin1Char('#');
        }) && !n->front().isDigit() && n->front() != QLatin1Char('#') && !EstMotCommandeNgspice(*n);
        m_sortie += nom ? *n : QStringLiteral("v(") + *n + QLatin1Char(')');
    }

    void NomOuFonction()
    {
        const QStringView nom = Nom();
        const qsizetype apres = m_pos;
        Blancs();
        if (Courant() != QLatin1Char('(')) {
            m_pos = apres;
            if (EstMotCommandeNgspice(nom)) {
                Refuser(QStringLiteral("mot de commande « %1 » refusé").arg(nom));
                return;
            }
            // A name alone is the vector of that node's voltage.
            NoeudSeul(nom);
            return;
        }
        const FonctionNgspice* f = nullptr;
        for (const FonctionNgspice& candidate : FonctionsNgspice)
            if (nom.compare(QLatin1String(candidate.Nom), Qt::CaseInsensitive) == 0)
                f = &candidate;
        if (!f) {
            Refuser(QStringLiteral("fonction « %1 » refusée").arg(nom));
            return;
        }
        m_sortie += nom;
        Ouvrir();
        switch (f->Argument) {
        case TArgumentNgspice::Noeuds:
            Noeud();
            Blancs();
            if (m_raison.isEmpty() && Courant() == QLatin1Char(',')) {
                m_sortie += QLatin1Char(',');
                ++m_pos;
                Noeud();
            }
            break;
        case TArgumentNgspice::Source:
            Source();
            break;
        case TArgumentNgspice::Expression:
            Expression();
            break;
        }
        Fermer();
    }

    // A node: node names hold "-", "+", "/" and the like, which inside the
    // parentheses are part of the name ("v(OUT-A)", "v(IN+)"), never an
    // operator; a name starting with "." ngspice does not find.
    void Noeud()
    {
        Blancs();
        if (!m_raison.isEmpty())
            return;
        // A renamed node of the document's may hold what no name ngspice
        // gets does: up to what ends a node here, it takes its new name.
        if (m_renommer) {
            qsizetype fin = m_pos;
            while (fin < m_texte.size() && !QStringView(u" \t,()").contains(m_texte.at(fin))
                   && m_texte.at(fin).category() != QChar::Other_Control)
                ++fin;
            if (const std::optional<QString> n = Renomme(m_texte.mid(m_pos, fin - m_pos))) {
                m_sortie += *n;
                m_pos = fin;
                return;
            }
            if (!m_raison.isEmpty())
                return;
        }
        const qsizetype debut = m_pos;
        while (m_pos < m_texte.size() && EstCaractereArgumentNoeudNgspice(m_texte.at(m_pos))
               && !(m_pos == debut && m_texte.at(m_pos) == QLatin1Char('.')))
            ++m_pos;
        if (m_pos == debut) {
            Refuser(m_pos >= m_texte.size() ? QStringLiteral("parenthèse non fermée")
                                            : TexteCaractereNgspice(m_texte.at(m_pos)));
            return;
        }
        m_sortie += m_texte.mid(debut, m_pos - debut);
    }

    // A source: a name, which may start with a digit.
    void Source()
    {
        Blancs();
        if (!m_raison.isEmpty())
            return;
        const QChar c = Courant();
        if (!(EstCaractereNomNgspice(c) && c != QLatin1Char('.'))) {
            Refuser(m_pos >= m_texte.size() ? QStringLiteral("parenthèse non fermée")
                                            : TexteCaractereNgspice(c));
            return;
        }
        m_sortie += Nom();
    }

    // "@device[parameter]": an instance's parameter ("@R1[i]", "@m.x1.m1[vth]").
    void ParametreComposant()
    {
        ++m_pos;
        const auto mot = [this](bool APoint) {
            const qsizetype debut = m_pos;
            while (m_pos < m_texte.size()
                   && (EstLettreAsciiNgspice(m_texte.at(m_pos))
                       || (m_pos > debut
                           && (EstChiffreNgspice(m_texte.at(m_pos)) || m_texte.at(m_pos) == QLatin1Char('_')
                               || (APoint && m_texte.at(m_pos) == QLatin1Char('.'))))))
                ++m_pos;
            return m_texte.mid(debut, m_pos - debut);
        };
        const auto attendu = [this](QChar ASigne) {
            if (m_pos < m_texte.size() && m_texte.at(m_pos) == ASigne) {
                ++m_pos;
                return true;
            }
            Refuser(m_pos >= m_texte.size() ? QStringLiteral("paramètre de composant incomplet")
                                            : TexteCaractereNgspice(m_texte.at(m_pos)));
            return false;
        };
        const QStringView composant = mot(true);
        if (composant.isEmpty()) {
            Refuser(m_pos >= m_texte.size() ? QStringLiteral("paramètre de composant incomplet")
                                            : TexteCaractereNgspice(m_texte.at(m_pos)));
            return;
        }
        if (!attendu(QLatin1Char('[')))
            return;
        const QStringView parametre = mot(false);
        if (parametre.isEmpty()) {
            Refuser(m_pos >= m_texte.size() ? QStringLiteral("paramètre de composant incomplet")
                                            : TexteCaractereNgspice(m_texte.at(m_pos)));
            return;
        }
        if (!attendu(QLatin1Char(']')))
            return;
        m_sortie += QLatin1Char('@');
        m_sortie += composant;
        m_sortie += QLatin1Char('[');
        m_sortie += parametre;
        m_sortie += QLatin1Char(']');
    }

    QStringView m_texte;
    const TRenommerNoeudNgspice* m_renommer = nullptr;
    qsizetype m_pos = 0;
    int m_profondeur = 0;
    QString m_sortie;
    QString m_raison;
};

} // namespace

bool EstMotCommandeNgspice(QStringView AMot)
{
    for (const char* m : MotsCommandeNgspice)
        if (AMot.compare(QLatin1String(m), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool EstCaractereNoeudNgspice(QChar c)
{
    return EstLettreAsciiNgspice(c) || EstChiffreNgspice(c) || QStringView(u"_.-+#:/%").contains(c);
}

bool NoeudLuParNgspice(QStringView ANom)
{
    return !ANom.isEmpty() && ANom.front() != QLatin1Char('.')
           && std::all_of(ANom.begin(), ANom.end(), [](QChar c) { return EstCaractereNoeudNgspice(c); });
}

TVecteurNgspice VerifierVecteurNgspice(QStringView AVecteur)
{
    return VerifierVecteurNgspice(AVecteur, nullptr);
}

TVecteurNgspice VerifierVecteurNgspice(QStringView AVecteur, const TRenommerNoeudNgspice* ARenommer)
{
    if (AVecteur.isEmpty())
        return {QString(), QStringLiteral("vecteur vide")};
    if (AVecteur.size() > LongueurMaxVecteurNgspice)
        return {QString(), QStringLiteral("vecteur de plus de %1 caractères").arg(LongueurMaxVecteurNgspice)};
    return LecteurVecteurNgspice(AVecteur, ARenommer).Lire();
}
