#include "pngtext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

std::uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = ~0U;
    for (const char b : bytes) crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

std::uint32_t BigEndian(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(p[i]);
    return v;
}

constexpr std::string_view Signature("\x89PNG\r\n\x1A\n", 8);
constexpr std::uint32_t LargestText = 4U << 20;

// An uncompressed international text chunk: the text as it is, lines and UTF-8 included (the
// image library's own text chunks fold the lines into one, which an IFS entry cannot survive).
std::string TextChunk(const std::string& text) {
    std::string body = "iTXt";
    body += IfsChunkKey;
    body += std::string("\0\0\0\0\0", 5);  // end of key, no compression, method 0, no language, no translated key
    body += text;
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(body.size() - 4));
    chunk += body;
    PutBigEndian(chunk, Crc32(body));
    return chunk;
}

[[noreturn]] void Unreadable(const std::string& name, const char* why) { throw std::runtime_error(name + ": " + why); }

// The text of a tEXt or uncompressed iTXt chunk with our key; none for another chunk.
std::optional<std::string> OurText(std::string_view type, std::string_view body) {
    const std::size_t keyEnd = body.find('\0');
    if (keyEnd == std::string_view::npos || body.substr(0, keyEnd) != IfsChunkKey) return std::nullopt;
    body.remove_prefix(keyEnd + 1);
    if (type == "tEXt") return std::string(body);
    if (body.size() < 2 || body[0] != 0) return std::nullopt;  // compressed: not ours
    body.remove_prefix(2);
    for (int field = 0; field < 2; ++field) {  // language tag, translated key
        const std::size_t end = body.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        body.remove_prefix(end + 1);
    }
    return std::string(body);
}

}  // namespace

std::string WithIfsText(std::string_view png, const std::string& text) {
    std::string out(png);
    if (png.size() < PngHeaderBytes || text.empty()) return out;
    out.insert(PngHeaderBytes, TextChunk(text));
    return out;
}

std::string IfsTextOfPngStream(std::istream& in, const std::string& name) {
    std::string head(Signature.size(), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != Signature) Unreadable(name, "non è un file PNG");
    for (char header[8]; in.read(header, sizeof header);) {
        const std::uint32_t length = BigEndian(header);
        const std::string_view type(header + 4, 4);
        if (type == "IEND") break;
        if ((type != "tEXt" && type != "iTXt") || length > LargestText) {
            in.ignore(static_cast<std::streamsize>(length) + 4);
            continue;
        }
        std::string body(length + 8, '\0');
        if (!in.read(body.data() + 4, static_cast<std::streamsize>(length) + 4)) break;
        body.replace(0, 4, type);
        if (Crc32(std::string_view(body).substr(0, length + 4)) != BigEndian(body.data() + length + 4))
            Unreadable(name, "il PNG è rovinato (un controllo CRC non torna)");
        if (auto text = OurText(type, std::string_view(body).substr(4, length))) return *text;
    }
    throw std::runtime_error(name + ": il PNG non porta le trasformazioni (manca il testo \"" + IfsChunkKey + "\")");
}
