#pragma once
// Environment variables changed for one test and put back as they were when
// the object goes: a fixture member, or a local of one test.

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class Environnement {
public:
    Environnement() = default;
    // Keeps these as they are now, for the test or the code it runs to change.
    explicit Environnement(std::initializer_list<const char*> AGardees);
    ~Environnement();
    Environnement(const Environnement&) = delete;
    Environnement& operator=(const Environnement&) = delete;

    void Garder(const char* ANom);
    // Kept, then set; a null value unsets it.
    void Fixer(const char* ANom, const QByteArray& AValeur);
    // A home of the test's own under ARacine: HOME is ARacine/home with its
    // XDG folders inside it, the shared settings folders ARacine/xdg. The
    // folders are not made: a test of a fresh account wants them absent.
    void FixerMaison(const QString& ARacine);

private:
    // Put back from the last kept, so that a variable kept twice ends as it
    // was the first time. A null value: it was not set.
    QList<std::pair<QByteArray, QByteArray>> m_anciens;
};
