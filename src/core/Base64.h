#pragma once
// Base64 text of byte strings. No state; safe from any thread.

#include <string>
#include <string_view>

/// The bytes in Base64 with the standard alphabet (A-Z a-z 0-9 + /), padded with "=" to a
/// multiple of 4 characters.
std::string base64Encode(std::string_view bytes);
