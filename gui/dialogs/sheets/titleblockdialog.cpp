/*
 * Edits the text values of one title block in a two-column grid and writes them back in one step.
 * TModeleDlg123 fills Elements and Valeurs from the list when it is built, and the form reads the
 * table back into them before an export or OK. Appliquer writes only the values. Montrees keeps
 * what the grid first showed, so an automatic field left alone keeps its stored text.
 */
#include "gui/dialogs/sheets/titleblockdialog.h"

#include "core/foundation/files.h"
#include "core/foundation/textscontrols.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/listtexte.h"
#include "core/model/objects/texte.h"
#include "gui/controls/exportgrille.h"
#include "gui/dialogs/sheets/grillenoms.h"

#include <QPushButton>
#include <QTableWidget>

// --- Model --------------------------------------------------------------------

TModeleDlg123::TModeleDlg123(TSchema& ASch, TListTexte& ALCartoucheTex) : Sch(ASch), LCartoucheTex(ALCartoucheTex)
{
    // The sheet whose title block this is: its fields take that sheet's values.
    int folio = Sch.Dive.FActif;
    // The owning sheet is found by the list's address; when no sheet owns it, the active sheet is
    // kept.
    for (int k = 0; k < Sch.ListFo.Count(); ++k)
        if (&Sch.ListFo.Folio(k)->LCartoucheTex == &LCartoucheTex)
            folio = k;
    for (TObjet* o : LCartoucheTex) {
        const auto* t = static_cast<const TTexte*>(o);
        Elements << t->Text[1];
        // A field's stored text is only its value when last refreshed (a file
        // name before a "Sauver sous...", a sheet count before a new sheet):
        // the grid shows what the sheet shows.
        Valeurs << (t->IsChamp() ? Sch.TexteChampDyn(*t, t->IndexChamp, folio) : t->Text[0]);
    }
    Montrees = Valeurs;
}

QString TModeleDlg123::Cellule(int AColonne, int ALigne) const
{
    // Row 0 holds the titles and column 0 the row numbers, so data row 1 is list index 0; value()
    // gives an empty string past the end.
    if (ALigne == 0)
        return AColonne == 1 ? QStringLiteral("Elément") : AColonne == 2 ? QStringLiteral("Valeur") : QString();
    if (AColonne == 0)
        return QString::number(ALigne);
    return (AColonne == 1 ? Elements : Valeurs).value(ALigne - 1);
}

bool TModeleDlg123::Verifier() const
{
    // Three columns, and one row more than the values for the titles.
    return VerifierGrilleCaracteres(3, static_cast<int>(Valeurs.size()) + 1,
                                    [this](int c, int l) { return Cellule(c, l); });
}

void TModeleDlg123::Appliquer(const TSauverEtape& ASauver)
{
    auto etape = ASauver(QStringLiteral("Editer le cartouche"));
    int k = 0;
    for (TObjet* o : LCartoucheTex) {
        // Texts beyond the grid's rows keep their text.
        if (k >= Valeurs.size())
            break;
        auto* t = static_cast<TTexte*>(o);
        // A field is written only when its cell differs from the value shown at opening; every
        // other text takes its cell's value.
        if (!t->IsChamp() || Valeurs[k] != Montrees.value(k))
            t->Text[0] = Valeurs[k];
        ++k;
    }
    // The step opened before the loop is validated once every text is written.
    etape->Valider();
}

// --- Form ---------------------------------------------------------------------

TDlg123::TDlg123(TSchema& ASch, TListTexte& ALCartoucheTex, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), m_modele(ASch, ALCartoucheTex), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg123"));
    setWindowTitle(QStringLiteral("Editer le cartouche"));
    const TGrilleNoms f = ConstruireGrilleNoms(*this, {QStringLiteral("Elément"), QStringLiteral("Valeur")},
                                               m_modele.Elements, m_modele.Valeurs,
                                               QStringLiteral("Dlg123_EditerCartouche"));
    CAOGrid = f.Grille;
    SBXLS = f.SBXLS;
    // The grid is read first so that the export holds edits not yet applied.
    connect(SBXLS, &QPushButton::clicked, this, [this] {
        LireGrille();
        ExporterCellulesXLS(3, static_cast<int>(m_modele.Valeurs.size()) + 1,
                            [this](int c, int r) { return m_modele.Cellule(c, r); }, m_modele.Sch.FileName, this);
    });
    resize(560, 420);
}

void TDlg123::LireGrille()
{
    // Table row k is list index k here, with no title row; a missing cell reads as empty.
    for (int k = 0; k < CAOGrid->rowCount() && k < m_modele.Valeurs.size(); ++k) {
        const QTableWidgetItem* e = CAOGrid->item(k, 0);
        const QTableWidgetItem* v = CAOGrid->item(k, 1);
        m_modele.Elements[k] = e ? e->text() : QString();
        m_modele.Valeurs[k] = v ? v->text() : QString();
    }
}

void TDlg123::accept()
{
    LireGrille();
    // A refused grid keeps the dialog open with nothing written.
    if (!m_modele.Verifier())
        return;
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
