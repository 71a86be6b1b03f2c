#pragma once
// A machine of its own for the settings tests: the home, XDG and temporary
// folders point into a temporary folder, and so does the program's folder, where
// "commun.ini" is looked for. Everything is put back at the end.

#include "core/foundation/dossiers.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/records.h"
#include "support/environnement.h"
#include "support/tempdir.h"

#include <QDir>
#include <gtest/gtest.h>

class DossiersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_programme = DossierProgramme;
        m_dossiers = DossierCAO;
        m_dossiersDefaut = DossierCAODefaut;
        m_options = OptionCAO;
        m_optionsDefaut = OptionCAODefaut;
        m_unicode = SauverListeTexteUnicode;

        for (const char* d : {"home", "home/.config", "home/.local/share", "home/Documents", "etc-xdg", "usr-share",
                              "prog/bin", "tmp"})
            QDir().mkpath(Chemin(d));
        m_env.Fixer("HOME", Chemin("home").toUtf8());
        m_env.Fixer("XDG_CONFIG_HOME", Chemin("home/.config").toUtf8());
        m_env.Fixer("XDG_DATA_HOME", Chemin("home/.local/share").toUtf8());
        m_env.Fixer("XDG_CACHE_HOME", Chemin("home/.cache").toUtf8());
        m_env.Fixer("XDG_CONFIG_DIRS", Chemin("etc-xdg").toUtf8());
        m_env.Fixer("XDG_DATA_DIRS", Chemin("usr-share").toUtf8());
        m_env.Fixer("TMPDIR", Chemin("tmp").toUtf8());
        DossierProgramme = Chemin("prog/bin") + "/";
        InitUniteDossiers();
    }

    void TearDown() override
    {
        DossierProgramme = m_programme;
        DossierCAO = m_dossiers;
        DossierCAODefaut = m_dossiersDefaut;
        OptionCAO = m_options;
        OptionCAODefaut = m_optionsDefaut;
        SauverListeTexteUnicode = m_unicode;
    }

    QString Chemin(const QString& relatif) const { return m_dir.Chemin(relatif); }
    // The user's settings folder when "commun.ini" says nothing.
    QString DossierReglages() const { return Chemin("home/.config/Orva-TEK-demo/"); }
    QString CommunIni() const { return Chemin("prog/bin/commun.ini"); }

private:
    TempDir m_dir;
    // The tests set QV_TEST_DOSSIER themselves.
    Environnement m_env{"QV_TEST_DOSSIER"};
    QString m_programme;
    TOptionDossier m_dossiers;
    TOptionDossier m_dossiersDefaut;
    TOption m_options;
    TOption m_optionsDefaut;
    bool m_unicode = false;
};
