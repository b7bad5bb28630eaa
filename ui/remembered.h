// What the program remembers from one run to the next, in the user's configuration folder
// (tavrel/tavrel.conf there): the tool windows' size and place, each file dialog's last folder,
// the detailed view's choices and the recent files. The main window's figure is never kept: every
// run starts from the start-up figure.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QSettings;
class QWidget;

namespace remembered {

// The store, read and written at once by everything in this run.
std::unique_ptr<QSettings> Store();
// Where it lies, for the tests and for a user who looks.
QString StorePath();

// The window's size and place as it was when last hidden. False, leaving it as it is, when there is
// none, or when the place is off every screen now.
bool RestoreWindow(QWidget* window, const QString& key);
void SaveWindow(const QWidget* window, const QString& key);

// The dialog opens in the folder it was last accepted in (when that still exists), and remembers
// the folder of every file it accepts.
void FollowFolder(QFileDialog* dialog, const QString& key);

// A value kept under `key`; `fallback` when none is kept.
QString Value(const QString& key, const QString& fallback);
void SetValue(const QString& key, const QString& value);

// The recent files, the latest first, at most RecentCount; absolute paths.
inline constexpr int RecentCount = 8;
QStringList RecentFiles();
// Puts `path` first (absolute, once).
void AddRecentFile(const QString& path);
void RemoveRecentFiles(const QStringList& paths);

}  // namespace remembered
