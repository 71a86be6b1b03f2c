/*
 * A polygon held as an owned list of points; every geometric operation is applied point by point.
 * The point list is read as closed: PointApres and PointAvant wrap round, RemplirTableau repeats
 * the first point, and PointDansZone tests the point against that closed outline. Copying goes
 * through Dupliquer and DupliquerDans rather than Assign.
 */
#include "core/model/objects/customzone.h"

#include "core/foundation/geometry.h"
#include "core/model/objects/centrage.h"

#include <QPolygon>

void TCustomZone::Assign(const TAncetre& Source)
{
    // No field is copied here; Dupliquer hands a new empty zone to CopieDupliquee, and the points
    // reach it through DupliquerDans.
    SourceDe<TCustomZone>(Source);
}

void TCustomZone::DupliquerDans(TCustomZone& Cible) const
{
    LPt.Dupliquer(Cible.LPt);
}

TCustomZone* TCustomZone::Dupliquer() const
{
    return CopieDupliquee(*this, std::make_unique<TCustomZone>());
}

void TCustomZone::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    for (int i = 0; i < LPt.Count(); ++i) {
        // Point() gives a copy, so the scaled point is written back with SetPoint.
        TPoint p = LPt.Point(i)->Point();
        AgrandirPointDir(p, Plus, AdirHV, Coef);
        LPt.Point(i)->SetPoint(p);
    }
}

bool TCustomZone::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // An empty zone counts as inside any box; DansRectangle1 below answers false for it.
    for (int i = 0; i < LPt.Count(); ++i) {
        if (!PointDansCadre(LPt.Point(i)->Point(), AA1, AA2))
            return false;
    }
    return true;
}

bool TCustomZone::DansRectangle1(TPoint AA1, TPoint AA2) const
{
    for (int i = 0; i < LPt.Count(); ++i) {
        if (PointDansCadre(LPt.Point(i)->Point(), AA1, AA2))
            return true;
    }
    return false;
}

void TCustomZone::Deplacer(TPoint Dep)
{
    for (int i = 0; i < LPt.Count(); ++i)
        LPt.Point(i)->Deplacer(Dep);
}

void TCustomZone::Miroir2D(TPoint Paxe, bool Hori)
{
    for (int i = 0; i < LPt.Count(); ++i)
        LPt.Point(i)->Miroir2D(Paxe, Hori);
}

void TCustomZone::Tourner(TPoint Paxe, int Angle)
{
    for (int i = 0; i < LPt.Count(); ++i)
        LPt.Point(i)->Tourner(Paxe, Angle);
}

void TCustomZone::CalculerTaille(TTaille& Taille) const
{
    // Each coordinate is widened independently, so the box can have corners that are not points of
    // the zone.
    Taille = TailleInitiale;
    for (int i = 0; i < LPt.Count(); ++i) {
        const TPointObjet* p = LPt.Point(i);
        Taille.Xmin = std::min(Taille.Xmin, p->X);
        Taille.Ymin = std::min(Taille.Ymin, p->Y);
        Taille.Xmax = std::max(Taille.Xmax, p->X);
        Taille.Ymax = std::max(Taille.Ymax, p->Y);
    }
}

TPointObjet* TCustomZone::GetPoint(int Index) const
{
    return LPt.Point(Index);
}

TPointObjet* TCustomZone::PointApres(int AIndexPoint) const
{
    return LPt.Point(LPt.IndexSuivant(AIndexPoint));
}

TPointObjet* TCustomZone::PointAvant(int AIndexPoint) const
{
    return LPt.Point(LPt.IndexPrecedent(AIndexPoint));
}

TPoint TCustomZone::PointDebut() const
{
    return LPt.GetPoint(0);
}

int TCustomZone::InsererPoint(int AIndice, TPoint Pg)
{
    // With four points and AIndice 1, i is 2: the new point goes between points 1 and 2, and 2 is
    // returned.
    const int i = LPt.IndexSuivant(AIndice);
    LPt.InsertPossede(i, std::make_unique<TPointObjet>(Pg));
    return i;
}

bool TCustomZone::PointSurAngle(TPoint Pg, int& IndP) const
{
    return LPt.PointExiste(Pg, IndP);
}

bool TCustomZone::PointSurAngleProche(TPoint PgV, double Acro, int& IndP) const
{
    // The test is strict: with Acro 10 a point 4.9 away is found and one exactly 5 away is not.
    // Each nearer point lowers the bound, so the nearest one wins and the first wins a tie. IndP
    // is left untouched when nothing is found.
    double minimum = Acro / 2;
    bool trouve = false;
    for (int i = 0; i < LPt.Count(); ++i) {
        const double d = DistancePoints(LPt.Point(i)->Point(), PgV);
        if (d < minimum) {
            minimum = d;
            IndP = i;
            trouve = true;
        }
    }
    return trouve;
}

bool TCustomZone::PointDansZone(TPoint Pg) const
{
    std::vector<TPoint> points;
    RemplirTableau(points);
    if (points.size() < 4) // fewer than three corners enclose nothing
        return false;
    QPolygon polygone;
    polygone.reserve(static_cast<qsizetype>(points.size()));
    for (TPoint p : points)
        polygone.append(QPoint(p.X, p.Y));
    // Under the winding rule, parts where the outline overlaps itself still count as inside.
    return polygone.containsPoint(QPoint(Pg.X, Pg.Y), Qt::WindingFill);
}

void TCustomZone::RemplirTableau(std::vector<TPoint>& Tableau) const
{
    Tableau.clear();
    if (LPt.IsVide())
        return;
    // One extra slot for the closing copy of the first point.
    Tableau.reserve(static_cast<std::size_t>(LPt.Count()) + 1);
    for (int i = 0; i < LPt.Count(); ++i)
        Tableau.push_back(LPt.Point(i)->Point());
    Tableau.push_back(LPt.Point(0)->Point());
}

void TCustomZone::FormeTaille(const TTaille& ATaille)
{
    // Points are appended in the order (Xmin,Ymin), (Xmin,Ymax), (Xmax,Ymax), (Xmax,Ymin), after
    // any points already in the zone.
    LPt.AddPoint(ATaille.Xmin, ATaille.Ymin);
    LPt.AddPoint(ATaille.Xmin, ATaille.Ymax);
    LPt.AddPoint(ATaille.Xmax, ATaille.Ymax);
    LPt.AddPoint(ATaille.Xmax, ATaille.Ymin);
}

void TCustomZone::FreeObjetPointe()
{
    LPt.FreeObjetPointe();
}

void TCustomZone::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    // The box is measured first so that the whole zone is moved by one vector.
    TTaille t;
    CalculerTaille(t);
    Deplacer(VecteurCentrage(t, RXmin, RYmin, RXmax, RYmax));
}
