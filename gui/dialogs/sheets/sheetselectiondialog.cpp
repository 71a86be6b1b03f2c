/*
 * Lets the user tick the document's sheets in a check list, by range, with the Aucune and Toutes
 * buttons or on the sheet bar, and previews one sheet at a time. TModeleDlg115 keeps one tick per
 * sheet in Coches and rebuilds SetFolio from them. The form never edits SetFolio directly but
 * always goes through the ticks and then AfficherCoches. Initialisation waits for the first show
 * so that the fields the caller sets after construction are read. OK reads the list once more
 * before the model's checks, and the m_interne flag keeps the form's own tick updates from being
 * taken for the user's.
 */
#include "gui/dialogs/sheets/sheetselectiondialog.h"

#include "core/foundation/files.h"
#include "core/model/document/folio.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/saisienombre.h"
#include "gui/platform/buttonpictures.h"
#include "gui/platform/textesimple.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

// --- Model --------------------------------------------------------------------

QString TModeleDlg115::TexteLigne(int AFolio) const
{
    // Each line starts with the sheet's public text; the mode only adds a detail in brackets, and
    // a sheet the document does not return keeps the bare text.
    QString t = Sch.TexteFolioPublic(AFolio);
    const TFolio* f = Sch.GetFolio(AFolio);
    if (!f)
        return t;
    switch (Mode) {
    case m115_Taille:
        t += QStringLiteral(" ( ") + TexteFormat(f->DimFormat) + QLatin1Char(' ') + TexteOrientation(f->Orientation)
             + QStringLiteral(" )");
        break;
    case m115_NbSymb:
        // A count of zero adds nothing, so a sheet with no symbol shows only its text, while 3
        // symbols add " ( 3 symbole(s) )".
        if (const int n = Sch.ListS.NbSymbole(AFolio); n > 0)
            t += QStringLiteral(" ( ") + QString::number(n) + QStringLiteral(" symbole(s) )");
        break;
    case m115_NbTeCart:
        if (const int n = f->LCartoucheTex.Count(); n > 0)
            t += QStringLiteral(" ( ") + QString::number(n) + QStringLiteral(" texte(s) cartouche )");
        break;
    default:
        break;
    }
    return t;
}

void TModeleDlg115::Preparer()
{
    // Every tick is cleared and sized to the sheet count before the set is read, so no tick left
    // from an earlier call remains.
    Coches.assign(static_cast<size_t>(NbFolio()), false);
    // In one-sheet mode the caller's set is replaced by FolioChoisi alone, or emptied when
    // FolioChoisi is negative or above FolioMaxSet.
    if (ImposerSelectionUnSeul) {
        if (FolioChoisi >= 0 && FolioChoisi <= FolioMaxSet)
            InitSetFolioUn(FolioChoisi, SetFolio);
        else
            ViderSetFolio(SetFolio);
    }
    CocherSelonSet(SetFolio);
}

void TModeleDlg115::CocherSelonSet(const TSetFolio& ASet)
{
    // Sheets beyond FolioMaxParcours stay unticked even when the set holds them.
    for (int f = 0; f < NbFolio(); ++f)
        Coches[static_cast<size_t>(f)] = f <= FolioMaxParcours && IsFolioDansSet(f, ASet);
}

void TModeleDlg115::CocherTout(bool ACoche)
{
    // Keeps the size, so the ticks still match the sheets one to one.
    Coches.assign(Coches.size(), ACoche);
}

void TModeleDlg115::ReconstruireSet()
{
    // The set is emptied first, so a sheet unticked since the last rebuild drops out of it.
    ViderSetFolio(SetFolio);
    for (int f = 0; f < static_cast<int>(Coches.size()); ++f)
        if (Coches[static_cast<size_t>(f)])
            AjouterFolioAuSet(f, SetFolio);
}

int TModeleDlg115::PremierCoche() const
{
    for (int f = 0; f < static_cast<int>(Coches.size()); ++f)
        if (Coches[static_cast<size_t>(f)])
            return f;
    return -1;
}

QString TModeleDlg115::TexteNb() const
{
    // Counts the set, not the ticks, so the set must be rebuilt first, as AfficherCoches does; 2
    // sheets in the set of 7 give "[ 2 / 7 ]".
    return QStringLiteral("[ ") + QString::number(NombreFolioDuSet(SetFolio)) + QStringLiteral(" / ")
           + QString::number(NbFolio()) + QStringLiteral(" ]");
}

QString TModeleDlg115::TexteInfo() const
{
    return Sch.TexteSetFolio(SetFolio, 4, NbFolio());
}

bool TModeleDlg115::Appliquer(int AMin, int AMax)
{
    // A reversed range ticks nothing.
    if (AMin > AMax) {
        AfficherMessage(QStringLiteral("La feuille Min est supérieure à la feuille Max."), mtWarning, mbOK);
        return false;
    }
    // The range is clipped to 1..NbFolio and shifted to indexes from 0: Min 2 and Max 9 on 4
    // sheets tick indexes 1 to 3. Ticks already set stay set.
    for (int n = std::max(AMin, 1); n <= std::min(AMax, NbFolio()); ++n)
        Coches[static_cast<size_t>(n - 1)] = true;
    ReconstruireSet();
    return true;
}

bool TModeleDlg115::Valider()
{
    // Rebuilt first so that the checks count the ticks as they are now.
    ReconstruireSet();
    const int n = NombreFolioDuSet(SetFolio);
    QString refus;
    // The first refusal met wins: an empty set, then every sheet when that is not allowed, then
    // two or more sheets in one-sheet mode.
    if (n == 0)
        refus = QStringLiteral("Il faut sélectionner au minimum 1 feuille.");
    else if (!AutoriserSelectionDeTous && n == NbFolio())
        refus = QStringLiteral("Il est impossible de sélectionner toutes les feuilles.");
    else if (ImposerSelectionUnSeul && n >= 2)
        refus = QStringLiteral("Il faut sélectionner une seule feuille.");
    if (!refus.isEmpty()) {
        AfficherMessage(refus, mtWarning, mbOK);
        return false;
    }
    // FolioChoisi changes only once every check has passed, and becomes the lowest ticked sheet.
    if (ImposerSelectionUnSeul)
        FolioChoisi = PremierCoche();
    return true;
}

// --- Form ---------------------------------------------------------------------

TDlg115::TDlg115(const TSchema& ASch, QWidget* AParent) : QDialog(AParent), m_modele(ASch)
{
    setObjectName(QStringLiteral("Dlg115"));
    setWindowTitle(QStringLiteral("Sélectionner des feuilles"));
    InitOptionApercuFolio(OAF);

    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut);

    auto* gauche = new QVBoxLayout;
    haut->addLayout(gauche, 1);
    LabCLB = new TLibelle(QStringLiteral("Feuilles concernées"), this);
    gauche->addWidget(LabCLB);
    CLB = new QListWidget(this);
    CLB->setObjectName(QStringLiteral("CLB"));
    CLB->setMinimumWidth(320);
    // The filter lets eventFilter see Shift being released in the list.
    CLB->installEventFilter(this);
    gauche->addWidget(CLB, 1);
    auto* tous = new QHBoxLayout;
    BtnAucune = new QPushButton(QStringLiteral("Aucune"), this);
    BtnToutes = new QPushButton(QStringLiteral("Toutes"), this);
    tous->addWidget(BtnAucune);
    tous->addWidget(BtnToutes);
    tous->addStretch();
    gauche->addLayout(tous);
    auto* plage = new QHBoxLayout;
    SNMin = new TSaisieNombre(this);
    SNMin->setObjectName(QStringLiteral("SNMin"));
    SNMin->SetTexte1(QStringLiteral("Min"));
    SNMax = new TSaisieNombre(this);
    SNMax->setObjectName(QStringLiteral("SNMax"));
    SNMax->SetTexte1(QStringLiteral("Max"));
    for (TSaisieNombre* sn : {SNMin, SNMax}) {
        sn->SetMode(mLongint);
        sn->SetAfficherT2(false);
    }
    BtnAppliquer = new QPushButton(QStringLiteral("Appliquer"), this);
    plage->addWidget(SNMin);
    plage->addWidget(SNMax);
    plage->addWidget(BtnAppliquer);
    plage->addStretch();
    gauche->addLayout(plage);
    LabNb = new TLibelle(this);
    LabNb->setObjectName(QStringLiteral("LabNb"));
    gauche->addWidget(LabNb);
    PanInfo = new TLibelle(this);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    PanInfo->setFrameShape(QFrame::Panel);
    PanInfo->setFrameShadow(QFrame::Sunken);
    PanInfo->setWordWrap(true);
    gauche->addWidget(PanInfo);

    auto* droite = new QVBoxLayout;
    haut->addLayout(droite);
    // Names the sheet shown, of any length: shortened, whole in the tip.
    LabAp = new TLabelAbrege(this);
    LabAp->setText(QStringLiteral("Aperçu"));
    droite->addWidget(LabAp);
    ImAp = new TLibelle(this);
    ImAp->setFixedSize(360, 255);
    ImAp->setFrameShape(QFrame::Box);
    droite->addWidget(ImAp);
    LabIm1 = new TLibelle(this);
    droite->addWidget(LabIm1);
    droite->addStretch();

    BarreFolio = new TBarreFolio(this);
    BarreFolio->setObjectName(QStringLiteral("BarreFolio"));
    BarreFolio->setFixedSize(763, 44);
    principal->addWidget(BarreFolio);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    BtnOK = boutons->button(QDialogButtonBox::Ok);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg115::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg115::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg115_SelectionnerFeuille")); });
    principal->addWidget(boutons);

    // Each button goes through the model and then AfficherCoches, which puts the ticks in the list
    // and rebuilds the set, the bar and the counters.
    connect(BtnAucune, &QPushButton::clicked, this, [this] {
        m_modele.CocherTout(false);
        AfficherCoches();
    });
    connect(BtnToutes, &QPushButton::clicked, this, [this] {
        m_modele.CocherTout(true);
        AfficherCoches();
    });
    connect(BtnAppliquer, &QPushButton::clicked, this, [this] {
        // Both entries must be valid or nothing happens; a refused range leaves the list as it
        // was.
        if (!SNMin->ValeurValide(true) || !SNMax->ValeurValide(true))
            return;
        if (m_modele.Appliquer(SNMin->ValeurI(), SNMax->ValeurI()))
            AfficherCoches();
    });
    // Tick changes made by the form itself are skipped through m_interne; only the user's clicks
    // read the list back into the model.
    connect(CLB, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!m_interne)
            ChangementCoches();
    });
    connect(CLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { Apercu(CLB->row(i)); });
    // A press on the bar's P or M buttons shows no preview; anywhere else the sheet under the
    // press is previewed, when there is one.
    BarreFolio->OnLButtonDown = [this] {
        const TPositionCurseur pc = BarreFolio->PositionCurseur();
        if (pc == pcSurBoutonP || pc == pcSurBoutonM)
            return;
        const int folio = BarreFolio->Modele().FolioDePosition(BarreFolio->Modele().OldIndexPosition);
        if (folio >= 0)
            Apercu(folio);
    };
    // On release the bar's own set becomes the ticks, and the list, the counters and the model's
    // set follow it.
    BarreFolio->OnLButtonUp = [this] {
        m_modele.CocherSelonSet(BarreFolio->SetFolio());
        AfficherCoches();
    };
}

TDlg115::~TDlg115() = default;

void TDlg115::showEvent(QShowEvent* AEvent)
{
    // Runs once, at the first show, so the mode and set the caller assigns after construction are
    // used; later shows keep the user's state.
    if (!m_initialise) {
        m_initialise = true;
        Initialiser();
    }
    QDialog::showEvent(AEvent);
}

void TDlg115::Initialiser()
{
    AppliquerGlyphesBoutons(this);
    // Read once here; Apercu uses it only for the notice under the preview.
    m_sansImprimante = QPrinterInfo::availablePrinters().isEmpty();
    const bool unSeul = m_modele.ImposerSelectionUnSeul;
    // One-sheet mode allows a single selected line and disables the range entry.
    CLB->setSelectionMode(unSeul ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    if (unSeul)
        setWindowTitle(QStringLiteral("Sélectionner une feuille"));
    BtnAppliquer->setEnabled(!unSeul);
    SNMin->SetEnabled(!unSeul);
    SNMax->SetEnabled(!unSeul);
    const int n = m_modele.NbFolio();
    for (TSaisieNombre* sn : {SNMin, SNMax}) {
        sn->SetMin(1);
        // With no sheet the bounds stay 1..1, so the entries still have a valid range.
        sn->SetMax(std::max(1, n));
    }
    SNMin->SetValeurI(1);
    SNMax->SetValeurI(std::max(1, n));

    // Must come before AfficherCoches, which reads one tick from Coches for each list line.
    m_modele.Preparer();
    // Items are created with m_interne set, so the itemChanged signals they raise do not read the
    // still unticked list back over the ticks Preparer made.
    m_interne = true;
    CLB->clear();
    for (int f = 0; f < n; ++f) {
        auto* i = new QListWidgetItem(m_modele.TexteLigne(f), CLB);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    m_interne = false;

    BarreFolio->SetNbFolio(n);
    TControleParent c;
    c.FolioVisible = m_modele.Sch.Dive.FActif;
    BarreFolio->SetControleParent(c);
    AfficherCoches();
    const int premier = m_modele.PremierCoche();
    // Previews the first ticked sheet, or the first sheet when none is ticked.
    Apercu(premier >= 0 ? premier : 0);
}

void TDlg115::AfficherCoches()
{
    // Without the flag each setCheckState would call ChangementCoches, which calls AfficherCoches
    // again.
    m_interne = true;
    for (int f = 0; f < CLB->count(); ++f)
        CLB->item(f)->setCheckState(m_modele.Coches[static_cast<size_t>(f)] ? Qt::Checked : Qt::Unchecked);
    m_interne = false;
    // The set follows the ticks before the bar and the counters read it.
    m_modele.ReconstruireSet();
    BarreFolio->ModifierSetFolio(m_modele.SetFolio);
    AfficherCompteurs();
}

void TDlg115::ChangementCoches()
{
    // The list's states replace every tick; AfficherCoches then brings the set, the bar and the
    // counters in line.
    for (int f = 0; f < CLB->count(); ++f)
        m_modele.Coches[static_cast<size_t>(f)] = CLB->item(f)->checkState() == Qt::Checked;
    AfficherCoches();
}

void TDlg115::AfficherCompteurs()
{
    LabNb->setText(m_modele.TexteNb());
    PanInfo->setText(m_modele.TexteInfo());
}

void TDlg115::Apercu(int AFolio)
{
    // Kept even for an invalid sheet, whose preview is blanked.
    IndexFolio = AFolio;
    if (!m_modele.Sch.FolioValide(AFolio)) {
        LabAp->setText(QStringLiteral("Feuille non valide"));
        ImAp->setPixmap(QPixmap());
        return;
    }
    LabAp->setText(m_modele.Sch.TexteFolioPublic(AFolio));
    // The preview needs no printer here; the notice still tells that the
    // printed pages may differ from what is shown.
    LabIm1->setText(m_sansImprimante ? QStringLiteral("Aucune imprimante connectée") : QString());
    // Drawn at the preview label's fixed size of 360 by 255.
    QImage image(ImAp->size(), QImage::Format_RGB32);
    DessinerApercuFolioImage(m_modele.Sch, RLS, OAF, AFolio, image);
    ImAp->setPixmap(QPixmap::fromImage(image));
}

void TDlg115::accept()
{
    // The list is read once more so that the ticks checked are the ones shown; on a refusal the
    // dialog stays open.
    ChangementCoches();
    if (m_modele.Valider())
        QDialog::accept();
}

bool TDlg115::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Releasing Shift after a multi-line selection ticks every selected line.
    if (AObjet == CLB && AEvent->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Shift
        && CLB->selectionMode() == QAbstractItemView::ExtendedSelection) {
        // Only adds ticks, and a single selected line changes nothing; the event still goes on to
        // the base filter.
        const QList<QListWidgetItem*> choisis = CLB->selectedItems();
        if (choisis.size() > 1) {
            for (QListWidgetItem* i : choisis)
                m_modele.Coches[static_cast<size_t>(CLB->row(i))] = true;
            AfficherCoches();
        }
    }
    return QDialog::eventFilter(AObjet, AEvent);
}
