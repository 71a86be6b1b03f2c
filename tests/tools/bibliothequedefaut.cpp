#include "tests/tools/bibliothequedefaut.h"

#include "core/analysis/stimuli.h"
#include "core/foundation/version.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"

#include <QDir>

#include <cmath>

namespace {

// Everything lies on the 4 mm grid around the origin, so that pins meet
// wires at every snap step.
constexpr TColor CouleurCorps = 0x000080;
constexpr int Epaisseur = 20;

void Trait(TSymbole& S, int x1, int y1, int x2, int y2)
{
    TContour c({x1, y1}, {x2, y2}, CouleurCorps);
    c.Width = Epaisseur;
    S.AjouterContour(c);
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
    S.Rares().LAr.Add(a);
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
    S.Rares().LZo.Add(z);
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

// Analogue, neither input nor output, unless told otherwise: the parts here
// are passive or drive no net on their own.
TBroche* Broche(TSymbole& S, const QString& num, TPoint pos, TSens sens, int lg, const QString& nom = {},
                TGenreBroche genre = TGenreBroche::simpl, TTypeBrocheF f = TTypeBrocheF::neutre,
                TTypeBrocheE e = TTypeBrocheE::analogique, TTypeBrocheT t = TTypeBrocheT::tNone)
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
    auto* b = new TBroche(num, pos, pnom, pnum, genre, sens, nom, lg, f, e, t, TTypeBrocheP::prNone);
    S.LBr.Add(b);
    return b;
}

// What the circuit writes after the symbol's nodes, and the model card that
// line names, if any.
void Simulation(TSymbole& S, const QString& chaine, const QString& carte = {})
{
    S.ChaineZendral = chaine;
    if (!carte.isEmpty())
        S.Rares().LWi.AddPossede(std::make_unique<TZendral>(ParamCarteModele, QStringLiteral("Modèle SPICE"), carte));
}

// Field 3: the through-hole footprint, one of the footprints shipped.
void Empreinte(TSymbole& S, const QString& nom)
{
    S.Champ[3].Text = nom;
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
    S->Champ[1].Police.Modifier([&](TPolice& p) { p.Haut = 250; });
    S->Champ[2].Text = valeur;
    S->Champ[2].Pos = posValeur;
    S->Champ[2].Police.Modifier([&](TPolice& p) { p.Haut = 250; });
    S->Champ[2].Visible = !valeur.isEmpty();
    return S;
}

std::unique_ptr<TSymbole> Resistance()
{
    auto S = Nouveau(QStringLiteral("R"), QStringLiteral("R"), {-400, -560}, QStringLiteral("10k"), {-400, 220});
    Rectangle(*S, -400, -160, 400, 160);
    Broche(*S, QStringLiteral("1"), {-800, 0}, TSens::gauche, 400);
    Broche(*S, QStringLiteral("2"), {800, 0}, TSens::droite, 400);
    Empreinte(*S, QStringLiteral("AXIAL-0.4"));
    Simulation(*S, QStringLiteral("<valeur>"));
    return S;
}

std::unique_ptr<TSymbole> Potentiometre()
{
    auto S = Resistance();
    S->Champ[2].Text = QStringLiteral("10k");
    S->Champ[1].Pos = {-1200, -560};
    // One symbol gives one element line: the track between the ends is
    // simulated, the wiper stays outside.
    Broche(*S, QStringLiteral("3"), {0, -800}, TSens::haut, 400, {}, TGenreBroche::simpl, TTypeBrocheF::neutre,
           TTypeBrocheE::eHorsSim);
    Empreinte(*S, QStringLiteral("POT-3"));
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
    Empreinte(*S, QStringLiteral("RADIAL-0.1"));
    Simulation(*S, QStringLiteral("<valeur>"));
    return S;
}

std::unique_ptr<TSymbole> Inductance()
{
    auto S = Nouveau(QStringLiteral("L"), QStringLiteral("L"), {-400, -560}, QStringLiteral("10u"), {-400, 120});
    for (int x : {-300, -100, 100, 300})
        Arc(*S, {x, 0}, 100, 0, 180);
    Broche(*S, QStringLiteral("1"), {-800, 0}, TSens::gauche, 400);
    Broche(*S, QStringLiteral("2"), {800, 0}, TSens::droite, 400);
    Empreinte(*S, QStringLiteral("AXIAL-0.4"));
    Simulation(*S, QStringLiteral("<valeur>"));
    return S;
}

// The value names the model: a circuit line "D1 A K 1N4148" and its card. An
// LED is a diode to the simulator, so it takes its letter.
std::unique_ptr<TSymbole> Diode(bool led)
{
    auto S = Nouveau(QStringLiteral("D"), QStringLiteral("D"), {-400, -640}, QString::fromLatin1(led ? "rouge" : "1N4148"),
                     {-400, 300});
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
    Empreinte(*S, QString::fromLatin1(led ? "LED-5MM" : "DO-35"));
    // A small-signal silicon diode: about 0.6 V at a milliampere. A red LED:
    // about 1.7 V at a milliampere, 1.9 V at 20 mA.
    Simulation(*S, QStringLiteral("<valeur>"),
               QString::fromLatin1(led ? ".model rouge D(IS=1e-19 N=1.8 RS=2 CJO=20p BV=5 IBV=10u)"
                                       : ".model 1N4148 D(IS=4n N=1.9 RS=0.6 CJO=4p M=0.33 TT=6n BV=100 IBV=100n)"));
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
    // Pins in the SPICE order C, B, E, as the TO-92 pads of these parts.
    Empreinte(*S, QStringLiteral("TO-92"));
    Simulation(*S, QStringLiteral("<valeur>"),
               QString::fromLatin1(npn ? ".model BC547 NPN(IS=1.8e-14 BF=290 VAF=63 BR=7 IKF=0.1 RB=10 RC=1 CJE=11p "
                                         "CJC=4p TF=0.6n TR=10n)"
                                       : ".model BC557 PNP(IS=2e-14 BF=250 VAF=45 BR=6 IKF=0.1 RB=10 RC=1 CJE=12p "
                                         "CJC=6p TF=0.7n TR=10n)"));
    return S;
}

// A supply is a DC source from its net to the ground; its value is the voltage.
std::unique_ptr<TSymbole> Alimentation(const QString& nom)
{
    auto S = Nouveau(QString(), nom, {-300, -800}, QStringLiteral("5"), {400, -800});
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

// A source whose waveform the stimulus editor sets: DC 5 V to start with. On
// the board it is where the supply comes in, a two-way terminal block.
std::unique_ptr<TSymbole> SourceTension()
{
    auto S = Nouveau(QStringLiteral("V"), QStringLiteral("V"), {600, -400}, QString(), {0, 0});
    S->Divers.Special = sStimuliV;
    Arc(*S, {0, 0}, 400, 0, 360);
    Trait(*S, -100, -200, 100, -200);
    Trait(*S, 0, -300, 0, -100);
    Trait(*S, -100, 200, 100, 200);
    Broche(*S, QStringLiteral("1"), {0, -800}, TSens::haut, 400, QStringLiteral("+"));
    Broche(*S, QStringLiteral("2"), {0, 800}, TSens::bas, 400, QStringLiteral("-"));
    Empreinte(*S, QStringLiteral("BORNIER-2"));
    Simulation(*S, ParamStimuli);
    S->Rares().LWi.AddPossede(std::make_unique<TZendral>(ParamStimuli, QStringLiteral("Stimuli"), QStringLiteral("dc 5")));
    return S;
}

// Pads and connectors are no circuit elements: their pins are outside the
// simulation, and a circuit holding them is told so.
std::unique_ptr<TSymbole> Pastille()
{
    auto S = Nouveau(QStringLiteral("TP"), QStringLiteral("TP"), {200, -500}, QString(), {0, 0});
    Arc(*S, {0, 0}, 150, 0, 360);
    Broche(*S, QStringLiteral("1"), {0, 0}, TSens::gauche, 0, {}, TGenreBroche::simpl, TTypeBrocheF::neutre,
           TTypeBrocheE::eHorsSim);
    Empreinte(*S, QStringLiteral("PASTILLE-2"));
    return S;
}

std::unique_ptr<TSymbole> Connecteur(int n)
{
    auto S = Nouveau(QStringLiteral("J"), QStringLiteral("J"), {0, -700}, QStringLiteral("CON%1").arg(n),
                     {0, n * 400 - 100});
    S->Divers.AfficherNumeroBroche = true;
    Rectangle(*S, 0, -200, 800, n * 400 - 200);
    for (int i = 0; i < n; ++i)
        Broche(*S, QString::number(i + 1), {-400, i * 400}, TSens::gauche, 400, {}, TGenreBroche::simpl,
               TTypeBrocheF::neutre, TTypeBrocheE::eHorsSim);
    Empreinte(*S, QStringLiteral("BARRETTE-1x%1").arg(n));
    return S;
}

// Four two-input NAND gates in one package, the supply pins on each gate.
// TTL logic; the supply pins are outside the simulation. No simulator string:
// four gates under one name make no single SPICE element, so a circuit holding
// it is told the symbol is not simulatable.
std::unique_ptr<TSymbole> Nand7400()
{
    auto S = Nouveau(QStringLiteral("U"), QStringLiteral("U"), {0, -1200}, QStringLiteral("7400"), {0, 900});
    S->Divers.AfficherNumeroBroche = true;
    Trait(*S, -800, -800, 0, -800);
    Trait(*S, -800, 800, 0, 800);
    Trait(*S, -800, -800, -800, 800);
    Arc(*S, {0, 0}, 800, 270, 90);
    const TTypeBrocheE dig = TTypeBrocheE::digital;
    const TTypeBrocheT ttl = TTypeBrocheT::ttl;
    Broche(*S, QStringLiteral("1"), {-1200, -400}, TSens::gauche, 400, QStringLiteral("A"), TGenreBroche::simpl,
           TTypeBrocheF::entree, dig, ttl);
    Broche(*S, QStringLiteral("2"), {-1200, 400}, TSens::gauche, 400, QStringLiteral("B"), TGenreBroche::simpl,
           TTypeBrocheF::entree, dig, ttl);
    Broche(*S, QStringLiteral("3"), {1200, 0}, TSens::droite, 400, QStringLiteral("Y"), TGenreBroche::negat,
           TTypeBrocheF::sortie, dig, ttl);
    Broche(*S, QStringLiteral("14"), {-400, -1200}, TSens::haut, 400, QStringLiteral("VCC"), TGenreBroche::alim,
           TTypeBrocheF::neutre, TTypeBrocheE::eHorsSim);
    Broche(*S, QStringLiteral("7"), {-400, 1200}, TSens::bas, 400, QStringLiteral("GND"), TGenreBroche::alim,
           TTypeBrocheF::neutre, TTypeBrocheE::eHorsSim);
    Empreinte(*S, QStringLiteral("DIP-14"));
    const int portes[4][3] = {{1, 2, 3}, {4, 5, 6}, {9, 10, 8}, {12, 13, 11}};
    for (const auto& p : portes) {
        auto* g = new TPorte;
        g->Table.fill(-1);
        g->Table[0] = p[0];
        g->Table[1] = p[1];
        g->Table[2] = p[2];
        g->Table[3] = 14;
        g->Table[4] = 7;
        S->Rares().LPo.Add(g);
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
    Ajouter(l, generique, "V (Source de tension)", SourceTension());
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
