#pragma once
// TRenduEcran: draws a document's objects on a document window's surface,
// one routine per object kind, each in a draw mode (TModeTrace): the inverting
// pen for the tools' feedback (drawing twice restores the pixels), the
// background colour to erase, the object's own colours, the highlight colour.
// Each object routine skips the objects of other sheets and those that lie
// wholly outside the surface, so a repaint works in proportion to what shows.
// The renderer reads the document and never changes it; what it measures it
// returns. The routines are spread by family: symbols (renduecransymbole),
// connections (renduecranconnexions), texts, notes and images
// (renduecrantextes), drawings and curves (renduecrandessins).

#include "core/foundation/records.h"
#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"
#include "gui/docwindow/modes.h"
#include "gui/docwindow/vuedocument.h"

#include <array>
#include <unordered_set>
#include <vector>

class TFolio;
class TObjet;
class TSchema;
class TSymbole;
class TZoneDessin;
class TContour;
class TArc;
class TMiniDessin;
class TBroche;
class TFilBus;
class TEntreBus;
class TJonction;
class TLabele;
class TDessinDsT;
class TDessinDaT;
class TCustomCourbe;
class TTexte;
class TZoneTexte;
class TZoneNote;
class TLogoQV;
class QSvgRenderer;
struct TListesSchema;

// The icon of a note on the sheet, in model units.
inline constexpr int LargeurIconeNote = 480;
inline constexpr int HauteurIconeNote = 800;

class TRenduEcran {
public:
    // Draws on ACanvas for the sheet AFolio at the view's scale and scroll
    // positions; ASchema gives the texts of dynamic fields (none: their code).
    TRenduEcran(Canvas& ACanvas, const TVueDocument& AVue, int AFolio, const TSchema* ASchema = nullptr);

    Canvas& Surface() { return m_canvas; }
    const TEtatDessin& Etat() const { return m_etat; }

    // The view's conversions.
    TPoint ModeleVersEcran(TPoint P) const { return m_vue.ModeleVersEcran(P); }
    int LongueurEcran(int A) const { return m_vue.LongueurEcran(A); }
    int Pas() const { return m_vue.Pas; }

    // Pen, brush and font colour of a draw mode.
    void ChoisirCrayon(TModeTrace AMode, TColor ACouleur);
    void ChoisirPinceau(TModeTrace AMode, TColor ACouleur);
    void ChoisirPoliceCouleur(TModeTrace AMode, TColor ACouleur);
    // The font of a text at the view's scale (turned by 90 degrees for any
    // angle but 0), in the colour of the mode.
    void ChoisirPolice(TModeTrace AMode, const TPolice& APolice);
    // Pen style and width in pixels, pen mode, clear brush.
    void ReglerStylo(TPenStyle AStyle, int AWidth, TPenMode APenMode);

    // Symbols.
    void AfficherSymbole(const TSymbole& S, TModeTrace AMode);
    void AfficherImageSymbole(const TSymbole& S, TModeTrace AMode);
    void AfficherZone(const TZoneDessin& Z, TModeTrace AMode);
    void AfficherContour(const TContour& C, TModeTrace AMode);
    void AfficherArc(const TArc& A, TModeTrace AMode);
    void AfficherMiniDessin(const TMiniDessin& M, TModeTrace AMode);
    void AfficherBroche(const TSymbole& S, const TBroche& B, TModeTrace AMode);
    void AfficherNomBroche(const TBroche& B, TModeTrace AMode);
    void AfficherNumeroBroche(const TBroche& B, TModeTrace AMode);
    // Field AIndex, 1 to 8.
    void AfficherChamp(const TSymbole& S, int AIndex, TModeTrace AMode);

    // Connections.
    void AfficherFilBus(const TFilBus& F, TModeTrace AMode);
    void AfficherJonction(const TJonction& J, TModeTrace AMode);
    // AAncrage: the anchor mark instead of the text.
    void AfficherLabel(const TLabele& L, TModeTrace AMode, bool AAncrage);
    void AfficherEntreeBus(const TEntreBus& E, TModeTrace AMode);

    // Texts, notes and images. ACadre: the frame instead of the text.
    void AfficherTexte(const TTexte& T, TModeTrace AMode, bool ACadre);
    void AfficherZoneTexte(const TZoneTexte& Z, TModeTrace AMode, bool ACadre);
    void AfficherNote(const TZoneNote& N, TModeTrace AMode);
    void AfficherImage(const TLogoQV& L, TModeTrace AMode);
    // The image's rectangle (with the inverting pen, or the current one), and
    // the name of a file that could not be read, except with the inverting pen.
    void AfficherCadreImage(const TLogoQV& L, bool AInverse, TModeTrace AMode);
    void AfficherCadreNote(const TZoneNote& N, bool AInverse);
    // The inverted frame of a zone being placed at the screen point P1 with the
    // screen size P2, by the zone's alignment.
    void AfficherCadreZoneEnCours(const TZoneTexte& Z, TPoint P1, TPoint P2);
    // The width and height in pixels of the text in the font at the view's scale.
    TPoint MesurerTexte(const QString& ATexte, const TPolice& APolice);
    // The closed outline of four corners, solid, 2 pixels, in the pen mode.
    void TracerCadre(const std::array<TPoint, 4>& Coins, TPenMode APenMode);
    // The widest line and the height of all lines of a zone, in pixels.
    TPoint TailleZoneTexte(const TZoneTexte& Z);
    TRect CadreZoneTexte(const TZoneTexte& Z);

    // Drawings and curves.
    void AfficherDessinSansTexte(const TDessinDsT& D, TModeTrace AMode);
    void AfficherDessinAvecTexte(const TDessinDaT& D, TModeTrace AMode, bool ACadre);
    // The outline of a drawing's text, with the inverting pen.
    void AfficherCadreTexteDessin(const TDessinDaT& D);
    // One line in a line style with the pen's colour and width, in the mode.
    void TracerLigneStyle(TPoint A, TPoint B, TStyloStyle AStyle, TModeTrace AMode);
    void DessinerPointeFleche(TPoint ABase, TPoint APointe, TColor ACouleur, TModeTrace AMode);
    void DessinerPointeFlecheTaille(TPoint ABase, TPoint APointe, TColor ACouleur, TModeTrace AMode,
                                    TBrushStyle ABrosse, int ATaille);
    // A curve of a symbol or of the sheet (whatever its sheet), with its end
    // arrows and, on request, its control handles.
    void AfficherCourbe(const TCustomCourbe& C, TModeTrace AMode, bool APoignees);
    // The same for a curve of the active sheet only.
    void AfficherCourbeFolio(const TCustomCourbe& C, TModeTrace AMode, bool APoignees);
    void AfficherPoigneesCourbe(const TCustomCourbe& C, TModeTrace AMode);

    // The grid of the view in the grid colour: dots with the dot option, else
    // crosses from 30 pixels apart, else single pixels; nothing where it is too
    // dense to see.
    void Grille(const TVueDocument& AVue);
    // The sheet's reference frame, then its title block (images, drawings, texts).
    void Cartouche(const TFolio& F);

    // The given lists in the paint's order: images, symbols, wires and buses,
    // bus entries, junctions, labels, drawings without text, drawings with
    // text, curves, texts, text zones, notes. The objects left out are not
    // drawn.
    void AfficherListes(const TListesSchema& R, TModeTrace AMode, bool ACadre);

    // Objects a tool holds off the sheet (not owned): the lists and the
    // highlights leave them out, the tool draws them as its feedback.
    void Omettre(const std::vector<const TObjet*>& AObjets);
    bool Omis(const TObjet* AObjet) const;
    // A text of a symbol a tool carries (field AIndex of S, or a pin's name or
    // number): its symbol is drawn without it, the tool shows its box.
    void OmettreChamp(const TSymbole& S, int AIndex);
    void OmettreTexteBroche(const TBroche& B, bool ANom);
    // The text of a drawing a tool carries: the drawing is drawn without it.
    void OmettreTexteDessin(const TDessinDaT& D) { m_texteDessinOmis = &D; }

    // Whether a model box (Xmin..Xmax, Ymin..Ymax) may show on the surface.
    bool PeutEtreVisible(const TTaille& Boite) const;

    // The level of detail, on by default: a text whose font is too small to
    // read on screen (HauteurTexteLisible) is drawn as a thin line of about
    // its length instead of being laid out glyph by glyph, so that a wide
    // zoom over thousands of texts costs what its lines cost. Off, every text
    // is written, as the printed page has them. Measures are never affected.
    void DetailComplet(bool AComplet) { m_detailComplet = AComplet; }
    bool TexteLisible(int AHauteurPolice) const;
    // Writes the text in the canvas's font, alignment and orientation, or
    // its line when too small to read; AInverse: with the inverting pen,
    // whatever the font colour, so that writing it again takes it away.
    void EcrireTexte(int X, int Y, const QString& ATexte, bool AInverse = false);

    // Off by default, as the inverting pen writes no text. On, the feedback
    // of a carried block (mtrInverse) writes the texts of its labels and of
    // its symbols' visible fields too: without them a block of a few parts
    // is a handful of lines that cannot be told apart.
    void TextesEnRetour(bool AAvec) { m_textesEnRetour = AAvec; }

private:
    // The frame of a picture or an icon in the modes that show no picture: the
    // inverted outline, or the rectangle filled with the ground to erase it.
    // False in the other modes, which draw nothing here.
    bool CadreSelonMode(const TRect& R, TModeTrace AMode);
    // ARendu: the picture already parsed, else it is parsed from Svg here.
    // The picture fills R, whatever its own proportions.
    void DessinerImageSvg(const QByteArray& Svg, QSvgRenderer* ARendu, const TRect& R);
    void DessinerTexteNote(const TZoneNote& N, TModeTrace AMode, const TRect& R);

    Canvas& m_canvas;
    TVueDocument m_vue;
    TEtatDessin m_etat;
    int m_folio;
    const TSchema* m_schema;
    // The surface in model units, widened by a margin.
    TTaille m_visible;
    std::unordered_set<const TObjet*> m_omis;
    const TSymbole* m_symboleChampOmis = nullptr;
    int m_champOmis = 0;
    const TBroche* m_brocheOmise = nullptr;
    bool m_nomBrocheOmis = false;
    const TDessinDaT* m_texteDessinOmis = nullptr;
    bool m_detailComplet = false;
    bool m_textesEnRetour = false;
};

// Below this font height in pixels (cell or character height alike) a text
// is a smudge of a few pixels: its glyphs are not drawn on screen.
inline constexpr int HauteurTexteLisible = 5;
