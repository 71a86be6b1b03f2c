#include "gui/dialogs/symbols/copyattributesdialog.h"

#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/policesignes.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisiepolice.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/buttonpictures.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

bool TAttributs159::Aucun() const
{
    const auto vide = [](const auto& a) { return std::none_of(a.begin(), a.end(), [](bool b) { return b; }); };
    return vide(Texte) && vide(Alignement) && vide(Visibilite) && vide(Police) && vide(RefConstr) && vide(Classe)
           && vide(Code);
}

// --- Model --------------------------------------------------------------------

TModeleDlg159::TModeleDlg159(TSchema& ASch, const TSymbole& AS) : Sch(ASch), S(AS) {}

void TModeleDlg159::Preparer()
{
    RemplirSetFolio(Sch.ListFo.Count(), SetFolio);
    if (Sch.ListFo.Count() == 1)
        InitSetFolioUn(std::max(0, Sch.Dive.FActif), SetFolio);
    RemplirSource();
}

QString TModeleDlg159::TexteLigne(const TSymbole& AS) const
{
    QString t;
    if (NombreFolioDuSet(SetFolio) > 1 || !IsFolioDansSet(std::max(0, Sch.Dive.FActif), SetFolio))
        t = TexteNumFolio(AS.Folio(), 0) + QStringLiteral(" - ");
    t += TexteVuChamp(AS.Champ[1]);
    if (AS.Champ[2].Visible)
        t += QStringLiteral(" - ") + TexteVuChamp(AS.Champ[2]);
    if (AS.IsMaitre())
        t += QStringLiteral(" [ Maître ]");
    else if (AS.IsEsclave())
        t += QStringLiteral(" [ Esclave ]");
    TBroche* b = nullptr;
    if (AS.HasBrochePrioritaire(b) && b)
        t += QStringLiteral(" [ #P") + b->Num() + QStringLiteral(" ]");
    return t;
}

void TModeleDlg159::RemplirSource()
{
    ListSrc.Clear();
    Sch.ListS.GarderSelonFolio(ListSrc, SetFolio);
    if (CodeDeTri >= 1 && CodeDeTri <= 3)
        ListSrc.TrierSelonOrdre(CodeDeTri, taAlphaN);
    if (!Filtre.isEmpty())
        ListSrc.Filtrer(Filtre, FiltreNom, FiltreValeur);
    LignesSrc.clear();
    for (int i = 0; i < ListSrc.Count(); ++i)
        LignesSrc << TexteLigne(*ListSrc.Symbole(i));
}

QStringList TModeleDlg159::LignesCibles() const
{
    QStringList l;
    for (const TSymbole* s : Cibles)
        l << TexteLigne(*s);
    return l;
}

QString TModeleDlg159::TexteCompteur(int ANombre)
{
    return QStringLiteral("[ ") + QString::number(ANombre) + QStringLiteral(" ]");
}

bool TModeleDlg159::BoutonsFolioActifs() const
{
    return Sch.ListFo.Count() > 1;
}

void TModeleDlg159::AjouterCibles(const std::vector<int>& ALignesSource)
{
    for (int i : ALignesSource)
        if (ListSrc.IndexValide(i))
            Cibles.push_back(ListSrc.Symbole(i));
}

void TModeleDlg159::AjouterToutesCibles()
{
    for (int i = 0; i < ListSrc.Count(); ++i)
        Cibles.push_back(ListSrc.Symbole(i));
}

void TModeleDlg159::RetirerCibles(std::vector<int> ALignesCible)
{
    std::sort(ALignesCible.rbegin(), ALignesCible.rend());
    for (int i : ALignesCible)
        if (i >= 0 && i < static_cast<int>(Cibles.size()))
            Cibles.erase(Cibles.begin() + i);
}

void TModeleDlg159::CopierSur(TSymbole& ACible) const
{
    for (int k = 1; k <= 8; ++k) {
        const TChamp& source = S.Champ[k];
        TChamp& cible = ACible.Champ[k];
        const auto n = static_cast<size_t>(k);
        if (Attributs.Texte[n])
            cible.Text = source.Text;
        if (Attributs.Alignement[n])
            cible.AlignH = source.AlignH;
        if (Attributs.Visibilite[n])
            cible.Visible = source.Visible;
        if (Attributs.Police[n])
            cible.Police = source.Police;
    }
    if (Attributs.RefConstr[0])
        ACible.RefConstr().Nom = S.RefConstr().Nom;
    if (Attributs.RefConstr[1])
        ACible.RefConstr().Ref1 = S.RefConstr().Ref1;
    if (Attributs.RefConstr[2])
        ACible.RefConstr().Ref2 = S.RefConstr().Ref2;
    for (int p = 0; p < 3; ++p) {
        const auto n = static_cast<size_t>(p);
        if (!Attributs.Classe[n] && !Attributs.Code[n])
            continue;
        const TProduitDataChamp source = S.ProduitDataChamp(p);
        // A record the target lacks is made only to carry a value.
        if (!ACible.LPd().IndexValide(p)) {
            const bool porteValeur = (Attributs.Classe[n] && !source.Classe.isEmpty())
                                     || (Attributs.Code[n] && !source.Code.isEmpty());
            if (!porteValeur)
                continue;
            while (!ACible.LPd().IndexValide(p))
                ACible.AjouterUnProduit();
        }
        TNewProduitData* cible = ACible.GetProduitData(p);
        if (Attributs.Classe[n])
            cible->Classe = source.Classe;
        if (Attributs.Code[n])
            cible->Code = source.Code;
    }
}

bool TModeleDlg159::Valider(const TSauverEtape159& ASauver)
{
    if (Cibles.empty()) {
        AfficherMessage(QStringLiteral("Aucun symbole cible n'est défini."), mtWarning, mbOK);
        return false;
    }
    if (Attributs.Aucun()) {
        AfficherMessage(QStringLiteral("Aucun attributs à copier défini."), mtWarning, mbOK);
        return false;
    }
    if (Attributs.Texte[1]
        && AfficherMessage(QStringLiteral("Attention: Tous les symboles cibles vont avoir le même nom\rque le symbole "
                                          "source.\r\rPoursuivre  ?"),
                           mtWarning, mbYesNo)
               != mrYes)
        return false;
    // One snapshot for the whole copy, taken only once every check passed.
    std::unique_ptr<TEtapeEdition> etape = ASauver(QStringLiteral("Copier les attributs du symbole"));
    for (TSymbole* cible : Cibles)
        CopierSur(*cible);
    etape->Valider();
    return true;
}

// --- Form ---------------------------------------------------------------------

TDlg159::TDlg159(TSchema& ASch, const TSymbole& AS, TSauverEtape159 ASauver, QWidget* AParent)
    : QDialog(AParent), m_modele(ASch, AS), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg159"));
    setWindowTitle(QStringLiteral("Copier les attributs du symbole: ") + AS.TexteInfo_sansGNF(1));
    auto* principal = new QVBoxLayout(this);
    auto* listes = new QHBoxLayout;
    principal->addLayout(listes, 1);

    // Sources.
    auto* source = new QVBoxLayout;
    listes->addLayout(source, 1);
    auto* titreSrc = new QHBoxLayout;
    titreSrc->addWidget(new TLibelle(QStringLiteral("Symboles"), this));
    LabSrc = new TLibelle(this);
    LabSrc->setObjectName(QStringLiteral("LabSrc"));
    titreSrc->addWidget(LabSrc);
    titreSrc->addStretch();
    const char* hints[] = {"Sélectionner les folios", "Sélectionner le folio actif", "Trier par folio",
                           "Trier par ordre alphabétique", "Trier par nombre de broches"};
    const char* textes[] = {"F...", "F", "#F", "A-Z", "#B"};
    for (size_t i = 0; i < 5; ++i) {
        SBFolio[i] = new QToolButton(this);
        SBFolio[i]->setObjectName(QStringLiteral("SB%1").arg(i + 1));
        SBFolio[i]->setText(QString::fromUtf8(textes[i]));
        SBFolio[i]->setToolTip(TexteInfoBulle(QString::fromUtf8(hints[i])));
        titreSrc->addWidget(SBFolio[i]);
    }
    source->addLayout(titreSrc);
    LBSrc = new QListWidget(this);
    LBSrc->setObjectName(QStringLiteral("LBSrc"));
    LBSrc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBSrc->setDragEnabled(true);
    LBSrc->setDragDropMode(QAbstractItemView::DragOnly);
    source->addWidget(LBSrc, 1);
    auto* recherche = new QHBoxLayout;
    EditR = new QLineEdit(this);
    EditR->setObjectName(QStringLiteral("EditR"));
    CBRech1 = new QCheckBox(QStringLiteral("Nom"), this);
    CBRech1->setObjectName(QStringLiteral("CBRech1"));
    CBRech1->setChecked(true);
    CBRech2 = new QCheckBox(QStringLiteral("Valeur"), this);
    CBRech2->setObjectName(QStringLiteral("CBRech2"));
    CBRech2->setChecked(true);
    recherche->addWidget(EditR, 1);
    recherche->addWidget(CBRech1);
    recherche->addWidget(CBRech2);
    source->addLayout(recherche);

    // Buttons between the lists.
    auto* milieu = new QVBoxLayout;
    listes->addLayout(milieu);
    milieu->addStretch();
    SBAdd = new QPushButton(QStringLiteral("Sélectionner"), this);
    SBAddTout = new QPushButton(QStringLiteral("Sélectionner tout"), this);
    BtnRAZCibles = new QPushButton(QStringLiteral("RAZ"), this);
    milieu->addWidget(SBAdd);
    milieu->addWidget(SBAddTout);
    milieu->addWidget(BtnRAZCibles);
    milieu->addStretch();

    // Targets.
    auto* cibles = new QVBoxLayout;
    listes->addLayout(cibles, 1);
    auto* titreCib = new QHBoxLayout;
    titreCib->addWidget(new TLibelle(QStringLiteral("Symboles cibles"), this));
    LabCib = new TLibelle(this);
    LabCib->setObjectName(QStringLiteral("LabCib"));
    titreCib->addWidget(LabCib);
    titreCib->addStretch();
    cibles->addLayout(titreCib);
    LBCib = new QListWidget(this);
    LBCib->setObjectName(QStringLiteral("LBCib"));
    LBCib->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBCib->setAcceptDrops(true);
    LBCib->viewport()->setAcceptDrops(true);
    LBCib->viewport()->installEventFilter(this);
    LBCib->installEventFilter(this);
    cibles->addWidget(LBCib, 1);

    // The attributes.
    auto* groupe = new QGroupBox(QStringLiteral("Attributs à copier"), this);
    auto* colonneGroupe = new QVBoxLayout(groupe);
    PageControl = new TJppPageControl(groupe);
    colonneGroupe->addWidget(PageControl);
    const auto boutonsPage = [this](QWidget* page, QBoxLayout* disposition, int indexPage) {
        auto* ligne = new QHBoxLayout;
        auto* raz = new QPushButton(QStringLiteral("RAZ"), page);
        auto* tous = new QPushButton(QStringLiteral("Tous"), page);
        ligne->addStretch();
        ligne->addWidget(raz);
        ligne->addWidget(tous);
        disposition->addLayout(ligne);
        const auto coche = [this, indexPage](bool c) {
            for (QCheckBox* b : m_pages[static_cast<size_t>(indexPage)])
                b->setChecked(c);
        };
        connect(raz, &QPushButton::clicked, this, [coche] { coche(false); });
        connect(tous, &QPushButton::clicked, this, [coche] { coche(true); });
    };
    for (int pageChamps = 0; pageChamps < 2; ++pageChamps) {
        auto* page = new QWidget;
        auto* colonne = new QVBoxLayout(page);
        auto* grille = new QGridLayout;
        colonne->addLayout(grille);
        for (int j = 0; j < 4; ++j) {
            const int k = pageChamps * 4 + j + 1;
            const auto n = static_cast<size_t>(k);
            const TChamp& ch = AS.Champ[k];
            grille->addWidget(new TLibelle(QStringLiteral("Champ %1").arg(k), page), j, 0);
            CBT[n] = new QCheckBox(ch.Text, page);
            CBT[n]->setObjectName(QStringLiteral("CBT%1").arg(k));
            CBA[n] = new QCheckBox(TexteAlignement(ch.AlignH), page);
            CBA[n]->setObjectName(QStringLiteral("CBA%1").arg(k));
            CBV[n] = new QCheckBox(ch.Visible ? QStringLiteral("Oui") : QStringLiteral("Non"), page);
            CBV[n]->setObjectName(QStringLiteral("CBV%1").arg(k));
            CBP[n] = new QCheckBox(page);
            CBP[n]->setObjectName(QStringLiteral("CBP%1").arg(k));
            PPolice[n] = new TLibelle(page);
            PPolice[n]->setObjectName(QStringLiteral("PPolice%1").arg(k));
            PPolice[n]->setMinimumWidth(160);
            AfficherPoliceDansPanel(PPolice[n], ch.Police, OptionCAO.Couleur[0]);
            grille->addWidget(CBT[n], j, 1);
            grille->addWidget(CBA[n], j, 2);
            grille->addWidget(CBV[n], j, 3);
            grille->addWidget(CBP[n], j, 4);
            grille->addWidget(PPolice[n], j, 5);
            m_pages[static_cast<size_t>(pageChamps)] << CBT[n] << CBA[n] << CBV[n] << CBP[n];
        }
        boutonsPage(page, colonne, pageChamps);
        PageControl->addTab(page, pageChamps == 0 ? QStringLiteral(" Champs  1-4") : QStringLiteral(" Champs  5-8"));
    }
    {
        auto* page = new QWidget;
        auto* colonne = new QVBoxLayout(page);
        const QString valeurs[] = {AS.RefConstr().Nom, AS.RefConstr().Ref1, AS.RefConstr().Ref2};
        const char* noms[] = {"Nom", "Ref.1", "Ref.2"};
        for (size_t i = 0; i < 3; ++i) {
            CBRc[i] = new QCheckBox(QString::fromUtf8(noms[i]) + QStringLiteral(": ") + valeurs[i], page);
            CBRc[i]->setObjectName(QStringLiteral("CBRc%1").arg(i + 1));
            colonne->addWidget(CBRc[i]);
            m_pages[2] << CBRc[i];
        }
        boutonsPage(page, colonne, 2);
        PageControl->addTab(page, QStringLiteral(" Ref. constructeur "));
    }
    {
        auto* page = new QWidget;
        auto* colonne = new QVBoxLayout(page);
        auto* grille = new QGridLayout;
        colonne->addLayout(grille);
        for (size_t i = 0; i < 3; ++i) {
            const TProduitDataChamp p = AS.ProduitDataChamp(static_cast<int>(i));
            CBCl[i] = new QCheckBox(QStringLiteral("Classe: ") + p.Classe, page);
            CBCl[i]->setObjectName(QStringLiteral("CBCl%1").arg(i + 1));
            CBCo[i] = new QCheckBox(QStringLiteral("Code: ") + p.Code, page);
            CBCo[i]->setObjectName(QStringLiteral("CBCo%1").arg(i + 1));
            grille->addWidget(new TLibelle(QStringLiteral("Produit %1").arg(i + 1), page), static_cast<int>(i), 0);
            grille->addWidget(CBCl[i], static_cast<int>(i), 1);
            grille->addWidget(CBCo[i], static_cast<int>(i), 2);
            m_pages[3] << CBCl[i] << CBCo[i];
        }
        boutonsPage(page, colonne, 3);
        PageControl->addTab(page, QStringLiteral(" Produit ( Base de donnée ) "));
    }
    PageControl->setTabVisible(1, false);
    PageControl->setTabVisible(3, false);
    auto* global = new QHBoxLayout;
    auto* razTout = new QPushButton(QStringLiteral("RAZ"), groupe);
    razTout->setObjectName(QStringLiteral("BtnRAZTout"));
    auto* tousTout = new QPushButton(QStringLiteral("Tous"), groupe);
    tousTout->setObjectName(QStringLiteral("BtnTousTout"));
    global->addStretch();
    global->addWidget(razTout);
    global->addWidget(tousTout);
    colonneGroupe->addLayout(global);
    principal->addWidget(groupe);
    const auto cocherTout = [this](bool c) {
        for (const QList<QCheckBox*>& page : m_pages)
            for (QCheckBox* b : page)
                b->setChecked(c);
    };
    connect(razTout, &QPushButton::clicked, this, [cocherTout] { cocherTout(false); });
    connect(tousTout, &QPushButton::clicked, this, [cocherTout] { cocherTout(true); });

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    BtnOK = boutons->button(QDialogButtonBox::Ok);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg159::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg159::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg159_CopierAttribut")); });
    principal->addWidget(boutons);

    connect(SBFolio[0], &QToolButton::clicked, this, [this] {
        TDlg115 dlg(m_modele.Sch, this);
        dlg.SetFolio = m_modele.SetFolio;
        if (dlg.exec() != QDialog::Accepted)
            return;
        m_modele.SetFolio = dlg.SetFolio;
        m_modele.ShowFolioActif = false;
        AfficherSource();
    });
    connect(SBFolio[1], &QToolButton::clicked, this, [this] {
        m_modele.ShowFolioActif = true;
        InitSetFolioUn(std::max(0, m_modele.Sch.Dive.FActif), m_modele.SetFolio);
        AfficherSource();
    });
    const int codes[] = {2, 1, 3};
    for (size_t i = 2; i < 5; ++i)
        connect(SBFolio[i], &QToolButton::clicked, this, [this, code = codes[i - 2]] {
            m_modele.CodeDeTri = code;
            AfficherSource();
        });
    connect(EditR, &QLineEdit::textChanged, this, [this] { AfficherSource(); });
    connect(CBRech1, &QCheckBox::toggled, this, [this] { AfficherSource(); });
    connect(CBRech2, &QCheckBox::toggled, this, [this] { AfficherSource(); });
    connect(SBAdd, &QPushButton::clicked, this, [this] {
        m_modele.AjouterCibles(LignesChoisies(LBSrc));
        AfficherCibles();
    });
    connect(LBSrc, &QListWidget::itemDoubleClicked, this, [this] {
        m_modele.AjouterCibles(LignesChoisies(LBSrc));
        AfficherCibles();
    });
    connect(SBAddTout, &QPushButton::clicked, this, [this] {
        m_modele.AjouterToutesCibles();
        AfficherCibles();
    });
    connect(BtnRAZCibles, &QPushButton::clicked, this, [this] {
        m_modele.Cibles.clear();
        AfficherCibles();
    });

    AppliquerGlyphesBoutons(this);
    const bool folios = m_modele.BoutonsFolioActifs();
    SBFolio[0]->setEnabled(folios);
    SBFolio[1]->setEnabled(folios);
    SBFolio[2]->setEnabled(folios);
    m_modele.Preparer();
    AfficherSource();
    AfficherCibles();
}

TDlg159::~TDlg159() = default;

void TDlg159::AfficherSource()
{
    m_modele.Filtre = EditR->text();
    m_modele.FiltreNom = CBRech1->isChecked();
    m_modele.FiltreValeur = CBRech2->isChecked();
    m_modele.RemplirSource();
    LBSrc->clear();
    LBSrc->addItems(m_modele.LignesSrc);
    LabSrc->setText(TModeleDlg159::TexteCompteur(LBSrc->count()));
}

void TDlg159::AfficherCibles()
{
    LBCib->clear();
    LBCib->addItems(m_modele.LignesCibles());
    LabCib->setText(TModeleDlg159::TexteCompteur(LBCib->count()));
}

std::vector<int> TDlg159::LignesChoisies(QListWidget* AListe) const
{
    std::vector<int> l;
    for (int i = 0; i < AListe->count(); ++i)
        if (AListe->item(i)->isSelected())
            l.push_back(i);
    return l;
}

void TDlg159::LireCoches()
{
    TAttributs159& a = m_modele.Attributs;
    for (size_t k = 1; k <= 8; ++k) {
        a.Texte[k] = CBT[k]->isChecked();
        a.Alignement[k] = CBA[k]->isChecked();
        a.Visibilite[k] = CBV[k]->isChecked();
        a.Police[k] = CBP[k]->isChecked();
    }
    for (size_t i = 0; i < 3; ++i) {
        a.RefConstr[i] = CBRc[i]->isChecked();
        a.Classe[i] = CBCl[i]->isChecked();
        a.Code[i] = CBCo[i]->isChecked();
    }
}

void TDlg159::accept()
{
    LireCoches();
    if (m_modele.Valider(m_sauver))
        QDialog::accept();
}

bool TDlg159::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AObjet == LBCib->viewport()) {
        if (AEvent->type() == QEvent::DragEnter || AEvent->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(AEvent);
            // Only the source list's lines are taken.
            if (e->source() == LBSrc)
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        if (AEvent->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(AEvent);
            if (e->source() == LBSrc) {
                m_modele.AjouterCibles(LignesChoisies(LBSrc));
                AfficherCibles();
                e->acceptProposedAction();
            }
            return true;
        }
    }
    if (AObjet == LBCib && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        m_modele.RetirerCibles(LignesChoisies(LBCib));
        AfficherCibles();
        return true;
    }
    return QDialog::eventFilter(AObjet, AEvent);
}
