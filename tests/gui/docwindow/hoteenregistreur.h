/*
 * Records what a document window tells its main window. Status texts, sheet labels, zoom, the save
 * state and the undo label each overwrite a public field for the test to read. Errors also pile up
 * in a list. Position reports are dropped, and every cursor request gets the arrow.
 */
#pragma once
// A main window for the document window's tests: it keeps what the window
// tells it.

#include "gui/docwindow/hotemdi.h"

#include <QCursor>
#include <QStringList>

class HoteEnregistreur final : public THoteMDI {
public:
    QStringList erreurs;
    QString message;
    double zoom = 0;
    bool sauverActif = false;
    QString annuler;
    QString folio;

    void AfficherMessageEtat(const QString& t) override { message = t; }
    void AfficherErreurEtat(const QString& t) override
    {
        erreurs << t;
        message = t;
    }
    void AfficherAideSouris(const QString& g, const QString& d, const QString& e, const QString& a) override
    {
        // Hints share the field with status texts and errors, so the last of any of them wins.
        message = TexteAideSouris(g, d, e, a);
    }
    void AfficherPositionSouris(const QString&, int, const QString&, int) override {}
    void AfficherFolio(const QString& t) override { folio = t; }
    void SetBtnZoom(double z) override { zoom = z; }
    void ActiverSauver(bool a) override { sauverActif = a; }
    void ActualiserAnnuler(bool, const QString& l) override { annuler = l; }
    QCursor Curseur(int) override { return QCursor(Qt::ArrowCursor); }
};
