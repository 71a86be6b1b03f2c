#pragma once
// The small widget helpers of the folders and links panels: struck-out labels of
// missing folders, the library error list, link buttons and the folder browser
// (the button pictures come with them).

#include "gui/platform/buttonpictures.h"

#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QToolButton;
class QWidget;

// Strikes the label out when its caption names a folder that does not exist;
// answers whether it did.
bool MarquerDossierAbsent(QLabel* label);
// Shows the count of struck-out folders, or hides the label when there is none.
void AfficherNombreDossiersAbsents(QLabel* label, int n);
void AfficherErreurDossierBibliotheque(QListWidget* liste, const QString& dossier, int codeErreur);
// Enables the button with the link found in the text as its caption, shortened
// to `longueur`; without a link the button is disabled and reads "Lien".
void AfficherBoutonLien(const QString& texte, QAbstractButton* bouton, int longueur);

// The folder browser. Returns the chosen folder with its trailing separator and
// sets `resultat` to 1, or returns the initial folder with `resultat` 0. With
// `avertirLectureSeule`, a chosen folder that cannot be written is warned about.
QString SelectionnerDir(QWidget* owner, const QString& dossierInitial, bool avertirLectureSeule, int& resultat,
                        const QString& titre = QString());

// The row of the three library folders' buttons "D1" to "D3" (named SB1 to SB3,
// one checked at a time, ids 1 to 3), put on `parent`, followed by a stretch.
QHBoxLayout* CreerBoutonsDossiers(QWidget* parent, QToolButton*& SB1, QToolButton*& SB2, QToolButton*& SB3);
