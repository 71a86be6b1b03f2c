/*
 * Installs itself as the message sink for its whole life and puts the sink it replaced back when
 * destroyed. Each display call appends a record to messages, then takes its answer from the front
 * of the scripted queue. Once the queue is empty, each call falls back to its own default answer
 * with the check box left unticked.
 */
#include "support/recordingsink.h"

RecordingSink::RecordingSink() : m_precedent(MessageSinkActuel())
{
    InstallerMessageSink(this);
}

RecordingSink::~RecordingSink()
{
    InstallerMessageSink(m_precedent);
}

void RecordingSink::Repondre(int resultat, bool coche)
{
    m_reponses.append({resultat, coche});
}

RecordingSink::Reponse RecordingSink::Suivante(int parDefaut)
{
    if (m_reponses.isEmpty())
        return {parDefaut, false};
    return m_reponses.takeFirst();
}

int RecordingSink::AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int)
{
    messages.append({texte, type, boutons, false, 0});
    if (AuMessage)
        AuMessage(messages.last());
    // With no scripted answer left, a box with only OK answers mrOk; any other button set answers
    // mrNo.
    return Suivante(boutons == mbOK ? mrOk : mrNo).resultat;
}

int RecordingSink::AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche)
{
    messages.append({texte1 + QLatin1Char('\n') + texte2, mtConfirmation, mbYesNo, true, 0});
    const Reponse r = Suivante(mrNo);
    coche = r.coche;
    return r.resultat;
}

bool RecordingSink::AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                                         TTypeMessage type)
{
    // A button code of 3 is recorded as a yes/no box and defaults to mrNo; any other code is
    // recorded as OK and defaults to mrOk.
    messages.append({texte, type, boutons == 3 ? mbYesNo : mbOK, true, lignesEnPlus});
    const Reponse r = Suivante(boutons == 3 ? mrNo : mrOk);
    resultat = r.resultat;
    return r.coche;
}
