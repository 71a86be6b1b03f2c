/*
 * PreparerScinder checks one of the four actions and finds the junction it needs, giving back a
 * plan that holds either the refusal text or that junction. ExecuterScinder then carries the plan
 * out on the same wire and click. It does no checks of its own: the action, wire and point must be
 * those given to PreparerScinder, and its refusal must be empty. Both functions, and the caption,
 * throw ERangeError on an action number outside the four.
 */
#include "core/model/connectivity/scinderconducteur.h"

#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"

namespace {

// The warning reads as the action's caption, a colon, two carriage returns, then "Action
// impossible : ", the reason and a full stop.
QString RefusScinder(int AAction, const QString& ARaison)
{
    return LegendeActionScinder(AAction) + QStringLiteral(": ") + QStringLiteral("\r\r")
           + QStringLiteral("Action impossible : ") + ARaison + QStringLiteral(".");
}

// The junction lies inside the wire, not on one of its ends.
bool JonctionDansLeFil(const TFilBus& F, const TJonction& J)
{
    // True only when PointSurHV accepts the junction's position and reports it as pEntre, so a
    // junction on either end is turned down.
    TPositionSD pos = pNul;
    return F.PointSurHV(J.Pos(), pos) && pos == pEntre;
}

} // namespace

QString LegendeActionScinder(int AAction)
{
    switch (AAction) {
    case asCouperIci:
        return QStringLiteral("Couper ici");
    case asScinderIci:
        return QStringLiteral("Scinder ici");
    case asScinderJonction:
        return QStringLiteral("Scinder à la jonction");
    case asAjusterSimplifier:
        return QStringLiteral("Ajuster et simplifier");
    default:
        throw ERangeError(QStringLiteral("Action inconnue: %1").arg(AAction));
    }
}

TPlanScinder PreparerScinder(const TSchema& Sch, int AAction, const TFilBus& AF, TPoint AP)
{
    TPlanScinder plan;
    switch (AAction) {
    case asCouperIci:
    case asScinderIci:
        break;
    case asScinderJonction:
        // The junction on this wire nearest the click; null when the wire has none.
        plan.J = Sch.ListJ.LaPlusProcheSurFil(AP, AF);
        if (!plan.J)
            plan.Refus = RefusScinder(AAction, QStringLiteral("Aucune jonction sur ce conducteur"));
        else if (!JonctionDansLeFil(AF, *plan.J))
            plan.Refus = RefusScinder(
                AAction, QStringLiteral("La jonction doit être sur le conducteur, et non sur une extrémité"));
        break;
    case asAjusterSimplifier:
        // Refused before any junction is looked up: ExecuterScinder moves an end by comparing only
        // X or only Y, which holds for horizontal and vertical wires alone.
        if (AF.IsOblique()) {
            plan.Refus = RefusScinder(AAction, QStringLiteral("Ce conducteur est oblique"));
            break;
        }
        // Any pin of a symbol tied to the wire refuses the trim, even a single one.
        if (Sch.ListS.NbBrocheRelierAuFil(AF) > 0) {
            plan.Refus = RefusScinder(AAction, QStringLiteral("Ce conducteur est relié à un symbole"));
            break;
        }
        plan.J = Sch.ListJ.LaPlusProcheSurFil(AP, AF);
        if (!plan.J)
            plan.Refus = RefusScinder(AAction, QStringLiteral("Aucune jonction sur ce conducteur"));
        // Trimming at an end would leave the wire as it is while its junction
        // goes: the junction must lie inside, as for the split.
        else if (!JonctionDansLeFil(AF, *plan.J))
            plan.Refus = RefusScinder(
                AAction, QStringLiteral("La jonction doit être sur le conducteur, et non sur une extrémité"));
        break;
    default:
        throw ERangeError(QStringLiteral("Action inconnue: %1").arg(AAction));
    }
    return plan;
}

void ExecuterScinder(TSchema& Sch, int AAction, TFilBus& AF, TPoint AP, const TPlanScinder& APlan)
{
    switch (AAction) {
    case asCouperIci:
        Sch.ListF.Couper(AF, AP);
        break;
    case asScinderIci:
        Sch.ListF.Scinder(AF, AP);
        break;
    case asScinderJonction:
        Sch.ListF.Scinder(AF, APlan.J->Pos());
        break;
    case asAjusterSimplifier: {
        // Gathered while the wire still has its full length, so the junctions on the part about to
        // be trimmed away are among them.
        TListObjet surLeFil;
        Sch.ListJ.ChercherJonctionSurFil(AF, surLeFil);
        const TPoint j = APlan.J->Pos();
        // Ordonner runs first so that A1 and A2 are known ends when the comparison below picks the
        // one to move onto the junction; for a vertical wire the test is on the junction's Y being
        // greater than the click's.
        AF.Ordonner();
        if (AF.IsHorizontal()) {
            if (j.X < AP.X)
                AF.A2 = j;
            else
                AF.A1 = j;
        } else {
            if (j.Y > AP.Y)
                AF.A2 = j;
            else
                AF.A1 = j;
        }
        // The junction used is freed first; the loop then skips it by comparing addresses only,
        // and checks every other gathered object is still in the junction list before reading it.
        Sch.ListJ.FreeDelete(APlan.J);
        for (int i = surLeFil.Count() - 1; i >= 0; --i) {
            TObjet* o = surLeFil[i];
            if (o == APlan.J || !Sch.ListJ.IsDansListe(o))
                continue;
            // Only those JonctionUtile no longer needs, now that the wire is shorter, are freed.
            if (!Sch.ListF.JonctionUtile(*static_cast<TJonction*>(o)))
                Sch.ListJ.FreeDelete(o);
        }
        break;
    }
    default:
        throw ERangeError(QStringLiteral("Action inconnue: %1").arg(AAction));
    }
}
