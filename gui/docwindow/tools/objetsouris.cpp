/*
 * Finds the object under the mouse by running the TRecherche searches in a fixed precedence and
 * stopping at the first hit. For that hit it records the kind, the object, the part hit and, for a
 * symbol, the pin or field. Texts, text zones, images and title-block texts are looked for at the
 * screen point Ps; wires, junctions, labels and notes are looked for at the model point P. The
 * cursor helpers turn a hit into a cursor name. SuivreLienObjet wraps the link opening so that an
 * exception becomes an error message and never reaches the tool.
 */
#include "gui/docwindow/tools/objetsouris.h"

#include "core/foundation/files.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"

TObjetTrouve ChercherObjetSouris(const TRecherche& R, TPoint P, TPoint Ps, bool AvecConnexions)
{
    TObjetTrouve o;
    // trouve records the kind and the object only when x is non-null, and returns whether it did.
    // That lets the searches be chained with || so that the first hit wins.
    const auto trouve = [&o](TGenreObjet g, TObjet* x) {
        if (!x)
            return false;
        o.Genre = g;
        o.Objet = x;
        return true;
    };
    // All positional searches share pos. It is reset to pNul before each of them, so a search that
    // misses leaves no stale part for the next hit.
    TPositionSD pos = pNul;
    const auto avecPosition = [&](TGenreObjet g, TObjet* x) {
        if (!trouve(g, x))
            return false;
        o.Position = pos;
        return true;
    };
    // Text zones are tried before texts, so a text lying inside a zone is not found first.
    if (trouve(goZoneTexte, R.ChercherZoneTexte(Ps)) || trouve(goTexte, R.ChercherTexte(Ps)))
        return o;
    if (avecPosition(goDessinDaT, R.ChercherDessinDaT(P, Ps, pos)))
        return o;
    pos = pNul;
    if (avecPosition(goDessinDsT, R.ChercherDessinDsT(P, Ps, pos)))
        return o;
    pos = pNul;
    if (avecPosition(goCourbe, R.ChercherCourbe(P, pos)) || trouve(goLabel, R.ChercherLabel(P)))
        return o;
    // Junctions are looked for only with AvecConnexions. They come ahead of bus entries, buses and
    // wires at the same point.
    if (AvecConnexions && trouve(goJonction, R.ChercherJonction(P)))
        return o;
    pos = pNul;
    if (avecPosition(goEntreeBus, R.ChercherEntreeBus(P, pos)))
        return o;
    if (AvecConnexions) {
        pos = pNul;
        if (avecPosition(goBus, R.ChercherBus(P, pos)))
            return o;
        pos = pNul;
        if (avecPosition(goFil, R.ChercherFilAuPoint(P, pos)))
            return o;
    }
    // A symbol keeps the whole search result as well, so the tool knows which pin or field was
    // clicked (-1 when none).
    if (const TSymboleTrouve s = R.ChercherSymbole(P, Ps, true)) {
        trouve(goSymbole, s.Symbole);
        o.Symbole = s;
        return o;
    }
    pos = pNul;
    if (avecPosition(goImage, R.ChercherImage(Ps, pos)) || trouve(goNote, R.ChercherNote(P))
        || trouve(goTexteCartouche, R.ChercherTexteCartouche(Ps)))
        return o;
    pos = pNul;
    if (avecPosition(goDessinCartouche, R.ChercherDessinDsTCartouche(P, Ps, pos)))
        return o;
    pos = pNul;
    // This is the last search, and o is returned whether it hit or not. When nothing was found,
    // Genre stays goRien and the object tests false.
    avecPosition(goImageCartouche, R.ChercherImageCartouche(Ps, pos));
    return o;
}

QString TextePasObjet()
{
    return QStringLiteral("il n'y a pas d'objet ici");
}

QString TexteAideLien()
{
    return QStringLiteral("CTRL + Clic: Suivre le lien internet");
}

const char* CurseurDessinSansTexte(const TObjetTrouve& O)
{
    const bool car = O.Genre == goDessinCartouche;
    // The cast requires O.Objet to be a TDessinDsT, so only goDessinDsT and goDessinCartouche hits
    // may be passed. A Tipe outside the four listed returns a null cursor name.
    switch (static_cast<const TDessinDsT*>(O.Objet)->Tipe) {
    case dst_rect:
        return car ? "DST_CAR_RE" : "DST_RE";
    case dst_recA:
        return car ? "DST_CAR_RA" : "DST_RA";
    case dst_lign:
        return car ? "DST_CAR_LI" : "DST_LI";
    case dst_cerc:
        return car ? "DST_CAR_CE" : "DST_CE";
    default:
        return nullptr;
    }
}

const char* CurseurCourbe(const TObjetTrouve& O)
{
    // Ends A1/A2 give the end cursor and control points Pc1/Pc2 the control cursor. Any other
    // part, pNul included, gives the curve cursor.
    return O.Position == BzA1 || O.Position == BzA2     ? "BEZIER_EXT"
           : O.Position == BzPc1 || O.Position == BzPc2 ? "BEZIER_PTC"
                                                        : "BEZIER_CBE";
}

namespace {

void OuvrirLienObjet(const TObjetTrouve& O)
{
    QString lien;
    switch (O.Genre) {
    case goTexte:
    case goTexteCartouche:
        // Title-block texts take the same path as sheet texts. Only the first line, Text[0], is
        // passed as the link.
        SuivreLienTexte(static_cast<const TTexte*>(O.Objet)->Text[0]);
        return;
    case goZoneTexte:
    case goNote:
        // A note is a zone whose title is looked at first.
        if (static_cast<const TZoneTexte*>(O.Objet)->HasLienWeb(lien))
            OuvrirLienDocument(lien);
        else
            AfficherMessage(QStringLiteral("Aucun lien internet dans ce texte."), mtWarning, mbOK);
        return;
    default:
        return;
    }
}

} // namespace

void SuivreLienObjet(const TObjetTrouve& O)
{
    // Any Exception thrown while opening the link is shown in an error box and goes no further.
    try {
        OuvrirLienObjet(O);
    } catch (const Exception& e) {
        AfficherMessage(e.Message(), mtError, mbOK);
    }
}
