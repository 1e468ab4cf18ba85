// Internal: window and control names compare without regard to (ASCII) case.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace acc::forms::detail {

inline char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// A key of a name without regard to case: equal names have equal keys. A parent keeps its
// children's keys beside them, so a look-up by name compares whole names only where the
// keys agree. The key is made of the name's last (up to) eight characters with every
// letter taken small (each byte's 0x20 bit set, which only letters differ in when their
// cases do), and its length: names differ mostly at their ends ("txt_tel1", "txt_fax1").
inline uint32_t name_key(std::string_view s) {
    const size_t n = s.size() < 8 ? s.size() : 8;
    uint64_t tail = 0;
    if (n) std::memcpy(&tail, s.data() + (s.size() - n), n);
    tail |= 0x2020202020202020ull;
    return static_cast<uint32_t>(tail ^ (tail >> 32)) * 2654435761u ^ static_cast<uint32_t>(s.size());
}

// The index of the first of `keys` at or after `from` that equals `key`; keys.size() when none.
inline size_t next_key(const std::vector<uint32_t>& keys, uint32_t key, size_t from) {
    const size_t n = keys.size();
    size_t i = from;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 4 <= n; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys.data() + i));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi32(four, want)))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits))) / 4;
    }
#endif
    for (; i < n; ++i)
        if (keys[i] == key) return i;
    return n;
}

// The index of the child named `name` among `kids`, whose keys are `keys`; -1 when none.
template <class Kids>
int named(const Kids& kids, const std::vector<uint32_t>& keys, std::string_view name, uint32_t key) {
    for (size_t i = next_key(keys, key, 0); i < keys.size(); i = next_key(keys, key, i + 1))
        if (same_name(kids[i]->name(), name)) return static_cast<int>(i);
    return -1;
}

}  // namespace acc::forms::detail
