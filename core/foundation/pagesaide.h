#pragma once
// What the program's own help window may read, and where its Back and Forward
// lead. The help is a folder of pages installed with the program; a link of a
// page can name anything (another folder, a device that never ends, a file of
// gigabytes), so only the regular files inside that folder are read, within a
// size that no help page or picture reaches.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QUrl>

#include <vector>

// The largest page, picture or style sheet the help window reads.
inline constexpr qint64 TailleRessourceAideMax = 8 * 1024 * 1024;

// What a help page may cost to lay out. Each element of a page weighs 1, and
// twice as much for each table around it: the layout of a table lays out its
// cells more than once, so each level of nested tables doubles the work, and
// 2,000 nested tables would keep the program busy for ever. A page weighing
// more than this takes about a second or more; the help's own pages weigh a
// few thousand.
inline constexpr qint64 PoidsPageAideMax = 40000;

// Whether a help page can be laid out in a moment, told by one pass over its
// text before anything lays it out: empty when it can, else the French reason.
QString RaisonPageAideTropLourde(const QByteArray& AOctets);

// The help folder itself, without links or "..": the folder of the page the
// program shows first (CheminAide), empty when it does not exist.
QString DossierPagesAide(const QString& APage);

// The file an address of the help names, when it is a regular file inside
// `ADossier` (as DossierPagesAide gives it) once links and ".." are resolved:
// its path; else empty, with the reason in French in `ARaison`.
QString FichierDansAide(const QString& ADossier, const QUrl& AAdresse, QString* ARaison = nullptr);
// A page of the help, as opposed to a picture or another document of it.
bool EstPageAide(const QString& AChemin);
// The bytes of a page, picture or style sheet inside the help folder, read as
// FichierDansAide allows it and no larger than TailleRessourceAideMax.
bool LireRessourceAide(const QString& ADossier, const QUrl& AAdresse, QByteArray& AOctets, QString* ARaison = nullptr);

// The places the user read, in order: a page with its section and where it
// was scrolled to. Going back or forth returns to the place exactly as it was
// left, not to the top of its section.
class THistoriqueAide {
public:
    struct TPlace {
        QUrl Adresse;
        int Horizontal = 0;
        int Vertical = 0;
    };
    // Beyond this many places, the oldest are forgotten.
    static constexpr int PlacesMax = 500;

    // A new place, reached by a link or the contents. The current place keeps
    // the scroll position it is left at; the places ahead of it are dropped.
    // The same address as the current place adds nothing.
    void Aller(const QUrl& AAdresse, int AHorizontal, int AVertical);
    // The place before (after) the current one, which keeps the scroll
    // position it is left at; nullptr when there is none.
    const TPlace* Reculer(int AHorizontal, int AVertical);
    const TPlace* Avancer(int AHorizontal, int AVertical);
    bool PeutReculer() const { return m_actuelle > 0; }
    bool PeutAvancer() const { return m_actuelle + 1 < static_cast<int>(m_places.size()); }
    const TPlace* Actuelle() const;

private:
    void Garder(int AHorizontal, int AVertical);

    std::vector<TPlace> m_places;
    int m_actuelle = -1;
};

// The narrowest the help window is made to stand beside the window that
// asked for it rather than cover it: its pages wrap and stay readable down
// to this width, whereas a covered dialog hides its buttons.
inline constexpr int LargeurAideACoteMin = 320;

// Where a window of size `ATaille` opens beside the window `ADemandeur` on the
// screen's free area `AEcran` without covering it: on the side with more room
// (right first), as wide as that room allows down to `ALargeurMin`; when no
// side has that much, the side with more room all the same. Vertically it
// starts at the asking window's top, kept on the screen.
QRect PlaceACote(const QSize& ATaille, const QRect& ADemandeur, const QRect& AEcran, int ALargeurMin);
