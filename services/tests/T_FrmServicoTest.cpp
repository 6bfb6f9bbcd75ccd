// The workshop screen driven as the operator drives it: keys to the focused field and clicks.
#include "services/tests/OficinaTestBase.h"

#include "customers/Servicos.h"
#include "products/Servicos.h"
#include "services/Servicos.h"
#include "services/screens/T_FrmServico.h"
#include "services/screens/T_FrmServicoAddPeca.h"
#include "services/screens/T_FrmServicoProdutor.h"
#include "services/screens/T_FrmServicosAddServico.h"
#include "services/screens/T_frmGP.h"
#include "services/screens/PesquisaDocumentos.h"
#include "platform/ui/DataSetModel.h"

#include <QComboBox>
#include <functional>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace oficinatest {

using testkit::clicar;
using testkit::clicarEm;
using testkit::digitar;
using testkit::digitarEnter;
using testkit::tecla;

class T_FrmServicoTest : public OficinaTest {
public:
    void SetUp() override
    {
        OficinaTest::SetUp();
        Connection& c = testkit::db();
        c.exec(QStringLiteral("delete from funcionarios"));
        c.exec(QStringLiteral("delete from clientes"));
        c.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, situacao, restritiva) values "
                              "(7, '00001', 'MARIA SILVA', 'Normal', 'N')"));
        clientes::servicos().escolherCliente = [](QWidget*, const clientes::PreCarga&) {
            return clientes::ClienteEscolhido{
                true, testkit::db().select(QStringLiteral("select * from clientes where codigo=7"))};
        };
        produtos::servicos().escolherProduto = [this](QWidget*, const produtos::OpcoesSeletor&) -> std::optional<DataSet> {
            return testkit::db().select(QStringLiteral("select *, quantidade as disponivel from produtos where codigo=:c"),
                                        {{QStringLiteral("c"), produtoEscolhido}});
        };
        oficina::servicos().pagarOrdemServico = [this](QWidget*, const oficina::VendaServico& v) {
            pagamentos.push_back(v);
            vendasNoPagamento = linhas(QStringLiteral("select codigo, round(quantidade, 3), round(preco, 2), round(total, 2), "
                                                      "nrcontrole, vendedor, tipo from vendas where id='10.0.0.1' order by inc"));
            return false;
        };
    }
    void TearDown() override
    {
        clientes::servicos() = {};
        produtos::servicos() = {};
        oficina::servicos() = {};
        OficinaTest::TearDown();
    }

    // Selects the whole text of the field and types over it.
    static void sobrescrever(QLineEdit* campo, const QString& texto)
    {
        clicarEm(campo);
        campo->selectAll();
        digitar(texto);
    }

    // The form shown on its "Serviços" tab with the order opened as the operator opens it: its number, Enter.
    static void abrirOrdem(T_FrmServico& f, int os)
    {
        testkit::mostrar(f);
        testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
        digitarEnter(QString::number(os));
    }

    QString produtoEscolhido;
    std::vector<oficina::VendaServico> pagamentos;
    QStringList vendasNoPagamento;
};

TEST_F(T_FrmServicoTest, DoOrcamentoAOrdemDeServicoComDescontosAteOCaixa)
{
    T_FrmServico f;
    testkit::mostrar(f);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtNROrcamento"));

    // A new quotation.
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Deseja criar um novo orçamento?"));
    const int orc = f.NrOrcamento();
    ASSERT_GT(orc, 0);
    EXPECT_EQ(f.orc.status->text(), QStringLiteral(" Status: Orçamento / Aguardando Aprovação"));
    EXPECT_EQ(valor(QStringLiteral("select ip from orcamentomaster")), QStringLiteral("10.0.0.1"));

    // The seller through the lookup grid, the customer through the picker, the description of the work.
    responder->onDialog([](QDialog& d) {
        auto& gp = dynamic_cast<T_frmGP&>(d);
        testkit::mostrar(gp);
        digitar(QStringLiteral("00"));
        tecla(Qt::Key_Escape);
        return gp.result();
    });
    tecla(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(f.orc.vendedor->currentText(), QStringLiteral("001 JOAO"));
    clicarEm(f.orc.nomeCliente);
    tecla(Qt::Key_Return);
    EXPECT_EQ(f.orc.codCliente->text(), QStringLiteral("7"));
    EXPECT_EQ(f.orc.nomeCliente->text(), QStringLiteral("MARIA SILVA"));
    clicarEm(f.orc.item1);
    digitar(QStringLiteral("revisao geral"));
    EXPECT_EQ(f.orc.item1->text(), QStringLiteral("REVISAO GERAL"));

    // A part without stock from the picker (pending), a part typed by its code, then the dialog closes.
    produtoEscolhido = QStringLiteral("P2");
    responder->onDialog([this](QDialog& d) {
        auto& p = dynamic_cast<T_FrmServicoAddPeca&>(d);
        testkit::mostrar(p);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCodigo"));
        tecla(Qt::Key_Return); // no code: the picker
        EXPECT_EQ(p.txtDescricao->text(), QStringLiteral("PASTILHA DE FREIO"));
        EXPECT_TRUE(p.Pendencia);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        clicar(p.BitBtn1);
        clicarEm(p.txtCodigo);
        digitarEnter(QStringLiteral("p1"));
        EXPECT_EQ(p.txtDescricao->text(), QStringLiteral("FILTRO DE OLEO"));
        EXPECT_FALSE(p.Pendencia);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        clicar(p.BitBtn1);
        clicar(p.BitBtn2);
        return p.result();
    });
    tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(responder->texts().contains(
        QStringLiteral("Orçamento ficará na pendência porque o item\n\rselecionado tem estoque menor ou igual a zero!")));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, subtotal from orcamentopendencia")),
              QStringList{QStringLiteral("P2 1.000 80.00")});

    // A service through the lookup grid: 1250.00 shown as "1,250.00", added at 1250.00.
    responder->onDialog([](QDialog& d) {
        auto& s = dynamic_cast<T_FrmServicosAddServico&>(d);
        testkit::mostrar(s);
        tecla(Qt::Key_F2);
        EXPECT_EQ(s.txtUnitario->text(), QStringLiteral("1250.00"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        clicar(s.BitBtn1);
        clicar(s.BitBtn2);
        return s.result();
    });
    responder->onDialog([](QDialog& d) {
        auto& gp = dynamic_cast<T_frmGP&>(d);
        testkit::mostrar(gp);
        digitar(QStringLiteral("S2"));
        EXPECT_EQ(gp.linhasMostradas(), 1);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(gp.Ret[3], QStringLiteral("1,250.00"));
        return gp.result();
    });
    tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(linhas(QStringLiteral("select codigo, tipo, quantidade, valorunitario, subtotal from orcamentodetail order by tipo, inc")),
              (QStringList{QStringLiteral("P2 P 1.000 80.00 80.00"), QStringLiteral("P1 P 1.000 25.00 25.00"),
                           QStringLiteral("S2 S 1.000 1250.00 1250.00")}));
    EXPECT_EQ(f.orc.lblSubtotal->text(), QStringLiteral("Subtotal: 1,355.00"));
    EXPECT_EQ(valor(QStringLiteral("select concat(vendedor, ' ', nomecliente, ' ', item, ' ', total) from orcamentomaster")),
              QStringLiteral("001 MARIA SILVA REVISAO GERAL 1355.00"));

    // The stock arrives; the pending line still stops the approval until it is deleted.
    testkit::db().exec(QStringLiteral("update produtos set quantidade=3 where codigo='P2'"));
    responder->clear();
    clicar(f.btnAprovar);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Orçamento possui itens na pendência,\n\rpor isso não pode ser aprovado!"));
    ASSERT_TRUE(f.pnlPendencia->isVisible());
    f.gridPendencia->selectRow(0);
    clicar(f.btExcluirItemPendencia);
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Deseja excluir PASTILHA DE FREIO\n\rda pendência, isso também o excluirá do orçamento! ?"));
    EXPECT_EQ(valor(QStringLiteral("select group_concat(codigo order by inc) from orcamentodetail")), QStringLiteral("P1,S2"));
    clicar(f.btnAprovar);
    EXPECT_EQ(f.orc.status->text(), QStringLiteral(" Status: Encaminhado para Serviço"));
    EXPECT_FALSE(f.btnAprovar->isEnabled());
    const int os = valor(QStringLiteral("select servico from orcamentomaster")).toInt();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Número da O.S criada %1").arg(os));
    EXPECT_EQ(valor(QStringLiteral("select qtdprevenda from produtos where codigo='P1'")), QStringLiteral("1.00"));

    // The order: discounts within and above the limits, the finishing date, "Finalizar O.S".
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtNRServico"));
    digitarEnter(QString::number(os));
    EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S em andamento"));
    // The header's dates are shown whole.
    for (QLineEdit* d : {f.orc.abertura, f.orc.data2, f.serv.abertura, f.serv.data2, f.dtEntrega})
        EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 10)
            << d->objectName().toStdString();
    sobrescrever(f.serv.descPecas, QStringLiteral("5.00"));     // 20 % of 25.00: above 10 %
    sobrescrever(f.serv.descServ, QStringLiteral("50.00"));     // 4 % of 1250.00: within 5 %
    EXPECT_EQ(f.serv.total->text(), QStringLiteral("1220.00"));
    // The finishing date typed as digits alone takes its slashes from the box.
    sobrescrever(f.serv.data2, QStringLiteral("14122026"));
    EXPECT_EQ(f.serv.data2->text(), QStringLiteral("14/12/2026"));
    responder->clear();
    responder->onDialog([](QDialog& d) { return liberar(d, QStringLiteral("errada")); });
    tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(responder->texts().mid(0, 2),
              (QStringList{QStringLiteral("Salvar Alterações?"), QStringLiteral("Desconto de peças maior que o permitido !")}));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Finalizar Ordem de Serviço %1 ?").arg(os));
    EXPECT_EQ(f.serv.descPecas->text(), QStringLiteral("2.50"));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, valordesconto from servicodetail order by inc")),
              (QStringList{QStringLiteral("P1 2.50"), QStringLiteral("S2 50.00")}));
    ASSERT_EQ(pagamentos.size(), 1u);
    const oficina::VendaServico& v = pagamentos[0];
    EXPECT_EQ(v.ordem, os);
    EXPECT_EQ(v.liquido.format(u"##0.00"), QStringLiteral("1222.50"));
    EXPECT_EQ(v.descontos.format(u"##0.00"), QStringLiteral("52.50"));
    EXPECT_EQ(v.bruto.format(u"##0.00"), QStringLiteral("1275.00"));
    EXPECT_EQ(v.valorServicos.format(u"##0.00"), QStringLiteral("1250.00"));
    EXPECT_EQ(v.descontoServicos.format(u"##0.00"), QStringLiteral("50.00"));
    EXPECT_EQ(v.vendedor, QStringLiteral("001"));
    EXPECT_EQ(v.nomeCliente, QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(vendasNoPagamento, (QStringList{QStringLiteral("P1 1.000 25.00 25.00 1 001 0 - Produto"),
                                              QStringLiteral("S2 1.000 1250.00 1250.00 1 001 1 - Servico")}));
    // Abandoned payment: the work rows are gone and the order stays open.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from vendas")), QStringLiteral("0"));
    EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S em andamento"));
}

// One rule on every road: the services discount of a quotation above its limit is released as the
// quotation is approved, and the order keeps the release: its saves and its finishing ask nothing more
// for that discount. A larger one is asked again, after the order's fields are checked.
TEST_F(T_FrmServicoTest, UmDescontoLiberadoUmaVezEmTodosOsCaminhos)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into orcamentomaster (numero, codigofilial, vendedor, codigocliente, nomecliente,"
                          " dataabertura, vencimento, item, situacao) values (40, '00001', '001', '7', 'MARIA SILVA',"
                          " '2026-12-14', '2026-12-24', 'REVISAO', 0)"));
    c.exec(
        QStringLiteral("insert into orcamentodetail (numero, codigofilial, codigo, servico, tipo, quantidade,"
                       " valorunitario, subtotal) values (40, '00001', 'S2', 'REVISAO COMPLETA', 'S', 1, 1250, 1250)"));
    T_FrmServico f;
    testkit::mostrar(f);
    digitarEnter(QStringLiteral("40"));
    ASSERT_EQ(f.NrOrcamento(), 40);
    sobrescrever(f.orc.descServ, QStringLiteral("100.00")); // 8 % of 1250.00: above 5 %
    responder->clear();
    responder->onDialog([](QDialog& d) { return liberar(d); });
    clicar(f.btnAprovar);
    const int os = valor(QStringLiteral("select servico from orcamentomaster")).toInt();
    ASSERT_GT(os, 0);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Encaminhar para Serviço?"),
                                               QStringLiteral("Desconto de serviços maior que o permitido !"),
                                               QStringLiteral("Número da O.S criada %1").arg(os)}));
    EXPECT_EQ(responder->dialogCount(), 1);
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', descservico, descservicoliberado) from servicomaster")),
              QStringLiteral("100.00|8.0000"));

    // The order: saved, then finished, with the discount released: no other release.
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    digitarEnter(QString::number(os));
    EXPECT_EQ(f.serv.descServ->text(), QStringLiteral("100.00"));
    sobrescrever(f.serv.data2, QStringLiteral("14122026"));
    responder->clear();
    clicar(f.serv.salvar);
    tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(responder->texts(),
              (QStringList{QStringLiteral("Salvar Alterações?"), QStringLiteral("Salvar Alterações?"),
                           QStringLiteral("Finalizar Ordem de Serviço %1 ?").arg(os)}));
    EXPECT_EQ(responder->dialogCount(), 1);
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(pagamentos[0].descontoServicos.format(u"##0.00"), QStringLiteral("100.00"));

    // A larger discount, on an order that lacks its work description: the field is said first, no release.
    sobrescrever(f.serv.descServ, QStringLiteral("150.00")); // 12 %
    clicarEm(f.serv.item1);
    f.serv.item1->selectAll();
    tecla(Qt::Key_Delete);
    responder->clear();
    clicar(f.serv.salvar);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Salvar Alterações?"),
                                               QStringLiteral("Não foi possível gravar a OS!\n\r") +
                                                   oficina::textoFaltando({oficina::Campo::Especificacao})}));
    EXPECT_EQ(responder->dialogCount(), 1);
    // Given again, the larger discount is asked for; refused, it is cut down to the limit.
    digitar(QStringLiteral("revisao"));
    responder->clear();
    responder->onDialog([](QDialog& d) { return liberar(d, QStringLiteral("errada")); });
    clicar(f.serv.salvar);
    ASSERT_GE(responder->texts().size(), 2);
    EXPECT_EQ(responder->texts().mid(0, 2),
              (QStringList{QStringLiteral("Salvar Alterações?"),
                           QStringLiteral("Desconto de serviços maior que o permitido !")}));
    EXPECT_EQ(responder->dialogCount(), 2);
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', descservico, descservicoliberado, item) from servicomaster")),
              QStringLiteral("62.50|8.0000|REVISAO"));
}

// The order's save that follows an item added or deleted holds the discounts by the same rule as "Salvar":
// its fields first (no release asked for a save that is refused), then a release asked once for the
// discount, again only when the discount grows past it.
TEST_F(T_FrmServicoTest, ItemAdicionadoOuExcluidoGravaODescontoPelaMesmaRegra)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update senhas set excluiritemos='S' where operador='ANA'"));
    const int os = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate(2026, 12, 14));
    c.exec(QStringLiteral("update servicomaster set vendedor='001', codigocliente='7', nomecliente='MARIA SILVA', "
                          "ip='', usuarioip=''"));
    c.exec(QStringLiteral("insert into servicodetail (numero, codigo, servico, tipo, quantidade, valorunitario, "
                          "subtotal, codigofilial) values (:n, 'S2', 'REVISAO COMPLETA', 'S', 1, 1250, 1250, '00001')"),
           {{QStringLiteral("n"), os}});
    T_FrmServico f;
    abrirOrdem(f, os);
    ASSERT_EQ(f.NrServico(), os);
    sobrescrever(f.serv.descServ, QStringLiteral("150.00")); // 12 % of 1250.00: above 5 %
    const QString cabecalho =
        QStringLiteral("select concat_ws('|', descservico, descservicoliberado, totalservicos, totalpecas, item) "
                       "from servicomaster");
    // The windows other than messages shown since the last call (the item dialogs, the releases).
    int vistos = 0;
    const auto novasJanelas = [&] {
        const int n = responder->dialogCount() - vistos;
        vistos = responder->dialogCount();
        return n;
    };

    // A service added to an order without its work description: the field is said, no release asked.
    responder->clear();
    responder->onDialog([](QDialog& d) {
        auto& s = dynamic_cast<T_FrmServicosAddServico&>(d);
        testkit::mostrar(s);
        digitarEnter(QStringLiteral("S1"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        clicar(s.BitBtn1);
        clicar(s.BitBtn2);
        return s.result();
    });
    tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Confirma?"),
                                               QStringLiteral("Não foi possível gravar a OS!\n\r") +
                                                   oficina::textoFaltando({oficina::Campo::Especificacao})}));
    EXPECT_EQ(novasJanelas(), 1);
    EXPECT_EQ(valor(cabecalho), QStringLiteral("0.00|0.0000|0.00|0.00|"));

    // Given, a part added: 150.00 of 1290.00 asks the release, granted; the order keeps it and the shares.
    clicarEm(f.serv.item1);
    digitar(QStringLiteral("revisao"));
    responder->clear();
    responder->onDialog([](QDialog& d) {
        auto& p = dynamic_cast<T_FrmServicoAddPeca&>(d);
        testkit::mostrar(p);
        clicarEm(p.txtCodigo);
        digitarEnter(QStringLiteral("p1"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        clicar(p.BitBtn1);
        clicar(p.BitBtn2);
        return p.result();
    });
    responder->onDialog([](QDialog& d) { return liberar(d); });
    tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Confirma item?"),
                                               QStringLiteral("Desconto de serviços maior que o permitido !")}));
    EXPECT_EQ(novasJanelas(), 2);
    EXPECT_EQ(valor(cabecalho), QStringLiteral("150.00|11.6279|1290.00|25.00|REVISAO"));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, valordesconto from servicodetail order by tipo, inc")),
              (QStringList{QStringLiteral("P1 0.00"), QStringLiteral("S2 145.35"), QStringLiteral("S1 4.65")}));

    // Saved again: that discount asks nothing more.
    responder->clear();
    clicar(f.serv.salvar);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Salvar Alterações?")});
    EXPECT_EQ(novasJanelas(), 0);

    // The 40.00 service deleted: 150.00 of 1250.00 is past the release, asked again; refused, it is cut
    // down to the limit.
    ASSERT_EQ(f.serv.modelo->dataSet().field(2, QStringLiteral("codigo")).asString(), QStringLiteral("S1"));
    responder->clear();
    responder->onDialog([](QDialog& d) { return liberar(d, QStringLiteral("errada")); });
    testkit::escolherNoMenuDaLinha(f.serv.grid, 2, QStringLiteral("Excluir Item"));
    ASSERT_GE(responder->texts().size(), 2);
    EXPECT_EQ(responder->texts().mid(0, 2), (QStringList{QStringLiteral("Deseja excluir TROCA DE OLEO ?"),
                                                         QStringLiteral("Desconto de serviços maior que o permitido !")}));
    EXPECT_EQ(novasJanelas(), 1);
    EXPECT_EQ(f.serv.descServ->text(), QStringLiteral("62.50"));
    EXPECT_EQ(valor(cabecalho), QStringLiteral("62.50|11.6279|1250.00|25.00|REVISAO"));
}

TEST_F(T_FrmServicoTest, RecusasComSuasMensagens)
{
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    tecla(Qt::Key_C, Qt::AltModifier);
    const int os = f.NrServico();
    ASSERT_GT(os, 0);
    Connection& c = testkit::db();
    struct Caso {
        std::function<void()> preparar;
        QString mensagem;
    };
    const Caso casos[] = {
        {[&] { f.serv.vendedor->setEditText(QString()); }, QStringLiteral("Selecione um vendedor !!")},
        {[&] { f.serv.vendedor->setEditText(QStringLiteral("001 JOAO")); }, QStringLiteral("Não é possível finalizar O.S. zerada !!")},
        {[&] {
             c.exec(QStringLiteral("insert into servicodetail (numero, codigo, servico, tipo, quantidade, valorunitario, "
                                   "subtotal, codigofilial) values (:n, 'S1', 'TROCA', 'S', 1, 40, 40, '00001')"),
                    {{QStringLiteral("n"), os}});
             f.AbreDetalheServico();
             c.exec(QStringLiteral("update senhas set controleproducaoos='S' where operador='ANA'"));
             c.exec(QStringLiteral("insert into funcionarios (nome, codigofilial) values ('CARLOS LIMA', '00001')"));
         },
         QStringLiteral("Informe os produtores dos serviços na O.S!")},
        {[&] { c.exec(QStringLiteral("update senhas set controleproducaoos='N' where operador='ANA'")); },
         QStringLiteral("Por favor preencher a data de finalização!")},
        {[&] {
             f.serv.data2->setText(QStringLiteral("14/12/2026"));
             f.serv.descPecas->setText(QStringLiteral("1.00")); // a parts discount on an order without parts
             f.serv.nomeCliente->setText(QStringLiteral("MARIA"));
             f.serv.item1->setText(QStringLiteral("TROCA"));
         },
         QStringLiteral("Não há peças nesta O.S para o desconto de peças !")},
        {[&] {
             f.serv.descPecas->setText(QStringLiteral("0.00"));
             responder->answer(false); // "Não" to "Salvar Alterações?" stops the finishing
         },
         QStringLiteral("Salvar Alterações?")},
    };
    for (const Caso& k : casos) {
        k.preparar();
        responder->clear();
        clicar(f.btnFinalizaServ);
        EXPECT_EQ(responder->lastText(), k.mensagem);
        EXPECT_TRUE(pagamentos.empty());
    }
    // Closed in the database while the screen still shows it open: the save is refused.
    c.exec(QStringLiteral("update servicomaster set situacao=1"));
    responder->clear();
    clicar(f.btnFinalizaServ);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Não foi possível gravar a OS!\n\rA O.S %1 já foi encerrada.").arg(os));
    EXPECT_TRUE(pagamentos.empty());
    EXPECT_EQ(valor(QStringLiteral("select nomecliente from servicomaster")), QString());
}

TEST_F(T_FrmServicoTest, OutraEstacaoVeQuemTemODocumento)
{
    Connection& c = testkit::db();
    const int orc = oficina::criarDocumento(c, sessao(), oficina::Tipo::Orcamento, QDate(2026, 12, 14));
    c.exec(QStringLiteral("update orcamentomaster set ip='10.0.0.2', usuarioip='BETO'"));
    T_FrmServico f;
    testkit::mostrar(f);
    digitarEnter(QString::number(orc));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Este Orçamento está sendo alterado por BETO em outro computador!"));
    EXPECT_EQ(f.NrOrcamento(), 0);
    EXPECT_TRUE(f.orc.numero->isEnabled());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtNROrcamento"));
    digitar(QString::number(orc));
    clicar(f.orc.liberar);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Somente BETO, pode liberar este orcamento no computador que foi aberto primeiro"));
    EXPECT_EQ(valor(QStringLiteral("select ip from orcamentomaster")), QStringLiteral("10.0.0.2"));
}

TEST_F(T_FrmServicoTest, GradeFiltraPeloComecoEDevolveAPrimeiraLinha)
{
    Connection& c = testkit::db();
    for (int i = 1; i <= 200; ++i)
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', :c, :n)"),
               {{QStringLiteral("c"), QString::number(i + 100)}, {QStringLiteral("n"), QStringLiteral("V%1").arg(i)}});
    T_frmGP gp;
    gp.SQL = QStringLiteral("select codigo, nome from vendedores where codigofilial=:f order by id");
    gp.parametros = {{QStringLiteral("f"), QStringLiteral("00001")}};
    gp.campo[1] = QStringLiteral("codigo");
    gp.tit[1] = QStringLiteral("Código");
    gp.atv[1] = true;
    gp.campo[2] = QStringLiteral("nome");
    gp.tit[2] = QStringLiteral("Nome");
    gp.atv[2] = true;
    testkit::mostrar(gp);
    EXPECT_EQ(gp.linhasMostradas(), 150);
    digitar(QStringLiteral("12"));
    EXPECT_EQ(gp.linhasMostradas(), 10); // 120 .. 129
    gp.escolherColuna(1);
    EXPECT_EQ(gp.linhasMostradas(), 10); // the grid is filtered again only when the text changes
    tecla(Qt::Key_F10);
    EXPECT_EQ(gp.linhasMostradas(), 150);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(gp.Ret[1], QStringLiteral("001"));
    EXPECT_EQ(gp.Ret[2], QStringLiteral("JOAO"));
}

} // namespace oficinatest

namespace oficinatest {

// "Finalizar O.S" for an operator who must name the producers: the service line's producer is picked
// from the branch's employees through the items' pop-up menu, then the order goes to the cash desk. A
// shop without employees finishes without producers.
// No service type registered in the branch: the picker is not shown empty; the message says where
// service types are registered.
TEST_F(T_FrmServicoTest, SemTiposDeServicoDizOndeCadastrar)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("delete from servicos"));
    const int os = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate(2026, 12, 14));
    c.exec(QStringLiteral("update servicomaster set ip='', usuarioip=''"));
    T_FrmServico f;
    abrirOrdem(f, os);
    ASSERT_EQ(f.NrServico(), os);
    int dialogos = 0;
    responder->onDialog([&](QDialog& d) {
        auto& s = dynamic_cast<T_FrmServicosAddServico&>(d);
        testkit::mostrar(s);
        dialogos = responder->dialogCount();
        tecla(Qt::Key_Return); // empty code: the list
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCodigo"));
        dialogos = responder->dialogCount() - dialogos;
        clicar(s.BitBtn2);
        return s.result();
    });
    tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(dialogos, 0); // no empty picker
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Nenhum tipo de serviço cadastrado nesta filial !\r\rCadastre-o em 1 - Arquivos > "
                             "E - Módulo de Serviços > Tipo de Serviços, importando um produto do tipo serviço do "
                             "cadastro de produtos."));
}

TEST_F(T_FrmServicoTest, ProdutorAtribuidoPeloMenuDaLinhaEOrdemFinalizada)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update senhas set controleproducaoos='S', atribuirfuncionarioos='S' where operador='ANA'"));
    c.exec(QStringLiteral("insert into funcionarios (nome, codigofilial) values ('CARLOS LIMA', '00001'), "
                          "('BRUNO', '00001'), ('OUTRA FILIAL', '00002')"));
    const int os = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate(2026, 12, 14));
    c.exec(QStringLiteral("update servicomaster set vendedor='001', nomecliente='MARIA SILVA', item='TROCA', ip='', "
                          "usuarioip=''"));
    c.exec(QStringLiteral("insert into servicodetail (numero, codigo, servico, tipo, quantidade, valorunitario, "
                          "subtotal, codigofilial, funcionario) values (:n, 'P1', 'FILTRO DE OLEO', 'P', 1, 25, 25, "
                          "'00001', ''), (:n, 'S1', 'TROCA DE OLEO', 'S', 1, 40, 40, '00001', '')"),
           {{QStringLiteral("n"), os}});
    T_FrmServico f;
    abrirOrdem(f, os);
    ASSERT_EQ(f.NrServico(), os);
    ASSERT_EQ(f.serv.grid->model()->rowCount(), 2);
    // A service code that does not exist is not added.
    responder->onDialog([](QDialog& d) {
        auto& s = dynamic_cast<T_FrmServicosAddServico&>(d);
        testkit::mostrar(s);
        digitarEnter(QStringLiteral("ZZ9"));
        clicar(s.BitBtn1);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCodigo"));
        clicar(s.BitBtn2);
        return s.result();
    });
    tecla(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(responder->texts().contains(QStringLiteral(
        "Serviço \"ZZ9\" não cadastrado. Deixe o código vazio e tecle Enter para escolher na lista.")))
        << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from servicodetail where codigo='ZZ9'")), QStringLiteral("0"));
    // On a part: refused.
    testkit::escolherNoMenuDaLinha(f.serv.grid, 0, QStringLiteral("Atribuir serviço a funcionário..."));
    EXPECT_EQ(responder->lastText(), QStringLiteral("O ítem selecionado não é um serviço"));
    // On the service: the employees of the branch by first name; "CARLOS " chosen with the mouse.
    QStringList lista;
    responder->onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<T_FrmServicoProdutor&>(d);
        testkit::mostrar(p);
        for (int i = 0; i < p.cboFuncionario->count(); ++i)
            lista << p.cboFuncionario->itemText(i);
        testkit::escolherComMouse(p.cboFuncionario, QStringLiteral("CARLOS"));
        responder->answer(true); // "Confirma a atribuição deste serviço ao funcionário?"
        clicar(p.btAtribuir);
        return p.result();
    });
    testkit::escolherNoMenuDaLinha(f.serv.grid, 1, QStringLiteral("Atribuir serviço a funcionário..."));
    EXPECT_EQ(lista, (QStringList{QStringLiteral("BRUNO"), QStringLiteral("CARLOS ")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, funcionario from servicodetail order by codigo")),
              (QStringList{QStringLiteral("P1 "), QStringLiteral("S1 CARLOS ")}));
    EXPECT_EQ(f.serv.modelo->dataSet().field(1, QStringLiteral("funcionario")).asString(), QStringLiteral("CARLOS "));

    // Finished: the order goes to the payment screen.
    sobrescrever(f.serv.data2, QStringLiteral("14/12/2026"));
    responder->clear();
    responder->setDefaultAnswer(true);
    tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(responder->texts().contains(QStringLiteral("Informe os produtores dos serviços na O.S!")));
    ASSERT_EQ(pagamentos.size(), 1u) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pagamentos[0].ordem, os);

    // A shop without employees: the producers are not demanded.
    c.exec(QStringLiteral("delete from funcionarios"));
    c.exec(QStringLiteral("update servicodetail set funcionario=''"));
    responder->clear();
    tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(responder->texts().contains(QStringLiteral("Informe os produtores dos serviços na O.S!")));
    EXPECT_EQ(pagamentos.size(), 2u) << responder->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace oficinatest

namespace oficinatest {

// The window keeps its width as it is used: the delivery button a manager sees on the "Serviços" page
// and the operator and document of a finished order have their room from the start.
TEST_F(T_FrmServicoTest, AJanelaNaoAlargaAoSerUsada)
{
    glb_operador = QStringLiteral("GERENTE");
    Connection& c = testkit::db();
    const int os = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate(2026, 12, 14));
    c.exec(QStringLiteral("update servicomaster set situacao=1, fechadopor='OPERADOR10', documento=1234567"));
    T_FrmServico f;
    testkit::mostrar(f);
    const int largura = f.width();
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    digitarEnter(QString::number(os));
    EXPECT_TRUE(f.btnGravarEntrega->isVisible());
    EXPECT_EQ(f.lblOp->text(), QStringLiteral("Op.: OPERADOR10"));
    EXPECT_EQ(f.lblDoc->text(), QStringLiteral("Doc: 1234567"));
    testkit::aguardar();
    EXPECT_EQ(f.width(), largura);
    EXPECT_LE(f.frameGeometry().width(), 1366);
}

} // namespace oficinatest
