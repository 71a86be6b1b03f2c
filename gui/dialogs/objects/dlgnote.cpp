/*
 * Builds the note dialog's model and widget: Preparer copies the note's title, status, lines and
 * colour into the model, and the widget lays out a yellow form from those entries. Every edit of
 * the title or the text reads all controls back into the model and recomputes the link button.
 * Appliquer writes the entries back to the note through EditerSelonMode, under the snapshot
 * "Modifier une note".
 */
#include "gui/dialogs/objects/dlgnote.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsfilenames.h"
#include "gui/controls/comboboxcolor.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The status list offers these many entries, and an entry's index is the status value.
constexpr int NombreStatutsNote = 20;
// The length to which TronquerTexte cuts the link on the button.
constexpr int LongueurLienNote = 20;
// The bars of the form, and the note's yellow.
const char* const StyleBarreNote = "background-color: #C8E600;";
const char* const StyleJauneNote = "background-color: #FFFF80;";

} // namespace

TModeleDlgNote::TModeleDlgNote(TZoneNote& AZn, TDlgActionMode AMode) : m_zn(AZn), m_mode(AMode)
{
}

void TModeleDlgNote::Preparer()
{
    Titre = m_zn.Note.Titre.Text;
    TitreVisible = m_zn.Note.Titre.Visible;
    Statut = m_zn.Note.Statut.Valeur;
    StatutVisible = m_zn.Note.Statut.Visible;
    Lignes = m_zn.Line;
    Couleur = m_zn.Police.Color;
}

QString TModeleDlgNote::Lien() const
{
    // A scratch note holds only the current title and lines, so HasLienWeb sees what is typed
    // without touching the note.
    TZoneNote zi;
    zi.Line = Lignes;
    zi.Note.Titre.Text = Titre;
    QString lien;
    return zi.HasLienWeb(lien) ? lien : QString();
}

bool TModeleDlgNote::Verifier() const
{
    // The && stops checking at the first refused text, and a single warning is shown for the whole
    // note.
    bool ok = TexteSansCaractereInterdit(Titre);
    for (const QString& l : Lignes)
        ok = ok && TexteSansCaractereInterdit(l);
    if (!ok)
        AfficherCaracteresInterdits();
    return ok;
}

void TModeleDlgNote::Appliquer(const TSauverEtape& ASauver)
{
    EditerSelonMode(m_mode, ASauver, QStringLiteral("Modifier une note"), [this] {
        m_zn.Note.Titre.Text = Titre;
        // A title is shown only when it is not empty and its box is checked.
        m_zn.Note.Titre.Visible = !Titre.isEmpty() && TitreVisible;
        m_zn.Note.Statut.Valeur = Statut;
        m_zn.Note.Statut.Visible = StatutVisible;
        m_zn.Line = Lignes;
        m_zn.Police.Color = Couleur;
    });
}

TDlgNote::TDlgNote(TModeleDlgNote& AModele, TSauverEtape ASauver, QWidget* AParent)
    : TDlgObjetSur(AModele, std::move(ASauver), AParent)
{
    setObjectName(QStringLiteral("DlgNote"));
    setWindowTitle(QStringLiteral("Note"));
    m_modele.Preparer();
    auto* colonne = new QVBoxLayout(this);
    colonne->setSpacing(0);

    auto* panel1 = new QWidget(this);
    panel1->setStyleSheet(QString::fromLatin1(StyleBarreNote));
    auto* haut = new QHBoxLayout(panel1);
    Label1 = new TLibelle(TexteTypeNote(m_modele.Statut), panel1);
    auto* fermer = new QToolButton(panel1);
    fermer->setText(QStringLiteral("X"));
    // The X button closes the dialog the way Cancel does.
    connect(fermer, &QToolButton::clicked, this, &TDlgNote::reject);
    haut->addWidget(Label1, 1);
    haut->addWidget(fermer);
    colonne->addWidget(panel1);

    auto* panel3 = new QWidget(this);
    panel3->setStyleSheet(QString::fromLatin1(StyleBarreNote));
    auto* titre = new QHBoxLayout(panel3);
    Edit1 = new QLineEdit(m_modele.Titre, panel3);
    Edit1->setStyleSheet(QString::fromLatin1(StyleJauneNote));
    CBC = new TComboBoxColor(panel3);
    CBC->SetColorMode(cmColor | cmStandardColors);
    CBC->Construire();
    titre->addWidget(Edit1, 1);
    titre->addWidget(CBC);
    colonne->addWidget(panel3);

    Memo = new QPlainTextEdit(this);
    Memo->setStyleSheet(QString::fromLatin1(StyleJauneNote));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText(TexteMemo(m_modele.Lignes));
    colonne->addWidget(Memo, 1);
    BtnLien = new QPushButton(QStringLiteral("Suivre le lien"), this);
    colonne->addWidget(BtnLien, 0, Qt::AlignRight);

    auto* panel2 = new QWidget(this);
    panel2->setStyleSheet(QString::fromLatin1(StyleBarreNote));
    auto* bas = new QHBoxLayout(panel2);
    ComboBox1 = new QComboBox(panel2);
    for (int i = 0; i < NombreStatutsNote; ++i)
        ComboBox1->addItem(TexteTypeNote(i));
    ComboBox1->setCurrentIndex(m_modele.Statut);
    CBTitre = new QCheckBox(QStringLiteral("Titre"), panel2);
    CBTitre->setChecked(m_modele.TitreVisible);
    CBStatus = new QCheckBox(QStringLiteral("Statut"), panel2);
    CBStatus->setChecked(m_modele.StatutVisible);
    bas->addWidget(ComboBox1, 1);
    bas->addWidget(CBTitre);
    bas->addWidget(CBStatus);
    colonne->addWidget(panel2);
    colonne->addWidget(CreerBoutons(QStringLiteral("Dlg_Note")));

    // Only a colour the user picks replaces the note's.
    CBC->SetColorValue(m_modele.Couleur);
    // A colour the list does not carry leaves no entry selected, so the note's own colour stays in
    // the model until the user picks one.
    if (CBC->ColorValue() != m_modele.Couleur)
        CBC->setCurrentIndex(-1);
    CBC->OnChange = [this](QObject*) { m_modele.Couleur = CBC->ColorValue(); };
    // With no colour shown the list still holds black: picking black changes
    // nothing in it, and so tells nothing through OnChange. Every pick counts.
    connect(CBC, &QComboBox::activated, this, [this] {
        if (CBC->currentIndex() >= 0)
            m_modele.Couleur = CBC->ColorValue();
    });
    // Connected after the status is set, so opening the dialog does not fire it; Label1 already
    // holds the status text.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) { Label1->setText(TexteTypeNote(i)); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ActualiserLien(); });
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { ActualiserLien(); });
    connect(BtnLien, &QPushButton::clicked, this, [this] {
        const QString lien = m_modele.Lien();
        if (!lien.isEmpty())
            OuvrirLienInternet(lien);
    });
    // Called once after the connections, so the link button matches the opening text.
    ActualiserLien();
    Memo->setFocus();
}

void TDlgNote::LireControles()
{
    m_modele.Titre = Edit1->text();
    m_modele.TitreVisible = CBTitre->isChecked();
    // With no entry selected the index is -1, which is stored as status 0.
    m_modele.Statut = std::max(ComboBox1->currentIndex(), 0);
    m_modele.StatutVisible = CBStatus->isChecked();
    m_modele.Lignes = LignesMemo(Memo->toPlainText());
}

void TDlgNote::ActualiserLien()
{
    // The controls are read into the model on each edit, so Lien always works from what the form
    // shows.
    LireControles();
    const QString lien = m_modele.Lien();
    // The button is hidden when there is no link, which makes its "Lien" caption unseen in that
    // case.
    BtnLien->setVisible(!lien.isEmpty());
    BtnLien->setText(lien.isEmpty() ? QStringLiteral("Lien") : TronquerTexte(lien, LongueurLienNote));
}
