// A file dragged onto any window of the program opens there, as Figura > Apri trasformazioni
// opens it; anything else dropped is refused, and the error box says why.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;

class FileDrop : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application; `open` is called with the dropped file's path once
    // the drop is over.
    FileDrop(std::function<void(const QString&)> open, QObject* parent);

    // The local file that `data` brings and that opens (an empty reason), or the reason to refuse it.
    static QString Refusal(const QMimeData* data, QString* path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};
