/*
 * Gathers several whole-document tools in one dialog whose tree picks one of four stacked pages:
 * size, rotation, colour and counter operations applied on OK, saving every symbol to its own
 * file, exporting chosen sheets as PNG images, and refreshing updatable date fields. TModeleDlg122
 * does the work on the document and writes the journal it is given, while TDlg122 reads the
 * widgets into it. The symbol save, the PNG export and the date refresh run at once from their
 * buttons; the operations of the first page wait for OK and a confirmation. The widgets' state is
 * read from an ini file at the first show and written back when the dialog is destroyed.
 */
#include "gui/dialogs/sheets/wholedocumentdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/foundation/options.h"
#include "core/foundation/policesignes.h"
#include "core/foundation/textsfilenames.h"
#include "core/foundation/version.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "core/render/apercufolio.h"
#include "gui/controls/attente.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString LegendeDlg122 = QStringLiteral("Modifier & Exporter le schéma");

QString CheminDossier122(const QString& ADossier)
{
    return CheminFichierSysteme(ADossier);
}

// Empty text stays empty, and a path already ending in either separator is kept; any other gets
// '/', so "C:/doc" gives "C:/doc/".
QString AvecSeparateur122(const QString& ADossier)
{
    if (ADossier.isEmpty() || ADossier.endsWith(QLatin1Char('\\')) || ADossier.endsWith(QLatin1Char('/')))
        return ADossier;
    return ADossier + QLatin1Char('/');
}
} // namespace

QSize TaillePngFolio(const TFolio& F, int N, TTaillePng AMode)
{
    // r is used as width over height: with r = 1.5 and N = 3000, tpLargeur gives 3000 x 2000 and
    // tpHauteur 4500 x 3000, each rounded to the nearest pixel.
    const double r = F.RapportDimXY();
    switch (AMode) {
    case tpLargeur:
        return {N, static_cast<int>(std::nearbyint(N / r))};
    case tpHauteur:
        return {static_cast<int>(std::nearbyint(r * N)), N};
    // Any other mode takes the size of the sheet's own preview canvas for N.
    default: {
        const TPoint p = F.SetDimCanvasApercu(N);
        return {p.X, p.Y};
    }
    }
}

QString NomFichierPngFolio(const QString& ADocument, int AFolio, const QString& ANom)
{
    QString nom;
    // Control characters, DEL and both slashes become '_', so the sheet name cannot add a folder
    // level: "A/B" becomes "A_B".
    for (const QChar c : ANom)
        nom += (c.unicode() < 32 || c.unicode() == 127 || c == QLatin1Char('/') || c == QLatin1Char('\\'))
                   ? QLatin1Char('_')
                   : c;
    // Repeated until none is left: "a...b" gives "a_.b".
    while (nom.contains(QStringLiteral("..")))
        nom.replace(QStringLiteral(".."), QStringLiteral("_"));
    // Sheets are numbered from 1 in the name, so index 0 is written through TexteDeuxChiffres(1).
    return ADocument + QStringLiteral(" - ") + QStringLiteral("Feuille") + QStringLiteral(" ") + TexteDeuxChiffres(AFolio + 1)
           + QStringLiteral(" ") + QStringLiteral("( ") + nom + QStringLiteral(" )") + QStringLiteral(".png");
}

// --- Model --------------------------------------------------------------------

TModeleDlg122::TModeleDlg122(TSchema& ASch, TJournal& AJournal) : Sch(ASch), Journal(AJournal)
{
    // The colour panel starts from the stored option colour.
    CouleurSymboles = OptionCAO.Couleur[1];
}

QString TModeleDlg122::QuestionOperations() const
{
    QString q = QStringLiteral("Le schéma va subir les opérations demandées:\r\r");
    // Lines come in this fixed order, and only for the boxes that are checked.
    const std::pair<bool, QString> ops[] = {{Diviser, QStringLiteral("Diviser la taille par 2")},
                                            {Multiplier, QStringLiteral("Multiplier la taille par 2")},
                                            {Tourner, QStringLiteral("Tourner de 90° par rapport à l'origine")},
                                            {Couleur, QStringLiteral("Modifier la couleur de tous les symboles")},
                                            {RAZ, QStringLiteral("Remettre à 0 le compteur horaire")}};
    for (const auto& [coche, texte] : ops)
        if (coche)
            q += QStringLiteral(" - ") + texte + QStringLiteral("\r");
    return q + QStringLiteral("\r\rPoursuivre  ?");
}

void TModeleDlg122::Appliquer(const TSauverEtape& ASauver, const QString& ALegende)
{
    // Every operation shares this one step, which is validated after the last of them.
    auto etape = ASauver(ALegende);
    if (Diviser || Multiplier) {
        // A refused resize warns, but the other checked operations still run.
        if (Sch.ListS.ChangerTailleOK())
            // Both boxes checked enlarge once.
            Sch.Agrandir(2, Multiplier, dirHV);
        else
            AfficherMessage(QStringLiteral("La taille de ce schéma ne peut être modifiée:\rCertains symboles sont à leur "
                                           "taille limite."),
                            mtWarning, mbOK);
    }
    // The document's rotation turns the fields with their symbols and stacks
    // the visible ones under the name again; the names stay where the user put
    // them, turned, and hidden fields keep their place.
    if (Tourner)
        Sch.Tourner(Sch.Dive.Origine, 90);
    if (Couleur)
        Sch.ModifierColorSymbole(CouleurSymboles);
    if (RAZ)
        Sch.Compteur.Compteur = 0;
    etape->Valider();
    // Set even when the resize was refused.
    FichierSale = true;
}

QString TModeleDlg122::NomSymbole(int AIndex, int AChoix) const
{
    const auto* s = Sch.ListS.Item<TSymbole>(AIndex);
    // Choice 3 uses the symbol's original file name; any other choice is clamped to field 1 or 2,
    // so 0 reads field 1 and 5 reads field 2.
    QString nom = AChoix == 3 ? s->Divers.Fichier.Fichier : s->Champ[std::clamp(AChoix, 1, 2)].Text;
    // A symbol with no name falls back to its index, such as "7".
    if (nom.isEmpty())
        nom = QString::number(AIndex);
    return nom;
}

bool TModeleDlg122::SauverSymboles(const QString& ADossier, int AChoix, QStringList& AEcrits, int& AInvalides)
{
    // Outputs and journal are reset before any check, so a refused folder leaves them empty.
    AEcrits.clear();
    AInvalides = 0;
    Journal.EffacerTout();
    Journal.SetEnTete(QV, Sch.FileName, QStringLiteral("Sauvegarde des symboles"));
    const QString dossier = AvecSeparateur122(ADossier);
    // An empty field names no folder: it is told as such.
    if (dossier.isEmpty())
        return VerifierDossierExiste(dossier);
    // A folder that does not exist stops the save before any file is written.
    if (!QFileInfo(CheminDossier122(dossier)).isDir()) {
        AfficherMessage(dossier + QStringLiteral(": Dossier inexistant"), mtWarning, mbOK);
        return false;
    }
    Journal.Titre(QStringLiteral("Dossier de sauvegarde"), dossier);
    for (int i = 0; i < Sch.ListS.Count(); ++i) {
        auto* s = Sch.ListS.Item<TSymbole>(i);
        QString nom = NomSymbole(i, AChoix);
        QString raison;
        // The name is checked without its ".xsy" end, which is added afterwards when it is
        // missing.
        if (!NomFichierValide(nom.endsWith(QStringLiteral(".xsy")) ? nom.chopped(4) : nom, raison)) {
            Journal.Texte(TexteVuChamp(s->Champ[1]) + QStringLiteral("--> ") + nom + QStringLiteral(": ")
                              + QStringLiteral("Nom de fichier non valide") + QStringLiteral(": ") + raison,
                          clRed, TFontStyles{fsBold});
            // An invalid name is logged in red and counted, and the next symbol is tried.
            ++AInvalides;
            continue;
        }
        if (!nom.endsWith(QStringLiteral(".xsy")))
            nom += QStringLiteral(".xsy");
        if (s->EcrireFichier(CheminFichierSysteme(dossier + nom), VersionLogiciel)) {
            AEcrits << nom;
            Journal.Texte(TexteVuChamp(s->Champ[1]) + QStringLiteral("--> ") + nom);
        } else {
            // The write told why it failed; the journal and the count must
            // not let the operation pass for a success.
            Journal.Texte(TexteVuChamp(s->Champ[1]) + QStringLiteral("--> ") + nom + QStringLiteral(": ")
                              + QStringLiteral("Erreur d'écriture"),
                          clRed, TFontStyles{fsBold});
            ++AInvalides;
        }
    }
    // The success message shows only when every symbol was written; otherwise the journal ends
    // with the count of files not created.
    if (AInvalides > 0) {
        Journal.LigneVide();
        Journal.Texte(QString::number(AInvalides) + QStringLiteral(" ") + QStringLiteral("fichier(s) non créé(s)"), clRed,
                      TFontStyles{fsBold});
    } else {
        AfficherMessage(QStringLiteral("Opération terminée avec succès.\r\rNombre de symboles sauvés: ")
                            + QString::number(AEcrits.size()) + QStringLiteral("\r") + QStringLiteral("Dossier de sauvegarde")
                            + QStringLiteral(": ") + dossier + QStringLiteral("\r\r")
                            + QStringLiteral("Consulter le Journal pour plus de détails."),
                        mtInformation, mbOK);
    }
    // True only means that the folder was accepted; failures come back through AInvalides, which
    // the form uses to decide whether to show the journal.
    return true;
}

bool TModeleDlg122::ExporterPng(const QString& ADossier, const TSetFolio& ASet, int N, TTaillePng AMode,
                                const QString& ALegendeTaille, QStringList& AFichiers,
                                const std::function<void(int, const QString&)>& AProgression)
{
    AFichiers.clear();
    const QString dossier = AvecSeparateur122(ADossier);
    const QString systeme = CheminDossier122(dossier);
    // The warning names the folder, or tells that the field is empty.
    if (!VerifierDossierExiste(dossier))
        return false;
    // The canonical folder is the base every file path is built on and compared with.
    const QString racine = QDir(systeme).canonicalPath();
    Journal.EffacerTout();
    Journal.SetEnTete(QV, Sch.FileName, QStringLiteral("Export PNG"));
    Journal.Titre(QStringLiteral("Création d'images au format PNG"), QString());
    Journal.SousTitre(QStringLiteral("Paramètres"), QString());
    Journal.Texte(QStringLiteral("Dossier: ") + dossier);
    Journal.Texte(QStringLiteral("Feuilles exportées: ") + Sch.TexteSetFolioPublic(ASet));
    Journal.Texte(QStringLiteral("Taille de l'image") + QStringLiteral(": ") + QString::number(N) + QStringLiteral(" pixels ")
                  + QStringLiteral("( ") + ALegendeTaille + QStringLiteral(" )"));
    Journal.SousTitre(QStringLiteral("Listes des images générées"), QString());
    // Each file name starts with the document's name without its last extension.
    const QString document = QFileInfo(CheminFichierSysteme(Sch.FileName)).completeBaseName();
    TOptionApercuFolio option;
    // Sheets go in document order, skipping those outside the set; the progress callback runs
    // before each sheet is drawn.
    for (int i = 0; i < Sch.ListFo.Count(); ++i) {
        if (!IsFolioDansSet(i, ASet))
            continue;
        const TFolio* f = Sch.ListFo.Folio(i);
        if (AProgression)
            AProgression(i, QStringLiteral("Feuille ") + TexteDeuxChiffres(i + 1) + QStringLiteral(" ") + f->Nom);
        const QSize taille = TaillePngFolio(*f, N, AMode);
        // racine is canonical, so the file's folder equals it exactly unless the name brought in a
        // separator.
        const QString fichier = QDir(racine).filePath(NomFichierPngFolio(document, i, f->Nom));
        // The name is cleaned; this only guards against what cleaning missed.
        if (QFileInfo(fichier).absolutePath() != racine) {
            AfficherMessage(QStringLiteral("Nom de fichier non valide: ") + fichier, mtWarning, mbOK);
            return false;
        }
        QImage image;
        // A zero or negative size leaves the image null, as a failed allocation does, and both
        // give the memory warning.
        if (taille.width() > 0 && taille.height() > 0)
            image = QImage(taille, QImage::Format_RGB32);
        if (image.isNull()) {
            AfficherMessage(QStringLiteral("Impossible de créer une image de ") + QString::number(taille.width())
                                + QStringLiteral(" x ") + QString::number(taille.height())
                                + QStringLiteral(" pixels:\rla mémoire disponible est insuffisante.\r\rChoisir une taille "
                                                 "d'image plus petite."),
                            mtWarning, mbOK);
            // Any failure stops the whole export; AFichiers then lists the files written before
            // it.
            return false;
        }
        // A fresh one for each sheet.
        TRecordListSch rls;
        DessinerApercuFolioImage(Sch, rls, option, i, image);
        if (!EcrireImageAtomique(fichier, image, "PNG")) {
            AfficherMessage(QStringLiteral("Erreur lors de l'écriture du fichier:\r") + fichier, mtWarning, mbOK);
            return false;
        }
        AFichiers << fichier;
        Journal.Texte(fichier);
    }
    return true;
}

void TModeleDlg122::ActualiserDates(const TSauverEtape& ASauver, const QString& ALegende)
{
    // Refreshing every updatable field makes a single step.
    auto etape = ASauver(ALegende);
    Sch.ActualiserTexteChampActualisable();
    etape->Valider();
    FichierSale = true;
}

// --- Form ---------------------------------------------------------------------

TDlg122::TDlg122(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent)
    : TDlg122(ASch, std::move(ASauver), HTMLJournal(), AParent)
{
}

// Both constructors end here; the other one passes the program's HTML journal.
TDlg122::TDlg122(TSchema& ASch, TSauverEtape ASauver, TJournal& AJournal, QWidget* AParent)
    : QDialog(AParent), m_modele(ASch, AJournal), m_sauver(std::move(ASauver))
{
    setObjectName(QStringLiteral("Dlg122"));
    setWindowTitle(LegendeDlg122);
    Construire();
}

void TDlg122::Construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut);
    TV = new QTreeWidget(this);
    TV->setHeaderHidden(true);
    TV->setMaximumWidth(150);
    haut->addWidget(TV);
    Pages = new QStackedWidget(this);
    haut->addWidget(Pages, 1);

    // Divers.
    auto* pDivers = new QGroupBox(QStringLiteral("Opération à réaliser"), Pages);
    auto* ld = new QGridLayout(pDivers);
    CB1 = new QCheckBox(QStringLiteral("Diviser la taille par 2"), pDivers);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2 = new QCheckBox(QStringLiteral("Multiplier la taille par 2"), pDivers);
    CB2->setObjectName(QStringLiteral("CB2"));
    CB3 = new QCheckBox(QStringLiteral("Tourner de 90° par rapport à l'origine"), pDivers);
    CB3->setObjectName(QStringLiteral("CB3"));
    CB4 = new QCheckBox(QStringLiteral("Modifier la couleur de tous les symboles"), pDivers);
    CB4->setObjectName(QStringLiteral("CB4"));
    ColorPanel1 = new TColorPanel(pDivers);
    CB5 = new QCheckBox(QStringLiteral("Remettre à 0 le compteur horaire"), pDivers);
    CB5->setObjectName(QStringLiteral("CB5"));
    BitBtn4 = new QPushButton(QStringLiteral("RAZ"), pDivers);
    ld->addWidget(CB1, 0, 0);
    ld->addWidget(CB2, 1, 0);
    ld->addWidget(CB3, 2, 0);
    ld->addWidget(CB4, 3, 0);
    ld->addWidget(ColorPanel1, 3, 1);
    ld->addWidget(CB5, 4, 0);
    ld->addWidget(BitBtn4, 5, 1);
    ld->setRowStretch(6, 1);
    // The colour panel is usable only while its box is checked.
    connect(CB4, &QCheckBox::toggled, this, [this](bool c) { ColorPanel1->setEnabled(c); });
    // RAZ only unchecks the five operation boxes; the counter itself is reset by CB5 on OK.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : {CB1, CB2, CB3, CB4, CB5})
            c->setChecked(false);
    });
    Pages->addWidget(pDivers);

    // Symbol files.
    auto* pSym = new QGroupBox(QStringLiteral("Sauvegarde des fichiers symboles"), Pages);
    auto* ls = new QGridLayout(pSym);
    ls->addWidget(new TLibelle(QStringLiteral("Dossier de sauvegarde:"), pSym), 0, 0, 1, 2);
    Edit1 = new QLineEdit(pSym);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn6 = new QPushButton(QStringLiteral("Parcourir..."), pSym);
    ls->addWidget(Edit1, 1, 0);
    ls->addWidget(BitBtn6, 1, 1);
    auto* gbNom = new QGroupBox(QStringLiteral("Utiliser pour le nom des fichiers:"), pSym);
    auto* ln = new QVBoxLayout(gbNom);
    RB1 = new QRadioButton(QStringLiteral("Référence"), gbNom);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(QStringLiteral("Valeur"), gbNom);
    RB2->setObjectName(QStringLiteral("RB2"));
    RB3 = new QRadioButton(QStringLiteral("Nom du fichier d'origine ( si il existe )"), gbNom);
    RB3->setObjectName(QStringLiteral("RB3"));
    // The original file name is the default naming choice.
    RB3->setChecked(true);
    for (QRadioButton* rb : {RB1, RB2, RB3})
        ln->addWidget(rb);
    ls->addWidget(gbNom, 2, 0, 1, 2);
    BtnSauver = new QPushButton(QStringLiteral("Sauver les symboles"), pSym);
    BitBtn1 = new QPushButton(QStringLiteral("Journal"), pSym);
    ls->addWidget(BtnSauver, 3, 0);
    ls->addWidget(BitBtn1, 3, 1);
    ls->setRowStretch(4, 1);
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        // A cancelled choice leaves the field as it was.
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Sélectionner le dossier de sauvegarde"),
                                                            CheminFichierSysteme(Edit1->text()));
        if (!d.isEmpty())
            Edit1->setText(AvecSeparateur122(d));
    });
    connect(BtnSauver, &QPushButton::clicked, this, [this] { SauverSymboles(); });
    // Nothing happens when no MontrerJournal handler was set.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (MontrerJournal)
            MontrerJournal();
    });
    Pages->addWidget(pSym);

    // PNG.
    auto* pPng = new QGroupBox(QStringLiteral("Création d'images au format PNG"), Pages);
    auto* lp = new QGridLayout(pPng);
    lp->addWidget(new TLibelle(QStringLiteral("( 1 image = 1 feuille )"), pPng), 0, 0, 1, 3);
    lp->addWidget(new TLibelle(QStringLiteral("Dossier cible"), pPng), 1, 0);
    Edit3 = new QLineEdit(pPng);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    lp->addWidget(Edit3, 2, 0, 1, 3);
    BitBtn13 = new QPushButton(QStringLiteral("Dossier du schéma"), pPng);
    BitBtn14 = new QPushButton(QStringLiteral("Parcourir..."), pPng);
    lp->addWidget(BitBtn13, 3, 1);
    lp->addWidget(BitBtn14, 3, 2);
    auto* gbExp = new QGroupBox(QStringLiteral("Exporter"), pPng);
    auto* le = new QGridLayout(gbExp);
    RBP1 = new QRadioButton(QStringLiteral("La feuille actuellement visible"), gbExp);
    RBP1->setObjectName(QStringLiteral("RBP1"));
    RBP1->setChecked(true);
    RBP2 = new QRadioButton(QStringLiteral("Toutes les feuilles"), gbExp);
    RBP2->setObjectName(QStringLiteral("RBP2"));
    RBP3 = new QRadioButton(QStringLiteral("Certaines feuilles..."), gbExp);
    RBP3->setObjectName(QStringLiteral("RBP3"));
    BtnSelFolio3 = new QPushButton(QStringLiteral("Sélectionner..."), gbExp);
    LabelP1 = new TLibelle(gbExp);
    LabelP3 = new TLibelle(gbExp);
    BF3 = new TBarreFolio(gbExp);
    BF3->setFixedHeight(44);
    BF3->setToolTip(QStringLiteral("Sélection des feuilles"));
    le->addWidget(RBP1, 0, 0);
    le->addWidget(LabelP1, 0, 1);
    le->addWidget(RBP2, 1, 0);
    le->addWidget(RBP3, 2, 0);
    le->addWidget(LabelP3, 2, 1);
    le->addWidget(BtnSelFolio3, 3, 0);
    le->addWidget(BF3, 4, 0, 1, 2);
    lp->addWidget(gbExp, 4, 0, 1, 3);
    auto* gbTaille = new QGroupBox(QStringLiteral("Taille de l'image"), pPng);
    auto* lt = new QGridLayout(gbTaille);
    SNPng = new TSaisieNombre(gbTaille);
    SNPng->setObjectName(QStringLiteral("SNPng"));
    SNPng->SetMode(mLongint);
    SNPng->SetTexte1(QStringLiteral("Taille"));
    SNPng->SetMin(100);
    SNPng->SetMax(20000);
    SNPng->SetTexte2(QStringLiteral("pixels"));
    // Starts at 5000 pixels, within the 100 to 20000 bounds set above.
    SNPng->SetValeurI(5000);
    SNPng->SetValeursHint(5000);
    lt->addWidget(SNPng, 0, 0, 1, 3);
    lt->addWidget(new TLibelle(QStringLiteral("Pour la"), gbTaille), 1, 0);
    RBpngD = new QRadioButton(QStringLiteral("Taille maximale"), gbTaille);
    RBpngD->setObjectName(QStringLiteral("RBpngD"));
    RBpngD->setChecked(true);
    RBpngX = new QRadioButton(QStringLiteral("Largeur ( X )"), gbTaille);
    RBpngX->setObjectName(QStringLiteral("RBpngX"));
    RBpngY = new QRadioButton(QStringLiteral("Hauteur ( Y )"), gbTaille);
    RBpngY->setObjectName(QStringLiteral("RBpngY"));
    lt->addWidget(RBpngD, 1, 1);
    lt->addWidget(RBpngX, 2, 1);
    lt->addWidget(RBpngY, 3, 1);
    lp->addWidget(gbTaille, 5, 0, 1, 3);
    BitBtn16 = new QPushButton(QStringLiteral("Créer les fichiers"), pPng);
    lp->addWidget(BitBtn16, 6, 2);
    connect(BitBtn13, &QPushButton::clicked, this, [this] {
        const QString f = m_modele.Sch.FileName;
        // The document's folder, separator included, cut at whichever separator comes last; a name
        // without a separator empties the field.
        const qsizetype sep = std::max(f.lastIndexOf(QLatin1Char('\\')), f.lastIndexOf(QLatin1Char('/')));
        Edit3->setText(sep >= 0 ? f.left(sep + 1) : QString());
    });
    connect(BitBtn14, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Sélectionner le dossier cible"),
                                                            CheminFichierSysteme(Edit3->text()));
        if (!d.isEmpty())
            Edit3->setText(AvecSeparateur122(d));
    });
    for (QRadioButton* rb : {RBP1, RBP2, RBP3})
        connect(rb, &QRadioButton::toggled, this, [this](bool c) {
            if (c)
                AppliquerChoixFeuilles();
        });
    connect(BtnSelFolio3, &QPushButton::clicked, this, [this] {
        // Checked first so that the chosen sheets are the ones exported.
        RBP3->setChecked(true);
        TDlg115 d(m_modele.Sch, this);
        d.SetFolio = m_set;
        // m_set changes only on OK; the bar and the label are refreshed either way.
        if (ExecuterDialogue(d) == QDialog::Accepted)
            m_set = d.SetFolio;
        AppliquerChoixFeuilles();
    });
    // Only the user's clicks on the bar choose sheets; the dialog's own updates of the bar do not.
    BF3->OnLButtonUp = [this] {
        // The bar's set becomes the chosen one, and the chosen-sheets choice is checked.
        m_set = BF3->SetFolio();
        RBP3->setChecked(true);
        AppliquerChoixFeuilles();
    };
    connect(BitBtn16, &QPushButton::clicked, this, [this] { CreerPng(); });
    Pages->addWidget(pPng);

    // Advanced.
    auto* pAv = new QGroupBox(QStringLiteral("Avancé"), Pages);
    auto* la = new QHBoxLayout(pAv);
    LabCh = new TLibelle(QStringLiteral("Champ Date de révision"), pAv);
    BtnCh = new QPushButton(QStringLiteral("Actualiser maintenant"), pAv);
    BtnCh->setObjectName(QStringLiteral("BtnCh"));
    la->addWidget(LabCh);
    la->addWidget(BtnCh);
    connect(BtnCh, &QPushButton::clicked, this, [this] { m_modele.ActualiserDates(m_sauver, windowTitle()); });
    Pages->addWidget(pAv);

    // Added in the same order as the pages, so a row's index is its page's index.
    for (const QString& t : {QStringLiteral("Divers"), QStringLiteral("Symbole"), QStringLiteral("Export PNG"),
                             QStringLiteral("Avancé")})
        TV->addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
    connect(TV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* it) { Pages->setCurrentIndex(std::max(0, TV->indexOfTopLevelItem(it))); });

    CBJournal = new QCheckBox(QStringLiteral("Afficher le Journal"), this);
    CBJournal->setObjectName(QStringLiteral("CBJournal"));
    CBJournal->setChecked(true);
    CBJournal->setToolTip(QStringLiteral("Afficher le journal à la fin"));
    principal->addWidget(CBJournal);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString sujetAide = QStringLiteral("Dlg122_ModifierSchema");
    // The help topic is captured by value.
    connect(boutons, &QDialogButtonBox::helpRequested, this, [sujetAide] { AfficherAide(1, sujetAide); });
    principal->addWidget(boutons);

    // The state the dialog starts from, before the stored one is read at showing.
    TSchema& sch = m_modele.Sch;
    ColorPanel1->SetColor(m_modele.CouleurSymboles);
    ColorPanel1->setEnabled(false);
    LabelP1->setText(QStringLiteral("( ") + sch.TexteFolioVisible(1) + QStringLiteral(" )"));
    RBP2->setText(RBP2->text() + QStringLiteral(" ") + QStringLiteral("( ") + QString::number(sch.ListFo.Count())
                  + QStringLiteral(" )"));
    // The chosen set starts with the active sheet alone, its index clamped to 0, and is checked
    // against the document.
    InitSetFolioUn(std::max(0, sch.Dive.FActif), m_set);
    sch.ListFo.VerifierSetFolio(m_set);
    BF3->SetNbFolio(sch.ListFo.Count());
    // The refresh is offered only when the document or its sheets hold at least one updatable date
    // field.
    const bool dates = sch.ListT.NbChampDateActualisable() + sch.ListFo.NbChampDateActualisable() > 0;
    LabCh->setEnabled(dates);
    BtnCh->setEnabled(dates);
    // Selecting the first row shows the first page through currentItemChanged.
    TV->setCurrentItem(TV->topLevelItem(0));
    AppliquerChoixFeuilles();
}

TDlg122::~TDlg122()
{
    // The widgets' state is written back on every close, accepted or not.
    SauverDialogue(this, CheminFichierIni(4), false);
}

void TDlg122::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Only the first show reads the stored state; later shows keep what the user set.
    if (!m_init)
        return;
    m_init = false;
    ChargerDialogue(this, CheminFichierIni(4), false);
    // The loaded state may check CB4, so the panel follows it, and the sheet choice is applied
    // again for the loaded radio buttons.
    ColorPanel1->setEnabled(CB4->isChecked());
    AppliquerChoixFeuilles();
}

TSetFolio TDlg122::SetExport() const
{
    TSetFolio s;
    // All sheets, the chosen set, or else the active sheet alone.
    if (RBP2->isChecked())
        s = m_modele.Sch.ListFo.SetFolioTous();
    else if (RBP3->isChecked())
        s = m_set;
    else
        InitSetFolioUn(std::max(0, m_modele.Sch.Dive.FActif), s);
    // Every result is checked against the document's sheets before use.
    m_modele.Sch.ListFo.VerifierSetFolio(s);
    return s;
}

void TDlg122::AppliquerChoixFeuilles()
{
    const TSetFolio s = SetExport();
    // The bar is written only when its set differs.
    if (BF3->SetFolio() != s)
        BF3->ModifierSetFolio(s);
    // The label always shows m_set, even when another choice is checked.
    LabelP3->setText(m_modele.Sch.TexteSetFolio_1(m_set));
}

void TDlg122::SauverSymboles()
{
    QStringList ecrits;
    int invalides = 0;
    // The radio buttons map to NomSymbole's choices 1, 2 and 3.
    const int choix = RB1->isChecked() ? 1 : RB2->isChecked() ? 2 : 3;
    // A refused folder shows no journal.
    if (!m_modele.SauverSymboles(Edit1->text(), choix, ecrits, invalides))
        return;
    m_modele.Journal.TerminerFin(false);
    // The journal is shown after failures even when its box is unchecked.
    if ((invalides > 0 || CBJournal->isChecked()) && MontrerJournal)
        MontrerJournal();
}

void TDlg122::CreerPng()
{
    // No new export starts while a wait form is already at work.
    if (TAttente::TravailEnCours())
        return;
    const TSetFolio s = SetExport();
    if (NombreFolioDuSet(s) == 0) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Export PNG") + QStringLiteral(" / ") + QStringLiteral("Exporter"));
        return;
    }
    if (!SNPng->ValeurValide(QStringLiteral("Taille de l'image")))
        return;
    // A refused folder is told before the wait form shows, and there is no
    // journal to show for an export that never started.
    if (!VerifierDossierExiste(AvecSeparateur122(Edit3->text())))
        return;
    // The radio buttons pick the size rule, and the checked button's text is the legend written to
    // the journal.
    const TTaillePng mode = RBpngX->isChecked() ? tpLargeur : RBpngY->isChecked() ? tpHauteur : tpMaximale;
    const QString legende = (RBpngX->isChecked() ? RBpngX : RBpngY->isChecked() ? RBpngY : RBpngD)->text();
    // The cursor is restored only after the wait form's scope has closed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList fichiers;
    {
        // The program's wait form, above this dialog, shown and painted at
        // once and again before each sheet, which may hold the program for
        // a second or more.
        TAttente attente(QStringLiteral("Création d'images au format PNG"));
        attente.SetMax(NombreFolioDuSet(s));
        attente.SetTextAction(QStringLiteral("Export PNG"));
        attente.Montrer();
        // The first sheet only sets the text and each later one advances the bar first, so 3
        // sheets give 2 increments of the 3 set by SetMax.
        bool premiere = true;
        m_modele.ExporterPng(Edit3->text(), s, SNPng->ValeurI(), mode, legende, fichiers, [&](int, const QString& texte) {
            if (!premiere)
                attente.Inc();
            premiere = false;
            attente.SetTextAction(texte);
            attente.Rafraichir();
        });
    }
    QApplication::restoreOverrideCursor();
    // The journal is closed and, when its box is checked, shown whether or not the export reached
    // its end.
    m_modele.Journal.TerminerFin(false);
    if (CBJournal->isChecked() && MontrerJournal)
        MontrerJournal();
}

void TDlg122::accept()
{
    // The boxes and the colour are copied into the model only here, on OK.
    m_modele.Diviser = CB1->isChecked();
    m_modele.Multiplier = CB2->isChecked();
    m_modele.Tourner = CB3->isChecked();
    m_modele.Couleur = CB4->isChecked();
    m_modele.RAZ = CB5->isChecked();
    m_modele.CouleurSymboles = ColorPanel1->Color();
    // With nothing checked the dialog closes at once.
    if (m_modele.AucuneOperation()) {
        QDialog::accept();
        return;
    }
    // Answering no still closes the dialog, leaving the document unchanged.
    if (AfficherMessage(m_modele.QuestionOperations(), mtConfirmation, mbYesNo) != mrYes) {
        QDialog::accept();
        return;
    }
    // The window title labels the step.
    m_modele.Appliquer(m_sauver, windowTitle());
    QDialog::accept();
}
