/*
 * Turns doubles into text and typed text back into doubles, with the decimal separator passed in.
 * Reading has one path: the text is checked, rebuilt with '.' as its point, converted in the C
 * locale to extended precision and then narrowed to a double. Writing the shortest text relies on
 * that path, since a candidate is read back and returned only if it gives the same value. The
 * two-digit format stands apart and rounds the printed decimal digits itself.
 */
#include "numbertext.h"

#include "figuretypes.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>

char DecimalSeparator() {
    const std::lconv* conv = std::localeconv();
    if (conv && conv->decimal_point && conv->decimal_point[0]) return conv->decimal_point[0];
    return '.';
}

std::string FormatBound(double value, char separator) {
    if (value == 0) return "0";
    // 18 significant digits of the magnitude: d.ddddddddddddddddde±xx (the point may be
    // the locale's, so only the digits are read).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    // 0.5 prints as 5.0...e-01, giving exponent 0, so the kept digits directly follow the point.
    int exponent = std::atoi(p + 1) + 1;  // value = 0.d1d2... x 10^exponent

    int two = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (digits[2] >= '5') ++two;
    // 99.6 gives 99, rounded up to 100; it is held as 10 with the exponent raised from 2 to 3, so
    // the result is "1E2".
    if (two == 100) {
        two = 10;
        ++exponent;
    }
    std::string kept{char('0' + two / 10), char('0' + two % 10)};
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

    std::string out = value < 0 ? "-" : "";
    // 0.00012 has exponent -3 and stays plain, "0,00012"; 0.000012 has -4 and becomes "1,2E-5".
    if (exponent >= -3 && exponent <= 2) {
        if (exponent <= 0) {
            out += '0';
            out += separator;
            out.append(-exponent, '0');
            out += kept;
        } else {
            std::string whole = kept.substr(0, std::min<std::size_t>(exponent, kept.size()));
            // Puts back zeros stripped from the kept digits: 50 has kept "5" and exponent 2.
            whole.append(exponent - whole.size(), '0');
            out += whole;
            if (kept.size() > static_cast<std::size_t>(exponent)) {
                out += separator;
                out += kept.substr(exponent);
            }
        }
    } else {
        out += kept[0];
        if (kept.size() > 1) {
            out += separator;
            out += kept[1];
        }
        out += 'E';
        out += std::to_string(exponent - 1);
    }
    return out;
}

namespace {

[[noreturn]] void RaiseNotANumber(const std::string& text) {
    throw std::runtime_error("'" + text + "' is not a valid floating point value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Made once, on first use, and kept, so that the conversion expects '.' whatever locale the
// program has set.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

}  // namespace

long double TextToExtended(const std::string& text, char separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    std::string canonical;  // in C-locale form, for the correctly rounded conversion
    if (i < n && (text[i] == '+' || text[i] == '-')) canonical += text[i++];

    std::string whole, fraction;
    while (i < n && IsDigit(text[i])) whole += text[i++];
    bool point = false;
    if (i < n && text[i] == separator) {
        point = true;
        ++i;
        while (i < n && IsDigit(text[i])) fraction += text[i++];
    }
    // A separator with no digits around it is enough: "," reads as 0.
    if (whole.empty() && !point) RaiseNotANumber(text);

    int exponent = 0;
    bool negativeExponent = false;
    // An E without digits after it counts as exponent 0, so "2E" reads as 2.
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // A digit is taken only while the exponent so far is below 500.
        while (i < n && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    }
    while (i < n && text[i] == ' ') ++i;
    // This also refuses exponents the loop left unfinished: 1E-4999 is taken whole, but 1E-5000
    // stops at 500 and the remaining 0 throws.
    if (i != n) RaiseNotANumber(text);

    canonical += whole.empty() ? "0" : whole;
    canonical += '.';
    canonical += fraction.empty() ? "0" : fraction;
    canonical += negativeExponent ? "e-" : "e";
    canonical += std::to_string(exponent);

    const long double value = strtold_l(canonical.c_str(), nullptr, CLocale());
    // Only overflow is refused; a magnitude too small for the format passes as zero or a
    // subnormal.
    if (std::isinf(value)) RaiseNotANumber(text);  // beyond the extended range
    return value;
}

double ParseNumber(const std::string& text, char separator) {
    return StoreDouble(TextToExtended(text, separator));
}

std::string ShortestText(double value, char separator) {
    // ParseNumber rounds twice (to extended, then to double), so the shortest text of the double
    // is checked, and more digits are taken where the two roundings part.
    for (int digits = 0; digits <= 17; ++digits) {
        char buf[64];
        const auto [end, error] = digits == 0 ? std::to_chars(buf, buf + sizeof buf, value)
                                              : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
        if (error != std::errc()) continue;
        std::string text(buf, end);
        if (const std::size_t e = text.find('e'); e != std::string::npos) {
            // "1e-05" reads as the user writes it: "1E-5".
            std::string exponent = text.substr(e + 1);
            const bool minus = exponent[0] == '-';
            exponent.erase(0, exponent.find_first_not_of("+-"));
            // Leading zeros go but one digit stays: "05" becomes "5".
            exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
            text.resize(e);
            text += minus ? "E-" : "E";
            text += exponent;
        }
        if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = separator;
        // A candidate that ParseNumber rejects is passed over like one that reads back
        // differently.
        try {
            const double back = ParseNumber(text, separator);
            // -0 == 0 holds, so the sign bit is compared too.
            if (back == value && std::signbit(back) == std::signbit(value)) return text;
        } catch (const std::runtime_error&) {
        }
        if (digits == 0) digits = 1;  // next: the general format from 2 digits on
    }
    return std::to_string(value);  // not reached for a finite value
}
