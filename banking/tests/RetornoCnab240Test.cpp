// CNAB 240 returns: the fields read at their positions, a malformed file inserting nothing, a file known
// by bank and NSA, the matching with the one open instalment, and the settlement: every column it
// writes, unmatched rows left pending, two workstations settling at once.

#include "banking/RetornoCnab240.h"
#include "banking/tests/Apoio.h"
#include "banking/tests/ApoioRetorno.h"

#include <atomic>
#include <thread>

namespace {

using namespace banking::retorno240;
using bankingtest::Pago240;
using bankingtest::pago240;
using bankingtest::retorno240;

class RetornoTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        testkit::clearTables({"retornoboleto", "crmovclientes", "clientes", "contdocs", "caixa", "caixas", "interpoladores"});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.1");
        s.data = QDate(2026, 12, 14);
        c.exec(QStringLiteral("update filiais set contadespesa = '001' where codigofilial = '00001'"));
    }
    void parcela(int codigo, const char* nome, const char* bloquete, const char* valor, const char* aberto = nullptr,
                 const char* filial = "00001")
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigofilial, documento, nome, codigo, datacompra, vencimento,"
                              " datacalcjuros, valor, valoratual, valorcorrigido, vrcapitalrec, porconta, jurospago,"
                              " vrjuros, jurosacumulado, bloquete) values (:f, 500, :nome, :cod, '2026-11-10',"
                              " '2026-12-10', '2026-12-01', :v, :a, :v, 0, 0, 2, 3, 4, :b)"),
               {{QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("nome"), QString::fromLatin1(nome)},
                {QStringLiteral("cod"), codigo},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("a"), QString::fromLatin1(aberto ? aberto : valor)},
                {QStringLiteral("b"), QString::fromLatin1(bloquete)}});
    }
    Sessao s;
    QString txt(const QString& sql) { return BancoTest::s(sql); }
};

TEST_F(RetornoTest, EachBanksFieldsAreReadAtTheirPositionsAsCents)
{
    struct Caso {
        const char* banco;
        const char* nn;
        const char* fim;
    } casos[] = {{"104", "8200000012", "\r\n"}, {"001", "12345670012", "\n"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.banco);
        const Arquivo a = ler(retorno240(QString::fromLatin1(k.banco), 37,
                                         {pago240(QString::fromLatin1(k.nn), 10000, 150, 20, 250)}, k.fim));
        EXPECT_EQ(a.banco, QString::fromLatin1(k.banco));
        EXPECT_EQ(a.nsa, 37);
        ASSERT_EQ(a.pagamentos.size(), 1);
        const Pagamento& p = a.pagamentos[0];
        EXPECT_EQ(p.nossoNumero, QString::fromLatin1(k.nn));
        EXPECT_EQ(p.vencimento, QDate(2026, 12, 10));
        EXPECT_EQ(p.valor.toString(2), QStringLiteral("100.00"));
        EXPECT_EQ(p.juros.toString(2), QStringLiteral("1.50"));
        EXPECT_EQ(p.descontos.toString(2), QStringLiteral("0.20"));
        EXPECT_EQ(p.tarifa.toString(2), QStringLiteral("2.50"));
        EXPECT_EQ(p.valorpago.toString(2), QStringLiteral("101.30"));
        EXPECT_EQ(p.valorcreditado.toString(2), QStringLiteral("98.80"));
        EXPECT_EQ(p.data, QDate(2026, 12, 12));
    }
}

// Every amount and the NSA fill their whole fields (interest from 19 to 32, discount from 34 to 47,
// amount paid from 83 to 92, credited from 98 to 107, value from 84 to 96, fee from 201 to 213), with
// another field's digit just before each: a field read from one position too early or too late gives
// another number.
TEST_F(RetornoTest, EveryFieldIsReadWholeFromItsFirstPosition)
{
    Pago240 p;
    p.nossoNumero = QStringLiteral("8200000012");
    p.vencimento = QDate(2026, 12, 10);
    p.valor = 1234567890123;
    p.tarifa = 9876543210987;
    p.juros = 12345678901234;
    p.desconto = 43210987654321;
    p.pago = 1234567890;
    p.creditado = 9876543210;
    p.data = QDate(2026, 12, 12);
    const QByteArray bytes = retorno240(QStringLiteral("104"), 654321, {p});
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas[3].mid(17, 1), QByteArray("9")) << "position 18 is not the interest's";
    EXPECT_EQ(linhas[3].mid(18, 14), QByteArray("12345678901234"));
    const Arquivo a = ler(bytes);
    EXPECT_EQ(a.nsa, 654321);
    ASSERT_EQ(a.pagamentos.size(), 1);
    const Pagamento& r = a.pagamentos[0];
    EXPECT_EQ(r.nossoNumero, QStringLiteral("8200000012"));
    EXPECT_EQ(r.valor.toString(2), QStringLiteral("12345678901.23"));
    EXPECT_EQ(r.tarifa.toString(2), QStringLiteral("98765432109.87"));
    EXPECT_EQ(r.juros.toString(2), QStringLiteral("123456789012.34"));
    EXPECT_EQ(r.descontos.toString(2), QStringLiteral("432109876543.21"));
    EXPECT_EQ(r.valorpago.toString(2), QStringLiteral("12345678.90"));
    EXPECT_EQ(r.valorcreditado.toString(2), QStringLiteral("98765432.10"));
    EXPECT_EQ(r.vencimento, QDate(2026, 12, 10));
    EXPECT_EQ(r.data, QDate(2026, 12, 12));
}

TEST_F(RetornoTest, ImportWritesTheRowsAndMatchesTheOneOpenInstalment)
{
    parcela(7, "JOSE", "00012", "100");
    parcela(8, "MARIA", "00013", "50");
    parcela(9, "PEDRO", "00013", "60"); // the same number on two open instalments: neither is chosen
    parcela(10, "PAGO", "00014", "70", "0");
    const Arquivo a =
        ler(retorno240(QStringLiteral("104"), 5,
                       {pago240("8200000012", 10000, 150), pago240("8200000013", 5000), pago240("8200000014", 7000)}));
    const Importacao r = importar(c, s, a);
    EXPECT_FALSE(r.jaProcessado);
    EXPECT_EQ(r.linhas, 3);
    EXPECT_EQ(r.casadas, 1);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select idarquivo, banco, codigofilial, ip, documento, vencimento, valor,"
                                                " juros, valorpago, data, baixado, codigocliente, nome, valororiginal,"
                                                " sequenciainc = (select inc from crmovclientes where codigo = 7)"
                                                " from retornoboleto order by inc")),
              (QStringList{QStringLiteral("5 104 00001 10.0.0.1 8200000012 2026-12-10 100.00 1.50 101.50 2026-12-12 N 7 JOSE 100.00 1"),
                           QStringLiteral("5 104 00001 10.0.0.1 8200000013 2026-12-10 50.00 0.00 50.00 2026-12-12 N 0  0.00 0"),
                           QStringLiteral("5 104 00001 10.0.0.1 8200000014 2026-12-10 70.00 0.00 70.00 2026-12-12 N 0  0.00 0")}));
    // The list shows matched rows only, and the totals are those of the rows shown.
    Filtro f;
    EXPECT_EQ(listar(c, f).recordCount(), 1);
    EXPECT_EQ(totais(c, f).valor.toString(2), QStringLiteral("100.00"));
    f.todasDoArquivo = true;
    f.banco = QStringLiteral("104");
    f.nsa = 5;
    EXPECT_EQ(listar(c, f).recordCount(), 3);
    EXPECT_EQ(totais(c, f).valor.toString(2), QStringLiteral("220.00"));
}

// Bank 001 writes its nosso número from position 38 as the agreement places it: a 7-digit agreement's
// 17 digits (the program's own slips), a 6-digit one's 11 with the check digit after them. Each is read
// whole and matched by its sequence; the rows that match nothing are said, each with its reason.
TEST_F(RetornoTest, Bank001NumbersAreReadAsTheAgreementPlacesThemAndTheUnmatchedAreSaid)
{
    struct Caso {
        const char* convenio;
        const char* escrito; // as in the file
        const char* lido;
    } casos[] = {{"1234567", "12345670000000012", "12345670000000012"},
                 {"123456", "123456000123", "12345600012"},
                 {"", "12345670000000012", "12345670000000012"},
                 {"", "12345600012", "12345600012"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.escrito);
        const Arquivo a = ler(retorno240(QStringLiteral("001"), 3, {pago240(QString::fromLatin1(k.escrito), 4980)}),
                              QString::fromLatin1(k.convenio));
        ASSERT_EQ(a.pagamentos.size(), 1);
        EXPECT_EQ(a.pagamentos[0].nossoNumero, QString::fromLatin1(k.lido));
    }
    parcela(7, "JOSE", "00012", "49.80");
    parcela(8, "MARIA", "00013", "10");
    parcela(9, "PEDRO", "00013", "10");
    parcela(10, "PAGO", "00014", "10", "0");
    const Importacao r = importar(
        c, s,
        ler(retorno240(QStringLiteral("001"), 4,
                       {pago240("12345670000000012", 4980), pago240("12345670000000013", 1000),
                        pago240("12345670000000014", 1000), pago240("12345670000000099", 1000)}),
            QStringLiteral("1234567")));
    EXPECT_EQ(r.casadas, 1);
    EXPECT_EQ(txt(QStringLiteral("select concat(documento, ' ', codigocliente) from retornoboleto where codigocliente > 0")),
              QStringLiteral("12345670000000012 7"));
    EXPECT_EQ(mensagemImportacao(r),
              QStringLiteral("Dados inseridos com sucesso!\r\n3 de 4 boletos não encontrados nas contas dos clientes"
                             " (não serão baixados):\r\n"
                             "Nosso número 12345670000000013: o boleto 00013 está em 2 parcelas em aberto\r\n"
                             "Nosso número 12345670000000014: a parcela do boleto 00014 já está paga\r\n"
                             "Nosso número 12345670000000099: nenhuma parcela tem o boleto 00099"));
    Importacao todas;
    todas.linhas = 1;
    EXPECT_EQ(mensagemImportacao(todas), QStringLiteral("Dados inseridos com sucesso!"));
}

TEST_F(RetornoTest, AMalformedFileInsertsNothing)
{
    QByteArray bytes =
        retorno240(QStringLiteral("104"), 6, {pago240("8200000012", 10000), pago240("8200000013", 5000)});
    // The second payment's amount paid holds a letter.
    QList<QByteArray> l = bytes.split('\n');
    l[5][84] = 'X';
    bytes = l.join('\n');
    EXPECT_THROW(ler(bytes), ArquivoInvalido);
    EXPECT_THROW(ler(QByteArray("no header here\r\n")), ArquivoInvalido);
    const QByteArray semT = bankingtest::Linha(240).em(1, QStringLiteral("10400000")).num(158, 163, 9).operator QString().toLatin1() +
                            "\r\n" + bankingtest::Linha(240).em(1, QStringLiteral("104")).em(14, QStringLiteral("U")).operator QString().toLatin1();
    EXPECT_THROW(ler(semT), ArquivoInvalido);
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 0);
}

TEST_F(RetornoTest, AFileIsKnownByBankAndNsaAndNsaZeroIsRefused)
{
    EXPECT_FALSE(importar(c, s, ler(retorno240(QStringLiteral("104"), 7, {pago240("8200000012", 100)}))).jaProcessado);
    EXPECT_TRUE(importar(c, s, ler(retorno240(QStringLiteral("104"), 7, {pago240("8200000012", 100)}))).jaProcessado);
    EXPECT_FALSE(importar(c, s, ler(retorno240(QStringLiteral("001"), 7, {pago240("12345670012", 100)}))).jaProcessado);
    EXPECT_TRUE(importar(c, s, ler(retorno240(QStringLiteral("104"), 0, {pago240("8200000012", 100)}))).jaProcessado);
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 2);
}

TEST_F(RetornoTest, SettlementWritesEveryColumnAndLeavesUnmatchedRowsPending)
{
    parcela(7, "JOSE", "00012", "100");
    importar(c, s,
             ler(retorno240(QStringLiteral("104"), 8,
                            {pago240("8200000012", 10000, 150, 20, 250), pago240("8200000099", 3000, 0, 0, 100)})));
    const Baixa b = baixar(c, s);
    EXPECT_GT(b.documento, 0);
    EXPECT_EQ(b.parcelas, 1);
    EXPECT_EQ(b.titulos, 1);
    EXPECT_EQ(mensagemBaixa(b), QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !"));
    const QString chave = txt(QStringLiteral("select interpolador from retornoboleto where codigocliente = 7"));
    EXPECT_EQ(chave.size(), 8);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento = :d, ip, codigofilial, data = current_date, totalbruto,"
                                                " desconto, encargos, total, nome, codigocliente, operador, dpfinanceiro,"
                                                " vrjuros, tipopagamento, historico from contdocs"),
                              {{QStringLiteral("d"), b.documento}}),
              QStringList{QStringLiteral("1 10.0.0.1 00001 1 100.00 0.20 0.00 101.30 JOSE 7 ANA Recebimento bol 1.50 BL Baixa boleto bancário")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofilial, enderecoIP, nome, codigocliente, valor, vrjuros,"
                                                " vrdesconto, valortarifabloquete, tipopagamento, operador, dpfinanceiro,"
                                                " vencimento is null, documento = :d from caixa"),
                              {{QStringLiteral("d"), b.documento}}),
              QStringList{QStringLiteral("00001 10.0.0.1 JOSE 7 101.30 1.50 0.20 2.50 BL ANA Recebimento bol 1 1")});
    // The instalment: paid what the receipt and the till say, the assignments in order, the return's
    // amount paid and discount.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valorpago, ultvaloratual, valoratual, valorcorrigido, datapagamento = current_date,"
                                                " ultvencimento, datacalcjuros = current_date, ultporconta, porconta,"
                                                " vrultpagamento, ultjurospago, jurospago, ultcaprec, vrcapitalrec,"
                                                " ultjurosacumulado, desconto, jurosacumulado, tipopagamento,"
                                                " filialpagamento, quitado, sequencia = :k from crmovclientes"),
                              {{QStringLiteral("k"), chave}}),
              QStringList{QStringLiteral("101.3000 100.0000 0.0000 -1.3000 1 2026-12-01 1 0.0000 100.0000 101.3000 2.0000 5.0000 "
                                         "0.0000 95.0000 4.0000 0.2000 -5.0000 BL 00001 S 1")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select baixado, documentobaixa = :d, databaixa = current_date,"
                                                " interpolador <> '' from retornoboleto order by inc"),
                              {{QStringLiteral("d"), b.documento}}),
              (QStringList{QStringLiteral("S 1 1 1"), QStringLiteral("N 0  0")}));
    // Nothing more is pending: a second settlement posts nothing.
    EXPECT_EQ(baixar(c, s).documento, 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from contdocs")), 1);
}

TEST_F(RetornoTest, TwoWorkstationsSettlingAtOnceSettleEachRowOnce)
{
    for (int i = 1; i <= 40; ++i) {
        const QByteArray nr = QString::number(i).rightJustified(5, QLatin1Char('0')).toLatin1();
        parcela(100 + i, "CLIENTE", nr.constData(), "10");
    }
    QList<Pago240> pagos;
    for (int i = 1; i <= 40; ++i)
        pagos << pago240(QStringLiteral("82%1").arg(i, 8, 10, QLatin1Char('0')), 1000);
    ASSERT_EQ(importar(c, s, ler(retorno240(QStringLiteral("104"), 9, pagos))).casadas, 40);
    Baixa r[2];
    std::atomic<int> erros{0};
    auto estacao = [&](int k) {
        try {
            Connection cx(QStringLiteral("estacao%1").arg(k));
            cx.setSettings(testkit::databaseSettings());
            Sessao sk = s;
            sk.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
            r[k] = baixar(cx, sk);
        } catch (...) {
            ++erros;
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    ASSERT_EQ(erros.load(), 0);
    EXPECT_EQ(r[0].titulos + r[1].titulos, 40);
    EXPECT_EQ(r[0].parcelas + r[1].parcelas, 40);
    // One receipt per customer, each posted once.
    EXPECT_EQ(n(QStringLiteral("select count(*) from contdocs")), 40);
    EXPECT_EQ(n(QStringLiteral("select count(distinct codigocliente) from contdocs")), 40);
    EXPECT_EQ(txt(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("400.00"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from crmovclientes where quitado = 'S' and valoratual = 0")), 40);
}

TEST_F(RetornoTest, DeletionIsAudited)
{
    importar(c, s, ler(retorno240(QStringLiteral("104"), 10, {pago240("8200000055", 4550)})));
    const qint64 inc = n(QStringLiteral("select inc from retornoboleto"));
    EXPECT_TRUE(excluir(c, s, inc));
    EXPECT_FALSE(excluir(c, s, inc));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofilial, usuario, tabela, acao, observacao from auditoria")),
              QStringList{QStringLiteral("00001 ANA Retornoboleto Exclusão Nr.Boleto:8200000055 Nome: Valor:45.50")});
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 0);
}

TEST_F(RetornoTest, ABranchWithoutExpenseAccountIsTold)
{
    EXPECT_TRUE(semContaDespesa(c, QStringLiteral("00001")).isEmpty());
    EXPECT_TRUE(semContaDespesa(c, QStringLiteral("00002")).startsWith(QStringLiteral("Não existe uma conta de despesas")));
}

} // namespace
