#pragma once
// The card, voucher, financing-agent and finance-company receivables (movcartoes): the default list and
// its total, the quick search, the filtered list, and the brand change. Every typed text and the
// receipt's documents reach SQL as bound values.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace banking::cartoes {

struct Listagem {
    DataSet linhas;
    Currency total;        // "Total a receber :"
    qint64 quantidade = 0; // count of the total's rows
};

// The branch's open receivables already due (by due date, then name); the total covers every open
// receivable of the branch, due or not.
Listagem padrao(Connection& c, const QString& filial);

enum class Opcao { Cartao, Documento, Nome };

struct Pesquisa {
    Opcao opcao = Opcao::Cartao;
    QString texto;
    bool automatica = false;    // "Busca automática": numbers and documents beginning with the text
    bool naoDepositados = true; // "Não depositados"
    QList<qint64> documentos;   // a receipt's other documents, listed with the typed one
};
// The quick search, of every branch, in no set order; the total of the same condition.
Listagem pesquisar(Connection& c, const Pesquisa& p);

enum class DataFiltro { Lancamento, Vencimento, Deposito };

struct Filtro {
    QDate dataI, dataF;
    DataFiltro coluna = DataFiltro::Lancamento;
    bool recebidos = false;       // "Recebidos"; otherwise "A Receber"
    QString filial;               // a branch code, or "Todas" / empty
    QString cartao;               // a brand, or "Todos" / empty
    bool somenteMarcados = false; // every workstation's marks of the branch, nothing else applied
};
Listagem filtrar(Connection& c, const Filtro& f);

// The brands of the cards register (cartoes.descricao), in name order, each once.
QStringList bandeiras(Connection& c);
// Writes the brand into one receivable. Throws DbError when the row no longer exists.
void alterarBandeira(Connection& c, qint64 id, const QString& cartao);

} // namespace banking::cartoes
