#pragma once
// The two hint windows of the main window that show pictures instead of text.
// TMyBaseHintWindow is the hint of a bar button: over a quick-symbol button it
// shows the symbol the button places (or a notice when its file is missing or
// unreadable). TGraphicHintWindow is the hint of the other controls: over the
// sheet palette's list the sheet under the mouse, over the symbol palette's
// list the symbol under the mouse, over a number entry its multi-line hint;
// any other control keeps the plain text hint. Both are tool-tip windows that
// the main window shows and hides; what they show is decided by plain
// functions that tests drive without a window.

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class Canvas;
class QFontMetrics;
class TFenetreDocument;
class TSymbole;

// --- Bar hint ------------------------------------------------------------------

// What a bar button's hint shows (AdjustActivateRect): a symbol picture for a
// quick-symbol button (tags 301 to 311) when the option HintSymbole is set,
// else the plain hint.
struct TCadreHintBarre {
    bool SpecialPaint = false;
    // The symbol file, as the folders record writes it.
    QString Fichier;
    // The hint window's place, in screen pixels.
    QRect Rect;
};
// ABouton: the button's rectangle in screen pixels; ARect: the plain hint's.
TCadreHintBarre AjusterHintBarre(int ATag, const QRect& ABouton, const QRect& ARect);

// The symbol a quick-symbol hint draws, read when the hint is shown so that a
// bad file is found before painting. Lignes: the notice shown instead (file
// name and reason in bold, folder, advice), empty when the symbol was read.
struct TApercuSymboleHint {
    std::unique_ptr<TSymbole> Symbole;
    QString Gras;
    QString Dossier;
    QString Conseil;
    bool Lu() const { return Symbole != nullptr; }
};
TApercuSymboleHint LireApercuSymboleHint(const QString& AFichier);

// Draws a symbol scaled to fit a box of ATaille pixels (a copy is moved, never
// the symbol given), with its file name on top, on a pale ground from ADecalage.
void DessinerSymboleDansBoite(Canvas& ACanvas, const TSymbole& S, QPoint ADecalage, QSize ATaille);

class TMyBaseHintWindow final : public QWidget {
public:
    explicit TMyBaseHintWindow(QWidget* AParent = nullptr);
    ~TMyBaseHintWindow() override;

    // This hint shows a symbol instead of text.
    bool FSpecialPaint = false;
    QString FFichier;
    const TApercuSymboleHint& Apercu() const { return m_apercu; }

    // Decides what the hint of the button shows and where; false for a plain hint.
    bool AdjustActivateRect(QRect& ARect, int ATag, const QRect& ABouton);
    // Shows the symbol hint of a button; false when it has a plain hint.
    bool Activer(int ATag, const QRect& ABouton);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TApercuSymboleHint m_apercu;
};

// --- Application hint --------------------------------------------------------------

enum TApercuHint : std::uint8_t { ahNone, ahSaisieNombre, ahToolFol, ahToolSym };

// What the hint of a control shows (ActivateHint). AChildActif: a document
// window is active.
TApercuHint ClasserControleHint(const QWidget* AControle, bool AChildActif);

// The size of a number entry's hint: its longest line + 10 wide, the height of
// "Intervalle valide" times its number of lines + 8 high; for an edit outside
// a number entry the width of "Intervalle valide" + 20 and four lines.
QSize TailleHintSaisieNombre(const QWidget* AEdit, const QFontMetrics& AMetriques);

// Moved within the desktop: up or left by what passes its bottom or right
// edge, never above or left of its top-left corner.
QRect DeplacerDansBureau(QRect ARect, const QRect& ABureau);

class TGraphicHintWindow final : public QWidget {
public:
    explicit TGraphicHintWindow(QWidget* AParent = nullptr);

    QWidget* FWinControl = nullptr;
    TApercuHint FApercuHint = ahNone;
    TFenetreDocument* FChild = nullptr;
    // The line of the palette's list under the mouse (-1 none).
    int Index = -1;

    // How the symbol palette draws symbol AIndex of its list into a square of
    // ATaille pixels; false when it has none. Installed by the palette.
    static std::function<bool(Canvas&, int AIndex, int ATaille)> DessinerHintSymbole;

    // Classifies the control; false when it keeps the plain text hint.
    bool ActivateHint(QWidget* AControle, TFenetreDocument* AChild, const QString& AHint, QPoint AEcran);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QString m_texte;
};
