/*
 * Places or modifies a picture on the sheet. TModeleDlgImage loads the chosen file into a trial
 * copy (m_essai) rather than into the image, to read its pixel size, resolution, transparency and
 * natural size in mm; it gives advice on the format and the reduction, checks the choice before
 * OK, and writes the file, size, proportion flag, position and title-block membership into the
 * image. TDlg129 lays three pages (picture, position, advanced) over the model and fills its
 * controls from it. Edits of width, height and proportions go through the model so that the other
 * field follows. LireControles copies the controls back before Verifier and Appliquer.
 * m_initEnCours mutes the size handlers while the fields are being filled.
 */
#include "gui/dialogs/objects/dlgimage.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/model/objects/analysesvg.h"
#include "core/platform/peinturebornee.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <mutex>

namespace {

// Millimetres per inch, to turn pixels and dots per inch into millimetres.
constexpr double MmParPouce = 25.4;
// Above this resolution in dots per inch the picture is heavier than its use.
constexpr double ResolutionMaxImage = 300;
// Above this reduction the picture is heavier than its use.
constexpr double ReductionMaxImage = 3;
// Background colours of the advice panel: the first for advice against a choice, the second for
// approval.
constexpr TColor OrangeConseil = 0x00AAFF;
constexpr TColor VertConseil = 0x00FF00;
// The page edge reference starts 4 mm in, as the sheet's page does.
constexpr int DebutPageImage = 400;
// Shown for a value the file does not give, or for every value while no file is chosen in place
// mode.
const QString SansValeur = QStringLiteral(" - ");
// Fills every information field when a file cannot be loaded.
const QString Erreur = QStringLiteral("[ Erreur ]");

// The text TexteReel gives for x with 2, used for sizes and for the values in the resolution
// warning.
QString Reel2(double x)
{
    return TexteReel(2, x);
}

// The same with 1, used for the reduction coefficients.
QString Reel1(double x)
{
    return TexteReel(1, x);
}

int ArrondiImage(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// The size an SVG picture is drawn at in the preview: its own when it fits,
// else reduced to the panel with its proportions.
QSize TailleApercuSvg(QSize APropre, QSize APanneau)
{
    // Both sizes are raised to at least 1×1 so that scaled never works on an empty size. An own
    // size of 400×200 in a 200×120 panel does not fit, and scaling with the ratio kept gives
    // 200×100.
    const QSize propre = APropre.expandedTo(QSize(1, 1));
    const QSize panneau = APanneau.expandedTo(QSize(1, 1));
    if (propre.width() <= panneau.width() && propre.height() <= panneau.height())
        return propre;
    return propre.scaled(panneau, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The loader's line for the file ("<file>: <reason>") without the file; a
// file it did not find leaves no line.
QString RaisonRefus(const QString& AFichier, const QStringList& AMessages)
{
    // An empty list of messages is taken as a file not found.
    if (AMessages.isEmpty())
        return QStringLiteral("Fichier non trouvé");
    QString raison = AMessages.last();
    for (const QString& debut : {AFichier + QStringLiteral(": "), QStringLiteral(": ")})
        if (raison.startsWith(debut)) {
            raison = raison.mid(debut.size());
            break;
        }
    return raison;
}

} // namespace

// Keeps references to the schema and the image; the image itself is changed only inside Appliquer.
TModeleDlgImage::TModeleDlgImage(TSchema& ASch, TLogoQV& ALo, TDlgActionMode AMode)
    : m_sch(ASch), m_lo(ALo), m_mode(AMode)
{
}

// Copies the image's file, proportion flag and size into the fields, converting hundredths to mm
// (L 5000 gives 50.00 mm). Outside place mode, a file is loaded into the trial copy to fill the
// information and the natural size. The image's own size is then put back, because ChargerFichier
// overwrites Largeur and Hauteur.
void TModeleDlgImage::Preparer()
{
    Fichier = m_lo.Fichier;
    Prop = m_lo.Prop_Garder;
    Largeur = m_lo.L / 100.0;
    Hauteur = m_lo.H / 100.0;
    if (m_mode != aPlacer && !Fichier.isEmpty()) {
        const double l = Largeur;
        const double h = Hauteur;
        ChargerFichier(Fichier);
        // The image keeps its own size; the file only tells the natural one.
        Largeur = l;
        Hauteur = h;
    }
}

QString TModeleDlgImage::Legende() const
{
    switch (m_mode) {
    case aPlacer: return QStringLiteral("Placer une image");
    case aModifier: return QStringLiteral("Modifier une image");
    // The default covers aModifierCartouche and any other mode.
    default: break;
    }
    return QStringLiteral("Modifier une image [ Cartouche ]");
}

QStringList TModeleDlgImage::TextesCartouche() const
{
    // Three texts: the checkbox caption and two note lines. In title-block modify mode they offer
    // removal from the title block, otherwise integration into it.
    if (m_mode == aModifierCartouche)
        return {QStringLiteral("Enlever cette image du cartouche"), QStringLiteral("( Cette image ne sera pas effacée, mais"),
                QStringLiteral("ne sera plus intégrée au cartouche de ce folio( ")};
    return {QStringLiteral("Intégrer cette image au cartouche"),
            QStringLiteral("( Cette image sera intégrée au cartouche de ce folio, "),
            QStringLiteral("donc peut se dupliquer sur un nouveau folio )")};
}

void TModeleDlgImage::ChargerFichier(const QString& AFichier)
{
    // The file goes into m_essai, not into the image, so Cancel leaves the image as it was. On
    // success, Largeur and Hauteur become the natural size, and L_Origine and H_Origine take the
    // same values for the reduction advice to divide by.
    m_essai.Fichier = AFichier;
    m_essai.Prop_Garder = m_lo.Prop_Garder;
    // A picture is decoded at the size its image is drawn at: without a size
    // it comes whole, as the preview and the natural size need it, and not
    // at the size of the file chosen before.
    m_essai.L = 0;
    m_essai.H = 0;
    QStringList messages;
    m_essai.ChargerFichier(&messages);
    m_essai.InitTaille();
    // -1 marks "no resolution known" until a reader finds one.
    Xdpi = Ydpi = -1;
    m_info = {};
    // On failure every field shows the error mark and the reason comes from the loader's messages.
    // The zero origin sizes turn off the reduction advice. Largeur and Hauteur are left as they
    // were.
    if (!m_essai.FichierValide || !m_essai.Gra) {
        m_info = {Erreur, Erreur, Erreur, Erreur, Erreur, RaisonRefus(AFichier, messages)};
        L_Origine = H_Origine = 0;
        return;
    }
    const QFileInfo fi(AFichier);
    m_info.Fichier = fi.fileName();
    m_info.Dossier = fi.absolutePath();
    const int w = m_essai.Gra->Width();
    const int h = m_essai.Gra->Height();
    m_info.Pixels = QString::number(w) + QStringLiteral(" x ") + QString::number(h) + QStringLiteral(" ")
                    + QStringLiteral("pixels");
    bool resolution = false;
    // SVG counts as transparent. Its pixel text is replaced when DPI_SVG gives a size, and without
    // a resolution its size falls back on the loader's.
    if (m_essai.IsSVG()) {
        int sw = 0;
        int sh = 0;
        m_info.Transparente = QStringLiteral("oui");
        if (m_essai.DPI_SVG(sw, sh))
            m_info.Pixels = QString::number(sw) + QStringLiteral(" x ") + QString::number(sh);
        m_info.Resolution = QStringLiteral("( Format vectoriel : sans unité )");
    } else {
        bool transparente = m_essai.Gra->Image.hasAlphaChannel();
        // A PNG also counts as transparent through its transparency info, even without an alpha
        // channel.
        if (m_essai.IsPNG())
            transparente = m_essai.Gra->InfoPng.Transparence != ptmNone || transparente;
        m_info.Transparente = transparente ? QStringLiteral("oui") : QStringLiteral("non");
        if (m_essai.IsBMP())
            resolution = DPI_BMP(AFichier, Xdpi, Ydpi);
        else if (m_essai.IsJPG())
            resolution = DPI_JPG(AFichier, Xdpi, Ydpi);
        else if (m_essai.IsPNG())
            resolution = m_essai.DPI_PNG(Xdpi, Ydpi);
        // A reader that succeeds but returns zero or negative dpi counts as no resolution, which
        // also keeps the divisions below from dividing by zero.
        if (!resolution || Xdpi <= 0 || Ydpi <= 0) {
            Xdpi = Ydpi = -1;
            resolution = false;
        }
        m_info.Resolution = resolution ? QStringLiteral("X") + QStringLiteral(": ") + QString::number(Xdpi)
                                             + QStringLiteral(" ") + QStringLiteral("dpi") + QStringLiteral(", ")
                                             + QStringLiteral("Y") + QStringLiteral(": ") + QString::number(Ydpi)
                                             + QStringLiteral(" ") + QStringLiteral("dpi")
                                       : SansValeur;
    }
    // The natural size comes from pixels and dpi: 1200 px at 300 dpi gives 1200 × 25.4 / 300 =
    // 101.6 mm. Otherwise the loader's size in hundredths of a mm is used.
    if (resolution) {
        Largeur = w * MmParPouce / Xdpi;
        Hauteur = h * MmParPouce / Ydpi;
    } else {
        Largeur = m_essai.L / 100.0;
        Hauteur = m_essai.H / 100.0;
    }
    L_Origine = Largeur;
    H_Origine = Hauteur;
}

// The width/height ratio used by ChangerLargeur and ChangerHauteur: the file's ratio when loaded
// and non-zero, else the image's stored one. A zero ratio lets the two sizes move independently.
double TModeleDlgImage::PropOri() const
{
    if (m_essai.FichierValide && m_essai.Prop_Ori != 0)
        return m_essai.Prop_Ori;
    return m_lo.Prop_Ori;
}

// Decided by the extension of the chosen name, not the content. ConseilReduction pairs it with the
// trial copy's IsSVG.
bool TModeleDlgImage::EstSvg() const
{
    return Fichier.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

void TModeleDlgImage::ChangerLargeur(double AValeur)
{
    // With proportions kept, the height follows: 100 mm at a ratio of 2 gives 50 mm.
    Largeur = AValeur;
    if (Prop && PropOri() != 0)
        Hauteur = Largeur / PropOri();
}

void TModeleDlgImage::ChangerHauteur(double AValeur)
{
    // With proportions kept, the width follows: 50 mm at a ratio of 2 gives 100 mm.
    Hauteur = AValeur;
    if (Prop && PropOri() != 0)
        Largeur = Hauteur * PropOri();
}

void TModeleDlgImage::ChangerProportions(bool AGarder)
{
    // Turning proportions on re-derives the height from the current width; turning them off leaves
    // both sizes as they are.
    Prop = AGarder;
    if (Prop)
        ChangerLargeur(Largeur);
}

QString TModeleDlgImage::TexteTaille() const
{
    return Reel2(Largeur) + QStringLiteral(" x ") + Reel2(Hauteur) + QStringLiteral(" ") + QStringLiteral("mm");
}

TConseilImage TModeleDlgImage::ConseilBmp() const
{
    TConseilImage c;
    // Shown only when the trial file is a valid BMP. Otherwise Visible stays false, which hides
    // the panel.
    if (m_essai.FichierValide && m_essai.IsBMP()) {
        c.Visible = true;
        c.Couleur = OrangeConseil;
        c.Lignes = {QStringLiteral("Le format d'image BMP est déconseillé car il est non compressé et donc"),
                    QStringLiteral("tient beaucoup de place en mémoire (ce qui peut ralentir Morvilne)."),
                    QStringLiteral("Les formats JPG ou PNG sont conseillés.")};
    }
    return c;
}

TConseilImage TModeleDlgImage::ConseilReduction() const
{
    TConseilImage c;
    // A size being typed may be zero for a moment: no coefficient then.
    if (L_Origine == 0 || H_Origine == 0 || Largeur <= 0 || Hauteur <= 0)
        return c;
    // Coefficient = natural size / chosen size: a picture 300 mm wide shown at 50 mm gives 6,
    // above 3, so the advice is against it. An SVG is approved whatever the coefficients.
    const double cL = L_Origine / Largeur;
    const double cH = H_Origine / Hauteur;
    const QString ligne = QStringLiteral("Coefficients de réduction: L: ") + Reel1(cL) + QStringLiteral("   ")
                          + QStringLiteral("H") + QStringLiteral(": ") + Reel1(cH);
    c.Visible = true;
    if (m_essai.IsSVG() || EstSvg()) {
        c.Couleur = VertConseil;
        c.Lignes = {ligne, QStringLiteral("Coefficients de réduction L et H corrects et conseillés."),
                    QStringLiteral("( le SVG étant un format vectoriel )")};
    } else if (cL > ReductionMaxImage || cH > ReductionMaxImage) {
        c.Couleur = OrangeConseil;
        c.Lignes = {ligne + QStringLiteral(": ") + QStringLiteral("Un coefficient > 3 est déconseillé."),
                    QStringLiteral("La taille de l'image restant identique en mémoire. Il est préférable"),
                    QStringLiteral(" de réduire l'image avant son utilisation ( Avec Paint par exemple ).")};
    } else {
        c.Couleur = VertConseil;
        c.Lignes = {ligne, QStringLiteral("Coefficients de réduction L et H corrects et conseillés."), QString()};
    }
    return c;
}

bool TModeleDlgImage::Verifier(const std::function<bool()>& ATaillesValides)
{
    // The checks run in this order: a file chosen, the file exists, both number fields valid, the
    // trial copy matches the name, the picture is usable, and finally the resolution question. The
    // first failure returns false and stops the rest.
    if (Fichier.isEmpty()) {
        AfficherMessage(QStringLiteral("Il faut sélectionner un fichier"), mtWarning, mbOK);
        return false;
    }
    if (!VerifierFichierExiste(Fichier))
        return false;
    if (ATaillesValides && !ATaillesValides())
        return false;
    // The field may have been typed without Actualiser, so the trial copy is reloaded to make the
    // checks below hold for the named file.
    if (m_essai.Fichier != Fichier)
        ChargerFichier(Fichier);
    // A picture that cannot be used is not placed: the sheet would show its
    // name and a question mark, and the reason would be lost.
    if (!m_essai.FichierValide || !m_essai.Gra) {
        SignalerRefus();
        return false;
    }
    // Asked before anything is written, so that No leaves the image as it was.
    if (EstSvg())
        return true;
    // Effective dpi = pixels × 2540 / size in hundredths of a mm. 3000 px over 5000 (50 mm) gives
    // 3000 × 2540 / 5000 = 1524 dpi, above 300, so the question is asked.
    const int L = ArrondiImage(Largeur * 100);
    const int H = ArrondiImage(Hauteur * 100);
    // A size that rounds to zero leaves nothing to compare, so it is accepted.
    if (L <= 0 || H <= 0)
        return true;
    const int w = m_essai.Gra->Width();
    const int h = m_essai.Gra->Height();
    const double rx = w * 2540.0 / L;
    const double ry = h * 2540.0 / H;
    if (rx <= ResolutionMaxImage && ry <= ResolutionMaxImage)
        return true;
    const QString question =
        QStringLiteral("La résolution de cette image en pixel est trop importante par\rrapport aux dimensions "
                       "souhaitées. Ce qui prend de la place en\rmémoire et peut donc poser des problèmes sur des "
                       "schémas \rcomplexes, comportant beaucoup d'images et/ou de folios.\r\rTaille en pixels: ")
        + QString::number(w) + QStringLiteral(" x ") + QString::number(h) + QStringLiteral("\r")
        + QStringLiteral("Taille en mm") + QStringLiteral(": ") + Reel2(L / 100.0) + QStringLiteral(" x ")
        + Reel2(H / 100.0) + QStringLiteral("\r") + QStringLiteral("Résolution résultante en dpi")
        + QStringLiteral(": ") + Reel2(rx) + QStringLiteral(" x ") + Reel2(ry) + QStringLiteral("\r\r")
        + QStringLiteral("Il est donc conseillé de réduire la taille en pixels") + QStringLiteral("\r")
        + QStringLiteral("de cette image avec un logiciel de dessin, avant son") + QStringLiteral("\r")
        + QStringLiteral("utilisation dans Qorvela.") + QStringLiteral("\r\rPoursuivre  ?");
    // Yes lets OK go on; No returns false and leaves the image unchanged.
    return AfficherMessage(question, mtWarning, mbYesNo) == mrYes;
}

void TModeleDlgImage::SignalerRefus() const
{
    // An empty loader reason is replaced by a generic one.
    const QString raison = m_info.Raison.isEmpty() ? QStringLiteral("Fichier image non valide") : m_info.Raison;
    TJournal& j = HTMLJournal();
    // The journal is cleared first, so it holds only this refusal, under a header with the schema
    // file and the dialog title.
    j.EffacerTout();
    j.SetEnTete(QV, m_sch.FileName, Legende());
    j.Texte(QStringLiteral("Image refusée") + QStringLiteral(": ") + Fichier, clRed, TFontStyles{fsBold});
    j.Texte(raison);
    j.TerminerFin(false);
    AfficherMessage(QStringLiteral("Cette image ne peut pas être utilisée") + QStringLiteral(":") + QStringLiteral("\r\r")
                        + Fichier + QStringLiteral("\r\r") + raison,
                    mtWarning, mbOK);
}

void TModeleDlgImage::Appliquer(const TSauverEtape& ASauver)
{
    // The change runs inside EditerSelonMode with the mode, the saver and the title. The size is
    // rounded to hundredths of a mm. Loading may reset Prop_Garder, so it is set again afterwards.
    EditerSelonMode(m_mode, ASauver, Legende(), [this] {
        m_lo.Fichier = Fichier;
        m_lo.L = ArrondiImage(Largeur * 100);
        m_lo.H = ArrondiImage(Hauteur * 100);
        m_lo.Prop_Garder = Prop;
        m_lo.ChargerFichier();
        // Loading keeps the proportions of a picture; the choice holds.
        m_lo.Prop_Garder = Prop;
        TFolio* folio = m_sch.FolioActif();
        // Without an active folio, the image is neither moved nor moved into or out of the title
        // block.
        if (folio) {
            // Reference 1 is the page edge starting 4 mm in, with the page's size; 2 is the
            // reference frame; 3 is the margin.
            TPoint hg{DebutPageImage, DebutPageImage};
            TPoint bd{DebutPageImage + folio->DimPage.X, DebutPageImage + folio->DimPage.Y};
            if (Reference == 2) {
                hg = folio->PosOrigineCadreHG();
                bd = folio->PosOrigineCadreBD();
            } else if (Reference == 3) {
                hg = folio->PosMargeHG();
                bd = folio->PosMargeBD();
            }
            // Within each axis a later checkbox wins: with both left and right checked, right
            // applies. Centring: hg.X 400, bd.X 21400 and L 5000 give 400 + (21000 − 5000) / 2 =
            // 8400.
            TPoint p = m_lo.Pos;
            if (Positions[0])
                p.X = hg.X;
            if (Positions[1])
                p.X = hg.X + (bd.X - hg.X - m_lo.L) / 2;
            if (Positions[2])
                p.X = bd.X - m_lo.L;
            if (Positions[3])
                p.Y = hg.Y;
            if (Positions[4])
                p.Y = hg.Y + (bd.Y - hg.Y - m_lo.H) / 2;
            if (Positions[5])
                p.Y = bd.Y - m_lo.H;
            m_lo.Pos = p;
            if (Cartouche) {
                // An image moves from the schema's list to the folio's title block only if
                // removing it found it there; in title-block mode it moves the other way. In place
                // mode nothing moves here.
                if (m_mode == aModifier && m_sch.ListLo.Remove(&m_lo) >= 0)
                    folio->LCartoucheLog.Add(&m_lo);
                else if (m_mode == aModifierCartouche && folio->LCartoucheLog.Remove(&m_lo) >= 0)
                    m_sch.ListLo.Add(&m_lo);
            }
        }
    });
    // Set after the edit in every mode, from the checkbox as LireControles read it.
    m_placerDansCartouche = Cartouche;
}

TDlg129::TDlg129(TModeleDlgImage& AModele, TSauverEtape ASauver, QWidget* AParent, const QString& AFichierDialogues)
    : TDlgObjet(AModele.Mode(), std::move(ASauver), AParent), m_modele(AModele),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg129"));
    // The file chooser is a member function object, starting in the folder of the current field,
    // with one filter per format plus one for all four.
    ChoisirFichier = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), QFileInfo(Edit1->text()).path(),
            QStringLiteral("Images BMP, JPG, PNG, SVG (*.bmp *.jpg *.png *.svg);;Image JPG (*.jpg);;Image BMP "
                           "(*.bmp);;Image PNG (*.png);;Fichier graphique SVG (*.svg)"));
    };
    // Must come before the title and the controls, which read the prepared fields.
    m_modele.Preparer();
    setWindowTitle(m_modele.Legende());

    auto* principal = new QHBoxLayout(this);
    auto* arbre = new QTreeWidget(this);
    arbre->setHeaderHidden(true);
    // Fixed: the page beside it grows with the picture's information, and
    // would otherwise squeeze the list of pages behind a scroll bar.
    arbre->setFixedWidth(110);
    principal->addWidget(arbre);
    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    auto* pages = new TJppPageControl(this);
    droite->addWidget(pages, 1);

    auto* pageImage = new QWidget(pages);
    auto* grille = new QGridLayout(pageImage);
    Edit1 = new QLineEdit(m_modele.Fichier, pageImage);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* parcourir = new QPushButton(QStringLiteral("Parcourir..."), pageImage);
    auto* editer = new QPushButton(QStringLiteral("Editer l'image"), pageImage);
    auto* actualiser = new QPushButton(QStringLiteral("Actualiser"), pageImage);
    grille->addWidget(Edit1, 0, 0, 1, 3);
    grille->addWidget(parcourir, 1, 0);
    grille->addWidget(editer, 1, 1);
    grille->addWidget(actualiser, 1, 2);
    // Every size field takes 0.1 to 1000 mm with two decimals and a step of 1.
    const auto numero = [pageImage](const QString& texte) {
        auto* s = new TSaisieNombre(pageImage);
        s->SetTexte1(texte);
        s->SetTexte2(QStringLiteral("mm"));
        s->SetMode(mReal);
        s->SetMin(0.1);
        s->SetMax(1000);
        s->SetNbDecimale(2);
        s->SetVInc(1);
        return s;
    };
    SN1 = numero(QStringLiteral("Largeur"));
    SN2 = numero(QStringLiteral("Hauteur"));
    // The size is the image's own, never the last one's: the entries have no
    // name, so the dialog-state file cannot hold a size that an image too
    // large for the entries would then keep showing.
    grille->addWidget(SN1, 2, 0);
    grille->addWidget(SN2, 2, 1);
    CBProp = new QCheckBox(QStringLiteral("Respecter les proportions d'origine"), pageImage);
    CBProp->setObjectName(QStringLiteral("CBProp"));
    grille->addWidget(CBProp, 3, 0, 1, 2);
    PanTaille = new TLibelle(pageImage);
    grille->addWidget(PanTaille, 3, 2);
    // The column holds the size at its widest from the start, so that a
    // picture's size never widens the dialog as it is chosen.
    grille->setColumnMinimumWidth(
        2, PanTaille->fontMetrics().horizontalAdvance(Reel2(9999.99) + QStringLiteral(" x ") + Reel2(9999.99)
                                                       + QStringLiteral(" mm")));
    // Each information row: its title in column 0, its value across columns 1 and 2.
    const auto info = [pageImage, grille](const QString& titre, int ligne) {
        grille->addWidget(new TLibelle(titre, pageImage), ligne, 0);
        // A file or folder of any length.
        auto* l = new TLabelAbrege(pageImage);
        grille->addWidget(l, ligne, 1, 1, 2);
        return l;
    };
    LabFichier = info(QStringLiteral("Fichier"), 4);
    LabFichier->setObjectName(QStringLiteral("LabFichier"));
    LabDossier = info(QStringLiteral("Dossier:"), 5);
    LabDossier->setObjectName(QStringLiteral("LabDossier"));
    LabTransparente = info(QStringLiteral("Image transparente:"), 6);
    grille->addWidget(new TLibelle(QStringLiteral("Taille en pixels & Résolution"), pageImage), 7, 0);
    // What a file says of itself ("( Format vectoriel : sans unité )", the
    // advice below) wraps to the width the dialog has rather than widen it
    // as each file is chosen.
    LabPixels = new TLibelle(pageImage);
    LabResolution = new TLibelle(pageImage);
    for (QLabel* l : {LabPixels, LabResolution})
        l->setWordWrap(true);
    grille->addWidget(LabPixels, 7, 1);
    grille->addWidget(LabResolution, 7, 2);
    PanInfo = new QWidget(pageImage);
    PanInfo->setAutoFillBackground(true);
    auto* colInfo = new QVBoxLayout(PanInfo);
    // The three lines of the advice panel, filled from TConseilImage::Lignes.
    for (QLabel*& l : LabInfo) {
        l = new TLibelle(PanInfo);
        l->setWordWrap(true);
        colInfo->addWidget(l);
    }
    grille->addWidget(PanInfo, 8, 0, 1, 3);
    ImAp = new TLibelle(pageImage);
    ImAp->setMinimumSize(200, 120);
    ImAp->setAlignment(Qt::AlignCenter);
    PanAlerte = new TLibelle(QStringLiteral("Erreur") + QStringLiteral("\n") + QStringLiteral("Aperçu impossible"),
                           pageImage);
    PanAlerte->setAlignment(Qt::AlignCenter);
    // A reason of any length: wrapped, never widening the dialog.
    PanAlerte->setWordWrap(true);
    PanAlerte->setObjectName(QStringLiteral("PanAlerte"));
    // The preview and the error panel share one cell. MontrerFichier shows the preview for a valid
    // file and the alert for an invalid one, and hides both in place mode before a file is chosen.
    grille->addWidget(ImAp, 9, 0, 1, 3);
    grille->addWidget(PanAlerte, 9, 0, 1, 3);
    pages->addTab(pageImage, QStringLiteral("Image"));

    auto* pagePos = new QWidget(pages);
    auto* colPos = new QGridLayout(pagePos);
    auto* deplacer = new QGroupBox(QStringLiteral("Déplacer l'image"), pagePos);
    auto* grilleD = new QGridLayout(deplacer);
    static constexpr std::array<const char*, 6> positions{"A gauche", "Au centre", "A droite",
                                                         "En haut", "Au centre", "En bas"};
    static constexpr std::array<const char*, 6> nomsPos{"CBHg", "CBHc", "CBHd", "CBVh", "CBVc", "CBVb"};
    // i % 3 gives the row and i / 3 the column, so the horizontal choices sit in column 0 and the
    // vertical ones in column 1. This order is the index order Appliquer reads in Positions.
    for (int i = 0; i < 6; ++i) {
        CBPos[i] = new QCheckBox(QString::fromUtf8(positions[i]), deplacer);
        CBPos[i]->setObjectName(QString::fromLatin1(nomsPos[i]));
        grilleD->addWidget(CBPos[i], i % 3, i / 3);
    }
    colPos->addWidget(deplacer, 0, 0);
    auto* reference = new QGroupBox(QStringLiteral("Référence"), pagePos);
    auto* colRef = new QVBoxLayout(reference);
    RB1 = new QRadioButton(QStringLiteral("Bord de la page"), reference);
    RB2 = new QRadioButton(QStringLiteral("Cadre repère"), reference);
    RB3 = new QRadioButton(QStringLiteral("Marge"), reference);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2->setObjectName(QStringLiteral("RB2"));
    RB3->setObjectName(QStringLiteral("RB3"));
    // The page edge is the default reference, read back as Reference 1.
    RB1->setChecked(true);
    colRef->addWidget(RB1);
    colRef->addWidget(RB2);
    colRef->addWidget(RB3);
    colPos->addWidget(reference, 0, 1);
    pages->addTab(pagePos, QStringLiteral("Position"));

    auto* pageAv = new QWidget(pages);
    auto* colAv = new QVBoxLayout(pageAv);
    const QStringList cartouche = m_modele.TextesCartouche();
    // Index 0 is the checkbox caption; 1 and 2 are the note lines below it.
    CBCartouche = new QCheckBox(cartouche[0], pageAv);
    CBCartouche->setObjectName(QStringLiteral("CBCartouche"));
    colAv->addWidget(CBCartouche);
    colAv->addWidget(new TLibelle(cartouche[1], pageAv));
    colAv->addWidget(new TLibelle(cartouche[2], pageAv));
    colAv->addStretch();
    pages->addTab(pageAv, QStringLiteral("Avancé"));
    pages->AvecTreeView(arbre);
    droite->addWidget(CreerBoutons(QStringLiteral("Dlg129_PlacerImage")));

    // Restores the saved state of the controls. The model's file, proportion flag and sizes are
    // then written over it, so only the positions and the reference can come from the saved state.
    ChargerDialogue(this, m_fichierDialogues, false);
    Edit1->setText(m_modele.Fichier);
    CBProp->setChecked(m_modele.Prop);
    SN1->SetValeurR(m_modele.Largeur);
    SN2->SetValeurR(m_modele.Hauteur);
    SN1->SetValeursHint(m_modele.Largeur);
    SN2->SetValeursHint(m_modele.Hauteur);
    // The title-block box always starts unchecked, whatever the saved state says.
    CBCartouche->setChecked(false);
    MontrerFichier();
    // With m_initEnCours still set, this writes only the size text and keeps the file advice
    // MontrerFichier just showed.
    ActualiserTaille();

    connect(parcourir, &QPushButton::clicked, this, [this] {
        const QString f = ChoisirFichier();
        if (!f.isEmpty())
            Charger(f);
    });
    connect(actualiser, &QPushButton::clicked, this, [this] {
        if (!Edit1->text().isEmpty())
            Charger(Edit1->text());
    });
    // An empty field is told, as a missing file is.
    connect(editer, &QPushButton::clicked, this, [this] { ModifierFichier(Edit1->text()); });
    // The other field's OnChangeActif is turned off while it is set, so its handler does not fire
    // back and re-derive this field.
    SN1->OnChange = [this](QObject*) {
        if (m_initEnCours)
            return;
        m_modele.ChangerLargeur(SN1->ValeurR());
        if (m_modele.Prop) {
            SN2->OnChangeActif = false;
            SN2->SetValeurR(m_modele.Hauteur);
            SN2->OnChangeActif = true;
        }
        ActualiserTaille();
    };
    SN2->OnChange = [this](QObject*) {
        if (m_initEnCours)
            return;
        m_modele.ChangerHauteur(SN2->ValeurR());
        if (m_modele.Prop) {
            SN1->OnChangeActif = false;
            SN1->SetValeurR(m_modele.Largeur);
            SN1->OnChangeActif = true;
        }
        ActualiserTaille();
    };
    connect(CBProp, &QCheckBox::toggled, this, [this](bool coche) {
        if (m_initEnCours)
            return;
        // The width is taken from its field first, so turning proportions on derives the height
        // from what is shown.
        m_modele.Largeur = SN1->ValeurR();
        m_modele.ChangerProportions(coche);
        SN2->OnChangeActif = false;
        SN2->SetValeurR(m_modele.Hauteur);
        SN2->OnChangeActif = true;
        ActualiserTaille();
    });
    m_initEnCours = false;
}

TDlg129::~TDlg129()
{
    // The dialog state is saved only in place mode.
    if (m_mode == aPlacer)
        SauverDialogue(this, m_fichierDialogues, false);
}

void TDlg129::Charger(const QString& AFichier)
{
    Edit1->setText(AFichier);
    m_modele.Fichier = AFichier;
    m_modele.ChargerFichier(AFichier);
    const bool init = m_initEnCours;
    // Raised while the fields are set, so their handlers do not re-derive one size from the other.
    // It is restored to its previous value, so a call during construction keeps it set.
    m_initEnCours = true;
    SN1->SetValeurR(m_modele.Largeur);
    SN2->SetValeurR(m_modele.Hauteur);
    SN1->SetValeursHint(m_modele.Largeur);
    SN2->SetValeursHint(m_modele.Hauteur);
    m_initEnCours = init;
    ActualiserTaille();
    // Last: the advice on the file's kind replaces the reduction advice the
    // new sizes gave, until the user changes a size.
    MontrerFichier();
}

void TDlg129::MontrerFichier()
{
    // In modify mode the values are always shown; in place mode, once a file has loaded.
    const bool avecFichier = m_modele.Mode() != aPlacer || !m_modele.Info().Fichier.isEmpty();
    const TInfoImage& i = m_modele.Info();
    LabFichier->setText(i.Fichier);
    LabDossier->setText(i.Dossier);
    LabTransparente->setText(avecFichier ? i.Transparente : SansValeur);
    LabPixels->setText(avecFichier ? i.Pixels : SansValeur);
    LabResolution->setText(avecFichier ? i.Resolution : SansValeur);
    const bool valide = m_modele.FichierValide();
    PanAlerte->setText(QStringLiteral("Erreur") + QStringLiteral("\n")
                       + (i.Raison.isEmpty() ? QStringLiteral("Aperçu impossible") : i.Raison));
    PanAlerte->setVisible(avecFichier && !valide);
    ImAp->setVisible(valide);
    if (valide) {
        const TLogoQV& e = m_modele.Essai();
        QPixmap image;
        if (e.IsSVG() && e.Gra->AnalyseSvg) {
            // A large picture is drawn from its worker's parse (made here if
            // the worker has not yet), within the time one drawing may take;
            // past its bounds it has no preview.
            TAnalyseSvg& analyse = *e.Gra->AnalyseSvg;
            // Drawing holds the parse's lock, so only one drawing runs at a time. A drawing that
            // overruns its time is abandoned and leaves an empty preview.
            const std::lock_guard<std::mutex> tour(analyse.VerrouDessin());
            if (QSvgRenderer* svg = analyse.Rendu()) {
                QImage rendu(TailleApercuSvg(svg->defaultSize(), ImAp->size()),
                             QImage::Format_ARGB32_Premultiplied);
                rendu.fill(Qt::transparent);
                // The target already has the picture's proportions from TailleApercuSvg, so
                // filling it exactly does not distort the picture.
                svg->setAspectRatioMode(Qt::IgnoreAspectRatio);
                if (DessinerSvgBorne(*svg, rendu, MillisecondesDessinSvgMax()))
                    image = QPixmap::fromImage(rendu);
                else
                    analyse.AbandonnerDessin(e.Gra->AnalyseSvg);
            }
        } else if (e.IsSVG()) {
            // A small SVG is rendered directly, with no time limit.
            QSvgRenderer svg(e.Gra->Svg);
            QImage rendu(TailleApercuSvg(svg.defaultSize(), ImAp->size()), QImage::Format_ARGB32);
            rendu.fill(Qt::transparent);
            QPainter peintre(&rendu);
            svg.render(&peintre);
            image = QPixmap::fromImage(rendu);
        } else if (e.Gra->Image.isNull() && e.Gra->Decodage) {
            // A large picture decoded on a worker: decoded here at the size shown.
            const QSize origine(e.Gra->Width(), e.Gra->Height());
            // boundedTo keeps the decoded size from ever exceeding the original: 4000×3000 into a
            // 200×120 box gives 160×120.
            image = QPixmap::fromImage(e.Gra->Decodage->ImagePleine(
                origine.boundedTo(origine.scaled(ImAp->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio))));
        } else
            image = QPixmap::fromImage(e.Gra->Image);
        // Never stretched: reduced proportionally when it does not fit.
        if (image.width() > ImAp->width() || image.height() > ImAp->height())
            image = image.scaled(ImAp->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ImAp->setPixmap(image);
    }
    // The file's advice comes last; it hides the panel unless the file is a BMP.
    MontrerConseil(m_modele.ConseilBmp());
}

void TDlg129::MontrerConseil(const TConseilImage& AConseil)
{
    PanInfo->setVisible(AConseil.Visible);
    QPalette p = PanInfo->palette();
    p.setColor(QPalette::Window, CouleurQt(AConseil.Couleur));
    PanInfo->setPalette(p);
    // Lignes holds three entries; each label is set, an empty entry clearing its line.
    for (int i = 0; i < 3; ++i)
        LabInfo[i]->setText(AConseil.Lignes[i]);
}

void TDlg129::ActualiserTaille()
{
    PanTaille->setText(m_modele.TexteTaille());
    // Skipped while filling, so the file advice shown by Charger or the constructor is not
    // replaced.
    if (!m_initEnCours)
        MontrerConseil(m_modele.ConseilReduction());
}

void TDlg129::LireControles()
{
    m_modele.Fichier = Edit1->text();
    m_modele.Largeur = SN1->ValeurR();
    m_modele.Hauteur = SN2->ValeurR();
    m_modele.Prop = CBProp->isChecked();
    for (int i = 0; i < 6; ++i)
        m_modele.Positions[i] = CBPos[i]->isChecked();
    // 1 page edge, 2 reference frame, 3 margin, as Appliquer reads them.
    m_modele.Reference = RB2->isChecked() ? 2 : RB3->isChecked() ? 3 : 1;
    m_modele.Cartouche = CBCartouche->isChecked();
}

bool TDlg129::Verifier()
{
    // The controls are read first, so the model checks what is shown. The fields' own validity is
    // checked at its place in the model's order, after the file checks.
    LireControles();
    return m_modele.Verifier([this] { return SN1->ValeurValide(true) && SN2->ValeurValide(true); });
}

void TDlg129::Appliquer()
{
    m_modele.Appliquer(m_sauver);
}
