#pragma once
// Window titles show names from outside (a document's path, a symbol's or a
// sheet's name) with the characters that would turn them around or break
// them in sight (TexteMontre). Every title goes through here, whoever sets
// it: the main window's, the documents' windows' (and so the Fenêtre menu,
// made from them) and the dialogs'.

class QApplication;
class QObject;

// From now on every window title is shown so. Answers the filter doing it,
// owned by the application; deleting it ends the watch.
QObject* InstallerTitresMontres(QApplication& AApp);
