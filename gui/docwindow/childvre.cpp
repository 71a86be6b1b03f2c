// TChild's side of the rule-check, netlist and transfer commands (the wait
// form, the transfer file's name, the journal shown), the findings on the
// sheet with the blink of a located one, and the repaint of the net highlight.

#include "core/foundation/files.h"
#include "core/model/document/schema.h"
#include "core/platform/canvas.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/platform/dialoguesauver.h"

#include <QFileInfo>
#include <QTimer>

int TChild::FolioActifVRE() const
{
    return m_doc.Sch->Dive.FActif;
}

void TChild::MontrerJournal()
{
    m_hote.AfficherJournal();
}

QString TChild::DemanderNomTRA(const QString& ADefaut)
{
    TDialogueSauver dlg(this, QStringLiteral("Fichier de transfert TRA"),
                        QFileInfo(CheminFichierSysteme(ADefaut)).absolutePath());
    dlg.setNameFilter(QStringLiteral("Fichier de transfert TRA (*.tra)"));
    dlg.setDefaultSuffix(QStringLiteral("tra"));
    dlg.selectFile(QFileInfo(CheminFichierSysteme(ADefaut)).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

void TChild::MenuVRE()
{
    // A large document takes a moment; the check asks nothing of the user.
    DebutAttente(QStringLiteral("Vérification des règles électriques..."));
    m_commandesVRE->MenuVRE(true);
    FinAttente();
}

void TChild::ClickDansJournal(const QString& ALien)
{
    const TVRE* v = m_doc.ConstatDuLien(ALien);
    if (!v)
        return;
    const TVRE constat = *v;
    m_hote.MontrerFenetre(this);
    if (constat.Folio != m_doc.Sch->Dive.FActif && constat.Folio >= 0 && constat.Folio < m_doc.Sch->ListFo.Count())
        ChangerFolio(constat.Folio);
    // The journal stays in front of the document: the finding is centred in
    // the part of the view it leaves uncovered, not under it.
    QRect couverte = m_hote.ZoneJournal();
    if (!couverte.isEmpty())
        couverte.moveTopLeft(SB->viewport()->mapFromGlobal(couverte.topLeft()));
    CentrerSurPointDans(constat.Pos, ZoneDecouverte(QRect(0, 0, LargeurClient, HauteurClient), couverte));
    DefinirPositions(PositionH, PositionV);
    Rafraichir(false);
    // The sheet is drawn again before the first tick: the figure starts anew.
    m_clignoteVisible = false;
    m_compteurVRE = 0;
    m_cibleVRE = constat.Pos;
    TimerVRE->start();
}

void TChild::DessinerClignotementVRE()
{
    Canvas& c = SB->Canvas();
    P1 = ModeleVersEcran(m_cibleVRE);
    const int r = LongueurEcran(400);
    const int d = LongueurEcran(800);
    c.SetPenMode(pmNot);
    c.SetPenStyle(psSolid);
    c.SetPenWidth(2);
    c.SetBrushStyle(bsClear);
    c.Ellipse(P1.X - r, P1.Y - r, P1.X + r, P1.Y + r);
    c.MoveTo(P1.X - d, P1.Y);
    c.LineTo(P1.X + d, P1.Y);
    c.MoveTo(P1.X, P1.Y - d);
    c.LineTo(P1.X, P1.Y + d);
    c.SetPenMode(pmCopy);
    m_clignoteVisible = !m_clignoteVisible;
}

void TChild::TimerVRETimer()
{
    DessinerClignotementVRE();
    ++m_compteurVRE;
    if (m_compteurVRE > 11)
        TimerVRE->stop();
}

void TChild::AfficherMarqueVRE(const TVRE& V)
{
    if (V.Folio != m_doc.Sch->Dive.FActif)
        return;
    Canvas& c = SB->Canvas();
    const TColor couleur = V.Tipe == TVREType::aver ? clLime : clRed;
    const TPoint s = ModeleVersEcran(V.Pos);
    c.SetPenMode(pmCopy);
    c.SetPenColor(couleur);
    c.SetPenWidth(1);
    c.SetPenStyle(psSolid);
    c.SetBrushStyle(bsClear);
    c.SetTextAlign(TA_LEFT | TA_TOP);
    c.Ellipse(s.X - Pas, s.Y - Pas, s.X + Pas, s.Y + Pas);
    c.SetFontName(QStringLiteral("Arial"));
    c.SetFontStyle(TFontStyles{fsBold});
    c.SetFontOrientation(0);
    c.SetFontColor(couleur);
    c.SetFontHeight(4 * Pas);
    c.TextOut(s.X, s.Y, QString::number(V.Index));
    c.SetFontHeight(2 * Pas);
    c.TextOut(s.X + 3 * Pas, s.Y, V.Text1);
    c.TextOut(s.X + 3 * Pas, s.Y + 2 * Pas, V.Text2);
}

void TChild::RedessinerClignotementVRE()
{
    // The repaint has drawn the sheet over the figure: it shows again.
    if (m_clignoteVisible && TimerVRE->isActive()) {
        m_clignoteVisible = false;
        DessinerClignotementVRE();
    }
}

void TChild::SurbrillerReseau(TPoint P)
{
    if (m_doc.SurbrillerReseau(P, *this))
        Rafraichir(false);
}
