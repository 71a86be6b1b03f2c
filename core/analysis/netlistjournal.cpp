/*
 * Writes a netlist writer's journal lines into the journal: the first three by position, each
 * further one in the style its kind selects. A failed writing is then reported in red.
 */
#include "core/analysis/netlistjournal.h"

#include "core/foundation/journal.h"

bool EcrireJournalNetlist(TJournal& J, const TResultatNetlist& AResultat)
{
    const TLignesJournal& l = AResultat.Journal;
    const TFontStyles gras{fsBold};
    // The heading, the file, the sheets concerned.
    J.Titre(l.value(0), l.value(1));
    J.SousTitre(l.value(2), QString());
    for (qsizetype i = 3; i < l.size(); ++i) {
        const std::uint8_t genre = l.Genre(i);
        l.Visiter(i, [&](auto ligne) {
            switch (genre) {
            case lnEtape: J.SousTitre(ligne.toString(), QString()); break;
            case lnSansLiaison: J.TexteVue(ligne, clRed, gras); break;
            case lnVide: J.LigneVide(); break;
            case lnSucces: J.TexteVue(ligne, clGreen, gras); break;
            default: J.TexteVue(ligne, 0, TFontStyles()); break;
            }
        });
    }
    // On failure the error is shown only when the result carries one, followed by each file
    // already written. The answer is false either way.
    if (AResultat.Ecrit)
        return true;
    if (!AResultat.Erreur.isEmpty()) {
        J.LigneVide();
        J.Texte(QStringLiteral("Erreur lors de l'écriture: ") + AResultat.Erreur, clRed, gras);
        for (const QString& f : AResultat.Fichiers)
            J.Texte(QStringLiteral("Fichier écrit: ") + f, clRed, TFontStyles());
    }
    return false;
}
