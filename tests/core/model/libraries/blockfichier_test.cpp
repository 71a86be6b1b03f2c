/*
 * Tests the block file: a block is cut from a schema sheet with Creer, written by EcrireFichier as
 * Windows-1252 sections marked "¤#…¤" and read back by LireFichier or Lire. Helpers turn each
 * object list into the lines its class writes, so two blocks are compared by content rather than
 * by pointer. Faults must raise EConvertError naming the path and the place, or EInOutError for an
 * unreadable file, while write failures and questions go through RecordingSink. The preview
 * TPrevue_QVB and the clipboard picture from CreerImagePressePapier are built from the same
 * format, and the ImagePressePapier fixture restores the global OptionCAO after each test.
 */
#include "core/model/libraries/block.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/platform/canvas.h"
#include "core/platform/cp1252.h"
#include "core/render/blockimage.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"
#include "symbolefixture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The lines of every object of a list, as its class writes them.
template <typename T>
QStringList Lignes(const TListObjet& L)
{
    QStringList l;
    // The cast is unchecked, so the list passed must hold only objects of class T.
    for (TObjet* o : L)
        l << static_cast<const T*>(o)->EcrireFichier();
    return l;
}

// Wires sit in ListDF behind wrappers reached by DeleteF(i); only the wrapped wire F is written,
// so this comparison leaves out wrapper flags such as AutoConnect.
QStringList LignesFils(const TBlock& b)
{
    QStringList l;
    for (int i = 0; i < b.ListDF.Count(); ++i)
        l << b.DeleteF(i)->F->EcrireFichier();
    return l;
}

// Bus entries are reached the same way as wires, through DeleteE(i), and only the wrapped entry E
// is written.
QStringList LignesEntrees(const TBlock& b)
{
    QStringList l;
    for (int i = 0; i < b.ListDE.Count(); ++i)
        l << b.DeleteE(i)->E->EcrireFichier();
    return l;
}

// A sheet with something of every kind in the rectangle (-3000, -3000)-(3000, 3000),
// a wire that reaches out of it, and title-block objects.
struct DocComplet : TSchema {
    // Everything sits on folio 0 so that Creer on that folio finds it; the second wire reaches y =
    // 9000, past the rectangle's edge at 3000.
    DocComplet()
    {
        ListFo.Add(new TFolio);
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->SetFolio(0);
        ListS.Add(s);
        ListF.Add(new TFilBus({-2000, 0}, {2000, 0}, TTipeBusFil::fil, 0));
        ListF.Add(new TFilBus({0, -2000}, {0, 9000}, TTipeBusFil::bus, 0)); // stretchable
        auto* j = new TJonction(0);
        j->SetPos({0, 0});
        ListJ.Add(j);
        auto* la = new TLabele({1000, 0}, QStringLiteral("HORLOGE"), la_ESD, 300);
        ListLa.Add(la);
        ListE.Add(new TEntreBus({200, 1000}, {0, 1200}, QStringLiteral("D3"), 4));
        ListT.Add(new TTexte(0, {-1000, 2000}, QStringLiteral("Alimentation"), QString(), TA_CENTER, PoliceDefaut));
        auto* zt = new TZoneTexte(0);
        zt->Pos = {-2500, -2500};
        zt->Line = QStringList{QStringLiteral("ligne 1"), QStringLiteral("ligne 2")};
        ListZt.Add(zt);
        auto* zn = new TZoneNote(0);
        zn->Pos = {2500, -2500};
        zn->Line = QStringList{QStringLiteral("à revoir")};
        zn->Note.Titre = {QStringLiteral("Note"), true};
        ListZn.Add(zn);
        ListDst.Add(new TDessinDsT(0, dst_rect, {-2800, -2800}, {2800, 2800}, TTraitStyle()));
        auto* dat = new TDessinDaT(0, dat_fct, {-500, -500}, {500, 500}, TTraitStyle());
        dat->Text = QStringLiteral("filtre");
        dat->PosT = {0, 0};
        ListDat.Add(dat);
        ListDcb.Add(new TDessinCourbe(0, {-1000, -1000}, {1000, -1000}));
        auto* logo = new TLogoQV(400, 400, CheminDonnees(QStringLiteral("images/logo.svg")), 0);
        logo->Pos = {-1500, 1500};
        ListLo.Add(logo);
        // The title-block text and line go into the folio's own lists, not the sheet lists, so the
        // block sees them only as cartouche objects.
        ListFo.Folio(0)->LCartoucheTex.Add(
            new TTexte(0, {100, 100}, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut));
        ListFo.Folio(0)->LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {0, 500}, {900, 500}, TTraitStyle()));
    }
};

// ASSERT_EQ in a void helper returns from it on failure, so the loop never indexes past the
// shorter symbol list; symbols compare by Corps and the rest by written lines.
void ComparerObjets(const TBlock& a, const TBlock& b)
{
    ASSERT_EQ(a.ListS.Count(), b.ListS.Count());
    for (int i = 0; i < a.ListS.Count(); ++i)
        EXPECT_EQ(Corps(*a.ListS.Symbole(i)), Corps(*b.ListS.Symbole(i)));
    EXPECT_EQ(LignesFils(a), LignesFils(b));
    EXPECT_EQ(Lignes<TJonction>(a.ListJ), Lignes<TJonction>(b.ListJ));
    EXPECT_EQ(Lignes<TLabele>(a.ListLa), Lignes<TLabele>(b.ListLa));
    EXPECT_EQ(LignesEntrees(a), LignesEntrees(b));
    EXPECT_EQ(Lignes<TTexte>(a.ListT), Lignes<TTexte>(b.ListT));
    EXPECT_EQ(Lignes<TZoneTexte>(a.ListZt), Lignes<TZoneTexte>(b.ListZt));
    EXPECT_EQ(Lignes<TZoneNote>(a.ListZn), Lignes<TZoneNote>(b.ListZn));
    EXPECT_EQ(Lignes<TDessinDsT>(a.ListDst), Lignes<TDessinDsT>(b.ListDst));
    EXPECT_EQ(Lignes<TDessinDaT>(a.ListDat), Lignes<TDessinDaT>(b.ListDat));
    EXPECT_EQ(Lignes<TDessinCourbe>(a.ListDcb), Lignes<TDessinCourbe>(b.ListDcb));
    EXPECT_EQ(Lignes<TLogoQV>(a.ListLo), Lignes<TLogoQV>(b.ListLo));
}

// --- Writing and reading back ------------------------------------------------------------

TEST(BlockFichier, UnBlocReluGardeSesObjetsSansLeCartoucheEtAvecDesFilsEntiers)
{
    TempDir dir;
    // The sink collects every message shown while it lives; an empty list means nothing was shown.
    RecordingSink sink;
    DocComplet doc;
    TBlock b;
    // With true, a wire leaving the rectangle is kept as a stretchable wire: here the bus running
    // to y = 9000 comes out as the second entry, with AutoConnect off.
    ASSERT_TRUE(b.Creer(doc, {-3000, -3000}, {3000, 3000}, true));
    ASSERT_EQ(b.ListDF.Count(), 2);
    ASSERT_FALSE(b.DeleteF(1)->AutoConnect);
    ASSERT_EQ(b.LCartTex.Count(), 1);
    ASSERT_EQ(b.LCartDst.Count(), 1);

    const QString fichier = dir.Chemin(QStringLiteral("bloc.qvb"));
    ASSERT_TRUE(b.EcrireFichier(fichier));
    // A clean write must not show any message.
    EXPECT_TRUE(sink.messages.isEmpty());

    TBlock lu;
    lu.LireFichier(fichier);
    // Proprietaire says the block owns the objects it read and frees them itself.
    EXPECT_TRUE(lu.Proprietaire());
    EXPECT_TRUE(lu.Valide);
    EXPECT_EQ(lu.PMilieu, b.PMilieu);
    ComparerObjets(b, lu);
    // The file keeps only whole wires, so after reading every wire and bus entry has AutoConnect
    // set, the one stretchable when written included.
    for (int i = 0; i < lu.ListDF.Count(); ++i)
        EXPECT_TRUE(lu.DeleteF(i)->AutoConnect) << i;
    for (int i = 0; i < lu.ListDE.Count(); ++i)
        EXPECT_TRUE(lu.DeleteE(i)->AutoConnect) << i;
    // Title-block objects are never written, so all three cartouche lists come back empty.
    EXPECT_TRUE(lu.LCartLog.IsVide());
    EXPECT_TRUE(lu.LCartTex.IsVide());
    EXPECT_TRUE(lu.LCartDst.IsVide());

    // The writer is canonical: what was read writes the same bytes.
    const QString encore = dir.Chemin(QStringLiteral("encore.qvb"));
    ASSERT_TRUE(lu.EcrireFichier(encore));
    EXPECT_EQ(LireOctets(encore), LireOctets(fichier));
}

TEST(BlockFichier, LaDispositionDuFichier)
{
    TempDir dir;
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    auto* j = new TJonction(0);
    j->SetPos({500, 700});
    doc.ListJ.Add(j);
    TBlock b;
    ASSERT_TRUE(b.Creer(doc, {0, 0}, {1000, 1000}, false));
    const QString fichier = dir.Chemin(QStringLiteral("j.qvb"));
    ASSERT_TRUE(b.EcrireFichier(fichier));

    const QByteArray octets = LireOctets(fichier);
    // A UTF-8 byte-order mark here would mean the file was not written in the ANSI code page.
    EXPECT_FALSE(octets.startsWith("\xEF\xBB\xBF")) << "the ANSI code page, without a mark";
    // The file ends with CRLF, so splitting gives an empty last item: ten written lines make
    // eleven items.
    const QStringList lignes = DecodeWindows1252(octets).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 11);
    EXPECT_EQ(lignes[0], QStringLiteral("<< Schéma Qorvela [bloc]>>"));
    EXPECT_EQ(lignes[1], QStringLiteral("¤#Version¤"));
    EXPECT_EQ(lignes[2], TexteVersionCourte(VersionLogiciel));
    // Only the end of this line is fixed: the editor's name between two separators.
    EXPECT_TRUE(lignes[3].endsWith(QStringLiteral("·") + NomEditeur() + QStringLiteral("·"))) << lignes[3].toStdString();
    EXPECT_EQ(lignes[4], TexteVersionLogiciel(VersionLogiciel) + QStringLiteral("·"));
    EXPECT_EQ(lignes[5], QStringLiteral("¤#PMilieu¤"));
    EXPECT_EQ(lignes[6], QStringLiteral("400·400·"));
    EXPECT_EQ(lignes[7], QStringLiteral("¤#Jonction¤"));
    // A junction line is its x and y (500 and 700 here) followed by two further fields, both 0.
    EXPECT_EQ(lignes[8], QStringLiteral("500·700·0·0·"));
    EXPECT_EQ(lignes[9], QStringLiteral("¤#FIN¤"));
    EXPECT_EQ(lignes[10], QString());
}

TEST(BlockFichier, UnFichierEcritALaMainSeLitEtSeReecritALIdentique)
{
    TempDir dir;
    TBlock b;
    b.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
    EXPECT_EQ(b.PMilieu, (TPoint{1200, 800}));
    // After a read, Initial is set to the same point as PMilieu.
    EXPECT_EQ(b.Initial, b.PMilieu);
    ASSERT_EQ(b.ListDF.Count(), 3);
    EXPECT_TRUE(b.DeleteF(2)->F->IsBus());
    ASSERT_EQ(b.ListLa.Count(), 1);
    EXPECT_EQ(static_cast<TLabele*>(b.ListLa[0])->Text, QStringLiteral("VCC"));
    ASSERT_EQ(b.ListT.Count(), 1);
    EXPECT_EQ(b.ListT.Texte(0)->Text[1], QStringLiteral("10k"));

    const QString copie = dir.Chemin(QStringLiteral("copie.qvb"));
    ASSERT_TRUE(b.EcrireFichier(copie));
    // Byte 0xA4 is "¤" in Windows-1252, so this keeps everything from the PMilieu section on,
    // leaving out the version lines, which depend on the running program.
    const auto apresVersion = [](const QByteArray& octets) { return octets.mid(octets.indexOf("\xA4#PMilieu")); };
    EXPECT_EQ(apresVersion(LireOctets(copie)), apresVersion(LireOctets(CheminDonnees(QStringLiteral("blocks/resistance.qvb")))));
}

TEST(BlockFichier, SansPMilieuLeMilieuEstLOrigine)
{
    TBlock b;
    b.LireFichier(CheminDonnees(QStringLiteral("blocks/sans_pmilieu.qvb")));
    // With no PMilieu section the middle defaults to the origin rather than being computed from
    // the objects.
    EXPECT_EQ(b.PMilieu, (TPoint{0, 0}));
    EXPECT_EQ(b.ListJ.Count(), 1);
}

// Reading replaces what the block held, whichever state it was in.
TEST(BlockFichier, LireRemplaceLeContenu)
{
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    auto* j = new TJonction(0);
    j->SetPos({500, 500});
    doc.ListJ.Add(j);
    TBlock b;
    // The block starts out holding a copy of the document's junction, so the read below must
    // replace that content, not add to it.
    b.Creer(doc, {0, 0}, {1000, 1000}, false);
    b.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
    EXPECT_EQ(doc.ListJ.Count(), 1) << "the document keeps its junction";
    ASSERT_EQ(b.ListJ.Count(), 1);
    // The junction read is a new object, not the document's.
    EXPECT_NE(b.ListJ[0], j);
    b.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
    // A second read of the same file leaves one junction, not two.
    EXPECT_EQ(b.ListJ.Count(), 1);
}

// --- Faults ---------------------------------------------------------------------------

TEST(BlockFichier, LesFichiersAbimesSontRefusesAvecLeLieuDeLaFaute)
{
    // Each case gives a damaged file, a fragment its error must contain and the number of wires
    // read before the fault; the three wires ahead of the bad junction line stay read.
    const struct {
        const char* fichier;
        const char* attendu;
        int filsLus;
    } cas[] = {
        {"blocks/ligne_abimee.qvb", "Section #Jonction, ligne 13: 2000·huit cents·0·0·", 3},
        {"blocks/tronque.qvb", "fichier tronqué", 0},
    };
    for (const auto& c : cas) {
        TBlock b;
        const QString chemin = CheminDonnees(QString::fromUtf8(c.fichier));
        try {
            b.LireFichier(chemin);
            // Reaching this line means no exception was thrown, which is itself a failure.
            ADD_FAILURE() << c.fichier;
        } catch (const EConvertError& e) {
            // Every error message names the file it came from.
            EXPECT_TRUE(e.Message().contains(chemin)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.attendu))) << e.Message().toStdString();
        }
        EXPECT_TRUE(b.Proprietaire()) << "what was read stays in the block and is freed with it";
        EXPECT_EQ(b.ListDF.Count(), c.filsLus) << c.fichier;
    }
}

// The lines are built in memory and handed to Lire: one symbol whose section lacks its closing
// #FIN, followed by a junction section.
TEST(BlockFichier, UnBlocDeSymboleSansFinEstRefuse)
{
    TSymbole s;
    RemplirSymbole(s);
    QStringList corps;
    s.Ecrire(corps);
    corps.removeLast(); // its "#FIN"
    QStringList lignes{QStringLiteral("<< Schéma Qorvela [bloc]>>"), QStringLiteral("¤#NombreSymbole¤"),
                       QStringLiteral("1·"), QStringLiteral("¤#Symbole·0¤")};
    lignes << corps << QStringLiteral("¤#Jonction¤") << QStringLiteral("0·0·0·0·") << QStringLiteral("¤#FIN¤");
    TBlock b;
    try {
        // Lire takes lines directly, so no file or header check is involved.
        b.Lire(lignes);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("#Symbole·0"))) << e.Message().toStdString();
    }
    // Unlike the wires of a damaged file, the half-read symbol is not kept.
    EXPECT_TRUE(b.ListS.IsVide());
}

TEST(BlockFichier, UnFichierIllisibleLeveUneErreurDEntreeSortie)
{
    TempDir dir;
    TBlock b;
    // A missing file raises EInOutError, not the EConvertError of a badly formed one.
    EXPECT_THROW(b.LireFichier(dir.Chemin(QStringLiteral("absent.qvb"))), EInOutError);
}

TEST(BlockFichier, UneEcritureRefuseeEstDiteEtGardeLAncienFichier)
{
    TempDir dir;
    RecordingSink sink;
    TBlock b;
    b.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
    const QString absent = dir.Chemin(QStringLiteral("absent/bloc.qvb"));
    // The parent folder does not exist, so the write fails and says so in one message: the French
    // text, a CR, then the path.
    EXPECT_FALSE(b.EcrireFichier(absent));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Le fichier bloc n'a pas pu être enregistré:\r") +
                                                  absent));

    // A folder in the way of the file: nothing written, the folder is as it was.
    const QString occupe = dir.Chemin(QStringLiteral("occupe.qvb"));
    // A folder named like the target file, with a subfolder, blocks the write.
    ASSERT_TRUE(QDir().mkpath(occupe + QStringLiteral("/dedans")));
    EXPECT_FALSE(b.EcrireFichier(occupe));
    EXPECT_TRUE(QFileInfo(occupe + QStringLiteral("/dedans")).isDir());
    // No file is left in the temporary folder, so the failed write left no partial or side file.
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files).size(), 0);
}

TEST(BlockFichier, UnTexteQuiCouperaitLaLigneEstCorrigeEtDit)
{
    TempDir dir;
    RecordingSink sink;
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    // "·" is the field separator and "\r" ends a line, so either one written as-is would break the
    // file's layout.
    doc.ListT.Add(new TTexte(0, {100, 100}, QStringLiteral("a·b"), QStringLiteral("c\rd"), TA_LEFT, PoliceDefaut));
    TBlock b;
    ASSERT_TRUE(b.Creer(doc, {0, 0}, {1000, 1000}, false));
    const QString fichier = dir.Chemin(QStringLiteral("t.qvb"));
    ASSERT_TRUE(b.EcrireFichier(fichier));
    ASSERT_EQ(sink.messages.size(), 1);
    // A single message names the text that was changed.
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Texte: a·b"))) << sink.messages[0].texte.toStdString();
    EXPECT_EQ(doc.ListT.Texte(0)->Text[0], QStringLiteral("a·b")) << "the document keeps its text";

    TBlock lu;
    lu.LireFichier(fichier);
    ASSERT_EQ(lu.ListT.Count(), 1);
    // Both the separator and the CR come back as "_".
    EXPECT_EQ(lu.ListT.Texte(0)->Text[0], QStringLiteral("a_b"));
    EXPECT_EQ(lu.ListT.Texte(0)->Text[1], QStringLiteral("c_d"));
}

// --- The preview ------------------------------------------------------------------------

TEST(PrevueBloc, UneJonctionSeuleMesureDix)
{
    // The stream has a header, an empty line between the section mark and its data, and one
    // junction at (3000, 4000).
    QByteArray octets = EncodeWindows1252(QStringLiteral("<< Schéma Qorvela [bloc]>>\r\n¤#Jonction¤\r\n\r\n"
                                                     "3000·4000·0·0·\r\n¤#FIN¤\r\n"));
    QBuffer flux(&octets);
    flux.open(QIODevice::ReadOnly);
    // LoadFromStream must rewind; reading from the current position would find nothing.
    flux.seek(octets.size()); // read from the start whatever the position
    TPrevue_QVB p;
    EXPECT_TRUE(p.LoadFromStream(flux));
    EXPECT_FALSE(p.Empty());
    EXPECT_EQ(p.GetWidth(), 10);
    EXPECT_EQ(p.GetHeight(), 10);
    // One junction gives a box from (3000, 4000) to (3010, 4010), hence the width and height of
    // 10.
    EXPECT_EQ(p.Taille(), (TTaille{3000, 4000, 3010, 4010}));

    TPrevue_QVB copie;
    // Assign copies the block deeply: the copy holds its own junction object.
    copie.Assign(p);
    EXPECT_EQ(copie.GetWidth(), 10);
    EXPECT_EQ(copie.Bloc().ListJ.Count(), 1);
    EXPECT_NE(copie.Bloc().ListJ[0], p.Bloc().ListJ[0]);
}

TEST(PrevueBloc, UnFichierAbimeDonneUnApercuVideEtUneRaison)
{
    TPrevue_QVB p;
    const QString chemin = CheminDonnees(QStringLiteral("blocks/ligne_abimee.qvb"));
    // A damaged file makes LoadFromFile return false, leave the preview and its block empty, and
    // keep a reason naming the path and the section.
    EXPECT_FALSE(p.LoadFromFile(chemin));
    EXPECT_TRUE(p.Empty());
    EXPECT_TRUE(p.Bloc().IsVide());
    EXPECT_TRUE(p.Erreur().contains(chemin));
    EXPECT_TRUE(p.Erreur().contains(QStringLiteral("#Jonction")));

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas cv(&image);
        // The Canvas ends with this scope, before the pixels are read.
        p.Draw(cv, {0, 0, 100, 100});
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255)) << "an empty preview draws nothing";

    // A good file read afterwards clears the reason.
    EXPECT_TRUE(p.LoadFromFile(CheminDonnees(QStringLiteral("blocks/resistance.qvb"))));
    EXPECT_TRUE(p.Erreur().isEmpty());
    EXPECT_FALSE(p.Empty());
}

TEST(PrevueBloc, LeBlocEstDessineCentreDansLeRectangle)
{
    // No header line here: the preview reads from the first section mark.
    QByteArray octets = EncodeWindows1252(QStringLiteral("¤#Jonction¤\r\n3000·4000·0·0·\r\n¤#FIN¤\r\n"));
    QBuffer flux(&octets);
    flux.open(QIODevice::ReadOnly);
    TPrevue_QVB p;
    ASSERT_TRUE(p.LoadFromStream(flux));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        Canvas cv(&image);
        // The rectangle is read as left, top, right and bottom, so its middle is (200, 100).
        p.Draw(cv, {100, 0, 300, 200});
    }
    // The disc of the junction sits in the middle of the rectangle, in the junction colour.
    const QColor milieu = image.pixelColor(200, 100);
    EXPECT_EQ(milieu, QColorFromTColor(OptionCAO.Couleur[6]));
    // Column 20 lies left of x = 100, outside the rectangle, and stays black.
    EXPECT_EQ(image.pixelColor(20, 100), QColor(Qt::black)) << "nothing left of the rectangle";
}

// --- The clipboard picture -----------------------------------------------------------------

class ImagePressePapier : public ::testing::Test {
protected:
    // Tests change global export options, so a copy is taken at construction and put back by the
    // destructor.
    TOption sauvegarde = OptionCAO;
    ~ImagePressePapier() override { OptionCAO = sauvegarde; }
};

TEST_F(ImagePressePapier, UneImageAUnPixelParDixiemeDeMillimetre)
{
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    doc.ListF.Add(new TFilBus({0, 500}, {2000, 500}, TTipeBusFil::fil, 0));
    TBlock b;
    // The only wire runs inside the rectangle, so it moves whole with the block.
    ASSERT_TRUE(b.Creer(doc, {0, 0}, {2000, 1000}, false));
    TListObjet fils, entrees;
    // With the vector flag off, only a bitmap is made.
    OptionCAO.Export_FormatWMF = false;
    // A 2000 by 1000 block gives 200 by 100 pixels, one pixel per 10 units; with an empty document
    // path no file is saved.
    const TImagePressePapier image = CreerImagePressePapier(ListesImageBloc(b, fils, entrees), QString(), 2000, 1000);
    EXPECT_EQ(image.Bitmap.size(), QSize(200, 100));
    EXPECT_TRUE(image.Svg.isEmpty());
    // The wire at y = 500 lands on row 50 in the wire colour; row 20 stays white.
    EXPECT_EQ(image.Bitmap.pixelColor(100, 50), QColorFromTColor(OptionCAO.Couleur[5])) << "the wire";
    EXPECT_EQ(image.Bitmap.pixelColor(100, 20), QColor(Qt::white));
}

TEST_F(ImagePressePapier, LImageVectorielleEstEnregistreeAupresDuDocumentSurDemande)
{
    TempDir dir;
    RecordingSink sink;
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    doc.ListF.Add(new TFilBus({0, 500}, {2000, 500}, TTipeBusFil::fil, 0));
    // This wire leaves the rectangle at y = 1000, so it is stretchable and left out of the
    // picture.
    doc.ListF.Add(new TFilBus({1000, 500}, {1000, 9000}, TTipeBusFil::fil, 0));
    TBlock b;
    ASSERT_TRUE(b.Creer(doc, {0, 0}, {2000, 1000}, true));
    TListObjet fils, entrees;
    const TListesImage listes = ListesImageBloc(b, fils, entrees);
    EXPECT_EQ(fils.Count(), 1) << "only the wires that move whole are drawn";

    OptionCAO.Export_FormatWMF = true;
    OptionCAO.Export_FichierWMF = false;
    OptionCAO.Export_FichierEMF = true;
    const QString document = dir.Chemin(QStringLiteral("plan.qv5"));
    // The vector picture is also saved beside the document under its name with the extension
    // replaced: plan.qv5 gives plan.svg.
    const TImagePressePapier image = CreerImagePressePapier(listes, document, 2000, 1000);
    ASSERT_FALSE(image.Svg.isEmpty());
    QSvgRenderer rendu(image.Svg);
    EXPECT_TRUE(rendu.isValid());
    // The view box matches the bitmap size, 200 by 100.
    EXPECT_EQ(rendu.viewBox(), QRect(0, 0, 200, 100));
    EXPECT_EQ(LireOctets(dir.Chemin(QStringLiteral("plan.svg"))), image.Svg);
    EXPECT_TRUE(sink.messages.isEmpty());

    // A document in a folder that does not exist: the picture is still made, the failure told.
    CreerImagePressePapier(listes, dir.Chemin(QStringLiteral("absent/plan.qv5")), 2000, 1000);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("absent/plan.svg")));
}

// A block holding a text the code page cannot hold is written as a document
// is: asked first, naming the text; Annuler writes nothing, Oui writes it in
// UTF-8 with its mark, which the block reader reads back whole, Non puts "?".
TEST(BlockFichier, UnTexteQueLaPageDeCodeNeTientPasEstDemandeAvant)
{
    // Ω and → are not in Windows-1252, while ±, µ and "é" are, so answering Non turns just two
    // characters into "?".
    const QString riche = QStringLiteral("Filtre 10 kΩ ±5 % → 3 µF");
    const struct {
        const char* nom;
        int reponse;
        bool ecrit;
        QString relu;
    } cas[] = {{"annuler", mrCancel, false, QString()},
               {"oui", mrYes, true, riche},
               {"non", mrNo, true, QStringLiteral("Filtre 10 k? ±5 % ? 3 µF")}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        RecordingSink sink;
        TempDir dir;
        TBlock b;
        b.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
        b.ListT.Texte(0)->Text[0] = riche;
        const QString fichier = dir.Chemin(QStringLiteral("bloc.qvb"));
        // The sink answers the coming question with this case's reply.
        sink.Repondre(c.reponse);
        EXPECT_EQ(b.EcrireFichier(fichier), c.ecrit);
        ASSERT_GE(sink.messages.size(), 1);
        // The first message is the question, and it names the text.
        EXPECT_TRUE(sink.messages[0].texte.contains(riche)) << sink.messages[0].texte.toStdString();
        EXPECT_EQ(QFileInfo::exists(fichier), c.ecrit);
        if (!c.ecrit)
            continue;
        // Only Oui writes UTF-8, so only it puts the byte-order mark in front.
        EXPECT_EQ(LireOctets(fichier).startsWith("\xEF\xBB\xBF"), c.reponse == mrYes);
        TBlock lu;
        lu.LireFichier(fichier);
        ASSERT_EQ(lu.ListT.Count(), 1);
        EXPECT_EQ(lu.ListT.Texte(0)->Text[0], c.relu);
    }
}

} // namespace
