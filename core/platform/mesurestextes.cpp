/*
 * Caches fonts by name, height, style and smoothing, and text widths by font place and text.
 * Trouver sets the current font that Largeur measures with, so each Largeur depends on the last
 * Trouver. Widths name their font by its index in m_polices, so emptying the fonts must empty the
 * widths too.
 */
#include "core/platform/mesurestextes.h"

#include "core/platform/fonts.h"

const MesuresTextes::Police& MesuresTextes::Trouver(const QString& ANom, int AHauteur, TFontStyles AStyle, bool ALisse)
{
    const Cle cle{ANom, AHauteur, AStyle.Valeur(), ALisse};
    if (const auto it = m_places.constFind(cle); it != m_places.constEnd()) {
        m_courante = *it;
        return m_polices[static_cast<std::size_t>(m_courante)];
    }
    // At PolicesMax fonts, every font and width is dropped; the new font then takes place 0.
    if (m_places.size() >= PolicesMax)
        Vider();
    QFont font = MakeFont(ANom, AHauteur, AStyle);
    if (!ALisse)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metriques(font);
    m_polices.push_back({font, metriques, metriques.ascent(), metriques.descent()});
    m_courante = static_cast<int>(m_polices.size()) - 1;
    m_places.insert(cle, m_courante);
    return m_polices.back();
}

int MesuresTextes::Largeur(const QString& AAffiche)
{
    // With no font found yet, or just after Vider, the width is 0.
    if (m_courante < 0)
        return 0;
    const std::pair<int, QString> cle{m_courante, AAffiche};
    if (const auto it = m_largeurs.constFind(cle); it != m_largeurs.constEnd())
        return *it;
    // A full width table is emptied whole rather than trimmed.
    if (m_largeurs.size() >= LargeursMax)
        m_largeurs.clear();
    const int largeur = m_polices[static_cast<std::size_t>(m_courante)].Metriques.horizontalAdvance(AAffiche);
    m_largeurs.insert(cle, largeur);
    return largeur;
}

void MesuresTextes::Vider()
{
    // The widths name the fonts by their places.
    m_places.clear();
    m_polices.clear();
    m_largeurs.clear();
    m_courante = -1;
}
