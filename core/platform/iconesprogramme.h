#pragma once
// The program's own icons, kept in its resources: the application's and its
// documents', each drawn once as SVG and rendered beforehand as PNG at the
// sizes of the freedesktop icon theme (qvicones writes the PNG files from the
// SVG, with RendreIcone). The file association installs them, the windows
// show the application's.

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

enum class TGenreIcone { Application, Document };

// The sizes in pixels the PNG files exist in, smallest first.
inline constexpr std::array<int, 8> TaillesIcones{16, 22, 24, 32, 48, 64, 128, 256};

// The file of an icon in the resources: "<size>/<kind>.png", or the SVG for size 0.
QString CheminIcone(TGenreIcone AGenre, int ATaille);
// The SVG file drawn at ATaille x ATaille pixels on a transparent ground; a
// null image when the file is not a readable SVG.
QImage RendreIcone(const QString& ASvg, int ATaille);
// Every size of an icon, for the windows.
QIcon IconeProgramme(TGenreIcone AGenre = TGenreIcone::Application);
