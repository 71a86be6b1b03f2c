#include "gui/dialogs/objects/modifierobjets.h"

#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgtextedessin.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <QRadioButton>
#include <QScreen>

namespace {

TSauverEtape SauverDans(THoteOutil& AHote)
{
    return [&AHote](const QString& op) { return AHote.Sauver(op); };
}

// The dialog's edit changes AObjet alone.
TSauverEtape SauverObjetDans(THoteOutil& AHote, TObjet& AObjet)
{
    return [&AHote, &AObjet](const QString& op) { return AHote.SauverObjets(op, {&AObjet}); };
}

bool Montrer(THoteOutil& AHote, QDialog& ADialogue)
{
    if (ExecuterDialogue(ADialogue) != QDialog::Accepted)
        return false;
    AHote.Rafraichir(false);
    return true;
}

// The style dialog's edit changes its drawing alone, unless it gives the
// style to the drawings of its kind on the chosen sheets too, or moves the
// drawing into the title block, another list.
TSauverEtape SauverStyleDans(THoteOutil& AHote, const TModeleDlgStyle& AModele, TObjet& ADessin)
{
    return [&AHote, &AModele, &ADessin](const QString& op) {
        return AModele.App1 || AModele.App2 || AModele.Cartouche ? AHote.Sauver(op)
                                                                   : AHote.SauverObjets(op, {&ADessin});
    };
}

bool MontrerStyle(THoteOutil& AHote, TModeleDlgStyle& AModele, bool ACourant, TSauverEtape ASauver)
{
    TDlg108MV d(AModele, std::move(ASauver), AHote.Fenetre());
    // A current arrow is drawn solid.
    if (ACourant) {
        d.RB2->setEnabled(false);
        d.RB3->setEnabled(false);
    }
    return Montrer(AHote, d);
}

} // namespace

bool ModifierTexte(THoteOutil& AHote, TTexte& AT, bool ACartouche)
{
    TModeleDlgTexte m(AHote.Document(), AT, ACartouche ? aModifierCartouche : aModifier);
    // A text that moves between the title block and the document's texts
    // changes lists: only a step of the whole document undoes that.
    TSauverEtape sauver = [&AHote, &m, &AT](const QString& op) {
        return m.Cartouche ? AHote.Sauver(op) : AHote.SauverObjets(op, {&AT});
    };
    TDlg105 d(m, ACartouche ? SauverDans(AHote) : std::move(sauver), AHote.Fenetre());
    return Montrer(AHote, d);
}

bool ModifierZoneTexte(THoteOutil& AHote, TZoneTexte& AZt)
{
    TModeleDlgZoneTexte m(AZt, aModifier);
    TDlg131 d(m, SauverObjetDans(AHote, AZt), AHote.Fenetre());
    return Montrer(AHote, d);
}

bool ModifierNote(THoteOutil& AHote, TZoneNote& AZn)
{
    TModeleDlgNote m(AZn, aModifier);
    TDlgNote d(m, SauverObjetDans(AHote, AZn), AHote.Fenetre());
    // Borderless over the note's place, kept inside the screen's work area.
    d.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d.adjustSize();
    const TPoint p = AHote.Vue().ModeleVersEcran(AZn.Pos);
    QPoint coin = AHote.WidgetSurface()->mapToGlobal(QPoint(p.X, p.Y));
    if (const QScreen* ecran = AHote.Fenetre()->screen()) {
        const QRect travail = ecran->availableGeometry();
        coin.setX(std::max(travail.left(), std::min(coin.x(), travail.right() - d.width())));
        coin.setY(std::max(travail.top(), std::min(coin.y(), travail.bottom() - d.height())));
    }
    d.move(coin);
    return Montrer(AHote, d);
}

bool ModifierImage(THoteOutil& AHote, TLogoQV& ALo, bool ACartouche)
{
    TModeleDlgImage m(AHote.Document(), ALo, ACartouche ? aModifierCartouche : aModifier);
    // An image that goes into the title block leaves the sheet's images for
    // another list: a step of the whole document brings it back on undo.
    TSauverEtape sauver = [&AHote, &m, &ALo](const QString& op) {
        return m.Cartouche ? AHote.Sauver(op) : AHote.SauverObjets(op, {&ALo});
    };
    TDlg129 d(m, ACartouche ? SauverDans(AHote) : std::move(sauver), AHote.Fenetre());
    return Montrer(AHote, d);
}

bool ModifierStyleDessin(THoteOutil& AHote, TDessinDsT& ADst, bool ACartouche)
{
    TModeleDlgStyle m(AHote.Document(), ACartouche ? aModifierCartouche : aModifier);
    m.Dst = &ADst;
    m.Style = ADst.Style;
    m.Show_Interieur = !ADst.IsLigne();
    m.Show_StyleR = !ADst.IsLigne();
    m.Show_StyleL = ADst.IsLigne();
    return MontrerStyle(AHote, m, false, ACartouche ? SauverDans(AHote) : SauverStyleDans(AHote, m, ADst));
}

bool ModifierStyleDessin(THoteOutil& AHote, TDessinDaT& ADat)
{
    TModeleDlgStyle m(AHote.Document(), aModifier);
    m.Dat = &ADat;
    m.Style = ADat.Style;
    m.Show_Interieur = ADat.Tipe == dat_fct;
    m.Show_StyleR = true;
    m.Show_StyleL = false;
    return MontrerStyle(AHote, m, ADat.Tipe == dat_flI, SauverStyleDans(AHote, m, ADat));
}

bool ModifierStyleCourbe(THoteOutil& AHote, TDessinCourbe& ADcb)
{
    TModeleDlgStyle m(AHote.Document(), aModifier);
    m.Dcb = &ADcb;
    m.Show_Cbox = true;
    m.LegendeCBox = QStringLiteral("Appliquer aux courbes adjacentes");
    // The adjacent curves follow under the same step, after the dialog.
    if (!MontrerStyle(AHote, m, false, SauverDans(AHote)))
        return false;
    if (m.CBox) {
        // Under the dialog's own snapshot, already taken: the chain follows.
        AHote.Document().ListDcb.ModifierAdjacent_Tous(&ADcb);
        AHote.Rafraichir(false);
    }
    return true;
}

bool ModifierTexteDessin(THoteOutil& AHote, TDessinDaT& ADat)
{
    TModeleDlgTexteDessin m(ADat, aModifier, ADat.Tipe == dat_flV || ADat.Tipe == dat_flD);
    TDlg106 d(m, SauverObjetDans(AHote, ADat), AHote.Fenetre());
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return false;
    if (m.AngleAuto)
        ADat.SynchroniserPoliceAngle();
    AHote.Rafraichir(false);
    return true;
}
