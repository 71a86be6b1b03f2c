/*
 * Keeps the pen's colour, width, style and position as plain fields, so a renderer can set and
 * read them back. Each LineTo appends a stroke from the current position, then moves the pen to
 * the line's end; MoveTo only moves it.
 */
#pragma once
// A pen surface that records every stroke instead of drawing it.

#include "core/platform/pensurface.h"

#include <QList>

struct TraitEnregistre {
    TPoint de;
    TPoint a;
    TColor couleur;
    int largeur;
    TPenStyle style;
    friend bool operator==(const TraitEnregistre&, const TraitEnregistre&) = default;
};

class RecordingSurface final : public PenSurface {
public:
    QList<TraitEnregistre> traits;

    TColor PenColor() const override { return m_couleur; }
    void SetPenColor(TColor c) override { m_couleur = c; }
    int PenWidth() const override { return m_largeur; }
    void SetPenWidth(int l) override { m_largeur = l; }
    TPenStyle PenStyle() const override { return m_style; }
    void SetPenStyle(TPenStyle s) override { m_style = s; }
    TPoint PenPos() const override { return m_pos; }
    void MoveTo(int x, int y) override { m_pos = {x, y}; }
    void LineTo(int x, int y) override
    {
        // For example, MoveTo(0,0), LineTo(5,0) and LineTo(5,5) record the strokes (0,0)-(5,0) and
        // (5,0)-(5,5), each with the pen settings current at that call.
        traits.append({m_pos, {x, y}, m_couleur, m_largeur, m_style});
        m_pos = {x, y};
    }

private:
    TColor m_couleur = 0;
    int m_largeur = 1;
    TPenStyle m_style = psSolid;
    TPoint m_pos;
};
