#pragma once
// TSaisieNombre: the labelled number entry that most dialogs carry. It owns its
// label, its edit, its unit, its "-" and "+" buttons (which repeat while held)
// and their timer; it checks the typed text against its range and mode and
// says in the edit's hint what it accepts.

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QFontMetrics;
class QLabel;
class QPushButton;
class QTimer;

enum TModeSN : int { mLongint = 0, mReal = 1 };

// A value listed in the entry's hint.
struct TSNHint {
    double Valeur = 0;
    bool Visible = false;
};

// The edit of a number entry: drops the typed characters that its mode refuses.
class TEditSaisieNombre : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditSaisieNombre(QWidget* parent = nullptr);

    TModeSN Mode = mLongint;
    bool Negatif = false;

    // The hint, lines broken by carriage returns; the tooltip shows it.
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_hint;
};

class TSaisieNombre : public QWidget {
    Q_OBJECT
public:
    explicit TSaisieNombre(QWidget* parent = nullptr);

    QLabel* T1;
    TEditSaisieNombre* E;
    QLabel* T2;
    QPushButton* B1; // "-"
    QPushButton* B2; // "+"
    QTimer* T;       // the repeat of a held button

    double Min() const { return m_min; }
    void SetMin(double v);
    double Max() const { return m_max; }
    void SetMax(double v);
    double VInc() const { return m_vInc; }
    void SetVInc(double v) { m_vInc = v; }
    int NbDecimale() const { return m_nbDecimale; }
    void SetNbDecimale(int n);
    TModeSN Mode() const { return m_mode; }
    void SetMode(TModeSN mode);
    bool Negatif() const { return m_negatif; }
    void SetNegatif(bool v);
    const QString& Texte1() const { return m_texte1; }
    void SetTexte1(const QString& texte);
    const QString& Texte2() const { return m_texte2; }
    void SetTexte2(const QString& texte);
    const QString& HintInfo() const { return m_hintInfo; }
    void SetHintInfo(const QString& texte);
    TSNHint ValeurParDefaut() const { return m_valeurParDefaut; }
    void SetValeurParDefaut(TSNHint v);
    TSNHint ValeurInitiale() const { return m_valeurInitiale; }
    void SetValeurInitiale(TSNHint v);
    bool GarderZero() const { return m_garderZero; }
    void SetGarderZero(bool v) { m_garderZero = v; }
    int SizeText() const { return m_sizeText; }
    void SetSizeText(int v);
    bool AfficherT1() const { return m_afficherT1; }
    void SetAfficherT1(bool v);
    bool AfficherT2() const { return m_afficherT2; }
    void SetAfficherT2(bool v);
    bool AfficherBt() const { return m_afficherBt; }
    void SetAfficherBt(bool v);
    bool AfficherUniteDsHint() const { return m_afficherUniteDsHint; }
    void SetAfficherUniteDsHint(bool v);
    bool Enabled() const;
    virtual void SetEnabled(bool AEnabled);

    // Raised with the edit as sender on each change of its text, while OnChangeActif.
    std::function<void(QObject* sender)> OnChange;
    bool OnChangeActif = true;

    // The value as an integer: the text when valid, else Min rounded. Writing
    // a value outside Min..Max is ignored.
    int ValeurI() const;
    void SetValeurI(int valeur);
    // The text as an integer without any check; Min rounded when it is not one.
    int ValeurI_Absolue() const;
    double ValeurR() const;
    void SetValeurR(double valeur);

    // The full check: false with the reason in AInfoErreur (and a warning when
    // AShowDialogWarning) when the text is not an accepted number.
    bool ValeurValide(const QString& AInfoSup, QString& AInfoErreur, bool AShowDialogWarning) const;
    bool ValeurValide(bool AShowDialogWarning) const;
    bool ValeurValide(const QString& AInfoSup) const; // always warns
    bool ValeurValide(const char* AInfoSup) const { return ValeurValide(QString::fromUtf8(AInfoSup)); }
    bool ValeurValide(const QString& AInfoSup, bool AShowDialogWarning) const;
    bool ValeurNonValide(bool AShowDialogWarning) const { return !ValeurValide(AShowDialogWarning); }

    // One step up or down; a step that would leave the range does nothing.
    void Ajouter(double V);
    void Enlever(double V);
    double ValeurPourSomme() const;

    void SetValeursHint(bool AValeurInitiale_Visible, double AValeurInitiale_Valeur, bool AValeurParDefaut_Visible,
                        double AValeurParDefaut_Valeur);
    void SetValeursHint(double AValeurParDefaut_Valeur);
    int Hint_NbLigne() const;
    int Hint_LigneLaPlusLongue(const QFontMetrics& CV) const;

    // One tick of the repeat timer (every 100 ms while a button is held).
    void TimerTimer();
    int CtrDelay() const { return m_ctrDelay; }

private:
    void Disposer();
    void ConstruireHint();
    bool AvecUnite() const;
    QString TexteValeurHint(double valeur) const;
    void BoutonPresse(int bouton);
    void BoutonRelache();
    int MinArrondi() const;

    double m_min = 0;
    double m_max = 10;
    double m_vInc = 1;
    int m_nbDecimale = 2;
    TModeSN m_mode = mLongint;
    bool m_negatif = false;
    QString m_texte1 = QStringLiteral("Texte de présentation");
    QString m_texte2 = QStringLiteral("Unité");
    QString m_hintInfo;
    TSNHint m_valeurParDefaut;
    TSNHint m_valeurInitiale;
    bool m_garderZero = false;
    int m_sizeText = 108;
    bool m_afficherT1 = true;
    bool m_afficherT2 = true;
    bool m_afficherBt = true;
    bool m_afficherUniteDsHint = true;

    int BoutonActif = 0; // 1 for "-", 2 for "+"
    int m_ctrDelay = 0;
    mutable QString Ligne; // the last text shown or validated
};
