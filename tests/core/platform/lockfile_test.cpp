#include "core/platform/lockfile.h"

#include "support/chiendegarde.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QByteArray Nom(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// A socket file bound at the path, its listener gone.
void LierSocket(const QString& chemin)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un adresse {};
    adresse.sun_family = AF_UNIX;
    const QByteArray c = Nom(chemin);
    ASSERT_LT(static_cast<size_t>(c.size()), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, c.constData(), static_cast<size_t>(c.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(s);
}

void Vieillir(const QString& chemin)
{
    const timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Nom(chemin).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
}

// What lies at the name, looked at without opening it.
mode_t Genre(const QString& chemin)
{
    struct stat st {};
    return ::lstat(Nom(chemin).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// The lock written by this process: read only once known to be a regular file.
QByteArray ContenuOrdinaire(const QString& chemin)
{
    if (Genre(chemin) != S_IFREG)
        return QByteArray();
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CasVerrou {
    const char* nom;
    std::function<void(const QString&)> preparer;
    // Taken over; else held by another (no reason) or refused with a reason
    // that holds `raison`.
    bool pris;
    const char* raison;
    bool seulementRoot;
};

// Whatever lies at a lock's name, taking the lock never waits: a FIFO, a
// socket or a device is replaced by a true lock, as is a link, an empty
// folder or a file that no running program holds; a live lock holds, and
// what cannot be removed is refused with the reason.
TEST(LockFile, WhateverLiesAtItsNameIsDealtWithWithoutWaiting)
{
    const ChienDeGarde garde("LockFile.WhateverLiesAtItsNameIsDealtWithWithoutWaiting");
    TempDir ailleurs;
    const QString fifoAilleurs = ailleurs.Chemin(QStringLiteral("tube"));
    ASSERT_EQ(::mkfifo(Nom(fifoAilleurs).constData(), 0600), 0);
    LockFile vivant(ailleurs.Chemin(QStringLiteral("vivant.lock")));
    ASSERT_TRUE(vivant.Prendre());
    const QByteArray hote = QSysInfo::machineHostName().toUtf8();
    const CasVerrou cas[] = {
        {"tube nommé (FIFO)", [](const QString& v) { ASSERT_EQ(::mkfifo(Nom(v).constData(), 0600), 0); }, true, "", false},
        {"socket", [](const QString& v) { LierSocket(v); }, true, "", false},
        {"périphérique",
         [](const QString& v) { ASSERT_EQ(::mknod(Nom(v).constData(), S_IFCHR | 0600, makedev(1, 3)), 0); }, true, "",
         true},
        {"lien vers un tube", [&](const QString& v) { ASSERT_TRUE(QFile::link(fifoAilleurs, v)); }, true, "", false},
        {"lien vers un verrou vivant", [&](const QString& v) { ASSERT_TRUE(QFile::link(vivant.Chemin(), v)); }, true,
         "", false},
        {"dossier vide", [](const QString& v) { ASSERT_TRUE(QDir().mkdir(v)); }, true, "", false},
        {"vide et ancien",
         [](const QString& v) {
             EcrireOctets(v, QByteArray());
             Vieillir(v);
         },
         true, "", false},
        {"processus arrêté",
         [&](const QString& v) { EcrireOctets(v, QByteArrayLiteral("2147483000\nqorvela\n") + hote + '\n'); }, true,
         "", false},
        // The process id of a process that runs, but that does not hold the
        // lock: its id came back to another program after a crash.
        {"processus qui ne le tient plus",
         [&](const QString& v) { EcrireOctets(v, QByteArray::number(::getpid()) + "\nqorvela\n" + hote + '\n'); },
         true, "", false},
        {"dossier plein",
         [](const QString& v) {
             ASSERT_TRUE(QDir().mkdir(v));
             EcrireOctets(v + QStringLiteral("/dedans"), "x");
         },
         false, "est abîmé (c'est un dossier) et ne peut être remplacé : le dossier n'est pas vide", false},
        // Made an instant ago and not yet written: another start is writing it.
        {"vide, en cours d'écriture", [](const QString& v) { EcrireOctets(v, QByteArray()); }, false, nullptr, false},
    };
    for (const CasVerrou& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.seulementRoot && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: only root can make a device\n", c.nom);
            continue;
        }
        TempDir dossier;
        const QString chemin = dossier.Chemin(QStringLiteral("essai.lock"));
        c.preparer(chemin);
        LockFile verrou(chemin);
        QString raison;
        EXPECT_EQ(verrou.Prendre(&raison), c.pris) << qPrintable(raison);
        EXPECT_EQ(verrou.Tenu(), c.pris);
        if (c.pris) {
            EXPECT_EQ(raison, QString());
            EXPECT_EQ(Genre(chemin), mode_t(S_IFREG));
            EXPECT_TRUE(ContenuOrdinaire(chemin).startsWith(QByteArray::number(::getpid()) + '\n'));
            // A true lock now: another taker finds it held, and says nothing.
            LockFile autre(chemin);
            QString rien;
            EXPECT_FALSE(autre.Prendre(&rien));
            EXPECT_EQ(rien, QString());
            verrou.Lacher();
            EXPECT_EQ(Genre(chemin), mode_t(0));
        } else if (c.raison) {
            EXPECT_TRUE(raison.contains(chemin)) << qPrintable(raison);
            EXPECT_TRUE(raison.contains(QString::fromUtf8(c.raison))) << qPrintable(raison);
        } else {
            EXPECT_EQ(raison, QString());
        }
    }
    // What a link pointed to is left as it was.
    EXPECT_EQ(Genre(fifoAilleurs), mode_t(S_IFIFO));
    EXPECT_TRUE(vivant.Tenu());
    EXPECT_EQ(Genre(vivant.Chemin()), mode_t(S_IFREG));
}

// Held as long as its holder holds it, whatever its age; given back, it is
// gone, and the next taker takes it. A lock removed from under its holder and
// made again by another is left to that other.
TEST(LockFile, HeldUntilGivenBack)
{
    TempDir dossier;
    const QString chemin = dossier.Chemin(QStringLiteral("a.lock"));
    auto premier = std::make_unique<LockFile>(chemin);
    ASSERT_TRUE(premier->Prendre());
    Vieillir(chemin);
    LockFile second(chemin);
    EXPECT_FALSE(second.Prendre());
    premier.reset();
    EXPECT_FALSE(QFileInfo::exists(chemin));
    EXPECT_TRUE(second.Prendre());

    ASSERT_EQ(::unlink(Nom(chemin).constData()), 0);
    LockFile troisieme(chemin);
    ASSERT_TRUE(troisieme.Prendre());
    second.Lacher();
    EXPECT_EQ(Genre(chemin), mode_t(S_IFREG));
    EXPECT_FALSE(LockFile(chemin).Prendre());
}

// A folder that takes no file: the reason, not a hang nor a silent failure.
TEST(LockFile, AFolderThatTakesNoFileIsSaid)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in any folder";
    TempDir dossier;
    ASSERT_TRUE(QFile::setPermissions(dossier.Dossier(), QFile::ReadOwner | QFile::ExeOwner));
    LockFile verrou(dossier.Chemin(QStringLiteral("a.lock")));
    QString raison;
    EXPECT_FALSE(verrou.Prendre(&raison));
    EXPECT_TRUE(raison.startsWith(QStringLiteral("impossible d'écrire le verrou"))) << qPrintable(raison);
    QFile::setPermissions(dossier.Dossier(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
