#pragma once

#include <cstddef>
#include <cstdint>

// The pointer's bits spread over all 64, which aligned pointers leave alike at the low end.
inline std::uint64_t PointerHash(const void* pointer) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)) * 0x9E3779B97F4A7C15ull;
}

// Where an object's pointer first looks in an open-addressed table of `slots` places, a power
// of two.
inline std::size_t PointerSlot(const void* pointer, std::size_t slots) {
    std::uint64_t hash = PointerHash(pointer);
    hash ^= hash >> 32;
    return static_cast<std::size_t>(hash) & (slots - 1);
}

// A byte that tells most pointers apart, never 0: the hash's top bits, which a slot of a table
// below 2^25 places does not use, with the top bit set.
inline std::uint8_t PointerTag(const void* pointer) {
    return static_cast<std::uint8_t>(0x80 | PointerHash(pointer) >> 57);
}
