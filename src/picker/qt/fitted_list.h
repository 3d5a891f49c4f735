// The picker's list box: its font and rows fitted to its entries within its fixed size, so
// that the widest entry shows without a sideways scroll bar and every row shown is whole.
#pragma once

#include <QListWidget>

namespace picker {

class FittedList final : public QListWidget {
public:
    explicit FittedList(QWidget* parent);

    // After the entries change: the font of the owner, shrunk in half points as far as the
    // widest entry needs but never below a readable size, where a wider one scrolls
    // sideways; rows sharing the height among as many as fit whole.
    void fitEntries();
};

}  // namespace picker
