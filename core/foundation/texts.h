#pragma once
// Pieces of text, comparisons the way the program sorts references, numbered
// references, links found in texts, and splitting of texts into fields and
// lines. Positions are counted from 1, 0 meaning absent. Case-insensitive
// comparisons follow the user's locale.

#include <QString>
#include <QStringList>

// Characters and pieces of text.
// The last character, a blank for an empty text.
QChar DernierCaractere(const QString& texte);
QString DernierCaractereTexte(const QString& texte);
QString SansDernierCaractere(const QString& texte);
QString SupprimerFinDansEnsemble(const QString& texte, const QString& ensemble);
// Leading occurrences removed, but the last remaining character always kept.
QString SupprimerDebutCaractere(const QString& texte, QChar caractere);
// At least one blank past the width; a longer text is unchanged.
QString CompleterEspaces(const QString& texte, int largeur);
QString RepeterCaractere(QChar caractere, int n);
// The first n characters and "..." when the text is longer.
QString TronquerTexte(const QString& texte, int n);
int PositionDernierCaractere(const QString& texte, QChar caractere);
int PositionDerniereChaine(const QString& texte, const QString& chaine);
// Splits at the first occurrence; when absent both parts are emptied and the result is false.
bool CouperSurCaractere(const QString& texte, QChar caractere, QString& avant, QString& apres);
bool CouperSurAntislash(const QString& texte, QString& avant, QString& apres);
bool CouperSurSlash(const QString& texte, QString& avant, QString& apres);
// "/" when the text holds one, else "\"; false with the parts left alone when it holds neither.
bool CouperSurSeparateurChemin(const QString& texte, QString& avant, QString& apres);
QString RemplacerCaractere(const QString& texte, QChar ancien, QChar nouveau);
int NombreCaractere(const QString& texte, QChar caractere);
int NombreDansEnsemble(const QString& texte, const QString& ensemble);
int NombreChiffres(const QString& texte);
// A to Z and a to z.
int NombreLettres(const QString& texte);
QString EspaceSiNonVide(const QString& texte);
// Nothing but blanks, the empty text included.
bool TexteVide(const QString& texte);
bool TexteNonVide(const QString& texte);
QString PremiereMajuscule(const QString& texte);
// The word, with "s" from a count of 2.
QString Pluriel(const QString& mot, int nombre);
bool TextesEgaux(const QString& a, const QString& b, bool sansCasse);
// False for an empty part, as there is nothing to find.
bool Contient(const QString& partie, const QString& texte, bool sansCasse);
// False when either text is empty.
bool FinitPar(const QString& fin, const QString& texte, bool sansCasse);
// Adds the text unless the list holds it already; string lists compare without case by default.
bool AjouterSiAbsent(QStringList& liste, const QString& texte, Qt::CaseSensitivity casse = Qt::CaseInsensitive);
// Splits on any of the separators into `champs`; a run between two equal
// delimiters is one piece of a field whatever separators it holds. Returns the
// number of separators that ended fields. A delimiter that is also a separator,
// or a delimiter that appears an odd number of times, raises EConvertError.
// `garderDelimiteurs` keeps the delimiters in the fields; `supprimerEspaces`
// trims the blanks around each field.
int DecouperTexteDelimite(const QString& texte, const QString& separateurs, const QString& delimiteurs,
                          bool garderDelimiteurs, bool supprimerEspaces, QStringList& champs);

// Cuts the text at each separator and joins the pieces, a blank between
// them, into lines kept shorter than the width; a piece that does not fit
// closes the current line, even an empty one, and starts the next.
QStringList DecouperEnLignes(const QString& texte, QChar separateur, int largeur);

// Comparisons for sorting: negative, 0 or positive.
int ComparerTexte(const QString& a, const QString& b);
// As integers when both are integers.
int ComparerNombreTexte(const QString& a, const QString& b);
// Natural order of references: "R2" before "R10", "C5" before "R1".
int ComparerRepere(const QString& a, const QString& b);
QString MaxTexte(const QString& a, const QString& b);
QString MinTexte(const QString& a, const QString& b);

// Numbered references.
// Cuts at the first "-" or digit; true when the rest is an integer.
bool SeparerPrefixeNumero(const QString& texte, QString& prefixe, int& numero);
// "R12" gives "R13", "C9" "C10"; a text that does not split is unchanged.
QString IncrementerNumero(const QString& texte);
QString DecrementerNumero(const QString& texte);

// Links.
// The link starting at the prefix (found without case), up to the first blank,
// double quote or character that cannot be part of an address.
bool ChercherLien(const QString& texte, const QString& prefixe, QString& lien);
// "http://", then "https://", then "www".
bool TrouverURL(const QString& texte, QString& lien);

// The 13-character identification written into the version lines of saved files.
QString TexteIdentifiant();
