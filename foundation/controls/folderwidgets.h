#pragma once
// The small widget helpers of the folders and links panels: struck-out labels of
// missing folders, the library error list, link buttons, button pictures and the
// folder browser.

#include <QString>

class QAbstractButton;
class QLabel;
class QListWidget;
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

// Button pictures come from the program's picture folder when it holds them.
void ChargerGlypheBouton(QAbstractButton* bouton, const QString& nom);
// By the button's kind (its role in a button box, or its "genreBouton" property:
// "OK", "Cancel", "Help"): the pictures "Ok", "Cancel" and "Help".
void GlypheBoutonSelonType(QAbstractButton* bouton);
void AppliquerGlyphesBoutons(QWidget* form);

// The folder browser. Returns the chosen folder with its trailing separator and
// sets `resultat` to 1, or returns the initial folder with `resultat` 0. With
// `avertirLectureSeule`, a chosen folder that cannot be written is warned about.
QString SelectionnerDir(QWidget* owner, const QString& dossierInitial, bool avertirLectureSeule, int& resultat,
                        const QString& titre = QString());
