// Credit sales and loans posted from the customer list: the plans (down payment, "Á vista", interest
// table, monthly rate, frequencies, running days), the checks on the customer, every row a posting
// writes, a failure leaving nothing, and two workstations posting at the same moment.

#include "credit/LancamentoCredito.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace lancamento_test {

using credito::PlanoCredito;

class LancamentoCreditoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"crmovclientes", "clientes", "contdocs", "caixa", "caixas", "movcartoes", "cheques",
                              "auditoria", "processo"});
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, credito, creditoprovisorio, debito, ativo) "
                              "values (7, 'MARIA', '12345678909', 1000, 50, 100, 'S')"));
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.5");
        s.data = hoje();
    }
    QDate hoje() { return c.scalar(QStringLiteral("select current_date")).toDate(); }
    PlanoCredito plano(const char* valor, int n)
    {
        PlanoCredito p;
        p.cliente = 7;
        p.nome = QStringLiteral("MARIA");
        p.valor = Currency::fromString(QString::fromLatin1(valor));
        p.parcelas = n;
        p.dataLancamento = s.data;
        p.primeiroVencimento = s.data.addMonths(1);
        return p;
    }
    QStringList plan()
    {
        return testkit::linhas(c, QStringLiteral("select tipopagamento, valor, datediff(vencimento, current_date), "
                                                 "nrparcela, historico from caixas where enderecoip='10.0.0.5' "
                                                 "order by inc"));
    }
    credito::DadosLancamento dados(const char* valor, const char* entrada = "0")
    {
        credito::DadosLancamento d;
        d.cliente = *credito::lerClienteLancamento(c, 7);
        d.dpfinanceiro = QStringLiteral("Crediario");
        d.classe = QStringLiteral("0001");
        d.observacao = QStringLiteral("obs");
        d.parcelasTexto = QStringLiteral("3");
        d.dataLancamento = s.data;
        d.valor = Currency::fromString(QString::fromLatin1(valor));
        d.entrada = Currency::fromString(QString::fromLatin1(entrada));
        return d;
    }
    int dias(int meses) { return int(s.data.daysTo(s.data.addMonths(meses))); }
    Connection& c = testkit::db();
    Sessao s;
};

// The plans of the examples: the down payment as one instalment, "Á vista", the split's remainder on
// the first instalment, weekly and fortnightly intervals, running days from the launch date.
TEST_F(LancamentoCreditoTest, Planos)
{
    {
        PlanoCredito p = plano("300", 3);
        p.comEntrada = true;
        const auto r = credito::montarPlano(c, s, p);
        EXPECT_EQ(r.valor, Currency::fromUnits(200));
        EXPECT_EQ(r.entrada, Currency::fromUnits(100));
        EXPECT_EQ(plan(), (QStringList{QStringLiteral("DH 100.00 0  Entrada"),
                                       QStringLiteral("CR 100.00 %1 1/2 ").arg(dias(1)),
                                       QStringLiteral("CR 100.00 %1 2/2 ").arg(dias(2))}));
    }
    {
        PlanoCredito p = plano("100", 1);
        p.aVista = true;
        credito::montarPlano(c, s, p);
        EXPECT_EQ(plan(), QStringList{QStringLiteral("DH 100.00 0   ")});
    }
    {
        credito::montarPlano(c, s, plano("100", 3));
        EXPECT_EQ(plan(), (QStringList{QStringLiteral("CR 33.34 %1 1/3 ").arg(dias(1)),
                                       QStringLiteral("CR 33.33 %1 2/3 ").arg(dias(2)),
                                       QStringLiteral("CR 33.33 %1 3/3 ").arg(dias(3))}));
    }
    for (int intervalo : {7, 15}) {
        PlanoCredito p = plano("90", 3);
        p.intervalo = intervalo;
        p.primeiroVencimento = s.data.addDays(intervalo);
        credito::montarPlano(c, s, p);
        EXPECT_EQ(plan(), (QStringList{QStringLiteral("CR 30.00 %1 1/3 ").arg(intervalo),
                                       QStringLiteral("CR 30.00 %1 2/3 ").arg(2 * intervalo),
                                       QStringLiteral("CR 30.00 %1 3/3 ").arg(3 * intervalo)}));
    }
    {
        PlanoCredito p = plano("60", 2);
        p.diasCorridos = true;
        p.primeiroVencimento = s.data.addDays(45); // ignored: running days count from the launch date
        credito::montarPlano(c, s, p);
        EXPECT_EQ(plan(), (QStringList{QStringLiteral("CR 30.00 30 1/2 "), QStringLiteral("CR 30.00 60 2/2 ")}));
    }
    // Another workstation's rows are never touched.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas where enderecoip<>'10.0.0.5'")).toInt(), 0);
}

TEST_F(LancamentoCreditoTest, TabelaDeJuros)
{
    struct Caso {
        const char *valor, *juros, *coef;
        int n;
        const char* esperado;
    };
    for (const Caso& k : {Caso{"1000", "10", "0", 5, "1100"}, Caso{"1000", "0", "0.25", 4, "1000"},
                          Caso{"500", "0", "0", 2, "500"}})
        EXPECT_EQ(credito::valorPelaTabela(Currency::fromString(QString::fromLatin1(k.valor)),
                                           Currency::fromString(QString::fromLatin1(k.juros)),
                                           Currency::fromString(QString::fromLatin1(k.coef)), k.n),
                  Currency::fromString(QString::fromLatin1(k.esperado)))
            << k.valor << " " << k.juros << " " << k.coef;
}

// Monthly rate 3 on a cash loan of 300 in three: every row grows 0.1 % a day to its due date, then all
// take the average to the cent with the remainder on the first, and the value is their sum.
TEST_F(LancamentoCreditoTest, TaxaMensal)
{
    PlanoCredito p = plano("300", 3);
    p.taxaMes = Currency::fromUnits(3);
    const auto r = credito::montarPlano(c, s, p);
    Currency esperado;
    for (int k = 1; k <= 3; ++k)
        esperado += Currency::fromUnits(100) + Currency::fromRaw(1000) * std::int64_t(dias(k)) * std::int64_t(100) /
                                                  std::int64_t(100);
    esperado = esperado.rounded(2);
    EXPECT_EQ(r.valor, esperado);
    const DataSet rows = c.select(QStringLiteral("select valor from caixas where enderecoip='10.0.0.5' order by inc"));
    ASSERT_EQ(rows.recordCount(), 3);
    Currency soma;
    for (int i = 0; i < 3; ++i)
        soma += rows.field(i, QStringLiteral("valor")).asCurrency();
    EXPECT_EQ(soma, r.valor);
    EXPECT_EQ(rows.field(1, QStringLiteral("valor")).asCurrency(), r.parcela);
    EXPECT_EQ(rows.field(2, QStringLiteral("valor")).asCurrency(), r.parcela);
}

// The credit left is credito + creditoprovisorio - debito (950 here): exactly that passes, one cent more
// exceeds, and the excess counts without the provisional credit; inactive, delinquent, cheque checks.
TEST_F(LancamentoCreditoTest, Verificacoes)
{
    EXPECT_EQ(credito::saldoCredito(c, 7), Currency::fromUnits(950));
    EXPECT_FALSE(credito::excessoCredito(c, 7, Currency::fromUnits(950)));
    EXPECT_EQ(credito::excessoCredito(c, 7, Currency::fromString(u"950.01")), Currency::fromString(u"50.01"));
    EXPECT_FALSE(credito::clienteEmAtraso(c, 7));
    c.exec(QStringLiteral("insert into crmovclientes (codigo, vencimento, valor, valoratual) values "
                          "(7, current_date - interval 1 day, 10, 10)"));
    EXPECT_TRUE(credito::clienteEmAtraso(c, 7));
    c.exec(QStringLiteral("update clientes set ativo='N' where codigo=7"));
    EXPECT_EQ(credito::lerClienteLancamento(c, 7)->ativo, QStringLiteral("N"));
    EXPECT_FALSE(credito::temPlano(c, s.estacao));
    PlanoCredito p = plano("200", 2);
    p.tipo = QStringLiteral("CH");
    credito::montarPlano(c, s, p);
    EXPECT_TRUE(credito::temPlano(c, s.estacao));
    EXPECT_TRUE(credito::chequeSemBanco(c, s.estacao));
    c.exec(QStringLiteral("update caixas set banco='ITAU'"));
    EXPECT_FALSE(credito::chequeSemBanco(c, s.estacao));
}

// A credit sale of 300 in three with a down payment: the document, the lines tagged and in the till,
// two instalments with the charges split, the debt raised by the value, the document closed.
TEST_F(LancamentoCreditoTest, VendaComEntradaGravaCadaLinha)
{
    PlanoCredito p = plano("300", 3);
    p.comEntrada = true;
    const auto r = credito::montarPlano(c, s, p);
    credito::DadosLancamento d = dados("200", "100");
    d.liquido = Currency::fromString(u"290.01"); // 9.99 of charges split over the two instalments
    d.valor = r.valor;
    const int doc = credito::gravarLancamento(c, s, d);
    ASSERT_GT(doc, 0);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, ip, totalbruto, encargos, total, nome, codigocliente, "
                                                "NrParcelas, classe, dpfinanceiro, concluido from contdocs")),
              QStringList{QStringLiteral("%1 10.0.0.5 300.00 9.99 300.00 MARIA 7 3 0001 Crediario S").arg(doc)});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, nrparcela, valor, valoratual, encargos, parcela, "
                                                "dependente = ' ', usuario, cpfcnpj, dpfinanceiro from crmovclientes "
                                                "order by inc")),
              (QStringList{QStringLiteral("%1 1/2 100.0000 100.0000 5.0000 3 1 ANA 12345678909 Crediario").arg(doc),
                           QStringLiteral("%1 2/2 100.0000 100.0000 4.9900 3 1 ANA 12345678909 Crediario").arg(doc)}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, tipopagamento, valor, dpfinanceiro, classe from caixa "
                                                "order by id")),
              (QStringList{QStringLiteral("%1 DH 100.00 Crediario 0001").arg(doc),
                           QStringLiteral("%1 CR 100.00 Crediario 0001").arg(doc),
                           QStringLiteral("%1 CR 100.00 Crediario 0001").arg(doc)}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select debito, debitoch, creditoprovisorio, ultcompra = current_date "
                                                "from clientes")),
              QStringList{QStringLiteral("300.0000 0.0000 0.0000 1")});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from auditoria")).toInt(), 0);
}

// A cheque loan raises the cheque debt and writes the cheques; an exceeded limit leaves its audit row
// with the name of who released it.
TEST_F(LancamentoCreditoTest, EmprestimoEmChequeComLimiteExcedido)
{
    PlanoCredito p = plano("1000", 2);
    p.tipo = QStringLiteral("CH");
    p.emCheque = true;
    p.banco = QStringLiteral("ITAU");
    p.agencia = QStringLiteral("0101");
    p.nomeCheque = QStringLiteral("MARIA");
    p.primeiroCheque = 500;
    credito::montarPlano(c, s, p);
    credito::DadosLancamento d = dados("1000");
    d.dpfinanceiro = QStringLiteral("Emprestimo CH");
    d.cheque = d.emCheque = true;
    d.cpfCheque = QStringLiteral("12345678909");
    d.excesso = credito::excessoCredito(c, 7, d.valor);
    ASSERT_TRUE(d.excesso);
    d.operadorLiberacao = QStringLiteral("CHEFE");
    const int doc = credito::gravarLancamento(c, s, d);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, banco, cheque, valor, cliente, cpf, cpfcheque, "
                                                "dpfinanceiro, observacao from cheques order by cheque")),
              (QStringList{QStringLiteral("%1 ITAU 500 500.0000 MARIA 12345678909 12345678909 Emprestimo CH obs").arg(doc),
                           QStringLiteral("%1 ITAU 501 500.0000 MARIA 12345678909 12345678909 Emprestimo CH obs").arg(doc)}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select debito, debitoch from clientes")),
              QStringList{QStringLiteral("100.0000 1000.0000")});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from crmovclientes")).toInt(), 0);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select usuario, usuariosolicitante, tabela, acao, documento, local "
                                                "from auditoria")),
              QStringList{QStringLiteral("%1 CHEFE Clientes Valor acima do crédito R$: 100.00 7 MARIA").arg(s.operador)});
}

// A failure at any step leaves nothing written: no document, no instalment, no till line, the debt as
// it was, and the plan still there for another try.
TEST_F(LancamentoCreditoTest, FalhaNaoDeixaNada)
{
    for (const char* etapa : {"cabecalho", "parcelas", "cliente", "caixa", "concluido"}) {
        credito::montarPlano(c, s, plano("300", 3));
        credito::definirPassoLancamentoParaTestes([&](const QString& p) {
            if (p == QLatin1String(etapa))
                throw DbError(1064, QStringLiteral("falha simulada"));
        });
        try {
            credito::gravarLancamento(c, s, dados("300"));
            ADD_FAILURE() << etapa;
        } catch (const credito::FalhaLancamento& f) {
            EXPECT_TRUE(f.mensagem.startsWith(QStringLiteral("Informe o erro abaixo ao suporte : ")));
        }
        credito::definirPassoLancamentoParaTestes({});
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select (select count(*) from contdocs), (select count(*) from "
                                                    "crmovclientes), (select count(*) from caixa), (select debito from "
                                                    "clientes), (select count(*) from caixas where documento=0)")),
                  QStringList{QStringLiteral("0 0 0 100.0000 3")})
            << etapa;
    }
}

// Two workstations post for the same customer at the same moment: two documents, each with its own
// instalments, and the debt raised by both.
TEST_F(LancamentoCreditoTest, DuasEstacoesLancamAoMesmoTempo)
{
    Sessao outra = s;
    outra.estacao = QStringLiteral("10.0.0.6");
    credito::montarPlano(c, s, plano("300", 3));
    credito::montarPlano(c, outra, plano("200", 2));
    credito::DadosLancamento a = dados("300");
    credito::DadosLancamento b = dados("200");
    b.parcelasTexto = QStringLiteral("2");
    int docs[2] = {0, 0};
    const auto desfechos = testkit::aoMesmoTempo(
        {[&](Connection& k) { docs[0] = credito::gravarLancamento(k, s, a); },
         [&](Connection& k) { docs[1] = credito::gravarLancamento(k, outra, b); }});
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_NE(docs[0], docs[1]);
    EXPECT_GT(docs[0], 0);
    EXPECT_GT(docs[1], 0);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select count(*), sum(valor) from crmovclientes where documento=:d"),
                              {{QStringLiteral("d"), docs[0]}}),
              QStringList{QStringLiteral("3 300.0000")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select count(*), sum(valor) from crmovclientes where documento=:d"),
                              {{QStringLiteral("d"), docs[1]}}),
              QStringList{QStringLiteral("2 200.0000")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select debito from clientes")), QStringList{QStringLiteral("600.0000")});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs where concluido='S'")).toInt(), 2);
}

} // namespace lancamento_test

