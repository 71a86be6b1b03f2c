#include "gui/platform/messageboxes.h"

#include "core/platform/textemontre.h"
#include "gui/platform/bornesecran.h"
#include "gui/platform/buttonpictures.h"
#include "gui/platform/questionliste.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// Messages break their lines with carriage returns; the labels break on line
// feeds. The lines of a message as the box shows them, the names it quotes with
// their hidden characters in sight (TexteMontre).
QString TexteAffiche(QString texte)
{
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return TexteMontre(texte, TLignesMontrees::Oui);
}

// A box sizes itself to its text, and a word it cannot break (a path of a
// long name) would hold it wider than the screen: such a word gets a chance
// to break, invisible, every so many characters.
QString TexteSecable(const QString& texte)
{
    constexpr int Troncon = 60;
    QString r;
    r.reserve(texte.size() + texte.size() / Troncon);
    int mot = 0;
    for (const QChar c : texte) {
        mot = c.isSpace() ? 0 : mot + 1;
        if (mot > Troncon) {
            r += QChar(0x200B);
            mot = 1;
        }
        r += c;
    }
    return r;
}

QLabel* Image(QWidget* parent, QStyle::StandardPixmap quoi, int x, int y)
{
    auto* image = new TLibelle(parent);
    image->setPixmap(parent->style()->standardIcon(quoi, nullptr, parent).pixmap(40, 40));
    image->setGeometry(x, y, 40, 40);
    return image;
}

QPushButton* Bouton(QWidget* parent, const QString& texte, QStyle::StandardPixmap glyphe, int x, int y, int l,
                    int h)
{
    auto* bouton = new QPushButton(texte, parent);
    if (glyphe != QStyle::SP_CustomBase)
        bouton->setIcon(parent->style()->standardIcon(glyphe, nullptr, parent));
    bouton->setGeometry(x, y, l, h);
    return bouton;
}

// The boxes of our own are drawn for short texts: a longer one widens its box,
// the buttons staying in the middle, up to the width of the screen, past which
// its label wraps and the box grows downwards.
void AjusterAuxTextes(QDialog* boite, QWidget* owner)
{
    constexpr int MargeDroite = 16;
    const int dessin = boite->width();
    const QList<QWidget*> enfants = boite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The window manager cuts a title wider than its window.
    int voulu = std::max(dessin, LargeurPourTitre(boite));
    for (QWidget* w : enfants) {
        if (w->isHidden() || !(qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)))
            continue;
        voulu = std::max(voulu, w->x() + w->sizeHint().width() + MargeDroite);
    }
    const QMargins cadre = MargesCadre(owner ? owner->window() : boite);
    const QRect zone = owner ? ZoneTravail(owner->window()) : ZoneTravailEn(QPoint());
    const int largeur = std::min(voulu, std::max(dessin, zone.width() - cadre.left() - cadre.right()));
    const int decalage = (largeur - dessin) / 2;
    for (QWidget* w : enfants) {
        if (qobject_cast<QPushButton*>(w))
            w->move(w->x() + decalage, w->y());
    }
    int hauteur = boite->height();
    for (QWidget* w : enfants) {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l || l->isHidden() || l->text().isEmpty() || l->x() + l->sizeHint().width() + MargeDroite <= largeur)
            continue;
        const int avant = l->height();
        const int bas = l->y() + avant;
        l->setWordWrap(true);
        l->setFixedWidth(largeur - l->x() - MargeDroite);
        l->setFixedHeight(l->heightForWidth(l->width()));
        const int plus = l->height() - avant;
        for (QWidget* dessous : enfants) {
            if (dessous != l && dessous->y() >= bas)
                dessous->move(dessous->x(), dessous->y() + plus);
        }
        hauteur += plus;
    }
    boite->setFixedSize(largeur, hauteur);
}

// The box sizes itself as it shows, from its contents and its title taken
// without the program's name that the platform writes after it, in the
// application's font: a short message then cuts its title. A strut of no
// height across the buttons' row holds the box wide enough for the title as
// the window manager draws it.
void GarderLargeurTitre(QMessageBox& boite)
{
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    if (!grille)
        return;
    auto* cale = new QWidget(&boite);
    cale->setObjectName(QStringLiteral("LargeurTitre"));
    cale->setFixedSize(LargeurPourTitre(&boite), 0);
    grille->addWidget(cale, std::max(0, grille->rowCount() - 1), 0, 1, grille->columnCount());
}

// The boxes are centred on the screen of their owner (the primary one without owner).
void CentrerSurEcran(QWidget* boite, QWidget* owner)
{
    QScreen* ecran = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->geometry();
    boite->move(zone.x() + (zone.width() - boite->width()) / 2, zone.y() + (zone.height() - boite->height()) / 2);
}

// The window a box of the sink belongs to, so that the box shows above it.
// A box whose owner lies under a window of ours kept on top (the symbol
// placement dialog) opens under that window too, and leaves the program
// blocked behind it; a box without owner may open under any of ours. So the
// box goes to the modal dialog in progress, else to a window kept on top,
// else to the active window, else to the main window.
QWidget* ProprietaireBoite()
{
    if (QWidget* modale = QApplication::activeModalWidget())
        return modale;
    QWidget* principale = nullptr;
    QWidget* autre = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType genre = w->windowType();
        if (!w->isVisible() || w->isMinimized() || genre == Qt::Popup || genre == Qt::ToolTip
            || genre == Qt::SplashScreen || genre == Qt::Desktop)
            continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return w;
        if (!principale && qobject_cast<QMainWindow*>(w))
            principale = w;
        if (!autre)
            autre = w;
    }
    if (QWidget* actif = QApplication::activeWindow())
        return actif;
    return principale ? principale : autre;
}

} // namespace

TDialMessageCB_YesNo::TDialMessageCB_YesNo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DialMessageCB_YesNo"));
    setWindowTitle(QStringLiteral("Confirmation"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(408, 140);
    Image = ::Image(this, QStyle::SP_MessageBoxQuestion, 16, 26);
    Lab1 = new TLibelle(this);
    Lab1->move(72, 21);
    Lab2 = new TLibelle(this);
    Lab2->move(72, 45);
    CB = new QCheckBox(QStringLiteral("Ne plus me prévenir  à l'avenir."), this);
    CB->move(72, 76);
    CB->adjustSize();
    Button1 = Bouton(this, QStringLiteral("Oui"), QStyle::SP_CustomBase, 109, 107, 85, 25);
    Button2 = Bouton(this, QStringLiteral("Non"), QStyle::SP_CustomBase, 213, 107, 85, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrNo); });
}

TDialMessageCB_OK::TDialMessageCB_OK(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DialMessageCB_OK"));
    setWindowTitle(QStringLiteral("Confirmation"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(440, 143);
    Lab = new TLibelle(this);
    Lab->move(72, 21);
    ImConfirm = Image(this, QStyle::SP_MessageBoxQuestion, 16, 8);
    ImWarning = Image(this, QStyle::SP_MessageBoxWarning, 16, 54);
    CB = new QCheckBox(QStringLiteral("Ne plus me prévenir à l'avenir"), this);
    CB->move(72, 50);
    CB->adjustSize();
    BtnOK = Bouton(this, QStringLiteral("OK"), QStyle::SP_DialogOkButton, 182, 80, 75, 25);
    BtnOK->setProperty("genreBouton", QStringLiteral("OK"));
    BtnYes = Bouton(this, QStringLiteral("&Oui"), QStyle::SP_DialogYesButton, 142, 110, 75, 25);
    BtnNo = Bouton(this, QStringLiteral("&Non"), QStyle::SP_DialogNoButton, 223, 110, 75, 25);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TDialMessageCB_OK::Preparer(const QString& texte, int lignesEnPlus, int boutons, TTypeMessage type)
{
    Lab->setText(TexteAffiche(texte));
    Lab->adjustSize();
    const int h = Lab->fontMetrics().height();
    const int decalage = lignesEnPlus * h;
    CB->move(CB->x(), CB->y() + decalage);
    BtnOK->move(BtnOK->x(), BtnOK->y() + decalage);
    BtnYes->move(BtnYes->x(), BtnOK->y());
    BtnNo->move(BtnNo->x(), BtnOK->y());
    setFixedSize(width(), BtnOK->y() + Lab->y() + BtnOK->height() + 16);

    BtnYes->setVisible(boutons != 4);
    BtnNo->setVisible(boutons != 4);
    BtnOK->setVisible(boutons != 3);
    if (boutons != 3 && boutons != 4) {
        // All three on one row would overlap at their designed places: spread
        // them around OK so that each can be seen and clicked.
        BtnYes->move(BtnOK->x() - BtnYes->width() - 6, BtnOK->y());
        BtnNo->move(BtnOK->x() + BtnOK->width() + 6, BtnOK->y());
    }
    (boutons == 4 ? BtnOK : BtnYes)->setDefault(true);

    if (type == mtWarning) {
        setWindowTitle(QStringLiteral("Avertissement"));
        ImConfirm->hide();
        ImWarning->move(ImWarning->x(), 10);
        ImWarning->show();
    } else if (type == mtConfirmation) {
        setWindowTitle(QStringLiteral("Confirmation"));
        ImWarning->hide();
        ImConfirm->move(ImConfirm->x(), 10);
        ImConfirm->show();
    }
    // The other types keep the caption and both pictures where they stand:
    // the question above, the warning below, beside the text and the box
    // ("Cette partie est copiée" is an information).
    AjusterAuxTextes(this, parentWidget());
}

int BoiteMessage(QWidget* owner, const QString& texte, TTypeMessage type, TBoutonsMessage boutons)
{
    QMessageBox boite(owner);
    switch (type) {
    case mtWarning:
        boite.setWindowTitle(QStringLiteral("Avertissement"));
        boite.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        boite.setWindowTitle(QStringLiteral("Erreur"));
        boite.setIcon(QMessageBox::Critical);
        break;
    case mtInformation:
        boite.setWindowTitle(QStringLiteral("Informations"));
        boite.setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        boite.setWindowTitle(QStringLiteral("Confirmer"));
        boite.setIcon(QMessageBox::Question);
        break;
    }
    boite.setTextFormat(Qt::PlainText);
    boite.setText(TexteSecable(TexteAffiche(texte)));

    QAbstractButton* oui = nullptr;
    QAbstractButton* non = nullptr;
    QAbstractButton* ok = nullptr;
    QAbstractButton* annuler = nullptr;
    if (boutons == mbOK) {
        ok = boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        boite.setDefaultButton(static_cast<QPushButton*>(ok));
        boite.setEscapeButton(ok);
    } else {
        oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        non = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        boite.setDefaultButton(static_cast<QPushButton*>(oui));
        if (boutons == mbYesNoCancel) {
            annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
            boite.setEscapeButton(annuler);
        } else {
            boite.setEscapeButton(non);
        }
    }
    GarderLargeurTitre(boite);
    boite.exec();

    QAbstractButton* choisi = boite.clickedButton();
    if (choisi == ok)
        return mrOk;
    if (choisi == oui)
        return mrYes;
    if (choisi == non)
        return mrNo;
    if (choisi == annuler)
        return mrCancel;
    return mrNone;
}

int AfficherMessageCB_YesNo(QWidget* owner, const QString& texte1, const QString& texte2, bool& coche)
{
    TDialMessageCB_YesNo boite(owner);
    boite.Lab1->setText(TexteAffiche(texte1));
    boite.Lab1->adjustSize();
    boite.Lab2->setText(TexteAffiche(texte2));
    boite.Lab2->adjustSize();
    AjusterAuxTextes(&boite, owner);
    CentrerSurEcran(&boite, owner);
    const int resultat = boite.exec();
    coche = boite.CB->isChecked();
    return resultat;
}

bool AfficherMessageCB_OK(QWidget* owner, const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                          TTypeMessage type)
{
    TDialMessageCB_OK boite(owner);
    boite.Preparer(texte, lignesEnPlus, boutons, type);
    CentrerSurEcran(&boite, owner);
    resultat = boite.exec();
    return boite.CB->isChecked();
}

int SinkBoitesMessage::AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int)
{
    return BoiteMessage(ProprietaireBoite(), texte, type, boutons);
}

int SinkBoitesMessage::AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche)
{
    return ::AfficherMessageCB_YesNo(ProprietaireBoite(), texte1, texte2, coche);
}

bool SinkBoitesMessage::AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                                             TTypeMessage type)
{
    return ::AfficherMessageCB_OK(ProprietaireBoite(), texte, lignesEnPlus, resultat, boutons, type);
}

int SinkBoitesMessage::AfficherQuestionListe(const QString& texte, const QStringList& elements,
                                             const QString& question)
{
    return QuestionListe(ProprietaireBoite(), texte, elements, question);
}

void InstallerBoitesMessage()
{
    static SinkBoitesMessage sink;
    InstallerMessageSink(&sink);
}

void TDialMessageCB_OK::showEvent(QShowEvent* event)
{
    AppliquerGlyphesBoutons(this);
    QDialog::showEvent(event);
}
