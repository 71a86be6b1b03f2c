/*
 * Holds the print dialog's state and turns it into drawing. Sheet choice keeps SetFolio and
 * FolioActif in step, and the printer's TInfoImprimante gives each sheet a cadrage. EtatImpression
 * turns a cadrage into the TEtatDessin that DessinerFolioImpression paints with. Imprimer checks
 * the set, the copies and the printer, then runs one job per sheet through ImprimerFolio.
 * CalculerVuePage works out the scaled page, margins and warnings of the page view, and
 * DessinerVuePage paints them.
 */
#include "gui/docwindow/impression.h"

#include "core/foundation/options.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/render/geometrierendu.h"
#include "gui/controls/barrefolio.h"
#include "gui/docwindow/imprimante.h"

#include <algorithm>

namespace {

// The grey around the page view.
constexpr TColor GrisVuePage = 0xC0C0C0;
// Red in the canvas's colour order.
constexpr TColor RougeVuePage = 0x0000FF;

// Hundredths of a millimetre to pixels at s pixels per hundredth, rounded: 1000 at 0.02 gives 20.
int Echelonner(int centiemes, double s)
{
    return Round(centiemes * s);
}

} // namespace

// The first checked button wins, colour before grey before black and white; with none checked the
// mode is colour.
TModeCouleur ModeCouleurSelonChoix(bool ANoirBlanc, bool AGris, bool ACouleurs)
{
    if (ACouleurs)
        return mcCouleur;
    if (AGris)
        return mcGris;
    if (ANoirBlanc)
        return mcNoirBlanc;
    return mcCouleur;
}

QString TAvertissementPage::Texte() const
{
    if (PageTropPetite && MargesTropPetites())
        return QStringLiteral("Page + marges trop petites");
    if (PageTropPetite)
        return QStringLiteral("Page trop petite");
    if (MargesTropPetites())
        return QStringLiteral("Marges trop petites");
    return {};
}

TAvertissementPage CalculerAvertissementPage(const TPage& PageV, const TPage& PageI)
{
    TAvertissementPage a;
    // Half a millimetre of difference is the paper sizes' own rounding.
    a.PageTropPetite = PageI.X < PageV.X - 50 || PageI.Y < PageV.Y - 50;
    // A side warns when the sheet's margin is narrower than the band the printer cannot reach
    // there: mH 500 against a printer's 600 sets Haut.
    a.Haut = PageV.mH < PageI.mH;
    a.Bas = PageV.mB < PageI.mB;
    a.Droite = PageV.mD < PageI.mD;
    a.Gauche = PageV.mG < PageI.mG;
    return a;
}

// The set starts as the visible sheet alone, matching the default choice cfVisible.
TModeleImpression::TModeleImpression(TSchema& ASch, bool ANewFile, TImprimanteSysteme& AImprimante)
    : Sch(ASch), NewFile(ANewFile), Imprimante(AImprimante)
{
    FolioActif = FolioVisible();
    InitSetFolioUn(FolioActif, SetFolio);
}

int TModeleImpression::FolioVisible() const
{
    return std::clamp(Sch.Dive.FActif, 0, std::max(0, NbFolio() - 1));
}

void TModeleImpression::ChoisirFeuilles(TChoixFeuilles AChoix)
{
    ChoixFeuilles = AChoix;
    switch (AChoix) {
    case cfVisible:
        InitSetFolioUn(FolioVisible(), SetFolio);
        FolioActif = FolioVisible();
        break;
    case cfToutes:
        RemplirSetFolio(NbFolio(), SetFolio);
        FolioActif = FolioVisible();
        break;
    // The set stays as chosen; the view moves to its first sheet.
    case cfCertaines:
        FolioActif = PremierFolioDuSet(SetFolio);
        break;
    }
}

void TModeleImpression::PrendreSelection(const TSetFolio& ASet)
{
    SetFolio = ASet;
    if (!IsFolioValideDansSet(FolioActif, SetFolio))
        FolioActif = PremierFolioDuSet(SetFolio);
}

bool TModeleImpression::SetFolioActif(bool ASuivant)
{
    const int n = ASuivant ? FolioSuivantDuSet(SetFolio, FolioActif) : FolioPrecedentDuSet(SetFolio, FolioActif);
    // A negative result or the same sheet leaves FolioActif as it is.
    if (n < 0 || n == FolioActif)
        return false;
    FolioActif = n;
    return true;
}

// Printing draws at unit line scale on white, in the objects' own colours, with text and image
// methods taken from the print options. CalculerVuePage overrides the colour, the text mode and
// these methods for the preview.
TEtatDessin TModeleImpression::EtatImpression(const TCadrageImpression& C) const
{
    TEtatDessin e;
    e.Zoom = C.Zoom;
    e.DecalageX = C.DecalageX;
    e.DecalageY = C.DecalageY;
    e.ModeCouleur = ModeCouleurChoisi;
    e.ModeTexte = ModeTexteImprimante;
    e.EchelleTrait = 1.0;
    e.HauteurNegative = false;
    const TOptionImpression& o = OptionCAO.Impression;
    e.MethodeTexteVertical = o.TexteVertical;
    e.MethodeBMP = o.ImageBMP;
    e.MethodeJPG = o.ImageJPG;
    e.MethodePng = o.ImagePNGnt;
    e.MethodePngTransparent = o.ImagePNGtr;
    e.MethodeSVG = o.ImageSVG;
    e.CouleurFond = clWhite;
    e.CouleurPropre = true;
    e.CouleurForcee = OptionCAO.Couleur[1];
    e.JonctionMultiplier = OptionCAO.Jonction.Impression.Multiplier;
    e.JonctionCoef = OptionCAO.Jonction.Impression.Coef;
    e.FacteurHauteurPolice = 1.0;
    return e;
}

TParametresDessinSymbole TModeleImpression::ParametresSymbole() const
{
    TParametresDessinSymbole p;
    p.CouleurMiniDessin = OptionCAO.Couleur[3];
    p.CouleurBroche = OptionCAO.Couleur[2];
    p.CarreBroche = Filtres.Car;
    p.Echelle = 1.0;
    return p;
}

// With Adapter the job follows the printer's set orientation. Otherwise it follows the sheet's own
// orientation, and the printer's when the index has no sheet.
TPrinterOrientation TModeleImpression::OrientationTravail(int Fe) const
{
    const TFolio* f = Sch.GetFolio(Fe);
    if (!Adapter && f)
        return f->Orientation;
    return Imprimante.Info().Orientation;
}

TCadrageImpression TModeleImpression::CadrageImprimante(int Fe, const TInfoImprimante& I) const
{
    const TFolio* f = Sch.GetFolio(Fe);
    if (!Adapter || !f) {
        TCadrageImpression c;
        // Printer pixels per millimetre: 600 dpi over 25.4 mm per inch gives a zoom of about
        // 23.62, which prints the page at its real size.
        c.Zoom = I.Resolution * 100.0 / 2540;
        // The page corner on the paper's corner, whatever part of it the
        // printer cannot reach: the canvas starts at the printable corner.
        c.DecalageX = -(CentiemesVersPixel(400, I) + CentiemesVersPixel(PixelVersCentiemes(I.Decalage.x(), I), I));
        c.DecalageY = -(CentiemesVersPixel(400, I) + CentiemesVersPixel(PixelVersCentiemes(I.Decalage.y(), I), I));
        return c;
    }
    // Adapted: the sheet is fitted into the printable area, the paper less both unreachable bands,
    // with its origin at the canvas's printable corner.
    const int largeur = I.Papier.width() - I.Decalage.x() - I.DecalageFin.x();
    const int hauteur = I.Papier.height() - I.Decalage.y() - I.DecalageFin.y();
    return CadrerAdapte(*f, largeur, hauteur, 0, 0);
}

void TModeleImpression::ImprimerFolio(int Fe)
{
    const TFolio* f = Sch.GetFolio(Fe);
    if (!f)
        return;
    const TPrinterOrientation orientation = OrientationTravail(Fe);
    const TInfoImprimante I = Imprimante.Info(orientation);
    LirePageImprimante(orientation, false, PageI, I);
    const TEtatDessin e = EtatImpression(CadrageImprimante(Fe, I));
    // The wait is hidden before the failure is thrown, so a job that could not start leaves no
    // wait shown; Imprimer catches the error.
    if (MontrerAttente)
        MontrerAttente(QStringLiteral("Feuille ") + QString::number(Fe + 1));
    Canvas* cv = Imprimante.CommencerTravail(f->Nom, orientation);
    if (cv) {
        DessinerFolioImpression(Sch, Listes, Filtres, Fe, *cv, e, ParametresSymbole());
        Imprimante.FinirTravail();
    }
    if (CacherAttente)
        CacherAttente();
    if (!cv)
        throw EInOutError(QStringLiteral("L'impression de la feuille ") + QString::number(Fe + 1)
                          + QStringLiteral(" n'a pas pu commencer."));
}

// Checks in order: a non-empty set, copies from 1 to 100, a present printer. Each failure shows
// its message and prints nothing.
bool TModeleImpression::Imprimer()
{
    if (IsSetFolioVide(SetFolio)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille"));
        return false;
    }
    if (NbCopie < 1 || NbCopie > 100) {
        AfficherAvertissement(QStringLiteral("Nombre de copie: la valeur doit être comprise entre 1 et 100."));
        return false;
    }
    if (!Imprimante.Info().Presente) {
        AfficherMessage(QStringLiteral("Aucune imprimante connectée"), mtWarning, mbOK);
        return false;
    }
    try {
        Imprimante.CommencerImpression();
        // Copies are the outer loop, so each copy is a whole run through the set's sheets in
        // increasing order. An EInOutError ends all runs that remain; jobs already sent stay.
        for (int copie = 1; copie <= NbCopie; ++copie)
            for (int fe = 0; fe <= FolioMaxParcours; ++fe)
                if (IsFolioDansSet(fe, SetFolio))
                    ImprimerFolio(fe);
    } catch (const EInOutError& e) {
        AfficherMessage(e.Message(), mtError, mbOK);
        return false;
    }
    return true;
}

// Writes the members PageV and PageI as well as returning them, so later reads of these members
// give the figures of the last view computed.
TVuePage TModeleImpression::CalculerVuePage(QSize ABoite, bool ANiveauGris)
{
    TVuePage v;
    const TInfoImprimante I = Imprimante.Info();
    const TFolio* f = Sch.GetFolio(FolioActif);
    v.Imprimante = I.Presente;
    if (!f)
        return v;
    // Without a printer there is nothing to fit to: the sheet's own page
    // still shows, as a PDF would have it.
    const bool adapter = Adapter && I.Presente;
    if (adapter)
        LirePageImprimante(I.Orientation, true, v.PageV, I);
    else
        v.PageV = f->Page();
    PageV = v.PageV;
    if (v.PageV.X <= 0 || v.PageV.Y <= 0)
        return v;
    const TPoint r = RectanglePageAjuste({v.PageV.X, v.PageV.Y}, ABoite.width(), ABoite.height());
    v.Rectangle = QSize(r.X, r.Y);
    // Echelle is pixels per hundredth: a 42000 page fitted 420 pixels wide gives 0.01.
    v.Echelle = static_cast<double>(r.X) / v.PageV.X;
    TCadrageImpression c;
    // Adapted: the margins, scaled to pixels, are taken off both sides and the sheet is fitted
    // between them. Otherwise the page is drawn at the box's scale: zoom 1 for 420 pixels over
    // 42000.
    if (adapter) {
        const double s = v.Echelle;
        const int g = Echelonner(v.PageV.mG, s), d = Echelonner(v.PageV.mD, s);
        const int h = Echelonner(v.PageV.mH, s), b = Echelonner(v.PageV.mB, s);
        c = CadrerAdapte(*f, r.X - g - d, r.Y - h - b, g, h);
    } else {
        c = CadrerMiseEnPage(r.X * 100.0 / v.PageV.X, 0, 0);
    }
    v.Etat = EtatImpression(c);
    if (ANiveauGris)
        v.Etat.ModeCouleur = mcGris;
    v.Etat.ModeTexte = ModeTexteApercu;
    v.Etat.MethodeTexteVertical = v.Etat.MethodeBMP = v.Etat.MethodeJPG = v.Etat.MethodePng =
        v.Etat.MethodePngTransparent = v.Etat.MethodeSVG = 1;
    if (!I.Presente) {
        // No printer's page to compare with: no band, no warning.
        v.PageI = v.PageV;
        v.PageI.mH = v.PageI.mB = v.PageI.mD = v.PageI.mG = 0;
        PageI = v.PageI;
        return v;
    }
    // The printer's page is read in the view page's orientation, so both pages compare side for
    // side.
    LirePageImprimante(v.PageV.Orientation, true, v.PageI, Imprimante.Info(v.PageV.Orientation));
    PageI = v.PageI;
    v.Avertissement = CalculerAvertissementPage(v.PageV, v.PageI);
    return v;
}

void TModeleImpression::DessinerVuePage(Canvas& cv, QSize ABoite, bool ANiveauGris)
{
    // The whole box goes grey first; the page is painted over it only when the view found one.
    const TVuePage v = CalculerVuePage(ABoite, ANiveauGris);
    cv.SetPenMode(pmCopy);
    cv.SetPenStyle(psSolid);
    cv.SetPenWidth(1);
    cv.SetBrushStyle(bsSolid);
    cv.SetPenColor(GrisVuePage);
    cv.SetBrushColor(GrisVuePage);
    cv.Rectangle(0, 0, ABoite.width(), ABoite.height());
    if (!v.Rectangle.isEmpty())
        DessinerPageVue(cv, ABoite, v);
    if (!v.Imprimante) {
        // Over the sheet, whose texts left their clip, style and anchor behind.
        cv.ClearClip();
        cv.SetPenMode(pmCopy);
        cv.SetBrushStyle(bsClear);
        cv.SetFontName(QStringLiteral("Arial"));
        cv.SetFontSize(10);
        cv.SetFontStyle(TFontStyles());
        cv.SetFontColor(clBlack);
        cv.SetFontOrientation(0);
        cv.SetTextAlign(TA_LEFT | TA_TOP);
        const QString texte = QStringLiteral("Aucune imprimante connectée");
        const QSize taille(cv.TextWidth(texte), cv.TextHeight(texte));
        const QPoint place = PlaceTexteSansImprimante(ABoite, v.Rectangle, taille);
        if (QRect(QPoint(0, 0), v.Rectangle).intersects(QRect(place, taille))) {
            // On the page: on a white ground of its own, over the sheet's
            // drawing, never over the frame's letters.
            cv.SetBrushStyle(bsSolid);
            cv.SetBrushColor(clWhite);
        }
        cv.TextOut(place.x(), place.y(), texte);
    }
}

QPoint PlaceTexteSansImprimante(QSize ABoite, QSize APage, QSize ATexte)
{
    // In the grey band below or beside the page when it has the room; else in
    // the middle of the page, away from the frame and its letters on its edges.
    constexpr int Retrait = 10;
    // A box 300 high with a page 250 high and a text 14 high leaves 50, at least 14 plus 8, so the
    // text goes 10 in, at y 268, centred in the band.
    if (ABoite.height() - APage.height() >= ATexte.height() + 2 * 4)
        return {Retrait, APage.height() + (ABoite.height() - APage.height() - ATexte.height()) / 2};
    if (ABoite.width() - APage.width() >= ATexte.width() + 2 * Retrait)
        return {APage.width() + Retrait, 20};
    // Centred on the page, never nearer than 10 to its left edge.
    return {std::max(Retrait, (APage.width() - ATexte.width()) / 2), (APage.height() - ATexte.height()) / 2};
}

// Paints in layers, each over the last: the white page and its border, then the sheet. Grey goes
// to the right of and below the page, over any drawing that spilled past it, and white over the
// bands the printer cannot reach. The dotted working area follows, then the red printer page and
// the warnings' limit lines.
void TModeleImpression::DessinerPageVue(Canvas& cv, QSize ABoite, const TVuePage& v)
{
    const int w = v.Rectangle.width(), h = v.Rectangle.height();
    cv.SetPenColor(clBlack);
    cv.SetBrushColor(clWhite);
    cv.Rectangle(0, 0, w, h);
    DessinerFolioImpression(Sch, Listes, Filtres, FolioActif, cv, v.Etat, ParametresSymbole());

    const double s = v.Echelle;
    cv.SetPenMode(pmCopy);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(GrisVuePage);
    cv.FillRect({w, 0, ABoite.width(), ABoite.height()});
    cv.FillRect({0, h, ABoite.width(), ABoite.height()});
    // What the printer cannot reach does not print: white again.
    const int iH = Echelonner(v.PageI.mH, s), iB = Echelonner(v.PageI.mB, s);
    const int iD = Echelonner(v.PageI.mD, s), iG = Echelonner(v.PageI.mG, s);
    cv.SetBrushColor(clWhite);
    // Each band starts inside the one-pixel border and is clamped to the page: a top band of 6
    // pixels reaches from y 1 to y 7, never past h - 1.
    cv.FillRect({1, 1, w - 1, std::min(h - 1, 1 + iH)});
    cv.FillRect({1, std::max(1, h - 1 - iB), w - 1, h - 1});
    cv.FillRect({1, 1, std::min(w - 1, 1 + iG), h - 1});
    cv.FillRect({std::max(1, w - 1 - iD), 1, w - 1, h - 1});

    const TFolio* f = Sch.GetFolio(FolioActif);
    cv.SetBrushStyle(bsClear);
    cv.SetPenColor(clBlack);
    cv.SetPenWidth(1);
    cv.SetPenStyle(psDot);
    // The working area starts at the sheet's margins beyond the page's 400 offset in model units;
    // ConvertirPoint takes it through the view's zoom and offset.
    const TPoint a = ConvertirPoint({f->MargeG + 400, f->MargeH + 400}, v.Etat);
    const TPoint b = ConvertirPoint({f->MargeG + 400 + f->DimTravail.X, f->MargeH + 400 + f->DimTravail.Y}, v.Etat);
    // The working area's frame stays on the page: with nil margins its far
    // sides would fall past the page's edges, on the grey around it.
    const auto dansPage = [](int c, int fin) { return std::clamp(c, 0, std::max(0, fin - 1)); };
    cv.Rectangle(dansPage(a.X, w), dansPage(a.Y, h), dansPage(b.X, w), dansPage(b.Y, h));

    cv.SetPenColor(RougeVuePage);
    // The printer's paper, at the same scale, outlined in red when it is smaller than the page.
    if (v.Avertissement.PageTropPetite) {
        cv.SetPenStyle(psSolid);
        cv.SetPenWidth(2);
        cv.Rectangle(0, 0, Echelonner(v.PageI.X, s), Echelonner(v.PageI.Y, s));
    }
    cv.SetPenStyle(psDot);
    cv.SetPenWidth(1);
    const auto ligne = [&cv](int x1, int y1, int x2, int y2) {
        cv.MoveTo(x1, y1);
        cv.LineTo(x2, y2);
    };
    // A dotted red line at each warned side's printer limit, showing where printing stops inside
    // the sheet's margin.
    if (v.Avertissement.Haut)
        ligne(0, iH, w, iH);
    if (v.Avertissement.Bas)
        ligne(0, h - iB, w, h - iB);
    if (v.Avertissement.Gauche)
        ligne(iG, 0, iG, h);
    if (v.Avertissement.Droite)
        ligne(w - iD, 0, w - iD, h);
    cv.SetPenStyle(psSolid);
}
