/*
 * Runs the rule check and the netlist outputs of a document window through the host interface,
 * writing every step to the journal. Each output goes through PreparerSortie: it saves the
 * document, empties the journal and opens a section, sets the active sheet, and runs
 * MenuVRE(false) only when the document has not passed a check for the output's target. When that
 * check runs, its nets reach the writer through m_reseauxDemandes, which is set only while
 * PreparerSortie runs it. m_sectionOuverte is shared by all commands: an opened section is set
 * there, and Terminer closes it at most once, however many paths call it.
 */
#include "gui/docwindow/commandesvre.h"

#include "core/analysis/netlistjournal.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vrejournal.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/foundation/textsfilenames.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "gui/controls/attente.h"
#include "gui/docwindow/constatsvre.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Both separators count, so stored paths written either way split the same.
bool EstSeparateurVRE(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The folder part of a path with its final separator; empty without one.
QString DossierDuCheminVRE(const QString& chemin)
{
    // Scans from the end: "C:\a\b.sch" gives "C:\a\", while "b.sch" has no separator and gives an
    // empty string.
    for (qsizetype i = chemin.size() - 1; i >= 0; --i)
        if (EstSeparateurVRE(chemin.at(i)))
            return chemin.left(i + 1);
    return QString();
}

// An empty path answers false without asking the file system.
bool FichierPresentVRE(const QString& chemin)
{
    return !chemin.isEmpty() && QFileInfo(CheminFichierSysteme(chemin)).isFile();
}

// The wait form's captions: the form shows once the work has lasted a moment.
const QString TexteAttenteVRE = QStringLiteral("Vérification des règles électriques, un instant...");
const QString TexteAttenteNetlist = QStringLiteral("Création de la netlist, un instant...");

} // namespace

TCommandesVRE::TCommandesVRE(THoteCommandesVRE& AHote, TJournal& AJournal) : m_hote(AHote), m_journal(AJournal) {}

// Called from several exit paths of one command; the flag makes every call after the first do
// nothing.
void TCommandesVRE::Terminer()
{
    // A command stopped before its section (the save failed) leaves the
    // journal as it was.
    if (!m_sectionOuverte)
        return;
    // Cleared before TerminerFin, so a second Terminer in the same command does not end the
    // journal twice.
    m_sectionOuverte = false;
    m_journal.TerminerFin(true);
}

void TCommandesVRE::MenuVRE(bool AVider)
{
    TSchema& sch = m_hote.Document();
    // The earlier findings (all of them, or the active sheet's) are cleared before the run; the
    // new ones are appended below, so findings on other sheets stay.
    MenuEffacerVRE();
    m_hote.MontrerJournal();
    // With AVider false the journal keeps the section PreparerSortie opened, and nothing here
    // closes it.
    if (AVider) {
        m_journal.EffacerTout();
        m_journal.SetEnTete(QV, sch.FileName, QStringLiteral("Vérification des règles électriques (VRE)"));
        m_sectionOuverte = true;
    }
    // Gives the journal the window its finding links lead back to.
    m_journal.SetChild(m_hote.ClientJournal());
    // Must be set before LancerVRE, which checks from the active sheet.
    sch.ParamT.FActif = m_hote.FolioActifVRE();
    TResultatVRE r;
    {
        TAttente attente(TexteAttenteVRE);
        r = LancerVRE(sch, OptionVRE, &attente);
        // The switches the check worked out from its target are kept, as the
        // settings show them.
        OptionVRE = r.Options;
        // A journal of many findings is work of its own.
        attente.SetTextAction(QStringLiteral("Journal"));
        EcrireJournalVRE(m_journal, r);
    }
    AppliquerVRE(sch, r);
    // Only set while PreparerSortie runs the check; a check from the menu hands its nets to no
    // one.
    if (m_reseauxDemandes)
        *m_reseauxDemandes = r.Reseaux;
    std::vector<TVRE>& constats = m_hote.Constats();
    constats.insert(constats.end(), r.Constats.begin(), r.Constats.end());
    // Only the menu's own section is ended here; an output's section is ended by the output
    // command.
    if (AVider)
        Terminer();
    m_hote.RepeindreVRE();
}

void TCommandesVRE::MenuEffacerVRE()
{
    EffacerConstats(m_hote.Constats(), m_hote.Document(), m_hote.FolioActifVRE());
    m_hote.RepeindreVRE();
}

void TCommandesVRE::EffacerVREFolio(int AFolio)
{
    EffacerConstatsFolio(m_hote.Constats(), AFolio);
}

const TVRE* TCommandesVRE::ConstatDuLien(const QString& ALien) const
{
    return ::ConstatDuLien(m_hote.Constats(), ALien);
}

bool TCommandesVRE::PreparerSortie(const QString& ASection, int ACible,
                                   std::shared_ptr<const TReseauxVRE>* AReseaux)
{
    TSchema& sch = m_hote.Document();
    // Emptied first, so when no check runs the writer gets no nets.
    if (AReseaux)
        AReseaux->reset();
    // Cleared before the save, so a failed save leaves Terminer with nothing to end.
    m_sectionOuverte = false;
    if (!m_hote.SauverPourSortie())
        return false;
    m_hote.MontrerJournal();
    m_journal.EffacerTout();
    m_journal.SetEnTete(QV, sch.FileName, ASection);
    m_sectionOuverte = true;
    sch.ParamT.FActif = m_hote.FolioActifVRE();
    // A check already passed for this target since the last change is not run again.
    if (!sch.ParamT.VerifOKPour(ACible)) {
        // The check runs with the output's target as its rules.
        OptionVRE.Cible = static_cast<std::uint8_t>(ACible);
        // Never left pointing at the caller's variable, even by an exception.
        struct Remise {
            std::shared_ptr<const TReseauxVRE>*& Demandes;
            // Resets the member on leaving the block, so the caller's pointer is not held after
            // this call.
            ~Remise() { Demandes = nullptr; }
        } remise{m_reseauxDemandes};
        m_reseauxDemandes = AReseaux;
        MenuVRE(false);
        m_journal.LigneVide();
    }
    // Read again after the check, since MenuVRE may have changed the result.
    return sch.ParamT.VerifOKPour(ACible);
}

QString TCommandesVRE::DossierNetlist() const
{
    QString dossier = DossierCAO.PN_RepNet;
    if (dossier.isEmpty())
        dossier = DossierDuCheminVRE(m_hote.Document().FileName);
    // Ensures a final separator so a file name can be appended: "D:/net" becomes "D:/net/".
    if (!dossier.isEmpty() && !EstSeparateurVRE(dossier.back()))
        dossier += QLatin1Char('/');
    // The netlist folder of a fresh install is made at its first netlist;
    // only in a folder that exists, so that the path of a drive not there
    // is never made on another one (the writer then says the folder is missing).
    if (!dossier.isEmpty() && !QFileInfo(dossier).exists()) {
        // cleanPath drops the final separator, so QFileInfo names the folder itself and dir() its
        // parent; mkdir then makes one level only, and only when the parent exists.
        const QFileInfo lui(QDir::cleanPath(dossier));
        if (lui.dir().exists())
            QDir().mkdir(lui.absoluteFilePath());
    }
    return dossier;
}

QString TCommandesVRE::EcrireTRA(const QString& ASection)
{
    std::shared_ptr<const TReseauxVRE> reseaux;
    // Target 0 is the netlists' target.
    if (!PreparerSortie(ASection, 0, &reseaux)) {
        Terminer();
        return QString();
    }
    TSchema& sch = m_hote.Document();
    const QString dossier = DossierNetlist();
    if (dossier.isEmpty()) {
        m_journal.Texte(QStringLiteral("Pas de dossier pour la netlist: le schéma n'a jamais été sauvé."), clRed,
                        TFontStyles{fsBold});
        Terminer();
        return QString();
    }
    QString chemin = dossier + NomFichierSansExtension(sch.FileName) + QStringLiteral(".tra");
    // The user is asked for a name only when the option is on and a file already stands there;
    // otherwise it is overwritten.
    if (OptionCAO.Tra.Renommer && FichierPresentVRE(chemin)) {
        chemin = m_hote.DemanderNomTRA(chemin);
        if (chemin.isEmpty()) {
            m_journal.Texte(QStringLiteral("Création du fichier TRA annulée."), clRed, TFontStyles{fsBold});
            Terminer();
            return QString();
        }
    }
    bool ecrit = false;
    {
        TAttente attente(TexteAttenteNetlist);
        const TResultatNetlist r = CreerFichierTRA(sch, chemin, 0, reseaux.get(), &attente);
        attente.SetTextAction(QStringLiteral("Journal"));
        ecrit = EcrireJournalNetlist(m_journal, r);
    }
    // On failure the section is ended here; on success it stays open for the caller, which may
    // still launch the layout program before ending it.
    if (!ecrit)
        Terminer();
    return ecrit ? chemin : QString();
}

QString TCommandesVRE::MenuCreerFichierTRA()
{
    const QString chemin = EcrireTRA(QStringLiteral("Création d' un fichier TRA ( Transfert vers Plakoran )"));
    if (!chemin.isEmpty())
        Terminer();
    return chemin;
}

void TCommandesVRE::MenuTransfertPN()
{
    const QString chemin = EcrireTRA(QStringLiteral("Transfert vers Plakoran"));
    if (chemin.isEmpty())
        return;
    LancerPlakoran(chemin);
    Terminer();
}

bool TCommandesVRE::LancerPlakoran(const QString& AFichierTRA)
{
    QString exe = DossierCAO.RepExe + QLatin1String(ProgrammePlakoran);
    // Installed here without the Windows extension.
    if (!FichierPresentVRE(exe) && FichierPresentVRE(SansExtension(exe)))
        exe = SansExtension(exe);
    m_journal.Titre(QStringLiteral("Lancement de PLAKORAN"), exe);
    const TFontStyles gras{fsBold};
    // A running instance receives the file by message, and no second process is started.
    if (EnvoyerMessageFrere(QLatin1String(ClassePlakoran), MessagePlakoran, AFichierTRA)) {
        m_journal.Texte(QStringLiteral("PLAKORAN est déjà activé"));
        m_journal.Texte(QStringLiteral("Envoi du nouveau fichier TRA"));
        m_journal.Texte(QStringLiteral("Utiliser si besoin la barre des taches"), clBlack, gras);
        m_journal.Texte(QStringLiteral("du bureau pour basculer vers PLAKORAN"), clBlack, gras);
        return true;
    }
    const QString commande = exe + QStringLiteral(" \"") + AFichierTRA + QLatin1Char('"');
    m_journal.Texte(QStringLiteral("Activation de PLAKORAN:"));
    m_journal.Texte(QStringLiteral("Ligne de commande:"));
    m_journal.Texte(commande);
    // Both files must exist, and both are passed by their absolute paths.
    const bool presents = FichierPresentVRE(exe) && FichierPresentVRE(AFichierTRA);
    if (presents
        && DemarrerProgramme(QFileInfo(CheminFichierSysteme(exe)).absoluteFilePath(),
                             {QFileInfo(CheminFichierSysteme(AFichierTRA)).absoluteFilePath()}))
        return true;
    m_journal.Texte(QStringLiteral("Plakoran.exe: Exécution impossible"), clRed, gras);
    m_journal.LigneVide();
    if (!FichierPresentVRE(exe)) {
        m_journal.Texte(exe + QStringLiteral(": Fichier non trouvé"));
        m_journal.Texte(QStringLiteral("A priori, Plakoran n'est pas installé dans le MEME dossier que Qorvela"));
        m_journal.Texte(QStringLiteral("( ") + DossierCAO.RepExe + QStringLiteral(" )"));
    }
    if (!FichierPresentVRE(AFichierTRA))
        m_journal.Texte(AFichierTRA + QStringLiteral(": Fichier non trouvé"));
    m_journal.AllerALaFin();
    return false;
}

void TCommandesVRE::MenuCreerFichierCalay()
{
    std::shared_ptr<const TReseauxVRE> reseaux;
    if (!PreparerSortie(QStringLiteral("Création d'une netlist au format Calay"), 0, &reseaux)) {
        Terminer();
        return;
    }
    TSchema& sch = m_hote.Document();
    const QString dossier = DossierNetlist();
    bool ecrit = false;
    if (dossier.isEmpty()) {
        m_journal.Texte(QStringLiteral("Pas de dossier pour la netlist: le schéma n'a jamais été sauvé."), clRed,
                        TFontStyles{fsBold});
    } else {
        // Set here because the writer runs whether or not PreparerSortie ran a check.
        OptionVRE.Cible = 0;
        TAttente attente(TexteAttenteNetlist);
        // The writer is given the path without an extension.
        const TResultatNetlist r = CreerFichierCallay(sch, dossier + NomFichierSansExtension(sch.FileName), 0,
                                                      QDateTime::currentDateTime(), reseaux.get(), &attente);
        attente.SetTextAction(QStringLiteral("Journal"));
        ecrit = EcrireJournalNetlist(m_journal, r);
    }
    // The section is ended before the warning box, whether or not the netlist was written.
    Terminer();
    if (!ecrit)
        AfficherAvertissement(
            QStringLiteral("Erreur lors de la création de la netlist Callay.\rConsulter le Journal pour plus de détails."));
}
