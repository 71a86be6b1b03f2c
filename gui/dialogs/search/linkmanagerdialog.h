#pragma once
// The link manager (TDlg162) "Gestionnaire de liens": the image files and
// the symbols' linked files of a document, listed into the journal, checked,
// opened, copied into a folder, and rewritten in the document (folders
// removed, or moved to one folder) under an undo snapshot. TModeleDlg162 does
// all of it without a window; each item keeps its whole path as stored in the
// document. TDlg162 is the form.

#include "core/model/document/enrlien.h"
#include "core/model/document/schema.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <QDialog>
#include <QList>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QTabWidget;
class TJournal;

// One line of the operation list: a distinct file.
struct TItemLien {
    QString Chemin;
    bool Image = false;
    // The sheet of its first occurrence and every sheet where it occurs.
    int Folio = 0;
    TSetFolio SetFolio;
    bool Coche = false;
};

class TModeleDlg162 {
public:
    explicit TModeleDlg162(TSchema& ASch);

    TSchema& Sch;
    TListEnrLien ListEnr;
    bool FichierSale = false;
    TSetFolio SetFolioUser;
    QString DossierCible;
    // The filter: image files, linked files.
    bool SelI = true;
    bool SelF = true;
    QList<TItemLien> Items;

    // The distinct files of the kinds chosen whose first sheet is in SetFolioUser.
    void ConstruireListe();
    // "[ I ] <path>" for an image file, "[ F ] <path>" for a linked file.
    static QString TexteItem(const TItemLien& AItem);
    int NbCoches() const;
    QStringList Coches() const;
    void CocherTout(bool ACoche);
    // "[ <checked> / <items> ]".
    QString TexteNb() const;
    // "Feuille: " and the chosen sheets.
    QString TexteSetF() const;
    // Not both kinds, or not every sheet.
    bool FiltragePartiel() const;

    // The journal lists of the nine boxes (CBI1, CBI2, CBF1..CBF4, CBFI1..CBFI3
    // in that order), headed by their group and caption.
    void AfficherListes(const std::array<bool, 9>& ACases, TJournal& J);
    // Where a checked path is found: the path itself, else the same name in
    // the document's folder; empty when neither exists.
    QString CheminTrouve(const QString& AChemin) const;
    // The availability of every checked file, into the journal.
    void Verifier(TJournal& J);
    // The checked paths whose file names, without case, equal another checked
    // path's although the paths differ: moved or copied into one folder they
    // would collapse into one file. Each name once.
    QStringList NomsEnCollision() const;
    // The warning about those names; false when there were some.
    bool ControlerCollisions() const;
    // Copies every checked file that exists into DossierCible; false on failure.
    bool Copier(TJournal& J);
    // Mode 1 keeps only the file names, mode 2 moves the links to
    // DossierCible, every use of each checked path, after the undo snapshot.
    // The number of items changed.
    int ChangerChemins(int AMode, const TSauverEtape& ASauver, TJournal& J);

private:
    void ChoixUtilisateur(TJournal& J) const;
};

class TDlg162 final : public QDialog {
public:
    TDlg162(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg162() override;

    TModeleDlg162& Modele() { return m_modele; }
    bool FichierSale() const { return m_modele.FichierSale; }
    // The operation list from the model, with the labels.
    void RemplirCLB();

    QTabWidget* JPP = nullptr;
    std::array<QCheckBox*, 9> Cases{};
    QCheckBox* CBI1 = nullptr;
    QCheckBox* CBI2 = nullptr;
    QCheckBox* CBF1 = nullptr;
    QCheckBox* CBF2 = nullptr;
    QCheckBox* CBF3 = nullptr;
    QCheckBox* CBF4 = nullptr;
    QCheckBox* CBFI1 = nullptr;
    QCheckBox* CBFI2 = nullptr;
    QCheckBox* CBFI3 = nullptr;
    QListWidget* CLB = nullptr;
    QLabel* LabNb = nullptr;
    QLabel* LabSetF = nullptr;
    QLabel* PanSetF = nullptr;
    QCheckBox* CBSelI = nullptr;
    QCheckBox* CBSelF = nullptr;

    void AfficherListes();
    void Ouvrir();
    void OuvrirItem(int ARow);
    void Copier();
    void Verifier();
    void Supprimer();
    void Modifier();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LireCoches();
    bool AuMoinsUn();
    void FiltrerFeuilles();

    TModeleDlg162 m_modele;
    TSauverEtape m_sauver;
    QString m_fichierDialogues;
    bool m_montre = false;
    bool m_remplissage = false;
};
