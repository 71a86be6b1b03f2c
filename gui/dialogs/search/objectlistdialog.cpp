/*
 * Shows the document's objects as a tree in the "Liste des objets" window, with tools to delete an
 * object, save a text report, choose the sheets and sort the symbols. TModeleDlg107 holds the
 * sheet choice and the lists, and builds a tree of TNoeudListe nodes. Remplir107 copies those
 * nodes into the QTreeWidget with a coloured square per kind. Nothing is built until the first
 * show; after that, each change (sheet choice, sort, deletion, a click on Panel1) rebuilds the
 * tree from the model. The window's placement is loaded in the constructor and saved in the
 * destructor, in the same dialog settings file.
 */
#include "gui/dialogs/search/objectlistdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/wait.h"
#include "gui/dialogs/search/deleteobjectdialog.h"
#include "gui/dialogs/search/savelistdialog.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The pictures of the tree: one colour per kind of line.
QIcon Image107(int AIndex)
{
    // Fifteen colours indexed by a node's Image value; any index outside 0..14 gets an empty icon,
    // so such a line shows no picture.
    static const QColor couleurs[15] = {
        QColor(120, 120, 120), QColor(0, 128, 255), QColor(128, 0, 128), QColor(255, 128, 0), QColor(0, 0, 0),
        QColor(0, 128, 0),     QColor(0, 160, 160), QColor(0, 0, 200),   QColor(200, 0, 0),   QColor(230, 180, 0),
        QColor(0, 200, 0),     QColor(150, 75, 0),  QColor(255, 0, 255), QColor(100, 100, 255), QColor(255, 220, 0)};
    if (AIndex < 0 || AIndex >= 15)
        return {};
    // A 12x12 transparent pixmap with a black-edged filled square inset by one pixel, so adjacent
    // icons stay visually separate.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(couleurs[AIndex]);
    painter.drawRect(1, 1, 10, 10);
    return QIcon(p);
}

// Recursive: each child becomes a QTreeWidgetItem created under its parent item, so the widget
// tree mirrors the node tree at any depth.
void Remplir107(QTreeWidgetItem* AItem, const TNoeudListe& N)
{
    AItem->setText(0, N.Texte);
    AItem->setIcon(0, Image107(N.Image));
    for (const TNoeudListe& e : N.Enfants)
        Remplir107(new QTreeWidgetItem(AItem), e);
}

} // namespace

// An empty AFichierDialogues falls back to CheminFichierIni(4). That one path then serves the
// placement load and save and the wait window.
TDlg107::TDlg107(TSchema& ASch, const QString& AFName, TSauverEtape ASauver,
                 std::function<void(const TObjet*)> AOublier, QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(ASch, AFName), m_sauver(std::move(ASauver)), m_oublier(std::move(AOublier)),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg107"));
    setWindowTitle(QStringLiteral("Liste des objets"));
    resize(700, 600);
    auto* principal = new QVBoxLayout(this);
    auto* barre = new QHBoxLayout;
    // Creates a tool button into the member passed by reference, so SB1..SB4 are set before the
    // connect calls below use them.
    const auto bouton = [&](QToolButton*& b, const char* nom, const QString& aide, const QString& texte) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(nom));
        b->setToolTip(TexteInfoBulle(aide));
        b->setText(texte);
        barre->addWidget(b);
    };
    bouton(SB1, "SB1", QStringLiteral("Supprimer un objet"), QStringLiteral("X"));
    bouton(SB2, "SB2", QStringLiteral("Sauver dans un fichier TXT"), QStringLiteral("TXT"));
    bouton(SB3, "SB3", QStringLiteral("Sélectionner les feuilles"), QStringLiteral("F..."));
    bouton(SB4, "SB4", QStringLiteral("Trier par ordre alphabétique"), QStringLiteral("A..Z"));
    Button1 = new QPushButton(QStringLiteral("++"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Développer toute la liste"));
    Button2 = new QPushButton(QStringLiteral("--"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Réduire la liste"));
    barre->addWidget(Button1);
    barre->addWidget(Button2);
    barre->addStretch();
    Panel1 = new TLibelle(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(24, 24);
    // Panel1 is a label, not a button; its clicks reach eventFilter through this filter.
    Panel1->installEventFilter(this);
    barre->addWidget(Panel1);
    principal->addLayout(barre);
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setFont(QFont(QStringLiteral("Arial orva-tek"), 8));
    principal->addWidget(TV, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    auto* aide = new QPushButton(QStringLiteral("&Aide"), this);
    auto* fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    fermer->setObjectName(QStringLiteral("BtnFermer"));
    bas->addWidget(aide);
    bas->addWidget(fermer);
    // Enter closes the list, as its one closing button says; the first push
    // button of the form would otherwise take it and expand the whole tree.
    for (QPushButton* b : {Button1, Button2, aide})
        b->setAutoDefault(false);
    fermer->setDefault(true);
    principal->addLayout(bas);

    connect(SB1, &QToolButton::clicked, this, [this] { SupprimerObjet(); });
    connect(SB2, &QToolButton::clicked, this, [this] { SauverTXT(); });
    connect(SB3, &QToolButton::clicked, this, [this] { ChoisirFeuilles(); });
    connect(SB4, &QToolButton::clicked, this, [this] { TrierSymboles(); });
    connect(Button1, &QPushButton::clicked, TV, &QTreeWidget::expandAll);
    connect(Button2, &QPushButton::clicked, TV, &QTreeWidget::collapseAll);
    connect(aide, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg107_ListeObjets")); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    // Placed before it shows: once shown, the window manager would frame it
    // around the place meant for its frame.
    ChargerPlacementFormFichier(this, m_fichierDialogues);
}

TDlg107::~TDlg107()
{
    SauverPlacementFormFichier(this, m_fichierDialogues);
}

// The tree is built only on the first show, so hiding and showing again keeps the current tree.
// The sheet set is initialised from the active sheet first, then the lists are filled, then the
// tree is built.
void TDlg107::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_montre)
        return;
    m_montre = true;
    InitSetFolioUn(m_modele.Sch.Dive.FActif, m_modele.SetFolio);
    m_modele.RemplirListes();
    ConstruireArbre();
}

void TDlg107::ConstruireArbre()
{
    // The wait bar's maximum is at least 1, so an empty document still gives a valid range.
    // Construire calls the callback once per progress step.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(m_modele.Titre());
    TV->clear();
    TWait attente(this, m_fichierDialogues);
    attente.SetMax(std::max(1, m_modele.NombrePourProgression()));
    attente.ShowWithBar(QStringLiteral("Création de la liste"), false, false);
    const std::vector<TNoeudListe> arbre = m_modele.Construire([&attente] { attente.Inc(); });
    attente.hide();
    for (const TNoeudListe& n : arbre)
        Remplir107(new QTreeWidgetItem(TV), n);
    QApplication::restoreOverrideCursor();
}

bool TDlg107::eventFilter(QObject* o, QEvent* e)
{
    // A left press on Panel1 turns AfficherPointer on and rebuilds the tree. The flag is never
    // turned off here, so it lasts for the life of the dialog. Returning true consumes the press;
    // every other event goes to QDialog.
    if (o == Panel1 && PresseGauche(e)) {
        m_modele.AfficherPointer = true;
        ConstruireArbre();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TDlg107::SupprimerObjet()
{
    // TDlg110 picks a kind and a number, bounded by the model's TabMax. The tree is rebuilt only
    // when Supprimer returns true after a confirmed question.
    TDlg110 d(this, m_fichierDialogues);
    d.TabMax = m_modele.TabMax();
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    const QString question = TModeleDlg107::QuestionSuppression(d.Genre(), d.Numero());
    if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes)
        return;
    if (m_modele.Supprimer(d.Genre(), d.Numero(), m_sauver, m_oublier))
        ConstruireArbre();
}

void TDlg107::SauverTXT()
{
    // The report is refused when the document has no file name, or has never been saved, because
    // the file is created in the document's folder.
    const QString fichier = m_modele.FichierRapport();
    if (fichier.isEmpty()) {
        AfficherMessage(QStringLiteral("Le schéma n'a pas encore de nom de fichier."), mtWarning, mbOK);
        return;
    }
    if (m_modele.JamaisSauve) {
        AfficherMessage(QStringLiteral("Le schéma n'a encore jamais été sauvé.\rLe fichier TXT est créé dans le "
                                       "dossier du schéma: il faut d'abord sauver le schéma."),
                        mtWarning, mbOK);
        return;
    }
    TDlg111 d(this, m_fichierDialogues);
    d.Label2->setText(DecrireSetFolio(m_modele.SetFolio, 0, m_modele.Sch.ListFo.Count()));
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    // The report name is mapped to a system path. An existing file is replaced only after the user
    // answers yes.
    const QString systeme = CheminFichierSysteme(fichier);
    // A report of the same name may be someone's own notes: never replaced unasked.
    if (QFileInfo::exists(systeme) &&
        AfficherMessage(QStringLiteral("Le fichier ") + fichier + QStringLiteral(" existe déjà.\rLe remplacer ?"),
                        mtConfirmation, mbYesNo) != mrYes)
        return;
    // RB1 writes the tree, rebuilt here by a fresh Construire call without progress. Otherwise the
    // symbol lines are written, with CB1 passed as their option.
    const QStringList lignes = d.RB1->isChecked() ? TModeleDlg107::LignesArbre(m_modele.Construire())
                                                  : m_modele.LignesSymboles(d.CB1->isChecked());
    QString erreur;
    if (!EcrireLignes(systeme, lignes, EncodageTexte::Ansi, &erreur)) {
        AfficherMessage(erreur, mtError, mbOK);
        return;
    }
    // With CB2, the file opens in the configured editor, or the default text editor when that
    // option is empty. Otherwise only a confirmation message appears.
    if (d.CB2->isChecked()) {
        const QString editeur = OptionCAO.Editeur.isEmpty() ? EditeurTexteDefaut() : OptionCAO.Editeur;
        LancerAvecFichier(editeur, systeme);
    } else
        AfficherMessage(QStringLiteral("Création du fichier: ") + fichier, mtInformation, mbOK);
}

void TDlg107::ChoisirFeuilles()
{
    // TDlg115 starts from the current sheet set; cancelling leaves the set and the tree unchanged.
    TDlg115 d(m_modele.Sch, this);
    d.SetFolio = m_modele.SetFolio;
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    m_modele.SetFolio = d.SetFolio;
    m_modele.RemplirListes();
    ConstruireArbre();
}

void TDlg107::TrierSymboles()
{
    // The document's own symbol list is reordered alphabetically, not just the display. The lists
    // and the tree are then rebuilt from it.
    m_modele.Sch.ListS.TrierSelonOrdre(1, taAlphaN);
    m_modele.RemplirListes();
    ConstruireArbre();
}
