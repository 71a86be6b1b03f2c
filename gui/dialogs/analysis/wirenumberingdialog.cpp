/*
 * Numbers the wires of a chosen set of sheets with labels, after optionally erasing the labels
 * already there. TModeleDlg133 holds the options in ONum and the two erase choices, and Executer
 * asks for confirmation, erases, places labels and records one undo step. TDlg133 loads its
 * controls from the dialog state file, copies them into the model in accept, and saves them in its
 * destructor.
 */
#include "gui/dialogs/analysis/wirenumberingdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/saisiepolice.h"
#include "gui/dialogs/sheets/choixfeuilles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// AvantLiberer, when given, sees each label on a selected sheet before EffacerFolio removes them;
// the result counts as changes for the undo step.
int TModeleDlg133::EffacerLabels()
{
    if (AvantLiberer)
        for (int i = 0; i < Sch.ListLa.Count(); ++i)
            if (IsFolioValideDansSet(Sch.ListLa.Label(i)->Folio(), ONum.SetFolio))
                AvantLiberer(Sch.ListLa.Label(i));
    return Sch.ListLa.EffacerFolio(ONum.SetFolio);
}

bool TModeleDlg133::Executer(const TSauverEtape& ASauver, const QString& ALegende)
{
    // An empty sheet set, or middle placement with neither direction checked, returns false, so
    // accept keeps the dialog open.
    if (IsSetFolioVide(ONum.SetFolio)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille"));
        return false;
    }
    if (ONum.MilieuFil && !ONum.FilH && !ONum.FilV) {
        AfficherMessage(QStringLiteral("Il faut sélectionner les fils horizontaux ou verticaux"), mtConfirmation,
                        mbYesNo);
        return false;
    }
    bool effacer = false;
    bool numeroter = true;
    // Answering yes here means erase only; answering no goes on to number, with the
    // erase-then-number question if that box is checked.
    if (EffacerSansNumeroter &&
        AfficherMessage(QStringLiteral("Supprimer tous les numéros déjà éxistants, puis ne pas renuméroter ?"),
                        mtConfirmation, mbYesNo) == mrYes) {
        effacer = true;
        numeroter = false;
    }
    // Refusing this second question closes the dialog and changes nothing.
    if (numeroter && EffacerPuisNumeroter) {
        if (AfficherMessage(QStringLiteral("Supprimer tous les numéros déjà éxistants, puis renuméroter ?"),
                            mtConfirmation, mbYesNo) != mrYes)
            return true;
        effacer = true;
    }
    // The undo step is opened only after every question, so a refusal leaves no step.
    auto etape = ASauver ? ASauver(ALegende) : nullptr;
    int changements = effacer ? EffacerLabels() : 0;
    if (numeroter)
        changements += PlacerLabel(Sch, ONum).NbLabels;
    // Nothing removed nor placed: the step goes back, leaving no empty undo entry.
    if (etape && changements > 0)
        etape->Valider();
    return true;
}

// An empty file name falls back to CheminFichierIni(4) for loading and saving the dialog's state.
TDlg133::TDlg133(TModeleDlg133& AModele, TModeleDlg133::TSauverEtape ASauver, QWidget* AParent,
                 const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(AModele), m_sauver(std::move(ASauver)),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg133"));
    setWindowTitle(QStringLiteral("Numéroter le schéma"));
    TSchema& sch = AModele.Sch;
    auto* colonne = new QVBoxLayout(this);
    CreerArbreEtPages(this, *colonne, 130, TV, PageControl);

    auto* pP = new QWidget;
    auto* g = new QGridLayout(pP);
    auto* groupeNom = new QWidget(pP);
    auto* vn = new QVBoxLayout(groupeNom);
    RB1 = new QRadioButton(QStringLiteral("Utiliser uniquement des chiffres: 1, 2, 3..."), groupeNom);
    RB2 = new QRadioButton(QStringLiteral("Utiliser les labels suivants: N1, N2, N3..."), groupeNom);
    RB2->setChecked(true);
    vn->addWidget(RB1);
    vn->addWidget(RB2);
    // Each button group keeps its pair of radio buttons exclusive, even though the pairs share
    // pages.
    auto* groupeLabels = new QButtonGroup(this);
    groupeLabels->addButton(RB1);
    groupeLabels->addButton(RB2);
    auto* groupePos = new QWidget(pP);
    auto* vp = new QVBoxLayout(groupePos);
    RB10 = new QRadioButton(QStringLiteral("Au milieu des fils"), groupePos);
    RB11 = new QRadioButton(QStringLiteral("A l'extrémité des fils"), groupePos);
    RB10->setChecked(true);
    auto* groupePlace = new QButtonGroup(this);
    groupePlace->addButton(RB10);
    groupePlace->addButton(RB11);
    CB1 = new QCheckBox(QStringLiteral("Horizontaux"), groupePos);
    CB2 = new QCheckBox(QStringLiteral("Verticaux"), groupePos);
    CB1->setChecked(true);
    CB2->setChecked(true);
    CB3 = new QCheckBox(QStringLiteral("Ignorer les fils de"), groupePos);
    CB3->setChecked(true);
    SN10 = new TSaisieNombre(groupePos);
    SN10->SetMode(mReal);
    SN10->SetMin(5);
    SN10->SetMax(1000);
    SN10->SetTexte1(QStringLiteral("longueur < à"));
    SN10->SetTexte2(QStringLiteral("mm"));
    SN10->SetValeurR(20);
    SN10->SetValeursHint(20);
    for (QWidget* w : std::initializer_list<QWidget*>{RB10, CB1, CB2, RB11, CB3, SN10})
        vp->addWidget(w);
    SP = new TSaisiePolice(pP);
    SP->setToolTip(QStringLiteral("Roulette = Taille -/+"));
    SP->TexteEx = QStringLiteral("Label");
    g->addWidget(groupeNom, 0, 0);
    g->addWidget(groupePos, 1, 0);
    g->addWidget(SP, 2, 0);
    PageControl->addTab(pP, QStringLiteral("Paramètre"));

    Feuilles = new TChoixFeuilles(sch, QStringLiteral("Toutes les feuilles, comme un seul schéma"),
                                  QStringLiteral("Plusieurs feuilles, comme un seul schéma"));
    PageControl->addTab(Feuilles, QStringLiteral("Feuille"));

    auto* pA = new QWidget;
    auto* va = new QVBoxLayout(pA);
    CB400 = new QCheckBox(QStringLiteral("Effacer tous les numéros déjà existants, puis renuméroter"), pA);
    CB410 = new QCheckBox(QStringLiteral("Effacer tous les numéros déjà existants, puis ne pas renuméroter"), pA);
    SN400 = new TSaisieNombre(pA);
    SN400->SetMode(mLongint);
    SN400->SetMin(0);
    SN400->SetMax(100000);
    SN400->SetTexte1(QStringLiteral("Numéro initial"));
    SN400->SetValeurI(1);
    SN400->SetValeursHint(1);
    va->addWidget(CB400);
    va->addWidget(CB410);
    va->addWidget(SN400);
    va->addStretch();
    PageControl->addTab(pA, QStringLiteral("Avancé"));
    PageControl->AvecTreeView(TV);

    const struct {
        QWidget* w;
        const char* nom;
    } noms[] = {{RB1, "RB1"}, {RB2, "RB2"}, {RB10, "RB10"}, {RB11, "RB11"}, {CB1, "CB1"}, {CB2, "CB2"},
                {CB3, "CB3"}, {SN10, "SN10"}, {SP, "SP"}, {CB400, "CB400"}, {CB410, "CB410"}, {SN400, "SN400"}};
    // Every control gets its name before ChargerDialogue below loads the saved state.
    for (const auto& n : noms)
        n.w->setObjectName(QString::fromLatin1(n.nom));

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg133::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg133::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg133_NumeroterSchema")); });
    colonne->addWidget(boutons);
    // RB11 unchecks RB10 in their group, so this one connection covers both choices.
    connect(RB10, &QRadioButton::toggled, this, [this] { RB10Click(); });
    g->setRowStretch(3, 1);
    resize(640, 480);

    ChargerDialogue(this, m_fichierDialogues, false);
    // The default label font is red, with Haut 300; lue receives the saved font, or this default.
    TPolice police = PoliceDefaut;
    police.Color = 0xFF0000;
    police.Haut = 300;
    TPolice lue;
    ChargerPoliceDialogueDefaut(this, m_fichierDialogues, police, lue);
    SP->SetAfficherBtn(OptionCAO.BtnSurgissant);
    SP->SetPolice(lue);
    TSetFolio set;
    LireSetFolioDefaut(NomSectionDialogue(this), m_fichierDialogues, sch.Dive.FActif, set);
    Feuilles->Initialiser(set, ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("choixfeuille"), 0));
    // This runs after loading, so the enabled states follow the placement the file restored.
    RB10Click();
}

TDlg133::~TDlg133()
{
    // The destructor saves the state, the font and the sheet choice, whether the dialog was
    // accepted or cancelled.
    SauverDialogue(this, m_fichierDialogues, false);
    SauverPoliceDialogue(this, m_fichierDialogues, SP->Police());
    SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("choixfeuille"), Feuilles->Radio());
    SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("setfolio"), EcrireSetFolio(Feuilles->SetFolio()));
}

// Middle placement uses the direction boxes; end placement uses the short-wire filter and its
// length.
void TDlg133::RB10Click()
{
    const bool milieu = RB10->isChecked();
    CB1->setEnabled(milieu);
    CB2->setEnabled(milieu);
    CB3->setEnabled(!milieu);
    SN10->SetEnabled(!milieu);
}

void TDlg133::accept()
{
    // An entry out of its range is refused with its own warning, on its page:
    // the numbering never runs on a length or a first number the user did not type.
    const struct {
        TSaisieNombre* sn;
        int page;
    } entrees[] = {{SN10, 1}, {SN400, 3}};
    for (const auto& e : entrees)
        if (!e.sn->ValeurValide(true)) {
            PageControl->SelectionnerTabSheet(e.page);
            e.sn->E->setFocus();
            return;
        }
    TOptionNum& o = m_modele.ONum;
    o.SetFolio = Feuilles->SetFolio();
    o.LabelN = RB2->isChecked();
    o.MilieuFil = RB10->isChecked();
    o.FilH = CB1->isChecked();
    o.FilV = CB2->isChecked();
    o.FilCourt.Ignorer = CB3->isChecked();
    // The length is truncated to whole units before scaling: 20.7 is stored as 2000.
    o.FilCourt.Longueur = static_cast<int>(SN10->ValeurR()) * 100;
    o.Police = SP->Police();
    o.NbInitial = SN400->ValeurI();
    m_modele.EffacerPuisNumeroter = CB400->isChecked();
    m_modele.EffacerSansNumeroter = CB410->isChecked();
    // Executer's false keeps the dialog open for a correction; its true closes it, even when a
    // question was refused.
    if (m_modele.Executer(m_sauver, windowTitle()))
        QDialog::accept();
}

void TDlg133::wheelEvent(QWheelEvent* AEvent)
{
    // The wheel over a font entry changes its size, down smaller.
    const int delta = AEvent->angleDelta().y();
    // When MoletteSaisiePolice handles the wheel, the event is accepted and not passed on to the
    // dialog.
    if (delta != 0 && MoletteSaisiePolice(AEvent->globalPosition().toPoint(), delta > 0)) {
        AEvent->accept();
        return;
    }
    QDialog::wheelEvent(AEvent);
}
