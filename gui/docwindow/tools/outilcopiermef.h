#pragma once
// The copy-format tool (mode mCopierMiseEnForme): a left press chooses the
// model object, each later left press on an object of the same kind gives it
// the model's format (one undo step each); a right press ends the tool and
// selects it again without a model. Moving the mouse names the object under it.

#include "core/model/editing/copiermef.h"
#include "gui/docwindow/tools/outilphase.h"

#include <QString>

class THoteOutil;
class TObjet;

struct TModeCopierMEF {
    TTypeObjet TypeModele = toTexte;
    // A reference into the document; never owned.
    TObjet* Modele = nullptr;
};

class TOutilCopierMEF final : public TOutilPhase {
public:
    explicit TOutilCopierMEF(THoteOutil& AHote) : m_hote(AHote) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    bool Activer() override;
    bool Terminer() override;
    void DocumentRemplace() override;
    void OublierObjet(const TObjet* O) override;

    const TModeCopierMEF& ModeCopierMEF() const { return m_mef; }

private:
    // The object of kind ATipe under the model point P (pixels Ps); its cursor
    // and its status text.
    TObjet* Chercher(TTypeObjet ATipe, TPoint P, TPoint Ps, QString* ACurseur = nullptr,
                     QString* ATexte = nullptr) const;
    // The first kind that answers, in the tool's order.
    TObjet* ChercherPremier(TPoint P, TPoint Ps, TTypeObjet& ATipe, QString* ACurseur = nullptr,
                            QString* ATexte = nullptr) const;
    void DessinerObjet(TTypeObjet ATipe, const TObjet& AObjet, int AModeTrace);

    THoteOutil& m_hote;
    TModeCopierMEF m_mef;
};
