// A service order finished at a Bematech cash desk through the program's own wiring: the coupon with the
// order's lines, the payment screen given the order's fields, the recording that closes the order and
// its board row in the sale's transaction; an abandoned payment, and an order closed meanwhile.

#include "app/Telas.h"
#include "core/Relogio.h"
#include "devices/FiscalPrinter.h"
#include "pos/screens/T_PDV3.h"
#include "platform/testkit/Usuario.h"
#include "pos/tests/PosTestSupport.h"
#include "services/Oficina.h"
#include "services/screens/T_FrmServico.h"
#include "session/Servicos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace oficinacaixa {

class OficinaCaixaTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"orcamentomaster", "servicomaster", "orcamentodetail", "orcamentopendencia",
                              "servicodetail", "gerenciaservicos", "vendedores", "servicos", "caixas", "caixa",
                              "contdocs", "venda", "processo", "auditoria"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update configfinanc set abaterestoqueprevenda='S', fatmaiordesvenda=10, descontoservico=5 "
                              "where codigofilial='00001'"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'JOAO')"));
        c.exec(QStringLiteral("update produtos set tributacao='00', icms=17 where codigo='789'"));
        app::instalarTelas();
        // The order: two packs of rice (reserved) and a service, a 1.00 discount on the service.
        Sessao s = sessaoAtual();
        os = oficina::criarDocumento(c, s, oficina::Tipo::Servico, glb_data);
        oficina::adicionarItem(c, s, oficina::Tipo::Servico, os,
                               {QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), QStringLiteral("P"), QStringLiteral("00"),
                                Currency::fromUnits(2), Currency::fromString(u"10.50"), Currency::fromUnits(17)},
                               false, true);
        oficina::adicionarItem(c, s, oficina::Tipo::Servico, os,
                               {QStringLiteral("S1"), QStringLiteral("MAO DE OBRA"), QStringLiteral("S"), QStringLiteral("40"),
                                Currency::fromUnits(1), Currency::fromUnits(20), Currency::fromUnits(5)},
                               false, false);
        c.exec(QStringLiteral("update servicomaster set vendedor='001', nomecliente='MARIA', item='REVISAO', "
                              "datafechamento=:d, descservico=1"),
               {{QStringLiteral("d"), glb_data}});
        c.exec(QStringLiteral("insert into gerenciaservicos (os, codigofilial, status) values (:n, '00001', 'EM ANDAMENTO')"),
               {{QStringLiteral("n"), os}});
        relogio::fixarAgora(QDateTime(glb_data, QTime(15, 42, 10)));
    }
    void TearDown() override
    {
        session::servicos() = session::Servicos{};
        relogio::fixarAgora(QDateTime());
        PosTest::TearDown();
    }
    static QString texto(const QString& sql, const Params& p = {}) { return testkit::db().scalar(sql, p).toString(); }

    // Opens the order on the services form and presses "Finalizar O.S": the fiscal box comes ticked on
    // this workstation with a fiscal printer.
    void finalizar(T_FrmServico& f)
    {
        testkit::mostrar(f);
        testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
        testkit::digitarEnter(QString::number(os));
        ASSERT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S em andamento"));
        ASSERT_TRUE(f.chkfiscal->isChecked());
        testkit::clicar(f.btnFinalizaServ);
    }

    int os = 0;
};

TEST_F(OficinaCaixaTest, VendaEmDinheiroEncerraAOrdemEOQuadro)
{
    QStringList campos;
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_PDV3&>(d);
        campos << p.dpfinanceiro << p.Ordemservico << p.ValorServicos.format(u"##0.00")
               << p.DescontoServicos.format(u"##0.00") << p.vendedor << p.total->text() << p.txtdesconto->text()
               << p.dinheiro->text() << p.txtnomecliente->text();
        EXPECT_EQ(postest::PosTest::linhasVendas(),
                  (QStringList{QStringLiteral("1 789 2.000 10.50 21.00"), QStringLiteral("1 S1 1.000 20.00 20.00")}));
        p.dinheiroEnter();
        p.dinheiro->setText(QStringLiteral("40.00"));
        p.dinheiroExit();
        doc = p.doc;
        return p.result();
    });
    T_FrmServico f;
    finalizar(f);
    EXPECT_EQ(campos, (QStringList{QStringLiteral("Servicos"), QString::number(os), QStringLiteral("20.00"),
                                   QStringLiteral("1.00"), QStringLiteral("001"), QStringLiteral("41.00"),
                                   QStringLiteral("1.00"), QStringLiteral("40.00"), QStringLiteral("MARIA")}));
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    // The workshop form stays open, showing the closed order.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S Encerrada"));
    EXPECT_EQ(f.lblOp->text(), QStringLiteral("Op.: ANA"));
    EXPECT_EQ(f.lblDoc->text(), QStringLiteral("Doc: %1").arg(doc));
    EXPECT_EQ(texto(QStringLiteral("select concat(situacao, ' ', fechadopor, ' ', documento, ' ', "
                                   "datafechamento=current_date) from servicomaster")),
              QStringLiteral("1 ANA %1 1").arg(doc));
    EXPECT_EQ(texto(QStringLiteral("select concat(situacao, ' ', status, ' ', datafinalizacao, ' ', horafinalizacao) "
                                   "from gerenciaservicos")),
              QStringLiteral("1 FINALIZADA %1 15:42").arg(glb_data.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(texto(QStringLiteral("select concat(dpfinanceiro, ' ', valorservicos, ' ', descontoservicos, ' ', total) "
                                   "from contdocs where documento=:d"),
                    {{QStringLiteral("d"), doc}}),
              QStringLiteral("Servicos 20.0000 1.0000 40.00"));
    // The reservation the order made is given back by the sale.
    EXPECT_EQ(texto(QStringLiteral("select qtdprevenda from produtos where codigo='789'")), QStringLiteral("0.00"));
    const QString fita = bematech().tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("ARROZ 5KG"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("MAO DE OBRA"))) << fita.toStdString();
}

TEST_F(OficinaCaixaTest, PagamentoAbandonadoCancelaOCupomEDeixaAOrdemAberta)
{
    responder->onDialog([](QDialog&) { return int(QDialog::Rejected); });
    T_FrmServico f;
    finalizar(f);
    EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S em andamento"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendas")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select concat(situacao, ' ', status) from gerenciaservicos")),
              QStringLiteral("0 EM ANDAMENTO"));
    EXPECT_EQ(texto(QStringLiteral("select situacao from servicomaster")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
    const QString fita = bematech().tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("ARROZ 5KG"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("CUPOM FISCAL CANCELADO"))) << fita.toStdString();
}

// A taxed service (CST 00, ISS 5 %, as the product form proposes it) goes to the printer's ISS rate, the
// terminal's "ISS %" slot 07: the coupon closes with it, paid by keys, and the order closes.
TEST_F(OficinaCaixaTest, UmServicoTributadoVaiAoCupomNaAliquotaDeISS)
{
    testkit::db().exec(QStringLiteral("update servicodetail set tributacao='00', icms=5 where codigo='S1'"));
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(d);
        testkit::digitar(QStringLiteral("40"));
        testkit::tecla(Qt::Key_Return);
        doc = p.doc;
        return p.result();
    });
    T_FrmServico f;
    finalizar(f);
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S Encerrada"));
    const devices::SimulatedFiscalPrinter& ecf = bematech();
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_GT(ecf.totalizadoresDia().value(QStringLiteral("ISS")), Currency()) << ecf.tapeText().toStdString();
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("MAO DE OBRA"))) << ecf.tapeText().toStdString();
    EXPECT_FALSE(ecf.tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO")));
}

// Every line's tax is checked before the coupon opens: a line the printer cannot take is told and no
// coupon is opened, so none is wasted.
TEST_F(OficinaCaixaTest, ItemSemAliquotaNaImpressoraNaoAbreCupom)
{
    // A tax code with no slot on the printer.
    testkit::db().exec(QStringLiteral("update servicodetail set tributacao='99' where codigo='S1'"));
    const int coo = bematech().coo();
    T_FrmServico f;
    finalizar(f);
    EXPECT_EQ(responder->dialogCount(), 0); // no payment screen
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Alíquota não programada no ECF deste terminal !\r\rItem S1 MAO DE OBRA: CST 99, ISS 5%.\r\r"
                             "O cupom fiscal não foi aberto. Acerte a posição da alíquota em \"Configurações financeira e "
                             "parâmetros\", aba \"Este Terminal\", ou a tributação do produto."));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendas")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select situacao from servicomaster")), QStringLiteral("0"));
    EXPECT_EQ(bematech().coo(), coo);
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
}

TEST_F(OficinaCaixaTest, OrdemEncerradaNoMeioDesfazAVenda)
{
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_PDV3&>(d);
        testkit::db().exec(QStringLiteral("update servicomaster set situacao=1, documento=99"));
        p.dinheiroEnter();
        p.dinheiro->setText(QStringLiteral("40.00"));
        p.dinheiroExit();
        EXPECT_FALSE(p.gravada);
        return int(QDialog::Rejected);
    });
    T_FrmServico f;
    finalizar(f);
    EXPECT_TRUE(responder->texts().join(u'|').contains(QStringLiteral("A O.S %1 já foi encerrada. A venda não foi gravada !").arg(os)))
        << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select documento from servicomaster")), QStringLiteral("99"));
    EXPECT_EQ(texto(QStringLiteral("select status from gerenciaservicos")), QStringLiteral("EM ANDAMENTO"));
}

} // namespace oficinacaixa
