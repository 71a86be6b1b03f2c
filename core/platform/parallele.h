#pragma once
// Work cut into pieces, each on a thread of its own: what a large file's
// readers do with the first touch of its pages, which the processors share.

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

// Runs travail(k) for k from 0 to n - 1, each on a thread of its own, the
// first on the caller's, and returns once all are done; the first exception
// of one is then raised again here. A thread that cannot be had leaves its
// piece to the caller. Each piece should write only what is its own.
template <typename Fn>
void EnParallele(int n, Fn&& travail)
{
    const auto taille = static_cast<std::size_t>(n > 0 ? n : 0);
    std::vector<std::exception_ptr> erreurs(taille);
    std::vector<char> surAppelant(taille, 0);
    std::vector<std::thread> fils;
    // Reserved first: no growth can fail once threads run.
    fils.reserve(taille);
    const auto executer = [&](int k) {
        try {
            travail(k);
        } catch (...) {
            erreurs[static_cast<std::size_t>(k)] = std::current_exception();
        }
    };
    for (int k = 1; k < n; ++k) {
        try {
            fils.emplace_back(executer, k);
        } catch (const std::system_error&) {
            surAppelant[static_cast<std::size_t>(k)] = 1;
        }
    }
    if (n > 0)
        executer(0);
    for (int k = 1; k < n; ++k)
        if (surAppelant[static_cast<std::size_t>(k)])
            executer(k);
    for (std::thread& f : fils)
        f.join();
    for (const std::exception_ptr& e : erreurs)
        if (e)
            std::rethrow_exception(e);
}
