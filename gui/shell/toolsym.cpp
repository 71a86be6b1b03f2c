/*
 * Runs the symbol palette: a row of five buttons, a sheet label and a list, all built in the
 * constructor, with user actions routed to the button lambdas or to eventFilter. Each action
 * changes m_modele first and then calls Afficher, which rebuilds the rows, the label text and the
 * buttons' enabled state from the model. Init chooses between refilling at once through Remplir
 * and deferring while the palette is hidden; a deferred refill leaves the model empty until
 * showEvent or Modele runs it. Deleting, editing, copying attributes and dragging act on the
 * window that FenetreValide finds for the listed document, and then refill the palette.
 */
#include "gui/shell/toolsym.h"

#include "core/foundation/options.h"
#include "core/foundation/policesignes.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/canvas.h"
#include "core/platform/messages.h"
#include "core/render/dessinsymbole.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/tools/documentglisse.h"
#include "gui/docwindow/tools/outilsupprimer.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TToolSym::TToolSym(std::function<TFenetreDocument*()> AFenetreActive, QWidget* AParent)
    : TPalette(std::move(AFenetreActive), AParent)
{
    setObjectName(QStringLiteral("ToolSym"));
    setWindowTitle(QStringLiteral("Symboles"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(2, 2, 2, 2);
    auto* boutons = new QHBoxLayout;
    // Each button gets its object name, label and tooltip and joins the row in creation order, so
    // the row reads SB1 to SB5 from left to right, followed by the stretch.
    const auto bouton = [&](const char* nom, const char* texte, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setText(QString::fromUtf8(texte));
        b->setToolTip(TexteInfoBulle(QString::fromUtf8(hint)));
        boutons->addWidget(b);
        return b;
    };
    SB1 = bouton("SB1", "F...", "Sélectionner les feuilles");
    SB2 = bouton("SB2", "F", "Sélectionner la feuille active");
    SB3 = bouton("SB3", "#F", "Trier par feuille");
    SB4 = bouton("SB4", "A-Z", "Trier par ordre alphabétique");
    SB5 = bouton("SB5", "#B", "Trier par nombre de broches");
    boutons->addStretch();
    colonne->addLayout(boutons);
    // A press on this label is handled in eventFilter, where it works like SB1.
    PanFolio = CreerPanneau(QStringLiteral("PanFolio"), QString(), this);
    colonne->addWidget(PanFolio);
    LBToolSym = CreerListe(QStringLiteral("LBToolSym"), QStringLiteral("Liste des symboles"));
    // Stretch factor 1 gives the list all the height left over by the buttons and the label.
    colonne->addWidget(LBToolSym, 1);

    connect(SB1, &QToolButton::clicked, this, [this] { ChoisirFolios(); });
    connect(SB2, &QToolButton::clicked, this, [this] {
        // Resets the sheet set to the active sheet, so the list follows it again.
        m_modele.SuivreFolioActif();
        Afficher();
    });
    connect(SB3, &QToolButton::clicked, this, [this] {
        // The codes match TModeleToolSym::CodeDeTri: 2 sorts by sheet, 1 by name and 3 by pin
        // count. Each click re-sorts and refills the model before the rows are redrawn.
        m_modele.Trier(2);
        Afficher();
    });
    connect(SB4, &QToolButton::clicked, this, [this] {
        m_modele.Trier(1);
        Afficher();
    });
    connect(SB5, &QToolButton::clicked, this, [this] {
        m_modele.Trier(3);
        Afficher();
    });
    // With no document, Afficher disables all five buttons, because the model has no Sch.
    Init(nullptr);
}

TToolSym::~TToolSym() = default;

void TToolSym::Init(const TSchema* ASch)
{
    // A visible palette is listed at once. So is a null document, since clearing keeps nothing of
    // any document and needs no deferral.
    if (isVisible() || !ASch) {
        Remplir(ASch);
        return;
    }
    // Until it shows, the palette keeps no reference into a document that
    // may go (undo gives a new one) or change.
    if (!m_enAttente) {
        // On the first deferral, the selection is kept only if it belongs to the document that is
        // coming back. The model is then emptied, so no row refers into the document while the
        // palette is hidden.
        m_gardeAttente = ASch == m_modele.Sch ? SymboleActif() : nullptr;
        m_modele.Init(nullptr);
        Afficher();
    } else if (ASch != m_schAttente) {
        m_gardeAttente = nullptr;
    }
    m_enAttente = true;
    m_schAttente = ASch;
}

void TToolSym::Remplir(const TSchema* ASch)
{
    // The selected symbol stays selected across a refill of the same document
    // when it is still listed. Another document (undo gives a new one) may
    // have freed the one shown: nothing of it is looked at.
    const TSymbole* garde = nullptr;
    if (m_enAttente)
        garde = ASch == m_schAttente ? m_gardeAttente : nullptr;
    else if (ASch && ASch == m_modele.Sch)
        garde = SymboleActif();
    // The pending state is cleared before the model refills, so Modele and showEvent do not run
    // the same refill a second time.
    m_enAttente = false;
    m_schAttente = nullptr;
    m_gardeAttente = nullptr;
    m_modele.Init(ASch);
    Afficher();
    // The kept symbol is looked up by address among the new rows. When it is no longer listed,
    // IndexDe gives -1 and the selection stays as Afficher left it.
    if (const int i = garde ? m_modele.IndexDe(garde) : -1; i >= 0)
        LBToolSym->setCurrentRow(i);
}

TModeleToolSym& TToolSym::Modele()
{
    // A caller that reads the model gets the deferred refill first, even while the palette is
    // still hidden.
    if (m_enAttente)
        Remplir(m_schAttente);
    return m_modele;
}

void TToolSym::showEvent(QShowEvent* AEvent)
{
    TPalette::showEvent(AEvent);
    // The deferred refill runs only after the base class has handled the show.
    if (m_enAttente)
        Remplir(m_schAttente);
}

void TToolSym::Afficher()
{
    // IndexSymbole is reset because the rows under the mouse have just changed.
    LBToolSym->clear();
    LBToolSym->addItems(m_modele.Lignes);
    IndexSymbole = -1;
    PanFolio->setText(m_modele.TextePanFolio());
    const bool folios = m_modele.BoutonsFolioActifs();
    SB1->setEnabled(folios);
    // The sheet buttons need a document with several sheets, but the sort buttons need only a
    // document. With a single sheet, A-Z and #B stay enabled while F..., F and #F are disabled.
    SB2->setEnabled(folios);
    SB3->setEnabled(folios);
    SB4->setEnabled(m_modele.BoutonsTriActifs());
    SB5->setEnabled(m_modele.BoutonsTriActifs());
}

TSymbole* TToolSym::SymboleActif() const
{
    return m_modele.Symbole(LBToolSym->currentRow());
}

TFenetreDocument* TToolSym::FenetreValide() const
{
    // The window is found from the listed document rather than the active one, so actions reach
    // the document whose symbols are shown. Callers treat a null result as "no window".
    return FenetreDe(m_modele.Sch);
}

bool TToolSym::AllValide() const
{
    return m_modele.Sch && LBToolSym->currentRow() >= 0 && FenetreValide() != nullptr;
}

void TToolSym::ChoisirFolios()
{
    if (!m_modele.Sch || !FenetreValide())
        return;
    TDlg115 dlg(*m_modele.Sch, this);
    // The dialog opens on the current choice. Only an accepted dialog replaces that choice, and
    // then the list stops following the active sheet.
    dlg.SetFolio = m_modele.SetFolio;
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_modele.ChoisirFolios(dlg.SetFolio);
    Afficher();
}

void TToolSym::SupprimerSymboleActif()
{
    TFenetreDocument* c = FenetreValide();
    TSymbole* s = SymboleActif();
    if (!c || !s)
        return;
    // No deletion happens while the window's tool machine has an operation running; the window's
    // status shows the reason instead.
    if (c->Machine().OperationEnCours()) {
        c->Hote().AfficherErreurEtat(QStringLiteral("Terminer l'action en cours"));
        return;
    }
    const QString operation = TexteSymboleASupprimer(*s);
    // The confirmation appears only when the option asks for it; any answer other than Yes cancels
    // the deletion.
    if (OptionCAO.ConfirmerDelete
        && AfficherMessage(operation + QStringLiteral(" ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const int ligne = LBToolSym->currentRow();
    {
        // The window deletes as a right-button deletion does (the wires stay);
        // the palette supplies the undo step the tool would have taken.
        std::unique_ptr<TEtapeEdition> etape = c->Sauver(operation);
        c->SupprimerSymbole(ssRight, s);
        etape->Valider();
    }
    c->Rafraichir(false);
    // The palette is refilled from the document the window holds now, not from the pointer it
    // listed before.
    Init(c->Doc().Sch.get());
    // The row kept from before the deletion is clamped to the shorter list. For example, deleting
    // row 4 of 5 rows selects row 3 of the remaining 4.
    LBToolSym->setCurrentRow(std::min(ligne, LBToolSym->count() - 1));
}

void TToolSym::ModifierSymboleActif()
{
    TFenetreDocument* c = FenetreValide();
    if (!c || !SymboleActif())
        return;
    const int ligne = LBToolSym->currentRow();
    // After the edit, the same row index is selected again, clamped to the end of the list.
    c->ModifierSymbole(SymboleActif(), 1, -1, ssLeft, true);
    LBToolSym->setCurrentRow(std::min(ligne, LBToolSym->count() - 1));
}

void TToolSym::DessinerHint(Canvas& CV, int AIndex)
{
    const TSymbole* s = m_modele.Symbole(AIndex);
    if (!s)
        return;
    // The hint draws a duplicate held in SApercuHint rather than the document's symbol; each hint
    // replaces the previous copy.
    SApercuHint = std::make_unique<TSymbole>();
    s->DupliquerDans(*SApercuHint);
    TTaille t;
    SApercuHint->CalculerTaille(t, true);
    const int cote = OptionCAO.ApercuHint.ToolSym.Taille;
    // Both extents are at least 1, so a symbol with zero width or height does not divide by zero
    // in the zoom below.
    const int largeur = std::max(1, t.Xmax - t.Xmin);
    const int hauteur = std::max(1, t.Ymax - t.Ymin);
    TEtatDessin e;
    // Pixels per millimetre that fit the symbol into the square, with a margin.
    e.Zoom = 0.9 * cote * 100.0 / std::max(largeur, hauteur);
    // Each offset centres the scaled extent in the square and moves the minimum corner onto it.
    // For example, a converted width of 90 in a 100 square leaves 5 on each side, from which the
    // converted Xmin is subtracted.
    e.DecalageX = (cote - ConvertirLongueur(largeur, e)) / 2 - ConvertirLongueur(t.Xmin, e);
    e.DecalageY = (cote - ConvertirLongueur(hauteur, e)) / 2 - ConvertirLongueur(t.Ymin, e);
    DessinerSymbole(CV, *SApercuHint, true, false, false, pdTout, e, TParametresDessinSymbole{});
}

void TToolSym::CommencerGlisser()
{
    // A drag starts at most once per press, even if more mouse moves arrive.
    m_glisserPossible = false;
    const TSymbole* s = SymboleActif();
    if (!s || !FenetreValide())
        return;
    auto* donnees = new QMimeData;
    // The drag carries the symbol as symbol-file data, plus the identity of its document, so a
    // drop target can tell which document it came from.
    donnees->setData(QString::fromLatin1(MimeSymbole), DonneesGlisserSymbole(*s));
    donnees->setData(MimeDocumentGlisse, IdentiteDocumentGlisse(*m_modele.Sch));
    auto* glisser = new QDrag(LBToolSym);
    glisser->setMimeData(donnees);
    if (glisser->exec(Qt::CopyAction) == Qt::IgnoreAction)
        // No target took it: the next drag into the window starts anew.
        if (TFenetreDocument* c = FenetreValide())
            c->DragDropNonAcheve();
}

bool TToolSym::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Events may come while the palette is still being built.
    if (!LBToolSym)
        return QWidget::eventFilter(AObjet, AEvent);
    if (AObjet == PanFolio && AEvent->type() == QEvent::MouseButtonPress) {
        // The label opens the sheet choice only while SB1 is enabled, but the press is consumed
        // either way.
        if (SB1->isEnabled())
            ChoisirFolios();
        return true;
    }
    if (AObjet == LBToolSym->viewport()) {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(AEvent);
            QListWidgetItem* item = LBToolSym->itemAt(e->position().toPoint());
            // A press below the last row opens the main window's symbol menu when one is set.
            if (!item) {
                if (MenuSymbole)
                    MenuSymbole(e->globalPosition().toPoint());
                return true;
            }
            // The pressed row becomes current before any check, so even a refused press or one
            // with modifier keys moves the selection.
            LBToolSym->setCurrentItem(item);
            if (!AllValide() || e->modifiers() != Qt::NoModifier)
                return true;
            if (e->button() == Qt::LeftButton) {
                // A left press only arms the drag. The window is told that a new drag may come,
                // and the drag itself begins once the mouse has moved far enough.
                FenetreValide()->NouveauGlisser();
                m_glisserPossible = true;
                m_pressePoint = e->position().toPoint();
            } else if (e->button() == Qt::RightButton && CopierAttributs) {
                TFenetreDocument* c = FenetreValide();
                // After OK in the dialog, the document records the change without an undo step.
                // The palette is then refilled, and the window is marked unsaved and redrawn.
                if (CopierAttributs(*c->Doc().Sch, *SymboleActif())) {
                    c->Doc().ChangementSansEtape();
                    Init(c->Doc().Sch.get());
                    c->FichierSale();
                    c->Rafraichir(false);
                }
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
            ModifierSymboleActif();
            return true;
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(AEvent);
            // SuivreLigne keeps IndexSymbole on the row under the mouse, which the hint uses.
            SuivreLigne(*LBToolSym, *e, IndexSymbole);
            // A drag needs the left button still held and a move from the press point of at least
            // the platform's start distance, measured as a Manhattan length. For example, with a
            // distance of 10, a move of 6 right and 5 down starts it.
            if (m_glisserPossible && (e->buttons() & Qt::LeftButton)
                && (e->position().toPoint() - m_pressePoint).manhattanLength() >= QApplication::startDragDistance())
                CommencerGlisser();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Releasing the button disarms the drag, so a later move without a press cannot start
            // one.
            m_glisserPossible = false;
            return true;
        default:
            break;
        }
    }
    if (AObjet == LBToolSym && AEvent->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(AEvent);
        if (e->key() == Qt::Key_Delete) {
            SupprimerSymboleActif();
            return true;
        }
        // Up and Down go on to the list so that it moves its own selection.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false;
        // The document window's shortcuts work from the palette too.
        if (TFenetreDocument* c = FenetreValide()) {
            TransmettreTouche(*e, *c);
            return true;
        }
    }
    return QWidget::eventFilter(AObjet, AEvent);
}
