#pragma once
// The pictures of a page from outside (written in it as "data:image/", or
// files of the help's and the journal's folders). A file of two kilobytes
// can describe a picture of 4096 x 4096 points, and an SVG one of any size
// drawing any number of shapes, or naming a FIFO: shown as they came, a few of
// them held the window for minutes, or for good. So a picture is read only in
// a format of a short list, checked at the size it announces before anything
// is decoded, and decoded no larger than the page shows it; an SVG picture is
// read by the program's own reader (no file it names is opened) and drawn
// within a time; and all the pictures of a page together are read within a
// budget, past which the rest are refused.

#include "core/platform/pagereconstruite.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The largest picture a page may show, in pixels: a small file can describe
// a picture of gigabytes.
inline constexpr qint64 PixelsImagePageMax = 4096LL * 4096;
// What reading all the pictures of a page may cost: the pixels decoded (as
// their files announce them) and the processor time of their SVG pictures.
// Within both, a page shows within a second.
inline constexpr qint64 PixelsLusParPageMax = 32LL * 1024 * 1024;
inline constexpr int MillisecondesSvgParPageMax = 300;
// The time one SVG picture may take to draw.
inline constexpr int MillisecondesSvgImageMax = 200;

// What a view is given for a picture it may not show: one transparent point.
// Never a null picture: given one, Qt loads the file of that name itself
// (a FIFO there holds the program for good, /dev/zero is read).
QImage ImageRefusee();
bool EstImageRefusee(const QImage& AImage);

// The size a picture of ANaturelle points is read at to be shown as AMontree:
// its own proportions, no larger than the largest way the page shows it,
// than itself, nor than ACoteMax a side.
QSize TailleLueImagePage(QSize ANaturelle, const TTailleImagePage& AMontree, int ACoteMax);

// One picture of a page to read, and what reading it may still cost.
struct TLectureImagePage {
    TTailleImagePage Montree{0, 0, true};
    int CoteMax = BornesPageExterieure.ImageCoteMax;
    qint64 PixelsPermis = PixelsImagePageMax;
    int MillisecondesPermises = MillisecondesSvgImageMax;
    // What it cost, refused or not.
    qint64 PixelsLus = 0;
    int MillisecondesPrises = 0;
};

// The picture in AOctets, read as ALecture says; else ImageRefusee(), with the
// reason in French.
QImage ImagePageBornee(const QByteArray& AOctets, TLectureImagePage& ALecture, QString* ARaison = nullptr);
// A picture shown at its own size, alone in its page.
QImage ImagePageBornee(const QByteArray& AOctets, QString* ARaison = nullptr);
