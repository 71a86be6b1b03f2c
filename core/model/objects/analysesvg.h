#pragma once
// Large SVG pictures are parsed on a worker thread, not while the document is
// read: a picture of a million shapes takes seconds to parse, and the document
// opens at once with the picture's size read from its root element alone. The
// worker owns the renderer it makes; whoever draws with it takes its lock. The
// images showing the picture are told on the main thread when the parse ends:
// a picture that does not parse makes them invalid, as a file that does not
// decode would have when read, and is reported once. A picture past the
// bounds of what one picture may cost stays valid, is drawn by its frame and
// is reported once too.
//
// The workers use the application's fonts and post to it: they are stopped
// before it goes (ArreterTravaux), whatever program runs them.

#include "core/platform/svgexterne.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QSvgRenderer;
class QThreadPool;
class TCustomLogo;

// From this size of its SVG text on, a picture is parsed and rendered on a worker.
inline constexpr qsizetype OctetsSvgDiffere = 256 * 1024;

// What one picture may hold to be parsed and drawn: about half a second of
// parsing and a hundred megabytes at the most.
inline constexpr TLimitesSvg LimitesSvgDessin{100000, 256, 100000};
// The processor time one drawing of a picture may take: a picture of a few
// thousand texts takes seconds, drawn on a worker while the window paints;
// one of tens of thousands of shapes each covering it would take hours.
inline constexpr int MillisecondesDessinSvgDefaut = 5000;
int MillisecondesDessinSvgMax();
// A test sets a bound its picture passes on any machine, however fast;
// 0 gives the default back.
void DefinirMillisecondesDessinSvgMax(int AMillisecondes);

// Why a picture is drawn by its frame, as told after its file name.
QString RemarqueDepassementSvg(TDepassementSvg ADepassement);
// A drawing stopped at MillisecondesDessinSvgMax.
QString RemarqueDessinSvgTropLong();

class TAnalyseSvg {
public:
    // Borne: past the bounds, drawn by its frame.
    enum TEtat { EnCours, Valide, Invalide, Borne };

    // The parse of the picture `ASvg`, as its file holds it, started on the
    // worker pool; the worker rids it of its external references first.
    static std::shared_ptr<TAnalyseSvg> Lancer(const QByteArray& ASvg);
    ~TAnalyseSvg();
    TAnalyseSvg(const TAnalyseSvg&) = delete;
    TAnalyseSvg& operator=(const TAnalyseSvg&) = delete;

    // As the main thread knows it: the end of the parse reaches it later.
    TEtat Etat() const;
    // Held while the renderer parses or draws.
    std::mutex& VerrouDessin() { return m_dessin; }
    // The renderer when the picture is valid, else nil; only with
    // VerrouDessin held. Parses the picture first if the worker has not yet
    // (whoever needs it first does).
    QSvgRenderer* Rendu();
    // Why the picture is drawn by its frame (empty when it is not); only
    // with VerrouDessin held.
    const QString& Remarque() const { return m_remarque; }
    // With VerrouDessin held, by whoever drew: a drawing of the picture took
    // too long. The renderer is freed, the picture is drawn by its frame from
    // now on and the user told once.
    void AbandonnerDessin(const std::shared_ptr<TAnalyseSvg>& ASoi);

    // An image showing the picture, told when the parse ends; false (nothing
    // kept) when the picture is already known invalid.
    bool Inscrire(TCustomLogo* ALogo);
    void Desinscrire(TCustomLogo* ALogo);

    // Waits for the parses under way (tests and the end of the program).
    static void AttendreAnalyses();
    // Starts a parse or a rendering on the workers; false, and nothing
    // started, once they are stopped.
    static bool Demarrer(std::function<void()> ATache);
    // No parse nor rendering starts any more, those under way skip what they
    // have left to draw, and returns when all have ended. Called by the
    // application's destructor, and by the program when its window closes.
    static void ArreterTravaux();
    // True once ArreterTravaux was called: a drawing under way stops.
    static bool TravauxArretes();
    // The threads that parse and render large pictures. Not Qt's global
    // pool: Qt scales and converts large images on that one and waits for
    // it, and a parse of seconds there would hold up the window's paints.
    static QThreadPool& Travaux();

private:
    explicit TAnalyseSvg(const QByteArray& ASvg);
    // On the worker: parses under VerrouDessin, unless done; the state
    // reached, and why it is drawn by its frame.
    TEtat Analyser(QString& ARemarque);
    // On the main thread: the result taken, the images told.
    void Conclure(TEtat AEtat, const QString& ARemarque);
    // On the worker: the state reached goes to the main thread.
    static void Annoncer(const std::shared_ptr<TAnalyseSvg>& AAnalyse, TEtat AEtat, const QString& ARemarque);

    QByteArray m_svg;
    std::mutex m_dessin;
    std::unique_ptr<QSvgRenderer> m_rendu;
    bool m_analysee = false;
    // Why it is drawn by its frame; only with VerrouDessin held.
    QString m_remarque;
    // Held for the fields below only, never while parsing.
    mutable std::mutex m_etat;
    TEtat m_etatConnu = EnCours;
    std::vector<TCustomLogo*> m_logos;
    // The file of the first image told of it: a drawing that takes too
    // long is reported with it, the images having been told already.
    QString m_fichier;
    bool m_remarqueDite = false;
};
