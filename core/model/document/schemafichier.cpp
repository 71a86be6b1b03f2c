// The document file: its writer and its reader. Sections are found by name;
// the reader indexes the marker lines once, so that reading stays linear in
// the size of the file whatever the number of sheet and symbol blocks, and it
// walks the blocks that are present rather than the counts of the header.

#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/files/controlefichier.h"
#include "core/model/files/lignesfichier.h"

#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/zdcommand.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/platform/filsgardes.h"
#include "core/platform/processeurslibres.h"
#include "core/platform/textfile.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A block's name, its prefix and number, made in one string: it is made for
// every block, for the messages only.
QString NomDeBloc(const QString& prefixe, int indice)
{
    char chiffres[16];
    const auto [fin, code] = std::to_chars(chiffres, chiffres + sizeof chiffres, indice);
    const qsizetype n = fin - chiffres;
    QString nom(prefixe.size() + n, Qt::Uninitialized);
    QChar* c = std::copy(prefixe.cbegin(), prefixe.cend(), nom.data());
    for (qsizetype k = 0; k < n; ++k)
        c[k] = QLatin1Char(chiffres[k]);
    return nom;
}

} // namespace

namespace {

const QString Editeur = QStringLiteral("Varnelis");

// The file a document was read from, as its later writes will name it.
QString CheminOriginal(const QString& AFileName)
{
    return AFileName.isEmpty() ? QString() : QFileInfo(CheminFichierSysteme(AFileName)).absoluteFilePath();
}

// Whether a write to `chemin` replaces the cut file the document was read from:
// the user is asked first. False when the user says no.
bool AccepterEcritureSurIncomplet(const QString& chemin, const QString& original)
{
    if (original.isEmpty() || QFileInfo(chemin) != QFileInfo(original))
        return true;
    return AfficherMessage(QStringLiteral("Le fichier\r%1\ra été lu incomplet (fichier tronqué ?): des feuilles, "
                                          "des symboles ou des objets peuvent y manquer.\r\rL'enregistrer "
                                          "par-dessus le fichier d'origine rendrait cette perte définitive.\r"
                                          "Non garde le fichier d'origine (Sauver sous permet d'enregistrer "
                                          "ailleurs).\r\rRemplacer le fichier d'origine ?")
                               .arg(original),
                           mtConfirmation, mbYesNo) == mrYes;
}

const QString SecCompteur = QStringLiteral("#Compteur");
const QString SecNewCompteur = QStringLiteral("#NewCompteur");
const QString SecSchema = QStringLiteral("#Schema");
const QString SecNombreFolio = QStringLiteral("#NombreFolio");
const QString SecParametre = QStringLiteral("#Parametre");

const QString PrefixeFolio = QStringLiteral("#Folio") + SeparateurChamp;

const QStringList& NomsSections()
{
    static const QStringList noms = [] {
        QStringList n{SecVersion, SecCompteur, SecNewCompteur, SecSchema, SecNombreFolio, SecNombreSymbole};
        for (const TListeSchema& e : ListesSchema())
            if (e.Section.Presente())
                n << *e.Section.Nom;
        n << SecParametre;
        return n;
    }();
    return noms;
}

// --- Writing -------------------------------------------------------------------------

bool Propre(const QString& t)
{
    return TexteSansCaractereInterdit(t);
}

QString NomFolioRapport(int i)
{
    return QStringLiteral("Feuille ") + QString::number(i + 1);
}

bool TextePropre(const TTexte& t)
{
    return Propre(t.Text[0]) && Propre(t.Text[1]);
}

bool FolioPropre(const TFolio& f)
{
    if (!Propre(f.Nom) || !Propre(f.Numero))
        return false;
    for (TObjet* o : f.LCartoucheTex)
        if (!TextePropre(*static_cast<const TTexte*>(o)))
            return false;
    for (TObjet* o : f.LCartoucheLog)
        if (!Propre(static_cast<const TLogoQV*>(o)->Fichier))
            return false;
    return true;
}

void NettoyerFolio(TFolio& f, int i, TRapportEcriture& R)
{
    const QString quoi = NomFolioRapport(i);
    NettoyerTexte(f.Nom, quoi + QStringLiteral(", nom"), R);
    NettoyerTexte(f.Numero, quoi + QStringLiteral(", numéro"), R);
    for (TObjet* o : f.LCartoucheTex) {
        auto* t = static_cast<TTexte*>(o);
        NettoyerTexte(t->Text[0], quoi + QStringLiteral(", texte du cartouche"), R);
        NettoyerTexte(t->Text[1], quoi + QStringLiteral(", texte du cartouche"), R);
    }
    for (TObjet* o : f.LCartoucheLog)
        NettoyerTexte(static_cast<TLogoQV*>(o)->Fichier, quoi + QStringLiteral(", image du cartouche"), R);
}

// --- Reading -------------------------------------------------------------------------

void Progression(ProgressionLecture* AProgression, const QString& action)
{
    if (AProgression)
        AProgression->SetTextAction(action);
}

// A section name of the document itself, looked up in a table of them: every
// marker inside every symbol block is checked.
bool EstNomDeSection(const QString& nom)
{
    static const QSet<QString> noms(NomsSections().cbegin(), NomsSections().cend());
    return noms.contains(nom);
}

bool EstNomDeBloc(QStringView nom)
{
    return nom.startsWith(PrefixeFolio) || nom.startsWith(PrefixeSymbole);
}

// Where the block whose marker is at `marqueur` ends: its closing "#FIN". A
// block whose end is missing runs into the next block or section: it is
// refused rather than read as something it is not.
// `permis` keeps the names already found to be a block's own.
int FinBloc(const IndexFichier& ix, const QString& nom, int marqueur, MarqueursVus& permis)
{
    const int fin = ix.FinSuivante(marqueur);
    if (fin >= ix.Count())
        ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
    // The marker names are decoded into the same string each time.
    QString n;
    for (int p = marqueur + 1; p < fin; ++p) {
        if (!ix.EstMarqueur(p) || permis.Trouver(ix.LigneVue(p)))
            continue;
        if (ix.NomMarqueur(p, n) && (EstNomDeBloc(n) || EstNomDeSection(n)))
            ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
        permis.Ajouter(ix.LigneVue(p), 1);
    }
    return fin;
}

// The same check over a symbol block whose sections are indexed: its lines
// run from the line after its marker to its closing "#FIN", the last one.
void VerifierMarqueursBloc(const IndexFichier& ix, const QString& nom, int marqueur, const SectionsBloc& sections,
                           MarqueursVus& permis)
{
    const qsizetype derniere = sections.Lignes().size() - 1;
    for (qsizetype k = 0; k < sections.NombreMarqueurs(); ++k) {
        if (sections.PlaceMarqueur(k) >= derniere)
            continue;
        const char* octets = nullptr;
        qsizetype longueur = 0;
        const bool enOctets = sections.OctetsNom(k, octets, longueur);
        if (enOctets && permis.Trouver(LigneLue(octets, longueur)))
            continue;
        const QString n = sections.NomMarqueur(k);
        if (EstNomDeBloc(n) || EstNomDeSection(n))
            ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
        if (enOctets)
            permis.Ajouter(LigneLue(octets, longueur), 1);
    }
}

// A symbol block (its index and its marker line): read straight from the
// file's lines, with no string made per line, its sections indexed once for
// the check and the reading; its lines viewed in `fenetre`, brought there first.
std::unique_ptr<TSymbole> LireBlocSymbole(const IndexFichier& ix, const std::pair<int, int>& bloc,
                                          MarqueursVus& permis, TRemarquesLecture& remarques, FenetreOctets& fenetre)
{
    const auto& [indice, marqueur] = bloc;
    const QString nom = NomDeBloc(PrefixeSymbole, indice);
    const int finBloc = ix.FinSuivante(marqueur);
    if (finBloc >= ix.Count())
        ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
    // Up to the start of the line after the end marker, where its line end stops.
    ix.Couvrir(fenetre, marqueur + 1, finBloc + 1);
    const SectionsBloc sections(ix.Lignes(marqueur + 1, finBloc + 1, &fenetre));
    VerifierMarqueursBloc(ix, nom, marqueur, sections, permis);
    auto s = TSymbole::PourLecture(sections);
    SurBloc(ix, nom, marqueur, [&] { s->Lire(sections); });
    PrendreCorrections(remarques);
    RemarquerSymboleSansAutre(sections, nom, remarques);
    if (const QString r = RemarqueSectionsEnDouble(sections, nom); !r.isEmpty())
        remarques << r;
    return s;
}

// The symbol blocks of a run, read on one thread: the symbols in the file's
// order, and the remarks as the reading of the run alone would make them.
struct RunSymboles {
    std::vector<std::unique_ptr<TSymbole>> Symboles;
    TRemarquesLecture Remarques;
};

constexpr std::size_t BlocsParRun = 512;

// How many runs the symbol blocks are read in: one below a thousand
// blocks, where threads would cost more than they save, and three at most:
// making the objects is bound by the first touch of the memory they take,
// which more threads only wait for together, each burning its processor;
// and never more than the processors the rest of the machine leaves free.
int NombreRuns(std::size_t blocs, std::size_t processeurs)
{
    constexpr std::size_t RunsMax = 3;
    return static_cast<int>(std::clamp<std::size_t>(blocs / BlocsParRun, 1, std::min(processeurs, RunsMax)));
}

// From how many lines the sections read beside the symbols (see
// SectionsACote) are worth a thread of their own.
constexpr int LignesSectionsACote = 4096;

// How many bytes of the file a run passes before it lets their pages go:
// a release every two thousand blocks or so rather than every few hundred,
// for a peak memory only this much larger a run.
constexpr qsizetype OctetsRelacheRun = qsizetype(2) << 20;

// Reads the symbol blocks into L, in the file's order, their remarks into
// `remarques` as one thread reading them all would make them. The blocks are
// cut into runs that follow each other, each read on a thread of its own into
// its own list and remarks, then joined in order. The first run is read on
// this thread, which the corrections still waiting in its own remarks (those
// of the sheets) go with, as they went with the first symbol; the others
// start with none. An error stops the runs after it and is the one
// raised: the first in the file, as one thread would meet it.
//
// With ACote, that work is done beside the runs, on a thread of its own when
// one is free, after the last run otherwise; an error of a run comes before
// its own.
void LireBlocsSymbole(const IndexFichier& ix, std::span<const std::pair<int, int>> blocs, TListSym& L,
                      TRemarquesLecture& remarques, ProgressionLecture* AProgression,
                      const std::function<void()>& ACote, std::size_t AProcesseurs)
{
    const int nombre = NombreRuns(blocs.size(), AProcesseurs);
    std::vector<RunSymboles> runs(static_cast<std::size_t>(nombre));
    const auto borne = [&](int k) { return blocs.size() * static_cast<std::size_t>(k) / runs.size(); };
    std::atomic<int> runEnErreur{nombre};
    // Blocks passed by every run, which the calling thread shows.
    std::atomic<long long> passes{0};
    // On kept threads: what they made of the last document, once freed,
    // takes this one's objects (see filsgardes.h).
    EnParalleleSurFilsGardes(ACote ? nombre + 1 : nombre, [&](int k) {
        if (k == nombre) {
            ACote();
            return;
        }
        RunSymboles& run = runs[static_cast<std::size_t>(k)];
        // A kept thread may still hold what a reading that failed noted.
        if (k > 0)
            OublierCorrections();
        const std::size_t debut = borne(k);
        const std::size_t fin = borne(k + 1);
        run.Symboles.reserve(fin - debut);
        MarqueursVus permis;
        FenetreOctets fenetre(ix.Fichier());
        int relache = debut < fin ? blocs[debut].second : 0;
        try {
            for (std::size_t b = debut; b < fin; ++b) {
                const std::size_t lus = b - debut;
                if (lus % IntervalleBattement == 0 && lus > 0) {
                    // The pages of the blocks passed, and only this run's: the
                    // others' readers are still in theirs. Let go a few
                    // megabytes at a time: each release stops every thread
                    // of the process to forget the pages (a TLB shootdown),
                    // the runs reading beside this one among them.
                    if (ix.Etendue(relache, blocs[b].second) >= OctetsRelacheRun) {
                        ix.Relacher(relache, blocs[b].second);
                        relache = blocs[b].second;
                    }
                    if (runEnErreur.load(std::memory_order_relaxed) < k)
                        return;
                    passes.fetch_add(IntervalleBattement, std::memory_order_relaxed);
                    // Only this thread may tell the progress.
                    if (AProgression && k == 0) {
                        AProgression->Avancement(passes.load(std::memory_order_relaxed),
                                                 static_cast<long long>(blocs.size()));
                        AProgression->Battement();
                    }
                }
                run.Symboles.push_back(LireBlocSymbole(ix, blocs[b], permis, run.Remarques, fenetre));
            }
            // The rest of its blocks, up to the next run's first.
            if (debut < fin)
                ix.Relacher(relache, fin < blocs.size() ? blocs[fin].second : ix.FinSuivante(blocs[fin - 1].second));
        } catch (...) {
            int avant = runEnErreur.load();
            while (k < avant && !runEnErreur.compare_exchange_weak(avant, k)) {
            }
            throw;
        }
    });
    for (RunSymboles& run : runs) {
        for (std::unique_ptr<TSymbole>& s : run.Symboles)
            L.Add(s.release());
        remarques << run.Remarques;
    }
}

// The lines of a block, its closing "#FIN" included.
QStringList LignesBloc(const IndexFichier& ix, const QString& nom, int marqueur)
{
    MarqueursVus permis;
    const int fin = FinBloc(ix, nom, marqueur, permis);
    QStringList lignes;
    lignes.reserve(fin - marqueur);
    for (int p = marqueur + 1; p <= fin; ++p)
        lignes.append(ix.Ligne(p));
    return lignes;
}

// How many of the document's lists, from the first of the table, are read
// beside the symbol blocks: the objects of the nets (wires, junctions,
// labels, bus entries), plain records made from their fields alone, which
// most of a large document's sections hold. The lists after them keep the
// calling thread: images are decoded together by its lot, curves are a step
// of the progress each, texts may be measured. None when the sections are
// too short to pay a thread, or no processor is left beside the runs.
std::size_t SectionsACote(const IndexFichier& ix, std::size_t blocs, std::size_t processeurs)
{
    if (blocs < BlocsParRun || processeurs <= static_cast<std::size_t>(NombreRuns(blocs, processeurs)))
        return 0;
    std::size_t n = 0;
    int lignes = 0;
    for (const TListeSchema& e : ListesSchema()) {
        if (!e.Section.Presente())
            continue;
        if (!e.Reseau || e.Genre != TGenreListe::Objets || e.PasAPas)
            break;
        int d = 0;
        int f = 0;
        if (ix.Section(*e.Section.Nom, d, f))
            lignes += f - d;
        ++n;
    }
    return lignes >= LignesSectionsACote ? n : 0;
}

int LireCompte(const IndexFichier& ix, const QString& nom, int& compte)
{
    int debut = 0;
    int fin = 0;
    compte = -1;
    if (!ix.Section(nom, debut, fin) || debut >= fin)
        return -1;
    SurLigne(ix, nom, debut, [&](const QString& l) { compte = LireEntier(SeparerChamps(l), 0); });
    return compte;
}

// The blank sheet i, for a file that has no settings for it.
std::unique_ptr<TFolio> FolioVierge(int i)
{
    auto f = std::make_unique<TFolio>(QStringLiteral("Feuille %1").arg(i + 1),
                                      QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), i, 0);
    f->CalculerCadreRepere();
    return f;
}

// Moves the objects of one list to the renumbered sheets, and frees those whose
// sheet is not in the file; how many were freed.
int Renumeroter(const TListeSchema& e, TListObjet& L, const QHash<int, int>& nouveaux)
{
    int liberes = 0;
    for (int i = L.Count() - 1; i >= 0; --i) {
        TObjet* o = L[i];
        const int folio = e.FolioDe(*o);
        const auto it = nouveaux.constFind(folio);
        if (it == nouveaux.cend()) {
            L.FreeDelete(i);
            ++liberes;
        } else if (it.value() != folio) {
            e.SetFolioDe(*o, it.value());
        }
    }
    L.EntreesModifiees();
    return liberes;
}

} // namespace

// --- The document's lines ---------------------------------------------------------------

TRapportEcriture TSchema::EcrireLignes(QStringList& SL, const TOptionsEcriture& AOptions) const
{
    SortieLignes sortie;
    const TRapportEcriture R = EcrireLignes(sortie, AOptions);
    SL.append(sortie.Lignes());
    return R;
}

namespace {

// The reading or writing of a whole file as the wait form shows it: each
// step (the symbol blocks, a section) tells its share of its own lines or
// objects, which becomes the share of the whole done so far, so that the bar
// moves from start to end over the file instead of sitting still through a
// long step.
class SuiviFichier final : public ProgressionTravail {
public:
    SuiviFichier(ProgressionTravail& AInterieur, long long ATotal) : m_interieur(AInterieur), m_total(ATotal) {}

    // The next step covers ALignes lines; the ones before are done.
    void Etape(long long ALignes)
    {
        m_base += m_etendue;
        m_etendue = ALignes;
        m_interieur.Avancement(std::min(m_base, m_total), m_total);
    }
    // Everything is done.
    void Fin() { m_interieur.Avancement(m_total, m_total); }
    void SetTextAction(const QString& AText) override { m_interieur.SetTextAction(AText); }
    void Inc() override { m_interieur.Inc(); }
    void SetMax(int AMax) override { m_interieur.SetMax(AMax); }
    void Battement() override { m_interieur.Battement(); }
    void Avancement(long long AFait, long long ATotal) override
    {
        if (ATotal <= 0 || m_total <= 0)
            return;
        const long long fait = std::clamp(AFait, 0LL, ATotal);
        m_interieur.Avancement(std::min(m_base + m_etendue * fait / ATotal, m_total), m_total);
    }

private:
    ProgressionTravail& m_interieur;
    long long m_total;
    long long m_base = 0;
    long long m_etendue = 0;
};

} // namespace

TRapportEcriture TSchema::EcrireLignes(SortieLignes& SL, const TOptionsEcriture& AOptions) const
{
    TRapportEcriture R;
    SL.append(EnTeteDocument);
    SL.Marqueur(SecVersion);
    SL.append(TexteVersionCourte(VersionLogiciel));
    SL.append(ChampTexte(TexteIdentifiant()) + ChampTexte(Editeur));
    SL.append(ChampTexte(TexteVersionLogiciel(VersionLogiciel)));
    SL.Marqueur(SecCompteur);
    SL.append(QString::number(Compteur.Compteur));
    SL.Marqueur(SecNewCompteur);
    SL.append(ChampEntier(Compteur.Compteur));
    SL.Marqueur(SecSchema);
    SL.append(Dive.EcrireFichier());

    std::optional<SuiviFichier> suivi;
    TOptionsEcriture options = AOptions;
    if (AOptions.Progression) {
        long long total = ListS.Count();
        for (const TListeSchema& e : ListesSchema())
            if (e.Section.Presente())
                total += e.ListeC(*this).Count();
        suivi.emplace(*AOptions.Progression, total);
        options.Progression = &*suivi;
    }
    const auto etape = [&suivi](long long AObjets) {
        if (suivi)
            suivi->Etape(AObjets);
    };
    ProgressionTravail* progression = options.Progression;
    if (ListFo.IsNotVide()) {
        Progression(progression, SecNombreFolio);
        SL.Marqueur(SecNombreFolio);
        SL.append(ChampEntier(ListFo.Count()));
        for (int i = 0; i < ListFo.Count(); ++i) {
            SL.Marqueur(PrefixeFolio, i);
            TFolio* f = ListFo.Folio(i);
            EcrirePartie(NomFolioRapport(i), [&] {
                if (FolioPropre(*f)) {
                    f->Ecrire(SL, true);
                } else {
                    std::unique_ptr<TFolio> copie(f->Dupliquer());
                    copie->Vue = f->Vue;
                    NettoyerFolio(*copie, i, R);
                    copie->Ecrire(SL, true);
                }
            });
            if (progression)
                progression->Battement();
        }
    }
    etape(ListS.Count());
    EcrirePartie(QStringLiteral("Symboles"), [&] { EcrireBlocsSymbole(SL, ListS, R, progression); });
    for (const TListeSchema& e : ListesSchema())
        if (e.Section.Presente()) {
            etape(e.ListeC(*this).Count());
            EcrirePartie(QStringLiteral("Section ") + *e.Section.Nom,
                         [&] { EcrireSection(SL, e.Section, e.ListeC(*this), options, R); });
        }
    if (suivi)
        suivi->Fin();
    Progression(progression, SecParametre);
    SL.Marqueur(SecParametre);
    SL.append(ParamT.EcrireFichier());
    SL.append(ParamT.EcrirefichierSet());
    SL.Marqueur(NomFinSection);
    return R;
}

TRapportEcriture TSchema::EcrireFichier(const TOptionsEcriture& AOptions) const
{
    const QString chemin = CheminEcriture();
    if (!AccepterEcritureSurIncomplet(chemin, OriginalIncomplet))
        throw EAbort(QStringLiteral("Enregistrement annulé: ") + FileName);
    if (!AccepterEcriture(chemin))
        throw EAbort(QStringLiteral("Enregistrement annulé: ") + FileName);
    // Encoded as the lines come and written in pieces, with no list of the
    // lines nor the whole file held; the file replaces the old one only once
    // whole, and an error on the way leaves the old one as it was.
    FichierAtomique fichier(chemin);
    // In the encoding it was read in: a file in UTF-8 or UTF-16 keeps
    // every character it holds.
    SortieLignes lignes(fichier, AOptions.Encodage.value_or(Encodage));
    TRapportEcriture R;
    QString erreur;
    const bool ouvert = fichier.Ouvrir();
    if (ouvert && !AOptions.DroitsDe.isEmpty())
        fichier.PrendreDroitsDe(AOptions.DroitsDe);
    else if (ouvert && DroitsLus.Lu && QFileInfo(chemin) == QFileInfo(CheminDroitsLus))
        fichier.GarderDroitsOuverture(DroitsLus);
    if (!ouvert) {
        if (fichier.DossierRefuse()) {
            const QString dossier = QFileInfo(chemin).absolutePath();
            throw EDossierLectureSeule(
                QStringLiteral("Le document ne peut pas être enregistré:\r%1\r\rSon dossier est en lecture seule:\r%2"
                               "\r\rL'enregistrement y écrit d'abord un fichier temporaire, qui remplace ensuite "
                               "le document: le dossier doit accepter de nouveaux fichiers.")
                    .arg(FileName, dossier),
                dossier);
        }
        erreur = fichier.Raison();
    } else {
        try {
            R = EcrireLignes(lignes, AOptions);
            R.LignesAvecPerte = lignes.LignesAvecPerte();
            // Nothing replaces the file then: its temporary file goes with `fichier`.
            if (AOptions.SansPerte && !R.LignesAvecPerte.isEmpty())
                throw EPerteCaracteres(lignes.TextesAvecPerte());
            lignes.Vider();
        } catch (const EPerteCaracteres&) {
            throw;
        } catch (const Exception& e) {
            erreur = e.Message();
        }
        if (erreur.isEmpty()) {
            if (fichier.Valider()) {
                // The file is whole again: later writes over it ask nothing.
                if (!OriginalIncomplet.isEmpty() && QFileInfo(chemin) == QFileInfo(OriginalIncomplet))
                    OriginalIncomplet.clear();
                return R;
            }
            erreur = fichier.Raison();
        }
    }
    // The file is named once, above its reason.
    throw EInOutError(QStringLiteral("Impossible d'écrire le fichier:\r") + FileName + QLatin1Char('\r') + erreur);
}

QString TSchema::CheminEcriture() const
{
    if (!LienOuvert.isEmpty() && FileName == LienOuvert)
        return CibleLien;
    return CheminFichierSysteme(FileName);
}

void TSchema::LireFichier(ProgressionLecture* AProgression)
{
    const QString fichier = FileName;
    LienOuvert.clear();
    CibleLien.clear();
    try {
        LireFichierNomme(fichier, AProgression);
        // Resolved now: a link changed later does not move the saves.
        CibleLien = CibleLienPersonnel(CheminFichierSysteme(fichier));
        if (!CibleLien.isEmpty())
            LienOuvert = fichier;
        CheminDroitsLus = CheminEcriture();
        DroitsLus = LireDroitsFichier(CheminDroitsLus);
    } catch (const Exception&) {
        // Nothing half-read stays behind to be saved over the good file.
        Vider();
        Dive = TSchDiv();
        ParamT = TPTransfert();
        Compteur = TTimeCompteur();
        FileName.clear();
        OriginalIncomplet.clear();
        Encodage = EncodageTexte::Ansi;
        DroitsLus = DroitsFichier();
        CheminDroitsLus.clear();
        throw;
    }
    AfficherRemarquesLecture(RemarquesLecture, QStringLiteral("Le fichier a été lu avec des corrections:"), fichier,
                             HTMLJournal());
}

void TSchema::LireFichierNomme(const QString& AFichier, ProgressionLecture* AProgression)
{
    LignesChargees lignes;
    QString erreur;
    if (!ChargerLignesFichier(CheminFichierSysteme(AFichier), lignes, erreur))
        throw EInOutError(QStringLiteral("Impossible de lire le fichier:\r") + AFichier + QLatin1Char('\r') + erreur);
    // A file cut short by another program while it was read: what was read
    // past its new end is not the file, whatever the reading made of it.
    const auto verifierCoupe = [&] {
        if (lignes.EnOctets && lignes.Octets.Octets().Coupe())
            throw EInOutError(QStringLiteral("Impossible de lire le fichier:\r") + AFichier +
                              QStringLiteral("\rLe fichier a été raccourci pendant sa lecture."));
    };
    Encodage = lignes.Encodage;
    try {
        LireIndex(IndexFichier(lignes), AProgression);
    } catch (const EInOutError& e) {
        verifierCoupe();
        throw EInOutError(AFichier + QLatin1Char('\r') + e.Message());
    } catch (const Exception& e) {
        verifierCoupe();
        throw EConvertError(QStringLiteral("Erreur de lecture du fichier:\r") + AFichier + QLatin1Char('\r') +
                            e.Message());
    }
    verifierCoupe();
}

void TSchema::LireLignes(const QStringList& SLSource, const QList<int>& ANumeros, ProgressionLecture* AProgression)
{
    LireIndex(IndexFichier(SLSource, ANumeros), AProgression);
}

void TSchema::LireIndex(const IndexFichier& ix, ProgressionLecture* AProgressionAppelant)
{
    std::optional<SuiviFichier> suivi;
    if (AProgressionAppelant)
        suivi.emplace(*AProgressionAppelant, ix.Count());
    ProgressionLecture* AProgression = suivi ? &*suivi : nullptr;
    const auto etape = [&suivi](long long ALignes) {
        if (suivi)
            suivi->Etape(ALignes);
    };
    // The pictures of the images are decoded together once all are read.
    TLotImages images;
    RemarquesLecture.clear();
    OriginalIncomplet.clear();
    OublierCorrections();
    VerifierGenreFichier(ix, GenreFichier::Document);
    VerifierFinFichier(ix);
    ControlerSections(ix, NomsSections(), {PrefixeFolio, PrefixeSymbole}, QStringLiteral("un document"),
                      RemarquesLecture);

    int debut = 0;
    int fin = 0;
    if (ix.Section(SecVersion, debut, fin) && debut < fin)
        SurLigne(ix, SecVersion, debut, [&](const QString& l) {
            const QStringList c = SeparerChamps(l);
            const int haute = LireEntier(c, 0);
            const int basse = LireEntier(c, 1);
            Dive.Version.Haute = haute;
            Dive.Version.Basse = basse;
        });

    if (ix.Section(SecNewCompteur, debut, fin) && debut < fin)
        SurLigne(ix, SecNewCompteur, debut,
                 [&](const QString& l) { Compteur.Compteur = LireEntier(SeparerChamps(l), 0); });
    else if (ix.Section(SecCompteur, debut, fin) && debut < fin)
        SurLigne(ix, SecCompteur, debut, [&](const QString& l) { Compteur.Compteur = StrToInt(l); });

    if (ix.Section(SecSchema, debut, fin) && debut < fin) {
        Progression(AProgression, SecSchema);
        SurLigne(ix, SecSchema, debut, [&](const QString& l) { Dive.Lire(l); });
    }

    // Sheets: every block present, in the order of its index.
    Progression(AProgression, SecNombreFolio);
    int compteFolio = -1;
    LireCompte(ix, SecNombreFolio, compteFolio);
    const auto blocsFolio = ix.Blocs(PrefixeFolio);
    ComparerBlocs(blocsFolio, compteFolio, QStringLiteral("feuille"), RemarquesLecture);
    QHash<int, int> nouveaux;
    for (const auto& [indice, marqueur] : blocsFolio) {
        ix.Relacher(marqueur);
        const QString nom = PrefixeFolio + QString::number(indice);
        const QStringList bloc = LignesBloc(ix, nom, marqueur);
        // A sheet without its settings is a blank sheet, as a new one would be.
        const bool reglages = LecteurSection(SecAutreBloc, bloc).Presente();
        auto f = reglages ? std::make_unique<TFolio>() : FolioVierge(ListFo.Count());
        SurBloc(ix, nom, marqueur, [&] { f->Lire(bloc); });
        if (!reglages)
            RemarquesLecture << QStringLiteral("Feuille %1 (bloc %2): section %3 absente, la feuille prend le format "
                                               "et le cartouche d'une feuille vierge")
                                    .arg(ListFo.Count() + 1)
                                    .arg(nom, SecAutreBloc);
        nouveaux.insert(indice, ListFo.Count());
        ListFo.Add(f.release());
        if (AProgression)
            AProgression->Battement();
    }

    Progression(AProgression, SecNombreSymbole);
    int compteSymbole = -1;
    LireCompte(ix, SecNombreSymbole, compteSymbole);
    // A view of the index's table, not a copy: the table is held through the reading anyway.
    std::vector<std::pair<int, int>> stockageSymboles;
    const std::span<const std::pair<int, int>> blocsSymbole = ix.VueBlocs(PrefixeSymbole, stockageSymboles);
    ComparerBlocs(blocsSymbole, compteSymbole, QStringLiteral("symbole"), RemarquesLecture);
    // The symbol blocks, most of a document, in runs read at once (see
    // LireBlocsSymbole), then the other sections.
    ListS.Reserver(ListS.Count() + VersEntier(blocsSymbole.size()));
    if (!blocsSymbole.empty()) {
        // What comes before the symbols (the sheets, the headers) is done.
        int premier = blocsSymbole.front().second;
        int dernier = premier;
        for (const auto& b : blocsSymbole) {
            premier = std::min(premier, b.second);
            dernier = std::max(dernier, b.second);
        }
        etape(premier);
        etape(ix.MarqueurSuivant(dernier) - premier);
    }
    // The first sections are read meanwhile when a processor is free: with
    // no progress of their own, and their corrections, taken on their
    // thread, handed to this one's as though it had read them.
    const std::size_t processeurs = ProcesseursLibres();
    const std::size_t aCote = SectionsACote(ix, blocsSymbole.size(), processeurs);
    TRemarquesLecture remarquesACote;
    const auto lireACote = [&] {
        // A kept thread may still hold what a reading that failed noted.
        OublierCorrections();
        std::size_t lues = 0;
        for (const TListeSchema& e : ListesSchema()) {
            int d = 0;
            int f = 0;
            if (!e.Section.Presente() || lues++ >= aCote || !ix.Section(*e.Section.Nom, d, f))
                continue;
            // It lets go only the pages of its sections: the runs are still
            // in theirs.
            ix.Reprendre(d);
            LireSection(ix, e.Section, e.Liste(*this), nullptr, QString(), false);
        }
        PrendreCorrections(remarquesACote);
    };
    LireBlocsSymbole(ix, blocsSymbole, ListS, RemarquesLecture, AProgression,
                     aCote > 0 ? std::function<void()>(lireACote) : std::function<void()>(), processeurs);
    ReprendreCorrections(remarquesACote);
    std::size_t sections = 0;
    for (const TListeSchema& e : ListesSchema())
        if (e.Section.Presente()) {
            int d = 0;
            int f = 0;
            const bool presente = ix.Section(*e.Section.Nom, d, f);
            etape(presente ? f - d : 0);
            const QString nomEtape = e.Etape ? QString::fromUtf8(e.Etape) : QString();
            if (sections++ >= aCote)
                LireSection(ix, e.Section, e.Liste(*this), AProgression, nomEtape, e.PasAPas);
            else if (presente)
                Progression(AProgression, nomEtape.isEmpty() ? *e.Section.Nom : nomEtape);
        }
    if (suivi)
        suivi->Fin();
    // Before objects of missing sheets are dropped.
    images.Terminer();

    if (ix.Section(SecParametre, debut, fin) && debut < fin) {
        Progression(AProgression, SecParametre);
        // A bad line gives the defaults, not a lost document.
        SurLigne(ix, SecParametre, debut, [&](const QString& l) {
            try {
                ParamT.LireFichier(l);
            } catch (const EConvertError& e) {
                TPTransfert().DupliquerDans(ParamT);
                RemarquesLecture << QStringLiteral("Paramètres de transfert illisibles (") + e.Message()
                                        + QStringLiteral("): valeurs par défaut");
            }
        });
        // An empty set was written as an empty line, which reading drops.
        if (debut + 1 < fin) {
            bool complet = true;
            SurLigne(ix, SecParametre, debut + 1, [&](const QString& l) { complet = ParamT.LireFichierSet(l); });
            if (!complet)
                RemarquesLecture << QStringLiteral("Feuilles des paramètres de transfert: valeurs invalides ignorées");
        } else {
            ViderSetFolio(ParamT.SetFolio);
        }
    }

    // A document always has a sheet to show; objects keep the sheet 0 they had.
    if (ListFo.IsVide()) {
        ListFo.Add(FolioVierge(0).release());
        nouveaux.insert(0, 0);
        RemarquesLecture << QStringLiteral("Aucune feuille dans le fichier: une feuille vierge est ajoutée");
    }

    PrendreCorrections(RemarquesLecture);

    // The writer always writes these: a file without them was cut, most often
    // right after a block's end, which reads like the end of the file.
    QStringList absentes;
    for (const QString& section : {SecVersion, SecSchema, SecParametre})
        if (!ix.Section(section, debut, fin))
            absentes << section;
    // Older writers wrote only the first of the two counters.
    if (!ix.Section(SecCompteur, debut, fin) && !ix.Section(SecNewCompteur, debut, fin))
        absentes.insert(absentes.contains(SecVersion) ? 1 : 0, SecCompteur);
    if (!absentes.isEmpty()) {
        RemarquesLecture << QStringLiteral("Section(s) absente(s): %1 (fichier tronqué ?). Ce qui les suivait dans "
                                           "le fichier peut manquer: enregistrer par-dessus ce fichier demandera "
                                           "confirmation.")
                                .arg(absentes.join(QStringLiteral(", ")));
        OriginalIncomplet = CheminOriginal(FileName);
    }

    if (ListFo.Count() > FolioMaxParcours)
        RemarquesLecture << QStringLiteral("Le document compte %1 feuilles, plus que les %2 qu'un document peut "
                                           "avoir: toutes sont lues, mais aucune feuille ne pourra y être ajoutée")
                                .arg(ListFo.Count())
                                .arg(FolioMaxParcours);

    // Sheets renumbered from 0 in order; the objects follow their sheet, and
    // those of a sheet that the file does not hold are dropped.
    bool identite = true;
    for (auto it = nouveaux.cbegin(); it != nouveaux.cend(); ++it)
        identite = identite && it.key() == it.value();
    for (int i = 0; i < ListFo.Count(); ++i)
        if (ListFo.Folio(i)->Ordre() != i || !identite)
            ListFo.Folio(i)->SetOrdre(i);

    int perdus = 0;
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            perdus += Renumeroter(e, e.Liste(*this), nouveaux);
    if (perdus > 0)
        RemarquesLecture << QString::number(perdus) +
                                QStringLiteral(" objet(s) placé(s) sur une feuille absente du fichier: ignoré(s)");

    if (!identite) {
        Dive.FActif = nouveaux.value(Dive.FActif, 0);
        ParamT.FActif = nouveaux.value(ParamT.FActif, 0);
        TSetFolio set;
        for (int k = 0; k <= FolioMaxParcours; ++k)
            if (IsFolioDansSet(k, ParamT.SetFolio) && nouveaux.contains(k))
                AjouterFolioAuSet(nouveaux.value(k), set);
        ParamT.SetFolio = set;
    }
    if (!FolioValide(Dive.FActif))
        Dive.FActif = 0;
    if (!FolioValide(ParamT.FActif)) {
        RemarquesLecture << QStringLiteral("Feuille des paramètres de transfert absente du document (%1): la "
                                           "première feuille est prise")
                                .arg(static_cast<qint64>(ParamT.FActif) + 1);
        ParamT.FActif = 0;
    }
}
