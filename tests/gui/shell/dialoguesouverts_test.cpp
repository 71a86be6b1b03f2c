// Every dialog a command opens, looked at as the user meets it, through the
// command walk, with a small document open and with none. At opening, on each
// page, and again at the next opening after OK:
//   - no two checked radio buttons in one group, and a click in one group
//     leaves the others as they were;
//   - no entry, list or button the user can see but not reach (zero width or
//     height, or hidden by its own frame);
//   - no label left empty: every label the user can see says something;
//   - no caption with a stray "_" or "&&";
//   - the dialog keeps its size while its buttons are clicked and its notes
//     come and go;
//   - what was chosen comes back at the next opening.
// Each dialog is looked at the first time a command opens it; the next
// commands that open it only see it cancelled. The dialogs that its "..."
// buttons open get the checks that need no click, and are cancelled.

#include "gui/shell/mdi.h"
#include "support/parcourscommandes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A dialog is named in the tables below by its object name, else its class.
QString NomDialogue(const QWidget* ADialogue)
{
    return ADialogue->objectName().isEmpty() ? QString::fromLatin1(ADialogue->metaObject()->className())
                                             : ADialogue->objectName();
}

// Radio buttons laid out in several boxes that the dialog makes one choice,
// by "dialog: button".
const std::map<QString, QString> GroupesJoints = {
    {QStringLiteral("Dlg119: RB1"), QStringLiteral("source")},
    {QStringLiteral("Dlg119: RB2"), QStringLiteral("source")},
    {QStringLiteral("Dlg119: RB3"), QStringLiteral("source")},
    {QStringLiteral("Dlg119: RB4"), QStringLiteral("source")},
};

// Labels the code rightly leaves empty, by "dialog: label", and why.
const std::map<QString, QString> LabelsVidesAttendus = {
    {QStringLiteral("Dlg119: LabIm1"), QStringLiteral("le modèle choisi, pour « Du modèle suivant » seulement")},
    {QStringLiteral("DlgOption: LEmp2"),
     QStringLiteral("le second dossier d'empreintes, vide tant que l'utilisateur n'en choisit pas")},
    {QStringLiteral("QFileDialog: apercuBloc"), QStringLiteral("l'aperçu du bloc choisi, aucun au départ")},
    {QStringLiteral("Dlg107: Panel1"),
     QStringLiteral("la case où un clic montre les adresses des objets: elle n'a rien à dire")},
    {QStringLiteral("Dlg104: ImAp"), QStringLiteral("l'aperçu, vide sans imprimante: la note sous lui le dit")},
    {QStringLiteral("DlgEnvoiMail: ImEtat"), QStringLiteral("l'état de l'envoi, vide tant que rien n'est envoyé")},
    {QStringLiteral("DlgEnvoiMail: LabEtat"), QStringLiteral("l'état de l'envoi, vide tant que rien n'est envoyé")},
    {QStringLiteral("DlgMAJ: LabLib"), QStringLiteral("l'état de la librairie, vide tant qu'aucune vérification n'a eu lieu")},
    {QStringLiteral("DlgMAJ: LigneLib"), QStringLiteral("l'état de la librairie, vide tant qu'aucune vérification n'a eu lieu")},
    {QStringLiteral("DlgMAJ: LabLog"), QStringLiteral("l'état du logiciel, vide tant qu'aucune vérification n'a eu lieu")},
    {QStringLiteral("DlgMAJ: LigneLog"), QStringLiteral("l'état du logiciel, vide tant qu'aucune vérification n'a eu lieu")},
    {QStringLiteral("Dlg129: LabFichier"), QStringLiteral("le fichier de l'image, vide tant qu'aucun n'est choisi")},
    {QStringLiteral("Dlg129: LabDossier"), QStringLiteral("le dossier de l'image, vide tant qu'aucun fichier n'est choisi")},
};

// Dialogs whose OK is not pressed, with the reason: what it starts reaches
// outside the test.
const std::map<QString, QString> SansOK = {};

// Dialogs that rightly do not bring back what was chosen, by "dialog « caption »".
const std::map<QString, QString> ChoixNonGardes = {
    {QStringLiteral("DlgPolice « Modifier tous les noms »"),
     QStringLiteral("s'ouvre sur la police de départ: elle va à tous les symboles, qui en ont chacun une")},
    {QStringLiteral("DlgPolice « Modifier toutes les valeurs »"),
     QStringLiteral("s'ouvre sur la police de départ: elle va à tous les symboles, qui en ont chacun une")},
    {QStringLiteral("DlgPolice « Modifier toutes les empreintes »"),
     QStringLiteral("s'ouvre sur la police de départ: elle va à tous les symboles, qui en ont chacun une")},
};

// The caption as the user reads it: "&x" shows "x" and "&&" one "&" where the
// widget reads mnemonics.
QString TexteAffiche(const QString& ATexte, bool AMnemonique)
{
    QString t = Qt::mightBeRichText(ATexte) ? QTextDocumentFragment::fromHtml(ATexte).toPlainText() : ATexte;
    if (!AMnemonique)
        return t;
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('&') && i + 1 < t.size())
            ++i;
        r += t.at(i);
    }
    return r;
}

// A "_" that stands where a mnemonic mark was meant (at the start of a word),
// or a doubled "&" the user sees as such.
bool CaptionFautive(const QString& AAffiche)
{
    static const QRegularExpression souligne(QStringLiteral("(^|[\\s(«\"'/])_\\w"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    return AAffiche.contains(QStringLiteral("&&")) || souligne.match(AAffiche).hasMatch();
}

// The widgets of this dialog, not those of another window it holds.
template <typename T>
QList<T*> Enfants(QWidget* ADialogue)
{
    QList<T*> r;
    for (T* w : ADialogue->findChildren<T*>())
        if (w->window() == ADialogue)
            r << w;
    return r;
}

// Whether the user can see the widget at all: its rectangle within its
// frames up to the dialog. A widget inside a scrolled view may be scrolled
// away: only its own size counts there.
bool SansSurface(QWidget* AW, QWidget* ADialogue)
{
    if (AW->width() <= 0 || AW->height() <= 0)
        return true;
    QRect vu(AW->mapTo(ADialogue, QPoint(0, 0)), AW->size());
    for (QWidget* p = AW->parentWidget(); p && p != ADialogue; p = p->parentWidget()) {
        if (auto* zone = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); zone && zone->viewport() == p)
            return false;
        vu &= QRect(p->mapTo(ADialogue, QPoint(0, 0)), p->size());
    }
    return vu.isEmpty();
}

// An entry, list or button of the dialog itself: not a part of a composite
// widget (the edit of a combo box or of a number entry, a view's scroll bars).
bool Saisie(QWidget* AW, QWidget* ADialogue)
{
    if (!(qobject_cast<QLineEdit*>(AW) || qobject_cast<QAbstractSpinBox*>(AW) || qobject_cast<QComboBox*>(AW)
          || qobject_cast<QAbstractItemView*>(AW) || qobject_cast<QAbstractButton*>(AW) || qobject_cast<QTextEdit*>(AW)
          || qobject_cast<QPlainTextEdit*>(AW)))
        return false;
    if (AW->objectName().startsWith(QStringLiteral("qt_")))
        return false;
    for (QWidget* p = AW->parentWidget(); p && p != ADialogue; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractScrollArea*>(p)
            || qobject_cast<QTabBar*>(p))
            return false;
    return !qobject_cast<QTabBar*>(AW->parentWidget());
}

// The layout that holds the widget, searched from its parent's.
QLayout* LayoutDe(QWidget* AW)
{
    const std::function<QLayout*(QLayout*)> chercher = [&](QLayout* l) -> QLayout* {
        if (!l)
            return nullptr;
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (item->widget() == AW)
                return l;
            if (QLayout* r = chercher(item->layout()))
                return r;
        }
        return nullptr;
    };
    return AW->parentWidget() ? chercher(AW->parentWidget()->layout()) : nullptr;
}

// How the report names a widget.
QString Nom(const QWidget* AW)
{
    QString texte;
    if (auto* b = qobject_cast<const QAbstractButton*>(AW))
        texte = SansEsperluette(b->text());
    else if (auto* l = qobject_cast<const QLabel*>(AW))
        texte = l->text();
    QString r = QString::fromLatin1(AW->metaObject()->className());
    if (!AW->objectName().isEmpty())
        r += QLatin1Char(' ') + AW->objectName();
    if (!texte.isEmpty())
        r += QStringLiteral(" « ") + texte + QStringLiteral(" »");
    // A widget without a name nor a text is told by the caption before it.
    if (AW->objectName().isEmpty() && texte.isEmpty())
        if (QLayout* l = LayoutDe(const_cast<QWidget*>(AW)); l && l->indexOf(AW) > 0) {
            QWidget* avant = l->itemAt(l->indexOf(AW) - 1)->widget();
            if (auto* b = qobject_cast<QAbstractButton*>(avant))
                r += QStringLiteral(" après « ") + SansEsperluette(b->text()) + QStringLiteral(" »");
            else if (auto* e = qobject_cast<QLabel*>(avant))
                r += QStringLiteral(" après « ") + e->text() + QStringLiteral(" »");
        }
    for (const QWidget* p = AW->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p); g && !g->title().isEmpty()) {
            r += QStringLiteral(" dans « ") + SansEsperluette(g->title()) + QStringLiteral(" »");
            break;
        }
    return r;
}

// The radio groups as the user reads them: the buttons of one button group,
// else those laid out together in one box. (Qt's own exclusivity joins every
// radio button of one parent, which may hold several such groups.)
QList<QList<QRadioButton*>> GroupesRadio(QWidget* ADialogue)
{
    QList<QList<QRadioButton*>> groupes;
    QStringList cles;
    const QString dialogue = NomDialogue(ADialogue);
    for (QRadioButton* b : Enfants<QRadioButton>(ADialogue)) {
        const auto joint = GroupesJoints.find(dialogue + QStringLiteral(": ") + b->objectName());
        const auto adresse = [](const void* p) { return QString::number(reinterpret_cast<quintptr>(p)); };
        const QString cle = joint != GroupesJoints.end() ? joint->second
                            : b->group()                 ? adresse(b->group())
                            : LayoutDe(b)                ? adresse(LayoutDe(b))
                                                         : adresse(b->parentWidget());
        const qsizetype i = cles.indexOf(cle);
        if (i < 0) {
            cles << cle;
            groupes << QList<QRadioButton*>{b};
        } else {
            groupes[i] << b;
        }
    }
    return groupes;
}

int Coches(const QList<QRadioButton*>& AGroupe)
{
    int n = 0;
    for (const QRadioButton* b : AGroupe)
        n += b->isChecked() ? 1 : 0;
    return n;
}

// What the user chose in the dialog, one line per control, found again at the
// next opening by its class, its name or text, and its rank among the same.
std::map<QString, QString> Choix(QWidget* ADialogue)
{
    std::map<QString, QString> r;
    std::map<QString, int> rangs;
    const auto cle = [&rangs](QWidget* w, const QString& texte) {
        const QString base = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                             + (w->objectName().isEmpty() ? texte : w->objectName());
        return base + QStringLiteral(" #") + QString::number(rangs[base]++);
    };
    for (QWidget* w : Enfants<QWidget>(ADialogue)) {
        if (w->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        if (auto* b = qobject_cast<QRadioButton*>(w))
            r[cle(w, SansEsperluette(b->text()))] = b->isChecked() ? QStringLiteral("cochée") : QStringLiteral("non cochée");
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            r[cle(w, SansEsperluette(c->text()))] = c->isChecked() ? QStringLiteral("cochée") : QStringLiteral("non cochée");
    }
    return r;
}

QAbstractButton* BoutonOK(QDialog* ADialogue)
{
    for (QDialogButtonBox* boite : Enfants<QDialogButtonBox>(ADialogue)) {
        if (QPushButton* ok = boite->button(QDialogButtonBox::Ok))
            return ok;
        for (QAbstractButton* b : boite->buttons())
            if (boite->buttonRole(b) == QDialogButtonBox::AcceptRole)
                return b;
    }
    for (QPushButton* b : Enfants<QPushButton>(ADialogue))
        if (b->isVisible() && SansEsperluette(b->text()).trimmed().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void Cliquer(QAbstractButton* AB)
{
    // On the box or circle, at the left, where a click always lands on the button.
    QTest::mouseClick(AB, Qt::LeftButton, {}, QPoint(qMin(6, AB->width() / 2), AB->height() / 2));
}

class DialoguesOuverts : public ParcoursDesCommandes {
protected:
    // A dialog looked at: what the report calls it and what it found.
    struct Examen {
        QString nom;
        QString classe;
        QStringList fautes;
        bool accepte = false;
        std::map<QString, QString> choix;
        // The dialogs its buttons opened.
        QStringList sousDialogues;
    };

    // The checks that need no click: radio groups, surfaces, labels, captions.
    static void VerifierVue(QWidget* ADialogue, const QString& AMoment, QStringList& AFautes)
    {
        const auto faute = [&](const QString& f) {
            const QString ligne = AMoment + QStringLiteral(": ") + f;
            if (!AFautes.contains(ligne))
                AFautes << ligne;
        };
        for (const QList<QRadioButton*>& g : GroupesRadio(ADialogue))
            if (Coches(g) > 1) {
                QStringList noms;
                for (QRadioButton* b : g)
                    if (b->isChecked())
                        noms << Nom(b);
                faute(QStringLiteral("plusieurs boutons radio cochés dans un groupe: ") + noms.join(QStringLiteral(", ")));
            }
        const bool boite = qobject_cast<QMessageBox*>(ADialogue) != nullptr;
        for (QWidget* w : Enfants<QWidget>(ADialogue)) {
            if (!w->isVisible())
                continue;
            if (Saisie(w, ADialogue) && SansSurface(w, ADialogue))
                faute(QStringLiteral("%1 visible mais sans surface (%2 x %3)").arg(Nom(w)).arg(w->width()).arg(w->height()));
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (!boite && l->text().trimmed().isEmpty() && l->pixmap().isNull() && !l->movie()
                    && l->picture().isNull()
                    && !LabelsVidesAttendus.count(NomDialogue(ADialogue) + QStringLiteral(": ") + l->objectName()))
                    faute(QStringLiteral("%1 vide").arg(Nom(w)));
                if (CaptionFautive(TexteAffiche(l->text(), l->buddy() != nullptr)))
                    faute(QStringLiteral("légende fautive: ") + Nom(w));
            }
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && CaptionFautive(TexteAffiche(b->text(), true)))
                faute(QStringLiteral("légende fautive: ") + Nom(w));
            if (auto* g = qobject_cast<QGroupBox*>(w); g && CaptionFautive(TexteAffiche(g->title(), true)))
                faute(QStringLiteral("légende fautive: ") + Nom(w) + QStringLiteral(" « ") + g->title()
                      + QStringLiteral(" »"));
            if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    if (CaptionFautive(TexteAffiche(t->tabText(i), true)))
                        faute(QStringLiteral("onglet fautif « %1 »").arg(t->tabText(i)));
        }
        if (CaptionFautive(ADialogue->windowTitle()))
            faute(QStringLiteral("titre fautif « %1 »").arg(ADialogue->windowTitle()));
    }

    // Each radio button clicked in turn, then each check box twice: the
    // groups stay whole and apart, and the dialog keeps its size. A radio
    // group ends on another choice than it had, for the next opening to show.
    static void Cliquer(QDialog* ADialogue, const QSize& ATaille, QSet<QAbstractButton*>& AVus, QStringList& AFautes)
    {
        QPointer<QDialog> d(ADialogue);
        const auto taille = [&](const QString& apres) {
            if (d && d->size() != ATaille) {
                const QString f = QStringLiteral("la taille passe de %1 x %2 à %3 x %4 après %5")
                                      .arg(ATaille.width())
                                      .arg(ATaille.height())
                                      .arg(d->width())
                                      .arg(d->height())
                                      .arg(apres);
                if (!AFautes.contains(f))
                    AFautes << f;
            }
        };
        const QList<QList<QRadioButton*>> groupes = GroupesRadio(ADialogue);
        for (const QList<QRadioButton*>& g : groupes) {
            for (QRadioButton* b : g) {
                if (!d || !b->isVisible() || !b->isEnabled() || b->isChecked() || AVus.contains(b))
                    continue;
                AVus.insert(b);
                QList<bool> autres;
                for (const QList<QRadioButton*>& h : groupes)
                    autres << (Coches(h) > 0);
                ::Cliquer(b);
                Attendre();
                if (!d)
                    return;
                taille(QStringLiteral("un clic sur ") + Nom(b));
                if (Coches(g) > 1)
                    AFautes << QStringLiteral("un clic sur %1 laisse plusieurs boutons cochés dans son groupe").arg(Nom(b));
                for (qsizetype i = 0; i < groupes.size(); ++i)
                    if (groupes[i] != g && autres[i] && Coches(groupes[i]) == 0)
                        AFautes << QStringLiteral("un clic sur %1 décoche le groupe de %2")
                                       .arg(Nom(b), Nom(groupes[i].first()));
            }
        }
        for (QCheckBox* c : Enfants<QCheckBox>(ADialogue)) {
            if (!d || !c->isVisible() || !c->isEnabled() || AVus.contains(c))
                continue;
            AVus.insert(c);
            for (int fois = 0; fois < 2 && d; ++fois) {
                ::Cliquer(c);
                Attendre();
                taille(QStringLiteral("un clic sur ") + Nom(c));
            }
        }
        // A button whose caption ends with "..." opens a dialog of its own,
        // looked at and cancelled by the watcher of the examination.
        for (QAbstractButton* b : Enfants<QAbstractButton>(ADialogue)) {
            if (!d || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || !b->isVisible()
                || !b->isEnabled() || AVus.contains(b) || !SansEsperluette(b->text()).trimmed().endsWith(QStringLiteral("...")))
                continue;
            AVus.insert(b);
            QTest::mouseClick(b, Qt::LeftButton);
            Attendre();
            taille(QStringLiteral("un clic sur ") + Nom(b));
        }
    }

    // Every page of the dialog's page controls, chosen as the user does: a
    // click on its tab, or on its line in the tree that stands for the tabs.
    static QList<std::function<void()>> Pages(QDialog* ADialogue)
    {
        QList<std::function<void()>> pages;
        for (QTabWidget* t : Enfants<QTabWidget>(ADialogue)) {
            QTreeWidget* arbre = nullptr;
            for (QTreeWidget* a : Enfants<QTreeWidget>(ADialogue))
                if (a->isVisible() && t->count() > 1 && !t->tabBar()->isVisible())
                    arbre = a;
            if (arbre) {
                QList<QTreeWidgetItem*> lignes;
                for (QTreeWidgetItemIterator it(arbre); *it; ++it)
                    lignes << *it;
                for (QTreeWidgetItem* l : lignes)
                    pages << [arbre, l] {
                        arbre->scrollToItem(l);
                        const QPoint p = arbre->visualItemRect(l).center();
                        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, p);
                    };
                continue;
            }
            for (int i = 0; i < t->count(); ++i)
                pages << [t, i] {
                    if (t->tabBar()->isVisible() && !t->tabBar()->tabRect(i).isEmpty())
                        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
                    else
                        t->setCurrentIndex(i);
                };
        }
        return pages;
    }

    // The first look at a dialog: its pages, its buttons, then OK.
    void Examiner(QDialog* ADialogue, Examen& AExamen)
    {
        QPointer<QDialog> d(ADialogue);
        AExamen.classe = NomDialogue(ADialogue);
        AExamen.nom = AExamen.classe + QStringLiteral(" « ") + ADialogue->windowTitle() + QStringLiteral(" »");
        // The windows its buttons open are looked at, then cancelled.
        Gardien interieur;
        interieur.ignoree = ADialogue;
        interieur.examiner = [&AExamen](QWidget* w) {
            if (auto* sous = qobject_cast<QDialog*>(w); sous && !qobject_cast<QMessageBox*>(w))
                AExamen.sousDialogues << NomDialogue(w) + QStringLiteral(" « ") + w->windowTitle() + QStringLiteral(" »");
            if (auto* sous = qobject_cast<QDialog*>(w))
                VerifierVue(sous,
                            QStringLiteral("dans %1 « %2 »")
                                .arg(NomDialogue(w), w->windowTitle()),
                            AExamen.fautes);
            return false;
        };
        Attendre();
        const QSize taille = ADialogue->size();
        VerifierVue(ADialogue, QStringLiteral("à l'ouverture"), AExamen.fautes);
        if (qobject_cast<QMessageBox*>(ADialogue))
            return;
        QSet<QAbstractButton*> vus;
        Cliquer(ADialogue, taille, vus, AExamen.fautes);
        const QList<std::function<void()>> pages = Pages(ADialogue);
        for (qsizetype i = 0; i < pages.size() && d; ++i) {
            pages[i]();
            Attendre();
            if (!d)
                return;
            VerifierVue(ADialogue, QStringLiteral("sur sa page %1").arg(i + 1), AExamen.fautes);
            Cliquer(ADialogue, taille, vus, AExamen.fautes);
        }
        if (!d || SansOK.count(AExamen.classe))
            return;
        QAbstractButton* ok = BoutonOK(ADialogue);
        if (!ok || !ok->isEnabled() || !ok->isVisible())
            return;
        const std::map<QString, QString> choix = Choix(ADialogue);
        const QSize avant = ADialogue->size();
        QTest::mouseClick(ok, Qt::LeftButton);
        Attendre();
        if (!d)
            return;
        // A dialog that refuses OK with a note keeps its size too.
        if (d->isVisible() && d->size() != avant)
            AExamen.fautes << QStringLiteral("la taille change quand OK est refusé");
        AExamen.accepte = d->result() == QDialog::Accepted || !d->isVisible();
        if (AExamen.accepte)
            AExamen.choix = choix;
    }

    // The next opening after OK: the same dialog, with the same choices.
    static void Revoir(QDialog* ADialogue, Examen& AExamen)
    {
        Attendre();
        VerifierVue(ADialogue, QStringLiteral("à la réouverture"), AExamen.fautes);
        if (ChoixNonGardes.count(AExamen.nom))
            return;
        const std::map<QString, QString> choix = Choix(ADialogue);
        for (const auto& [cle, valeur] : AExamen.choix) {
            const auto it = choix.find(cle);
            if (it == choix.end())
                AExamen.fautes << QStringLiteral("à la réouverture, %1 n'est plus là").arg(cle);
            else if (it->second != valeur)
                AExamen.fautes << QStringLiteral("à la réouverture, %1 est %2, choisie %3").arg(cle, it->second, valeur);
        }
    }

    // Runs every entry; each dialog is looked at the first time one opens it.
    QStringList Parcourir(bool AAvecDocument, QStringList& ADialogues)
    {
        const QString etat = AAvecDocument ? QStringLiteral("avec document") : QStringLiteral("sans document");
        QStringList rapport;
        QSet<QString> vus;
        ADialogues.clear();
        for (const QString& nom : Commencer(AAvecDocument)) {
            Retablir(AAvecDocument);
            const Entree entree = Trouver(nom);
            if (entree.nom.isEmpty() || !entree.active)
                continue;
            Preparer(entree);
            Examen examen;
            bool examine = false;
            gardien->examiner = [&](QWidget* w) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || examine)
                    return false;
                const QString cle =
                    QString::fromLatin1(d->metaObject()->className()) + QLatin1Char(' ') + d->windowTitle();
                if (vus.contains(cle))
                    return false;
                vus.insert(cle);
                examine = true;
                Examiner(d, examen);
                if (d->isVisible())
                    d->reject();
                return true;
            };
            Declencher(entree);
            gardien->examiner = nullptr;
            if (!examine)
                continue;
            ADialogues << examen.nom;
            if (!examen.sousDialogues.isEmpty())
                ADialogues << QStringLiteral("  puis ") + examen.sousDialogues.join(QStringLiteral(", "));
            if (examen.accepte) {
                // The same way in, in the window as OK left it.
                const Entree encore = Trouver(nom);
                bool revu = false;
                gardien->examiner = [&](QWidget* w) {
                    auto* d = qobject_cast<QDialog*>(w);
                    if (!d || revu || NomDialogue(d) != examen.classe)
                        return false;
                    revu = true;
                    Revoir(d, examen);
                    d->reject();
                    return true;
                };
                if (!encore.nom.isEmpty() && encore.active)
                    Declencher(encore);
                gardien->examiner = nullptr;
            }
            for (const QString& f : examen.fautes)
                rapport << etat + QStringLiteral(" | ") + nom + QStringLiteral(" | ") + examen.nom + QStringLiteral(": ") + f;
        }
        Arreter();
        return rapport;
    }
};

TEST_F(DialoguesOuverts, EveryDialogWithoutADocumentIsWholeAndKeepsItsChoices)
{
    QStringList dialogues;
    const QStringList rapport = Parcourir(false, dialogues);
    EXPECT_GT(dialogues.size(), 3) << dialogues.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rapport.isEmpty()) << rapport.join(QLatin1Char('\n')).toStdString() << "\n(dialogues vus: "
                                   << dialogues.join(QStringLiteral(", ")).toStdString() << ")";
}

TEST_F(DialoguesOuverts, EveryDialogWithADocumentIsWholeAndKeepsItsChoices)
{
    QStringList dialogues;
    const QStringList rapport = Parcourir(true, dialogues);
    EXPECT_GT(dialogues.size(), 30) << dialogues.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rapport.isEmpty()) << rapport.join(QLatin1Char('\n')).toStdString() << "\n(dialogues vus: "
                                   << dialogues.join(QStringLiteral(", ")).toStdString() << ")";
}

} // namespace
