#pragma once
// What the system tells about itself: the distribution (/etc/os-release), the
// kernel (uname) and the processor (/proc/cpuinfo). The parsers take the text so
// that they can be checked against any system's files.

#include <QString>

struct SystemRelease {
    bool lu = false;        // the file could be read
    QString nom;            // NAME
    QString version;        // VERSION_ID
    QString nomComplet;     // PRETTY_NAME, else NAME and VERSION_ID
};

// Parses the text of an os-release file (KEY=value lines, values optionally quoted).
SystemRelease AnalyserOsRelease(const QString& texte);
// Reads /etc/os-release, then /usr/lib/os-release.
SystemRelease LireOsRelease();

struct KernelVersion {
    bool lu = false;
    int majeure = 0;
    int mineure = 0;
    int revision = 0;
    QString suite; // what follows the three numbers, without its first separator
};

// Parses a kernel release text such as "6.1.0-18-amd64".
KernelVersion AnalyserVersionNoyau(const QString& release);
KernelVersion LireVersionNoyau();

// The processor's name from the text of /proc/cpuinfo ("model name", else
// "Processor", "cpu model", "Hardware"); empty when none is given.
QString AnalyserNomProcesseur(const QString& cpuinfo);
QString LireNomProcesseur();

// The processor architecture the system runs ("x86_64", "aarch64"...).
QString ArchitectureSysteme();
// True when the system is a 64-bit one.
bool Systeme64Bits();
