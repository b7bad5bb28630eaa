// The random algorithm drawn live: a thread that renders one job at a time and sends the picture
// so far at growing intervals, a new job replacing the one running. It works on the job's values
// alone.
#pragma once

#include "chaosgame.h"
#include "planeview.h"

#include <QImage>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// What to draw: the figure, a view of it on a W x H picture, the colours.
struct ChaosJob {
    std::vector<TAffineMap> maps;  // b as held
    std::vector<double> weights;   // one per map
    PlaneView view;
    int width = 1, height = 1;
    ColorMode color = ColorMode::None;
    bool blackBackground = false;
    TColor pointColor = 0xFF0000;
    int threads = 1;
    double pointsPerPixel = 50;  // of the W x H pixels
    // The export's choices: transparent where nothing was drawn, 16 bits a channel.
    bool alpha = false;
    bool deep = false;
    ToneSettings tone;
    Palette palette = *FindPalette(DefaultPalette);
    std::vector<MapTint> tints;  // one a map, or none: spread evenly
    int supersample = 1;
};

// The renderer's input for a job: the job's W x H picture itself.
ChaosInput InputOf(const ChaosJob& job);
// The renderer's picture of the job as an image of 8-bit RGB: no copy, valid while `picture` is.
QImage JobPicture(const ChaosJob& job, const ChaosImage& picture);

// Above this many pixels a job is first drawn whole at a coarser scale, quickly.
inline constexpr int PreviewPixels = 200'000;
// That coarser job: at most PreviewPixels pixels, a few points a pixel, the same bounds. The job
// itself when it is small enough.
ChaosJob PreviewOf(const ChaosJob& job);

// One picture of a job, as far as it got.
struct ChaosFrame {
    QImage image;  // width x height of the job
    PlaneView view;
    std::uint64_t generation = 0;  // of the job
    std::uint64_t points = 0;      // in the view so far
    double pointsPerPixel = 0;     // of the pixels lit
    bool zoomAddsDetail = true;    // the view is drawn through its leaves; false: maps that are no contractions
    double rate = 0;  // points a second
    bool finished = false;
    bool coarse = false;  // the first picture, at a coarser scale (PreviewOf)
};

// The thread is a std::thread and the hand-over a std::mutex, which the thread sanitizer sees; the
// window thread is only told (an empty queued call) that a frame is waiting, and takes the latest.
class ChaosWorker : public QObject {
    Q_OBJECT

public:
    explicit ChaosWorker(QObject* parent = nullptr);
    ~ChaosWorker() override;  // the job cancelled, the thread ended
    ChaosWorker(const ChaosWorker&) = delete;
    ChaosWorker& operator=(const ChaosWorker&) = delete;

    // Starts `job` at once, dropping the one running; returns its generation, which its frames carry.
    std::uint64_t Render(const ChaosJob& job);
    // Cancels the job running, and returns once the thread has let go of it. No frame of it is
    // sent after.
    void Stop();
    // A job is being drawn.
    bool Busy() const;

signals:
    void frameReady(const ChaosFrame& frame);
    // The job cannot be drawn: the reason, in Italian.
    void failed(std::uint64_t generation, const QString& reason);

private:
    // On the window's thread: sends what the thread left.
    Q_INVOKABLE void Deliver();
    void Run();
    void Draw(const ChaosJob& job, std::uint64_t generation);
    // The coarse picture first; false when the job was replaced meanwhile.
    bool Preview(const ChaosJob& job, std::uint64_t generation);
    // Waits up to `ms`; true when the job in hand has been replaced or stopped.
    bool Interrupted(std::uint64_t generation, std::chrono::milliseconds ms);
    // Leaves the frame (or the failure) for Deliver, replacing one not yet taken.
    void Leave(ChaosFrame frame, const QString& failure);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    ChaosJob job_;
    std::uint64_t generation_ = 0;
    bool pending_ = false, busy_ = false, abort_ = false;
    bool left_ = false;
    ChaosFrame frame_;
    QString failure_;
    std::thread thread_;
};
