/*
 * Stores and restores a form's control states and window placement in an ini file, one section per
 * form. Parcourir walks the form's widgets and hands each named one to a visitor. SauverDialogue
 * writes each visited control's value under its name, and ChargerDialogue reads back the keys that
 * exist with auto-save off, so loading leaves the file as it was. The placement functions keep
 * left, top, width, height and state in the same section, and ChargerPlacementForm checks stored
 * numbers against the screen before using them. The single-value helpers open the file afresh on
 * each call.
 */
#include "gui/controls/dialogstate.h"

#include "core/foundation/lineencoding.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/saisienombre.h"
#include "gui/platform/bornesecran.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <functional>

namespace {

// A widget counts as a radio group only when its class declares this property; indexOfProperty
// does not see a dynamic property set at run time.
const char* const ProprieteRadioGroupe = "ItemIndex";

bool EstRadioGroupe(const QWidget* w)
{
    return w->metaObject()->indexOfProperty(ProprieteRadioGroupe) >= 0;
}

bool EstListeACocher(const QListWidget* liste)
{
    // True as soon as one item carries a check state; an empty list is never a check-list box.
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->data(Qt::CheckStateRole).isValid())
            return true;
    }
    return false;
}

// A widget whose inner parts belong to it rather than to the form.
bool EstControleEntier(const QWidget* w)
{
    // Parcourir does not descend into these, so their inner widgets are never stored under their
    // own names.
    return qobject_cast<const TSaisieNombre*>(w) || qobject_cast<const TColorPanel*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) || EstRadioGroupe(w);
}

bool NomStockable(const QString& nom)
{
    return !nom.isEmpty() && !nom.startsWith(QLatin1String("qt_"));
}

void Parcourir(QWidget* parent, const std::function<void(QWidget*)>& visiter)
{
    for (QObject* enfant : parent->children()) {
        auto* w = qobject_cast<QWidget*>(enfant);
        // Child windows, such as owned dialogs, are skipped together with everything inside them.
        if (!w || w->isWindow())
            continue;
        // A widget is visited before its children. An unnamed container is still descended into,
        // so the named controls inside it are reached.
        if (NomStockable(w->objectName()))
            visiter(w);
        if (!EstControleEntier(w))
            Parcourir(w, visiter);
    }
}

QSize TailleEcran()
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->geometry().size() : QSize(1024, 768);
}

QSize TailleBureau()
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    // The virtual size spans every screen, so a form placed on a second screen can pass
    // PlacementAccepte.
    return ecran ? ecran->virtualSize() : QSize(1024, 768);
}

void Centrer(QWidget* form)
{
    const QSize ecran = TailleEcran();
    // Centres on the whole primary screen; a form larger than the screen gets a negative left or
    // top.
    form->move((ecran.width() - form->width()) / 2, (ecran.height() - form->height()) / 2);
}

QString Cle(const QWidget* controle)
{
    return controle->objectName();
}

// One value of the form's section, written back to the file when the ini closes.
template <typename Ecriture, typename Valeur>
void EcrireCle(const QWidget* form, const QString& fichier, Ecriture ecrire, const QString& cle, const Valeur& valeur)
{
    TCAOIniFile ini(fichier);
    (ini.*ecrire)(NomSectionDialogue(form), cle, valeur);
}

// One value of the form's section; reading must never rewrite the user's file.
template <typename Lecture, typename Valeur>
auto LireCle(const QWidget* form, const QString& fichier, Lecture lire, const QString& cle, const Valeur& defaut)
{
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    // The return type follows the read method, so one template serves strings, integers, reals and
    // booleans.
    return (ini.*lire)(NomSectionDialogue(form), cle, defaut);
}

} // namespace

QString NomSectionDialogue(const QWidget* form)
{
    const QString nom = form->objectName();
    // Unnamed forms of one class share a single section.
    return nom.isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : nom;
}

void SauverDialogue(QWidget* form, const QString& fichier, bool avecPlacement)
{
    TCAOIniFile ini(fichier);
    const QString section = NomSectionDialogue(form);
    Parcourir(form, [&](QWidget* w) {
        const QString cle = Cle(w);
        // The kinds are tested one after the other, not as alternatives, so a widget of two kinds
        // writes its key twice and the later write wins. A check-list box writes its current row
        // under its name, then each item under the name followed by the item number.
        if (auto* c = qobject_cast<QCheckBox*>(w))
            ini.WriteBool(section, cle, c->isChecked());
        if (auto* r = qobject_cast<QRadioButton*>(w))
            ini.WriteBool(section, cle, r->isChecked());
        if (auto* cb = qobject_cast<QComboBox*>(w))
            ini.WriteInteger(section, cle, cb->currentIndex());
        if (auto* l = qobject_cast<QListView*>(w))
            ini.WriteInteger(section, cle, l->currentIndex().isValid() ? l->currentIndex().row() : -1);
        if (auto* sn = qobject_cast<TSaisieNombre*>(w)) {
            // The key's type follows the entry's mode at the time of saving: integers for
            // mLongint, reals otherwise.
            if (sn->Mode() == mLongint)
                ini.WriteInteger(section, cle, sn->ValeurI());
            else
                ini.WriteFloat(section, cle, sn->ValeurR());
        }
        if (auto* e = qobject_cast<QLineEdit*>(w))
            ini.WriteString(section, cle, e->text());
        if (auto* cp = qobject_cast<TColorPanel*>(w))
            ini.WriteInteger(section, cle, cp->Color());
        if (EstRadioGroupe(w))
            ini.WriteInteger(section, cle, w->property(ProprieteRadioGroupe).toInt());
        if (auto* cl = qobject_cast<QListWidget*>(w); cl && EstListeACocher(cl)) {
            for (int i = 0; i < cl->count(); ++i)
                ini.WriteBool(section, cle + QString::number(i), cl->item(i)->checkState() == Qt::Checked);
        }
    });
    // The placement keys share the section with the controls, so a control named left, top, width,
    // height or state would clash with them.
    if (avecPlacement)
        SauverPlacementForm(form, ini);
}

void ChargerDialogue(QWidget* form, const QString& fichier, bool avecPlacement)
{
    // A form never saved keeps its built-in control values and, with placement, is centred; the
    // same holds below for a file without the form's section.
    if (!QFile::exists(fichier)) {
        if (avecPlacement)
            Centrer(form);
        return;
    }
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    const QString section = NomSectionDialogue(form);
    if (!ini.SectionExists(section)) {
        if (avecPlacement)
            Centrer(form);
        return;
    }
    Parcourir(form, [&](QWidget* w) {
        const QString cle = Cle(w);
        const bool present = ini.ValueExists(section, cle);
        // A key the file lacks leaves that control as it is.
        if (present) {
            if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setChecked(ini.ReadBool(section, cle, false));
            if (auto* r = qobject_cast<QRadioButton*>(w))
                r->setChecked(ini.ReadBool(section, cle, false));
            if (auto* cb = qobject_cast<QComboBox*>(w))
                cb->setCurrentIndex(ini.ReadInteger(section, cle, 0));
            if (auto* l = qobject_cast<QListView*>(w); l && l->model())
                l->setCurrentIndex(l->model()->index(ini.ReadInteger(section, cle, 0), 0, l->rootIndex()));
            if (auto* sn = qobject_cast<TSaisieNombre*>(w)) {
                if (sn->Mode() == mLongint)
                    sn->SetValeurI(ini.ReadInteger(section, cle, 0));
                else
                    sn->SetValeurR(ini.ReadFloat(section, cle, 0));
            }
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(ini.ReadString(section, cle, QString()));
            if (auto* cp = qobject_cast<TColorPanel*>(w))
                cp->SetColor(ini.ReadInteger(section, cle, 0));
            if (EstRadioGroupe(w))
                w->setProperty(ProprieteRadioGroupe, ini.ReadInteger(section, cle, 0));
        }
        // Check-list items are read even without a key, and each item whose key is missing comes
        // back unchecked.
        if (auto* cl = qobject_cast<QListWidget*>(w); cl && EstListeACocher(cl)) {
            for (int i = 0; i < cl->count(); ++i) {
                const bool coche = ini.ReadBool(section, cle + QString::number(i), false);
                cl->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
            }
        }
    });
    if (avecPlacement)
        ChargerPlacementForm(form, ini);
}

void SauverPlacementForm(QWidget* form, TCAOIniFile& ini)
{
    const QString section = NomSectionDialogue(form);
    ini.WriteInteger(section, QStringLiteral("left"), form->x());
    ini.WriteInteger(section, QStringLiteral("top"), form->y());
    ini.WriteInteger(section, QStringLiteral("width"), form->width());
    ini.WriteInteger(section, QStringLiteral("height"), form->height());
    // 1 for minimised, 2 for maximised, 0 otherwise; left, top, width and height are written
    // whatever the state.
    int etat = 0;
    if (form->windowState() & Qt::WindowMinimized)
        etat = 1;
    else if (form->windowState() & Qt::WindowMaximized)
        etat = 2;
    ini.WriteInteger(section, QStringLiteral("state"), etat);
}

bool PlacementAccepte(const QRect& bornes, const QSize& bureau)
{
    return PlacementAccepte(bornes.x(), bornes.y(), bornes.width(), bornes.height(), bureau);
}

bool PlacementAccepte(long long gauche, long long haut, long long largeur, long long hauteur, const QSize& bureau)
{
    // Both limits count as lying on the desktop. The sums are made in long long so that stored
    // values near the int limits cannot overflow.
    const auto dedans = [](long long v, long long borne) { return v >= 0 && v <= borne; };
    const long long droite = gauche + largeur;
    const long long bas = haut + hauteur;
    // For example, on a desktop 1920 wide, left -50 with width 300 passes because the right edge,
    // 250, lies on it. Left 2000 with width 100 fails because both edges lie past 1920.
    return (dedans(gauche, bureau.width()) || dedans(droite, bureau.width())) &&
           (dedans(haut, bureau.height()) || dedans(bas, bureau.height()));
}

bool TailleAcceptee(long long largeur, long long hauteur, const QSize& ecran)
{
    // A zero or negative size is refused, as is one larger than the screen.
    return largeur > 0 && hauteur > 0 && largeur <= ecran.width() && hauteur <= ecran.height();
}

void ChargerPlacementForm(QWidget* form, TCAOIniFile& ini)
{
    const QString section = NomSectionDialogue(form);
    // A maximised form takes no stored bounds. A minimised one (state 1) comes back as a normal
    // window.
    if (ini.ReadInteger(section, QStringLiteral("state"), 0) == 2) {
        form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    const QSize ecran = TailleEcran();
    // Missing keys default to the form's present size, centred on the screen.
    const int gauche = ini.ReadInteger(section, QStringLiteral("left"), (ecran.width() - form->width()) / 2);
    const int haut = ini.ReadInteger(section, QStringLiteral("top"), (ecran.height() - form->height()) / 2);
    const int largeur = ini.ReadInteger(section, QStringLiteral("width"), form->width());
    const int hauteur = ini.ReadInteger(section, QStringLiteral("height"), form->height());
    // A size larger than the screen would put the dialog's buttons out of
    // reach; the numbers are compared before any rectangle is made of them.
    QRect bornes((ecran.width() - 800) / 2, (ecran.height() - 600) / 2, 800, 600);
    // When either check fails, the centred 800 x 600 rectangle stands; on a 1920 x 1080 screen it
    // sits at 560, 240.
    if (TailleAcceptee(largeur, hauteur, ecran) && PlacementAccepte(gauche, haut, largeur, hauteur, TailleBureau()))
        bornes = QRect(gauche, haut, largeur, hauteur);
    // The left and top are the frame's, the size the client area's. A form
    // left partly off its screen (at the left edge, under a panel) comes back
    // wholly on it, frame included.
    // The frame is kept on the screen at the size the form will really
    // take, its contents may not let it be as small as stored; a form that
    // cannot fit at that size is placed by its stored one.
    const QMargins cadre = MargesCadre(form);
    const QRect zone = ZoneTravailEn(bornes.center());
    // For example, a stored 300 x 200 with a minimum size hint of 400 x 250 gives 400 x 250 here.
    QSize reelle = bornes.size().expandedTo(form->minimumSize()).expandedTo(form->minimumSizeHint());
    if (reelle.grownBy(cadre).width() > zone.width() || reelle.grownBy(cadre).height() > zone.height())
        reelle = bornes.size();
    const QRect place = CadreDansZone(QRect(bornes.topLeft(), reelle.grownBy(cadre)), zone);
    // The size asked for is the stored one, capped at the client area that the placed frame
    // leaves.
    PlacerCadre(form, place.topLeft(), bornes.size().boundedTo(place.size().shrunkBy(cadre)));
}

void SauverPlacementFormFichier(QWidget* form, const QString& fichier)
{
    TCAOIniFile ini(fichier);
    SauverPlacementForm(form, ini);
}

void ChargerPlacementFormFichier(QWidget* form, const QString& fichier)
{
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    ChargerPlacementForm(form, ini);
}

bool PlacementFormSauve(const QWidget* form, const QString& fichier)
{
    // A missing path or a folder gives false without opening an ini.
    if (!QFileInfo(fichier).isFile())
        return false;
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    const QString section = NomSectionDialogue(form);
    // A maximised form counts as placed even without a left key, since loading it then takes no
    // bounds.
    return ini.ValueExists(section, QStringLiteral("left")) || ini.ReadInteger(section, QStringLiteral("state"), 0) == 2;
}

void SauverCaseACocher(QWidget* form, const QString& fichier, const QCheckBox* caseACocher)
{
    // The key is the check box's object name, the same key SauverDialogue writes for it.
    SauverBoolDialogue(form, fichier, caseACocher->objectName(), caseACocher->isChecked());
}

void ChargerCaseACocher(QWidget* form, const QString& fichier, QCheckBox* caseACocher, bool defaut)
{
    caseACocher->setChecked(ChargerBoolDialogue(form, fichier, caseACocher->objectName(), defaut));
}

void SauverTexteDialogue(QWidget* form, const QString& fichier, const QString& cle, const QString& texte)
{
    // Each helper opens the file on its own, so saving several values writes the file once per
    // value.
    EcrireCle(form, fichier, &TCAOIniFile::WriteString, cle, texte);
}

void ChargerTexteDialogue(QWidget* form, const QString& fichier, const QString& cle, QString& texte,
                          const QString& defaut)
{
    texte = LireCle(form, fichier, &TCAOIniFile::ReadString, cle, defaut);
}

void SauverEntierDialogue(QWidget* form, const QString& fichier, const QString& cle, int valeur)
{
    EcrireCle(form, fichier, &TCAOIniFile::WriteInteger, cle, valeur);
}

int ChargerEntierDialogue(QWidget* form, const QString& fichier, const QString& cle, int defaut)
{
    return LireCle(form, fichier, &TCAOIniFile::ReadInteger, cle, defaut);
}

void SauverReelDialogue(QWidget* form, const QString& fichier, const QString& cle, double valeur)
{
    EcrireCle(form, fichier, &TCAOIniFile::WriteFloat, cle, valeur);
}

double ChargerReelDialogue(QWidget* form, const QString& fichier, const QString& cle, double defaut)
{
    return LireCle(form, fichier, &TCAOIniFile::ReadFloat, cle, defaut);
}

void SauverBoolDialogue(QWidget* form, const QString& fichier, const QString& cle, bool valeur)
{
    EcrireCle(form, fichier, &TCAOIniFile::WriteBool, cle, valeur);
}

bool ChargerBoolDialogue(QWidget* form, const QString& fichier, const QString& cle, bool defaut)
{
    return LireCle(form, fichier, &TCAOIniFile::ReadBool, cle, defaut);
}

void SauverAlignPolice(QWidget* form, const QString& fichier, int valeur)
{
    SauverEntierDialogue(form, fichier, QStringLiteral("policealign"), valeur);
}

int ChargerAlignPolice(QWidget* form, const QString& fichier, int defaut)
{
    return ChargerEntierDialogue(form, fichier, QStringLiteral("policealign"), defaut);
}

void SauverPoliceDialogue(QWidget* form, const QString& fichier, const TPolice& police)
{
    SauverTexteDialogue(form, fichier, QStringLiteral("police"), TexteDepuisPolice(police));
}

void ChargerPoliceDialogue(QWidget* form, const QString& fichier, TPolice& police)
{
    QString texte;
    ChargerTexteDialogue(form, fichier, QStringLiteral("police"), texte, QString());
    try {
        police = PoliceDepuisTexte(texte);
    } catch (const Exception&) {
        // A damaged line must not stop the dialog from opening every time.
        police = PoliceDepuisTexte(QString());
    }
}

void ChargerPoliceDialogueDefaut(QWidget* form, const QString& fichier, const TPolice& defaut, TPolice& police)
{
    QString texte;
    ChargerTexteDialogue(form, fichier, QStringLiteral("police"), texte, QString());
    // An absent key reads as the empty default, so absent and empty both take `defaut`.
    if (texte.isEmpty()) {
        police = defaut;
        return;
    }
    try {
        // The fields are, in order, name, height, angle, colour and style; only the low 8 bits of
        // the style number are kept, so 259 gives the same style as 3.
        const QStringList champs = SeparerChamps(texte);
        TPolice lue;
        lue.Nom = LireTexte(champs, 0);
        lue.Haut = LireEntier(champs, 1);
        lue.Angle = LireEntier(champs, 2);
        lue.Color = LireCouleur(champs, 3);
        lue.Style = TFontStyles(static_cast<std::uint8_t>(LireEntier(champs, 4) & 0xFF));
        // The font is built in `lue` and assigned only once every field has been read, so a
        // failure partway never leaves `police` half-filled.
        police = lue;
    } catch (const Exception&) {
        police = defaut;
    }
}
