// The document window's painting: the sheet with its rulers and grid, its
// objects, the origin, the highlights, the crosses and the rule-check marks,
// then the tool's feedback; the title block located on demand. A sheet whose
// paint fails keeps what was drawn of it, and the user is told once which
// file and sheet.

#include "core/platform/textesbibliotheques.h"
#include "gui/docwindow/child.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/render/geometrierendu.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/renduecran.h"

#include <QTimer>

#include <new>
#include <utility>

void TChild::SBPaint()
{
    SB->Effacer(OptionCAO.Couleur[0]);
    if (!m_doc.Sch->FolioActif())
        return;
    LargeurClient = SB->ClientWidth();
    HauteurClient = SB->ClientHeight();
    CalculerPageEcran();
    DessinerReglesEtGrille(true, true);
    Canvas& c = SB->Canvas();
    TRenduEcran R(c, *this, m_doc.Sch->Dive.FActif, m_doc.Sch.get());
    if (const TOutil* o = OutilActif())
        o->Soulever(R);
    if (Croix.Visible)
        AfficherCroix();
    AfficherCartouche(R);
    c.SetPenMode(pmCopy);
    c.SetPenStyle(psSolid);
    R.AfficherListes(*m_doc.Sch, mtrNormal, false);
    c.SetPenColor(OptionCAO.Couleur[4]);
    AfficherOrigine(R);
    AfficherSurbrillance(R);
    for (const TVRE& v : m_doc.ListVRE)
        AfficherMarqueVRE(v);
    c.SetBrushStyle(bsClear);
    c.SetPenColor(clBlack);
    c.SetPenWidth(2);
    c.SetPenStyle(psSolid);
    c.SetPenMode(pmCopy);
    c.Rectangle(PageEcran.A1.X, PageEcran.A1.Y, PageEcran.A2.X, PageEcran.A2.Y);
    if (OptionCAO.Marge) {
        c.SetPenWidth(1);
        c.SetPenStyle(psDot);
        c.Rectangle(PageEcran.MaHG.X, PageEcran.MaHG.Y, PageEcran.MaBD.X, PageEcran.MaBD.Y);
    }
    AjusterDefilement();
    // The tool's feedback lies over the sheet again.
    if (TOutil* o = OutilActif())
        o->RedessinerRetour();
    RedessinerClignotementVRE();
}

void TChild::AfficherCartouche(TRenduEcran& R)
{
    R.Cartouche(*m_doc.Sch->FolioActif());
}

void TChild::AfficherOrigine(TRenduEcran& R)
{
    Canvas& c = R.Surface();
    const int d = 2 * Pas;
    const TPoint s = ModeleVersEcran(m_doc.Sch->Dive.Origine);
    c.SetPenMode(pmCopy);
    c.SetPenWidth(2);
    c.SetPenStyle(psSolid);
    c.MoveTo(s.X - d, s.Y - d);
    c.LineTo(s.X + d, s.Y + d);
    c.MoveTo(s.X + d, s.Y - d);
    c.LineTo(s.X - d, s.Y + d);
}

void TChild::AfficherCroix()
{
    for (const TPoint& p : std::as_const(Croix.LPoint))
        AfficherCroixPoint(p, OptionCAO.Couleur[11]);
}

void TChild::AfficherCroixPoint(TPoint P, TColor Couleur)
{
    Canvas& c = SB->Canvas();
    const TPoint s = ModeleVersEcran(P);
    c.SetPenMode(pmCopy);
    c.SetPenStyle(psSolid);
    c.SetPenWidth(1);
    c.SetPenColor(Couleur);
    c.MoveTo(0, s.Y);
    c.LineTo(SB->ClientWidth(), s.Y);
    c.MoveTo(s.X, 0);
    c.LineTo(s.X, SB->ClientHeight());
}

void TChild::AfficherSurbrillance(TRenduEcran& R)
{
    // Objects deleted since they were highlighted are dropped first.
    m_doc.NettoyerSurbrillance();
    for (int i = 0; i < m_doc.Brille.LSym.Count(); ++i)
        if (!R.Omis(m_doc.Brille.LSym[i]))
            R.AfficherSymbole(*m_doc.Brille.LSym.Item<TSymbole>(i), mtrSurbrillance);
    for (int i = 0; i < m_doc.Brille.LFil.Count(); ++i)
        if (!R.Omis(m_doc.Brille.LFil[i]))
            R.AfficherFilBus(*m_doc.Brille.LFil.Item<TFilBus>(i), mtrSurbrillance);
    for (int i = 0; i < m_doc.Brille.LJon.Count(); ++i)
        if (!R.Omis(m_doc.Brille.LJon[i]))
            R.AfficherJonction(*m_doc.Brille.LJon.Item<TJonction>(i), mtrSurbrillance);
    for (int i = 0; i < m_doc.Brille.LLab.Count(); ++i)
        R.AfficherLabel(*m_doc.Brille.LLab.Item<TLabele>(i), mtrSurbrillance, false);
    for (int i = 0; i < m_doc.Brille.LEnt.Count(); ++i)
        if (!R.Omis(m_doc.Brille.LEnt[i]))
            R.AfficherEntreeBus(*m_doc.Brille.LEnt.Item<TEntreBus>(i), mtrSurbrillance);
}

void TChild::LocaliserCartouche()
{
    const TFolio* f = m_doc.Sch->FolioActif();
    if (!f)
        return;
    if (f->CartoucheVide()) {
        AfficherMessage(QStringLiteral("Le cartouche de cette feuille est vide: \rIl n'y a donc rien à localiser."),
                        mtInformation, mbOK);
        return;
    }
    Canvas& c = SB->Canvas();
    const auto stylo = [&c] {
        c.SetPenColor(clGreen);
        c.SetPenStyle(psSolid);
        c.SetPenWidth(2);
        c.SetPenMode(pmCopy);
        c.SetBrushStyle(bsClear);
        c.SetFontName(QStringLiteral("Arial"));
        c.SetFontStyle(TFontStyles{fsBold});
        // Names read across, whichever way the last text drawn ran.
        c.SetFontOrientation(0);
        c.SetFontColor(clGreen);
        c.SetTextAlign(TA_LEFT | TA_TOP);
    };
    TRenduEcran R(c, *this, m_doc.Sch->Dive.FActif, m_doc.Sch.get());
    for (int i = 0; i < f->LCartoucheTex.Count(); ++i) {
        const TTexte& t = *f->LCartoucheTex.Item<TTexte>(i);
        stylo();
        // The frame of the text as the screen font draws it, turned with it:
        // the model's estimate of a text's width is not what the user sees.
        const TPoint e = R.MesurerTexte(t.Text[0], t.Police);
        const auto coins = CalculerCadreTexte(t.Police.Angle, t.AlignH, e.X, e.Y, ModeleVersEcran(t.Pos));
        R.TracerCadre(coins, pmCopy);
        stylo();
        // Half the text's own height, not the frame's: a turned text's frame is as tall as the text is long.
        const int h = std::max(1, e.Y / 2);
        c.SetFontHeight(h);
        // Above the frame's top left, so that the name of a turned text
        // does not lie over its own frame.
        int gauche = coins[0].X, haut = coins[0].Y;
        for (const TPoint& p : coins) {
            gauche = std::min(gauche, p.X);
            haut = std::min(haut, p.Y);
        }
        c.TextOut(gauche, haut - h, t.Text[1]);
    }
    for (int i = 0; i < f->LCartoucheDst.Count(); ++i) {
        const TDessinDsT& d = *f->LCartoucheDst.Item<TDessinDsT>(i);
        stylo();
        const TPoint a = ModeleVersEcran(d.A1);
        const TPoint b = ModeleVersEcran(d.A2);
        switch (d.Tipe) {
        case dst_rect:
            c.Rectangle(a.X, a.Y, b.X, b.Y);
            break;
        case dst_recA:
            c.RoundRect(a.X, a.Y, b.X, b.Y, 4 * Pas, 4 * Pas);
            break;
        case dst_lign:
            c.MoveTo(a.X, a.Y);
            c.LineTo(b.X, b.Y);
            break;
        case dst_cerc:
            c.Ellipse(a.X, a.Y, b.X, b.Y);
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < f->LCartoucheLog.Count(); ++i) {
        const TLogoQV& l = *f->LCartoucheLog.LogoQV(i);
        stylo();
        const TPoint a = ModeleVersEcran(l.Pos);
        const TPoint b = ModeleVersEcran({AddChecked(l.Pos.X, l.L), AddChecked(l.Pos.Y, l.H)});
        c.Rectangle(a.X, a.Y, b.X, b.Y);
        c.SetFontHeight(std::max(1, LongueurEcran(200)));
        const TPoint t = ModeleVersEcran({l.Pos.X, SubChecked(l.Pos.Y, 200)});
        c.TextOut(t.X, t.Y, l.Fichier);
    }
}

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
    } catch (const std::exception& e) {
        erreur = TexteErreurException(e);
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
