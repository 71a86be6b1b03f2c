/*
 * RemplirSymbole fills a TSymbole so that each list holds at least one object and many stored
 * fields carry chosen values, for copy and file tests. It first adds the drawing objects, pins,
 * glyphs, texts, gates, property entries, cross references, contacts and products, each made with
 * new and handed to a list with Add. It then sets the eight fields, the misc data, the
 * cross-reference settings, maker references, version, links, cabinet view and SVG image. Corps
 * writes a symbol into a string list, so tests can compare symbols by the body they write.
 */
#pragma once
// A symbol with something in every list and a value other than the default in
// every stored field, for the copy and file tests. Values that files do not
// keep (pins' nodes, glyphs' Gr and Fo, the reserve text) are left at what
// reading gives, except where a test sets them on purpose.

#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"

// Only the name and height come from the caller. Angle, colour and two styles are fixed, so fonts
// built here differ from a default font in every field.
inline TPolice PoliceFixture(const QString& nom, int haut)
{
    TPolice p;
    p.Nom = nom;
    p.Haut = haut;
    p.Angle = 90;
    p.Color = 0x123456;
    p.Style = TFontStyles{fsBold, fsItalic};
    return p;
}

inline void RemplirSymbole(TSymbole& s)
{
    s.Origine = {1000, 2000};
    // The two outlines share the point (500, 0) and have different colours.
    s.AjouterContour(TContour({0, 0}, {500, 0}, 255));
    s.AjouterContour(TContour({500, 0}, {500, -400}, 0x00FF00));
    auto* arc = new TArc({200, 300}, 150, 0, 360, 25, asPle);
    arc->Trait.Style = pPoint2;
    arc->Interieur.Color = 0xABCDEF;
    s.Rares().LAr.Add(arc);
    auto* courbe = new TCourbe({0, 0}, {800, 800});
    courbe->Pc1 = {100, 600};
    courbe->Pc2 = {700, 200};
    courbe->Extrem2 = {beFleche02, 150};
    courbe->Width = 30;
    s.Rares().LCb.Add(courbe);
    auto* zone = new TZoneDessin;
    zone->FormeTaille({-100, -100, 100, 50});
    zone->Interieur.Style = bsCross;
    s.Rares().LZo.Add(zone);
    auto* fond = new TZoneDessin;
    fond->FormeTaille({-200, -200, 600, 400});
    fond->DefinirEnFondSymbole(0xC0C0C0);
    s.Rares().LFs.Add(fond);
    // The first pin gets its own name font as well as uncommon values for every kind.
    auto* b1 = new TBroche(QStringLiteral("1"), {-300, 0}, {-250, -100}, {-200, 50}, TGenreBroche::clock,
                           TSens::droite, QStringLiteral("CLK"), 300, TTypeBrocheF::entree, TTypeBrocheE::digital,
                           TTypeBrocheT::cmos, TTypeBrocheP::prPrioritaire);
    b1->SetPoliceNom(PoliceFixture(QStringLiteral("Courier New"), 250));
    s.LBr.Add(b1);
    s.LBr.Add(new TBroche(QStringLiteral("2"), {800, 0}, {700, -100}, {650, 50}, TGenreBroche::negat, TSens::gauche,
                          QStringLiteral("Q"), 300, TTypeBrocheF::sortie, TTypeBrocheE::digitalCO,
                          TTypeBrocheT::ttl, TTypeBrocheP::prNone));
    // Pin "14" is the third table entry of both gates below, so gate A maps to pins 1, 2 and 14,
    // and gate B to 3, 4 and 14.
    s.LBr.Add(new TBroche(QStringLiteral("14"), {250, -700}, {250, -300}, {300, -600}, TGenreBroche::alim,
                          TSens::haut, QStringLiteral("VCC"), 300, TTypeBrocheF::neutre, TTypeBrocheE::eHorsSim,
                          TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s.Rares().LMd.Add(new TMiniDessin(mdC_O, {600, 10}, {80, 80}, QString()));
    s.Rares().LMd.Add(new TMiniDessin(mdTexte, {100, -50}, {0, 150}, QStringLiteral("&")));
    s.Rares().LTe.Add(new TTexte(3, {10, 20}, QStringLiteral("texte libre"), QStringLiteral("second"), TA_CENTER,
                         PoliceFixture(QStringLiteral("Arial"), 200)));
    auto* porteA = new TPorte;
    porteA->Table[0] = 1;
    porteA->Table[1] = 2;
    porteA->Table[2] = 14;
    auto* porteB = new TPorte;
    porteB->Table[0] = 3;
    porteB->Table[1] = 4;
    porteB->Table[2] = 14;
    s.Rares().LPo.Add(porteA);
    s.Rares().LPo.Add(porteB);
    s.Rares().LWi.Add(new TZendral(QStringLiteral("%R"), QStringLiteral("Résistance"), QStringLiteral("10k")));
    s.Rares().LWi.Add(new TZendral(QStringLiteral("%MODEL"), QStringLiteral("Modèle"), QStringLiteral("QMOD")));
    // The list gets one reference bound through Esclave, with Libre false, and one released with
    // LibererEsclave. This way both states are written and read.
    auto* ref = new TRefCroise;
    ref->Fichier = {QStringLiteral("--- X contacts"), QStringLiteral("Contact NO")};
    ref->Libre = false;
    ref->Esclave = {17, 2, QStringLiteral("13-14"), pNO, 3};
    ref->Contacts.Plusieurs = true;
    auto* c1 = new TContact;
    c1->TypNoNc = pNC;
    c1->Borne = QStringLiteral("21-22");
    c1->TypCta = 4;
    c1->Position = QStringLiteral("B2");
    ref->Contacts.LCt.Add(c1);
    s.Rares().LRe.Add(ref);
    auto* libre = new TRefCroise;
    libre->Fichier = {QStringLiteral("--- X contacts"), QStringLiteral("Contact NC")};
    libre->LibererEsclave();
    s.Rares().LRe.Add(libre);
    // This contact goes straight onto the symbol's contact list, apart from the one held inside
    // the first reference.
    auto* c2 = new TContact;
    c2->TypNoNc = pNO;
    c2->Borne = QStringLiteral("13-14");
    c2->TypCta = 1;
    c2->Position = QStringLiteral("A1");
    s.Rares().LCt.Add(c2);
    s.Rares().LPd.Add(new TNewProduitData(QStringLiteral("Relais"), QStringLiteral("RL-24V"), 3));
    s.Rares().LPd.Add(new TNewProduitData(QStringLiteral("Socle"), QString(), 1));

    // Fields 1 to 8 get distinct values. For example, i = 3 gives the text "champ 3", position
    // (300, -150), visible because 3 is odd, right-aligned, and font height 203. Odd fields are
    // visible, even ones are hidden.
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = s.Champ[i];
        c.Text = QStringLiteral("champ %1").arg(i);
        c.Pos = {100 * i, -50 * i};
        c.Visible = i % 2 == 1;
        c.AlignH = i == 3 ? TA_RIGHT : i == 4 ? TA_CENTER : TA_LEFT;
        c.Police = PoliceFixture(QStringLiteral("Arial"), 200 + i);
    }
    // Field 1 is set again after the loop, so its text is "K12" and not "champ 1".
    s.Champ[1].Text = QStringLiteral("K12");

    s.Divers.Fichier = {QStringLiteral("--- M bobines"), QStringLiteral("Bobine 24V")};
    s.Divers.Prix = 1250;
    s.Divers.Commentaire = QStringLiteral("relais de puissance");
    s.Divers.Designator = QStringLiteral("K");
    s.Divers.AfficherNumeroBroche = false;
    s.Divers.AfficherNomBroche = true;
    s.Divers.AfficherBrocheAlim = false;
    s.Divers.PorteActive = 1;
    s.Divers.Taille = 8;
    s.Divers.Special = sVi_42;
    s.Divers.Orientation = -90;
    s.SetFolio(3);
    // The string names %R and %MODEL, the keys of the two LWi entries added above.
    s.ChaineZendral = QStringLiteral("X<nom> 1 2 %R %MODEL");

    // RefCroiseModifiable returns a reference, so the settings below are written into the symbol
    // itself.
    TParamRefCroise& rc = s.RefCroiseModifiable();
    rc.ID = 7;
    rc.Nature = nMaitre;
    rc.Maitre = {-1, 2, 5};
    rc.Tableau.Pos = {1500, 2600};
    rc.Tableau.NO = QStringLiteral("Travail");
    rc.Tableau.NC = QStringLiteral("Repos");
    // Three display positions are joined with OR, so AffP holds a set and not a single value.
    rc.Tableau.AffP = EnsembleAffPosition(rFo) | EnsembleAffPosition(rBo) | EnsembleAffPosition(rSy);
    rc.Tableau.nbX = 7;
    rc.Tableau.Police = PoliceFixture(QStringLiteral("Times New Roman"), 180);
    rc.Tableau.Trait = {0x010203, 15, pDashDot, psDot, bsBDiagonal, 0x040506};
    rc.Affichage = aListe;
    rc.TypNoNc = pNC;
    rc.TypCta = 9;
    rc.Contact = {true, true};

    s.RefConstr() = {QStringLiteral("Fabricant"), QStringLiteral("REF-1"), QStringLiteral("REF-2"), QString()};
    s.Version = {8, 3, QStringLiteral("Relais"), 12};
    s.LienExterne() = {QStringLiteral("https://exemple.org/a"), QStringLiteral("www.exemple.org/b"),
                       QStringLiteral("notice.pdf"), QStringLiteral("plan.dxf")};
    TVueArmoire& va = s.VueArmoireModifiable();
    va.Localisation.Text = QStringLiteral("B7");
    va.Localisation.Pos = {900, 1700};
    va.Localisation.Visible = true;
    va.Localisation.AlignH = TA_CENTER;
    va.Localisation.Police = PoliceFixture(QStringLiteral("Arial"), 150);
    va.SymboleArmoire = {QStringLiteral("Armoire"), QStringLiteral("Relais 4P")};
    va.APlacer = false;
    va.FondVisible = false;
    va.Rail = {4, true};
    va.SymboleSource = {QStringLiteral("2"), QStringLiteral("Bobine 24V"), QStringLiteral("Relais"),
                        QStringLiteral("RL-24V")};
    // The dimension mixes a fraction, a text with a comma, and four whole numbers.
    va.Dimension = {0.25, QStringLiteral("22,5 x 80"), {10, 20, 30, 40}};

    s.Rares().ImageSVG.Present = true;
    s.Rares().ImageSVG.Pos = {-500, -600};
    s.Rares().ImageSVG.L = 1200;
    s.Rares().ImageSVG.H = 800;
    s.Rares().ImageSVG.Visible = false;
    s.Rares().ImageSVG.Prop_Garder = false;
    s.Rares().ImageSVG.Prop_Ori = 1.5;
    s.Rares().ImageSVG.Fichier = QStringLiteral("relais.svg");
    // CreerImageSVG must run before Lignes is set, because the next line goes through the SVG
    // pointer.
    s.CreerImageSVG();
    s.Rares().ImageSVG.SVG->Lignes = {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">"),
                              QStringLiteral("  <rect width=\"12\" height=\"8\"/>"), QStringLiteral("</svg>")};
}

// The body of a symbol as it writes it.
inline QStringList Corps(const TSymbole& s)
{
    // Writing to a fresh list makes the result depend only on the symbol.
    QStringList l;
    s.Ecrire(l);
    return l;
}
