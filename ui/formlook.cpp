#include "formlook.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

QFont PixelFont(int pixels, bool bold) {
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void MakeRed(QWidget* widget) {
    // A style sheet, not the palette: under X the platform's palette replaces a child's colours.
    widget->setStyleSheet(QStringLiteral("color: #ff0000;"));
}

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
