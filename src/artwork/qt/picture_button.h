// A caption-less push button that shows one of the program's pictures on its own face.
#pragma once

#include <QPixmap>
#include <QPushButton>

#include <array>

#include "artwork/qt/pictures.h"

namespace artwork {

// Paints its face in its palette's Button colour with the picture centred on it: the pressed
// picture while held down, the disabled picture while disabled, the normal one otherwise, and
// a dotted focus rectangle while it has the keyboard focus. A picture with a transparent
// surround (the folder) gets a light rim around its black outline on a dark face. Stays a QPushButton so that default
// and auto-default buttons work as usual.
class PictureButton final : public QPushButton {
    Q_OBJECT

public:
    explicit PictureButton(Picture picture, QWidget* parent = nullptr);

    Picture picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& pictureFor(PictureState state, qreal devicePixelRatio);
    const QPixmap& HaloFor(qreal devicePixelRatio);

    Picture picture_;
    // Painted pictures for the ratio they were last needed at.
    qreal cachedRatio_ = 0.0;
    std::array<QPixmap, 3> cached_;
    QPixmap halo_;
};

}  // namespace artwork
