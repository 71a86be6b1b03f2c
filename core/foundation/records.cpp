/*
 * Gives the values of the shared constants, character sets and process-wide settings that
 * records.h declares, with their starting values.
 */
#include "core/foundation/records.h"

// Defined in this order on purpose: PoliceParDefaut is a copy of PoliceDefaut.
const TPolice PoliceDefaut = {QStringLiteral("Arial"), 300, 0, 0, TFontStyles()};

const std::array<QString, 8> JoursSemaine = {
    QString(),
    QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi"), QStringLiteral("Jeudi"),
    QStringLiteral("Vendredi"), QStringLiteral("Samedi"), QStringLiteral("Dimanche"),
};

const QString CaracteresChiffres = QStringLiteral("0123456789");
const QString CaracteresChiffresMoins = QStringLiteral("0123456789-");
const QString CaracteresMajuscules = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString CaracteresMinuscules = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString CaracteresVirgulePoint = QStringLiteral(",.");
const QString CaracteresInterditsFichier = QStringLiteral("\"*/:<>?\\|");
const QString CaracteresSigneNombre = QStringLiteral(" +,.");

// Starts as PoliceDefaut ("Arial", 300, so 3 mm) but, unlike it, can be changed while the program
// runs.
TPolice PoliceParDefaut = PoliceDefaut;
QString DossierProgramme;
QString ParametresLancement;
QString TexteLancement;
bool AccueilActif = true;
TColor CouleurAvertissement = 0x000042C7;
TColor CouleurPanneauInfo = 0x0000AAFF;
