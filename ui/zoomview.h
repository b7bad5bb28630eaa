// An image shown at the largest whole factor that fits, centred, without smoothing (or shrunk to
// fit when the widget is smaller than the image), with something drawn over it on screen only.
// A margin around the image leaves room for what is drawn beyond its edges.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class ZoomedImageView : public QWidget {
public:
    // `smallest` is the least side the image is shown at.
    ZoomedImageView(const QImage& image, int margin, int smallest, QWidget* parent);

    // A copy: the image shown stays as it is until the next one is set.
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }

    // Screen pixels per image pixel: whole when the image fits, less than 1 when it does not.
    double Scale() const;
    // Where the image's top-left corner is drawn.
    QPoint Origin() const;

    // Drawn after the image, in widget coordinates; never part of the image.
    std::function<void(QPainter&)> overlay;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    QImage image_;
    int margin_;
};
