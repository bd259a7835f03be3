/*
 * Converts texts between the stored Latin-1 bytes and UTF-8. The way out cannot fail, as each byte
 * is a code point; the way back puts '?' for what has no Latin-1 byte.
 */
#include "latin1.h"

#include <cstdint>

namespace coilrun {

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead byte, the low six into the
            // second.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = lead < 0xF0 ? 3 : 1;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        }
        bool valid = lead < 0x80 || length > 1;
        for (int k = 1; valid && k < length; ++k) {
            const std::size_t at = i + static_cast<std::size_t>(k);
            if (at >= utf8.size() || (static_cast<std::uint8_t>(utf8[at]) & 0xC0) != 0x80) {
                valid = false;
                // Only the bytes that fitted are skipped, so the one that broke the sequence is
                // read again as a lead: 0xC3 followed by 'A' gives "?A".
                length = k;
            } else {
                code = (code << 6) | (static_cast<std::uint8_t>(utf8[at]) & 0x3F);
            }
        }
        out += valid && code <= 0xFF ? static_cast<char>(code) : '?';
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace coilrun
