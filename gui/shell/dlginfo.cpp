/*
 * Builds and drives the "Information" box: a title block with name, version and build lines, then
 * tabs for publisher, author, scrolling credits, two technical pages and a support page, tied to a
 * tree on the left. The constructor collects the technical data once through LireInfoTechnique and
 * lays out every page from it. The work that depends on the current document and the memo's second
 * half waits for the first show, or for the ZIP button, through PreparerAffichage and the
 * m_prepare flag. The support actions all read the same m_info: copy to the clipboard, ZIP
 * archive, PDF page, window capture and journal output.
 */
#include "gui/shell/dlginfo.h"

#include "core/foundation/envoimail.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/platform/iconesprogramme.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/platform/textfile.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/pagecontrol.h"
#include "gui/shell/journalwindow.h"
#include "gui/shell/lignescode.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// Starts scrolling as soon as it is built: the 20 ms timer moves the text one pixel per tick,
// about 50 pixels a second, until a click changes the pace.
TPanneauDefilant::TPanneauDefilant(const QStringList& lignes, QWidget* parent)
    : QWidget(parent), m_lignes(lignes)
{
    setMinimumHeight(220);
    Minuterie = new QTimer(this);
    Minuterie->setInterval(20);
    connect(Minuterie, &QTimer::timeout, this, &TPanneauDefilant::Pas);
    Minuterie->start();
}

void TPanneauDefilant::Pas()
{
    // Full height of the text block in pixels, e.g. 30 lines at 16 px spacing give 480.
    const int hauteurTexte = fontMetrics().lineSpacing() * static_cast<int>(m_lignes.size());
    // In a cycle: the text enters at the bottom and leaves at the top.
    m_decalage = (m_decalage + 1) % std::max(1, hauteurTexte + height());
    // Repaints at each step; paintEvent places the lines from the new offset.
    update();
}

// Offset 0 puts the first line at the bottom edge, just out of sight; each step raises every line
// by one pixel.
void TPanneauDefilant::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const int h = fontMetrics().lineSpacing();
    int y = height() - m_decalage;
    for (const QString& l : m_lignes) {
        // Only lines within one line's height of the visible area are drawn, so long credits cost
        // no more to paint than the lines on screen.
        if (y > -h && y < height() + h)
            p.drawText(QRect(0, y, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, l);
        y += h;
    }
}

// Runs the optional callback before the normal handling, so a click both toggles the owner's state
// and still reaches the base widget.
void TPanneauDefilant::mousePressEvent(QMouseEvent* e)
{
    if (OnClick)
        OnClick();
    QWidget::mousePressEvent(e);
}

// Picks the bug-report PDF by publisher: edVRN gets one document, every other publisher the other.
QString AdresseDocumentationBug(TEditeur editeur)
{
    const QString nom = editeur == edVRN ? QStringLiteral("CAO - VRN - Client - Signaler un bug logiciel.pdf")
                                         : QStringLiteral("CAO - Polvane - Client - Signaler un bug logiciel.pdf");
    // Keeps only the scheme and host of the contact page address, drops its path, then adds
    // "/download/" and the PDF's name.
    QString adresse = QUrl(AdressePageContact).adjusted(QUrl::RemovePath).toString() + QStringLiteral("/download/")
                      + nom;
    // The file name has spaces; they are written as %20 so the address works when handed to the
    // browser.
    return adresse.replace(QLatin1Char(' '), QStringLiteral("%20"));
}

namespace {

// Selectable, wrapping label used for every value on the pages, so that the user can copy a path
// or an address by hand.
QLabel* LabelSelectionnable(const QString& texte, QWidget* parent)
{
    auto* l = new TLibelle(texte, parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    // A path is one word a line cannot break: the line keeps the page's
    // width rather than widen the window past a small screen, and the whole
    // text stays in the tip and in the selection.
    l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    l->setToolTip(TexteInfoBulle(texte));
    return l;
}

// Lines for the scrolling credits panel; each empty QString gives a blank line between two
// sections. The system and line-count values are read when the dialog is built.
QStringList LignesCredits(const QString& nomPrg, const TVersionLogiciel& v)
{
    return {QStringLiteral(" -+-+-+- LOGICIEL -+-+-+- "), nomPrg, TexteVersionLogiciel(v),
            QStringLiteral("Build: ") + VersionFichierExe(), QString(),
            QStringLiteral(" -+-+-+- SOCIETE -+-+-+- "), NomEditeur(v.Editeur), QString(),
            QStringLiteral(" -+-+-+- AUTEUR -+-+-+- "), QStringLiteral("Voir la page contact du site: ") + AdressePageContact,
            QString(),
            QStringLiteral(" -+-+-+- Collaborateurs [ Contributors ] -+-+-+- "),
            QStringLiteral("L'équipe de développement de ") + nomPrg, QString(),
            QStringLiteral(" -+-+-+- SYSTEME [ SYSTEM ] -+-+-+- "),
            QStringLiteral("Version du système [ System Version ]: "), VersionWindowsDetail(),
            QStringLiteral("(") + NomWindows().Version + QStringLiteral(")"),
            QStringLiteral("Processeur: [ Processor ] "), NomProcesseur(), QString(),
            QStringLiteral(" -+-+-+- Logiciels utilisés [ Software used ] -+-+-+- "),
            QStringLiteral("C++20, Qt 6, CMake, libcurl, libzip"),
            QStringLiteral("Nombre de lignes de code [ Number of lines of code ]"),
            nomPrg + QStringLiteral(": ") + QLocale(QLocale::French).toString(NombreLignesCode()), QString(),
            QStringLiteral("Le schmilblick avance...")};
}

} // namespace

// Takes the program name and version to show, the CAO types for the options memo, and an optional
// journal window to place when a journal action runs.
TDlgInfo::TDlgInfo(QWidget* AOwner, const QString& ANomPrg, const TVersionLogiciel& AVersion,
                   TSetTypeCAO ASetTypeCAO, THTMLJournal* AJournal)
    : QDialog(AOwner), m_version(AVersion), m_journal(AJournal)
{
    setObjectName(QStringLiteral("DlgInfo"));
    setWindowTitle(QStringLiteral("Information"));
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // Screen width, height and logical DPI feed the screen line of the technical data; without a
    // primary screen all three are passed as 0.
    m_info = LireInfoTechnique(ecran ? ecran->geometry().width() : 0, ecran ? ecran->geometry().height() : 0,
                               ecran ? qRound(ecran->logicalDotsPerInch()) : 0);
    m_info.NomPrg = ANomPrg;
    m_info.TexteVersion = TexteVersionLogiciel(AVersion);
    m_info.LigneDateSortie = QStringLiteral("Date de sortie: ") + AVersion.DateDeSortie;

    auto* tout = new QVBoxLayout(this);
    auto* haut = new QGroupBox(this);
    auto* lh = new QVBoxLayout(haut);
    LabNom = new TLibelle(ANomPrg, haut);
    QFont f = LabNom->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    LabNom->setFont(f);
    LabVersion = new TLibelle(m_info.TexteVersion, haut);
    LabBuild = new TLibelle(m_info.LigneBuild, haut);
    LabDateExe = new TLibelle(m_info.LigneDateExe, haut);
    LabDateSortie = new TLibelle(m_info.LigneDateSortie, haut);
    LabLangue = new TLibelle(QStringLiteral("Langue : FR"), haut);
    LabUnicode = new TLibelle(QStringLiteral("Unicode actif"), haut);
    ImageUnicode = new TLibelle(haut);
    ImageUnicode->setObjectName(QStringLiteral("ImageUnicode"));
    // The tick the journal gives what succeeded: the setting is in force.
    ImageUnicode->setPixmap(QPixmap(QStringLiteral(":/journal/Coche_verte.png")));
    // The Unicode row and its tick show only when DossierCAO.International.Unicode is set.
    for (QLabel* l : {LabUnicode, ImageUnicode})
        l->setVisible(DossierCAO.International.Unicode);
    for (QLabel* l : {LabNom, LabVersion, LabBuild, LabDateExe, LabDateSortie, LabLangue})
        lh->addWidget(l);
    auto* ligneUnicode = new QHBoxLayout;
    ligneUnicode->addWidget(ImageUnicode);
    ligneUnicode->addWidget(LabUnicode);
    ligneUnicode->addStretch(1);
    lh->addLayout(ligneUnicode);
    tout->addWidget(haut);
    m_panneauTitre = haut;
    // Mouse presses on the title block go through eventFilter.
    haut->installEventFilter(this);

    auto* milieu = new QHBoxLayout;
    Arbre = new QTreeWidget(this);
    Arbre->setHeaderHidden(true);
    // The tree is capped at 170 px; the pages take the rest of the width through their stretch of
    // 1.
    Arbre->setMaximumWidth(170);
    Pages = new TJppPageControl(this);
    milieu->addWidget(Arbre);
    milieu->addWidget(Pages, 1);
    tout->addLayout(milieu, 1);

    // Publisher.
    auto* pEditeur = new QWidget;
    auto* le = new QVBoxLayout(pEditeur);
    le->addWidget(LabelSelectionnable(NomEditeur(AVersion.Editeur), pEditeur));
    le->addWidget(LabelSelectionnable(QStringLiteral("Contact: ") + AdressePageContact, pEditeur));
    le->addStretch(1);
    Pages->addTab(pEditeur, QStringLiteral("Editeur"));
    // Author.
    auto* pAuteur = new QWidget;
    auto* la = new QVBoxLayout(pAuteur);
    la->addWidget(LabelSelectionnable(ANomPrg + QStringLiteral(" est une marque de ") + NomEditeur(AVersion.Editeur)
                                          + QStringLiteral("."),
                                      pAuteur));
    la->addStretch(1);
    Pages->addTab(pAuteur, QStringLiteral("Auteur"));
    // Credits.
    auto* pInfo = new QWidget;
    auto* li = new QVBoxLayout(pInfo);
    ImageInformation = new TLibelle(pInfo);
    ImageInformation->setObjectName(QStringLiteral("ImageInformation"));
    ImageInformation->setPixmap(IconeProgramme().pixmap(64, 64));
    ImageInformation->setAlignment(Qt::AlignHCenter);
    ImageInformation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A double click puts the picture away, leaving the credits the whole page.
    ImageInformation->installEventFilter(this);
    li->addWidget(ImageInformation);
    // Clicking the credits switches the tick between 20 and 100 ms, i.e. between about 50 and 10
    // pixels a second, since each tick moves one pixel.
    Credits = new TPanneauDefilant(LignesCredits(ANomPrg, AVersion), pInfo);
    Credits->OnClick = [this] {
        Scroll = !Scroll;
        Credits->Minuterie->setInterval(Scroll ? 20 : 100);
    };
    li->addWidget(Credits);
    Pages->addTab(pInfo, QStringLiteral("Information"));

    // Advanced 1: technical information.
    auto* pAv1 = new QWidget;
    auto* g = new QGridLayout(pAv1);
    int ligne = 0;
    // Adds one title/value row at the current row and moves ligne down by one. A positive explorer
    // number adds a button that calls Explorer with that number; 0 adds no button.
    const auto ajouter = [&](const QString& titre, const QString& texte, int explorer) {
        auto* t = new TLibelle(titre, pAv1);
        QFont gras = t->font();
        gras.setBold(true);
        t->setFont(gras);
        g->addWidget(t, ligne, 0, Qt::AlignTop);
        QLabel* l = LabelSelectionnable(texte, pAv1);
        // Level with its title when a button makes the row taller.
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        g->addWidget(l, ligne, 1);
        if (explorer > 0) {
            auto* b = new QPushButton(QStringLiteral("Explorer"), pAv1);
            b->setObjectName(QStringLiteral("BtnExplorer%1").arg(explorer));
            connect(b, &QPushButton::clicked, this, [this, explorer] { Explorer(explorer); });
            g->addWidget(b, ligne, 2, Qt::AlignTop);
        }
        ++ligne;
    };
    // Row 0: the system lines, one per line of the value label.
    ajouter(QStringLiteral("Système"),
            QStringList{m_info.ProduitSysteme, m_info.SystemeBits, m_info.VersionSysteme, m_info.DetectionCAO,
                        m_info.LigneEcran}
                .join(QLatin1Char('\n')),
            0);
    ajouter(QStringLiteral("Utilisateur:"), m_info.Utilisateur, 0);
    // Rows 2 to 5 follow: executable folder (button 1), base folders (button 2), INI folder
    // (button 4), and the INI file row with no button.
    ajouter(QStringLiteral("Dossier de l'exécutable"), m_info.CheminExe, 1);
    ajouter(QStringLiteral("Dossiers de base"),
            QStringLiteral("Fichiers programmes: ") + m_info.DossierProgrammes + QStringLiteral("\nDonnées: ")
                + m_info.DossierDonnees,
            2);
    ajouter(QStringLiteral("Fichiers INI du logiciel"), m_info.DossierIniLogiciel, 4);
    ajouter(QStringLiteral("Fichier orvatek.ini"), m_info.DossierIniOrvatek, 0);
    {
        // The base folders row shows two folders, so it gets a second button for the data folder.
        auto* b3 = new QPushButton(QStringLiteral("Explorer"), pAv1);
        b3->setObjectName(QStringLiteral("BtnExplorer3"));
        b3->setToolTip(QStringLiteral("Données"));
        connect(b3, &QPushButton::clicked, this, [this] { Explorer(3); });
        // After the six rows ligne is 6, so ligne - 3 is row 3, the base folders row; column 3
        // puts this button beside button 2 in column 2.
        g->addWidget(b3, ligne - 3, 3, Qt::AlignTop);
    }
    auto* titreIni = new TLibelle(QStringLiteral("Fichier commun.ini"), pAv1);
    QFont gras = titreIni->font();
    gras.setBold(true);
    titreIni->setFont(gras);
    g->addWidget(titreIni, ligne, 0, Qt::AlignTop);
    // Without a common INI file the row says so and no memo follows; with one, the file's lines
    // are shown read-only on the next row.
    LabCommun = LabelSelectionnable(m_info.CheminCommun.isEmpty() ? QStringLiteral("Fichier absent") : m_info.CheminCommun,
                                    pAv1);
    g->addWidget(LabCommun, ligne++, 1);
    if (!m_info.CheminCommun.isEmpty()) {
        MemoCommun = new QPlainTextEdit(m_info.LignesCommun.join(QLatin1Char('\n')), pAv1);
        MemoCommun->setReadOnly(true);
        g->addWidget(MemoCommun, ligne++, 1);
    }
    auto* gbTest = new QGroupBox(QStringLiteral("Test d'erreur"), pAv1);
    auto* lt = new QHBoxLayout(gbTest);
    BtnGenerer = new QPushButton(QStringLiteral("Générer"), gbTest);
    lt->addWidget(BtnGenerer);
    auto* gbJournal = new QGroupBox(QStringLiteral("Journal"), pAv1);
    auto* lj = new QHBoxLayout(gbJournal);
    BtnJournalInitialiser = new QPushButton(QStringLiteral("Initialiser"), gbJournal);
    lj->addWidget(BtnJournalInitialiser);
    g->addWidget(gbTest, ligne, 0);
    g->addWidget(gbJournal, ligne++, 1);
    // The stretch on the row after the last one keeps all rows packed at the top of the page.
    g->setRowStretch(ligne, 1);
    // The texts take the width the buttons leave, so that they wrap little.
    g->setColumnStretch(1, 1);
    // Long folder paths wrap to more lines than the page has room for: the
    // block scrolls instead of being squeezed and cut.
    auto* defilementAv1 = new QScrollArea;
    defilementAv1->setObjectName(QStringLiteral("DefilementAvance1"));
    defilementAv1->setFrameShape(QFrame::NoFrame);
    defilementAv1->setWidgetResizable(true);
    defilementAv1->setWidget(pAv1);
    Pages->addTab(defilementAv1, QStringLiteral("Avancé 1"));

    // Advanced 2.
    auto* pAv2 = new QWidget;
    auto* l2 = new QVBoxLayout(pAv2);
    l2->addWidget(new TLibelle(QStringLiteral("Information technique"), pAv2));
    MemoAvance2 = new QPlainTextEdit(pAv2);
    MemoAvance2->setReadOnly(true);
    // Holds only the folder options at this point; PreparerAffichage appends the technical lines
    // on the first show.
    MemoAvance2->setPlainText(LignesOptionsDossier(ASetTypeCAO).join(QLatin1Char('\n')));
    l2->addWidget(MemoAvance2, 1);
    BtnCopierMemo = new QPushButton(QStringLiteral("Copier dans le presse papier"), pAv2);
    l2->addWidget(BtnCopierMemo);
    Pages->addTab(pAv2, QStringLiteral("Avancé 2"));

    // Support.
    auto* pSav = new QWidget;
    auto* ls = new QVBoxLayout(pSav);
    BtnCopierInfos = new QPushButton(QStringLiteral("Copier les informations dans le presse papier"), pSav);
    BtnZip = new QPushButton(QStringLiteral("Créer un fichier ZIP à envoyer au SAV"), pSav);
    // Captioned with the document's file name, of any length: shortened, whole in the tip.
    CBInclure = new TCaseAbregee(QStringLiteral("Inclure ce fichier dans le fichier ZIP"), pSav);
    BtnPDF = new QPushButton(QStringLiteral("Ouvrir la documentation PDF"), pSav);
    BtnCapture = new QPushButton(QStringLiteral("Capture"), pSav);
    BtnJournalInfos = new QPushButton(QStringLiteral("Ouvrir le Journal avec les informations"), pSav);
    auto* gbJ2 = new QGroupBox(QStringLiteral("Journal"), pSav);
    auto* lj2 = new QHBoxLayout(gbJ2);
    BtnJournalAfficher = new QPushButton(QStringLiteral("Initialiser / Afficher"), gbJ2);
    lj2->addWidget(BtnJournalAfficher);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCopierInfos, BtnZip, CBInclure, BtnPDF, BtnCapture,
                                                      BtnJournalInfos, gbJ2})
        ls->addWidget(w);
    ls->addStretch(1);
    Pages->addTab(pSav, QStringLiteral("Informations SAV"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(ok);
    tout->addLayout(bas);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    connect(BtnCopierInfos, &QPushButton::clicked, this, &TDlgInfo::CopierInformations);
    connect(BtnZip, &QPushButton::clicked, this, &TDlgInfo::CreerFichierZip);
    connect(BtnPDF, &QPushButton::clicked, this, &TDlgInfo::OuvrirDocumentationPDF);
    connect(BtnCapture, &QPushButton::clicked, this, &TDlgInfo::Capture);
    connect(BtnJournalInfos, &QPushButton::clicked, this, &TDlgInfo::JournalAvecInformations);
    connect(BtnJournalAfficher, &QPushButton::clicked, this, &TDlgInfo::JournalInitialiserAfficher);
    connect(BtnJournalInitialiser, &QPushButton::clicked, this, &TDlgInfo::JournalInitialiser);
    connect(BtnGenerer, &QPushButton::clicked, this, &TDlgInfo::GenererErreur);
    // Copies whatever the memo holds when clicked, including the lines added at the first show.
    connect(BtnCopierMemo, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(MemoAvance2->toPlainText()); });
    resize(880, 680);
}

// The first show completes the dialog; m_prepare keeps the memo from getting the same lines
// appended twice.
void TDlgInfo::showEvent(QShowEvent* e)
{
    if (!m_prepare)
        PreparerAffichage();
    QDialog::showEvent(e);
}

// Swallows a double click on the credits picture after hiding it, so that no other handler acts on
// it; other events go on to the base filter.
bool TDlgInfo::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_panneauTitre && e->type() == QEvent::MouseButtonPress)
        ++c;
    if (o == ImageInformation && e->type() == QEvent::MouseButtonDblClick) {
        ImageInformation->hide();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Sets m_prepare first, so that a later showEvent or CreerFichierZip does not run this a second
// time.
void TDlgInfo::PreparerAffichage()
{
    m_prepare = true;
    MemoAvance2->appendPlainText(LignesInfoMemo(m_info).join(QLatin1Char('\n')));
    // FichierDeTravail is tested both as a name and, once resolved through CheminFichierSysteme,
    // as an existing regular file; a new, unsaved document leaves the box disabled.
    const QString doc = CheminFichierSysteme(FichierDeTravail);
    if (!FichierDeTravail.isEmpty() && QFileInfo(doc).isFile()) {
        // The caption starts with the document's file name so the user sees which file would be
        // added to the archive.
        CBInclure->setText(QFileInfo(doc).fileName() + QStringLiteral(": ")
                           + QStringLiteral("Inclure ce fichier dans le fichier ZIP"));
        CBInclure->setEnabled(true);
    } else
        CBInclure->setEnabled(false);
    // Called last, once every page has been added in the constructor.
    Pages->AvecTreeView(Arbre);
}

// The support text is built from m_info alone, so the clipboard and the journal get the same
// lines.
QStringList TDlgInfo::LignesSupport() const
{
    return LignesInfoSupport(m_info);
}

void TDlgInfo::CopierInformations()
{
    QGuiApplication::clipboard()->setText(LignesSupport().join(QLatin1Char('\n')));
    AfficherMessage(QStringLiteral("Coller maintenant les informations pour le SAV:\rMenu Edition/Coller ou CTRL+V dans "
                                   "tous les logiciels."),
                    mtConfirmation, mbOK);
}

// Prepares here too, because the include box's state is only known after PreparerAffichage.
void TDlgInfo::CreerFichierZip()
{
    if (!m_prepare)
        PreparerAffichage();
    // The document goes into the archive only when the box is both enabled and checked; otherwise
    // an empty name is passed.
    const QString document = CBInclure->isEnabled() && CBInclure->isChecked() ? FichierDeTravail : QString();
    const QStringList fichiers = FichiersSupport(m_info.DossierIniLogiciel, m_info.DossierIniOrvatek, document);
    QString archive;
    if (!CreerArchiveSupport(m_info.NomPrg, fichiers, archive)) {
        // On failure the message shows whatever CreerArchiveSupport left in archive.
        AfficherMessage(QStringLiteral("Erreur lors de la création du fichier ZIP: ") + archive, mtWarning, mbOK);
        return;
    }
    // Keeps the archive's path in FichierZIPIni once it has been written.
    FichierZIPIni = archive;
    // The folder path keeps a trailing slash; it is opened once the message is closed.
    const QString dossier = QFileInfo(archive).absolutePath() + QLatin1Char('/');
    // Said with its whole path: the user looks for it, maybe days later, to
    // attach it to a mail.
    AfficherMessage(QFileInfo(archive).fileName() + QStringLiteral(": ") + QStringLiteral("\r")
                        + QStringLiteral("Ce fichier ZIP est à envoyer au SAV, par mail.") + QStringLiteral("\r\r")
                        + QStringLiteral("Il est enregistré, et le reste après la fermeture du logiciel, sous")
                        + QStringLiteral(": ") + QStringLiteral("\r") + archive + QStringLiteral("\r\r")
                        + QStringLiteral("Son dossier va maintenant s'ouvrir dans le gestionnaire de fichiers."),
                    mtInformation, mbOK);
    OuvrirAvecLeBureau(QUrl::fromLocalFile(dossier));
}

void TDlgInfo::OuvrirDocumentationPDF()
{
    OuvrirURL(AdresseDocumentationBug(m_version.Editeur));
}

void TDlgInfo::Capture()
{
    // The program's own windows, as the user sees them now.
    QWidget* fenetre = parentWidget() ? parentWidget()->window() : window();
    // Grabs the chosen top-level window as it is painted now, not the whole screen.
    const QPixmap image = fenetre->grab();
    // Beside the support archive, where it stays for the mail to the support.
    const QString chemin = DossierArchiveSupport() + QStringLiteral("Capture_")
                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))
                           + QStringLiteral(".png");
    // A null grab or a failed write gives the warning, and the clipboard is left as it was.
    if (image.isNull() || !EcrireImageAtomique(chemin, image.toImage(), "PNG")) {
        AfficherMessage(chemin + QStringLiteral(": ") + QStringLiteral("\r")
                            + QStringLiteral("Erreur lors de la création de la capture"),
                        mtWarning, mbOK);
        return;
    }
    // The clipboard gets the image only after the file has been written.
    QGuiApplication::clipboard()->setPixmap(image);
    AfficherMessage(QStringLiteral("Capture de la fenêtre enregistrée (et copiée dans le presse papier):\r") + chemin,
                    mtInformation, mbOK);
}

// Clears the journal, then writes a header with this box's title and the button's caption, one
// journal line for each support line, and Terminer(true).
void TDlgInfo::JournalAvecInformations()
{
    TJournal& j = HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(static_cast<TSoft>(TypeLogiciel), windowTitle(), BtnJournalInfos->text());
    for (const QString& l : LignesSupport())
        j.Texte(l);
    j.Terminer(true);
}

// Unlike JournalInitialiser, this does not clear the journal; it adds a header and shows it.
void TDlgInfo::JournalInitialiserAfficher()
{
    TJournal& j = HTMLJournal();
    if (m_journal) {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        const QRect r = ecran ? ecran->geometry() : QRect(0, 0, 800, 600);
        // Asked for from this box: shown above it, not behind it.
        m_journal->MontrerPour(this);
        // Centres an 800×600 window on the primary screen, e.g. 1920×1080 gives left 560 and top
        // 240; without a screen the fallback rect gives 0, 0.
        m_journal->Placer(QRect(r.width() / 2 - 400, r.height() / 2 - 300, 800, 600));
    }
    j.SetEnTete(static_cast<TSoft>(TypeLogiciel), QString(),
                QStringLiteral("Journal") + QStringLiteral(": ") + QStringLiteral("Initialiser / Afficher"));
    j.Terminer(true);
    j.Afficher();
}

// Clears the journal and shows it empty, in an 800×400 window at 100, 100 when a journal window
// was given.
void TDlgInfo::JournalInitialiser()
{
    if (m_journal) {
        m_journal->MontrerPour(this);
        m_journal->Placer(QRect(100, 100, 800, 400));
    }
    HTMLJournal().EffacerTout();
    HTMLJournal().Afficher();
}

// Only a Yes answer throws EErreurTest out of this slot; No leaves everything as it was.
void TDlgInfo::GenererErreur()
{
    if (AfficherMessage(QStringLiteral("Cela va générer une erreur logicielle, pour test.\rIl est FORTEMENT conseillé "
                                       "de fermer tous les fichiers ouverts.\r\rPoursuivre  ?"),
                        mtConfirmation, mbYesNo)
        == mrYes)
        throw EErreurTest(QStringLiteral("Erreur logicielle générée pour test"));
}

// Numbers come from the Explorer buttons: 1 executable's folder, 2 programs folder, 3 data folder;
// any other number, 4 in practice, opens the software's INI folder.
void TDlgInfo::Explorer(int numero)
{
    QString dossier;
    switch (numero) {
    case 1:
        dossier = QFileInfo(m_info.CheminExe).absolutePath();
        break;
    case 2:
        dossier = m_info.DossierProgrammes;
        break;
    case 3:
        dossier = m_info.DossierDonnees;
        break;
    default:
        dossier = m_info.DossierIniLogiciel;
        break;
    }
    // Every folder is resolved through CheminFichierSysteme before it goes to the desktop's file
    // manager.
    OuvrirAvecLeBureau(QUrl::fromLocalFile(CheminFichierSysteme(dossier)));
}
