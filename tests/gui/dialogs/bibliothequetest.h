#pragma once
// The set-up of the library dialogs' tests: a temporary folder holding the
// dialog-state file (etats) and the libraries installed from the program's
// own, a recording message sink, and the folder options given back after
// the test.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

class TestBibliotheque : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TOptionDossier dossiersAvant;
    QString etats;
    QString bibliotheque;
    QString d1;

    void SetUp() override
    {
        InitVersionLogiciel(QV);
        dossiersAvant = DossierCAO;
        etats = dir.Chemin(QStringLiteral("dialogues.ini"));
    }
    void TearDown() override { DossierCAO = dossiersAvant; }

    // The program's symbol library as library folder 1 (bibliotheque), no
    // folders 2 and 3, the options at their defaults.
    void InstallerSymboles()
    {
        InitOption(OptionCAO);
        bibliotheque = dir.Chemin(QStringLiteral("bibliotheque/"));
        ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_BIBLIOTHEQUE_DIR), bibliotheque), 10);
        DossierCAO.QV_RepSym1 = bibliotheque;
        DossierCAO.QV_RepSym2.clear();
        DossierCAO.QV_RepSym3.clear();
    }
    // The program's footprints as footprint folder 1 (d1), folder 2 a path
    // without a folder, no folder 3.
    void InstallerEmpreintes()
    {
        d1 = dir.Chemin(QStringLiteral("empreintes/"));
        ASSERT_EQ(InstallerBibliothequeDefaut(QStringLiteral(QV_EMPREINTES_DIR), d1), 15);
        DossierCAO.PN_RepEmp1 = d1;
        DossierCAO.PN_RepEmp2 = dir.Chemin(QStringLiteral("vide/"));
        DossierCAO.PN_RepEmp3.clear();
    }
};

class TestBibliothequeSymboles : public TestBibliotheque {
protected:
    void SetUp() override
    {
        TestBibliotheque::SetUp();
        InstallerSymboles();
    }
};

class TestBibliothequeEmpreintes : public TestBibliotheque {
protected:
    void SetUp() override
    {
        TestBibliotheque::SetUp();
        InstallerEmpreintes();
    }
};
