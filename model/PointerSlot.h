#pragma once

#include <cstddef>
#include <cstdint>

// Where an object's pointer first looks in an open-addressed table of `slots` places, a power
// of two: the pointer's bits spread over the low ones, which aligned pointers leave alike.
inline std::size_t PointerSlot(const void* pointer, std::size_t slots) {
    std::uint64_t hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 32;
    return static_cast<std::size_t>(hash) & (slots - 1);
}
