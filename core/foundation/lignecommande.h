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
// the text that "--version" prints after the program's name.
TLigneCommande LireLigneCommande(const QStringList& AArguments, const QString& AVersion);

// Why the file cannot be opened as a document; empty when it can.
QString RaisonDocumentRefuse(const QString& AChemin);

// The message that tells the user which files were set aside.
QString MessageRefus(const QStringList& ARefus);
