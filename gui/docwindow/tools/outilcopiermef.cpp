/*
 * Runs the copy-format tool by looking the pointer up among eight object kinds in a fixed order.
 * The first kind found under the pointer gives the model, and later presses copy the model's
 * format onto objects of that same kind. Presser and Deplacer share the lookup in Chercher and
 * ChercherPremier. m_mef holds the model's kind and pointer, and either m_first or a null model
 * means no model is chosen yet. Activer, Terminer, DocumentRemplace and OublierObjet drop that
 * state, so the next press chooses a model again.
 */
#include "gui/docwindow/tools/outilcopiermef.h"

#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <array>

namespace {

// The search order of ChercherPremier: where objects of several kinds lie under the pointer, the
// earliest kind here wins, so a text is taken before a symbol beneath it.
constexpr std::array<TTypeObjet, 8> OrdreMEF{toTexte,         toZoneTexte, toDessinDst, toDessinDat,
                                             toDessinCourbe, toSymbole,   toLabel,     toEntreBus};

const QString LegendeCopierMEF = QStringLiteral("Copier la mise en forme");

// The sheet number as text, handed to each object's TexteInfo for the status line.
QString TexteFolioMEF(int AFolio)
{
    return TexteNumFolio(AFolio, 3);
}

} // namespace

// Only the model is cleared and m_first stays as it is; a null Modele alone is enough for the next
// press to choose a model.
bool TOutilCopierMEF::Activer()
{
    m_mef = TModeCopierMEF{};
    return true;
}

bool TOutilCopierMEF::Terminer()
{
    m_mef = TModeCopierMEF{};
    return true;
}

// Only the pointer is cleared and the kind stays; the next press chooses a new model from all
// kinds.
void TOutilCopierMEF::DocumentRemplace()
{
    m_mef.Modele = nullptr;
    m_first = true;
}

// A model deleted elsewhere (the object list, the link manager) while the tool
// stays selected: the next press chooses a new one.
void TOutilCopierMEF::OublierObjet(const TObjet* O)
{
    if (O && m_mef.Modele == O) {
        m_mef = TModeCopierMEF{};
        m_first = true;
    }
}

// Each case asks one finder of TRecherche. Texts and text zones are found from the pixel point Ps,
// labels from the model point P, and the other kinds take the points their finders ask for.
TObjet* TOutilCopierMEF::Chercher(TTypeObjet ATipe, TPoint P, TPoint Ps, QString* ACurseur, QString* ATexte) const
{
    const TRecherche r(m_hote.Document(), m_hote.Vue());
    TPositionSD pos = pNul;
    QString curseur, texte;
    TObjet* o = nullptr;
    switch (ATipe) {
    case toTexte:
        if (TTexte* t = r.ChercherTexte(Ps)) {
            o = t;
            curseur = QStringLiteral("TEXTE");
            texte = t->TexteInfo(TexteFolioMEF(t->Folio()));
        }
        break;
    case toZoneTexte:
        if (TZoneTexte* z = r.ChercherZoneTexte(Ps)) {
            o = z;
            curseur = QStringLiteral("ZONETEXTE");
            texte = z->TexteInfo(TexteFolioMEF(z->Folio()));
        }
        break;
    case toDessinDst:
        if (TDessinDsT* d = r.ChercherDessinDsT(P, Ps, pos)) {
            o = d;
            static constexpr const char* curseurs[] = {"DST_RE", "DST_RA", "DST_LI", "DST_CE"};
            // The four cursor names are indexed by the drawing's Tipe. Kinds past dst_cerc get no
            // name, and Deplacer then keeps the current cursor.
            if (d->Tipe <= dst_cerc)
                curseur = QString::fromLatin1(curseurs[d->Tipe]);
            texte = d->TexteInfo(TexteFolioMEF(d->Folio()));
        }
        break;
    case toDessinDat:
        if (TDessinDaT* d = r.ChercherDessinDaT(P, Ps, pos)) {
            o = d;
            // Any other kind of drawing gets no cursor name.
            if (d->Tipe == dat_fct)
                curseur = QStringLiteral("DAT_FCT");
            else if (d->Tipe == dat_flI)
                curseur = QStringLiteral("DAT_I");
            else if (d->Tipe == dat_flV || d->Tipe == dat_flD)
                curseur = QStringLiteral("DAT_U");
            texte = d->TexteInfo(TexteFolioMEF(d->Folio()));
        }
        break;
    case toDessinCourbe:
        if (TDessinCourbe* d = r.ChercherCourbe(P, pos)) {
            o = d;
            curseur = QStringLiteral("BEZIER_CBE");
            texte = d->TexteInfo(TexteFolioMEF(d->Folio()));
        }
        break;
    case toSymbole:
        if (TSymbole* s = r.ChercherSymbole(P, Ps, false).Symbole) {
            o = s;
            curseur = QStringLiteral("SYMBOLE");
            texte = s->TexteInfo_sansGNF(0);
        }
        break;
    case toLabel:
        if (TLabele* l = r.ChercherLabel(P)) {
            o = l;
            curseur = QStringLiteral("LABEL");
            texte = l->TexteInfo();
        }
        break;
    case toEntreBus:
        if (TEntreBus* e = r.ChercherEntreeBus(P, pos)) {
            o = e;
            curseur = QStringLiteral("ENTREBUS");
            texte = e->TexteInfo();
        }
        break;
    }
    // The outputs are written only when an object was found, so a miss leaves the caller's strings
    // untouched. The status text is prefixed with the kind's name.
    if (o && ACurseur)
        *ACurseur = curseur;
    if (o && ATexte)
        *ATexte = PrefixeTypeObjet(ATipe) + texte;
    return o;
}

TObjet* TOutilCopierMEF::ChercherPremier(TPoint P, TPoint Ps, TTypeObjet& ATipe, QString* ACurseur,
                                         QString* ATexte) const
{
    // Stops at the first kind that finds an object. ATipe is set only then, so on a miss it keeps
    // its value and nullptr is returned.
    for (TTypeObjet t : OrdreMEF)
        if (TObjet* o = Chercher(t, P, Ps, ACurseur, ATexte)) {
            ATipe = t;
            return o;
        }
    return nullptr;
}

void TOutilCopierMEF::DessinerObjet(TTypeObjet ATipe, const TObjet& AObjet, int AModeTrace)
{
    // Draws on the active sheet in the given mode and shows the surface at once; Presser uses it
    // to highlight a newly chosen model.
    TRenduEcran R(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
    const auto m = static_cast<TModeTrace>(AModeTrace);
    switch (ATipe) {
    case toTexte:
        R.AfficherTexte(static_cast<const TTexte&>(AObjet), m, false);
        break;
    case toZoneTexte:
        R.AfficherZoneTexte(static_cast<const TZoneTexte&>(AObjet), m, false);
        break;
    case toDessinDst:
        R.AfficherDessinSansTexte(static_cast<const TDessinDsT&>(AObjet), m);
        break;
    case toDessinDat:
        R.AfficherDessinAvecTexte(static_cast<const TDessinDaT&>(AObjet), m, false);
        break;
    case toDessinCourbe:
        R.AfficherCourbeFolio(static_cast<const TDessinCourbe&>(AObjet), m, false);
        break;
    case toSymbole:
        R.AfficherSymbole(static_cast<const TSymbole&>(AObjet), m);
        break;
    case toLabel:
        R.AfficherLabel(static_cast<const TLabele&>(AObjet), m, false);
        break;
    case toEntreBus:
        R.AfficherEntreeBus(static_cast<const TEntreBus&>(AObjet), m);
        break;
    }
    m_hote.MontrerSurface();
}

void TOutilCopierMEF::Presser(TMouseButton, TShiftState AShift, TPoint Ps)
{
    if (!m_hote.Document().FolioActif())
        return;
    if (AShift == ssRight) {
        // Selecting the tool again forgets the model.
        m_hote.Machine().TerminerMode(true);
        m_hote.Hote().CliquerBouton(604);
        return;
    }
    if (AShift != ssLeft)
        return;
    const TPoint P = m_hote.Vue().EcranVersModele(Ps, ga50);
    // With no model yet, the press chooses one among all kinds; a press over nothing changes
    // nothing.
    if (m_first || !m_mef.Modele) {
        TTypeObjet t = toTexte;
        TObjet* o = ChercherPremier(P, Ps, t);
        if (!o)
            return;
        // The model's kind decides which objects the following presses can change.
        m_mef = {t, o};
        m_first = false;
        DessinerObjet(t, *o, mtrSurbrillance);
        AfficherMessage(LegendeCopierMEF + QStringLiteral(": \rLe modèle est maintenant: ") + NomTypeObjet(t)
                            + QStringLiteral("."),
                        mtConfirmation, mbOK);
        // The model back in its own colours with the whole sheet: drawn over
        // itself, a smoothed text (a turned one most) kept the highlight's
        // colour in its edges.
        m_hote.Repeindre();
        m_hote.MontrerSurface();
        m_hote.Hote().AfficherAideSouris(QStringLiteral("Modifier l'objet, comme le modèle"),
                                    QStringLiteral("Désigner un nouveau modèle"), QStringLiteral("Fin"), QString());
        return;
    }
    TObjet* o = Chercher(m_mef.TypeModele, P, Ps);
    // Only objects of the model's kind are looked for, and a press on the model itself does
    // nothing.
    if (!o || o == m_mef.Modele)
        return;
    // Each changed object is its own undo step: the snapshot is taken before the copy and
    // validated after it.
    auto etape = m_hote.Sauver(LegendeCopierMEF);
    CopierMiseEnForme(m_mef.TypeModele, *m_mef.Modele, *o);
    etape->Valider();
    m_hote.Rafraichir(false);
}

void TOutilCopierMEF::Deplacer(TShiftState, TPoint Ps)
{
    if (!m_hote.Document().FolioActif())
        return;
    const TPoint P = m_hote.Vue().EcranVersModele(Ps, ga50);
    QString curseur, texte;
    TObjet* o = nullptr;
    // Uses the same no-model test as Presser, so hovering names exactly the objects a press would
    // act on.
    const bool sansModele = m_first || !m_mef.Modele;
    if (sansModele) {
        TTypeObjet t = toTexte;
        o = ChercherPremier(P, Ps, t, &curseur, &texte);
    } else
        o = Chercher(m_mef.TypeModele, P, Ps, &curseur, &texte);
    if (o) {
        m_hote.Hote().AfficherMessageEtat(texte);
        if (!curseur.isEmpty())
            m_hote.SetCurseur(IndexCurseur(curseur));
        return;
    }
    // Over nothing, the cursor and the mouse hint show which phase the tool is in.
    if (sansModele) {
        m_hote.SetCurseur(IndexCurseur(QStringLiteral("COPIERMEF1")));
        m_hote.Hote().AfficherAideSouris(QStringLiteral("Désigner le modèle"), QString(), QStringLiteral("Fin"), QString());
    } else {
        m_hote.SetCurseur(IndexCurseur(QStringLiteral("COPIERMEF0")));
        m_hote.Hote().AfficherAideSouris(QStringLiteral("Modifier l'objet, comme le modèle"),
                                    QStringLiteral("Désigner un nouveau modèle"), QStringLiteral("Fin"), QString());
    }
}
