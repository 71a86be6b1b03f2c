/*
 * Loads the PDF module the first time it is needed and sends Finish to its single exported
 * function. Write reads the whole source, finishes it in memory, and writes the target atomically
 * only after that succeeds, so any failure returns before the target is touched.
 */
#include "core/platform/pdffinisher.h"

#include "core/platform/bibliothequesdifferees.h"
#include "core/platform/textfile.h"

namespace {

// The module's one entry: PdfFinisher::Finish's work, through libqpdf.
struct ApiPdf {
    bool (*QvFinirPdf)(const PdfFinishOptions*, const QByteArray*, QByteArray*, QString*);
};

bool ResoudrePdf(TBibliothequeDifferee& b, ApiPdf& a, QString* e)
{
    return b.Resoudre(a.QvFinirPdf, "QvFinirPdf", e);
}

const ApiPdf* ChargerApiPdf(QString* AErreur)
{
    // Static, so the module's path is looked up once per process, on the first call.
    static const QString module = FichierModuleProgramme(QStringLiteral("libqvpdf.so"));
    if (module.isEmpty()) {
        if (AErreur)
            *AErreur = QStringLiteral("le module PDF du programme (libqvpdf.so) est introuvable: le programme est mal installé");
        return nullptr;
    }
    return ChargerApiUneFois<ApiPdf>(module, &ResoudrePdf, AErreur);
}

} // namespace

bool PdfFinisher::Finish(const QByteArray& ASource, QByteArray& AResult, QString* AError) const
{
    const ApiPdf* pdf = ChargerApiPdf(AError);
    // A null pdf stops here, and the loader has already put its reason in AError.
    return pdf && pdf->QvFinirPdf(&m_options, &ASource, &AResult, AError);
}

bool PdfFinisher::Write(const QString& ASource, const QString& ATarget, QString* AError) const
{
    QByteArray source;
    if (!LireOctetsFichier(ASource, source, AError))
        return false;
    QByteArray resultat;
    if (!Finish(source, resultat, AError))
        return false;
    return EcrireOctetsAtomique(ATarget, resultat, AError);
}
