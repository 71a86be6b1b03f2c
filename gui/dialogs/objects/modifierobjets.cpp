#include "gui/dialogs/objects/modifierobjets.h"

#include "core/model/etapeedition.h"
#include "core/model/schema.h"
#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgtextedessin.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"

#include <QRadioButton>
#include <QScreen>

namespace {

TSauverEtape SauverDans(TChild& AChild)
{
    return [&AChild](const QString& op) { return AChild.Sauver(op); };
}

bool Montrer(TChild& AChild, QDialog& ADialogue)
{
    if (ExecuterDialogue(ADialogue) != QDialog::Accepted)
        return false;
    AChild.Rafraichir(false);
    return true;
}

bool MontrerStyle(TChild& AChild, TModeleDlgStyle& AModele, bool ACourant)
{
    TDlg108MV d(AModele, SauverDans(AChild), &AChild);
    // A current arrow is drawn solid.
    if (ACourant) {
        d.RB2->setEnabled(false);
        d.RB3->setEnabled(false);
    }
    return Montrer(AChild, d);
}

} // namespace

bool ModifierTexte(TChild& AChild, TTexte& AT, bool ACartouche)
{
    TModeleDlgTexte m(*AChild.Sch, AT, ACartouche ? aModifierCartouche : aModifier);
    TDlg105 d(m, SauverDans(AChild), &AChild);
    return Montrer(AChild, d);
}

bool ModifierZoneTexte(TChild& AChild, TZoneTexte& AZt)
{
    TModeleDlgZoneTexte m(AZt, aModifier);
    TDlg131 d(m, SauverDans(AChild), &AChild);
    return Montrer(AChild, d);
}

bool ModifierNote(TChild& AChild, TZoneNote& AZn)
{
    TModeleDlgNote m(AZn, aModifier);
    TDlgNote d(m, SauverDans(AChild), &AChild);
    // Borderless over the note's place, kept inside the screen's work area.
    d.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d.adjustSize();
    const TPoint p = AChild.ModeleVersEcran(AZn.Pos);
    QPoint coin = AChild.SB->viewport()->mapToGlobal(QPoint(p.X, p.Y));
    if (const QScreen* ecran = AChild.screen()) {
        const QRect travail = ecran->availableGeometry();
        coin.setX(std::max(travail.left(), std::min(coin.x(), travail.right() - d.width())));
        coin.setY(std::max(travail.top(), std::min(coin.y(), travail.bottom() - d.height())));
    }
    d.move(coin);
    return Montrer(AChild, d);
}

bool ModifierImage(TChild& AChild, TLogoQV& ALo, bool ACartouche)
{
    TModeleDlgImage m(*AChild.Sch, ALo, ACartouche ? aModifierCartouche : aModifier);
    TDlg129 d(m, SauverDans(AChild), &AChild);
    return Montrer(AChild, d);
}

bool ModifierStyleDessin(TChild& AChild, TDessinDsT& ADst, bool ACartouche)
{
    TModeleDlgStyle m(*AChild.Sch, ACartouche ? aModifierCartouche : aModifier);
    m.Dst = &ADst;
    m.Style = ADst.Style;
    m.Show_Interieur = !ADst.IsLigne();
    m.Show_StyleR = !ADst.IsLigne();
    m.Show_StyleL = ADst.IsLigne();
    return MontrerStyle(AChild, m, false);
}

bool ModifierStyleDessin(TChild& AChild, TDessinDaT& ADat)
{
    TModeleDlgStyle m(*AChild.Sch, aModifier);
    m.Dat = &ADat;
    m.Style = ADat.Style;
    m.Show_Interieur = ADat.Tipe == dat_fct;
    m.Show_StyleR = true;
    m.Show_StyleL = false;
    return MontrerStyle(AChild, m, ADat.Tipe == dat_flI);
}

bool ModifierStyleCourbe(TChild& AChild, TDessinCourbe& ADcb)
{
    TModeleDlgStyle m(*AChild.Sch, aModifier);
    m.Dcb = &ADcb;
    m.Show_Cbox = true;
    m.LegendeCBox = QStringLiteral("Appliquer aux courbes adjacentes");
    if (!MontrerStyle(AChild, m, false))
        return false;
    if (m.CBox) {
        // Under the dialog's own snapshot, already taken: the chain follows.
        AChild.Sch->ListDcb.ModifierAdjacent_Tous(&ADcb);
        AChild.Rafraichir(false);
    }
    return true;
}

bool ModifierTexteDessin(TChild& AChild, TDessinDaT& ADat)
{
    TModeleDlgTexteDessin m(ADat, aModifier, ADat.Tipe == dat_flV || ADat.Tipe == dat_flD);
    TDlg106 d(m, SauverDans(AChild), &AChild);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return false;
    if (m.AngleAuto)
        ADat.SynchroniserPoliceAngle();
    AChild.Rafraichir(false);
    return true;
}
