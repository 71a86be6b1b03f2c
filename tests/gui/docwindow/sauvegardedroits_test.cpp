// Saving through the document window: the copies and the start-page picture
// of a private document are as private as it, a document opened through a
// link of the user's own is saved into the file the link leads to, and
// shifting the backup copies of a large document reads none of them.

#include "core/foundation/dossiers.h"
#include "core/model/objects/texte.h"
#include "fenetretest.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat Etat(const QString& chemin)
{
    struct stat e {};
    EXPECT_EQ(::lstat(QFile::encodeName(chemin).constData(), &e), 0) << chemin.toStdString();
    return e;
}

// A line of /proc/self/status, in kB.
long LigneEtat(const char* nom)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(nom))
            return l.mid(static_cast<qsizetype>(std::strlen(nom))).trimmed().split(' ').value(0).toLong();
    return -1;
}

class SauvegardeFenetre : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    QMdiArea zone;
    TChild* child = nullptr;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = true;
        OptionCAO.Bak.Nombre = 3;
        OptionCAO.Bak.UseAutreDir = false;
        OptionCAO.AfficherApercuMDI = true;
        zone.resize(900, 700);
        zone.show();
    }
    void TearDown() override
    {
        if (child)
            child->Doc().Dirty = false;
    }
    QString Document(const QString& nom) const
    {
        const QString chemin = dir.Chemin(nom);
        EXPECT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), chemin));
        return chemin;
    }
    void Ouvrir(const QString& chemin)
    {
        sink.Repondre(mrOk); // the missing images of the fixture
        child = new TChild(hote, 3, chemin, QString(), true);
        QMdiSubWindow* fenetre = zone.addSubWindow(child);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
        QApplication::processEvents();
        sink.messages.clear();
    }
    // A change, then Ctrl+S's command.
    void ChangerEtSauver(int x)
    {
        child->Doc().Sch->Dive.Origine = {x, 400};
        child->Doc().Dirty = true;
        ASSERT_TRUE(child->MenuFichierSauver(false));
    }
};

// Under the usual umask, the copies of a private document were made 0644 in
// the user's primary group: each copy, the daily one and the start-page
// picture take the document's rights and group, and a copy an older version
// left open is closed as it is shifted.
TEST_F(SauvegardeFenetre, ThePrivateDocumentsCopiesStayPrivate)
{
    const mode_t ancien = ::umask(022);
    const struct {
        const char* nom;
        mode_t droits;
        gid_t groupe;
    } cas[] = {{"privé", 0600, ::getegid()}, {"privé au groupe", 0660, ::geteuid() == 0 ? 4242u : ::getegid()}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = Document(QStringLiteral("plan %1.qv5").arg(c.droits, 0, 8));
        ASSERT_EQ(::chown(QFile::encodeName(chemin).constData(), static_cast<uid_t>(-1), c.groupe), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), c.droits), 0);
        // A copy made by an older version, open to all.
        const QString ancienne = dir.Chemin(QStringLiteral("plan %1-0-qv5.bak").arg(c.droits, 0, 8));
        EcrireOctets(ancienne, "ancienne copie");
        ASSERT_EQ(::chmod(QFile::encodeName(ancienne).constData(), 0644), 0);
        Ouvrir(chemin);
        ChangerEtSauver(500);
        ChangerEtSauver(600);
        ASSERT_TRUE(child->SauverFichierBakJour());
        child->ApercuFichier_CreerImageApercu();

        const QString base = dir.Chemin(QStringLiteral("plan %1").arg(c.droits, 0, 8));
        QStringList copies = {base + QStringLiteral("-0-qv5.bak"), base + QStringLiteral("-1-qv5.bak"),
                              base + QStringLiteral("-2-qv5.bak"), CheminImageApercu(chemin)};
        for (const QString& n : QDir(dir.Dossier()).entryList({QFileInfo(base).fileName() + QStringLiteral(" - Sauvegarde *")}))
            copies << dir.Chemin(n);
        ASSERT_EQ(copies.size(), 5) << QDir(dir.Dossier()).entryList().join(QLatin1Char(' ')).toStdString();
        for (const QString& f : copies) {
            SCOPED_TRACE(f.toStdString());
            const struct stat e = Etat(f);
            EXPECT_EQ(e.st_mode & 07777, c.droits);
            EXPECT_EQ(e.st_gid, c.groupe);
        }
        EXPECT_EQ(Etat(chemin).st_mode & 07777, c.droits);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        child->Doc().Dirty = false;
        delete child->parentWidget();
        child = nullptr;
        QApplication::processEvents();
    }
    ::umask(ancien);
}

// A document opened through a link of the user's own (into a synced folder,
// say) is saved into the file the link led to when it was opened, with that
// file's rights; the link stays, and its copies are made beside it.
TEST_F(SauvegardeFenetre, ADocumentOpenedThroughALinkIsSavedIntoItsTarget)
{
    TempDir synchro;
    const QString cible = synchro.Chemin(QStringLiteral("plan.qv5"));
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), cible));
    ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0640), 0);
    const QByteArray avant = LireOctets(cible);
    const QString lien = dir.Chemin(QStringLiteral("plan.qv5"));
    ASSERT_TRUE(QFile::link(cible, lien));
    Ouvrir(lien);

    // The link is changed after the opening: the save still goes where the
    // document came from.
    const QString autre = synchro.Chemin(QStringLiteral("autre.qv5"));
    EcrireOctets(autre, "autre");
    ASSERT_TRUE(QFile::remove(lien));
    ASSERT_TRUE(QFile::link(cible, lien));

    ChangerEtSauver(700);

    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(QFileInfo(lien).symLinkTarget(), cible);
    EXPECT_NE(LireOctets(cible), avant);
    EXPECT_EQ(Etat(cible).st_mode & 07777, 0640u);
    EXPECT_TRUE(S_ISREG(Etat(cible).st_mode));
    EXPECT_EQ(LireOctets(autre), QByteArray("autre"));
    const QString copie0 = dir.Chemin(QStringLiteral("plan-0-qv5.bak"));
    EXPECT_TRUE(S_ISREG(Etat(copie0).st_mode));
    EXPECT_EQ(LireOctets(copie0), LireOctets(cible));
    EXPECT_EQ(Etat(copie0).st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(synchro.Dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("autre.qv5"), QStringLiteral("plan.qv5")}));
    EXPECT_EQ(child->Doc().Sch->FileName, lien);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();

    // Saved under another name, the document is written at that name.
    const QString ailleurs = dir.Chemin(QStringLiteral("ailleurs.qv5"));
    ASSERT_TRUE(QFile::link(cible, ailleurs));
    const QByteArray enregistre = LireOctets(cible);
    child->Doc().Sch->FileName = ailleurs;
    ChangerEtSauver(800);
    EXPECT_FALSE(QFileInfo(ailleurs).isSymLink());
    EXPECT_EQ(LireOctets(cible), enregistre);
}

// The second save of a large document shifts its copies: a copy read whole
// into memory raised the peak by the document's size; moved, it raises it
// by little more than the writer's pieces.
TEST_F(SauvegardeFenetre, ShiftingTheCopiesOfALargeDocumentReadsNoneOfThem)
{
    const QString chemin = Document(QStringLiteral("grand.qv5"));
    Ouvrir(chemin);
    TSchema& sch = *child->Doc().Sch;
    const QString texte(1000, QLatin1Char('x'));
    for (int i = 0; i < 40000; ++i)
        sch.ListT.Add(new TTexte(0, {1000 + i % 100 * 100, 1000 + i / 100 * 100}, texte, QString(), TA_LEFT,
                                 TTexte().Police));
    ChangerEtSauver(500);
    const qint64 taille = QFileInfo(chemin).size();
    ASSERT_GT(taille, qint64(32) << 20);

    // The peak is counted from here on.
    QFile remise(QStringLiteral("/proc/self/clear_refs"));
    if (!remise.open(QIODevice::WriteOnly) || remise.write("5") != 1)
        GTEST_SKIP() << "the peak of memory cannot be reset here";
    remise.close();
    const long rss = LigneEtat("VmRSS:");
    ChangerEtSauver(600);
    const long pic = LigneEtat("VmHWM:");
    ASSERT_GT(rss, 0);
    EXPECT_TRUE(QFileInfo::exists(dir.Chemin(QStringLiteral("grand-1-qv5.bak"))));
    const qint64 croissance = (qint64(pic) - rss) << 10;
    EXPECT_LT(croissance, taille / 2) << "peak grew by " << croissance << " bytes for a file of " << taille;
}

} // namespace
