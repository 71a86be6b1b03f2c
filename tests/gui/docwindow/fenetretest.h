#pragma once
// The document window's tests: a main window that keeps what the window
// tells it, and a window opened on a copy of a fixture document.

#include "core/foundation/options.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"
#include "hotemessages.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

class HoteEnregistreur final : public HoteMessages {
public:
    double zoom = 0;
    bool sauverActif = false;
    QString annuler;
    QString folio;

    void AfficherFolio(const QString& t) override { folio = t; }
    void SetBtnZoom(double z) override { zoom = z; }
    void ActiverSauver(bool a) override { sauverActif = a; }
    void ActualiserAnnuler(bool, const QString& l) override { annuler = l; }
    // The journal shown (key P, the rule check).
    int journaux = 0;
    bool AfficherJournal() override
    {
        ++journaux;
        return true;
    }
    // Where the action menu was asked to open, in global pixels.
    std::vector<QPoint> menus;
    bool AfficherMenuAction(QPoint p) override
    {
        menus.push_back(p);
        return true;
    }
    int dernierCurseur = -2;
    QCursor Curseur(int i) override
    {
        dernierCurseur = i;
        return QCursor(Qt::ArrowCursor);
    }
};

// The selected tool has an operation in progress; none with no tool selected.
inline bool OutilEnCours(const TChild& AChild)
{
    const TOutil* o = AChild.OutilActif();
    return o && o->OperationEnCours();
}

// The window of a copy of the complete fixture document, shown maximised.
class FenetreOuverte : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    QMdiArea zone;
    TChild* child = nullptr;
    QMdiSubWindow* fenetre = nullptr;
    QString chemin;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        // The start-page picture would go to the user's settings folder.
        OptionCAO.AfficherApercuMDI = false;
        chemin = dir.Chemin(QStringLiteral("complet.qv5"));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), chemin));
        zone.resize(900, 700);
        zone.show();
        Ouvrir();
    }
    void TearDown() override
    {
        if (child)
            child->Doc().Dirty = false;
    }

    void Ouvrir()
    {
        sink.Repondre(mrOk); // the missing images of the fixture
        child = new TChild(hote, 3, chemin, QString(), true);
        fenetre = zone.addSubWindow(child);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
        QApplication::processEvents();
        sink.messages.clear();
    }

    QWidget* Surface() const { return child->SB->viewport(); }
};
