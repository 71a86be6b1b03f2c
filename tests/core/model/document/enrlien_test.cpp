// The files a document links to: occurrences, distinct files and their sheets.

#include "core/model/document/enrlien.h"

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"

#include <gtest/gtest.h>

namespace {

// Fixture holding a document with three sheets, F1 to F3, numbered "1" to "3" with orders 0 to 2.
// Its helpers add images and symbols that link to files; each helper hands the new object's
// pointer to the document's lists.
class LiensDocument : public ::testing::Test {
protected:
    TSchema sch;

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QString::number(i + 1), i, 2));
    }
    TLogoQV* Image(int folio, const QString& fichier)
    {
        auto* l = new TLogoQV(folio);
        l->Fichier = fichier;
        sch.ListLo.Add(l);
        return l;
    }
    // Puts the name in field 1 and up to two linked files on the symbol. The first test shows that
    // an empty file name adds no entry when the links are collected.
    TSymbole* Symbole(int folio, const QString& nom, const QString& f1, const QString& f2 = QString())
    {
        auto* s = new TSymbole;
        s->SetFolio(folio);
        s->Champ[1].Text = nom;
        s->LienExterne().Fichier1 = f1;
        s->LienExterne().Fichier2 = f2;
        sch.ListS.Add(s);
        return s;
    }
    // Turns a sheet set into the list of its members among sheets 0 to 9 so it can be compared
    // directly. For example, a set holding sheets 0 and 2 gives {0, 2}.
    static QList<int> Membres(const TSetFolio& s)
    {
        QList<int> r;
        for (int f = 0; f < 10; ++f)
            if (IsFolioDansSet(f, s))
                r << f;
        return r;
    }
};

// The expected order is the document's images, then the sheets' title-block logos, then the symbol
// links, with each symbol's first file before its second.
TEST_F(LiensDocument, OccurrencesInDocumentOrder)
{
    Image(2, QStringLiteral("/img/logo.png"));
    // The logo is built with 0, yet its entry reports sheet 1, the sheet whose title block holds
    // it.
    auto* cartouche = new TLogoQV(0);
    cartouche->Fichier = QStringLiteral("cartouche.png");
    sch.GetFolio(1)->LCartoucheLog.Add(cartouche);
    TSymbole* s = Symbole(0, QStringLiteral("U1"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf"));
    Symbole(1, QStringLiteral("U2"), QString(), QStringLiteral("c.pdf"));

    TListEnrLien l;
    l.Collecter(sch);
    // Five entries, not six: symbol U2's empty first file gives none.
    ASSERT_EQ(l.Count(), 5);
    const QStringList attendus{QStringLiteral("/img/logo.png"), QStringLiteral("cartouche.png"), QStringLiteral("a.pdf"),
                               QStringLiteral("b.pdf"), QStringLiteral("c.pdf")};
    const int folios[] = {2, 1, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l.Enr(i)->Fichier, attendus[i]);
        EXPECT_EQ(l.Enr(i)->Folio, folios[i]);
    }
    EXPECT_TRUE(l.Enr(1)->IsImage());
    EXPECT_TRUE(l.Enr(2)->IsFichierLie());
    EXPECT_EQ(l.Enr(3)->Symbole, s);
    // Collecting again starts over.
    l.Collecter(sch);
    // Still 5 and not 10, so nothing from the first collection is kept.
    EXPECT_EQ(l.Count(), 5);
}

TEST_F(LiensDocument, DistinctFilesKeepTheirWholePathAndSheets)
{
    // The 300-character folder checks that the whole path is compared. NomFichierLien must still
    // find the last part of this path.
    const QString long300 = QStringLiteral("/") + QString(300, QLatin1Char('d')) + QStringLiteral("/Photo.PNG");
    Image(0, QStringLiteral("C:\\Images\\Logo.png"));
    Image(2, QStringLiteral("c:\\images\\LOGO.PNG"));
    Image(1, long300);
    Image(1, QStringLiteral("D:\\Autre\\Logo.png"));
    Symbole(1, QStringLiteral("R1"), QStringLiteral("\\\\serveur\\Doc.pdf"));
    Symbole(2, QStringLiteral("R2"), QStringLiteral("\\\\SERVEUR\\doc.PDF"));

    TListEnrLien l;
    l.Collecter(sch);
    TListObjet images;
    // true asks for images and false for files linked by symbols. Paths that differ only in case
    // merge into one entry.
    l.Distincts(true, images);
    ASSERT_EQ(images.Count(), 3);
    const auto* premier = images.Item<TEnrLien>(0);
    // The first writing is kept, never lower-cased, and the sheets gather.
    EXPECT_EQ(premier->Fichier, QStringLiteral("C:\\Images\\Logo.png"));
    // The images on sheets 0 and 2 share a path apart from case, so the one entry gathers both
    // sheets.
    EXPECT_EQ(Membres(premier->SetFolio), (QList<int>{0, 2}));
    EXPECT_EQ(images.Item<TEnrLien>(1)->Fichier, long300);
    EXPECT_EQ(Membres(images.Item<TEnrLien>(1)->SetFolio), (QList<int>{1}));
    // The same name in another folder is another file.
    EXPECT_EQ(images.Item<TEnrLien>(2)->Fichier, QStringLiteral("D:\\Autre\\Logo.png"));

    TListObjet lies;
    l.Distincts(false, lies);
    ASSERT_EQ(lies.Count(), 1);
    EXPECT_EQ(lies.Item<TEnrLien>(0)->Fichier, QStringLiteral("\\\\serveur\\Doc.pdf"));
    EXPECT_EQ(Membres(lies.Item<TEnrLien>(0)->SetFolio), (QList<int>{1, 2}));

    TListObjet usages;
    // Matching ignores case, so both R1 and R2 are found.
    l.ListeSymbole(QStringLiteral("\\\\Serveur\\DOC.pdf"), usages);
    EXPECT_EQ(usages.Count(), 2);
    // FichierPresent returns the collected entry whose whole path matches without case. A bare
    // file name matches nothing.
    EXPECT_EQ(l.FichierPresent(QStringLiteral("c:\\IMAGES\\logo.png")), l.Enr(0));
    EXPECT_EQ(l.FichierPresent(QStringLiteral("logo.png")), nullptr);
    // NomFichierLien keeps what follows the last separator; the tests here show both backslash and
    // slash.
    EXPECT_EQ(NomFichierLien(QStringLiteral("C:\\Images\\Logo.png")), QStringLiteral("Logo.png"));
    EXPECT_EQ(NomFichierLien(long300), QStringLiteral("Photo.PNG"));
}

// The three sorts order by sheet, by file name without case (x, Y, z) and by symbol name without
// case (A1, b2, c3).
TEST_F(LiensDocument, SortsBySheetFileAndSymbol)
{
    Symbole(2, QStringLiteral("b2"), QStringLiteral("z.pdf"));
    Symbole(0, QStringLiteral("A1"), QStringLiteral("Y.pdf"));
    Symbole(1, QStringLiteral("c3"), QStringLiteral("x.pdf"));
    TListEnrLien l;
    l.Collecter(sch);
    const auto fichiers = [&l] {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i)
            r << l.Enr(i)->Fichier;
        return r;
    };
    // The sheets 0, 1 and 2 give Y, x and z in that order.
    l.TrierParFolio();
    EXPECT_EQ(fichiers(), (QStringList{QStringLiteral("Y.pdf"), QStringLiteral("x.pdf"), QStringLiteral("z.pdf")}));
    l.TrierParFichier();
    EXPECT_EQ(fichiers(), (QStringList{QStringLiteral("x.pdf"), QStringLiteral("Y.pdf"), QStringLiteral("z.pdf")}));
    l.TrierParNomSymbole();
    EXPECT_EQ(fichiers(), (QStringList{QStringLiteral("Y.pdf"), QStringLiteral("z.pdf"), QStringLiteral("x.pdf")}));
}

} // namespace
