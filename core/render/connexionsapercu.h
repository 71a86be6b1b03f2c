#pragma once
// The connection objects on any canvas under a drawing state: wires and buses,
// junctions, net labels and bus entries, in the options' colours of wires,
// junctions and buses (labels and entry names in their own font colour),
// every colour through the state's colour mode. The sheet thumbnails, the
// block pictures and printing draw them so.

#include "core/render/etatdessin.h"

class Canvas;
class TFilBus;
class TJonction;
class TLabele;
class TEntreBus;

// A wire a quarter millimetre wide, a bus half a millimetre.
void DessinerFilBusApercu(Canvas& ACanvas, const TFilBus& F, const TEtatDessin& E);
// A disc of 1 mm, times the junction factor of the state when it multiplies.
void DessinerJonctionApercu(Canvas& ACanvas, const TJonction& J, const TEtatDessin& E);
// The outline of the label's shape and its text, at three quarters of its font height.
void DessinerLabelApercu(Canvas& ACanvas, const TLabele& L, const TEtatDessin& E);
// The straight and slanted pieces, and the name beside them.
void DessinerEntreBusApercu(Canvas& ACanvas, const TEntreBus& B, const TEtatDessin& E);
