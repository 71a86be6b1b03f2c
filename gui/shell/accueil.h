#pragma once
// The start page on the main window's empty frame: the three recent files with
// their previews, names and dates, and the three recent folders. It lies under
// the document windows; a left click on a file's name or picture opens it, a
// left click on a folder runs Open in it and any other click shows the folder
// in the file browser. A click beside a name is one on the empty frame.

#include <QWidget>

#include <array>
#include <functional>

class QLabel;

class TPageAccueil final : public QWidget {
public:
    explicit TPageAccueil(QWidget* AParent);

    // Shows the recent lists of the options and the previews that exist.
    void Actualiser(bool AApercus);

    std::function<void(int)> OuvrirFichier;          // 1 to 3
    std::function<void(int, bool)> CliquerDossier;   // 1 to 3, plain left click

    std::array<QLabel*, 3> ImAF{};
    std::array<QLabel*, 3> LabelFa{};
    std::array<QLabel*, 3> LabelFb{};
    std::array<QLabel*, 3> LabelF{};
    std::array<QLabel*, 3> LabelD{};

private:
    // Sized to its contents' height and to the frame's width.
    void Ajuster();

protected:
    // Follows the width of the frame it lies on.
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
};
