#include "picker/qt/fitted_list.h"

#include <algorithm>

#include <QScrollBar>
#include <QStyle>

namespace picker {
namespace {

constexpr double kSmallestPointSize = 7.5;
constexpr double kPointStep = 0.5;

int Widest(const QListWidget& list, const QFontMetrics& metrics)
{
    int widest = 0;
    for (int row = 0; row < list.count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list.item(row)->text()));
    return widest;
}

}  // namespace

FittedList::FittedList(QWidget* parent) : QListWidget(parent)
{
    // Scrolled a row at a time, the rows shown stay whole.
    setVerticalScrollMode(ScrollPerItem);
    setUniformItemSizes(true);
    // What the rows leave of the height below the last wears the list's face.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void FittedList::fitEntries()
{
    // Both sides of an entry's text keep the style's margin, as the item delegate paints it.
    const int textMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int frame = 2 * frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int textWidth = width() - frame - scrollBar - textMargins;
    QFont fitted = parentWidget()->font();
    while (Widest(*this, QFontMetrics(fitted)) > textWidth && fitted.pointSizeF() - kPointStep >= kSmallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - kPointStep);
    setFont(fitted);

    // What the whole rows leave of the height stays below the last.
    const QFontMetrics metrics(fitted);
    const int height = this->height() - frame;
    const int natural = std::max(1, count() > 0 ? sizeHintForRow(0) : metrics.height());
    const int rows = std::max(1, height / natural);
    const int rowHeight = height / rows;
    setViewportMargins(0, 0, 0, height - rows * rowHeight);
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* entry = item(row);
        entry->setSizeHint(QSize(metrics.horizontalAdvance(entry->text()) + textMargins, rowHeight));
    }
}

}  // namespace picker
