/*
 * Edits a copy of the bar model held by the dialog. The left list shows each bar with a tick for
 * whether it is visible. The middle list shows the items of the current bar, and the right list
 * shows every available command by category. Changing the current bar refills the middle list
 * through AfficherItems, and ticking a bar writes its visibility straight into the copy. The four
 * middle buttons pass row indexes to TModeleBarres; when the model reports a change, the middle
 * list is redrawn with the affected item selected. The caller reads Modele() after OK.
 */
#include "gui/shell/dlgpersonnaliser.h"

#include "gui/controls/formkit.h"
#include "gui/platform/textesimple.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TDlgPersonnaliser::TDlgPersonnaliser(const TModeleBarres& AModele, const QList<TItemDisponible>& ADisponibles,
                                     QWidget* AParent)
    : QDialog(AParent), m_modele(AModele), m_disponibles(ADisponibles)
{
    setObjectName(QStringLiteral("DlgPersonnaliser"));
    setWindowTitle(QStringLiteral("Personnaliser"));
    auto* g = new QGridLayout(this);
    g->addWidget(new TLibelle(QStringLiteral("Barres d'outils:"), this), 0, 0);
    g->addWidget(new TLibelle(QStringLiteral("Commandes de la barre:"), this), 0, 1);
    // Column 2 holds the button column, so the commands list and its heading sit in column 3.
    g->addWidget(new TLibelle(QStringLiteral("Commandes:"), this), 0, 3);
    LBarres = new QListWidget(this);
    LBarres->setObjectName(QStringLiteral("LBarres"));
    LItems = new QListWidget(this);
    LItems->setObjectName(QStringLiteral("LItems"));
    LCommandes = new QListWidget(this);
    LCommandes->setObjectName(QStringLiteral("LCommandes"));
    g->addWidget(LBarres, 1, 0);
    g->addWidget(LItems, 1, 1);
    g->addWidget(LCommandes, 1, 3);
    auto* milieu = new QVBoxLayout;
    BtnAjouter = BoutonNomme(this, "BtnAjouter", "<< Ajouter");
    BtnRetirer = BoutonNomme(this, "BtnRetirer", "Retirer >>");
    BtnMonter = BoutonNomme(this, "BtnMonter", "Monter");
    BtnDescendre = BoutonNomme(this, "BtnDescendre", "Descendre");
    for (QPushButton* b : {BtnAjouter, BtnRetirer, BtnMonter, BtnDescendre})
        milieu->addWidget(b);
    milieu->addStretch();
    g->addLayout(milieu, 1, 2);
    auto* bas = new QHBoxLayout;
    BitBtn1 = BoutonNomme(this, "BitBtn1", "OK");
    BitBtn2 = BoutonNomme(this, "BitBtn2", "Annuler");
    bas->addStretch();
    bas->addWidget(BitBtn1);
    bas->addWidget(BitBtn2);
    g->addLayout(bas, 2, 0, 1, 4);

    // Rows of LBarres follow the order of m_modele.Barres, so a row index is a bar index; the
    // itemChanged handler below depends on this.
    for (const TBarreOutils& b : m_modele.Barres) {
        auto* item = new QListWidgetItem(b.Nom, LBarres);
        // The lists are filled before the signals are connected, so setting these check states
        // writes nothing back into the model.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(b.Visible ? Qt::Checked : Qt::Unchecked);
    }
    for (const TItemDisponible& d : m_disponibles) {
        auto* item = new QListWidgetItem(d.Categorie + QStringLiteral(": ") + d.Legende, LCommandes);
        // The displayed text is category plus caption; the command's name is kept in UserRole and
        // read back by Ajouter.
        item->setData(Qt::UserRole, d.Nom);
        item->setToolTip(TexteInfoBulle(d.Nom));
    }
    // Each bar change shows its items with the first one selected.
    connect(LBarres, &QListWidget::currentRowChanged, this, [this](int) { AfficherItems(0); });
    connect(LBarres, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int i = LBarres->row(item);
        if (i >= 0 && i < m_modele.Barres.size())
            m_modele.Barres[i].Visible = item->checkState() == Qt::Checked;
    });
    connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
    connect(BtnRetirer, &QPushButton::clicked, this, [this] { Retirer(); });
    connect(BtnMonter, &QPushButton::clicked, this, [this] { Deplacer(-1); });
    connect(BtnDescendre, &QPushButton::clicked, this, [this] { Deplacer(1); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting row 0 fires currentRowChanged, which fills the middle list for the first bar; with
    // no bars the middle list stays empty.
    if (!m_modele.Barres.isEmpty())
        LBarres->setCurrentRow(0);
}

QString TDlgPersonnaliser::Legende(const QString& ANom) const
{
    // An unknown name is shown as the name itself.
    for (const TItemDisponible& d : m_disponibles)
        if (d.Nom == ANom)
            return d.Legende;
    return ANom;
}

void TDlgPersonnaliser::AfficherItems(int ASelection)
{
    LItems->clear();
    const int b = LBarres->currentRow();
    if (b < 0 || b >= m_modele.Barres.size())
        return;
    for (const QString& n : m_modele.Barres[b].Items) {
        auto* item = new QListWidgetItem(Legende(n), LItems);
        item->setData(Qt::UserRole, n);
    }
    if (LItems->count() > 0)
        LItems->setCurrentRow(std::clamp(ASelection, 0, LItems->count() - 1));
}

void TDlgPersonnaliser::Ajouter()
{
    // The bar shown; the command and the item selected (a row deselected by
    // Ctrl+click stays the current one, yet is no choice).
    const int b = LBarres->currentRow();
    const int commande = LigneSelectionnee(LCommandes);
    if (commande < 0)
        return;
    // After the chosen item of the bar, else at its end.
    const int choisi = LigneSelectionnee(LItems);
    // With row 2 chosen, the command goes in at 3 and row 3 is selected. With nothing chosen,
    // position is -1 and the command is appended; LItems->count() is read before the refill, so it
    // is the new item's row.
    const int position = choisi >= 0 ? choisi + 1 : -1;
    if (m_modele.Ajouter(b, LCommandes->item(commande)->data(Qt::UserRole).toString(), position))
        AfficherItems(position >= 0 ? position : LItems->count());
}

void TDlgPersonnaliser::Retirer()
{
    const int i = LigneSelectionnee(LItems);
    // The item that took the removed one's row is selected, or the new last one through the clamp.
    if (m_modele.Retirer(LBarres->currentRow(), i))
        AfficherItems(i);
}

void TDlgPersonnaliser::Deplacer(int ADelta)
{
    const int i = LigneSelectionnee(LItems);
    // The selection follows the moved item to its new row.
    if (m_modele.Deplacer(LBarres->currentRow(), i, ADelta))
        AfficherItems(i + ADelta);
}
