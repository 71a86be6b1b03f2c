#pragma once
// TPTransfert: the transfer parameters of a document, which say which sheets
// the analyses and outputs use and which footprint field, and whether the
// last rule check found no stop. The document owns one and keeps it in its
// "#Parametre" section as two lines.

#include "core/model/document/setfolio.h"
#include "core/model/objects/ancetre.h"

#include <QString>

class TPTransfert : public TObjet {
public:
    // One-sheet mode: only the sheet FActif is used.
    bool FUnique = true;
    // Use field 4 (SMD footprint) instead of field 3 (footprint).
    bool EmpCMS = false;
    // The last rule check wrote no stop; cleared by every change of the document.
    bool VerifOK = false;
    // The rule-check target (0 layout, 1 simulation, 2 circuit file) that
    // VerifOK was earned for. Not kept in the file: a document read back
    // counts its passing check as one for the layout program.
    int CibleVerif = 0;
    // The 0-based sheet of one-sheet mode.
    int FActif = 0;
    // The sheets used when FUnique is false.
    TSetFolio SetFolio;

    TPTransfert();

    // Line 1: FUnique, EmpCMS, VerifOK, FActif and a spare "0".
    QString EcrireFichier() const;
    // Line 2: every sheet of the set from 0 to 3000; empty for an empty set.
    QString EcrirefichierSet() const;
    // Reads line 1. Fewer than four fields or one that is not an integer raise
    // EConvertError, which fails the document read.
    void LireFichier(const QString& LigneFichier);
    // Reads line 2 into a new set. Fields that are not sheet indexes are left
    // out, so that a damaged list does not stop the document from opening; the
    // result tells whether every field was good.
    bool LireFichierSet(const QString& LigneFichier);
    void DupliquerDans(TPTransfert& Cible) const;
    // The last check passed, and was run for ACible.
    bool VerifOKPour(int ACible) const { return VerifOK && CibleVerif == ACible; }

    // "Feuille concernée: 01" or "Feuille(s) concernée(s): 1, 3.".
    QString TexteInfo() const;
    // "Utilisation Emp. CMS, VRE OK" and the other three forms.
    QString TexteInfoSup() const;
};
