#pragma once
// The sale in progress at a workstation: its work rows in `vendas` and the state of its coupon in
// `vendascupom`, always selected, changed and deleted by the workstation key (ecf.id). This is what the
// payment screen reads: itensVenda() for the items, subtotalVenda() for the amount due,
// valorParaDesconto() for the base of the coupon discount, and encerrarVenda() once the coupon ended.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace pos {

// The connection the checkout works on (the main data module's).
Connection& conexaoVendas();

// The workstation's work rows (sqlCamposItensVenda columns), in item order.
DataSet itensVenda(Connection& c, const QString& id);
// The amount due: totalcupom of the live rows (cancelado "N"); zero without rows.
Currency subtotalVenda(Connection& c, const QString& id);
// Sum of quantity x price of the rows without promotional discount (the coupon-discount base).
Currency valorParaDesconto(Connection& c, const QString& id);

struct EstadoCupom {
    bool aberto = false; // the coupon is open on the printer
    int proximoItem = 1; // number the next item takes (nrcontrole and the printer's item number)
};
// The coupon state, in one query; the next number is never below the highest nrcontrole + 1 of the
// rows left.
EstadoCupom estadoCupom(Connection& c, const QString& id);
// The same state as three columns that another statement may carry in its select list (the product
// look-up does, to spare a round trip); the workstation key is the parameter :pdv_id.
QString colunasEstadoCupom();
// The state read from those columns of the current row.
EstadoCupom estadoCupomDe(const DataSet& linha);
// The coupon was opened on the printer (by the first item or with the consumer's document).
void marcarCupomAberto(Connection& c, const QString& id);

struct ItemVenda {
    QString id, codigofilial, operador;
    QString codigo, produto, codigofiscal, codigobarras, unidade, tributacao;
    Currency quantidade, preco, custo, total, descontovalor, descontoperc, reducao;
    int icms = 0;
    int nrcontrole = 0;
};
// Writes the row of an item the printer accepted and moves the coupon's counter past it, together
// (procedure RegistrarItemVenda, one round trip).
void inserirItem(Connection& c, const ItemVenda& item);
// Deletes one item's row (workstation, item number and code); returns the rows deleted.
qint64 excluirItem(Connection& c, const QString& id, int nrcontrole, const QString& codigo);
// The coupon ended (recorded or cancelled): the work rows and the coupon state of the workstation go.
void encerrarVenda(Connection& c, const QString& id);
// Whether the recorded document stands: recorded by the workstation and not reversed.
bool vendaValida(Connection& c, const QString& id, int documento);

} // namespace pos
