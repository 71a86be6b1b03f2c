#pragma once
// A temporary folder for one test, removed with everything in it at the end.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDir {
public:
    TempDir();
    QString Chemin(const QString& nom) const;
    QString Dossier() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

QByteArray LireOctets(const QString& chemin);
void EcrireOctets(const QString& chemin, const QByteArray& octets);
// The path of a fixture under tests/data.
QString CheminDonnees(const QString& nom);
