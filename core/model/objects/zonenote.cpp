/*
 * Names note statuses and reads and writes a note's line. The line is the zone's common start,
 * then the status, its visibility, the title, its visibility and a spare 0, then the lines. Links
 * are looked for in the title before the lines.
 */
#include "core/model/objects/zonenote.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/valuenames.h"

#include <array>

QString TexteTypeNote(int Valeur)
{
    static const std::array<const char*, 20> types = {
        "A EXAMINER", "A MESURER", "A CALCULER", "A FINIR", "A TRAITER", "A TRANSMETTRE", "A VOIR",
        "A VERIFIER", "A SUPPRIMER", "A ANNULER", "URGENT", "TRES URGENT", "IMPORTANT", "TRES IMPORTANT",
        "ERREUR CRITIQUE", "ERREUR GRAVE", "REMARQUE", "NOTE", "EXPLICATION", "COMMENTAIRE",
    };
    // Out-of-range values, negative ones included, give an empty string rather than reading
    // outside the table.
    if (Valeur < 0 || Valeur >= static_cast<int>(types.size()))
        return QString();
    return QString::fromLatin1(types[static_cast<std::size_t>(Valeur)]);
}

TZoneNote::TZoneNote(int AFolio) : TZoneTexte(AFolio)
{
    // Height and colour override the zone's black default of height 400; the font name stays.
    Police.Haut = 300;
    Police.Color = clRed;
}

TZoneNote::TZoneNote(const QString& LigneFichier) : TZoneTexte(0)
{
    Lire(LigneFichier);
}

void TZoneNote::Lire(const QString& LigneFichier)
{
    const ChampsLigne champs(LigneFichier);
    LireDebutLigne(champs);
    // Fields 0 to 8 are the zone's common start; field 13 holds the spare 0 and is skipped, so
    // lines start at 14.
    Note.Statut.Valeur = LireEntier(champs, 9);
    Note.Statut.Visible = LireBooleen(champs, 10);
    Note.Titre.Text = LireTexte(champs, 11);
    Note.Titre.Visible = LireBooleen(champs, 12);
    LireLignes(champs, 14);
}

QString TZoneNote::EcrireFichier() const
{
    return EcrireDebutLigne() + ChampEntier(Note.Statut.Valeur) + ChampBooleen(Note.Statut.Visible) +
           ChampTexte(Note.Titre.Text) + ChampBooleen(Note.Titre.Visible) + ChampEntier(0) + EcrireLignes();
}

void TZoneNote::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TZoneNote>(Source);
    TZoneTexte::Assign(s);
    Note = s.Note;
}

TZoneNote* TZoneNote::Dupliquer() const
{
    // Built on sheet 0; the copy's sheet comes from Assign.
    return CopieAssignee(std::make_unique<TZoneNote>(0));
}

bool TZoneNote::HasLienWeb(QString& Lien) const
{
    if (TrouverURL(Note.Titre.Text, Lien))
        return true;
    return TZoneTexte::HasLienWeb(Lien);
}

QString TZoneNote::TexteInfo1() const
{
    return QStringLiteral("Statut: ") + QString::number(Note.Statut.Valeur) + QStringLiteral(", Vis.: ") +
           TexteBooleen(Note.Statut.Visible, 2) + QStringLiteral(", Titre: ") + Note.Titre.Text +
           QStringLiteral(", Vis.: ") + TexteBooleen(Note.Titre.Visible, 2);
}
