/*
 * Reads and writes gate lines, copies gates, and gives the symbol its gate operations: the number
 * of gates, switching the active gate by renumbering the drawn pins, and gate texts. ChangerPorte
 * takes Divers.PorteActive as the gate whose numbers the pins carry now, so that field must stay
 * in step with the pins.
 */
#include "core/model/symbols/porte.h"

#include "core/foundation/lineencoding.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

TPorte::TPorte()
{
    // Every place starts unused.
    Table.fill(-1);
}

TPorte::TPorte(const QString& LigneFichier) : TPorte(ChampsLigne(LigneFichier)) {}

TPorte::TPorte(const ChampsLigne& champs)
{
    // Fields 0 to 19 of the line fill places 1 to 20 in order.
    for (int j = 0; j < NombrePlacesPorte; ++j)
        Table[j] = LireEntier(champs, j);
}

QString TPorte::EcrireFichier() const
{
    QString ligne;
    for (int numero : Table)
        ligne += ChampEntier(numero);
    // A 21st field, 0, ends the line; the reading constructor reads only the first 20.
    return ligne + ChampEntier(0);
}

void TPorte::Assign(const TAncetre& Source)
{
    Table = SourceDe<TPorte>(Source).Table;
}

TPorte* TPorte::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TPorte>());
}

QString LettrePorte(int AIndex)
{
    // 65 is the code of 'A', so index 2 gives "C".
    return QString(QChar(65 + AIndex));
}

// --- Gate operations of the symbol -----------------------------------------

int TSymbole::NbPorte() const
{
    // A symbol without gates counts as one gate.
    return HasPorte() ? LPo().Count() : 1;
}

TPorte* TSymbole::Porte(int AIndex) const
{
    return LPo().Item<TPorte>(AIndex);
}

void TSymbole::ChangerPorte(int ANewPorte)
{
    if (!HasPorte())
        return;
    const TPorte* ancienne = Porte(Divers.PorteActive);
    const TPorte* nouvelle = Porte(ANewPorte);
    // Each drawn pin is renumbered once, even when the two gates share numbers.
    TListObjet restantes;
    // A pin leaves this list once renumbered, so a later place cannot match a number it just took:
    // with old places 1 and 2 and new places 2 and 3, pin "1" becomes "2" and leaves, and place 2
    // then finds the pin that was "2", not it.
    restantes.Ajouter(LBr);
    for (int j = 0; j < NombrePlacesPorte; ++j) {
        const int numero = ancienne->Table[j];
        if (numero == -1)
            continue;
        const QString texte = IntToStr(numero);
        for (int k = 0; k < restantes.Count(); ++k) {
            auto* b = restantes.Item<TBroche>(k);
            if (b->Num() != texte)
                continue;
            // A place the new gate leaves unused keeps the pin's own number, so
            // that switching back restores every number.
            if (nouvelle->Table[j] != -1)
                b->SetNum(IntToStr(nouvelle->Table[j]));
            restantes.Delete(k);
            break;
        }
    }
    Divers.PorteActive = ANewPorte;
}

QString TSymbole::TextePorte(int AIndex) const
{
    const TPorte* p = Porte(AIndex);
    // Gate 0 with places 3 and 4 gives "Porte A ( n° 1 )  Broches: 3 4 ", with a space after each
    // number.
    QString t = QStringLiteral("Porte ") + LettrePorte(AIndex) + QStringLiteral(" ( n° ") + IntToStr(AIndex + 1) +
                QStringLiteral(" )  Broches: ");
    for (int numero : p->Table)
        if (numero != -1)
            t += IntToStr(numero) + QLatin1Char(' ');
    return t;
}

QString TSymbole::TextePorteActive() const
{
    // Gate 0 gives "[A]".
    return QLatin1Char('[') + LettrePorte(Divers.PorteActive) + QLatin1Char(']');
}
