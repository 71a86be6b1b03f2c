#pragma once
// TSchema: one schematic document. It keeps one list per object kind for all
// its sheets, each object carrying the index of its sheet, so every sheet
// operation (insert, delete, copy, move) runs over all the lists at once. The
// document owns its sheets and every object of its lists, its settings and
// its transfer parameters; lists made by queries hold references only.
//
// The operations are spread by theme: life cycle, sheets and whole-document
// operations (schema.cpp), sheet and field texts, images and links
// (schematextes.cpp), the document file (schemafichier.cpp). The fourteen
// lists are described once, in the table of schemalistes.h, which drives the
// file, the copies, the emptying and the per-sheet work.

#include "core/foundation/version.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/listefeuilles.h"
#include "core/model/document/ptransfert.h"
#include "core/model/files/optionsfichier.h"
#include "core/model/files/remarqueslecture.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/listtexte.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"

#include <QStringList>
#include <array>

class SortieLignes;
class TTexte;
class IndexFichier;

// The document settings of the "#Schema" line and the version that wrote the file.
class TSchDiv : public TObjet {
public:
    // The user origin of the rulers and of the coordinate display.
    TPoint Origine{400, 400};
    // The active sheet.
    int FActif = 0;
    // A copy of the running program's version; reading a file puts the
    // writer's version numbers in Haute and Basse.
    TVersionLogiciel Version = VersionLogiciel;

    // "X·Y·FActif·"; raises EConvertError on a bad or missing field.
    void Lire(const QString& s);
    QString EcrireFichier() const;
    void DupliquerDans(TSchDiv& Cible) const;
};

// A symbol reference that the renumbering and object-list dialogs keep.
class TDesignRef : public TObjet {
public:
    QString Designator;
    QString ValeurS;
    int Valeur = 0;
    int Porte = 0;

    TDesignRef(const QString& ADesignator, const QString& AValeurS, int AValeur, int APorte)
        : Designator(ADesignator), ValeurS(AValeurS), Valeur(AValeur), Porte(APorte)
    {
    }
};

// The 14 lists of a document, in the document's order. They own nothing by
// themselves: the document frees the objects of its own lists, while a
// TRecordListSch holds views on them.
struct TListesSchema {
    TListFolio ListFo;
    // The lists that are drawn keep their objects by sheet too.
    TListeParFeuille<TListSym, TSymbole> ListS;
    TListeParFeuille<TListFBu, TFilBus> ListF;
    TListeParFeuille<TListJon, TJonction> ListJ;
    TListeParFeuille<TListLab, TLabele> ListLa;
    TListeParFeuille<TListEntB, TEntreBus> ListE;
    TListeParFeuille<TListTexte, TTexte> ListT;
    TListeParFeuille<TListDst, TDessinDsT> ListDst;
    TListeParFeuille<TListDat, TDessinDaT> ListDat;
    TListeParFeuille<TListDessinCourbe, TDessinCourbe> ListDcb;
    TListeParFeuille<TListLogoQV, TLogoQV> ListLo;
    TListeParFeuille<TListZoneTexte, TZoneTexte> ListZt;
    TListeParFeuille<TListZoneNote, TZoneNote> ListZn;
    // Simulator commands (TZDCommand).
    TListObjetAF ListWc;

    // The objects of the drawn lists changed sheet in place, or symbols
    // were renamed outside a step: their objects by sheet and the reference
    // numbers are made again when next asked for.
    void FeuillesModifiees() noexcept;
};

// The lists of a document restricted to chosen sheets (GarderSelonFolio). The
// record owns its lists, which are views: they never free the objects.
struct TRecordListSch : TListesSchema {};

struct TTimeCompteur {
    // The mouse moved since the last tick.
    bool SourisMove = false;
    // Editing time in seconds.
    int Compteur = 0;
};

// The document owns its lists (TListesSchema) and every object in them.
class TSchema : public TVisible, public TListesSchema {
public:
    TSchDiv Dive;
    TPTransfert ParamT;
    QString FileName;
    TTimeCompteur Compteur;
    // What the last LireFichier noticed and repaired without failing: missing
    // sheet or symbol blocks, counts that disagree, objects of missing sheets,
    // sizes brought within what can be drawn, sections a cut file lost.
    TRemarquesLecture RemarquesLecture;
    // The file this document was read from when its reading found it cut
    // short (empty otherwise): writing over it asks first, since what it lost
    // would be lost for good. A Save As elsewhere is not asked.
    mutable QString OriginalIncomplet;
    // The document was opened through a symbolic link of the user's own
    // (LienOuvert, the name it was opened by) leading to CibleLien, resolved
    // then: saved under that same name, it is written to that file, and the
    // link stays. Another name (Save As, a copy) is written as it stands.
    QString LienOuvert;
    QString CibleLien;
    // The encoding the file was read in, which a save writes again: a file
    // in UTF-8 or UTF-16 keeps characters the code page lacks. A new
    // document is in the code page.
    EncodageTexte Encodage = EncodageTexte::Ansi;
    // The rights (mode, group, ACL) of the file when it was read: a save
    // that finds it removed or replaced since writes it as private as it was.
    DroitsFichier DroitsLus;
    QString CheminDroitsLus;
    // The automatic save said once that it left the document alone rather
    // than put "?" for characters the code page lacks.
    bool PerteSignalee = false;
    // The file a save of the document under FileName writes.
    QString CheminEcriture() const;

    TSchema();
    ~TSchema() override;
    TSchema(const TSchema&) = delete;
    TSchema& operator=(const TSchema&) = delete;

    // Deep copy into a freshly created, empty document. When a copy throws
    // halfway, the copies made are freed and Cible's lists are as they were.
    void DupliquerDans(TSchema& Cible) const;
    // What DupliquerDans gives beside the object lists: the view history of
    // the sheets copied from APremiereFeuille on, the settings, the file name,
    // the editing time and the cut-file mark. For a copy that takes the lists
    // its own way (the snapshot of one sheet's edit).
    void DupliquerReglagesDans(TSchema& Cible, int APremiereFeuille) const;
    // Frees every object and sheet; the settings stay.
    void Vider();
    // Becomes what Vider and ASource.DupliquerDans(*this) would make of it,
    // without a copy: the sheets and objects of ASource are taken over, and
    // ASource is left holding this document's own, to be freed with it.
    void PrendreContenu(TSchema& ASource) noexcept;

    // Scales the objects of the active sheet (images and commands excepted).
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    // Turns every object of every sheet about Paxe.
    void Tourner(TPoint Paxe, int Angle) override;
    // The extent of the active sheet, objects left of or above it included;
    // false when a bound lies outside -1073741823..1073741823 (an empty sheet
    // among them).
    bool CalculerTaille(TTaille& T, bool IgnorerD) const;

    // The document file. EcrireFichier writes FileName atomically and raises
    // EInOutError when it cannot (a value it cannot write is named); the old
    // file is then left whole. Over a write-protected file it asks first, and
    // raises EAbort when the user says No. LireFichier
    // reads FileName into this empty document, telling AProgression where it
    // is; a bad or truncated file raises EConvertError (EInOutError when
    // unreadable) naming the file, the section and the line, and leaves the
    // document empty without a file name.
    TRapportEcriture EcrireFichier(const TOptionsEcriture& AOptions = {}) const;
    void LireFichier(ProgressionLecture* AProgression = nullptr);
    // The lines of the file, and their reading; the section reader works on
    // lines already rid of empty ones, ANumeros giving their line numbers.
    TRapportEcriture EcrireLignes(QStringList& SLResult, const TOptionsEcriture& AOptions = {}) const;
    TRapportEcriture EcrireLignes(SortieLignes& SLResult, const TOptionsEcriture& AOptions = {}) const;
    void LireLignes(const QStringList& SLSource, const QList<int>& ANumeros = {},
                    ProgressionLecture* AProgression = nullptr);

    // Sheets.
    TFolio* FolioActif();
    TFolio* GetFolio(int Index) const;
    bool FolioValide(int AFolio) const { return ListFo.FolioValide(AFolio); }
    bool AjouterFolioValide() const;
    void AjouterUnFolio(const TOptionNouveauFolio& AONF);
    void InsererUnFolioAvant(int FAvant, const TOptionNouveauFolio& AONF);
    void InsererUnFolioApres(int FApres, const TOptionNouveauFolio& AONF);
    void ConfigurerFolioSelonONF(TFolio& AFolio, const TOptionNouveauFolio& AONF);
    void DupliquerUnFolio(int FSource, int FCible);
    void DupliquerUnFolio(const TSchema& SchSource, int FSource, int FCible, QStringList* SLInfo);
    void DupliquerTout(int FSource, const TSetFolio& FCible);
    void EffacerUnFolio(int FSource);
    void SupprimerUnFolio(int Fo);
    void ChangerDeFolio(int Fold, int FNew);
    void ActualiserNumeroFolio();
    bool FolioVide(int AFolio) const;
    bool FolioMemeMiseEnPage(const TSetFolio& ASetFolio) const;
    void CalculerDimFolio();
    void CalculerCadreRepere();

    // Fills each list of R but the sheets' with the document's objects of the
    // sheets of the set (shared, the lists cleared first).
    void GarderSelonFolio(TRecordListSch& R, const TSetFolio& ASetFolio) const;
    void GarderSelonFolio(TRecordListSch& R, int Fe) const;
    // The same for the lists the net search reads only (symbols, wires and
    // buses, junctions, labels, bus entries, commands); the others are left.
    void GarderNetSelonFeuille(TRecordListSch& R, const TSetFolio& SetF) const;

    // Sheet texts; n is the sheet index + 1.
    // Code 1 "Feuille <n>", 2 "Feuille: <n>"; other codes leave AResult.
    void TexteFolio(int AFolio, int ACode, QString& AResult) const;
    QString TexteFolioVisible(int ACode) const;
    QString TexteFolioPublic(int AFolio) const;
    // "<n>", or "Erreur" for an index outside the sheets.
    QString NumeroFolio(int AFolio) const;
    QString NouveauNumeroFolio() const;
    QString TexteSetFolio(const TSetFolio& ASetF, int ACode, int ANbFolio) const;
    QString TexteSetFolio_1(const TSetFolio& ASetFolio) const;
    QString TexteSetFolioPublic(const TSetFolio& ASetFolio) const;
    // The item of a sheet in a sheet combo box: "01 - <name>".
    QString TexteItemFolio(int AFolio) const;
    // Appends one item per sheet to any combo box (addItem, setCurrentIndex),
    // selecting the active sheet when SetActif.
    template <typename ComboBox>
    void RemplirComboBoxFolio(ComboBox& CB, bool SetActif) const
    {
        for (int i = 0; i < ListFo.Count(); ++i)
            CB.addItem(TexteItemFolio(i));
        if (SetActif)
            CB.setCurrentIndex(Dive.FActif);
    }

    // Field texts.
    QString TexteChampDyn(const TTexte& T, int CodeChamp, int AFolio) const;
    QString TexteChampStat(int CodeChamp) const;
    void ActualiserTexteChamp();
    void ActualiserTexteChampActualisable();

    // Images and links.
    void ListeImage(QStringList& SLResult) const;
    int NbImageValide() const;
    // Reports into the journal which image files are missing; their number.
    // Run right after a reading that made remarks, it adds to their page.
    int VerifierFichierImage();
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultI,
                      TListObjet& LResultS);

    // Symbols and transfer.
    void ModifierColorSymbole(TColor ANewColor);
    void ModifierPoliceAncienNomTardumex();
    void VerifierParamTransfert();

private:
    void LireFichierNomme(const QString& AFichier, ProgressionLecture* AProgression);
    void LireIndex(const IndexFichier& ix, ProgressionLecture* AProgression);
};
