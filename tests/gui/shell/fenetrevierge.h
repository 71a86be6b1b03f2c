#pragma once
// The main window, shown, with one blank document window open and active;
// no backup copies, no start-page picture in the user's settings.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"

#include <gtest/gtest.h>

#include <memory>

class FenetreVierge : public ::testing::Test {
protected:
    RecordingSink sink;
    std::unique_ptr<TMDI> mdi;
    TChild* child = nullptr;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        // A blank document whatever template an earlier test of the program
        // left in the folder of the settings.
        m_modeles = DossierCAO.QV_RepMod;
        DossierCAO.QV_RepMod.clear();
        mdi = std::make_unique<TMDI>(false);
        mdi->resize(1000, 700);
        mdi->show();
        mdi->MenuFichierNouveauVierge();
        child = Enfant(mdi->FenetreActive());
        ASSERT_NE(child, nullptr);
    }
    void TearDown() override
    {
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi.reset();
        DossierCAO.QV_RepMod = m_modeles;
    }

private:
    QString m_modeles;
};
