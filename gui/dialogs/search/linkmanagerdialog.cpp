/*
 * Implements the link manager. TModeleDlg162 gathers the document's link records (images and files
 * linked from symbols) into ListEnr, builds a checkable list of distinct paths filtered by kind
 * and sheet set, and writes reports and operations into a journal. TDlg162 is the two-tab form
 * over it: the Information tab's nine check boxes choose which lists AfficherListes writes. On the
 * Opération tab, RemplirCLB rebuilds Items and the list widget in the same order, and LireCoches
 * copies check states back before an action reads Coches(). Copy, path removal and path change
 * first refuse an empty selection and same-named files from different folders. Path changes run
 * under the undo step of the caller's TSauverEtape and then rebuild the list. The sheet filter and
 * target folder are saved in the dialog file on destruction.
 */
#include "gui/dialogs/search/linkmanagerdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/fileoperation.h"
#include "core/platform/messages.h"
#include "core/platform/systemfolders.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/folderwidgets.h"
#include "gui/controls/formkit.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Colour and font styles shared by the count lines and headings that the reports write.
constexpr TColor BleuNombre162 = 0xFF0000;

const TFontStyles Gras162{fsBold};
const TFontStyles Italique162{fsItalic};

// Each list in the reports ends with its count and a blank line, e.g. "Nombre: 3".
void Nombre162(TJournal& J, int n)
{
    J.Texte(QStringLiteral("Nombre: ") + QString::number(n), BleuNombre162, Gras162);
    J.LigneVide();
}

// A path with either separator counts as having a folder. A bare name such as "plan.pdf" does not,
// and CheminTrouve then looks for it only beside the document.
bool AvecDossier162(const QString& AChemin)
{
    return AChemin.contains(QLatin1Char('\\')) || AChemin.contains(QLatin1Char('/'));
}

// Sort takes a three-way comparator (negative, zero, positive), not a less-than: folio 2 against
// folio 5 gives -1.
void TrierParFolio162(TListObjet& L)
{
    L.Sort([](const TObjet* a, const TObjet* b) {
        const int fa = static_cast<const TEnrLien*>(a)->Folio;
        const int fb = static_cast<const TEnrLien*>(b)->Folio;
        return fa < fb ? -1 : fa > fb ? 1 : 0;
    });
}

// Orders by path ignoring case, so "A.png" and "a.png" compare equal.
void TrierParFichier162(TListObjet& L)
{
    L.Sort([](const TObjet* a, const TObjet* b) {
        return QString::compare(static_cast<const TEnrLien*>(a)->Fichier, static_cast<const TEnrLien*>(b)->Fichier,
                                Qt::CaseInsensitive);
    });
}

// An entry without a symbol yields an empty name, which sorts before any named symbol.
QString NomSymbole162(const TObjet* o)
{
    const TSymbole* s = static_cast<const TEnrLien*>(o)->Symbole;
    return s ? s->Nom() : QString();
}

} // namespace

TModeleDlg162::TModeleDlg162(TSchema& ASch) : Sch(ASch)
{
    RemplirSetFolio(ASch.ListFo.Count(), SetFolioUser);
}

void TModeleDlg162::ConstruireListe()
{
    // Items is rebuilt from scratch and ListEnr collected again, so every item is appended
    // unchecked and earlier check marks are lost.
    Items.clear();
    ListEnr.Collecter(Sch);
    // Images come first, then linked files. Each kind is skipped when its filter (SelI, SelF) is
    // off, so with both off Items stays empty.
    for (const bool images : {true, false}) {
        if (images ? !SelI : !SelF)
            continue;
        TListObjet distincts;
        ListEnr.Distincts(images, distincts);
        for (TObjet* o : distincts) {
            const auto* e = static_cast<const TEnrLien*>(o);
            // Only the entry's Folio is tested against SetFolioUser, not the SetFolio it also
            // carries.
            if (!IsFolioValideDansSet(e->Folio, SetFolioUser))
                continue;
            Items.append({e->Fichier, images, e->Folio, e->SetFolio, false});
        }
    }
}

QString TModeleDlg162::TexteItem(const TItemLien& AItem)
{
    // The prefix shows the kind in the list: "[ I ] " for an image, "[ F ] " for a linked file.
    // Actions never parse it, because the path also travels in the item's data.
    return (AItem.Image ? QStringLiteral("[ I ] ") : QStringLiteral("[ F ] ")) + AItem.Chemin;
}

int TModeleDlg162::NbCoches() const
{
    return static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const TItemLien& i) { return i.Coche; }));
}

QStringList TModeleDlg162::Coches() const
{
    QStringList c;
    for (const TItemLien& i : Items)
        if (i.Coche)
            c.append(i.Chemin);
    return c;
}

void TModeleDlg162::CocherTout(bool ACoche)
{
    for (TItemLien& i : Items)
        i.Coche = ACoche;
}

QString TModeleDlg162::TexteNb() const
{
    // For example, 2 checked out of 7 items gives "[ 2 / 7 ]".
    return QStringLiteral("[ %1 / %2 ]").arg(NbCoches()).arg(Items.size());
}

QString TModeleDlg162::TexteSetF() const
{
    return QStringLiteral("Feuille: ") + DecrireSetFolio(SetFolioUser, 0, Sch.ListFo.Count());
}

bool TModeleDlg162::FiltragePartiel() const
{
    // The filtering is partial unless both kinds are on and the sheet set holds every sheet. With
    // 10 sheets and 9 selected, or with SelF off, it counts as partial and the panel shows.
    return !(SelI && SelF && NombreFolioDuSet(SetFolioUser) == Sch.ListFo.Count());
}

void TModeleDlg162::AfficherListes(const std::array<bool, 9>& ACases, TJournal& J)
{
    static const QString groupes[3] = {QStringLiteral("Liste des images"),
                                       QStringLiteral("Liste des fichiers liés ( Lien externe symbole )"),
                                       QStringLiteral("Liste des fichiers images")};
    static const QString legendes[9] = {
        QStringLiteral("Simple"), QStringLiteral("Triée par feuille"), QStringLiteral("Simple"),
        QStringLiteral("Triée par feuille"), QStringLiteral("Trié par symbole"), QStringLiteral("Triée par fichier lié"),
        QStringLiteral("Simple"), QStringLiteral("Triée par feuille"), QStringLiteral("Triée par fichier")};
    // Index k of legendes matches the dialog's Cases, and groupeDe maps each k to its heading: 0–1
    // images, 2–5 linked files, 6–8 image files.
    static const int groupeDe[9] = {0, 0, 1, 1, 1, 1, 2, 2, 2};
    // ListEnr is collected afresh, so the report shows the document as it is now rather than as of
    // the last list build.
    ListEnr.Collecter(Sch);
    J.EffacerTout();
    J.SetEnTete(QV, Sch.FileName, QStringLiteral("Gestionnaire de liens"));

    const auto feuille = [&](int AFolio) {
        J.Texte(QStringLiteral("Feuille") + QLatin1Char(' ') + Sch.TexteFolioPublic(AFolio), clBlack, Gras162);
    };
    // The images of the sheets, then of the title blocks, with a sheet line
    // before each new sheet when AParFeuille.
    const auto images = [&](bool AParFeuille) {
        // Each pass writes its own heading and count. The first pass keeps the images found in
        // Sch.ListLo; the second keeps those that are not.
        for (const bool cartouche : {false, true}) {
            J.Texte(cartouche ? QStringLiteral("Image (cartouche)") : QStringLiteral("Image (schéma)"), clBlack,
                    Gras162);
            TListObjet l;
            for (TObjet* o : ListEnr)
                if (auto* e = static_cast<TEnrLien*>(o); e->IsImage() && Sch.ListLo.IsDansListe(e->Image) != cartouche)
                    l.Add(e);
            // Only sheet images are sorted by folio. Title-block images keep their collected
            // order.
            if (!cartouche)
                TrierParFolio162(l);
            // -1 matches no sheet index, so when AParFeuille is set, the first entry always opens
            // with a sheet line.
            int derniere = -1;
            for (TObjet* o : l) {
                const auto* e = static_cast<const TEnrLien*>(o);
                if (AParFeuille && e->Folio != derniere)
                    feuille(e->Folio);
                derniere = e->Folio;
                J.Texte(e->Fichier);
            }
            Nombre162(J, l.Count());
        }
    };
    // ATri selects the order: 0 keeps the collected order, 1 sorts by sheet, 2 by file and 3 by
    // symbol name.
    const auto distincts = [&](bool AImages, bool AParFeuille, int ATri) {
        TListObjet l;
        ListEnr.Distincts(AImages, l);
        if (ATri == 1)
            TrierParFolio162(l);
        else if (ATri == 2)
            TrierParFichier162(l);
        else if (ATri == 3)
            l.Sort([](const TObjet* a, const TObjet* b) {
                return QString::compare(NomSymbole162(a), NomSymbole162(b), Qt::CaseInsensitive);
            });
        int derniere = -1;
        QString dernierNom;
        bool premier = true;
        for (TObjet* o : l) {
            const auto* e = static_cast<const TEnrLien*>(o);
            if (AParFeuille && e->Folio != derniere)
                feuille(e->Folio);
            derniere = e->Folio;
            // In symbol order, a bold symbol heading is written whenever the name changes,
            // ignoring case. premier forces the heading for the first entry, even though
            // dernierNom is still empty.
            if (ATri == 3 && (premier || NomSymbole162(e).compare(dernierNom, Qt::CaseInsensitive) != 0))
                J.Texte(e->Symbole->TexteInfo_sansGNF(5), clBlack, Gras162);
            dernierNom = NomSymbole162(e);
            premier = false;
            // Linked files in file order print the path in bold, then every symbol that uses it,
            // found by ListeSymbole. continue skips the plain path line below.
            if (ATri == 2 && !AImages) {
                J.Texte(e->Fichier, clBlack, Gras162);
                TListObjet usages;
                ListEnr.ListeSymbole(e->Fichier, usages);
                for (TObjet* u : usages)
                    if (const TSymbole* s = static_cast<const TEnrLien*>(u)->Symbole)
                        J.Texte(s->TexteInfo_sansGNF(5));
                continue;
            }
            J.Texte(e->Fichier);
            // Images in file order also list their sheets, worded in the singular when SetFolio
            // holds one sheet: "Sur la feuille" against "Sur les feuilles".
            if (ATri == 2 && AImages) {
                const bool une = NombreFolioDuSet(e->SetFolio) == 1;
                J.Texte((une ? QStringLiteral("  Sur la feuille: ") : QStringLiteral("  Sur les feuilles: ")) +
                        DecrireSetFolio(e->SetFolio, 0, Sch.ListFo.Count()));
            }
        }
        Nombre162(J, l.Count());
    };

    // The output order differs from the check boxes' order: first the two image lists, then the
    // three image-file lists, then the four linked-file lists. k indexes Cases, legendes and
    // groupeDe alike.
    for (const int k : {0, 1, 6, 7, 8, 2, 3, 4, 5}) {
        if (!ACases[static_cast<std::size_t>(k)])
            continue;
        J.SousTitre(groupes[groupeDe[k]], legendes[k]);
        switch (k) {
        case 0: images(false); break;
        case 1: images(true); break;
        case 6: distincts(true, false, 0); break;
        case 7: distincts(true, true, 0); break;
        case 8: distincts(true, false, 2); break;
        case 2: distincts(false, false, 1); break;
        case 3: distincts(false, true, 1); break;
        case 4: distincts(false, false, 3); break;
        // The remaining case is k = 5, linked files sorted by file.
        default: distincts(false, false, 2); break;
        }
    }
    J.TerminerFin(true);
    J.AllerALaFin();
}

// Writes the selection count, the kinds that are on and the sheet set as a preamble for Verifier,
// Copier and ChangerChemins. The count is correct only after the form has read the check marks
// back.
void TModeleDlg162::ChoixUtilisateur(TJournal& J) const
{
    J.Texte(QStringLiteral("Liste des choix utilisateurs"), clBlack, Gras162);
    J.Texte(QStringLiteral("Sélection: ") + TexteNb());
    J.Texte(QStringLiteral("Filtre: "), clBlack, Gras162);
    if (SelI)
        J.Texte(QStringLiteral("Image [ I ]"));
    if (SelF)
        J.Texte(QStringLiteral("Fichier lié [ F ]"));
    J.Texte(TexteSetF());
    J.LigneVide();
}

QString TModeleDlg162::CheminTrouve(const QString& AChemin) const
{
    // Every not-found case returns an empty string, which the callers test. An empty link is never
    // looked for.
    if (AChemin.isEmpty())
        return {};
    // A path with a folder is tried as given first, but it is accepted only if it resolves to an
    // absolute path naming an existing file.
    if (AvecDossier162(AChemin)) {
        // A relative path would be read from the current folder.
        const QString systeme = CheminFichierSysteme(AChemin);
        if (QFileInfo(systeme).isAbsolute() && QFileInfo(systeme).isFile())
            return QFileInfo(systeme).absoluteFilePath();
    }
    // A document never saved has no folder of its own: its files are looked
    // for where its Save As would start, never in the current folder.
    const QString dossier = DossierDuDocument(Sch.FileName);
    // Whatever the link's folder, its file name is then tried in the document's folder, so a link
    // to a file that was moved beside the document is still found.
    const QString voisin = CheminFichierSysteme(dossier + NomFichierLien(AChemin));
    return QFileInfo(voisin).isFile() ? QFileInfo(voisin).absoluteFilePath() : QString();
}

void TModeleDlg162::Verifier(TJournal& J)
{
    const QString operation = QStringLiteral("Vérification de la disponiblité des fichiers");
    J.EffacerTout();
    J.SetEnTete(QV, Sch.FileName, operation);
    J.InitErreurs(operation);
    J.SousTitre(operation, QStringLiteral("sur le poste de travail"));
    ChoixUtilisateur(J);
    J.Texte(QStringLiteral("Liste des fichiers à contrôler: "), clBlack, Gras162);
    QStringList disponibles;
    QStringList absents;
    const QStringList coches = Coches();
    for (const QString& c : coches) {
        J.Texte(c);
        const QString trouve = CheminTrouve(c);
        QString texte = c;
        // Only bare names get a folder appended: the folder where the file was found, or the
        // document's folder where it was looked for in vain. A path with a folder already shows
        // its own.
        if (!AvecDossier162(c)) {
            const QString dossier = !trouve.isEmpty()
                                        ? QFileInfo(trouve).absolutePath() + QLatin1Char('/')
                                        : DossierDuDocument(Sch.FileName);
            texte += QStringLiteral(" ( Dossier: ") + dossier + QStringLiteral(" )");
        }
        (trouve.isEmpty() ? absents : disponibles).append(texte);
    }
    // The first count covers all checked files. Each file then goes into exactly one of the two
    // lists below, so their counts add up to this one.
    Nombre162(J, static_cast<int>(coches.size()));
    J.Texte(QStringLiteral("Liste des fichiers disponibles: "), clBlack, Gras162);
    for (const QString& t : disponibles)
        J.Texte(t);
    Nombre162(J, static_cast<int>(disponibles.size()));
    J.Texte(QStringLiteral("Liste des fichiers non disponibles ( non trouvés ): "), clBlack, Gras162);
    for (const QString& t : absents)
        J.Texte(t);
    Nombre162(J, static_cast<int>(absents.size()));
    // A warning is recorded only when something is missing, so BilanErreurs reports it.
    if (!absents.isEmpty())
        J.AjouterAvertissement2(true, QStringLiteral("Certains fichiers sont non disponibles ( non trouvés )"),
                                QStringLiteral("Nombre de fichiers: ") + QString::number(absents.size()));
    J.BilanErreurs();
    J.TerminerFin(true);
}

QStringList TModeleDlg162::NomsEnCollision() const
{
    QStringList noms;
    const QStringList coches = Coches();
    // Each pair is compared once. Two checked paths collide when their file names match ignoring
    // case but the whole paths differ, e.g. "a/plan.pdf" and "b/PLAN.pdf". Each colliding name is
    // listed once.
    for (int i = 0; i < coches.size(); ++i)
        for (int j = i + 1; j < coches.size(); ++j) {
            const QString ni = NomFichierLien(coches[i]);
            if (ni.compare(NomFichierLien(coches[j]), Qt::CaseInsensitive) == 0 &&
                coches[i].compare(coches[j], Qt::CaseInsensitive) != 0 &&
                !noms.contains(ni, Qt::CaseInsensitive))
                noms.append(ni);
        }
    return noms;
}

bool TModeleDlg162::ControlerCollisions() const
{
    const QStringList noms = NomsEnCollision();
    // With no collision the action may go on. Otherwise the user is warned and false stops the
    // caller, because copying into one folder, or reducing links to names, would merge such files
    // into one.
    if (noms.isEmpty())
        return true;
    AfficherMessage(QStringLiteral("Des fichiers cochés de dossiers différents portent le même nom:\r\r") +
                        noms.join(QLatin1Char('\r')) +
                        QStringLiteral("\r\rIls seraient confondus en un seul fichier.\rL'action en cours est annulée."),
                    mtWarning, mbOK);
    return false;
}

bool TModeleDlg162::Copier(TJournal& J)
{
    const QString operation = QStringLiteral("Copie des fichiers");
    J.EffacerTout();
    J.SetEnTete(QV, Sch.FileName, operation);
    J.InitErreurs(operation);
    J.SousTitre(operation, QStringLiteral("Dossier cible: ") + DossierCible);
    ChoixUtilisateur(J);
    // op gathers the found files and copies them all to DossierCible in a single call to Execute.
    // Each source is the resolved path, not the link text.
    TShFileOP op;
    op.Operation = shCopy;
    op.Title = operation;
    op.Options = TShFlags{shAllowUndo, shSimpleProgress};
    op.Destination = CheminFichierSysteme(DossierCible);
    QStringList copies;
    for (const QString& c : Coches()) {
        const QString trouve = CheminTrouve(c);
        // Files that cannot be found are left out of both the copy and the copies list. Verifier
        // is where they get reported.
        if (trouve.isEmpty())
            continue;
        op.FilesList.append(trouve);
        copies.append(c);
    }
    J.Texte(QStringLiteral("Nombre de fichiers à copier: ") + QString::number(copies.size()));
    J.Texte(QStringLiteral("Dossier cible: ") + DossierCible);
    J.LigneVide();
    // sources keeps FilesList's order, so sources[i] is the found path of copies[i]. Both are
    // appended together above, which lets each source be matched against Faites() after Execute.
    const QStringList sources = op.FilesList;
    // If nothing was found, Execute is never called: the result counts as success and the copied
    // list is empty.
    const bool ok = op.FilesList.isEmpty() || op.Execute();
    if (ok) {
        // A file the user chose not to replace was not copied: it is not listed.
        J.Texte(QStringLiteral("Liste des fichiers copiés: "), clBlack, Gras162);
        for (qsizetype i = 0; i < copies.size(); ++i)
            if (op.Faites().contains(sources.at(i)))
                J.Texte(copies.at(i));
        J.LigneVide();
    } else
        J.AjouterAvertissement2(true, operation, QStringLiteral("Erreur lors de la copie des fichiers"));
    J.BilanErreurs();
    J.TerminerFin(true);
    return ok;
}

int TModeleDlg162::ChangerChemins(int AMode, const TSauverEtape& ASauver, TJournal& J)
{
    // Mode 1 strips the folder from the links; mode 2 points them to DossierCible.
    const QString operation = AMode == 1 ? QStringLiteral("Suppression des chemins des liens")
                                         : QStringLiteral("Modification des chemins des liens");
    const QStringList coches = Coches();
    J.EffacerTout();
    J.SetEnTete(QV, Sch.FileName, operation);
    // The undo snapshot is taken before any link changes, and only when a saver was given. Valider
    // is called on it after the last link has changed.
    std::unique_ptr<TEtapeEdition> etape = ASauver ? ASauver(operation) : nullptr;
    J.InitErreurs(operation);
    J.SousTitre(operation, QStringLiteral("Nombre de fichiers: ") + QString::number(coches.size()));
    if (AMode == 2) {
        J.Texte(QStringLiteral("Dossier de destination: ") + DossierCible, clBlack, Gras162);
        J.LigneVide();
    }
    ChoixUtilisateur(J);
    int changes = 0;
    for (const QString& ancien : coches) {
        // Mode 1 keeps only the file name; mode 2 prefixes DossierCible to it as it stands. For
        // example, "a/plan.pdf" becomes "plan.pdf" in mode 1, or DossierCible + "plan.pdf" in mode
        // 2.
        const QString nouveau = AMode == 1 ? NomFichierLien(ancien) : DossierCible + NomFichierLien(ancien);
        J.Texte(ancien, clBlack, Gras162);
        J.Texte(QStringLiteral("  Ancien lien: ") + ancien);
        J.Texte(QStringLiteral("  Nouveau lien: ") + nouveau);
        TListObjet images;
        TListObjet symboles;
        // ModifierLien fills images and symboles with the objects it changed. Here they only feed
        // the report and the count.
        Sch.ModifierLien(ancien, nouveau, images, symboles);
        if (images.IsNotVide()) {
            J.Texte(QStringLiteral("   Images concernées: "), clBlack, Italique162);
            std::vector<std::pair<int, QString>> lignes;
            // Title-block images are found sheet by sheet through each folio's LCartoucheLog, so
            // their sheet is the loop's f. Sheet images carry their own Folio.
            for (int f = 0; f < Sch.ListFo.Count(); ++f)
                for (int i = 0; i < Sch.GetFolio(f)->LCartoucheLog.Count(); ++i)
                    if (images.IsDansListe(Sch.GetFolio(f)->LCartoucheLog.LogoQV(i)))
                        lignes.emplace_back(f, Sch.GetFolio(f)->LCartoucheLog.LogoQV(i)->Fichier);
            for (TObjet* o : images)
                if (Sch.ListLo.IsDansListe(o))
                    lignes.emplace_back(static_cast<TLogoQV*>(o)->Folio, static_cast<TLogoQV*>(o)->Fichier);
            // stable_sort by sheet keeps each sheet's title-block lines before its sheet-image
            // lines, in the order they were gathered.
            std::stable_sort(lignes.begin(), lignes.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [f, fichier] : lignes)
                J.Texte(QStringLiteral("   Feuille ") + QString::number(f + 1) + QStringLiteral(": ") + fichier,
                        clBlack, Italique162);
        }
        if (symboles.IsNotVide()) {
            J.Texte(QStringLiteral("   Symboles concernés: "), clBlack, Italique162);
            symboles.Sort([](const TObjet* a, const TObjet* b) {
                const int fa = static_cast<const TSymbole*>(a)->Folio();
                const int fb = static_cast<const TSymbole*>(b)->Folio();
                return fa < fb ? -1 : fa > fb ? 1 : 0;
            });
            const TSymbole* precedent = nullptr;
            for (TObjet* o : symboles) {
                const auto* s = static_cast<const TSymbole*>(o);
                // A symbol whose two links were the same file is told once.
                if (s == precedent)
                    continue;
                precedent = s;
                // Sheets are numbered from 1 in the report, hence Folio() + 1, as for images
                // above.
                J.Texte(QStringLiteral("   Feuille ") + QString::number(s->Folio() + 1) + QStringLiteral(": ") +
                            s->TexteInfo_sansGNF(5),
                        clBlack, Italique162);
            }
        }
        // changes counts paths that touched at least one image or symbol, not the objects
        // themselves: a path used by 4 symbols adds 1.
        if (images.IsNotVide() || symboles.IsNotVide())
            ++changes;
        J.LigneVide();
    }
    if (etape)
        etape->Valider();
    // Items is rebuilt because the changed links now read differently. The form refills its list
    // widget afterwards.
    ConstruireListe();
    J.Texte(QStringLiteral("Nombre: ") + QString::number(changes), BleuNombre162, Gras162);
    J.BilanErreurs();
    J.TerminerFin(true);
    J.AllerALaFin();
    FichierSale = true;
    return changes;
}

// --- The form -----------------------------------------------------------------

TDlg162::TDlg162(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(ASch), m_sauver(std::move(ASauver)),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg162"));
    setWindowTitle(QStringLiteral("Gestionnaire de liens"));
    auto* principal = new QVBoxLayout(this);
    JPP = new QTabWidget(this);
    JPP->setObjectName(QStringLiteral("JPP"));
    principal->addWidget(JPP, 1);

    // "Information": the lists written into the journal.
    auto* info = new QWidget;
    auto* li = new QVBoxLayout(info);
    // groupe creates one named check box per pair and stores it in Cases from index debut. The
    // three calls therefore fill Cases 0–1, 2–5 and 6–8, the indexes AfficherListes uses.
    const auto groupe = [&](const QString& titre, std::initializer_list<std::pair<const char*, QString>> cases,
                            std::size_t debut) {
        auto* g = new QGroupBox(titre, info);
        auto* lg = new QVBoxLayout(g);
        std::size_t k = debut;
        for (const auto& [nom, texte] : cases) {
            Cases[k] = CaseNommee(g, QLatin1String(nom), texte);
            lg->addWidget(Cases[k]);
            ++k;
        }
        li->addWidget(g);
    };
    groupe(QStringLiteral("Liste des images"),
           {{"CBI1", QStringLiteral("Simple")}, {"CBI2", QStringLiteral("Triée par feuille")}}, 0);
    groupe(QStringLiteral("Liste des fichiers liés ( Lien externe symbole )"),
           {{"CBF1", QStringLiteral("Simple")},
            {"CBF2", QStringLiteral("Triée par feuille")},
            {"CBF3", QStringLiteral("Trié par symbole")},
            {"CBF4", QStringLiteral("Triée par fichier lié")}},
           2);
    groupe(QStringLiteral("Liste des fichiers images"),
           {{"CBFI1", QStringLiteral("Simple")},
            {"CBFI2", QStringLiteral("Triée par feuille")},
            {"CBFI3", QStringLiteral("Triée par fichier")}},
           6);
    // The named members alias the same boxes that Cases holds.
    CBI1 = Cases[0];
    CBI2 = Cases[1];
    CBF1 = Cases[2];
    CBF2 = Cases[3];
    CBF3 = Cases[4];
    CBF4 = Cases[5];
    CBFI1 = Cases[6];
    CBFI2 = Cases[7];
    CBFI3 = Cases[8];
    auto* boutonsInfo = new QHBoxLayout;
    auto* afficher = BoutonNomme(info, QStringLiteral("BtnAfficher"), QStringLiteral("Afficher les listes"));
    auto* raz = BoutonNomme(info, QStringLiteral("BtnRaz"), QStringLiteral("Raz"));
    boutonsInfo->addWidget(afficher);
    boutonsInfo->addWidget(raz);
    boutonsInfo->addStretch();
    li->addLayout(boutonsInfo);
    li->addStretch();
    JPP->addTab(info, QStringLiteral("Information"));

    // "Opération": the distinct files and what can be done with them.
    auto* op = new QWidget;
    auto* lo = new QVBoxLayout(op);
    auto* filtre = new QHBoxLayout;
    CBSelI = CaseNommee(op, QStringLiteral("CBSelI"), QStringLiteral("Image [ I ]"));
    CBSelF = CaseNommee(op, QStringLiteral("CBSelF"), QStringLiteral("Fichier lié [ F ]"));
    CBSelI->setChecked(true);
    CBSelF->setChecked(true);
    auto* sb200 = new QToolButton(op);
    sb200->setObjectName(QStringLiteral("SB200"));
    sb200->setText(QStringLiteral("F..."));
    sb200->setToolTip(QStringLiteral("Filtrer selon la feuille"));
    LabSetF = new TLibelle(op);
    LabSetF->setObjectName(QStringLiteral("LabSetF"));
    PanSetF = new TLibelle(QStringLiteral("Filtrage partiel"), op);
    PanSetF->setObjectName(QStringLiteral("PanSetF"));
    PanSetF->setStyleSheet(QStringLiteral("background-color: #FFAA00; font-weight: bold;"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBSelI, CBSelF, sb200, LabSetF, PanSetF})
        filtre->addWidget(w);
    filtre->addStretch();
    lo->addLayout(filtre);
    CLB = new QListWidget(op);
    CLB->setObjectName(QStringLiteral("CLB"));
    lo->addWidget(CLB, 1);
    auto* bas = new QHBoxLayout;
    LabNb = new TLibelle(op);
    LabNb->setObjectName(QStringLiteral("LabNb"));
    auto* tous = BoutonNomme(op, QStringLiteral("BtnTous"), QStringLiteral("Tous"));
    auto* aucun = BoutonNomme(op, QStringLiteral("BtnAucun"), QStringLiteral("Aucun"));
    bas->addWidget(LabNb);
    bas->addWidget(tous);
    bas->addWidget(aucun);
    bas->addStretch();
    lo->addLayout(bas);
    auto* actions = new QHBoxLayout;
    auto* fichiers = new QGroupBox(QStringLiteral("Fichiers"), op);
    auto* lf = new QHBoxLayout(fichiers);
    auto* ouvrir = BoutonNomme(fichiers, QStringLiteral("BtnOuvrir"), QStringLiteral("Ouvrir"));
    auto* copier = BoutonNomme(fichiers, QStringLiteral("BtnCopier"), QStringLiteral("Copier"));
    auto* verifier = BoutonNomme(fichiers, QStringLiteral("BtnVerifier"), QStringLiteral("Vérifier"));
    for (QPushButton* b : {ouvrir, copier, verifier})
        lf->addWidget(b);
    auto* liens = new QGroupBox(QStringLiteral("Chemins des liens"), op);
    auto* ll = new QHBoxLayout(liens);
    auto* supprimer = BoutonNomme(liens, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"));
    auto* modifier = BoutonNomme(liens, QStringLiteral("BtnModifier"), QStringLiteral("Modifier"));
    ll->addWidget(supprimer);
    ll->addWidget(modifier);
    actions->addWidget(fichiers);
    actions->addWidget(liens);
    lo->addLayout(actions);
    JPP->addTab(op, QStringLiteral("Opération"));

    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    bb->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Aide"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(bb, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(1, QStringLiteral("Dlg162_GestionnaireDeLiens")); });
    principal->addWidget(bb);

    connect(afficher, &QPushButton::clicked, this, [this] { AfficherListes(); });
    // Raz only unchecks the nine list boxes; it leaves the journal as it is.
    connect(raz, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Cases)
            c->setChecked(false);
    });
    // The Opération tab (index 1) is refilled on every visit, which also clears its check marks.
    connect(JPP, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            RemplirCLB();
    });
    // m_remplissage is true while RemplirCLB or cocher set check states, so those bulk changes do
    // not re-read the whole list once per item.
    connect(CLB, &QListWidget::itemChanged, this, [this] {
        if (!m_remplissage) {
            LireCoches();
            LabNb->setText(m_modele.TexteNb());
        }
    });
    connect(CLB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { OuvrirItem(CLB->row(i)); });
    // Tous and Aucun set the model first, then the widget under m_remplissage, so both agree
    // without itemChanged echoing back.
    const auto cocher = [this](bool ACoche) {
        m_modele.CocherTout(ACoche);
        m_remplissage = true;
        for (int i = 0; i < CLB->count(); ++i)
            CLB->item(i)->setCheckState(ACoche ? Qt::Checked : Qt::Unchecked);
        m_remplissage = false;
        LabNb->setText(m_modele.TexteNb());
    };
    connect(tous, &QPushButton::clicked, this, [cocher] { cocher(true); });
    connect(aucun, &QPushButton::clicked, this, [cocher] { cocher(false); });
    // Toggling a kind filter rebuilds the list and drops every check mark.
    for (QCheckBox* c : {CBSelI, CBSelF})
        connect(c, &QCheckBox::toggled, this, [this] { RemplirCLB(); });
    connect(sb200, &QToolButton::clicked, this, [this] { FiltrerFeuilles(); });
    connect(ouvrir, &QPushButton::clicked, this, [this] { Ouvrir(); });
    connect(copier, &QPushButton::clicked, this, [this] { Copier(); });
    connect(verifier, &QPushButton::clicked, this, [this] { Verifier(); });
    connect(supprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
    connect(modifier, &QPushButton::clicked, this, [this] { Modifier(); });
}

TDlg162::~TDlg162()
{
    // The state is saved on destruction, whichever button closed the dialog, together with the
    // sheet filter and the target folder.
    SauverDialogue(this, m_fichierDialogues, false);
    SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("setfolio"), EcrireSetFolio(m_modele.SetFolioUser));
    SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("path"), m_modele.DossierCible);
}

void TDlg162::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show loads the state and fills the list. Later shows keep the current filter
    // and check marks.
    if (m_montre)
        return;
    m_montre = true;
    // SetFolioUser is prepared for the current sheet count before the saved state and the default
    // sheet set are read into it.
    RemplirSetFolio(m_modele.Sch.ListFo.Count(), m_modele.SetFolioUser);
    ChargerDialogue(this, m_fichierDialogues, false);
    LireSetFolioDefaut(objectName(), m_fichierDialogues, m_modele.Sch.Dive.FActif, m_modele.SetFolioUser);
    QString dossier;
    ChargerTexteDialogue(this, m_fichierDialogues, QStringLiteral("path"), dossier,
                         CheminDossierSpecial(46));
    // The target folder read from the dialog file becomes the model's starting folder for Copier
    // and Modifier.
    m_modele.DossierCible = dossier;
    RemplirCLB();
}

void TDlg162::RemplirCLB()
{
    // The kind filters are read from the boxes before building, so ConstruireListe uses what the
    // form shows.
    m_modele.SelI = CBSelI->isChecked();
    m_modele.SelF = CBSelF->isChecked();
    m_modele.ConstruireListe();
    m_remplissage = true;
    CLB->clear();
    for (const TItemLien& i : m_modele.Items) {
        auto* item = new QListWidgetItem(TModeleDlg162::TexteItem(i), CLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The whole path travels with the item, never read back from its text.
        item->setData(Qt::UserRole, i.Chemin);
    }
    m_remplissage = false;
    LabNb->setText(m_modele.TexteNb());
    LabSetF->setText(m_modele.TexteSetF());
    PanSetF->setVisible(m_modele.FiltragePartiel());
}

void TDlg162::LireCoches()
{
    // The loop stops at the shorter of the widget and Items. Row i maps to Items[i] because
    // RemplirCLB adds them in the same order.
    for (int i = 0; i < CLB->count() && i < m_modele.Items.size(); ++i)
        m_modele.Items[i].Coche = CLB->item(i)->checkState() == Qt::Checked;
}

bool TDlg162::AuMoinsUn()
{
    // Check states are read back first, so NbCoches and later calls to Coches() reflect the
    // widget.
    LireCoches();
    if (m_modele.NbCoches() > 0)
        return true;
    AfficherMessage(QStringLiteral("Il faut cocher au minimum un fichier."), mtWarning, mbOK);
    return false;
}

void TDlg162::FiltrerFeuilles()
{
    // The sheet chooser starts from the current set and allows all sheets or several. Cancel
    // leaves the filter unchanged.
    TDlg115 d(m_modele.Sch, this);
    d.SetFolio = m_modele.SetFolioUser;
    d.AutoriserSelectionDeTous = true;
    d.ImposerSelectionUnSeul = false;
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    m_modele.SetFolioUser = d.SetFolio;
    RemplirCLB();
}

void TDlg162::AfficherListes()
{
    std::array<bool, 9> cases{};
    for (std::size_t k = 0; k < 9; ++k)
        cases[k] = Cases[k]->isChecked();
    // The chosen lists are written into the shared HTML journal, which the model clears first.
    m_modele.AfficherListes(cases, HTMLJournal());
}

void TDlg162::OuvrirItem(int ARow)
{
    // A row outside the list is reported rather than read.
    if (ARow < 0 || ARow >= CLB->count()) {
        AfficherMessage(QStringLiteral("Aucun fichier sélectionné."), mtWarning, mbOK);
        return;
    }
    // The path comes from UserRole, not from the item's prefixed text.
    const QString chemin = CLB->item(ARow)->data(Qt::UserRole).toString();
    const QString trouve = m_modele.CheminTrouve(chemin);
    if (trouve.isEmpty()) {
        // A link that cannot be resolved is passed as it stands to VerifierFichierExiste instead
        // of being opened.
        VerifierFichierExiste(chemin);
        return;
    }
    OuvrirLienDocument(trouve);
}

void TDlg162::Ouvrir()
{
    if (!AuMoinsUn())
        return;
    const int n = m_modele.NbCoches();
    // More than five checked files prompt for confirmation first; five or fewer open at once. Each
    // file is resolved the way OuvrirItem does it.
    if (n > 5 &&
        AfficherMessage(QStringLiteral("Ouvrir TOUS les fichiers sélectionnés( ") + QString::number(n) +
                            QStringLiteral(" ) ?"),
                        mtConfirmation, mbYesNo) != mrYes)
        return;
    for (const QString& c : m_modele.Coches()) {
        const QString trouve = m_modele.CheminTrouve(c);
        if (trouve.isEmpty())
            VerifierFichierExiste(c);
        else
            OuvrirLienDocument(trouve);
    }
}

void TDlg162::Verifier()
{
    if (AuMoinsUn())
        m_modele.Verifier(HTMLJournal());
}

void TDlg162::Copier()
{
    if (!AuMoinsUn() || !m_modele.ControlerCollisions())
        return;
    int resultat = 0;
    const QString dossier = SelectionnerDir(this, m_modele.DossierCible, true, resultat,
                                            QStringLiteral("Sélectionner le dossier de destination"));
    // Only resultat 1 accepts the chosen folder. Any other value returns and leaves DossierCible
    // unchanged.
    if (resultat != 1)
        return;
    m_modele.DossierCible = dossier;
    m_modele.Copier(HTMLJournal());
}

void TDlg162::Supprimer()
{
    if (!AuMoinsUn() || !m_modele.ControlerCollisions())
        return;
    // AuMoinsUn guarantees at least one checked path, so first() always has an example to show:
    // "a/plan.pdf" becoming "plan.pdf".
    const QString p = m_modele.Coches().first();
    if (AfficherMessage(QStringLiteral("Les liens des fichiers sélectionnés vont être supprimés\rdans les images "
                                       "et/ou les symboles du schéma.\r\rExemple: \rAncien lien: ") +
                            p + QStringLiteral("\rNouveau lien: ") + NomFichierLien(p) +
                            QStringLiteral("\r\rPoursuivre  ?"),
                        mtConfirmation, mbYesNo) != mrYes)
        return;
    // With an empty m_sauver, ChangerChemins changes the links without an undo step. RemplirCLB
    // then rebuilds the widget from the new paths, all unchecked.
    m_modele.ChangerChemins(1, m_sauver, HTMLJournal());
    RemplirCLB();
}

void TDlg162::Modifier()
{
    if (!AuMoinsUn() || !m_modele.ControlerCollisions())
        return;
    const QString p = m_modele.Coches().first();
    if (AfficherMessage(QStringLiteral("Les liens des fichiers sélectionnés vont être modifiés\rdans les images "
                                       "et/ou les symboles du schéma.\r\rExemple: \rAncien lien: ") +
                            p + QStringLiteral("\rNouveau lien: [ Dossier de destination ] \\ ") + NomFichierLien(p) +
                            QStringLiteral("\r\rPoursuivre  ?"),
                        mtConfirmation, mbYesNo) != mrYes)
        return;
    // The folder is chosen after the confirmation, so cancelling either one leaves every link
    // untouched.
    int resultat = 0;
    const QString dossier = SelectionnerDir(this, m_modele.DossierCible, false, resultat,
                                            QStringLiteral("Sélectionner le dossier de destination"));
    if (resultat != 1)
        return;
    m_modele.DossierCible = dossier;
    m_modele.ChangerChemins(2, m_sauver, HTMLJournal());
    RemplirCLB();
}
