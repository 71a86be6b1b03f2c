#pragma once
// The one way into a circuit file. Whatever the writer makes (the header, the
// element and model lines, probes, bridges) and whatever the document wrote
// (directive texts, text-zone lines, the simulator commands, the files they
// include) reaches the file through TPorteCIR, which classifies each line by
// its first word, matched whole and without regard to case:
//   - an empty line, or a comment: "*" followed by anything but "#" (ngspice
//     runs "*#" lines as commands, blanks before them or not);
//   - an element: a word beginning with a letter, each of which names a kind
//     of device to ngspice (A to Z);
//   - a dot-card of CartesCIR (the analyses, models, subcircuits, outputs and
//     options ngspice reads, and the family simulator's instruments), a
//     title of plain words and options of a list (cartescir.h);
//   - ".if", ".elseif", ".else" and ".endif" in order, the conditions of an
//     expression's form: ngspice keeps the branch whose condition holds;
//   - a continuation ("+") of a card or element the gate took just before;
//   - ".include" and ".lib": the program reads the file itself (inclusioncir.h)
//     and each of its lines passes the gate in place, so that the circuit
//     the simulator reads names no file of the user's; a file outside the
//     document's folder only when the user agreed (THorsDossierCIR);
//   - ".control" alone opens a block of commands, ".endc" alone closes it;
//     inside, only "run" alone, the analyses with arguments of a strict form,
//     "print" and "plot" of vectors of the strict form (vecteurngspice.h),
//     and "echo" with plain words.
// An end-of-line comment is cut where ngspice cuts it, and what remains is
// classified and written. Anything else is left out: the journal names the line, the object it came
// from, its sheet and the reason, and counts a warning (up to
// RefusNommesParSource lines of one source, the rest counted in one line). A
// line with a control character is left out wherever it comes from. Lines
// taken are written as they were given, comments cut; the state the gate keeps (a block,
// conditions open, what a continuation continues) follows the lines written
// only.

#include "core/analysis/cir.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FichierAtomique;
class SortieLignes;
class TObjet;

// What a line is to the simulator.
enum class TGenreLigneCIR : std::uint8_t {
    Vide,
    Commentaire,
    Element,
    Carte,
    Continuation,
    // ".include" or ".lib", read by the program in its place.
    Inclusion,
    // ".if", ".elseif", ".else" and ".endif": ngspice keeps the lines of the
    // branch whose condition holds.
    DebutSi,
    SinonSi,
    FinSi,
    DebutBloc,
    FinBloc,
    CommandeBloc,
    Refusee,
};

// What the lines before a line left: inside a ".control" block, and whether
// a continuation would continue a line the gate took.
struct TEtatLignesCIR {
    bool Bloc = false;
    bool Continuable = false;
    // A continuation would continue an option card: its words are options.
    bool SuiteOptions = false;
    // The ".if" lines open, not yet closed by their ".endif".
    int Si = 0;
};

struct TClasseLigneCIR {
    TGenreLigneCIR Genre = TGenreLigneCIR::Refusee;
    // Why the line is left out, in French; empty when it is taken.
    QString Raison;
    // How many characters of the line ngspice reads once its end-of-line
    // comment is cut (commentairescir.h), which is what is classified and
    // written; 0 for a line that is a comment whole; -1: the whole line.
    qsizetype Longueur = -1;
};

// The class of ALigne after the lines that left AEtat; AEtat then holds what
// this line leaves.
TClasseLigneCIR ClasserLigneCIR(QStringView ALigne, TEtatLignesCIR& AEtat);

// Whether AMot (with its dot, any case) is one of the dot-cards the gate takes.
bool EstCarteCIR(QStringView AMot);

// Where a line comes from, for the journal when it is refused.
enum class TSourceLigneCIR : std::uint8_t {
    // The writer's own lines (header, bridges, probes of no symbol).
    Programme,
    // A symbol's lines: AObjet is the TSymbole.
    Symbole,
    // A directive: AObjet is the TTexte or the TZoneTexte (ALigne: the line
    // of the zone, from 0).
    Directive,
    // A simulator command: AObjet is the TZDCommand.
    Commande,
    // A line of the user's command file (TPorteCIR::FichierCommandes names
    // it): ALigne, its line from 0.
    FichierCommandes,
};

struct TOrigineLigneCIR {
    TSourceLigneCIR Source = TSourceLigneCIR::Programme;
    const TObjet* Objet = nullptr;
    int Ligne = -1;
};

// The lines of a circuit being written, and its file.
class TPorteCIR {
public:
    // The lines taken go to ALignes (the result's); the journal entries and
    // the warnings to AResultat. ASch names the objects and their sheets;
    // ADossier is where the document's ".include" and ".lib" files are
    // looked for.
    TPorteCIR(TResultatCIR& AResultat, const TSchema& ASch, QString ADossier);
    ~TPorteCIR();
    TPorteCIR(const TPorteCIR&) = delete;
    TPorteCIR& operator=(const TPorteCIR&) = delete;

    void Reserver(qsizetype ALignes);

    // The file is written in UTF-8 instead of the code page: ngspice stops
    // at the first byte that is not UTF-8.
    void EcrireEnUtf8(bool AUtf8) { m_utf8 = AUtf8; }
    // What becomes of a file included from outside the document's folder;
    // APermis: the files (as resolved) the user agreed to have read.
    void HorsDossier(THorsDossierCIR AQuoi, const QStringList& APermis);
    // The user's command file whose lines come as TSourceLigneCIR::FichierCommandes.
    void FichierCommandes(const QString& AFichier) { m_fichierCommandes = AFichier; }
    // The refused lines of each source beyond the ones the journal names,
    // counted in one line each. At the end of the circuit.
    void ResumerRefus();

    // A line the writer made. Without AAutoriserDouble, a line equal to one
    // already written is not written again. A line break inside it becomes a
    // blank: what a field holds stays on its line.
    void Ajouter(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble = false);
    // The same with the line's hash (Hash), never given again: the string
    // is made only when the line is written.
    void Ajouter(QStringView ALigne, std::size_t AHash, const TOrigineLigneCIR& AOrigine);
    // A line the document wrote (a directive, a simulator command): a line
    // break in it refuses it; its ".include" and ".lib" are read in place.
    void AjouterDocument(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble = false);
    // A block the document left open would hold the lines that follow it:
    // ".endc" closes it; a condition left open, ".endif".
    void FermerBloc();

    // How many refused lines of one source (a file, an object of the
    // document) the journal names; the rest are counted.
    static constexpr int RefusNommesParSource = 20;

    static std::size_t Hash(QStringView ALigne);

    // The lines taken but not yet sent to the file, given to ARecrire, which
    // returns a line's new text or nothing to keep it: names the writer
    // settles only after the directives were taken (the nodes renamed for a
    // simulator) reach the output requests that name them. The new text
    // passes the gate again, in the place of the old; refused, the old line
    // stays.
    void RecrireNonEnvoyees(const std::function<std::optional<QString>(const QString&)>& ARecrire);

    // The file: the lines not yet sent go to it, opened first if need be.
    void Envoyer(const QString& AFileName);
    // The file takes the target's place; false with the reason when it
    // could not be written.
    bool Valider(QString& AErreur);
    // The temporary file goes, the target stays as it was.
    void Abandonner();

private:
    struct Inclusion;
    class LignesVues;

    TResultatCIR& R;
    const TSchema& Sch;
    QString m_dossier;
    TEtatLignesCIR m_etat;
    std::unique_ptr<LignesVues> m_vues;
    // The inclusions being read, outermost first, to refuse a loop.
    std::vector<QString> m_inclusions;
    // The files being read, innermost last.
    std::vector<QString> m_fichiersLus;
    qint64 m_octetsInclus = 0;
    THorsDossierCIR m_horsDossier = THorsDossierCIR::Refuser;
    QStringList m_permis;
    QString m_dossierReel;
    QString m_fichierCommandes;
    // The refused lines of each source: named, and counted beyond.
    struct RefusSource {
        int Nommes = 0;
        qint64 Tus = 0;
        TOrigineLigneCIR Origine;
        QString Nom;
    };
    QHash<QString, RefusSource> m_refus;
    bool m_utf8 = false;
    QByteArray m_octetsUtf8;

    std::unique_ptr<FichierAtomique> m_fichier;
    std::unique_ptr<SortieLignes> m_sortie;
    qsizetype m_lignesEnvoyees = 0;
    QString m_erreurFichier;
    bool m_fichierRefuse = false;

    // Classifies and writes; false when refused (said in the journal).
    bool Passer(QStringView ALigne, std::size_t AHash, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble,
                const QStringList* AInclusion);
    // False when the line is a repeat left out.
    bool Ecrire(QStringView ALigne, std::size_t AHash, bool AAutoriserDouble);
    // The conditions opened since ANiveau close.
    void FermerSi(int ANiveau);
    // Whether AReel (a resolved path) is inside the document's folder.
    bool DansLeDossier(const QString& AChemin, const QString& AReel);
    // The untold refused lines of the source AClef, in one journal line.
    void ResumerRefus(const QString& AClef);
    void Refuser(QStringView ALigne, const QString& ARaison, const TOrigineLigneCIR& AOrigine,
                 const QStringList* AInclusion);
    // A document's line, AInclusion the files it stands in (their lines,
    // innermost last), ADossier where its own inclusions are looked for.
    void Document(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble,
                  const QStringList& AInclusion, const QString& ADossier, const QString& AFichierCourant);
    void Inclure(const QString& ALigne, const TOrigineLigneCIR& AOrigine, bool AAutoriserDouble,
                 const QStringList& AInclusion, const QString& ADossier, const QString& AFichierCourant);
    QString NommerObjet(const TOrigineLigneCIR& AOrigine) const;
    QString NommerFolio(const TOrigineLigneCIR& AOrigine) const;
    void Avertir(const QStringList& ATextes);
    void Noter(const QString& ATexte);
};
