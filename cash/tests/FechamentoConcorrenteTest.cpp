// The daily closing at the same moment as the other roads that write a branch's work rows, sale items or
// day's money, and the till openings' claims: nothing any of them wrote is lost, no document keeps fewer
// items than were registered, the float rule holds across branches, and a claim left by a workstation
// that vanished ends within the configured bound.

#include "cash/AberturaCaixa.h"
#include "cash/DiaDaFilial.h"
#include "cash/FechamentoDiario.h"
#include "cash/Sangria.h"
#include "cash/tests/CashFixture.h"
#include "cash/tests/FechamentoApoio.h"
#include "cash/tests/VendaContraFechamento.h"
#include "core/Sessao.h"
#include "credit/Extrato.h"
#include "credit/LancamentoCredito.h"
#include "credit/Recebimento.h"
#include "credit/Renegociacao.h"
#include "fuel/Venda.h"
#include "platform/db/Connection.h"
#include "platform/db/Reivindicacao.h"
#include "platform/testkit/Concorrencia.h"
#include "pos/GravacaoVenda.h"
#include "pos/PreVenda.h"
#include "sales_documents/ArquivoPreVenda.h"
#include "services/Finalizacao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <atomic>
#include <latch>

using namespace cash;

namespace fechamento_concorrente {

using cashtest::itensDoDia;
using cashtest::opcoesFechamento;
using cashtest::OrdemVendaFechamento;

const QString kFilial = QStringLiteral("00001");
const QString kIpPreVenda = QStringLiteral("10.0.0.3");

Sessao sessao(const QString& filial, const QString& operador, const QString& ip)
{
    Sessao s;
    s.filial = filial;
    s.operador = operador;
    s.estacao = ip;
    s.matriz = true;
    s.tabelaProdutos = QStringLiteral("produtos");
    return s;
}

// The operator of the credit windows at the pre-sale desk, on the server's date.
Sessao sessaoDoCredito(Connection& db)
{
    Sessao s = sessao(kFilial, QStringLiteral("CIA"), kIpPreVenda);
    s.data = db.scalar(QStringLiteral("select current_date")).toDate();
    return s;
}

class FechamentoConcorrenteTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"vendaarquivo", "crmovclientes", "vendas", "caixas", "vendascupom", "processo",
                              "restricoes", "produtos", "configfinanc", "vendaprevenda", "contprevendas",
                              "caixaprevenda", "devolucao", "contdevolucao", "servicodetail", "despesas",
                              "despesasub", "movdespesas"});
        Connection& db = testkit::db();
        db.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras,"
                               " custo, customedio) values ('A1', '00001', 'A1', 1000, 1000, 1, 1)"));
        db.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values (current_date, '00001', ' '),"
                               " (current_date, '00002', ' ')"));
        anteriores = db::prazosReivindicacao();
    }
    void TearDown() override
    {
        db::definirPrazosReivindicacao(anteriores);
        CashTest::TearDown();
    }

    // Three items registered at a cash desk whose till is closed (it takes pre-sales only), and the
    // money line of the pre-sale, as the desk writes them.
    static void itensDaPreVenda(Connection& c)
    {
        for (int nr = 1; nr <= 3; ++nr)
            c.exec(QStringLiteral("call RegistrarItemVenda(:ip, :f, 'CIA', 'A1', 'A1', 1, 10, 1, 10, :nr, 0, 0, '',"
                                  " '', 'UN', 0, 0, '')"),
                   {{QStringLiteral("ip"), kIpPreVenda}, {QStringLiteral("f"), kFilial}, {QStringLiteral("nr"), nr}});
        c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data, dataexe,"
                              " operador) values (:ip, :f, 'DH', 30, current_date, current_date, 'CIA')"),
               {{QStringLiteral("ip"), kIpPreVenda}, {QStringLiteral("f"), kFilial}});
    }

    static pos::DadosPreVenda preVenda()
    {
        pos::DadosPreVenda d;
        d.ip = kIpPreVenda;
        d.filial = kFilial;
        d.operador = QStringLiteral("CIA");
        d.valor = cashtest::moeda("30.00");
        d.vendedor = QStringLiteral("001");
        return d;
    }

    static qint64 contar(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }

    // The documents of the cash desk whose items (in the day's items or archived) are not the `itens`
    // it registered.
    static qint64 documentosIncompletos(int itens)
    {
        return contar(QStringLiteral("select count(*) from contdocs d where d.ip = '10.0.0.3' and"
                                     " (select count(*) from venda v where v.documento = d.documento and v.id = d.ip) +"
                                     " (select count(*) from vendaarquivo v where v.documento = d.documento"
                                     " and v.id = d.ip) <> %1")
                          .arg(itens));
    }

    // The customer 7 with two open instalments of the branch, both marked by the cash desk.
    static void parcelasMarcadas(Connection& db, const Sessao& s)
    {
        testkit::clearTables({"clientes", "crmovclientespagas", "movcartoes", "cheques", "contaspagar"});
        db.exec(QStringLiteral("insert into clientes (codigo, nome, debito, credito, ativo) values (7, 'MARIA', 150,"
                               " 1000, 'S')"));
        db.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, valorcorrigido, sequencia, vendedor, classe, usuario) values "
            "(7, '00001', 10, '1/2', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 100, 100, 100, '', '005', 'A1', 'ZE'), "
            "(7, '00001', 10, '2/2', current_date - interval 40 day, current_date + interval 35 day, "
            "current_date + interval 35 day, 50, 50, 50, '', '005', 'A1', 'ZE')"));
        credito::somar(db, 7, credito::Juros{Currency(), 0}, credito::Filtro{});
        ASSERT_EQ(credito::marcarTodas(db, 7, s.estacao, credito::Filtro{}), 2);
    }

    // The orders a sale at the desk and the closing run in: released together at each size of the day,
    // and each order held in place once.
    struct CasoVenda {
        int itens;
        OrdemVendaFechamento ordem;
    };
    static std::vector<CasoVenda> casosVenda()
    {
        return {{0, OrdemVendaFechamento::AoMesmoTempo},
                {2000, OrdemVendaFechamento::AoMesmoTempo},
                {20000, OrdemVendaFechamento::AoMesmoTempo},
                {2000, OrdemVendaFechamento::VendaAntes},
                {2000, OrdemVendaFechamento::FechamentoDuranteAVenda},
                {2000, OrdemVendaFechamento::VendaDuranteOFechamento}};
    }

    // The sale of the desk (its `itensDaVenda` items and one cash payment line) whole whichever came
    // first, and the closing's outcome for the order: a sale recorded before the closing read the open
    // registers left its payment line there, so the closing refused and did nothing; otherwise the day
    // closed with every item of the day it found archived.
    static void conferirVendaEFechamento(const cashtest::DesfechoVendaFechamento& d, OrdemVendaFechamento ordem,
                                         int itensDaVenda, int itens)
    {
        using O = OrdemVendaFechamento;
        ASSERT_TRUE(d.estacoes[0].ok && d.estacoes[1].ok) << testkit::descrever(d.estacoes).toStdString();
        ASSERT_GT(d.documento, 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs where ip = '10.0.0.3'")), 1);
        EXPECT_EQ(documentosIncompletos(itensDaVenda), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where documento = %1 and tipopagamento = 'DH'")
                             .arg(d.documento)),
                  1);
        EXPECT_EQ(contar(QStringLiteral("select (select count(*) from vendas where id = '10.0.0.3') +"
                                        " (select count(*) from caixas where EnderecoIP = '10.0.0.3')")),
                  0);
        const bool fechado = d.fechamento == int(ResultadoFechamentoDiario::Fechado);
        if (ordem == O::VendaAntes) {
            EXPECT_FALSE(fechado);
        }
        if (ordem == O::FechamentoDuranteAVenda || ordem == O::VendaDuranteOFechamento) {
            EXPECT_TRUE(fechado);
        }
        if (fechado) {
            EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 1);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where id <> '10.0.0.3'")), itens);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where id <> '10.0.0.3'")), 0);
        } else {
            EXPECT_EQ(d.fechamento, int(ResultadoFechamentoDiario::CaixasAbertos));
            EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 0);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 0);
        }
        // Recorded after the closing, its items wait in the day's items for the next closing; written
        // while the closing ran, the closing waited for them and archived them with the day's.
        if (ordem == O::FechamentoDuranteAVenda) {
            EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where id = '10.0.0.3'")), itensDaVenda);
        }
        if (ordem == O::VendaDuranteOFechamento) {
            EXPECT_TRUE(d.fechamentoEsperou) << "o fechamento não esperou pelas linhas da venda";
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where id = '10.0.0.3'")), itensDaVenda);
        }
    }

    db::PrazosReivindicacao anteriores;
};

TEST_F(FechamentoConcorrenteTest, PreVendaDeCaixaFechadoGuardaSeusItensDepoisDoFechamento)
{
    // The closing ran while the desk was entering the pre-sale: its items are still there to be saved.
    itensDaPreVenda(testkit::db());
    ASSERT_EQ(fecharDia(testkit::db(), opcoesFechamento()), ResultadoFechamentoDiario::Fechado);
    const int numero = pos::gravarPreVenda(testkit::db(), preVenda());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaprevenda where documento = %1").arg(numero)), 3);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaprevenda where documento = %1").arg(numero)), 1);
}

TEST_F(FechamentoConcorrenteTest, PreVendaSemItensNaoEGravada)
{
    // Items registered by the desk and then gone (or none at all): nothing is saved, and the message says so.
    itensDaPreVenda(testkit::db());
    testkit::db().exec(QStringLiteral("delete from vendas where id = :ip and nrcontrole = 3"),
                       {{QStringLiteral("ip"), kIpPreVenda}});
    for (bool semNenhum : {false, true}) {
        SCOPED_TRACE(semNenhum);
        if (semNenhum)
            testkit::db().exec(QStringLiteral("delete from vendas"));
        try {
            pos::gravarPreVenda(testkit::db(), preVenda());
            ADD_FAILURE() << "pré-venda gravada sem todos os itens";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), pos::preVendaSemItens(semNenhum ? 0 : 2, 3));
        }
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contprevendas")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixas where EnderecoIP = '10.0.0.3'")), 1);
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoEPreVendaAoMesmoTempoNaoPerdemItens)
{
    for (int itens : {0, 2000, 20000, 0, 2000, 20000}) {
        SCOPED_TRACE(itens);
        SetUp();
        itensDoDia(itens);
        itensDaPreVenda(testkit::db());
        std::atomic<int> numero{0};
        const auto desfechos =
            testkit::aoMesmoTempo({[&](Connection& c) { fecharDia(c, opcoesFechamento()); },
                                   [&](Connection& c) { numero = pos::gravarPreVenda(c, preVenda()); }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 1);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaprevenda where documento = %1").arg(numero)), 3);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaprevenda where documento = %1").arg(numero)), 1);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), itens);
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoArquivaExatamenteAsLinhasQueApaga)
{
    // While the closing archives the branch's sale items, another road records sale items of the same
    // branch (150 documents, each committed on its own): every item ends in the day's items or in the
    // archive, never in neither.
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        SetUp();
        const int itens = 20000;
        itensDoDia(itens);
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& c) { fecharDia(c, opcoesFechamento()); },
             [&](Connection& c) {
                 for (int doc = 1; doc <= 150; ++doc)
                     c.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total, id)"
                                           " values (:d, '00001', 'BIA', 'A1', 1, 'rua')"),
                            {{QStringLiteral("d"), 100000 + doc}});
             }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")) +
                      contar(QStringLiteral("select count(*) from vendaarquivo")),
                  itens + 150);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from (select documento from venda where id = 'rua' union all"
                                        " select documento from vendaarquivo where id = 'rua') t")),
                  150);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where id <> 'rua'")), itens);
    }
}

TEST_F(FechamentoConcorrenteTest, ItemGravadoEntreACopiaEAExclusaoDoArquivoFicaNoDia)
{
    // A workstation commits a sale item of the branch after the closing has chosen and begun copying
    // the items it archives, and before it deletes them: the item is neither archived nor deleted, it
    // stays in the day's items for the next closing. The closing is held inside its copy by a trigger
    // on the archive that waits for a row the workstation keeps locked until its item is committed.
    Connection& db = testkit::db();
    itensDoDia(3);
    db.execRaw("create or replace table teste_portao (id int primary key, n int not null) engine=InnoDB");
    const auto limpar = qScopeGuard([&] {
        db.execRaw("drop trigger if exists teste_portao_arquivo");
        db.execRaw("drop table if exists teste_portao");
    });
    db.exec(QStringLiteral("insert into teste_portao values (1, 0)"));
    db.execRaw("create trigger teste_portao_arquivo after insert on vendaarquivo for each row"
               " update teste_portao set n = n + 1 where id = 1");

    std::latch portaoFechado(1);
    std::atomic<qint64> sessaoFechamento{0};
    std::atomic<bool> fechamentoEsperou{false};
    const auto desfechos = testkit::aoMesmoTempo(
        {[&](Connection& c) {
             portaoFechado.wait();
             sessaoFechamento = c.scalar(QStringLiteral("select connection_id()")).toLongLong();
             fecharDia(c, opcoesFechamento());
         },
         [&](Connection& c) {
             c.begin();
             c.exec(QStringLiteral("update teste_portao set n = n + 1 where id = 1"));
             portaoFechado.count_down();
             // The closing reaches the gate once it has locked its items and copied the first one, and
             // waits there (the server's list of sessions shows the trigger's statement running).
             QElapsedTimer prazo;
             prazo.start();
             while (!fechamentoEsperou && prazo.elapsed() < 30000)
                 fechamentoEsperou = c.scalar(QStringLiteral("select count(*) from information_schema.processlist"
                                                             " where id = :s and info like 'update teste_portao%'"),
                                              {{QStringLiteral("s"), sessaoFechamento.load()}})
                                         .toLongLong() > 0;
             c.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total, id)"
                                   " values (100001, '00001', 'BIA', 'A1', 1, 'rua')"));
             c.commit();
         }});
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    ASSERT_TRUE(fechamentoEsperou) << "o fechamento não parou entre a cópia e a exclusão";
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where codigofilial = '00001'"
                                    " and finalizado = 'X'")),
              1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where id <> 'rua'")), 3);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where id <> 'rua'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from (select documento from venda where id = 'rua' union all"
                                    " select documento from vendaarquivo where id = 'rua') t")),
              1);
}

TEST_F(FechamentoConcorrenteTest, MesmoSaldoPreDefinidoEmDuasFiliaisAbreUmCaixaSo)
{
    // The rule reads the floats of every branch, so its claim covers every branch: of two registers of
    // two branches opening with one preset float at the same moment, one opens and the other is told.
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        SetUp();
        std::atomic<int> r[2] = {-1, -1};
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
            const Sessao s = i == 0 ? sessao(QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("10.0.0.1"))
                                    : sessao(QStringLiteral("00002"), QStringLiteral("BIA"), QStringLiteral("10.0.1.1"));
            r[i] = int(abrirCaixa(c, s, QStringLiteral("1.0"), cashtest::moeda("73.10"), false, true));
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ((r[0] == int(ResultadoAbertura::Aberto)) + (r[1] == int(ResultadoAbertura::Aberto)), 1);
        EXPECT_EQ((r[0] == int(ResultadoAbertura::FloatRepetido)) + (r[1] == int(ResultadoAbertura::FloatRepetido)), 1);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where tipopagamento = 'SI'")), 1);
    }
}

TEST_F(FechamentoConcorrenteTest, DiaReivindicadoPorEstacaoQueSumiuLiberaNoPrazoConfigurado)
{
    // A workstation took the branch's day (its closing had begun) and vanished: the two tills that open
    // at the same moment wait only the configured bound, not the server's eight hours.
    db::definirPrazosReivindicacao({30, 2});
    Connection sumida(QStringLiteral("sumida"));
    sumida.setSettings(testkit::databaseSettings());
    sumida.begin();
    reivindicarDiaDaFilial(sumida, kFilial);

    std::atomic<int> r[2] = {-1, -1};
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
        const Sessao s = i == 0 ? sessao(kFilial, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"))
                                : sessao(kFilial, QStringLiteral("BIA"), QStringLiteral("10.0.0.2"));
        r[i] = int(abrirCaixa(c, s, QStringLiteral("1.0"), cashtest::moeda(i == 0 ? "10.00" : "20.00")));
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(r[0], int(ResultadoAbertura::Aberto));
    EXPECT_EQ(r[1], int(ResultadoAbertura::Aberto));
}

TEST_F(FechamentoConcorrenteTest, FechamentoEOrdemDeServicoFinalizadaNoCaixaNaoPerdemItens)
{
    // The service order's finishing at a desk writes the order's lines as the work rows, then the
    // payment screen records them; the closing runs in between or at the same moment. The sale keeps
    // both items and its payment line, and the closing finds that line open and refuses, or closes the
    // day. The day's items of other workstations carry document numbers 1 to N, the numbers the desk's
    // sales take as well: when the closing refuses, one of them and the sale share a number in the day's
    // items, and only the desk's own rows are the sale's.
    Connection& db = testkit::db();
    const Sessao s = sessao(kFilial, QStringLiteral("CIA"), kIpPreVenda);
    for (const CasoVenda& caso : casosVenda()) {
        SCOPED_TRACE(QStringLiteral("%1 itens, %2").arg(caso.itens).arg(cashtest::nome(caso.ordem)).toStdString());
        SetUp();
        itensDoDia(caso.itens);
        db.exec(QStringLiteral("insert into servicodetail (numero, codigo, servico, tipo, quantidade, valorunitario,"
                               " subtotal, codigofilial) values (7, 'A1', 'PECA', 'P', 1, 10, 10, '00001'),"
                               " (7, 'S1', 'MAO DE OBRA', 'S', 1, 20, 20, '00001')"));
        oficina::gravarItensVenda(db, s, 7, QStringLiteral("001"));
        db.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data, dataexe,"
                               " operador) values (:ip, '00001', 'DH', 30, current_date, current_date, 'CIA')"),
                {{QStringLiteral("ip"), kIpPreVenda}});
        const auto d = cashtest::venderEFechar(caso.ordem, [&](Connection& c) {
            pos::CabecalhoVenda cab;
            cab.totalBruto = cab.total = cashtest::moeda("30.00");
            return pos::gravarVenda(c, cab, kIpPreVenda, kFilial, QStringLiteral("CIA"), QString());
        });
        conferirVendaEFechamento(d, caso.ordem, 2, caso.itens);
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoESangriaSemCaixaSeguemUmDepoisDoOutro)
{
    // A withdrawal not taken from the till ("N") writes the day's money without an open till: it takes
    // the branch's day, so it is wholly before the closing (which then finds its register open and
    // refuses) or wholly after it (the day closed before it).
    Connection& db = testkit::db();
    for (int itens : {0, 2000, 20000, 0, 2000, 20000}) {
        SCOPED_TRACE(itens);
        SetUp();
        testkit::clearTables({"movdespesas"});
        db.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')"));
        db.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa,"
                               " creditobancario) values ('00001', '00001', '00001', 'LANCHE', 'S', 'N')"));
        itensDoDia(itens);
        std::atomic<int> fechamento{-1};
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& c) { fechamento = int(fecharDia(c, opcoesFechamento())); },
             [&](Connection& c) {
                 LancamentoDespesa l;
                 l.filial = kFilial;
                 l.operador = QStringLiteral("CIA");
                 l.ip = kIpPreVenda;
                 l.sangria = QStringLiteral("N");
                 l.valor = cashtest::moeda("25");
                 l.conta = QStringLiteral("00001");
                 l.subconta = QStringLiteral("00001");
                 l.historico = QStringLiteral("lanche");
                 lancar(c, l);
             }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        // The withdrawal's own rows, whole.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 1);
        const bool fechado = fechamento == int(ResultadoFechamentoDiario::Fechado);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), fechado ? 1 : 0);
        if (!fechado) {
            EXPECT_EQ(fechamento, int(ResultadoFechamentoDiario::CaixasAbertos));
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 0);
        } else {
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), itens);
        }
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoERecebimentoSemCaixaSeguemUmDepoisDoOutro)
{
    // A receipt of two instalments whose payment line was typed before the closing started: the receipt
    // takes the branch's day, so it is wholly before the closing (which finds its money and refuses) or
    // wholly after it. No payment line, instalment or paid instalment is lost.
    Connection& db = testkit::db();
    for (int itens : {0, 2000, 20000, 0, 2000, 20000}) {
        SCOPED_TRACE(itens);
        SetUp();
        testkit::clearTables({"clientes", "crmovclientespagas", "movcartoes", "cheques", "contaspagar"});
        itensDoDia(itens);
        db.exec(QStringLiteral("insert into clientes (codigo, nome, debito) values (7, 'MARIA', 150)"));
        db.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, valorcorrigido, sequencia, vendedor, classe, usuario) values "
            "(7, '00001', 10, '1/2', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 100, 100, 100, '', '005', 'A1', 'ZE'), "
            "(7, '00001', 10, '2/2', current_date - interval 40 day, current_date + interval 35 day, "
            "current_date + interval 35 day, 50, 50, 50, '', '005', 'A1', 'ZE')"));
        credito::somar(db, 7, credito::Juros{Currency(), 0}, credito::Filtro{});
        const Sessao s = sessaoDoCredito(db);
        ASSERT_EQ(credito::marcarTodas(db, 7, s.estacao, credito::Filtro{}), 2);
        credito::limparLinhas(db, s.estacao);
        credito::LinhaPagamento dh;
        dh.tipo = QStringLiteral("DH");
        dh.valor = Currency::fromUnits(150);
        dh.primeira = true;
        credito::gravarLinha(db, s, {7, QStringLiteral("MARIA")}, QStringLiteral("Recebimento"), dh);

        std::atomic<int> fechamento{-1};
        std::atomic<int> documento{0};
        QString recusa;
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& c) { fechamento = int(fecharDia(c, opcoesFechamento())); },
             [&](Connection& c) {
                 credito::DadosRecebimento d;
                 d.cliente = {7, QStringLiteral("MARIA")};
                 d.totalBruto = d.total = Currency::fromUnits(150);
                 d.tipo = QStringLiteral("DH");
                 d.origemFilial = kFilial;
                 try {
                     documento = credito::gravarRecebimento(c, s, d);
                 } catch (const credito::FalhaRecebimento& f) {
                     recusa = f.mensagem;
                 }
             }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        const bool fechado = fechamento == int(ResultadoFechamentoDiario::Fechado);
        if (fechado) {
            // The closing came first and cleared the marks of the instalments (as every closing does): the
            // receipt then records nothing and says so; its payment line waits for it.
            EXPECT_EQ(documento.load(), 0);
            EXPECT_EQ(recusa, credito::textoParcelasDesmarcadas());
            EXPECT_EQ(contar(QStringLiteral("select count(*) from caixas where EnderecoIP = '10.0.0.3'")), 1);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where codigo = 7 and valoratual > 0")), 2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), itens);
        } else {
            // The receipt came first: its money is a register the closing finds open.
            EXPECT_EQ(fechamento, int(ResultadoFechamentoDiario::CaixasAbertos));
            ASSERT_GT(documento.load(), 0) << recusa.toStdString();
            EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where documento = %1 and tipopagamento = 'DH'")
                                 .arg(documento.load())),
                      1);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where codigo = 7 and valoratual = 0")), 2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 0);
        }
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoEVendaDeAbastecimentosNoCaixaNaoPerdemItens)
{
    // A fuel station's cash desk finishes the two fuellings selected on it (their work rows, its payment
    // line, the recording) while the branch closes: the sale keeps both items and its payment line, and
    // the closing finds that line open and refuses, or closes the day.
    Connection& db = testkit::db();
    for (const CasoVenda& caso : casosVenda()) {
        SCOPED_TRACE(QStringLiteral("%1 itens, %2").arg(caso.itens).arg(cashtest::nome(caso.ordem)).toStdString());
        SetUp();
        testkit::clearTables({"abastecimento", "bico"});
        itensDoDia(caso.itens);
        db.exec(QStringLiteral("insert into bico (canal, indiceautomacao, codigoproduto) values ('01', 1, 'A1')"));
        db.exec(QStringLiteral("insert into abastecimento (canal, data, hora, registro, totallitros, totaldinheiro, pu,"
                               " selecionado, finalizado, ip, codigofilial) values"
                               " ('01', current_date, '08:00', 1, 10, 59.90, 5.99, 'S', 'N', :ip, '00001'),"
                               " ('01', current_date, '08:05', 2, 5, 29.95, 5.99, 'S', 'N', :ip, '00001')"),
               {{QStringLiteral("ip"), kIpPreVenda}});
        const auto d = cashtest::venderEFechar(caso.ordem, [&](Connection& c) {
            const postos::VendaAbastecimentos v = postos::gravarItensVenda(c, kIpPreVenda, QStringLiteral("001"));
            c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data,"
                                  " dataexe, operador) values (:ip, '00001', 'DH', :v, current_date,"
                                  " current_date, 'CIA')"),
                   {{QStringLiteral("ip"), kIpPreVenda}, {QStringLiteral("v"), QVariant::fromValue(v.total)}});
            pos::CabecalhoVenda cab;
            cab.totalBruto = cab.total = v.total;
            cab.dpfinanceiro = QStringLiteral("postos");
            return pos::gravarVenda(c, cab, kIpPreVenda, kFilial, QStringLiteral("CIA"), QString());
        });
        conferirVendaEFechamento(d, caso.ordem, 2, caso.itens);
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoEImportacaoDePreVendaNaoPerdemItens)
{
    // A cash desk takes in a pre-sale file of three items and a payment line, then records the sale,
    // while the branch closes: the file's rows are all there, the sale keeps every item and its payment
    // line, and the closing finds that line open and refuses, or closes the day.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QByteArray xml = "<prevenda>\r\n<cliente>\r\n<vendedor>001</vendedor>\r\n<codigocliente>0</codigocliente>\r\n"
                     "<cliente>BALCAO</cliente>\r\n<observacao></observacao>\r\n</cliente>\r\n";
    for (int k = 0; k < 3; ++k)
        xml += "<item>\r\n<dadositem>\r\n<codigo>A1</codigo>\r\n<descricao>A1</descricao>\r\n"
               "<quantidade>1.00000</quantidade>\r\n<descontoperc>0.00</descontoperc>\r\n"
               "<descontovalor>0.00</descontovalor>\r\n<preco>10.00</preco>\r\n<precooriginal>10.00</precooriginal>\r\n"
               "<total>10.00</total>\r\n<custo>1.00</custo>\r\n<unidade>UN</unidade>\r\n<icms>18</icms>\r\n"
               "<tributacao>00</tributacao>\r\n<reducao>0.00</reducao>\r\n</dadositem>\r\n</item>\r\n";
    xml += "<pagamentos>\r\n<tipopagamento>\r\n<vendedor>001</vendedor>\r\n<valor>30.00</valor>\r\n"
           "<tipopagamento>DH</tipopagamento>\r\n<codigocliente></codigocliente>\r\n<cheque></cheque>\r\n"
           "</tipopagamento>\r\n</pagamentos>\r\n</prevenda>\r\n";
    const Sessao desk = sessao(kFilial, QStringLiteral("CIA"), kIpPreVenda);
    for (const CasoVenda& caso : casosVenda()) {
        SCOPED_TRACE(QStringLiteral("%1 itens, %2").arg(caso.itens).arg(cashtest::nome(caso.ordem)).toStdString());
        SetUp();
        itensDoDia(caso.itens);
        const QString arquivo =
            pasta.filePath(QStringLiteral("Prevenda-%1-%2-CIA.xml").arg(caso.itens).arg(int(caso.ordem)));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        f.close();
        QString recusa;
        const auto d = cashtest::venderEFechar(caso.ordem, [&](Connection& c) {
            recusa = documentos::prevenda::importar(c, desk, arquivo).recusa;
            if (!recusa.isEmpty())
                return 0;
            pos::CabecalhoVenda cab;
            cab.totalBruto = cab.total = cashtest::moeda("30.00");
            return pos::gravarVenda(c, cab, kIpPreVenda, kFilial, QStringLiteral("CIA"), QString());
        });
        ASSERT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        conferirVendaEFechamento(d, caso.ordem, 3, caso.itens);
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoELancamentoDeCreditoSeguemUmDepoisDoOutro)
{
    // A credit sale typed on the customer list (its plan of three instalments written before the closing
    // started) is posted while the branch closes: it takes the branch's day, so it is wholly before the
    // closing (which then finds its money and refuses) or wholly after it, with every plan line posted.
    Connection& db = testkit::db();
    const Sessao s = sessaoDoCredito(db);
    for (int itens : {0, 2000, 20000, 0, 2000, 20000}) {
        SCOPED_TRACE(itens);
        SetUp();
        testkit::clearTables({"clientes", "crmovclientes", "movcartoes", "cheques"});
        itensDoDia(itens);
        db.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, credito, debito, ativo) values"
                               " (7, 'MARIA', '12345678909', 1000, 0, 'S')"));
        credito::PlanoCredito p;
        p.cliente = 7;
        p.nome = QStringLiteral("MARIA");
        p.valor = cashtest::moeda("90.00");
        p.parcelas = 3;
        p.dataLancamento = s.data;
        p.primeiroVencimento = s.data.addMonths(1);
        ASSERT_EQ(credito::montarPlano(db, s, p).linhas, 3);
        credito::DadosLancamento d;
        d.cliente = *credito::lerClienteLancamento(db, 7);
        d.dpfinanceiro = QStringLiteral("Crediario");
        d.classe = QStringLiteral("0001");
        d.parcelasTexto = QStringLiteral("3");
        d.dataLancamento = s.data;
        d.valor = p.valor;

        std::atomic<int> fechamento{-1};
        std::atomic<int> documento{0};
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& c) { fechamento = int(fecharDia(c, opcoesFechamento())); },
             [&](Connection& c) { documento = credito::gravarLancamento(c, s, d); }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        // The posting, whole, whichever came first.
        ASSERT_GT(documento.load(), 0);
        const QString doc = QString::number(documento.load());
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs where documento = %1 and concluido = 'S'")
                             .arg(doc)),
                  1);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where documento = %1").arg(doc)), 3);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where documento = %1").arg(doc)), 3);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from clientes where codigo = 7 and debito = 90")), 1);
        if (fechamento == int(ResultadoFechamentoDiario::Fechado)) {
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), itens);
        } else {
            EXPECT_EQ(fechamento, int(ResultadoFechamentoDiario::CaixasAbertos));
            EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 0);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 0);
        }
    }
}

TEST_F(FechamentoConcorrenteTest, FechamentoERenegociacaoSeguemUmDepoisDoOutro)
{
    // Two marked instalments renegotiated into two new ones (the schedule typed before the closing
    // started) while the branch closes. The renegotiation takes the branch's day: wholly before the
    // closing (which finds its money and refuses), or after it, when the closing has unmarked the
    // instalments: then nothing is recorded, the operator is told to mark them again, and the typed
    // schedule waits in the pending lines.
    Connection& db = testkit::db();
    const Sessao s = sessaoDoCredito(db);
    for (int itens : {0, 2000, 20000, 0, 2000, 20000}) {
        SCOPED_TRACE(itens);
        SetUp();
        itensDoDia(itens);
        parcelasMarcadas(db, s);
        credito::PlanoRenegociacao p;
        p.valor = Currency::fromUnits(150);
        p.parcelas = 2;
        p.primeiro = s.data.addMonths(1);
        credito::gravarCronograma(db, s, 7, QStringLiteral("MARIA"), credito::cronograma(p, s.data), Currency());
        credito::DadosRenegociacao d;
        d.cliente = 7;
        d.nome = QStringLiteral("MARIA");
        d.valor = d.selecionado = p.valor;
        d.datacompra = s.data;

        std::atomic<int> fechamento{-1};
        std::atomic<int> documento{0};
        QString recusa;
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& c) { fechamento = int(fecharDia(c, opcoesFechamento())); },
             [&](Connection& c) {
                 try {
                     documento = credito::confirmarRenegociacao(c, s, d);
                 } catch (const DbError& e) {
                     recusa = e.message();
                 }
             }});
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        if (fechamento == int(ResultadoFechamentoDiario::Fechado)) {
            EXPECT_EQ(documento.load(), 0);
            EXPECT_EQ(recusa, credito::textoRenegociacaoDesmarcada());
            EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs")), 0);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where codigo = 7 and valoratual > 0"
                                            " and quitado = 'N' and documento = 10")),
                      2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from caixas where EnderecoIP = '10.0.0.3'"
                                            " and tipopagamento = 'RN'")),
                      2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), itens);
        } else {
            EXPECT_EQ(fechamento, int(ResultadoFechamentoDiario::CaixasAbertos));
            ASSERT_GT(documento.load(), 0) << recusa.toStdString();
            EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where documento = %1")
                                 .arg(documento.load())),
                      2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where documento = 10 and"
                                            " valoratual = 0")),
                      2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where codigo = 7 and valoratual > 0"
                                            " and tipopagamento = 'RN'")),
                      2);
            EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 0);
        }
    }
}

} // namespace fechamento_concorrente
