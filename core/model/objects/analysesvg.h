#pragma once
// Large SVG pictures are parsed on a worker thread, not while the document is
// read: a picture of a million shapes takes seconds to parse, and the document
// opens at once with the picture's size read from its root element alone. The
// worker owns the renderer it makes; whoever draws with it takes its lock. The
// images showing the picture are told on the main thread when the parse ends:
// a picture that does not parse makes them invalid, as a file that does not
// decode would have when read, and is reported once.

#include <QByteArray>

#include <memory>
#include <mutex>
#include <vector>

class QSvgRenderer;
class QThreadPool;
class TCustomLogo;

// From this size of its SVG text on, a picture is parsed and rendered on a worker.
inline constexpr qsizetype OctetsSvgDiffere = 256 * 1024;

class TAnalyseSvg {
public:
    enum TEtat { EnCours, Valide, Invalide };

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

    // An image showing the picture, told when the parse ends; false (nothing
    // kept) when the picture is already known invalid.
    bool Inscrire(TCustomLogo* ALogo);
    void Desinscrire(TCustomLogo* ALogo);

    // Waits for the parses under way (tests and the end of the program).
    static void AttendreAnalyses();
    // The threads that parse and render large pictures. Not Qt's global
    // pool: Qt scales and converts large images on that one and waits for
    // it, and a parse of seconds there would hold up the window's paints.
    static QThreadPool& Travaux();

private:
    explicit TAnalyseSvg(const QByteArray& ASvg);
    // On the worker: parses under VerrouDessin, unless done.
    bool Analyser();
    // On the main thread: the result taken, the images told.
    void Conclure(bool AValide);

    QByteArray m_svg;
    std::mutex m_dessin;
    std::unique_ptr<QSvgRenderer> m_rendu;
    bool m_analysee = false;
    // Held for the fields below only, never while parsing.
    mutable std::mutex m_etat;
    TEtat m_etatConnu = EnCours;
    std::vector<TCustomLogo*> m_logos;
};
