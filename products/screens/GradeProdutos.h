#pragma once
// The columns and row painting of the register's grid: selected row gold, odd and even record
// numbers in two shades, marked products on the button-shadow colour with white text while
// "Destacar produtos " is ticked, products in promotion in blue, the mark column in blue.

#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"

#include <functional>
#include <vector>

namespace produtos {

// Grid columns in order; their indices are the GradeColuna values.
std::vector<DataSetModel::Column> colunasGrade();
enum GradeColuna {
    ColMarca = 0,
    ColCodigo,
    ColDescricao,
    ColUn,
    ColQtdPrat,
    ColDeposito,
    ColQtdTotal,
    ColDisponivel,
    ColPreco,
    ColBarras,
    ColPrecoMin,
    ColAtacado,
    ColSituacao,
    ColRetida,
    ColVencidos,
    ColPrevenda,
    ColEntrega
};

class DelegateProdutos : public ui::GridDelegate {
    Q_OBJECT
public:
    DelegateProdutos(QObject* parent, std::function<bool()> destacar)
        : ui::GridDelegate(parent), destacar_(std::move(destacar))
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<bool()> destacar_;
};

} // namespace produtos
