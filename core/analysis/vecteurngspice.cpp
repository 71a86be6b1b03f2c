#include "core/analysis/vecteurngspice.h"

#include <array>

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

// The functions a vector may name, and whether each takes a source (the
// current through it) rather than one or two nodes.
struct FonctionNgspice {
    const char* Nom;
    bool Source;
};
constexpr std::array<FonctionNgspice, 12> FonctionsNgspice{{{"v", false},
                                                             {"vm", false},
                                                             {"vdb", false},
                                                             {"vp", false},
                                                             {"vr", false},
                                                             {"vi", false},
                                                             {"i", true},
                                                             {"im", true},
                                                             {"idb", true},
                                                             {"ip", true},
                                                             {"ir", true},
                                                             {"ii", true}}};

// A recursive-descent reading of one vector; the first fault ends it.
class LecteurVecteurNgspice {
public:
    explicit LecteurVecteurNgspice(QStringView ATexte) : m_texte(ATexte) {}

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

    QStringView Nom()
    {
        const qsizetype debut = m_pos;
        while (m_pos < m_texte.size() && EstCaractereNomNgspice(m_texte.at(m_pos)))
            ++m_pos;
        return m_texte.mid(debut, m_pos - debut);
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
            m_sortie += nom;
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
        Argument();
        if (!f->Source) {
            Blancs();
            if (m_raison.isEmpty() && Courant() == QLatin1Char(',')) {
                m_sortie += QLatin1Char(',');
                ++m_pos;
                Argument();
            }
        }
        Fermer();
    }

    // A node or a source: a name, which may start with a digit ("1", "0").
    void Argument()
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

    QStringView m_texte;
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

TVecteurNgspice VerifierVecteurNgspice(QStringView AVecteur)
{
    if (AVecteur.isEmpty())
        return {QString(), QStringLiteral("vecteur vide")};
    if (AVecteur.size() > LongueurMaxVecteurNgspice)
        return {QString(), QStringLiteral("vecteur de plus de %1 caractères").arg(LongueurMaxVecteurNgspice)};
    return LecteurVecteurNgspice(AVecteur).Lire();
}
