#pragma once
// A read-only Qt table model over a DataSet, for the grids. Column titles and the columns shown can
// be chosen; money and quantity columns are formatted with the masks of the screens; rows take the
// grid colours of the system (selected gold, odd and even record numbers in two shades).

#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        QString mask; // for numbers: "##0.00", "#,##0.00", "##0.000"; empty: as text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSet(DataSet ds);
    void setColumns(std::vector<Column> columns); // empty: every field, titled by its name
    const DataSet& dataSet() const { return ds_; }
    DataSet& dataSet() { return ds_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Column titles; the title of the column the list is ordered by is painted bold, white on black.
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The column the list is ordered by (-1: none marked).
    void setColunaOrdenada(int coluna);
    int colunaOrdenada() const { return colunaOrdenada_; }

    static QColor selectedColour() { return QColor(243, 207, 69); }
    static QColor oddColour() { return QColor(205, 231, 228); }
    static QColor evenColour() { return QColor(245, 245, 245); }

private:
    DataSet ds_;
    std::vector<Column> columns_;
    std::vector<int> fieldIndex_;
    int colunaOrdenada_ = -1;
};
