#pragma once
// The one entry point of the footprint chooser for the symbol dialogs: shows
// TDlg120 modally for the symbol S with the footprint name now in its field
// (which may be empty). On OK, true with the chosen name in Empreinte (the
// pins were checked against the pads and mismatches reported in the journal);
// on Cancel, false and Empreinte unchanged. The main window's chooser is used
// when there is one, so that its folder, lists and preview stay between
// uses; otherwise one is made for this call. Tests drive it through the
// ExecuterDialogue hook of gui/dialogs/objects/dlgobjet.h.

#include <QString>

class QWidget;
class TSymbole;

bool ChoisirEmpreinte(QWidget* parent, const TSymbole& S, QString& Empreinte);
