// The figure's text chunk of a PNG file: any bytes read as a PNG file end with a text or the
// reader's own error, never a crash or a hang; and any text written into a PNG's chunk reads back
// byte for byte, whatever chunks follow it. The input is both the file and the text.
#include "pngtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The signature and header of a 1 x 1 RGB picture, as the image encoder writes them.
constexpr std::string_view Header("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01"
                                  "\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xDE",
                                  33);

std::string ReadBack(const std::string& png) {
    std::istringstream in(png);
    return IfsTextOfPngStream(in, "f.png");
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
        if (ReadBack(png) == bytes) return 0;
        std::fprintf(stderr, "the text read back differs\n");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "the text written does not read back: %s\n", error.what());
    }
    std::abort();
}
