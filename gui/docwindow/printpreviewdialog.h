#pragma once
// TDlg134 "Aperçu avant impression": one sheet of the print set at the size of
// a maximised window, drawn as the print dialog's page view draws it, with the
// dialog's choices. Sheet steps go through the owning TDlg114's FolioActif and
// set; a note tells when colour is asked of a black-and-white printer.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TDlg114;
class TSchema;
class TVuePageWidget;

class TDlg134 : public QDialog {
public:
    TDlg134(TDlg114& AOwner, TSchema& ASch);

    TSchema& Sch;
    bool ShowPanInfoNB = false;

    TVuePageWidget* SBP = nullptr;
    QFrame* PanInfoNB = nullptr;
    QLabel* LabInfoNB = nullptr;
    QCheckBox* CBPrintNB = nullptr;
    QCheckBox* CBShow = nullptr;
    QFrame* PanInfo = nullptr;
    QLabel* PanInfoLigne1 = nullptr;
    QLabel* PanInfoLigne2 = nullptr;
    QMenu* Popup = nullptr;
    QTimer* Timer = nullptr;

    void Rafraichir();
    void SetCaption();
    void ChangerFolioActif(bool ASuivant);
    void SetPanInfoNB();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;

private:
    void Clic(Qt::MouseButton ABouton, QPoint APosition);
    void SauverImage();

    TDlg114& m_owner;
};
