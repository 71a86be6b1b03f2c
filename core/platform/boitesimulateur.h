#pragma once
// The box the simulator runs in, made by bubblewrap: namespaces of its own
// (user, mounts, processes, network, IPC, host name, cgroups), a root of the
// system's folders read-only, the run's folders, a /tmp of its own holding
// only the display's socket, its own /dev and /proc, an environment of only
// what the simulator needs; no namespace may be made inside, and every
// process of the run ends with the launcher. Inside, the launcher adds
// Landlock (confinement.h) and the filter of system calls
// (filtresimulateur.h), then executes the simulator. No Qt here: the
// launcher alone links it.

#include <string>
#include <vector>

class AffichageBoite;

// bubblewrap's program, from the system's folders only; empty without it.
std::string ProgrammeBoite();

// The display given to the box: its socket, bound read-only at the same
// place inside, and the authority file the simulator reads. Prepared apart
// from the rest so that what is given can change without touching the box.
struct TAffichageBoite {
    std::string Affichage;   // the simulator's DISPLAY; empty for none
    std::string Socket;      // the display's socket, absolute; empty for none
    std::string Autorite;    // the authority file it reads (a copy in the run); empty for none
};

// The display AEcran prepared for the run (affichageboite.h: a display of
// its own or an untrusted authorization, its one cookie written in the run's
// home AMaisonChemin), as the box gets it; nothing where it has none. Only a
// local display, reached by its path socket: the box has no network.
TAffichageBoite AffichageDonneALaBoite(const AffichageBoite& AEcran, const std::string& AMaisonChemin);

// The simulator's environment, "NAME=value": its display, its home in the
// run folder ARun (with its hardcopies and fontconfig's cache), its /tmp,
// the locale and the terminal's kind, a PATH of system folders. Without the
// box (ATemporaires: the library that puts its tmpfile() in TMPDIR, loaded
// into it), its temporary files go to the run's own tmp folder.
std::vector<std::string> EnvironnementSimulateur(const std::string& ARun, const TAffichageBoite& AAffichage,
                                                 const std::string& ATemporaires = {});

// One run in the box.
struct TBoite {
    std::string Bwrap;                       // ProgrammeBoite()
    std::string Run;                         // the run's folder, absolute
    std::string Lanceur;                     // this launcher's file, run inside
    std::vector<std::string> Interieur;      // the launcher's arguments inside
    std::string Programme;                   // the program executed, made reachable
    std::vector<std::string> Environnement;  // EnvironnementSimulateur()
    TAffichageBoite Affichage;
};

// bubblewrap's command (program first) for ABoite.
std::vector<std::string> CommandeBoite(const TBoite& ABoite);

// A box with nothing of a run, to learn whether this system can make one:
// ALanceur run inside with AArguments.
std::vector<std::string> CommandeEssaiBoite(const std::string& ABwrap, const std::string& ALanceur,
                                            const std::vector<std::string>& AArguments);
