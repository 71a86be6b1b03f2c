// Every file the commands write, at a name where a received folder holds a
// symbolic link (to the user's own file, or to nothing): the command puts a
// new regular file at that name, and the file the link pointed to is neither
// written nor made.

#include "core/analysis/cir.h"
#include "core/analysis/transfert.h"
#include "core/foundation/exporttableur.h"
#include "core/foundation/journal.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/version.h"
#include "core/model/libraries/block.h"
#include "core/platform/archivezip.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/platform/pdffinisher.h"
#include "core/platform/textfile.h"
#include "rechfixture.h"
#include "tests/support/recordingsink.h"
#include "tests/support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <sys/stat.h>

namespace {

// A resistor from a label to the ground: enough for every output.
TSymbole* Circuit(DocumentAnalyse& D)
{
    // The first wire starts at the label's point and ends at pin 1 of R1, so the label and the
    // resistor share a net; the second wire joins pin 2 to the ground symbol.
    D.Fil({1000, 2000}, {2000, 2000});
    D.Label({1000, 2000}, QStringLiteral("IN"));
    TSymbole* r1 = D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {2000, 2000}}, {QStringLiteral("2"), {4000, 2000}}});
    // Field 2 of R1 gets a value text, and R1 is returned so the symbol command can write it as a
    // file of its own.
    r1->Champ[2].Text = QStringLiteral("10k");
    D.Fil({4000, 2000}, {4000, 3000});
    D.Alim(QStringLiteral("GND"), {4000, 3000});
    return r1;
}

// Builds a one-page PDF in memory, holding a line of text, for the PDF finisher to read.
QByteArray PdfDessine()
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in an inner scope so that painting ends and the PDF is
        // finished into the buffer before the bytes are returned.
        QPdfWriter pdf(&tampon);
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("page"));
    }
    return octets;
}

// One output under test: a label for the trace, the names it produces, and the action that writes
// them.
struct Commande {
    const char* nom;
    // The names it writes in the folder.
    QStringList noms;
    // Writes them into the folder; false, with the reason, on failure.
    std::function<bool(const QString& dossier, QString& erreur)> ecrire;
};

std::vector<Commande> Commandes()
{
    // Joins a folder and a file name with a slash.
    const auto dans = [](const QString& dossier, const char* nom) { return dossier + QLatin1Char('/') + QLatin1String(nom); };
    return {
        {"enregistrer le document", {QStringLiteral("plan.qv5")},
         [=](const QString& d, QString& e) {
             // Each lambda builds its own document or source, so the commands share no state from
             // one run to the next.
             DocumentAnalyse D;
             Circuit(D);
             // The document saves to its own file name, so the path is set first; an Exception
             // from the writer becomes the reason and a false result.
             D.Doc.FileName = dans(d, "plan.qv5");
             try {
                 D.Doc.EcrireFichier();
             } catch (const Exception& x) {
                 e = x.Message();
                 return false;
             }
             return true;
         }},
        {"fichier de transfert", {QStringLiteral("plan.tra")},
         [=](const QString& d, QString& e) {
             DocumentAnalyse D;
             Circuit(D);
             const TResultatNetlist r = CreerFichierTRA(D.Doc, dans(d, "plan.tra"), 0);
             e = r.Erreur;
             return r.Ecrit;
         }},
        {"netlist Calay", {QStringLiteral("plan.cmp"), QStringLiteral("plan.net")},
         [=](const QString& d, QString& e) {
             DocumentAnalyse D;
             Circuit(D);
             // The Calay writer takes a base path without an extension and writes the ".cmp" and
             // the ".net" beside it.
             const TResultatNetlist r = CreerFichierCallay(D.Doc, dans(d, "plan"), 0, QDateTime::currentDateTime());
             e = r.Erreur;
             return r.Ecrit;
         }},
        {"fichier CIR", {QStringLiteral("plan.cir")},
         [=](const QString& d, QString& e) {
             // A circuit the simulator can run: its symbols carry their models.
             TSchema sch;
             // Loads a stored circuit rather than building the label and resistor one; the journal
             // lines are joined with spaces into the reason, so a failure shows them.
             sch.FileName = CheminDonnees(QStringLiteral("analysis/rc.qv5"));
             sch.LireFichier();
             TParamCIR p;
             p.Option.ForZendral = false;
             p.ForZendral = false;
             p.Moment = QDateTime::currentDateTime();
             const TResultatCIR r = CreerFichierCIR(sch, dans(d, "plan.cir"), p);
             for (const TLigneJournalCIR& l : r.Journal)
                 e += l.Textes.join(QLatin1Char(' ')) + QLatin1Char('\n');
             return r.Ecrit;
         }},
        {"bloc", {QStringLiteral("bloc.qvb")},
         [=](const QString& d, QString&) {
             TBlock b;
             // The block is read from a stored file, then written into the received folder.
             b.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
             return b.EcrireFichier(dans(d, "bloc.qvb"));
         }},
        {"symbole", {QStringLiteral("r1.sym")},
         [=](const QString& d, QString&) {
             DocumentAnalyse D;
             return Circuit(D)->EcrireFichier(dans(d, "r1.sym"), VersionLogiciel);
         }},
        {"réglages", {QStringLiteral("reglages.ini")},
         [=](const QString& d, QString& e) {
             TCAOIniFile ini(dans(d, "reglages.ini"));
             // With auto-saving off, the file is written by the explicit UpdateFile call, whose
             // error text goes to the reason.
             ini.SetAutoSave(false);
             ini.WriteString(QStringLiteral("Section"), QStringLiteral("Cle"), QStringLiteral("valeur"));
             return ini.UpdateFile(&e);
         }},
        {"liste de textes", {QStringLiteral("liste.txt")},
         [=](const QString& d, QString& e) { return SauverListeTexte({QStringLiteral("ligne")}, dans(d, "liste.txt"), &e); }},
        {"tableur", {QStringLiteral("tableau.xlsx")},
         [=](const QString& d, QString& e) {
             TFeuilleExport f;
             f.Lignes.append(TLigneExport{});
             AjouterCelluleExport(f.Lignes.last(), QStringLiteral("R1"), true);
             return EcrireClasseurXLSX(f, dans(d, "tableau.xlsx"), e);
         }},
        {"archive de mail", {QStringLiteral("plan.zip")},
         [=](const QString& d, QString& e) {
             // The archive's source is written in a separate temporary folder, so only the
             // archive's name in the received folder holds a link; && skips the archive when the
             // source cannot be written.
             TempDir ailleurs;
             const QString source = ailleurs.Chemin(QStringLiteral("plan.qv5"));
             return EcrireOctetsAtomique(source, "contenu", &e)
                    && EcrireArchiveZip(dans(d, "plan.zip"), {{source, QStringLiteral("plan.qv5")}}, e);
         }},
        {"PDF", {QStringLiteral("plan.pdf")},
         [=](const QString& d, QString& e) {
             // The drawn PDF is written elsewhere, and only the finisher's output goes to the
             // linked name.
             TempDir ailleurs;
             const QString dessin = ailleurs.Chemin(QStringLiteral("dessin.pdf"));
             return EcrireOctetsAtomique(dessin, PdfDessine(), &e)
                    && PdfFinisher(PdfFinishOptions{}).Write(dessin, dans(d, "plan.pdf"), &e);
         }},
        {"page du journal", {QStringLiteral("journal.htm")},
         [=](const QString& d, QString&) {
             TJournal j;
             // The journal is given the received folder before its page is saved there.
             j.SetDossier(d);
             j.Texte(QStringLiteral("ligne"), clBlack, TFontStyles{});
             return j.SauverSous(dans(d, "journal.htm"));
         }},
    };
}

} // namespace

// For every command, and for a link to an existing file and a link to nothing, fresh folders are
// made: a received one holding links at the command's names and a home one holding one file.
TEST(EcritureSurLien, EachCommandReplacesTheLinkAndLeavesWhatItPointedTo)
{
    RecordingSink sink;
    enum class Vers { Fichier, Rien };
    for (const Commande& c : Commandes()) {
        for (const Vers vers : {Vers::Fichier, Vers::Rien}) {
            SCOPED_TRACE(std::string(c.nom) + (vers == Vers::Fichier ? " / lien vers un fichier" : " / lien vers rien"));
            TempDir recu;
            TempDir maison;
            const QString victime = maison.Chemin(QStringLiteral(".bashrc"));
            // The file the links may point to gets fixed bytes so it can be compared byte for byte
            // afterwards.
            ASSERT_TRUE(EcrireOctetsAtomique(victime, "alias ls='ls --color'\n"));
            QStringList absents;
            for (const QString& nom : c.noms) {
                // Each name has its own missing target, so a writer that followed a dangling link
                // would create "absent-<name>" in the home folder.
                const QString absent = maison.Chemin(QStringLiteral("absent-") + nom);
                absents << absent;
                // With Vers::Fichier every name links to the same existing file; with Vers::Rien
                // each links to its own missing target.
                ASSERT_TRUE(QFile::link(vers == Vers::Fichier ? victime : absent, recu.Chemin(nom)));
            }

            QString erreur;
            ASSERT_TRUE(c.ecrire(recu.Dossier(), erreur)) << erreur.toStdString();

            for (const QString& nom : c.noms) {
                SCOPED_TRACE(nom.toStdString());
                struct stat etat {};
                // lstat does not follow a link, so this sees what now sits at the name itself: it
                // must be a regular file with some bytes.
                ASSERT_EQ(::lstat(QFile::encodeName(recu.Chemin(nom)).constData(), &etat), 0);
                EXPECT_TRUE(S_ISREG(etat.st_mode));
                EXPECT_GT(etat.st_size, 0);
            }
            // The linked file keeps its bytes, no missing target appears, and the home folder,
            // hidden entries included, holds only ".bashrc", so nothing else was made there.
            EXPECT_EQ(LireOctets(victime), QByteArray("alias ls='ls --color'\n"));
            for (const QString& absent : absents)
                EXPECT_FALSE(QFileInfo::exists(absent)) << absent.toStdString();
            EXPECT_EQ(QDir(maison.Dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral(".bashrc")});
        }
    }
}
