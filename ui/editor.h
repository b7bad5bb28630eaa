// The graphical editor of the maps: the figure drawn live by the random algorithm at the editor's
// own view (zoomed and panned with the wheel, the middle button or Space, + and -), the maps drawn
// over it as parallelograms to drag, and beside it the buttons that add, copy and remove a map and
// go back to the main window's view, the table of the maps, the contraction factors and the
// dimensions.
// It follows the session's settings; a drag redraws the picture with the dragged map at once,
// applies it through the session, which shows the main window's figure again on the latest
// position only; the whole drag is one step to undo.
#pragma once

#include "figurechange.h"

#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class FigureSession;
class MapHandles;
class MapTable;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class EditorDrawing;

class TEditor : public QWidget {
    Q_OBJECT

public:
    TEditor(FigureSession* session, QWidget* parent);


    EditorDrawing* Drawing;
    MapHandles* Handles;
    QPushButton* Aggiungi;
    QPushButton* Duplica;
    QPushButton* Elimina;
    QPushButton* VistaPrincipale;
    MapTable* Table;
    // One row per map, made as the count first reaches it; rows beyond the count are hidden.
    std::vector<QLabel*> Factors;
    std::vector<QLabel*> NotContractive;
    QLabel* SimilarityDimension;
    QLabel* BoxDimension;
    QLabel* Help;
    // Over the drawing, when the random algorithm cannot draw the maps: why, in red.
    QLabel* Failure;
    // The status line under the side: the plane's x and y under the mouse.
    QLabel* Coordinates;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildDrawing();
    // + and - zoom about the centre, Home goes back to the main view, with the drawing focused.
    void BuildViewKeys();
    void ShowMainView();
    void ShowFailure(const QString& reason);
    // The picture of `settings` with `map` replaced by `moved`.
    void ShowDragged(int map, const TAffineMap& moved);
    QWidget* BuildSide();
    QWidget* BuildPanel();
    QLayout* BuildButtons();
    void AddFactors(QVBoxLayout* side);
    void ShowFactors(const std::vector<double>& factors);
    void ConnectSelection();
    void ConnectDrag();
    void ShowSettings(const FigureSettings& settings);
    void Measure();
    void DragStarted();
    void MapDragged(int map, const TAffineMap& newMap);
    void DragEnded(int map);
    // Escape: the maps as they were before the drag, and no step to undo.
    void DragCancelled();
    // Aggiungi (a copy of the selected map halved about its centre) and Duplica.
    void AddMap(bool halved);
    void RemoveMap();
    void RowEntered(int row);
    // Applies `settings` as one step to undo, then selects `selected`.
    void ChangeMaps(const QString& text, const FigureSettings& settings, int selected);
    // Applies the latest dragged map and shows the figure; a failure ends the drag.
    void Recompute();

    FigureSession* session_;
    QGridLayout* factorRows_ = nullptr;
    std::vector<QLabel*> factorNames_;
    QTimer recompute_;
    QTimer measure_;
    std::optional<FigureSettings> measured_;
    std::optional<std::pair<int, TAffineMap>> pending_;
    std::optional<FigureSettings> before_;
    bool placed_ = false;
};
