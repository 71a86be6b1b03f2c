// A document is written in the encoding it was read in, and the program's
// reader reads back every text so written; a write in the code page asked to
// lose nothing writes nothing when it would, naming the texts.

#include "core/model/document/schema.h"

#include "core/model/objects/texte.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "schemafixture.h"
#include "support/entreeshostiles.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The document's first text read back from `chemin`.
QString TexteRelu(const QString& chemin, EncodageTexte* encodage = nullptr)
{
    TSchema relu;
    relu.FileName = chemin;
    relu.LireFichier();
    if (encodage)
        *encodage = relu.Encodage;
    return relu.ListT.Count() > 0 ? relu.ListT.Texte(0)->Text[0] : QString();
}

} // namespace

// Every hostile text, written in each Unicode encoding, reads back the same in
// all of them, the file keeping its encoding when read and written again; in
// the code page the same when it can hold it, else nothing is written.
TEST(EncodageSchema, EveryTextReadsBackInTheEncodingItWasWrittenIn)
{
    RecordingSink sink;
    TempDir dir;
    for (const EntreeHostile& h : EntreesHostiles()) {
        SCOPED_TRACE(h.nom);
        TSchema d;
        RemplirSchema(d);
        d.ListT.Clear();
        d.ListT.Add(new TTexte(0, {1000, 1000}, h.texte, QString(), TA_LEFT, TTexte().Police));
        std::optional<QString> attendu;
        for (const EncodageTexte e : {EncodageTexte::Utf16LE, EncodageTexte::Utf8, EncodageTexte::Utf16BE}) {
            SCOPED_TRACE(static_cast<int>(e));
            d.FileName = dir.Chemin(QStringLiteral("u%1.qv5").arg(static_cast<int>(e)));
            TOptionsEcriture options;
            options.Encodage = e;
            options.SansPerte = true;
            const TRapportEcriture r = d.EcrireFichier(options);
            EXPECT_TRUE(r.LignesAvecPerte.isEmpty());
            EncodageTexte lu = EncodageTexte::Ansi;
            const QString texte = TexteRelu(d.FileName, &lu);
            EXPECT_EQ(lu, e);
            if (!attendu)
                attendu = texte;
            EXPECT_EQ(texte, *attendu);
            // Read, then written with no encoding asked: the one it was read in.
            TSchema encore;
            encore.FileName = d.FileName;
            encore.LireFichier();
            encore.EcrireFichier();
            EXPECT_EQ(EncodageMarque(LireOctets(d.FileName).constData(), 4), e);
            EXPECT_EQ(TexteRelu(d.FileName), *attendu);
        }
        // What the writer does not replace (line breaks, its separators) is the text itself.
        if (!h.texte.contains(QChar(0xB7)) && !h.texte.contains(QChar(0xA4)) && !h.texte.contains(QLatin1Char('\n'))
            && !h.texte.contains(QLatin1Char('\r')) && !h.texte.contains(QChar(0))) {
            EXPECT_EQ(*attendu, h.texte);
        }

        d.FileName = dir.Chemin(QStringLiteral("ansi.qv5"));
        QFile::remove(d.FileName);
        TOptionsEcriture options;
        options.SansPerte = true;
        if (RepresentableWindows1252(*attendu)) {
            d.EcrireFichier(options);
            EXPECT_EQ(TexteRelu(d.FileName), *attendu);
        } else {
            try {
                d.EcrireFichier(options);
                ADD_FAILURE() << "written with \"?\"";
            } catch (const EPerteCaracteres& e) {
                ASSERT_FALSE(e.Textes().isEmpty());
                EXPECT_FALSE(RepresentableWindows1252(e.Textes().join(QString())));
            }
            EXPECT_FALSE(QFile::exists(d.FileName));
        }
    }
}
