// The figure riding along in a PNG file: an uncompressed text chunk holding an IFS entry. Bytes
// only, no image library, so that the reader can be tried on any file alone.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// The key of the PNG text chunk that holds the figure as an entry of an IFS file.
inline constexpr const char* IfsChunkKey = "tavrel-ifs";

// The signature and the header chunk of a PNG file: the text chunk goes right after them.
inline constexpr std::size_t PngHeaderBytes = 8 + 4 + 4 + 13 + 4;  // signature; IHDR's length, type, data, CRC

// The PNG file `png` with `text` in a "tavrel-ifs" chunk right after the header; `png` as it is
// when `text` is empty or `png` is too short to have a header.
std::string WithIfsText(std::string_view png, const std::string& text);

// The text of the first "tavrel-ifs" chunk of the PNG file read from `in`. Throws
// std::runtime_error, in Italian and naming `name`, when it is no PNG, a text chunk's CRC does
// not match or it carries no such chunk.
std::string IfsTextOfPngStream(std::istream& in, const std::string& name);
