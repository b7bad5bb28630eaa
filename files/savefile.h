// Writing a whole file where the user asked for it, as the save of both programs does.
#pragma once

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
