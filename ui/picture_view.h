#pragma once

#include <QImage>
#include <QWidget>

namespace punchcheck {

// A picture box that shows its small picture pixel for pixel: scaled to the
// screen's density without smoothing, so the 32 x 32 case pictures stay
// sharp at any scale.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr) : QWidget(parent) {}
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace punchcheck
