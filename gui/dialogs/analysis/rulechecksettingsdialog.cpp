/*
 * Edits rule-check and transfer settings in two layers. TModeleDlg116 copies OptionVRE, OptionCAO
 * and the schema's ParamT into its own fields, applies the rules that tie check boxes together,
 * and writes everything back in Appliquer. TDlg116 builds four pages of controls, shows the model,
 * and reads the controls back before Verifier. Preparer runs in the form's constructor before any
 * control exists; AfficherModele then fills the controls with m_interne set, so their signals do
 * not feed back. The sheet choice is kept in step across three radio buttons, a selection dialog
 * and the bar BF1, all through SetFolio.
 */
#include "gui/dialogs/analysis/rulechecksettingsdialog.h"

#include "core/foundation/optionvre.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/pagecontrol.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Sch is held by reference, so the schema must outlive the model.
TModeleDlg116::TModeleDlg116(TSchema& ASch, int AFolioActif) : Sch(ASch), FolioActif(AFolioActif) {}

int TModeleDlg116::NbFolio() const
{
    return Sch.ListFo.Count();
}

void TModeleDlg116::Preparer()
{
    // A Cible of 0 maps to VRE_RB1 and any other value to VRE_RB2; Appliquer writes back 0 or 1.
    VRE_RB2 = OptionVRE.Cible != 0;
    VRE_CB1 = OptionVRE.IgnorerBrocheNonReliee;
    VRE_CB2 = OptionVRE.IgnorerSortieNonReliee;
    // CB2 is enabled first, then CocherVRE_CB1 forces it checked and disabled when CB1 is set.
    VRE_CB2Actif = true;
    CocherVRE_CB1(VRE_CB1);

    // A one-sheet document is shown in one-sheet mode; the document itself
    // takes it at OK only.
    bool unique = Sch.ParamT.FUnique;
    SetFolio = Sch.ParamT.SetFolio;
    if (NbFolio() == 1) {
        unique = true;
        InitSetFolioUn(0, SetFolio);
    }
    EmpCMS = Sch.ParamT.EmpCMS;
    Renommer = OptionCAO.Tra.Renommer;
    Cir = OptionCAO.Cir;
    CB600Actif = true;
    // This is the same coupling as CB1: the Zendral format clears notN and UseValeur and disables
    // their boxes.
    CocherCB601(Cir.ForZendral);

    Sch.ListFo.VerifierSetFolio(SetFolio);
    // One sheet always gives cfFeuilleVisible. Otherwise a set equal to every sheet gives the
    // "all" choice, and any other set gives "several".
    if (unique)
        Choix = cfFeuilleVisible;
    else if (IsSetFolioEgal(SetFolio, Sch.ListFo.SetFolioTous()))
        Choix = cfToutesFeuilles;
    else
        Choix = cfPlusieursFeuilles;
    // Choisir is run so SetFolio matches the choice; the visible-sheet choice rebuilds it from the
    // active sheet.
    Choisir(Choix);
}

// Checking CB1 forces CB2 on and locks it. Unchecking only unlocks CB2 and leaves its state as it
// was.
void TModeleDlg116::CocherVRE_CB1(bool ACoche)
{
    VRE_CB1 = ACoche;
    if (ACoche)
        VRE_CB2 = true;
    VRE_CB2Actif = !ACoche;
}

// Checking CB601 clears notN and UseValeur and locks both boxes. Unchecking only unlocks them.
void TModeleDlg116::CocherCB601(bool ACoche)
{
    Cir.ForZendral = ACoche;
    if (ACoche) {
        Cir.notN = false;
        Cir.UseValeur = false;
    }
    CB600Actif = !ACoche;
}

void TModeleDlg116::Choisir(TChoixFeuille116 AChoix)
{
    Choix = AChoix;
    switch (AChoix) {
    case cfFeuilleVisible:
        // A negative FolioActif falls back to sheet 0; for example -1 gives 0.
        InitSetFolioUn(std::max(0, FolioActif), SetFolio);
        break;
    case cfToutesFeuilles:
        SetFolio = Sch.ListFo.SetFolioTous();
        break;
    // The "several" choice keeps SetFolio exactly as the bar or the selection dialog left it.
    case cfPlusieursFeuilles:
        break;
    }
}

QString TModeleDlg116::TexteLabel100() const
{
    return QStringLiteral("( ") + Sch.TexteFolioVisible(0) + QStringLiteral(" )");
}

QString TModeleDlg116::TexteLabel120() const
{
    return Sch.TexteSetFolio_1(SetFolio);
}

QString TModeleDlg116::LegendeRB110() const
{
    return QStringLiteral("Toutes les feuilles, comme un seul schéma") + QStringLiteral(" ") + QStringLiteral("( ")
           + QString::number(NbFolio()) + QStringLiteral(" )");
}

bool TModeleDlg116::Verifier() const
{
    // An empty sheet set is refused with the bar's message. The form reaches this through its own
    // Verifier, after LireControles.
    if (IsSetFolioVide(SetFolio)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille"));
        return false;
    }
    return true;
}

void TModeleDlg116::Appliquer(const TSauverEtape& ASauver, const std::function<bool()>& AEcrireOptions)
{
    // The edit step is created before any setting is written and validated only after all of them.
    // Without a saver there is no step, and the settings are still written.
    std::unique_ptr<TEtapeEdition> etape = ASauver ? ASauver(LegendeDlg116) : nullptr;
    OptionVRE.Cible = VRE_RB2 ? 1 : 0;
    OptionVRE.IgnorerBrocheNonReliee = VRE_CB1;
    OptionVRE.IgnorerSortieNonReliee = VRE_CB2;
    Sch.ParamT.EmpCMS = EmpCMS;
    OptionCAO.Tra.Renommer = Renommer;
    OptionCAO.Cir = Cir;
    // FUnique follows the choice, so a one-sheet document is switched to one-sheet mode only here
    // (see Preparer).
    Sch.ParamT.FUnique = Choix == cfFeuilleVisible;
    Sch.ParamT.FActif = FolioActif;
    Sch.ParamT.SetFolio = SetFolio;
    if (etape)
        etape->Valider();
    // The options file is written last, and only when a writer is given.
    if (AEcrireOptions)
        AEcrireOptions();
}

// --- The form ------------------------------------------------------------------

TDlg116::TDlg116(TModeleDlg116& AModele, TSauverEtape ASauver, QWidget* AParent)
    : TDlgObjet(aModifier, std::move(ASauver), AParent), m_modele(AModele)
{
    setObjectName(QStringLiteral("Dlg116"));
    setWindowTitle(LegendeDlg116);
    // Passed to the model in Appliquer, where it runs after every setting has been written.
    EcrireLesOptions = [] { return EcrireOptions(); };
    // Preparer runs before the controls exist; AfficherModele shows its result once they are
    // built.
    m_modele.Preparer();

    auto* principal = new QVBoxLayout(this);
    CreerArbreEtPages(this, *principal, 230, TV, PageControl);

    const auto nouvellePage = [this](const QString& ATitre) {
        auto* page = new QWidget(PageControl);
        auto* colonne = new QVBoxLayout(page);
        PageControl->addTab(page, ATitre);
        return std::pair{page, colonne};
    };
    const auto caseACocher = [](QWidget* AParent, QVBoxLayout* ACol, const char* ANom, const QString& ATexte) {
        auto* c = new QCheckBox(ATexte, AParent);
        c->setObjectName(QLatin1String(ANom));
        ACol->addWidget(c);
        return c;
    };
    const auto radio = [](QWidget* AParent, QVBoxLayout* ACol, const char* ANom, const QString& ATexte) {
        auto* r = new QRadioButton(ATexte, AParent);
        r->setObjectName(QLatin1String(ANom));
        ACol->addWidget(r);
        return r;
    };

    {
        auto [page, col] = nouvellePage(QStringLiteral("Paramètres VRE"));
        auto* groupe = new QWidget(page);
        auto* colGroupe = new QVBoxLayout(groupe);
        colGroupe->setContentsMargins(0, 0, 0, 0);
        VRE_RB1 = radio(groupe, colGroupe, "VRE_RB1", QStringLiteral("Simuler un transfert vers Plakoran"));
        VRE_RB2 = radio(groupe, colGroupe, "VRE_RB2", QStringLiteral("Simuler un transfert vers Zendral ( ou Spice )"));
        col->addWidget(groupe);
        VRE_CB1 = caseACocher(page, col, "VRE_CB1", QStringLiteral("Ne pas signaler les broches non reliées"));
        VRE_CB2 = caseACocher(page, col, "VRE_CB2", QStringLiteral("Ne pas signaler les sorties non reliées"));
        col->addStretch();
    }
    {
        auto [page, col] = nouvellePage(QStringLiteral("Transfert vers Plakoran"));
        auto* groupe = new QWidget(page);
        auto* colGroupe = new QVBoxLayout(groupe);
        colGroupe->setContentsMargins(0, 0, 0, 0);
        PN_RB3 = radio(groupe, colGroupe, "PN_RB3", QStringLiteral("Utiliser les empreintes classiques"));
        PN_RB4 = radio(groupe, colGroupe, "PN_RB4", QStringLiteral("Utiliser les empreintes CMS"));
        col->addWidget(groupe);
        PN_CB1 = caseACocher(page, col, "PN_CB1",
                             QStringLiteral("Renommer la netlist, si un fichier de même nom existe déjà"));
        col->addStretch();
    }
    {
        auto [page, col] = nouvellePage(QStringLiteral("Transfert vers Zendral / Spice"));
        CB600 = caseACocher(page, col, "CB600", QStringLiteral("Ne pas inclure \"N\" dans les noeuds"));
        CB601 = caseACocher(page, col, "CB601", QStringLiteral("Générer le fichier CIR au format Zendral"));
        CB602 = caseACocher(page, col, "CB602", QStringLiteral("Ouvrir l'éditeur après la création du fichier CIR"));
        CB603 = caseACocher(page, col, "CB603",
                            QStringLiteral("Utiliser les valeurs au lieu des paramètres Zendral"));
        CB604 = caseACocher(page, col, "CB604", QStringLiteral("Utiliser un fichier de commande CZD"));
        CB605 = caseACocher(page, col, "CB605", QStringLiteral("Lancer automatiquement la simulation"));
        CB607 = caseACocher(
            page, col, "CB607",
            QStringLiteral("Ne pas générer d'erreur fatale si des symboles non simulables sont présents"));
        // On this system the simulator is a program of the user's choice.
        col->addWidget(new TLibelle(QStringLiteral("Programme de simulation (nom ou chemin):"), page));
        EditSimulateur = new QLineEdit(page);
        EditSimulateur->setObjectName(QStringLiteral("EditSimulateur"));
        EditSimulateur->setPlaceholderText(QStringLiteral("Automatique: Zendral dans son dossier, sinon ngspice"));
        const QString bulle =
            QStringLiteral("Un nom cherché dans le PATH (ngspice) ou le chemin complet du programme; vide: automatique");
        EditSimulateur->setToolTip(TexteInfoBulle(bulle));
        col->addWidget(EditSimulateur);
        col->addStretch();
    }
    {
        auto [page, col] = nouvellePage(QStringLiteral("Feuille"));
        RB100 = radio(page, col, "RB100", QStringLiteral("La feuille actuellement visible"));
        Label100 = new TLibelle(page);
        Label100->setObjectName(QStringLiteral("Label100"));
        col->addWidget(Label100);
        RB120 = radio(page, col, "RB120", QStringLiteral("Plusieurs feuilles, comme un seul schéma"));
        auto* ligne = new QHBoxLayout;
        Label120 = new TLibelle(page);
        Label120->setObjectName(QStringLiteral("Label120"));
        BtnSelFolio = new QPushButton(QStringLiteral("Sélectionner..."), page);
        BtnSelFolio->setObjectName(QStringLiteral("BtnSelFolio"));
        ligne->addWidget(Label120, 1);
        ligne->addWidget(BtnSelFolio);
        col->addLayout(ligne);
        RB110 = radio(page, col, "RB110", QStringLiteral("Toutes les feuilles, comme un seul schéma"));
        BF1 = new TBarreFolio(page);
        BF1->setObjectName(QStringLiteral("BF1"));
        BF1->setToolTip(QStringLiteral("Sélection des feuilles"));
        BF1->setMinimumHeight(44);
        col->addWidget(BF1);
        col->addStretch();
    }
    PageControl->AvecTreeView(TV);
    principal->addWidget(CreerBoutons(QStringLiteral("Dlg116_Transfert")));

    // The bar is given the sheet radios, labels and button, with the active sheet as the visible
    // one.
    TControleParent c;
    c.FolioVisible = m_modele.FolioActif;
    c.RB100 = RB100;
    c.Label100 = Label100;
    c.RB110 = RB110;
    c.RB120 = RB120;
    c.Label120 = Label120;
    c.BtnSelFolio = BtnSelFolio;
    BF1->SetControleParent(c);

    AfficherModele();

    connect(VRE_CB1, &QCheckBox::toggled, this, [this](bool ACoche) {
        if (m_interne)
            return;
        // The current CB2 state is read in first, so unchecking CB1 keeps what the user had set in
        // CB2.
        m_modele.VRE_CB2 = VRE_CB2->isChecked();
        m_modele.CocherVRE_CB1(ACoche);
        VRE_CB2->setChecked(m_modele.VRE_CB2);
        VRE_CB2->setEnabled(m_modele.VRE_CB2Actif);
    });
    connect(CB601, &QCheckBox::toggled, this, [this](bool ACoche) {
        if (m_interne)
            return;
        // Both boxes are read in first, so unchecking CB601 restores them as the user left them.
        m_modele.Cir.notN = CB600->isChecked();
        m_modele.Cir.UseValeur = CB603->isChecked();
        m_modele.CocherCB601(ACoche);
        CB600->setChecked(m_modele.Cir.notN);
        CB603->setChecked(m_modele.Cir.UseValeur);
        CB600->setEnabled(m_modele.CB600Actif);
        CB603->setEnabled(m_modele.CB600Actif);
    });
    // Only the radio turned on reacts, so one switch runs RB100Click once, not again for the radio
    // turned off.
    for (QRadioButton* rb : {RB100, RB110, RB120})
        connect(rb, &QRadioButton::toggled, this, [this](bool ACoche) {
            if (ACoche && !m_interne)
                RB100Click();
        });
    connect(BtnSelFolio, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Edits in the bar copy its set into the model and refresh Label120. Changes made from code
    // are skipped under m_interne.
    BF1->OnChange = [this] {
        if (m_interne)
            return;
        m_modele.SetFolio = BF1->SetFolio();
        SetCaptionLabel120();
    };
}

void TDlg116::AfficherModele()
{
    // While m_interne is set, the toggled handlers and the bar's OnChange ignore the changes
    // below.
    m_interne = true;
    const TModeleDlg116& m = m_modele;
    (m.VRE_RB2 ? VRE_RB2 : VRE_RB1)->setChecked(true);
    VRE_CB1->setChecked(m.VRE_CB1);
    VRE_CB2->setChecked(m.VRE_CB2);
    VRE_CB2->setEnabled(m.VRE_CB2Actif);
    (m.EmpCMS ? PN_RB4 : PN_RB3)->setChecked(true);
    PN_CB1->setChecked(m.Renommer);
    CB600->setChecked(m.Cir.notN);
    CB601->setChecked(m.Cir.ForZendral);
    CB602->setChecked(m.Cir.Editeur);
    CB603->setChecked(m.Cir.UseValeur);
    CB604->setChecked(m.Cir.UseCZD);
    CB605->setChecked(m.Cir.CmdAuto);
    CB607->setChecked(m.Cir.AvertirSiNonSimulable);
    EditSimulateur->setText(m.Cir.Simulateur);
    CB600->setEnabled(m.CB600Actif);
    CB603->setEnabled(m.CB600Actif);

    Label100->setText(m.TexteLabel100());
    RB110->setText(m.LegendeRB110());
    // The sheet radios, label, button and bar are disabled and hidden when the document has one
    // sheet.
    const bool plusieurs = m.PlusieursFeuilles();
    RB110->setEnabled(plusieurs);
    RB120->setEnabled(plusieurs);
    BtnSelFolio->setEnabled(plusieurs);
    Label120->setEnabled(plusieurs);
    // One sheet: only the visible sheet is offered.
    RB110->setVisible(plusieurs);
    RB120->setVisible(plusieurs);
    BtnSelFolio->setVisible(plusieurs);
    Label120->setVisible(plusieurs);
    BF1->setVisible(plusieurs);
    BF1->SetNbFolio(m.NbFolio());
    // The set is given to the bar before the radio is checked, so the bar's controls start from
    // the model's sheets.
    BF1->ModifierSetFolio(m.SetFolio);
    (m.Choix == cfFeuilleVisible ? RB100 : m.Choix == cfToutesFeuilles ? RB110 : RB120)->setChecked(true);
    m_interne = false;
    SetCaptionLabel120();
}

void TDlg116::SetCaptionLabel120()
{
    // The bar keeps the label's text to come back to after its red notice.
    Label120->setText(m_modele.TexteLabel120());
    BF1->SetControleParent(BF1->ControleParent);
    BF1->SetControleParent_ClickSurRadioButton();
}

void TDlg116::RB100Click()
{
    const TChoixFeuille116 choix = RB100->isChecked()   ? cfFeuilleVisible
                                   : RB110->isChecked() ? cfToutesFeuilles
                                                        : cfPlusieursFeuilles;
    // The bar's set is read first, so choosing "several" keeps the sheets picked in the bar.
    m_modele.SetFolio = BF1->SetFolio();
    m_modele.Choisir(choix);
    // The bar is updated under m_interne so its OnChange does not write back into the model.
    m_interne = true;
    BF1->ModifierSetFolio(m_modele.SetFolio);
    m_interne = false;
    SetCaptionLabel120();
}

void TDlg116::Button1Click()
{
    // Checking RB120 fires its toggled handler, which already runs RB100Click before the dialog
    // opens.
    RB120->setChecked(true);
    TDlg115 dlg(m_modele.Sch, this);
    dlg.SetFolio = m_modele.SetFolio;
    // On cancel, RB120 stays checked and the previous set is kept.
    if (ExecuterDialogue(dlg) != QDialog::Accepted)
        return;
    m_modele.SetFolio = dlg.SetFolio;
    m_modele.Choisir(cfPlusieursFeuilles);
    m_interne = true;
    BF1->ModifierSetFolio(m_modele.SetFolio);
    m_interne = false;
    SetCaptionLabel120();
}

void TDlg116::LireControles()
{
    TModeleDlg116& m = m_modele;
    m.VRE_RB2 = VRE_RB2->isChecked();
    m.VRE_CB1 = VRE_CB1->isChecked();
    m.VRE_CB2 = VRE_CB2->isChecked();
    m.EmpCMS = PN_RB4->isChecked();
    m.Renommer = PN_CB1->isChecked();
    m.Cir.notN = CB600->isChecked();
    m.Cir.ForZendral = CB601->isChecked();
    m.Cir.Editeur = CB602->isChecked();
    m.Cir.UseValeur = CB603->isChecked();
    m.Cir.UseCZD = CB604->isChecked();
    m.Cir.CmdAuto = CB605->isChecked();
    m.Cir.AvertirSiNonSimulable = CB607->isChecked();
    // The simulator name is stored trimmed, so an entry of spaces alone becomes empty.
    m.Cir.Simulateur = EditSimulateur->text().trimmed();
    m.Choix = RB100->isChecked() ? cfFeuilleVisible : RB110->isChecked() ? cfToutesFeuilles : cfPlusieursFeuilles;
    m.SetFolio = BF1->SetFolio();
}

bool TDlg116::Verifier()
{
    // The controls are read into the model before the check, so Appliquer writes exactly what was
    // checked.
    LireControles();
    return m_modele.Verifier();
}

void TDlg116::Appliquer()
{
    m_modele.Appliquer(m_sauver, EcrireLesOptions);
}
