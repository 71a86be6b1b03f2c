/*
 * Holds the state and rules of the symbol placement dialog without any widget. LireSymbole reads a
 * file into a separate symbol, mirrors it and only then copies it into S; it also records the file
 * position in Origine. PreparerApercu later centres S in the preview, and RetablirPosition moves
 * it back to that position before it is handed over. SymboleLu must be set by a successful read
 * before ChangerAffichage and LongueurBroches act. Lecture is raised while S is replaced, so
 * display changes arriving meanwhile are ignored.
 */
#include "gui/dialogs/symbols/symbolplacementdialogmodel.h"

#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

#include <QFileInfo>

#include <algorithm>

bool TModeleDlg100::LireSymbole(const QString& P, bool AMiroirH, bool AMiroirV, QString& AErreur)
{
    AErreur.clear();
    bool lu = false;
    // Empty paths, non-files and the file of the last successful read are skipped with false and
    // an empty AErreur. OldFile only changes on success, so a file that failed can be tried again.
    if (!P.isEmpty() && P != OldFile && QFileInfo(CheminFichierSysteme(P)).isFile()) {
        // Reading and mirroring work on this copy, so S is untouched until both steps succeed.
        TSymbole nouveau;
        try {
            nouveau.LireFichier(P);
            lu = true;
        } catch (const Exception& e) {
            // The previous symbol stays, and the same file may be tried again.
            AErreur = e.Message();
        }
        // Mirrored before it replaces the shown one: a symbol that cannot be
        // leaves the previous one, and the message names its file.
        if (lu) {
            try {
                // Both mirrors use the origin taken before the first one.
                const TPoint origine = nouveau.Origine;
                if (AMiroirH)
                    nouveau.Miroir2D(origine, true);
                if (AMiroirV)
                    nouveau.Miroir2D(origine, false);
            } catch (const Exception& e) {
                lu = false;
                AErreur = QStringLiteral("Fichier symbole \"%1\": %2").arg(P, e.Message());
            }
        }
        if (lu) {
            OldFile = P;
            // ChangerAffichage returns early while Lecture is true, so display callbacks caused by
            // the swap do not count as a change made by hand.
            Lecture = true;
            S.ClearFreeObjet(true);
            nouveau.DupliquerDans(S);
            // The file position is kept here because PreparerApercu moves S when it centres it.
            Origine = S.Origine;
            SymboleLu = true;
            Lecture = false;
        }
    }
    // This runs on every path, including skipped and failed reads.
    Option.UseNumPorteAuto = true;
    return lu;
}

QString TModeleDlg100::DossierActuel() const
{
    return DossierBibliotheque(IndexDossierActuel);
}

QString TModeleDlg100::CheminFichier(const QString& ASousDossier, const QString& ANom) const
{
    return CheminSymboleDansBibliotheque(DossierActuel(), ASousDossier, ANom);
}

QString TModeleDlg100::ChoisirFichier(const QString& ASousDossier, const QString& ANom)
{
    Abreviation = ANom.toUpper();
    return CheminFichier(ASousDossier, ANom);
}

TAffichageDlg100 TModeleDlg100::Affichage() const
{
    return {S.Champ[1].Visible, S.Champ[2].Visible, S.Champ[3].Visible, S.Divers.AfficherNumeroBroche,
            S.Divers.AfficherNomBroche, S.Divers.AfficherBrocheAlim};
}

void TModeleDlg100::AppliquerAffichage(const TAffichageDlg100& A)
{
    S.Champ[1].Visible = A.Nom;
    S.Champ[2].Visible = A.Valeur;
    S.Champ[3].Visible = A.Empreinte;
    S.Divers.AfficherNumeroBroche = A.Numeros;
    S.Divers.AfficherNomBroche = A.Noms;
    S.Divers.AfficherBrocheAlim = A.Alim;
}

bool TModeleDlg100::AlimModifiable() const
{
    return !S.HasPorte() || !OptionCAO.Sym.BroAlimAuto;
}

QString TModeleDlg100::TexteNombrePortes() const
{
    if (!S.HasPorte())
        return QStringLiteral("( Pas de portes logiques )");
    return QStringLiteral("( ") + QString::number(S.NbPorte()) + QStringLiteral(" ") +
           QStringLiteral("portes logiques") + QStringLiteral(" )");
}

void TModeleDlg100::ChangerAffichage(const TAffichageDlg100& A, bool AGateManuelle, int APorte)
{
    if (!SymboleLu || Lecture)
        return;
    AppliquerAffichage(A);
    // Only an index inside 0..NbPorte()-1 that differs from the active gate changes it.
    if (AGateManuelle && APorte >= 0 && APorte < S.NbPorte() && APorte != S.Divers.PorteActive)
        S.ChangerPorte(APorte);
    // Any accepted change turns the automatic gate off, even one that only touches display boxes.
    Option.UseNumPorteAuto = false;
}

void TModeleDlg100::Miroir(int ATag)
{
    // Tag 10 mirrors horizontally; every other tag mirrors vertically.
    S.Miroir2D(S.Origine, ATag == 10);
}

void TModeleDlg100::LongueurBroches(int ATag)
{
    if (!SymboleLu)
        return;
    // Tags other than 2, 3 and 4 leave the pins as they are.
    switch (ATag) {
    case 2: S.ChangerBrocheLongueur(0); break;
    case 3: S.ChangerBrocheLongueur(400); break;
    case 4: S.ChangerBrocheLongueur(800); break;
    default: break;
    }
}

int TModeleDlg100::DimGrilleSelonTaille(int ATaille)
{
    switch (ATaille) {
    case 1: return 800;
    case 3: return 200;
    default: return 400;
    }
}

void TModeleDlg100::Molette(int ADelta)
{
    // For example, Zoom 0.75 with a negative delta becomes 0.70, and 0.42 becomes 0.4 instead of
    // 0.37.
    Zoom = ADelta < 0 ? std::max(0.4, Zoom - 0.05) : std::min(1.4, Zoom + 0.05);
}

void TModeleDlg100::GrilleSuivante()
{
    // The modulo takes the style round the three values 0, 1, 2.
    ModeGrille = static_cast<TModeGrille>((ModeGrille + 1) % 3);
}

TApercuDlg100 TModeleDlg100::PreparerApercu(int W, int H)
{
    TApercuDlg100 a;
    TTaille t;
    S.CalculerTaille(t, true);
    const double largeur = double(t.Xmax) - t.Xmin;
    const double hauteur = double(t.Ymax) - t.Ymin;
    // An extent of zero would divide by zero, so a fixed ratio of 5 is used. For example, W=300,
    // H=200 and an extent of 2000×1000 give rx=15 and ry=20.
    const double rx = largeur == 0 ? 5.0 : W * 100.0 / largeur;
    const double ry = hauteur == 0 ? 5.0 : H * 100.0 / hauteur;
    double z = std::min(rx, ry);
    // W/3 is integer division and caps the ratio. In the example z stays 15, then times Zoom 0.75
    // it becomes 11.25.
    z = std::min(z, double(W / 3));
    z = z * Zoom;
    // The floor keeps the divisions by z below finite.
    z = std::max(z, 0.001);
    a.Zoom = z;
    // The area is given in symbol units, pixels×100/z. In the example it is about 2667×1778.
    S.Centrer(0, 0, Round(W * 100 / z), Round(H * 100 / z));
    // In the example 400×11.25/100 gives a grid step of 45 pixels.
    a.PasGrille = Round(DimGrille * z / 100);
    // The grid is shifted by the origin modulo the step, so grid points pass through the symbol's
    // origin.
    a.OrigineGrille = {S.Origine.X % DimGrille, S.Origine.Y % DimGrille};
    if (a.PasGrille > 2) {
        // In the example nx=8 and ny=5. Both stay 0 when the step is too small to draw.
        a.nx = Round(W * 1.2 / a.PasGrille);
        a.ny = Round(H * 1.2 / a.PasGrille);
    }
    return a;
}

QString TModeleDlg100::Caption(int AIndex) const
{
    // Index 1 gives the title with the button number only; index 2 adds the symbol's info text;
    // any other index gives an empty string.
    switch (AIndex) {
    case 1:
        return QStringLiteral("Sélectionner un symbole - Bouton n°") + QString::number(IndiceBouton);
    case 2:
        if (Option.PlacerSymbole)
            return QStringLiteral("Placer un symbole: ") + S.TexteInfo_sansGNF(3);
        return QStringLiteral("Sélectionner un symbole  - Bouton n°") + QString::number(IndiceBouton) +
               QStringLiteral(": ") + S.TexteInfo_sansGNF(3);
    default:
        return {};
    }
}

void TModeleDlg100::RetablirPosition()
{
    // The shift is Origine minus the current origin. For example, (1000,500) minus (1200,300)
    // moves S by (-200,200).
    S.Deplacer({Origine.X - S.Origine.X, Origine.Y - S.Origine.Y});
}

std::array<QString, 3> TModeleDlg100::Dossiers()
{
    // These are folders 1 to 3, numbered as IndexDossierActuel is.
    return {DossierBibliotheque(1), DossierBibliotheque(2), DossierBibliotheque(3)};
}
