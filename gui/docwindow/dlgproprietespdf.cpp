/*
 * Builds and runs the three-tab dialog that edits a TParametresPDF held by reference. The
 * constructor builds the Information, Options and Sécurité pages, fills every control from the
 * settings through Charger, and only then connects the PDF/A and encryption toggles, applying
 * their current state once by hand. Nothing reaches the settings until accept, which copies the
 * editable controls back and stamps the date; Annuler leaves them untouched.
 * TWPPDFProperties::Execute wraps the form for callers, refusing a null settings pointer and
 * opening on a chosen tab.
 */
#include "gui/docwindow/dlgproprietespdf.h"

#include "core/foundation/version.h"
#include "core/platform/exceptions.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/exportpdf.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The compression method of the settings for each item of the group, and
// back: items 1 and 2 are methods 2 and 1.
constexpr int MethodeDeCompression[4] = {0, 2, 1, 3};

// The reason shown on what the form keeps but Qt's drawing decides.
const QString RaisonQt = QStringLiteral("Le dessin des pages par Qt en décide: ce réglage est conservé sans effet.");

// Greys w out and puts the reason in its tooltip, by default the shared text saying Qt's page
// drawing decides; disabling a group box this way also disables the radio buttons inside it.
void Desactiver(QWidget* w, const QString& raison = RaisonQt)
{
    w->setEnabled(false);
    w->setToolTip(TexteInfoBulle(raison));
}

// A combo box whose index is clamped into the list, so an out-of-range stored value selects the
// first or last item instead of none; e.g. index 7 on five items selects item 4.
QComboBox* Liste(const QStringList& items, int index)
{
    auto* c = new QComboBox;
    c->addItems(items);
    c->setCurrentIndex(std::clamp(index, 0, int(items.size()) - 1));
    return c;
}

} // namespace

TWPPDFPropertyForm::TWPPDFPropertyForm(TParametresPDF& AParametres, QWidget* AParent)
    : QDialog(AParent), m_parametres(AParametres)
{
    setObjectName(QStringLiteral("WPPDFPropertyForm"));
    setWindowTitle(QStringLiteral("Propriétés avancées du fichier PDF"));
    auto* l = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    l->addWidget(Pages);
    // Each page builder creates its controls and stores them in the public members, so all three
    // pages must be built before Charger reads those members.
    Pages->addTab(PageInformation = ConstruireInformation(), QStringLiteral("Information"));
    Pages->addTab(PageOptions = ConstruireOptions(), QStringLiteral("Options"));
    Pages->addTab(PageSecurite = ConstruireSecurite(), QStringLiteral("Sécurité"));
    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &TWPPDFPropertyForm::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(boutons);
    // Charger runs before the toggles are connected, so loading fires none of them; the two lines
    // after the connects set the tab's visibility and the security controls from the loaded state
    // instead.
    Charger();
    // PDF/A forbids encryption: its page goes while the mode is checked.
    connect(CBPDFA, &QCheckBox::toggled, this, [this](bool a) { Pages->setTabVisible(Pages->indexOf(PageSecurite), !a); });
    connect(CBCrypter, &QCheckBox::toggled, this, [this] { ActualiserSecurite(); });
    Pages->setTabVisible(Pages->indexOf(PageSecurite), !CBPDFA->isChecked());
    ActualiserSecurite();
}

QWidget* TWPPDFPropertyForm::ConstruireInformation()
{
    auto* page = new QWidget;
    auto* f = new QFormLayout(page);
    const auto ligne = [f](const QString& libelle) {
        auto* e = new QLineEdit;
        f->addRow(libelle, e);
        return e;
    };
    // The program's line is the producer of the file; the editable one, the
    // publisher's, stands as its creator.
    EdProgramme = ligne(QStringLiteral("Producteur"));
    // Filled from the program's name and version, read-only, and never copied back by accept.
    EdProgramme->setText(NomLogiciel(QV) + QStringLiteral(" / ") + TexteVersionLogiciel(VersionLogiciel));
    EdProgramme->setReadOnly(true);
    EdFichier = ligne(QStringLiteral("Fichier"));
    EdProducteur = ligne(QStringLiteral("Créateur"));
    EdAuteur = ligne(QStringLiteral("Auteur"));
    EdTitre = ligne(QStringLiteral("Titre"));
    EdSujet = ligne(QStringLiteral("Sujet"));
    EdMotsCles = ligne(QStringLiteral("Mots clés"));
    return page;
}

QWidget* TWPPDFPropertyForm::ConstruireOptions()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    auto* groupes = new QHBoxLayout;
    auto* compression = new QGroupBox(QStringLiteral("Compression"));
    auto* lc = new QVBoxLayout(compression);
    const QStringList itemsCompression{QStringLiteral("Aucune"), QStringLiteral("Exécution rapide"),
                                       QStringLiteral("Texte"), QStringLiteral("Texte rapide")};
    // RBCompression follows the form's order; MethodeDeCompression turns each index into the
    // stored method in Charger and back in accept.
    for (int i = 0; i < 4; ++i)
        lc->addWidget(RBCompression[i] = new QRadioButton(itemsCompression[i]));
    auto* encodage = new QGroupBox(QStringLiteral("Encodage"));
    auto* le = new QVBoxLayout(encodage);
    const QStringList itemsEncodage{QStringLiteral("Aucun"), QStringLiteral("ASCII85"), QStringLiteral("Hexa")};
    for (int i = 0; i < 3; ++i)
        le->addWidget(RBEncodage[i] = new QRadioButton(itemsEncodage[i]));
    // libqpdf writes no ASCII85 or hexadecimal stream: the choice has no writer.
    Desactiver(encodage, QStringLiteral("La bibliothèque PDF n'écrit pas ces encodages: ce réglage est conservé sans effet."));
    groupes->addWidget(compression);
    groupes->addWidget(encodage);
    l->addLayout(groupes);

    auto* f = new QFormLayout;
    // For this list and CBDisposition the combo index is the stored value itself: Charger clamps
    // it in and accept stores currentIndex unchanged.
    CBModePage = Liste({QStringLiteral("Aucun panneau"), QStringLiteral("Signets"), QStringLiteral("Vignettes"),
                        QStringLiteral("Plein écran")},
                       0);
    f->addRow(QStringLiteral("Mode d'affichage"), CBModePage);
    CBDisposition = Liste({QStringLiteral("Celle du lecteur"), QStringLiteral("Une page"), QStringLiteral("Une colonne"),
                           QStringLiteral("Deux colonnes, impaires à gauche"),
                           QStringLiteral("Deux colonnes, impaires à droite")},
                          0);
    f->addRow(QStringLiteral("Disposition des pages"), CBDisposition);
    CBModePolice = Liste({QStringLiteral("Polices TrueType non incorporées"), QStringLiteral("Polices TrueType incorporées"),
                          QStringLiteral("Sous-ensembles des polices incorporés"), QStringLiteral("Type3 Fonts"),
                          QStringLiteral("CID Fonts")},
                         0);
    // Kept disabled; Charger still shows the stored ModePolice, but accept writes nothing back
    // from it.
    Desactiver(CBModePolice, QStringLiteral("Qt incorpore toujours un sous-ensemble de chaque police: ce réglage est "
                                            "conservé sans effet."));
    f->addRow(QStringLiteral("Polices"), CBModePolice);
    CBTexteContour = Liste({QStringLiteral("Jamais"), QStringLiteral("Automatique"), QStringLiteral("Toujours")}, 0);
    // Disabled with the default reason; Charger always puts it on its first item and accept does
    // not read it.
    Desactiver(CBTexteContour);
    f->addRow(QStringLiteral("Texte en contours"), CBTexteContour);
    EdFichierEntree = new QLineEdit;
    Desactiver(EdFichierEntree, QStringLiteral("Aucun fichier PDF n'est fusionné: ce réglage est conservé sans effet."));
    f->addRow(QStringLiteral("Fichier PDF d'entrée"), EdFichierEntree);
    l->addLayout(f);

    CBSignets = new QCheckBox(QStringLiteral("Créer les signets (un par feuille)"));
    CBVignettes = new QCheckBox(QStringLiteral("Créer les vignettes"));
    Desactiver(CBVignettes, QStringLiteral("Les lecteurs font leurs vignettes eux-mêmes: ce réglage est conservé sans effet."));
    CBConvertirJPEG = new QCheckBox(QStringLiteral("Convertir les images JPEG"));
    // This box and CBCID are hidden, yet Charger still loads ConvertirJPEG and ModeCID into them;
    // accept reads neither, so both stored values pass through an OK unchanged.
    CBConvertirJPEG->setVisible(false);
    CBCID = new QCheckBox(QStringLiteral("Polices CID"));
    CBCID->setVisible(false);
    CBPDFA = new QCheckBox(QStringLiteral("Mode PDF/A"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBSignets, CBVignettes, CBConvertirJPEG, CBCID, CBPDFA})
        l->addWidget(w);
    l->addStretch();
    return page;
}

// Every control of this page but the note and CBCrypter is enabled only while CBCrypter is checked
// (ActualiserSecurite), and the whole tab is hidden while PDF/A is checked.
QWidget* TWPPDFPropertyForm::ConstruireSecurite()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    CBCrypter = new QCheckBox(QStringLiteral("Encrypter le fichier PDF"));
    CBImpression = new QCheckBox(QStringLiteral("Autoriser l'impression"));
    CBCopie = new QCheckBox(QStringLiteral("Autoriser la copie"));
    CBChangements = new QCheckBox(QStringLiteral("Autoriser les changements"));
    CBFormulaires = new QCheckBox(QStringLiteral("Autoriser les formulaires"));
    CB128 = new QCheckBox(QStringLiteral("Codage 128 bits"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBCrypter, CBImpression, CBCopie, CBChangements, CBFormulaires, CB128})
        l->addWidget(w);
    auto* f = new QFormLayout;
    EdMotDePasseUtilisateur = new QLineEdit;
    EdMotDePasseProprietaire = new QLineEdit;
    for (QLineEdit* e : {EdMotDePasseUtilisateur, EdMotDePasseProprietaire})
        e->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Mot de passe de l'utilisateur"), EdMotDePasseUtilisateur);
    f->addRow(QStringLiteral("Mot de passe du propriétaire"), EdMotDePasseProprietaire);
    l->addLayout(f);
    auto* note = new TLibelle(QStringLiteral("Les mots de passe sont gardés jusqu'à la fermeture du programme, "
                                           "jamais dans le fichier des réglages."));
    note->setWordWrap(true);
    l->addWidget(note);
    l->addStretch();
    return page;
}

// Copies each setting into its control, bringing out-of-range numbers into range instead of
// failing.
void TWPPDFPropertyForm::Charger()
{
    const TParametresPDF& p = m_parametres;
    EdFichier->setText(p.FileName);
    EdProducteur->setText(p.Producteur);
    EdAuteur->setText(p.Auteur);
    EdTitre->setText(p.Titre);
    EdSujet->setText(p.Sujet);
    EdMotsCles->setText(p.MotsCles);
    // Position of the stored method in the table; when it is absent find returns the end, item is
    // 4 and the last button is checked. E.g. Compression 1 gives item 2 ("Texte"), Compression 2
    // gives item 1.
    const int item = int(std::find(std::begin(MethodeDeCompression), std::end(MethodeDeCompression), p.Compression)
                         - std::begin(MethodeDeCompression));
    RBCompression[item < 4 ? item : 3]->setChecked(true);
    // Encodage clamped to the three buttons: -1 checks "Aucun", 5 checks "Hexa".
    RBEncodage[std::clamp(p.Encodage, 0, 2)]->setChecked(true);
    CBVignettes->setChecked(p.Vignettes);
    CBSignets->setChecked(p.Signets);
    CBConvertirJPEG->setChecked(p.ConvertirJPEG);
    CBModePage->setCurrentIndex(std::clamp(p.ModePage, 0, CBModePage->count() - 1));
    CBDisposition->setCurrentIndex(std::clamp(p.DispositionPage, 0, CBDisposition->count() - 1));
    CBModePolice->setCurrentIndex(std::clamp(p.ModePolice, 0, CBModePolice->count() - 1));
    CBTexteContour->setCurrentIndex(0);
    CBCID->setChecked(p.ModeCID != 0);
    CBPDFA->setChecked(p.ModePDFA != 0);
    EdFichierEntree->setText(p.FichierEntree);
    CBCrypter->setChecked(p.Crypter);
    CBImpression->setChecked(p.AutoriserImpression);
    CBCopie->setChecked(p.AutoriserCopie);
    CBChangements->setChecked(p.AutoriserChangements);
    CBFormulaires->setChecked(p.AutoriserFormulaires);
    // Only a stored LongueurCle of 1 checks the box; accept writes back 1 or 0, so any other
    // stored value becomes 0 after OK.
    CB128->setChecked(p.LongueurCle == 1);
    EdMotDePasseUtilisateur->setText(p.MotDePasseUtilisateur);
    EdMotDePasseProprietaire->setText(p.MotDePasseProprietaire);
}

// Runs once after loading and on every toggle of CBCrypter; disabled controls keep their checked
// states and texts, and accept still writes them back.
void TWPPDFPropertyForm::ActualiserSecurite()
{
    const bool c = CBCrypter->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CBImpression, CBCopie, CBChangements, CBFormulaires, CB128,
                                                      EdMotDePasseUtilisateur, EdMotDePasseProprietaire})
        w->setEnabled(c);
}

// Copies the editable controls into the settings before closing with Accepted; the disabled or
// hidden controls (encoding, fonts, outlines, thumbnails, JPEG, CID, input file) and the read-only
// producer line are not read, so those settings keep their loaded values.
void TWPPDFPropertyForm::accept()
{
    TParametresPDF& p = m_parametres;
    p.FileName = EdFichier->text();
    p.Producteur = EdProducteur->text();
    p.Auteur = EdAuteur->text();
    p.Titre = EdTitre->text();
    p.Sujet = EdSujet->text();
    p.MotsCles = EdMotsCles->text();
    // The date is the moment OK was pressed, not the one loaded from the settings.
    p.Date = QDateTime::currentDateTime();
    // Charger leaves exactly one button of the group checked, so one index writes Compression
    // through the table, e.g. item 2 becomes method 1.
    for (int i = 0; i < 4; ++i)
        if (RBCompression[i]->isChecked())
            p.Compression = MethodeDeCompression[i];
    p.Signets = CBSignets->isChecked();
    p.ModePage = CBModePage->currentIndex();
    p.DispositionPage = CBDisposition->currentIndex();
    // PDF/A is stored as 1 or 0; encryption and its settings are still written while PDF/A hides
    // the Sécurité tab.
    p.ModePDFA = CBPDFA->isChecked() ? 1 : 0;
    p.Crypter = CBCrypter->isChecked();
    p.AutoriserImpression = CBImpression->isChecked();
    p.AutoriserCopie = CBCopie->isChecked();
    p.AutoriserChangements = CBChangements->isChecked();
    p.AutoriserFormulaires = CBFormulaires->isChecked();
    p.LongueurCle = CB128->isChecked() ? 1 : 0;
    p.MotDePasseUtilisateur = EdMotDePasseUtilisateur->text();
    p.MotDePasseProprietaire = EdMotDePasseProprietaire->text();
    QDialog::accept();
}

// Raises EAbstractError for a null settings pointer; otherwise the form edits the pointed-to
// settings in place, and the page index is clamped to the three tabs, so -1 opens Information and
// 9 opens Sécurité.
bool TWPPDFProperties::Execute(int AActivePageIndex, QWidget* AParent)
{
    if (!m_parametres)
        throw EAbstractError(QStringLiteral("PDFPrinter was not assigned"));
    TWPPDFPropertyForm form(*m_parametres, AParent);
    form.Pages->setCurrentIndex(std::clamp(AActivePageIndex, 0, form.Pages->count() - 1));
    return ExecuterDialogue(form) == QDialog::Accepted;
}
