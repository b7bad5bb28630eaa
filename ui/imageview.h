// The image control: shows the picture at 1:1 and nothing else.
#pragma once

#include <QImage>
#include <QWidget>

class ImageView : public QWidget {
public:
    ImageView(const QImage& image, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
};
