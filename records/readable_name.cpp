/*
 * Decides which bytes form well-formed UTF-8 characters and spells the others as \xHH.
 * ReadableName first checks whether the whole name can stand as it is and escapes only if not,
 * while LineSafeText decides byte by byte and leaves backslashes alone. Both move on by whole
 * characters, or by one byte after an escape.
 */
#include "readable_name.h"

#include <cstdint>

namespace coilrun {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Uppercase digits give -1, since the escapes written here use lowercase; a name holding "\xE9" in
// capitals therefore does not look escaped.
int LowerHexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Whether `text` holds "\xHH" at `at`.
bool EscapeAt(std::string_view text, std::size_t at) {
    return at + 3 < text.size() && text[at] == '\\' && text[at + 1] == 'x' &&
           LowerHexValue(text[at + 2]) >= 0 && LowerHexValue(text[at + 3]) >= 0;
}

bool IsControl(std::uint8_t byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool ReadsAsItIs(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8CharacterLength(bytes, at);
        // A valid name that happens to contain "\x41" must be escaped too, or it could not be told
        // from an escaped 'A'.
        if (length == 0 || IsControl(static_cast<std::uint8_t>(bytes[at])) || EscapeAt(bytes, at)) {
            return false;
        }
        at += length;
    }
    return true;
}

void AppendEscaped(std::string& out, std::uint8_t byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

}  // namespace

// `at` must lie inside the text, as the lead byte is read unchecked.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // `least` catches overlong forms: 0xE0 0x80 0x80 decodes to 0, below 0x800. 0xF4 0x90 0x80
    // 0x80 decodes to 0x110000 and fails the upper bound.
    return code < least || surrogate || code > 0x10FFFF ? 0 : length;
}

std::string ReadableName(std::string_view bytes) {
    if (ReadsAsItIs(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8CharacterLength(bytes, at);
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        // Once a name is escaped at all, its backslashes are too: "\x41" becomes "\x5cx41", which
        // reads back as the original four bytes.
        if (length == 0 || IsControl(byte) || byte == '\\') {
            AppendEscaped(out, byte);
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string LineSafeText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8CharacterLength(bytes, at);
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (length == 0 || IsControl(byte)) {
            AppendEscaped(out, byte);
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < utf8.size() && count < characters; ++count) {
        // The first byte is taken whatever it is, so malformed text still moves forward. For "aéb"
        // and 2 characters, end stops at 3 bytes.
        ++end;
        while (end < utf8.size() && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace coilrun
