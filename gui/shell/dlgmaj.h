#pragma once
// TDlgMAJ "Mise à jour de la librairie": the maker's news, the check of the
// first library folder and of the program against the news page's markers, and
// the download that replaces the first library folder, reported in the journal.

#include "core/foundation/misajour.h"
#include "core/foundation/records.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TJppPageControl;
class TSaisieNombre;
class TVisionneusePage;

class TDlgMAJ final : public QDialog {
public:
    explicit TDlgMAJ(QWidget* AParent = nullptr);
    ~TDlgMAJ() override;

    QString Dossier_D1;
    QString Dossier_Racine;
    QString Dossier_Temp;
    QString Fichier_ZIP_URL;
    QString Fichier_ZIP_Local;
    QString Date_Dossier_D1;
    TInfoDate InfoDate_D1 = idINI;
    QString Date_MAJLib;
    QString Ver_Logiciel;
    QStringList SLCodeHTML;
    double FacteurZoom = 1.0;
    int NbFichierDansZip = 0;
    TAdressesMAJ Adresses;

    TJppPageControl* Pages = nullptr;
    QTreeWidget* Arbre = nullptr;
    // The news, a page from outside: shown judged, and reading nothing local.
    TVisionneusePage* Navigateur = nullptr;
    QLabel* LabRacine = nullptr;
    QLabel* LabD1 = nullptr;
    QLabel* LabTemp = nullptr;
    QLabel* LabDate = nullptr;
    QPushButton* BtnVerifier = nullptr;
    QPushButton* BtnMettreAJour = nullptr;
    QLabel* LabLib = nullptr;
    QLabel* ImLib = nullptr;
    QLabel* LigneLib = nullptr;
    QLabel* LabLog = nullptr;
    QLabel* ImLog = nullptr;
    QLabel* LigneLog = nullptr;
    QLabel* Etape[3] = {};
    QProgressBar* Progression = nullptr;
    QLabel* LabFinal = nullptr;
    QLabel* ImFinal = nullptr;
    QCheckBox* CBProxy = nullptr;
    QLineEdit* EdProxy = nullptr;
    TSaisieNombre* SNProxyPort = nullptr;

    void Verifier();
    void MettreAJour();
    void LireDateD1();
    TProxyHTTP Proxy() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AppliquerProxy();
    void ChargerNouvelles();
    void Zoomer(double facteur, bool absolu);
    void ReinitialiserEtapes();
    bool m_prepare = false;
};
