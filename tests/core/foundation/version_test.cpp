/*
 * Checks the program's version record and the texts built from it, the comparison against a
 * version text, the description of the running system, and the question asked before the contact
 * page opens. InitVersionLogiciel fills the global VersionLogiciel for one program kind, so the
 * first test saves the record and restores it after its checks. While a LanceurMuet exists it
 * replaces the global launcher, recording the pages it is asked to open instead of opening them.
 */
#include "core/foundation/version.h"

#include "core/platform/process.h"
#include "support/recordingsink.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

TVersionLogiciel Version(int haute, int basse)
{
    // Only the two version numbers are set; every other field keeps the value a default-made
    // record has.
    TVersionLogiciel v;
    v.Haute = haute;
    v.Basse = basse;
    return v;
}

class LanceurMuet final : public Lanceur {
public:
    // It installs itself on construction and uninstalls on destruction, so the object must outlive
    // every call it is meant to catch.
    LanceurMuet() { InstallerLanceur(this); }
    ~LanceurMuet() override { InstallerLanceur(nullptr); }
    bool DemarrerProgramme(const QString&, const QStringList&, const QString&) override { return false; }
    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        adresses.append(adresse);
        return true;
    }
    QList<QUrl> adresses;
};

} // namespace

TEST(Version, TheProgramsRecordAndItsTexts)
{
    const TVersionLogiciel avant = VersionLogiciel;
    // The record is cleared first, so the checks below show only what InitVersionLogiciel itself
    // sets.
    VersionLogiciel = TVersionLogiciel();
    InitVersionLogiciel(QV);
    EXPECT_EQ(TypeLogiciel, QV);
    EXPECT_EQ(VersionLogiciel.Haute, 8);
    EXPECT_EQ(VersionLogiciel.Basse, 4);
    EXPECT_EQ(VersionLogiciel.Release, 0);
    EXPECT_EQ(VersionLogiciel.DateCompilation, "05/08/2024 - [D10.2,W10]");
    EXPECT_EQ(VersionLogiciel.DateDeSortie, "Aout 2024");
    EXPECT_EQ(VersionLogiciel.Editeur, edVRN);
    // The short text puts a middle dot after each number, including the last one.
    EXPECT_EQ(TexteVersionCourte(VersionLogiciel), QString::fromUtf8("8·4·"));
    EXPECT_EQ(TexteVersionLogiciel(VersionLogiciel), "Version 8.4");
    EXPECT_EQ(NomEditeur(), "Varnelis");
    EXPECT_EQ(NomEditeur(edPolvane), "Polvane");
    EXPECT_EQ(VersionFichierExe(), "8.4.0.0");

    TVersionLogiciel client = VersionLogiciel;
    client.LettreVersion = "b";
    client.NomClient = "Atelier";
    // The letter follows the numbers directly, and the customer name is appended in brackets.
    EXPECT_EQ(TexteVersionLogiciel(client), "Version 8.4b [Atelier]");
    EXPECT_EQ(TexteVersionCourte(Version(10, 12)), QString::fromUtf8("10·12·"));

    EXPECT_EQ(NomLogiciel(QV), "Qorvela");
    EXPECT_EQ(NomLogiciel(PN), "Plakoran");
    EXPECT_EQ(NomLogiciel(ZD), "Zendral");
    // MV has no name here, so the given fallback comes back unchanged.
    EXPECT_EQ(NomLogiciel(MV, "inchangé"), "inchangé");
    VersionLogiciel = avant;
}

TEST(Version, ComparingWithAVersionText)
{
    struct Cas {
        const char* texte;
        int resultat;
        bool invalide;
    };
    // The result is -1 when the text is the newer version, 1 when it is older, and 0 when it is
    // equal or invalid. Fields compare as numbers, so 8.10 is newer than 8.4. Anything other than
    // two numeric fields is invalid, while a leading space is accepted.
    const Cas cas[] = {
        {"8.10", -1, false}, {"8.4", 0, false},  {"8.3", 1, false},  {"9.0", -1, false}, {"7.99", 1, false},
        {"8", 0, true},      {"8.x", 0, true},   {"8.4.1", 0, true}, {"", 0, true},      {" 8.5", -1, false},
        // A final separator adds no field; an inner empty field is one.
        {"8.5.", -1, false}, {"8..4", 0, true},
    };
    for (const Cas& c : cas) {
        // The flag starts as the opposite of the expected value, which proves the function writes
        // it in both directions.
        bool invalide = !c.invalide;
        EXPECT_EQ(ComparerVersion(Version(8, 4), c.texte, ".", invalide), c.resultat) << c.texte;
        EXPECT_EQ(invalide, c.invalide) << c.texte;
    }
}

TEST(Version, TheSystemIsDescribed)
{
    const TWindowsVersion w = NomWindows();
    // Expects a system of the Vista-or-later family.
    EXPECT_EQ(w.Famille, WinVistaOrPlus);
    EXPECT_FALSE(w.Version.isEmpty());
    EXPECT_FALSE(NomProduitWindows().isEmpty());
    EXPECT_TRUE(VersionWindowsDetail().startsWith(QString::number(VersionMajeureWindows()) + "."
                                                  + QString::number(VersionMineureWindows()) + "."));
    EXPECT_EQ(TexteSystemeBits(), QString::fromUtf8("Système d'exploitation ") + (IsWindows64() ? "64 bits" : "32 bits"));
    EXPECT_FALSE(NomProcesseur().isEmpty());
}

TEST(Version, ContactingTheAuthorAsksFirst)
{
    RecordingSink sink;
    LanceurMuet lanceur;
    // The recording sink answers the next question with No, so no page opens. The second call
    // answers Yes, and the contact page opens once.
    sink.Repondre(mrNo);
    ContacterAuteur();
    EXPECT_TRUE(lanceur.adresses.isEmpty());
    sink.Repondre(mrYes);
    ContacterAuteur();
    // Both calls ask before opening anything, so two messages are recorded.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].boutons, mbYesNo);
    EXPECT_TRUE(sink.messages[0].texte.contains("une fois par an"));
    EXPECT_EQ(lanceur.adresses, QList<QUrl>({QUrl(AdressePageContact)}));
}
