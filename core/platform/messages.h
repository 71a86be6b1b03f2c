#pragma once
// How windowless code asks or tells the user something. The model and the
// helpers call AfficherMessage and friends; the program installs the message-box
// implementation at start-up, and tests install one that records what would be
// shown and answers from a script.

#include <QString>
#include <QStringList>

enum TTypeMessage : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
enum TBoutonsMessage : int { mbOK, mbYesNo, mbYesNoCancel };

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A modal message of the given type with the given buttons; returns the modal result.
    virtual int AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int aide) = 0;
    // A Yes/No question of two texts with the "Ne plus me prévenir" check box.
    // Returns 6 or 7 (0 when closed otherwise); `coche` receives the box's state.
    virtual int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche) = 0;
    // An information box with the check box: buttons kind 4 OK only, 3 Yes and No,
    // other kinds all three. Returns the check box's state; `resultat` the modal result.
    virtual bool AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                                      TTypeMessage type) = 0;
    // A Yes/No question about the items of a list, each named on a line of
    // its own below `texte`, `question` after them; "Non" is the default.
    // Returns 6 or 7. By default, one message of all three texts.
    virtual int AfficherQuestionListe(const QString& texte, const QStringList& elements, const QString& question);
};

// Installs the implementation (not owned); nullptr restores the default, which
// writes the message to the standard error and answers OK, No, or Cancel.
void InstallerMessageSink(MessageSink* sink);
MessageSink* MessageSinkActuel();

int AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int aide = 0);
int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche);
bool AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons, TTypeMessage type);
int AfficherQuestionListe(const QString& texte, const QStringList& elements, const QString& question);

// A warning with the OK button, the form every foundation helper uses.
void AfficherAvertissement(const QString& texte);
