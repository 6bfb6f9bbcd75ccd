// "Etiqueta personalizada " from the product register, as the program installs it: the register
// filters three products, its label panel runs the branch's label layout through the designer, and the
// labels of the three products stand side by side on one A4 page of the preview.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "printing/GeradorLayouts.h"
#include "products/ProdutosDados.h"
#include "products/Servicos.h"
#include "products/screens/PainelEtiquetas.h"
#include "products/screens/T_FrmProdutos.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace testkit;

TEST(EtiquetaPersonalizadaTest, ThreeProductsOfTheRegisterIntoThePreview)
{
    definirConexao(databaseSettings());
    glb_filial = QStringLiteral("00001");
    glb_tabelaProdutos = QStringLiteral("produtos");
    glb_operador = QStringLiteral("ANA");
    Connection& c = db();
    clearTables({"produtos", "produtosfilial", "filiais", "configfinanc", "geradormaster", "geradordetalhe"});
    c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao) values ('00001', 'LOJA', 'MATRIZ')"));
    // Each product has a quantity of 2, yet the expected page holds one label per product, so the
    // stock quantity must not multiply the labels. SAL has no barcode and must still get its
    // label.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, situacao, unidade, "
                          "quantidade, precovenda) values "
                          "('1', '00001', 'ARROZ', '7891000000007', 'Normal', 'UN', 2, 12.50), "
                          "('2', '00001', 'FEIJAO', '12345670', 'Normal', 'UN', 2, 8.90), "
                          "('3', '00001', 'SAL', '', 'Normal', 'UN', 2, 3.00)"));
    printing::LayoutGerador l;
    l.tipoRelatorio = printing::TipoEtiqueta;
    l.nomeRelatorio = QStringLiteral("GONDOLA");
    l.tamanhoLargura = 6.5;
    l.tamanhoAltura = 3;
    l.margemEsquerda = 0.5;
    l.margemSuperior = 1;
    // Three columns of 6.5 cm after the 0.5 cm left margin end at 20.0 cm, inside the 21 cm width
    // of A4, so three products fill exactly one row.
    l.etiquetaColunas = 3;
    const qint64 id = printing::incluirLayout(c, l);
    printing::CampoGerador descricao;
    descricao.linha = 0.5;
    descricao.coluna = 0.2;
    descricao.tabela = QStringLiteral("PRODUTOS");
    descricao.campo = QStringLiteral("DESCRICAO");
    descricao.tipocampo = QStringLiteral("VAR");
    descricao.fonte = QStringLiteral("Arial");
    printing::incluirCampo(c, id, descricao);
    // Starting from a copy keeps the column, table and font of the description, so both texts of a
    // label share one left edge; only the line, field, mask and type differ.
    printing::CampoGerador preco = descricao;
    preco.linha = 1.2;
    preco.campo = QStringLiteral("PRECOVENDA");
    preco.mascara = QStringLiteral("###,##0.00");
    preco.tipocampo = QStringLiteral("DEC");
    printing::incluirCampo(c, id, preco);
    // The branch points to its label layout by the id that the insertion above returned, so the
    // layout must be stored first.
    c.exec(QStringLiteral("insert into configfinanc (codigofilial, numeroetiquetagerador) values ('00001', :id)"),
           {{QStringLiteral("id"), QString::number(id)}});
    // Read after the insert, since the data set is filled by this select and would otherwise lack
    // the layout's number.
    _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    DataSet ecf({{QStringLiteral("modeloetiquetadora"), FieldType::String, 0},
                 {QStringLiteral("usargerenciador"), FieldType::String, 0}});
    ecf.appendRow({QStringLiteral("1"), QStringLiteral("S")}); // an Argox label printer
    _dm5().ClientDataSetECF = ecf;
    // This data is shared by the whole process; starting it afresh keeps an earlier test's
    // products out of the count of three checked below.
    produtos::dados() = produtos::DadosProdutos{};
    app::instalarGeradorLayouts();

    Responder r;
    report::Document visto;
    // The document is copied while the preview still exists, because the checks run after the
    // window is gone. A dialog of another type makes the reference cast throw.
    r.onDialog([&](QDialog& d) {
        visto = dynamic_cast<report::PreviewWindow&>(d).document();
        return int(QDialog::Rejected);
    });
    {
        T_FrmProdutos f;
        f.modoPesquisa = false;
        mostrar(f);
        escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
        clicar(f, QStringLiteral("Filtrar"));
        ASSERT_EQ(produtos::dados().ClientDataSetPrd1Pesq.recordCount(), 3);
        escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
        clicar(f, QStringLiteral("Etiquetas"));
        PainelEtiquetas& p = *f.pnlEtiquetas;
        ASSERT_TRUE(p.ModeloEtiqueta->item(23)->flags() & Qt::ItemIsEnabled);
        clicarEm(p.ModeloEtiqueta);
        tecla(Qt::Key_Home);
        // Home starts from the top and Down walks to row 23, counted from zero. The limit of 30
        // presses stops the loop if the selection gets stuck, and the text check then fails.
        for (int i = 0; i < 30 && p.ModeloEtiqueta->currentRow() < 23; ++i)
            tecla(Qt::Key_Down);
        ASSERT_EQ(p.ModeloEtiqueta->item(p.ModeloEtiqueta->currentRow())->text(),
                  QStringLiteral("Etiqueta personalizada "));
        clicar(p.btImpEtq);
    }
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    ASSERT_EQ(visto.pageCount(), 1);
    QStringList textos;
    // Positions are turned from points into centimetres with one decimal; the list keeps drawing
    // order, so the comparison also fixes name before price and label after label.
    for (const report::Op& op : visto.pages[0].ops)
        if (const auto* t = std::get_if<report::TextOp>(&op))
            textos << QStringLiteral("%1 %2").arg(t->x / report::PointsPerCm, 0, 'f', 1).arg(t->text);
    // Left edges are margin plus field column plus whole label widths: 0.5 + 0.2 = 0.7, then 0.7 +
    // 6.5 = 7.2 and 0.7 + 13.0 = 13.7.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("0.7 ARROZ"), QStringLiteral("0.7 R$12.50"),
                                   QStringLiteral("7.2 FEIJAO"), QStringLiteral("7.2 R$8.90"),
                                   QStringLiteral("13.7 SAL"), QStringLiteral("13.7 R$3.00")}));
    // The hook lives in a process-wide object, so it is emptied for the tests that follow.
    produtos::servicos().imprimirEtiquetasGerador = nullptr;
}

} // namespace
