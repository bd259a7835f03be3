/*
 * Turns carried lines into text and back, and splits a folder listing into such lines. A line is
 * the command word, a kind word from kKindWords, an escaped name and then fields that depend on
 * the kind, parted by single spaces. Formatting and parsing each switch over the kind, so the two
 * switches and the table have to agree on every field and its order. Escaping keeps spaces out of
 * names, which is what lets the parser split on spaces first and unescape afterwards.
 */
#include "carried_line.h"

#include <array>
#include <cerrno>

#include "readable_name.h"

namespace coilrun {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A listing line is kept well below the longest line a script may hold.
constexpr std::size_t kEntriesPerLineBytes = 4096;

// One row per kind, searched by kind when formatting and by word when parsing, so the order of
// rows is free. A kind without a row would be written with an empty word and could not be read
// back.
struct KindWord {
    CarriedKind kind;
    std::string_view word;
    std::string_view form;  // what follows the word, for the message about a bad line
};
constexpr std::array<KindWord, 11> kKindWords{{
    {CarriedKind::Folder, "folder", "FOLDER"},
    {CarriedKind::File, "file", "NAME BASE64"},
    {CarriedKind::Missing, "missing", "NAME PATH REASON"},
    {CarriedKind::Unreadable, "unreadable", "NAME PATH REASON"},
    {CarriedKind::Unwritable, "unwritable", "NAME PATH REASON"},
    {CarriedKind::Writable, "writable", "NAME"},
    {CarriedKind::Listing, "listing", "FOLDER parent|top ENTRY..."},
    {CarriedKind::More, "more", "FOLDER ENTRY..."},
    {CarriedKind::Fault, "fault", "FOLDER LISTED PATH REASON"},
    {CarriedKind::Enter, "enter", "FOLDER NAME TARGET"},
    {CarriedKind::Unenterable, "unenterable", "FOLDER NAME PATH REASON"},
}};

std::string_view WordOf(CarriedKind kind) {
    for (const KindWord& k : kKindWords) {
        if (k.kind == kind) {
            return k.word;
        }
    }
    // Empty for a kind that has no row in the table.
    return {};
}

// Names and texts as they stand in a line: each byte that is no part of a UTF-8 character,
// each control character and '%', and in a name each space, is written %HH.
std::string Escaped(std::string_view bytes, bool keepSpaces) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8CharacterLength(bytes, at);
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        // A space may stay only in a text that ends its line, where the parser takes the whole
        // rest; anywhere else it would split the field in two. '%' is escaped so that a name
        // holding "%41" does not come back as "A".
        if (length == 0 || byte < 0x20 || byte == 0x7F || byte == '%' ||
            (byte == ' ' && !keepSpaces)) {
            // A space, 0x20, becomes "%20"; the digits are written in lower case.
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
            // Just the one byte is consumed, so the bytes after a broken one are judged afresh.
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

// Takes both cases, though Escaped writes lower case, so lines typed by hand may use either; -1
// for other characters.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes Escaped. Characters that did not need escaping pass as they are, while a '%' without two
// hex digits after it, such as "%4" at the end, makes the whole text invalid.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        if (at + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigitValue(text[at + 1]);
        const int low = HexDigitValue(text[at + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return out;
}

// Three bytes become four digits, the last group filled up with '='. The single byte 0x4D makes
// the group 0x4D0000, whose first two digits are 19 and 16: "TQ==". No bytes give an empty text.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Absent bytes count as zero, so the present ones always stand at the top of the 24
            // bits.
            group = (group << 8) | (k < count ? bytes[at + k] : 0);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of count bytes needs count + 1 digits; the rest is padding.
            out += k <= count ? kBase64Digits[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// Wants whole groups of four and nothing but digits before the padding. Empty text is valid and
// gives no bytes, which is how an empty record comes back.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // At most two '=' are taken as padding; one further in is no digit and fails below.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool padded = at + k >= text.size() - padding;
            // Searches exactly the 64 digits, so the array's closing null is not found as a 65th.
            const char* found = std::char_traits<char>::find(kBase64Digits, 64, text[at + k]);
            if (!padded && found == nullptr) {
                return std::nullopt;
            }
            group = (group << 6) | (padded ? 0 : static_cast<std::uint32_t>(found - kBase64Digits));
        }
        // Padding shortens the last group alone: "TQ==" has two, so one byte, 0x4D, is taken from
        // it.
        const std::size_t count = at + 4 == text.size() ? 3 - padding : 3;
        for (std::size_t k = 0; k < count; ++k) {
            bytes.push_back(static_cast<std::uint8_t>((group >> (16 - 8 * k)) & 0xFF));
        }
    }
    return bytes;
}

// The trailing '/' marks a folder and is added after escaping, so it stands plain in the line for
// the parser to find.
std::string EntryWord(const StoredEntry& entry) {
    return Escaped(entry.name, false) + (entry.kind == StoredKind::Folder ? "/" : "");
}

// The words of a line, and the rest of it after a number of them.
class Words {
  public:
    // Splits at every single space, so two in a row give an empty word, and a space at the end
    // gives an empty last word. Empty fields rely on this: a record without bytes is written as
    // "records file NAME " and still counts four words. The words are views, so the text must
    // outlive this object.
    explicit Words(std::string_view text) : text_(text) {
        for (std::size_t start = 0;;) {
            const std::size_t space = text.find(' ', start);
            starts_.push_back(start);
            words_.push_back(
                text.substr(start, space == std::string_view::npos ? space : space - start));
            if (space == std::string_view::npos) {
                break;
            }
            start = space + 1;
        }
    }
    std::size_t Count() const { return words_.size(); }
    std::string_view operator[](std::size_t k) const { return words_[k]; }
    // Keeps the spaces inside the rest, which a reason needs. With too few words it is empty, just
    // as for an empty last word, so callers check Count as well.
    std::string_view RestAfter(std::size_t count) const {
        return count < starts_.size() ? text_.substr(starts_[count]) : std::string_view();
    }

  private:
    std::string_view text_;
    std::vector<std::string_view> words_;
    std::vector<std::size_t> starts_;
};

}  // namespace

std::string FormatCarriedLine(const CarriedLine& line) {
    std::string text = std::string(kCarriedCommand) + " " + std::string(WordOf(line.kind)) + " " +
                       Escaped(line.name, false);
    // Path, then reason. The reason comes last in its line and so may keep its spaces.
    const auto error = [&] {
        return " " + Escaped(line.error.path, false) + " " + Escaped(line.error.reason, true);
    };
    switch (line.kind) {
        case CarriedKind::Folder:
        case CarriedKind::Writable:
            break;
        case CarriedKind::File:
            text += " " + Base64(line.bytes);
            break;
        case CarriedKind::Missing:
        case CarriedKind::Unreadable:
        case CarriedKind::Unwritable:
            text += error();
            break;
        case CarriedKind::Listing:
            text += line.hasParent ? " parent" : " top";
            [[fallthrough]];
        case CarriedKind::More:
            for (const StoredEntry& entry : line.entries) {
                text += " " + EntryWord(entry);
            }
            break;
        case CarriedKind::Fault:
            text += " " + Escaped(line.other, false) + error();
            break;
        case CarriedKind::Enter:
            text += " " + Escaped(line.other, false) + " " + Escaped(line.target, false);
            break;
        case CarriedKind::Unenterable:
            text += " " + Escaped(line.other, false) + error();
            break;
    }
    return text;
}

// Gives either a line or a problem. Fields are gathered in a local line that is handed over only
// at the end, so a failure half way leaves nothing of it in the result.
ParsedCarriedLine ParseCarriedLine(std::string_view text) {
    const Words words(text);
    ParsedCarriedLine parsed;
    const auto fail = [&](std::string problem) {
        parsed.line.reset();
        parsed.problem = std::string(kCarriedCommand) + " " + std::move(problem);
        return parsed;
    };
    if (words.Count() < 3 || words[0] != kCarriedCommand) {
        return fail("takes a kind and a name");
    }
    const KindWord* kind = nullptr;
    for (const KindWord& k : kKindWords) {
        if (k.word == words[1]) {
            kind = &k;
        }
    }
    if (kind == nullptr) {
        return fail("has no kind '" + std::string(words[1]) + "'");
    }
    const std::string kindName(kind->word);
    CarriedLine line;
    line.kind = kind->kind;
    const std::optional<std::string> name = Unescaped(words[2]);
    // Each kind needs a name, so an empty one is refused here, before the kinds part ways.
    if (!name || name->empty()) {
        return fail(kindName + " takes " + std::string(kind->form) + ", each name %-escaped");
    }
    line.name = *name;
    // Fails for a word that is not there as well as for one that is badly escaped; an empty word
    // passes.
    const auto wordAt = [&](std::size_t k, std::string& into) {
        const std::optional<std::string> word =
            k < words.Count() ? Unescaped(words[k]) : std::nullopt;
        if (!word) {
            return false;
        }
        into = *word;
        return true;
    };
    // An error's path, then its reason, the rest of the line.
    const auto errorAt = [&](std::size_t k) {
        const std::optional<std::string> reason = Unescaped(words.RestAfter(k + 1));
        // The count check tells an empty reason, which is allowed, from a line that stops after
        // the path.
        if (!wordAt(k, line.error.path) || !reason || k + 1 >= words.Count()) {
            return false;
        }
        line.error.reason = *reason;
        return true;
    };
    bool fits = true;
    switch (line.kind) {
        case CarriedKind::Folder:
        case CarriedKind::Writable:
            fits = words.Count() == 3;
            break;
        case CarriedKind::File: {
            std::optional<std::vector<std::uint8_t>> bytes = FromBase64(words.RestAfter(3));
            // Exactly four words, so a space inside the Base64 is refused.
            fits = words.Count() == 4 && bytes.has_value();
            if (fits) {
                line.bytes = std::move(*bytes);
            }
            break;
        }
        case CarriedKind::Missing:
        case CarriedKind::Unreadable:
        case CarriedKind::Unwritable:
            fits = errorAt(3);
            break;
        case CarriedKind::Listing:
        case CarriedKind::More: {
            std::size_t first = 3;
            if (line.kind == CarriedKind::Listing) {
                fits = words.Count() > 3 && (words[3] == "parent" || words[3] == "top");
                line.hasParent = fits && words[3] == "parent";
                first = 4;
            }
            // Stops at the first bad entry, since fits is part of the condition. No entries at all
            // is valid: an empty folder.
            for (std::size_t k = first; fits && k < words.Count(); ++k) {
                std::string_view word = words[k];
                StoredEntry entry;
                // The plain '/' is looked for before unescaping, so an escaped one never marks a
                // folder; it ends up in the name and is refused below.
                if (word.ends_with('/')) {
                    entry.kind = StoredKind::Folder;
                    word.remove_suffix(1);
                }
                const std::optional<std::string> entryName = Unescaped(word);
                fits =
                    entryName && !entryName->empty() && entryName->find('/') == std::string::npos;
                if (fits) {
                    entry.name = *entryName;
                    line.entries.push_back(std::move(entry));
                }
            }
            break;
        }
        case CarriedKind::Fault:
        case CarriedKind::Unenterable:
            fits = wordAt(3, line.other) && errorAt(4);
            break;
        case CarriedKind::Enter:
            fits = words.Count() == 5 && wordAt(3, line.other) && wordAt(4, line.target);
            break;
    }
    if (!fits) {
        return fail(kindName + " takes " + std::string(kind->form));
    }
    parsed.line = std::move(line);
    return parsed;
}

// The order matters to CarriedRecords::Carry: a Listing line replaces the folder's entries and
// clears its fault, More lines add to them, and so the Fault line has to come last.
std::vector<CarriedLine> ListingLines(const std::string& asked, const FolderListing& listing) {
    std::vector<CarriedLine> lines;
    CarriedLine first;
    first.kind = CarriedKind::Listing;
    first.name = listing.folder;
    first.hasParent = listing.hasParent;
    lines.push_back(std::move(first));
    std::size_t bytes = 0;
    for (const StoredEntry& entry : listing.entries) {
        // The entry as it will be written, with the space before it; the command, kind and folder
        // name are not counted.
        const std::size_t size = EntryWord(entry).size() + 1;
        // An entry longer than the limit still goes out, alone in its line, because a line without
        // entries takes whatever comes. Entries of 3000 and 2000 bytes come to 5002 with their
        // spaces, over 4096, so the second starts a More line.
        if (bytes + size > kEntriesPerLineBytes && !lines.back().entries.empty()) {
            CarriedLine more;
            more.kind = CarriedKind::More;
            more.name = listing.folder;
            lines.push_back(std::move(more));
            bytes = 0;
        }
        lines.back().entries.push_back(entry);
        bytes += size;
    }
    // Ending up in another folder than the one asked for is worth a line even when no problem was
    // reported.
    if (listing.problem || asked != listing.folder) {
        CarriedLine fault;
        fault.kind = CarriedKind::Fault;
        fault.name = asked;
        fault.other = listing.folder;
        fault.error = listing.problem.value_or(FileError{});
        lines.push_back(std::move(fault));
    }
    return lines;
}

}  // namespace coilrun
