// Small helpers for picture and widget tests: readable Qt strings in failures, the pixels of
// one colour, the tab order, the program's windows wired as main() wires them (and the fixture
// that builds them under a chosen locale), answering a modal dialog.
#pragma once

#include "Principale2.h"
#include "coefficienti.h"
#include "detailview.h"
#include "editor.h"
#include "errorbox.h"
#include "info.h"

#include <QApplication>
#include <QString>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <clocale>

#include <ostream>
#include <set>
#include <utility>

// A turn of the mouse wheel by `angle` eighths of a degree (120 a notch) at `at`.
inline void Wheel(QWidget* widget, QPointF at, int angle) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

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

// LC_NUMERIC for a test's life; a base before ProgramWindows, so the windows are built under it
// (the dialog writes its first texts with the locale's separator).
struct NumbersIn {
    explicit NumbersIn(const char* locale) { std::setlocale(LC_NUMERIC, locale); }
    ~NumbersIn() { std::setlocale(LC_NUMERIC, "C"); }
    NumbersIn(const NumbersIn&) = delete;
    NumbersIn& operator=(const NumbersIn&) = delete;
};

// The main window and both dialogs as main() makes them, every error box captured in `errors`.
struct ProgramWindows {
    ProgramWindows() {
        SetErrorPresenter([this](const QString& message) { errors.push_back(message); });
        form.SetDialogs(&coefficients, &info);
        coefficients.Follow(form.Session);
        form.SetEditorMaker([this] { return new TEditor(form.Session, &form); });
        form.SetDetailMaker([this] { return new TDetailView(form.Session, &form); });
    }
    ~ProgramWindows() { SetErrorPresenter(nullptr); }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm1 form;
    TOKBottomDlg coefficients{[this] { form.ResetFigure(); }, &form};
    TOKinfo info{&form};
    QStringList errors;
};

// The fixture of every test that builds the program's windows: the numbers' locale is chosen
// first, so the windows are built under it.
class ProgramWindowsTest : public ::testing::Test, private NumbersIn, protected ProgramWindows {
protected:
    explicit ProgramWindowsTest(const char* locale = "C") : NumbersIn(locale) {}
};

// Runs `answer` on the modal dialog of type Dialog as soon as it is open (it is looked for again
// a few times); fails the test if none opens.
template <typename Dialog = QWidget, typename Answer>
void WhenModalOpens(Answer answer, int tries = 100) {
    QTimer::singleShot(0, [answer, tries] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            answer(dialog);
        else if (tries > 0)
            WhenModalOpens<Dialog>(answer, tries - 1);
        else
            ADD_FAILURE() << "the dialog did not open";
    });
}
