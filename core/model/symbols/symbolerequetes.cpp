/*
 * Answers queries about a symbol and applies bulk edits to its pins, drawing lists, colours,
 * background zones and fonts. The pin list LBr is walked directly. The other lists are read
 * through accessors such as LAr(), LZo(), LTe() and LFs(), and changed through Rares(),
 * ModifierContours, ModifierVueArmoire or ModifierRefCroise. Pin data changes through
 * TBroche::Modifier, and field fonts through the font holder's Modifier. Two local helpers,
 * PourChaque and Compter, cast each object to the type the list holds, then apply an action or
 * count the objects that pass a test.
 */
#include "core/model/symbols/symbolerequetes.h"

#include "core/foundation/fonts.h"
#include "core/foundation/geometry.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/model/libraries/composant.h"
#include "core/model/objects/policeabsente.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

namespace {

// The cast is unchecked, so every object in the list must be a T.
template <typename T, typename Action>
void PourChaque(const TListObjet& liste, Action action)
{
    for (TObjet* o : liste)
        action(*static_cast<T*>(o));
}

template <typename T, typename Test>
int Compter(const TListObjet& liste, Test test)
{
    int n = 0;
    for (TObjet* o : liste)
        if (test(*static_cast<const T*>(o)))
            n = AddChecked(n, 1);
    return n;
}

// Copies the whole font from the model, then restores the target's own angle unless orientation is
// copied too. With a model at angle 90 and a target at 0, the target keeps angle 0 when
// avecOrientation is false.
void CopierPoliceBroche(const TPolice& modele, TPolice& cible, bool avecOrientation)
{
    const int angle = cible.Angle;
    cible = modele;
    if (!avecOrientation)
        cible.Angle = angle;
}

} // namespace

// --- Pins ------------------------------------------------------------------

bool TSymbole::BrocheVisible(const TBroche& B) const
{
    // Hides a pin only when it is a supply pin and the symbol hides supply pins. Every other pin
    // is visible.
    return !(B.IsAlim() && !Divers.AfficherBrocheAlim);
}

TBroche* TSymbole::PointSurBroche(TPoint Pg) const
{
    // Returns the first pin hit in list order, or nullptr when none is.
    for (TObjet* o : LBr) {
        auto* b = static_cast<TBroche*>(o);
        if (b->PointSur(Pg))
            return b;
    }
    return nullptr;
}

TBroche* TSymbole::BrocheExiste(const QString& ANumero) const
{
    for (TObjet* o : LBr) {
        auto* b = static_cast<TBroche*>(o);
        if (b->Num() == ANumero)
            return b;
    }
    return nullptr;
}

bool TSymbole::NumeroBrocheEnDouble(QString& Num) const
{
    for (TObjet* o : LBr) {
        const auto* b = static_cast<const TBroche*>(o);
        // Skips unnumbered pins. Num receives the first numbered pin that the list reports as
        // duplicated.
        if (!b->Num().isEmpty() && LBr.NumeroEnDouble(b)) {
            Num = b->Num();
            return true;
        }
    }
    return false;
}

int TSymbole::NombreBrocheAlim() const
{
    return Compter<TBroche>(LBr, [](const TBroche& b) { return b.IsAlim(); });
}

int TSymbole::NombreBrocheNomAlim() const
{
    return Compter<TBroche>(LBr, [](const TBroche& b) { return !b.IsAlim(); });
}

int TSymbole::BrocheNumeroMin() const
{
    // Returns an index, not a number. It is -1 only when there are no pins.
    if (LBr.IsVide())
        return -1;
    int indice = 0;
    int minimum = EntierMax;
    for (int i = 0; i < LBr.Count(); ++i) {
        int valeur = 0;
        // Pins whose number does not read as an integer are skipped. The strict comparison keeps
        // the first of equal numbers. For numbers "3", "A", "1" the result is index 2, and with no
        // readable number it is 0.
        if (LireEntier(LBr.Broche(i)->Num(), valeur) && valeur < minimum) {
            minimum = valeur;
            indice = i;
        }
    }
    return indice;
}

void TSymbole::TrierBrocheParNumero()
{
    const int n = LBr.Count();
    if (n < 2)
        return;
    // Orders the pins by NumI. Each pass swaps pins a gap apart when they are out of order. A pass
    // repeats at the same gap until it swaps nothing, then the gap halves. For 5 pins the gap is
    // 2, then 1. The sort ends after a pass at gap 1 with no swap, which leaves the list ordered.
    int ecart = std::max((n - 1) / 2, 1);
    for (;;) {
        bool echange = false;
        // The bound keeps i + ecart at most n - 1.
        for (int i = 0; i <= n - 1 - ecart; ++i) {
            if (LBr.Broche(i)->NumI() > LBr.Broche(i + ecart)->NumI()) {
                LBr.Exchange(i, i + ecart);
                echange = true;
            }
        }
        if (echange)
            continue;
        if (ecart <= 1)
            return;
        ecart /= 2;
    }
}

void TSymbole::ChangerBrocheLongueur(int ANewLongueur)
{
    // Each of these Changer methods sets one value on every pin through the pin's own setter.
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.ChangerLongueur(ANewLongueur); });
}

void TSymbole::ChangerBrocheGenre(TGenreBroche AGenre)
{
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.SetGenre(AGenre); });
}

void TSymbole::ChangerBrocheTypeF(TTypeBrocheF ATypeF)
{
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.SetTypeF(ATypeF); });
}

void TSymbole::ChangerBrocheTypeE(TTypeBrocheE ATypeE)
{
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.SetTypeE(ATypeE); });
}

void TSymbole::ChangerBrocheTypeT(TTypeBrocheT ATypeT)
{
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.SetTypeT(ATypeT); });
}

void TSymbole::ChangerBrochePoliceNom(const TPolice& APolice)
{
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.SetPoliceNom(APolice); });
}

void TSymbole::ChangerBrochePoliceNum(const TPolice& APolice)
{
    PourChaque<TBroche>(LBr, [&](TBroche& b) { b.SetPoliceNum(APolice); });
}

void TSymbole::ModifierPoliceBrocheNom(const TBroche& BModele, bool AvecOrientation)
{
    // The model font is taken by value before the loop. Every pin then gets the model's font as it
    // was, even when the model pin is in the list.
    const TPolice modele = BModele.PoliceNom();
    PourChaque<TBroche>(LBr, [&](TBroche& b) {
        b.Modifier([&](TDonneesBroche& d) { CopierPoliceBroche(modele, d.PoliceNom, AvecOrientation); });
    });
}

void TSymbole::ModifierPoliceBrocheNum(const TBroche& BModele, bool AvecOrientation)
{
    const TPolice modele = BModele.PoliceNum();
    PourChaque<TBroche>(LBr, [&](TBroche& b) {
        b.Modifier([&](TDonneesBroche& d) { CopierPoliceBroche(modele, d.PoliceNum, AvecOrientation); });
    });
}

void TSymbole::ReplacerNomBroche()
{
    PourChaque<TBroche>(LBr, [](TBroche& b) { b.ReplacerNom(); });
}

void TSymbole::ReplacerNumBroche()
{
    PourChaque<TBroche>(LBr, [](TBroche& b) { b.ReplacerNum(); });
}

void TSymbole::ForcerOrientationPolice()
{
    PourChaque<TBroche>(LBr, [](TBroche& b) { b.ForcerOrientationPolice(); });
}

void TSymbole::Chercher2BrFaceAFace(TListObjet& LResult) const
{
    for (TObjet* o : LBr) {
        auto* b = static_cast<TBroche*>(o);
        for (TObjet* p : LBr) {
            auto* f = static_cast<TBroche*>(p);
            // For each pin, the first other pin facing it forms a pair, with B1 the partner and B2
            // the pin. When FaceAFace holds both ways, the same two pins are added twice, once
            // from each side. LResult owns the pairs.
            if (f != b && b->FaceAFace(*f)) {
                auto paire = std::make_unique<T2Broche>();
                paire->B1 = f;
                paire->B2 = b;
                LResult.AddPossede(std::move(paire));
                break;
            }
        }
    }
}

int TSymbole::NbBrocheNonAuPas(double Pas) const
{
    return Compter<TBroche>(LBr, [Pas](const TBroche& b) { return !PointSurGrille(b.Pos, Pas); });
}

double TSymbole::AccrochageBroche(TZoneUnite AZoneUnite, int& AIndexTabAccro) const
{
    // Metric units try entries 0 to 3 of PasAccrochageBroche, and other units entries 4 to 7. The
    // first step that puts every pin on the grid is returned with its index. When no step fits,
    // the result is -1 and AIndexTabAccro is left unchanged.
    const int premier = AZoneUnite == zuMetrique ? 0 : 4;
    for (int i = premier; i < premier + 4; ++i) {
        if (NbBrocheNonAuPas(PasAccrochageBroche[i]) == 0) {
            AIndexTabAccro = i;
            return PasAccrochageBroche[i];
        }
    }
    return -1;
}

int TSymbole::NbBrochePrioritaire() const
{
    return Compter<TBroche>(LBr, [](const TBroche& b) { return b.IsPrioritaire(); });
}

TTypeBrocheT TSymbole::Technologie() const
{
    // The technology is that of the first pin, or tNone without pins.
    return LBr.IsVide() ? TTypeBrocheT::tNone : LBr.Broche(0)->TypeT();
}

bool TSymbole::IsAnalogique() const
{
    return LBr.NbAnalogique() > 0;
}

int TSymbole::NbMiniDessinTexte() const
{
    return Compter<TMiniDessin>(LMd(), [](const TMiniDessin& m) { return m.Dessin == mdTexte; });
}

void TSymbole::ConvertirMdEnTexte_Un(TMiniDessin* AMd, TColor AColor)
{
    // Does nothing for null or for an object outside the symbol's list, so no foreign object is
    // freed.
    if (!AMd || !LMd().IsDansListe(AMd))
        return;
    // The new text takes the mini-drawing's position, text and height (Taille.Y), angle 0 and the
    // given colour. It is left-aligned and tied to no field (IndexChamp -1).
    TPolice police;
    police.Nom = QStringLiteral("Arial orva-tek");
    police.Haut = AMd->Taille.Y;
    police.Angle = 0;
    police.Color = AColor;
    auto t = std::make_unique<TTexte>(0, AMd->Pos, AMd->Text, QString(), TA_LEFT, police);
    t->IndexChamp = -1;
    t->NatureObjet = noNone;
    Rares().LTe.AddPossede(std::move(t));
    // The mini-drawing is freed only after the text has taken its values. The caller's pointer is
    // then dangling.
    Rares().LMd.FreeDelete(AMd);
}

void TSymbole::ConvertirMdEnTexte_Tous(TColor AColor)
{
    // Walks backwards, so freeing an item does not shift the items not yet visited.
    for (int i = LMd().Count() - 1; i >= 0; --i) {
        auto* m = LMd().Item<TMiniDessin>(i);
        if (m->Dessin == mdTexte)
            ConvertirMdEnTexte_Un(m, AColor);
    }
}

bool TSymbole::EmpreinteValide(const TComposant& C, QStringList& SLResult) const
{
    SLResult.clear();
    // Pins are tested by their number as an integer; pads by their number written as text,
    // compared with the pins' number texts. The result is true only when neither pass added a
    // line.
    for (TObjet* o : LBr) {
        const auto* b = static_cast<const TBroche*>(o);
        if (!C.PastilleExiste(b->NumI()))
            SLResult.append(QStringLiteral("Avertissement: Broche n° ") + b->Num() +
                            QStringLiteral(".Cette broche n'a pas de pastille de même numéro"));
    }
    for (TObjet* o : C.LPa) {
        const auto* p = static_cast<const TPastille*>(o);
        const QString numero = IntToStr(p->Numero);
        if (!BrocheExiste(numero))
            SLResult.append(QStringLiteral("Information: Pastille ") + numero +
                            QStringLiteral(".Cette pastille n'a pas de broche de même numéro"));
    }
    return SLResult.isEmpty();
}

// --- Special kinds ---------------------------------------------------------

bool TSymbole::IsAlim(TPoint& Pos) const
{
    // The two supply kinds return true without touching Pos. Otherwise a symbol with exactly one
    // pin, a supply pin, counts as a supply, and Pos receives that pin's position.
    if (Divers.Special == sAlimCMOS || Divers.Special == sAlimTTL)
        return true;
    if (LBr.Count() == 1 && LBr.Broche(0)->IsAlim()) {
        Pos = LBr.Broche(0)->Pos;
        return true;
    }
    return false;
}

bool TSymbole::IsAlim() const
{
    TPoint p;
    return IsAlim(p);
}

bool TSymbole::IsAlimGND() const
{
    // Field 1 must read "GND" in any case.
    return IsAlim() && Champ[1].Text.compare(QStringLiteral("GND"), Qt::CaseInsensitive) == 0;
}

bool TSymbole::IsAlimContinue() const
{
    const QString& nom = Champ[1].Text;
    if (!IsAlim() || nom.isEmpty())
        return false;
    QChar c = nom.at(0);
    // Raises only a lowercase ASCII letter. "VCC" and "vdd" count as continuous supplies, "+5V"
    // does not.
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        c = c.toUpper();
    return c == QLatin1Char('V');
}

bool TSymbole::IsCI() const
{
    return Divers.Designator == QLatin1String("CI") || Divers.Special == sCI_QV;
}

void TSymbole::ChangerSpecialCQ()
{
    // Cycles sNone, sBorne, sCable, sVueArmoire, then back to sNone. Any other special kind is
    // left as it is.
    switch (Divers.Special) {
    case sNone: Divers.Special = sBorne; break;
    case sBorne: Divers.Special = sCable; break;
    case sCable: Divers.Special = sVueArmoire; break;
    case sVueArmoire: Divers.Special = sNone; break;
    default: break;
    }
}

bool TSymbole::HasContour() const
{
    // Arcs, curves and zones count as outline here, as well as the outline list.
    return Contours().IsNotVide() || LAr().IsNotVide() || LCb().IsNotVide() || LZo().IsNotVide();
}

int TSymbole::NbContour() const
{
    return AddChecked(AddChecked(Contours().Count(), LAr().Count()), AddChecked(LCb().Count(), LZo().Count()));
}

bool TSymbole::IsDossierSouligne() const
{
    return Divers.Fichier.Dossier.startsWith(QLatin1Char('_'));
}

// --- Colours, widths and styles --------------------------------------------

void TSymbole::ModifierColor(TColor ANewColor, bool Co, bool Ar, bool Cbe, bool Zo, bool TabRefC, bool Te)
{
    // Each flag selects one kind of drawing. Arcs and zones get both line and fill colour.
    // Outlines change only when HasContoursLigne holds.
    if (Co && HasContoursLigne())
        ModifierContours([&](TListContour& l) { PourChaque<TContour>(l, [&](TContour& c) { c.Color = ANewColor; }); });
    if (Ar)
        PourChaque<TArc>(LAr(), [&](TArc& a) {
            a.Trait.Color = ANewColor;
            a.Interieur.Color = ANewColor;
        });
    if (Cbe)
        PourChaque<TCourbe>(LCb(), [&](TCourbe& c) { c.Color = ANewColor; });
    if (Zo)
        PourChaque<TZoneDessin>(LZo(), [&](TZoneDessin& z) {
            z.Trait.Color = ANewColor;
            z.Interieur.Color = ANewColor;
        });
    if (TabRefC)
        ModifierRefCroise([&](TParamRefCroise& rc) { rc.Tableau.Trait.ColorT = ANewColor; });
    if (Te)
        PourChaque<TTexte>(LTe(), [&](TTexte& t) { t.Police.Color = ANewColor; });
}

void TSymbole::ModifierColor(TColor ANewColor, bool AvecTexte)
{
    // Texts in LTe always change colour here, because Te is passed true. AvecTexte adds fields 1
    // to 8, the location, the pin fonts and the table font.
    ModifierColor(ANewColor, true, true, true, true, true, true);
    if (!AvecTexte)
        return;
    for (int i = 1; i <= 8; ++i)
        Champ[i].Police.Modifier([&](TPolice& p) { p.Color = ANewColor; });
    ModifierVueArmoire(
        [&](TVueArmoire& va) { va.Localisation.Police.Modifier([&](TPolice& p) { p.Color = ANewColor; }); });
    PourChaque<TBroche>(LBr, [&](TBroche& b) {
        b.Modifier([&](TDonneesBroche& d) {
            d.PoliceNom.Color = ANewColor;
            d.PoliceNum.Color = ANewColor;
        });
    });
    ModifierRefCroise([&](TParamRefCroise& rc) { rc.Tableau.Police.Color = ANewColor; });
}

void TSymbole::ModifierColor_Arc(const TArc& AArc)
{
    // Copies both the line colour and the fill colour of the model arc to every arc.
    PourChaque<TArc>(LAr(), [&](TArc& a) {
        a.Trait.Color = AArc.Trait.Color;
        a.Interieur.Color = AArc.Interieur.Color;
    });
}

void TSymbole::ModifierWidth(int ANewWidth)
{
    ModifierWidth(ANewWidth, true, true, true, true);
}

void TSymbole::ModifierWidth(int ANewWidth, bool Co, bool Ar, bool Cb, bool Zo)
{
    if (Co && HasContoursLigne())
        ModifierContours([&](TListContour& l) { PourChaque<TContour>(l, [&](TContour& c) { c.Width = ANewWidth; }); });
    if (Ar)
        PourChaque<TArc>(LAr(), [&](TArc& a) { a.Trait.Width = ANewWidth; });
    if (Cb)
        PourChaque<TCourbe>(LCb(), [&](TCourbe& c) { c.Width = ANewWidth; });
    if (Zo)
        PourChaque<TZoneDessin>(LZo(), [&](TZoneDessin& z) { z.Trait.Width = ANewWidth; });
}

void TSymbole::ModifierContourStyle(TStyloStyle AStyle)
{
    if (HasContoursLigne())
        ModifierContours([&](TListContour& l) { PourChaque<TContour>(l, [&](TContour& c) { c.Style = AStyle; }); });
}

void TSymbole::ModifierArcStyle(TArcStyle AStyle)
{
    PourChaque<TArc>(LAr(), [&](TArc& a) { a.Interieur.Style = AStyle; });
}

void TSymbole::ModifierArcStyle_Trait(TStyloStyle AStyle)
{
    PourChaque<TArc>(LAr(), [&](TArc& a) { a.Trait.Style = AStyle; });
}

void TSymbole::ModifierBezierStyle(TStyloStyle AStyle)
{
    PourChaque<TCourbe>(LCb(), [&](TCourbe& c) { c.Style = AStyle; });
}

void TSymbole::ModifierZoneStyle_Trait(TStyloStyle AStyle)
{
    PourChaque<TZoneDessin>(LZo(), [&](TZoneDessin& z) { z.Trait.Style = AStyle; });
}

void TSymbole::ModifierZoneStyle_Interieur(TBrushStyle AStyle)
{
    PourChaque<TZoneDessin>(LZo(), [&](TZoneDessin& z) { z.Interieur.Style = AStyle; });
}

void TSymbole::ModifierZoneCouleur_Trait(TColor AColor)
{
    PourChaque<TZoneDessin>(LZo(), [&](TZoneDessin& z) { z.Trait.Color = AColor; });
}

void TSymbole::ModifierZoneCouleur_Interieur(TColor AColor)
{
    PourChaque<TZoneDessin>(LZo(), [&](TZoneDessin& z) { z.Interieur.Color = AColor; });
}

TColor TSymbole::Couleur() const
{
    // Takes the colour of the first non-empty kind, in the order outline, arc, curve, zone.
    // Returns 0 when all are empty.
    if (HasContoursLigne())
        return Contours()[0].Color;
    if (LAr().IsNotVide())
        return LAr().Arc(0)->Trait.Color;
    if (LCb().IsNotVide())
        return LCb().Item<TCourbe>(0)->Color;
    if (LZo().IsNotVide())
        return LZo().Item<TZoneDessin>(0)->Trait.Color;
    return 0;
}

TColor TSymbole::CouleurFond() const
{
    // Returns the line colour of the first background zone, or clNone without one.
    return LFs().IsNotVide() ? LFs().Item<TZoneDessin>(0)->Trait.Color : clNone;
}

void TSymbole::AjouterFondSymbole(TColor AColor)
{
    TTaille t;
    // The size is measured before the zone is added, and the zone goes first in LFs. Rares() is
    // used because the list lies in the rarely used record.
    CalculerTaille(t, false);
    auto fond = std::make_unique<TZoneDessin>();
    fond->DefinirEnFondSymbole(AColor);
    fond->FormeTaille(t);
    Rares().LFs.InsertPossede(0, std::move(fond));
}

void TSymbole::TransfererFondSymbole(TZoneDessin* Zo, bool ATous)
{
    if (ATous) {
        // Walks backwards. Each zone is made a background in its own line colour and moved from
        // the zone list to the background list as the same object.
        for (int i = LZo().Count() - 1; i >= 0; --i) {
            auto* z = LZo().Item<TZoneDessin>(i);
            z->DefinirEnFondSymbole(z->Trait.Color);
            z->Trait.ColorDef = false;
            Rares().LZo.Delete(i);
            Rares().LFs.Add(z);
        }
    } else if (Zo && LZo().IsDansListe(Zo)) {
        // Moves a single zone, and only if it is among the symbol's zones.
        Zo->Trait.ColorDef = false;
        Rares().LZo.DeleteObjet(Zo);
        Rares().LFs.Add(Zo);
    }
    // Backgrounds are marked visible even when no zone was moved.
    ModifierVueArmoire([](TVueArmoire& va) { va.FondVisible = true; });
}

void TSymbole::RetirerFondSymbole(TZoneDessin* Zo)
{
    if (Zo && LFs().IsDansListe(Zo)) {
        Rares().LFs.DeleteObjet(Zo);
        Rares().LZo.Add(Zo);
    }
    // Backgrounds are hidden only once no background zone remains.
    if (LFs().IsVide())
        ModifierVueArmoire([](TVueArmoire& va) { va.FondVisible = false; });
}

void TSymbole::SupprimerTousFondSymbole()
{
    // Acts only when the record exists, so no record is made just to be emptied.
    if (HasRares())
        Rares().LFs.FreeObjetPointe();
}

bool TSymbole::ZoneDuFond(const TZoneDessin* Zo) const
{
    return LFs().IsDansListe(Zo);
}

void TSymbole::ModifierCouleurFond(TColor ANewColor)
{
    PourChaque<TZoneDessin>(LFs(), [&](TZoneDessin& z) { z.DefinirEnFondSymbole(ANewColor); });
}

// --- Fonts -----------------------------------------------------------------

void TSymbole::AddPolice(QStringList& AListePolice) const
{
    // Collects each font name once: fields 1 to 8, the location, the pins and the table.
    for (int i = 1; i <= 8; ++i)
        AjouterSiAbsent(AListePolice, Champ[i].Police->Nom);
    AjouterSiAbsent(AListePolice, VueArmoireHorsPlaces().Localisation.Police->Nom);
    PourChaque<TBroche>(LBr, [&](const TBroche& b) { b.AddPolice(AListePolice); });
    AjouterSiAbsent(AListePolice, RefCroiseHorsPlace().Tableau.Police.Nom);
}

bool TSymbole::RemplacerPoliceAbs(const QString& ANewPolice, QString& AInfo)
{
    AInfo.clear();
    // Replaces only a font that is not installed, and returns whether it did.
    const auto remplacer = [&](PPolice& p) {
        if (!PoliceNonInstallee(p->Nom))
            return false;
        p.Modifier([&](TPolice& police) { police.Nom = ANewPolice; });
        return true;
    };
    // AInfo lists what changed, for example "+Ch: 2+Loc+Br: A". The result is true when anything
    // was replaced.
    for (int i = 1; i <= 8; ++i)
        if (remplacer(Champ[i].Police))
            AInfo += QStringLiteral("+Ch: ") + IntToStr(i);
    bool loc = false;
    // The flag carries the lambda's result out of ModifierVueArmoire.
    ModifierVueArmoire([&](TVueArmoire& va) { loc = remplacer(va.Localisation.Police); });
    if (loc)
        AInfo += QStringLiteral("+Loc");
    PourChaque<TBroche>(LBr, [&](TBroche& b) {
        if (b.RemplacerPoliceAbs(ANewPolice))
            AInfo += QStringLiteral("+Br: ") + b.Nom();
    });
    bool tab = false;
    ModifierRefCroise([&](TParamRefCroise& rc) {
        if (PoliceNonInstallee(rc.Tableau.Police.Nom)) {
            rc.Tableau.Police.Nom = ANewPolice;
            tab = true;
        }
    });
    if (tab)
        AInfo += QStringLiteral("+Tab RefC");
    return !AInfo.isEmpty();
}

void TSymbole::VerifierPoliceAbs()
{
    // Each font that is not installed is reported with this symbol, its sheet, a position and a
    // detail text. Every entry is labelled with "Symbole" and the text of field 1.
    const QString nature = QStringLiteral("Symbole ") + Champ[1].Text;
    const auto signaler = [&](const TPolice& p, const QString& nat, TPoint pos, const QString& detail) {
        if (PoliceNonInstallee(p.Nom))
            ListePoliceAbsente.AddPoliceAbsente(this, nat, detail, p.Nom, Folio(), pos);
    };
    for (int i = 1; i <= 8; ++i)
        signaler(Champ[i].Police, nature + QStringLiteral(": Champ ") + IntToStr(i), Champ[i].Pos, Champ[i].Text);
    PourChaque<TBroche>(LBr, [&](const TBroche& b) {
        signaler(b.PoliceNom(), nature, b.Pos, QStringLiteral("Broche ") + b.Num() + QStringLiteral(", Nom"));
        signaler(b.PoliceNum(), nature, b.Pos, QStringLiteral("Broche ") + b.Num() + QStringLiteral(", Numéro"));
    });
    PourChaque<TTexte>(LTe(), [&](const TTexte& t) {
        signaler(t.Police, nature, t.Pos, QStringLiteral("Texte ") + t.Text[0]);
    });
    // The table font is checked only for a master, and the location font only when the location is
    // visible.
    if (IsMaitre())
        signaler(RefCroise().Tableau.Police, nature, RefCroise().Tableau.Pos,
                 QStringLiteral("Tableau Références croisées"));
    if (VueArmoire().Localisation.Visible)
        signaler(VueArmoire().Localisation.Police, nature, VueArmoire().Localisation.Pos, QStringLiteral("Vue armoire"));
}

void TSymbole::VerifierTaillePolice()
{
    // Corrects the height of every font, with the same master and visible-location conditions as
    // VerifierPoliceAbs.
    for (int i = 1; i <= 8; ++i)
        CorrigerHauteurPolice(Champ[i].Police);
    PourChaque<TBroche>(LBr, [](TBroche& b) {
        b.Modifier([](TDonneesBroche& d) {
            CorrigerHauteurPolice(d.PoliceNom);
            CorrigerHauteurPolice(d.PoliceNum);
        });
    });
    PourChaque<TTexte>(LTe(), [](TTexte& t) { CorrigerHauteurPolice(t.Police); });
    if (IsMaitre())
        ModifierRefCroise([](TParamRefCroise& rc) { CorrigerHauteurPolice(rc.Tableau.Police); });
    if (VueArmoireHorsPlaces().Localisation.Visible)
        ModifierVueArmoire([](TVueArmoire& va) { CorrigerHauteurPolice(va.Localisation.Police); });
}

void TSymbole::ModifierPoliceAncienNomTardumex()
{
    // A field font whose name contains the old family word, in any case, is renamed to the font
    // that converted mini-drawing texts also use.
    for (int i = 1; i <= 8; ++i)
        if (Champ[i].Police->Nom.toLower().contains(QStringLiteral("tardumex")))
            Champ[i].Police.Modifier([](TPolice& p) { p.Nom = QStringLiteral("Arial orva-tek"); });
}
