#pragma once
// Saving the sale held in the workstation's work rows as a pre-sale (DAV): the header in contprevendas
// (a new one, or the rewrite of a retrieved one), the payment lines and items marked with its number and
// copied into caixaprevenda and vendaprevenda, and the work rows emptied. All in one transaction: a
// failure leaves neither a header without items nor work rows already copied.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace pos {

struct DadosPreVenda {
    bool nova = true; // false: rewrite the pre-sale `numero`
    int numero = 0;
    QString ip, filial, operador;
    Currency valor;         // the sale total
    Currency desconto;      // txtdesconto
    Currency valorServicos; // services total, kept on one payment line
    Currency totalPago;     // the cash handed over, change included
    QString vendedor, classe;
    QString nrDevolucao = QStringLiteral("0");
    QString cartaoFidelidade = QStringLiteral("0");
    QString ecfNumero;
    QString tabelaProdutos = QStringLiteral("produtos");
    // The customer is stored only when the sale has store credit.
    bool comCrediario = false;
    int codigoCliente = 0;
    QString nomeCliente;
    QString nCupomFiscal = QStringLiteral("000000");
    // Delivery.
    QString observacao, responsavel, endereco, numeroEntrega, cidade, uf, cep, bairro;
    QString hora; // empty: "00:00:00" on a new pre-sale
    QDate data;   // invalid: no delivery date
};

// Saves the pre-sale and returns its number (the new key read back with LAST_INSERT_ID(), or the number
// rewritten). Throws DbError, with nothing written, when a statement fails, the pre-sale to rewrite
// does not exist, or the workstation's work rows hold no item or fewer items than the desk registered
// (preVendaSemItens).
int gravarPreVenda(Connection& c, const DadosPreVenda& d);

// The refusal of a pre-sale whose items are not all in the work rows.
QString preVendaSemItens(qint64 encontrados, qint64 registrados);

} // namespace pos
