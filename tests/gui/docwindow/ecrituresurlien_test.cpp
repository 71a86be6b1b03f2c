// The files the document window's commands write (the PDF export, a job
// printed to a file, the backup copies), at a name where a received folder
// holds a symbolic link: the command puts a new regular file there, and the
// file the link pointed to is neither written nor made.

#include "gui/docwindow/sauvegardedocument.h"
#include "impressionfixture.h"

#include <functional>
#include <memory>
#include <vector>
#include <sys/stat.h>

namespace {

// One command of the document window under test: a label for the trace, and the file name it
// writes inside the folder it receives.
struct CommandeFenetre {
    const char* nom;
    // The name it writes in the folder.
    QString nom_ecrit;
    // Writes into the given folder; on failure returns false and may fill the error text, which
    // the test prints.
    std::function<bool(const QString& dossier, QString& erreur)> ecrire;
};

// Each entry builds its own objects inside the lambda, so every run starts from fresh state.
std::vector<CommandeFenetre> CommandesFenetre()
{
    return {
        {"export PDF", QStringLiteral("plan.pdf"),
         [](const QString& d, QString& e) {
             InitOption(OptionCAO);
             TSchema sch;
             AjouterFeuilles(sch, 1);
             ImprimanteFactice imprimante;
             TModeleImpression m(sch, false, imprimante);
             TParametresPDF p;
             const auto sortie = CreerSortiePDFQt();
             TExportPDF x(m, p, *sortie);
             const QString fichier = d + QStringLiteral("/plan.pdf");
             // Counts as success only when the export reports exactly the one file it was asked to
             // write.
             const bool ok = x.Exporter(fichier, false) == QStringList{fichier};
             if (!ok)
                 e = QStringLiteral("l'export n'a rien écrit");
             return ok;
         }},
        {"impression dans un fichier", QStringLiteral("travail.pdf"),
         [](const QString& d, QString& e) {
             auto fichier = std::make_unique<QPrinter>(QPrinter::HighResolution);
             fichier->setOutputFileName(d + QStringLiteral("/travail.pdf"));
             // The printer's ownership moves into the system printer, which writes the job to the
             // file name set just before.
             const std::unique_ptr<TImprimanteSysteme> qt = CreerImprimanteQt(std::move(fichier));
             // A null canvas means no job started, so there is nothing to finish.
             Canvas* c = qt->CommencerTravail(QStringLiteral("plan"), poPortrait);
             if (!c) {
                 e = QStringLiteral("pas de travail");
                 return false;
             }
             qt->FinirTravail();
             return true;
         }},
        {"copies de sauvegarde", QStringLiteral("D-2-qv5.bak"),
         [](const QString& d, QString&) {
             // The two earlier copies exist beforehand so the call, kept to 3 copies, writes the
             // third name, D-2-qv5.bak, where the link sits.
             EcrireOctets(d + QStringLiteral("/D-0-qv5.bak"), "etat 0");
             EcrireOctets(d + QStringLiteral("/D-1-qv5.bak"), "etat 1");
             return CreerFichiersBak(d + QStringLiteral("/D.qv5"), QStringLiteral("qv5"), QString(), 3, false);
         }},
    };
}

} // namespace

TEST(EcritureSurLien, EachWindowCommandReplacesTheLinkAndLeavesWhatItPointedTo)
{
    RecordingSink sink;
    for (const CommandeFenetre& c : CommandesFenetre()) {
        // Each command runs twice: once with the link pointing to an existing file, once with it
        // pointing to a name that does not exist.
        for (const bool versFichier : {true, false}) {
            SCOPED_TRACE(std::string(c.nom) + (versFichier ? " / lien vers un fichier" : " / lien vers rien"));
            // Fresh folders for each case, so no link or file carries over between runs.
            TempDir recu;
            TempDir maison;
            const QString victime = maison.Chemin(QStringLiteral(".bashrc"));
            EcrireOctets(victime, "alias ls='ls --color'\n");
            const QString absent = maison.Chemin(QStringLiteral("absent"));
            const QString nom = recu.Chemin(c.nom_ecrit);
            ASSERT_TRUE(QFile::link(versFichier ? victime : absent, nom));

            QString erreur;
            ASSERT_TRUE(c.ecrire(recu.Dossier(), erreur)) << erreur.toStdString();

            struct stat etat {};
            // lstat rather than stat, so the entry at the name itself is examined instead of what
            // a link points to.
            ASSERT_EQ(::lstat(QFile::encodeName(nom).constData(), &etat), 0);
            EXPECT_TRUE(S_ISREG(etat.st_mode));
            EXPECT_GT(etat.st_size, 0);
            EXPECT_EQ(LireOctets(victime), QByteArray("alias ls='ls --color'\n"));
            // The home folder must still hold only .bashrc, proving the missing target was not
            // created.
            EXPECT_EQ(QDir(maison.Dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral(".bashrc")});
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        }
    }
}
