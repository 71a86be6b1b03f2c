#pragma once
// Opens the symbol modification dialog on a symbol of a document window: the
// modify tool's click on a symbol, the palette's double click and the
// placement tool's "modifier" option all come here.

class THoteOutil;
class TSymbole;

// AIndCh: the field to focus (1..4); AIndBr: the pin whose fonts the pin page
// edits (-1: the lowest number); ASauver: the dialog takes the undo snapshot.
// True on OK. The whole window is repainted when other symbols changed.
bool OuvrirDialogueSymbole(THoteOutil& AHote, TSymbole& S, int AIndCh, int AIndBr, bool ASauver);
