// The footprint file (".cps"): the layout program's format, read through the
// line reading of the document and symbol files. Footprint files are shared
// between users, so every enumeration is checked on reading: a value this
// program does not know rejects the file with the line named.
#define QT_USE_QSTRINGBUILDER
#include "core/model/libraries/composant.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/version.h"
#include "core/model/files/controlefichier.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbolefichier.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

namespace {

const QString SecVersionCps = QStringLiteral("#Version");
const QString SecAutreCps = QStringLiteral("#Autre");
const QString SecContourCps = QStringLiteral("#Contour");
const QString SecArcCps = QStringLiteral("#Arc");
const QString SecZoneDessinCps = QStringLiteral("#ZoneDessin");
const QString SecPastilleCps = QStringLiteral("#Pastille");
const QString SecTexteComCps = QStringLiteral("#TexteCom");

// Far beyond any board, so that the extents and the preview's arithmetic stay
// within integers whatever a file holds.
constexpr int DimensionMaxCps = 10'000'000;

// Checks the value against the enumeration before the cast, so no member ever holds an ordinal the
// program does not know; the message counts fields from 1, so index 6 is reported as "champ 7".
template <typename E>
E OrdinalLuCps(const ChampsLigne& c, int i, const QString& quoi)
{
    const int v = LireEntier(c, i);
    if (!OrdinalValide<E>(v))
        throw EConvertError(QStringLiteral("%1 hors limites (champ %2): %3").arg(quoi).arg(i + 1).arg(v));
    return static_cast<E>(v);
}

// Both bounds are inclusive: with min 0 and max 359, both 0 and 359 pass and 360 is refused.
int EntierBorneCps(const ChampsLigne& c, int i, int min, int max, const QString& quoi)
{
    const int v = LireEntier(c, i);
    if (v < min || v > max)
        throw EConvertError(QStringLiteral("%1 hors limites (champ %2): %3, attendu de %4 à %5")
                                .arg(quoi)
                                .arg(i + 1)
                                .arg(v)
                                .arg(min)
                                .arg(max));
    return v;
}

// Every position in the file passes through here, held to -10,000,000 to 10,000,000 on each axis.
int CoordonneeCps(const ChampsLigne& c, int i)
{
    return EntierBorneCps(c, i, -DimensionMaxCps, DimensionMaxCps, QStringLiteral("Coordonnée"));
}

// A pad size takes three fields in a row (width, height, shape), so the pad's three sizes start at
// fields 9, 12 and 15.
TDimPastille DimLueCps(const ChampsLigne& c, int i)
{
    TDimPastille d;
    d.L = EntierBorneCps(c, i, 0, DimensionMaxCps, QStringLiteral("Largeur de pastille"));
    d.H = EntierBorneCps(c, i + 1, 0, DimensionMaxCps, QStringLiteral("Hauteur de pastille"));
    d.Forme = OrdinalLuCps<TForme>(c, i + 2, QStringLiteral("Forme de pastille"));
    return d;
}

// Writes the fields in the order DimLueCps reads them back.
QString DimEcriteCps(const TDimPastille& d)
{
    return ChampEntier(d.L) + ChampEntier(d.H) + ChampEntier(Ord(d.Forme));
}

// A section read: its marker, and the lines up to the next marker line, which
// must be there (a file cut inside its last section is refused).
class SectionCps {
public:
    // A section that is absent is accepted here; only one present without a marker after it is
    // refused.
    SectionCps(const QString& nom, const SectionsBloc& source) : m_lecteur(nom, source)
    {
        const qsizetype m = source.Marqueur(nom);
        if (m >= 0 && source.FinSection(m) >= source.Lignes().size())
            throw ELigneBloc(static_cast<int>(source.Lignes().size() - 1), nom,
                             QStringLiteral("la section n'est suivie d'aucune marque: le fichier est coupé avant "
                                            "\"%1\"")
                                 .arg(NomFinSection));
    }
    const LecteurSection& operator*() const { return m_lecteur; }
    const LecteurSection* operator->() const { return &m_lecteur; }

private:
    LecteurSection m_lecteur;
};

// Each remaining line of the section becomes one object of type T.
template <typename T>
void LireObjetsCps(const QString& nom, const SectionsBloc& source, TListObjet& liste)
{
    const SectionCps section(nom, source);
    if (!section->Presente())
        return;
    section->LireTout(0, [&](const QString& l) {
        // The object stays owned by the unique_ptr until the list takes it, so it is freed if Add
        // throws.
        auto o = std::make_unique<T>(l);
        liste.Add(o.release());
    });
}

// An empty list writes neither marker nor lines, and reading accepts the missing section.
void EcrireObjetsCps(QStringList& sl, const QString& nom, const TListObjet& liste,
                     QString (*ligne)(const TObjet&))
{
    if (liste.IsVide())
        return;
    sl.append(LigneMarqueur(nom));
    for (TObjet* o : liste)
        sl.append(ligne(*o));
}

} // namespace

// --- Pad line --------------------------------------------------------------

TPastille::TPastille(const QString& S)
{
    // Field 21 is read once before any member is set, so a line too short for it is met before
    // this pad changes.
    const ChampsLigne c(S);
    // The width of field 20 is written, never read; the size of the Gerber
    // rule comes after it.
    LireTexte(c, 21);
    Pos = {CoordonneeCps(c, 0), CoordonneeCps(c, 1)};
    Numero = LireEntier(c, 2);
    Reseau = LireEntier(c, 3);
    StateR = OrdinalLuCps<TStateRoutage>(c, 4, QStringLiteral("État de routage"));
    Nom = LireTexte(c, 5);
    Genre = OrdinalLuCps<TGenreBroche>(c, 6, QStringLiteral("Genre de pastille"));
    // Faces form a bit set: any combination of the bits in MasqueSetFace is accepted, and a value
    // above the mask is refused.
    Face = static_cast<TSetFace>(EntierBorneCps(c, 7, 0, MasqueSetFace, QStringLiteral("Faces de pastille")));
    FaceIdem = LireBooleen(c, 8);
    DimCu = DimLueCps(c, 9);
    DimCo = DimLueCps(c, 12);
    DimTP = DimLueCps(c, 15);
    Gerber = OrdinalLuCps<TPGerber>(c, 18, QStringLiteral("Règle Gerber"));
    Autre.Metal = OrdinalLuCps<TAMetal>(c, 19, QStringLiteral("Métallisation"));
    // Field 20 is skipped on reading, so the width is always 0 after a read and is written back as
    // 0.
    Autre.Largeur = 0;
    DGerber = LireEntier(c, 21);
}

QString TPastille::EcrireFichier() const
{
    // Fields go out at the indices the constructor reads: position 0–1, sizes 9–17, Gerber rule
    // 18, metal 19, width 20, DGerber 21. The trailing 0 is field 22, which the constructor never
    // reads.
    return TextePoint(Pos) + ChampEntier(Numero) + ChampEntier(Reseau) + ChampEntier(Ord(StateR)) + ChampTexte(Nom) +
           ChampEntier(Ord(Genre)) + ChampEntier(Face) + ChampBooleen(FaceIdem) + DimEcriteCps(DimCu) +
           DimEcriteCps(DimCo) + DimEcriteCps(DimTP) + ChampEntier(Ord(Gerber)) + ChampEntier(Ord(Autre.Metal)) +
           ChampEntier(Autre.Largeur) + ChampEntier(DGerber) + ChampEntier(0);
}

// --- Footprint lines -------------------------------------------------------

void TComposant::LireDivers(const QString& S)
{
    const ChampsLigne c(S);
    // Field 11 is the last one every line needs, since the orientation is read from it below;
    // fields 12 and 13 are optional.
    LireTexte(c, 11);
    Divers.ID = LireEntier(c, 0);
    Divers.Face = OrdinalLuCps<TFace>(c, 1, QStringLiteral("Face du composant"));
    Divers.ReserveI = LireEntier(c, 2);
    Divers.Prix = LireEntier(c, 3);
    Divers.NomFichier = LireTexte(c, 4);
    Divers.NomType = LireTexte(c, 5);
    Divers.Designator = LireTexte(c, 6);
    Divers.Special = OrdinalLuCps<TSpecialPN>(c, 7, QStringLiteral("Genre spécial"));
    Divers.Fabriquant = LireTexte(c, 8);
    Divers.Image = LireTexte(c, 9);
    Divers.Commentaire = LireTexte(c, 10);
    Divers.Trf.Orientation = EntierBorneCps(c, 11, 0, 359, QStringLiteral("Orientation"));
    // A line with only 12 fields gets no mirror, and one with fewer than 14 fields gets visible
    // text.
    Divers.Trf.Miroir2D = c.size() >= 13 ? LireBooleen(c, 12) : false;
    Divers.TexteVisible = c.size() >= 14 ? LireBooleen(c, 13) : true;
}

QString TComposant::EcrireDivers() const
{
    // Writes all 14 fields that are read, plus a trailing 0 as field 14, so a line written here
    // always takes the optional branches above.
    return ChampEntier(Divers.ID) + ChampEntier(Ord(Divers.Face)) + ChampEntier(Divers.ReserveI) +
           ChampEntier(Divers.Prix) + ChampTexte(Divers.NomFichier) + ChampTexte(Divers.NomType) +
           ChampTexte(Divers.Designator) + ChampEntier(Ord(Divers.Special)) + ChampTexte(Divers.Fabriquant) +
           ChampTexte(Divers.Image) + ChampTexte(Divers.Commentaire) + ChampEntier(Divers.Trf.Orientation) +
           ChampBooleen(Divers.Trf.Miroir2D) + ChampBooleen(Divers.TexteVisible) + ChampEntier(0);
}

void TComposant::LireChamp(int AIndex, const QString& S)
{
    // The symbol reader fills the field, then its position is read again from fields 1 and 2 so
    // that it is held to the footprint's coordinate bounds.
    TChamp c = LireChampSymbole(S);
    c.Pos = {EntierBorneCps(ChampsLigne(S), 1, -DimensionMaxCps, DimensionMaxCps, QStringLiteral("Coordonnée")),
             EntierBorneCps(ChampsLigne(S), 2, -DimensionMaxCps, DimensionMaxCps, QStringLiteral("Coordonnée"))};
    Champ[AIndex] = c;
}

QString TComposant::EcrireChamp(int AIndex) const
{
    return LigneChampSymbole(Champ[AIndex]);
}

// --- Reading ---------------------------------------------------------------

void TComposant::Lire(const QStringList& SLSource)
{
    QStringList lignes = SLSource;
    // Empty lines are dropped before the sections are located.
    lignes.removeIf([](const QString& l) { return l.isEmpty(); });
    const SectionsBloc source(lignes);

    const SectionCps autre(SecAutreCps, source);
    if (autre->Presente()) {
        if (autre->Nombre() < 6)
            autre->Lire(5, [](const QString&) {});
        autre->Lire(0, [&](const QString& l) {
            const ChampsLigne c(l);
            Origine = {CoordonneeCps(c, 0), CoordonneeCps(c, 1)};
        });
        autre->Lire(1, [&](const QString& l) { LireDivers(l); });
        for (int i = 1; i <= 4; ++i)
            autre->Lire(1 + i, [&](const QString& l) { LireChamp(i, l); });
    }
    // Each object section may be absent, and an absent section adds nothing.
    LireObjetsCps<TContour>(SecContourCps, source, LCo);
    LireObjetsCps<TArc>(SecArcCps, source, LAr);
    LireObjetsCps<TZoneDessin>(SecZoneDessinCps, source, LZo);
    LireObjetsCps<TPastille>(SecPastilleCps, source, LPa);
    LireObjetsCps<TTexte>(SecTexteComCps, source, LTe);
}

void TComposant::LireFichier(const QString& FName)
{
    // Objects already held are freed first, so the lists end up holding only what this file holds.
    ClearFreeObjet(true);
    QStringList lignes;
    QList<int> numeros;
    QString erreur;
    // Next to each kept line, numeros holds its number in the file.
    if (!ChargerLignesFichier(CheminFichierSysteme(FName), lignes, numeros, erreur))
        throw EInOutError(QStringLiteral("Lecture du fichier empreinte \"%1\" impossible: %2").arg(FName, erreur));
    const QString prefixe = QStringLiteral("Fichier empreinte \"%1\": ").arg(FName);
    try {
        Lire(lignes);
    } catch (const ELigneBloc& e) {
        // The line as the file numbers it, empty lines included.
        throw EConvertError(prefixe + QStringLiteral("section \"%1\", ligne %2: %3\r%4")
                                          .arg(e.Section)
                                          .arg(numeros.value(e.Indice, e.Indice + 1))
                                          .arg(ExtraitCourt(lignes.value(e.Indice), 200), e.Detail));
    } catch (const EConvertError& e) {
        // Other conversion errors name the file only, not the line.
        throw EConvertError(prefixe + e.Message());
    }
}

// --- Writing ---------------------------------------------------------------

void TComposant::Ecrire(QStringList& SLResult) const
{
    SLResult.append(LigneMarqueur(SecAutreCps));
    SLResult.append(TextePoint(Origine));
    SLResult.append(EcrireDivers());
    for (int i = 1; i <= 4; ++i)
        SLResult.append(EcrireChamp(i));
    EcrireObjetsCps(SLResult, SecContourCps, LCo,
                    [](const TObjet& o) { return static_cast<const TContour&>(o).EcrireFichier(); });
    EcrireObjetsCps(SLResult, SecArcCps, LAr, [](const TObjet& o) { return static_cast<const TArc&>(o).EcrireFichier(); });
    EcrireObjetsCps(SLResult, SecZoneDessinCps, LZo,
                    [](const TObjet& o) { return static_cast<const TZoneDessin&>(o).EcrireFichier(); });
    EcrireObjetsCps(SLResult, SecPastilleCps, LPa,
                    [](const TObjet& o) { return static_cast<const TPastille&>(o).EcrireFichier(); });
    EcrireObjetsCps(SLResult, SecTexteComCps, LTe,
                    [](const TObjet& o) { return static_cast<const TTexte&>(o).EcrireFichier(); });
    // Every section read must be followed by a marker, so without this end marker the last section
    // would be refused as cut.
    SLResult.append(LigneMarqueur(NomFinSection));
}

QStringList TComposant::LignesFichier(const TVersionLogiciel& V) const
{
    QStringList lignes;
    // The header and the #Version section go before #Autre; Lire reads none of them.
    lignes.append(EnTeteFichierComposant);
    lignes.append(LigneMarqueur(SecVersionCps));
    lignes.append(TexteVersionCourte(V));
    lignes.append(ChampTexte(TexteIdentifiant()) + ChampTexte(EditeurFichierComposant));
    lignes.append(ChampTexte(TexteVersionLogiciel(V)));
    Ecrire(lignes);
    return lignes;
}

bool TComposant::EcrireFichier(const QString& FName, const TVersionLogiciel& V, QString* erreur) const
{
    // On failure, false is returned with the reason in erreur.
    return SauverListeAnsi(LignesFichier(V), CheminFichierSysteme(FName), erreur);
}
