/*
 * Builds and runs the colour combo box from a 41-position table that maps each position to a
 * colour value and a name. CouleurAffichee turns a value into what is painted, and Construire
 * fills the box from the mode, the names and that table. Each item carries its colour value as
 * data, so selecting by value goes through findData. SetColorValue does this, and so does
 * Construire when it restores m_valeur after rebuilding.
 */
#include "gui/controls/comboboxcolor.h"

#include "gui/controls/colorpanel.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <array>

namespace {

constexpr std::array<TColor, NombreCouleursStandard> CouleursStandard{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// One name per table position, 0 to 40. The first 16 go with CouleursStandard; the rest go with
// the system colour BaseSysteme + (position - 16) and with the entry of RolesSysteme at that same
// offset.
constexpr std::array<const char*, NombreCouleursStandard + NombreCouleursSysteme> NomsCouleurs{
    "Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red", "Lime", "Yellow",
    "Blue", "Fuchsia", "Aqua", "White", "ScrollBar", "Background", "ActiveCaption", "InactiveCaption", "Menu",
    "Window", "WindowFrame", "MenuText", "WindowText", "CaptionText", "ActiveBorder", "InactiveBorder",
    "AppWorkSpace", "Highlight", "HighlightText", "BtnFace", "BtnShadow", "GrayText", "BtnText",
    "InactiveCaptionText", "BtnHighlight", "3DDkShadow", "3DLight", "InfoText", "InfoBk"};

// The palette roles that stand for the system colours here.
constexpr std::array<QPalette::ColorRole, NombreCouleursSysteme> RolesSysteme{
    QPalette::Button, QPalette::Window, QPalette::Highlight, QPalette::Mid, QPalette::Window,
    QPalette::Base, QPalette::Shadow, QPalette::WindowText, QPalette::Text, QPalette::HighlightedText,
    QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Highlight, QPalette::HighlightedText,
    QPalette::Button, QPalette::Dark, QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText,
    QPalette::Light, QPalette::Shadow, QPalette::Midlight, QPalette::ToolTipText, QPalette::ToolTipBase};

// The system colours are $FF000000 + n.
constexpr std::uint32_t BaseSysteme = 0xFF000000u;

// The swatch of an item: a frame in the window-text colour, the colour inside.
constexpr int LargeurNuance = 22;
constexpr int HauteurNuance = 12;

} // namespace

// Positions 0 to 15 give the standard colour as stored; any higher position n gives $FF000000 + (n
// - 16), so position 31 gives $FF00000F. Callers pass 0 to 40, the range Construire walks.
TColor CouleurTable(int APosition)
{
    if (APosition < NombreCouleursStandard)
        return CouleursStandard[static_cast<size_t>(APosition)];
    return static_cast<TColor>(BaseSysteme + static_cast<std::uint32_t>(APosition - NombreCouleursStandard));
}

QString NomCouleurTable(int APosition)
{
    // There is no range check here: APosition must lie in 0 to 40.
    return QString::fromLatin1(NomsCouleurs[static_cast<size_t>(APosition)]);
}

QColor CouleurAffichee(TColor ACouleur)
{
    const auto u = static_cast<std::uint32_t>(ACouleur);
    // Only $FF000000 to $FF000018 count as system colours, and they are painted with their role in
    // a default-constructed palette, so $FF000002 takes the Highlight colour. Every other value
    // goes through CouleurQt.
    if (u >= BaseSysteme && u < BaseSysteme + NombreCouleursSysteme)
        return QPalette().color(RolesSysteme[u - BaseSysteme]);
    return CouleurQt(ACouleur);
}

TComboBoxColor::TComboBoxColor(QWidget* AParent) : QComboBox(AParent)
{
    Construire();
    // A click on an item chooses its colour.
    connect(this, &QComboBox::activated, this, [this](int i) { SetColorValue(itemData(i).toInt()); });
}

void TComboBoxColor::SetColorValue(TColor AValeur)
{
    // Setting the value already shown does nothing and raises no OnChange. When no item is
    // current, as after a rebuild that lost the value, the same value is looked up again.
    if (currentIndex() >= 0 && AValeur == m_valeur)
        return;
    const int i = findData(AValeur);
    // A value absent from the list leaves both the selection and m_valeur unchanged.
    if (i < 0)
        return;
    setCurrentIndex(i);
    m_valeur = AValeur;
    // Unlike TColorPanel::SetColor, a change made from code raises OnChange too.
    if (OnChange)
        OnChange(this);
}

void TComboBoxColor::SetColorNames(const QStringList& ANoms)
{
    m_noms = ANoms;
    Construire();
}

void TComboBoxColor::SetColorMode(int AMode)
{
    m_mode = AMode;
    update();
}

void TComboBoxColor::Construire()
{
    clear();
    // With standard colours the list starts at position 0, otherwise at 16. For example,
    // cmSystemColors alone gives premier 16 and nombre 25, which is positions 16 to 40; neither
    // flag gives an empty list.
    const int premier = (m_mode & cmStandardColors) ? 0 : NombreCouleursStandard;
    const int nombre = ((m_mode & cmStandardColors) ? NombreCouleursStandard : 0)
                       + ((m_mode & cmSystemColors) ? NombreCouleursSysteme : 0);
    setIconSize(QSize(LargeurNuance, HauteurNuance));
    for (int p = premier; p < premier + nombre; ++p) {
        // m_noms is indexed by table position, not by item. An empty or missing entry falls back
        // to the table name.
        const QString nom = p < m_noms.size() && !m_noms[p].isEmpty() ? m_noms[p] : NomCouleurTable(p);
        const TColor c = CouleurTable(p);
        QIcon icone;
        if (m_mode & cmColor) {
            QPixmap nuance(LargeurNuance, HauteurNuance);
            nuance.fill(CouleurAffichee(c));
            QPainter peintre(&nuance);
            peintre.setPen(QPalette().color(QPalette::WindowText));
            peintre.drawRect(0, 0, LargeurNuance - 1, HauteurNuance - 1);
            icone = QIcon(nuance);
        }
        addItem(icone, (m_mode & cmName) ? nom : QString(), c);
        // The tooltip always carries the name, so a swatch-only item still shows it.
        setItemData(count() - 1, nom, Qt::ToolTipRole);
        // Names without swatch are written in their own colour.
        if ((m_mode & cmName) && !(m_mode & cmColor))
            setItemData(count() - 1, CouleurAffichee(c), Qt::ForegroundRole);
    }
    // Rebuilding clears the selection, so the stored value is searched for again; no OnChange is
    // raised here.
    const int i = findData(m_valeur);
    if (i >= 0)
        setCurrentIndex(i);
    else
        setCurrentIndex(-1);
}
