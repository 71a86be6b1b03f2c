/*
 * Asks whether a text field may take the special font before an Ohm, Sigma or Phi sign goes in,
 * and translates a field's text between stored code points and shown signs when its font is a
 * symbol font. The question is asked on each call until the user ticks the box; from then on the
 * remembered answer is returned for the rest of the run.
 */
#include "core/foundation/policesignes.h"

#include "core/foundation/records.h"
#include "core/platform/fonts.h"
#include "core/platform/messages.h"

#include <QFont>

bool NePlusDemanderPolice = false;
bool ReponsePoliceSpeciale = true;

bool DemanderPoliceSpeciale(const QString& nomPolice, int signe)
{
    // A field already in the special font, whatever the case of its name, needs no question.
    if (nomPolice.compare(NomPoliceSpeciale, Qt::CaseInsensitive) == 0)
        return true;
    QString texte;
    switch (signe) {
    case 1: texte = QStringLiteral("Pour avoir le symbole Ohm, il faut utiliser la police orva-tek"); break;
    case 2: texte = QStringLiteral("Pour avoir le symbole Sigma, il faut utiliser la police orva-tek"); break;
    case 3: texte = QStringLiteral("Pour avoir le symbole Phi, il faut utiliser la police orva-tek"); break;
    }
    // A signe other than 1, 2 or 3 leaves the message as the bare period.
    texte += QLatin1Char('.');
    if (NePlusDemanderPolice)
        return ReponsePoliceSpeciale;
    bool coche = false;
    const bool oui =
        AfficherMessageCB_YesNo(texte, QStringLiteral("Voulez vous utiliser cette police pour ce champ ?"), coche) ==
        mrYes;
    // Only a ticked box stores the answer; an unticked one leaves both flags as they were, so the
    // next call asks again.
    NePlusDemanderPolice = coche;
    if (coche)
        ReponsePoliceSpeciale = oui;
    return oui;
}

bool DemanderPoliceSpeciale(const QFont& police, int signe)
{
    return DemanderPoliceSpeciale(police.family(), signe);
}

QString TexteVuPolice(const QString& ANomPolice, const QString& AStocke)
{
    return IsSymbolFont(ANomPolice) ? SymbolFontSigns(AStocke) : AStocke;
}

QString TexteStockePolice(const QString& ANomPolice, const QString& AVu)
{
    return IsSymbolFont(ANomPolice) ? SymbolFontCodes(AVu) : AVu;
}

QString TexteVuChamp(const TChamp& AChamp)
{
    return TexteVuPolice(AChamp.Police->Nom.toString(), AChamp.Text.toString());
}
