// Every command of the main window and of the document window, run once each
// from a fresh window, with a small document open and with none: through the
// menus and their sub-menus, the bars' buttons, the status bar, the palettes
// and the pop-up menus. A command must neither crash nor hang, must not say
// that its feature is missing, and, when enabled, must do something the user
// can see: a dialog, a message, a menu, or a change of the window's state.

#include "gui/shell/mdi.h"
#include "support/parcourscommandes.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

// Commands that rightly change nothing in the state the walk gives them.
// The key is the last part of the entry's name, or the whole name.
const std::map<QString, QString> SansEffetAttendu = {
    {QStringLiteral("dxBB200"), QStringLiteral("\"Rafraîchir l'écran\" peint seulement la feuille à nouveau")},
    {QStringLiteral("dxBB203"), QStringLiteral("le document s'ouvre en vue du schéma entier")},
    {QStringLiteral("Etat > Pan3 clic gauche"), QStringLiteral("la vue du schéma entier, déjà celle du document ouvert")},
    {QStringLiteral("2 mm"), QStringLiteral("le pas d'accrochage de la fenêtre")},
    {QStringLiteral("Mm"), QStringLiteral("l'unité des règles de la fenêtre")},
    {QStringLiteral("Menu Feuille > Feuilles visibles > 2 - Logique"), QStringLiteral("la feuille active du document")},
    {QStringLiteral("ComEffacerVRE"), QStringLiteral("le document n'a pas d'erreurs de vérification")},
    {QStringLiteral("fenêtre complet.qv5"), QStringLiteral("la fenêtre active")},
    {QStringLiteral("dxBB93"), QStringLiteral("rien n'est en surbrillance")},
    {QStringLiteral("MF4300"), QStringLiteral("la fenêtre réduite est déjà rangée en bas de la zone")},
    {QStringLiteral("Changer le zoom de toutes les feuilles"),
     QStringLiteral("chaque feuille a déjà le zoom de la fenêtre (les zooms des feuilles sont dans l'état comparé)")},
    {QStringLiteral("Sélectionner la feuille active"), QStringLiteral("la palette suit déjà la feuille active")},
    {QStringLiteral("Trier par ordre alphabétique"), QStringLiteral("le tri de la palette au départ")},
};

// Texts that tell the user a feature is missing.
const char* const TextesFonctionManquante[] = {
    "pas encore", "n'est pas disponible", "non disponible", "pas implémenté", "pas implemente",
    "non implémenté", "pas disponible dans cette version",
};

class ParcoursCommandes : public ParcoursDesCommandes {
protected:
    struct Resultat {
        QString entree;
        QString faute;
    };

    // Runs each enabled entry from the window as it was started; the faults,
    // one per entry.
    QList<Resultat> Parcourir(bool AAvecDocument, int& ALancees)
    {
        QList<Resultat> fautes;
        const QStringList noms = Commencer(AAvecDocument);
        ALancees = 0;
        for (const QString& nom : noms) {
            Retablir(AAvecDocument);
            const Entree entree = Trouver(nom);
            if (entree.nom.isEmpty() || !entree.active) {
                fautes << Resultat{nom, QStringLiteral("introuvable ou inactive dans la fenêtre rétablie")};
                continue;
            }
            Preparer(entree);
            const QStringList avant = Etat();
            const QString messageAvant = mdi->Pan3->text();
            const QList<FenetreVue> vues = Declencher(entree);
            ++ALancees;
            const QStringList apres = Etat();
            const QString message = mdi->Pan3->text();
            QStringList manquantes;
            for (const FenetreVue& v : vues)
                for (const QString& t : v.textes + QStringList{message})
                    for (const char* m : TextesFonctionManquante)
                        if (t.contains(QString::fromUtf8(m), Qt::CaseInsensitive))
                            manquantes << v.genre + QStringLiteral(": ") + t;
            const bool messageNouveau = !message.isEmpty() && message != messageAvant;
            if (!manquantes.isEmpty())
                fautes << Resultat{nom, QStringLiteral("annonce une fonction absente: ")
                                            + manquantes.join(QStringLiteral(" / "))};
            else if (vues.isEmpty() && !messageNouveau && avant == apres)
                fautes << Resultat{nom, QStringLiteral("active mais sans effet visible")};
        }
        Arreter();
        return fautes;
    }

    // Faults less the commands that rightly change nothing; returns the report of what is wrong.
    static QStringList Juger(const QList<Resultat>& AFautes, const QString& AEtat)
    {
        QStringList rapport;
        for (const Resultat& f : AFautes) {
            const QString cle = f.entree.section(QStringLiteral(" > "), -1);
            if (f.faute.startsWith(QStringLiteral("active mais"))
                && (SansEffetAttendu.count(cle) || SansEffetAttendu.count(f.entree)))
                continue;
            rapport << AEtat + QStringLiteral(" | ") + f.entree + QStringLiteral(": ") + f.faute;
        }
        return rapport;
    }
};

TEST_F(ParcoursCommandes, EveryEnabledCommandDoesSomethingVisibleAndNeverSaysItIsMissing)
{
    QStringList rapport;
    for (const bool avecDocument : {false, true}) {
        int lancees = 0;
        const QList<Resultat> fautes = Parcourir(avecDocument, lancees);
        const QString etat = avecDocument ? QStringLiteral("avec document") : QStringLiteral("sans document");
        EXPECT_GT(lancees, avecDocument ? 100 : 10) << etat.toStdString();
        rapport << Juger(fautes, etat);
    }
    EXPECT_TRUE(rapport.isEmpty()) << rapport.join(QLatin1Char('\n')).toStdString();
}

} // namespace
