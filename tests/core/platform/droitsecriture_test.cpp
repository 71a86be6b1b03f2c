// What the atomic writer keeps of the files around it: a copy takes its
// model's rights and group, never the umask's; the umask is read, never set;
// any legal name gets its temporary file; a name swapped by someone who may
// write in the folder is told; a file is renamed without being read.

#include "core/platform/textfile.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

struct stat Etat(const QString& chemin)
{
    struct stat e {};
    EXPECT_EQ(::lstat(QFile::encodeName(chemin).constData(), &e), 0) << chemin.toStdString();
    return e;
}

void Droits(const QString& chemin, mode_t droits)
{
    ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), droits), 0);
}

QStringList Contenu(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A group of the user's other than the primary one: any for the administrator.
gid_t AutreGroupe()
{
    if (::geteuid() == 0)
        return ::getegid() == 4242 ? 4243 : 4242;
    gid_t groupes[64];
    const int n = ::getgroups(64, groupes);
    for (int i = 0; i < n; ++i)
        if (groupes[i] != ::getegid())
            return groupes[i];
    return static_cast<gid_t>(-1);
}

// The umask set for one test, put back after.
class Masque {
public:
    explicit Masque(mode_t m) : m_ancien(::umask(m)) {}
    ~Masque() { ::umask(m_ancien); }

private:
    mode_t m_ancien;
};

// The writers that make a copy of a document from the document's file.
struct FaconCopier {
    const char* nom;
    std::function<bool(const QString& document, const QString& copie)> copier;
};

const std::vector<FaconCopier> FaconsCopier = {
    {"octets", [](const QString& d, const QString& c) { return EcrireOctetsAtomique(c, LireOctets(d), nullptr, d); }},
    {"en morceaux",
     [](const QString& d, const QString& c) {
         FichierAtomique f(c);
         if (!f.Ouvrir() || !f.PrendreDroitsDe(d))
             return false;
         const QByteArray o = LireOctets(d);
         f.Ecrire(o.constData(), o.size());
         return f.Valider();
     }},
    {"copie du fichier", [](const QString& d, const QString& c) { return CopierFichierAtomique(d, c, nullptr, true); }},
};

} // namespace

// Under the usual umask a new file is 0644 in the user's primary group: a
// copy of a private document takes the document's rights and group instead,
// whether the copy is new or replaces an older copy of other rights.
TEST(DroitsDesCopies, ACopyTakesTheDocumentsRightsAndGroup)
{
    const Masque masque(022);
    const gid_t autre = AutreGroupe();
    const struct {
        const char* nom;
        mode_t droits;
        bool autreGroupe;
    } cas[] = {{"privé", 0600, false}, {"privé au groupe", 0660, true}, {"lu du groupe", 0640, true},
               {"ouvert", 0644, false}, {"tout ouvert", 0666, false}};
    for (const FaconCopier& facon : FaconsCopier) {
        for (const auto& c : cas) {
            for (const bool ancienneCopie : {false, true}) {
                SCOPED_TRACE(std::string(facon.nom) + " / " + c.nom + (ancienneCopie ? " / sur une copie" : ""));
                if (c.autreGroupe && autre == static_cast<gid_t>(-1))
                    GTEST_SKIP() << "the user has no second group";
                TempDir dir;
                const QString document = dir.Chemin(QStringLiteral("plan.qv5"));
                EcrireOctets(document, "document\r\n");
                const gid_t groupe = c.autreGroupe ? autre : ::getegid();
                ASSERT_EQ(::chown(QFile::encodeName(document).constData(), static_cast<uid_t>(-1), groupe), 0);
                Droits(document, c.droits);
                const QString copie = dir.Chemin(QStringLiteral("plan-0-qv5.bak"));
                if (ancienneCopie) {
                    EcrireOctets(copie, "ancienne\r\n");
                    Droits(copie, 0644);
                }

                ASSERT_TRUE(facon.copier(document, copie));

                const struct stat e = Etat(copie);
                EXPECT_TRUE(S_ISREG(e.st_mode));
                EXPECT_EQ(e.st_mode & 07777, c.droits);
                EXPECT_EQ(e.st_gid, groupe);
                EXPECT_EQ(LireOctets(copie), QByteArray("document\r\n"));
            }
        }
    }
}

// A user who may not give the document's group to the copy (a group the user
// is not in, the document being shared with it by another user) gets a copy
// the group cannot read rather than one the primary group can.
TEST(DroitsDesCopies, AGroupThatCannotBeGivenTakesTheGroupsRightsAway)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file of a group the user is not in needs the administrator";
    // Where "nobody" can reach: not under the test's own home, which is the
    // administrator's alone.
    QTemporaryDir dir(QStringLiteral("/tmp/qv-droits-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString document = dir.filePath(QStringLiteral("plan.qv5"));
    EcrireOctets(document, "document\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(document).constData(), 65534, 4242), 0);
    Droits(document, 0660);
    const QString copie = dir.filePath(QStringLiteral("plan-0-qv5.bak"));

    // The copy is made by "nobody", who owns the document but is not in its group.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        const gid_t aucun = 65534;
        if (::setgroups(1, &aucun) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::umask(002);
        ::_exit(EcrireOctetsAtomique(copie, "document\r\n", nullptr, document) ? 0 : 1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    ASSERT_EQ(WEXITSTATUS(statut), 0);
    const struct stat e = Etat(copie);
    EXPECT_EQ(e.st_uid, 65534u);
    EXPECT_EQ(e.st_gid, 65534u);
    EXPECT_EQ(e.st_mode & 07777, 0600u);
}

TEST(MasqueCreation, IsReadFromTheProcessStatus)
{
    const struct {
        const char* etat;
        std::optional<unsigned> masque;
    } cas[] = {{"Name:\tqorvela\nUmask:\t0022\nState:\tR (running)\n", 0022},
               {"Umask:\t0077\n", 0077},
               {"Name:\tx\nUmask:\t0000\n", 0},
               {"Umask:\t0027", 0027},
               {"Name:\tx\nState:\tR\n", std::nullopt},
               {"Umask:\tbeaucoup\n", std::nullopt},
               {"Umask:\t01777\n", std::nullopt},
               {"", std::nullopt}};
    for (const auto& c : cas)
        EXPECT_EQ(MasqueDepuisEtat(c.etat), c.masque) << c.etat;

    for (const mode_t m : {mode_t(022), mode_t(027), mode_t(077), mode_t(002)}) {
        const Masque masque(m);
        EXPECT_EQ(MasqueCreationFichiers(), m);
        // Read, not changed.
        const mode_t encore = ::umask(m);
        EXPECT_EQ(encore, m);
        TempDir dir;
        const QString nouveau = dir.Chemin(QStringLiteral("nouveau.cir"));
        ASSERT_TRUE(EcrireOctetsAtomique(nouveau, "x"));
        EXPECT_EQ(Etat(nouveau).st_mode & 07777, 0666u & ~m);
    }
}

// A temporary name 8 bytes longer than the name would pass the 255 bytes a
// name may have: every legal name still gets its file, and what a stopped
// save of it left is still found.
TEST(NomTemporaire, EveryLegalNameGetsItsFile)
{
    const auto nom = [](int n, const char* fin) { return QString(n, QLatin1Char('a')) + QLatin1String(fin); };
    const QString accents = QString(124, QChar(0xE9)); // 248 bytes in UTF-8
    const QString cas[] = {nom(1, ".cir"), nom(243, ".cir"), nom(246, ".cir"), nom(251, ".cir"),
                           nom(255, ""), accents + QStringLiteral(".cir"), accents + QStringLiteral("é.qv")};
    for (const QString& n : cas) {
        SCOPED_TRACE(QFile::encodeName(n).size());
        TempDir dir;
        const QString chemin = dir.Chemin(n);
        QString erreur;
        ASSERT_TRUE(EcrireOctetsAtomique(chemin, "nouveau\r\n", &erreur)) << erreur.toStdString();
        ASSERT_TRUE(EcrireOctetsAtomique(chemin, "encore\r\n", &erreur)) << erreur.toStdString();
        EXPECT_EQ(LireOctets(chemin), QByteArray("encore\r\n"));
        EXPECT_EQ(Contenu(dir.Dossier()), QStringList{n});

        const QByteArray prefixe = PrefixeTemporaire(QFile::encodeName(n));
        EXPECT_LE(prefixe.size() + 6, 255);
        EXPECT_TRUE(prefixe.startsWith('.'));
        // A stopped save's leftover, old enough not to be a save at work.
        const QString reste = dir.Dossier() + QLatin1Char('/') + QFile::decodeName(prefixe + "Ab12Cd");
        EcrireOctets(reste, "reste");
        const struct timespec vieux[2] = {{1000000, 0}, {1000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(reste).constData(), vieux, 0), 0);
        EffacerTemporairesAbandonnes(chemin);
        EXPECT_EQ(Contenu(dir.Dossier()), QStringList{n});
    }
    // Two long names alike in their first 200 bytes keep their leftovers apart.
    const QByteArray a = QByteArray(240, 'a') + "1.cir";
    const QByteArray b = QByteArray(240, 'a') + "2.cir";
    EXPECT_NE(PrefixeTemporaire(a), PrefixeTemporaire(b));
    EXPECT_EQ(PrefixeTemporaire("plan.cir"), QByteArray(".plan.cir."));
}

// Someone who may write in the folder (no sticky bit) puts a link at the
// temporary name, before the file is checked or in the instant between the
// check and the rename: the first is never renamed over the document, the
// second is told as soon as the rename is done.
TEST(NomEchange, ASwappedTemporaryNameIsTold)
{
    for (const bool auDernierInstant : {false, true}) {
        SCOPED_TRACE(auDernierInstant ? "entre la vérification et le renommage" : "avant la vérification");
        TempDir dir;
        const QString document = dir.Chemin(QStringLiteral("plan.qv5"));
        EcrireOctets(document, "ancien\r\n");
        const QString victime = dir.Chemin(QStringLiteral("victime"));
        EcrireOctets(victime, "secret");
        FichierAtomique f(document);
        ASSERT_TRUE(f.Ouvrir());
        f.Ecrire("nouveau\r\n", 9);
        const auto echanger = [&] {
            // The temporary file as another user finds it, by listing the folder.
            for (const QString& n : Contenu(dir.Dossier()))
                if (n.startsWith(QStringLiteral(".plan.qv5."))) {
                    const QString t = dir.Chemin(n);
                    ASSERT_TRUE(QFile::remove(t));
                    ASSERT_TRUE(QFile::link(victime, t));
                }
        };
        if (auDernierInstant)
            f.AvantRenommage(echanger);
        else
            echanger();
        QString erreur;
        EXPECT_FALSE(f.Valider(&erreur));
        EXPECT_TRUE(erreur.contains(QStringLiteral("plan.qv5"))) << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("quelqu'un d'autre peut écrire dans le dossier")))
            << erreur.toStdString();
        EXPECT_EQ(LireOctets(victime), QByteArray("secret"));
        if (!auDernierInstant) {
            EXPECT_EQ(LireOctets(document), QByteArray("ancien\r\n"));
            EXPECT_TRUE(S_ISREG(Etat(document).st_mode));
        }
    }
}

// Moving a copy within its folder: a link or a file at the new name is
// replaced, never followed; a folder there and anything but a regular file
// to move are refused, and nothing moves.
TEST(RenommerFichierOrdinaire, ReplacesTheNameNeverWhatItPointsTo)
{
    enum class Sorte { Rien, Fichier, Lien, LienPendant, Dossier, SourceLien, SourceFifo };
    const struct {
        const char* nom;
        Sorte sorte;
        bool reussi;
    } cas[] = {{"rien", Sorte::Rien, true},           {"fichier", Sorte::Fichier, true},
               {"lien", Sorte::Lien, true},           {"lien vers rien", Sorte::LienPendant, true},
               {"dossier", Sorte::Dossier, false},    {"la source est un lien", Sorte::SourceLien, false},
               {"la source est un tube", Sorte::SourceFifo, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TempDir dir;
        TempDir maison;
        const QString victime = maison.Chemin(QStringLiteral(".bashrc"));
        EcrireOctets(victime, "alias ls='ls --color'\n");
        const QString source = dir.Chemin(QStringLiteral("D-0-qv5.bak"));
        const QString cible = dir.Chemin(QStringLiteral("D-1-qv5.bak"));
        if (c.sorte == Sorte::SourceLien)
            ASSERT_TRUE(QFile::link(victime, source));
        else if (c.sorte == Sorte::SourceFifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        else
            EcrireOctets(source, "etat 0");
        Droits(source, 0600);
        switch (c.sorte) {
        case Sorte::Fichier: EcrireOctets(cible, "etat 1"); break;
        case Sorte::Lien: ASSERT_TRUE(QFile::link(victime, cible)); break;
        case Sorte::LienPendant: ASSERT_TRUE(QFile::link(maison.Chemin(QStringLiteral("absent")), cible)); break;
        case Sorte::Dossier: ASSERT_TRUE(QDir().mkdir(cible)); break;
        default: break;
        }
        const QStringList avant = Contenu(dir.Dossier());
        QString erreur;
        EXPECT_EQ(RenommerFichierOrdinaire(source, cible, &erreur), c.reussi) << erreur.toStdString();
        EXPECT_EQ(LireOctets(victime), QByteArray("alias ls='ls --color'\n"));
        EXPECT_EQ(Contenu(maison.Dossier()), QStringList{QStringLiteral(".bashrc")});
        if (c.reussi) {
            EXPECT_EQ(Contenu(dir.Dossier()), QStringList{QStringLiteral("D-1-qv5.bak")});
            EXPECT_TRUE(S_ISREG(Etat(cible).st_mode));
            EXPECT_EQ(Etat(cible).st_mode & 07777, 0600u);
            EXPECT_EQ(LireOctets(cible), QByteArray("etat 0"));
        } else {
            EXPECT_EQ(Contenu(dir.Dossier()), avant);
            EXPECT_TRUE(erreur.contains(QStringLiteral("D-0-qv5.bak"))) << erreur.toStdString();
        }
    }
}

// A document opened through a link of the user's own is saved to the file
// the link leads to; a link of another user's, one to a folder or to
// nothing leads nowhere.
TEST(LienPersonnel, LeadsToTheRegularFileOnly)
{
    TempDir dir;
    TempDir synchro;
    const QString cible = synchro.Chemin(QStringLiteral("plan.qv5"));
    EcrireOctets(cible, "x");
    const QString lien = dir.Chemin(QStringLiteral("plan.qv5"));
    ASSERT_TRUE(QFile::link(cible, lien));
    const QString lienDeLien = dir.Chemin(QStringLiteral("raccourci.qv5"));
    ASSERT_TRUE(QFile::link(lien, lienDeLien));
    const QString versDossier = dir.Chemin(QStringLiteral("dossier.qv5"));
    ASSERT_TRUE(QFile::link(synchro.Dossier(), versDossier));
    const QString versRien = dir.Chemin(QStringLiteral("rien.qv5"));
    ASSERT_TRUE(QFile::link(synchro.Chemin(QStringLiteral("absent")), versRien));
    const QString fichier = dir.Chemin(QStringLiteral("simple.qv5"));
    EcrireOctets(fichier, "x");

    EXPECT_EQ(CibleLienPersonnel(lien), QFileInfo(cible).canonicalFilePath());
    EXPECT_EQ(CibleLienPersonnel(lienDeLien), QFileInfo(cible).canonicalFilePath());
    EXPECT_EQ(CibleLienPersonnel(versDossier), QString());
    EXPECT_EQ(CibleLienPersonnel(versRien), QString());
    EXPECT_EQ(CibleLienPersonnel(fichier), QString());
    if (::geteuid() == 0) {
        const QString etranger = dir.Chemin(QStringLiteral("recu.qv5"));
        ASSERT_TRUE(QFile::link(cible, etranger));
        ASSERT_EQ(::lchown(QFile::encodeName(etranger).constData(), 65534, 65534), 0);
        EXPECT_EQ(CibleLienPersonnel(etranger), QString());
    }
}

// Copy 0 given to copy 1 without being read: whatever stood at copy 1 (a
// link, a file) is replaced, never followed; copy 0 stays, and writing it
// anew leaves copy 1 as it was.
TEST(DoublerFichierOrdinaire, GivesTheBytesWithoutTouchingWhatTheNameHeld)
{
    enum class Sorte { Rien, Fichier, Lien, LienPendant };
    const struct {
        const char* nom;
        Sorte sorte;
    } cas[] = {{"rien", Sorte::Rien}, {"fichier", Sorte::Fichier}, {"lien", Sorte::Lien},
               {"lien vers rien", Sorte::LienPendant}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TempDir dir;
        TempDir maison;
        const QString victime = maison.Chemin(QStringLiteral(".bashrc"));
        EcrireOctets(victime, "alias ls='ls --color'\n");
        const QString source = dir.Chemin(QStringLiteral("D-0-qv5.bak"));
        const QString cible = dir.Chemin(QStringLiteral("D-1-qv5.bak"));
        EcrireOctets(source, "etat 0");
        Droits(source, 0600);
        switch (c.sorte) {
        case Sorte::Fichier: EcrireOctets(cible, "etat 1"); break;
        case Sorte::Lien: ASSERT_TRUE(QFile::link(victime, cible)); break;
        case Sorte::LienPendant: ASSERT_TRUE(QFile::link(maison.Chemin(QStringLiteral("absent")), cible)); break;
        default: break;
        }
        QString erreur;
        ASSERT_TRUE(DoublerFichierOrdinaire(source, cible, &erreur)) << erreur.toStdString();
        EXPECT_EQ(LireOctets(victime), QByteArray("alias ls='ls --color'\n"));
        EXPECT_EQ(Contenu(maison.Dossier()), QStringList{QStringLiteral(".bashrc")});
        EXPECT_EQ(Contenu(dir.Dossier()), (QStringList{QStringLiteral("D-0-qv5.bak"), QStringLiteral("D-1-qv5.bak")}));
        EXPECT_TRUE(S_ISREG(Etat(cible).st_mode));
        EXPECT_EQ(Etat(cible).st_mode & 07777, 0600u);
        EXPECT_EQ(LireOctets(cible), QByteArray("etat 0"));
        ASSERT_TRUE(EcrireOctetsAtomique(source, "etat neuf"));
        EXPECT_EQ(LireOctets(cible), QByteArray("etat 0"));
    }
}
