#include "platform/ui/DataSetModel.h"

#include <QColor>
#include <QFont>

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(DataSet ds)
{
    beginResetModel();
    ds_ = std::move(ds);
    fieldIndex_.clear();
    if (columns_.empty()) {
        for (int i = 0; i < ds_.fieldCount(); ++i)
            fieldIndex_.push_back(i);
    } else {
        for (const auto& c : columns_)
            fieldIndex_.push_back(ds_.fieldIndex(c.field));
    }
    endResetModel();
}

void DataSetModel::setColumns(std::vector<Column> columns)
{
    columns_ = std::move(columns);
    setDataSet(std::move(ds_));
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ds_.recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldIndex_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    int fi = fieldIndex_[index.column()];
    const Column* col = columns_.empty() ? nullptr : &columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        if (fi < 0)
            return {};
        Field f = ds_.field(index.row(), ds_.fieldInfo(fi).name);
        if (col && !col->mask.isEmpty())
            return f.isNull() ? QString() : f.asCurrency().format(col->mask);
        return f.asString();
    }
    case Qt::BackgroundRole:
        // Record numbers count from 1: the first row is odd.
        return (index.row() % 2 == 0) ? oddColour() : evenColour();
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        if (col)
            return int(col->alignment);
        if (fi >= 0) {
            FieldType t = ds_.fieldInfo(fi).type;
            if (t == FieldType::Integer || t == FieldType::Decimal || t == FieldType::Float)
                return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && section == colunaOrdenada_) {
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::ForegroundRole)
            return QColor(Qt::white);
        if (role == Qt::BackgroundRole)
            return QColor(Qt::black);
    }
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    if (!columns_.empty())
        return columns_[section].title;
    int fi = fieldIndex_[section];
    return fi >= 0 ? ds_.fieldInfo(fi).name : QString();
}

void DataSetModel::setColunaOrdenada(int coluna)
{
    if (coluna == colunaOrdenada_)
        return;
    colunaOrdenada_ = coluna;
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}
