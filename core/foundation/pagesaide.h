#pragma once
// What the program's own help window may read, and where its Back and Forward
// lead. The help is a folder of pages installed with the program; a link of a
// page can name anything (another folder, a device that never ends, a file of
// gigabytes), so only the regular files inside that folder are read, within a
// size that no help page or picture reaches.

#include "core/foundation/imagespage.h"
#include "core/platform/pagereconstruite.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <QVariant>

#include <vector>

// The largest page, picture or style sheet the help window reads.
inline constexpr qint64 TailleRessourceAideMax = 8 * 1024 * 1024;

// A page from outside written afresh by this program (ReconstruirePageHTML)
// under the rules of the view that shows it.
struct TReglesPage;
TPageReconstruite ReconstruirePage(QStringView ATexte, const TReglesPage& ARegles);

// A page's bytes in the encoding the page declares (a byte-order mark or a
// <meta> charset), else UTF-8 or Windows-1252.
QString TextePageLocale(const QByteArray& AOctets);
// What the view shows in place of a page it cannot read.
QString PageRefusee(const QString& ARaison, const QUrl& AAdresse);

// The bytes of a "data:" address of a picture, within TailleImageDonneesMax;
// false for any other address.
bool DonneesAdresse(const QUrl& AAdresse, QByteArray& AOctets);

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

// Where a page may take what it names.
struct TReglesPage {
    // The folder of the page's own files (as DossierPagesAide gives it): its
    // pages, pictures and style sheets are read there and nowhere else. Empty
    // for a page that came from elsewhere, which reads nothing local.
    QString Dossier;
    // What the page may hold once rebuilt.
    TBornesPage Bornes = BornesPageExterieure;
    // Pages may also be any regular file (read without waiting, within
    // TailleRessourceAideMax): the journal's links name the files an
    // operation wrote, wherever they are. Their pictures still come only
    // from the folder.
    bool PagesHorsDossier = false;
};
// What a view is given for the resource AAdresse (resolved against its page)
// of the kind AType (a QTextDocument::ResourceType): a page rebuilt by
// ReconstruirePage or the text of its refusal, a picture read by
// ImagePageBornee or ImageRefusee(), a style sheet or an empty text. Never
// nothing nor a null picture: given either, Qt reads the file itself.
// `AImage` says how a picture is read, and receives what it cost; `APage`
// receives the page rebuilt, with the sizes of its pictures.
QVariant RessourcePage(const TReglesPage& ARegles, int AType, const QUrl& AAdresse, QString* ARaison = nullptr,
                       TLectureImagePage* AImage = nullptr, TPageReconstruite* APage = nullptr);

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
