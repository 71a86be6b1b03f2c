#pragma once
// What the simulator's launcher does around the run besides the walls: it
// relays the simulator's errors, bounds its memory, names its copies and
// writes to the terminal what a user can read. No Qt: the launcher links
// this, the program reads what it leaves in the run's folder.

#include <cstddef>
#include <string>
#include <sys/types.h>

// The run's copy of what the simulator wrote on its standard error, made by
// the launcher where the simulator cannot write, at most this many bytes.
inline constexpr const char* NomErreursSimulation = "erreurs";
inline constexpr long long TailleMaxErreursSimulation = 256 * 1024;

// AOctets as the terminal may show it: control characters (C0, DEL, C1) and
// bytes that are no UTF-8 written as \xNN, so that a file's name cannot move
// the cursor, clear the window or answer the terminal's questions.
std::string TexteVisible(const std::string& AOctets);

// Writes all of AOctets to AFd, again after an interrupted call: false on an
// error or a descriptor that takes nothing more.
bool EcrireToutFd(int AFd, const char* AOctets, std::size_t ATaille);

// The name of the run's copy of the file ANom, the ANumero-th read: numbered,
// so that two files of one name stay two, and no longer than a name may be
// (255 bytes), the end of a long name (its extension) kept, never a
// character cut in two.
std::string NomCopieEntree(std::size_t ANumero, const std::string& ANom);

// The bound of the simulator's memory when none is asked: half the
// machine's memory, so that a circuit that grows without end (a transient
// analysis of picosecond steps over seconds) stops before the machine has
// to swap or kill.
long long LimiteMemoireParDefaut();

// The resident memory of the process APid and all its descendants, in bytes.
long long MemoireProcessus(pid_t APid);

// How the simulator's run ended, as the launcher watched it.
struct TSurveillance {
    int Statut = 0;            // waitpid's status
    bool MemoireDepassee = false;
};

// Waits for the child AEnfant to end, meanwhile copying what it writes on
// AErreurs (a pipe, -1 for none) to the terminal's standard error and to
// AFichier (-1 for none, TailleMaxErreursSimulation bytes at most), and
// killing it with all it started once its memory passes ALimite bytes.
TSurveillance SurveillerSimulateur(pid_t AEnfant, int AErreurs, int AFichier, long long ALimite);
