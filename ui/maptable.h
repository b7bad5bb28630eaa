// The maps as a table beside the editor's drawing: one row per map (T1..TK), the coefficients a..f
// as the coefficients dialog shows them (b as typed) and the weight p, with the locale's
// separator. A cell holds what was typed until Enter applies its row.
#pragma once

#include "figurechange.h"

#include <QTableWidget>

class MapTable : public QTableWidget {
    Q_OBJECT

public:
    explicit MapTable(QWidget* parent);

    // Shows the maps and their weights (WeightsOf); a cell whose text already reads as its value
    // keeps its text as typed.
    void Show(const FigureSettings& settings);
    // `settings` with row `row` as its cells read; a cell that reads as its value changes nothing.
    // A new p gives the weights (those in force until then, WeightsOf, for the other maps).
    // Throws at a cell that is not a number, or a p below zero, with `settings` untouched.
    FigureSettings Applied(int row, const FigureSettings& settings) const;

    QSize sizeHint() const override;

signals:
    // Enter ended the typing in a cell of `row`.
    void rowEntered(int row);

private:
    void SetCell(int row, int column, double value);
};
