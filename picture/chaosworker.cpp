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
    return {corner, job.width, job.height, static_cast<qsizetype>(square.stride), QImage::Format_RGB888};
}

ChaosWorker::ChaosWorker(QObject* parent) : QThread(parent) {
    qRegisterMetaType<ChaosFrame>();
    setObjectName(QStringLiteral("ChaosWorker"));
}

ChaosWorker::~ChaosWorker() {
    {
        const QMutexLocker lock(&mutex_);
        abort_ = true;
        wake_.wakeAll();
    }
    wait();
}

std::uint64_t ChaosWorker::Render(const ChaosJob& job) {
    const QMutexLocker lock(&mutex_);
    job_ = job;
    pending_ = true;
    ++generation_;
    if (!isRunning())
        start(LowPriority);
    else
        wake_.wakeAll();
    return generation_;
}

void ChaosWorker::Stop() {
    QMutexLocker lock(&mutex_);
    pending_ = false;
    ++generation_;
    wake_.wakeAll();
    while (busy_) idle_.wait(&mutex_);
}

bool ChaosWorker::Busy() const {
    const QMutexLocker lock(&mutex_);
    return busy_ || pending_;
}

std::uint64_t ChaosWorker::Generation() const {
    const QMutexLocker lock(&mutex_);
    return generation_;
}

void ChaosWorker::run() {
    for (;;) {
        QMutexLocker lock(&mutex_);
        busy_ = false;
        idle_.wakeAll();
        while (!abort_ && !pending_) wake_.wait(&mutex_);
        if (abort_) return;
        const ChaosJob job = job_;
        const std::uint64_t generation = generation_;
        pending_ = false;
        busy_ = true;
        lock.unlock();
        Draw(job, generation);
    }
}

bool ChaosWorker::Interrupted(std::uint64_t generation, unsigned long ms) {
    QMutexLocker lock(&mutex_);
    if (!abort_ && generation_ == generation) wake_.wait(&mutex_, ms);
    return abort_ || generation_ != generation;
}

void ChaosWorker::Draw(const ChaosJob& job, std::uint64_t generation) {
    ChaosInput input = InputOf(job);
    const auto started = std::chrono::steady_clock::now();
    try {
        ChaosRender render(input);
        // The first picture soon, then less often: each look costs a pass over the picture.
        unsigned long pause = 20;
        while (!Interrupted(generation, pause)) {
            const bool finished = render.Finished();
            const ChaosImage square = finished ? render.Result() : render.Snapshot();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            ChaosFrame frame;
            frame.image = JobPicture(job, square).copy();
            frame.view = job.view;
            frame.generation = generation;
            frame.points = std::min(render.WorkDone(), input.points);
            frame.pointsPerPixel = static_cast<double>(frame.points) / std::pow(input.extent + 1.0, 2);
            frame.rate = seconds > 0 ? static_cast<double>(frame.points) / seconds : 0;
            frame.finished = finished;
            emit frameReady(frame);
            if (finished) return;
            pause = std::min<unsigned long>(pause * 2, 320);
        }
    } catch (const ChaosInputError& error) {
        emit failed(generation, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        emit failed(generation, QStringLiteral("Memoria insufficiente per disegnare la figura"));
    }
}
