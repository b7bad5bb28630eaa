// An image shown at the largest whole factor that fits, centred, without smoothing, with
// something drawn over it on screen only. A margin around the image leaves room for what is
// drawn beyond its edges.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class ZoomedImageView : public QWidget {
public:
    ZoomedImageView(const QImage& image, int margin, QWidget* parent);

    int Scale() const;
    // Where the image's top-left corner is drawn.
    QPoint Origin() const;

    // Drawn after the image, in widget coordinates; never part of the image.
    std::function<void(QPainter&)> overlay;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
    int margin_;
};
