#include "tests/tools/bibliothequedefaut.h"

#include "core/foundation/version.h"
#include "core/model/symbole.h"
#include "core/model/zonedessin.h"

#include <QDir>

#include <cmath>

namespace {

// Everything lies on the 4 mm grid around the origin, so that pins meet
// wires at every snap step.
constexpr TColor CouleurCorps = 0x000080;
constexpr int Epaisseur = 20;

void Trait(TSymbole& S, int x1, int y1, int x2, int y2)
{
    auto* c = new TContour({x1, y1}, {x2, y2}, CouleurCorps);
    c->Width = Epaisseur;
    S.LCo.Add(c);
}

void Rectangle(TSymbole& S, int x1, int y1, int x2, int y2)
{
    Trait(S, x1, y1, x2, y1);
    Trait(S, x2, y1, x2, y2);
    Trait(S, x2, y2, x1, y2);
    Trait(S, x1, y2, x1, y1);
}

void Arc(TSymbole& S, TPoint centre, int rayon, int debut, int fin)
{
    auto* a = new TArc(centre, rayon, debut, fin, Epaisseur, asExt);
    a->Trait.Color = CouleurCorps;
    a->Interieur.Color = CouleurCorps;
    S.LAr.Add(a);
}

void Zone(TSymbole& S, std::initializer_list<TPoint> points, bool pleine)
{
    auto* z = new TZoneDessin;
    for (TPoint p : points)
        z->LPt.AddPoint(p);
    z->Trait.Color = CouleurCorps;
    z->Trait.ColorDef = false;
    z->Interieur.Style = pleine ? bsSolid : bsClear;
    z->Interieur.Color = CouleurCorps;
    S.LZo.Add(z);
}

// An arrow head at B on a line coming from A, 1.5 mm long.
void Fleche(TSymbole& S, TPoint a, TPoint b)
{
    const double angle = std::atan2(double(b.Y - a.Y), double(b.X - a.X));
    const auto bout = [&](double ecart) {
        return TPoint{b.X - static_cast<int>(std::lround(150 * std::cos(angle + ecart))),
                      b.Y - static_cast<int>(std::lround(150 * std::sin(angle + ecart)))};
    };
    Zone(S, {b, bout(0.45), bout(-0.45)}, true);
}

TBroche* Broche(TSymbole& S, const QString& num, TPoint pos, TSens sens, int lg, const QString& nom = {},
                TGenreBroche genre = TGenreBroche::simpl, TTypeBrocheF f = TTypeBrocheF::entree)
{
    TPoint fin = pos;
    TPoint pnum;
    TPoint pnom;
    switch (sens) {
    case TSens::haut:
        fin.Y += lg;
        pnum = {pos.X + 60, pos.Y + lg / 2 - 120};
        pnom = {fin.X, fin.Y + 60};
        break;
    case TSens::bas:
        fin.Y -= lg;
        pnum = {pos.X + 60, pos.Y - lg / 2 - 120};
        pnom = {fin.X, fin.Y - 260};
        break;
    case TSens::droite:
        fin.X -= lg;
        pnum = {pos.X - lg / 2 - 60, pos.Y - 260};
        pnom = {fin.X - 80, fin.Y - 120};
        break;
    default:
        fin.X += lg;
        pnum = {pos.X + lg / 2 - 60, pos.Y - 260};
        pnom = {fin.X + 80, fin.Y - 120};
        break;
    }
    auto* b = new TBroche(num, pos, pnom, pnum, genre, sens, nom, lg, f, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                          TTypeBrocheP::prNone);
    S.LBr.Add(b);
    return b;
}

std::unique_ptr<TSymbole> Nouveau(const QString& designator, const QString& nom, TPoint posNom, const QString& valeur,
                                  TPoint posValeur)
{
    auto S = std::make_unique<TSymbole>();
    S->Origine = {0, 0};
    S->Divers.Designator = designator;
    S->Divers.AfficherNumeroBroche = false;
    S->Divers.AfficherNomBroche = false;
    S->Champ[1].Text = nom;
    S->Champ[1].Pos = posNom;
    S->Champ[1].Police.Haut = 250;
    S->Champ[2].Text = valeur;
    S->Champ[2].Pos = posValeur;
    S->Champ[2].Police.Haut = 250;
    S->Champ[2].Visible = !valeur.isEmpty();
    return S;
}

std::unique_ptr<TSymbole> Resistance()
{
    auto S = Nouveau(QStringLiteral("R"), QStringLiteral("R"), {-400, -560}, QStringLiteral("10k"), {-400, 220});
    Rectangle(*S, -400, -160, 400, 160);
    Broche(*S, QStringLiteral("1"), {-800, 0}, TSens::gauche, 400);
    Broche(*S, QStringLiteral("2"), {800, 0}, TSens::droite, 400);
    S->Champ[3].Text = QStringLiteral("R1/4W");
    return S;
}

std::unique_ptr<TSymbole> Potentiometre()
{
    auto S = Resistance();
    S->Champ[2].Text = QStringLiteral("10k");
    S->Champ[1].Pos = {-1200, -560};
    Broche(*S, QStringLiteral("3"), {0, -800}, TSens::haut, 400);
    Trait(*S, 0, -400, 0, -200);
    Fleche(*S, {0, -400}, {0, -170});
    return S;
}

std::unique_ptr<TSymbole> Condensateur()
{
    auto S = Nouveau(QStringLiteral("C"), QStringLiteral("C"), {-400, -760}, QStringLiteral("100n"), {-400, 380});
    Trait(*S, -100, -320, -100, 320);
    Trait(*S, 100, -320, 100, 320);
    Broche(*S, QStringLiteral("1"), {-800, 0}, TSens::gauche, 700);
    Broche(*S, QStringLiteral("2"), {800, 0}, TSens::droite, 700);
    return S;
}

std::unique_ptr<TSymbole> Inductance()
{
    auto S = Nouveau(QStringLiteral("L"), QStringLiteral("L"), {-400, -560}, QStringLiteral("10u"), {-400, 120});
    for (int x : {-300, -100, 100, 300})
        Arc(*S, {x, 0}, 100, 0, 180);
    Broche(*S, QStringLiteral("1"), {-800, 0}, TSens::gauche, 400);
    Broche(*S, QStringLiteral("2"), {800, 0}, TSens::droite, 400);
    return S;
}

std::unique_ptr<TSymbole> Diode(bool led)
{
    auto S = Nouveau(QString::fromLatin1(led ? "LED" : "D"), QString::fromLatin1(led ? "LED" : "D"), {-400, -640},
                     QString::fromLatin1(led ? "rouge" : "1N4148"), {-400, 300});
    Zone(*S, {{-200, -200}, {-200, 200}, {200, 0}}, false);
    Trait(*S, 200, -200, 200, 200);
    Trait(*S, -400, 0, -200, 0);
    Trait(*S, 200, 0, 400, 0);
    Broche(*S, QStringLiteral("1"), {-800, 0}, TSens::gauche, 400, QStringLiteral("A"));
    Broche(*S, QStringLiteral("2"), {800, 0}, TSens::droite, 400, QStringLiteral("K"));
    if (led) {
        Trait(*S, 0, -300, 200, -500);
        Fleche(*S, {0, -300}, {220, -520});
        Trait(*S, 150, -250, 350, -450);
        Fleche(*S, {150, -250}, {370, -470});
    }
    return S;
}

std::unique_ptr<TSymbole> Transistor(bool npn)
{
    const QString valeur = QString::fromLatin1(npn ? "BC547" : "BC557");
    auto S = Nouveau(QStringLiteral("Q"), QStringLiteral("Q"), {700, -400}, valeur, {700, 0});
    Arc(*S, {100, 0}, 500, 0, 360);
    Trait(*S, -100, -300, -100, 300);
    Trait(*S, -400, 0, -100, 0);
    Trait(*S, -100, -150, 400, -400);
    Trait(*S, -100, 150, 400, 400);
    // The emitter's arrow: outwards for NPN, inwards for PNP.
    if (npn)
        Fleche(*S, {-100, 150}, {400, 400});
    else
        Fleche(*S, {400, -400}, {-100, -150});
    const TSens haut = TSens::haut;
    const TSens bas = TSens::bas;
    Broche(*S, QStringLiteral("1"), {400, npn ? -800 : 800}, npn ? haut : bas, 400, QStringLiteral("C"));
    Broche(*S, QStringLiteral("2"), {-800, 0}, TSens::gauche, 400, QStringLiteral("B"));
    Broche(*S, QStringLiteral("3"), {400, npn ? 800 : -800}, npn ? bas : haut, 400, QStringLiteral("E"));
    return S;
}

std::unique_ptr<TSymbole> Alimentation(const QString& nom)
{
    auto S = Nouveau(QString(), nom, {-300, -800}, QString(), {0, 0});
    Trait(*S, -300, -400, 300, -400);
    Broche(*S, QStringLiteral("1"), {0, 0}, TSens::bas, 400, nom, TGenreBroche::alim);
    return S;
}

std::unique_ptr<TSymbole> Masse()
{
    auto S = Nouveau(QString(), QStringLiteral("GND"), {-300, 700}, QString(), {0, 0});
    S->Champ[1].Visible = false;
    Trait(*S, -300, 400, 300, 400);
    Trait(*S, -200, 500, 200, 500);
    Trait(*S, -100, 600, 100, 600);
    Broche(*S, QStringLiteral("1"), {0, 0}, TSens::haut, 400, QStringLiteral("GND"), TGenreBroche::alim);
    return S;
}

std::unique_ptr<TSymbole> Pastille()
{
    auto S = Nouveau(QStringLiteral("TP"), QStringLiteral("TP"), {200, -500}, QString(), {0, 0});
    Arc(*S, {0, 0}, 150, 0, 360);
    Broche(*S, QStringLiteral("1"), {0, 0}, TSens::gauche, 0);
    return S;
}

std::unique_ptr<TSymbole> Connecteur(int n)
{
    auto S = Nouveau(QStringLiteral("J"), QStringLiteral("J"), {0, -700}, QStringLiteral("CON%1").arg(n),
                     {0, n * 400 - 100});
    S->Divers.AfficherNumeroBroche = true;
    Rectangle(*S, 0, -200, 800, n * 400 - 200);
    for (int i = 0; i < n; ++i)
        Broche(*S, QString::number(i + 1), {-400, i * 400}, TSens::gauche, 400);
    return S;
}

// Four two-input NAND gates in one package, the supply pins on each gate.
std::unique_ptr<TSymbole> Nand7400()
{
    auto S = Nouveau(QStringLiteral("U"), QStringLiteral("U"), {0, -1200}, QStringLiteral("7400"), {0, 900});
    S->Divers.AfficherNumeroBroche = true;
    Trait(*S, -800, -800, 0, -800);
    Trait(*S, -800, 800, 0, 800);
    Trait(*S, -800, -800, -800, 800);
    Arc(*S, {0, 0}, 800, 270, 90);
    Broche(*S, QStringLiteral("1"), {-1200, -400}, TSens::gauche, 400, QStringLiteral("A"));
    Broche(*S, QStringLiteral("2"), {-1200, 400}, TSens::gauche, 400, QStringLiteral("B"));
    Broche(*S, QStringLiteral("3"), {1200, 0}, TSens::droite, 400, QStringLiteral("Y"), TGenreBroche::negat,
           TTypeBrocheF::sortie);
    Broche(*S, QStringLiteral("14"), {-400, -1200}, TSens::haut, 400, QStringLiteral("VCC"), TGenreBroche::alim);
    Broche(*S, QStringLiteral("7"), {-400, 1200}, TSens::bas, 400, QStringLiteral("GND"), TGenreBroche::alim);
    const int portes[4][3] = {{1, 2, 3}, {4, 5, 6}, {9, 10, 8}, {12, 13, 11}};
    for (const auto& p : portes) {
        auto* g = new TPorte;
        g->Table.fill(-1);
        g->Table[0] = p[0];
        g->Table[1] = p[1];
        g->Table[2] = p[2];
        g->Table[3] = 14;
        g->Table[4] = 7;
        S->LPo.Add(g);
    }
    S->Divers.PorteActive = 0;
    return S;
}

void Ajouter(std::vector<TSymboleBibliotheque>& l, const char* dossier, const char* nom, std::unique_ptr<TSymbole> s)
{
    l.push_back({QString::fromUtf8(dossier), QString::fromUtf8(nom), std::move(s)});
}

} // namespace

std::vector<TSymboleBibliotheque> CreerBibliothequeDefaut()
{
    std::vector<TSymboleBibliotheque> l;
    const char* generique = "Zendral - Générique";
    Ajouter(l, generique, "R (Résistance)", Resistance());
    Ajouter(l, generique, "C (Condensateur)", Condensateur());
    Ajouter(l, generique, "L (Inductance)", Inductance());
    Ajouter(l, generique, "D (Diode)", Diode(false));
    Ajouter(l, generique, "Q NPN (T bipolaire)", Transistor(true));
    Ajouter(l, generique, "Q PNP (T bipolaire)", Transistor(false));
    Ajouter(l, generique, "VCC", Alimentation(QStringLiteral("VCC")));
    Ajouter(l, generique, "VDD", Alimentation(QStringLiteral("VDD")));
    Ajouter(l, generique, "VGND", Masse());
    Ajouter(l, "résistance", "potentiomètre", Potentiometre());
    Ajouter(l, "Optique", "led", Diode(true));
    Ajouter(l, "Logique", "7400", Nand7400());
    Ajouter(l, "Connecteur - Point E_S", "pastille simple", Pastille());
    Ajouter(l, "Connecteur - Point E_S", "CON2", Connecteur(2));
    Ajouter(l, "Connecteur - Point E_S", "CON4", Connecteur(4));
    for (TSymboleBibliotheque& s : l)
        s.Symbole->AffecterPathName(s.Dossier + QLatin1Char('/') + s.Nom + QStringLiteral(".xsy"));
    return l;
}

bool EcrireBibliothequeDefaut(const QString& ADossier)
{
    for (TSymboleBibliotheque& s : CreerBibliothequeDefaut()) {
        const QString dossier = ADossier + QLatin1Char('/') + s.Dossier;
        if (!QDir().mkpath(dossier))
            return false;
        if (!s.Symbole->EcrireFichier(dossier + QLatin1Char('/') + s.Nom + QStringLiteral(".xsy"), VersionLogiciel))
            return false;
    }
    return true;
}
