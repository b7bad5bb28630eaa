/*
 * Builds the pieces of Italian error messages and makes foreign text fit to show on a terminal.
 * Printable and Excerpt both walk the text through AppendPrintable, which copies or escapes one
 * character and says how many bytes it used; Quoted goes through Excerpt. Validity is judged byte
 * by byte in SequenceLength, so the escaping relies on no locale. The functions keep no state
 * between calls.
 */
#include "errortext.h"

#include <cerrno>
#include <cstring>

namespace {

// Length of the valid UTF-8 sequence at text[i] (not overlong, no surrogate, up to U+10FFFF), 0 if none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F would
        // be a surrogate, as ED A0 80 is U+D800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0, a second byte below 90 would be overlong; after F4, one above 8F would pass
        // U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test must come first: it stops a sequence cut off by the end of the text from being
    // read beyond it.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

// U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069, as UTF-8.
bool IsBidiControl(std::string_view sequence) {
    if (sequence == "\u061C" || sequence == "\u200E" || sequence == "\u200F") return true;
    if (sequence.size() != 3 || sequence[0] != '\xE2') return false;
    const auto second = static_cast<unsigned char>(sequence[1]), third = static_cast<unsigned char>(sequence[2]);
    // U+202A to U+202E are E2 80 AA to E2 80 AE, and U+2066 to U+2069 are E2 81 A6 to E2 81 A9.
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

// Appends the character at text[i], escaped where needed; returns its length in bytes.
std::size_t AppendPrintable(std::string& out, std::string_view text, std::size_t i) {
    const std::size_t length = SequenceLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    // An invalid sequence gives up only its first byte, and the next one is judged afresh: E2
    // followed by "A" becomes "\xe2A".
    if (length == 0 || lead < 0x20 || lead == 0x7F) {
        AppendEscaped(out, lead);
        return 1;
    }
    // C1 controls, U+0080 to U+009F, act on terminals like their C0 twins.
    if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
        AppendEscaped(out, lead);
        AppendEscaped(out, static_cast<unsigned char>(text[i + 1]));
        return 2;
    }
    // Bidirectional controls reorder what follows them on screen: a name could hide its own end.
    if (IsBidiControl(text.substr(i, length))) {
        for (std::size_t k = 0; k < length; ++k) AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
        return length;
    }
    out.append(text.substr(i, length));
    return length;
}

}  // namespace

std::string WithFullStop(std::string message) {
    // The cast matters where char is signed: the last byte of "è" would be negative there and get
    // no full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // AppendPrintable uses at least one byte each time, so the loop ends.
    for (std::size_t i = 0; i < text.size();) i += AppendPrintable(out, text, i);
    return out;
}

std::string Excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    // The limit counts characters of the source, not of the output: a three-byte bidirectional
    // control counts as one but is written as twelve characters.
    for (std::size_t shown = 0; i < text.size() && shown < limit; ++shown) i += AppendPrintable(out, text, i);
    if (i < text.size()) out += "\u2026";
    return out;
}

std::string GroupedCount(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A dot goes in wherever a multiple of three digits remains: in 1565030, before k = 1 (six
        // left) and k = 4 (three left).
        if (k > 0 && (digits.size() - k) % 3 == 0) out += '.';
        out += digits[k];
    }
    return out;
}

std::string Quoted(std::string_view text) { return "\u00AB" + Excerpt(text) + "\u00BB"; }

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    // Only 1 takes the singular; 0 takes the plural form.
    return std::string(count == 1 ? one : many) + " " + std::to_string(count);
}

std::string SystemReason(int error) {
    switch (error) {
    case ENOENT: return "il file non esiste";
    case EACCES:
    case EPERM: return "permesso negato";
    case EISDIR: return "è una cartella";
    case ENOTDIR: return "una parte del percorso non è una cartella";
    case ENAMETOOLONG: return "il nome è troppo lungo";
    case ELOOP: return "troppi collegamenti simbolici";
    case ENOSPC: return "il disco è pieno";
    case EDQUOT: return "la quota del disco è esaurita";
    case EROFS: return "il disco è in sola lettura";
    case EMFILE:
    case ENFILE: return "troppi file aperti";
    case EIO: return "errore di lettura o scrittura sul dispositivo";
    case EPIPE: return "il lettore ha chiuso la pipe";
    case EBADF: return "non è aperta";
    default: return std::strerror(error);
    }
}
