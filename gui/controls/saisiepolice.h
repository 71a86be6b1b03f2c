#pragma once
// TSaisiePolice: the panel through which object dialogs choose a font. It
// describes the font in words and carries buttons and a popup menu for the
// size, style, orientation and colour, and a button that opens the full font
// dialog. The control owns its labels, buttons, menu and repeat timer.

#include "core/foundation/records.h"
#include "core/platform/canvascolors.h"

#include <QFrame>

#include <functional>

class QLabel;
class QMenu;
class QTimer;
class QToolButton;

// What the font dialog lets the user choose besides name, size and style.
struct TOptionAfficher {
    bool OrientationV = false; // horizontal or vertical
    bool OrientationX = false; // any angle
    bool CBox = false;         // the dialog's extra check box
    bool Couleur = true;

    friend bool operator==(const TOptionAfficher&, const TOptionAfficher&) = default;
};

enum TModeApercu : std::uint8_t { maSimple, maFidele };
enum TPositionBtnGISHV : std::uint8_t { poHaut, poBas };
// The up-down buttons' halves.
enum TUDBtnType : std::uint8_t { btNext, btPrev };

// Where the button pictures come from: the program's own resources here. When
// they are missing the buttons show short captions and work the same.
struct TSaisiePoliceDLL {
    QString Fichier;
    bool Valide = false;
    void* Handle = nullptr;
};
extern TSaisiePoliceDLL SaisiePoliceDLL;

class TSaisiePolice : public QFrame {
    Q_OBJECT
public:
    explicit TSaisiePolice(QWidget* owner = nullptr);
    ~TSaisiePolice() override;

    const TPolice& Police() const { return m_police; }
    // Copies the font and refreshes the description, the buttons and the menu.
    void SetPolice(const TPolice& police);
    const TOptionAfficher& Afficher() const { return m_afficher; }
    void SetAfficher(const TOptionAfficher& afficher);
    bool OrientationV() const { return m_afficher.OrientationV; }
    void SetOrientationV(bool v);
    bool OrientationX() const { return m_afficher.OrientationX; }
    void SetOrientationX(bool v);
    bool CBox() const { return m_afficher.CBox; }
    void SetCBox(bool v);
    bool Couleur() const { return m_afficher.Couleur; }
    void SetCouleur(bool v);
    TModeApercu ModeApercu() const { return m_modeApercu; }
    void SetModeApercu(TModeApercu mode);
    TPositionBtnGISHV PositionBtnGISHV() const { return m_position; }
    // Stores and lays the buttons out again.
    void SetPositionBtnGISHV(TPositionBtnGISHV position);
    bool SansInfoFontColor() const { return m_sansInfoFontColor; }
    void SetSansInfoFontColor(bool v);
    bool AfficherBtn() const { return m_afficherBtn; }
    void SetAfficherBtn(bool v);
    bool Enabled() const { return m_enabled; }
    // Enables or disables the label and every button (colour and vertical by their own rule).
    virtual void SetEnabled(bool enabled);

    // Passed on to the font dialog.
    QString TexteIn;
    QString TexteEx;
    QString TexteCBox;
    TColor CouleurApercuEcran = clBtnFace;
    // The dialog's grid step; 0 lets the dialog choose.
    int PasGrille = 0;
    // Stored with the forms; nothing reads it.
    int WheelIncrement = 40;

    std::function<void(QObject* Sender)> OnChange;
    std::function<void(QObject* Sender)> OnCBoxChecked;

    QLabel* LabP;
    QLabel* LabS;
    QToolButton* BtnDlg;
    QToolButton* BtnColor;
    QToolButton* BtnPlus;
    QToolButton* BtnMoins;
    QToolButton* BtnG;
    QToolButton* BtnI;
    QToolButton* BtnS;
    QToolButton* BtnH;
    QToolButton* BtnV;
    QMenu* Menu;
    QTimer* Timer;

    // Refreshes the description.
    void Actualiser();
    // Haut + amount, or Haut − amount but not below 0; refreshes.
    void ModifierTaille(bool Augmenter, int Valeur);
    // Up adds 100, down takes 100 away.
    void ModifierTaille(TUDBtnType Bouton);
    void ModifierNom(const QString& Nom);
    void ModifierAngle(int Angle, bool Declencher);
    // Shows or hides the size, colour and style buttons.
    void SetVisibleBtnGISHV(bool visible);
    // One tick of the repeat timer of a held size button.
    void TimerTimer();

    // The font dialog and the colour dialog, as the mouse, buttons and menu open them.
    void OuvrirDialoguePolice();
    void OuvrirDialogueCouleur();

    // The control places its parts by hand: a layout learns its size from
    // these, never less than the description's line over the row of buttons.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Disposer();
    void ActualiserBoutons();
    void ActualiserMenu();
    void BoutonStyle(QToolButton* bouton);
    void CommandeMenu(int tag);
    void Changement();
    void BoutonTaillePresse(bool augmenter);
    void BoutonTailleRelache();
    bool CouleurPermise() const;

    TPolice m_police = PoliceParDefaut;
    TOptionAfficher m_afficher;
    TModeApercu m_modeApercu = maFidele;
    TPositionBtnGISHV m_position = poBas;
    bool m_sansInfoFontColor = false;
    bool m_afficherBtn = true;
    bool m_enabled = true;
    bool m_miseAJour = false;
    bool m_augmenter = true;
    int m_ticks = 0;
    QList<QAction*> m_actions; // by tag - 1
};

// The font entry under the screen point changes size by one step (up +100,
// down -100) and raises OnChange; true when there was one.
bool MoletteSaisiePolice(const QPoint& PointEcran, bool Haut);
// Sets AfficherBtn on every font entry of the form.
void AfficherBoutonsSaisiePolice(QWidget* Form, bool Visible);
// Shows the font in words in a panel: in the font itself when it is installed,
// otherwise red with a green warning.
void AfficherPoliceDansPanel(QLabel* Panel, const TPolice& Police, TColor CouleurFond);
// The colour a description is written in over AFond: the font's own colour
// AVoulue when it stands out enough to be read, else whichever of the
// palette's text and window colours stands out more (a yellow label's font
// described in yellow on a light grey face cannot be read).
QColor CouleurLisible(const QColor& AVoulue, const QColor& AFond, const QPalette& APalette);
