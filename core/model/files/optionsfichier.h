#pragma once
// What the callers of the document and block files pass and get back: the
// options of a write (TOptionsEcriture), what the writer had to change
// (TRapportEcriture) and the reader's progress (ProgressionLecture). Readers
// and writers take them as parameters and never read them from globals.

#include "core/foundation/progression.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/exceptions.h"
#include "core/platform/textfile.h"

#include <QList>
#include <QStringList>

#include <optional>

struct TOptionsEcriture {
    // The form the text zones are written in: the document window's Save As
    // chooses it from the file type (fzAncien for the older versions).
    TFormatZone FormatZone = fzCourant;
    // Told the section being written; not owned.
    ProgressionTravail* Progression = nullptr;
    // A copy of a document takes the rights and group of this file (the
    // document's) rather than the usual ones; empty for the document itself.
    QString DroitsDe{};
    // The encoding written, in place of the one the document was read in.
    std::optional<EncodageTexte> Encodage{};
    // A write in the code page that would put "?" for characters it cannot
    // hold writes nothing and throws EPerteCaracteres instead: the caller
    // asks, or leaves the file as it is.
    bool SansPerte = false;
};

// A write refused by TOptionsEcriture::SansPerte: the texts that held
// characters the code page cannot hold (the first few), for the question.
class EPerteCaracteres : public Exception {
public:
    explicit EPerteCaracteres(QStringList textes);
    const QStringList& Textes() const { return m_textes; }

private:
    QStringList m_textes;
};

// The question asked before a write in the code page would put "?" for the
// characters of these texts: Oui keeps them in UTF-8 with its mark, Non
// writes the "?", Annuler writes nothing.
QString TexteQuestionPerte(const QStringList& ATextes);

// Asks that question for AErreur's texts and sets AOptions for the write
// that follows (UTF-8 on Oui, the "?" allowed on Non); false on Annuler,
// when nothing is to be written.
bool AccepterPerte(const EPerteCaracteres& AErreur, TOptionsEcriture& AOptions);

// What writing a document had to change on the way: texts that carried a
// character the file lines cannot hold ("·", "¤", a line break), written with
// "_" in its place, and lines holding characters the code page cannot hold,
// written with "?".
struct TRapportEcriture {
    QStringList TextesRemplaces;
    QList<int> LignesAvecPerte;

    bool Vide() const { return TextesRemplaces.isEmpty() && LignesAvecPerte.isEmpty(); }
    // One message for the user; empty when there is nothing to tell.
    QString Texte() const;
};

// What a document reader reports on the way: the section it is reading, one
// step per curve and a sign of life between them; what a writer reports: the
// section it is writing and a sign of life. The wait form implements it; a
// reader or writer given none reports nothing.
using ProgressionLecture = ProgressionTravail;
