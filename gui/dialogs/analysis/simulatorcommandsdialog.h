#pragma once
// The simulator commands dialog (TDlg132) "Commandes Zendral": the command
// lines of one sheet, which the circuit file carries after "* Commande
// Zendral", or the command file "<document>.czd" that the simulator is started
// with instead. TModeleDlg132 holds the editor's text and the files without a
// window and writes the document at OK; TDlg132 is the form.
//
// OK asks about an unsaved command file before it changes anything, refuses
// command lines that the document file cannot hold, and changes the document
// only when the dialog closes with OK.

#include "gui/dialogs/objects/dlgobjet.h"

#include <QStringList>

#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TSchema;

inline const QString LegendeDlg132 = QStringLiteral("Commandes Zendral");

// What OK leads to.
enum TIssueOK132 : std::uint8_t { io132Fermer, io132Rester, io132Annuler };

class TModeleDlg132 {
public:
    TModeleDlg132(TSchema& ASch, int AFolioActif);

    TSchema& Sch;
    // The sheet whose commands are edited.
    int FolioActif = 0;
    QString FichierCZD;
    // The editor's text changed since it was loaded or saved.
    bool FichierSale = false;
    int TaillePolice = 8;
    // RB2: the command file rather than commands in the circuit file.
    bool ModeCZD = false;
    // The editor's text, lines separated by "\n".
    QString Texte;

    // The mode from the options, the command file beside the document, and
    // the editor's text: the file in command-file mode (a warning when it is
    // missing), else the commands of the sheet.
    void Preparer();
    // The commands of a sheet, in list order.
    QStringList CommandesDuFolio(int AFolio) const;
    // The editor's lines: an empty editor has none, a final line break adds none.
    QStringList Lignes() const;
    // "( Feuille <n> )".
    QString TexteLabel1() const;

    // The editor takes a sheet's commands; its unsaved edits are dropped.
    void ChoisirFolio(int AFolio);
    // The editor takes the file; false, with the warning "<path>: Fichier non
    // trouvé", when it is missing (the editor is then empty).
    bool ChargerFichier(const QString& AChemin);
    // Writes the editor's lines; false, with the reason shown, when it cannot.
    bool SauverFichier(const QString& AChemin);

    // OK's checks before anything changes: in insert mode a line holding a
    // character the document file cannot hold is refused; in command-file
    // mode with unsaved edits, the question: Yes saves and closes, No closes
    // as cancelled, Cancel stays.
    TIssueOK132 Verifier();
    // The undo snapshot under the dialog's caption, then the sheet's commands
    // replaced by the editor's lines (none in command-file mode) and the mode
    // kept in the options.
    void Appliquer(const TSauverEtape& ASauver);
};

class TDlg132 : public TDlgObjet {
    Q_OBJECT
public:
    // AFichierDialogues: the dialog-state file, CheminFichierIni(4) when empty.
    TDlg132(TModeleDlg132& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg132() override;

    TModeleDlg132& Modele() { return m_modele; }
    // The open and save dialogs of SB10 and SB12; tests answer here (empty: cancelled).
    std::function<QString()> ChoisirFichierOuvrir;
    std::function<QString()> ChoisirFichierSauver;

    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QPlainTextEdit* RE = nullptr;
    QToolButton* SB1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    QToolButton* SB10 = nullptr;
    QToolButton* SB11 = nullptr;
    QToolButton* SB12 = nullptr;
    QPushButton* BFont1 = nullptr;
    QPushButton* BFont2 = nullptr;

    void BFontClick(int ADelta);

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void RB1Click();
    void SB1Click();
    void SB10Click();
    void SB11Click();
    void SB12Click();
    // The editor from the model's text, without marking it changed.
    void AfficherTexte();
    void AppliquerPolice();

    TModeleDlg132& m_modele;
    QString m_fichierDialogues;
    bool m_interne = false;
};
