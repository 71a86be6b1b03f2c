#pragma once
// What both fuzz targets share: a headless application for the readers that
// load pictures and fonts, a message sink that stays silent, and the lines of
// an input as the program's file loader gives them.

#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

namespace fuzz {

// Warnings and questions of the readers are answered without a word.
class SinkMuet final : public MessageSink {
public:
    int AfficherMessage(const QString&, TTypeMessage, TBoutonsMessage boutons, int) override
    {
        return boutons == mbOK ? mrOk : mrNo;
    }
    int AfficherMessageCB_YesNo(const QString&, const QString&, bool& coche) override
    {
        coche = false;
        return mrNo;
    }
    bool AfficherMessageCB_OK(const QString&, int, int& resultat, int, TTypeMessage) override
    {
        resultat = mrOk;
        return false;
    }
};

inline void Initialiser(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static SinkMuet sink;
    InstallerMessageSink(&sink);
}

// Decoded by the byte-order mark (Windows-1252 without one), empty lines dropped.
inline QStringList Lignes(const std::uint8_t* data, std::size_t size)
{
    const QByteArray octets = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lignes = DecouperLignes(DecoderTexte(octets));
    lignes.removeAll(QString());
    return lignes;
}

// The round trip of an input through a reader and its writer. An input the
// reader refuses with a message is fine. Once it is accepted, the writer must
// write it without raising, its lines must read again, and writing what was read
// again must give the same lines (read, write, read, write: the two writes are
// equal). Anything else is a fault, reported and stopped on.
template <typename T, typename Lire, typename Ecrire>
int AllerRetour(const std::uint8_t* data, std::size_t size, Lire lire, Ecrire ecrire)
{
    bool lu = false;
    try {
        T premier;
        lire(premier, Lignes(data, size));
        lu = true;
        QStringList ecrites;
        ecrire(premier, ecrites);
        T second;
        lire(second, ecrites);
        QStringList reecrites;
        ecrire(second, reecrites);
        if (reecrites != ecrites) {
            for (qsizetype i = 0; i < std::min(ecrites.size(), reecrites.size()); ++i)
                if (ecrites.at(i) != reecrites.at(i)) {
                    std::fprintf(stderr, "first write, line %lld:  %s\nsecond write:  %s\n",
                                 static_cast<long long>(i + 1), qUtf8Printable(ecrites.at(i)),
                                 qUtf8Printable(reecrites.at(i)));
                    break;
                }
            std::fprintf(stderr, "a second round trip does not give the same lines (%lld, then %lld)\n",
                         static_cast<long long>(ecrites.size()), static_cast<long long>(reecrites.size()));
            std::abort();
        }
    } catch (const Exception& e) {
        if (!lu)
            return 0;
        std::fprintf(stderr, "accepted input, then: %s\n", e.what());
        std::abort();
    }
    return 0;
}

} // namespace fuzz
