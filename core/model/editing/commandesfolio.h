#pragma once
// The work of the document window's sheet and document commands, over the
// document alone: clearing, deleting and duplicating chosen sheets, the title
// block of a sheet, the fields and pin numbers of all symbols, the statistics
// and the files a mailed document carries. The window asks its questions with
// the texts made here and takes its undo snapshot before calling the changes.

#include "core/foundation/records.h"
#include "core/model/document/setfolio.h"

#include <QString>
#include <QStringList>

class TSchema;

// "Tous les objets des feuilles: " ... "Poursuivre  ?", the chosen sheets in
// index order.
QString QuestionEffacerFolios(const TSchema& Sch, const TSetFolio& ASet);
// Every object of each chosen sheet is deleted.
void EffacerFolios(TSchema& Sch, const TSetFolio& ASet);

// "Toutes les feuilles suivantes: " ... "Poursuivre  ?".
QString QuestionSupprimerFolios(const TSchema& Sch, const TSetFolio& ASet);
// Deletes the chosen sheets in increasing index order, each at its index minus
// the number already deleted, the objects of the following sheets moving down.
// Sheets outside the document are ignored. The sheets left are renumbered
// and the texts' sheet fields refreshed. The first sheet becomes active.
// The number of sheets deleted.
int SupprimerFolios(TSchema& Sch, const TSetFolio& ASet);

// Duplicating the active sheet onto ACibles: the active sheet leaves the set
// (ARetire tells whether it was there), and ANonVides receives the targets
// that hold objects.
void PreparerDuplication(const TSchema& Sch, TSetFolio& ACibles, bool& ARetire, TSetFolio& ANonVides);
// "Une feuille ne peut être dupliquée sur elle même." with the active sheet.
QString TexteFolioActifRetire(const TSchema& Sch);
// "Certaines feuilles cibles ne sont pas vide: ( <list> )" ... "Poursuivre  ?".
QString QuestionCiblesNonVides(const TSchema& Sch, const TSetFolio& ANonVides);

// Field ACh (1..8, range-checked) of every symbol of the active sheet shown or hidden.
void ModifierChampFolioActif(TSchema& Sch, int ACh, bool AVisible);
// Field ACh (1..8) of every symbol of the document takes the font.
void ModifierPoliceChampTous(TSchema& Sch, int ACh, const TPolice& APolice);
// The caption of the font command of field 1, 2 or 3.
QString LegendeStyleChamp(int ACh);
// Every symbol of the document shows or hides its pin numbers.
void ModifierBrocheNumTous(TSchema& Sch, bool AVisible);
// Every field of every symbol is placed under its symbol.
void RepositionnerChampsTous(TSchema& Sch);

// The title block.
struct TCompteCartouche {
    int Textes = 0;
    int Dessins = 0;
    int Images = 0;
    int Total() const { return Textes + Dessins + Images; }
};
// What IntegrerCartouche would move from sheet AFolio: its texts and its
// drawings without text of no special nature, and its images.
TCompteCartouche CompterPourCartouche(const TSchema& Sch, int AFolio);
// "Ajouter: " ... "au cartouche de cette feuille ?".
QString QuestionIntegrerCartouche(const TCompteCartouche& C);
// The sheet's frame regenerated, its texts converted, then the objects counted
// above moved from the document's lists into the sheet's title block. The
// title block's new counts.
TCompteCartouche IntegrerCartouche(TSchema& Sch, int AFolio);
// "Le cartouche de cette feuille ( <n - name> ) contient maintenant: " ...
QString TexteCartoucheIntegre(const TSchema& Sch, int AFolio, const TCompteCartouche& C);

// The statistics message of the whole document.
QString TexteStatistiques(const TSchema& Sch);

// The files that mailing the document attaches: the document, then, with
// AAvecImages, the picture files of the title blocks and of the sheets, each
// file once, keeping only the files that exist and decode as pictures of the
// kinds a document shows (bitmap, JPEG, PNG, SVG): a document received from
// someone else cannot make its user mail a private file. ARefusees receives
// the files left out that are no such picture, AAbsentes the picture files
// missing on disk, as the document names them.
QStringList FichiersEnvoiMail(const TSchema& Sch, bool AAvecImages, QStringList* ARefusees = nullptr,
                              QStringList* AAbsentes = nullptr);
// "Ce schéma comporte des images: <n>." with the pictures the mail would
// carry, then those left out, then "Envoyer également les images ?".
QString QuestionImagesMail(const QStringList& AImages, const QStringList& ARefusees, const QStringList& AAbsentes);
// The pictures left out of the mail, each list under its reason; "" when none.
QString TexteImagesNonJointes(const QStringList& ARefusees, const QStringList& AAbsentes);
