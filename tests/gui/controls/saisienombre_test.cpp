/*
 * Tests TSaisieNombre by applying a mode, bounds and sign option, writing text, and then checking
 * what ValeurValide reports and what ValeurI and ValeurR read back. The tests also cover how the
 * +/- buttons and their held-button timer move the value, which typed characters are kept, how the
 * hint is built, how the layout follows the shown parts, and when OnChange fires. Every test
 * builds its own control, so settings never carry over between tests; inside one test they
 * accumulate in call order.
 */
#include "gui/controls/saisienombre.h"

#include "support/recordingsink.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Settings for one table row. The defaults (mLongint, 0 to 10, negatives refused) match the
// control's own, as the hint test's "De 0 à 10 … Entier" for an untouched control shows.
struct Reglage {
    TModeSN mode = mLongint;
    double min = 0;
    double max = 10;
    bool negatif = false;
};

// Applies a Reglage in one fixed order. Cases call it before writing text so that validation reads
// the case's settings.
void Regler(TSaisieNombre& sn, const Reglage& r)
{
    sn.SetMode(r.mode);
    sn.SetMin(r.min);
    sn.SetMax(r.max);
    sn.SetNegatif(r.negatif);
}

} // namespace

// Each row writes a text and checks validity, the error reason and the values read back. A refused
// entry reads back as Min: "61" on 1..60 gives 1, "-3" on -5..10 without negatives gives -5, and
// "abc" on 0..10 gives 0. In mReal mode ValeurI stays 0 while ValeurR carries the number. Comma
// and dot are both accepted as the decimal mark.
TEST(SaisieNombre, ValidationTable)
{
    struct Cas {
        Reglage reglage;
        const char* texte;
        const char* erreur; // nullptr when valid
        int valeurI;
        double valeurR;
    };
    // The "99999999999" row is accepted in mLongint mode with a large Max. ValeurI reads 0 there,
    // while ValeurR holds the whole number.
    const QList<Cas> cas = {
        {{mLongint, 1, 60}, "61", "Nombre hors limite", 1, 1},
        {{mLongint, 1, 60}, "60", nullptr, 60, 60},
        {{mLongint, 1, 60}, "0", "Nombre hors limite", 1, 1},
        {{mLongint, 0, 10}, "2,5", "Nombre réel interdit", 0, 0},
        {{mLongint, 0, 10}, "2.5", "Nombre réel interdit", 0, 0},
        {{mReal, 0, 10}, "2,5", nullptr, 0, 2.5},
        {{mReal, 0, 10}, "2.5", nullptr, 0, 2.5},
        {{mLongint, 0, 10}, "", "Valeur non définie", 0, 0},
        {{mLongint, -5, 10}, "-3", "Nombre négatif interdit", -5, -5},
        {{mLongint, -5, 10, true}, "-3", nullptr, -3, -3},
        {{mLongint, 0, 10}, "abc", "Valeur non valide", 0, 0},
        {{mReal, 0, 10}, "1.2.3", "Valeur non valide", 0, 0},
        {{mReal, 0, 1e9}, "inf", "Valeur non valide", 0, 0},
        {{mLongint, 0, 1e12}, "99999999999", nullptr, 0, 99999999999.0},
        {{mReal, 0.5, 3}, "0.4", "Nombre hors limite", 0, 0.5}, // Min rounded half to even
    };
    for (const Cas& c : cas) {
        // Labels any failure in the loop with the row's text, since rows have no name.
        SCOPED_TRACE(c.texte);
        // A fresh control per row, so one row's text or settings cannot leak into the next.
        TSaisieNombre sn;
        Regler(sn, c.reglage);
        sn.E->setText(QString::fromUtf8(c.texte));
        QString erreur;
        EXPECT_EQ(sn.ValeurValide(QString(), erreur, false), c.erreur == nullptr);
        // Checked with contains rather than equality, because the full message also wraps the
        // reason in the captions and the hint, as the next test spells out.
        if (c.erreur)
            EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.erreur))) << erreur.toStdString();
        else
            EXPECT_TRUE(erreur.isEmpty());
        // Checked even for refused rows, to pin down the read-back fallback to Min.
        EXPECT_EQ(sn.ValeurI(), c.valeurI);
        EXPECT_DOUBLE_EQ(sn.ValeurR(), c.valeurR);
    }
}

// Checks the exact error layout and, through a RecordingSink, which ValeurValide overloads post a
// message.
TEST(SaisieNombre, ErrorTextsAndWarnings)
{
    TSaisieNombre sn;
    sn.SetTexte1(QStringLiteral("Largeur"));
    sn.SetTexte2(QStringLiteral("mm"));
    sn.SetMin(1);
    sn.SetMax(60);
    sn.E->setText(QStringLiteral("61"));
    QString erreur;
    EXPECT_FALSE(sn.ValeurValide(QStringLiteral("Trait"), erreur, false));
    // Message shape: "Texte1: text Texte2: Valeur non valide.", two \r, the context line naming
    // Texte1, two \r, then the reason followed by the hint in parentheses.
    EXPECT_EQ(erreur, QStringLiteral("Largeur: 61 mm: Valeur non valide.\r\rTrait: Valeur non valide: \"Largeur\"\r\r"
                                     "( Nombre hors limite: ") +
                          sn.E->Hint() + QStringLiteral(" )"));

    // With empty text the message shrinks to the context line alone, with no reason and no hint.
    sn.E->setText(QString());
    EXPECT_FALSE(sn.ValeurValide(QStringLiteral("Trait"), erreur, false));
    EXPECT_EQ(erreur, QStringLiteral("Trait: Valeur non définie: \"Largeur\""));

    RecordingSink sink;
    sn.E->setText(QStringLiteral("x"));
    // With false, nothing reaches the sink.
    EXPECT_FALSE(sn.ValeurValide(false));
    EXPECT_TRUE(sink.messages.isEmpty());
    // The first recorded message, a mtWarning without context, comes from this call.
    EXPECT_TRUE(sn.ValeurNonValide(true));
    // The context given here prefixes the second recorded message.
    EXPECT_FALSE(sn.ValeurValide("Trait"));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Valeur non valide: \"Largeur\""));
    EXPECT_EQ(sink.messages[0].type, mtWarning);
    EXPECT_EQ(sink.messages[1].texte, QStringLiteral("Trait: Valeur non valide: \"Largeur\""));
}

// While enabled the text counts for 7. Once disabled, even "abc" passes and contributes 0 to a
// sum.
TEST(SaisieNombre, ADisabledEntryIsValidAndCountsNothing)
{
    TSaisieNombre sn;
    sn.E->setText(QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(sn.ValeurPourSomme(), 7);
    sn.SetEnabled(false);
    sn.E->setText(QStringLiteral("abc"));
    EXPECT_TRUE(sn.ValeurValide(true));
    EXPECT_DOUBLE_EQ(sn.ValeurPourSomme(), 0);
    // Disabling the control also disables B2.
    EXPECT_FALSE(sn.B2->isEnabled());
}

// A write outside Min..Max leaves the text as it was, instead of clamping it.
TEST(SaisieNombre, WritingAValueOutsideTheRangeIsIgnored)
{
    TSaisieNombre sn;
    sn.SetMin(1);
    sn.SetMax(5);
    sn.SetValeurI(3);
    EXPECT_EQ(sn.E->text(), QStringLiteral("3"));
    sn.SetValeurI(6);
    EXPECT_EQ(sn.E->text(), QStringLiteral("3"));

    sn.SetMode(mReal);
    sn.SetNbDecimale(2);
    // With 2 decimals, 2.5 is written as "2.5": trailing zeros are dropped until
    // SetGarderZero(true).
    sn.SetValeurR(2.5);
    EXPECT_EQ(sn.E->text(), QStringLiteral("2.5"));
    // 0.5 is below Min 1, so the earlier "2.5" stays.
    sn.SetValeurR(0.5);
    EXPECT_EQ(sn.E->text(), QStringLiteral("2.5"));
    sn.SetGarderZero(true);
    sn.SetValeurR(4);
    // With SetGarderZero(true), 4 is padded to the 2 decimals.
    EXPECT_EQ(sn.E->text(), QStringLiteral("4.00"));
}

TEST(SaisieNombre, PlusAndMinusButtonsAtTheBounds)
{
    struct Cas {
        Reglage reglage;
        double pas;
        const char* texte;
        const char* bouton; // "+" or "-"
        const char* attendu;
    };
    const QList<Cas> cas = {
        {{mLongint, 0, 10}, 1, "9", "+", "10"},
        {{mLongint, 0, 10}, 1, "10", "+", "10"},
        {{mLongint, 0, 10}, 1, "1", "-", "0"},
        {{mLongint, 0, 10}, 1, "0", "-", "0"},
        {{mLongint, 0, 10}, 3, "8", "+", "8"}, // a step does not stop at the bound
        {{mLongint, 0, 10}, 1, "abc", "+", "10"},
        {{mLongint, 2, 10}, 1, "abc", "-", "2"},
        {{mReal, 0, 3}, 0.1, "2.95", "+", "2.95"},
        {{mReal, 0, 3}, 0.1, "2.9", "+", "3"},
        {{mReal, 0, 0.3}, 0.1, "0.2", "+", "0.3"},
        {{mReal, 0.1, 3}, 0.1, "0.3", "-", "0.2"},
        {{mReal, 0.1, 3}, 0.1, "0.2", "-", "0.1"},
        {{mReal, 0, 3}, 0.1, "", "+", "3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.texte) + c.bouton);
        TSaisieNombre sn;
        Regler(sn, c.reglage);
        sn.SetVInc(c.pas);
        sn.E->setText(QString::fromUtf8(c.texte));
        sn.show();
        // B2 takes the "+" rows and B1 the "-" rows.
        QTest::mouseClick(QString::fromUtf8(c.bouton) == QLatin1String("+") ? sn.B2 : sn.B1, Qt::LeftButton);
        EXPECT_EQ(sn.E->text(), QString::fromUtf8(c.attendu));
        // A single click must not leave sn.T running.
        EXPECT_FALSE(sn.T->isActive());
    }
}

// A press starts sn.T at 100 ms. Ticks are driven by calling TimerTimer directly, so the test
// never waits. Ticks 1 to 6 change nothing, and each later tick adds one: tick 10 gives 10 - 6 =
// 4. The release adds its own step, giving 5.
TEST(SaisieNombre, AHeldButtonRepeatsFromTheSeventhTick)
{
    TSaisieNombre sn;
    sn.SetMax(100);
    sn.E->setText(QStringLiteral("0"));
    sn.show();
    QTest::mousePress(sn.B2, Qt::LeftButton);
    EXPECT_TRUE(sn.T->isActive());
    EXPECT_EQ(sn.T->interval(), 100);
    for (int tick = 1; tick <= 10; ++tick) {
        sn.TimerTimer();
        EXPECT_EQ(sn.ValeurI(), std::max(0, tick - 6)) << tick;
    }
    QTest::mouseRelease(sn.B2, Qt::LeftButton);
    EXPECT_EQ(sn.ValeurI(), 5);
    EXPECT_FALSE(sn.T->isActive());
    // Release resets CtrDelay, so the next hold again waits six ticks.
    EXPECT_EQ(sn.CtrDelay(), 0);

    // Seven ticks on B1 take 5 to 4, and the release takes it to 3.
    QTest::mousePress(sn.B1, Qt::LeftButton);
    for (int tick = 1; tick <= 7; ++tick)
        sn.TimerTimer();
    QTest::mouseRelease(sn.B1, Qt::LeftButton);
    EXPECT_EQ(sn.ValeurI(), 3);
}

// The same keystrokes are typed in each mode. Digits are always kept, comma and dot only in mReal,
// and '-' only with SetNegatif(true). Letters, space, 'e' and '+' are always dropped. Backspace
// then removes the last kept character.
TEST(SaisieNombre, TypedCharactersAreFilteredByMode)
{
    struct Cas {
        TModeSN mode;
        bool negatif;
        const char* attendu;
    };
    for (const Cas& c : {Cas{mLongint, false, "12"}, Cas{mReal, false, "12,."}, Cas{mReal, true, "1-2,."},
                         Cas{mLongint, true, "1-2"}}) {
        TSaisieNombre sn;
        sn.SetMode(c.mode);
        sn.SetNegatif(c.negatif);
        // Cleared first, so the expected text consists of typed characters only.
        sn.E->clear();
        sn.show();
        QTest::keyClicks(sn.E, QStringLiteral("1a-2 ,.e+"));
        EXPECT_EQ(sn.E->text(), QString::fromUtf8(c.attendu));
        QTest::keyClick(sn.E, Qt::Key_Backspace);
        EXPECT_EQ(sn.E->text(), QString::fromUtf8(c.attendu).chopped(1));
    }
}

// The hint is rebuilt by each setter, with its lines joined by \r. The order is info, range with
// unit, initial value, default value, then type and unit.
TEST(SaisieNombre, HintStatesRangeValuesTypeAndUnit)
{
    TSaisieNombre sn;
    sn.SetMin(1);
    sn.SetMax(60);
    sn.SetTexte2(QStringLiteral("mn"));
    EXPECT_EQ(sn.E->Hint(), QStringLiteral("Intervalle valide: De 1 à 60 mn\rType: Entier, Unité: mn"));
    EXPECT_EQ(sn.Hint_NbLigne(), 2);

    sn.SetHintInfo(QStringLiteral("Sauvegarde automatique"));
    // In integer mode the initial value 4.6 shows as 5. After the switch to mReal below it shows
    // as 4.6.
    sn.SetValeursHint(true, 4.6, true, 5);
    EXPECT_EQ(sn.E->Hint(), QStringLiteral("Sauvegarde automatique\rIntervalle valide: De 1 à 60 mn\r"
                                           "Valeur initiale: 5\rValeur par défaut: 5\rType: Entier, Unité: mn"));
    EXPECT_EQ(sn.Hint_NbLigne(), 5);

    sn.SetMode(mReal);
    sn.SetNbDecimale(2);
    sn.SetMin(0.25);
    EXPECT_EQ(sn.E->Hint(), QStringLiteral("Sauvegarde automatique\rIntervalle valide: De 0.25 à 60 mn\r"
                                           "Valeur initiale: 4.6\rValeur par défaut: 5\r"
                                           "Type: Réel, 2 décimale(s), Unité: mn"));

    // With T2 hidden and the hint's unit off, the range carries no unit and the type line says "(
    // sans unité )".
    TSaisieNombre sansUnite;
    sansUnite.SetAfficherT2(false);
    sansUnite.SetAfficherUniteDsHint(false);
    EXPECT_TRUE(sansUnite.E->Hint().endsWith(QStringLiteral("Type: Entier ( sans unité )")));
    EXPECT_EQ(sansUnite.E->Hint(), QStringLiteral("Intervalle valide: De 0 à 10\rType: Entier ( sans unité )"));

    // Shown unit with the hint's unit off still names it.
    TSaisieNombre uniteVisible;
    uniteVisible.SetAfficherUniteDsHint(false);
    EXPECT_TRUE(uniteVisible.E->Hint().endsWith(QStringLiteral(", Unité: Unité")));

    // The expected width is the widest \r-separated line measured with the control's font.
    const QFontMetrics fm(sn.font());
    int plusLongue = 0;
    for (const QString& ligne : sn.E->Hint().split(QLatin1Char('\r')))
        plusLongue = std::max(plusLongue, fm.horizontalAdvance(ligne));
    EXPECT_GT(plusLongue, 0);
    EXPECT_EQ(sn.Hint_LigneLaPlusLongue(fm), plusLongue);
    // An info text that itself holds \r counts as two lines, giving 6.
    sn.SetHintInfo(QStringLiteral("a\rb"));
    EXPECT_EQ(sn.Hint_NbLigne(), 6);
    EXPECT_EQ(sn.Hint_LigneLaPlusLongue(fm), 0);
}

// With both captions shown, T1 ends left of the edit, and T2 and the buttons sit to its right.
// Hiding T1 moves the edit to x 0 but keeps the total width. Hiding the buttons lowers the height
// from 35 to 23.
TEST(SaisieNombre, LayoutFollowsTheShownParts)
{
    TSaisieNombre sn;
    sn.SetTexte1(QStringLiteral("Hauteur"));
    sn.SetTexte2(QStringLiteral("mm"));
    sn.SetSizeText(100);
    EXPECT_EQ(sn.E->x(), 110);
    EXPECT_EQ(sn.T2->x(), 110 + 46 + 5);
    EXPECT_EQ(sn.T1->x() + sn.T1->width(), 105);
    EXPECT_EQ(sn.width(), sn.T2->x() + sn.T2->width() + 5);
    EXPECT_EQ(sn.height(), 35);
    EXPECT_EQ(sn.B1->x(), 110);
    EXPECT_EQ(sn.B2->x(), 110 + 25 - 1);
    // A colon is appended to Texte1 when shown in T1.
    EXPECT_EQ(sn.T1->text(), QStringLiteral("Hauteur:"));

    sn.SetAfficherT2(false);
    EXPECT_EQ(sn.width(), 110 + 46);
    sn.SetAfficherBt(false);
    EXPECT_EQ(sn.height(), 23);
    EXPECT_TRUE(sn.B1->isHidden());

    sn.SetAfficherT2(true);
    const int largeur = sn.width();
    sn.SetAfficherT1(false);
    EXPECT_EQ(sn.E->x(), 0);
    EXPECT_EQ(sn.T2->x(), 46 + 5);
    EXPECT_EQ(sn.width(), largeur);
    EXPECT_TRUE(sn.T1->isHidden());

    sn.SetAfficherT2(false);
    EXPECT_EQ(sn.width(), 46);

    // A caption wider than the text column widens it, whole and left of the edit.
    sn.SetAfficherT1(true);
    sn.SetSizeText(20);
    sn.SetTexte1(QStringLiteral("Une légende bien plus longue que la colonne"));
    EXPECT_EQ(sn.T1->x(), 0);
    EXPECT_EQ(sn.T1->width(), sn.T1->sizeHint().width());
    EXPECT_EQ(sn.E->x(), sn.T1->width() + 5);
}

TEST(SaisieNombre, OnChangeCarriesTheEditWhileActive)
{
    TSaisieNombre sn;
    QList<QObject*> emetteurs;
    // Records the sender of each OnChange call.
    sn.OnChange = [&](QObject* emetteur) { emetteurs << emetteur; };
    sn.show();
    QTest::keyClick(sn.E, Qt::Key_1);
    ASSERT_EQ(emetteurs.size(), 1);
    // A typed key reports sn.E as the sender.
    EXPECT_EQ(emetteurs[0], sn.E);
    // With OnChangeActif off, a programmatic write raises no OnChange.
    sn.OnChangeActif = false;
    sn.SetValeurI(2);
    EXPECT_EQ(emetteurs.size(), 1);
}
