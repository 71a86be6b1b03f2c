/*
 * A modal choice for writing the list to a text file: a detailed list of every object or the
 * symbol list, whether gates of one integrated circuit are grouped, and whether the file is opened
 * afterwards. The controls' states are loaded from a dialogue file each time the dialog is shown
 * and written back to it when the dialog is destroyed. The grouping box follows the symbol-list
 * button.
 */
#include "gui/dialogs/search/savelistdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "gui/controls/dialogstate.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlg111::TDlg111(QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg111"));
    setWindowTitle(QStringLiteral("Sauver la liste dans un fichier TXT"));
    auto* l = new QVBoxLayout(this);
    Label2 = new TLibelle(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    RB1 = new QRadioButton(QStringLiteral("Liste détaillée de tous les objets"), this);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(QStringLiteral("Liste des symboles"), this);
    RB2->setObjectName(QStringLiteral("RB2"));
    // These checked states are only defaults: the state that showEvent loads replaces them.
    RB2->setChecked(true);
    CB1 = new QCheckBox(QStringLiteral("Regrouper les portes d'un même circuit intégré"), this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setChecked(true);
    CB2 = new QCheckBox(QStringLiteral("Ouvrir le bloc note ( pour voir le fichier TXT )"), this);
    CB2->setObjectName(QStringLiteral("CB2"));
    CB2->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, RB1, RB2, CB1, CB2})
        l->addWidget(w);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    bb->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Aide"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(bb, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg111_SauverTXT")); });
    l->addWidget(bb);
    // RB1 and RB2 share a parent, so they exclude each other. Checking either one therefore
    // toggles RB2, and CB1 is enabled only while RB2 is checked.
    connect(RB2, &QRadioButton::toggled, CB1, &QCheckBox::setEnabled);
}

TDlg111::~TDlg111()
{
    // The destructor runs whether the dialog was accepted or cancelled, so the controls' states
    // are saved in both cases.
    SauverDialogue(this, m_fichierDialogues, false);
}

void TDlg111::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ChargerDialogue(this, m_fichierDialogues, false);
    // Loading may leave RB2 as it already was, which emits no toggled signal. CB1 is brought in
    // line explicitly.
    CB1->setEnabled(RB2->isChecked());
}
