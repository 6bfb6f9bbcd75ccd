/*
 * Serves a DataSet to Qt's grids as text, colours and alignment. fieldIndex_ ties each grid column
 * to a field's position in ds_, and a negative entry gives an empty cell. setDataSet rebuilds that
 * table under a model reset or, when the fields are the same, keeps it and reports only the rows
 * that differ; setColumns empties it first to force the reset.
 */
#include "platform/ui/DataSetModel.h"

#include <QColor>
#include <QFont>
#include <algorithm>

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

namespace {

// Order counts as well as name and type, because fieldIndex_ holds positions: with two fields
// swapped, a kept table would point at the wrong ones.
bool mesmosCampos(const DataSet& a, const DataSet& b)
{
    if (a.fieldCount() != b.fieldCount())
        return false;
    for (int i = 0; i < a.fieldCount(); ++i)
        if (a.fieldInfo(i).name != b.fieldInfo(i).name || a.fieldInfo(i).type != b.fieldInfo(i).type)
            return false;
    return true;
}

} // namespace

void DataSetModel::setDataSet(DataSet ds)
{
    // The same fields read again: only the rows that differ are reported, and rows added or taken away
    // at the end, so a grid repaints what changed and keeps its position and selection instead of
    // laying itself out again (a sale's grid is read again after every item).
    if (!fieldIndex_.empty() && ds_.fieldCount() > 0 && mesmosCampos(ds_, ds)) {
        const int antes = ds_.recordCount(), depois = ds.recordCount();
        int primeira = -1, ultima = -1;
        // Compared before ds_ is replaced, over the rows both sets have. One span covers the
        // differences: changes in rows 2 and 7 give primeira 2 and ultima 7, and the equal rows
        // between them are reported too.
        for (int r = 0; r < std::min(antes, depois); ++r) {
            for (const int fi : fieldIndex_) {
                if (fi >= 0 && ds_.value(r, fi) != ds.value(r, fi)) {
                    if (primeira < 0)
                        primeira = r;
                    ultima = r;
                    break;
                }
            }
        }
        // Qt needs the data swapped between the begin and end calls, so that rowCount changes with
        // the notice. Going from 5 records to 3 removes rows 3 to 4; going from 3 to 5 inserts
        // rows 3 to 4.
        if (depois < antes) {
            beginRemoveRows({}, depois, antes - 1);
            ds_ = std::move(ds);
            endRemoveRows();
        } else if (depois > antes) {
            beginInsertRows({}, antes, depois - 1);
            ds_ = std::move(ds);
            endInsertRows();
        } else {
            ds_ = std::move(ds);
        }
        if (primeira >= 0)
            emit dataChanged(index(primeira, 0), index(ultima, columnCount() - 1));
        return;
    }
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
    fieldIndex_.clear(); // other columns: the grid is laid out again
    // The data passes through the by-value parameter and back into ds_; the empty fieldIndex_
    // rules out the row-by-row path.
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
        // A null shows as blank, while a stored zero is formatted by the mask.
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
    // Both the column marked before and the new one change, so all headings are reported; qMax
    // keeps the last section at 0 when there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}
