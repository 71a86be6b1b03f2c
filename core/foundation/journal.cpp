/*
 * Builds the journal page as HTML lines in memory, writes it to a file in the journal folder and
 * tells an observing window, through signals, what to show; it also keeps the error counters of
 * the operation in progress. ChargerEnTeteHTML starts an empty page from the header template,
 * SetEnTete opens a report, the line writers and AjouterErreur append rows, BilanErreurs reads the
 * counters and Terminer writes the file. The counters live in the global ErreurJournal, shared by
 * every TJournal, while the lines, the insertion point and the folder belong to each instance. The
 * free functions at the end forward to the single instance HTMLJournal returns.
 */
#include "core/foundation/journal.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/records.h"
#include "core/foundation/textsdates.h"
#include "core/platform/checked.h"
#include "core/platform/fileoperation.h"
#include "core/platform/messages.h"
#include "core/platform/systemfolders.h"
#include "core/platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

TErreur ErreurJournal;

const QString NomEnTeteJournal = QStringLiteral("Journal_EnTete.htm");
const QStringList IconesJournal = {
    QStringLiteral("Journal_Jo.png"),    QStringLiteral("Journal_Fa.png"), QStringLiteral("Journal_Er.png"),
    QStringLiteral("Journal_Av.png"),    QStringLiteral("Journal_Bilan.png"),
    QStringLiteral("Coche_verte.png"),
};

namespace {

constexpr TColor Rouge = 255;
constexpr TColor Vert = 0x008000;
constexpr TColor Noir = 0;

const QString Retour = QStringLiteral("\r");

// Stored names may carry either separator.
qsizetype DernierSeparateur(const QString& chemin)
{
    // Either index may be -1; the larger wins, so "dir/sub\f.htm" gives 7 and a name without any
    // separator gives -1.
    return std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
}

// With the example above, mid(8) is "f.htm"; with no separator, mid(0) keeps the whole name.
QString SansDossier(const QString& chemin)
{
    return chemin.mid(DernierSeparateur(chemin) + 1);
}

// An empty folder stays empty, so SetDossier("") leaves Dossier() free to choose the default
// instead of getting "/".
QString AvecSeparateurFinal(QString dossier)
{
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    return dossier;
}

// mkpath also succeeds on a folder that already exists, so this tests whether it exists or can be
// made, and can be written to.
bool DossierUtilisable(const QString& dossier)
{
    return !dossier.isEmpty() && QDir().mkpath(dossier) && DossierInscriptible(dossier);
}

// A kind of error row: its counter in ErreurJournal, its row class and icon, the
// words before its number.
struct GenreErreur {
    // A pointer to member, so that one AjouterErreur can raise whichever of the three counters the
    // kind names.
    int TErreur::TNombre::*compteur;
    // Passed to Tableau as the row's class: fatal and important rows share 1 and differ only by
    // icon and words.
    int classe;
    QString icone;
    QString libelle;
};

const GenreErreur GenreFatale{&TErreur::TNombre::Fatale, 1, QStringLiteral("Journal_Fa.png"),
                              QStringLiteral("Erreur fatale n° ")};
const GenreErreur GenreImportante{&TErreur::TNombre::Importante, 1, QStringLiteral("Journal_Er.png"),
                                  QStringLiteral("Erreur importante n° ")};
const GenreErreur GenreAvertissement{&TErreur::TNombre::Avertissement, 2, QStringLiteral("Journal_Av.png"),
                                     QStringLiteral("Avertissement n° ")};

// One more error of its kind, counted, then its row: the number line (after the
// number of points to check when AFlag), then the caller's lines.
void AjouterErreur(TJournal& journal, const GenreErreur& genre, bool AFlag, QStringList lignes)
{
    // The number shown is the count after the increment: the first fatal error of an operation
    // reads "Erreur fatale n° 1".
    int& compteur = ErreurJournal.Nombre.*genre.compteur;
    ++compteur;
    const QString numero = genre.libelle + IntToStr(compteur);
    // The total is taken after the increment, so it includes this row: with 2 warnings already
    // counted, a first important error with AFlag reads "3 - Erreur importante n° 1".
    lignes.prepend(AFlag ? IntToStr(NombrePointsAVerifier()) + QStringLiteral(" - ") + numero : numero);
    const int classe = genre.classe;
    const QString& icone = genre.icone;
    journal.LigneVide();
    // Callers pass 1 to 4 lines, so with the number line the list holds 2 to 5; the default case
    // takes the 5-line row.
    switch (lignes.size()) {
    case 2: journal.Tableau(classe, icone, lignes[0], lignes[1]); break;
    case 3: journal.Tableau(classe, icone, lignes[0], lignes[1], lignes[2]); break;
    case 4: journal.Tableau(classe, icone, lignes[0], lignes[1], lignes[2], lignes[3]); break;
    default: journal.Tableau(classe, icone, lignes[0], lignes[1], lignes[2], lignes[3], lignes[4]); break;
    }
}

} // namespace

// Tries the shared data folder, then the user's local data folder, then the run's temporary
// folder; each folder returned ends with "/".
QString DossierJournalDefaut()
{
    const QString sousDossier = QStringLiteral("journal/");
    const QString donnees = DossierDonneesCommun() + sousDossier;
    if (DossierUtilisable(donnees))
        return donnees;
    const QString utilisateur = DossierSpecialDonnees(CSIDL_LOCAL_APPDATA) + sousDossier;
    if (DossierUtilisable(utilisateur))
        return utilisateur;
    // Last, the run's own folder: a folder of a fixed name in the shared
    // temporary folder could be made beforehand by another user, who would
    // then read and write the reports.
    const QString run = DossierTemporaire();
    // Without a run folder the result stays empty instead of becoming the relative "journal/".
    if (run.isEmpty())
        return run;
    const QString temporaire = run + sousDossier;
    QDir().mkpath(temporaire);
    return temporaire;
}

// Only the first "<img" of a line is read, and the name runs from the first quote after it to the
// line's first ".png": `<img src="Journal_Er.png">` gives "Journal_Er.png". A line whose first
// ".png" comes before that quote is skipped.
QStringList ListeImagesJournal(const QStringList& html)
{
    QStringList noms;
    const QString balise = QStringLiteral("<img");
    const QString png = QStringLiteral(".png");
    for (const QString& ligne : html) {
        const qsizetype img = ligne.indexOf(balise);
        if (img < 0)
            continue;
        const qsizetype guillemet = ligne.indexOf(QLatin1Char('"'), img + balise.size());
        const qsizetype fin = ligne.indexOf(png);
        if (guillemet < 0 || fin < guillemet)
            continue;
        const QString nom = ligne.mid(guillemet + 1, fin + png.size() - guillemet - 1);
        if (!noms.contains(nom))
            noms.append(nom);
    }
    return noms;
}

// True as soon as "MV_VRED" appears: "x MV_VRED12MV_VREF" gives "12", while a link without the
// closing mark still returns true with an empty number.
bool LienConstat(const QString& adresse, QString& numero)
{
    const QString debut = QStringLiteral("MV_VRED");
    const qsizetype d = adresse.indexOf(debut);
    if (d < 0)
        return false;
    const qsizetype apres = d + debut.size();
    const qsizetype f = adresse.indexOf(QStringLiteral("MV_VREF"), apres);
    numero = f < 0 ? QString() : adresse.mid(apres, f - apres);
    return true;
}

JournalClient::JournalClient() = default;
JournalClient::~JournalClient() = default;

TJournal::TJournal(QObject* parent) : QObject(parent) {}

TJournal::~TJournal() = default;

void TJournal::SetDossier(const QString& dossier)
{
    m_dossier = AvecSeparateurFinal(dossier);
}

// m_dossier is mutable so that this const getter can store the default at first use; later calls
// keep that folder.
QString TJournal::Dossier() const
{
    if (m_dossier.isEmpty())
        m_dossier = DossierJournalDefaut();
    return m_dossier;
}

QString TJournal::FichierEnTeteJournal() const
{
    return Dossier() + NomEnTeteJournal;
}

QString TJournal::FichierJournal() const
{
    // One journal file per program type, named after the program the TypeLogiciel global selects,
    // in the journal folder.
    return Dossier() + QStringLiteral("Journal_") + NomLogiciel(static_cast<TSoft>(TypeLogiciel))
           + QStringLiteral(".htm");
}

void TJournal::SetChild(JournalClient* child)
{
    m_child = child;
    // The weak pointer follows the child's own shared counter: once the child is destroyed it
    // expires, and Child() returns null instead of the stale pointer.
    m_vieChild = child ? std::weak_ptr<int>(child->m_vie) : std::weak_ptr<int>();
}

JournalClient* TJournal::Child() const
{
    return m_vieChild.expired() ? nullptr : m_child;
}

void TJournal::SetChrono(ChronoJournal* chrono)
{
    m_chrono = chrono;
}

QStringList TJournal::PageComplete() const
{
    // The closing tags go on a copy only; HTML itself stays open, so that more lines can be
    // appended after a finished report.
    QStringList page = HTML;
    page << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page;
}

void TJournal::ChargerEnTeteHTML()
{
    // A page that already holds lines, such as a report being appended to, keeps them: the header
    // is loaded only into an empty page.
    if (!HTML.isEmpty())
        return;
    const QString modele = FichierEnTeteJournal();
    QStringList lignes;
    // A template that is missing, unreadable or empty falls through to the minimal page below.
    if (QFileInfo(modele).isFile() && ChargerLignes(modele, lignes) && !lignes.isEmpty()) {
        HTML = lignes;
        return;
    }
    HTML << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<body>");
    // The error row goes onto the bare page and into ErreurJournal; m_erreursEnTete lets the
    // InitErreurs that follows keep counting it.
    AjouterErreurImportante4(true, modele + QStringLiteral(": "), QStringLiteral("Ce fichier est introuvable"),
                             QStringLiteral("Ce Journal n'est donc pas formaté normalement,"),
                             QStringLiteral("et son affichage est simplifié."));
    ++m_erreursEnTete;
}

// Resets everything that belongs to the page, including the header's error count and what the
// window shows; ErreurJournal is left to InitErreurs.
void TJournal::EffacerTout()
{
    HTML.clear();
    PositionInsertion = 0;
    m_erreursEnTete = 0;
    m_pageMontree = pmAucune;
    emit PageEffacee();
}

void TJournal::SetEnTete(TSoft ASoft, const QString& AFileName, const QString& ANatureOperation)
{
    // The header template is loaded first, so the report header always follows the page's opening
    // lines.
    ChargerEnTeteHTML();
    if (m_chrono)
        m_chrono->RedemarrerChrono();
    const QString logiciel = NomLogiciel(ASoft);
    const bool sansFichier = AFileName.isEmpty();
    const QString nonLie = QStringLiteral("Opération non liée à un fichier");

    LigneH100_3px();
    Tableau(0, QStringLiteral("Journal_Jo.png"), logiciel + QStringLiteral(": ") + ANatureOperation,
            QStringLiteral("(  ") + (sansFichier ? nonLie : SansDossier(AFileName)) + QStringLiteral(" )"));
    LigneH100_3px();

    const TFontStyles italique{fsItalic};
    Texte(QStringLiteral("  ") + logiciel + QStringLiteral(" ( ") + TexteVersionLogiciel(VersionLogiciel)
              + QStringLiteral(" )"),
          Noir, italique);
    Texte(QStringLiteral("  Opération: ") + ANatureOperation, Noir, italique);
    Texte(QStringLiteral("  Fichier: ") + (sansFichier ? nonLie : AFileName), Noir, italique);
    // Also true for an empty name, so a report without a file shows both the "not linked" line and
    // the "no folder" line.
    if (DernierSeparateur(AFileName) < 0)
        Texte(QStringLiteral("  Dossier: Pas de dossier ( Fichier non encore sauvé )"), Noir, italique);
    Texte(QStringLiteral("  Fichier Journal: ") + FichierJournal(), Noir, italique);
    Texte(QStringLiteral("  ") + TexteDateCreation(DossierCAO.FormatDate), Noir, italique);
    LigneH100_1px();
}

bool TJournal::EcrireFichierJournal()
{
    QString erreur;
    const QString fichier = FichierJournal();
    // The folder is made again before each write; if that fails, the save reports the error.
    QDir().mkpath(Dossier());
    if (SauverListeTexte(PageComplete(), fichier, &erreur))
        return true;
    AfficherMessage(QStringLiteral("Le fichier Journal ne peut pas être écrit:") + Retour + fichier + Retour + Retour
                        + erreur,
                    mtError, mbOK);
    return false;
}

// m_pageMontree is set before the signals, so a window made later shows the page the same way.
// When the file cannot be written, the page is sent from memory with the journal folder as its
// base, so that its icons still load.
bool TJournal::Terminer(bool AShow)
{
    const bool ecrit = EcrireFichierJournal();
    m_pageMontree = ecrit ? pmFichier : pmMemoire;
    if (ecrit)
        emit FichierACharger(QUrl::fromLocalFile(FichierJournal()));
    else
        emit PageACharger(PageComplete().join(QLatin1Char('\n')), QUrl::fromLocalFile(Dossier()));
    if (AShow)
        emit AfficherDemande();
    return ecrit;
}

// The file is written and the page shown before the move to the end is asked for.
bool TJournal::TerminerFin(bool AShow)
{
    const bool ecrit = Terminer(AShow);
    AllerALaFin();
    return ecrit;
}

bool TJournal::EcrireFichierAvecPartage()
{
    return EcrireFichierJournal();
}

void TJournal::RelireFichier()
{
    m_pageMontree = pmFichier;
    emit FichierACharger(QUrl::fromLocalFile(FichierJournal()));
}

void TJournal::Afficher()
{
    emit AfficherDemande();
}

void TJournal::AfficherALaFin()
{
    emit AfficherDemande();
    QCoreApplication::processEvents();
    AllerALaFin();
}

void TJournal::AllerALaFin()
{
    emit FinDemandee();
}

void TJournal::AllerAuDebut()
{
    emit DebutDemande();
}

void TJournal::MemoriserPositionInsertion()
{
    // Notes the current line count: later Texte lines are appended after it, while TexteInsert
    // lines go before them. With 40 lines the position is 40; after 5 more appended lines, an
    // insert goes at index 40 and the position becomes 41.
    PositionInsertion = static_cast<int>(HTML.size());
}

void TJournal::TexteInsert(const QString& ATexte, TColor AColor, TFontStyles AStyle)
{
    // The page may have been emptied since the position was noted.
    PositionInsertion = std::clamp(PositionInsertion, 0, static_cast<int>(HTML.size()));
    HTML.insert(PositionInsertion, ParagrapheHTML(ATexte, AColor, AStyle));
    // Advancing keeps successive inserts in the order they were made.
    ++PositionInsertion;
}

void TJournal::TexteInsert_LigneVide()
{
    // The same bounds as TexteInsert, for the same reason.
    PositionInsertion = std::clamp(PositionInsertion, 0, static_cast<int>(HTML.size()));
    HTML.insert(PositionInsertion, QStringLiteral("<p>&nbsp;</p>"));
    ++PositionInsertion;
}

void TJournal::StopTime()
{
    LigneVide();
    // Without a wait form there is no time to tell.
    const QString duree = m_chrono ? m_chrono->DureeDuCalcul() : QString();
    if (!duree.isEmpty())
        Texte(duree);
    LigneVide();
}

void TJournal::AfficherDecimalSeparator()
{
    SousTitre(QStringLiteral("Information: Configuration du séparateur décimal"),
              QStringLiteral("Paramètres régionaux du système (LC_NUMERIC) / Séparateur décimal"));
    // The decimal separator of the default locale, which follows the system's regional settings
    // unless the program sets another locale.
    const QString separateur = QLocale().decimalPoint();
    QString nom;
    if (separateur == QLatin1String(","))
        nom = QStringLiteral(" ( Virgule )");
    else if (separateur == QLatin1String("."))
        nom = QStringLiteral(" ( Point )");
    else
        nom = QStringLiteral(" ( Autre caractère )");
    Texte(separateur + nom);
}

QString TJournal::CaptionFiche(TSoft ASoft) const
{
    return QStringLiteral("Journal ( ") + NomLogiciel(ASoft) + QStringLiteral(" )");
}

void TJournal::SetCaptionFiche(TSoft ASoft)
{
    emit CaptionChangee(CaptionFiche(ASoft));
}

// A finding link is cancelled even when no document window is left to show it.
bool TJournal::TraiterLien(const QString& adresse)
{
    QString numero;
    if (!LienConstat(adresse, numero))
        return false;
    if (JournalClient* child = Child())
        child->ClickDansJournal(numero);
    return true;
}

bool TJournal::SauverSous(const QString& fichier)
{
    QString erreur;
    // The page is written before any icon is copied, so an icon failure still leaves the page
    // saved.
    if (!SauverListeTexte(PageComplete(), fichier, &erreur)) {
        AfficherMessage(QStringLiteral("Le fichier ne peut pas être écrit:") + Retour + fichier + Retour + Retour
                            + erreur,
                        mtError, mbOK);
        return false;
    }
    // Only the program's own icons are copied: a name taken from the page is
    // never a path that could reach outside the journal folder.
    const QString source = Dossier();
    // The folder of the saved file, ending with "/", so that icon names can be appended directly.
    const QString cible = AvecSeparateurFinal(QFileInfo(fichier).absolutePath());
    QStringList aCopier;
    for (const QString& nom : ListeImagesJournal(HTML))
        if (IconesJournal.contains(nom) && QFileInfo(source + nom).isFile() && !QFileInfo::exists(cible + nom))
            aCopier.append(source + nom);
    if (aCopier.isEmpty())
        return true;
    TShFileOP copie;
    copie.Operation = shCopy;
    copie.FilesList = aCopier;
    copie.Destination = cible;
    copie.Title = QStringLiteral("Copie des images");
    copie.Options = TShFlags{shAllowUndo, shSimpleProgress};
    // The icons are copied together in one file operation that can be undone and shows a simple
    // progress.
    if (copie.Execute())
        return true;
    AfficherAvertissement(QStringLiteral("Erreur lors de la copie des images.") + Retour + Retour
                          + QStringLiteral("Dossier source: ") + source + Retour + QStringLiteral("Dossier cible: ")
                          + cible);
    return false;
}

void TJournal::InitErreurs(const QString& operation)
{
    // The counters are reset here only; ErreurJournal is global, so any page's error rows add to
    // the same operation.
    ErreurJournal.OpEnCours = operation;
    ErreurJournal.AbandonUser = false;
    ErreurJournal.Nombre = TErreur::TNombre();
    // The simplified page's own error row belongs to this operation too.
    ErreurJournal.Nombre.Importante = m_erreursEnTete;
}

// Each of these wrappers passes its lines in order; AjouterErreur adds the number line in front
// and counts the row.
void TJournal::AjouterErreurFatale3(bool AFlag, const QString& L1, const QString& L2, const QString& L3)
{
    AjouterErreur(*this, GenreFatale, AFlag, {L1, L2, L3});
}

void TJournal::AjouterErreurFatale1(bool AFlag, const QString& L1)
{
    AjouterErreur(*this, GenreFatale, AFlag, {L1});
}

void TJournal::AjouterErreurImportante4(bool AFlag, const QString& L1, const QString& L2, const QString& L3,
                                        const QString& L4)
{
    AjouterErreur(*this, GenreImportante, AFlag, {L1, L2, L3, L4});
}

void TJournal::AjouterAvertissement3(bool AFlag, const QString& L1, const QString& L2, const QString& L3)
{
    AjouterErreur(*this, GenreAvertissement, AFlag, {L1, L2, L3});
}

void TJournal::AjouterAvertissement2(bool AFlag, const QString& L1, const QString& L2)
{
    AjouterErreur(*this, GenreAvertissement, AFlag, {L1, L2});
}

void TJournal::AjouterAvertissement1(bool AFlag, const QString& L1)
{
    AjouterErreur(*this, GenreAvertissement, AFlag, {L1});
}

// The total's colour is red for any fatal or important error, the warning colour for warnings
// only, and black for none. With F 0, I 0 and A 2, the total 2 and the closing words use the
// warning colour.
void TJournal::BilanErreurs()
{
    const int F = ErreurJournal.Nombre.Fatale;
    const int I = ErreurJournal.Nombre.Importante;
    const int A = ErreurJournal.Nombre.Avertissement;
    const TFontStyles gras{fsBold};

    LigneVide();
    LigneH100_3px();
    Tableau(0, QStringLiteral("Journal_Bilan.png"), QStringLiteral("Bilan des erreurs & avertissements"),
            QStringLiteral("[ ") + ErreurJournal.OpEnCours + QStringLiteral(" ]"));
    LigneH100_3px();

    if (ErreurJournal.AbandonUser) {
        Texte(QStringLiteral(" - Abandon par l'utilisateur - "), Rouge, gras);
        LigneVide();
    }

    const TColor couleurTotal = F + I > 0 ? Rouge : (A > 0 ? CouleurAvertissement : Noir);
    Texte(QStringLiteral("Nombre de points à vérifier: ") + IntToStr(F + I + A), couleurTotal, gras);
    LigneVide();

    // A count above zero is bold in its kind's colour; zero is green and plain.
    const auto compte = [this, gras](const QString& texte, int n, TColor couleur) {
        if (n > 0)
            Texte(texte + IntToStr(n), couleur, gras);
        else
            Texte(texte + IntToStr(n), Vert, TFontStyles());
    };
    compte(QStringLiteral(" -  Nombre d'erreurs fatales: "), F, Rouge);
    compte(QStringLiteral(" -  Nombre d'erreurs importantes: "), I, Rouge);
    compte(QStringLiteral(" -  Nombre d'avertissements: "), A, CouleurAvertissement);
    LigneVide();

    // Only the most serious kind present writes the closing verdict; the green tick appears only
    // when all three counters are 0.
    if (F > 0) {
        Texte(QStringLiteral("PRESENCE D'ERREURS FATALES:"), Rouge, gras);
        Texte(QStringLiteral("L'opération en cours est inachevée, ou non réalisée."), Rouge, gras);
    } else if (I > 0) {
        Texte(QStringLiteral("PRESENCE D'ERREURS IMPORTANTES:"), Rouge, gras);
        Texte(QStringLiteral("L'opération en cours est achevée,"), Rouge, gras);
        Texte(QStringLiteral("mais une intervention de votre part est requise,"), Rouge, gras);
        Texte(QStringLiteral("et/ou son résultat n'est pas garanti."), Rouge, gras);
    } else if (A > 0) {
        Texte(QStringLiteral("PRESENCE D'AVERTISSEMENTS:"), CouleurAvertissement, gras);
        Texte(QStringLiteral("L'opération en cours est achevée."), CouleurAvertissement, gras);
        Texte(QStringLiteral("(A vous d'ignorer ou non les avertissements)"), CouleurAvertissement, gras);
    } else {
        Tableau_Image(3, QStringLiteral("Coche_verte.png"), QStringLiteral("Opération achevée avec SUCCES"));
        LigneVide();
    }
}

// A function-local static, made at the first call and kept for the whole program; the free
// functions below all write through it.
TJournal& HTMLJournal()
{
    static TJournal journal;
    return journal;
}

int NombrePointsAVerifier()
{
    // The same sum BilanErreurs shows as the number of points to check.
    return ErreurJournal.Nombre.Fatale + ErreurJournal.Nombre.Importante + ErreurJournal.Nombre.Avertissement;
}

void InitErreurs(const QString& operation)
{
    // The free error procedures forward to the program's journal, so their rows land on its page
    // and their counts in ErreurJournal.
    HTMLJournal().InitErreurs(operation);
}

void AjouterErreurFatale3(bool AFlag, const QString& L1, const QString& L2, const QString& L3)
{
    HTMLJournal().AjouterErreurFatale3(AFlag, L1, L2, L3);
}

void AjouterErreurFatale1(bool AFlag, const QString& L1)
{
    HTMLJournal().AjouterErreurFatale1(AFlag, L1);
}

void AjouterErreurImportante4(bool AFlag, const QString& L1, const QString& L2, const QString& L3, const QString& L4)
{
    HTMLJournal().AjouterErreurImportante4(AFlag, L1, L2, L3, L4);
}

void AjouterAvertissement3(bool AFlag, const QString& L1, const QString& L2, const QString& L3)
{
    HTMLJournal().AjouterAvertissement3(AFlag, L1, L2, L3);
}

void AjouterAvertissement2(bool AFlag, const QString& L1, const QString& L2)
{
    HTMLJournal().AjouterAvertissement2(AFlag, L1, L2);
}

void AjouterAvertissement1(bool AFlag, const QString& L1)
{
    HTMLJournal().AjouterAvertissement1(AFlag, L1);
}

void BilanErreurs()
{
    HTMLJournal().BilanErreurs();
}
