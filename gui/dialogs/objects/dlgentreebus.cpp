/*
 * Implements the bus entry dialog TDlg117 and its model TModeleDlgEntreeBus, which edit the name,
 * size and font of one bus entry, either one being placed or one already on the sheet, and can
 * give the font to other entries chosen by name, prefix, sheet or whole schema. While the dialog
 * is open, the name and size controls write into the model and the font is read from its control
 * at each paint, and every change repaints a preview built by Apercu from a copy of the entry,
 * with the bus wire and symbol moved along with it. On OK the dialog copies all its controls into
 * the model, then Appliquer opens an undo step when one is needed, writes the entry and the chosen
 * entries' fonts, and commits the step.
 */
#include "gui/dialogs/objects/dlgentreebus.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/connexionsapercu.h"
#include "core/render/dessinsymbole.h"
#include "core/render/etatdessin.h"
#include "gui/controls/saisiepolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

TModeleDlgEntreeBus::TModeleDlgEntreeBus(TSchema& ASch, TEntreBus& AE, TDlgActionMode AMode)
    : m_sch(ASch), m_entree(AE), m_mode(AMode)
{
}

void TModeleDlgEntreeBus::Preparer()
{
    Texte = m_entree.Text;
    // Any size other than 2 is taken as 4, the only other value the two radio buttons offer.
    Taille = m_entree.Taille == 2 ? 2 : 4;
    Police = m_entree.Police;
    QString prefixe;
    int numero = 0;
    // When the text does not split into a prefix and a number, the whole text serves as the
    // prefix.
    Prefixe = SeparerPrefixeNumero(Texte, prefixe, numero) ? prefixe : Texte;
}

QString TModeleDlgEntreeBus::Legende() const
{
    return m_mode == aPlacer ? QStringLiteral("Placer une entrée de bus")
                             : QStringLiteral("Modifier une entrée de bus");
}

QString TModeleDlgEntreeBus::NoteMemeNom() const
{
    return QStringLiteral("( ") + Texte + QStringLiteral(" )");
}

QString TModeleDlgEntreeBus::NoteFeuille() const
{
    return QStringLiteral("( ") + m_sch.TexteFolioVisible(1) + QStringLiteral(" )");
}

QString TModeleDlgEntreeBus::NoteSchema() const
{
    // The count of every bus entry in the schema, shown beside "A toutes les entrées de bus du
    // schéma".
    return QStringLiteral("( ") + QString::number(m_sch.ListE.Count()) + QStringLiteral(" )");
}

bool TModeleDlgEntreeBus::TexteAccepte() const
{
    return TexteSansCaractereInterdit(Texte);
}

bool TModeleDlgEntreeBus::PoliceDonneeA(const TEntreBus& AE) const
{
    // An empty prefix is ruled out because every text starts with an empty string; AppSchema alone
    // selects every entry.
    return (AppMemeNom && AE.Text == Texte) || (AppPrefixe && !Prefixe.isEmpty() && AE.Text.startsWith(Prefixe))
           || (AppFeuille && AE.Folio() == m_sch.Dive.FActif) || AppSchema;
}

TObjetsEtape TModeleDlgEntreeBus::ObjetsChanges() const
{
    // The edited entry is always included, even when no "Appliquer" box is ticked; the casts take
    // every object of ListE to be a TEntreBus.
    TObjetsEtape objets{&m_entree};
    for (TObjet* o : m_sch.ListE)
        if (PoliceDonneeA(*static_cast<const TEntreBus*>(o)))
            objets.push_back(o);
    return objets;
}

void TModeleDlgEntreeBus::Appliquer(const TSauverEtape& ASauver)
{
    std::unique_ptr<TEtapeEdition> etape;
    // When placing, the tool's step covers the active sheet only: a font given
    // to entries of other sheets needs a step of its own, or an undo would
    // leave them changed.
    const auto horsFeuille = [this] {
        for (TObjet* o : m_sch.ListE) {
            const auto* e = static_cast<const TEntreBus*>(o);
            if (e->Folio() != m_sch.Dive.FActif && PoliceDonneeA(*e))
                return true;
        }
        return false;
    };
    // ASauver runs before anything is changed, so the step captures the old state; in modify mode
    // there is always a step.
    if (m_mode != aPlacer || horsFeuille())
        etape = ASauver(Legende());
    // The edited entry gets its text, font and size; the other chosen entries get only the font.
    m_entree.Text = Texte;
    m_entree.Police = Police;
    m_entree.Taille = Taille;
    for (int i = 0; i < m_sch.ListE.Count(); ++i) {
        TEntreBus* e = m_sch.ListE.EntreBus(i);
        if (!PoliceDonneeA(*e))
            continue;
        // The old angle is kept so that "Ne pas modifier" can put it back after the whole font is
        // replaced.
        const int angle = e->Police.Angle;
        e->Police = Police;
        if (GarderOrientation)
            e->Police.Angle = angle;
    }
    // Any ticked box may have changed other entries, so the opener is told to redraw the schema.
    RafraichirSchema = AppMemeNom || AppPrefixe || AppFeuille || AppSchema;
    // Without a step, when placing with nothing off the sheet, the placing tool's own step covers
    // the change.
    if (etape)
        etape->Valider();
}

namespace {

// The preview's zoom factor: its step and bounds, and the share of the box the
// entry takes.
constexpr double PasZoomApercuEntree = 0.2;
constexpr double ZoomApercuEntreeMin = 0.2;
constexpr double ZoomApercuEntreeMax = 5;
constexpr double PartBoiteApercuEntree = 0.8;
// The preview grid, 4 mm.
constexpr int PasGrilleApercuEntree = 400;

} // namespace

void TModeleDlgEntreeBus::ChangerZoomApercu(bool APlus)
{
    // From 4.8, "Zoom +" reaches about 5.0, which the tolerance accepts even if rounding puts it a
    // hair above 5; from 5.0, 5.2 is refused and the zoom stays.
    const double z = ZoomApercu + (APlus ? PasZoomApercuEntree : -PasZoomApercuEntree);
    if (z >= ZoomApercuEntreeMin - 1e-9 && z <= ZoomApercuEntreeMax + 1e-9)
        ZoomApercu = z;
}

TApercuEntreeBus TModeleDlgEntreeBus::Apercu(int AL, int AH) const
{
    TApercuEntreeBus a;
    // Where the entry stood before centring, used below to measure how far centring moved it.
    const TPoint origine = m_mode == aPlacer ? A1 : m_entree.A1;
    if (m_mode == aPlacer) {
        // In place mode a new entry is built from A1 and A2, given its direction and adjusted, as
        // placing it would do.
        a.Entree = std::make_unique<TEntreBus>(A1, A2, Texte, Taille);
        a.Entree->Police = Police;
        a.Entree->DeterminerSens();
        a.Entree->Ajuster();
    } else {
        // The entry's end already sits where it was adjusted when placed, and
        // OK leaves it there: adjusting the copy again would show its end
        // beside the bus.
        a.Entree.reset(m_entree.Dupliquer());
        a.Entree->Text = Texte;
        a.Entree->Police = Police;
        a.Entree->Taille = Taille;
    }
    TTaille t;
    a.Entree->CalculerTaille(t);
    // The user's zoom is scaled by PartBoiteApercuEntree so that at zoom 1 the entry fills 80% of
    // the box.
    a.Zoom = CalculerZoomAjuste(AL, AH, t, ZoomApercu * PartBoiteApercuEntree);
    // The box in drawing units: 240 px at a zoom of 2 gives 240 * 100 / 2 = 12000.
    const int largeur = int(AL * 100 / a.Zoom);
    const int hauteur = int(AH * 100 / a.Zoom);
    a.Entree->Centrer(0, 0, largeur, hauteur);
    // Zoomed past the box, the entry's pieces run along the edges of its
    // extent, outside the box: the bend where it meets the bus is put in the
    // middle instead, so that the entry stays in view however far one zooms.
    if (double(t.Xmax) - t.Xmin > largeur || double(t.Ymax) - t.Ymin > hauteur) {
        const TPoint coude = a.Entree->PointCoude();
        const TPoint bout = a.Entree->A2;
        const TPoint milieu{int((double(coude.X) + bout.X) / 2), int((double(coude.Y) + bout.Y) / 2)};
        // The shift is the box centre minus the midpoint of bend and end: in a 12000 by 8000 box,
        // a midpoint at (7000, 3000) gives a shift of (-1000, 1000).
        a.Entree->Deplacer({SubChecked(largeur / 2, milieu.X), SubChecked(hauteur / 2, milieu.Y)});
    }
    // The bus wire and the symbol copies are moved by the same offset as the entry, so they keep
    // their place beside it.
    const TPoint dep{a.Entree->A1.X - origine.X, a.Entree->A1.Y - origine.Y};
    if (FilBus) {
        a.Bus.reset(FilBus->Dupliquer());
        a.Bus->Deplacer(dep);
    }
    if (Symbole) {
        a.Symbole.reset(Symbole->Dupliquer());
        a.Symbole->Deplacer(dep);
    }
    // In modify mode the grid stays where the sheet's grid is.
    if (m_mode != aPlacer)
        a.OrigineGrille = {dep.X % PasGrilleApercuEntree, dep.Y % PasGrilleApercuEntree};
    return a;
}

TDlg117::TDlg117(TModeleDlgEntreeBus& AModele, TSauverEtape ASauver, QWidget* AParent)
    : QDialog(AParent), m_modele(AModele), m_sauver(std::move(ASauver))
{
    // Preparer fills Texte, Prefixe, Taille and Police, which the controls below start from.
    m_modele.Preparer();
    setWindowTitle(m_modele.Legende());
    auto* colonne = new QVBoxLayout(this);
    auto* nom = new QGridLayout;
    nom->addWidget(new TLibelle(QStringLiteral("Nom"), this), 0, 0);
    Edit1 = new QLineEdit(m_modele.Texte, this);
    nom->addWidget(Edit1, 0, 1);
    colonne->addLayout(nom);

    auto* taille = new QGroupBox(QStringLiteral("Taille ( coude )"), this);
    auto* tailles = new QVBoxLayout(taille);
    RB1 = new QRadioButton(QStringLiteral("Petite ( 2 mm )"), taille);
    RB2 = new QRadioButton(QStringLiteral("Grande ( 4 mm )"), taille);
    tailles->addWidget(RB1);
    tailles->addWidget(RB2);
    auto* groupeTaille = new QButtonGroup(this);
    groupeTaille->addButton(RB1);
    groupeTaille->addButton(RB2);
    (m_modele.Taille == 2 ? RB1 : RB2)->setChecked(true);
    colonne->addWidget(taille);

    colonne->addWidget(new TLibelle(QStringLiteral("( Police )"), this));
    SP = new TSaisiePolice(this);
    // SP's changes only repaint; PeindreApercu reads the font from SP each time it paints.
    SP->SetOrientationV(true);
    SP->SetPolice(m_modele.Police);
    SP->TexteEx = QStringLiteral("Entrée de bus");
    SP->OnChange = [this](QObject*) { SBP->Invalidate(); };
    colonne->addWidget(SP);

    auto* appliquer = new QGroupBox(QStringLiteral("Appliquer"), this);
    auto* grille = new QGridLayout(appliquer);
    CBApp1 = new QCheckBox(QStringLiteral("Aux entrées de bus de même nom"), appliquer);
    LabApp1 = new TLibelle(m_modele.NoteMemeNom(), appliquer);
    CBApp2 = new QCheckBox(QStringLiteral("Aux entrées de bus de préfixe"), appliquer);
    Edit2 = new QLineEdit(m_modele.Prefixe, appliquer);
    // The prefix box stays disabled until "Aux entrées de bus de préfixe" is ticked.
    Edit2->setEnabled(false);
    CBApp3 = new QCheckBox(QStringLiteral("A toutes les entrées de bus de la feuille"), appliquer);
    CBApp4 = new QCheckBox(QStringLiteral("A toutes les entrées de bus du schéma"), appliquer);
    grille->addWidget(CBApp1, 0, 0);
    grille->addWidget(LabApp1, 0, 1);
    grille->addWidget(CBApp2, 1, 0);
    grille->addWidget(Edit2, 1, 1);
    grille->addWidget(CBApp3, 2, 0);
    grille->addWidget(new TLibelle(m_modele.NoteFeuille(), appliquer), 2, 1);
    grille->addWidget(CBApp4, 3, 0);
    grille->addWidget(new TLibelle(m_modele.NoteSchema(), appliquer), 3, 1);
    colonne->addWidget(appliquer);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orient = new QVBoxLayout(orientation);
    CBOrient = new QCheckBox(QStringLiteral("Ne pas modifier"), orientation);
    orient->addWidget(CBOrient);
    colonne->addWidget(orientation);

    SBP = new TScrollBoxPaint(this);
    SBP->setMinimumSize(240, 160);
    SBP->OnPaint = [this](QObject*) { PeindreApercu(); };
    // The wheel zooms the preview rather than scrolling it.
    SBP->viewport()->installEventFilter(this);
    colonne->addWidget(SBP);
    auto* zooms = new QHBoxLayout;
    auto* moins = new QPushButton(QStringLiteral("Zoom -"), this);
    auto* plus = new QPushButton(QStringLiteral("Zoom +"), this);
    zooms->addWidget(moins);
    zooms->addWidget(plus);
    zooms->addWidget(new TLibelle(QStringLiteral("Grille : 4 mm"), this));
    colonne->addLayout(zooms);
    connect(moins, &QPushButton::clicked, this, [this] {
        m_modele.ChangerZoomApercu(false);
        SBP->Invalidate();
    });
    connect(plus, &QPushButton::clicked, this, [this] {
        m_modele.ChangerZoomApercu(true);
        SBP->Invalidate();
    });

    connect(CBApp2, &QCheckBox::toggled, Edit2, &QLineEdit::setEnabled);
    // The name is checked only on OK; here it just updates the same-name note and the preview.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        LabApp1->setText(QStringLiteral("( ") + t + QStringLiteral(" )"));
        m_modele.Texte = t;
        SBP->Invalidate();
    });
    // RB1's toggled signal alone is enough, since with two exclusive buttons any change toggles
    // RB1.
    connect(RB1, &QRadioButton::toggled, this, [this](bool petite) {
        m_modele.Taille = petite ? 2 : 4;
        SBP->Invalidate();
    });
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(ok, &QDialogButtonBox::accepted, this, &TDlg117::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &TDlg117::reject);
    BtnAide = ok->button(QDialogButtonBox::Help);
    connect(ok, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg117_EntreBus")); });
    colonne->addWidget(ok);
    Edit1->setFocus();
}

bool TDlg117::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Every wheel event on the viewport is consumed, even one with no vertical turn, so the wheel
    // never scrolls the preview.
    if (AEvent->type() == QEvent::Wheel && AObjet == SBP->viewport()) {
        const int delta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
        if (delta != 0) {
            m_modele.ChangerZoomApercu(delta > 0);
            SBP->Invalidate();
        }
        return true;
    }
    return QDialog::eventFilter(AObjet, AEvent);
}

void TDlg117::PeindreApercu()
{
    SBP->Effacer(OptionCAO.Couleur[0]);
    // The font is pulled from SP here because its OnChange only asks for a repaint.
    m_modele.Police = SP->Police();
    const TApercuEntreeBus a = m_modele.Apercu(SBP->ClientWidth(), SBP->ClientHeight());
    TEtatDessin e;
    e.Zoom = a.Zoom;
    e.CouleurFond = OptionCAO.Couleur[0];
    DessinerGrilleDecalee(*SBP, OptionCAO.Couleur[7], 0, a.OrigineGrille, PasGrilleApercuEntree, a.Zoom, e);
    Canvas& c = SBP->Canvas();
    if (a.Bus)
        DessinerFilBusApercu(c, *a.Bus, e);
    if (a.Symbole)
        DessinerSymbole(c, *a.Symbole, true, false, true, pdTout, e, TParametresDessinSymbole{});
    // The entry is drawn last, over the bus and the symbol.
    DessinerEntreBusApercu(c, *a.Entree, e);
}

void TDlg117::accept()
{
    m_modele.Texte = Edit1->text();
    // With a forbidden character the dialog stays open and nothing is applied.
    if (!m_modele.TexteAccepte()) {
        AfficherCaracteresInterdits();
        return;
    }
    // All controls are copied into the model here; the prefix is taken from Edit2, which may no
    // longer match the one Preparer worked out.
    m_modele.Taille = RB1->isChecked() ? 2 : 4;
    m_modele.Police = SP->Police();
    m_modele.AppMemeNom = CBApp1->isChecked();
    m_modele.AppPrefixe = CBApp2->isChecked();
    m_modele.Prefixe = Edit2->text();
    m_modele.AppFeuille = CBApp3->isChecked();
    m_modele.AppSchema = CBApp4->isChecked();
    m_modele.GarderOrientation = CBOrient->isChecked();
    // The changes are applied before the dialog closes.
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
