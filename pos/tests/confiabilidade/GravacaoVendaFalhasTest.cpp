// Recording of a sale when things go wrong: the reply to the COMMIT lost on the way (the client cannot
// know whether the sale was kept), the server killed at each step of the recording and started again,
// two recordings of one workstation at once, and twenty workstations recording without pause over the
// same products. Each sale must be recorded once or not at all, the stock must move once per item
// recorded, no work row of a recorded sale may stay behind, and the workstation's next sale records clean.

#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/ProxyMariaDB.h"
#include "platform/testkit/ServidorDescartavel.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"
#include "pos/tests/VendaDeTeste.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

// Readable QString values in the test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using postest::codigoProduto;
using postest::prepararVenda;

const QString kFilial = QStringLiteral("00001");
constexpr qint64 kEstoqueInicial = 100000;

// The products every workstation sells, with a stock far above what the tests sell, and the branch's
// parameters row.
void cadastrarProdutos(Connection& c, int quantos)
{
    c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
    c.exec(
        QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, quantidade, "
                       "qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'), '00001', "
                       "concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), 2.50, %1, %1, "
                       "1.20, 1.20, 'MERCEARIA' from seq_1_to_%2")
            .arg(kEstoqueInicial)
            .arg(quantos));
}

void limparTabelas(Connection& c)
{
    for (const char* t : {"vendas", "caixas", "vendascupom", "contdocs", "venda", "caixa", "processo", "produtos",
                          "configfinanc", "movcartoes", "cheques", "crmovclientes"})
        c.execRaw(QByteArray("DELETE FROM `") + t + "`");
}

pos::CabecalhoVenda cabecalho(size_t itens)
{
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromString(QString::number(2.5 * double(itens), 'f', 2));
    cab.total = cab.totalBruto;
    cab.vendedor = QStringLiteral("001");
    return cab;
}

std::vector<int> produtosDe1a(int n)
{
    std::vector<int> p;
    for (int i = 1; i <= n; ++i)
        p.push_back(i);
    return p;
}

qint64 numero(Connection& c, const QString& sql, const Params& p = {})
{
    return c.scalar(sql, p).toLongLong();
}

// What the database holds of one workstation's sales.
struct Situacao {
    QStringList documentos; // "documento concluido itens pagamentos" per header of the workstation
    qint64 trabalho = 0;    // work rows (items and payment lines) of the workstation
    qint64 marcadores = 0;  // recording markers of the workstation
};

Situacao situacao(Connection& c, const QString& ip)
{
    const Params p = {{QStringLiteral("ip"), ip}};
    Situacao s;
    s.documentos =
        testkit::linhas(c,
                        QStringLiteral("select d.documento, d.concluido, "
                                       "(select count(*) from venda v where v.documento=d.documento and v.id=d.ip), "
                                       "(select count(*) from caixa x where x.documento=d.documento and "
                                       "x.EnderecoIP=d.ip) from contdocs d where d.ip=:ip order by d.documento"),
                        p);
    s.trabalho = numero(c,
                        QStringLiteral("select (select count(*) from vendas where id=:ip) + "
                                       "(select count(*) from caixas where EnderecoIP=:ip)"),
                        p);
    s.marcadores = numero(c, QStringLiteral("select count(*) from processo where ip=:ip"), p);
    return s;
}

QString linhaDoDocumento(int doc, int itens)
{
    return QStringLiteral("%1 S %2 1").arg(doc).arg(itens);
}

// Products whose stock did not move by exactly the units recorded in venda.
QStringList estoqueDivergente(Connection& c)
{
    return testkit::linhas(
        c, QStringLiteral("select p.codigo, %1 - p.quantidade, ifnull(v.q, 0) from produtos p "
                          "left join (select codigo, sum(quantidade) q from venda where cancelado='N' "
                          "group by codigo) v on v.codigo = p.codigo "
                          "where %1 - p.quantidade <> ifnull(v.q, 0) or p.quantidade <> p.qtdprateleiras")
               .arg(kEstoqueInicial));
}

// The sale is recorded once as document doc, whole, and nothing of it is left to record.
void esperaGravadaUmaVez(Connection& c, const QString& ip, int doc, int itens)
{
    const Situacao s = situacao(c, ip);
    EXPECT_EQ(s.documentos, QStringList{linhaDoDocumento(doc, itens)});
    EXPECT_EQ(s.trabalho, 0) << "work rows of the recorded sale are left behind";
    EXPECT_EQ(s.marcadores, 0);
    EXPECT_EQ(estoqueDivergente(c), QStringList{});
}

class GravacaoVendaFalhasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pos::definirPassoGravacaoParaTestes({});
        limparTabelas(testkit::db());
    }
    void TearDown() override { pos::definirPassoGravacaoParaTestes({}); }

    static ConnectionSettings pelaRede()
    {
        ConnectionSettings s = testkit::databaseSettings();
        s.unixSocket.clear();
        return s;
    }
};

// The server commits the sale but its reply never reaches the workstation (the connection drops while
// the client waits: 2013). The recording finds out on its own that the sale was kept and returns its
// document; pressed again for the same sale, it returns that document and records nothing.
TEST_F(GravacaoVendaFalhasTest, LostCommitReplyRecordsTheSaleOnce)
{
    const QString ip = QStringLiteral("10.3.0.1");
    cadastrarProdutos(testkit::db(), 3);
    const ConnectionSettings servidor = pelaRede();
    testkit::ProxyMariaDB proxy(servidor.host, servidor.port);
    Connection c(QStringLiteral("pelo-proxy"));
    c.setSettings(proxy.atraves(servidor));
    prepararVenda(c, ip, kFilial, produtosDe1a(3));
    pos::CabecalhoVenda cab = cabecalho(3);
    cab.chaveVenda = pos::chaveDaVenda(c, ip);

    proxy.perderRespostaDoProximoCommit();
    int doc = 0;
    try {
        doc = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
    } catch (const DbError& e) {
        ADD_FAILURE() << "the lost reply reached the caller: " << e.code() << " " << e.message().toStdString();
        // The operator presses finish again.
        try {
            doc = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
        } catch (const DbError& e2) {
            ADD_FAILURE() << "pressed again: " << e2.code() << " " << e2.message().toStdString();
        }
    }
    EXPECT_EQ(proxy.respostasPerdidas(), 1);
    EXPECT_GT(proxy.conexoesAceitas(), 1) << "the recording did not connect again";
    ASSERT_GT(doc, 0);
    esperaGravadaUmaVez(testkit::db(), ip, doc, 3);
    EXPECT_EQ(
        testkit::db()
            .scalar(QStringLiteral("select chavevenda from contdocs where documento=:d"), {{QStringLiteral("d"), doc}})
            .toString(),
        cab.chaveVenda);

    // Finish pressed again for the same sale: the same document, nothing more recorded.
    int outra = 0;
    try {
        outra = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
    } catch (const DbError& e) {
        ADD_FAILURE() << "pressed again after success: " << e.code() << " " << e.message().toStdString();
    }
    EXPECT_EQ(outra, doc);
    esperaGravadaUmaVez(testkit::db(), ip, doc, 3);
}

// The COMMIT of the sale fails after all its rows are in: refused as a cluster's certification refuses
// it (1213, nothing kept), or answered with an error although the server kept the sale (1213; 1180, an
// error during the commit). The sale is settled by its key before anything is tried again or shown: it
// is recorded once, its document is returned and the cashier sees no error. A COMMIT that failed with
// an error other than a conflict and kept nothing reaches the caller, and the sale is still there to
// be recorded when finish is pressed again.
TEST_F(GravacaoVendaFalhasTest, FailedCommitIsSettledByTheSaleKey)
{
    const QByteArray certificacao =
        "WSREP detected deadlock/conflict and aborted the transaction. Try restarting the transaction";
    const QByteArray durante = "Got error 6 \"No such device or address\" during COMMIT";
    struct Caso {
        const char* nome;
        unsigned codigo;
        QByteArray texto;
        bool gravada;      // the server kept the sale
        bool erroMostrado; // the recording fails to the caller
    };
    const ConnectionSettings servidor = pelaRede();
    int n = 0;
    for (const Caso& caso : {Caso{"certification refused", 1213, certificacao, false, false},
                             Caso{"conflict told, sale kept", 1213, certificacao, true, false},
                             Caso{"error told, sale kept", 1180, durante, true, false},
                             Caso{"error told, nothing kept", 1180, durante, false, true}}) {
        SCOPED_TRACE(caso.nome);
        limparTabelas(testkit::db());
        cadastrarProdutos(testkit::db(), 3);
        const QString ip = QStringLiteral("10.3.1.%1").arg(++n);
        testkit::ProxyMariaDB proxy(servidor.host, servidor.port);
        Connection c(QStringLiteral("pelo-proxy"));
        c.setSettings(proxy.atraves(servidor));
        prepararVenda(c, ip, kFilial, produtosDe1a(3));
        pos::CabecalhoVenda cab = cabecalho(3);
        cab.chaveVenda = pos::chaveDaVenda(c, ip);

        proxy.recusarProximoCommit(caso.codigo, caso.texto, caso.gravada);
        int doc = 0;
        QString erro;
        try {
            doc = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
        } catch (const DbError& e) {
            erro = e.message();
        }
        EXPECT_EQ(proxy.commitsRecusados(), 1);
        if (caso.erroMostrado) {
            EXPECT_EQ(erro, QString::fromUtf8(durante));
            const Situacao s = situacao(testkit::db(), ip);
            EXPECT_EQ(s.documentos, QStringList{});
            EXPECT_EQ(s.trabalho, 4) << "the sale to pay again was lost";
            EXPECT_EQ(estoqueDivergente(testkit::db()), QStringList{});
            try {
                doc = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
            } catch (const DbError& e) {
                ADD_FAILURE() << "pressed again: " << e.code() << " " << e.message().toStdString();
            }
        } else {
            EXPECT_EQ(erro, QString()) << "the cashier was told of a failure";
        }
        ASSERT_GT(doc, 0);
        esperaGravadaUmaVez(testkit::db(), ip, doc, 3);
    }
}

// Two recordings of the same sale at once (finish pressed on two connections of the workstation): the
// second starts while the first is inside its transaction, before its header (the second records the
// sale, and the first finds it recorded) or after it (the second waits on the sale's key until the first
// has ended). One document, recorded once, is the answer of both.
TEST_F(GravacaoVendaFalhasTest, TwoRecordingsOfOneSaleAtOnceGiveOneDocument)
{
    const QString ip = QStringLiteral("10.3.0.2");
    struct Caso {
        const char* passo;
        bool segundaEspera;
    };
    for (const Caso caso : {Caso{"cabecalho", false}, Caso{"procedimento", true}}) {
        SCOPED_TRACE(caso.passo);
        SetUp();
        cadastrarProdutos(testkit::db(), 3);
        prepararVenda(testkit::db(), ip, kFilial, produtosDe1a(3));
        pos::CabecalhoVenda cab = cabecalho(3);
        cab.chaveVenda = pos::chaveDaVenda(testkit::db(), ip);

        Connection a(QStringLiteral("primeira")), b(QStringLiteral("segunda")), olhar(QStringLiteral("observador"));
        a.setSettings(testkit::databaseSettings());
        b.setSettings(testkit::databaseSettings());
        olhar.setSettings(testkit::databaseSettings());
        const qint64 idB = numero(b, QStringLiteral("select connection_id()"));

        std::atomic<bool> segundaComecou{false}, segundaTerminou{false};
        std::thread segunda;
        int docA = 0, docB = 0;
        QString erroA, erroB;
        const std::thread::id threadA = std::this_thread::get_id();
        bool esperou = false;
        // The first recording, at the case's step, lets the second one start and goes on once the second
        // waits on a lock or has finished.
        pos::definirPassoGravacaoParaTestes([&](const QString& p) {
            if (std::this_thread::get_id() != threadA || p != QLatin1String(caso.passo) || segundaComecou)
                return;
            segundaComecou = true;
            segunda = std::thread([&] {
                try {
                    docB = pos::gravarVenda(b, cab, ip, kFilial, QStringLiteral("ANA"), QString());
                } catch (const DbError& e) {
                    erroB = QString::number(e.code()) + QLatin1Char(' ') + e.message();
                }
                segundaTerminou = true;
            });
            esperou = testkit::aguardarTrava(olhar, [&] { return idB; }, [&] { return segundaTerminou.load(); });
        });
        try {
            docA = pos::gravarVenda(a, cab, ip, kFilial, QStringLiteral("ANA"), QString());
        } catch (const DbError& e) {
            erroA = QString::number(e.code()) + QLatin1Char(' ') + e.message();
        }
        if (segunda.joinable())
            segunda.join();
        pos::definirPassoGravacaoParaTestes({});

        ASSERT_TRUE(segundaComecou.load());
        EXPECT_EQ(esperou, caso.segundaEspera);
        EXPECT_TRUE(erroA.isEmpty()) << erroA.toStdString();
        EXPECT_TRUE(erroB.isEmpty()) << erroB.toStdString();
        EXPECT_GT(docA, 0);
        EXPECT_EQ(docB, docA);
        esperaGravadaUmaVez(testkit::db(), ip, docA, 3);
    }
}

// Twenty workstations ring up twenty products each, the same products for all, half of them in
// ascending and half in descending code order, and record ten sales each without pause. Conflicts
// between them are the recording's own business: every sale is recorded once, none is given up, and
// the stock comes out exact.
TEST_F(GravacaoVendaFalhasTest, TwentyWorkstationsRecordWithoutPause)
{
    constexpr int estacoes = 20, itens = 20, vendasPorEstacao = 10;
    cadastrarProdutos(testkit::db(), itens);
    std::atomic<int> tentativas{0};
    pos::definirPassoGravacaoParaTestes([&tentativas](const QString& p) {
        if (p == QLatin1String("cabecalho"))
            ++tentativas;
    });
    std::vector<std::vector<int>> docs(estacoes);
    std::vector<QStringList> erros(estacoes);
    std::vector<std::thread> threads;
    for (int e = 0; e < estacoes; ++e) {
        threads.emplace_back([e, &docs, &erros] {
            const QString ip = QStringLiteral("10.2.0.%1").arg(e);
            std::vector<int> produtos = produtosDe1a(itens);
            if (e % 2 == 1)
                std::reverse(produtos.begin(), produtos.end());
            Connection c(QStringLiteral("estacao%1").arg(e));
            c.setSettings(testkit::databaseSettings());
            for (int v = 0; v < vendasPorEstacao; ++v) {
                try {
                    prepararVenda(c, ip, kFilial, produtos);
                    docs[size_t(e)].push_back(
                        pos::gravarVenda(c, cabecalho(itens), ip, kFilial, QStringLiteral("ANA"), QString()));
                } catch (const DbError& erro) {
                    erros[size_t(e)] << QString::number(erro.code()) + QLatin1Char(' ') + erro.message();
                }
            }
        });
    }
    for (auto& t : threads)
        t.join();
    pos::definirPassoGravacaoParaTestes({});

    Connection& c = testkit::db();
    std::set<int> todos;
    for (int e = 0; e < estacoes; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(erros[size_t(e)], QStringList{}) << "sales given up";
        QStringList esperado;
        for (int doc : docs[size_t(e)]) {
            esperado << linhaDoDocumento(doc, itens);
            todos.insert(doc);
        }
        const Situacao s = situacao(c, QStringLiteral("10.2.0.%1").arg(e));
        EXPECT_EQ(s.documentos, esperado);
        EXPECT_EQ(s.trabalho, 0);
        EXPECT_EQ(s.marcadores, 0);
    }
    EXPECT_EQ(todos.size(), size_t(estacoes * vendasPorEstacao));
    EXPECT_EQ(numero(c, QStringLiteral("select count(*) from contdocs")), estacoes * vendasPorEstacao);
    EXPECT_EQ(estoqueDivergente(c), QStringList{});
    EXPECT_EQ(
        numero(c, QStringLiteral("select cast(sum(%1 - quantidade) as signed) from produtos").arg(kEstoqueInicial)),
        qint64(estacoes * vendasPorEstacao * itens));
    std::printf("recording tries for %d sales: %d\n", estacoes * vendasPorEstacao, tentativas.load());
}

// The server is killed at each step of the recording and started again. The sale is then recorded
// once or not at all, with the stock moved by exactly the items recorded and no work row of a recorded
// sale left; finishing it again records it or gives back its document; the workstation's next sale
// records clean.
TEST(GravacaoVendaServidorMorto, ServerKilledAtEachStep)
{
    testkit::ServidorDescartavel servidor;
    struct Caso {
        const char* etapa;
        bool gravadaAoMorrer; // the commit had happened when the server died
    };
    const QString ip = QStringLiteral("10.4.0.1");
    for (const Caso& caso :
         {Caso{"cabecalho", false}, Caso{"procedimento", false}, Caso{"confirmacao", false}, Caso{"gravada", true}}) {
        SCOPED_TRACE(caso.etapa);
        pos::CabecalhoVenda cab = cabecalho(3);
        {
            Connection adm(QStringLiteral("preparo"));
            adm.setSettings(servidor.conexao());
            limparTabelas(adm);
            cadastrarProdutos(adm, 3);
            prepararVenda(adm, ip, kFilial, produtosDe1a(3));
            cab.chaveVenda = pos::chaveDaVenda(adm, ip);
        }
        const int partidas = servidor.partidas();
        pos::definirPassoGravacaoParaTestes([&](const QString& p) {
            if (p == QLatin1String(caso.etapa) && servidor.ativo() && servidor.partidas() == partidas)
                servidor.matar();
        });
        int primeiro = 0;
        {
            Connection c(QStringLiteral("estacao"));
            c.setSettings(servidor.conexao());
            try {
                primeiro = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
            } catch (const DbError&) {
                // The server is dead: the outcome is for the next try to find out.
            }
        }
        pos::definirPassoGravacaoParaTestes({});
        EXPECT_FALSE(servidor.ativo()) << "the step was never reached";
        servidor.reiniciar();

        Connection c(QStringLiteral("depois"));
        c.setSettings(servidor.conexao());
        const Situacao s = situacao(c, ip);
        EXPECT_EQ(estoqueDivergente(c), QStringList{});
        EXPECT_EQ(s.marcadores, 0);
        if (caso.gravadaAoMorrer) {
            ASSERT_EQ(s.documentos.size(), 1) << s.documentos.join(u'|').toStdString();
            EXPECT_EQ(s.trabalho, 0) << "work rows of the recorded sale are left behind";
        } else {
            EXPECT_EQ(s.documentos, QStringList{});
            EXPECT_EQ(s.trabalho, 4) << "the sale in progress was lost";
        }
        if (primeiro > 0) {
            EXPECT_EQ(s.documentos, QStringList{linhaDoDocumento(primeiro, 3)});
        }

        // Finish pressed again after the restart: the sale recorded or its document given back.
        int doc = 0;
        try {
            doc = pos::gravarVenda(c, cab, ip, kFilial, QStringLiteral("ANA"), QString());
        } catch (const DbError& e) {
            ADD_FAILURE() << "after the restart: " << e.code() << " " << e.message().toStdString();
        }
        ASSERT_GT(doc, 0);
        if (primeiro > 0) {
            EXPECT_EQ(doc, primeiro);
        }
        esperaGravadaUmaVez(c, ip, doc, 3);

        // The workstation's next sale records clean, under a document of its own.
        prepararVenda(c, ip, kFilial, {3, 2});
        int proxima = 0;
        try {
            proxima = pos::gravarVenda(c, cabecalho(2), ip, kFilial, QStringLiteral("ANA"), QString());
        } catch (const DbError& e) {
            ADD_FAILURE() << "next sale: " << e.code() << " " << e.message().toStdString();
        }
        EXPECT_GT(proxima, doc);
        EXPECT_EQ(situacao(c, ip).documentos, (QStringList{linhaDoDocumento(doc, 3), linhaDoDocumento(proxima, 2)}));
        EXPECT_EQ(estoqueDivergente(c), QStringList{});
    }
}

} // namespace
