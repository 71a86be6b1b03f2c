/*
 * Decides and paints the pictures shown in place of text hints. For a bar button, AjusterHintBarre
 * chooses the box, LireApercuSymboleHint reads the symbol file when the hint is shown, and
 * paintEvent draws the symbol with DessinerSymboleDansBoite or prints a three-line notice. For
 * other controls, ClasserControleHint picks a kind, and ActivateHint sizes the window from the
 * sheet preview, the palette option or the number entry's lines. paintEvent then draws the sheet,
 * calls the palette's installed drawer, or paints the text. Both windows are kept on screen by
 * DeplacerDansBureau, and the picture-drawing paths catch Exception.
 */
#include "gui/shell/fenetreshint.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/records.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/render/apercufolio.h"
#include "core/render/dessinsymbole.h"
#include "core/render/etatdessinoptions.h"
#include "gui/controls/saisienombre.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {

const QString TexteMesureSaisie = QStringLiteral("Intervalle valide");
constexpr TColor FondApercuSymbole = 0xE1FFFF;
constexpr TColor BordApercuSymbole = 0x646464;

// The whole file name of a quick-symbol button, as the folders record writes it.
QString FichierBoutonSymbole(int ATag)
{
    // Tag 301 reads Btn[1]; the folder prefix and the ".xsy" extension are joined with no
    // separator added.
    return DossierCAO.QV_RepSym1 + OptionCAO.Btn[ATag - 300].Fichier + QStringLiteral(".xsy");
}

// Splits a name wider than the box at blanks into lines of about 18 characters.
QStringList CouperNom(const QString& ANom, const QFontMetrics& AMetriques, int ALargeur)
{
    // A name that fits stays one line even when it is longer than 18 characters. After that test,
    // lines are built by character count: "Relais temporisé double" gives "Relais temporisé" (16)
    // because adding " double" would make 23. A single word longer than 18 characters stands alone
    // on its line.
    if (AMetriques.horizontalAdvance(ANom) <= ALargeur)
        return {ANom};
    QStringList lignes;
    QString ligne;
    for (const QString& mot : ANom.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!ligne.isEmpty() && ligne.size() + 1 + mot.size() > 18) {
            lignes << ligne;
            ligne.clear();
        }
        ligne += (ligne.isEmpty() ? QString() : QStringLiteral(" ")) + mot;
    }
    if (!ligne.isEmpty())
        lignes << ligne;
    return lignes;
}

void PeindreTexteHint(QPainter& p, const QRect& r, const QString& texte)
{
    p.fillRect(r, QColor(255, 255, 128));
    p.setPen(Qt::black);
    // Shrinking by one keeps the right and bottom border lines inside r; the text is inset 3
    // pixels on the left and 2 on the other sides.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setFont(QToolTip::font());
    p.drawText(r.adjusted(3, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, texte);
}

QRect BureauDuHint(const QWidget* w, QPoint p)
{
    // Uses the screen under the point, else the widget's screen, else a 65536-pixel square from
    // the origin, which moves only a rectangle with negative coordinates.
    QScreen* ecran = QGuiApplication::screenAt(p);
    if (!ecran)
        ecran = w->screen();
    return ecran ? ecran->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

} // namespace

// --- Bar hint ------------------------------------------------------------------

TCadreHintBarre AjusterHintBarre(int ATag, const QRect& ABouton, const QRect& ARect)
{
    TCadreHintBarre r;
    r.Rect = ARect;
    // Other tags, or the option switched off, keep the plain hint with ARect unchanged.
    if (!OptionCAO.HintSymbole || ATag < 301 || ATag > 311)
        return r;
    r.SpecialPaint = true;
    r.Fichier = FichierBoutonSymbole(ATag);
    const bool existe = QFileInfo(CheminFichierSysteme(r.Fichier)).isFile();
    // QRect::bottom() is inclusive, so +1 is the first row below the button and 4 more leaves a
    // gap. A button at left 100 and bottom 40 gives a box at (150, 45): 120×150 for a symbol, or
    // 540×60 for the "not found" notice.
    r.Rect = QRect(ABouton.left() + 50, ABouton.bottom() + 1 + 4, existe ? 120 : 540, existe ? 150 : 60);
    return r;
}

TApercuSymboleHint LireApercuSymboleHint(const QString& AFichier)
{
    TApercuSymboleHint r;
    const QString chemin = CheminFichierSysteme(AFichier);
    const QFileInfo info(chemin);
    const QString conseil = QStringLiteral("( Menu Outils/Option/ Onglet Symbole pour configurer )");
    if (!info.isFile()) {
        r.Gras = info.fileName() + QStringLiteral(": ") + QStringLiteral("Fichier non trouvé, dans le dossier")
                 + QStringLiteral(": ");
        // The folder as the system names it: the button's symbol is stored
        // as "library\name", whose separator is no folder's here.
        r.Dossier = chemin.left(chemin.lastIndexOf(QLatin1Char('/')) + 1);
        r.Conseil = conseil;
        return r;
    }
    // Read before painting: a bad file becomes a notice, never an error in a paint.
    auto s = std::make_unique<TSymbole>();
    try {
        s->LireFichier(chemin);
        // The symbol is moved into r only after a successful read, so Lu() stays false when
        // LireFichier throws.
        r.Symbole = std::move(s);
    } catch (const Exception& e) {
        r.Gras = info.fileName() + QStringLiteral(": ") + QStringLiteral("Fichier illisible");
        // Only the message's first line, up to the first '\r', is shown.
        r.Dossier = e.Message().split(QLatin1Char('\r')).constFirst();
        r.Conseil = conseil;
    }
    return r;
}

void DessinerSymboleDansBoite(Canvas& ACanvas, const TSymbole& S, QPoint ADecalage, QSize ATaille)
{
    const int w = ATaille.width();
    const int h = ATaille.height();
    std::unique_ptr<TSymbole> copie(static_cast<TSymbole*>(S.Dupliquer()));
    TTaille t;
    copie->CalculerTaille(t, true);
    const auto echelle = [](int cote, int min, int max) {
        // Zoom is a percentage of the box over the symbol's extent. A zero extent would divide by
        // zero, so 5.0 is used instead.
        return max == min ? 5.0 : cote * 100.0 / (static_cast<double>(max) - min);
    };
    // Example: a width of 120 over an extent of 400 gives 30, a height of 150 over 300 gives 50,
    // and 120/3 gives 40. The minimum is 30; times 0.75 it is 22.5, which is then capped at 120/8
    // = 15.
    double zoom = std::min({echelle(w, t.Xmin, t.Xmax), echelle(h, t.Ymin, t.Ymax), static_cast<double>(w / 3)});
    // The floor of 0.001 keeps the divisions below finite and positive.
    zoom = std::min(std::max(zoom * 0.75, 0.001), w / 8.0);
    TEtatDessin etat;
    InitParametresDessinApercu(zoom, etat);
    etat.DecalageX = ADecalage.x();
    etat.DecalageY = ADecalage.y();
    etat.CouleurFond = FondApercuSymbole;
    etat.CouleurPropre = true;
    etat.CouleurForcee = clBlack;
    TParametresDessinSymbole parametres;
    InitCouleursDessinSymbole(parametres);
    // Centres the copy in model units: with zoom 15, the 120×150 box is 800×1000.
    copie->Centrer(10, 10, static_cast<int>(std::lround(w * 100 / zoom)), static_cast<int>(std::lround(h * 100 / zoom)));

    ACanvas.SetBrushStyle(bsSolid);
    ACanvas.SetBrushColor(FondApercuSymbole);
    ACanvas.SetPenColor(BordApercuSymbole);
    ACanvas.SetPenWidth(1);
    // The frame also covers the offset, so the ground starts at the canvas corner.
    ACanvas.Rectangle(0, 0, w + ADecalage.x(), h + ADecalage.y());
    // The body with its background fill and the pins, without the fields.
    DessinerSymbole(ACanvas, *copie, false, false, true, pdTout, etat, parametres);

    ACanvas.SetBrushStyle(bsClear);
    ACanvas.SetFontName(QStringLiteral("Arial"));
    ACanvas.SetFontSize(8);
    ACanvas.SetFontStyle({fsBold});
    ACanvas.SetFontColor(clBlack);
    ACanvas.SetFontOrientation(0);
    const QFontMetrics m(ACanvas.CurrentFont());
    // Lines come from the original symbol's file name, 12 pixels apart from y = 2, each centred on
    // the box width.
    const QStringList lignes = CouperNom(S.Divers.Fichier.Fichier, m, w);
    for (int i = 0; i < lignes.size(); ++i)
        ACanvas.TextOut(w / 2 - m.horizontalAdvance(lignes[i]) / 2, 2 + 12 * i, lignes[i]);
}

TMyBaseHintWindow::TMyBaseHintWindow(QWidget* AParent) : QWidget(AParent, Qt::ToolTip)
{
    setObjectName(QStringLiteral("MyBaseHintWindow"));
    // The tool-tip window appears without taking focus from the window under the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

TMyBaseHintWindow::~TMyBaseHintWindow() = default;

bool TMyBaseHintWindow::AdjustActivateRect(QRect& ARect, int ATag, const QRect& ABouton)
{
    const TCadreHintBarre r = AjusterHintBarre(ATag, ABouton, ARect);
    // The kept flag and file are what paintEvent and Activer read later.
    FSpecialPaint = r.SpecialPaint;
    FFichier = r.Fichier;
    ARect = r.Rect;
    return FSpecialPaint;
}

bool TMyBaseHintWindow::Activer(int ATag, const QRect& ABouton)
{
    QRect r;
    // r starts empty and only receives the box from AjusterHintBarre; a plain hint hides this
    // window.
    if (!AdjustActivateRect(r, ATag, ABouton)) {
        hide();
        return false;
    }
    m_apercu = LireApercuSymboleHint(FFichier);
    // A file that exists but cannot be read shows the notice in the notice's box.
    if (!m_apercu.Lu())
        r.setSize(QSize(540, 60));
    setGeometry(DeplacerDansBureau(r, BureauDuHint(this, r.topLeft())));
    show();
    update();
    return true;
}

void TMyBaseHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A window not in symbol mode paints nothing.
    if (!FSpecialPaint)
        return;
    if (m_apercu.Lu()) {
        // A symbol whose numbers the drawing cannot take becomes the notice:
        // nothing may escape a paint.
        try {
            Canvas cv(&p);
            DessinerSymboleDansBoite(cv, *m_apercu.Symbole, QPoint(0, 10), QSize(120, 150));
            return;
        } catch (const Exception& e) {
            const QString nom = QFileInfo(CheminFichierSysteme(FFichier)).fileName();
            // Replacing the preview makes Lu() false, so later paints go straight to the notice in
            // the resized box.
            m_apercu = TApercuSymboleHint{};
            m_apercu.Gras = nom + QStringLiteral(": ") + QStringLiteral("Fichier illisible");
            m_apercu.Dossier = e.Message().split(QLatin1Char('\r')).constFirst();
            m_apercu.Conseil = QStringLiteral("( Menu Outils/Option/ Onglet Symbole pour configurer )");
            resize(540, 60);
        }
    }
    p.fillRect(rect(), QColorFromTColor(CouleurPanneauInfo));
    QFont f(QStringLiteral("Arial"), 8, QFont::Bold);
    p.setFont(f);
    p.setPen(Qt::black);
    const int haut = QFontMetrics(f).ascent();
    p.drawText(0, 2 + haut, m_apercu.Gras);
    f.setBold(false);
    p.setFont(f);
    p.drawText(0, 20 + haut, m_apercu.Dossier);
    p.drawText(0, 38 + haut, m_apercu.Conseil);
}

// --- Application hint --------------------------------------------------------------

std::function<bool(Canvas&, int, int)> TGraphicHintWindow::DessinerHintSymbole;

TApercuHint ClasserControleHint(const QWidget* AControle, bool AChildActif)
{
    if (!AControle)
        return ahNone;
    // The palette lists are recognised by object name, and only when their option is visible and a
    // document window is active.
    if (qobject_cast<const QAbstractItemView*>(AControle)) {
        if (AControle->objectName() == QLatin1String("LBToolFol") && OptionCAO.ApercuHint.ToolFol.Visible)
            return AChildActif ? ahToolFol : ahNone;
        if (AControle->objectName() == QLatin1String("LBToolSym") && OptionCAO.ApercuHint.ToolSym.Visible)
            return AChildActif ? ahToolSym : ahNone;
        return ahNone;
    }
    // An edit whose Tag property is 32 gets the number-entry hint; every other control keeps the
    // plain hint.
    if (qobject_cast<const QLineEdit*>(AControle) && AControle->property("Tag").toInt() == 32)
        return ahSaisieNombre;
    return ahNone;
}

QSize TailleHintSaisieNombre(const QWidget* AEdit, const QFontMetrics& AMetriques)
{
    const int hauteur = AMetriques.height();
    const auto* entree = AEdit ? qobject_cast<const TSaisieNombre*>(AEdit->parentWidget()) : nullptr;
    // An edit outside a TSaisieNombre is sized by the fixed text with four lines.
    if (!entree)
        return {AMetriques.horizontalAdvance(TexteMesureSaisie) + 20, hauteur * 4 + 8};
    return {entree->Hint_LigneLaPlusLongue(AMetriques) + 10, hauteur * entree->Hint_NbLigne() + 8};
}

QRect DeplacerDansBureau(QRect ARect, const QRect& ABureau)
{
    // Example: with the desktop bottom at 1079, a rect from 1000 to 1149 moves up 70 to top 930.
    // The top and left clamps come last, so a rect larger than the desktop keeps its top-left at
    // the desktop corner.
    if (ARect.bottom() > ABureau.bottom())
        ARect.moveTop(ARect.top() - (ARect.bottom() - ABureau.bottom()));
    if (ARect.right() > ABureau.right())
        ARect.moveLeft(ARect.left() - (ARect.right() - ABureau.right()));
    ARect.moveTop(std::max(ARect.top(), ABureau.top()));
    ARect.moveLeft(std::max(ARect.left(), ABureau.left()));
    return ARect;
}

TGraphicHintWindow::TGraphicHintWindow(QWidget* AParent) : QWidget(AParent, Qt::ToolTip)
{
    setObjectName(QStringLiteral("GraphicHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool TGraphicHintWindow::ActivateHint(QWidget* AControle, TFenetreDocument* AChild, const QString& AHint, QPoint AEcran)
{
    FWinControl = AControle;
    FChild = AChild;
    // The control, document and kind are kept for paintEvent.
    FApercuHint = ClasserControleHint(AControle, AChild != nullptr);
    m_texte = AHint;
    Index = -1;
    // Placed 20 pixels below the mouse; the switch fills in the size.
    QRect r(AEcran + QPoint(0, 20), QSize());
    if (FApercuHint == ahToolFol || FApercuHint == ahToolSym) {
        const auto* liste = static_cast<QAbstractItemView*>(AControle);
        // The row under the mouse, or -1 when there is none.
        Index = liste->indexAt(liste->viewport()->mapFromGlobal(AEcran)).row();
        // FChild is non-null here because ahToolFol needs an active document. A row outside the
        // sheet list, or a symbol hint with no installed drawer, falls back to ahNone.
        if (FApercuHint == ahToolFol && (Index < 0 || Index >= FChild->Doc().Sch->ListFo.Count()))
            FApercuHint = ahNone;
        else if (FApercuHint == ahToolSym && (Index < 0 || !DessinerHintSymbole))
            FApercuHint = ahNone;
    }
    switch (FApercuHint) {
    case ahToolFol: {
        // The window takes the size of the sheet preview for the option's size.
        const TPoint t = FChild->Doc().Sch->GetFolio(Index)->SetDimCanvasAperçu(OptionCAO.ApercuHint.ToolFol.Taille);
        r.setSize(QSize(t.X, t.Y));
        break;
    }
    case ahToolSym:
        r.setSize(QSize(OptionCAO.ApercuHint.ToolSym.Taille, OptionCAO.ApercuHint.ToolSym.Taille));
        break;
    case ahSaisieNombre:
        // An empty number-entry hint is not shown by this window.
        if (AHint.isEmpty())
            return false;
        r.setSize(TailleHintSaisieNombre(AControle, QFontMetrics(QToolTip::font())));
        break;
    case ahNone:
        // Plain text hints are Qt's own tool tips.
        hide();
        return false;
    }
    setGeometry(DeplacerDansBureau(r, BureauDuHint(this, AEcran)));
    show();
    update();
    return true;
}

void TGraphicHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    switch (FApercuHint) {
    case ahToolFol: {
        // A row outside the current sheet list paints nothing.
        if (!FChild || Index < 0 || Index >= FChild->Doc().Sch->ListFo.Count())
            return;
        try {
            Canvas cv(&p);
            TRecordListSch liste;
            TOptionApercuFolio option;
            // A hint never waits for a picture still decoding.
            option.ImagesEcran = true;
            // Draws sheet Index scaled to the window.
            DessinerApercuFolioCanvas(*FChild->Doc().Sch, liste, option, Index, {width(), height()}, cv);
        } catch (const Exception&) {
            // The sheet cannot be drawn at this size: the grey box is left.
        }
        return;
    }
    case ahToolSym: {
        try {
            Canvas cv(&p);
            if (DessinerHintSymbole)
                DessinerHintSymbole(cv, Index, width());
        } catch (const Exception&) {
            // Nothing may escape a paint; the box stays empty.
        }
        return;
    }
    default:
        // Only the number-entry hint reaches this path with the window shown.
        PeindreTexteHint(p, rect(), m_texte);
        return;
    }
}
