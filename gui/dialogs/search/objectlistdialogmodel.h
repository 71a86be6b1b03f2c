#pragma once
// What the object list (TDlg107) holds and does without a window: the
// objects of the chosen sheets by kind, the tree of their descriptions with
// the document's data, its sheets and each symbol's inner lists, the
// deletion of one listed object by kind and number, and the text report
// "<document>.txt". TDlg107, TDlg110 and TDlg111 are thin forms over it.

#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// One line of the tree, with its picture (-1 none) and its children.
struct TNoeudListe {
    QString Texte;
    int Image = -1;
    std::vector<TNoeudListe> Enfants;

    TNoeudListe& Ajouter(const QString& ATexte, int AImage = -1);
};

// The kinds of the delete dialog, tags 1 to 11.
enum TGenreSuppression : std::uint8_t {
    gsSymbole = 1, gsFilBus, gsJonction, gsLabel, gsEntreeBus, gsTexte, gsDst, gsDat, gsImage, gsZoneTexte, gsNote
};

class TModeleDlg107 {
public:
    TModeleDlg107(TSchema& ASch, const QString& AFName);

    TSchema& Sch;
    QString FName;
    // The listed objects of the chosen sheets (references), one list a kind.
    TRecordListSch R;
    TListSym& LS = R.ListS;
    TListFBu& LF = R.ListF;
    TListJon& LJ = R.ListJ;
    TListLab& LLa = R.ListLa;
    TListEntB& LE = R.ListE;
    TListTexte& LT = R.ListT;
    TListDst& LDst = R.ListDst;
    TListDat& LDat = R.ListDat;
    TListDessinCourbe& LDcb = R.ListDcb;
    TListLogoQV& LLo = R.ListLo;
    TListZoneTexte& LZt = R.ListZt;
    TListZoneNote& LZn = R.ListZn;
    TListObjetAF& LWc = R.ListWc;
    TSetFolio SetFolio;
    bool Refresh = false;
    bool AfficherPointer = false;
    // The document was never saved: its name has no folder, and a report
    // written under it would land wherever the program happens to run.
    bool JamaisSauve = false;

    void RemplirListes();
    QString Titre() const;
    // The tree; AProgression is told once per listed object.
    std::vector<TNoeudListe> Construire(const std::function<void()>& AProgression = {}) const;
    // How many objects the progress counts.
    int NombrePourProgression() const;

    // Deleting: the number of listed objects of each kind (index 0 is tag 1).
    std::array<int, 11> TabMax() const;
    // "Supprimer le symbole n° 3 ?".
    static QString QuestionSuppression(int AGenre, int ANumero);
    // Removes and frees the listed object ANumero of the kind, under the
    // undo snapshot named by the question without " ?"; AOublier is told of
    // it first so that nothing keeps it. False when there is no such object.
    bool Supprimer(int AGenre, int ANumero, const TSauverEtape& ASauver,
                   const std::function<void(const TObjet*)>& AOublier);

    // The report: the tree one node a line, tab-indented; or the symbol list,
    // gates of one circuit once with ARegrouper.
    static QStringList LignesArbre(const std::vector<TNoeudListe>& AArbre);
    QStringList LignesSymboles(bool ARegrouper) const;
    QString FichierRapport() const;
};
