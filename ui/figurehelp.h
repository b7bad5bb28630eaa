// Figura > Guida (and F1): the manual's pages on the windows, in a window of its own beside the
// main one, so that the Info dialog stays as it is. The pages are the Markdown manual installed
// with the program; their links lead to the rest of the manual.
#pragma once

#include <QDialog>

class QTextBrowser;

class TFigureHelp : public QDialog {
    Q_OBJECT

public:
    explicit TFigureHelp(QWidget* parent);

    // The folder of the manual's pages: share/help/en/tavrel/manual beside the program's folder
    // once installed, or inside the build folder; empty when neither is there.
    static QString ManualFolder();
    // The page the window opens on.
    static constexpr const char* FirstPage = "windows.md";

    QTextBrowser* Text;
};
