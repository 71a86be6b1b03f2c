#pragma once
// What a dialog remembers between two openings: the state of its controls, and
// for some dialogs their place on the screen, kept in the dialog-state file
// (CheminFichierIni(4)) with one section per form and one key per control.
//
// The section is the form's object name (its class name when it has none); the
// key is the control's object name. Controls are found among the form's
// widgets, depth first in creation order, through plain containers (group
// boxes, frames, tab pages, scroll areas); the parts inside a stored control
// (the edit of a number entry, of a combo box...) and other windows are not
// visited, and controls without a name (or with Qt's own "qt_" names) are
// skipped. A radio group is a widget with an integer property "ItemIndex"; a
// check-list box is a list widget whose items carry a check state.

#include "core/foundation/records.h"

#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QWidget;
class TCAOIniFile;

QString NomSectionDialogue(const QWidget* form);

void SauverDialogue(QWidget* form, const QString& fichier, bool avecPlacement);
void ChargerDialogue(QWidget* form, const QString& fichier, bool avecPlacement);

void SauverPlacementForm(QWidget* form, TCAOIniFile& ini);
void ChargerPlacementForm(QWidget* form, TCAOIniFile& ini);
void SauverPlacementFormFichier(QWidget* form, const QString& fichier);
void ChargerPlacementFormFichier(QWidget* form, const QString& fichier);
// Whether the file keeps a placement of the form: a window with a place of its
// own to start from takes the stored one only when there is one, since the
// loading centres a form without it.
bool PlacementFormSauve(const QWidget* form, const QString& fichier);

// Whether stored bounds lie enough on a desktop of the given size: in each
// direction one of the two edges lies on it, edges included.
bool PlacementAccepte(const QRect& bornes, const QSize& bureau);
bool PlacementAccepte(long long gauche, long long haut, long long largeur, long long hauteur, const QSize& bureau);
// Whether a stored size fits the screen: a dialog larger than it has its
// buttons out of reach.
bool TailleAcceptee(long long largeur, long long hauteur, const QSize& ecran);

void SauverCaseACocher(QWidget* form, const QString& fichier, const QCheckBox* caseACocher);
void ChargerCaseACocher(QWidget* form, const QString& fichier, QCheckBox* caseACocher, bool defaut);
void SauverTexteDialogue(QWidget* form, const QString& fichier, const QString& cle, const QString& texte);
void ChargerTexteDialogue(QWidget* form, const QString& fichier, const QString& cle, QString& texte,
                          const QString& defaut);
void SauverEntierDialogue(QWidget* form, const QString& fichier, const QString& cle, int valeur);
int ChargerEntierDialogue(QWidget* form, const QString& fichier, const QString& cle, int defaut);
void SauverReelDialogue(QWidget* form, const QString& fichier, const QString& cle, double valeur);
double ChargerReelDialogue(QWidget* form, const QString& fichier, const QString& cle, double defaut);
void SauverBoolDialogue(QWidget* form, const QString& fichier, const QString& cle, bool valeur);
bool ChargerBoolDialogue(QWidget* form, const QString& fichier, const QString& cle, bool defaut);
void SauverAlignPolice(QWidget* form, const QString& fichier, int valeur);
int ChargerAlignPolice(QWidget* form, const QString& fichier, int defaut);
void SauverPoliceDialogue(QWidget* form, const QString& fichier, const TPolice& police);
// An absent, empty or unreadable "police" gives the default font.
void ChargerPoliceDialogue(QWidget* form, const QString& fichier, TPolice& police);
// An absent, empty or unreadable "police" gives `defaut`.
void ChargerPoliceDialogueDefaut(QWidget* form, const QString& fichier, const TPolice& defaut, TPolice& police);
