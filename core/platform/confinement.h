#pragma once
// The kernel's walls around the simulator. ngspice is an interpreter with a
// shell, file writes and file reads, and a circuit received with a project
// may hold any of its forms: whatever text reaches it, the process it runs in
// may execute nothing but the simulator's own file, write only in the run's
// folders, the terminal and /dev/null, read only the system's folders and the
// files of this run, open no TCP connection, signal nothing outside and reach
// no abstract socket. Landlock (kernel 5.13 and later) and no_new_privs draw
// them; the kernel's ABI is asked at run time, each later right used only
// where the kernel has it. Landlock is one wall of the box (boitesimulateur.h
// gives the namespaces, filtresimulateur.h the system calls). No Qt here: the
// simulator's launcher (qvsimulateur) links this alone, the program asks it
// whether the kernel can isolate at all.

#include <string>
#include <vector>

// What the launcher keeps in the run's folder it is given: the folder the
// simulator works and writes in, its /tmp, its home (a copy of the user's
// ~/.spiceinit, the display's authority, its hardcopies and fontconfig's
// cache), the copies of the files it reads, the walls that hold once it
// started (one line, "murs" and their names, see MursSimulateur) and the end
// of the run (one line, "code N", "signal N" or "refus <why>"); the
// simulator can write neither of the last two.
inline constexpr const char* NomDossierTravail = "travail";
inline constexpr const char* NomDossierTmp = "tmp";
inline constexpr const char* NomDossierMaison = "maison";
inline constexpr const char* NomDossierEntree = "entree";
inline constexpr const char* NomAutoriteAffichage = ".Xauthority";
inline constexpr const char* NomMursSimulation = "murs";
inline constexpr const char* NomFinSimulation = "fin";

// The Landlock ABI the running kernel offers; 0 when it has none (too old,
// or switched off at boot).
int AbiLandlock();

// What one run of the simulator may touch.
struct TConfinement {
    // The simulator's file, absolute: the one program that may be executed
    // (with its ELF interpreter, which the kernel opens for it).
    std::string Programme;
    // The run's folders, absolute: the only places written to (beneath them).
    std::vector<std::string> Ecritures;
    // Folders read beneath: the run's copies of the circuit and its commands.
    std::vector<std::string> Lectures;
    // Abstract sockets out of reach too (ABI 6 on). Only where the display is
    // reached otherwise: the X library, refused its abstract socket, does not
    // fall back on the path one (it does when there is none, as in a network
    // namespace of its own).
    bool SansSocketsAbstraits = false;
};

// The ELF interpreter the program names (PT_INTERP), its real path; empty for
// a static program or a file that is no ELF program.
std::string InterpreteElf(const std::string& AProgramme);

// The folders of an installation of the simulator beside the system's
// (/usr/local, /opt/...) where it keeps its scripts and code models; those
// that exist or not.
std::vector<std::string> DossiersDuSimulateur(const std::string& AProgramme);

// The Landlock rules of AConfinement, each path opened now (later mounts
// change nothing of what they name): ARegles receives the ruleset. Empty when
// done, else why not, in French.
std::string PreparerConfinement(const TConfinement& AConfinement, int& ARegles);
// Restricts the calling process and whatever it executes afterwards for
// good: no_new_privs, the rules prepared, no capability left. Empty when
// done, else why not (the caller must then not execute the simulator).
std::string AppliquerConfinement(int ARegles);
