#pragma once
// MesuresTextes: the fonts a canvas has made and the widths of the texts it
// has measured with them, kept from one paint to the next. A sheet's texts
// come back at every repaint in the same few fonts, and making a font (its
// family looked up, its size worked out) and shaping a text only to measure
// it cost more than drawing it. The drawing itself still shapes its text, so
// what reaches the device is what it always was. Each canvas owns its own:
// never shared between threads. Bounded: a full table starts again empty
// (a new zoom changes every size at once).

#include "core/platform/types.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

class MesuresTextes {
public:
    // A font as the canvas draws with it, with its metrics.
    struct Police {
        QFont Font;
        QFontMetrics Metriques;
        int Ascent = 0;
        int Descent = 0;
    };

    // The font of that name, height (the canvas's sign rule), style and
    // smoothing, made on the first call. The reference holds until the next
    // call.
    const Police& Trouver(const QString& ANom, int AHauteur, TFontStyles AStyle, bool ALisse);
    // The width of AAffiche, the text as drawn, in the font last found.
    int Largeur(const QString& AAffiche);

    static constexpr qsizetype PolicesMax = 64;
    static constexpr qsizetype LargeursMax = 8192;

private:
    struct Cle {
        QString Nom;
        int Hauteur = 0;
        std::uint8_t Style = 0;
        bool Lisse = true;
        friend bool operator==(const Cle&, const Cle&) = default;
        friend size_t qHash(const Cle& c, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, c.Nom, c.Hauteur, c.Style, c.Lisse);
        }
    };
    void Vider();

    QHash<Cle, int> m_places;
    std::vector<Police> m_polices;
    // The font Largeur measures with: its place in m_polices.
    int m_courante = -1;
    QHash<std::pair<int, QString>, int> m_largeurs;
};
