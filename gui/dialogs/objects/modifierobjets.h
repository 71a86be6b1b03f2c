#pragma once
// The entry points that open the dialogs of texts, text zones, notes, images,
// drawings and curves on an object of a document window in a modify mode. Each
// shows its dialog (through ExecuterDialogue), takes its undo snapshot on OK
// and repaints the window; true on OK, false on Cancel (nothing changed).

class TChild;
class TDessinCourbe;
class TDessinDaT;
class TDessinDsT;
class TLogoQV;
class TTexte;
class TZoneNote;
class TZoneTexte;

// ACartouche: the object belongs to the active sheet's title block.
bool ModifierTexte(TChild& AChild, TTexte& AT, bool ACartouche);
bool ModifierZoneTexte(TChild& AChild, TZoneTexte& AZt);
bool ModifierNote(TChild& AChild, TZoneNote& AZn);
bool ModifierImage(TChild& AChild, TLogoQV& ALo, bool ACartouche);
// The line and fill style of a drawing or a curve.
bool ModifierStyleDessin(TChild& AChild, TDessinDsT& ADst, bool ACartouche);
bool ModifierStyleDessin(TChild& AChild, TDessinDaT& ADat);
bool ModifierStyleCourbe(TChild& AChild, TDessinCourbe& ADcb);
// The text, font and type of a drawing with text.
bool ModifierTexteDessin(TChild& AChild, TDessinDaT& ADat);
