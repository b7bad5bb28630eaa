// What the windows share: the pixel-sized font, the red text, centring, and the builders of
// their absolutely placed components.
#pragma once

#include "pixelfont.h"

#include <QList>
#include <QRect>
#include <QString>

class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Paints a widget's text red (the counter, the column titles).
void MakeRed(QWidget* widget);
void CentreOnScreen(QWidget* window);
// Where a window of `size` opens beside `main` on `screen`: right of it, else left of it,
// shrunk to the room there down to `minimum`; wholly on the screen whenever it fits. Where that
// would cover any of `clear` (the main window's fields and buttons, the other tool windows), as on
// a screen small in device-independent pixels (a scale of 2), it goes where it covers least of
// them: against either edge of the screen, at the top or the bottom.
QRect PlaceBeside(const QRect& main, const QRect& screen, QSize size, QSize minimum, const QList<QRect>& clear = {});
// Places a window (its frame included) beside its parent by PlaceBeside, `size` and `minimum`
// being its own without the frame, clear of the parent's fields and buttons and of the parent's
// other windows shown.
void PlaceBesideParent(QWidget* window, QSize size, QSize minimum);
// At least as wide as its title needs beside the frame's buttons, so that the title shows whole.
void FitTitle(QWidget* dialog);
int TitleWidth(const QString& title);
// The yellow smiling face, 32 x 32 and 16 x 16.
QIcon ProgramIcon();

// A label at its place, sized to its text in its font.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, const QFont& font);
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, QRect geometry);
// A button with a glyph and a tooltip, which Enter (as Space) clicks while it has the focus.
QPushButton* MakeBitButton(QWidget* parent, const char* name, const QString& caption, const QIcon& glyph,
                           const QString& hint, QRect geometry);
// A dialog's button (OK, Cancel) at its place.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
// The sunken frame around a dialog's contents.
void MakeBevel(QWidget* parent, QRect geometry);
