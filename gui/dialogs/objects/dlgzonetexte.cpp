/*
 * Edits a text zone's lines, horizontal alignment and font, with TModeleDlgZoneTexte holding the
 * values apart from the TDlg131 window. The dialog fills the model with Preparer; in place mode it
 * then loads the dialog state and the last font. LireControles copies the memo, alignment and font
 * back before each link update and preview paint. Verifier refuses an empty zone or forbidden
 * characters, and Appliquer writes the three values to the zone inside EditerSelonMode. In place
 * mode the destructor saves the dialog state and font, even after Cancel.
 */
#include "gui/dialogs/objects/dlgzonetexte.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsfilenames.h"
#include "core/foundation/valuenames.h"
#include "core/platform/messages.h"
#include "core/render/dessintexte.h"
#include "core/render/etatdessin.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/saisiepolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/platform/textesimple.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// In place mode the preview zoom is the box's zoom value times this, with no fitting to the zone's
// size.
constexpr double ZoomZonePlacer = 15;
// In modify mode the fitted zoom is scaled by this share, leaving room around the zone.
constexpr double PartZoneModifier = 0.8;
// The longest link caption shown on the button; it also sizes the button's minimum width.
constexpr int LongueurLienZone = 25;
// The colour of the cross marking the zone's position in the preview.
constexpr TColor RougeCroixZone = 255;

} // namespace

TModeleDlgZoneTexte::TModeleDlgZoneTexte(TZoneTexte& AZt, TDlgActionMode AMode) : m_zt(AZt), m_mode(AMode)
{
    Zoom.Pas = 0.1;
}

void TModeleDlgZoneTexte::Preparer()
{
    Lignes = m_zt.Line;
    AlignH = m_zt.AlignH;
    Police = m_zt.Police;
}

QString TModeleDlgZoneTexte::Legende() const
{
    return m_mode == aPlacer ? QStringLiteral("Placer une zone de texte") : QStringLiteral("Modifier une zone de texte");
}

QString TModeleDlgZoneTexte::TexteInitial() const
{
    return m_mode == aPlacer ? QString() : QStringLiteral("Actuellement: ") + TextePolice(m_zt.Police);
}

// A scratch zone holding only the current lines answers HasLienWeb, so the link follows the memo
// before OK; empty when there is none.
QString TModeleDlgZoneTexte::Lien() const
{
    TZoneTexte zi;
    zi.Line = Lignes;
    QString lien;
    return zi.HasLienWeb(lien) ? lien : QString();
}

bool TModeleDlgZoneTexte::Verifier() const
{
    // No lines, or a single empty one, counts as empty.
    if (Lignes.isEmpty() || (Lignes.size() == 1 && Lignes.front().isEmpty())) {
        AfficherMessage(QStringLiteral("Une zone de texte ne peut être vide"), mtWarning, mbOK);
        return false;
    }
    // StringOK is asked of a scratch zone so the edited zone stays untouched until OK.
    TZoneTexte temporaire;
    temporaire.Line = Lignes;
    if (!temporaire.StringOK()) {
        AfficherCaracteresInterdits();
        return false;
    }
    return true;
}

void TModeleDlgZoneTexte::Appliquer(const TSauverEtape& ASauver)
{
    EditerSelonMode(m_mode, ASauver, Legende(), [this] {
        m_zt.Line = Lignes;
        m_zt.AlignH = AlignH;
        m_zt.Police = Police;
    });
}

// The copy gets the entries, then a position from the zoom. With AH = 300 and AZoom = 3 the box is
// 10000 units high, so p.Y starts at 5000, and 300 / 3 * 33 = 3300 is taken off, leaving 1700.
// Unrotated text moves along X to the margin (1000 / AZoom, that is 10 pixels) or to the far
// margin. Rotated text moves along Y by half its TailleX instead.
std::unique_ptr<TZoneTexte> TModeleDlgZoneTexte::Apercu(int AL, int AH, double& AZoom, TPoint& AGrille) const
{
    std::unique_ptr<TZoneTexte> a(m_zt.Dupliquer());
    a->Line = Lignes;
    a->Police = Police;
    a->AlignH = AlignH;
    if (m_mode == aPlacer)
        AZoom = Zoom.Valeur * ZoomZonePlacer;
    else {
        TTaille t;
        a->CalculerTaille(t);
        AZoom = CalculerZoomAjuste(AL, AH, t, Zoom.Valeur) * PartZoneModifier;
    }
    TPoint p{int(AL * 100 / AZoom) / 2, int(AH * 100 / AZoom) / 2};
    p.Y -= static_cast<int>(std::nearbyint(AH / AZoom * 33));
    if (a->Police.Angle == 0) {
        const int marge = static_cast<int>(std::nearbyint(1000 / AZoom));
        if (a->AlignH == TA_LEFT)
            p.X = marge;
        else if (a->AlignH == TA_RIGHT)
            p.X = int(AL * 100 / AZoom) - marge;
    } else {
        const int demi = a->TailleX() / 2;
        if (a->AlignH == TA_LEFT)
            p.Y += demi;
        else if (a->AlignH == TA_RIGHT)
            p.Y -= demi;
    }
    a->Pos = p;
    // The grid's offset comes from the zone's real position and the preview position.
    AGrille = DecalageGrilleApercu(m_zt.Pos, a->Pos);
    return a;
}

TDlg131::TDlg131(TModeleDlgZoneTexte& AModele, TSauverEtape ASauver, QWidget* AParent, const QString& AFichierDialogues)
    : TDlgObjetSur(AModele, std::move(ASauver), AParent),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg131"));
    m_modele.Preparer();
    setWindowTitle(m_modele.Legende());
    auto* colonne = new QVBoxLayout(this);
    LabInitial = new TLibelle(m_modele.TexteInitial(), this);
    // A zone being placed has no font yet to recall.
    LabInitial->setVisible(m_mode != aPlacer);
    colonne->addWidget(LabInitial);
    Memo = new QPlainTextEdit(this);
    colonne->addWidget(Memo, 1);
    auto* ligne = new QHBoxLayout;
    auto* effacer = new QPushButton(QStringLiteral("Effacer tout"), this);
    auto* copier = new QPushButton(QStringLiteral("--> Copier"), this);
    BtnLien = new QPushButton(QStringLiteral("Lien"), this);
    // Room for the caption a link gives the button, so that the dialog keeps
    // its width when a link is typed.
    BtnLien->setText(QStringLiteral("https://www.").leftJustified(LongueurLienZone, QLatin1Char('x'))
                     + QStringLiteral("..."));
    // The long caption only sets the minimum width and is replaced at once; the lien handler sets
    // the real caption.
    BtnLien->setMinimumWidth(BtnLien->sizeHint().width());
    BtnLien->setText(QStringLiteral("Lien"));
    CBAlign = new QComboBox(this);
    CBAlign->setObjectName(QStringLiteral("CBAlign"));
    CBAlign->addItems({QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droit")});
    ligne->addWidget(effacer);
    ligne->addWidget(copier);
    ligne->addWidget(CBAlign);
    ligne->addStretch();
    ligne->addWidget(BtnLien);
    colonne->addLayout(ligne);
    SP = new TSaisiePolice(this);
    // The entry lays its parts out itself, at its own height.
    SP->setMinimumHeight(SP->height());
    SP->SetOrientationV(false);
    SP->SetOrientationX(false);
    SP->TexteEx = QStringLiteral("Zone de texte");
    SP->WheelIncrement = 105;
    colonne->addWidget(SP);
    Apercu = new TBoiteApercu(m_modele.Zoom, this);
    Apercu->Peindre = [this] { PeindreApercu(); };
    colonne->addWidget(Apercu, 1);
    colonne->addWidget(CreerBoutons(QStringLiteral("Dlg131_ZoneTexte")));

    if (m_mode == aPlacer) {
        ChargerDialogue(this, m_fichierDialogues, false);
        ChargerPoliceDialogue(this, m_fichierDialogues, m_modele.Police);
    }
    // Set after the dialog state is loaded, so the memo and the alignment show the model's values.
    Memo->setPlainText(TexteMemo(m_modele.Lignes));
    // The combo's indexes 0, 1 and 2 stand for TA_LEFT, TA_CENTER and TA_RIGHT, the same order
    // LireControles maps back.
    CBAlign->setCurrentIndex(m_modele.AlignH == TA_CENTER ? 1 : m_modele.AlignH == TA_RIGHT ? 2 : 0);
    SP->SetPolice(m_modele.Police);
    AfficherBoutonsSaisiePolice(this, OptionCAO.BtnSurgissant);

    // Reads the controls first so Lien sees the current memo. With no link the button is disabled
    // and shows "Lien"; otherwise it shows the link, cut to LongueurLienZone.
    const auto lien = [this] {
        LireControles();
        const QString l = m_modele.Lien();
        BtnLien->setEnabled(!l.isEmpty());
        BtnLien->setText(l.isEmpty() ? QStringLiteral("Lien") : TronquerTexte(l, LongueurLienZone));
        Apercu->Invalider();
    };
    connect(Memo, &QPlainTextEdit::textChanged, this, lien);
    connect(CBAlign, &QComboBox::currentIndexChanged, this, [this] { Apercu->Invalider(); });
    SP->OnChange = [this](QObject*) { Apercu->Invalider(); };
    connect(effacer, &QPushButton::clicked, this, [this] {
        Memo->clear();
        Memo->setFocus();
    });
    // The memo's own copy: its selection read as text holds paragraph
    // separators where the lines end, which other programs do not take as
    // line breaks.
    connect(copier, &QPushButton::clicked, Memo, &QPlainTextEdit::copy);
    connect(BtnLien, &QPushButton::clicked, this, [this] {
        // The model's lines are current here because the lien handler reads the controls on every
        // memo change.
        const QString l = m_modele.Lien();
        if (!l.isEmpty())
            OuvrirURL(l);
    });
    // Called once by hand so the button matches the memo's initial text.
    lien();
    Memo->setFocus();
    Apercu->Suspendu = false;
    Apercu->Invalider();
}

TDlg131::~TDlg131()
{
    if (m_mode != aPlacer)
        return;
    SauverDialogue(this, m_fichierDialogues, false);
    // The font is taken straight from the entry, since the model may hold one older than the last
    // edit.
    SauverPoliceDialogue(this, m_fichierDialogues, SP->Police());
}

void TDlg131::LireControles()
{
    m_modele.Lignes = LignesMemo(Memo->toPlainText());
    static constexpr int alignements[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
    // The clamp keeps an index of -1 (no selection) inside the table, giving TA_LEFT.
    m_modele.AlignH = alignements[std::clamp(CBAlign->currentIndex(), 0, 2)];
    m_modele.Police = SP->Police();
}

void TDlg131::PeindreApercu()
{
    TScrollBoxPaint& sbp = *Apercu->SBP;
    sbp.Effacer(OptionCAO.Couleur[0]);
    // The controls are read first so the preview shows edits not yet accepted; the cross marks the
    // copy's Pos.
    LireControles();
    double zoom = 1;
    TPoint grille;
    const std::unique_ptr<TZoneTexte> a = m_modele.Apercu(sbp.ClientWidth(), sbp.ClientHeight(), zoom, grille);
    const TEtatDessin e = FondApercu(sbp, zoom, grille, OptionCAO.Couleur[4]);
    DessinerZoneTexte(sbp.Canvas(), *a, e);
    DessinerCroixApercu(sbp.Canvas(), a->Pos, RougeCroixZone, e);
}
