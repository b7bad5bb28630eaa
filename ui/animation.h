// Figura > Animazione: keyframes taken from the figure, a preview played in the random algorithm's
// live view, and the export of the frames (PNG pictures or a video) in the background, with its
// progress and a way to stop it.
#pragma once

#include "chaosview.h"
#include "morph.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class FigureSession;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

// The frames of an animation whose pairs of keyframes each have their own count: pair i gives
// framesAfter[i] frames starting at keyframe i; the last keyframe closes it (or, looping, the
// first one is not repeated).
struct AnimationPlan {
    std::vector<Keyframe> keys;
    std::vector<int> framesAfter;  // one per keyframe; the last one's counts only when looping
    bool loop = false;

    int Frames() const;
    Keyframe Frame(int frame) const;
};

// A file name for every frame: a name with a number (%d, %04d) as it is, else the number put
// before the extension (animazione.png: animazione-0000.png, ...).
QString FramePattern(const QString& fileName);

class TAnimation : public QWidget {
    Q_OBJECT

public:
    TAnimation(FigureSession* session, QWidget* parent);
    ~TAnimation() override;

    QListWidget* Keys;
    QPushButton* Add;
    QPushButton* Remove;
    QPushButton* Up;
    QPushButton* Down;
    QSpinBox* FramesAfter;
    QCheckBox* Loop;
    ChaosView* Preview;
    QSlider* Position;
    QLabel* PositionLabel;
    QPushButton* Play;
    QSpinBox* ExportWidth;
    QPushButton* Export;
    QPushButton* Stop;
    QProgressBar* Progress;
    QLabel* Status;

    const AnimationPlan& Plan() const { return plan_; }
    // The commands; they throw on error, and the buttons run them guarded.
    void AddFigure();
    void RemoveKey();
    void MoveKey(int by);
    // Asks for the file, then exports.
    void ExportAnimation();
    // Starts the export to `fileName` (frames by FramePattern, or a video for .mp4 and .webm) at
    // `width` pixels wide, the preview's aspect; the window tells when it ends (finished()).
    void StartExport(const QString& fileName, int width);
    bool Exporting() const { return export_ != nullptr; }

signals:
    // The export ended: written, stopped or failed (the reason empty when written).
    void exportEnded(int framesWritten, const QString& failure);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ExportState;
    void Refresh();
    void ShowFrame(int frame);
    void Tick();
    void PollExport();

    FigureSession* session_;
    AnimationPlan plan_;
    QTimer* player_;
    QTimer* poll_;
    std::shared_ptr<ExportState> export_;
};
