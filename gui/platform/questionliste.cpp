#include "gui/platform/questionliste.h"

#include "core/platform/messages.h"
#include "gui/platform/bornesecran.h"
#include "gui/platform/textesimple.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An item stays on its row: a character that would break it or turn the text
// around is shown as the replacement character. The caller has made the
// names readable already; this keeps any other list honest.
QString ElementSurUneLigne(QString AElement)
{
    for (QChar& c : AElement) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line
            || k == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    }
    return AElement;
}

// Messages break their lines with carriage returns; labels with line feeds.
QString TexteQuestionListe(QString ATexte)
{
    ATexte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ATexte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ATexte;
}

} // namespace

TDialQuestionListe::TDialQuestionListe(QWidget* owner, const QString& texte, const QStringList& elements,
                                       const QString& question)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Confirmation"));
    auto* image = new TLibelle(this);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(40, 40));
    image->setAlignment(Qt::AlignTop);
    Texte = new TLibelle(TexteQuestionListe(texte), this);
    Texte->setWordWrap(true);
    Liste = new QListWidget(this);
    Liste->setWordWrap(false);
    Liste->setUniformItemSizes(true);
    Liste->setTextElideMode(Qt::ElideNone);
    Liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Liste->setSelectionMode(QAbstractItemView::NoSelection);
    for (const QString& e : elements)
        Liste->addItem(ElementSurUneLigne(e));
    Question = new TLibelle(TexteQuestionListe(question), this);
    Question->setWordWrap(true);
    BtnOui = new QPushButton(QStringLiteral("Oui"), this);
    BtnNon = new QPushButton(QStringLiteral("Non"), this);
    // Enter answers "Non" wherever the focus stands: "Oui" takes no Enter.
    BtnOui->setAutoDefault(false);
    BtnNon->setAutoDefault(true);
    BtnNon->setDefault(true);
    connect(BtnOui, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNon, &QPushButton::clicked, this, [this] { done(mrNo); });

    auto* haut = new QHBoxLayout;
    haut->addWidget(image, 0, Qt::AlignTop);
    haut->addWidget(Texte, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BtnOui);
    boutons->addWidget(BtnNon);
    boutons->addStretch(1);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(haut);
    colonne->addWidget(Liste, 1);
    colonne->addWidget(Question);
    colonne->addLayout(boutons);

    // The box fits the work area of its screen, frame included; the list
    // shows a bounded number of rows and scrolls for the rest, and is as wide
    // as its longest row when there is room.
    const QRect zone = owner ? ZoneTravail(owner->window()) : ZoneTravailEn(QPoint());
    const QMargins cadre = MargesCadre(owner ? owner->window() : this);
    const QSize maximum(std::max(200, zone.width() - cadre.left() - cadre.right()),
                        std::max(200, zone.height() - cadre.top() - cadre.bottom()));
    setMaximumSize(maximum);
    const int rangee = std::max(1, Liste->sizeHintForRow(0));
    const int rangees = std::clamp(static_cast<int>(elements.size()), 1, LignesVisibles);
    const int bordure = 2 * Liste->frameWidth();
    Liste->setMinimumHeight(std::min(rangees, 3) * rangee + bordure);
    Liste->setMaximumHeight(rangees * rangee + bordure + Liste->horizontalScrollBar()->sizeHint().height());
    int largeur = 0;
    for (int i = 0; i < Liste->count(); ++i)
        largeur = std::max(largeur, Liste->fontMetrics().horizontalAdvance(Liste->item(i)->text()));
    Liste->setMinimumWidth(std::min(largeur + bordure + Liste->verticalScrollBar()->sizeHint().width() + 8,
                                    maximum.width() - 80));
    Texte->setMinimumWidth(std::min(360, maximum.width() - 120));
    adjustSize();
    resize(size().boundedTo(maximum));
    BtnNon->setFocus();
}

int QuestionListe(QWidget* owner, const QString& texte, const QStringList& elements, const QString& question)
{
    TDialQuestionListe boite(owner, texte, elements, question);
    const QRect zone = owner ? ZoneTravail(owner->window()) : ZoneTravailEn(QPoint());
    boite.move(zone.x() + (zone.width() - boite.width()) / 2, zone.y() + (zone.height() - boite.height()) / 2);
    return boite.exec() == mrYes ? mrYes : mrNo;
}
