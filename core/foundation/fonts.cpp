/*
 * Answers font questions for the dialogs and rulers, and writes text that reads upwards. The
 * installation checks go to the platform's font list. The height and angle helpers work on TPolice
 * records, and their PPolice forms build a corrected copy and hand it to the held font.
 * TailleTexte and the picture methods measure on a throwaway 1×1 canvas, so sizing a text never
 * draws on the caller's surface. TFont90 carries the turned font and is applied before any
 * vertical text is measured or written.
 */
#include "core/foundation/fonts.h"

#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/fonts.h"

#include <QImage>

#include <algorithm>
#include <cstdint>

bool PoliceInstallee(const QString& Nom)
{
    return FontFamilyInstalled(Nom);
}

bool PoliceNonInstallee(const QString& Nom)
{
    return !PoliceInstallee(Nom);
}

QString TexteNonInstallee(const QString& Nom)
{
    // A name made only of spaces counts as blank, the same as an empty one.
    if (Nom.trimmed().isEmpty())
        return QStringLiteral("Police non définie (vide)");
    return Nom + QStringLiteral(": ") + QStringLiteral("Police non installée");
}

void CorrigerHauteurPolice(TPolice& Police)
{
    if (Police.Haut == 0)
        Police.Haut = PoliceDefaut.Haut;
}

void CopierPoliceSansAngle(const TPolice& Source, TPolice& Destination)
{
    Destination.Nom = Source.Nom;
    Destination.Haut = Source.Haut;
    Destination.Color = Source.Color;
    Destination.Style = Source.Style;
}

void CorrigerHauteurPolice(PPolice& Police)
{
    // The correction is made on a copy, and Police is assigned only when the height really
    // changed, so an unchanged font keeps the record it already holds.
    TPolice p = Police;
    CorrigerHauteurPolice(p);
    if (!(Police == p))
        Police = p;
}

void CopierPoliceSansAngle(const TPolice& Source, PPolice& Destination)
{
    Destination.Modifier([&](TPolice& p) { CopierPoliceSansAngle(Source, p); });
}

TPoint TailleTexte(const QString& Texte, const TPolice& Police)
{
    // The proportion of width to height does not depend on the size; very large
    // heights read from a file are measured at a size the font engine handles.
    constexpr int HauteurMesureMax = 1000;
    const int haut = Police.Haut;
    // Example: a Haut of 5000 is measured at 1000. With a measured height of 1200 and width of
    // 3000, the result is (Round(3000 × 5000 / 1200), 5000) = (12500, 5000).
    const int mesure = std::clamp(haut, -HauteurMesureMax, HauteurMesureMax);
    QImage surface(1, 1, QImage::Format_RGB32);
    Canvas canvas(&surface);
    canvas.SetFontName(Police.Nom);
    canvas.SetFontStyle(Police.Style);
    canvas.SetFontHeight(mesure);
    const int hauteurMesuree = canvas.TextHeight(Texte);
    // A zero height gives nothing to scale by, so (0, 0) is returned rather than dividing by zero.
    if (hauteurMesuree == 0 || mesure == 0)
        return {0, 0};
    return {Round(double(canvas.TextWidth(Texte)) * haut / hauteurMesuree), haut};
}

TFont90::TFont90(const QString& ANom, TColor ACouleur, int AHauteur, int AStyle)
    : Nom(ANom), Couleur(ACouleur), Hauteur(AHauteur), Style(static_cast<std::uint8_t>(AStyle & 0x0F))
{
}

void TFont90::Appliquer(Canvas& ACanvas) const
{
    ACanvas.SetFontName(Nom);
    ACanvas.SetFontHeight(Hauteur);
    ACanvas.SetFontStyle(Style);
    ACanvas.SetFontOrientation(Orientation);
    ACanvas.SetFontColor(Couleur);
}

namespace {

// The text written upwards into a white picture as wide as the text is high and
// as high as it is long; its colour pixels only, without smoothing, so that
// method 3 can pick them out.
QImage ImageTexteVertical(const QString& Texte, TColor Couleur, int Hauteur, int Style, const QString& NomPolice)
{
    // The turned font is measured on a 1×1 surface first, to size the picture before it exists.
    QImage mesure(1, 1, QImage::Format_RGB32);
    Canvas surfaceMesure(&mesure);
    const TFont90 police(NomPolice, Couleur, Hauteur, Style);
    police.Appliquer(surfaceMesure);
    const int largeurTexte = surfaceMesure.TextWidth(Texte);
    const int hauteurTexte = surfaceMesure.TextHeight(Texte);
    // An empty picture tells the caller to draw nothing: an empty text, or a picture that could
    // not be allocated.
    if (largeurTexte <= 0 || hauteurTexte <= 0)
        return {};
    QImage image(hauteurTexte, largeurTexte, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    Canvas canvas(&image);
    police.Appliquer(canvas);
    // Without smoothing, every text pixel has exactly the ink colour, which is what method 3
    // compares against.
    canvas.SetFontAntialiased(false);
    canvas.SetBrushStyle(bsClear);
    canvas.SetTextAlign(TA_RIGHT | TA_TOP);
    canvas.TextOut(0, 0, Texte);
    // Painting is ended so that the picture is complete before it is returned.
    canvas.EndPainting();
    return image;
}

} // namespace

void DessinerTexteVertical(Canvas& ACanvas, TPoint P, const QString& Texte, int Mode, int Alignement,
                           TColor Couleur, int Hauteur, int Style, const QString& NomPolice)
{
    switch (Mode) {
    case TexteVerticalDirect: {
        ACanvas.SetFontColor(Couleur);
        // Name, height, style and orientation are read back so that they can be restored after the
        // text. The colour, brush style and alignment keep the values set here.
        const QString nom = ACanvas.FontName();
        const int hauteur = ACanvas.FontHeight();
        const TFontStyles style = ACanvas.FontStyle();
        const int orientation = ACanvas.FontOrientation();
        TFont90(NomPolice, Couleur, Hauteur, Style).Appliquer(ACanvas);
        ACanvas.SetBrushStyle(bsClear);
        ACanvas.SetTextAlign(Alignement);
        ACanvas.TextOut(P.X, P.Y, Texte);
        ACanvas.SetFontName(nom);
        ACanvas.SetFontHeight(hauteur);
        ACanvas.SetFontStyle(style);
        ACanvas.SetFontOrientation(orientation);
        return;
    }
    case TexteVerticalSurfaceDirecte:
    case TexteVerticalSurfacePixels: {
        QImage image = ImageTexteVertical(Texte, Couleur, Hauteur, Style, NomPolice);
        if (image.isNull())
            return;
        int haut = P.Y;
        // Only the left, centre and right choice counts. Left puts the start of the text at P, so
        // the picture rises above P.Y. Centre puts P at half its height. Right, and anything else,
        // hangs the picture below P.Y.
        switch (Alignement & TA_CENTER) {
        case TA_LEFT: haut = P.Y - image.height(); break;
        case TA_CENTER: haut = P.Y - image.height() / 2; break;
        default: break;
        }
        if (Mode == TexteVerticalSurfacePixels) {
            const QRgb encre = QColorFromTColor(Couleur).rgb();
            // White background pixels become fully transparent (0), and ink pixels stay opaque.
            // Both the RGB32 pixels and encre carry alpha 0xFF, so after conversion they compare
            // equal.
            image = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    ligne[x] = ligne[x] == encre ? encre : 0u;
            }
        }
        ACanvas.Draw(P.X, haut, image);
        return;
    }
    default:
        return;
    }
}
