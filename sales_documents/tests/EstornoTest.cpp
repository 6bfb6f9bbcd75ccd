// The reversal of a recorded sale seen through the rows: a sale recorded by the checkout's recording
// with cash, cheque, card and store credit is reversed, and the stock, the till, the receivables and the
// customer's debt are back where they were before the sale, once; the checks refuse in their order;
// two workstations reversing at once reverse once; a connection killed inside leaves nothing; an
// interrupted reversal of older data is completed without handling anything twice.

#include "sales_documents/Estorno.h"

#include "platform/db/DbError.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace estorno_test {

using documentos_teste::DocumentosBase;
using documentos_teste::kFilial;
using documentos_teste::kIp;

class EstornoTest : public DocumentosBase {};

TEST_F(EstornoTest, VendaComChequeCartaoECrediarioVoltaInteira)
{
    const QStringList antes = estado();
    const int doc = venderMisto();
    ASSERT_NE(estado(), antes);
    EXPECT_EQ(linhas("select count(*) from crmovclientes where documento=%1", doc), QStringList{"2"});

    const documentos::VerificacaoEstorno v = documentos::verificarEstorno(c, doc);
    EXPECT_TRUE(v.recusa.vazio());
    EXPECT_TRUE(v.aviso.vazio());
    const int estorno = documentos::estornarDocumento(c, sessao(), doc, QString(200, QLatin1Char('x')), "GERENTE");
    ASSERT_GT(estorno, doc);

    // Stock, receivables and the customer's debt as before the sale.
    EXPECT_EQ(estado(), antes);
    // The document reversed; the reversal header negative, concluded, with its own number.
    EXPECT_EQ(linhas("select estornado, concluido, length(observacao) from contdocs where documento=%1", doc),
              QStringList{"S S 150"});
    EXPECT_EQ(linhas("select documento, totalbruto, total, historico, estornado, concluido, modeloDOCFiscal, ip "
                     "from contdocs where documento=%1",
                     estorno),
              QStringList{QStringLiteral("%1 -100.00 -100.00 Venda est%2 S S 02 10.0.0.7").arg(estorno).arg(doc)});
    // The till: the document's lines and their negation, cheque and card fields emptied.
    EXPECT_EQ(linhas("select tipopagamento, valor, banco, cheque, Cartao, numeroCartao, codigocliente from caixa "
                     "where documento=%1 order by id",
                     estorno),
              (QStringList{"DH -10.00  0  0 7", "CH -30.00  0  0 7", "CA -20.00  0  0 7", "CR -20.00  0  0 7",
                           "CR -20.00  0  0 7"}));
    EXPECT_EQ(linhas("select sum(valor) from caixa where documento in (%1, %2)", doc, estorno), QStringList{"0.00"});
    // The items moved aside.
    EXPECT_EQ(linhas("select codigo, quantidade from vendaexclusao where documento=%1 order by codigo", doc),
              (QStringList{"A1 2.000", "B2 3.000"}));
    EXPECT_EQ(linhas("select count(*) from venda where documento=%1", doc), QStringList{"0"});
    EXPECT_EQ(linhas("select tabela, acao, usuario, usuariosolicitante from auditoria where documento=%1", doc),
              QStringList{"Venda Estorno ANA GERENTE"});
    // A second reversal is refused by the checks and by the procedure itself.
    EXPECT_EQ(documentos::verificarEstorno(c, doc).recusa.texto,
              QStringLiteral("Documento já foi estornado e não existem processos pendentes !"));
    try {
        documentos::estornarDocumento(c, sessao(), doc, "de novo", "ANA");
        FAIL() << "reversed twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Documento já foi estornado e não existem processos pendentes !"));
    }
    EXPECT_EQ(estado(), antes);
}

// The checks in their order, each with its message and kind.
TEST_F(EstornoTest, RecusasEmOrdem)
{
    const int doc = venderMisto();
    DataSet docs = c.select(QStringLiteral("select * from contdocs where documento=:d"), {{"d", doc}});
    // PAF "2D" before the empty-list check; empty list; other branch.
    c.exec(QStringLiteral("update contdocs set modeloDOCFiscal='2D' where documento=:d"), {{"d", doc}});
    DataSet paf = c.select(QStringLiteral("select * from contdocs where documento=:d"), {{"d", doc}});
    EXPECT_EQ(documentos::preVerificarEstorno(c, paf, 0, true, kFilial, kIp).texto,
              QStringLiteral("USE o DERAzuz.net para excluir o último cupom  !"));
    EXPECT_EQ(documentos::preVerificarEstorno(c, paf, 0, true, kFilial, kIp).tipo, QLatin1Char('E'));
    EXPECT_TRUE(documentos::preVerificarEstorno(c, paf, 0, false, kFilial, kIp).vazio());
    EXPECT_EQ(documentos::preVerificarEstorno(c, DataSet(), -1, false, kFilial, kIp).texto,
              QStringLiteral("Nenhum documento selecionado  !"));
    EXPECT_EQ(documentos::preVerificarEstorno(c, docs, 0, false, "00002", kIp).texto,
              QStringLiteral("Não é possível excluir de outra filial!"));
    // A sale in progress at this workstation.
    c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem) values (:ip, 'S', 2) "
                          "on duplicate key update cupomaberto='S'"),
           {{"ip", kIp}});
    EXPECT_EQ(documentos::preVerificarEstorno(c, docs, 0, false, kFilial, kIp).texto,
              documentos::mensagemVendaEmAndamento());
    c.exec(QStringLiteral("delete from vendascupom"));

    struct Caso {
        const char* preparo;
        const char* mensagem;
        char tipo;
    };
    const Caso casos[] = {
        {"update contdocs set dpfinanceiro='Recebimento', estornado='S' where documento=%1",
         "Documento é um recebimento, vá no extrato de clientes !", 'I'},
        {"update contdocs set totalbruto=-5 where documento=%1", "Documento é um estorno !!", 'C'},
        {"update contdocs set estornado='S' where documento=%1",
         "Documento já foi estornado e não existem processos pendentes !", 'I'},
        {"update caixa set documento=0 where documento=%1", "", ' '},
    };
    for (const Caso& k : casos) {
        c.exec(QStringLiteral("update contdocs set dpfinanceiro='Venda', totalbruto=100, estornado='N' where "
                              "documento=:d"),
               {{"d", doc}});
        c.exec(QString::fromLatin1(k.preparo).arg(doc));
        const documentos::VerificacaoEstorno v = documentos::verificarEstorno(c, doc);
        EXPECT_EQ(v.recusa.texto, QString::fromUtf8(k.mensagem)) << k.preparo;
        if (k.tipo != ' ') {
            EXPECT_EQ(v.recusa.tipo, QLatin1Char(k.tipo)) << k.preparo;
        }
    }
    // Closed till: lines only in the closed registers; a pending processo row lets it through.
    c.exec(QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor) values (:d, 'DH', 10)"),
           {{"d", doc}});
    EXPECT_EQ(documentos::verificarEstorno(c, doc).recusa.texto, QStringLiteral("Caixa deste cupom já encerrado !!"));
    c.exec(
        QStringLiteral("insert into processo (ip, documento, processo) values (:ip, :d, 'Estorno gravando documento')"),
        {{"ip", kIp}, {"d", doc}});
    EXPECT_TRUE(documentos::verificarEstorno(c, doc).recusa.vazio());
    // Reversed with a processo row: told, and it goes on.
    c.exec(QStringLiteral("update contdocs set estornado='S' where documento=:d"), {{"d", doc}});
    const documentos::VerificacaoEstorno v = documentos::verificarEstorno(c, doc);
    EXPECT_TRUE(v.recusa.vazio());
    EXPECT_EQ(v.aviso.texto, QStringLiteral("Documento já foi estornado !\r\n O sistema irá fazer uma verificação, "
                                            "tecle [Enter] e aguarde ."));
    EXPECT_EQ(documentos::observacaoEstorno(QString(151, QLatin1Char('a'))).size(), 150);
}

// A reversal an older version left half done (document marked, progress row, no reversal header yet,
// goods not returned) is completed once; the next call is refused.
TEST_F(EstornoTest, EstornoInterrompidoCompletadoUmaVez)
{
    const QStringList antes = estado();
    const int doc = venderMisto();
    c.exec(QStringLiteral("update contdocs set estornado='S' where documento=:d"), {{"d", doc}});
    c.exec(
        QStringLiteral("insert into processo (ip, documento, processo) values (:ip, :d, 'Estorno gravando documento')"),
        {{"ip", kIp}, {"d", doc}});
    const int estorno = documentos::estornarDocumento(c, sessao(), doc, "completar", "ANA");
    EXPECT_GT(estorno, doc);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(linhas("select count(*) from processo where documento=%1", doc), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from caixa where documento=%1", estorno), QStringList{"5"});
    EXPECT_THROW(documentos::estornarDocumento(c, sessao(), doc, "de novo", "ANA"), DbError);
    EXPECT_EQ(estado(), antes);
}

// Two workstations reverse the same document at once: one wins, the other is told; the goods and the
// money go back once.
TEST_F(EstornoTest, DuasEstacoesAoMesmoTempo)
{
    const QStringList antes = estado();
    const int doc = venderMisto();
    // Hold the product rows so that both reversals are inside the procedure before either goes on.
    Connection trava;
    trava.setSettings(testkit::databaseSettings());
    trava.begin();
    trava.select(QStringLiteral("select * from produtos where codigo in ('A1','B2') for update"));
    std::atomic<int> ok{0}, recusadas{0};
    std::atomic<qint64> id1{0}, id2{0};
    std::vector<std::thread> ts;
    for (const char* ip : {"10.0.0.7", "10.0.0.8"}) {
        std::atomic<qint64>* id = ts.empty() ? &id1 : &id2;
        ts.emplace_back([&, ip, id] {
            Connection w;
            w.setSettings(testkit::databaseSettings());
            *id = w.scalar(QStringLiteral("select connection_id()")).toLongLong();
            Sessao s = sessao();
            s.estacao = QString::fromLatin1(ip);
            try {
                documentos::estornarDocumento(w, s, doc, QStringLiteral("ao mesmo tempo"), QStringLiteral("ANA"));
                ++ok;
            } catch (const DbError& e) {
                if (e.message() == QStringLiteral("Documento já foi estornado e não existem processos pendentes !"))
                    ++recusadas;
            }
        });
    }
    esperarEmExecucao({&id1, &id2});
    trava.rollback();
    for (auto& t : ts)
        t.join();
    EXPECT_EQ(ok.load(), 1);
    EXPECT_EQ(recusadas.load(), 1);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(linhas("select count(*) from contdocs where historico='Venda est%1'", doc), QStringList{"1"});
}

// The connection is killed while the reversal waits inside the procedure: nothing of it is left.
TEST_F(EstornoTest, ConexaoDerrubadaNoMeioNaoDeixaNada)
{
    const int doc = venderMisto();
    const QStringList vendido = estado();
    const QStringList docs = linhas("select documento, estornado from contdocs order by inc");
    Connection trava;
    trava.setSettings(testkit::databaseSettings());
    trava.begin();
    trava.select(QStringLiteral("select * from produtos where codigo='A1' for update"));
    std::atomic<bool> falhou{false};
    std::atomic<qint64> id{0};
    std::thread t([&] {
        Connection w;
        w.setSettings(testkit::databaseSettings());
        id = w.scalar(QStringLiteral("select connection_id()")).toLongLong();
        try {
            w.call(QStringLiteral("CALL ExcluirDocumento(:ip,:doc,:f,'ANA','0','0','x','ANA')"),
                   {{"ip", kIp}, {"doc", QString::number(doc)}, {"f", kFilial}});
        } catch (const DbError&) {
            falhou = true;
        }
    });
    esperarEmExecucao({&id});
    c.exec(QStringLiteral("kill connection %1").arg(id.load()));
    trava.rollback();
    t.join();
    EXPECT_TRUE(falhou.load());
    EXPECT_EQ(estado(), vendido);
    EXPECT_EQ(linhas("select documento, estornado from contdocs order by inc"), docs);
    EXPECT_EQ(linhas("select count(*) from caixa where valor<0"), QStringList{"0"});
}

} // namespace estorno_test
