/*
 * Holds one sheet of a document: its page size and margins, frame borders, title block of texts,
 * drawings and images, view history and locks, plus the list of all sheets. Ecrire writes several
 * sections, each after a marker line, and Lire reads them back by the same markers. The sheet's
 * order FOrdre is stamped into every owned title-block and border object through
 * ChangerTousDeFolio. Page geometry puts the page's top-left corner at (400, 400). TListFolio runs
 * these per-sheet operations over every sheet or over those of a TSetFolio.
 */
#include "core/model/document/folio.h"

#include "core/foundation/files.h"
#include "core/foundation/fonts.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/sortielignes.h"
#include "core/foundation/texts.h"
#include "core/model/files/controlefichier.h"
#include "core/model/objects/policeabsente.h"
#include "core/platform/checked.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

// When this hook is set and returns false, a new sheet's margins are all set to zero; when it is
// unset, the margins keep their defaults.
TLireMargesImprimante LireMargesImprimanteFolio = nullptr;

namespace {

// Ecrire and Lire locate the sections by these exact strings, so a file can only be read back if
// they stay the same.
const QString MarqueAutre = QStringLiteral("#Autre");
const QString MarqueCartoucheTexte = QStringLiteral("#CartoucheTexte");
const QString MarqueCartoucheDessin = QStringLiteral("#CartoucheDessinDst");
const QString MarqueCartoucheLogo = QStringLiteral("#CartoucheLogo");
const QString MarqueVue = QStringLiteral("#VueFolio");
const QString MarqueVerrou = QStringLiteral("#VerrouFolio");

// The zoom as the user's locale writes a real (up to 15 significant digits).
QString TexteZoom(double zoom)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Group separators are dropped so the text holds a single number; the decimal separator
    // follows the user's locale.
    return l.toString(zoom, 'g', 15);
}

QString TexteVue(const TVue& v)
{
    return ChampEntier(v.H) + ChampEntier(v.V) + ChampTexte(TexteZoom(v.Zoom));
}

// A zoom that the document window can use; anything else is the whole size.
double ZoomValide(double zoom)
{
    // NaN, infinities, zero and negative zooms, for example -2 or 0, all become 1.0.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

TVue LireVue(const QString& ligne)
{
    // Reads the three fields TexteVue writes, in the same order; the zoom text goes through
    // ZoomValide.
    const ChampsLigne champs(ligne);
    TVue v;
    v.H = LireEntier(champs, 0);
    v.V = LireEntier(champs, 1);
    v.Zoom = ZoomValide(TexteEnReel(LireTexte(champs, 2)));
    return v;
}

template <typename T, typename Liste>
void LireObjets(const LecteurSection& section, Liste& liste)
{
    // Each line of the section from index 0 becomes one object built from that line, and the list
    // takes ownership of it.
    section.LireTout(0, [&](const QString& l) { liste.AddPossede(std::make_unique<T>(l)); });
}

bool FichierPresent(const QString& fichier)
{
    // By its full path only: never a file of the current folder.
    return !fichier.isEmpty() && QFileInfo(CheminFichierDuDocument(fichier)).isFile();
}

} // namespace

// Sizes are in hundredths of a millimetre, width then height in portrait; for example A4 is 21000
// x 29700, that is 210 x 297 mm. ftPerso and any unlisted value give (0, 0).
TPoint DimensionFormat(TDimFormat AFormat)
{
    switch (AFormat) {
    case ftA4: return {21000, 29700};
    case ftA3: return {29700, 42000};
    case ftA2: return {42000, 59400};
    case ftA1: return {59400, 84000};
    case ftA0: return {84000, 118800};
    case ftUSlettre: return {21590, 27940};
    case ftUSlegal: return {21590, 35560};
    case ftUSExecutif: return {18420, 26670};
    default: return {0, 0};
    }
}

QString TexteFormat(TDimFormat AFormat)
{
    // The names are indexed by the enum's ordinal, with "Personnel" third, so this table must keep
    // TDimFormat's order; an invalid ordinal gives an empty string.
    static const char* noms[] = {"A4", "A3", "Personnel", "A2", "A1", "A0", "Lettre US", "Légal US", "Exécutif US"};
    return OrdinalValide<TDimFormat>(AFormat) ? QString::fromUtf8(noms[AFormat]) : QString();
}

QString TexteOrientation(TPrinterOrientation AOrientation)
{
    return AOrientation == poLandscape ? QStringLiteral("Paysage") : QStringLiteral("Portrait");
}

QString TexteOrdreFolio(int ACode)
{
    switch (ACode) {
    case 0: return QStringLiteral("Ordre");
    case 1: return QStringLiteral("Nom");
    case 2: return QString::fromUtf8("Numéro");
    default: return QString();
    }
}

// TFolio

TFolio::TFolio() = default;

// A new sheet is A4 portrait with the printer's margins when the hook supplies them and default
// frame borders; DimTravail is derived last because it needs the page size and margins set above.
TFolio::TFolio(const QString& ANom, const QString& ANumero, int AOrdre, int AModele)
{
    Nom = ANom;
    Numero = ANumero;
    DimFormat = ftA4;
    Orientation = poPortrait;
    AffecterDimPage();
    if (LireMargesImprimanteFolio && !LireMargesImprimanteFolio(MargeH, MargeB, MargeD, MargeG, false))
        MargeH = MargeB = MargeD = MargeG = 0;
    FOrdre = AOrdre;
    Modele = AModele;
    ModelePerso = false;
    InitCadreRepere();
    Vue.Index = 0;
    Vue.Act = {0, 0, 1.0};
    // Every old view starts at offset zero and zoom 1, like the current one.
    Vue.Old.fill({0, 0, 1.0});
    CalculerDimTravail();
}

void TFolio::SetOrdre(int ANewOrdre)
{
    // The order doubles as the sheet index stamped into every title-block and border object, so
    // they are restamped and NettoyerCartouche then frees any title-block object whose sheet still
    // differs from the new order.
    FOrdre = ANewOrdre;
    ChangerTousDeFolio(ANewOrdre);
    NettoyerCartouche();
}

void TFolio::ChangerTousDeFolio(int ANewFolio)
{
    LCartoucheTex.ChangerTousDeFolio(ANewFolio);
    LCartoucheDst.ChangerTousDeFolio(ANewFolio);
    LCartoucheLog.ChangerTousDeFolio(ANewFolio);
    for (TCadreRepere* c : {&CH, &CG}) {
        c->LTex.ChangerTousDeFolio(ANewFolio);
        c->LDst.ChangerTousDeFolio(ANewFolio);
    }
}

void TFolio::Assign(const TAncetre& Source)
{
    // Copies the settings and the borders' settings only: no title-block object, no generated
    // border object and not Vue. DupliquerDans adds the owned lists.
    const auto& s = SourceDe<TFolio>(Source);
    FOrdre = s.FOrdre;
    DimPage = s.DimPage;
    DimTravail = s.DimTravail;
    MargeH = s.MargeH;
    MargeB = s.MargeB;
    MargeD = s.MargeD;
    MargeG = s.MargeG;
    Modele = s.Modele;
    Nom = s.Nom;
    Numero = s.Numero;
    DimFormat = s.DimFormat;
    Orientation = s.Orientation;
    AutourHaut = s.AutourHaut;
    AutourBas = s.AutourBas;
    AutourDroit = s.AutourDroit;
    AutourGauche = s.AutourGauche;
    Encadre = s.Encadre;
    ModelePerso = s.ModelePerso;
    Verrou = s.Verrou;
    CH.Assign(s.CH);
    CG.Assign(s.CG);
}

TFolio* TFolio::Dupliquer() const
{
    return CopieDupliquee(*this, std::make_unique<TFolio>());
}

void TFolio::DupliquerDans(TFolio& Cible) const
{
    // The owned lists are duplicated into the target first, then Assign copies the scalar settings
    // and the borders' settings.
    TListObjet::DupliquerListes({{LCartoucheTex, Cible.LCartoucheTex},
                                 {LCartoucheDst, Cible.LCartoucheDst},
                                 {LCartoucheLog, Cible.LCartoucheLog},
                                 {CH.LTex, Cible.CH.LTex},
                                 {CH.LDst, Cible.CH.LDst},
                                 {CG.LTex, Cible.CG.LTex},
                                 {CG.LDst, Cible.CG.LDst}});
    Cible.Assign(*this);
}

void TFolio::CopierMiseEnPage(const TFolio& FSource)
{
    // Copies only the page layout: not the name, number, order, borders, title block, view or
    // locks.
    DimPage = FSource.DimPage;
    DimTravail = FSource.DimTravail;
    MargeH = FSource.MargeH;
    MargeB = FSource.MargeB;
    MargeD = FSource.MargeD;
    MargeG = FSource.MargeG;
    Modele = FSource.Modele;
    DimFormat = FSource.DimFormat;
    Orientation = FSource.Orientation;
    AutourHaut = FSource.AutourHaut;
    AutourBas = FSource.AutourBas;
    AutourDroit = FSource.AutourDroit;
    AutourGauche = FSource.AutourGauche;
    Encadre = FSource.Encadre;
    ModelePerso = FSource.ModelePerso;
}

void TFolio::CopierCartouche_Un(const TFolio& FSource, int ANewFolio)
{
    // Copies are taken before any is appended, so a sheet may copy its own title block.
    TListTexte textes;
    TListDst dessins;
    TListLogoQV images;
    FSource.LCartoucheTex.Dupliquer(textes);
    FSource.LCartoucheDst.Dupliquer(dessins);
    FSource.LCartoucheLog.Dupliquer(images);
    LCartoucheTex.Ajouter(textes);
    LCartoucheDst.Ajouter(dessins);
    LCartoucheLog.Ajouter(images);
    // Restamps every object of the sheet, including those it held before and the borders', not
    // only the copies.
    ChangerTousDeFolio(ANewFolio);
}

void TFolio::NettoyerCartouche()
{
    // Loops run backwards so that freeing index i does not shift the entries still to be visited.
    for (int i = LCartoucheDst.Count() - 1; i >= 0; --i) {
        if (LCartoucheDst.Dessin(i)->Folio() != FOrdre)
            LCartoucheDst.FreeDelete(i);
    }
    for (int i = LCartoucheTex.Count() - 1; i >= 0; --i) {
        if (LCartoucheTex.Texte(i)->Folio() != FOrdre)
            LCartoucheTex.FreeDelete(i);
    }
    for (int i = LCartoucheLog.Count() - 1; i >= 0; --i) {
        if (LCartoucheLog.LogoQV(i)->Folio != FOrdre)
            LCartoucheLog.FreeDelete(i);
    }
}

// Both overloads produce the same lines; this one collects them through a SortieLignes and appends
// them.
void TFolio::Ecrire(QStringList& SLResult, bool AFin)
{
    SortieLignes sortie;
    Ecrire(sortie, AFin);
    SLResult.append(sortie.Lignes());
}

void TFolio::Ecrire(SortieLignes& SLResult, bool AFin)
{
    SLResult.Marqueur(MarqueAutre);
    // The field order must match Lire's indices 0 to 19, with AutourGauche written before
    // AutourDroit; the trailing 0 is written but never read.
    SLResult.append(ChampEntier(DimPage.X) + ChampEntier(DimPage.Y) + ChampEntier(DimTravail.X) +
                    ChampEntier(DimTravail.Y) + ChampEntier(MargeH) + ChampEntier(MargeB) + ChampEntier(MargeD) +
                    ChampEntier(MargeG) + ChampEntier(Modele) + ChampEntier(FOrdre) + ChampTexte(Nom) +
                    ChampEntier(DimFormat) + ChampEntier(Orientation) + ChampEntier(AutourHaut) +
                    ChampEntier(AutourBas) + ChampEntier(AutourGauche) + ChampEntier(AutourDroit) +
                    ChampBooleen(Encadre) + ChampBooleen(ModelePerso) + ChampTexte(Numero) + ChampEntier(0));
    // The two border lines follow at indices 1 and 2 of the same section, where Lire expects them.
    SLResult.append(CH.EcrireFichier());
    SLResult.append(CG.EcrireFichier());
    // An empty title-block list writes no marker, whereas the view and lock sections are always
    // written.
    if (LCartoucheTex.IsNotVide()) {
        SLResult.Marqueur(MarqueCartoucheTexte);
        for (int i = 0; i < LCartoucheTex.Count(); ++i)
            SLResult.append(LCartoucheTex.Texte(i)->EcrireFichier());
    }
    // SupprimerPoint runs on LCartoucheDst before it is written, so writing also changes the
    // sheet's drawings.
    LCartoucheDst.SupprimerPoint();
    if (LCartoucheDst.IsNotVide()) {
        SLResult.Marqueur(MarqueCartoucheDessin);
        for (int i = 0; i < LCartoucheDst.Count(); ++i)
            SLResult.append(LCartoucheDst.Dessin(i)->EcrireFichier());
    }
    if (LCartoucheLog.IsNotVide()) {
        SLResult.Marqueur(MarqueCartoucheLogo);
        for (int i = 0; i < LCartoucheLog.Count(); ++i)
            SLResult.append(LCartoucheLog.LogoQV(i)->EcrireFichier());
    }
    SLResult.Marqueur(MarqueVue);
    SLResult.append(ChampEntier(Vue.Index));
    SLResult.append(TexteVue(Vue.Act));
    for (const TVue& v : Vue.Old)
        SLResult.append(TexteVue(v));
    SLResult.Marqueur(MarqueVerrou);
    // Eight lock flags in the order Lire reads them as fields 0 to 7, then an unread 0.
    SLResult.append(ChampBooleen(Verrou.Deplacer.Texte) + ChampBooleen(Verrou.Deplacer.Dessin) +
                    ChampBooleen(Verrou.Modifier.Texte) + ChampBooleen(Verrou.Modifier.Dessin) +
                    ChampBooleen(Verrou.Supprimer.Texte) + ChampBooleen(Verrou.Supprimer.Dessin) +
                    ChampBooleen(Verrou.Copier.Texte) + ChampBooleen(Verrou.Copier.Dessin) + ChampEntier(0));
    // NomFinSection is written only when AFin is set.
    if (AFin)
        SLResult.Marqueur(NomFinSection);
}

void TFolio::Lire(const QStringList& SLSource)
{
    // Each sub-section is read through a LecteurSection, so that an error names
    // the line of the block it stands on.
    const LecteurSection autre(MarqueAutre, SLSource);
    if (autre.Presente()) {
        QStringList c;
        autre.Lire(0, [&](const QString& l) { c = SeparerChamps(l); });
        QString ligneCH;
        QString ligneCG;
        autre.Lire(1, [&](const QString& l) { ligneCH = l; });
        autre.Lire(2, [&](const QString& l) { ligneCG = l; });
        autre.Lire(0, [&](const QString&) {
            // The page's sizes and margins are added to the coordinates of
            // every drawing of the sheet: kept within what those sums hold.
            const auto taille = [&](int i, const char* quoi) {
                // Page sizes must lie within 0..TailleFeuilleMax; the working area, margins and
                // frame may be negative down to -TailleFeuilleMax.
                return BornerTaille(LireEntier(c, i), 0, TailleFeuilleMax, quoi);
            };
            const auto ecart = [&](int i, const char* quoi) {
                return BornerTaille(LireEntier(c, i), -TailleFeuilleMax, TailleFeuilleMax, quoi);
            };
            const TPoint dimPage(taille(0, "largeur de page"), taille(1, "hauteur de page"));
            const TPoint dimTravail(ecart(2, "largeur utile"), ecart(3, "hauteur utile"));
            const int margeH = ecart(4, "marge haute"), margeB = ecart(5, "marge basse"),
                      margeD = ecart(6, "marge droite"), margeG = ecart(7, "marge gauche");
            // Model, order and the enum ordinals are not bounded here; an unknown format or
            // orientation ordinal falls back to A4 or portrait.
            const int modele = LireEntier(c, 8);
            const int ordre = LireEntier(c, 9);
            const QString nom = LireTexte(c, 10);
            const int format = LireEntier(c, 11);
            const int orientation = LireEntier(c, 12);
            const int autourHaut = ecart(13, "cadre haut"), autourBas = ecart(14, "cadre bas"),
                      autourGauche = ecart(15, "cadre gauche"), autourDroit = ecart(16, "cadre droit");
            const bool encadre = LireBooleen(c, 17);
            const bool modelePerso = LireBooleen(c, 18);
            const QString numero = LireTexte(c, 19);
            DimPage = dimPage;
            DimTravail = dimTravail;
            MargeH = margeH;
            MargeB = margeB;
            MargeD = margeD;
            MargeG = margeG;
            Modele = modele;
            FOrdre = ordre;
            Nom = nom;
            DimFormat = EnumDepuisOrdinal<TDimFormat>(format, ftA4);
            Orientation = EnumDepuisOrdinal<TPrinterOrientation>(orientation, poPortrait);
            AutourHaut = autourHaut;
            AutourBas = autourBas;
            AutourGauche = autourGauche;
            AutourDroit = autourDroit;
            Encadre = encadre;
            ModelePerso = modelePerso;
            Numero = numero;
        });
        // The borders are read after the sheet's own fields, so an error in a border line leaves
        // those fields already assigned.
        autre.Lire(1, [&](const QString& l) { CH.Lire(l); });
        autre.Lire(2, [&](const QString& l) { CG.Lire(l); });
        autre.Lire(0, [&](const QString&) {
            // The frame's lines and labels are regenerated from the settings just read, and then
            // every owned object is restamped with the read order.
            CalculerCadreRepere();
            ChangerTousDeFolio(FOrdre);
        });
    }
    // These objects are appended to the lists' current contents and are read after the restamping
    // above, so they keep the sheet written in their own lines.
    LireObjets<TTexte>(LecteurSection(MarqueCartoucheTexte, SLSource), LCartoucheTex);
    LireObjets<TDessinDsT>(LecteurSection(MarqueCartoucheDessin, SLSource), LCartoucheDst);
    LireObjets<TLogoQV>(LecteurSection(MarqueCartoucheLogo, SLSource), LCartoucheLog);

    // A sheet without its views (or with fewer) shows them at the whole size.
    Vue = TVueFolio();
    Vue.Act.Zoom = 1.0;
    Vue.Old.fill({0, 0, 1.0});
    const LecteurSection vues(MarqueVue, SLSource);
    if (vues.Presente()) {
        TVueFolio vue = Vue;
        vues.Lire(0, [&](const QString& l) {
            const int index = LireEntier(SeparerChamps(l), 0);
            // The index is clamped to 0..Old.size(); with three old views, for example, 7 becomes
            // 3 and -1 becomes 0.
            vue.Index = std::clamp(index, 0, int(vue.Old.size()));
        });
        for (int i = 1; i < vues.Nombre() && i <= 4; ++i)
            vues.Lire(i, [&](const QString& l) {
                const TVue v = LireVue(l);
                if (i == 1)
                    vue.Act = v;
                else
                    vue.Old[i - 2] = v;
            });
        // Assigned only after every view line parsed, so a bad line leaves the reset views in
        // place.
        Vue = vue;
    }
    const LecteurSection verrou(MarqueVerrou, SLSource);
    if (verrou.Presente())
        verrou.Lire(0, [&](const QString& l) {
            const QStringList c = SeparerChamps(l);
            TVerrouFolio v;
            v.Deplacer = {LireBooleen(c, 0), LireBooleen(c, 1)};
            v.Modifier = {LireBooleen(c, 2), LireBooleen(c, 3)};
            v.Supprimer = {LireBooleen(c, 4), LireBooleen(c, 5)};
            v.Copier = {LireBooleen(c, 6), LireBooleen(c, 7)};
            // The locks change only when all eight flags parse; without the section they keep
            // their current values, as they are not reset first.
            Verrou = v;
        });
}

void TFolio::AffecterDimPage(const TPage& APage)
{
    // Takes size, margins and orientation from APage, but neither DimFormat nor DimTravail is
    // changed here.
    DimPage = {APage.X, APage.Y};
    MargeH = APage.mH;
    MargeB = APage.mB;
    MargeD = APage.mD;
    MargeG = APage.mG;
    Orientation = APage.Orientation;
}

void TFolio::AffecterDimPage()
{
    // A custom format keeps its stored size; otherwise landscape swaps the format's sides, so A4
    // landscape is 29700 x 21000.
    if (DimFormat == ftPerso)
        return;
    const TPoint p = DimensionFormat(DimFormat);
    DimPage = Orientation == poLandscape ? TPoint(p.Y, p.X) : p;
}

void TFolio::CalculerDimTravail()
{
    // For example, A4 portrait with margins of 1000 on every side gives 19000 x 27700.
    DimTravail = {SubChecked(SubChecked(DimPage.X, MargeD), MargeG), SubChecked(SubChecked(DimPage.Y, MargeH), MargeB)};
}

TPage TFolio::Page() const
{
    return {DimPage.X, DimPage.Y, MargeH, MargeB, MargeD, MargeG, Orientation};
}

double TFolio::RapportDimXY() const
{
    // A page without height (a damaged sheet) is taken as square rather than divided by zero.
    return DimPage.Y != 0 ? double(DimPage.X) / DimPage.Y : 1.0;
}

TPoint TFolio::SetDimCanvasApercu(int ADimMax) const
{
    double ratio = RapportDimXY();
    // A zero width gives a ratio of 0, replaced by 1 so that the division below cannot be by zero.
    if (!(ratio > 0))
        ratio = 1.0;
    // The longer side gets ADimMax; A4 landscape with ADimMax 300 gives a ratio of 29700/21000,
    // about 1.414, so 300 x 212.
    if (DimPage.X > DimPage.Y)
        return {ADimMax, Round(ADimMax / ratio)};
    return {Round(ADimMax * ratio), ADimMax};
}

TPoint TFolio::PosMargeHG() const
{
    // The page's top-left corner lies at (400, 400), and the margins are measured from there.
    return {AddChecked(400, MargeG), AddChecked(400, MargeH)};
}

TPoint TFolio::PosMargeBD() const
{
    return {SubChecked(AddChecked(400, DimPage.X), MargeD), SubChecked(AddChecked(400, DimPage.Y), MargeB)};
}

void TFolio::VisualiserMarge()
{
    // Four red lines of width 40 span the whole page along each margin; they are added to this
    // sheet's title-block drawings, so Ecrire saves them.
    const TTraitStyle rouge{clRed, 40, pSolid, psSolid, bsClear, clRed};
    const int haut = 400;
    const int bas = AddChecked(400, DimPage.Y);
    const int gauche = 400;
    const int droite = AddChecked(400, DimPage.X);
    const TPoint hg = PosMargeHG();
    const TPoint bd = PosMargeBD();
    const auto ligne = [&](TPoint a, TPoint b) {
        LCartoucheDst.AddPossede(std::make_unique<TDessinDsT>(FOrdre, dst_lign, a, b, rouge));
    };
    ligne({hg.X, haut}, {hg.X, bas});
    ligne({bd.X, haut}, {bd.X, bas});
    ligne({gauche, hg.Y}, {droite, hg.Y});
    ligne({gauche, bd.Y}, {droite, bd.Y});
}

void TFolio::DecalerVue(const TVue& ANewVue)
{
    // A shift by one place: the oldest of the three old views is dropped.
    Vue.Old[2] = Vue.Old[1];
    Vue.Old[1] = Vue.Old[0];
    Vue.Old[0] = Vue.Act;
    Vue.Act = ANewVue;
}

void TFolio::EffacerCartouche()
{
    LCartoucheTex.FreeObjetPointe();
    LCartoucheDst.FreeObjetPointe();
    LCartoucheLog.FreeObjetPointe();
}

bool TFolio::CartoucheVide() const
{
    return LCartoucheTex.IsVide() && LCartoucheDst.IsVide() && LCartoucheLog.IsVide();
}

int TFolio::NbObjetDuCartouche() const
{
    return LCartoucheTex.Count() + LCartoucheDst.Count() + LCartoucheLog.Count();
}

bool TFolio::MesurerCartouche(int& Yh, int& Yb, int& Hauteur) const
{
    // Yh starts at the largest int and Yb at 0, so the first drawing sets both; Hauteur is left
    // unchanged whenever false is returned.
    Yh = 2147483647;
    Yb = 0;
    if (LCartoucheDst.IsVide())
        return false;
    for (int i = 0; i < LCartoucheDst.Count(); ++i) {
        const TDessinDsT* d = LCartoucheDst.Dessin(i);
        Yh = std::min({Yh, d->A1.Y, d->A2.Y});
        Yb = std::max({Yb, d->A1.Y, d->A2.Y});
    }
    const int bas = AddChecked(400, DimPage.Y);
    // Both extremes must lie on the page, from 400 to 400 plus its height; a title block reaching
    // off the page is not measured.
    if (!Entre(Yh, 400, bas) || !Entre(Yb, 400, bas))
        return false;
    Hauteur = Yb - Yh;
    return true;
}

QString TFolio::TexteCartouche(const QString& Libelle) const
{
    for (int i = 0; i < LCartoucheTex.Count(); ++i) {
        // Text[1] is matched exactly, with case, and Text[0] of the first match is returned.
        if (LCartoucheTex.Texte(i)->Text[1] == Libelle)
            return LCartoucheTex.Texte(i)->Text[0];
    }
    return QString();
}

int TFolio::HauteurUtile() const
{
    // Computed in 64 bits so the chain of subtractions cannot overflow before VersEntier. For
    // example, A4 portrait without frame, both bands of 500 and a title block 3000 high gives
    // 29700 - 1000 - 3000 = 25700.
    std::int64_t h = std::int64_t(DimPage.Y) - AutourHaut - AutourBas;
    if (CH.V1)
        h -= CH.Largeur;
    if (CH.V2)
        h -= CH.Largeur;
    int yh = 0, yb = 0, hauteur = 0;
    // The title block is taken off only when it measures and is smaller than what remains.
    if (MesurerCartouche(yh, yb, hauteur) && hauteur < h)
        h -= hauteur;
    return VersEntier(h);
}

int TFolio::LargeurUtile() const
{
    // Only the frame sides and the vertical border's bands narrow the width; the title block does
    // not.
    std::int64_t l = std::int64_t(DimPage.X) - AutourGauche - AutourDroit;
    if (CG.V1)
        l -= CG.Largeur;
    if (CG.V2)
        l -= CG.Largeur;
    return VersEntier(l);
}

TPoint TFolio::Centre() const
{
    // x is the frame's left plus half the usable width, y the frame's bottom minus half the usable
    // height.
    return {AddChecked(PosOrigineCadreHG().X, LargeurUtile() / 2), SubChecked(PosOrigineCadreBD().Y, HauteurUtile() / 2)};
}

int TFolio::HauteurDisponible(TPoint AOrigine) const
{
    // From AOrigine down to the page bottom at 400 plus its height, less the bottom frame, the
    // bottom band when shown and the title block whatever its height.
    std::int64_t h = 400 + std::int64_t(DimPage.Y) - AutourBas - AOrigine.Y;
    if (CH.V2)
        h -= CH.Largeur;
    int yh = 0, yb = 0, hauteur = 0;
    if (MesurerCartouche(yh, yb, hauteur))
        h -= hauteur;
    return VersEntier(h);
}

int TFolio::LargeurDisponible(TPoint AOrigine) const
{
    // From AOrigine to the page's right edge, less the right frame and the right band when shown.
    std::int64_t l = 400 + std::int64_t(DimPage.X) - AutourDroit - AOrigine.X;
    if (CG.V2)
        l -= CG.Largeur;
    return VersEntier(l);
}

void TFolio::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    // Both borders' fonts are listed unconditionally; ASetFolio is only passed on to the
    // title-block texts.
    AjouterSiAbsent(AListePolice, CH.Police.Nom);
    AjouterSiAbsent(AListePolice, CG.Police.Nom);
    LCartoucheTex.AddPolice(AListePolice, ASetFolio);
}

void TFolio::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (TCadreRepere* c : {&CH, &CG}) {
        if (PoliceNonInstallee(c->Police.Nom))
            c->Police.Nom = ANewPolice;
    }
    LCartoucheTex.RemplacerPoliceAbs(ANewPolice);
}

void TFolio::VerifierTaillePolice()
{
    for (TCadreRepere* c : {&CH, &CG}) {
        // A zero font height, such as one read from a file, becomes the default font's height.
        if (c->Police.Haut == 0)
            c->Police.Haut = PoliceDefaut.Haut;
    }
    LCartoucheTex.VerifierTaillePolice();
}

void TFolio::VerifierPoliceAbs() const
{
    const QString nature = QStringLiteral("Folio ") + Nom;
    if (PoliceNonInstallee(CH.Police.Nom))
        ListePoliceAbsente.AddPoliceAbsente(const_cast<TCadreRepere*>(&CH), nature,
                                            QString::fromUtf8("Cadre repère haut/bas"), CH.Police.Nom, FOrdre,
                                            {400, 400});
    if (PoliceNonInstallee(CG.Police.Nom))
        ListePoliceAbsente.AddPoliceAbsente(const_cast<TCadreRepere*>(&CG), nature,
                                            QString::fromUtf8("Cadre repère droite/gauche"), CG.Police.Nom, FOrdre,
                                            {400, 400});
}

void TFolio::Changer1Verrou(int AIndex, bool ATexte, bool ADessin)
{
    T1VerrouFolio* v = nullptr;
    // Index 1 to 4 picks moving, editing, deleting or copying; any other index changes nothing.
    switch (AIndex) {
    case 1: v = &Verrou.Deplacer; break;
    case 2: v = &Verrou.Modifier; break;
    case 3: v = &Verrou.Supprimer; break;
    case 4: v = &Verrou.Copier; break;
    default: return;
    }
    *v = {ATexte, ADessin};
}

void TFolio::ChangerVerrouRapide(bool AState)
{
    Verrou = {{AState, AState}, {AState, AState}, {AState, AState}, {AState, AState}};
}

QString TFolio::TextePublic_QV() const
{
    return TexteNumFolio(FOrdre, 6) + QStringLiteral(" - ") + Nom;
}

QString TFolio::TextePublic_sansGNF() const
{
    return TexteNumFolio(FOrdre, 2) + QStringLiteral(" - ") + Nom;
}

QString TFolio::TexteInfo(int ACode) const
{
    const QString s = QStringLiteral(", ");
    switch (ACode) {
    case 0:
        // The order is shown one-based, so FOrdre 0 reads "Ordre: 1"; the widening keeps the
        // addition from overflowing.
        return QStringLiteral("Ordre: ") + QString::number(static_cast<long long>(FOrdre) + 1) + s +
               QString::fromUtf8("Numéro: ") + Numero + s + QStringLiteral("Nom: ") + Nom + s + TexteFormat(DimFormat) +
               QStringLiteral(" ") + TexteOrientation(Orientation) + s + QStringLiteral("Taille=") +
               TextePointCrochets(DimPage) + s + QStringLiteral("Marge=") + QString::number(MargeH) + s +
               QString::number(MargeB) + s + QString::number(MargeD) + s + QString::number(MargeG) + s;
    case 1:
        return QString::fromUtf8("Modèle=") +
               (ModelePerso ? QString::fromUtf8("personnalisé") : QString::number(Modele)) + s +
               QStringLiteral("AutourH=") + QString::number(AutourHaut) + s + QStringLiteral("AutourB=") +
               QString::number(AutourBas) + s + QStringLiteral("AutourD=") + QString::number(AutourDroit) + s +
               QStringLiteral("AutourG=") + QString::number(AutourGauche);
    default:
        return QString();
    }
}

QString TFolio::TexteInfo(const TCompositionNomFolio& ACompositionNomFolio) const
{
    const QString tiret = QStringLiteral(" - ");
    QString t;
    // This text uses the zero-based FOrdre. Each chosen part is followed by " - " and the last
    // separator is chopped: number "02" and name "Plan" give "02 - Plan", then " ( A4 Portrait )"
    // when the format is asked for.
    if (ACompositionNomFolio.Index)
        t += QString::number(FOrdre) + tiret;
    if (ACompositionNomFolio.Numero)
        t += Numero + tiret;
    if (ACompositionNomFolio.Nom)
        t += Nom + tiret;
    if (t.endsWith(tiret))
        t.chop(tiret.size());
    if (ACompositionNomFolio.Format)
        t += QStringLiteral(" ( ") + TexteFormat(DimFormat) + QStringLiteral(" ") + TexteOrientation(Orientation) +
             QStringLiteral(" )");
    return t;
}

void TFolio::TexteDimension(int ACode, QString& AResult) const
{
    // Code 38 gives the format name, 39 the page size in millimetres with two decimals, 210 by 297
    // for A4; any other code leaves AResult unchanged.
    if (ACode == 38)
        AResult = TexteFormat(DimFormat);
    else if (ACode == 39)
        AResult = TexteReel(2, DimPage.X / 100.0) + QStringLiteral(" x ") + TexteReel(2, DimPage.Y / 100.0) +
                  QStringLiteral(" mm");
}

// TListFolio

void TListFolio::InitOrdreFolio()
{
    // Sets each sheet's order to its position, which through SetOrdre restamps and cleans its
    // objects.
    for (int i = 0; i < Count(); ++i)
        Folio(i)->SetOrdre(i);
}

void TListFolio::InitNumeroFolio()
{
    for (int i = 0; i < Count(); ++i) {
        Folio(i)->SetOrdre(i);
        // The third sheet, for example, gets order 2 and the number TexteDeuxChiffres(3).
        Folio(i)->Numero = TexteDeuxChiffres(i + 1);
    }
}

void TListFolio::TrierSelonOrdre(int ACode, TTriAlpha)
{
    if (ACode == 1) {
        // Code 1 sorts by name, code 2 by order; any other code leaves the list as it is.
        Sort([](const TObjet* a, const TObjet* b) {
            return ComparerTexte(static_cast<const TFolio*>(a)->Nom, static_cast<const TFolio*>(b)->Nom);
        });
    } else if (ACode == 2) {
        Sort([](const TObjet* a, const TObjet* b) {
            const int oa = static_cast<const TFolio*>(a)->Ordre();
            const int ob = static_cast<const TFolio*>(b)->Ordre();
            return (oa > ob) - (oa < ob);
        });
    }
}

TSetFolio TListFolio::SetFolioTous() const
{
    TSetFolio s;
    RemplirSetFolio(Count(), s);
    return s;
}

void TListFolio::VerifierSetFolio(TSetFolio& ASetFolio) const
{
    TSetFolio s;
    // Keeps only the set's sheets that exist, up to FolioMaxParcours; with three sheets, a set {1,
    // 5} becomes {1}.
    for (int i = 0; i <= FolioMaxParcours && i < Count(); ++i) {
        if (IsFolioDansSet(i, ASetFolio))
            AjouterFolioAuSet(i, s);
    }
    ASetFolio = s;
}

QString TListFolio::NomFolio(int AFolio) const
{
    // An invalid index gives the text "[Erreur]" rather than raising.
    return FolioValide(AFolio) ? Folio(AFolio)->Nom : QStringLiteral("[Erreur]");
}

QString TListFolio::TexteNombreFolio(int ACode) const
{
    const QString n = QString::number(Count());
    switch (ACode) {
    case 0: return n;
    case 1: return QStringLiteral("Nombre de folios: ") + n;
    case 2: return QStringLiteral("[ Nombre de folios: ") + n + QStringLiteral(" ]");
    default: return QString();
    }
}

TFolio* TListFolio::NumeroFolioExiste(const QString& ANumero) const
{
    for (int i = 0; i < Count(); ++i) {
        // The first sheet whose number matches without case is returned.
        if (Folio(i)->Numero.compare(ANumero, Qt::CaseInsensitive) == 0)
            return Folio(i);
    }
    return nullptr;
}

void TListFolio::SetZoomFolio(double NewZoom)
{
    for (int i = 0; i < Count(); ++i)
        Folio(i)->Vue.Act.Zoom = NewZoom;
}

bool TListFolio::MemeMiseEnPage_Tous() const
{
    // Compares each sheet with the first on orientation and format only, not margins or custom
    // sizes; an empty or one-sheet list gives true.
    for (int i = 1; i < Count(); ++i) {
        if (Folio(i)->Orientation != Folio(0)->Orientation || Folio(i)->DimFormat != Folio(0)->DimFormat)
            return false;
    }
    return true;
}

bool TListFolio::MemeMiseEnPage_Certain(const TFolio& FSource, const TSetFolio& ASetFolio,
                                        TSetFolio& ASetFolioResult) const
{
    bool meme = true;
    for (int i = 0; i < Count(); ++i) {
        const TFolio* f = Folio(i);
        // FSource is skipped by address; each differing sheet is added to ASetFolioResult, which
        // is not cleared first.
        if (f == &FSource || !IsFolioValideDansSet(i, ASetFolio))
            continue;
        if (f->Orientation != FSource.Orientation || f->DimFormat != FSource.DimFormat) {
            AjouterFolioAuSet(i, ASetFolioResult);
            meme = false;
        }
    }
    return meme;
}

void TListFolio::ListeImage(QStringList& SLResult) const
{
    for (int i = 0; i < Count(); ++i) {
        const TListLogoQV& images = Folio(i)->LCartoucheLog;
        for (int j = 0; j < images.Count(); ++j) {
            // Only a file that was read as a picture: a title block's line may
            // name any file, which is then no image to copy or send.
            const TLogoQV* l = images.LogoQV(j);
            if (l->FichierValide && FichierPresent(l->Fichier))
                AjouterSiAbsent(SLResult, l->Fichier, Qt::CaseInsensitive);
        }
    }
}

int TListFolio::NbImageValide() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Folio(i)->LCartoucheLog.NbImageValide();
    return n;
}

int TListFolio::NbChampDateActualisable() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Folio(i)->LCartoucheTex.NbChampDateActualisable();
    return n;
}

void TListFolio::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    for (int i = 0; i < Count(); ++i) {
        // Filters by the sheet's Ordre, whereas EffacerCartouche filters by position; the two
        // agree after InitOrdreFolio.
        if (IsFolioValideDansSet(Folio(i)->Ordre(), ASetFolio))
            Folio(i)->AddPolice(AListePolice, ASetFolio);
    }
}

void TListFolio::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        Folio(i)->RemplacerPoliceAbs(ANewPolice);
}

void TListFolio::VerifierTaillePolice()
{
    for (int i = 0; i < Count(); ++i)
        Folio(i)->VerifierTaillePolice();
}

void TListFolio::CopierCartouche_Tous(const TFolio& FSource, bool AEffacerCartouche)
{
    for (int i = 0; i < Count(); ++i) {
        TFolio* f = Folio(i);
        // Skipping FSource by address keeps a sheet from erasing its own title block before
        // copying it.
        if (f == &FSource)
            continue;
        if (AEffacerCartouche)
            f->EffacerCartouche();
        // Each target's objects are stamped with its position i, whatever its current order.
        f->CopierCartouche_Un(FSource, i);
    }
}

void TListFolio::CopierCartouche_Certains(const TFolio& FSource, const TSetFolio& ASetFolio, bool AEffacerCartouche)
{
    for (int i = 0; i < Count(); ++i) {
        TFolio* f = Folio(i);
        if (f == &FSource || !IsFolioValideDansSet(f->Ordre(), ASetFolio))
            continue;
        if (AEffacerCartouche)
            f->EffacerCartouche();
        f->CopierCartouche_Un(FSource, i);
    }
}

void TListFolio::EffacerCartouche(const TSetFolio& ASetFolio)
{
    for (int i = 0; i < Count(); ++i) {
        // The set is tested by position i, not by the sheet's Ordre.
        if (IsFolioValideDansSet(i, ASetFolio))
            Folio(i)->EffacerCartouche();
    }
}
