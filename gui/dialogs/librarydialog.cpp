/*
 * Builds the pieces shared by the library dialogs: a browser whose folder, sub-folder and file
 * clicks go to the dialog's pure virtual handlers, the tab frame with its fixed-width side panel,
 * the preview whose viewport events the dialog filters, and sets of three exclusive radio buttons
 * for the grid style and the symbol size. The grid and size buttons are kept in arrays, so their
 * checked state is read and set by index; a grid button's index is also its TModeGrille value.
 * State is loaded and saved through the dialog-state file chosen at construction. The symbol
 * dialogs also map the size code 1 to 3 onto the buttons and pass a symbol to the active document
 * window.
 */
#include "gui/dialogs/librarydialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/platform/buttonpictures.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Three radio buttons named APrefixe1 to APrefixe3, exclusive among themselves
// even beside other radio buttons of their parent; each one's id in their
// group is its index.
std::array<QRadioButton*, 3> TroisRadios(QDialog* AForm, QWidget* AParent, const QString& APrefixe,
                                         const std::array<QString, 3>& ATextes, std::size_t ACoche)
{
    std::array<QRadioButton*, 3> r{};
    // The group is parented to the dialog, so Qt deletes it with the dialog; it makes the three
    // buttons exclusive among themselves whatever other radio buttons share AParent.
    auto* groupe = new QButtonGroup(AForm);
    for (std::size_t k = 0; k < r.size(); ++k) {
        r[k] = RadioNomme(AParent, APrefixe + QString::number(k + 1), ATextes[k]);
        groupe->addButton(r[k], static_cast<int>(k));
    }
    // at() throws std::out_of_range if ACoche is 3 or more, rather than reading past the array.
    r.at(ACoche)->setChecked(true);
    return r;
}

} // namespace

// An empty file name is replaced by the path CheminFichierIni gives for 4.
TDialogueBibliotheque::TDialogueBibliotheque(QWidget* AParent, const QString& AFichierDialogues, const QString& ANom,
                                             const QString& ATitre, bool AAvecPlacement)
    : QDialog(AParent),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues),
      m_avecPlacement(AAvecPlacement)
{
    // The object name is the section in the dialog-state file, so it is set here, before any
    // ChargerEtat or SauverEtat call.
    setObjectName(ANom);
    setWindowTitle(ATitre);
}

void TDialogueBibliotheque::ChargerEtat()
{
    ChargerDialogue(this, m_fichierDialogues, m_avecPlacement);
}

void TDialogueBibliotheque::SauverEtat()
{
    SauverDialogue(this, m_fichierDialogues, m_avecPlacement);
}

void TDialogueBibliotheque::CreerNavigateur(QWidget* AParent, bool ACote, bool ATrier)
{
    Navigateur = new TNavigateurBibliotheque(AParent, ACote, ATrier);
    // The lambdas read Navigateur when a click arrives, and row() turns the clicked item into the
    // index the handlers take.
    Navigateur->OnDossier = [this](int n) { ChoisirDossier(n); };
    connect(Navigateur->LBDir, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ClicLBDir(Navigateur->LBDir->row(i)); });
    connect(Navigateur->FLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ClicFLB(Navigateur->FLB->row(i)); });
}

TDialogueBibliotheque::TVolet TDialogueBibliotheque::CreerVolet(int ALargeur, const QString& AOngletTitre,
                                                                QWidget*& APanel3)
{
    TVolet v;
    // Parenting the layout to the dialog installs it as the dialog's top layout.
    v.Principal = new QVBoxLayout(this);
    v.Haut = new QHBoxLayout;
    // Stretch 1 gives the upper row the height the dialog gains when resized.
    v.Principal->addLayout(v.Haut, 1);
    APanel3 = Nommer(new QWidget(this), QStringLiteral("Panel3"));
    APanel3->setFixedWidth(ALargeur);
    auto* colonne = new QVBoxLayout(APanel3);
    colonne->setContentsMargins(0, 0, 0, 0);
    JPP = Nommer(new QTabWidget(APanel3), QStringLiteral("JPP"));
    GarderOngletsEnVue(JPP);
    colonne->addWidget(JPP);
    v.Haut->addWidget(APanel3);
    // The page has no parent until addTab hands it to JPP.
    v.Page = new QWidget;
    v.Onglet = new QVBoxLayout(v.Page);
    // Called with ACote false and ATrier true.
    CreerNavigateur(v.Page, false, true);
    v.Onglet->addWidget(Navigateur, 1);
    JPP->addTab(v.Page, AOngletTitre);
    return v;
}

QVBoxLayout* TDialogueBibliotheque::CreerColonneApercu(QBoxLayout* AHaut, int AEtirement, QLabel*& APanel1,
                                                       const QString& AConseil)
{
    auto* colonne = new QVBoxLayout;
    APanel1 = Nommer(new TLibelle(AConseil, this), QStringLiteral("Panel1"));
    APanel1->setWordWrap(true);
    colonne->addWidget(APanel1);
    // SBP is created on the dialog here, before the column takes it; the same AEtirement is used
    // for the preview inside the column and for the column inside AHaut.
    CreerApercu(this);
    colonne->addWidget(SBP, AEtirement);
    AHaut->addLayout(colonne, AEtirement);
    return colonne;
}

void TDialogueBibliotheque::CreerApercu(QWidget* AParent)
{
    SBP = Nommer(new TScrollBoxPaint(AParent), QStringLiteral("SBP"));
    // The viewport's events, such as the wheel, reach this dialog's eventFilter, where the dialog
    // decides what they do.
    SBP->viewport()->installEventFilter(this);
}

void TDialogueBibliotheque::CreerBoutonsGrille(QWidget* AParent, const QString& APrefixe, QRadioButton*& APoint,
                                               QRadioButton*& ALigneC, QRadioButton*& ALigneP)
{
    // mPoint is passed as the index to check, so "Point" starts checked.
    m_grille = TroisRadios(this, AParent, APrefixe,
                           {QStringLiteral("Point"), QStringLiteral("Ligne continue"),
                            QStringLiteral("Ligne pointillée")},
                           mPoint);
    // The buttons are picked out by their mode values, the same indices the group's ids carry back
    // to ClicGrille.
    APoint = m_grille[mPoint];
    ALigneC = m_grille[mLigneC];
    ALigneP = m_grille[mLigneP];
    // The buttons stand in the order of the grid styles: a button's id is its style.
    connect(APoint->group(), &QButtonGroup::idClicked, this,
            [this](int id) { ClicGrille(static_cast<TModeGrille>(id)); });
}

TModeGrille TDialogueBibliotheque::GrilleCochee() const
{
    // "Point" is the fallback, which also covers the case where no button is checked.
    return m_grille[1]->isChecked() ? mLigneC : m_grille[2]->isChecked() ? mLigneP : mPoint;
}

void TDialogueBibliotheque::CocherGrille(TModeGrille AMode)
{
    m_grille.at(AMode)->setChecked(true);
}

void TDialogueBibliotheque::showEvent(QShowEvent* e)
{
    // The base handler runs first; the button pictures are then put on each time the dialog shows.
    QDialog::showEvent(e);
    AppliquerGlyphesBoutons(this);
}

int TDialogueSymboles::TailleChoisie() const
{
    // Maps the button index to the size code: "Petite" (0) gives 1, "Grande" (2) gives 3, and
    // anything else, "Normale" or nothing checked, gives 2.
    if (m_tailles[0]->isChecked())
        return 1;
    if (m_tailles[2]->isChecked())
        return 3;
    return 2;
}

void TDialogueSymboles::CreerPageRecherche(TRechercheSymboles& ARecherche)
{
    // The page is made without a parent; the dialog gives it to a tab of JPP.
    PageRecherche = new TRechercheBibliotheque(ARecherche, nullptr);
}

void TDialogueSymboles::CreerBoutonsTaille(QWidget* AParent, const QString& APrefixe, QRadioButton*& APetite,
                                           QRadioButton*& ANormale, QRadioButton*& AGrande)
{
    // Index 1 checks "Normale" at the start.
    m_tailles = TroisRadios(this, AParent, APrefixe,
                            {QStringLiteral("Petite"), QStringLiteral("Normale"), QStringLiteral("Grande")}, 1);
    APetite = m_tailles[0];
    ANormale = m_tailles[1];
    AGrande = m_tailles[2];
}

void TDialogueSymboles::CocherTailleOption()
{
    // Option 1 checks "Petite", 3 checks "Grande", and any other value, 2 or one out of range,
    // checks "Normale".
    m_tailles.at(OptionCAO.TailleSymbole == 1 ? 0 : OptionCAO.TailleSymbole == 3 ? 2 : 1)->setChecked(true);
}

void TDialogueSymboles::CreerPanSpecial(QWidget* AParent)
{
    PanSpecial = Nommer(new TLibelle(AParent), QStringLiteral("PanSpecial"));
    PanSpecial->setStyleSheet(QStringLiteral("background-color: #FFAA00; font-weight: bold;"));
    PanSpecial->hide();
}

void TDialogueSymboles::MontrerSpecial(const TSymbole& S)
{
    // The text is only rewritten when the banner shows; the leading space pads it from the
    // banner's edge.
    PanSpecial->setVisible(S.IsSpecial());
    if (S.IsSpecial())
        PanSpecial->setText(QStringLiteral(" ") + S.TexteSpecial());
}

void TDialogueSymboles::MontrerDossiers(const std::array<QString, 3>& ADossiers)
{
    // Both Navigateur and PageRecherche are used unchecked, so both must have been created before
    // this call.
    Navigateur->InfobullesDossiers(ADossiers);
    PageRecherche->MontrerDossiers(ADossiers);
}

void TDialogueSymboles::PlacerDansFenetre(const TSymbole& S, int ATaille) const
{
    // Nothing is placed when FenetreActive was never set or when it returns no window.
    if (FenetreActive)
        if (TFenetreDocument* c = FenetreActive())
            c->PlacerNewSymbole(S, ATaille);
}
