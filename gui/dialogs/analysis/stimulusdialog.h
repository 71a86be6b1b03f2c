#pragma once
// The stimulus editor (TDlg136) "Définir un stimuli": the waveform of a
// stimulus source (DC, SIN, PWL, SFFM, EXP, PULSE) with its small-signal
// values, in a parameter grid, checked and plotted. TModeleDlg136 holds the
// grid's texts and the records without a window; TDlg136 is the form and
// TImageStimuli the plot. OK stores the stimulus in the source symbol's
// simulator parameters (stimuli.h), so that the circuit file gives the source
// its line, and opening the editor again shows what was stored.

#include "core/analysis/stimuli.h"
#include "gui/dialogs/analysis/tracestimuli.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class TCAOGrid;
class TSaisieNombre;
class TSymbole;

inline const QString LegendeDlg136 = QStringLiteral("Définir un stimuli");

// One row of the parameter grid under its title row.
struct TLigneGrille136 {
    QString Parametre;
    // The unit, or for PWL the time.
    QString Colonne2;
    QString Valeur;
};

class TModeleDlg136 {
public:
    TModeleDlg136(TSymbole& AS, const QString& AFileName);

    TSymbole& S;
    QString FileName;
    TStimuli St;
    // The DC entry's text.
    QString TexteDC = QStringLiteral("5");
    std::vector<TLigneGrille136> Lignes;
    // The AC grid: amplitude and phase of "AC", "Distorsion 1", "Distorsion 2".
    std::array<QString, 6> CellulesAC;

    // The defaults, or the stimulus the symbol holds; the grids built from them.
    void Preparer();
    QString Unite() const { return St.Courant ? QStringLiteral("A") : QStringLiteral("V"); }
    QString TitreColonne2() const;
    // The rows of the current kind from its record (RBA1Click, RBT1Click).
    void ConstruireGrille();
    void ChoisirGenre(TGenreStimuli AGenre);
    void ChoisirCourant(bool ACourant);
    // The grid read into the current kind's record, then its checks: 1 for a
    // cell that is not a number, else the code of VerifierStimuli.
    int LireGrille();
    // The AC cells that are numbers stored, then their check (62).
    int LireAC();

    // PWL rows: "Nouveau" below 50 rows (title included), "Retirer 1" above 3,
    // "Retirer tout" down to 2 pairs.
    bool EstPWL() const { return St.Genre == gsPWL; }
    bool Nouveau();
    bool Retirer1();
    void RetirerTout();
    int NbRangees() const { return static_cast<int>(Lignes.size()) + 1; }
    QString TexteLPWL() const;

    // OK: a waveform or small-signal value in error keeps the dialog open with
    // its message; then the undo snapshot and the stimulus into the symbol.
    bool Verifier();
    void Appliquer(const TSauverEtape& ASauver);

private:
    void LigneCouple(int AIndex);
};

// The picture of the waveform. It keeps what it draws, not where: the layout
// is computed again for the widget's size whenever that changes, so that the
// plot fills the picture as it is shown, not as it was built.
class TImageStimuli : public QWidget {
public:
    explicit TImageStimuli(QWidget* AParent = nullptr);
    // The waveform and the codes of its checks; drawn at the next repaint.
    void Definir(const TStimuli& AStimuli, int AErreur, int AErreurAC);
    // The layout at the current size.
    const TTraceStimuli& Trace() const { return m_trace; }

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void Calculer();

    TStimuli m_stimuli;
    int m_erreur = 0;
    int m_erreurAC = 0;
    TTraceStimuli m_trace;
};

class TDlg136 : public TDlgObjet {
    Q_OBJECT
public:
    TDlg136(TModeleDlg136& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr);

    TModeleDlg136& Modele() { return m_modele; }

    QRadioButton* RBT1 = nullptr;
    QRadioButton* RBT2 = nullptr;
    std::array<QRadioButton*, 6> RBA{};
    TSaisieNombre* SNDC = nullptr;
    TCAOGrid* STat = nullptr;
    QPushButton* SBXLS = nullptr;
    QPushButton* B1 = nullptr;
    QPushButton* B2 = nullptr;
    QPushButton* B3 = nullptr;
    QLabel* LPWL = nullptr;
    QPushButton* Button1 = nullptr;
    TCAOGrid* STaf = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    TImageStimuli* Im = nullptr;

    // Reads the grids and draws again.
    void Redessiner();

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void AfficherGrille();
    void AfficherAC();
    void LireControles();
    void ActualiserEtats();

    TModeleDlg136& m_modele;
    bool m_interne = false;
};
