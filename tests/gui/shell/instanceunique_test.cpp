#include "gui/shell/instanceunique.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "../controls/boitemodale.h"
#include "documentverrouille.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "gui/shell/verrousdocuments.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
        return TInstanceUnique(nom).Transmettre(chemin, {}, essais);
    });
    while (reponse.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    // The request confirmed is acted on from the event loop, once it comes back.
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
        return TInstanceUnique(nom).Transmettre(qv5, {}, 100);
    });
    QTest::qWait(250);
    QStringList ouverts;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [] {}));
    while (reponse.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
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

namespace {

// Answers every box after running an event loop of its own for a while, as a
// box on screen does while the user reads it. Records the boxes.
class BoiteAttente final : public MessageSink {
public:
    explicit BoiteAttente(int ms) : m_ms(ms), m_precedent(MessageSinkActuel()) { InstallerMessageSink(this); }
    ~BoiteAttente() override { InstallerMessageSink(m_precedent); }
    BoiteAttente(const BoiteAttente&) = delete;
    BoiteAttente& operator=(const BoiteAttente&) = delete;

    int AfficherMessage(const QString& texte, TTypeMessage, TBoutonsMessage boutons, int) override
    {
        textes << texte;
        if (pendant)
            pendant();
        QEventLoop boucle;
        QTimer::singleShot(m_ms, &boucle, &QEventLoop::quit);
        boucle.exec();
        if (pendant)
            pendant();
        return boutons == mbOK ? mrOk : mrYes;
    }
    int AfficherMessageCB_YesNo(const QString& t1, const QString&, bool& coche) override
    {
        coche = false;
        return AfficherMessage(t1, mtConfirmation, mbYesNo, 0);
    }
    bool AfficherMessageCB_OK(const QString& t, int, int& resultat, int, TTypeMessage type) override
    {
        resultat = AfficherMessage(t, type, mbOK, 0);
        return false;
    }

    QStringList textes;
    // Called as the box shows and as it closes.
    std::function<void()> pendant;

private:
    int m_ms;
    MessageSink* m_precedent;
};

// Starts each hand-over on a thread of its own, all at once, and runs this
// thread's event loop, as the first instance's, until they have all been
// answered and what they asked for is done (at most a few seconds).
std::vector<TInstanceUnique::TReponse> TransmettreEnsemble(const QString& nom, const QStringList& chemins,
                                                         int attenteMs, const std::function<bool()>& fini,
                                                         int geleMs = 0)
{
    std::vector<std::future<TInstanceUnique::TReponse>> envois;
    for (const QString& c : chemins)
        envois.push_back(std::async(std::launch::async, [nom, c, attenteMs] {
            return TInstanceUnique(nom).Transmettre(c, {}, 30, attenteMs);
        }));
    // A first instance that does not come back to its event loop in time.
    if (geleMs > 0)
        QThread::msleep(static_cast<unsigned long>(geleMs));
    QElapsedTimer limite;
    limite.start();
    const auto prets = [&] {
        for (auto& e : envois)
            if (e.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                return false;
        return true;
    };
    while (!(prets() && fini()) && limite.elapsed() < 20000)
        QTest::qWait(5);
    // What came late would show now.
    QTest::qWait(100);
    std::vector<TInstanceUnique::TReponse> reponses;
    for (auto& e : envois)
        reponses.push_back(e.get());
    return reponses;
}

// Several starts at once while opening a handed-over document runs an event
// loop (a box, the journal), and starts that gave up before the first came
// back: no request is acted on inside another's opening, none twice, and
// none whose sender gave up and went on alone.
TEST(InstanceUnique, HandOverCases)
{
    enum TOuverture { oBoite, oJournal };
    struct Cas {
        const char* nom;
        TOuverture ouverture;
        int documents;
        int attenteMs;   // how long each sender waits for its answer
        int geleMs;      // how long the first keeps away from its event loop
        bool ouverts;    // the first opens them
    };
    const Cas cas[] = {
        {"box", oBoite, 3, 30000, 0, true},
        {"journal", oJournal, 3, 30000, 0, true},
        {"gave-up", oBoite, 2, 200, 700, false},
        {"late-but-waiting", oBoite, 2, 30000, 700, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TempDir dir;
        QStringList chemins;
        for (int i = 0; i < c.documents; ++i) {
            chemins << dir.Chemin(QStringLiteral("doc%1.qv5").arg(i));
            EcrireOctets(chemins.last(), "x");
        }
        BoiteAttente boite(150);
        const QString nom = NomEssai(c.nom);
        TInstanceUnique premiere(nom);
        ASSERT_TRUE(premiere.Premiere());
        QStringList ouverts;
        int activations = 0;
        int profondeur = 0;
        int profondeurMax = 0;
        ASSERT_TRUE(premiere.Ecouter(
            [&](const QString& chemin) {
                profondeurMax = std::max(profondeurMax, ++profondeur);
                ouverts << chemin;
                if (c.ouverture == oBoite) {
                    AfficherMessage(QStringLiteral("Le fichier a été lu avec des corrections:"), mtWarning, mbOK);
                } else {
                    // The journal lets the event loop run as it writes.
                    QElapsedTimer t;
                    t.start();
                    while (t.elapsed() < 150)
                        QCoreApplication::processEvents();
                }
                --profondeur;
            },
            [&] { ++activations; }));
        const auto reponses = TransmettreEnsemble(
            nom, chemins, c.attenteMs, [&] { return !c.ouverts || ouverts.size() >= c.documents; }, c.geleMs);
        for (const TInstanceUnique::TReponse r : reponses)
            EXPECT_EQ(r, c.ouverts ? TInstanceUnique::rAccepte : TInstanceUnique::rAbsent);
        ouverts.sort();
        EXPECT_EQ(ouverts, c.ouverts ? chemins : QStringList());
        EXPECT_EQ(activations, c.ouverts ? c.documents : 0);
        EXPECT_LE(profondeurMax, 1);
    }
}

// The program opens its own documents while starts come: a handed-over
// document opens once the box of the one being opened is answered, never
// behind it, and each document once.
TEST(InstanceUnique, HandedOverDocumentsWaitForTheOpeningInProgress)
{
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    TempDir dir;
    QStringList chemins;
    for (int i = 0; i < 4; ++i) {
        chemins << dir.Chemin(QStringLiteral("remarques%1.qv5").arg(i));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/feuille_absente.qv5")), chemins.last()));
    }
    BoiteAttente boite(200);
    TMDI mdi(false);
    mdi.show();
    int fenetresAvant = -1;
    int ouvertesDerriere = 0;
    boite.pendant = [&] {
        const int n = static_cast<int>(mdi.Fenetres().size());
        if (fenetresAvant < 0) {
            fenetresAvant = n;
            return;
        }
        ouvertesDerriere += n - fenetresAvant;
        fenetresAvant = -1;
    };
    const QString nom = NomEssai("boite");
    TInstanceUnique premiere(nom);
    ASSERT_TRUE(premiere.Premiere());
    ASSERT_TRUE(premiere.Ecouter([&mdi](const QString& c) { mdi.OuvrirDocument(c); }, [] {},
                                 [&mdi] { return mdi.OuvertureEnCours(); }));
    std::vector<std::future<TInstanceUnique::TReponse>> envois;
    for (int i = 1; i < 4; ++i)
        envois.push_back(std::async(std::launch::async, [nom, c = chemins[i]] {
            return TInstanceUnique(nom).Transmettre(c);
        }));
    // The program's own document, read while the others are handed over.
    mdi.OuvrirDocument(chemins[0]);
    QElapsedTimer limite;
    limite.start();
    while (mdi.Fenetres().size() < 4 && limite.elapsed() < 20000)
        QTest::qWait(5);
    for (auto& e : envois)
        EXPECT_EQ(e.get(), TInstanceUnique::rAccepte);
    QTest::qWait(100);
    ASSERT_GE(boite.textes.size(), 1);
    EXPECT_EQ(ouvertesDerriere, 0);
    QStringList ouverts;
    for (TFenetreDocument* f : mdi.Fenetres())
        ouverts << f->Doc().Sch->FileName;
    ouverts.sort();
    EXPECT_EQ(ouverts, chemins);
}

TEST(InstanceUnique, ASocketPathThatIsAFolderIsSaid)
{
    TempDir runtime;
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", runtime.Dossier().toUtf8());
    TInstanceUnique premiere(NomEssai("dossier"));
    ASSERT_TRUE(premiere.Premiere());
    ASSERT_TRUE(QDir().mkpath(premiere.CheminSocket()));
    EXPECT_FALSE(premiere.Ecouter([](const QString&) {}, [] {}));
    EXPECT_TRUE(premiere.ErreurEcoute().contains(premiere.CheminSocket())) << qPrintable(premiere.ErreurEcoute());
    EXPECT_TRUE(premiere.ErreurEcoute().contains(QStringLiteral("est un dossier")));
    EXPECT_TRUE(QFileInfo(premiere.CheminSocket()).isDir());
}

// A runtime folder whose path leaves no room for the socket's name in the
// system's field: the first start says so, rather than an error that names
// no cause, and a further start finds no one at once.
TEST(InstanceUnique, ARuntimeFolderTooLongForASocketIsSaid)
{
    TempDir racine;
    QString runtime = racine.Dossier();
    while (runtime.size() < 120)
        runtime += QStringLiteral("/dossier-d-execution");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    TInstanceUnique premiere(NomEssai("long"));
    ASSERT_TRUE(premiere.CheminSocket().startsWith(runtime + QLatin1Char('/'))) << qPrintable(premiere.CheminSocket());
    ASSERT_TRUE(premiere.Premiere());
    EXPECT_FALSE(premiere.Ecouter([](const QString&) {}, [] {}));
    EXPECT_TRUE(premiere.ErreurEcoute().contains(premiere.CheminSocket())) << qPrintable(premiere.ErreurEcoute());
    EXPECT_TRUE(premiere.ErreurEcoute().contains(QStringLiteral("trop long"))) << qPrintable(premiere.ErreurEcoute());
    EXPECT_FALSE(premiere.ErreurEcoute().contains(QStringLiteral("aucun programme"))) << qPrintable(premiere.ErreurEcoute());
    EXPECT_EQ(Transmettre(NomEssai("long"), QStringLiteral("/a.qv5"), 2), TInstanceUnique::rAbsent);
}

// Two instances, each with its own record of what it holds open.
TEST(InstanceUnique, DocumentLocksAreSeenByTheOtherInstances)
{
    TempDir runtime;
    TempDir dir;
    const QString doc = dir.Chemin(QStringLiteral("a.qv5"));
    const QString autreDoc = dir.Chemin(QStringLiteral("b.qv5"));
    EcrireOctets(doc, "x");
    EcrireOctets(autreDoc, "x");
    const QString lien = dir.Chemin(QStringLiteral("lien.qv5"));
    ASSERT_TRUE(QFile::link(doc, lien));
    TVerrousDocuments ici(runtime.Dossier());
    TVerrousDocuments ailleurs(runtime.Dossier());
    const int w1 = 0;
    const int w2 = 0;
    EXPECT_FALSE(ailleurs.OuvertAilleurs(doc));
    ici.Tenir(&w1, doc);
    ici.Tenir(&w2, lien);
    EXPECT_TRUE(ici.Tenu(doc));
    EXPECT_FALSE(ici.OuvertAilleurs(doc));
    EXPECT_TRUE(ailleurs.OuvertAilleurs(doc));
    EXPECT_TRUE(ailleurs.OuvertAilleurs(lien));
    EXPECT_FALSE(ailleurs.OuvertAilleurs(autreDoc));
    // Held while one window still shows it.
    ici.Lacher(&w1);
    EXPECT_TRUE(ailleurs.OuvertAilleurs(doc));
    // Saved under another name: the lock follows.
    ici.Tenir(&w2, autreDoc);
    EXPECT_FALSE(ailleurs.OuvertAilleurs(doc));
    EXPECT_TRUE(ailleurs.OuvertAilleurs(autreDoc));
    ici.Lacher(&w2);
    EXPECT_FALSE(ailleurs.OuvertAilleurs(autreDoc));
    // A lock left by a process that is gone is taken over.
    EcrireOctets(ici.CheminVerrou(doc), QByteArrayLiteral("2147483000\nqorvela\n") + QSysInfo::machineHostName().toUtf8()
                                            + QByteArrayLiteral("\n"));
    EXPECT_FALSE(ailleurs.OuvertAilleurs(doc));
    ailleurs.Tenir(&w1, doc);
    EXPECT_TRUE(ailleurs.Tenu(doc));
    EXPECT_TRUE(ici.OuvertAilleurs(doc));
}

// The main window says that another instance has the document open, as it
// says so of its own windows, and holds what it opens against the others.
TEST(InstanceUnique, TheMainWindowSaysADocumentIsOpenInAnotherInstance)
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
    TVerrousDocuments autre;
    mdi.OuvrirDocument(chemin);
    ASSERT_EQ(mdi.Fenetres().size(), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(autre.OuvertAilleurs(chemin));
    qobject_cast<QMdiSubWindow*>(mdi.Fenetres()[0]->Widget()->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(mdi.Fenetres().isEmpty());
    EXPECT_FALSE(autre.OuvertAilleurs(chemin));

    const int fenetre = 0;
    autre.Tenir(&fenetre, chemin);
    struct Cas {
        int reponse;
        int fenetres;
    };
    for (const Cas& c : {Cas{mrNo, 0}, Cas{mrYes, 1}}) {
        sink.messages.clear();
        sink.Repondre(c.reponse);
        mdi.OuvrirFichiers({chemin});
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].type, mtConfirmation);
        EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("déjà ouvert dans un autre Qorvela lancé")));
        EXPECT_EQ(mdi.Fenetres().size(), c.fenetres);
    }
}

// Save As over a file that another instance, or another window here, has
// open asks first, as opening it does: No writes nothing and keeps the name,
// Yes writes over it.
TEST(InstanceUnique, SaveAsOverADocumentOpenElsewhereAsksFirst)
{
    RecordingSink sink;
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    TempDir dir;
    const auto copie = [&dir](const QString& nom) {
        const QString chemin = dir.Chemin(nom);
        EXPECT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
        QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return chemin;
    };
    const QString source = copie(QStringLiteral("source.qv5"));
    const QString ici = copie(QStringLiteral("ici.qv5"));
    const QString ailleurs = dir.Chemin(QStringLiteral("ailleurs.qv5"));
    const QByteArray marque("pas encore sauvé");
    EcrireOctets(ailleurs, marque);
    TMDI mdi(false);
    mdi.show();
    TVerrousDocuments autre;
    const int fenetre = 0;
    autre.Tenir(&fenetre, ailleurs);
    mdi.OuvrirDocument(ici);
    mdi.OuvrirDocument(source);
    ASSERT_EQ(mdi.Fenetres().size(), 2);
    TFenetreDocument* f = mdi.FenetreActive();
    ASSERT_EQ(f->Doc().Sch->FileName, source);
    const QByteArray avantIci = LireOctets(ici);

    struct Cas {
        QString cible;
        const char* question;
        int reponse;
    };
    const Cas cas[] = {
        {ailleurs, "déjà ouvert dans un autre Qorvela lancé", mrNo},
        {ici, "Ce fichier est déjà ouvert.", mrNo},
        {ailleurs, "déjà ouvert dans un autre Qorvela lancé", mrYes},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cible.toStdString() + " " + std::to_string(c.reponse));
        sink.messages.clear();
        // The file exists: the dialog asks first whether to replace it, then
        // the program whether to take it from the window that has it.
        sink.Repondre(mrYes);
        sink.Repondre(c.reponse);
        QuandModale([&c](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->setDirectory(QFileInfo(c.cible).absolutePath());
            d->selectFile(QFileInfo(c.cible).fileName());
            auto* boutons = d->findChild<QDialogButtonBox*>();
            ASSERT_NE(boutons, nullptr);
            QTest::mouseClick(boutons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        mdi.Action(QStringLiteral("ComFichierSauverSous"))->trigger();
        ASSERT_EQ(sink.messages.size(), 2);
        EXPECT_TRUE(sink.messages[0].texte.contains(c.cible + QStringLiteral(" existe déjà")))
            << qPrintable(sink.messages[0].texte);
        EXPECT_EQ(sink.messages[1].type, mtConfirmation);
        EXPECT_TRUE(sink.messages[1].texte.contains(QString::fromUtf8(c.question))) << qPrintable(sink.messages[1].texte);
        const bool ecrit = c.reponse == mrYes;
        EXPECT_EQ(f->Doc().Sch->FileName, ecrit ? c.cible : source);
        EXPECT_EQ(LireOctets(c.cible) != (c.cible == ailleurs ? marque : avantIci), ecrit);
    }
    EXPECT_EQ(LireOctets(ici), avantIci);
    for (TFenetreDocument* d : mdi.Fenetres())
        d->Doc().Dirty = false;
}

} // namespace

namespace {

// Hands a path over with the lines of the files the sender set aside.
TInstanceUnique::TReponse TransmettreAvecRefus(const QString& nom, const QString& chemin, const QStringList& refus)
{
    auto reponse = std::async(std::launch::async, [nom, chemin, refus] {
        return TInstanceUnique(nom).Transmettre(chemin, refus, 30);
    });
    while (reponse.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return reponse.get();
}

// Any name the system allows goes over whole and opens as itself, once; a
// name made to look like the exchange's own words opens nothing else.
TEST(InstanceUnique, HandOverCarriesEveryNameWhole)
{
    TempDir dir;
    const QString d = dir.Dossier() + QLatin1Char('/');
    // What a name cut at its line breaks would open instead.
    for (const char* leurre : {"A.qv5", "B", "OUVRIR", ".qv5"})
        EcrireOctets(d + QLatin1String(leurre), "x");
    // A path of about 4 KB: the system's limit is 4096 bytes.
    QString profond = d;
    for (int i = 0; i < 19; ++i)
        profond += QString(200, QLatin1Char(static_cast<char>('0' + i % 10))) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(profond));
    const QString long4k = profond + QString(190, QLatin1Char('n')) + QStringLiteral(".qv5");
    ASSERT_GT(QFile::encodeName(long4k).size(), 4000);

    const QString noms[] = {
        d + QStringLiteral("A.qv5\nOUVRIR\n.qv5"),
        d + QStringLiteral("B\n.qv5"),
        d + QStringLiteral("tab\tulation.qv5"),
        d + QStringLiteral("retour\r.qv5"),
        d + QStringLiteral("\r\n.qv5"),
        d + QString::fromUtf8("ctl\x01\x02\x1b[31m\x7f.qv5"),
        d + QStringLiteral("-tiret.qv5"),
        d + QStringLiteral("--help.qv5"),
        d + QStringLiteral(" espaces .qv5"),
        d + QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xc3\xbf\xc3\x97\xc2\xa0\xc2\xab.qv5"),
        long4k,
    };
    const QString nom = NomEssai("noms");
    TInstanceUnique premiere(nom);
    ASSERT_TRUE(premiere.Premiere());
    QStringList ouverts;
    QStringList evenements;
    QList<QStringList> refus;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [&] { evenements << "activer"; }, {},
                                 [&](const QStringList& r) {
                                     refus << r;
                                     evenements << "refus";
                                 }));
    for (const QString& n : noms) {
        SCOPED_TRACE(QFile::encodeName(n).toPercentEncoding().toStdString());
        EcrireOctets(n, "x");
        ASSERT_TRUE(QFileInfo::exists(n));
        ouverts.clear();
        EXPECT_EQ(Transmettre(nom, n), TInstanceUnique::rAccepte);
        EXPECT_EQ(ouverts, QStringList{n});
    }
    EXPECT_TRUE(refus.isEmpty());

    // A name refused is told, whole, by the instance that shows the windows,
    // after its window came forward; nothing opens.
    struct Refuse {
        QString chemin;
        const char* raison;
    };
    EcrireOctets(d + QStringLiteral("C\n.txt"), "x");
    const Refuse refuses[] = {
        {d + QStringLiteral("C\n.txt"), "ce n'est pas un document Qorvela (.qv5)"},
        {d + QStringLiteral("absent\nOUVRIR\n.qv5"), "fichier introuvable"},
    };
    for (const Refuse& r : refuses) {
        refus.clear();
        evenements.clear();
        ouverts.clear();
        EXPECT_EQ(Transmettre(nom, r.chemin), TInstanceUnique::rRefuse);
        EXPECT_TRUE(ouverts.isEmpty());
        ASSERT_EQ(refus.size(), 1);
        ASSERT_EQ(refus[0].size(), 1);
        EXPECT_TRUE(refus[0][0].startsWith(QStringLiteral("« %1 » : %2").arg(r.chemin, QString::fromUtf8(r.raison))))
            << qPrintable(refus[0][0]);
        EXPECT_EQ(evenements, (QStringList{"activer", "refus"}));
    }

    // The files a second start set aside are told by the first, once, with
    // the document it hands over or alone.
    const QStringList lignes{QStringLiteral("« /nulle/part.qv5 » : fichier introuvable"),
                             QStringLiteral("« a\nb.txt » : ce n'est pas un document Qorvela (.qv5)")};
    for (const QString& chemin : {noms[0], QString()}) {
        refus.clear();
        ouverts.clear();
        EXPECT_EQ(TransmettreAvecRefus(nom, chemin, lignes), TInstanceUnique::rAccepte);
        EXPECT_EQ(refus, QList<QStringList>{lignes});
        EXPECT_EQ(ouverts, chemin.isEmpty() ? QStringList() : QStringList{chemin});
    }
}

// What does not come in the exchange's own form is dropped unread: a sender
// speaking in lines, one whose length runs past what it sends.
TEST(InstanceUnique, ARequestOfAnotherFormOpensNothing)
{
    TempDir dir;
    const QString qv5 = dir.Chemin(QStringLiteral("a.qv5"));
    EcrireOctets(qv5, "x");
    const QString nom = NomEssai("forme");
    TInstanceUnique premiere(nom);
    ASSERT_TRUE(premiere.Premiere());
    QStringList ouverts;
    int activations = 0;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [&] { ++activations; }));
    QByteArray demesure;
    {
        QDataStream flux(&demesure, QIODevice::WriteOnly);
        flux << quint32(0x51564932) << quint32(0x7ffffff0);
    }
    const QByteArray envois[] = {qv5.toUtf8() + "\nOUVRIR\n", demesure + QByteArray(300 * 1024, 'a') + "OUVRIR\n"};
    for (const QByteArray& e : envois) {
        auto fin = std::async(std::launch::async, [&] {
            QLocalSocket s;
            s.connectToServer(premiere.CheminSocket());
            if (!s.waitForConnected(2000))
                return QByteArray("pas de connexion");
            s.write(e);
            s.waitForBytesWritten(2000);
            s.waitForReadyRead(1000);
            return s.readAll();
        });
        while (fin.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        EXPECT_EQ(fin.get(), QByteArray());
        QTest::qWait(50);
    }
    EXPECT_TRUE(ouverts.isEmpty());
    EXPECT_EQ(activations, 0);
}

QString UtilisateurCourant()
{
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString();
}

// The instance folder is used only when it is the user's alone. Whatever the
// temporary folder holds in its place, the program takes a private folder of
// its own and says so once.
TEST(InstanceUnique, TheInstanceFolderIsTheUsersAlone)
{
    const bool root = ::geteuid() == 0;
    const auto droits = [](const QString& c, mode_t m) { ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), m), 0); };
    struct Cas {
        const char* nom;
        std::function<void(const QString&)> preparer;
        bool utilise;
        bool seulementRoot;
    };
    const Cas cas[] = {
        {"absent", [](const QString&) {}, true, false},
        {"privé", [&](const QString& c) { ASSERT_TRUE(QDir().mkdir(c)); droits(c, 0700); }, true, false},
        {"ouvert à tous", [&](const QString& c) { ASSERT_TRUE(QDir().mkdir(c)); droits(c, 01777); }, false, false},
        {"groupe", [&](const QString& c) { ASSERT_TRUE(QDir().mkdir(c)); droits(c, 0770); }, false, false},
        {"lisible des autres", [&](const QString& c) { ASSERT_TRUE(QDir().mkdir(c)); droits(c, 0705); }, false, false},
        {"à un autre utilisateur",
         [&](const QString& c) {
             ASSERT_TRUE(QDir().mkdir(c));
             droits(c, 0700);
             ASSERT_EQ(::chown(QFile::encodeName(c).constData(), 65534, 65534), 0);
         },
         false, true},
        {"lien vers un dossier privé",
         [&](const QString& c) {
             const QString cible = c + QStringLiteral("-cible");
             ASSERT_TRUE(QDir().mkdir(cible));
             droits(cible, 0700);
             ASSERT_TRUE(QFile::link(cible, c));
         },
         false, false},
        {"fichier", [](const QString& c) { EcrireOctets(c, "x"); }, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.seulementRoot && !root) {
            std::printf("[ SKIPPED  ] %s: only root can give a folder to another user\n", c.nom);
            continue;
        }
        TempDir tmp;
        TempDir cache;
        Environnement env;
        env.Fixer("XDG_RUNTIME_DIR", QByteArray());
        env.Fixer("TMPDIR", QFile::encodeName(tmp.Dossier()));
        env.Fixer("XDG_CACHE_HOME", QFile::encodeName(cache.Dossier()));
        const QString partage = tmp.Dossier() + QStringLiteral("/qorvela-%1").arg(::getuid());
        // Qt's own name for it too, made the same way.
        const QString partageQt = tmp.Dossier() + QStringLiteral("/runtime-") + UtilisateurCourant();
        c.preparer(partage);
        c.preparer(partageQt);
        const QFileInfo avant(partage);

        QString avertissement;
        const QString dossier = TInstanceUnique::DossierInstance(&avertissement);
        EXPECT_EQ(TInstanceUnique::RaisonDossierRefuse(dossier, ::geteuid()), QString()) << qPrintable(dossier);
        TInstanceUnique instance(NomEssai("dossier"));
        EXPECT_EQ(QFileInfo(instance.CheminSocket()).path(), dossier);
        EXPECT_EQ(QFileInfo(instance.CheminVerrou()).path(), dossier);
        if (c.utilise) {
            EXPECT_EQ(dossier, partage);
            EXPECT_EQ(avertissement, QString());
            continue;
        }
        EXPECT_NE(dossier, partage);
        EXPECT_NE(dossier, partageQt);
        EXPECT_FALSE(dossier.startsWith(partage + QLatin1Char('/')));
        EXPECT_TRUE(dossier.startsWith(cache.Dossier())) << qPrintable(dossier);
        EXPECT_TRUE(avertissement.contains(QStringLiteral("« %1 » : ").arg(partage))) << qPrintable(avertissement);
        // Said once, not at every start.
        QString encore;
        EXPECT_EQ(TInstanceUnique::DossierInstance(&encore), dossier);
        EXPECT_EQ(encore, QString());
        // What was there is left as it was.
        const QFileInfo apres(partage);
        EXPECT_EQ(apres.isSymLink(), avant.isSymLink());
        EXPECT_EQ(apres.isDir(), avant.isDir());
        EXPECT_EQ(apres.permissions(), avant.permissions());
    }
}

// Another user's folder made beforehand, with a listener in it: the user's
// starts never reach it, and the first instance listens where they look.
TEST(InstanceUnique, AListenerInAnotherUsersFolderReceivesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    TempDir tmp;
    TempDir cache;
    TempDir docs;
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", QByteArray());
    env.Fixer("TMPDIR", QFile::encodeName(tmp.Dossier()));
    env.Fixer("XDG_CACHE_HOME", QFile::encodeName(cache.Dossier()));
    const QString nom = NomEssai("piege");
    QLocalServer piege;
    for (const QString& d : {tmp.Dossier() + QStringLiteral("/qorvela-%1").arg(::getuid()),
                             tmp.Dossier() + QStringLiteral("/runtime-") + UtilisateurCourant()}) {
        ASSERT_TRUE(QDir().mkdir(d));
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 01777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(d).constData(), 65534, 65534), 0);
    }
    ASSERT_TRUE(piege.listen(tmp.Dossier() + QStringLiteral("/qorvela-%1/").arg(::getuid()) + nom
                             + QStringLiteral(".socket")));
    const QString qv5 = docs.Chemin(QStringLiteral("secret.qv5"));
    EcrireOctets(qv5, "x");

    // No first instance yet: the start finds nobody, and works on its own.
    auto seul = std::async(std::launch::async, [nom, qv5] { return TInstanceUnique(nom).Transmettre(qv5, {}, 2, 500); });
    while (seul.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_EQ(seul.get(), TInstanceUnique::rAbsent);
    EXPECT_FALSE(piege.hasPendingConnections());

    TInstanceUnique premiere(nom);
    ASSERT_TRUE(premiere.Premiere());
    QStringList ouverts;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [] {}));
    EXPECT_EQ(Transmettre(nom, qv5), TInstanceUnique::rAccepte);
    EXPECT_EQ(ouverts, QStringList{qv5});
    EXPECT_FALSE(piege.hasPendingConnections());
}

// A sibling program is reached in the user's runtime folder, never by a
// listener of the same name in the shared temporary folder.
TEST(InstanceUnique, SiblingProgramsAreReachedInTheUsersFolder)
{
    const QString classe = NomEssai("frere");
    QLocalServer piege;
    QLocalServer::removeServer(QDir::tempPath() + QLatin1Char('/') + classe);
    ASSERT_TRUE(piege.listen(QDir::tempPath() + QLatin1Char('/') + classe));
    EXPECT_FALSE(EnvoyerMessageFrere(classe, 1169, QStringLiteral("/docs/secret.tra")));
    EXPECT_FALSE(piege.hasPendingConnections());
    QLocalServer frere;
    ASSERT_TRUE(frere.listen(CheminServeurFrere(classe)));
    EXPECT_EQ(QFileInfo(frere.fullServerName()).path(), TInstanceUnique::DossierInstance());
    EXPECT_TRUE(EnvoyerMessageFrere(classe, 1169, QStringLiteral("/docs/secret.tra")));
    EXPECT_TRUE(frere.hasPendingConnections() || frere.waitForNewConnection(2000));
    EXPECT_FALSE(piege.hasPendingConnections());
}

void Vieillir(const QString& chemin)
{
    const timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
}

// A lock that no running instance holds, whatever it is, is replaced and the
// document opens without the question; one that cannot be replaced is told
// once, with the reason, and the document opens all the same. A live lock,
// or one just being written, still holds.
TEST(InstanceUnique, ADamagedDocumentLockIsReplaced)
{
    RecordingSink sink;
    TempDir dir;
    TempDir ailleurs;
    const QString doc = dir.Chemin(QStringLiteral("a.qv5"));
    EcrireOctets(doc, "x");
    // A lock held by this running process, elsewhere.
    QLockFile vivant(ailleurs.Chemin(QStringLiteral("vivant.lock")));
    ASSERT_TRUE(vivant.tryLock(0));
    const QByteArray sansProcessus = QByteArrayLiteral("0\nqorvela\n") + QSysInfo::machineHostName().toUtf8() + "\n";
    struct Cas {
        const char* nom;
        std::function<void(const QString&)> abimer;
        bool remplace;
        bool tenuAilleurs;
    };
    const Cas cas[] = {
        {"dossier", [](const QString& v) { ASSERT_TRUE(QDir().mkdir(v)); }, true, false},
        {"lien vers un verrou vivant", [&](const QString& v) { ASSERT_TRUE(QFile::link(vivant.fileName(), v)); },
         true, false},
        {"lien cassé", [](const QString& v) { ASSERT_TRUE(QFile::link(v + QStringLiteral(".nulle-part"), v)); },
         true, false},
        {"vide",
         [](const QString& v) {
             EcrireOctets(v, QByteArray());
             Vieillir(v);
         },
         true, false},
        {"n'importe quoi",
         [](const QString& v) {
             EcrireOctets(v, QByteArray("\xff\xfe\x00zz\n\n", 7));
             Vieillir(v);
         },
         true, false},
        {"sans processus",
         [&](const QString& v) {
             EcrireOctets(v, sansProcessus);
             Vieillir(v);
         },
         true, false},
        {"illisible",
         [](const QString& v) {
             EcrireOctets(v, "verrou");
             QFile::setPermissions(v, {});
             Vieillir(v);
         },
         true, false},
        {"dossier plein",
         [](const QString& v) {
             ASSERT_TRUE(QDir().mkdir(v));
             EcrireOctets(v + QStringLiteral("/dedans"), "x");
         },
         false, false},
        // Made an instant ago and not yet written: another start is writing it.
        {"vide, en cours d'écriture", [](const QString& v) { EcrireOctets(v, QByteArray()); }, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TempDir runtime;
        sink.messages.clear();
        TVerrousDocuments ici(runtime.Dossier());
        c.abimer(ici.CheminVerrou(doc));
        const int fenetre = 0;
        EXPECT_EQ(ici.OuvertAilleurs(doc), c.tenuAilleurs);
        ici.Tenir(&fenetre, doc);
        EXPECT_EQ(ici.OuvertAilleurs(doc), false);
        EXPECT_EQ(ici.Tenu(doc), c.remplace);
        if (c.remplace) {
            EXPECT_TRUE(sink.messages.isEmpty());
            // Now a true lock, that the others see.
            EXPECT_TRUE(TVerrousDocuments(runtime.Dossier()).OuvertAilleurs(doc));
        } else if (!c.tenuAilleurs) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.messages[0].texte.contains(ici.CheminVerrou(doc)));
            EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("ne peut être remplacé : le dossier n'est pas vide")))
                << qPrintable(sink.messages[0].texte);
            EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Le document s'ouvre")));
            // Told once.
            ici.Lacher(&fenetre);
            ici.Tenir(&fenetre, doc);
            EXPECT_EQ(sink.messages.size(), 1);
        }
        ici.Lacher(&fenetre);
        EXPECT_TRUE(QFileInfo::exists(vivant.fileName()));
    }

    // The instance's own lock likewise: a damaged one makes no phantom
    // instance to hand the documents to.
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("instance: ") + c.nom);
        TempDir runtime;
        Environnement env;
        env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime.Dossier()));
        TInstanceUnique instance(NomEssai("abime"));
        c.abimer(instance.CheminVerrou());
        EXPECT_EQ(instance.Premiere(), c.remplace);
        EXPECT_EQ(instance.ErreurVerrou().isEmpty(), c.remplace || c.tenuAilleurs) << qPrintable(instance.ErreurVerrou());
    }
}

// Through the main window: a document whose lock is damaged opens at once,
// without asking whether another Qorvela has it open.
TEST(InstanceUnique, ADocumentWithADamagedLockOpensWithoutTheQuestion)
{
    DocumentVerrouille d;
    const QString& chemin = d.chemin;
    const QString& verrou = d.verrou;
    TMDI& mdi = *d.mdi;
    RecordingSink& sink = d.sink;
    ASSERT_EQ(QFileInfo(verrou).path(), d.runtime.Dossier());
    ASSERT_TRUE(QDir().mkdir(verrou));
    mdi.OuvrirFichiers({chemin});
    EXPECT_TRUE(sink.messages.isEmpty()) << qPrintable(sink.messages.value(0).texte);
    ASSERT_EQ(mdi.Fenetres().size(), 1);
    EXPECT_TRUE(mdi.VerrousDocuments().Tenu(chemin));
}

} // namespace
