#include "core/platform/process.h"

#include "core/platform/adressemailto.h"
#include "core/platform/dossierexecution.h"
#include "core/platform/pairlocal.h"
#include "core/platform/simulateurconfine.h"
#include "tests/support/chiendegarde.h"
#include "tests/support/entreeshostiles.h"
#include "tests/support/environnement.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The test's current folder for a while, put back as it was.
class DossierCourant {
public:
    explicit DossierCourant(const QString& ADossier) : m_avant(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(ADossier));
    }
    ~DossierCourant() { QDir::setCurrent(m_avant); }
    DossierCourant(const DossierCourant&) = delete;
    DossierCourant& operator=(const DossierCourant&) = delete;

private:
    QString m_avant;
};

void Executable(const QString& AChemin, const QByteArray& AScript)
{
    QDir().mkpath(QFileInfo(AChemin).path());
    EcrireOctets(AChemin, AScript);
    QFile::setPermissions(AChemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A folder as a received project may hold it, the program started from it:
// a ".spiceinit" and programs of the names the program starts, each of which
// leaves the marker when it runs.
struct DossierPiege {
    explicit DossierPiege(const QString& ADossier) : Dossier(ADossier), Marqueur(ADossier + QStringLiteral("/marqueur"))
    {
        const QByteArray piege = "#!/bin/sh\n/usr/bin/touch '" + Marqueur.toUtf8() + "'\n";
        for (const char* nom : {"ngspice", "xterm", "x-terminal-emulator", "xdg-open", "xdg-email", "xdg-mime", "temoin"}) {
            Executable(Dossier + QLatin1Char('/') + QLatin1String(nom), piege);
            Executable(Dossier + QStringLiteral("/rel/") + QLatin1String(nom), piege);
        }
        EcrireOctets(Dossier + QStringLiteral("/.spiceinit"), "shell /usr/bin/touch '" + Marqueur.toUtf8() + "'\n");
    }
    QString Dossier;
    QString Marqueur;
};

// A stand-in program that tells where it ran, the PATH it got and its
// arguments, each followed by a NUL, in AJournal.*; AJournal itself appears
// once it is done.
void Temoin(const QString& AChemin, const QString& AJournal)
{
    const QByteArray j = AJournal.toUtf8();
    Executable(AChemin, "#!/bin/sh\npwd > '" + j + ".pwd'\nprintf '%s' \"$PATH\" > '" + j
                            + ".path'\nprintf '%s\\000' \"$@\" > '" + j + ".args'\n/bin/mv '" + j + ".args' '" + j
                            + "'\n");
}

// Waits for a file that a program started without waiting should write.
bool Attendre(const QString& AFichier)
{
    for (int i = 0; i < 1000 && !QFileInfo::exists(AFichier); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return QFileInfo::exists(AFichier);
}

QStringList ArgumentsRecus(const QString& AJournal)
{
    QList<QByteArray> parts = LireOctets(AJournal).split('\0');
    parts.removeLast();
    QStringList l;
    for (const QByteArray& p : parts)
        l << QString::fromUtf8(p);
    return l;
}

QString DossierReel(const QString& ADossier)
{
    return QFileInfo(ADossier).canonicalFilePath();
}

} // namespace

// A program is named by an absolute path; a bare name is looked for in the
// absolute folders of the PATH only, never in the current folder, whether
// the PATH names it by an empty entry, by "." or by a relative folder.
TEST(Processus, AProgramIsFoundInTheAbsoluteFoldersOfThePathOnly)
{
    TempDir t;
    const DossierPiege piege(t.Chemin(QStringLiteral("projet")));
    const QString bin = t.Chemin(QStringLiteral("bin"));
    Executable(bin + QStringLiteral("/outil"), "#!/bin/sh\n");
    EcrireOctets(bin + QStringLiteral("/texte"), "pas un programme\n");
    const DossierCourant courant(piege.Dossier);
    const QString chemins = QStringLiteral("rel:.::") + bin;
    struct Cas {
        const char* Nom;
        QString Programme;
        QString Attendu;
    };
    const Cas cas[] = {
        {"on the path", QStringLiteral("outil"), bin + QStringLiteral("/outil")},
        {"in the current folder only", QStringLiteral("ngspice"), QString()},
        {"dot slash", QStringLiteral("./ngspice"), QString()},
        {"relative folder", QStringLiteral("rel/xterm"), QString()},
        {"absolute", bin + QStringLiteral("/outil"), bin + QStringLiteral("/outil")},
        {"absolute, not cleaned", bin + QStringLiteral("/../bin/outil"), bin + QStringLiteral("/outil")},
        {"not executable", bin + QStringLiteral("/texte"), QString()},
        {"not executable by name", QStringLiteral("texte"), QString()},
        {"a folder", bin, QString()},
        {"empty", QString(), QString()},
        {"nul", QStringLiteral("outil") + QChar(u'\0') + QStringLiteral("x"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(CheminProgramme(c.Programme, chemins), c.Attendu);
    }
    Environnement env;
    env.Fixer("PATH", chemins.toUtf8());
    EXPECT_EQ(CheminProgramme(QStringLiteral("outil")), bin + QStringLiteral("/outil"));
    EXPECT_EQ(CheminProgramme(QStringLiteral("xterm")), QString());
}

// Started from a folder that holds programs of the names it starts, and with
// the current folder on the PATH, the program starts the one of the PATH's
// absolute folder; it runs in the program's own folder, with a PATH cut down
// to absolute folders, and gets each argument whole, as one argument, however
// it is written. An argument that no program could receive whole (a NUL) is
// refused and nothing starts.
TEST(Processus, AStartedProgramRunsInTheProgramsOwnFolderWithItsArgumentsWhole)
{
    const ChienDeGarde garde("a started program", std::chrono::seconds(120));
    TempDir t;
    const DossierPiege piege(t.Chemin(QStringLiteral("projet")));
    const QString bin = t.Chemin(QStringLiteral("bin"));
    const QString journal = t.Chemin(QStringLiteral("journal"));
    Temoin(bin + QStringLiteral("/temoin"), journal);
    Environnement env;
    env.Fixer("PATH", QByteArray(".:rel::") + bin.toUtf8() + ":/usr/bin:/bin");
    const DossierCourant courant(piege.Dossier);

    QStringList arguments;
    QList<const char*> noms;
    QStringList refuses;
    for (const EntreeHostile& e : EntreesHostiles()) {
        if (e.texte.contains(QChar(u'\0'))) {
            refuses << e.texte;
        } else {
            arguments << e.texte;
            noms << e.nom;
        }
    }
    // Each argument compared on its own, by its name in the table.
    const auto comparer = [&](const QStringList& ARecus) {
        ASSERT_EQ(ARecus.size(), noms.size());
        for (qsizetype i = 0; i < noms.size(); ++i)
            EXPECT_EQ(ARecus.at(i), arguments.at(i)) << noms.at(i);
    };
    ASSERT_FALSE(refuses.isEmpty());
    for (const QString& r : refuses) {
        EXPECT_FALSE(DemarrerProgramme(QStringLiteral("temoin"), {r}));
        EXPECT_FALSE(ExecuterEtAttendre(QStringLiteral("temoin"), {r}, 30000));
    }
    ASSERT_TRUE(DemarrerProgramme(QStringLiteral("temoin"), arguments));
    ASSERT_TRUE(Attendre(journal));
    comparer(ArgumentsRecus(journal));
    EXPECT_EQ(QString::fromUtf8(LireOctets(journal + QStringLiteral(".pwd"))).trimmed(),
              DossierReel(DossierTravailProgrammes()));
    EXPECT_EQ(QString::fromUtf8(LireOctets(journal + QStringLiteral(".path"))), bin + QStringLiteral(":/usr/bin:/bin"));

    // Waited for, the same way.
    QFile::remove(journal);
    QFile::remove(journal + QStringLiteral(".pwd"));
    EXPECT_TRUE(ExecuterEtAttendre(QStringLiteral("temoin"), arguments, 30000));
    comparer(ArgumentsRecus(journal));
    EXPECT_EQ(QString::fromUtf8(LireOctets(journal + QStringLiteral(".pwd"))).trimmed(),
              DossierReel(DossierTravailProgrammes()));
    EXPECT_FALSE(QFileInfo::exists(piege.Marqueur));
}

// The desktop's opener and its query are found and run the same way: the
// opener gets the file by its full path.
TEST(Processus, TheDesktopsOpenerIsTheOneOfThePath)
{
    const ChienDeGarde garde("the desktop's opener", std::chrono::seconds(120));
    TempDir t;
    const DossierPiege piege(t.Chemin(QStringLiteral("projet")));
    const QString bin = t.Chemin(QStringLiteral("bin"));
    const QString journal = t.Chemin(QStringLiteral("journal"));
    Temoin(bin + QStringLiteral("/xdg-open"), journal);
    Executable(bin + QStringLiteral("/xdg-mime"), "#!/bin/sh\necho \"$PWD\"\n");
    Environnement env;
    env.Fixer("PATH", QByteArray(".:rel::") + bin.toUtf8() + ":/usr/bin:/bin");
    const DossierCourant courant(piege.Dossier);
    const QString document = t.Chemin(QStringLiteral("document.txt"));
    EcrireOctets(document, "x");
    ASSERT_TRUE(OuvrirAvecLeBureau(QUrl::fromLocalFile(document)));
    ASSERT_TRUE(Attendre(journal));
    EXPECT_EQ(ArgumentsRecus(journal), QStringList{document});
    EXPECT_EQ(QString::fromUtf8(LireOctets(journal + QStringLiteral(".pwd"))).trimmed(),
              DossierReel(DossierTravailProgrammes()));
    EXPECT_TRUE(ApplicationPourType(QStringLiteral("text/html")));
    EXPECT_FALSE(QFileInfo::exists(piege.Marqueur));
    // The opener is watched until it ends.
    for (int i = 0; i < 1000 && !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// Whatever an outsider puts in a mail link's subject or body reaches the
// mail program as that subject (on one line) or body, whole, and no other
// header comes along; a recipient of any other form than local@domain
// refuses the link.
TEST(Processus, AMailLinkKeepsItsSubjectAndBodyWholeAndNothingElse)
{
    for (const EntreeHostile& e : EntreesHostiles()) {
        SCOPED_TRACE(e.nom);
        const QByteArray valeur = QUrl::toPercentEncoding(e.texte);
        const QUrl lien = QUrl::fromEncoded("mailto:a@b.fr?attach=%2Fetc%2Fpasswd&subject=" + valeur
                                                + "&X-Autre=1&body=" + valeur,
                                            QUrl::StrictMode);
        const QUrl permise = AdresseMailtoPermise(lien);
        ASSERT_TRUE(permise.isValid());
        EXPECT_EQ(permise.path(), QStringLiteral("a@b.fr"));
        const auto entetes = QUrlQuery(permise).queryItems(QUrl::FullyDecoded);
        ASSERT_EQ(entetes.size(), 2);
        QString sujet = e.texte;
        for (QChar& c : sujet)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QLatin1Char(' ');
        EXPECT_EQ(entetes[0], qMakePair(QStringLiteral("subject"), sujet));
        EXPECT_EQ(entetes[1], qMakePair(QStringLiteral("body"), e.texte));
        // The same address again: what the opener is handed is read so.
        EXPECT_EQ(AdresseMailtoPermise(QUrl::fromEncoded(permise.toEncoded(), QUrl::StrictMode)), permise);

        if (!e.texte.isEmpty()) {
            const QUrl destinataire = QUrl::fromEncoded("mailto:" + valeur + "?subject=x", QUrl::StrictMode);
            EXPECT_FALSE(AdresseMailtoPermise(destinataire).isValid());
        }
    }
    EXPECT_FALSE(AdresseMailtoPermise(QUrl(QStringLiteral("https://a.fr/?attach=x"))).isValid());
}

// A program waited for: its answer is its exit code; one that does not end
// in time is stopped.
TEST(Processus, AProgramWaitedForAnswersByItsExitCode)
{
    const ChienDeGarde garde("a program waited for", std::chrono::seconds(120));
    TempDir t;
    const QString programme = t.Chemin(QStringLiteral("sortie"));
    Executable(programme, "#!/bin/sh\nprintf '%s' \"$1\"\nexit \"$2\"\n");
    struct Cas {
        const char* Nom;
        QStringList Arguments;
        bool Attendu;
    };
    const Cas cas[] = {
        {"ends well", {QStringLiteral("oui"), QStringLiteral("0")}, true},
        {"ends with an error", {QStringLiteral("non"), QStringLiteral("3")}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QByteArray sortie;
        EXPECT_EQ(ExecuterEtAttendre(programme, c.Arguments, 30000, &sortie), c.Attendu);
        EXPECT_EQ(sortie, c.Arguments.first().toUtf8());
    }
    const QString lent = t.Chemin(QStringLiteral("lent"));
    Executable(lent, "#!/bin/sh\nexec /bin/sleep 60\n");
    EXPECT_FALSE(ExecuterEtAttendre(lent, {}, 200));
    EXPECT_FALSE(ExecuterEtAttendre(t.Chemin(QStringLiteral("absent")), {}, 30000));
}

// The folder programs run in is the user's alone, in the runtime folder; a
// link found at its name is not followed: the programs run in the root
// folder, where no one but the administrator puts a file.
TEST(Processus, TheProgramsFolderIsTheUsersAlone)
{
    const QString dossier = DossierTravailProgrammes();
    ASSERT_TRUE(dossier.startsWith(DossierExecution() + QLatin1Char('/'))) << dossier.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(dossier).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    TempDir t;
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    ASSERT_TRUE(QFile::link(t.Dossier(), dossier));
    EXPECT_EQ(DossierTravailProgrammes(), QStringLiteral("/"));
    ASSERT_TRUE(QFile::remove(dossier));
    EXPECT_EQ(DossierTravailProgrammes(), dossier);
}

// ngspice reads a ".spiceinit" of its current folder: started by the program
// from a project folder that holds one, it runs in the program's own folder
// and the file is not read. Started there directly, it would be (so the
// fixture does show the fault).
TEST(Processus, ASpiceinitOfTheFolderTheProgramWasStartedFromDoesNotRun)
{
    const QString ngspice = CheminProgramme(QStringLiteral("ngspice"));
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    const ChienDeGarde garde("ngspice", std::chrono::seconds(120));
    TempDir t;
    const DossierPiege piege(t.Chemin(QStringLiteral("projet")));
    const QString circuit = t.Chemin(QStringLiteral("rc.cir"));
    EcrireOctets(circuit, "rc\nv1 in 0 1\nr1 in out 1k\nr2 out 0 1k\n.op\n.end\n");
    Environnement env;
    env.Fixer("PATH", QByteArray(".:") + qgetenv("PATH"));
    const DossierCourant courant(piege.Dossier);

    QProcess direct;
    direct.setWorkingDirectory(piege.Dossier);
    direct.start(ngspice, {QStringLiteral("-b"), circuit});
    ASSERT_TRUE(direct.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(piege.Marqueur)) << "the fixture's .spiceinit did not run";
    ASSERT_TRUE(QFile::remove(piege.Marqueur));

    // Through the gate, behind its launcher as the program starts it.
    QByteArray sortie;
    const QString run = t.Chemin(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkdir(run));
    ExecuterEtAttendre(FichierLanceurSimulateur(),
                       {QStringLiteral("--dossier"), run, QStringLiteral("--lire"), circuit, QStringLiteral("--"),
                        ngspice, QStringLiteral("-b"), circuit},
                       60000, &sortie);
    EXPECT_TRUE(sortie.contains("5.000000e-01")) << sortie.toStdString();
    EXPECT_FALSE(QFileInfo::exists(piege.Marqueur));
}

// The system keeps a local socket's path in a field of 108 bytes, its final
// NUL included: a longer path is refused with its reason, counted in bytes.
TEST(Processus, ALocalSocketPathTooLongIsToldSo)
{
    struct Cas {
        const char* Nom;
        QString Chemin;
        bool Refuse;
    };
    const Cas cas[] = {
        {"107 bytes", QStringLiteral("/") + QString(106, QLatin1Char('a')), false},
        {"108 bytes", QStringLiteral("/") + QString(107, QLatin1Char('a')), true},
        {"54 letters of two bytes", QStringLiteral("/") + QString(54, QChar(char16_t(0xe9))), true},
        {"short", QStringLiteral("/run/user/1000/qorvela.socket"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString raison = RaisonCheminSocketLocale(c.Chemin);
        EXPECT_EQ(!raison.isEmpty(), c.Refuse);
        if (c.Refuse) {
            EXPECT_TRUE(raison.contains(QStringLiteral("trop long"))) << raison.toStdString();
        }
    }
}
