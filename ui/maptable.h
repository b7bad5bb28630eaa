// The maps as a table beside the editor's drawing: one row per map (T1..TK), the coefficients a..f
// as the coefficients dialog shows them (b as typed), the weight p as a saved file holds it and the
// map's place in the palette ("colore", 0 to 1, with a swatch of its colour), with the locale's
// separator. A cell holds what was typed until Enter applies its row. The
// columns share the table's width; each cell's whole text is its tooltip.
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
    // Row `row` as the maps hold it, whatever was typed there.
    void ShowRow(int row, const FigureSettings& settings);
    // The weight p of map `map` as the file saved now would hold it: the weights given, else the
    // area rule in steps of 0,0001.
    static QString WeightText(const FigureSettings& settings, int map);
    // `settings` with row `row` as its cells read; a cell that reads as its value changes nothing.
    // A new p gives the weights (those in force until then, WeightsOf, for the other maps).
    // A new place in the palette gives the look's tints. Throws at a cell that is not a number, a p
    // below zero or a place outside 0 to 1, with `settings` untouched.
    FigureSettings Applied(int row, const FigureSettings& settings) const;

    QSize sizeHint() const override;

signals:
    // Enter ended the typing in a cell of `row`.
    void rowEntered(int row);

private:
    void SetCell(int row, int column, double value, bool typedKept = true);
    void SetText(int row, int column, const QString& text);
    void ShowColour(int row, const FigureSettings& settings, bool typedKept);
};
