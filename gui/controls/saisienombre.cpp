/*
 * Builds the labelled number entry and checks what is typed in it. The edit filters typed
 * characters by mode and sign. The owner lays out its label, edit, unit and buttons in Disposer,
 * and rebuilds the edit's hint in ConstruireHint whenever a range, mode, text or listed value
 * changes. ValeurValide is the single check (empty, sign, separator, parse, range) on which
 * ValeurI, ValeurR, the steppers and ValeurPourSomme rely; invalid text falls back to Min. The
 * buttons step once per click and, when held, repeat through the timer after a delay, with Ajouter
 * and Enlever keeping values in range.
 */
#include "gui/controls/saisienombre.h"

#include "core/foundation/numbers.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QString VirguleEnPoint(QString texte)
{
    // Commas become dots so that the C locale, whose decimal point is '.', reads both: "1,5"
    // parses as 1.5.
    texte.replace(QLatin1Char(','), QLatin1Char('.'));
    return texte;
}

// A whole number in decimal, blanks around it allowed.
bool LireEntierSaisi(const QString& texte, qint64& valeur)
{
    bool ok = false;
    // toLongLong fails on a decimal point, on other characters and on values beyond the 64-bit
    // range, leaving ok false.
    valeur = texte.trimmed().toLongLong(&ok, 10);
    return ok;
}

// A finite real, "," or "." as the decimal separator.
bool LireReelSaisi(const QString& texte, double& valeur)
{
    bool ok = false;
    valeur = QLocale::c().toDouble(VirguleEnPoint(texte).trimmed(), &ok);
    return ok && std::isfinite(valeur);
}

int ArrondiBorne(double valeur)
{
    // The negated comparisons send NaN to INT_MIN; values past either end are clamped before
    // rounding, so 1e12 gives INT_MAX.
    if (!(valeur > INT_MIN))
        return INT_MIN;
    if (!(valeur < INT_MAX))
        return INT_MAX;
    return Round(valeur);
}

// Sums of reals miss a bound by a last binary digit (0.2 + 0.1 is above 0.3):
// such a value counts as the bound itself.
double Tolerance(double borne)
{
    // Relative to the bound, but never below 1e-9: a bound of 0 still gets 1e-9 of slack.
    return 1e-9 * std::max(1.0, std::fabs(borne));
}

} // namespace

TEditSaisieNombre::TEditSaisieNombre(QWidget* parent) : QLineEdit(parent) {}

void TEditSaisieNombre::SetHint(const QString& hint)
{
    m_hint = hint;
    QString affiche = hint;
    affiche.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The hint keeps '\r' between lines, which Hint_NbLigne and Hint_LigneLaPlusLongue count; only
    // the tooltip copy gets '\n'.
    setToolTip(TexteInfoBulle(affiche));
}

void TEditSaisieNombre::keyPressEvent(QKeyEvent* event)
{
    // Only typed characters are filtered: keys that type nothing (arrows,
    // Delete, shortcuts, Return, Backspace, Escape) keep their usual effect.
    const QString texte = event->text();
    const bool raccourci = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    // Paste (a shortcut) and setText are not filtered, and '-' or a separator passes anywhere and
    // any number of times, so the text can still be malformed; ValeurValide reparses it in full.
    if (texte.size() == 1 && texte[0].isPrint() && !raccourci) {
        const QChar c = texte[0];
        const bool passe = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           ((c == QLatin1Char(',') || c == QLatin1Char('.')) && Mode == mReal) ||
                           (c == QLatin1Char('-') && Negatif);
        if (!passe) {
            // A refused character is swallowed after the beep, so QLineEdit never inserts it.
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

TSaisieNombre::TSaisieNombre(QWidget* parent) : QWidget(parent)
{
    T1 = new TLibelle(this);
    T1->move(5, 5);
    E = new TEditSaisieNombre(this);
    E->setObjectName(QStringLiteral("E"));
    E->setGeometry(0, 1, 46, 21);
    E->setProperty("Tag", 32);
    E->setText(QStringLiteral("5"));
    T2 = new TLibelle(this);
    T2->move(0, 5);
    QFont petite = font();
    petite.setPixelSize(10);
    B1 = new QPushButton(QStringLiteral("-"), this);
    B1->setGeometry(0, 20, 25, 12);
    B2 = new QPushButton(QStringLiteral("+"), this);
    B2->setGeometry(0, 20, 23, 12);
    for (QPushButton* b : {B1, B2}) {
        b->setFont(petite);
        // The buttons take no focus, so a click leaves the keyboard focus in the edit.
        b->setFocusPolicy(Qt::NoFocus);
    }
    T = new QTimer(this);
    // 100 ms ticks; TimerTimer waits for the seventh before repeating.
    T->setInterval(100);

    connect(E, &QLineEdit::textChanged, this, [this] {
        // setText from SetValeurI or SetValeurR raises this too; clearing OnChangeActif silences
        // changes made by the program.
        if (OnChange && OnChangeActif)
            OnChange(E);
    });
    connect(B1, &QPushButton::pressed, this, [this] { BoutonPresse(1); });
    connect(B2, &QPushButton::pressed, this, [this] { BoutonPresse(2); });
    connect(B1, &QPushButton::released, this, [this] { BoutonRelache(); });
    connect(B2, &QPushButton::released, this, [this] { BoutonRelache(); });
    // clicked comes on release, so a click steps once; a held button steps from the timer and once
    // more on release.
    connect(B1, &QPushButton::clicked, this, [this] { Enlever(m_vInc); });
    connect(B2, &QPushButton::clicked, this, [this] { Ajouter(m_vInc); });
    connect(T, &QTimer::timeout, this, &TSaisieNombre::TimerTimer);

    // The defaults need both the layout and the hint set once.
    Disposer();
    ConstruireHint();
}

void TSaisieNombre::Disposer()
{
    T1->setText(m_texte1 + QLatin1Char(':'));
    T1->adjustSize();
    T2->setText(m_texte2);
    T2->adjustSize();
    T1->setVisible(m_afficherT1);
    T2->setVisible(m_afficherT2);
    int largeur = width();
    if (m_afficherT1) {
        // A caption longer than the text column widens it rather than lose
        // its beginning past the left edge.
        const int colonne = std::max(m_sizeText, T1->width() - 5);
        E->move(colonne + 10, E->y());
        T2->move(E->x() + E->width() + 5, T2->y());
        T1->move(colonne - T1->width() + 5, T1->y());
        // The width ends 5 pixels past the unit, or at the edit's right edge without the unit.
        largeur = m_afficherT2 ? T2->x() + T2->width() + 5 : E->x() + E->width();
    } else if (m_afficherT2) {
        E->move(0, E->y());
        T1->move(0, T1->y());
        T2->move(E->width() + 5, T2->y());
    } else {
        E->move(0, E->y());
        largeur = E->width();
    }
    B1->move(E->x(), B1->y());
    // B2 starts on B1's last pixel column.
    B2->move(E->x() + B1->width() - 1, B2->y());
    B1->setVisible(m_afficherBt);
    B2->setVisible(m_afficherBt);
    // 35 pixels high with the buttons under the edit, at y 20; 23 without them.
    setFixedSize(largeur, m_afficherBt ? 35 : 23);
}

bool TSaisieNombre::AvecUnite() const
{
    // With the default flag set, the unit appears in the hint even when its label is hidden.
    return m_afficherUniteDsHint || (m_afficherT2 && !m_texte2.isEmpty());
}

QString TSaisieNombre::TexteValeurHint(double valeur) const
{
    // Integer mode shows hint values rounded and clamped to int; real mode goes through TexteReel
    // with 3 decimals.
    return m_mode == mLongint ? QString::number(ArrondiBorne(valeur)) : TexteReel(3, valeur);
}

void TSaisieNombre::ConstruireHint()
{
    // The range always goes through TexteReel with 3 decimals, in integer mode too.
    QString intervalle = QStringLiteral("De ") + TexteReel(3, m_min) + QStringLiteral(" à ") + TexteReel(3, m_max);
    if (AvecUnite())
        intervalle += QLatin1Char(' ') + m_texte2;
    QString hint = QStringLiteral("Intervalle valide: ") + intervalle;
    if (m_valeurInitiale.Visible)
        hint += QStringLiteral("\rValeur initiale: ") + TexteValeurHint(m_valeurInitiale.Valeur);
    if (m_valeurParDefaut.Visible)
        hint += QStringLiteral("\rValeur par défaut: ") + TexteValeurHint(m_valeurParDefaut.Valeur);
    if (!m_hintInfo.isEmpty())
        hint = m_hintInfo + QLatin1Char('\r') + hint;
    if (m_mode == mLongint)
        hint += QStringLiteral("\rType: Entier");
    else
        hint += QStringLiteral("\rType: Réel, ") + QString::number(m_nbDecimale) + QStringLiteral(" décimale(s)");
    if (AvecUnite())
        hint += QStringLiteral(", Unité: ") + m_texte2;
    else
        hint += QStringLiteral(" ( sans unité )");
    E->SetHint(hint);
}

void TSaisieNombre::SetMin(double v)
{
    m_min = v;
    ConstruireHint();
}

void TSaisieNombre::SetMax(double v)
{
    m_max = v;
    ConstruireHint();
}

void TSaisieNombre::SetNbDecimale(int n)
{
    m_nbDecimale = n;
    ConstruireHint();
}

void TSaisieNombre::SetMode(TModeSN mode)
{
    m_mode = mode;
    E->Mode = mode;
    ConstruireHint();
}

void TSaisieNombre::SetNegatif(bool v)
{
    m_negatif = v;
    // The sign does not appear in the hint, so it is not rebuilt; only the edit's filter and the
    // check follow the new value.
    E->Negatif = v;
}

void TSaisieNombre::SetTexte1(const QString& texte)
{
    m_texte1 = texte;
    Disposer();
}

void TSaisieNombre::SetTexte2(const QString& texte)
{
    m_texte2 = texte;
    // The unit is both laid out and named in the hint.
    Disposer();
    ConstruireHint();
}

void TSaisieNombre::SetHintInfo(const QString& texte)
{
    m_hintInfo = texte;
    ConstruireHint();
}

void TSaisieNombre::SetValeurParDefaut(TSNHint v)
{
    m_valeurParDefaut = v;
    ConstruireHint();
}

void TSaisieNombre::SetValeurInitiale(TSNHint v)
{
    m_valeurInitiale = v;
    ConstruireHint();
}

void TSaisieNombre::SetSizeText(int v)
{
    m_sizeText = v;
    Disposer();
}

void TSaisieNombre::SetAfficherT1(bool v)
{
    m_afficherT1 = v;
    Disposer();
    ConstruireHint();
}

void TSaisieNombre::SetAfficherT2(bool v)
{
    m_afficherT2 = v;
    Disposer();
    ConstruireHint();
}

void TSaisieNombre::SetAfficherBt(bool v)
{
    m_afficherBt = v;
    Disposer();
}

void TSaisieNombre::SetAfficherUniteDsHint(bool v)
{
    m_afficherUniteDsHint = v;
    ConstruireHint();
}

bool TSaisieNombre::Enabled() const
{
    // WA_ForceDisabled marks an explicit setEnabled(false) on this widget; a disabled parent alone
    // leaves Enabled true.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TSaisieNombre::SetEnabled(bool AEnabled)
{
    setEnabled(AEnabled);
    // Each part is switched explicitly too, so each gets its own forced state and follows this
    // call.
    for (QWidget* partie : std::initializer_list<QWidget*>{T1, E, T2, B1, B2})
        partie->setEnabled(AEnabled);
}

int TSaisieNombre::MinArrondi() const
{
    return ArrondiBorne(m_min);
}

bool TSaisieNombre::ValeurValide(const QString& AInfoSup, QString& AInfoErreur, bool AShowDialogWarning) const
{
    AInfoErreur.clear();
    // A disabled entry always passes, with AInfoErreur empty, so it never blocks a dialog's check.
    if (!Enabled())
        return true;
    QString infoSup = AInfoSup;
    if (!infoSup.isEmpty())
        infoSup += QStringLiteral(": ");
    const QString texte = E->text();
    QString erreur;
    bool erreurDeLecture = false; // the text is missing or not a number
    if (texte.isEmpty()) {
        erreur = QStringLiteral("Valeur non définie");
        erreurDeLecture = true;
    } else if (!m_negatif && texte.contains(QLatin1Char('-'))) {
        // When negatives are refused, a '-' anywhere counts, before any parse.
        erreur = QStringLiteral("Nombre négatif interdit");
    } else if (m_mode == mLongint && (texte.contains(QLatin1Char(',')) || texte.contains(QLatin1Char('.')))) {
        erreur = QStringLiteral("Nombre réel interdit");
    } else {
        double valeur = 0;
        bool lu = false;
        if (m_mode == mLongint) {
            qint64 entier = 0;
            lu = LireEntierSaisi(texte, entier);
            valeur = static_cast<double>(entier);
        } else {
            lu = LireReelSaisi(texte, valeur);
        }
        if (!lu) {
            erreur = QStringLiteral("Valeur non valide");
            erreurDeLecture = true;
        } else if (valeur < m_min || valeur > m_max) {
            // The bounds are exact here, with no Tolerance; Ajouter and Enlever snap near misses
            // onto the bound before writing them.
            erreur = QStringLiteral("Nombre hors limite");
        }
    }
    if (erreur.isEmpty()) {
        // Ligne is mutable because this const check records the accepted text.
        Ligne = texte;
        return true;
    }
    const QString nomCite = QLatin1Char('"') + m_texte1 + QLatin1Char('"');
    // Missing or unreadable text gets a short message naming the entry. A sign, separator or range
    // error gets the long form with the text, its unit when shown, the reason and the hint. Label
    // "Largeur", text 12, unit mm and range 0 to 10 give "Largeur: 12 mm: Valeur non valide.",
    // then the quoted name, then "( Nombre hors limite: " with the hint.
    if (erreurDeLecture) {
        AInfoErreur = infoSup + erreur + QStringLiteral(": ") + nomCite;
    } else {
        AInfoErreur = m_texte1 + QStringLiteral(": ") + texte;
        if (m_afficherT2)
            AInfoErreur += QLatin1Char(' ') + m_texte2;
        AInfoErreur += QStringLiteral(": Valeur non valide.\r\r") + infoSup + QStringLiteral("Valeur non valide: ") +
                       nomCite + QStringLiteral("\r\r( ") + erreur + QStringLiteral(": ") + E->Hint() +
                       QStringLiteral(" )");
    }
    if (AShowDialogWarning)
        AfficherAvertissement(AInfoErreur);
    return false;
}

bool TSaisieNombre::ValeurValide(bool AShowDialogWarning) const
{
    QString erreur;
    return ValeurValide(QString(), erreur, AShowDialogWarning);
}

bool TSaisieNombre::ValeurValide(const QString& AInfoSup) const
{
    QString erreur;
    return ValeurValide(AInfoSup, erreur, true);
}

bool TSaisieNombre::ValeurValide(const QString& AInfoSup, bool AShowDialogWarning) const
{
    QString erreur;
    return ValeurValide(AInfoSup, erreur, AShowDialogWarning);
}

int TSaisieNombre::ValeurI() const
{
    qint64 valeur = 0;
    // A valid value can still lie outside int when Min or Max lie beyond it; such text also falls
    // back to Min rounded.
    if (ValeurValide(false) && LireEntierSaisi(E->text(), valeur) && valeur >= INT_MIN && valeur <= INT_MAX)
        return static_cast<int>(valeur);
    return MinArrondi();
}

void TSaisieNombre::SetValeurI(int valeur)
{
    // Out of range is ignored silently; an accepted value rewrites the text and so raises
    // OnChange.
    if (valeur < m_min || valeur > m_max)
        return;
    Ligne = QString::number(valeur);
    E->setText(Ligne);
}

int TSaisieNombre::ValeurI_Absolue() const
{
    qint64 valeur = 0;
    // No enabled, sign or range check: with negatives refused, the text "-4" still gives -4.
    if (LireEntierSaisi(E->text(), valeur) && valeur >= INT_MIN && valeur <= INT_MAX)
        return static_cast<int>(valeur);
    return MinArrondi();
}

double TSaisieNombre::ValeurR() const
{
    double valeur = 0;
    if (ValeurValide(false) && LireReelSaisi(E->text(), valeur))
        return valeur;
    return m_min;
}

void TSaisieNombre::SetValeurR(double valeur)
{
    // Written negated so that NaN, which fails both comparisons, is refused too.
    if (!(valeur >= m_min && valeur <= m_max))
        return;
    // GarderZero keeps trailing zeros at a fixed count: 2.5 with 2 decimals shows "2.50". The
    // count is clamped to 0..30 for QString::number.
    Ligne = m_garderZero ? QString::number(valeur, 'f', std::clamp(m_nbDecimale, 0, 30)) : TexteReel(m_nbDecimale, valeur);
    E->setText(Ligne);
}

void TSaisieNombre::Ajouter(double V)
{
    // Invalid or empty text jumps to Max here (to Min in Enlever) instead of stepping.
    if (!ValeurValide(false)) {
        if (m_mode == mLongint)
            SetValeurI(ArrondiBorne(m_max));
        else
            SetValeurR(m_max);
        return;
    }
    if (m_mode == mLongint) {
        // nearbyint rounds the sum to a whole number in the current rounding mode, to nearest-even
        // by default: 7 + 1.5 gives 8.
        const double nouvelle = std::nearbyint(ValeurI() + V);
        if (nouvelle <= m_max)
            SetValeurI(ArrondiBorne(nouvelle));
    } else {
        double nouvelle = ValeurR() + V;
        // A sum over Max by no more than the tolerance becomes Max; a real overshoot, such as 9.5
        // + 1 with Max 10, leaves the value at 9.5 instead of clamping it.
        if (nouvelle > m_max && nouvelle - m_max <= Tolerance(m_max))
            nouvelle = m_max;
        if (nouvelle <= m_max)
            SetValeurR(nouvelle);
    }
}

void TSaisieNombre::Enlever(double V)
{
    if (!ValeurValide(false)) {
        if (m_mode == mLongint)
            SetValeurI(ArrondiBorne(m_min));
        else
            SetValeurR(m_min);
        return;
    }
    if (m_mode == mLongint) {
        const double nouvelle = std::nearbyint(ValeurI() - V);
        if (nouvelle >= m_min)
            SetValeurI(ArrondiBorne(nouvelle));
    } else {
        double nouvelle = ValeurR() - V;
        // With Min 0.1, text 0.3 and step 0.2, the difference 0.09999999999999998 lies within the
        // tolerance and becomes 0.1.
        if (nouvelle < m_min && m_min - nouvelle <= Tolerance(m_min))
            nouvelle = m_min;
        if (nouvelle >= m_min)
            SetValeurR(nouvelle);
    }
}

double TSaisieNombre::ValeurPourSomme() const
{
    // A disabled or invalid entry adds nothing to a total.
    if (!Enabled() || !ValeurValide(false))
        return 0;
    return m_mode == mLongint ? ValeurI() : ValeurR();
}

void TSaisieNombre::SetValeursHint(bool AValeurInitiale_Visible, double AValeurInitiale_Valeur,
                                   bool AValeurParDefaut_Visible, double AValeurParDefaut_Valeur)
{
    m_valeurInitiale = {AValeurInitiale_Valeur, AValeurInitiale_Visible};
    m_valeurParDefaut = {AValeurParDefaut_Valeur, AValeurParDefaut_Visible};
    ConstruireHint();
}

void TSaisieNombre::SetValeursHint(double AValeurParDefaut_Valeur)
{
    // The initial value is the current ValeurR, hence Min while the text is invalid.
    SetValeursHint(true, ValeurR(), true, AValeurParDefaut_Valeur);
}

int TSaisieNombre::Hint_NbLigne() const
{
    return static_cast<int>(E->Hint().count(QLatin1Char('\r'))) + 1;
}

int TSaisieNombre::Hint_LigneLaPlusLongue(const QFontMetrics& CV) const
{
    const QStringList lignes = E->Hint().split(QLatin1Char('\r'));
    // Past 5 lines the width is not measured and 0 is returned; only a HintInfo with its own '\r'
    // gets there.
    if (lignes.size() > 5)
        return 0;
    int largeur = 0;
    for (const QString& ligne : lignes)
        largeur = std::max(largeur, CV.horizontalAdvance(ligne));
    return largeur;
}

void TSaisieNombre::BoutonPresse(int bouton)
{
    BoutonActif = bouton;
    // The timer runs only while a button is down; each step comes from clicked or TimerTimer.
    T->start();
}

void TSaisieNombre::BoutonRelache()
{
    T->stop();
    // Resetting the counter makes each new hold wait the full delay again.
    m_ctrDelay = 0;
}

void TSaisieNombre::TimerTimer()
{
    ++m_ctrDelay;
    // The first repeat comes on the seventh tick, about 700 ms after the press. The counter is not
    // reset while the button is held, so every later tick steps.
    if (m_ctrDelay < 7)
        return;
    if (BoutonActif == 1)
        Enlever(m_vInc);
    else if (BoutonActif == 2)
        Ajouter(m_vInc);
}
