#pragma once
// The files a circuit's ".include" and ".lib" lines name, read by the program
// itself: ngspice would look for a relative name in its own working folder,
// not the document's, and would run the ".control" block such a file holds
// unseen. Their lines are written into the circuit in place, each through the
// gate (portecir.h).
//   .include FILE       the whole file, up to a ".end" of its own;
//   .lib FILE SECTION   the lines between ".lib SECTION" and ".endl" only;
//   .lib SECTION        inside a library file: a section of the same file.
// A name may stand between double or single quotes; "\" separates folders as
// "/" does. A relative name is looked for in the folder of the file (or
// document) that names it.

#include <QString>
#include <QStringList>
#include <QStringView>

// How deep inclusions may nest, and how many bytes a circuit may include in
// all: a real model library is a few hundred kilobytes.
inline constexpr int ProfondeurMaxInclusionCIR = 8;
inline constexpr qint64 OctetsMaxInclusionsCIR = qint64(32) << 20;

// What an inclusion line asks for.
struct TDemandeInclusionCIR {
    // The file as written, quotes left out; empty for a section of the
    // library file being read.
    QString Fichier;
    // ".lib" only.
    QString Section;
    // Why the line cannot be read, in French; empty when it can.
    QString Raison;
};

// ALigne: an ".include", ".inc" or ".lib" line. ADansBibliotheque: the line
// stands in a library file, where ".lib SECTION" names one of its sections.
TDemandeInclusionCIR DemandeInclusionCIR(QStringView ALigne, bool ADansBibliotheque);

// The file AFichier names, looked for from ADossier, as the file system sees it.
QString CheminInclusionCIR(const QString& ADossier, const QString& AFichier);

struct TContenuInclusionCIR {
    QStringList Lignes;
    // How many lines of the file come before them.
    qsizetype Debut = 0;
    qint64 Octets = 0;
    // Why nothing could be read, in French; empty when read.
    QString Raison;
};

// The lines of the file AChemin (a regular file, not a link, of at most AOctetsMax
// bytes) that the inclusion takes: the section ASection, or with none the
// file up to its ".end".
TContenuInclusionCIR LireInclusionCIR(const QString& AChemin, const QString& ASection, qint64 AOctetsMax);
