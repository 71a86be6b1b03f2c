/*
 * Tests the dialog that copies chosen attributes of a source symbol onto target symbols, first
 * through its model TModeleDlg159 and then through its form TDlg159. The fixture builds a
 * two-sheet document and a source whose eight fields, constructor reference and product record all
 * differ from a fresh symbol. Each test adds targets, ticks entries of Attributs and calls Valider
 * with the snapshot maker from Sauver. It then compares each target's written lines with an
 * expected copy. RecordingSink keeps every message and gives the answer set by Repondre to any
 * question, and the undo store shows how many snapshots a copy left.
 */
#include "gui/dialogs/symbols/copyattributesdialog.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "gui/controls/pagecontrol.h"
#include "support/recordingsink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CopieAttributs : public ::testing::Test {
protected:
    TSchema sch;
    // Each step made by Sauver records into this store, so TexteAnnuler and Old show what a copy
    // left behind.
    TAnnuler annuler{TAnnuler::NiveauMin};
    // Every message the dialog shows lands here; a question gets the answer last passed to
    // Repondre.
    RecordingSink sink;
    TSymbole* source = nullptr;

    void SetUp() override
    {
        // Options are reset first so that no earlier test's settings change what the dialog does.
        InitOption(OptionCAO);
        sch.ListFo.Add(new TFolio(QStringLiteral("F1"), QStringLiteral("1"), 0, 2));
        sch.ListFo.Add(new TFolio(QStringLiteral("F2"), QStringLiteral("2"), 1, 2));
        // The source starts as R1/10k on sheet 0, but the loop below rewrites fields 1 and 2 to S1
        // and S2, which is why the title and source list read "S1 - S2".
        source = Symbole("R1", "10k", 0);
        for (int k = 1; k <= 8; ++k) {
            source->Champ[k].Text = QStringLiteral("S%1").arg(k);
            source->Champ[k].AlignH = TA_RIGHT;
            source->Champ[k].Visible = true;
            // Height 500 and right alignment differ from a fresh symbol's field, so any copied
            // font or alignment is visible in the target.
            source->Champ[k].Police.Modifier([](TPolice& p) { p.Haut = 500; });
        }
        source->RefConstr() = {QStringLiteral("Fab"), QStringLiteral("A1"), QStringLiteral("A2"), QString()};
        source->AjouterUnProduit(QStringLiteral("Résistance"), QStringLiteral("RC-10"));
    }
    // Creation order is the document order: the source lines list symbols in the order this helper
    // adds them to sch.ListS.
    TSymbole* Symbole(const char* nom, const char* valeur, int folio)
    {
        auto* s = new TSymbole;
        s->Champ[1].Text = QString::fromUtf8(nom);
        s->Champ[1].Visible = true;
        s->Champ[2].Text = QString::fromUtf8(valeur);
        s->Champ[2].Visible = true;
        s->SetFolio(folio);
        sch.ListS.Add(s);
        return s;
    }
    TSauverEtape159 Sauver()
    {
        // Each call makes one edition step over this document and undo store, labelled with the
        // operation text; the done callback does nothing here.
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
    // Compares symbols through their written lines, so every stored attribute takes part in an
    // equality check.
    static QStringList Lignes(const TSymbole& s)
    {
        QStringList l;
        s.Ecrire(l);
        return l;
    }
};

TEST_F(CopieAttributs, OnlyTheTickedAlignmentChangesAndTwiceGivesTheSame)
{
    TSymbole* c2 = Symbole("C2", "1u", 1);
    TSymbole* r3 = Symbole("R3", "1k", 0);
    // The expected targets are exact duplicates in which only field 4's alignment differs, so any
    // other change made by the copy fails the comparison.
    std::unique_ptr<TSymbole> attenduC2(c2->Dupliquer());
    std::unique_ptr<TSymbole> attenduR3(r3->Dupliquer());
    attenduC2->Champ[4].AlignH = TA_RIGHT;
    attenduR3->Champ[4].AlignH = TA_RIGHT;

    TModeleDlg159 m(sch, *source);
    m.Preparer();
    // c2 is listed twice: copying onto it a second time must give the same result as copying once.
    m.Cibles = {c2, r3, c2};
    m.Attributs.Alignement[4] = true;
    ASSERT_TRUE(m.Valider(Sauver()));
    EXPECT_EQ(Lignes(*c2), Lignes(*attenduC2));
    EXPECT_EQ(Lignes(*r3), Lignes(*attenduR3));
    EXPECT_TRUE(sink.messages.isEmpty());
    // One snapshot for the whole copy.
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Copier les attributs du symbole"));
    EXPECT_EQ(annuler.Old(1).Ob, nullptr);
}

TEST_F(CopieAttributs, EveryKindOfAttributeOverwritesTheTarget)
{
    TSymbole* c2 = Symbole("C2", "1u", 1);
    c2->AjouterUnProduit(QStringLiteral("Condo"), QStringLiteral("C-1"));
    TSymbole* r3 = Symbole("R3", "1k", 0);
    TModeleDlg159 m(sch, *source);
    m.Cibles = {c2, r3};
    m.Attributs.Texte[3] = true;
    m.Attributs.Visibilite[5] = true;
    m.Attributs.Police[2] = true;
    // Only the name and Ref2 are ticked, so the source's Ref1 "A1" must not reach the targets,
    // whose Ref1 stays empty.
    m.Attributs.RefConstr = {true, false, true};
    // Classe[0] copies only the class of product record 0; r3 has no record, so one is created,
    // and c2 keeps its own code C-1.
    m.Attributs.Classe[0] = true;
    ASSERT_TRUE(m.Valider(Sauver()));
    for (TSymbole* s : {c2, r3}) {
        EXPECT_EQ(s->Champ[3].Text, QStringLiteral("S3"));
        EXPECT_TRUE(s->Champ[5].Visible);
        EXPECT_EQ(s->Champ[2].Police->Haut, 500);
        // Ticking the font of field 2 must leave that field's text alone.
        EXPECT_EQ(s->Champ[2].Text.isEmpty(), false) << "the value's text is not asked";
        EXPECT_EQ(s->RefConstr().Nom, QStringLiteral("Fab"));
        EXPECT_TRUE(s->RefConstr().Ref1.isEmpty());
        EXPECT_EQ(s->RefConstr().Ref2, QStringLiteral("A2"));
        EXPECT_EQ(s->ProduitDataChamp(0).Classe, QStringLiteral("Résistance"));
    }
    EXPECT_EQ(c2->ProduitDataChamp(0).Code, QStringLiteral("C-1")) << "the code is not asked";
    EXPECT_EQ(r3->LPd().Count(), 1) << "a record is made to carry the class";
}

TEST_F(CopieAttributs, AFontCopiedToSeveralSymbolsAndChangedOnOneStaysOnTheOthers)
{
    TSymbole* c2 = Symbole("C2", "1u", 1);
    TSymbole* r3 = Symbole("R3", "1k", 0);
    TModeleDlg159 m(sch, *source);
    m.Cibles = {c2, r3};
    m.Attributs.Police[2] = true;
    ASSERT_TRUE(m.Valider(Sauver()));
    // Right after the copy the target's font shares its storage with the source's.
    EXPECT_EQ(c2->Champ[2].Police.Tenue(), source->Champ[2].Police.Tenue()) << "the copied font is held once";
    const QStringList avantSource = Lignes(*source);
    const QStringList avantR3 = Lignes(*r3);
    // What the symbol dialog then does to one of them.
    TPolice p = c2->Champ[2].Police;
    p.Haut = 700;
    p.Style = TFontStyles{fsBold};
    // Assigning a changed copy must give c2 a font of its own, so neither the source nor r3 sees
    // height 700 or bold.
    c2->Champ[2].Police = p;
    EXPECT_EQ(c2->Champ[2].Police->Haut, 700);
    EXPECT_EQ(Lignes(*source), avantSource);
    EXPECT_EQ(Lignes(*r3), avantR3);
}

TEST_F(CopieAttributs, RefusalsKeepTheDocumentAsItWas)
{
    TSymbole* c2 = Symbole("C2", "1u", 1);
    const QStringList avant = Lignes(*c2);
    TModeleDlg159 m(sch, *source);
    // No targets gives message 0; then one target but nothing ticked gives message 1; then ticking
    // the name gives the yes/no question.
    EXPECT_FALSE(m.Valider(Sauver()));
    m.Cibles = {c2};
    EXPECT_FALSE(m.Valider(Sauver()));
    m.Attributs.Texte[1] = true;
    sink.Repondre(mrNo);
    // The answer No must leave c2's lines as they were and put no snapshot in the undo store.
    EXPECT_FALSE(m.Valider(Sauver()));
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Aucun symbole cible n'est défini."));
    EXPECT_EQ(sink.messages[1].texte, QStringLiteral("Aucun attributs à copier défini."));
    EXPECT_EQ(sink.messages[2].texte, QStringLiteral("Attention: Tous les symboles cibles vont avoir le même "
                                                     "nom\rque le symbole source.\r\rPoursuivre  ?"));
    EXPECT_EQ(sink.messages[2].boutons, mbYesNo);
    EXPECT_EQ(Lignes(*c2), avant);
    EXPECT_FALSE(annuler.Valide());
    sink.Repondre(mrYes);
    ASSERT_TRUE(m.Valider(Sauver()));
    // Answering Yes copies field 1, so the target takes the source's name S1.
    EXPECT_EQ(c2->Nom(), QStringLiteral("S1"));
}

TEST_F(CopieAttributs, SourceLinesFilterAndSort)
{
    TSymbole* r10 = Symbole("R10", "1k", 0);
    TSymbole* c2 = Symbole("C2", "1u", 1);
    c2->Champ[2].Visible = false;
    c2->RefCroiseModifiable().Nature = nMaitre;
    TSymbole* r2 = Symbole("R2", "22", 0);
    r2->RefCroiseModifiable().Nature = nEsclave;
    const TPoint p{0, 0};
    r2->LBr.Add(new TBroche(QStringLiteral("7"), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 300,
                            TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                            TTypeBrocheP::prPrioritaire));
    TModeleDlg159 m(sch, *source);
    m.Preparer();
    // The document's order, every sheet.
    EXPECT_EQ(m.LignesSrc, QStringList({"01 - S1 - S2", "01 - R10 - 1k", "02 - C2 [ Maître ]",
                                        "01 - R2 - 22 [ Esclave ] [ #P7 ]"}));
    m.CodeDeTri = 1;
    m.RemplirSource();
    // Sort code 1 orders names with numbers compared as numbers, so R2 comes before R10.
    EXPECT_EQ(m.ListSrc.Symbole(1), r2) << "numbers in natural order";
    EXPECT_EQ(m.ListSrc.Symbole(2), r10);
    m.Filtre = QStringLiteral("1");
    m.RemplirSource();
    // Filtering names on "1" keeps S1 and R10 out of S1, R10, C2 and R2.
    EXPECT_EQ(m.LignesSrc.size(), 2);
    m.FiltreNom = false;
    m.Filtre = QStringLiteral("1u");
    m.RemplirSource();
    // With FiltreNom off the filter searches values, and c2's "1u" is hidden, so no line remains.
    EXPECT_TRUE(m.LignesSrc.isEmpty()) << "a hidden value is not searched";
}

TEST_F(CopieAttributs, FormAddsTargetsAndCopiesOnOk)
{
    TSymbole* r3 = Symbole("R3", "1k", 0);
    TDlg159 dlg(sch, *source, Sauver());
    dlg.show();
    EXPECT_TRUE(dlg.windowTitle().startsWith(QStringLiteral("Copier les attributs du symbole: S1, S2 (")));
    EXPECT_EQ(dlg.CBT[1]->text(), QStringLiteral("S1"));
    EXPECT_EQ(dlg.CBV[1]->text(), QStringLiteral("Oui"));
    EXPECT_FALSE(dlg.PageControl->isTabVisible(1));
    EXPECT_FALSE(dlg.PageControl->isTabVisible(3));
    // The source list counts the source itself and r3.
    EXPECT_EQ(dlg.LabSrc->text(), QStringLiteral("[ 2 ]"));
    dlg.LBSrc->item(1)->setSelected(true);
    QTest::mouseClick(dlg.SBAdd, Qt::LeftButton);
    // Adding the same selection twice gives two target entries, as the count "[ 2 ]" shows.
    QTest::mouseClick(dlg.SBAdd, Qt::LeftButton);
    EXPECT_EQ(dlg.LabCib->text(), QStringLiteral("[ 2 ]"));
    dlg.LBCib->item(0)->setSelected(true);
    QTest::keyClick(dlg.LBCib, Qt::Key_Delete);
    EXPECT_EQ(dlg.LabCib->text(), QStringLiteral("[ 1 ]"));
    QTest::keyClicks(dlg.EditR, QStringLiteral("zz"));
    // Typing into the filter edit refills the source list at once; "zz" matches nothing.
    EXPECT_EQ(dlg.LabSrc->text(), QStringLiteral("[ 0 ]"));
    dlg.CBA[4]->setChecked(true);
    dlg.BtnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(r3->Champ[4].AlignH, TA_RIGHT);
    // Only the alignment was ticked, so the name R3 is kept.
    EXPECT_EQ(r3->Nom(), QStringLiteral("R3"));
}

} // namespace
