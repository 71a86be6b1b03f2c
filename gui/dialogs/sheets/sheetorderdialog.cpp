/*
 * Reorders sheets by moving them from an "actual" list to a "future" list. LAct holds the sheets
 * not yet placed, re-sorted by their current order on each display; LFut holds the new order as it
 * is built. The buttons pass selected row indexes to the model and redisplay both lists. Verifier
 * requires every sheet to be in LFut, and Appliquer renumbers the sheets' contents through free
 * indexes, rebuilds ListFo in the new order, keeps the active sheet and refreshes the text fields.
 */
#include "gui/dialogs/sheets/sheetorderdialog.h"

#include "core/foundation/files.h"
#include "core/foundation/numbers.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "gui/platform/textesimple.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// --- Model --------------------------------------------------------------------

TModeleDlg127::TModeleDlg127(TSchema& ASch) : Sch(ASch)
{
    for (int k = 0; k < Sch.ListFo.Count(); ++k)
        LAct << Sch.ListFo.Folio(k);
}

QStringList TModeleDlg127::TextesActuels()
{
    // Besides returning the texts, this sorts LAct in place, so sheets sent back from the right
    // return to their original place.
    std::stable_sort(LAct.begin(), LAct.end(), [](const TFolio* a, const TFolio* b) { return a->Ordre() < b->Ordre(); });
    QStringList r;
    for (const TFolio* f : LAct)
        r << f->TextePublic_QV();
    return r;
}

QStringList TModeleDlg127::TextesFuturs() const
{
    QStringList r;
    // Future positions are numbered from 1 with two digits, so the third sheet reads "03 - "
    // followed by its name.
    for (int k = 0; k < LFut.size(); ++k)
        r << TexteDeuxChiffres(k + 1) + QStringLiteral(" - ") + LFut[k]->Nom;
    return r;
}

namespace {
void DeplacerLignesDlg127(QList<TFolio*>& ASource, QList<TFolio*>& ACible, QList<int> ALignes)
{
    // Sorting and removing duplicates moves each row once and in list order. Removal runs from the
    // back so earlier indexes stay valid: for rows 1 and 3 of [a,b,c,d], d goes first, then b.
    // Out-of-range rows are skipped.
    std::sort(ALignes.begin(), ALignes.end());
    ALignes.erase(std::unique(ALignes.begin(), ALignes.end()), ALignes.end());
    for (int l : ALignes)
        if (l >= 0 && l < ASource.size())
            ACible << ASource[l];
    for (int i = static_cast<int>(ALignes.size()) - 1; i >= 0; --i)
        if (ALignes[i] >= 0 && ALignes[i] < ASource.size())
            ASource.removeAt(ALignes[i]);
}
} // namespace

void TModeleDlg127::DeplacerADroite(const QList<int>& ALignes)
{
    // LAct is sorted first, so the row indexes match the order Afficher showed.
    TextesActuels();
    DeplacerLignesDlg127(LAct, LFut, ALignes);
}

void TModeleDlg127::DeplacerAGauche(const QList<int>& ALignes)
{
    // Re-sorting afterwards puts the returned sheets back in their current order.
    DeplacerLignesDlg127(LFut, LAct, ALignes);
    TextesActuels();
}

void TModeleDlg127::DeplacerToutADroite()
{
    TextesActuels();
    LFut += LAct;
    LAct.clear();
}

void TModeleDlg127::DeplacerToutAGauche()
{
    LAct += LFut;
    LFut.clear();
    TextesActuels();
}

void TModeleDlg127::TrierAlpha()
{
    // The comparison is locale-aware, and the stable sort keeps equal names in their order; the
    // left list is not sorted here.
    std::stable_sort(LFut.begin(), LFut.end(),
                     [](const TFolio* a, const TFolio* b) { return a->Nom.localeAwareCompare(b->Nom) < 0; });
}

bool TModeleDlg127::Verifier() const
{
    // Every sheet must be in the future list, which means the left column is empty.
    if (LFut.size() != Sch.ListFo.Count()) {
        AfficherMessage(QStringLiteral("La colonne \" Ordre actuel \" doit être vide."), mtWarning, mbOK);
        return false;
    }
    return true;
}

void TModeleDlg127::Appliquer(const TSauverEtape& ASauver)
{
    auto etape = ASauver(QStringLiteral("Classer les feuilles"));
    const int n = Sch.ListFo.Count();
    // Two passes through the free indexes n..2n-1, so that sheets that swap
    // places never mix their objects.
    for (int k = 0; k < n; ++k)
        Sch.ChangerDeFolio(LFut[k]->Ordre(), n + k);
    for (int k = 0; k < n; ++k)
        Sch.ChangerDeFolio(n + k, k);
    // The active sheet is kept by pointer before the list is rebuilt, then given its new index. If
    // none is found, FActif is left as it was.
    TFolio* actif = Sch.GetFolio(Sch.Dive.FActif);
    Sch.ListFo.Clear();
    for (TFolio* f : LFut)
        Sch.ListFo.Add(f);
    Sch.ListFo.InitOrdreFolio();
    if (actif)
        Sch.Dive.FActif = actif->Ordre();
    Sch.ActualiserTexteChamp();
    etape->Valider();
}

// --- Form ---------------------------------------------------------------------

TDlg127::TDlg127(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), m_modele(ASch), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg127"));
    setWindowTitle(QStringLiteral("Classer les feuilles"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    principal->addLayout(g);
    g->addWidget(new TLibelle(QStringLiteral("Ordre actuel"), this), 0, 0);
    g->addWidget(new TLibelle(QStringLiteral("Ordre futur"), this), 0, 2);
    LBAct = new QListWidget(this);
    LBAct->setObjectName(QStringLiteral("LBAct"));
    LBFut = new QListWidget(this);
    LBFut->setObjectName(QStringLiteral("LBFut"));
    // Extended selection lets several rows move in one click.
    for (QListWidget* lb : {LBAct, LBFut})
        lb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->addWidget(LBAct, 1, 0);
    g->addWidget(LBFut, 1, 2);
    auto* milieu = new QVBoxLayout;
    const auto bouton = [this, milieu](const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setToolTip(TexteInfoBulle(bulle));
        milieu->addWidget(b);
        return b;
    };
    SBAdd = bouton(QStringLiteral(">"), QStringLiteral("Déplacer à droite"));
    SBSup = bouton(QStringLiteral("<"), QStringLiteral("Déplacer à gauche"));
    SBAddTout = bouton(QStringLiteral(">>"), QStringLiteral("Déplacer tout à droite"));
    SBSupTout = bouton(QStringLiteral("<<"), QStringLiteral("Déplacer tout à gauche"));
    SB4 = bouton(QStringLiteral("A-Z"), QStringLiteral("Trier par ordre alphabétique"));
    milieu->addStretch();
    g->addLayout(milieu, 1, 1);
    // Returns the selected row indexes of a list.
    const auto lignes = [](QListWidget* lb) {
        QList<int> r;
        for (const QModelIndex& i : lb->selectionModel()->selectedRows())
            r << i.row();
        return r;
    };
    connect(SBAdd, &QPushButton::clicked, this, [this, lignes] {
        m_modele.DeplacerADroite(lignes(LBAct));
        Afficher();
    });
    connect(SBSup, &QPushButton::clicked, this, [this, lignes] {
        m_modele.DeplacerAGauche(lignes(LBFut));
        Afficher();
    });
    connect(SBAddTout, &QPushButton::clicked, this, [this] {
        m_modele.DeplacerToutADroite();
        Afficher();
    });
    connect(SBSupTout, &QPushButton::clicked, this, [this] {
        m_modele.DeplacerToutAGauche();
        Afficher();
    });
    // Only the future list is sorted.
    connect(SB4, &QPushButton::clicked, this, [this] {
        m_modele.TrierAlpha();
        Afficher();
    });
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString sujetAide = QStringLiteral("Dlg127_ClasserFeuille");
    connect(boutons, &QDialogButtonBox::helpRequested, this, [sujetAide] { AfficherAide(1, sujetAide); });
    principal->addWidget(boutons);
    Afficher();
}

void TDlg127::Afficher()
{
    // Both lists are rebuilt from the model after every change, so any selection is cleared.
    LBAct->clear();
    LBAct->addItems(m_modele.TextesActuels());
    LBFut->clear();
    LBFut->addItems(m_modele.TextesFuturs());
}

void TDlg127::accept()
{
    // Nothing is changed unless every sheet has been placed.
    if (!m_modele.Verifier())
        return;
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
