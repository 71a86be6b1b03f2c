#pragma once
// The sheet selection dialog (TDlg115) "Sélectionner des feuilles": a check
// list of the document's sheets, a range entry, a preview and a sheet bar, for
// every command that acts on chosen sheets. TModeleDlg115 holds the ticks and
// the set and makes the checks of OK without a window; TDlg115 is the form.
// The caller gives the document and the set, shows the form modally and reads
// SetFolio (or FolioChoisi in one-sheet mode) back after OK.

#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"
#include "core/render/apercufolio.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TBarreFolio;
class TSaisieNombre;

// What each line tells after the sheet's public text.
enum TInfoDlg115 : std::uint8_t { m115_None, m115_Taille, m115_NbSymb, m115_NbSymMa, m115_NbTeCart };

class TModeleDlg115 {
public:
    explicit TModeleDlg115(const TSchema& ASch) : Sch(ASch) {}

    const TSchema& Sch;
    TSetFolio SetFolio;
    bool AutoriserSelectionDeTous = true;
    bool ImposerSelectionUnSeul = false;
    int FolioChoisi = 0;
    TInfoDlg115 Mode = m115_None;
    // One tick per sheet.
    std::vector<bool> Coches;

    int NbFolio() const { return Sch.ListFo.Count(); }
    QString TexteLigne(int AFolio) const;
    // The ticks of the set (of FolioChoisi alone in one-sheet mode).
    void Preparer();
    void ReconstruireSet();
    void CocherSelonSet(const TSetFolio& ASet);
    void CocherTout(bool ACoche);
    // The first ticked sheet; -1 none.
    int PremierCoche() const;
    // "[ n / N ]" and the set as text.
    QString TexteNb() const;
    QString TexteInfo() const;
    // Ticks sheets AMin to AMax (numbers from 1); false, with a warning and
    // nothing ticked, when AMin > AMax.
    bool Appliquer(int AMin, int AMax);
    // OK's checks, in order; false, with the warning, on a refusal.
    bool Valider();
};

class TDlg115 : public QDialog {
    // First, so that the caller's fields below can name its members.
    TModeleDlg115 m_modele;

public:
    TDlg115(const TSchema& ASch, QWidget* AParent = nullptr);
    ~TDlg115() override;

    TModeleDlg115& Modele() { return m_modele; }
    // Set by the caller before showing.
    TSetFolio& SetFolio = m_modele.SetFolio;
    bool& AutoriserSelectionDeTous = m_modele.AutoriserSelectionDeTous;
    bool& ImposerSelectionUnSeul = m_modele.ImposerSelectionUnSeul;
    int& FolioChoisi = m_modele.FolioChoisi;
    TInfoDlg115& Mode = m_modele.Mode;

    // The sheet in the preview.
    int IndexFolio = -1;
    TRecordListSch RLS;
    TOptionApercuFolio OAF;

    QLabel* LabCLB = nullptr;
    QListWidget* CLB = nullptr;
    QPushButton* BtnAucune = nullptr;
    QPushButton* BtnToutes = nullptr;
    TSaisieNombre* SNMin = nullptr;
    TSaisieNombre* SNMax = nullptr;
    QPushButton* BtnAppliquer = nullptr;
    QLabel* LabNb = nullptr;
    QLabel* PanInfo = nullptr;
    QLabel* ImAp = nullptr;
    QLabel* LabAp = nullptr;
    QLabel* LabIm1 = nullptr;
    TBarreFolio* BarreFolio = nullptr;
    QPushButton* BtnOK = nullptr;

    void Apercu(int AFolio);
    void accept() override;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void Initialiser();
    // The list's ticks from the model, and the counters and the bar after it.
    void AfficherCoches();
    void ChangementCoches();
    void AfficherCompteurs();

    bool m_initialise = false;
    bool m_interne = false;
    bool m_sansImprimante = false;
};
