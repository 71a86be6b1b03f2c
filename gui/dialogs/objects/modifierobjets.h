#pragma once
// The entry points that open the dialogs of texts, text zones, notes, images,
// drawings and curves on an object of a document window in a modify mode. Each
// shows its dialog (through ExecuterDialogue), takes its undo snapshot on OK
// and repaints the window; true on OK, false on Cancel (nothing changed).

class THoteOutil;
class TDessinCourbe;
class TDessinDaT;
class TDessinDsT;
class TLogoQV;
class TTexte;
class TZoneNote;
class TZoneTexte;

// ACartouche: the object belongs to the active sheet's title block.
bool ModifierTexte(THoteOutil& AHote, TTexte& AT, bool ACartouche);
bool ModifierZoneTexte(THoteOutil& AHote, TZoneTexte& AZt);
bool ModifierNote(THoteOutil& AHote, TZoneNote& AZn);
bool ModifierImage(THoteOutil& AHote, TLogoQV& ALo, bool ACartouche);
// The line and fill style of a drawing or a curve.
bool ModifierStyleDessin(THoteOutil& AHote, TDessinDsT& ADst, bool ACartouche);
bool ModifierStyleDessin(THoteOutil& AHote, TDessinDaT& ADat);
bool ModifierStyleCourbe(THoteOutil& AHote, TDessinCourbe& ADcb);
// The text, font and type of a drawing with text.
bool ModifierTexteDessin(THoteOutil& AHote, TDessinDaT& ADat);
