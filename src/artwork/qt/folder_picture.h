// The 16x16 open-folder picture of the file-open button.
#pragma once

#include <QImage>

namespace artwork::detail {

QImage PaintFolderPicture(qreal devicePixelRatio);

}  // namespace artwork::detail
