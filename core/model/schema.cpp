/*
 * Keeps a document's objects in one list per kind beside the sheet list, the images and ListWc,
 * and does whole-document work on them: clearing, deep copy, scaling, turning, sizing the active
 * sheet, and adding, inserting, copying, clearing or removing sheets. Objects are tied to a sheet
 * by its index, so inserting or removing a sheet retags later sheets' objects through
 * ChangerDeFolio, in an order that never lands on an occupied index. ListesObjetsAF groups 11
 * lists that are handled alike; ListLo, ListWc and ListFo are handled apart. TSchDiv holds the
 * origin and active sheet, TRecordListSch separately allocated lists, and TRapportEcriture a
 * save's report.
 */
#include "core/model/schema.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/model/zdcommand.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"

// The form used when text zones are written; the current form unless set otherwise.
TFormatZone FormatEcritureZone = fzCourant;
ProgressionLecture* ProgressionLectureSchema = nullptr;

namespace {

// The largest coordinate a sheet extent may reach and still count as valid.
constexpr int LimiteTaille = 1073741823;

// Copies of the objects of sheet FSource of one list, placed on FCible. Only
// the objects present when the scan starts are copied, so a list may copy
// into itself.
template <typename T>
void CopierObjetsFolio(const TListObjet& Source, TListObjet& Cible, int FSource, int FCible)
{
    const int n = Source.Count();
    for (int i = 0; i < n; ++i) {
        const T* o = Source.Item<T>(i);
        // Objects of other sheets are skipped; the copy gets only its sheet changed here.
        if (o->Folio() != FSource)
            continue;
        T* copie = o->Dupliquer();
        copie->SetFolio(FCible);
        Cible.Add(copie);
    }
}

void CopierImagesFolio(const TListLogoQV& Source, TListLogoQV& Cible, int FSource, int FCible)
{
    const int n = Source.Count();
    for (int i = 0; i < n; ++i) {
        const TLogoQV* o = Source.LogoQV(i);
        // Images carry their sheet in a public field rather than through Folio().
        if (o->Folio != FSource)
            continue;
        TLogoQV* copie = o->Dupliquer();
        copie->Folio = FCible;
        Cible.Add(copie);
    }
}

template <typename T, typename Action>
void PourObjetsFolio(const TListObjet& L, int AFolio, Action action)
{
    for (TObjet* o : L) {
        // The cast takes the list to hold objects of type T.
        auto* t = static_cast<T*>(o);
        if (t->Folio() == AFolio)
            action(*t);
    }
}

void Fusionner(TTaille& T, const TTaille& t)
{
    T = UnionTaille(T, t);
}

bool DansLimites(int v)
{
    // Negative values count as out of range too.
    return v >= 0 && v <= LimiteTaille;
}

} // namespace

// --- TSchDiv ------------------------------------------------------------------

void TSchDiv::Lire(const QString& s)
{
    // The origin takes fields 0 and 1 and the active sheet field 2; both are read before either is
    // stored, so a bad field leaves the division unchanged.
    const QStringList c = SeparerChamps(s);
    const TPoint origine = LirePoint(c, 0);
    const int actif = LireEntier(c, 2);
    Origine = origine;
    FActif = actif;
}

QString TSchDiv::EcrireFichier() const
{
    return TextePoint(Origine) + ChampEntier(FActif);
}

void TSchDiv::DupliquerDans(TSchDiv& Cible) const
{
    Cible.Origine = Origine;
    Cible.FActif = FActif;
    // Version is copied although the file line does not hold it.
    Cible.Version = Version;
}

// --- TRecordListSch -------------------------------------------------------------

void CreerRecordListSch(TRecordListSch& R)
{
    // Each list is allocated on the heap and belongs to the record until LibererRecordListSch.
    R.ListFo = new TListFolio;
    R.ListS = new TListSym;
    R.ListF = new TListFBu;
    R.ListJ = new TListJon;
    R.ListLa = new TListLab;
    R.ListE = new TListEntB;
    R.ListT = new TListTexte;
    R.ListDst = new TListDst;
    R.ListDat = new TListObjetAF;
    R.ListDcb = new TListDessinCourbe;
    R.ListLo = new TListLogoQV;
    R.ListZt = new TListZoneTexte;
    R.ListZn = new TListZoneNote;
    R.ListWc = new TListObjetAF;
}

void LibererRecordListSch(TRecordListSch& R)
{
    delete R.ListFo;
    delete R.ListS;
    delete R.ListF;
    delete R.ListJ;
    delete R.ListLa;
    delete R.ListE;
    delete R.ListT;
    delete R.ListDst;
    delete R.ListDat;
    delete R.ListDcb;
    delete R.ListLo;
    delete R.ListZt;
    delete R.ListZn;
    delete R.ListWc;
    // After its lists are deleted, the record is reset to a default-constructed one.
    R = TRecordListSch();
}

// --- TRapportEcriture -------------------------------------------------------------

QString TRapportEcriture::Texte() const
{
    QStringList lignes;
    if (!TextesRemplaces.isEmpty()) {
        lignes << QStringLiteral("Caractères interdits remplacés par \"_\" dans les textes suivants:");
        lignes << TextesRemplaces;
    }
    if (!LignesAvecPerte.isEmpty()) {
        QStringList numeros;
        for (int n : LignesAvecPerte)
            numeros << QString::number(n + 1);
        lignes << QStringLiteral("Caractères non représentables remplacés par \"?\", lignes: ") +
                      numeros.join(QStringLiteral(", "));
    }
    // Empty when nothing was replaced; the parts are joined by carriage returns.
    return lignes.join(QLatin1Char('\r'));
}

// --- Life cycle ---------------------------------------------------------------

TSchema::TSchema() = default;

TSchema::~TSchema()
{
    // The lists free their objects here.
    Vider();
}

std::array<TListObjetAF*, 11> TSchema::ListesObjetsAF()
{
    // ListLo, ListWc and ListFo are not in this set; each caller adds them where it needs them.
    return {&ListS, &ListF, &ListJ, &ListLa, &ListE, &ListT, &ListZt, &ListZn, &ListDst, &ListDat, &ListDcb};
}

std::array<const TListObjetAF*, 11> TSchema::ListesObjetsAF() const
{
    return {&ListS, &ListF, &ListJ, &ListLa, &ListE, &ListT, &ListZt, &ListZn, &ListDst, &ListDat, &ListDcb};
}

void TSchema::Vider()
{
    for (TListObjetAF* l : ListesObjetsAF())
        l->FreeObjetPointe();
    ListLo.FreeObjetPointe();
    ListWc.FreeObjetPointe();
    // Sheets are freed last, after the objects placed on them.
    ListFo.FreeObjetPointe();
}

void TSchema::DupliquerDans(TSchema& Cible) const
{
    // Each list copies into its counterpart in Cible, the sheets first.
    ListFo.Dupliquer(Cible.ListFo);
    // The view history goes with the copy, so that an undo shows each sheet as it was.
    for (int i = 0; i < ListFo.Count() && i < Cible.ListFo.Count(); ++i)
        Cible.ListFo.Folio(i)->Vue = ListFo.Folio(i)->Vue;
    ListS.Dupliquer(Cible.ListS);
    ListF.Dupliquer(Cible.ListF);
    ListJ.Dupliquer(Cible.ListJ);
    ListLa.Dupliquer(Cible.ListLa);
    ListE.Dupliquer(Cible.ListE);
    ListT.Dupliquer(Cible.ListT);
    ListDst.Dupliquer(Cible.ListDst);
    ListDat.Dupliquer(Cible.ListDat);
    ListDcb.Dupliquer(Cible.ListDcb);
    ListLo.Dupliquer(Cible.ListLo);
    ListZt.Dupliquer(Cible.ListZt);
    ListZn.Dupliquer(Cible.ListZn);
    ListWc.Dupliquer(Cible.ListWc);
    // The division, transfer settings, file name and counter follow, so that Cible matches this
    // document as a whole.
    Dive.DupliquerDans(Cible.Dive);
    ParamT.DupliquerDans(Cible.ParamT);
    Cible.FileName = FileName;
    Cible.Compteur = Compteur;
}

// --- Geometry -------------------------------------------------------------------

void TSchema::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // FolioActif also resets an out-of-range active index to 0; with no sheet, nothing is scaled.
    if (!FolioActif())
        return;
    const int fa = Dive.FActif;
    // Only objects of the 11 lists that lie on the active sheet are scaled.
    for (TListObjetAF* l : ListesObjetsAF())
        PourObjetsFolio<TAvecFolio>(*l, fa, [&](TAvecFolio& o) { o.Agrandir(Coef, Plus, ADirHV); });
}

void TSchema::Tourner(TPoint Paxe, int Angle)
{
    // No sheet filter is applied here: each list receives the turn as a whole.
    ListS.Tourner(Paxe, Angle);
    ListF.Tourner(Paxe, Angle);
    ListJ.Tourner(Paxe, Angle);
    ListLa.Tourner(Paxe, Angle);
    ListE.Tourner(Paxe, Angle);
    ListT.Tourner(Paxe, Angle);
    ListZt.Tourner(Paxe, Angle);
    ListZn.Tourner(Paxe, Angle);
    ListDst.Tourner(Paxe, Angle);
    ListDat.Tourner(Paxe, Angle);
    ListDcb.Tourner(Paxe, Angle);
    ListLo.Tourner(Paxe, Angle);
    // Symbols place their fields again once all lists have turned.
    for (TObjet* o : ListS)
        static_cast<TSymbole*>(o)->PlacerChampSousChamp1(false);
}

bool TSchema::CalculerTaille(TTaille& T, bool IgnorerD) const
{
    // T starts from TailleInitiale, and it still holds that value when the active sheet is invalid
    // and false is returned.
    T = TailleInitiale;
    const int fa = Dive.FActif;
    if (!FolioValide(fa))
        return false;
    // t is reused for each object, and each measure is merged into T at once.
    TTaille t;
    PourObjetsFolio<const TSymbole>(ListS, fa, [&](const TSymbole& s) {
        s.CalculerTaille(t, true);
        Fusionner(T, t);
    });
    PourObjetsFolio<const TFilBus>(ListF, fa, [&](const TFilBus& f) { Fusionner(T, TailleDepuisPoints(f.A1, f.A2)); });
    // With IgnorerD, only symbols and wires count; otherwise texts, zones, notes, the drawing
    // lists and curves widen T as well. Images never do.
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
    }
    // True only when all four bounds lie in 0..LimiteTaille; a box reaching a negative coordinate
    // fails.
    return DansLimites(T.Xmin) && DansLimites(T.Ymin) && DansLimites(T.Xmax) && DansLimites(T.Ymax);
}

// --- Sheets -----------------------------------------------------------------------

TFolio* TSchema::FolioActif()
{
    // This getter writes: an out-of-range active index falls back to 0 even when there is no
    // sheet, and null is returned in that case.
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
    // Refuses with a warning once the count has reached FolioMaxParcours.
    if (ListFo.Count() >= FolioMaxParcours) {
        AfficherMessage(QStringLiteral("Le nombre de feuille ne peut dépasser 3000."), mtWarning, mbOK);
        return false;
    }
    return true;
}

void TSchema::AjouterUnFolio(const TOptionNouveauFolio& AONF)
{
    // The new sheet takes the next index as its order and is in the list before it is configured.
    const int ordre = ListFo.Count();
    auto* f = new TFolio(AONF.Nom.Valeur, AONF.Numero, ordre, 0);
    f->SetOrdre(ordre);
    ListFo.Add(f);
    ConfigurerFolioSelonONF(*f, AONF);
}

void TSchema::InsererUnFolioAvant(int FAvant, const TOptionNouveauFolio& AONF)
{
    // FAvant may equal Count, which adds the sheet at the end.
    if (FAvant < 0 || FAvant > ListFo.Count())
        throw ERangeError(QStringLiteral("Position de feuille hors limites: %1").arg(FAvant));
    // The loop runs from the last sheet down, so that each sheet's objects move onto an index that
    // is already vacated. With 3 sheets and FAvant 1, sheet 2 goes to 3, then 1 to 2, leaving 1
    // free.
    for (int k = ListFo.Count() - 1; k >= FAvant; --k) {
        ChangerDeFolio(k, k + 1);
        ListFo.Folio(k)->SetOrdre(k + 1);
    }
    auto* f = new TFolio(AONF.Nom.Valeur, AONF.Numero, FAvant, 0);
    try {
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
    // With 4 sheets, FApres 3 gives FAvant 4, which appends.
    InsererUnFolioAvant(AddChecked(FApres, 1), AONF);
}

void TSchema::ConfigurerFolioSelonONF(TFolio& AFolio, const TOptionNouveauFolio& AONF)
{
    // Kept because Assign copies the source sheet's order, which is put back afterwards.
    const int ordre = AFolio.Ordre();
    switch (AONF.Choix) {
    case onf_Vierge:
        AFolio.Orientation = AONF.Vierge.Orientation;
        AFolio.DimFormat = AONF.Vierge.DimFormat;
        // Page, work area and frame are computed in that order from the new format and
        // orientation.
        AFolio.AffecterDimPage();
        AFolio.CalculerDimTravail();
        AFolio.CalculerCadreRepere();
        break;
    case onf_Visible: {
        const TFolio* actif = FolioActif();
        // Nothing is copied when there is no active sheet, or when the new sheet is itself the
        // active one.
        if (!actif || actif == &AFolio)
            break;
        if (AONF.Visible.MiseEnPage) {
            // Assign takes the whole layout, so the order, number and name are put back right
            // after.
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
        // The model is read whole into a temporary document, which is freed on leaving this case.
        const QString chemin = DossierCAO.QV_RepMod + AONF.Modele.FileName;
        TSchema modele;
        modele.FileName = chemin;
        QString erreur;
        // A read failure and a model without sheets both set erreur.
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
        modele.ActualiserTexteChamp();
        // An invalid sheet index in the options falls back to the model's first sheet.
        const int source = modele.FolioValide(AONF.Modele.FolioActif) ? AONF.Modele.FolioActif : 0;
        const TFolio& fs = *modele.ListFo.Folio(source);
        AFolio.Assign(fs);
        AFolio.SetOrdre(ordre);
        AFolio.CopierCartouche_Un(fs, ordre);
        AFolio.CopierCadreRepere(fs);
        // The model sheet's objects are copied into this document under the new sheet's index.
        DupliquerUnFolio(modele, source, ordre, nullptr);
        // Number and name are set after all the copies, since Assign overwrote them.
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
    // Copying a sheet onto itself would double its objects, so nothing is done.
    if (FSource == FCible)
        return;
    DupliquerUnFolio(*this, FSource, FCible, nullptr);
}

void TSchema::DupliquerUnFolio(const TSchema& SchSource, int FSource, int FCible, QStringList* /*SLInfo*/)
{
    // Each kind is copied as its own type, so that Dupliquer makes objects of that type; images go
    // through their own routine.
    CopierObjetsFolio<TSymbole>(SchSource.ListS, ListS, FSource, FCible);
    CopierObjetsFolio<TFilBus>(SchSource.ListF, ListF, FSource, FCible);
    CopierObjetsFolio<TJonction>(SchSource.ListJ, ListJ, FSource, FCible);
    CopierObjetsFolio<TLabele>(SchSource.ListLa, ListLa, FSource, FCible);
    CopierObjetsFolio<TEntreBus>(SchSource.ListE, ListE, FSource, FCible);
    CopierObjetsFolio<TTexte>(SchSource.ListT, ListT, FSource, FCible);
    CopierObjetsFolio<TZoneTexte>(SchSource.ListZt, ListZt, FSource, FCible);
    CopierObjetsFolio<TZoneNote>(SchSource.ListZn, ListZn, FSource, FCible);
    CopierObjetsFolio<TDessinDsT>(SchSource.ListDst, ListDst, FSource, FCible);
    CopierObjetsFolio<TDessinDaT>(SchSource.ListDat, ListDat, FSource, FCible);
    CopierObjetsFolio<TDessinCourbe>(SchSource.ListDcb, ListDcb, FSource, FCible);
    CopierImagesFolio(SchSource.ListLo, ListLo, FSource, FCible);
}

void TSchema::DupliquerTout(int FSource, const TSetFolio& FCible)
{
    // Every index up to FolioMaxParcours that is in the set receives a copy; DupliquerUnFolio
    // skips the source itself.
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, FCible))
            DupliquerUnFolio(FSource, k);
}

void TSchema::EffacerUnFolio(int FSource)
{
    // Removes the sheet's objects from every list but leaves the sheet itself in ListFo.
    for (TListObjetAF* l : ListesObjetsAF())
        l->EffacerFolio(FSource);
    ListLo.EffacerFolio(FSource);
    ListWc.EffacerFolio(FSource);
}

void TSchema::SupprimerUnFolio(int Fo)
{
    // An invalid index raises ERangeError before anything is removed.
    if (!FolioValide(Fo))
        throw ERangeError(QStringLiteral("Feuille inexistante: %1").arg(Fo));
    EffacerUnFolio(Fo);
    ListFo.FreeDelete(Fo);
    // Later sheets move down in rising order: deleting sheet 1 of 4 moves sheet 2 to 1 and then 3
    // to 2, each onto an index already emptied.
    for (int k = Fo; k < ListFo.Count(); ++k) {
        ChangerDeFolio(k + 1, k);
        ListFo.Folio(k)->SetOrdre(k);
    }
}

void TSchema::ChangerDeFolio(int Fold, int FNew)
{
    // Objects already on FNew stay there, so moving onto a used index merges two sheets; callers
    // choose the order that avoids it.
    for (TListObjetAF* l : ListesObjetsAF())
        l->ChangerDeFolio(Fold, FNew);
    ListLo.ChangerDeFolio(Fold, FNew);
    ListWc.ChangerDeFolio(Fold, FNew);
}

void TSchema::ActualiserNumeroFolio()
{
    ListFo.InitNumeroFolio();
}

bool TSchema::FolioVide(int AFolio) const
{
    // A sheet is empty when neither the 11 lists nor ListLo holds an object on it.
    for (const TListObjetAF* l : ListesObjetsAF())
        if (l->NombreObjet(AFolio) > 0)
            return false;
    return ListLo.NombreObjet(AFolio) == 0;
}

bool TSchema::FolioMemeMiseEnPage(const TSetFolio& ASetFolio) const
{
    const TFolio* reference = nullptr;
    // The first valid sheet of the set is the reference; an empty set, or one with a single valid
    // sheet, gives true.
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

void TSchema::GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                               TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0,
                               TListObjet& LFo0, TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0,
                               const TSetFolio& ASetFolio) const
{
    ListS.GarderSelonFolio(LS0, ASetFolio);
    ListF.GarderSelonFolio(LF0, ASetFolio);
    ListJ.GarderSelonFolio(LJ0, ASetFolio);
    ListLa.GarderSelonFolio(LL0, ASetFolio);
    ListE.GarderSelonFolio(LE0, ASetFolio);
    ListT.GarderSelonFolio(LT0, ASetFolio);
    ListDst.GarderSelonFolio(LDst0, ASetFolio);
    ListDat.GarderSelonFolio(LDat0, ASetFolio);
    ListDcb.GarderSelonFolio(LDcb0, ASetFolio);
    // LFo0 receives the images, and it is the only target cleared here.
    LFo0.Clear();
    ListLo.GarderSelonFolio(LFo0, ASetFolio);
    ListZt.GarderSelonFolio(LZt0, ASetFolio);
    ListZn.GarderSelonFolio(LZn0, ASetFolio);
    ListWc.GarderSelonFolio(LWe0, ASetFolio);
}

void TSchema::GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                               TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0,
                               TListObjet& LFo0, TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0, int Fe) const
{
    TSetFolio set;
    // A set that holds the single sheet Fe.
    InitSetFolioUn(Fe, set);
    GarderSelonFolio(LS0, LF0, LJ0, LL0, LE0, LT0, LDst0, LDat0, LDcb0, LFo0, LZt0, LZn0, LWe0, set);
}

void TSchema::GarderSelonFolio(TRecordListSch& R, const TSetFolio& ASetFolio) const
{
    // The record's lists must exist, as CreerRecordListSch makes them.
    GarderSelonFolio(*R.ListS, *R.ListF, *R.ListJ, *R.ListLa, *R.ListE, *R.ListT, *R.ListDst, *R.ListDat, *R.ListDcb,
                     *R.ListLo, *R.ListZt, *R.ListZn, *R.ListWc, ASetFolio);
}

void TSchema::GarderNetSelonFeuille(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0,
                                    TListObjet& LE0, TListObjet& LW0, const TSetFolio& SetF) const
{
    // Only ListS, ListF, ListJ, ListLa, ListE and ListWc are kept.
    ListS.GarderSelonFolio(LS0, SetF);
    ListF.GarderSelonFolio(LF0, SetF);
    ListJ.GarderSelonFolio(LJ0, SetF);
    ListLa.GarderSelonFolio(LL0, SetF);
    ListE.GarderSelonFolio(LE0, SetF);
    ListWc.GarderSelonFolio(LW0, SetF);
}

// --- Symbols and transfer -------------------------------------------------------

void TSchema::ModifierColorSymbole(TColor ANewColor)
{
    // Every symbol of every sheet takes the colour.
    for (TObjet* o : ListS)
        static_cast<TSymbole*>(o)->ModifierColor(ANewColor, false);
}

void TSchema::ModifierPoliceAncienNomTardumex()
{
    // Applies to the symbols of all sheets.
    for (TObjet* o : ListS)
        static_cast<TSymbole*>(o)->ModifierPoliceAncienNomTardumex();
}

void TSchema::VerifierParamTransfert()
{
    // Only a document of exactly one sheet is changed: the transfer becomes unique, over sheet 0.
    if (ListFo.Count() != 1)
        return;
    ParamT.FUnique = true;
    InitSetFolioUn(0, ParamT.SetFolio);
}
