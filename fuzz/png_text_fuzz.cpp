// The figure's text chunk of a PNG file: any bytes read as a PNG file end with a text or the
// reader's own error, never a crash or a hang; any text written into a PNG's chunk reads back
// byte for byte, whatever chunks follow it; and so does any text compressed into a zTXt chunk
// (another encoder's way) up to the reader's bound. The input is both the file and the text.
#include "pngtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <zlib.h>

namespace {

// The signature and header of a 1 x 1 RGB picture, as the image encoder writes them.
constexpr std::string_view Header("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01"
                                  "\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xDE",
                                  33);

std::string ReadBack(const std::string& png) {
    std::istringstream in(png);
    return IfsTextOfPngStream(in, "f.png");
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

// The PNG header, then `text` compressed in a zTXt chunk with our key, then `rest`.
std::string WithCompressedText(const std::string& text, const std::string& rest) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                 static_cast<uLong>(text.size())) != Z_OK)
        std::abort();
    packed.resize(size);
    const std::string body = "zTXt" + std::string(IfsChunkKey) + std::string("\0\0", 2) + packed;
    std::string png(Header);
    PutBigEndian(png, static_cast<std::uint32_t>(body.size() - 4));
    png += body;
    PutBigEndian(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return png + rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        ReadBack(bytes);
    } catch (const std::runtime_error&) {
    }
    if (bytes.empty()) return 0;  // an empty text writes no chunk

    // The rest of the file is the same bytes: whatever they hold, the first chunk after the header is ours.
    const std::string png = WithIfsText(std::string(Header) + bytes, bytes);
    try {
        if (ReadBack(png) != bytes) {
            std::fprintf(stderr, "the text read back differs\n");
            std::abort();
        }
        if (ReadBack(WithCompressedText(bytes, bytes)) == bytes) return 0;
        std::fprintf(stderr, "the compressed text read back differs\n");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "the text written does not read back: %s\n", error.what());
    }
    std::abort();
}
