#pragma once
// The payables grid's model and painting: flag columns drawn as boxes (ticked for "S", crossed for
// the mark "X"), a note sign for a history, the due date in red before the working date, and the
// title of the column the list is sorted by in white bold on black.

#include "platform/ui/DataSetModel.h"

#include <QDate>
#include <QStyledItemDelegate>

class QTableView;

namespace payables_telas {

class ModeloContas : public DataSetModel {
    Q_OBJECT
public:
    explicit ModeloContas(QObject* parent = nullptr);
    QDate dataTrabalho;
    QVariant data(const QModelIndex& index, int role) const override;
    // The field shown in a grid column.
    QString campo(int coluna) const;
};

// Row colours as every list (gold selection, alternating rows), keeping the model's text colour.
class PinturaContas : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

void prepararGrade(QTableView* grade, ModeloContas* modelo);

// The rows of a list ordered ascending by one of its fields, in memory.
DataSet ordenado(const DataSet& linhas, const QString& campo);

} // namespace payables_telas
