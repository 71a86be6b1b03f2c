#pragma once
// Small servers on 127.0.0.1 for the network tests, each answering on a thread
// of its own while the code under test blocks in its request: an SMTP server
// that offers a login but no TLS, and an HTTP server with fixed answers.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

class ServeurLocal {
public:
    ServeurLocal();
    virtual ~ServeurLocal();
    ServeurLocal(const ServeurLocal&) = delete;
    ServeurLocal& operator=(const ServeurLocal&) = delete;
    int Port() const { return m_port; }

protected:
    // Starts the thread that serves each connection through Servir.
    void Demarrer();
    virtual void Servir(int socket) = 0;
    static QByteArray LireLigne(int socket);
    static QByteArray LireOctets(int socket, qsizetype n);
    static void Ecrire(int socket, const QByteArray& octets);

private:
    int m_ecoute = -1;
    int m_port = 0;
    std::atomic<bool> m_fin{false};
    std::thread m_fil;
};

// Records the commands and the message data of every session.
class ServeurSMTPLocal final : public ServeurLocal {
public:
    ServeurSMTPLocal();
    ~ServeurSMTPLocal() override;
    QList<QByteArray> Commandes() const;
    QByteArray Donnees() const;

protected:
    void Servir(int socket) override;

private:
    mutable std::mutex m_verrou;
    QList<QByteArray> m_commandes;
    QByteArray m_donnees;
};

struct ReponseHTTPLocale {
    int Code = 200;
    QByteArray Corps;
    qint64 LongueurAnnoncee = -1; // -1: the body's length; SansLongueur: no Content-Length
    QByteArray Type = "application/octet-stream"; // the Content-Type header
    static constexpr qint64 SansLongueur = -2;
};

class ServeurHTTPLocal final : public ServeurLocal {
public:
    explicit ServeurHTTPLocal(QMap<QByteArray, ReponseHTTPLocale> reponses);
    ~ServeurHTTPLocal() override;
    QString Adresse(const QString& chemin) const;
    int Requetes() const { return m_requetes; }

protected:
    void Servir(int socket) override;

private:
    QMap<QByteArray, ReponseHTTPLocale> m_reponses;
    std::atomic<int> m_requetes{0};
};
