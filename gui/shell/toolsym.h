#pragma once
// TToolSym "Symboles": the symbol palette beside the document windows. It
// lists the active document's symbols of the chosen sheets (TModeleToolSym),
// drags a symbol onto a sheet, deletes one with the Delete key, opens the
// copy-attributes dialog on a right press and hands other keys to the active
// document window. The main window owns it and refills it through InitTool;
// the window whose document it shows is asked for through FenetreActive.
// Hidden, it is not refilled at each change of the document (a large
// document's sheet takes a while to list): it lists nothing until it shows,
// and refills then.

#include "gui/shell/palette.h"
#include "gui/shell/toolsymmodele.h"

#include <functional>
#include <memory>

class Canvas;
class QLabel;
class QListWidget;
class QToolButton;
class TFenetreDocument;

class TToolSym : public TPalette {
public:
    explicit TToolSym(std::function<TFenetreDocument*()> AFenetreActive, QWidget* AParent = nullptr);
    ~TToolSym() override;

    QListWidget* LBToolSym = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    QLabel* PanFolio = nullptr;
    // The line under the mouse, -1 none.
    int IndexSymbole = -1;
    // The copy drawn in the preview hint.
    std::unique_ptr<TSymbole> SApercuHint;

    // The model as listed, refilled first when a refill waits.
    TModeleToolSym& Modele();
    // The document shown, also while its refill waits.
    const TSchema* Sch() const { return m_enAttente ? m_schAttente : m_modele.Sch; }

    // Lists ASch's symbols: at once when the palette shows, else when it
    // next shows.
    void Init(const TSchema* ASch);
    // A refill waits for the palette to show.
    bool RemplissageEnAttente() const { return m_enAttente; }
    TSymbole* SymboleActif() const;
    bool AllValide() const;
    bool SchOK(const TSchema* ASch) const { return ASch && Sch() == ASch; }
    // Symbol AIndex of the list drawn to fit the square of the hint's size.
    void DessinerHint(Canvas& CV, int AIndex);

    // The main window's symbol menu at a screen point (a press off the lines).
    std::function<void(QPoint)> MenuSymbole;
    // The copy-attributes dialog of a symbol; true after OK.
    std::function<bool(TSchema&, TSymbole&)> CopierAttributs;

    // "Sélectionner les feuilles" through the sheet selection dialog.
    void ChoisirFolios();
    // What the keys and the mouse ask of the active window.
    void SupprimerSymboleActif();
    void ModifierSymboleActif();

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void Afficher();
    // Lists ASch's symbols now.
    void Remplir(const TSchema* ASch);
    TFenetreDocument* FenetreValide() const;
    void CommencerGlisser();

    TModeleToolSym m_modele;
    // The refill that waits, of m_schAttente; m_modele then lists nothing.
    // The symbol selected when it began, compared as an address only (it may
    // be freed by then), to be selected again.
    bool m_enAttente = false;
    const TSchema* m_schAttente = nullptr;
    const TSymbole* m_gardeAttente = nullptr;
    QPoint m_pressePoint;
    bool m_glisserPossible = false;
};
