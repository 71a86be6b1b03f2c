#pragma once
// THoteOutil: what a tool of the document window sees of the window. A tool
// keeps its scratch objects and its phase itself and reaches the window only
// through this: the edited document and its edit step, the view (conversions
// between screen and model, scroll and zoom), the drawing surface its
// feedback goes on, the cursor, the status texts of the main window, the
// context menu, and the tool machine that switches tools. TChild implements
// it; the tools' tests give a fake one without a window.

#include "core/foundation/records.h"
#include "core/model/editing/etapeedition.h"

#include <QString>

#include <memory>

class Canvas;
class TEtapeEdition;
class THoteMDI;
class TMachineOutils;
class TObjet;
class TSchema;
class TVueDocument;
class QWidget;

class THoteOutil {
public:
    virtual ~THoteOutil() = default;

    // The edited document.
    virtual TSchema& Document() = 0;
    // An edit of the document: the undo snapshot named AOp now, the changed
    // mark at Valider, the document back as it was when the step goes without it.
    virtual std::unique_ptr<TEtapeEdition> Sauver(const QString& AOp) = 0;
    // The same for an edit that changes, adds or deletes objects of the
    // active sheet only: its snapshot copies that sheet alone.
    virtual std::unique_ptr<TEtapeEdition> SauverFeuille(const QString& AOp) = 0;
    // The same for an edit of the objects AObjets, which it changes or
    // deletes, and of those it tells the step it adds: its snapshot copies
    // those alone, whatever sheets they are on.
    virtual std::unique_ptr<TEtapeEdition> SauverObjets(const QString& AOp, const TObjetsEtape& AObjets) = 0;
    // The document became changed by a step that takes no snapshot of its own.
    virtual void FichierSale() = 0;
    // Everything the window and its tools keep of O goes, before O is freed.
    virtual void OublierObjet(const TObjet* O) = 0;

    // The view: zoom, snap step, scroll positions, conversions.
    virtual TVueDocument& Vue() = 0;
    // Sets the scroll positions and the bars.
    virtual void DefinirPositions(int H, int V) = 0;
    // A new zoom (false, nothing changed, when refused), shown on the zoom
    // entry with UpdateBtn, about the surface's centre with CentreEcran.
    virtual bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran) = 0;
    virtual void CentrerSurPoint(TPoint P) = 0;
    // The view of the active sheet kept for "Vue précédente".
    virtual void MemoriserVueOld() = 0;
    // The sheet drawn again on the surface; Scroll: the bars too.
    virtual void Rafraichir(bool Scroll) = 0;

    // The back buffer the feedback is drawn on with the inverting pen.
    virtual Canvas& Surface() = 0;
    // What was drawn on the surface is shown on the screen.
    virtual void MontrerSurface() = 0;
    // The sheet drawn on the surface at once, before feedback goes over it.
    virtual void Repeindre() = 0;
    // The widget of the surface, for what opens over it (menus, editors).
    virtual QWidget* WidgetSurface() = 0;
    // The window, parent of the tools' dialogs.
    virtual QWidget* Fenetre() = 0;

    // An index of the main window's cursor table; -2 the arrow.
    virtual void SetCurseur(int AIndex) = 0;
    // The main window: status texts, tool buttons, palettes.
    virtual THoteMDI& Hote() const = 0;
    // The window's context menu at a screen point.
    virtual void AfficherMenuContextuel(TPoint AEcran) = 0;

    // The line style new drawings take: the window's, which its style
    // command edits and its settings keep.
    virtual TTraitStyle& StyleCourant() = 0;

    // The machine that selects and ends the tools.
    virtual TMachineOutils& Machine() = 0;
};
