// The error box: every error that ends a command is shown here, and nowhere else.
#pragma once

#include <QString>

#include <exception>
#include <functional>

// The message as the box shows it: a full stop is added when the last character comes after
// '.' in character-code order (letters and digits do; ')', ',', '-', ' ' and '.' do not).
QString WithFullStop(const QString& message);

// A modal box with the error icon, one OK button and the application title as caption.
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
        ShowError(QStringLiteral("Errore sconosciuto"));
    }
}
