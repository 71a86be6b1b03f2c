#pragma once
// A document and lists that own what a test puts in them, with the few
// helpers that put objects in.

#include "core/model/document/schema.h"
#include "core/model/objects/labele.h"

#include <QString>
#include <QStringList>

// Labels of the simple kind, size 300, each on the sheet it is given.
struct Labels : TListLab {
    ~Labels() override { FreeObjetPointe(); }
    TLabele* En(TPoint p, const char* texte, int folio = 0)
    {
        auto* l = new TLabele(p, QString::fromUtf8(texte), la_sim, 300);
        l->SetFolio(folio);
        Add(l);
        return l;
    }
    QStringList Textes() const
    {
        QStringList t;
        for (int i = 0; i < Count(); ++i)
            t << Label(i)->Text;
        return t;
    }
};

// A document; wires and junctions go in by their points. Each test document
// adds the sheets and the other objects it needs.
struct SchemaEssai : TSchema {
    TFilBus* Fil(TPoint a, TPoint b, int folio = 0, TTipeBusFil tipe = TTipeBusFil::fil)
    {
        auto* f = new TFilBus(a, b, tipe, folio);
        ListF.Add(f);
        return f;
    }
    TJonction* Jonction(TPoint p, int folio = 0)
    {
        auto* j = new TJonction(folio);
        j->SetPos(p);
        ListJ.Add(j);
        return j;
    }
};
