/*
 * Keeps a list of key figures, plays the animation that runs between them and exports it as a
 * video or as numbered frames. The editing commands change plan_ and then call Refresh, which
 * rebuilds the list, sets the slider's range and draws through ShowFrame. Playback only moves the
 * slider, and the slider's signal draws the frame. StartExport gives a background task its own
 * copy of the plan and shares an ExportState with it. The window follows that state by timer, and
 * PollExport ends the export on the window's side once the task has set done.
 */
#include "animation.h"

#include "detailview.h"
#include "errorbox.h"
#include "figuresession.h"
#include "ifsentries.h"
#include "imagefile.h"
#include "keyframes.h"
#include "videofile.h"

#include "background.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// At the preview's pace 30 frames take 30 * 66 ms, about two seconds.
constexpr int DefaultFramesAfter = 30;
constexpr int PlayInterval = 66;  // ms: 15 frames a second
constexpr double ExportPointsPerPixel = 20;

// Each map its colour, on black.
ChaosColors AnimationColors() {
    ChaosColors colors;
    colors.mode = ColorMode::ByMap;
    colors.blackBackground = true;
    return colors;
}

// A frame's colours: the gradient, tone and places its keys give, else AnimationColors.
ChaosColors FrameColors(const Keyframe& figure) {
    ChaosColors colors = AnimationColors();
    // Without a palette the key's tints and tone are left unused too: the frame is coloured by
    // map.
    if (!figure.palette) return colors;
    colors.mode = ColorMode::Palette;
    colors.gradient = *figure.palette;
    colors.palette = figure.palette->name;
    colors.tints = figure.tints;
    if (figure.tone) colors.tone = *figure.tone;
    return colors;
}

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
// thread.
int Cores() { return static_cast<int>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, MaxChaosThreads)); }

}  // namespace

// An open animation has one frame more than the sum of its gaps, because the last key is itself
// shown; a loop has none extra, since its last gap leads back to the first key. Three keys of 30
// frames each give 1 + 30 + 30 = 61 frames open and 90 looped.
int AnimationPlan::Frames() const {
    if (keys.empty()) return 0;
    const std::size_t pairs = loop ? keys.size() : keys.size() - 1;
    int frames = loop ? 0 : 1;
    for (std::size_t i = 0; i < pairs; ++i) frames += framesAfter[i];
    return frames;
}

// Needs at least one key and a frame counted from 0. It takes each gap's length off the frame
// until the rest falls inside a gap: with gaps of 30, frame 45 leaves 15 in the second gap, so
// keys 1 and 2 are blended at Eased(0.5).
Keyframe AnimationPlan::Frame(int frame) const {
    const std::size_t pairs = loop ? keys.size() : keys.size() - 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (frame < framesAfter[i])
            return BlendKeyframes(keys[i], keys[(i + 1) % keys.size()],
                                  Eased(static_cast<double>(frame) / static_cast<double>(framesAfter[i])));
        frame -= framesAfter[i];
    }
    // Reached in an open animation by its last frame, which is the last key unblended: frame 60 of
    // the 61 above.
    return keys.back();
}

// Makes the name a printf-style pattern for the frame number. "fern.png" becomes "fern-%04d.png",
// and "fern" becomes "fern-%04d". A name that already holds a number field is kept as typed.
QString FramePattern(const QString& fileName) {
    if (fileName.contains(QRegularExpression(QStringLiteral("%[0-9]*d")))) return fileName;
    QString escaped = fileName;
    // A literal percent sign must be doubled before the number field is added, or it would be read
    // as the start of a field: "50%.png" gives "50%%-%04d.png".
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const QFileInfo info(escaped);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return escaped + QStringLiteral("-%04d");
    // The extra 1 drops the dot, which suffix() does not count.
    return escaped.left(escaped.size() - suffix.size() - 1) + QStringLiteral("-%04d.") + suffix;
}

// The export's state, shared with the task on the pool: the window polls it and may stop it.
struct TAnimation::ExportState {
    // Counts frames already encoded or saved, not frames merely drawn.
    std::atomic<int> written{0};
    std::atomic<bool> cancel{false}, done{false};
    std::mutex mutex;
    ChaosRender* current = nullptr;  // under mutex
    // A plain string needs no lock here: the task writes it before it stores done, and the window
    // reads it only after loading done as true.
    std::string failure;             // read once done
    int total = 0;

    void Cancel() {
        // The flag goes up before the lock is taken. Either current is already set and is
        // cancelled here, or the task sets it later and then finds the flag itself; in the other
        // order a stop could slip between the two.
        cancel.store(true);
        const std::lock_guard lock(mutex);
        if (current) current->Cancel();
    }
};

TAnimation::TAnimation(FigureSession* session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), player_(new QTimer(this)), poll_(new QTimer(this)) {
    setObjectName(QStringLiteral("Animazione"));
    setWindowTitle(tr("Animazione"));
    // Closing only hides the window, so the keys stay and a running export goes on being polled.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Keys = new QListWidget;
    Keys->setObjectName(QStringLiteral("Chiavi"));
    Add = new QPushButton(tr("&Aggiungi la figura"));
    Add->setObjectName(QStringLiteral("Aggiungi"));
    Remove = new QPushButton(tr("&Togli"));
    Remove->setObjectName(QStringLiteral("Togli"));
    Up = new QPushButton(tr("S&u"));
    Up->setObjectName(QStringLiteral("Su"));
    Down = new QPushButton(tr("Gi&\u00F9"));
    Down->setObjectName(QStringLiteral("Giu"));
    FramesAfter = new QSpinBox;
    FramesAfter->setObjectName(QStringLiteral("FotogrammiDopo"));
    FramesAfter->setRange(1, 10000);
    FramesAfter->setValue(DefaultFramesAfter);
    Loop = new QCheckBox(tr("&Ritorno alla prima"));
    Loop->setObjectName(QStringLiteral("Ciclo"));
    Preview = new ChaosView;
    Preview->setObjectName(QStringLiteral("Anteprima"));
    Preview->setMinimumSize(320, 240);
    Preview->SetColors(AnimationColors());
    Position = new QSlider(Qt::Horizontal);
    Position->setObjectName(QStringLiteral("Cursore"));
    PositionLabel = new QLabel;
    PositionLabel->setObjectName(QStringLiteral("Fotogramma"));
    Play = new QPushButton(tr("&Riproduci"));
    Play->setObjectName(QStringLiteral("Riproduci"));
    Play->setCheckable(true);
    ExportWidth = new QSpinBox;
    ExportWidth->setObjectName(QStringLiteral("LarghezzaEsportazione"));
    ExportWidth->setRange(64, 7680);
    ExportWidth->setValue(640);
    ExportWidth->setSuffix(tr(" pixel"));
    Export = new QPushButton(tr("&Esporta..."));
    Export->setObjectName(QStringLiteral("Esporta"));
    Stop = new QPushButton(tr("&Interrompi"));
    Stop->setObjectName(QStringLiteral("Interrompi"));
    Stop->setEnabled(false);
    Progress = new QProgressBar;
    Progress->setObjectName(QStringLiteral("Progresso"));
    // Qt puts the value for %v and the maximum for %m, as in "12 di 61".
    Progress->setFormat(tr("%v di %m"));
    Status = new QLabel;
    Status->setObjectName(QStringLiteral("Stato"));

    auto* keyButtons = new QHBoxLayout;
    for (QPushButton* b : {Add, Remove, Up, Down}) keyButtons->addWidget(b);
    auto* frames = new QHBoxLayout;
    auto* framesLabel = new QLabel(tr("&Fotogrammi fino alla successiva:"));
    framesLabel->setBuddy(FramesAfter);
    frames->addWidget(framesLabel);
    frames->addWidget(FramesAfter);
    frames->addWidget(Loop);
    frames->addStretch();
    auto* playing = new QHBoxLayout;
    playing->addWidget(Play);
    playing->addWidget(Position, 1);
    playing->addWidget(PositionLabel);
    auto* exporting = new QHBoxLayout;
    auto* widthLabel = new QLabel(tr("&Larghezza:"));
    widthLabel->setBuddy(ExportWidth);
    exporting->addWidget(widthLabel);
    exporting->addWidget(ExportWidth);
    exporting->addWidget(Export);
    exporting->addWidget(Stop);
    exporting->addWidget(Progress, 1);
    auto* layout = new QVBoxLayout(this);
    auto* keysLabel = new QLabel(tr("Fotogrammi &chiave:"));
    keysLabel->setBuddy(Keys);
    layout->addWidget(keysLabel);
    layout->addWidget(Keys);
    layout->addLayout(keyButtons);
    layout->addLayout(frames);
    layout->addWidget(Preview, 1);
    layout->addLayout(playing);
    layout->addLayout(exporting);
    layout->addWidget(Status);

    connect(Add, &QPushButton::clicked, this, [this] { Guarded([this] { AddFigure(); }); });
    connect(Remove, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveKey(); }); });
    connect(Up, &QPushButton::clicked, this, [this] { Guarded([this] { MoveKey(-1); }); });
    connect(Down, &QPushButton::clicked, this, [this] { Guarded([this] { MoveKey(1); }); });
    connect(Export, &QPushButton::clicked, this, [this] { Guarded([this] { ExportAnimation(); }); });
    // This only asks for the stop. The task ends in its own time, and PollExport then resets the
    // buttons.
    connect(Stop, &QPushButton::clicked, this, [this] {
        if (export_) export_->Cancel();
    });
    connect(Keys, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < plan_.framesAfter.size()) {
            // Without the blocker, showing the row's count would run the valueChanged handler
            // below, which writes it back and refreshes once more.
            const QSignalBlocker block(FramesAfter);
            FramesAfter->setValue(plan_.framesAfter[static_cast<std::size_t>(row)]);
        }
        Refresh();
    });
    connect(FramesAfter, &QSpinBox::valueChanged, this, [this](int value) {
        const int row = Keys->currentRow();
        // With no row selected the number changes no key; it waits in the field for the next
        // AddFigure.
        if (row < 0 || static_cast<std::size_t>(row) >= plan_.framesAfter.size()) return;
        plan_.framesAfter[static_cast<std::size_t>(row)] = value;
        Refresh();
    });
    connect(Loop, &QCheckBox::toggled, this, [this](bool on) {
        plan_.loop = on;
        Refresh();
    });
    connect(Position, &QSlider::valueChanged, this, &TAnimation::ShowFrame);
    // toggled also fires when the code unchecks the button, so Refresh and closeEvent stop the
    // timer through here.
    connect(Play, &QPushButton::toggled, this, [this](bool on) {
        Play->setText(on ? tr("&Ferma") : tr("&Riproduci"));
        if (on)
            player_->start(PlayInterval);
        else
            player_->stop();
    });
    connect(player_, &QTimer::timeout, this, &TAnimation::Tick);
    connect(poll_, &QTimer::timeout, this, &TAnimation::PollExport);
    Refresh();
}

TAnimation::~TAnimation() {
    // The task keeps its own state alive; it only has to stop drawing.
    if (export_) export_->Cancel();
}

// Playback and the preview's drawing stop with the window; an export is left running.
void TAnimation::closeEvent(QCloseEvent* event) {
    Play->setChecked(false);
    Preview->Stop();
    event->accept();
}

void TAnimation::AddFigure() {
    const FigureSettings& settings = session_->Settings();
    Keyframe key{settings.maps, WeightsFor(settings, WeightChoice::File), settings.view};
    // The figure's colours go with it.
    key.tints = settings.look.tints;
    // When the look's palette is not found the key has none, and FrameColors falls back to colours
    // by map.
    if (const Palette* palette = FindPalette(settings.look.palette)) key.palette = *palette;
    if (!(settings.look == ColourLook{})) key.tone = settings.look.tone;
    // The new key goes right after the selected one, or at the end when none is selected: with row
    // 0 current it becomes row 1.
    const int row = Keys->currentRow() < 0 ? static_cast<int>(plan_.keys.size()) : Keys->currentRow() + 1;
    plan_.keys.insert(plan_.keys.begin() + row, std::move(key));
    // framesAfter runs parallel to keys, so an insertion, removal or swap must be made in both at
    // the same index.
    plan_.framesAfter.insert(plan_.framesAfter.begin() + row, FramesAfter->value());
    // The list must be rebuilt first, since the new row does not exist in it until then.
    Refresh();
    Keys->setCurrentRow(row);
}

void TAnimation::RemoveKey() {
    const int row = Keys->currentRow();
    if (row < 0) return;
    plan_.keys.erase(plan_.keys.begin() + row);
    plan_.framesAfter.erase(plan_.framesAfter.begin() + row);
    Refresh();
    // The key that took the removed one's place is selected, or the new last one. When the list is
    // left empty this gives -1, no selection.
    Keys->setCurrentRow(std::min(row, static_cast<int>(plan_.keys.size()) - 1));
}

// by is -1 for up and 1 for down; a move past either end does nothing. The frame count travels
// with its key.
void TAnimation::MoveKey(int by) {
    const int row = Keys->currentRow(), to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(plan_.keys.size())) return;
    std::swap(plan_.keys[static_cast<std::size_t>(row)], plan_.keys[static_cast<std::size_t>(to)]);
    std::swap(plan_.framesAfter[static_cast<std::size_t>(row)], plan_.framesAfter[static_cast<std::size_t>(to)]);
    Refresh();
    Keys->setCurrentRow(to);
}

// Brings every control into line with plan_, so it must follow each change to the plan. The
// current row is read first because clearing the list loses it.
void TAnimation::Refresh() {
    const int row = Keys->currentRow();
    {
        // The row handler calls Refresh, so signals sent while the list is cleared and filled
        // would lead back in here.
        const QSignalBlocker block(Keys);
        Keys->clear();
        for (std::size_t i = 0; i < plan_.keys.size(); ++i) {
            // The last key of an open animation has no gap after it. Its count is still kept in
            // the plan and counts again when the loop is switched on.
            const bool closing = !plan_.loop && i + 1 == plan_.keys.size();
            const QString after = closing ? tr("ultima")
                                          : tr("%1 fotogrammi fino alla %2").arg(plan_.framesAfter[i]).arg(
                                                i + 1 == plan_.keys.size() ? tr("prima") : tr("successiva"));
            Keys->addItem(tr("%1. %2 trasformazioni: %3").arg(i + 1).arg(plan_.keys[i].maps.size()).arg(after));
        }
        Keys->setCurrentRow(std::min(row, Keys->count() - 1));
    }
    const bool any = !plan_.keys.empty();
    const int frames = plan_.Frames();
    Remove->setEnabled(any);
    Up->setEnabled(Keys->currentRow() > 0);
    Down->setEnabled(any && Keys->currentRow() + 1 < Keys->count());
    Export->setEnabled(any && !export_);
    Play->setEnabled(frames > 1);
    // A single frame cannot be played; unchecking the button also stops the timer.
    if (frames <= 1) Play->setChecked(false);
    Position->setEnabled(frames > 1);
    {
        // A shorter range can move the slider's value and signal it. With that blocked, the frame
        // is drawn once, by the call at the end.
        const QSignalBlocker block(Position);
        Position->setRange(0, std::max(frames - 1, 0));
    }
    ShowFrame(Position->value());
}

void TAnimation::ShowFrame(int frame) {
    const int frames = plan_.Frames();
    if (frames == 0) {
        PositionLabel->setText(tr("nessun fotogramma"));
        Preview->Stop();
        return;
    }
    // Keeps a frame number from outside the plan within what Frame can give.
    frame = std::clamp(frame, 0, frames - 1);
    PositionLabel->setText(tr("fotogramma %1 di %2").arg(frame + 1).arg(frames));
    const Keyframe figure = plan_.Frame(frame);
    Preview->SetFigure(figure.maps, figure.weights);
    Preview->SetColors(FrameColors(figure));
    Preview->ShowView(ViewShowing(figure.view, std::max(Preview->width(), 1), std::max(Preview->height(), 1)));
}

void TAnimation::Tick() {
    const int frames = plan_.Frames();
    if (frames <= 1) return;
    // Only the slider is moved; its valueChanged calls ShowFrame. The remainder wraps the last
    // frame to 0, so an open animation replays from the start too.
    Position->setValue((Position->value() + 1) % frames);
}

void TAnimation::ExportAnimation() {
    QFileDialog dialog(this, tr("Esporta animazione"));
    dialog.setObjectName(QStringLiteral("EsportaAnimazioneDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Video MP4 (*.mp4)"), tr("Video WebM (*.webm)"),
                           tr("Fotogrammi PNG (*.png)")});
    dialog.setDefaultSuffix(QStringLiteral("mp4"));
    // StartExport chooses between video and single frames by the file name alone, so the suffix
    // added to a bare name has to follow the chosen filter.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("webm")) ? QStringLiteral("webm")
                                : filter.contains(QLatin1String("png")) ? QStringLiteral("png")
                                                                        : QStringLiteral("mp4"));
    });
    dialog.selectFile(tr("animazione.mp4"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    StartExport(dialog.selectedFiles().first(), ExportWidth->value());
}

void TAnimation::StartExport(const QString& fileName, int width) {
    // One export at a time: export_ is non-null from here until PollExport empties it. The check
    // for keys also guarantees the task a frame 0.
    if (export_ || plan_.keys.empty()) return;
    const std::string path = QFile::encodeName(fileName).toStdString();
    const bool video = IsVideoName(path);
    const std::string pattern = video ? path : QFile::encodeName(FramePattern(fileName)).toStdString();
    // The preview's aspect, both sides even for a video's encoder.
    const double aspect = static_cast<double>(std::max(Preview->height(), 1)) / std::max(Preview->width(), 1);
    // Clearing the lowest bit makes the height even: width 640 with a 400 by 301 preview gives
    // 481.6, cut to 481 and then 480.
    const int height = std::max(2, static_cast<int>(width * aspect) & ~1);
    // The video's file checked before anything is drawn.
    std::shared_ptr<VideoFile> videoFile;
    // An exception from either branch leaves before export_ and the buttons are touched, so the
    // window stays ready for another try.
    if (video)
        videoFile = std::make_shared<VideoFile>(path, 30);
    else
        CheckSaveTarget(FrameFileName(pattern, 0), SaveTarget::RegularFile);

    auto state = std::make_shared<ExportState>();
    state->total = plan_.Frames();
    export_ = state;
    Progress->setRange(0, state->total);
    Progress->setValue(0);
    Stop->setEnabled(true);
    Export->setEnabled(false);
    Status->setText(tr("Esportazione in corso..."));
    // The plan is captured by value, so editing keys during the export changes neither the frames
    // drawn nor their total. The task touches no widget; it reports through state alone.
    RunInBackground([state, plan = plan_, width, height, pattern, videoFile] {
        try {
            auto jobOf = [&](const Keyframe& figure) {
                ChaosJob job;
                job.maps = figure.maps;
                job.weights = figure.weights;
                // The view is fitted to the exported size, as ShowFrame fits it to the preview's.
                job.view = ViewShowing(figure.view, width, height);
                job.width = width;
                job.height = height;
                const ChaosColors colors = FrameColors(figure);
                job.color = colors.mode;
                job.blackBackground = colors.blackBackground;
                job.tone = colors.tone;
                job.tints = colors.tints;
                if (colors.gradient) job.palette = *colors.gradient;
                job.threads = Cores();
                job.pointsPerPixel = ExportPointsPerPixel;
                return job;
            };
            // Each frame drawn on the pool while the one before is encoded or saved on this thread.
            std::unique_ptr<ChaosRender> next = std::make_unique<ChaosRender>(InputOf(jobOf(plan.Frame(0))));
            for (int frame = 0; frame < state->total && !state->cancel.load(); ++frame) {
                const Keyframe figure = plan.Frame(frame);
                const ChaosJob job = jobOf(figure);
                const std::unique_ptr<ChaosRender> render = std::move(next);
                {
                    const std::lock_guard lock(state->mutex);
                    state->current = render.get();
                }
                // Catches a stop that came after the loop's test but before current was set, when
                // Cancel had no render to reach.
                if (state->cancel.load()) render->Cancel();
                render->Wait();
                {
                    // Cleared under the lock before render is destroyed at the end of this turn,
                    // so Cancel cannot reach it through an old pointer.
                    const std::lock_guard lock(state->mutex);
                    state->current = nullptr;
                }
                // An unfinished render is neither written nor counted.
                if (!render->Finished()) break;
                const ChaosImage drawn = render->Result();
                // The next render starts before this frame is encoded or saved, so the two
                // overlap. next stays null only when no frame follows or a stop was asked, and the
                // loop's condition then ends it before next is used.
                if (frame + 1 < state->total && !state->cancel.load())
                    next = std::make_unique<ChaosRender>(InputOf(jobOf(plan.Frame(frame + 1))));
                if (videoFile) {
                    // The renderer's picture is the frame's own, sides of two pixels or more.
                    videoFile->Add(drawn);
                } else {
                    const QImage picture = JobPicture(job, drawn);
                    const TViewWindow bounds = BoundsOf(job.view, width, height);
                    // The text passed with each picture holds that frame's own blended maps,
                    // bounds and weights, not those of a key.
                    SaveImage(picture, FrameFileName(pattern, static_cast<std::size_t>(frame)), IfsEntryText("tavrel", figure.maps, bounds, figure.weights),
                              SaveTarget::RegularFile);
                }
                state->written.fetch_add(1);
            }
            // A stopped video does not get this final step, while frames already saved one by one
            // are left in place.
            if (videoFile && !state->cancel.load()) videoFile->Save();
        } catch (const std::exception& error) {
            state->failure = error.what();
        }
        // Comes last, after any failure text is stored, and outside the try so that a caught error
        // sets it too; otherwise the window would go on polling.
        state->done.store(true);
    });
    poll_->start(100);
}

void TAnimation::PollExport() {
    if (!export_) return;
    Progress->setValue(export_->written.load());
    if (!export_->done.load()) return;
    poll_->stop();
    std::shared_ptr<ExportState> ended;
    // export_ is emptied before the outcome is reported, so whoever receives exportEnded may
    // already start another export.
    ended.swap(export_);
    Stop->setEnabled(false);
    Export->setEnabled(!plan_.keys.empty());
    const int written = ended->written.load();
    const QString failure = QString::fromStdString(ended->failure);
    // A failure is reported ahead of a stop when both happened.
    if (!failure.isEmpty()) {
        Status->setText(tr("Esportazione non riuscita: %1").arg(failure));
        ShowError(failure);
    } else if (ended->cancel.load()) {
        Status->setText(tr("Esportazione interrotta: %1 fotogrammi su %2").arg(written).arg(ended->total));
    } else {
        Status->setText(tr("Esportati %1 fotogrammi").arg(written));
    }
    // Sent for all three outcomes. An empty failure means either success or a stop.
    emit exportEnded(written, failure);
}
