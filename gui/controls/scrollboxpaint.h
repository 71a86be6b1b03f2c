#pragma once
// TScrollBoxPaint: a scroll box whose owner draws the whole visible surface
// itself. Its canvas is valid at any moment: it draws on a back buffer of the
// visible size, which the box shows at the next turn of the event loop. A
// paint request (a new size, or the owner asking for one) raises OnPaint so
// that the owner draws the surface again; showing what was drawn outside a
// paint request does not, so inverted feedback stays as it was drawn.

#include "core/foundation/records.h"
#include "core/platform/backbuffer.h"
#include "core/render/etatdessin.h"

#include <QAbstractScrollArea>

#include <functional>

class TScrollBoxPaint : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TScrollBoxPaint(QWidget* owner = nullptr);
    ~TScrollBoxPaint() override;

    // The surface's canvas; pixel (0, 0) is the visible surface's top left.
    ::Canvas& Canvas();
    int ClientWidth() const;
    int ClientHeight() const;
    // The picture shown, as drawn so far.
    const QImage& Image();

    // Fills the whole surface with the colour, pen and brush of that colour in copy mode.
    void Effacer(TColor Couleur);
    // Asks for a paint request: OnPaint runs before the surface is next shown.
    void Invalidate();
    // The same, at once.
    void Repaint();

    std::function<void(QObject* Sender)> OnPaint;
    // A press on a scroll bar, left or right button, before the bar handles it.
    std::function<void(QObject* Sender)> OnNCLButtonDown;
    std::function<void(QObject* Sender)> OnNCRButtonDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void AjusterTampon();

    BackBuffer m_tampon;
    bool m_aRepeindre = true;
    bool m_enPeinture = false;
};

// The grid of the canvas renderer over the box's visible surface, its points
// through the drawing state.
void DessinerGrille(TScrollBoxPaint& Paint, TColor Couleur, int Genre, TPoint Origine, int Pas, double Zoom,
                    const TEtatDessin& E);
// The same grid with its points ADecalage (hundredths of a millimetre) off
// the state's origin: the offset goes through the state, and is brought
// within one step so that the grid covers the whole surface.
void DessinerGrilleDecalee(TScrollBoxPaint& Paint, TColor Couleur, int Genre, TPoint ADecalage, int Pas, double Zoom,
                           const TEtatDessin& E);
// The zoom that fits the box into the visible surface.
double CalculerZoomAjuste(TScrollBoxPaint& Paint, const TTaille& Taille, double Facteur);
