/*
 * Opens a listening socket on the loopback with a port the system picks, then serves connections
 * one after another on a thread of its own until destruction. Each subclass reads a session
 * through the line and byte helpers and writes canned replies. The SMTP server keeps the commands
 * it received and the last message data under a mutex, because tests read them from their own
 * thread while the serving thread writes them.
 */
#include "support/serveurlocal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

ServeurLocal::ServeurLocal()
{
    m_ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port. getsockname below reads it back, so Port() gives
    // the real one.
    a.sin_port = 0;
    ::bind(m_ecoute, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_ecoute, 4);
    socklen_t l = sizeof a;
    ::getsockname(m_ecoute, reinterpret_cast<sockaddr*>(&a), &l);
    m_port = ntohs(a.sin_port);
}

ServeurLocal::~ServeurLocal()
{
    // The serving thread checks this flag after each poll of at most 50 ms. It is joined before
    // the listening socket is closed, since the thread polls that socket.
    m_fin = true;
    if (m_fil.joinable())
        m_fil.join();
    ::close(m_ecoute);
}

void ServeurLocal::Demarrer()
{
    m_fil = std::thread([this] {
        while (!m_fin) {
            pollfd p{m_ecoute, POLLIN, 0};
            // A bounded poll keeps the loop from blocking in accept, so a stop request is seen
            // within about 50 ms.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int s = ::accept(m_ecoute, nullptr, nullptr);
            if (s < 0)
                continue;
            // A 5-second receive timeout ends a read from a client that stops sending, so one
            // silent client cannot hold the only serving thread forever.
            timeval delai{5, 0};
            ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
            Servir(s);
            ::close(s);
        }
    });
}

QByteArray ServeurLocal::LireLigne(int socket)
{
    QByteArray ligne;
    char c = 0;
    // Reads one byte at a time so nothing past the line's end is taken from the socket. At end of
    // stream or timeout it returns what it has, empty if nothing came.
    while (::recv(socket, &c, 1, 0) == 1) {
        ligne += c;
        if (ligne.endsWith("\r\n"))
            break;
    }
    return ligne;
}

QByteArray ServeurLocal::LireOctets(int socket, qsizetype n)
{
    QByteArray b;
    char tampon[4096];
    while (b.size() < n) {
        // Never asks for more than the bytes still wanted, so anything after the n-th byte stays
        // in the socket.
        const ssize_t r = ::recv(socket, tampon, std::min<size_t>(sizeof tampon, static_cast<size_t>(n - b.size())), 0);
        if (r <= 0)
            break;
        b.append(tampon, r);
    }
    return b;
}

void ServeurLocal::Ecrire(int socket, const QByteArray& octets)
{
    qsizetype fait = 0;
    while (fait < octets.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE. The write then just stops.
        const ssize_t r = ::send(socket, octets.constData() + fait, static_cast<size_t>(octets.size() - fait), MSG_NOSIGNAL);
        if (r <= 0)
            return;
        fait += r;
    }
}

ServeurSMTPLocal::ServeurSMTPLocal()
{
    Demarrer();
}

ServeurSMTPLocal::~ServeurSMTPLocal() = default;

QList<QByteArray> ServeurSMTPLocal::Commandes() const
{
    std::lock_guard<std::mutex> v(m_verrou);
    return m_commandes;
}

QByteArray ServeurSMTPLocal::Donnees() const
{
    std::lock_guard<std::mutex> v(m_verrou);
    return m_donnees;
}

void ServeurSMTPLocal::Servir(int socket)
{
    Ecrire(socket, "220 localhost ESMTP test\r\n");
    for (;;) {
        const QByteArray ligne = LireLigne(socket);
        if (ligne.isEmpty())
            return;
        const QByteArray commande = ligne.trimmed();
        {
            std::lock_guard<std::mutex> v(m_verrou);
            m_commandes << commande;
        }
        // Only the first four letters, upper-cased, are compared: "STARTTLS" matches "STAR" and is
        // refused, and unlisted verbs such as "MAIL FROM" get the generic 250.
        const QByteArray verbe = commande.left(4).toUpper();
        if (verbe == "EHLO")
            Ecrire(socket, "250-localhost\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
        else if (verbe == "HELO")
            Ecrire(socket, "250 localhost\r\n");
        else if (verbe == "STAR")
            Ecrire(socket, "454 TLS not available\r\n");
        else if (verbe == "AUTH")
            Ecrire(socket, "235 ok\r\n");
        else if (verbe == "DATA") {
            Ecrire(socket, "354 go\r\n");
            QByteArray d;
            for (;;) {
                const QByteArray l = LireLigne(socket);
                if (l.isEmpty() || l == ".\r\n")
                    break;
                d += l;
            }
            {
                std::lock_guard<std::mutex> v(m_verrou);
                // Each DATA replaces the previous data, so only the session's last message is
                // kept. Its lines keep their CRLF endings.
                m_donnees = d;
            }
            Ecrire(socket, "250 queued\r\n");
        } else if (verbe == "QUIT") {
            Ecrire(socket, "221 bye\r\n");
            return;
        } else
            Ecrire(socket, "250 ok\r\n");
    }
}

ServeurHTTPLocal::ServeurHTTPLocal(QMap<QByteArray, ReponseHTTPLocale> reponses) : m_reponses(std::move(reponses))
{
    Demarrer();
}

ServeurHTTPLocal::~ServeurHTTPLocal() = default;

QString ServeurHTTPLocal::Adresse(const QString& chemin) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(chemin);
}

void ServeurHTTPLocal::Servir(int socket)
{
    // The request line is kept. Header lines are skipped up to the blank line, and any request
    // body is left unread.
    const QByteArray requete = LireLigne(socket);
    for (;;) {
        const QByteArray l = LireLigne(socket);
        if (l.isEmpty() || l == "\r\n")
            break;
    }
    ++m_requetes;
    const QList<QByteArray> parties = requete.split(' ');
    const QByteArray chemin = parties.size() >= 2 ? parties.at(1) : QByteArray();
    // The path is the request line's second word: "GET /a.bin HTTP/1.1" gives "/a.bin". A path
    // with no entry gets 404 with the body "absent".
    const ReponseHTTPLocale r = m_reponses.value(chemin, ReponseHTTPLocale{404, "absent", -1});
    // -1 announces the body's real size. A value of 0 or more is announced as given, even if it
    // differs from the body sent. SansLongueur (-2) leaves the header out.
    const qint64 longueur = r.LongueurAnnoncee >= 0 ? r.LongueurAnnoncee : r.Corps.size();
    const QByteArray entete = r.LongueurAnnoncee == ReponseHTTPLocale::SansLongueur
                                  ? QByteArray()
                                  : "\r\nContent-Length: " + QByteArray::number(longueur);
    // Only 200 gets the reason "OK". Because of "Connection: close", the client sees the body end
    // when the socket is closed after Servir returns.
    Ecrire(socket, "HTTP/1.1 " + QByteArray::number(r.Code) + (r.Code == 200 ? " OK" : " Erreur") + entete
                       + "\r\nContent-Type: " + r.Type + "\r\nConnection: close\r\n\r\n" + r.Corps);
}
