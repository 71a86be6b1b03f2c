/*
 * Reads a typed list of mail addresses into checked addresses, keeping the reason and text of the
 * first bad entry, and writes the header bytes for addresses, display names and attachment file
 * names. LecteurAdressesMail walks the text once, cuts entries at ',' or ';', and gathers the
 * words before and inside < >. Its finir step turns them into an address with AdresseDepuisMots
 * and ValiderSpecMail, and into a name with NomDepuisMots. On the writing side LigneAdressesMail
 * folds names and addresses into 78-character lines, NomAfficheMail and EncoderEnteteMail give
 * names as atoms, quoted strings or UTF-8 encoded words, and ParametreNomFichierMail gives a file
 * name both as ASCII and in RFC 2231 form.
 */
#include "core/foundation/entetesmail.h"

#include <QStringView>
#include <QUrl>

namespace {

// Refusal reasons shown to the user; EntreeMail::Faute keeps an entry's first one, and the reader
// keeps the first failing entry's.
const QString RaisonGuillemet = QStringLiteral("Guillemet non fermé.");
const QString RaisonChevron = QStringLiteral("Chevron < non fermé.");
const QString RaisonParenthese = QStringLiteral("Parenthèse non fermée.");
const QString RaisonCrochet = QStringLiteral("Crochet [ non fermé.");
const QString RaisonApres = QStringLiteral("Texte après l'adresse écrite entre < >.");
const QString RaisonVide = QStringLiteral("Aucune adresse entre < >.");
const QString RaisonSansArobase = QStringLiteral("Il manque le @ (une adresse s'écrit nom@domaine).");
const QString RaisonEspace =
    QStringLiteral("Espace dans l'adresse (un nom se place devant l'adresse écrite entre < >).");
const QString RaisonLocale = QStringLiteral("Partie avant le @ non valide.");
const QString RaisonAccent = QStringLiteral("Lettres accentuées non admises avant le @.");
const QString RaisonDomaine = QStringLiteral("Nom de domaine non valide après le @.");
const QString RaisonLongue = QStringLiteral("Adresse trop longue.");
// Appended by Lire when the first failing entry was bare words without '@' and a later entry with
// < > was accepted, the trace of a comma in an unquoted name.
const QString IndiceVirgule = QStringLiteral(
    "\nUn nom qui contient une virgule s'écrit entre guillemets: \"Dupont, Jean\" <jean@exemple.fr>.");

QString RaisonInattendu(const QString& c)
{
    return QStringLiteral("Caractère \"") + c + QStringLiteral("\" inattendu.");
}

// CR and LF count as blanks, so a folded header pasted as text reads as spaced words.
bool EstBlancMail(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The characters of an atom (RFC 5322 atext), ASCII only.
bool EstAtexteMail(QChar c)
{
    // Only ASCII letters and digits pass here, so an accented letter is not atom text.
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

// Atom characters with single dots between them: "jean.dupont" passes; ".jean", "jean.",
// "jean..dupont" and an empty text do not.
bool EstDotAtomeMail(QStringView t)
{
    if (t.isEmpty() || t.startsWith(u'.') || t.endsWith(u'.') || t.contains(u".."))
        return false;
    for (QChar c : t)
        if (c != QLatin1Char('.') && !EstAtexteMail(c))
            return false;
    return true;
}

// Wraps the text in double quotes with a backslash before each quote or backslash: Dupont "J"
// becomes "Dupont \"J\"".
QString CiterMail(const QString& t)
{
    QString q = QStringLiteral("\"");
    for (QChar c : t) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\');
        q += c;
    }
    return q + QLatin1Char('"');
}

// Space through tilde only: a control or non-ASCII character fails, while an empty text passes.
bool EstAsciiVisibleMail(QStringView t)
{
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// Atome is a run of ordinary characters, Cite a quoted string, Litteral a [ ] literal kept with
// its brackets, Special one stray special character kept for the error message.
enum class GenreMotMail { Atome, Cite, Litteral, Special };

struct MotMail {
    GenreMotMail Genre = GenreMotMail::Atome;
    QString Texte;            // a quoted string without its quotes and escapes
    bool EspaceAvant = false; // a blank or a comment before it
};

// One entry between separators, filled by Lire and LireChevrons and judged by finir.
struct EntreeMail {
    QList<MotMail> Avant;  // the name before '<', or the whole bare address
    QList<MotMail> Dedans; // between < and >
    bool Chevrons = false;
    bool Apres = false; // something after '>'
    QString Raison;
    // Only an entry's first fault is kept, so faults found while reading on do not hide it.
    void Faute(const QString& r)
    {
        if (Raison.isEmpty())
            Raison = r;
    }
};

// The name of an entry: its words, a blank between two where there was any.
QString NomDepuisMots(const QList<MotMail>& mots, QString& raison)
{
    // Quoted words join without their quotes, so Jean "Dupont" gives Jean Dupont; a stray special
    // character refuses the whole name.
    QString nom;
    for (const MotMail& m : mots) {
        if (m.Genre == GenreMotMail::Special) {
            raison = RaisonInattendu(m.Texte);
            return {};
        }
        if (!nom.isEmpty() && m.EspaceAvant)
            nom += QLatin1Char(' ');
        nom += m.Texte;
    }
    // A line break inside quotes is the folding of a header line: unfolding
    // takes the break away and leaves the blank after it.
    nom.remove(QLatin1String("\r\n"));
    return SurUneLigneMail(nom);
}

// Checks local@domain and gives it in the form the server gets; the reason
// of the refusal otherwise.
QString ValiderSpecMail(const QString& spec, QString& adresse)
{
    qsizetype arobase = -1;
    QString local;
    // A quoted local part runs to the next unescaped quote, a backslash pair giving its second
    // character. Without a closing quote j stops at the end and arobase lands past it, which the
    // next check refuses.
    if (spec.startsWith(QLatin1Char('"'))) {
        qsizetype j = 1;
        QString contenu;
        while (j < spec.size() && spec.at(j) != QLatin1Char('"')) {
            if (spec.at(j) == QLatin1Char('\\') && j + 1 < spec.size())
                ++j;
            contenu += spec.at(j);
            ++j;
        }
        arobase = j + 1;
        // The '@' must follow the closing quote at once; an '@' further on makes the local part
        // the fault, none at all a missing '@'.
        if (arobase >= spec.size() || spec.at(arobase) != QLatin1Char('@'))
            return spec.indexOf(QLatin1Char('@'), arobase) < 0 ? RaisonSansArobase : RaisonLocale;
        if (contenu.isEmpty())
            return RaisonLocale;
        if (!EstAsciiVisibleMail(contenu))
            return RaisonAccent;
        // A quoted local part that needs no quotes is written without them.
        local = EstDotAtomeMail(contenu) ? contenu : CiterMail(contenu);
    } else {
        // Unquoted, the first '@' splits, so a second one stays in the domain, where the label
        // check refuses it. Characters above 0x7E get the accent reason before the dot-atom check.
        arobase = spec.indexOf(QLatin1Char('@'));
        if (arobase < 0)
            return RaisonSansArobase;
        local = spec.left(arobase);
        for (QChar c : local)
            if (c.unicode() > 0x7E)
                return RaisonAccent;
        if (!EstDotAtomeMail(local))
            return RaisonLocale;
    }
    // The 64 limit counts a requoted local part with its quotes and escapes.
    if (local.size() > 64)
        return RaisonLongue;

    QString domaine = spec.mid(arobase + 1);
    // A bracketed literal must end with ']' and hold something; its inside takes only ASCII
    // letters, digits, '.', ':' and '-'.
    if (domaine.startsWith(QLatin1Char('['))) {
        const QStringView dedans = QStringView(domaine).mid(1, domaine.size() - 2);
        if (!domaine.endsWith(QLatin1Char(']')) || dedans.isEmpty())
            return RaisonDomaine;
        // An IPv4 address or a tagged one such as IPv6:...
        for (QChar c : dedans)
            if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || QStringView(u".:-").contains(c)))
                return RaisonDomaine;
    } else {
        // A domain with non-ASCII characters is turned into its ACE form by QUrl::toAce; an empty
        // result is refused.
        if (!EstAsciiVisibleMail(domaine)) {
            domaine = QString::fromLatin1(QUrl::toAce(domaine));
            if (domaine.isEmpty())
                return RaisonDomaine;
        }
        // The ACE form is held to 253 characters, and each dot-separated label to 1 to 63 ASCII
        // letters, digits or hyphens with no hyphen at either end. An empty label, as in
        // "exemple..fr" or after a trailing dot, is refused.
        if (domaine.isEmpty() || domaine.size() > 253)
            return RaisonDomaine;
        for (QStringView etiquette : QStringView(domaine).split(u'.')) {
            if (etiquette.isEmpty() || etiquette.size() > 63 || etiquette.startsWith(u'-')
                || etiquette.endsWith(u'-'))
                return RaisonDomaine;
            for (QChar c : etiquette)
                if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || c == QLatin1Char('-')))
                    return RaisonDomaine;
        }
    }
    // The whole address is held to 254 characters; adresse is set even when that check refuses it.
    adresse = local + QLatin1Char('@') + domaine;
    return adresse.size() > 254 ? RaisonLongue : QString();
}

// The address of a list of words: blanks only around '@' and '.', the
// obsolete spacing that some programs still write.
QString AdresseDepuisMots(const QList<MotMail>& mots, QString& adresse)
{
    // An empty word list comes from "<>".
    if (mots.isEmpty())
        return RaisonVide;
    bool arobase = false;
    for (const MotMail& m : mots)
        arobase = arobase || (m.Genre == GenreMotMail::Atome && m.Texte.contains(QLatin1Char('@')));
    QString spec;
    for (qsizetype k = 0; k < mots.size(); ++k) {
        const MotMail& m = mots.at(k);
        if (m.Genre == GenreMotMail::Special)
            return RaisonInattendu(m.Texte);
        if (k > 0 && m.EspaceAvant) {
            const MotMail& p = mots.at(k - 1);
            const auto point = [](const MotMail& w, bool fin) {
                if (w.Genre != GenreMotMail::Atome)
                    return false;
                const QChar c = fin ? w.Texte.back() : w.Texte.front();
                return c == QLatin1Char('@') || c == QLatin1Char('.');
            };
            if (!point(p, true) && !point(m, false))
                return arobase ? RaisonEspace : RaisonSansArobase;
        }
        // Quoted words are quoted again so ValiderSpecMail sees the local part as written;
        // literals keep their brackets.
        spec += m.Genre == GenreMotMail::Cite ? CiterMail(m.Texte) : m.Texte;
    }
    return ValiderSpecMail(spec, adresse);
}

class LecteurAdressesMail {
public:
    // The reader keeps a reference to the text, which must outlive it; LireAdressesMail uses it
    // only as a temporary.
    explicit LecteurAdressesMail(const QString& texte) : m_t(texte) {}

    TListeAdressesMail Lire()
    {
        // debut is where the current entry starts, for the faulty text; espace records a blank or
        // comment since the last word.
        qsizetype debut = 0;
        EntreeMail e;
        bool espace = false;
        bool fauteSansChevrons = false;
        bool indice = false;
        // finir judges the entry ending at fin. A reason found while reading wins; otherwise a
        // bare address comes from Avant, text after '>' refuses the entry, or the address comes
        // from Dedans and the name from Avant.
        const auto finir = [&](qsizetype fin) {
            const QString brut = m_t.mid(debut, fin - debut).trimmed();
            QString raison = e.Raison;
            TAdresseMail a;
            if (raison.isEmpty()) {
                if (!e.Chevrons) {
                    if (e.Avant.isEmpty())
                        return; // an empty entry, or only a group's name
                    raison = AdresseDepuisMots(e.Avant, a.Adresse);
                } else if (e.Apres) {
                    raison = RaisonApres;
                } else {
                    raison = AdresseDepuisMots(e.Dedans, a.Adresse);
                    if (raison.isEmpty())
                        a.Nom = NomDepuisMots(e.Avant, raison);
                }
            }
            // Every accepted address is kept; of refusals only the first is, its text cut to 80
            // characters plus "...".
            if (raison.isEmpty()) {
                m_r.Adresses << a;
                indice = indice || (fauteSansChevrons && e.Chevrons);
            } else if (m_r.Raison.isEmpty()) {
                m_r.Raison = raison;
                m_r.Fautive = brut.size() > 80 ? brut.left(80) + QStringLiteral("...") : brut;
                // Set only with the first refusal, so the hint refers to that entry.
                fauteSansChevrons = raison == RaisonSansArobase && !e.Chevrons;
            }
        };
        while (m_i < m_t.size()) {
            const QChar c = m_t.at(m_i);
            // Blanks and comments are tried first, so '(' opens a comment before special
            // characters are looked at.
            if (SauterBlanc(c, e)) {
                espace = true;
            } else if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
                // A comma inside quotes or a comment never reaches here, since LireMot and
                // SauterCommentaire read those whole; an empty entry between two separators is
                // skipped by finir.
                finir(m_i);
                ++m_i;
                debut = m_i;
                e = EntreeMail();
                espace = false;
            } else if (c == QLatin1Char(':')) {
                // A group: its name is no mailbox, its members are read as a list.
                if (e.Chevrons)
                    e.Apres = true;
                e.Avant.clear();
                ++m_i;
                espace = false;
            } else if (c == QLatin1Char('<')) {
                // A second '<' in one entry counts as text after the address.
                if (e.Chevrons)
                    e.Apres = true;
                e.Chevrons = true;
                ++m_i;
                LireChevrons(e);
                espace = false;
            } else {
                MotMail m = LireMot(e, false);
                m.EspaceAvant = espace;
                espace = false;
                // Any word after the angle brackets gets the entry refused as text after the
                // address.
                if (e.Chevrons)
                    e.Apres = true;
                else
                    e.Avant << m;
            }
        }
        // The last entry needs no separator.
        finir(m_t.size());
        if (indice)
            m_r.Raison += IndiceVirgule;
        return m_r;
    }

private:
    // White space or a comment at the reading place, passed over (an unclosed
    // comment is the entry's fault): false when c is neither.
    bool SauterBlanc(QChar c, EntreeMail& e)
    {
        if (EstBlancMail(c)) {
            ++m_i;
            return true;
        }
        if (c != QLatin1Char('('))
            return false;
        // An unclosed comment runs to the end of the text, so its entry is the last one read.
        if (!SauterCommentaire())
            e.Faute(RaisonParenthese);
        return true;
    }

    bool SauterCommentaire()
    {
        // m_i starts on '(', so depth counts nesting and "(a (b) c)" ends at its last ')'. A
        // backslash skips the next character, so "\)" does not close.
        int profondeur = 0;
        while (m_i < m_t.size()) {
            const QChar c = m_t.at(m_i++);
            if (c == QLatin1Char('\\'))
                ++m_i;
            else if (c == QLatin1Char('('))
                ++profondeur;
            else if (c == QLatin1Char(')') && --profondeur == 0)
                return true;
        }
        return false;
    }

    // A quoted string, a bracketed literal, an atom, or one stray special.
    MotMail LireMot(EntreeMail& e, bool dansChevrons)
    {
        MotMail m;
        const QChar c = m_t.at(m_i);
        // Inside quotes or brackets a backslash keeps the next character and is itself dropped. An
        // unclosed one leaves m_i at the end of the text, so reading stops there.
        if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const bool cite = c == QLatin1Char('"');
            const QChar fin = cite ? QLatin1Char('"') : QLatin1Char(']');
            m.Genre = cite ? GenreMotMail::Cite : GenreMotMail::Litteral;
            if (!cite)
                m.Texte += c;
            ++m_i;
            while (m_i < m_t.size() && m_t.at(m_i) != fin) {
                if (m_t.at(m_i) == QLatin1Char('\\') && m_i + 1 < m_t.size())
                    ++m_i;
                m.Texte += m_t.at(m_i++);
            }
            if (m_i >= m_t.size()) {
                e.Faute(cite ? RaisonGuillemet : RaisonCrochet);
                return m;
            }
            ++m_i;
            if (!cite)
                m.Texte += fin;
            return m;
        }
        // ':' is special only inside < >; outside, an atom stops before it so Lire can take it as
        // a group's colon.
        const auto special = [dansChevrons](QChar x) {
            return QStringView(u"\"()<>[],;\\").contains(x) || (x == QLatin1Char(':') && dansChevrons);
        };
        // A stray special character becomes a one-character word so that the error can name it.
        if (special(c)) {
            m.Genre = GenreMotMail::Special;
            m.Texte = c;
            ++m_i;
            return m;
        }
        while (m_i < m_t.size() && !EstBlancMail(m_t.at(m_i)) && !special(m_t.at(m_i))
               && (dansChevrons || m_t.at(m_i) != QLatin1Char(':')))
            m.Texte += m_t.at(m_i++);
        return m;
    }

    void LireChevrons(EntreeMail& e)
    {
        bool espace = false;
        while (m_i < m_t.size()) {
            const QChar c = m_t.at(m_i);
            if (SauterBlanc(c, e)) {
                espace = true;
            } else if (c == QLatin1Char('>')) {
                ++m_i;
                return;
            } else if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('<')) {
                // The '>' was forgotten: the separator still ends the entry.
                e.Faute(RaisonChevron);
                // The separator or '<' is left unread, for Lire to handle.
                return;
            } else {
                MotMail m = LireMot(e, true);
                m.EspaceAvant = espace;
                espace = false;
                e.Dedans << m;
            }
        }
        // The text ended before any '>'.
        e.Faute(RaisonChevron);
    }

    // m_i is the one reading place that Lire, LireChevrons, LireMot and the skippers all move
    // forward; m_r is filled by finir.
    const QString& m_t;
    qsizetype m_i = 0;
    TListeAdressesMail m_r;
};

// A display name as a header phrase: atoms as they are, other ASCII in
// quotes, anything else as encoded words.
QByteArray NomAfficheMail(const QString& nom)
{
    // simplified folds every run of white space into one blank. Non-ASCII text, or a literal "=?"
    // that could be taken for an encoded word, goes to encoded words.
    const QString n = nom.simplified();
    if (!EstAsciiVisibleMail(n) || n.contains(QLatin1String("=?")))
        return EncoderEnteteMail(n);
    // Atom characters and blanks go out as they are; any other character, such as the comma in
    // "Dupont, Jean", gets the whole name quoted.
    for (QChar c : n)
        if (c != QLatin1Char(' ') && !EstAtexteMail(c))
            return CiterMail(n).toLatin1();
    return n.toLatin1();
}

// Width up to the first CRLF, since an encoded name may already hold folds.
qsizetype LargeurPremiereLigne(const QByteArray& t)
{
    const qsizetype fin = t.indexOf("\r\n");
    return fin < 0 ? t.size() : fin;
}

// Appends `morceau` after a blank, or on a continuation line when the line
// would pass 78 characters; `largeur` is the length of the current line.
void AjouterPlieMail(QByteArray& ligne, qsizetype& largeur, const QByteArray& morceau)
{
    if (largeur + 1 + LargeurPremiereLigne(morceau) > 78) {
        ligne += "\r\n ";
        largeur = 1;
    } else {
        ligne += ' ';
        ++largeur;
    }
    ligne += morceau;
    // When the piece holds folds, the width becomes that of its last line.
    const qsizetype fin = morceau.lastIndexOf("\r\n");
    largeur = fin < 0 ? largeur + morceau.size() : morceau.size() - fin - 2;
}

// The RFC 2231 characters that stand for themselves (attr-char).
bool EstCaractereAttributMail(char c)
{
    // Every other byte, including '*', ''' and '%', is percent-encoded by the caller.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayLiteral("!#$&+-.^_`|~").contains(c);
}

} // namespace

QString SurUneLigneMail(const QString& texte)
{
    QString t = texte;
    // CRLF is replaced first so that one line break gives one blank, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

TListeAdressesMail LireAdressesMail(const QString& texte)
{
    return LecteurAdressesMail(texte).Lire();
}

QString ErreurAdressesMail(const QString& libelle, const QString& texte)
{
    const TListeAdressesMail l = LireAdressesMail(texte);
    if (l.Valide())
        return {};
    return QStringLiteral("Adresse non valide (") + libelle + QStringLiteral("): ") + SurUneLigneMail(l.Fautive)
           + QLatin1Char('\n') + l.Raison;
}

QByteArray LigneAdressesMail(const QByteArray& champ, const QList<TAdresseMail>& adresses)
{
    // No addresses give no header line at all.
    if (adresses.isEmpty())
        return {};
    QByteArray ligne = champ + ':';
    qsizetype largeur = ligne.size();
    for (qsizetype k = 0; k < adresses.size(); ++k) {
        const TAdresseMail& a = adresses.at(k);
        // Only checked addresses reach here, and they are ASCII.
        const QByteArray adresse = a.Adresse.toLatin1();
        // The comma goes right after the previous address, so a fold falls after it, never before.
        if (k > 0) {
            ligne += ',';
            ++largeur;
        }
        // A name of blanks only is written as no name.
        if (a.Nom.trimmed().isEmpty()) {
            AjouterPlieMail(ligne, largeur, adresse);
        } else {
            AjouterPlieMail(ligne, largeur, NomAfficheMail(a.Nom));
            AjouterPlieMail(ligne, largeur, '<' + adresse + '>');
        }
    }
    return ligne + "\r\n";
}

QByteArray EncoderEnteteMail(const QString& texte)
{
    const QString t = SurUneLigneMail(texte);
    // Plain ASCII without "=?" goes out as it is; an empty text gives an empty result.
    if (EstAsciiVisibleMail(t) && !t.contains(QLatin1String("=?")))
        return t.toLatin1();
    // Encoded words of at most 45 bytes, cut between characters.
    QByteArrayList mots;
    QByteArray mot;
    // 45 bytes give 60 Base64 characters, 72 with "=?UTF-8?B?" and "?=", within the 75 an encoded
    // word may take. A surrogate pair is taken as one character so its UTF-8 bytes stay in one
    // word.
    for (qsizetype i = 0; i < t.size();) {
        const qsizetype n = (t.at(i).isHighSurrogate() && i + 1 < t.size()) ? 2 : 1;
        const QByteArray c = t.mid(i, n).toUtf8();
        if (mot.size() + c.size() > 45) {
            mots << mot;
            mot.clear();
        }
        mot += c;
        i += n;
    }
    if (!mot.isEmpty())
        mots << mot;
    QByteArrayList encodes;
    for (const QByteArray& m : mots)
        encodes << "=?UTF-8?B?" + m.toBase64() + "?=";
    // The words are folded onto continuation lines; AjouterPlieMail measures such a block by its
    // first and last lines.
    return encodes.join("\r\n ");
}

QByteArray ParametreNomFichierMail(const QByteArray& parametre, const QString& nom)
{
    const QString exact = SurUneLigneMail(nom);
    // The fallback: accents dropped from their letters, any other character
    // that cannot stand in a quoted ASCII value replaced.
    QByteArray simple;
    // NFKD splits an accented letter into its base and marks, and dropping the non-spacing marks
    // turns "é" into "e". Quote, backslash, control and other non-ASCII characters become '_'.
    for (QChar c : exact.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const bool garde = c.unicode() >= 0x20 && c.unicode() <= 0x7E && c != QLatin1Char('"')
                           && c != QLatin1Char('\\');
        simple += garde ? static_cast<char>(c.unicode()) : '_';
    }
    QByteArray sortie = parametre + "=\"" + simple + '"';
    // A name that needs no change gets only the quoted form.
    if (QString::fromLatin1(simple) == exact)
        return sortie;
    // Sections of at most 60 characters, a character's bytes never split.
    QByteArrayList sections{"UTF-8''"};
    for (qsizetype i = 0; i < exact.size();) {
        const qsizetype n = (exact.at(i).isHighSurrogate() && i + 1 < exact.size()) ? 2 : 1;
        QByteArray code;
        for (char o : exact.mid(i, n).toUtf8()) {
            if (EstCaractereAttributMail(o))
                code += o;
            else
                code += '%' + QByteArray::number(static_cast<unsigned char>(o), 16).toUpper().rightJustified(2, '0');
        }
        // A new section starts when a character's code would pass 60 bytes, so no character is
        // split; the first section counts the 7 prefix bytes.
        if (sections.last().size() + code.size() > 60)
            sections << QByteArray();
        sections.last() += code;
        i += n;
    }
    // One section goes out as parametre*=, more as numbered parametre*0*=, parametre*1*= and so
    // on, each on a continuation line after ";".
    if (sections.size() == 1)
        return sortie + ";\r\n " + parametre + "*=" + sections.first();
    for (qsizetype k = 0; k < sections.size(); ++k)
        sortie += ";\r\n " + parametre + '*' + QByteArray::number(k) + "*=" + sections.at(k);
    return sortie;
}
