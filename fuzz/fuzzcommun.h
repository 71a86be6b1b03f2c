#pragma once
// What both fuzz targets share: a headless application for the readers that
// load pictures and fonts, a message sink that stays silent, and the lines of
// an input as the program's file loader gives them.

#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>

#include <cstddef>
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

} // namespace fuzz
