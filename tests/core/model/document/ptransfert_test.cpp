/*
 * Checks TPTransfert, the transfer parameters: their defaults, the info texts built from them, and
 * the two file lines they are saved as. The first line holds FUnique, EmpCMS, VerifOK and FActif
 * plus a spare field, and the second holds the sheet set; every value in both is followed by "·".
 * Lines are read with LireFichier and LireFichierSet and written back with EcrireFichier and
 * EcrirefichierSet, so a good line must come back unchanged. Damaged lines and copying with
 * DupliquerDans are checked too.
 */
#include "core/model/document/ptransfert.h"

#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

TEST(TPTransfert, DefaultsAndTexts)
{
    TPTransfert p;
    EXPECT_TRUE(p.FUnique);
    EXPECT_FALSE(p.EmpCMS);
    EXPECT_FALSE(p.VerifOK);
    EXPECT_EQ(p.FActif, 0);
    EXPECT_EQ(NombreFolioDuSet(p.SetFolio), 1);
    EXPECT_TRUE(IsFolioDansSet(0, p.SetFolio));
    // The default first line reads FUnique 1, EmpCMS 0, VerifOK 0, FActif 0, then the spare field
    // 0.
    EXPECT_EQ(p.EcrireFichier(), QString::fromUtf8("1·0·0·0·0·"));
    // The set line lists the member sheets 0-based, so the default set holding only sheet 0 is
    // written "0·".
    EXPECT_EQ(p.EcrirefichierSet(), QString::fromUtf8("0·"));
    // With FUnique set, the text names only the active sheet, 1-based and padded to two digits:
    // FActif 0 shows "01".
    EXPECT_EQ(p.TexteInfo(), QString::fromUtf8("Feuille concernée: 01"));
    EXPECT_EQ(p.TexteInfoSup(), "Utilisation Emp. classique, VRE non OK");

    p.FUnique = false;
    p.EmpCMS = true;
    p.VerifOK = true;
    AjouterFolioAuSet(2, p.SetFolio);
    AjouterFolioAuSet(11, p.SetFolio);
    // With FUnique cleared, the whole set is listed 1-based with a final period: members 0, 2 and
    // 11 give "1, 3, 12.".
    EXPECT_EQ(p.TexteInfo(), QString::fromUtf8("Feuille(s) concernée(s): 1, 3, 12."));
    EXPECT_EQ(p.TexteInfoSup(), "Utilisation Emp. CMS, VRE OK");
    p.FUnique = true;
    p.FActif = 11;
    // Once FUnique is set again the set is ignored: FActif 11 alone shows as 12.
    EXPECT_EQ(p.TexteInfo(), QString::fromUtf8("Feuille concernée: 12"));
}

TEST(TPTransfert, TheTwoParameterLinesRoundTrip)
{
    struct Cas {
        const char* ligne1;
        const char* ligne2;
    };
    // The second case shows that sheet 3000 is still written in the set line, and the third that
    // an empty set line reads back as empty.
    const Cas cas[] = {
        {"1·0·1·2·0·", "0·"},
        {"0·1·0·0·0·", "0·5·3000·"},
        {"1·1·1·2999·0·", ""},
    };
    for (const Cas& c : cas) {
        TPTransfert p;
        p.LireFichier(QString::fromUtf8(c.ligne1));
        EXPECT_TRUE(p.LireFichierSet(QString::fromUtf8(c.ligne2)));
        EXPECT_EQ(p.EcrireFichier(), QString::fromUtf8(c.ligne1));
        EXPECT_EQ(p.EcrirefichierSet(), QString::fromUtf8(c.ligne2));
    }

    TPTransfert p;
    p.LireFichier(QString::fromUtf8("1·0·1·2·0·"));
    EXPECT_TRUE(p.FUnique);
    EXPECT_FALSE(p.EmpCMS);
    EXPECT_TRUE(p.VerifOK);
    EXPECT_EQ(p.FActif, 2);
    // This line has only four fields. Any nonzero value counts as true, so 5 and -1 both give true
    // while 0 gives false.
    p.LireFichier(QString::fromUtf8("5·-1·0·7·"));
    EXPECT_TRUE(p.FUnique) << "any value but 0 is true; the spare field may be missing";
    EXPECT_TRUE(p.EmpCMS);
    EXPECT_FALSE(p.VerifOK);
    EXPECT_EQ(p.FActif, 7);

    // An empty set is written as an empty line and read back empty.
    EXPECT_TRUE(p.LireFichierSet(""));
    EXPECT_TRUE(IsSetFolioVide(p.SetFolio));
    EXPECT_EQ(p.EcrirefichierSet(), "");
    // Sheets above 3000 are not written.
    AjouterFolioAuSet(3001, p.SetFolio);
    AjouterFolioAuSet(4, p.SetFolio);
    EXPECT_EQ(p.EcrirefichierSet(), QString::fromUtf8("4·"));
}

TEST(TPTransfert, DamagedLines)
{
    TPTransfert p;
    p.FActif = 3;
    // The damaged lines are too short, hold a non-number, are empty, or hold a value too large for
    // an int. Each must throw EConvertError, and the checks below require that no field is
    // assigned before the whole line has parsed.
    for (const char* ligne : {"1·0·1·", "1·0·x·2·0·", "", "1·0·1·99999999999·0·"}) {
        EXPECT_THROW(p.LireFichier(QString::fromUtf8(ligne)), EConvertError) << ligne;
        EXPECT_EQ(p.FActif, 3) << "a line that fails changes nothing";
        EXPECT_TRUE(p.FUnique);
    }
    // The set line fails as a whole, yet its valid entries 1 and 4 are kept. The "x", sheet 9000
    // (above 3000) and -2 are dropped.
    EXPECT_FALSE(p.LireFichierSet(QString::fromUtf8("1·x·9000·-2·4·")));
    EXPECT_EQ(p.EcrirefichierSet(), QString::fromUtf8("1·4·")) << "the good sheets are kept";
}

TEST(TPTransfert, CopiedIntoAnother)
{
    TPTransfert a;
    a.FUnique = false;
    a.EmpCMS = true;
    a.VerifOK = true;
    a.FActif = 4;
    // The set is emptied first so that it holds only sheet 8.
    ViderSetFolio(a.SetFolio);
    AjouterFolioAuSet(8, a.SetFolio);
    TPTransfert b;
    a.DupliquerDans(b);
    EXPECT_EQ(b.EcrireFichier(), a.EcrireFichier());
    EXPECT_EQ(b.SetFolio, a.SetFolio);
    AjouterFolioAuSet(9, a.SetFolio);
    // Sheet 9 is added to the source after the copy is made; the copy must not see it.
    EXPECT_FALSE(IsFolioDansSet(9, b.SetFolio)) << "the copy has a set of its own";
}
