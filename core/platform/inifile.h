#pragma once
// TCAOIniFile: the program's settings file, held in memory. The whole file is
// loaded when the object is made and written back when it is destroyed, if it
// was changed. Sections and keys are found without regard to case; values are
// taken as they stand after the "=" (blanks around it trimmed, no quoting).
// Lines that are not keys (comments, text before the first section) are kept
// and written back where they were, so that nothing a user wrote is lost.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/platform/textfile.h"

class TCAOIniFile {
public:
    // In the ANSI code page (a file with a byte-order mark keeps its encoding).
    explicit TCAOIniFile(const QString& fichier);
    // In UTF-16 when ACodageUnicode is set, else as above.
    TCAOIniFile(const QString& fichier, bool ACodageUnicode);
    // Writes the file back when it was changed; a refused write is reported
    // through the message sink and the file on disk stays as it was.
    ~TCAOIniFile();

    TCAOIniFile(const TCAOIniFile&) = delete;
    TCAOIniFile& operator=(const TCAOIniFile&) = delete;

    const QString& FileName() const { return m_fichier; }

    QString ReadString(const QString& section, const QString& cle, const QString& defaut) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& cle, int defaut) const;
    // An integer that is not 0; a value that is not an integer gives the default.
    bool ReadBool(const QString& section, const QString& cle, bool defaut) const;
    // A real with "." or "," as decimal separator, whatever the locale.
    double ReadFloat(const QString& section, const QString& cle, double defaut) const;
    // A path written by WritePath, whole.
    QString ReadPath(const QString& section, const QString& cle, const QString& defaut) const;

    void WriteString(const QString& section, const QString& cle, const QString& valeur);
    void WriteInteger(const QString& section, const QString& cle, int valeur);
    void WriteBool(const QString& section, const QString& cle, bool valeur); // "1" or "0"
    void WriteFloat(const QString& section, const QString& cle, double valeur); // "." always
    // A path that reads back whole: as it is, unless a line break or another
    // control character, or blanks at its ends, would be lost on its line;
    // such a path is written as a file address with those characters escaped
    // ("file:///tmp/a%0Ab.qv5").
    void WritePath(const QString& section, const QString& cle, const QString& chemin);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& cle) const;
    QStringList ReadSections() const;
    // The key names of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    // The "key=value" lines of a section, in file order.
    QStringList ReadSectionValues(const QString& section) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& cle);
    void Clear();

    // The file's text as it would be written.
    QStringList GetStrings() const;

    // Writes the file now. False, with the reason in `erreur`, when it cannot be
    // written or when it could not be read at first (writing it would lose what
    // it holds).
    bool UpdateFile(QString* erreur = nullptr);

    bool Modified() const { return m_modifie; }
    // False when the file existed but could not be read.
    bool LectureReussie() const { return m_lectureReussie; }
    // Off: the destructor never writes (a file opened only to be read).
    void SetAutoSave(bool actif) { m_autoSave = actif; }

private:
    struct Entree {
        QString cle;    // empty for a line that is not a key
        QString valeur; // the value, or the whole line when not a key
    };
    struct Section {
        QString nom;
        bool entete = true; // false for the lines before the first section
        QList<Entree> entrees;
        QHash<QString, int> index; // folded key -> first entry
    };

    void Charger();
    static QString Plier(const QString& texte) { return texte.toCaseFolded(); }
    static void Indexer(Section& s);
    const Section* Trouver(const QString& section) const;
    Section& TrouverOuCreer(const QString& section);
    const Entree* TrouverEntree(const QString& section, const QString& cle) const;

    QString m_fichier;
    bool m_unicode = false;
    EncodageTexte m_encodageLu = EncodageTexte::Ansi;
    bool m_modifie = false;
    bool m_autoSave = true;
    bool m_lectureReussie = true;
    QList<Section> m_sections;
    QHash<QString, int> m_index; // folded section name -> position
};
