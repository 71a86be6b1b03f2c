#pragma once
// The rulers along the top and left edges of a drawing area: graduations with
// labels, a cursor mark that follows the mouse and a second, yellow mark.
// Positions are pixels of the ruler. A ruler paints into its own picture, so
// that a mark can be moved at any moment, outside a paint request.

#include "core/foundation/fonts.h"
#include "core/platform/backbuffer.h"

#include <QFrame>
#include <QStringList>

#include <memory>

enum TModeGrad : std::uint8_t { mGSur, mGCen };
enum TTipeRegleSens : std::uint8_t { srCroissant, srDecroissant };

class TCustomRegle : public QFrame {
    Q_OBJECT
public:
    explicit TCustomRegle(QWidget* owner = nullptr);
    ~TCustomRegle() override;

    // Stored only: the owner refreshes the ruler.
    int Decalage() const { return m_decalage; }
    void SetDecalage(int valeur) { m_decalage = valeur; }
    float Ecart() const { return m_ecart; }
    void SetEcart(float valeur) { m_ecart = valeur; }
    int NbDivSec() const { return m_nbDivSec; }
    // A negative number is ignored.
    void SetNbDivSec(int valeur);
    TColor ColorCurseur() const { return m_colorCurseur; }
    void SetColorCurseur(TColor couleur) { m_colorCurseur = couleur; }

    int Position() const { return m_position; }
    // Covers the old mark in the ruler's colour and draws the new one.
    void SetPosition(int valeur);
    int OldPosition() const { return m_oldPosition; }
    int PositionZ() const { return m_positionZ; }
    void SetPositionZ(int valeur) { m_positionZ = valeur; }

    // The label of each main graduation, index 0 at Decalage.
    QStringList Texte;
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    TModeGrad ModeGrad = mGSur;
    TTipeRegleSens Sens = srCroissant;

    // Asks for a full paint before the ruler is next shown.
    void Invalidate();
    // The ruler as painted so far.
    const QImage& Image();

protected:
    // Paints the whole ruler into its picture.
    virtual void Paint();
    virtual bool Horizontal() const = 0;
    // After the panel: the corner zone, and the font of the labels.
    virtual void DebutPeinture(Canvas& canvas) = 0;
    virtual void StyleChange() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every press is taken here, whatever the button.
    void mousePressEvent(QMouseEvent* event) override;

    // The first position on which something is drawn.
    int PremierePosition() const { return Horizontal() ? 24 : 0; }
    int Longueur() const { return Horizontal() ? width() : height(); }
    Canvas& Surface() { return m_tampon.Surface(); }

private:
    void Graduation(int type, int p);
    void Ligne(int p, int de, int a, TColor couleur);
    void Curseur(int p, TColor fond, TColor contour);
    void Marque(int p);
    void Panneau();
    void AjusterTampon();
    int Vers(double v) const;

    BackBuffer m_tampon;
    bool m_aRepeindre = true;
    int m_decalage = 0;
    float m_ecart = 100;
    int m_nbDivSec = 10;
    TColor m_colorCurseur = 0x008000;
    int m_position = 0;
    int m_oldPosition = 0;
    int m_positionZ = 0;
    TFontStyles m_style;
};

// Along the top, 23 pixels high; its first 23 pixels are a free corner zone.
class TRegleHori : public TCustomRegle {
    Q_OBJECT
public:
    explicit TRegleHori(QWidget* owner = nullptr);

    const QString& TexteZoneLibre() const { return m_texteZoneLibre; }
    void SetTexteZoneLibre(const QString& texte);

protected:
    bool Horizontal() const override { return true; }
    void DebutPeinture(Canvas& canvas) override;

private:
    QString m_texteZoneLibre;
};

// Along the left, 23 pixels wide; its labels read upwards.
class TRegleVerti : public TCustomRegle {
    Q_OBJECT
public:
    explicit TRegleVerti(QWidget* owner = nullptr);
    ~TRegleVerti() override;

    const TFont90& Police() const { return *m_police; }

protected:
    bool Horizontal() const override { return false; }
    void DebutPeinture(Canvas& canvas) override;
    void StyleChange() override;

private:
    std::unique_ptr<TFont90> m_police;
};
