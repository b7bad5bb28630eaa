#include "imagefile.h"

#include "pngtext.h"
#include "savefile.h"

#include <QIODevice>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

bool IsPngName(const std::string& path) {
    constexpr std::string_view suffix = ".png";
    return path.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

namespace {

// The image writer's bytes handed on to a sink as they come, so that no encoded copy of a large
// picture is held; a PNG gets the figure's text chunk right after its header.
class SinkDevice : public QIODevice {
public:
    SinkDevice(const ByteSink& put, std::string chunkText) : put_(put), text_(std::move(chunkText)) {
        open(QIODevice::WriteOnly);
    }
    bool isSequential() const override { return true; }
    // What is still held goes out (a header too short to take the chunk); false when any piece failed.
    bool Finish() {
        if (!head_.empty()) ok_ = ok_ && put_(head_);
        head_.clear();
        return ok_;
    }

protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    // Once a piece fails the rest is dropped, and the encoder is told every byte went: a write
    // error it saw would be printed by the image library in its own words, before ours.
    qint64 writeData(const char* data, qint64 size) override {
        std::string_view bytes(data, static_cast<std::size_t>(size));
        if (!text_.empty()) {
            const std::size_t taken = std::min(bytes.size(), PngHeaderBytes - head_.size());
            head_.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            if (head_.size() < PngHeaderBytes) return size;
            ok_ = ok_ && put_(WithIfsText(head_, text_));
            head_.clear();
            text_.clear();
        }
        ok_ = ok_ && (bytes.empty() || put_(bytes));
        return size;
    }

private:
    const ByteSink& put_;
    std::string text_;  // the chunk's text, until it is written
    std::string head_;
    bool ok_ = true;
};

bool Encoded(const QImage& image, const char* format, const std::string& chunkText, const ByteSink& put) {
    SinkDevice device(put, chunkText);
    QImageWriter writer(&device, format);
    return writer.write(image) && device.Finish();
}

// The dots per metre the image library writes for a picture at 96 dots per inch.
constexpr std::uint32_t ScreenDotsPerMetre = 3780;

void PutLittleEndian(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i) & 0xFF);
}

// A 24-bit BMP as the image library writes one, the rows from the bottom up, one at a time.
bool WriteBmp(const ChaosImage& image, const ByteSink& put) {
    const auto rowBytes = static_cast<std::uint32_t>(image.stride);
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    std::array<std::uint8_t, 54> header{'B', 'M'};
    PutLittleEndian(&header[2], 54 + pixelBytes);
    PutLittleEndian(&header[10], 54);
    PutLittleEndian(&header[14], 40);
    PutLittleEndian(&header[18], static_cast<std::uint32_t>(image.width));
    PutLittleEndian(&header[22], static_cast<std::uint32_t>(image.height));
    header[26] = 1;   // planes
    header[28] = 24;  // bits a pixel
    PutLittleEndian(&header[34], pixelBytes);
    PutLittleEndian(&header[38], ScreenDotsPerMetre);
    PutLittleEndian(&header[42], ScreenDotsPerMetre);
    if (!put(std::string_view(reinterpret_cast<const char*>(header.data()), header.size()))) return false;
    std::string row(image.stride, '\0');
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* rgb = image.rgb.data() + static_cast<std::size_t>(y) * image.stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(image.width) * 3; x += 3) {
            row[x] = static_cast<char>(rgb[x + 2]);
            row[x + 1] = static_cast<char>(rgb[x + 1]);
            row[x + 2] = static_cast<char>(rgb[x]);
        }
        if (!put(row)) return false;
    }
    return true;
}

}  // namespace

QByteArray PngBytes(const QImage& image, const std::string& ifsText) {
    QByteArray bytes;
    const ByteSink append = [&bytes](std::string_view piece) {
        bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
        return true;
    };
    if (!Encoded(image, "png", ifsText, append)) return {};
    return bytes;
}

void SaveImage(const QImage& image, const std::string& path, const std::string& ifsText, SaveTarget kind) {
    const bool png = IsPngName(path);
    SaveFileFrom(
        path, [&](const ByteSink& put) { return Encoded(image, png ? "png" : "bmp", png ? ifsText : "", put); }, kind);
}

QImage FileImageOf(const ChaosImage& image, int bits) {
    const bool alpha = !image.alpha.empty();
    if (!alpha && bits != 16) return ImageOf(image);
    const std::size_t w = static_cast<std::size_t>(image.width);
    if (bits != 16) {
        QImage out(image.width, image.height, QImage::Format_RGBA8888);
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* rgb = image.rgb.data() + static_cast<std::size_t>(y) * image.stride;
            const std::uint8_t* a = image.alpha.data() + static_cast<std::size_t>(y) * w;
            uchar* line = out.scanLine(y);
            for (std::size_t x = 0; x < w; ++x) {
                line[x * 4] = rgb[x * 3], line[x * 4 + 1] = rgb[x * 3 + 1], line[x * 4 + 2] = rgb[x * 3 + 2];
                line[x * 4 + 3] = a[x];
            }
        }
        return out;
    }
    QImage out(image.width, image.height, alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<std::uint16_t*>(out.scanLine(y));
        const std::size_t first = static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            if (!image.deep.empty()) {
                for (std::size_t l = 0; l < 4; ++l) line[x * 4 + l] = image.deep[(first + x) * 4 + l];
            } else {
                const std::uint8_t* rgb = image.rgb.data() + static_cast<std::size_t>(y) * image.stride + x * 3;
                for (std::size_t l = 0; l < 3; ++l) line[x * 4 + l] = static_cast<std::uint16_t>(rgb[l] * 257);
                line[x * 4 + 3] = alpha ? static_cast<std::uint16_t>(image.alpha[first + x] * 257) : 0xFFFF;
            }
        }
    }
    return out;
}

void SaveChaosImage(const ChaosImage& image, const std::string& path, const std::string& ifsText, int bits) {
    if (IsPngName(path)) return SaveImage(FileImageOf(image, bits), path, ifsText);
    SaveFileFrom(path, [&image](const ByteSink& put) { return WriteBmp(image, put); });
}

std::string IfsTextOfPng(const std::string& path) { return IfsTextOfPngFile(path); }

QImage ImageOf(const ChaosImage& image) {
    return {image.rgb.data(), image.width, image.height, static_cast<qsizetype>(image.stride), QImage::Format_RGB888};
}
