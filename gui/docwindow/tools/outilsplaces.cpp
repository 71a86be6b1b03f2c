#include "gui/docwindow/tools/outilsplaces.h"

#include "core/model/etapeedition.h"
#include "core/model/folio.h"
#include "core/model/logo.h"
#include "core/model/schema.h"
#include "core/model/texte.h"
#include "core/model/zonenote.h"
#include "core/model/zonetexte.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/renduecran.h"

namespace {

// A new note waits off the page until the mouse comes.
constexpr TPoint PositionNoteHorsPage{-1000, -1000};
// The scratch image of a new placement: 3 mm by 1 mm.
constexpr int LargeurImageNeuve = 300;
constexpr int HauteurImageNeuve = 100;

bool PresseGauche(TShiftState AShift)
{
    return AShift == ssLeft;
}

// A sheet's scratch text placed out of sight, for the first feedback.
TPoint PointHorsEcran(const TChild& AChild)
{
    return AChild.EcranVersModele({2 * AChild.SB->ClientWidth(), 2 * AChild.SB->ClientHeight()}, ga10);
}

TRenduEcran Rendu(TChild& AChild)
{
    return TRenduEcran(AChild.SB->Canvas(), AChild, AChild.Sch->Dive.FActif, AChild.Sch.get());
}

} // namespace

std::unique_ptr<TEtapeEdition> TOutilPlace::CommencerPose(TShiftState AShift, const QString& AOperation)
{
    if (!PresseGauche(AShift)) {
        m_child.TerminerMode(true);
        return nullptr;
    }
    if (!m_child.Valide)
        return nullptr;
    EffacerRetour();
    return m_child.Sauver(AOperation);
}

void TOutilPlace::Deplacer(TShiftState, TPoint P)
{
    if (!m_child.Valide)
        return;
    const TPoint nw = m_child.EcranVersModele(P, gaAccro);
    if (nw == m_child.Nw && m_visible)
        return;
    m_child.Nw = nw;
    EffacerRetour();
    Positionner(nw);
    BasculerRetour();
}

TOutilTexte::TOutilTexte(TChild& AChild) : TOutilPlace(AChild)
{
    Dialogue = [this](TModeleDlgTexte& m) {
        TDlg105 d(m, [this](const QString& op) { return m_child.Sauver(op); }, &m_child);
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilTexte::Activer()
{
    m_visible = false;
    TModeleDlgTexte modele(*m_child.Sch, *m_child.T1, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_dansCartouche = modele.PlacerDansCartouche();
    m_child.Valide = true;
    m_child.T1->SetFolio(m_child.Sch->Dive.FActif);
    m_child.P1 = PointHorsEcran(m_child);
    m_child.Nw = m_child.Old = m_child.P1;
    m_child.Decal = {0, 0};
    Positionner(m_child.P1);
    BasculerRetour();
    return true;
}

void TOutilTexte::Positionner(TPoint P)
{
    m_child.T1->Pos = P;
}

void TOutilTexte::TracerRetour(TRenduEcran& R)
{
    R.AfficherTexte(*m_child.T1, mtrInverse, true);
}

void TOutilTexte::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (!m_child.Valide)
        return;
    if (AShift == ssRight) {
        EffacerRetour();
        m_child.T1->Tourner45();
        BasculerRetour();
        return;
    }
    if (!(AShift & ssLeft))
        return;
    EffacerRetour();
    auto etape = m_child.Sauver(QStringLiteral("Nouveau texte"));
    TTexte& t = *m_child.T1;
    t.Pos = m_child.EcranVersModele(P, gaAccro);
    t.SetFolio(m_child.Sch->Dive.FActif);
    TFolio* folio = m_child.Sch->FolioActif();
    if (m_dansCartouche && folio) {
        t.ConvertirEnCartouche();
        folio->LCartoucheTex.Add(t.Dupliquer());
    } else
        m_child.Sch->ListT.Add(t.Dupliquer());
    etape->Valider();
    if (m_dansCartouche)
        m_child.Rafraichir(false);
    else {
        TRenduEcran r = Rendu(m_child);
        r.AfficherTexte(t, mtrNormal, false);
    }
    BasculerRetour();
}

TOutilZoneTexte::TOutilZoneTexte(TChild& AChild) : TOutilPlace(AChild)
{
    Dialogue = [this](TModeleDlgZoneTexte& m) {
        TDlg131 d(m, [this](const QString& op) { return m_child.Sauver(op); }, &m_child);
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilZoneTexte::Activer()
{
    m_visible = false;
    TModeleDlgZoneTexte modele(*m_child.Zt1, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_child.Valide = true;
    m_child.Zt1->SetFolio(m_child.Sch->Dive.FActif);
    TRenduEcran r = Rendu(m_child);
    m_child.P2 = r.TailleZoneTexte(*m_child.Zt1);
    // Outside the surface until the mouse comes.
    m_child.P1 = {m_child.SB->ClientWidth() + 100, m_child.SB->ClientHeight() + 100};
    m_child.Nw = m_child.EcranVersModele(m_child.P1, ga10);
    m_child.Decal = {0, 0};
    return true;
}

void TOutilZoneTexte::Positionner(TPoint P)
{
    m_child.Zt1->Pos = P;
    m_child.P1 = m_child.ModeleVersEcran(P);
}

void TOutilZoneTexte::TracerRetour(TRenduEcran& R)
{
    R.AfficherCadreZoneEnCours(*m_child.Zt1, m_child.P1, m_child.P2);
}

void TOutilZoneTexte::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    auto etape = CommencerPose(AShift, QStringLiteral("Nouvelle zone de texte"));
    if (!etape)
        return;
    TZoneTexte& z = *m_child.Zt1;
    Positionner(m_child.EcranVersModele(P, gaAccro));
    z.SetFolio(m_child.Sch->Dive.FActif);
    m_child.Sch->ListZt.Add(z.Dupliquer());
    etape->Valider();
    TRenduEcran r = Rendu(m_child);
    r.AfficherZoneTexte(z, mtrNormal, false);
    BasculerRetour();
}

TOutilNote::TOutilNote(TChild& AChild) : TOutilPlace(AChild)
{
    Dialogue = [this](TModeleDlgNote& m) {
        TDlgNote d(m, [this](const QString& op) { return m_child.Sauver(op); }, &m_child);
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilNote::Activer()
{
    m_visible = false;
    TModeleDlgNote modele(*m_child.Zn1, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_child.Valide = true;
    m_child.Zn1->SetFolio(m_child.Sch->Dive.FActif);
    m_child.Zn1->Pos = PositionNoteHorsPage;
    m_child.Nw = PositionNoteHorsPage;
    m_child.Decal = {0, 0};
    return true;
}

void TOutilNote::Positionner(TPoint P)
{
    m_child.Zn1->Pos = P;
}

void TOutilNote::TracerRetour(TRenduEcran& R)
{
    R.AfficherNote(*m_child.Zn1, mtrInverse);
}

void TOutilNote::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    auto etape = CommencerPose(AShift, QStringLiteral("Nouvelle note"));
    if (!etape)
        return;
    TZoneNote& n = *m_child.Zn1;
    n.Pos = m_child.EcranVersModele(P, gaAccro);
    n.SetFolio(m_child.Sch->Dive.FActif);
    m_child.Sch->ListZn.Add(n.Dupliquer());
    etape->Valider();
    TRenduEcran r = Rendu(m_child);
    r.AfficherNote(n, mtrNormal);
    BasculerRetour();
}

TOutilImage::TOutilImage(TChild& AChild) : TOutilPlace(AChild)
{
    Dialogue = [this](TModeleDlgImage& m) {
        TDlg129 d(m, [this](const QString& op) { return m_child.Sauver(op); }, &m_child);
        return ExecuterDialogue(d) == QDialog::Accepted;
    };
}

bool TOutilImage::Activer()
{
    m_visible = false;
    TLogoQV& l = *m_child.L1;
    l.Fichier.clear();
    l.L = LargeurImageNeuve;
    l.H = HauteurImageNeuve;
    l.Prop_Garder = true;
    TModeleDlgImage modele(*m_child.Sch, l, aPlacer);
    if (!Dialogue(modele))
        return false;
    m_dansCartouche = modele.PlacerDansCartouche();
    m_child.Valide = true;
    m_child.Nw = m_child.Old = m_child.EcranVersModele({10, 10}, gaAccro);
    l.Pos = m_child.Nw;
    l.Folio = m_child.Sch->Dive.FActif;
    m_child.Decal = {0, 0};
    BasculerRetour();
    return true;
}

void TOutilImage::Positionner(TPoint P)
{
    m_child.L1->Pos = P;
}

void TOutilImage::TracerRetour(TRenduEcran& R)
{
    R.AfficherImage(*m_child.L1, mtrInverse);
}

void TOutilImage::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    auto etape = CommencerPose(AShift, QStringLiteral("Nouvelle image"));
    if (!etape)
        return;
    TLogoQV& l = *m_child.L1;
    l.Pos = m_child.EcranVersModele(P, gaAccro);
    l.Folio = m_child.Sch->Dive.FActif;
    TFolio* folio = m_child.Sch->FolioActif();
    if (m_dansCartouche && folio)
        folio->LCartoucheLog.Add(l.Dupliquer());
    else
        m_child.Sch->ListLo.Add(l.Dupliquer());
    etape->Valider();
    if (m_dansCartouche)
        m_child.Rafraichir(false);
    else {
        TRenduEcran r = Rendu(m_child);
        r.AfficherImage(l, mtrNormal);
    }
    BasculerRetour();
}
