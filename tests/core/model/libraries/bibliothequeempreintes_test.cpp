// The footprint folders: listing them, finding a footprint by the name a
// symbol gives it over the three folders, and refusing names that would
// leave them.

#include "core/model/libraries/bibliothequeempreintes.h"

#include "core/foundation/dossiers.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Tests footprint-folder lookup, the listing helpers and the name a picked footprint is stored
// under. The fixture builds three footprint folders and an outside folder, "dehors", under a
// temporary directory, then points the three DossierCAO footprint paths at the three folders.
// DossierCAO is global, so SetUp saves it and TearDown restores it; otherwise later tests would
// search these folders.
class DossiersEmpreintes : public ::testing::Test {
protected:
    TempDir dir;
    TOptionDossier avant;
    QString d1, d2, d3;

    // Parent folders are made first so any relative path can be written; the single byte of
    // content is never read, only the name matters.
    void Fichier(const QString& chemin)
    {
        const QString f = dir.Chemin(chemin);
        QDir().mkpath(QFileInfo(f).path());
        EcrireOctets(f, "x");
    }

    void SetUp() override
    {
        avant = DossierCAO;
        d1 = dir.Chemin(QStringLiteral("d1/"));
        d2 = dir.Chemin(QStringLiteral("d2/"));
        d3 = dir.Chemin(QStringLiteral("d3/"));
        // The "dehors" files must never be returned; "d2/.cache" is a hidden sub-folder and
        // "d1/RACINE.cps" lies directly in a folder, both outside what a lookup reaches.
        for (const char* f : {"d1/DIP/DIP-8.cps", "d1/SDIP/SDIP-8.cps", "d1/SDIP/X.cps", "d1/CMS/R0805.cps",
                              "d1/RACINE.cps", "d2/dip/DIP-14.cps", "d2/CMS/SO-8.cps", "d2/.cache/Y.cps",
                              "d3/Autre/R0805.cps", "dehors/secret.cps", "dehors/EVASION.cps"})
            Fichier(QString::fromUtf8(f));
        // Link inside d3 pointing to "dehors", so "Lien/EVASION" names an outside file through a
        // real sub-folder path; its row expects nothing found.
        QFile::link(dir.Chemin(QStringLiteral("dehors")), dir.Chemin(QStringLiteral("d3/Lien")));
        DossierCAO.PN_RepEmp1 = d1;
        DossierCAO.PN_RepEmp2 = d2;
        DossierCAO.PN_RepEmp3 = d3;
    }
    void TearDown() override { DossierCAO = avant; }
};

} // namespace

TEST_F(DossiersEmpreintes, ChercherParNom)
{
    struct Cas {
        QString nom;
        QString attendu;
    };
    // Each row gives the name passed in and the expected path relative to the temp directory, or
    // an empty string for not found.
    const Cas cas[] = {
        // simple: the first sub-folder that holds it, folder 1 first
        {QStringLiteral("R0805"), QStringLiteral("d1/CMS/R0805.cps")},
        {QStringLiteral("SO-8"), QStringLiteral("d2/CMS/SO-8.cps")},
        // composed: the sub-folder is the whole last part of the path, any case
        {QStringLiteral("Autre/R0805"), QStringLiteral("d3/Autre/R0805.cps")},
        {QStringLiteral("DIP/DIP-14"), QStringLiteral("d2/dip/DIP-14.cps")},
        {QStringLiteral("dip\\DIP-8"), QStringLiteral("d1/DIP/DIP-8.cps")},
        {QStringLiteral("SDIP/X"), QStringLiteral("d1/SDIP/X.cps")},
        {QStringLiteral("DIP/X"), QString()},
        {QStringLiteral("IP/DIP-8"), QString()},
        // not found: unknown, directly in a folder, in a hidden sub-folder, empty
        {QStringLiteral("INCONNU"), QString()},
        {QStringLiteral("RACINE"), QString()},
        {QStringLiteral("Y"), QString()},
        {QString(), QString()},
        // names that would leave the footprint folders
        {QStringLiteral("../dehors/secret"), QString()},
        {QStringLiteral("CMS/../../dehors/secret"), QString()},
        {QStringLiteral("Lien/EVASION"), QString()},
        {QStringLiteral("EVASION"), QString()},
        {dir.Chemin(QStringLiteral("dehors/secret")), QString()},
        {QStringLiteral("C:\\dehors\\secret"), QString()},
    };
    for (const Cas& k : cas) {
        const QString trouve = ChercherEmpreinteDossiers(k.nom);
        // An empty expectation is compared with a null QString rather than a temp-dir path; the
        // name is streamed so a failure shows which row broke.
        EXPECT_EQ(trouve, k.attendu.isEmpty() ? QString() : dir.Chemin(k.attendu)) << k.nom.toStdString();
    }
    // Parent references, absolute paths and more than one sub-folder level are refused, while
    // spaces and parentheses in a name are accepted.
    EXPECT_FALSE(NomEmpreinteAdmis(QStringLiteral("..")));
    EXPECT_FALSE(NomEmpreinteAdmis(QStringLiteral("/abs")));
    EXPECT_FALSE(NomEmpreinteAdmis(QStringLiteral("a/b/c")));
    EXPECT_TRUE(NomEmpreinteAdmis(QStringLiteral("DIP/DIP-8")));
    EXPECT_TRUE(NomEmpreinteAdmis(QStringLiteral("R 0805 (x)")));
}

TEST_F(DossiersEmpreintes, ListesEtNomRetourne)
{
    QStringList noms;
    // The same list is reused: each call replaces its contents, as the second expectation holds
    // only d1's names; d2's hidden ".cache" is left out.
    EXPECT_TRUE(ListerSousDossiersEmpreintes(d2, noms));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("CMS"), QStringLiteral("dip")}));
    EXPECT_TRUE(ListerSousDossiersEmpreintes(d1, noms));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("CMS"), QStringLiteral("DIP"), QStringLiteral("SDIP")}));
    // A folder holding only files, and an empty path, both give false.
    EXPECT_FALSE(ListerSousDossiersEmpreintes(dir.Chemin(QStringLiteral("dehors/")), noms));
    EXPECT_FALSE(ListerSousDossiersEmpreintes(QString(), noms));
    EXPECT_EQ(LignesConseilDossierEmpreintes().size(), 5);
    // "MAJ.CPS" checks that the extension matches in any case; "notes.txt" must not appear, and
    // names come back sorted without extension.
    Fichier(QStringLiteral("d1/SDIP/MAJ.CPS"));
    Fichier(QStringLiteral("d1/SDIP/notes.txt"));
    EXPECT_TRUE(ListerFichiersEmpreintes(d1 + QStringLiteral("SDIP/"), noms));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("MAJ"), QStringLiteral("SDIP-8"), QStringLiteral("X")}));
    EXPECT_FALSE(ListerFichiersEmpreintes(d1 + QStringLiteral("absent/"), noms));

    // With the flag false only the footprint name comes back; with it true the sub-folder is
    // joined by "/", and an empty sub-folder or name gives an empty result.
    EXPECT_EQ(NomEmpreinteRetourne(false, QStringLiteral("DIP"), QStringLiteral("DIP-8")), QStringLiteral("DIP-8"));
    EXPECT_EQ(NomEmpreinteRetourne(true, QStringLiteral("DIP"), QStringLiteral("DIP-8")), QStringLiteral("DIP/DIP-8"));
    EXPECT_EQ(NomEmpreinteRetourne(true, QString(), QStringLiteral("DIP-8")), QString());
    EXPECT_EQ(NomEmpreinteRetourne(false, QStringLiteral("DIP"), QString()), QString());
}
