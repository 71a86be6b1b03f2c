/*
 * Holds the editable state of the symbol modification dialog and moves it between the symbol and
 * the dialog. Preparer copies the symbol's fields, pin display flags, gate, selected pin fonts,
 * references, links, parameter values and SVG size into public members. The dialog edits those
 * members, and the read-only helpers build its captions, gate list and parameter rows from them.
 * Verifier must succeed before Appliquer writes everything back to the symbol, optionally inside
 * one edit step.
 */
#include "gui/dialogs/symbols/symbolmodifydialogmodel.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/foundation/textscontrols.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"

#include <algorithm>
#include <cmath>
#include <utility>

TModeleDlg109::TModeleDlg109(TSchema& ASch, TSymbole& AS) : Sch(ASch), S(AS) {}

// Fills every member from S; call it before showing the dialog. An index of -1 selects the pin
// with the lowest number.
void TModeleDlg109::Preparer(int AIndiceBroche)
{
    m_nomAffiche = S.Champ[1].Text;
    for (int i = 1; i <= 4; ++i) {
        Texte[i] = S.Champ[i].Text;
        Visible[i] = S.Champ[i].Visible;
        Police[i] = S.Champ[i].Police;
    }
    UsePolice = OptionCAO.Sym.UsePolice;
    AfficherNumero = S.Divers.AfficherNumeroBroche;
    AfficherNom = S.Divers.AfficherNomBroche;
    AfficherAlim = S.Divers.AfficherBrocheAlim;
    // Gate choice is offered only with two or more gates; otherwise TextesPortes stays empty and
    // Appliquer never changes the gate.
    m_porteModifiable = S.NbPorte() > 1;
    Porte = S.Divers.PorteActive;
    if (AIndiceBroche == -1)
        AIndiceBroche = S.BrocheNumeroMin();
    // With no valid pin, B stays null, the pin fonts are left as they were, and Appliquer skips
    // the pin font step.
    B = S.LBr.IndexValide(AIndiceBroche) ? S.LBr.Broche(AIndiceBroche) : nullptr;
    if (B) {
        PoliceNom = B->PoliceNom();
        PoliceNum = B->PoliceNum();
    }
    Designator = S.Divers.Designator;
    Commentaire = S.Divers.Commentaire;
    // The price is stored in hundredths, so a stored 1250 shows as 12.5; Appliquer multiplies by
    // 100 and rounds it back.
    Prix = S.Divers.Prix / 100.0;
    Couleur = S.Couleur();
    RefNom = std::as_const(S).RefConstr().Nom;
    Ref1 = std::as_const(S).RefConstr().Ref1;
    Ref2 = std::as_const(S).RefConstr().Ref2;
    Liens = std::as_const(S).LienExterne();
    ValeursZendral.clear();
    for (int i = 0; i < S.LWi().Count(); ++i)
        ValeursZendral.append(S.LWi().Item<TZendral>(i)->Valeur);
    SymboleAlim = S.IsAlim();
    if (SymboleAlim) {
        Texte[3] = TexteInutiliseAlim();
        Texte[4] = TexteInutiliseAlim();
    }
    SymboleCI = S.Divers.Designator == QLatin1String("CI");
    SVGApplicable = S.HasImageSVGVisible();
    if (SVGApplicable) {
        // The SVG sides are stored in hundredths and shown divided by 100; for L 2000 and H 1000
        // the ratio SVGProp is 2.0.
        SVGL = S.ImageSVG().L / 100;
        SVGH = S.ImageSVG().H / 100;
        // A picture of no height has no ratio: the sides are then free.
        SVGProp = S.ImageSVG().H != 0 ? static_cast<double>(S.ImageSVG().L) / S.ImageSVG().H : 0.0;
    }
}

QString TModeleDlg109::Legende() const
{
    return QStringLiteral("Modifier un symbole: ") + m_nomAffiche;
}

QString TModeleDlg109::TexteBroche() const
{
    // Yields one of three captions: the selected pin, a symbol with pins but none selected, or a
    // symbol without pins.
    if (B)
        return QStringLiteral("[ Broche sélectionée:  %1 ( %2 ) ]").arg(B->Num(), B->Nom());
    return S.HasBroche() ? QStringLiteral("[ Aucune broche sélectionnée ]") : QStringLiteral("[ Symbole sans broche  ]");
}

QStringList TModeleDlg109::TextesPortes() const
{
    QStringList l;
    if (m_porteModifiable)
        for (int i = 0; i < S.NbPorte(); ++i)
            l.append(S.TextePorte(i));
    return l;
}

QList<QStringList> TModeleDlg109::LignesZendral() const
{
    QList<QStringList> lignes;
    for (int i = 0; i < S.LWi().Count(); ++i) {
        const auto* z = S.LWi().Item<TZendral>(i);
        // Each row is the 1-based index with the parameter's string, its name, and the edited
        // value; a missing value gives an empty cell.
        lignes.append({QStringLiteral("%1 (%2)").arg(i + 1).arg(z->Chaine), z->Nom, ValeursZendral.value(i)});
    }
    return lignes;
}

// With SVGProp 2.0, a width of 50 gives a height of 25; returns nothing when SVG editing or
// proportions are off, or the picture has no ratio.
std::optional<int> TModeleDlg109::HauteurSelonLargeur(int ALargeur) const
{
    if (!ModifierSVG || !Proportions || SVGProp == 0)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(ALargeur / SVGProp));
}

std::optional<int> TModeleDlg109::LargeurSelonHauteur(int AHauteur) const
{
    if (!ModifierSVG || !Proportions || SVGProp == 0)
        return std::nullopt;
    // The inverse of HauteurSelonLargeur: a height of 25 with SVGProp 2.0 gives a width of 50.
    return static_cast<int>(std::nearbyint(AHauteur * SVGProp));
}

std::vector<TNumNomBroche> TModeleDlg109::BrochesTriees() const
{
    // Once the pin grid has been edited, its list is returned as is; otherwise the pins are read
    // from the symbol.
    if (!m_broches.empty())
        return m_broches;
    std::vector<TNumNomBroche> l;
    for (int i = 0; i < S.LBr.Count(); ++i) {
        TBroche* b = S.LBr.Broche(i);
        l.push_back({b, b->Num(), b->Nom()});
    }
    // Stable sort by numeric pin number, so pins with equal numbers keep their list order.
    std::stable_sort(l.begin(), l.end(),
                     [](const TNumNomBroche& a, const TNumNomBroche& b) { return a.Broche->NumI() < b.Broche->NumI(); });
    return l;
}

namespace {

const char* const TexteNomVide =
    "Le nom est vide, ou ne contient que des espaces.\r\rCela est déconseillé: Pour rendre un champ non visible,\r"
    "utiliser de préférence la case \"Visible\" de ce champ,\ret indiquer un nom valide.\r\rPoursuivre  ?";
const char* const TexteChampVide =
    ": Ce champ est vide.\r\rCela est déconseillé: Pour rendre un champ non visible,\r"
    "utiliser de préférence la case \"Visible\" de ce champ,\ret indiquer un champ valide.\r\rPoursuivre  ?";

} // namespace

// Checks run in order and stop at the first failure: forbidden characters, the parameter grid, an
// empty name, empty visible value or footprint fields, then the caller's number check. A "No" to
// any question returns false.
bool TModeleDlg109::Verifier(const std::function<bool()>& AValiderNombres)
{
    // Every text that goes into the document's lines, the links included.
    const QStringList textes{Texte[1], Texte[2], Texte[3], Texte[4], Designator, Commentaire, RefNom, Ref1, Ref2,
                             Liens.Internet1, Liens.Internet2, Liens.Fichier1, Liens.Fichier2};
    for (const QString& t : textes)
        if (!TexteSansCaractereInterdit(t)) {
            AfficherCaracteresInterdits();
            return false;
        }
    // The grid has a header row plus one row per parameter; row 0 gives the column titles, column
    // 2 the value, and the other columns the row number.
    if (!VerifierGrilleCaracteres(3, ValeursZendral.size() + 1, [this](int c, int l) {
            if (l == 0)
                return QStringList{QStringLiteral("Paramètre"), QStringLiteral("Nom"), QStringLiteral("Valeur")}.value(c);
            return c == 2 ? ValeursZendral.value(l - 1) : QString::number(l);
        }))
        return false;
    if (Texte[1].trimmed().isEmpty() &&
        AfficherMessage(QString::fromUtf8(TexteNomVide), mtInformation, mbYesNo) != mrYes)
        return false;
    // Labels for fields 2 to 4, indexed by i - 2.
    const char* const libelles[] = {"Valeur", "Empreinte", "Empreinte CMS"};
    for (int i = 2; i <= 4; ++i) {
        // A power symbol's fields 3 and 4 hold placeholder text and are cleared on apply, so they
        // are not checked.
        if (SymboleAlim && i >= 3)
            break;
        if (Visible[i] && Texte[i].trimmed().isEmpty() &&
            AfficherMessage(QString::fromUtf8(libelles[i - 2]) + QString::fromUtf8(TexteChampVide), mtConfirmation,
                            mbYesNo) != mrYes)
            return false;
    }
    if (AValiderNombres && !AValiderNombres())
        return false;
    return true;
}

void TModeleDlg109::Appliquer(const TSauverEtape& ASauver)
{
    // The edit step is opened before any change and validated only at the very end, so every
    // change belongs to it.
    std::unique_ptr<TEtapeEdition> etape;
    if (SauverSchema && ASauver)
        etape = ASauver(Legende());
    S.Champ[1].Text = Texte[1];
    S.Champ[2].Text = Texte[2];
    // For a power symbol, fields 3 and 4 are emptied and hidden whatever the dialog showed.
    if (SymboleAlim) {
        for (int i = 3; i <= 4; ++i) {
            S.Champ[i].Text.clear();
            S.Champ[i].Visible = false;
        }
    } else {
        for (int i = 3; i <= 4; ++i) {
            S.Champ[i].Text = Texte[i];
            S.Champ[i].Visible = Visible[i];
        }
    }
    S.Champ[1].Visible = Visible[1];
    S.Champ[2].Visible = Visible[2];
    for (int i = 1; i <= 4; ++i)
        S.Champ[i].Police = Police[i];
    // Placement comes after the texts and fonts are set, since it works on the fields as written.
    if (AlignerChamps)
        S.PlacerChampSousChamp1(false);
    // Copies this symbol's footprint through the schema's symbol list and flags the child views
    // for refresh.
    if (MemeEmpreinte) {
        Sch.ListS.CopierEmpreinte(S);
        RafraichirChild = true;
    }
    S.MasquerChampVide();

    // The pin grid's numbers and names, in the order of the numbers.
    if (!m_broches.empty()) {
        // The pins are sorted first; any pin no longer in the symbol is skipped rather than
        // renamed.
        S.TrierBrocheParNumero();
        for (const TNumNomBroche& n : m_broches)
            if (S.BrocheExiste(n.Broche)) {
                n.Broche->SetNum(n.Num);
                n.Broche->SetNom(n.Nom);
            }
    }
    S.Divers.AfficherNumeroBroche = AfficherNumero;
    S.Divers.AfficherNomBroche = AfficherNom;
    S.Divers.AfficherBrocheAlim = AfficherAlim;
    // The gate changes only when it differs and lies within 0 to NbPorte() - 1.
    if (m_porteModifiable && Porte != S.Divers.PorteActive && Porte >= 0 && Porte < S.NbPorte())
        S.ChangerPorte(Porte);
    // B is checked again because it may no longer belong to the symbol.
    if (B && S.BrocheExiste(B)) {
        B->SetPoliceNom(PoliceNom);
        if (PoliceNomSymbole)
            S.ModifierPoliceBrocheNom(*B, false);
        B->SetPoliceNum(PoliceNum);
        if (PoliceNumSymbole)
            S.ModifierPoliceBrocheNum(*B, false);
    }
    if (ForcerOrientation)
        S.ForcerOrientationPolice();
    if (NomsEnFace)
        S.ReplacerNomBroche();
    if (NumerosAuMilieu)
        S.ReplacerNumBroche();
    // Bounded by both counts, so a size mismatch leaves extra parameters untouched.
    for (int i = 0; i < S.LWi().Count() && i < ValeursZendral.size(); ++i)
        S.LWi().Item<TZendral>(i)->Valeur = ValeursZendral.at(i);
    S.Divers.Designator = Designator;
    S.Divers.Commentaire = Commentaire;
    S.Divers.Prix = static_cast<int>(std::nearbyint(Prix * 100));
    // Warns when a symbol that was "CI" loses that designator.
    if (SymboleCI && Designator != QLatin1String("CI"))
        AfficherMessage(QStringLiteral("Attention, ce symbole ne sera plus considéré comme Circuit Intégré.\r"
                                       "Son abréviation \"CI\" a été modifiée.\r\r"
                                       "Voir l'aide (Menu Outils|Aide) pour plus de détails."),
                        mtWarning, mbOK);
    if (ModifierCouleur)
        S.ModifierColor(Couleur, false);
    S.RefConstr().Nom = RefNom;
    S.RefConstr().Ref1 = Ref1;
    S.RefConstr().Ref2 = Ref2;
    S.LienExterne() = Liens;
    if (SVGApplicable && ModifierSVG) {
        S.Rares().ImageSVG.L = SVGL * 100;
        S.Rares().ImageSVG.H = SVGH * 100;
    }
    // Without an edit step, the changes are applied but not validated as one step.
    S.VerifierChamp();
    OptionCAO.Sym.UsePolice = UsePolice;
    if (etape)
        etape->Valider();
}
