/*
 * Draws pictures on one background thread and hands them to Qt's event loop as frames. Render
 * stores a job under a new generation number and wakes Run, which passes the job to Draw. Draw
 * shows a coarse preview first, then ever fuller pictures of the real render. Leave parks a frame
 * in a single slot, and Deliver, queued to the object's own thread, emits it. mutex_ guards the
 * job, the slot and the flags; a changed generation_ is what makes work in progress stop.
 */
#include "chaosworker.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

ChaosInput InputOf(const ChaosJob& job) {
    ChaosInput input;
    input.maps = job.maps;
    input.weights = job.weights;
    // The job's own shape at its square pixels; a side of one pixel drawn two wide, as the
    // renderer needs, its first pixel where the job has it.
    const int columns = std::max(job.width, 2), rows = std::max(job.height, 2);
    const WorldPoint first = PointAt(job.view, job.width, job.height, 0, 0);
    const WorldPoint last = PointAt(job.view, job.width, job.height, columns - 1, rows - 1);
    input.view = {first.x, last.x, last.y, first.y};
    // Extent and rows count steps between pixels, not pixels: a job 800 wide spans 799 steps from
    // its first pixel's point to its last.
    input.extent = columns - 1;
    input.rows = rows - 1;
    // Taken from the job's own size, not the widened one: a 1 x 100 job at 4 points per pixel asks
    // for 400 points.
    const double pixels = static_cast<double>(job.width) * job.height;
    input.points = static_cast<std::uint64_t>(std::ceil(std::max(1.0, job.pointsPerPixel * pixels)));
    input.color = job.color;
    input.blackBackground = job.blackBackground;
    input.pointColor = job.pointColor;
    input.threads = job.threads;
    input.tone = job.tone;
    input.palette = job.palette;
    input.tints = job.tints;
    input.supersample = job.supersample;
    input.alpha = job.alpha;
    input.deep = job.deep;
    return input;
}

// Wraps the picture's bytes without copying, so the result is valid only while the picture lives.
// The picture's own stride lets a widened one-pixel job skip its extra column.
QImage JobPicture(const ChaosJob& job, const ChaosImage& picture) {
    return {picture.rgb.data(), job.width, job.height, static_cast<qsizetype>(picture.stride), QImage::Format_RGB888};
}

ChaosJob PreviewOf(const ChaosJob& job) {
    const double pixels = static_cast<double>(job.width) * job.height;
    if (pixels <= PreviewPixels) return job;
    // Rounded up, so at least 2 here: a job of 5 times PreviewPixels gives 2.24, hence 3, and a
    // width of 1000 becomes 333.
    const double coarser = std::ceil(std::sqrt(pixels / PreviewPixels));
    ChaosJob preview = job;
    preview.width = std::max(1, static_cast<int>(job.width / coarser));
    preview.height = std::max(1, static_cast<int>(job.height / coarser));
    // Keeps the span from first to last pixel the same: 1000 pixels cut to 333 make each pixel 999
    // / 332 times as large.
    preview.view.pixel = job.view.pixel * (job.width - 1) / std::max(preview.width - 1, 1);
    preview.pointsPerPixel = 4;
    return preview;
}

namespace {

using Clock = std::chrono::steady_clock;

// The pixels not in the background.
std::size_t LitPixels(const ChaosImage& picture, const ChaosJob& job) {
    const TColor background = job.blackBackground ? 0x000000 : 0xFFFFFF;
    std::size_t lit = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) lit += picture.Pixel(x, y) != background ? 1 : 0;
    return lit;
}

ChaosFrame FrameOf(const ChaosJob& job, const ChaosRender& render, const ChaosImage& picture, std::uint64_t generation,
                   Clock::time_point started) {
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    ChaosFrame frame;
    // The deep copy frees the frame from the picture's buffer, which callers pass as a temporary.
    frame.image = JobPicture(job, picture).copy();
    frame.view = job.view;
    frame.generation = generation;
    frame.points = render.InView(std::min(render.WorkDone(), render.WorkTotal()));
    // Averaged over lit pixels only; the floor of 1 avoids dividing by zero while the picture is
    // still blank.
    frame.pointsPerPixel = static_cast<double>(frame.points) / static_cast<double>(std::max<std::size_t>(LitPixels(picture, job), 1));
    frame.zoomAddsDetail = render.ZoomAddsDetail();
    frame.rate = seconds > 0 ? static_cast<double>(frame.points) / seconds : 0;
    frame.finished = render.Finished();
    return frame;
}

ChaosFrame Failure(std::uint64_t generation) {
    ChaosFrame frame;
    frame.generation = generation;
    return frame;
}

}  // namespace

ChaosWorker::ChaosWorker(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("ChaosWorker")); }

ChaosWorker::~ChaosWorker() {
    {
        // Set under the lock, so the flag can't slip in between a waiter's test and its sleep and
        // leave join waiting forever.
        const std::lock_guard lock(mutex_);
        abort_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// A job still pending is simply overwritten, so only the newest is drawn. The thread starts with
// the first call, after pending_ is set, so Run finds the job at once. thread_ is used outside the
// lock, so calls must come from one thread.
std::uint64_t ChaosWorker::Render(const ChaosJob& job) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(mutex_);
        job_ = job;
        pending_ = true;
        generation = ++generation_;
    }
    wake_.notify_all();
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    return generation;
}

void ChaosWorker::Stop() {
    std::unique_lock lock(mutex_);
    pending_ = false;
    // Interrupts the drawing and makes Leave drop its late frames; clearing left_ turns a Deliver
    // already queued into a no-op. The thread itself stays alive for the next Render.
    ++generation_;
    left_ = false;
    frame_ = {};
    wake_.notify_all();
    idle_.wait(lock, [this] { return !busy_; });
}

bool ChaosWorker::Busy() const {
    const std::lock_guard lock(mutex_);
    return busy_ || pending_;
}

void ChaosWorker::Run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        busy_ = false;
        idle_.notify_all();
        wake_.wait(lock, [this] { return abort_ || pending_; });
        if (abort_) return;
        const ChaosJob job = job_;
        const std::uint64_t generation = generation_;
        // Changed together with busy_ under one lock, so Busy never reports idle between taking a
        // job and drawing it.
        pending_ = false;
        busy_ = true;
        lock.unlock();
        Draw(job, generation);
    }
}

// Serves as both the pause between looks and the cancel test: a new job, Stop or the destructor
// ends the sleep early.
bool ChaosWorker::Interrupted(std::uint64_t generation, std::chrono::milliseconds ms) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, ms, [&] { return abort_ || generation_ != generation; });
    return abort_ || generation_ != generation;
}

void ChaosWorker::Leave(ChaosFrame frame, const QString& failure) {
    {
        const std::lock_guard lock(mutex_);
        // A frame of a job replaced meanwhile is dropped here already.
        if (frame.generation != generation_) return;
        // The coarse picture is shown before any other of its job; a finished one replaces it.
        if (left_ && frame_.coarse && !frame.finished && failure.isEmpty()) return;
        const bool waiting = left_;
        left_ = true;
        frame_ = std::move(frame);
        failure_ = failure;
        // A Deliver is already queued and will pick up the newer frame, so a slow receiver never
        // faces a backlog.
        if (waiting) return;
    }
    QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
}

void ChaosWorker::Deliver() {
    ChaosFrame frame;
    QString failure;
    {
        const std::lock_guard lock(mutex_);
        if (!left_) return;
        left_ = false;
        frame = std::move(frame_);
        frame_ = {};
        failure = failure_;
    }
    // Emitted after the lock is released, so a directly connected slot may call Render or Stop,
    // which take the same mutex.
    if (failure.isEmpty())
        emit frameReady(frame);
    else
        emit failed(frame.generation, failure);
}

// Returns false only when interrupted, which tells Draw to give up; a job small enough to need no
// preview returns true.
bool ChaosWorker::Preview(const ChaosJob& job, std::uint64_t generation) {
    const ChaosJob preview = PreviewOf(job);
    if (preview.width == job.width) return true;
    const auto started = Clock::now();
    ChaosRender render(InputOf(preview));
    while (!render.Finished())
        if (Interrupted(generation, std::chrono::milliseconds(2))) return false;
    ChaosFrame frame = FrameOf(preview, render, render.Result(), generation, started);
    // Not the job's own picture yet.
    frame.finished = false;
    frame.coarse = true;
    Leave(std::move(frame), {});
    return true;
}

void ChaosWorker::Draw(const ChaosJob& job, std::uint64_t generation) {
    try {
        if (!Preview(job, generation)) return;
        const auto started = Clock::now();
        ChaosRender render(InputOf(job));
        // The first picture soon, then less often: each look costs a pass over the picture.
        std::chrono::milliseconds pause(20);
        // Pauses run 20, 40, 80, 160, then 320 ms, so a finished render may be noticed up to 320
        // ms late. Leaving the loop destroys the render, which cancels it and waits for its
        // threads.
        while (!Interrupted(generation, pause)) {
            const bool finished = render.Finished();
            // Nothing plotted yet: such a picture would blank the coarse one shown before it.
            if (!finished && render.WorkDone() == 0) continue;
            ChaosFrame frame = FrameOf(job, render, finished ? render.Result() : render.Snapshot(), generation, started);
            // The render may finish after its snapshot was taken: the frame is what the picture is.
            frame.finished = finished;
            Leave(std::move(frame), {});
            if (finished) return;
            pause = std::min(pause * 2, std::chrono::milliseconds(320));
        }
    } catch (const ChaosInputError& error) {
        // The failure carries its generation, so Leave discards it if the job was replaced;
        // otherwise it overrides even a waiting coarse frame.
        Leave(Failure(generation), QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        Leave(Failure(generation), QCoreApplication::translate("ChaosWorker", "Memoria insufficiente per disegnare la figura"));
    }
}
