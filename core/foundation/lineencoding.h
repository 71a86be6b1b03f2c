#pragma once
// The one encoding of records into lines that every file of the program uses:
// each field followed by "·", sections opened by "¤NAME¤" and closed by "¤#FIN¤".

#include "core/foundation/records.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// Reading fields from a split line. A missing field or one that does not convert
// raises EConvertError.
QString LireTexte(const QStringList& champs, int index);
int LireEntier(const QStringList& champs, int index);
bool LireBooleen(const QStringList& champs, int index);
TColor LireCouleur(const QStringList& champs, int index);
double LireReel(const QStringList& champs, int index);
TPoint LirePoint(const QStringList& champs, int index);
// Five fields from `index`: name, height, angle, colour, style.
TPolice LirePolice(const QStringList& champs, int index);
// Six fields from `index`: line colour, width, pattern, pen style, brush style, fill colour.
TTraitStyle LireTrait(const QStringList& champs, int index);

TPolice PoliceDepuisTexte(const QString& texte);
TTraitStyle TraitDepuisTexte(const QString& texte);

// Sections.
bool IsLigneMarqueur(const QString& ligne);
QString NomMarqueur(const QString& ligne);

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
