#include "editor.h"

#include "figuresession.h"
#include "mapgeometry.h"
#include "maphandles.h"
#include "numbertext.h"
#include "pixelfont.h"
#include "zoomview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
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

// The drawing's margin keeps handles that leave the view within reach; below its smallest side
// the picture is shrunk.
constexpr int Margin = 40, SmallestPicture = 300, PanelWidth = 230;

}  // namespace

TEditor::TEditor(FigureSession* session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor delle trasformazioni"));
    setFont(PixelFont(13));

    BuildDrawing();
    auto* row = new QHBoxLayout(this);
    row->addWidget(Drawing, 1);
    row->addWidget(BuildPanel());
    ConnectDrag();
    // The Figura items' shortcuts (undo, redo, fit, open) work here too.
    addActions(session->SharedActions());

    connect(session, &FigureSession::figureShown, Drawing, &ZoomedImageView::SetImage);
    connect(session, &FigureSession::settingsChanged, this, &TEditor::ShowSettings);
    ShowSettings(session->Settings());
}

void TEditor::BuildDrawing() {
    Drawing = new ZoomedImageView(session_->Image(), Margin, SmallestPicture, this);
    Drawing->setObjectName(QStringLiteral("Drawing"));
    Handles = new MapHandles(Drawing, [this] { return PictureFrame{QPointF(Drawing->Origin()), Drawing->Scale()}; });
    Drawing->overlay = [this](QPainter& painter) { Handles->Paint(painter); };
}

// The factors, the dimensions and the help, wrapped to the panel's width; they scroll when the
// window is lower than they are.
QWidget* TEditor::BuildPanel() {
    auto* panel = new QWidget;
    auto* side = new QVBoxLayout(panel);
    AddFactors(side);
    side->addSpacing(12);
    for (QLabel** label : {&SimilarityDimension, &BoxDimension}) {
        *label = new QLabel(panel);
        (*label)->setWordWrap(true);
        side->addWidget(*label);
    }
    SimilarityDimension->setObjectName(QStringLiteral("SimilarityDimension"));
    BoxDimension->setObjectName(QStringLiteral("BoxDimension"));
    side->addSpacing(12);
    Help = new QLabel(QStringLiteral("Trascina l'interno di una trasformazione per spostarla, una maniglia per "
                                     "spostarne l'angolo. Con Maiusc la maniglia ruota e scala attorno al centro; "
                                     "con Ctrl la posizione non si aggancia alla griglia."),
                      panel);
    Help->setObjectName(QStringLiteral("Help"));
    Help->setWordWrap(true);
    side->addWidget(Help);
    side->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Panel"));
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(PanelWidth);
    return scroll;
}

void TEditor::AddFactors(QVBoxLayout* side) {
    QWidget* panel = side->parentWidget();
    auto* title = new QLabel(QStringLiteral("Fattori di contrazione"), panel);
    QFont bold = font();
    bold.setBold(true);
    title->setFont(bold);
    side->addWidget(title);
    auto* factors = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        auto* name = new QLabel(QStringLiteral("T%1:").arg(k + 1), panel);
        name->setFont(bold);
        name->setStyleSheet(QStringLiteral("color: %1;").arg(MapHandles::MapColor(k).name()));
        Factors[k] = new QLabel(panel);
        Factors[k]->setObjectName(QStringLiteral("Factor%1").arg(k + 1));
        NotContractive[k] = new QLabel(QStringLiteral("non contrattiva"), panel);
        NotContractive[k]->setObjectName(QStringLiteral("NotContractive%1").arg(k + 1));
        NotContractive[k]->setStyleSheet(QStringLiteral("color: #ff0000;"));
        factors->addWidget(name, k, 0);
        factors->addWidget(Factors[k], k, 1);
        factors->addWidget(NotContractive[k], k, 2);
    }
    factors->setColumnStretch(3, 1);
    side->addLayout(factors);
}

void TEditor::ConnectDrag() {
    // Mouse moves only note the latest map; the figure is shown again once the queue is empty,
    // so stale positions are dropped.
    recompute_.setSingleShot(true);
    recompute_.setInterval(0);
    connect(&recompute_, &QTimer::timeout, this, [this] { Recompute(); });
    measure_.setSingleShot(true);
    measure_.setInterval(0);
    connect(&measure_, &QTimer::timeout, this, [this] { Measure(); });
    connect(Handles, &MapHandles::dragStarted, this, [this] { DragStarted(); });
    connect(Handles, &MapHandles::mapDragged, this, &TEditor::MapDragged);
    connect(Handles, &MapHandles::dragEnded, this, &TEditor::DragEnded);
}

QRect TEditor::PlaceBeside(const QRect& main, const QRect& screen, QSize size, QSize minimum) {
    size = size.boundedTo(screen.size()).expandedTo(minimum);
    const int right = screen.right() - main.right(), left = main.left() - screen.left();
    QRect place(QPoint(0, main.top()), size);
    if (right >= minimum.width() || right >= left) {
        place.setWidth(std::max(minimum.width(), std::min(size.width(), right)));
        place.moveLeft(main.right() + 1);
    } else {
        place.setWidth(std::max(minimum.width(), std::min(size.width(), left)));
        place.moveRight(main.left() - 1);
    }
    // Pushed back onto the screen where it runs off, the top-left corner kept on it.
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}

void TEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Measure();
    if (placed_ || !parentWidget() || !screen()) return;
    placed_ = true;
    // The frame's edges, as far as the window system has told them.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    const QRect place = PlaceBeside(parentWidget()->frameGeometry(), screen()->availableGeometry(),
                                    sizeHint().grownBy(frame), minimumSizeHint().grownBy(frame));
    resize(place.size().shrunkBy(frame));
    move(place.topLeft());
}

void TEditor::ShowSettings(const FigureSettings& settings) {
    Handles->SetFigure(settings.maps, settings.view);
    std::vector<double> factors;
    bool similarities = true;
    for (std::size_t k = 0; k < settings.maps.size(); ++k) {
        factors.push_back(ContractionFactor(settings.maps[k]));
        similarities = similarities && IsSimilarity(settings.maps[k]);
        if (k >= Factors.size()) continue;
        Factors[k]->setText(TwoDecimals(factors[k]));
        NotContractive[k]->setVisible(!(factors[k] < 1));
    }
    const auto similarity = ::SimilarityDimension(factors);
    SimilarityDimension->setText(QStringLiteral("Dimensione di similitudine: %1")
                                     .arg(!similarity ? QStringLiteral("non definita")
                                          : similarities ? TwoDecimals(*similarity)
                                                         : TwoDecimals(*similarity) + QStringLiteral(" (stima)")));
    if (!measured_ || !(*measured_ == settings)) measure_.start();
}

// The box-counting dimension of the settled figure of the maps in force; during a drag it waits
// for the drag's end, while hidden for the next showing.
void TEditor::Measure() {
    if (Handles->Dragging() || !isVisible()) return;
    const FigureSettings& settings = session_->Settings();
    if (measured_ && *measured_ == settings) return;
    measured_ = settings;
    const auto boxes = SettledBoxCountingDimension(settings.maps, settings.view);
    BoxDimension->setText(QStringLiteral("Dimensione box-counting: %1")
                              .arg(boxes ? TwoDecimals(*boxes) : QStringLiteral("nessun punto")));
}

void TEditor::DragStarted() {
    before_ = session_->Settings();
    pending_.reset();
}

void TEditor::MapDragged(int map, const TAffineMap& newMap) {
    pending_ = {map, newMap};
    if (!recompute_.isActive()) recompute_.start();
}

void TEditor::DragEnded(int map) {
    recompute_.stop();
    if (pending_) Recompute();
    measure_.start();
    if (!before_) return;
    const FigureSettings before = *before_;
    before_.reset();
    session_->Record(QStringLiteral("trascinamento di T%1").arg(map + 1), before);
}

void TEditor::Recompute() {
    if (!pending_) return;
    const auto [map, newMap] = *pending_;
    pending_.reset();
    FigureSettings settings = session_->Settings();
    settings.maps[static_cast<std::size_t>(map)] = newMap;
    bool shown = false;
    session_->Run([&] {
        session_->Apply(settings);
        shown = true;
    });
    if (!shown && Handles->Dragging()) {
        // The error has been shown; the drag ends where the maps are.
        Handles->CancelDrag();
        DragEnded(map);
    }
}
