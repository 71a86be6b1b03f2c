/*
 * Stores a transfer's settings as one line of fields and its sheet set as a second line, reads
 * both back, copies every field into another instance, and builds the info texts, which name
 * either the single active sheet or the whole set.
 */
#include "core/model/document/ptransfert.h"

#include "core/foundation/lineencoding.h"

TPTransfert::TPTransfert()
{
    InitSetFolioUn(0, SetFolio);
}

QString TPTransfert::EcrireFichier() const
{
    // Field order is unique, CMS, check, active sheet, then zero; LireFichier reads indices 0 to 3
    // in that order.
    return ChampBooleen(FUnique) + ChampBooleen(EmpCMS) + ChampBooleen(VerifOK) + ChampEntier(FActif) + ChampEntier(0);
}

QString TPTransfert::EcrirefichierSet() const
{
    return EcrireSetFolio(SetFolio);
}

void TPTransfert::LireFichier(const QString& LigneFichier)
{
    const ChampsLigne champs(LigneFichier);
    const bool unique = LireEntier(champs, 0) != 0;
    const bool cms = LireEntier(champs, 1) != 0;
    const bool verif = LireEntier(champs, 2) != 0;
    const int actif = LireEntier(champs, 3);
    FUnique = unique;
    EmpCMS = cms;
    VerifOK = verif;
    // CibleVerif has no field in the line, so reading resets it to 0, while DupliquerDans copies
    // it.
    CibleVerif = 0;
    FActif = actif;
}

bool TPTransfert::LireFichierSet(const QString& LigneFichier)
{
    // An empty line is the empty set.
    if (LigneFichier.isEmpty()) {
        ViderSetFolio(SetFolio);
        return true;
    }
    return LireSetFolio(LigneFichier, SetFolio);
}

void TPTransfert::DupliquerDans(TPTransfert& Cible) const
{
    Cible.FUnique = FUnique;
    Cible.EmpCMS = EmpCMS;
    Cible.VerifOK = VerifOK;
    Cible.CibleVerif = CibleVerif;
    Cible.FActif = FActif;
    Cible.SetFolio = SetFolio;
}

QString TPTransfert::TexteInfo() const
{
    // With FUnique set only FActif is named and the sheet set is ignored.
    if (FUnique)
        return QStringLiteral("Feuille concernée: ") + TexteNumFolio(FActif, 0);
    return QStringLiteral("Feuille(s) concernée(s): ") + DecrireSetFolio(SetFolio, 0, 0);
}

QString TPTransfert::TexteInfoSup() const
{
    return (EmpCMS ? QStringLiteral("Utilisation Emp. CMS, ") : QStringLiteral("Utilisation Emp. classique, "))
           + (VerifOK ? QStringLiteral("VRE OK") : QStringLiteral("VRE non OK"));
}
