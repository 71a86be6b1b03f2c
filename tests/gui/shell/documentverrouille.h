#pragma once
// The setting of the tests that open a document whose lock was tampered
// with: a copy of the minimal document in a folder of its own, a private
// folder for the instances' meeting place, and the main window shown.

#include "core/foundation/options.h"
#include "gui/shell/mdi.h"
#include "gui/shell/verrousdocuments.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

struct DocumentVerrouille {
    RecordingSink sink;
    TempDir runtime;
    Environnement env;
    TempDir dir;
    QString chemin;
    std::unique_ptr<TMDI> mdi;
    // Where the document's lock lies.
    QString verrou;

    DocumentVerrouille()
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime.Dossier()));
        chemin = dir.Chemin(QStringLiteral("minimal.qv5"));
        EXPECT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
        mdi = std::make_unique<TMDI>(false);
        mdi->show();
        verrou = TVerrousDocuments().CheminVerrou(chemin);
    }
};
