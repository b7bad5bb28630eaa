// How an error's message reads where the user meets it: the error box and tavrel-render's stderr,
// and text from files and arguments as a message may show it on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A full stop is added when the last character comes after '.' in character-code order
// (letters and digits do; ')', ',', '-', ' ' and '.' do not). Works on UTF-8 bytes: a
// non-ASCII last character counts as coming after '.'.
std::string WithFullStop(std::string message);

// Control characters (C0, DEL, C1), the bidirectional controls (U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069), each byte of them, and bytes that are not valid UTF-8 written as "\x1b"; the rest,
// valid UTF-8, as it is. The result never holds a byte that a terminal acts on, nor a NUL.
std::string Printable(std::string_view text);

// The first `limit` characters of the text, Printable, and "…" when some were left out: a word
// quoted from a file of any size stays one short line.
std::string Excerpt(std::string_view text, std::size_t limit = 40);

// "1.565.030": a count as the messages write it, grouped in thousands as Italian writes them.
std::string GroupedCount(std::size_t count);

// "«text»": a word from a file or an argument quoted in a message, as Excerpt shows it.
std::string Quoted(std::string_view text);

// "trovata 1", "trovate 4": a count after its participle, singular or plural.
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

// Why the system refused (an errno value), in Italian for what a user meets reading or writing a
// file; the system's own text for the rare rest.
std::string SystemReason(int error);
