// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/objects/labele.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/setfolio.h"

#include <array>

QString TexteTypeLabel(TTypeLabel ATipe)
{
    // The table is in the order of TTypeLabel's ordinals. The check below keeps noms[ATipe] inside
    // its nine entries.
    static const std::array<const char*, 9> noms = {
        "simple", "droite", "gauche", "entrée D", "sortie G", "E/S G", "entrée G", "sortie D", "E/S D",
    };
    if (!OrdinalValide<TTypeLabel>(Ord(ATipe)))
        return QString();
    return QString::fromUtf8(noms[ATipe]);
}

int ComparerNomNaturel(const QString& A, const QString& B)
{
    return ComparerRepere(A, B);
}

// Only the font height is set; the rest of the font stays PoliceDefaut.
TLabele::TLabele(TPoint APos, const QString& AText, TTypeLabel ATipe, int AHPolice) : TCustomPFNoeud(0)
{
    SetPos(APos);
    Text = AText;
    Tipe = ATipe;
    Police.Haut = AHPolice;
}

TLabele::TLabele(const QString& LigneFichier) : TCustomPFNoeud(0)
{
    Lire(LigneFichier);
}

TLabele::TLabele(const ChampsLigne& AChamps) : TCustomPFNoeud(0)
{
    Lire(AChamps);
}

void TLabele::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TLabele::Lire(const ChampsLigne& champs)
{
    // Fields: point from 0, text 2, shape 3, sheet 4, font from 5. They are all read before any
    // member is set, so one that raises leaves the label unchanged.
    const TPoint p = LirePoint(champs, 0);
    const QString texte = LireTexte(champs, 2);
    const int tipe = LireEntier(champs, 3);
    const int folio = LireEntier(champs, 4);
    const TPolice police = LirePolice(champs, 5);
    SetPos(p);
    Text = texte;
    // An ordinal outside the nine shapes, such as 12, becomes la_sim.
    Tipe = EnumDepuisOrdinal<TTypeLabel>(tipe, la_sim);
    FFolio = folio;
    Police = police;
}

QString TLabele::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TLabele::EcrireChamps(LigneChamps& L) const
{
    // The field order matches Lire, with the shape written as its ordinal and a final 0 that is
    // not read back.
    L.Point(Pos()).Texte(Text).Entier(Ord(Tipe)).Entier(FFolio).Police(Police).Entier(0);
}

void TLabele::Assign(const TAncetre& Source)
{
    // The base copies the sheet and point; text, shape and font follow.
    const auto& s = SourceDe<TLabele>(Source);
    TCustomPFNoeud::Assign(s);
    Text = s.Text;
    Tipe = s.Tipe;
    Police = s.Police;
}

TLabele* TLabele::Dupliquer() const
{
    // A new label on the same sheet, then filled from this one by CopieAssignee.
    return CopieAssignee(std::make_unique<TLabele>(FFolio));
}

void TLabele::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomPFNoeud::Agrandir(Coef, Plus, AdirHV);
    // The point is scaled by the base class, and the font height then by the same coefficient and
    // direction.
    Police.Haut = AgrandirValeur(Police.Haut, Plus, Coef);
}

void TLabele::CalculerTaille(TTaille& Taille) const
{
    // The same 500 square whatever the length of the text or the font height.
    Taille = TailleCarre(Pos(), 500);
}

QString TLabele::TexteInfo() const
{
    return TexteNumFolio(FFolio, 2) + QStringLiteral(", Pos=") + TextePointCrochets(Pos()) + QStringLiteral(", Type=") +
           TexteTypeLabel(Tipe) + QStringLiteral(", Text=") + Text + QStringLiteral(", ") + TextePolice(Police);
}

bool TListLab::LabelPresent(const QString& S) const
{
    return LabelExiste(S) != nullptr;
}

TLabele* TListLab::LabelExiste(const QString& ALabel) const
{
    // Returns the first label whose text matches exactly; a later label with the same name is not
    // reached.
    for (int i = 0; i < Count(); ++i) {
        if (Label(i)->Text == ALabel)
            return Label(i);
    }
    return nullptr;
}

bool TListLab::LabelExiste(const QString& ALabel, TListObjet& LResult) const
{
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        if (Label(i)->Text == ALabel)
            LResult.Add(Label(i));
    }
    return LResult.IsNotVide();
}

int TListLab::NombreLabelDeNom(const QString& ANom) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (Label(i)->Text == ANom)
            ++n;
    }
    return n;
}

TLabele* TListLab::PointSurLabel(TPoint Pg, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        TLabele* l = Label(i);
        if (l->Folio() == Fe && l->Pos() == Pg)
            return l;
    }
    return nullptr;
}

void TListLab::TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha)
{
    // Any code other than 1 leaves the order as it is.
    if (ACode != 1)
        return;
    const bool naturel = ATriAlpha == taAlphaN;
    // The comparator gives the three-way result of the chosen compare function. With taAlphaN,
    // "N2" sorts before "N10".
    Sort([naturel](const TObjet* a, const TObjet* b) {
        const QString& ta = static_cast<const TLabele*>(a)->Text;
        const QString& tb = static_cast<const TLabele*>(b)->Text;
        return naturel ? ComparerNomNaturel(ta, tb) : ComparerTexte(ta, tb);
    });
}
