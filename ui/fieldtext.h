// A number as the coefficient fields show it and read it back, with the locale's separator.
#pragma once

#include "numbertext.h"

#include <QString>

#include <exception>

// The shortest text that reads back as `typed`; a zero reads "0" whatever its sign (the start-up
// b is held as +0, which the user types as 0).
inline QString FieldText(double typed) {
    return typed == 0 ? QStringLiteral("0") : QString::fromStdString(ShortestText(typed));
}

// The field's text as OK would read it is `value` (a zero of either sign for a zero).
inline bool ReadsAs(const QString& text, double value) {
    try {
        return ParseNumber(text.toStdString()) == value;
    } catch (const std::exception&) {
        return false;
    }
}
