// The one font of the program's windows and picture text: the platform's sans-serif at a height
// in pixels, not rescaled with the screen's font size.
#pragma once

#include <QFont>

QFont PixelFont(int pixels, bool bold = false);
