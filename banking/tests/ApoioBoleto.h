/*
 * Gives the boleto tests a known day, branch texts and customer 7, then lets each test add what it
 * needs. SetUp runs the base fixture, fixes the clock, empties the four tables and fills them
 * again, so the helpers can count on customer 7 being there. A test then registers the branch's
 * account with contaCobranca and adds parcela and documento rows that share a document number.
 * Results are read back in two ways: bloquetes from the database and textos from a drawn page.
 * TearDown must run so that the fixed clock does not reach the next test.
 */
#pragma once
// The boleto tests' fixture: the banking fixture with customers, their instalments and documents, a
// fixed day (14/12/2026), and helpers that register a collection account and read the slips shown.

#include "banking/tests/Apoio.h"
#include "core/Relogio.h"
#include "platform/report/Document.h"

#include <QDateTime>

namespace bankingtest {

// A collection account's slip settings, as the tables of cases give them.
struct DadosConta {
    int banco;
    // Held as text, so leading zeros reach the account row as the table of cases wrote them.
    const char* agencia;
    const char* cedente;
    const char* convenio;
    const char* carteira;
};

class BoletoTest : public BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "processo"});
        c.exec(QStringLiteral("update configfinanc set localcobrancaboleto = 'PAGAVEL EM QUALQUER BANCO',"
                              " instrucaocobranca = 'NAO RECEBER APOS 30 DIAS'"));
        // Read after the update above, so the shared data set carries the new payment place and
        // instruction.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, endereco, numero, bairro, cidade, estado, cep, cpf)"
                              " values (7, 'JOSE DA SILVA', 'RUA DAS FLORES', '120', 'CENTRO', 'TERESINA', 'PI',"
                              " '64000-100', '111.444.777-35')"));
    }
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    // The branch's collection account of a bank.
    void contaCobranca(int banco, const QString& agencia, const QString& cedente, const QString& convenio,
                       const QString& carteira, const char* gerarremessa = "N", int proximo = 1)
    {
        // The account number is fixed at 45678-9, so a second call in one test adds another row
        // under the same number.
        c.exec(QStringLiteral("insert into contasbanco (conta, descricao, banco, codigobanco, agencia, tipo,"
                              " codigofilial, grupo, codigocedente, convenio, cobrebemvariacaocarteira,"
                              " cobrebemproximonumero, gerarremessa) values ('45678-9', 'COBRANCA', 'BANCO', :b, :a,"
                              " 'CORRENTE', '00001', '01', :ced, :conv, :cart, :prox, :rem)"),
               {{QStringLiteral("b"), banco},
                {QStringLiteral("a"), agencia},
                {QStringLiteral("ced"), cedente},
                {QStringLiteral("conv"), convenio},
                {QStringLiteral("cart"), carteira},
                {QStringLiteral("prox"), proximo},
                {QStringLiteral("rem"), QString::fromLatin1(gerarremessa)}});
        // Ties branch 00001 to the account just inserted; the insert alone leaves the branch's
        // conta unchanged.
        c.exec(QStringLiteral("update filiais set conta = '45678-9' where codigofilial = '00001'"));
    }
    void contaCobranca(const DadosConta& d, const char* gerarremessa = "N", int proximo = 1)
    {
        contaCobranca(d.banco, QString::fromLatin1(d.agencia), QString::fromLatin1(d.cedente),
                      QString::fromLatin1(d.convenio), QString::fromLatin1(d.carteira), gerarremessa, proximo);
    }
    // An open instalment of customer 7 bought on 10/12/2026.
    void parcela(int documento, const QDate& vencimento, const char* valor, const char* filial = "00001",
                 const char* bloquete = "", const char* aberto = nullptr)
    {
        // A null aberto means nothing was paid yet: valoratual takes valor. With valor "100" and
        // aberto "40" the row holds 100 as its value and 40 as what is open.
        c.exec(
            QStringLiteral("insert into crmovclientes (codigofilial, documento, nome, codigo, datacompra, vencimento,"
                           " valor, valoratual, bloquete) values (:f, :d, 'JOSE DA SILVA', 7, '2026-12-10', :v,"
                           " :valor, :aberto, :b)"),
            {{QStringLiteral("f"), QString::fromLatin1(filial)},
             {QStringLiteral("d"), documento},
             {QStringLiteral("v"), vencimento},
             {QStringLiteral("valor"), QString::fromLatin1(valor)},
             {QStringLiteral("aberto"), QString::fromLatin1(aberto ? aberto : valor)},
             {QStringLiteral("b"), QString::fromLatin1(bloquete)}});
    }
    void documento(int numero)
    {
        // Same branch and date as a default parcela, so the two rows agree when given the same
        // number.
        c.exec(QStringLiteral("insert into contdocs (documento, codigofilial, data, nrboletobancario)"
                              " values (:d, '00001', '2026-12-10', '0')"),
               {{QStringLiteral("d"), numero}});
    }
    QStringList bloquetes(int documento)
    {
        QStringList r;
        // Selected by document number alone, whatever the branch; ordering by inc keeps positions
        // in the list steady between calls.
        const DataSet d =
            c.select(QStringLiteral("select bloquete from crmovclientes where documento = :d order by inc"),
                     {{QStringLiteral("d"), documento}});
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.field(i, QStringLiteral("bloquete")).asString();
        return r;
    }
};

// Every text drawn on a page, in drawing order.
inline QStringList textos(const report::Page& p)
{
    QStringList r;
    // An Op is a variant: get_if gives null for the other kinds of drawing, which are skipped.
    for (const report::Op& op : p.ops)
        if (const auto* t = std::get_if<report::TextOp>(&op))
            r << t->text;
    return r;
}

} // namespace bankingtest
