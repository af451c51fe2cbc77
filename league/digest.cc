/*
 * Wraps libcrypto's one-call SHA-256 and HMAC and turns the raw bytes into lower-case hex. A check
 * recomputes the tag and compares hex text, so a tag in upper-case digits does not match.
 */
#include "league/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace kz {

namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    // High half first: the byte 0x3f gives '3', then 'f'.
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 15];
  }
  return s;
}

// The raw tag; throws when libcrypto fails (it does not for these sizes).
std::string Tag(std::string_view key, std::string_view bytes) {
  unsigned char tag[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), tag, &size))
    throw std::runtime_error("HMAC-SHA-256 failed");
  // Built with its size, since a raw tag may hold zero bytes that would cut a C string short.
  return std::string(reinterpret_cast<char*>(tag), size);
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return Hex(digest, sizeof digest);
}

std::string HmacHex(std::string_view key, std::string_view bytes) {
  std::string tag = Tag(key, bytes);
  return Hex(reinterpret_cast<const unsigned char*>(tag.data()), tag.size());
}

bool HmacMatches(std::string_view key, std::string_view bytes, std::string_view hex) {
  std::string expected = HmacHex(key, bytes);
  // The lengths must agree first, because CRYPTO_memcmp reads hex.size() bytes from both sides.
  return hex.size() == expected.size() &&
         CRYPTO_memcmp(hex.data(), expected.data(), hex.size()) == 0;
}

}  // namespace kz
