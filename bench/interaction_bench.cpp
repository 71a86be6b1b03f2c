// The interactions a user makes on a large document, through the document
// window as the mouse and the menus make them: one symbol moved, deleted and
// placed, a wire drawn and a segment deleted, each followed by its undo, on
// the first sheet and on the middle one, and a wheel step of zoom
// at the opening zoom and at the widest. Each time runs from the event to the end of the
// window's first paint after it, which is what the user waits for; the
// processor time of the same span stands beside it (cpu_ms, and
// annulation_cpu_ms for the undo), since a loaded machine stretches the
// first far more than the second.
//
// The ladder documents are opened once each, with the Open command of a main
// window, and every measure leaves the document as it found it (the edit is
// undone, the zoom taken back). A benchmark that opens a ladder afresh closes
// the shared window of that ladder first: the program refuses to open a file
// a window of its own already holds. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise; settings stay in memory.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "bench/programmebench.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/objects/filbus.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/recherche.h"
#include "gui/shell/mdi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The processor time of the whole process, its helper threads included.
double SecondesProcesseur()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The folder of the ladder files, a gigabyte for the million: removed at
// the end of the run.
QTemporaryDir& DossierEchelles()
{
    static QTemporaryDir dossier;
    return dossier;
}

// The ladder document of ASymboles symbols, written at the first call.
QString FichierEchelle(int ASymboles)
{
    const QString chemin = DossierEchelles().filePath(QStringLiteral("echelle%1.qv5").arg(ASymboles));
    if (!QFileInfo::exists(chemin)) {
        TSchema d;
        GenererEchelle(d, ASymboles);
        d.FileName = chemin;
        d.EcrireFichier();
    }
    return chemin;
}

// A main window with a ladder document open.
struct Session {
    std::unique_ptr<TMDI> Mdi;
    TChild* Child = nullptr;
    GuetPeinture Guet;

    QWidget* Surface() const { return Child->SB->viewport(); }
    TSchema& Sch() const { return *Child->Doc().Sch; }
    QPoint Ecran(TPoint m) const
    {
        const TPoint s = Child->ModeleVersEcran(m);
        return {s.X, s.Y};
    }

    // The processor time of the last JusquaPeinture: on a loaded machine the
    // wall time grows with the others' work, this one far less.
    double Processeur = 0;

    // Runs AAction, then the events until the surface has painted; the time
    // of both. A second at most is waited for a paint that does not come.
    double JusquaPeinture(const std::function<void()>& AAction)
    {
        Guet.Peint = false;
        const double p0 = SecondesProcesseur();
        const auto t0 = Horloge::now();
        AAction();
        QElapsedTimer attente;
        attente.start();
        while (!Guet.Peint && attente.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double s = Secondes(Horloge::now() - t0);
        Processeur = SecondesProcesseur() - p0;
        // What the paint left behind, out of the next measure.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return s;
    }

    // A point of symbol S where a press takes the
    // symbol itself: not its pins' ends, not a wire, not its texts.
    QPoint SurSymbole(const TSymbole& s) const
    {
        const QPoint c = Ecran(s.Centre());
        const TRecherche r(Sch(), *Child);
        for (int d = 0; d <= 40; ++d)
            for (int dx = -d; dx <= d; ++dx)
                for (int dy = -d; dy <= d; ++dy) {
                    if (std::max(std::abs(dx), std::abs(dy)) != d)
                        continue;
                    const TPoint ps{c.x() + dx, c.y() + dy};
                    const TPoint p = Child->EcranVersModele(ps, ga50);
                    TPositionSD pos = pNul;
                    if (r.ChercherSymbole(p, ps, false).Symbole == &s && !r.ChercherFilAuPoint(p, pos) &&
                        !r.ChercherNumeroBroche(ps) && !r.ChercherNomBroche(ps))
                        return {ps.X, ps.Y};
                }
        return c;
    }

    // A symbol of the active sheet shown near the middle of the window.
    TSymbole* SymboleVisible() const
    {
        const QSize taille = Surface()->size();
        const TPoint centre = Child->EcranVersModele({taille.width() / 2, taille.height() / 2}, ga50);
        TSymbole* meilleur = nullptr;
        long long distance = 0;
        for (int i = 0; i < Sch().ListS.Count(); ++i) {
            TSymbole* s = Sch().ListS.Symbole(i);
            if (s->Folio() != Sch().Dive.FActif)
                continue;
            const TPoint c = s->Centre();
            const long long d = 1LL * (c.X - centre.X) * (c.X - centre.X) + 1LL * (c.Y - centre.Y) * (c.Y - centre.Y);
            if (!meilleur || d < distance) {
                meilleur = s;
                distance = d;
            }
        }
        return meilleur;
    }

    // A left click at P, up to the paint after it.
    double Cliquer(QPoint p)
    {
        return JusquaPeinture([&] {
            QTest::mousePress(Surface(), Qt::LeftButton, {}, p);
            QTest::mouseRelease(Surface(), Qt::LeftButton, {}, p);
        });
    }
    void Bouger(QPoint p, Qt::MouseButtons b)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface()->mapToGlobal(QPointF(p)), Qt::NoButton, b,
                      Qt::NoModifier);
        QApplication::sendEvent(Surface(), &e);
    }
    void Molette(int APas)
    {
        const QPointF p(Surface()->width() / 2.0, Surface()->height() / 2.0);
        QWheelEvent e(p, Surface()->mapToGlobal(p), QPoint(), QPoint(0, APas), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Child, &e);
    }
    double Annuler()
    {
        return JusquaPeinture([&] { Child->MenuEditionAnnuler(true); });
    }
};

// The sessions opened so far, by size.
QMap<int, Session*>& Sessions()
{
    static QMap<int, Session*> sessions;
    return sessions;
}

// Opens the ladder of ASymboles symbols in a new main window of AS, up to
// its first paint; AS.Child stays null when it could not be opened.
void OuvrirEchelle(Session& AS, int ASymboles)
{
    const QString chemin = FichierEchelle(ASymboles);
    Session* s = &AS;
    s->Mdi = std::make_unique<TMDI>(false);
    s->Mdi->resize(1200, 760);
    s->Mdi->show();
    if (!QTest::qWaitForWindowExposed(s->Mdi.get()))
        return;
    s->Mdi->OuvrirFichiers({chemin});
    s->Child = dynamic_cast<TChild*>(s->Mdi->FenetreActive());
    if (s->Child) {
        s->Child->TimerCompteur->stop();
        s->Surface()->installEventFilter(&s->Guet);
        s->JusquaPeinture([] {});
    }
}

// The session of the ladder of ASymboles symbols, opened once for the run.
Session& SessionEchelle(int ASymboles)
{
    QMap<int, Session*>& sessions = Sessions();
    if (Session* s = sessions.value(ASymboles))
        return *s;
    auto* s = new Session;
    sessions.insert(ASymboles, s);
    OuvrirEchelle(*s, ASymboles);
    return *s;
}

// Closes the shared session of the ladder of ASymboles symbols, if one is
// open, and lets its window go.
void FermerSession(int ASymboles)
{
    std::unique_ptr<Session> s(Sessions().take(ASymboles));
    if (!s)
        return;
    s->Mdi.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FermerSessions()
{
    for (const int n : Sessions().keys())
        FermerSession(n);
}

bool OutilEnCours(const TChild& AChild)
{
    const TOutil* o = AChild.OutilActif();
    return o && o->OperationEnCours();
}

// The ladder's session of the benchmark's size with the tool ATag selected,
// showing its first sheet, or, with AMilieu, the middle one: the objects of
// a middle sheet stand amid the document's lists, where an insertion or a
// removal moves the most entries. Null, the benchmark skipped, without a
// window or the tool.
Session* AvecOutil(benchmark::State& state, int ATag, TMode AMode, bool AMilieu = false)
{
    Session& s = SessionEchelle(SymbolesEchelle(state));
    if (!s.Child) {
        state.SkipWithError("pas de fenêtre ou pas d'outil");
        return nullptr;
    }
    const int feuille = AMilieu ? s.Sch().ListFo.Count() / 2 : 0;
    if (s.Sch().Dive.FActif != feuille)
        s.JusquaPeinture([&] { s.Child->ChangerFolio(feuille); });
    if (s.Sch().Dive.FActif != feuille || (ATag && !s.Child->BtnSB(ATag, true, AMode))) {
        state.SkipWithError("pas de fenêtre ou pas d'outil");
        return nullptr;
    }
    return &s;
}

// The ladders of SurEchelles, each with the edit on the first sheet (milieu:0)
// and on the middle one (milieu:1).
void SurEchellesEtFeuilles(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})->ArgNames({"symboles", "milieu"});
}

bool AuMilieu(const benchmark::State& state)
{
    return state.range(1) != 0;
}

// The processor time of the measured edit and of its undo, summed over the
// iterations.
struct TProcesseur {
    double Edition = 0;
    double Annulation = 0;
};

// The undo of each measure, as a counter beside it, and the processor times
// of both.
void CompterAnnulation(benchmark::State& state, double AAnnulation, const TProcesseur& AProcesseur)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["annulation_ms"] = benchmark::Counter(AAnnulation * 1000 / n);
    state.counters["cpu_ms"] = benchmark::Counter(AProcesseur.Edition * 1000 / n);
    state.counters["annulation_cpu_ms"] = benchmark::Counter(AProcesseur.Annulation * 1000 / n);
}

// The iterations of an edit made by one click: APreparer does what comes
// before it and gives its point, the click is timed up to its paint, AFait
// tells whether the edit was made (else the run stops with AEchec), then the
// edit is undone, its time a counter.
// ATerminer: the tool goes on after the click (placing) and is ended by
// Escape before the check.
void MesurerClic(benchmark::State& state, Session& s, const std::function<QPoint()>& APreparer,
                 const std::function<bool()>& AFait, const char* AEchec, bool ATerminer = false)
{
    double annulation = 0;
    TProcesseur processeur;
    for (auto _ : state) {
        const QPoint p = APreparer();
        state.SetIterationTime(s.Cliquer(p));
        processeur.Edition += s.Processeur;
        if (ATerminer)
            QTest::keyClick(s.Child, Qt::Key_Escape);
        if (!AFait()) {
            state.SkipWithError(AEchec);
            break;
        }
        annulation += s.Annuler();
        processeur.Annulation += s.Processeur;
    }
    CompterAnnulation(state, annulation, processeur);
}

// One wire segment deleted by a click on its middle (the left button: the
// segment, with the labels and junctions it leaves useless).
void BM_SupprimerFil(benchmark::State& state)
{
    Session* s = AvecOutil(state, 601, mSupprimer, AuMilieu(state));
    if (!s)
        return;
    int avant = 0;
    const auto preparer = [&] {
        // The dip's horizontal segment nearest the symbol nearest the middle.
        const TSymbole* symbole = s->SymboleVisible();
        const TPoint c = symbole->Centre();
        const TFilBus* fil = nullptr;
        long long distance = 0;
        for (int i = 0; i < s->Sch().ListF.Count(); ++i) {
            const auto* f = static_cast<const TFilBus*>(s->Sch().ListF[i]);
            if (f->Folio() != symbole->Folio() || !f->IsHorizontal() || f->A1.Y == c.Y)
                continue;
            const long long dx = (f->A1.X + f->A2.X) / 2 - c.X;
            const long long dy = f->A1.Y - c.Y;
            if (!fil || dx * dx + dy * dy < distance) {
                fil = f;
                distance = dx * dx + dy * dy;
            }
        }
        avant = s->Sch().ListF.Count();
        // Without a wire, a click off the surface deletes nothing and stops the run.
        return fil ? s->Ecran({(fil->A1.X + fil->A2.X) / 2, fil->A1.Y}) : QPoint(-1, -1);
    };
    MesurerClic(state, *s, preparer, [&] { return s->Sch().ListF.Count() == avant - 1; },
                "le fil n'a pas été supprimé");
}

// A symbol is picked by a click, follows the mouse and is dropped by the
// next click: the time is the drop's (the edit), the pick's and one step of
// the follow are counters beside it.
void BM_DeplacerSymbole(benchmark::State& state)
{
    Session* session = AvecOutil(state, 600, mDeplacer, AuMilieu(state));
    if (!session)
        return;
    Session& s = *session;
    double prise = 0;
    double suivi = 0;
    double annulation = 0;
    TProcesseur processeur;
    for (auto _ : state) {
        const QPoint de = s.SurSymbole(*s.SymboleVisible());
        // Five grid steps up, between two rows, as far on the screen as the zoom makes them.
        const TPoint m = s.Child->EcranVersModele({de.x(), de.y()}, ga50);
        const QPoint a = de + s.Ecran({m.X, m.Y - 5 * s.Child->Accro}) - s.Ecran(m);
        const TObjet* avant = s.Child->Doc().Annuler->Old(0).Ob.get();
        prise += s.Cliquer(de);
        s.Bouger((de + a) / 2, Qt::NoButton);
        suivi += s.JusquaPeinture([&] { s.Bouger(a, Qt::NoButton); });
        state.SetIterationTime(s.Cliquer(a));
        processeur.Edition += s.Processeur;
        if (s.Child->Doc().Annuler->Old(0).Ob.get() == avant || OutilEnCours(*s.Child)) {
            state.SkipWithError("le symbole n'a pas été déplacé");
            break;
        }
        annulation += s.Annuler();
        processeur.Annulation += s.Processeur;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["prise_ms"] = benchmark::Counter(prise * 1000 / n);
    state.counters["suivi_ms"] = benchmark::Counter(suivi * 1000 / n);
    CompterAnnulation(state, annulation, processeur);
}

void BM_SupprimerSymbole(benchmark::State& state)
{
    Session* s = AvecOutil(state, 601, mSupprimer, AuMilieu(state));
    if (!s)
        return;
    int avant = 0;
    const auto preparer = [&] {
        avant = s->Sch().ListS.Count();
        return s->SurSymbole(*s->SymboleVisible());
    };
    MesurerClic(state, *s, preparer, [&] { return s->Sch().ListS.Count() == avant - 1; },
                "le symbole n'a pas été supprimé");
}

// A copy of a resistor of the ladder taken to be placed between two rows,
// the mouse over its place; the point of the click that puts it down.
QPoint PreparerPlacement(Session& s)
{
    std::unique_ptr<TSymbole> modele(s.SymboleVisible()->Dupliquer());
    TTaille t;
    modele->CalculerTaille(t, true);
    const QPoint p = s.Ecran({(t.Xmin + t.Xmax) / 2, t.Ymax + (t.Ymax - t.Ymin)});
    s.Child->PlacerNewSymbole(*modele, 2);
    s.Bouger(p, Qt::NoButton);
    QCoreApplication::processEvents();
    return p;
}

void BM_PlacerSymbole(benchmark::State& state)
{
    Session* s = AvecOutil(state, 0, mMain, AuMilieu(state));
    if (!s)
        return;
    int avant = 0;
    const auto preparer = [&] {
        const QPoint p = PreparerPlacement(*s);
        avant = s->Sch().ListS.Count();
        return p;
    };
    MesurerClic(state, *s, preparer, [&] { return s->Sch().ListS.Count() == avant + 1; },
                "le symbole n'a pas été placé", true);
}

// One wire drawn with the wire tool already chosen: the times of its three
// actions up to their paints, the processor time of the first and of all
// three, and whether the wire was made.
struct TTrace {
    double Debut = 0;
    double Coin = 0;
    double Fin = 0;
    double Processeur = 0;
    double ProcesseurTotal = 0;
    bool Fait = false;
};

TTrace TracerUnFil(Session& s)
{
    TTrace t;
    // Above a symbol, where a moved symbol goes too: nothing lies there.
    const QPoint centre = s.Ecran(s.SymboleVisible()->Centre());
    const TPoint c = s.Child->EcranVersModele({centre.x(), centre.y()}, gaAccro);
    const TPoint m{c.X, c.Y - 5 * s.Child->Accro};
    const QPoint de = s.Ecran(m);
    const QPoint a = s.Ecran({m.X + 4 * s.Child->Accro, m.Y});
    const int fils = s.Sch().ListF.Count();
    s.Bouger(de, Qt::NoButton);
    t.Debut = s.Cliquer(de);
    t.Processeur = s.Processeur;
    // Along the horizontal first, then to a corner a step up: the
    // press there keeps the horizontal leg.
    const QPoint pas = s.Ecran({m.X + s.Child->Accro, m.Y}) - de;
    const QPoint coinL = a + QPoint(pas.y(), -pas.x());
    s.Bouger(de + pas, Qt::NoButton);
    s.Bouger(coinL, Qt::NoButton);
    t.Coin = s.Cliquer(coinL);
    t.ProcesseurTotal = t.Processeur + s.Processeur;
    t.Fin = s.JusquaPeinture([&] { QTest::keyClick(s.Child, Qt::Key_Escape); });
    t.ProcesseurTotal += s.Processeur;
    t.Fait = s.Sch().ListF.Count() == fils + 1 && !OutilEnCours(*s.Child);
    return t;
}

// A wire of one leg drawn on empty ground between two rows: a press starts
// it (the time), a press at its end keeps the leg and Escape ends it
// (counters).
void BM_TracerFil(benchmark::State& state)
{
    Session* session = AvecOutil(state, 400, mFilNew, AuMilieu(state));
    if (!session)
        return;
    Session& s = *session;
    double coin = 0;
    double fin = 0;
    double annulation = 0;
    TProcesseur processeur;
    for (auto _ : state) {
        // The undo of the last wire ended the tool's mode.
        s.Child->BtnSB(400, true, mFilNew);
        const TTrace t = TracerUnFil(s);
        state.SetIterationTime(t.Debut);
        processeur.Edition += t.Processeur;
        coin += t.Coin;
        fin += t.Fin;
        if (!t.Fait) {
            state.SkipWithError("le fil n'a pas été tracé");
            break;
        }
        annulation += s.Annuler();
        processeur.Annulation += s.Processeur;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["coin_ms"] = benchmark::Counter(coin * 1000 / n);
    state.counters["fin_ms"] = benchmark::Counter(fin * 1000 / n);
    CompterAnnulation(state, annulation, processeur);
}

// The first edit after the document is read: a symbol placed (0), a wire
// drawn (1) or a symbol deleted (2), then its undo. Each iteration opens the
// ladder afresh in a new main window (not timed), so that the edit meets the
// lists and their counts as the reading left them, as a user's first edit
// of a session does. For the wire, the time and the processor time are
// those of its three actions together (coin_ms and fin_ms beside).
void BM_PremiereEdition(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    const auto genre = state.range(1);
    FermerSession(symboles);
    double coin = 0;
    double fin = 0;
    double annulation = 0;
    TProcesseur processeur;
    for (auto _ : state) {
        Session s;
        OuvrirEchelle(s, symboles);
        if (!s.Child) {
            state.SkipWithError("pas de fenêtre");
            break;
        }
        bool fait = false;
        if (genre == 0) {
            const QPoint p = PreparerPlacement(s);
            const int avant = s.Sch().ListS.Count();
            state.SetIterationTime(s.Cliquer(p));
            processeur.Edition += s.Processeur;
            QTest::keyClick(s.Child, Qt::Key_Escape);
            fait = s.Sch().ListS.Count() == avant + 1;
        } else if (genre == 1) {
            if (!s.Child->BtnSB(400, true, mFilNew)) {
                state.SkipWithError("pas d'outil");
                break;
            }
            const TTrace t = TracerUnFil(s);
            state.SetIterationTime(t.Debut + t.Coin + t.Fin);
            processeur.Edition += t.ProcesseurTotal;
            coin += t.Coin;
            fin += t.Fin;
            fait = t.Fait;
        } else {
            if (!s.Child->BtnSB(601, true, mSupprimer)) {
                state.SkipWithError("pas d'outil");
                break;
            }
            const int avant = s.Sch().ListS.Count();
            state.SetIterationTime(s.Cliquer(s.SurSymbole(*s.SymboleVisible())));
            processeur.Edition += s.Processeur;
            fait = s.Sch().ListS.Count() == avant - 1;
        }
        if (!fait) {
            state.SkipWithError("l'édition n'a pas été faite");
            break;
        }
        annulation += s.Annuler();
        processeur.Annulation += s.Processeur;
    }
    const double n = static_cast<double>(state.iterations());
    if (genre == 1) {
        state.counters["coin_ms"] = benchmark::Counter(coin * 1000 / n);
        state.counters["fin_ms"] = benchmark::Counter(fin * 1000 / n);
    }
    CompterAnnulation(state, annulation, processeur);
}

// A wheel step in, then the step back out, at the opening zoom (0) or at the
// widest zoom (1); the time of the step in.
void BM_ZoomMolette(benchmark::State& state)
{
    Session* session = AvecOutil(state, 0, mMain);
    if (!session)
        return;
    Session& s = *session;
    const double depart = s.Child->Zoom;
    if (state.range(1) == 1) {
        // Out until the zoom no longer changes.
        for (double z = -1; z != s.Child->Zoom;) {
            z = s.Child->Zoom;
            s.JusquaPeinture([&] { s.Molette(-120); });
        }
    }
    double retour = 0;
    double processeur = 0;
    for (auto _ : state) {
        state.SetIterationTime(s.JusquaPeinture([&] { s.Molette(120); }));
        processeur += s.Processeur;
        retour += s.JusquaPeinture([&] { s.Molette(-120); });
    }
    state.counters["retour_ms"] = benchmark::Counter(retour * 1000 / static_cast<double>(state.iterations()));
    state.counters["cpu_ms"] = benchmark::Counter(processeur * 1000 / static_cast<double>(state.iterations()));
    s.Child->ChangerZoom(depart, true, false);
    s.JusquaPeinture([&] { s.Child->Rafraichir(false); });
}

BENCHMARK(BM_DeplacerSymbole)->Apply(SurEchellesEtFeuilles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SupprimerSymbole)->Apply(SurEchellesEtFeuilles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SupprimerFil)->Apply(SurEchellesEtFeuilles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlacerSymbole)->Apply(SurEchellesEtFeuilles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TracerFil)->Apply(SurEchellesEtFeuilles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PremiereEdition)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2}})
    ->ArgNames({"symboles", "genre"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ZoomMolette)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"symboles", "large"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    const auto app = DemarrerCommeLeProgramme(argc, argv);
    // A drop ends the move rather than keeping the symbol picked for the
    // juxtaposition of its pins; no question before a deletion.
    OptionCAO.Sym.Juxta = false;
    OptionCAO.ConfirmerDelete = false;
    const int resultat = ExecuterBancs(argc, argv);
    // The sessions' windows close before their ladder files, a gigabyte for
    // the million, go.
    FermerSessions();
    DossierEchelles().remove();
    return resultat;
}
