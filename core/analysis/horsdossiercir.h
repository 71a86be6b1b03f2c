#pragma once
// The question asked before a circuit reads files from outside its
// document's folder. Whoever sent the document chose those names: a name may
// hold line breaks, direction marks or a sentence of its own, and a long list
// may push the one file that matters out of sight. Each file is therefore
// named on one line with such characters made visible, the private ones
// (the home folder, hidden files and folders, /proc, other users' files)
// first, and the answer that reads nothing is the default.

#include "core/analysis/cir.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// ANom on one line as it can be read: a control, format or separator
// character (line breaks, direction marks) becomes "\n", "\r", "\t" or
// "\u{XXXX}", and "\" itself "\\".
QString NomVisibleCIR(QStringView ANom);

// Why a file (a resolved path) is private to the user, in French; empty
// when it is not: under the home folder, a hidden file or folder on its way,
// under /proc, or owned by another user than the user and the system.
QString RaisonFichierPriveCIR(const QString& AReel);

// The lines of the question's list, one per file, the private ones first
// (each group in the order given), each as NomVisibleCIR shows it.
QStringList LignesHorsDossierCIR(const QStringList& AReels);

// AEcrire's result once the user was asked about the files it included from
// outside the document's folder: asked once, with each file named; agreed,
// AEcrire writes again with those files read.
TResultatCIR AvecAccordHorsDossierCIR(const TParamCIR& AParam,
                                      const std::function<TResultatCIR(const TParamCIR&)>& AEcrire);
