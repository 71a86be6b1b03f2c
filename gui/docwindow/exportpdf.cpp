/*
 * Draws the sheets of a print model as PDF pages and hands them to a TSortiePDF.
 * TExportPDF::Exporter picks the sheets of the set and calls PagePDF for each. The first call
 * opens the output and the last one finishes it, or each sheet gets a file of its own. The Qt
 * output draws into a hidden temporary file beside the target, then PdfFinisher writes the target
 * from it with the options OptionsFinitionPDF builds. Settings go to and from an ini section
 * without the passwords, which a static keeps for the run.
 */
#include "gui/docwindow/exportpdf.h"

#include "core/foundation/numbers.h"
#include "core/foundation/options.h"
#include "core/foundation/progression.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/platform/textesbibliotheques.h"
#include "core/platform/textfile.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/pdffinisher.h"
#include "core/render/dessinimpression.h"
#include "gui/controls/barrefolio.h"
#include "gui/docwindow/impression.h"
#include "gui/docwindow/imprimante.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <array>

namespace {

// The program's PDF pages: QPdfWriter draws them into a hidden file beside
// the target, which PdfFinisher reads and turns into the target, replaced
// only once the finished file is whole; the drawn file goes in any case.
class TSortiePDFQt final : public TSortiePDF {
public:
    // Fermer first drops any document still open. The drawn file takes the target's name behind a
    // dot with six random characters: "/a/plan.pdf" gives "/a/.plan.pdf.XXXXXX" with the X's
    // replaced.
    bool BeginDoc(const QString& AFichier, const TParametresPDF& P, QString& AErreur) override
    {
        Fermer();
        const QFileInfo cible(AFichier);
        const QString dossier = cible.absolutePath();
        // Checking the folder before creating the file lets the reason name the missing folder
        // instead of a bare open failure.
        if (!QFileInfo(dossier).isDir()) {
            AErreur = RaisonDossierAbsent(dossier);
            return false;
        }
        m_dessin = std::make_unique<QTemporaryFile>(dossier + QStringLiteral("/.") + cible.fileName()
                                                    + QStringLiteral(".XXXXXX"));
        // A folder that cannot be written gets its own message; any other failure reports the
        // temporary file's error.
        if (!m_dessin->open()) {
            AErreur = QFileInfo(dossier).isWritable()
                          ? TexteErreurFichier(*m_dessin)
                          : QStringLiteral("le dossier \"%1\" est en lecture seule").arg(dossier);
            m_dessin.reset();
            return false;
        }
        m_cible = AFichier;
        m_parametres = P;
        m_signets.clear();
        // The writer draws into m_dessin, so the file must outlive the writer; EndDoc and Fermer
        // reset them in that order.
        m_writer = std::make_unique<QPdfWriter>(m_dessin.get());
        if (P.ModePDFA != 0)
            m_writer->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        m_pages = 0;
        return true;
    }

    // Sizes come in tenths of a millimetre and become millimetres here, so 2970 x 2100 gives an A4
    // landscape page of 297 x 210 mm. Returns null when no document is open or the painter cannot
    // begin.
    Canvas* StartPage(int APageWidth, int APageHeight, int AResolution, const QString& ASignet) override
    {
        if (!m_writer)
            return nullptr;
        // Resolution, size and margins are set before newPage so that the page about to start
        // takes them.
        m_writer->setResolution(AResolution);
        m_writer->setPageSize(QPageSize(QSizeF(APageWidth / 10.0, APageHeight / 10.0), QPageSize::Millimeter));
        m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        // QPainter::begin opens the first page itself, so only the pages after it need newPage;
        // the same painter draws every page.
        if (m_pages == 0) {
            m_painter = std::make_unique<QPainter>();
            if (!m_painter->begin(m_writer.get())) {
                m_painter.reset();
                return nullptr;
            }
        } else {
            m_writer->newPage();
        }
        ++m_pages;
        // One title per page, in page order, later given to the finisher as bookmarks.
        m_signets << ASignet;
        m_canvas = std::make_unique<Canvas>(m_painter.get());
        return m_canvas.get();
    }

    // Only the canvas goes; the painter stays active for the next page.
    void EndPage() override { m_canvas.reset(); }

    // Ending the painter and dropping the writer complete the drawn file before it is flushed and
    // read.
    bool EndDoc(QString& AErreur) override
    {
        m_canvas.reset();
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_painter.reset();
        m_writer.reset();
        // Success needs an open file, at least one page and a good flush. Without BeginDoc it
        // returns false and leaves AErreur untouched.
        bool ok = m_dessin && m_pages > 0 && m_dessin->flush();
        if (!ok && m_dessin)
            AErreur = m_pages == 0 ? QStringLiteral("aucune page dessinée") : TexteErreurFichier(*m_dessin);
        if (ok)
            ok = PdfFinisher(OptionsFinitionPDF(m_parametres, m_signets)).Write(m_dessin->fileName(), m_cible, &AErreur);
        Fermer();
        return ok;
    }

    void Abandonner() override { Fermer(); }

    ~TSortiePDFQt() override { Fermer(); }

private:
    // Teardown order: the canvas before the painter, the painter ended before the writer goes, and
    // the writer before the file it writes into.
    void Fermer()
    {
        m_canvas.reset();
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_painter.reset();
        m_writer.reset();
        m_dessin.reset();
        // Nothing of the passwords outlives the document.
        m_parametres = TParametresPDF{};
    }

    // The drawn file, removed from disk when reset, since QTemporaryFile removes its file by
    // default.
    std::unique_ptr<QTemporaryFile> m_dessin;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Canvas> m_canvas;
    QString m_cible;
    TParametresPDF m_parametres;
    QStringList m_signets;
    // Pages started; zero means the painter has not begun yet.
    int m_pages = 0;
};

// The passwords of this run of the program.
struct MotsDePassePDF {
    QString Utilisateur, Proprietaire;
};
// A function-local static built on the first call and kept until the program ends;
// RetenirMotsDePassePDF and RappelerMotsDePassePDF share it.
MotsDePassePDF& MotsDePassePDFSession()
{
    static MotsDePassePDF m;
    return m;
}

} // namespace

// Starting from a default-built value resets every field the ini does not hold, the passwords
// among them. They come back only through RappelerMotsDePassePDF.
void LireIniPDF(const TCAOIniFile& Ini, const QString& S, TParametresPDF& P)
{
    P = TParametresPDF{};
    if (!Ini.SectionExists(S)) {
        // Compression 3 falls to the default branch of OptionsFinitionPDF: Flate level 1 with
        // object streams.
        P.Compression = 3;
        P.ModePolice = 0;
        P.Modes = 0;
        return;
    }
    P.Compression = Ini.ReadInteger(S, QStringLiteral("csm"), 0);
    P.Encodage = Ini.ReadInteger(S, QStringLiteral("esm"), 0);
    P.ModePage = Ini.ReadInteger(S, QStringLiteral("pm"), 0);
    P.DispositionPage = Ini.ReadInteger(S, QStringLiteral("pl"), 0);
    P.ModePolice = Ini.ReadInteger(S, QStringLiteral("fm"), 0);
    P.Vignettes = Ini.ReadBool(S, QStringLiteral("ct"), false);
    P.Signets = Ini.ReadBool(S, QStringLiteral("co"), false);
    P.ConvertirJPEG = Ini.ReadBool(S, QStringLiteral("cjpg"), false);
    P.ModeCID = Ini.ReadInteger(S, QStringLiteral("cidf"), 0);
    P.ModePDFA = Ini.ReadInteger(S, QStringLiteral("pfam"), 0);
    P.Modes = Ini.ReadInteger(S, QStringLiteral("cbtto"), 0);
    P.Auteur = Ini.ReadString(S, QStringLiteral("info1"), QString());
    P.Producteur = Ini.ReadString(S, QStringLiteral("info2"), QString());
    P.Titre = Ini.ReadString(S, QStringLiteral("info3"), QString());
    P.Sujet = Ini.ReadString(S, QStringLiteral("info4"), QString());
    P.MotsCles = Ini.ReadString(S, QStringLiteral("info5"), QString());
    P.Crypter = Ini.ReadBool(S, QStringLiteral("encry"), false);
    P.AutoriserImpression = Ini.ReadBool(S, QStringLiteral("enc1a"), false);
    P.AutoriserChangements = Ini.ReadBool(S, QStringLiteral("enc1b"), false);
    P.AutoriserCopie = Ini.ReadBool(S, QStringLiteral("enc1c"), false);
    P.AutoriserFormulaires = Ini.ReadBool(S, QStringLiteral("enc1d"), false);
    P.LongueurCle = Ini.ReadInteger(S, QStringLiteral("enc4"), 0);
    P.FichierEntree = Ini.ReadString(S, QStringLiteral("fi1"), QString());
    P.ModeFichierEntree = Ini.ReadInteger(S, QStringLiteral("fi2"), 0);
}

// The keys mirror LireIniPDF one for one; FileName, AutoLaunch, Date and the passwords are not
// written.
void EcrireIniPDF(TCAOIniFile& Ini, const QString& S, const TParametresPDF& P)
{
    Ini.WriteInteger(S, QStringLiteral("csm"), P.Compression);
    Ini.WriteInteger(S, QStringLiteral("esm"), P.Encodage);
    Ini.WriteInteger(S, QStringLiteral("pm"), P.ModePage);
    Ini.WriteInteger(S, QStringLiteral("pl"), P.DispositionPage);
    Ini.WriteInteger(S, QStringLiteral("fm"), P.ModePolice);
    Ini.WriteBool(S, QStringLiteral("ct"), P.Vignettes);
    Ini.WriteBool(S, QStringLiteral("co"), P.Signets);
    Ini.WriteBool(S, QStringLiteral("cjpg"), P.ConvertirJPEG);
    Ini.WriteInteger(S, QStringLiteral("cidf"), P.ModeCID);
    Ini.WriteInteger(S, QStringLiteral("pfam"), P.ModePDFA);
    Ini.WriteInteger(S, QStringLiteral("cbtto"), P.Modes);
    Ini.WriteString(S, QStringLiteral("info1"), P.Auteur);
    Ini.WriteString(S, QStringLiteral("info2"), P.Producteur);
    Ini.WriteString(S, QStringLiteral("info3"), P.Titre);
    Ini.WriteString(S, QStringLiteral("info4"), P.Sujet);
    Ini.WriteString(S, QStringLiteral("info5"), P.MotsCles);
    Ini.WriteBool(S, QStringLiteral("encry"), P.Crypter);
    Ini.WriteBool(S, QStringLiteral("enc1a"), P.AutoriserImpression);
    Ini.WriteBool(S, QStringLiteral("enc1b"), P.AutoriserChangements);
    Ini.WriteBool(S, QStringLiteral("enc1c"), P.AutoriserCopie);
    Ini.WriteBool(S, QStringLiteral("enc1d"), P.AutoriserFormulaires);
    Ini.WriteInteger(S, QStringLiteral("enc4"), P.LongueurCle);
    Ini.WriteString(S, QStringLiteral("fi1"), P.FichierEntree);
    Ini.WriteInteger(S, QStringLiteral("fi2"), P.ModeFichierEntree);
    // A password in a plain settings file is no secret at all.
    Ini.DeleteKey(S, QStringLiteral("enc2"));
    Ini.DeleteKey(S, QStringLiteral("enc3"));
}

void LireIniPDF(const QString& Fichier, const QString& Section, TParametresPDF& P)
{
    const TCAOIniFile ini(Fichier);
    LireIniPDF(ini, Section, P);
}

// Returns whatever UpdateFile reports about writing the file back.
bool EcrireIniPDF(const QString& Fichier, const QString& Section, const TParametresPDF& P)
{
    TCAOIniFile ini(Fichier);
    EcrireIniPDF(ini, Section, P);
    return ini.UpdateFile();
}

void RetenirMotsDePassePDF(const TParametresPDF& P)
{
    // Both are replaced, empty ones included, so passwords cleared in a dialog are forgotten for
    // the rest of the run too.
    MotsDePassePDFSession() = {P.MotDePasseUtilisateur, P.MotDePasseProprietaire};
}

void RappelerMotsDePassePDF(TParametresPDF& P)
{
    P.MotDePasseUtilisateur = MotsDePassePDFSession().Utilisateur;
    P.MotDePasseProprietaire = MotsDePassePDFSession().Proprietaire;
}

bool ProtectionPDFSansMotDePasse(const TParametresPDF& P)
{
    // True only when both passwords are empty; one known password is enough to make it false.
    return P.Crypter && P.MotDePasseUtilisateur.isEmpty() && P.MotDePasseProprietaire.isEmpty();
}

PdfFinishOptions OptionsFinitionPDF(const TParametresPDF& P, const QStringList& ASignets)
{
    PdfFinishOptions o;
    // The form's "Producteur" line names the program that made the file; the
    // setting called producer is shown as, and written as, its creator.
    o.Producer = NomLogiciel(QV) + QStringLiteral(" / ") + TexteVersionLogiciel(VersionLogiciel);
    o.Creator = P.Producteur;
    o.Author = P.Auteur;
    o.Title = P.Titre;
    o.Subject = P.Sujet;
    o.Keywords = P.MotsCles;
    o.Date = P.Date;
    // Without the option the bookmarks stay empty, even though the page titles were gathered.
    if (P.Signets)
        o.Bookmarks = ASignets;
    using Mode = PdfFinishOptions::PageMode;
    using Disposition = PdfFinishOptions::PageLayout;
    static constexpr std::array<Mode, 4> modes{Mode::None, Mode::Outlines, Mode::Thumbnails, Mode::FullScreen};
    static constexpr std::array<Disposition, 5> dispositions{Disposition::Default, Disposition::SinglePage,
                                                             Disposition::OneColumn, Disposition::TwoColumnLeft,
                                                             Disposition::TwoColumnRight};
    // A value out of range, from a hand-edited file, is the viewer's choice.
    if (P.ModePage >= 0 && P.ModePage < int(modes.size()))
        o.Mode = modes[size_t(P.ModePage)];
    if (P.DispositionPage >= 0 && P.DispositionPage < int(dispositions.size()))
        o.Layout = dispositions[size_t(P.DispositionPage)];
    // Case 0 turns compression off. Case 1 uses the strongest Flate with object streams. Case 2
    // uses fast Flate alone. Case 3, and any other value such as -1 or 7, uses fast Flate with
    // object streams.
    switch (P.Compression) {
    case 0:
        o.FlateLevel = 0;
        break;
    case 1:
        o.FlateLevel = 9;
        o.ObjectStreams = true;
        break;
    case 2:
        o.FlateLevel = 1;
        break;
    default:
        o.FlateLevel = 1;
        o.ObjectStreams = true;
        break;
    }
    o.Encrypt = P.Crypter;
    o.UserPassword = P.MotDePasseUtilisateur;
    o.OwnerPassword = P.MotDePasseProprietaire;
    o.AllowPrint = P.AutoriserImpression;
    o.AllowModify = P.AutoriserChangements;
    o.AllowCopy = P.AutoriserCopie;
    o.AllowForms = P.AutoriserFormulaires;
    // Only the value 1 gives a 128-bit key; 0 and every other value give 40.
    o.KeyBits = P.LongueurCle == 1 ? 128 : 40;
    o.PdfA1b = P.ModePDFA != 0;
    return o;
}

void PreparerParametresPDF(TParametresPDF& P, const QString& ANomDocument)
{
    if (P.Producteur.isEmpty())
        P.Producteur = NomEditeur();
    if (P.Auteur.isEmpty())
        P.Auteur = QStringLiteral("Qorvela ") + TexteVersionLogiciel(VersionLogiciel);
    QString nom = ANomDocument;
    // With backslashes turned into slashes, "C:\plans\moteur.sch" gives the title "moteur.sch" on
    // every platform.
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The title remembered from the last export names the document exported
    // then: written into this one, a file sent out would name another
    // document, maybe one nobody else is to know of.
    P.Titre = QFileInfo(nom).fileName();
    const QFileInfo f(ANomDocument);
    // The suffix and its dot are cut off: "C:/plans/moteur.sch" gives "C:/plans/moteur.pdf". A
    // name with no suffix just gets ".pdf" added.
    P.FileName = ANomDocument.left(ANomDocument.size() - f.suffix().size() - (f.suffix().isEmpty() ? 0 : 1))
               + QStringLiteral(".pdf");
}

QString NomFichierPDFFeuille(const QString& AFichierChoisi, int Fe)
{
    const QFileInfo f(AFichierChoisi);
    // Only the last suffix goes, so "plan.v2.pdf" keeps "plan.v2".
    const QString base =
        f.suffix().isEmpty() ? AFichierChoisi : AFichierChoisi.left(AFichierChoisi.size() - f.suffix().size() - 1);
    // Fe counts from zero: Fe 0 gives " - Feuille 01.pdf", Fe 9 gives "10" and Fe 99 gives "100".
    return base + QStringLiteral(" - Feuille ") + QStringLiteral("%1").arg(Fe + 1, 2, 10, QLatin1Char('0'))
         + QStringLiteral(".pdf");
}

std::unique_ptr<TSortiePDF> CreerSortiePDFQt()
{
    return std::make_unique<TSortiePDFQt>();
}

// Only references are held; the model, the settings and the output must outlive the export.
TExportPDF::TExportPDF(TModeleImpression& AModele, TParametresPDF& AParametres, TSortiePDF& ASortie)
    : Modele(AModele), Parametres(AParametres), Sortie(ASortie)
{
}

void TExportPDF::PagePDF(const QString& Fichier, int Fe, bool Terminer, bool Commencer)
{
    // An unknown sheet returns at once, without opening or finishing the file even when asked.
    const TFolio* f = Modele.Sch.GetFolio(Fe);
    if (!f)
        return;
    const TInfoImprimante I = Modele.Imprimante.Info();
    LirePageImprimante(I.Orientation, false, Modele.PageI, I);
    Parametres.FileName = Fichier;
    TCadrageImpression c;
    // Without a printer there is no page to fit to: the sheet keeps its own.
    if (Modele.Adapter && I.Presente) {
        const TPage& p = Modele.PageI;
        // The printer page is measured in units ten times finer than the PDF page's tenths of a
        // millimetre; integer division drops the rest.
        SetPDF.PageWidth = p.X / 10;
        SetPDF.PageHeight = p.Y / 10;
        // The working area whole inside the printable area, as on paper.
        c = CadrerAdapte(*f, (p.X - p.mG - p.mD) / 10, (p.Y - p.mH - p.mB) / 10, p.mG / 10, p.mH / 10);
    } else {
        SetPDF.PageWidth = f->DimPage.X / 10;
        SetPDF.PageHeight = f->DimPage.Y / 10;
        c = CadrerMiseEnPage(10.0, 0, 0);
    }
    TEtatDessin e = Modele.EtatImpression(c);
    e.ModeTexte = ModeTextePdf;
    e.HauteurNegative = true;
    e.FacteurHauteurPolice = RapportHauteurPolice;
    if (Commencer) {
        QString erreur;
        if (!Sortie.BeginDoc(Fichier, Parametres, erreur))
            throw EInOutError(QStringLiteral("Impossible d'écrire le fichier PDF ") + Fichier
                              + (erreur.isEmpty() ? QString() : QStringLiteral(": ") + erreur));
    }
    // 254 dots per inch is 10 dots per millimetre, one dot per tenth of a millimetre of the page
    // sizes above.
    SetPDF.Resolution = 254;
    // A sheet without a name still gets a bookmark that says which it is.
    const QString signet = f->Nom.isEmpty() ? QStringLiteral("Feuille %1").arg(Fe + 1) : f->Nom;
    if (Progression)
        Progression->SetTextAction(QStringLiteral("Feuille ") + TexteDeuxChiffres(Fe + 1) + QLatin1Char(' ')
                                   + f->Nom);
    // A null canvas has no reason to report, so the message names only the file.
    Canvas* cv = Sortie.StartPage(SetPDF.PageWidth, SetPDF.PageHeight, SetPDF.Resolution, signet);
    if (!cv)
        throw EInOutError(QStringLiteral("Impossible d'écrire le fichier PDF ") + Fichier);
    DessinerFolioImpression(Modele.Sch, Modele.Listes, Modele.Filtres, Fe, *cv, e, Modele.ParametresSymbole());
    // The page is closed before progress moves on, so an error while drawing leaves the counter on
    // the sheet that failed.
    Sortie.EndPage();
    if (Progression)
        Progression->Inc();
    if (Terminer) {
        QString erreur;
        if (!Sortie.EndDoc(erreur))
            throw EInOutError(QStringLiteral("Impossible d'écrire le fichier PDF ") + Fichier
                              + (erreur.isEmpty() ? QString() : QStringLiteral(": ") + erreur));
    }
}

QString TexteFichiersPDFEcrits(const QStringList& AFichiers)
{
    const QString entete = AFichiers.size() == 1 ? QStringLiteral("Le fichier PDF a été créé:\r")
                                                 : QStringLiteral("Les fichiers PDF ont été créés:\r");
    // Each file goes on its own line after the heading, with '\r' as the line break, as in the
    // program's other messages.
    return entete + AFichiers.join(QLatin1Char('\r'));
}

QStringList TExportPDF::Exporter(const QString& AFichierChoisi, bool AParFeuille)
{
    const TSetFolio& set = Modele.SetFolio;
    // An empty set is told to the user and writes nothing.
    if (IsSetFolioVide(set)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille"));
        return {};
    }
    QStringList ecrits;
    if (Progression)
        Progression->SetMax(NombreFolioDuSet(set));
    try {
        if (!AParFeuille) {
            const int premier = PremierFolioDuSet(set);
            const int dernier = DernierFolioDuSet(set);
            const int n = NombreFolioDuSet(set);
            if (n == 1) {
                PagePDF(AFichierChoisi, premier, true, true);
            } else {
                PagePDF(AFichierChoisi, premier, false, true);
                // Between the first and the last sheet only those in the set are drawn. With the
                // set {2, 5, 7}, sheet 2 opens the file, 5 is drawn in the loop and 7 finishes it.
                // With two sheets the loop never runs.
                for (int fe = premier + 1; n > 2 && fe < dernier; ++fe)
                    if (IsFolioDansSet(fe, set))
                        PagePDF(AFichierChoisi, fe, false, false);
                PagePDF(AFichierChoisi, dernier, true, false);
            }
            ecrits << AFichierChoisi;
            return ecrits;
        }
        QStringList noms, existants;
        QList<int> feuilles;
        // Every name is built and checked before any file is written, so refusing to replace them
        // writes nothing at all.
        for (int fe = 0; fe <= FolioMaxParcours; ++fe)
            if (IsFolioDansSet(fe, set)) {
                feuilles << fe;
                noms << NomFichierPDFFeuille(AFichierChoisi, fe);
                if (QFileInfo::exists(noms.last()))
                    existants << noms.last();
            }
        if (!existants.isEmpty()
            && AfficherMessage(QStringLiteral("Ces fichiers existent déjà:\r") + existants.join(QLatin1Char('\r'))
                                   + QStringLiteral("\r\rVoulez-vous les remplacer ?"),
                               mtConfirmation, mbYesNo)
                   != mrYes)
            return {};
        for (int i = 0; i < feuilles.size(); ++i) {
            // Each sheet opens and finishes its own file in one call.
            PagePDF(noms[i], feuilles[i], true, true);
            ecrits << noms[i];
        }
    } catch (const EInOutError& e) {
        // Drops the document left open by the failing call; when none is open this only resets the
        // output.
        Sortie.Abandonner();
        AfficherMessage(e.Message(), mtError, mbOK);
        return {};
    }
    return ecrits;
}
