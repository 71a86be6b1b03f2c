// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/objects/entrebus.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/model/document/setfolio.h"
#include "core/platform/checked.h"

#include <cmath>

TEntreBus::TEntreBus(TPoint AA1, TPoint AA2, const QString& AText, int ATaille) : TAvecFolio(0)
{
    A1 = AA1;
    A2 = AA2;
    Text = AText;
    Taille = ATaille;
    DeterminerSens();
}

TEntreBus::TEntreBus(const QString& LigneFichier) : TAvecFolio(0)
{
    Lire(LigneFichier);
}

TEntreBus::TEntreBus(const ChampsLigne& AChamps) : TAvecFolio(0)
{
    Lire(AChamps);
}

void TEntreBus::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TEntreBus::Lire(const ChampsLigne& champs)
{
    // Every field is read into a local before any member changes, so a read that raises leaves the
    // entry as it was.
    const TPoint a1 = LirePoint(champs, 0);
    const TPoint a2 = LirePoint(champs, 2);
    const QString texte = LireTexte(champs, 4);
    const int sens = LireEntier(champs, 5);
    const int folio = LireEntier(champs, 6);
    const int taille = LireEntier(champs, 7);
    const TPolice police = LirePolice(champs, 8);
    A1 = a1;
    A2 = a2;
    Text = texte;
    FFolio = folio;
    Taille = taille;
    Police = police;
    if (sens >= Ord(TSens::haut) && sens <= Ord(TSens::gauche))
        Sens = static_cast<TSens>(sens);
    else
        DeterminerSens();
}

QString TEntreBus::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TEntreBus::EcrireChamps(LigneChamps& L) const
{
    // The order matches Lire's indices: A1, A2, text, direction, sheet, size, font, then a final 0
    // that Lire does not read.
    L.Point(A1).Point(A2).Texte(Text).Entier(Ord(Sens)).Entier(FFolio).Entier(Taille).Police(Police).Entier(0);
}

void TEntreBus::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TEntreBus>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Text = s.Text;
    Sens = s.Sens;
    Taille = s.Taille;
    Police = s.Police;
}

TEntreBus* TEntreBus::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TEntreBus>(FFolio));
}

void TEntreBus::Agrandir(double Coef, bool Plus, TDirHV)
{
    AgrandirPoint(A1, Plus, Coef);
    AgrandirPoint(A2, Plus, Coef);
    // The font height scales with the ends, so the text keeps its size against the entry; Taille,
    // and with it the slant, stays as it was.
    Police.Haut = AgrandirValeur(Police.Haut, Plus, Coef);
}

bool TEntreBus::DansRectangle(TPoint, TPoint) const
{
    return false;
}

void TEntreBus::Deplacer(TPoint Dep)
{
    DecalerPoint(A1, Dep);
    DecalerPoint(A2, Dep);
}

void TEntreBus::Miroir2D(TPoint, bool) {}

void TEntreBus::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
    // Only the four directions are in the cycle below, and the search would run past its end for
    // any other, so such a direction keeps its value while the ends still turn.
    if (Ord(Sens) > Ord(TSens::gauche))
        return;
    // The directions in clockwise order on the screen.
    static constexpr TSens cycle[4] = {TSens::haut, TSens::droite, TSens::bas, TSens::gauche};
    int rang = 0;
    while (cycle[rang] != Sens)
        ++rang;
    // Angle rounds to whole quarter turns, halves away from zero: 90 gives 1, 45 gives 1, -270
    // gives -3. The second modulo keeps the index in 0 to 3 for negative counts: from droite, rank
    // 1, with -270, (1 - 3) % 4 is -2, plus 4 gives 2, so bas.
    const long long quarts = std::llround(Angle / 90.0);
    Sens = cycle[((rang + quarts) % 4 + 4) % 4];
}

int TEntreBus::Decalage() const
{
    // Ajuster and PointCoude both use this offset, so the slanted end and the bend agree.
    return MulChecked(Taille, 50);
}

void TEntreBus::DeterminerSens()
{
    // Any difference in Y wins, even when X differs more: A2 at larger Y gives bas, at smaller Y
    // haut. Only a horizontal entry goes by X, and equal ends give gauche.
    if (A1.Y != A2.Y)
        Sens = A1.Y < A2.Y ? TSens::bas : TSens::haut;
    else
        Sens = A1.X < A2.X ? TSens::droite : TSens::gauche;
}

void TEntreBus::Ajuster()
{
    // Each call shifts A2 across the direction by the offset again: for haut with Taille 2, A2.X
    // grows by 100. A direction outside the four leaves A2 unchanged.
    const int d = Decalage();
    switch (Sens) {
    case TSens::haut: A2.X = AddChecked(A2.X, d); break;
    case TSens::bas: A2.X = SubChecked(A2.X, d); break;
    case TSens::droite: A2.Y = AddChecked(A2.Y, d); break;
    case TSens::gauche: A2.Y = SubChecked(A2.Y, d); break;
    default: break;
    }
}

void TEntreBus::AjusterOrientationPolice()
{
    if (Sens == TSens::haut || Sens == TSens::bas)
        Police.Angle = 90;
    else if (Sens == TSens::droite || Sens == TSens::gauche)
        Police.Angle = 0;
}

TPoint TEntreBus::PointCoude() const
{
    // The bend lies on A1's line, the offset short of A2's level: for haut with A2.Y 100 and
    // Taille 1, it is at Y 150 under A1.X.
    const int d = Decalage();
    switch (Sens) {
    case TSens::haut: return {A1.X, AddChecked(A2.Y, d)};
    case TSens::bas: return {A1.X, SubChecked(A2.Y, d)};
    case TSens::droite: return {SubChecked(A2.X, d), A1.Y};
    case TSens::gauche: return {AddChecked(A2.X, d), A1.Y};
    default: return A1;
    }
}

void TEntreBus::DeplacerA1(TPoint Dep)
{
    // Dep (10, 20) on a vertical entry moves both ends 10 in X, then A1 alone 20 in Y.
    if (IsVerticale()) {
        Deplacer({Dep.X, 0});
        A1.Y = AddChecked(A1.Y, Dep.Y);
    } else {
        Deplacer({0, Dep.Y});
        A1.X = AddChecked(A1.X, Dep.X);
    }
}

void TEntreBus::DeplacerA2(TPoint Dep)
{
    if (IsVerticale())
        A2.Y = AddChecked(A2.Y, Dep.Y);
    else
        A2.X = AddChecked(A2.X, Dep.X);
}

void TEntreBus::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t);
    // Puts the box's corner half the spare room in from RXmin and RYmin: a box from X 10, 40 wide,
    // in 0 to 100 gives dx = 0 + 60 / 2 - 10 = 20. A box wider than the range starts before RXmin.
    const int dx = SubChecked(
        AddChecked(RXmin, SubChecked(SubChecked(RXmax, RXmin), SubChecked(t.Xmax, t.Xmin)) / 2), t.Xmin);
    const int dy = SubChecked(
        AddChecked(RYmin, SubChecked(SubChecked(RYmax, RYmin), SubChecked(t.Ymax, t.Ymin)) / 2), t.Ymin);
    Deplacer({dx, dy});
}

void TEntreBus::AssignCarac(const TEntreBus& Source)
{
    Police = Source.Police;
    Taille = Source.Taille;
}

bool TEntreBus::Repeter(const TEntreBus& New, TRepeatEn& Reb) const
{
    // Entries of a series share the coordinate across the bus: A1.X for a horizontal entry, A1.Y
    // for a vertical one.
    if (New.Sens != Sens || New.Taille != Taille)
        return false;
    const bool horizontale = Sens == TSens::droite || Sens == TSens::gauche;
    if (horizontale ? New.A1.X != A1.X : New.A1.Y != A1.Y)
        return false;
    QString prefixe, nouveauPrefixe;
    int numero = 0, nouveauNumero = 0;
    if (!SeparerPrefixeNumero(Text, prefixe, numero) || !SeparerPrefixeNumero(New.Text, nouveauPrefixe, nouveauNumero))
        return false;
    if (prefixe != nouveauPrefixe)
        return false;
    Reb.Sens = New.Sens;
    Reb.Taille = New.Taille;
    Reb.Fixe = prefixe;
    // The step counts from New: numbers 3 then 5 with A1.Y 100 then 160 on a horizontal entry give
    // IncV 2, Ini 5, IncY 60 and IncX 0.
    Reb.IncV = SubChecked(nouveauNumero, numero);
    Reb.Ctr = 0;
    Reb.Ini = nouveauNumero;
    if (horizontale) {
        Reb.IncX = 0;
        Reb.IncY = SubChecked(New.A1.Y, A1.Y);
    } else {
        Reb.IncX = SubChecked(New.A1.X, A1.X);
        Reb.IncY = 0;
    }
    return true;
}

void TEntreBus::CalculerTaille(TTaille& ATaille) const
{
    ATaille = TailleDepuisPoints(A1, A2);
}

QString TEntreBus::TexteInfo() const
{
    return TexteNumFolio(FFolio, 2) + QStringLiteral(", Pos=") + TextePointCrochets(A1) + TextePointCrochets(A2) +
           QStringLiteral(", Text=") + Text + QStringLiteral(", Taille=") + QString::number(Taille) +
           QStringLiteral(", Sens=") + QString::number(Ord(Sens)) + QStringLiteral(", ") + TextePolice(Police);
}

void TDeleteE::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TDeleteE>(Source);
    E = s.E;
    AutoConnect = s.AutoConnect;
}

TDeleteE* TDeleteE::Dupliquer() const
{
    return new TDeleteE(AutoConnect, E);
}

void TDeleteE::DupliquerDans(TDeleteE& Cible) const
{
    // Unlike Dupliquer and Assign, which share the pointer, Cible gets its own copy of the entry;
    // a null E stays null.
    Cible.E = E ? E->Dupliquer() : nullptr;
    Cible.AutoConnect = AutoConnect;
}
