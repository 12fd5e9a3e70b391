#pragma once
// SHA-1 (FIPS 180-4, computed by Qt) of a byte block, and the digest as 40 lower-case hexadecimal
// digits. Used to condense texts into short fingerprints, not for anything that needs a secure hash.
//
// Plain functions without state; callable from any thread.

#include <cstdint>
#include <string>

/// The 20-byte SHA-1 digest of `length` bytes at `data` (null allowed when length is 0).
void sha1Digest(const void* data, uint32_t length, uint8_t digest[20]);
/// Two lower-case digits per byte, in digest order, then a terminating zero byte (41 bytes).
void toHex(const uint8_t digest[20], char text[41]);
/// toHex of sha1Digest of the text's bytes.
std::string sha1Hex(const std::string& text);
