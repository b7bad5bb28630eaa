/*
 * Holds the settings in force and turns changes to them into undo steps. Change keeps the old
 * settings, lets Apply write the shared maps, tell the windows and draw, then has Record push the
 * step. Undo and redo go back through Apply inside Run, so their errors end in the error box.
 * Adopt only takes over the settings and announces them, so an undo step for them needs a separate
 * call to Record.
 */
#include "figuresession.h"

#include "commands.h"
#include "errorbox.h"

#include <QAction>
#include <QUndoStack>

#include <algorithm>
#include <stdexcept>

namespace {

FigureSettings InForce() {
    const std::span<const TAffineMap> maps = FigureMaps();
    return {{maps.begin(), maps.end()}, {}, View};
}

}  // namespace

FigureSession::FigureSession(Picture& picture, std::function<bool()> gridOverlay, QObject* parent)
    : QObject(parent), picture_(picture), gridOverlay_(std::move(gridOverlay)), settings_(InForce()),
      stack_(new QUndoStack(this)) {
    setObjectName(QStringLiteral("FigureSession"));
    // The captions name the step ("Annulla vista"); the items are greyed when there is none.
    undo_ = stack_->createUndoAction(this, tr("A&nnulla"));
    undo_->setObjectName(QStringLiteral("Annulla1"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = stack_->createRedoAction(this, tr("&Ripeti"));
    redo_->setObjectName(QStringLiteral("Ripeti1"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    shared_ = {undo_, redo_};
}

const QImage& FigureSession::Image() const { return picture_.Image(); }

namespace {

// The announcement is made while an error unwinds, so the windows show the picture behind the box.
struct AnnounceWhenDone {
    FigureSession* session;
    ~AnnounceWhenDone() { session->PictureChanged(); }
};

}  // namespace

void FigureSession::Run(const std::function<void()>& command) {
    Guarded([&] {
        AnnounceWhenDone done{this};
        command();
    });
}

void FigureSession::PictureChanged() { emit figureShown(picture_.Image()); }

// The count is checked before anything is written, so a refused value leaves the settings, the
// maps and the picture as they were.
int FigureSession::Apply(const FigureSettings& settings, bool newFigure) {
    if (settings.maps.empty() || settings.maps.size() > static_cast<std::size_t>(MaxMapCount))
        throw std::invalid_argument("the figure holds 1 to 100 maps");
    // Stored before the signals go out, so a slot that calls Settings() already reads the new
    // value.
    settings_ = settings;
    std::copy(settings.maps.begin(), settings.maps.end(), Maps);
    MapCount = static_cast<std::int32_t>(settings.maps.size());
    emit settingsChanged(settings_);
    if (newFigure) emit figureReplaced();
    AnnounceWhenDone done{this};
    const TViewWindow view = settings.view;
    return commands::ShowFigure(picture_, gridOverlay_(), [view] { View = view; });
}

void FigureSession::Change(const QString& text, const FigureSettings& settings, bool newFigure) {
    // A copy: Apply replaces what Settings() refers to.
    const FigureSettings before = settings_;
    try {
        Apply(settings, newFigure);
    } catch (...) {
        // A failed drawing leaves the new settings in force, so the step is still needed to go
        // back; after a refused count nothing has changed and Record pushes nothing.
        Record(text, before, newFigure);
        throw;
    }
    Record(text, before, newFigure);
}

void FigureSession::Adopt(const FigureSettings& settings) {
    // Equal settings send no signal, so the windows are not refreshed for nothing.
    if (settings_ == settings) return;
    settings_ = settings;
    emit settingsChanged(settings_);
}

void FigureSession::Record(const QString& text, const FigureSettings& before, bool newFigure) {
    if (settings_ == before) return;
    stack_->push(new FigureChange(text, before, settings_, [this, newFigure](const FigureSettings& settings) {
        Run([&] { Apply(settings, newFigure); });
    }));
}
