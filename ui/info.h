// The info dialog: a fixed text about the program and how to use it.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TOKinfo : public QDialog {
    Q_OBJECT

public:
    explicit TOKinfo(QWidget* parent = nullptr);

    // The memo's lines, as shown.
    static QStringList Lines();

    void OKBtnClick();

    QPlainTextEdit* Memo;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
