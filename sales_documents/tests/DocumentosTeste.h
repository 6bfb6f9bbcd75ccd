/*
 * Gives the sales-document tests a known database state and the means to read it back. SetUp
 * empties the tables and inserts the sample before each test; venderMisto then writes work rows
 * for a workstation and has pos::gravarVenda turn them into a document. Results are read as lists
 * of text rows, so a state taken before an operation can be compared with the one after it. The
 * fixture works through one connection, c; tests that need several workstations at once open their
 * own and use esperarEmExecucao to know when these are held at a lock.
 */
#pragma once
// The sample of the sales-document tests: two products in the head office's stock, a customer, and a
// sale recorded by the checkout's own recording (items, payment lines of every kind); the state a
// reversal must put back, read as rows.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <vector>
#include <gtest/gtest.h>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace documentos_teste {

// Serves both as the default workstation of venderMisto and as the session's estacao, so a sale
// and what is later done to it come from the same station unless a test says otherwise.
inline const QString kIp = QStringLiteral("10.0.0.7");
inline const QString kFilial = QStringLiteral("00001");

class DocumentosBase : public ::testing::Test {
protected:
    // A derived fixture with its own SetUp has to call this one first, as its rows would otherwise
    // be cleared or meet leftovers. Clearing happens before a test and not after, so the rows of
    // the last test stay in the database.
    void SetUp() override
    {
        // The database outlives each test, so a table that a test writes to and that is not listed
        // here would carry its rows into the next one.
        testkit::clearTables({"vendas",
                              "caixas",
                              "vendascupom",
                              "contdocs",
                              "venda",
                              "vendaarquivo",
                              "vendaexclusao",
                              "caixa",
                              "caixaarquivo",
                              "caixaarquivo_arq",
                              "processo",
                              "produtos",
                              "produtosgrade",
                              "movcartoes",
                              "cheques",
                              "crmovclientes",
                              "crmovclientespagas",
                              "clientes",
                              "configfinanc",
                              "auditoria",
                              "itensaentregar",
                              "vendedores"});
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // Both stock columns start at 100, which lets estado show a movement in either of them.
        for (const char* p : {"A1", "B2"})
            c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                                  "custo) values (:c, '00001', :d, 100, 100, 5)"),
                   {{QStringLiteral("c"), QString::fromLatin1(p)},
                    {QStringLiteral("d"), QStringLiteral("PRODUTO ") + QString::fromLatin1(p)}});
        // The second customer and the second seller take no part in the sale; they are there as
        // the targets of the corrections.
        c.exec(QStringLiteral("insert into clientes (Codigo, Nome, endereco) values (7, 'MARIA', 'RUA A'), "
                              "(8, 'JOSE', 'RUA B')"));
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'PEDRO'), "
                              "('00001', '002', 'PAULA')"));
    }

    // Returns a new object on each call, so a test can change its copy, for instance the
    // workstation, without affecting others.
    static Sessao sessao()
    {
        Sessao s;
        s.filial = kFilial;
        s.operador = QStringLiteral("ANA");
        s.estacao = kIp;
        s.matriz = true;
        s.tabelaProdutos = QStringLiteral("produtos");
        return s;
    }

    // A sale of 2 A1 and 3 B2 (100.00) paid 10 cash, 30 cheque, 20 card and 2 x 20 store credit to
    // customer 7, recorded by the checkout's recording at workstation ip. Returns the document.
    int venderMisto(const QString& ip = kIp)
    {
        // 2 x 20 = 40 and 3 x 20 = 60 make the 100 of the header; the payment lines, 10 + 30 + 20
        // + 20 + 20, make the same 100. Change one of the three and the others have to follow.
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                              "total, embalagem, cancelado) values (:ip, 1, '00001', 'A1', 'PRODUTO A1', 2, 20, 40, 1, "
                              "'N'), (:ip, 2, '00001', 'B2', 'PRODUTO B2', 3, 20, 60, 1, 'N')"),
               {{QStringLiteral("ip"), ip}});
        c.exec(QStringLiteral(
                   "insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, vencimento, operador, "
                   "codigocliente, nome, banco, cheque, Cartao, numeroCartao, Nrparcela) values "
                   "(:ip, 'DH', 10, current_date, current_date, current_date, 'ANA', 7, 'MARIA', '', 0, '', '', ''), "
                   "(:ip, 'CH', 30, current_date, current_date, current_date + interval 30 day, 'ANA', 7, 'MARIA', "
                   "'001', 123, '', '', ''), "
                   "(:ip, 'CA', 20, current_date, current_date, current_date + interval 30 day, 'ANA', 7, 'MARIA', "
                   "'', 0, 'VISA', '4111', ''), "
                   "(:ip, 'CR', 20, current_date, current_date, current_date + interval 30 day, 'ANA', 7, 'MARIA', "
                   "'', 0, '', '', '1/2'), "
                   "(:ip, 'CR', 20, current_date, current_date, current_date + interval 60 day, 'ANA', 7, 'MARIA', "
                   "'', 0, '', '', '2/2')"),
               {{QStringLiteral("ip"), ip}});
        pos::CabecalhoVenda cab;
        cab.totalBruto = Currency::fromUnits(100);
        cab.total = Currency::fromUnits(100);
        cab.nome = QStringLiteral("MARIA");
        cab.codigoCliente = QStringLiteral("7");
        cab.vendedor = QStringLiteral("001");
        cab.nrParcelas = QStringLiteral("2");
        // The recording is given the address and not the rows, so ip must be the one the work rows
        // above were inserted with.
        return pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QStringLiteral("0"));
    }

    // What a reversal puts back: stock, receivables, the customer's debt and the till's balance.
    QStringList estado()
    {
        QStringList l = testkit::linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras from produtos "
                                                          "order by codigo"));
        l += testkit::linhas(c, QStringLiteral("select Codigo, debito, debitoch from clientes order by Codigo"));
        // The till is compared by its sum, not by its lines: a reversal adds negated lines instead
        // of removing the old ones, so ten lines adding up to zero must equal an empty till. The
        // coalesce is needed because a sum over no rows is null.
        l += testkit::linhas(c,
                             QStringLiteral("select (select count(*) from crmovclientes), (select count(*) from "
                                            "cheques), (select count(*) from movcartoes), (select coalesce(sum(valor),"
                                            "0) from caixa)"));
        return l;
    }

    template <class... A>
    QStringList linhas(const char* sql, A... args)
    {
        // Each argument replaces the lowest numbered marker left, from left to right: with "from
        // %1 where documento=%2" the first argument is the table and the second the number. The
        // values become part of the SQL text, so table names and markers inside quotes work, but a
        // text value needs its quotes in the statement.
        QString s = QString::fromUtf8(sql);
        ((s = s.arg(args)), ...);
        return testkit::linhas(c, s);
    }

    // Waits until the connections are running a statement (each held inside the reversal procedure by a
    // lock the test keeps, so that it cannot end); an id of 0 is a connection not yet opened.
    void esperarEmExecucao(const std::vector<std::atomic<qint64>*>& ids)
    {
        QElapsedTimer t;
        t.start();
        Connection olhar;
        olhar.setSettings(testkit::databaseSettings());
        while (t.elapsed() < 20000) {
            // Starts from zero on each pass, so the connections must all be seen running in the
            // same pass, not one after another.
            int emExecucao = 0;
            // MySQL lists a connection as Query while its statement runs, also when it waits for a
            // row lock, and as Sleep when idle. The callers store an id only after the select that
            // fetched it has returned, so that select is not mistaken for the reversal.
            for (const std::atomic<qint64>* id : ids)
                if (id->load() != 0 &&
                    olhar.scalar(QStringLiteral("select count(*) from information_schema.processlist where id=:id and "
                                                "command='Query'"),
                                 {{QStringLiteral("id"), id->load()}})
                            .toInt() > 0)
                    ++emExecucao;
            if (emExecucao == int(ids.size()))
                return;
            QThread::yieldCurrentThread();
        }
        // Reached after 20 seconds. It marks the test as failed but lets the caller go on to
        // release its lock and join its threads; destroying a thread that is still joinable would
        // end the whole test program.
        ADD_FAILURE() << "as chamadas não chegaram ao bloqueio";
    }

    // A reference, so the fixture does not own the connection. It is bound before SetUp runs,
    // which already uses it.
    Connection& c = testkit::db();
};

} // namespace documentos_teste
