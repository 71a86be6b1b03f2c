// qvnetlist IN.qv5 [--tra OUT.tra] [--calay OUTBASE] [--cir OUT.cir [--zendral] [--inclure-hors-dossier]]:
// reads the document, runs the electrical rule check for a netlist (target 0)
// on the sheets of its transfer parameters, prints each finding's journal line
// on standard output, and, only when the check found no stop, writes the
// transfer file and the Calay pair OUTBASE.cmp and OUTBASE.net. With --cir
// alone, the check is the one for a simulation (target 1), as the circuit
// commands run it, and the SPICE circuit file is written when it passes; its
// counted journal entries follow on standard output. --zendral writes the
// circuit for the family's simulator instead of any SPICE simulator. A file
// that the circuit includes from outside the document's folder is left out
// (no one is there to be asked) unless --inclure-hors-dossier is given. A
// test tool.
//
// Exit status: 0 no stop, 1 stops or a circuit with fatal errors (nothing
// written), 2 IN unreadable, 3 bad arguments or an output that could not be
// written.
//
// With QVNETLIST_TEMPS=1 in the environment, each step of the work (the
// reading, the check, each writer and the steps they report) is timed on
// standard error: its wall time and the processor time of all the process's
// threads, in seconds, and the largest resident memory so far, so that a
// large document's run shows where it goes.

#include "core/analysis/cir.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"
#include "core/foundation/progression.h"
#include "core/foundation/version.h"
#include "core/platform/exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <ctime>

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
            std::fprintf(stderr, "temps: %-40s %8.3f s mur %8.3f s processeur %8lld Ko pic\n", qUtf8Printable(m_nom),
                         mur, Processeur() - m_processeur, Pic());
        }
        m_nom = ANom;
        Repartir();
    }
    void SetTextAction(const QString& AText) override { Etape(QStringLiteral("  ") + AText); }
    void Inc() override {}
    ProgressionTravail* Progression() { return m_actif ? this : nullptr; }

private:
    // The largest resident memory of the process so far, in kB (0 unknown).
    static long long Pic()
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:"))
                return l.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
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
    bool horsDossier = false;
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
        } else if (a[i] == QLatin1String("--inclure-hors-dossier")) {
            horsDossier = true;
        } else if (entree.isEmpty() && !a[i].startsWith(QLatin1String("--"))) {
            entree = a[i];
        } else {
            entree.clear();
            break;
        }
    }
    if (entree.isEmpty()) {
        EcrireSortie(stderr, QStringLiteral(
                                 "usage: qvnetlist IN.qv5 [--tra OUT.tra] [--calay OUTBASE] [--cir OUT.cir [--zendral] "
                                 "[--inclure-hors-dossier]]"));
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
    // For a circuit the check hands on its nets' names too: the circuit
    // writer then need not search them again.
    const TResultatVRE verif = LancerVRE(d, option, chrono.Progression(), !cir.isEmpty());
    AppliquerVRE(d, verif);
    chrono.Etape(QStringLiteral("Constats"));
    for (const TVRE& v : verif.Constats)
        EcrireSortie(stdout, v.TexteJournal());
    if (!verif.VerifOK)
        return 1;
    chrono.Etape(QStringLiteral("TRA"));
    if (!tra.isEmpty() && !Ecrit(CreerFichierTRA(d, tra, option.Cible, verif.Reseaux.get(), chrono.Progression())))
        return 3;
    chrono.Etape(QStringLiteral("Calay"));
    if (!calay.isEmpty()
        && !Ecrit(CreerFichierCallay(d, calay, option.Cible, QDateTime::currentDateTime(), verif.Reseaux.get(),
                                     chrono.Progression())))
        return 3;
    if (!cir.isEmpty()) {
        // The options' defaults, not the user's file: the output depends on the arguments only.
        TParamCIR p;
        p.Option.ForZendral = zendral;
        p.ForZendral = zendral;
        p.HorsDossier = horsDossier ? THorsDossierCIR::Accepter : THorsDossierCIR::Refuser;
        p.Moment = QDateTime::currentDateTime();
        p.Fiches = verif.Reseaux ? verif.Reseaux->Fiches.get() : nullptr;
        p.Reseaux = verif.Reseaux.get();
        chrono.Etape(QStringLiteral("CIR"));
        p.Progression = chrono.Progression();
        const TResultatCIR r = CreerFichierCIR(d, cir, p);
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
