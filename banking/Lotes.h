#pragma once
// The batches (dbcheques, dbcartoes): one row per posting that closed a set of receivables, with its
// total and batch key. The batch lists by kind, the reversal of a batch without a bank account (a
// pass-on), and the receivables of a batch or a period for the batch report.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace banking::lotes {

enum class Tipo { Cartoes, ChequesDepositados, ChequesRepassados };
// "CA", "CHD", "CHR".
Tipo tipoDoTexto(const QString& tipopagamento);

struct Filtro {
    Tipo tipo = Tipo::ChequesDepositados;
    QDate inicio, fim;
    QString filial;
    bool porDestinatario = false; // pass-ons only: the cheques whose recipient begins with the text
    QString destinatario;
};
// One line per batch key: interpolador, data, operador, contabancaria, tipopagamento, despesas, the
// batch row's valor and total (the sum within the filter), estornado (1 when a counter-row answers it).
DataSet listar(Connection& c, const Filtro& f);

enum class Estorno {
    Extrato,       // a deposit into a bank account: reversed by deleting its credit on the statement
    Confirmar,     // a cheque batch without an account: ask, then estornar()
    OutroDia,      // "Escolha um movimento do dia !"
    OutroOperador, // "Não é possível excluir. Movimento de outro operador !"
    JaEstornado,   // "Este lote já foi estornado !"
    CartaoSemConta // a card batch without a bank account
};
QString mensagem(Estorno e);

struct AnaliseEstorno {
    Estorno estorno = Estorno::OutroDia;
    qint64 id_conta = 0; // Extrato: the account row the statement opens on
};
AnaliseEstorno analisar(Connection& c, const Sessao& s, Tipo tipo, const DataSet& lista, int linha);

// Reverses a cheque batch: a counter-row of minus the batch row's valor holding the reversed key, its
// cheques open again and its expense rows deleted, in one transaction. A batch already reversed is
// refused (JaEstornado), nothing written. The procedure BancoEstornarLoteCheques (schema/banking.sql).
// Throws DbError.
Estorno estornar(Connection& c, const Sessao& s, const QString& interpolador);

// The receivables of the report: cheques of the batch (porLancamento) or deposited or passed on in the
// period, of the branch, whose recipient contains the text; cards of the batch.
struct FiltroRelatorio {
    Tipo tipo = Tipo::ChequesDepositados;
    bool porLancamento = true;
    QString interpolador;
    QString filial;
    QDate inicio, fim;
    QString destinatario; // empty: no condition
};
DataSet recebiveis(Connection& c, const FiltroRelatorio& f);

} // namespace banking::lotes
