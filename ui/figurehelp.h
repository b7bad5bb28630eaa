// Figura > Guida: how the tools beyond the figure's first commands are used (the editor, the
// Figura items, the detailed view), in a window of its own beside the main one, so that the Info
// dialog stays as it is.
#pragma once

#include <QDialog>

class QTextBrowser;

class TFigureHelp : public QDialog {
    Q_OBJECT

public:
    explicit TFigureHelp(QWidget* parent);

    QTextBrowser* Text;
};
