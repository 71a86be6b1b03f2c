#include "gui/shell/instanceunique.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTest>

#include <future>
#include <utility>

#include <gtest/gtest.h>

namespace {

QString NomEssai(const char* cas)
{
    return QStringLiteral("qorvela-essai-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(cas));
}

// Hands a path over from another thread while this one runs the event loop,
// as the first instance's loop would.
TInstanceUnique::TReponse Transmettre(const QString& nom, const QString& chemin, int essais = 30)
{
    auto reponse = std::async(std::launch::async, [nom, chemin, essais] {
        return TInstanceUnique(nom).Transmettre(chemin, essais);
    });
    while (reponse.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return reponse.get();
}

TEST(InstanceUnique, TheSecondLockFails)
{
    TInstanceUnique premiere(NomEssai("verrou"));
    ASSERT_TRUE(premiere.Premiere());
    TInstanceUnique seconde(NomEssai("verrou"));
    EXPECT_FALSE(seconde.Premiere());
}

TEST(InstanceUnique, ALockLeftByADeadProcessIsTakenOver)
{
    TInstanceUnique instance(NomEssai("mort"));
    // The lock file's form: the process id, the program, the host. A process
    // id above the system's maximum is never running.
    EcrireOctets(instance.CheminVerrou(), QByteArrayLiteral("2147483000\nqorvela\n") + QSysInfo::machineHostName().toUtf8()
                                               + QByteArrayLiteral("\n"));
    EXPECT_TRUE(instance.Premiere());
    TInstanceUnique seconde(NomEssai("mort"));
    EXPECT_FALSE(seconde.Premiere());
}

TEST(InstanceUnique, AcceptsOnlyExistingQv5Files)
{
    TempDir dir;
    const QString qv5 = dir.Chemin(QStringLiteral("a.qv5"));
    const QString majuscules = dir.Chemin(QStringLiteral("B.QV5"));
    const QString qm5 = dir.Chemin(QStringLiteral("c.qm5"));
    const QString txt = dir.Chemin(QStringLiteral("d.txt"));
    for (const QString& f : {qv5, majuscules, qm5, txt})
        EcrireOctets(f, "x");
    QDir(dir.Dossier()).mkdir(QStringLiteral("dossier.qv5"));
    struct Cas {
        QString chemin;
        bool accepte;
    };
    const Cas cas[] = {{qv5, true},
                       {majuscules, true},
                       {qm5, false},
                       {txt, false},
                       {dir.Chemin(QStringLiteral("absent.qv5")), false},
                       {dir.Chemin(QStringLiteral("dossier.qv5")), false},
                       {QStringLiteral("a.qv5"), false}};
    for (const Cas& c : cas)
        EXPECT_EQ(TInstanceUnique::DocumentAcceptable(c.chemin), c.accepte) << qPrintable(c.chemin);
}

TEST(InstanceUnique, HandOverOpensOrRefuses)
{
    TempDir dir;
    const QString qv5 = dir.Chemin(QStringLiteral("a.qv5"));
    const QString txt = dir.Chemin(QStringLiteral("a.txt"));
    EcrireOctets(qv5, "x");
    EcrireOctets(txt, "x");
    TInstanceUnique premiere(NomEssai("remise"));
    ASSERT_TRUE(premiere.Premiere());
    QStringList ouverts;
    int activations = 0;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [&] { ++activations; }));
    EXPECT_EQ(Transmettre(NomEssai("remise"), qv5), TInstanceUnique::rAccepte);
    EXPECT_EQ(ouverts, QStringList{qv5});
    EXPECT_EQ(activations, 1);
    // A refused document opens nothing; the first still comes to the front.
    EXPECT_EQ(Transmettre(NomEssai("remise"), txt), TInstanceUnique::rRefuse);
    EXPECT_EQ(ouverts, QStringList{qv5});
    EXPECT_EQ(activations, 2);
    // Without a document the first instance only comes to the front.
    EXPECT_EQ(Transmettre(NomEssai("remise"), QString()), TInstanceUnique::rAccepte);
    EXPECT_EQ(ouverts, QStringList{qv5});
    EXPECT_EQ(activations, 3);
}

TEST(InstanceUnique, AHandOverDuringTheStartIsRetried)
{
    TempDir dir;
    const QString qv5 = dir.Chemin(QStringLiteral("a.qv5"));
    EcrireOctets(qv5, "x");
    TInstanceUnique premiere(NomEssai("depart"));
    ASSERT_TRUE(premiere.Premiere());
    // The second start comes before the first listens.
    auto reponse = std::async(std::launch::async, [nom = NomEssai("depart"), qv5] {
        return TInstanceUnique(nom).Transmettre(qv5, 100);
    });
    QTest::qWait(250);
    QStringList ouverts;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [] {}));
    while (reponse.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_EQ(reponse.get(), TInstanceUnique::rAccepte);
    EXPECT_EQ(ouverts, QStringList{qv5});
}

// The lock and the socket lie together in the user's runtime folder, so that
// a start reaches the instance that holds the lock whatever temporary folder
// its session gives it.
TEST(InstanceUnique, LockAndSocketShareTheRuntimeFolder)
{
    TempDir runtime;
    TempDir tmp1;
    TempDir tmp2;
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", runtime.Dossier().toUtf8());
    env.Fixer("TMPDIR", tmp1.Dossier().toUtf8());
    const QString qv5 = tmp1.Chemin(QStringLiteral("a.qv5"));
    EcrireOctets(qv5, "x");
    {
        TInstanceUnique premiere(NomEssai("session"));
        EXPECT_EQ(QFileInfo(premiere.CheminVerrou()).absolutePath(), QFileInfo(runtime.Dossier()).absoluteFilePath());
        EXPECT_EQ(QFileInfo(premiere.CheminSocket()).absolutePath(), QFileInfo(runtime.Dossier()).absoluteFilePath());
        ASSERT_TRUE(premiere.Premiere());
        QStringList ouverts;
        ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [] {}));
        EXPECT_TRUE(QFileInfo::exists(premiere.CheminSocket()));
        // Another session of the same user, with a temporary folder of its own.
        qputenv("TMPDIR", tmp2.Dossier().toUtf8());
        TInstanceUnique seconde(NomEssai("session"));
        EXPECT_FALSE(seconde.Premiere());
        EXPECT_EQ(Transmettre(NomEssai("session"), qv5), TInstanceUnique::rAccepte);
        EXPECT_EQ(ouverts, QStringList{qv5});
        EXPECT_FALSE(QFileInfo::exists(tmp1.Chemin(NomEssai("session"))));
    }
}

TEST(InstanceUnique, NoListenerIsReportedAbsent)
{
    EXPECT_EQ(Transmettre(NomEssai("personne"), QStringLiteral("/a.qv5"), 2), TInstanceUnique::rAbsent);
}

TEST(InstanceUnique, AnAlreadyOpenDocumentOpensInAFurtherWindow)
{
    RecordingSink sink;
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    TempDir dir;
    const QString chemin = dir.Chemin(QStringLiteral("minimal.qv5"));
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
    TMDI mdi(false);
    mdi.show();
    mdi.OuvrirDocument(chemin);
    TInstanceUnique premiere(NomEssai("mdi"));
    ASSERT_TRUE(premiere.Premiere());
    ASSERT_TRUE(premiere.Ecouter([&mdi](const QString& c) { mdi.OuvrirDocument(c); }, [] {}));
    EXPECT_EQ(Transmettre(NomEssai("mdi"), chemin), TInstanceUnique::rAccepte);
    ASSERT_EQ(mdi.Fenetres().size(), 2);
    EXPECT_EQ(mdi.Fenetres()[1]->Doc().Sch->FileName, chemin);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], chemin);
}

} // namespace
