// The fixture of the tests that start as on a fresh machine.

#pragma once

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/records.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

// A fresh machine: a home, data folder and program folder of its own, and the
// template and document folders not made yet.
class PremierDemarrage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.Fixer("HOME", dir.Chemin(QStringLiteral("home")).toUtf8());
        m_env.Fixer("XDG_DATA_HOME", dir.Chemin(QStringLiteral("home/.local/share")).toUtf8());
        m_programme = DossierProgramme;
        DossierProgramme = dir.Chemin(QStringLiteral("prog/bin/"));
        m_dossiers = DossierCAO;
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        DossierCAO.QV_RepMod = dir.Chemin(QStringLiteral("donnees/qv-modele/"));
        DossierCAO.QV_RepSch = dir.Chemin(QStringLiteral("donnees/qv-schema/"));
    }
    void TearDown() override
    {
        DossierProgramme = m_programme;
        DossierCAO = m_dossiers;
    }

    TempDir dir;
    RecordingSink sink;

private:
    Environnement m_env;
    QString m_programme;
    TOptionDossier m_dossiers;
};
