// The text dialog's font, recent texts and fields, through its controls.

#include "dlgobjetsfixture.h"

#include "core/model/editing/textesrecents.h"

namespace {

// An angle chosen in the font dialog is the text's angle: the orientation
// buttons follow it, and OK places the text at that angle.
TEST_F(DialoguesObjets, AngleChosenInTheFontDialogSetsTheOrientation)
{
    struct Cas {
        QRadioButton* TDlgPolice::*bouton;
        QString angle;
        int attendu;
        QRadioButton* TDlg105::*coche;
    };
    const QList<Cas> cas = {
        {&TDlgPolice::RBVerticale, QString(), 90, &TDlg105::RBV},
        {&TDlgPolice::RBAutre, QStringLiteral("30"), 30, &TDlg105::RBA},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        TTexte t;
        t.Text[0] = QStringLiteral("Entrée");
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The place mode opens on the orientation chosen last time.
        d.RBH->setChecked(true);
        bool ouvert = false;
        QuandModale([&](QWidget* w) {
            auto* p = qobject_cast<TDlgPolice*>(w);
            ASSERT_NE(p, nullptr);
            ouvert = true;
            (p->*c.bouton)->click();
            if (!c.angle.isEmpty())
                p->SNAngle->E->setText(c.angle);
            QTest::mouseClick(p->BtnOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.SPPolice->BtnDlg, Qt::LeftButton);
        ASSERT_TRUE(ouvert);
        EXPECT_TRUE((d.*c.coche)->isChecked());
        EXPECT_EQ(d.SN2->isEnabled(), c.coche == &TDlg105::RBA);
        if (c.coche == &TDlg105::RBA) {
            EXPECT_EQ(d.SN2->ValeurI(), c.attendu);
        }
        EXPECT_EQ(d.SPPolice->Police().Angle, c.attendu);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(t.Police.Angle, c.attendu);
    }
}

// A text box left empty (emptied with "RAZ", then Cancel) is no text typed: a
// full list of recent texts keeps its fifteen, each once.
TEST_F(DialoguesObjets, RecentTextsLeftAloneByAnEmptiedTextBox)
{
    TextesRecents = {};
    QStringList textes;
    {
        TCAOIniFile ini(Dialogues());
        for (int i = 0; i < NombreTextesRecents; ++i) {
            textes << QStringLiteral("T%1").arg(i);
            ini.WriteString(QStringLiteral("Dlg105"), QStringLiteral("tmt%1").arg(i), textes.back());
        }
    }
    for (int fois = 0; fois < 2; ++fois) {
        TTexte t;
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QStringList liste;
        for (int i = 0; i < d.Edit1->count(); ++i)
            liste << d.Edit1->itemText(i);
        EXPECT_EQ(liste, textes) << fois;
        QTest::mouseClick(d.BtnRAZ, Qt::LeftButton);
        ASSERT_TRUE(d.Edit1->currentText().isEmpty());
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
}

// The recent texts are the texts kept with OK: one left with Annuler, or
// refused by OK for a forbidden character and then abandoned, is not offered
// again.
TEST_F(DialoguesObjets, RecentTextsHoldOnlyTextsKeptWithOk)
{
    TextesRecents = {};
    const auto ouvrir = [this](const std::function<void(TDlg105&)>& faire) {
        TTexte t;
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        faire(d);
    };
    const auto ok = [](TDlg105& d) {
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    const auto annuler = [](TDlg105& d) {
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    // As typed or pasted: the box's editor holds the text.
    const auto saisir = [](TDlg105& d, const QString& texte) {
        d.Edit1->lineEdit()->selectAll();
        d.Edit1->lineEdit()->insert(texte);
        ASSERT_EQ(d.Edit1->currentText(), texte);
    };
    ouvrir([&](TDlg105& d) {
        saisir(d, QStringLiteral("Gardé"));
        ok(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ouvrir([&](TDlg105& d) {
        saisir(d, QStringLiteral("Abandonné"));
        annuler(d);
    });
    ouvrir([&](TDlg105& d) {
        saisir(d, QStringLiteral("Prix ¤ 12"));
        const qsizetype avant = sink.messages.size();
        ok(d);
        EXPECT_TRUE(d.isVisible()) << "OK refuses the text and the dialog stays";
        ASSERT_EQ(sink.messages.size(), avant + 1);
        annuler(d);
    });
    EXPECT_EQ(TextesRecents[0], QStringLiteral("Gardé"));
    const QByteArray fichier = LireOctets(Dialogues());
    EXPECT_FALSE(fichier.contains("Abandonn"));
    EXPECT_FALSE(fichier.contains("Prix"));
    ouvrir([](TDlg105& d) {
        EXPECT_EQ(d.Edit1->findText(QStringLiteral("Gardé")), 0);
        EXPECT_EQ(d.Edit1->findText(QStringLiteral("Abandonné")), -1);
        EXPECT_EQ(d.Edit1->findText(QStringLiteral("Prix ¤ 12")), -1);
    });
}

TEST_F(DialoguesObjets, RecentTextsKeepTypedTextsButNeverFieldValues)
{
    TextesRecents = {};
    TTexte t;
    {
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.Edit1->setEditText(QStringLiteral("R12"));
        d.BtnP->click();
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("R13"));
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(TextesRecents[0], QStringLiteral("R13"));
    EXPECT_TRUE(LireOctets(Dialogues()).contains("tmt0=R13"));
    {
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        // The list offers the text typed before.
        EXPECT_EQ(d.Edit1->findText(QStringLiteral("R13")), 0);
        d.CBChamp->setChecked(true);
        EXPECT_FALSE(d.Edit1->isEnabled());
        d.ChoisirChamp = [](TModeleDlgChamp& c) {
            EXPECT_EQ(c.Index, -1);
            c.Index = 6;
            return true;
        };
        d.BtnChamp->click();
        EXPECT_EQ(d.LabCh1->text(), QStringLiteral("( Feuille: Nom de la feuille )"));
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("Feuille 1"));
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(t.IndexChamp, 6);
    EXPECT_EQ(t.Text[0], QStringLiteral("Feuille 1"));
    EXPECT_EQ(TextesRecents[0], QStringLiteral("R13"));
    EXPECT_NE(TextesRecents[1], QStringLiteral("Feuille 1"));
    // The next placement opens on the same field.
    TTexte suivant;
    TModeleDlgTexte m(sch, suivant, aPlacer);
    TDlg105 d(m, Sauver(), nullptr, Dialogues());
    EXPECT_TRUE(d.CBChamp->isChecked());
    EXPECT_EQ(m.IndexChamp, 6);
}

// "Champ..." through the chooser, then Cancel: the text being placed keeps
// the field with its own text, so the next placement, which opens on that
// field, places today's revision date and not the text typed before.
TEST_F(DialoguesObjets, FieldChosenThenCancelledComesBackWithItsOwnText)
{
    TTexte t;
    t.Text[0] = QStringLiteral("Bonjour");
    const QString aujourdhui = sch.TexteChampStat(18);
    {
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        CliquerCase(d.CBChamp);
        ASSERT_TRUE(d.BtnChamp->isEnabled());
        ASSERT_NO_FATAL_FAILURE(
            ChoisirChamp(d, 18, [&](TDlg125& c) { EXPECT_EQ(c.Panel1->text(), aujourdhui); }));
        EXPECT_EQ(d.LabCh1->text(), QStringLiteral("( Date de révision ( jj/mm/aaaa ) )"));
        EXPECT_EQ(d.LabCh2->text(), aujourdhui);
        QApplication::processEvents();
        EXPECT_GE(d.LabCh2->width(), d.LabCh2->fontMetrics().horizontalAdvance(aujourdhui))
            << "the value shows whole at the dialog's width";
        EXPECT_EQ(d.Edit1->currentText(), aujourdhui);
        EXPECT_GE(d.Edit1->lineEdit()->width(), d.Edit1->fontMetrics().horizontalAdvance(aujourdhui))
            << "the text box shows the value whole";
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(t.IndexChamp, 18);
    EXPECT_EQ(t.Text[0], aujourdhui);

    TModeleDlgTexte m(sch, t, aPlacer);
    TDlg105 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(d.CBChamp->isChecked());
    EXPECT_EQ(d.Edit1->currentText(), aujourdhui);
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.IndexChamp, 18);
    EXPECT_EQ(t.Text[0], aujourdhui);
}

// The field the dialog remembers comes back in a later window (or after a
// restart), whose text being placed has never been that field: a date field
// then shows, and places, today's date as when it was chosen, not whatever
// that new text held.
TEST_F(DialoguesObjets, RememberedDateFieldComesBackWithTodaysDateInANewWindow)
{
    const QString aujourdhui = sch.TexteChampStat(14);
    {
        TTexte t;
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        CliquerCase(d.CBChamp);
        ASSERT_NO_FATAL_FAILURE(ChoisirChamp(d, 14));
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted);
        ASSERT_EQ(t.IndexChamp, 14);
    }
    // Another window's text: as new, never a field.
    TTexte t;
    const QString autre = t.Text[0];
    ASSERT_NE(autre, aujourdhui);
    TModeleDlgTexte m(sch, t, aPlacer);
    TDlg105 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(d.CBChamp->isChecked());
    EXPECT_EQ(d.LabCh1->text(), QStringLiteral("( Date: Date de création ( jj/mm/aaaa ) )"));
    EXPECT_EQ(d.LabCh2->text(), aujourdhui);
    EXPECT_EQ(d.Edit1->currentText(), aujourdhui);
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.IndexChamp, 14);
    EXPECT_EQ(t.Text[0], aujourdhui);
}

// Unticking "Champ automatique" hands the emptied text box the keyboard:
// what is typed next is the text.
TEST_F(DialoguesObjets, FieldBoxUntickedTypingGoesIntoTheTextBox)
{
    TTexte t;
    t.IndexChamp = 6;
    t.Text[0] = QStringLiteral("Feuille 1");
    TModeleDlgTexte m(sch, t, aModifier);
    TDlg105 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_TRUE(d.CBChamp->isChecked());
    ASSERT_FALSE(d.Edit1->isEnabled());
    QTest::mouseClick(d.CBChamp, Qt::LeftButton, {}, QPoint(4, d.CBChamp->height() / 2));
    ASSERT_FALSE(d.CBChamp->isChecked());
    EXPECT_TRUE(d.Edit1->currentText().isEmpty());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("R1"));
    EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("R1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.IndexChamp, -1);
    EXPECT_EQ(t.Text[0], QStringLiteral("R1"));
}

// The chooser opened without a field: the list takes the focus and makes its
// first row current without selecting it; the sample stays the product's
// name until an entry is clicked.
TEST_F(DialoguesObjets, FieldChooserSampleFollowsTheSelectionNotTheFocus)
{
    TModeleDlgChamp m(sch);
    TDlg125 d(m);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    if (!d.LB->hasFocus())
        QTest::keyClick(&d, Qt::Key_Tab);
    ASSERT_TRUE(d.LB->hasFocus());
    EXPECT_GE(d.LB->viewport()->width(), d.LB->sizeHintForColumn(0)) << "every entry reads whole";
    EXPECT_TRUE(d.LB->selectedItems().isEmpty());
    EXPECT_EQ(d.Panel1->text(), QStringLiteral("Qorvela"));
    QListWidgetItem* nom = d.LB->item(6);
    QTest::mouseClick(d.LB->viewport(), Qt::LeftButton, {}, d.LB->visualItemRect(nom).center());
    EXPECT_EQ(d.Panel1->text(), QStringLiteral("Feuille 1"));
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(m.Index, 6);
}

TEST_F(DialoguesObjets, TextOrientationButtonsFollowTheAngle)
{
    struct Cas {
        int angle;
        const char* bouton;
    };
    const Cas cas[] = {{-45, "Oblique ( 315 ° )"}, {30, "Autre"}, {90, "Verticale"}};
    for (const Cas& c : cas) {
        TTexte t;
        t.Police.Angle = c.angle;
        TModeleDlgTexte m(sch, t, aModifier);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        QRadioButton* coche = nullptr;
        for (QRadioButton* rb : {d.RBH, d.RBV, d.RB45, d.RB315, d.RBA})
            if (rb->isChecked())
                coche = rb;
        ASSERT_NE(coche, nullptr);
        EXPECT_EQ(coche->text(), QString::fromUtf8(c.bouton)) << c.angle;
        EXPECT_EQ(d.SN2->Enabled(), c.angle == 30);
        if (c.angle == 30) {
            EXPECT_EQ(d.SN2->ValeurI(), 30);
        }
    }
}

} // namespace
