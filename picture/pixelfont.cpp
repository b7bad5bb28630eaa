/*
 * Asks Qt for a generic family, the style hint steering substitution.
 */
#include "pixelfont.h"

QFont PixelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
