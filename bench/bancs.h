#pragma once
// The end of every benchmark program's main: runs the benchmarks the command
// line names; 1 for an unknown argument.

int ExecuterBancs(int& argc, char** argv);
