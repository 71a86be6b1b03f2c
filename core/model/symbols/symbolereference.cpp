/*
 * Reads, writes, copies and describes the cross references that tie a master symbol to its slaves,
 * with the contacts each reference carries, in the field-line form of symbol files. A TRefCroise
 * line holds the slave's library file and the placed slave, then five-field contact groups that
 * TContact parses from an offset. The symbol owns its references in LRe, and each reference owns
 * its contacts. The TSymbole methods here reset, place and query the cross-reference settings,
 * reading through RefCroiseHorsPlace and writing through RefCroiseModifiable, SetRefCroise or
 * PlaceTableauRefC. CheminSymboleBibliotheque keeps a slave's library file below the library
 * folder before ActualiserRefCPourInfo reads it.
 */
#include "core/model/symbols/symbolereference.h"

#include <memory>

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

#include <QDir>
#include <QFileInfo>

// The contact type number stored in TContact::TypCta, TParamRefCroise::TypCta and
// TEsclaveRefCroise::TypCta is the index into this table, and files hold that number. Reordering
// the entries therefore changes the meaning of numbers already written. Entry 0 is also the value
// TypCtaValide falls back on.
const std::array<TTypeContact, NombreTypCta> TextesTypCta = {{
    {"Néant", ""},
    {"Puissance", "P"},
    {"Temporisé", "T"},
    {"Temporisé décalé", "TD"},
    {"Temporisé Repos", "TR"},
    {"Temporisé Travail", "TT"},
    {"Clignotant", "C"},
    {"Décalé", "D"},
    {"Autre", "A"},
    {"Spécial", "S"},
}};

QString NomTypCta(int ATypCta)
{
    // The check comes before the array access, so an index outside 0 to NombreTypCta-1 never
    // reaches the table.
    VerifierIndex(ATypCta, NombreTypCta);
    return QString::fromUtf8(TextesTypCta[ATypCta].Nom);
}

int TypCtaValide(int ATypCta)
{
    // A stored number outside the table, such as 12 or -1, becomes 0 instead of raising, so a file
    // with an odd type still loads.
    return ATypCta >= 0 && ATypCta < NombreTypCta ? ATypCta : 0;
}

// --- TContact --------------------------------------------------------------

TContact::TContact(const QString& LigneFichier) : TContact(ChampsLigne(LigneFichier), 0) {}

// Reads fields APremier to APremier+3 in file order: kind, terminal, type and position. A contact
// read at offset 10 of a cross-reference line uses fields 10 to 13. An unknown kind ordinal falls
// back to pNone, and the type passes through TypCtaValide.
TContact::TContact(const ChampsLigne& AChamps, int APremier)
{
    TypNoNc = EnumDepuisOrdinal<TPosRefCroise>(LireEntier(AChamps, APremier), pNone);
    Borne = LireTexte(AChamps, APremier + 1);
    TypCta = TypCtaValide(LireEntier(AChamps, APremier + 2));
    Position = LireTexte(AChamps, APremier + 3);
}

QString TContact::EcrireFichier() const
{
    // Writes five fields, the last a constant 0. This gives the stride of 5 that TRefCroise's
    // constructor uses to find its contact groups.
    return ChampEntier(Ord(TypNoNc)) + ChampTexte(Borne) + ChampEntier(TypCta) + ChampTexte(Position) + ChampEntier(0);
}

void TContact::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TContact>(Source);
    TypNoNc = s.TypNoNc;
    Borne = s.Borne;
    TypCta = s.TypCta;
    Position = s.Position;
}

TContact* TContact::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TContact>());
}

QString TContact::TexteInfo(int ACode) const
{
    switch (ACode) {
    case 0:
        // Short form. For pNO, type 2 and terminal "13" it gives "Contact N.O. - Temporisé - 13".
        return TexteNoNc(TypNoNc) + QStringLiteral(" - ") + NomTypCta(TypCta) + QStringLiteral(" - ") + Borne;
    case 1:
        return QStringLiteral("NO/NC=") + TexteNoNc(TypNoNc) + QStringLiteral(", Type=") + NomTypCta(TypCta) +
               QStringLiteral(", Borne=") + Borne + QStringLiteral(", Pos.=") + Position;
    default:
        return {};
    }
}

void TListContact::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Only code 1 sorts. Any other code leaves the order unchanged.
    if (ACode != 1)
        return;
    Sort([](const TObjet* a, const TObjet* b) {
        const auto* ca = static_cast<const TContact*>(a);
        const auto* cb = static_cast<const TContact*>(b);
        const int position = ComparerRepere(ca->Position, cb->Position);
        // The comparator returns a three-way int: the position text decides first, and the
        // terminal only breaks ties.
        return position != 0 ? position : ComparerRepere(ca->Borne, cb->Borne);
    });
}

// --- TRefCroise ------------------------------------------------------------

TRefCroise::TRefCroise(const QString& LigneFichier) : TRefCroise(ChampsLigne(LigneFichier)) {}

TRefCroise::TRefCroise(const ChampsLigne& champs)
{
    // Field layout: 0 folder, 1 file, 2 free flag, 3 to 7 the slave's ID, sheet, position, kind
    // and type, 8 the several-contacts flag. Field 9 is the 0 that EcrireFichier writes; it is
    // skipped here.
    Fichier.Dossier = LireTexte(champs, 0);
    Fichier.Fichier = LireTexte(champs, 1);
    Libre = LireBooleen(champs, 2);
    Esclave.ID = LireEntier(champs, 3);
    Esclave.Folio = LireEntier(champs, 4);
    Esclave.Position = LireTexte(champs, 5);
    Esclave.TypNoNc = EnumDepuisOrdinal<TPosRefCroise>(LireEntier(champs, 6), pNone);
    Esclave.TypCta = TypCtaValide(LireEntier(champs, 7));
    Contacts.Plusieurs = LireBooleen(champs, 8);
    // Five fields per contact follow the "0" of field 9; an incomplete last
    // group still counts when its first four fields are there.
    if (champs.size() > 10) {
        // The count truncates. A 20-field line gives (20-10)/5 = 2 groups, starting at fields 10
        // and 15. A line of ten fields or fewer leaves the contact list empty.
        const int groupes = static_cast<int>((champs.size() - 10) / 5);
        // A bad contact field raises from the middle of the constructor: the
        // owning list, a member already made, frees the contacts read before.
        for (int g = 0; g < groupes; ++g)
            Contacts.LCt.AddPossede(std::make_unique<TContact>(champs, 10 + 5 * g));
    }
}

QString TRefCroise::EcrireFichier() const
{
    // Writes the fields in the constructor's order, with the 0 at field 9, then each contact's
    // five fields. A reference with two contacts makes a 20-field line.
    QString ligne = ChampTexte(Fichier.Dossier) + ChampTexte(Fichier.Fichier) + ChampBooleen(Libre) +
                    ChampEntier(Esclave.ID) + ChampEntier(Esclave.Folio) + ChampTexte(Esclave.Position) +
                    ChampEntier(Ord(Esclave.TypNoNc)) + ChampEntier(Esclave.TypCta) +
                    ChampBooleen(Contacts.Plusieurs) + ChampEntier(0);
    for (TObjet* o : Contacts.LCt)
        ligne += static_cast<const TContact*>(o)->EcrireFichier();
    return ligne;
}

TRefCroise* TRefCroise::Dupliquer() const
{
    return CopieDupliquee(*this, std::make_unique<TRefCroise>());
}

void TRefCroise::DupliquerDans(TRefCroise& Cible) const
{
    // AssignAutre leaves the contacts out, so the contacts and their Plusieurs flag are copied
    // separately here.
    Cible.AssignAutre(*this);
    Contacts.LCt.Dupliquer(Cible.Contacts.LCt);
    Cible.Contacts.Plusieurs = Contacts.Plusieurs;
}

void TRefCroise::AssignAutre(const TRefCroise& Source)
{
    Fichier = Source.Fichier;
    Libre = Source.Libre;
    Esclave = Source.Esclave;
}

void TRefCroise::LibererEsclave()
{
    Libre = true;
    // Returns the slave fields to those of a free reference: ID 0, sheet -1, no position, pNone
    // and type 0. The contacts are freed as well.
    Esclave = TEsclaveRefCroise{0, -1, QString(), pNone, 0};
    Contacts.Plusieurs = false;
    Contacts.LCt.FreeObjetPointe();
}

void TRefCroise::AffecterContact(const TSymbole& Se)
{
    // The old contacts are freed first, so Se's copies replace them instead of adding to them.
    // Plusieurs comes from Se's settings, not from Se's list.
    Contacts.LCt.FreeObjetPointe();
    Se.LCt().Dupliquer(Contacts.LCt);
    Contacts.Plusieurs = Se.RefCroiseHorsPlace().Contact.Plusieur;
}

QString TRefCroise::PathName() const
{
    // Joins with a backslash: folder "Relais" and file "K1" give "Relais\K1". RefCroiseLibre and
    // HasRefCroiseIdem compare these texts.
    return Fichier.Dossier + QLatin1Char('\\') + Fichier.Fichier;
}

QString TRefCroise::TexteInfo(const QString& ATexteFolio) const
{
    return ATexteFolio + QStringLiteral(", ") + PathName() + QStringLiteral(", Libre=") + TexteBooleen(Libre, 2) +
           QStringLiteral(", Esclave: ID=") + IntToStr(Esclave.ID) + QStringLiteral(", Position=") +
           Esclave.Position + QStringLiteral(", NO/NC=") + TexteNoNc(Esclave.TypNoNc) + QStringLiteral(", Type=") +
           NomTypCta(Esclave.TypCta);
}

QString TRefCroise::TexteInfoMenu() const
{
    const QString t = Esclave.Position + QStringLiteral(" [") + Fichier.Fichier + QLatin1Char(']');
    // A placed reference gets an arrow prefix, for example "--> 13-14 [K1]". A free one shows only
    // the position and file.
    return NonLibre() ? QStringLiteral("--> ") + t : t;
}

void TListRefCroise::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Only code 1 sorts.
    if (ACode != 1)
        return;
    Sort([](const TObjet* a, const TObjet* b) {
        const auto* ra = static_cast<const TRefCroise*>(a);
        const auto* rb = static_cast<const TRefCroise*>(b);
        if (ra->Esclave.Folio != rb->Esclave.Folio)
            return ra->Esclave.Folio < rb->Esclave.Folio ? -1 : 1;
        return ComparerTexte(ra->Esclave.Position, rb->Esclave.Position);
    });
}

QString TexteNoNc(TPosRefCroise ATypNoNc)
{
    switch (ATypNoNc) {
    case pNone: return QStringLiteral("Néant");
    case pNO: return QStringLiteral("Contact N.O.");
    case pNC: return QStringLiteral("Contact N.C.");
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}

QString TexteNatRefCroise(TNatRefCroise ANature)
{
    switch (ANature) {
    case nNone: return QStringLiteral("Aucune");
    case nMaitre: return QStringLiteral("Maître");
    case nEsclave: return QStringLiteral("Esclave");
    }
    return {};
}

// --- Cross-reference operations of the symbol -------------------------------

namespace {

// The settings a new symbol starts with; the members left out keep their value.
void InitialiserRefCroise(TParamRefCroise& rc)
{
    // Identity -1 and nature nNone make the symbol neither master nor slave. Master ID -1 links it
    // to no master.
    rc.ID = -1;
    rc.Nature = nNone;
    rc.Maitre = TMaitreRefCroise{-1, 0, 0};
    TTabSymbole& t = rc.Tableau;
    // The table starts 5 columns wide, which is what AffecterNbX gives while rBo is hidden. It
    // sits at (1200, 400) and shows rFo, rHo and rPa: AffP = 1 | 4 | 8 = 13.
    t.nbX = 5;
    t.nbY = 0;
    t.Pos = {1200, 400};
    t.AffP = EnsembleAffPosition(rFo) | EnsembleAffPosition(rHo) | EnsembleAffPosition(rPa);
    // Made once: every symbol starts with them.
    static const TexteCompact no = QStringLiteral("NO");
    static const TexteCompact nc = QStringLiteral("NC");
    t.NO = no;
    t.NC = nc;
    // The default font gets height 200. The line gets colour 0, width 10 and solid style.
    t.Police = PoliceParDefaut;
    t.Police.Haut = 200;
    t.Trait.ColorT = 0;
    t.Trait.Width = 10;
    t.Trait.StyleL = pSolid;
    rc.Affichage = aCroix;
    rc.TypNoNc = pNone;
    rc.TypCta = 0;
    rc.Contact = TContactRefCroise{false, false};
}

} // namespace

const TParamRefCroise& TSymbole::RefCroiseParDefaut()
{
    // The lambda builds the defaults on the first call only. Every later call returns the same
    // object.
    static const TParamRefCroise initiale = [] {
        TParamRefCroise rc;
        InitialiserRefCroise(rc);
        return rc;
    }();
    return initiale;
}

void TSymbole::InitRefC_Complet()
{
    // Frees the references only when the rare record exists. Without the record, LRe reads as
    // empty, so no record is made just to be emptied.
    if (m_rares)
        m_rares->LRe.FreeObjetPointe();
    // Without settings of its own the symbol has the initial ones but for the table's place.
    if (!RefCroisePropre()) {
        // A symbol without settings of its own already reads the defaults, so only its table place
        // is reset, to (1200, 400).
        m_places.TableauRefC = RefCroiseParDefaut().Tableau.Pos;
        return;
    }
    // Copies the symbol's settings, resets them and stores them back through SetRefCroise. Members
    // that InitialiserRefCroise does not set keep the symbol's values.
    TParamRefCroise rc = *RefCroisePropre();
    InitialiserRefCroise(rc);
    SetRefCroise(rc);
}

void TSymbole::InitRefC_SupLien()
{
    if (m_rares)
        m_rares->LRe.FreeObjetPointe();
    if (!RefCroisePropre())
        return;
    // Unlike InitRefC_Complet, this undoes only the link: identity, nature, master and table size
    // are reset. Display, fonts, line, columns and contact type are kept.
    TParamRefCroise rc = *RefCroisePropre();
    rc.ID = -1;
    rc.Nature = nNone;
    rc.Maitre = TMaitreRefCroise{-1, 0, 0};
    rc.Tableau.nbX = 5;
    rc.Tableau.nbY = 0;
    SetRefCroise(rc);
}

void TSymbole::AffecterNbX()
{
    // The table has 7 columns when rBo is shown and 5 otherwise. The value is written only when it
    // differs, so an unchanged symbol does not go through RefCroiseModifiable.
    const int nbX = DansAffPosition(RefCroiseHorsPlace().Tableau.AffP, rBo) ? 7 : 5;
    if (RefCroiseHorsPlace().Tableau.nbX != nbX)
        RefCroiseModifiable().Tableau.nbX = nbX;
}

void TSymbole::PositionnerRefC()
{
    TTaille t;
    CalculerTaille(t, true);
    // Centres the table under the drawing, 400 below its bottom edge. Xmin 0, Xmax 2000 and Ymax
    // 1500 give (1000, 1900).
    PlaceTableauRefC() = {AddChecked(t.Xmin, SubChecked(t.Xmax, t.Xmin) / 2), AddChecked(t.Ymax, 400)};
}

void TSymbole::PlacerRefCroiseSousChampVisible()
{
    const int dernier = DernierChampVisible();
    // Acts only in list display (aListe) and only when DernierChampVisible names a field; 0 means
    // there is none.
    if (RefCroiseHorsPlace().Affichage != aListe || dernier == 0)
        return;
    const TChamp& c = Champ[dernier];
    // Places the table at the field's X, 100 below the bottom of its text. A field at Y 3000 with
    // height 200 puts the table at Y 3300.
    PlaceTableauRefC() = {c.Pos.X, AddChecked(AddChecked(c.Pos.Y, c.Police->Haut), 100)};
}

void TSymbole::ModifierPositionHRefC(TAffRefCroise AffRefCroise)
{
    // Shifts the table 1000 to the right only when the symbol uses the given display.
    if (RefCroiseHorsPlace().Affichage == AffRefCroise) {
        TPoint& place = PlaceTableauRefC();
        place.X = AddChecked(place.X, 1000);
    }
}

bool TSymbole::PathMaitre() const
{
    const QString& d = Divers.Fichier.Dossier;
    return Contient(QStringLiteral("--- m"), d, true) || Contient(QStringLiteral("+++ m"), d, true);
}

bool TSymbole::PathEsclave() const
{
    const QString& d = Divers.Fichier.Dossier;
    return Contient(QStringLiteral("--- x"), d, true) || Contient(QStringLiteral("+++ x"), d, true);
}

bool TSymbole::IsFuturMaitre() const
{
    // A future master must be taken into account and have either a master folder or "bobine" in
    // its file name, in any case. A future slave needs no such test, and "contact" is matched
    // exactly as written.
    return IsPrisEnCompte() &&
           (PathMaitre() || Divers.Fichier.Fichier.toLower().contains(QStringLiteral("bobine")));
}

bool TSymbole::IsFuturEsclave() const
{
    return PathEsclave() || Divers.Fichier.Fichier.contains(QStringLiteral("contact"));
}

bool TSymbole::LiaisonMaitreEsclave(const TSymbole& S) const
{
    // A link holds in either direction, but only between a master and a slave whose master ID is
    // the master's own ID. Two masters or two slaves never link.
    if (IsMaitre() && S.IsEsclave())
        return S.RefCroiseHorsPlace().Maitre.ID == RefCroiseHorsPlace().ID;
    if (IsEsclave() && S.IsMaitre())
        return RefCroiseHorsPlace().Maitre.ID == S.RefCroiseHorsPlace().ID;
    return false;
}

namespace {

// The cross-reference group of a symbol: a master's own identity, a slave's master's.
int GroupeRefCroise(const TSymbole& s)
{
    // Puts a master and all of its slaves, and slaves of the same master, in one group.
    return s.IsMaitre() ? s.RefCroiseHorsPlace().ID : s.RefCroiseHorsPlace().Maitre.ID;
}

} // namespace

bool TSymbole::LiaisonMemeRefCroise(const TSymbole& S) const
{
    // This test matters: two symbols with no nature would otherwise match, since a master ID of -1
    // equals -1.
    if (RefCroiseHorsPlace().Nature == nNone || S.RefCroiseHorsPlace().Nature == nNone)
        return false;
    return GroupeRefCroise(*this) == GroupeRefCroise(S);
}

bool TSymbole::LiaisonMaitreValide(const TSymbole& Se, QString& AInfo) const
{
    // Treats this symbol as the master and Se as the slave. The first failing case fills AInfo,
    // which stays empty on success.
    AInfo.clear();
    if (IsEsclave()) {
        AInfo = QStringLiteral("le symbole maître choisi est déjà esclave");
        return false;
    }
    if (Se.IsMaitre()) {
        AInfo = QStringLiteral("le symbole esclave choisi est déjà maître");
        return false;
    }
    if (Se.IsEsclave()) {
        AInfo = QStringLiteral("le symbole esclave choisi est déjà esclave");
        return false;
    }
    return true;
}

int TSymbole::RefCroiseLibre(const QString& APathName) const
{
    // Returns the index of the first free reference whose path matches, or -1 when there is none.
    for (int i = 0; i < LRe().Count(); ++i) {
        const TRefCroise* r = LRe().RefCroise(i);
        if (r->Libre && TextesEgaux(r->PathName(), APathName, true))
            return i;
    }
    return -1;
}

int TSymbole::NbRefCroisePlace() const
{
    int n = 0;
    for (TObjet* o : LRe())
        if (static_cast<const TRefCroise*>(o)->NonLibre())
            n = AddChecked(n, 1);
    return n;
}

int TSymbole::NbRefCroiseLibre() const
{
    return SubChecked(LRe().Count(), NbRefCroisePlace());
}

int TSymbole::NbContact() const
{
    int n = 0;
    // Counts the contacts of every reference, placed or free.
    for (TObjet* o : LRe())
        n = AddChecked(n, static_cast<const TRefCroise*>(o)->Contacts.LCt.Count());
    return n;
}

int TSymbole::NbContactPlace() const
{
    int n = 0;
    for (TObjet* o : LRe()) {
        const auto* r = static_cast<const TRefCroise*>(o);
        if (r->NonLibre())
            n = AddChecked(n, r->Contacts.LCt.Count());
    }
    return n;
}

int TSymbole::NbContactLibre() const
{
    return SubChecked(NbContact(), NbContactPlace());
}

bool TSymbole::HasRefCroiseIdem() const
{
    // Compares each pair once, n(n-1)/2 comparisons, and stops at the first duplicate path.
    for (int i = 0; i < LRe().Count(); ++i)
        for (int j = i + 1; j < LRe().Count(); ++j)
            if (TextesEgaux(LRe().RefCroise(i)->PathName(), LRe().RefCroise(j)->PathName(), true))
                return true;
    return false;
}

bool TSymbole::MaitreSurFolio(const TSetFolio& ASetFolio) const
{
    return IsFolioValideDansSet(RefCroiseHorsPlace().Maitre.Folio, ASetFolio);
}

bool TSymbole::RefCroiseSurFolio() const
{
    // A master is on its sheet when every placed slave shares that sheet, and also when no slave
    // is placed. A slave is on its sheet when its master's sheet is its own. A symbol with neither
    // nature gives false.
    if (IsMaitre()) {
        for (TObjet* o : LRe()) {
            const auto* r = static_cast<const TRefCroise*>(o);
            if (r->NonLibre() && r->Esclave.Folio != Folio())
                return false;
        }
        return true;
    }
    if (IsEsclave())
        return Folio() == RefCroiseHorsPlace().Maitre.Folio;
    return false;
}

namespace {

// A name taken from a document that may become one component of a library
// path: no separator, no "." or ".." that would climb out of the folder.
bool ComposantCheminSur(const QString& nom, bool videAccepte)
{
    // An empty name is accepted only when videAccepte is set: the folder may be empty, the file
    // name may not.
    if (nom.isEmpty())
        return videAccepte;
    if (nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    // Refuses separators of either kind and NUL, so the name stays a single path component.
    return !nom.contains(QLatin1Char('/')) && !nom.contains(QLatin1Char('\\')) && !nom.contains(QChar(0));
}

} // namespace

bool CheminSymboleBibliotheque(const QString& ARacine, const TDossierFichier& AFichier, QString& AChemin)
{
    AChemin.clear();
    // All name tests run before any file access.
    if (ARacine.isEmpty() || !ComposantCheminSur(AFichier.Dossier, true) || !ComposantCheminSur(AFichier.Fichier, false))
        return false;
    QString racine = ARacine;
    AjouterAntislash(racine);
    // An empty folder puts the file directly below the root: file "K1" gives "K1.xsy", while
    // folder "Relais" gives "Relais/K1.xsy".
    const QString nom = AFichier.Dossier.isEmpty() ? AFichier.Fichier + QStringLiteral(".xsy")
                                                   : AFichier.Dossier + QLatin1Char('/') + AFichier.Fichier +
                                                         QStringLiteral(".xsy");
    const QString chemin = CheminFichierSysteme(racine + nom);
    const QFileInfo info(chemin);
    if (!info.isFile())
        return false;
    // Even through links, the file read must lie below the library folder.
    const QString racineReelle = QFileInfo(CheminFichierSysteme(racine)).canonicalFilePath();
    const QString fichierReel = info.canonicalFilePath();
    if (racineReelle.isEmpty() || !fichierReel.startsWith(racineReelle + QLatin1Char('/')))
        return false;
    AChemin = chemin;
    return true;
}

void TSymbole::ActualiserRefCPourInfo()
{
    for (TObjet* o : LRe()) {
        auto* r = static_cast<TRefCroise*>(o);
        QString chemin;
        // Without a usable library file, the position text becomes the file name. Otherwise the
        // slave is read into a temporary symbol, and its pin text and contacts are copied.
        if (!CheminSymboleBibliotheque(DossierCAO.MV_RepSym1, r->Fichier, chemin)) {
            r->Esclave.Position = r->Fichier.Fichier;
            continue;
        }
        TSymbole esclave;
        esclave.LireFichier(chemin);
        r->Esclave.Position = esclave.TexteNumBroche();
        if (esclave.LCt().IsNotVide()) {
            r->AffecterContact(esclave);
            // AffecterContact took Plusieurs from the slave's settings. Here it is forced to true
            // whenever the slave has contacts.
            r->Contacts.Plusieurs = true;
        }
    }
}
