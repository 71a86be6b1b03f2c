#include "core/platform/textesbibliotheques.h"

#include "core/platform/exceptions.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>
#include <QRegularExpression>

#include <curl/curl.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

QString TexteZipBibliotheque(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

// Each code of a library against the library's own text for it: the French
// sentence names the code and carries none of the library's words.
struct FamilleErreurs {
    const char* nom;
    int premier;
    int dernier;
    QString (*francais)(int);
    QString (*bibliotheque)(int);
    QString marque; // "(code réseau %1)"
};

QString CurlFrancais(int c) { return TexteErreurCurl(c); }
QString CurlAnglais(int c) { return QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(c))); }
QString ZipFrancais(int c) { return TexteErreurZip(c); }
QString TableurFrancais(int c) { return TexteErreurTableur(c); }
QString TableurAnglais(int c) { return QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(c))); }
QString SystemeFrancais(int c) { return TexteErreurSysteme(c); }
QString SystemeAnglais(int c) { return QString::fromLocal8Bit(std::strerror(c)); }

} // namespace

TEST(TextesBibliotheques, EveryCodeOfEveryLibraryIsToldInFrenchWithItsNumber)
{
    const FamilleErreurs familles[] = {
        {"curl", 1, CURLE_UNRECOVERABLE_POLL, &CurlFrancais, &CurlAnglais, QStringLiteral("(code réseau %1)")},
        {"zip", 1, ZIP_ER_CANCELLED, &ZipFrancais, &TexteZipBibliotheque, QStringLiteral("(code ZIP %1)")},
        {"xlsx", 1, LXW_MAX_ERRNO - 1, &TableurFrancais, &TableurAnglais, QStringLiteral("(code tableur %1)")},
        {"errno", 1, 133, &SystemeFrancais, &SystemeAnglais, QStringLiteral("(erreur système %1)")},
    };
    // Words of the libraries' English texts that no French sentence holds.
    const QRegularExpression anglais(QStringLiteral("\\b(failed|error|could|couldn't|not|file|the|of|no|such|"
                                                    "denied|server|unknown|invalid|space)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const FamilleErreurs& f : familles) {
        for (int code = f.premier; code <= f.dernier; ++code) {
            const QString fr = f.francais(code);
            const QString en = f.bibliotheque(code);
            EXPECT_FALSE(fr.contains(en, Qt::CaseInsensitive)) << f.nom << " " << code << ": " << fr.toStdString();
            EXPECT_TRUE(fr.contains(f.marque.arg(code))) << f.nom << " " << code << ": " << fr.toStdString();
            EXPECT_FALSE(anglais.match(fr).hasMatch()) << f.nom << " " << code << ": " << fr.toStdString();
        }
    }
}

TEST(TextesBibliotheques, TheCommonFailuresSayWhatHappened)
{
    const struct {
        QString texte;
        const char* attendu;
    } cas[] = {
        {TexteErreurCurl(CURLE_COULDNT_CONNECT, QStringLiteral("127.0.0.1, port 8080")),
         "Connexion au serveur impossible: 127.0.0.1, port 8080 (code réseau 7)"},
        {TexteErreurCurl(CURLE_COULDNT_RESOLVE_HOST), "Serveur introuvable (nom inconnu) (code réseau 6)"},
        {TexteErreurCurl(CURLE_LOGIN_DENIED), "Identifiant ou mot de passe refusé par le serveur (code réseau 67)"},
        {TexteErreurCurl(9999), "Erreur de transfert (code réseau 9999)"},
        {TexteReponseHTTP(404), "Le serveur a répondu par une erreur: fichier absent du serveur (HTTP 404)"},
        {TexteReponseHTTP(503), "Le serveur a répondu par une erreur: serveur momentanément indisponible (HTTP 503)"},
        {TexteErreurZip(ZIP_ER_NOZIP), "le fichier n'est pas une archive ZIP (code ZIP 19)"},
        {TexteErreurZip(ZIP_ER_OPEN, ZIP_ET_SYS, ENOENT),
         "ouverture du fichier impossible (code ZIP 11): fichier ou dossier absent (erreur système 2)"},
        {TexteErreurZip(ZIP_ER_TMPOPEN, ZIP_ET_SYS, ENOSPC),
         "création du fichier provisoire impossible (code ZIP 12): plus de place sur le disque (erreur système 28)"},
        {TexteErreurTableur(LXW_ERROR_CREATING_XLSX_FILE),
         "Création du fichier impossible (dossier absent ou en lecture seule, fichier ouvert ailleurs) (code tableur 2)"},
        {TexteErreurSysteme(EACCES), "accès refusé (erreur système 13)"},
        {TexteErreurSysteme(9999), "erreur du système (erreur système 9999)"},
        {TexteErreurSocketLocale(8), "nom déjà utilisé par un autre programme (code 8)"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.texte, QString::fromUtf8(c.attendu));
}

// Qt's file classes give only the system's English words: the code is found
// back from them, so the user reads the reason in French.
TEST(TextesBibliotheques, AFailedFileSaysItsReasonInFrench)
{
    TempDir t;
    QFile absent(t.Chemin("absent/x.txt"));
    ASSERT_FALSE(absent.open(QIODevice::WriteOnly));
    EXPECT_EQ(CodeSystemeDuTexte(absent.errorString()), ENOENT) << absent.errorString().toStdString();
    EXPECT_EQ(TexteErreurFichier(absent), "ouverture impossible: fichier ou dossier absent (erreur système 2)");

    QSaveFile dansUnFichier(t.Chemin("x.txt/y.txt"));
    EcrireOctets(t.Chemin("x.txt"), "x");
    ASSERT_FALSE(dansUnFichier.open(QIODevice::WriteOnly));
    EXPECT_FALSE(TexteErreurFichier(dansUnFichier).contains(dansUnFichier.errorString()))
        << TexteErreurFichier(dansUnFichier).toStdString();
    EXPECT_TRUE(TexteErreurFichier(dansUnFichier).contains("(erreur système"))
        << TexteErreurFichier(dansUnFichier).toStdString();

    EXPECT_EQ(TexteErreurSystemeQt(qt_error_string(ENOSPC), "x"), TexteErreurSysteme(ENOSPC));
    EXPECT_EQ(TexteErreurSystemeQt(QStringLiteral("Something else"), "autre"), "autre");
    EXPECT_EQ(CodeSystemeDuTexte(QString()), 0);
}

TEST(TextesBibliotheques, AnExceptionFromALibraryShowsNoneOfItsWords)
{
    const struct {
        std::exception_ptr erreur;
        const char* attendu;
    } cas[] = {
        {std::make_exception_ptr(EInOutError(QStringLiteral("Ecriture impossible"))), "Ecriture impossible"},
        {std::make_exception_ptr(std::bad_alloc()), "mémoire insuffisante"},
        {std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category())),
         "plus de place sur le disque (erreur système 28)"},
        {std::make_exception_ptr(std::out_of_range("vector::_M_range_check: __n (which is 5)")),
         "erreur interne (indice hors limites)"},
        {std::make_exception_ptr(std::runtime_error("basic_ios::clear: iostream error")), "erreur interne"},
    };
    for (const auto& c : cas) {
        try {
            std::rethrow_exception(c.erreur);
        } catch (const std::exception& e) {
            EXPECT_EQ(TexteErreurException(e), QString::fromUtf8(c.attendu));
        }
    }
}
