// The texts a document gives of its sheets and sets of sheets, the field texts
// of its texts and title blocks, and its image files and links.

#include "core/model/document/schema.h"

#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/foundation/textsfilenames.h"
#include "core/platform/messages.h"

#include <QDateTime>

namespace {

// Formats the current local date and time with a QDateTime pattern; the quoted parts such as '/'
// and 'h' are copied as literal text.
QString Maintenant(const QString& format)
{
    return QDateTime::currentDateTime().toString(format);
}

// Trailing blanks, "+", "," and "." go before the final ".".
QString SansFinDeListe(QString t)
{
    // A text of one character or less is returned untouched, so a lone "." stays. A longer text
    // loses every trailing blank, "+", "," and "." in turn; for example, "2, 5, ." becomes "2, 5".
    if (t.size() <= 1)
        return t;
    while (!t.isEmpty()) {
        const QChar c = t.back();
        if (c != QLatin1Char(' ') && c != QLatin1Char('+') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            break;
        t.chop(1);
    }
    return t;
}

} // namespace

// --- Sheet texts -------------------------------------------------------------------

void TSchema::TexteFolio(int AFolio, int ACode, QString& AResult) const
{
    // The 0-based index is shown 1-based, and the widening keeps AFolio + 1 from overflowing. Any
    // code other than 1 or 2 leaves AResult as it was.
    const QString n = QString::number(static_cast<long long>(AFolio) + 1);
    if (ACode == 1)
        AResult = QStringLiteral("Feuille ") + n;
    else if (ACode == 2)
        AResult = QStringLiteral("Feuille: ") + n;
}

QString TSchema::TexteFolioVisible(int ACode) const
{
    // Nothing is shown when the active sheet index Dive.FActif is not a valid sheet.
    if (!FolioValide(Dive.FActif))
        return QString();
    // With active index 2 out of 7 sheets, base is "3/7". Code 0 adds " - " and the sheet's name,
    // code 1 returns base alone, and any other code gives an empty text.
    const QString base = QString::number(Dive.FActif + 1) + QLatin1Char('/') + QString::number(ListFo.Count());
    if (ACode == 0)
        return base + QStringLiteral(" - ") + ListFo.Folio(Dive.FActif)->Nom;
    if (ACode == 1)
        return base;
    return QString();
}

QString TSchema::TexteFolioPublic(int AFolio) const
{
    // For example, index 0 of a sheet named "Plan" gives "1 - Plan".
    return QString::number(static_cast<long long>(AFolio) + 1) + QStringLiteral(" - ") + ListFo.NomFolio(AFolio);
}

QString TSchema::NumeroFolio(int AFolio) const
{
    // An index that FolioValide rejects gives the word "Erreur" in place of a number.
    return FolioValide(AFolio) ? QString::number(AFolio + 1) : QStringLiteral("Erreur");
}

QString TSchema::NouveauNumeroFolio() const
{
    // The sheet count plus one, formatted by TexteDeuxChiffres: the number the next sheet would
    // take.
    return TexteDeuxChiffres(ListFo.Count() + 1);
}

QString TSchema::TexteSetFolio(const TSetFolio& ASetF, int ACode, int ANbFolio) const
{
    QStringList L;
    // Members are gathered only in 0..FolioMaxParcours, in ascending order, so a member above 3000
    // that the set holds is not listed.
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, ASetF))
            L << NumeroFolio(k);
    const int m = L.size();
    // Joins the numbers with ", ", strips the tail with SansFinDeListe and, when asked, adds a
    // final "."; an empty set gives an empty text.
    auto liste = [&](bool pointFinal) {
        if (m == 0)
            return QString();
        const QString t = SansFinDeListe(L.join(QStringLiteral(", ")));
        return pointFinal ? t + QLatin1Char('.') : t;
    };
    // Starts with "m/ANbFolio  |  ". Up to four members are named, joined by "+", and that test
    // comes before the full-set test, so 3 sheets out of 3 give "Feuilles 1+2+3" rather than
    // "Toutes". For example, members 0 and 2 out of 5 give "2/5  |  Feuilles 1+3".
    auto resume = [&]() {
        QString t = QString::number(m) + QLatin1Char('/') + QString::number(ANbFolio) + QStringLiteral("  |  ");
        if (m == 0)
            t += QStringLiteral("Aucune");
        else if (m == 1)
            t += QStringLiteral("Feuille ") + L.join(QLatin1Char('+'));
        else if (m <= 4)
            t += QStringLiteral("Feuilles ") + L.join(QLatin1Char('+'));
        else if (m == ANbFolio)
            t += QStringLiteral("Toutes");
        else
            t += QStringLiteral("[Sélection]");
        return t;
    };
    // Codes 0 and 5 differ only by the final point. Code 1 replaces the empty and full cases with
    // words. Codes 3 and 4 put a label before resume, plural when m is at least 2. Any other code
    // gives an empty text.
    switch (ACode) {
    case 0:
        return liste(true);
    case 5:
        return liste(false);
    case 1:
        if (m == 0)
            return QStringLiteral("[Aucune]");
        if (m == ANbFolio)
            return QStringLiteral("Toutes");
        return liste(true);
    case 2:
        return resume();
    case 3:
        return (m >= 2 ? QStringLiteral("Visibles") : QStringLiteral("Visible")) + QStringLiteral(": ") + resume();
    case 4:
        return (m >= 2 ? QStringLiteral("Sélectionnées") : QStringLiteral("Sélectionnée")) + QStringLiteral(": ") +
               resume();
    default:
        return QString();
    }
}

QString TSchema::TexteSetFolio_1(const TSetFolio& ASetFolio) const
{
    // The code-2 summary of the set against all the document's sheets, wrapped in parentheses.
    return QStringLiteral("( ") + TexteSetFolio(ASetFolio, 2, ListFo.Count()) + QStringLiteral(" )");
}

QString TSchema::TexteSetFolioPublic(const TSetFolio& ASetFolio) const
{
    QList<int> membres;
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, ASetFolio))
            membres << k;
    const QChar cr = QLatin1Char('\r');
    QString t;
    // Beyond 20 members, the text shows the first 11, then a "   .../..." line between empty
    // lines, then the last member. Every entry starts with a carriage return, so the text opens
    // with one; for example, 25 members give 11 entries, the gap and the 25th.
    if (membres.size() > 20) {
        for (int i = 0; i < 11; ++i)
            t += cr + TexteFolioPublic(membres.at(i));
        t += cr;
        t += cr + QStringLiteral("   .../...");
        t += cr;
        t += cr + TexteFolioPublic(membres.last());
    } else {
        for (int k : membres)
            t += cr + TexteFolioPublic(k);
    }
    return t;
}

QString TSchema::TexteItemFolio(int AFolio) const
{
    // f is not checked, so AFolio must name an existing sheet. The number shown comes from the
    // sheet's own Ordre(), not from AFolio.
    const TFolio* f = ListFo.Folio(AFolio);
    return TexteNumFolio(f->Ordre(), 0) + QStringLiteral(" - ") + f->Nom;
}

// --- Field texts ------------------------------------------------------------------

QString TSchema::TexteChampDyn(const TTexte& T, int CodeChamp, int AFolio) const
{
    // n is the 1-based sheet number and nb the sheet count; codes 0..2 format n and codes 3..5
    // format nb, plainly, through TexteDeuxChiffres and through TexteTroisChiffres.
    const int n = AFolio + 1;
    const int nb = ListFo.Count();
    switch (CodeChamp) {
    case 0:
        return QString::number(n);
    case 1:
        return TexteDeuxChiffres(n);
    case 2:
        return TexteTroisChiffres(n);
    case 3:
        return QString::number(nb);
    case 4:
        return TexteDeuxChiffres(nb);
    case 5:
        return TexteTroisChiffres(nb);
    case 6:
        return ListFo.NomFolio(AFolio);
    case 7:
        return Maintenant(QStringLiteral("dd'/'MM'/'yyyy"));
    case 8:
        return Maintenant(QStringLiteral("MM'/'yyyy"));
    case 9:
        return Maintenant(QStringLiteral("yyyy"));
    case 10:
        return Maintenant(QStringLiteral("hh'h'mm"));
    case 11:
        return FileName;
    case 12:
        return NomFichierSeul(FileName);
    case 13:
        return NomFichierSansExtension(FileName);
    case 14:
    case 15:
    case 16:
    case 18:
    case 19:
    case 20:
        // These codes return the text already stored in the object.
        // ActualiserTexteChampActualisable refreshes codes 18..20 through TexteChampStat instead.
        return T.Text[0];
    case 17:
        return TexteDuree(Compteur.Compteur);
    default:
        // Every code not listed, negative ones included, gives the program's name.
        return NomLogiciel(static_cast<TSoft>(TypeLogiciel));
    }
}

QString TSchema::TexteChampStat(int CodeChamp) const
{
    // Codes 14..16 and 18..20 give the same date, month or year; any other code gives the
    // program's name.
    switch (CodeChamp) {
    case 14:
    case 18:
        return Maintenant(QStringLiteral("dd'/'MM'/'yyyy"));
    case 15:
    case 19:
        return Maintenant(QStringLiteral("MM'/'yyyy"));
    case 16:
    case 20:
        return Maintenant(QStringLiteral("yyyy"));
    default:
        return NomLogiciel(static_cast<TSoft>(TypeLogiciel));
    }
}

void TSchema::ActualiserTexteChamp()
{
    // Only texts with a field code, meaning IndexChamp is not -1, are rewritten. The static_cast
    // relies on ListT holding texts only.
    for (TObjet* o : ListT) {
        auto* t = static_cast<TTexte*>(o);
        if (t->IndexChamp != -1)
            t->Text[0] = TexteChampDyn(*t, t->IndexChamp, t->Folio());
    }
    // Title-block texts are filled for the sheet that owns them, so the loop index k, not the
    // text's own sheet, is passed as the sheet.
    for (int k = 0; k < ListFo.Count(); ++k) {
        const TListTexte& cartouche = ListFo.Folio(k)->LCartoucheTex;
        for (TObjet* o : cartouche) {
            auto* t = static_cast<TTexte*>(o);
            if (t->IndexChamp != -1)
                t->Text[0] = TexteChampDyn(*t, t->IndexChamp, k);
        }
    }
}

void TSchema::ActualiserTexteChampActualisable()
{
    for (TObjet* o : ListT) {
        auto* t = static_cast<TTexte*>(o);
        // Only codes 18..20 are refreshed; codes 14..16 keep the text they were first given.
        if (t->IndexChamp >= 18 && t->IndexChamp <= 20)
            t->Text[0] = TexteChampStat(t->IndexChamp);
    }
}

// --- Images and links ----------------------------------------------------------------

void TSchema::ListeImage(QStringList& SLResult) const
{
    // The sheets' images come first, then those of the image list, both put into SLResult.
    ListFo.ListeImage(SLResult);
    ListLo.ListeImage(SLResult);
}

int TSchema::NbImageValide() const
{
    return ListFo.NbImageValide() + ListLo.NbImageValide();
}

int TSchema::VerifierFichierImage()
{
    TJournal& journal = HTMLJournal();
    const QString operation = QStringLiteral("Vérification de la présence des fichiers images");
    // Right after a reading with remarks, the page that lists them goes on.
    if (RemarquesLecture.isEmpty()) {
        journal.EffacerTout();
        journal.SetEnTete(QV, FileName, operation);
    }
    journal.Titre(operation, FileName);

    QStringList rapport;
    QStringList absents;
    QStringList refus;
    // The missing count adds up the image list and each sheet's title-block images, the latter
    // prefixed "Cartouche: ". rapport, absents and refus gather lines across all these calls.
    int manquants = ListLo.VerifierFichierImage(FileName, QString(), &rapport, &absents, &refus);
    for (int k = 0; k < ListFo.Count(); ++k)
        manquants += ListFo.Folio(k)->LCartoucheLog.VerifierFichierImage(FileName, QStringLiteral("Cartouche: "),
                                                                          &rapport, &absents, &refus);
    const TFontStyles gras{fsBold};
    // A picture the program refused (too large, not a picture) shows as an
    // empty frame: the journal names it with the reason, each first line of
    // three in red.
    for (qsizetype i = 0; i < refus.size(); ++i) {
        if (i % 3 == 0)
            journal.Texte(refus.at(i), clRed, gras);
        else
            journal.Texte(refus.at(i), clBlack, TFontStyles());
    }
    // A clean result gives the green line. Missing files give the report, the list of absent files
    // and a warning box. Refusals alone add nothing here, having been written just above.
    if (manquants == 0 && refus.isEmpty()) {
        journal.Texte(QStringLiteral("Tous les fichiers images sont présents"), clGreen, gras);
    } else if (manquants > 0) {
        for (const QString& ligne : rapport) {
            if (ligne.contains(QStringLiteral("Fichier non trouvé")))
                journal.Texte(ligne, clRed, gras);
            else
                journal.Texte(ligne, clBlack, TFontStyles());
        }
        if (!absents.isEmpty()) {
            journal.SousTitre(QStringLiteral("Synthèse: Liste des fichiers images absents"), QString());
            journal.Texte(QStringLiteral("Liste des fichiers images absents ( ") + QString::number(absents.size()) +
                              QStringLiteral(" ) : "),
                          clBlack, gras);
            for (const QString& f : absents)
                journal.Texte(f, clBlack, TFontStyles());
        }
        // The warning box appears only when files are missing, never for refused pictures alone.
        AfficherMessage(QStringLiteral("Nombre de fichiers images introuvables: ") + QString::number(manquants) +
                            QStringLiteral("\rConsulter le Journal pour plus de détails.\r\rRappel : Les fichiers "
                                           "images ne sont pas inclus dans le schéma,\ret doivent donc être dans le "
                                           "même dossier que le schéma."),
                        mtWarning, mbOK);
    }
    // The journal's end is flagged when any file is missing or refused, yet the value returned
    // counts only the missing files.
    journal.TerminerFin(manquants > 0 || !refus.isEmpty());
    return manquants;
}

void TSchema::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultI,
                           TListObjet& LResultS)
{
    // Symbols report into LResultS; the image list and every sheet's title-block images report
    // into LResultI.
    ListS.ModifierLien(OldFileName, NewFileName, LResultS);
    ListLo.ModifierLien(OldFileName, NewFileName, LResultI);
    for (TObjet* o : ListFo)
        static_cast<TFolio*>(o)->LCartoucheLog.ModifierLien(OldFileName, NewFileName, LResultI);
}
