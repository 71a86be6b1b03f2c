#include "gui/docwindow/child.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "gui/shell/dlgenvoimail.h"

void TChild::MenuEnvoyerMail()
{
    // The archive carries the document as it is on disk: a refused or failed
    // save sends nothing.
    if (!MenuFichierSauver(true))
        return;
    OptionEnvoiMail.FichierINI = CheminFichierIni(0);
    const int n = m_doc.Sch->NbImageValide();
    if (n > 0
        && AfficherMessage(QStringLiteral("Ce schéma comporte des images: %1.\rEnvoyer également les images ?").arg(n),
                           mtConfirmation, mbYesNo)
               == mrYes) {
        QStringList fichiers{m_doc.Sch->FileName};
        m_doc.Sch->ListeImage(fichiers);
        EnvoyerFichiersParMail(this, m_doc.Sch->FileName, QStringLiteral("Le schéma ( et ses images ): ") + m_doc.Sch->FileName,
                               fichiers);
        return;
    }
    EnvoyerFichierParMail(this, m_doc.Sch->FileName, QStringLiteral("Le schéma: ") + m_doc.Sch->FileName);
}
