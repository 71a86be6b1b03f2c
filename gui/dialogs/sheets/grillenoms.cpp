/*
 * Builds the shared two-column form inside a given dialog and hands back the grid and the
 * spreadsheet button, so that the caller can fill, read and connect them.
 */
#include "gui/dialogs/sheets/grillenoms.h"

#include "core/foundation/files.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TGrilleNoms ConstruireGrilleNoms(QDialog& ADialogue, const QStringList& ATitres, const QStringList& AColonne0,
                                 const QStringList& AColonne1, const QString& ASujetAide)
{
    // Every widget is parented to ADialogue, which owns them; the returned struct only points at
    // them.
    TGrilleNoms f;
    auto* l = new QVBoxLayout(&ADialogue);
    // The row count comes from AColonne0. A shorter AColonne1 leaves empty cells through value(),
    // and any extra entries in it are ignored.
    const int n = static_cast<int>(AColonne0.size());
    f.Grille = new QTableWidget(n, 2, &ADialogue);
    f.Grille->setObjectName(QStringLiteral("CAOGrid"));
    f.Grille->setHorizontalHeaderLabels(ATitres);
    f.Grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int k = 0; k < n; ++k) {
        f.Grille->setItem(k, 0, new QTableWidgetItem(AColonne0[k]));
        f.Grille->setItem(k, 1, new QTableWidgetItem(AColonne1.value(k)));
    }
    f.Grille->setSelectionMode(QAbstractItemView::ContiguousSelection);
    l->addWidget(f.Grille);
    auto* barre = new QHBoxLayout;
    f.SBXLS = new QPushButton(QStringLiteral("Sauver ( XLS )"), &ADialogue);
    f.SBXLS->setObjectName(QStringLiteral("SBXLS"));
    // Not auto-default, so the button does not take Enter when it has focus.
    f.SBXLS->setAutoDefault(false);
    barre->addWidget(f.SBXLS);
    auto* boutons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &ADialogue);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &ADialogue, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &ADialogue, &QDialog::reject);
    QObject::connect(boutons, &QDialogButtonBox::helpRequested, &ADialogue,
                     [ASujetAide] { AfficherAide(1, ASujetAide); });
    barre->addWidget(boutons);
    l->addLayout(barre);
    return f;
}
