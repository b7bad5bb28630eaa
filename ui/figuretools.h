// The Figura menu's tools on the main window: fit the view, the examples, open and save the maps,
// undo and redo. Each change of maps or view ends by showing the figure and is one undo step.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QFileDialog;
class TForm1;
struct Example;

class FigureTools : public QObject {
    Q_OBJECT

public:
    // Fills the examples submenu and connects the Figura items of `form`.
    explicit FigureTools(TForm1* form);

    // The commands; they throw on error, and the menu runs them guarded.
    void FitView();
    void ShowExample(const Example& example);
    void OpenMaps();
    void SaveMaps();
    // Opening and saving without their dialogs: the file (and for saving the entry) already chosen.
    // OpenFile asks for the entry when the file holds several of three maps.
    void OpenFile(const QString& fileName);
    void SaveFile(const QString& fileName, const QString& entryName);

    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;

private:
    // Runs a change and records it as one undo step, also when showing the figure fails midway.
    void Change(const QString& text, const std::function<void()>& change);

    TForm1* form_;
};
