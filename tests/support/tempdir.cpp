/*
 * Owns a QTemporaryDir, and provides whole-file read and write helpers. Each failure throws
 * std::runtime_error naming the path.
 */
#include "support/tempdir.h"

#include <QFile>
#include <stdexcept>

TempDir::TempDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::Chemin(const QString& nom) const
{
    return m_dir.filePath(nom);
}

QByteArray LireOctets(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + chemin).toStdString());
    return f.readAll();
}

void EcrireOctets(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    // A short write counts as a failure, like a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        throw std::runtime_error(("cannot write " + chemin).toStdString());
}

QString CheminDonnees(const QString& nom)
{
    return QStringLiteral(QV_TEST_DATA_DIR "/") + nom;
}
