// What every window shares: the pixel-sized sans-serif font and centring on the screen.
#pragma once

#include <QFont>

class QWidget;

// The platform's sans-serif at a height in pixels, not rescaled with the screen's font size.
QFont PixelFont(int pixels, bool bold = false);
// Paints a widget's text red (the counter, the column titles).
void MakeRed(QWidget* widget);
void CentreOnScreen(QWidget* window);
