#pragma once
// What the readers and writers of the document, block and symbol files share to
// deal with damaged or unexpected files: the error of a line inside a block (its
// place among the block's lines, which the file reader turns into the file's
// line number), a short quote of a long text, the loading of a file's lines with
// the refusals a user can act on, the checks of a file as a whole (its kind,
// sections present twice or unknown to this version, blocks against their count)
// and the question asked before a write-protected file is replaced.

#include "core/foundation/lineencoding.h"
#include "core/platform/exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <utility>
#include <vector>

class IndexFichier;
class TRemarquesLecture;
struct LignesChargees;

// The first lines of the files, which tell their kind.
inline const QString EnTeteDocument = QStringLiteral("<< Schéma Qorvela >>");
inline const QString EnTeteBloc = QStringLiteral("<< Schéma Qorvela [bloc]>>");

// The first section of a sheet's block and of a symbol's: without it, they keep
// their default settings.
inline const QString SecAutreBloc = QStringLiteral("#Autre");

enum class GenreFichier { Document, Bloc, Symbole };

// A reading error on one line of the lines given to a block reader (a sheet or
// a symbol): Indice is that line's index among them, Section the sub-section it
// stands in and Detail what was wrong. Its message names the line from 1 within
// those lines; a file reader that knows where they stand names the file's line.
class ELigneBloc : public EConvertError {
public:
    ELigneBloc(int AIndice, const QString& ASection, const QString& ADetail);
    int Indice;
    QString Section;
    QString Detail;
};

// A sub-section of the lines given to a block reader: where its marker stands
// among them and its lines, up to the next marker line or the end. Its reading
// steps say which line an error is on.
class LecteurSection {
public:
    LecteurSection(const QString& nom, const QStringList& source);
    // The same over lines whose sections were indexed once.
    LecteurSection(const QString& nom, const SectionsBloc& source);

    bool Presente() const { return m_marqueur >= 0; }
    QStringList Lignes() const;
    int Nombre() const { return m_nombre; }

    // Runs the reading of line i of the sub-section; an error it raises, or a
    // missing line, becomes an ELigneBloc on that line (on the last line of the
    // sub-section for a missing one). The line is given as a LigneLue, which
    // a reader taking a string gets decoded.
    template <typename Fn>
    void Lire(int i, Fn&& lecture) const
    {
        if (i < 0 || i >= Nombre())
            LigneAbsente(i);
        const qsizetype avant = NombreCorrectionsLecture();
        try {
            lecture(m_source.at(m_marqueur + 1 + i));
        } catch (const Exception& e) {
            throw ELigneBloc(m_marqueur + 1 + i, m_nom, e.Message());
        }
        if (NombreCorrectionsLecture() != avant)
            MarquerCorrections(avant, m_marqueur + 1 + i);
    }
    // Every line from the first one on.
    template <typename Fn>
    void LireTout(int premier, Fn&& lecture) const
    {
        for (int i = premier; i < Nombre(); ++i)
            Lire(i, lecture);
    }

private:
    [[noreturn]] void LigneAbsente(int i) const;
    // The corrections noted from `premiere` on are of this sub-section's line
    // `indice` (among the block's lines), which the block's reader places.
    void MarquerCorrections(qsizetype premiere, int indice) const;

    QString m_nom;
    // The lines stay those of the source, which outlives the reader.
    SourceLignes m_source;
    int m_marqueur = -1;
    int m_nombre = 0;
};

// At most `longueur` characters of a text, with "..." when it was cut: what a
// message quotes of a field or a line, however long it is.
QString ExtraitCourt(const QString& texte, int longueur = 60);

// The proportion of a picture (a logo, a symbol's SVG picture), stored in
// thousandths. Only what the writer can write back the same is accepted, far
// beyond any real picture: a larger value raises ERangeError quoting the field.
double ProportionDepuisTexte(const QString& texte);
template <typename Champs>
double LireProportion(const Champs& champs, int index)
{
    return ProportionDepuisTexte(LireTexte(champs, index));
}

// Runs the reading of the block whose marker is at p = marqueur; an error it
// raises names the file's line: the line inside the block for an ELigneBloc,
// the marker otherwise.
void SurBloc(const IndexFichier& ix, const QString& nom, int marqueur, const std::function<void()>& lecture);

// Whether the first line of these n bytes is one this program writes first
// (a file's header, or a section marker of a file that lost it): a file whose
// first line is neither is told as no document before its encoding is guessed.
bool PremiereLigneDuProgramme(const char* octets, qsizetype n);

// The lines of a document, block or symbol file, empty ones dropped, with their
// numbers in the file (from 1). Only a regular file of a sane size is read, and a
// Unicode file without byte-order mark is refused rather than read wrongly: false
// with a message in `erreur`.
bool ChargerLignesFichier(const QString& chemin, QStringList& lignes, QList<int>& numeros, QString& erreur);
// The same for a document, a file in the code page kept as its bytes (see
// LignesOctets). A file whose first line is neither a header of the program's
// files nor a section marker (a picture, a text named like a document) is
// refused as no document, before its encoding is looked at.
bool ChargerLignesFichier(const QString& chemin, LignesChargees& lignes, QString& erreur);

// Raises EConvertError when the first line says the file is of another kind
// than `attendu` (a block opened as a document...).
void VerifierGenreFichier(const QStringList& lignes, GenreFichier attendu);
void VerifierGenreFichier(const IndexFichier& ix, GenreFichier attendu);

// The sections outside the blocks: a file holding none of `connues` is not a
// file of that kind (EConvertError naming `genre`); a known section present
// twice (only its first is read), a block present twice and a section this
// version does not know (lost when saving) are added to `remarques`. Blocks are
// the markers that begin with one of `prefixesBlocs`; they end at their "#FIN".
void ControlerSections(const IndexFichier& ix, const QStringList& connues, const QStringList& prefixesBlocs,
                       const QString& genre, TRemarquesLecture& remarques);

// What the blocks present (index, marker) say against the count of the header:
// the absent ones, and a count that differs.
void ComparerBlocs(std::span<const std::pair<int, int>> blocs, int compte, const QString& genre,
                   TRemarquesLecture& remarques);

// Adds to `remarques` that the symbol block `nom`, of lines `bloc`, has no
// "#Autre" section (the symbol is read without its origin and its fields).
void RemarquerSymboleSansAutre(const SourceLignes& bloc, const QString& nom, TRemarquesLecture& remarques);
// The same, the block's sections indexed.
void RemarquerSymboleSansAutre(const SectionsBloc& bloc, const QString& nom, TRemarquesLecture& remarques);

// The remark naming, once per name, each section that the symbol block `nom`
// holds more than once (only the first is read); empty when there is none.
QString RemarqueSectionsEnDouble(const SectionsBloc& bloc, const QString& nom);

// Whether to write `chemin`: yes unless the file is write-protected and the user,
// asked, says no.
bool AccepterEcriture(const QString& chemin);

// Runs a part of a writer; a value it cannot write (ERangeError...) is raised
// again as EConvertError naming the part (`quoi`: "Feuille 3", "Section #Logo").
void EcrirePartie(const QString& quoi, const std::function<void()>& ecriture);
