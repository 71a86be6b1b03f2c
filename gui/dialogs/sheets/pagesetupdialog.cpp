/*
 * Page-setup dialog that edits one working copy of the visible sheet's setup (format, size,
 * orientation, margins, border model) and copies it onto the visible sheet, all sheets or a chosen
 * set. TModeleDlg104 keeps that copy in FolioAct, with the size in whole millimetres and the
 * margins in millimetres, and converts them to the sheet's hundredths of a millimetre in
 * LireEntrees. TDlg104 builds five pages chosen from a tree. Each control's handler calls
 * LireControles to push the controls into the model, then refreshes the summary and redraws the
 * preview from a throwaway document. InitEnCours mutes those handlers while the dialog writes its
 * own controls. OK validates the entries, may ask about the connected printer's limits, then
 * Appliquer opens an editing step through the TSauverEtape callback and changes the sheets.
 */
#include "gui/dialogs/sheets/pagesetupdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "core/render/apercufolio.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/sheets/referenceframedialog.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The format buttons' formats, in the dialog's order, then the custom size.
constexpr std::array<TDimFormat, 9> FormatsDlg104{ftA4, ftA3, ftA2, ftA1, ftA0, ftUSlettre, ftUSlegal, ftUSExecutif, ftPerso};
// The preview image's size in pixels: Apercu draws into an image of this size and ImAp is fixed to
// it.
constexpr int LargeurApercu104 = 300;
constexpr int HauteurApercu104 = 300;
} // namespace

// Copies the page setup, then the CH and CG members, from ASource. Appliquer and Apercu both use
// it, so the preview shows the same setup the sheets will receive.
void CopierReglagesPage(TFolio& ACible, const TFolio& ASource)
{
    ACible.CopierMiseEnPage(ASource);
    ACible.CH.Assign(ASource.CH);
    ACible.CG.Assign(ASource.CG);
}

// --- Model --------------------------------------------------------------------

TModeleDlg104::TModeleDlg104(TSchema& ASch, const TInfoImprimante& AImprimante)
    : Sch(ASch), Imprimante(AImprimante), FolioAct(std::make_unique<TFolio>())
{
    // FolioAct starts as a default sheet. When Dive.FActif names no sheet, the dialog edits that
    // default setup.
    if (const TFolio* visible = Sch.GetFolio(Sch.Dive.FActif))
        FolioAct->Assign(*visible);
    // DimPage is in hundredths of a millimetre, and the integer division drops the remainder:
    // 21050 gives 210.
    Largeur = FolioAct->DimPage.X / 100;
    Hauteur = FolioAct->DimPage.Y / 100;
    Marges = {FolioAct->MargeH / 100.0, FolioAct->MargeB / 100.0, FolioAct->MargeD / 100.0, FolioAct->MargeG / 100.0};
    // FActif can be below zero, so it is clamped to 0 before the default set is built from it.
    InitSetFolioUn(std::max(0, Sch.Dive.FActif), SetFolio);
    // A standard format takes its size from the format and the orientation rather than from the
    // stored page, overwriting the Largeur and Hauteur read just above.
    if (FolioAct->DimFormat != ftPerso)
        ChoisirFormat(FolioAct->DimFormat);
}

void TModeleDlg104::ChoisirFormat(TDimFormat AFormat)
{
    FolioAct->DimFormat = AFormat;
    // A custom size restores the width and height from the working page, which holds what
    // LireEntrees last wrote.
    if (AFormat == ftPerso) {
        Largeur = FolioAct->DimPage.X / 100;
        Hauteur = FolioAct->DimPage.Y / 100;
        return;
    }
    // For landscape the two sides are swapped: a format size of (21000, 29700) becomes Largeur 297
    // and Hauteur 210.
    TPoint p = DimensionFormat(AFormat);
    if (FolioAct->Orientation == poLandscape)
        std::swap(p.X, p.Y);
    Largeur = p.X / 100;
    Hauteur = p.Y / 100;
}

void TModeleDlg104::ChoisirOrientation(TPrinterOrientation AOrientation)
{
    FolioAct->Orientation = AOrientation;
    // A custom size is left as typed: turning the page does not swap its width and height.
    if (FolioAct->DimFormat != ftPerso)
        ChoisirFormat(FolioAct->DimFormat);
}

QString TModeleDlg104::TextePanInfo() const
{
    QString t = TexteFormat(FolioAct->DimFormat) + QStringLiteral(" ") + TexteOrientation(FolioAct->Orientation);
    // Only a custom size shows its dimensions, for example "( 150 x 200 mm )". Standard formats
    // are named by the format text alone.
    if (FolioAct->DimFormat == ftPerso)
        t += QStringLiteral(" ") + QStringLiteral("( ") + QString::number(Largeur) + QStringLiteral(" x ")
             + QString::number(Hauteur) + QStringLiteral(" ") + QStringLiteral("mm") + QStringLiteral(" )");
    return t;
}

void TModeleDlg104::LireEntrees()
{
    FolioAct->DimPage = {Largeur * 100, Hauteur * 100};
    // Margins are rounded, not truncated, so 12.34 mm, whose product with 100 may fall just below
    // 1234, still becomes 1234.
    FolioAct->MargeH = static_cast<int>(std::nearbyint(Marges[0] * 100));
    FolioAct->MargeB = static_cast<int>(std::nearbyint(Marges[1] * 100));
    FolioAct->MargeD = static_cast<int>(std::nearbyint(Marges[2] * 100));
    FolioAct->MargeG = static_cast<int>(std::nearbyint(Marges[3] * 100));
}

bool TModeleDlg104::AdapterMargesImprimante()
{
    int h = 0, b = 0, d = 0, g = 0;
    // The printer description is first turned to the page's orientation, so the margins read
    // belong to the sides of the page as laid out. On failure Marges keeps its values and the
    // caller skips the update.
    if (!LireMargesImprimante(h, b, d, false, g, TournerInfoImprimante(Imprimante, FolioAct->Orientation)))
        return false;
    Marges = {h / 100.0, b / 100.0, d / 100.0, g / 100.0};
    return true;
}

QString TModeleDlg104::QuestionImprimante() const
{
    // Without a printer there is nothing to compare, and the empty answer lets OK proceed without
    // a question.
    if (!ImprimantePresente(Imprimante))
        return QString();
    const TInfoImprimante info = TournerInfoImprimante(Imprimante, FolioAct->Orientation);
    int px = 0, py = 0;
    // The paper size comes from the turned description and is compared directly with DimPage, in
    // the same hundredths of a millimetre.
    LireDimPapierImprimante(px, py, FolioAct->Orientation == poLandscape, info);
    // A tolerance of one millimetre.
    const bool tropGrande = px + 100 < FolioAct->DimPage.X || py + 100 < FolioAct->DimPage.Y;
    int h = 0, b = 0, d = 0, g = 0;
    LireMargesImprimante(h, b, d, false, g, info);
    QString noms;
    // Each side whose margin is below the printer's is named, so one message lists all such sides
    // at once.
    if (FolioAct->MargeH < h)
        noms += QStringLiteral(" Haute");
    if (FolioAct->MargeB < b)
        noms += QStringLiteral(" ") + QStringLiteral("Basse");
    if (FolioAct->MargeD < d)
        noms += QStringLiteral(" ") + QStringLiteral("Droite");
    if (FolioAct->MargeG < g)
        noms += QStringLiteral(" ") + QStringLiteral("Gauche");
    QString q;
    // The message covers margins only, margins and size, or size only. Any non-empty message ends
    // with the question, and an empty string means OK needs no confirmation.
    if (!noms.isEmpty()) {
        q = QStringLiteral("Marge(s) ( ") + noms + QStringLiteral(" )") + QStringLiteral(" ") + QStringLiteral("trop petite(s)")
            + QStringLiteral("\r") + QStringLiteral("( Par comparaison à l'imprimante connectée )");
        if (tropGrande)
            q += QStringLiteral("\r\r") + QStringLiteral("et") + QStringLiteral("\r\r")
                 + QStringLiteral("L'imprimante connectée ne peut imprimer une page aussi grande") + QStringLiteral(".");
    } else if (tropGrande) {
        q = QStringLiteral("L'imprimante connectée ne peut imprimer une page aussi grande.");
    }
    if (!q.isEmpty())
        q += QStringLiteral("\r\rPoursuivre  ?");
    return q;
}

bool TModeleDlg104::VerifierSetFolio() const
{
    // Only "some sheets" is checked for an empty selection; the other two choices are not checked
    // here.
    if (Concernees == 2 && NombreFolioDuSet(SetApplique()) == 0) {
        AfficherMessage(QStringLiteral("Onglet ") + QStringLiteral("Feuille concernée") + QStringLiteral(": ")
                            + QStringLiteral("\r\r") + QStringLiteral("Il faut sélectionner au minimum 1 feuille")
                            + QStringLiteral("."),
                        mtWarning, mbOK);
        return false;
    }
    return true;
}

TSetFolio TModeleDlg104::SetApplique() const
{
    TSetFolio s;
    // Concernees follows the radio buttons: 1 means all sheets, 2 the chosen set, and any other
    // value the visible sheet alone.
    switch (Concernees) {
    case 1:
        s = Sch.ListFo.SetFolioTous();
        break;
    case 2:
        s = SetFolio;
        // The chosen set is passed through ListFo.VerifierSetFolio before it is used.
        Sch.ListFo.VerifierSetFolio(s);
        break;
    default:
        InitSetFolioUn(std::max(0, Sch.Dive.FActif), s);
        break;
    }
    return s;
}

void TModeleDlg104::Appliquer(const TSauverEtape& ASauver, const QString& ALegende)
{
    // The entries are written into FolioAct before anything else, so the sheets receive the values
    // on screen.
    LireEntrees();
    // The editing step is opened before any sheet changes and is confirmed by Valider only after
    // the order and sizes are recomputed.
    auto etape = ASauver(ALegende);
    const TSetFolio set = SetApplique();
    for (int k = 0; k < Sch.ListFo.Count(); ++k) {
        if (!IsFolioDansSet(k, set))
            continue;
        TFolio* f = Sch.ListFo.Folio(k);
        // Only the setup goes over: each sheet keeps its name, number, order and locks.
        CopierReglagesPage(*f, *FolioAct);
        f->CalculerCadreRepere();
        if (EffacerCartouche)
            f->EffacerCartouche();
    }
    // After the loop, the sheet order and the document's sheet dimensions are recomputed once for
    // all changed sheets.
    Sch.ListFo.InitOrdreFolio();
    Sch.CalculerDimFolio();
    etape->Valider();
}

// --- Form ---------------------------------------------------------------------

namespace {
TSaisieNombre* Saisie104(QWidget* AParent, const QString& ATexte, TModeSN AMode, double AMin, double AMax, const char* ANom)
{
    auto* s = new TSaisieNombre(AParent);
    s->setObjectName(QString::fromLatin1(ANom));
    s->SetTexte1(ATexte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetMode(AMode);
    // Only real entries (the margins) get two decimals; the size entries are whole millimetres.
    if (AMode == mReal)
        s->SetNbDecimale(2);
    s->SetMin(AMin);
    s->SetMax(AMax);
    return s;
}

// Draws the icon for border model AModele by building a throwaway one-sheet document with that
// model and rendering it through the same preview routine as the dialog.
QImage ImageModeleCadre(int AModele)
{
    TSchema sch;
    auto* f = new TFolio(QString(), QString(), 0, AModele);
    sch.ListFo.Add(f);
    f->SetModele(AModele);
    f->AffecterDimPage();
    // The page, the work area and the frame are computed in this order before drawing.
    f->CalculerDimTravail();
    f->CalculerCadreRepere();
    // 60 x 80 pixels matches LV1's icon size.
    QImage image(60, 80, QImage::Format_RGB32);
    TRecordListSch rls;
    TOptionApercuFolio o;
    DessinerApercuFolioImage(sch, rls, o, 0, image);
    return image;
}
} // namespace

// Builds the five pages into Pages in the same order as the tree items added later, since the tree
// selects a page by its item's index.
TDlg104::TDlg104(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent, const TInfoImprimante& AImprimante)
    : QDialog(AParent), m_modele(ASch, AImprimante), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg104"));
    m_legende = QStringLiteral("Mise en page");
    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut);
    TV = new QTreeWidget(this);
    TV->setHeaderHidden(true);
    TV->setFixedWidth(150);
    haut->addWidget(TV);
    Pages = new QStackedWidget(this);
    haut->addWidget(Pages, 1);

    // Format.
    auto* pFormat = new QWidget(Pages);
    auto* lf = new QGridLayout(pFormat);
    const char* noms[9] = {"RBA4", "RBA3", "RBA2", "RBA1", "RBA0", "RBUSLet", "RBUSLeg", "RBUSEx", "RBp"};
    const QString textes[9] = {QStringLiteral("A4 ( 210 x 297 mm )"), QStringLiteral("A3 ( 297 x 420 mm )"),
                               QStringLiteral("A2 ( 420 x 594 mm )"), QStringLiteral("A1 ( 594 x 840 mm )"),
                               QStringLiteral("A0 ( 840 x 1188 mm )"), QStringLiteral("Lettre US ( 216.9 x 279.4 mm )"),
                               QStringLiteral("Legal US ( 215.9 x 355.6 mm )"), QStringLiteral("Exécutif ( US 184.2 x 266.7 mm )"),
                               QStringLiteral("Taille personnelle:")};
    for (int i = 0; i < 9; ++i) {
        auto* rb = new QRadioButton(textes[i], pFormat);
        rb->setObjectName(QString::fromLatin1(noms[i]));
        // RBFormats[i] pairs with FormatsDlg104[i], so the ninth button is the custom size.
        RBFormats[static_cast<size_t>(i)] = rb;
        lf->addWidget(rb, i, 0, 1, 3);
        // Unchecking also fires toggled; only the newly checked button acts. The controls are read
        // first, so the model has the current orientation before the format sets the size.
        connect(rb, &QRadioButton::toggled, this, [this, i](bool c) {
            if (!c || InitEnCours)
                return;
            LireControles();
            m_modele.ChoisirFormat(FormatsDlg104[static_cast<size_t>(i)]);
            AfficherTaille();
            Apercu();
        });
    }
    RBp = RBFormats[8];
    SN1 = Saisie104(pFormat, QStringLiteral("Largeur"), mLongint, 1, 5000, "SN1");
    SN2 = Saisie104(pFormat, QStringLiteral("Hauteur"), mLongint, 1, 5000, "SN2");
    lf->addWidget(SN1, 9, 0);
    lf->addWidget(SN2, 10, 0);
    for (int i = 0; i < 4; ++i) {
        // Buttons 0 and 1 halve and double the width, and buttons 2 and 3 the height. They sit in
        // rows 9 and 10, beside SN1 and SN2.
        auto* b = new QPushButton(i % 2 == 0 ? QStringLiteral("/ 2") : QStringLiteral("x 2"), pFormat);
        b->setObjectName(QStringLiteral("BtnTaille%1").arg(i));
        BtnTaille[static_cast<size_t>(i)] = b;
        lf->addWidget(b, 9 + i / 2, 1 + i % 2);
        connect(b, &QPushButton::clicked, this, [this, i] {
            TSaisieNombre* s = i < 2 ? SN1 : SN2;
            const int v = s->ValeurI();
            s->SetValeurI(i % 2 == 0 ? TModeleDlg104::Diviser(v) : TModeleDlg104::Multiplier(v));
            // The halved or doubled value is read into the model before the summary is rebuilt.
            LireControles();
            PanInfo->setText(m_modele.TextePanInfo());
            Apercu();
        });
    }
    PanInfo = new TLibelle(pFormat);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    PanInfo->setFrameShape(QFrame::Panel);
    lf->addWidget(PanInfo, 11, 0, 1, 3);
    lf->setRowStretch(12, 1);
    Pages->addWidget(pFormat);

    // Orientation.
    auto* pOr = new QWidget(Pages);
    auto* lo = new QVBoxLayout(pOr);
    RB4 = new QRadioButton(QStringLiteral("Portrait"), pOr);
    RB4->setObjectName(QStringLiteral("RB4"));
    RB5 = new QRadioButton(QStringLiteral("Paysage"), pOr);
    RB5->setObjectName(QStringLiteral("RB5"));
    lo->addWidget(RB4);
    lo->addWidget(RB5);
    // Shape1 is a page outline; eventFilter turns clicks on it into an orientation switch.
    Shape1 = new TLibelle(pOr);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAutoFillBackground(true);
    Shape1->installEventFilter(this);
    lo->addWidget(Shape1);
    LabOr = new TLibelle(pOr);
    lo->addWidget(LabOr);
    lo->addStretch();
    for (QRadioButton* rb : {RB4, RB5})
        connect(rb, &QRadioButton::toggled, this, [this](bool c) {
            if (!c || InitEnCours)
                return;
            LireControles();
            // The new orientation swaps a standard format's sides in the model, and AfficherTaille
            // then shows them.
            m_modele.ChoisirOrientation(RB5->isChecked() ? poLandscape : poPortrait);
            // The printer's bands turn with the page.
            AfficherMargesImprimante();
            // With CB1 checked the margins follow the printer, so they are read again for the
            // turned page.
            if (CB1->isChecked())
                MontrerMargesImprimante();
            AfficherTaille();
            AfficherOrientation();
            Apercu();
        });
    Pages->addWidget(pOr);

    // Margins.
    auto* pMarges = new QWidget(Pages);
    auto* lm = new QGridLayout(pMarges);
    // Margins are accepted from 0 to 500 mm, with two decimals.
    SN3 = Saisie104(pMarges, QStringLiteral("Haute"), mReal, 0, 500, "SN3");
    SN4 = Saisie104(pMarges, QStringLiteral("Basse"), mReal, 0, 500, "SN4");
    SN5 = Saisie104(pMarges, QStringLiteral("Droite"), mReal, 0, 500, "SN5");
    SN6 = Saisie104(pMarges, QStringLiteral("Gauche"), mReal, 0, 500, "SN6");
    for (TSaisieNombre* s : {SN3, SN4, SN5, SN6}) {
        // Each margin change redraws the preview, and the preview itself reads all controls into
        // the model.
        s->OnChange = [this](QObject*) { Apercu(); };
    }
    lm->addWidget(SN3, 0, 0);
    lm->addWidget(SN4, 1, 0);
    lm->addWidget(SN5, 0, 1);
    lm->addWidget(SN6, 1, 1);
    CB1 = new QCheckBox(QStringLiteral("Adapter à l'imprimante actuellement connectée"), pMarges);
    CB1->setObjectName(QStringLiteral("CB1"));
    lm->addWidget(CB1, 2, 0, 1, 2);
    auto* gbImp = new QGroupBox(QStringLiteral("Marges de l'imprimante"), pMarges);
    auto* li = new QVBoxLayout(gbImp);
    LabMH = new TLibelle(gbImp);
    LabMB = new TLibelle(gbImp);
    LabMD = new TLibelle(gbImp);
    LabMG = new TLibelle(gbImp);
    for (QLabel* l : {LabMH, LabMB, LabMD, LabMG})
        li->addWidget(l);
    lm->addWidget(gbImp, 3, 0, 1, 2);
    CBMarge = new QCheckBox(QStringLiteral("Afficher les marges"), pMarges);
    CBMarge->setObjectName(QStringLiteral("CBMarge"));
    lm->addWidget(CBMarge, 4, 0);
    BtnInfo = new QPushButton(QStringLiteral("Informations"), pMarges);
    lm->addWidget(BtnInfo, 4, 1);
    lm->setRowStretch(5, 1);
    // Checking CB1 copies the printer's margins into the entries and locks them. Unchecking
    // unlocks the entries and keeps those values.
    connect(CB1, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            MontrerMargesImprimante();
        for (TSaisieNombre* s : {SN3, SN4, SN5, SN6})
            s->SetEnabled(!c);
        Apercu();
    });
    connect(CBMarge, &QCheckBox::toggled, this, [this] { Apercu(); });
    connect(BtnInfo, &QPushButton::clicked, this, [this] {
        QString s;
        TexteInfoImprimante(s, m_modele.Imprimante);
        AfficherMessage(s, mtInformation, mbOK);
    });
    Pages->addWidget(pMarges);

    // Border model.
    auto* pModele = new QWidget(Pages);
    auto* lmod = new QVBoxLayout(pModele);
    LV1 = new QListWidget(pModele);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setViewMode(QListView::IconMode);
    LV1->setIconSize(QSize(60, 80));
    // One icon per predefined border model. The row number is the model number that LireControles
    // stores in Modele.
    for (int i = 0; i < NbModeleCadre; ++i)
        LV1->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(ImageModeleCadre(i))),
                                         QStringLiteral("Modèle ") + QString::number(i)));
    lmod->addWidget(LV1);
    CBPerso = new QCheckBox(QStringLiteral("Modèle personnalisé"), pModele);
    CBPerso->setObjectName(QStringLiteral("CBPerso"));
    BtnPerso = new QPushButton(QStringLiteral("Personnaliser..."), pModele);
    BtnPerso->setObjectName(QStringLiteral("BtnPerso"));
    Label2 = new TLibelle(pModele);
    lmod->addWidget(CBPerso);
    lmod->addWidget(BtnPerso);
    lmod->addWidget(Label2);
    // A click while the custom model is checked still names the row after the warning, and
    // LireControles stores the selected row in Modele either way.
    connect(LV1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (CBPerso->isChecked())
            AfficherMessage(QStringLiteral("Pour utiliser un modèle prédéfini,\ril ne faut pas utiliser un modèle personnalisé."),
                            mtWarning, mbOK);
        Label2->setText(it->text());
        Apercu();
    });
    // A model chosen with the keys is the one OK takes: it is named as well.
    connect(LV1, &QListWidget::currentRowChanged, this, [this](int r) {
        // Ignored while Afficher selects the sheet's own model, and when the selection is cleared.
        if (InitEnCours || r < 0)
            return;
        Label2->setText(LV1->item(r)->text());
        Apercu();
    });
    connect(CBPerso, &QCheckBox::toggled, this, [this](bool c) {
        BtnPerso->setEnabled(c);
        // Leaving the custom model goes back to the predefined one the sheet
        // kept: shown, selected, and so applied, unless another is chosen.
        const int garde = m_modele.FolioAct->Modele;
        // Acts only when no row is selected, so a row the user picked is kept.
        if (!c && LV1->currentRow() < 0 && garde >= 0 && garde < NbModeleCadre)
            LV1->setCurrentRow(garde);
        Label2->setText(c ? QStringLiteral("Modèle personnalisé")
                          : QStringLiteral("Modèle ")
                                + QString::number(LV1->currentRow() >= 0 ? LV1->currentRow() : garde));
        Apercu();
    });
    connect(BtnPerso, &QPushButton::clicked, this, [this] {
        // FolioAct is brought up to date before TDlg124, which was built on that same working
        // sheet, reads it.
        LireControles();
        Dlg124->Modele().Lire();
        Dlg124->Afficher();
        // Only an accepted edit redraws the preview.
        if (ExecuterDialogue(*Dlg124) == QDialog::Accepted)
            Apercu();
    });
    Pages->addWidget(pModele);

    // Sheets concerned.
    auto* pFeuilles = new QWidget(Pages);
    auto* lfe = new QGridLayout(pFeuilles);
    RB100 = new QRadioButton(QStringLiteral("La feuille actuellement visible"), pFeuilles);
    RB100->setObjectName(QStringLiteral("RB100"));
    // Starts on the visible sheet, so Concernees is 0 until another choice is made.
    RB100->setChecked(true);
    Label100 = new TLibelle(pFeuilles);
    RB110 = new QRadioButton(QStringLiteral("Toutes les feuilles"), pFeuilles);
    RB110->setObjectName(QStringLiteral("RB110"));
    RB120 = new QRadioButton(QStringLiteral("Certaines feuilles"), pFeuilles);
    RB120->setObjectName(QStringLiteral("RB120"));
    Label120 = new TLibelle(pFeuilles);
    BtnSelFolio = new QPushButton(QStringLiteral("Sélectionner"), pFeuilles);
    BF1 = new TBarreFolio(pFeuilles);
    BF1->setFixedHeight(44);
    CBCart = new QCheckBox(QStringLiteral("Effacer le cartouche déjà existant"), pFeuilles);
    CBCart->setObjectName(QStringLiteral("CBCart"));
    lfe->addWidget(RB100, 0, 0);
    lfe->addWidget(Label100, 0, 1);
    lfe->addWidget(RB110, 1, 0);
    lfe->addWidget(RB120, 2, 0);
    lfe->addWidget(Label120, 2, 1);
    lfe->addWidget(BtnSelFolio, 3, 0);
    lfe->addWidget(BF1, 4, 0, 1, 2);
    lfe->addWidget(CBCart, 5, 0, 1, 2);
    lfe->setRowStretch(6, 1);
    // Each newly checked choice updates Concernees and the set's label.
    for (QRadioButton* rb : {RB100, RB110, RB120})
        connect(rb, &QRadioButton::toggled, this, [this](bool c) {
            if (c)
                AfficherSet();
        });
    connect(CBCart, &QCheckBox::toggled, this, [this] { Apercu(); });
    connect(BtnSelFolio, &QPushButton::clicked, this, [this] {
        // Opening the selection switches to "some sheets", even if the selection dialog is then
        // cancelled.
        RB120->setChecked(true);
        TDlg115 d(m_modele.Sch, this);
        d.SetFolio = m_modele.SetFolio;
        // Cancel keeps the previous set.
        if (ExecuterDialogue(d) == QDialog::Accepted)
            m_modele.SetFolio = d.SetFolio;
        AfficherSet();
    });
    // Only the user's clicks on the bar choose sheets; the dialog's own updates of the bar do not.
    BF1->OnLButtonUp = [this] {
        m_modele.SetFolio = BF1->SetFolio();
        RB120->setChecked(true);
        AfficherSet();
    };
    Pages->addWidget(pFeuilles);

    for (const QString& t : {QStringLiteral("Format"), QStringLiteral("Orientation"), QStringLiteral("Marges"),
                             QStringLiteral("Modèle"), QStringLiteral("Feuille concernée")})
        TV->addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
    // A null current item gives index -1, which is clamped to the first page.
    connect(TV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* it) { Pages->setCurrentIndex(std::max(0, TV->indexOfTopLevelItem(it))); });

    auto* droite = new QVBoxLayout;
    haut->addLayout(droite);
    ImAp = new TLibelle(this);
    ImAp->setObjectName(QStringLiteral("ImAp"));
    ImAp->setFixedSize(LargeurApercu104, HauteurApercu104);
    LabIm1 = new TLibelle(this);
    LabIm1->setWordWrap(true);
    Label5 = new TLibelle(this);
    droite->addWidget(ImAp);
    droite->addWidget(LabIm1);
    droite->addWidget(Label5);
    droite->addStretch();

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString sujetAide = QStringLiteral("Dlg104_MiseEnPage");
    connect(boutons, &QDialogButtonBox::helpRequested, this, [sujetAide] { AfficherAide(1, sujetAide); });
    principal->addWidget(boutons);

    // LireControles reads controls created after SN1 and SN2, so this handler is attached only
    // once they all exist.
    for (TSaisieNombre* s : {SN1, SN2})
        s->OnChange = [this](QObject*) {
            if (InitEnCours)
                return;
            // The summary names the size just typed, not the one before it.
            LireControles();
            PanInfo->setText(m_modele.TextePanInfo());
            Apercu();
        };

    // Dlg124 is given the model's working sheet, FolioAct, and no editing-step callback.
    Dlg124 = new TDlg124(*m_modele.FolioAct, TSauverEtape(), this);
    // Runs last, once Dlg124 and every handler exist: it fills the controls from the model and
    // draws the first preview.
    Afficher();
}

TDlg104::~TDlg104()
{
    // CBMarge's state is saved when the dialog is destroyed; Afficher loads it again, checked by
    // default.
    SauverCaseACocher(this, CheminFichierIni(4), CBMarge);
}

void TDlg104::Afficher()
{
    // Handlers stay silent while the controls are set, so no partial value is read back into the
    // model. The single preview is drawn at the end.
    InitEnCours = true;
    TSchema& sch = m_modele.Sch;
    TFolio& f = *m_modele.FolioAct;
    QString titre = m_legende + QStringLiteral(" ") + QStringLiteral("( ") + QStringLiteral("Feuille visible")
                    + QStringLiteral(": ") + sch.TexteFolioVisible(0) + QStringLiteral(" )");
    // Without a printer, CB1 is disabled and the title carries Label5's text.
    const bool imprimante = AfficherNomImprimante(Label5, m_modele.Imprimante);
    CB1->setEnabled(imprimante);
    if (!imprimante)
        titre += QStringLiteral(" ") + Label5->text();
    setWindowTitle(titre);

    for (size_t i = 0; i < FormatsDlg104.size(); ++i)
        if (FormatsDlg104[i] == f.DimFormat)
            RBFormats[i]->setChecked(true);
    (f.Orientation == poLandscape ? RB5 : RB4)->setChecked(true);
    SN3->SetValeurR(m_modele.Marges[0]);
    SN4->SetValeurR(m_modele.Marges[1]);
    SN5->SetValeurR(m_modele.Marges[2]);
    SN6->SetValeurR(m_modele.Marges[3]);
    // The tips' initial values are the sheet's margins the entries open with.
    for (TSaisieNombre* s : {SN3, SN4, SN5, SN6})
        s->SetValeursHint(5);
    ChargerCaseACocher(this, CheminFichierIni(4), CBMarge, true);

    AfficherMargesImprimante();

    CBPerso->setChecked(f.ModelePerso);
    BtnPerso->setEnabled(f.ModelePerso);
    // An out-of-range model leaves LV1 without a selection, so LireControles keeps the sheet's
    // Modele.
    if (!f.ModelePerso && f.Modele >= 0 && f.Modele < NbModeleCadre)
        LV1->setCurrentRow(f.Modele);
    Label2->setText(f.ModelePerso ? QStringLiteral("Modèle personnalisé") : QStringLiteral("Modèle ") + QString::number(f.Modele));

    const int n = sch.ListFo.Count();
    Label100->setText(QStringLiteral("( ") + sch.TexteFolioVisible(0) + QStringLiteral(" )"));
    // The sheet count is appended to the button's text.
    RB110->setText(RB110->text() + QStringLiteral(" ") + QStringLiteral("( ") + QString::number(n) + QStringLiteral(" )"));
    for (QWidget* w : std::initializer_list<QWidget*>{RB110, RB120, BtnSelFolio, Label120})
        w->setEnabled(n > 1);
    // The saved set is read under the dialog's object name, given the visible sheet's index. It is
    // then checked against the document before BF1 shows it.
    LireSetFolioDefaut(objectName(), CheminFichierIni(4), std::max(0, sch.Dive.FActif), m_modele.SetFolio);
    sch.ListFo.VerifierSetFolio(m_modele.SetFolio);
    BF1->SetNbFolio(n);
    BF1->ModifierSetFolio(m_modele.SetFolio);
    AfficherTaille();
    AfficherOrientation();
    AfficherSet();
    TV->setCurrentItem(TV->topLevelItem(0));
    // InitEnCours is cleared before Apercu, which returns at once while it is set.
    InitEnCours = false;
    Apercu();
}

void TDlg104::AfficherTaille()
{
    // The entries and the halve/double buttons are enabled only when TailleModifiable allows it.
    const bool perso = m_modele.TailleModifiable();
    // The previous flag is restored rather than cleared, so a call from within Afficher keeps the
    // handlers muted. Setting the values does not trigger LireControles through SN1/SN2's
    // OnChange.
    const bool init = InitEnCours;
    InitEnCours = true;
    SN1->SetValeurI(m_modele.Largeur);
    SN2->SetValeurI(m_modele.Hauteur);
    InitEnCours = init;
    SN1->SetEnabled(perso);
    SN2->SetEnabled(perso);
    for (QPushButton* b : BtnTaille)
        b->setEnabled(perso);
    PanInfo->setText(m_modele.TextePanInfo());
}

void TDlg104::AfficherOrientation()
{
    const bool paysage = m_modele.FolioAct->Orientation == poLandscape;
    // The outline's sides swap with the orientation: 149 x 213 pixels upright, 213 x 149 turned.
    Shape1->setFixedSize(paysage ? QSize(213, 149) : QSize(149, 213));
    LabOr->setText(TexteOrientation(m_modele.FolioAct->Orientation));
}

void TDlg104::AfficherSet()
{
    // The same encoding as SetApplique: 0 is the visible sheet, 1 all sheets, 2 the chosen set.
    m_modele.Concernees = RB110->isChecked() ? 1 : RB120->isChecked() ? 2 : 0;
    Label120->setText(QStringLiteral("( ") + m_modele.Sch.TexteSetFolio(m_modele.SetFolio, 2, m_modele.Sch.ListFo.Count())
                      + QStringLiteral(" )"));
    // BF1 is rewritten only when its set differs, which skips the update after a click on the bar
    // itself.
    if (BF1->SetFolio() != m_modele.SetFolio)
        BF1->ModifierSetFolio(m_modele.SetFolio);
}

void TDlg104::AfficherMargesImprimante()
{
    int h = 0, b = 0, d = 0, g = 0;
    const bool marges = LireMargesImprimante(h, b, d, false, g,
                                             TournerInfoImprimante(m_modele.Imprimante, m_modele.FolioAct->Orientation));
    // Converts hundredths of a millimetre to text: 1234 becomes "12.34 mm".
    const auto mm = [](int v) { return QString::number(v / 100.0, 'f', 2) + QStringLiteral(" ") + QStringLiteral("mm"); };
    if (marges) {
        LabMH->setText(QStringLiteral("Marge haute: ") + mm(h));
        LabMB->setText(QStringLiteral("Marge basse: ") + mm(b));
        LabMD->setText(QStringLiteral("Marge droite: ") + mm(d));
        LabMG->setText(QStringLiteral("Marge gauche: ") + mm(g));
    } else {
        // On failure the first label carries the error, and the other three are hidden.
        LabMH->setText(QStringLiteral("Erreur lors de la lecture des marges"));
        for (QLabel* l : {LabMB, LabMD, LabMG})
            l->hide();
    }
}

void TDlg104::MontrerMargesImprimante()
{
    // If the printer's margins cannot be read, the entries keep their values.
    if (!m_modele.AdapterMargesImprimante())
        return;
    // Each entry's change reads all four back into the model: the ones not
    // yet shown would put their old values over the printer's.
    const bool init = InitEnCours;
    InitEnCours = true;
    SN3->SetValeurR(m_modele.Marges[0]);
    SN4->SetValeurR(m_modele.Marges[1]);
    SN5->SetValeurR(m_modele.Marges[2]);
    SN6->SetValeurR(m_modele.Marges[3]);
    InitEnCours = init;
}

void TDlg104::LireControles()
{
    TFolio& f = *m_modele.FolioAct;
    // An invalid entry leaves the model's last valid value in place, so a half-typed number is not
    // read.
    if (SN1->ValeurValide(false))
        m_modele.Largeur = SN1->ValeurI();
    if (SN2->ValeurValide(false))
        m_modele.Hauteur = SN2->ValeurI();
    const std::array<TSaisieNombre*, 4> marges{SN3, SN4, SN5, SN6};
    for (size_t i = 0; i < 4; ++i)
        if (marges[i]->ValeurValide(false))
            m_modele.Marges[i] = marges[i]->ValeurR();
    f.Orientation = RB5->isChecked() ? poLandscape : poPortrait;
    f.ModelePerso = CBPerso->isChecked();
    // With no row selected, Modele keeps the sheet's own model.
    if (LV1->currentRow() >= 0)
        f.Modele = LV1->currentRow();
    m_modele.EffacerCartouche = CBCart->isChecked();
    m_modele.Concernees = RB110->isChecked() ? 1 : RB120->isChecked() ? 2 : 0;
    // Finally the sizes and margins are converted into FolioAct.
    m_modele.LireEntrees();
}

bool TDlg104::EntreesValides(bool AAvertir) const
{
    // Stops at the first invalid entry; AAvertir is passed on to decide whether it warns.
    for (TSaisieNombre* s : {SN1, SN2, SN3, SN4, SN5, SN6})
        if (!s->ValeurValide(AAvertir))
            return false;
    return true;
}

void TDlg104::Apercu()
{
    // No drawing while the dialog writes its own controls.
    if (InitEnCours)
        return;
    ImAp->clear();
    LabIm1->clear();
    if (!EntreesValides(false)) {
        LabIm1->setText(QStringLiteral("Aperçu de la feuille impossible"));
        return;
    }
    LireControles();
    // The preview is drawn only when a printer is present.
    if (!ImprimantePresente(m_modele.Imprimante)) {
        LabIm1->setText(QStringLiteral("Aucune imprimante connectée"));
        return;
    }
    TSchema& sch = m_modele.Sch;
    TSchema apercu;
    auto* f = new TFolio(QString(), QString(), 0, 0);
    apercu.ListFo.Add(f);
    // The visible sheet is duplicated into the throwaway document's only sheet, and its setup is
    // then replaced by the working copy. The real document is only read.
    apercu.DupliquerUnFolio(sch, sch.Dive.FActif, 0, nullptr);
    CopierReglagesPage(*f, *m_modele.FolioAct);
    // The title block is cleared and, unless CBCart asks to erase it, copied back from the visible
    // sheet, matching what Appliquer does with EffacerCartouche.
    f->EffacerCartouche();
    f->CalculerCadreRepere();
    // Margins are drawn in the preview only when CBMarge is checked.
    if (CBMarge->isChecked())
        f->VisualiserMarge();
    if (!CBCart->isChecked())
        if (const TFolio* visible = sch.GetFolio(sch.Dive.FActif))
            f->CopierCartouche_Un(*visible, 0);
    apercu.CalculerDimFolio();
    QImage image(LargeurApercu104, HauteurApercu104, QImage::Format_RGB32);
    TRecordListSch rls;
    TOptionApercuFolio o;
    DessinerApercuFolioImage(apercu, rls, o, 0, image);
    ImAp->setPixmap(QPixmap::fromImage(image));
}

bool TDlg104::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // A left press on the outline checks the other orientation button, whose toggled handler
    // updates the model and the preview. The event is consumed.
    if (AObjet == Shape1 && PresseGauche(AEvent)) {
        (RB4->isChecked() ? RB5 : RB4)->setChecked(true);
        return true;
    }
    return QDialog::eventFilter(AObjet, AEvent);
}

void TDlg104::accept()
{
    // The controls are read before the sheet set is checked, so Concernees reflects the radios.
    LireControles();
    if (!m_modele.VerifierSetFolio())
        return;
    // Each entry is checked with its field name for the warning, stopping at the first invalid
    // one.
    if (!SN1->ValeurValide(QStringLiteral("Largeur")) || !SN2->ValeurValide(QStringLiteral("Hauteur"))
        || !SN3->ValeurValide(QStringLiteral("Marge haute")) || !SN4->ValeurValide(QStringLiteral("Marge basse"))
        || !SN5->ValeurValide(QStringLiteral("Marge droite")) || !SN6->ValeurValide(QStringLiteral("Marge gauche")))
        return;
    // Read again after all six entries pass, so the printer question and Appliquer use the
    // validated values.
    LireControles();
    const QString q = m_modele.QuestionImprimante();
    // Any answer but Yes keeps the dialog open.
    if (!q.isEmpty() && AfficherMessage(q, mtWarning, mbYesNo) != mrYes)
        return;
    // The window title, which includes the visible sheet's text, names the editing step.
    m_modele.Appliquer(m_sauver, windowTitle());
    QDialog::accept();
}
