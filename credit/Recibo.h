#pragma once
// The printed receipt of a recorded receipt of instalments: what every layout prints (the document,
// its payment lines, the instalments it settled, the customer and the company) read from the
// database, and the lines of the fiscal printer's management report. The instalments a receipt
// settled carry its marker s<doc>s in sequencia; they are found by that marker, bound, and the
// customer's code, in the open table and in the archive of paid instalments alike, so a receipt of an
// earlier day reprints whether or not the daily closing has moved its rows.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace credito {

struct Empresa {
    QString fantasia, endereco, bairro, cidade, estado, telefone1;
};

struct ReciboCredito {
    int doc = 0;
    QDate data;     // the receipt's date
    QString filial; // the receipt's branch
    QString observacao;
    qint64 cliente = 0;
    QString nome;
    Empresa empresa;
    DataSet parcelas; // documento, nrparcela, datacompra, vencimento, diasdecorrido, valor, vrultpagamento, valoratual
    DataSet pagamentos; // nrparcela, tipopagamento, vencimento, valor
    Currency pago;      // amount paid
    Currency desconto;
    QString descontoDigitado;         // the discount as typed (layout 02 prints it so)
    Currency juros;                   // interest of the layouts
    Currency jurosEcf;                // interest of the fiscal printer's report
    std::optional<Currency> restante; // remaining debt; none on a reprint
    QString operador;
    QDateTime agora;
    bool reciboCaixa = false; // configfinanc.recibocaixa "S": the till copy too
    QString titulo;           // program title and version of the fiscal report
    Currency bruto() const { return pago + desconto; }
    bool encontrado() const { return !parcelas.isEmpty(); }
};

// The receipt document: contdocs of the number (none when it does not exist).
struct DocumentoRecibo {
    int documento = 0;
    QDate data;
    QString filial, observacao, dpfinanceiro;
    qint64 cliente = 0;
    QString nome;
    Currency total, desconto, juros;
    bool estornado = false;
    bool recebimento() const { return dpfinanceiro.startsWith(QLatin1String("Recebimento")); }
};
std::optional<DocumentoRecibo> documentoRecibo(Connection& c, int documento);

// The instalments the receipt settled, by its marker and the customer, in the order of the rows.
DataSet parcelasDoRecibo(Connection& c, int documento, qint64 cliente);
// The receipt's payment lines: the open till's and the closed ones' alike.
DataSet pagamentosDoRecibo(Connection& c, int documento);
Empresa empresa(Connection& c, const QString& filial);

// The lines of the management report (the till's copy when caixa).
QStringList linhasReciboECF(const ReciboCredito& r, bool caixa);

} // namespace credito
