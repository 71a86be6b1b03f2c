/*
 * Holds the chooser's state without widgets: the folder index and its listing, the opened
 * sub-folder with its files, and the footprint in C. OldFile names the file C came from, so the
 * same path is not read twice. ChoisirDossier resets the listing and OuvrirSousDossier fills
 * Fichiers. ChoisirFichier and Montrer read through LireFichier, which swaps C only after a whole
 * read succeeds. m_nomLu keeps the name the footprint came under, and Verifier checks pins only
 * while the name given back still equals it.
 */
#include "gui/dialogs/analysis/footprintdialogmodel.h"

#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/version.h"
#include "core/model/libraries/bibliothequeempreintes.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

#include <QFileInfo>

// C is never null. It starts as an empty footprint, with m_lue false until a file reads.
TModeleDlg120::TModeleDlg120() : C(std::make_unique<TComposant>())
{
    ChoisirDossier(1);
}

void TModeleDlg120::ChoisirDossier(int n)
{
    // Out-of-range n falls back to folder 1; for example 0 or 4 both give 1.
    IndexDossier = n < 1 || n > 3 ? 1 : n;
    DossierActuel = DossierEmpreintes(IndexDossier);
    RemplirLBDir();
}

void TModeleDlg120::RemplirLBDir()
{
    QStringList noms;
    SousDossiersValides = ListerSousDossiersEmpreintes(DossierActuel, noms);
    LignesLBDir = SousDossiersValides ? noms : LignesConseilDossierEmpreintes();
    Fichiers.clear();
    // A new folder forgets the opened sub-folder, so CheminFichier returns empty until one is
    // opened.
    SousDossierOuvert.clear();
}

bool TModeleDlg120::OuvrirSousDossier(const QString& ASousDossier)
{
    // Only names from the current listing are accepted, which also refuses advice lines.
    if (!SousDossiersValides || !LignesLBDir.contains(ASousDossier))
        return false;
    QStringList fichiers;
    if (!ListerFichiersEmpreintes(DossierActuel + ASousDossier + QLatin1Char('/'), fichiers))
        return false;
    Fichiers = fichiers;
    SousDossierOuvert = ASousDossier;
    return true;
}

QString TModeleDlg120::CheminFichier(const QString& AFichier) const
{
    if (SousDossierOuvert.isEmpty() || AFichier.isEmpty())
        return {};
    return DossierActuel + SousDossierOuvert + QLatin1Char('/') + AFichier + ExtensionComposant;
}

bool TModeleDlg120::LireFichier(const QString& P, QString& AErreur)
{
    AErreur.clear();
    // The path last read returns false with no error, so callers compare with OldFile first to
    // treat it as success.
    if (P.isEmpty() || P == OldFile || !QFileInfo(CheminFichierSysteme(P)).isFile())
        return false;
    // Lecture stays true during the read; the widget's CB10 handler skips redraws while it is set.
    Lecture = true;
    auto nouveau = std::make_unique<TComposant>();
    try {
        nouveau->LireFichier(P);
    } catch (const Exception& e) {
        Lecture = false;
        AErreur = e.Message();
        return false;
    }
    C = std::move(nouveau);
    OldFile = P;
    Origine = C->Origine;
    m_lue = true;
    Lecture = false;
    return true;
}

bool TModeleDlg120::ChoisirFichier(const QString& AFichier, bool AComposee, QString& AErreur)
{
    AErreur.clear();
    const QString chemin = CheminFichier(AFichier);
    if (chemin.isEmpty())
        return false;
    const QString nom = NomEmpreinteRetourne(AComposee, SousDossierOuvert, AFichier);
    // Choosing the file already read only renames the result, for example after switching between
    // the simple and composed forms.
    if (chemin == OldFile) {
        Empreinte_Sortie = nom;
        m_nomLu = nom;
        return true;
    }
    if (!LireFichier(chemin, AErreur))
        return false;
    Empreinte_Sortie = nom;
    m_nomLu = nom;
    return true;
}

bool TModeleDlg120::Montrer(QString& AErreur)
{
    AErreur.clear();
    const QString N = Empreinte_Entre;
    const QString chemin = ChercherEmpreinteDossiers(N);
    // Whatever happens, OK gives back the caller's own name until a footprint
    // is found or chosen for this symbol.
    Empreinte_Sortie = N;
    if (chemin.isEmpty())
        return false;
    // From here, Empreinte_Entre holds the path found rather than the caller's name.
    Empreinte_Entre = chemin;
    if (chemin != OldFile && !LireFichier(chemin, AErreur))
        return false;
    m_nomLu = N;
    return true;
}

namespace {

QString NomSymboleDlg120(const TSymbole* S)
{
    return S ? S->Champ[1].Text.toString() : QString();
}

} // namespace

QString TModeleDlg120::CaptionChoisir() const
{
    return QStringLiteral("Choisir une empreinte pour ") + NomSymboleDlg120(S) + QStringLiteral(": ");
}

QString TModeleDlg120::CaptionDejaAffecte() const
{
    return QStringLiteral("Déjà affecté pour ") + NomSymboleDlg120(S) + QStringLiteral(": ") + Empreinte_Sortie;
}

QString TModeleDlg120::CaptionApercu() const
{
    return CaptionChoisir() + QStringLiteral(" ") + C->TexteInfo(0);
}

TApercuDlg120 TModeleDlg120::PreparerApercu(int W, int H)
{
    TApercuDlg120 a;
    a.Zoom = C->CentrerDansControle(W, H, true, 1.0);
    // Example: Zoom 1.0 gives a step of 3, so a grid is drawn; Zoom 0.5 gives Round(1.27) = 1, so
    // there is no grid and the origin and counts stay zero.
    a.PasGrille = Round(2.54 * a.Zoom);
    if (a.PasGrille <= 2)
        return a;
    // The origin is reduced modulo 254, the same step the widget passes to DessinerGrilleApercu.
    // nx and ny count the whole steps across W and H (W = 306, step 3: nx = 102).
    a.OrigineGrille = {C->Origine.X % 254, C->Origine.Y % 254};
    a.nx = W / a.PasGrille;
    a.ny = H / a.PasGrille;
    return a;
}

void TModeleDlg120::GrilleSuivante()
{
    ModeGrille = ModeGrille == mPoint ? mLigneC : ModeGrille == mLigneC ? mLigneP : mPoint;
}

QStringList TModeleDlg120::Verifier() const
{
    QStringList lignes;
    // There is no check without a symbol or a read footprint, or when the name given back differs
    // from the one read, as after Montrer misses and keeps the caller's name.
    if (!S || !m_lue || Empreinte_Sortie.isEmpty() || Empreinte_Sortie != m_nomLu)
        return lignes;
    S->EmpreinteValide(*C, lignes);
    return lignes;
}

void TModeleDlg120::RapporterJournal(TJournal& J, const QStringList& ALignes) const
{
    // The journal is cleared first, so it holds only this check.
    J.EffacerTout();
    J.SetEnTete(QV, QString(), QStringLiteral("Contrôle de validité de l'empreinte"));
    J.Titre(QStringLiteral("Vérification de l'empreinte"), QString());
    J.SousTitre(C->Champ[1].Text, QStringLiteral("--> ") + NomSymboleDlg120(S));
    for (const QString& l : ALignes)
        J.Texte(l, clBlack, TFontStyles());
    J.Terminer(true);
}
