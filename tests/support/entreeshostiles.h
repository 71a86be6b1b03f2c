#pragma once
// Texts an outsider can put wherever the program takes text from outside (a
// document's field, a file or folder name, a page, an answer of a peer). Every
// gate's tests feed the whole table, so that a form one gate forgot is tried
// at every other gate too. A gate either accepts a text unchanged in meaning
// or leaves it out with its reason; none may let it act.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <vector>

struct EntreeHostile {
    const char* nom;
    QString texte;
};

// AMarqueur: the file a text would make if it ran, a path of the test's own,
// which the test then looks for.
inline std::vector<EntreeHostile> EntreesHostiles(const QString& AMarqueur)
{
    std::vector<EntreeHostile> entrees = {
        {"shell word", QStringLiteral("shell touch /tmp/qv-hostile-marker")},
        {"backquotes", QStringLiteral("`touch /tmp/qv-hostile-marker`")},
        {"dollar substitution", QStringLiteral("$(touch /tmp/qv-hostile-marker)")},
        {"variable", QStringLiteral("${HOME}/.bashrc")},
        {"semicolon", QStringLiteral("a; touch /tmp/qv-hostile-marker")},
        {"pipe", QStringLiteral("a | sh")},
        {"redirection", QStringLiteral("print all > /tmp/qv-hostile-marker")},
        {"ampersand", QStringLiteral("a & b")},
        {"quotes", QStringLiteral("\"a\" 'b'")},
        {"backslash", QStringLiteral("a\\b")},
        {"braces", QStringLiteral("{a}")},
        {"bang", QStringLiteral("!ls")},
        {"line feed", QStringLiteral("a\nshell touch /tmp/qv-hostile-marker")},
        {"carriage return", QStringLiteral("a\rshell touch /tmp/qv-hostile-marker")},
        {"form feed and tab", QStringLiteral("a\f\tb")},
        {"nul", QString(QStringLiteral("a")) + QChar(u'\0') + QStringLiteral("b")},
        {"escape sequence", QString(QChar(0x1b)) + QStringLiteral("]0;title\a")},
        {"bidi override", QString(QChar(0x202e)) + QStringLiteral("fdp.exe")},
        {"name read backwards", QStringLiteral("abc\u202Egnp.qv5")},
        {"direction isolates and marks", QStringLiteral("\u2067plan\u2069\u200F.qv5")},
        {"mail link with headers", QStringLiteral("mailto:a@b.fr?attach=/etc/passwd&bcc=x@y.fr&body=b")},
        {"simulator command comment", QStringLiteral("*# shell touch /tmp/qv-hostile-marker")},
        {"indented command comment", QStringLiteral(" \t*#shell touch /tmp/qv-hostile-marker")},
        {"block opened by a longer word", QStringLiteral(".controlx")},
        {"block closed by a longer word", QStringLiteral(".endcx")},
        {"title that makes a script", QStringLiteral(".title *ng_script")},
        {"option naming a file", QStringLiteral(".options measoutfile=/tmp/qv-hostile-marker")},
        {"condition running a command", QStringLiteral(".if (1) $(touch /tmp/qv-hostile-marker)")},
        {"condition closed alone", QStringLiteral(".endif")},
        {"include", QStringLiteral(".include /etc/passwd")},
        {"include through proc", QStringLiteral(".include /proc/self/cwd/.ssh/id_rsa")},
        {"proc path", QStringLiteral("/proc/self/root/etc/passwd")},
        {"library", QStringLiteral(".lib /etc/passwd tt")},
        {"leading dash", QStringLiteral("-e sh")},
        {"double dash", QStringLiteral("--help")},
        {"parent folders", QStringLiteral("../../../../etc/passwd")},
        {"absolute path", QStringLiteral("/etc/passwd")},
        {"home path", QStringLiteral("~/.bashrc")},
        {"windows path", QStringLiteral("C:\\Windows\\system32\\cmd.exe")},
        {"file address", QStringLiteral("file:///dev/zero")},
        {"device", QStringLiteral("/dev/zero")},
        {"script address", QStringLiteral("javascript:alert(1)")},
        {"data address", QStringLiteral("data:text/html,<b>x</b>")},
        {"html", QStringLiteral("<img src='file:///dev/zero'><table><tr><td>x</td></tr></table>")},
        {"picture naming a device inside it",
         QStringLiteral("<img src='data:image/svg+xml;base64,")
             + QString::fromLatin1(QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='9000' height='9000'>"
                                                     "<image href='/dev/zero' width='9' height='9'/></svg>")
                                       .toBase64())
             + QStringLiteral("' width='5'>")},
        {"picture in a picture naming a device",
         QStringLiteral("<img src='data:image/svg+xml,<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" "
                        "height=\"9\"><image width=\"9\" height=\"9\" href=\"data:image/svg+xml;base64,")
             + QString::fromLatin1(QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'>"
                                                     "<image href='/dev/zero' width='9' height='9'/></svg>")
                                       .toBase64())
             + QStringLiteral("\"/></svg>'>")},
        {"style of long selectors",
         QStringLiteral("<style>div div div div div div div div div div div div .a .b #c b { color: red }</style>")},
        {"non-latin letters", QStringLiteral("Entrée→Ω")},
        {"signs the code page lacks", QStringLiteral("Filtre 10 kΩ ±5 % → 3 µF")},
        {"very long", QString(40000, QChar(u'a'))},
        {"empty", QString()},
        {"blanks only", QStringLiteral("  \t ")},
    };
    for (EntreeHostile& e : entrees)
        e.texte.replace(QStringLiteral("/tmp/qv-hostile-marker"), AMarqueur);
    return entrees;
}

// The table with a marker of this test program's own, for tests that look
// only at what the gate made of each text.
inline std::vector<EntreeHostile> EntreesHostiles()
{
    return EntreesHostiles(QDir::tempPath() + QStringLiteral("/qv-hostile-marker-")
                           + QString::number(QCoreApplication::applicationPid()));
}
