// Any text, read under both separators: either the correctly rounded value or the exact message.
#include "numbertext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text, char separator) {
    std::fprintf(stderr, "%s\n  separator '%c', text (%zu bytes): '", what, separator, text.size());
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fprintf(stderr, "'\n");
    std::abort();
}

bool AllDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// The accepted form, written out on its own: spaces, a sign, digits with the separator and more
// digits (at least a digit or the separator), E or e with a sign and digits, spaces. Gives the same
// number in C-locale form, or nothing when the text has another form.
std::optional<std::string> CLocaleForm(std::string_view s, char separator) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);

    std::string out;
    if (s.front() == '+' || s.front() == '-') {
        out += s.front();
        s.remove_prefix(1);
    }
    const std::size_t mark = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, mark);
    if (mantissa.empty()) return std::nullopt;
    const std::size_t point = mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
    if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    // Zeros on both ends keep a lone separator a number and change no value.
    out += '0';
    out += whole;
    out += '.';
    out += fraction;
    out += '0';

    if (mark == std::string_view::npos) return out;
    std::string_view exponent = s.substr(mark + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        sign = exponent.front();
        exponent.remove_prefix(1);
    }
    if (!AllDigits(exponent)) return std::nullopt;
    // Exponent digits are read while the exponent so far is below 500: past the leading zeros, three
    // digits always, a fourth only after a three-digit value below 500, never a fifth.
    const std::size_t lead = exponent.find_first_not_of('0');
    const std::string_view significant = lead == std::string_view::npos ? "" : exponent.substr(lead);
    if (significant.size() > 4 || (significant.size() == 4 && significant.substr(0, 3) >= "500"))
        return std::nullopt;
    out += 'e';
    out += sign;
    out += '0';
    out += exponent;
    return out;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

template <typename T>
bool Identical(T a, T b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

void Check(const std::string& text, char separator) {
    // The reference: glibc's correctly rounded conversion of the C-locale form.
    const std::optional<std::string> form = CLocaleForm(text, separator);
    long double reference = 0;
    bool number = false;  // of the accepted form and within the extended range
    if (form) {
        char* end = nullptr;
        reference = strtold_l(form->c_str(), &end, CLocale());
        if (end != form->c_str() + form->size()) Fail("the reference did not read its own form", text, separator);
        number = !std::isinf(reference);
    }
    // what() is a C string: a text holding a NUL byte shows up to that byte, on both sides.
    const std::string notValidText = "'" + text + "' is not a valid floating point value";
    const std::string_view notValid = notValidText.c_str();

    try {
        const long double value = TextToExtended(text, separator);
        if (!number) Fail("TextToExtended accepted a text that is no number", text, separator);
        if (!Identical(value, reference)) Fail("TextToExtended is not correctly rounded", text, separator);
    } catch (const std::runtime_error& error) {
        if (number) Fail("TextToExtended rejected a number", text, separator);
        if (std::string_view(error.what()) != notValid) Fail("TextToExtended failed with another message", text, separator);
    }

    // ParseNumber stores the extended value as a double; beyond the double range that overflows.
    const double stored = static_cast<double>(reference);
    try {
        const double value = ParseNumber(text, separator);
        if (!number) Fail("ParseNumber accepted a text that is no number", text, separator);
        if (std::isinf(stored)) Fail("ParseNumber gave a value beyond the double range", text, separator);
        if (!Identical(value, stored)) Fail("ParseNumber is not the extended value stored", text, separator);
    } catch (const std::runtime_error& error) {
        if (!number) {
            if (std::string_view(error.what()) != notValid) Fail("ParseNumber failed with another message", text, separator);
        } else {
            if (!std::isinf(stored)) Fail("ParseNumber rejected a number within the double range", text, separator);
            if (std::string_view(error.what()) != "Floating point overflow")
                Fail("ParseNumber's overflow has another message", text, separator);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text, '.');
    Check(text, ',');
    return 0;
}
