#include "core/analysis/netlistjournal.h"

#include "core/foundation/journal.h"

namespace {

// The steps of both writers: "1 - ...", "2 - ...", "2a - ...".
bool EstEtapeNetlist(const QString& ligne)
{
    return ligne.size() > 3 && ligne.at(0).isDigit()
           && (ligne.mid(1, 3) == QLatin1String(" - ") || ligne.mid(2, 3) == QLatin1String(" - "));
}

} // namespace

bool EcrireJournalNetlist(TJournal& J, const TResultatNetlist& AResultat)
{
    const QStringList& l = AResultat.Journal;
    const TFontStyles gras{fsBold};
    // The heading, the file, the sheets concerned.
    J.Titre(l.value(0), l.value(1));
    J.SousTitre(l.value(2), QString());
    qsizetype i = 3;
    for (; i < l.size(); ++i) {
        const QString& ligne = l[i];
        // The end of a written netlist: an empty line, then the success.
        if (ligne.isEmpty() && AResultat.Ecrit)
            break;
        if (ligne == QLatin1String("Aucune liaison dans ce schéma"))
            J.Texte(ligne, clRed, gras);
        else if (EstEtapeNetlist(ligne))
            J.SousTitre(ligne, QString());
        else
            J.Texte(ligne);
    }
    if (AResultat.Ecrit) {
        J.LigneVide();
        for (++i; i < l.size(); ++i)
            J.Texte(l[i], clGreen, gras);
        return true;
    }
    if (!AResultat.Erreur.isEmpty()) {
        J.LigneVide();
        J.Texte(QStringLiteral("Erreur lors de l'écriture: ") + AResultat.Erreur, clRed, gras);
        for (const QString& f : AResultat.Fichiers)
            J.Texte(QStringLiteral("Fichier écrit: ") + f, clRed, TFontStyles());
    }
    return false;
}
