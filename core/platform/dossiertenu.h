#pragma once
// A folder held by the descriptor it was opened with. Once made (or opened)
// it is used only through that descriptor: files and folders inside it are
// made, opened, renamed and removed relative to it, never following a link.
// Whoever renames the folder away and puts another, or a link, at its name
// reaches nothing the program writes or reads afterwards. Its name is kept
// for showing and to tell whether it still leads to the folder held.
//
// Every folder the program makes to work in (the run's temporary folder, the
// scratch folder of an extraction, of an update) is made here; a check of the
// sources keeps it so.

#include <QByteArray>
#include <QString>
#include <QStringList>

class DossierTenu {
public:
    DossierTenu() = default;
    ~DossierTenu();
    DossierTenu(DossierTenu&& autre) noexcept;
    DossierTenu& operator=(DossierTenu&& autre) noexcept;
    DossierTenu(const DossierTenu&) = delete;
    DossierTenu& operator=(const DossierTenu&) = delete;

    // Opens an existing folder by its path (the path is read once, here).
    static bool Ouvrir(const QString& chemin, DossierTenu& dossier, QString& erreur);
    // Makes a new folder of the user's alone (rights 700) named `prefixe`
    // followed by six random characters in the folder `parent`, which must
    // lie where no other user may change it (no folder on its way that others
    // may write in without the sticky bit, none owned by another user): a
    // folder made where it could be swapped would be no use held.
    static bool CreerPrive(const QString& parent, const QString& prefixe, DossierTenu& dossier, QString& erreur);

    // Makes a new folder inside this one, named `prefixe` + six random
    // characters, with the rights the user's other folders get (the umask);
    // `prive`: rights 700.
    bool CreerSousDossierUnique(const QString& prefixe, bool prive, DossierTenu& dossier, QString& erreur) const;
    // Opens or makes (`creer`) the folder `nom` right inside this one; a link
    // at that name is refused.
    bool SousDossier(const QString& nom, bool creer, DossierTenu& dossier, QString& erreur) const;

    bool Valide() const { return m_fd >= 0; }
    int Descripteur() const { return m_fd; }
    // The path it was made or opened at, without a final "/"; for showing.
    const QString& Chemin() const { return m_chemin; }
    // Its name in the folder it was made or opened in; empty when opened by a path.
    const QString& Nom() const { return m_nom; }
    // Whether its path still leads to this very folder.
    bool Intact() const;

    // A file inside it, never through a link: `flags` as open(2) takes them.
    // -1 with errno set on failure.
    int OuvrirFichier(const QString& nom, int flags, unsigned mode = 0600) const;
    // A new file written whole or not at all: the bytes go into a new file of
    // a name of its own, which replaces `nom` by one rename once complete.
    bool EcrireFichier(const QString& nom, const QByteArray& octets, QString& erreur) const;
    // A new file of a name of its own, made to be filled and then named by
    // Publier: its descriptor, open for reading and writing; -1 on failure.
    int CreerFichierProvisoire(const QString& nom, QString& provisoire, QString& erreur) const;
    bool Publier(const QString& provisoire, const QString& nom, QString& erreur) const;
    // Removes a name inside it (a file or a link, never what it points to).
    bool Supprimer(const QString& nom) const;
    // Removes everything inside it, never following a link.
    void Vider() const;
    // Removes the folder and what it holds: by its name in the folder it was
    // made in while that name still leads to it. Closes it.
    void Detruire();
    void Fermer();

    // The names inside it, "." and ".." left out.
    QStringList Entrees() const;
    // The type of what lies at `nom` inside it, without following a link:
    // the st_mode bits, 0 when nothing is there.
    unsigned Type(const QString& nom) const;

private:
    int m_fd = -1;
    int m_parent = -1; // the folder it was made in, when made here
    QString m_chemin;
    QString m_nom; // its name in m_parent
};

// A name inside a held folder as the system takes it.
QByteArray NomSysteme(const QString& nom);

// Renames `nom` of `de` to `vers` of `dans`; `echanger`: the two names swap
// what they hold at once (both must exist), so that neither is ever missing;
// `remplacer`: a file at the target is replaced, else refused. False with
// errno set.
bool RenommerTenu(const DossierTenu& de, const QString& nom, const DossierTenu& dans, const QString& vers,
                  bool echanger, bool remplacer);
