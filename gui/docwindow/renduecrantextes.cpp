// The screen renderers of texts, text zones, notes and images, with the text
// measures and frames the tools read.

#include "gui/docwindow/renduecran.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/checked.h"
#include "core/platform/svgexterne.h"
#include "core/render/geometrierendu.h"
#include "core/render/svgdiffere.h"

#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>

namespace {

// Builds a square box of half-side portee around p, in model units. The reach is capped at one
// billion so that adding it to an int coordinate in qint64 stays in range before each side is
// clamped to int. For example, p (100, 50) with portee 30 gives {70, 20, 130, 80}.
TTaille BoiteAutour(TPoint p, qint64 portee)
{
    const int m = static_cast<int>(std::min<qint64>(portee, 1'000'000'000));
    const auto borne = [](qint64 v) { return static_cast<int>(std::clamp<qint64>(v, INT32_MIN, INT32_MAX)); };
    return {borne(qint64(p.X) - m), borne(qint64(p.Y) - m), borne(qint64(p.X) + m), borne(qint64(p.Y) + m)};
}

// Orders reversed corners and makes the far corner inclusive. For example, TRect {10, 20, 0, 5}
// gives a QRect from (0, 5) to (9, 19), which is 10 wide and 15 high. Equal edges give a width or
// height of 0.
QRect Normal(const TRect& r)
{
    return QRect(QPoint(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom)),
                 QPoint(std::max(r.Left, r.Right) - 1, std::max(r.Top, r.Bottom) - 1));
}

// The part of the rectangle on the surface: pictures are drawn from it only,
// so that their work is bounded by the surface whatever the zoom.
QRect PartieVisible(const QRect& r, const Canvas& cv)
{
    return r.intersected(QRect(0, 0, cv.Width(), cv.Height()));
}

void DessinerImageDecoupee(Canvas& cv, const QImage& image, const TRect& R)
{
    const QRect r = Normal(R);
    const QRect visible = PartieVisible(r, cv);
    // Returns early when nothing is on the surface or the image is null. The zero-size check keeps
    // the divisions below from dividing by zero.
    if (visible.isEmpty() || image.isNull() || r.width() <= 0 || r.height() <= 0)
        return;
    // These ratios map a screen pixel of r to pixels of the image. For example, a 200-pixel-wide
    // image shown 100 wide gives kx 2, so a visible part starting 10 pixels into r reads the image
    // from x 20.
    const double kx = double(image.width()) / r.width();
    const double ky = double(image.height()) / r.height();
    const QRectF source((visible.left() - r.left()) * kx, (visible.top() - r.top()) * ky, visible.width() * kx,
                        visible.height() * ky);
    QPainter* p = cv.Painter();
    if (!p)
        return;
    // save and restore keep the composition mode and the smoothing hint from reaching later
    // drawing on the canvas painter.
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(QRectF(visible), image, source);
    p->restore();
}

// Our own note icon: a sheet with a folded corner and a few lines.
void DessinerIconeNote(Canvas& cv, const TRect& R)
{
    const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
    // The folded corner takes a third of the width, at least one pixel. The polygon is the sheet
    // with that corner cut, and the polyline is the fold.
    const int pli = std::max(1, (r - l) / 3);
    cv.SetPenMode(pmCopy);
    cv.SetPenStyle(psSolid);
    cv.SetPenWidth(1);
    cv.SetPenColor(0x000080);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(0x80FFFF);
    cv.Polygon(std::array<TPoint, 6>{TPoint{l, t}, {r - pli, t}, {r, t + pli}, {r, b}, {l, b}, {l, t}});
    cv.Polyline(std::array<TPoint, 3>{TPoint{r - pli, t}, {r - pli, t + pli}, {r, t + pli}});
    // The ruled lines are a sixth of the height apart, at least 2 pixels. They start one step
    // below the fold, stop half a step above the bottom and are inset a sixth of the width on each
    // side. For example, a 60 by 60 icon gives a fold of 20, a step of 10 and lines at y 30, 40
    // and 50.
    const int pas = std::max(2, (b - t) / 6);
    for (int y = t + pli + pas; y < b - pas / 2; y += pas) {
        cv.MoveTo(l + (r - l) / 6, y);
        cv.LineTo(r - (r - l) / 6, y);
    }
}

} // namespace

// Measures with the font unrotated, at its height converted to the screen, and returns the width
// and height in screen pixels. The font stays set on the canvas, so a caller that draws afterwards
// sets the font again, as AfficherTexte does.
TPoint TRenduEcran::MesurerTexte(const QString& ATexte, const TPolice& APolice)
{
    m_canvas.SetFontName(APolice.Nom);
    m_canvas.SetFontOrientation(0);
    m_canvas.SetFontStyle(APolice.Style);
    m_canvas.SetFontHeight(LongueurEcran(APolice.Haut));
    return {m_canvas.TextWidth(ATexte), m_canvas.TextHeight(ATexte)};
}

void TRenduEcran::TracerCadre(const std::array<TPoint, 4>& Coins, TPenMode APenMode)
{
    ReglerStylo(psSolid, 2, APenMode);
    // The first corner is repeated to close the frame.
    m_canvas.Polyline(std::array<TPoint, 5>{Coins[0], Coins[1], Coins[2], Coins[3], Coins[0]});
}

void TRenduEcran::AfficherTexte(const TTexte& T, TModeTrace AMode, bool ACadre)
{
    if (T.Folio() != m_folio)
        return;
    // The text of a dynamic field is used when IndexChamp is not -1 and a schema is attached;
    // otherwise the stored text is used.
    const QString texte = T.IndexChamp == -1 || !m_schema ? T.Text[0]
                                                          : m_schema->TexteChampDyn(T, T.IndexChamp, m_folio);
    // The culling reach is the longer of the shown and stored texts, plus 2, times the font
    // height, in every direction because the text may be rotated. A negative height counts as 0.
    // For example, 8 characters at height 100 give 1000.
    const qint64 portee = qint64(std::max(texte.size(), T.Text[0].size()) + 2) * std::max(T.Police.Haut, 0);
    if (!PeutEtreVisible(BoiteAutour(T.Pos, portee)))
        return;
    const TPoint p = ModeleVersEcran(T.Pos);
    m_canvas.SetBrushStyle(bsClear);
    if (AMode == mtrInverse)
        ChoisirCrayon(mtrInverse, clBlack);
    else
        ChoisirPoliceCouleur(AMode, T.Police.Color);
    // The frame is measured from the stored text, not the field text. It is drawn with pmNot,
    // which inverts the pixels, so drawing it a second time restores them.
    if (ACadre) {
        const TPoint e = MesurerTexte(T.Text[0], T.Police);
        TracerCadre(CalculerCadreTexte(T.Police.Angle, T.AlignH, e.X, e.Y, p), pmNot);
        return;
    }
    // In inverse mode without a frame, nothing is written.
    if (AMode == mtrInverse)
        return;
    m_canvas.SetFontName(T.Police.Nom);
    // The angle is multiplied by 10 for the canvas orientation, with an overflow check.
    m_canvas.SetFontOrientation(MulChecked(T.Police.Angle, 10));
    m_canvas.SetFontStyle(T.Police.Style);
    m_canvas.SetFontHeight(LongueurEcran(T.Police.Haut));
    m_canvas.SetTextAlign(T.AlignH | TA_TOP);
    EcrireTexte(p.X, p.Y, texte);
}

// The width is that of the widest line, and the height is the height of the first line times the
// number of lines. A zone with no lines gives {0, 0}.
TPoint TRenduEcran::TailleZoneTexte(const TZoneTexte& Z)
{
    m_canvas.SetFontName(Z.Police.Nom);
    m_canvas.SetFontOrientation(0);
    m_canvas.SetFontStyle(Z.Police.Style);
    m_canvas.SetFontHeight(LongueurEcran(Z.Police.Haut));
    int largeur = 0;
    for (const QString& ligne : Z.Line)
        largeur = std::max(largeur, m_canvas.TextWidth(ligne));
    const int hauteur = Z.Line.isEmpty() ? 0 : m_canvas.TextHeight(Z.Line.front());
    return {largeur, MulChecked(hauteur, static_cast<int>(Z.Line.size()))};
}

TRect TRenduEcran::CadreZoneTexte(const TZoneTexte& Z)
{
    const TPoint taille = TailleZoneTexte(Z);
    const TPoint p = ModeleVersEcran(Z.Pos);
    int gauche = p.X;
    // A right-aligned zone extends a full width to the left of its anchor and a centred one half a
    // width. For example, anchor x 500 and width 120, centred, give 440 to 560. Any other
    // alignment starts at the anchor.
    if (Z.AlignH == TA_RIGHT)
        gauche = p.X - taille.X;
    else if (Z.AlignH == TA_CENTER)
        gauche = p.X - taille.X / 2;
    return {gauche, p.Y, AddChecked(gauche, taille.X), AddChecked(p.Y, taille.Y)};
}

void TRenduEcran::AfficherZoneTexte(const TZoneTexte& Z, TModeTrace AMode, bool ACadre)
{
    if (Z.Folio() != m_folio)
        return;
    qsizetype longueur = 0;
    for (const QString& ligne : Z.Line)
        longueur = std::max(longueur, ligne.size());
    const qint64 h = std::max(Z.Police.Haut, 0);
    // The culling reach uses whichever is larger, the longest line or the number of lines, plus 2,
    // times the height.
    if (!PeutEtreVisible(BoiteAutour(Z.Pos, std::max<qint64>(longueur + 2, Z.Line.size() + 2) * h)))
        return;
    m_canvas.SetBrushStyle(bsClear);
    if (AMode == mtrInverse)
        ChoisirCrayon(mtrInverse, clBlack);
    else
        ChoisirPoliceCouleur(AMode, Z.Police.Color);
    if (ACadre) {
        const TRect r = CadreZoneTexte(Z);
        ReglerStylo(psSolid, 2, pmNot);
        m_canvas.Rectangle(r);
        return;
    }
    if (AMode == mtrInverse)
        return;
    const TPoint p = ModeleVersEcran(Z.Pos);
    const int H = LongueurEcran(Z.Police.Haut);
    m_canvas.SetFontName(Z.Police.Nom);
    m_canvas.SetFontStyle(Z.Police.Style);
    m_canvas.SetFontHeight(H);
    m_canvas.SetFontOrientation(0);
    m_canvas.SetTextAlign(Z.AlignH | TA_TOP);
    // Only the lines that reach the surface are written.
    const int hauteur = m_canvas.Height();
    // Line positions are computed in qint64. The loop stops at the first line starting below the
    // surface and skips lines ending above it. For example, with p.Y at -250 and H at 100, the
    // lines at -250 and -150 are skipped and the one at -50 is written.
    for (int i = 0; i < Z.Line.size(); ++i) {
        const qint64 y = qint64(p.Y) + qint64(i) * H;
        if (y > hauteur)
            break;
        if (y + H >= 0)
            EcrireTexte(p.X, static_cast<int>(y), Z.Line[i]);
    }
}

// P1 is the anchor and P2 the size. An alignment other than the three listed draws nothing. For
// example, centred with P1.X 100 and P2.X 41, the frame runs from 80 to 121.
void TRenduEcran::AfficherCadreZoneEnCours(const TZoneTexte& Z, TPoint P1, TPoint P2)
{
    int gauche, droite;
    switch (Z.AlignH) {
    case TA_LEFT: gauche = P1.X; droite = P1.X + P2.X; break;
    case TA_RIGHT: gauche = P1.X - P2.X; droite = P1.X; break;
    case TA_CENTER: gauche = P1.X - P2.X / 2; droite = gauche + P2.X; break;
    default: return;
    }
    ReglerStylo(psSolid, 2, pmNot);
    m_canvas.Rectangle(gauche, P1.Y, droite, P1.Y + P2.Y);
}

void TRenduEcran::AfficherCadreNote(const TZoneNote& N, bool AInverse)
{
    const TPoint a = ModeleVersEcran(N.Pos);
    const TPoint b = ModeleVersEcran({AddChecked(N.Pos.X, LargeurIconeNote), AddChecked(N.Pos.Y, HauteurIconeNote)});
    // Only the inverse call switches to pmNot; otherwise the current pen mode is kept. The width
    // is 2 either way.
    if (AInverse)
        ReglerStylo(psSolid, 2, pmNot);
    m_canvas.SetPenWidth(2);
    m_canvas.Rectangle(a.X, a.Y, b.X, b.Y);
}

void TRenduEcran::DessinerTexteNote(const TZoneNote& N, TModeTrace AMode, const TRect& R)
{
    // The font is copied so the note keeps its own style, and is set unrotated. Both texts are
    // written to the right of the icon: the status type in bold at its top, and the title in
    // italic 380 model units lower.
    TPolice police = N.Police;
    police.Angle = 0;
    m_canvas.SetBrushStyle(bsClear);
    m_canvas.SetTextAlign(TA_LEFT | TA_TOP);
    if (N.Note.Statut.Visible) {
        police.Style = TFontStyles{fsBold};
        ChoisirPolice(AMode, police);
        EcrireTexte(R.Right, R.Top, TexteTypeNote(N.Note.Statut.Valeur));
    }
    if (N.Note.Titre.Visible) {
        police.Style = TFontStyles{fsItalic};
        ChoisirPolice(AMode, police);
        EcrireTexte(R.Right, AddChecked(R.Top, LongueurEcran(380)), N.Note.Titre.Text);
    }
}

void TRenduEcran::AfficherNote(const TZoneNote& N, TModeTrace AMode)
{
    if (N.Folio() != m_folio)
        return;
    // The reach counts the title as at least 20 characters, plus 2, times the height, and adds the
    // icon height.
    const qint64 portee = qint64(std::max(N.Note.Titre.Text.size(), qsizetype(20)) + 2) * std::max(N.Police.Haut, 0) +
                          HauteurIconeNote;
    if (!PeutEtreVisible(BoiteAutour(N.Pos, portee)))
        return;
    const TPoint a = ModeleVersEcran(N.Pos);
    const TPoint b = ModeleVersEcran({AddChecked(N.Pos.X, LargeurIconeNote), AddChecked(N.Pos.Y, HauteurIconeNote)});
    const TRect R{a.X, a.Y, b.X, b.Y};
    // The normal mode draws the icon. The other modes draw a frame, and a mode CadreSelonMode does
    // not handle stops here with nothing drawn.
    if (AMode == mtrNormal)
        DessinerIconeNote(m_canvas, R);
    else if (!CadreSelonMode(R, AMode))
        return;
    if (AMode != mtrInverse)
        DessinerTexteNote(N, AMode, R);
}

void TRenduEcran::AfficherCadreImage(const TLogoQV& L, bool AInverse, TModeTrace AMode)
{
    const TPoint a = ModeleVersEcran(L.Pos);
    const TPoint b = ModeleVersEcran({AddChecked(L.Pos.X, L.L), AddChecked(L.Pos.Y, L.H)});
    if (AInverse)
        ReglerStylo(psSolid, 2, pmNot);
    else
        m_canvas.SetBrushStyle(bsClear);
    m_canvas.Rectangle(a.X, a.Y, b.X, b.Y);
    // The name of a missing file; not with the inverting pen, whose frame
    // alone follows a dragged image.
    if (L.FichierValide || AMode == mtrInverse)
        return;
    ChoisirPolice(AMode, PoliceDefaut);
    m_canvas.SetBrushStyle(bsClear);
    m_canvas.SetTextAlign(TA_CENTER | TA_TOP);
    EcrireTexte((a.X + b.X) / 2, a.Y, NomFichierSeul(L.Fichier) + QStringLiteral(" ?"));
}

void TRenduEcran::AfficherImage(const TLogoQV& L, TModeTrace AMode)
{
    if (L.Folio != m_folio)
        return;
    const TPoint fin{AddChecked(L.Pos.X, L.L), AddChecked(L.Pos.Y, L.H)};
    // The reach of the missing-file label is the file name length plus 2, times the default font
    // height, and is 0 for a valid file.
    const qint64 nom = L.FichierValide ? 0 : qint64(L.Fichier.size() + 2) * PoliceDefaut.Haut;
    TTaille boite{std::min(L.Pos.X, fin.X), std::min(L.Pos.Y, fin.Y), std::max(L.Pos.X, fin.X),
                  std::max(L.Pos.Y, fin.Y)};
    const TTaille n = BoiteAutour(L.Pos, nom);
    // The normalized image box is united with the label box, so that a label wider than its image
    // is still culled correctly.
    boite = {std::min(boite.Xmin, n.Xmin), std::min(boite.Ymin, n.Ymin), std::max(boite.Xmax, n.Xmax),
             std::max(boite.Ymax, n.Ymax)};
    if (!PeutEtreVisible(boite))
        return;
    if (!L.FichierValide) {
        AfficherCadreImage(L, true, AMode);
        return;
    }
    const TPoint a = ModeleVersEcran(L.Pos);
    const TPoint b = ModeleVersEcran(fin);
    const TRect R{a.X, a.Y, b.X, b.Y};
    // The modes other than normal draw only the frame.
    if (AMode != mtrNormal) {
        CadreSelonMode(R, AMode);
        return;
    }
    if (!L.Gra)
        return;
    if (L.Gra->Type == GraphiqueSVG) {
        // A picture of very many shapes takes seconds to draw: the paint takes
        // its rendering made on a worker, or its frame until that is ready.
        const TLogoADessiner logo = L.VersLogoADessiner();
        QPainter* p = m_canvas.Painter();
        if (SvgDiffere(logo)) {
            const QRect r = Normal(R);
            if (p)
                DessinerSvgDiffere(*p, QRectF(r), r.size(), logo);
            return;
        }
        DessinerImageSvg(L.Gra->Svg, L.Gra->RenduSvg.get(), R);
    } else if (L.Gra->Image.isNull() && L.Gra->Decodage) {
        // A large picture is decoded on a worker at the size it is shown:
        // its frame until that is ready, the views told to paint again then.
        const QImage image = L.Gra->Decodage->ImageEcran(Normal(R).size());
        // While the decoder has no picture at this size yet, a grey dashed rectangle stands in its
        // place.
        if (!image.isNull())
            DessinerImageDecoupee(m_canvas, image, R);
        else if (QPainter* p = m_canvas.Painter()) {
            p->save();
            p->setPen(QPen(Qt::gray, 1, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(Normal(R));
            p->restore();
        }
    } else
        DessinerImageDecoupee(m_canvas, L.Gra->Image, R);
}

// Returns whether a frame was drawn. The erase mode uses the erase pen and brush, at width 2; any
// other mode except inverse returns false and draws nothing.
bool TRenduEcran::CadreSelonMode(const TRect& R, TModeTrace AMode)
{
    switch (AMode) {
    case mtrInverse:
        ChoisirCrayon(mtrInverse, clBlack);
        ReglerStylo(psSolid, 2, pmNot);
        m_canvas.Rectangle(R);
        return true;
    case mtrEffacer:
        ChoisirCrayon(mtrEffacer, clBlack);
        ChoisirPinceau(mtrEffacer, clBlack);
        m_canvas.SetPenStyle(psSolid);
        m_canvas.SetPenWidth(2);
        m_canvas.Rectangle(R);
        return true;
    default:
        return false;
    }
}

void TRenduEcran::DessinerImageSvg(const QByteArray& Svg, QSvgRenderer* ARendu, const TRect& R)
{
    const QRect r = Normal(R);
    const QRect visible = PartieVisible(r, m_canvas);
    if (visible.isEmpty())
        return;
    // Parsed once when the picture was loaded: a large one takes seconds.
    std::unique_ptr<QSvgRenderer> local;
    // A renderer is built here only when none is passed in, from the bytes given by
    // SvgSansRessourceExterne. It is freed when the call returns.
    if (!ARendu)
        local = std::make_unique<QSvgRenderer>(SvgSansRessourceExterne(Svg));
    QSvgRenderer& svg = ARendu ? *ARendu : *local;
    if (!svg.isValid())
        return;
    // Only the visible part is rendered, into a picture of its size.
    QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that it ends before the picture is drawn onto the canvas. The
        // translation places the visible part at the picture's origin, so a surface point at the
        // top-left of visible, say (40, 30), lands at (0, 0).
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-visible.topLeft());
        // The picture fills its rectangle, as a bitmap does.
        svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
        svg.render(&p, QRectF(r));
    }
    QPainter* p = m_canvas.Painter();
    if (!p)
        return;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(visible.topLeft(), image);
    p->restore();
}
