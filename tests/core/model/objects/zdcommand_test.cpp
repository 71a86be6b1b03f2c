/*
 * Tests of TZDCommand, a text command kept on a sheet. Its line holds folio, text and a trailing
 * 0, reads and writes back unchanged, and gains the trailing field on write when it is missing.
 * Bad lines throw. Copies and Assign carry folio and text, and later edits to the source stay out
 * of a duplicate.
 */
#include "core/model/objects/zdcommand.h"

#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TZDCommand, TheSectionLineRoundTrips)
{
    // An empty command text is allowed, as in 3··0·.
    for (const char* ligne : {"0·.tran 1m 10m·0·", "12·.probe v(N3)·0·", "3··0·"}) {
        const TZDCommand c(QString::fromUtf8(ligne));
        EXPECT_EQ(c.EcrireFichier(), QString::fromUtf8(ligne));
    }
    const TZDCommand c(QString::fromUtf8("12·.probe v(N3)·"));
    EXPECT_EQ(c.Folio(), 12);
    EXPECT_EQ(c.Text, ".probe v(N3)");
    EXPECT_EQ(c.TexteInfo(), ".probe v(N3)");
    EXPECT_EQ(c.EcrireFichier(), QString::fromUtf8("12·.probe v(N3)·0·"));

    // An empty line, a folio with nothing after it, and a non-number folio all throw
    // EConvertError.
    for (const char* ligne : {"", "4·", "x·.op·0·"})
        EXPECT_THROW(TZDCommand(QString::fromUtf8(ligne)), EConvertError) << ligne;
}

TEST(TZDCommand, CopiesKeepTheSheetAndTheText)
{
    TZDCommand c(5);
    c.Text = ".ic v(1)=0";
    const std::unique_ptr<TZDCommand> d(c.Dupliquer());
    EXPECT_EQ(d->Folio(), 5);
    EXPECT_EQ(d->Text, c.Text);
    // Changing the source after Dupliquer leaves the copy's text as it was.
    c.Text = "autre";
    EXPECT_EQ(d->Text, ".ic v(1)=0");

    TZDCommand e;
    e.Assign(c);
    EXPECT_EQ(e.Folio(), 5);
    EXPECT_EQ(e.Text, "autre");

    // A command on a sheet is made through the class reference of the readers.
    const std::unique_ptr<TAvecFolio> f(CreerAvecFolio<TZDCommand>(7));
    EXPECT_EQ(f->Folio(), 7);
    EXPECT_EQ(dynamic_cast<TZDCommand*>(f.get())->Text, "");
}
