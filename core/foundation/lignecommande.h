#pragma once
// The program's command line: "--help", "--version", the documents to open
// and the "-zendral" switch. A document that cannot be opened (missing, a
// folder, unreadable, not a ".qv5" document) is set aside with the reason,
// in French, for the user to be told; the others are opened.

#include <QString>
#include <QStringList>

struct TLigneCommande {
    enum TAction { lcDemarrer, lcAide, lcVersion, lcErreur };
    TAction Action = lcDemarrer;
    // lcAide, lcVersion: what to print; lcErreur: the error and how to get help.
    QString Texte;
    // The absolute paths of the documents to open, in the given order, each once.
    QStringList Documents;
    // One line per argument set aside: the file as given and why.
    QStringList Refus;
    // "-zendral" (or "--zendral"), a whole argument in any letter case: the documents named
    // here write their circuit and start the simulator with the arguments
    // that follow the switch (which are no documents).
    bool Zendral = false;
    QStringList ApresZendral;
};

// AArguments: the program's arguments, the program itself first; AVersion:
// the text that "--version" prints after the program's name; AIllisibles: the
// arguments whose bytes the system gave could not be read as text whole (a
// name in another encoding than UTF-8): such a name would name another file,
// so it is set aside.
TLigneCommande LireLigneCommande(const QStringList& AArguments, const QString& AVersion,
                                 const QStringList& AIllisibles = {});

// The arguments of AArguments (argc, argv) that do not come back whole from
// text to bytes, as the program reads them.
QStringList ArgumentsIllisibles(int AArgc, const char* const* AArgv);

// Why the file cannot be opened as a document; empty when it can.
QString RaisonDocumentRefuse(const QString& AChemin);

// The message that tells the user which files were set aside.
QString MessageRefus(const QStringList& ARefus);
