#include "core/platform/filsgardes.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One kept thread and the piece it is given; the lock of the set guards both.
struct Poste {
    std::function<void()> Tache;
    bool Donnee = false;
    bool Faite = false;
    std::thread Fil;
};

class FilsGardes {
public:
    // Never destroyed: its threads wait for work until the process ends.
    static FilsGardes& Instance()
    {
        static FilsGardes* fils = new FilsGardes;
        return *fils;
    }

    void Executer(int n, const std::function<void(int)>& travail)
    {
        const auto taille = static_cast<std::size_t>(n > 0 ? n : 0);
        std::vector<std::exception_ptr> erreurs(taille);
        const auto executer = [&](int k) {
            try {
                travail(k);
            } catch (...) {
                erreurs[static_cast<std::size_t>(k)] = std::current_exception();
            }
        };
        // A piece asking for pieces of its own finds the threads taken: its
        // own thread holds them, or is one of them.
        std::unique_lock<std::mutex> appel(m_appel, std::defer_lock);
        if (!DansLesPieces())
            appel.try_lock();
        const bool dedans = std::exchange(DansLesPieces(), true);
        // The pieces given to kept threads, by k; the others run here.
        std::vector<Poste*> donnees(taille, nullptr);
        if (appel.owns_lock()) {
            std::lock_guard<std::mutex> verrou(m_verrou);
            for (int k = 1; k < n; ++k) {
                Poste* p = PosteLibre(static_cast<std::size_t>(k - 1));
                if (!p)
                    break;
                p->Tache = [&executer, k] { executer(k); };
                p->Donnee = true;
                p->Faite = false;
                donnees[static_cast<std::size_t>(k)] = p;
            }
        }
        m_donnee.notify_all();
        if (n > 0)
            executer(0);
        for (int k = 1; k < n; ++k)
            if (!donnees[static_cast<std::size_t>(k)])
                executer(k);
        {
            std::unique_lock<std::mutex> verrou(m_verrou);
            for (Poste* p : donnees)
                if (p)
                    m_faite.wait(verrou, [p] { return p->Faite; });
        }
        DansLesPieces() = dedans;
        for (const std::exception_ptr& e : erreurs)
            if (e)
                std::rethrow_exception(e);
    }

private:
    // Poste i, its thread started when first asked; null when no thread can be had.
    Poste* PosteLibre(std::size_t i)
    {
        while (m_postes.size() <= i) {
            auto p = std::make_unique<Poste>();
            try {
                p->Fil = std::thread([this, q = p.get()] { Attendre(*q); });
            } catch (const std::system_error&) {
                return nullptr;
            }
            m_postes.push_back(std::move(p));
        }
        return m_postes[i].get();
    }

    void Attendre(Poste& p)
    {
        DansLesPieces() = true;
        std::unique_lock<std::mutex> verrou(m_verrou);
        for (;;) {
            m_donnee.wait(verrou, [&p] { return p.Donnee; });
            p.Donnee = false;
            std::function<void()> tache = std::move(p.Tache);
            verrou.unlock();
            tache();
            tache = nullptr;
            verrou.lock();
            p.Faite = true;
            m_faite.notify_all();
        }
    }

    // Whether this thread runs pieces: a kept thread, or a caller until its call returns.
    static bool& DansLesPieces()
    {
        thread_local bool dedans = false;
        return dedans;
    }

    // One caller's pieces at a time on the kept threads.
    std::mutex m_appel;
    std::mutex m_verrou;
    std::condition_variable m_donnee;
    std::condition_variable m_faite;
    std::vector<std::unique_ptr<Poste>> m_postes;
};

} // namespace

void EnParalleleSurFilsGardes(int n, const std::function<void(int)>& travail)
{
    FilsGardes::Instance().Executer(n, travail);
}
