#pragma once

#include <string>
#include <string_view>

namespace coilrun {

// A file or folder name as the player sees it and as scripts and replays spell it. A name
// that is valid UTF-8 and holds no control character stays byte for byte as it is. Any
// other name is shown with each byte that is no part of a UTF-8 character, each control
// character (0x00-0x1f, 0x7f) and each backslash written as \xHH (two lowercase hex
// digits), so "w" followed by the byte 0xe9 reads "w\xe9". A name that would already read
// as holding \xHH is written in the same escaped form. So the form is reversible: a text
// holding no \xHH is the name itself, and in any other text every \xHH stands for one byte.
std::string ReadableName(std::string_view bytes);

// Any text on one line of its own, in the same escape: each control character and each byte
// that is no part of a UTF-8 character written as \xHH, everything else (backslashes
// included) as it is. A text in the readable form above, and every ordinary text, comes out
// unchanged, so texts that are readable names already are never escaped twice.
std::string LineSafeText(std::string_view bytes);

// The length of the well-formed UTF-8 character at `at`, or 0 when the byte there starts
// none (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// The first `characters` characters of a UTF-8 text, never cutting one in half.
std::string Utf8Prefix(std::string_view utf8, std::size_t characters);

}  // namespace coilrun
