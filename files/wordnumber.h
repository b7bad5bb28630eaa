// A number typed on the command line or written in a file, with a full stop as the separator.
#pragma once

#include <string>

// ParseNumber(word, '.'), with an Italian message that quotes the word as Excerpt shows it
// ("«abc» non è un numero valido"): a word from a file or an argument may be long or hold bytes
// that a terminal acts on.
double WordNumber(const std::string& word);
