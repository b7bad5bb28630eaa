// Small helpers for picture and widget tests: readable Qt strings in failures, the pixels of
// one colour, the tab order.
#pragma once

#include <QString>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <ostream>
#include <set>
#include <utility>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
    *out << " }";
}

// The next widget that Tab moves to: the focus chain also holds widgets that take no focus.
inline QWidget* NextTabStop(QWidget* widget) {
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}

using Pixel = std::pair<int, int>;

inline std::set<Pixel> PixelsOf(const QImage& image, QRgb color) {
    std::set<Pixel> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) found.emplace(x, y);
    return found;
}
