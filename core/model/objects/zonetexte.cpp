/*
 * Reads, writes, measures and edits text zones, and acts on lists of them. A zone's line is the
 * common start (anchor, sheet, alignment, font), an optional attribute, then one field per line;
 * notes reuse the start and line helpers with their own middle fields. The list class sorts,
 * gathers fonts, checks for fonts that are not installed, and selects, modifies or counts
 * attributes, filtering by sheet set where asked.
 */
#include "core/model/objects/zonetexte.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/objects/policeabsente.h"
#include "core/model/objects/texte.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/fonts.h"

#include <algorithm>
#include <limits>

TZoneTexte::TZoneTexte(int AFolio) : TCustomTexte(AFolio)
{
    // Zones read from a file start from this font before LireDebutLigne replaces it.
    Police = TPolice{QStringLiteral("Arial"), 400, 0, clBlack, TFontStyles()};
}

TZoneTexte::TZoneTexte(const QString& LigneFichier) : TZoneTexte(0)
{
    Lire(LigneFichier);
}

TZoneTexte::TZoneTexte(const ChampsLigne& champs) : TZoneTexte(0)
{
    Lire(champs);
}

void TZoneTexte::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TZoneTexte::Lire(const ChampsLigne& champs)
{
    LireDebutLigne(champs);
    // Starts at the end of the line so that an unknown form flag reads no lines.
    int premiereLigne = static_cast<int>(champs.size());
    // Field 9 gives the form. With 0, the older form, the attribute is reset and the lines start
    // at field 10. With 1, the current form, the attribute is at 10, its ID at 11 and the lines
    // start at 12. Any other value keeps the attribute the zone had and leaves it with no line.
    switch (LireEntier(champs, 9)) {
    case 0:
        InitAttribut();
        premiereLigne = 10;
        break;
    case 1:
        Attribut.Valeur = EnumDepuisOrdinal<TAttributTexte>(LireEntier(champs, 10), atVisible);
        Attribut.ID = LireTexte(champs, 11);
        premiereLigne = 12;
        break;
    default:
        break;
    }
    LireLignes(champs, premiereLigne);
}

QString TZoneTexte::EcrireFichier(TFormatZone AFormat) const
{
    QString t = EcrireDebutLigne();
    // The older form writes a 0 flag and no attribute, so reading it back resets the attribute
    // through InitAttribut.
    if (AFormat == fzAncien)
        t += ChampEntier(0);
    else
        t += ChampEntier(1) + ChampEntier(Ord(Attribut.Valeur)) + ChampTexte(Attribut.ID);
    return t + EcrireLignes();
}

void TZoneTexte::LireDebutLigne(const ChampsLigne& champs)
{
    // Lines are cleared here so that reading again over a zone replaces its lines instead of
    // adding to them.
    Line.clear();
    Pos = LirePoint(champs, 0);
    FFolio = LireEntier(champs, 2);
    AlignH = LireEntier(champs, 3);
    Police = LirePolice(champs, 4);
}

void TZoneTexte::LireLignes(const ChampsLigne& champs, int APremier)
{
    // The fields are split where they lie: only the lines kept become strings.
    const qsizetype n = champs.size() - APremier;
    // A line that ends at or before APremier leaves the zone with no line.
    if (n <= 0)
        return;
    if (n > LignesZoneTexteMax)
        NoterCorrectionLecture(
            QStringLiteral("zone de texte de %1 lignes coupée à %2").arg(n).arg(LignesZoneTexteMax));
    // Example: 150000 line fields keep the first 100000, and the cut is noted once.
    const qsizetype gardees = std::min<qsizetype>(n, LignesZoneTexteMax);
    Line.reserve(gardees);
    for (qsizetype i = 0; i < gardees; ++i)
        Line.append(LireTexte(champs, static_cast<int>(APremier + i)));
}

QString TZoneTexte::EcrireDebutLigne() const
{
    return TextePoint(Pos) + ChampEntier(FFolio) + ChampEntier(AlignH) + TexteDepuisPolice(Police);
}

QString TZoneTexte::EcrireLignes() const
{
    QString t;
    for (const QString& l : Line)
        t += ChampTexte(l);
    return t;
}

void TZoneTexte::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TZoneTexte>(Source);
    TCustomTexte::Assign(s);
    Line = s.Line;
}

TZoneTexte* TZoneTexte::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TZoneTexte>(0));
}

bool TZoneTexte::HasLienWeb(QString& Lien) const
{
    for (const QString& l : Line) {
        if (TrouverURL(l, Lien))
            return true;
    }
    return false;
}

int TZoneTexte::TailleX() const
{
    // A scratch canvas, so that measuring changes no font on a caller's canvas.
    Canvas brouillon;
    int w = 0;
    for (const QString& l : Line)
        w = std::max(w, LargeurTexte(brouillon, l, Police));
    return w;
}

void TZoneTexte::CalculerTaille(TTaille& Taille) const
{
    const int w = TailleX();
    // The X bounds come from the widest line and the alignment.
    BordsSelonAlignement(Taille, w);
    Taille.Ymin = Pos.Y;
    // Thousands of lines of the largest font reach past the coordinates: the
    // box stops at their end, as the drawing does.
    const qint64 bas = qint64(Pos.Y) + qint64(Line.size()) * Police.Haut;
    Taille.Ymax = static_cast<int>(std::clamp<qint64>(bas, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

bool TZoneTexte::StringOK() const
{
    for (const QString& l : Line) {
        if (!TexteSansCaractereInterdit(l))
            return false;
    }
    return true;
}

void TZoneTexte::TransformerEnRetourChariot(QChar ARetourChariot)
{
    if (Line.isEmpty())
        return;
    // Lines after the first are dropped: only the first is split, so a single line "a|b" split at
    // '|' becomes the two lines "a" and "b".
    Line = SeparerChamps(Line.first(), ARetourChariot);
}

QString TZoneTexte::LigneUnique() const
{
    return Line.join(QLatin1Char(' '));
}

QString TZoneTexte::LigneMultiple() const
{
    return Line.join(QStringLiteral("\r\n"));
}

void TZoneTexte::AddPolice(QStringList& AListePolice) const
{
    AjouterSiAbsent(AListePolice, Police.Nom);
}

void TZoneTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    if (!FontFamilyInstalled(Police.Nom))
        Police.Nom = ANewPolice;
}

void TZoneTexte::VerifierTaillePolice()
{
    if (Police.Haut == 0)
        Police.Haut = PoliceDefaut.Haut;
}

QString TZoneTexte::TexteInfo(const QString& ATexteFolio) const
{
    QString t = ATexteFolio + QStringLiteral(", ") + TextePolice(Police) + QStringLiteral(", ") +
                TexteAlignement(AlignH) + QStringLiteral(", ") + TexteInfoAttribut(Attribut) + QStringLiteral(", \"");
    // Each line is followed by ", ", the last one included: lines a and b give "a, b, " inside the
    // quotes.
    for (const QString& l : Line)
        t += l + QStringLiteral(", ");
    return t + QStringLiteral("\"");
}

namespace {

const TZoneTexte* Z(const TObjet* o)
{
    // Assumes every object of the list is a text zone; notes, which derive from TZoneTexte, fit
    // too.
    return static_cast<const TZoneTexte*>(o);
}

QString PremiereLigne(const TObjet* o)
{
    const QStringList& l = Z(o)->Line;
    // A zone with no line sorts as an empty first line.
    return l.isEmpty() ? QString() : l.first();
}

} // namespace

void TListZoneTexte::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // The alphabetic option is not used; codes 2 and 3 sort alike, and any other code leaves the
    // order as it is.
    switch (ACode) {
    case 1:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerValeurs(Z(a)->Pos.Y, Z(b)->Pos.Y); });
        break;
    case 2:
    case 3:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(PremiereLigne(a), PremiereLigne(b)); });
        break;
    case 4:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerRepere(PremiereLigne(a), PremiereLigne(b)); });
        break;
    case 5:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerValeurs(Z(a)->Folio(), Z(b)->Folio()); });
        break;
    case 6:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(Z(a)->Police.Nom, Z(b)->Police.Nom); });
        break;
    case 7:
        Sort([](const TObjet* a, const TObjet* b) {
            return ComparerValeurs(Ord(Z(a)->Attribut.Valeur), Ord(Z(b)->Attribut.Valeur));
        });
        break;
    case 8:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(Z(a)->Attribut.ID, Z(b)->Attribut.ID); });
        break;
    default:
        break;
    }
}

void TListZoneTexte::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    for (int i = 0; i < Count(); ++i) {
        // Only zones on a sheet of the set add their font, and each name is added once.
        if (IsFolioValideDansSet(Zone(i)->Folio(), ASetFolio))
            Zone(i)->AddPolice(AListePolice);
    }
}

void TListZoneTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        Zone(i)->RemplacerPoliceAbs(ANewPolice);
}

void TListZoneTexte::VerifierTaillePolice()
{
    for (int i = 0; i < Count(); ++i)
        Zone(i)->VerifierTaillePolice();
}

void TListZoneTexte::VerifierPoliceAbs() const
{
    for (int i = 0; i < Count(); ++i) {
        TZoneTexte* z = Zone(i);
        // Each zone whose font is not installed is recorded with its first line (or an empty
        // text), its font name, sheet and anchor.
        if (!FontFamilyInstalled(z->Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(z, QStringLiteral("Zone de texte"),
                                                z->Line.isEmpty() ? QString() : z->Line.first(), z->Police.Nom,
                                                z->Folio(), z->Pos);
    }
}

void TListZoneTexte::SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID,
                                          TListZoneTexte& LCible) const
{
    for (int i = 0; i < Count(); ++i) {
        TZoneTexte* z = Zone(i);
        // The zones themselves go into LCible, which then shares them with this list.
        if (z->SelectionneParAttribut(ASelection, AAttribut, AID))
            LCible.Add(z);
    }
}

void TListZoneTexte::ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID)
{
    for (int i = 0; i < Count(); ++i)
        Zone(i)->ModifierAttributSelon(ASelection, ANewAttribut, ANewID);
}

int TListZoneTexte::NbID(const TSetFolio& ASetFolio, const QString& AID) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        // Counts the zones on the given sheets that carry AID.
        if (IsFolioValideDansSet(Zone(i)->Folio(), ASetFolio) && Zone(i)->HasID(AID))
            ++n;
    }
    return n;
}
