#include "imagefile.h"

#include "savefile.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

bool IsPngName(const std::string& path) {
    constexpr std::string_view suffix = ".png";
    return path.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

namespace {

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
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
constexpr std::size_t HeaderEnd = 8 + 4 + 4 + 13 + 4;  // signature, then IHDR: length, type, data, CRC
constexpr std::uint32_t LargestText = 4U << 20;

// An uncompressed international text chunk: the text as it is, lines and UTF-8 included (Qt's
// own text chunks fold the lines into one, which an IFS entry cannot survive).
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

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return {};
    return bytes;
}

[[noreturn]] void Unreadable(const std::string& path, const char* why) { throw std::runtime_error(path + ": " + why); }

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

QByteArray PngBytes(const QImage& image, const std::string& ifsText) {
    QByteArray bytes = Encoded(image, "png");
    if (bytes.size() < static_cast<qsizetype>(HeaderEnd) || ifsText.empty()) return bytes;
    const std::string chunk = TextChunk(ifsText);
    bytes.insert(static_cast<qsizetype>(HeaderEnd), chunk.data(), static_cast<qsizetype>(chunk.size()));
    return bytes;
}

void SaveImage(const QImage& image, const std::string& path, const std::string& ifsText) {
    const QByteArray bytes = IsPngName(path) ? PngBytes(image, ifsText) : Encoded(image, "bmp");
    if (bytes.isEmpty()) throw std::runtime_error("Stream write error: " + path);
    SaveFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string IfsTextOfPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Unreadable(path, "non si può leggere");
    std::string head(Signature.size(), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != Signature) Unreadable(path, "non è un file PNG");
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
            Unreadable(path, "il PNG è rovinato (un controllo CRC non torna)");
        if (auto text = OurText(type, std::string_view(body).substr(4, length))) return *text;
    }
    throw std::runtime_error(path + ": il PNG non porta le trasformazioni (manca il testo \"" + IfsChunkKey + "\")");
}

QImage ImageOf(const ChaosImage& image) {
    return {image.rgb.data(), image.width, image.height, static_cast<qsizetype>(image.stride), QImage::Format_RGB888};
}
