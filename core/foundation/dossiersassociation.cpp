/*
 * Checks at start-up whether the system opens files of an extension with the running program and,
 * if not, offers to register it. The two wrappers pass the extension through ExtensionAvecPoint to
 * the platform calls. VerifierAssociationExtension reads the current default and asks the user. It
 * then writes the association and, when writing fails, asks whether to try again at the next
 * launch, the answer going back through its verifier argument.
 */
#include "core/foundation/dossiersassociation.h"

#include "core/foundation/textsfilenames.h"
#include "core/platform/fileassociation.h"
#include "core/platform/messages.h"

#include <QCoreApplication>
#include <QFileInfo>

bool LireAssociationExtension(const QString& extension, QString& programme)
{
    return LireAssociation(ExtensionAvecPoint(extension), programme);
}

bool EcrireAssociationExtension(const QString& extension, const QString& classe, const QString& programme,
                                const QString& description)
{
    return EcrireAssociation(ExtensionAvecPoint(extension), classe, programme, description);
}

void VerifierAssociationExtension(const QString& extension, const QString& classe, const QString& description,
                                  bool actif, bool proposerReessai, bool& verifier, const QString& programme)
{
    if (!actif)
        return;
    // The path falls back to the running program file, and is empty without an application object.
    // An empty path never matches below, so the question is then always asked.
    const QString chemin = !programme.isEmpty() ? programme
                           : QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                          : QString();
    QString associe;
    // The result is ignored: the message shows "( Aucun )" whenever associe is empty. contains
    // rather than equality lets a stored command line with quotes or arguments around the path
    // still match.
    LireAssociationExtension(extension, associe);
    // Paths are compared as they are: names differing by case are other files here.
    if (!chemin.isEmpty() && associe.contains(chemin))
        return;

    const QString r = QStringLiteral("\r");
    const QString texte = QStringLiteral("Extension de fichier: ") + extension.toUpper() + r
                          + QStringLiteral("Cette extension n'est pas associée à ce programme") + QLatin1Char('.') + r + r
                          + QStringLiteral("Pour information") + QStringLiteral(": ") + r + r
                          + QStringLiteral("Programme en cours de lancement") + QStringLiteral(": ") + r
                          + QStringLiteral(" - ") + QStringLiteral("Nom") + QStringLiteral(": ")
                          + QFileInfo(chemin).fileName() + r + QStringLiteral(" - ") + QStringLiteral("Chemin complet")
                          + QStringLiteral(": ") + chemin + r + r
                          + QStringLiteral("Programme actuellement associé par le système") + QStringLiteral(": ") + r
                          + QStringLiteral(" - ") + (associe.isEmpty() ? QStringLiteral("( Aucun )") : associe) + r + r
                          + QStringLiteral("Voulez vous associer cette extension à ce programme") + QStringLiteral(" ?");
    // Any answer but Yes leaves the association and verifier as they are.
    if (AfficherMessage(texte, mtInformation, mbYesNo) != mrYes)
        return;
    // Returns on success, and on failure when no retry is offered; verifier keeps its value in
    // both cases.
    if (EcrireAssociationExtension(extension, classe, chemin, description) || !proposerReessai)
        return;
    const QString reessai = QStringLiteral("Impossible de réaliser l'association suivante: \r\rExtension: ")
                            + extension.toUpper() + r + QStringLiteral("Programme à associer") + QStringLiteral(": ")
                            + chemin + r + r + QStringLiteral("Voulez vous toujours essayer au prochain lancement")
                            + QStringLiteral(" ?");
    // Only here does verifier change, to the user's answer on trying again at the next launch.
    verifier = AfficherMessage(reessai, mtWarning, mbYesNo) == mrYes;
}
