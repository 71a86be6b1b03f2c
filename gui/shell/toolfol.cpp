/*
 * Builds the sheet palette and keeps its list in step with the document. Init_Liste resizes and
 * renames rows against m_noms, and Init_Index selects the active sheet. Every action goes through
 * FenetreValide, so it only reaches a window that still shows Sch. Buttons and presses call the
 * window's ChangerFolio variants, and the single-shot Timer1 undoes the panel's bold flash.
 */
#include "gui/shell/toolfol.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/textemontre.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/vuedocument.h"
#include "gui/platform/textesimple.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TToolFol::TToolFol(std::function<TFenetreDocument*()> AFenetreActive, QWidget* AParent)
    : TPalette(std::move(AFenetreActive), AParent)
{
    setObjectName(QStringLiteral("ToolFol"));
    setWindowTitle(QStringLiteral("Feuilles"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(2, 2, 2, 2);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setToolTip(QStringLiteral("Folio visible"));
    Panel1->installEventFilter(this);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(0, 0, 0, 0);
    // The tag is captured by value, so one Bouton switch serves all five buttons; it also names
    // them SB1 to SB5.
    const auto bouton = [&](int tag, const char* texte, const char* hint) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QStringLiteral("SB%1").arg(tag));
        b->setText(QString::fromUtf8(texte));
        b->setToolTip(TexteInfoBulle(QString::fromUtf8(hint)));
        ligne->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, tag] { Bouton(tag); });
        return b;
    };
    SB1 = bouton(1, "|<", "Premiere feuille");
    SB2 = bouton(2, "<", "Feuille précédente");
    SB3 = bouton(3, ">", "Feuille suivante");
    SB4 = bouton(4, ">|", "Dernière feuille");
    SB5 = bouton(5, "Z", "Changer le zoom de toutes les feuilles");
    PanFeuActif = CreerPanneau(QStringLiteral("PanFeuActif"), QStringLiteral("Feuille"), Panel1);
    ligne->addWidget(PanFeuActif, 1);
    colonne->addWidget(Panel1);
    LBToolFol = CreerListe(QStringLiteral("LBToolFol"), QStringLiteral("Liste des feuilles"));
    colonne->addWidget(LBToolFol, 1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // Single-shot 300 ms: each start in ActiverLigne moves the end of the bold flash, and the
    // timeout only sets the font back to normal.
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] {
        QFont f = PanFeuActif->font();
        f.setBold(false);
        PanFeuActif->setFont(f);
    });
}

TFenetreDocument* TToolFol::FenetreValide() const
{
    return FenetreDe(Sch);
}

void TToolFol::Init_Liste(const TSchema* ASch)
{
    Sch = ASch;
    // The hovered row belonged to the old list, so it is reset.
    IndexFolio = -1;
    if (!Sch) {
        // Both the list and m_noms are emptied, so they keep the same length.
        LBToolFol->clear();
        m_noms.clear();
        PanFeuActif->setText(QStringLiteral("Feuille"));
        return;
    }
    // Each edit and each undo (which gives back another document of the same
    // sheets) asks again: a row reads its place and its sheet's name, so the
    // rows whose sheet has the name they were made from stay, and a document
    // of a thousand sheets neither makes its list anew nor writes a thousand
    // texts at every edit.
    const int n = Sch->ListFo.Count();
    while (LBToolFol->count() > n)
        delete LBToolFol->takeItem(LBToolFol->count() - 1);
    // m_noms is cut to the surviving rows, and missing rows are then appended in order, so entry i
    // always matches row i. For example, 5 rows and 3 sheets drops rows 4 and 3; 3 rows and 5
    // sheets appends rows 3 and 4.
    m_noms.resize(static_cast<std::size_t>(LBToolFol->count()));
    for (int i = 0; i < n; ++i) {
        const QString nom = Sch->ListFo.NomFolio(i);
        if (i >= LBToolFol->count()) {
            LBToolFol->addItem(TexteMontre(Sch->TexteFolioPublic(i)));
            m_noms.push_back(nom);
        } else if (m_noms[static_cast<std::size_t>(i)] != nom) {
            LBToolFol->item(i)->setText(TexteMontre(Sch->TexteFolioPublic(i)));
            m_noms[static_cast<std::size_t>(i)] = nom;
        }
    }
    // Init_Index accepts ASch because Sch was just set to it; it selects the active row and names
    // the sheet again.
    NommerFeuilleActive();
    Init_Index(ASch);
}

void TToolFol::Init_Index(const TSchema* ASch)
{
    // A document other than the one listed leaves the list alone.
    if (!ASch || ASch != Sch)
        return;
    const int actif = Sch->Dive.FActif;
    // An active sheet out of range, such as -1, leaves the selection as it was.
    if (actif >= 0 && actif < LBToolFol->count())
        LBToolFol->setCurrentRow(actif);
    NommerFeuilleActive();
}

void TToolFol::NommerFeuilleActive()
{
    // Sch is set here, because every caller returns earlier without it.
    const int actif = Sch->Dive.FActif;
    QString t = TexteNumFolio(actif, 0);
    // The number is shown even for an invalid active sheet; the name is added only when
    // FolioValide accepts it.
    if (Sch->FolioValide(actif))
        t += QStringLiteral(" - ") + Sch->ListFo.NomFolio(actif);
    PanFeuActif->setText(TexteMontre(t));
}

void TToolFol::ActiverLigne(int ALigne, bool AVueFeuille)
{
    TFenetreDocument* c = FenetreValide();
    if (!c)
        return;
    // The row moves before the change is tried, so if ChangerFolio refuses, the row stays moved
    // while the panel and the view keep the old sheet.
    LBToolFol->setCurrentRow(ALigne);
    if (ALigne == Sch->Dive.FActif) {
        // Already shown: the panel flashes bold so that the press is seen.
        QFont f = PanFeuActif->font();
        f.setBold(true);
        PanFeuActif->setFont(f);
        Timer1->start();
    } else if (!c->ChangerFolio(ALigne, true, false))
        return;
    NommerFeuilleActive();
    // A right press also calls Btn_VueFeu on the window.
    if (AVueFeuille)
        c->Btn_VueFeu();
}

void TToolFol::Bouton(int ATag)
{
    TFenetreDocument* c = FenetreValide();
    if (!c)
        return;
    const int n = c->Doc().Sch->ListFo.Count();
    switch (ATag) {
    case 1:
        c->ChangerFolio(0);
        break;
    case 2:
        c->ChangerFolioPrecedent();
        break;
    case 3:
        c->ChangerFolioSuivant();
        break;
    case 4:
        // Tag 4 asks for index n - 1, the last sheet.
        c->ChangerFolio(n - 1);
        break;
    case 5:
        // Tag 5 gives the view's current zoom to the sheet list as a whole.
        c->Doc().Sch->ListFo.SetZoomFolio(c->Vue().Zoom);
        break;
    default:
        break;
    }
}

bool TToolFol::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Events may come while the palette is still being built.
    if (!LBToolFol)
        return QWidget::eventFilter(AObjet, AEvent);
    // Presses on the header or its panel are always consumed; with a window, renaming is left to
    // the main window's callback, when one is set.
    if ((AObjet == Panel1 || AObjet == PanFeuActif) && AEvent->type() == QEvent::MouseButtonPress) {
        if (FenetreValide() && RenommerFolio)
            RenommerFolio();
        return true;
    }
    if (AObjet == LBToolFol->viewport()) {
        if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick) {
            const auto* e = static_cast<QMouseEvent*>(AEvent);
            QListWidgetItem* item = LBToolFol->itemAt(e->position().toPoint());
            if (!item) {
                // A press below the last line opens the sheet menu at the screen point, when the
                // main window set one.
                if (MenuFeuille && FenetreValide())
                    MenuFeuille(e->globalPosition().toPoint());
                return true;
            }
            // Other buttons are swallowed without activating a row.
            if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
                ActiverLigne(LBToolFol->row(item), e->button() == Qt::RightButton);
            return true;
        }
        if (AEvent->type() == QEvent::MouseMove) {
            SuivreLigne(*LBToolFol, *static_cast<QMouseEvent*>(AEvent), IndexFolio);
            // Moves are consumed once the hovered row is tracked.
            return true;
        }
    }
    if (AObjet == LBToolFol && (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::KeyRelease)) {
        auto* e = static_cast<QKeyEvent*>(AEvent);
        TFenetreDocument* c = FenetreValide();
        const bool presse = AEvent->type() == QEvent::KeyPress;
        switch (e->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Page keys are consumed on press and release alike, but act only on a press.
            if (c && presse) {
                if (e->key() == Qt::Key_PageUp)
                    c->ChangerFolioPrecedent();
                else
                    c->ChangerFolioSuivant();
            }
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Arrows go on to the list, which moves its row on the press; on the release, a new
            // row that differs from the active sheet is activated without the whole-sheet view.
            if (!presse && c && LBToolFol->currentRow() >= 0 && LBToolFol->currentRow() != Sch->Dive.FActif)
                ActiverLigne(LBToolFol->currentRow(), false);
            return false;
        default:
            // Any other key press is handed to the window and consumed; releases, and presses
            // without a window, stay with the list.
            if (presse && c) {
                TransmettreTouche(*e, *c);
                return true;
            }
            return false;
        }
    }
    return QWidget::eventFilter(AObjet, AEvent);
}
