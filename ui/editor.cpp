#include "editor.h"

#include "Principale2.h"
#include "coefficienti.h"
#include "imageview.h"
#include "mapgeometry.h"
#include "maphandles.h"
#include "numbertext.h"
#include "pixelfont.h"
#include "zoomview.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Two decimals with the locale's separator: "0,50".
QString TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    QString shown = QString::fromLatin1(text);
    shown.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
    return shown;
}

}  // namespace

TEditor::TEditor(TForm1* form) : QWidget(form, Qt::Window), form_(form), image_(form->Image1) {
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor delle trasformazioni"));
    setFont(PixelFont(13));

    // The margin keeps handles that leave the view within reach.
    Drawing = new ZoomedImageView(form->ShownPicture().Image(), 40, this);
    Drawing->setObjectName(QStringLiteral("Drawing"));
    Handles = new MapHandles(Drawing, [this] { return PictureFrame{QPointF(Drawing->Origin()), double(Drawing->Scale())}; });
    Drawing->overlay = [this](QPainter& painter) { Handles->Paint(painter); };

    auto* side = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Fattori di contrazione"), this);
    QFont bold = font();
    bold.setBold(true);
    title->setFont(bold);
    side->addWidget(title);
    auto* factors = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        auto* name = new QLabel(QStringLiteral("T%1:").arg(k + 1), this);
        name->setFont(bold);
        name->setStyleSheet(QStringLiteral("color: %1;").arg(MapHandles::MapColor(k).name()));
        Factors[k] = new QLabel(this);
        Factors[k]->setObjectName(QStringLiteral("Factor%1").arg(k + 1));
        NotContractive[k] = new QLabel(QStringLiteral("non contrattiva"), this);
        NotContractive[k]->setObjectName(QStringLiteral("NotContractive%1").arg(k + 1));
        NotContractive[k]->setStyleSheet(QStringLiteral("color: #ff0000;"));
        factors->addWidget(name, k, 0);
        factors->addWidget(Factors[k], k, 1);
        factors->addWidget(NotContractive[k], k, 2);
    }
    factors->setColumnStretch(3, 1);
    side->addLayout(factors);
    side->addSpacing(12);
    for (QLabel** label : {&SimilarityDimension, &BoxDimension}) {
        *label = new QLabel(this);
        (*label)->setWordWrap(true);
        side->addWidget(*label);
    }
    SimilarityDimension->setObjectName(QStringLiteral("SimilarityDimension"));
    BoxDimension->setObjectName(QStringLiteral("BoxDimension"));
    side->addSpacing(12);
    auto* help = new QLabel(QStringLiteral("Trascina l'interno di una trasformazione per spostarla, una maniglia per "
                                           "spostarne l'angolo. Con Maiusc la maniglia ruota e scala attorno al centro; "
                                           "con Alt la posizione non si aggancia alla griglia."),
                            this);
    help->setWordWrap(true);
    side->addWidget(help);
    side->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(Drawing, 1);
    auto* panel = new QWidget(this);
    panel->setLayout(side);
    panel->setFixedWidth(230);
    row->addWidget(panel);

    // Mouse moves only note the latest map; the figure is shown again once the queue is empty,
    // so stale positions are dropped.
    recompute_.setSingleShot(true);
    recompute_.setInterval(0);
    connect(&recompute_, &QTimer::timeout, this, [this] { Recompute(); });
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &TEditor::Refresh);
    connect(Handles, &MapHandles::dragStarted, this, [this] { DragStarted(); });
    connect(Handles, &MapHandles::mapDragged, this, &TEditor::MapDragged);
    connect(Handles, &MapHandles::dragEnded, this, &TEditor::DragEnded);
    // Whatever changes the main window's picture (a step, a reset, an undo) shows here as well.
    form->Image1->installEventFilter(this);
    Refresh();
}

bool TEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image_ && event->type() == QEvent::Paint && isVisible() && !refresh_.isActive())
        refresh_.start();
    return QWidget::eventFilter(watched, event);
}

void TEditor::Refresh() {
    std::array<double, 3> factors{};
    bool similarities = true;
    for (int k = 0; k < 3; ++k) {
        factors[k] = ContractionFactor(Maps[k]);
        similarities = similarities && IsSimilarity(Maps[k]);
        Factors[k]->setText(TwoDecimals(factors[k]));
        NotContractive[k]->setVisible(!(factors[k] < 1));
    }
    const auto similarity = ::SimilarityDimension(factors);
    SimilarityDimension->setText(QStringLiteral("Dimensione di similitudine: %1")
                                     .arg(!similarity ? QStringLiteral("non definita")
                                          : similarities ? TwoDecimals(*similarity)
                                                         : TwoDecimals(*similarity) + QStringLiteral(" (stima)")));
    const auto boxes = BoxCountingDimension(CurrentGrid, GridWidth, GridHeight);
    BoxDimension->setText(QStringLiteral("Dimensione box-counting: %1")
                              .arg(boxes ? TwoDecimals(*boxes) : QStringLiteral("nessun punto")));
    Drawing->update();
}

void TEditor::DragStarted() {
    before_ = form_->Settings();
    pending_.reset();
}

void TEditor::MapDragged(int map, const TAffineMap& newMap) {
    pending_ = {map, newMap};
    if (!recompute_.isActive()) recompute_.start();
}

void TEditor::DragEnded(int map) {
    recompute_.stop();
    if (pending_) Recompute();
    if (!before_) return;
    const FigureSettings before = *before_;
    before_.reset();
    form_->RecordChange(QStringLiteral("trascinamento di T%1").arg(map + 1), before);
}

void TEditor::Recompute() {
    if (!pending_) return;
    const auto [map, newMap] = *pending_;
    pending_.reset();
    Maps[map] = newMap;
    if (TOKBottomDlg* dialog = form_->CoefficientsDialog()) dialog->ShowMaps();
    bool shown = false;
    form_->RunCommand([&] {
        form_->ShowFigure();
        shown = true;
    });
    if (!shown && Handles->Dragging()) {
        // The error has been shown; the drag ends where the maps are.
        Handles->CancelDrag();
        DragEnded(map);
    }
    Refresh();
}
