/*
 * Turns a table into one worksheet and saves it where the user chooses. ExporterCellulesXLS fills
 * a temporary TCAOGrid from its callback and passes it to ExporterGrilleXLS. That function builds
 * the sheet with AjouterFeuilleGrille, proposes a path with PropositionExport, and hands both to
 * EnregistrerFeuille. EnregistrerFeuille gets the final path from the replaceable
 * DemanderFichierExport hook, picks the .xls or .xlsx writer from the extension, and reports a
 * write failure to the user. The only shared state is that hook, which defaults to the modal save
 * dialog below.
 */
#include "gui/controls/exportgrille.h"

#include "core/foundation/classeurxls.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/valuenames.h"
#include "core/platform/messages.h"
#include "gui/controls/caogrid.h"
#include "gui/platform/dialoguesauver.h"

#include <QFileInfo>

namespace {

// The test ignores case, so "Plan.XLS" counts, while "Plan.xlsx" does not because it ends in "x".
bool FormatXLS(const QString& AFichier)
{
    return AFichier.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive);
}

QString DemanderFichierExportModal(QWidget* AParent, const QString& AProposition)
{
    // The filter starts on the .xlsx entry and its address goes to the dialog; it is read back
    // after the dialog closes to choose the extension to add.
    QString filtre = FiltresExport().first();
    const QString fichier =
        DemanderFichierSauver(AParent, QString(), AProposition, FiltresExport().join(QStringLiteral(";;")), &filtre);
    if (fichier.isEmpty())
        return fichier;
    // The extension of the chosen format is added once the name is chosen:
    // the file written is asked about too when it is another one.
    const QString complet = AvecExtensionDuFiltre(fichier, filtre);
    // The replace question is asked here only when an extension was appended. For example, "Plan"
    // typed under the .xls filter becomes "Plan.xls", and declining the replacement answers empty,
    // as a cancel does.
    if (complet != fichier && !RemplacementAccepte(complet))
        return QString();
    return complet;
}

} // namespace

// The default hook is the modal dialog; any callable with the same signature can replace it.
TDemanderFichierExport DemanderFichierExport = DemanderFichierExportModal;

QStringList FiltresExport()
{
    return {QStringLiteral("Classeur Excel (*.xlsx)"), QStringLiteral("Classeur Excel 97-2003 (*.xls)")};
}

// A name already ending in either extension is kept, whatever its case. "(*.xlsx)" does not
// contain "(*.xls)", so "Plan" becomes "Plan.xls" only under the 97-2003 filter and "Plan.xlsx"
// otherwise.
QString AvecExtensionDuFiltre(const QString& AFichier, const QString& AFiltre)
{
    if (FormatXLS(AFichier) || AFichier.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return AFichier;
    return AFichier + (AFiltre.contains(QLatin1String("(*.xls)")) ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));
}

void AjouterFeuilleGrille(TFeuilleExport& AFeuille, const TCAOGrid& AGrille, bool ACommeTexte)
{
    for (int r = 0; r < AGrille.RowCount(); ++r) {
        TLigneExport ligne;
        for (int c = 0; c < AGrille.ColCount(); ++c) {
            // Row 0 holds the titles, so it is copied as text even in a check-box column.
            const QString t = (r > 0 && AGrille.GetColonne(c) == ncBool)
                                  ? TexteBooleen(AGrille.GetBoolCells(c, r), 2)
                                  : AGrille.Cells(c, r);
            AjouterCelluleExport(ligne, t, ACommeTexte);
        }
        AFeuille.Lignes.append(ligne);
    }
}

QString PropositionExport(const QString& AFileName, const QString& ADossier)
{
    if (AFileName.isEmpty())
        return DossierDonneesCommun() + QStringLiteral("Tableau exporté.xlsx");
    // Backslashes become slashes so QFileInfo finds the base name on every platform.
    // completeBaseName drops only the last suffix, so "C:\Plans\Etage.v2.cao" gives
    // "Etage.v2.xlsx".
    const QFileInfo f(QString(AFileName).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString dossier = ADossier.isEmpty() ? DossierDuDocument(AFileName) : ADossier;
    return dossier + f.completeBaseName() + QStringLiteral(".xlsx");
}

QString EnregistrerFeuille(const TFeuilleExport& AFeuille, const QString& AProposition, QWidget* AParent)
{
    // The hook may answer a path with neither extension, for instance from a test; that path is
    // then written as .xlsx.
    QString fichier = DemanderFichierExport(AParent, AProposition);
    if (fichier.isEmpty())
        return QString();
    // The older format when its extension was chosen, else the newer one.
    const bool xls = FormatXLS(fichier);
    if (!xls && !fichier.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        fichier += QStringLiteral(".xlsx");
    QString erreur;
    // On failure the writer's error text goes into the message, and the empty answer tells the
    // caller nothing was written.
    if (!(xls ? EcrireClasseurXLS(AFeuille, fichier, erreur) : EcrireClasseurXLSX(AFeuille, fichier, erreur))) {
        AfficherMessage(QStringLiteral("Erreur lors de l'écriture du fichier\r") + fichier + QStringLiteral("\r") + erreur,
                        mtWarning, mbOK);
        return QString();
    }
    return fichier;
}

QString ExporterGrilleXLS(const TCAOGrid& AGrille, const QString& AFileName, QWidget* AParent)
{
    TFeuilleExport feuille;
    // false keeps the cells typed rather than forcing them all to text.
    AjouterFeuilleGrille(feuille, AGrille, false);
    return EnregistrerFeuille(feuille, PropositionExport(AFileName), AParent);
}

QString ExporterCellulesXLS(int AColonnes, int ALignes, const std::function<QString(int, int)>& ACellule,
                            const QString& AFileName, QWidget* AParent)
{
    // ACellule is called once per cell, row by row, before the export starts.
    TCAOGrid grille;
    grille.NombreColonne(AColonnes);
    grille.SetRowCount(ALignes);
    for (int r = 0; r < ALignes; ++r)
        for (int c = 0; c < AColonnes; ++c)
            grille.SetCells(c, r, ACellule(c, r));
    return ExporterGrilleXLS(grille, AFileName, AParent);
}
