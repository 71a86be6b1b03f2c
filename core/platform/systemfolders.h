#pragma once
// The system's special folders under the numbers the program's settings use,
// mapped to the freedesktop (XDG) folders:
//   5  the user's documents      the XDG documents folder (~/Documents)
//   26 the user's settings       $XDG_CONFIG_HOME (~/.config)
//   28 the user's local data     $XDG_DATA_HOME (~/.local/share)
//   35 every user's settings     first of $XDG_CONFIG_DIRS (/etc/xdg)
//   36 the system's programs     /usr/bin
//   38 added programs            /opt
//   46 the shared documents      the user's documents folder: Linux has no
//                                folder that every user may write, and the
//                                program's libraries and documents must be
//                                writable.
// Every path ends with "/". Unknown numbers give an empty text.

#include <QString>
#include <QStringList>

inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_WINDOWS = 36;
inline constexpr int CSIDL_PROGRAM_FILES = 38;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 46;

QString CheminDossierSpecial(int csidl);

// The temporary folder ($TMPDIR, else /tmp), ending with "/".
QString CheminDossierTemporaire();

// The folder of the running program, ending with "/".
QString CheminDossierExecutable();

// The freedesktop base folders, as given, without a final "/" added.
// The user's home folder: $HOME, else the system's.
QString CheminDossierMaison();
// A base folder variable when it holds an absolute path, else `defaut`.
QString CheminBaseXdg(const char* variable, const QString& defaut);
// The absolute folders of a ":"-separated list variable; `defaut` is the list
// when the variable is not set.
QStringList CheminsBaseXdg(const char* variable, const QString& defaut);
