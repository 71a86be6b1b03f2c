/*
 * Builds and runs the delete-object dialog. It has eleven radio buttons, one per kind, tagged 1 to
 * 11 in an exclusive button group, and a number entry for the object's index within the chosen
 * kind. The caller fills TabMax with each kind's object count before showing. showEvent restores
 * the saved state, disables every kind whose count is zero and rebounds the entry. ChoisirGenre
 * then keeps the number within 0 to count - 1 each time a kind is clicked. accept closes only with
 * a kind checked and a valid number, and the destructor saves the state to the same dialog file it
 * was loaded from.
 */
#include "gui/dialogs/search/deleteobjectdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/saisienombre.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TDlg110::TDlg110(QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg110"));
    setWindowTitle(QStringLiteral("Supprimer un objet"));
    auto* principal = new QVBoxLayout(this);
    auto* grille = new QGridLayout;
    auto* groupe = new QButtonGroup(this);
    m_groupe = groupe;
    static const char* const textes[11] = {"Symbole", "But et fil",    "Jonction", "label",         "Entrée de bus",
                                           "Texte",   "Dessin Dst",    "Dessin Dat", "Image",       "Zone de texte",
                                           "Note"};
    for (int i = 0; i < 11; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(textes[i]), this);
        r->setObjectName(QStringLiteral("RB%1").arg(i + 1));
        groupe->addButton(r, i + 1);
        // Six rows per column: i % 6 is the row and i / 6 the column, so buttons 0 to 5 fill the
        // first column and 6 to 10 the second; Note, at i = 10, lands at row 4, column 1.
        grille->addWidget(r, i % 6, i / 6);
        RB[static_cast<std::size_t>(i)] = r;
    }
    principal->addLayout(grille);
    SN1 = new TSaisieNombre(this);
    SN1->setObjectName(QStringLiteral("SN1"));
    SN1->SetTexte1(QStringLiteral("Supprimer l'élément n°"));
    // The label is right-aligned in a column of SizeText pixels: the column
    // takes the whole caption.
    SN1->SetSizeText(std::max(SN1->SizeText(), SN1->T1->sizeHint().width() + 12));
    SN1->SetAfficherT2(false);
    // Until a kind is chosen, the entry's range is 0 to 0 and it is disabled, so accept refuses to
    // close.
    SN1->SetMin(0);
    SN1->SetMax(0);
    SN1->SetEnabled(false);
    principal->addWidget(SN1);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    bb->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Aide"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(bb, &QDialogButtonBox::accepted, this, &TDlg110::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(bb, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg110_SupprimerObjet")); });
    principal->addWidget(bb);
    // Button ids equal the tags, so ChoisirGenre receives 1 to 11 and reads TabMax at tag - 1.
    connect(groupe, &QButtonGroup::idClicked, this, [this](int id) { ChoisirGenre(id); });
}

TDlg110::~TDlg110()
{
    SauverDialogue(this, m_fichierDialogues, false);
}

void TDlg110::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The state is loaded on every show, after the base handler, so a restored checked kind is
    // seen by the loop below, which may then uncheck it.
    ChargerDialogue(this, m_fichierDialogues, false);
    for (std::size_t i = 0; i < 11; ++i) {
        RB[i]->setEnabled(TabMax[i] != 0);
        // A kind remembered from another document may have nothing listed now.
        // An exclusive group keeps its checked button checked: it lets go of
        // it only while it is not exclusive.
        if (TabMax[i] == 0 && RB[i]->isChecked()) {
            m_groupe->setExclusive(false);
            RB[i]->setChecked(false);
            m_groupe->setExclusive(true);
        }
    }
    // Calling ChoisirGenre again applies the current TabMax bound to a restored kind. With no kind
    // checked, the entry stays disabled.
    if (Genre() > 0)
        ChoisirGenre(Genre());
    else
        SN1->SetEnabled(false);
}

void TDlg110::ChoisirGenre(int ATag)
{
    SN1->SetEnabled(true);
    // The highest index is count - 1, floored at 0: TabMax 4 gives max 3, and TabMax 0 gives 0
    // rather than -1.
    const int max = std::max(0, TabMax[static_cast<std::size_t>(ATag - 1)] - 1);
    SN1->SetMax(max);
    // A number typed or remembered for another kind may lie beyond this one's
    // objects: it is brought within them.
    const int numero = std::clamp(SN1->ValeurI_Absolue(), 0, max);
    // The value is written back only when the shown text differs, e.g. a remembered 7 with max 3
    // becomes 3. A number already in range is left as typed.
    if (SN1->E->text().trimmed() != QString::number(numero))
        SN1->SetValeurI(numero);
}

int TDlg110::Genre() const
{
    for (std::size_t i = 0; i < 11; ++i)
        if (RB[i]->isChecked())
            return static_cast<int>(i) + 1;
    return 0;
}

int TDlg110::Numero() const
{
    return SN1->ValeurI();
}

void TDlg110::accept()
{
    // Returning without calling the base keeps the dialog open, so the user can correct the kind
    // or the number instead of losing the choice.
    if (Genre() == 0 || !SN1->Enabled() || !SN1->ValeurValide(true))
        return;
    QDialog::accept();
}
