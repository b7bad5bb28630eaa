// Figura > File recenti: the last files opened or saved, the latest first, with Ctrl+1 to Ctrl+8.
// A file no longer there is greyed; "Rimuovi i file mancanti" takes such files off the list.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;

class RecentFiles : public QObject {
    Q_OBJECT

public:
    // Fills `menu`; `open` opens a file chosen from it.
    RecentFiles(QMenu* menu, std::function<void(const QString&)> open, QObject* parent);

    // A file just opened or saved goes first.
    void Add(const QString& path);
    // The menu again from the list kept, each file looked at now.
    void Refresh();

    // One item a place, hidden while the list is shorter.
    QList<QAction*> Items;
    QAction* Empty;
    QAction* RemoveMissing;
    QAction* Clear;

private:
    QMenu* menu_;
    std::function<void(const QString&)> open_;
};
