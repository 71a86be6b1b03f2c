#pragma once
// A tool host without a window: a one-sheet document with its undo store, a
// view at zoom 1 over a back buffer, a tool machine, and a record of what the
// tools asked of the window (cursor, status texts, context menus, zooms).

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/backbuffer.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"
#include "hotemessages.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

// The main window's side: status texts and clicked buttons kept.
class HoteMDIFactice final : public HoteMessages {};

class HoteOutilFactice final : public THoteOutil {
public:
    TSchema document;
    TAnnuler annuler{10};
    TVueDocument vue;
    TMachineOutils machine;
    mutable HoteMDIFactice mdi;
    BackBuffer tampon{400, 300};
    QWidget surface;
    int curseur = -2;
    int modifications = 0;
    // The steps taken for the active sheet alone.
    int etapesFeuille = 0;
    // Those that name their objects.
    int etapesObjets = 0;
    int rafraichissements = 0;
    QList<TPoint> menus;
    QList<double> zooms;
    QList<const TObjet*> oublies;

    HoteOutilFactice()
    {
        document.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
        document.CalculerDimFolio();
        document.CalculerCadreRepere();
        vue.LargeurClient = tampon.Width();
        vue.HauteurClient = tampon.Height();
        surface.resize(tampon.Width(), tampon.Height());
        tampon.Fill(clWhite);
    }

    // The surface as drawn so far.
    QImage Image() { return tampon.Image().copy(); }
    // The screen point of a model point.
    TPoint Ecran(TPoint M) const { return vue.ModeleVersEcran(M); }

    TSchema& Document() override { return document; }
    std::unique_ptr<TEtapeEdition> Sauver(const QString& AOp) override
    {
        return std::make_unique<TEtapeEdition>(document, annuler, AOp, [this] { ++modifications; });
    }
    std::unique_ptr<TEtapeEdition> SauverFeuille(const QString& AOp) override
    {
        ++etapesFeuille;
        return std::make_unique<TEtapeEdition>(document, annuler, AOp, [this] { ++modifications; },
                                               document.Dive.FActif);
    }
    std::unique_ptr<TEtapeEdition> SauverObjets(const QString& AOp, const TObjetsEtape& AObjets) override
    {
        ++etapesObjets;
        return std::make_unique<TEtapeEdition>(document, annuler, AOp, [this] { ++modifications; }, AObjets);
    }
    void FichierSale() override { ++modifications; }
    void OublierObjet(const TObjet* O) override
    {
        oublies << O;
        machine.OublierDansOutils(O);
    }
    TVueDocument& Vue() override { return vue; }
    void DefinirPositions(int H, int V) override
    {
        vue.PositionH = H;
        vue.PositionV = V;
    }
    bool ChangerZoom(double Z, bool, bool CentreEcran) override
    {
        zooms << Z;
        return vue.AppliquerZoom(Z, CentreEcran);
    }
    void CentrerSurPoint(TPoint) override {}
    void MemoriserVueOld() override {}
    void Rafraichir(bool) override { ++rafraichissements; }
    Canvas& Surface() override { return tampon.Surface(); }
    void MontrerSurface() override {}
    void Repeindre() override { ++rafraichissements; }
    QWidget* WidgetSurface() override { return &surface; }
    QWidget* Fenetre() override { return &surface; }
    void SetCurseur(int AIndex) override { curseur = AIndex; }
    THoteMDI& Hote() const override { return mdi; }
    void AfficherMenuContextuel(TPoint AEcran) override { menus << AEcran; }
    TTraitStyle& StyleCourant() override { return style; }
    TMachineOutils& Machine() override { return machine; }

private:
    TTraitStyle style{clBlack, 20, pSolid, psSolid, bsClear, clWhite};
};
