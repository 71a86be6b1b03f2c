#pragma once
// "Personnaliser": the bars of the main window, each shown or hidden, and the
// commands each carries, added from the list of every command, removed and
// put in order. A thin form over TModeleBarres; the main window applies the
// model when the dialog closes with OK.

#include "gui/shell/modelebarres.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// A command the dialog may put on a bar: its name, caption and place.
struct TItemDisponible {
    QString Nom;
    QString Legende;
    QString Categorie;
};

class TDlgPersonnaliser final : public QDialog {
public:
    TDlgPersonnaliser(const TModeleBarres& AModele, const QList<TItemDisponible>& ADisponibles,
                      QWidget* AParent = nullptr);

    const TModeleBarres& Modele() const { return m_modele; }

    QListWidget* LBarres = nullptr;    // the bars, ticked when shown
    QListWidget* LItems = nullptr;     // the items of the chosen bar
    QListWidget* LCommandes = nullptr; // every command, by category
    QPushButton* BtnAjouter = nullptr;
    QPushButton* BtnRetirer = nullptr;
    QPushButton* BtnMonter = nullptr;
    QPushButton* BtnDescendre = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void Ajouter();
    void Retirer();
    void Deplacer(int ADelta);

private:
    void AfficherItems(int ASelection);
    QString Legende(const QString& ANom) const;

    TModeleBarres m_modele;
    QList<TItemDisponible> m_disponibles;
};
