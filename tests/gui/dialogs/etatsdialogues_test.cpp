// Every dialog that keeps its controls in the dialog-state file, opened twice
// over one file: each control the walk can store has a name (or is told
// apart as one that shows the document), what the user chose in the first
// opening comes back in the second, and a control that shows the edited
// object shows the object again, whatever the file holds.

#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/analysis/wirenumberingdialog.h"
#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/dialogs/search/deleteobjectdialog.h"
#include "gui/dialogs/search/linkmanagerdialog.h"
#include "gui/dialogs/search/objectsearchdialog.h"
#include "gui/dialogs/search/savelistdialog.h"
#include "gui/dialogs/sheets/nouveaufolio.h"
#include "gui/dialogs/sheets/wholedocumentdialog.h"
#include "gui/dialogs/symbols/renumbersymbolsdialog.h"
#include "gui/dialogs/symbols/symbolgriddialog.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/shell/nouveaufichier.h"

#include "gui/controls/colorpanel.h"
#include "gui/controls/saisienombre.h"

#include "etatsdialogues.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// --- The controls as the walk sees them ------------------------------------------

bool AGroupeRadio(const QWidget* w)
{
    // A widget counts as a radio group by the "ItemIndex" property its meta-object declares, not
    // by its class, so any widget type that declares it is walked, read and changed as one
    // control.
    return w->metaObject()->indexOfProperty("ItemIndex") >= 0;
}

// A list widget is a check list as soon as any item carries a check-state value; the first such
// item ends the scan, and an empty list gives false.
bool EstListeACocherEtat(const QListWidget* l)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Qt::CheckStateRole).isValid())
            return true;
    return false;
}

bool Stockable(const QWidget* w)
{
    // These are the kinds that Valeur can read and Changer can alter; a QListWidget passes as a
    // QListView, since it inherits from it.
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QListView*>(w) ||
           qobject_cast<const TSaisieNombre*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const TColorPanel*>(w) || AGroupeRadio(w);
}

// The parts of these belong to them, not to the form.
bool Entier(const QWidget* w)
{
    // The walk does not go below these, so that a spin box's or combo box's own inner line edit,
    // or the viewport of an item view, is not counted as a second control beside the one that
    // holds it.
    return qobject_cast<const TSaisieNombre*>(w) || qobject_cast<const TColorPanel*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) || AGroupeRadio(w);
}

// Every control of a stored kind that the form holds, named or not, in the
// walk's order.
void ControlesDe(QWidget* parent, QList<QWidget*>& liste)
{
    // Depth-first over children() in creation order, so both openings of one dialog list their
    // controls in the same order, and Changer makes the same radio choices each time.
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Separate windows, such as popups or nested dialogs, are not part of this form.
        if (!w || w->isWindow())
            continue;
        // A stored control is listed before its own children are walked, so a group box that is
        // not stored still lets the walk reach what it holds.
        if (Stockable(w))
            liste << w;
        // Only controls that are not whole are entered, so that their inner parts are not listed.
        if (!Entier(w))
            ControlesDe(w, liste);
    }
}

bool Nomme(const QWidget* w)
{
    // A name beginning with "qt_" belongs to a part that Qt itself creates, so it counts as no
    // name at all.
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// A control told by its kind and its caption, for a control without a name.
QString Decrire(const QWidget* w)
{
    // Caption lookup order: the button's text, then the number box's Texte1, then the title of the
    // nearest enclosing group box, prefixed with "dans".
    QString texte;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        texte = b->text();
    else if (auto* s = qobject_cast<const TSaisieNombre*>(w))
        texte = s->Texte1();
    for (const QWidget* p = w->parentWidget(); texte.isEmpty() && p; p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p))
            texte = QStringLiteral("dans ") + g->title();
    // Example: an unnamed check box captioned "Grille" reads as QCheckBox "Grille"; one with no
    // caption inside the group "Taille" reads as QCheckBox "dans Taille".
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + texte + QLatin1Char('"');
}

// What the user sees of a control, as one text.
QString Valeur(const QWidget* w)
{
    // Check boxes and radio buttons are compared only by whether they are checked.
    if (auto* c = qobject_cast<const QAbstractButton*>(w))
        return c->isChecked() ? QStringLiteral("coché") : QStringLiteral("vide");
    // Both the index and the text are kept, so that a list refilled in a different order still
    // shows up as a difference.
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return QString::number(cb->currentIndex()) + QLatin1Char(' ') + cb->currentText();
    // An integer-mode box is read as an integer, any other mode as a real number.
    if (auto* s = qobject_cast<const TSaisieNombre*>(w))
        return s->Mode() == mLongint ? QString::number(s->ValeurI()) : QString::number(s->ValeurR());
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* cp = qobject_cast<const TColorPanel*>(w))
        return QString::number(cp->Color());
    // This test must come before the QListView one, because a QListWidget is also a QListView; a
    // check list reads as its mask, e.g. checked, unchecked, checked gives "101".
    if (auto* lw = qobject_cast<const QListWidget*>(w); lw && EstListeACocherEtat(lw)) {
        QString coches;
        for (int i = 0; i < lw->count(); ++i)
            coches += lw->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
        return coches;
    }
    // Any other list reads as its current row, or -1 when no row is current.
    if (auto* l = qobject_cast<const QListView*>(w))
        return QString::number(l->currentIndex().isValid() ? l->currentIndex().row() : -1);
    if (AGroupeRadio(w))
        return QString::number(w->property("ItemIndex").toInt());
    // Any other widget reads as an empty text.
    return QString();
}

// Sets a control to a value other than the one it shows. A radio button is
// chosen only when no other of its group was chosen here already.
void Changer(QWidget* w, QSet<const QObject*>& groupesChanges)
{
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        // The group is the button's QButtonGroup, or its parent widget when it has none, which is
        // where auto-exclusive buttons share their choice.
        const QObject* groupe = r->group() ? static_cast<const QObject*>(r->group()) : r->parentWidget();
        // A button that is already checked is left alone, and so is every button of a group that
        // was already changed here: with RB1 checked, then RB2 and RB3, RB1 is skipped, RB2 gets
        // chosen, and RB3 is skipped so that RB2 stays chosen.
        if (r->isChecked() || groupesChanges.contains(groupe))
            return;
        groupesChanges.insert(groupe);
        r->setChecked(true);
    } else if (auto* c = qobject_cast<QCheckBox*>(w))
        c->setChecked(!c->isChecked());
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // A combo box with no entry or with one entry cannot change; any other moves to the next
        // entry, wrapping around, so index 2 of 3 goes to 0.
        if (cb->count() > 1)
            cb->setCurrentIndex((cb->currentIndex() + 1) % cb->count());
    } else if (auto* s = qobject_cast<TSaisieNombre*>(w)) {
        // The box's own increment is used as the step, or 1 when it has none.
        const double pas = s->VInc() > 0 ? s->VInc() : 1;
        if (s->Mode() == mLongint) {
            const int v = s->ValeurI();
            // The value goes one step up unless that would pass Max, and then one step down: a
            // value of 10 with a step of 1 and a Max of 10 becomes 9.
            s->SetValeurI(v + pas <= s->Max() ? v + int(pas) : v - int(pas));
        } else {
            const double v = s->ValeurR();
            s->SetValeurR(v + pas <= s->Max() ? v + pas : v - pas);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(e->text() + QStringLiteral("Essai7"));
    else if (auto* cp = qobject_cast<TColorPanel*>(w))
        cp->SetColor(cp->Color() == 0x123456 ? 0x654321 : 0x123456);
    else if (auto* lw = qobject_cast<QListWidget*>(w); lw && EstListeACocherEtat(lw)) {
        // Every item's check is inverted, so the mask "101" becomes "010", and the value differs
        // for any list that has at least one item.
        for (int i = 0; i < lw->count(); ++i)
            lw->item(i)->setCheckState(lw->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else if (auto* l = qobject_cast<QListView*>(w)) {
        // Rows are counted under the view's root index, with none counted when there is no model.
        const int n = l->model() ? l->model()->rowCount(l->rootIndex()) : 0;
        if (n > 1) {
            // With no current row, row 0 is taken as the start, so the second row gets selected.
            const int ligne = l->currentIndex().isValid() ? l->currentIndex().row() : 0;
            l->setCurrentIndex(l->model()->index((ligne + 1) % n, 0, l->rootIndex()));
        }
    } else if (AGroupeRadio(w)) {
        const int avant = w->property("ItemIndex").toInt();
        // Step the index up by one; when the value read back has not moved (for instance at the
        // last item), go back to 0.
        w->setProperty("ItemIndex", avant + 1);
        if (w->property("ItemIndex").toInt() == avant)
            w->setProperty("ItemIndex", 0);
    }
}

} // namespace

// The table: every dialog that keeps its controls through the dialog-state
// walk, in the mode that keeps them (the object dialogs' place mode). The
// wait form is not here: it keeps its placement only.
class EtatsDialoguesTable : public EtatsDialogues {
protected:
    // Each row's creer holds the model first and the dialog second in the Ouverture, so the dialog
    // is released before the model it works on.
    std::vector<CasDialogue> Cas()
    {
        return {
            {"Dlg105 texte",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleDlgTexte>(f.sch, f.texte, aPlacer);
                 // Each dialog is given an edit-step maker bound to the fixture's schema and undo
                 // list, and the fixture's one state file.
                 return &o.Tenir<TDlg105>(m, f.Sauver(), nullptr, f.Etats());
             },
             // The title-block box, unchecked at every opening.
             {"CBCartouche"},
             nullptr,
             // The text shown: the text's own, or the value of the field kept.
             {"Edit1"}},
            {"Dlg103 label",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleDlgLabel>(f.sch, f.label, aPlacer);
                 return &o.Tenir<TDlg103>(m, f.Sauver(), nullptr, f.Etats());
             },
             {},
             // The document's labels.
             [](QDialog& d) { return QList<QWidget*>{static_cast<TDlg103&>(d).LB}; }},
            {"Dlg129 image",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleDlgImage>(f.sch, f.image, aPlacer);
                 return &o.Tenir<TDlg129>(m, f.Sauver(), nullptr, f.Etats());
             },
             // The image's file and proportions; the title-block box, unchecked.
             {"Edit1", "CBProp", "CBCartouche"},
             // The image's size.
             [](QDialog& d) {
                 auto& i = static_cast<TDlg129&>(d);
                 return QList<QWidget*>{i.SN1, i.SN2};
             }},
            {"Dlg131 zone de texte",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleDlgZoneTexte>(f.zone, aPlacer);
                 return &o.Tenir<TDlg131>(m, f.Sauver(), nullptr, f.Etats());
             },
             // The zone's alignment.
             {"CBAlign"},
             nullptr},
            {"Dlg118 grille des symboles",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleDlg118>(f.sch);
                 return &o.Tenir<TDlg118>(m, nullptr, f.Etats());
             },
             {},
             nullptr},
            {"Dlg113 renuméroter",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 // This dialog takes the schema itself, with no model held before it.
                 return &o.Tenir<TDlg113>(f.sch, f.Sauver(), nullptr, f.Etats());
             },
             {},
             nullptr},
            {"Dlg133 numéroter les fils",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleDlg133>(f.sch);
                 return &o.Tenir<TDlg133>(m, f.Sauver(), nullptr, f.Etats());
             },
             {},
             nullptr},
            {"Dlg162 liens",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 return &o.Tenir<TDlg162>(f.sch, f.Sauver(), nullptr, f.Etats());
             },
             {},
             nullptr},
            {"Dlg110 supprimer",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 // The dialog is constructed first, and its TabMax is filled before it is shown.
                 auto& d = o.Tenir<TDlg110>(nullptr, f.Etats());
                 // Ten objects of every kind, as the caller counts them.
                 d.TabMax.fill(10);
                 return &d;
             },
             {},
             nullptr},
            {"Dlg111 liste",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* { return &o.Tenir<TDlg111>(nullptr, f.Etats()); },
             {},
             nullptr},
            {"Dlg121 chercher",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 return &o.Tenir<TDlg121>(f.sch, nullptr, f.Etats());
             },
             {},
             nullptr},
            {"Dlg112 nouvelle feuille",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 // false here and true in the row below are the only differences between the two
                 // sheet rows' models.
                 auto& m = o.Tenir<TModeleNouveauFolio>(f.sch, false, DossierCAO.QV_RepMod);
                 return &o.Tenir<TDlgNouveauFolio>(m, f.Sauver());
             },
             // The new sheet's name.
             {"EditNom"},
             nullptr},
            {"Dlg102 insérer une feuille",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 auto& m = o.Tenir<TModeleNouveauFolio>(f.sch, true, DossierCAO.QV_RepMod);
                 return &o.Tenir<TDlgNouveauFolio>(m, f.Sauver());
             },
             {"EditNom"},
             // The document's sheets.
             [](QDialog& d) {
                 auto& n = static_cast<TDlgNouveauFolio&>(d);
                 // The sheet combo boxes hold the document's sheets, so they are excused from
                 // having a name.
                 return QList<QWidget*>{n.CB310, n.CB320};
             }},
            {"Dlg122 tout le schéma",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                 return &o.Tenir<TDlg122>(f.sch, f.Sauver(), f.journal);
             },
             {},
             // The options' symbol colour.
             [](QDialog& d) { return QList<QWidget*>{static_cast<TDlg122&>(d).ColorPanel1}; }},
            {"Dlg100 placer un symbole",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* { return &o.Tenir<TDlg100>(nullptr, f.Etats()); },
             // The files of the sub-folder opened, the size from the options.
             {"FLB", "RB1", "RB2", "RB3"},
             nullptr,
             // The gates of the symbol shown.
             {"CoB1"}},
            {"Dlg135 chercher un symbole",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* { return &o.Tenir<TDlg135>(nullptr, f.Etats()); },
             // The files of the sub-folder, opened whole as by a click; the
             // size from the options.
             {"FLB", "RB1", "RB2", "RBt1", "RBt2", "RBt3"},
             nullptr},
            {"Dlg120 empreintes",
             [](EtatsDialogues& f, Ouverture& o) -> QDialog* { return &o.Tenir<TDlg120>(nullptr, f.Etats()); },
             {},
             nullptr},
            {"Dlg119 nouveau fichier",
             [](EtatsDialogues&, Ouverture& o) -> QDialog* {
                 // This dialog is given the model folder and no state-file path.
                 return &o.Tenir<TDlg119>(DossierCAO.QV_RepMod, true);
             },
             {},
             nullptr},
            CasImpression(),
        };
    }
};

// Each row: the dialog opens on no state file, its fresh values are recorded, every named control
// is changed, and it is rejected; a second opening must then show the chosen values, except in the
// object's controls.
TEST_F(EtatsDialoguesTable, EveryControlIsKeptOrShowsTheObject)
{
    for (const CasDialogue& c : Cas()) {
        SCOPED_TRACE(c.nom);
        // One file serves every row, so it is removed first: the first opening then starts with no
        // kept state from an earlier row.
        QFile::remove(Etats());
        // Each fault as one line: a control without a name, two under one
        // key, a choice lost, an object's value overridden.
        QStringList fautes;
        // Values at the first opening before any change, by name; these are expected back for the
        // object's controls.
        QMap<QString, QString> frais;
        // Values after every change, by name; these are expected back for the other controls.
        QMap<QString, QString> choisis;
        {
            Ouverture o;
            QDialog* d = c.creer(*this, o);
            d->show();
            // A failed ASSERT returns from the whole test, so the rows after this one are not run.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            QList<QWidget*> controles;
            ControlesDe(d, controles);
            // A row with no sansNom expects every listed control to have a name.
            const QList<QWidget*> sansNom = c.sansNom ? c.sansNom(*d) : QList<QWidget*>{};
            for (QWidget* w : controles) {
                if (!Nomme(w)) {
                    // An unnamed control is reported unless the row excuses it, and it is skipped
                    // for values either way.
                    if (!sansNom.contains(w))
                        fautes << QStringLiteral("without a name: ") + Decrire(w);
                    continue;
                }
                // Two controls under one name would share one key in the file, so the second one
                // is reported.
                if (frais.contains(w->objectName()))
                    fautes << QStringLiteral("two controls named ") + w->objectName();
                frais[w->objectName()] = Valeur(w);
            }
            // One set is shared by the whole dialog, so each radio group is changed only once.
            QSet<const QObject*> groupes;
            for (QWidget* w : controles)
                if (Nomme(w))
                    Changer(w, groupes);
            // Values are read only after all the changes, since changing one control can move
            // another, as choosing a radio button unchecks the others in its group.
            for (QWidget* w : controles)
                if (Nomme(w))
                    choisis[w->objectName()] = Valeur(w);
            // Rejecting rather than accepting means the test requires choices to come back even
            // after the user cancels; the Ouverture then ends at the brace, before the second
            // opening.
            d->reject();
        }
        Ouverture o;
        QDialog* d = c.creer(*this, o);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        QList<QWidget*> controles;
        ControlesDe(d, controles);
        for (QWidget* w : controles) {
            if (!Nomme(w))
                continue;
            const QString nom = w->objectName();
            // Controls whose value follows from other choices are neither compared nor reported.
            if (c.suivent.contains(nom))
                continue;
            const bool objet = c.depuisObjet.contains(nom);
            // A name that was not seen in the first opening gives an empty expected value.
            const QString attendu = objet ? frais.value(nom) : choisis.value(nom);
            if (Valeur(w) != attendu)
                fautes << nom + QStringLiteral(": ") + Valeur(w) + QStringLiteral(" instead of ") + attendu
                              + (objet ? QStringLiteral(" (the object's)") : QStringLiteral(" (chosen)"));
        }
        // One check per row, with all of its faults joined, so every fault of a dialog is shown at
        // once.
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

void Cliquer(QAbstractButton* b)
{
    // The click lands 8 pixels from the left edge at half height, rather than at the centre that
    // QTest uses by default.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void Saisir(TSaisieNombre* s, const QString& texte)
{
    // Selecting everything first makes the typed text replace the old value instead of being added
    // to it.
    s->E->selectAll();
    QTest::keyClicks(s->E, texte);
}

QPushButton* Bouton(QDialog& d, QDialogButtonBox::StandardButton b)
{
    // Takes the first button box found in the dialog.
    return d.findChild<QDialogButtonBox*>()->button(b);
}

} // namespace

// "Autre" at 30°, then a horizontal text: the next "Autre" offers 30 again.
TEST_F(EtatsDialogues, TextDialogOffersTheLastOtherAngleAgain)
{
    texte.Text[0] = QStringLiteral("Essai");
    // Each call builds a new model and dialog over the same text and the same state file, so only
    // the file and the text carry anything from one opening to the next.
    const auto ouvrir = [this](const std::function<void(TDlg105&)>& faire) {
        TModeleDlgTexte m(sch, texte, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Etats());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        faire(d);
    };
    // First opening: choose the other angle, type 30 and confirm.
    ouvrir([](TDlg105& d) {
        Cliquer(d.RBA);
        Saisir(d.SN2, QStringLiteral("30"));
        Cliquer(Bouton(d, QDialogButtonBox::Ok));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // Confirming writes the angle into the text itself.
    EXPECT_EQ(texte.Police.Angle, 30);
    // Second opening: the other-angle choice and 30 come back, then the text is set horizontal.
    ouvrir([](TDlg105& d) {
        EXPECT_TRUE(d.RBA->isChecked());
        EXPECT_EQ(d.SN2->ValeurI(), 30);
        Cliquer(d.RBH);
        Cliquer(Bouton(d, QDialogButtonBox::Ok));
    });
    // A horizontal text has an angle of 0.
    EXPECT_EQ(texte.Police.Angle, 0);
    // Third opening: horizontal comes back, yet choosing the other angle again offers 30, not the
    // text's 0, with the box enabled.
    ouvrir([](TDlg105& d) {
        EXPECT_TRUE(d.RBH->isChecked());
        Cliquer(d.RBA);
        EXPECT_EQ(d.SN2->ValeurI(), 30);
        EXPECT_TRUE(d.SN2->Enabled());
        // Cancel, so that the text keeps its angle of 0.
        Cliquer(Bouton(d, QDialogButtonBox::Cancel));
    });
}

// The label dialog opens on the last label's text, selected, so that typing
// replaces it; changing a label leaves the next placement's text alone.
TEST_F(EtatsDialogues, LabelDialogOpensOnTheLastLabelsTextSelected)
{
    {
        // First placement, on an empty label: the field starts empty and the typed text goes into
        // the label.
        TLabele l;
        TModeleDlgLabel m(sch, l, aPlacer);
        TDlg103 d(m, Sauver(), nullptr, Etats());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.Edit1->text(), QString());
        QTest::keyClicks(d.Edit1, QStringLiteral("VCC"));
        Cliquer(Bouton(d, QDialogButtonBox::Ok));
        EXPECT_EQ(l.Text, QStringLiteral("VCC"));
    }
    {
        // Editing an existing label shows its own text, and constructing the dialog is enough for
        // that; this label's text must not become the next placement's.
        TLabele l;
        l.Text = QStringLiteral("GND");
        TModeleDlgLabel m(sch, l, aModifier);
        TDlg103 d(m, Sauver(), nullptr, Etats());
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("GND"));
    }
    TLabele l;
    TModeleDlgLabel m(sch, l, aPlacer);
    TDlg103 d(m, Sauver(), nullptr, Etats());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The next placement shows the last placed text, VCC, not GND.
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("VCC"));
    // The whole text is selected, so the keys typed next replace it and give OUT.
    EXPECT_EQ(d.Edit1->selectedText(), QStringLiteral("VCC"));
    QTest::keyClicks(d.Edit1, QStringLiteral("OUT"));
    Cliquer(Bouton(d, QDialogButtonBox::Ok));
    EXPECT_EQ(l.Text, QStringLiteral("OUT"));
}
