#include "tests/tools/empreintesdefaut.h"

#include "core/foundation/version.h"
#include "core/model/libraries/composant.h"

#include <QDir>

namespace {

// Silkscreen strokes, 0.2 mm wide.
constexpr TColor CouleurSerigraphie = 0x000000;

void TraitEmp(TComposant& C, int x1, int y1, int x2, int y2)
{
    auto* c = new TContour({x1, y1}, {x2, y2}, CouleurSerigraphie);
    c->Width = 20;
    C.LCo.Add(c);
}

void RectangleEmp(TComposant& C, int x1, int y1, int x2, int y2)
{
    TraitEmp(C, x1, y1, x2, y1);
    TraitEmp(C, x2, y1, x2, y2);
    TraitEmp(C, x2, y2, x1, y2);
    TraitEmp(C, x1, y2, x1, y1);
}

// A surface-mounted pad on the copper side.
void PastilleCMS(TComposant& C, int numero, TPoint pos, int l, int h)
{
    auto* p = new TPastille(pos, numero);
    p->Face = FaceDans(fCu);
    p->DimCu = {l, h, fRect};
    p->DimCo = {0, 0, fRonde};
    p->DimTP = {0, 0, fRonde};
    C.LPa.Add(p);
}

// A through-hole pad alike on both sides; pad 1 is square.
void PastilleTrou(TComposant& C, int numero, TPoint pos, int diametre, int trou)
{
    auto* p = new TPastille(pos, numero);
    p->Face = FaceDans(fCu) | FaceDans(fCo);
    p->FaceIdem = true;
    p->DimCu = {diametre, diametre, numero == 1 ? fCarre : fRonde};
    p->DimCo = p->DimCu;
    p->DimTP = {trou, trou, fRonde};
    C.LPa.Add(p);
}

std::unique_ptr<TComposant> NouveauComposant(const QString& nom, const QString& designator, TFace face)
{
    auto c = std::make_unique<TComposant>();
    c->Champ[1].Text = nom;
    c->Champ[2].Text = QStringLiteral("Valeur");
    c->Divers.Face = face;
    c->Divers.NomFichier = nom;
    c->Divers.Designator = designator;
    c->Origine = {0, 0};
    return c;
}

// The fields above the outline's top edge.
void PlacerChamps(TComposant& C, int x, int yHaut)
{
    C.Champ[1].Pos = {x, yHaut - 700};
    C.PlacerChampSousChamp1();
}

std::unique_ptr<TComposant> DeuxBrochesCMS()
{
    // 0805: pads 1.0 × 1.3 mm, 1.9 mm apart.
    auto c = NouveauComposant(QStringLiteral("R0805"), QStringLiteral("R"), fCu);
    PastilleCMS(*c, 1, {-95, 0}, 100, 130);
    PastilleCMS(*c, 2, {95, 0}, 100, 130);
    RectangleEmp(*c, -180, -100, 180, 100);
    PlacerChamps(*c, -180, -100);
    return c;
}

std::unique_ptr<TComposant> DeuxBrochesTraversant()
{
    // Axial, 10.16 mm between the holes.
    auto c = NouveauComposant(QStringLiteral("AXIAL-0.4"), QStringLiteral("R"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 180, 80);
    PastilleTrou(*c, 2, {1016, 0}, 180, 80);
    RectangleEmp(*c, 200, -120, 816, 120);
    TraitEmp(*c, 0, 0, 200, 0);
    TraitEmp(*c, 816, 0, 1016, 0);
    PlacerChamps(*c, 0, -120);
    return c;
}

// Two holes 2.54 mm apart: small ceramic and film capacitors.
std::unique_ptr<TComposant> Radial()
{
    auto c = NouveauComposant(QStringLiteral("RADIAL-0.1"), QStringLiteral("C"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 160, 80);
    PastilleTrou(*c, 2, {254, 0}, 160, 80);
    RectangleEmp(*c, -130, -130, 384, 130);
    PlacerChamps(*c, -130, -130);
    return c;
}

// A glass diode, 7.62 mm between the holes; the band marks the cathode, pad 2.
std::unique_ptr<TComposant> Do35()
{
    auto c = NouveauComposant(QStringLiteral("DO-35"), QStringLiteral("D"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 180, 80);
    PastilleTrou(*c, 2, {762, 0}, 180, 80);
    RectangleEmp(*c, 170, -100, 592, 100);
    TraitEmp(*c, 520, -100, 520, 100);
    PlacerChamps(*c, 0, -120);
    return c;
}

// A 5 mm LED: anode pad 1, cathode pad 2 on the flat side.
std::unique_ptr<TComposant> Led5()
{
    auto c = NouveauComposant(QStringLiteral("LED-5MM"), QStringLiteral("D"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 180, 90);
    PastilleTrou(*c, 2, {254, 0}, 180, 90);
    RectangleEmp(*c, -123, -290, 377, 290);
    TraitEmp(*c, 377, -290, 327, -340);
    TraitEmp(*c, 327, -340, 327, 340);
    PlacerChamps(*c, -123, -340);
    return c;
}

// A TO-92 transistor with its leads bent to 2.54 mm; pads 1, 2, 3 as the pins
// read on the flat face.
std::unique_ptr<TComposant> To92()
{
    auto c = NouveauComposant(QStringLiteral("TO-92"), QStringLiteral("Q"), fCuCo);
    for (int i = 0; i < 3; ++i)
        PastilleTrou(*c, 1 + i, {254 * i, 0}, 160, 80);
    RectangleEmp(*c, -120, -120, 628, 120);
    TraitEmp(*c, -120, 120, 628, 120);
    TraitEmp(*c, -60, -260, 568, -260);
    TraitEmp(*c, -120, -120, -60, -260);
    TraitEmp(*c, 628, -120, 568, -260);
    PlacerChamps(*c, -120, -260);
    return c;
}

// A trimmer: the track's ends 1 and 2 in a row 5.08 mm apart, the wiper 3
// in front of their middle.
std::unique_ptr<TComposant> Pot3()
{
    auto c = NouveauComposant(QStringLiteral("POT-3"), QStringLiteral("R"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 180, 100);
    PastilleTrou(*c, 2, {508, 0}, 180, 100);
    PastilleTrou(*c, 3, {254, -508}, 180, 100);
    RectangleEmp(*c, -200, -700, 708, 200);
    PlacerChamps(*c, -200, -700);
    return c;
}

std::unique_ptr<TComposant> Sot23()
{
    auto c = NouveauComposant(QStringLiteral("SOT-23"), QStringLiteral("Q"), fCu);
    PastilleCMS(*c, 1, {-95, 110}, 80, 90);
    PastilleCMS(*c, 2, {95, 110}, 80, 90);
    PastilleCMS(*c, 3, {0, -110}, 80, 90);
    RectangleEmp(*c, -150, -70, 150, 70);
    PlacerChamps(*c, -150, -160);
    return c;
}

std::unique_ptr<TComposant> So8()
{
    // 1.27 mm pitch, rows 5.4 mm apart; pin 1 at the bottom left.
    auto c = NouveauComposant(QStringLiteral("SO-8"), QStringLiteral("U"), fCu);
    for (int i = 0; i < 4; ++i) {
        PastilleCMS(*c, 1 + i, {-190 + 127 * i, 270}, 60, 155);
        PastilleCMS(*c, 8 - i, {-190 + 127 * i, -270}, 60, 155);
    }
    RectangleEmp(*c, -245, -195, 245, 195);
    TraitEmp(*c, -245, 120, -170, 195);
    PlacerChamps(*c, -245, -350);
    return c;
}

// Pins 1 to n/2 along the bottom from the left, the others back along the
// top; 2.54 mm pitch, rows 7.62 mm apart.
std::unique_ptr<TComposant> Dip(int n)
{
    auto c = NouveauComposant(QStringLiteral("DIP-%1").arg(n), QStringLiteral("U"), fCuCo);
    const int m = n / 2;
    for (int i = 0; i < m; ++i) {
        PastilleTrou(*c, 1 + i, {254 * i, 0}, 160, 80);
        PastilleTrou(*c, n - i, {254 * i, -762}, 160, 80);
    }
    const int xfin = 254 * (m - 1);
    RectangleEmp(*c, -127, -635, xfin + 127, -127);
    TraitEmp(*c, -127, -481, -27, -381);
    TraitEmp(*c, -27, -381, -127, -281);
    PlacerChamps(*c, -127, -890);
    return c;
}

std::unique_ptr<TComposant> Barrette(int n)
{
    auto c = NouveauComposant(QStringLiteral("BARRETTE-1x%1").arg(n), QStringLiteral("J"), fCuCo);
    for (int i = 0; i < n; ++i)
        PastilleTrou(*c, 1 + i, {254 * i, 0}, 170, 100);
    RectangleEmp(*c, -127, -127, 254 * (n - 1) + 127, 127);
    PlacerChamps(*c, -127, -127);
    return c;
}

// A two-way screw terminal block, 5.08 mm pitch: where a supply comes in.
std::unique_ptr<TComposant> Bornier2()
{
    auto c = NouveauComposant(QStringLiteral("BORNIER-2"), QStringLiteral("J"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 250, 130);
    PastilleTrou(*c, 2, {508, 0}, 250, 130);
    RectangleEmp(*c, -254, -400, 762, 400);
    TraitEmp(*c, -254, 250, 762, 250);
    PlacerChamps(*c, -254, -400);
    return c;
}

// One pad: a test point or a single wire.
std::unique_ptr<TComposant> Pastille2()
{
    auto c = NouveauComposant(QStringLiteral("PASTILLE-2"), QStringLiteral("TP"), fCuCo);
    PastilleTrou(*c, 1, {0, 0}, 200, 100);
    PlacerChamps(*c, -100, -150);
    return c;
}

} // namespace

std::vector<TEmpreinteDefaut> CreerEmpreintesDefaut()
{
    std::vector<TEmpreinteDefaut> v;
    const auto ajouter = [&](const QString& dossier, std::unique_ptr<TComposant> c) {
        const QString nom = c->Divers.NomFichier;
        v.push_back({dossier, nom, std::move(c)});
    };
    ajouter(QStringLiteral("CMS"), DeuxBrochesCMS());
    ajouter(QStringLiteral("CMS"), Sot23());
    ajouter(QStringLiteral("CMS"), So8());
    ajouter(QStringLiteral("Traversant"), DeuxBrochesTraversant());
    ajouter(QStringLiteral("Traversant"), Radial());
    ajouter(QStringLiteral("Traversant"), Do35());
    ajouter(QStringLiteral("Traversant"), Led5());
    ajouter(QStringLiteral("Traversant"), To92());
    ajouter(QStringLiteral("Traversant"), Pot3());
    ajouter(QStringLiteral("DIP"), Dip(8));
    ajouter(QStringLiteral("DIP"), Dip(14));
    ajouter(QStringLiteral("Connecteur"), Barrette(2));
    ajouter(QStringLiteral("Connecteur"), Barrette(4));
    ajouter(QStringLiteral("Connecteur"), Bornier2());
    ajouter(QStringLiteral("Connecteur"), Pastille2());
    return v;
}

bool EcrireEmpreintesDefaut(const QString& ADossier)
{
    for (const TEmpreinteDefaut& e : CreerEmpreintesDefaut()) {
        const QString dossier = QDir(ADossier).filePath(e.Dossier);
        if (!QDir().mkpath(dossier))
            return false;
        if (!e.Composant->EcrireFichier(QDir(dossier).filePath(e.Nom + ExtensionComposant), VersionLogiciel))
            return false;
    }
    return true;
}
