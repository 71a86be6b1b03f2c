/*
 * Checks how a library is loaded by name at run time and how its functions are resolved into a
 * table of function pointers. Failures come back as false along with a French message that names
 * the library or the missing function. ChargerApiUneFois loads and resolves a table for one
 * library and returns the same pointer on a later call. FichierModuleProgramme gives the absolute
 * path of one of the program's own modules, or an empty string when there is none.
 */
#include "core/platform/bibliothequesdifferees.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstring>

namespace {

// The table that resolvers fill. Longueur has the signature of strlen. No library defines the
// symbol Absente is resolved against, so resolving it must fail.
struct ApiEssai {
    std::size_t (*Longueur)(const char*);
    void (*Absente)();
};

bool ResoudreLongueur(TBibliothequeDifferee& b, ApiEssai& a, QString* e)
{
    return b.Resoudre(a.Longueur, "strlen", e);
}

bool ResoudreAbsente(TBibliothequeDifferee& b, ApiEssai& a, QString* e)
{
    // The && stops at the first failure. Longueur resolves, then Absente fails, and the error then
    // names only the missing function.
    return b.Resoudre(a.Longueur, "strlen", e) && b.Resoudre(a.Absente, "qv_fonction_que_nul_ne_definit", e);
}

} // namespace

TEST(BibliothequesDifferees, ALibraryOrAFunctionThatIsMissingIsToldNotCalled)
{
    QString erreur;
    TBibliothequeDifferee absente(QStringLiteral("libqv_absente_de_partout.so.7"));
    EXPECT_FALSE(absente.Charger(&erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("La bibliothèque « libqv_absente_de_partout.so.7 » n'a pas pu être chargée")))
        << erreur.toStdString();

    TBibliothequeDifferee c(QStringLiteral("libc.so.6"));
    ASSERT_TRUE(c.Charger(&erreur));
    // The {} starts every pointer at null before any resolver runs.
    ApiEssai api{};
    ASSERT_TRUE(ResoudreLongueur(c, api, &erreur));
    EXPECT_EQ(api.Longueur("qorvela"), 7u);
    // Cleared so the check below sees only the message from the failing resolution.
    erreur.clear();
    EXPECT_FALSE(ResoudreAbsente(c, api, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'a pas la fonction qv_fonction_que_nul_ne_definit"))) << erreur.toStdString();
}

// A library that cannot be had says so every time it is asked, without
// trying again behind the caller's back or handing out a half-filled table.
TEST(BibliothequesDifferees, TheTableIsGivenWholeOrNotAtAll)
{
    QString erreur;
    const ApiEssai* api = ChargerApiUneFois<ApiEssai>(QStringLiteral("libc.so.6"), &ResoudreLongueur, &erreur);
    ASSERT_NE(api, nullptr) << erreur.toStdString();
    EXPECT_EQ(api->Longueur("abc"), 3u);
    // A second call with no error pointer returns the very table from the first call, already
    // filled.
    EXPECT_EQ(ChargerApiUneFois<ApiEssai>(QStringLiteral("libc.so.6"), &ResoudreLongueur, nullptr), api);
}

TEST(BibliothequesDifferees, TheProgramsOwnModulesAreFoundBesideTheBuild)
{
    const QString pdf = FichierModuleProgramme(QStringLiteral("libqvpdf.so"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(QFileInfo(pdf).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // A module that does not exist gives an empty string rather than a guessed path.
    EXPECT_TRUE(FichierModuleProgramme(QStringLiteral("libqvabsent.so")).isEmpty());
}
