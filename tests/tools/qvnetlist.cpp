// qvnetlist IN.qv5 [--tra OUT.tra] [--calay OUTBASE]: reads the document, runs
// the electrical rule check for a netlist (target 0) on the sheets of its
// transfer parameters, prints each finding's journal line on standard output,
// and, only when the check found no stop, writes the transfer file and the
// Calay pair OUTBASE.cmp and OUTBASE.net. A test tool.
//
// Exit status: 0 no stop, 1 stops (nothing written), 2 IN unreadable, 3 bad
// arguments or an output that could not be written.

#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"
#include "core/foundation/version.h"
#include "core/platform/exceptions.h"

#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>

namespace {

void EcrireSortie(FILE* f, const QString& texte)
{
    std::fprintf(f, "%s\n", qUtf8Printable(QString(texte).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
}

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
    for (int i = 1; i < a.size(); ++i) {
        const bool optionTra = a[i] == QLatin1String("--tra");
        if ((optionTra || a[i] == QLatin1String("--calay")) && i + 1 < a.size()) {
            QString& cible = optionTra ? tra : calay;
            cible = a[i + 1];
            ++i;
        } else if (entree.isEmpty() && !a[i].startsWith(QLatin1String("--"))) {
            entree = a[i];
        } else {
            entree.clear();
            break;
        }
    }
    if (entree.isEmpty()) {
        EcrireSortie(stderr, QStringLiteral("usage: qvnetlist IN.qv5 [--tra OUT.tra] [--calay OUTBASE]"));
        return 3;
    }
    InitVersionLogiciel(QV);
    TSchema d;
    d.FileName = entree;
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        EcrireSortie(stderr, e.Message());
        return 2;
    }
    TOptionVRE option;
    option.Cible = 0;
    const TResultatVRE verif = LancerVRE(d, option);
    AppliquerVRE(d, verif);
    for (const TVRE& v : verif.Constats)
        EcrireSortie(stdout, v.TexteJournal());
    if (!verif.VerifOK)
        return 1;
    if (!tra.isEmpty() && !Ecrit(CreerFichierTRA(d, tra, option.Cible)))
        return 3;
    if (!calay.isEmpty() && !Ecrit(CreerFichierCallay(d, calay, option.Cible, QDateTime::currentDateTime())))
        return 3;
    return 0;
}
