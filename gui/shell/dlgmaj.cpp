/*
 * Runs the library update dialog: a news page read from the maker's site, a check of the library
 * and the program against that page, and the three-step replacement of the first library folder.
 * The constructor builds both pages, loads the proxy from the options and reads the library's
 * date; the first show links the tree to the pages and loads the news, and the destructor writes
 * the proxy back to the options. Verifier and MettreAJour read the proxy from the widgets and hand
 * the network work to the update functions, whose callbacks drive the step lines, the progress bar
 * and the wait window. A successful update rereads the date and runs the check again.
 */
#include "gui/shell/dlgmaj.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/platform/messages.h"
#include "core/platform/dossiersession.h"
#include "core/platform/process.h"
#include "gui/controls/attente.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/visionneusepage.h"
#include "gui/controls/wait.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// Each channel is padded to two lowercase hex digits and the order is reversed into RGB:
// 0x00336699 gives red 0x99, green 0x66, blue 0x33, that is "#996633".
QString CouleurHtmlMAJ(TColor c)
{
    // TColor is 0x00BBGGRR.
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// The picture shows only when the state has one: a success takes the style's apply icon, any other
// picture the critical message icon, both at 16 pixels.
void MontrerEtat(QLabel* texte, QLabel* image, const TLigneEtatMAJ& e)
{
    texte->setText(e.Texte);
    texte->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;")
                             .arg(CouleurHtmlMAJ(e.Couleur), e.Gras ? QStringLiteral("bold") : QStringLiteral("normal")));
    image->setVisible(e.Image != ieAucune);
    if (e.Image != ieAucune)
        image->setPixmap(QApplication::style()
                             ->standardIcon(e.Image == ieSucces ? QStyle::SP_DialogApplyButton
                                                                : QStyle::SP_MessageBoxCritical)
                             .pixmap(16, 16));
}

// A step line: not started (greyed, as a disabled line is drawn), started
// (black and bold, so the user sees where the update stands), or done in the
// colour of its outcome.
enum class TEtatLigneMAJ { Attente, EnCours, Fini };

void MontrerLigne(QLabel* l, const QString& texte, TColor couleur, TEtatLigneMAJ etat)
{
    // The text is set in every state, so a caller that only changes the look passes the label's
    // own text back.
    l->setText(texte);
    l->setEnabled(etat != TEtatLigneMAJ::Attente);
    // A colour of its own would hide the disabled look: a line not started
    // takes the palette's.
    l->setStyleSheet(etat == TEtatLigneMAJ::Attente
                         ? QString()
                         : QStringLiteral("color: %1; font-weight: %2;")
                               .arg(CouleurHtmlMAJ(couleur),
                                    etat == TEtatLigneMAJ::EnCours ? QStringLiteral("bold") : QStringLiteral("normal")));
}

// The bar while the archive arrives: its share when the server gave the
// length, else, once bytes come, the busy bar (no false share). Before the
// first byte of the archive it stays empty: an answer that brings no archive
// (an error page) moves nothing.
void MontrerTransfertMAJ(QProgressBar* b, qint64 fait, qint64 total)
{
    // QProgressBar takes int, so only a known total that fits an int gives a share: 300 of 1000
    // bytes shows 300 on 0..1000, and a count past the total is clamped. A larger or unknown total
    // falls to the busy bar, set once: the maximum() check stops each later chunk from setting the
    // range again.
    if (total > 0 && total <= std::numeric_limits<int>::max()) {
        b->setRange(0, static_cast<int>(total));
        b->setValue(static_cast<int>(std::clamp<qint64>(fait, 0, total)));
    } else if (fait > 0 && b->maximum() != 0)
        b->setRange(0, 0);
}

} // namespace

TDlgMAJ::TDlgMAJ(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("DlgMAJ"));
    setWindowTitle(QStringLiteral("Mise à jour de la librairie"));
    // This one reading of the first settings file serves the news page, the archive address and
    // the site and forum buttons.
    Adresses = LireAdressesMAJ(CheminFichierIni(0));

    auto* tout = new QVBoxLayout(this);
    auto* milieu = new QHBoxLayout;
    Arbre = new QTreeWidget(this);
    Arbre->setHeaderHidden(true);
    Arbre->setMaximumWidth(160);
    Pages = new TJppPageControl(this);
    milieu->addWidget(Arbre);
    milieu->addWidget(Pages, 1);
    tout->addLayout(milieu, 1);

    // Information.
    auto* pInfo = new QWidget;
    auto* li = new QVBoxLayout(pInfo);
    li->addWidget(new TLibelle(QStringLiteral("Dernières informations disponibles"), pInfo));
    Navigateur = new TVisionneusePage(pInfo);
    // A link clicked in the news opens outside, through AdressePourProgramme, not inside the
    // viewer.
    connect(Navigateur, &QTextBrowser::anchorClicked, this,
            [](const QUrl& u) { OuvrirLienInternet(AdressePourProgramme(u)); });
    li->addWidget(Navigateur, 1);
    auto* barre = new QHBoxLayout;
    auto* zp = new QPushButton(QStringLiteral("+"), pInfo);
    auto* z1 = new QPushButton(QStringLiteral("1:1"), pInfo);
    auto* zm = new QPushButton(QStringLiteral("-"), pInfo);
    auto* recharger = new QPushButton(QStringLiteral("Recharger"), pInfo);
    auto* site = new QPushButton(Adresses.Site, pInfo);
    // The caption is an address for one publisher and the publisher's name for the other, while
    // the click below opens that publisher's site.
    auto* editeur = new QPushButton(VersionLogiciel.Editeur == edVRN ? QStringLiteral("https://www.varnelis.example/")
                                                                     : NomEditeur(VersionLogiciel.Editeur),
                                    pInfo);
    auto* forums = new QPushButton(QStringLiteral("Forums"), pInfo);
    for (QPushButton* b : {zp, z1, zm, recharger, site, editeur, forums})
        barre->addWidget(b);
    li->addLayout(barre);
    // The steps multiply the current factor, so they do not cancel out: 1.0, then "+" gives 1.2,
    // then "-" gives 0.96; "1:1" sets 1.0 again.
    connect(zp, &QPushButton::clicked, this, [this] { Zoomer(1.2, false); });
    connect(z1, &QPushButton::clicked, this, [this] { Zoomer(1.0, true); });
    connect(zm, &QPushButton::clicked, this, [this] { Zoomer(0.8, false); });
    connect(recharger, &QPushButton::clicked, this, &TDlgMAJ::ChargerNouvelles);
    connect(site, &QPushButton::clicked, this, [this] { OuvrirLienInternet(Adresses.Site); });
    connect(editeur, &QPushButton::clicked, this, [] {
        OuvrirLienInternet(VersionLogiciel.Editeur == edVRN ? QStringLiteral("https://www.varnelis.example/")
                                                           : QStringLiteral("https://www.polvane.example/"));
    });
    connect(forums, &QPushButton::clicked, this, [this] { OuvrirLienInternet(Adresses.Site + QStringLiteral("forum/")); });
    Pages->addTab(pInfo, QStringLiteral("Information"));

    // Update.
    auto* pMaj = new QWidget;
    auto* lm = new QVBoxLayout(pMaj);
    auto* dossiers = new QFormLayout;
    LabRacine = new TLabelAbrege(pMaj);
    LabD1 = new TLabelAbrege(pMaj);
    LabTemp = new TLabelAbrege(pMaj);
    LabDate = new TLibelle(pMaj);
    dossiers->addRow(QStringLiteral("Dossier racine"), LabRacine);
    dossiers->addRow(QStringLiteral("Dossier Symbole D1"), LabD1);
    dossiers->addRow(QStringLiteral("Dossier temporaire"), LabTemp);
    dossiers->addRow(QStringLiteral("Date de dernière MAJ"), LabDate);
    lm->addLayout(dossiers);
    auto* boutons = new QHBoxLayout;
    BtnVerifier = new QPushButton(QStringLiteral("Vérifier les mises à jour"), pMaj);
    BtnMettreAJour = new QPushButton(QStringLiteral("Mettre à jour la librairie"), pMaj);
    boutons->addWidget(BtnVerifier);
    boutons->addWidget(BtnMettreAJour);
    lm->addLayout(boutons);
    auto* resultats = new QFormLayout;
    // The three pointers are taken by reference, so each call fills the member fields passed; each
    // result takes two form rows, the picture and text, then its detail line.
    const auto ligneEtat = [&](const QString& titre, QLabel*& texte, QLabel*& image, QLabel*& ligne) {
        auto* h = new QHBoxLayout;
        image = new TLibelle(pMaj);
        image->setVisible(false);
        texte = new TLibelle(pMaj);
        h->addWidget(image);
        h->addWidget(texte, 1);
        resultats->addRow(titre, h);
        ligne = new TLibelle(pMaj);
        resultats->addRow(QString(), ligne);
    };
    ligneEtat(QStringLiteral("Librairie:"), LabLib, ImLib, LigneLib);
    ligneEtat(QStringLiteral("Logiciel:"), LabLog, ImLog, LigneLog);
    // The results and the steps carry the reasons of failures, as long as
    // they come: they wrap inside the page rather than run past its edge.
    for (auto [l, nom] : {std::pair{LabLib, "LabLib"}, {LigneLib, "LigneLib"}, {LabLog, "LabLog"}, {LigneLog, "LigneLog"}}) {
        l->setObjectName(QLatin1String(nom));
        l->setWordWrap(true);
    }
    // The step labels are named Etape1 to Etape3, from i + 1.
    for (std::size_t i = 0; i < std::size(Etape); ++i) {
        Etape[i] = new TLibelle(pMaj);
        Etape[i]->setObjectName(QStringLiteral("Etape%1").arg(i + 1));
        Etape[i]->setWordWrap(true);
        lm->addWidget(Etape[i]);
    }
    // The result rows were filled above but are placed here, below the step lines.
    lm->addLayout(resultats);
    Progression = new QProgressBar(pMaj);
    lm->addWidget(Progression);
    auto* fin = new QHBoxLayout;
    ImFinal = new TLibelle(pMaj);
    LabFinal = new TLibelle(pMaj);
    LabFinal->setWordWrap(true);
    fin->addWidget(ImFinal);
    fin->addWidget(LabFinal, 1);
    lm->addLayout(fin);
    auto* gbProxy = new QGroupBox(QStringLiteral("Proxy ( HTTP )"), pMaj);
    auto* lp = new QHBoxLayout(gbProxy);
    CBProxy = new QCheckBox(QStringLiteral("Utiliser un proxy"), gbProxy);
    EdProxy = new QLineEdit(gbProxy);
    EdProxy->setToolTip(QStringLiteral("Adresse IP"));
    SNProxyPort = new TSaisieNombre(gbProxy);
    // The port is bounded to the TCP range 0 to 65535.
    SNProxyPort->SetMin(0);
    SNProxyPort->SetMax(65535);
    SNProxyPort->SetHintInfo(QStringLiteral("80"));
    SNProxyPort->SetTexte1(QStringLiteral("Port"));
    SNProxyPort->SetAfficherT2(false);
    lp->addWidget(CBProxy);
    lp->addWidget(new TLibelle(QStringLiteral("@ IP"), gbProxy));
    lp->addWidget(EdProxy, 1);
    lp->addWidget(SNProxyPort);
    lm->addWidget(gbProxy);
    lm->addStretch(1);
    Pages->addTab(pMaj, QStringLiteral("Mise à jour"));

    auto* bas = new QHBoxLayout;
    auto* aide = new QPushButton(QStringLiteral("Aide"), this);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    bas->addWidget(aide);
    bas->addStretch(1);
    bas->addWidget(fermer);
    tout->addLayout(bas);
    connect(aide, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg_MAJLibrairie")); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVerifier, &QPushButton::clicked, this, &TDlgMAJ::Verifier);
    connect(BtnMettreAJour, &QPushButton::clicked, this, &TDlgMAJ::MettreAJour);
    connect(CBProxy, &QCheckBox::toggled, this, &TDlgMAJ::AppliquerProxy);

    // The proxy of the options, shown at once so that a test sees it too.
    CBProxy->setChecked(OptionCAO.Proxy.Used);
    EdProxy->setText(OptionCAO.Proxy.Serveur);
    SNProxyPort->SetValeurI(OptionCAO.Proxy.Port);
    AppliquerProxy();
    Dossier_D1 = DossierCAO.QV_RepSym1;
    Dossier_Racine = DossierDonneesCommun();
    Dossier_Temp = DossierTemporaire();
    Fichier_ZIP_URL = Adresses.Archive;
    Fichier_ZIP_Local = Dossier_Temp + QStringLiteral("lib_electronique.zip");
    LabRacine->setText(Dossier_Racine);
    LabD1->setText(Dossier_D1);
    LabTemp->setText(Dossier_Temp);
    // The page opens with the steps greyed and the bar empty, and the library date read from disk.
    ReinitialiserEtapes();
    LireDateD1();
    resize(760, 640);
}

TDlgMAJ::~TDlgMAJ()
{
    // The proxy in the widgets goes back to the options however the dialog closes.
    OptionCAO.Proxy.Used = CBProxy->isChecked();
    OptionCAO.Proxy.Serveur = EdProxy->text();
    OptionCAO.Proxy.Port = SNProxyPort->ValeurI();
}

void TDlgMAJ::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The tree link and the network read of the news happen only on the first show, not at
    // construction and not on later shows.
    if (m_prepare)
        return;
    m_prepare = true;
    Pages->AvecTreeView(Arbre);
    ChargerNouvelles();
}

TProxyHTTP TDlgMAJ::Proxy() const
{
    return {CBProxy->isChecked(), EdProxy->text(), SNProxyPort->ValeurI()};
}

void TDlgMAJ::AppliquerProxy()
{
    EdProxy->setEnabled(CBProxy->isChecked());
    SNProxyPort->SetEnabled(CBProxy->isChecked());
}

void TDlgMAJ::ChargerNouvelles()
{
    QStringList page;
    QString erreur;
    // On failure the viewer shows the error in place of the page; the zoom is applied again after
    // either outcome, to the content just shown.
    if (LirePageNouvelles(Adresses.PageNouvelles, Proxy(), page, erreur))
        Navigateur->MontrerPage(page.join(QLatin1Char('\n')));
    else
        Navigateur->MontrerTexte(QStringLiteral("Erreur: ") + erreur);
    Zoomer(FacteurZoom, true);
}

void TDlgMAJ::Zoomer(double facteur, bool absolu)
{
    FacteurZoom = absolu ? facteur : FacteurZoom * facteur;
    QFont f = font();
    // The base is the dialog's own font, not the zoomed one, so the factor applies once, not on
    // top of earlier zooms.
    f.setPointSizeF(f.pointSizeF() * FacteurZoom);
    Navigateur->document()->setDefaultFont(f);
}

void TDlgMAJ::LireDateD1()
{
    // The library folder's own settings file gives its date, else the folder.
    QString d1 = Dossier_D1;
    // Trailing separators are stripped so QFileInfo sees the folder itself: "a/b/D1/" gives path
    // "a/b" and name "D1", each passed with a "/".
    while (d1.endsWith(QLatin1Char('/')) || d1.endsWith(QLatin1Char('\\')))
        d1.chop(1);
    const QFileInfo info(CheminFichierSysteme(d1));
    DateBibliotheque(info.path() + QLatin1Char('/'), info.fileName() + QLatin1Char('/'), InfoDate_D1, Date_Dossier_D1);
    // When the date comes from the folder (idDOS) rather than its settings file, the label adds
    // that it is the folder's creation date.
    LabDate->setText(InfoDate_D1 == idDOS
                         ? Date_Dossier_D1 + QStringLiteral(" ( Avertissement: Date estimée [Date de création du dossier] )")
                         : Date_Dossier_D1);
}

void TDlgMAJ::ReinitialiserEtapes()
{
    const QString textes[3] = {QStringLiteral("1 - Téléchargement de la nouvelle librairie"),
                               QStringLiteral("2 - Suppression de la librairie existante"),
                               QStringLiteral("3 - Extraction et installation de la nouvelle librairie")};
    // All three steps return to their numbered text in the waiting look, the final line is hidden
    // and the bar goes back to 0..100, undoing a busy range a transfer left.
    for (int i = 0; i < 3; ++i)
        MontrerLigne(Etape[i], textes[i], 0, TEtatLigneMAJ::Attente);
    LabFinal->setVisible(false);
    ImFinal->setVisible(false);
    Progression->setRange(0, 100);
    Progression->setValue(0);
}

void TDlgMAJ::Verifier()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pictures are hidden before the read so an earlier outcome does not stay in view during
    // the check.
    ImLib->setVisible(false);
    ImLog->setVisible(false);
    AppliquerProxy();
    QString erreur;
    TVerificationMAJ v;
    bool accesReseau = false;
    // If the page cannot be read, the states come from the error and from whether the network was
    // reached; else the page kept in SLCodeHTML is compared with the library date and the program
    // version.
    if (!LirePageNouvelles(Adresses.PageNouvelles, Proxy(), SLCodeHTML, erreur, &accesReseau))
        v = VerificationSansAcces(erreur, accesReseau);
    else
        v = VerifierPageNouvelles(SLCodeHTML, Date_Dossier_D1, VersionLogiciel);
    QApplication::restoreOverrideCursor();
    Date_MAJLib = v.Date_MAJLib;
    Ver_Logiciel = v.Ver_Logiciel;
    MontrerEtat(LabLib, ImLib, v.EtatLib);
    LigneLib->setText(v.LigneLib);
    // The program's line changes only when the check covered the program; otherwise it keeps its
    // earlier text.
    if (v.LogicielVerifie) {
        MontrerEtat(LabLog, ImLog, v.EtatLogiciel);
        LigneLog->setText(v.LigneLogiciel);
    }
}

void TDlgMAJ::MettreAJour()
{
    // While a wait job runs, a second update returns here before any question is asked.
    if (TAttente::TravailEnCours())
        return;
    AppliquerProxy();
    if (AfficherMessage(QStringLiteral("Le processus de mise à jour se compose de 3 étapes:\r\r1 - Téléchargement de la "
                                       "nouvelle librairie\r2 - Suppression de la librairie existante\r3 - Extraction "
                                       "et installation de la nouvelle librairie\r\rPoursuivre  ?"),
                        mtConfirmation, mbYesNo)
        != mrYes)
        return;
    // The second question names the folder to be erased; a "No" to either one returns before
    // anything changes.
    if (AfficherMessage(QStringLiteral("ATTENTION - ATTENTION\r\rLe processus de mise à jour EFFACE et REMPLACE le "
                                       "dossier suivant:\r\r - ")
                            + Dossier_D1
                            + QStringLiteral(" ( Dossier D1 )\r\rIl ne doit donc pas y avoir de dossiers personnels\rou "
                                             "de symboles personnels dans ce dossier.\r\r( Il est conseillé d'utiliser "
                                             "les dossiers D2 et D3\rpour stocker ses dossiers et symboles personnels )"
                                             "\r\rPoursuivre  ?"),
                        mtConfirmation, mbYesNo)
        != mrYes)
        return;
    ReinitialiserEtapes();
    // Both buttons stay off during the run and come back on after either outcome.
    BtnMettreAJour->setEnabled(false);
    BtnVerifier->setEnabled(false);
    // The journal is cleared and headed with the dialog's title, so its report covers this run
    // only.
    TJournal& j = HTMLJournal();
    j.InitErreurs(windowTitle());
    j.EffacerTout();
    j.SetEnTete(QV, QString(), windowTitle());

    TParamMAJ p;
    p.Dossier_D1 = Dossier_D1;
    p.Dossier_Racine = Dossier_Racine;
    p.Dossier_Temp = Dossier_Temp;
    // The run's folder as it was made, never by its name again.
    p.Temp = SessionTemporaire().Tenu();
    // When the session's temporary folder is held, its path with a final "/" replaces the usual
    // temporary folder.
    if (p.Temp)
        p.Dossier_Temp = p.Temp->Chemin() + QLatin1Char('/');
    p.Dossiers_Documents = {DossierCAO.QV_RepSch, DossierCAO.QV_RepMod};
    p.Fichier_ZIP_URL = Fichier_ZIP_URL;
    p.Proxy = Proxy();
    TWait attente(this);
    TSuiviMAJ s;
    s.Etape = [this](int n, TEtatEtape e, const QString& texte) {
        // The number is clamped so any value picks a label: 0 gives the first, 5 the third.
        // eeAttente marks the line as started and keeps its text; other outcomes replace it, green
        // for eeOK, red otherwise. Events are processed without user input so the lines repaint
        // during the run while clicks wait.
        QLabel* l = Etape[std::clamp(n, 1, 3) - 1];
        if (e == eeAttente)
            MontrerLigne(l, l->text(), 0, TEtatLigneMAJ::EnCours);
        else
            MontrerLigne(l, texte, e == eeOK ? clGreen : clRed, TEtatLigneMAJ::Fini);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    s.Progression = [this](qint64 fait, qint64 total) { MontrerTransfertMAJ(Progression, fait, total); };
    s.Extraction = [this, &attente](int k, int n) {
        // The first file switches the bar to a count of n files and opens the wait window; every
        // file then moves both by one: with n = 250, file 1 sets 0..250 and shows 1.
        if (k == 1) {
            Progression->setRange(0, n);
            attente.SetMax(n);
            attente.ShowWithBar(windowTitle(), true, true);
            // The clock starts with the extraction it times.
            attente.Init();
            attente.SetText(QStringLiteral("Extraction des symboles en cours"));
        }
        Progression->setValue(k);
        attente.Inc();
        attente.SetTextAction(QStringLiteral("Fichier %1 / %2").arg(k).arg(n));
    };
    const bool ok = MettreAJourLibrairie(p, s, NbFichierDansZip);
    attente.StopChronometre();
    attente.hide();
    // Full only when the new library is in place: after a failure the old
    // one is, and a full bar beside "Echec" would say otherwise.
    if (Progression->maximum() == 0)
        Progression->setRange(0, 100);
    Progression->setValue(ok ? Progression->maximum() : Progression->minimum());
    // The journal closes with its error summary after either outcome.
    j.BilanErreurs();
    j.TerminerFin(true);
    LabFinal->setVisible(true);
    ImFinal->setVisible(true);
    if (ok) {
        MontrerEtat(LabFinal, ImFinal,
                    {QStringLiteral("Mise à jour de la librairie réalisée avec succès"), clGreen, false, ieSucces});
        // After a success the new date is read and shown in bold, and the check runs again so the
        // results describe the new library.
        LireDateD1();
        LabDate->setStyleSheet(QStringLiteral("font-weight: bold;"));
        Verifier();
    } else
        MontrerEtat(LabFinal, ImFinal, {windowTitle() + QStringLiteral(": Echec"), clRed, false, ieEchec});
    BtnMettreAJour->setEnabled(true);
    BtnVerifier->setEnabled(true);
}
