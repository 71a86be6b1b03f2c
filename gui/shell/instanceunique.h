#pragma once
// One instance of the program per user. The first start holds a lock file and
// listens on a local socket that only the user can reach; a second start sends
// it the absolute path of its document (or nothing, to bring it to the front)
// and waits for its answer. The first accepts only an existing regular file
// whose extension is ".qv5" in any letter case.
//
// The exchange: the sender's request, framed so that no file name can be
// taken for anything else (a mark, the path, the lines of the files its
// command line set aside, each text with its length before it); the first's
// "OK" or "REFUS" line; the sender's "OUVRIR" line, by which it says that it
// still waits and leaves the document to the first. A sender that gives up
// closes without it, and the first then opens nothing: a document is never
// opened by both. The first tells the user of every file it does not open.
// Either end talks only to a process of the same user: a socket where another
// user listens gets no byte, and another user's connection is dropped unread.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class LockFile;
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
    // own in the temporary folder), where the program's locks lie. A folder
    // that is not the user's alone (another owner, rights for others, a link,
    // no folder, or under folders that others may change) is never used: the
    // program takes a private one of its own in the user's cache folder, and
    // none at all (an empty path: this start then runs on its own) when even
    // that is not the user's alone. AAvertissement, when given, receives the
    // sentence that tells the user so, the first time only; empty otherwise.
    static QString DossierInstance(QString* AAvertissement = nullptr);
    // Why ADossier cannot hold the locks of the user whose id is AUtilisateur:
    // empty when it is a folder (not a link) of that user's, with no rights for
    // group or others, under folders that only root and that user can change.
    static QString RaisonDossierRefuse(const QString& ADossier, unsigned AUtilisateur);
    // An existing regular file with the ".qv5" extension, letter case ignored.
    static bool DocumentAcceptable(const QString& AChemin);

    // The lock file and the socket, both in DossierInstance().
    QString CheminVerrou() const;
    QString CheminSocket() const;
    // Takes the lock (see LockFile); false when another running instance
    // holds it, or when the lock is damaged beyond repair or there is no
    // folder of the user's alone to hold it: ErreurVerrou() then says why,
    // and no running instance can be reached either.
    bool Premiere();
    QString ErreurVerrou() const { return m_erreurVerrou; }
    // First instance: listens at once (a second start that comes while this one
    // is still starting waits in the queue). Each path handed over goes to
    // AOuvrir, then AActiver brings the window to the front; both run later,
    // from the event loop, one request at a time, never while a modal window,
    // the wait form, another request or AOccupe (when given) holds the program.
    // The files set aside, by the sender's command line or here, go to
    // ARefuser (when given), one line each, after the window came forward.
    // False when the socket cannot be made; ErreurEcoute() then says why.
    bool Ecouter(std::function<void(const QString&)> AOuvrir, std::function<void()> AActiver,
                 std::function<bool()> AOccupe = {}, std::function<void(const QStringList&)> ARefuser = {});
    QString ErreurEcoute() const { return m_erreurEcoute; }
    // Second instance: hands the path over (empty: only activate), with the
    // lines of the files set aside that the first is to tell the user.
    // Connecting is retried AEssais times, 100 ms apart, while the first is
    // starting; the answer is awaited AAttenteMs. rAbsent when it never
    // answers: the request is then withdrawn and the first will not act on
    // it, nor tell the lines.
    TReponse Transmettre(const QString& AChemin, const QStringList& ARefus = {}, int AEssais = 30,
                         int AAttenteMs = 30000) const;

private:
    void Recevoir();
    void Lire(QLocalSocket* ASocket);
    void Livrer();
    bool PeutLivrer() const;

    QString m_nom;
    std::unique_ptr<LockFile> m_verrou;
    QLocalServer* m_serveur = nullptr;
    QTimer* m_livraison = nullptr;
    std::function<void(const QString&)> m_ouvrir;
    std::function<void()> m_activer;
    std::function<bool()> m_occupe;
    std::function<void(const QStringList&)> m_refuser;
    QString m_erreurEcoute;
    QString m_erreurVerrou;
    // A request confirmed by its sender: the path to open (empty: only
    // activate) and the files to tell the user were not opened.
    struct TDemande {
        QString Chemin;
        QStringList Refus;
    };
    QList<TDemande> m_demandes;
    bool m_enLivraison = false;
};
