/*
 * Makes the copy of the user's command file that the simulator reads. The source is read without
 * following a link at its name, and each line passes through the circuit's gate with its index as
 * origin. The gate then writes and validates the copy. GarderFichierCommandesCZD runs this inside
 * the out-of-folder agreement loop, so the copy may be written again with more files allowed.
 */
#include "core/analysis/commandesczd.h"

#include "core/analysis/horsdossiercir.h"
#include "core/analysis/noeudsngspice.h"
#include "core/analysis/portecir.h"
#include "core/foundation/files.h"
#include "core/platform/textfile.h"

#include <QFileInfo>

namespace {

TResultatCIR EcrireCopieCZD(const TSchema& ASch, const QString& ASource, const QString& ACopie, const TParamCIR& AParam)
{
    TResultatCIR r;
    r.Journal.push_back({TStyleJournalCIR::Titre, {QStringLiteral("Fichier de commande"), ASource}});
    QByteArray octets;
    QString erreur;
    // Named by the program beside the document: a link at its name, which a
    // received folder could point anywhere, is not followed.
    if (!LireOctetsFichierSansLien(CheminFichierSysteme(ASource), octets, &erreur)) {
        ++r.Fatales;
        r.Journal.push_back({TStyleJournalCIR::Fatale, {QStringLiteral("Le fichier de commande n'a pas pu être lu."), erreur}});
        return r;
    }
    // An unsaved document has no file name, so the command file's own folder then stands for the
    // document's, where relative inclusions are looked for.
    const QString document = ASch.FileName.isEmpty() ? ASource : ASch.FileName;
    TPorteCIR porte(r, ASch, QFileInfo(CheminFichierSysteme(document)).absolutePath());
    porte.EcrireEnUtf8(EstProgrammeNgspice(AParam.Simulateur));
    porte.HorsDossier(AParam.HorsDossier, AParam.HorsDossierPermis);
    porte.FichierCommandes(ASource);
    const QStringList lignes = DecouperLignesOctets(octets);
    porte.Reserver(lignes.size() + 4);
    porte.Ajouter(QStringLiteral("* Qorvela - fichier de commande"), {});
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        // Each line carries its index in the command file, counted from 0, as its origin. The
        // first line also keeps index 0 though it is written as a comment.
        const TOrigineLigneCIR origine{TSourceLigneCIR::FichierCommandes, nullptr, static_cast<int>(k)};
        // The file's title: a comment here, as the simulator would have
        // passed it over.
        if (k == 0)
            porte.Ajouter(QStringLiteral("* ") + lignes[k], origine, true);
        else
            porte.AjouterDocument(lignes[k], origine, true);
    }
    porte.FermerBloc();
    porte.ResumerRefus();
    porte.Envoyer(ACopie);
    QString erreurCopie;
    // Ecrit becomes true only when the gate validated the copy. A failure to read the source or to
    // write the copy leaves one fatal error and Ecrit false.
    if (!porte.Valider(erreurCopie)) {
        ++r.Fatales;
        r.Journal.push_back(
            {TStyleJournalCIR::Fatale, {QStringLiteral("La copie du fichier de commande n'a pas pu être écrite."), erreurCopie}});
        return r;
    }
    r.Ecrit = true;
    return r;
}

} // namespace

TResultatCIR GarderFichierCommandesCZD(const TSchema& ASch, const QString& ASource, const QString& ACopie,
                                       const TParamCIR& AParam)
{
    return AvecAccordHorsDossierCIR(AParam, [&](const TParamCIR& p) { return EcrireCopieCZD(ASch, ASource, ACopie, p); });
}
