/*
 * Runs the new-file dialog, which offers four choices: a blank sheet sized to the printer, the
 * default template, a template picked from the folder's list, or a blank template. It previews
 * either the page shape or the sheets of a template. Every change of choice goes through
 * ChoisirOption, which enables the matching labels, loads the template to preview through
 * ApercuModele and redraws through DessinerApercu. The loaded schema and its file name are kept
 * between calls, so reselecting the same template does not read it again. CalculerFormePage turns
 * the printer's page into the shape drawn for the blank sheet. The dialog's state is read from and
 * written to the dialog-state file only when AEtat is set.
 */
#include "gui/shell/nouveaufichier.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/numbers.h"
#include "core/foundation/records.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/render/apercufolio.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/labelabrege.h"
#include "gui/platform/textesimple.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString TexteChoisirModele = QStringLiteral("Il faut sélectionner un modèle");

void TexteErreurRouge(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    CouleurTexteActif(l, Qt::red);
}

} // namespace

// Page sizes are in hundredths of a millimetre, as LigneC shows: 21000 becomes "210,00"-style text
// followed by mm. The shape keeps the page's proportions within the panel.
TFormePage CalculerFormePage(const TInfoImprimante& AImprimante, bool APortrait, QSize APanneau)
{
    TFormePage f;
    const int h = APanneau.height();
    const int w = APanneau.width();
    if (!AImprimante.Presente) {
        f.LigneA = QStringLiteral("Aucune imprimante connectée");
        f.LigneB = QStringLiteral("Défaut: A4 / Portrait");
        // Without a printer, the shape is always the fixed A4 portrait one, whatever APortrait
        // says: a panel 212 high gives a shape 148 wide, since lround(148.4) is 148.
        f.Taille = QSize(static_cast<int>(std::lround(h * 0.7)), h);
        f.Page.X = 21000;
        f.Page.Y = 29700;
        f.Page.Orientation = poPortrait;
        return f;
    }
    f.LigneA = QStringLiteral("Imprimante: ") + AImprimante.Nom;
    LirePageImprimante(APortrait ? poPortrait : poLandscape, true, f.Page, AImprimante);
    // Clamping to 1 keeps a zero page size from dividing by zero.
    const int x = std::max(f.Page.X, 1);
    const int y = std::max(f.Page.Y, 1);
    if (APortrait) {
        // Portrait keeps the panel's height and scales the width. A 21000 x 29700 page in a 300 x
        // 212 panel gives 212 * 21000 / 29700 = 149. The product is taken in long long so that it
        // cannot overflow int.
        f.Taille = QSize(static_cast<int>(static_cast<long long>(h) * x / y), h);
        f.LigneB = QStringLiteral("Portrait");
    } else {
        // Landscape keeps the panel's width instead: a 29700 x 21000 page gives a height of 300 *
        // 21000 / 29700 = 212.
        f.Taille = QSize(w, static_cast<int>(static_cast<long long>(w) * y / x));
        f.LigneB = QStringLiteral("Paysage");
    }
    f.LigneC = TexteReel(2, f.Page.X / 100.0) + QStringLiteral(" x ") + TexteReel(2, f.Page.Y / 100.0)
               + QStringLiteral(" ") + QStringLiteral("mm");
    return f;
}

TDlg119::TDlg119(const QString& ADossierModeles, bool AEtat, QWidget* AParent)
    : QDialog(AParent), m_dossier(ADossierModeles), m_etat(AEtat)
{
    setObjectName(QStringLiteral("Dlg119"));
    setWindowTitle(QStringLiteral("Nouveau fichier"));
    auto* haut = new QVBoxLayout(this);
    auto* schema = new QGroupBox(QStringLiteral("Nouveau schéma à partir"));
    auto* gs = new QVBoxLayout(schema);
    RB1 = new QRadioButton(QStringLiteral("D'une feuille vierge, de la dimension de l'imprimante"));
    RB1->setObjectName(QStringLiteral("RB1"));
    Label3 = new TLabelAbrege;
    Label3->setObjectName(QStringLiteral("Label3"));
    PanOrient = new QWidget;
    PanOrient->setObjectName(QStringLiteral("PanOrient"));
    // The orientation shows for a blank sheet only; its place stays, so that
    // the dialog keeps its size as the choice changes.
    QSizePolicy placeGardee = PanOrient->sizePolicy();
    placeGardee.setRetainSizeWhenHidden(true);
    PanOrient->setSizePolicy(placeGardee);
    auto* orient = new QHBoxLayout(PanOrient);
    orient->setContentsMargins(4, 0, 0, 0);
    RBPo = new QRadioButton(QStringLiteral("Portrait"));
    RBPo->setObjectName(QStringLiteral("RBPo"));
    RBPa = new QRadioButton(QStringLiteral("Paysage"));
    RBPa->setObjectName(QStringLiteral("RBPa"));
    // This default lasts only until ChoisirOption, which sets the orientation from the printer
    // whenever the blank sheet is chosen.
    RBPa->setChecked(true);
    orient->addWidget(RBPo);
    orient->addWidget(RBPa);
    orient->addStretch();
    RB2 = new QRadioButton(QStringLiteral("Du modèle par défaut ( normal.qm5 )"));
    RB2->setObjectName(QStringLiteral("RB2"));
    Label5a = new TLabelAbrege;
    Label5b = new TLibelle;
    RB3 = new QRadioButton(QStringLiteral("Du modèle ( *.qm5 ) suivant:"));
    RB3->setObjectName(QStringLiteral("RB3"));
    LabMod = new TLabelAbrege;
    FLB = new QListWidget;
    FLB->setObjectName(QStringLiteral("FLB"));
    LabIm1 = new TLibelle;
    LabIm1->setObjectName(QStringLiteral("LabIm1"));
    gs->addWidget(RB1);
    gs->addWidget(Label3);
    gs->addWidget(RB2);
    gs->addWidget(Label5a);
    gs->addWidget(Label5b);
    gs->addWidget(RB3);
    gs->addWidget(LabMod);
    gs->addWidget(FLB);
    gs->addWidget(LabIm1);
    PanApercu = new QWidget;
    PanApercu->setObjectName(QStringLiteral("PanApercu"));
    PanApercu->setFixedSize(300, 212);
    ImAp = new TLibelle(PanApercu);
    ImAp->setObjectName(QStringLiteral("ImAp"));
    ImAp->setGeometry(0, 0, 300, 212);
    ImAp->setAlignment(Qt::AlignCenter);
    Sh1 = new QFrame(PanApercu);
    Sh1->setObjectName(QStringLiteral("Sh1"));
    static_cast<QFrame*>(Sh1)->setFrameShape(QFrame::Box);
    Sh1->setAutoFillBackground(true);
    QPalette blanc = Sh1->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    blanc.setColor(QPalette::WindowText, Qt::black);
    Sh1->setPalette(blanc);
    auto* lignes = new QVBoxLayout(Sh1);
    lignes->addStretch();
    for (QLabel** l : {&LabSh1a, &LabSh1b, &LabSh1c}) {
        *l = new TLibelle;
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setWordWrap(true);
        lignes->addWidget(*l);
    }
    lignes->addStretch();
    // The filter lets a click on the page shape swap the orientation (see eventFilter).
    Sh1->installEventFilter(this);
    Sh1->hide();
    gs->addWidget(PanOrient);
    gs->addWidget(PanApercu);
    PanFolio = new QWidget;
    PanFolio->setObjectName(QStringLiteral("PanFolio"));
    // The sheet navigation comes and goes with the template clicked: its place
    // stays, so that OK does not move under the mouse. It reads on the colour
    // of the dialogs' information panels.
    PanFolio->setSizePolicy(placeGardee);
    PanFolio->setAutoFillBackground(true);
    QPalette infoFolio = PanFolio->palette();
    infoFolio.setColor(QPalette::Window, QColorFromTColor(CouleurPanneauInfo));
    PanFolio->setPalette(infoFolio);
    auto* nav = new QHBoxLayout(PanFolio);
    nav->setContentsMargins(0, 0, 0, 0);
    SB1 = new QToolButton;
    SB1->setText(QStringLiteral("<"));
    SB1->setToolTip(QStringLiteral("Folio précédent"));
    SB2 = new QToolButton;
    SB2->setText(QStringLiteral(">"));
    SB2->setToolTip(QStringLiteral("Folio suivant"));
    LabFolio = new TLibelle;
    nav->addWidget(SB1);
    nav->addWidget(LabFolio);
    nav->addWidget(SB2);
    nav->addStretch();
    gs->addWidget(PanFolio);
    // The previous of the first sheet is the last, the next of the last the first.
    connect(SB1, &QToolButton::clicked, this, [this] {
        if (m_apercu && m_apercu->ListFo.Count() > 0) {
            // Adding the count before subtracting keeps the index from going negative: with 3
            // sheets, sheet 0 goes back to (0 + 3 - 1) % 3 = 2.
            FolioActif = (FolioActif + m_apercu->ListFo.Count() - 1) % m_apercu->ListFo.Count();
            DessinerApercu();
        }
    });
    connect(SB2, &QToolButton::clicked, this, [this] {
        if (m_apercu && m_apercu->ListFo.Count() > 0) {
            FolioActif = (FolioActif + 1) % m_apercu->ListFo.Count();
            DessinerApercu();
        }
    });
    auto* modele = new QGroupBox(QStringLiteral("Nouveau modèle"));
    auto* gm = new QVBoxLayout(modele);
    RB4 = new QRadioButton(QStringLiteral("Modèle vierge"));
    RB4->setObjectName(QStringLiteral("RB4"));
    gm->addWidget(RB4);
    haut->addWidget(schema);
    haut->addWidget(modele);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    haut->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg119_NouveauFichier")); });
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg119::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(RBPo, &QRadioButton::clicked, this, &TDlg119::DessinerFormePage);
    connect(RBPa, &QRadioButton::clicked, this, &TDlg119::DessinerFormePage);
    // The four choices are one group across the two boxes.
    for (QRadioButton* r : {RB1, RB2, RB3, RB4}) {
        // The buttons sit in two group boxes, so Qt's automatic exclusivity would make two groups.
        // The handler below checks exactly the clicked button instead.
        r->setAutoExclusive(false);
        connect(r, &QRadioButton::clicked, this, [this, r] {
            for (QRadioButton* autre : {RB1, RB2, RB3, RB4})
                autre->setChecked(autre == r);
            ChoisirOption();
        });
    }
    // This is the default choice, and the saved dialog state may replace it.
    RB2->setChecked(true);

    FichierNormalQM5 = m_dossier + QStringLiteral("normal.qm5");
    const QString dossier = CheminFichierSysteme(m_dossier);
    // The folder counts as missing when its name is empty or when it does not name a directory.
    // Then the default-template choice and the list are disabled, and the list shows the error
    // text in place of file names.
    ErreurDossierModele = m_dossier.isEmpty() || !QFileInfo(dossier).isDir();
    if (!ErreurDossierModele) {
        const QStringList modeles =
            QDir(dossier).entryList({QStringLiteral("*.qm5")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        FLB->addItems(modeles);
        LabMod->setText(QStringLiteral("( ") + m_dossier + QStringLiteral(" )"));
    } else {
        RB2->setEnabled(false);
        FLB->setEnabled(false);
        FLB->addItems({QStringLiteral("Erreur: Dossier inexistant"), m_dossier + QStringLiteral(": ")});
        LabMod->setText(QStringLiteral("Erreur: Dossier inexistant"));
        LabIm1->setText(QStringLiteral("Erreur: Dossier inexistant"));
        TexteErreurRouge(LabMod);
        TexteErreurRouge(LabIm1);
    }
    // click() goes through the radio button's handler, so clicking a template also makes it the
    // chosen option and refreshes the preview.
    connect(FLB, &QListWidget::itemClicked, this, [this] {
        if (!ErreurDossierModele)
            RB3->click();
    });
    connect(FLB, &QListWidget::itemDoubleClicked, this, [this] {
        if (!ErreurDossierModele)
            accept();
    });

    m_imprimante = ImprimanteSysteme().Info();
    AfficherNomImprimante(Label3, m_imprimante);
    if (m_etat)
        ChargerDialogue(this, CheminFichierIni(4), false);
    // Restored state can select the default template even though its folder is missing. In that
    // case the choice falls back to the blank sheet.
    if (!RB2->isEnabled() && RB2->isChecked()) {
        RB2->setChecked(false);
        RB1->setChecked(true);
    }
    Label5a->setText(FichierNormalQM5 + QStringLiteral(": "));
    const bool present = !m_dossier.isEmpty() && QFileInfo::exists(CheminFichierSysteme(FichierNormalQM5));
    Label5b->setText(present ? QStringLiteral("Modèle présent") : QStringLiteral("Modèle absent"));
    TexteErreurRouge(Label5a);
    TexteErreurRouge(Label5b);
    // A selection remembered from the last use is not offered again.
    FLB->clearSelection();
    FLB->setCurrentRow(-1);
    ChoisirOption();
}

// The state is saved on destruction, whether the dialog was accepted or cancelled.
TDlg119::~TDlg119()
{
    if (m_etat)
        SauverDialogue(this, CheminFichierIni(4), false);
}

// A new printer changes the blank sheet's orientation and shape, so the whole choice is refreshed.
void TDlg119::SetImprimante(const TInfoImprimante& AImprimante)
{
    m_imprimante = AImprimante;
    AfficherNomImprimante(Label3, m_imprimante);
    ChoisirOption();
}

void TDlg119::ChoisirOption()
{
    Label3->setEnabled(RB1->isChecked());
    Label5a->setEnabled(RB2->isChecked());
    Label5b->setEnabled(RB2->isChecked());
    // LabMod stays enabled while the folder is missing, so that its red error text remains
    // readable.
    LabMod->setEnabled(RB3->isChecked() || ErreurDossierModele);
    PanOrient->setVisible(RB1->isChecked());
    if (RB1->isChecked()) {
        // The printer's own orientation; A4 portrait without a printer.
        const bool portrait = !m_imprimante.Presente || m_imprimante.Orientation == poPortrait;
        RBPo->setChecked(portrait);
        RBPa->setChecked(!portrait);
    }
    if (RB3->isChecked() && !ErreurDossierModele)
        LabIm1->setText(ModeleChoisi().isEmpty() ? TexteChoisirModele : QFileInfo(ModeleChoisi()).fileName());
    else if (!ErreurDossierModele)
        LabIm1->clear();
    // Dropping the schema and its file name makes the next template choice load again instead of
    // reusing a stale preview.
    if (RB1->isChecked()) {
        m_apercu.reset();
        m_fichierApercu.clear();
        ImAp->clear();
        DessinerFormePage();
    } else if (RB2->isChecked())
        ApercuModele(QFileInfo::exists(CheminFichierSysteme(FichierNormalQM5)) ? FichierNormalQM5 : QString());
    else if (RB3->isChecked()) {
        if (ModeleChoisi().isEmpty()) {
            m_apercu.reset();
            ImAp->clear();
        } else
            ApercuModele(ModeleChoisi());
    } else
        ApercuModele(QString());
    // Sheet navigation appears only for a chosen template with more than one sheet. For the
    // default or blank template, ApercuModele with an empty name builds a single blank sheet.
    PanFolio->setVisible(RB3->isChecked() && m_apercu && m_apercu->ListFo.Count() > 1);
    DessinerApercu();
}

void TDlg119::ApercuModele(const QString& AFichier)
{
    // Only a non-empty file already loaded is skipped. An empty name always builds a fresh
    // one-sheet schema, and FolioActif starts again at the first sheet.
    if (m_apercu && AFichier == m_fichierApercu && !AFichier.isEmpty())
        return;
    m_fichierApercu = AFichier;
    FolioActif = 0;
    m_apercu = std::make_unique<TSchema>();
    if (AFichier.isEmpty()) {
        m_apercu->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("1"), 0, 0));
        m_apercu->CalculerDimFolio();
        m_apercu->CalculerCadreRepere();
        return;
    }
    // A missing file or a read that throws leaves no preview schema, so DessinerApercu clears the
    // picture.
    if (!QFileInfo::exists(CheminFichierSysteme(AFichier))) {
        m_apercu.reset();
        AfficherMessage(AFichier + QStringLiteral(": Fichier non trouvé"), mtWarning, mbOK);
        return;
    }
    m_apercu->FileName = AFichier;
    try {
        m_apercu->LireFichier();
    } catch (const Exception& e) {
        m_apercu.reset();
        AfficherMessage(e.Message(), mtError, mbOK);
    }
}

void TDlg119::DessinerFormePage()
{
    const TFormePage f = CalculerFormePage(m_imprimante, RBPo->isChecked(), PanApercu->size());
    Page = f.Page;
    LabSh1a->setText(f.LigneA);
    LabSh1b->setText(f.LigneB);
    LabSh1c->setText(f.LigneC);
    // The shape is centred in the panel: a shape 149 wide in 300 starts at (300 - 149) / 2 = 75.
    Sh1->setGeometry((PanApercu->width() - f.Taille.width()) / 2, (PanApercu->height() - f.Taille.height()) / 2,
                     f.Taille.width(), f.Taille.height());
}

// The swap works only while the blank sheet is chosen. The press is consumed, so the shape gets no
// other handling of it.
bool TDlg119::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // A click on the page shape swaps portrait and landscape.
    if (AObjet == Sh1 && PresseGauche(AEvent) && RB1->isChecked()) {
        (RBPo->isChecked() ? RBPa : RBPo)->setChecked(true);
        DessinerFormePage();
        return true;
    }
    return QDialog::eventFilter(AObjet, AEvent);
}

void TDlg119::DessinerApercu()
{
    // The page shape and the template picture take turns in the same panel. With the blank sheet
    // chosen, m_apercu has already been reset, so only the shape remains.
    Sh1->setVisible(RB1->isChecked());
    ImAp->setVisible(!RB1->isChecked());
    if (!m_apercu || m_apercu->ListFo.Count() == 0) {
        ImAp->clear();
        return;
    }
    LabFolio->setText(QStringLiteral("Feuille: %1 / %2").arg(FolioActif + 1).arg(m_apercu->ListFo.Count()));
    // The sheet is drawn at the picture's own size on a white background, with default preview
    // options.
    QImage image(ImAp->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    TRecordListSch liste;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    DessinerApercuFolioImage(*m_apercu, liste, option, FolioActif, image);
    ImAp->setPixmap(QPixmap::fromImage(image));
}

QString TDlg119::ModeleChoisi() const
{
    if (ErreurDossierModele || !FLB->currentItem() || !FLB->currentItem()->isSelected())
        return QString();
    // The path is the folder name joined directly to the file name shown in the list.
    return m_dossier + FLB->currentItem()->text();
}

void TDlg119::accept()
{
    // Only the template choice can be refused here: a missing folder or no selected template shows
    // a warning and keeps the dialog open.
    if (RB3->isChecked()) {
        if (ErreurDossierModele) {
            AfficherMessage(QStringLiteral("Erreur: ") + m_dossier + QStringLiteral(": Dossier inexistant"), mtWarning,
                            mbOK);
            return;
        }
        if (ModeleChoisi().isEmpty()) {
            AfficherMessage(TexteChoisirModele + QLatin1Char('.'), mtWarning, mbOK);
            return;
        }
    }
    QDialog::accept();
}
