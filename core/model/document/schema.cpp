/*
 * Implements the document-wide and per-sheet operations of TSchema by walking the table returned
 * by ListesSchema, whose entries say for each list whether it is drawn, follows its sheet or holds
 * net objects. Every object stores its sheet index, so inserting or deleting a sheet renumbers
 * objects across all lists through ChangerDeFolio and then resets each sheet's order. Copies of
 * whole documents or single sheets are wrapped so that a throw partway takes back what was added.
 * Settings beside the lists (Dive, ParamT, file name, counter, link and cut-file marks) are copied
 * or taken separately from the lists.
 */
#include "core/model/document/schema.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/model/document/schemalistes.h"
#include "core/model/document/tablelistes.h"
#include "core/model/objects/zdcommand.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// The largest coordinate a sheet extent may reach and still count as valid.
constexpr int LimiteTaille = 1073741823;

// Casts each object to T without checking, so L must hold only T objects; action runs only for
// those whose Folio() equals AFolio.
template <typename T, typename Action>
void PourObjetsFolio(const TListObjet& L, int AFolio, Action action)
{
    for (TObjet* o : L) {
        auto* t = static_cast<T*>(o);
        if (t->Folio() == AFolio)
            action(*t);
    }
}

// Grows T in place to the union of both boxes.
void Fusionner(TTaille& T, const TTaille& t)
{
    T = UnionTaille(T, t);
}

// An object may lie left of or above the sheet (a symbol at its left edge, a
// field above it): the extent holds it. Only the empty box's bounds are out.
bool DansLimites(int v)
{
    // Both bounds are inclusive: an extent reaching exactly ±1073741823 still counts as valid.
    return v >= -LimiteTaille && v <= LimiteTaille;
}

} // namespace

// --- TSchDiv ------------------------------------------------------------------

void TSchDiv::Lire(const QString& s)
{
    // The fields go into locals first, so a bad third field raises EConvertError with Origine and
    // FActif left as they were; the point uses fields 0 and 1, FActif field 2.
    const QStringList c = SeparerChamps(s);
    const TPoint origine = LirePoint(c, 0);
    const int actif = LireEntier(c, 2);
    Origine = origine;
    FActif = actif;
}

QString TSchDiv::EcrireFichier() const
{
    // Same field order that Lire expects: the point, then FActif.
    return TextePoint(Origine) + ChampEntier(FActif);
}

void TSchDiv::DupliquerDans(TSchDiv& Cible) const
{
    Cible.Origine = Origine;
    Cible.FActif = FActif;
    // Version is copied as well, although Lire never sets it; the file reader fills Haute and
    // Basse from the "#Version" section.
    Cible.Version = Version;
}

// --- Life cycle ---------------------------------------------------------------

void TListesSchema::FeuillesModifiees() noexcept
{
    // Only the twelve per-sheet lists; ListFo and ListWc keep no objects by sheet.
    for (TListObjet* l : std::initializer_list<TListObjet*>{&ListS, &ListF, &ListJ, &ListLa, &ListE, &ListT, &ListDst,
                                                            &ListDat, &ListDcb, &ListLo, &ListZt, &ListZn})
        l->EntreesModifiees();
    // A change made without a step may have renamed symbols too: their
    // numbers are counted again from the names.
    ListS.Numeros().Changees();
}

TSchema::TSchema() = default;

TSchema::~TSchema()
{
    Vider();
}

void TSchema::Vider()
{
    // Frees the objects of every list in the table, sheets included; Dive, ParamT and FileName
    // stay.
    for (const TListeSchema& e : ListesSchema())
        e.Liste(*this).FreeObjetPointe();
}

void TSchema::DupliquerDans(TSchema& Cible) const
{
    // Pairs each source list with the matching list of Cible, in table order.
    QVarLengthArray<TPaireListes, 24> paires;
    for (const TListeSchema& e : ListesSchema())
        paires.push_back({&e.ListeC(*this), &e.Liste(Cible)});
    // Taken before copying: sheets Cible already holds stay first, and the copied sheets begin at
    // this index (0 for an empty Cible).
    const int premiereFeuille = Cible.ListFo.Count();
    DupliquerToutOuRien(paires);
    DupliquerReglagesDans(Cible, premiereFeuille);
}

void TSchema::DupliquerReglagesDans(TSchema& Cible, int APremiereFeuille) const
{
    // The view history goes with the copy, so that an undo shows each sheet as it was.
    for (int i = 0; i < ListFo.Count(); ++i)
        Cible.ListFo.Folio(APremiereFeuille + i)->Vue = ListFo.Folio(i)->Vue;
    // The loop above expects Cible to hold a sheet at APremiereFeuille + i for each of this
    // document's sheets.
    Dive.DupliquerDans(Cible.Dive);
    ParamT.DupliquerDans(Cible.ParamT);
    Cible.FileName = FileName;
    Cible.Compteur = Compteur;
    // An undo must not forget that the original file was cut.
    Cible.OriginalIncomplet = OriginalIncomplet;
    Cible.LienOuvert = LienOuvert;
    Cible.CibleLien = CibleLien;
}

void TSchema::PrendreContenu(TSchema& ASource) noexcept
{
    // Swapping rather than copying leaves ASource owning this document's former objects, which its
    // own destructor then frees.
    for (const TListeSchema& e : ListesSchema())
        e.Liste(*this).Echanger(e.Liste(ASource));
    // What DupliquerDans gives beside the lists; none of these copies can
    // fail (plain values and shared texts), so nothing is left half taken.
    ASource.Dive.DupliquerDans(Dive);
    ASource.ParamT.DupliquerDans(ParamT);
    FileName = ASource.FileName;
    Compteur = ASource.Compteur;
    OriginalIncomplet = ASource.OriginalIncomplet;
    LienOuvert = ASource.LienOuvert;
    CibleLien = ASource.CibleLien;
}

// --- Geometry -------------------------------------------------------------------

void TSchema::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // FolioActif also brings an out-of-range Dive.FActif back to 0, so fa below is a valid sheet;
    // a null result means the document has no sheet.
    if (!FolioActif())
        return;
    const int fa = Dive.FActif;
    // Only lists of drawable objects; FolioDe reads the sheet however each list stores it.
    for (const TListeSchema& e : ListesSchema())
        if (e.Genre == TGenreListe::Objets)
            for (TObjet* o : e.Liste(*this))
                if (e.FolioDe(*o) == fa)
                    static_cast<TVisible*>(o)->Agrandir(Coef, Plus, ADirHV);
}

void TSchema::Tourner(TPoint Paxe, int Angle)
{
    for (const TListeSchema& e : ListesSchema())
        if (e.SuitSaFeuille())
            e.Liste(*this).Tourner(Paxe, Angle);
    // Once turned, each symbol's field is placed again relative to field 1.
    for (TObjet* o : ListS)
        static_cast<TSymbole*>(o)->PlacerChampSousChamp1(false);
}

bool TSchema::CalculerTaille(TTaille& T, bool IgnorerD) const
{
    // TailleInitiale is the empty box, whose bounds DansLimites rejects, so a sheet with nothing
    // to merge returns false.
    T = TailleInitiale;
    const int fa = Dive.FActif;
    if (!FolioValide(fa))
        return false;
    // Reused for every object; each CalculerTaille overwrites it before it is merged.
    TTaille t;
    PourObjetsFolio<const TSymbole>(ListS, fa, [&](const TSymbole& s) {
        s.CalculerTaille(t, true);
        Fusionner(T, t);
    });
    // A wire or bus counts by the box of its two ends.
    PourObjetsFolio<const TFilBus>(ListF, fa, [&](const TFilBus& f) { Fusionner(T, TailleDepuisPoints(f.A1, f.A2)); });
    // With IgnorerD, only symbols and wires make up the extent.
    if (!IgnorerD) {
        PourObjetsFolio<const TTexte>(ListT, fa, [&](const TTexte& x) {
            x.CalculerTaille(t);
            Fusionner(T, t);
        });
        PourObjetsFolio<const TZoneTexte>(ListZt, fa, [&](const TZoneTexte& z) {
            z.CalculerTaille(t);
            Fusionner(T, t);
        });
        PourObjetsFolio<const TZoneNote>(ListZn, fa, [&](const TZoneNote& z) {
            z.CalculerTaille(t);
            Fusionner(T, t);
        });
        PourObjetsFolio<const TCustomDessin>(ListDst, fa,
                                             [&](const TCustomDessin& d) { Fusionner(T, TailleDepuisPoints(d.A1, d.A2)); });
        PourObjetsFolio<const TCustomDessin>(ListDat, fa,
                                             [&](const TCustomDessin& d) { Fusionner(T, TailleDepuisPoints(d.A1, d.A2)); });
        PourObjetsFolio<const TDessinCourbe>(ListDcb, fa, [&](const TDessinCourbe& c) {
            c.CalculerTaille(t);
            Fusionner(T, t);
        });
        // A sheet holding only a picture (a scanned page, a logo sheet) still
        // has something to frame.
        for (int i = 0; i < ListLo.Count(); ++i) {
            // Images are reached by index and carry their sheet in the Folio field rather than
            // through Folio().
            const TLogoQV& l = *ListLo.LogoQV(i);
            if (l.Folio == fa) {
                l.CalculerTaille(t);
                Fusionner(T, t);
            }
        }
    }
    return DansLimites(T.Xmin) && DansLimites(T.Ymin) && DansLimites(T.Xmax) && DansLimites(T.Ymax);
}

// --- Sheets -----------------------------------------------------------------------

TFolio* TSchema::FolioActif()
{
    // The side effect stays even when there are no sheets: FActif becomes 0 and the result is
    // null.
    if (Dive.FActif < 0 || Dive.FActif >= ListFo.Count())
        Dive.FActif = 0;
    return ListFo.IsVide() ? nullptr : ListFo.Folio(Dive.FActif);
}

TFolio* TSchema::GetFolio(int Index) const
{
    return FolioValide(Index) ? ListFo.Folio(Index) : nullptr;
}

bool TSchema::AjouterFolioValide() const
{
    // FolioMaxParcours is the sheet ceiling; the message states it as 3000.
    if (ListFo.Count() >= FolioMaxParcours) {
        AfficherMessage(QStringLiteral("Le nombre de feuille ne peut dépasser 3000."), mtWarning, mbOK);
        return false;
    }
    return true;
}

void TSchema::AjouterUnFolio(const TOptionNouveauFolio& AONF)
{
    // The new sheet goes at the end, its order being the former count.
    const int ordre = ListFo.Count();
    auto* f = new TFolio(AONF.Nom.Valeur, AONF.Numero, ordre, 0);
    f->SetOrdre(ordre);
    ListFo.Add(f);
    ConfigurerFolioSelonONF(*f, AONF);
}

void TSchema::InsererUnFolioAvant(int FAvant, const TOptionNouveauFolio& AONF)
{
    // FAvant equal to Count is allowed and appends.
    if (FAvant < 0 || FAvant > ListFo.Count())
        throw ERangeError(QStringLiteral("Position de feuille hors limites: %1").arg(FAvant));
    // Runs from the last sheet down, so each sheet's objects move onto a slot already emptied.
    // With 3 sheets and FAvant 1: sheet 2 goes to 3, then sheet 1 goes to 2, leaving index 1 free.
    for (int k = ListFo.Count() - 1; k >= FAvant; --k) {
        ChangerDeFolio(k, k + 1);
        ListFo.Folio(k)->SetOrdre(k + 1);
    }
    auto* f = new TFolio(AONF.Nom.Valeur, AONF.Numero, FAvant, 0);
    try {
        // Configured before it is inserted; by then index FAvant holds no objects, so a model's
        // objects can be copied onto it.
        ConfigurerFolioSelonONF(*f, AONF);
    } catch (...) {
        delete f;
        throw;
    }
    f->SetOrdre(FAvant);
    ListFo.Insert(FAvant, f);
}

void TSchema::InsererUnFolioApres(int FApres, const TOptionNouveauFolio& AONF)
{
    InsererUnFolioAvant(AddChecked(FApres, 1), AONF);
}

void TSchema::ConfigurerFolioSelonONF(TFolio& AFolio, const TOptionNouveauFolio& AONF)
{
    // Saved first because Assign copies the whole sheet, order included; SetOrdre restores it
    // below.
    const int ordre = AFolio.Ordre();
    switch (AONF.Choix) {
    case onf_Vierge:
        AFolio.Orientation = AONF.Vierge.Orientation;
        AFolio.DimFormat = AONF.Vierge.DimFormat;
        AFolio.AffecterDimPage();
        AFolio.CalculerDimTravail();
        AFolio.CalculerCadreRepere();
        break;
    case onf_Visible: {
        // Nothing is copied when there is no sheet or when the new sheet is itself the active one.
        const TFolio* actif = FolioActif();
        if (!actif || actif == &AFolio)
            break;
        if (AONF.Visible.MiseEnPage) {
            // After Assign, the order, number and name are restored from the new-sheet options.
            AFolio.Assign(*actif);
            AFolio.SetOrdre(ordre);
            AFolio.Numero = AONF.Numero;
            AFolio.Nom = AONF.Nom.Valeur;
        }
        if (AONF.Visible.Cartouche)
            AFolio.CopierCartouche_Un(*actif, ordre);
        if (AONF.Visible.CadreRepere)
            AFolio.CopierCadreRepere(*actif);
        break;
    }
    case onf_Modele: {
        const QString chemin = DossierCAO.QV_RepMod + AONF.Modele.FileName;
        // A temporary document, freed when this case ends.
        TSchema modele;
        modele.FileName = chemin;
        QString erreur;
        try {
            modele.LireFichier();
            if (modele.ListFo.IsVide())
                erreur = QStringLiteral("Le modèle ne contient aucune feuille.");
        } catch (const Exception& e) {
            erreur = e.Message();
        }
        if (!erreur.isEmpty()) {
            // A blank page rather than no sheet: the user keeps what was asked
            // for and can set the page up afterwards.
            AfficherAvertissement(QStringLiteral("Modèle de feuille illisible:\r( ") + chemin +
                                  QStringLiteral(" )\r\r") + erreur + QStringLiteral("\r\rUne feuille vierge est créée."));
            AFolio.AffecterDimPage();
            AFolio.CalculerDimTravail();
            AFolio.CalculerCadreRepere();
            break;
        }
        // Field texts are brought up to date in the model before its sheet is copied.
        modele.ActualiserTexteChamp();
        // Falls back to sheet 0 when the requested sheet is invalid; the model is known to have at
        // least one.
        const int source = modele.FolioValide(AONF.Modele.FolioActif) ? AONF.Modele.FolioActif : 0;
        const TFolio& fs = *modele.ListFo.Folio(source);
        AFolio.Assign(fs);
        AFolio.SetOrdre(ordre);
        AFolio.CopierCartouche_Un(fs, ordre);
        AFolio.CopierCadreRepere(fs);
        // Copies the model sheet's objects onto index ordre of this document.
        DupliquerUnFolio(modele, source, ordre, nullptr);
        // Set after Assign so the user's number and name win over the model's.
        AFolio.Numero = AONF.Numero;
        AFolio.Nom = AONF.Nom.Valeur;
        if (modele.ListFo.Count() > 1)
            AfficherMessage(QStringLiteral("Le modèle choisi comporte plus d'une feuille.\r( ") + chemin +
                                QStringLiteral(" )\r\rSeule la feuille sélectionnée de ce modèle sera prise en "
                                               "compte.\r\rFeuille sélectionnée: ") +
                                modele.TexteFolioPublic(source),
                            mtInformation, mbOK);
        break;
    }
    }
}

void TSchema::DupliquerUnFolio(int FSource, int FCible)
{
    // Copying a sheet onto itself would double its objects.
    if (FSource == FCible)
        return;
    DupliquerUnFolio(*this, FSource, FCible, nullptr);
}

void TSchema::DupliquerUnFolio(const TSchema& SchSource, int FSource, int FCible, QStringList* /*SLInfo*/)
{
    // Only the objects present when the scan starts are copied, so that a
    // document may copy a sheet into itself; a copy that throws takes back
    // the copies made before it.
    TAjoutsProvisoires ajouts;
    for (const TListeSchema& e : ListesSchema()) {
        // Only lists whose objects follow their sheet are copied.
        if (!e.SuitSaFeuille())
            continue;
        const TListObjet& source = e.ListeC(SchSource);
        TListObjet& cible = e.Liste(*this);
        ajouts.Suivre(cible);
        const int n = source.Count();
        for (int i = 0; i < n; ++i) {
            const TObjet* o = source[i];
            if (e.FolioDe(*o) != FSource)
                continue;
            // The copy stays owned here until Add has taken it, so a throwing Add frees it and
            // only the release hands it over.
            std::unique_ptr<TAncetre> copie(static_cast<const TAncetre*>(o)->Dupliquer());
            e.SetFolioDe(*copie, FCible);
            cible.Add(copie.get());
            copie.release();
        }
    }
    // Keeps the additions; any earlier throw skips this line, and the additions are taken back.
    ajouts.Valider();
}

void TSchema::DupliquerTout(int FSource, const TSetFolio& FCible)
{
    // The bound is inclusive; a set containing FSource gains no duplicate there, thanks to the
    // early return in DupliquerUnFolio.
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, FCible))
            DupliquerUnFolio(FSource, k);
}

void TSchema::EffacerUnFolio(int FSource)
{
    // Removes the sheet's objects only; the sheet itself stays.
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            e.EffacerFolio(*this, FSource);
}

void TSchema::SupprimerUnFolio(int Fo)
{
    if (!FolioValide(Fo))
        throw ERangeError(QStringLiteral("Feuille inexistante: %1").arg(Fo));
    // Objects go first, then the sheet; later sheets shift down in rising order. With 4 sheets and
    // Fo 1: sheet 2 goes to 1, then 3 goes to 2.
    EffacerUnFolio(Fo);
    ListFo.FreeDelete(Fo);
    for (int k = Fo; k < ListFo.Count(); ++k) {
        ChangerDeFolio(k + 1, k);
        ListFo.Folio(k)->SetOrdre(k);
    }
}

void TSchema::ChangerDeFolio(int Fold, int FNew)
{
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            e.ChangerDeFolio(*this, Fold, FNew);
}

void TSchema::ActualiserNumeroFolio()
{
    ListFo.InitNumeroFolio();
}

bool TSchema::FolioVide(int AFolio) const
{
    // One object in any list that follows its sheet makes the sheet non-empty.
    for (const TListeSchema& e : ListesSchema())
        if (e.SuitSaFeuille() && e.NombreObjet(*this, AFolio) > 0)
            return false;
    return true;
}

bool TSchema::FolioMemeMiseEnPage(const TSetFolio& ASetFolio) const
{
    // The first valid sheet of the set is the reference; a set with at most one valid sheet
    // returns true.
    const TFolio* reference = nullptr;
    for (int k = 0; k <= FolioMaxParcours; ++k) {
        if (!IsFolioDansSet(k, ASetFolio) || !FolioValide(k))
            continue;
        const TFolio* f = ListFo.Folio(k);
        if (!reference)
            reference = f;
        else if (f->DimFormat != reference->DimFormat || f->Orientation != reference->Orientation)
            return false;
    }
    return true;
}

void TSchema::CalculerDimFolio()
{
    for (TObjet* o : ListFo)
        static_cast<TFolio*>(o)->CalculerDimTravail();
}

void TSchema::CalculerCadreRepere()
{
    for (TObjet* o : ListFo)
        static_cast<TFolio*>(o)->CalculerCadreRepere();
}

void TSchema::GarderSelonFolio(TRecordListSch& R, const TSetFolio& ASetFolio) const
{
    // Only lists on a sheet are filled; R's ListFo is left as it is.
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            e.Garder(*this, e.Liste(R), ASetFolio);
}

void TSchema::GarderSelonFolio(TRecordListSch& R, int Fe) const
{
    TSetFolio set;
    // A set holding only the sheet Fe.
    InitSetFolioUn(Fe, set);
    GarderSelonFolio(R, set);
}

void TSchema::GarderNetSelonFeuille(TRecordListSch& R, const TSetFolio& SetF) const
{
    // Only the lists marked Reseau are filled.
    for (const TListeSchema& e : ListesSchema())
        if (e.Reseau)
            e.Garder(*this, e.Liste(R), SetF);
}

// --- Symbols and transfer -------------------------------------------------------

void TSchema::ModifierColorSymbole(TColor ANewColor)
{
    for (TObjet* o : ListS)
        static_cast<TSymbole*>(o)->ModifierColor(ANewColor, false);
}

void TSchema::ModifierPoliceAncienNomTardumex()
{
    for (TObjet* o : ListS)
        static_cast<TSymbole*>(o)->ModifierPoliceAncienNomTardumex();
}

void TSchema::VerifierParamTransfert()
{
    // Only a document with exactly one sheet is forced into one-sheet mode on sheet 0; any other
    // document keeps its parameters.
    if (ListFo.Count() != 1)
        return;
    ParamT.FUnique = true;
    InitSetFolioUn(0, ParamT.SetFolio);
}
