#pragma once
// TZDCommand: one simulator command line of a document, attached to a sheet.
// The document owns its commands and keeps them in its "#ZendralCommand"
// section, one line each: the sheet index, the text and a spare "0".

#include "core/model/objects/avecfolio.h"

#include <QString>

class ChampsLigne;
class TZDCommand : public TAvecFolio {
public:
    QString Text;

    explicit TZDCommand(int AFolio = 0) : TAvecFolio(AFolio) {}
    // Reads a section line: field 1 the sheet, field 2 the text. A missing
    // field or a sheet that is not an integer raises EConvertError.
    explicit TZDCommand(const QString& LigneFichier);
    explicit TZDCommand(const ChampsLigne& AChamps);

    // Copies the sheet and the text.
    void Assign(const TAncetre& Source) override;
    TZDCommand* Dupliquer() const override;

    QString TexteInfo() const { return Text; }
    QString EcrireFichier() const;
};
