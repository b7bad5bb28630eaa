// Writing a whole file where the user asked for it, as the save of both programs does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a save may write to: any file (the command line's picture may go to a pipe or a device),
// or only a regular file (the window's saves, which must never wait for a pipe's reader).
enum class SaveTarget { AnyFile, RegularFile };

// Writes `bytes` to `path` (the name's bytes as the system takes them):
// - an existing file that is not a regular file (a pipe, a device) gets the bytes and stays what
//   it was;
// - a regular file, or a name not yet taken, is replaced at once by a complete new file made
//   beside it, so that any failure leaves the old file whole; the new one keeps its mode;
// - when its folder is closed to the user (or read-only), a writable file is written in place,
//   once the space for the new bytes is taken; on a full disk or any other fault the old file
//   stays whole, and the message says why and that it was kept;
// - a symbolic link leads to the file it names, and stays a link;
// - the new file has no name while it is written where the system allows it, so that a program
//   killed on the way leaves nothing; a named one is removed on SIGINT, SIGTERM or SIGHUP (the
//   handler is put where the signal would end the program anyway).
// Throws std::runtime_error "Cannot create file <path>" (with the reason when one is known) when
// the file cannot be opened or put in place, and "Stream write error: <path>" when writing fails;
// an Italian message for an empty name.
void SaveFile(const std::string& path, std::string_view bytes);

// Throws the Italian message SaveFile gives for an empty name, or for a pipe or device when `kind`
// asks a regular file: checked before a long piece of work whose end is the save.
void CheckSaveTarget(const std::string& path, SaveTarget kind);

// A file's bytes made piece by piece while they are written, so that a large file is never held
// whole: the source hands each piece in order to the sink it is given, and returns false when it
// cannot make them all or the sink refused one (the sink returns false once writing fails).
using ByteSink = std::function<bool(std::string_view)>;
using ByteSource = std::function<bool(const ByteSink&)>;

// Writes the source's bytes as SaveFile writes `bytes`, with the same promises; a pipe or a device
// is refused with an Italian message when `kind` asks a regular file. The source is run
// twice when the file must be written in place (its size is reserved first), so it must give the
// same bytes each time.
void SaveFileFrom(const std::string& path, const ByteSource& source, SaveTarget kind = SaveTarget::AnyFile);
