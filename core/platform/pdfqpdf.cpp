// The PDF finishing, built as a module of its own: libqpdf and what it pulls
// in are loaded by the first PDF export, not by every start of the program.

#include "core/platform/pdffinisher.h"

#include <QtGlobal>

// libqpdf's shared pointers as plain std::shared_ptr, without its old wrapper.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// The French reason of a PDF library error, by its kind; the library's own
// text is English.
QString RaisonExceptionQpdf(qpdf_error_code_e code)
{
    // Each library error kind gets its own French wording, and any other kind gets a generic one.
    // The numeric code is always appended, so a rejected password reads "mot de passe refusé, code
    // PDF " followed by that kind's number.
    QString t;
    switch (code) {
    case qpdf_e_success: t = QStringLiteral("aucune erreur"); break;
    case qpdf_e_internal: t = QStringLiteral("erreur interne de la bibliothèque PDF"); break;
    case qpdf_e_system: t = QStringLiteral("erreur du système: mémoire ou disque"); break;
    case qpdf_e_unsupported: t = QStringLiteral("fonction PDF non prise en charge"); break;
    case qpdf_e_password: t = QStringLiteral("mot de passe refusé"); break;
    case qpdf_e_damaged_pdf: t = QStringLiteral("fichier PDF abîmé"); break;
    case qpdf_e_pages: t = QStringLiteral("structure des pages non valide"); break;
    case qpdf_e_object: t = QStringLiteral("objet PDF non valide"); break;
    case qpdf_e_json: t = QStringLiteral("description JSON non valide"); break;
    case qpdf_e_linearization: t = QStringLiteral("optimisation pour le Web impossible"); break;
    default: t = QStringLiteral("erreur de la bibliothèque PDF"); break;
    }
    return QStringLiteral("%1, code PDF %2").arg(t).arg(static_cast<int>(code));
}

// A refusal that carries its French reason out of the libqpdf calls.
struct PdfRefus {
    // Not derived from std::exception, so QvFinirPdf catches it in its own first handler and
    // passes this text to the user unchanged.
    QString Raison;
};

std::string PdfUtf8(const QString& t)
{
    // The size is passed explicitly, so the string holds exactly the UTF-8 bytes even when the
    // text contains a NUL character.
    const QByteArray b = t.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// The passwords of these encryption revisions are bytes in the PDF's own
// encoding, which holds Latin-1 and a few more; a character beyond it would
// be replaced silently and the file would not open with what was typed.
std::string PdfMotDePasse(const QString& t)
{
    // utf8_to_pdf_doc answers false when a character has no place in the encoding. Throwing here
    // ends QvFinirPdf with no file produced, instead of writing one whose password differs from
    // what was typed.
    std::string octets;
    if (!QUtil::utf8_to_pdf_doc(PdfUtf8(t), octets))
        throw PdfRefus{QStringLiteral("un mot de passe contient un caractère que le cryptage PDF ne sait pas coder "
                                      "(seuls les caractères latins sont admis)")};
    return octets;
}

// "D:YYYYMMDDHHmmSS+HH'mm'", the date of the information dictionary.
std::string PdfDateInfo(const QDateTime& d)
{
    // offsetFromUtc is in seconds. The sign is written apart, and the absolute value is split into
    // hours and minutes: UTC+05:30 gives 19800 s, then 330 minutes, then "+05'30'", while
    // UTC-03:00 gives "-03'00'".
    const int decalage = d.offsetFromUtc();
    const int minutes = (decalage < 0 ? -decalage : decalage) / 60;
    // The date digits are formatted in d's own zone, the one the offset describes, so digits and
    // offset name the same instant.
    const QString t = QStringLiteral("D:") + d.toString(QStringLiteral("yyyyMMddHHmmss"))
                    + (decalage < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                    + QStringLiteral("%1'%2'").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return PdfUtf8(t);
}

// The same instant as the XMP writes it; PDF/A wants both to agree.
QString PdfDateXmp(const QDateTime& d)
{
    // Re-expressed at its own offset, the clock digits stay those of PdfDateInfo while the ISO
    // text gains an explicit zone designator.
    return d.toOffsetFromUtc(d.offsetFromUtc()).toString(Qt::ISODate);
}

void PdfTexteInfo(QPDFObjectHandle& info, const char* cle, const QString& valeur)
{
    // An empty value removes the key, so whatever the source file had under it, such as the
    // producer line Qt writes, is gone rather than kept.
    if (valeur.isEmpty())
        info.removeKey(cle);
    else
        info.replaceKey(cle, QPDFObjectHandle::newUnicodeString(PdfUtf8(valeur)));
}

void PdfEcrireInfo(QPDF& pdf, const PdfFinishOptions& o)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // A missing or non-dictionary /Info is replaced by a new indirect dictionary hung on the
    // trailer, so the keys below always have a place.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    PdfTexteInfo(info, "/Title", o.Title);
    PdfTexteInfo(info, "/Author", o.Author);
    PdfTexteInfo(info, "/Subject", o.Subject);
    PdfTexteInfo(info, "/Keywords", o.Keywords);
    PdfTexteInfo(info, "/Creator", o.Creator);
    PdfTexteInfo(info, "/Producer", o.Producer);
    // Dropped whatever the options say; nothing here ever sets it.
    info.removeKey("/Trapped");
    // Both keys get the same string, so the creation and modification dates always agree, and
    // PdfXmp writes the same instant.
    if (o.Date.isValid()) {
        const auto date = QPDFObjectHandle::newString(PdfDateInfo(o.Date));
        info.replaceKey("/CreationDate", date);
        info.replaceKey("/ModDate", date);
    } else {
        info.removeKey("/CreationDate");
        info.removeKey("/ModDate");
    }
}

QByteArray PdfXmp(const PdfFinishOptions& o)
{
    // Every user text goes through toHtmlEscaped, so &, <, > or quotes in a title cannot break the
    // XML.
    const auto e = [](const QString& t) { return t.toHtmlEscaped(); };
    // Each namespace gets its own rdf:Description about the same empty subject. An option left
    // empty writes no element, in step with PdfEcrireInfo removing its key. Title maps to
    // dc:title, Author to dc:creator and Subject to dc:description.
    QString x = QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                               "<dc:format>application/pdf</dc:format>\n");
    if (!o.Title.isEmpty())
        x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") + e(o.Title)
           + QStringLiteral("</rdf:li></rdf:Alt></dc:title>\n");
    if (!o.Author.isEmpty())
        x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>") + e(o.Author) + QStringLiteral("</rdf:li></rdf:Seq></dc:creator>\n");
    if (!o.Subject.isEmpty())
        x += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">") + e(o.Subject)
           + QStringLiteral("</rdf:li></rdf:Alt></dc:description>\n");
    x += QStringLiteral("</rdf:Description>\n"
                        "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n");
    // Keywords and Producer go to the pdf namespace and Creator to xmp:CreatorTool, mirroring the
    // info dictionary's keys one to one.
    if (!o.Keywords.isEmpty())
        x += QStringLiteral("<pdf:Keywords>") + e(o.Keywords) + QStringLiteral("</pdf:Keywords>\n");
    if (!o.Producer.isEmpty())
        x += QStringLiteral("<pdf:Producer>") + e(o.Producer) + QStringLiteral("</pdf:Producer>\n");
    x += QStringLiteral("</rdf:Description>\n"
                        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    if (!o.Creator.isEmpty())
        x += QStringLiteral("<xmp:CreatorTool>") + e(o.Creator) + QStringLiteral("</xmp:CreatorTool>\n");
    if (o.Date.isValid()) {
        // One converted text serves all three XMP dates, the same instant as /CreationDate and
        // /ModDate.
        const QString d = PdfDateXmp(o.Date);
        x += QStringLiteral("<xmp:CreateDate>") + d + QStringLiteral("</xmp:CreateDate>\n<xmp:ModifyDate>") + d
           + QStringLiteral("</xmp:ModifyDate>\n<xmp:MetadataDate>") + d + QStringLiteral("</xmp:MetadataDate>\n");
    }
    x += QStringLiteral("</rdf:Description>\n");
    // The conformance block is written only when PdfA1b is set; otherwise the packet makes no
    // PDF/A claim.
    if (o.PdfA1b)
        x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                            "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
                            "</rdf:Description>\n");
    x += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    // UTF-8, the encoding declared by the byte-order mark at the packet's start.
    return x.toUtf8();
}

// The XMP stream says what the information dictionary says (Qt's own names
// its producer), and for PDF/A which part it conforms to.
void PdfEcrireXmp(QPDF& pdf, const PdfFinishOptions& o)
{
    const QByteArray xmp = PdfXmp(o);
    // The stream is built from the raw XML bytes; its compression is left to the writer's settings
    // in QvFinirPdf.
    QPDFObjectHandle flux = QPDFObjectHandle::newStream(&pdf, std::string(xmp.constData(), static_cast<size_t>(xmp.size())));
    flux.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    flux.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    // Replacing the catalog's /Metadata leaves the source's own metadata stream unreferenced from
    // the root.
    pdf.getRoot().replaceKey("/Metadata", flux);
}

void PdfEcrireSignets(QPDF& pdf, const QStringList& titres)
{
    QPDFObjectHandle racine = pdf.getRoot();
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    // Only as many bookmarks as both pages and titles allow. For example, 5 pages with 3 titles
    // gives entries for pages 1 to 3, and 2 pages with 5 titles gives 2.
    const size_t n = std::min(pages.size(), static_cast<size_t>(titres.size()));
    if (n == 0) {
        // With no entry, an outline the source had is removed too, so the file never keeps a stale
        // one.
        racine.removeKey("/Outlines");
        return;
    }
    QPDFObjectHandle signets = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    signets.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    std::vector<QPDFObjectHandle> entrees;
    // The list is flat: every entry's /Parent is the outline root, and /Prev and /Next link each
    // entry to its neighbour as it is appended.
    for (size_t i = 0; i < n; ++i) {
        QPDFObjectHandle e = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        e.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(PdfUtf8(titres[static_cast<qsizetype>(i)])));
        e.replaceKey("/Parent", signets);
        // The destination is the page object itself with /Fit, which shows the whole page in the
        // window.
        QPDFObjectHandle cible = QPDFObjectHandle::newArray();
        cible.appendItem(pages[i]);
        cible.appendItem(QPDFObjectHandle::newName("/Fit"));
        e.replaceKey("/Dest", cible);
        if (i > 0) {
            e.replaceKey("/Prev", entrees.back());
            entrees.back().replaceKey("/Next", e);
        }
        entrees.push_back(e);
    }
    signets.replaceKey("/First", entrees.front());
    signets.replaceKey("/Last", entrees.back());
    // /Count is the number of top-level entries; it is positive, so a viewer shows the list open.
    signets.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(n)));
    racine.replaceKey("/Outlines", signets);
}

void PdfEcrireAffichage(QPDF& pdf, const PdfFinishOptions& o)
{
    // Indexed by the enums' ordinals in their declared order; the null first entry stands for None
    // and Default.
    static constexpr std::array<const char*, 4> modes{nullptr, "/UseOutlines", "/UseThumbs", "/FullScreen"};
    static constexpr std::array<const char*, 5> dispositions{nullptr, "/SinglePage", "/OneColumn", "/TwoColumnLeft",
                                                             "/TwoColumnRight"};
    QPDFObjectHandle racine = pdf.getRoot();
    // at() throws std::out_of_range for a value outside the enum, and QvFinirPdf reports that
    // through its std::exception handler.
    const char* mode = modes.at(static_cast<size_t>(o.Mode));
    const char* disposition = dispositions.at(static_cast<size_t>(o.Layout));
    // A null name removes the key, which also drops any mode the source set and leaves the choice
    // to the viewer.
    if (mode)
        racine.replaceKey("/PageMode", QPDFObjectHandle::newName(mode));
    else
        racine.removeKey("/PageMode");
    if (disposition)
        racine.replaceKey("/PageLayout", QPDFObjectHandle::newName(disposition));
    else
        racine.removeKey("/PageLayout");
}

// Revision 4's arguments after the passwords follow the library's order: accessibility,
// extraction, assembly, annotation and forms, form filling, other modification, print level,
// metadata encryption, AES. So AllowModify grants both assembly and other changes, AllowForms
// grants both form rights, and the metadata stream is encrypted too.
void PdfChiffrer(QPDFWriter& w, const PdfFinishOptions& o)
{
    // Both passwords are converted before any parameter is set, so a character outside the
    // encoding throws while the writer is still unencrypted.
    const std::string utilisateur = PdfMotDePasse(o.UserPassword);
    const std::string proprietaire = PdfMotDePasse(o.OwnerPassword);
    // Only 40 selects revision 2, RC4 with 40-bit keys; any other value falls through to revision
    // 4 with AES. Revision 2 takes print, modify, extract, annotate, so AllowForms grants
    // annotation there.
    if (o.KeyBits == 40) {
        w.setR2EncryptionParametersInsecure(utilisateur.c_str(), proprietaire.c_str(), o.AllowPrint, o.AllowModify,
                                            o.AllowCopy, o.AllowForms);
        return;
    }
    // Accessibility (reading aloud) stays open, as readers grant it anyway.
    w.setR4EncryptionParametersInsecure(utilisateur.c_str(), proprietaire.c_str(), true, o.AllowCopy, o.AllowModify,
                                        o.AllowForms, o.AllowForms, o.AllowModify,
                                        o.AllowPrint ? qpdf_r3p_full : qpdf_r3p_none, true, true);
}

// Flate's level is one setting for the whole library: put back the default
// once this file is written.
class PdfNiveauFlate {
public:
    // The level lives in a static of Pl_Flate, shared by every writer in the process. The
    // destructor runs on every exit, exceptions included, and -1 restores zlib's default level.
    explicit PdfNiveauFlate(int niveau) { Pl_Flate::setCompressionLevel(niveau); }
    ~PdfNiveauFlate() { Pl_Flate::setCompressionLevel(-1); }
    PdfNiveauFlate(const PdfNiveauFlate&) = delete;
    PdfNiveauFlate& operator=(const PdfNiveauFlate&) = delete;
};

} // namespace

// Exported under its plain C name for the loader in pdffinisher.cpp to find. Every pointer except
// AError must be valid, and AResult is assigned only once the whole file is written.
extern "C" Q_DECL_EXPORT bool QvFinirPdf(const PdfFinishOptions* AOptions, const QByteArray* ASourcePdf, QByteArray* AResultat,
                                         QString* AError)
{
    const PdfFinishOptions& o = *AOptions;
    const QByteArray& ASource = *ASourcePdf;
    QByteArray& AResult = *AResultat;
    try {
        QPDF pdf;
        // Without this, the library prints its warnings about the source on standard error.
        pdf.setSuppressWarnings(true);
        // The first argument only names this in-memory input in the library's messages.
        pdf.processMemoryFile("qorvela.pdf", ASource.constData(), static_cast<size_t>(ASource.size()));
        // All edits are made on the loaded document before the writer is created and run.
        PdfEcrireInfo(pdf, o);
        PdfEcrireXmp(pdf, o);
        PdfEcrireSignets(pdf, o.Bookmarks);
        PdfEcrireAffichage(pdf, o);

        // Out-of-range levels are clamped, so 12 becomes 9 and -3 becomes 0.
        const int niveau = std::clamp(o.FlateLevel, 0, 9);
        // Level 0 hands -1 to the guard, which is harmless because compression is switched off
        // below. The guard must stay alive until write() has run.
        PdfNiveauFlate flate(niveau == 0 ? -1 : niveau);
        QPDFWriter w(pdf);
        w.setOutputMemory();
        // Generalized decoding undoes the common filters such as Flate, so every stream can be
        // written out again, either raw or recompressed at the chosen level.
        w.setDecodeLevel(qpdf_dl_generalized);
        w.setCompressStreams(niveau > 0);
        w.setRecompressFlate(niveau > 0);
        // Object streams need PDF 1.5, so PDF/A-1b, kept at 1.4, disables them even when
        // ObjectStreams is set.
        w.setObjectStreamMode(o.ObjectStreams && !o.PdfA1b ? qpdf_o_generate : qpdf_o_disable);
        // PdfA1b wins over Encrypt: a PDF/A-1b file is never encrypted.
        if (o.Encrypt && !o.PdfA1b)
            PdfChiffrer(w, o);
        w.write();
        // The buffer is shared with the writer; its bytes are copied into AResult before octets
        // goes out of scope.
        const std::shared_ptr<Buffer> octets = w.getBufferSharedPointer();
        AResult = QByteArray(reinterpret_cast<const char*>(octets->getBuffer()), static_cast<qsizetype>(octets->getSize()));
        return true;
    } catch (const PdfRefus& r) {
        if (AError)
            *AError = r.Raison;
    } catch (const QPDFExc& e) {
        if (AError)
            *AError = QStringLiteral("la bibliothèque PDF n'a pas pu reprendre le fichier dessiné (%1)")
                          .arg(RaisonExceptionQpdf(e.getErrorCode()));
    } catch (const std::bad_alloc&) {
        if (AError)
            *AError = QStringLiteral("la bibliothèque PDF n'a pas pu reprendre le fichier dessiné (mémoire insuffisante)");
    } catch (const std::exception&) {
        // The library's other errors (a system call that failed) carry only
        // English words: their kind is what the user can be told.
        if (AError)
            *AError = QStringLiteral("la bibliothèque PDF n'a pas pu reprendre le fichier dessiné (erreur du système)");
    }
    // Reached only after a caught exception; AResult keeps whatever it held before.
    return false;
}

