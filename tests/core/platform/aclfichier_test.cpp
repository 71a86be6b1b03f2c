// What a file's access carries beyond its mode survives its being written
// again: the ACL (read back with getfacl and by reading as the users it
// names), the user's attributes, a folder's default ACL for a new file; and
// where no ACL can be set, the file is never more open than its model.

#include "core/platform/aclfichier.h"
#include "core/platform/droitsfichier.h"
#include "core/platform/textfile.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// Users and a group no account has: ACL entries take numbers.
constexpr uid_t Exclu = 54321;
constexpr uid_t Invite = 54322;
constexpr uid_t MembreDuGroupe = 54323;
constexpr gid_t GroupePartage = 54330;

QByteArray Nom(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// A folder other users may cross, as a shared one is: the test's home is
// the administrator's alone.
class DossierPartage {
public:
    DossierPartage() : m_dir(QStringLiteral("/tmp/qv-acl-XXXXXX"))
    {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_EQ(::chmod(Nom(m_dir.path()).constData(), 0755), 0);
    }
    QString Chemin(const QString& nom) const { return m_dir.filePath(nom); }
    QString Dossier() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

void Ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs one of the acl tools; its standard output.
QByteArray Outil(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << programme.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programme.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

void PoserAcl(const QString& chemin, const QString& entrees, const char* option = "-m")
{
    Outil(QStringLiteral("setfacl"), {QString::fromLatin1(option), entrees, chemin});
}

// The entries getfacl shows, ids as numbers, without its comments.
QByteArray Acl(const QString& chemin, bool defaut = false)
{
    QStringList arguments{QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("-p")};
    if (defaut)
        arguments << QStringLiteral("-d");
    return Outil(QStringLiteral("getfacl"), arguments << chemin);
}

// Whether `uid`, in `groupe` alone, can open the file for reading.
bool LisiblePar(const QString& chemin, uid_t uid, gid_t groupe)
{
    const QByteArray nom = Nom(chemin);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        if (::setgroups(1, &groupe) != 0 || ::setgid(groupe) != 0 || ::setuid(uid) != 0) {
            ::_exit(2);
        }
        const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);
        ::_exit(fd >= 0 ? 0 : 1);
    }
    int statut = 0;
    EXPECT_EQ(::waitpid(enfant, &statut, 0), enfant);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) != 2) << "could not become uid " << uid;
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

QByteArray Attribut(const QString& chemin, const char* nom)
{
    char valeur[256];
    const ssize_t n = ::getxattr(Nom(chemin).constData(), nom, valeur, sizeof valeur);
    return n < 0 ? QByteArray() : QByteArray(valeur, n);
}

// The writers that put a new file at a name where the document stands.
struct Ecrivain {
    const char* nom;
    std::function<bool(const QString& chemin, const QByteArray& octets)> ecrire;
};

const std::vector<Ecrivain> Ecrivains = {
    {"octets", [](const QString& c, const QByteArray& o) { return EcrireOctetsAtomique(c, o); }},
    {"lignes",
     [](const QString& c, const QByteArray& o) {
         return EcrireLignes(c, {QString::fromLatin1(o).trimmed()}, EncodageTexte::Ansi);
     }},
    {"en morceaux",
     [](const QString& c, const QByteArray& o) {
         FichierAtomique f(c);
         if (!f.Ouvrir())
             return false;
         QByteArray morceau = o;
         f.EcrireMorceau(morceau, morceau.size());
         return f.Valider();
     }},
    {"par nom",
     [](const QString& c, const QByteArray& o) {
         // A library that writes a file of its own at the temporary name.
         FichierAtomique f(c);
         if (!f.Ouvrir())
             return false;
         const QString temporaire = f.CheminTemporaire();
         QFile::remove(temporaire);
         QFile autre(temporaire);
         if (!autre.open(QIODevice::WriteOnly) || autre.write(o) != o.size())
             return false;
         autre.close();
         return f.Valider();
     }},
};

bool Administrateur()
{
    return ::geteuid() == 0;
}

} // namespace

// The two cases met: a file everyone reads but one user, kept out by a named
// entry; a private file of a shared group, read by one named user. One save
// used to give the first to the excluded user, and the second to the whole
// group, its named user losing it.
TEST(AclFichier, AReplacedFileKeepsItsAclAndUserAttributes)
{
    const struct {
        const char* nom;
        mode_t droits;
        QString entrees;
        QByteArray attendu;
        uid_t lit;
        uid_t nelitpas;
        gid_t groupeDeCeluiQuiNeLitPas;
    } cas[] = {
        {"un exclu", 0644, QStringLiteral("u:%1:---").arg(Exclu), "user:54321:---", 65534, Exclu, 65534},
        {"un invité", 0600, QStringLiteral("u:%1:r").arg(Invite), "user:54322:r--", Invite, MembreDuGroupe,
         GroupePartage},
    };
    for (const Ecrivain& e : Ecrivains) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(e.nom) + " / " + c.nom);
            DossierPartage dossier;
            const QString document = dossier.Chemin(QStringLiteral("plan.qv5"));
            Ecrire(document, "avant\r\n");
            if (Administrateur()) {
                ASSERT_EQ(::chown(Nom(document).constData(), static_cast<uid_t>(-1), GroupePartage), 0);
            }
            ASSERT_EQ(::chmod(Nom(document).constData(), c.droits), 0);
            PoserAcl(document, c.entrees);
            ASSERT_EQ(::setxattr(Nom(document).constData(), "user.projet", "filtre", 6, 0), 0);
            const QByteArray avant = Acl(document);

            ASSERT_TRUE(e.ecrire(document, "nouveau\r\n"));

            EXPECT_EQ(Lire(document), QByteArray("nouveau\r\n"));
            const QByteArray apres = Acl(document);
            EXPECT_TRUE(apres.contains(c.attendu)) << apres.toStdString();
            EXPECT_EQ(apres, avant);
            EXPECT_EQ(Attribut(document, "user.projet"), QByteArray("filtre"));
            if (Administrateur()) {
                EXPECT_TRUE(LisiblePar(document, c.lit, 65534));
                EXPECT_FALSE(LisiblePar(document, c.nelitpas, c.groupeDeCeluiQuiNeLitPas));
            }
        }
    }
}

// A copy of the document (a backup copy, the daily copy, a preview) takes
// its ACL as it takes its rights, whether it is new or replaces an older copy.
TEST(AclFichier, ACopyTakesTheDocumentsAcl)
{
    const std::vector<std::pair<const char*, std::function<bool(const QString&, const QString&)>>> facons = {
        {"octets", [](const QString& d, const QString& c) { return EcrireOctetsAtomique(c, Lire(d), nullptr, d); }},
        {"copie", [](const QString& d, const QString& c) { return CopierFichierAtomique(d, c, nullptr, true); }},
        {"droits donnés", [](const QString& d, const QString& c) {
             Ecrire(c, Lire(d));
             return DonnerDroitsDe(c, d);
         }}};
    for (const auto& [nom, copier] : facons) {
        for (const bool ancienne : {false, true}) {
            SCOPED_TRACE(std::string(nom) + (ancienne ? " / sur une copie" : ""));
            DossierPartage dossier;
            const QString document = dossier.Chemin(QStringLiteral("plan.qv5"));
            const QString copie = dossier.Chemin(QStringLiteral("plan-0-qv5.bak"));
            Ecrire(document, "document\r\n");
            if (Administrateur()) {
                ASSERT_EQ(::chown(Nom(document).constData(), static_cast<uid_t>(-1), GroupePartage), 0);
            }
            ASSERT_EQ(::chmod(Nom(document).constData(), 0600), 0);
            PoserAcl(document, QStringLiteral("u:%1:r").arg(Invite));
            if (ancienne) {
                Ecrire(copie, "ancienne\r\n");
                ASSERT_EQ(::chmod(Nom(copie).constData(), 0644), 0);
            }

            ASSERT_TRUE(copier(document, copie));

            EXPECT_EQ(Acl(copie), Acl(document));
            if (Administrateur()) {
                EXPECT_TRUE(LisiblePar(copie, Invite, 65534));
                EXPECT_FALSE(LisiblePar(copie, MembreDuGroupe, GroupePartage));
            }
        }
    }
}

// A new file in a folder with a default ACL is made as the system makes
// any file there: the folder's entries, the umask left aside. A file
// replaced there keeps its own ACL, never the one its temporary file was
// given by the folder.
TEST(AclFichier, AFoldersDefaultAclGoesToNewFilesOnly)
{
    DossierPartage dossier;
    PoserAcl(dossier.Dossier(), QStringLiteral("d:u::rwx,d:g::r-x,d:o::---,d:u:%1:rw-").arg(Exclu));
    const mode_t masque = ::umask(022);
    const QString neuf = dossier.Chemin(QStringLiteral("neuf.qv5"));
    const QString prive = dossier.Chemin(QStringLiteral("prive.qv5"));
    Ecrire(prive, "privé\r\n");
    ASSERT_EQ(::chmod(Nom(prive).constData(), 0600), 0);
    PoserAcl(prive, QStringLiteral("u::rw-,g::---,o::---"), "--set");
    const bool neufEcrit = EcrireOctetsAtomique(neuf, "neuf\r\n");
    const bool priveEcrit = EcrireOctetsAtomique(prive, "privé encore\r\n");
    ::umask(masque);
    ASSERT_TRUE(neufEcrit);
    ASSERT_TRUE(priveEcrit);

    // What the system gives a file any program makes there.
    const QString temoin = dossier.Chemin(QStringLiteral("témoin"));
    const int fd = ::open(Nom(temoin).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(Acl(neuf), Acl(temoin));
    EXPECT_TRUE(Acl(neuf).contains("user:54321:rw-\n"));
    EXPECT_TRUE(Acl(neuf).contains("other::---\n"));
    EXPECT_EQ(Acl(prive), QByteArray("user::rw-\ngroup::---\nother::---\n\n"));
    struct stat e {};
    ASSERT_EQ(::stat(Nom(prive).constData(), &e), 0);
    EXPECT_EQ(e.st_mode & 0777, 0600u);
}

// A copy made on a file system that holds no ACL (a backup folder on another
// disk): the document's mode shows its ACL's mask as the group's bits, which
// given as they stand would open the copy to the whole group. The group gets
// what the ACL gave it.
TEST(AclFichier, WhereNoAclCanBeSetTheCopyIsNoMoreOpenThanTheDocument)
{
    if (!Administrateur())
        GTEST_SKIP() << "mounting a file system without ACL needs the administrator";
    DossierPartage dossier;
    const QString document = dossier.Chemin(QStringLiteral("plan.qv5"));
    Ecrire(document, "document\r\n");
    ASSERT_EQ(::chmod(Nom(document).constData(), 0600), 0);
    PoserAcl(document, QStringLiteral("u:%1:rw").arg(Invite));
    QTemporaryDir sansAcl(QStringLiteral("/tmp/qv-sansacl-XXXXXX"));
    ASSERT_TRUE(sansAcl.isValid());
    const QByteArray point = Nom(sansAcl.path());
    const QString copie = sansAcl.filePath(QStringLiteral("plan-0-qv5.bak"));
    const QByteArray nomCopie = Nom(copie);

    // In a mount space of its own, so that nothing outlives the test.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("qv", point.constData(), "ramfs", 0, nullptr) != 0) {
            ::_exit(10);
        }
        if (!EcrireOctetsAtomique(copie, "document\r\n", nullptr, document))
            ::_exit(11);
        struct stat e {};
        if (::stat(nomCopie.constData(), &e) != 0)
            ::_exit(12);
        ::_exit(static_cast<int>(e.st_mode & 0777) == 0600 ? 0 : 13);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    if (WEXITSTATUS(statut) == 10)
        GTEST_SKIP() << "no mount space of its own to be had here";
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "13: the copy's group bits are the mask's";
}

// The rights read at one moment are those given later, whatever became of
// the file: a document's file removed since keeps them for its next save.
TEST(AclFichier, RightsReadAreGivenToTheNextWriteOfAVanishedFile)
{
    DossierPartage dossier;
    const QString document = dossier.Chemin(QStringLiteral("plan.qv5"));
    Ecrire(document, "document\r\n");
    ASSERT_EQ(::chmod(Nom(document).constData(), 0600), 0);
    PoserAcl(document, QStringLiteral("u:%1:r").arg(Invite));
    const QByteArray acl = Acl(document);
    const DroitsFichier lus = LireDroitsFichier(document);
    ASSERT_TRUE(lus.Lu);
    for (const bool remplace : {false, true}) {
        SCOPED_TRACE(remplace ? "remplacé" : "effacé");
        ASSERT_TRUE(QFile::remove(document));
        if (remplace) {
            Ecrire(document, "autre\r\n");
            ASSERT_EQ(::chmod(Nom(document).constData(), 0644), 0);
        }
        const mode_t masque = ::umask(022);
        FichierAtomique f(document);
        const bool ouvert = f.Ouvrir();
        const bool gardes = f.GarderDroitsOuverture(lus);
        f.Ecrire("document\r\n", 10);
        const bool valide = f.Valider();
        ::umask(masque);
        ASSERT_TRUE(ouvert && valide);
        EXPECT_TRUE(gardes);
        EXPECT_EQ(Acl(document), acl);
    }
    // The same file still at its name: its own rights, changed since, stay.
    const DroitsFichier encore = LireDroitsFichier(document);
    ASSERT_EQ(::chmod(Nom(document).constData(), 0640), 0);
    FichierAtomique f(document);
    ASSERT_TRUE(f.Ouvrir());
    EXPECT_FALSE(f.GarderDroitsOuverture(encore));
    f.Ecrire("x\r\n", 3);
    ASSERT_TRUE(f.Valider());
    struct stat e {};
    ASSERT_EQ(::stat(Nom(document).constData(), &e), 0);
    EXPECT_EQ(e.st_mode & 0777, 0640u);
}
