#include "core/platform/mimeapps.h"

#include "core/platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {

// One line of the file with its own end ("\n", "\r\n" or none for a last line
// without one).
struct LigneListe {
    QByteArray Texte;
    QByteArray Fin;
};

QList<LigneListe> DecouperListe(const QByteArray& ATexte)
{
    QList<LigneListe> lignes;
    qsizetype debut = 0;
    while (debut < ATexte.size()) {
        const qsizetype nl = ATexte.indexOf('\n', debut);
        if (nl < 0) {
            lignes.append({ATexte.mid(debut), QByteArray()});
            break;
        }
        const bool cr = nl > debut && ATexte.at(nl - 1) == '\r';
        lignes.append({ATexte.mid(debut, nl - debut - (cr ? 1 : 0)), cr ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")});
        debut = nl + 1;
    }
    return lignes;
}

// The section a line opens ("[name]"), or null.
QByteArray SectionDeLigne(const QByteArray& ALigne)
{
    const QByteArray t = ALigne.trimmed();
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2);
    return QByteArray();
}

// The key of an entry line, or null for a blank line or a comment.
QByteArray CleDeLigne(const QByteArray& ALigne)
{
    const QByteArray t = ALigne.trimmed();
    if (t.isEmpty() || t.startsWith('#') || t.startsWith(';'))
        return QByteArray();
    const qsizetype egal = t.indexOf('=');
    return egal > 0 ? t.left(egal).trimmed() : QByteArray();
}

QByteArray ValeurDeLigne(const QByteArray& ALigne)
{
    return ALigne.mid(ALigne.indexOf('=') + 1).trimmed();
}

// Sets the type's line in every section named ASection; when none has one,
// adds it after the last entry of the first such section, or adds the
// section. AValeur gives the new value from the old (null when none).
template <class Valeur>
void FixerEntree(QList<LigneListe>& ALignes, const QByteArray& ASection, const QByteArray& ACle, const QByteArray& AFin,
                 Valeur AValeur)
{
    bool dedans = false;
    bool dansPremiere = false;
    bool faite = false;
    int sections = 0;
    qsizetype apres = -1;
    for (qsizetype i = 0; i < ALignes.size(); ++i) {
        const QByteArray section = SectionDeLigne(ALignes[i].Texte);
        if (!section.isNull()) {
            dedans = section == ASection;
            dansPremiere = dedans && sections++ == 0;
            if (dansPremiere)
                apres = i + 1;
            continue;
        }
        const QByteArray cle = dedans ? CleDeLigne(ALignes[i].Texte) : QByteArray();
        if (cle.isEmpty())
            continue;
        if (dansPremiere)
            apres = i + 1;
        if (cle != ACle)
            continue;
        if (faite) {
            ALignes.removeAt(i--);
            continue;
        }
        ALignes[i].Texte = ACle + '=' + AValeur(ValeurDeLigne(ALignes[i].Texte));
        faite = true;
    }
    if (faite)
        return;
    const LigneListe entree{ACle + '=' + AValeur(QByteArray()), AFin};
    if (apres > 0) {
        // The line before the insertion point must end, or the entry would join it.
        if (ALignes[apres - 1].Fin.isEmpty())
            ALignes[apres - 1].Fin = AFin;
        ALignes.insert(apres, entree);
        return;
    }
    if (!ALignes.isEmpty()) {
        if (ALignes.last().Fin.isEmpty())
            ALignes.last().Fin = AFin;
        // A blank line apart from the section before, as these files are written.
        if (!ALignes.last().Texte.trimmed().isEmpty())
            ALignes.append({QByteArray(), AFin});
    }
    ALignes.append({'[' + ASection + ']', AFin});
    ALignes.append(entree);
}

} // namespace

QByteArray ListeApplicationsAvecDefaut(const QByteArray& ATexte, const QString& ATypeMime, const QString& AId)
{
    QList<LigneListe> lignes = DecouperListe(ATexte);
    const QByteArray fin = !lignes.isEmpty() && !lignes.first().Fin.isEmpty() ? lignes.first().Fin : QByteArrayLiteral("\n");
    const QByteArray cle = ATypeMime.toUtf8();
    const QByteArray id = AId.toUtf8();
    FixerEntree(lignes, QByteArrayLiteral("Default Applications"), cle, fin,
                [&id](const QByteArray&) { return id + ';'; });
    FixerEntree(lignes, QByteArrayLiteral("Added Associations"), cle, fin, [&id](const QByteArray& AAncienne) {
        QByteArray valeur = id + ';';
        for (const QByteArray& autre : AAncienne.split(';')) {
            const QByteArray a = autre.trimmed();
            if (!a.isEmpty() && a != id)
                valeur += a + ';';
        }
        return valeur;
    });
    QByteArray r;
    for (const LigneListe& l : lignes)
        r += l.Texte + l.Fin;
    return r;
}

bool EcrireDefautListeApplications(const QString& AChemin, const QString& ATypeMime, const QString& AId)
{
    const QFileInfo info(AChemin);
    const QString cible = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : AChemin;
    QByteArray avant;
    if (QFileInfo::exists(cible)) {
        if (!LireOctetsFichier(cible, avant, nullptr, 16 * 1024 * 1024))
            return false;
    }
    const QByteArray apres = ListeApplicationsAvecDefaut(avant, ATypeMime, AId);
    return apres == avant || EcrireOctetsAtomique(cible, apres);
}
