/*
 * Builds the label dialog's model and widget: Preparer fills the entries from the label, or from
 * place-mode defaults, and gathers the document's distinct label texts, and the widget builds its
 * controls from those entries. On OK, accept reads the controls back into the model and calls
 * Appliquer, which in modify mode wraps the change in an undo step taken before any field is
 * written and validated after. In place mode the constructor restores the controls and font from
 * the dialog-state file, and the destructor saves them whether the dialog ended with OK or Cancel.
 * ImageFormeLabel draws each shape's icon with ContourLabel and PlaceTexteLabel.
 */
#include "gui/dialogs/objects/dlglabel.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/canvas.h"
#include "core/render/geometrierendu.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/saisiepolice.h"
#include "gui/platform/textesimple.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The label dialog's height of a new label's font.
constexpr int HauteurPoliceLabel = 400;

// The shape pictures: the text height in pixels, the sample text and the
// picture's size, wide enough for the longest outline (eleven half heights).
constexpr int HauteurTexteImageLabel = 10;
constexpr int LargeurImageLabel = 68;
constexpr int HauteurImageLabel = 20;
const char* const TexteImageLabel = "A";

} // namespace

QImage ImageFormeLabel(TTypeLabel Tipe)
{
    QFont police;
    police.setPixelSize(HauteurTexteImageLabel);
    const QFontMetrics mesure(police);
    const QString texte = QString::fromLatin1(TexteImageLabel);
    // The same half height, quarter height and text width as the screen.
    const int H = HauteurTexteImageLabel;
    // With H = 10 this gives h = 5 and q = 2, since integer division drops the half.
    const int h = H / 2;
    const int q = h / 2;
    const int largeurTexte = mesure.horizontalAdvance(texte);
    // Only the left and right shapes stretch their outline by the text's width; every other shape
    // is given a width of 0.
    const int w = (Tipe == la_siD || Tipe == la_siG) ? largeurTexte : 0;
    const TTraces contour = ContourLabel(Tipe, TPoint{0, 0}, h, q, w);
    const auto place = PlaceTexteLabel(Tipe, TPoint{0, 0}, h, q, H);
    QRect texteRect;
    // Without a text place, texteRect stays a null rectangle, so the box below ignores it and no
    // text is drawn.
    if (place) {
        int x = place->Position.X;
        // PlaceTexteLabel gives the anchor point and its alignment; this turns it into the left
        // edge, shifting by the full width for right alignment and by half the width for centred
        // text.
        if (place->Alignement == TA_RIGHT)
            x -= largeurTexte;
        else if (place->Alignement == TA_CENTER)
            x -= largeurTexte / 2;
        texteRect = QRect(x, place->Position.Y, largeurTexte, H);
    }
    // Centre the outline, the text and the anchor together in the picture.
    QRect boite(0, 0, 1, 1);
    for (const TPolyligne& l : contour.Span())
        for (const TPoint& p : l.Span())
            boite = boite.united(QRect(p.X, p.Y, 1, 1));
    if (!texteRect.isNull())
        boite = boite.united(texteRect);
    // The shift centres the box: for a box whose left is -12 and width 25, x moves by (68 - 25) /
    // 2 + 12 = 33.
    const QPoint decalage((LargeurImageLabel - boite.width()) / 2 - boite.left(),
                          (HauteurImageLabel - boite.height()) / 2 - boite.top());

    // The picture starts fully transparent, so only the outline, anchor and text are opaque on the
    // button.
    QImage image(LargeurImageLabel, HauteurImageLabel, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.translate(decalage);
    peintre.setPen(QPen(Qt::black, 1));
    // Each polyline is drawn open; whether an outline closes depends on its own points.
    for (const TPolyligne& l : contour.Span()) {
        QPolygon polygone;
        for (const TPoint& p : l.Span())
            polygone << QPoint(p.X, p.Y);
        peintre.drawPolyline(polygone);
    }
    // The anchor, where the label sits on its wire.
    peintre.drawPoint(0, 0);
    if (!texteRect.isNull()) {
        peintre.setFont(police);
        peintre.drawText(texteRect, Qt::AlignLeft | Qt::AlignTop, texte);
    }
    return image;
}

TModeleDlgLabel::TModeleDlgLabel(TSchema& ASch, TLabele& AL, TDlgActionMode AMode)
    : m_sch(ASch), m_label(AL), m_mode(AMode)
{
}

void TModeleDlgLabel::Preparer()
{
    // Only in place mode are the new label's font height and colour set, on the label itself,
    // before being copied. Texte is left as it already stands.
    if (m_mode == aPlacer) {
        m_label.Police.Haut = HauteurPoliceLabel;
        m_label.Police.Color = OptionCAO.Couleur[8];
    } else
        Texte = m_label.Text;
    Tipe = m_label.Tipe;
    Police = m_label.Police;
    // The texts are sorted apart: the document's own order is left alone,
    // since reordering its labels outside any undo step would make the next
    // step find objects it did not name moved, and drop the whole history.
    std::vector<QString> textes;
    textes.reserve(static_cast<std::size_t>(m_sch.ListLa.Count()));
    for (int i = 0; i < m_sch.ListLa.Count(); ++i)
        textes.push_back(m_sch.ListLa.Label(i)->Text);
    // The sort is stable with the natural name comparison, so texts that compare equal keep the
    // document's order, and the first spelling met is the one kept below.
    std::stable_sort(textes.begin(), textes.end(),
                     [](const QString& a, const QString& b) { return ComparerNomNaturel(a, b) < 0; });
    // Cleared first, so a second call to Preparer does not add the texts twice.
    LabelsPresents.clear();
    for (const QString& t : textes)
        if (!LabelsPresents.contains(t, Qt::CaseInsensitive))
            LabelsPresents << t;
}

QString TModeleDlgLabel::Legende() const
{
    // The same caption serves as the window title and as the undo step's label in Appliquer.
    return m_mode == aPlacer ? QStringLiteral("Placer un label") : QStringLiteral("Modifier un label");
}

QString TModeleDlgLabel::NoteMemeTexte() const
{
    return QStringLiteral("( ") + Texte + QStringLiteral(" )");
}

QString TModeleDlgLabel::NoteFeuille() const
{
    return QStringLiteral("( ") + m_sch.TexteFolioVisible(1) + QStringLiteral(" )");
}

QString TModeleDlgLabel::NoteSchema() const
{
    // Counts the document's labels only; a label being placed is not among them yet.
    return QStringLiteral("( ") + QString::number(m_sch.ListLa.Count()) + QStringLiteral(" )");
}

bool TModeleDlgLabel::TexteAccepte() const
{
    return TexteSansCaractereInterdit(Texte);
}

bool TModeleDlgLabel::PoliceDonneeA(const TLabele& AL) const
{
    // Any one of the three choices is enough, and AppSchema alone takes every label. The text
    // comparison here keeps case, unlike the list of present texts.
    return (AppMemeTexte && AL.Text == Texte) || (AppFeuille && AL.Folio() == m_sch.Dive.FActif) || AppSchema;
}

TObjetsEtape TModeleDlgLabel::ObjetsChanges() const
{
    // The dialog's label comes first. In modify mode it is also in ListLa, so it can appear a
    // second time when it matches a choice.
    TObjetsEtape objets{&m_label};
    const TObjetsEtape autres = LabelsDonnesPolice();
    objets.insert(objets.end(), autres.begin(), autres.end());
    return objets;
}

TObjetsEtape TModeleDlgLabel::LabelsDonnesPolice() const
{
    TObjetsEtape objets;
    // The cast takes every entry of ListLa to be a TLabele.
    for (TObjet* o : m_sch.ListLa)
        if (PoliceDonneeA(*static_cast<const TLabele*>(o)))
            objets.push_back(o);
    return objets;
}

void TModeleDlgLabel::DonnerPoliceAuxLabels()
{
    // In modify mode the edited label matches like any other and is given the same font it has
    // just received.
    for (int i = 0; i < m_sch.ListLa.Count(); ++i) {
        TLabele* l = m_sch.ListLa.Label(i);
        if (PoliceDonneeA(*l))
            l->Police = Police;
    }
}

void TModeleDlgLabel::Appliquer(const TSauverEtape& ASauver)
{
    std::unique_ptr<TEtapeEdition> etape;
    // The snapshot is taken before any field changes, so the step holds the label's state as it
    // was. In place mode no step is taken here and etape stays empty.
    if (m_mode != aPlacer)
        etape = ASauver(Legende());
    m_label.Text = Texte;
    m_label.Police = Police;
    m_label.Tipe = Tipe;
    // A label being placed is not in the document yet: the step that will
    // undo its placing is not taken, and must hold the labels' fonts too.
    if (m_mode != aPlacer)
        DonnerPoliceAuxLabels();
    // Set from the choices in both modes, even in place mode, where the other labels are given the
    // font later.
    RafraichirSchema = AppMemeTexte || AppFeuille || AppSchema;
    if (etape)
        etape->Valider();
}

TDlg103::TDlg103(TModeleDlgLabel& AModele, TSauverEtape ASauver, QWidget* AParent,
                 const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(AModele), m_sauver(std::move(ASauver)),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg103"));
    // The model is prepared before any control is built, since every control takes its first value
    // from it.
    m_modele.Preparer();
    setWindowTitle(m_modele.Legende());
    auto* colonne = new QVBoxLayout(this);
    Edit1 = new QLineEdit(m_modele.Texte, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    colonne->addWidget(Edit1);

    // The shapes, in the order of TTypeLabel, and where each button goes.
    // The choices in the order of the form, each with the shape it chooses
    // and the name its state is kept under in the dialog-state file.
    struct Bouton {
        const char* legende;
        int groupe;
        TTypeLabel forme;
        int numero;
    };
    // Each entry gives the caption, the box (0 frame, 1 left, 2 right), the shape, which is also
    // the index into RB, and the number in the button's object name, from RB200 to RB208.
    static constexpr std::array<Bouton, 9> boutons{{{"Aucun", 0, la_sim, 200},
                                                    {"Gauche", 0, la_siG, 202},
                                                    {"Droite", 0, la_siD, 201},
                                                    {"Entrée", 1, la_E_G, 206},
                                                    {"Sortie", 1, la_E_D, 207},
                                                    {"E / S", 1, la_ESG, 208},
                                                    {"Entrée", 2, la_S_G, 203},
                                                    {"Sortie", 2, la_S_D, 204},
                                                    {"E / S", 2, la_ESD, 205}}};
    auto* cadre = new QGroupBox(QStringLiteral("Cadre ( longueur proportionnelle )"), this);
    auto* gauche = new QGroupBox(QStringLiteral("Gauche"), this);
    auto* droite = new QGroupBox(QStringLiteral("Droite"), this);
    std::array<QVBoxLayout*, 3> dispositions{new QVBoxLayout(cadre), new QVBoxLayout(gauche),
                                             new QVBoxLayout(droite)};
    // One choice over the three boxes.
    auto* groupe = new QButtonGroup(this);
    for (const Bouton& b : boutons) {
        // Each of the nine shapes appears once in the table, so every RB entry is set before it is
        // checked below and read in accept.
        QRadioButton*& rb = RB[b.forme];
        rb = new QRadioButton(QString::fromUtf8(b.legende), this);
        rb->setObjectName(QStringLiteral("RB%1").arg(b.numero));
        rb->setIcon(QIcon(QPixmap::fromImage(ImageFormeLabel(b.forme))));
        rb->setIconSize(QSize(LargeurImageLabel, HauteurImageLabel));
        groupe->addButton(rb);
        dispositions[b.groupe]->addWidget(rb);
    }
    // Tipe must be one of the nine shapes, or the index falls outside RB.
    RB[m_modele.Tipe]->setChecked(true);
    auto* formes = new QHBoxLayout;
    formes->addWidget(cadre);
    formes->addWidget(gauche);
    formes->addWidget(droite);
    colonne->addLayout(formes);

    SP = new TSaisiePolice(this);
    SP->SetOrientationV(false);
    SP->SetOrientationX(false);
    SP->SetPolice(m_modele.Police);
    SP->TexteEx = QStringLiteral("Label");
    colonne->addWidget(SP);

    auto* appliquer = new QGroupBox(QStringLiteral("Appliquer à"), this);
    auto* grille = new QGridLayout(appliquer);
    CBApp1 = new QCheckBox(QStringLiteral("Tous les labels de même texte"), this);
    CBApp2 = new QCheckBox(QStringLiteral("Tous les labels de la feuille"), this);
    CBApp3 = new QCheckBox(QStringLiteral("Tous les labels du schéma"), this);
    CBApp1->setObjectName(QStringLiteral("CBApp1"));
    CBApp2->setObjectName(QStringLiteral("CBApp2"));
    CBApp3->setObjectName(QStringLiteral("CBApp3"));
    // Only this note is kept in a member, because it follows the text as it is typed; the sheet
    // and document counts are fixed when the dialog opens.
    LabApp1 = new TLibelle(m_modele.NoteMemeTexte(), this);
    grille->addWidget(CBApp1, 0, 0);
    grille->addWidget(LabApp1, 0, 1);
    grille->addWidget(CBApp2, 1, 0);
    grille->addWidget(new TLibelle(m_modele.NoteFeuille(), this), 1, 1);
    grille->addWidget(CBApp3, 2, 0);
    grille->addWidget(new TLibelle(m_modele.NoteSchema(), this), 2, 1);
    colonne->addWidget(appliquer);

    colonne->addWidget(new TLibelle(QStringLiteral("Labels déjà présents"), this));
    LB = new QListWidget(this);
    LB->addItems(m_modele.LabelsPresents);
    colonne->addWidget(LB);
    // Picking a present label copies its text into the entry, and through textChanged into the
    // same-text note.
    connect(LB, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { Edit1->setText(i->text()); });
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        LabApp1->setText(QStringLiteral("( ") + t + QStringLiteral(" )"));
    });

    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(ok, &QDialogButtonBox::accepted, this, &TDlg103::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &TDlg103::reject);
    BtnAide = ok->button(QDialogButtonBox::Help);
    connect(ok, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg103_PlacerLabel")); });
    colonne->addWidget(ok);
    if (m_modele.Mode() == aPlacer) {
        ChargerDialogue(this, m_fichierDialogues, false);
        TPolice police = m_modele.Police;
        // The model's font is passed as the default, and the font read from the dialog-state file
        // comes back in police, which then goes to both the model and the font control.
        ChargerPoliceDialogueDefaut(this, m_fichierDialogues, m_modele.Police, police);
        m_modele.Police = police;
        SP->SetPolice(police);
        // The last label's text comes back selected: typed over at once, or kept.
        Edit1->selectAll();
    }
    AfficherBoutonsSaisiePolice(this, OptionCAO.BtnSurgissant);
    Edit1->setFocus();
}

TDlg103::~TDlg103()
{
    // Saved in place mode on any close, Cancel included, so the next placing opens as this one was
    // left.
    if (m_modele.Mode() == aPlacer) {
        SauverDialogue(this, m_fichierDialogues, false);
        SauverPoliceDialogue(this, m_fichierDialogues, SP->Police());
    }
}

void TDlg103::accept()
{
    // The text is stored before it is checked, so a refused text stays in the model while the
    // dialog remains open with nothing else changed.
    m_modele.Texte = Edit1->text();
    if (!m_modele.TexteAccepte()) {
        AfficherCaracteresInterdits();
        return;
    }
    // The button group allows one checked button, so exactly one shape is read back.
    for (size_t i = 0; i < RB.size(); ++i)
        if (RB[i]->isChecked())
            m_modele.Tipe = static_cast<TTypeLabel>(i);
    m_modele.Police = SP->Police();
    m_modele.AppMemeTexte = CBApp1->isChecked();
    m_modele.AppFeuille = CBApp2->isChecked();
    m_modele.AppSchema = CBApp3->isChecked();
    // The model applies the change before the dialog closes with QDialog::accept.
    m_modele.Appliquer(m_sauver);
    QDialog::accept();
}
