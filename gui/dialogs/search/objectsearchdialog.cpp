#include "gui/dialogs/search/objectsearchdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/policesignes.h"
#include "core/platform/messages.h"
#include "gui/controls/autocompleteedit.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TModeleDlg121::TModeleDlg121(TSchema& ASch) : Sch(ASch)
{
    InitSetFolioUn(ASch.Dive.FActif, SetFolio);
}

void TModeleDlg121::RemplirListe()
{
    ListS.Clear();
    Sch.ListS.GarderSelonFolio(ListS, SetFolio);
    ListS.TrierSelonOrdre(CodeDeTri, taAlphaN);
}

QStringList TModeleDlg121::Lignes() const
{
    const int n = NombreFolioDuSet(SetFolio);
    const bool prefixe = n > 1 || (n == 1 && !IsFolioDansSet(Sch.Dive.FActif, SetFolio));
    QStringList lignes;
    for (int i = 0; i < ListS.Count(); ++i) {
        const TSymbole& s = *ListS.Symbole(i);
        QString ligne = prefixe ? TexteNumFolio(s.Folio(), 0) + QStringLiteral(" - ") : QString();
        ligne += TexteVuChamp(s.Champ[1]) + QStringLiteral(" - ") + TexteVuChamp(s.Champ[2]) + QStringLiteral(" - ") +
                 s.Divers.Fichier.Fichier;
        lignes.append(ligne);
    }
    return lignes;
}

QStringList TModeleDlg121::TextesLabels() const
{
    QStringList t;
    for (int i = 0; i < Sch.ListLa.Count(); ++i)
        t.append(Sch.ListLa.Item<TLabele>(i)->Text);
    return t;
}

QStringList TModeleDlg121::TextesEntrees() const
{
    QStringList t;
    for (int i = 0; i < Sch.ListE.Count(); ++i)
        t.append(Sch.ListE.Item<TEntreBus>(i)->Text);
    return t;
}

bool TModeleDlg121::Valider(int APage, int ASelection, const QString& ATexte)
{
    S = nullptr;
    L = nullptr;
    E = nullptr;
    switch (APage) {
    case 0:
        if (!ListS.IndexValide(ASelection)) {
            AfficherMessage(QStringLiteral("Aucun symbole sélectionné."), mtWarning, mbOK);
            return false;
        }
        S = ListS.Symbole(ASelection);
        return true;
    case 1:
        L = Sch.ListLa.LabelExiste(ATexte);
        if (!L)
            AfficherMessage(ATexte + QStringLiteral(": Ce label est introuvable."), mtWarning, mbOK);
        return L != nullptr;
    default:
        E = Sch.ListE.EntreBusExiste(ATexte);
        if (!E)
            AfficherMessage(ATexte + QStringLiteral(": Cette entrée de bus est introuvable."), mtWarning, mbOK);
        return E != nullptr;
    }
}

TDlg121::TDlg121(TSchema& ASch, QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(ASch),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg121"));
    setWindowTitle(QStringLiteral("Chercher un objet"));
    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut, 1);
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setFixedWidth(130);
    for (const QString& t : {QStringLiteral("Symbole"), QStringLiteral("Label"), QStringLiteral("Entrée de bus")})
        TV->addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
    haut->addWidget(TV);
    Pages = new QStackedWidget(this);
    haut->addWidget(Pages, 1);

    auto* pageSym = new QWidget;
    auto* ls = new QVBoxLayout(pageSym);
    auto* boutons = new QHBoxLayout;
    const auto bouton = [&](QToolButton*& b, const char* nom, const QString& aide, const QString& texte) {
        b = new QToolButton(pageSym);
        b->setObjectName(QLatin1String(nom));
        b->setToolTip(TexteInfoBulle(aide));
        b->setText(texte);
        boutons->addWidget(b);
    };
    bouton(SB1, "SB1", QStringLiteral("Sélectionner les feuilles"), QStringLiteral("F..."));
    bouton(SB2, "SB2", QStringLiteral("Sélectionner la feuille active"), QStringLiteral("F"));
    bouton(SB3, "SB3", QStringLiteral("Trier par feuille"), QStringLiteral("1..9"));
    bouton(SB4, "SB4", QStringLiteral("Trier par ordre alphabétique"), QStringLiteral("A..Z"));
    bouton(SB5, "SB5", QStringLiteral("Trier par nombre de broches"), QStringLiteral("#"));
    boutons->addStretch();
    ls->addLayout(boutons);
    LB = new QListWidget(pageSym);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setFont(QFont(QStringLiteral("Arial orva-tek"), 9));
    ls->addWidget(LB, 1);
    CBSym = CaseNommee(pageSym, "CBSym", QStringLiteral("Effacer les symboles déjà en surbrillance"));
    ls->addWidget(CBSym);
    Pages->addWidget(pageSym);

    const auto pageTexte = [&](const QString& titre, TAutoCompleteEdit*& ace, const char* nomAce, QCheckBox*& reseau,
                               const char* nomReseau, QCheckBox*& clear, const char* nomClear) {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->addWidget(new TLibelle(titre, page));
        ace = new TAutoCompleteEdit(page);
        ace->setObjectName(QLatin1String(nomAce));
        l->addWidget(ace);
        reseau = CaseNommee(page, nomReseau, QStringLiteral("Mettre en surbrillance le réseau de fil associé"));
        clear = CaseNommee(page, nomClear, QStringLiteral("Effacer les réseaux déjà en surbrillance"));
        l->addSpacing(160);
        l->addWidget(reseau);
        l->addWidget(clear);
        l->addStretch();
        Pages->addWidget(page);
    };
    pageTexte(QStringLiteral("Label à chercher"), ACELab, "ACELab", CBReseauL, "CBReseauL", CBClearL, "CBClearL");
    pageTexte(QStringLiteral("Entrée de bus à chercher"), ACEEnt, "ACEEnt", CBReseauE, "CBReseauE", CBClearE,
              "CBClearE");

    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    bb->button(QDialogButtonBox::Help)->setText(QStringLiteral("Aide"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    bb->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("SpeedButton1"));
    connect(bb, &QDialogButtonBox::accepted, this, &TDlg121::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &TDlg121::reject);
    connect(bb, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg121_Chercher")); });
    principal->addWidget(bb);

    connect(TV, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            Pages->setCurrentIndex(TV->indexOfTopLevelItem(item));
    });
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(SB1, &QToolButton::clicked, this, [this] { ChoisirFeuilles(); });
    connect(SB2, &QToolButton::clicked, this, [this] {
        InitSetFolioUn(m_modele.Sch.Dive.FActif, m_modele.SetFolio);
        RemplirLB();
    });
    connect(SB3, &QToolButton::clicked, this, [this] { Trier(2); });
    connect(SB4, &QToolButton::clicked, this, [this] { Trier(1); });
    connect(SB5, &QToolButton::clicked, this, [this] { Trier(3); });
    TV->setCurrentItem(TV->topLevelItem(0));
}

TDlg121::~TDlg121()
{
    SauverDialogue(this, m_fichierDialogues, false);
}

int TDlg121::PageActive() const
{
    return Pages->currentIndex();
}

void TDlg121::ChoisirPage(int APage)
{
    TV->setCurrentItem(TV->topLevelItem(APage));
}

void TDlg121::RemplirLB()
{
    m_modele.RemplirListe();
    LB->clear();
    LB->addItems(m_modele.Lignes());
}

void TDlg121::Trier(int ACode)
{
    m_modele.CodeDeTri = ACode;
    RemplirLB();
}

void TDlg121::ChoisirFeuilles()
{
    TDlg115 d(m_modele.Sch, this);
    d.SetFolio = m_modele.SetFolio;
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    m_modele.SetFolio = d.SetFolio;
    RemplirLB();
}

void TDlg121::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_montre)
        return;
    m_montre = true;
    InitSetFolioUn(m_modele.Sch.Dive.FActif, m_modele.SetFolio);
    m_modele.CodeDeTri = 1;
    RemplirLB();
    ACELab->ListWord().AddStrings(m_modele.TextesLabels());
    ACEEnt->ListWord().AddStrings(m_modele.TextesEntrees());
    ChargerDialogue(this, m_fichierDialogues, false);
    for (TAutoCompleteEdit* a : {ACELab, ACEEnt}) {
        a->HideWordList();
        a->SetWordListHeight(150);
    }
}

void TDlg121::accept()
{
    const int page = PageActive();
    const QString texte = page == 1 ? ACELab->text() : ACEEnt->text();
    if (m_modele.Valider(page, LigneSelectionnee(LB), texte))
        QDialog::accept();
}
