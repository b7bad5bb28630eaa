#include "editor.h"

#include "editordrawing.h"
#include "figuresession.h"
#include "formlook.h"
#include "mapgeometry.h"
#include "maphandles.h"
#include "maptable.h"
#include "numbertext.h"
#include "pixelfont.h"
#include "planecoordinates.h"
#include "remembered.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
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
// A drag's pause this long shows the dragged maps in the main window.
constexpr int RestMs = 100;

// Half as large about the centre of its parallelogram, the image of the view's centre c:
// T'(p) = (T(p) + T(c)) / 2. The position is tidied as a drag's is.
TAffineMap HalvedAboutCentre(const TAffineMap& m, const TViewWindow& view) {
    const double cx = (view.x1 + view.x2) / 2, cy = (view.y1 + view.y2) / 2;
    return {m.a / 2, m.b / 2, m.c / 2, m.d / 2, Tidy(m.e + (m.a * cx + m.b * cy) / 2), Tidy(m.f + (m.c * cx + m.d * cy) / 2)};
}

bool WeightsGiven(const FigureSettings& settings) { return settings.weights.size() == settings.maps.size(); }

}  // namespace

TEditor::TEditor(FigureSession* session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(tr("Editor delle trasformazioni"));
    setFont(PixelFont(13));

    BuildDrawing();
    auto* row = new QHBoxLayout(this);
    row->addWidget(Drawing, 1);
    row->addWidget(BuildSide());
    // The program may end with the window open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible()) remembered::SaveWindow(this, QStringLiteral("editor"));
    });
    new PlaneCoordinates(Drawing, Coordinates);
    ConnectDrag();
    ConnectSelection();
    // The Figura items' shortcuts (undo, redo, fit, open) work here too.
    addActions(session->SharedActions());

    connect(session, &FigureSession::settingsChanged, this, &TEditor::ShowSettings);
    ShowSettings(session->Settings());
}

void TEditor::BuildDrawing() {
    Drawing = new EditorDrawing(Margin, SmallestPicture, this);
    Handles = new MapHandles(Drawing, [this] { return PictureFrame{Drawing->View(), QSizeF(Drawing->size())}; });
    Drawing->overlay = [this](QPainter& painter) { Handles->Paint(painter); };
    // After the handles, so that it sees the mouse first: a left press with Space held pans.
    new ChaosNavigator(Drawing, Qt::MiddleButton, true);
    BuildViewKeys();
    Failure = new QLabel(Drawing);
    Failure->setObjectName(QStringLiteral("Failure"));
    Failure->setStyleSheet(QStringLiteral("color: #ff0000; background: #ffffff; padding: 4px;"));
    Failure->move(4, 4);
    Failure->hide();
    connect(Drawing, &ChaosView::failed, this, &TEditor::ShowFailure);
    connect(Drawing, &ChaosView::frameShown, Failure, &QWidget::hide);
}

void TEditor::ShowFailure(const QString& reason) {
    Failure->setText(tr("La figura non si può disegnare: %1.").arg(reason));
    Failure->adjustSize();
    Failure->show();
}

void TEditor::BuildViewKeys() {
    auto add = [this](const QList<QKeySequence>& keys, const std::function<void()>& step) {
        auto* action = new QAction(Drawing);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, step);
        Drawing->addAction(action);
    };
    add({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
        [this] { Drawing->Zoom(ZoomStep); });
    add({QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}, [this] { Drawing->Zoom(1 / ZoomStep); });
    add({QKeySequence(Qt::Key_Home)}, [this] { ShowMainView(); });
}

void TEditor::ShowMainView() {
    Drawing->Remember();
    Drawing->ShowMain();
}

// The buttons and the table of the maps above the factors, the dimensions and the help.
QWidget* TEditor::BuildSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(BuildButtons());
    Table = new MapTable(side);
    column->addWidget(Table, 3);
    column->addWidget(BuildPanel(), 2);
    // The status line, under the side so that the drawing keeps its size; x and y wrap onto two
    // lines when the zoom needs more decimals than the side is wide.
    Coordinates = new QLabel(side);
    Coordinates->setObjectName(QStringLiteral("Coordinate"));
    Coordinates->setWordWrap(true);
    Coordinates->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Coordinates->setMinimumHeight(Coordinates->fontMetrics().height());
    column->addWidget(Coordinates);
    side->setMinimumWidth(PanelWidth);
    return side;
}

QLayout* TEditor::BuildButtons() {
    auto* rows = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    rows->addLayout(buttons);
    auto make = [this](const char* name, const QString& text, const QString& tip) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(tip);
        return button;
    };
    Aggiungi = make("Aggiungi", tr("&Aggiungi"),
                    tr("Aggiunge la trasformazione selezionata ridotta a metà attorno al suo centro"));
    Duplica = make("Duplica", tr("&Duplica"), tr("Aggiunge una copia della trasformazione selezionata"));
    Elimina = make("Elimina", tr("&Elimina"), tr("Elimina la trasformazione selezionata"));
    for (QPushButton* button : {Aggiungi, Duplica, Elimina}) buttons->addWidget(button);
    VistaPrincipale = make("VistaPrincipale", tr("Vista &principale"),
                           tr("Riporta il disegno alla vista della finestra principale (tasto Home)"));
    rows->addWidget(VistaPrincipale);
    connect(Aggiungi, &QPushButton::clicked, this, [this] { AddMap(true); });
    connect(Duplica, &QPushButton::clicked, this, [this] { AddMap(false); });
    connect(Elimina, &QPushButton::clicked, this, [this] { RemoveMap(); });
    connect(VistaPrincipale, &QPushButton::clicked, this, [this] { ShowMainView(); });
    return rows;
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
    Help = new QLabel(tr("Trascina l'interno di una trasformazione per spostarla, una maniglia per "
                                     "spostarne l'angolo. Con Maiusc la maniglia ruota e scala attorno al centro; "
                                     "con Ctrl la posizione non si aggancia alla griglia. Un clic seleziona una "
                                     "trasformazione, un altro clic nello stesso punto la successiva sotto il "
                                     "mouse. La rotella ingrandisce e riduce attorno al mouse, come + e -; il "
                                     "tasto centrale, o Spazio con il sinistro, sposta il disegno; Vista "
                                     "principale (Home) torna alla vista della finestra principale. Nella "
                                     "tabella, Invio applica la riga."),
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
    // As wide as the table above it: the wrapped texts ask for no width of their own.
    scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return scroll;
}

void TEditor::AddFactors(QVBoxLayout* side) {
    QWidget* panel = side->parentWidget();
    auto* title = new QLabel(tr("Fattori di contrazione"), panel);
    QFont bold = font();
    bold.setBold(true);
    title->setFont(bold);
    side->addWidget(title);
    factorRows_ = new QGridLayout;
    factorRows_->setColumnStretch(3, 1);
    side->addLayout(factorRows_);
}

// A row for each map; rows beyond the count stay, hidden, for when it grows again.
void TEditor::ShowFactors(const std::vector<double>& factors) {
    QWidget* panel = Help->parentWidget();
    QFont bold = font();
    bold.setBold(true);
    for (auto k = static_cast<int>(Factors.size()); k < static_cast<int>(factors.size()); ++k) {
        factorNames_.push_back(new QLabel(QStringLiteral("T%1:").arg(k + 1), panel));
        factorNames_.back()->setFont(bold);
        factorNames_.back()->setStyleSheet(QStringLiteral("color: %1;").arg(MapHandles::MapColor(k).name()));
        Factors.push_back(new QLabel(panel));
        Factors.back()->setObjectName(QStringLiteral("Factor%1").arg(k + 1));
        NotContractive.push_back(new QLabel(tr("non contrattiva"), panel));
        NotContractive.back()->setObjectName(QStringLiteral("NotContractive%1").arg(k + 1));
        NotContractive.back()->setStyleSheet(QStringLiteral("color: #ff0000;"));
        factorRows_->addWidget(factorNames_.back(), k, 0);
        factorRows_->addWidget(Factors.back(), k, 1);
        factorRows_->addWidget(NotContractive.back(), k, 2);
    }
    for (std::size_t k = 0; k < Factors.size(); ++k) {
        const bool shown = k < factors.size();
        factorNames_[k]->setVisible(shown);
        Factors[k]->setVisible(shown);
        if (shown) Factors[k]->setText(TwoDecimals(factors[k]));
        NotContractive[k]->setVisible(shown && !(factors[k] < 1));
    }
}

void TEditor::ConnectDrag() {
    // Mouse moves redraw the drawing at once and note the latest map; the main window's figure,
    // tens of milliseconds on this thread for a figure that never settles, is shown again once
    // the mouse rests (and at the drag's end), so that it never holds up the drawing.
    recompute_.setSingleShot(true);
    recompute_.setInterval(RestMs);
    connect(&recompute_, &QTimer::timeout, this, [this] { Recompute(); });
    measure_.setSingleShot(true);
    measure_.setInterval(0);
    connect(&measure_, &QTimer::timeout, this, [this] { Measure(); });
    connect(Handles, &MapHandles::dragStarted, this, [this] { DragStarted(); });
    connect(Handles, &MapHandles::mapDragged, this, &TEditor::MapDragged);
    connect(Handles, &MapHandles::dragEnded, this, &TEditor::DragEnded);
    connect(Handles, &MapHandles::dragCancelled, this, [this] { DragCancelled(); });
}

void TEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Measure();
    if (placed_ || !parentWidget() || !screen()) return;
    placed_ = true;
    // Where the user left it last time, else beside the main window.
    if (!remembered::RestoreWindow(this, QStringLiteral("editor"))) PlaceBesideParent(this, sizeHint(), minimumSizeHint());
}

void TEditor::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (placed_ && !event->spontaneous()) remembered::SaveWindow(this, QStringLiteral("editor"));
}

void TEditor::ConnectSelection() {
    connect(Handles, &MapHandles::selectionChanged, Table, &QTableWidget::selectRow);
    connect(Table, &QTableWidget::currentCellChanged, Handles, [this](int row) { Handles->Select(row); });
    connect(Table, &MapTable::rowEntered, this, &TEditor::RowEntered);
}

void TEditor::ShowSettings(const FigureSettings& settings) {
    // The rows first: a selection that the handles move to the last map finds its row.
    Table->Show(settings);
    Handles->SetFigure(settings.maps, settings.view);
    Drawing->SetMain(settings.view);
    Drawing->SetFigure(settings.maps, WeightsOf(settings));
    // The figure's places in the palette, for the drawing's palette mode.
    ChaosColors colors = Drawing->Colors();
    colors.tints = settings.look.tints;
    if (FindPalette(settings.look.palette)) colors.palette = settings.look.palette;
    Drawing->SetColors(colors);
    Table->selectRow(Handles->Selected());
    const auto count = static_cast<int>(settings.maps.size());
    Aggiungi->setEnabled(count < MaxMapCount);
    Duplica->setEnabled(count < MaxMapCount);
    Elimina->setEnabled(count > 1);
    std::vector<double> factors;
    bool similarities = true;
    double squares = 0;
    for (const TAffineMap& map : settings.maps) {
        factors.push_back(ContractionFactor(map));
        similarities = similarities && IsSimilarity(map);
        squares += factors.back() * factors.back();
    }
    ShowFactors(factors);
    const auto similarity = ::SimilarityDimension(factors);
    // Above 2 (the squares of the factors add up to more than 1) the copies cannot all lie apart in
    // the plane: the figure's dimension is 2 at most.
    const bool overlap = squares > 1 + 1e-12;
    SimilarityDimension->setText(tr("Dimensione di similitudine: %1")
                                     .arg(!similarity       ? tr("non definita")
                                          : overlap         ? tr("\u2265 2 (le copie si sovrappongono)")
                                          : similarities    ? TwoDecimals(*similarity)
                                                            : TwoDecimals(*similarity) + tr(" (stima)")));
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
    BoxDimension->setText(tr("Dimensione box-counting: %1")
                              .arg(boxes ? TwoDecimals(*boxes) : tr("nessun punto")));
}

void TEditor::DragStarted() {
    before_ = session_->Settings();
    pending_.reset();
}

void TEditor::MapDragged(int map, const TAffineMap& newMap) {
    pending_ = {map, newMap};
    // The picture at once, drawn while the main window's figure is computed.
    ShowDragged(map, newMap);
    recompute_.start();
}

void TEditor::ShowDragged(int map, const TAffineMap& moved) {
    FigureSettings settings = session_->Settings();
    settings.maps[static_cast<std::size_t>(map)] = moved;
    Drawing->SetFigure(settings.maps, WeightsOf(settings));
}

void TEditor::DragEnded(int map) {
    recompute_.stop();
    if (pending_) Recompute();
    measure_.start();
    if (!before_) return;
    const FigureSettings before = *before_;
    before_.reset();
    session_->Record(tr("trascinamento di T%1").arg(map + 1), before);
}

void TEditor::DragCancelled() {
    recompute_.stop();
    pending_.reset();
    measure_.start();
    if (!before_) return;
    const FigureSettings before = *before_;
    before_.reset();
    if (session_->Settings() == before)
        ShowSettings(before);  // only the drawing showed the dragged map
    else
        session_->Run([&] { session_->Apply(before); });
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

void TEditor::ChangeMaps(const QString& text, const FigureSettings& settings, int selected) {
    session_->Run([&] { session_->Change(text, settings); });
    Handles->Select(selected);
}

void TEditor::AddMap(bool halved) {
    const FigureSettings now = session_->Settings();
    if (now.maps.size() >= static_cast<std::size_t>(MaxMapCount)) return;
    const int from = Handles->Selected();
    const TAffineMap& map = now.maps[static_cast<std::size_t>(from)];
    FigureSettings settings = now;
    settings.maps.push_back(halved ? HalvedAboutCentre(map, now.view) : map);
    if (WeightsGiven(now)) settings.weights.push_back(now.weights[static_cast<std::size_t>(from)]);
    // The new map takes the colour of the one it copies; the others keep theirs.
    if (!now.look.tints.empty()) {
        settings.look.tints = TintsOf(now);
        settings.look.tints.push_back(settings.look.tints[static_cast<std::size_t>(from)]);
    }
    const auto added = static_cast<int>(now.maps.size());
    ChangeMaps(halved ? tr("aggiungi T%1").arg(added + 1) : tr("duplica T%1").arg(from + 1), settings,
               added);
}

void TEditor::RemoveMap() {
    const FigureSettings now = session_->Settings();
    const auto count = static_cast<int>(now.maps.size());
    if (count <= 1) return;
    const int removed = Handles->Selected();
    FigureSettings settings = now;
    settings.maps.erase(settings.maps.begin() + removed);
    if (WeightsGiven(now)) settings.weights.erase(settings.weights.begin() + removed);
    if (!now.look.tints.empty()) {
        settings.look.tints = TintsOf(now);
        settings.look.tints.erase(settings.look.tints.begin() + removed);
    }
    // The map that takes its place, or the new last one.
    ChangeMaps(tr("elimina T%1").arg(removed + 1), settings, std::min(removed, count - 2));
}

// Enter in the table: the row as typed, one step to undo. A cell that does not read shows the
// error and changes nothing; the row then shows the maps' values again, so that the refused text
// neither stays nor comes back with the next edit of the row.
void TEditor::RowEntered(int row) {
    bool refused = true;
    session_->Run([&] {
        const FigureSettings settings = Table->Applied(row, session_->Settings());
        refused = false;
        if (!(settings == session_->Settings())) session_->Change(tr("modifica di T%1").arg(row + 1), settings);
    });
    if (refused) Table->ShowRow(row, session_->Settings());
}
