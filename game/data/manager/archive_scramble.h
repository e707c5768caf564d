#pragma once
// The save file's scrambling: every byte of the record's text combined by exclusive-or with one fixed
// byte. The byte is below 0x80, so the scrambled bytes of the ASCII text stay 7-bit. This hides the
// record from a casual look; it is not protection (the reader validates what it reads).

#include <cstdint>
#include <span>

inline constexpr std::uint8_t kScrambleByte = 0x5A;

// Scrambles or unscrambles `bytes` in place (the operation is its own inverse).
inline void ScrambleBytes(std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes) {
        byte ^= kScrambleByte;
    }
}
