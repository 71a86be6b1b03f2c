// The block file (".qvb"): the document file's line format with a header of
// its own, the reference point, and the object sections of the document
// without sheets, title blocks, settings or stretch modes. Sections are found
// by name; the marker lines are indexed once.

#include "core/model/files/controlefichier.h"
#include "core/model/files/lignesfichier.h"
#include "core/model/libraries/block.h"
#include "core/model/libraries/blocklistes.h"

#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The reference point's section; a file without it, or with it empty, reads PMilieu as 0,0.
const QString SecPMilieu = QStringLiteral("#PMilieu");

// --- Reading ----------------------------------------------------------------

// The sections a block file has, apart from its symbol blocks.
const QStringList& SectionsDuFichierBloc()
{
    // Built on the first call and then reused: version, reference point, symbol count, then each
    // list section of the table in table order. The symbol blocks are matched by their prefix
    // instead.
    static const QStringList sections = [] {
        QStringList n{SecVersion, SecPMilieu, SecNombreSymbole};
        for (const TListeBloc& e : ListesBloc())
            if (e.Section.Presente())
                n << *e.Section.Nom;
        return n;
    }();
    return sections;
}

// The lines of a symbol block up to its "#FIN", which belongs to it. A block
// that runs into a section of the file has lost its end.
QStringList LignesSymbole(const IndexFichier& ix, const QString& nom, int marqueur)
{
    const QStringList& sections = SectionsDuFichierBloc();
    QStringList lignes;
    for (int p = marqueur + 1; p < ix.Count(); ++p) {
        const QString& l = ix.Ligne(p);
        // Any other marker line, such as an unknown section inside the symbol, is kept as one of
        // its lines.
        if (IsLigneMarqueur(l)) {
            const QString n = NomMarqueur(l);
            if (n.toUpper() == NomFinSection) {
                lignes.append(l);
                return lignes;
            }
            // The next symbol block or a section of the file: the end marker was lost.
            if (n.startsWith(PrefixeSymbole) || sections.contains(n))
                break;
        }
        lignes.append(l);
    }
    // Reached when the scan stops on such a marker or runs out of lines; the error names the
    // symbol and its marker line.
    ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
}

void LireLignesBloc(TBlock& B, const QStringList& SL, const QList<int>& numeros)
{
    // Corrections noted by earlier reading are forgotten, so PrendreCorrections at the end passes
    // on this reading's only.
    OublierCorrections();
    VerifierGenreFichier(SL, GenreFichier::Bloc);
    const IndexFichier ix(SL, numeros);
    VerifierFinFichier(ix);
    // Unknown sections are checked against the known ones and the symbol prefix, and reported in
    // RemarquesLecture.
    ControlerSections(ix, SectionsDuFichierBloc(), {PrefixeSymbole}, QStringLiteral("un bloc"), B.RemarquesLecture);

    int debut = 0;
    int fin = 0;
    B.PMilieu = {0, 0};
    if (ix.Section(SecPMilieu, debut, fin) && debut < fin)
        SurLigne(ix, SecPMilieu, debut, [&](const QString& l) { B.PMilieu = LirePoint(SeparerChamps(l), 0); });

    // The symbol blocks whose index is below the count; those beyond it are told.
    const auto blocs = ix.Blocs(PrefixeSymbole);
    int compte = 0;
    // Without a count section compte stays 0, so every symbol block is only reported. Example:
    // count 2, blocks 0, 1 and 3: 0 and 1 are read, 3 is listed.
    if (ix.Section(SecNombreSymbole, debut, fin) && debut < fin)
        SurLigne(ix, SecNombreSymbole, debut, [&](const QString& l) { compte = LireEntier(SeparerChamps(l), 0); });
    QStringList audela;
    for (const auto& [indice, marqueur] : blocs) {
        const QString nom = PrefixeSymbole + QString::number(indice);
        if (indice >= compte) {
            audela << nom;
            continue;
        }
        const QStringList bloc = LignesSymbole(ix, nom, marqueur);
        // Held by the unique_ptr until it reads without error, so a failing symbol is freed
        // instead of left half-read in ListS.
        auto s = std::make_unique<TSymbole>();
        SurBloc(ix, nom, marqueur, [&] { s->Lire(bloc); });
        RemarquerSymboleSansAutre(SourceLignes(bloc), nom, B.RemarquesLecture);
        if (const QString r = RemarqueSectionsEnDouble(::SectionsBloc(bloc), nom); !r.isEmpty())
            B.RemarquesLecture << r;
        B.ListS.Add(s.release());
    }
    if (!audela.isEmpty())
        B.RemarquesLecture << QStringLiteral("Bloc(s) de symbole au-delà du nombre annoncé (%1), ignoré(s): %2")
                                  .arg(compte)
                                  .arg(audela.join(QStringLiteral(", ")));

    // The line sections are read in table order, each into its list through the table entry.
    for (const TListeBloc& e : ListesBloc())
        if (e.Section.Presente())
            LireSection(ix, e.Section, e.Liste(B));
    PrendreCorrections(B.RemarquesLecture);
}

} // namespace

TRapportEcriture TBlock::Ecrire(QStringList& SL, const TOptionsEcriture& AOptions) const
{
    // Written in memory first; the lines already in SL stay, and the new ones follow them.
    SortieLignes sortie;
    const TRapportEcriture R = Ecrire(sortie, AOptions);
    SL.append(sortie.Lignes());
    return R;
}

TRapportEcriture TBlock::Ecrire(SortieLignes& SL, const TOptionsEcriture& AOptions) const
{
    TRapportEcriture R;
    // Order: header, version, reference point, symbol blocks, table sections, end marker, the same
    // order the reading expects.
    SL.append(EnTeteBloc);
    SL.Marqueur(SecVersion);
    SL.append(TexteVersionCourte(VersionLogiciel));
    SL.append(ChampTexte(TexteIdentifiant()) + ChampTexte(NomEditeur()));
    SL.append(ChampTexte(TexteVersionLogiciel(VersionLogiciel)));
    SL.Marqueur(SecPMilieu);
    SL.append(TextePoint(PMilieu));
    EcrirePartie(QStringLiteral("Symboles"), [&] { EcrireBlocsSymbole(SL, ListS, R); });
    for (const TListeBloc& e : ListesBloc())
        if (e.Section.Presente())
            EcrirePartie(QStringLiteral("Section ") + *e.Section.Nom,
                         [&] { EcrireSection(SL, e.Section, e.ListeC(*this), AOptions, R); });
    SL.Marqueur(NomFinSection);
    return R;
}

bool TBlock::EcrireFichier(const QString& AFileName, const TOptionsEcriture& AOptions) const
{
    const QString chemin = CheminFichierSysteme(AFileName);
    // A write-protected file is asked about here; a refusal ends without a warning.
    if (!AccepterEcriture(chemin))
        return false;
    TRapportEcriture R;
    QString erreur;
    // Written as a document is: nothing is replaced by "?" unasked.
    const auto ecrire = [&](const TOptionsEcriture& options) {
        // The old file stays as it was until Valider.
        FichierAtomique fichier(chemin);
        SortieLignes lignes(fichier, options.Encodage.value_or(EncodageTexte::Ansi));
        if (!fichier.Ouvrir(&erreur))
            return;
        try {
            R = Ecrire(lignes, options);
            R.LignesAvecPerte = lignes.LignesAvecPerte();
            // Only when SansPerte is set, a line that lost characters stops the write before
            // anything replaces the old file.
            if (options.SansPerte && !R.LignesAvecPerte.isEmpty())
                throw EPerteCaracteres(lignes.TextesAvecPerte());
            lignes.Vider();
        } catch (const EPerteCaracteres&) {
            // Passed out so the caller can ask the user; other errors only set erreur.
            throw;
        } catch (const Exception& e) {
            // A value the file cannot hold: the old file stays whole.
            erreur = e.Message();
        }
        // Committed only when neither opening nor writing set an error.
        if (erreur.isEmpty())
            fichier.Valider(&erreur);
    };
    TOptionsEcriture options = AOptions;
    // SansPerte is on only when the caller named no encoding. The first try then stops on lost
    // characters; after AccepterPerte agrees, the file is written a second time with the options
    // it leaves.
    options.SansPerte = !AOptions.Encodage.has_value();
    try {
        ecrire(options);
    } catch (const EPerteCaracteres& e) {
        if (!AccepterPerte(e, options))
            return false;
        ecrire(options);
    }
    // Set by the opening, by an error while writing, or by Valider.
    if (!erreur.isEmpty()) {
        AfficherAvertissement(QStringLiteral("Le fichier bloc n'a pas pu être enregistré:\r") + AFileName +
                              QLatin1Char('\r') + erreur);
        return false;
    }
    // Corrections do not fail the write; they are shown and true is still returned.
    if (!R.Vide())
        AfficherAvertissement(QStringLiteral("Fichier bloc enregistré avec des corrections:\r") + AFileName +
                              QStringLiteral("\r\r") + R.Texte());
    return true;
}

void TBlock::LireLignes(const QStringList& SLSource, const QList<int>& ANumeros)
{
    // Frees what the block owned before it takes ownership of what will be read.
    Clear();
    RemarquesLecture.clear();
    // Whatever is read belongs to the block, even when a bad line stops the reading.
    FProprietaire = true;
    try {
        LireLignesBloc(*this, SLSource, ANumeros);
    } catch (const Exception&) {
        // Even after a failed read, Valide tells whether anything was read; Initial is then not
        // updated.
        Valide = !IsVide();
        throw;
    }
    Initial = PMilieu;
    Valide = !IsVide();
}

void TBlock::Lire(const QStringList& SLSource)
{
    LireLignes(SLSource, {});
}

void TBlock::LireFichier(const QString& AFileName)
{
    QStringList lignes;
    QList<int> numeros;
    QString erreur;
    // The line numbers let reading errors name the line in the file.
    if (!ChargerLignesFichier(CheminFichierSysteme(AFileName), lignes, numeros, erreur))
        throw EInOutError(QStringLiteral("Impossible de lire le fichier bloc:\r") + AFileName + QLatin1Char('\r') +
                          erreur);
    try {
        LireLignes(lignes, numeros);
    } catch (const Exception& e) {
        // Every reading error, EConvertError included, is raised again as an EConvertError naming
        // the file.
        throw EConvertError(QStringLiteral("Erreur de lecture du fichier bloc:\r") + AFileName + QLatin1Char('\r') +
                            e.Message());
    }
    // Reached only after a successful read, so remarks are shown only then.
    AfficherRemarquesLecture(RemarquesLecture, QStringLiteral("Le fichier bloc a été lu avec des corrections:"),
                             AFileName, HTMLJournal());
}
