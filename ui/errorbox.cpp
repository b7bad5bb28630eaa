/*
 * Translates a message and ends it with a full stop, then hands it to the installed presenter or,
 * when there is none, to a modal box that blocks until it is closed.
 */
#include "errorbox.h"

#include "errortext.h"
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// A local static is built at first use, whatever the order of static initialisation.
ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}
}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowError(const QString& message) {
    const QString shown = QString::fromStdString(WithFullStop(TranslatedMessage(message).toStdString()));
    if (Presenter()) {
        Presenter()(shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", ApplicationTitle), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
