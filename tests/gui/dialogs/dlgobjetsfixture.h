// What the object dialogs' tests share: their includes, a document with one
// sheet and its undo store, pictures made to order, and a pick in the field
// chooser.

#pragma once


#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgtextedessin.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"

#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/analysesvg.h"
#include "core/model/objects/logo.h"
#include "core/platform/inifile.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/comboboxcolor.h"
#include "gui/platform/bornesecran.h"
#include "gui/controls/dlgpolice.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/saisiepolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "../controls/boitemodale.h"
#include "support/cliccase.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>


// Chooses the field of rank ARang in the chooser the text dialog's field
// button opens, by a click on its row; AVerifier sees the chooser with its
// choice made, before its OK.
inline void ChoisirChamp(TDlg105& d, int ARang, const std::function<void(TDlg125&)>& AVerifier = {})
{
    bool choisi = false;
    QuandModale([&](QWidget* w) {
        auto* c = qobject_cast<TDlg125*>(w);
        ASSERT_NE(c, nullptr);
        QListWidgetItem* ligne = c->LB->item(ARang);
        c->LB->scrollToItem(ligne);
        QTest::mouseClick(c->LB->viewport(), Qt::LeftButton, {}, c->LB->visualItemRect(ligne).center());
        if (AVerifier)
            AVerifier(*c);
        choisi = true;
        QTest::mouseClick(c->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(d.BtnChamp, Qt::LeftButton);
    ASSERT_TRUE(choisi);
}

class DialoguesObjets : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};
    int marques = 0;

    void SetUp() override
    {
        InitOption(OptionCAO);
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
    }
    TSauverEtape Sauver()
    {
        return [this](const QString& op) {
            return std::make_unique<TEtapeEdition>(sch, annuler, op, [this] { ++marques; });
        };
    }
    // The label of the last undo step, without its "Annuler: ".
    QString Etats() const { return annuler.TexteAnnuler().remove(QStringLiteral("Annuler: ")); }
    QString Dialogues() const { return dir.Chemin(QStringLiteral("dialogues.ini")); }
    // A picture of w × h pixels at the resolution given, as PNG.
    QString Png(int w, int h, int dpi)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QString chemin = dir.Chemin(QStringLiteral("image.png"));
        EXPECT_TRUE(image.save(chemin));
        return chemin;
    }
    QString Svg()
    {
        const QString chemin = dir.Chemin(QStringLiteral("logo.svg"));
        EcrireOctets(chemin, "<svg xmlns='http://www.w3.org/2000/svg' width='3000' height='1500' "
                             "viewBox='0 0 3000 1500'><rect width='3000' height='1500' fill='red'/></svg>");
        return chemin;
    }
};
