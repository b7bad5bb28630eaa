#include "filedrop.h"

#include "errorbox.h"
#include "figuretools.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

FileDrop::FileDrop(std::function<void(const QString&)> open, QObject* parent) : QObject(parent), open_(std::move(open)) {
    setObjectName(QStringLiteral("FileDrop"));
    for (QWidget* window : QApplication::topLevelWidgets()) window->setAcceptDrops(true);
    qApp->installEventFilter(this);
}

QString FileDrop::Refusal(const QMimeData* data, QString* path) {
    const QString kinds = tr("un file di trasformazioni (.ifs, .flame) o un'immagine PNG che le contiene");
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return tr("Qui si può trascinare solo %1.").arg(kinds);
    const QList<QUrl> urls = data->urls();
    if (urls.size() > 1) return tr("Si può aprire un file alla volta: ne sono stati trascinati %1.").arg(urls.size());
    const QUrl& url = urls.first();
    if (!url.isLocalFile()) return tr("\u00AB%1\u00BB non è un file di questo computer.").arg(url.toDisplayString());
    const QString file = url.toLocalFile();
    const QFileInfo info(file);
    if (info.isDir()) return tr("\u00AB%1\u00BB è una cartella: si può aprire solo %2.").arg(info.fileName(), kinds);
    if (!IsFigureFileName(file)) return tr("\u00AB%1\u00BB non si può aprire: si può aprire solo %2.").arg(info.fileName(), kinds);
    *path = file;
    return {};
}

namespace {

// The file dialogs take dropped files themselves; a window waiting on a modal dialog gets none.
bool Ours(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && !qobject_cast<QFileDialog*>(widget->window());
}

}  // namespace

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Every window takes drops, even where none of its parts does.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow() && !widget->acceptDrops())
            widget->setAcceptDrops(true);
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Text dragged onto a field goes into it as ever; files and whatever reaches a window
        // itself are ours, so that a refusal can say why.
        if (!Ours(watched) || (!drag->mimeData()->hasUrls() && !static_cast<QWidget*>(watched)->isWindow())) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!Ours(watched) || (!drop->mimeData()->hasUrls() && !static_cast<QWidget*>(watched)->isWindow())) return false;
        QString path;
        QString refusal = Refusal(drop->mimeData(), &path);
        // A file opened under a dialog that waits for an answer would change the figure behind it.
        if (const QWidget* modal = QApplication::activeModalWidget(); modal && refusal.isEmpty())
            refusal = tr("Prima si chiuda la finestra \u00AB%1\u00BB, poi si trascini il file.").arg(modal->windowTitle());
        if (refusal.isEmpty()) drop->acceptProposedAction();
        else drop->ignore();
        // After the drop: the window system's drag ends first, then the file opens or the box shows.
        QTimer::singleShot(0, this, [this, refusal, path] {
            if (refusal.isEmpty()) open_(path);
            else ShowError(refusal);
        });
        return true;
    }
    default: return false;
    }
}
