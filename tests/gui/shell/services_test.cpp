#include "gui/shell/dlgenvoimail.h"
#include "gui/shell/dlginfo.h"
#include "gui/shell/dlginternet.h"
#include "gui/shell/dlgmaj.h"
#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/logo.h"
#include "core/platform/archivezip.h"
#include "core/platform/inifile.h"
#include "core/platform/process.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/visionneusepage.h"
#include "gui/controls/wait.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/child.h"
#include "gui/platform/guiapplication.h"
#include "support/environnement.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/serveurlocal.h"
#include "support/tempdir.h"
#include "support/textescoupes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

#include <zip.h>

namespace {

class LanceurServices final : public Lanceur {
public:
    QList<QPair<QString, QStringList>> programmes;
    QList<QUrl> adresses;
    LanceurServices() { InstallerLanceur(this); }
    ~LanceurServices() override { InstallerLanceur(nullptr); }
    bool DemarrerProgramme(const QString& p, const QStringList& a, const QString&) override
    {
        programmes << qMakePair(p, a);
        return true;
    }
    bool OuvrirAvecLeBureau(const QUrl& a) override
    {
        adresses << a;
        return true;
    }
};

// Settings and temporary files of the test's own.
class Services : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.Fixer("HOME", dir.Chemin("home").toUtf8());
        m_env.Fixer("XDG_CONFIG_HOME", dir.Chemin("home/.config").toUtf8());
        m_env.Fixer("XDG_DATA_HOME", dir.Chemin("home/.local/share").toUtf8());
        QDir().mkpath(dir.Chemin("home/.config"));
        QDir().mkpath(DossierFichiersIni(0));
        OptionEnvoiMail = TOptionEnvoiMail();
        OptionServeurSMTP = TOptionServeurSMTP();
        m_dossiers = DossierCAO;
        m_proxy = OptionCAO.Proxy;
        HTMLJournal().SetDossier(dir.Chemin("journal"));
        QDir().mkpath(dir.Chemin("journal"));
    }
    void TearDown() override
    {
        DossierCAO = m_dossiers;
        OptionCAO.Proxy = m_proxy;
        OptionEnvoiMail = TOptionEnvoiMail();
        OptionServeurSMTP = TOptionServeurSMTP();
        ExecuterDialogue = ExecuterDialogueModal;
    }
    TempDir dir;
    RecordingSink sink;
    LanceurServices lanceur;

private:
    Environnement m_env;
    TOptionDossier m_dossiers;
    TOptionProxy m_proxy;
};

TEST_F(Services, MailDialogShowsTheSettingsAndSendsOnce)
{
    ServeurSMTPLocal serveur;
    EcrireOctets(CheminFichierIni(0), "[EnvoiMail]\r\nMe=1\r\naTo=dest@x.fr\r\nCo=a\xB7" "b\xB7\r\nSm=1\r\nsmtp3=127.0.0.1\r\nsmtp4="
                                          + QByteArray::number(serveur.Port()) + "\r\n");
    EcrireOctets(dir.Chemin("plan.zip"), "PK");
    OptionEnvoiMail.aPJ = dir.Chemin("plan.zip");
    TDlgEnvoiMail dlg;
    dlg.SujetAuto = "plan.qv5";
    dlg.show();
    EXPECT_EQ(dlg.Memo->toPlainText(), "a\nb");
    EXPECT_EQ(dlg.CBMethode->currentIndex(), tmSMTP);
    EXPECT_TRUE(dlg.EdServeur->isEnabled());
    EXPECT_EQ(dlg.EdServeur->text(), "127.0.0.1");
    EXPECT_EQ(dlg.EdSujet->text(), "Fichier: plan.qv5");
    EXPECT_EQ(dlg.LabFichier->text(), dir.Chemin("plan.zip"));
    EXPECT_EQ(dlg.EdMotDePasse->echoMode(), QLineEdit::Password);

    dlg.CBMethode->setCurrentIndex(tmMAPI);
    EXPECT_FALSE(dlg.EdServeur->isEnabled());
    EXPECT_EQ(dlg.LabInfo1->text(), "Utilisation de la messagerie");
    dlg.CBMethode->setCurrentIndex(tmSMTP);

    dlg.EdTo->clear();
    QTest::mouseClick(dlg.BtnEnvoyer, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "Le destinataire ne peut être vide");
    EXPECT_TRUE(serveur.Commandes().isEmpty());

    dlg.EdTo->setText("dest@x.fr");
    dlg.EdUtilisateur->setText("moi@x.fr");
    QTest::mouseClick(dlg.BtnEnvoyer, Qt::LeftButton);
    EXPECT_EQ(dlg.LabEtat->text(), "Mail envoyé avec succès") << OptionEnvoiMail.Erreur.toStdString();
    EXPECT_TRUE(dlg.BtnEnvoyer->isEnabled());
    EXPECT_EQ(serveur.Commandes().count("DATA"), 1);
    EXPECT_TRUE(serveur.Commandes().contains("MAIL FROM:<moi@x.fr>"));
    // Sending does not save; OK does, without the password.
    EXPECT_FALSE(LireOctets(CheminFichierIni(0)).contains("moi@x.fr"));
    dlg.EdMotDePasse->setText("motsecret");
    dlg.accept();
    const QByteArray ini = LireOctets(CheminFichierIni(0));
    EXPECT_TRUE(ini.contains("smtp1=moi@x.fr"));
    EXPECT_FALSE(ini.contains("motsecret"));
    EXPECT_EQ(OptionServeurSMTP.Password, "motsecret");
}

// Opened on another method, the server's fields are disabled but show the
// settings, the port among them, never the entry's own placeholder.
TEST_F(Services, MailDialogOpenedOnAnotherMethodShowsTheServersSettings)
{
    for (const char* methode : {"0", "2"}) {
        SCOPED_TRACE(methode);
        EcrireOctets(CheminFichierIni(0), QByteArray("[EnvoiMail]\r\nMe=") + methode
                                              + "\r\nsmtp1=moi@x.fr\r\nsmtp3=smtp.x.fr\r\nsmtp4=25\r\n");
        TDlgEnvoiMail dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_FALSE(dlg.SNPort->Enabled());
        EXPECT_EQ(dlg.SNPort->E->text(), "25");
        EXPECT_EQ(dlg.EdServeur->text(), "smtp.x.fr");
        EXPECT_EQ(dlg.EdUtilisateur->text(), "moi@x.fr");
        dlg.CBMethode->setCurrentIndex(tmSMTP);
        EXPECT_TRUE(dlg.SNPort->Enabled());
        EXPECT_EQ(dlg.SNPort->E->text(), "25");
    }
}

TEST_F(Services, MailDialogRefusesAnAddressItCannotSendTo)
{
    ServeurSMTPLocal serveur;
    EcrireOctets(CheminFichierIni(0), "[EnvoiMail]\r\nMe=1\r\nsmtp3=127.0.0.1\r\nsmtp4="
                                          + QByteArray::number(serveur.Port()) + "\r\n");
    TDlgEnvoiMail dlg;
    dlg.show();
    dlg.EdUtilisateur->setText("moi@x.fr");
    dlg.EdTo->setText("Dupont, Jean <jean@x.fr>");
    QTest::mouseClick(dlg.BtnEnvoyer, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtWarning);
    EXPECT_TRUE(sink.messages[0].texte.startsWith("Adresse non valide (Destinataire): Dupont\nIl manque le @"))
        << sink.messages[0].texte.toStdString();
    EXPECT_TRUE(serveur.Commandes().isEmpty());
    EXPECT_TRUE(dlg.LabEtat->text().isEmpty());
    EXPECT_TRUE(dlg.BtnEnvoyer->isEnabled());
    // Nothing typed is lost, nothing is taken into the settings.
    EXPECT_EQ(dlg.EdTo->text(), "Dupont, Jean <jean@x.fr>");
    EXPECT_TRUE(OptionEnvoiMail.aTo.isEmpty());

    dlg.EdTo->setText("\"Dupont, Jean\" <jean@x.fr>");
    QTest::mouseClick(dlg.BtnEnvoyer, Qt::LeftButton);
    EXPECT_EQ(dlg.LabEtat->text(), "Mail envoyé avec succès") << OptionEnvoiMail.Erreur.toStdString();
    QList<QByteArray> rcpt;
    for (const QByteArray& c : serveur.Commandes())
        if (c.startsWith("RCPT"))
            rcpt << c;
    EXPECT_EQ(rcpt, QList<QByteArray>{"RCPT TO:<jean@x.fr>"});
    EXPECT_TRUE(serveur.Donnees().contains("To: \"Dupont, Jean\" <jean@x.fr>\r\n"));
}

TEST_F(Services, MailDialogReportsAFailedSend)
{
    EcrireOctets(CheminFichierIni(0), "[EnvoiMail]\r\nMe=2\r\n");
    TDlgEnvoiMail dlg;
    dlg.show();
    dlg.EdTo->setText("dest@x.fr");
    QTest::mouseClick(dlg.BtnEnvoyer, Qt::LeftButton);
    EXPECT_EQ(dlg.LabEtat->text(), "Erreur lors de l'envoi de l'email.");
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "Erreur lors de l'envoi de l'email.\n\rApplication Outlook non trouvée.");
}

TEST_F(Services, TheDocumentWindowMailsTheZippedDocument)
{
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    TMDI mdi(false);
    mdi.show();
    const QString chemin = dir.Chemin("plan.qv5");
    ASSERT_TRUE(QFile::copy(CheminDonnees("documents/minimal.qv5"), chemin));
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    mdi.OuvrirDocument(chemin);
    TChild* c = Enfant(mdi.FenetreActive());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(mdi.Action("ComEnvoyerMail")->isEnabled());
    QString fichier;
    QString contenu;
    QString sujet;
    ExecuterDialogue = [&](QDialog& d) {
        auto& m = dynamic_cast<TDlgEnvoiMail&>(d);
        m.show();
        fichier = m.LabFichier->text();
        contenu = m.LabContenu->text();
        m.CBSujetAuto->setChecked(true);
        sujet = m.EdSujet->text();
        return int(QDialog::Rejected);
    };
    mdi.Action("ComEnvoyerMail")->trigger();
    // The archive outlives the program: it lies in the user's cache.
    EXPECT_EQ(fichier, DossierArchivesMail() + "plan.zip");
    EXPECT_EQ(contenu, "Le schéma: " + chemin);
    EXPECT_EQ(sujet, "plan.qv5");
    QStringList noms;
    QString erreur;
    ASSERT_TRUE(LireNomsArchiveZip(fichier, noms, erreur));
    EXPECT_EQ(noms, QStringList{"plan.qv5"});
    c->Doc().Dirty = false;
}

// A document from elsewhere whose title block names a private file, with two
// pictures of one name and one missing: the question lists what goes and what
// does not, and the archive holds the document and the two pictures only.
TEST_F(Services, TheMailOfADocumentWithPicturesCarriesOnlyItsPictures)
{
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    QDir().mkpath(dir.Chemin("a"));
    QDir().mkpath(dir.Chemin("b"));
    QDir().mkpath(dir.Chemin("home/.ssh"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(dir.Chemin("a/logo.png")));
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.Chemin("b/logo.png")));
    const QString cle = dir.Chemin("home/.ssh/id_ed25519");
    EcrireOctets(cle, "-----BEGIN OPENSSH PRIVATE KEY-----\nsecret\n");
    const QString absente = dir.Chemin("a/absente.png");

    TMDI mdi(false);
    mdi.show();
    const QString chemin = dir.Chemin("plan.qv5");
    ASSERT_TRUE(QFile::copy(CheminDonnees("documents/minimal.qv5"), chemin));
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    mdi.OuvrirDocument(chemin);
    TChild* c = Enfant(mdi.FenetreActive());
    ASSERT_NE(c, nullptr);
    TSchema& sch = *c->Doc().Sch;
    ASSERT_GE(sch.ListFo.Count(), 1);
    sch.ListFo.Folio(0)->LCartoucheLog.Add(new TLogoQV(1000, 1000, cle, 0));
    for (const QString& f : {dir.Chemin("a/logo.png"), dir.Chemin("b/logo.png"), absente})
        sch.ListLo.Add(new TLogoQV(1000, 1000, f, 0));
    c->Doc().Dirty = true;

    QString fichier;
    QString contenu;
    ExecuterDialogue = [&](QDialog& d) {
        auto& m = dynamic_cast<TDlgEnvoiMail&>(d);
        m.show();
        fichier = m.LabFichier->text();
        contenu = m.LabContenu->text();
        return int(QDialog::Rejected);
    };
    sink.Repondre(mrYes);
    mdi.Action("ComEnvoyerMail")->trigger();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].boutons, mbYesNo);
    EXPECT_EQ(sink.messages[0].texte,
              "Ce schéma comporte des images: 2.\r - " + dir.Chemin("a/logo.png") + "\r - " + dir.Chemin("b/logo.png")
                  + "\r\rImages introuvables, non jointes au mail:\r - " + absente
                  + "\r\rFichiers qui ne sont pas des images, non joints au mail:\r - " + cle
                  + "\r\rEnvoyer également les images ?");
    EXPECT_EQ(contenu, "Le schéma ( et ses images ): " + chemin);
    QStringList noms;
    QString erreur;
    ASSERT_TRUE(LireNomsArchiveZip(fichier, noms, erreur)) << erreur.toStdString();
    EXPECT_EQ(noms, (QStringList{"plan.qv5", "logo.png", "logo (2).png"}));
    ASSERT_TRUE(ExtraireArchiveZip(fichier, dir.Chemin("recu"), erreur)) << erreur.toStdString();
    EXPECT_EQ(QImage(dir.Chemin("recu/logo (2).png")).pixelColor(0, 0), QColor(Qt::red));

    // Without a picture to send, the missing one is still named before the
    // document goes alone.
    for (int i = sch.ListLo.Count() - 1; i >= 0; --i)
        if (sch.ListLo.LogoQV(i)->Fichier != absente)
            sch.ListLo.FreeDelete(i);
    sch.ListFo.Folio(0)->LCartoucheLog.FreeDelete(0);
    c->Doc().Dirty = true;
    sink.messages.clear();
    fichier.clear();
    mdi.Action("ComEnvoyerMail")->trigger();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].boutons, mbOK);
    EXPECT_EQ(sink.messages[0].texte, "Images introuvables, non jointes au mail:\r - " + absente);
    ASSERT_TRUE(LireNomsArchiveZip(fichier, noms, erreur)) << erreur.toStdString();
    EXPECT_EQ(noms, QStringList{"plan.qv5"});
    c->Doc().Dirty = false;
}

// The credits give the number of lines of the program's sources, as the
// build counted them: every source and header of its libraries, modules and
// programs (core, gui and app).
TEST_F(Services, AboutBoxCountsTheProgramsSourceLines)
{
    const QDir racine(CheminDonnees(QStringLiteral("../..")));
    ASSERT_TRUE(QFileInfo(racine.filePath(QStringLiteral("gui/shell/dlginfo.cpp"))).isFile()) << racine.path().toStdString();
    qint64 attendu = 0;
    for (const char* dossier : {"core", "gui", "app"}) {
        QDirIterator it(racine.filePath(QString::fromLatin1(dossier)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            attendu += f.readAll().count('\n');
        }
    }
    TDlgInfo dlg(nullptr, "Qorvela", VersionLogiciel, EnsembleCAO(caoPNQV));
    const QStringList& lignes = dlg.Credits->Lignes();
    const qsizetype titre = lignes.indexOf(QStringLiteral("Nombre de lignes de code [ Number of lines of code ]"));
    ASSERT_GE(titre, 0);
    ASSERT_LT(titre + 1, lignes.size());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Qorvela: ([0-9\\s\u202f\u00a0]+)$")).match(lignes[titre + 1]);
    ASSERT_TRUE(m.hasMatch()) << lignes[titre + 1].toStdString();
    QString chiffres = m.captured(1);
    chiffres.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    EXPECT_EQ(chiffres.toLongLong(), attendu);
}

TEST_F(Services, AboutBoxSupportArchiveAndCredits)
{
    TDlgInfo sans(nullptr, "Qorvela", VersionLogiciel, EnsembleCAO(caoPNQV));
    sans.show();
    EXPECT_FALSE(sans.CBInclure->isEnabled());
    EXPECT_EQ(sans.windowTitle(), "Information");
    EXPECT_TRUE(sans.MemoAvance2->toPlainText().contains("=========="));
    EXPECT_EQ(sans.LignesSupport().first(), "Qorvela");

    EcrireOctets(CheminFichierIni(0), "[EnvoiMail]\r\nsmtp2=ancien_secret\r\n");
    EcrireOctets(dir.Chemin("plan.qv5"), "document");
    TDlgInfo dlg(nullptr, "Qorvela", VersionLogiciel, EnsembleCAO(caoPNQV));
    dlg.FichierDeTravail = dir.Chemin("plan.qv5");
    dlg.show();
    ASSERT_TRUE(dlg.CBInclure->isEnabled());
    EXPECT_EQ(dlg.CBInclure->text(), "plan.qv5: Inclure ce fichier dans le fichier ZIP");

    const auto noms = [&] {
        QStringList n;
        QString erreur;
        EXPECT_TRUE(LireNomsArchiveZip(dlg.FichierZIPIni, n, erreur));
        return n;
    };
    sink.messages.clear();
    QTest::mouseClick(dlg.BtnZip, Qt::LeftButton);
    // In the user's documents folder, made for it, where it stays once the
    // program has ended and its temporary folder is gone; the box gives its
    // whole path.
    EXPECT_EQ(dlg.FichierZIPIni, dir.Chemin("home/Documents/Qorvela_Personnalisation.zip"));
    EXPECT_FALSE(dlg.FichierZIPIni.startsWith(DossierTemporaire()));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains("\r" + dlg.FichierZIPIni + "\r")) << sink.messages[0].texte.toStdString();
    EXPECT_FALSE(sink.messages[0].texte.contains("temporaire")) << sink.messages[0].texte.toStdString();
    EXPECT_FALSE(noms().contains("plan.qv5"));
    EXPECT_TRUE(noms().contains("orvatek.ini"));
    ASSERT_FALSE(lanceur.adresses.isEmpty());
    EXPECT_EQ(QDir(lanceur.adresses.last().toLocalFile()).absolutePath(), dir.Chemin("home/Documents"));
    dlg.CBInclure->setChecked(true);
    QTest::mouseClick(dlg.BtnZip, Qt::LeftButton);
    EXPECT_TRUE(noms().contains("plan.qv5"));
    QString erreur;
    ASSERT_TRUE(ExtraireArchiveZip(dlg.FichierZIPIni, dir.Chemin("sortie"), erreur));
    EXPECT_FALSE(LireOctets(dir.Chemin("sortie/orvatek.ini")).contains("ancien_secret"));

    // The credits: a click slows them, the next one speeds them up again.
    EXPECT_EQ(dlg.Credits->Minuterie->interval(), 20);
    QTest::mouseClick(dlg.Credits, Qt::LeftButton);
    EXPECT_EQ(dlg.Credits->Minuterie->interval(), 100);
    QTest::mouseClick(dlg.Credits, Qt::LeftButton);
    EXPECT_EQ(dlg.Credits->Minuterie->interval(), 20);
    // The picture above them goes away with a double click.
    dlg.Pages->setCurrentIndex(dlg.Pages->indexOf(dlg.Credits->parentWidget()));
    ASSERT_TRUE(dlg.ImageInformation->isVisible());
    QTest::mouseDClick(dlg.ImageInformation, Qt::LeftButton);
    EXPECT_FALSE(dlg.ImageInformation->isVisible());

    // The journal with the information, and the header that joins the page.
    QTest::mouseClick(dlg.BtnJournalInfos, Qt::LeftButton);
    const QString page = HTMLJournal().HTML.join("\n");
    EXPECT_TRUE(page.contains("Ouvrir le Journal avec les informations"));
    EXPECT_TRUE(page.contains("Langue : FR"));

    EXPECT_TRUE(AdresseDocumentationBug(edPolvane).endsWith(
        "/download/CAO%20-%20Polvane%20-%20Client%20-%20Signaler%20un%20bug%20logiciel.pdf"));
    EXPECT_TRUE(AdresseDocumentationBug(edVRN).endsWith("/download/CAO%20-%20VRN%20-%20Client%20-%20Signaler%20un%20bug%20logiciel.pdf"));
    QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
    EXPECT_EQ(lanceur.adresses.last(), QUrl(AdresseDocumentationBug(VersionLogiciel.Editeur)));
}

// "Unicode actif" comes with its picture, and both go with the setting.
TEST_F(Services, AboutBoxShowsTheUnicodeMarkWithItsPicture)
{
    const bool avant = DossierCAO.International.Unicode;
    for (const bool unicode : {true, false}) {
        SCOPED_TRACE(unicode);
        DossierCAO.International.Unicode = unicode;
        TDlgInfo dlg(nullptr, "Qorvela", VersionLogiciel, EnsembleCAO(caoPNQV));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_EQ(dlg.LabUnicode->isVisible(), unicode);
        ASSERT_NE(dlg.ImageUnicode, nullptr);
        EXPECT_EQ(dlg.ImageUnicode->isVisible(), unicode);
        EXPECT_FALSE(dlg.ImageUnicode->pixmap().isNull());
        if (unicode) {
            // Beside the words, on their line, and drawn.
            const QRect image = dlg.ImageUnicode->geometry();
            const QRect mots = dlg.LabUnicode->geometry();
            EXPECT_LT(image.top(), mots.bottom());
            EXPECT_GT(image.bottom(), mots.top());
            EXPECT_GT(image.width(), 8);
            const QImage vu = dlg.ImageUnicode->grab().toImage();
            const QColor fond = dlg.ImageUnicode->palette().color(QPalette::Window);
            int dessines = 0;
            for (int y = 0; y < vu.height(); ++y)
                for (int x = 0; x < vu.width(); ++x)
                    dessines += vu.pixelColor(x, y) != fond;
            EXPECT_GT(dessines, 20);
        }
    }
    DossierCAO.International.Unicode = avant;
}

TEST_F(Services, AboutBoxShowsEveryPageWhole)
{
    TDlgInfo dlg(nullptr, "Qorvela", VersionLogiciel, EnsembleCAO(caoPNQV));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTreeWidget* arbre = dlg.Pages->TreeView();
    ASSERT_NE(arbre, nullptr);
    for (int i = 0; i < arbre->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = arbre->topLevelItem(i);
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(item).center());
        ASSERT_EQ(dlg.Pages->currentIndex(), i);
        EXPECT_EQ(TextesCoupes(dlg), QStringList()) << item->text(0).toStdString();
    }
}

TEST_F(Services, TheErrorTestRaisesOnlyWhenConfirmed)
{
    TDlgInfo dlg(nullptr, "Qorvela", VersionLogiciel, EnsembleCAO(caoPNQV));
    sink.Repondre(mrNo);
    EXPECT_NO_THROW(dlg.GenererErreur());
    sink.Repondre(mrYes);
    try {
        dlg.GenererErreur();
        ADD_FAILURE() << "no error raised";
    } catch (const EErreurTest& e) {
        // What the application's top-level handler shows of it.
        RapporterErreurLogicielle(e);
    }
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.messages[2].texte,
              "L'opération a été interrompue: Erreur logicielle générée pour test");
    EXPECT_EQ(sink.messages[2].type, mtError);
}

// The mail of "Contact" goes to the publisher the dialog shows, whose site
// its "Site internet" button opens, whichever of the two it is.
TEST_F(Services, WebLinksAndThePublishersMail)
{
    struct Cas {
        TEditeur editeur;
        const char* societe;
        const char* adresse;
        const char* site;
    };
    const Cas cas[] = {{edPolvane, "Polvane", "contact@polvane.example", "polvane.example"},
                       {edVRN, "Varnelis", "contact@varnelis.example", "varnelis.example"}};
    const TEditeur avant = VersionLogiciel.Editeur;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.societe);
        VersionLogiciel.Editeur = c.editeur;
        TDlgInternet dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_EQ(TextesCoupes(dlg), QStringList());
        EXPECT_EQ(dlg.windowTitle(), "Ressources Internet");
        EXPECT_EQ(dlg.LabSociete->text(), c.societe);
        QTest::mouseClick(dlg.BtnNouvelles, Qt::LeftButton);
        ASSERT_FALSE(lanceur.adresses.isEmpty());
        EXPECT_TRUE(lanceur.adresses.last().toString().endsWith("index.php?page=news"));
        QTest::mouseClick(dlg.BtnSiteEditeur, Qt::LeftButton);
        EXPECT_EQ(lanceur.adresses.last().host(), QStringLiteral("www.") + c.site);
        QTest::mouseClick(dlg.BtnMailContact, Qt::LeftButton);
        ASSERT_FALSE(lanceur.programmes.isEmpty());
        EXPECT_EQ(lanceur.programmes.last().first, "xdg-email");
        const QStringList a = lanceur.programmes.last().second;
        EXPECT_TRUE(a.contains(c.adresse)) << a.join(' ').toStdString();
        EXPECT_TRUE(a.contains("Qorvela ( " + TexteVersionLogiciel(VersionLogiciel) + " )"));
        EXPECT_TRUE(a.contains("< Votre message >"));
        EXPECT_FALSE(a.contains("--attach"));
    }
    VersionLogiciel.Editeur = avant;
}

TEST_F(Services, UpdateDialogCutsNoTextOnEitherPage)
{
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<p>Nouvelles</p>", -1}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (int page : {1, 2}) {
        dlg.Pages->SelectionnerTabSheet(page);
        EXPECT_EQ(TextesCoupes(dlg), QStringList()) << page;
    }
    // The list of the two pages shows their names whole, without a bar to
    // scroll it sideways.
    QApplication::processEvents();
    EXPECT_FALSE(dlg.Arbre->horizontalScrollBar()->isVisible());
    for (int i = 0; i < dlg.Arbre->topLevelItemCount(); ++i) {
        QTreeWidgetItem* noeud = dlg.Arbre->topLevelItem(i);
        EXPECT_LE(dlg.Arbre->visualItemRect(noeud).left() + dlg.Arbre->fontMetrics().horizontalAdvance(noeud->text(0)),
                  dlg.Arbre->viewport()->width())
            << noeud->text(0).toStdString();
    }
}

// No server: the news page and the check say so in French, the transfer's
// own detail after it.
TEST_F(Services, UpdateDialogToldWhyTheSiteCannotBeReached)
{
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const quint16 port = libre.serverPort();
    const QString adresse = QStringLiteral("http://127.0.0.1:%1/qorvela_news.htm").arg(port);
    libre.close();
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = adresse;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QString attendu =
        QStringLiteral("Erreur: Connexion au serveur impossible: 127.0.0.1, port %1 (code réseau 7)").arg(port);
    EXPECT_EQ(dlg.Navigateur->toPlainText(), attendu);
    dlg.Pages->SelectionnerTabSheet(2);
    QTest::mouseClick(dlg.BtnVerifier, Qt::LeftButton);
    EXPECT_EQ(dlg.LabLib->text(), "Erreur: Accès Internet impossible");
    EXPECT_EQ(dlg.LigneLib->text(), attendu);
    // A long reason wraps inside the page instead of widening the dialog.
    for (QLabel* l : {dlg.LabLib, dlg.LigneLib, dlg.LabFinal, dlg.Etape[0]}) {
        EXPECT_TRUE(l->wordWrap()) << l->objectName().toStdString();
        EXPECT_LT(l->minimumSizeHint().width(), l->fontMetrics().horizontalAdvance(attendu))
            << l->objectName().toStdString();
    }
    EXPECT_EQ(TextesCoupes(dlg), QStringList());
}

// A server that answers is reached: its answer is told, and the check does
// not claim that the Internet is out of reach.
TEST_F(Services, UpdateDialogTellsTheServersAnswer)
{
    ServeurHTTPLocal serveur({});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    QTest::mouseClick(dlg.BtnVerifier, Qt::LeftButton);
    EXPECT_EQ(dlg.LabLib->text(), "Erreur: Vérification impossible");
    EXPECT_EQ(dlg.LigneLib->text(),
              "Erreur: Le serveur a répondu par une erreur: fichier absent du serveur (HTTP 404)");
}

namespace {

// The darkest grey level of a widget as drawn: 0 for black text.
int PlusSombre(QWidget* w)
{
    const QImage image = w->grab().toImage();
    int min = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            min = std::min(min, qGray(image.pixel(x, y)));
    return min;
}

// What the user sees of the update while it runs: each step line as it
// starts, and the wait form's clock during the extraction.
struct VueMiseAJour {
    QStringList lignesEnCours; // started lines, drawn dark
    QStringList lignesGrises;  // lines not started, drawn pale
    QStringList durees;        // the wait form's elapsed time, when shown
};

void Observer(TDlgMAJ& dlg, VueMiseAJour& vue, QTimer& sonde)
{
    sonde.setInterval(0);
    QObject::connect(&sonde, &QTimer::timeout, &dlg, [&dlg, &vue] {
        for (QLabel* l : dlg.Etape) {
            const QString t = l->text();
            if (l->isEnabled() && !t.contains(QLatin1Char(':')) && PlusSombre(l) < 60 && !vue.lignesEnCours.contains(t))
                vue.lignesEnCours << t;
            if (!l->isEnabled() && PlusSombre(l) > 80 && !vue.lignesGrises.contains(t))
                vue.lignesGrises << t;
        }
        // The form is shown before its clock starts: the time counts once written.
        for (TWait* w : dlg.findChildren<TWait*>())
            if (w->isVisible() && w->PanTime->isVisible() && !w->Label2->text().isEmpty())
                vue.durees << w->Label2->text();
    });
    sonde.start();
}

} // namespace

// A failed update leaves the bar empty beside "Echec", says what the server
// answered, and the steps not reached stay grey.
TEST_F(Services, UpdateDialogShowsAFailureAsOne)
{
    const QString d1 = dir.Chemin("donnees/sym_electronique/");
    QDir().mkpath(d1);
    EcrireOctets(d1 + "r.xsy", "ancien");
    DossierCAO.QV_RepSym1 = d1;
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<p>#lib16/11/2020</p>", -1}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    VueMiseAJour vue;
    QTimer sonde;
    Observer(dlg, vue, sonde);
    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    QTest::mouseClick(dlg.BtnMettreAJour, Qt::LeftButton);
    sonde.stop();
    EXPECT_EQ(dlg.LabFinal->text(), "Mise à jour de la librairie: Echec");
    EXPECT_EQ(dlg.Progression->value(), dlg.Progression->minimum());
    EXPECT_LT(dlg.Progression->value(), dlg.Progression->maximum());
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.messages[2].texte, "Erreur durant le téléchargement : Le serveur a répondu par une erreur: "
                                      "fichier absent du serveur (HTTP 404)");
    EXPECT_EQ(vue.lignesEnCours, QStringList{"1 - Téléchargement de la nouvelle librairie"});
    EXPECT_EQ(dlg.Etape[0]->text(), "1 - Téléchargement de la nouvelle librairie: Erreur");
    for (QLabel* l : {dlg.Etape[1], dlg.Etape[2]}) {
        EXPECT_FALSE(l->isEnabled());
        EXPECT_GT(PlusSombre(l), 80) << l->text().toStdString() << ": a step not started is drawn grey";
    }
    EXPECT_EQ(LireOctets(d1 + "r.xsy"), "ancien");
}

// A whole update: each step marked as it starts, the extraction's wait form
// with its clock, and the bar full at the end.
TEST_F(Services, UpdateDialogShowsEachStepAndTheExtractionsTime)
{
    const QString d1 = dir.Chemin("donnees/sym_electronique/");
    QDir().mkpath(d1);
    EcrireOctets(d1 + "r.xsy", "ancien");
    DossierCAO.QV_RepSym1 = d1;
    EcrireOctets(dir.Chemin("r.xsy"), "resistance");
    EcrireOctets(dir.Chemin("c.xsy"), "condensateur");
    QString erreur;
    ASSERT_TRUE(EcrireArchiveZip(dir.Chemin("lib.zip"),
                                 {{dir.Chemin("r.xsy"), "sym_electronique/r.xsy"},
                                  {dir.Chemin("c.xsy"), "sym_electronique/c.xsy"}},
                                 erreur))
        << erreur.toStdString();
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<p>#lib16/11/2020</p>", -1}},
                              {"/download/lib_electronique.zip", {200, LireOctets(dir.Chemin("lib.zip")), -1}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    VueMiseAJour vue;
    QTimer sonde;
    Observer(dlg, vue, sonde);
    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    QTest::mouseClick(dlg.BtnMettreAJour, Qt::LeftButton);
    sonde.stop();
    ASSERT_EQ(dlg.LabFinal->text(), "Mise à jour de la librairie réalisée avec succès")
        << HTMLJournal().HTML.join("\n").toStdString();
    EXPECT_EQ(LireOctets(d1 + "r.xsy"), "resistance");
    EXPECT_EQ(vue.lignesEnCours, (QStringList{"1 - Téléchargement de la nouvelle librairie",
                                              "2 - Suppression de la librairie existante",
                                              "3 - Extraction et installation de la nouvelle librairie"}));
    EXPECT_TRUE(vue.lignesGrises.contains("3 - Extraction et installation de la nouvelle librairie"));
    ASSERT_FALSE(vue.durees.isEmpty());
    for (const QString& d : vue.durees)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\dh \\d\\dmn \\d\\ds \\d{3}ms$")).match(d).hasMatch())
            << d.toStdString();
    EXPECT_EQ(dlg.Progression->value(), dlg.Progression->maximum());
}

// The archive's entries keep their stored paths: with a notice beside the
// library's folder, the library still lands where the program reads it, and
// its date comes from its own file.
TEST_F(Services, UpdateDialogInstallsTheLibraryWhereTheProgramReadsIt)
{
    const QString racine = DossierDonneesCommun();
    const QString d1 = racine + "sym_electronique/";
    QDir().mkpath(d1);
    EcrireOctets(d1 + "r.xsy", "ancien");
    DossierCAO.QV_RepSym1 = d1;
    EcrireOctets(dir.Chemin("r.xsy"), "resistance");
    EcrireOctets(dir.Chemin("lib.ini"), "[version]\r\ndate=17/11/2020\r\n");
    EcrireOctets(dir.Chemin("LISEZMOI.txt"), "notice");
    QString erreur;
    ASSERT_TRUE(EcrireArchiveZip(dir.Chemin("lib.zip"),
                                 {{dir.Chemin("r.xsy"), "sym_electronique/r.xsy"},
                                  {dir.Chemin("lib.ini"), "sym_electronique/sym_electronique.ini"},
                                  {dir.Chemin("LISEZMOI.txt"), "LISEZMOI.txt"}},
                                 erreur))
        << erreur.toStdString();
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<p>#lib17/11/2020</p>", -1}},
                              {"/download/lib_electronique.zip", {200, LireOctets(dir.Chemin("lib.zip")), -1}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    QTest::mouseClick(dlg.BtnMettreAJour, Qt::LeftButton);
    ASSERT_EQ(dlg.LabFinal->text(), "Mise à jour de la librairie réalisée avec succès")
        << HTMLJournal().HTML.join("\n").toStdString();
    EXPECT_EQ(LireOctets(d1 + "r.xsy"), "resistance");
    EXPECT_FALSE(QFileInfo::exists(d1 + "sym_electronique"));
    EXPECT_EQ(LireOctets(racine + "LISEZMOI.txt"), "notice");
    EXPECT_EQ(dlg.LabDate->text(), "17/11/2020");
    EXPECT_EQ(dlg.LabLib->text(), "Le dossier D1 est à jour");
}

// While the warning about a missing archive is up, the bar does not claim a
// transfer done: the server's error page is no part of the archive.
TEST_F(Services, UpdateDialogsBarStaysEmptyWhileTheDownloadErrorIsUp)
{
    const QString d1 = dir.Chemin("donnees/sym_electronique/");
    QDir().mkpath(d1);
    EcrireOctets(d1 + "r.xsy", "ancien");
    DossierCAO.QV_RepSym1 = d1;
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<p>#lib16/11/2020</p>", -1}},
                              {"/download/lib_electronique.zip", {404, QByteArray(100000, 'e'), -1}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    QString barre;
    sink.AuMessage = [&](const MessageEnregistre& m) {
        if (m.texte.contains("HTTP 404"))
            barre = QStringLiteral("%1 / %2 - %3").arg(dlg.Progression->value()).arg(dlg.Progression->minimum()).arg(
                dlg.Progression->maximum());
    };
    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    QTest::mouseClick(dlg.BtnMettreAJour, Qt::LeftButton);
    EXPECT_EQ(barre, "0 / 0 - 100");
    EXPECT_EQ(dlg.LabFinal->text(), "Mise à jour de la librairie: Echec");
}

// A news page in ISO-8859-1 that says so shows its accents.
TEST_F(Services, UpdateDialogShowsTheNewsInTheCharsetTheyDeclare)
{
    ServeurHTTPLocal serveur(
        {{"/qorvela_news.htm", {200, "<p>Derni\xE8res nouvelles</p>", -1, "text/html; charset=ISO-8859-1"}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.Navigateur->toPlainText(), "Dernières nouvelles");
}

TEST_F(Services, UpdateDialogChecksAndKeepsTheLibraryOnFailure)
{
    const QString d1 = dir.Chemin("donnees/sym_electronique/");
    QDir().mkpath(d1);
    EcrireOctets(d1 + "sym_electronique.ini", "[version]\r\ndate=16/11/2020\r\n");
    EcrireOctets(d1 + "r.xsy", "ancien");
    DossierCAO.QV_RepSym1 = d1;
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<p>#lib16/11/2020</p>\n<p>#ver09.00</p>", -1}}});
    TDlgMAJ dlg;
    dlg.Adresses.PageNouvelles = serveur.Adresse("/qorvela_news.htm");
    dlg.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
    EXPECT_EQ(dlg.Date_Dossier_D1, "16/11/2020");
    QTest::mouseClick(dlg.BtnVerifier, Qt::LeftButton);
    EXPECT_EQ(dlg.LabLib->text(), "Le dossier D1 est à jour");
    EXPECT_EQ(dlg.LabLog->text(), "Il existe une nouvelle version du logiciel ( 9.0 )");

    // No to the first question: nothing happens.
    HTMLJournal().EffacerTout();
    const QStringList vide = HTMLJournal().HTML;
    sink.Repondre(mrNo);
    QTest::mouseClick(dlg.BtnMettreAJour, Qt::LeftButton);
    EXPECT_EQ(HTMLJournal().HTML, vide);
    EXPECT_EQ(serveur.Requetes(), 1);

    // The archive is not there: the old library stays.
    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    QTest::mouseClick(dlg.BtnMettreAJour, Qt::LeftButton);
    EXPECT_EQ(dlg.LabFinal->text(), "Mise à jour de la librairie: Echec");
    EXPECT_EQ(dlg.Etape[0]->text(), "1 - Téléchargement de la nouvelle librairie: Erreur");
    EXPECT_EQ(LireOctets(d1 + "r.xsy"), "ancien");
    EXPECT_EQ(ErreurJournal.Nombre.Fatale, 1);

    // The proxy goes back into the options.
    dlg.CBProxy->setChecked(true);
    dlg.EdProxy->setText("10.0.0.1");
}

} // namespace
