/*
 * Draws jobs on one thread and hands pictures of growing quality to the thread this object lives
 * in. Render stores the job and raises the generation; Run takes it up, and Draw looks at the
 * rendering at intervals, passing each frame to Leave, which queues Deliver to emit the signals.
 * The mutex guards the shared job, frame and flags. A changed generation ends the drawing under
 * way and drops its frames, so the latest job wins.
 */
#include "chaosworker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

ChaosInput InputOf(const ChaosJob& job) {
    const SquareCover cover = CoverOf(job.view, job.width, job.height);
    ChaosInput input;
    input.maps = job.maps;
    input.weights = job.weights;
    input.view = cover.view;
    input.extent = cover.extent;
    // Points are counted over the whole covering square, not just the part shown: extent 499 at 2
    // points per pixel gives 250000 pixels and 500000 points. The product is made in double, so a
    // large extent cannot overflow int.
    const double pixels = static_cast<double>(cover.extent + 1) * (cover.extent + 1);
    input.points = static_cast<std::uint64_t>(std::ceil(std::max(1.0, job.pointsPerPixel * pixels)));
    input.color = job.color;
    input.blackBackground = job.blackBackground;
    input.pointColor = job.pointColor;
    input.threads = job.threads;
    return input;
}

QImage JobPicture(const ChaosJob& job, const ChaosImage& square) {
    const SquareCover cover = CoverOf(job.view, job.width, job.height);
    const std::uint8_t* corner = square.rgb.data() + static_cast<std::size_t>(cover.top) * square.stride +
                                 static_cast<std::size_t>(cover.left) * 3;
    // The image refers to square's bytes without copying them: square must outlive it, or the
    // caller must take a copy.
    return {corner, job.width, job.height, static_cast<qsizetype>(square.stride), QImage::Format_RGB888};
}

ChaosWorker::ChaosWorker(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("ChaosWorker")); }

ChaosWorker::~ChaosWorker() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so Run cannot miss it between testing its condition and going to
        // sleep.
        abort_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t ChaosWorker::Render(const ChaosJob& job) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(mutex_);
        job_ = job;
        pending_ = true;
        generation = ++generation_;
    }
    wake_.notify_all();
    // Started on the first job only; pending_ is already set, so the new thread finds the job
    // without needing the notification.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    return generation;
}

void ChaosWorker::Stop() {
    std::unique_lock lock(mutex_);
    pending_ = false;
    // The new generation makes Draw give up at its next check, and clearing left_ turns a Deliver
    // already queued into a no-op. The wait then releases the mutex until the drawing has ended.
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
        // Copied, since Render may replace job_ while the drawing runs unlocked.
        const ChaosJob job = job_;
        const std::uint64_t generation = generation_;
        pending_ = false;
        busy_ = true;
        lock.unlock();
        Draw(job, generation);
    }
}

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
        // A frame not yet collected already has its Deliver queued: the newer one takes its place,
        // so a slow receiver gets no backlog.
        const bool waiting = left_;
        left_ = true;
        frame_ = std::move(frame);
        failure_ = failure;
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
    // Emitted with the mutex released, so that a slot may call Render or Stop.
    if (failure.isEmpty())
        emit frameReady(frame);
    else
        emit failed(frame.generation, failure);
}

void ChaosWorker::Draw(const ChaosJob& job, std::uint64_t generation) {
    const ChaosInput input = InputOf(job);
    const auto started = std::chrono::steady_clock::now();
    ChaosFrame frame;
    frame.view = job.view;
    frame.generation = generation;
    try {
        ChaosRender render(input);
        // The first picture soon, then less often: each look costs a pass over the picture.
        std::chrono::milliseconds pause(20);
        while (!Interrupted(generation, pause)) {
            // Asked before the picture is taken: if the rendering ends just after, this frame goes
            // out as unfinished and the next round sends the final one.
            const bool finished = render.Finished();
            const ChaosImage square = finished ? render.Result() : render.Snapshot();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            frame.image = JobPicture(job, square).copy();
            frame.points = std::min(render.WorkDone(), input.points);
            frame.pointsPerPixel = static_cast<double>(frame.points) / std::pow(input.extent + 1.0, 2);
            frame.rate = seconds > 0 ? static_cast<double>(frame.points) / seconds : 0;
            frame.finished = finished;
            Leave(frame, {});
            if (finished) return;
            // The waits run 20, 40, 80, 160, then 320 ms for the rest.
            pause = std::min(pause * 2, std::chrono::milliseconds(320));
        }
    } catch (const ChaosInputError& error) {
        Leave(frame, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        Leave(frame, QStringLiteral("Memoria insufficiente per disegnare la figura"));
    }
}
