// The block file (".qvb"): the document file's line format with a header of
// its own, the reference point, and the object sections of the document
// without sheets, title blocks, settings or stretch modes. Sections are found
// by name; the marker lines are indexed once.

#include "core/model/block.h"
#include "core/model/blocklistes.h"
#include "core/model/lignesfichier.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/version.h"
#include "core/model/schema.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The first line Ecrire puts out, before the version section.
const QString EnTeteBloc = QStringLiteral("<< Schéma Qorvela [bloc]>>");

// Marker name of the reference-point section; it also ends a symbol block that has lost its end
// mark.
const QString SecPMilieu = QStringLiteral("#PMilieu");

// --- Reading ----------------------------------------------------------------

// The symbol blocks present whose index is below the count, by increasing index.
std::vector<std::pair<int, int>> BlocsSymbole(const IndexFichier& ix, int ACompte)
{
    // Blocks whose index is not below the declared count are ignored: with a count of 2 and blocks
    // 0, 1 and 3, only 0 and 1 are read.
    std::vector<std::pair<int, int>> blocs;
    for (const auto& bloc : ix.Blocs(PrefixeSymbole))
        if (bloc.first < ACompte)
            blocs.push_back(bloc);
    return blocs;
}

// The lines of a symbol block up to its "#FIN", which belongs to it. A block
// that runs into a section of the file has lost its end.
QStringList LignesSymbole(const IndexFichier& ix, const QString& nom, int marqueur)
{
    // Built on the first call and kept: the names of every section that is not a symbol block,
    // with those of ListesBloc only when present.
    static const QStringList sections = [] {
        QStringList n{SecVersion, SecPMilieu, SecNombreSymbole};
        for (const TListeBloc& e : ListesBloc())
            if (e.Section.Presente())
                n << *e.Section.Nom;
        return n;
    }();
    QStringList lignes;
    for (int p = marqueur + 1; p < ix.Count(); ++p) {
        const QString& l = ix.Ligne(p);
        // Markers inside a symbol block that are neither its end, another symbol block nor a known
        // section stay among the block's lines.
        if (IsLigneMarqueur(l)) {
            const QString n = NomMarqueur(l);
            // The end marker is matched without regard to case and is handed to the symbol with
            // the rest of the lines.
            if (n.toUpper() == NomFinSection) {
                lignes.append(l);
                return lignes;
            }
            if (n.startsWith(PrefixeSymbole) || sections.contains(n))
                break;
        }
        lignes.append(l);
    }
    // Reached when another block, a known section or the last line comes before the end mark; the
    // error names this block at its marker line.
    ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
}

void LireLignesBloc(TBlock& B, const QStringList& SL, const QList<int>& numeros)
{
    // The index keeps the file's line numbers, so errors name the lines as they are in the file.
    const IndexFichier ix(SL, numeros);
    VerifierFinFichier(ix);

    int debut = 0;
    int fin = 0;
    // Without a reference-point section, the block's point is the origin.
    B.PMilieu = {0, 0};
    if (ix.Section(SecPMilieu, debut, fin) && debut < fin)
        SurLigne(ix, SecPMilieu, debut, [&](const QString& l) { B.PMilieu = LirePoint(SeparerChamps(l), 0); });

    if (ix.Section(SecNombreSymbole, debut, fin) && debut < fin) {
        int compte = 0;
        // The symbol count is read before the blocks because it bounds which blocks are read.
        SurLigne(ix, SecNombreSymbole, debut, [&](const QString& l) { compte = LireEntier(SeparerChamps(l), 0); });
        for (const auto& [indice, marqueur] : BlocsSymbole(ix, compte)) {
            const QString nom = PrefixeSymbole + QString::number(indice);
            const QStringList bloc = LignesSymbole(ix, nom, marqueur);
            // The symbol stays in the unique_ptr until it is added, so one that fails to read is
            // freed.
            auto s = std::make_unique<TSymbole>();
            // The line handed to the reader is not used: the symbol reads its whole block.
            SurLigne(ix, nom, marqueur, [&](const QString&) { s->Lire(bloc); });
            B.ListS.Add(s.release());
        }
    }

    // Every other section comes from the table ListesBloc, and each is read into the list its
    // entry picks in B.
    for (const TListeBloc& e : ListesBloc())
        if (e.Section.Presente())
            LireSection(ix, e.Section, e.Liste(B));
}

} // namespace

TRapportEcriture TBlock::Ecrire(QStringList& SL, const TOptionsEcriture& AOptions) const
{
    TRapportEcriture R;
    // Written in this order: the header; the version section with the short version, the
    // identifier with the editor, and the full version; then the reference point, the symbol
    // blocks, the table's sections and the closing end marker.
    SL.append(EnTeteBloc);
    SL.append(LigneMarqueur(SecVersion));
    SL.append(TexteVersionCourte(VersionLogiciel));
    SL.append(ChampTexte(TexteIdentifiant()) + ChampTexte(NomEditeur()));
    SL.append(ChampTexte(TexteVersionLogiciel(VersionLogiciel)));
    SL.append(LigneMarqueur(SecPMilieu));
    SL.append(TextePoint(PMilieu));
    EcrireBlocsSymbole(SL, ListS, R);
    for (const TListeBloc& e : ListesBloc())
        if (e.Section.Presente())
            EcrireSection(SL, e.Section, e.ListeC(*this), AOptions, R);
    SL.append(LigneMarqueur(NomFinSection));
    return R;
}

bool TBlock::EcrireFichier(const QString& AFileName, const TOptionsEcriture& AOptions) const
{
    QStringList lignes;
    TRapportEcriture R = Ecrire(lignes, AOptions);
    QString erreur;
    // A failed save is reported and returns false. Corrections made while writing are reported
    // too, but the save still counts as done.
    if (!SauverListeAnsi(lignes, CheminFichierSysteme(AFileName), &erreur, &R.LignesAvecPerte)) {
        AfficherAvertissement(QStringLiteral("Le fichier bloc n'a pas pu être enregistré:\r") + AFileName +
                              QLatin1Char('\r') + erreur);
        return false;
    }
    if (!R.Vide())
        AfficherAvertissement(QStringLiteral("Fichier bloc enregistré avec des corrections:\r") + AFileName +
                              QStringLiteral("\r\r") + R.Texte());
    return true;
}

void TBlock::LireLignes(const QStringList& SLSource, const QList<int>& ANumeros)
{
    // Clear frees what an earlier read left. Ownership is then set before reading, so even a
    // partial read is freed by the next Clear or by the destructor.
    Clear();
    // Whatever is read belongs to the block, even when a bad line stops the reading.
    FProprietaire = true;
    try {
        LireLignesBloc(*this, SLSource, ANumeros);
    } catch (const Exception&) {
        // Valide reflects what was read before the error, and Initial is left as it was.
        Valide = !IsVide();
        throw;
    }
    // Initial is the point as read, the start for any later move.
    Initial = PMilieu;
    Valide = !IsVide();
}

void TBlock::Lire(const QStringList& SLSource)
{
    // Lines held in memory carry no file line numbers.
    LireLignes(SLSource, {});
}

void TBlock::LireFichier(const QString& AFileName)
{
    QStringList brutes;
    QString erreur;
    if (!ChargerLignes(CheminFichierSysteme(AFileName), brutes, &erreur))
        throw EInOutError(QStringLiteral("Impossible de lire le fichier bloc:\r") + AFileName + QLatin1Char('\r') +
                          erreur);
    QStringList lignes;
    QList<int> numeros;
    // Empty lines are dropped, and numeros keeps the file line of each line kept.
    GarderLignesNonVides(brutes, lignes, numeros);
    try {
        // Any read error is passed on as EConvertError, with the file name before its message.
        LireLignes(lignes, numeros);
    } catch (const Exception& e) {
        throw EConvertError(QStringLiteral("Erreur de lecture du fichier bloc:\r") + AFileName + QLatin1Char('\r') +
                            e.Message());
    }
}
