// The Figura menu's tools on the main window: fit the view, the examples, open and save the maps,
// through the session. Each change of maps or view ends by showing the figure and is one undo step.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class FigureSession;
class QAction;
class QFileDialog;
class QMenu;
class QWidget;
struct Example;

// Whether OpenFile reads a file of this name (by its suffix): what a drop or the command line may open.
bool IsFigureFileName(const QString& fileName);

// The main window's items the tools answer.
struct FigureItems {
    QMenu* examples;
    QAction* fit;
    QAction* open;
    QAction* save;
    QAction* saveFlame;
};

class FigureTools : public QObject {
    Q_OBJECT

public:
    // Fills the examples submenu and connects the items; the dialogs open over `window`.
    FigureTools(FigureSession* session, QWidget* window, const FigureItems& items);

    // The commands; they throw on error, and the menu runs them guarded.
    void FitView();
    void ShowExample(const Example& example);
    void OpenMaps();
    void SaveMaps();
    // Opening and saving without their dialogs: the file (and for saving the entry) already chosen.
    // OpenFile asks for the entry when the file holds several that open (1 to 100 maps of the plane).
    void OpenFile(const QString& fileName);
    void SaveFile(const QString& fileName, const QString& entryName);
    // The maps, weights, view and colour as a flame entry, its camera the main picture's.
    void SaveFlame();
    void SaveFlameFile(const QString& fileName, const QString& entryName);

    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;
    QFileDialog* FlameDialog;

signals:
    // A file opened or saved, for the recent files.
    void fileUsed(const QString& fileName);

private:
    // A flame file's entry picked and opened.
    void OpenFlame(const QString& fileName, const std::string& text);

    FigureSession* session_;
    QWidget* window_;
};
