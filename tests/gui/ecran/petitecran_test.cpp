// Every window of the program on a screen of 1,024 × 768 pixels, with names of
// 250 characters wherever the program shows a name: the document's file, its
// sheets, the library folders, their sub-folders and symbols, and every folder
// of the options. Each window the commands open (the dialogs, the modeless
// ones, the journal, the palettes) and the main window must fit the screen, at
// the size they show and at their least, and still fit once a library folder
// of that length has been chosen in them.

#include "core/foundation/dossiers.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/parcourscommandes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int LongueurNom = 250;

// A folder text of exactly 250 characters ending with "/", under ABase, in
// pieces a file system takes; ATheme makes each folder its own.
QString DossierLong(const QString& ABase, const QString& ATheme)
{
    QString d = ABase;
    while (d.size() < LongueurNom - 120)
        d += ATheme + QStringLiteral("_dossier_de_la_bibliotheque_") + QString(60, QLatin1Char('x')) + QLatin1Char('/');
    d += QString(LongueurNom - 1 - d.size(), QLatin1Char('z')) + QLatin1Char('/');
    return d;
}

// A name of 250 characters beginning with ATheme.
QString NomLong(const QString& ATheme)
{
    QString n = ATheme + QLatin1Char('_');
    while (n.size() < LongueurNom)
        n += QStringLiteral("nom_tres_long_");
    return n.left(LongueurNom);
}

void CopierArbre(const QString& ASource, const QString& ACible)
{
    QDir().mkpath(ACible);
    QDirIterator it(ASource, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString cible = ACible + QDir(ASource).relativeFilePath(f);
        QDir().mkpath(QFileInfo(cible).path());
        QFile::copy(f, cible);
    }
}

class PetitEcran : public ParcoursDesCommandes {
protected:
    QStringList fautes;

    void Installer() override
    {
        const QString base = dir.Chemin(QStringLiteral("home/"));
        // The symbol libraries: the program's own symbols in a folder of 250
        // characters, with a sub-folder and a symbol of such names; the other
        // two roots hold one sub-folder of a long name each.
        const std::array<QString*, 3> racines{&DossierCAO.QV_RepSym1, &DossierCAO.QV_RepSym2, &DossierCAO.QV_RepSym3};
        QString symbole;
        for (std::size_t k = 0; k < racines.size(); ++k) {
            const QString longue = DossierLong(base, QStringLiteral("symboles%1").arg(k + 1));
            const QString sous = longue + NomLong(QStringLiteral("sous_dossier")) + QLatin1Char('/');
            QDir().mkpath(sous);
            if (k == 0) {
                CopierArbre(QDir::cleanPath(*racines[0]) + QLatin1Char('/'), longue);
                QDirIterator it(longue, {QStringLiteral("*.xsy")}, QDir::Files, QDirIterator::Subdirectories);
                if (it.hasNext())
                    symbole = it.next();
            }
            if (!symbole.isEmpty())
                QFile::copy(symbole, sous + NomLong(QStringLiteral("symbole")).left(LongueurNom - 4)
                                         + QStringLiteral(".xsy"));
            *racines[k] = longue;
        }
        ASSERT_FALSE(symbole.isEmpty()) << "aucun symbole dans la librairie installée";
        // Every other folder the options show, each with what it held.
        const std::array<std::pair<QString*, const char*>, 8> autres{{{&DossierCAO.QV_RepSch, "schemas"},
                                                                     {&DossierCAO.QV_RepBlo, "blocs"},
                                                                     {&DossierCAO.QV_RepMod, "modeles"},
                                                                     {&DossierCAO.QV_RepBak, "sauvegardes"},
                                                                     {&DossierCAO.PN_RepNet, "netlists"},
                                                                     {&DossierCAO.PN_RepEmp1, "empreintes1"},
                                                                     {&DossierCAO.PN_RepEmp2, "empreintes2"},
                                                                     {&DossierCAO.QV_Zendral, "simulateur"}}};
        for (const auto& [d, theme] : autres) {
            const QString longue = DossierLong(base, QString::fromLatin1(theme));
            if (!d->isEmpty() && QFileInfo(*d).isDir())
                CopierArbre(QDir::cleanPath(*d) + QLatin1Char('/'), longue);
            QDir().mkpath(longue);
            *d = longue;
        }
        ASSERT_TRUE(EcrireDossiersCAO());

        // The document: a file name and sheet names of 250 characters.
        TSchema sch;
        sch.FileName = document;
        sch.LireFichier();
        ASSERT_GT(sch.ListFo.Count(), 0);
        for (int i = 0; i < sch.ListFo.Count(); ++i)
            sch.ListFo.Folio(i)->Nom = NomLong(QStringLiteral("feuille%1").arg(i + 1));
        // The document in a folder of 250 characters, under a file name of
        // 200: the writer makes its new file beside it under a longer name.
        const QString documents = DossierLong(dir.Chemin(QStringLiteral("home/Documents/")), QStringLiteral("documents"));
        QDir().mkpath(documents);
        sch.FileName = documents + NomLong(QStringLiteral("document")).left(200 - 4) + QStringLiteral(".qv5");
        sch.EcrireFichier();
        ASSERT_TRUE(QFileInfo::exists(sch.FileName));
        QFile::remove(document);
        document = sch.FileName;
    }

    static QRect Zone() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window's faults: larger than the screen as it shows, or unable to
    // be made small enough to fit it.
    void Verifier(const QWidget* AFenetre, const QString& AQuand, bool AAvecTaille = true)
    {
        const QRect zone = Zone();
        const QString nom = QString::fromLatin1(AFenetre->metaObject()->className()) + QLatin1Char(' ')
                            + AFenetre->objectName() + QStringLiteral(" (") + AQuand + QLatin1Char(')');
        const QSize cadre = AFenetre->frameGeometry().size();
        const QSize marges = cadre - AFenetre->size();
        const auto trop = [&](const QSize& t) { return t.width() > zone.width() || t.height() > zone.height(); };
        const auto texte = [](const QSize& t) { return QStringLiteral("%1 x %2").arg(t.width()).arg(t.height()); };
        const qsizetype avant = fautes.size();
        if (AAvecTaille && trop(cadre))
            fautes << nom + QStringLiteral(": cadre de ") + texte(cadre);
        if (trop(AFenetre->minimumSize() + marges))
            fautes << nom + QStringLiteral(": taille minimale de ") + texte(AFenetre->minimumSize());
        if (trop(AFenetre->minimumSizeHint() + marges))
            fautes << nom + QStringLiteral(": taille minimale demandée de ") + texte(AFenetre->minimumSizeHint());
        if (fautes.size() == avant)
            return;
        // The deepest part that is too wide names the fault: the label or box
        // a long name holds open.
        const auto tropLarge = [&](const QWidget* w) {
            return !w->isWindow() && w->minimumSizeHint().width() > zone.width();
        };
        QString large;
        for (const QWidget* w : AFenetre->findChildren<QWidget*>()) {
            const QList<QWidget*> dedans = w->findChildren<QWidget*>();
            if (!tropLarge(w) || std::any_of(dedans.begin(), dedans.end(), tropLarge))
                continue;
            QString texte;
            if (const auto* l = qobject_cast<const QLabel*>(w))
                texte = l->text();
            else if (const auto* g = qobject_cast<const QGroupBox*>(w))
                texte = g->title();
            else if (const auto* bouton = qobject_cast<const QAbstractButton*>(w))
                texte = bouton->text();
            large += QStringLiteral(", trop large: %1 %2 de %3 « %4 »")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(w->minimumSizeHint().width())
                         .arg(texte.left(30));
        }
        fautes.last() += large;
    }

    // Every window in sight but the main one, which the test sized itself.
    void VerifierFenetres(const QString& AQuand)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mdi.get() && w->isVisible() && !qobject_cast<QMenu*>(w)
                && !w->windowFlags().testFlag(Qt::ToolTip))
                Verifier(w, AQuand);
    }
};

TEST_F(PetitEcran, EveryWindowFitsTheScreenWithLongNames)
{
    ASSERT_EQ(Zone().size(), QSize(1024, 768)) << "l'écran du programme de test";
    QSet<QString> vues;
    gardien->examiner = [&](QWidget* ADialogue) {
        const QString cle = QString::fromLatin1(ADialogue->metaObject()->className()) + ADialogue->objectName();
        if (vues.contains(cle))
            return false;
        vues.insert(cle);
        const QString nom = ADialogue->windowTitle().left(60);
        Verifier(ADialogue, QStringLiteral("ouverte"));
        // Each library folder chosen in turn where the window browses the
        // libraries, then its long sub-folder and that sub-folder's symbol.
        // Only the browsers' buttons: the same names elsewhere (the object
        // search's sheet buttons) open windows of their own. A window this
        // opens is closed by a watcher of its own, as the one running this
        // handler is not run again from it.
        Gardien interieur;
        interieur.ignoree = ADialogue;
        // The browser has no meta-object of its own: it is told by its type.
        for (QWidget* w : ADialogue->findChildren<QWidget*>()) {
            auto* n = dynamic_cast<TNavigateurBibliotheque*>(w);
            if (!n || !n->isVisible())
                continue;
            for (int k = 1; k <= 3; ++k) {
                QToolButton* b = n->BoutonDossier(k);
                if (!b || !b->isVisible() || !b->isEnabled())
                    continue;
                QTest::mouseClick(b, Qt::LeftButton);
                Attendre();
                Verifier(ADialogue, QStringLiteral("%1, dossier %2 choisi").arg(nom).arg(k));
                for (TListeGlisser* l : {n->LBDir, n->FLB}) {
                    const QList<QListWidgetItem*> longues = l->findItems(
                        l == n->LBDir ? QStringLiteral("sous_dossier") : QStringLiteral("symbole"), Qt::MatchStartsWith);
                    if (longues.isEmpty() || !l->isVisible())
                        continue;
                    l->scrollToItem(longues.constFirst());
                    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(longues.constFirst()).center());
                    Attendre();
                    Verifier(ADialogue, QStringLiteral("%1, dossier %2, %3 choisi").arg(nom).arg(k).arg(longues.constFirst()->text().left(12)));
                }
            }
        }
        return false;
    };
    const QStringList noms = Commencer(true);
    ASSERT_FALSE(noms.isEmpty());
    // The main window at the screen's size keeps its sheet buttons in it.
    mdi->setGeometry(Zone());
    Attendre();
    Verifier(mdi.get(), QStringLiteral("document ouvert"), false);
    for (const QString& nom : noms) {
        Retablir(true);
        const Entree e = Trouver(nom);
        if (e.nom.isEmpty() || !e.active)
            continue;
        Preparer(e);
        Declencher(e);
        VerifierFenetres(nom);
    }
    fautes.removeDuplicates();
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

} // namespace
