/*
 * Shows one sheet of the print set across the whole window by lending the owner TDlg114's page
 * drawing to a TVuePageWidget, with the grey-level box's state passed in at every paint. Sheet
 * steps come from the arrow and page keys and from the popup menu; each goes through
 * ChangerFolioActif to the owner's model, so the print dialog follows the same sheet. A failed
 * step shows a notice over the page for two seconds, driven by Timer. The
 * colour-on-black-and-white note is shown only when the caller sets ShowPanInfoNB before showing;
 * showEvent and resizeEvent lay it across the top.
 */
#include "gui/docwindow/printpreviewdialog.h"

#include "core/foundation/dossiers.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/docwindow/imprimante.h"
#include "gui/docwindow/printdialog.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The journal's information colour.
const QString CouleurInfoApercu = QStringLiteral("background-color: #FFAA00");

} // namespace

TDlg134::TDlg134(TDlg114& AOwner, TSchema& ASch) : QDialog(&AOwner), Sch(ASch), m_owner(AOwner)
{
    setObjectName(QStringLiteral("Dlg134"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    setStyleSheet(QStringLiteral("QDialog { background-color: silver; }"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    SBP = new TVuePageWidget(this);
    SBP->setObjectName(QStringLiteral("SBP"));
    // The grey-level box is read at each paint, not stored, so toggling it only needs the repaint
    // wired below.
    SBP->Dessiner = [this](Canvas& cv, QSize s) {
        m_owner.DessinerSurScrollBoxPaint(cv, s, CBPrintNB->isChecked());
    };
    // Clicks on the page view go through the same Clic as clicks on the dialog itself.
    SBP->OnClic = [this](Qt::MouseButton b, QPoint p) { Clic(b, p); };
    l->addWidget(SBP);

    // A child of the page view and not of the layout, so it floats over the top of the page;
    // SetPanInfoNB sets its size and place.
    PanInfoNB = new QFrame(SBP);
    PanInfoNB->setObjectName(QStringLiteral("PanInfoNB"));
    PanInfoNB->setStyleSheet(CouleurInfoApercu);
    auto* lnb = new QHBoxLayout(PanInfoNB);
    LabInfoNB = new TLibelle(PanInfoNB);
    CBPrintNB = new QCheckBox(QStringLiteral("Afficher l'aperçu en niveau de gris"), PanInfoNB);
    CBPrintNB->setObjectName(QStringLiteral("CBPrintNB"));
    CBShow = new QCheckBox(QStringLiteral("Masquer ce message"), PanInfoNB);
    CBShow->setObjectName(QStringLiteral("CBShow"));
    // The preview is turned with the arrow keys: a click on a box must not
    // leave it the focus, where the arrows would move between the boxes.
    for (QCheckBox* c : {CBPrintNB, CBShow})
        c->setFocusPolicy(Qt::NoFocus);
    lnb->addWidget(LabInfoNB);
    lnb->addWidget(CBPrintNB);
    lnb->addWidget(CBShow);
    PanInfoNB->hide();
    connect(CBPrintNB, &QCheckBox::toggled, this, [this] { Rafraichir(); });
    // Ticking only hides the panel; unticking does not bring it back until the next showEvent runs
    // SetPanInfoNB.
    connect(CBShow, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            PanInfoNB->hide();
    });

    PanInfo = new QFrame(SBP);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    PanInfo->setStyleSheet(CouleurInfoApercu);
    auto* li = new QVBoxLayout(PanInfo);
    PanInfoLigne1 = new TLibelle(PanInfo);
    PanInfoLigne2 = new TLibelle(PanInfo);
    li->addWidget(PanInfoLigne1);
    li->addWidget(PanInfoLigne2);
    PanInfo->hide();

    Timer = new QTimer(this);
    // Two seconds in milliseconds; start() restarts the count, so the notice stays two seconds
    // after the last failed step.
    Timer->setInterval(2000);
    connect(Timer, &QTimer::timeout, this, [this] {
        PanInfo->hide();
        // Stopped so that it fires once per notice and not every two seconds.
        Timer->stop();
    });

    Popup = new QMenu(this);
    Popup->addAction(QStringLiteral("Feuille précédente"), this, [this] { ChangerFolioActif(false); });
    Popup->addAction(QStringLiteral("Feuille suivante"), this, [this] { ChangerFolioActif(true); });
    Popup->addAction(QStringLiteral("Sauver l'image sous..."), this, [this] { SauverImage(); });
    Popup->addAction(QStringLiteral("Fermer"), this, &QDialog::reject);
}

void TDlg134::SetCaption()
{
    // The count after the slash is every sheet of the document (ListFo), not only those of the
    // print set; a missing folio leaves the text after the colon empty.
    const int fe = m_owner.Modele().FolioActif;
    const TFolio* f = Sch.GetFolio(fe);
    setWindowTitle(QStringLiteral("Aperçu avant impression: ") + TexteNumFolio(fe, 6) + QLatin1Char('/')
                   + QString::number(Sch.ListFo.Count()) + QStringLiteral(" : ") + (f ? f->TextePublic_QV() : QString()));
}

void TDlg134::Rafraichir()
{
    SetCaption();
    SBP->update();
}

void TDlg134::ChangerFolioActif(bool ASuivant)
{
    // When the model refuses the step, FolioActif stays where it was and the notice tells which
    // end was reached.
    if (!m_owner.Modele().SetFolioActif(ASuivant)) {
        PanInfoLigne1->setText(ASuivant ? QStringLiteral("Pas de feuille suivante:")
                                        : QStringLiteral("Pas de feuille précédente:"));
        PanInfoLigne2->setText(ASuivant ? QStringLiteral("La dernière feuille à imprimer est affichée.")
                                        : QStringLiteral("La première feuille à imprimer est affichée."));
        PanInfo->adjustSize();
        // Centred 20 px below the top: a view 800 wide and a notice 300 wide put it at x = 250.
        PanInfo->move((SBP->width() - PanInfo->width()) / 2, 20);
        PanInfo->show();
        PanInfo->raise();
        Timer->start();
    }
    Rafraichir();
}

void TDlg134::SetPanInfoNB()
{
    // Visibility comes from ShowPanInfoNB each time, so a panel hidden with "Masquer ce message"
    // shows again on the next showEvent if the flag is still set.
    PanInfoNB->setVisible(ShowPanInfoNB);
    // Without a printer there is no name to put before the note.
    const QString nom = NomImprimanteActive(m_owner.Modele().Imprimante.Info());
    const QString note = QStringLiteral("Impression couleur demandée, mais imprimante Noir & Blanc");
    LabInfoNB->setText(nom.isEmpty() ? note : nom + QStringLiteral(": ") + note);
    // At least as wide as the page view, wider only if the text needs it.
    PanInfoNB->setGeometry(0, 0, std::max(SBP->width(), PanInfoNB->sizeHint().width()), PanInfoNB->sizeHint().height());
}

void TDlg134::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // A notice left from an earlier display is not carried into this one.
    PanInfo->hide();
    SetPanInfoNB();
    Rafraichir();
}

void TDlg134::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    // Only a visible panel is laid out again, so one hidden by the box stays hidden after a
    // resize.
    if (PanInfoNB->isVisible())
        SetPanInfoNB();
    Rafraichir();
}

void TDlg134::keyPressEvent(QKeyEvent* AEvent)
{
    // The base handler is never called: Escape must be handled here, and any other key, Enter
    // included, only repaints.
    switch (AEvent->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Down:
        ChangerFolioActif(false);
        return;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Up:
        ChangerFolioActif(true);
        return;
    default:
        Rafraichir();
    }
}

void TDlg134::mousePressEvent(QMouseEvent* AEvent)
{
    // The global position, since the popup menu takes screen coordinates.
    Clic(AEvent->button(), AEvent->globalPosition().toPoint());
}

void TDlg134::Clic(Qt::MouseButton ABouton, QPoint APosition)
{
    // Left click closes like Escape; right click opens the menu; other buttons do nothing.
    if (ABouton == Qt::LeftButton)
        reject();
    else if (ABouton == Qt::RightButton)
        Popup->popup(APosition);
}

void TDlg134::SauverImage()
{
    const QString fichier = ChoisirFichierImpression(this, QStringLiteral("Sauver l'image sous..."),
                                                     DossierDuDocument(Sch.FileName)
                                                         + QStringLiteral("Aperçu avant impression.png"),
                                                     QStringLiteral("Image PNG (*.png)"));
    if (fichier.isEmpty())
        return;
    // Saves the view as last painted at the window's size, not a new drawing at print resolution.
    if (!EcrireImageAtomique(fichier, SBP->Image(), "PNG"))
        AfficherMessage(QStringLiteral("Impossible d'écrire l'image ") + fichier, mtError, mbOK);
}
