/*
 * Edits a sheet's reference frame through a model and a tabbed form. TBandeDlg124 carries one band
 * between the sheet's values in hundredths of a millimetre and millimetre entries, and
 * TModeleDlg124 reads F when built, checks the font angles and writes everything back. The form
 * has a General tab and one tab per band; Afficher fills the controls from the model, and accept
 * checks each entry, reads the controls into the model, runs Verifier, then applies. The font and
 * line-style buttons write straight into the model's bands, because LireControles never reads
 * them.
 */
#include "gui/dialogs/sheets/referenceframedialog.h"

#include "core/foundation/files.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "gui/controls/dlgpolice.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// --- Model --------------------------------------------------------------------

void TBandeDlg124::Lire(const TCadreRepere& C)
{
    V1 = C.V1;
    V2 = C.V2;
    Repere = C.Repere;
    Sens = C.Sens;
    // The sheet keeps these in hundredths of a millimetre; dividing by 100.0 keeps the fraction,
    // so 1325 shows as 13.25 mm.
    DimA = C.DimA / 100.0;
    Largeur = C.Largeur / 100.0;
    Police = C.Police;
    Style = C.Style;
}

void TBandeDlg124::Ecrire(TCadreRepere& C) const
{
    C.V1 = V1;
    C.V2 = V2;
    C.Repere = Repere;
    C.Sens = Sens;
    // Rounding to the nearest value avoids truncation errors: 13.25 * 100 may come out just under
    // 1325, and a plain cast would then store 1324.
    C.DimA = static_cast<int>(std::nearbyint(DimA * 100));
    C.Largeur = static_cast<int>(std::nearbyint(Largeur * 100));
    C.Police = Police;
    C.Style = Style;
}

// Reading at construction makes the entries start from the sheet's values rather than the field
// defaults.
TModeleDlg124::TModeleDlg124(TFolio& AF) : F(AF)
{
    Lire();
}

void TModeleDlg124::Lire()
{
    // Integer division gives whole millimetres, so 550 shows as 5 and Appliquer later writes back
    // 500, dropping the half millimetre.
    Haut = F.AutourHaut / 100;
    Bas = F.AutourBas / 100;
    Gauche = F.AutourGauche / 100;
    Droit = F.AutourDroit / 100;
    Encadre = F.Encadre;
    CH.Lire(F.CH);
    CG.Lire(F.CG);
}

namespace {
// Only these three angles pass; 180 and every other value fail.
bool AngleCadreValide(int AAngle)
{
    return AAngle == 0 || AAngle == 90 || AAngle == 270;
}

void AvertirAngleCadre(const QString& AOnglet, int AAngle)
{
    // The warning names the tab and the angle found, then states the allowed values.
    AfficherMessage(AOnglet + QStringLiteral(",") + QStringLiteral(" ") + QStringLiteral("Police") + QStringLiteral(": ")
                        + QString::number(AAngle) + QStringLiteral("°") + QStringLiteral("\r\r")
                        + QStringLiteral("Angle de la police") + QStringLiteral(": ") + QStringLiteral("\r")
                        + QStringLiteral("Seules les valeurs 0°, 90° et 270° sont autorisées") + QStringLiteral("."),
                    mtWarning, mbOK);
}
} // namespace

bool TModeleDlg124::Verifier() const
{
    // Columns are checked before rows, and only the first band that fails is reported.
    if (!AngleCadreValide(CH.Police.Angle)) {
        AvertirAngleCadre(QStringLiteral("Colonne"), CH.Police.Angle);
        return false;
    }
    if (!AngleCadreValide(CG.Police.Angle)) {
        AvertirAngleCadre(QStringLiteral("Ligne"), CG.Police.Angle);
        return false;
    }
    return true;
}

void TModeleDlg124::Appliquer(const TSauverEtape& ASauver)
{
    // When ASauver is empty, etape stays null and the fields are written with no snapshot.
    std::unique_ptr<TEtapeEdition> etape;
    if (ASauver)
        etape = ASauver(QStringLiteral("Cadre repère"));
    F.AutourHaut = Haut * 100;
    F.AutourBas = Bas * 100;
    F.AutourGauche = Gauche * 100;
    F.AutourDroit = Droit * 100;
    F.Encadre = Encadre;
    CH.Ecrire(F.CH);
    CG.Ecrire(F.CG);
    // The frame is erased and recomputed only under a snapshot; the page setup's working copy only
    // stores the fields. Valider comes after the rebuild.
    if (etape) {
        F.EffacerCadreRepere();
        F.CalculerCadreRepere();
        etape->Valider();
    }
}

// --- Form ---------------------------------------------------------------------

namespace {
// Builds a whole-millimetre entry from 0 to AMax, with ADefaut as its tip default; callers switch
// the mode themselves for decimal values.
TSaisieNombre* SaisieCadre(QWidget* AParent, const QString& ATexte, double AMax, double ADefaut, const char* ANom)
{
    auto* s = new TSaisieNombre(AParent);
    s->setObjectName(QString::fromLatin1(ANom));
    s->SetTexte1(ATexte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetMode(mLongint);
    s->SetMin(0);
    s->SetMax(AMax);
    s->SetValeursHint(ADefaut);
    return s;
}

// Builds the font label: name, height converted from hundredths to millimetres, and angle, so a
// height of 350 reads "3.5 mm".
QString TextePoliceCadre(const TPolice& P)
{
    return P.Nom + QStringLiteral(" ") + QString::number(P.Haut / 100.0) + QStringLiteral(" mm ")
           + QString::number(P.Angle) + QStringLiteral("°");
}
} // namespace

TDlg124::TDlg124(TFolio& AF, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), m_modele(AF), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg124"));
    setWindowTitle(QStringLiteral("Cadre repère"));
    auto* principal = new QVBoxLayout(this);
    auto* onglets = new QTabWidget(this);
    principal->addWidget(onglets);

    auto* general = new QWidget(onglets);
    auto* lg = new QVBoxLayout(general);
    auto* gbEsp = new QGroupBox(QStringLiteral("Espace Feuille / Cadre"), general);
    auto* le = new QGridLayout(gbEsp);
    // The four frame spaces accept 0 to 1000 mm, with a default of 5.
    SNH = SaisieCadre(gbEsp, QStringLiteral("Haut"), 1000, 5, "SNH");
    SNB = SaisieCadre(gbEsp, QStringLiteral("Bas"), 1000, 5, "SNB");
    SNG = SaisieCadre(gbEsp, QStringLiteral("Gauche"), 1000, 5, "SNG");
    SND = SaisieCadre(gbEsp, QStringLiteral("Droit"), 1000, 5, "SND");
    le->addWidget(SNH, 0, 0);
    le->addWidget(SNB, 1, 0);
    le->addWidget(SNG, 0, 1);
    le->addWidget(SND, 1, 1);
    lg->addWidget(gbEsp);
    CB1 = new QCheckBox(QStringLiteral("Encadrer la feuille ( si repère absent )"), general);
    CB1->setObjectName(QStringLiteral("CB1"));
    lg->addWidget(CB1);
    lg->addStretch();
    onglets->addTab(general, QStringLiteral("Général"));
    // The Colonne tab edits CH and the Ligne tab edits CG; CreerBande keeps references to both the
    // controls and the band.
    onglets->addTab(CreerBande(Colonne, m_modele.CH, true), QStringLiteral("Colonne"));
    onglets->addTab(CreerBande(Ligne, m_modele.CG, false), QStringLiteral("Ligne"));

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString sujetAide = QStringLiteral("Dlg124_CadreRepere");
    connect(boutons, &QDialogButtonBox::helpRequested, this, [sujetAide] { AfficherAide(1, sujetAide); });
    principal->addWidget(boutons);
    Afficher();
}

// The button lambdas capture C and B by reference. Both are members of this dialog (Colonne or
// Ligne, and m_modele.CH or CG), so they live as long as the buttons do.
QWidget* TDlg124::CreerBande(TControlesBande& C, TBandeDlg124& B, bool AColonne)
{
    auto* page = new QWidget(this);
    auto* l = new QGridLayout(page);
    C.CBV1 = new QCheckBox(AColonne ? QStringLiteral("Cadre Haut") : QStringLiteral("Cadre Gauche"), page);
    C.CBV1->setObjectName(AColonne ? QStringLiteral("CB10") : QStringLiteral("CB20"));
    C.CBV2 = new QCheckBox(AColonne ? QStringLiteral("Cadre Bas") : QStringLiteral("Cadre Droit"), page);
    C.CBV2->setObjectName(AColonne ? QStringLiteral("CB11") : QStringLiteral("CB21"));
    l->addWidget(C.CBV1, 0, 0);
    l->addWidget(C.CBV2, 0, 1);
    auto* gbRep = new QGroupBox(QStringLiteral("Repère"), page);
    auto* lr = new QVBoxLayout(gbRep);
    C.RBChiffre = new QRadioButton(QStringLiteral("Chiffre"), gbRep);
    C.RBLettre = new QRadioButton(QStringLiteral("Lettre"), gbRep);
    lr->addWidget(C.RBChiffre);
    lr->addWidget(C.RBLettre);
    l->addWidget(gbRep, 1, 0);
    auto* gbSens = new QGroupBox(AColonne ? QStringLiteral("Sens ( vers la droite)") : QStringLiteral("Sens (vers le bas)"), page);
    auto* ls = new QVBoxLayout(gbSens);
    C.RBCroissant = new QRadioButton(QStringLiteral("Croissant"), gbSens);
    C.RBDecroissant = new QRadioButton(QStringLiteral("Décroissant"), gbSens);
    ls->addWidget(C.RBCroissant);
    ls->addWidget(C.RBDecroissant);
    l->addWidget(gbSens, 1, 1);
    // SaisieCadre leaves the entry in integer mode with a minimum of 0; here it becomes a
    // two-decimal value, and Dim A must be at least 1.
    C.SNDimA = SaisieCadre(page, QStringLiteral("Dim A"), 1000, 13, AColonne ? "SN10" : "SN20");
    C.SNDimA->SetMode(mReal);
    C.SNDimA->SetNbDecimale(2);
    C.SNDimA->SetMin(1);
    C.SNLargeur = SaisieCadre(page, QStringLiteral("Largeur"), 1000, 5, AColonne ? "SN11" : "SN21");
    C.SNLargeur->SetMode(mReal);
    C.SNLargeur->SetNbDecimale(2);
    l->addWidget(C.SNDimA, 2, 0);
    l->addWidget(C.SNLargeur, 2, 1);
    C.LabPolice = new TLibelle(page);
    C.BtnPolice = new QPushButton(QStringLiteral("Police..."), page);
    C.BtnTrait = new QPushButton(QStringLiteral("Trait..."), page);
    l->addWidget(C.LabPolice, 3, 0);
    l->addWidget(C.BtnPolice, 3, 1);
    l->addWidget(C.BtnTrait, 4, 1);
    const QString echantillon = AColonne ? QStringLiteral("Colonne") : QStringLiteral("Ligne");
    // The chosen font goes into B at once and the label is refreshed. A later Cancel still
    // discards it, because only accept calls Appliquer.
    connect(C.BtnPolice, &QPushButton::clicked, this, [this, &C, &B, echantillon] {
        TDlgPolice d(this, 400, clWhite);
        d.Police = B.Police;
        d.Afficher.OrientationV = true;
        d.Afficher.OrientationX = true;
        // The band's name tells which font this is, and is its sample.
        d.TexteIn = echantillon;
        d.TexteEx = echantillon;
        if (ExecuterDialogue(d) != QDialog::Accepted)
            return;
        B.Police = d.Police;
        C.LabPolice->setText(TextePoliceCadre(B.Police));
    });
    // Only the colours, width and line style come back; every other field of B.Style is kept.
    connect(C.BtnTrait, &QPushButton::clicked, this, [this, &B] {
        // The style dialog works on a scratch document: only the band's style comes back.
        TSchema brouillon;
        TModeleDlgStyle m(brouillon, aPlacer);
        m.Style = B.Style;
        m.Show_Interieur = false;
        m.Show_StyleR = false;
        m.Show_AlwayEpaisseur = false;
        m.Show_StyleL = true;
        m.Preparer();
        // An empty TSauverEtape is passed, so the scratch document records no snapshot.
        TDlg108MV d(m, TSauverEtape(), this);
        const int r = ExecuterDialogue(d);
        if (r != QDialog::Accepted)
            return;
        const TTraitStyle s = m.StyleSaisi();
        B.Style.ColorT = s.ColorT;
        B.Style.Width = s.Width;
        B.Style.StyleL = s.StyleL;
        B.Style.ColorInt = s.ColorInt;
    });
    // The empty row 5 takes the extra height, so the controls stay at the top.
    l->setRowStretch(5, 1);
    return page;
}

void TDlg124::Afficher()
{
    SNH->SetValeurI(m_modele.Haut);
    SNB->SetValeurI(m_modele.Bas);
    SNG->SetValeurI(m_modele.Gauche);
    SND->SetValeurI(m_modele.Droit);
    CB1->setChecked(m_modele.Encadre);
    const auto bande = [](TControlesBande& C, const TBandeDlg124& B) {
        C.CBV1->setChecked(B.V1);
        C.CBV2->setChecked(B.V2);
        (B.Repere == tChiffre ? C.RBChiffre : C.RBLettre)->setChecked(true);
        (B.Sens == sCroissant ? C.RBCroissant : C.RBDecroissant)->setChecked(true);
        C.SNDimA->SetValeurR(B.DimA);
        C.SNLargeur->SetValeurR(B.Largeur);
        C.LabPolice->setText(TextePoliceCadre(B.Police));
    };
    bande(Colonne, m_modele.CH);
    bande(Ligne, m_modele.CG);
    // The tips' initial values are the ones the entries now show; each keeps
    // the default it was made with.
    for (TSaisieNombre* s : {SNH, SNB, SNG, SND, Colonne.SNDimA, Colonne.SNLargeur, Ligne.SNDimA, Ligne.SNLargeur})
        s->SetValeursHint(s->ValeurParDefaut().Valeur);
}

void TDlg124::LireControles()
{
    // Fonts and line styles are not read here; they reach the model only through their buttons.
    m_modele.Haut = SNH->ValeurI();
    m_modele.Bas = SNB->ValeurI();
    m_modele.Gauche = SNG->ValeurI();
    m_modele.Droit = SND->ValeurI();
    m_modele.Encadre = CB1->isChecked();
    const auto bande = [](const TControlesBande& C, TBandeDlg124& B) {
        B.V1 = C.CBV1->isChecked();
        B.V2 = C.CBV2->isChecked();
        B.Repere = C.RBChiffre->isChecked() ? tChiffre : tLettre;
        B.Sens = C.RBCroissant->isChecked() ? sCroissant : sDecroissant;
        B.DimA = C.SNDimA->ValeurR();
        B.Largeur = C.SNLargeur->ValeurR();
    };
    bande(Colonne, m_modele.CH);
    bande(Ligne, m_modele.CG);
}

void TDlg124::accept()
{
    // The entries are checked in this order, and the first one that fails keeps the dialog open.
    for (TSaisieNombre* s : {SNH, SNB, SNG, SND, Colonne.SNDimA, Colonne.SNLargeur, Ligne.SNDimA, Ligne.SNLargeur})
        if (!s->ValeurValide(true))
            return;
    // The controls must be in the model before Verifier, which checks the model's angles.
    LireControles();
    if (!m_modele.Verifier())
        return;
    // The sheet is changed before the dialog closes; any failed check above returns without
    // touching it.
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
