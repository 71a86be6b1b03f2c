#include "gui/dialogs/analysis/simulatorcommandsdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/zdcommand.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/controls/dialogstate.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/dialoguesauver.h"
#include "gui/platform/textesimple.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString FiltreCZD = QStringLiteral("Fichier de commande Zendral CZD (*.czd)");

} // namespace

TModeleDlg132::TModeleDlg132(TSchema& ASch, int AFolioActif) : Sch(ASch), FolioActif(AFolioActif) {}

void TModeleDlg132::Preparer()
{
    ModeCZD = OptionCAO.Cir.UseCZD;
    // Beside the document; a document never saved has a name without a
    // folder, and its file goes where its Save As would start.
    FichierCZD = DossierDuDocument(Sch.FileName) + QFileInfo(CheminFichierSysteme(SansExtension(Sch.FileName))).fileName() +
                 QStringLiteral(".czd");
    if (ModeCZD)
        ChargerFichier(FichierCZD);
    else
        Texte = CommandesDuFolio(FolioActif).join(QLatin1Char('\n'));
    FichierSale = false;
}

QStringList TModeleDlg132::CommandesDuFolio(int AFolio) const
{
    QStringList l;
    for (TObjet* o : Sch.ListWc) {
        const auto* c = static_cast<const TZDCommand*>(o);
        if (c->Folio() == AFolio)
            l << c->Text;
    }
    return l;
}

QStringList TModeleDlg132::Lignes() const
{
    if (Texte.isEmpty())
        return {};
    QStringList l = Texte.split(QLatin1Char('\n'));
    if (Texte.endsWith(QLatin1Char('\n')))
        l.removeLast();
    return l;
}

QString TModeleDlg132::TexteLabel1() const
{
    return TexteNumFolio(FolioActif, 7);
}

void TModeleDlg132::ChoisirFolio(int AFolio)
{
    FolioActif = AFolio;
    Texte = CommandesDuFolio(AFolio).join(QLatin1Char('\n'));
    FichierSale = false;
}

bool TModeleDlg132::ChargerFichier(const QString& AChemin)
{
    QStringList lignes;
    const QString systeme = CheminFichierSysteme(AChemin);
    if (!QFileInfo(systeme).isFile()) {
        Texte.clear();
        AfficherAvertissement(AChemin + QStringLiteral(": ") + QStringLiteral("Fichier non trouvé"));
        return false;
    }
    QString erreur;
    if (!ChargerLignes(systeme, lignes, &erreur)) {
        Texte.clear();
        AfficherAvertissement(AChemin + QStringLiteral(": ") + erreur);
        return false;
    }
    Texte = lignes.join(QLatin1Char('\n'));
    return true;
}

bool TModeleDlg132::SauverFichier(const QString& AChemin)
{
    QString erreur;
    QList<int> pertes;
    if (!EcrireLignes(CheminFichierSysteme(AChemin), Lignes(), EncodageTexte::Ansi, &erreur, &pertes)) {
        AfficherAvertissement(AChemin + QStringLiteral(": ") + erreur);
        return false;
    }
    // The file holds the code page's characters only: the user is told which
    // lines lost some, as the document's own save tells it.
    if (!pertes.isEmpty()) {
        QStringList numeros;
        for (int n : pertes)
            numeros << QString::number(n + 1);
        AfficherAvertissement(AChemin + QStringLiteral(": ")
                              + QStringLiteral("Caractères non représentables remplacés par \"?\", lignes: ")
                              + numeros.join(QStringLiteral(", ")));
    }
    FichierSale = false;
    return true;
}

TIssueOK132 TModeleDlg132::Verifier()
{
    if (!ModeCZD) {
        const QStringList l = Lignes();
        for (int i = 0; i < l.size(); ++i)
            if (!TexteSansCaractereInterdit(l[i])) {
                AfficherCaracteresInterditsPosition(l[i], QStringLiteral("Ligne ") + QString::number(i + 1));
                return io132Rester;
            }
        return io132Fermer;
    }
    if (!FichierSale)
        return io132Fermer;
    const QString question = QStringLiteral("\"") + FichierCZD + QStringLiteral("\"\r\r")
                             + QStringLiteral("Ce fichier a été modifié, mais pas sauvé.") + QStringLiteral("\r\r")
                             + QStringLiteral("Sauver ce fichier ?");
    const int r = AfficherMessage(question, mtConfirmation, mbYesNoCancel);
    if (r == mrYes)
        return SauverFichier(FichierCZD) ? io132Fermer : io132Rester;
    if (r == mrNo)
        return io132Annuler;
    return io132Rester;
}

void TModeleDlg132::Appliquer(const TSauverEtape& ASauver)
{
    std::unique_ptr<TEtapeEdition> etape = ASauver ? ASauver(LegendeDlg132) : nullptr;
    for (int i = Sch.ListWc.Count() - 1; i >= 0; --i)
        if (static_cast<const TZDCommand*>(Sch.ListWc.Items(i))->Folio() == FolioActif)
            Sch.ListWc.FreeDelete(i);
    OptionCAO.Cir.UseCZD = ModeCZD;
    if (!ModeCZD)
        for (const QString& l : Lignes()) {
            auto c = std::make_unique<TZDCommand>(FolioActif);
            c->Text = l;
            Sch.ListWc.AddPossede(std::move(c));
        }
    if (etape)
        etape->Valider();
}

// --- The form ------------------------------------------------------------------

TDlg132::TDlg132(TModeleDlg132& AModele, TSauverEtape ASauver, QWidget* AParent, const QString& AFichierDialogues)
    : TDlgObjet(aModifier, std::move(ASauver), AParent), m_modele(AModele),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg132"));
    setWindowTitle(LegendeDlg132);
    ChoisirFichierOuvrir = [this] {
        return QFileDialog::getOpenFileName(this, QString(), DossierDuDocument(m_modele.Sch.FileName), FiltreCZD);
    };
    ChoisirFichierSauver = [this] {
        return DemanderFichierSauver(this, QString(), CheminFichierSysteme(m_modele.FichierCZD), FiltreCZD);
    };

    auto* principal = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    RB1 = new QRadioButton(QStringLiteral("Insérer dans le fichier CIR"), this);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(QStringLiteral("Utiliser un fichier de commande CZD"), this);
    RB2->setObjectName(QStringLiteral("RB2"));
    modes->addWidget(RB1);
    modes->addWidget(RB2);
    modes->addStretch();
    principal->addLayout(modes);

    auto* outils = new QHBoxLayout;
    const auto bouton = [this, outils](const char* ANom, const QString& ATexte, const QString& AHint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(ANom));
        b->setText(ATexte);
        b->setToolTip(TexteInfoBulle(AHint));
        outils->addWidget(b);
        return b;
    };
    SB1 = bouton("SB1", QStringLiteral("Feuille..."), QStringLiteral("Sélectionner la feuille"));
    Label1 = new TLibelle(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    outils->addWidget(Label1);
    outils->addSpacing(12);
    SB2 = bouton("SB2", QStringLiteral("Couper"), QStringLiteral("Couper la sélection"));
    SB3 = bouton("SB3", QStringLiteral("Copier"), QStringLiteral("Copier la sélection"));
    SB4 = bouton("SB4", QStringLiteral("Coller"), QStringLiteral("Coller depuis le presse papier"));
    SB5 = bouton("SB5", QStringLiteral("Effacer"), QStringLiteral("Effacer tout"));
    outils->addSpacing(12);
    SB10 = bouton("SB10", QStringLiteral("Ouvrir..."), QStringLiteral("Ouvrir un fichier"));
    SB11 = bouton("SB11", QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer le fichier"));
    SB12 = bouton("SB12", QStringLiteral("Enregistrer sous..."), QStringLiteral("Enregistrer le fichier sous"));
    outils->addStretch();
    BFont1 = new QPushButton(QStringLiteral("+"), this);
    BFont1->setObjectName(QStringLiteral("BFont1"));
    BFont1->setToolTip(QStringLiteral("Police +"));
    BFont2 = new QPushButton(QStringLiteral("-"), this);
    BFont2->setObjectName(QStringLiteral("BFont2"));
    BFont2->setToolTip(QStringLiteral("Police -"));
    for (QPushButton* b : {BFont1, BFont2}) {
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        outils->addWidget(b);
    }
    principal->addLayout(outils);

    RE = new QPlainTextEdit(this);
    RE->setObjectName(QStringLiteral("RE"));
    RE->setLineWrapMode(QPlainTextEdit::NoWrap);
    RE->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    principal->addWidget(RE, 1);
    principal->addWidget(CreerBoutons(QStringLiteral("Dlg132_Zendral")));
    resize(640, 420);

    ChargerPlacementFormFichier(this, m_fichierDialogues);
    m_modele.TaillePolice = ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("font"), 8);
    m_modele.Preparer();
    (m_modele.ModeCZD ? RB2 : RB1)->setChecked(true);
    RB1Click();
    AfficherTexte();
    AppliquerPolice();

    connect(RB1, &QRadioButton::toggled, this, [this] { RB1Click(); });
    connect(RE, &QPlainTextEdit::textChanged, this, [this] {
        if (m_interne)
            return;
        m_modele.Texte = RE->toPlainText();
        m_modele.FichierSale = true;
    });
    connect(SB1, &QToolButton::clicked, this, [this] { SB1Click(); });
    connect(SB2, &QToolButton::clicked, RE, &QPlainTextEdit::cut);
    connect(SB3, &QToolButton::clicked, RE, &QPlainTextEdit::copy);
    connect(SB4, &QToolButton::clicked, RE, &QPlainTextEdit::paste);
    connect(SB5, &QToolButton::clicked, RE, &QPlainTextEdit::clear);
    connect(SB10, &QToolButton::clicked, this, [this] { SB10Click(); });
    connect(SB11, &QToolButton::clicked, this, [this] { SB11Click(); });
    connect(SB12, &QToolButton::clicked, this, [this] { SB12Click(); });
    connect(BFont1, &QPushButton::clicked, this, [this] { BFontClick(1); });
    connect(BFont2, &QPushButton::clicked, this, [this] { BFontClick(-1); });
}

TDlg132::~TDlg132()
{
    SauverPlacementFormFichier(this, m_fichierDialogues);
    SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("font"), m_modele.TaillePolice);
}

void TDlg132::AfficherTexte()
{
    m_interne = true;
    RE->setPlainText(m_modele.Texte);
    m_interne = false;
    Label1->setText(m_modele.TexteLabel1());
}

void TDlg132::AppliquerPolice()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(m_modele.TaillePolice);
    RE->setFont(f);
}

void TDlg132::RB1Click()
{
    m_modele.ModeCZD = RB2->isChecked();
    for (QToolButton* b : {SB10, SB11, SB12})
        b->setEnabled(m_modele.ModeCZD);
    SB1->setEnabled(!m_modele.ModeCZD);
    Label1->setEnabled(!m_modele.ModeCZD);
}

void TDlg132::SB1Click()
{
    TDlg115 dlg(m_modele.Sch, this);
    dlg.ImposerSelectionUnSeul = true;
    dlg.FolioChoisi = m_modele.FolioActif;
    InitSetFolioUn(m_modele.FolioActif, dlg.SetFolio);
    if (ExecuterDialogue(dlg) != QDialog::Accepted)
        return;
    m_modele.ChoisirFolio(dlg.FolioChoisi);
    AfficherTexte();
}

void TDlg132::SB10Click()
{
    const QString f = ChoisirFichierOuvrir ? ChoisirFichierOuvrir() : QString();
    if (f.isEmpty())
        return;
    m_modele.ChargerFichier(f);
    AfficherTexte();
    // The editor no longer holds what the command file holds.
    m_modele.FichierSale = true;
}

void TDlg132::SB11Click()
{
    m_modele.Texte = RE->toPlainText();
    m_modele.SauverFichier(m_modele.FichierCZD);
}

void TDlg132::SB12Click()
{
    const QString f = ChoisirFichierSauver ? ChoisirFichierSauver() : QString();
    if (f.isEmpty())
        return;
    m_modele.FichierCZD = f;
    m_modele.Texte = RE->toPlainText();
    m_modele.SauverFichier(f);
}

void TDlg132::BFontClick(int ADelta)
{
    const int taille = m_modele.TaillePolice + ADelta;
    if (taille < 1 || taille > 72)
        return;
    m_modele.TaillePolice = taille;
    AppliquerPolice();
    // The size is shown after the fixed caption, which names the undo step.
    setWindowTitle(LegendeDlg132 + QStringLiteral(" - ") + QString::number(taille));
}

bool TDlg132::Verifier()
{
    m_modele.Texte = RE->toPlainText();
    m_modele.ModeCZD = RB2->isChecked();
    switch (m_modele.Verifier()) {
    case io132Fermer:
        return true;
    case io132Annuler:
        reject();
        return false;
    case io132Rester:
        break;
    }
    return false;
}

void TDlg132::Appliquer()
{
    m_modele.Appliquer(m_sauver);
}
