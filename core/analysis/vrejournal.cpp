/*
 * Turns a check's result into journal calls: the heading's first three lines become title,
 * subtitle and error heading, the rest plain text, then each finding becomes an entry with its
 * link.
 */
#include "core/analysis/vrejournal.h"

#include "core/foundation/journal.h"

void EcrireJournalVRE(TJournal& J, const TResultatVRE& AResultat)
{
    const QStringList& e = AResultat.Entete;
    // The heading's lines: the operation, the sheets, the file, then the rules.
    const QString operation = e.value(0);
    J.Titre(operation, e.value(1));
    J.SousTitre(e.value(2), QString());
    J.InitErreurs(operation);
    for (qsizetype i = 3; i < e.size(); ++i) {
        if (e[i].isEmpty())
            J.LigneVide();
        else
            J.Texte(e[i], clBlack, i == 3 ? TFontStyles{fsBold} : TFontStyles());
    }
    for (const TVRE& v : AResultat.Constats) {
        if (v.Tipe == TVREType::stop)
            J.AjouterErreurFatale1(false, v.TexteJournal());
        else
            J.AjouterAvertissement1(false, v.TexteJournal());
        // The link carries the finding's final number.
        J.Lien_VRE(v.Index);
    }
    J.BilanErreurs();
}
