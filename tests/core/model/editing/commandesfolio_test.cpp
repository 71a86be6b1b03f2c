// The work of the sheet commands, the copy-format table and the split-conductor
// actions over documents built in memory.

#include "core/model/connectivity/scinderconducteur.h"
#include "core/model/editing/commandesfolio.h"
#include "core/model/editing/copiermef.h"

#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "schemafixture.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <utility>

#include <gtest/gtest.h>

namespace {

// A document of N sheets "F0".."F<N-1>", each with one symbol named after it
// and one wire.
void SchemaDeFolios(TSchema& d, int n)
{
    for (int k = 0; k < n; ++k) {
        AjouterFolioFixture(d, QStringLiteral("F%1").arg(k), ftA4, poLandscape);
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("S%1").arg(k);
        s->SetFolio(k);
        d.ListS.Add(s);
        d.ListF.Add(new TFilBus({1000, 1000}, {2000 + k, 1000}, TTipeBusFil::fil, k));
    }
}

TSetFolio Set(std::initializer_list<int> l)
{
    TSetFolio s;
    for (int k : l)
        AjouterFolioAuSet(k, s);
    return s;
}

TEST(CommandesFolio, SupprimerDeuxEtQuatreDeSixRenumeroteLesObjets)
{
    TSchema d;
    SchemaDeFolios(d, 6);
    d.Dive.FActif = 5;
    // Sheet 4 of 6 says so in a text of two fields.
    auto* numero = new TTexte(3);
    numero->IndexChamp = 1;
    d.ListT.Add(numero);
    auto* nombre = new TTexte(3);
    nombre->IndexChamp = 3;
    d.ListT.Add(nombre);
    d.ActualiserTexteChamp();
    ASSERT_EQ(numero->Text[0], QStringLiteral("04"));
    ASSERT_EQ(nombre->Text[0], QStringLiteral("6"));
    const QString question = QuestionSupprimerFolios(d, Set({2, 4}));
    EXPECT_TRUE(question.startsWith(QStringLiteral("Toutes les feuilles suivantes: \r\r")));
    EXPECT_TRUE(question.contains(d.ListFo.Folio(2)->TextePublic_QV() + QStringLiteral("\r")
                                  + d.ListFo.Folio(4)->TextePublic_QV() + QStringLiteral("\r\rvont être supprimées.")));
    EXPECT_TRUE(question.endsWith(QStringLiteral("\r\rPoursuivre  ?")));

    EXPECT_EQ(SupprimerFolios(d, Set({2, 4})), 2);
    ASSERT_EQ(d.ListFo.Count(), 4);
    QStringList noms;
    for (int k = 0; k < 4; ++k)
        noms << d.ListFo.Folio(k)->Nom;
    EXPECT_EQ(noms, (QStringList{"F0", "F1", "F3", "F5"}));
    // The sheets left are numbered again in their order, and the fields follow.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.ListFo.Folio(k)->Numero, QStringLiteral("0%1").arg(k + 1)) << k;
        EXPECT_EQ(d.ListFo.Folio(k)->Ordre(), k) << k;
    }
    EXPECT_EQ(numero->Folio(), 2);
    EXPECT_EQ(numero->Text[0], QStringLiteral("03"));
    EXPECT_EQ(nombre->Text[0], QStringLiteral("4"));
    EXPECT_EQ(d.Dive.FActif, 0);
    ASSERT_EQ(d.ListS.Count(), 4);
    for (int i = 0; i < d.ListS.Count(); ++i) {
        const TSymbole* s = d.ListS.Item<TSymbole>(i);
        EXPECT_EQ(d.ListFo.Folio(s->Folio())->Nom.mid(1), s->Champ[1].Text.mid(1)) << i;
    }
    ASSERT_EQ(d.ListF.Count(), 4);
    EXPECT_EQ(d.ListF.FilBus(2)->Folio(), 2);
    EXPECT_EQ(d.ListF.FilBus(2)->A2.X, 2003);
}

TEST(CommandesFolio, EffacerVideLesFeuillesChoisiesSeulement)
{
    TSchema d;
    SchemaDeFolios(d, 3);
    EXPECT_TRUE(QuestionEffacerFolios(d, Set({0, 2})).contains(QStringLiteral("vont être éffacés.")));
    EffacerFolios(d, Set({0, 2}));
    EXPECT_EQ(d.ListFo.Count(), 3);
    EXPECT_TRUE(d.FolioVide(0));
    EXPECT_FALSE(d.FolioVide(1));
    EXPECT_TRUE(d.FolioVide(2));
}

TEST(CommandesFolio, DupliquerSurUnEnsembleQuiContientLaFeuilleActive)
{
    TSchema d;
    SchemaDeFolios(d, 4);
    // Sheet 3 is emptied: only sheet 2 is a non-empty target.
    d.EffacerUnFolio(3);
    d.Dive.FActif = 1;
    TSetFolio cibles = Set({1, 2, 3});
    bool retire = false;
    TSetFolio nonVides;
    PreparerDuplication(d, cibles, retire, nonVides);
    EXPECT_TRUE(retire);
    EXPECT_EQ(cibles, Set({2, 3}));
    EXPECT_EQ(nonVides, Set({2}));
    EXPECT_TRUE(TexteFolioActifRetire(d).contains(d.ListFo.Folio(1)->TextePublic_QV()
                                                  + QStringLiteral(": Cette feuille est retirée de la sélection.")));
    EXPECT_TRUE(QuestionCiblesNonVides(d, nonVides).startsWith(QStringLiteral("Certaines feuilles cibles ne sont pas vide: ( ")));

    d.DupliquerTout(1, cibles);
    int surTrois = 0;
    for (int i = 0; i < d.ListS.Count(); ++i)
        if (d.ListS.Item<TSymbole>(i)->Folio() == 3) {
            ++surTrois;
            EXPECT_EQ(d.ListS.Item<TSymbole>(i)->Champ[1].Text, QStringLiteral("S1"));
        }
    EXPECT_EQ(surTrois, 1);

    // Without the active sheet nothing is removed.
    TSetFolio autres = Set({0});
    PreparerDuplication(d, autres, retire, nonVides);
    EXPECT_FALSE(retire);
    EXPECT_EQ(autres, Set({0}));
}

TEST(CommandesFolio, ChampsAfficherSurLaFeuilleActivePoliceSurToutes)
{
    TSchema d;
    SchemaDeFolios(d, 3);
    for (int i = 0; i < 3; ++i)
        d.ListS.Item<TSymbole>(i)->Champ[2].Visible = true;
    d.Dive.FActif = 1;
    ModifierChampFolioActif(d, 2, false);
    EXPECT_TRUE(d.ListS.Item<TSymbole>(0)->Champ[2].Visible);
    EXPECT_FALSE(d.ListS.Item<TSymbole>(1)->Champ[2].Visible);
    EXPECT_TRUE(d.ListS.Item<TSymbole>(2)->Champ[2].Visible);
    EXPECT_THROW(ModifierChampFolioActif(d, 9, true), ERangeError);
    EXPECT_THROW(ModifierChampFolioActif(d, 0, true), ERangeError);

    const TPolice p = PoliceFixture(QStringLiteral("Courier New"), 300);
    ModifierPoliceChampTous(d, 3, p);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.ListS.Item<TSymbole>(i)->Champ[3].Police, p);
    EXPECT_EQ(LegendeStyleChamp(2), QStringLiteral("Modifier toutes les valeurs"));

    ModifierBrocheNumTous(d, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(d.ListS.Item<TSymbole>(i)->Divers.AfficherNumeroBroche);
}

TEST(CommandesFolio, IntegrerCartoucheDeplaceTextesDessinsEtImages)
{
    TSchema d;
    SchemaDeFolios(d, 2);
    d.ListT.Add(new TTexte(0, {500, 500}, QStringLiteral("a"), QStringLiteral("a"), TA_LEFT,
                           PoliceFixture(QStringLiteral("Arial"), 300)));
    auto* special = new TTexte(0, {500, 900}, QStringLiteral("b"), QStringLiteral("b"), TA_LEFT,
                               PoliceFixture(QStringLiteral("Arial"), 300));
    special->NatureObjet = noMV_Nomenclature;
    d.ListT.Add(special);
    d.ListT.Add(new TTexte(1, {500, 500}, QStringLiteral("c"), QStringLiteral("c"), TA_LEFT,
                           PoliceFixture(QStringLiteral("Arial"), 300)));
    d.ListDst.Add(new TDessinDsT(0, dst_lign, {0, 0}, {100, 0}, TraitFixture(clBlack)));
    d.ListLo.Add(new TLogoQV(100, 100, QStringLiteral("x.png"), 0));
    const TCompteCartouche c = CompterPourCartouche(d, 0);
    EXPECT_EQ(c.Textes, 1);
    EXPECT_EQ(c.Dessins, 1);
    EXPECT_EQ(c.Images, 1);
    EXPECT_EQ(QuestionIntegrerCartouche(c),
              QStringLiteral("Ajouter: \r\r1 Texte(s)\r1 Dessin Dst(s)\r1 Image(s)\r\rau cartouche de cette feuille ?"));
    const int avant = d.ListFo.Folio(0)->LCartoucheTex.Count();
    const TCompteCartouche apres = IntegrerCartouche(d, 0);
    EXPECT_EQ(apres.Textes, avant + 1);
    EXPECT_EQ(d.ListT.Count(), 2);
    EXPECT_EQ(d.ListDst.Count(), 0);
    EXPECT_EQ(d.ListLo.Count(), 0);
    EXPECT_EQ(CompterPourCartouche(d, 0).Total(), 0);
    EXPECT_TRUE(TexteCartoucheIntegre(d, 0, apres).contains(QStringLiteral("1 Image(s)")));
}

TEST(CommandesFolio, Statistiques)
{
    TSchema d;
    RemplirSchema(d);
    const QString t = TexteStatistiques(d);
    EXPECT_TRUE(t.startsWith(QStringLiteral("Ce schéma contient:\r ( toutes les feuilles )\r\rSymbole: 3\rFil,Bus : 9\r")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\rFeuille: 3\r\rCompteur: 1h 0mn 0s")));
}

TEST(CommandesFolio, MailNeJointQueDesImagesQuiSeDecodent)
{
    TempDir dir;
    const QString vraie = dir.Chemin(QStringLiteral("vraie.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(vraie));
    const QString fausse = dir.Chemin(QStringLiteral("fausse.png"));
    QFile f(fausse);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas une image");
    f.close();

    TSchema d;
    SchemaDeFolios(d, 1);
    d.FileName = dir.Chemin(QStringLiteral("doc.qv5"));
    for (const QString& chemin : {vraie, fausse, vraie}) {
        auto* l = new TLogoQV(100, 100, chemin, 0);
        l->FichierValide = true;
        d.ListLo.Add(l);
    }
    EXPECT_EQ(FichiersEnvoiMail(d, false), QStringList{d.FileName});
    QStringList refusees;
    EXPECT_EQ(FichiersEnvoiMail(d, true, &refusees), (QStringList{d.FileName, vraie}));
    EXPECT_EQ(refusees, QStringList{fausse});
}

// A picture named without its folder goes from beside the document or not at
// all: a file of that name in the program's current folder is neither sent
// nor counted as the document's.
TEST(CommandesFolio, MailTakesABareNamedPictureFromBesideTheDocumentOnly)
{
    TempDir courant;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(courant.Chemin(QStringLiteral("logo.png"))));
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(courant.Dossier()));
    for (const bool voisin : {false, true}) {
        SCOPED_TRACE(voisin ? "beside the document" : "missing beside the document");
        TempDir projet;
        const QString logo = projet.Chemin(QStringLiteral("logo.png"));
        if (voisin) {
            ASSERT_TRUE(image.save(logo));
        }
        TSchema d;
        SchemaDeFolios(d, 1);
        d.FileName = projet.Chemin(QStringLiteral("doc.qv5"));
        d.ListLo.Add(new TLogoQV(100, 100, QStringLiteral("logo.png"), 0));
        QStringList refusees;
        QStringList absentes;
        const QStringList attendus = voisin ? QStringList{d.FileName, logo} : QStringList{d.FileName};
        EXPECT_EQ(FichiersEnvoiMail(d, true, &refusees, &absentes), attendus);
        EXPECT_TRUE(refusees.isEmpty());
        const QStringList absentesAttendues = voisin ? QStringList() : QStringList{QStringLiteral("logo.png")};
        EXPECT_EQ(absentes, absentesAttendues);
    }
    QDir::setCurrent(avant);
}

namespace {

quint32 CrcPng(const QByteArray& octets)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

QByteArray MorceauPng(const QByteArray& genre, const QByteArray& donnees)
{
    QByteArray m;
    const auto ajouter32 = [&m](quint32 v) {
        for (int decalage : {24, 16, 8, 0})
            m += static_cast<char>((v >> decalage) & 0xFF);
    };
    ajouter32(static_cast<quint32>(donnees.size()));
    m += genre + donnees;
    ajouter32(CrcPng(genre + donnees));
    return m;
}

} // namespace

// The header says whether a file is a picture: one of 11000 × 11000 pixels
// whose body is cut short is a picture of the document all the same, and is
// told without being decoded (a decode would fail here).
TEST(CommandesFolio, MailKnowsAPictureByItsHeader)
{
    TempDir dir;
    QByteArray ihdr;
    for (quint32 v : {11000u, 11000u})
        for (int decalage : {24, 16, 8, 0})
            ihdr += static_cast<char>((v >> decalage) & 0xFF);
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + MorceauPng("IHDR", ihdr)
                           + MorceauPng("IDAT", QByteArray("\x78\x9c\x00", 3));
    const QString grande = dir.Chemin(QStringLiteral("grande.png"));
    EcrireOctets(grande, png);
    QImageReader lecteur(grande);
    ASSERT_EQ(lecteur.size(), QSize(11000, 11000));
    const QString svg = dir.Chemin(QStringLiteral("logo.svg"));
    EcrireOctets(svg, "<?xml version=\"1.0\"?>\n<!-- logo -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/></svg>\n");
    const QString xml = dir.Chemin(QStringLiteral("note.svg"));
    EcrireOctets(xml, "<?xml version=\"1.0\"?>\n<note>pas un dessin</note>\n");

    TSchema d;
    SchemaDeFolios(d, 1);
    d.FileName = dir.Chemin(QStringLiteral("doc.qv5"));
    for (const QString& chemin : {grande, svg, xml})
        d.ListLo.Add(new TLogoQV(100, 100, chemin, 0));
    QStringList refusees;
    EXPECT_EQ(FichiersEnvoiMail(d, true, &refusees), (QStringList{d.FileName, grande, svg}));
    EXPECT_EQ(refusees, QStringList{xml});
}

// A title block's picture line may name any file: only pictures go, each
// file once, and what stays behind is named in the question.
TEST(CommandesFolio, MailNamesThePicturesItCarriesAndThoseLeftOut)
{
    TempDir dir;
    QDir().mkpath(dir.Chemin(QStringLiteral("a")));
    QDir().mkpath(dir.Chemin(QStringLiteral("b")));
    const QString logoA = dir.Chemin(QStringLiteral("a/logo.png"));
    const QString logoB = dir.Chemin(QStringLiteral("b/logo.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logoA));
    ASSERT_TRUE(image.save(logoB, "PNG"));
    const QString cle = dir.Chemin(QStringLiteral("id_rsa"));
    // A text that an image reader of some other kind would take for a picture.
    const QString pbm = dir.Chemin(QStringLiteral("note.png"));
    for (const auto& [chemin, texte] : {std::pair{cle, QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----\n")},
                                        std::pair{pbm, QByteArray("P1\n2 2\n0 1\n1 0\n")}}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
    const QString absente = dir.Chemin(QStringLiteral("absente.png"));

    TSchema d;
    SchemaDeFolios(d, 2);
    d.FileName = dir.Chemin(QStringLiteral("doc.qv5"));
    d.ListFo.Folio(0)->LCartoucheLog.Add(new TLogoQV(100, 100, cle, 0));
    d.ListFo.Folio(1)->LCartoucheLog.Add(new TLogoQV(100, 100, logoA, 1));
    for (const QString& chemin : {logoA, logoB, absente, pbm, absente})
        d.ListLo.Add(new TLogoQV(100, 100, chemin, 0));

    QStringList refusees;
    QStringList absentes;
    const QStringList fichiers = FichiersEnvoiMail(d, true, &refusees, &absentes);
    EXPECT_EQ(fichiers, (QStringList{d.FileName, logoA, logoB}));
    EXPECT_EQ(refusees, (QStringList{cle, pbm}));
    EXPECT_EQ(absentes, QStringList{absente});
    EXPECT_EQ(QuestionImagesMail(fichiers.mid(1), refusees, absentes),
              QStringLiteral("Ce schéma comporte des images: 2.\r - ") + logoA + QStringLiteral("\r - ") + logoB
                  + QStringLiteral("\r\rImages introuvables, non jointes au mail:\r - ") + absente
                  + QStringLiteral("\r\rFichiers qui ne sont pas des images, non joints au mail:\r - ") + cle
                  + QStringLiteral("\r - ") + pbm + QStringLiteral("\r\rEnvoyer également les images ?"));
    EXPECT_EQ(QuestionImagesMail({logoA}, {}, {}),
              QStringLiteral("Ce schéma comporte des images: 1.\r - ") + logoA
                  + QStringLiteral("\r\rEnvoyer également les images ?"));
    EXPECT_EQ(TexteImagesNonJointes({}, {absente}),
              QStringLiteral("Images introuvables, non jointes au mail:\r - ") + absente);
    EXPECT_EQ(TexteImagesNonJointes({}, {}), QString());

    // The title blocks' list of pictures, which the copy into a new folder
    // uses, leaves out what was not read as a picture too.
    QStringList cartouches;
    d.ListFo.ListeImage(cartouches);
    EXPECT_EQ(cartouches, QStringList{logoA});
}

// --- Copy format -----------------------------------------------------------------

TEST(CopierMiseEnForme, TableDesGenres)
{
    const TPolice modeleP{QStringLiteral("Courier New"), 500, 90, 0x0000FF, TFontStyles{fsBold}};
    const TPolice cibleP{QStringLiteral("Arial"), 250, 45, 0, TFontStyles{}};
    const auto attendue = [&] {
        TPolice p = modeleP;
        p.Angle = cibleP.Angle;
        return p;
    }();

    TTexte mt, ct;
    mt.Police = modeleP;
    ct.Police = cibleP;
    CopierMiseEnForme(toTexte, mt, ct);
    EXPECT_EQ(ct.Police, attendue);

    TZoneTexte mz, cz;
    mz.Police = modeleP;
    cz.Police = cibleP;
    CopierMiseEnForme(toZoneTexte, mz, cz);
    EXPECT_EQ(cz.Police, attendue);

    TDessinDsT md(0, dst_rect, {0, 0}, {10, 10}, TraitFixture(0x123456));
    TDessinDsT cd(0, dst_cerc, {0, 0}, {20, 20}, TraitFixture(0));
    cd.Style.Width = 3;
    CopierMiseEnForme(toDessinDst, md, cd);
    EXPECT_EQ(cd.Style, md.Style);
    EXPECT_EQ(cd.Tipe, dst_cerc);

    TDessinDaT ma(0, dat_fct, {0, 0}, {10, 10}, TraitFixture(0x654321));
    TDessinDaT ca(0, dat_fct, {0, 0}, {10, 10}, TraitFixture(0));
    ma.Police = modeleP;
    ca.Police = cibleP;
    CopierMiseEnForme(toDessinDat, ma, ca);
    EXPECT_EQ(ca.Style, ma.Style);
    EXPECT_EQ(ca.Police, attendue);

    TDessinCourbe mc, cc;
    mc.Color = 0x00FF00;
    mc.Width = 40;
    mc.Style = pDashDot;
    cc.Style = pSolid;
    CopierMiseEnForme(toDessinCourbe, mc, cc);
    EXPECT_EQ(cc.Color, 0x00FF00u);
    EXPECT_EQ(cc.Width, 40);
    EXPECT_EQ(cc.Style, pSolid);

    TLabele ml, cl;
    ml.Police = modeleP;
    cl.Police = cibleP;
    CopierMiseEnForme(toLabel, ml, cl);
    EXPECT_EQ(cl.Police, attendue);

    TEntreBus me, ce;
    me.Police = modeleP;
    me.Taille = 4;
    ce.Police = cibleP;
    ce.Taille = 1;
    CopierMiseEnForme(toEntreBus, me, ce);
    EXPECT_EQ(ce.Police, modeleP);
    EXPECT_EQ(ce.Taille, 4);

    TSymbole ms, cs;
    RemplirSymbole(ms);
    RemplirSymbole(cs);
    ms.Champ[1].Police = modeleP;
    cs.Champ[1].Police = cibleP;
    cs.Champ[1].Text = QStringLiteral("R9");
    CopierMiseEnForme(toSymbole, ms, cs);
    EXPECT_EQ(cs.Champ[1].Police, attendue);
    EXPECT_EQ(cs.Champ[1].Text, QStringLiteral("R9"));

    EXPECT_EQ(NomTypeObjet(toEntreBus), QStringLiteral("Entrée de bus"));
    EXPECT_EQ(PrefixeTypeObjet(toLabel), QStringLiteral("Numéro: "));
}

// --- Split conductor -------------------------------------------------------------

class ScinderConducteur : public ::testing::Test {
protected:
    TSchema d;
    TFilBus* f = nullptr;
    void SetUp() override
    {
        AjouterFolioFixture(d, QStringLiteral("F"), ftA4, poLandscape);
        f = new TFilBus({1000, 1000}, {5000, 1000}, TTipeBusFil::fil, 0);
        d.ListF.Add(f);
    }
    TJonction* Jonction(TPoint p)
    {
        auto* j = new TJonction(0);
        j->SetPos(p);
        d.ListJ.Add(j);
        return j;
    }
};

TEST_F(ScinderConducteur, AjusterADroiteDUneJonction)
{
    // A branch leaves at 3000 (its junction stays needed), another crosses at
    // 4000, and a junction at 4800 stands on the stretch that goes.
    d.ListF.Add(new TFilBus({3000, 1000}, {3000, 3000}, TTipeBusFil::fil, 0));
    TJonction* branche = Jonction({3000, 1000});
    d.ListF.Add(new TFilBus({4000, 0}, {4000, 2000}, TTipeBusFil::fil, 0));
    TJonction* croix = Jonction({4000, 1000});
    Jonction({4800, 1000});
    const TPlanScinder plan = PreparerScinder(d, asAjusterSimplifier, *f, {4300, 1000});
    ASSERT_TRUE(plan.Refus.isEmpty()) << plan.Refus.toStdString();
    EXPECT_EQ(plan.J, croix);
    ExecuterScinder(d, asAjusterSimplifier, *f, {4300, 1000}, plan);
    EXPECT_EQ(f->A1, (TPoint{1000, 1000}));
    EXPECT_EQ(f->A2, (TPoint{4000, 1000}));
    // The junction used and the one left off the wire leave the document.
    ASSERT_EQ(d.ListJ.Count(), 1);
    EXPECT_EQ(d.ListJ[0], branche);
}

TEST_F(ScinderConducteur, AjusterGardeLaJonctionEncoreUtile)
{
    d.ListF.Add(new TFilBus({3000, 0}, {3000, 3000}, TTipeBusFil::fil, 0));
    TJonction* croix = Jonction({3000, 1000});
    d.ListF.Add(new TFilBus({2000, 1000}, {2000, 2000}, TTipeBusFil::fil, 0));
    TJonction* gauche = Jonction({2000, 1000});
    const TPlanScinder plan = PreparerScinder(d, asAjusterSimplifier, *f, {1200, 1000});
    ASSERT_TRUE(plan.Refus.isEmpty());
    EXPECT_EQ(plan.J, gauche);
    ExecuterScinder(d, asAjusterSimplifier, *f, {1200, 1000}, plan);
    EXPECT_EQ(f->A1, (TPoint{2000, 1000}));
    EXPECT_EQ(f->A2, (TPoint{5000, 1000}));
    EXPECT_TRUE(d.ListJ.IsDansListe(croix));
    EXPECT_EQ(d.ListJ.Count(), 1);
}

TEST_F(ScinderConducteur, RefusDesActions)
{
    const QString aucune = QStringLiteral("Action impossible : Aucune jonction sur ce conducteur.");
    EXPECT_EQ(PreparerScinder(d, asScinderJonction, *f, {2000, 1000}).Refus,
              QStringLiteral("Scinder à la jonction: \r\r") + aucune);
    EXPECT_EQ(PreparerScinder(d, asAjusterSimplifier, *f, {2000, 1000}).Refus,
              QStringLiteral("Ajuster et simplifier: \r\r") + aucune);
    Jonction({5000, 1000});
    const QString extremite =
        QStringLiteral("Action impossible : La jonction doit être sur le conducteur, et non sur une extrémité.");
    EXPECT_EQ(PreparerScinder(d, asScinderJonction, *f, {4000, 1000}).Refus,
              QStringLiteral("Scinder à la jonction: \r\r") + extremite);
    EXPECT_EQ(PreparerScinder(d, asAjusterSimplifier, *f, {4000, 1000}).Refus,
              QStringLiteral("Ajuster et simplifier: \r\r") + extremite);
    auto* oblique = new TFilBus({0, 0}, {1000, 700}, TTipeBusFil::fil, 0);
    d.ListF.Add(oblique);
    EXPECT_EQ(PreparerScinder(d, asAjusterSimplifier, *oblique, {500, 350}).Refus,
              QStringLiteral("Ajuster et simplifier: \r\rAction impossible : Ce conducteur est oblique."));
    EXPECT_EQ(f->A1, (TPoint{1000, 1000}));
    EXPECT_EQ(f->A2, (TPoint{5000, 1000}));
}

TEST_F(ScinderConducteur, ScinderALaJonctionEtIciEtCouper)
{
    Jonction({2000, 1000});
    const TPlanScinder plan = PreparerScinder(d, asScinderJonction, *f, {4000, 1000});
    ASSERT_TRUE(plan.Refus.isEmpty());
    ExecuterScinder(d, asScinderJonction, *f, {4000, 1000}, plan);
    ASSERT_EQ(d.ListF.Count(), 2);
    EXPECT_EQ(f->A2, (TPoint{2000, 1000}));
    EXPECT_EQ(d.ListF.FilBus(1)->A1, (TPoint{2000, 1000}));
    EXPECT_EQ(d.ListF.FilBus(1)->A2, (TPoint{5000, 1000}));

    TFilBus* second = d.ListF.FilBus(1);
    ExecuterScinder(d, asScinderIci, *second, {3000, 1000}, PreparerScinder(d, asScinderIci, *second, {3000, 1000}));
    EXPECT_EQ(d.ListF.Count(), 3);
    ExecuterScinder(d, asCouperIci, *second, {2500, 1000}, PreparerScinder(d, asCouperIci, *second, {2500, 1000}));
    EXPECT_EQ(second->A1, (TPoint{2500, 1000}));
    EXPECT_EQ(second->A2, (TPoint{3000, 1000}));
    EXPECT_THROW(LegendeActionScinder(4), ERangeError);
}

} // namespace
