// A service order finished at a Bematech cash desk through the program's own wiring: the coupon with the
// order's lines, the payment screen given the order's fields, the recording that closes the order and
// its board row in the sale's transaction; an abandoned payment, and an order closed meanwhile. A
// service is not stock and keeps the services discount to itself; what an order lacks is said where a
// quotation is approved and where the order is finished; the customer picker lists what was typed.

#include "app/Telas.h"
#include "core/Relogio.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "devices/FiscalPrinter.h"
#include "pos/screens/T_PDV3.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Usuario.h"
#include "pos/tests/PosTestSupport.h"
#include "services/Oficina.h"
#include "services/screens/T_FrmServico.h"
#include "session/Servicos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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

// The labour is a product registered as a service (no stock); the order has two services and a part,
// 2.00 off the part and 1.00 off the services. Paid with Enter on the payment screen: the service's
// stock stays, the part's goes down, and each discount stays on its own lines, the cent left by the
// split on the larger service.
TEST_F(OficinaCaixaTest, ServicoNaoEEstoqueEODescontoDosServicosFicaNosServicos)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, quantidade, tipo, "
                          "tributacao, icms) values ('S1', '00001', 'MAO DE OBRA', 20, 0, '1 - Servico', '40', 5)"));
    oficina::adicionarItem(c, sessaoAtual(), oficina::Tipo::Servico, os,
                           {QStringLiteral("S2"), QStringLiteral("ALINHAMENTO"), QStringLiteral("S"), QStringLiteral("40"),
                            Currency::fromUnits(1), Currency::fromUnits(10), Currency::fromUnits(5)},
                           false, false);
    c.exec(QStringLiteral("update servicomaster set descpecas=2, descservico=1"));
    int doc = 0;
    testkit::proximaJanela(*responder, "T_PDV3", [&](QDialog& d) {
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        QObject::connect(&d, &QDialog::finished, &d, [&] { doc = dynamic_cast<T_PDV3&>(d).doc; });
        testkit::tecla(Qt::Key_Return);
    });
    T_FrmServico f;
    finalizar(f);
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S Encerrada"));
    EXPECT_EQ(texto(QStringLiteral("select concat(desconto, ' ', descontoservicos, ' ', total) from contdocs "
                                   "where documento=:d"),
                    {{QStringLiteral("d"), doc}}),
              QStringLiteral("3.00 1.0000 48.00"));
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select codigo, ratdesc from venda where documento=:d "
                                                            "order by codigo"),
                              {{QStringLiteral("d"), doc}}),
              (QStringList{QStringLiteral("789 2.00"), QStringLiteral("S1 0.67"), QStringLiteral("S2 0.33")}));
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select codigo, round(quantidade), round(qtdprevenda) "
                                                            "from produtos where codigo in ('789', 'S1') order by codigo")),
              (QStringList{QStringLiteral("789 98 0"), QStringLiteral("S1 0 0")}));
}

// An order without a customer: "Finalizar O.S" says so before anything is asked and puts the cursor on
// the customer; a quotation without customer, seller and description is not approved, and says why.
TEST_F(OficinaCaixaTest, SemClienteOuVendedorDizOQueFaltaAoFinalizarEAoAprovar)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update servicomaster set nomecliente='', codigocliente=''"));
    T_FrmServico f;
    finalizar(f);
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("Não é possível finalizar a O.S!\n\rFalta informar: o cliente.")});
    EXPECT_EQ(testkit::focado(), f.serv.codCliente);
    EXPECT_EQ(responder->dialogCount(), 0); // no payment screen
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendas")), QStringLiteral("0"));

    // The save of the order says the same.
    responder->clear();
    testkit::clicar(f.serv.salvar);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Salvar Alterações?"),
                                               QStringLiteral("Não foi possível gravar a OS!\n\rFalta informar: "
                                                              "o cliente.")}));

    responder->clear();
    const int orc = oficina::criarDocumento(c, sessaoAtual(), oficina::Tipo::Orcamento, glb_data);
    oficina::adicionarItem(c, sessaoAtual(), oficina::Tipo::Orcamento, orc,
                           {QStringLiteral("S1"), QStringLiteral("MAO DE OBRA"), QStringLiteral("S"), QStringLiteral("40"),
                            Currency::fromUnits(1), Currency::fromUnits(20), Currency::fromUnits(5)},
                           false, false);
    testkit::escolherAba(f.paginas, QStringLiteral("Orçamentos"));
    testkit::digitarEnter(QString::number(orc));
    ASSERT_EQ(f.orc.status->text(), QStringLiteral(" Status: Orçamento / Aguardando Aprovação"));
    testkit::clicar(f.btnAprovar);
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("Orçamento não pode ser aprovado: a O.S não poderia ser gravada nem finalizada."
                                         "\n\rFalta informar: o cliente, o vendedor e a especificação do serviço.")});
    EXPECT_EQ(testkit::focado(), f.orc.codCliente);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from servicomaster")), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("select situacao from orcamentomaster")), QStringLiteral("0"));
}

// Enter on the customer's code opens the picker on the customers that code or those initials name, at a
// person's pace and at a scanner's (no wait for the picker between the keys).
TEST_F(OficinaCaixaTest, EnterNoCodigoDoClienteListaSoQuemCombina)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("delete from clientes"));
    c.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, situacao, restritiva) values "
                          "(5, '00001', 'ZECA PAGODINHO', 'Normal', 'N'), (6, '00001', 'ANTONIO', 'Normal', 'N'), "
                          "(15, '00001', 'ZULMIRA', 'Normal', 'N')"));
    clientes::dados().consultaDaLista.reset();
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    testkit::digitarEnter(QString::number(os));
    struct Caso {
        const char* digitado;
        QStringList listados;
        const char* codigo;
        const char* nome;
    };
    const Caso casos[] = {{"5", {QStringLiteral("ZECA PAGODINHO")}, "5", "ZECA PAGODINHO"},
                          {"Z", {QStringLiteral("ZECA PAGODINHO"), QStringLiteral("ZULMIRA")}, "5", "ZECA PAGODINHO"},
                          {"15", {QStringLiteral("ZULMIRA")}, "15", "ZULMIRA"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitado);
        QStringList listados;
        testkit::proximaJanela(*responder, "T_FrmClientes", [&](QDialog&) {
            const DataSet& lista = clientes::dados().ClientDataSetCliPesq;
            for (int i = 0; i < lista.recordCount(); ++i)
                listados << lista.field(i, QStringLiteral("nome")).asString();
            testkit::tecla(Qt::Key_Return);
        });
        testkit::clicarEm(f.serv.codCliente);
        f.serv.codCliente->selectAll();
        testkit::digitarEnter(QString::fromLatin1(k.digitado));
        EXPECT_EQ(listados, k.listados);
        EXPECT_EQ(f.serv.codCliente->text(), QString::fromLatin1(k.codigo));
        EXPECT_EQ(f.serv.nomeCliente->text(), QString::fromLatin1(k.nome));
    }
}

} // namespace oficinacaixa
