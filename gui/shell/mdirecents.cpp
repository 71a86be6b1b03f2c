// The main window's recent files and folders (the File menu's three last files,
// the start page's lists and previews) and the empty frame's clicks.

#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/documentedite.h"
#include "core/model/document/schema.h"
#include "gui/shell/accueil.h"
#include "gui/platform/textesimple.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>

namespace {

// The entries keep the whole path: one cut short names no file and could
// not be opened again. Only their display is shortened.
void AjouterEnTeteDerniers(TTableauBorne<QString, 1, 3>& liste, const QString& nouveau)
{
    // egal keeps the first slot, from 1 to 3, whose entry equals the new one regardless of case,
    // or 0 when there is none; a later duplicate is never looked at.
    int egal = 0;
    for (int n = 1; n <= 3; ++n)
        if (liste[n].compare(nouveau, Qt::CaseInsensitive) == 0 && egal == 0)
            egal = n;
    // When the entry is new, every entry moves down one place and the third one falls off: A, B, C
    // with D gives D, A, B.
    if (egal == 0) {
        liste[3] = liste[2];
        liste[2] = liste[1];
        liste[1] = nouveau;
        return;
    }
    // When the entry is already listed, the new text takes the first place and the former first
    // entry fills the freed slot: A, B, C with b gives b, A, C. A match in the first slot only
    // replaces that slot's spelling.
    const QString premier = liste[1];
    liste[1] = nouveau;
    if (egal > 1)
        liste[egal] = premier;
}

} // namespace

// The start page is a child of the document area's viewport, lowered beneath the viewport's other
// children. A plain left click on a folder opens the File Open dialog there, once a backslash is
// added and the folder is found. Any other click hands the folder to the system's URL opener.
void TMDI::CreerAccueil()
{
    m_accueil = new TPageAccueil(m_zone->viewport());
    m_accueil->move(0, 0);
    m_accueil->lower();
    m_accueil->OuvrirFichier = [this](int n) { OuvrirDernierFichier(n); };
    m_accueil->CliquerDossier = [this](int n, bool gaucheSimple) {
        QString dossier = OptionCAO.ListeDernierDossier[n];
        if (!gaucheSimple) {
            OuvrirURL(CheminFichierSysteme(dossier));
            return;
        }
        AjouterAntislash(dossier);
        if (VerifierDossierExiste(CheminFichierSysteme(dossier)))
            MenuFichierOuvrir(CheminFichierSysteme(dossier));
    };
}

// Refreshing the File menu also refreshes the start page, through ApercuFichier_LireImageApercu.
void TMDI::AjouterDernierFichier(const QString& ANomFichier)
{
    AjouterEnTeteDerniers(OptionCAO.ListeDernierFichier, ANomFichier);
    InitMenuFichier();
}

void TMDI::AjouterDernierDossier(const QString& ANomDossier)
{
    AjouterEnTeteDerniers(OptionCAO.ListeDernierDossier, ANomDossier);
    InitDernierDossier();
}

// MenuF is indexed from 0 while the recent list runs from 1 to 3. An empty slot hides and disables
// its entry. Only the menu text is shortened; the tooltip shows the whole path.
void TMDI::InitMenuFichier()
{
    for (int n = 1; n <= 3; ++n) {
        QAction* a = MenuF[static_cast<size_t>(n - 1)];
        const QString f = OptionCAO.ListeDernierFichier[n];
        a->setText(QStringLiteral("&%1 ").arg(n) + TexteEntreeMenu(AbregerChemin50(f)));
        a->setToolTip(TexteInfoBulle(f));
        a->setVisible(!f.isEmpty());
        a->setEnabled(!f.isEmpty());
    }
    ApercuFichier_LireImageApercu();
}

void TMDI::InitDernierDossier()
{
    ApercuFichier_LireImageApercu();
}

void TMDI::ApercuFichier_LireImageApercu()
{
    m_accueil->Actualiser(OptionCAO.AfficherApercuMDI);
}

// Only the previews of the recent files still listed are kept. The comparison ignores case, and
// the same pattern is searched in both the preview folder and the old settings folder.
void TMDI::ApercuFichier_EffacerAncien()
{
    QStringList gardes;
    for (int n = 1; n <= 3; ++n)
        if (!OptionCAO.ListeDernierFichier[n].isEmpty())
            gardes << CheminImageApercu(OptionCAO.ListeDernierFichier[n]);
    // The pictures once lived in the settings folder: those left there are
    // all stale, as none is read from there any more.
    const QString ancien = DossierFichiersIni(2);
    const QString dossier = DossierApercus();
    for (const QString& d : {dossier, ancien}) {
        const QStringList trouves = QDir(d).entryList({QStringLiteral("Qorvela_Aperçu_*.jpg")}, QDir::Files);
        for (const QString& f : trouves) {
            const QString chemin = d + f;
            bool garde = false;
            for (const QString& g : gardes)
                garde = garde || g.compare(chemin, Qt::CaseInsensitive) == 0;
            if (!garde)
                QFile::remove(chemin);
        }
        // When both names lead to the same folder, the second pass is skipped, since it would only
        // repeat the first.
        if (QDir(ancien) == QDir(dossier))
            break;
    }
}

// Nothing happens for an empty slot, for a file that no longer exists, or for a file already open
// in a window, compared regardless of case.
void TMDI::OuvrirDernierFichier(int N)
{
    const QString f = OptionCAO.ListeDernierFichier[N];
    if (f.isEmpty() || !VerifierFichierExiste(CheminFichierSysteme(f)))
        return;
    QStringList ouverts;
    for (TFenetreDocument* c : Fenetres())
        ouverts << c->Doc().Sch->FileName;
    if (FichierDejaOuvert(ouverts, f, Qt::CaseInsensitive))
        return;
    OuvrirDocument(f);
}

// A right click always creates a new blank document. A left click acts only while the start page
// is active: it reopens the first recent file if that file exists, and clears AccueilActif before
// opening it.
void TMDI::CliquerCadreVide(Qt::MouseButton ABouton)
{
    if (ABouton == Qt::RightButton) {
        MenuFichierNouveauVierge();
        return;
    }
    if (ABouton != Qt::LeftButton || !AccueilActif)
        return;
    const QString dernier = OptionCAO.ListeDernierFichier[1];
    if (dernier.isEmpty() || !VerifierFichierExiste(CheminFichierSysteme(dernier)))
        return;
    AccueilActif = false;
    OuvrirDocument(dernier);
}
