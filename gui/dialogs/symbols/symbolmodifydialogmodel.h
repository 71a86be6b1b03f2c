#pragma once
// What the symbol modification dialog (TDlg109) decides, without a window:
// the entries it shows for one symbol lying on a sheet, the checks of OK in
// their order, and the writing of the entries into the symbol under one undo
// snapshot. Pin numbers and names edited in the pin grid (TDlg130) wait here
// until OK, so that Cancel leaves the symbol as it was.

#include "core/foundation/records.h"
#include "core/model/symbols/symboledonnees.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBroche;
class TEtapeEdition;
class TSchema;
class TSymbole;

using TSauverEtape = std::function<std::unique_ptr<TEtapeEdition>(const QString&)>;

// A pin's number and name as the pin grid edits them.
struct TNumNomBroche {
    TBroche* Broche = nullptr;
    QString Num;
    QString Nom;
};

class TModeleDlg109 {
public:
    TModeleDlg109(TSchema& ASch, TSymbole& AS);

    // The entries from the symbol. AIndiceBroche -1: the pin of the lowest number.
    void Preparer(int AIndiceBroche);

    // "Modifier un symbole: <name at show>".
    QString Legende() const;
    static QString TexteInutiliseAlim() { return QStringLiteral("Inutilisé: Alimentation"); }
    // "[ Broche sélectionée:  <n> ( <name> ) ]", or the texts without a pin.
    QString TexteBroche() const;
    // The gate choices ("Porte A ( n° 1 )  Broches: ...") when the symbol has
    // more than one gate; else empty.
    QStringList TextesPortes() const;
    bool PorteModifiable() const { return m_porteModifiable; }
    // The simulator grid's rows: "<i> (<Chaine>)", name, value.
    QList<QStringList> LignesZendral() const;

    // SVG proportions: the other side from one typed side, or nothing when
    // the ratio is unknown (a zero height) or the link is off.
    std::optional<int> HauteurSelonLargeur(int ALargeur) const;
    std::optional<int> LargeurSelonHauteur(int AHauteur) const;

    // The pins in the order of their numbers, with their pending numbers and
    // names, for the pin grid.
    std::vector<TNumNomBroche> BrochesTriees() const;
    // The pin grid's OK: kept until this dialog's OK.
    void DefinirBroches(std::vector<TNumNomBroche> ABroches) { m_broches = std::move(ABroches); }
    bool BrochesEnAttente() const { return !m_broches.empty(); }

    // OK's checks, in order; the first refusal shows its message and answers
    // false. AValiderNombres checks the price and SVG entries (the form's
    // number entries); empty: they are taken as valid.
    bool Verifier(const std::function<bool()>& AValiderNombres = {});
    // Writes the entries under one snapshot (when SauverSchema).
    void Appliquer(const TSauverEtape& ASauver);

    // Fields 1..4 (index 0 unused).
    std::array<QString, 5> Texte;
    std::array<bool, 5> Visible{};
    std::array<TPolice, 5> Police;
    bool AlignerChamps = false;
    bool MemeEmpreinte = false;
    bool AfficherNumero = true;
    bool AfficherNom = true;
    bool AfficherAlim = true;
    bool NomsEnFace = false;
    bool NumerosAuMilieu = false;
    bool ForcerOrientation = false;
    int Porte = 0;
    // The selected pin and its two label fonts, given to every pin with the
    // "Symbole" boxes.
    TBroche* B = nullptr;
    TPolice PoliceNom;
    TPolice PoliceNum;
    bool PoliceNomSymbole = false;
    bool PoliceNumSymbole = false;
    QStringList ValeursZendral;
    QString Designator;
    QString Commentaire;
    double Prix = 0;
    bool ModifierCouleur = false;
    TColor Couleur = 0;
    QString RefNom;
    QString Ref1;
    QString Ref2;
    TLienExterne Liens;
    // The SVG page applies; its entries in whole millimetres.
    bool SVGApplicable = false;
    bool ModifierSVG = false;
    int SVGL = 0;
    int SVGH = 0;
    bool Proportions = true;
    double SVGProp = 0;
    bool UsePolice = true;

    bool SymboleAlim = false;
    bool SymboleCI = false;
    bool SauverSchema = true;
    // The drawing edited in the symbol editor goes to every symbol of the
    // same file too.
    bool RechargerIdentiques = false;
    // The edit reaches other symbols than S: its undo snapshot must hold
    // the whole document.
    bool ChangeAutresSymboles() const { return MemeEmpreinte || RechargerIdentiques; }
    // Other symbols changed: the caller repaints the whole window.
    bool RafraichirChild = false;

    TSchema& Sch;
    TSymbole& S;

private:
    QString m_nomAffiche;
    bool m_porteModifiable = false;
    std::vector<TNumNomBroche> m_broches;
};
