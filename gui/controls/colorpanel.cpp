/*
 * Converts between a colour packed with red in the low byte and QColor. It provides a colour
 * dialog that keeps its 16 custom colours in an ini file between runs, and a sunken panel that
 * shows a colour and opens that dialog on a left click. At construction the dialog reads
 * "ColorX=hex" lines from keys nColor0 onward in section ColorPerso and applies the valid ones. On
 * accept it rewrites the line of each slot, and on destruction it writes the list back. The panel
 * reports an accepted colour through OnChange.
 */
#include "gui/controls/colorpanel.h"

#include "core/foundation/dossiers.h"
#include "core/platform/inifile.h"

#include <QFile>
#include <QMouseEvent>

namespace {

const QString SectionCouleurs = QStringLiteral("ColorPerso");
const QString PrefixeCle = QStringLiteral("nColor");
const QString PrefixeCouleur = QStringLiteral("Color");
constexpr int NombreCouleursPerso = 16;

QString NomCouleur(int index)
{
    // Slot 0 gives "ColorA" and slot 15 gives "ColorP".
    return PrefixeCouleur + QChar(u'A' + index);
}

// "ColorC=80FF00": slot 2, the colour written as the system does (blue first).
bool LireLigneCouleur(const QString& ligne, int& index, QColor& couleur)
{
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    if (egal < 0)
        return false;
    const QString nom = ligne.left(egal).trimmed();
    if (nom.size() != PrefixeCouleur.size() + 1 || !nom.startsWith(PrefixeCouleur, Qt::CaseInsensitive))
        return false;
    // The last letter names the slot, in either case.
    index = nom.back().toUpper().unicode() - u'A';
    if (index < 0 || index >= NombreCouleursPerso)
        return false;
    bool ok = false;
    const uint valeur = ligne.mid(egal + 1).trimmed().toUInt(&ok, 16);
    // At most six hex digits: 1000000 or text that is not hex rejects the line.
    if (!ok || valeur > 0xFFFFFF)
        return false;
    couleur = CouleurQt(static_cast<TColor>(valeur));
    return true;
}

} // namespace

QColor CouleurQt(TColor couleur)
{
    if (couleur < 0)
        return QColor(Qt::lightGray); // a system colour: the panel shows a neutral face
    // For example, 0x80FF00 gives red 0, green 255 and blue 128.
    return QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
}

TColor CouleurDepuisQt(const QColor& couleur)
{
    // The inverse of CouleurQt. Alpha is dropped.
    return couleur.red() | (couleur.green() << 8) | (couleur.blue() << 16);
}

TMaColorDialog::TMaColorDialog(QWidget* owner, const QString& fichier)
    : QColorDialog(owner), m_fichier(fichier.isEmpty() ? CheminCouleursPerso() : fichier)
{
    setOption(QColorDialog::DontUseNativeDialog);
    if (QFile::exists(m_fichier)) {
        TCAOIniFile ini(m_fichier);
        ini.SetAutoSave(false);
        for (int i = 0; i < NombreCouleursPerso; ++i) {
            // Empty keys are skipped, so the list can be shorter than 16 and is renumbered from
            // nColor0 when it is saved.
            const QString ligne = ini.ReadString(SectionCouleurs, PrefixeCle + QString::number(i), QString());
            if (!ligne.isEmpty())
                CustomColors.append(ligne);
        }
    }
    for (const QString& ligne : CustomColors) {
        int index = 0;
        QColor couleur;
        // A malformed line stays in the list but sets no colour.
        if (LireLigneCouleur(ligne, index, couleur))
            setCustomColor(index, couleur);
    }
}

TMaColorDialog::~TMaColorDialog()
{
    // Nothing is written when there is nothing to keep.
    if (CustomColors.isEmpty())
        return;
    TCAOIniFile ini(m_fichier);
    for (int i = 0; i < CustomColors.size(); ++i)
        ini.WriteString(SectionCouleurs, PrefixeCle + QString::number(i), CustomColors[i]);
}

void TMaColorDialog::done(int resultat)
{
    if (resultat == QDialog::Accepted) {
        for (int i = 0; i < NombreCouleursPerso; ++i) {
            const QString nom = NomCouleur(i);
            const QString ligne =
                nom + QLatin1Char('=') +
                QStringLiteral("%1").arg(CouleurDepuisQt(customColor(i)), 6, 16, QLatin1Char('0')).toUpper();
            bool remplace = false;
            for (QString& existante : CustomColors) {
                // Names are compared without case, so "colorc" is replaced too. A slot with no
                // line is appended.
                if (existante.section(QLatin1Char('='), 0, 0).trimmed().compare(nom, Qt::CaseInsensitive) == 0) {
                    existante = ligne;
                    remplace = true;
                    break;
                }
            }
            if (!remplace)
                CustomColors.append(ligne);
        }
    }
    QColorDialog::done(resultat);
}

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    resize(89, 25);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    // Applies the starting colour to the palette, since the background is filled from Window.
    SetColor(m_couleur);
}

void TColorPanel::SetColor(TColor couleur)
{
    m_couleur = couleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, CouleurQt(couleur));
    setPalette(p);
}

void TColorPanel::Click()
{
    TMaColorDialog dialogue(this, FichierCouleursPerso);
    dialogue.SetCouleur(m_couleur);
    if (dialogue.exec() == QDialog::Accepted) {
        SetColor(dialogue.Couleur());
        // Called on every accept, even when the colour is unchanged.
        if (OnChange)
            OnChange(this);
    }
}

void TColorPanel::mousePressEvent(QMouseEvent* event)
{
    m_presse = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs both the press and the release with the left button, and the release inside
    // the panel. Releasing outside opens nothing.
    const bool clic = m_presse && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the dialog opens, so that a release after the dialog closes cannot count as a
    // click.
    m_presse = false;
    QFrame::mouseReleaseEvent(event);
    if (clic)
        Click();
}
