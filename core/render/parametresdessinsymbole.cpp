/*
 * Defines the global symbol-drawing parameters with the struct's defaults.
 */
#include "core/render/parametresdessinsymbole.h"

TParametresDessinSymbole ParametresDessinSymbole;
