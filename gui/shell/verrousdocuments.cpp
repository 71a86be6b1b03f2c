/*
 * Keeps one lock file per document shown by this instance's windows. Each window maps to a key
 * that does not depend on how the path is spelled, and each key maps to at most one held LockFile.
 * Tenir moves a window to a new document, giving up the old key when no other window still uses
 * it, and takes the lock the first time a key is seen. Lacher removes a window, and removing the
 * last window of a key destroys its LockFile. OuvertAilleurs only probes a lock and never keeps
 * it.
 */
#include "gui/shell/verrousdocuments.h"

#include "core/foundation/files.h"
#include "core/platform/lockfile.h"
#include "core/platform/messages.h"
#include "gui/shell/instanceunique.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

TVerrousDocuments::TVerrousDocuments(const QString& ADossier)
    : m_dossier(ADossier.isEmpty() ? TInstanceUnique::DossierInstance() : ADossier)
{
}

TVerrousDocuments::~TVerrousDocuments() = default;

QString TVerrousDocuments::Cle(const QString& ADocument) const
{
    if (ADocument.isEmpty())
        return QString();
    const QFileInfo f(CheminFichierSysteme(ADocument));
    // The same file through a link or "..": one key.
    const QString canonique = f.canonicalFilePath();
    // When the file does not exist yet, canonicalFilePath is empty, so the cleaned absolute path
    // serves as the key instead.
    return canonique.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonique;
}

QString TVerrousDocuments::CheminVerrou(const QString& ADocument) const
{
    // The lock's name is the SHA-1 hex digest of the key, so a path of any length or character set
    // gives a fixed 40-character name in the folder.
    const QByteArray empreinte = QCryptographicHash::hash(Cle(ADocument).toUtf8(), QCryptographicHash::Sha1).toHex();
    return m_dossier + QStringLiteral("/qorvela-document-") + QString::fromLatin1(empreinte) + QStringLiteral(".lock");
}

bool TVerrousDocuments::Tenu(const QString& ADocument) const
{
    const auto it = m_verrous.find(Cle(ADocument));
    return it != m_verrous.end() && it->second;
}

bool TVerrousDocuments::OuvertAilleurs(const QString& ADocument) const
{
    const QString cle = Cle(ADocument);
    // A key this instance already records, even one with no lock held, is never reported as open
    // elsewhere.
    if (cle.isEmpty() || m_dossier.isEmpty() || m_verrous.count(cle))
        return false;
    LockFile essai(CheminVerrou(ADocument));
    // Taken and given back at once: only whether another holds it counts here.
    QString empeche;
    if (essai.Prendre(&empeche))
        return false;
    // A refusal that gives no reason means another instance holds the lock.
    if (empeche.isEmpty())
        return true;
    // A damaged lock that no running instance holds: the document opens.
    SignalerVerrou(empeche);
    return false;
}

void TVerrousDocuments::SignalerVerrou(const QString& AEmpeche) const
{
    // Each reason is shown at most once per instance, because the set remembers every reason
    // already reported.
    if (!m_signales.insert(AEmpeche).second)
        return;
    AfficherMessage(AEmpeche.left(1).toUpper() + AEmpeche.mid(1) + QStringLiteral(".\r\r")
                        + QStringLiteral("Le document s'ouvre, mais un autre Qorvela lancé ne saura pas "
                                         "qu'il est ouvert ici."),
                    mtWarning, mbOK);
}

void TVerrousDocuments::Tenir(const void* AFenetre, const QString& ADocument)
{
    Lacher(AFenetre);
    const QString cle = Cle(ADocument);
    if (cle.isEmpty())
        return;
    m_fenetres[AFenetre] = cle;
    // A second window on the same document shares the existing entry. Without a lock folder, the
    // window is recorded but nothing is locked.
    if (m_verrous.count(cle) || m_dossier.isEmpty())
        return;
    auto verrou = std::make_unique<LockFile>(CheminVerrou(ADocument));
    QString empeche;
    if (!verrou->Prendre(&empeche)) {
        // A refused lock still records the key, with a null LockFile. Tenu then answers false, and
        // the lock is not tried again while a window shows the document.
        verrou.reset();
        if (!empeche.isEmpty())
            SignalerVerrou(empeche);
    }
    m_verrous[cle] = std::move(verrou);
}

void TVerrousDocuments::Lacher(const void* AFenetre)
{
    const auto it = m_fenetres.find(AFenetre);
    if (it == m_fenetres.end())
        return;
    const QString cle = it->second;
    m_fenetres.erase(it);
    for (const auto& [fenetre, autre] : m_fenetres)
        if (autre == cle)
            return;
    m_verrous.erase(cle);
}
