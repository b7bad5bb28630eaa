#include "maptable.h"

#include "fieldtext.h"
#include "maphandles.h"
#include "typedmap.h"

#include <QHeaderView>
#include <QScrollBar>

#include <cmath>
#include <stdexcept>

namespace {

constexpr int WeightColumn = 6, ColumnWidth = 60, WeightWidth = 90;

}  // namespace

MapTable::MapTable(QWidget* parent) : QTableWidget(0, WeightColumn + 1, parent) {
    setObjectName(QStringLiteral("Table"));
    setHorizontalHeaderLabels({"a", "b", "c", "d", "e", "f", "p"});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    horizontalHeader()->resizeSection(WeightColumn, WeightWidth);
    // Long numbers end in an ellipsis on one line; the whole text shows while it is edited.
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Enter commits with SubmitModelCache; Tab and a click elsewhere keep the typing for later.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache && currentRow() >= 0) emit rowEntered(currentRow());
            });
}

QSize MapTable::sizeHint() const {
    // Every column whole, and about eight rows.
    const int width = verticalHeader()->sizeHint().width() + horizontalHeader()->length() + 2 * frameWidth() +
                      verticalScrollBar()->sizeHint().width();
    return {width, horizontalHeader()->sizeHint().height() + 8 * verticalHeader()->defaultSectionSize()};
}

void MapTable::SetCell(int row, int column, double value) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        setItem(row, column, new QTableWidgetItem(FieldText(value)));
    } else if (!ReadsAs(cell->text(), value)) {
        cell->setText(FieldText(value));
    }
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
    const std::vector<double> weights = WeightsOf(settings);
    for (int k = 0; k < count; ++k) {
        for (int field = 0; field < WeightColumn; ++field)
            SetCell(k, field, TypedValue(settings.maps[static_cast<std::size_t>(k)], field));
        SetCell(k, WeightColumn, weights[static_cast<std::size_t>(k)]);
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
    const double weight = read(WeightColumn);
    std::vector<double> weights = WeightsOf(settings);
    if (weight == weights[k]) return applied;
    if (!(weight >= 0) || !std::isfinite(weight))
        throw std::runtime_error("Il peso p deve essere un numero non negativo");
    weights[k] = weight;
    applied.weights = weights;
    return applied;
}
