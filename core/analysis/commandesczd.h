#pragma once
// The user's own command file (the document's ".czd", used in place of the
// circuit when the options say so) as the simulator may read it: a copy
// made by the program, each line through the same gate as the circuit's
// (portecir.h), its ".include" and ".lib" read in place from the document's
// folder, the lines left out named in the journal. The simulator reads the
// copy, never the file as it stands, whoever made it (a received folder
// brings its own). The file's first line is the simulator's title: it stays
// as a comment after the program's own first line, so that no title of the
// file's makes the simulator run the rest as commands.

#include "core/analysis/cir.h"

// Writes ACopie from the command file ASource of the document of ASch.
// AParam.Simulateur: the program that will read it (ngspice: UTF-8);
// AParam.HorsDossier: what becomes of the files included from outside the
// document's folder, as for the circuit.
TResultatCIR GarderFichierCommandesCZD(const TSchema& ASch, const QString& ASource, const QString& ACopie,
                                       const TParamCIR& AParam);
