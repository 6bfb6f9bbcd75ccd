/*
 * Paints table rows in alternating colours with a gold selected row, and sets tables up for
 * whole-row, read-only use. The overload with a data set also moves its current row along with the
 * view's.
 */
#include "platform/ui/GridDelegate.h"

#include "platform/db/DataSet.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace ui {

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The row index counts from 0, so row 0, the first record, gets the first of the two
    // alternating colours.
    QColor back = (option.state & QStyle::State_Selected)
                      ? QColor(243, 207, 69)
                      : (index.row() % 2 == 0 ? QColor(205, 231, 228) : QColor(245, 245, 245));
    painter->fillRect(opt.rect, back);
    // Without this the style would draw its own selection highlight over the gold.
    opt.state &= ~QStyle::State_Selected;
    opt.backgroundBrush = back;
    opt.palette.setColor(QPalette::Text, Qt::black);
    QStyledItemDelegate::paint(painter, opt, index);
}

void setupGrid(QTableView* view)
{
    view->setItemDelegate(new GridDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(19);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setHighlightSections(false);
}

void setupGrid(QTableView* view, DataSet& dados)
{
    setupGrid(view);
    // The selection model comes with the view's model, so set the model before this call; a model
    // set later brings another selection model, without this connection.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [&dados](const QModelIndex& atual) {
                         if (atual.isValid())
                             dados.setCurrentRow(atual.row());
                     });
}

} // namespace ui
