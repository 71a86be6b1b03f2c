/*
 * Renames every sheet from a grid. TModeleDlg101 keeps the old and new names in sheet order, and
 * Cellule presents them as a three-column grid with a title row for the character check and the
 * spreadsheet export. accept reads the new-name column into Nouveaux, checks it, then writes the
 * names under a snapshot and refreshes the text fields.
 */
#include "gui/dialogs/sheets/renamesheetsdialog.h"

#include "core/foundation/files.h"
#include "core/foundation/textscontrols.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/controls/exportgrille.h"
#include "gui/dialogs/sheets/grillenoms.h"

#include <QPushButton>
#include <QTableWidget>

// --- Model --------------------------------------------------------------------

TModeleDlg101::TModeleDlg101(TSchema& ASch) : Sch(ASch)
{
    // Both lists start with the current names, so untouched rows keep their name.
    for (int k = 0; k < Sch.ListFo.Count(); ++k) {
        Anciens << Sch.ListFo.Folio(k)->Nom;
        Nouveaux << Sch.ListFo.Folio(k)->Nom;
    }
}

QString TModeleDlg101::Cellule(int AColonne, int ALigne) const
{
    // Row 0 holds the titles, and column 0's title is empty.
    if (ALigne == 0)
        return AColonne == 1 ? QStringLiteral("ancien nom") : AColonne == 2 ? QStringLiteral("nouveau nom") : QString();
    // Sheet rows are numbered from 1, so the first sheet is row 1.
    if (AColonne == 0)
        return QString::number(ALigne);
    const QStringList& l = AColonne == 1 ? Anciens : Nouveaux;
    // QStringList::value returns an empty string for an out-of-range row.
    return l.value(ALigne - 1);
}

bool TModeleDlg101::Verifier() const
{
    // The title row adds one: 4 sheets make a 3 x 5 grid.
    return VerifierGrilleCaracteres(3, static_cast<int>(Nouveaux.size()) + 1,
                                    [this](int c, int l) { return Cellule(c, l); });
}

void TModeleDlg101::Appliquer(const TSauverEtape& ASauver)
{
    auto etape = ASauver(QStringLiteral("Renommer les feuilles"));
    // Both bounds are checked, so a length mismatch between the sheets and Nouveaux never overruns
    // either.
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
    const TGrilleNoms f = ConstruireGrilleNoms(*this, {QStringLiteral("ancien nom"), QStringLiteral("nouveau nom")},
                                               m_modele.Anciens, m_modele.Nouveaux,
                                               QStringLiteral("Dlg101_RenommerFeuilles"));
    CAOGrid = f.Grille;
    SBXLS = f.SBXLS;
    // The old names are there to read: only the new names are taken, so the
    // old ones cannot be typed over as if they were.
    for (int k = 0; k < CAOGrid->rowCount(); ++k)
        if (QTableWidgetItem* it = CAOGrid->item(k, 0))
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    connect(SBXLS, &QPushButton::clicked, this, [this] {
        LireGrille();
        // The grid is read first so the export includes edits not yet accepted.
        ExporterCellulesXLS(3, static_cast<int>(m_modele.Nouveaux.size()) + 1,
                            [this](int c, int r) { return m_modele.Cellule(c, r); }, m_modele.Sch.FileName, this);
    });
    resize(520, 400);
}

void TDlg101::LireGrille()
{
    // Widget row k is sheet k, since the table has no title row; a missing cell is read as an
    // empty name.
    for (int k = 0; k < CAOGrid->rowCount() && k < m_modele.Nouveaux.size(); ++k) {
        const QTableWidgetItem* it = CAOGrid->item(k, 1);
        m_modele.Nouveaux[k] = it ? it->text() : QString();
    }
}

void TDlg101::accept()
{
    LireGrille();
    if (!m_modele.Verifier())
        return;
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
