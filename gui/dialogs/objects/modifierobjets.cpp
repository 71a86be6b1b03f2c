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

bool Montrer(THoteOutil& AHote, QDialog& ADialogue)
{
    if (ExecuterDialogue(ADialogue) != QDialog::Accepted)
        return false;
    AHote.Rafraichir(false);
    return true;
}

bool MontrerStyle(THoteOutil& AHote, TModeleDlgStyle& AModele, bool ACourant)
{
    TDlg108MV d(AModele, SauverDans(AHote), AHote.Fenetre());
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
    TDlg105 d(m, SauverDans(AHote), AHote.Fenetre());
    return Montrer(AHote, d);
}

bool ModifierZoneTexte(THoteOutil& AHote, TZoneTexte& AZt)
{
    TModeleDlgZoneTexte m(AZt, aModifier);
    TDlg131 d(m, SauverDans(AHote), AHote.Fenetre());
    return Montrer(AHote, d);
}

bool ModifierNote(THoteOutil& AHote, TZoneNote& AZn)
{
    TModeleDlgNote m(AZn, aModifier);
    TDlgNote d(m, SauverDans(AHote), AHote.Fenetre());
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
    TDlg129 d(m, SauverDans(AHote), AHote.Fenetre());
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
    return MontrerStyle(AHote, m, false);
}

bool ModifierStyleDessin(THoteOutil& AHote, TDessinDaT& ADat)
{
    TModeleDlgStyle m(AHote.Document(), aModifier);
    m.Dat = &ADat;
    m.Style = ADat.Style;
    m.Show_Interieur = ADat.Tipe == dat_fct;
    m.Show_StyleR = true;
    m.Show_StyleL = false;
    return MontrerStyle(AHote, m, ADat.Tipe == dat_flI);
}

bool ModifierStyleCourbe(THoteOutil& AHote, TDessinCourbe& ADcb)
{
    TModeleDlgStyle m(AHote.Document(), aModifier);
    m.Dcb = &ADcb;
    m.Show_Cbox = true;
    m.LegendeCBox = QStringLiteral("Appliquer aux courbes adjacentes");
    if (!MontrerStyle(AHote, m, false))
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
    TDlg106 d(m, SauverDans(AHote), AHote.Fenetre());
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return false;
    if (m.AngleAuto)
        ADat.SynchroniserPoliceAngle();
    AHote.Rafraichir(false);
    return true;
}
