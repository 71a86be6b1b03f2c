#pragma once
// TColorPanel: a colour swatch that opens the colour dialog when clicked. Its
// dialog, TMaColorDialog, keeps the sixteen custom colours in
// "CouleurPerso.ini" (section ColorPerso, keys nColor0 to nColor15, each line
// as the dialog forms it: "ColorA=" and the colour in hexadecimal).

#include "core/platform/types.h"

#include <QColorDialog>
#include <QFrame>
#include <QStringList>
#include <functional>

QColor CouleurQt(TColor couleur);
TColor CouleurDepuisQt(const QColor& couleur);

class TMaColorDialog : public QColorDialog {
    Q_OBJECT
public:
    // Reads the custom colours of `fichier` (CheminCouleursPerso() when empty).
    explicit TMaColorDialog(QWidget* owner = nullptr, const QString& fichier = QString());
    // Writes every line of CustomColors back to the file.
    ~TMaColorDialog() override;

    // The custom colours as "ColorA=XXXXXX" lines, in the order read, then the
    // ones the dialog added; refreshed when the dialog is closed with OK.
    QStringList CustomColors;

    TColor Couleur() const { return CouleurDepuisQt(currentColor()); }
    void SetCouleur(TColor couleur) { setCurrentColor(CouleurQt(couleur)); }

    void done(int resultat) override;

private:
    QString m_fichier;
};

class TColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);

    TColor Color() const { return m_couleur; }
    // Never raises OnChange: only the user's choice does.
    void SetColor(TColor couleur);

    // Runs the colour dialog; OK takes its colour and raises OnChange.
    void Click();

    std::function<void(QObject* sender)> OnChange;
    // The custom colours file; empty for the one in the settings folder.
    QString FichierCouleursPerso;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor m_couleur = clSilver;
    bool m_presse = false;
};
