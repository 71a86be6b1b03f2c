#include "gui/docwindow/child.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/model/document/schema.h"
#include "core/model/editing/commandesfolio.h"
#include "core/platform/messages.h"
#include "gui/shell/dlgenvoimail.h"

void TChild::MenuEnvoyerMail()
{
    // The archive carries the document as it is on disk: a refused or failed
    // save sends nothing.
    if (!MenuFichierSauver(true))
        return;
    OptionEnvoiMail.FichierINI = CheminFichierIni(0);
    // The user sees every file before it goes, and every picture that cannot
    // go with it: a document from elsewhere may name any file as its picture.
    QStringList refusees;
    QStringList absentes;
    const QStringList fichiers = FichiersEnvoiMail(*m_doc.Sch, true, &refusees, &absentes);
    if (fichiers.size() > 1) {
        if (AfficherMessage(QuestionImagesMail(fichiers.mid(1), refusees, absentes), mtConfirmation, mbYesNo)
            == mrYes) {
            EnvoyerFichiersParMail(this, m_doc.Sch->FileName,
                                   QStringLiteral("Le schéma ( et ses images ): ") + m_doc.Sch->FileName, fichiers);
            return;
        }
    } else if (!refusees.isEmpty() || !absentes.isEmpty())
        AfficherAvertissement(TexteImagesNonJointes(refusees, absentes));
    EnvoyerFichierParMail(this, m_doc.Sch->FileName, QStringLiteral("Le schéma: ") + m_doc.Sch->FileName);
}
