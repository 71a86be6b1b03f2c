// The document window's sheet, title-block, symbol-field, statistics and
// clipboard commands: thin over the model functions of commandesfolio.h and
// the block tools.

#include "gui/docwindow/child.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/editing/commandesfolio.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/libraries/block.h"
#include "core/model/symbols/nomsymbole.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/render/blockimage.h"
#include "core/render/etenduedessin.h"
#include "gui/controls/dlgpolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/nouveaufolio.h"
#include "gui/dialogs/sheets/pagesetupdialog.h"
#include "gui/dialogs/sheets/referenceframedialog.h"
#include "gui/dialogs/sheets/renamesheetsdialog.h"
#include "gui/dialogs/sheets/sheetorderdialog.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/dialogs/sheets/titleblockdialog.h"
#include "gui/dialogs/sheets/wholedocumentdialog.h"
#include "gui/docwindow/blockopendialog.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/tools/outilbloc.h"

#include <QFileInfo>
#include <QLabel>
#include <QUrl>

// --- Sheets ------------------------------------------------------------------------------

void TChild::MenuEffacerFolio()
{
    // Like the other commands that add, remove, move or empty sheets, erasing waits until no tool
    // has an operation in progress; the user then picks the sheets in the sheet dialog and
    // confirms the question built for that choice.
    if (RefuserPendantOperation())
        return;
    TDlg115 d(*m_doc.Sch, this);
    d.setWindowTitle(QStringLiteral("Effacer une feuille"));
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    const TSetFolio choix = d.SetFolio;
    if (AfficherMessage(QuestionEffacerFolios(*m_doc.Sch, choix), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The window, its highlights and its tools drop their references to the chosen sheets' objects
    // before EffacerFolios frees them; in the other order they would keep pointers to freed
    // objects until the next repaint or tool action.
    OublierObjetsDesFolios(choix);
    m_doc.EffacerFolios(choix);
    Rafraichir(false);
}

void TChild::MenuSupprimerFolio()
{
    if (RefuserPendantOperation())
        return;
    TDlg115 d(*m_doc.Sch, this);
    d.setWindowTitle(QStringLiteral("Supprimer une feuille"));
    // Unlike the erase command, the sheet dialog is told not to allow choosing every sheet at
    // once.
    d.AutoriserSelectionDeTous = false;
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    const TSetFolio choix = d.SetFolio;
    if (AfficherMessage(QuestionSupprimerFolios(*m_doc.Sch, choix), mtConfirmation, mbYesNo) != mrYes)
        return;
    OublierObjetsDesFolios(choix);
    m_doc.SupprimerFolios(choix);
    // Deleting sheets can leave FActif naming another sheet, so the sheet information is refreshed
    // from the index as it now stands.
    ChangerFolioInfo(m_doc.Sch->Dive.FActif);
    // Fewer sheets: the main window's list is built again, not only ticked.
    ForcerListeFolio = true;
    m_hote.InitBtnListeFolio(m_doc.Sch.get(), true);
    // The page, the stored view of the now active sheet and a scrolled repaint follow the new
    // active sheet, then the main window's tools are set up again for the document.
    CalculerPageEcran();
    AppliquerVue(m_doc.Sch->FolioActif()->Vue.Act);
    Rafraichir(true);
    m_hote.InitTool(m_doc.Sch.get(), true, true);
}

void TChild::MenuDupliquerFolio()
{
    if (RefuserPendantOperation())
        return;
    TDlg115 d(*m_doc.Sch, this);
    d.setWindowTitle(QStringLiteral("Dupliquer cette feuille sur"));
    // The target set starts empty, so the user ticks the targets rather than editing a preset
    // choice.
    ViderSetFolio(d.SetFolio);
    d.LabCLB->setText(QStringLiteral("Feuille(s) cible(s):"));
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    TSetFolio cibles = d.SetFolio;
    bool retire = false;
    TSetFolio nonVides;
    // PreparerDuplication may narrow cibles in place. When retire comes back true, the user is
    // told about the active sheet. nonVides collects the targets that lead to the warning question
    // below.
    PreparerDuplication(*m_doc.Sch, cibles, retire, nonVides);
    if (retire)
        AfficherMessage(TexteFolioActifRetire(*m_doc.Sch), mtInformation, mbOK);
    // With no target left, or nothing on the active sheet, nothing would be
    // copied: no undo step for it.
    if (IsSetFolioVide(cibles) || m_doc.Sch->FolioVide(m_doc.Sch->Dive.FActif))
        return;
    // Targets in nonVides need an explicit yes, since duplicating onto them is questioned with a
    // warning.
    if (!IsSetFolioVide(nonVides)
        && AfficherMessage(QuestionCiblesNonVides(*m_doc.Sch, nonVides), mtWarning, mbYesNo) != mrYes)
        return;
    m_doc.DupliquerFolioActif(cibles);
    Rafraichir(false);
}

// For each schema list that lives on sheets, Garder fills objets from the sets in ASet, and every
// object found is passed to OublierObjet so no list or tool still holds it.
void TChild::OublierObjetsDesFolios(const TSetFolio& ASet)
{
    TListObjet objets;
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille()) {
            e.Garder(*m_doc.Sch, objets, ASet);
            for (int i = 0; i < objets.Count(); ++i)
                OublierObjet(objets[i]);
        }
}

// This is the shared refresh after sheets were added, renamed or reordered. ForcerListeFolio makes
// the sheet list be built again, and the page is computed before the view is applied and the
// surface repainted.
void TChild::AfficherApresChangementFolios()
{
    ForcerListeFolio = true;
    // If the active index no longer names a valid sheet, the window falls back to sheet 0 rather
    // than show nothing.
    if (!m_doc.Sch->FolioValide(m_doc.Sch->Dive.FActif))
        m_doc.Sch->Dive.FActif = 0;
    CalculerPageEcran();
    ChangerFolioInfo(m_doc.Sch->Dive.FActif);
    // The sheets changed: the main window's sheet list is built again, not only ticked.
    m_hote.InitBtnListeFolio(m_doc.Sch.get(), true);
    AppliquerVue(m_doc.Sch->FolioActif()->Vue.Act);
    Rafraichir(true);
    m_hote.InitTool(m_doc.Sch.get(), true, true);
}

void TChild::MenuNouveauFolio(bool AInserer)
{
    if (RefuserPendantOperation())
        return;
    // When AjouterFolioValide refuses, the command ends before the dialog opens and before any
    // view is memorised.
    if (!m_doc.Sch->AjouterFolioValide())
        return;
    // The view of the sheet left is kept before the dialog changes the active sheet.
    MemoriserVueAct();
    TModeleNouveauFolio m(*m_doc.Sch, AInserer, DossierCAO.QV_RepMod);
    TDlgNouveauFolio d(m, [this](const QString& op) { return Sauver(op); }, this);
    // The sheet order is captured before the dialog runs, so that SuivreFolios can map each
    // finding from its old sheet position to the new one once sheets were inserted.
    const std::vector<const TObjet*> avant = m_doc.FoliosDansLOrdre();
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    // The findings of the sheets after an inserted one move on with them.
    m_doc.SuivreFolios(avant);
    AfficherApresChangementFolios();
}

void TChild::MenuRenommerFolio()
{
    // Renaming, like the other sheet dialogs here, takes its undo snapshot through Sauver, and a
    // cancel leaves the display untouched.
    TDlg101 d(*m_doc.Sch, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    AfficherApresChangementFolios();
}

void TChild::MenuClasserFolio()
{
    if (RefuserPendantOperation())
        return;
    MemoriserVueAct();
    TDlg127 d(*m_doc.Sch, [this](const QString& op) { return Sauver(op); }, this);
    // The order before the dialog lets SuivreFolios move each finding along with its sheet after
    // the reorder.
    const std::vector<const TObjet*> avant = m_doc.FoliosDansLOrdre();
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    // The findings go with their sheets to their new places.
    m_doc.SuivreFolios(avant);
    AfficherApresChangementFolios();
}

void TChild::MenuMiseEnPage()
{
    TDlg104 d(*m_doc.Sch, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    // Page setup can change the page size, so the on-screen page is computed again before a
    // scrolled repaint.
    CalculerPageEcran();
    Rafraichir(true);
}

void TChild::MenuCadreRepere()
{
    TFolio* f = m_doc.Sch->FolioActif();
    if (!f)
        return;
    // A reference frame can only be edited on a sheet whose page model is custom; otherwise the
    // user is pointed to the page setup's model tab.
    if (!f->ModelePerso) {
        AfficherMessage(QStringLiteral("Pour modifier le cadre repère,\ril faut utiliser un modèle personnalisé.\r\r"
                                       "(Menu Fichier / Mise en page / Onglet Modèle)"),
                        mtWarning, mbOK);
        return;
    }
    TDlg124 d(*f, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    Rafraichir(false);
}

// --- Title block -------------------------------------------------------------------------

void TChild::MenuCartoucheSupprimer()
{
    TFolio* f = m_doc.Sch->FolioActif();
    if (!f)
        return;
    // An empty title block gives an information message instead of a pointless confirmation.
    if (f->CartoucheVide()) {
        AfficherMessage(QStringLiteral("Le cartouche de ce folio est vide: \rIl n'y a donc rien à supprimer."),
                        mtInformation, mbOK);
        return;
    }
    if (AfficherMessage(QStringLiteral("Supprimer le cartouche existant ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    m_doc.SupprimerCartouche();
    Rafraichir(false);
}

void TChild::MenuCartoucheEditer()
{
    TFolio* f = m_doc.Sch->FolioActif();
    if (!f)
        return;
    if (f->LCartoucheTex.IsVide()) {
        AfficherMessage(QStringLiteral("Le cartouche de ce folio est vide: \rIl n'y a donc rien à éditer."), mtInformation,
                        mbOK);
        return;
    }
    TDlg123 d(*m_doc.Sch, f->LCartoucheTex, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    Rafraichir(false);
}

void TChild::MenuModifierSchema()
{
    TDlg122 d(*m_doc.Sch, [this](const QString& op) { return Sauver(op); }, this);
    d.MontrerJournal = [this] { m_hote.AfficherJournal(); };
    // Nothing is redrawn unless the dialog was accepted and reports that it changed the document.
    if (ExecuterDialogue(d) != QDialog::Accepted || !d.FichierSale)
        return;
    // Scaled or turned, the drawing may no longer lie where the page is.
    Btn_VueEntier();
    Rafraichir(false);
}

void TChild::MenuCartoucheIntegrer()
{
    const int folio = m_doc.Sch->Dive.FActif;
    const TCompteCartouche c = CompterPourCartouche(*m_doc.Sch, folio);
    // CompterPourCartouche counts the texts, Dst drawings and images of the active sheet. A total
    // of zero ends the command with a message, and the confirmation question shows the counts.
    if (c.Total() == 0) {
        AfficherMessage(QStringLiteral("Il n'y a aucun objet ( Texte, dessin Dst, ou image ) à\rinsérer au cartouche "
                                       "de cette feuille."),
                        mtInformation, mbOK);
        return;
    }
    if (AfficherMessage(QuestionIntegrerCartouche(c), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The counts returned by IntegrerCartouche, not the earlier ones, go into the report shown to
    // the user.
    const TCompteCartouche apres = m_doc.IntegrerCartouche();
    AfficherMessage(TexteCartoucheIntegre(*m_doc.Sch, folio, apres), mtInformation, mbOK);
    Rafraichir(false);
}

// --- Symbol fields ------------------------------------------------------------------------

void TChild::MenuModifierChamp(int Ch, bool AVisible)
{
    m_doc.ModifierChampFolioActif(Ch, AVisible);
    Rafraichir(false);
}

void TChild::MenuModifierStyleChamp(int ch)
{
    const QString legende = LegendeStyleChamp(ch);
    // The font dialog opens on a preset of Arial, size 300, in black, with vertical orientation
    // and colour offered but X orientation hidden. The chosen font is applied to field ch of the
    // symbols.
    TDlgPolice d(this, 400, OptionCAO.Couleur[0]);
    d.Police = TPolice{QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{}};
    d.Afficher.OrientationV = true;
    d.Afficher.Couleur = true;
    d.Afficher.OrientationX = false;
    d.setWindowTitle(legende);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    m_doc.ModifierPoliceChamp(ch, d.Police);
    Rafraichir(false);
}

void TChild::MenuModifierBrocheNum(bool AVisible)
{
    m_doc.ModifierBrocheNum(AVisible);
    Rafraichir(false);
}

void TChild::MenuRepositionnerChamp()
{
    if (AfficherMessage(QStringLiteral("Repositionner TOUS les champs de TOUS les symboles ?\r\r( Les champs seront "
                                       "placés dessous les symboles.)"),
                        mtConfirmation, mbYesNo)
        != mrYes)
        return;
    m_doc.RepositionnerChamps();
    Rafraichir(false);
}

// --- Blocks and clipboard ---------------------------------------------------------------------

void TChild::MenuCopierBlock()
{
    // Copy, cut and paste all go through BtnSB with index -1 and a menu mode, so they run as the
    // block tool rather than directly.
    BtnSB(-1, true, mMenuCopierBloc);
}

void TChild::MenuCouperBlock()
{
    BtnSB(-1, true, mMenuCouperBloc);
}

void TChild::MenuCollerBlock()
{
    // The paste tool takes the clipboard's block in hand as it is selected.
    BtnSB(-1, true, mMenuCollerBloc);
}

void TChild::MenuCopierSchemaEntier()
{
    // Field texts are brought up to date first, so the copied objects and the picture carry the
    // current field values.
    m_doc.Sch->ActualiserTexteChamp();
    TBlock& b = BlocPressePapier();
    // The old part goes whatever follows: a failed copy leaves nothing stale to paste.
    b.Clear();
    TTaille t;
    // What the sheet shows, so that the picture holds a name or a label's text at the edge.
    if (!CalculerEtendueDessinee(*m_doc.Sch, t, false)) {
        m_hote.AfficherErreurEtat(QStringLiteral("Taille non valide"));
        CollerBlocActif = false;
        m_hote.ShowItems(true);
        return;
    }
    // A margin of 800 model units is added on every side. For example, an extent of 1000 to 5000
    // in X gives a block from 200 to 5800.
    const TPoint a{t.Xmin - 800, t.Ymin - 800};
    const TPoint z{t.Xmax + 800, t.Ymax + 800};
    b.Creer(*m_doc.Sch, a, z, false, Accro);
    // An empty block only reports an error. A non-empty one sends its picture to the clipboard
    // before Dupliquer is called on it.
    if (b.IsVide())
        m_hote.AfficherErreurEtat(QStringLiteral("Ce bloc est vide"));
    else {
        CopierImageBloc(b, ModeleVersEcran(a), ModeleVersEcran(z));
        b.Dupliquer();
    }
    ActiverCollerBloc();
}

void TChild::ActiverCollerBloc()
{
    CollerBlocActif = true;
    m_hote.ShowItems(true);
}

void TChild::AjouterBloc(TBlock& B)
{
    m_doc.AjouterBloc(B);
}

void TChild::CopierImageBloc(TBlock& B, TPoint AP1, TPoint AP2)
{
    m_doc.Sch->ActualiserTexteChamp();
    // Both screen corners are turned into snapped model points and ordered into min and max, so
    // any drag direction works. For example, a=(3000,800) and z=(1000,2000) give min (1000,800)
    // and a picture of 2000 by 1200.
    const TPoint a = EcranVersModele(AP1, ga50);
    const TPoint z = EcranVersModele(AP2, ga50);
    const TPoint min{std::min(a.X, z.X), std::min(a.Y, z.Y)};
    const TPoint max{std::max(a.X, z.X), std::max(a.Y, z.Y)};
    // The picture starts at the rectangle's top-left corner.
    B.Deplacer({-min.X, -min.Y});
    ExporterVersPressePapier(ListesImageBloc(B, m_doc.ListT1, m_doc.ListT2), m_doc.Sch->FileName, max.X - min.X, max.Y - min.Y);
    B.Deplacer(min);
    // ListT1 and ListT2 were filled by ListesImageBloc for this picture only, and are emptied once
    // it is on the clipboard.
    m_doc.ListT1.Clear();
    m_doc.ListT2.Clear();
}
