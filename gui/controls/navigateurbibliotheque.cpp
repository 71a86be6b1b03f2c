/*
 * Builds the library browser and the search page of the symbol dialogs. TListeGlisser reports a
 * right press through OnClicDroit in place of the usual handling, and turns a plain left press
 * followed by a long enough move into one OnGlisser call for the pressed row.
 * TNavigateurBibliotheque fills LBDir with either real sub-folders or the reason there are none,
 * records which in m_valides, and hands out sub-folder names, opens FLB or restores a kept row
 * only when that flag is set. TRechercheBibliotheque runs the search of the model it was given,
 * swapping the enabled state of Chercher and its stop while it runs, then copies the model's lines
 * into LBC.
 */
#include "gui/controls/navigateurbibliotheque.h"

#include "core/foundation/files.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/platform/messages.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/folderwidgets.h"
#include "gui/controls/formkit.h"
#include "gui/controls/labelabrege.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

void TListeGlisser::mousePressEvent(QMouseEvent* e)
{
    // With a handler set, the right press is consumed: the base class never sees it, so it neither
    // changes the current row nor arms a drag.
    if (e->button() == Qt::RightButton && OnClicDroit) {
        OnClicDroit();
        return;
    }
    // Only a left press without another button or key starts a drag.
    m_pret = e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier;
    // Kept so the move handler measures the distance from the press and finds the item under the
    // press point, not under the cursor.
    m_depart = e->position().toPoint();
    QListWidget::mousePressEvent(e);
}

void TListeGlisser::mouseMoveEvent(QMouseEvent* e)
{
    // The drag starts once the pointer has moved the platform drag distance in Manhattan length:
    // with a distance of 10, a move of 6 right and 4 down is enough.
    if (m_pret && OnGlisser && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - m_depart).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the callback, so one press gives at most one drag.
        m_pret = false;
        // A press on empty space below the items finds no item: no drag starts, yet the move is
        // still kept from the base class.
        if (QListWidgetItem* item = itemAt(m_depart))
            OnGlisser(row(item));
        return;
    }
    QListWidget::mouseMoveEvent(e);
}

TNavigateurBibliotheque::TNavigateurBibliotheque(QWidget* AParent, bool ACote, bool ATrier)
    : QWidget(AParent), m_trier(ATrier)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    BarreDossiers = new QWidget(this);
    auto* barre = CreerBoutonsDossiers(BarreDossiers, SB1, SB2, SB3);
    barre->setContentsMargins(0, 0, 0, 0);
    BarreDossiers->setLayout(barre);
    colonne->addWidget(BarreDossiers);
    LBDir = Nommer(new TListeGlisser(this), QStringLiteral("LBDir"));
    FLB = Nommer(new TListeGlisser(this), QStringLiteral("FLB"));
    if (ACote) {
        auto* listes = new QHBoxLayout;
        listes->addWidget(LBDir);
        listes->addWidget(FLB);
        colonne->addLayout(listes, 1);
    } else {
        // Stretch factors 1 and 2 give the sub-folder list a third of the height.
        colonne->addWidget(LBDir, 1);
        colonne->addWidget(FLB, 2);
    }
    // Each lambda captures its own n, and OnDossier is read at click time, so the handler may be
    // set after construction.
    for (int n = 1; n <= 3; ++n)
        connect(BoutonDossier(n), &QToolButton::clicked, this, [this, n] {
            if (OnDossier)
                OnDossier(n);
        });
}

QToolButton* TNavigateurBibliotheque::BoutonDossier(int N) const
{
    // Any N other than 1 or 2 gives SB3, so an out-of-range number still returns a button.
    return N == 1 ? SB1 : N == 2 ? SB2 : SB3;
}

void TNavigateurBibliotheque::CocherDossier(int N)
{
    BoutonDossier(N)->setChecked(true);
}

void TNavigateurBibliotheque::InfobullesDossiers(const std::array<QString, 3>& ADossiers)
{
    for (int n = 1; n <= 3; ++n) {
        // The 1-based button number maps to array slot n - 1.
        const QString& d = ADossiers[static_cast<std::size_t>(n - 1)];
        BoutonDossier(n)->setToolTip(TexteInfoBulle(d.isEmpty() ? QStringLiteral("(vide)") : d));
    }
}

void TNavigateurBibliotheque::MontrerSousDossiers(const QStringList& ALignes, bool AValides)
{
    LBDir->clear();
    FLB->clear();
    // Sorting stays on only for real sub-folders: the advice keeps its order.
    LBDir->setSortingEnabled(m_trier && AValides);
    LBDir->addItems(ALignes);
    // Set before marking, so SousDossier and ChoisirLigneGardee refuse advice rows from now on.
    m_valides = AValides;
    if (!AValides)
        MarquerConseil();
}

bool TNavigateurBibliotheque::ListerSousDossiersSymboles(const QString& ADossier)
{
    // FLB is cleared only on failure; after a successful listing it keeps its old files until
    // OuvrirSousDossierSymboles refills it.
    LBDir->clear();
    QStringList noms;
    int code = 0;
    m_valides = ListerSousDossiers(ADossier, noms, code);
    LBDir->setSortingEnabled(m_trier && m_valides);
    if (m_valides) {
        LBDir->addItems(noms);
        return true;
    }
    // The code left by ListerSousDossiers is handed on so the list can show the reason, which is
    // then styled as a note.
    AfficherErreurDossierBibliotheque(LBDir, ADossier, code);
    MarquerConseil();
    FLB->clear();
    return false;
}

void TNavigateurBibliotheque::MarquerConseil()
{
    // The lines say why the folder shows no sub-folder: they read as a note,
    // in italics, and none can be chosen as if it were a sub-folder.
    for (int i = 0; i < LBDir->count(); ++i) {
        QListWidgetItem* item = LBDir->item(i);
        // Only enabled: the row cannot be selected, which also keeps it from becoming current
        // through a click.
        item->setFlags(Qt::ItemIsEnabled);
        QFont police = item->font();
        police.setItalic(true);
        item->setFont(police);
    }
    // No current row, so no advice line looks chosen.
    LBDir->setCurrentRow(-1);
}

QString TNavigateurBibliotheque::SousDossier(int ARow) const
{
    if (!m_valides || ARow < 0 || ARow >= LBDir->count())
        return {};
    return LBDir->item(ARow)->text();
}

bool TNavigateurBibliotheque::OuvrirSousDossierSymboles(const QString& ADossier, int ARow, QString& ASousDossier,
                                                        QStringList& AFichiers)
{
    ASousDossier = SousDossier(ARow);
    AFichiers.clear();
    // The name is appended directly, so ADossier must already end with a separator.
    const QString dossier = ADossier + ASousDossier + QLatin1Char('/');
    // An advice row or invalid row gives an empty name, which is also treated as not a folder: FLB
    // empties and the answer is still true.
    if (ASousDossier.isEmpty() || !QFileInfo(CheminFichierSysteme(dossier)).isDir()) {
        ASousDossier.clear();
        FLB->clear();
        return true;
    }
    // On failure FLB keeps its previous rows.
    if (!ListerFichiersSymboles(dossier, AFichiers))
        return false;
    FLB->clear();
    FLB->addItems(AFichiers);
    return true;
}

int TNavigateurBibliotheque::DossierGarde(QWidget* AForm, const QString& AFichier)
{
    // A missing key gives 1; a stored 0 or 7 becomes 1 or 3.
    return std::clamp(ChargerEntierDialogue(AForm, AFichier, QStringLiteral("ida"), 1), 1, 3);
}

void TNavigateurBibliotheque::ChoisirLigneGardee(QWidget* AForm, const QString& AFichier)
{
    const int ligne = ChargerEntierDialogue(AForm, AFichier, QStringLiteral("lbdir"), 0);
    if (m_valides && LBDir->count() > 0)
        LBDir->setCurrentRow(ligne >= 0 && ligne < LBDir->count() ? ligne : 0);
}

void TNavigateurBibliotheque::Garder(QWidget* AForm, const QString& AFichier, int ADossier) const
{
    SauverEntierDialogue(AForm, AFichier, QStringLiteral("ida"), ADossier);
    // With no current row, -1 is saved; reloaded, it falls to row 0.
    SauverEntierDialogue(AForm, AFichier, QStringLiteral("lbdir"), LBDir->currentRow());
}

TRechercheBibliotheque::TRechercheBibliotheque(TRechercheSymboles& ARecherche, QWidget* AParent)
    : QWidget(AParent), m_recherche(ARecherche)
{
    auto* colonne = new QVBoxLayout(this);
    EditC = Nommer(new QLineEdit(this), QStringLiteral("EditC"));
    // The filter on EditC catches Return before the line edit handles it.
    EditC->installEventFilter(this);
    auto* boutons = new QHBoxLayout;
    BitBtnC1 = BoutonNomme(this, QStringLiteral("BitBtnC1"), QStringLiteral("Chercher"));
    BitBtnC2 = BoutonNomme(this, QStringLiteral("BitBtnC2"), QStringLiteral("Annuler"));
    // The stop is enabled only during Chercher.
    BitBtnC2->setEnabled(false);
    boutons->addWidget(BitBtnC1);
    boutons->addWidget(BitBtnC2);
    // Each box is captioned with a library folder, of any length, in a
    // panel of a set width.
    const std::array<QCheckBox**, 3> cases{&CBC1, &CBC2, &CBC3};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        *cases[k] = Nommer(new TCaseAbregee(QString(), this), QStringLiteral("CBC%1").arg(k + 1));
        (*cases[k])->setChecked(k < 2);
    }
    LBC = Nommer(new TListeGlisser(this), QStringLiteral("LBC"));
    colonne->addWidget(EditC);
    colonne->addLayout(boutons);
    for (QWidget* w : std::initializer_list<QWidget*>{CBC1, CBC2, CBC3})
        colonne->addWidget(w);
    colonne->addWidget(LBC, 1);
    connect(BitBtnC1, &QPushButton::clicked, this, [this] { Chercher(); });
    // The stop can be clicked during a search only because events are processed from the file-find
    // callback set just below.
    connect(BitBtnC2, &QPushButton::clicked, this, [this] { m_recherche.Annuler(); });
    // The search lets the window answer the stop between two files.
    m_recherche.FS.OnFileFind = [](const QString&, const TSearchRec&) { QCoreApplication::processEvents(); };
}

void TRechercheBibliotheque::MontrerDossiers(const std::array<QString, 3>& ADossiers)
{
    const std::array<QCheckBox*, 3> cases{CBC1, CBC2, CBC3};
    for (std::size_t k = 0; k < 3; ++k) {
        const bool vide = ADossiers[k].isEmpty();
        // The whole folder: the box shortens it to the width it has, and
        // shows it whole again when it has the room.
        cases[k]->setText(vide ? QStringLiteral("(vide)") : ADossiers[k]);
        // A box with no folder is disabled and unchecked, so the user cannot leave it selected for
        // a search.
        cases[k]->setEnabled(!vide);
        if (vide)
            cases[k]->setChecked(false);
    }
}

void TRechercheBibliotheque::Chercher()
{
    const std::array<bool, 3> coches{CBC1->isChecked(), CBC2->isChecked(), CBC3->isChecked()};
    const QString texte = EditC->text();
    // A refused text or set of boxes changes nothing: LBC keeps the previous results.
    if (!TRechercheSymboles::Accepter(texte, coches))
        return;
    BitBtnC1->setEnabled(false);
    BitBtnC2->setEnabled(true);
    // Restored only after ApresRecherche, and before the warning, so the message box does not show
    // the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LBC->clear();
    m_recherche.Chercher(texte, {DossierBibliotheque(1), DossierBibliotheque(2), DossierBibliotheque(3)}, coches);
    for (const QString& l : m_recherche.Lignes)
        LBC->addItem(SansExtension && l.endsWith(QStringLiteral(".xsy"), Qt::CaseInsensitive) ? l.chopped(4) : l);
    BitBtnC1->setEnabled(true);
    BitBtnC2->setEnabled(false);
    if (ApresRecherche)
        ApresRecherche();
    QApplication::restoreOverrideCursor();
    if (!m_recherche.Illisibles.isEmpty())
        AfficherMessage(m_recherche.TexteIllisibles(), mtWarning, mbOK);
}

bool TRechercheBibliotheque::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditC && e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Chercher();
            // Consumed, so the key never reaches the line edit itself.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
