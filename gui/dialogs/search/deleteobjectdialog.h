#pragma once
// TDlg110 "Supprimer un objet": the kind (tags 1 to 11, each enabled only
// when objects of that kind are listed) and the number of the object to
// delete. The caller sets TabMax and reads Genre() and Numero() after OK.

#include <QDialog>

#include <array>

class QButtonGroup;
class QRadioButton;
class TSaisieNombre;

class TDlg110 final : public QDialog {
public:
    explicit TDlg110(QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg110() override;

    std::array<int, 11> TabMax{};
    std::array<QRadioButton*, 11> RB{};
    TSaisieNombre* SN1 = nullptr;

    // The tag of the checked kind; 0 none.
    int Genre() const;
    int Numero() const;
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ChoisirGenre(int ATag);

    QString m_fichierDialogues;
    QButtonGroup* m_groupe = nullptr;
};
