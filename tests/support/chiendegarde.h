#pragma once
// A watchdog for a test that could block for good (a FIFO opened by mistake
// waits for a writer forever): past its delay, the test program says what
// hung and ends with a failure, instead of stalling the whole run.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class ChienDeGarde {
public:
    ChienDeGarde(std::string AQuoi, std::chrono::seconds ADelai = std::chrono::seconds(60))
        : m_fil([this, quoi = std::move(AQuoi), ADelai] {
              std::unique_lock<std::mutex> l(m_garde);
              if (!m_fin.wait_for(l, ADelai, [this] { return m_fini; })) {
                  std::fprintf(stderr, "[  HUNG    ] %s: still blocked after %lld s\n", quoi.c_str(),
                               static_cast<long long>(ADelai.count()));
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~ChienDeGarde()
    {
        {
            const std::lock_guard<std::mutex> l(m_garde);
            m_fini = true;
        }
        m_fin.notify_one();
        m_fil.join();
    }
    ChienDeGarde(const ChienDeGarde&) = delete;
    ChienDeGarde& operator=(const ChienDeGarde&) = delete;

private:
    std::mutex m_garde;
    std::condition_variable m_fin;
    bool m_fini = false;
    std::thread m_fil;
};
