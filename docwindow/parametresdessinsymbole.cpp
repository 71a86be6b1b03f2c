/*
 * Defines the global symbol-drawing parameters declared by the docwindow header.
 */
#include "docwindow/parametresdessinsymbole.h"

TParametresDessinSymbole ParametresDessinSymbole;
