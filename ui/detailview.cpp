/*
 * Shows the session's figure in a window of its own, with menus for view, colour and weights, and
 * exports what it shows as an image. Settings arrive through ShowSettings, which passes frame,
 * maps, weights and colours to the ChaosView; its frames come back to ShowFrame as status text.
 * The menus hold the colour mode and background, look_ holds tone, palette, tints and
 * supersampling, and ChosenColors joins the two. User choices are saved by SaveChoices and read
 * back by RestoreChoices, which needs the menus built first. ExportTo draws and then saves in the
 * background while a modal dialog waits.
 */
#include "detailview.h"

#include "background.h"
#include "errorbox.h"
#include "formlook.h"
#include "figuresession.h"
#include "fitview.h"
#include "imagefile.h"
#include "ifsentries.h"
#include "planecoordinates.h"
#include "remembered.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QThread>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// The depth as a factor: "×12,5" near the figure, "×3,1·10⁹" deep in it.
QString DepthText(double depth) {
    const QLocale locale;
    // Written as a negation so that a depth that is not a number takes this plain branch instead
    // of reaching the logarithm. Below 10 there are two decimals, from 10 on one.
    if (!(depth >= 1000)) return QStringLiteral("\u00D7") + locale.toString(depth, 'f', depth < 10 ? 2 : 1);
    // For a depth of 31000 the logarithm is about 4.49, so the power is 4, the mantissa 3.1 and
    // the text ×3,1·10⁴ under a locale with a decimal comma.
    const int power = static_cast<int>(std::floor(std::log10(depth)));
    const double mantissa = depth / std::pow(10.0, power);
    static const char16_t* const superscripts[] = {u"\u2070", u"\u00B9", u"\u00B2", u"\u00B3", u"\u2074",
                                                    u"\u2075", u"\u2076", u"\u2077", u"\u2078", u"\u2079"};
    QString exponent;
    // The power is at least 3 here, so its text holds digits only and each one indexes the table.
    for (const QChar digit : QString::number(power)) exponent += QString::fromUtf16(superscripts[digit.digitValue()]);
    return QStringLiteral("\u00D7") + locale.toString(mantissa, 'f', 1) + QStringLiteral("\u00B710") + exponent;
}

QAction* MakeItem(QMenu* menu, const char* name, const QString& caption) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* MakeChoice(QMenu* menu, QActionGroup* group, const char* name, const QString& caption) {
    QAction* action = MakeItem(menu, name, caption);
    action->setCheckable(true);
    // A QActionGroup is exclusive by default, so checking one choice unchecks the others of its
    // group.
    group->addAction(action);
    return action;
}


// The width box of the export runs over this range. The height is held only to the upper bound, so
// a very flat view can give fewer than 256 rows.
constexpr int SmallestExport = 256, LargestExport = 16384;
constexpr QSize SmallestShown{480, 360};

}  // namespace

std::vector<double> WeightsFor(const FigureSettings& settings, WeightChoice choice) {
    switch (choice) {
    case WeightChoice::Equal: return EqualWeights(settings.maps.size());
    // The weights the file (or the table) gave, else the area rule.
    case WeightChoice::File: return WeightsOf(settings);
    // The area rule leaves the switch for the return below it, which every path that has not
    // returned shares.
    case WeightChoice::Area: break;
    }
    return AreaWeights(settings.maps);
}

TDetailView::TDetailView(FigureSession* session, QWidget* parent)
    : QMainWindow(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("DetailView"));
    setWindowTitle(tr("Vista dettagliata"));
    View = new ChaosView(this);
    setCentralWidget(View);
    // The navigator makes itself a child of the view and is deleted with it, so no pointer is kept
    // here.
    new ChaosNavigator(View, Qt::LeftButton);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    statusBar()->addWidget(Status, 1);
    Coordinates = new QLabel(this);
    Coordinates->setObjectName(QStringLiteral("Coordinate"));
    statusBar()->addPermanentWidget(Coordinates);
    new PlaneCoordinates(View, Coordinates);
    BuildMenus();
    View->SetColors(ChosenColors());
    BuildKeys();
    // The same action objects are added to this window, so that shortcuts they carry also work
    // while it has the focus.
    addActions(session->SharedActions());
    resize(720, 600);
    // Comes after BuildMenus, since it checks the menu items made there, and before ShowSettings,
    // which may overrule the restored weights or look with the figure's own.
    RestoreChoices();
    // The program may end with the window open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible()) remembered::SaveWindow(this, QStringLiteral("vista_dettagliata"));
    });

    connect(View, &ChaosView::frameShown, this, &TDetailView::ShowFrame);
    connect(View, &ChaosView::failed, Status, &QLabel::setText);
    connect(session, &FigureSession::settingsChanged, this, &TDetailView::ShowSettings);
    // A figure of its own (an example, a file, the undo of one) is framed whole; an edit of the
    // maps keeps the view.
    connect(session, &FigureSession::figureReplaced, View, &ChaosView::Home);
    // The session's signals report later changes only, so the settings already in force are shown
    // by hand, once the view and menus exist.
    ShowSettings(session->Settings());
}

void TDetailView::BuildMenus() {
    Vista1 = menuBar()->addMenu(tr("&Vista"));
    Ingrandisci1 = MakeItem(Vista1, "Ingrandisci1", tr("&Ingrandisci"));
    Riduci1 = MakeItem(Vista1, "Riduci1", tr("&Riduci"));
    Vistaintera1 = MakeItem(Vista1, "Vistaintera1", tr("&Vista intera"));
    Indietro1 = MakeItem(Vista1, "Indietro1", tr("I&ndietro"));
    Avanti1 = MakeItem(Vista1, "Avanti1", tr("&Avanti"));
    Vista1->addSeparator();
    Usaquestavista1 = MakeItem(Vista1, "Usaquestavista1", tr("&Usa questa vista"));
    Esportaimmagine1 = MakeItem(Vista1, "Esportaimmagine1", tr("&Esporta immagine..."));
    Vista1->addSeparator();
    Chiudi1 = MakeItem(Vista1, "Chiudi1", tr("&Chiudi"));

    Colore1 = menuBar()->addMenu(tr("&Colore"));
    auto* modes = new QActionGroup(this);
    Unico1 = MakeChoice(Colore1, modes, "Unico1", tr("&Unico"));
    Pertrasformazione1 = MakeChoice(Colore1, modes, "Pertrasformazione1", tr("&Per trasformazione"));
    Densita1 = MakeChoice(Colore1, modes, "Densita1", tr("&Densità"));
    Tavolozza1 = MakeChoice(Colore1, modes, "Tavolozza1", tr("&Tavolozza"));
    Colore1->addSeparator();
    auto* backgrounds = new QActionGroup(this);
    Bianco1 = MakeChoice(Colore1, backgrounds, "Bianco1", tr("&Bianco"));
    Nero1 = MakeChoice(Colore1, backgrounds, "Nero1", tr("&Nero"));
    Colore1->addSeparator();
    Tonoetavolozza1 = MakeItem(Colore1, "Tonoetavolozza1", tr("T&ono e tavolozza..."));
    Unico1->setChecked(true);
    Bianco1->setChecked(true);
    // Smooth edges where the machine has the cores to keep up.
    look_.supersample = QThread::idealThreadCount() >= 2 ? 2 : 1;

    Pesi1 = menuBar()->addMenu(tr("&Pesi"));
    weights_ = new QActionGroup(this);
    Proporzionali1 = MakeChoice(Pesi1, weights_, "Proporzionali1", tr("Proporzionali all'&area"));
    Uguali1 = MakeChoice(Pesi1, weights_, "Uguali1", tr("&Uguali"));
    Dalfile1 = MakeChoice(Pesi1, weights_, "Dalfile1", tr("Dal &file"));
    Proporzionali1->setChecked(true);

    // triggered comes from an activated item, not from setChecked. Restoring the choices or
    // falling back to another weight in ShowSettings therefore runs none of these handlers and
    // saves nothing by itself.
    connect(modes, &QActionGroup::triggered, this, [this] {
        View->SetColors(ChosenColors());
        SaveChoices();
    });
    connect(backgrounds, &QActionGroup::triggered, this, [this] {
        View->SetColors(ChosenColors());
        SaveChoices();
    });
    // The settings already held are shown again, because the weights handed to the view are worked
    // out there from the checked item.
    connect(weights_, &QActionGroup::triggered, this, [this] {
        ShowSettings(settings_);
        SaveChoices();
    });
    connect(Usaquestavista1, &QAction::triggered, this, [this] { session_->Run([this] { UseThisView(); }); });
    connect(Esportaimmagine1, &QAction::triggered, this, [this] { Guarded([this] { ExportImage(); }); });
    connect(Tonoetavolozza1, &QAction::triggered, this, &TDetailView::ShowColourDialog);
    connect(Chiudi1, &QAction::triggered, this, &QWidget::close);
}

void TDetailView::BuildKeys() {
    // The equals key is bound as well, since many keyboard layouts put plus on it with Shift.
    Ingrandisci1->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
                                QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)});
    Riduci1->setShortcuts({QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
    Vistaintera1->setShortcut(QKeySequence(Qt::Key_Home));
    Indietro1->setShortcut(QKeySequence(Qt::Key_Backspace));
    Avanti1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
    connect(Ingrandisci1, &QAction::triggered, this, [this] { View->Zoom(ZoomStep); });
    // 1 / 1.25 = 0.8, so one step out undoes one step in.
    connect(Riduci1, &QAction::triggered, this, [this] { View->Zoom(1 / ZoomStep); });
    connect(Vistaintera1, &QAction::triggered, this, [this] { View->Home(); });
    connect(Indietro1, &QAction::triggered, this, [this] { View->Back(); });
    connect(Avanti1, &QAction::triggered, this, [this] { View->Forward(); });
    // The arrows slide the picture by an eighth of the window.
    const std::pair<Qt::Key, QPointF> arrows[] = {
        {Qt::Key_Left, {1, 0}}, {Qt::Key_Right, {-1, 0}}, {Qt::Key_Up, {0, 1}}, {Qt::Key_Down, {0, -1}}};
    // The direction is that of the picture, not of the view: Left slides the picture right and so
    // uncovers what lies to the left. In a view 800 wide one press moves it 100 pixels.
    for (const auto& [key, direction] : arrows) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        // The direction is copied into the lambda, because the array ends with this function while
        // the action lives on.
        connect(action, &QAction::triggered, this, [this, direction = direction] {
            View->Pan(direction.x() * View->width() / 8, direction.y() * View->height() / 8);
        });
        // These actions are in no menu, so the window itself must hold them for their shortcuts to
        // be heard.
        addAction(action);
    }
}

namespace {

// The names the settings file keeps each choice under, in the menus' order.
const char* const ColourNames[] = {"unico", "per_trasformazione", "densita", "tavolozza"};
const char* const BackgroundNames[] = {"bianco", "nero"};
// Both the order and the texts matter: Check and Checked pair each name with the action at the
// same place in their list, and a text changed here no longer matches a choice saved before.
const char* const WeightNames[] = {"area", "uguali", "file"};

// Checks the item whose name was kept. An empty or unknown text matches no name and leaves the
// item checked before, which is how the choices made in BuildMenus serve as defaults.
template <std::size_t N>
void Check(const QString& kept, const char* const (&names)[N], std::initializer_list<QAction*> items) {
    std::size_t place = 0;
    for (QAction* item : items) {
        if (place < N && kept == QLatin1String(names[place])) item->setChecked(true);
        ++place;
    }
}

// The reverse of Check: the name at the place of the first checked item, or the first name when
// none is checked.
template <std::size_t N>
QString Checked(const char* const (&names)[N], std::initializer_list<const QAction*> items) {
    std::size_t place = 0;
    for (const QAction* item : items) {
        if (item->isChecked() && place < N) return QLatin1String(names[place]);
        ++place;
    }
    return QLatin1String(names[0]);
}

}  // namespace

void TDetailView::RestoreChoices() {
    using remembered::Value;
    Check(Value(QStringLiteral("vista_dettagliata/colore"), {}), ColourNames, {Unico1, Pertrasformazione1, Densita1, Tavolozza1});
    Check(Value(QStringLiteral("vista_dettagliata/sfondo"), {}), BackgroundNames, {Bianco1, Nero1});
    // "Dal file" stays chosen only for a figure that has weights of its own (ShowSettings).
    Check(Value(QStringLiteral("vista_dettagliata/pesi"), {}), WeightNames, {Proporzionali1, Uguali1, Dalfile1});
    // The Colore dialog's settings, each within its range, else as they were.
    const auto number = [](const char* key, double low, double high, double& value) {
        bool ok = false;
        const double kept = Value(QStringLiteral("vista_dettagliata/") + QLatin1String(key), {}).toDouble(&ok);
        if (ok && kept >= low && kept <= high) value = kept;
    };
    // The present state is passed as the default, so a missing entry leaves the tone as it is.
    look_.tone.on = Value(QStringLiteral("vista_dettagliata/tono"), look_.tone.on ? QStringLiteral("si") : QStringLiteral("no")) ==
                    QLatin1String("si");
    number("gamma", MinGamma, MaxGamma, look_.tone.gamma);
    number("luminosita", 0, MaxBrightness, look_.tone.brightness);
    number("vivacita", 0, 1, look_.tone.vibrancy);
    // The helper works on doubles, so the whole number passes through one and is truncated on the
    // way back: a kept 2.7 becomes 2.
    double sub = look_.supersample;
    number("sottopixel", 1, 4, sub);
    look_.supersample = static_cast<int>(sub);
    const QString palette = Value(QStringLiteral("vista_dettagliata/tavolozza"), {});
    // A name that FindPalette does not know, the empty one included, is passed over and the
    // current palette stays.
    if (FindPalette(palette.toStdString())) look_.palette = palette.toStdString();
    View->SetColors(ChosenColors());
}

// Writes the whole set whichever choice changed, under the same keys that RestoreChoices reads; a
// key renamed in one of the two loses the saved value.
void TDetailView::SaveChoices() const {
    using remembered::SetValue;
    SetValue(QStringLiteral("vista_dettagliata/colore"), Checked(ColourNames, {Unico1, Pertrasformazione1, Densita1, Tavolozza1}));
    SetValue(QStringLiteral("vista_dettagliata/sfondo"), Checked(BackgroundNames, {Bianco1, Nero1}));
    SetValue(QStringLiteral("vista_dettagliata/pesi"), Checked(WeightNames, {Proporzionali1, Uguali1, Dalfile1}));
    SetValue(QStringLiteral("vista_dettagliata/tono"), look_.tone.on ? QStringLiteral("si") : QStringLiteral("no"));
    SetValue(QStringLiteral("vista_dettagliata/gamma"), QString::number(look_.tone.gamma));
    SetValue(QStringLiteral("vista_dettagliata/luminosita"), QString::number(look_.tone.brightness));
    SetValue(QStringLiteral("vista_dettagliata/vivacita"), QString::number(look_.tone.vibrancy));
    SetValue(QStringLiteral("vista_dettagliata/sottopixel"), QString::number(look_.supersample));
    SetValue(QStringLiteral("vista_dettagliata/tavolozza"), QString::fromStdString(look_.palette));
}

WeightChoice TDetailView::Weights() const {
    if (Uguali1->isChecked()) return WeightChoice::Equal;
    if (Dalfile1->isChecked()) return WeightChoice::File;
    // Also the answer when no item is checked, in line with the fallback in ShowSettings.
    return WeightChoice::Area;
}

ChaosColors TDetailView::ChosenColors() const {
    const ColorMode mode = Densita1->isChecked()              ? ColorMode::Density
                           : Pertrasformazione1->isChecked() ? ColorMode::ByMap
                           : Tavolozza1->isChecked()         ? ColorMode::Palette
                                                             : ColorMode::None;
    // Starts from the dialog's and the figure's look, then sets the two parts that live only in
    // the menus. Every call of SetColors in this window takes its colours from here, so a new
    // colour choice belongs in look_ or in these lines.
    ChaosColors colors = look_;
    colors.mode = mode;
    colors.blackBackground = Nero1->isChecked();
    return colors;
}

void TDetailView::ShowColourDialog() {
    // Built at the first request and afterwards only hidden and shown, so the widgets keep their
    // values and ShowSettings can go on refreshing them.
    if (colourDialog_) {
        colourDialog_->show();
        colourDialog_->raise();
        return;
    }
    colourDialog_ = new QDialog(this);
    colourDialog_->setObjectName(QStringLiteral("ColoreDialog"));
    colourDialog_->setWindowTitle(tr("Colore"));
    auto* grid = new QGridLayout(colourDialog_);
    auto* tone = new QCheckBox(tr("&Tono dalla densit\u00E0"), colourDialog_);
    tone->setObjectName(QStringLiteral("Tono"));
    tone->setChecked(look_.tone.on);
    grid->addWidget(tone, 0, 0, 1, 2);
    auto number = [&](int row, const char* name, const QString& caption, double low, double high, double value) {
        auto* box = new QDoubleSpinBox(colourDialog_);
        box->setObjectName(QString::fromLatin1(name));
        // Range and decimals come before the value, because setValue clamps and rounds to what is
        // set at that moment.
        box->setRange(low, high);
        box->setDecimals(2);
        box->setSingleStep(0.1);
        box->setValue(value);
        auto* label = new QLabel(caption, colourDialog_);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    auto* gamma = number(1, "Gamma", tr("&Gamma:"), MinGamma, MaxGamma, look_.tone.gamma);
    auto* brightness = number(2, "Luminosita", tr("&Luminosit\u00E0:"), 0, MaxBrightness, look_.tone.brightness);
    auto* vibrancy = number(3, "Vivacita", tr("&Vivacit\u00E0:"), 0, 1, look_.tone.vibrancy);
    auto* palette = new QComboBox(colourDialog_);
    palette->setObjectName(QStringLiteral("Tavolozza"));
    for (const Palette& p : Palettes()) palette->addItem(QString::fromStdString(p.name));
    palette->setCurrentText(QString::fromStdString(look_.palette));
    auto* paletteLabel = new QLabel(tr("T&avolozza:"), colourDialog_);
    paletteLabel->setBuddy(palette);
    grid->addWidget(paletteLabel, 4, 0);
    grid->addWidget(palette, 4, 1);
    auto* sub = new QSpinBox(colourDialog_);
    sub->setObjectName(QStringLiteral("Sottopixel"));
    sub->setRange(1, MaxSupersample);
    sub->setValue(look_.supersample);
    auto* subLabel = new QLabel(tr("&Sottopixel per lato:"), colourDialog_);
    subLabel->setBuddy(sub);
    grid->addWidget(subLabel, 5, 0);
    grid->addWidget(sub, 5, 1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, colourDialog_);
    grid->addWidget(close, 6, 0, 1, 2);
    // The Close button has the reject role, so a click on it arrives as rejected.
    connect(close, &QDialogButtonBox::rejected, colourDialog_, &QDialog::hide);
    // One handler serves all the widgets and reads every one of them, so it does not matter which
    // one changed.
    const auto changed = [this, tone, gamma, brightness, vibrancy, palette, sub] {
        look_.tone.on = tone->isChecked();
        look_.tone.gamma = gamma->value();
        look_.tone.brightness = brightness->value();
        look_.tone.vibrancy = vibrancy->value();
        look_.palette = palette->currentText().toStdString();
        look_.supersample = sub->value();
        View->SetColors(ChosenColors());
        SaveChoices();
        // The tone and palette go with the figure, saved with it.
        FigureSettings settings = session_->Settings();
        settings.look.tone = look_.tone;
        settings.look.palette = look_.palette;
        session_->Adopt(settings);
    };
    // Connected only after the starting values are in place, so filling the dialog neither saves
    // the choices nor touches the session.
    connect(tone, &QCheckBox::toggled, this, changed);
    for (QDoubleSpinBox* box : {gamma, brightness, vibrancy}) connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    connect(palette, &QComboBox::currentTextChanged, this, changed);
    connect(sub, &QSpinBox::valueChanged, this, changed);
    colourDialog_->show();
}

void TDetailView::ShowSettings(const FigureSettings& settings) {
    // Kept because a change of the weights menu shows these settings again and ExportTo takes the
    // maps and weights for its text from them.
    settings_ = settings;
    // "Dal file" only for weights that came with the maps.
    const bool given = settings.weights.size() == settings.maps.size();
    Dalfile1->setEnabled(given);
    if (!given && Dalfile1->isChecked()) Proporzionali1->setChecked(true);
    // The home view frames the maps; maps without a finite extent are shown at the main view.
    try {
        // Once the view has been set this changes only the frame that Home returns to, so an edit
        // of the maps does not move the picture.
        View->SetHome(FittedView(settings.maps));
    } catch (const std::exception&) {
        View->SetHome(settings.view);
    }
    View->SetFigure(settings.maps, WeightsFor(settings, Weights()));
    // A figure with a look of its own shows it; one without keeps the choices of the dialog.
    if (FindPalette(settings.look.palette)) {
        look_.palette = settings.look.palette;
        look_.tone = settings.look.tone;
    }
    // Taken even when the figure names no known palette, since they belong to its maps. JobFor
    // leaves them out when their count differs from that of the maps.
    look_.tints = settings.look.tints;
    View->SetColors(ChosenColors());
    // An open dialog shows the look in force, its own signals held so that it changes nothing.
    if (!colourDialog_) return;
    if (auto* tone = colourDialog_->findChild<QCheckBox*>(QStringLiteral("Tono"))) {
        // Without the blocker, toggled would run the dialog's handler, which saves the choices and
        // hands settings to the session while these are still being shown.
        const QSignalBlocker held(tone);
        tone->setChecked(look_.tone.on);
    }
    const std::pair<const char*, double> numbers[] = {
        {"Gamma", look_.tone.gamma}, {"Luminosita", look_.tone.brightness}, {"Vivacita", look_.tone.vibrancy}};
    // The widgets are found by object name, so these names must match the ones given in
    // ShowColourDialog. The supersampling box is left out because nothing in this method changes
    // its value.
    for (const auto& [name, value] : numbers)
        if (auto* box = colourDialog_->findChild<QDoubleSpinBox*>(QLatin1String(name))) {
            const QSignalBlocker held(box);
            box->setValue(value);
        }
    if (auto* palette = colourDialog_->findChild<QComboBox*>(QStringLiteral("Tavolozza"))) {
        const QSignalBlocker held(palette);
        palette->setCurrentText(QString::fromStdString(look_.palette));
    }
}

void TDetailView::ShowFrame(const ChaosFrame& frame) {
    const QLocale locale;
    // The text is built anew for each frame: the counts come from the frame, while depth and zoom
    // limit are read from the view as it is now.
    QString text = tr("Punti: %1 \u00B7 %2 per pixel acceso \u00B7 %3 al secondo")
                       .arg(locale.toString(static_cast<qulonglong>(frame.points)),
                            locale.toString(frame.pointsPerPixel, 'f', 1),
                            locale.toString(static_cast<qulonglong>(std::llround(frame.rate))));
    text += tr(" \u00B7 profondit\u00E0 %1").arg(DepthText(View->Depth()));
    if (!frame.zoomAddsDetail) text += tr(" \u00B7 lo zoom non aggiunge dettagli: le trasformazioni non sono tutte contrazioni");
    if (!View->ZoomLimit().isEmpty()) text += QStringLiteral(" \u00B7 ") + View->ZoomLimit();
    if (frame.finished) text += tr(" \u00B7 completo");
    if (frame.coarse) text += tr(" \u00B7 anteprima");
    Status->setText(text);
}

void TDetailView::UseThisView() {
    // Read from the session at this moment, so only the view is replaced and the other settings go
    // back unchanged.
    FigureSettings settings = session_->Settings();
    settings.view = View->Bounds();
    session_->Change(tr("usa la vista dettagliata"), settings);
}

QSize TDetailView::ExportSize(int width) const {
    // Height over width. A view of 720 by 600 has 0.833, so a width of 1440 gives a height of
    // 1200. The max covers a view without width.
    const double aspect = static_cast<double>(View->height()) / std::max(View->width(), 1);
    // A window taller than wide: the height is held to the largest side too.
    const double wide = std::min<double>(width, LargestExport / std::max(aspect, 1e-9));
    return {std::max(1, static_cast<int>(std::lround(wide))), std::clamp(static_cast<int>(std::lround(wide * aspect)), 1, LargestExport)};
}

// Fills size and format only when the user accepts; on Cancel both stay as the caller had them.
bool TDetailView::AskExportSize(QSize& size, ExportFormat& format) {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DimensioneImmagine"));
    dialog.setWindowTitle(tr("Esporta immagine"));
    auto* layout = new QGridLayout(&dialog);
    // The widgets made without a parent get the dialog as theirs when the layout takes them, so
    // they are destroyed with it. The two radio buttons exclude each other from then on, as
    // siblings.
    auto* window = new QRadioButton(tr("Come la &finestra (%1 \u00D7 %2)").arg(View->width()).arg(View->height()));
    auto* wide = new QRadioButton(tr("&Larghezza:"));
    auto* width = new QSpinBox;
    width->setObjectName(QStringLiteral("Larghezza"));
    width->setRange(SmallestExport, LargestExport);
    // Starts at twice the view's width, within the range: 720 gives 1440 and 100 gives 256.
    width->setValue(std::clamp(2 * View->width(), SmallestExport, LargestExport));
    auto* height = new QLabel;
    height->setObjectName(QStringLiteral("Altezza"));
    // A width the largest side cannot follow says the size that will be written.
    auto showHeight = [this, height](int value) {
        const QSize size = ExportSize(value);
        height->setText(size.width() == value
                            ? QStringLiteral("\u00D7 %1").arg(size.height())
                            : tr("\u00D7 %1: l'immagine sarà di %2 \u00D7 %1 pixel (al massimo %3 per lato)")
                                  .arg(size.height())
                                  .arg(size.width())
                                  .arg(LargestExport));
    };
    // The box already has its value and valueChanged reports only later changes, so the first text
    // is set by hand.
    showHeight(width->value());
    connect(width, &QSpinBox::valueChanged, &dialog, showHeight);
    // Touching the width selects its radio button; otherwise the number typed would be ignored in
    // favour of the window's size.
    connect(width, &QSpinBox::valueChanged, wide, [wide] { wide->setChecked(true); });
    window->setChecked(true);
    auto* transparent = new QCheckBox(tr("Sfondo &trasparente (solo PNG)"));
    transparent->setObjectName(QStringLiteral("SfondoTrasparente"));
    auto* deep = new QCheckBox(tr("&16 bit per canale (solo PNG)"));
    deep->setObjectName(QStringLiteral("SediciBit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(window, 0, 0, 1, 3);
    layout->addWidget(wide, 1, 0);
    layout->addWidget(width, 1, 1);
    layout->addWidget(height, 1, 2);
    layout->addWidget(transparent, 2, 0, 1, 3);
    layout->addWidget(deep, 3, 0, 1, 3);
    layout->addWidget(buttons, 4, 0, 1, 3);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The window's size is taken as it is, without the limits of the width box, so a small window
    // is exported at its own small size.
    size = window->isChecked() ? View->size() : ExportSize(width->value());
    format = {transparent->isChecked(), deep->isChecked()};
    return true;
}

void TDetailView::ExportImage() {
    QSize size;
    ExportFormat format;
    if (!AskExportSize(size, format)) return;
    QFileDialog dialog(this, tr("Esporta immagine"));
    dialog.setObjectName(QStringLiteral("EsportaDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Immagini PNG (*.png)"), tr("Bitmap (*.bmp)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix completes a name typed without an extension. It follows the filter because
    // ExportTo decides between the formats by the file name: a plain name under the bitmap filter
    // would otherwise become a PNG.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("bmp")) ? QStringLiteral("bmp") : QStringLiteral("png"));
    });
    remembered::FollowFolder(&dialog, QStringLiteral("esporta_immagine"));
    dialog.selectFile(tr("vista.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ExportTo(dialog.selectedFiles().first(), size, format);
}

bool TDetailView::ExportTo(const QString& fileName, QSize size, ExportFormat format) {
    const std::string path = QFile::encodeName(fileName).toStdString();
    // A pipe would keep the save waiting for a reader: refused before anything is drawn.
    CheckSaveTarget(path, SaveTarget::RegularFile);
    // The maps as they are now: they may change in the main window while this draws.
    const FigureSettings settings = settings_;
    // Made before an event loop runs here, so the view's maps in the job and the settings copied
    // above still belong to the same figure.
    ChaosJob job = View->JobFor(size);
    // A BMP has neither: it is drawn as before.
    job.alpha = format.transparent && IsPngName(path);
    job.deep = format.deep && IsPngName(path);
    // The render goes on while the dialog runs its event loop; the timer below only asks how far
    // it is.
    ChaosRender render(InputOf(job));
    QProgressDialog progress(tr("Disegno dell'immagine (%1 \u00D7 %2)...").arg(size.width()).arg(size.height()),
                             tr("Annulla"), 0, 1000, this);
    progress.setObjectName(QStringLiteral("ProgressoEsportazione"));
    progress.setWindowTitle(tr("Esporta immagine"));
    progress.setWindowModality(Qt::WindowModal);
    // The same dialog serves the drawing and then the saving, so it must neither close nor reset
    // itself when its value reaches the end.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &progress, [&] {
        if (render.Finished()) progress.accept();
        // At least 1, so that a total still at zero does not divide by it.
        const double total = static_cast<double>(std::max<std::uint64_t>(render.WorkTotal(), 1));
        // Scaled to 999 so that the bar stays short of its maximum of 1000: half the work gives
        // 499.
        progress.setValue(static_cast<int>(999 * static_cast<double>(render.WorkDone()) / total));
    });
    poll.start(50);
    // Only the timer's accept with a finished render counts as done; a cancelled or closed dialog
    // ends exec with another result.
    const bool done = progress.exec() == QDialog::Accepted && render.Finished();
    poll.stop();
    if (!done) return false;  // the render cancels as it goes
    // The drawing's handler has to go before the saving's is connected. The render stays finished,
    // so it would accept the dialog at each tick and write values into the busy bar.
    poll.disconnect();

    // The save on a thread of its own, the window waiting with the dialog: the file (a slow disk, a
    // large PNG to encode) never freezes it. The task owns the picture it writes.
    struct Saving {
        // The flag orders the two threads: the task stores the error before it sets done, and the
        // waiting side reads the error only after it has seen done.
        std::atomic<bool> done{false};
        std::exception_ptr error;
    };
    // Held by both the task and this function, so the flag and the error last as long as either
    // needs them.
    const auto saving = std::make_shared<Saving>();
    const auto drawn = std::make_shared<const ChaosImage>(render.Result());
    const TViewWindow bounds = BoundsOf(job.view, job.width, job.height);
    // The captures are copies or shared pointers, so the task uses nothing of this window. The
    // text is put together here, before the task starts, and names a palette only when the job is
    // coloured by one.
    RunInBackground([saving, drawn, job, path, text = WithLookLines(IfsEntryText("tavrel", settings.maps, bounds, settings.weights),
                                                                  ColourLook{job.tone, job.color == ColorMode::Palette ? job.palette.name : std::string(), job.tints})] {
        try {
            // A PNG as tavrel-render writes it, with its alpha and depth; the picture is the job's
            // own size but for a side of one pixel, drawn two wide.
            QImage picture = IsPngName(path) ? FileImageOf(*drawn, job.deep ? 16 : 8) : JobPicture(job, *drawn);
            // A picture drawn wider than asked is cropped from its top left corner: a job of 1 by
            // 300 drawn 2 by 300 is written as 1 by 300.
            if (picture.size() != QSize(job.width, job.height)) picture = picture.copy(0, 0, job.width, job.height);
            SaveImage(picture, path, text, SaveTarget::RegularFile);
        } catch (...) {
            // Carried over to the waiting side, which throws it again after the dialog has ended,
            // so the caller sees a failed save like any other error.
            saving->error = std::current_exception();
        }
        // Set last and on both outcomes; without it after a failure the loop below would never
        // end.
        saving->done.store(true);
    });
    progress.setLabelText(tr("Salvataggio dell'immagine..."));
    progress.setCancelButton(nullptr);
    // An empty range makes Qt show a busy bar, as the save reports no progress of its own.
    progress.setRange(0, 0);
    connect(&poll, &QTimer::timeout, &progress, [&] {
        if (saving->done.load()) progress.accept();
    });
    poll.start(50);
    // The save cannot be called back half way: the dialog stays until it ends.
    while (!saving->done.load()) progress.exec();
    poll.stop();
    if (saving->error) std::rethrow_exception(saving->error);
    return true;
}

void TDetailView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Places the window once. Without a parent or a screen the flag stays false, so a later show
    // tries again.
    if (placed_ || !parentWidget() || !screen()) return;
    placed_ = true;
    // Where the user left it last time; else beside the main window when the room there is wide
    // enough to see the figure, over it otherwise.
    if (!remembered::RestoreWindow(this, QStringLiteral("vista_dettagliata"))) PlaceBesideParent(this, size(), SmallestShown);
}

void TDetailView::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // A hide from the window system, such as minimising, is not saved. The flag keeps a window
    // that was never placed from overwriting the place kept from before.
    if (placed_ && !event->spontaneous()) remembered::SaveWindow(this, QStringLiteral("vista_dettagliata"));
}

void TDetailView::closeEvent(QCloseEvent* event) {
    // Ends the drawing as soon as the window begins to close; the view starts again from its
    // showEvent when the window is next opened.
    View->Stop();
    QMainWindow::closeEvent(event);
}
