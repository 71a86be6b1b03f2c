// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/objects/texte.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/fonts.h"

namespace {

// Descriptions of the fields a text can stand for, indexed by IndexChamp when TexteChamp is asked
// for the QV program; the first 21 entries of ChampsMV say the same with folio for sheet.
const std::array<const char*, 21> ChampsQV = {
    "Feuille: Numéro de feuille",
    "Feuille: Numéro de feuille (sur 2 chiffres)",
    "Feuille: Numéro de feuille (sur 3 chiffres)",
    "Feuille: Nombre de feuilles",
    "Feuille: Nombre de feuilles (sur 2 chiffres)",
    "Feuille: Nombre de feuilles (sur 3 chiffres)",
    "Feuille: Nom de la feuille",
    "Date: Date du jour ( jj/mm/aaaa )",
    "Date: Date du jour ( mm/aaaa )",
    "Date: Date du jour ( aaaa )",
    "Heure: Heure ( hhmm )",
    "Fichier: Nom complet + Chemin",
    "Fichier: Nom avec extension",
    "Fichier: Nom sans extension",
    "Date: Date de création ( jj/mm/aaaa )",
    "Date: Date de création ( mm/aaaa )",
    "Date: Date de création ( aaaa )",
    "Compteur: Temps passé sur le schéma",
    "Date de révision ( jj/mm/aaaa )",
    "Date de révision ( mm/aaaa )",
    "Date de révision ( aaaa )",
};

// The fields of the relay-schematic program of the family, which calls sheets folios.
const std::array<const char*, 42> ChampsMV = {
    "Folio: Numéro de folio",
    "Folio: Numéro de folio (sur 2 chiffres)",
    "Folio: Numéro de folio (sur 3 chiffres)",
    "Folio: Nombre de folios",
    "Folio: Nombre de folios (sur 2 chiffres)",
    "Folio: Nombre de folios (sur 3 chiffres)",
    "Folio: Nom du folio",
    "Date: Date du jour ( jj/mm/aaaa )",
    "Date: Date du jour ( mm/aaaa )",
    "Date: Date du jour ( aaaa )",
    "Heure: Heure ( hhmm )",
    "Fichier: Nom complet + Chemin",
    "Fichier: Nom avec extension",
    "Fichier: Nom sans extension",
    "Date: Date de création ( jj/mm/aaaa )",
    "Date: Date de création ( mm/aaaa )",
    "Date: Date de création ( aaaa )",
    "Compteur: Temps passé sur le schéma",
    "Date de révision ( jj/mm/aaaa )",
    "Date de révision ( mm/aaaa )",
    "Date de révision ( aaaa )",
    "Borne: Raccordement",
    "Révision: Numéro de la dernière révision",
    "Révision: Date de la dernière révision",
    "Révision: Auteur de la dernière révision",
    "Révision: Objet de la dernière révision",
    "Folio suivant: Numéro",
    "Folio suivant: Numéro (sur 2 chiffres)",
    "Folio suivant: Numéro (sur 3 chiffres)",
    "Folio suivant: Nom",
    "Folio précédent: Numéro",
    "Folio précédent: Numéro (sur 2 chiffres)",
    "Folio précédent: Numéro (sur 3 chiffres)",
    "Folio précédent: Nom",
    "Folio: Dessiné par",
    "Folio: Vérifié par",
    "Folio: Approuvé par",
    "Folio: Largeur",
    "Folio: Hauteur",
    "Folio: Format",
    "Folio: Numéro du premier folio",
    "Folio: Numéro du dernier folio",
};

} // namespace

// A new text shows the editor's name on its first line, in the default font raised to a height of
// 400.
TTexte::TTexte(int AFolio) : TCustomTexte(AFolio)
{
    Text[0] = NomEditeur();
    Police = PoliceDefaut;
    Police.Haut = 400;
}

TTexte::TTexte(int AFolio, TPoint APos, const QString& AText0, const QString& AText1, int AAlign,
               const TPolice& APolice)
    : TCustomTexte(AFolio)
{
    Pos = APos;
    Text = {AText0, AText1};
    AlignH = AAlign;
    Police = APolice;
}

TTexte::TTexte(const QString& LigneFichier) : TCustomTexte(0)
{
    Lire(LigneFichier);
}

TTexte::TTexte(const ChampsLigne& AChamps) : TCustomTexte(0)
{
    Lire(AChamps);
}

void TTexte::Lire(const QString& ALigneFichier)
{
    Lire(ChampsLigne(ALigneFichier));
}

// Field positions follow EcrireChamps: the point takes fields 0 and 1, the font 6 to 10. Borne_NU
// restarts from its default on each read, and the attribute is read only from lines of at least 18
// fields; a shorter line gets the initial attribute.
void TTexte::Lire(const ChampsLigne& champs)
{
    Pos = LirePoint(champs, 0);
    Text[0] = LireTexte(champs, 2);
    Text[1] = LireTexte(champs, 3);
    FFolio = LireEntier(champs, 4);
    AlignH = LireEntier(champs, 5);
    Police = LirePolice(champs, 6);
    IndexChamp = LireEntier(champs, 11);
    NatureObjet = EnumDepuisOrdinal<TNatureObjet>(LireEntier(champs, 12), noNone);
    Borne_NU = TBorne_NU();
    if (champs.size() >= 18) {
        Attribut.Valeur = EnumDepuisOrdinal<TAttributTexte>(LireEntier(champs, 15), atVisible);
        Attribut.ID = LireTexte(champs, 16);
    } else {
        InitAttribut();
    }
}

QString TTexte::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

// Eighteen fields, the last a constant 0, so a line written here always carries the attribute Lire
// looks for.
void TTexte::EcrireChamps(LigneChamps& L) const
{
    L.Point(Pos).Texte(Text[0]).Texte(Text[1]).Entier(FFolio).Entier(AlignH).Police(Police);
    L.Entier(IndexChamp).Entier(Ord(NatureObjet)).Entier(Ord(Borne_NU.Dessin_NU)).Texte(Borne_NU.InfoSurFil_NU);
    L.Entier(Ord(Attribut.Valeur)).Texte(Attribut.ID).Entier(0);
}

void TTexte::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TTexte>(Source);
    TCustomTexte::Assign(s);
    Text = s.Text;
    IndexChamp = s.IndexChamp;
    NatureObjet = s.NatureObjet;
    Borne_NU = s.Borne_NU;
}

// An empty text on sheet 0 takes everything from this one through Assign.
TTexte* TTexte::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TTexte>(0));
}

void TTexte::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
    // In 64 bits so that a very large Angle cannot overflow; turning by Angle lowers the font
    // angle, and the added 360 keeps the result between 0 and 359 for angles from 0 to 360: a font
    // at 0 turned by 90 ends at 270.
    Police.Angle = static_cast<int>((static_cast<long long>(Police.Angle) - Angle + 360) % 360);
}

void TTexte::Tourner45()
{
    // Adding 315 modulo 360 turns the font by 45 degrees the same way Tourner would: 90 becomes
    // 45, 0 becomes 315.
    Police.Angle = static_cast<int>((static_cast<long long>(Police.Angle) + 315) % 360);
}

// The canvas measures in its own units; scaling the width by the font height over the measured
// height gives model units: 120 wide and 20 high in a font of 400 gives 2400. A zero height gives
// 0.
int LargeurTexte(Canvas& ACanvas, const QString& ATexte, const TPolice& APolice)
{
    ACanvas.SetFontName(APolice.Nom);
    ACanvas.SetFontStyle(APolice.Style);
    ACanvas.SetFontHeight(APolice.Haut);
    const long long w = ACanvas.TextWidth(ATexte);
    const long long h = ACanvas.TextHeight(ATexte);
    if (h == 0)
        return 0;
    // In 64 bits: a long text in a tall font overflows 32.
    return Round(static_cast<double>(w * APolice.Haut) / static_cast<double>(h));
}

// Measures with a scratch canvas made for the call; the other overload uses the caller's.
int TTexte::TailleX() const
{
    Canvas brouillon;
    return LargeurTexte(brouillon, Text[0], Police);
}

int TTexte::TailleX(Canvas& ACanvas) const
{
    return LargeurTexte(ACanvas, Text[0], Police);
}

void TTexte::CalculerTaille(TTaille& Taille) const
{
    const int w = TailleX();
    const int w2 = w / 2;
    const int h = Police.Haut;
    // At 90 degrees the text runs along Y, so the width spans Y and the font height spans X; a
    // width of 2400 centred on Pos.Y spans Pos.Y - 1200 to Pos.Y + 1200.
    if (Police.Angle == 90) {
        switch (AlignH) {
        case TA_RIGHT:
            Taille.Ymin = Pos.Y;
            break;
        case TA_CENTER:
            Taille.Ymin = SubChecked(Pos.Y, w2);
            break;
        default:
            Taille.Ymin = SubChecked(Pos.Y, w);
            break;
        }
        // Ymax is built from Ymin, so an odd centred width puts the extra unit on the Ymax side: 5
        // gives Pos.Y - 2 to Pos.Y + 3.
        Taille.Ymax = AddChecked(Taille.Ymin, w);
        Taille.Xmin = Pos.X;
        Taille.Xmax = AddChecked(Pos.X, h);
    } else {
        // Every other angle, 180 and 270 included, takes the box of a horizontal text.
        BordsSelonAlignement(Taille, w);
        Taille.Ymin = Pos.Y;
        Taille.Ymax = AddChecked(Pos.Y, h);
    }
}

// The description of the field this text stands for, in braces, from the table of the program
// asked; an index outside its table, or another program, gives an empty string with no braces.
QString TTexte::TexteChamp(const QString& ATexteFolio, TSoft ASoft) const
{
    const int c = IndexChamp;
    QString description;
    if (ASoft == QV) {
        if (c >= 0 && c < static_cast<int>(ChampsQV.size()))
            description = QString::fromUtf8(ChampsQV[static_cast<std::size_t>(c)]);
    } else if (ASoft == MV) {
        // Indexes from 1000 up stand for the name field of the sheet ATexteFolio names.
        if (c >= 1000)
            return QStringLiteral("{Folio: Nom du folio ") + ATexteFolio + QStringLiteral("}");
        if (c >= 0 && c < static_cast<int>(ChampsMV.size()))
            description = QString::fromUtf8(ChampsMV[static_cast<std::size_t>(c)]);
    }
    if (description.isEmpty())
        return QString();
    return QStringLiteral("{") + description + QStringLiteral("}");
}

// Only the two lines change hands; position, font and field index stay with each text.
void TTexte::PermuterTexte(TTexte& T)
{
    std::swap(Text, T.Text);
}

void TTexte::AddPolice(QStringList& AListePolice) const
{
    AjouterSiAbsent(AListePolice, Police.Nom);
}

// An installed font is kept; only a missing one gives way to ANewPolice.
void TTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    if (!FontFamilyInstalled(Police.Nom))
        Police.Nom = ANewPolice;
}

void TTexte::ModifierPolice(const TPolice& ANewPolice, int ANewAlign)
{
    Police = ANewPolice;
    AlignH = ANewAlign;
}

// Font changes come in two halves: this one takes the name and the alignment, ModifierPolice_Autre
// the height, angle, colour and style.
void TTexte::ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign)
{
    Police.Nom = ANewPolice.Nom;
    AlignH = ANewAlign;
}

void TTexte::ModifierPolice_Autre(const TPolice& ANewPolice)
{
    Police.Haut = ANewPolice.Haut;
    Police.Angle = ANewPolice.Angle;
    Police.Color = ANewPolice.Color;
    Police.Style = ANewPolice.Style;
}

// Clearing the flag sets NatureObjet to noNone, whatever nature it held before.
void TTexte::ModifierInvisible(bool AInvisible)
{
    NatureObjet = AInvisible ? noGV_TexteInvisible : noNone;
}

// Only the first line decides; a text with just a second line counts as empty.
bool TTexte::IsVide() const
{
    return TexteVide(Text[0]);
}

QString TTexte::TexteInfo(const QString& ATexteFolio) const
{
    const QString guillemet = QStringLiteral("\"");
    QString t = ATexteFolio + QStringLiteral(", ") + TextePolice(Police) + QStringLiteral(", ") +
                TexteAlignement(AlignH) + QStringLiteral(", Ch=") + QString::number(IndexChamp) + QStringLiteral(", ") +
                guillemet + Text[0] + guillemet;
    if (!Text[1].isEmpty())
        t += QStringLiteral(" ") + guillemet + Text[1] + guillemet;
    return t + QStringLiteral(", ") + TexteInfoAttribut(Attribut) + QStringLiteral(", ") + TextePointCrochets(Pos);
}

// Hours are not wrapped at a day: 3725 seconds give 1h 2mn 5s, 90000 give 25h 0mn 0s.
QString TexteDuree(int Secondes)
{
    const int h = Secondes / 3600;
    const int m = (Secondes % 3600) / 60;
    const int s = Secondes % 60;
    return QStringLiteral("%1h %2mn %3s").arg(h).arg(m).arg(s);
}
