/*
 * Opens the PDF through qpdf with the given password, copies the catalogue's /PageMode and
 * /PageLayout names, then follows the outline's top level from /First through /Next, keeping each
 * title and the index of its target page. Any exception ends the reading and leaves its message in
 * Erreur.
 */
#include "support/lecturepdf.h"

#include <QFile>

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <exception>
#include <vector>

CataloguePdf LireCataloguePdf(const QString& AFichier, const QByteArray& AMotDePasse)
{
    CataloguePdf r;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(AFichier).constData(), AMotDePasse.constData());
        QPDFObjectHandle racine = pdf.getRoot();
        if (racine.hasKey("/PageMode"))
            r.ModePage = QString::fromStdString(racine.getKey("/PageMode").getName());
        if (racine.hasKey("/PageLayout"))
            r.Disposition = QString::fromStdString(racine.getKey("/PageLayout").getName());
        const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
        // A damaged list could loop: never more entries than the file has objects.
        std::size_t reste = pdf.getObjectCount() + 1;
        for (QPDFObjectHandle s = racine.getKey("/Outlines").getKey("/First"); s.isDictionary() && reste-- > 0;
             s = s.getKey("/Next")) {
            r.Signets << QString::fromStdString(s.getKey("/Title").getUTF8Value());
            int page = -1;
            QPDFObjectHandle dest = s.getKey("/Dest");
            // Only a destination array is resolved, by matching its first item's object and
            // generation numbers against each page; a named destination or an /A action keeps -1.
            if (dest.isArray() && dest.getArrayNItems() > 0)
                for (std::size_t k = 0; k < pages.size(); ++k)
                    if (QPDFObjectHandle(pages[k]).getObjGen() == dest.getArrayItem(0).getObjGen())
                        page = static_cast<int>(k);
            r.PagesSignets << page;
        }
    } catch (const std::exception& e) {
        // Fields set before the failure stay filled.
        r.Erreur = QString::fromLocal8Bit(e.what());
    }
    return r;
}
