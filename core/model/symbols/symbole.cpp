/*
 * Implements the symbol: its life cycle, a record of rarely used data made on first need
 * (m_rares), the cross-reference and cabinet-view records stored only when they differ from the
 * initial ones beyond their places, copying, geometry applied to every drawing list, fields, file
 * names and the sheet changes of the symbol list. Most loops walk ListesSymbole() and skip the
 * entries kept in the rare record while that record is absent. The outline is a shared form plus
 * m_translationContours, so the same strokes serve equal symbols placed anywhere; it changes
 * through ModifierContours or is rebuilt with PartagerForme.
 */
#include "core/model/symbols/symbole.h"

#include "core/foundation/fonts.h"
#include "core/foundation/geometry.h"
#include "core/foundation/texts.h"
#include "core/model/document/tablelistes.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbolelistes.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

void ElargirAuPoint(TTaille& t, TPoint p)
{
    // Grows the box just enough to hold the point.
    t.Xmin = std::min(t.Xmin, p.X);
    t.Ymin = std::min(t.Ymin, p.Y);
    t.Xmax = std::max(t.Xmax, p.X);
    t.Ymax = std::max(t.Ymax, p.Y);
}

// Merges the box of every object of the list, each measured from the initial box.
template <typename T>
void UnionListe(TTaille& t, const TListObjet& liste)
{
    for (TObjet* o : liste) {
        // Each object starts from the initial box, so its own extent alone is merged.
        TTaille b = TailleInitiale;
        static_cast<const T*>(o)->CalculerTaille(b);
        t = UnionTaille(t, b);
    }
}

void ElargirAuxContours(TTaille& t, const TSymbole::VueContours& contours)
{
    // Only the two ends of each outline segment widen the box.
    for (const TContour& c : contours) {
        ElargirAuPoint(t, c.A1);
        ElargirAuPoint(t, c.A2);
    }
}

template <typename T>
bool UnDansRectangle(const TListObjet& liste, TPoint AA1, TPoint AA2)
{
    for (TObjet* o : liste)
        if (static_cast<const T*>(o)->DansRectangle(AA1, AA2))
            return true;
    return false;
}

// The platform's string replacement: the first occurrence, or all of them.
QString Remplacer(const QString& texte, const QString& ancien, const QString& nouveau, int flags)
{
    // An empty pattern leaves the text as it is.
    if (ancien.isEmpty())
        return texte;
    const Qt::CaseSensitivity casse = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags & rfReplaceAll) {
        QString r = texte;
        return r.replace(ancien, nouveau, casse);
    }
    // Without rfReplaceAll only the first occurrence changes.
    const qsizetype i = texte.indexOf(ancien, 0, casse);
    if (i < 0)
        return texte;
    QString r = texte;
    return r.replace(i, ancien.size(), nouveau);
}

TPoint MilieuTaille(const TTaille& t)
{
    // Half the span is added to the minimum, so the sum of the two bounds is never formed: a box
    // from 100 to 301 gives 100 + 201 / 2 = 200.
    return {AddChecked(t.Xmin, SubChecked(t.Xmax, t.Xmin) / 2), AddChecked(t.Ymin, SubChecked(t.Ymax, t.Ymin) / 2)};
}

// The picture's record without its drawing, which stays the target's own.
void CopierImageSansDessin(const TImageSVG& s, TImageSVG& c)
{
    c.Present = s.Present;
    c.Pos = s.Pos;
    c.L = s.L;
    c.H = s.H;
    c.Visible = s.Visible;
    c.Prop_Garder = s.Prop_Garder;
    c.Prop_Ori = s.Prop_Ori;
    // The SVG drawing is left out.
    c.Fichier = s.Fichier;
}

} // namespace

// --- T8Champ ---------------------------------------------------------------

// --- Life cycle ------------------------------------------------------------

TSymbole::TSymbole() : TAvecFolio(0)
{
    InitChamps();
}

TSymbole::~TSymbole()
{
    // Only current entries' pointed objects are freed, and the lists held in the rare record only
    // when that record exists.
    for (const TListeSymbole& e : ListesSymbole())
        if (!e.Ancienne && e.Liste && (!e.DansRares || m_rares))
            e.Liste(*this).FreeObjetPointe();
}

TSymbole::DonneesRares& TSymbole::Rares()
{
    // The rare record is made on first need; callers that only read use RaresVides instead.
    if (!m_rares)
        m_rares = std::make_unique<DonneesRares>();
    return *m_rares;
}

const TSymbole::DonneesRares& TSymbole::RaresVides()
{
    // Never changed: its lists stay empty and nothing is made into it.
    static const DonneesRares vides;
    return vides;
}

std::unique_ptr<TSymbole::DonneesRares> TSymbole::CopieSansListes(const TSymbole& ASource)
{
    // No record in the source gives none in the copy.
    if (!ASource.m_rares)
        return nullptr;
    const DonneesRares& r = *ASource.m_rares;
    auto copie = std::make_unique<DonneesRares>();
    copie->LiensPropres = r.LiensPropres ? std::make_unique<Liens>(*r.LiensPropres) : nullptr;
    copie->RefCroise = r.RefCroise ? std::make_unique<TParamRefCroise>(*r.RefCroise) : nullptr;
    copie->VueArmoire = r.VueArmoire ? std::make_unique<TVueArmoire>(*r.VueArmoire) : nullptr;
    // The copy keeps the picture's settings but has no drawing and empty lists.
    CopierImageSansDessin(r.ImageSVG, copie->ImageSVG);
    return copie;
}

std::array<TListObjetV*, 7> TSymbole::ListesDessin()
{
    // Up to seven drawing lists; unused slots stay null, and at() throws should more than seven
    // apply.
    std::array<TListObjetV*, 7> listes{};
    std::size_t n = 0;
    for (const TListeSymbole& e : ListesSymbole())
        if (e.Dessin && (!e.DansRares || m_rares))
            listes.at(n++) = e.Dessin(*this);
    return listes;
}

void TSymbole::SetFolio(int AFolio)
{
    TAvecFolio::SetFolio(AFolio);
    if (m_rares)
        m_rares->LTe.ChangerTousDeFolio(AFolio);
}

void TSymbole::ClearFreeObjet(bool AInitChamp)
{
    for (const TListeSymbole& e : ListesSymbole())
        if (!e.Ancienne && e.Liste && (!e.DansRares || m_rares))
            e.Liste(*this).FreeObjetPointe();
    // The outline is dropped with the pointed objects; fields are reset only on request, the
    // picture always.
    m_contours.reset();
    if (AInitChamp)
        InitChamps();
    InitImageSVG();
}

void TSymbole::Clear()
{
    // Unlike ClearFreeObjet, this clears the lists of old entries too.
    for (const TListeSymbole& e : ListesSymbole())
        if (e.Liste && (!e.DansRares || m_rares))
            e.Liste(*this).Clear();
    m_contours.reset();
    InitChamps();
    InitImageSVG();
}

const TVueArmoire& TSymbole::VueArmoireParDefaut()
{
    static const TVueArmoire initiale = VueArmoireInitiale();
    return initiale;
}

namespace {

// Whether a record differs from the initial one by its places only. The
// initial record is compared at the record's places: a copy of it per
// thread, made once, takes them, so that the symbols read in parallel copy
// no texts (and share no counts) for the question.
bool InitialeAuxPlacesPres(const TParamRefCroise& rc)
{
    // Each thread keeps its own initial record, whose place is overwritten before each comparison,
    // so only the differences other than the place decide.
    thread_local TParamRefCroise initiale = TSymbole::RefCroiseParDefaut();
    initiale.Tableau.Pos = rc.Tableau.Pos;
    return rc == initiale;
}

bool InitialeAuxPlacesPres(const TVueArmoire& va)
{
    thread_local TVueArmoire initiale = TSymbole::VueArmoireParDefaut();
    initiale.Localisation.Pos = va.Localisation.Pos;
    // The localisation font's height counts as a place too, since the symbol stores it apart.
    initiale.Localisation.Police.Modifier([&](TPolice& p) { p.Haut = va.Localisation.Police->Haut; });
    return va == initiale;
}

} // namespace

TParamRefCroise TSymbole::RefCroise() const
{
    if (const TParamRefCroise* rc = RefCroisePropre())
        return *rc;
    TParamRefCroise rc = RefCroiseParDefaut();
    // Without an own record, the initial one at the symbol's stored place.
    rc.Tableau.Pos = m_places.TableauRefC;
    return rc;
}

TParamRefCroise& TSymbole::RefCroiseModifiable()
{
    if (!RefCroisePropre()) {
        // The own record starts from the current value, so a change made through it keeps the
        // stored place.
        auto rc = std::make_unique<TParamRefCroise>(RefCroise());
        Rares().RefCroise = std::move(rc);
    }
    return *m_rares->RefCroise;
}

void TSymbole::SetRefCroise(const TParamRefCroise& ARefCroise)
{
    // A record equal to the initial one but for its place is not kept: the place alone is stored
    // and the own record dropped.
    if (InitialeAuxPlacesPres(ARefCroise)) {
        if (m_rares)
            m_rares->RefCroise.reset();
        m_places.TableauRefC = ARefCroise.Tableau.Pos;
    } else
        RefCroiseModifiable() = ARefCroise;
}

TVueArmoire TSymbole::VueArmoire() const
{
    if (const TVueArmoire* propre = VueArmoirePropre())
        return *propre;
    TVueArmoire va = VueArmoireParDefaut();
    va.Localisation.Pos = m_places.Localisation;
    va.Localisation.Police.Modifier([&](TPolice& p) { p.Haut = m_hautLocalisation; });
    return va;
}

TVueArmoire& TSymbole::VueArmoireModifiable()
{
    if (!VueArmoirePropre()) {
        auto va = std::make_unique<TVueArmoire>(VueArmoire());
        Rares().VueArmoire = std::move(va);
    }
    return *m_rares->VueArmoire;
}

void TSymbole::SetVueArmoire(const TVueArmoire& AVueArmoire)
{
    // The same for the cabinet view, which stores both the place and the localisation font height.
    if (InitialeAuxPlacesPres(AVueArmoire)) {
        if (m_rares)
            m_rares->VueArmoire.reset();
        m_places.Localisation = AVueArmoire.Localisation.Pos;
        m_hautLocalisation = AVueArmoire.Localisation.Police->Haut;
    } else
        VueArmoireModifiable() = AVueArmoire;
}

const TParamRefConstr& TSymbole::RefConstr() const
{
    static const TParamRefConstr aucune;
    // Without a link record, a shared empty one is returned.
    return HasRefConstrOuLien() ? m_rares->LiensPropres->RefConstr : aucune;
}

TParamRefConstr& TSymbole::RefConstr()
{
    // Makes the rare record and the link record as needed, so a later read finds this one.
    std::unique_ptr<Liens>& l = Rares().LiensPropres;
    if (!l)
        l = std::make_unique<Liens>();
    return l->RefConstr;
}

const TLienExterne& TSymbole::LienExterne() const
{
    static const TLienExterne aucun;
    return HasRefConstrOuLien() ? m_rares->LiensPropres->LienExterne : aucun;
}

TLienExterne& TSymbole::LienExterne()
{
    std::unique_ptr<Liens>& l = Rares().LiensPropres;
    if (!l)
        l = std::make_unique<Liens>();
    return l->LienExterne;
}

void TSymbole::InitChamps()
{
    // Fields stack at 300 apart from x 400: field 1 at y 1100, field 8 at y 3200; only fields 1
    // and 2 are visible.
    Origine = {800, 400};
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = Champ[i];
        c.Text.clear();
        c.Pos = {400, 800 + 300 * i};
        c.Police.Modifier([](TPolice& p) {
            p = PoliceParDefaut;
            p.Angle = 0;
        });
        c.AlignH = TA_LEFT;
        c.Visible = i <= 2;
    }
    // Every new symbol (and every symbol read, before its own texts) starts
    // with these: made once, each symbol shares them.
    static const TexteCompact nom = QStringLiteral("Nom");
    static const TexteCompact valeur = QStringLiteral("Valeur");
    static const TexteCompact abreviation = QStringLiteral("Abr.");
    Champ[1].Text = nom;
    Champ[2].Text = valeur;

    // The cabinet-view display mode survives the reset of the other settings.
    const TModeVisuVueArmoire mode = Divers.ModeVisuVueArmoire;
    Divers = TDivers();
    Divers.Designator = abreviation;
    Divers.ModeVisuVueArmoire = mode;

    ChaineZendral.clear();
    // The link and cabinet-view records are dropped, so their defaults apply again.
    if (m_rares) {
        m_rares->LiensPropres.reset();
        m_rares->VueArmoire.reset();
    }
    m_places.Localisation = VueArmoireParDefaut().Localisation.Pos;
    m_hautLocalisation = VueArmoireParDefaut().Localisation.Police->Haut;
    Version = VersionSymboleInitiale();
    InitRefC_Complet();
}

void TSymbole::InitImageSVG()
{
    // Without the record the picture is the initial one already.
    if (!m_rares)
        return;
    TImageSVG& im = m_rares->ImageSVG;
    im.Present = false;
    im.Pos = {0, 0};
    im.L = 0;
    im.H = 0;
    im.Visible = true;
    im.Prop_Garder = true;
    im.Prop_Ori = 1.0;
    im.Fichier.clear();
    // The drawing itself goes, and with it the picture's Present flag is off.
    im.SVG.reset();
}

void TSymbole::CreerImageSVG()
{
    TImageSVG& im = Rares().ImageSVG;
    // An existing drawing is kept.
    if (!im.SVG)
        im.SVG = std::make_unique<SvgPicture>();
}

TSymbole* TSymbole::Dupliquer() const
{
    // The new symbol stays owned until CompleterCopie has finished, so an exception frees it.
    std::unique_ptr<TSymbole> s(new TSymbole(PourCopie{}, *this));
    CompleterCopie(*s);
    return s.release();
}

void TSymbole::CompleterCopie(TSymbole& Cible) const
{
    TPoint translation;
    // The outline of the copy is built before the lists are duplicated and set only after them.
    PFormeContours contours = Cible.ContoursApresAjout(*this, translation);
    QVarLengthArray<TPaireListes, 24> paires;
    // Only lists that hold something in the source are paired.
    for (const TListeSymbole& e : ListesSymbole())
        if (!e.Ancienne && e.Liste && e.ListeC(*this).IsNotVide())
            paires.push_back({&e.ListeC(*this), &e.Liste(Cible)});
    DupliquerToutOuRien(paires);
    Cible.m_contours = std::move(contours);
    Cible.m_translationContours = translation;
    // After the lists, so that the copied free texts take the sheet as well.
    Cible.SetFolio(Folio());
    CopierDessinImage(Cible);
}

void TSymbole::CopierDessinImage(TSymbole& Cible) const
{
    const TImageSVG& im = ImageSVG();
    // The drawing is copied only when the source's picture is present and has one.
    if (im.Present && im.SVG) {
        Cible.CreerImageSVG();
        Cible.m_rares->ImageSVG.SVG->Assign(*im.SVG);
    }
}

void TSymbole::DupliquerDans(TSymbole& Cible) const
{
    TPoint translation;
    // The source's outline is added to the target's own rather than replacing it.
    PFormeContours contours = Cible.ContoursApresAjout(*this, translation);
    QVarLengthArray<TPaireListes, 24> paires;
    for (const TListeSymbole& e : ListesSymbole())
        if (!e.Ancienne && e.Liste && e.ListeC(*this).IsNotVide())
            paires.push_back({&e.ListeC(*this), &e.Liste(Cible)});
    DupliquerToutOuRien(paires);
    Cible.m_contours = std::move(contours);
    Cible.m_translationContours = translation;
    // After the lists, since AssignAutre sets the sheet, which the copied free texts then take.
    Cible.AssignAutre(*this);
    Cible.AssignImageSVG(*this);
    CopierDessinImage(Cible);
}

void TSymbole::AssignAutre(const TAncetre& ASource)
{
    const auto& s = SourceDe<TSymbole>(ASource);
    SetFolio(s.Folio());
    Champ = s.Champ;
    Origine = s.Origine;
    Divers = s.Divers;
    ChaineZendral = s.ChaineZendral;
    const auto copie = [](const auto& p) {
        return p ? std::make_unique<std::remove_cvref_t<decltype(*p)>>(*p) : nullptr;
    };
    // The rare record is made only when either symbol has one; a target with one and a source
    // without has its records set to none.
    if (s.m_rares || m_rares) {
        DonneesRares& r = Rares();
        r.RefCroise = copie(s.RefCroisePropre());
        // The link record is read from the source's rare record directly, or none when the source
        // has no record.
        r.LiensPropres = s.m_rares ? copie(s.m_rares->LiensPropres) : nullptr;
        r.VueArmoire = copie(s.VueArmoirePropre());
    }
    Version = s.Version;
    m_places = s.m_places;
    m_hautLocalisation = s.m_hautLocalisation;
}

void TSymbole::AssignImageSVG(const TSymbole& SSource)
{
    if (SSource.m_rares || m_rares)
        CopierImageSansDessin(SSource.ImageSVG(), Rares().ImageSVG);
}

void TSymbole::AssignCarac(const TSymbole& SSource)
{
    // Each font of fields 1 to 8 is copied without its angle.
    for (int i = 1; i <= 8; ++i)
        CopierPoliceSansAngle(SSource.Champ[i].Police, Champ[i].Police);
    ModifierVueArmoire(
        [&](TVueArmoire& va) { CopierPoliceSansAngle(SSource.VueArmoire().Localisation.Police, va.Localisation.Police); });
}

bool TSymbole::IsVide() const
{
    // Any outline, any non-empty list or a present picture makes the symbol not empty.
    if (m_contours)
        return false;
    for (const TListeSymbole& e : ListesSymbole())
        if (e.ListeC && e.ListeC(*this).IsNotVide())
            return false;
    return !ImageSVG().Present;
}

bool TSymbole::IsVide_Taille(bool AAvecBroche) const
{
    // The picture is not looked at here, and the pins only when AAvecBroche is set.
    return !m_contours && LAr().IsVide() && LCb().IsVide() && LZo().IsVide() && LFs().IsVide() && LTe().IsVide() &&
           (!AAvecBroche || LBr.IsVide());
}

bool TSymbole::HasImageSVGVisible() const
{
    const TImageSVG& im = ImageSVG();
    // A visible picture must also have a drawing.
    return im.Present && im.Visible && im.SVG;
}

// --- Geometry --------------------------------------------------------------

void TSymbole::Deplacer(TPoint Dep)
{
    // The outline moves with its translation alone; every stroke must still
    // fit at the new place, as when each was moved.
    if (m_contours) {
        const TPoint translation{AddChecked(m_translationContours.X, Dep.X),
                                 AddChecked(m_translationContours.Y, Dep.Y)};
        const TTaille& b = m_contours->Boite();
        // The sums are discarded: each box edge plus the new translation is checked before the
        // translation is stored.
        for (int v : {b.Xmin, b.Xmax})
            AddChecked(v, translation.X);
        for (int v : {b.Ymin, b.Ymax})
            AddChecked(v, translation.Y);
        m_translationContours = translation;
    }
    for (TListObjetV* l : ListesDessin())
        if (l)
            l->Deplacer(Dep);
    for (int i = 1; i <= 8; ++i)
        DecalerPoint(Champ[i].Pos, Dep);
    DecalerPoint(PlaceLocalisation(), Dep);
    DecalerPoint(Origine, Dep);
    DecalerPoint(PlaceTableauRefC(), Dep);
    if (m_rares)
        DecalerPoint(m_rares->ImageSVG.Pos, Dep);
}

void TSymbole::Positionner(TPoint ANewPosition)
{
    // Moves by the difference from the origin to the new position, so the origin lands on it.
    Deplacer(DifferencePoints(Origine, ANewPosition));
}

void TSymbole::DeplacerSelonTaille()
{
    TTaille t;
    CalculerTaille(t, true);
    // Moves by its own width and height: a box from 0 to 500 across and 0 to 200 down moves by
    // (500, 200).
    Deplacer({SubChecked(t.Xmax, t.Xmin), SubChecked(t.Ymax, t.Ymin)});
}

void TSymbole::Tourner(TPoint Paxe, int Angle)
{
    for (TListObjetV* l : ListesDessin())
        if (l)
            l->Tourner(Paxe, Angle);
    TournerPoint(Origine, Paxe, Angle);
    for (int i = 1; i <= 8; ++i)
        TournerPoint(Champ[i].Pos, Paxe, Angle);
    TournerPoint(PlaceLocalisation(), Paxe, Angle);
    // The remainder keeps the sign of the sum: -90 stays -90.
    Divers.Orientation = static_cast<int>((static_cast<long long>(Divers.Orientation) + Angle) % 360);
    if (HasImageSVGVisible())
        TournerPoint(m_rares->ImageSVG.Pos, Paxe, Angle);
    // After the origin, so that equal symbols turned alike share the outline.
    if (m_contours)
        ModifierContours([&](TListContour& l) { l.Tourner(Paxe, Angle); });
}

void TSymbole::Miroir2D(TPoint Paxe, bool Hori)
{
    for (TListObjetV* l : ListesDessin())
        if (l)
            l->Miroir2D(Paxe, Hori);
    for (int i = 1; i <= 8; ++i)
        MiroirPoint(Champ[i].Pos, Paxe, Hori);
    MiroirPoint(PlaceLocalisation(), Paxe, Hori);
    MiroirPoint(Origine, Paxe, Hori);
    MiroirPoint(PlaceTableauRefC(), Paxe, Hori);
    if (m_rares)
        MiroirPoint(m_rares->ImageSVG.Pos, Paxe, Hori);
    // After the origin, so that equal symbols turned alike share the outline.
    if (m_contours)
        ModifierContours([&](TListContour& l) { l.Miroir2D(Paxe, Hori); });
}

void TSymbole::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    for (TListObjetV* l : ListesDessin())
        if (l)
            l->Agrandir(Coef, Plus, ADirHV);
    for (int i = 1; i <= 8; ++i) {
        AgrandirPointDir(Champ[i].Pos, Plus, ADirHV, Coef);
        Champ[i].Police.Modifier([&](TPolice& p) { p.Haut = AgrandirValeur(p.Haut, Plus, Coef); });
    }
    AgrandirPointDir(PlaceLocalisation(), Plus, ADirHV, Coef);
    SetHautLocalisation(AgrandirValeur(HautLocalisation(), Plus, Coef));
    AgrandirPointDir(Origine, Plus, ADirHV, Coef);
    // The symbol size is multiplied or divided by Coef, then rounded.
    Divers.Taille = Plus ? Round(Coef * Divers.Taille) : Round(Divers.Taille / Coef);
    if (m_rares) {
        TImageSVG& im = m_rares->ImageSVG;
        AgrandirPointDir(im.Pos, Plus, ADirHV, Coef);
        im.L = AgrandirValeur(im.L, Plus, Coef);
        im.H = AgrandirValeur(im.H, Plus, Coef);
    }
    // After the origin, so that equal symbols turned alike share the outline.
    if (m_contours)
        ModifierContours([&](TListContour& l) { l.Agrandir(Coef, Plus, ADirHV); });
}

bool TSymbole::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // The picture is caught by its place point only.
    if (HasImageSVGVisible() && PointDansCadre(ImageSVG().Pos, AA1, AA2))
        return true;
    // Pins, outline, arcs, curves and zones are tried in that order, stopping at the first inside;
    // texts and the list LFs are not looked at.
    return UnDansRectangle<TBroche>(LBr, AA1, AA2) || std::ranges::any_of(Contours(), [&](const TContour& c) { return c.DansRectangle(AA1, AA2); }) ||
           UnDansRectangle<TArc>(LAr(), AA1, AA2) || UnDansRectangle<TCourbe>(LCb(), AA1, AA2) ||
           UnDansRectangle<TZoneDessin>(LZo(), AA1, AA2);
}

bool TSymbole::PointSurDessin(TPoint P, double ATolerance) const
{
    TPositionSD pos = pNul;
    for (const TContour& c : Contours()) {
        // The tolerance is set again for each segment, since the distance is passed by reference.
        double d = ATolerance;
        if (DistancePointSegment(c.A1, c.A2, P, pos, d))
            return true;
    }
    for (TObjet* o : LAr()) {
        double d = ATolerance;
        if (static_cast<const TArc*>(o)->PointSurArc(P, pos, d))
            return true;
    }
    for (TObjet* o : LCb())
        if (static_cast<const TCustomCourbe*>(o)->PointSurBezier(P, pos, ATolerance))
            return true;
    for (TObjet* o : LZo()) {
        const TListPoint& pts = static_cast<const TZoneDessin*>(o)->LPt;
        const int n = pts.Count();
        // Every edge, the closing one included.
        for (int k = 0; k < n; ++k) {
            double d = ATolerance;
            // The last point joins the first; a zone without points has no edge.
            if (DistancePointSegment(pts.GetPoint(k), pts.GetPoint((k + 1) % n), P, pos, d))
                return true;
        }
    }
    return false;
}

void TSymbole::CalculerTaille(TTaille& ATaille, bool AAvecBroche) const
{
    ATaille = TailleInitiale;
    const TImageSVG& im = ImageSVG();
    // A symbol without drawing, pins or picture takes its origin widened by 1000.
    if (IsVide_Taille(AAvecBroche) && !im.Present) {
        ATaille = TailleDepuisPoints(Origine, Origine);
        AgrandirTaille(ATaille, 1000);
        return;
    }
    // With pins, the box starts from the pins' box, their names and numbers included.
    if (AAvecBroche)
        ATaille = TailleBroche();
    ElargirAuxContours(ATaille, Contours());
    UnionListe<TArc>(ATaille, LAr());
    UnionListe<TCourbe>(ATaille, LCb());
    UnionListe<TZoneDessin>(ATaille, LZo());
    UnionListe<TZoneDessin>(ATaille, LFs());
    UnionListe<TTexte>(ATaille, LTe());
    if (im.Present) {
        // The picture spans from its place to its place plus its width and height.
        const TPoint fin{AddChecked(im.Pos.X, im.L), AddChecked(im.Pos.Y, im.H)};
        ATaille = UnionTaille(ATaille, TailleDepuisPoints(im.Pos, fin));
    }
}

TTaille TSymbole::TailleBroche() const
{
    TTaille t = TailleInitiale;
    for (TObjet* o : LBr) {
        const auto* b = static_cast<const TBroche*>(o);
        TTaille tb;
        b->CalculerTaille(tb);
        t = UnionTaille(t, tb);
        // A pin's name and number places widen the box beyond the pin itself.
        ElargirAuPoint(t, b->PosNom());
        ElargirAuPoint(t, b->PosNum());
    }
    return t;
}

TTaille TSymbole::TailleArmoire() const
{
    TTaille t;
    // The cabinet box leaves the pins out.
    CalculerTaille(t, false);
    return t;
}

bool TSymbole::CalculerTaille_Contour(TTaille& ATaille) const
{
    // Without an outline the box is left untouched and false is returned.
    if (!HasContour())
        return false;
    ATaille = TailleInitiale;
    ElargirAuxContours(ATaille, Contours());
    UnionListe<TArc>(ATaille, LAr());
    UnionListe<TCourbe>(ATaille, LCb());
    UnionListe<TZoneDessin>(ATaille, LZo());
    return true;
}

void TSymbole::CalculerTaille_AvecTabRefC(TTaille& ATaille) const
{
    CalculerTaille(ATaille, true);
    const TParamRefCroise* rc = RefCroisePropre();
    // The table's place comes from the own record when there is one; the place is then widened by
    // 1000 and merged.
    const TPoint place = rc ? rc->Tableau.Pos : m_places.TableauRefC;
    TTaille tab = TailleDepuisPoints(place, place);
    AgrandirTaille(tab, 1000);
    ATaille = UnionTaille(ATaille, tab);
}

TPoint TSymbole::Centre() const
{
    TTaille t;
    CalculerTaille(t, true);
    return MilieuTaille(t);
}

TPoint TSymbole::CentreBroche() const
{
    return MilieuTaille(TailleBroche());
}

int TSymbole::Largeur(bool AAvecBroche) const
{
    TTaille t;
    CalculerTaille(t, AAvecBroche);
    return SubChecked(t.Xmax, t.Xmin);
}

TPoint TSymbole::DecalageOrigine(bool AAvecBroche) const
{
    TTaille t;
    CalculerTaille(t, AAvecBroche);
    return {SubChecked(Origine.X, t.Xmin), SubChecked(Origine.Y, t.Ymin)};
}

namespace {

int OrigineCentree(int origine, int min, int max, int rmin, int rmax)
{
    // Half the room left around the box: a box 100 to 300 in a range 0 to 1000 gives (1000 − 200)
    // / 2 = 400, so the origin moves by −100 + 400 = 300 and the box lands at 400 to 600.
    const int ecart = SubChecked(SubChecked(rmax, rmin), SubChecked(max, min)) / 2;
    return AddChecked(AddChecked(origine, SubChecked(rmin, min)), ecart);
}

} // namespace

void TSymbole::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t, true);
    Positionner({OrigineCentree(Origine.X, t.Xmin, t.Xmax, RXmin, RXmax),
                 OrigineCentree(Origine.Y, t.Ymin, t.Ymax, RYmin, RYmax)});
}

void TSymbole::Centrer_AvecTabRefC(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille_AvecTabRefC(t);
    Positionner({OrigineCentree(Origine.X, t.Xmin, t.Xmax, RXmin, RXmax),
                 OrigineCentree(Origine.Y, t.Ymin, t.Ymax, RYmin, RYmax)});
}

void TSymbole::InitialiserGroupe()
{
    // The outline is changed only when some stroke has a group.
    if (m_contours && m_contours->AvecGroupes())
        ModifierContours([](TListContour& l) { l.InitialiserGroupe(); });
    // Arcs live in the rare record, so without it there are none.
    if (m_rares)
        m_rares->LAr.InitialiserGroupe();
}

void TSymbole::DeplacerGroupe(int AGroupe, TPoint ADep)
{
    // Only when some stroke belongs to AGroupe is the outline changed.
    if (m_contours && std::ranges::any_of(m_contours->Traits(), [&](const TTraitForme& t) { return t.Gr == AGroupe; }))
        ModifierContours([&](TListContour& l) { l.DeplacerGroupe(AGroupe, ADep); });
    if (m_rares)
        m_rares->LAr.DeplacerGroupe(AGroupe, ADep);
}

// --- Outline ---------------------------------------------------------------

TContour TSymbole::VueContours::operator[](int AIndex) const
{
    VerifierIndex(AIndex, Count());
    // The contour is rebuilt from the shared form at the symbol's translation.
    return m_forme->Contour(AIndex, m_translation);
}

TTaille TSymbole::BoiteContours() const
{
    const TTaille& b = m_contours->Boite();
    const TPoint t = m_translationContours;
    return {AddChecked(b.Xmin, t.X), AddChecked(b.Ymin, t.Y), AddChecked(b.Xmax, t.X), AddChecked(b.Ymax, t.Y)};
}

void TSymbole::ContoursDans(TListContour& ACible) const
{
    const VueContours contours = Contours();
    // Room is reserved once for all the outline's contours.
    ACible.Reserver(ACible.Count() + contours.Count());
    for (const TContour& c : contours)
        ACible.AddPossede(std::make_unique<TContour>(c));
}

void TSymbole::DefinirContours(const TListContour& AContours)
{
    DefinirTraits(TraitsDepuisContours(AContours));
}

void TSymbole::DefinirTraits(std::vector<TTraitForme> ATraits)
{
    // Relative to the origin, so that the same symbol anywhere on the sheets
    // gives the same strokes; a stroke too far from it for that keeps the
    // outline where it is.
    const TPoint translation = RendreRelatifs(ATraits, Origine) ? Origine : TPoint{0, 0};
    // The strokes become the symbol's shared form with the translation chosen above.
    m_contours = PartagerForme(std::move(ATraits));
    m_translationContours = translation;
}

void TSymbole::AjouterContour(const TContour& AContour)
{
    ModifierContours([&](TListContour& l) { l.AddPossede(std::make_unique<TContour>(AContour)); });
}

PFormeContours TSymbole::ContoursApresAjout(const TSymbole& ASource, TPoint& ATranslation) const
{
    ATranslation = m_translationContours;
    // Without a source outline the target keeps its own at its translation.
    if (!ASource.m_contours)
        return m_contours;
    // An empty target shares the source's form and translation, unless the source has working
    // groups to clear.
    if (!m_contours && !ASource.m_contours->AvecGroupes()) {
        ATranslation = ASource.m_translationContours;
        return ASource.m_contours;
    }
    // A copy of a contour leaves its working group behind.
    std::vector<TTraitForme> traits;
    // Otherwise both outlines are taken at their absolute places and merged into a new form.
    for (const TContour& c : Contours())
        traits.push_back(TraitDepuisContour(c));
    for (const TContour& c : ASource.Contours()) {
        traits.push_back(TraitDepuisContour(c));
        traits.back().Gr = 0;
    }
    // Strokes that cannot be relative to the target's translation keep absolute places.
    if (!RendreRelatifs(traits, ATranslation))
        ATranslation = {0, 0};
    return PartagerForme(std::move(traits));
}

// --- Fields ----------------------------------------------------------------

void TSymbole::PlacerChampSousChamp1(bool ATraiteInvisible)
{
    const TChamp& c1 = Champ[1];
    // Fields stack below field 1 by their font heights: field 1 at y 1000 with height 150 puts the
    // next field taken at 1150, and one of height 150 after it at 1300.
    int y = AddChecked(c1.Pos.Y, c1.Police->Haut);
    for (int i = 2; i <= 8; ++i) {
        TChamp& c = Champ[i];
        // Hidden fields keep their place unless ATraiteInvisible is set.
        if (ATraiteInvisible || c.Visible) {
            c.Pos = {c1.Pos.X, y};
            y = AddChecked(y, c.Police->Haut);
        }
    }
}

void TSymbole::PlacerChampDessous()
{
    TTaille t;
    CalculerTaille(t, true);
    // Field 1 goes to the bottom left of the box with pins, and the others stack under it, hidden
    // ones too.
    Champ[1].Pos = {t.Xmin, t.Ymax};
    PlacerChampSousChamp1(true);
}

void TSymbole::MasquerChampVide()
{
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = Champ[i];
        // Only visible fields are hidden and cleared; hidden fields keep their text.
        if (c.Visible && TexteVide(c.Text)) {
            c.Visible = false;
            c.Text.clear();
        }
    }
}

void TSymbole::AfficherChampNonVide()
{
    for (int i = 1; i <= 8; ++i)
        Champ[i].Visible = !TexteVide(Champ[i].Text);
}

void TSymbole::VerifierChamp()
{
    for (int i = 1; i <= 8; ++i)
        if (Champ[i].Text.isEmpty())
            Champ[i].Visible = false;
}

void TSymbole::MasquerChamp()
{
    for (int i = 1; i <= 8; ++i)
        Champ[i].Visible = false;
}

int TSymbole::DernierChampVisible() const
{
    // 0 when no field is visible.
    for (int i = 8; i >= 1; --i)
        if (Champ[i].Visible)
            return i;
    return 0;
}

int TSymbole::TailleChampX(int AIndex) const
{
    const TChamp& c = Champ[AIndex];
    // A scratch canvas set to the field's font measures the text.
    Canvas brouillon;
    brouillon.SetFontName(c.Police->Nom);
    brouillon.SetFontStyle(c.Police->Style);
    brouillon.SetFontHeight(c.Police->Haut);
    const long long largeur = brouillon.TextWidth(c.Text);
    const long long hauteur = brouillon.TextHeight(c.Text);
    if (hauteur == 0)
        return 0;
    // The width is scaled to the font height: a width of 60 for a height of 20 with Haut 100 gives
    // 300; a zero height gives 0.
    return Round(static_cast<double>(largeur * c.Police->Haut) / static_cast<double>(hauteur));
}

void TSymbole::RenommerEx()
{
    // The name gets the "Ex - " prefix, and the value is cleared and hidden.
    Champ[1].Text = QStringLiteral("Ex - ") + Champ[1].Text;
    Champ[2].Text.clear();
    Champ[2].Visible = false;
}

bool TSymbole::IsPrisEnCompte() const
{
    // A symbol counts only with a visible, non-empty name.
    return !Champ[1].Text.isEmpty() && Champ[1].Visible;
}

void TSymbole::ChercherRemplacer(const QString& AOldPattern, const QString& ANewPattern, int AFlags)
{
    // Replaces in place in each text given.
    const auto r = [&](auto& t) { t = Remplacer(t, AOldPattern, ANewPattern, AFlags); };
    for (int i = 1; i <= 8; ++i)
        r(Champ[i].Text);
    for (TObjet* o : LTe())
        r(static_cast<TTexte*>(o)->Text[0]);
    // The link texts are searched only when the symbol has them.
    if (HasRefConstrOuLien()) {
        Liens& l = *m_rares->LiensPropres;
        r(l.RefConstr.Nom);
        r(l.RefConstr.Ref1);
        r(l.RefConstr.Ref2);
        r(l.LienExterne.Internet1);
        r(l.LienExterne.Internet2);
        r(l.LienExterne.Fichier1);
        r(l.LienExterne.Fichier2);
    }
    ModifierVueArmoire([&](TVueArmoire& va) { r(va.SymboleArmoire.Fichier); });
}

// --- Names -----------------------------------------------------------------

void TSymbole::AffecterPathName(const QString& FullPathName)
{
    // Stored names were written with "\"; paths of this system use "/".
    QStringList parties = FullPathName.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    // Split always gives one part at least, so the last part is the file name; "lib\R.sym" gives
    // file "R" and folder "lib".
    QString nom = parties.takeLast();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    // Only the last dot and what follows it are removed.
    if (point >= 0)
        nom.truncate(point);
    Divers.Fichier.Fichier = nom;
    Divers.Fichier.Dossier = parties.isEmpty() ? QString() : parties.last();
}

QString TSymbole::PathName() const
{
    // The folder and file are joined with "\", as stored names were written.
    return Divers.Fichier.Dossier + QLatin1Char('\\') + Divers.Fichier.Fichier;
}

void TSymbole::VerifierDivers()
{
    // A size of 0 becomes 4.
    if (Divers.Taille == 0)
        Divers.Taille = 4;
}

// --- Symbol list -----------------------------------------------------------

void TListSym::ChangerDeFolio(int AOldFolio, int ANewFolio)
{
    for (TObjet* o : *this) {
        auto* s = static_cast<TSymbole*>(o);
        if (s->Folio() == AOldFolio)
            s->SetFolio(ANewFolio);
    }
    // The list is told once, after the loop, that its entries changed.
    EntreesModifiees();
}

void TListSym::ChangerTousDeFolio(int ANewFolio)
{
    for (TObjet* o : *this)
        static_cast<TSymbole*>(o)->SetFolio(ANewFolio);
    // Every symbol moves to the sheet, then the list is told once.
    EntreesModifiees();
}
