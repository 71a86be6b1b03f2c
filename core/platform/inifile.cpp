/*
 * Keeps a settings file as a list of sections, each a list of entries, with case-folded hash
 * indexes from section name and key to list position. Charger fills them once from the file, and
 * the Read methods look up through the indexes, returning the caller's default when nothing is
 * found. The Write, Erase and Delete methods edit the lists, keep the indexes matching the
 * positions, and set m_modifie only on a real change. UpdateFile, which the destructor calls when
 * autosave is on, writes GetStrings back in the encoding that was read, or in UTF-16 when needed,
 * and refuses when the first read failed.
 */
#include "core/platform/inifile.h"

#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/messages.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// A value or key written on one line must not break the file into more lines.
QString SurUneLigne(QString texte)
{
    // "\r\n" is replaced first so that a Windows line break becomes one space, not two.
    texte.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texte;
}

} // namespace

TCAOIniFile::TCAOIniFile(const QString& fichier) : TCAOIniFile(fichier, false) {}

TCAOIniFile::TCAOIniFile(const QString& fichier, bool ACodageUnicode) : m_fichier(fichier), m_unicode(ACodageUnicode)
{
    Charger();
}

TCAOIniFile::~TCAOIniFile()
{
    // Nothing is written for a file opened only to be read, or one left unchanged; a failed write
    // is shown as a warning, since a destructor has no way to return it.
    if (!m_autoSave || !m_modifie)
        return;
    QString erreur;
    if (!UpdateFile(&erreur))
        AfficherAvertissement(erreur);
}

void TCAOIniFile::Charger()
{
    m_sections.clear();
    m_index.clear();
    m_lectureReussie = true;
    // A missing file, or no file name, counts as a successful read of an empty file, so a later
    // write creates the file.
    if (m_fichier.isEmpty() || !QFileInfo::exists(m_fichier))
        return;
    QStringList lignes;
    if (!ChargerLignes(m_fichier, lignes, nullptr, &m_encodageLu)) {
        m_lectureReussie = false;
        return;
    }

    Section* courante = nullptr;
    for (const QString& brute : lignes) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty())
            continue;
        // A repeated header such as a second "[Main]" finds the first section through
        // TrouverOuCreer, so its lines are appended there and the file is written back with a
        // single section.
        if (ligne.startsWith(QLatin1Char('[')) && ligne.endsWith(QLatin1Char(']')) && ligne.size() >= 2) {
            courante = &TrouverOuCreer(ligne.mid(1, ligne.size() - 2).trimmed());
            continue;
        }
        if (!courante) {
            // Lines before the first section are kept in a section without header.
            Section s;
            s.entete = false;
            m_sections.append(s);
            courante = &m_sections.last();
        }
        Entree e;
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // A line with "=" at position 0, or one starting with ";", is kept whole as text with an
        // empty key; it is written back as it was but never found as a key.
        if (egal > 0 && !ligne.startsWith(QLatin1Char(';'))) {
            e.cle = ligne.left(egal).trimmed();
            e.valeur = ligne.mid(egal + 1).trimmed();
        } else {
            e.valeur = ligne;
        }
        if (!e.cle.isEmpty()) {
            const QString cle = Plier(e.cle);
            // For repeated keys the index keeps the first: after "A=1" then "a=2", ReadString("A")
            // gives "1", and both lines are still written back.
            if (!courante->index.contains(cle))
                courante->index.insert(cle, static_cast<int>(courante->entrees.size()));
        }
        courante->entrees.append(e);
    }
    // Loading is not a change, so a file that is only read is never rewritten.
    m_modifie = false;
}

// Rebuilds a section's key index after a removal has shifted the positions, keeping for each
// folded key the first entry that holds it.
void TCAOIniFile::Indexer(Section& s)
{
    s.index.clear();
    for (qsizetype i = 0; i < s.entrees.size(); ++i) {
        const Entree& e = s.entrees.at(i);
        if (!e.cle.isEmpty() && !s.index.contains(Plier(e.cle)))
            s.index.insert(Plier(e.cle), static_cast<int>(i));
    }
}

const TCAOIniFile::Section* TCAOIniFile::Trouver(const QString& section) const
{
    const auto it = m_index.constFind(Plier(section.trimmed()));
    return it == m_index.constEnd() ? nullptr : &m_sections.at(it.value());
}

// Returns the existing section whatever the case of the name, else appends a new one at the end
// and indexes it by its folded name.
TCAOIniFile::Section& TCAOIniFile::TrouverOuCreer(const QString& section)
{
    const QString nom = section.trimmed();
    const auto it = m_index.constFind(Plier(nom));
    if (it != m_index.constEnd())
        return m_sections[it.value()];
    Section s;
    s.nom = SurUneLigne(nom);
    m_sections.append(s);
    m_index.insert(Plier(nom), static_cast<int>(m_sections.size() - 1));
    return m_sections.last();
}

const TCAOIniFile::Entree* TCAOIniFile::TrouverEntree(const QString& section, const QString& cle) const
{
    const Section* s = Trouver(section);
    if (!s)
        return nullptr;
    const auto it = s->index.constFind(Plier(cle.trimmed()));
    return it == s->index.constEnd() ? nullptr : &s->entrees.at(it.value());
}

QString TCAOIniFile::ReadString(const QString& section, const QString& cle, const QString& defaut) const
{
    const Entree* e = TrouverEntree(section, cle);
    return e ? e->valeur : defaut;
}

// For example, "$FFFFFFFF" passes the bound as 4294967295 and becomes -1 through uint32, "0x10"
// gives 16, and "0x1FFFFFFFF" or "abc" give the default.
int TCAOIniFile::ReadInteger(const QString& section, const QString& cle, int defaut) const
{
    const Entree* e = TrouverEntree(section, cle);
    if (!e)
        return defaut;
    const QString texte = e->valeur;
    int valeur = 0;
    if (TryStrToInt(texte, valeur))
        return valeur;
    QString hexa;
    if (texte.startsWith(QLatin1Char('$')))
        hexa = texte.mid(1);
    else if (texte.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hexa = texte.mid(2);
    if (hexa.isEmpty())
        return defaut;
    bool ok = false;
    // Hexadecimal texts are 32-bit patterns, so $FFFFFFFF is -1.
    const qulonglong n = hexa.toULongLong(&ok, 16);
    if (!ok || n > 0xFFFFFFFFull)
        return defaut;
    return static_cast<int>(static_cast<std::uint32_t>(n));
}

bool TCAOIniFile::ReadBool(const QString& section, const QString& cle, bool defaut) const
{
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

double TCAOIniFile::ReadFloat(const QString& section, const QString& cle, double defaut) const
{
    const Entree* e = TrouverEntree(section, cle);
    if (!e)
        return defaut;
    QString texte = e->valeur;
    // "3,5" reads as 3.5. An infinite or NaN result gives the default, as an unreadable text does.
    texte.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valeur = texte.toDouble(&ok);
    return ok && std::isfinite(valeur) ? valeur : defaut;
}

void TCAOIniFile::WriteString(const QString& section, const QString& cle, const QString& valeur)
{
    Section& s = TrouverOuCreer(section);
    const QString nom = SurUneLigne(cle.trimmed());
    const QString texte = SurUneLigne(valeur).trimmed();
    const auto it = s.index.constFind(Plier(nom));
    if (it != s.index.constEnd()) {
        Entree& e = s.entrees[it.value()];
        // Writing the value already held sets no change, so the destructor does not rewrite the
        // file for it.
        if (e.valeur == texte)
            return;
        e.valeur = texte;
    } else {
        // A new key goes to the end of its section, so its position is the entry count before the
        // append.
        s.index.insert(Plier(nom), static_cast<int>(s.entrees.size()));
        s.entrees.append({nom, texte});
    }
    m_modifie = true;
}

namespace {

const QString PrefixeCheminCode = QStringLiteral("file://");

// Whether a path would not come back whole from its line as it is.
bool CheminACoder(const QString& chemin)
{
    // A path that starts with the prefix is coded too; otherwise ReadPath would decode a path that
    // was written literally.
    if (chemin != chemin.trimmed() || chemin.startsWith(PrefixeCheminCode, Qt::CaseInsensitive))
        return true;
    return std::any_of(chemin.cbegin(), chemin.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

void TCAOIniFile::WritePath(const QString& section, const QString& cle, const QString& chemin)
{
    if (!CheminACoder(chemin)) {
        WriteString(section, cle, chemin);
        return;
    }
    // "/" stays as it is, so that the line still reads as the path it is.
    const QByteArray code = QUrl::toPercentEncoding(chemin.toUtf8(), QByteArrayLiteral("/"));
    WriteString(section, cle, PrefixeCheminCode + QString::fromLatin1(code));
}

QString TCAOIniFile::ReadPath(const QString& section, const QString& cle, const QString& defaut) const
{
    const QString valeur = ReadString(section, cle, defaut);
    if (!valeur.startsWith(PrefixeCheminCode, Qt::CaseInsensitive))
        return valeur;
    // Reverses WritePath: any stored value starting with the prefix, in any case, is
    // percent-decoded as UTF-8.
    return QUrl::fromPercentEncoding(valeur.mid(PrefixeCheminCode.size()).toLatin1());
}

void TCAOIniFile::WriteInteger(const QString& section, const QString& cle, int valeur)
{
    WriteString(section, cle, QString::number(valeur));
}

void TCAOIniFile::WriteBool(const QString& section, const QString& cle, bool valeur)
{
    WriteString(section, cle, valeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCAOIniFile::WriteFloat(const QString& section, const QString& cle, double valeur)
{
    // With 15 significant digits most doubles read back equal, and QString::number always writes
    // "." whatever the locale.
    WriteString(section, cle, QString::number(valeur, 'g', 15));
}

bool TCAOIniFile::SectionExists(const QString& section) const
{
    const Section* s = Trouver(section);
    // The lines before the first header form a section without a name and are not reported as a
    // section.
    return s && s->entete;
}

bool TCAOIniFile::ValueExists(const QString& section, const QString& cle) const
{
    return TrouverEntree(section, cle) != nullptr;
}

QStringList TCAOIniFile::ReadSections() const
{
    QStringList noms;
    for (const Section& s : m_sections)
        if (s.entete)
            noms.append(s.nom);
    return noms;
}

QStringList TCAOIniFile::ReadSection(const QString& section) const
{
    QStringList cles;
    if (const Section* s = Trouver(section))
        for (const Entree& e : s->entrees)
            if (!e.cle.isEmpty())
                cles.append(e.cle);
    return cles;
}

QStringList TCAOIniFile::ReadSectionValues(const QString& section) const
{
    QStringList lignes;
    if (const Section* s = Trouver(section))
        for (const Entree& e : s->entrees)
            if (!e.cle.isEmpty())
                lignes.append(e.cle + QLatin1Char('=') + e.valeur);
    return lignes;
}

void TCAOIniFile::EraseSection(const QString& section)
{
    const auto it = m_index.constFind(Plier(section.trimmed()));
    if (it == m_index.constEnd())
        return;
    // Removing a section shifts every later position, so the section index is rebuilt from scratch
    // over the named sections.
    m_sections.removeAt(it.value());
    m_index.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).entete)
            m_index.insert(Plier(m_sections.at(i).nom), static_cast<int>(i));
    m_modifie = true;
}

void TCAOIniFile::DeleteKey(const QString& section, const QString& cle)
{
    const auto it = m_index.constFind(Plier(section.trimmed()));
    if (it == m_index.constEnd())
        return;
    Section& s = m_sections[it.value()];
    const auto ic = s.index.constFind(Plier(cle.trimmed()));
    if (ic == s.index.constEnd())
        return;
    // After the first matching entry is removed, Indexer finds any later entry with the same
    // folded key, which then becomes the value that is read.
    s.entrees.removeAt(ic.value());
    Indexer(s);
    m_modifie = true;
}

void TCAOIniFile::Clear()
{
    // Clearing an empty file is not a change.
    if (m_sections.isEmpty())
        return;
    m_sections.clear();
    m_index.clear();
    m_modifie = true;
}

QStringList TCAOIniFile::GetStrings() const
{
    QStringList lignes;
    for (const Section& s : m_sections) {
        if (s.entete)
            lignes.append(QLatin1Char('[') + s.nom + QLatin1Char(']'));
        for (const Entree& e : s.entrees)
            lignes.append(e.cle.isEmpty() ? e.valeur : e.cle + QLatin1Char('=') + e.valeur);
        // Blank lines are dropped on loading; one is written after each section instead.
        lignes.append(QString());
    }
    return lignes;
}

bool TCAOIniFile::UpdateFile(QString* erreur)
{
    // A file that existed but could not be read is never overwritten with the nearly empty
    // contents held in memory.
    if (!m_lectureReussie) {
        if (erreur)
            *erreur = QStringLiteral("Le fichier \"%1\" n'a pas pu être lu : il n'est pas réécrit, "
                                     "pour ne pas perdre son contenu.")
                          .arg(m_fichier);
        return false;
    }
    const QStringList lignes = GetStrings();
    EncodageTexte encodage = m_encodageLu;
    if (m_unicode) {
        encodage = EncodageTexte::Utf16LE;
    } else if (encodage == EncodageTexte::Ansi) {
        // A text the code page cannot hold (a folder name in another script)
        // would come back as "?": such a file is written in UTF-16 instead.
        for (const QString& l : lignes)
            if (!RepresentableWindows1252(l)) {
                encodage = EncodageTexte::Utf16LE;
                break;
            }
    }
    // The chosen encoding is kept only after a successful write, so once a file is written in
    // UTF-16 every later write stays in UTF-16.
    if (!EcrireLignes(m_fichier, lignes, encodage, erreur))
        return false;
    m_encodageLu = encodage;
    m_modifie = false;
    return true;
}
