// TChild's rule-check, netlist and transfer commands, the findings on the
// sheet with the blink of a located one, and the net highlight.

#include "core/analysis/rech.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/optionvre.h"
#include "core/model/document/schema.h"
#include "core/platform/canvas.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"

#include <QFileDialog>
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
    QFileDialog dlg(this, QStringLiteral("Fichier de transfert TRA"),
                    QFileInfo(CheminFichierSysteme(ADefaut)).absolutePath());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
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
    const TVRE* v = m_commandesVRE->ConstatDuLien(ALien);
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
    const TRecherche r(*m_doc.Sch, *this);
    TPositionSD position = pNul;
    TFilBus* f = r.ChercherFilAuPoint(P, position);
    if (!f)
        f = r.ChercherBus(P, position);
    // A bus entry is reached through its straight part, for the search only.
    std::unique_ptr<TFilBus> provisoire;
    if (!f) {
        if (const TEntreBus* e = r.ChercherEntreeBus(P, position)) {
            provisoire = std::make_unique<TFilBus>(e->A1, e->PointCoude(), TTipeBusFil::fil, e->Folio());
            m_doc.Sch->ListF.Add(provisoire.get());
            f = provisoire.get();
        }
    }
    if (!f)
        return;
    m_doc.LFil.Clear();
    TListSym symboles;
    TListFBu fils;
    TListEntB entrees;
    {
        TListRech rech;
        rech.Init(m_doc.Sch->ListS, m_doc.Sch->ListF, m_doc.Sch->ListJ, m_doc.Sch->ListLa, m_doc.Sch->ListE, OptionVRE.Cible);
        rech.ChercherReseauFil(f, symboles, fils, entrees);
    }
    if (provisoire) {
        m_doc.Sch->ListF.Remove(provisoire.get());
        fils.Remove(provisoire.get());
    }
    m_doc.LFil.Ajouter(fils);
    m_doc.Brille.LSym.AjouterSiNouveau(symboles);
    m_doc.Brille.LEnt.AjouterSiNouveau(entrees);
    m_doc.LJon.Clear();
    fils.ChercherJonctionSurLesFil(m_doc.Sch->ListJ, m_doc.LJon);
    m_doc.Brille.LJon.AjouterSiNouveau(m_doc.LJon);
    m_doc.LLab.Clear();
    fils.ChercherLabelSurLesFil(m_doc.Sch->ListLa, m_doc.LLab);
    m_doc.Brille.LLab.AjouterSiNouveau(m_doc.LLab);
    m_doc.Brille.LFil.AjouterSiNouveau(m_doc.LFil);
    Rafraichir(false);
}
