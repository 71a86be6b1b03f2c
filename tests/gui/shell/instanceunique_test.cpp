#include "gui/shell/instanceunique.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "../controls/boitemodale.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include "core/platform/messages.h"
#include "gui/shell/verrousdocuments.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <future>
#include <utility>
#include <vector>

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
        return TInstanceUnique(nom).Transmettre(qv5, 100);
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
            return TInstanceUnique(nom).Transmettre(c, 30, attenteMs);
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
        sink.Repondre(c.reponse);
        QuandModale([&c](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            // The file dialog's own question about replacing is not the one here.
            d->setOption(QFileDialog::DontConfirmOverwrite);
            d->setDirectory(QFileInfo(c.cible).absolutePath());
            d->selectFile(QFileInfo(c.cible).fileName());
            auto* boutons = d->findChild<QDialogButtonBox*>();
            ASSERT_NE(boutons, nullptr);
            QTest::mouseClick(boutons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        mdi.Action(QStringLiteral("ComFichierSauverSous"))->trigger();
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].type, mtConfirmation);
        EXPECT_TRUE(sink.messages[0].texte.contains(QString::fromUtf8(c.question))) << qPrintable(sink.messages[0].texte);
        const bool ecrit = c.reponse == mrYes;
        EXPECT_EQ(f->Doc().Sch->FileName, ecrit ? c.cible : source);
        EXPECT_EQ(LireOctets(c.cible) != (c.cible == ailleurs ? marque : avantIci), ecrit);
    }
    EXPECT_EQ(LireOctets(ici), avantIci);
    for (TFenetreDocument* d : mdi.Fenetres())
        d->Doc().Dirty = false;
}

} // namespace
