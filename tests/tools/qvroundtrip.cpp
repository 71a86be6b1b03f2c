// qvroundtrip IN OUT: reads IN with the program's reader chosen by its
// extension and writes it with the program's writer to OUT. A test tool: the
// round trip of a file through the program shows what its reader keeps.
//
// Exit status: 0 done, 1 IN could not be read (the reader's message on
// standard error), 2 OUT could not be written, 3 bad arguments. What the reader
// repaired or left out of a damaged file (its reading remarks) and the writer's
// corrections go to standard error too, the exit status staying 0.

#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/libraries/block.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

void Dire(const QString& texte)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(QString(texte).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
}

// The readers tell their remarks, and the writers their corrections, as
// warnings: here they go to standard error, one line each. A question (replace
// a write-protected file?) is answered No: a test tool replaces nothing by force.
class SinkErreurStandard final : public MessageSink {
public:
    int AfficherMessage(const QString& texte, TTypeMessage, TBoutonsMessage boutons, int) override
    {
        Dire(texte);
        return boutons == mbOK ? mrOk : mrNo;
    }
    int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche) override
    {
        Dire(texte1 + QLatin1Char('\r') + texte2);
        coche = false;
        return mrNo;
    }
    bool AfficherMessageCB_OK(const QString& texte, int, int& resultat, int boutons, TTypeMessage) override
    {
        Dire(texte);
        resultat = boutons == 3 ? mrNo : mrOk;
        return false;
    }
};

int Document(const QString& entree, const QString& sortie)
{
    TSchema d;
    d.FileName = entree;
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        Dire(e.Message());
        return 1;
    }
    d.FileName = sortie;
    try {
        const TRapportEcriture r = d.EcrireFichier();
        if (!r.Vide())
            Dire(r.Texte());
    } catch (const Exception& e) {
        Dire(e.Message());
        return 2;
    }
    return 0;
}

int Symbole(const QString& entree, const QString& sortie)
{
    TSymbole s;
    try {
        s.LireFichier(entree);
    } catch (const Exception& e) {
        Dire(e.Message());
        return 1;
    }
    return s.EcrireFichier(sortie, VersionLogiciel) ? 0 : 2;
}

int Bloc(const QString& entree, const QString& sortie)
{
    TBlock b;
    try {
        b.LireFichier(entree);
    } catch (const Exception& e) {
        Dire(e.Message());
        return 1;
    }
    return b.EcrireFichier(sortie) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    static SinkErreurStandard sink;
    InstallerMessageSink(&sink);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        Dire(QStringLiteral("usage: qvroundtrip IN OUT   (IN: .qv5, .qm5, .qvb or .xsy)"));
        return 3;
    }
    InitVersionLogiciel(QV);
    const QString entree = arguments.at(1);
    const QString sortie = arguments.at(2);
    const QString extension = QFileInfo(entree).suffix().toLower();
    if (extension == QLatin1String("qv5") || extension == QLatin1String("qm5"))
        return Document(entree, sortie);
    if (extension == QLatin1String("xsy"))
        return Symbole(entree, sortie);
    if (extension == QLatin1String("qvb"))
        return Bloc(entree, sortie);
    Dire(QStringLiteral("Type de fichier non pris en charge: ") + entree);
    return 3;
}
