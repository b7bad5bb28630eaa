// Numbers as the user reads and types them, with the locale's decimal separator.
#pragma once

#include <string>

// The first character of LC_NUMERIC's decimal point, read afresh at every call; '.' if unreadable.
char DecimalSeparator();

// General format with two significant digits ("0,5", "-1,3", "1E2", "1,2E4").
std::string FormatBound(double value, char separator = DecimalSeparator());

// Text to extended precision, correctly rounded. Accepts: leading spaces, a sign, digits with
// an optional separator and fraction, an optional exponent, trailing spaces. Anything else
// throws "'<text>' is not a valid floating point value".
long double TextToExtended(const std::string& text, char separator = DecimalSeparator());

// TextToExtended stored as a double; "Floating point overflow" beyond the double range.
double ParseNumber(const std::string& text, char separator = DecimalSeparator());

// The shortest text that ParseNumber reads back as exactly `value` (finite), with the given
// separator: "0,5", "-1,25", "1E-5", "-0".
std::string ShortestText(double value, char separator = DecimalSeparator());
