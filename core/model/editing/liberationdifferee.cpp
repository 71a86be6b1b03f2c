/*
 * Documents and one-sheet snapshots go to a single worker thread that frees them one at a time,
 * and every other object is freed at once on the caller's thread. The worker is started inside the
 * first Confier, under the lock, so only one is ever created. Attendre waits until the queue is
 * empty and no object is still being freed; m_enCours marks the object freed while the lock is
 * released.
 */
#include "core/model/editing/liberationdifferee.h"

#include "core/model/document/schema.h"
#include "core/model/editing/instantanefeuille.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// One worker, started at the first document handed over; its destructor (at
// the program's end) lets it free what is left, then joins it.
class Liberateur {
public:
    ~Liberateur()
    {
        {
            // m_fin is set under the lock so the worker's wait predicate cannot miss it between
            // its check and its sleep.
            std::lock_guard verrou(m_verrou);
            m_fin = true;
        }
        m_signal.notify_all();
        if (m_fil.joinable())
            m_fil.join();
    }

    void Confier(std::unique_ptr<TObjet> AObjet)
    {
        {
            std::lock_guard verrou(m_verrou);
            if (!m_fil.joinable())
                m_fil = std::thread([this] { Travailler(); });
            m_file.push_back(std::move(AObjet));
        }
        m_signal.notify_all();
    }

    void Attendre()
    {
        std::unique_lock verrou(m_verrou);
        m_signal.wait(verrou, [this] { return m_file.empty() && !m_enCours; });
    }

private:
    void Travailler()
    {
        std::unique_lock verrou(m_verrou);
        for (;;) {
            m_signal.wait(verrou, [this] { return m_fin || !m_file.empty(); });
            // The worker returns only on an empty queue, so after m_fin it still frees every
            // object queued before it stops.
            if (m_file.empty())
                return;
            std::unique_ptr<TObjet> o = std::move(m_file.front());
            m_file.pop_front();
            // Without this flag Attendre could return while the object just taken off the queue is
            // still being freed.
            m_enCours = true;
            // The lock is released during the free so that Confier and Attendre are not held up by
            // a long free.
            verrou.unlock();
            o.reset();
            verrou.lock();
            m_enCours = false;
            m_signal.notify_all();
        }
    }

    std::mutex m_verrou;
    std::condition_variable m_signal;
    std::deque<std::unique_ptr<TObjet>> m_file;
    bool m_enCours = false;
    bool m_fin = false;
    std::thread m_fil;
};

Liberateur& LeLiberateur()
{
    // Built at the first call and destroyed at the program's end, which is when its destructor
    // drains the queue and joins the worker.
    static Liberateur l;
    return l;
}

} // namespace

void LibererPlusTard(std::unique_ptr<TObjet> AObjet)
{
    if (!AObjet)
        return;
    // A one-sheet snapshot holds a sheet's worth of copies, owned by it alone.
    if (!dynamic_cast<TSchema*>(AObjet.get()) && !dynamic_cast<TInstantaneFeuille*>(AObjet.get())) {
        AObjet.reset();
        return;
    }
    LeLiberateur().Confier(std::move(AObjet));
}

void AttendreLiberations()
{
    LeLiberateur().Attendre();
}
