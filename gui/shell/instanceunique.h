#pragma once
// One instance of the program per user. The first start holds a lock file and
// listens on a local socket that only the user can reach; a second start sends
// it the absolute path of its document (or nothing, to bring it to the front)
// and waits for its answer. The first accepts only an existing regular file
// whose extension is ".qv5" in any letter case.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

class TInstanceUnique final : public QObject {
public:
    enum TReponse { rAccepte, rRefuse, rAbsent };

    // ANom: the name of the lock and of the socket; the default is per user.
    explicit TInstanceUnique(const QString& ANom = NomParDefaut());
    ~TInstanceUnique() override;

    static QString NomParDefaut();
    // An existing regular file with the ".qv5" extension, letter case ignored.
    static bool DocumentAcceptable(const QString& AChemin);

    // The lock file and the socket, both in the user's runtime folder
    // ($XDG_RUNTIME_DIR; else a folder of the user's own in the temporary folder).
    QString CheminVerrou() const;
    QString CheminSocket() const;
    // Takes the lock; false when another running instance holds it.
    bool Premiere();
    // First instance: listens at once (a second start that comes while this one
    // is still starting waits in the queue); each accepted path goes to
    // AOuvrir, then AActiver brings the window to the front. The calls run
    // from the event loop.
    bool Ecouter(std::function<void(const QString&)> AOuvrir, std::function<void()> AActiver);
    // Second instance: hands the path over (empty: only activate). Connecting
    // is retried AEssais times, 100 ms apart, while the first is starting;
    // rAbsent when it never answers.
    TReponse Transmettre(const QString& AChemin, int AEssais = 30) const;

private:
    void Recevoir();

    QString m_nom;
    std::unique_ptr<QLockFile> m_verrou;
    QLocalServer* m_serveur = nullptr;
    std::function<void(const QString&)> m_ouvrir;
    std::function<void()> m_activer;
};
