#pragma once

#include <string>
#include <string_view>

namespace coilrun {

// The game stores texts as 8-bit Latin-1; the world outside speaks UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);
// Characters beyond Latin-1 (and malformed bytes) become '?', one per character, so a text
// never grows and no character is cut in half.
std::string Utf8ToLatin1(std::string_view utf8);

// The first `characters` characters of a UTF-8 text, never cutting one in half.
std::string Utf8Prefix(std::string_view utf8, std::size_t characters);

}  // namespace coilrun
