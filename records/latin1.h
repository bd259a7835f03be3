#pragma once

#include <string>
#include <string_view>

// Utf8Prefix, which the records need too, is theirs.
#include "readable_name.h"

namespace coilrun {

// The game stores texts as 8-bit Latin-1; the world outside speaks UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);
// Characters beyond Latin-1 (and malformed bytes) become '?', one per character, so a text
// never grows and no character is cut in half.
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace coilrun
