#include "wordnumber.h"

#include "errortext.h"
#include "numbertext.h"

#include <stdexcept>
#include <string_view>

double WordNumber(const std::string& word) {
    const std::string shown = Excerpt(word);
    if (shown == word) return ParseNumber(word, '.');
    try {
        return ParseNumber(word, '.');
    } catch (const std::runtime_error& error) {
        // Only the message that quotes the word changes ("Floating point overflow" quotes none). The
        // excerpt is no number (it holds "\x.." or ends in "…"), so this throws, quoting it.
        if (std::string_view(error.what()).starts_with('\'')) ParseNumber(shown, '.');
        throw;
    }
}
