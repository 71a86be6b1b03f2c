/*
 * Runs a document window's tool state machine over one tool pointer per mode. Any change of tool
 * first ends the current mode, then records the new tag and mode, resets every tool's phase, shows
 * the table's help and cursor, and lets the tool activate or resume.
 */
#include "gui/docwindow/machineoutils.h"

#include "gui/docwindow/vuedocument.h"

// A later call for the same mode replaces the tool; nullptr leaves the mode without one.
void TMachineOutils::EnregistrerOutil(TMode M, TOutil* AOutil)
{
    m_outils[M] = AOutil;
}

void TMachineOutils::OublierDansOutils(const TObjet* O)
{
    for (TOutil* o : m_outils)
        if (o)
            o->OublierObjet(O);
}

bool TMachineOutils::OperationEnCours() const
{
    for (const TOutil* o : m_outils)
        if (o && o->OperationEnCours())
            return true;
    return false;
}

void TMachineOutils::RemettrePhases()
{
    for (TOutil* o : m_outils)
        if (o)
            o->RemettrePhase();
}

bool TMachineOutils::TerminerMode(bool ReleverMDI)
{
    EtatMolette.Recentrer = true;
    // Any tool's operation counts here, but the refusal depends only on the current mode being one
    // that ModeFinParSouris lists.
    if (OperationEnCours() && ModeFinParSouris(Mode))
        return false;
    if (TOutil* outil = OutilActif(); outil && !outil->Terminer())
        return false;
    if (ReleverMDI)
        ReleverBoutonsOutils();
    RemettrePhases();
    Mode = mNul;
    m_tagOutil = -1;
    EffacerMessageEtat();
    // -2 is also what IndexCurseur answers for a name it does not know, the empty cursor name of
    // most tools included.
    ChoisirCurseur(-2);
    return true;
}

bool TMachineOutils::BtnSB(int Tag, bool Down, TMode M)
{
    EtatMolette.Recentrer = true;
    if (!Down) {
        if (TerminerMode(true))
            return true;
        // The operation must be finished first: the button raised goes back
        // down with the tool still in use.
        PresserBoutonOutil(m_tagOutil);
        return false;
    }
    return Selectionner(Tag, M, false);
}

bool TMachineOutils::ReprendreOutil(int Tag, TMode M)
{
    EtatMolette.Recentrer = true;
    return Selectionner(Tag, M, true);
}

bool TMachineOutils::Selectionner(int Tag, TMode M, bool AReprise)
{
    if (!TerminerMode(false)) {
        // The button just pressed goes back to the tool still in use: not
        // MDIState.Tag, which the main window set to the button refused.
        PresserBoutonOutil(m_tagOutil);
        return false;
    }
    MDIState.Tag = Tag;
    m_tagOutil = Tag;
    Mode = M;
    RemettrePhases();
    if (const TOutilTable* t = OutilSelonMode(M)) {
        // Help is shown only when at least one of the three texts is non-empty, so tools such as
        // Déplacer un objet leave the status line as TerminerMode cleared it.
        if (*t->AideG || *t->AideD || *t->AideEsc)
            AfficherAideOutil(*t);
        ChoisirCurseur(IndexCurseur(QString::fromUtf8(t->Curseur)));
    }
    if (TOutil* outil = OutilActif(); outil && !(AReprise ? outil->Reprendre() : outil->Activer())) {
        // Activation refused: the mode just set is left again with the buttons raised, and the
        // selection reports failure.
        TerminerMode(true);
        return false;
    }
    return true;
}
