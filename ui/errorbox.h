// The error box: every error that ends a command is shown here, and nowhere else.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <functional>

// The application's title: the error box's caption. It is not the display name Qt knows of,
// which the X11 windows would get appended to their own titles.
inline constexpr char ApplicationTitle[] = QT_TRANSLATE_NOOP("ErrorBox", "Tavrel - generatore di frattali");

// A modal box with the error icon, one OK button, the application title as caption and the
// message with the full-stop rule of WithFullStop (errortext.h).
// Tests replace it to capture the message; an empty presenter restores the box.
using ErrorPresenter = std::function<void(const QString& shownMessage)>;
void SetErrorPresenter(ErrorPresenter presenter);
void ShowError(const QString& message);

// Runs a command; an error ends it there and is shown. No exception reaches Qt's event loop.
template <typename Command>
void Guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QCoreApplication::translate("ErrorBox", "Errore sconosciuto"));
    }
}
