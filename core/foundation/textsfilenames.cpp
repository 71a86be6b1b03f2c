/*
 * Checks and shapes texts before they reach file names or text fields, and builds the warnings
 * that tell the user what was refused. The file-name helpers share one rule: a path's file-name
 * part starts after the last '\', '/' or ':'. An extension counts only when its dot lies inside
 * that part. SansExtension, NomFichierSansExtension and AjouterExtension all build on that rule,
 * so a dot in a folder name is never taken as an extension. The warning functions only display
 * text and change nothing.
 */
#include "core/foundation/textsfilenames.h"

#include "core/foundation/records.h"
#include "core/platform/messages.h"

namespace {

// Start of the file-name part: after the last folder or drive separator.
qsizetype DebutNomFichier(const QString& chemin)
{
    // Scans backwards, so the last separator wins: "C:plan.qv5" gives 2 and "a/b\c" gives 4. A
    // text with no separator gives 0, which means the whole text is the name.
    for (qsizetype i = chemin.size() - 1; i >= 0; --i) {
        const QChar c = chemin.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return i + 1;
    }
    return 0;
}

// Position of the extension's dot in the file-name part, -1 when none.
qsizetype PositionExtension(const QString& chemin)
{
    const qsizetype point = chemin.lastIndexOf(QLatin1Char('.'));
    // Rejects a dot that lies in a folder or drive part: in "C:\a.qv5\plan" the only dot is at 4,
    // before the name start at 9, so this gives -1.
    return point >= DebutNomFichier(chemin) ? point : -1;
}

QString Extension(const QString& chemin)
{
    const qsizetype point = PositionExtension(chemin);
    // The extension keeps its dot (".qv5"); a name without one gives an empty text.
    return point < 0 ? QString() : chemin.mid(point);
}

} // namespace

QString TexteCaracteresInterdits()
{
    // Each sign is named by what it is and its code point: the key codes
    // that type it on another system mean nothing here.
    const QString r = QStringLiteral("\r");
    // "\r" serves as the line break throughout the program's warning texts.
    return QStringLiteral("Les caractères suivants: ") + r + r
           + QStringLiteral("\" ¤ \" [$A4,symbole monétaire]") + r
           + QStringLiteral("\" · \" [$B7,point médian]") + r
           + QStringLiteral("\" LF \" [$A,10,Entrée ou Retour ligne]") + r
           + QStringLiteral("\" CR \" [$D,13,Entrée ou Retour ligne]") + r + r
           + QStringLiteral("sont interdits dans les champs textes.");
}

void AfficherCaracteresInterdits()
{
    AfficherAvertissement(TexteCaracteresInterdits());
}

void AfficherCaracteresInterditsPosition(const QString& texte, const QString& position)
{
    // The text and the position are appended as the caller passes them; position is already a
    // text, so the caller chooses how to write it.
    AfficherAvertissement(TexteCaracteresInterdits() + QStringLiteral("\r\rTexte concerné: ") + texte
                          + QStringLiteral("\rPosition: ") + position);
}

bool SansJoker(const QString& texte)
{
    return !texte.contains(QLatin1Char('*')) && !texte.contains(QLatin1Char('?'));
}

void AfficherJokerInterdit()
{
    AfficherAvertissement(QStringLiteral("Les caractères * et ? sont interdits."));
}

bool NomFichierValide(const QString& nom, QString& raison)
{
    // The tests run in a fixed order and return at the first failure, so raison names only one
    // problem. "a*.b.c" reports the forbidden character, not the dots.
    if (nom.isEmpty()) {
        raison = QStringLiteral("Ce nom est vide");
        return false;
    }
    for (QChar c : nom) {
        if (CaracteresInterditsFichier.contains(c)) {
            raison = QStringLiteral("Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| )");
            return false;
        }
    }
    if (nom.count(QLatin1Char('.')) >= 2) {
        raison = QStringLiteral("Ce nom comporte 2 points");
        return false;
    }
    // A single comma is accepted, as a single dot is; the reason speaks of two.
    if (nom.count(QLatin1Char(',')) >= 2) {
        raison = QStringLiteral("Ce nom comporte 2 virgules");
        return false;
    }
    return true;
}

bool AvertirNomFichierInvalide(const QString& chemin)
{
    // Only the file-name part is tested. The separators in the folder path would otherwise count
    // as forbidden characters.
    const QString nom = chemin.mid(DebutNomFichier(chemin));
    QString raison;
    if (NomFichierValide(nom, raison))
        return true;
    AfficherAvertissement(nom + QStringLiteral(": Ce nom de fichier n'est pas valide.\r")
                          + QStringLiteral("L'utilisation de ce nom est déconseillée.\r( ") + raison
                          + QStringLiteral(" )"));
    return false;
}

QString SansExtension(const QString& nom)
{
    const qsizetype point = PositionExtension(nom);
    // With no extension the text comes back unchanged. Because PositionExtension respects the name
    // start, a path keeps its folders and only loses the final extension.
    return point < 0 ? nom : nom.left(point);
}

QString NomFichierSansExtension(const QString& chemin)
{
    return SansExtension(chemin.mid(DebutNomFichier(chemin)));
}

QString ExtensionSansPoint(const QString& extension)
{
    // Only one leading dot is removed: "..x" gives ".x".
    return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

QString ExtensionAvecPoint(const QString& extension)
{
    // An empty extension stays empty, so no lone dot is ever added.
    if (extension.isEmpty() || extension.startsWith(QLatin1Char('.')))
        return extension;
    return QLatin1Char('.') + extension;
}

QString AjouterExtension(const QString& nom, const QString& extension)
{
    // Given with or without its dot, the extension is added with one.
    const QString avecPoint = ExtensionAvecPoint(extension);
    // The comparison ignores case: "plan.QV5" with "qv5" comes back as it is, while "plan.txt"
    // with "qv5" becomes "plan.txt.qv5". An empty extension matches a name without one and changes
    // nothing.
    if (QString::compare(Extension(nom), avecPoint, Qt::CaseInsensitive) == 0)
        return nom;
    return nom + avecPoint;
}
