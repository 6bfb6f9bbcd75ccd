#pragma once
// The order form's item list: the rows of the order with "Qtd.Pedida" the only column typed into; a
// typed quantity changes the row in memory until "Salvar" writes it.

#include "platform/ui/DataSetModel.h"

#include <functional>

class ItensModel : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    int colunaQuantidade = -1;
    std::function<void()> aoEditar;

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = DataSetModel::flags(i);
        return i.column() == colunaQuantidade ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override;
};
