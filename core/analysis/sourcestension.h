#pragma once
// Ideal voltage sources that leave a circuit without a solution: two tied in
// parallel between the same pair of nodes (a supply's own source line and a
// source symbol placed across it are the usual pair), or one whose two ends
// are one node. The simulator stops on a singular matrix and prints no
// result, so the circuit writer and the rule check name the sources and the
// nodes before the user runs it.

#include "core/model/document/schema.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

class TSymbole;

// One voltage source as the simulator reads it.
struct TSourceTension {
    // What the user knows it by: the symbol's name.
    QString Nom;
    // A supply's source line rather than a source symbol.
    bool Alimentation = false;
    // The symbol the source comes from (the rule check places its finding
    // there); may be null.
    const TSymbole* Symbole = nullptr;
    // The two nodes as the user is told them, and the keys they are compared
    // by: SPICE reads node names without regard to case.
    QString Noeud1;
    QString Noeud2;
    QString Cle1;
    QString Cle2;
};

// Sources that cannot stand together: places in the list given, in its order.
struct TConflitSources {
    std::vector<std::size_t> Sources;
    // One source whose two ends are one node.
    bool CourtCircuit = false;
};

// The shorted sources, then the groups of two or more sources between one
// pair of nodes (in either direction), in the order of their first source.
std::vector<TConflitSources> ConflitsSources(const std::vector<TSourceTension>& ASources);

// The sources and nodes of a conflict, for the rule check's journal:
// "entre les nœuds A et B: V1, VCC (alimentation)".
QString DetailConflitSources(const TConflitSources& AConflit, const std::vector<TSourceTension>& ASources);
// The lines that tell a conflict in the circuit writer's report (three).
QStringList TexteConflitSources(const TConflitSources& AConflit, const std::vector<TSourceTension>& ASources);

// Whether the circuit line of S (not a power symbol) is an ideal voltage
// source, and which of its pins are its two ends (places in S.LBr): a
// symbol whose element name starts with V, E or H (independent and
// controlled voltage sources), a stimulus voltage source with its waveform,
// a current probe and an ammeter (a 0 V source each).
bool SourceTensionSymbole(const TSymbole& S, int& ABroche1, int& ABroche2);

// The conflicts the circuit writer would meet on the working lists L of the
// sheets it writes: its net search, the ground (a label or supply "0" or
// "GND"), the supplies' source lines and the source symbols. A net is named
// as the file names it when it holds a ground, a supply or a label, else by
// its first pin. Reads the document, never changes it.
std::vector<TSourceTension> SourcesTensionSchema(const TRecordListSch& L);
