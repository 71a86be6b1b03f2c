/*
 * Implements the drawing tools and two point tools. Plain drawings and drawings with text take two
 * presses. The first press snaps a start point, takes an undo snapshot of the sheet and shows
 * inverted feedback; moves redraw it, and the second press adds a copy to the document. Bézier
 * curves chain: each later press commits a segment and starts the next one there. The origin tool
 * moves the sheet origin in one undo step; the info tool reports in the status bar the first
 * object found under the mouse.
 */
#include "gui/docwindow/tools/outilsdessins.h"

#include "core/foundation/legconstraints.h"
#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/symbols/symbole.h"
#include "gui/dialogs/objects/dlgtextedessin.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <cmath>
#include <numbers>

namespace {

// The text of a functional block stands 1 mm inside its corner; a vertical
// arrow's text 1 mm to its right.
constexpr int RetraitTexteDessin = 100;

// Maps each tool mode to its drawing type and undo step name; the first entry is used when the
// machine's mode matches none.
struct TGenreDst {
    TMode Mode;
    TDessinSansTexte Tipe;
    const char* Operation;
};
constexpr TGenreDst GenresDst[] = {{mNewDst_rect, dst_rect, "Nouveau rectangle"},
                                   {mNewDst_recA, dst_recA, "Nouveau rectangle arrondi"},
                                   {mNewDst_lign, dst_lign, "Nouvelle ligne"},
                                   {mNewDst_cerc, dst_cerc, "Nouveau cercle"}};

struct TGenreDat {
    TMode Mode;
    TDessinAvecTexte Tipe;
    const char* Operation;
};
constexpr TGenreDat GenresDat[] = {{mNewDat_fct, dat_fct, "Nouveau bloc fonctionnel"},
                                   {mNewDat_V, dat_flV, "Nouvelle tension"},
                                   {mNewDat_I, dat_flI, "Nouveau courant"}};

// A renderer for the host's surface and active folio, used to draw a committed object in the
// normal pen.
TRenduEcran RenduDessin(THoteOutil& AHote)
{
    return TRenduEcran(AHote.Surface(), AHote.Vue(), AHote.Document().Dive.FActif, &AHote.Document());
}

// Zero counts as positive.
int Signe(int v)
{
    return v < 0 ? -1 : 1;
}

} // namespace

// Turns the press point P1 and pointer C into the corners of a circle's square box, chosen by the
// angle of P1→C. Within 22° of rightward, the box spans right with P1 at mid height; within 22° of
// leftward, it spans left. Within 21° of vertical, it runs up or down with P1 at mid width.
// Otherwise it is a square of side |dx| on the diagonal.
std::pair<TPoint, TPoint> BoiteCercle(TPoint P1, TPoint C)
{
    const int dx = C.X - P1.X;
    const int dy = C.Y - P1.Y;
    const double d = std::hypot(double(dx), double(dy));
    // Coincident points give an empty box at P1 and avoid dividing by zero.
    if (d == 0)
        return {P1, P1};
    // For example, P1=(0,0) and C=(100,30) give d≈104.4 and g=17, which is at most 22, so the box
    // is (0,-50)-(100,50).
    const int g = static_cast<int>(std::nearbyint(std::acos(dx / d) * 180 / std::numbers::pi));
    const int sx = std::abs(dx);
    const int sy = std::abs(dy);
    if (g <= 22)
        return {{P1.X, P1.Y - sx / 2}, {P1.X + sx, P1.Y - sx / 2 + sx}};
    if (g >= 158)
        return {{P1.X - sx, P1.Y - sx / 2}, {P1.X, P1.Y - sx / 2 + sx}};
    if (g >= 69 && g <= 111) {
        // For example, C=(10,-200) from the origin gives g≈87 and dy<0, so the box is
        // (-100,-200)-(100,0).
        if (dy > 0)
            return {{P1.X - sy / 2, P1.Y}, {P1.X - sy / 2 + sy, P1.Y + sy}};
        return {{P1.X - sy / 2, P1.Y - sy}, {P1.X - sy / 2 + sy, P1.Y}};
    }
    // For example, C=(60,-60) gives g=45, so the box is (0,0)-(60,-60).
    return {P1, {P1.X + Signe(dx) * sx, P1.Y + Signe(dy) * sx}};
}

void TOutilDessinSansTexte::TracerRetour(TRenduEcran& R)
{
    R.AfficherDessinSansTexte(m_dst, mtrInverse);
}

void TOutilDessinSansTexte::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    // PresserDroit handles right presses; anything other than exactly the left button is ignored.
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    TDessinDsT& d = m_dst;
    if (m_first) {
        // The type comes from the machine's mode, with the rectangle as fallback.
        const TGenreDst* genre = &GenresDst[0];
        for (const TGenreDst& g : GenresDst)
            if (g.Mode == m_hote.Machine().Mode)
                genre = &g;
        m_valide = true;
        m_first = false;
        d.A1 = d.A2 = nw;
        d.SetFolio(m_hote.Document().Dive.FActif);
        d.Style = m_hote.StyleCourant();
        d.Tipe = genre->Tipe;
        m_p1 = nw;
        // The sheet snapshot is taken and validated at the first press; the second press adds the
        // drawing without another step.
        auto etape = m_hote.SauverFeuille(QString::fromUtf8(genre->Operation));
        etape->Valider();
        // m_visible is cleared first, so BasculerRetour draws the feedback rather than erasing it.
        m_visible = false;
        BasculerRetour();
        return;
    }
    // The feedback is erased and the operation ended before the size check, so a dropped drawing
    // leaves nothing on screen.
    EffacerRetour();
    m_first = true;
    m_valide = false;
    d.Ordonner();
    // A drawing of no size is dropped.
    if (!d.DessinValide())
        return;
    // The document gets a copy; m_dst stays as the tool's working object.
    TDessinDsT* ajoute = d.Dupliquer();
    m_hote.Document().ListDst.Add(ajoute);
    TRenduEcran r = RenduDessin(m_hote);
    r.AfficherDessinSansTexte(*ajoute, mtrNormal);
}

void TOutilDessinSansTexte::Deplacer(TShiftState, TPoint P)
{
    if (!EnCours())
        return;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    EffacerRetour();
    TDessinDsT& d = m_dst;
    // A circle's box is recomputed from the press point m_p1 on each move; other types just take
    // the pointer as A2.
    if (d.Tipe == dst_cerc) {
        const auto [a1, a2] = BoiteCercle(m_p1, nw);
        d.A1 = a1;
        d.A2 = a2;
    } else
        d.A2 = nw;
    BasculerRetour();
}

TOutilDessinAvecTexte::TOutilDessinAvecTexte(THoteOutil& AHote) : TOutilRetour(AHote)
{
    // The text dialog saves through the host under the name it passes, and runs through
    // ExecuterDialogue.
    Dialogue = [this](TModeleDlgTexteDessin& m) {
        TDlg106 d(m, [this](const QString& op) { return m_hote.Sauver(op); }, m_hote.Fenetre());
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

void TOutilDessinAvecTexte::TracerRetour(TRenduEcran& R)
{
    R.AfficherDessinAvecTexte(m_dat, mtrInverse, false);
}

void TOutilDessinAvecTexte::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    // A second press finishes the drawing through Terminer2.
    if (!m_first) {
        Terminer2(nw);
        return;
    }
    const TGenreDat* genre = &GenresDat[0];
    for (const TGenreDat& g : GenresDat)
        if (g.Mode == m_hote.Machine().Mode)
            genre = &g;
    TDessinDaT& d = m_dat;
    // In progress from this press on, so that ending the tool erases the feedback.
    m_valide = true;
    m_first = false;
    d.A1 = d.A2 = nw;
    d.SetFolio(m_hote.Document().Dive.FActif);
    d.Style = m_hote.StyleCourant();
    d.Police = PoliceDefaut;
    d.Tipe = genre->Tipe;
    // The text is cleared, so the dialog starts empty for each new drawing.
    d.Text.clear();
    auto etape = m_hote.SauverFeuille(QString::fromUtf8(genre->Operation));
    etape->Valider();
    m_visible = false;
    BasculerRetour();
}

void TOutilDessinAvecTexte::Terminer2(TPoint)
{
    // The operation ends before the dialog, so Cancel drops the drawing with its feedback already
    // erased.
    EffacerRetour();
    m_first = true;
    m_valide = false;
    TDessinDaT& d = m_dat;
    d.AffecterPoliceSelonDessin();
    TModeleDlgTexteDessin modele(d, aPlacer, d.Tipe == dat_flV || d.Tipe == dat_flD);
    if (!Dialogue(modele))
        return;
    if (d.Tipe == dat_fct)
        d.PosT = {std::min(d.A1.X, d.A2.X) + RetraitTexteDessin, std::min(d.A1.Y, d.A2.Y)};
    else if (d.Tipe == dat_flI)
        d.PosT = d.A2;
    else {
        // Voltage arrows put their text at the middle of the segment; for example, (0,0)-(0,800)
        // gives (0,400).
        d.PosT = {(d.A1.X + d.A2.X) / 2, (d.A1.Y + d.A2.Y) / 2};
        if (modele.AngleAuto)
            d.SynchroniserPoliceAngle();
    }
    // Any drawing whose two ends share X gets its text moved 100 units right; the voltage above
    // ends with PosT (100,400).
    if (d.A1.X == d.A2.X)
        d.PosT.X += RetraitTexteDessin;
    d.Ordonner();
    TDessinDaT* ajoute = d.Dupliquer();
    m_hote.Document().ListDat.Add(ajoute);
    // The file is marked changed; the snapshot was taken at the first press.
    m_hote.FichierSale();
    TRenduEcran r = RenduDessin(m_hote);
    r.AfficherDessinAvecTexte(*ajoute, mtrNormal, false);
}

void TOutilDessinAvecTexte::Deplacer(TShiftState, TPoint P)
{
    if (!EnCours()) {
        // Arrows are drawn on wires: the cursor tells whether a press here,
        // snapped as the press snaps it, would start on one.
        const TPoint p = m_hote.Vue().EcranVersModele(P, gaAccro);
        TPositionSD pos = pNul;
        const bool surFil = TRecherche(m_hote.Document(), m_hote.Vue()).ChercherFilAuPoint(p, pos) != nullptr;
        m_hote.SetCurseur(surFil ? IndexCurseur(QStringLiteral("OK")) : -2);
        return;
    }
    EffacerRetour();
    TDessinDaT& d = m_dat;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    // A current arrow always has the same short length.
    d.A2 = d.Tipe == dat_flI ? PasSelonAxe(d.A1, nw) : nw;
    BasculerRetour();
}

void TOutilCourbe::TracerRetour(TRenduEcran& R)
{
    R.AfficherCourbeFolio(m_dcb, mtrInverse, false);
}

void TOutilCourbe::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssRight) {
        if (EnCours()) {
            // The curve in progress goes; the committed ones stay.
            Terminer();
        } else
            m_hote.AfficherMenuContextuel(P);
        return;
    }
    // Only exactly the left button draws.
    if (AShift != ssLeft)
        return;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    TDessinCourbe& c = m_dcb;
    if (m_first) {
        m_valide = true;
        m_first = false;
        c.SetFolio(m_hote.Document().Dive.FActif);
        // The first press starts the chain with a zero-length segment at the point, its control
        // point placed and width 0 for the feedback.
        c.InitExtremite();
        c.A1 = c.A2 = nw;
        c.PlacerPointControle();
        c.Color = m_hote.StyleCourant().ColorT;
        c.Width = 0;
        m_visible = false;
        BasculerRetour();
        return;
    }
    EffacerRetour();
    c.A2 = nw;
    c.PlacerPointControle();
    // A press on the curve's start adds nothing and the chain goes on.
    if (c.A1 != c.A2) {
        c.Width = m_hote.StyleCourant().Width;
        // Each committed segment is its own undo step, and the snapshot is taken before the copy
        // is added.
        auto etape = m_hote.SauverFeuille(QStringLiteral("Nouvelle courbe de Bezier"));
        TDessinCourbe* ajoutee = c.Dupliquer();
        m_hote.Document().ListDcb.Add(ajoutee);
        etape->Valider();
        TRenduEcran r = RenduDessin(m_hote);
        r.AfficherCourbeFolio(*ajoutee, mtrNormal, false);
    }
    // The next segment starts where this press ended, so the curves chain; the feedback shows it
    // with width 0.
    c.A1 = nw;
    c.PlacerPointControle();
    c.Width = 0;
    BasculerRetour();
}

void TOutilCourbe::Deplacer(TShiftState, TPoint P)
{
    if (!EnCours())
        return;
    EffacerRetour();
    TDessinCourbe& c = m_dcb;
    c.A2 = m_hote.Vue().EcranVersModele(P, gaAccro);
    c.PlacerPointControle();
    BasculerRetour();
}

// Exactly right shows the context menu; exactly left moves the origin to the snapped point.
void TOutilOrigine::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssRight) {
        m_hote.AfficherMenuContextuel(P);
        return;
    }
    if (AShift == ssLeft)
        DeplacerOrigine(m_hote, m_hote.Vue().EcranVersModele(P, gaAccro));
}

// Returns the cursor name and status text for the first kind found at P. The kinds are tried in
// order: pin, symbol, junction, label, drawing with text, wire, bus, bus entry, text, drawing
// without text. Both strings are empty when nothing matches, and a cursor of "=" means the current
// one is kept.
std::pair<QString, QString> TOutilRenseigner::Renseignement(TPoint P, TPoint Ps) const
{
    const TSchema& sch = m_hote.Document();
    const TRecherche r(sch, m_hote.Vue());
    TPositionSD pos = pNul;
    if (const TBrocheTrouvee b = r.ChercherBroche(P, true))
        return {QStringLiteral("BROCHE"), QStringLiteral("Broche: ") + b.Broche->TexteInfo(false)};
    if (const TSymboleTrouve s = r.ChercherSymbole(P, Ps, true)) {
        QString t = QStringLiteral("Symbole: ") + s.Symbole->TexteInfo_sansGNF(0);
        if (!s.Symbole->IsNotSpecial())
            t += QStringLiteral(" [") + s.Symbole->TexteSpecial() + QStringLiteral("]");
        return {QStringLiteral("SYMBOLE"), t};
    }
    if (const TJonction* j = r.ChercherJonction(P))
        return {QStringLiteral("JONCTION"), QStringLiteral("Jonction: ") + j->TexteInfo()};
    if (const TLabele* l = r.ChercherLabel(P))
        return {QStringLiteral("LABEL"), QStringLiteral("Label: ") + l->TexteInfo()};
    if (const TDessinDaT* d = r.ChercherDessinDaT(P, Ps, pos)) {
        QString curseur;
        if (d->Tipe == dat_fct)
            curseur = QStringLiteral("DAT_FCT");
        else if (d->Tipe == dat_flI)
            curseur = QStringLiteral("DAT_I");
        else if (d->Tipe == dat_flV || d->Tipe == dat_flD)
            curseur = QStringLiteral("DAT_U");
        else
            curseur = QStringLiteral("=");
        return {curseur, QStringLiteral("Dessin Dat: ") + d->TexteInfo(TexteNumFolio(d->Folio(), 3))};
    }
    // pos is reset before each search that takes it, so one search's position does not carry into
    // the next.
    pos = pNul;
    if (const TFilBus* f = r.ChercherFilAuPoint(P, pos))
        return {QStringLiteral("FIL"), QStringLiteral("Fil: ") + f->TexteInfo()};
    pos = pNul;
    if (const TFilBus* b = r.ChercherBus(P, pos))
        return {QStringLiteral("BUS"), QStringLiteral("Bus: ") + b->TexteInfo()};
    pos = pNul;
    if (const TEntreBus* e = r.ChercherEntreeBus(P, pos))
        return {QStringLiteral("ENTREBUS"), QStringLiteral("Entrée de bus: ") + e->TexteInfo()};
    if (const TTexte* t = r.ChercherTexte(Ps))
        return {QStringLiteral("TEXTE"), QStringLiteral("Texte: ") + t->TexteInfo(TexteNumFolio(t->Folio(), 3))};
    pos = pNul;
    if (const TDessinDsT* d = r.ChercherDessinDsT(P, Ps, pos)) {
        // The names are indexed by the type value up to dst_cerc; any later type gets "=".
        static constexpr const char* curseurs[] = {"DST_RE", "DST_RA", "DST_LI", "DST_CE"};
        const QString curseur = d->Tipe <= dst_cerc ? QString::fromLatin1(curseurs[d->Tipe]) : QStringLiteral("=");
        return {curseur, QStringLiteral("Dessin Dst: ") + d->TexteInfo(TexteNumFolio(d->Folio(), 0))};
    }
    return {QString(), QString()};
}

void TOutilRenseigner::Deplacer(TShiftState, TPoint P)
{
    // The search point is snapped to 50 units, and the raw pixel point serves the searches by
    // screen position.
    const auto [curseur, texte] = Renseignement(m_hote.Vue().EcranVersModele(P, ga50), P);
    // A dimension keeps the cursor it has.
    if (curseur != QStringLiteral("="))
        m_hote.SetCurseur(IndexCurseur(curseur));
    // The status bar shows the text, which is empty when nothing is under the mouse.
    m_hote.Hote().AfficherMessageEtat(texte);
}

bool TOutilRenseigner::Terminer()
{
    // Ending the tool clears the status text it left.
    m_hote.Hote().AfficherMessageEtat(QString());
    return true;
}

void DeplacerOrigine(THoteOutil& AHote, TPoint P)
{
    // The origin change is one undo step, followed by a full redraw.
    auto etape = AHote.Sauver(QStringLiteral("Changer l'origine du repère"));
    AHote.Document().Dive.Origine = P;
    etape->Valider();
    AHote.Rafraichir(false);
}
