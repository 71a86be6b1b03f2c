// Saving through the document window loses nothing: a document read in UTF-8
// or UTF-16 is written back so, a document in the code page that would lose
// characters is asked about (and left alone by the automatic save), every
// version saved stays in the document or a copy even when a save is stopped
// midway, a long name gets its copies, and a file removed since it was
// opened is written with the rights and ACL it had.

#include "core/model/document/schema.h"
#include "core/model/objects/texte.h"
#include "core/platform/cp1252.h"
#include "fenetretest.h"
#include "gui/docwindow/sauvegardedocument.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString TexteRiche = QStringLiteral("Filtre 10 kΩ ±5 % → 3 µF");

class SauvegardeEncodage : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    QMdiArea zone;
    TChild* child = nullptr;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = true;
        OptionCAO.Bak.Nombre = 3;
        OptionCAO.Bak.UseAutreDir = false;
        zone.resize(900, 700);
        zone.show();
    }
    void TearDown() override { Fermer(); }
    void Fermer()
    {
        if (!child)
            return;
        child->Doc().Dirty = false;
        delete child->parentWidget();
        child = nullptr;
        QApplication::processEvents();
    }
    // The fixture document at `nom`, in `encodage`, holding TexteRiche when asked.
    QString Document(const QString& nom, EncodageTexte encodage = EncodageTexte::Ansi, bool riche = false)
    {
        const QString chemin = dir.Chemin(nom);
        EXPECT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), chemin));
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (encodage != EncodageTexte::Ansi || riche) {
            sink.Repondre(mrOk); // the missing images of the fixture
            TSchema sch;
            sch.FileName = chemin;
            sch.LireFichier();
            if (riche)
                sch.ListT.Add(new TTexte(0, {2000, 2000}, TexteRiche, QString(), TA_LEFT, TTexte().Police));
            TOptionsEcriture options;
            options.Encodage = encodage;
            sch.EcrireFichier(options);
            sink.messages.clear();
        }
        return chemin;
    }
    void Ouvrir(const QString& chemin)
    {
        sink.Repondre(mrOk); // the missing images of the fixture
        child = new TChild(hote, 3, chemin, QString(), true);
        QMdiSubWindow* fenetre = zone.addSubWindow(child);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
        QApplication::processEvents();
        sink.messages.clear();
    }
    void Changer(int x)
    {
        child->Doc().Sch->Dive.Origine = {x, 400};
        child->Doc().Dirty = true;
    }
    void AjouterTexteRiche()
    {
        child->Doc().Sch->ListT.Add(new TTexte(0, {2000, 2000}, TexteRiche, QString(), TA_LEFT, TTexte().Police));
        child->Doc().Dirty = true;
    }
    // Whether the program's reader finds TexteRiche in the file.
    bool LuAvecTexteRiche(const QString& chemin)
    {
        sink.Repondre(mrOk);
        TSchema sch;
        sch.FileName = chemin;
        sch.LireFichier();
        for (int i = 0; i < sch.ListT.Count(); ++i)
            if (sch.ListT.Texte(i)->Text[0] == TexteRiche)
                return true;
        return false;
    }
};

// The copies and rights of the same saves.
class SauvegardeCopies : public SauvegardeEncodage {};

QByteArray Marque(EncodageTexte e)
{
    switch (e) {
    case EncodageTexte::Utf8:
        return QByteArray("\xEF\xBB\xBF");
    case EncodageTexte::Utf16LE:
        return QByteArray("\xFF\xFE");
    case EncodageTexte::Utf16BE:
        return QByteArray("\xFE\xFF");
    case EncodageTexte::Ansi:
        break;
    }
    return {};
}

} // namespace

// A document in UTF-8 (or UTF-16) with its mark was written back in the code
// page by the automatic save a few seconds after it was opened, "Ω" and "→"
// turned into "?", the warning shown once the file was replaced. It is
// written in its own encoding, by the automatic save and by Ctrl+S alike,
// its copy 0 too, and the program reads back what it wrote.
TEST_F(SauvegardeEncodage, AUnicodeDocumentIsWrittenBackInItsEncoding)
{
    for (const EncodageTexte e : {EncodageTexte::Utf8, EncodageTexte::Utf16LE, EncodageTexte::Utf16BE}) {
        SCOPED_TRACE(static_cast<int>(e));
        const QString chemin = Document(QStringLiteral("unicode %1.qv5").arg(static_cast<int>(e)), e, true);
        ASSERT_TRUE(LireOctets(chemin).startsWith(Marque(e)));
        ASSERT_TRUE(LuAvecTexteRiche(chemin));
        Ouvrir(chemin);

        // Nothing changed: the tick of the automatic save.
        child->Doc().Dirty = false;
        EXPECT_TRUE(child->SauvegardeAutomatique());
        EXPECT_TRUE(LireOctets(chemin).startsWith(Marque(e)));
        EXPECT_TRUE(LuAvecTexteRiche(chemin));

        // A change and Ctrl+S's command.
        Changer(700);
        ASSERT_TRUE(child->MenuFichierSauver(true));
        EXPECT_TRUE(LireOctets(chemin).startsWith(Marque(e)));
        EXPECT_TRUE(LuAvecTexteRiche(chemin));
        const QString copie0 = NomCopieSauvegarde(chemin, QString(), false);
        EXPECT_EQ(LireOctets(copie0), LireOctets(chemin));
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        Fermer();
    }
}

// A document in the code page into which the user typed characters it
// cannot hold: the automatic save leaves the file alone and says so once;
// Ctrl+S asks, naming the texts; Annuler writes nothing, no copy either;
// Oui writes it in UTF-8 with its mark, its copy 0 too, and it stays so.
TEST_F(SauvegardeEncodage, ACodePageDocumentThatWouldLoseCharactersAsksFirst)
{
    const QString chemin = Document(QStringLiteral("plan.qv5"));
    const QString copie0 = NomCopieSauvegarde(chemin, QString(), false);
    Ouvrir(chemin);
    const QByteArray avant = LireOctets(chemin);
    AjouterTexteRiche();

    EXPECT_FALSE(child->SauvegardeAutomatique());
    EXPECT_EQ(LireOctets(chemin), avant);
    EXPECT_TRUE(hote.message.contains(QStringLiteral("Sauvegarde automatique non faite"))) << hote.message.toStdString();
    hote.message.clear();
    EXPECT_FALSE(child->SauvegardeAutomatique());
    EXPECT_TRUE(hote.message.isEmpty()) << "told once only";
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
    EXPECT_FALSE(QFileInfo::exists(copie0));

    sink.Repondre(mrCancel);
    EXPECT_FALSE(child->MenuFichierSauver(true));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(TexteRiche)) << sink.messages[0].texte.toStdString();
    EXPECT_FALSE(sink.messages[0].texte.contains(QStringLiteral("ligne")));
    EXPECT_EQ(LireOctets(chemin), avant);
    EXPECT_FALSE(QFileInfo::exists(copie0));
    EXPECT_TRUE(child->Doc().Dirty);

    sink.messages.clear();
    sink.Repondre(mrYes);
    ASSERT_TRUE(child->MenuFichierSauver(true));
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(LireOctets(chemin).startsWith(Marque(EncodageTexte::Utf8)));
    EXPECT_TRUE(LuAvecTexteRiche(chemin));
    EXPECT_EQ(LireOctets(copie0), LireOctets(chemin));

    // From now on a UTF-8 document: nothing more to ask.
    sink.messages.clear();
    Changer(900);
    EXPECT_TRUE(child->SauvegardeAutomatique());
    EXPECT_TRUE(LuAvecTexteRiche(chemin));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
}

// Non keeps the code page, as an older sibling program may need: the "?"
// are written, and said afterwards as before.
TEST_F(SauvegardeEncodage, NonWritesTheCodePageAsAsked)
{
    const QString chemin = Document(QStringLiteral("plan.qv5"));
    Ouvrir(chemin);
    AjouterTexteRiche();
    sink.Repondre(mrNo);
    ASSERT_TRUE(child->MenuFichierSauver(true));
    const QByteArray octets = LireOctets(chemin);
    EXPECT_FALSE(octets.startsWith(Marque(EncodageTexte::Utf8)));
    EXPECT_TRUE(octets.contains(EncodeWindows1252(QStringLiteral("Filtre 10 k? ±5 % ? 3 µF"))));
}

// A save stopped by a kill after the document's file was replaced but before
// copy 0 was written left copy 0 (and copy 1) holding the version before: the
// next save pushed the version saved out of every copy. It is kept.
TEST_F(SauvegardeCopies, AVersionSavedStaysInACopyAfterASaveStoppedMidway)
{
    const QString chemin = Document(QStringLiteral("plan.qv5"));
    Ouvrir(chemin);
    Changer(500);
    ASSERT_TRUE(child->MenuFichierSauver(true));
    const QByteArray v1 = LireOctets(chemin);
    // The second save, stopped once the document's file was in place.
    Changer(600);
    ASSERT_TRUE(EcrireDocumentSous(*child->Doc().Sch, chemin));
    const QByteArray v2 = LireOctets(chemin);
    ASSERT_NE(v1, v2);
    Changer(700);
    ASSERT_TRUE(child->MenuFichierSauver(true));
    const QByteArray v3 = LireOctets(chemin);

    const auto copie = [&](int k) { return LireOctets(NomFichierBak(chemin, QStringLiteral("qv5"), QString(), false, k)); };
    EXPECT_EQ(copie(0), v3);
    EXPECT_EQ(copie(1), v2);
    EXPECT_EQ(copie(2), v1);
}

// A document whose name takes 246 to 255 bytes: its copies' names would pass
// the 255 bytes a name may take, and every save failed to make them. They are
// made under shortened names, found again by the next save.
TEST_F(SauvegardeCopies, ALongNameGetsItsCopies)
{
    for (const int octets : {246, 255}) {
        SCOPED_TRACE(octets);
        // "é" takes two bytes: the name is cut between characters.
        QString nom = QString(60, QChar(0xE9)) + QStringLiteral(".qv5");
        nom = QString(octets - QFile::encodeName(nom).size(), QLatin1Char('a')) + nom;
        ASSERT_EQ(QFile::encodeName(nom).size(), octets);
        const QString chemin = Document(nom);
        Ouvrir(chemin);
        Changer(500);
        ASSERT_TRUE(child->MenuFichierSauver(true));
        Changer(600);
        ASSERT_TRUE(child->MenuFichierSauver(true));
        ASSERT_TRUE(child->SauverFichierBakJour());
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        for (int k : {0, 1}) {
            const QString c = NomFichierBak(chemin, QStringLiteral("qv5"), QString(), false, k);
            EXPECT_LE(QFile::encodeName(QFileInfo(c).fileName()).size(), 255);
            EXPECT_TRUE(QFileInfo(c).isFile()) << c.toStdString();
        }
        EXPECT_EQ(LireOctets(NomFichierBak(chemin, QStringLiteral("qv5"), QString(), false, 0)), LireOctets(chemin));
        const QStringList jour = QDir(dir.Dossier()).entryList({QStringLiteral("* - Sauvegarde *")});
        EXPECT_EQ(jour.size(), 1);
        Fermer();
        for (const QString& f : QDir(dir.Dossier()).entryList(QDir::Files))
            QFile::remove(dir.Chemin(f));
    }
    // Two long names of the same start keep copies of their own.
    const QString debut(240, QLatin1Char('b'));
    EXPECT_NE(NomFichierBak(dir.Chemin(debut + QStringLiteral("un.qv5")), QStringLiteral("qv5"), QString(), false, 0),
              NomFichierBak(dir.Chemin(debut + QStringLiteral("deux.qv5")), QStringLiteral("qv5"), QString(), false, 0));
}

// A private document whose file was removed (or replaced by another of wider
// rights) after it was opened was written again with the umask's 0644. It
// gets the rights and ACL it had when opened; its copy 0 too.
TEST_F(SauvegardeCopies, AFileRemovedSinceOpeningKeepsItsRights)
{
    const mode_t masque = ::umask(022);
    for (const bool remplace : {false, true}) {
        SCOPED_TRACE(remplace ? "remplacé" : "effacé");
        const QString chemin = Document(remplace ? QStringLiteral("remplacé.qv5") : QStringLiteral("effacé.qv5"));
        ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0600), 0);
        QProcess acl;
        acl.start(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:54322:r"), chemin});
        ASSERT_TRUE(acl.waitForFinished(30000));
        ASSERT_EQ(acl.exitCode(), 0);
        Ouvrir(chemin);
        ASSERT_TRUE(QFile::remove(chemin));
        if (remplace) {
            EcrireOctets(chemin, "autre");
            ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0644), 0);
        }
        Changer(500);
        ASSERT_TRUE(child->MenuFichierSauver(true));
        for (const QString& f : {chemin, NomCopieSauvegarde(chemin, QString(), false)}) {
            SCOPED_TRACE(f.toStdString());
            struct stat e {};
            ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &e), 0);
            // The mask of the named entry shows as the group's bits.
            EXPECT_EQ(e.st_mode & 0777, 0640u);
            QProcess lire;
            lire.start(QStringLiteral("getfacl"), {QStringLiteral("-n"), QStringLiteral("-c"), f});
            ASSERT_TRUE(lire.waitForFinished(30000));
            const QByteArray entrees = lire.readAllStandardOutput();
            EXPECT_TRUE(entrees.contains("user:54322:r--")) << entrees.toStdString();
            EXPECT_TRUE(entrees.contains("group::---")) << entrees.toStdString();
            EXPECT_TRUE(entrees.contains("other::---")) << entrees.toStdString();
        }
        Fermer();
    }
    ::umask(masque);
}
