/*
 * Lets the user send a zipped file by mail and edit the mail settings that go with it.
 * EnvoyerFichierParMail and EnvoyerFichiersParMail zip their input, then OuvrirDialogueMail puts
 * the archive path in the global OptionEnvoiMail and runs the dialog modally. On its first show
 * the dialog copies OptionEnvoiMail and OptionServeurSMTP into its fields. The method combo
 * switches which fields are enabled, the send button copies the fields back and calls
 * EnvoyerMessage, and OK writes the settings with EcrireOptionEnvoiMail.
 */
#include "gui/shell/dlgenvoimail.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/platform/messages.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDlgEnvoiMail::TDlgEnvoiMail(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("DlgEnvoiMail"));
    setWindowTitle(QStringLiteral("Envoyer le fichier par mail"));
    // Set at construction, before the first show runs Initialiser and, through it,
    // LireOptionEnvoiMail.
    OptionEnvoiMail.FichierINI = CheminFichierIni(0);

    auto* gauche = new QVBoxLayout;
    auto* haut = new QFormLayout;
    // The archive's path is as long as the document's: shortened in its
    // middle, whole in the tip, it never pushes the buttons off the screen.
    LabFichier = new TLabelAbrege(this);
    LabContenu = new TLibelle(this);
    haut->addRow(QStringLiteral("Fichier à envoyer:"), LabFichier);
    haut->addRow(QStringLiteral("Contenu:"), LabContenu);
    gauche->addLayout(haut);

    auto* gbMethode = new QGroupBox(QStringLiteral("Méthode d'envoi"), this);
    auto* lm = new QHBoxLayout(gbMethode);
    CBMethode = new QComboBox(gbMethode);
    // The item order must follow TMethodeEnvoiMail, because a combo index is cast straight to a
    // method and a method is used straight as an index.
    CBMethode->addItems({QStringLiteral("MAPI"), QStringLiteral("SMTP"), QStringLiteral("Outlook")});
    auto* infos = new QVBoxLayout;
    LabInfo1 = new TLibelle(gbMethode);
    LabInfo2 = new TLibelle(gbMethode);
    infos->addWidget(LabInfo1);
    infos->addWidget(LabInfo2);
    lm->addWidget(CBMethode);
    lm->addLayout(infos, 1);
    gauche->addWidget(gbMethode);

    auto* gbExp = new QGroupBox(QStringLiteral("Expéditeur"), this);
    auto* le = new QFormLayout(gbExp);
    EdNom = new QLineEdit(gbExp);
    EdRepondre = new QLineEdit(gbExp);
    le->addRow(QStringLiteral("Nom"), EdNom);
    le->addRow(QStringLiteral("Répondre à"), EdRepondre);
    gauche->addWidget(gbExp);

    auto* ld = new QFormLayout;
    EdTo = new QLineEdit(this);
    EdCC = new QLineEdit(this);
    EdBCC = new QLineEdit(this);
    EdSujet = new QLineEdit(this);
    ld->addRow(QStringLiteral("Destinataire"), EdTo);
    ld->addRow(QStringLiteral("Copie à"), EdCC);
    ld->addRow(QStringLiteral("Copie cachée à"), EdBCC);
    ld->addRow(QStringLiteral("Sujet"), EdSujet);
    gauche->addLayout(ld);
    CBAccuse = new QCheckBox(QStringLiteral("Demander un accusé de réception"), this);
    gauche->addWidget(CBAccuse);
    gauche->addWidget(new TLibelle(QStringLiteral("Message"), this));
    Memo = new QPlainTextEdit(this);
    gauche->addWidget(Memo, 1);

    auto* droite = new QVBoxLayout;
    auto* gbSmtp = new QGroupBox(QStringLiteral("Serveur SMTP"), this);
    auto* ls = new QFormLayout(gbSmtp);
    LabUtilisateur = new TLibelle(QStringLiteral("Utilisateur"), gbSmtp);
    LabMotDePasse = new TLibelle(QStringLiteral("Mot de passe"), gbSmtp);
    LabServeur = new TLibelle(QStringLiteral("Serveur"), gbSmtp);
    EdUtilisateur = new QLineEdit(gbSmtp);
    EdMotDePasse = new QLineEdit(gbSmtp);
    EdMotDePasse->setEchoMode(QLineEdit::Password);
    EdServeur = new QLineEdit(gbSmtp);
    SNPort = new TSaisieNombre(gbSmtp);
    // The port field accepts 1 to 65535, the range of a TCP port.
    SNPort->SetMin(1);
    SNPort->SetMax(65535);
    SNPort->SetTexte1(QStringLiteral("Port"));
    SNPort->SetAfficherT2(false);
    ls->addRow(LabUtilisateur, EdUtilisateur);
    ls->addRow(LabMotDePasse, EdMotDePasse);
    ls->addRow(LabServeur, EdServeur);
    ls->addRow(SNPort);
    droite->addWidget(gbSmtp);
    auto* gbOption = new QGroupBox(QStringLiteral("Option"), this);
    auto* lo = new QVBoxLayout(gbOption);
    CBSujetAuto = new QCheckBox(QStringLiteral("Sujet automatique à l'ouverture"), gbOption);
    lo->addWidget(CBSujetAuto);
    droite->addWidget(gbOption);
    droite->addStretch(1);
    BtnEnvoyer = new QPushButton(QStringLiteral("Envoyer le mail"), this);
    droite->addWidget(BtnEnvoyer);
    auto* le2 = new QHBoxLayout;
    ImEtat = new TLibelle(this);
    ImEtat->setObjectName(QStringLiteral("ImEtat"));
    LabEtat = new TLibelle(this);
    LabEtat->setObjectName(QStringLiteral("LabEtat"));
    le2->addWidget(ImEtat);
    le2->addWidget(LabEtat, 1);
    droite->addLayout(le2);

    auto* corps = new QHBoxLayout;
    corps->addLayout(gauche, 3);
    corps->addLayout(droite, 2);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(corps, 1);
    tout->addWidget(boutons);

    connect(boutons, &QDialogButtonBox::accepted, this, &TDlgEnvoiMail::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlgEnvoiMail::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg_EnvoyerParMail")); });
    // QComboBox emits this only when the index changes, which is why Initialiser also calls
    // MethodeChoisie directly.
    connect(CBMethode, &QComboBox::currentIndexChanged, this, &TDlgEnvoiMail::MethodeChoisie);
    // Ticking the box puts the bare file name in the subject; clearing it leaves the subject as it
    // was.
    connect(CBSujetAuto, &QCheckBox::toggled, this, [this](bool coche) {
        if (coche)
            EdSujet->setText(SujetAuto);
    });
    connect(BtnEnvoyer, &QPushButton::clicked, this, &TDlgEnvoiMail::EnvoyerLeMail);
}

void TDlgEnvoiMail::showEvent(QShowEvent* e)
{
    // Initialiser waits for the first show because OuvrirDialogueMail sets SujetAuto only after
    // construction. A later show does not reload the fields, so the user's edits stay.
    if (!m_initialise)
        Initialiser();
    QDialog::showEvent(e);
}

void TDlgEnvoiMail::Initialiser()
{
    m_initialise = true;
    LireOptionEnvoiMail();
    const auto& o = OptionEnvoiMail;
    EdTo->setText(o.aTo);
    EdCC->setText(o.aCC);
    EdBCC->setText(o.aBCC);
    EdSujet->setText(o.Sujet);
    EdNom->setText(o.SenderName);
    EdRepondre->setText(o.SenderEmail);
    CBAccuse->setChecked(o.ConfirmerReception);
    // ChampsVers ends every line, the last one included, with SeparateurChamp. An empty piece
    // after a final separator is that closing mark, not a blank line, so it is dropped. Example: a
    // memo "a\nb" is stored as a, S, b, S and reads back as the two lines a and b.
    QStringList lignes = SeparerChamps(o.Corps);
    if (!lignes.isEmpty() && lignes.last().isEmpty() && o.Corps.endsWith(SeparateurChamp))
        lignes.removeLast();
    Memo->setPlainText(lignes.join(QLatin1Char('\n')));
    {
        // Blocks toggled so that loading the stored flag does not overwrite the saved subject with
        // the bare file name.
        const QSignalBlocker b(CBSujetAuto);
        CBSujetAuto->setChecked(o.SujetAuto);
    }
    // Shown disabled under the other methods, the server's fields still say
    // what the settings hold rather than the entry's blank defaults.
    EdUtilisateur->setText(OptionServeurSMTP.Login);
    EdServeur->setText(OptionServeurSMTP.Serveur);
    SNPort->SetValeurI(OptionServeurSMTP.Port);
    const TMethodeEnvoiMail m = o.Methode;
    // If the index already equals m, no signal is emitted, so MethodeChoisie is called directly to
    // set the labels and the enabled fields.
    CBMethode->setCurrentIndex(m);
    MethodeChoisie(m);
    LabFichier->setText(o.aPJ);
    // On opening, the automatic subject carries the "Fichier: " prefix, unlike the subject set by
    // ticking the box.
    if (o.SujetAuto)
        EdSujet->setText(QStringLiteral("Fichier: ") + SujetAuto);
}

void TDlgEnvoiMail::MethodeChoisie(int index)
{
    // An index outside the three methods, such as -1, changes nothing.
    if (index < tmMAPI || index > tmOutlook)
        return;
    // The chosen method goes into the global options at once, not only on OK.
    OptionEnvoiMail.Methode = static_cast<TMethodeEnvoiMail>(index);
    const bool smtp = index == tmSMTP;
    switch (index) {
    case tmMAPI:
        LabInfo1->setText(QStringLiteral("Utilisation de la messagerie"));
        LabInfo2->setText(QStringLiteral("configurée par défaut sur ce PC"));
        break;
    case tmSMTP:
        LabInfo1->setText(QStringLiteral("Envoi direct du mail en utilisant"));
        LabInfo2->setText(QStringLiteral("un serveur de courrier SMTP"));
        // Choosing SMTP refills the server fields from OptionServeurSMTP, the password included.
        EdUtilisateur->setText(OptionServeurSMTP.Login);
        EdMotDePasse->setText(OptionServeurSMTP.Password);
        EdServeur->setText(OptionServeurSMTP.Serveur);
        SNPort->SetValeurI(OptionServeurSMTP.Port);
        break;
    default:
        LabInfo1->setText(QStringLiteral("Utilisation du logiciel Outlook"));
        LabInfo2->setText(QStringLiteral("( qui doit être installé et configuré )"));
        break;
    }
    // Only SMTP uses these fields. SNPort is switched by its own SetEnabled.
    for (QWidget* w : std::initializer_list<QWidget*>{LabUtilisateur, LabMotDePasse, LabServeur, EdUtilisateur,
                                                      EdMotDePasse, EdServeur})
        w->setEnabled(smtp);
    SNPort->SetEnabled(smtp);
}

void TDlgEnvoiMail::ChampsVersOptions()
{
    ChampsVers(OptionEnvoiMail);
}

void TDlgEnvoiMail::ChampsVers(TOptionEnvoiMail& o) const
{
    o.aTo = EdTo->text();
    o.aCC = EdCC->text();
    o.aBCC = EdBCC->text();
    o.Sujet = EdSujet->text();
    o.SenderName = EdNom->text();
    o.SenderEmail = EdRepondre->text();
    QString corps;
    // Each memo line is followed by SeparateurChamp, so "a\nb" becomes a, S, b, S, and an empty
    // memo becomes a single separator.
    for (const QString& l : Memo->toPlainText().split(QLatin1Char('\n')))
        corps += l + SeparateurChamp;
    o.Corps = corps;
    o.ConfirmerReception = CBAccuse->isChecked();
    o.SujetAuto = CBSujetAuto->isChecked();
    // A current index below tmMAPI leaves o.Methode as it was.
    if (CBMethode->currentIndex() >= tmMAPI)
        o.Methode = static_cast<TMethodeEnvoiMail>(CBMethode->currentIndex());
}

void TDlgEnvoiMail::EnvoyerLeMail()
{
    // A click that arrives while a send runs (or is queued behind it) finds
    // the button disabled and the flag set.
    if (m_envoiEnCours)
        return;
    // The recipient is checked first, on the raw field, before anything is copied.
    if (EdTo->text().trimmed().isEmpty()) {
        AfficherMessage(QStringLiteral("Le destinataire ne peut être vide"), mtWarning, mbOK);
        return;
    }
    // The addresses are checked on a copy, so a refused entry leaves OptionEnvoiMail unchanged.
    TOptionEnvoiMail saisie = OptionEnvoiMail;
    ChampsVers(saisie);
    const QString faute = VerifierAdressesMail(saisie);
    if (!faute.isEmpty()) {
        AfficherMessage(faute, mtWarning, mbOK);
        return;
    }
    // The flag and the disabled button together keep a second send from starting during the
    // processEvents calls below.
    m_envoiEnCours = true;
    BtnEnvoyer->setEnabled(false);
    LabEtat->setText(QStringLiteral("Envoi du mail en cours..."));
    ImEtat->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16));
    // Lets the status text and icon paint before the send holds the thread.
    QApplication::processEvents();
    // The fields reach OptionEnvoiMail before the send starts.
    ChampsVersOptions();
    const QString memo = Memo->toPlainText();
    switch (OptionEnvoiMail.Methode) {
    case tmSMTP:
        OptionServeurSMTP.Login = EdUtilisateur->text();
        OptionServeurSMTP.Password = EdMotDePasse->text();
        OptionServeurSMTP.Serveur = EdServeur->text();
        OptionServeurSMTP.Port = SNPort->ValeurI();
        // Under SMTP the sender's name is replaced by the server login.
        OptionEnvoiMail.SenderName = OptionServeurSMTP.Login;
        EnvoyerMessage(tmSMTP, &memo);
        break;
    case tmOutlook:
        EnvoyerMessage(tmOutlook, &memo);
        break;
    default:
        EnvoyerMessage(tmMAPI, &memo);
        break;
    }
    // The outcome is read only from OptionEnvoiMail.Erreur: an empty text means success.
    if (!OptionEnvoiMail.Erreur.isEmpty()) {
        LabEtat->setText(QStringLiteral("Erreur lors de l'envoi de l'email."));
        ImEtat->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    } else {
        LabEtat->setText(QStringLiteral("Mail envoyé avec succès"));
        ImEtat->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    }
    // Clicks queued during the send reach the disabled button and are dropped.
    QApplication::processEvents();
    BtnEnvoyer->setEnabled(true);
    m_envoiEnCours = false;
}

void TDlgEnvoiMail::accept()
{
    // Under MAPI and Outlook the stored server settings stay as they were; only SMTP saves the
    // edited server fields. The options are then written before the dialog closes.
    ChampsVersOptions();
    if (OptionEnvoiMail.Methode == tmSMTP) {
        OptionServeurSMTP.Login = EdUtilisateur->text();
        OptionServeurSMTP.Password = EdMotDePasse->text();
        OptionServeurSMTP.Serveur = EdServeur->text();
        OptionServeurSMTP.Port = SNPort->ValeurI();
    }
    EcrireOptionEnvoiMail();
    QDialog::accept();
}

// The archive path goes into the options before the dialog exists. The description and subject
// name are set before ExecuterDialogue shows it, so Initialiser finds all three on the first show.
void OuvrirDialogueMail(QWidget* AOwner, const QString& archive, const QString& fichier,
                        const QString& description)
{
    OptionEnvoiMail.aPJ = archive;
    TDlgEnvoiMail dlg(AOwner);
    dlg.LabContenu->setText(description);
    // The automatic subject uses only the file name of the system path, without its folders.
    dlg.SujetAuto = QFileInfo(CheminFichierSysteme(fichier)).fileName();
    ExecuterDialogue(dlg);
}

void EnvoyerFichierParMail(QWidget* AOwner, const QString& fichier, const QString& description)
{
    QString archive;
    // When zipping fails, no dialog opens. Otherwise archive holds the path passed on as the
    // attachment.
    if (!ZipperFichier(fichier, archive))
        return;
    OuvrirDialogueMail(AOwner, archive, fichier, description);
}

void EnvoyerFichiersParMail(QWidget* AOwner, const QString& fichier, const QString& description,
                            const QStringList& fichiers)
{
    QString archive;
    // Works as above for a list of files; fichier still supplies the subject name.
    if (!ZipperListeFichiers(fichier, fichiers, archive))
        return;
    OuvrirDialogueMail(AOwner, archive, fichier, description);
}
