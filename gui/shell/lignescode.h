#pragma once
// The number of lines of the program's own sources (its libraries and its
// main), counted by the build from the sources it compiles; the about box
// shows it.

int NombreLignesCode();
