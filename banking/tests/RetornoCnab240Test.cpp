// CNAB 240 returns: the fields read at their positions, a malformed file inserting nothing, a file known
// by bank and NSA, the matching with the one open instalment whose slip carries the whole number on an
// account of the file's bank, and the settlement: every column it writes, a payment below the instalment
// leaving the rest open, unmatched rows left pending, two workstations settling at once.

#include "banking/RetornoCnab240.h"
#include "banking/tests/Apoio.h"
#include "banking/tests/ApoioRetorno.h"
#include "platform/testkit/Concorrencia.h"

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
        testkit::clearTables({"retornoboleto", "crmovclientes", "crmovclientespagas", "clientes", "contdocs", "caixa",
                              "caixas", "interpoladores"});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.1");
        s.data = QDate(2026, 12, 14);
        c.exec(QStringLiteral("update filiais set contadespesa = '001' where codigofilial = '00001'"));
        // The shop's two collection accounts: bank 104's "SR" slips ("82" and 8 digits) and bank 001's with
        // a 7-digit agreement (the agreement and 10 digits).
        c.exec(QStringLiteral("insert into contasbanco (banco, codigobanco, agencia, conta, tipo, grupo, codigofilial,"
                              " cobrebemvariacaocarteira, convenio) values ('CAIXA', 104, '1606', '98765-4', 'CORRENTE',"
                              " '01', '00001', 'SR', ''), ('BANCO DO BRASIL', 1, '1606-3', '45678-9', 'CORRENTE', '01',"
                              " '00001', '18', '1234567')"));
    }
    // An open instalment of customer `codigo` whose slip `bloquete` was numbered by account `conta`.
    void parcela(int codigo, const char* nome, const char* bloquete, const char* valor, const char* aberto = nullptr,
                 const char* conta = "98765-4")
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigofilial, documento, nome, codigo, datacompra, vencimento,"
                              " datacalcjuros, valor, valoratual, valorcorrigido, vrcapitalrec, porconta, jurospago,"
                              " vrjuros, jurosacumulado, bloquete, contaboleto) values ('00001', :doc, :nome, :cod,"
                              " '2026-11-10', '2026-12-10', '2026-12-01', :v, :a, :v, 0, 0, 2, 3, 4, :b, :conta)"),
               {{QStringLiteral("doc"), 500 + codigo},
                {QStringLiteral("nome"), QString::fromLatin1(nome)},
                {QStringLiteral("cod"), codigo},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("a"), QString::fromLatin1(aberto ? aberto : valor)},
                {QStringLiteral("b"), QString::fromLatin1(bloquete)},
                {QStringLiteral("conta"), QString::fromLatin1(conta)}});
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
                                                " sequenciainc = (select inc from crmovclientes where codigo = 7), conta"
                                                " from retornoboleto order by inc")),
              (QStringList{QStringLiteral("5 104 00001 10.0.0.1 8200000012 2026-12-10 100.00 1.50 101.50 2026-12-12 N 7 JOSE 100.00 1 98765-4"),
                           QStringLiteral("5 104 00001 10.0.0.1 8200000013 2026-12-10 50.00 0.00 50.00 2026-12-12 N 0  0.00 0 "),
                           QStringLiteral("5 104 00001 10.0.0.1 8200000014 2026-12-10 70.00 0.00 70.00 2026-12-12 N 0  0.00 0 ")}));
    // The list shows matched rows only, and the totals are those of the rows shown.
    Filtro f;
    EXPECT_EQ(listar(c, f).recordCount(), 1);
    EXPECT_EQ(totais(c, f).valor.toString(2), QStringLiteral("100.00"));
    // A file's rows, matched or not, as the box lets them through: the pending ones while it is ticked.
    f.todasDoArquivo = true;
    f.banco = QStringLiteral("104");
    f.nsa = 5;
    EXPECT_EQ(listar(c, f).recordCount(), 3);
    c.exec(QStringLiteral("update retornoboleto set baixado = 'S' where codigocliente = 7"));
    EXPECT_EQ(listar(c, f).recordCount(), 2);
    EXPECT_EQ(totais(c, f).valor.toString(2), QStringLiteral("120.00"));
    f.pendentes = false;
    EXPECT_EQ(listar(c, f).recordCount(), 3);
    EXPECT_EQ(totais(c, f).valor.toString(2), QStringLiteral("220.00"));
}

// Bank 001 writes its nosso número from position 38 as the agreement places it: a 7-digit agreement's
// 17 digits (the program's own slips), a 6-digit one's 11 with the check digit after them. Each is read
// whole and matched whole; the rows that match nothing are said, each with its reason.
TEST_F(RetornoTest, Bank001NumbersAreReadAsTheAgreementPlacesThemAndTheUnmatchedAreSaid)
{
    struct Caso {
        const char* escrito; // as in the file
        const char* lido;
    } casos[] = {{"12345670000000012", "12345670000000012"}, {"123456000123", "12345600012"}, {"12345600012", "12345600012"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.escrito);
        const Arquivo a = ler(retorno240(QStringLiteral("001"), 3, {pago240(QString::fromLatin1(k.escrito), 4980)}));
        ASSERT_EQ(a.pagamentos.size(), 1);
        EXPECT_EQ(a.pagamentos[0].nossoNumero, QString::fromLatin1(k.lido));
    }
    parcela(7, "JOSE", "00012", "49.80", nullptr, "45678-9");
    parcela(8, "MARIA", "00013", "10", nullptr, "45678-9");
    parcela(9, "PEDRO", "00013", "10", nullptr, "45678-9");
    parcela(10, "PAGO", "00014", "10", "0", "45678-9");
    const Importacao r = importar(
        c, s,
        ler(retorno240(QStringLiteral("001"), 4,
                       {pago240("12345670000000012", 4980), pago240("12345670000000013", 1000),
                        pago240("12345670000000014", 1000), pago240("12345670000000099", 1000)})));
    EXPECT_EQ(r.casadas, 1);
    EXPECT_EQ(txt(QStringLiteral("select concat(documento, ' ', codigocliente) from retornoboleto where codigocliente > 0")),
              QStringLiteral("12345670000000012 7"));
    EXPECT_EQ(mensagemImportacao(r),
              QStringLiteral("Dados inseridos com sucesso!\r\n3 de 4 boletos não encontrados nas contas dos clientes"
                             " (não serão baixados):\r\n"
                             "Nosso número 12345670000000013: o boleto 12345670000000013 está em 2 parcelas em aberto\r\n"
                             "Nosso número 12345670000000014: a parcela do boleto 12345670000000014 (documento 510) já"
                             " está paga\r\n"
                             "Nosso número 12345670000000099: nenhuma parcela tem o boleto 12345670000000099 do banco 001"));
    Importacao todas;
    todas.linhas = 1;
    EXPECT_EQ(mensagemImportacao(todas), QStringLiteral("Dados inseridos com sucesso!"));
}

// Two accounts number their slips from their own counters, so two instalments may keep one sequence:
// bank 104's 8200000002 and bank 001's 12345670000000002 both end in 00002. A paid slip matches only the
// instalment whose whole number it carries, of that bank and account; a number of the right end but of
// another account, bank or agreement matches nothing.
TEST_F(RetornoTest, APaymentMatchesOnlyTheInstalmentOfItsWholeNumberBankAndAccount)
{
    parcela(1, "CLIENTE DA CAIXA", "00002", "99.60");
    parcela(2, "CLIENTE DO BB", "00002", "49.80", nullptr, "45678-9");
    struct Caso {
        const char* banco;
        const char* nn;
        int cliente; // 0: none
        const char* naoCasada;
    } casos[] = {
        {"001", "12345670000000002", 2, ""},
        {"104", "8200000002", 1, ""},
        {"001", "76543210000000002", 0,
         "Nosso número 76543210000000002: nenhuma parcela tem o boleto 76543210000000002 do banco 001"},
        {"104", "9000000002", 0, "Nosso número 9000000002: nenhuma parcela tem o boleto 9000000002 do banco 104"},
        {"001", "8200000002", 0, "Nosso número 8200000002: nenhuma parcela tem o boleto 8200000002 do banco 001"},
    };
    int nsa = 20;
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(k.banco), QString::fromLatin1(k.nn)).toStdString());
        const Importacao r = importar(c, s, ler(retorno240(QString::fromLatin1(k.banco), ++nsa,
                                                              {pago240(QString::fromLatin1(k.nn), 4980)})));
        EXPECT_EQ(n(QStringLiteral("select codigocliente from retornoboleto where idarquivo = :n"), {{QStringLiteral("n"), nsa}}),
                  k.cliente);
        EXPECT_EQ(r.naoCasadas.join(QLatin1Char('|')), QString::fromUtf8(k.naoCasada));
        c.exec(QStringLiteral("delete from retornoboleto"));
    }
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
                                                " vencimento is null, documento = :d, contabancaria from caixa"),
                              {{QStringLiteral("d"), b.documento}}),
              QStringList{QStringLiteral("00001 10.0.0.1 JOSE 7 101.30 1.50 0.20 2.50 BL ANA Recebimento bol 1 1 98765-4")});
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

// What the bank paid is what is settled: towards the slip's value it counts what was paid less the
// interest plus the discount granted. Covering what is open pays the instalment in full; less pays it in
// part, as a receipt on account does: the rest stays open (unmarked, for any workstation), the
// customer's debt keeps it, and the window says so. A later payment of the rest settles it.
TEST_F(RetornoTest, APaymentBelowTheInstalmentLeavesTheRestOpenAndIsTold)
{
    c.exec(QStringLiteral("insert into clientes (codigo, nome, debito) values (7, 'JOSE', 99.60)"));
    parcela(7, "JOSE", "00012", "99.60");
    c.exec(QStringLiteral("update crmovclientes set jurospago = 0, vrjuros = 0, jurosacumulado = 0"));
    Pago240 parte = pago240(QStringLiteral("8200000012"), 9960);
    parte.pago = 4980;
    parte.creditado = 4730;
    parte.tarifa = 250;
    importar(c, s, ler(retorno240(QStringLiteral("104"), 30, {parte})));
    const Baixa b = baixar(c, s);
    EXPECT_EQ(mensagemBaixa(b),
              QStringLiteral("Transação realizada com sucesso. 1 títulos baixados, 0 parcelas quitadas, 1 pagas em parte !"
                             "\r\nPagas em parte (1):\r\n"
                             "Nosso número 8200000012 (JOSE): pago 49.80, a parcela continua em aberto com 49.80."));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valorpago, ultvaloratual, valoratual, valorcorrigido, porconta,"
                                                " vrultpagamento, vrcapitalrec, jurosacumulado, tipopagamento, quitado, ip"
                                                " from crmovclientes")),
              QStringList{QStringLiteral("49.8000 99.6000 49.8000 49.8000 49.8000 49.8000 49.8000 0.0000 BL N ")});
    EXPECT_EQ(txt(QStringLiteral("select debito from clientes where codigo = 7")), QStringLiteral("49.8000"));
    // The receipt and the till carry what the bank paid; the returned row what stays open.
    EXPECT_EQ(txt(QStringLiteral("select concat(totalbruto, ' ', total) from contdocs")), QStringLiteral("99.60 49.80"));
    EXPECT_EQ(txt(QStringLiteral("select concat(valor, ' ', valortarifabloquete) from caixa")), QStringLiteral("49.80 2.50"));
    EXPECT_EQ(txt(QStringLiteral("select restante from retornoboleto")), QStringLiteral("49.80"));

    // The rest, paid by the next file, settles it: with interest and a discount, what counts towards it is
    // 50.00 - 1.00 + 0.80 = 49.80.
    Pago240 resto = pago240(QStringLiteral("8200000012"), 9960, 100, 80);
    resto.pago = 5000;
    importar(c, s, ler(retorno240(QStringLiteral("104"), 31, {resto})));
    EXPECT_EQ(mensagemBaixa(baixar(c, s)), QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valoratual, porconta, quitado, desconto from crmovclientes")),
              QStringList{QStringLiteral("0.0000 99.6000 S 0.8000")});
    EXPECT_EQ(txt(QStringLiteral("select debito from clientes where codigo = 7")), QStringLiteral("0.0000"));
    EXPECT_EQ(txt(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("99.80"));
}

// Processing a return is a posting: two workstations importing the same file at the same moment import
// it once (the other is told it was processed), and two settling it at the same moment settle each row
// once, each customer's receipt and till line posted once.
TEST_F(RetornoTest, TwoWorkstationsSettlingAtOnceSettleEachRowOnce)
{
    for (int i = 1; i <= 40; ++i) {
        const QByteArray nr = QString::number(i).rightJustified(5, QLatin1Char('0')).toLatin1();
        parcela(100 + i, "CLIENTE", nr.constData(), "10");
    }
    QList<Pago240> pagos;
    for (int i = 1; i <= 40; ++i)
        pagos << pago240(QStringLiteral("82%1").arg(i, 8, 10, QLatin1Char('0')), 1000);
    const Arquivo arquivo = ler(retorno240(QStringLiteral("104"), 9, pagos));
    Importacao imp[2];
    const auto importacoes = testkit::aoMesmoTempo(2, [&](int k, Connection& cx) {
        Sessao sk = s;
        sk.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
        imp[k] = importar(cx, sk, arquivo);
    });
    ASSERT_TRUE(importacoes[0].ok && importacoes[1].ok) << testkit::descrever(importacoes).toStdString();
    EXPECT_EQ(int(imp[0].jaProcessado) + int(imp[1].jaProcessado), 1);
    EXPECT_EQ(imp[0].casadas + imp[1].casadas, 40);
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto")), 40);
    Baixa r[2];
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int k, Connection& cx) {
        Sessao sk = s;
        sk.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
        r[k] = baixar(cx, sk);
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(r[0].titulos + r[1].titulos, 40);
    EXPECT_EQ(r[0].parcelas + r[1].parcelas, 40);
    // One receipt per customer, each posted once.
    EXPECT_EQ(n(QStringLiteral("select count(*) from contdocs")), 40);
    EXPECT_EQ(n(QStringLiteral("select count(distinct codigocliente) from contdocs")), 40);
    EXPECT_EQ(txt(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("400.00"));
    EXPECT_EQ(n(QStringLiteral("select count(*) from crmovclientes where quitado = 'S' and valoratual = 0")), 40);
}

// A return carries every movement of a title: only a payment (movement 06, liquidation, or 17, after a
// write-off) of more than 0.00 settles; the entry confirmed after a remittance, a write-off, an
// instruction, and a liquidation of 0.00 are listed with their code and meaning and touch nothing.
TEST_F(RetornoTest, OnlyPaymentMovementsSettleAndTheOthersAreListed)
{
    const char* conta = "45678-9"; // bank 001's, of the 7-digit agreement
    parcela(1, "ANA", "00001", "49.80", nullptr, conta);
    parcela(2, "BIA", "00002", "49.80", nullptr, conta);
    parcela(3, "CARLA", "00003", "49.80", nullptr, conta);
    parcela(4, "DORA", "00004", "49.80", nullptr, conta);
    parcela(5, "EVA", "00005", "49.80", nullptr, conta);
    struct Caso {
        const char* nn;
        const char* movimento;
        qint64 pago;
        bool baixa;
    } casos[] = {
        {"12345670000000001", "02", 0, false},    // entry confirmed
        {"12345670000000002", "09", 0, false},    // write-off
        {"12345670000000003", "14", 0, false},    // due date altered
        {"12345670000000004", "06", 0, false},    // a liquidation of nothing
        {"12345670000000005", "17", 4980, true},  // paid after a write-off
        {"12345670000000001", "06", 4980, true},  // ANA's paid later in the same file
    };
    QList<Pago240> pagos;
    for (const Caso& k : casos) {
        Pago240 p = pago240(QString::fromLatin1(k.nn), 4980);
        p.movimento = QString::fromLatin1(k.movimento);
        p.pago = k.pago;
        p.creditado = k.pago;
        pagos << p;
    }
    const Arquivo a = ler(retorno240(QStringLiteral("001"), 40, pagos));
    ASSERT_EQ(a.pagamentos.size(), 2);
    ASSERT_EQ(a.semPagamento.size(), 4);
    const Importacao r = importar(c, s, a);
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(r.casadas, 2);
    EXPECT_EQ(mensagemImportacao(r),
              QStringLiteral("Dados inseridos com sucesso!\r\nMovimentos que não são pagamentos (4), nenhuma parcela"
                             " tocada:\r\n"
                             "Nosso número 12345670000000001: 02 - Entrada confirmada\r\n"
                             "Nosso número 12345670000000002: 09 - Baixa\r\n"
                             "Nosso número 12345670000000003: 14 - Confirmação do recebimento da alteração de vencimento\r\n"
                             "Nosso número 12345670000000004: 06 - Liquidação, pago 0.00"));
    const Baixa b = baixar(c, s);
    EXPECT_EQ(mensagemBaixa(b), QStringLiteral("Transação realizada com sucesso. 2 títulos baixados !"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nome, valoratual, quitado, tipopagamento, datapagamento is null"
                                                " from crmovclientes order by codigo")),
              (QStringList{QStringLiteral("ANA 0.0000 S BL 0"), QStringLiteral("BIA 49.8000 N  1"),
                           QStringLiteral("CARLA 49.8000 N  1"), QStringLiteral("DORA 49.8000 N  1"),
                           QStringLiteral("EVA 0.0000 S BL 0")}));
    EXPECT_EQ(txt(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("99.60"));

    // A file of movements only pays nothing and says so.
    const Importacao so = importar(c, s, ler(retorno240(QStringLiteral("001"), 41, {pagos[1]})));
    EXPECT_EQ(so.linhas, 0);
    EXPECT_TRUE(mensagemImportacao(so).startsWith(QStringLiteral("O arquivo não traz pagamentos: nada a baixar.\r\n")))
        << mensagemImportacao(so).toStdString();
}

// A payment whose occurrence date is zeros is read without one: the credit's date stands in, else the
// file's, and the import says which; with neither, the row keeps no date. The file goes in whole.
TEST_F(RetornoTest, AMissingOccurrenceDateTakesTheCreditsOrTheFilesDate)
{
    parcela(7, "JOSE", "00012", "10");
    parcela(8, "MARIA", "00013", "10");
    Pago240 credito = pago240(QStringLiteral("8200000012"), 1000);
    credito.data = QDate();
    credito.credito = QDate(2026, 12, 15);
    Pago240 arquivo = pago240(QStringLiteral("8200000013"), 1000);
    arquivo.data = QDate();
    arquivo.credito = QDate();
    const Importacao r = importar(c, s, ler(retorno240(QStringLiteral("104"), 50, {credito, arquivo})));
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(mensagemImportacao(r),
              QStringLiteral("Dados inseridos com sucesso!\r\nPagamentos sem a data da ocorrência (2):\r\n"
                             "Nosso número 8200000012: usada a data do crédito, 15/12/2026\r\n"
                             "Nosso número 8200000013: usada a data do arquivo, 13/12/2026"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, data from retornoboleto order by inc")),
              (QStringList{QStringLiteral("8200000012 2026-12-15"), QStringLiteral("8200000013 2026-12-13")}));
    // No date anywhere in the file.
    const Importacao nada =
        importar(c, s, ler(retorno240(QStringLiteral("104"), 51, {arquivo}, "\r\n", QDate())));
    EXPECT_EQ(nada.datas, QStringList{QStringLiteral("Nosso número 8200000013: o arquivo não traz data do crédito nem"
                                                     " do arquivo: ficou sem data")});
    EXPECT_EQ(n(QStringLiteral("select count(*) from retornoboleto where idarquivo = 51 and data is null")), 1);
}

// A file sent again under a new number carries the same payments. Two workstations importing the two
// files at the same moment match each payment once: the second file's are told as repeated, and the
// settlement credits the till with what was paid, once. One after the other, the same.
TEST_F(RetornoTest, TwoFilesOfTheSamePaymentsImportedAtOnceCreditThemOnce)
{
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE(rodada);
        testkit::clearTables({"retornoboleto", "crmovclientes", "contdocs", "caixa", "caixas"});
        QList<Pago240> pagos;
        for (int i = 1; i <= 20; ++i) {
            const QByteArray nr = QString::number(i).rightJustified(5, QLatin1Char('0')).toLatin1();
            parcela(100 + i, "CLIENTE", nr.constData(), i % 2 ? "11" : "12");
            pagos << pago240(QStringLiteral("82%1").arg(i, 8, 10, QLatin1Char('0')), i % 2 ? 1100 : 1200);
        }
        const Arquivo arquivos[2] = {ler(retorno240(QStringLiteral("104"), 100, pagos)),
                                     ler(retorno240(QStringLiteral("104"), 101, pagos))};
        Importacao imp[2];
        if (rodada == 0) {
            const auto d = testkit::aoMesmoTempo(2, [&](int k, Connection& cx) {
                Sessao sk = s;
                sk.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
                imp[k] = importar(cx, sk, arquivos[k]);
            });
            ASSERT_TRUE(d[0].ok && d[1].ok) << testkit::descrever(d).toStdString();
        } else {
            imp[0] = importar(c, s, arquivos[0]);
            imp[1] = importar(c, s, arquivos[1]);
        }
        EXPECT_EQ(imp[0].casadas + imp[1].casadas, 20);
        EXPECT_EQ(imp[0].naoCasadas.size() + imp[1].naoCasadas.size(), 20);
        const QStringList repetidos = imp[0].naoCasadas + imp[1].naoCasadas;
        EXPECT_TRUE(repetidos.first().contains(QStringLiteral("pagamento repetido: já está no retorno 10")))
            << repetidos.first().toStdString();
        const Baixa b = baixar(c, s);
        EXPECT_EQ(b.titulos, 20);
        EXPECT_EQ(b.parcelas, 20);
        EXPECT_EQ(txt(QStringLiteral("select sum(total) from contdocs")), QStringLiteral("230.00"));
        EXPECT_EQ(txt(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("230.00"));
        EXPECT_EQ(n(QStringLiteral("select count(*) from crmovclientes where valoratual = 0 and quitado = 'S'")), 20);
    }
}

// The settlement posts only what it applied: a payment whose instalment was paid at the till after the
// import pays nothing, is told, and its amount is in no receipt and no till line.
TEST_F(RetornoTest, AnInstalmentPaidMeanwhileIsNotCreditedAgain)
{
    parcela(7, "JOSE", "00012", "11");
    parcela(8, "MARIA", "00013", "12");
    importar(c, s, ler(retorno240(QStringLiteral("104"), 60, {pago240("8200000012", 1100), pago240("8200000013", 1200)})));
    c.exec(QStringLiteral("update crmovclientes set valoratual = 0, quitado = 'S', tipopagamento = 'DH' where codigo = 7"));
    const Baixa b = baixar(c, s);
    EXPECT_EQ(mensagemBaixa(b),
              QStringLiteral("Transação realizada com sucesso. 1 títulos baixados !\r\nSem nada a lançar (1):\r\n"
                             "Nosso número 8200000012 (JOSE): pago 11.00, a parcela já estava paga; nada foi lançado."));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, total from contdocs")),
              QStringList{QStringLiteral("8 12.00")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, valor from caixa")),
              QStringList{QStringLiteral("8 12.00")});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select documento, baixado, documentobaixa > 0 from retornoboleto order by inc")),
              (QStringList{QStringLiteral("8200000012 S 0"), QStringLiteral("8200000013 S 1")}));
}

// An account is known by its bank and its number: the README's example number typed at bank 001 and at
// bank 104 is two accounts, each numbering its slips from 1. Each bank's return settles only its own
// slip, and the till's line names the account by both.
TEST_F(RetornoTest, OneNumberAtTwoBanksIsTwoAccounts)
{
    c.exec(QStringLiteral("update contasbanco set conta = '45678-9'"));
    parcela(1, "CLIENTE DA CAIXA", "00001", "49.80", nullptr, "45678-9");
    parcela(2, "CLIENTE DO BB", "00001", "49.80", nullptr, "45678-9");
    c.exec(QStringLiteral("update crmovclientes set bancoboleto = if(codigo = 1, 104, 1)"));
    importar(c, s, ler(retorno240(QStringLiteral("104"), 70, {pago240("8200000001", 4980)})));
    importar(c, s, ler(retorno240(QStringLiteral("001"), 70, {pago240("12345670000000001", 3000)})));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select banco, codigocliente from retornoboleto order by inc")),
              (QStringList{QStringLiteral("104 1"), QStringLiteral("001 2")}));
    baixar(c, s);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigocliente, valor, contabancaria, bancocontabancaria"
                                                " from caixa order by codigocliente")),
              (QStringList{QStringLiteral("1 49.80 45678-9 104"), QStringLiteral("2 30.00 45678-9 1")}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigo, valoratual from crmovclientes order by codigo")),
              (QStringList{QStringLiteral("1 0.0000"), QStringLiteral("2 19.8000")}));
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
