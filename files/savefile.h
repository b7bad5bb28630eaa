// Writing a whole file where the user asked for it, as the save of both programs does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Writes `bytes` to `path` (the name's bytes as the system takes them):
// - an existing file that is not a regular file (a pipe, a device) gets the bytes and stays what
//   it was;
// - a regular file, or a name not yet taken, is replaced at once by a complete new file made
//   beside it, so that any failure leaves the old file whole; the new one keeps its mode;
// - when its folder is closed to the user (or read-only), a writable file is written in place,
//   once the space for the new bytes is taken; on a full disk or any other fault the old file
//   stays whole, and the message says why and that it was kept;
// - a symbolic link leads to the file it names, and stays a link.
// Throws std::runtime_error "Cannot create file <path>" (with the reason when one is known) when
// the file cannot be opened or put in place, and "Stream write error: <path>" when writing fails.
void SaveFile(const std::string& path, std::string_view bytes);

// A file's bytes made piece by piece while they are written, so that a large file is never held
// whole: the source hands each piece in order to the sink it is given, and returns false when it
// cannot make them all or the sink refused one (the sink returns false once writing fails).
using ByteSink = std::function<bool(std::string_view)>;
using ByteSource = std::function<bool(const ByteSink&)>;

// Writes the source's bytes as SaveFile writes `bytes`, with the same promises. The source is run
// twice when the file must be written in place (its size is reserved first), so it must give the
// same bytes each time.
void SaveFileFrom(const std::string& path, const ByteSource& source);
