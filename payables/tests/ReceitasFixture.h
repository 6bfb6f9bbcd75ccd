/*
 * Gives the revenue tests a small, known database and a posting that fits it.
 * ReceitasTest::SetUp() extends the payables set-up and inserts the accounts, while lancamento()
 * fills a posting with the same codes, so a derived test can hand it straight to lancarReceita().
 * The codes and descriptions in both places must be changed together.
 */
#pragma once
// Set-up of the revenue tests: the head office's chart with two accounts (the sub-account code 00001
// in both), a bank account, an operator holding the revenue rights, and empty postings.

#include "PagarFixture.h"
#include "payables/Receitas.h"

namespace receitastest {

// Account and sub-account are passed as "code description", the form the combo boxes show. An
// empty banco posts without a bank account; the cheque number is filled in regardless.
inline payables::LancamentoReceita lancamento(const char* valor, const char* conta = "00001 ALUGUEIS",
                                              const char* sub = "00001 SALA 1", const char* banco = "")
{
    payables::LancamentoReceita l;
    l.ip = QStringLiteral("10.0.0.1");
    l.grupo = QStringLiteral("1");
    l.filial = QStringLiteral("00001");
    l.operador = QStringLiteral("ANA");
    l.dataFiscal = QDate(2026, 3, 10);
    l.valor = pagartest::moeda(valor);
    l.contaItem = QString::fromUtf8(conta);
    l.subcontaItem = QString::fromUtf8(sub);
    l.historico = QStringLiteral("aluguel de marco");
    l.contaBancaria = QString::fromLatin1(banco);
    l.cheque = QStringLiteral("123");
    return l;
}

class ReceitasTest : public pagartest::PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"receitas", "receitasub", "movreceitas", "movcontasbanco", "caixa"});
        auto& c = testkit::db();
        // These updates only change rows that already exist, so PagarTest::SetUp() has to run
        // first.
        c.exec(QStringLiteral("update senhas set receitascad = 'S', receitaslancar = 'S', despesasmudar = 'S',"
                              " despesasrel = 'S', modificarmesfiscal = 'S'"));
        // Branch 00002 repeats account 00001 on purpose: a query that ignores the branch would
        // find three accounts where the chart test expects two.
        c.exec(QStringLiteral("insert into receitas (codigofilial, conta, descricao, grupo) values"
                              " ('00001', '00001', 'ALUGUEIS', '1'), ('00001', '00002', 'JUROS', '1'),"
                              " ('00002', '00001', 'ALUGUEIS', '1')"));
        c.exec(QStringLiteral("insert into receitasub (codigofilial, idconta, idsubconta, descricao, receita, grupo)"
                              " values ('00001', '00001', '00001', 'SALA 1', 'S', '1'),"
                              " ('00001', '00001', '00002', 'SALA 2', 'S', '1'),"
                              " ('00001', '00002', '00001', 'APLICACAO', 'N', '1'),"
                              " ('00002', '00001', '00001', 'SALA 1', 'S', '1')"));
        c.exec(QStringLiteral("insert into contasbanco (conta, descricao) values ('1234-5', 'BANCO A')"));
        c.exec(QStringLiteral("update filiais set fantasia = 'LOJA MODELO', endereco = 'RUA A, 1', bairro = 'CENTRO',"
                              " cidade = 'RECIFE', estado = 'PE', telefone1 = '8133330000' where codigofilial = '00001'"));
    }
};

} // namespace receitastest
