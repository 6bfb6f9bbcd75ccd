#pragma once
// Painting of the lists that paint their own cells: the selected row gold RGB(243,207,69) with black
// text, odd record numbers RGB(205,231,228), even ones RGB(245,245,245).

#include <QStyledItemDelegate>

class DataSet;
class QTableView;

namespace ui {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Applies the delegate and the usual grid settings (whole-row selection, no editing, compact rows).
void setupGrid(QTableView* view);
// setupGrid, and the view's current row kept as the data set's current row (the data set outlives
// the view: a caller that used the list as a picker reads it after the window closes).
void setupGrid(QTableView* view, DataSet& dados);

} // namespace ui
