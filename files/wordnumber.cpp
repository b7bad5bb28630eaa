#include "wordnumber.h"

#include "errortext.h"
#include "numbertext.h"

#include <stdexcept>
#include <string_view>

double WordNumber(const std::string& word) {
    try {
        return ParseNumber(word, '.');
    } catch (const std::runtime_error& error) {
        // The number conversion speaks the window's own words, in English; a number from a file or
        // an argument is told about in Italian. Its one other message is the double's overflow.
        const bool notANumber = std::string_view(error.what()).starts_with('\'');
        throw std::runtime_error(Quoted(word) + (notANumber ? " non è un numero valido" : " è fuori dall'intervallo dei numeri"));
    }
}
