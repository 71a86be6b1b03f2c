#pragma once
// TDlgEnvoiMail "Envoyer le fichier par mail": the message around an archive
// (or without one), the way of sending, and the SMTP account. The settings are
// read from [EnvoiMail] each time it shows and written on OK only; sending
// leaves them as they are. Address fields that cannot be sent to are refused
// with the reason before anything starts.

#include "core/foundation/envoimail.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSaisieNombre;

class TDlgEnvoiMail final : public QDialog {
public:
    explicit TDlgEnvoiMail(QWidget* AParent = nullptr);

    // The automatic subject: the sent file's name, set by the opener.
    QString SujetAuto;

    QLabel* LabFichier = nullptr;
    QLabel* LabContenu = nullptr;
    QComboBox* CBMethode = nullptr;
    QLabel* LabInfo1 = nullptr;
    QLabel* LabInfo2 = nullptr;
    QLineEdit* EdNom = nullptr;
    QLineEdit* EdRepondre = nullptr;
    QLineEdit* EdTo = nullptr;
    QLineEdit* EdCC = nullptr;
    QLineEdit* EdBCC = nullptr;
    QLineEdit* EdSujet = nullptr;
    QCheckBox* CBAccuse = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QLabel* LabUtilisateur = nullptr;
    QLabel* LabMotDePasse = nullptr;
    QLabel* LabServeur = nullptr;
    QLineEdit* EdUtilisateur = nullptr;
    QLineEdit* EdMotDePasse = nullptr;
    QLineEdit* EdServeur = nullptr;
    TSaisieNombre* SNPort = nullptr;
    QCheckBox* CBSujetAuto = nullptr;
    QPushButton* BtnEnvoyer = nullptr;
    QLabel* LabEtat = nullptr;
    QLabel* ImEtat = nullptr;

    // Fills the fields from the settings; showing the dialog calls it.
    void Initialiser();
    void EnvoyerLeMail();
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MethodeChoisie(int index);
    void ChampsVersOptions();
    void ChampsVers(TOptionEnvoiMail& o) const;
    bool m_initialise = false;
    bool m_envoiEnCours = false;
};

// Opens the dialog with `archive` attached, the description under "Contenu:"
// and the file's name as the automatic subject.
void OuvrirDialogueMail(QWidget* AOwner, const QString& archive, const QString& fichier,
                        const QString& description);
// Zips the file (or the files) and opens the mail dialog; nothing opens when
// the archive cannot be written.
void EnvoyerFichierParMail(QWidget* AOwner, const QString& fichier, const QString& description);
void EnvoyerFichiersParMail(QWidget* AOwner, const QString& fichier, const QString& description,
                            const QStringList& fichiers);
