#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class QTranslator;

// The program's application: an error that escapes an event handler is shown
// to the user (its text, in French) and the program goes on.
class TApplication final : public QApplication {
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// The error report of an error that reached the top level: its text, never
// the name of the class that carried it.
QString TexteErreurLogicielle(const std::exception& erreur);
void RapporterErreurLogicielle(const std::exception& erreur);
void RapporterErreurInconnue();
// Runs AAction; an error it raises, of any kind, is reported as above and
// stops only it: false then.
bool SansErreurLogicielle(const std::function<void()>& AAction);

// Names the application after the program's title, gives it the program's icon,
// records the program's folder and puts the application in French
// (InstallerLangueFrancaise).
void InitialiserApplication(QApplication& app);

// French as the default locale, and Qt's own translation (its file dialogs,
// colour and font dialogs, standard buttons) installed. Answers the
// translation installed, owned by the application; null when Qt's French
// translation is missing.
QTranslator* InstallerLangueFrancaise(QCoreApplication& app);
