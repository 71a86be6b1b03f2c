#pragma once
// Text files as lists of lines. Reading detects a byte-order mark (UTF-8,
// UTF-16 LE, UTF-16 BE) and falls back to Windows-1252; lines end at CR LF,
// LF or CR. Writing is atomic: a temporary file beside the target is renamed
// over it only when everything was written, so a failed write keeps the old file.

#include <QList>
#include <QString>
#include <QStringList>

enum class EncodageTexte { Ansi, Utf8, Utf16LE, Utf16BE };

// Splits a decoded text into lines. A final line end adds no empty line.
QStringList DecouperLignes(const QString& texte);

// Decodes the bytes of a file, choosing the encoding by its byte-order mark.
QString DecoderTexte(const QByteArray& octets, EncodageTexte* encodage = nullptr);

// Loads a file as lines. On failure returns false with a message in `erreur`.
bool ChargerLignes(const QString& chemin, QStringList& lignes, QString* erreur = nullptr,
                   EncodageTexte* encodage = nullptr);

// The bytes of a list of lines, each followed by CR LF. Ansi has no mark; the
// Unicode encodings start with theirs. For Ansi, `lignesAvecPerte` receives the
// indexes of the lines that held characters the code page cannot hold.
QByteArray EncoderLignes(const QStringList& lignes, EncodageTexte encodage,
                         QList<int>* lignesAvecPerte = nullptr);

// Writes the lines atomically. On failure returns false with a message in
// `erreur` and the target is left as it was.
bool EcrireLignes(const QString& chemin, const QStringList& lignes, EncodageTexte encodage,
                  QString* erreur = nullptr, QList<int>* lignesAvecPerte = nullptr);

// Writes bytes atomically, as above.
bool EcrireOctetsAtomique(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);
