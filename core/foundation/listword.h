#pragma once
// TListWord: the known words of an auto-complete edit, in the order given,
// repeats kept. Each word is kept as a pair (its capitals, the word as
// given), so a word holding "=" is one word like any other. A word is
// recognised when its capitals contain the capitals of the text typed; an
// empty text is recognised in no word.

#include <QList>
#include <QString>
#include <QStringList>

class TListWord {
public:
    struct TMot {
        QString Nom;
        QString Mot;
    };

    void AddWord(const QString& AWord);
    void AddStrings(const QStringList& AStrings);
    // One word a line of a text file; false when the file cannot be read.
    bool LoadFromFile(const QString& AFilename);
    void Clear() { FWords.clear(); }
    int Count() const { return static_cast<int>(FWords.size()); }
    const TMot& Word(int AIndex) const { return FWords.at(AIndex); }

    bool IsRecognized(const QString& AWord) const;
    // AWordList := the words as given whose capitals contain AWord's, in order.
    bool IsRecognized(const QString& AWord, QStringList& AWordList) const;

private:
    QList<TMot> FWords;
};
