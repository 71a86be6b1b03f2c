// The document window's paint, guarded: a sheet whose drawing fails keeps
// what was drawn of it, and the user is told once which file and sheet.

#include "core/model/document/schema.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "gui/docwindow/child.h"

#include <QTimer>

#include <new>

namespace {

// The sheets of this window whose drawing failed and was told, kept on the
// window itself so that they go with it.
const char* const ProprieteEchecs = "qorvela_peintures_echouees";

} // namespace

void TChild::PeindreFeuille()
{
    QString erreur;
    try {
        SBPaint();
        return;
    } catch (const Exception& e) {
        erreur = e.Message();
    } catch (const std::bad_alloc&) {
        erreur = QStringLiteral("mémoire insuffisante");
    } catch (const std::exception& e) {
        erreur = QStringLiteral("erreur interne (%1)").arg(QString::fromLocal8Bit(e.what()));
    }
    const TFolio* f = m_doc.Sch->FolioActif();
    const QString feuille = f ? f->Nom : QString();
    const QString fichier = m_doc.Sch->FileName;
    const QString cle = fichier + QLatin1Char('\n') + QString::number(m_doc.Sch->Dive.FActif);
    QStringList signalees = property(ProprieteEchecs).toStringList();
    if (signalees.contains(cle))
        return;
    signalees << cle;
    setProperty(ProprieteEchecs, signalees);
    const QString texte = QStringLiteral("La feuille \"%1\" du fichier\r%2\rn'a pu être dessinée qu'en partie: %3")
                              .arg(feuille, fichier, erreur);
    // Told once the paint is over: a message box opened from within it would
    // paint the window again under it.
    QTimer::singleShot(0, this, [texte] { AfficherMessage(texte, mtWarning, mbOK); });
}
