/*
 * Runs the line-style dialog for one of four targets: a drawing without text, a drawing with text,
 * a Bezier curve, or no object at all (style only). TModeleDlgStyle holds the entries and the
 * target: Preparer loads the entries from the style and the object, and StyleSaisi builds the
 * style those entries describe. Its Verifier checks the sheet set and the thickness. Its
 * Appliquer, all under one undo step, writes the object, moves it into or out of the folio's title
 * block, and may restyle other drawings of the same kind on the chosen sheets. TDlg108MV builds
 * the pages, copies every control into the model on each change, and draws the preview from a
 * styled copy. It also keeps the chosen sheet set in a dialog file between windows.
 */
#include "gui/dialogs/objects/dlgstyletrait.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/etatdessin.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Starting zoom factors of the preview: the first for an object, the second for the style-only
// preview, which PeindreApercu scales back to the first.
constexpr double ZoomStyleObjet = 0.9;
constexpr double ZoomStyleSeul = 1.775;
// The style-only preview: a line and a rounded rectangle.
constexpr int LargeurStyleSeul = 4800;
// At 100 model units per millimetre (the 4 mm grid step is 400), the rectangle is 48 mm wide, and
// each line lies 8 mm from it and overhangs it by 12 mm on each side.
constexpr int EcartLigneStyleSeul = 800;
constexpr int DebordLigneStyleSeul = 1200;
// The colour panels' least height, in pixels: as tall as a list's line or two.
constexpr int HauteurPanneauCouleur = 40;

QString MajusculeInitiale(const QString& s)
{
    // An empty string comes back unchanged; otherwise only the first character is upper-cased.
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}

int ArrondiCentiemes(double mm)
{
    // Converts millimetres to hundredths, rounded to the nearest: 0.5 gives 50 and 1.234 gives
    // 123.
    return static_cast<int>(std::nearbyint(mm * 100));
}

} // namespace

TChoixStyleR ChoixSelonStyleR(TPenStyle AStyle)
{
    switch (AStyle) {
    case psSolid: return srContinu;
    case psDot: return srPointille;
    case psDashDot: return srAxe;
    // Any other pen style checks none of the three radio buttons.
    default: return srAucun;
    }
}

TPenStyle StyleRSelonChoix(TChoixStyleR AChoix, TPenStyle AAncien)
{
    switch (AChoix) {
    case srContinu: return psSolid;
    case srPointille: return psDot;
    case srAxe: return psDashDot;
    case srAucun: break;
    }
    // srAucun keeps the previous style, so a style that none of the buttons shows survives an OK
    // unchanged.
    return AAncien;
}

TModeleDlgStyle::TModeleDlgStyle(TSchema& ASch, TDlgActionMode AMode) : m_sch(ASch), m_mode(AMode)
{
}

// The order sets the priority when several targets are set: 1 is a drawing without text, 2 one
// with text, 3 a curve, 4 style only.
int TModeleDlgStyle::IndexObjet() const
{
    if (Dst)
        return 1;
    if (Dat)
        return 2;
    if (Dcb)
        return 3;
    return 4;
}

void TModeleDlgStyle::Preparer()
{
    Zoom.Valeur = IndexObjet() == 4 ? ZoomStyleSeul : ZoomStyleObjet;
    // A curve has only colour, width and ends, so its interior and both style groups are turned
    // off.
    if (Dcb) {
        Style.ColorT = Dcb->Color;
        Style.Width = Dcb->Width;
        Extremites = {Dcb->Extrem1, Dcb->Extrem2};
        Show_Interieur = false;
        Show_StyleR = false;
        Show_StyleL = false;
    }
    // Width is held in hundredths of a millimetre: 50 becomes 0.5.
    Epaisseur = Style.Width / 100.0;
    ColorT = Style.ColorT;
    StyleR = ChoixSelonStyleR(Style.StyleR);
    // Values past pDashDot fall back to 0, which keeps the line-style combo index in range.
    StyleL = Style.StyleL <= pDashDot ? Style.StyleL : 0;
    ColorInt = Style.ColorInt;
    BrushInt = Style.BrushInt;
    // The "interior = trait" box starts checked when an existing filled object already has both
    // colours equal, and never when placing.
    IdemT = m_mode != aPlacer && Show_Interieur && Style.ColorT == Style.ColorInt;
    SetFolio = {};
    // The sheet set starts as the active folio alone; the dialog may replace it with a stored set.
    InitSetFolioUn(m_sch.Dive.FActif, SetFolio);
}

QString TModeleDlgStyle::Legende() const
{
    if (m_mode == aPlacer)
        return QStringLiteral("Style de trait");
    QString nature;
    if (Dst)
        nature = MajusculeInitiale(Dst->TexteNature());
    else if (Dat)
        nature = MajusculeInitiale(Dat->TexteNature());
    else if (Dcb)
        nature = QStringLiteral("Courbe de Bezier");
    // Modify mode and title-block modify mode get different captions, and the target's nature is
    // appended when there is one.
    const QString debut = m_mode == aModifier ? QStringLiteral("Modifier un dessin")
                                              : QStringLiteral("Modifier un dessin [ Cartouche ]");
    return nature.isEmpty() ? debut : debut + QStringLiteral(": ") + nature;
}

QString TModeleDlgStyle::NomPluriel() const
{
    if (Dst)
        return (TexteTypeDessin(Dst->Tipe) + QStringLiteral("s")).toLower();
    if (Dat)
        return (TexteTypeDessinTexte(Dat->Tipe) + QStringLiteral("s")).toLower();
    // With no drawing target the plural is the curve's, in the style-only case as well.
    return QStringLiteral("Courbe de Bezier(s)").toLower();
}

bool TModeleDlgStyle::CartouchePermis() const
{
    // Only drawings without text may join the title block; the style-only case also answers true.
    return !Dat && !Dcb;
}

bool TModeleDlgStyle::EpaisseurActive() const
{
    if (Show_AlwayEpaisseur || StyleR == srContinu)
        return true;
    // Dotted and axis lines keep a thickness only for drawings without text and for dat_fct
    // drawings with text.
    return (StyleR == srPointille || StyleR == srAxe) && (Dst || (Dat && Dat->Tipe == dat_fct));
}

bool TModeleDlgStyle::InterieurActif() const
{
    return Show_Interieur && BrushInt != bsClear;
}

TTraitStyle TModeleDlgStyle::StyleSaisi() const
{
    // Starts from the stored style, so fields the dialog does not edit are kept.
    TTraitStyle s = Style;
    s.Width = ArrondiCentiemes(Epaisseur);
    s.ColorT = ColorT;
    s.StyleR = StyleRSelonChoix(StyleR, Style.StyleR);
    s.StyleL = static_cast<TStyloStyle>(StyleL);
    s.ColorInt = ColorInt;
    s.BrushInt = static_cast<TBrushStyle>(BrushInt);
    // Both boxes checked: the two colours change places.
    const TColor trait = s.ColorT;
    if (IdemT)
        s.ColorInt = trait;
    // IdemI takes the entered interior colour, not s.ColorInt: a red trait and a blue interior
    // with both boxes give a red interior and a blue trait.
    if (IdemI)
        s.ColorT = ColorInt;
    return s;
}

void TModeleDlgStyle::AppliquerA(TDessinDsT& D) const
{
    D.Style = StyleSaisi();
}

void TModeleDlgStyle::AppliquerA(TDessinDaT& D) const
{
    D.Style = StyleSaisi();
}

void TModeleDlgStyle::AppliquerA(TDessinCourbe& C) const
{
    const TTraitStyle s = StyleSaisi();
    // A curve takes only colour and width from the style, plus its two ends.
    C.Color = s.ColorT;
    C.Width = s.Width;
    C.Extrem1 = Extremites[0];
    C.Extrem2 = Extremites[1];
}

bool TModeleDlgStyle::Verifier(const std::function<bool()>& AEpaisseurValide)
{
    // Checked only when the "Appliquer aussi" page is offered and one of its boxes is ticked; the
    // warning keeps the dialog open.
    if (PageAppliquer() && (App1 || App2) && IsSetFolioVide(SetFolio)) {
        AfficherMessage(QStringLiteral("Appliquer aussi") + QStringLiteral(": \rIl faut sélectionner au minimum 1 feuille."),
                        mtWarning, mbOK);
        return false;
    }
    // An empty validator counts as a valid thickness.
    return !AEpaisseurValide || AEpaisseurValide();
}

void TModeleDlgStyle::Appliquer(const TSauverEtape& ASauver)
{
    // Every write below falls under the one undo step taken with the dialog's caption, except when
    // placing.
    EditerSelonMode(m_mode, ASauver, Legende(), [this] {
        // Style is updated first, so the other drawings restyled below receive the entered style.
        Style = StyleSaisi();
        if (Dst)
            AppliquerA(*Dst);
        else if (Dat)
            AppliquerA(*Dat);
        else if (Dcb)
            AppliquerA(*Dcb);
        TFolio* folio = m_sch.FolioActif();
        if (Cartouche && Dst && folio) {
            // The drawing moves only when removal from its source list found it, so it never lands
            // in a list twice.
            if (m_mode == aModifier && m_sch.ListDst.Remove(Dst) >= 0)
                folio->LCartoucheDst.Add(Dst);
            else if (m_mode == aModifierCartouche && folio->LCartoucheDst.Remove(Dst) >= 0)
                m_sch.ListDst.Add(Dst);
        }
        // Without the page, no other drawing is touched.
        if (!PageAppliquer())
            return;
        if (App1) {
            // RafraichirChild marks that drawings other than the target changed.
            RafraichirChild = true;
            // For curves, ModifierTrait gets the curve itself rather than Style.
            if (Dst)
                m_sch.ListDst.ModifierTrait(Dst->Tipe, Style, SetFolio);
            else if (Dat)
                m_sch.ListDat.ModifierTrait(Dat->Tipe, Style, SetFolio);
            else if (Dcb)
                m_sch.ListDcb.ModifierTrait(Dcb->TypeCourbe, Dcb, SetFolio);
        }
        // Curves have no interior, so the interior box is ignored for them.
        if (App2 && !Dcb) {
            RafraichirChild = true;
            if (Dst)
                m_sch.ListDst.ModifierInterieur(Dst->Tipe, Style, SetFolio);
            else if (Dat)
                m_sch.ListDat.ModifierInterieur(Dat->Tipe, Style, SetFolio);
        }
    });
    // Recorded only after the edit returns; an edit that throws leaves it unchanged.
    m_placerDansCartouche = Cartouche;
}

// An empty AFichierDialogues falls back to the dialog file from CheminFichierIni.
TDlg108MV::TDlg108MV(TModeleDlgStyle& AModele, TSauverEtape ASauver, QWidget* AParent,
                     const QString& AFichierDialogues)
    : TDlgObjet(AModele.Mode(), std::move(ASauver), AParent), m_modele(AModele),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg108MV"));
    // Preparer runs before the title and the controls, since they all read the model's prepared
    // entries.
    m_modele.Preparer();
    setWindowTitle(m_modele.Legende());
    const bool courbe = m_modele.IndexObjet() == 3;

    auto* principal = new QHBoxLayout(this);
    auto* arbre = new QTreeWidget(this);
    arbre->setHeaderHidden(true);
    arbre->setMaximumWidth(130);
    principal->addWidget(arbre);
    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    auto* pages = new TJppPageControl(this);
    droite->addWidget(pages);

    // "Trait".
    auto* pageTrait = new QWidget(pages);
    auto* colTrait = new QGridLayout(pageTrait);
    auto* labStyleL = new TLibelle(QStringLiteral("Style ( Ligne )"), pageTrait);
    CoB1 = new QComboBox(pageTrait);
    // Items follow pSolid..pDashDot, the range Preparer clamps StyleL to, and StyleL is used
    // directly as the index.
    for (int s = pSolid; s <= pDashDot; ++s)
        CoB1->addItem(TexteStyleStylo(static_cast<TStyloStyle>(s), false));
    colTrait->addWidget(labStyleL, 0, 0);
    colTrait->addWidget(CoB1, 0, 1);
    SN1 = new TSaisieNombre(pageTrait);
    SN1->SetTexte1(QStringLiteral("Epaisseur"));
    SN1->SetTexte2(QStringLiteral("mm"));
    SN1->SetMode(mReal);
    // The thickness runs from 0.01 to 20 mm in steps of 0.1.
    SN1->SetMin(0.01);
    SN1->SetMax(20);
    SN1->SetVInc(0.1);
    SN1->SetNbDecimale(5);
    colTrait->addWidget(SN1, 1, 0, 1, 2);
    colTrait->addWidget(new TLibelle(QStringLiteral("Couleur"), pageTrait), 2, 0);
    ColorPanelT = new TColorPanel(pageTrait);
    // A panel has no size of its own: on a page whose rows do not stretch it
    // would be a thin strip, too small to see its colour or to click.
    ColorPanelT->setMinimumHeight(HauteurPanneauCouleur);
    colTrait->addWidget(ColorPanelT, 2, 1);
    auto* groupeR = new QGroupBox(QStringLiteral("Style ( Rectangle, bloc fonctionnel, cercle )"), pageTrait);
    auto* ligneR = new QHBoxLayout(groupeR);
    RB1 = new QRadioButton(QStringLiteral("Continu"), groupeR);
    RB2 = new QRadioButton(QStringLiteral("Pointillé"), groupeR);
    RB3 = new QRadioButton(QStringLiteral("Axe"), groupeR);
    ligneR->addWidget(RB1);
    ligneR->addWidget(RB2);
    ligneR->addWidget(RB3);
    auto* groupeStyleR = new QButtonGroup(this);
    for (QRadioButton* rb : {RB1, RB2, RB3})
        groupeStyleR->addButton(rb);
    colTrait->addWidget(groupeR, 3, 0, 1, 2);
    CBIdemT = new QCheckBox(QStringLiteral("Couleur Intérieur = Couleur Trait"), pageTrait);
    colTrait->addWidget(CBIdemT, 4, 0, 1, 2);
    PanExtrem = new QGroupBox(QStringLiteral("Extrémité"), pageTrait);
    auto* grilleE = new QGridLayout(PanExtrem);
    for (int i = 0; i < 2; ++i) {
        grilleE->addWidget(new TLibelle(i == 0 ? QStringLiteral("A1") : QStringLiteral("A2"), PanExtrem), i, 0);
        CBExtrem[i] = new QComboBox(PanExtrem);
        RemplirComboExtremite(CBExtrem[i]);
        grilleE->addWidget(CBExtrem[i], i, 1);
        SnExtrem[i] = new TSaisieNombre(PanExtrem);
        SnExtrem[i]->SetTexte1(QStringLiteral("Taille"));
        SnExtrem[i]->SetTexte2(QStringLiteral("mm"));
        SnExtrem[i]->SetMode(mReal);
        SnExtrem[i]->SetMin(0.1);
        SnExtrem[i]->SetMax(100);
        SnExtrem[i]->SetVInc(0.1);
        SnExtrem[i]->SetNbDecimale(2);
        grilleE->addWidget(SnExtrem[i], i, 2);
    }
    // The ends box sits to the right, spanning rows 2 to 4; it is shown only for curves.
    colTrait->addWidget(PanExtrem, 2, 2, 3, 1);
    pages->addTab(pageTrait, QStringLiteral("Trait"));

    // "Intérieur".
    auto* pageInt = new QWidget(pages);
    auto* colInt = new QGridLayout(pageInt);
    auto* labMotif = new TLibelle(QStringLiteral("Motif"), pageInt);
    CB = new QComboBox(pageInt);
    // The combo index is taken as the brush style and compared with bsClear to enable the interior
    // colour.
    for (int b = bsSolid; b <= bsDiagCross; ++b)
        CB->addItem(TexteStyleBrosse(static_cast<TBrushStyle>(b)));
    colInt->addWidget(labMotif, 0, 0);
    colInt->addWidget(CB, 0, 1);
    auto* labCouleurI = new TLibelle(QStringLiteral("Couleur"), pageInt);
    ColorPanelI = new TColorPanel(pageInt);
    ColorPanelI->setMinimumHeight(HauteurPanneauCouleur);
    colInt->addWidget(labCouleurI, 1, 0);
    colInt->addWidget(ColorPanelI, 1, 1);
    CBIdemI = new QCheckBox(QStringLiteral("Couleur Trait = Couleur Intérieur"), pageInt);
    colInt->addWidget(CBIdemI, 2, 0, 1, 2);
    colInt->setRowStretch(3, 1);
    // A page not offered is hidden rather than removed, so its controls still exist for
    // LireControles.
    if (m_modele.Show_Interieur)
        pages->addTab(pageInt, QStringLiteral("Intérieur"));
    else
        pageInt->hide();

    // "Appliquer aussi".
    auto* pageApp = new QWidget(pages);
    auto* colApp = new QVBoxLayout(pageApp);
    CBApp1 = new QCheckBox(QStringLiteral("Le trait aux autres ") + m_modele.NomPluriel(), pageApp);
    CBApp2 = new QCheckBox(QStringLiteral("L'intérieur aux autres ") + m_modele.NomPluriel(), pageApp);
    // Curves have no interior, so the second box is hidden and LireControles ignores it.
    CBApp2->setVisible(!courbe);
    colApp->addWidget(CBApp1);
    colApp->addWidget(CBApp2);
    const int nbFolio = m_modele.Schema().ListFo.Count();
    RB100 = new QRadioButton(QStringLiteral("La feuille actuellement visible"), pageApp);
    RB110 = new QRadioButton(QStringLiteral("Toutes les feuilles") + QStringLiteral(" ( ") + QString::number(nbFolio)
                                 + QStringLiteral(" )"),
                             pageApp);
    RB120 = new QRadioButton(QStringLiteral("Certaines feuilles"), pageApp);
    auto* groupeFeuilles = new QButtonGroup(this);
    for (QRadioButton* rb : {RB100, RB110, RB120})
        groupeFeuilles->addButton(rb);
    BtnSelFolio = new QPushButton(QStringLiteral("Sélectionner"), pageApp);
    colApp->addWidget(RB100);
    Label100 = new TLibelle(QStringLiteral("( ") + m_modele.Schema().TexteFolioVisible(1) + QStringLiteral(" )"), pageApp);
    colApp->addWidget(Label100);
    colApp->addWidget(RB110);
    colApp->addWidget(RB120);
    Label120 = new TLibelle(pageApp);
    // Wrapped on its own line: the summary and the notice of an empty set
    // change with every click without asking the dialog for another width.
    Label120->setWordWrap(true);
    // An Ignored width lets the label follow the page width, and height-for-width lets its wrapped
    // lines set its height.
    QSizePolicy politique120(QSizePolicy::Ignored, QSizePolicy::Preferred);
    politique120.setHeightForWidth(true);
    Label120->setSizePolicy(politique120);
    colApp->addWidget(Label120);
    colApp->addWidget(BtnSelFolio, 0, Qt::AlignLeft);
    BF = new TBarreFolio(pageApp);
    BF->setObjectName(QStringLiteral("BF"));
    BF->setToolTip(QStringLiteral("Sélection des feuilles"));
    BF->setMinimumHeight(60);
    BF->SetNbFolio(nbFolio);
    colApp->addWidget(BF);
    colApp->addStretch();
    TControleParent controles;
    controles.FolioVisible = m_modele.Schema().Dive.FActif;
    controles.RB100 = RB100;
    controles.Label100 = Label100;
    controles.RB110 = RB110;
    controles.RB120 = RB120;
    controles.Label120 = Label120;
    controles.BtnSelFolio = BtnSelFolio;
    // The bar gets the page's radio buttons, labels and button so it can keep them in step with
    // its own clicks.
    BF->SetControleParent(controles);
    // Every set the bar reports is copied into the model and summarised in Label120.
    BF->OnChange = [this] {
        m_modele.SetFolio = BF->SetFolio();
        ActualiserLabel120();
    };
    if (m_modele.PageAppliquer())
        pages->addTab(pageApp, QStringLiteral("Appliquer aussi"));
    else
        pageApp->hide();

    // "Avancé".
    auto* pageAv = new QWidget(pages);
    auto* colAv = new QVBoxLayout(pageAv);
    const bool cartouche = m_modele.Mode() == aModifierCartouche;
    CBCartouche = new QCheckBox(cartouche ? QStringLiteral("Enlever ce dessin du cartouche")
                                          : QStringLiteral("Intégrer ce dessin au cartouche"),
                                pageAv);
    auto* note1 = new TLibelle(cartouche ? QStringLiteral("( Le dessin ne sera pas effacé, mais")
                                       : QStringLiteral("( Le dessin sera intégré au cartouche de ce folio, "),
                             pageAv);
    auto* note2 = new TLibelle(cartouche ? QStringLiteral("ne sera plus intégré au cartouche de ce folio )")
                                       : QStringLiteral("donc peut se dupliquer sur un nouveau folio )"),
                             pageAv);
    colAv->addWidget(CBCartouche);
    colAv->addWidget(note1);
    colAv->addWidget(note2);
    // In modify mode, a kind that cannot join the title block shows the box disabled, with the
    // reason below it.
    if (m_modele.Mode() == aModifier && !m_modele.CartouchePermis()) {
        CBCartouche->setEnabled(false);
        note1->setEnabled(false);
        note2->setEnabled(false);
        colAv->addWidget(new TLibelle(QStringLiteral("Ce type de dessin ne peut s'intégrer au cartouche:"), pageAv));
        colAv->addWidget(new TLibelle(QStringLiteral("Seuls les dessins sans texte le peuvent."), pageAv));
    }
    colAv->addStretch();
    if (m_modele.Mode() != aPlacer)
        pages->addTab(pageAv, QStringLiteral("Avancé"));
    else
        pageAv->hide();
    pages->AvecTreeView(arbre);

    CBox = new QCheckBox(m_modele.LegendeCBox, this);
    CBox->setVisible(m_modele.Show_Cbox);
    droite->addWidget(CBox);
    Apercu = new TBoiteApercu(m_modele.Zoom, this);
    Apercu->Peindre = [this] { PeindreApercu(); };
    droite->addWidget(Apercu, 1);
    droite->addWidget(CreerBoutons(QStringLiteral("Dlg108_StyleDeTrait")));

    // The entries.
    SN1->SetValeurR(m_modele.Epaisseur);
    // The tip's initial value is the one the entry opens with.
    SN1->SetValeursHint(0.5);
    // Entries are filled before any change signal is connected below, so filling them neither
    // rereads the controls nor repaints.
    ColorPanelT->SetColor(m_modele.ColorT);
    RB1->setChecked(m_modele.StyleR == srContinu);
    RB2->setChecked(m_modele.StyleR == srPointille);
    RB3->setChecked(m_modele.StyleR == srAxe);
    CoB1->setCurrentIndex(m_modele.StyleL);
    CBIdemT->setVisible(m_modele.Mode() != aPlacer);
    CBIdemI->setVisible(m_modele.Mode() != aPlacer);
    CBIdemT->setChecked(m_modele.IdemT);
    PanExtrem->setVisible(courbe);
    groupeR->setVisible(!courbe);
    labStyleL->setVisible(!courbe);
    CoB1->setVisible(!courbe);
    for (int i = 0; i < 2; ++i) {
        CBExtrem[i]->setCurrentIndex(m_modele.Extremites[i].Tipe);
        SnExtrem[i]->SetValeurR(m_modele.Extremites[i].Dim / 100.0);
    }
    CB->setCurrentIndex(m_modele.BrushInt);
    ColorPanelI->SetColor(m_modele.ColorInt);
    CB->setEnabled(m_modele.Show_Interieur);
    labMotif->setEnabled(m_modele.Show_Interieur);
    CoB1->setEnabled(m_modele.Show_StyleL);
    labStyleL->setEnabled(m_modele.Show_StyleL);
    groupeR->setEnabled(m_modele.Show_StyleR);
    // The interior colour and both "same colour" boxes are enabled only while the interior is
    // shown and the brush is not bsClear.
    const auto activerCouleurInt = [this, labCouleurI] {
        const bool actif = m_modele.Show_Interieur && CB->currentIndex() != bsClear;
        ColorPanelI->setEnabled(actif);
        labCouleurI->setEnabled(actif);
        CBIdemI->setEnabled(actif);
        CBIdemT->setEnabled(actif);
    };
    activerCouleurInt();

    if (m_modele.PageAppliquer()) {
        QString stocke;
        // Loads the sheet set stored by an earlier window; an empty or unreadable text leaves the
        // active-folio set from Preparer.
        ChargerTexteDialogue(this, m_fichierDialogues, QStringLiteral("setfolio"), stocke, QString());
        TSetFolio set;
        if (!stocke.isEmpty() && LireSetFolio(stocke, set)) {
            // Numbers from nbFolio up to FolioMaxParcours are dropped before the stored set is
            // used.
            for (int i = nbFolio; i <= FolioMaxParcours; ++i)
                EnleverFolioDuSet(i, set);
            m_modele.SetFolio = set;
        }
        BF->ModifierSetFolio(m_modele.SetFolio);
        // The radio handlers are not connected yet, so the set reaches the bar through the
        // explicit call below.
        RB120->setChecked(true);
        AppliquerSetFolio();
    }

    const auto changement = [this] {
        // Each change rereads every control into the model, updates the thickness entry and
        // repaints.
        Activer();
        Apercu->Invalider();
    };
    for (QRadioButton* rb : {RB1, RB2, RB3})
        connect(rb, &QRadioButton::toggled, this, changement);
    for (QCheckBox* c : {CBIdemT, CBIdemI})
        connect(c, &QCheckBox::toggled, this, changement);
    for (QComboBox* c : {CoB1, CBExtrem[0], CBExtrem[1]})
        connect(c, &QComboBox::currentIndexChanged, this, changement);
    connect(CB, &QComboBox::currentIndexChanged, this, [changement, activerCouleurInt] {
        activerCouleurInt();
        changement();
    });
    SN1->OnChange = [changement](QObject*) { changement(); };
    for (TSaisieNombre* s : SnExtrem)
        s->OnChange = [changement](QObject*) { changement(); };
    ColorPanelT->OnChange = [changement](QObject*) { changement(); };
    ColorPanelI->OnChange = [changement](QObject*) { changement(); };
    for (QRadioButton* rb : {RB100, RB110, RB120})
        connect(rb, &QRadioButton::toggled, this, [this](bool coche) {
            // toggled also fires for the button losing its check; only the newly checked one
            // rebuilds the set.
            if (coche)
                AppliquerSetFolio();
        });
    connect(BtnSelFolio, &QPushButton::clicked, this, [this] { SelectionnerFolios(); });
    // The thickness state is set once from the filled entries, and then the preview is drawn for
    // the first time.
    Activer();
    Apercu->Suspendu = false;
    Apercu->Invalider();
}

TDlg108MV::~TDlg108MV()
{
    // Runs after Cancel as well as OK, so the chosen sheets are remembered either way.
    if (m_modele.PageAppliquer())
        SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("setfolio"), EcrireSetFolio(m_modele.SetFolio));
}

void TDlg108MV::LireControles()
{
    m_modele.Epaisseur = SN1->ValeurR();
    m_modele.ColorT = ColorPanelT->Color();
    // With no button checked the choice is srAucun, which keeps the object's own style on OK.
    m_modele.StyleR = RB1->isChecked() ? srContinu : RB2->isChecked() ? srPointille : RB3->isChecked() ? srAxe : srAucun;
    m_modele.StyleL = CoB1->currentIndex();
    // A combo with no selection answers -1, which is clamped to the first end type; the size is
    // stored in hundredths.
    for (int i = 0; i < 2; ++i)
        m_modele.Extremites[i] = {static_cast<TCourbeTypeExtremite>(std::max(CBExtrem[i]->currentIndex(), 0)),
                                  ArrondiCentiemes(SnExtrem[i]->ValeurR())};
    m_modele.ColorInt = ColorPanelI->Color();
    m_modele.BrushInt = CB->currentIndex();
    // Each box lies on its own page: it counts whether or not that page is
    // the one showing, as long as the box itself is offered.
    m_modele.IdemT = !CBIdemT->isHidden() && CBIdemT->isChecked();
    m_modele.IdemI = !CBIdemI->isHidden() && CBIdemI->isChecked();
    m_modele.App1 = CBApp1->isChecked();
    // Hidden for curves, the second box never counts for them.
    m_modele.App2 = CBApp2->isChecked() && !CBApp2->isHidden();
    m_modele.CBox = CBox->isChecked();
    m_modele.Cartouche = CBCartouche->isChecked();
}

void TDlg108MV::Activer()
{
    LireControles();
    // Thickness is greyed when EpaisseurActive says it has no effect for the chosen style.
    SN1->SetEnabled(m_modele.EpaisseurActive());
}

void TDlg108MV::AppliquerSetFolio()
{
    // The bar holds the set: "Certaines feuilles" keeps what it shows, and a
    // choice the bar ticks after a click on its pages finds the set it made.
    TSetFolio set = BF->SetFolio();
    // The first choice replaces the set with the active folio, the second fills it from the sheet
    // count, and the third keeps the bar's own set.
    if (RB100->isChecked()) {
        set = {};
        InitSetFolioUn(m_modele.Schema().Dive.FActif, set);
    } else if (RB110->isChecked()) {
        RemplirSetFolio(m_modele.Schema().ListFo.Count(), set);
    }
    // The bar hands the set back through OnChange, which writes Label120.
    BF->ModifierSetFolio(set);
    BF->SetControleParent_ClickSurRadioButton();
}

void TDlg108MV::SelectionnerFolios()
{
    // Checking RB120 first fires its handler if it was not already checked.
    RB120->setChecked(true);
    TDlg115 dlg(m_modele.Schema(), this);
    dlg.SetFolio = m_modele.SetFolio;
    // Goes through ExecuterDialogue so a test can answer the sheet dialog; on Cancel the bar keeps
    // its set.
    if (ExecuterDialogue(dlg) == QDialog::Accepted)
        BF->ModifierSetFolio(dlg.SetFolio);
    // Runs on either answer, so the radios, the label and the model follow the bar.
    AppliquerSetFolio();
}

void TDlg108MV::ActualiserLabel120()
{
    const int nbFolio = m_modele.Schema().ListFo.Count();
    BF->SetTexteLabel120(QStringLiteral("( ") + m_modele.Schema().TexteSetFolio(m_modele.SetFolio, 2, nbFolio)
                         + QStringLiteral(" )"));
}

bool TDlg108MV::Verifier()
{
    LireControles();
    // The thickness entry is checked only after the sheet-set rule has passed.
    return m_modele.Verifier([this] { return SN1->ValeurValide(true); });
}

void TDlg108MV::Appliquer()
{
    // The model writes first; the default style is stored only after that write.
    m_modele.Appliquer(m_sauver);
    // The default style of new drawings is kept for the next windows only
    // when the user chose it.
    if (m_modele.Mode() == aPlacer) {
        TCAOIniFile ini(m_fichierDialogues);
        // Stored under "MDI" and "courant_trait" as the text form of the style just written.
        ini.WriteString(QStringLiteral("MDI"), QStringLiteral("courant_trait"), TexteDepuisTrait(m_modele.Style));
    }
}

void TDlg108MV::PeindreApercu()
{
    TScrollBoxPaint& sbp = *Apercu->SBP;
    sbp.Effacer(OptionCAO.Couleur[0]);
    // The preview follows the current controls even when a repaint comes without a change signal.
    LireControles();
    TTaille t;
    TPoint premier;
    TPoint origine;
    std::unique_ptr<TDessinDsT> dst;
    std::unique_ptr<TDessinDaT> dat;
    std::unique_ptr<TDessinCourbe> dcb;
    std::unique_ptr<TDessinDsT> ligne;
    if (m_modele.Dst) {
        // The duplicate takes the entered style, so the preview leaves the document's object
        // untouched.
        dst.reset(m_modele.Dst->Dupliquer());
        m_modele.AppliquerA(*dst);
        dst->CalculerTaille(t);
        // The original's A1, taken before the copy moves, feeds the grid offset.
        origine = m_modele.Dst->A1;
    } else if (m_modele.Dat) {
        dat.reset(m_modele.Dat->Dupliquer());
        m_modele.AppliquerA(*dat);
        t = TailleAvecTexte(*dat);
        origine = m_modele.Dat->A1;
    } else if (m_modele.Dcb) {
        dcb.reset(m_modele.Dcb->Dupliquer());
        m_modele.AppliquerA(*dcb);
        dcb->CalculerTaille(t);
        origine = m_modele.Dcb->A1;
    } else {
        const TTraitStyle s = m_modele.StyleSaisi();
        // For the style-only target, a rectangle with corners (0, 400) and (4800, 4800) and one
        // line reused for two strokes, both in the entered style.
        dst = std::make_unique<TDessinDsT>(0, dst_recA, TPoint{0, 400}, TPoint{LargeurStyleSeul, LargeurStyleSeul}, s);
        ligne = std::make_unique<TDessinDsT>(0, dst_lign, TPoint{0, 0}, TPoint{LargeurStyleSeul, 0}, s);
        // The extent runs from -1200 to 6000 in x and from -400 to 5600 in y, covering both lines
        // and their overhang.
        t = {-DebordLigneStyleSeul, 400 - EcartLigneStyleSeul, LargeurStyleSeul + DebordLigneStyleSeul,
             LargeurStyleSeul + EcartLigneStyleSeul};
        origine = dst->A1;
    }
    // The style-only preview starts at its own factor, larger than the
    // objects' one: taken as it stands on a fit of its extent, it would
    // show the rectangle's two sides and neither line. Its starting factor
    // shows the whole rectangle and both lines with the objects' margin, and
    // the zoom buttons scale from there.
    const double facteur = ligne ? m_modele.Zoom.Valeur * ZoomStyleObjet / ZoomStyleSeul : m_modele.Zoom.Valeur;
    // At the start Valeur is 1.775, so facteur is the objects' 0.9; one "Zoom +" gives 1.975 × 0.9
    // / 1.775 ≈ 1.0.
    const double zoom = CalculerZoomAjuste(sbp, t, facteur);
    // The client size in model units, at 100 units per millimetre over zoom pixels per millimetre:
    // 400 px at zoom 2 span 20000 units.
    const int l = int(sbp.ClientWidth() * 100 / zoom);
    const int h = int(sbp.ClientHeight() * 100 / zoom);
    // Centre the extent in the box.
    const TPoint dep{(l - (t.Xmax - t.Xmin)) / 2 - t.Xmin, (h - (t.Ymax - t.Ymin)) / 2 - t.Ymin};
    // Example: l = 20000 and an extent 0..4800 give an x move of (20000 - 4800) / 2 - 0 = 7600.
    if (dst)
        dst->Deplacer(dep);
    if (dat)
        dat->Deplacer(dep);
    if (dcb)
        dcb->Deplacer(dep);
    // One of the three always exists, since the style-only branch creates dst.
    premier = dst ? dst->A1 : dat ? dat->A1 : dcb->A1;
    // The grid is offset by the original's A1 and the moved copy's A1, so the copy sits on the
    // preview grid as the original sits on the sheet's grid.
    const TEtatDessin e = FondApercu(sbp, zoom, DecalageGrilleApercu(origine, premier), OptionCAO.Couleur[7]);
    Canvas& c = sbp.Canvas();
    if (dat)
        DessinerDessinAvecTexte(c, *dat, pdTout, e);
    if (dcb)
        DessinerCourbe(c, *dcb, e);
    if (dst)
        DessinerDessinSansTexte(c, *dst, e);
    if (ligne) {
        // The line above the rectangle and below it, reaching beyond both sides.
        for (int y : {dst->A1.Y - EcartLigneStyleSeul, dst->A2.Y + EcartLigneStyleSeul}) {
            // The same line object is moved and drawn twice, placed from the rectangle's moved
            // corners.
            ligne->A1 = {dst->A1.X - DebordLigneStyleSeul, y};
            ligne->A2 = {dst->A2.X + DebordLigneStyleSeul, y};
            DessinerDessinSansTexte(c, *ligne, e);
        }
    }
}
