// The counter sale's keys driven as a person does: the help panel, the product and customer pickers,
// the side windows of the function keys, PgDn and Delete of one item, a quantity changed on the grid,
// the maximum discount, F6 refused with items from both fields, F10 and F9; on the fiscal printer the
// coupon opened with the consumer's CPF by Insert, a cancellation the printer refuses keeping the row
// and every item removed with the coupon cancelled; the purchase history from the counter sale and from
// the main window; the cash-desk logos converted.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "customers/Servicos.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/RetornoECF.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/tests/PosTestSupport.h"
#include "products/Servicos.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/ConversaoLogos.h"
#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_frmHistoricoCompraCliente.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace testkit;

class VendaBalcaoTeclas : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        clearTables({"vendedores", "clientes", "venda", "vendaarquivo", "contdocs"});
        c.exec(QStringLiteral("update senhas set codigovendedor='001', verhistoricocompracliente='S' "
                              "where operador='ANA'"));
        c.exec(QStringLiteral("update configfinanc set abaterestoqueprevenda='S', EmitirNF_e='S' "
                              "where codigofilial='00001'"));
        config::carregarConfigFinanc(glb_filial);
        configurarEcf('0');
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'PEDRO')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, quantidade, "
                              "unidade, embalagem, icms, tributacao, descontomaximo, qtdminimadesc) values "
                              "('100', '00001', 'CANETA AZUL', 10, 1, 100, 'UN', 1, 17, '00', 5, 2), "
                              "('200', '00001', 'CADERNO', 20, 1, 100, 'UN', 1, 17, '00', 0, 0)"));
        app::instalarServicosPdv();
        escolherProduto_ = produtos::servicos().escolherProduto;
        escolherCliente_ = clientes::servicos().escolherCliente;
        // The pickers of the catalogue and the register hand back the row the person chose there.
        produtos::servicos().escolherProduto = [this](QWidget*, const produtos::OpcoesSeletor&) {
            ++abertas["produtos"];
            return std::optional<DataSet>(c.select(QStringLiteral("select * from produtos where codigo='200'")));
        };
        clientes::servicos().escolherCliente = [this](QWidget*, const clientes::PreCarga&) {
            ++abertas["clientes"];
            return clientes::ClienteEscolhido{true, c.select(QStringLiteral("select * from clientes where codigo=7"))};
        };
        c.exec(QStringLiteral("insert into clientes (codigo, nome) values (7, 'MARIA DAS DORES')"));
        auto contar = [this](const char* nome) { return [this, nome](QWidget*) { ++abertas[nome]; }; };
        documentos::telasExternas().sangria = contar("sangria");
        documentos::telasExternas().relatorioCaixa = contar("caixa");
        documentos::telasExternas().menuECF = contar("ecf");
    }
    void TearDown() override
    {
        produtos::servicos().escolherProduto = escolherProduto_;
        clientes::servicos().escolherCliente = escolherCliente_;
        documentos::telasExternas().sangria = nullptr;
        documentos::telasExternas().relatorioCaixa = nullptr;
        documentos::telasExternas().menuECF = nullptr;
        PosTest::TearDown();
    }
    // Types a text into the focused field (over what it shows) and presses Enter.
    static void campo(const QString& texto)
    {
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(texto);
    }
    // A code and a quantity keyed, the discount and the price left with Enter.
    static void item(const char* codigo, const char* quantidade)
    {
        campo(QString::fromLatin1(codigo));
        campo(QString::fromLatin1(quantidade));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
    }
    // The next modal window is checked by name and closed.
    void esperarJanela(const char* nome)
    {
        responder->onDialog([this, nome](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(nome));
            ++abertas[nome];
            return int(QDialog::Rejected);
        });
    }
    QStringList linhas(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }

    Connection& c = testkit::db();
    std::map<std::string, int> abertas;
    decltype(produtos::Servicos::escolherProduto) escolherProduto_;
    decltype(clientes::Servicos::escolherCliente) escolherCliente_;
};

TEST_F(VendaBalcaoTeclas, FunctionKeysOpenTheirWindowsAndMaintainTheItems)
{
    T_FrmPedido1 w;
    mostrar(w);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_FALSE(w.SpdInserirCPF->isVisible()); // no fiscal printer

    // F1 shows and hides the help panel.
    tecla(Qt::Key_F1);
    EXPECT_TRUE(w.Panel18->isVisible());
    tecla(Qt::Key_F1);
    EXPECT_FALSE(w.Panel18->isVisible());

    // Enter on the empty code and F2: the product list; the chosen code comes into the field.
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.txtcodigo->text(), QStringLiteral("200"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_F2);
    EXPECT_EQ(w.txtcodigo->text(), QStringLiteral("200"));
    EXPECT_EQ(abertas["produtos"], 2);
    // Enter looks the code up and the item is keyed.
    tecla(Qt::Key_Return);
    campo(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    item("100", "2");
    EXPECT_EQ(linhas("select nrcontrole, codigo, quantidade, total from vendas order by nrcontrole"),
              (QStringList{"1 200 1.00000 20.00", "2 100 2.00000 20.00"}));

    // F3: the customer list; the chosen customer goes into the sale.
    tecla(Qt::Key_F3);
    EXPECT_EQ(w.lblCliente->text(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(w.codCliente, 7);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // F5, F7 and the documents (F4 of the day, F8 the list).
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F7);
    esperarJanela("T_FrmDocs");
    tecla(Qt::Key_F4);
    esperarJanela("T_FrmDocs");
    tecla(Qt::Key_F8);
    EXPECT_EQ(abertas["sangria"], 1);
    EXPECT_EQ(abertas["ecf"], 1);
    EXPECT_EQ(abertas["T_FrmDocs"], 2);

    // F6 with items, from the code field and from the seller box: refused, the report never opens.
    responder->clear();
    tecla(Qt::Key_F6);
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtvendedor"));
    tecla(Qt::Key_F6);
    EXPECT_EQ(responder->texts(), (QStringList{"Não é possível mostrar caixa com venda em aberto !",
                                               "Não é possível mostrar caixa com venda em aberto !"}));
    EXPECT_EQ(abertas["caixa"], 0);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // F10 with items: finish first. Insert without a printer.
    responder->clear();
    tecla(Qt::Key_F10);
    tecla(Qt::Key_Insert);
    EXPECT_EQ(responder->texts(),
              (QStringList{"Vendas não finalizadas, finalize primeiro !", "Nenhum ECF configurado !"}));

    // "&Desconto Máximo": the pens (2 from a minimum of 2) take 5 %; the notebook has no maximum.
    tecla(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(linhas("select codigo, descontoperc, descontovalor, preco, total from vendas order by nrcontrole"),
              (QStringList{"200 0.00 0.00 20.00000 20.00", "100 5.00 0.50 9.50000 19.00"}));
    EXPECT_EQ(w.txtsoma->text(), QStringLiteral("39.00"));
    // "&Limpar descontos" undoes it.
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(w.txtsoma->text(), QStringLiteral("40.00"));

    // PgDn: the grid on its last item; a digit opens the quantity change.
    tecla(Qt::Key_PageDown);
    ASSERT_EQ(nomeFocado(), QStringLiteral("grdItens"));
    EXPECT_EQ(w.grdItens->currentIndex().row(), 1);
    tecla(Qt::Key_3);
    ASSERT_TRUE(w.pnlqtd->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnovaqtd"));
    EXPECT_EQ(w.txtnovaqtd->text(), QStringLiteral("2.00"));
    digitarEnter(QStringLiteral("5"));
    tecla(Qt::Key_Return); // "&OK"
    EXPECT_FALSE(w.pnlqtd->isVisible());
    EXPECT_EQ(linhas("select codigo, quantidade, total from vendas where nrcontrole=2"),
              QStringList{"100 5.00000 50.00"});
    EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos where codigo in ('100', '200') order by codigo"), (QStringList{"100 5.00", "200 1.00"}));

    // PgDn and Delete: the pens leave the sale and their reservation is given back. A code left in
    // the field is not looked up on the way to the grid.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    digitar(QStringLiteral("200"));
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(nomeFocado(), QStringLiteral("grdItens"));
    responder->clear();
    tecla(Qt::Key_Delete);
    EXPECT_EQ(responder->texts(), QStringList{"Deseja Excluir CANETA AZUL ?"});
    EXPECT_EQ(linhas("select nrcontrole, codigo from vendas"), QStringList{"1 200"});
    EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos where codigo in ('100', '200') order by codigo"), (QStringList{"100 0.00", "200 1.00"}));
    EXPECT_EQ(w.txtsoma->text(), QStringLiteral("20.00"));
    // Answered No, the last item stays; Esc returns to the code.
    responder->answer(false);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"1"});
    tecla(Qt::Key_Escape);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_TRUE(w.isVisible());

    // "&Excluir todos os itens": an empty sale; Delete on the empty grid (clicked) says so.
    tecla(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
    EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos where codigo in ('100', '200') order by codigo"), (QStringList{"100 0.00", "200 0.00"}));
    responder->clear();
    clicarEm(w.grdItens);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(responder->texts(), QStringList{"Atenção ANA!\r Não existe nenhum ítem na grade!"});
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // Without items: F6 opens the operator's cash report, F10 the pre-sale retrieval, F9 the returns.
    tecla(Qt::Key_F6);
    EXPECT_EQ(abertas["caixa"], 1);
    esperarJanela("T_FrmPreVenda");
    tecla(Qt::Key_F10);
    EXPECT_EQ(abertas["T_FrmPreVenda"], 1);
    esperarJanela("T_frmdevolucao");
    tecla(Qt::Key_F9);
    EXPECT_EQ(abertas["T_frmdevolucao"], 1);

    // Esc in the code field leaves the screen.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(VendaBalcaoTeclas, FiscalOptionCannotChangeDuringASaleAndGridSortsByTitle)
{
    T_FrmPedido1 w;
    mostrar(w);
    item("200", "1");
    item("100", "3");
    responder->clear();
    tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(w.Chkopcao->isChecked());
    EXPECT_EQ(responder->texts(), QStringList{"Não pode haver ítens !"});
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // A click on "Produto" orders the rows by description; the order stays when the rows are read again.
    QHeaderView* h = w.grdItens->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
    auto primeira = [&w] { return w.grdItens->model()->index(0, 2).data().toString(); };
    EXPECT_EQ(primeira(), QStringLiteral("CADERNO"));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(6) + 5, 5));
    EXPECT_EQ(primeira(), QStringLiteral("CADERNO")); // 20.00 before 30.00
    w.soma();
    EXPECT_EQ(primeira(), QStringLiteral("CADERNO"));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(primeira(), QStringLiteral("CANETA AZUL")); // code 100 before 200
    // Without items the option may be unchecked, with its warning.
    tecla(Qt::Key_E, Qt::AltModifier);
    responder->clear();
    tecla(Qt::Key_P, Qt::AltModifier); // checked: no warning
    EXPECT_TRUE(w.Chkopcao->isChecked());
    tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(w.Chkopcao->isChecked());
    EXPECT_EQ(responder->texts(), QStringList{"A desativação de equipamento obrigatório é de sua responsabilidade, "
                                              "conforme contrato. E está sujeito à legislação fiscal vigente."});
}

TEST_F(VendaBalcaoTeclas, OnThePrinterTheCpfCouponACancellationRefusedAndEverythingRemoved)
{
    configurarEcf('1');
    AbrirPortaECF(fiscal::impressora());
    T_FrmPedido1 w;
    mostrar(w);
    EXPECT_TRUE(w.SpdInserirCPF->isVisible());
    EXPECT_FALSE(w.btMaximo->isEnabled());
    EXPECT_FALSE(w.bitdesconto->isEnabled());

    // Insert: the CPF/CNPJ window, refused by length and check digits, then a valid CPF.
    QStringList vistos;
    responder->onDialog([&vistos](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Frm"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Abertura de cupom fiscal com CPF/CNPJ na ECF Bematech"));
        mostrar(d);
        auto confirmar = [](const QString& documento) {
            tecla(Qt::Key_A, Qt::ControlModifier);
            digitar(documento);
            tecla(Qt::Key_Tab);
            if (documento.size() == 11)
                digitar(QStringLiteral("JOSE"));
            tecla(Qt::Key_Tab);
            tecla(Qt::Key_Tab);
            tecla(Qt::Key_Space); // "Confirmar"
        };
        for (const char* doc : {"123", "11111111112", "11222333000180"}) {
            confirmar(QString::fromLatin1(doc));
            vistos << nomeFocado();
        }
        confirmar(QStringLiteral("52998224725"));
        return d.result();
    });
    responder->clear();
    tecla(Qt::Key_Insert);
    EXPECT_EQ(responder->texts(), (QStringList{"Erro:  Cpj ou Cnpj não podem ter 3 dítigos !", "CPF Errado!",
                                               "CNPJ Errado!"}));
    EXPECT_EQ(vistos, (QStringList{"txtDocAbertura", "txtDocAbertura", "txtDocAbertura"}));
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("52998224725"))) << bematech().tapeText().toStdString();
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // The items go on the coupon already open.
    responder->clear();
    item("100", "1");
    item("200", "1");
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas("select nrcontrole, codigo from vendas order by nrcontrole"), (QStringList{"1 100", "2 200"}));
    EXPECT_EQ(bematech().itens().size(), 2u);

    // The printer refuses to cancel the last item: the row stays.
    bematech().falhas().codigoForcado = 0;
    bematech().falhas().vezesForcado = 1;
    tecla(Qt::Key_PageDown);
    tecla(Qt::Key_Delete);
    bematech().falhas() = devices::Falhas();
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"2"});
    // Accepted the second time: the row goes.
    tecla(Qt::Key_PageDown);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(linhas("select nrcontrole, codigo from vendas"), QStringList{"1 100"});

    // Every item removed: the coupon is cancelled, and the next item opens a new one as item 1.
    tecla(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
    EXPECT_TRUE(StatusECF(fiscal::impressora()).texto.isEmpty());
    item("200", "1");
    EXPECT_EQ(linhas("select nrcontrole, codigo from vendas"), QStringList{"1 200"});
    EXPECT_EQ(StatusECF(fiscal::impressora()).texto, QStringLiteral("Cupom Aberto"));
}

TEST_F(VendaBalcaoTeclas, PurchaseHistoryOfTheCustomerForTheKeyedProduct)
{
    for (int dia = 1; dia <= 3; ++dia)
        c.exec(QStringLiteral("insert into venda (documento, nrcontrole, data, codigo, codigocliente, quantidade, "
                              "preco, total) values (:d, 1, :data, '100', 7, 1, :p, :p)"),
               {{QStringLiteral("d"), dia},
                {QStringLiteral("data"), QDate(2026, 11, dia)},
                {QStringLiteral("p"), QVariant::fromValue(Currency::fromUnits(8 + dia))}});
    T_FrmPedido1 w;
    mostrar(w);
    item("200", "1");
    tecla(Qt::Key_F3); // the customer
    tecla(Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(w.chkHistorico->isChecked());
    QString visto;
    responder->onDialog([&visto, &w](QDialog& d) {
        auto& h = static_cast<T_frmHistoricoCompraCliente&>(d);
        EXPECT_EQ(d.objectName(), QStringLiteral("T_frmHistoricoCompraCliente"));
        EXPECT_FALSE(w.grdItens->isVisible());
        mostrar(d);
        visto = h.txtCodigoCliente->text() + QLatin1Char(' ') + h.txtCodigo->text() + QLatin1Char(' ') +
                h.lblCliente->text() + QLatin1Char(' ') + h.lblPreco->text() + QLatin1Char(' ') +
                QString::number(h.linhas()) + (h.pnlCabecalho->isEnabled() ? " aberto" : " fechado");
        tecla(Qt::Key_S, Qt::AltModifier);
        return d.result();
    });
    campo(QStringLiteral("100")); // looked up: the history opens at once
    EXPECT_EQ(visto, QStringLiteral("7 100 MARIA DAS DORES 11.00 3 fechado"));
    EXPECT_TRUE(w.grdItens->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    EXPECT_EQ(w.grdItens->model()->rowCount(), 1);

    // From the main window: empty; customer "0" finds nothing, customer 7 the three purchases.
    c.exec(QStringLiteral("update senhas set verhistoricocompracliente='N' where operador='ANA'"));
    responder->onDialog([&visto](QDialog& d) {
        auto& h = static_cast<T_frmHistoricoCompraCliente&>(d);
        mostrar(d);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodigoCliente"));
        digitarEnter(QStringLiteral("0"));
        digitarEnter(QStringLiteral("100"));
        tecla(Qt::Key_Return); // "&Pesquisar"
        visto = h.lblPreco->text() + QLatin1Char(' ') + QString::number(h.linhas());
        // Customer 7: the right is not held, and the release is refused.
        clicarEm(h.txtCodigoCliente);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("7"));
        tecla(Qt::Key_P, Qt::AltModifier);
        visto += QLatin1Char(' ') + QString::number(h.linhas());
        return d.result();
    });
    esperarJanela("FrmLogon");
    documentos::abrirHistoricoCompra(nullptr);
    EXPECT_EQ(visto, QStringLiteral("0.00 0 0"));
    EXPECT_EQ(abertas["FrmLogon"], 1);
}

// A pre-sale workstation lives in the counter sale: Esc does not leave it, "&Sair" ends the program unless
// "menu" was typed in the code field.
TEST_F(VendaBalcaoTeclas, APreSaleWorkstationReachesTheMainWindowOnlyWithMenu)
{
    c.exec(QStringLiteral("update ecf set prevenda='S' where id=:id"), {{QStringLiteral("id"), glb_ip}});
    config::carregarEcf(glb_ip);
    int fim = 0;
    documentos::telasExternas().encerrarPrograma = [&fim] { ++fim; };
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "sem menu");
        fim = 0;
        T_FrmPedido1 w;
        mostrar(w);
        tecla(Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        if (menu)
            digitar(QStringLiteral("MENU"));
        tecla(Qt::Key_S, Qt::AltModifier);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(fim, menu ? 0 : 1);
    }
    documentos::telasExternas().encerrarPrograma = nullptr;
}

TEST(ConversaoLogos, BitmapsBecomeJpegAndAreDeletedOnlyOnceReadBack)
{
    const QString pasta = paths::home() + QStringLiteral("/logos");
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    EXPECT_EQ(documentos::converterLogos(pasta), documentos::ConversaoLogos::Nenhuma);
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(pasta + QStringLiteral("/PDV.BMP"), "BMP"));
    ASSERT_TRUE(imagem.save(pasta + QStringLiteral("/pdv3.bmp"), "BMP"));
    {
        QFile ruim(pasta + QStringLiteral("/pdv2.bmp"));
        ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
        ruim.write("nao e imagem");
    }
    EXPECT_EQ(documentos::converterLogos(pasta), documentos::ConversaoLogos::Erro);
    QStringList arquivos = QDir(pasta).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos, (QStringList{"pdv.jpeg", "pdv2.bmp", "pdv3.jpeg"}));
    EXPECT_EQ(QImage(pasta + QStringLiteral("/pdv.jpeg")).size(), QSize(40, 20));
    QDir(pasta).removeRecursively();
}

} // namespace
