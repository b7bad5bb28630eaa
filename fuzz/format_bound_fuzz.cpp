// Any finite double, written under both separators: two significant digits, fixed notation for
// 0.d1d2 x 10^E with -3 <= E <= 2 and scientific otherwise, and the text reads back to the value
// rounded to those two digits.
#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, double value, char separator, const std::string& text) {
    std::fprintf(stderr, "%s\n  value %.17g (%a), separator '%c', text '%s'\n", what, value, value, separator,
                 text.c_str());
    std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The magnitude cut to two significant digits d1.d2 x 10^exponent, from its 18-digit decimal form,
// the third digit rounding away from zero.
struct TwoDigits {
    int d1, d2;
    int exponent;
};

TwoDigits RoundToTwo(double magnitude) {
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));  // d.ddddddddddddddddde±xx
    const char* e = s.data() + s.find('e') + 1;
    if (*e == '+') ++e;  // from_chars takes a minus sign only
    int exponent = 0;
    std::from_chars(e, s.data() + s.size(), exponent);
    int two = (s[0] - '0') * 10 + (s[2] - '0') + (s[3] >= '5' ? 1 : 0);
    if (two == 100) {
        two = 10;
        ++exponent;
    }
    return {two / 10, two % 10, exponent};
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// Fixed: "0" or an integer without leading zeros, then the separator and a fraction not ending in
// 0, if any; at most two significant digits. Scientific: one digit 1-9, the separator and one
// digit 1-9 if any, 'E', a minus sign if negative, and a non-zero exponent without leading zeros.
bool IsFixed(std::string_view body, char separator) {
    const std::size_t point = body.find(separator);
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : body.substr(point + 1);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    for (char c : whole)
        if (!IsDigit(c)) return false;
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
    for (char c : fraction)
        if (!IsDigit(c)) return false;
    if (whole == "0" && fraction.empty()) return false;  // only zero itself is "0"
    std::string digits = std::string(whole) + std::string(fraction);
    digits.erase(0, digits.find_first_not_of('0'));
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits.size() <= 2;
}

bool IsScientific(std::string_view body, char separator) {
    const std::size_t e = body.find('E');
    if (e == std::string_view::npos) return false;
    const std::string_view mantissa = body.substr(0, e);
    std::string_view exponent = body.substr(e + 1);
    const bool oneDigit = mantissa.size() == 1 && mantissa[0] >= '1' && mantissa[0] <= '9';
    const bool twoDigits = mantissa.size() == 3 && mantissa[0] >= '1' && mantissa[0] <= '9' &&
                           mantissa[1] == separator && mantissa[2] >= '1' && mantissa[2] <= '9';
    if (!oneDigit && !twoDigits) return false;
    if (!exponent.empty() && exponent[0] == '-') exponent.remove_prefix(1);
    if (exponent.empty() || exponent[0] < '1' || exponent[0] > '9') return false;
    for (char c : exponent)
        if (!IsDigit(c)) return false;
    return true;
}

void Check(double value, char separator) {
    const std::string text = FormatBound(value, separator);
    if (value == 0) {
        if (text != "0") Fail("zero is not written as 0", value, separator, text);
        return;
    }
    const bool negative = value < 0;
    if (negative != (!text.empty() && text[0] == '-')) Fail("the sign is wrong", value, separator, text);
    const std::string_view body = std::string_view(text).substr(negative ? 1 : 0);

    const TwoDigits two = RoundToTwo(std::fabs(value));
    // value = 0.d1d2 x 10^E with E = exponent + 1: fixed for -3 <= E <= 2.
    const bool fixed = two.exponent >= -4 && two.exponent <= 1;
    if (fixed && !IsFixed(body, separator)) Fail("expected fixed notation", value, separator, text);
    if (!fixed && !IsScientific(body, separator)) Fail("expected scientific notation", value, separator, text);

    char expected[32];
    std::snprintf(expected, sizeof expected, "%s%d.%de%d", negative ? "-" : "", two.d1, two.d2, two.exponent);
    const long double reference = strtold_l(expected, nullptr, CLocale());
    long double readBack = 0;
    try {
        readBack = TextToExtended(text, separator);
    } catch (const std::exception&) {
        Fail("the text does not read back", value, separator, text);
    }
    if (readBack != reference) Fail("the text does not read back to the value rounded to two digits", value, separator, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) return 0;
    Check(value, '.');
    Check(value, ',');
    return 0;
}
