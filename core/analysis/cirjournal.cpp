/*
 * Replays the circuit writer's journal entries into a TJournal in their order. Each style maps to
 * a colour and weight, or to a counted entry that goes through the journal's own counters, so
 * those counters follow the writer's. The report ends with the journal's summary.
 */
#include "core/analysis/cirjournal.h"

#include "core/foundation/journal.h"

void EcrireJournalCIR(TJournal& J, const TResultatCIR& AResultat)
{
    for (const TLigneJournalCIR& l : AResultat.Journal) {
        const QString t1 = l.Textes.value(0);
        switch (l.Style) {
        case TStyleJournalCIR::Titre:
            J.Titre(t1, l.Textes.value(1));
            // The heading's first text also starts the error accounting, so the counts that
            // BilanErreurs sums up at the end begin at this operation's heading.
            J.InitErreurs(t1);
            break;
        case TStyleJournalCIR::SousTitre:
            J.SousTitre(t1, QString());
            break;
        case TStyleJournalCIR::Texte:
            J.Texte(l.Textes, clBlack, TFontStyles());
            break;
        case TStyleJournalCIR::Gras:
            J.Texte(l.Textes, clBlack, TFontStyles{fsBold});
            break;
        case TStyleJournalCIR::RougeGras:
            J.Texte(l.Textes, clRed, TFontStyles{fsBold});
            break;
        case TStyleJournalCIR::VertGras:
            J.Texte(l.Textes, clGreen, TFontStyles{fsBold});
            break;
        case TStyleJournalCIR::Vide:
            J.LigneVide();
            break;
        case TStyleJournalCIR::Fatale:
            // Three texts or more take the three-line form, and texts past the third are unused;
            // fewer texts are joined with blanks onto one line, so {"a","b"} gives "a b".
            if (l.Textes.size() >= 3)
                J.AjouterErreurFatale3(false, t1, l.Textes[1], l.Textes[2]);
            else
                J.AjouterErreurFatale1(false, l.Textes.join(QLatin1Char(' ')));
            break;
        case TStyleJournalCIR::Avertissement:
            if (l.Textes.size() >= 3)
                J.AjouterAvertissement3(false, t1, l.Textes[1], l.Textes[2]);
            else
                J.AjouterAvertissement1(false, l.Textes.join(QLatin1Char(' ')));
            break;
        }
    }
    J.BilanErreurs();
}
