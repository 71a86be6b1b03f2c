// Every dialog a command opens closes on Escape, as the user expects of any
// dialog, and leaves the documents as they were: through the command walk,
// with a small document open and with none. Escape is pressed where the
// dialog puts the keyboard's focus when it opens.

#include "core/model/document/schema.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/parcourscommandes.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Commands that rightly change the document's objects before their dialog
// opens, by the last part of the entry's name, and why. Their changed mark and
// undo command must still stay as they were.
const std::map<QString, QString> ObjetsRecalcules = {
    {QStringLiteral("ComImprimer"),
     QStringLiteral("les champs qui montrent la date, le numéro de feuille ou le fichier sont recalculés pour l'impression")},
};

class EchapDialogues : public ParcoursDesCommandes {
protected:
    // What a closed dialog must leave as it was: each document's objects,
    // its changed mark and its undo command.
    QStringList Documents(bool AObjets = true) const
    {
        QStringList e;
        for (TChild* c : Enfants(mdi->Fenetres())) {
            QStringList lignes;
            if (AObjets)
                c->Doc().Sch->EcrireLignes(lignes);
            e << QStringLiteral("%1 modifié %2: %3")
                     .arg(c->windowTitle())
                     .arg(c->Doc().Dirty)
                     .arg(Empreinte(lignes.join(QLatin1Char('\n')).toUtf8()));
        }
        e << mdi->Action(gChildMenu, 70)->text();
        return e;
    }

    // Runs every entry; the first time a dialog shows, Escape is pressed in
    // it. Returns the faults; ADialogues: the dialogs met.
    QStringList Parcourir(bool AAvecDocument, QStringList& ADialogues)
    {
        const QString etat = AAvecDocument ? QStringLiteral("avec document") : QStringLiteral("sans document");
        QStringList fautes;
        QSet<QString> vus;
        for (const QString& nom : Commencer(AAvecDocument)) {
            Retablir(AAvecDocument);
            const Entree entree = Trouver(nom);
            if (entree.nom.isEmpty() || !entree.active)
                continue;
            Preparer(entree);
            const bool objets = !ObjetsRecalcules.count(nom.section(QStringLiteral(" > "), -1));
            const QStringList avant = Documents(objets);
            QSet<QWidget*> deja;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    deja.insert(w);
            QString dialogue;
            bool resteOuvert = false;
            gardien->examiner = [&](QWidget* w) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !dialogue.isEmpty())
                    return false;
                const QString cle =
                    QString::fromLatin1(d->metaObject()->className()) + QStringLiteral(" « ") + d->windowTitle() + QStringLiteral(" »");
                if (vus.contains(cle))
                    return false;
                vus.insert(cle);
                dialogue = cle;
                Attendre();
                QPointer<QDialog> garde(d);
                QWidget* cible = QApplication::focusWidget();
                if (!cible || cible->window() != d)
                    cible = d;
                QTest::keyClick(cible, Qt::Key_Escape);
                Attendre();
                if (garde && garde->isVisible()) {
                    resteOuvert = true;
                    garde->reject();
                }
                return true;
            };
            Declencher(entree);
            gardien->examiner = nullptr;
            // A dialog that stays open beside the windows (the symbol
            // placement, the searches) closes on Escape too.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible() || deja.contains(d) || !dialogue.isEmpty())
                    continue;
                const QString cle = QString::fromLatin1(d->metaObject()->className()) + QStringLiteral(" « ")
                                    + d->windowTitle() + QStringLiteral(" »");
                if (vus.contains(cle))
                    continue;
                vus.insert(cle);
                dialogue = cle;
                d->activateWindow();
                Attendre();
                QWidget* cible = QApplication::focusWidget();
                if (!cible || cible->window() != d)
                    cible = d;
                QTest::keyClick(cible, Qt::Key_Escape);
                Attendre();
                if (d->isVisible()) {
                    resteOuvert = true;
                    d->hide();
                }
            }
            if (dialogue.isEmpty())
                continue;
            ADialogues << dialogue;
            const QString lieu = etat + QStringLiteral(" | ") + nom + QStringLiteral(" | ") + dialogue;
            if (resteOuvert)
                fautes << lieu + QStringLiteral(": Échap ne le ferme pas");
            else if (Documents(objets) != avant)
                fautes << lieu + QStringLiteral(": fermé par Échap, il change le document");
        }
        Arreter();
        return fautes;
    }
};

TEST_F(EchapDialogues, EveryDialogWithoutADocumentClosesOnEscape)
{
    QStringList dialogues;
    const QStringList fautes = Parcourir(false, dialogues);
    EXPECT_GT(dialogues.size(), 3) << dialogues.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EchapDialogues, EveryDialogWithADocumentClosesOnEscapeAndLeavesItAsItWas)
{
    QStringList dialogues;
    const QStringList fautes = Parcourir(true, dialogues);
    EXPECT_GT(dialogues.size(), 30) << dialogues.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

} // namespace
