// How an error's message reads where the user meets it: the error box and tavrel-render's stderr.
#pragma once

#include <string>

// A full stop is added when the last character comes after '.' in character-code order
// (letters and digits do; ')', ',', '-', ' ' and '.' do not). Works on UTF-8 bytes: a
// non-ASCII last character counts as coming after '.'.
std::string WithFullStop(std::string message);
