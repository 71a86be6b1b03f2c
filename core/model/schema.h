#pragma once
// TSchema: one schematic document. It keeps one list per object kind for all
// its sheets, each object carrying the index of its sheet, so every sheet
// operation (insert, delete, copy, move) runs over all the lists at once. The
// document owns its sheets and every object of its lists, its settings and
// its transfer parameters; lists made by queries hold references only.
//
// The operations are spread by theme: life cycle, sheets and whole-document
// operations (schema.cpp), sheet and field texts, images and links
// (schematextes.cpp), the document file (schemafichier.cpp).

#include "core/foundation/version.h"
#include "core/model/connexions.h"
#include "core/model/courbe.h"
#include "core/model/dessin.h"
#include "core/model/folio.h"
#include "core/model/listtexte.h"
#include "core/model/logo.h"
#include "core/model/ptransfert.h"
#include "core/model/zonenote.h"
#include "core/model/zonetexte.h"

#include <QStringList>
#include <array>

class TTexte;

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

// The 14 lists of a document (or of chosen sheets), in the document's order.
// Made by CreerRecordListSch, freed by LibererRecordListSch, which never frees
// the objects: the lists are views.
struct TRecordListSch {
    TListFolio* ListFo = nullptr;
    TListSym* ListS = nullptr;
    TListFBu* ListF = nullptr;
    TListJon* ListJ = nullptr;
    TListLab* ListLa = nullptr;
    TListEntB* ListE = nullptr;
    TListTexte* ListT = nullptr;
    TListDst* ListDst = nullptr;
    TListObjetAF* ListDat = nullptr;
    TListDessinCourbe* ListDcb = nullptr;
    TListLogoQV* ListLo = nullptr;
    TListZoneTexte* ListZt = nullptr;
    TListZoneNote* ListZn = nullptr;
    TListObjetAF* ListWc = nullptr;
};

void CreerRecordListSch(TRecordListSch& R);
void LibererRecordListSch(TRecordListSch& R);

struct TTimeCompteur {
    // The mouse moved since the last tick.
    bool SourisMove = false;
    // Editing time in seconds.
    int Compteur = 0;
};

// Which form the text zones are written in: the document window's Save As
// sets it from the chosen file type (fzAncien for the older versions).
extern TFormatZone FormatEcritureZone;

// What a document reader reports on the way: the section it is reading and
// one step per curve. The wait form implements it; none is installed by default.
class ProgressionLecture {
public:
    virtual ~ProgressionLecture() = default;
    virtual void SetTextAction(const QString& AText) = 0;
    virtual void Inc() = 0;
};
extern ProgressionLecture* ProgressionLectureSchema;

// What writing a document had to change on the way: texts that carried a
// character the file lines cannot hold ("·", "¤", a line break), written with
// "_" in its place, and lines holding characters the code page cannot hold,
// written with "?".
struct TRapportEcriture {
    QStringList TextesRemplaces;
    QList<int> LignesAvecPerte;

    bool Vide() const { return TextesRemplaces.isEmpty() && LignesAvecPerte.isEmpty(); }
    // One message for the user; empty when there is nothing to tell.
    QString Texte() const;
};

class TSchema : public TVisible {
public:
    TListFolio ListFo;
    TListSym ListS;
    TListFBu ListF;
    TListJon ListJ;
    TListLab ListLa;
    TListEntB ListE;
    TListTexte ListT;
    TListDst ListDst;
    TListDat ListDat;
    TListDessinCourbe ListDcb;
    TListLogoQV ListLo;
    TListZoneTexte ListZt;
    TListZoneNote ListZn;
    // Simulator commands (TZDCommand).
    TListObjetAF ListWc;
    TSchDiv Dive;
    TPTransfert ParamT;
    QString FileName;
    TTimeCompteur Compteur;
    // What the last LireFichier noticed and repaired without failing: missing
    // sheet or symbol blocks, counts that disagree, objects of missing sheets.
    QStringList RemarquesLecture;

    TSchema();
    ~TSchema() override;
    TSchema(const TSchema&) = delete;
    TSchema& operator=(const TSchema&) = delete;

    // Deep copy into a freshly created, empty document.
    void DupliquerDans(TSchema& Cible) const;
    // Frees every object and sheet; the settings stay.
    void Vider();

    // Scales the objects of the active sheet (images and commands excepted).
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    // Turns every object of every sheet about Paxe.
    void Tourner(TPoint Paxe, int Angle) override;
    // The extent of the active sheet; false when a bound lies outside
    // 0..1073741823 (an empty sheet among them).
    bool CalculerTaille(TTaille& T, bool IgnorerD) const;

    // The document file. EcrireFichier writes FileName atomically and raises
    // EInOutError when it cannot; the old file is then left whole. LireFichier
    // reads FileName into this empty document; a bad or truncated file raises
    // EConvertError (EInOutError when unreadable) naming the file, the section
    // and the line, and leaves the document empty without a file name.
    TRapportEcriture EcrireFichier();
    void LireFichier();
    // The lines of the file, and their reading; the section reader works on
    // lines already rid of empty ones, ANumeros giving their line numbers.
    TRapportEcriture EcrireLignes(QStringList& SLResult);
    void LireLignes(const QStringList& SLSource, const QList<int>& ANumeros = {});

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

    void GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                          TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0, TListObjet& LFo0,
                          TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0, const TSetFolio& ASetFolio) const;
    void GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                          TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0, TListObjet& LFo0,
                          TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0, int Fe) const;
    void GarderSelonFolio(TRecordListSch& R, const TSetFolio& ASetFolio) const;
    void GarderNetSelonFeuille(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                               TListObjet& LW0, const TSetFolio& SetF) const;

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
    int VerifierFichierImage();
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultI,
                      TListObjet& LResultS);

    // Symbols and transfer.
    void ModifierColorSymbole(TColor ANewColor);
    void ModifierPoliceAncienNomTardumex();
    void VerifierParamTransfert();

private:
    // The object lists but images and commands, in the order of the sheet copy.
    std::array<TListObjetAF*, 11> ListesObjetsAF();
    std::array<const TListObjetAF*, 11> ListesObjetsAF() const;
    void LireFichierNomme(const QString& AFichier);
};
