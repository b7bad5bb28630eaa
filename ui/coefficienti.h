// The coefficients dialog: the eighteen coefficients of T1, T2 and T3 as the user types them.
#pragma once

#include "fitview.h"

#include <QDialog>

#include <array>
#include <functional>

class FigureSession;
class QLineEdit;
class QPushButton;

class TOKBottomDlg : public QDialog {
    Q_OBJECT

public:
    // resetFigure is the main window's reset, run after the coefficients are stored.
    explicit TOKBottomDlg(std::function<void()> resetFigure, QWidget* parent = nullptr);

    // Stores the fields in the order a1, b1, ..., f3, each b negated, then resets the figure.
    // Throws at the first field that does not parse, with the fields before it stored.
    void OKBtnClick();
    // The fields show `maps`: each field whose text does not read as its value gets the shortest
    // text that does; a field that already reads right keeps its text as typed.
    void ShowMaps(MapSpan maps);
    // The fields follow the maps that the session's changes (and undo) bring.
    void Follow(const FigureSession* session);

    std::array<QLineEdit*, 18> Edits;  // Edit1 .. Edit18
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> resetFigure_;
};
