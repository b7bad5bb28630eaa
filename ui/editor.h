// The graphical editor of the maps: the figure as the main window shows it, the maps drawn over
// it as parallelograms to drag, and beside it the contraction factors and the dimensions.
// A drag changes Maps and the coefficients dialog's fields, and shows the figure again on the
// latest position only; the whole drag is one step that can be undone.
#pragma once

#include "figurechange.h"
#include "figure.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class MapHandles;
class QLabel;
class TForm1;
class ZoomedImageView;

class TEditor : public QWidget {
    Q_OBJECT

public:
    explicit TEditor(TForm1* form);

    // The factors, the dimensions and the drawing, from the state in force.
    void Refresh();

    ZoomedImageView* Drawing;
    MapHandles* Handles;
    std::array<QLabel*, 3> Factors;
    std::array<QLabel*, 3> NotContractive;
    QLabel* SimilarityDimension;
    QLabel* BoxDimension;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DragStarted();
    void MapDragged(int map, const TAffineMap& newMap);
    void DragEnded(int map);
    // Stores the latest dragged map and shows the figure; a failure ends the drag.
    void Recompute();

    TForm1* form_;
    // The main window's picture, watched for repaints; compared by address only, since the filter
    // also sees the events of a main window being taken down.
    const QObject* image_;
    QTimer recompute_;
    QTimer refresh_;
    std::optional<std::pair<int, TAffineMap>> pending_;
    std::optional<FigureSettings> before_;
};
