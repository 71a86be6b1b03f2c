#pragma once
// What ngspice printed of an operating point, for the tests that run the
// circuits the program writes.

#include <QRegularExpression>
#include <QString>

#include <map>

// The node voltages of ngspice's operating point, by lower-case node name.
inline std::map<QString, double> TensionsNgspice(const QString& sortie)
{
    std::map<QString, double> v;
    const QRegularExpression ligne(QStringLiteral("^\\s*(\\S+)\\s+([-+0-9.eE]+)\\s*$"),
                                   QRegularExpression::MultilineOption);
    for (auto it = ligne.globalMatch(sortie); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double x = m.captured(2).toDouble(&ok);
        if (ok)
            v.emplace(m.captured(1).toLower(), x);
    }
    return v;
}
