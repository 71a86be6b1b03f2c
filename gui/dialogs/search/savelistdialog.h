#pragma once
// TDlg111 "Sauver la liste dans un fichier TXT": the whole tree or the
// symbol list (gates of one circuit grouped or not), and whether the file
// opens in the text editor afterwards.

#include <QDialog>

class QCheckBox;
class QLabel;
class QRadioButton;

class TDlg111 final : public QDialog {
public:
    explicit TDlg111(QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg111() override;

    QLabel* Label2 = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_fichierDialogues;
};
