// "Pré-vendas NFe" driven as a person does: three open pre-sales marked with F2 and the arrows, closed
// by "Processar Selecionadas" and its question; a failure in the middle shown once with the count that
// closed; the batch refused while the workstation has a sale in progress; "&Abertas" of the retrieval
// hands the chosen pre-sale over.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/GravacaoVenda.h"
#include "fiscal/Servicos.h"
#include "fiscal/tests/CupomDepois.h"
#include "pos/tests/PosTestSupport.h"
#include "sales_documents/screens/T_FrmPreVenda.h"
#include "sales_documents/screens/T_frmpreaberto.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace prevendas_abertas_janela_test {

using namespace testkit;

class PreVendasAbertasJanela : public postest::PosTest {
protected:
    Connection& c = testkit::db();
    void SetUp() override
    {
        PosTest::SetUp();
        clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "vendedores", "contprevendas",
                     "vendaprevenda", "caixaprevenda", "auditoria", "clientes"});
        glb_data = QDate::currentDate();
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, "
                              "unidade) values ('100', '00001', 'CANETA AZUL', 10, 1, 100, 'UN')"));
        for (int n : {21, 22, 23}) {
            const Params p{{QStringLiteral("n"), n}};
            c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, operador, cliente, vendedor, "
                                  "valor) values (:n, '00001', current_date, 'LUIS', 'CONSUMIDOR', '001', 20)"),
                   p);
            c.exec(QStringLiteral("insert into vendaprevenda (id, nrcontrole, codigofilial, documento, codigo, produto, "
                                  "quantidade, preco, total, embalagem, cancelado) values ('BALCAO', 1, '00001', :n, "
                                  "'100', 'CANETA AZUL', 2, 10, 20, 1, 'N')"),
                   p);
            c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor, vencimento, "
                                  "vendedor) values ('BALCAO', :n, 'DH', 20, current_date, '001')"),
                   p);
        }
    }
    void TearDown() override { pos::definirPassoGravacaoParaTestes(nullptr); }
    QStringList linhas(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }

    // F2 on the last row, then up and F2 twice: the three marked.
    void marcarTres(T_frmpreaberto& f)
    {
        EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
        EXPECT_EQ(f.numeroAtual(), 23);
        tecla(Qt::Key_F2);
        tecla(Qt::Key_Up);
        tecla(Qt::Key_F2);
        tecla(Qt::Key_Up);
        tecla(Qt::Key_F2);
        EXPECT_EQ(linhas("select group_concat(marcado order by numero) from contprevendas"), QStringList{"S,S,S"});
        EXPECT_EQ(f.numeroAtual(), 21);
    }
};

TEST_F(PreVendasAbertasJanela, MarcaTresEFechaEmLote)
{
    T_frmpreaberto f;
    mostrar(f);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
    marcarTres(f);
    responder->answer(true); // "Valores entrarão no caixa. ..."
    clicar(f, QStringLiteral("Processar Selecionadas"));
    EXPECT_TRUE(responder->texts().contains(
        QStringLiteral("Valores entrarão no caixa. Deseja realmente finalizar todos os Pedidos. ?")));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Foram finalizados: 3"));
    EXPECT_EQ(linhas("select group_concat(prevendanumero order by documento), sum(total) from contdocs"),
              QStringList{"21,22,23 60.00"});
    EXPECT_EQ(linhas("select group_concat(finalizada) from contprevendas"), QStringList{"S,S,S"});
    EXPECT_EQ(linhas("select quantidade from produtos where codigo='100'"), QStringList{"94.00"});
    // The list (open, marked) is empty now.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 0);
    clicar(f, QStringLiteral("Processar Selecionadas"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Sem registro, marque prevenda. !"));
}

TEST_F(PreVendasAbertasJanela, FalhaParaOLoteEVendaEmAndamentoRecusa)
{
    // A sale keyed at this workstation: its rows are not used as staging.
    c.exec(QStringLiteral("insert into vendas (id, codigo, quantidade, cancelado) values (:ip, '100', 1, 'N')"),
           {{QStringLiteral("ip"), glb_ip}});
    c.exec(QStringLiteral("update contprevendas set marcado='S'"));
    T_frmpreaberto f;
    mostrar(f);
    clicar(f, QStringLiteral("Processar Selecionadas"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Existe uma venda em andamento neste terminal. Finalize ou "
                                                    "cancele a venda antes."));
    EXPECT_EQ(linhas("select count(*), (select count(*) from vendas) from contdocs"), QStringList{"0 1"});

    // The second recording fails: shown once, the first stays recorded, the rest open.
    c.exec(QStringLiteral("delete from vendas"));
    int gravacoes = 0;
    pos::definirPassoGravacaoParaTestes([&](const QString& passo) {
        if (passo == QLatin1String("confirmacao") && ++gravacoes == 2)
            throw DbError(1146, QStringLiteral("falha simulada"));
    });
    responder->clear();
    responder->answer(true);
    clicar(f, QStringLiteral("Processar Selecionadas"));
    const QStringList textos = responder->texts();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[1], QStringLiteral("Inserindo documento. Informe o erro abaixo ao suporte : \r\rfalha simulada"));
    EXPECT_EQ(textos[2], QStringLiteral("Foram finalizados: 1"));
    EXPECT_EQ(linhas("select group_concat(numero order by numero) from contprevendas where finalizada='N'"),
              QStringList{"22,23"});
    EXPECT_EQ(linhas("select prevendanumero from contdocs"), QStringList{"21"});
}

TEST_F(PreVendasAbertasJanela, AbertasDaRetomadaEntregaAEscolhida)
{
    // From the release queue: positioned on the request's pre-sale.
    {
        T_frmpreaberto f;
        f.procuradoc = 21;
        mostrar(f);
        EXPECT_EQ(f.numeroAtual(), 21);
        clicar(f, QStringLiteral("&Sair"));
    }
    T_FrmPreVenda r(nullptr);
    mostrar(r);
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmpreaberto&>(d);
        mostrar(f);
        tecla(Qt::Key_Up);
        EXPECT_EQ(f.numeroAtual(), 22);
        clicar(f, QStringLiteral("&Sair"));
        return f.result();
    });
    clicar(r, QStringLiteral("&Abertas"));
    EXPECT_EQ(r.txtnumero->text(), QStringLiteral("22"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    clicar(r, QStringLiteral("&Sair"));
}

// Under PAF-ECF "Emitir DAV" prints the pre-sales with a coupon as one management report on the fiscal
// printer, closed after its last line: the next coupon sells.
TEST_F(PreVendasAbertasJanela, DavsNaImpressoraFiscalDeixamAImpressoraLivre)
{
    c.exec(QStringLiteral("update contprevendas set ncupomfiscal='000012' where numero in (21, 22)"));
    glb_PAF = true;
    {
        T_frmpreaberto f;
        mostrar(f);
        clicar(f, QStringLiteral("Emitir DAV"));
        clicar(f, QStringLiteral("&Sair"));
    }
    glb_PAF = false;
    const QString fita = bematech().tapeText();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(fita.contains(QStringLiteral("21 %1 CONTROLE INTERNO 20.00").arg(hoje))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("22 %1 CONTROLE INTERNO 20.00").arg(hoje))) << fita.toStdString();
    EXPECT_FALSE(fita.contains(QStringLiteral("23 %1").arg(hoje))) << fita.toStdString();
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
    fiscaltest::venderCupomDepois(fiscal::servicos().impressora(), bematech());
}

} // namespace prevendas_abertas_janela_test
