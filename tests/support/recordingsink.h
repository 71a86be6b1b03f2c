#pragma once
// A message sink for tests: records every message that would be shown and
// answers from a script (then with the default answer). Installed for its life.

#include "core/platform/messages.h"

#include <QList>
#include <QString>

#include <functional>

struct MessageEnregistre {
    QString texte;       // for the two-text box: both texts joined by "\n"
    TTypeMessage type = mtWarning;
    TBoutonsMessage boutons = mbOK;
    bool avecCaseACocher = false;
    int lignesEnPlus = 0; // the lines below the first that the check-box box makes room for
};

class RecordingSink final : public MessageSink {
public:
    RecordingSink();
    ~RecordingSink() override;

    // Answers given in order; each may come with a ticked check box.
    void Repondre(int resultat, bool coche = false);

    QList<MessageEnregistre> messages;
    // Called as each message would be up, to look at the windows behind it.
    std::function<void(const MessageEnregistre&)> AuMessage;

    int AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int aide) override;
    int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche) override;
    bool AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                              TTypeMessage type) override;

private:
    struct Reponse { int resultat; bool coche; };
    QList<Reponse> m_reponses;
    MessageSink* m_precedent = nullptr;
    Reponse Suivante(int parDefaut);
};
