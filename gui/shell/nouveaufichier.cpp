#include "gui/shell/nouveaufichier.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/platform/messages.h"
#include "gui/controls/dialogstate.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString TexteChoisirModele = QStringLiteral("Il faut sélectionner un modèle");

void TexteErreurRouge(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
}

} // namespace

TDlg119::TDlg119(const QString& ADossierModeles, bool AEtat, QWidget* AParent)
    : QDialog(AParent), m_dossier(ADossierModeles), m_etat(AEtat)
{
    setObjectName(QStringLiteral("Dlg119"));
    setWindowTitle(QStringLiteral("Nouveau fichier"));
    auto* haut = new QVBoxLayout(this);
    auto* schema = new QGroupBox(QStringLiteral("Nouveau schéma à partir"));
    auto* gs = new QVBoxLayout(schema);
    RB1 = new QRadioButton(QStringLiteral("D'une feuille vierge, de la dimension de l'imprimante"));
    RB1->setObjectName(QStringLiteral("RB1"));
    auto* orient = new QHBoxLayout;
    RBPo = new QRadioButton(QStringLiteral("Portrait"));
    RBPo->setObjectName(QStringLiteral("RBPo"));
    RBPa = new QRadioButton(QStringLiteral("Paysage"));
    RBPa->setObjectName(QStringLiteral("RBPa"));
    RBPa->setChecked(true);
    orient->addSpacing(24);
    orient->addWidget(RBPo);
    orient->addWidget(RBPa);
    orient->addStretch();
    RB2 = new QRadioButton(QStringLiteral("Du modèle par défaut ( normal.qm5 )"));
    RB2->setObjectName(QStringLiteral("RB2"));
    Label5a = new QLabel;
    Label5b = new QLabel;
    RB3 = new QRadioButton(QStringLiteral("Du modèle ( *.qm5 ) suivant:"));
    RB3->setObjectName(QStringLiteral("RB3"));
    LabMod = new QLabel;
    FLB = new QListWidget;
    FLB->setObjectName(QStringLiteral("FLB"));
    LabIm1 = new QLabel;
    gs->addWidget(RB1);
    gs->addLayout(orient);
    gs->addWidget(RB2);
    gs->addWidget(Label5a);
    gs->addWidget(Label5b);
    gs->addWidget(RB3);
    gs->addWidget(LabMod);
    gs->addWidget(FLB);
    gs->addWidget(LabIm1);
    auto* modele = new QGroupBox(QStringLiteral("Nouveau modèle"));
    auto* gm = new QVBoxLayout(modele);
    RB4 = new QRadioButton(QStringLiteral("Modèle vierge"));
    RB4->setObjectName(QStringLiteral("RB4"));
    gm->addWidget(RB4);
    haut->addWidget(schema);
    haut->addWidget(modele);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    haut->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg119::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The four choices are one group across the two boxes.
    for (QRadioButton* r : {RB1, RB2, RB3, RB4}) {
        r->setAutoExclusive(false);
        connect(r, &QRadioButton::clicked, this, [this, r] {
            for (QRadioButton* autre : {RB1, RB2, RB3, RB4})
                autre->setChecked(autre == r);
            ChoisirOption();
        });
    }
    RB2->setChecked(true);

    FichierNormalQM5 = m_dossier + QStringLiteral("normal.qm5");
    const QString dossier = CheminFichierSysteme(m_dossier);
    ErreurDossierModele = m_dossier.isEmpty() || !QFileInfo(dossier).isDir();
    if (!ErreurDossierModele) {
        const QStringList modeles =
            QDir(dossier).entryList({QStringLiteral("*.qm5")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        FLB->addItems(modeles);
        LabMod->setText(QStringLiteral("( ") + m_dossier + QStringLiteral(" )"));
    } else {
        RB2->setEnabled(false);
        FLB->setEnabled(false);
        FLB->addItems({QStringLiteral("Erreur: Dossier inexistant"), m_dossier + QStringLiteral(": ")});
        LabMod->setText(QStringLiteral("Erreur: Dossier inexistant"));
        LabIm1->setText(QStringLiteral("Erreur: Dossier inexistant"));
        TexteErreurRouge(LabMod);
        TexteErreurRouge(LabIm1);
    }
    connect(FLB, &QListWidget::itemClicked, this, [this] {
        if (!ErreurDossierModele)
            RB3->click();
    });
    connect(FLB, &QListWidget::itemDoubleClicked, this, [this] {
        if (!ErreurDossierModele)
            accept();
    });

    if (m_etat)
        ChargerDialogue(this, CheminFichierIni(4), false);
    if (!RB2->isEnabled() && RB2->isChecked()) {
        RB2->setChecked(false);
        RB1->setChecked(true);
    }
    Label5a->setText(FichierNormalQM5 + QStringLiteral(": "));
    const bool present = !m_dossier.isEmpty() && QFileInfo::exists(CheminFichierSysteme(FichierNormalQM5));
    Label5b->setText(present ? QStringLiteral("Modèle présent") : QStringLiteral("Modèle absent"));
    TexteErreurRouge(Label5a);
    TexteErreurRouge(Label5b);
    // A selection remembered from the last use is not offered again.
    FLB->clearSelection();
    FLB->setCurrentRow(-1);
    ChoisirOption();
}

TDlg119::~TDlg119()
{
    if (m_etat)
        SauverDialogue(this, CheminFichierIni(4), false);
}

void TDlg119::ChoisirOption()
{
    Label5a->setEnabled(RB2->isChecked());
    Label5b->setEnabled(RB2->isChecked());
    LabMod->setEnabled(RB3->isChecked() || ErreurDossierModele);
    RBPo->setVisible(RB1->isChecked());
    RBPa->setVisible(RB1->isChecked());
    if (RB3->isChecked() && !ErreurDossierModele)
        LabIm1->setText(ModeleChoisi().isEmpty() ? TexteChoisirModele : QFileInfo(ModeleChoisi()).fileName());
    else if (!ErreurDossierModele)
        LabIm1->clear();
}

QString TDlg119::ModeleChoisi() const
{
    if (ErreurDossierModele || !FLB->currentItem() || !FLB->currentItem()->isSelected())
        return QString();
    return m_dossier + FLB->currentItem()->text();
}

void TDlg119::accept()
{
    if (RB3->isChecked()) {
        if (ErreurDossierModele) {
            AfficherMessage(QStringLiteral("Erreur: ") + m_dossier + QStringLiteral(": Dossier inexistant"), mtWarning,
                            mbOK);
            return;
        }
        if (ModeleChoisi().isEmpty()) {
            AfficherMessage(TexteChoisirModele + QLatin1Char('.'), mtWarning, mbOK);
            return;
        }
    }
    QDialog::accept();
}
