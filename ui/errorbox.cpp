#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}
}  // namespace

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowError(const QString& message) {
    const QString shown = WithFullStop(message);
    if (Presenter()) {
        Presenter()(shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
