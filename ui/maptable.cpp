#include "maptable.h"

#include "fieldtext.h"
#include "ifsentries.h"
#include "maphandles.h"
#include "typedmap.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int WeightColumn = 6, ColourColumn = 7, ColumnWidth = 60, WeightWidth = 70, NarrowestColumn = 24;

// The gradient's colour at `position` (0 to 1), of the figure's palette or the default one.
QColor GradientColour(const FigureSettings& settings, double position) {
    const Palette* palette = FindPalette(settings.look.palette);
    if (!palette) palette = FindPalette(DefaultPalette);
    const auto entry = static_cast<std::size_t>(std::lround(std::clamp(position, 0.0, 1.0) * 255));
    const auto& rgb = palette->colours[entry];
    return {rgb[0], rgb[1], rgb[2]};
}

}  // namespace

MapTable::MapTable(QWidget* parent) : QTableWidget(0, ColourColumn + 1, parent) {
    setObjectName(QStringLiteral("Table"));
    setHorizontalHeaderLabels({"a", "b", "c", "d", "e", "f", "p", tr("colore")});
    horizontalHeaderItem(ColourColumn)->setToolTip(tr("Il posto della trasformazione nella tavolozza, da 0 a 1"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    horizontalHeader()->resizeSection(WeightColumn, WeightWidth);
    horizontalHeader()->resizeSection(ColourColumn, WeightWidth);
    // Every column in view, wider as the table widens.
    horizontalHeader()->setMinimumSectionSize(NarrowestColumn);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Long numbers end in an ellipsis on one line; the whole text shows in the tooltip and while
    // it is edited.
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, [](QTableWidgetItem* cell) {
        if (cell->toolTip() != cell->text()) cell->setToolTip(cell->text());
    });
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Enter commits with SubmitModelCache; Tab and a click elsewhere keep the typing for later.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache && currentRow() >= 0) emit rowEntered(currentRow());
            });
}

QSize MapTable::sizeHint() const {
    // Every column whole, and about eight rows.
    const int width = verticalHeader()->sizeHint().width() + WeightColumn * ColumnWidth + 2 * WeightWidth + 2 * frameWidth() +
                      verticalScrollBar()->sizeHint().width();
    return {width, horizontalHeader()->sizeHint().height() + 8 * verticalHeader()->defaultSectionSize()};
}

void MapTable::SetText(int row, int column, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem(text);
        cell->setToolTip(text);
        setItem(row, column, cell);
    } else if (cell->text() != text) {
        cell->setText(text);
    }
}

void MapTable::SetCell(int row, int column, double value, bool typedKept) {
    const QTableWidgetItem* cell = item(row, column);
    if (typedKept && cell && ReadsAs(cell->text(), value)) return;
    SetText(row, column, FieldText(value));
}

QString MapTable::WeightText(const FigureSettings& settings, int map) {
    const auto k = static_cast<std::size_t>(map);
    if (settings.weights.size() == settings.maps.size()) return FieldText(settings.weights[k]);
    const int units = WeightUnits(settings.maps)[k];
    return QStringLiteral("%1%2%3")
        .arg(units / 10000)
        .arg(QLatin1Char(DecimalSeparator()))
        .arg(units % 10000, 4, 10, QLatin1Char('0'));
}

void MapTable::ShowRow(int row, const FigureSettings& settings) {
    if (row < 0 || row >= rowCount() || static_cast<std::size_t>(row) >= settings.maps.size()) return;
    for (int field = 0; field < WeightColumn; ++field)
        SetCell(row, field, TypedValue(settings.maps[static_cast<std::size_t>(row)], field), false);
    SetText(row, WeightColumn, WeightText(settings, row));
    ShowColour(row, settings, false);
}

void MapTable::ShowColour(int row, const FigureSettings& settings, bool typedKept) {
    const double position = TintsOf(settings)[static_cast<std::size_t>(row)].position;
    SetCell(row, ColourColumn, position, typedKept);
    // A swatch of the colour in force beside the number.
    item(row, ColourColumn)->setData(Qt::DecorationRole, GradientColour(settings, position));
}

void MapTable::Show(const FigureSettings& settings) {
    const int count = static_cast<int>(settings.maps.size());
    const int before = rowCount();
    setRowCount(count);
    for (int k = before; k < count; ++k) {
        auto* name = new QTableWidgetItem(QStringLiteral("T%1").arg(k + 1));
        name->setForeground(MapHandles::MapColor(k));
        setVerticalHeaderItem(k, name);
    }
    for (int k = 0; k < count; ++k) {
        for (int field = 0; field < WeightColumn; ++field)
            SetCell(k, field, TypedValue(settings.maps[static_cast<std::size_t>(k)], field));
        // The weight shown is the one saved, which may differ from the weight drawn with: a typed
        // p that reads as the shown one changes nothing.
        if (const QTableWidgetItem* cell = item(k, WeightColumn); !cell || cell->text() != WeightText(settings, k))
            SetText(k, WeightColumn, WeightText(settings, k));
        ShowColour(k, settings, true);
    }
}

FigureSettings MapTable::Applied(int row, const FigureSettings& settings) const {
    const auto k = static_cast<std::size_t>(row);
    if (row < 0 || k >= settings.maps.size()) throw std::out_of_range("no such map");
    auto read = [this, row](int column) {
        const QTableWidgetItem* cell = item(row, column);
        return ParseNumber(cell ? cell->text().toStdString() : std::string());
    };
    FigureSettings applied = settings;
    // A cell that still reads as its value keeps it to the bit (the start-up b is held as +0).
    for (int field = 0; field < WeightColumn; ++field)
        if (const QTableWidgetItem* cell = item(row, field); !cell || !ReadsAs(cell->text(), TypedValue(settings.maps[k], field)))
            StoreTyped(applied.maps[k], field, read(field));
    // A new place in the gradient gives every map its place (spread evenly until then).
    std::vector<MapTint> tints = TintsOf(settings);
    if (const QTableWidgetItem* cell = item(row, ColourColumn); cell && !ReadsAs(cell->text(), tints[k].position)) {
        const double position = read(ColourColumn);
        if (!(position >= 0 && position <= 1))
            throw std::runtime_error(tr("Il colore deve essere un numero da 0 a 1").toStdString());
        tints[k].position = position;
        applied.look.tints = tints;
    }
    // The p shown (as saved) left as it is keeps the weights as they are.
    if (const QTableWidgetItem* cell = item(row, WeightColumn); cell && cell->text() == WeightText(settings, row))
        return applied;
    const double weight = read(WeightColumn);
    std::vector<double> weights = WeightsOf(settings);
    if (weight == weights[k]) return applied;
    if (!(weight >= 0) || !std::isfinite(weight))
        throw std::runtime_error(tr("Il peso p deve essere un numero non negativo").toStdString());
    weights[k] = weight;
    applied.weights = weights;
    return applied;
}
