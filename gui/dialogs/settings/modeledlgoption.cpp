#include "gui/dialogs/settings/modeledlgoption.h"

#include "core/platform/fonts.h"

QString PoliceChampDefaut(int AChamp)
{
    // The subscript face of the symbol font is not there: a field placed
    // with it would ask for a font the system lacks. The symbol font is.
    const QString nom = AChamp == 1 ? QStringLiteral("Arial orva-tek indice") : QString::fromUtf16(NomPoliceSymboles);
    return FontFamilyInstalled(nom) ? nom : QString::fromUtf16(NomPoliceSymboles);
}

void TModeleDlgOption::Charger()
{
    Option = OptionCAO;
    Dossier = DossierCAO;
    OldNbNiveauAnnulation = Option.Bak.NbAnnul;
}

bool TModeleDlgOption::Enregistrer(bool& ANiveauChange)
{
    // The fields the dialog does not edit keep what the live record holds now:
    // the recent lists and the palettes may have changed while it was shown.
    TOption o = Option;
    o.ListeDernierFichier = OptionCAO.ListeDernierFichier;
    o.ListeDernierDossier = OptionCAO.ListeDernierDossier;
    o.ToolFolVisible = OptionCAO.ToolFolVisible;
    o.ToolComVisible = OptionCAO.ToolComVisible;
    o.NomCote = OptionCAO.NomCote;
    OptionCAO = o;
    DossierCAO = Dossier;
    const bool options = EcrireOptions();
    const bool dossiers = EcrireDossiersCAO();
    ANiveauChange = OptionCAO.Bak.NbAnnul != OldNbNiveauAnnulation;
    return options && dossiers;
}

void TModeleDlgOption::DefautCouleurs()
{
    InitCouleursOption(OptionCAO);
    Option.Couleur = OptionCAO.Couleur;
}

void TModeleDlgOption::DefautDossiers(TSoft AProduit)
{
    InitDossiersDefaut(DossierCAO, AProduit);
    // Only the folders shown on the page follow; the other settings of the
    // folders record (currency...) keep what the user typed.
    const TOptionDossier& d = DossierCAO;
    Dossier.QV_RepSch = d.QV_RepSch;
    Dossier.QV_RepBlo = d.QV_RepBlo;
    Dossier.QV_RepSym1 = d.QV_RepSym1;
    Dossier.QV_RepSym2 = d.QV_RepSym2;
    Dossier.QV_RepSym3 = d.QV_RepSym3;
    Dossier.PN_RepNet = d.PN_RepNet;
    Dossier.QV_RepMod = d.QV_RepMod;
    Dossier.PN_RepEmp1 = d.PN_RepEmp1;
    Dossier.PN_RepEmp2 = d.PN_RepEmp2;
    Dossier.QV_Zendral = d.QV_Zendral;
    Dossier.QV_RepBak = d.QV_RepBak;
}

void TModeleDlgOption::Initialiser()
{
    ReinitialiserOptions();
    Charger();
}

int TModeleDlgOption::PageInitiale(int AIndexTabSheetActive)
{
    return AIndexTabSheetActive >= 1 && AIndexTabSheetActive <= 8 ? AIndexTabSheetActive : 1;
}

QString TModeleDlgOption::PoliceStockee(bool ANewPolice, const QString& AChoisie, int AChamp,
                                        const QString& AActuelle)
{
    if (!ANewPolice)
        return AActuelle;
    return AChoisie.isEmpty() ? PoliceChampDefaut(AChamp) : AChoisie;
}

TNiveauGris TModeleDlgOption::NiveauGris(bool ANoirBlanc, bool AGris)
{
    if (ANoirBlanc)
        return ngNB;
    if (AGris)
        return ngNG;
    return ngColor;
}
