#pragma once
// Large bitmap, JPEG and PNG pictures of a document are decoded on a worker
// after the document is read, not while it is: a picture of a hundred million
// pixels takes seconds to inflate whatever size it is kept at, and a document
// of several would keep its window from showing. Until the decode ends the
// windows draw the picture's frame; they are told to paint again when it is
// ready. The copy kept is the size the screen shows: a view zoomed in asks for
// a larger one, decoded on the worker too. Printing, PDF and exports ask for
// the picture at the size they print, decoded there and then and not kept.
//
// A picture that turns out not to decode makes the images showing it
// invalid, as a file that does not decode would have when read, and is
// reported once. The workers are those of the large SVG pictures
// (TAnalyseSvg::Travaux), stopped before the application goes; a decode under
// way then stops within a few rows.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class TCustomLogo;

// The resolution of the sheet the screen's first copy is decoded for: a
// sheet fitted into a window, or zoomed in a little, shows no finer.
inline constexpr double PointsParPouceEcran = 150;
// A copy for the screen larger than this is not made: a view zoomed further
// stretches it.
inline constexpr qint64 PixelsEcranMax = 16LL * 1024 * 1024;

class TDecodageImage {
public:
    enum TEtat { EnCours, Pret, Invalide };

    // The decode of the file `AChemin` of kind `AType` (0 bitmap, 1 JPEG,
    // 2 PNG) of `ATailleOrigine` pixels, started on the workers at
    // `ATailleEcran` pixels at most.
    static std::shared_ptr<TDecodageImage> Lancer(const QString& AChemin, int AType, QSize ATailleOrigine,
                                                  QSize ATailleEcran);
    TDecodageImage(const TDecodageImage&) = delete;
    TDecodageImage& operator=(const TDecodageImage&) = delete;

    // As the main thread knows it: the end of the decode reaches it later.
    TEtat Etat() const;
    const QString& Chemin() const { return m_chemin; }
    int Type() const { return m_type; }

    // For the screen, shown at `ATaille` pixels: the copy kept, null until
    // the first decode ends. When the view shows it much larger than the copy
    // has pixels, a larger one is decoded on the worker and the views told.
    QImage ImageEcran(QSize ATaille);
    // For printing, PDF and exports, drawn at `ATaille` pixels: the screen's
    // copy when it has as many, else the file decoded now at that size (no
    // larger than the file, within the bounds of all pictures); null when it
    // does not decode.
    QImage ImagePleine(QSize ATaille);

    // An image showing the picture, told when the first decode ends; false
    // (nothing kept) when the picture is already known not to decode.
    bool Inscrire(TCustomLogo* ALogo);
    void Desinscrire(TCustomLogo* ALogo);

    // Waits for the decodes under way (tests, tools and benchmarks); their
    // results reach the images with the next events.
    static void AttendreDecodages();
    // Called on the main thread when a decode ended: the GUI paints its views again.
    static void DefinirRappelPret(void (*ARappel)());
    // From this many pixels in its file a picture read with a document is
    // decoded on a worker. Settable for tests; 16 million by default.
    static qint64 SeuilPixels();
    static void DefinirSeuilPixels(qint64 APixels);

private:
    TDecodageImage(const QString& AChemin, int AType, QSize ATailleOrigine);
    // With m_etat held: starts a decode at ATaille; false once the workers stopped.
    bool Demarrer(QSize ATaille);
    // On the worker.
    void Decoder(const std::shared_ptr<TDecodageImage>& ASoi, QSize ATaille);
    // On the main thread: the result of a decode taken, the images told.
    void Conclure(bool ADecodee, const QString& ARaison);

    const QString m_chemin;
    const int m_type;
    const QSize m_origine;
    mutable std::mutex m_etat;
    // The fields below, only with m_etat held.
    TEtat m_etatConnu = EnCours;
    QImage m_image;
    bool m_enCours = false;
    QSize m_tailleEnCours;
    // A larger copy failed (the bound of all pictures): none is tried again.
    bool m_plusGrandeRefusee = false;
    std::vector<TCustomLogo*> m_logos;
    std::weak_ptr<TDecodageImage> m_soi;
};
