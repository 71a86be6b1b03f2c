/*
 * Placed symbols are reloaded from an edited symbol file. RechargerSymbole swaps in a scaled copy
 * of the file's drawing and then restores what the placed symbol held. TEditionExterneSymbole
 * writes a symbol into a private folder for the external editor, then reloads one or all matching
 * symbols from that file. Preparer must succeed before Accepter, which reads m_fichier and clears
 * it afterwards.
 */
#include "core/model/editing/rechargersymbole.h"

#include "core/platform/dossierexecution.h"
#include "core/platform/dossiersession.h"
#include "core/platform/textesbibliotheques.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <utility>

void RechargerSymbole(TSymbole& S, const TSymbole& ASource, const TOptionRecharger& AOption)
{
    // Everything the symbol keeps, taken before its drawing goes.
    const T8Champ champs = S.Champ;
    const int folio = S.Folio();
    const TDivers divers = S.Divers;
    const QString chaine = S.ChaineZendral;
    const TParamRefCroise refCroise = S.RefCroise();
    const TParamRefConstr refConstr = std::as_const(S).RefConstr();
    const int taille = S.Divers.Taille;
    const TPoint origine = S.Origine;

    // The new drawing is built aside, so that a failed copy leaves S whole.
    std::unique_ptr<TSymbole> nouveau(ASource.Dupliquer());
    // Placed at the origin before scaling, then again after Agrandir, since the scaling can move
    // the drawing away from it.
    nouveau->Positionner(origine);
    const int tailleFichier = nouveau->Divers.Taille;
    // Either size at 0 or below skips scaling. The ratio is always the larger size over the
    // smaller, with plus giving the direction: S at 150 and the file at 100 gives coef 1.5 with
    // plus true, and S at 50 with the file at 100 gives coef 2 with plus false.
    if (tailleFichier > 0 && taille > 0 && tailleFichier != taille) {
        const bool plus = taille > tailleFichier;
        const double coef = plus ? static_cast<double>(taille) / tailleFichier
                                 : static_cast<double>(tailleFichier) / taille;
        nouveau->Agrandir(coef, plus, dirHV);
        nouveau->Positionner(origine);
    }

    S.ClearFreeObjet(false);
    nouveau->DupliquerDans(S);

    // Fields 1 to 8 keep their text, visibility and horizontal alignment whatever the options.
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = S.Champ[i];
        const TChamp& k = champs[i];
        c.Text = k.Text;
        c.Visible = k.Visible;
        c.AlignH = k.AlignH;
        // The font starts as the file's. Each option left off brings back the placed symbol's own
        // values, and the angle is decided separately from the rest of the font.
        TPolice police = c.Police;
        if (!AOption.PoliceDuFichier) {
            police.Nom = k.Police->Nom;
            police.Haut = k.Police->Haut;
            police.Color = k.Police->Color;
            police.Style = k.Police->Style;
        }
        if (!AOption.OrientationDuFichier)
            police.Angle = k.Police->Angle;
        c.Police = police;
        if (!AOption.PositionDuFichier)
            c.Pos = k.Pos;
    }
    S.SetFolio(folio);
    // S's data are restored whole except the three pin display flags, which follow the file's
    // drawing.
    const TDivers duFichier = S.Divers;
    S.Divers = divers;
    S.Divers.AfficherNumeroBroche = duFichier.AfficherNumeroBroche;
    S.Divers.AfficherNomBroche = duFichier.AfficherNomBroche;
    S.Divers.AfficherBrocheAlim = duFichier.AfficherBrocheAlim;
    S.ChaineZendral = chaine;
    S.SetRefCroise(refCroise);
    S.RefConstr() = refConstr;
}

bool SymboleARecharger(const TSymbole& ACandidat, const TSymbole& S, bool AMemeOrientation, bool AMemeTaille)
{
    if (ACandidat.Divers.Fichier.Fichier != S.Divers.Fichier.Fichier)
        return false;
    if (AMemeOrientation && ACandidat.Divers.Orientation != S.Divers.Orientation)
        return false;
    return !AMemeTaille || ACandidat.Divers.Taille == S.Divers.Taille;
}

TEditionExterneSymbole::TEditionExterneSymbole() = default;
TEditionExterneSymbole::~TEditionExterneSymbole() = default;

bool TEditionExterneSymbole::Preparer(TSymbole& S)
{
    // The editor is given the file's name: the folder is the user's alone,
    // where no other user can swap it (DossierSession).
    if (!m_dossier)
        m_dossier = std::make_unique<DossierSession>(QStringLiteral("qorvela-symbole-"));
    const QString dossier = m_dossier->Chemin();
    if (dossier.isEmpty()) {
        AfficherAvertissement(QStringLiteral("Dossier temporaire impossible à créer: ") + DossierTemporaireSur());
        return false;
    }
    const QString fichier = dossier + QStringLiteral("Qorvela.xsy");
    if (!S.EcrireFichier(fichier, VersionLogiciel))
        return false;
    // m_fichier is set only after a successful write, so a failed Preparer leaves the previous
    // file name in place.
    m_fichier = fichier;
    return true;
}

int TEditionExterneSymbole::Accepter(TSchema& Sch, TSymbole& S, bool ASymbolesIdentiques, bool AMemeOrientation,
                                     bool AMemeTaille, const TOptionRecharger& AOption)
{
    TSymbole source;
    source.LireFichier(m_fichier);
    // The candidates are chosen before any changes, by S as it was.
    std::vector<TSymbole*> cibles;
    if (ASymbolesIdentiques) {
        for (int i = 0; i < Sch.ListS.Count(); ++i)
            if (TSymbole* s = Sch.ListS.Symbole(i); s == &S || SymboleARecharger(*s, S, AMemeOrientation, AMemeTaille))
                cibles.push_back(s);
    } else {
        cibles.push_back(&S);
    }
    for (TSymbole* s : cibles)
        RechargerSymbole(*s, source, AOption);
    // Reached only when reading and every reload returned normally; if one raises, the file and
    // m_fichier are left as they were.
    QFile::remove(m_fichier);
    m_fichier.clear();
    // The count includes S itself.
    return static_cast<int>(cibles.size());
}
