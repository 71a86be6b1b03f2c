#pragma once
// The wire numbering dialog (TDlg133, "Numéroter le schéma"): the options of
// the automatic net labels, the optional removal of the labels of the chosen
// sheets, then the numbering. TModeleDlg133 runs OK without a window.

#include "core/analysis/placerlabel.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QRadioButton;
class QTreeWidget;
class QWheelEvent;
class TChoixFeuilles;
class TEtapeEdition;
class TJppPageControl;
class TObjet;
class TSaisieNombre;
class TSaisiePolice;
class TSchema;

class TModeleDlg133 {
public:
    using TSauverEtape = std::function<std::unique_ptr<TEtapeEdition>(const QString&)>;
    explicit TModeleDlg133(TSchema& ASch) : Sch(ASch) {}

    TSchema& Sch;
    TOptionNum ONum;
    // "Effacer tous les numéros déjà existants, puis renuméroter" (CB400) and
    // "..., puis ne pas renuméroter" (CB410).
    bool EffacerPuisNumeroter = false;
    bool EffacerSansNumeroter = false;
    // Told of each label just before the deletion frees it, so that the
    // opener lets go of it.
    std::function<void(const TObjet*)> AvantLiberer;

    // OK's checks and work. False: the dialog stays open. The questions come
    // before the undo snapshot, and a run that changes nothing leaves no
    // undo step.
    bool Executer(const TSauverEtape& ASauver, const QString& ALegende);
    // The labels of the chosen sheets removed; their number.
    int EffacerLabels();
};

class TDlg133 : public QDialog {
    Q_OBJECT
public:
    TDlg133(TModeleDlg133& AModele, TModeleDlg133::TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg133() override;

    QTreeWidget* TV = nullptr;
    TJppPageControl* PageControl = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB10 = nullptr;
    QRadioButton* RB11 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    TSaisieNombre* SN10 = nullptr;
    TSaisiePolice* SP = nullptr;
    TChoixFeuilles* Feuilles = nullptr;
    QCheckBox* CB400 = nullptr;
    QCheckBox* CB410 = nullptr;
    TSaisieNombre* SN400 = nullptr;

    void accept() override;

protected:
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    void RB10Click();
    TModeleDlg133& m_modele;
    TModeleDlg133::TSauverEtape m_sauver;
    QString m_fichierDialogues;
};
