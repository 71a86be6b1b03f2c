#pragma once
// One instance of the program per user. The first start holds a lock file and
// listens on a local socket that only the user can reach; a second start sends
// it the absolute path of its document (or nothing, to bring it to the front)
// and waits for its answer. The first accepts only an existing regular file
// whose extension is ".qv5" in any letter case.
//
// The exchange, one line each: the sender's path; the first's "OK" or
// "REFUS"; the sender's "OUVRIR", by which it says that it still waits and
// leaves the document to the first. A sender that gives up closes without it,
// and the first then opens nothing: a document is never opened by both.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

class TInstanceUnique final : public QObject {
public:
    enum TReponse { rAccepte, rRefuse, rAbsent };

    // ANom: the name of the lock and of the socket; the default is per user.
    explicit TInstanceUnique(const QString& ANom = NomParDefaut());
    ~TInstanceUnique() override;

    static QString NomParDefaut();
    // The user's runtime folder ($XDG_RUNTIME_DIR; else a folder of the user's
    // own in the temporary folder), where the program's locks lie.
    static QString DossierInstance();
    // Takes a lock file that lasts as long as its holder, whatever its age,
    // taking over one whose process is gone; false when a running process
    // holds it.
    static bool PrendreVerrou(QLockFile& AVerrou);
    // An existing regular file with the ".qv5" extension, letter case ignored.
    static bool DocumentAcceptable(const QString& AChemin);

    // The lock file and the socket, both in DossierInstance().
    QString CheminVerrou() const;
    QString CheminSocket() const;
    // Takes the lock; false when another running instance holds it.
    bool Premiere();
    // First instance: listens at once (a second start that comes while this one
    // is still starting waits in the queue). Each path handed over goes to
    // AOuvrir, then AActiver brings the window to the front; both run later,
    // from the event loop, one request at a time, never while a modal window,
    // the wait form, another request or AOccupe (when given) holds the program.
    // False when the socket cannot be made; ErreurEcoute() then says why.
    bool Ecouter(std::function<void(const QString&)> AOuvrir, std::function<void()> AActiver,
                 std::function<bool()> AOccupe = {});
    QString ErreurEcoute() const { return m_erreurEcoute; }
    // Second instance: hands the path over (empty: only activate). Connecting
    // is retried AEssais times, 100 ms apart, while the first is starting;
    // the answer is awaited AAttenteMs. rAbsent when it never answers: the
    // request is then withdrawn and the first will not act on it.
    TReponse Transmettre(const QString& AChemin, int AEssais = 30, int AAttenteMs = 30000) const;

private:
    void Recevoir();
    void Lire(QLocalSocket* ASocket);
    void Livrer();
    bool PeutLivrer() const;

    QString m_nom;
    std::unique_ptr<QLockFile> m_verrou;
    QLocalServer* m_serveur = nullptr;
    QTimer* m_livraison = nullptr;
    std::function<void(const QString&)> m_ouvrir;
    std::function<void()> m_activer;
    std::function<bool()> m_occupe;
    QString m_erreurEcoute;
    // The requests confirmed by their senders, in order; an empty path only
    // activates.
    QStringList m_demandes;
    bool m_enLivraison = false;
};
