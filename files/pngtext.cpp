#include "pngtext.h"

#include "checkedopen.h"

#include "errortext.h"
#include "flamefile.h"
#include "ifsentries.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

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

[[noreturn]] void Unreadable(const std::string& name, const std::string& why) { throw std::runtime_error(name + ": " + why); }
[[noreturn]] void Broken(const std::string& name, const char* what) {
    Unreadable(name, std::string("il PNG \u00E8 rovinato (") + what + ")");
}
[[noreturn]] void TooLarge(const std::string& name) {
    Unreadable(name, std::string("il testo \"") + IfsChunkKey + "\" \u00E8 troppo grande (pi\u00F9 di " +
                         std::to_string(LargestPngText >> 20) + " MiB)");
}

// A PNG keyword is 1 to 79 bytes and ends with a NUL.
constexpr std::uint32_t KeyBytes = 80;
// Chunks looked at before giving up: a picture of the largest size in the encoder's 8 KiB pieces
// has about a hundred thousand.
constexpr std::uint32_t LargestChunkCount = 1U << 20;

bool IsTextChunk(std::string_view type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

// The zlib stream inflated, at most LargestPngText bytes of it.
std::string Inflated(std::string_view packed, const std::string& name) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) Broken(name, "il testo compresso non si legge");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string text;
    char piece[65536];
    int result = Z_OK;
    while (result == Z_OK && text.size() <= LargestPngText) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(piece, sizeof piece - stream.avail_out);
        // No progress possible: the input ended before the stream did.
        if (result == Z_BUF_ERROR) break;
    }
    inflateEnd(&stream);
    if (text.size() > LargestPngText) TooLarge(name);
    if (result != Z_STREAM_END) Broken(name, "il testo compresso non si legge");
    return text;
}

// The text of one of our chunks, whose body (after the key and its NUL) is `body`.
std::string ChunkText(std::string_view type, std::string_view body, const std::string& name) {
    bool compressed = type != "tEXt";
    if (type == "iTXt") {
        if (body.size() < 2 || static_cast<unsigned char>(body[0]) > 1) Broken(name, "un testo non si legge");
        compressed = body[0] == 1;
        if (compressed && body[1] != 0) Broken(name, "un testo \u00E8 compresso in un modo sconosciuto");
        body.remove_prefix(2);
        for (int field = 0; field < 2; ++field) {  // language tag, translated key
            const std::size_t end = body.find('\0');
            if (end == std::string_view::npos) Broken(name, "un testo non si legge");
            body.remove_prefix(end + 1);
        }
    } else if (type == "zTXt") {
        if (body.empty() || body[0] != 0) Broken(name, "un testo \u00E8 compresso in un modo sconosciuto");
        body.remove_prefix(1);
    }
    if (compressed) return Inflated(body, name);
    if (body.size() > LargestPngText) TooLarge(name);
    return std::string(body);
}

// A regular file read through a buffer of its own, at an offset kept here: a skip forward within
// the buffer costs no call, one past it only moves the offset.
class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(int fd) : fd_(fd) {}
    int Error() const { return error_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ssize_t n = 0;
        do n = pread(fd_, buffer_, sizeof buffer_, offset_);
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            if (n < 0) error_ = errno;
            return traits_type::eof();
        }
        offset_ += n;
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(*gptr());
    }
    // Only the skips forward of the chunk reader.
    pos_type seekoff(off_type skip, std::ios_base::seekdir way, std::ios_base::openmode /*which*/) override {
        const off_type held = egptr() - gptr();
        if (way != std::ios_base::cur || skip < 0 || skip > std::numeric_limits<off_t>::max() - offset_)
            return pos_type(off_type(-1));
        if (skip <= held) {
            gbump(static_cast<int>(skip));
        } else {
            offset_ += skip - held;
            setg(buffer_, buffer_, buffer_);
        }
        return pos_type(offset_ - (egptr() - gptr()));
    }

private:
    int fd_;
    int error_ = 0;
    off_t offset_ = 0;  // of the buffer's end in the file
    // The bytes past a chunk's header are mostly skipped, and what is skipped is best not read.
    char buffer_[16384]{};
};

// The flame of an IFS entry with its view, drawn `width` pixels wide; empty for any other text.
std::string FlameOf(const std::string& text, std::uint32_t width) {
    try {
        const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, "png");
        if (entries.size() != 1 || !entries.front().view || width < 2 || width > 100000) return {};
        const IfsEntry entry = ParseIfsEntryAt(text, "png", entries.front());
        return FlameEntryText(entries.front().name, {entry.maps, entry.weights, *entry.view},
                              static_cast<int>(width) - 1, {}, {0, 0, 255});
    } catch (const std::exception&) {
        return {};
    }
}

// A zTXt chunk, as the flame renderers write theirs.
std::string CompressedChunk(const char* key, const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(size);
    const std::string body = "zTXt" + std::string(key) + std::string("\0\0", 2) + packed;
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(body.size() - 4));
    chunk += body;
    PutBigEndian(chunk, Crc32(body));
    return chunk;
}

}  // namespace

std::string WithIfsText(std::string_view png, const std::string& text) {
    std::string out(png);
    if (png.size() < PngHeaderBytes || text.empty()) return out;
    const std::string flame = FlameOf(text, BigEndian(png.data() + 16));
    out.insert(PngHeaderBytes, TextChunk(text) + (flame.empty() ? "" : CompressedChunk(FlameChunkKey, flame)));
    return out;
}

std::string IfsTextOfPngStream(std::istream& in, const std::string& name) {
    std::string head(Signature.size(), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != Signature)
        Unreadable(name, "non \u00E8 un file PNG");
    const std::string key = std::string(IfsChunkKey) + '\0', flameKey = std::string(FlameChunkKey) + '\0';
    std::uint32_t chunks = 0;
    for (char header[8]; in.read(header, sizeof header);) {
        if (++chunks > LargestChunkCount)
            Unreadable(name, "il PNG \u00E8 troppo grande: pi\u00F9 di " + GroupedCount(LargestChunkCount) +
                                 " blocchi senza il testo \"" + IfsChunkKey + "\"");
        const std::uint32_t length = BigEndian(header);
        const std::string_view type(header + 4, 4);
        if (type == "IEND") break;
        // A text chunk's key is read first: another's text, of any size, is passed over unread.
        std::string body(type);
        if (IsTextChunk(type)) {
            body.resize(4 + std::min(length, KeyBytes));
            if (!in.read(body.data() + 4, static_cast<std::streamsize>(body.size() - 4))) break;
        }
        const std::string_view keyed = std::string_view(body).substr(4);
        const std::size_t keyBytes = keyed.starts_with(key) ? key.size() : keyed.starts_with(flameKey) ? flameKey.size() : 0;
        if (keyBytes == 0) {
            const auto rest = static_cast<std::streamoff>(length) + 4 - static_cast<std::streamoff>(body.size() - 4);
            if (!in.seekg(rest, std::ios_base::cur)) break;
            continue;
        }
        // Room for the key, the flags, a language tag and a translated key beside the text.
        if (length > LargestPngText + 4096) TooLarge(name);
        const std::size_t known = body.size();
        body.resize(std::size_t{length} + 8);
        if (!in.read(body.data() + known, static_cast<std::streamsize>(body.size() - known))) break;
        if (Crc32(std::string_view(body).substr(0, length + 4)) != BigEndian(body.data() + length + 4))
            Broken(name, "un controllo CRC non torna");
        return ChunkText(type, std::string_view(body).substr(4 + keyBytes, length - keyBytes), name);
    }
    throw std::runtime_error(name + ": il PNG non porta le trasformazioni (manca il testo \"" + IfsChunkKey + "\" o \"" +
                             FlameChunkKey + "\")");
}

std::string IfsTextOfPngFile(const std::string& path) {
    auto unreadable = [&](int error) { return std::runtime_error(path + ": lettura impossibile: " + SystemReason(error)); };
    const CheckedFile file(
        path,
        [&](const struct stat& info) {
            if (S_ISDIR(info.st_mode)) throw unreadable(EISDIR);
            if (!S_ISREG(info.st_mode)) Unreadable(path, "non \u00E8 un file normale");
        },
        [&](int error) { throw unreadable(error); });
    FileBuffer buffer(file.Fd());
    std::istream in(&buffer);
    try {
        return IfsTextOfPngStream(in, path);
    } catch (const std::runtime_error&) {
        if (buffer.Error() != 0) throw unreadable(buffer.Error());
        throw;
    }
}
