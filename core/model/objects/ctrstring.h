#pragma once
// A counter of distinct texts, case aside: how many times each text was given.
// A symbol uses it to tell whether two of its cross references name the same target.

#include <QList>
#include <QString>

struct TRecStr {
    QString Chaine;
    int Nombre = 0;
};

class TCtrString {
public:
    // Counts S once more, or records it with the count 1.
    void AddNewString(const QString& S);
    bool IsDansListe(const QString& S) const;
    int NbDeString() const { return static_cast<int>(ListR.size()); }
    // Empty for an index outside the records.
    QString GetChaine(int index) const;
    // -1 for an index outside the records.
    int GetNombre(int index) const;

    QList<TRecStr> ListR;

private:
    int Index(const QString& S) const;
};
