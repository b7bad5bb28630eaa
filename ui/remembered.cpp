/*
 * Keeps window geometry, dialog folders, single values and the recent files in one INI file. Each
 * function opens its own short-lived QSettings through Store, so nothing is cached here between
 * calls. The recent list is changed by reading it whole, editing the copy and writing it back.
 */
#include "remembered.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace remembered {

QString StorePath() {
    // One file whatever the program's name (the tests read what tavrel wrote).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tavrel/tavrel.conf");
}

// The caller owns the object; as a temporary it is destroyed at the end of the statement, which
// writes pending changes to the file.
std::unique_ptr<QSettings> Store() { return std::make_unique<QSettings>(StorePath(), QSettings::IniFormat); }

bool RestoreWindow(QWidget* window, const QString& key) {
    const QByteArray saved = Store()->value(key + QStringLiteral("/geometria")).toByteArray();
    if (saved.isEmpty()) return false;
    // Taken before restoreGeometry, which moves the window at once, so that an off-screen result
    // can be undone below.
    const QRect before = window->geometry();
    if (!window->restoreGeometry(saved)) return false;
    // A screen unplugged since: the window would open where nobody sees it.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(window->frameGeometry())) return true;
    window->setGeometry(before);
    return false;
}

void SaveWindow(const QWidget* window, const QString& key) {
    Store()->setValue(key + QStringLiteral("/geometria"), window->saveGeometry());
}

void FollowFolder(QFileDialog* dialog, const QString& key) {
    const QString entry = QStringLiteral("cartelle/") + key;
    const QString folder = Store()->value(entry).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog->setDirectory(folder);
    // The entry is captured by value because the lambda outlives this call; with the dialog as
    // context, the connection ends with it.
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [entry](const QStringList& files) {
        if (!files.isEmpty()) Store()->setValue(entry, QFileInfo(files.first()).absolutePath());
    });
}

QString Value(const QString& key, const QString& fallback) { return Store()->value(key, fallback).toString(); }

void SetValue(const QString& key, const QString& value) { Store()->setValue(key, value); }

namespace {
const QString RecentKey = QStringLiteral("file_recenti/elenco");
}

QStringList RecentFiles() {
    QStringList files = Store()->value(RecentKey).toStringList();
    // Empty entries go before the cut, so they take no place from real files.
    files.removeAll(QString());
    while (files.size() > RecentCount) files.removeLast();
    return files;
}

void AddRecentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // Removing before prepending moves a known file up: A, B, C with C added becomes C, A, B. With
    // eight others stored, the last one drops off.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentCount) files.removeLast();
    Store()->setValue(RecentKey, files);
}

void RemoveRecentFiles(const QStringList& paths) {
    QStringList files = RecentFiles();
    // Entries are compared as text, so a path must be spelled as RecentFiles returns it; one not
    // in the list changes nothing.
    for (const QString& path : paths) files.removeAll(path);
    Store()->setValue(RecentKey, files);
}

}  // namespace remembered
