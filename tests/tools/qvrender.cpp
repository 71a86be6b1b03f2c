// qvrender IN.qv5 SHEET OUT.png [--zoom Z] [--size WxH] [--at X,Y]: reads a document with
// the program's reader and writes a picture of one sheet (numbered from 1) as
// the document window paints it, drawn offscreen by the screen renderer. By
// default the picture is 1280 × 800 and the page fits it; --at centres the
// picture on a model point (hundredths of a millimetre).
//
// Exit status: 0 done, 1 IN could not be read, 2 OUT could not be written,
// 3 bad arguments or no such sheet.

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/decodageimage.h"
#include "core/platform/exceptions.h"
#include "gui/docwindow/imagefeuille.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: qvrender IN.qv5 SHEET OUT.png [--zoom Z] [--size WxH] [--at X,Y]\n");
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    double zoom = 0;
    std::optional<TPoint> centre;
    QSize taille(1280, 800);
    for (int i = 3; i < args.size(); ++i) {
        bool ok = false;
        if (args[i] == QLatin1String("--zoom") && i + 1 < args.size()) {
            zoom = args[++i].toDouble(&ok);
        } else if (args[i] == QLatin1String("--at") && i + 1 < args.size()) {
            const QStringList xy = args[++i].split(QLatin1Char(','));
            bool okx = false, oky = false;
            if (xy.size() == 2)
                centre = TPoint{xy[0].toInt(&okx), xy[1].toInt(&oky)};
            ok = okx && oky;
        } else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            bool okl = false, okh = false;
            if (wh.size() == 2)
                taille = QSize(wh[0].toInt(&okl), wh[1].toInt(&okh));
            ok = okl && okh && taille.width() > 0 && taille.height() > 0 && taille.width() <= 20000 &&
                 taille.height() <= 20000;
        }
        if (!ok)
            return Usage();
    }
    if (args.size() < 3)
        return Usage();
    bool okFolio = false;
    const int folio = args[1].toInt(&okFolio) - 1;
    if (!okFolio)
        return Usage();

    InitOption(OptionCAO);
    TSchema d;
    d.FileName = args[0];
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.Message()));
        return 1;
    }
    // The large pictures decoded after the reading are drawn as the window
    // shows them once ready, not by their frames.
    TDecodageImage::AttendreDecodages();
    QCoreApplication::processEvents();
    const QImage image = DessinerImageFeuille(d, folio, taille, zoom, centre);
    if (image.isNull()) {
        std::fprintf(stderr, "no sheet %d in %s\n", folio + 1, qUtf8Printable(args[0]));
        return 3;
    }
    if (!image.save(args[2], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(args[2]));
        return 2;
    }
    return 0;
}
