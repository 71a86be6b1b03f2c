#pragma once
// The one encoding of records into lines that every file of the program uses:
// each field followed by "·", sections opened by "¤NAME¤" and closed by "¤#FIN¤".

#include "core/foundation/records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

inline constexpr QChar SeparateurChamp = QChar(0x00B7); // ·
inline constexpr QChar MarqueSection = QChar(0x00A4);   // ¤
inline const QString NomFinSection = QStringLiteral("#FIN");

// Writing fields.
QString TextePoint(TPoint p);
QString TexteDepuisPolice(const TPolice& police);
QString TexteDepuisTrait(const TTraitStyle& trait);
QString LigneMarqueur(const QString& nom);
QString ChampEntier(long long valeur);
QString ChampBooleen(bool valeur);
QString ChampTexte(const QString& valeur);
// A real as Round(valeur × 1000), half to even.
QString ChampReel(double valeur);

// Splitting. DecouperChamps and DecouperTexte fill the shared ListeChamps;
// SeparerChamps gives the fields without touching it.
QStringList SeparerChamps(const QString& ligne, QChar separateur = SeparateurChamp);
void DecouperChamps(const QString& ligne);
void DecouperTexte(const QString& texte, QChar separateur);

// The fields of one line as places in it, split as SeparerChamps splits: the
// readers of every record take their fields from here, so that a number is
// read straight from the line and only a text field is made into a string.
// It shares the line (no copy of its characters).
class ChampsLigne {
public:
    explicit ChampsLigne(const QString& ligne, QChar separateur = SeparateurChamp);

    qsizetype size() const { return m_debuts.size() - 1; }
    bool isEmpty() const { return size() == 0; }
    // Field i, as SeparerChamps(ligne).at(i); i must be within the line.
    QString at(qsizetype i) const { return m_ligne.mid(m_debuts[i], Longueur(i)); }
    QStringView Vue(qsizetype i) const { return QStringView(m_ligne).mid(m_debuts[i], Longueur(i)); }
    // Every field as a string, for code that keeps them.
    QStringList Liste() const;

private:
    qsizetype Longueur(qsizetype i) const { return m_debuts[i + 1] - 1 - m_debuts[i]; }

    QString m_ligne;
    // Where each field starts, and one past the end of the last field plus one,
    // so that field i runs from m_debuts[i] to m_debuts[i + 1] - 1.
    QVarLengthArray<qsizetype, 48> m_debuts;
};

// Reading fields from a split line. A missing field or one that does not convert
// raises EConvertError.
QString LireTexte(const QStringList& champs, int index);
QString LireTexte(const ChampsLigne& champs, int index);
int LireEntier(const QStringList& champs, int index);
int LireEntier(const ChampsLigne& champs, int index);
template <typename Champs> bool LireBooleen(const Champs& champs, int index);
template <typename Champs> TColor LireCouleur(const Champs& champs, int index);
template <typename Champs> double LireReel(const Champs& champs, int index);
template <typename Champs> TPoint LirePoint(const Champs& champs, int index);
// Five fields from `index`: name, height, angle, colour, style.
template <typename Champs> TPolice LirePolice(const Champs& champs, int index);
// Six fields from `index`: line colour, width, pattern, pen style, brush style, fill colour.
template <typename Champs> TTraitStyle LireTrait(const Champs& champs, int index);

TPolice PoliceDepuisTexte(const QString& texte);
TTraitStyle TraitDepuisTexte(const QString& texte);

// Sections.
bool IsLigneMarqueur(const QString& ligne);
QString NomMarqueur(const QString& ligne);
// The name of a marker line as a part of it, empty when NomMarqueur is;
// meaningful only for a marker line.
QStringView VueNomMarqueur(const QString& ligne);
// A marker line of that name (compared exactly).
bool EstMarqueurNomme(const QString& ligne, QStringView nom);
// A marker's name that is the end marker's in any case ("#fin" closes too).
bool EstNomFin(QStringView nom);
bool EstMarqueurFin(const QString& ligne);

// The marker lines of a block of lines (a symbol's body), found in one pass,
// so that looking up each of its sections does not scan the block again. It
// refers to the lines, which must outlive it. Made from the lines wherever a
// reader of sections expects it.
class SectionsBloc {
public:
    SectionsBloc(const QStringList& lignes);

    const QStringList& Lignes() const { return m_lignes; }
    // The position of the first marker of that name; -1 when absent.
    qsizetype Marqueur(QStringView nom) const;
    // The line after the section that the marker at `marqueur` opens: the
    // next marker line, or the end of the lines.
    qsizetype FinSection(qsizetype marqueur) const;
    // Whether a marker line closes the block (the end marker, in any case).
    bool AMarqueurFin() const { return m_fin; }

private:
    const QStringList& m_lignes;
    QVarLengthArray<qsizetype, 24> m_marqueurs;
    bool m_fin = false;
};

// What a search for a section found: nothing, the whole section, or a section
// that the source ends inside (a truncated file).
enum class EtatSection { Absente, Complete, Tronquee };

EtatSection ChercherSectionOuverte(const QString& nom, const QStringList& source, QStringList& resultat);
EtatSection ChercherSection(const QString& nom, const QStringList& source, QStringList& resultat);
bool ExtraireSectionOuverte(const QString& nom, const QStringList& source, QStringList& resultat);
bool ExtraireSection(const QString& nom, const QStringList& source, QStringList& resultat);

bool TexteSansCaractereInterdit(const QString& texte);

// Whether SauverListeTexte writes UTF-16 LE (true) or UTF-8 (false), both with
// their byte-order mark. It follows the Unicode setting of the folders record.
extern bool SauverListeTexteUnicode;

// Writes the lines of a symbol or journal file in the Unicode encoding chosen above.
bool SauverListeTexte(const QStringList& lignes, const QString& fichier, QString* erreur = nullptr);

// Writes the lines of a document, block, netlist or other file of the program in
// the ANSI code page with CR LF. Lines holding characters that the code page
// cannot hold are written with "?" in their place and listed in `lignesAvecPerte`,
// so that the caller can warn.
bool SauverListeAnsi(const QStringList& lignes, const QString& fichier, QString* erreur = nullptr,
                     QList<int>* lignesAvecPerte = nullptr);
