#include "ui/picture_view.h"

#include <QPainter>

namespace punchcheck {

void PictureView::setImage(const QImage& image) {
    image_ = image;
    setFixedSize(image.size());  // the box sizes itself to its picture
    // A picture without transparency covers the whole box: nothing under
    // it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, !image.isNull() && !image.hasAlphaChannel());
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), image_);
}

}  // namespace punchcheck
