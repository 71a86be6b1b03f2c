/*
 * Keeps a list of words, each stored with its capitals beside it, and finds the words whose
 * capitals contain the capitals of a typed text. Words are added one at a time, from a string
 * list, or one per line of a file, and both searches scan the whole list in order.
 */
#include "core/foundation/listword.h"

#include "core/platform/textfile.h"

void TListWord::AddWord(const QString& AWord)
{
    FWords.append({AWord.toUpper(), AWord});
}

void TListWord::AddStrings(const QStringList& AStrings)
{
    for (const QString& s : AStrings)
        AddWord(s);
}

bool TListWord::IsRecognized(const QString& AWord) const
{
    if (AWord.isEmpty())
        return false;
    const QString cherche = AWord.toUpper();
    for (const TMot& m : FWords)
        if (m.Nom.contains(cherche))
            return true;
    return false;
}

bool TListWord::IsRecognized(const QString& AWord, QStringList& AWordList) const
{
    AWordList.clear();
    if (AWord.isEmpty())
        return false;
    const QString cherche = AWord.toUpper();
    for (const TMot& m : FWords)
        if (m.Nom.contains(cherche))
            AWordList.append(m.Mot);
    return !AWordList.isEmpty();
}

bool TListWord::LoadFromFile(const QString& AFilename)
{
    QStringList lignes;
    if (!ChargerLignes(AFilename, lignes))
        return false;
    AddStrings(lignes);
    return true;
}
