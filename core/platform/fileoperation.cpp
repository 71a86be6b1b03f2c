#include "core/platform/fileoperation.h"

#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>

namespace {

QString Systeme(QString nom)
{
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (nom.size() > 1 && nom.endsWith(QLatin1Char('/')))
        nom.chop(1);
    return nom;
}

QString EntreGuillemets(const QString& nom)
{
    return QStringLiteral("\" ") + nom + QStringLiteral(" \"");
}

bool AvecMasque(const QString& nom)
{
    return nom.contains(QLatin1Char('*')) || nom.contains(QLatin1Char('?'));
}

// The entries a list stands for, masks expanded.
QStringList Developper(const QStringList& liste, bool fichiersSeuls)
{
    QStringList entrees;
    for (const QString& brute : liste) {
        if (brute.trimmed().isEmpty())
            continue;
        const QString nom = Systeme(brute);
        const QFileInfo info(nom);
        if (!AvecMasque(info.fileName())) {
            entrees.append(nom);
            continue;
        }
        QString masque = info.fileName();
        if (masque == QLatin1String("*.*"))
            masque = QStringLiteral("*");
        QDir::Filters filtres = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        if (!fichiersSeuls)
            filtres |= QDir::Dirs;
        const QFileInfoList trouves = QDir(info.path()).entryInfoList({masque}, filtres, QDir::Name);
        for (const QFileInfo& t : trouves)
            entrees.append(t.filePath());
    }
    return entrees;
}

// "name (2).ext", "name (3).ext"... the first that does not exist.
QString NomLibre(const QString& cible)
{
    const QFileInfo info(cible);
    const QString base = info.completeBaseName();
    const QString suffixe = info.suffix().isEmpty() || info.isDir() ? QString() : QLatin1Char('.') + info.suffix();
    const QString nomBase = info.isDir() ? info.fileName() : base;
    for (int n = 2;; ++n) {
        const QString essai = info.path() + QLatin1Char('/') + nomBase + QStringLiteral(" (%1)").arg(n) + suffixe;
        if (!QFileInfo::exists(essai))
            return essai;
    }
}

// Something stands at the name, be it a link to nothing.
bool Occupe(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

bool Supprimer(const QString& chemin)
{
    const QFileInfo info(chemin);
    if (info.isDir() && !info.isSymLink())
        return QDir(chemin).removeRecursively();
    return QFile::remove(chemin);
}

bool Copier(const QString& source, const QString& cible)
{
    const QFileInfo info(source);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir().mkpath(cible))
            return false;
        const QFileInfoList entrees = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& e : entrees)
            if (!Copier(e.filePath(), cible + QLatin1Char('/') + e.fileName()))
                return false;
        return true;
    }
    // Never over what stands at the name, a link to nothing included.
    if (Occupe(cible))
        return false;
    return CopierFichierAtomique(source, cible, nullptr, true);
}

bool Deplacer(const QString& source, const QString& cible)
{
    const QFileInfo info(source);
    // A plain rename: QFile's falls back on a copy that would write through
    // a link to nothing found at the name.
    if (info.isDir() && !info.isSymLink()
            ? QDir().rename(source, cible)
            : !Occupe(cible)
                  && std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0)
        return true;
    // Another file system: copy, then remove the source only when the copy is whole.
    if (!Copier(source, cible)) {
        Supprimer(cible);
        return false;
    }
    return Supprimer(source);
}

// Replacing a file: the copy is made whole beside it and only then takes the
// old one's name, in one rename that replaces a link there, so a copy that
// fails half-way leaves the old file as it was.
bool RemplacerFichier(const QString& source, const QString& cible, bool deplacer)
{
    if (!CopierFichierAtomique(source, cible, nullptr, true))
        return false;
    return !deplacer || QFile::remove(source);
}

// The user's trash of the freedesktop desktops, as Qt keeps it: the entry
// under a free name, its original place beside it, for the file manager to
// bring it back.
bool MettreALaCorbeille(const QString& chemin)
{
    // Qt makes the trash in the user's data folder, not that folder itself,
    // which a fresh account may not have yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return QFile::moveToTrash(chemin);
}

} // namespace

bool TShFileOP::Execute()
{
    m_aborted = false;
    m_code = 0;
    m_faites.clear();
    const bool demander = !Options.Contient(shNoConfirmation);
    const QStringList entrees = Developper(FilesList, Options.Contient(shFilesOnly));
    bool ok = true;
    const auto echec = [&](int code) {
        if (m_code == 0)
            m_code = code;
        ok = false;
    };

    if (Operation == shDelete) {
        if (demander && !entrees.isEmpty()) {
            const QString quoi = entrees.size() == 1 ? EntreGuillemets(entrees.first())
                                                     : QString::number(entrees.size()) + QStringLiteral(" éléments");
            if (AfficherMessage(QStringLiteral("Voulez vous supprimer ") + quoi + QStringLiteral(" ?"), mtConfirmation,
                                mbYesNo) != mrYes) {
                m_aborted = true;
                ok = false;
            }
        }
        for (qsizetype i = 0; ok && i < entrees.size(); ++i) {
            const QString& e = entrees.at(i);
            if (!QFileInfo::exists(e) && !QFileInfo(e).isSymLink())
                echec(ENOENT);
            else if (Options.Contient(shAllowUndo) ? !MettreALaCorbeille(e) : !Supprimer(e))
                echec(EIO);
            else
                m_faites.append(e);
        }
    } else {
        QString destination = Systeme(Destination);
        if (Operation == shRename && !destination.contains(QLatin1Char('/')) && !entrees.isEmpty())
            destination = QFileInfo(entrees.first()).path() + QLatin1Char('/') + destination;
        bool versDossier = Operation != shRename && QFileInfo(destination).isDir();
        if (Operation != shRename && !versDossier && entrees.size() > 1) {
            // Several entries go into a folder that has to be made first.
            if (!Options.Contient(shNoConfirmMkDir) && demander
                && AfficherMessage(QStringLiteral("Le dossier ") + EntreGuillemets(destination)
                                       + QStringLiteral(" n'existe pas.\r\rVoulez vous le créer ?"),
                                   mtConfirmation, mbYesNo) != mrYes) {
                m_aborted = true;
                ok = false;
            } else if (!QDir().mkpath(destination)) {
                echec(EACCES);
            }
            versDossier = true;
        }
        const qsizetype nombre = Operation == shRename ? qMin<qsizetype>(entrees.size(), 1) : entrees.size();
        for (qsizetype i = 0; ok && !m_aborted && i < nombre; ++i) {
            const QString& source = entrees.at(i);
            if (!QFileInfo::exists(source)) {
                echec(ENOENT);
                continue;
            }
            QString cible = versDossier ? destination + QLatin1Char('/') + QFileInfo(source).fileName() : destination;
            if (QFileInfo(cible).absoluteFilePath() == QFileInfo(source).absoluteFilePath()
                && Operation == shCopy)
                cible = NomLibre(cible);
            if (QFileInfo::exists(cible) && QFileInfo(cible).absoluteFilePath() != QFileInfo(source).absoluteFilePath()) {
                if (Options.Contient(shRenameOnCollision)) {
                    cible = NomLibre(cible);
                } else {
                    int reponse = mrYes;
                    if (demander)
                        reponse = AfficherMessage(QStringLiteral("Le fichier ") + EntreGuillemets(cible)
                                                      + QStringLiteral(" existe déjà.\r\rVoulez vous le remplacer ?"),
                                                  mtConfirmation, mbYesNoCancel);
                    if (reponse == mrNo)
                        continue;
                    if (reponse != mrYes) {
                        m_aborted = true;
                        ok = false;
                        break;
                    }
                    const QFileInfo ancienne(cible);
                    if (ancienne.isFile() && !ancienne.isSymLink() && QFileInfo(source).isFile()) {
                        if (RemplacerFichier(source, cible, Operation != shCopy))
                            m_faites.append(source);
                        else
                            echec(EIO);
                        continue;
                    }
                    if (!Supprimer(cible)) {
                        echec(EACCES);
                        continue;
                    }
                }
            }
            const bool fait = Operation == shCopy ? Copier(source, cible) : Deplacer(source, cible);
            if (fait)
                m_faites.append(source);
            else
                echec(EIO);
        }
    }
    if (!KeepFilesList)
        FilesList.clear();
    return ok;
}
