#pragma once
// The main window's side of a document window under test: the status texts,
// errors and clicked tool buttons it was given, kept for the test to read.

#include "gui/docwindow/hotemdi.h"

#include <QList>
#include <QString>
#include <QStringList>

class HoteMessages : public THoteMDI {
public:
    // The last status text, error or mouse-button hint.
    QString message;
    QStringList erreurs;
    QList<int> boutonsCliques;

    void AfficherMessageEtat(const QString& t) override { message = t; }
    void AfficherErreurEtat(const QString& t) override
    {
        erreurs << t;
        message = t;
    }
    void AfficherAideSouris(const QString& g, const QString& d, const QString& e, const QString& a) override
    {
        message = TexteAideSouris(g, d, e, a);
    }
    void AfficherPositionSouris(const QString&, int, const QString&, int) override {}
    void AfficherFolio(const QString&) override {}
    void CliquerBouton(int t) override { boutonsCliques << t; }
};
