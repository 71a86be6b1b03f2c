#pragma once
// The system calls the simulator may not make, a seccomp filter (libseccomp)
// the launcher loads just before it executes the simulator, kept by whatever
// runs afterwards. Landlock cannot tell the ELF interpreter the simulator
// needs from the same interpreter running any other program, nor a program
// copied into memory: the filter refuses every execution but the launcher's
// own, by one descriptor number no later process can hold. It also refuses
// new namespaces, tracing and mounting, any socket but a Unix one, and the
// terminal's injection of keys. No Qt here: the launcher alone links it.

#include <string>

// Whether this kernel takes a filter; empty when it does, else why not.
std::string FiltreDisponible();

// Moves the descriptor AProgramme (the simulator's file, opened O_PATH) to
// the one number the filter lets be executed, below which every later
// descriptor stays for good (the process's limit of open files), and loads
// the filter. ADescripteur receives the number to execute by, with
// execveat(ADescripteur, "", ..., AT_EMPTY_PATH), the last execution
// allowed. Empty when done, else why not (the caller must then not execute
// the simulator).
std::string AppliquerFiltreSimulateur(int AProgramme, int& ADescripteur);
