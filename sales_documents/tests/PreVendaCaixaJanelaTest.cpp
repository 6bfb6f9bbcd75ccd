// A pre-sale brought to the cash desk driven as a person does: "Importar Pré-venda" on the counter sale,
// the number typed and Enter, "&Finalizar" and "Confirma venda ?": the sale is recorded with the
// pre-sale's payment lines and the pre-sale marked finished. A second workstation cannot take a pre-sale
// another one holds, and "&Recalcular" hands the items to the counter sale.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/tests/PosTestSupport.h"
#include "printing/DadosCupom.h"
#include "printing/Servicos.h"
#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_FrmPreVenda.h"
#include "sales_documents/ArquivoPreVenda.h"

#include <QFileDialog>
#include <QFileInfo>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace prevenda_caixa_janela_test {

using namespace testkit;

class PreVendaCaixaJanela : public postest::PosTest {
protected:
    Connection& c = testkit::db();
    void SetUp() override
    {
        PosTest::SetUp();
        clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "vendedores", "contprevendas",
                     "vendaprevenda", "caixaprevenda", "auditoria", "clientes"});
        c.exec(QStringLiteral("update senhas set codigovendedor='001', estnegativo='S' where operador='ANA'"));
        c.exec(QStringLiteral("update configfinanc set PerClasse='N' where codigofilial='00001'"));
        config::carregarConfigFinanc(glb_filial);
        configurarEcf('0');
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'PEDRO')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, "
                              "unidade, icms, tributacao) values ('100', '00001', 'CANETA AZUL', 10, 1, 100, 'UN', "
                              "17, '00'), ('200', '00001', 'CADERNO', 20, 5, 50, 'UN', 17, '00')"));
        // Pre-sale 77 of 2 pens and 1 notebook (40.00), paid 40.00 cash, taken at a counter.
        c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, cliente, vendedor, valor) "
                              "values (77, '00001', current_date, '', '001', 40)"));
        c.exec(QStringLiteral("insert into vendaprevenda (id, nrcontrole, codigofilial, documento, codigo, produto, "
                              "quantidade, preco, total, embalagem, cancelado, tributacao, icms, tipo, vendedor, "
                              "unidade) values ('BALCAO', 1, '00001', 77, '100', 'CANETA AZUL', 2, 10, 20, 1, 'N', "
                              "'00', 17, '0 - Produto', '001', 'UN'), ('BALCAO', 2, '00001', 77, '200', 'CADERNO', "
                              "1, 20, 20, 1, 'N', '00', 17, '0 - Produto', '001', 'UN')"));
        c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor, vencimento, "
                              "classe, vendedor, operador, dataexe, data) values ('BALCAO', 77, 'DH', 40, "
                              "current_date, '', '001', 'LUIS', current_date, current_date)"));
        app::instalarServicosPdv();
        printing::servicos().imprimirRecibo = [](const QString&, const printing::DadosRecibo&) {};
    }
    QStringList linhas(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }
};

TEST_F(PreVendaCaixaJanela, ImportadaPeloBalcaoFinalizadaEMarcada)
{
    T_FrmPedido1 w;
    mostrar(w);
    int linhasItens = -1;
    QString total;
    bool finalizarHabilitado = false;
    responder->setDefaultAnswer(false); // no receipt
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmPreVenda&>(d);
        mostrar(f);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
        digitar(QStringLiteral("77"));
        tecla(Qt::Key_Return);
        linhasItens = f.DBGrid1->model()->rowCount();
        total = f.txttotal->text();
        finalizarHabilitado = f.btfinalizar->isEnabled();
        EXPECT_EQ(nomeFocado(), QStringLiteral("btfinalizar"));
        responder->answer(true); // "Confirma venda ?"
        tecla(Qt::Key_Return);
        return f.result();
    });
    clicar(w, QStringLiteral("Importar Pré-venda"));
    EXPECT_EQ(linhasItens, 2);
    EXPECT_EQ(total, QStringLiteral("40.00"));
    EXPECT_TRUE(finalizarHabilitado);
    EXPECT_TRUE(responder->texts().contains(QStringLiteral("Confirma venda ?")));
    EXPECT_EQ(linhas("select total, vendedor, prevendanumero from contdocs"), QStringList{"40.00 001 77     "});
    EXPECT_EQ(linhas("select count(*), sum(total) from venda"), QStringList{"2 40.00"});
    EXPECT_EQ(linhas("select finalizada, datafinalizacao=current_date from contprevendas"), QStringList{"S 1"});
    EXPECT_EQ(linhas("select (select count(*) from vendas), (select count(*) from caixas)"), QStringList{"0 0"});
}

TEST_F(PreVendaCaixaJanela, OutraEstacaoNaoTomaERecalcularDevolveAoBalcao)
{
    // Another workstation holds it: refused, nothing copied here.
    c.exec(QStringLiteral("update contprevendas set estacaocaixa='OUTRO'"));
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, documento, tipopagamento, valor) values ('OUTRO', 77, 'DH', 40)"));
    {
        T_FrmPreVenda f(nullptr);
        mostrar(f);
        digitar(QStringLiteral("77"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(responder->lastText(),
                  QStringLiteral("Atenção ANA\r\n\r\nA pré-venda '77' está sendo processado por outro terminal !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
        EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
        clicar(f, QStringLiteral("&Sair"));
    }
    // Given up there: "&Recalcular" leaves the items to the counter sale and marks the pre-sale.
    c.exec(QStringLiteral("delete from caixas"));
    T_FrmPedido1 w;
    mostrar(w);
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmPreVenda&>(d);
        mostrar(f);
        digitar(QStringLiteral("77"));
        tecla(Qt::Key_Return);
        clicar(f, QStringLiteral("&Recalcular"));
        return f.result();
    });
    clicar(w, QStringLiteral("Importar Pré-venda"));
    EXPECT_EQ(w.txtsoma->text(), QStringLiteral("40.00"));
    EXPECT_EQ(w.grdItens->model()->rowCount(), 2);
    EXPECT_EQ(linhas("select finalizada from contprevendas"), QStringList{"S"});
    // With items keyed, the retrieval is refused.
    clicar(w, QStringLiteral("Importar Pré-venda"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Vendas não finalizadas, finalize primeiro !"));
}

// A pre-sale exported to its exchange file and taken in by "Importar XML": the file chosen, "Confirma ? ",
// the lines loaded under this workstation and the file renamed as processed.
TEST_F(PreVendaCaixaJanela, ImportadaDoArquivoDeTroca)
{
    const QString arquivo = documentos::prevenda::exportar(c, sessaoAtual(), 77);
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    T_FrmPreVenda f(nullptr);
    mostrar(f);
    responder->onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    responder->answer(true); // "Confirma ? "
    clicar(f, QStringLiteral("Importar XML"));
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(f.txttotal->text(), QStringLiteral("40.00"));
    EXPECT_TRUE(f.btfinalizar->isEnabled());
    EXPECT_EQ(linhas("select count(*), sum(total) from vendas where id=(select id from ecf limit 1)"),
              QStringList{"2 40.00"});
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    // With items loaded, a second import is refused.
    clicar(f, QStringLiteral("Importar XML"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Exisem pré-venda não encerradas, encerre primeiro"));
    clicar(f, QStringLiteral("&Sair"));
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
}

} // namespace prevenda_caixa_janela_test

namespace prevenda_caixa_janela_test {

// With the fiscal printer: a pre-sale the counter saved with its coupon printed is finished at the cash
// desk without a second coupon, and the sale carries that coupon and the counter's printer; one saved
// without a coupon gets its coupon there. One coupon per pre-sale. The 50.00 handed over for the 40.00
// at the counter (the coupon's change of 10.00) is the sale's: its receipt prints it, and so does any
// later print of the document.
TEST_F(PreVendaCaixaJanela, PreVendaCuponadaNaoGanhaSegundoCupom)
{
    configurarEcf('1');
    c.exec(QStringLiteral("insert into ecf (id, modelo, numero) values ('BALCAO', '1 - Bematech', '0002')"));
    c.exec(QStringLiteral("update contprevendas set enderecoip='BALCAO', totalpago=50"));
    QStringList recibo;
    printing::servicos().imprimirRecibo = [&](const QString&, const printing::DadosRecibo& d) {
        const printing::DadosCupom dc = printing::carregarDadosCupom(c, d);
        recibo << QStringLiteral("PAGO %1 TROCO %2").arg(dc.totalPago.format(u"##0.00"), dc.troco.format(u"##0.00"));
    };
    struct Caso {
        const char* ncupomfiscal;
        size_t cupons;
    };
    for (const Caso k : {Caso{"000012", 0u}, Caso{"000000", 1u}}) {
        SCOPED_TRACE(k.ncupomfiscal);
        c.exec(QStringLiteral("delete from contdocs"));
        c.exec(QStringLiteral("delete from venda"));
        c.exec(QStringLiteral("update contprevendas set finalizada='N', estacaocaixa='', ncupomfiscal=:n"),
               {{QStringLiteral("n"), QString::fromLatin1(k.ncupomfiscal)}});
        bematech().reset();
        AbrirPortaECF(fiscal::impressora());
        responder->clear();
        recibo.clear();
        T_FrmPedido1 w;
        mostrar(w);
        responder->setDefaultAnswer(k.cupons == 0); // the receipt of the sale without a coupon of its own
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_FrmPreVenda&>(d);
            mostrar(f);
            digitar(QStringLiteral("77"));
            tecla(Qt::Key_Return);
            EXPECT_TRUE(f.Chkopcao->isChecked());
            responder->answer(true); // "Confirma venda ?"
            tecla(Qt::Key_Return);
            return f.result();
        });
        clicar(w, QStringLiteral("Importar Pré-venda"));
        EXPECT_EQ(linhas("select total, prevendanumero from contdocs"), QStringList{"40.00 77     "})
            << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhas("select finalizada from contprevendas"), QStringList{"S"});
        EXPECT_EQ(bematech().cuponsMFD().size(), k.cupons) << bematech().tapeText().toStdString();
        const QString cupomDaVenda = k.cupons == 0 ? QStringLiteral("000012 2D 002")
                                                   : QStringLiteral("%1 2D 001").arg(bematech().coo(), 6, 10,
                                                                                     QLatin1Char('0'));
        EXPECT_EQ(linhas("select ncupomfiscal, modeloDOCFiscal, ecfnumero from contdocs"), QStringList{cupomDaVenda});
        if (k.cupons == 0) {
            EXPECT_EQ(linhas("select totalpago from contdocs"), QStringList{"50.00"});
            EXPECT_EQ(recibo, QStringList{QStringLiteral("PAGO 50.00 TROCO 10.00")});
            printing::DadosRecibo depois;
            depois.documento = c.scalar(QStringLiteral("select documento from contdocs")).toInt();
            depois.ip = glb_ip;
            depois.filial = glb_filial;
            const printing::DadosCupom dc = printing::carregarDadosCupom(c, depois);
            EXPECT_EQ(dc.totalPago.format(u"##0.00") + QLatin1Char(' ') + dc.troco.format(u"##0.00"),
                      QStringLiteral("50.00 10.00"));
        } else {
            // Paid at the desk with a coupon of its own: the cash of its coupon.
            EXPECT_EQ(linhas("select totalpago from contdocs"), QStringList{"40.00"});
        }
    }
}

} // namespace prevenda_caixa_janela_test
