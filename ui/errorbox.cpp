#include "errorbox.h"

#include "errortext.h"

#include <QApplication>
#include <QMessageBox>

namespace {
ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}
}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowError(const QString& message) {
    const QString shown = QString::fromStdString(WithFullStop(message.toStdString()));
    if (Presenter()) {
        Presenter()(shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
