#pragma once
// Shows Qt strings as text in test failure messages. Included in every test
// source by the build, so that every comparison of strings reads well.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& texte, std::ostream* os)
{
    *os << '"' << texte.toStdString() << '"';
}

inline void PrintTo(const QStringList& liste, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < liste.size(); ++i)
        *os << (i ? ", \"" : "\"") << liste.at(i).toStdString() << '"';
    *os << '}';
}
