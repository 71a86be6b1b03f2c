// qvnetlist IN.qv5 [--tra OUT.tra] [--calay OUTBASE] [--cir OUT.cir [--zendral]]:
// reads the document, runs the electrical rule check for a netlist (target 0)
// on the sheets of its transfer parameters, prints each finding's journal line
// on standard output, and, only when the check found no stop, writes the
// transfer file and the Calay pair OUTBASE.cmp and OUTBASE.net. With --cir
// alone, the check is the one for a simulation (target 1), as the circuit
// commands run it, and the SPICE circuit file is written when it passes; its
// counted journal entries follow on standard output. --zendral writes the
// circuit for the family's simulator instead of any SPICE simulator. A test tool.
//
// With a circuit and a netlist asked for and a processor free, the circuit is
// made beside the netlists: its file is then written even when a netlist's
// could not be; one after the other, it is made only once they are written.
//
// Exit status: 0 no stop, 1 stops or a circuit with fatal errors (nothing
// written), 2 IN unreadable, 3 bad arguments or an output that could not be
// written (the first such output is told).
//
// With QVNETLIST_TEMPS=1 in the environment, each step of the work (the
// reading, the check, each writer and the steps they report) is timed on
// standard error: its wall time and the processor time of all the process's
// threads, in seconds, so that a large document's run shows where it goes.

#include "core/analysis/cir.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"
#include "core/foundation/partiesenordre.h"
#include "core/foundation/progression.h"
#include "core/foundation/version.h"
#include "core/platform/exceptions.h"
#include "core/platform/parallele.h"

#include <QDateTime>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

void EcrireSortie(FILE* f, const QString& texte)
{
    std::fprintf(f, "%s\n", qUtf8Printable(QString(texte).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
}

// Prints, as each step begins, the times of the one before.
class Chronometre final : public ProgressionTravail {
public:
    explicit Chronometre(bool AActif) : m_actif(AActif) { Repartir(); }
    ~Chronometre() override { Etape(QString()); }
    // A step of the tool itself, or of an analysis (its action line).
    void Etape(const QString& ANom)
    {
        if (!m_actif)
            return;
        if (!m_nom.isEmpty()) {
            const double mur = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_mur).count();
            std::fprintf(stderr, "temps: %-40s %8.3f s mur %8.3f s processeur\n", qUtf8Printable(m_nom), mur,
                         Processeur() - m_processeur);
        }
        m_nom = ANom;
        Repartir();
    }
    void SetTextAction(const QString& AText) override { Etape(QStringLiteral("  ") + AText); }
    void Inc() override {}
    ProgressionTravail* Progression() { return m_actif ? this : nullptr; }

private:
    static double Processeur()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    void Repartir()
    {
        m_mur = std::chrono::steady_clock::now();
        m_processeur = Processeur();
    }
    bool m_actif;
    QString m_nom;
    std::chrono::steady_clock::time_point m_mur;
    double m_processeur = 0;
};

bool Ecrit(const TResultatNetlist& r)
{
    if (!r.Ecrit)
        EcrireSortie(stderr, r.Erreur.isEmpty() ? r.Journal.join(QLatin1Char('\n')) : r.Erreur);
    return r.Ecrit;
}

} // namespace

int main(int argc, char** argv)
{
    // Headless unless told otherwise; the version goes into the transfer file.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const QStringList a = QGuiApplication::arguments();
    QString entree;
    QString tra;
    QString calay;
    QString cir;
    bool zendral = false;
    for (int i = 1; i < a.size(); ++i) {
        QString* cible = a[i] == QLatin1String("--tra")     ? &tra
                         : a[i] == QLatin1String("--calay") ? &calay
                         : a[i] == QLatin1String("--cir")   ? &cir
                                                            : nullptr;
        if (cible && i + 1 < a.size()) {
            *cible = a[i + 1];
            ++i;
        } else if (a[i] == QLatin1String("--zendral")) {
            zendral = true;
        } else if (entree.isEmpty() && !a[i].startsWith(QLatin1String("--"))) {
            entree = a[i];
        } else {
            entree.clear();
            break;
        }
    }
    if (entree.isEmpty()) {
        EcrireSortie(stderr, QStringLiteral(
                                 "usage: qvnetlist IN.qv5 [--tra OUT.tra] [--calay OUTBASE] [--cir OUT.cir [--zendral]]"));
        return 3;
    }
    InitVersionLogiciel(QV);
    Chronometre chrono(qEnvironmentVariable("QVNETLIST_TEMPS") == QLatin1String("1"));
    // Never destroyed: the process ends right after the outputs, and freeing
    // a document of a million parts object by object took longer than any of
    // them but the reading; the system takes the memory back at once. Held
    // from a static, the document stays reachable to a leak checker.
    static TSchema* const document = new TSchema;
    TSchema& d = *document;
    d.FileName = entree;
    chrono.Etape(QStringLiteral("Lecture"));
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        EcrireSortie(stderr, e.Message());
        return 2;
    }
    TOptionVRE option;
    // A circuit alone is checked for a simulation, as its commands check it.
    option.Cible = !cir.isEmpty() && tra.isEmpty() && calay.isEmpty() ? 1 : 0;
    chrono.Etape(QStringLiteral("VRE"));
    const TResultatVRE verif = LancerVRE(d, option, chrono.Progression());
    AppliquerVRE(d, verif);
    chrono.Etape(QStringLiteral("Constats"));
    for (const TVRE& v : verif.Constats)
        EcrireSortie(stdout, v.TexteJournal());
    if (!verif.VerifOK)
        return 1;
    // The circuit's options: the defaults, not the user's file, so that the
    // output depends on the arguments only.
    TParamCIR p;
    p.Option.ForZendral = zendral;
    p.ForZendral = zendral;
    p.Fiches = verif.Reseaux ? verif.Reseaux->Fiches.get() : nullptr;
    std::optional<TResultatNetlist> resultatTra;
    std::optional<TResultatNetlist> resultatCalay;
    std::optional<TResultatCIR> resultatCir;
    const auto netlists = [&](bool AChronometre) {
        if (!tra.isEmpty()) {
            if (AChronometre)
                chrono.Etape(QStringLiteral("TRA"));
            resultatTra = CreerFichierTRA(d, tra, option.Cible, verif.Reseaux.get(),
                                          AChronometre ? chrono.Progression() : nullptr);
            if (!resultatTra->Ecrit)
                return;
        }
        if (!calay.isEmpty()) {
            if (AChronometre)
                chrono.Etape(QStringLiteral("Calay"));
            resultatCalay = CreerFichierCallay(d, calay, option.Cible, QDateTime::currentDateTime(),
                                               verif.Reseaux.get(), AChronometre ? chrono.Progression() : nullptr);
        }
    };
    const auto circuit = [&] {
        chrono.Etape(QStringLiteral("CIR"));
        p.Moment = QDateTime::currentDateTime();
        p.Progression = chrono.Progression();
        resultatCir = CreerFichierCIR(d, cir, p);
    };
    const bool avecNetlists = !tra.isEmpty() || !calay.isEmpty();
    if (avecNetlists && !cir.isEmpty() && ProcesseursDisponibles(2) >= 2) {
        // With a processor free, the netlists are made beside the circuit:
        // all three only read the checked document, but for the circuit's
        // nodes on the pins, which the netlists do not read. The transfer
        // file's one-sheet mode is set first, as its writer would set it
        // before the circuit began. Each result is told as if they had been
        // made one after the other; the circuit no longer waits for the
        // netlists to be written, though.
        if (!tra.isEmpty())
            d.VerifierParamTransfert();
        EnParallele(2, [&](int k) {
            if (k == 0)
                circuit();
            else
                netlists(false);
        });
    } else {
        netlists(true);
        if (!cir.isEmpty() && (!resultatTra || resultatTra->Ecrit) && (!resultatCalay || resultatCalay->Ecrit))
            circuit();
    }
    if (resultatTra && !Ecrit(*resultatTra))
        return 3;
    if (resultatCalay && !Ecrit(*resultatCalay))
        return 3;
    if (resultatCir) {
        const TResultatCIR& r = *resultatCir;
        for (const TLigneJournalCIR& l : r.Journal)
            if (l.Style == TStyleJournalCIR::Fatale || l.Style == TStyleJournalCIR::Avertissement)
                EcrireSortie(stdout, (l.Style == TStyleJournalCIR::Fatale ? QStringLiteral("Erreur fatale: ")
                                                                          : QStringLiteral("Avertissement: "))
                                         + l.Textes.join(QLatin1Char(' ')));
        if (!r.Ecrit)
            return r.Fatales > 0 ? 1 : 3;
    }
    return 0;
}
