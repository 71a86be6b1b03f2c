#include "gui/dialogs/objects/dlgtexte.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsfilenames.h"
#include "core/foundation/valuenames.h"
#include "core/foundation/version.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/textesrecents.h"
#include "core/platform/canvas.h"
#include "core/platform/messages.h"
#include "core/render/dessintexte.h"
#include "core/render/etatdessin.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/saisiepolice.h"
#include "gui/platform/bornesecran.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The place-mode preview's pixels per millimetre at factor 1.
constexpr double ZoomApercuTextePlacer = 15;
// In modify mode the text fills half the box: it stands on its anchor, centred.
constexpr double PartApercuTexteModifier = 0.5;
// The field code a dialog state may hold for a field that is no more.
constexpr int ChampNonDefini = 21;
// The text box's width in characters.
constexpr int LargeurTexteEdit1 = 24;
// The length of the link shown on the link button.
constexpr int LongueurLienTexte = 20;
// The red of the anchor's cross.
constexpr TColor RougeCroixTexte = 255;

const QString NonDefini = QStringLiteral("[Non défini]");

} // namespace

QString NomChamp(int ACode)
{
    if (ACode < 0 || ACode >= NombreChamps)
        return QString();
    TTexte t;
    t.IndexChamp = ACode;
    // The description comes braced: "{" + name + "}".
    return t.TexteChamp(QString(), QV).mid(1).chopped(1);
}

QString TexteChampChoisi(const TSchema& ASch, int ACode, const QString& AActuel)
{
    if (ACode >= 0 && ACode <= 13) {
        TTexte t;
        t.IndexChamp = ACode;
        return ASch.TexteChampDyn(t, ACode, ASch.Dive.FActif);
    }
    if ((ACode >= 14 && ACode <= 16) || (ACode >= 18 && ACode <= 20))
        return ASch.TexteChampStat(ACode);
    return AActuel;
}

TChoixOrientation OrientationSelonAngle(int AAngle)
{
    switch (AAngle) {
    case 0: return {otHorizontale, 0};
    case 45: return {ot45, 0};
    case 90: return {otVerticale, 0};
    case 315:
    case -45: return {ot315, 0};
    default: return {otAutre, AAngle};
    }
}

int AngleSelonOrientation(TChoixOrientation AChoix)
{
    switch (AChoix.Orientation) {
    case otHorizontale: return 0;
    case otVerticale: return 90;
    case ot45: return 45;
    case ot315: return 315;
    case otAutre: break;
    }
    return AChoix.Angle;
}

QString TModeleDlgChamp::Exemple(int ACode) const
{
    if (ACode == 17 || ACode < 0 || ACode >= NombreChamps)
        return NomLogiciel(QV);
    return TexteChampChoisi(m_sch, ACode, QString());
}

bool TModeleDlgChamp::Accepter(int ASelection)
{
    if (ASelection < 0 || ASelection >= NombreChamps) {
        AfficherMessage(QStringLiteral("Aucun champ sélectionné."), mtWarning, mbOK);
        return false;
    }
    Index = ASelection;
    return true;
}

TModeleDlgTexte::TModeleDlgTexte(TSchema& ASch, TTexte& AT, TDlgActionMode AMode)
    : m_sch(ASch), m_t(AT), m_mode(AMode)
{
}

void TModeleDlgTexte::Preparer()
{
    IndexChamp = m_t.IndexChamp;
    Champ = IndexChamp != -1;
    TexteDuChamp = m_t.Text[0];
    Texte = Champ ? ValeurChamp() : m_t.Text[0];
    Police = m_t.Police;
    AlignH = m_t.AlignH;
    Orientation = OrientationSelonAngle(m_t.Police.Angle);
}

QString TModeleDlgTexte::Legende() const
{
    switch (m_mode) {
    case aPlacer: return QStringLiteral("Placer un texte");
    case aModifier: return QStringLiteral("Modifier un texte: ") + m_t.Text[0];
    default: break;
    }
    return QStringLiteral("Modifier un texte [ Cartouche ] ( ") + m_t.Text[1] + QStringLiteral(" )");
}

QString TModeleDlgTexte::TexteInitial() const
{
    return m_mode == aPlacer ? QString() : QStringLiteral("Actuellement: ") + TextePolice(m_t.Police);
}

QString TModeleDlgTexte::TexteLabCh1() const
{
    const QString nom = NomChamp(IndexChamp);
    return nom.isEmpty() ? NonDefini : QStringLiteral("( ") + nom + QStringLiteral(" )");
}

QString TModeleDlgTexte::TexteLabCh2() const
{
    return NomChamp(IndexChamp).isEmpty() ? QString() : ValeurChamp();
}

QString TModeleDlgTexte::TexteAffiche() const
{
    return Champ ? ValeurChamp() : Texte;
}

QStringList TModeleDlgTexte::TextesCartouche() const
{
    if (m_mode == aModifierCartouche)
        return {QStringLiteral("Enlever ce texte du cartouche"), QStringLiteral("( Le texte ne sera pas effacé, mais"),
                QStringLiteral("ne sera plus intégré au cartouche de cette feuille )")};
    return {QStringLiteral("Intégrer ce texte au cartouche"),
            QStringLiteral("( Le texte sera intégré au cartouche de cette feuille, "),
            QStringLiteral("donc peut se dupliquer sur une nouvelle feuille )")};
}

QString TModeleDlgTexte::ValeurChamp() const
{
    if (IndexChamp < 0 || IndexChamp >= NombreChamps)
        return QString();
    TTexte t;
    t.Assign(m_t);
    t.IndexChamp = IndexChamp;
    t.Text[0] = TexteDuChamp;
    return m_sch.TexteChampDyn(t, IndexChamp, m_sch.Dive.FActif);
}

void TModeleDlgTexte::ChoisirChamp(int ACode)
{
    IndexChamp = ACode;
    TexteDuChamp = TexteChampChoisi(m_sch, ACode, TexteDuChamp);
    // The text being placed is the window's own, not yet the document's: it
    // takes the field at once, so that the field the dialog remembers for
    // the next placement comes with its own text even after a Cancel. A text
    // of the document changes only through OK's undo step.
    if (m_mode == aPlacer) {
        m_t.IndexChamp = IndexChamp;
        m_t.Text[0] = TexteDuChamp;
    }
}

void TModeleDlgTexte::ReprendreChamp(int ACode)
{
    Champ = true;
    IndexChamp = ACode;
    if (ACode == ChampNonDefini)
        TexteDuChamp = NonDefini;
    // A text that has not been this field holds no date of it: its own text
    // (the publisher's name of a new window's text) would stand for one.
    else if (ACode != m_t.IndexChamp)
        TexteDuChamp = TexteChampChoisi(m_sch, ACode, TexteDuChamp);
}

bool TModeleDlgTexte::Verifier(const std::function<bool()>& AAngleValide)
{
    if (!TexteSansCaractereInterdit(Texte)) {
        AfficherCaracteresInterdits();
        return false;
    }
    if (Orientation.Orientation == otAutre && AAngleValide && !AAngleValide())
        return false;
    if (Champ) {
        // A field box checked without a field chosen would place a text that
        // shows nothing and cannot be chosen again.
        if (NomChamp(IndexChamp).isEmpty()) {
            AfficherMessage(QStringLiteral("Aucun champ sélectionné."), mtWarning, mbOK);
            return false;
        }
        if (ValeurChamp().isEmpty()) {
            const QString question = QStringLiteral("Champ: ") + NomChamp(IndexChamp) + QStringLiteral(": ")
                                     + QStringLiteral("\r\r")
                                     + QStringLiteral("Ce champ est actuellement vide. Le texte correspondant")
                                     + QStringLiteral("\r")
                                     + QStringLiteral("et placé sur le schéma sera donc non visible, tant que")
                                     + QStringLiteral("\r") + QStringLiteral("ce champ restera vide")
                                     + QStringLiteral(".") + QStringLiteral("\r\rPoursuivre  ?");
            if (AfficherMessage(question, mtWarning, mbYesNo) != mrYes)
                return false;
        }
    } else if (Texte.isEmpty()) {
        AfficherMessage(QStringLiteral("Un texte ne peut être vide."), mtWarning, mbOK);
        return false;
    }
    return true;
}

void TModeleDlgTexte::Ecrire(TTexte& AT) const
{
    AT.Police = Police;
    AT.Police.Angle = AngleSelonOrientation(Orientation);
    AT.AlignH = AlignH;
    if (Champ) {
        AT.IndexChamp = IndexChamp;
        AT.Text[0] = TexteDuChamp;
    } else {
        AT.IndexChamp = -1;
        AT.Text[0] = Texte;
    }
}

void TModeleDlgTexte::Appliquer(const TSauverEtape& ASauver)
{
    EditerSelonMode(m_mode, ASauver, QStringLiteral("Police"), [this] {
        Ecrire(m_t);
        TFolio* folio = m_sch.FolioActif();
        if (!Cartouche || !folio)
            return;
        if (m_mode == aModifier && m_sch.ListT.Remove(&m_t) >= 0) {
            m_t.ConvertirEnCartouche();
            folio->LCartoucheTex.Add(&m_t);
        } else if (m_mode == aModifierCartouche && folio->LCartoucheTex.Remove(&m_t) >= 0)
            m_sch.ListT.Add(&m_t);
    });
    m_placerDansCartouche = Cartouche;
}

std::unique_ptr<TTexte> TModeleDlgTexte::Apercu(int AL, int AH, double& AZoom, TPoint& AGrille) const
{
    if (m_mode == aModifierCartouche)
        return nullptr;
    auto a = std::make_unique<TTexte>();
    a->Assign(m_t);
    a->Text = m_t.Text;
    Ecrire(*a);
    if (Champ)
        a->Text[0] = ValeurChamp();
    if (m_mode == aPlacer)
        AZoom = Zoom.Valeur * ZoomApercuTextePlacer;
    else {
        TTaille t;
        a->CalculerTaille(t);
        AZoom = CalculerZoomAjuste(AL, AH, t, Zoom.Valeur * PartApercuTexteModifier);
    }
    TPoint centre{int(AL * 100 / AZoom) / 2, int(AH * 100 / AZoom) / 2};
    // The text stands centred on the box's centre whatever its alignment.
    const int demi = a->TailleX() / 2;
    if (a->Police.Angle == 0) {
        if (a->AlignH == TA_LEFT)
            centre.X -= demi;
        else if (a->AlignH == TA_RIGHT)
            centre.X += demi;
    } else if (a->Police.Angle == 90) {
        if (a->AlignH == TA_LEFT)
            centre.Y += demi;
        else if (a->AlignH == TA_RIGHT)
            centre.Y -= demi;
    }
    a->Pos = centre;
    AGrille = DecalageGrilleApercu(m_t.Pos, a->Pos);
    return a;
}

TDlg125::TDlg125(TModeleDlgChamp& AModele, QWidget* AParent) : QDialog(AParent), m_modele(AModele)
{
    setObjectName(QStringLiteral("Dlg125"));
    setWindowTitle(QStringLiteral("Insérer un champ"));
    auto* colonne = new QVBoxLayout(this);
    LB = new QListWidget(this);
    for (int i = 0; i < NombreChamps; ++i)
        LB->addItem(NomChamp(i));
    // Every entry read whole, beside the scroll bar.
    LB->setMinimumWidth(LB->sizeHintForColumn(0) + 2 * LB->frameWidth()
                        + LB->verticalScrollBar()->sizeHint().width());
    colonne->addWidget(LB);
    Panel1 = new TLibelle(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAlignment(Qt::AlignCenter);
    colonne->addWidget(Panel1);
    // The sample follows the selection, not the current row: the list makes
    // its first row current when it takes the focus, without selecting it.
    connect(LB, &QListWidget::itemSelectionChanged, this,
            [this] { Panel1->setText(m_modele.Exemple(LigneChoisie())); });
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg125::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg125::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg125_InsererChamp")); });
    colonne->addWidget(boutons);
    // The list alone would make the window narrower than its title.
    setMinimumWidth(std::max(minimumSizeHint().width(), LargeurPourTitre(this)));
    if (m_modele.Index != -1)
        LB->setCurrentRow(m_modele.Index);
    else
        LB->setCurrentRow(-1);
    Panel1->setText(m_modele.Exemple(LigneChoisie()));
}

int TDlg125::LigneChoisie() const
{
    const QList<QListWidgetItem*> choisis = LB->selectedItems();
    return choisis.isEmpty() ? -1 : LB->row(choisis.first());
}

void TDlg125::accept()
{
    if (m_modele.Accepter(LigneChoisie()))
        QDialog::accept();
}

TDlg105::TDlg105(TModeleDlgTexte& AModele, TSauverEtape ASauver, QWidget* AParent, const QString& AFichierDialogues)
    : TDlgObjet(AModele.Mode(), std::move(ASauver), AParent), m_modele(AModele),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg105"));
    ChoisirChamp = [this](TModeleDlgChamp& m) {
        TDlg125 d(m, this);
        return d.exec() == QDialog::Accepted;
    };
    m_modele.Preparer();
    setWindowTitle(m_modele.Legende());

    auto* principal = new QHBoxLayout(this);
    auto* arbre = new QTreeWidget(this);
    arbre->setHeaderHidden(true);
    arbre->setMaximumWidth(120);
    principal->addWidget(arbre);
    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    auto* pages = new TJppPageControl(this);
    droite->addWidget(pages);

    auto* pageTexte = new QWidget(pages);
    auto* colTexte = new QVBoxLayout(pageTexte);
    auto* ligneTexte = new QHBoxLayout;
    Edit1 = new QComboBox(pageTexte);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    RendreComboSaisie(Edit1);
    // Room for a date, a sheet name or a short path beside the three buttons.
    Edit1->setMinimumContentsLength(LargeurTexteEdit1);
    Edit1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    BtnM = new QPushButton(QStringLiteral("-"), pageTexte);
    BtnP = new QPushButton(QStringLiteral("+"), pageTexte);
    BtnRAZ = new QPushButton(QStringLiteral("RAZ"), pageTexte);
    ligneTexte->addWidget(Edit1, 1);
    ligneTexte->addWidget(BtnM);
    ligneTexte->addWidget(BtnP);
    ligneTexte->addWidget(BtnRAZ);
    colTexte->addLayout(ligneTexte);
    auto* ligneChamp = new QHBoxLayout;
    CBChamp = new QCheckBox(QStringLiteral("Champ automatique"), pageTexte);
    CBChamp->setObjectName(QStringLiteral("CBChamp"));
    BtnChamp = new QPushButton(QStringLiteral("Champ..."), pageTexte);
    LabCh1 = new TLibelle(pageTexte);
    LabCh2 = new TLibelle(pageTexte);
    BtnLien = new QPushButton(QStringLiteral("Lien"), pageTexte);
    ligneChamp->addWidget(CBChamp);
    ligneChamp->addWidget(BtnChamp);
    ligneChamp->addStretch(1);
    ligneChamp->addWidget(BtnLien);
    colTexte->addLayout(ligneChamp);
    // The field's name and its value on a line of their own, under the
    // button: the value gets the width the name leaves, whatever the name.
    // Their place is kept while they are hidden, so that the dialog does not
    // change size when the field box is ticked; a value longer than the
    // line shows whole in its tip.
    auto* ligneValeur = new QHBoxLayout;
    QSizePolicy placeGardee = LabCh1->sizePolicy();
    placeGardee.setRetainSizeWhenHidden(true);
    LabCh1->setSizePolicy(placeGardee);
    placeGardee.setHorizontalPolicy(QSizePolicy::Ignored);
    LabCh2->setSizePolicy(placeGardee);
    ligneValeur->addWidget(LabCh1);
    ligneValeur->addWidget(LabCh2, 1);
    colTexte->addLayout(ligneValeur);

    colTexte->addWidget(new TLibelle(QStringLiteral("Police"), pageTexte));
    SPPolice = new TSaisiePolice(pageTexte);
    // The entry lays its parts out itself, at its own height.
    SPPolice->setMinimumHeight(SPPolice->height());
    SPPolice->setObjectName(QStringLiteral("SPPolice"));
    colTexte->addWidget(SPPolice);
    LabInitial = new TLibelle(m_modele.TexteInitial(), pageTexte);
    // A text being placed has no font yet to recall.
    LabInitial->setVisible(m_mode != aPlacer);
    colTexte->addWidget(LabInitial);
    CBAlign = new QComboBox(pageTexte);
    CBAlign->setObjectName(QStringLiteral("CBAlign"));
    CBAlign->addItems({QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droit")});
    colTexte->addWidget(CBAlign);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), pageTexte);
    auto* grilleO = new QGridLayout(orientation);
    RBH = new QRadioButton(QStringLiteral("Horizontale"), orientation);
    RBV = new QRadioButton(QStringLiteral("Verticale"), orientation);
    RB45 = new QRadioButton(QStringLiteral("Oblique ( 45 ° )"), orientation);
    RB315 = new QRadioButton(QStringLiteral("Oblique ( 315 ° )"), orientation);
    RBA = new QRadioButton(QStringLiteral("Autre"), orientation);
    // Named, so that the dialog-state file keeps them: the angle typed for
    // "Autre" is there again the next time "Autre" is chosen, whatever the
    // orientation of the texts placed in between.
    RBH->setObjectName(QStringLiteral("RBH"));
    RBV->setObjectName(QStringLiteral("RBV"));
    RB45->setObjectName(QStringLiteral("RB45"));
    RB315->setObjectName(QStringLiteral("RB315"));
    RBA->setObjectName(QStringLiteral("RBA"));
    SN2 = new TSaisieNombre(orientation);
    SN2->setObjectName(QStringLiteral("SN2"));
    SN2->SetTexte1(QStringLiteral("Angle"));
    SN2->SetMin(0);
    SN2->SetMax(360);
    SN2->SetVInc(5);
    SN2->SetNbDecimale(0);
    SN2->SetAfficherT2(false);
    SN2->SetValeurI(0);
    grilleO->addWidget(RBH, 0, 0);
    grilleO->addWidget(RBV, 1, 0);
    grilleO->addWidget(RB45, 0, 1);
    grilleO->addWidget(RB315, 1, 1);
    grilleO->addWidget(RBA, 2, 0);
    grilleO->addWidget(SN2, 2, 1);
    colTexte->addWidget(orientation);
    pages->addTab(pageTexte, QStringLiteral(" Texte "));

    auto* pageAvance = new QWidget(pages);
    auto* colAvance = new QVBoxLayout(pageAvance);
    const QStringList cartouche = m_modele.TextesCartouche();
    CBCartouche = new QCheckBox(cartouche[0], pageAvance);
    CBCartouche->setObjectName(QStringLiteral("CBCartouche"));
    colAvance->addWidget(CBCartouche);
    colAvance->addWidget(new TLibelle(cartouche[1], pageAvance));
    colAvance->addWidget(new TLibelle(cartouche[2], pageAvance));
    colAvance->addStretch();
    pages->addTab(pageAvance, QStringLiteral(" Avancé "));
    pages->AvecTreeView(arbre);

    Apercu = new TBoiteApercu(m_modele.Zoom, this);
    Apercu->Peindre = [this] { PeindreApercu(); };
    droite->addWidget(Apercu, 1);
    droite->addWidget(CreerBoutons(QStringLiteral("Dlg105_Texte")));

    // Place mode: the controls, then the font, alignment and field of the last use.
    if (m_mode == aPlacer) {
        ChargerDialogue(this, m_fichierDialogues, false);
        if (CBChamp->isChecked())
            m_modele.ReprendreChamp(ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("IndexCh"), -1));
        ChargerPoliceDialogue(this, m_fichierDialogues, m_modele.Police);
        m_modele.AlignH = ChargerAlignPolice(this, m_fichierDialogues, TA_LEFT);
        m_modele.Orientation = OrientationSelonAngle(m_modele.Police.Angle);
    }
    CBCartouche->setChecked(false);

    LireTextesRecents(m_fichierDialogues, QStringLiteral("Dlg105"));
    Edit1->setEditText(m_modele.TexteAffiche());
    RemplirComboTextesRecents(Edit1);
    Edit1->setEditText(m_modele.TexteAffiche());
    CBChamp->setChecked(m_modele.Champ);
    SPPolice->SetOrientationV(true);
    SPPolice->SetOrientationX(true);
    SPPolice->SetPolice(m_modele.Police);
    SPPolice->TexteEx = QStringLiteral("Texte");
    CBAlign->setCurrentIndex(m_modele.AlignH == TA_CENTER ? 1 : m_modele.AlignH == TA_RIGHT ? 2 : 0);
    switch (m_modele.Orientation.Orientation) {
    case otHorizontale: RBH->setChecked(true); break;
    case otVerticale: RBV->setChecked(true); break;
    case ot45: RB45->setChecked(true); break;
    case ot315: RB315->setChecked(true); break;
    case otAutre:
        RBA->setChecked(true);
        SN2->SetValeurI(m_modele.Orientation.Angle);
        break;
    }
    SN2->SetEnabled(RBA->isChecked());
    // The tip's initial value is the angle the entry opens with.
    SN2->SetValeursHint(0);
    ActualiserModeChamp();
    ActualiserLien();
    AfficherBoutonsSaisiePolice(this, OptionCAO.BtnSurgissant);

    connect(Edit1, &QComboBox::editTextChanged, this, [this](const QString&) {
        ActualiserLien();
        Apercu->Invalider();
    });
    connect(CBChamp, &QCheckBox::toggled, this, [this](bool coche) {
        m_modele.Champ = coche;
        Edit1->setEditText(coche ? m_modele.TexteAffiche() : QString());
        // The box is enabled first: a disabled one would not take the focus,
        // and what is typed next would go nowhere.
        ActualiserModeChamp();
        if (!coche)
            Edit1->setFocus();
        Apercu->Invalider();
    });
    connect(BtnChamp, &QPushButton::clicked, this, [this] {
        TModeleDlgChamp champ(m_modele.Schema());
        champ.Index = m_modele.IndexChamp;
        if (!ChoisirChamp(champ))
            return;
        m_modele.ChoisirChamp(champ.Index);
        Edit1->setEditText(m_modele.TexteAffiche());
        ActualiserModeChamp();
        Apercu->Invalider();
    });
    connect(BtnRAZ, &QPushButton::clicked, this, [this] { Edit1->setEditText(QString()); });
    connect(BtnM, &QPushButton::clicked, this, [this] { Edit1->setEditText(DecrementerNumero(Edit1->currentText())); });
    connect(BtnP, &QPushButton::clicked, this, [this] { Edit1->setEditText(IncrementerNumero(Edit1->currentText())); });
    connect(BtnLien, &QPushButton::clicked, this, [this] {
        QString lien;
        if (TrouverURL(Edit1->currentText(), lien))
            OuvrirLienInternet(lien);
    });
    connect(CBAlign, &QComboBox::currentIndexChanged, this, [this](int) { Apercu->Invalider(); });
    // The font dialog has its own orientation: an angle chosen there is the
    // text's angle, so the buttons follow it (their own change then sets the
    // same angle again, without a second notice).
    SPPolice->OnChange = [this](QObject*) {
        const int angle = SPPolice->Police().Angle;
        if (angle != AngleSelonOrientation(OrientationAffichee())) {
            const TChoixOrientation o = OrientationSelonAngle(angle);
            if (o.Orientation == otAutre)
                SN2->SetValeurI(o.Angle);
            BoutonOrientation(o.Orientation)->setChecked(true);
        }
        Apercu->Invalider();
    };
    const auto orienter = [this](QRadioButton* rb, int angle) {
        connect(rb, &QRadioButton::toggled, this, [this, rb, angle](bool coche) {
            if (!coche)
                return;
            SN2->SetEnabled(rb == RBA);
            SPPolice->ModifierAngle(rb == RBA ? SN2->ValeurI() : angle, false);
            Apercu->Invalider();
        });
    };
    orienter(RBH, 0);
    orienter(RBV, 90);
    orienter(RB45, 45);
    orienter(RB315, 315);
    orienter(RBA, 0);
    SN2->OnChange = [this](QObject*) {
        if (RBA->isChecked()) {
            SPPolice->ModifierAngle(SN2->ValeurI(), false);
            Apercu->Invalider();
        }
    };
    if (Edit1->isEnabled())
        Edit1->setFocus();
    Apercu->Suspendu = false;
    Apercu->Invalider();
}

TDlg105::~TDlg105()
{
    LireControles();
    if (m_mode == aPlacer) {
        SauverDialogue(this, m_fichierDialogues, false);
        TTexte t;
        t.Police = m_modele.Police;
        t.Police.Angle = AngleSelonOrientation(m_modele.Orientation);
        SauverPoliceDialogue(this, m_fichierDialogues, t.Police);
        SauverAlignPolice(this, m_fichierDialogues, m_modele.AlignH);
        SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("IndexCh"),
                             m_modele.Champ ? m_modele.IndexChamp : -1);
    }
    // The recent texts are texts the user kept: not one left with Annuler (or
    // after OK refused it, for a forbidden character), which would stay offered
    // again. A field's value is no text the user typed, nor is an empty box:
    // taken in, it would push the oldest text out, and the blank entry it
    // leaves is not written, so the stored one under its key would come back
    // twice.
    if (result() == QDialog::Accepted && !m_modele.Champ && !Edit1->currentText().isEmpty()) {
        MemoriserTexteRecent(Edit1->currentText());
        EcrireTextesRecents(m_fichierDialogues, QStringLiteral("Dlg105"));
    }
}

TChoixOrientation TDlg105::OrientationAffichee() const
{
    if (RBH->isChecked())
        return {otHorizontale, 0};
    if (RBV->isChecked())
        return {otVerticale, 0};
    if (RB45->isChecked())
        return {ot45, 0};
    if (RB315->isChecked())
        return {ot315, 0};
    return {otAutre, SN2->ValeurI()};
}

QRadioButton* TDlg105::BoutonOrientation(TOrientationTexte AOrientation) const
{
    switch (AOrientation) {
    case otHorizontale: return RBH;
    case otVerticale: return RBV;
    case ot45: return RB45;
    case ot315: return RB315;
    case otAutre: break;
    }
    return RBA;
}

void TDlg105::LireControles()
{
    if (!m_modele.Champ)
        m_modele.Texte = Edit1->currentText();
    m_modele.Police = SPPolice->Police();
    static constexpr int alignements[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
    m_modele.AlignH = alignements[std::clamp(CBAlign->currentIndex(), 0, 2)];
    m_modele.Orientation = OrientationAffichee();
    m_modele.Cartouche = CBCartouche->isChecked();
}

bool TDlg105::Verifier()
{
    LireControles();
    // In field mode the box shows the field's value: only the field counts.
    if (m_modele.Champ)
        m_modele.Texte = Edit1->currentText();
    return m_modele.Verifier([this] { return SN2->ValeurValide(true); });
}

void TDlg105::Appliquer()
{
    m_modele.Appliquer(m_sauver);
}

void TDlg105::ActualiserModeChamp()
{
    const bool champ = CBChamp->isChecked();
    Edit1->setEnabled(!champ);
    BtnChamp->setEnabled(champ);
    LabCh1->setVisible(champ);
    LabCh2->setVisible(champ);
    LabCh1->setText(m_modele.TexteLabCh1());
    LabCh2->setText(m_modele.TexteLabCh2());
    LabCh2->setToolTip(TexteInfoBulle(LabCh2->text()));
}

void TDlg105::ActualiserLien()
{
    QString lien;
    const bool avecLien = TrouverURL(Edit1->currentText(), lien);
    BtnLien->setEnabled(avecLien);
    BtnLien->setText(avecLien ? TronquerTexte(lien, LongueurLienTexte) : QStringLiteral("Lien"));
    if (!Edit1->currentText().isEmpty())
        SPPolice->TexteEx = Edit1->currentText();
}

void TDlg105::PeindreApercu()
{
    TScrollBoxPaint& sbp = *Apercu->SBP;
    sbp.Effacer(OptionCAO.Couleur[0]);
    LireControles();
    double zoom = 1;
    TPoint grille;
    const std::unique_ptr<TTexte> a = m_modele.Apercu(sbp.ClientWidth(), sbp.ClientHeight(), zoom, grille);
    if (!a)
        return;
    const TEtatDessin e = FondApercu(sbp, zoom, grille, OptionCAO.Couleur[4]);
    DessinerTexte(sbp.Canvas(), *a, e);
    DessinerCroixApercu(sbp.Canvas(), a->Pos, RougeCroixTexte, e);
}
