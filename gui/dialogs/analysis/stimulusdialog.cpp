/*
 * Edits the waveform of a stimulus source and its small-signal values, checks them and plots them.
 * TModeleDlg136 keeps the texts of both grids and the TStimuli record. TDlg136 copies those texts
 * to its controls and reads them back with LireControles before each model call, then hands the
 * record to TImageStimuli to plot. Preparer has to run before the form fills its controls.
 * Appliquer writes the record into the symbol only after Verifier has passed.
 */
#include "gui/dialogs/analysis/stimulusdialog.h"

#include "core/model/editing/etapeedition.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/exportgrille.h"
#include "gui/controls/saisienombre.h"
#include "gui/platform/textesimple.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The unit column of a row: the value's unit, or a fixed one.
enum TUnite136 : std::uint8_t { u136Valeur, u136Hz, u136Seconde, u136ParSeconde, u136Aucune };

// Libelle is shown as written in the first column. Unite picks what ConstruireGrille writes in the
// second column.
struct TParametre136 {
    const char* Libelle;
    TUnite136 Unite;
};

// The rows of each kind but PWL, in the order of their record's fields.
std::vector<TParametre136> Parametres136(TGenreStimuli AGenre)
{
    // For each kind, this list and Champs136 must have the same length and order. ConstruireGrille
    // indexes both with one counter, so row i always edits field i.
    switch (AGenre) {
    case gsSIN:
        return {{"VO:Offset", u136Valeur},
                {"VA:Amplitude", u136Valeur},
                {"FREQ:Fréquence", u136Hz},
                {"TD:Retard", u136Seconde},
                {"DF:Facteur amortissement", u136ParSeconde}};
    case gsSFFM:
        return {{"VO:Offset", u136Valeur},
                {"VA:Amplitude", u136Valeur},
                {"FC:Fréquence porteuse", u136Hz},
                {"MDI:Index de modulation", u136Aucune},
                {"FS:Fréquence du signal", u136Hz}};
    case gsEXP:
        return {{"V1:Valeur initiale", u136Valeur},     {"V2:Amplitude impulsion", u136Valeur},
                {"TD1:Tp retard montée", u136Seconde},  {"TAU1:Cte de temps montée", u136Seconde},
                {"TD2:Tp retard descente", u136Seconde}, {"TAU2:Cte de temps descente", u136Seconde}};
    case gsPULSE:
        return {{"V1:Valeur initiale", u136Valeur},  {"V2:Amplitude impulsion", u136Valeur},
                {"TD:Tp de retard", u136Seconde},    {"TR:Tp de montée", u136Seconde},
                {"TF:Tp de descente", u136Seconde},  {"PW:Largeur impulsion", u136Seconde},
                {"PER:Période", u136Seconde}};
    // These kinds have no fixed rows: DC is typed in SNDC, and PWL builds one row per pair in
    // ConstruireGrille.
    case gsDC:
    case gsPWL:
        break;
    }
    return {};
}

// The record fields of a kind, in row order.
std::vector<double*> Champs136(TStimuli& St)
{
    // The pointers aim into St. They only stay meaningful while that record lives and its Genre is
    // not changed.
    switch (St.Genre) {
    case gsSIN:
        return {&St.SIN.VO, &St.SIN.VA, &St.SIN.FREQ, &St.SIN.TD, &St.SIN.DF};
    case gsSFFM:
        return {&St.SFFM.VO, &St.SFFM.VA, &St.SFFM.FC, &St.SFFM.MDI, &St.SFFM.FS};
    case gsEXP:
        return {&St.EXP.V1, &St.EXP.V2, &St.EXP.TD1, &St.EXP.TAU1, &St.EXP.TD2, &St.EXP.TAU2};
    case gsPULSE:
        return {&St.PULSE.V1, &St.PULSE.V2, &St.PULSE.TD, &St.PULSE.TR,
                &St.PULSE.TF, &St.PULSE.PW, &St.PULSE.PER};
    case gsDC:
    case gsPWL:
        break;
    }
    return {};
}

// This order matches CellulesAC and AfficherAC, which lay the six cells out as AC, Distorsion 1,
// Distorsion 2, each as amplitude then phase.
std::array<double*, 6> ChampsAC136(TAC& A)
{
    return {&A.ACMAG, &A.ACPHASE, &A.DISTO1MAG, &A.DISTO1PHASE, &A.DISTO2MAG, &A.DISTO2PHASE};
}

// The same bound is given to the SNDC entry and checked again by LireGrille, so a value typed past
// it is refused on OK.
constexpr double DCMax136 = 100000;

} // namespace

// Only a reference to the symbol is kept, so the symbol must outlive the model.
TModeleDlg136::TModeleDlg136(TSymbole& AS, const QString& AFileName) : S(AS), FileName(AFileName) {}

void TModeleDlg136::Preparer()
{
    // St is reset first so that nothing from an earlier Preparer remains when the symbol holds no
    // stimulus.
    St = TStimuli();
    LireStimuliDuSymbole(S, St);
    // The current/voltage choice comes from the symbol's kind and replaces whatever the record
    // holds.
    St.Courant = S.Divers.Special == sStimuliI;
    TexteDC = TexteValeurStimuli(St.DC);
    const std::array<double*, 6> ac = ChampsAC136(St.AC);
    for (size_t i = 0; i < ac.size(); ++i)
        CellulesAC[i] = TexteValeurStimuli(*ac[i]);
    // The grid is built last because its rows and units depend on the Genre and Courant set just
    // above.
    ConstruireGrille();
}

QString TModeleDlg136::TitreColonne2() const
{
    return EstPWL() ? QStringLiteral("Temps") : QStringLiteral("Unité");
}

void TModeleDlg136::LigneCouple(int AIndex)
{
    // AIndex must be below the capacity of Couple. ConstruireGrille only passes indices below the
    // clamped count.
    const TPointStimuli& c = St.PWL.Couple[static_cast<size_t>(AIndex)];
    Lignes.push_back({QStringLiteral("Couple [t,v] ") + QString::number(AIndex + 1), TexteValeurStimuli(c.t),
                      TexteValeurStimuli(c.v)});
}

void TModeleDlg136::ConstruireGrille()
{
    Lignes.clear();
    if (EstPWL()) {
        // The stored count is kept inside the allowed range: a symbol holding 0 pairs opens with
        // PWLMinCouple rows, and too many is cut to PWLMaxCouple - 1, the most that Nouveau
        // allows.
        const int n = std::clamp(St.PWL.NbPoint, PWLMinCouple, PWLMaxCouple - 1);
        for (int i = 0; i < n; ++i)
            LigneCouple(i);
        // The count is written back so that NbPoint always equals the number of rows shown.
        St.PWL.NbPoint = n;
        return;
    }
    const std::vector<TParametre136> params = Parametres136(St.Genre);
    const std::vector<double*> champs = Champs136(St);
    for (size_t i = 0; i < params.size(); ++i) {
        QString unite;
        switch (params[i].Unite) {
        case u136Valeur:
            unite = Unite();
            break;
        case u136Hz:
            unite = QStringLiteral("Hz");
            break;
        case u136Seconde:
            unite = QStringLiteral("s");
            break;
        case u136ParSeconde:
            unite = QStringLiteral("1/s");
            break;
        case u136Aucune:
            break;
        }
        // Each value cell starts from the number currently in the kind's record.
        Lignes.push_back({QString::fromUtf8(params[i].Libelle), unite, TexteValeurStimuli(*champs[i])});
    }
}

void TModeleDlg136::ChoisirGenre(TGenreStimuli AGenre)
{
    // The values typed so far stay in their record when they are numbers.
    LireGrille();
    // The new kind's rows then show what its own record held, including values typed earlier for
    // that kind.
    St.Genre = AGenre;
    ConstruireGrille();
}

void TModeleDlg136::ChoisirCourant(bool ACourant)
{
    // Only the units change: the texts typed stay as they are.
    St.Courant = ACourant;
    if (EstPWL())
        return;
    const std::vector<TParametre136> params = Parametres136(St.Genre);
    // Only rows in the source's unit change; Hz, s, 1/s and unitless rows keep their column.
    for (size_t i = 0; i < params.size() && i < Lignes.size(); ++i)
        if (params[i].Unite == u136Valeur)
            Lignes[i].Colonne2 = Unite();
}

int TModeleDlg136::LireGrille()
{
    // DC has no grid: its text must be a number within ±DCMax136. For example, "200000" gives
    // esConversion and leaves St.DC as it was.
    if (St.Genre == gsDC) {
        double v = 0;
        if (!LireReelStimuli(TexteDC, v) || v < -DCMax136 || v > DCMax136)
            return esConversion;
        St.DC = v;
        return VerifierStimuli(St);
    }
    bool conversion = true;
    if (EstPWL()) {
        // A row whose time or value is not a number keeps the pair already stored at its index,
        // but the whole read still reports esConversion.
        for (size_t i = 0; i < Lignes.size(); ++i) {
            TPointStimuli c;
            if (LireReelStimuli(Lignes[i].Colonne2, c.t) && LireReelStimuli(Lignes[i].Valeur, c.v))
                St.PWL.Couple[i] = c;
            else
                conversion = false;
        }
        // The count follows the rows even when some of them failed to convert.
        St.PWL.NbPoint = static_cast<int>(Lignes.size());
    } else {
        const std::vector<double*> champs = Champs136(St);
        // Each numeric cell is stored in its field; a failing cell leaves its field unchanged.
        for (size_t i = 0; i < champs.size() && i < Lignes.size(); ++i) {
            double v = 0;
            if (LireReelStimuli(Lignes[i].Valeur, v))
                *champs[i] = v;
            else
                conversion = false;
        }
    }
    // The record's own checks run only once every cell is a number.
    return conversion ? VerifierStimuli(St) : esConversion;
}

int TModeleDlg136::LireAC()
{
    const std::array<double*, 6> ac = ChampsAC136(St.AC);
    for (size_t i = 0; i < ac.size(); ++i) {
        double v = 0;
        // Cells that are not numbers are skipped silently here. Verifier checks them itself first.
        if (LireReelStimuli(CellulesAC[i], v))
            *ac[i] = v;
    }
    return VerifierAC(St.AC);
}

bool TModeleDlg136::Nouveau()
{
    // A new pair is refused outside PWL, or when the rows would exceed PWLMaxCouple - 1 pairs.
    if (!EstPWL() || NbRangees() >= PWLMaxCouple)
        return false;
    const int i = static_cast<int>(Lignes.size());
    // Removing rows does not clear Couple, so a re-added row shows the pair last stored at that
    // index.
    const TPointStimuli& c = St.PWL.Couple[static_cast<size_t>(i)];
    Lignes.push_back({QString::number(i + 1), TexteValeurStimuli(c.t), TexteValeurStimuli(c.v)});
    St.PWL.NbPoint = static_cast<int>(Lignes.size());
    return true;
}

bool TModeleDlg136::Retirer1()
{
    // At least 2 pairs always stay, since the title row counts in NbRangees.
    if (!EstPWL() || NbRangees() <= 3)
        return false;
    Lignes.pop_back();
    St.PWL.NbPoint = static_cast<int>(Lignes.size());
    return true;
}

void TModeleDlg136::RetirerTout()
{
    if (!EstPWL())
        return;
    // Only rows beyond PWLMinCouple are dropped; a shorter list is left as it is.
    Lignes.resize(std::min<size_t>(Lignes.size(), PWLMinCouple));
    St.PWL.NbPoint = static_cast<int>(Lignes.size());
}

QString TModeleDlg136::TexteLPWL() const
{
    return QStringLiteral("[ ") + QString::number(St.PWL.NbPoint) + QStringLiteral(" ") + QStringLiteral(")");
}


bool TModeleDlg136::Verifier()
{
    // The order is: the waveform grid, then every AC cell must parse, then LireAC's range check.
    // The first failing code becomes the one message shown.
    int code = LireGrille();
    if (code == 0)
        for (const QString& c : CellulesAC) {
            double v = 0;
            if (!LireReelStimuli(c, v))
                code = esConversion;
        }
    if (code == 0)
        code = LireAC();
    if (code != 0) {
        AfficherAvertissement(MessageErreurStimuli(code));
        return false;
    }
    return true;
}

void TModeleDlg136::Appliquer(const TSauverEtape& ASauver)
{
    // The undo step is opened before the symbol changes and confirmed after, so it holds the state
    // from before the edit. Without ASauver, no step is made.
    std::unique_ptr<TEtapeEdition> etape = ASauver ? ASauver(LegendeDlg136) : nullptr;
    EcrireStimuliDansSymbole(S, St);
    if (etape)
        etape->Valider();
}

// --- The plot --------------------------------------------------------------------

TImageStimuli::TImageStimuli(QWidget* AParent) : QWidget(AParent)
{
    // This keeps room for the axes at XAxeValeurs and for the error lines, which are drawn at
    // fixed places.
    setMinimumSize(420, 320);
}

void TImageStimuli::Definir(const TStimuli& AStimuli, int AErreur, int AErreurAC)
{
    // The record is copied and the layout computed at once, so Trace() is current even before any
    // repaint.
    m_stimuli = AStimuli;
    m_erreur = AErreur;
    m_erreurAC = AErreurAC;
    Calculer();
    update();
}

void TImageStimuli::Calculer()
{
    m_trace = CalculerTrace(m_stimuli, m_erreur, m_erreurAC, size());
}

void TImageStimuli::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // The layout is recomputed for the new size, so the plot keeps filling the widget.
    Calculer();
}

void TImageStimuli::paintEvent(QPaintEvent*)
{
    // A resize not yet delivered (the widget hidden) must not paint an old layout.
    if (m_trace.Taille != size())
        Calculer();
    QPainter p(this);
    DessinerTrace(p, m_trace);
}

// --- The form ------------------------------------------------------------------

TDlg136::TDlg136(TModeleDlg136& AModele, TSauverEtape ASauver, QWidget* AParent)
    : TDlgObjet(aModifier, std::move(ASauver), AParent), m_modele(AModele)
{
    setObjectName(QStringLiteral("Dlg136"));
    setWindowTitle(LegendeDlg136);
    // The model's texts must exist before the controls below are filled from them.
    m_modele.Preparer();

    auto* principal = new QVBoxLayout(this);
    auto* corps = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;

    auto* groupeType = new QGroupBox(QStringLiteral("Type de source"), this);
    auto* ligneType = new QHBoxLayout(groupeType);
    RBT1 = new QRadioButton(QStringLiteral("Tension"), groupeType);
    RBT1->setObjectName(QStringLiteral("RBT1"));
    RBT2 = new QRadioButton(QStringLiteral("Courant"), groupeType);
    RBT2->setObjectName(QStringLiteral("RBT2"));
    ligneType->addWidget(RBT1);
    ligneType->addWidget(RBT2);
    gauche->addWidget(groupeType);

    auto* groupeTemps = new QGroupBox(QStringLiteral("Analyse temporelle"), this);
    auto* grilleTemps = new QGridLayout(groupeTemps);
    // The button order must follow TGenreStimuli: RBA is indexed by St.Genre, and each handler
    // casts its index back to the kind.
    const char* const textes[] = {"Continue", "Sinusoïdale", "Linéaire par morceaux", "Modulation de fréquence",
                                  "Exponentielle", "Impulsion"};
    const char* const sigles[] = {"( DC )", "( SIN )", "( PWL )", "( SFFM )", "( EXP )", "( PULSE )"};
    for (int i = 0; i < 6; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(textes[i]), groupeTemps);
        rb->setObjectName(QStringLiteral("RBA%1").arg(i + 1));
        RBA[static_cast<size_t>(i)] = rb;
        grilleTemps->addWidget(rb, i, 0);
        grilleTemps->addWidget(new TLibelle(QLatin1String(sigles[i]), groupeTemps), i, 1);
    }
    gauche->addWidget(groupeTemps);

    SNDC = new TSaisieNombre(this);
    SNDC->setObjectName(QStringLiteral("SNDC"));
    // The entry's range matches the one LireGrille enforces for DC.
    SNDC->SetMode(mReal);
    SNDC->SetNegatif(true);
    SNDC->SetMin(-DCMax136);
    SNDC->SetMax(DCMax136);
    SNDC->SetNbDecimale(4);
    SNDC->SetTexte1(QStringLiteral("Valeur"));
    auto* groupeDC = new QGroupBox(QStringLiteral("Valeur continue"), this);
    auto* ligneDC = new QHBoxLayout(groupeDC);
    ligneDC->addWidget(SNDC);
    gauche->addWidget(groupeDC);

    STat = new TCAOGrid(this);
    STat->setObjectName(QStringLiteral("STat"));
    // The columns are parameter, unit or time, and value; the first row and column are titles.
    STat->NombreColonne(3);
    STat->SetFixedRows(1);
    STat->SetFixedCols(1);
    STat->SetEditable(true);
    STat->SetColWidths(0, 200);
    STat->SetColWidths(1, 70);
    STat->SetColWidths(2, 110);
    // The minimum height shows about 8 rows before the grid scrolls.
    STat->setMinimumHeight(8 * STat->DefaultRowHeight() + 8);
    gauche->addWidget(STat, 1);
    auto* lignePWL = new QHBoxLayout;
    B1 = new QPushButton(QStringLiteral("Nouveau"), this);
    B1->setObjectName(QStringLiteral("B1"));
    B2 = new QPushButton(QStringLiteral("Retirer 1"), this);
    B2->setObjectName(QStringLiteral("B2"));
    B3 = new QPushButton(QStringLiteral("Retirer tout"), this);
    B3->setObjectName(QStringLiteral("B3"));
    LPWL = new TLibelle(this);
    LPWL->setObjectName(QStringLiteral("LPWL"));
    Button1 = new QPushButton(QStringLiteral("Appliquer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SBXLS = new QPushButton(QStringLiteral("Sauver ( XLS )"), this);
    SBXLS->setObjectName(QStringLiteral("SBXLS"));
    // With autoDefault off, none of these buttons becomes the default button that Enter presses
    // while it has focus.
    for (QPushButton* b : {B1, B2, B3, Button1, SBXLS})
        b->setAutoDefault(false);
    lignePWL->addWidget(B1);
    lignePWL->addWidget(B2);
    lignePWL->addWidget(B3);
    lignePWL->addWidget(LPWL);
    lignePWL->addStretch();
    lignePWL->addWidget(Button1);
    lignePWL->addWidget(SBXLS);
    gauche->addLayout(lignePWL);

    auto* groupeFreq = new QGroupBox(QStringLiteral("Analyse fréquentielle"), this);
    auto* colFreq = new QVBoxLayout(groupeFreq);
    STaf = new TCAOGrid(groupeFreq);
    STaf->setObjectName(QStringLiteral("STaf"));
    // The columns are a title, then AC, Distorsion 1 and Distorsion 2; the rows are a title, then
    // amplitude and phase (see AfficherAC).
    STaf->NombreColonne(4);
    STaf->SetRowCount(3);
    STaf->SetFixedRows(1);
    STaf->SetFixedCols(1);
    STaf->SetEditable(true);
    STaf->setFixedHeight(3 * STaf->DefaultRowHeight() + 8);
    colFreq->addWidget(STaf);
    SpeedButton1 = new QPushButton(QStringLiteral("Sauver ( XLS )"), groupeFreq);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    colFreq->addWidget(SpeedButton1, 0, Qt::AlignRight);
    gauche->addWidget(groupeFreq);

    corps->addLayout(gauche);
    Im = new TImageStimuli(this);
    Im->setObjectName(QStringLiteral("Im"));
    corps->addWidget(Im, 1);
    principal->addLayout(corps, 1);
    principal->addWidget(CreerBoutons(QStringLiteral("Dlg136_Stimuli")));

    // m_interne marks changes made by code, so that the handlers below ignore them.
    m_interne = true;
    (m_modele.St.Courant ? RBT2 : RBT1)->setChecked(true);
    // The radio button is chosen by the kind's enum value, which the button order above has to
    // follow.
    RBA[m_modele.St.Genre]->setChecked(true);
    SNDC->E->setText(m_modele.TexteDC);
    // The tip's initial value is the one the entry opens with.
    SNDC->SetValeursHint(5);
    STaf->SetCells(1, 0, QStringLiteral("AC"));
    STaf->SetCells(2, 0, QStringLiteral("Distorsion 1"));
    STaf->SetCells(3, 0, QStringLiteral("Distorsion 2"));
    STaf->SetCells(0, 1, QStringLiteral("Amplitude"));
    STaf->SetCells(0, 2, QStringLiteral("Phase (deg.)"));
    STaf->SetColWidths(0, 120);
    for (int c = 1; c <= 3; ++c)
        STaf->SetColWidths(c, 100);
    AfficherAC();
    m_interne = false;
    // AfficherGrille sets and clears m_interne itself, then enables the controls and draws the
    // plot.
    AfficherGrille();

    for (size_t i = 0; i < RBA.size(); ++i)
        connect(RBA[i], &QRadioButton::toggled, this, [this, i](bool ACoche) {
            // In the exclusive group, the button being unchecked also fires; ignoring it makes the
            // kind change run once.
            if (!ACoche || m_interne)
                return;
            // The texts on screen go into the model first, so that ChoisirGenre can store the
            // typed numbers before it swaps the rows.
            LireControles();
            m_modele.ChoisirGenre(static_cast<TGenreStimuli>(i));
            AfficherGrille();
        });
    // RBT1 and RBT2 are exclusive, so RBT2's state alone gives the choice.
    connect(RBT2, &QRadioButton::toggled, this, [this](bool ACoche) {
        if (m_interne)
            return;
        LireControles();
        m_modele.ChoisirCourant(ACoche);
        AfficherGrille();
    });
    // Editing the DC value redraws at once; the grids only redraw through Appliquer or a
    // structural change.
    SNDC->OnChange = [this](QObject*) {
        if (!m_interne)
            Redessiner();
    };
    connect(Button1, &QPushButton::clicked, this, [this] { Redessiner(); });
    connect(SBXLS, &QPushButton::clicked, this, [this] { ExporterGrilleXLS(*STat, m_modele.FileName, this); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ExporterGrilleXLS(*STaf, m_modele.FileName, this); });
    // The cells are read first so that pairs typed but not yet read are kept when the rows are
    // rebuilt.
    connect(B1, &QPushButton::clicked, this, [this] {
        LireControles();
        if (m_modele.Nouveau())
            AfficherGrille();
    });
    connect(B2, &QPushButton::clicked, this, [this] {
        LireControles();
        if (m_modele.Retirer1())
            AfficherGrille();
    });
    connect(B3, &QPushButton::clicked, this, [this] {
        LireControles();
        // The grid is redrawn even when nothing was removed.
        m_modele.RetirerTout();
        AfficherGrille();
    });
}

void TDlg136::AfficherGrille()
{
    m_interne = true;
    // NbRangees includes the title row.
    STat->SetRowCount(m_modele.NbRangees());
    STat->SetCells(0, 0, QStringLiteral("Paramètre"));
    STat->SetCells(1, 0, m_modele.TitreColonne2());
    STat->SetCells(2, 0, QStringLiteral("Valeur"));
    for (size_t i = 0; i < m_modele.Lignes.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        STat->SetCells(0, r, m_modele.Lignes[i].Parametre);
        STat->SetCells(1, r, m_modele.Lignes[i].Colonne2);
        STat->SetCells(2, r, m_modele.Lignes[i].Valeur);
    }
    // The DC entry's unit follows Courant even when DC is not the current kind.
    SNDC->SetTexte2(m_modele.Unite());
    m_interne = false;
    // States come before the redraw so that Redessiner's label text is the last one set.
    ActualiserEtats();
    Redessiner();
}

void TDlg136::AfficherAC()
{
    // Cell i goes to column 1 + i / 2 and row 1 + i % 2. For example, i = 3 is column 2
    // ("Distorsion 1"), row 2 (phase), matching DISTO1PHASE.
    for (int i = 0; i < 6; ++i)
        STaf->SetCells(1 + i / 2, 1 + i % 2, m_modele.CellulesAC[static_cast<size_t>(i)]);
}

void TDlg136::ActualiserEtats()
{
    // DC disables the grid and enables the entry, and every other kind does the reverse; the PWL
    // buttons work only for PWL.
    const bool dc = m_modele.St.Genre == gsDC;
    const bool pwl = m_modele.EstPWL();
    SNDC->SetEnabled(dc);
    STat->setEnabled(!dc);
    for (QPushButton* b : {B1, B2, B3})
        b->setEnabled(pwl);
    LPWL->setEnabled(pwl);
    LPWL->setText(m_modele.TexteLPWL());
}

void TDlg136::LireControles()
{
    // The DC text is read whatever the kind, so a switch back to DC shows it again.
    m_modele.TexteDC = SNDC->E->text();
    for (size_t i = 0; i < m_modele.Lignes.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        // The second column is read back only for PWL, where it holds times. For other kinds it is
        // a unit that the model rebuilds itself.
        if (m_modele.EstPWL())
            m_modele.Lignes[i].Colonne2 = STat->Cells(1, r);
        m_modele.Lignes[i].Valeur = STat->Cells(2, r);
    }
    for (int i = 0; i < 6; ++i)
        m_modele.CellulesAC[static_cast<size_t>(i)] = STaf->Cells(1 + i / 2, 1 + i % 2);
}

// The grids are read into St, and both check codes go to the plot, which shows the error in place
// of the waveform.
void TDlg136::Redessiner()
{
    LireControles();
    const int code = m_modele.LireGrille();
    const int codeAC = m_modele.LireAC();
    Im->Definir(m_modele.St, code, codeAC);
    LPWL->setText(m_modele.TexteLPWL());
}

bool TDlg136::Verifier()
{
    // After the check, the redraw shows on the plot the same error as the warning.
    LireControles();
    const bool ok = m_modele.Verifier();
    Redessiner();
    return ok;
}

void TDlg136::Appliquer()
{
    // m_sauver is the undo callback given to the base class.
    m_modele.Appliquer(m_sauver);
}
