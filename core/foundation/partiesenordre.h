#pragma once
// Work cut into parts that are made by helper threads and this one, while
// this thread takes each part in turn, in order, as soon as it is made: what
// a loop over a large document's objects gives, in the same order, with the
// waits on memory spread over several processors.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The processors this process may run on that the machine's other runnable
// threads leave free, at most AMax and at most the limit set (1 at least).
std::size_t ProcesseursDisponibles(std::size_t AMax);
// At most that many threads for the work in parts from now on (0: no limit):
// 1 makes it all on the calling thread, as a loop would.
void LimiterProcesseurs(std::size_t AMax);

namespace parties_detail {

// A helper's work, run by one of the shared threads. The thread's task
// shares it, so that the task may still signal its end after the work's
// owner has seen it and gone.
class Aide {
public:
    explicit Aide(std::function<void()> ATravail) : Travail(std::move(ATravail)) {}
    std::function<void()> Travail;
    // Taken by the task as it begins, or by the owner before that: then the
    // task does nothing.
    std::atomic<bool> Pris{false};
    // Set once the work is over.
    std::atomic<bool> Fini{false};
};

// Hands the helper to the shared threads; it waits there for a free one.
void LancerAide(const std::shared_ptr<Aide>& AAide);
// Returns once the helper's work is over, or at once when it had not begun
// (it never will).
void AttendreAide(Aide& AAide);

class Chantier {
public:
    Chantier(std::size_t AParties, std::size_t AAvance)
        : m_parties(AParties), m_avance(AAvance), m_faites(new std::atomic<std::uint8_t>[AParties]),
          m_erreurs(AParties)
    {
        for (std::size_t k = 0; k < AParties; ++k)
            m_faites[k].store(0, std::memory_order_relaxed);
    }
    Chantier(const Chantier&) = delete;
    Chantier& operator=(const Chantier&) = delete;
    ~Chantier() { Arreter(); }

    // AAides helpers from the shared threads: none is started for each
    // piece of work, and one that has not begun when the work is done never
    // does any.
    template <class Faire>
    void Lancer(std::size_t AAides, Faire& AFaire)
    {
        m_aides.reserve(AAides);
        for (std::size_t i = 0; i < AAides; ++i) {
            m_aides.push_back(std::make_shared<Aide>([this, &AFaire] { Aider(AFaire); }));
            LancerAide(m_aides.back());
        }
    }

    template <class Faire, class Prendre>
    void PrendreEnOrdre(Faire& AFaire, Prendre& APrendre)
    {
        for (std::size_t k = 0; k < m_parties; ++k) {
            // While part k is being made, this thread makes the next free
            // one, as long as it is not too far ahead either.
            const std::size_t borne = std::min(m_parties, k + m_avance);
            while (m_faites[k].load(std::memory_order_acquire) == 0) {
                std::size_t j = m_suivant.load(std::memory_order_relaxed);
                while (j < borne && !m_suivant.compare_exchange_weak(j, j + 1, std::memory_order_relaxed)) {
                }
                if (j < borne)
                    FairePartie(AFaire, j);
                else
                    m_faites[k].wait(0, std::memory_order_acquire);
            }
            if (m_erreurs[k])
                std::rethrow_exception(m_erreurs[k]);
            APrendre(k);
            // A helper says it waits, then reads the count; this thread
            // writes the count, then reads whether one waits. Sequentially
            // consistent, so that one of the two sees the other's write: with
            // release and acquire both may read the old values, and the helper
            // would sleep on a part this thread then waits for.
            m_prises.store(k + 1, std::memory_order_seq_cst);
            if (m_attente.load(std::memory_order_seq_cst))
                m_prises.notify_all();
        }
    }

private:
    template <class Faire>
    void FairePartie(Faire& AFaire, std::size_t k)
    {
        try {
            AFaire(k);
        } catch (...) {
            m_erreurs[k] = std::current_exception();
        }
        m_faites[k].store(1, std::memory_order_release);
        m_faites[k].notify_all();
    }

    template <class Faire>
    void Aider(Faire& AFaire)
    {
        for (;;) {
            const std::size_t k = m_suivant.fetch_add(1, std::memory_order_relaxed);
            if (k >= m_parties)
                return;
            // Not too far ahead of the taker: the parts made and not taken
            // are memory held.
            for (std::size_t p = m_prises.load(std::memory_order_acquire); k >= p + m_avance;
                 p = m_prises.load(std::memory_order_acquire)) {
                m_attente.store(true, std::memory_order_seq_cst);
                m_prises.wait(p, std::memory_order_seq_cst);
            }
            if (m_arret.load(std::memory_order_acquire))
                return;
            FairePartie(AFaire, k);
        }
    }

    // No part is started any more; the helpers are waited for.
    void Arreter()
    {
        m_arret.store(true, std::memory_order_release);
        m_suivant.store(m_parties, std::memory_order_relaxed);
        m_prises.store(std::numeric_limits<std::size_t>::max() / 2, std::memory_order_release);
        m_prises.notify_all();
        for (const std::shared_ptr<Aide>& a : m_aides)
            AttendreAide(*a);
    }

    const std::size_t m_parties;
    const std::size_t m_avance;
    std::unique_ptr<std::atomic<std::uint8_t>[]> m_faites;
    std::vector<std::exception_ptr> m_erreurs;
    std::atomic<std::size_t> m_suivant{0};
    std::atomic<std::size_t> m_prises{0};
    std::atomic<bool> m_attente{false};
    std::atomic<bool> m_arret{false};
    std::vector<std::shared_ptr<Aide>> m_aides;
};

} // namespace parties_detail

// AFaire(k) makes part k, for k from 0 to AParties - 1, on any thread;
// APrendre(k) takes it on this thread, in the order of k, once made. An
// exception thrown by AFaire(k) comes out here after parts 0 to k - 1 were
// taken, and no part after k is; one thrown by APrendre comes out at once.
// Either way the helpers have stopped when this returns. With one part, or
// one processor, all is done on this thread, one part after the other.
template <class Faire, class Prendre>
void PartiesEnOrdre(std::size_t AParties, Faire&& AFaire, Prendre&& APrendre, std::size_t AFilsMax = 8)
{
    const std::size_t fils = std::min(AParties, ProcesseursDisponibles(AFilsMax));
    if (fils <= 1) {
        for (std::size_t k = 0; k < AParties; ++k) {
            AFaire(k);
            APrendre(k);
        }
        return;
    }
    parties_detail::Chantier chantier(AParties, 4 * fils);
    chantier.Lancer(fils - 1, AFaire);
    chantier.PrendreEnOrdre(AFaire, APrendre);
}

// The same over ANombre elements, in parts of ATaille, each made into a
// Partie: AFaire(partie, debut, fin) makes the one of the elements [debut,
// fin), on any thread; APrendre(partie) takes it on this thread, in order,
// after which it is let go.
template <class Partie, class Faire, class Prendre>
void TranchesEnOrdre(std::size_t ANombre, std::size_t ATaille, Faire&& AFaire, Prendre&& APrendre)
{
    std::vector<Partie> parties((ANombre + ATaille - 1) / ATaille);
    PartiesEnOrdre(
        parties.size(),
        [&](std::size_t k) { AFaire(parties[k], k * ATaille, std::min(ANombre, (k + 1) * ATaille)); },
        [&](std::size_t k) {
            APrendre(parties[k]);
            parties[k] = Partie();
        });
}
