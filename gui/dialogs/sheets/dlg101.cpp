/*
 * Renames the document's sheets through a two-column grid of old and new names. TModeleDlg101
 * takes every sheet name twice, into Anciens and Nouveaux. The form TDlg101 shows both lists,
 * copies the edited column back with LireGrille, and on OK checks the names and writes them to the
 * sheets inside an edit step from the TSauverEtape callback. Cellule presents the model as a
 * three-column table with a header row, used both for the check and for the spreadsheet export.
 */
#include "gui/dialogs/sheets/dlg101.h"

#include "core/foundation/files.h"
#include "core/foundation/textscontrols.h"
#include "core/model/etapeedition.h"
#include "core/model/folio.h"
#include "core/model/schema.h"
#include "gui/controls/exportgrille.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// --- Model --------------------------------------------------------------------

TModeleDlg101::TModeleDlg101(TSchema& ASch) : Sch(ASch)
{
    // Both lists start as the current names in sheet order, so a row left untouched gives its
    // sheet back its own name.
    for (int k = 0; k < Sch.ListFo.Count(); ++k) {
        Anciens << Sch.ListFo.Folio(k)->Nom;
        Nouveaux << Sch.ListFo.Folio(k)->Nom;
    }
}

// Row 0 is the header and column 0 the row number, so data row r maps to list index r-1: with
// sheets A and B, Cellule(0,2) is "2" and Cellule(2,2) is Nouveaux[1]. The header's column 0 and
// rows past the end give an empty string, since value() returns a default outside the list.
QString TModeleDlg101::Cellule(int AColonne, int ALigne) const
{
    if (ALigne == 0)
        return AColonne == 1 ? QStringLiteral("ancien nom") : AColonne == 2 ? QStringLiteral("nouveau nom") : QString();
    if (AColonne == 0)
        return QString::number(ALigne);
    const QStringList& l = AColonne == 1 ? Anciens : Nouveaux;
    return l.value(ALigne - 1);
}

bool TModeleDlg101::Verifier() const
{
    // The range counts the header row and the number column, as Cellule does: 3 columns by n+1
    // rows.
    return VerifierGrilleCaracteres(3, static_cast<int>(Nouveaux.size()) + 1,
                                    [this](int c, int l) { return Cellule(c, l); });
}

void TModeleDlg101::Appliquer(const TSauverEtape& ASauver)
{
    auto etape = ASauver(QStringLiteral("Renommer les feuilles"));
    // Bounded by both counts, so if the list and the sheet list differ in length only their common
    // prefix is written.
    for (int k = 0; k < Sch.ListFo.Count() && k < Nouveaux.size(); ++k)
        Sch.ListFo.Folio(k)->Nom = Nouveaux[k];
    // Fields that show a sheet name follow it.
    Sch.ActualiserTexteChamp();
    etape->Valider();
}

// --- Form ---------------------------------------------------------------------

TDlg101::TDlg101(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), m_modele(ASch), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg101"));
    setWindowTitle(QStringLiteral("Renommer les feuilles"));
    auto* l = new QVBoxLayout(this);
    const int n = static_cast<int>(m_modele.Anciens.size());
    // The grid has no number column: grid column 0 holds Anciens and column 1 holds Nouveaux, one
    // row per sheet. Cellule's extra column exists only for checking and export.
    CAOGrid = new QTableWidget(n, 2, this);
    CAOGrid->setObjectName(QStringLiteral("CAOGrid"));
    CAOGrid->setHorizontalHeaderLabels({QStringLiteral("ancien nom"), QStringLiteral("nouveau nom")});
    CAOGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int k = 0; k < n; ++k) {
        CAOGrid->setItem(k, 0, new QTableWidgetItem(m_modele.Anciens[k]));
        CAOGrid->setItem(k, 1, new QTableWidgetItem(m_modele.Nouveaux[k]));
    }
    CAOGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    l->addWidget(CAOGrid);
    auto* barre = new QHBoxLayout;
    SBXLS = new QPushButton(QStringLiteral("Sauver ( XLS )"), this);
    SBXLS->setObjectName(QStringLiteral("SBXLS"));
    // Not auto-default, so the export button does not take Enter when it has focus.
    SBXLS->setAutoDefault(false);
    barre->addWidget(SBXLS);
    connect(SBXLS, &QPushButton::clicked, this, [this] {
        // The edits are read first, so the export carries the names now in the grid rather than
        // the model's last copy.
        LireGrille();
        ExporterCellulesXLS(3, static_cast<int>(m_modele.Nouveaux.size()) + 1,
                            [this](int c, int r) { return m_modele.Cellule(c, r); }, m_modele.Sch.FileName, this);
    });
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString sujetAide = QStringLiteral("Dlg101_RenommerFeuilles");
    connect(boutons, &QDialogButtonBox::helpRequested, this, [sujetAide] { AfficherAide(1, sujetAide); });
    barre->addWidget(boutons);
    l->addLayout(barre);
    resize(520, 400);
}

void TDlg101::LireGrille()
{
    // Only column 1 is read back. A cell without an item gives an empty name, which Verifier then
    // checks like any other.
    for (int k = 0; k < CAOGrid->rowCount() && k < m_modele.Nouveaux.size(); ++k) {
        const QTableWidgetItem* it = CAOGrid->item(k, 1);
        m_modele.Nouveaux[k] = it ? it->text() : QString();
    }
}

void TDlg101::accept()
{
    LireGrille();
    // On a failed check the dialog stays open with the user's edits, and nothing is applied.
    if (!m_modele.Verifier())
        return;
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
