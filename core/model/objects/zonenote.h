#pragma once
// A note: a text zone with a status and a title, for review remarks on a
// schematic. Its file line carries no attribute.

#include "core/model/objects/zonetexte.h"

struct TStatutNote {
    int Valeur = 0; // 0 to 19, see TexteTypeNote
    bool Visible = false;
};

struct TTitreNote {
    QString Text;
    bool Visible = false;
};

struct TNote {
    TStatutNote Statut;
    TTitreNote Titre;
};

// "A EXAMINER" to "COMMENTAIRE"; empty for a value outside 0..19.
QString TexteTypeNote(int Valeur);

class TZoneNote : public TZoneTexte {
public:
    TNote Note;

    // A zone in red of height 300, status 0 and an empty title, both hidden.
    explicit TZoneNote(int AFolio = 0);
    // An empty zone on sheet 0, then the file line; raises EConvertError on a bad field.
    explicit TZoneNote(const QString& LigneFichier);

    void Lire(const QString& LigneFichier);
    QString EcrireFichier() const;

    // The zone's copy and the note.
    void Assign(const TAncetre& Source) override;
    TZoneNote* Dupliquer() const override;
    // A link in the title first, then in the lines.
    bool HasLienWeb(QString& Lien) const override;
    QString TexteInfo1() const;
};

class TListZoneNote : public TListObjetAF {
public:
    TZoneNote* Note(int AIndex) const { return Item<TZoneNote>(AIndex); }
};
