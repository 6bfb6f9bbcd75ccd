// Receiving instalments on the statement driven as a person does, keys and clicks only: two
// instalments marked, a discount in percent, part in cash and part by card, confirmed, the receipt
// previewed in layout 02; the instalments settled, the lines in the till and in the cash summary.
// Then the refusals a person meets on the way, and the receipt of an earlier day reprinted.

#include "cash/Caixa.h"
#include "cash/ResumoCaixa.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/screens/ReciboCredito.h"
#include "credit/tests/CreditoJanelaFixture.h"
#include "core/Parametros.h"
#include "devices/FiscalPrinter.h"
#include "devices/ThermalPrinter.h"
#include "fiscal/Servicos.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace receber_janela_test {

using namespace testkit;

class ReceberJanelaTest : public creditotest::CreditoJanelaTeste {
public:
    void SetUp() override
    {
        CreditoJanelaTeste::SetUp();
        testkit::clearTables({"crmovclientes", "crmovclientespagas", "clientes", "configfinanc", "senhas", "filiais",
                              "cartoes", "contdocs", "caixa", "caixas", "caixaarquivo", "movcartoes", "processo",
                              "movimento"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, clireceber) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatjurdia, fatnrdias, fatmaiordescrec, "
                              "fatmaiordescrecjur) values ('00001', 1, 0, 5, 20)"));
        carregarConfiguracao();
        ecf(QStringLiteral("02"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, endereco, bairro, cidade, estado, "
                              "telefone1) values ('00001', 'LOJA CENTRO', 'RUA A', 'CENTRO', 'RECIFE', 'PE', '3333')"));
        c.exec(QStringLiteral("insert into cartoes (codigofilial, descricao) values ('00001', 'VISA')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cidade, debito) values (7, 'MARIA', 'RECIFE', 0)"));
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, vendedor) values "
            "(7, '00001', 10, '1/3', current_date - interval 40 day, current_date - interval 10 day, "
            "current_date - interval 10 day, 100, 100, '005'), "
            "(7, '00001', 10, '2/3', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 50, 50, '005'), "
            "(7, '00001', 10, '3/3', current_date - interval 40 day, current_date + interval 20 day, "
            "current_date + interval 20 day, 30, 30, '005')"));
    }
    // Customer 7's statement: the instalment of 50.00 marked and "Receber" opened by keys, Enter up to the
    // cash handed over.
    std::unique_ptr<T_frmcrdextrato> receberParcelaDe50()
    {
        auto w = janela();
        mostrar(*w);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Space); // 50 due in 5 days
        clicar(w->BitReceber);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        return w;
    }
    void ecf(const QString& modeloRecibo, const QString& modelo = QStringLiteral("0"))
    {
        _dm5().ClientDataSetECF =
            c.select(QStringLiteral("select :r as modelorecibo, 'N' as impdiretolpt1, 'S' as usargerenciador, "
                                    ":m as modelo, '' as modelocupom, '' as avancolinhas"),
                     {{QStringLiteral("r"), modeloRecibo}, {QStringLiteral("m"), modelo}});
    }
};

TEST_F(ReceberJanelaTest, RecebeDuasParcelasEmDinheiroECartao)
{
    Responder r;
    QString recibo;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        for (const QStringList& pagina : p.document().textPages)
            recibo += pagina.join(QLatin1Char('\n'));
        return 0;
    });
    auto w = janela();
    mostrar(*w);
    ASSERT_TRUE(w->BitReceber->isEnabled());
    tecla(Qt::Key_Space); // 100 overdue 10 days: 110 with interest
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Space); // 50 due in 5 days
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("160.00"));

    clicar(w->BitReceber);
    EXPECT_TRUE(w->Precebimento->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtDesc1"));
    EXPECT_EQ(w->txtVlrPagar->text(), QStringLiteral("160.00"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("10")); // 10 % of the interest
    EXPECT_EQ(w->txtDesc2->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->txtvlrTotal->text(), QStringLiteral("159.00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboTipoPagamento"));

    escolherComMouse(w->cboTipoPagamento, QStringLiteral("DH"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtVlrDi"));
    EXPECT_EQ(w->TxtVlrDi->text(), QStringLiteral("159.00"));
    digitar(QStringLiteral("59"));
    clicar(w->BitBtn2);

    escolherComMouse(w->cboTipoPagamento, QStringLiteral("CA"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("ComboCartao"));
    EXPECT_EQ(w->ComboCartao->currentText(), QStringLiteral("VISA"));
    EXPECT_EQ(w->TxtVlrca->text(), QStringLiteral("100.00"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("4321"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtParcelCA"));
    tecla(Qt::Key_Backspace);
    digitarEnter(QStringLiteral("2"));
    clicar(w->BitBtn1);
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 3);

    clicar(w->BitConfirmar);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma quitação ?"), QStringLiteral("Imprimir Recibo ?")}));
    EXPECT_FALSE(w->isVisible());
    ASSERT_GT(w->doc, 0);

    EXPECT_EQ(texto(QStringLiteral("select totalbruto, desconto, total, vrjuros, dpfinanceiro, tipopagamento, "
                                   "concluido from contdocs")),
              QStringLiteral("160.00 1.00 159.00 10.00 Recebimento CA S"));
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual, vrultpagamento, sequencia from crmovclientes "
                                   "order by inc")),
              QStringLiteral("1/3 0.0000 110.0000 s%1s\n2/3 0.0000 50.0000 s%1s\n3/3 30.0000 0.0000 ").arg(w->doc));
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, valor, Nrparcela from caixa order by id")),
              QStringLiteral("DH 59.00 \nCA 50.00 1/2\nCA 50.00 2/2"));
    EXPECT_EQ(texto(QStringLiteral("select count(*), sum(valor) from movcartoes")), QStringLiteral("2 100.0000"));
    EXPECT_EQ(texto(QStringLiteral("select debito from clientes")), QStringLiteral("30.0000"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes where quitado = 'S' and valoratual > 0")),
              QStringLiteral("0"));

    cash::EscopoCaixa escopo;
    escopo.filial = QStringLiteral("00001");
    const cash::ResumoCaixa resumo = cash::calcularResumo(c, escopo);
    EXPECT_EQ(resumo.RecebimentoDH.toString(), QStringLiteral("59.00"));
    EXPECT_EQ(resumo.RecebimentoCa.toString(), QStringLiteral("100.00"));

    // Layout 02: the receipt on the left half, the instalments and payment lines as recorded.
    EXPECT_TRUE(recibo.contains(QStringLiteral("LOJA CENTRO"))) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("R E C I B O.....: R$159.00"))) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("documento....: %1").arg(w->doc)));
    EXPECT_TRUE(recibo.contains(QStringLiteral("1/3")));
    EXPECT_TRUE(recibo.contains(QStringLiteral("2/3")));
    EXPECT_FALSE(recibo.contains(QStringLiteral("3/3")));
    EXPECT_TRUE(recibo.contains(QStringLiteral("Cod. Cliente: 7")));
}

// Cash by the keyboard alone: Enter runs through the amounts to the cash handed over, then to "OK",
// and Enter there confirms.
TEST_F(ReceberJanelaTest, DinheiroSoComEnter)
{
    Responder r;
    r.onDialog([](QDialog&) { return 0; });
    auto w = receberParcelaDe50();
    EXPECT_EQ(nomeFocado(), QStringLiteral("totaldh"));
    digitarEnter(QStringLiteral("70"));
    EXPECT_EQ(w->txtTroco->text(), QStringLiteral("20.00"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("BitConfirmar"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma quitação ?"), QStringLiteral("Imprimir Recibo ?")}));
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual from crmovclientes order by inc")),
              QStringLiteral("1/3 100.0000\n2/3 0.0000\n3/3 30.0000"));
}

// On a workstation with a fiscal printer the receipt is offered on it first: "Imprimir Recibo no ECF ?"
// Sim prints it as a management report on the printer's tape, and no other receipt is asked for.
TEST_F(ReceberJanelaTest, ComImpressoraFiscalOReciboVaiAoECFComoRelatorioGerencial)
{
    _dm5().ClientDataSetECF = c.select(QStringLiteral("select '01' as modelorecibo, 'N' as impdiretolpt1, "
                                                      "'S' as usargerenciador, '1 - Bematech' as modelo, "
                                                      "'' as modelocupom, '' as avancolinhas, '001' as numero"));
    fiscal::servicos().impressora = [] {
        return fiscal::impressoraDe(parametrosAtuais().ecf, glb_ip, false, glb_filial);
    };
    QStringList avisos;
    fiscal::servicos().mostrarRetorno = [&](const fiscal::Retorno& ret) {
        for (const fiscal::Aviso& a : ret.avisos)
            avisos << a.texto;
    };
    devices::SimulatedFiscalPrinter& impressora = devices::fiscalPrinter(devices::Vendor::Bematech);
    impressora.reset();
    Responder r;
    auto w = receberParcelaDe50();
    digitarEnter(QStringLiteral("50"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma quitação ?"), QStringLiteral("Imprimir Recibo no ECF ?")}));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    const QString fita = impressora.tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("RELATÓRIO GERENCIAL"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("MARIA"))) << fita.toStdString();
    fiscal::servicos() = fiscal::Servicos{};
}

// The refusals: nothing selected, a discount beyond the interest, amounts that do not add up.
TEST_F(ReceberJanelaTest, Recusas)
{
    Responder r;
    auto w = janela();
    mostrar(*w);
    clicar(w->BitReceber);
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione primeiro um valor ! "));
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));

    tecla(Qt::Key_Space);
    clicar(w->BitReceber);
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("11")); // 11.00 on 10.00 of interest
    EXPECT_EQ(r.lastText(), QStringLiteral("Desconto não pode ser superior aos juros. Dispense juros !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtDesc1"));
    clicarEm(w->txtDesc2);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("0"));
    escolherComMouse(w->cboTipoPagamento, QStringLiteral("DH"));
    digitar(QStringLiteral("50"));
    clicar(w->BitBtn2);
    r.clear();
    clicar(w->BitConfirmar);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Valores de pagamento menor que o total à quitar !")});
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));

    // "&Cancelar" goes back to the statement; closing releases the marks.
    clicar(w->BitCancelar);
    EXPECT_TRUE(w->DBGrid1->isVisible());
    clicar(w->BitBtn4);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes where quitado = 'S'")), QStringLiteral("0"));
}

// With the till closed or without the right, the statement opens without "&Receber".
TEST_F(ReceberJanelaTest, ReceberSoComCaixaAbertoEDireito)
{
    glb_caixaAberto = 0;
    auto w = janela();
    mostrar(*w);
    EXPECT_FALSE(w->BitReceber->isEnabled());
    glb_caixaAberto = 1;
    c.exec(QStringLiteral("update senhas set clireceber = 'N'"));
    auto w2 = janela();
    mostrar(*w2);
    EXPECT_FALSE(w2->BitReceber->isEnabled());
}

// No amount typed: the whole total in cash; the receipt of an earlier day reprinted from the archive of
// paid instalments in layout 04 (thermal tape) and on the fiscal printer's report lines.
TEST_F(ReceberJanelaTest, ReciboReimpressoDeOutroDia)
{
    Responder r;
    r.setDefaultAnswer(false); // no receipt now
    r.answer(true);            // "Confirma quitação ?"
    auto w = janela();
    mostrar(*w);
    tecla(Qt::Key_Space);
    clicar(w->BitReceber);
    clicar(w->BitConfirmar);
    const int doc = w->doc;
    ASSERT_GT(doc, 0);
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, valor from caixa")), QStringLiteral("DH 110.00"));

    // The day closed: the settled row and the till lines moved to the archives, the receipt dated yesterday.
    c.exec(QStringLiteral("insert into crmovclientespagas (codigo, nrparcela, documento, vencimento, valor, "
                          "vrultpagamento, valoratual, sequencia) select codigo, nrparcela, documento, vencimento, "
                          "valor, vrultpagamento, valoratual, sequencia from crmovclientes where valoratual = 0"));
    c.exec(QStringLiteral("delete from crmovclientes where valoratual = 0"));
    c.exec(QStringLiteral("insert into caixaarquivo (id, documento, tipopagamento, valor, Nrparcela) "
                          "select id, documento, tipopagamento, valor, Nrparcela from caixa"));
    c.exec(QStringLiteral("delete from caixa"));
    c.exec(QStringLiteral("update contdocs set data = current_date - interval 1 day"));
    c.exec(QStringLiteral("update senhas set outreimprecibo = 'S'"));

    ecf(QStringLiteral("04"));
    devices::termica::limpar();
    Responder r2;
    credito::reimprimirRecibo(nullptr, doc);
    EXPECT_EQ(r2.texts(), QStringList{QStringLiteral("Reimprimir recibo ? ")});
    const QString fita = devices::termica::textoFita();
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 N S] LOJA CENTRO"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("Doc....: %1").arg(doc)));
    EXPECT_TRUE(fita.contains(QStringLiteral("10  1/3     ")));
    EXPECT_TRUE(fita.contains(QStringLiteral("VALOR PAGO....R$110.00")));
    EXPECT_TRUE(fita.contains(QStringLiteral("[CORTE 1]")));
    EXPECT_EQ(devices::termica::aberturasGaveta(), 1);

    credito::ReciboCredito rc;
    rc.doc = doc;
    rc.cliente = 7;
    rc.nome = QStringLiteral("MARIA");
    rc.pago = Currency::fromUnits(110);
    rc.jurosEcf = Currency::fromUnits(10);
    rc.operador = QStringLiteral("ANA");
    rc.titulo = QStringLiteral("TOLV");
    rc.parcelas = credito::parcelasDoRecibo(c, doc, 7);
    const QStringList ecfLinhas = credito::linhasReciboECF(rc, false);
    EXPECT_EQ(ecfLinhas.at(3), QStringLiteral("R E C I B O .... R$ 110.00"));
    EXPECT_EQ(ecfLinhas.at(7).left(8), QStringLiteral("000010  "));
    EXPECT_EQ(ecfLinhas.last(), QStringLiteral("REIMPRESSO !!! "));
    EXPECT_EQ(credito::parcelasDoRecibo(c, doc * 10 + 1, 7).recordCount(), 0);
}

} // namespace receber_janela_test

namespace receber_janela_test {

// A terminal whose parameters were never saved has no receipt layout: "Imprimir Recibo ?" → Sim prints
// the compact one-column receipt the parameters screen proposes, not nothing.
TEST_F(ReceberJanelaTest, SemModeloDeReciboImprimeOCompacto)
{
    ecf(QString());
    Responder r;
    QString recibo;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        for (const QStringList& pagina : p.document().textPages)
            recibo += pagina.join(QLatin1Char('\n'));
        return 0;
    });
    auto w = receberParcelaDe50();
    digitarEnter(QStringLiteral("50"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma quitação ?"), QStringLiteral("Imprimir Recibo ?")}));
    EXPECT_TRUE(recibo.contains(QStringLiteral("RECIBO.....:R$50.00"))) << recibo.toStdString();
}

} // namespace receber_janela_test
