// "3 - Cancelar Ultimo cupom" of the fiscal-printer menu, reached with F7 from the idle cash desk, on
// recorded sales: a cash sale rung up and paid by keys, and a cheque sale recorded while its coupon was
// left open at the printer (the desk blocked). Each cancelled coupon takes its sale with it (stock,
// till, cheques, marked reversed), the operator is told, the desk is free; the till's figures then
// agree with the printer's Z reduction, and the next sale goes through by keys.

#include "pos/tests/PagamentoPelaTela.h"
#include "pos/tests/PosTestSupport.h"
#include "pos/tests/RoteiroCheque.h"
#include "cash/ResumoCaixa.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "core/DataModules.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Usuario.h"
#include "pos/GravacaoVenda.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "pos/screens/T_PDV.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>

namespace cancelamentocupom {

class CancelamentoCupom : public postest::PosTest {
protected:
    void SetUp() override
    {
        postest::PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "vendaexclusao", "processo", "cheques",
                              "crmovclientes", "movcartoes", "auditoria"});
        testkit::db().exec(QStringLiteral("update senhas set venexcluir='S' where operador='ANA'"));
        // The program's desk services (the sale's ending asks them), whatever test ran before.
        app::instalarServicosPdv();
        app::instalarServicosDocumentos();
        // F7 at the idle desk opens the menu as the program does.
        pos::servicos().menuECF = [](QWidget* pai) {
            T_FrmMenuECF f(pai);
            f.showModal();
        };
        bematech().abrirDia(Currency(), QStringLiteral("Dinheiro"));
    }
    void TearDown() override
    {
        T_FrmMenuECF::cancelarUltimoCupom = nullptr;
        app::instalarServicosPdv();
        app::instalarServicosClientes();
        postest::PosTest::TearDown();
    }

    static QString texto(const QString& sql) { return testkit::db().scalar(sql).toString(); }
    static QString estoque(const char* codigo)
    {
        return texto(QStringLiteral("select quantidade from produtos where codigo='%1'").arg(QLatin1String(codigo)));
    }

    // F7 at the idle desk, "3 - Cancelar Ultimo cupom" clicked, "Sim" to the question. Returns whether
    // the menu closed.
    bool cancelarPeloF7()
    {
        int resultado = -1;
        responder->onDialog([&](QDialog& d) {
            testkit::mostrar(d);
            testkit::clicar(d, QStringLiteral("3 - Cancelar Ultimo cupom"));
            resultado = d.result();
            return d.result();
        });
        responder->answer(true);
        T_PDV desk;
        testkit::mostrar(desk);
        testkit::tecla(Qt::Key_F7);
        return resultado == int(QDialog::Accepted);
    }

    // Rice by keys on a shown item screen, then "Dinheiro R$:" typed and Enter. Returns the document.
    int venderEmDinheiro(const QString& codigo, const QString& entregue)
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitar(codigo);
        testkit::tecla(Qt::Key_Return);
        int doc = 0;
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            testkit::digitar(entregue);
            testkit::tecla(Qt::Key_Return);
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
        return doc;
    }
};

TEST_F(CancelamentoCupom, F7CancelsRecordedSalesWithTheirCouponsAndTheTillAgreesWithTheZReduction)
{
    Connection& c = testkit::db();
    // 1. A cash sale of two packs of rice (21.00), by keys.
    const int dinheiro = venderEmDinheiro(QStringLiteral("2*789"), QStringLiteral("50"));
    ASSERT_GT(dinheiro, 0);
    ASSERT_EQ(estoque("789"), QStringLiteral("98.00"));
    const QString cupomDinheiro = texto(QStringLiteral("select ncupomfiscal from contdocs where documento=%1").arg(dinheiro));
    ASSERT_EQ(cupomDinheiro, QStringLiteral("%1").arg(bematech().coo(), 6, 10, QLatin1Char('0')));
    responder->clear();

    EXPECT_TRUE(cancelarPeloF7());
    EXPECT_EQ(responder->texts(),
              (QStringList{QStringLiteral("Deseja realmente cancelar o cupom  ? "),
                           QStringLiteral("Cupom fiscal %1 cancelado no ECF.\rA venda gravada com ele (documento %2) "
                                          "foi estornada: as mercadorias voltaram ao estoque e o caixa e as contas a "
                                          "receber não contam mais com ela.\rO caixa está livre para a próxima venda.")
                               .arg(cupomDinheiro)
                               .arg(dinheiro)}));
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("COO do cupom cancelado: ") + cupomDinheiro));
    EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=%1").arg(dinheiro)), "S");
    EXPECT_EQ(estoque("789"), QStringLiteral("100.00"));
    EXPECT_EQ(texto(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("0.00"));

    // 2. A cheque sale of one pack (10.50) recorded while its coupon stayed open at the printer, totalled
    // but never paid: the desk is blocked by its coupon marker.
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitar(QStringLiteral("789"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("10.50"));
    }
    const fiscal::Impressora imp = fiscal::impressora();
    ASSERT_TRUE(IniciarFechamentoCupom(imp, QStringLiteral("$"), QStringLiteral("D"), Currency()).ok);
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador, banco, "
                          "cheque, nomecheque, valorcheque, vencimento) values (:ip, 'CH', 10.50, current_date, "
                          "current_date, 'ANA', '001', '000123', 'JOAO', 10.50, current_date)"),
           {{QStringLiteral("ip"), glb_ip}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = cab.total = Currency::fromString(QStringLiteral("10.50"));
    cab.vendedor = QStringLiteral("001");
    cab.modeloDocFiscal = QStringLiteral("2D");
    cab.nCupomFiscal = QStringLiteral("%1").arg(bematech().coo(), 6, 10, QLatin1Char('0'));
    const int cheque = pos::gravarVenda(c, cab, glb_ip, glb_filial, glb_operador, QStringLiteral("0"));
    pos::marcarCupomAberto(c, glb_ip);
    ASSERT_GT(cheque, 0);
    ASSERT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
    ASSERT_EQ(estoque("789"), QStringLiteral("99.00"));
    responder->clear();

    EXPECT_TRUE(cancelarPeloF7());
    EXPECT_EQ(responder->texts().value(1).section(QLatin1Char('\r'), 1, 1),
              QStringLiteral("A venda gravada com ele (documento %1) foi estornada: as mercadorias voltaram ao estoque "
                             "e o caixa e as contas a receber não contam mais com ela.")
                  .arg(cheque));
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO")));
    EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=%1").arg(cheque)), "S");
    EXPECT_EQ(estoque("789"), QStringLiteral("100.00"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from cheques")), "0");
    // The desk is free: no coupon marker, no work rows, also for a program started again.
    EXPECT_FALSE(pos::estadoCupom(c, glb_ip).aberto);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendascupom")), "0");
    EXPECT_EQ(texto(QStringLiteral("select count(*) from vendas")), "0");

    // 3. With nothing left to cancel, the printer refuses and nothing changes.
    responder->clear();
    EXPECT_FALSE(cancelarPeloF7());
    EXPECT_EQ(responder->texts().value(0), QStringLiteral("Deseja realmente cancelar o cupom  ? "));
    EXPECT_EQ(responder->lastText(), QStringLiteral("O ECF não cancelou o cupom: os itens da venda foram mantidos."))
        << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs where estornado='S'")), "4");

    // 4. The next sale by keys, cash 21.00, then the Z reduction: the till and the printer agree.
    responder->clear();
    const int proxima = venderEmDinheiro(QStringLiteral("2*789"), QStringLiteral("30"));
    ASSERT_GT(proxima, 0);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
    ASSERT_EQ(bematech().reducaoZ(), devices::Resultado::Ok);
    const devices::DadosReducao& z = bematech().ultimaReducao();
    const Currency liquidaEcf = z.vendaBruta - z.cancelamentos - z.descontos + z.acrescimos;
    EXPECT_EQ(liquidaEcf.format(u"##0.00"), QStringLiteral("21.00"));
    cash::EscopoCaixa escopo;
    escopo.filial = glb_filial;
    const cash::ResumoCaixa r = cash::calcularResumo(c, escopo);
    EXPECT_EQ(r.Dinheiro.format(u"##0.00"), liquidaEcf.format(u"##0.00"));
    EXPECT_EQ(r.Cheque.format(u"##0.00"), QStringLiteral("0.00"));
    EXPECT_EQ(texto(QStringLiteral("select sum(total) from contdocs")), QStringLiteral("21.00"));
}

// A cash sale with change from the idle desk shows its change there; its coupon cancelled with F7 on that
// desk, the change of the reversed sale is shown no more.
TEST_F(CancelamentoCupom, TheChangeOfACancelledSaleLeavesTheIdleDesk)
{
    T_PDV desk;
    testkit::mostrar(desk);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    const int doc = postest::venderPelaMesa(*responder, QStringLiteral("2*789"),
                                            [](T_PDV3&) { testkit::digitarEnter(QStringLiteral("50")); });
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_TRUE(desk.lblTroco->isVisible());
    EXPECT_EQ(desk.lblTroco->text(), QStringLiteral("Troco R$: 29,00   (Dinheiro R$: 50,00)"));
    responder->clear();
    responder->onDialog([](QDialog& d) {
        testkit::mostrar(d);
        testkit::clicar(d, QStringLiteral("3 - Cancelar Ultimo cupom"));
        return d.result();
    });
    responder->answer(true);
    testkit::tecla(Qt::Key_F7);
    EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=%1").arg(doc)), "S")
        << responder->texts().join(u'|').toStdString();
    EXPECT_FALSE(desk.lblTroco->isVisible());
}

// A cancel from F7 the server stops while it reverses the sale (another workstation holding the till's
// lines past the wait, the session killed while it waits, a reversal line the server refuses) is told in
// Portuguese with the server's text after it: the sale is not reversed and the printer was not asked, so
// the coupon stands; F7 and "3 - Cancelar Ultimo cupom" again cancel the coupon with its sale once.
TEST_F(CancelamentoCupom, ACancelTheServerStopsIsToldInPortugueseAndDoneOnceWhenAskedAgain)
{
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm3().ConnecDm3, QStringLiteral("caixa"), QStringLiteral("valor >= 0"))) {
        SCOPED_TRACE(falha.nome);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "vendaexclusao", "processo"});
        testkit::db().exec(QStringLiteral("update produtos set quantidade = 100 where codigo = '789'"));
        responder->clear();
        const int doc = venderEmDinheiro(QStringLiteral("789"), QStringLiteral("20"));
        ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
        const QString tapeAntes = bematech().tapeText();
        responder->clear();

        falha.provocar();
        EXPECT_FALSE(cancelarPeloF7());
        falha.liberar();
        ASSERT_EQ(responder->texts().size(), 2) << responder->texts().join(u'|').toStdString();
        EXPECT_TRUE(responder->lastText().startsWith(
            QStringLiteral("Ocorreu um erro. Anote a mensagem abaixo e informe ao suporte:\r\r'") +
            testkit::fraseDaFalha(falha.tipo) + QStringLiteral("\r\rMensagem do servidor (")))
            << responder->lastText().toStdString();
        EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=%1").arg(doc)), "N");
        EXPECT_EQ(texto(QStringLiteral("select count(*) from caixa where valor < 0")), "0");
        EXPECT_EQ(estoque("789"), QStringLiteral("99.00"));
        EXPECT_EQ(bematech().tapeText(), tapeAntes);

        responder->clear();
        EXPECT_TRUE(cancelarPeloF7());
        EXPECT_EQ(responder->texts().size(), 2) << responder->texts().join(u'|').toStdString();
        EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=%1").arg(doc)), "S");
        EXPECT_EQ(estoque("789"), QStringLiteral("100.00"));
        EXPECT_EQ(texto(QStringLiteral("select sum(valor) from caixa")), QStringLiteral("0.00"));
        EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO")));
    }
}

// A cheque sale rung up and paid by keys on a terminal as a new install leaves it ("Usar TEF" blank):
// its coupon closes with the cheque; cancelled from F7 it takes its sale and its cheque with it, the
// desk is free and the next sale goes through by keys.
TEST_F(CancelamentoCupom, F7CancelsAChequeSalePaidByKeysWithItsCheque)
{
    Connection& c = testkit::db();
    testkit::clearTables({"clientes", "bancos", "dependentes", "situacaocli"});
    c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='N', diasvencimento=40"));
    config::carregarConfigFinanc(glb_filial);
    c.exec(QStringLiteral("update ecf set tef='', impressoracheque='0', modelocarne='00', modelopromiss='0' "
                          "where id=:id"),
           {{QStringLiteral("id"), glb_ip}});
    config::carregarEcf(glb_ip);
    c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO X')"));
    c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, telefone, credito) values"
                          " (7, 'JOAO DA SILVA', '52998224725', 'RECIFE', '8133330000', 1000)"));
    pos::servicos().escolherCliente = [](QWidget*, const QString& texto, bool) {
        return testkit::db().select(
            QStringLiteral("select * from clientes where nome like concat(:t, '%') limit 1"),
            {{QStringLiteral("t"), texto}});
    };
    pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
    responder->setDefaultAnswer(false);
    int doc = 0;
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitarEnter(QStringLiteral("789"));
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            postest::chequePorTeclas(f);
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
    }
    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    ASSERT_EQ(bematech().documento(), devices::Documento::Nenhum);
    ASSERT_EQ(texto(QStringLiteral("select count(*) from cheques where documento=%1").arg(doc)), "1");
    ASSERT_EQ(estoque("789"), QStringLiteral("99.00"));
    responder->clear();

    EXPECT_TRUE(cancelarPeloF7());
    EXPECT_EQ(responder->texts().value(1).section(QLatin1Char('\r'), 1, 1),
              QStringLiteral("A venda gravada com ele (documento %1) foi estornada: as mercadorias voltaram ao estoque "
                             "e o caixa e as contas a receber não contam mais com ela.")
                  .arg(doc))
        << responder->texts().join(u'|').toStdString();
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO")));
    EXPECT_EQ(texto(QStringLiteral("select estornado from contdocs where documento=%1").arg(doc)), "S");
    EXPECT_EQ(estoque("789"), QStringLiteral("100.00"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from cheques")), "0");
    EXPECT_EQ(texto(QStringLiteral("select coalesce(sum(valor), 0) from caixa")), QStringLiteral("0.00"));
    EXPECT_FALSE(pos::estadoCupom(c, glb_ip).aberto);

    responder->clear();
    const int proxima = venderEmDinheiro(QStringLiteral("789"), QStringLiteral("20"));
    ASSERT_GT(proxima, 0);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
}

} // namespace cancelamentocupom
