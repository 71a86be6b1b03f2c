/*
 * Shows a font as a line of words in a sunken panel and lets the user change it in place: the
 * mouse and a popup menu open the font and colour dialogs, the wheel and the +/- buttons change
 * the size, and checkable buttons switch bold, italic, underline and horizontal or vertical text.
 * Every edit writes into the one stored TPolice, then Actualiser redraws the description while
 * ActualiserBoutons and ActualiserMenu bring the check states into line, and Changement raises
 * OnChange. The m_miseAJour flag keeps those refreshes from being read back as user clicks. The
 * file also holds the free helpers for the wheel, for showing buttons across a form and for
 * writing a font in a readable colour.
 */
#include "gui/controls/saisiepolice.h"

#include "core/foundation/fonts.h"
#include "core/foundation/valuenames.h"
#include "core/platform/canvas.h"
#include "core/platform/fonts.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/dlgpolice.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The pictures live in a static library: their registration must be pulled in by hand.
static void ChargerRessources()
{
    // Qt's resource macro may not be used inside a namespace, so this helper stays outside the
    // anonymous one.
    Q_INIT_RESOURCE(fontcontrols);
}

namespace {

const QString DossierImages = QStringLiteral(":/fontcontrols/");

// Runs once while the program starts. The pictures count as present only when the dialog button's
// picture can be found.
TSaisiePoliceDLL InitialiserDLL()
{
    ChargerRessources();
    TSaisiePoliceDLL dll;
    dll.Fichier = DossierImages;
    dll.Valide = QFile::exists(DossierImages + QStringLiteral("DLG.png"));
    return dll;
}

constexpr int PasTaille = 100;
// The row of nine buttons (four of 25 px, five of 20 px) with its margins, and
// the height of the description's line above the buttons' row.
constexpr int LargeurMinimale = 4 * 25 + 5 * 20 + 2 + 5;
constexpr int HauteurMinimale = 41;
// The held size buttons start repeating at this tick of the 100 ms timer.
constexpr int TickRepetition = 7;

// Works on a copy of the widget's palette, so only the one role changes and the others stay as
// they were.
void Colorer(QWidget* w, QPalette::ColorRole role, TColor couleur)
{
    QPalette palette = w->palette();
    palette.setColor(role, QColorFromTColor(couleur));
    w->setPalette(palette);
}

// The choices shown with one of them changed: each setter goes through SetAfficher.
TOptionAfficher AvecChoix(TOptionAfficher afficher, bool TOptionAfficher::*choix, bool valeur)
{
    // The choice is named by a pointer to member, so one helper serves all four setters:
    // &TOptionAfficher::CBox with true sets CBox alone.
    afficher.*choix = valeur;
    return afficher;
}

} // namespace

// Filled before any control is built, because each constructor reads Valide to choose between
// icons and captions.
TSaisiePoliceDLL SaisiePoliceDLL = InitialiserDLL();

TSaisiePolice::TSaisiePolice(QWidget* owner) : QFrame(owner)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    Colorer(this, QPalette::Window, clBtnFace);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Roulette = Taille -/+"));
    // Wider when the layout has room for the whole description, never taller.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(LargeurMinimale, HauteurMinimale);

    LabP = new TLibelle(this);
    LabP->move(5, 5);
    LabS = new TLibelle(this);
    LabS->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabS->hide();

    struct DefBouton {
        QToolButton** bouton;
        const char* image;
        const char* legende;
        const char* aide;
    };
    // Each row names the member to fill, the picture's file stem, the caption used when the
    // pictures are missing, and the tooltip's word.
    const DefBouton boutons[] = {
        {&BtnDlg, "DLG", "...", "Police"},          {&BtnColor, "COULEUR", "c.", "Couleur"},
        {&BtnPlus, "POL_PLUS", "+", "Taille +1 mm"}, {&BtnMoins, "POL_MOINS", "-", "Taille -1 mm"},
        {&BtnG, "G", "g", "Gras"},                  {&BtnI, "I", "i", "Italique"},
        {&BtnS, "S", "s", "Souligné"},              {&BtnH, "H", "H", "Horizontale"},
        {&BtnV, "V", "V", "Verticale"},
    };
    for (const DefBouton& d : boutons) {
        auto* bouton = new QToolButton(this);
        bouton->setToolTip(TexteInfoBulle(QString::fromUtf8(d.aide)));
        bouton->setAutoRaise(true);
        bouton->setCursor(Qt::ArrowCursor);
        if (SaisiePoliceDLL.Valide) {
            bouton->setIcon(QIcon(SaisiePoliceDLL.Fichier + QString::fromUtf8(d.image) + QStringLiteral(".png")));
            bouton->setIconSize(QSize(14, 14));
        } else {
            bouton->setText(QString::fromUtf8(d.legende));
        }
        *d.bouton = bouton;
    }
    for (QToolButton* b : {BtnG, BtnI, BtnS, BtnH, BtnV}) {
        b->setCheckable(true);
        // The button is captured, so the single BoutonStyle can tell which style changed.
        connect(b, &QToolButton::toggled, this, [this, b] { BoutonStyle(b); });
    }
    connect(BtnDlg, &QToolButton::clicked, this, [this] { OuvrirDialoguePolice(); });
    connect(BtnColor, &QToolButton::clicked, this, [this] { OuvrirDialogueCouleur(); });
    // Pressing only starts the repeat timer. The single step of an ordinary click comes from the
    // clicked handler below.
    connect(BtnPlus, &QToolButton::pressed, this, [this] { BoutonTaillePresse(true); });
    connect(BtnMoins, &QToolButton::pressed, this, [this] { BoutonTaillePresse(false); });
    connect(BtnPlus, &QToolButton::released, this, [this] { BoutonTailleRelache(); });
    connect(BtnMoins, &QToolButton::released, this, [this] { BoutonTailleRelache(); });
    connect(BtnPlus, &QToolButton::clicked, this, [this] {
        ModifierTaille(true, PasTaille);
        Changement();
    });
    connect(BtnMoins, &QToolButton::clicked, this, [this] {
        ModifierTaille(false, PasTaille);
        Changement();
    });

    Timer = new QTimer(this);
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    Menu = new QMenu(this);
    // A null entry makes a separator and takes no tag. The others are numbered from 1 in order:
    // Police 1, Couleur 2, the four sizes 3 to 6, Gras 7 up to Verticale 11. CommandeMenu and
    // ActualiserMenu depend on this numbering.
    const char* elements[] = {"Police...",     "Couleur...",    nullptr,  "Taille +1 mm", "Taille +2 mm",
                              "Taille -1 mm",  "Taille -2 mm",  nullptr,  "Gras",         "Italique",
                              "Souligné",      "Horizontale",   "Verticale"};
    for (const char* texte : elements) {
        if (!texte) {
            Menu->addSeparator();
            continue;
        }
        QAction* action = Menu->addAction(QString::fromUtf8(texte));
        const int tag = static_cast<int>(m_actions.size()) + 1;
        action->setData(tag);
        // Only the style and orientation entries, tags 7 to 11, show a check mark.
        action->setCheckable(tag >= 7);
        connect(action, &QAction::triggered, this, [this, tag] { CommandeMenu(tag); });
        m_actions.append(action);
    }

    // The buttons stay hidden until the mouse enters. SetPolice then fills the label from the
    // default font.
    SetVisibleBtnGISHV(false);
    Disposer();
    SetPolice(m_police);
}

TSaisiePolice::~TSaisiePolice() = default;

bool TSaisiePolice::CouleurPermise() const
{
    // The colour can be chosen only when the control is enabled, colour is among the choices, and
    // the colour is not left out of the description.
    return m_enabled && m_afficher.Couleur && !m_sansInfoFontColor;
}

void TSaisiePolice::Disposer()
{
    // The buttons stand inside the frame, so that its edges show all round.
    const int l = width();
    const int h = height();
    // The buttons sit against the bottom edge. With h = 41 and a frame f pixels wide, the row's
    // top is 25 − f.
    const int haut = h - frameWidth() - 16;
    BtnDlg->setGeometry(l - 25 - 2, haut, 25, 16);
    BtnColor->setGeometry(l - 50 - 2, haut, 25, 16);
    BtnMoins->setGeometry(l - 75 - 2, haut, 25, 16);
    BtnPlus->setGeometry(l - 100 - 2, haut, 25, 16);
    // Below (poBas), the five style buttons continue the lower row to the left of the four 25 px
    // buttons. With l = 207, G starts at 5 and V ends at 105, where BtnPlus begins. Above
    // (poHaut), they form a second row, right-aligned from l − 102 to l − 2.
    const int e = m_position == poBas ? 100 : 0;
    const int hautStyle = m_position == poBas ? haut : haut - 16;
    int k = 5;
    for (QToolButton* b : {BtnG, BtnI, BtnS, BtnH, BtnV}) {
        b->setGeometry(l - k * 20 - e - 2, hautStyle, 20, 16);
        --k;
    }
    LabS->adjustSize();
    // The size warning is pinned 8 px from the right edge on the description's line.
    LabS->move(l - 8 - LabS->width(), 5);
}

QSize TSaisiePolice::sizeHint() const
{
    // The preferred width grows with the description: a 250 px label at x = 5 asks for 5 + 250 + 8
    // = 263. A shorter one gets the 207 px minimum.
    return {std::max(LargeurMinimale, LabP->x() + LabP->sizeHint().width() + 8), HauteurMinimale};
}

QSize TSaisiePolice::minimumSizeHint() const
{
    return {LargeurMinimale, HauteurMinimale};
}

void TSaisiePolice::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Disposer();
}

void TSaisiePolice::SetPolice(const TPolice& police)
{
    m_police = police;
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
}

void TSaisiePolice::SetAfficher(const TOptionAfficher& afficher)
{
    m_afficher = afficher;
    // Re-applying the enabled state is what makes the new Couleur and OrientationV choices reach
    // BtnColor and BtnV.
    SetEnabled(m_enabled);
    ActualiserMenu();
}

void TSaisiePolice::SetOrientationV(bool v)
{
    SetAfficher(AvecChoix(m_afficher, &TOptionAfficher::OrientationV, v));
}

void TSaisiePolice::SetOrientationX(bool v)
{
    SetAfficher(AvecChoix(m_afficher, &TOptionAfficher::OrientationX, v));
}

void TSaisiePolice::SetCBox(bool v)
{
    SetAfficher(AvecChoix(m_afficher, &TOptionAfficher::CBox, v));
}

void TSaisiePolice::SetCouleur(bool v)
{
    SetAfficher(AvecChoix(m_afficher, &TOptionAfficher::Couleur, v));
}

void TSaisiePolice::SetModeApercu(TModeApercu mode)
{
    m_modeApercu = mode;
    Actualiser();
}

void TSaisiePolice::SetPositionBtnGISHV(TPositionBtnGISHV position)
{
    m_position = position;
    Disposer();
}

void TSaisiePolice::SetSansInfoFontColor(bool v)
{
    m_sansInfoFontColor = v;
    SetEnabled(m_enabled);
    ActualiserMenu();
    Actualiser();
}

void TSaisiePolice::SetAfficherBtn(bool v)
{
    m_afficherBtn = v;
    SetVisibleBtnGISHV(v);
}

// BtnDlg is not in this list, so it stays visible at all times. The colour and vertical buttons
// then get their enablement worked out again from the current rules.
void TSaisiePolice::SetVisibleBtnGISHV(bool visible)
{
    for (QToolButton* b : {BtnPlus, BtnMoins, BtnColor, BtnG, BtnI, BtnS, BtnH, BtnV})
        b->setVisible(visible);
    BtnColor->setEnabled(CouleurPermise());
    BtnV->setEnabled(m_enabled && m_afficher.OrientationV);
}

void TSaisiePolice::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    LabP->setEnabled(enabled);
    LabS->setEnabled(enabled);
    // BtnColor and BtnV are left out here and follow their own conditions below.
    for (QToolButton* b : {BtnDlg, BtnPlus, BtnMoins, BtnG, BtnI, BtnS, BtnH})
        b->setEnabled(enabled);
    BtnColor->setEnabled(CouleurPermise());
    BtnV->setEnabled(enabled && m_afficher.OrientationV);
}

void TSaisiePolice::Actualiser()
{
    QFont police;
    TColor fond = clBtnFace;
    TColor texte = clBlack;
    // There are three looks. Without colour, the font is used at 8 pt and the text is bracketed.
    // When the font is installed, it is written either plainly in Tahoma with the window's text
    // colour, or in the font itself at 9 pt in a colour readable on the face. When it is missing,
    // the text is white bold on red.
    if (m_sansInfoFontColor) {
        police = MakeWidgetFont(m_police.Nom, 8, m_police.Style);
        LabP->setText(QStringLiteral("[ ") + TextePoliceSansCouleur(m_police) + QStringLiteral(" ]"));
    } else if (PoliceInstallee(m_police.Nom)) {
        if (m_modeApercu == maSimple) {
            police = MakeWidgetFont(QStringLiteral("Tahoma"), 9, {});
            texte = clWindowText;
        } else {
            police = MakeWidgetFont(m_police.Nom, 9, m_police.Style);
            texte = TColorFromQColor(CouleurLisible(QColorFromTColor(m_police.Color), QColorFromTColor(fond),
                                                    QApplication::palette(LabP)));
        }
        LabP->setText(TextePolice(m_police));
    } else {
        fond = clRed;
        texte = clWhite;
        police = MakeWidgetFont(QStringLiteral("Tahoma"), 8, TFontStyles{fsBold});
        LabP->setText(TexteNonInstallee(m_police.Nom));
    }
    Colorer(this, QPalette::Window, fond);
    LabP->setFont(police);
    Colorer(LabP, QPalette::WindowText, texte);
    LabP->adjustSize();

    // A zero height only warns and is still accepted.
    if (m_police.Haut == 0) {
        LabS->setText(QStringLiteral("0 : Taille déconseillée"));
        LabS->setFont(MakeWidgetFont(QStringLiteral("Tahoma"), 8, TFontStyles{fsBold}));
        Colorer(LabS, QPalette::WindowText, clRed);
        LabS->show();
    } else {
        LabS->hide();
    }
    // The label's size has changed, so the parts are placed again, and the layout is told that
    // sizeHint may differ.
    Disposer();
    updateGeometry();
}

void TSaisiePolice::ActualiserBoutons()
{
    // setChecked emits toggled, and BoutonStyle returns at once while this flag is set. Without
    // it, the refresh would write the styles back and raise OnChange.
    m_miseAJour = true;
    BtnG->setChecked(m_police.Style.Contient(fsBold));
    BtnI->setChecked(m_police.Style.Contient(fsItalic));
    BtnS->setChecked(m_police.Style.Contient(fsUnderline));
    BtnH->setChecked(m_police.Angle == 0);
    BtnV->setChecked(m_police.Angle == 90);
    m_miseAJour = false;
}

void TSaisiePolice::ActualiserMenu()
{
    // The indices are tag − 1: 1 is Couleur, 6 to 8 are Gras, Italique and Souligné, 9 is
    // Horizontale and 10 is Verticale.
    m_actions[1]->setEnabled(m_afficher.Couleur && !m_sansInfoFontColor);
    m_actions[6]->setChecked(m_police.Style.Contient(fsBold));
    m_actions[7]->setChecked(m_police.Style.Contient(fsItalic));
    m_actions[8]->setChecked(m_police.Style.Contient(fsUnderline));
    m_actions[9]->setChecked(m_police.Angle == 0);
    m_actions[10]->setChecked(m_police.Angle == 90);
    m_actions[10]->setEnabled(m_afficher.OrientationV);
}

void TSaisiePolice::Changement()
{
    if (OnChange)
        OnChange(this);
}

void TSaisiePolice::ModifierTaille(bool Augmenter, int Valeur)
{
    if (Augmenter)
        m_police.Haut = m_police.Haut > EntierMax - Valeur ? EntierMax : m_police.Haut + Valeur;
    else
        m_police.Haut = std::max(0, m_police.Haut - Valeur);
    Actualiser();
}

void TSaisiePolice::ModifierTaille(TUDBtnType Bouton)
{
    // btNext counts as up.
    ModifierTaille(Bouton == btNext, PasTaille);
}

void TSaisiePolice::ModifierNom(const QString& Nom)
{
    m_police.Nom = Nom;
    Actualiser();
    Changement();
}

void TSaisiePolice::ModifierAngle(int Angle, bool Declencher)
{
    m_police.Angle = Angle;
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
    if (Declencher)
        Changement();
}

void TSaisiePolice::BoutonStyle(QToolButton* bouton)
{
    // The change came from ActualiserBoutons and not from the user.
    if (m_miseAJour)
        return;
    const bool enfonce = bouton->isChecked();
    auto basculer = [&](TFontStyle s) {
        if (enfonce)
            m_police.Style.Ajouter(s);
        else
            m_police.Style.Retirer(s);
    };
    if (bouton == BtnG) {
        basculer(fsBold);
    } else if (bouton == BtnI) {
        basculer(fsItalic);
    } else if (bouton == BtnS) {
        basculer(fsUnderline);
    } else if (bouton == BtnH || bouton == BtnV) {
        // One group: pressing one raises the other; raising one changes nothing.
        if (!enfonce)
            return;
        m_police.Angle = bouton == BtnH ? 0 : 90;
        // Lowering the other button emits toggled again. The flag keeps that handler from treating
        // it as a raise and returning early.
        m_miseAJour = true;
        (bouton == BtnH ? BtnV : BtnH)->setChecked(false);
        m_miseAJour = false;
    }
    Actualiser();
    ActualiserMenu();
    Changement();
}

void TSaisiePolice::CommandeMenu(int tag)
{
    switch (tag) {
    case 1: OuvrirDialoguePolice(); break;
    case 2: OuvrirDialogueCouleur(); break;
    // Tags 3 to 6 change the size by 100 or 200. ModifierTaille already redraws the description,
    // and no button shows the size.
    case 3: ModifierTaille(true, 100); break;
    case 4: ModifierTaille(true, 200); break;
    case 5: ModifierTaille(false, 100); break;
    case 6: ModifierTaille(false, 200); break;
    case 7:
    case 8:
    case 9: {
        const TFontStyle s = tag == 7 ? fsBold : tag == 8 ? fsItalic : fsUnderline;
        if (m_police.Style.Contient(s))
            m_police.Style.Retirer(s);
        else
            m_police.Style.Ajouter(s);
        break;
    }
    case 10:
        if (m_police.Angle != 0)
            m_police.Angle = 0;
        break;
    case 11:
        if (m_police.Angle != 90)
            m_police.Angle = 90;
        break;
    // An unknown tag changes nothing and raises no OnChange.
    default:
        return;
    }
    // Style and angle entries change what the buttons show, so both the description and the
    // buttons are refreshed.
    if (tag >= 7) {
        Actualiser();
        ActualiserBoutons();
    }
    ActualiserMenu();
    Changement();
}

void TSaisiePolice::BoutonTaillePresse(bool augmenter)
{
    m_augmenter = augmenter;
    // The count restarts at each press. Repeats begin at tick 7, about 700 ms, and then come every
    // 100 ms.
    m_ticks = 0;
    Timer->start();
}

void TSaisiePolice::BoutonTailleRelache()
{
    Timer->stop();
    m_ticks = 0;
    // Tells the owner once the held button is let go.
    Changement();
}

void TSaisiePolice::TimerTimer()
{
    ++m_ticks;
    if (m_ticks >= TickRepetition) {
        ModifierTaille(m_augmenter, PasTaille);
        Changement();
    }
}

void TSaisiePolice::OuvrirDialoguePolice()
{
    if (!m_enabled)
        return;
    TDlgPolice dialogue(this, PasGrille, CouleurApercuEcran);
    dialogue.Police = m_police;
    dialogue.Afficher = m_afficher;
    dialogue.TexteIn = TexteIn;
    dialogue.TexteEx = TexteEx;
    dialogue.TexteCBox = TexteCBox;
    // Any result other than 1 leaves the font as it was and raises nothing.
    if (dialogue.exec() != 1)
        return;
    // SetPolice refreshes the label, buttons and menu. The check box callback comes after
    // OnChange, and only when the box was ticked.
    SetPolice(dialogue.Police);
    Changement();
    if (dialogue.CBoxCoche() && OnCBoxChecked)
        OnCBoxChecked(this);
}

void TSaisiePolice::OuvrirDialogueCouleur()
{
    if (!m_enabled)
        return;
    TMaColorDialog dialogue(this);
    dialogue.SetCouleur(m_police.Color);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    m_police.Color = dialogue.Couleur();
    Actualiser();
    Changement();
}

void TSaisiePolice::mousePressEvent(QMouseEvent* event)
{
    // A disabled control hands the press on and opens nothing.
    if (!m_enabled) {
        QFrame::mousePressEvent(event);
        return;
    }
    switch (event->button()) {
    case Qt::LeftButton: OuvrirDialoguePolice(); break;
    // The menu opens at the press's screen point.
    case Qt::RightButton: Menu->popup(event->globalPosition().toPoint()); break;
    case Qt::MiddleButton: OuvrirDialogueCouleur(); break;
    default: QFrame::mousePressEvent(event); return;
    }
    event->accept();
}

void TSaisiePolice::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely horizontal turn has no y delta and is passed on. Otherwise each event is one step
    // of 100, however large the delta.
    if (!m_enabled || delta == 0) {
        QFrame::wheelEvent(event);
        return;
    }
    ModifierTaille(delta > 0, PasTaille);
    Changement();
    event->accept();
}

void TSaisiePolice::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    if (!m_afficherBtn)
        return;
    // Only the entry under the mouse shows its buttons.
    if (QWidget* forme = window()) {
        // The search covers the whole top-level window, so any other entry on the form hides its
        // buttons.
        for (TSaisiePolice* autre : forme->findChildren<TSaisiePolice*>())
            if (autre != this)
                autre->SetVisibleBtnGISHV(false);
    }
    SetVisibleBtnGISHV(true);
}

void TSaisiePolice::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    SetVisibleBtnGISHV(false);
}

bool MoletteSaisiePolice(const QPoint& PointEcran, bool Haut)
{
    // The walk goes up the parents, so a point over the label or a button still finds its control.
    for (QWidget* w = QApplication::widgetAt(PointEcran); w; w = w->parentWidget()) {
        if (auto* saisie = qobject_cast<TSaisiePolice*>(w)) {
            saisie->ModifierTaille(Haut ? btNext : btPrev);
            if (saisie->OnChange)
                saisie->OnChange(saisie);
            return true;
        }
    }
    return false;
}

void AfficherBoutonsSaisiePolice(QWidget* Form, bool Visible)
{
    // A null form does nothing.
    if (!Form)
        return;
    for (TSaisiePolice* saisie : Form->findChildren<TSaisiePolice*>())
        saisie->SetAfficherBtn(Visible);
}

namespace {

// The relative luminance of a colour on the screen, 0 for black to 1 for white.
double Luminance(const QColor& c)
{
    // Each channel is linearised before weighting. Black gives 0, white gives 1, and pure yellow
    // gives 0.2126 + 0.7152 = 0.9278.
    const auto lineaire = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}

// How far two colours stand apart, from 1 (the same) to 21 (black on white).
double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast at which a short description stays readable.
constexpr double ContrasteLisible = 3.0;

} // namespace

QColor CouleurLisible(const QColor& AVoulue, const QColor& AFond, const QPalette& APalette)
{
    // Yellow on white gives (1 + 0.05) / (0.9278 + 0.05) ≈ 1.07, which is below 3, so the palette
    // is used instead.
    if (Contraste(AVoulue, AFond) >= ContrasteLisible)
        return AVoulue;
    const QColor texte = APalette.color(QPalette::WindowText);
    const QColor fenetre = APalette.color(QPalette::Window);
    // Of the palette's text and window colours, the one farther from the background wins. On a
    // tie, the text colour wins.
    return Contraste(texte, AFond) >= Contraste(fenetre, AFond) ? texte : fenetre;
}

void AfficherPoliceDansPanel(QLabel* Panel, const TPolice& Police, TColor CouleurFond)
{
    if (!Panel)
        return;
    // Without automatic fill, the Window colour set below would not be painted behind the text.
    Panel->setAutoFillBackground(true);
    QPalette palette = Panel->palette();
    if (PoliceInstallee(Police.Nom)) {
        palette.setColor(QPalette::Window, QColorFromTColor(CouleurFond));
        palette.setColor(QPalette::WindowText, CouleurLisible(QColorFromTColor(Police.Color),
                                                              QColorFromTColor(CouleurFond),
                                                              QApplication::palette(Panel)));
        Panel->setFont(MakeWidgetFont(Police.Nom, 8, Police.Style));
        Panel->setText(TextePoliceCrochets(Police));
    } else {
        palette.setColor(QPalette::Window, QColorFromTColor(clRed));
        palette.setColor(QPalette::WindowText, QColorFromTColor(clLime));
        Panel->setFont(MakeWidgetFont(QStringLiteral("Arial"), 7, {}));
        Panel->setText(TexteNonInstallee(Police.Nom));
    }
    Panel->setPalette(palette);
}
