// Paying and reversing the marked payables, cancelling one: the rows each run writes, the refusals,
// two workstations at once, and a failure in the middle of a run leaving nothing.
#include "payables/Quitacao.h"
#include "payables/tests/PagarFixture.h"

#include "platform/db/DbError.h"

#include <thread>

using namespace pagartest;

namespace {

// On top of PagarTest this adds one bank account and an expense account for interest, then gives
// the tests three helpers. comConta() creates an open payable and returns its key, marcar() marks
// that key for a workstation, and sessao() describes the workstation running the operation.
// quitarMarcadas() is given no keys: it finds its payables through the marks, so the address
// passed to marcar() and to sessao() must be the same.
class QuitacaoTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"movcontasbanco", "dbpagamentos"});
        auto& c = testkit::db();
        c.exec(QStringLiteral("insert into contasbanco (conta, banco) values ('1234-5', 'BANCO')"));
        // The parametrised cases name account 00009 and sub-account 00001 as contaJuros and
        // subcontaJuros, so the interest rows are expected under these codes.
        c.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00009', '00001', 'FINANCEIRAS')"));
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa) values"
                              " ('00009', '00001', '00001', 'JUROS PAGOS', 'S')"));
    }
    // The default address equals the default of marcar(), so a plain sessao() sees what a plain
    // marcar() marked. The day comes from glb_data, while the expected rows spell it out as
    // 2026-03-10; the two have to agree.
    Sessao sessao(const char* estacao = "10.0.0.1") const
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.grupo = QStringLiteral("1");
        s.operador = QStringLiteral("ANA");
        s.estacao = QString::fromLatin1(estacao);
        s.data = glb_data;
        return s;
    }
    // The payable comes from the shared fixture and is then given its expense account by an
    // update. The parameter conta hides the fixture function of the same name, which is why the
    // call is qualified. An empty conta gives a payable without an expense account, though the
    // sub-account and the descriptions are still filled in.
    qint64 comConta(const char* doc, const char* valor, const char* conta = "00002")
    {
        const qint64 k = pagartest::conta(doc, valor, glb_data);
        testkit::db().exec(QStringLiteral("update contaspagar set conta = :c, subconta = '00001', despesa = 'S',"
                                          " descricao = 'LUZ', descricaosubconta = 'ENERGIA' where Codigo = :k"),
                           {{QStringLiteral("c"), QString::fromLatin1(conta)}, {QStringLiteral("k"), k}});
        return k;
    }
    // Sets only the mark and the address and does not look at quitado, so a test can also mark a
    // paid document, either to reverse it or to provoke a refusal.
    void marcar(qint64 k, const char* ip = "10.0.0.1")
    {
        testkit::db().exec(QStringLiteral("update contaspagar set marcado = 'X', ip = :ip where Codigo = :k"),
                           {{QStringLiteral("ip"), QString::fromLatin1(ip)}, {QStringLiteral("k"), k}});
    }
};

struct CasoQuitacao {
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* nome;
    const char* contaDespesa; // "" : payable without an expense account
    const char* contaBanco;
    const char* cheque;
    bool caixa;
    const char* juros;
    // Each entry is one row as linhas() returns it, with the columns separated by a space. An
    // empty column therefore shows as two spaces in a row, as in "150.00 00002 S  0 ACME- C.P.
    // doc.NF10", where contabancaria is empty. An empty list means that no row may be written.
    QStringList despesas; // valor conta sangria contabancaria cheque historico
    QStringList banco;    // codigofilial conta movimento valordebito historico cheque
};

class QuitacaoCasos : public QuitacaoTest, public ::testing::WithParamInterface<CasoQuitacao> {};

// Pays one marked payable of 150.00 per case and then reads the four tables the payment touches.
// The rows in movdespesas and movcontasbanco are found through the interpolador that the run
// returns, and the payable itself must carry the same key.
TEST_P(QuitacaoCasos, EscreveAsLinhasDaQuitacao)
{
    const CasoQuitacao& caso = GetParam();
    auto& c = testkit::db();
    const qint64 k = comConta("NF10", "150.00", caso.contaDespesa);
    marcar(k);
    payables::PedidoQuitacao p;
    p.filialLista = QStringLiteral("00001");
    p.contaBanco = QString::fromLatin1(caso.contaBanco);
    p.cheque = QString::fromLatin1(caso.cheque);
    p.lancarNoCaixa = caso.caixa;
    p.juros = moeda(caso.juros);
    p.contaJuros = QStringLiteral("00009");
    p.subcontaJuros = QStringLiteral("00001");
    // The panel check has to let every case through, including negative interest and a payment
    // without a bank account, before the payment is tried.
    ASSERT_FALSE(payables::conferirPainel(c, p).has_value());
    const auto r = payables::quitarMarcadas(c, sessao(), p);
    ASSERT_TRUE(r.feito()) << r.recusa.toStdString();
    EXPECT_EQ(r.n, 1);
    EXPECT_EQ(r.interpolador.size(), 8);
    // The cast turns an empty cheque into 0, so the cases without a cheque expect 0 in that
    // column. Ordering by id_inc fixes the sequence: the payable's own row first, then the
    // interest row.
    EXPECT_EQ(linhas(QStringLiteral("select valor, conta, sangria, contabancaria, cast(cheque as signed), historico"
                                    " from movdespesas where interpolador = :k order by id_inc"),
                     {{QStringLiteral("k"), r.interpolador}}),
              caso.despesas);
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, conta, movimento, cast(valordebito as decimal(12,2)),"
                                    " historico, cheque from movcontasbanco where interpolador = :k"),
                     {{QStringLiteral("k"), r.interpolador}}),
              caso.banco);
    // No where clause is needed because the payable is the only one in the table. The comparison
    // with the key yields 1 when it matches, and the double space after S shows that the payment
    // has cleared the mark.
    EXPECT_EQ(
        linhas(QStringLiteral("select quitado, marcado, dataPagamento, interpolador = :k, usuario from contaspagar"),
               {{QStringLiteral("k"), r.interpolador}}),
        QStringList{QStringLiteral("S  2026-03-10 1 ANA")});
    // The amount stays 150.00 in every case, also with interest of 4.50 or -2: interest gets its
    // own row in movdespesas and is not added to the payment record.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, valor, data, operador from dbpagamentos")),
              QStringList{QStringLiteral("00001 150.00 2026-03-10 ANA")});
}

// Each case moves away from a plain payment in its own way. Without a bank account there is no
// bank row; without an expense account there is no expense row, yet the bank is still debited.
// lancarNoCaixa decides the sangria flag, S or N, and the interest row takes the same flag as the
// main one.
INSTANTIATE_TEST_SUITE_P(
    Casos, QuitacaoCasos,
    ::testing::Values(
        CasoQuitacao{"BancoECheque",
                     "00002",
                     "1234-5",
                     "77",
                     true,
                     "0",
                     {QStringLiteral("150.00 00002 S 1234-5 77 ACME- C.P. doc.NF10")},
                     {QStringLiteral("00001 1234-5 debito 150.00 CP: ACME NF10 77")}},
        CasoQuitacao{
            "SemBanco", "00002", "", "", true, "0", {QStringLiteral("150.00 00002 S  0 ACME- C.P. doc.NF10")}, {}},
        CasoQuitacao{"SemContaDeDespesa",
                     "",
                     "1234-5",
                     "",
                     true,
                     "0",
                     {},
                     {QStringLiteral("00001 1234-5 debito 150.00 CP: ACME NF10 0")}},
        CasoQuitacao{
            "ForaDoCaixa", "00002", "", "", false, "0", {QStringLiteral("150.00 00002 N  0 ACME- C.P. doc.NF10")}, {}},
        CasoQuitacao{"ComJuros",
                     "00002",
                     "",
                     "",
                     true,
                     "4.50",
                     {QStringLiteral("150.00 00002 S  0 ACME- C.P. doc.NF10"),
                      QStringLiteral("4.50 00009 S  0 Origem Contas a Pagar Juros ")},
                     {}},
        CasoQuitacao{"JurosNegativos",
                     "00002",
                     "",
                     "",
                     false,
                     "-2",
                     {QStringLiteral("150.00 00002 N  0 ACME- C.P. doc.NF10"),
                      QStringLiteral("-2.00 00009 N  0 Origem Contas a Pagar Juros ")},
                     {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// One request is reused and mended step by step, so that each call meets the next refusal:
// interest without an account, a cheque without a bank account, a cheque that is not a number, and
// a bank account that is not in contasbanco. The first two are told apart by their message, the
// last two by a flag.
TEST_F(QuitacaoTest, PainelRecusaNaOrdem)
{
    auto& c = testkit::db();
    payables::PedidoQuitacao p;
    p.juros = moeda("1");
    EXPECT_EQ(
        payables::conferirPainel(c, p)->mensagem,
        QStringLiteral("Defina conta e sub-conta nas configurações financeira - contas a pagar para lançar juros."));
    // Zero interest takes the first refusal out of the way, so the cheque check can be reached
    // with contaJuros still empty.
    p.juros = Currency();
    p.cheque = QStringLiteral("12");
    EXPECT_EQ(payables::conferirPainel(c, p)->mensagem,
              QStringLiteral("Favor preencher a conta corrente para o cheque emitido."));
    p.contaBanco = QStringLiteral("1234-5");
    p.cheque = QStringLiteral("12a");
    EXPECT_TRUE(payables::conferirPainel(c, p)->chequeInvalido);
    p.contaBanco = QStringLiteral("999");
    p.cheque = QStringLiteral("12");
    EXPECT_TRUE(payables::conferirPainel(c, p)->contaInexistente);
}

// A run is all or nothing. A is open and B is already paid; with both marked the run is refused
// and A is not paid either, which the two empty tables confirm.
TEST_F(QuitacaoTest, UmaMarcadaJaPagaRecusaTudoENenhumaMarcadaPedeMarca)
{
    auto& c = testkit::db();
    payables::PedidoQuitacao p;
    EXPECT_EQ(payables::quitarMarcadas(c, sessao(), p).recusa, QStringLiteral("Marque um documento ! "));
    const qint64 a = comConta("A", "10"), b = comConta("B", "20");
    c.exec(QStringLiteral("update contaspagar set quitado = 'S' where Codigo = :k"), {{QStringLiteral("k"), b}});
    marcar(a);
    marcar(b);
    EXPECT_EQ(payables::quitarMarcadas(c, sessao(), p).recusa, QStringLiteral("Documento já foi quitado, verifique! "));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from dbpagamentos")), 0);
}

// Each station marks 20 payables, created alternately so that their rows lie mixed in the table.
// Station 1 must pay 20 x 10.00 = 200.00 and station 2 must pay 20 x 3.00 = 60.00. A run that
// picked up a mark of the other station would change both totals.
TEST_F(QuitacaoTest, DuasEstacoesAoMesmoTempoCadaUmaSuasMarcas)
{
    for (int i = 0; i < 20; ++i) {
        marcar(comConta("A", "10.00"), "10.0.0.1");
        marcar(comConta("B", "3.00"), "10.0.0.2");
    }
    // Each thread opens its own Connection instead of sharing testkit::db(). The result is not
    // looked at here; the totals read after both joins decide the test.
    auto pagar = [&](const char* ip) {
        Connection c(QString::fromLatin1(ip));
        c.setSettings(testkit::databaseSettings());
        payables::quitarMarcadas(c, sessao(ip), payables::PedidoQuitacao{});
    };
    std::thread t1(pagar, "10.0.0.1"), t2(pagar, "10.0.0.2");
    t1.join();
    t2.join();
    EXPECT_EQ(linhas(QStringLiteral("select valor from dbpagamentos order by valor")),
              (QStringList{QStringLiteral("60.00"), QStringLiteral("200.00")}));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where quitado = 'S'")), 40);
}

TEST_F(QuitacaoTest, FalhaNoMeioNaoDeixaNada)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("insert into contasbanco (conta) values ('FALHA')"));
    // The trigger fails only for the account FALHA, which was added to contasbanco just before so
    // that it exists. With "or replace", a trigger left by an interrupted run does not stop this
    // one.
    c.exec(QStringLiteral("create or replace trigger tg_teste_falha before insert on movcontasbanco for each row"
                          " if new.conta = 'FALHA' then signal sqlstate '45000' set message_text = 'falha'; end if"));
    marcar(comConta("A", "10"));
    payables::PedidoQuitacao p;
    p.contaBanco = QStringLiteral("FALHA");
    // A database failure comes out as DbError and not as a text in recusa. EXPECT_THROW does not
    // end the test, so the trigger is dropped in either case.
    EXPECT_THROW(payables::quitarMarcadas(c, sessao(), p), DbError);
    c.exec(QStringLiteral("drop trigger tg_teste_falha"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from dbpagamentos")), 0);
    // The mark must survive along with the open state, so the operator can repeat the run without
    // marking again.
    EXPECT_EQ(linhas(QStringLiteral("select quitado, marcado from contaspagar")), QStringList{QStringLiteral("N X")});
}

struct CasoEstorno {
    const char* nome;
    bool caixaAberto;
    const char* sangria;
};

class EstornoCasos : public QuitacaoTest, public ::testing::WithParamInterface<CasoEstorno> {};

// A reversal deletes nothing: it writes opposite rows under a key of its own and opens the payable
// again. That the key is new shows in the queries below, which find the reversing row but not the
// original one.
TEST_P(EstornoCasos, DesfazAQuitacao)
{
    auto& c = testkit::db();
    const qint64 k = comConta("NF10", "150.00");
    marcar(k);
    payables::PedidoQuitacao p;
    p.filialLista = QStringLiteral("00001");
    p.contaBanco = QStringLiteral("1234-5");
    ASSERT_TRUE(payables::quitarMarcadas(c, sessao(), p).feito());
    // The payment cleared the mark, so the payable has to be marked again before it can be
    // reversed.
    marcar(k);
    EXPECT_FALSE(payables::estornoPrecisaGerente(c, sessao()));
    const auto r = payables::estornarMarcadas(c, sessao(), QStringLiteral("00001"), GetParam().caixaAberto);
    ASSERT_TRUE(r.feito()) << r.recusa.toStdString();
    EXPECT_EQ(r.n, 1);
    // The expense row is repeated with the sign turned. Its contabancaria is empty although the
    // payment went through 1234-5, and its sangria flag depends on whether the till is open.
    EXPECT_EQ(linhas(QStringLiteral("select valor, sangria, contabancaria, historico from movdespesas where"
                                    " interpolador = :k"),
                     {{QStringLiteral("k"), r.interpolador}}),
              QStringList{QStringLiteral("-150.00 %1  ACME- C.P.").arg(QLatin1String(GetParam().sangria))});
    // On the bank side the amount stays positive and moves to the credit column.
    EXPECT_EQ(linhas(QStringLiteral("select conta, movimento, cast(valorcredito as decimal(12,2)), historico from"
                                    " movcontasbanco where interpolador = :k"),
                     {{QStringLiteral("k"), r.interpolador}}),
              QStringList{QStringLiteral("1234-5 credito 150.00 CP: Estorno ACME")});
    // Both records remain and add up to zero.
    EXPECT_EQ(linhas(QStringLiteral("select valor from dbpagamentos order by inc")),
              (QStringList{QStringLiteral("150.00"), QStringLiteral("-150.00")}));
    EXPECT_EQ(linhas(QStringLiteral("select quitado, marcado from contaspagar")), QStringList{QStringLiteral("N ")});
}

INSTANTIATE_TEST_SUITE_P(Casos, EstornoCasos,
                         ::testing::Values(CasoEstorno{"CaixaAberto", true, "S"},
                                           CasoEstorno{"CaixaFechado", false, "N"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(QuitacaoTest, GerenteQuandoQualquerMarcadaFoiPagaEmOutroDia)
{
    auto& c = testkit::db();
    const qint64 hoje = comConta("A", "10"), ontem = comConta("B", "10");
    // Without a where clause this pays both documents today, so the first check sees one marked
    // document with today's date.
    c.exec(QStringLiteral("update contaspagar set quitado = 'S', dataPagamento = :d"),
           {{QStringLiteral("d"), glb_data}});
    marcar(hoje);
    EXPECT_FALSE(payables::estornoPrecisaGerente(c, sessao()));
    c.exec(QStringLiteral("update contaspagar set dataPagamento = :d where Codigo = :k"),
           {{QStringLiteral("d"), glb_data.addDays(-1)}, {QStringLiteral("k"), ontem}});
    marcar(ontem); // second in the list, the late one
    EXPECT_TRUE(payables::estornoPrecisaGerente(c, sessao()));
}

// Cancelling needs an open document marked by the same station. The three refusals are an unmarked
// document, a paid one and one marked at another address; none of them may leave an audit row.
TEST_F(QuitacaoTest, CancelamentoComAuditoriaERecusas)
{
    auto& c = testkit::db();
    const qint64 aberta = comConta("123456789", "10"), paga = comConta("P", "10"), outra = comConta("O", "10");
    c.exec(QStringLiteral("update contaspagar set quitado = 'S' where Codigo = :k"), {{QStringLiteral("k"), paga}});
    marcar(paga);
    marcar(outra, "10.0.0.9");
    EXPECT_EQ(payables::cancelarConta(c, sessao(), aberta).left(30), QStringLiteral("Documento não foi cancelado: e"));
    EXPECT_TRUE(payables::cancelarConta(c, sessao(), paga).startsWith(QStringLiteral("Documento quitado não pode")));
    EXPECT_TRUE(payables::cancelarConta(c, sessao(), outra).startsWith(QStringLiteral("Documento não foi cancelado")));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria")), 0);
    marcar(aberta);
    // An empty text means success. The row is not deleted but flagged in cancelado.
    EXPECT_EQ(payables::cancelarConta(c, sessao(), aberta), QString());
    EXPECT_EQ(
        linhas(QStringLiteral("select cancelado from contaspagar where Codigo = :k"), {{QStringLiteral("k"), aberta}}),
        QStringList{QStringLiteral("S")});
    // The audit text takes only the first six characters of the document number: 123456789 is
    // logged as 123456.
    EXPECT_EQ(
        linhas(QStringLiteral("select tabela, acao, documento, local from auditoria")),
        QStringList{QStringLiteral("Contas a pagar cancelamento de documento 123456 ACME vencendo em 10/03/2026")});
}

} // namespace
