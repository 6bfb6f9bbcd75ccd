// The counter sale driven as a person does: a seller picked, three items keyed (one at 10 % discount,
// one in packages, one of a class with differentiated rates answering the dialog), delivery data
// confirmed, an instalment table with a down payment chosen, and the payment screen records the sale;
// in pre-sale mode the same keys save a pre-sale. Then the refusals with their messages, the fiscal
// printer's tape of models 1 and 6, and an item the printer refuses left unrecorded at the counter sale.

#include "app/Telas.h"
#include "core/access/Access.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/Servicos.h"
#include "pos/tests/PosTestSupport.h"
#include "printing/Servicos.h"
#include "platform/ui/Form.h"
#include "products/Servicos.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_FrmPedido1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace testkit;

class VendaBalcaoJanela : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "vendedores", "juros", "classefiscal",
                     "contprevendas", "vendaprevenda", "caixaprevenda", "auditoria", "clientes"});
        c.exec(QStringLiteral("update senhas set vendprevenda='S', vendaatacado='S', venitenscodigoduplos='S', "
                              "codigovendedor='000' where operador='ANA'"));
        c.exec(QStringLiteral("update filiais set estado='PE'"));
        c.exec(
            QStringLiteral("update configfinanc set mostrarprecoatacado='S', EmitirNF_e='S', "
                           "abaterestoqueprevenda='S', fatmaiordesvenda=50, PerClasse='N' where codigofilial='00001'"));
        config::carregarConfigFinanc(glb_filial);
        configurarEcf('0');
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'PEDRO'), "
                              "('00001', '002', 'PAULA')"));
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, precovenda, precoatacado, custo, quantidade, "
            "unidade, unidembalagem, embalagem, icms, tributacao, codigofiscal) values "
            "('100', '00001', 'CANETA AZUL', 9.99, 0, 1, 100, 'UN', '', 1, 17, '00', ''), "
            "('200', '00001', 'REFRIGERANTE', 3, 30, 1, 500, 'UN', 'CX', 12, 17, '00', ''), "
            "('300', '00001', 'VINHO TINTO', 20, 0, 5, 100, 'UN', '', 1, 17, '00', '010')"));
        c.exec(QStringLiteral("insert into classefiscal (codigo, descricao, UsarICMSDiferenciado, ICMSEstadoPJ, "
                              "ICMSEstadoPF, ICMSOutroEstadoPJ, ICMSOutroEstadoPF, tributacaoEstado, "
                              "tributacaoForaEstado, reducao, reducaoforaEstado) values ('010', 'BEBIDAS', 'S', 18, "
                              "17, 12, 7, '00', '20', 0, 10)"));
        app::instalarServicosPdv();
        printing::servicos().imprimirRecibo = [](const QString&, const printing::DadosRecibo&) {};
        documentos::telasExternas().escolherTabelaJuros = [this](QWidget*) { return tabela; };
        tabela.numero = QStringLiteral("1");
        tabela.descricao = QStringLiteral("4X");
        tabela.juros = Currency::fromUnits(2);
        tabela.parcelas = 4;
        tabela.entradamaiorigualparcela = QStringLiteral("N");
        c.exec(QStringLiteral("insert into juros (codigofilial, numero, descricao, parcelas, juros) values "
                              "('00001', '1', '4X', 4, 2)"));
    }
    void TearDown() override
    {
        documentos::telasExternas().escolherTabelaJuros = nullptr;
        PosTest::TearDown();
    }

    // Types a text into the focused field and presses Enter.
    static void campo(const QString& texto)
    {
        QWidget* f = focado();
        if (auto* e = qobject_cast<QLineEdit*>(f))
            e->selectAll();
        digitarEnter(texto);
    }
    // A code, a quantity and a discount, each with Enter, and Enter on the price when there is no discount.
    static void item(const char* codigo, const char* quantidade, const char* desconto)
    {
        campo(QString::fromLatin1(codigo));
        campo(QString::fromLatin1(quantidade));
        campo(QString::fromLatin1(desconto));
        if (QString::fromLatin1(desconto) == QLatin1String("0"))
            tecla(Qt::Key_Return);
    }
    // The differentiated-rate dialog answered with the given buyer (0 to 3).
    void responderAliquota(int escolha)
    {
        responder->onDialog([escolha](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("T_frmAliquotaDif"));
            mostrar(d);
            const QList<QRadioButton*> opcoes = d.findChildren<QRadioButton*>();
            if (escolha > 0)
                clicar(opcoes.value(escolha));
            clicar(d, QStringLiteral("Confirma"));
            return d.result();
        });
    }
    // The payment screen paid in cash with what it is due; the fields it was handed are checked.
    void pagarEmDinheiro(QString* vistos)
    {
        responder->onDialog([vistos](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("_PDV3"));
            mostrar(d);
            auto* dinheiro = d.findChild<QLineEdit*>(QStringLiteral("dinheiro"));
            auto* nome = d.findChild<QLineEdit*>(QStringLiteral("txtnomecliente"));
            auto* total = d.findChild<QLabel*>(QStringLiteral("lblTotal"));
            *vistos = total->text() + QLatin1Char(' ') + dinheiro->text() + QLatin1Char(' ') + nome->text();
            EXPECT_EQ(nomeFocado(), QStringLiteral("dinheiro"));
            campo(total->text());
            return d.result();
        });
    }
    QStringList linhas(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }

    balcao::TabelaJuros tabela;
    Connection& c = testkit::db();
};

TEST_F(VendaBalcaoJanela, ASaleKeyedFinishedAndRecordedAndTheSameKeysSaveAPreSale)
{
    for (const bool preVenda : {false, true}) {
        SCOPED_TRACE(preVenda ? "pre-venda" : "venda");
        clearTables({"vendas", "vendascupom", "contdocs", "venda", "caixa", "contprevendas", "vendaprevenda"});
        T_FrmPedido1 w;
        w.preVenda = preVenda;
        mostrar(w);
        EXPECT_EQ(w.Label34->text(),
                  preVenda ? QStringLiteral("PRÉ-VENDAS - NFe") : QStringLiteral("V E N D A   ( NFe )"));
        // No seller of the operator: the seller box first.
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtvendedor"));
        campo(QStringLiteral("1"));
        EXPECT_EQ(w.txtvendedor->currentText(), QStringLiteral("001 PEDRO"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

        // 1. Three pens at 10 %: recorded when the discount is left.
        item("100", "3", "10");
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        // 2. Three packages of twelve: a quantity of 0 opens the packages.
        campo(QStringLiteral("200"));
        campo(QStringLiteral("0"));
        ASSERT_TRUE(w.pnlAtacado->isVisible());
        EXPECT_EQ(nomeFocado(), QStringLiteral("qtdAtacado"));
        campo(QStringLiteral("3"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtdesc"));
        campo(QStringLiteral("0"));
        EXPECT_EQ(w.txtpreco->text(), QStringLiteral("30.00"));
        tecla(Qt::Key_Return);
        // 3. A wine of a class with differentiated rates: a person from another state.
        responderAliquota(3);
        item("300", "1", "0");
        EXPECT_EQ(w.txtsoma->text(), QStringLiteral("136.98")); // 26.98 + 90.00 + 20.00
        EXPECT_EQ(linhas("select nrcontrole, codigo, quantidade, preco, descontoperc, descontovalor, total, "
                         "embalagem, unidade, icms, tributacao, percentualRedBaseCalcICMS, vendedor from vendas "
                         "order by nrcontrole"),
                  (QStringList{QStringLiteral("1 100 3.00000 8.99000 10.00 1.00 26.98 1 UN 17 00 0.00 001"),
                               QStringLiteral("2 200 3.00000 30.00000 0.00 0.00 90.00 12 CX 17 00 0.00 001"),
                               QStringLiteral("3 300 1.00000 20.00000 0.00 0.00 20.00 1 UN 7 20 10.00 001")}));
        EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos where codigo in ('100','200','300') order by "
                         "codigo"),
                  (QStringList{QStringLiteral("100 3.00"), QStringLiteral("200 36.00"), QStringLiteral("300 1.00")}));

        // Delivery data.
        clicar(w, QStringLiteral("Obs. / Endereço de entrega"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtrecebedor"));
        digitar(QStringLiteral("joao"));
        clicarEm(w.txtendent);
        digitar(QStringLiteral("RUA DAS FLORES"));
        clicar(w, QStringLiteral("OK"));
        EXPECT_FALSE(w.Panel5->isVisible());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

        // Finishing: PgUp, a down payment of 20.00 not counted as an instalment, the table of 4 at 2 %.
        tecla(Qt::Key_PageUp);
        ASSERT_TRUE(w.pnljuros->isVisible());
        EXPECT_FALSE(w.pnlEntrada->isEnabled());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtentrada"));
        digitar(QStringLiteral("20"));
        responder->answer(false); // "Diminuir a entrada das parcelas  ? "
        clicar(w, QStringLiteral("Calcular Juros"));
        // p = ((136.98 + 116.98 x 0.02) / 136.98 - 1) x 100 = 1.708; each price rises by it, to the cent.
        EXPECT_EQ(linhas("select codigo, preco, total from vendas order by nrcontrole"),
                  (QStringList{QStringLiteral("100 9.14000 27.42"), QStringLiteral("200 30.51000 91.53"),
                               QStringLiteral("300 20.34000 20.34")}));
        EXPECT_EQ(w.lblparcel->text(), QStringLiteral("4 x 29.82")); // (139.29 - 20) / 4
        QString vistos;
        pagarEmDinheiro(&vistos);
        responder->setDefaultAnswer(false); // no receipt
        clicar(w, QStringLiteral("Confirmar"));
        EXPECT_EQ(vistos, QStringLiteral("139.29 20.00 ")); // the amount due, the down payment proposed
        EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{QStringLiteral("0")});
        if (preVenda) {
            EXPECT_EQ(linhas("select valor, vendedor, responsavelreceber, enderecoentrega from contprevendas"),
                      QStringList{QStringLiteral("139.2900 001 JOAO RUA DAS FLORES")});
            EXPECT_EQ(linhas("select count(*), sum(total) from vendaprevenda"),
                      QStringList{QStringLiteral("3 139.29")});
            EXPECT_EQ(linhas("select count(*) from contdocs"), QStringList{QStringLiteral("0")});
        } else {
            EXPECT_EQ(linhas("select total, vendedor, responsavelreceber, enderecoentrega from contdocs"),
                      QStringList{QStringLiteral("139.29 001 JOAO RUA DAS FLORES")});
            EXPECT_EQ(linhas("select count(*), sum(total) from venda"), QStringList{QStringLiteral("3 139.29")});
        }
        // The screen is back at entry, empty, its delivery fields cleared.
        EXPECT_EQ(w.txtsoma->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(w.txtrecebedor->text().isEmpty());
        EXPECT_FALSE(w.pnljuros->isVisible());
        responder->setDefaultAnswer(true);
        w.close();
    }
}

// Items on the fiscal printer: model 1 takes the additional description whole and a refused item is
// not recorded, with the printer's message; model 6 gets the item's discount after the item.
TEST_F(VendaBalcaoJanela, ItemsOnThePrinterTapeAndARefusedItemLeavesNoRow)
{
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, "
                          "unidade, icms, tributacao, ativacompdesc) values ('400', '00001', 'CELULAR X', 500, 100, "
                          "10, 'UN', 17, '00', 'S')"));
    c.exec(QStringLiteral("update senhas set codigovendedor='002' where operador='ANA'"));
    {
        configurarEcf('1');
        bematech().reset();
        AbrirPortaECF(fiscal::impressora());
        T_FrmPedido1 w;
        mostrar(w);
        EXPECT_TRUE(w.Chkopcao->isChecked());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo")); // the operator's seller is taken
        campo(QStringLiteral("400"));
        ASSERT_TRUE(w.pnlCompDesc->isVisible());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc2"));
        digitar(QStringLiteral("MARIA"));
        clicar(w, QStringLiteral("Confirmar"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
        campo(QStringLiteral("1"));
        campo(QStringLiteral("0"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("001 400 CELULAR X Nom/Raz: MARIA  MSISDN:")))
            << bematech().tapeText().toStdString();
        // The next item meets a rate the printer refuses: no row, the printer's message.
        bematech().falhas().codigoForcado = -3;
        bematech().falhas().vezesForcado = 1;
        responder->clear();
        item("100", "1", "0");
        EXPECT_EQ(linhas("select nrcontrole, codigo, vendedor, total from vendas"),
                  QStringList{QStringLiteral("1 400 002 500.00")});
        EXPECT_TRUE(responder->texts().contains(QStringLiteral("Alíquota não programada !")))
            << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        bematech().falhas() = devices::Falhas();
    }
    {
        clearTables({"vendas", "vendascupom"});
        configurarEcf('6');
        devices::SimulatedFiscalPrinter& epson = devices::fiscalPrinter(devices::Vendor::Epson);
        epson.reset();
        AbrirPortaECF(fiscal::impressora());
        T_FrmPedido1 w;
        mostrar(w);
        item("100", "3", "10");
        ASSERT_EQ(epson.itens().size(), 1u);
        EXPECT_TRUE(epson.tapeText().contains(QStringLiteral("desconto item 001"))) << epson.tapeText().toStdString();
        // The row keeps the item-entry rule: 29.97 less 2.99.
        EXPECT_EQ(linhas("select preco, descontovalor, total from vendas"),
                  QStringList{QStringLiteral("8.99000 1.00 26.98")});
    }
}

// The pre-sale window ("Pré-Venda NFe") checks a service's slot against the printer before its coupon
// opens, on every maker: with "ISS %" at a slot the printer lacks the cashier is told what to set, no
// coupon opens and "Sair" leaves none behind; with the slot set right the same service opens the coupon.
TEST_F(VendaBalcaoJanela, APreSaleServiceInASlotThePrinterLacksOpensNoCouponOnAnyMaker)
{
    c.exec(QStringLiteral("update senhas set codigovendedor='001', vendecfprevenda='S' where operador='ANA'"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, "
                          "unidade, icms, tributacao, tipo) values ('S1', '00001', 'MAO DE OBRA', 50, 0, 100, 'UN', 5, "
                          "'00', '1 - Servico')"));
    for (const auto& [modelo, vendor] : postest::fabricantes()) {
        SCOPED_TRACE(std::string(1, modelo));
        clearTables({"vendas", "vendascupom"});
        configurarEcf(modelo);
        c.exec(QStringLiteral("update ecf set aliquotaiss='09' where id=:id"), {{QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        devices::SimulatedFiscalPrinter& p = devices::fiscalPrinter(vendor);
        p.reset();
        AbrirPortaECF(fiscal::impressora());
        responder->clear();
        {
            T_FrmPedido1 w;
            w.preVenda = true;
            mostrar(w);
            item("S1", "1", "0");
            EXPECT_TRUE(linhas("select codigo from vendas").isEmpty());
            EXPECT_EQ(p.coo(), 0) << p.tapeText().toStdString();
            ASSERT_FALSE(responder->texts().isEmpty());
            EXPECT_TRUE(responder->texts().front().startsWith(
                QStringLiteral("A impressora fiscal não tem a alíquota do item na posição 09 !\r\rItem S1 MAO DE "
                               "OBRA: CST 00, ISS 5%; a impressora tem ali nenhuma alíquota.")))
                << responder->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
            clicar(w.bitsair);
        }
        EXPECT_EQ(p.documento(), devices::Documento::Nenhum);
        const QString certa = modelo == '6' ? QStringLiteral("SA") : QStringLiteral("07");
        c.exec(QStringLiteral("update ecf set aliquotaiss=:s where id=:id"),
               {{QStringLiteral("s"), certa}, {QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        responder->clear();
        {
            T_FrmPedido1 w;
            w.preVenda = true;
            mostrar(w);
            item("S1", "1", "0");
            EXPECT_EQ(linhas("select codigo from vendas"), QStringList{QStringLiteral("S1")})
                << responder->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(p.coo(), 1);
            ASSERT_EQ(p.itens().size(), 1u);
            EXPECT_EQ(p.itens().front().aliquota, certa);
        }
        CancelarCupomFiscal(fiscal::impressora());
        FecharPortaECF(fiscal::impressora());
    }
}

// The first item the printer refuses once its coupon is open (the paper ended): the empty coupon the
// printer cannot cancel either is kept as the sale's, so the next item, with paper, goes on in it
// instead of meeting a coupon nobody knows of.
TEST_F(VendaBalcaoJanela, AFirstItemRefusedAfterTheCouponOpenedLeavesNoUnknownCoupon)
{
    c.exec(QStringLiteral("update senhas set codigovendedor='001' where operador='ANA'"));
    configurarEcf('1');
    bematech().reset();
    T_FrmPedido1 w;
    mostrar(w);
    // The paper ends after the coupon's heading.
    bematech().falhas().fimDePapelApos = 1;
    item("100", "1", "0");
    EXPECT_TRUE(linhas("select codigo from vendas").isEmpty());
    EXPECT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    bematech().falhas() = devices::Falhas();
    responder->clear();
    item("100", "1", "0");
    EXPECT_EQ(linhas("select codigo from vendas"), QStringList{QStringLiteral("100")})
        << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bematech().coo(), 1);
    EXPECT_EQ(bematech().itens().size(), 1u);
    CancelarCupomFiscal(fiscal::impressora());
}

// A product sold by grade: the grade list takes the focus and gives it back to the quantity, where the
// quantity typed replaces the "0.00" shown.
TEST_F(VendaBalcaoJanela, AQuantityTypedAfterTheGradeListReplacesTheZero)
{
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, "
                          "unidade, icms, tributacao, grade) values ('500', '00001', 'CAMISETA', 39.90, 10, 30, "
                          "'UN', 17, '00', 'Tamanho')"));
    const auto escolherGrade = produtos::servicos().escolherGrade;
    // The grade list: a window of its own with its search field, left with Esc on its first grade.
    produtos::servicos().escolherGrade = [](QWidget* pai, const QString&, const QString&) {
        ui::Form lista(pai);
        auto* procura = new QLineEdit(&lista);
        procura->setObjectName(QStringLiteral("procura"));
        lista.showModal();
        return QStringLiteral("P");
    };
    responder->onDialog([](QDialog& d) {
        mostrar(d);
        EXPECT_EQ(nomeFocado(), QStringLiteral("procura"));
        tecla(Qt::Key_Escape);
        return 0;
    });
    T_FrmPedido1 w;
    mostrar(w);
    campo(QStringLiteral("1"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    campo(QStringLiteral("500"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    digitarEnter(QStringLiteral("3")); // typed over what the field shows, as a person does
    campo(QStringLiteral("0"));
    tecla(Qt::Key_Return);
    produtos::servicos().escolherGrade = escolherGrade;
    EXPECT_EQ(linhas("select codigo, quantidade, total from vendas"),
              QStringList{QStringLiteral("500 3.00000 119.70")});
}

// The refusals of item entry and finishing, each with its message, leave nothing recorded.
TEST_F(VendaBalcaoJanela, RefusalsShowTheirMessagesAndRecordNothing)
{
    c.exec(QStringLiteral("update senhas set venitenscodigoduplos='N', codigovendedor='001' where operador='ANA'"));
    c.exec(QStringLiteral(
        "insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, unidade, icms, "
        "tributacao, situacao, aceitadesconto, descontomaximo) values "
        "('501', '00001', 'INATIVO', 5, 1, 10, 'UN', 17, '00', 'Inativo', 'S', 0), "
        "('502', '00001', 'SEM DESCONTO', 5, 1, 10, 'UN', 17, '00', 'Normal', 'N', 0), "
        "('503', '00001', 'DESCONTO 5', 5, 1, 10, 'UN', 17, '00', 'Normal', 'S', 5)"));
    struct Caso {
        const char* nome;
        std::function<void(T_FrmPedido1&)> teclas;
        const char* mensagem;
        int linhas; // work rows afterwards
    };
    const std::vector<Caso> casos = {
        {"code not found", [](T_FrmPedido1&) { campo(QStringLiteral("999")); }, "Produto por código não encontrado !",
         0},
        {"barcode only",
         [](T_FrmPedido1& w) {
             w.chkbarra->setChecked(true);
             campo(QStringLiteral("100"));
         },
         "Produto por código de barras não encontrado !", 0},
        {"inactive", [](T_FrmPedido1&) { campo(QStringLiteral("501")); }, "Não é possível vender um produto inativo !",
         0},
        {"repeated item",
         [](T_FrmPedido1&) {
             item("100", "1", "0");
             campo(QStringLiteral("100"));
         },
         "Item já incluído no pedido !", 1},
        {"no discount on the item", [](T_FrmPedido1&) { item("502", "1", "5"); }, "Item não aceita desconto ", 0},
        {"discount above the item's", [](T_FrmPedido1&) { item("503", "1", "8"); },
         "Atenção ANA!\rO desconto de '8.00'% é maior do que o permitido no produto, que é de '5.00'% !", 0},
        {"discount above the sale's", [](T_FrmPedido1&) { item("100", "1", "60"); },
         "Desconto de 60.00% não é permitido !!!\r\nDesconto máximo para venda é de 50.00% !", 0},
        {"value limit", [](T_FrmPedido1&) { item("800", "3", "0"); },
         "AtençãoANA O valor limite de venda por produto é de :'1000.00'!!!", 0},
        {"price below the catalogue's",
         [](T_FrmPedido1& w) {
             campo(QStringLiteral("100"));
             campo(QStringLiteral("1"));
             campo(QStringLiteral("0"));
             EXPECT_EQ(nomeFocado(), QStringLiteral("txtpreco"));
             campo(QStringLiteral("5"));
             EXPECT_EQ(w.txtpreco->text(), QStringLiteral("9.99")); // the release was refused
         },
         "Valor do produto menor que o do cadastro !!", 0},
        {"down payment above the total",
         [](T_FrmPedido1& w) {
             item("100", "1", "0");
             tecla(Qt::Key_PageUp);
             digitar(QStringLiteral("50"));
             clicarEm(w.cboclasse->isVisible() ? static_cast<QWidget*>(w.cboclasse) : w.txtentrada);
             clicar(w, QStringLiteral("Cancela"));
         },
         "Entrada maior que valor da compra !", 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        clearTables({"vendas", "vendascupom"});
        responder->clear();
        T_FrmPedido1 w;
        mostrar(w);
        EXPECT_FALSE(w.chkitem->isEnabled());
        caso.teclas(w);
        EXPECT_TRUE(responder->texts().contains(QString::fromUtf8(caso.mensagem)))
            << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{QString::number(caso.linhas)});
        w.close();
    }
}

// A shop with no seller: the refusal says where sellers are registered.
TEST_F(VendaBalcaoJanela, SemVendedorCadastradoDizOndeCadastrar)
{
    c.exec(QStringLiteral("delete from vendedores"));
    T_FrmPedido1 w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtvendedor"));
    clicarEm(w.txtcodigo);
    item("100", "1", "0");
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Escolha um vendedor!\r\rNenhum vendedor cadastrado nesta filial: cadastre-o em 1 - "
                             "Arquivos > 3 - Vendedores e associe-o ao operador em 4 - Gerência > 8 - Operadores."));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtvendedor"));
    EXPECT_EQ(linhas("select count(*) from caixa"), QStringList{"0"});
}

// A manager discount released by a supervisor: its audit row, and the payment screen collects the total
// less the discount with the discount fixed. A differentiated-rate dialog closed untouched is "PJE".
TEST_F(VendaBalcaoJanela, ManagerDiscountReleasedAndHandedToThePaymentScreen)
{
    c.exec(QStringLiteral("update senhas set codigovendedor='001' where operador='ANA'"));
    c.exec(QStringLiteral("insert into senhas (operador, senha, vendescontogerencial) values ('SUPER', :s, 'S')"),
           {{QStringLiteral("s"), acesso::hashSenha(QStringLiteral("sup123"))}});
    c.exec(QStringLiteral("update produtos set precovenda=80 where codigo='300'"));
    T_FrmPedido1 w;
    mostrar(w);
    responder->onDialog([](QDialog& d) {
        d.reject(); // the close box, nothing touched
        return d.result();
    });
    item("300", "1", "0");
    item("100", "1", "0");
    EXPECT_EQ(linhas("select codigo, icms, tributacao from vendas order by nrcontrole"),
              (QStringList{QStringLiteral("300 18 00"), QStringLiteral("100 17 00")}));
    EXPECT_EQ(w.txtsoma->text(), QStringLiteral("89.99"));

    clicar(w, QStringLiteral("Desconto Gerencial"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdescger"));
    digitar(QStringLiteral("9.99"));
    responder->onDialog([](QDialog& d) {
        mostrar(d);
        digitarEnter(QStringLiteral("SUPER"));
        digitarEnter(QStringLiteral("sup123"));
        tecla(Qt::Key_Return);
        return d.result();
    });
    clicar(w, QStringLiteral("Confirma"));
    EXPECT_EQ(linhas("select usuario, acao, observacao from auditoria where tabela='Produtos'"),
              QStringList{QStringLiteral("SUPER Desconto Gerencial Desc Ger = R$9.99 - Vr Venda = R$89.99")});
    ASSERT_TRUE(w.pnljuros->isVisible());
    QString vistos;
    responder->onDialog([&vistos](QDialog& d) {
        mostrar(d);
        auto* desconto = d.findChild<QLineEdit*>(QStringLiteral("txtdesconto"));
        auto* total = d.findChild<QLabel*>(QStringLiteral("lblTotal"));
        vistos = total->text() + QLatin1Char(' ') + desconto->text() + (desconto->isEnabled() ? " aberto" : " fixo");
        campo(total->text());
        return d.result();
    });
    responder->setDefaultAnswer(false);
    clicar(w, QStringLiteral("Venda a Vista"));
    EXPECT_EQ(vistos, QStringLiteral("80.00 9.99 fixo"));
    EXPECT_EQ(linhas("select totalbruto, desconto, total, vendedor from contdocs"),
              QStringList{QStringLiteral("89.99 9.99 80.00 001")});
    // The release is written with the sale: who asked, then who released it ("Usuário da liberação").
    EXPECT_EQ(linhas("select usuario, usuariosolicitante, acao from auditoria where tabela='Venda'"),
              QStringList{QStringLiteral("ANA SUPER Desconto Gerencial R$:9.99")});
    responder->setDefaultAnswer(true);
}

// With the interest negotiated at the sale, "Calcular Juros" opens "Taxas de Negociação" proposing the
// table's interest on the total; what is typed there (a comma as decimal point, Enter from field to field
// and on "Confirmar") raises the prices instead. The minus key leaves the dialog: no interest at all.
TEST_F(VendaBalcaoJanela, NegotiatedInterestTypedInTheDialog)
{
    c.exec(QStringLiteral("update senhas set codigovendedor='001' where operador='ANA'"));
    c.exec(QStringLiteral("update configfinanc set negociacaojurosnavenda='S' where codigofilial='00001'"));
    config::carregarConfigFinanc(glb_filial);
    const struct {
        const char* caso;
        bool confirmar;
        const char* precos;
        const char* parcelas;
    } casos[] = {
        // 3.50 + 1.49 on 99.90: 4.995 %; 9.99 raised by it is 10.49.
        {"negociado", true, "10.49000 104.90", "4 x 26.23"},
        {"tecla menos", false, "9.99000 99.90", "4 x 24.98"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        clearTables({"vendas", "vendascupom"});
        T_FrmPedido1 w;
        mostrar(w);
        item("100", "10", "0");
        EXPECT_EQ(w.txtsoma->text(), QStringLiteral("99.90"));
        tecla(Qt::Key_PageUp);
        ASSERT_TRUE(w.pnljuros->isVisible());
        QStringList visto;
        responder->onDialog([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("T_frmNegociacaoJuros"));
            mostrar(d);
            visto << d.windowTitle() << nomeFocado() << qobject_cast<QLineEdit*>(focado())->text();
            if (!k.confirmar) {
                tecla(Qt::Key_Minus);
                return d.result();
            }
            tecla(Qt::Key_A, Qt::ControlModifier);
            digitarEnter(QStringLiteral("3,5"));
            visto << nomeFocado();
            tecla(Qt::Key_A, Qt::ControlModifier);
            digitarEnter(QStringLiteral("1.49"));
            visto << nomeFocado();
            tecla(Qt::Key_Return);
            return d.result();
        });
        responder->answer(false); // "Com Entrada  ?"
        clicar(w, QStringLiteral("Calcular Juros"));
        QStringList esperado{QStringLiteral("Taxas de Negociação"), QStringLiteral("txtvalorJuros"),
                             QStringLiteral("2.00")}; // 2 % of 99.90
        if (k.confirmar)
            esperado << QStringLiteral("txtValorOutrasTaxas") << QStringLiteral("BitBtn1");
        EXPECT_EQ(visto, esperado);
        EXPECT_EQ(linhas("select preco, total from vendas"), QStringList{QString::fromLatin1(k.precos)});
        EXPECT_EQ(w.lblparcel->text(), QString::fromLatin1(k.parcelas));
        responder->setDefaultAnswer(true);
        clicar(w, QStringLiteral("Cancela"));
        w.close();
    }
}

// Paid in cash with more than is due: the change is told while the payment screen is still open,
// before the sale's recording closes it.
TEST_F(VendaBalcaoJanela, TrocoMostradoAntesDeAJanelaFechar)
{
    c.exec(QStringLiteral("update senhas set codigovendedor='001' where operador='ANA'"));
    T_FrmPedido1 w;
    mostrar(w);
    item("100", "2", "0");
    EXPECT_EQ(w.txtsoma->text(), QStringLiteral("19.98"));
    tecla(Qt::Key_PageUp);
    ASSERT_TRUE(w.pnljuros->isVisible());
    responder->onDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("_PDV3"));
        mostrar(d);
        EXPECT_EQ(nomeFocado(), QStringLiteral("dinheiro"));
        campo(QStringLiteral("50"));
        return d.result();
    });
    responder->setDefaultAnswer(false); // no receipt
    clicar(w, QStringLiteral("Venda a Vista"));
    responder->setDefaultAnswer(true);
    ASSERT_FALSE(responder->messages().empty());
    EXPECT_EQ(responder->messages().front().texto, QStringLiteral("Troco R$: 30.02"));
    EXPECT_EQ(responder->messages().front().tipo, QLatin1Char('I'));
    EXPECT_EQ(linhas("select total from contdocs"), QStringList{QStringLiteral("19.98")});
    EXPECT_EQ(linhas("select tipopagamento, valor from caixa"), QStringList{QStringLiteral("DH 19.98")});
}

} // namespace
