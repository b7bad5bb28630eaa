// The figure riding along in a PNG file: a text chunk holding an IFS entry. Bytes only, no image
// library, so that the reader can be tried on any file alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

// The key of the PNG text chunk that holds the figure as an entry of an IFS file.
inline constexpr const char* IfsChunkKey = "tavrel-ifs";
// The key the fractal-flame renderers give the chunk that holds their flame (a <flame> element).
inline constexpr const char* FlameChunkKey = "flam3_genome";

// The signature and the header chunk of a PNG file: the text chunk goes right after them.
inline constexpr std::size_t PngHeaderBytes = 8 + 4 + 4 + 13 + 4;  // signature; IHDR's length, type, data, CRC

// The largest figure text read, stored or inflated: an IFS entry of the largest figure is far
// smaller.
inline constexpr std::uint32_t LargestPngText = 4U << 20;

// The PNG file `png` with `text` in a "tavrel-ifs" chunk right after the header; `png` as it is
// when `text` is empty or `png` is too short to have a header. When `text` is an IFS entry with its
// view, a "flam3_genome" chunk follows with the same figure as a flame, its camera on the picture
// of the header's width.
std::string WithIfsText(std::string_view png, const std::string& text);

// The text of the first "tavrel-ifs" or "flam3_genome" chunk (tEXt, zTXt or iTXt, compressed or
// not) of the PNG file
// read from `in`; the other chunks are passed over with seekg, unread. Throws std::runtime_error,
// in Italian and naming `name`, when it is no PNG, our chunk's CRC does not match or its text does
// not inflate, the text is larger than LargestPngText, or there is no such chunk.
std::string IfsTextOfPngStream(std::istream& in, const std::string& name);

// The same, from the file at `path`: only a regular file is read (a pipe would wait for a writer,
// a device might never end), and opening it never waits.
std::string IfsTextOfPngFile(const std::string& path);
