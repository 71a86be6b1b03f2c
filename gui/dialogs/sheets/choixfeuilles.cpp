/*
 * A sheet chooser with three radio choices: the visible sheet, all sheets, or a picked selection,
 * shown on the folio bar BF1. Initialiser must run before use: it seeds the remembered selection
 * and picks a radio. ClicRadio pushes the set for the checked radio into BF1. The bar's clicks and
 * the "Sélectionner..." dialog both update that remembered selection. SetFolio and Radio read the
 * result back.
 */
#include "gui/dialogs/sheets/choixfeuilles.h"

#include "core/model/document/schema.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/labelabrege.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TChoixFeuilles::TChoixFeuilles(const TSchema& ASch, const QString& ATexteTous, const QString& ATexteSelection,
                               QWidget* AParent)
    : QWidget(AParent), m_sch(ASch)
{
    auto* g = new QGridLayout(this);
    RB100 = new QRadioButton(QStringLiteral("La feuille actuellement visible"), this);
    RB100->setObjectName(QStringLiteral("RB100"));
    // The visible sheet's name, of any length: shortened, whole in the tip.
    Label100 = new TLabelAbrege(this);
    // The count follows the given text; with 5 sheets it reads ATexteTous + " ( 5 )".
    RB110 = new QRadioButton(ATexteTous + QStringLiteral(" ( %1 )").arg(ASch.ListFo.Count()), this);
    RB110->setObjectName(QStringLiteral("RB110"));
    RB120 = new QRadioButton(ATexteSelection, this);
    RB120->setObjectName(QStringLiteral("RB120"));
    auto* groupe = new QButtonGroup(this);
    for (QRadioButton* rb : {RB100, RB110, RB120})
        groupe->addButton(rb);
    Label120 = new TLibelle(this);
    Label120->setObjectName(QStringLiteral("Label120"));
    // The summary, and the notice of an empty choice, change with every click:
    // on a line of its own, wrapped, so that the page never asks for another
    // width and the buttons stay under the mouse.
    Label120->setWordWrap(true);
    // A sheet name is one word a line cannot break: the line keeps the
    // page's width rather than widen it.
    Label120->setSizePolicy(QSizePolicy::Ignored, Label120->sizePolicy().verticalPolicy());
    Label120->setContentsMargins(20, 0, 0, 0);
    // This policy replaces the one set above; height-for-width lets the wrapped summary take the
    // height its lines need.
    QSizePolicy politique(QSizePolicy::Ignored, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    Label120->setSizePolicy(politique);
    BtnSelFolio = new QPushButton(QStringLiteral("Sélectionner..."), this);
    BtnSelFolio->setObjectName(QStringLiteral("BtnSelFolio"));
    BF1 = new TBarreFolio(this);
    BF1->setObjectName(QStringLiteral("BF1"));
    BF1->setToolTip(QStringLiteral("Sélection des feuilles"));
    BF1->setMinimumHeight(60);
    g->addWidget(RB100, 0, 0);
    g->addWidget(Label100, 0, 1);
    g->addWidget(RB110, 1, 0, 1, 2);
    g->addWidget(RB120, 2, 0);
    g->addWidget(Label120, 3, 0, 1, 2);
    g->addWidget(BtnSelFolio, 4, 0);
    g->addWidget(BF1, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    // With a single sheet only the visible-sheet choice stays usable.
    const bool plusieurs = ASch.ListFo.Count() > 1;
    for (QWidget* w : std::initializer_list<QWidget*>{RB110, RB120, BtnSelFolio, Label120})
        w->setEnabled(plusieurs);
    Label100->setText(QStringLiteral("( ") + ASch.TexteFolioVisible(0) + QStringLiteral(" )"));
    for (QRadioButton* rb : {RB100, RB110, RB120})
        connect(rb, &QRadioButton::clicked, this, [this] { ClicRadio(); });
    connect(BtnSelFolio, &QPushButton::clicked, this, [this] { Selectionner(); });
    // A click on the bar's sheets becomes the remembered selection, and its summary is rewritten
    // at once.
    BF1->OnChange = [this] {
        m_selection = BF1->SetFolio();
        BF1->SetTexteLabel120(m_sch.TexteSetFolio_1(m_selection));
    };
}

void TChoixFeuilles::Initialiser(TSetFolio ASet, int ARadio)
{
    m_sch.ListFo.VerifierSetFolio(ASet);
    // An empty set falls back to the active sheet alone, so the selection choice never starts with
    // nothing.
    if (IsSetFolioVide(ASet))
        InitSetFolioUn(m_sch.Dive.FActif, ASet);
    m_selection = ASet;
    BF1->SetNbFolio(m_sch.ListFo.Count());
    TControleParent c;
    c.FolioVisible = m_sch.Dive.FActif;
    c.RB100 = RB100;
    c.Label100 = Label100;
    c.RB110 = RB110;
    c.RB120 = RB120;
    c.Label120 = Label120;
    c.BtnSelFolio = BtnSelFolio;
    BF1->SetControleParent(c);
    // Matches the buttons disabled in the constructor, so a stored choice of 1 or 2 cannot check a
    // disabled button.
    if (m_sch.ListFo.Count() <= 1)
        ARadio = 0;
    (ARadio == 1 ? RB110 : ARadio == 2 ? RB120 : RB100)->setChecked(true);
    ClicRadio();
}

void TChoixFeuilles::ClicRadio()
{
    TSetFolio s;
    if (RB100->isChecked())
        InitSetFolioUn(m_sch.Dive.FActif, s);
    else if (RB110->isChecked())
        s = m_sch.ListFo.SetFolioTous();
    else
        s = m_selection;
    BF1->ModifierSetFolio(s);
    // The summary always describes the remembered selection, even while another radio button is
    // checked.
    BF1->SetTexteLabel120(m_sch.TexteSetFolio_1(m_selection));
    BF1->SetControleParent_ClickSurRadioButton();
}

TSetFolio TChoixFeuilles::SetFolio() const
{
    // This is what the bar shows, which depends on the checked radio, not necessarily the
    // remembered selection.
    return BF1->SetFolio();
}

int TChoixFeuilles::Radio() const
{
    // Same encoding as Initialiser's ARadio: 0 visible, 1 all, 2 selection.
    return RB110->isChecked() ? 1 : RB120->isChecked() ? 2 : 0;
}

void TChoixFeuilles::Selectionner()
{
    // setChecked emits no clicked signal, so ClicRadio below is called by hand to refresh the bar.
    RB120->setChecked(true);
    TDlg115 d(m_sch, this);
    d.Modele().SetFolio = BF1->SetFolio();
    // On Cancel the previous selection is kept, but the selection radio stays checked.
    if (ExecuterDialogue(d) == QDialog::Accepted) {
        m_selection = d.Modele().SetFolio;
    }
    ClicRadio();
}
