#pragma once
// Acts on the next modal window once it is shown: the action runs from the
// event loop of that window's exec(), which then returns to the caller.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void QuandModale(std::function<void(QWidget*)> action)
{
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(5);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action = std::move(action)] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            minuterie->stop();
            minuterie->deleteLater();
            action(modale);
        }
    });
    minuterie->start();
}

// The first button of a window whose caption is `texte`.
template <typename Bouton>
Bouton* BoutonNomme(QWidget* fenetre, const QString& texte)
{
    for (Bouton* b : fenetre->findChildren<Bouton*>()) {
        if (b->text() == texte)
            return b;
    }
    return nullptr;
}
