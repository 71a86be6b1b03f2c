#pragma once
// Two equal symbols read from one file share what reading held once; an edit
// of the first must give it its own copy and leave the second as it was, in
// memory and in the file written and read back.

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "support/tempdir.h"
#include "symbolefixture.h"

#include <gtest/gtest.h>

#include <functional>

inline void EditerLePremierDeDeux(const TempDir& ADossier, const QString& AChemin,
                                  const std::function<bool(const TSymbole&, const TSymbole&)>& APartagent,
                                  const std::function<void(TSymbole&)>& AFaire)
{
    TSchema d;
    d.FileName = AChemin;
    d.LireFichier();
    TSymbole& s1 = *d.ListS.Symbole(0);
    const TSymbole& s2 = *d.ListS.Symbole(1);
    ASSERT_TRUE(APartagent(s1, s2));
    const QStringList avant1 = Corps(s1);
    const QStringList avant2 = Corps(s2);
    AFaire(s1);
    EXPECT_NE(Corps(s1), avant1) << "the edit was made";
    EXPECT_EQ(Corps(s2), avant2) << "the other symbol did not change";

    // The whole file: the other symbol's lines as they were read.
    d.FileName = ADossier.Chemin(QStringLiteral("edite.qv5"));
    d.EcrireFichier();
    TSchema relu;
    relu.FileName = d.FileName;
    relu.LireFichier();
    EXPECT_EQ(Corps(*relu.ListS.Symbole(1)), avant2);
    EXPECT_EQ(Corps(*relu.ListS.Symbole(0)), Corps(s1));
}
