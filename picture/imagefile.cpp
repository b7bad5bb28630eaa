#include "imagefile.h"

#include "pngtext.h"
#include "savefile.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <string_view>

bool IsPngName(const std::string& path) {
    constexpr std::string_view suffix = ".png";
    return path.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return {};
    return bytes;
}

}  // namespace

QByteArray PngBytes(const QImage& image, const std::string& ifsText) {
    QByteArray bytes = Encoded(image, "png");
    if (bytes.isEmpty() || ifsText.empty()) return bytes;
    const std::string png = WithIfsText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), ifsText);
    return {png.data(), static_cast<qsizetype>(png.size())};
}

void SaveImage(const QImage& image, const std::string& path, const std::string& ifsText) {
    const QByteArray bytes = IsPngName(path) ? PngBytes(image, ifsText) : Encoded(image, "bmp");
    if (bytes.isEmpty()) throw std::runtime_error("Stream write error: " + path);
    SaveFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string IfsTextOfPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": non si può leggere");
    return IfsTextOfPngStream(in, path);
}

QImage ImageOf(const ChaosImage& image) {
    return {image.rgb.data(), image.width, image.height, static_cast<qsizetype>(image.stride), QImage::Format_RGB888};
}
