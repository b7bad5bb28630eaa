#include "formlook.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

int TitleWidth(const QString& title) {
    // The title bar's font is the window manager's: a bold one a little larger than ours, plus
    // room for the icon and the frame's three buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.2);
    else
        font.setPixelSize(font.pixelSize() * 6 / 5);
    constexpr int Buttons = 160;
    return QFontMetrics(font).horizontalAdvance(title) + Buttons;
}

namespace {

// Widens its dialog when it is shown: a layout made or activated at showing (as the input
// dialog's) sets the least size from the contents and would override a width set before.
class TitleFitter : public QObject {
public:
    explicit TitleFitter(QWidget* dialog) : QObject(dialog), dialog_(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            const int width = TitleWidth(dialog_->windowTitle());
            if (QLayout* layout = dialog_->layout()) {
                layout->setSizeConstraint(QLayout::SetMinimumSize);
                layout->addItem(new QSpacerItem(width - 30, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
            }
            dialog_->setMinimumWidth(std::max(dialog_->minimumWidth(), width));
            dialog_->resize(std::max(dialog_->width(), width), dialog_->height());
            dialog_->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* dialog_;
};

}  // namespace

void FitTitle(QWidget* dialog) { new TitleFitter(dialog); }

QIcon ProgramIcon() {
    QIcon icon(QStringLiteral(":/icons/smiley32.xpm"));
    icon.addFile(QStringLiteral(":/icons/smiley16.xpm"));
    return icon;
}

namespace {
template <typename Widget>
Widget* Placed(Widget* widget, const char* name, QRect geometry) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}
}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->move(at);
    label->adjustSize();  // labels size themselves to their text
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    return Placed(new QLineEdit(text, parent), name, geometry);
}

QPushButton* MakeBitButton(QWidget* parent, const char* name, const QString& caption, const QIcon& glyph,
                           const QString& hint, QRect geometry) {
    auto* button = Placed(new QPushButton(glyph, caption, parent), name, geometry);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAutoDefault(true);  // outside a dialog this only makes Enter click the focused button
    return button;
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QPushButton(caption, parent), name, geometry);
}

void MakeBevel(QWidget* parent, QRect geometry) {
    Placed(new QFrame(parent), "Bevel1", geometry)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

QRect PlaceBeside(const QRect& main, const QRect& screen, QSize size, QSize minimum) {
    size = size.boundedTo(screen.size()).expandedTo(minimum);
    const int right = screen.right() - main.right(), left = main.left() - screen.left();
    QRect place(QPoint(0, main.top()), size);
    if (right >= minimum.width() || right >= left) {
        place.setWidth(std::max(minimum.width(), std::min(size.width(), right)));
        place.moveLeft(main.right() + 1);
    } else {
        place.setWidth(std::max(minimum.width(), std::min(size.width(), left)));
        place.moveRight(main.left() - 1);
    }
    // Pushed back onto the screen where it runs off, the top-left corner kept on it.
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}

void PlaceBesideParent(QWidget* window, QSize size, QSize minimum) {
    // The frame's edges, as far as the window system has told them.
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect place = PlaceBeside(window->parentWidget()->frameGeometry(), window->screen()->availableGeometry(),
                                    size.grownBy(frame), minimum.grownBy(frame));
    window->resize(place.size().shrunkBy(frame));
    window->move(place.topLeft());
}
