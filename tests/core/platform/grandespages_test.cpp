#include "core/platform/grandespages.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

TEST(GrandesPages, TunablesOfTheNewStart)
{
    struct Cas {
        const char* utilisateur;
        const char* attendu; // null: no new start
    };
    const Cas cas[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // The user's own word on huge pages, whichever.
        {"glibc.malloc.hugetlb=0", nullptr},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", nullptr},
    };
    for (const Cas& c : cas) {
        const std::optional<std::string> t = TunablesAvecGrandesPages(c.utilisateur);
        if (!c.attendu)
            EXPECT_FALSE(t.has_value()) << c.utilisateur;
        else
            EXPECT_EQ(t.value_or("(aucun)"), c.attendu) << (c.utilisateur ? c.utilisateur : "(aucun)");
    }
}

TEST(GrandesPages, SystemStates)
{
    EXPECT_TRUE(GrandesPagesPermises("always [madvise] never\n"));
    EXPECT_TRUE(GrandesPagesPermises("[always] madvise never\n"));
    EXPECT_FALSE(GrandesPagesPermises("always madvise [never]\n"));
    EXPECT_FALSE(GrandesPagesPermises(""));
}

namespace {

// The address sanitizer brings its own heap, which the tunable leaves alone.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool TasDeGlibc = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool TasDeGlibc = false;
#else
constexpr bool TasDeGlibc = true;
#endif
#else
constexpr bool TasDeGlibc = true;
#endif

// The probe's line, started with GLIBC_TUNABLES as given (null: unset).
QString Sonde(const char* ATunables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    env.remove(QString::fromLatin1(VariableTunablesAvant));
    if (ATunables)
        env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(ATunables));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QV_SONDE_GRANDES_PAGES), {});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(échec)");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The system's state of transparent huge pages ("always [madvise] never").
std::string EtatGrandesPages()
{
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace

// The program's heap takes huge pages, and what it starts sees the user's
// environment: the marker gone, the user's tunables as they were.
TEST(GrandesPages, StartsAgainOnceAndGivesBackTheEnvironment)
{
#if defined(__linux__) && defined(__GLIBC__)
    const std::string etat = EtatGrandesPages();
    const bool permises = GrandesPagesPermises(etat);
    // Where every anonymous region gets them, a user's no does not show.
    const bool surDemande = etat.find("[madvise]") != std::string::npos;
    struct Cas {
        const char* utilisateur;
        bool grandes; // when the system gives them on demand
    };
    const Cas cas[] = {
        {nullptr, true},
        {"glibc.malloc.arena_max=2", true},
        {"glibc.malloc.hugetlb=0", false},
    };
    for (const Cas& c : cas) {
        const QStringList vu = Sonde(c.utilisateur).split(QLatin1Char('|'));
        const char* nom = c.utilisateur ? c.utilisateur : "(aucun)";
        ASSERT_EQ(vu.size(), 3) << nom;
        EXPECT_EQ(vu[0], QString::fromLatin1(nom));
        EXPECT_EQ(vu[1], QStringLiteral("-")) << nom;
        if (!TasDeGlibc) {
            continue;
        } else if (surDemande) {
            EXPECT_EQ(vu[2], QString::fromLatin1(c.grandes ? "grandes" : "petites")) << nom;
        } else if (!permises) {
            EXPECT_EQ(vu[2], QStringLiteral("petites")) << nom;
        }
    }
#else
    GTEST_SKIP() << "glibc's tunables only";
#endif
}
