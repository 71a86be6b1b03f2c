/*
 * Builds the renumbering dialog from two pages reached through a tree beside the page control: one
 * picks the sheets and one sets how integrated circuits are numbered. The constructor restores the
 * widgets, the sheet set and the sheet radio choice from the dialog settings file, and the
 * destructor writes them back, so the same choices come back next time. OK refuses an empty sheet
 * set. Otherwise it takes an undo snapshot when a saver was given, runs TRenumeroteur over the
 * whole document and then commits the snapshot before closing.
 */
#include "gui/dialogs/symbols/renumbersymbolsdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/pagecontrol.h"
#include "gui/dialogs/sheets/choixfeuilles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlg113::TDlg113(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_sch(ASch), m_sauver(std::move(ASauver)),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg113"));
    setWindowTitle(QStringLiteral("Renuméroter les symboles"));
    auto* colonne = new QVBoxLayout(this);
    CreerArbreEtPages(this, *colonne, 150, TV, PageControl);
    Feuilles = new TChoixFeuilles(ASch, QStringLiteral("Toutes les feuilles du schéma"),
                                  QStringLiteral("Certaines feuilles"));
    PageControl->addTab(Feuilles, QStringLiteral("Feuille concernée"));
    auto* pCI = new QWidget;
    auto* v = new QVBoxLayout(pCI);
    CB1 = new QCheckBox(QStringLiteral("Autoriser la numérotation des circuits intégrés"), pCI);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setChecked(true);
    RB10 = new QRadioButton(QStringLiteral("Optimiser la répartition des portes"), pCI);
    RB10->setObjectName(QStringLiteral("RB10"));
    RB10->setChecked(true);
    RB11 = new QRadioButton(QStringLiteral("1 symbole = 1 circuit intégré"), pCI);
    RB11->setObjectName(QStringLiteral("RB11"));
    auto* groupePortes = new QButtonGroup(this);
    groupePortes->addButton(RB10);
    groupePortes->addButton(RB11);
    connect(CB1, &QCheckBox::toggled, RB10, &QWidget::setEnabled);
    connect(CB1, &QCheckBox::toggled, RB11, &QWidget::setEnabled);
    v->addWidget(CB1);
    v->addWidget(RB10);
    v->addWidget(RB11);
    v->addStretch();
    PageControl->addTab(pCI, QStringLiteral("Porte et circuit intégré"));
    PageControl->AvecTreeView(TV);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    boutons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg113::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg113::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg113_Renumeroter")); });
    colonne->addWidget(boutons);

    ChargerDialogue(this, m_fichierDialogues, false);
    TSetFolio set;
    // The saved sheet set is read under this dialog's own section; the active sheet FActif is
    // passed for the case where no set was saved.
    LireSetFolioDefaut(NomSectionDialogue(this), m_fichierDialogues, ASch.Dive.FActif, set);
    const int radio = ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("choixfeuille"), 0);
    Feuilles->Initialiser(set, radio);
    // Sets the radio buttons from the tick as it stands after loading, whether or not the load
    // sent a toggled signal.
    RB10->setEnabled(CB1->isChecked());
    RB11->setEnabled(CB1->isChecked());
}

TDlg113::~TDlg113()
{
    SauverDialogue(this, m_fichierDialogues, false);
    SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("choixfeuille"), Feuilles->Radio());
    SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("setfolio"), EcrireSetFolio(Feuilles->SetFolio()));
}

void TDlg113::accept()
{
    const TSetFolio set = Feuilles->SetFolio();
    // With no sheet chosen, the message is shown and the dialog stays open.
    if (IsSetFolioVide(set)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille concernée"));
        return;
    }
    TOptionRenumeroter option;
    option.SetFolio = set;
    option.AvecCI = CB1->isChecked();
    option.OptimiserPortes = RB10->isChecked();
    // The snapshot is taken before numbering so that undo brings back the old numbers; without a
    // saver the numbering still runs but leaves no undo step.
    auto etape = m_sauver ? m_sauver(windowTitle()) : nullptr;
    TRenumeroteur().Numeroter(m_sch, option);
    // The snapshot is committed only after the numbering has run.
    if (etape)
        etape->Valider();
    QDialog::accept();
}
