// The league's digests, from OpenSSL's libcrypto: SHA-256 of a text, and
// HMAC-SHA-256 under a board's key, compared in constant time.
#pragma once

#include <string>
#include <string_view>

namespace kz {

// The SHA-256 of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

// The HMAC-SHA-256 of `bytes` under `key` as 64 lower-case hex digits.
std::string HmacHex(std::string_view key, std::string_view bytes);

// True when `hex` is the HMAC-SHA-256 of `bytes` under `key` (the tags are
// compared in constant time, so that timing tells nothing of the key).
bool HmacMatches(std::string_view key, std::string_view bytes, std::string_view hex);

}  // namespace kz
