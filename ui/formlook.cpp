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

namespace {

// Pushed back onto the screen where it runs off, the top-left corner kept on it.
QRect OnScreen(QRect place, const QRect& screen) {
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}

QRect Beside(const QRect& main, const QRect& screen, QSize size, QSize minimum) {
    const int right = screen.right() - main.right(), left = main.left() - screen.left();
    QRect place(QPoint(0, main.top()), size);
    if (right >= minimum.width() || right >= left) {
        place.setWidth(std::max(minimum.width(), std::min(size.width(), right)));
        place.moveLeft(main.right() + 1);
    } else {
        place.setWidth(std::max(minimum.width(), std::min(size.width(), left)));
        place.moveRight(main.left() - 1);
    }
    return OnScreen(place, screen);
}

qint64 Covered(const QRect& place, const QList<QRect>& clear) {
    qint64 area = 0;
    for (const QRect& rect : clear) {
        const QRect both = place & rect;
        if (!both.isEmpty()) area += static_cast<qint64>(both.width()) * both.height();
    }
    return area;
}

}  // namespace

QRect PlaceBeside(const QRect& main, const QRect& screen, QSize size, QSize minimum, const QList<QRect>& clear) {
    size = size.boundedTo(screen.size()).expandedTo(minimum);
    QRect best = Beside(main, screen, size, minimum);
    qint64 least = Covered(best, clear);
    if (least == 0) return best;
    // Starting at the screen's left edge or just right of a rectangle to keep clear, as wide as the
    // room up to the next one; or ending at the right edge or just left of one; at the main
    // window's top or at the screen's bottom.
    auto roomRightOf = [&](int x) {
        int room = screen.right() + 1 - x;
        for (const QRect& rect : clear)
            if (rect.left() >= x) room = std::min(room, rect.left() - x);
        return std::max(minimum.width(), std::min(size.width(), room));
    };
    auto roomLeftOf = [&](int x) {
        int room = x + 1 - screen.left();
        for (const QRect& rect : clear)
            if (rect.right() <= x) room = std::min(room, x - rect.right());
        return std::max(minimum.width(), std::min(size.width(), room));
    };
    QList<QRect> candidates;
    for (const int top : {main.top(), screen.bottom() + 1 - size.height()}) {
        candidates << QRect(screen.left(), top, roomRightOf(screen.left()), size.height());
        candidates << QRect(QPoint(0, top), QSize(roomLeftOf(screen.right()), size.height())).translated(screen.right() + 1 - roomLeftOf(screen.right()), 0);
        for (const QRect& rect : clear) {
            candidates << QRect(rect.right() + 1, top, roomRightOf(rect.right() + 1), size.height());
            const int width = roomLeftOf(rect.left() - 1);
            candidates << QRect(rect.left() - width, top, width, size.height());
        }
    }
    for (const QRect& candidate : candidates) {
        const QRect place = OnScreen(candidate, screen);
        if (const qint64 covered = Covered(place, clear); covered < least) {
            best = place;
            least = covered;
        }
    }
    return best;
}

void PlaceBesideParent(QWidget* window, QSize size, QSize minimum) {
    // The frame's edges, as far as the window system has told them.
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    QWidget* parent = window->parentWidget();
    // The parent's fields and buttons, and its other windows on the screen, all in the same
    // device-independent pixels as the screen's geometry.
    QList<QRect> clear;
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (!child->isVisible() || child == window) continue;
        if (child->isWindow()) {
            if (child->parentWidget() == parent) clear << child->frameGeometry();
        } else if (child->window() == parent && (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractButton*>(child))) {
            clear << QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
        }
    }
    const QRect place = PlaceBeside(parent->frameGeometry(), window->screen()->availableGeometry(), size.grownBy(frame),
                                    minimum.grownBy(frame), clear);
    window->resize(place.size().shrunkBy(frame));
    window->move(place.topLeft());
}
