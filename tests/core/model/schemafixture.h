/*
 * Fills a TSchema through RemplirSchema and provides LignesSchema and SansVersion, which compare
 * documents by their written lines. RemplirSchema adds the three sheets first, since later steps
 * fetch sheet 0 and put objects on folios 0 to 2. Objects are made with new and passed to the
 * document's lists through Add. The per-sheet loop gives each sheet one symbol, wires, a junction,
 * a label and a bus entry, and single objects of the other kinds are placed on chosen folios.
 */
#pragma once
// A document with every object kind on three sheets, values other than the
// defaults where a file keeps them, for the copy and file tests.

#include "core/model/document/schema.h"
#include "core/model/objects/zdcommand.h"
#include "symbolefixture.h"

#include <QStringList>

// Line style with non-default values, such as width 25, dash-dot and dash styles, and a
// diagonal-cross fill in 0x00FFFF, so each field shows in a file; only the colour changes per
// call.
inline TTraitStyle TraitFixture(TColor c)
{
    TTraitStyle t;
    t.ColorT = c;
    t.Width = 25;
    t.StyleL = pDashDot;
    t.StyleR = psDash;
    t.BrushInt = bsDiagCross;
    t.ColorInt = 0x00FFFF;
    return t;
}

// Adds a blank sheet with the next number from NouveauNumeroFolio, the given name, paper size and
// orientation.
inline void AjouterFolioFixture(TSchema& d, const QString& nom, TDimFormat format, TPrinterOrientation orientation)
{
    TOptionNouveauFolio onf;
    onf.Nom.Valeur = nom;
    onf.Numero = d.NouveauNumeroFolio();
    onf.Choix = onf_Vierge;
    onf.Vierge.DimFormat = format;
    onf.Vierge.Orientation = orientation;
    d.AjouterUnFolio(onf);
}

inline void RemplirSchema(TSchema& d)
{
    // The three sheets must exist before the steps below, which fetch sheet 0 and use folios 0 to
    // 2.
    AjouterFolioFixture(d, QStringLiteral("Alimentation"), ftA4, poLandscape);
    AjouterFolioFixture(d, QStringLiteral("Logique"), ftA3, poPortrait);
    AjouterFolioFixture(d, QStringLiteral("Sorties"), ftA4, poPortrait);
    d.Dive.Origine = {1200, 800};
    d.Dive.FActif = 1;
    d.Compteur.Compteur = 3600;

    // Title block of sheet 0: a text with a field code, a line and an image.
    TFolio* f0 = d.ListFo.Folio(0);
    f0->LCartoucheTex.Add(new TTexte(0, {20000, 18000}, QStringLiteral("Plan"), QStringLiteral("Plan"), TA_LEFT,
                                     PoliceFixture(QStringLiteral("Arial"), 300)));
    // Field index 6 on the title text, so a field code is written for the title block too.
    f0->LCartoucheTex.Texte(0)->IndexChamp = 6;
    f0->LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {18000, 17500}, {28000, 17500}, TraitFixture(0x000080)));
    f0->LCartoucheLog.Add(new TLogoQV(1000, 500, QStringLiteral("logo.png"), 0));
    f0->Vue.Act = {120, 340, 2.5};
    f0->Verrou.Modifier.Dessin = true;

    // Each sheet gets a symbol named K1 to K3, two wires meeting at (3000,y) where the junction
    // sits, a bus, a label and a bus entry, with y stepping by 1000 per sheet.
    for (int folio = 0; folio < 3; ++folio) {
        const int y = 2000 + 1000 * folio;
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("K%1").arg(folio + 1);
        s->SetFolio(folio);
        d.ListS.Add(s);

        d.ListF.Add(new TFilBus({1000, y}, {5000, y}, TTipeBusFil::fil, folio));
        d.ListF.Add(new TFilBus({3000, y}, {3000, y + 2000}, TTipeBusFil::fil, folio));
        d.ListF.Add(new TFilBus({6000, y}, {9000, y}, TTipeBusFil::bus, folio));
        auto* j = new TJonction(folio);
        j->SetPos({3000, y});
        d.ListJ.Add(j);
        auto* l = new TLabele({4000, y}, QStringLiteral("NET%1").arg(folio), la_ESD, 250);
        l->SetFolio(folio);
        d.ListLa.Add(l);
        auto* e = new TEntreBus({5500, y + 500}, {6000, y}, QStringLiteral("D%1").arg(folio), 2);
        e->SetFolio(folio);
        d.ListE.Add(e);
    }

    // A text on folio 1 marked atInvisible_E with id A7, and a field text on folio 2, so both the
    // attribute and the field index reach the file.
    auto* t = new TTexte(1, {7000, 9000}, QStringLiteral("Horloge 4 MHz"), QString(), TA_CENTER,
                         PoliceFixture(QStringLiteral("Times New Roman"), 350));
    t->Attribut.Valeur = atInvisible_E;
    t->Attribut.ID = QStringLiteral("A7");
    d.ListT.Add(t);
    auto* champ = new TTexte(2, {7000, 9500}, QStringLiteral("Sorties"), QString(), TA_LEFT,
                             PoliceFixture(QStringLiteral("Arial"), 250));
    champ->IndexChamp = 6;
    d.ListT.Add(champ);

    // The zone's lines hold accented and ± characters, so a round trip also checks non-ASCII text.
    auto* zt = new TZoneTexte(0);
    zt->Pos = {2000, 12000};
    zt->Line = {QStringLiteral("Première ligne"), QStringLiteral("deuxième: 5 V ± 5 %")};
    zt->Police = PoliceFixture(QStringLiteral("Courier New"), 280);
    d.ListZt.Add(zt);
    auto* zn = new TZoneNote(2);
    zn->Pos = {2500, 13000};
    zn->Line = {QStringLiteral("Vérifier R12")};
    zn->Note.Statut = {3, true};
    zn->Note.Titre = {QStringLiteral("Revue"), true};
    d.ListZn.Add(zn);

    d.ListDst.Add(new TDessinDsT(1, dst_rect, {1000, 1000}, {4000, 3000}, TraitFixture(0x800000)));
    d.ListDst.Add(new TDessinDsT(2, dst_cerc, {5000, 5000}, {6000, 6000}, TraitFixture(0x008000)));
    // Dimension line with its own text, text position, font and attachment distance, all away from
    // their defaults.
    auto* dat = new TDessinDaT(0, dat_flCc, {2000, 15000}, {8000, 15000}, TraitFixture(0x0000FF));
    dat->Text = QStringLiteral("60 mm");
    dat->PosT = {5000, 14800};
    dat->Police = PoliceFixture(QStringLiteral("Arial"), 200);
    dat->DAttache = 300;
    d.ListDat.Add(dat);
    // Curve with moved control points, width 20 and an arrow end, so each of these values is
    // written.
    auto* c = new TDessinCourbe(1, {1000, 16000}, {6000, 16000});
    c->Pc1 = {2000, 14000};
    c->Pc2 = {5000, 18000};
    c->Width = 20;
    c->Extrem2 = {beFleche01, 120};
    d.ListDcb.Add(c);
    d.ListLo.Add(new TLogoQV(2000, 1500, QStringLiteral("photo.jpg"), 2));

    auto* cmd = new TZDCommand(1);
    cmd->Text = QStringLiteral(".tran 1u 10m");
    d.ListWc.Add(cmd);

    // Print settings with values away from their defaults, and a sheet set built from empty to
    // hold folios 0 and 2.
    d.ParamT.FUnique = false;
    d.ParamT.EmpCMS = true;
    d.ParamT.FActif = 2;
    ViderSetFolio(d.ParamT.SetFolio);
    AjouterFolioAuSet(0, d.ParamT.SetFolio);
    AjouterFolioAuSet(2, d.ParamT.SetFolio);
}

// The document's lines as its writer gives them.
inline QStringList LignesSchema(const TSchema& d)
{
    QStringList l;
    d.EcrireLignes(l);
    return l;
}

// The lines without the three version lines, which depend on the program that writes.
inline QStringList SansVersion(QStringList l)
{
    // The marker line itself stays and only the three lines after it go; when no marker is found
    // the list comes back unchanged.
    const int i = l.indexOf(QString(QChar(0x00A4)) + QStringLiteral("#Version") + QChar(0x00A4));
    if (i >= 0)
        l.remove(i + 1, 3);
    return l;
}
