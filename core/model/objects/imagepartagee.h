#pragma once
// Pictures of image objects, decoded once whatever the number of objects that
// show them. A document can name one large file on every sheet: each decoded
// copy would take its full size in memory. Decoded pictures are shared (Qt's
// images and byte arrays share their data when copied), bounded in pixels to
// what a sheet can show or print, and bounded in total, so a document of many
// large pictures cannot exhaust memory.

#include "core/model/objects/analysesvg.h"
#include "core/model/objects/imagemeta.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QSvgRenderer;
class TDecodageImage;

// The largest picture kept: a sheet larger than A2 printed at 300 dots per
// inch. A larger one is kept scaled down to it.
inline constexpr qint64 PixelsParImageMax = 40LL * 1000 * 1000;

// A decoded picture, shared with every other holder of the same file.
struct TImagePartagee {
    QImage Image;
    QByteArray Svg;
    // The SVG parsed once: a large one takes seconds to parse, and it is drawn
    // at every paint. Drawn on one thread at a time.
    std::shared_ptr<QSvgRenderer> RenduSvg;
    // A large SVG is not parsed while it is read but on a worker, which this
    // follows; its size then comes from its root element.
    std::shared_ptr<TAnalyseSvg> AnalyseSvg;
    TInfoPng InfoPng;
    // The file's own size in pixels, before any reduction: the picture's
    // natural size and proportions come from it.
    QSize TailleOrigine;
    // A large bitmap, JPEG or PNG read with a document is decoded on a
    // worker, which this follows; Image stays null.
    std::shared_ptr<TDecodageImage> Decodage;
};

// Decodes the file of the given kind (0 bitmap, 1 JPEG, 2 PNG, 3 SVG), or
// gives the copy already decoded from the same unchanged file. A bitmap,
// JPEG or PNG is decoded no larger than `TailleDessin`, the most pixels it is
// drawn at (invalid or empty when not known: its own size), nor than
// PixelsParImageMax. False with the reason in `Raison` when the file cannot
// be read or decoded, or when keeping it would pass the memory bound of all
// pictures. `Remarque` tells what the user should know of a picture that was
// kept (a reduction below the size it is drawn at). A reduced PNG's decoding
// asks `AArret` every few rows and fails when it answers true.
bool ChargerImagePartagee(const QString& Chemin, int Type, QSize TailleDessin, TImagePartagee& Resultat,
                          QString& Raison, QString& Remarque, bool (*AArret)() = nullptr);

// One picture asked of ChargerImagesPartagees, with its answer: the
// arguments and results of ChargerImagePartagee.
struct TDemandeImage {
    QString Chemin;
    int Type = 0;
    QSize TailleDessin;
    TImagePartagee Resultat;
    QString Raison;
    QString Remarque;
    bool Charge = false;
};

// Decodes all the pictures asked, several at once (as many as the processor
// has cores), and returns when all are done. Decoding a large PNG is almost all
// inflating, which one thread does no faster: a document of several such
// pictures is read that many times sooner. The demands naming one file are
// decoded one after the other, so the later ones find the first in the cache.
void ChargerImagesPartagees(std::vector<TDemandeImage>& ADemandes);

// The memory all decoded pictures may take together, in bytes. Settable for
// tests; the default is 1 GiB.
qint64 LimiteMemoireImages();
void DefinirLimiteMemoireImages(qint64 AOctets);
// The memory the pictures still held take now.
qint64 MemoireImagesUtilisee();
