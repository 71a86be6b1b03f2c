#pragma once
// PdfFinisher turns a PDF file as QPdfWriter wrote it into the file the user
// asked for, through libqpdf: the document information and its XMP copy,
// one bookmark per page, the viewer's page mode and layout, the compression,
// the encryption with its permissions, and what PDF/A-1b forbids left out.
// Qt has no say in any of these; its own producer line is replaced. The
// target is replaced only once the whole new file is on the disk: a failure
// leaves it as it was. The options are a copy; passwords live only there.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>

struct PdfFinishOptions {
    // The information dictionary; an empty text leaves its key out, an
    // invalid date both dates out.
    QString Title, Author, Subject, Keywords, Creator, Producer;
    QDateTime Date;

    // One bookmark per page, in page order; none when empty. A list shorter
    // than the document marks the first pages only.
    QStringList Bookmarks;

    // The panel a viewer opens with, and how it lays the pages out; the
    // values are the catalogue's names in that order (None and Default write
    // nothing: the viewer's own choice).
    enum class PageMode { None, Outlines, Thumbnails, FullScreen };
    enum class PageLayout { Default, SinglePage, OneColumn, TwoColumnLeft, TwoColumnRight };
    PageMode Mode = PageMode::None;
    PageLayout Layout = PageLayout::Default;

    // 0: every stream written uncompressed; 1 (fastest) to 9 (smallest):
    // Flate at that level. Object streams pack the small objects too.
    int FlateLevel = 6;
    bool ObjectStreams = false;

    // Without an owner password the user password opens the file with every
    // right. 40 bits is RC4 as the oldest readers know it, 128 bits AES.
    bool Encrypt = false;
    QString UserPassword, OwnerPassword;
    bool AllowPrint = false, AllowModify = false, AllowCopy = false, AllowForms = false;
    int KeyBits = 128;

    // The file claims PDF/A-1b conformance in its XMP: it stays PDF 1.4, so
    // without object streams, and unencrypted whatever Encrypt says.
    bool PdfA1b = false;
};

class PdfFinisher {
public:
    explicit PdfFinisher(PdfFinishOptions AOptions) : m_options(std::move(AOptions)) {}

    // Reads ASource, writes ATarget. False with the reason, in French, in
    // AError (never a password); ATarget is then untouched.
    bool Write(const QString& ASource, const QString& ATarget, QString* AError = nullptr) const;

    // The bytes Write would put in the file.
    bool Finish(const QByteArray& ASource, QByteArray& AResult, QString* AError = nullptr) const;

private:
    PdfFinishOptions m_options;
};
