/*
 * Reads a simulator command from a field line and writes it back as the sheet, the text and a
 * spare 0 that reading ignores.
 */
#include "core/model/objects/zdcommand.h"

#include "core/foundation/lineencoding.h"

TZDCommand::TZDCommand(const QString& LigneFichier) : TZDCommand(ChampsLigne(LigneFichier)) {}

TZDCommand::TZDCommand(const ChampsLigne& champs)
{
    const int folio = LireEntier(champs, 0);
    Text = LireTexte(champs, 1);
    FFolio = folio;
}

void TZDCommand::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TZDCommand>(Source);
    TAvecFolio::Assign(s);
    Text = s.Text;
}

TZDCommand* TZDCommand::Dupliquer() const
{
    // Starts from a command on the same sheet; the copy helper then completes it.
    return CopieAssignee(std::make_unique<TZDCommand>(FFolio));
}

QString TZDCommand::EcrireFichier() const
{
    return ChampEntier(FFolio) + ChampTexte(Text) + ChampEntier(0);
}
