#pragma once
// What the address sanitizer is told of memory the program hands out itself:
// without the sanitizer these do nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN 1
#endif
#endif
#if defined(QV_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

// Any read or write of these n bytes is reported until they are allowed again.
inline void MarquerInterdit([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#if defined(QV_ASAN)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}

inline void MarquerPermis([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#if defined(QV_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

// Whether this build reports the use of memory marked as forbidden.
inline constexpr bool AvecSanitiseurAdresses =
#if defined(QV_ASAN)
    true;
#else
    false;
#endif
