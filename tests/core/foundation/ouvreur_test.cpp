// What the desktop's opener (xdg-open) is handed by the help, the web links,
// the circuit editor and the links stored in documents, and what the user is
// told when it gives up after it started: a stand-in opener on the PATH
// records its argument and exits with the code the case asks for.

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/platform/process.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

class OuvreurDuBureau : public ::testing::Test {
public:
    void SetUp() override
    {
        m_env.Fixer("HOME", dir.Chemin(QStringLiteral("home")).toUtf8());
        m_env.Fixer("XDG_DATA_HOME", dir.Chemin(QStringLiteral("home/.local/share")).toUtf8());
        m_env.Fixer("PATH", dir.Chemin(QStringLiteral("bin")).toUtf8());
        QDir().mkpath(dir.Chemin(QStringLiteral("bin")));
        ouvreur = dir.Chemin(QStringLiteral("bin/xdg-open"));
        demandes = dir.Chemin(QStringLiteral("demandes"));
        EcrireOctets(ouvreur, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + demandes.toUtf8()
                                  + "'\nexit \"${QV_CODE_OUVREUR:-0}\"\n");
        QFile(ouvreur).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The desktop's answer to "which application for this type".
        const QString requete = dir.Chemin(QStringLiteral("bin/xdg-mime"));
        EcrireOctets(requete, "#!/bin/sh\nprintf '%s' \"${QV_APPLICATION_TYPE-navigateur.desktop}\"\n");
        QFile(requete).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_programme = DossierProgramme;
        DossierProgramme = dir.Chemin(QStringLiteral("prog/bin/"));
        m_editeur = OptionCAO.Editeur;
        InstallerLanceur(nullptr);
    }
    void TearDown() override
    {
        DossierProgramme = m_programme;
        OptionCAO.Editeur = m_editeur;
    }

    // Until every opener started has ended and been told about.
    static void AttendreLesOuvreurs()
    {
        const QDeadlineTimer limite(10000);
        while (!limite.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty())
                return;
        }
        ADD_FAILURE() << "the opener never ended";
    }

    // The warnings shown (a stored link asks first whether to open the file).
    QList<MessageEnregistre> Avertissements() const
    {
        QList<MessageEnregistre> r;
        for (const MessageEnregistre& m : sink.messages)
            if (m.type == mtWarning)
                r << m;
        return r;
    }

    QStringList Demandes() const
    {
        return QString::fromUtf8(LireOctets(demandes)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TempDir dir;
    RecordingSink sink;
    QString ouvreur;
    QString demandes;
    Environnement m_env;

private:
    QString m_programme;
    QString m_editeur;
};

struct Cas {
    const char* nom;
    // What the opener is handed, and whether it is a file.
    std::function<QString(OuvreurDuBureau&)> preparer;
    bool fichier;
    std::function<void(const QString&)> ouvrir;
};

const Cas TousLesCas[] = {
    {"Aide",
     [](OuvreurDuBureau&) {
         const QString aide = CheminAide();
         QDir().mkpath(QFileInfo(aide).absolutePath());
         EcrireOctets(aide, "<html></html>");
         return aide;
     },
     true, [](const QString&) { AfficherAide(1, QString()); }},
    {"LienInternet", [](OuvreurDuBureau&) { return QStringLiteral("https://www.example.org/nouvelles"); }, false,
     [](const QString& cible) { OuvrirURL(cible); }},
    {"EditeurDuCircuit",
     [](OuvreurDuBureau& t) {
         const QString cir = t.dir.Chemin(QStringLiteral("rc.cir"));
         EcrireOctets(cir, "* rc\r\n.end\r\n");
         // The editor the options choose when the machine has no text editor.
         OptionCAO.Editeur = t.ouvreur;
         return cir;
     },
     true, [](const QString& cible) { ModifierFichier(cible); }},
    {"LienDUnDocument",
     [](OuvreurDuBureau& t) {
         const QString note = t.dir.Chemin(QStringLiteral("notice.pdf"));
         EcrireOctets(note, "%PDF-1.4\n");
         t.sink.Repondre(mrYes);
         return note;
     },
     true, [](const QString& cible) { OuvrirLienDocument(cible); }},
};

class OuvreurQuiEchoue : public OuvreurDuBureau, public ::testing::WithParamInterface<Cas> {};

TEST_P(OuvreurQuiEchoue, TheUserIsToldWhatCouldNotBeOpened)
{
    const Cas& c = GetParam();
    const QString cible = c.preparer(*this);
    // No application for it: xdg-open's "action failed".
    m_env.Fixer("QV_CODE_OUVREUR", "4");
    c.ouvrir(cible);
    AttendreLesOuvreurs();
    EXPECT_EQ(Demandes(), QStringList{cible});
    const QList<MessageEnregistre> avertissements = Avertissements();
    ASSERT_EQ(avertissements.size(), 1);
    const MessageEnregistre& m = avertissements.first();
    EXPECT_EQ(m.texte, TexteEchecOuvreur(cible, c.fichier ? CibleOuvreur::Fichier : CibleOuvreur::Adresse, 4));
    EXPECT_TRUE(m.texte.startsWith(c.fichier ? QStringLiteral("Ce fichier ne peut pas être ouvert:\r\r") + cible
                                             : QStringLiteral("Cette adresse ne peut pas être ouverte:\r\r") + cible))
        << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("navigateur Internet ou application associée absents")));
}

TEST_P(OuvreurQuiEchoue, AnOpenerThatSucceedsTellsNothing)
{
    const Cas& c = GetParam();
    const QString cible = c.preparer(*this);
    m_env.Fixer("QV_CODE_OUVREUR", "0");
    c.ouvrir(cible);
    AttendreLesOuvreurs();
    EXPECT_EQ(Demandes(), QStringList{cible});
    EXPECT_TRUE(Avertissements().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ouvreur, OuvreurQuiEchoue, ::testing::ValuesIn(TousLesCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

// No browser: the opener would show the help's source in a text editor and
// succeed, so it is not asked; without the program's own viewer (none in a
// program without windows) the page is named in a warning.
TEST_F(OuvreurDuBureau, WithoutABrowserTheHelpIsNotHandedToTheOpener)
{
    const QString aide = CheminAide();
    QDir().mkpath(QFileInfo(aide).absolutePath());
    EcrireOctets(aide, "<html></html>");
    EXPECT_TRUE(ApplicationPourType(QStringLiteral("text/html")));
    m_env.Fixer("QV_APPLICATION_TYPE", "");
    EXPECT_FALSE(ApplicationPourType(QStringLiteral("text/html")));
    AfficherAide(1, QString());
    AttendreLesOuvreurs();
    EXPECT_FALSE(QFileInfo::exists(demandes));
    ASSERT_EQ(Avertissements().size(), 1);
    EXPECT_TRUE(Avertissements().first().texte.contains(aide));
    // Its viewer, when the program has one, shows the page instead.
    QList<QUrl> vues;
    InstallerVisionneuseAide([&vues](const QUrl& page) {
        vues << page;
        return true;
    });
    AfficherAide(1, QString());
    InstallerVisionneuseAide({});
    EXPECT_EQ(vues, QList<QUrl>{QUrl::fromLocalFile(aide)});
    EXPECT_EQ(Avertissements().size(), 1);
}

// An address reaches the opener exactly as written: its escapes name what
// they name ("%20" a blank in a file name, "%23" a "#" that is no fragment,
// "%26" an "&" inside a value), and a plain one is not changed either.
TEST_F(OuvreurDuBureau, AnAddressIsHandedOverWithItsEscapes)
{
    const char* const adresses[] = {
        "https://www.example.org/download/CAO%20-%20VRN%20-%20Client%20-%20Signaler%20un%20bug%20logiciel.pdf",
        "https://www.example.org/notes/C%23%20et%20C++.html?q=a%26b&r=%C3%A9t%C3%A9#partie%202",
        "https://www.example.org/nouvelles",
        "mailto:support@example.org?subject=Rapport%20de%20bug",
    };
    QStringList attendues;
    for (const char* a : adresses) {
        OuvrirURL(QString::fromUtf8(a));
        attendues << QString::fromUtf8(a);
    }
    AttendreLesOuvreurs();
    // The openers run side by side: the order they write in is theirs.
    QStringList recues = Demandes();
    recues.sort();
    attendues.sort();
    EXPECT_EQ(recues, attendues);
    EXPECT_TRUE(Avertissements().isEmpty());
}

// A mail link from a page or a document asks the mail program for a message
// to write, nothing more: a header naming a file to attach, hidden copies or
// any other header never reaches the opener, whatever its case; a recipient
// that is no plain address is refused with a warning.
TEST_F(OuvreurDuBureau, AMailLinkReachesTheOpenerWithItsRecipientsSubjectAndBodyOnly)
{
    const struct {
        const char* lien;
        const char* remis; // empty: refused
    } cas[] = {
        {"mailto:a@b.fr?attach=/home/moi/.ssh/id_rsa", "mailto:a@b.fr"},
        {"mailto:a@b.fr?subject=Bonjour&ATTACHMENT=%2Fetc%2Fpasswd&body=Texte%20%26%20suite",
         "mailto:a@b.fr?subject=Bonjour&body=Texte%20%26%20suite"},
        {"mailto:a@b.fr,c.d@e.org?cc=x@y.fr&bcc=espion@z.fr&to=autre@z.fr&Subject=S&In-Reply-To=x",
         "mailto:a@b.fr,c.d@e.org?subject=S"},
        {"mailto:?body=seul", "mailto:?body=seul"},
        {"mailto:a@b.fr%3Fattach=%2Fetc%2Fpasswd", ""},
        {"mailto:a@b.fr%0Abcc:c@d.fr", ""},
    };
    QStringList attendues;
    int refus = 0;
    for (const auto& c : cas) {
        OuvrirURL(QString::fromUtf8(c.lien));
        if (*c.remis)
            attendues << QString::fromUtf8(c.remis);
        else
            ++refus;
    }
    AttendreLesOuvreurs();
    QStringList recues = Demandes();
    recues.sort();
    attendues.sort();
    EXPECT_EQ(recues, attendues);
    EXPECT_EQ(Avertissements().size(), refus);
}

// A folder the desktop cannot open is called a folder.
TEST_F(OuvreurDuBureau, AFolderThatCannotBeOpenedIsCalledAFolder)
{
    const QString dossier = dir.Chemin(QStringLiteral("documents"));
    QDir().mkpath(dossier);
    m_env.Fixer("QV_CODE_OUVREUR", "4");
    OuvrirURL(dossier);
    AttendreLesOuvreurs();
    EXPECT_EQ(Demandes(), QStringList{dossier});
    ASSERT_EQ(Avertissements().size(), 1);
    EXPECT_TRUE(Avertissements().first().texte.startsWith(QStringLiteral("Ce dossier ne peut pas être ouvert:\r\r")
                                                          + dossier))
        << Avertissements().first().texte.toStdString();
}

TEST(TexteEchecOuvreur, EachExitCodeIsToldInFrench)
{
    const struct {
        int code;
        const char* raison;
    } cas[] = {
        {1, "a refusé la demande"},
        {2, "le fichier est introuvable"},
        {3, "est absent"},
        {4, "navigateur Internet ou application associée absents ?"},
        {5, "droits insuffisants pour le lire"},
        {9, "s'est terminé avec l'erreur 9"},
    };
    for (const auto& c : cas)
        EXPECT_TRUE(TexteEchecOuvreur(QStringLiteral("/d/aide.html"), CibleOuvreur::Fichier, c.code)
                        .endsWith(QString::fromUtf8(c.raison) + QStringLiteral(" )")))
            << c.code;
}

} // namespace
