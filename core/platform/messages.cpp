/*
 * Passes every message and question to the installed sink, or to a console sink that prints to
 * standard error when none is installed; each free function looks up the current sink at call
 * time, so installing one changes where later calls go.
 */
#include "core/platform/messages.h"

#include <cstdio>

namespace {

// Without a user interface nobody can answer: say what would have been shown
// and take the answer that changes nothing.
class SinkConsole final : public MessageSink {
public:
    // Each button set gets its negative answer; a value outside the three cases gives mrNone.
    int AfficherMessage(const QString& texte, TTypeMessage, TBoutonsMessage boutons, int) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(texte));
        switch (boutons) {
        case mbOK: return mrOk;
        case mbYesNo: return mrNo;
        case mbYesNoCancel: return mrCancel;
        }
        return mrNone;
    }
    int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche) override
    {
        std::fprintf(stderr, "%s %s\n", qUtf8Printable(texte1), qUtf8Printable(texte2));
        coche = false;
        return mrNo;
    }
    bool AfficherMessageCB_OK(const QString& texte, int, int& resultat, int boutons, TTypeMessage) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(texte));
        // Three buttons give mrNo, any other value gives mrOk; false is returned either way.
        resultat = boutons == 3 ? mrNo : mrOk;
        return false;
    }
};

SinkConsole sinkConsole;
MessageSink* sinkActuel = nullptr;

} // namespace

int MessageSink::AfficherQuestionListe(const QString& texte, const QStringList& elements, const QString& question)
{
    // Lines are separated by \r: with texte "A", elements x and y, and question "Q", the message
    // is "A\r\rx\ry\r\rQ".
    QString message = texte + QStringLiteral("\r");
    for (const QString& e : elements)
        message += QStringLiteral("\r") + e;
    message += QStringLiteral("\r\r") + question;
    // Any answer other than mrYes, such as mrCancel, is taken as mrNo.
    return AfficherMessage(message, mtConfirmation, mbYesNo, 0) == mrYes ? mrYes : mrNo;
}

void InstallerMessageSink(MessageSink* sink)
{
    // The pointer is only stored, not owned; null brings back the console sink.
    sinkActuel = sink;
}

MessageSink* MessageSinkActuel()
{
    return sinkActuel ? sinkActuel : &sinkConsole;
}

int AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int aide)
{
    return MessageSinkActuel()->AfficherMessage(texte, type, boutons, aide);
}

int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche)
{
    return MessageSinkActuel()->AfficherMessageCB_YesNo(texte1, texte2, coche);
}

bool AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons, TTypeMessage type)
{
    return MessageSinkActuel()->AfficherMessageCB_OK(texte, lignesEnPlus, resultat, boutons, type);
}

int AfficherQuestionListe(const QString& texte, const QStringList& elements, const QString& question)
{
    return MessageSinkActuel()->AfficherQuestionListe(texte, elements, question);
}

void AfficherAvertissement(const QString& texte)
{
    AfficherMessage(texte, mtWarning, mbOK, 0);
}
