// Labels of a user label layout: where each label goes for each way of counting them, what a label
// draws (texts, prices through their masks, bars by the length of the code), and the run from the
// register's list into the preview with the refusals of an unusable layout.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/Barcode.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "printing/EtiquetasGerador.h"
#include "printing/GeradorLayouts.h"
#include "printing/screens/EtiquetasGerador.h"
#include "printing/screens/T_frmGeradorCarnet.h"

#include <gtest/gtest.h>

namespace {

// A product list as the register holds it: code, bar code, description, stock and price.
DataSet lista(const QStringList& linhas)
{
    QStringList partes;
    for (const QString& l : linhas) {
        const QStringList v = l.split(u'|');
        partes << QStringLiteral("select '%1' as codigo, '%2' as codigobarras, '%3' as descricao, "
                                 "cast(%4 as decimal(12,3)) as quantidade, cast(%5 as decimal(15,4)) as precovenda")
                      .arg(v[0], v[1], v[2], v[3], v[4]);
    }
    return testkit::db().select(partes.join(QStringLiteral(" union all ")));
}

DataSet master(double colunas)
{
    return testkit::db().select(
        QStringLiteral("select 7 as id, 'Etiqueta' as tipoRelatorio, 'GONDOLA' as nomeRelatorio, "
                       "cast(6.5 as decimal(8,3)) as tamanhoLargura, cast(3 as decimal(8,3)) as tamanhoAltura, "
                       "cast(0.4 as decimal(8,3)) as MargemEsquerda, cast(1.25 as decimal(8,3)) as MargemSuperior, "
                       "cast(0 as decimal(8,3)) as MargemInferior, cast(3 as decimal(8,3)) as EtiquetaLinhas, "
                       "cast(:c as decimal(8,3)) as EtiquetaColunas"),
        {{QStringLiteral("c"), colunas}});
}

QStringList posicoes(const DataSet& produtos, int tipoqtd, int qtd, double colunas)
{
    QStringList out;
    for (const auto& p : printing::posicoesEtiquetas(printing::layoutEtiqueta(master(colunas)), produtos, tipoqtd, qtd))
        out << QStringLiteral("%1:%2:%3:%4").arg(p.pagina).arg(p.produto).arg(p.x).arg(p.y);
    return out;
}

QString ean(const QString& doze)
{
    return doze + QString::number(report::ean13CheckDigit(doze));
}

class EtiquetasGeradorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        testkit::clearTables({"geradormaster", "geradordetalhe", "filiais"});
        testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'LOJA BOA')"));
    }
    // A label layout with a description, a price, the bars, a literal text, the company and two fields
    // of sources a label does not have.
    static qint64 layoutGondola(double colunas)
    {
        Connection& c = testkit::db();
        printing::LayoutGerador l;
        l.tipoRelatorio = printing::TipoEtiqueta;
        l.nomeRelatorio = QStringLiteral("GONDOLA");
        l.tamanhoLargura = 6.5;
        l.tamanhoAltura = 3;
        l.margemEsquerda = 0.4;
        l.margemSuperior = 1.25;
        l.etiquetaColunas = colunas;
        const qint64 id = printing::incluirLayout(c, l);
        const auto campo = [&](double linha, double coluna, const char* tabela, const char* nome, const char* mascara,
                               const char* tipo, const char* fonte, int tamanho) {
            printing::CampoGerador f;
            f.linha = linha;
            f.coluna = coluna;
            f.tabela = QString::fromLatin1(tabela);
            f.campo = QString::fromLatin1(nome);
            f.mascara = QString::fromLatin1(mascara);
            f.tipocampo = QString::fromLatin1(tipo);
            f.fonte = QString::fromLatin1(fonte);
            f.fonteTamanho = tamanho;
            printing::incluirCampo(c, id, f);
        };
        campo(0.5, 0.3, "PRODUTOS", "DESCRICAO", "", "VAR", "DejaVu Sans Mono", 10);
        campo(1.2, 0.3, "PRODUTOS", "PRECOVENDA", "###,##0.00", "DEC", "Arial", 14);
        campo(1.5, 0.3, "PRODUTOS", "CODIGOBARRAS", "||BARRAS||", "VAR", "", 8);
        campo(0.5, 4, "TEXTO", "OFERTA", "", "", "Times New Roman", 9);
        campo(1.0, 4, "FILIAIS", "FANTASIA", "", "VAR", "Liberation Sans", 8);
        campo(2.0, 1, "CAIXA", "VALOR", "###,##0.00", "DEC", "Arial", 8);
        campo(2.5, 1, "CLIENTES", "NOME", "", "VAR", "Arial", 8);
        return id;
    }
    static QStringList textos(const report::Page& p)
    {
        QStringList out;
        for (const report::Op& op : p.ops)
            if (const auto* t = std::get_if<report::TextOp>(&op))
                out << QStringLiteral("%1,%2 %3 %4/%5")
                           .arg(t->x / report::PointsPerCm, 0, 'f', 2)
                           .arg(t->y / report::PointsPerCm, 0, 'f', 2)
                           .arg(t->text)
                           .arg(int(t->font.family))
                           .arg(t->font.size);
        return out;
    }
    static std::vector<report::BoxOp> barras(const report::Page& p)
    {
        std::vector<report::BoxOp> out;
        for (const report::Op& op : p.ops)
            if (const auto* b = std::get_if<report::BoxOp>(&op))
                out.push_back(*b);
        return out;
    }
};

// Page, product and corner (cm) of every label: one row of labels on each page, label n in column
// n mod EtiquetaColunas; a product without labels passed over wherever it stands in the list.
TEST_F(EtiquetasGeradorTest, LabelPositionsForEachWayOfCounting)
{
    const DataSet tres = lista({QStringLiteral("1|7891000315507|A|5|5"), QStringLiteral("2|12345|B|0|7"),
                                QStringLiteral("3|12A45|C|2.9|9")});
    const DataSet estoque = lista({QStringLiteral("1|1|A|0|1"), QStringLiteral("2|2|B|2|1"),
                                   QStringLiteral("3|3|C|-1|1"), QStringLiteral("4|4|D|3.7|1")});
    struct Caso {
        const DataSet* produtos;
        int tipoqtd, qtd;
        double colunas;
        QStringList esperado;
    } casos[] = {
        // "1 por produto": three products side by side on three columns, or one per page on one.
        {&tres, 2, 0, 3, {"1:0:0.4:1.25", "1:1:6.9:1.25", "1:2:13.4:1.25"}},
        {&tres, 2, 0, 1, {"1:0:0.4:1.25", "2:1:0.4:1.25", "3:2:0.4:1.25"}},
        // "Personalisar...": four each.
        {&tres, 1, 4, 3, {"1:0:0.4:1.25", "1:0:6.9:1.25", "1:0:13.4:1.25", "2:0:0.4:1.25", "2:1:6.9:1.25",
                          "2:1:13.4:1.25", "3:1:0.4:1.25", "3:1:6.9:1.25", "3:2:13.4:1.25", "4:2:0.4:1.25",
                          "4:2:6.9:1.25", "4:2:13.4:1.25"}},
        {&tres, 1, 0, 3, {}},
        // "Em estoque": the whole part of the stock; a first product without stock stops nothing.
        {&estoque, 0, 9, 2, {"1:1:0.4:1.25", "1:1:6.9:1.25", "2:3:0.4:1.25", "2:3:6.9:1.25", "3:3:0.4:1.25"}},
        {&tres, 0, 0, 2, {"1:0:0.4:1.25", "1:0:6.9:1.25", "2:0:0.4:1.25", "2:0:6.9:1.25", "3:0:0.4:1.25",
                          "3:2:6.9:1.25", "4:2:0.4:1.25"}},
    };
    for (const Caso& c : casos) {
        QStringList esperado;
        for (const QString& s : c.esperado)
            esperado << s;
        EXPECT_EQ(posicoes(*c.produtos, c.tipoqtd, c.qtd, c.colunas), esperado)
            << "tipoqtd " << c.tipoqtd << " qtd " << c.qtd << " colunas " << c.colunas;
    }
}

TEST_F(EtiquetasGeradorTest, BarsByTheLengthAndDigitsOfTheCode)
{
    using printing::TipoBarras;
    const std::pair<const char*, TipoBarras> casos[] = {
        {"7891000315507", TipoBarras::Ean13},      {"12345678", TipoBarras::Interleaved2of5},
        {"12345", TipoBarras::Interleaved2of5},    {"1", TipoBarras::Interleaved2of5},
        {"12345678901234", TipoBarras::Nenhuma},   {"1234567A", TipoBarras::Nenhuma},
        {"12 45", TipoBarras::Nenhuma},            {"", TipoBarras::Nenhuma},
        {"789100031550X", TipoBarras::Nenhuma},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(printing::barrasDoCodigo(QString::fromLatin1(codigo)), tipo) << codigo;
}

// What one label holds: the texts at the label's corner plus the field's place, each in the PDF font of
// its family; the price as "R$" and the masked value; the bars of a 13-digit code as EAN-13, of an
// odd-length code as Interleaved 2 of 5 with a leading "0", none for other codes; nothing for "CAIXA"
// and "CLIENTES" fields.
TEST_F(EtiquetasGeradorTest, WhatEachLabelDraws)
{
    const qint64 id = layoutGondola(3);
    Connection& c = testkit::db();
    const QString codigoEan = ean(QStringLiteral("789100031550"));
    const DataSet produtos =
        lista({QStringLiteral("1|%1|CAFE 500G|1|5").arg(codigoEan), QStringLiteral("2|12345|ACUCAR|1|1234.5"),
               QStringLiteral("3|12A45|SAL|1|2"), QStringLiteral("4|12345678901234|OLEO|1|7.99")});
    const DataSet filial = c.select(QStringLiteral("select * from filiais"));
    printing::OpcoesEtiquetas o;
    const report::Document d =
        printing::desenharEtiquetas(printing::lerLayout(c, id), printing::listarCampos(c, id), produtos, filial, o);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.title, QStringLiteral("ReportPrinter Report"));
    EXPECT_DOUBLE_EQ(d.pages[0].width, 595.28); // A4
    const int mono = int(report::FontFamily::Courier), helv = int(report::FontFamily::Helvetica),
              times = int(report::FontFamily::Times);
    const auto t = [](double x, double y, const QString& s, int fam, int tam) {
        return QStringLiteral("%1,%2 %3 %4/%5").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(s).arg(fam).arg(tam);
    };
    EXPECT_EQ(textos(d.pages[0]),
              (QStringList{t(0.7, 1.75, QStringLiteral("CAFE 500G"), mono, 10),
                           t(4.4, 1.75, QStringLiteral("OFERTA"), times, 9),
                           t(4.4, 2.25, QStringLiteral("LOJA BOA"), helv, 8),
                           t(0.7, 2.45, QStringLiteral("R$5.00"), helv, 14),
                           t(7.2, 1.75, QStringLiteral("ACUCAR"), mono, 10),
                           t(10.9, 1.75, QStringLiteral("OFERTA"), times, 9),
                           t(10.9, 2.25, QStringLiteral("LOJA BOA"), helv, 8),
                           t(7.2, 2.45, QStringLiteral("R$1,234.50"), helv, 14),
                           t(13.7, 1.75, QStringLiteral("SAL"), mono, 10),
                           t(17.4, 1.75, QStringLiteral("OFERTA"), times, 9),
                           t(17.4, 2.25, QStringLiteral("LOJA BOA"), helv, 8),
                           t(13.7, 2.45, QStringLiteral("R$2.00"), helv, 14)}));

    // The bars: the EAN-13 and the Interleaved 2 of 5 of "012345" drawn where the field stands; none for
    // the code with a letter or the 14-digit one.
    report::Page esperada;
    report::drawBarcode(esperada, report::BarcodeKind::Ean13, codigoEan, 0.7, 2.75, 0.03, 0.5);
    report::BarcodeStyle i25;
    i25.wideRatio = 2.5;
    report::drawBarcode(esperada, report::BarcodeKind::Interleaved2of5, QStringLiteral("012345"), 7.2, 2.75, 0.02, 0.5,
                        i25);
    const auto obtidas = barras(d.pages[0]);
    const auto previstas = barras(esperada);
    ASSERT_EQ(obtidas.size(), previstas.size());
    ASSERT_FALSE(obtidas.empty());
    for (size_t i = 0; i < obtidas.size(); ++i) {
        EXPECT_NEAR(obtidas[i].x, previstas[i].x, 1e-9);
        EXPECT_NEAR(obtidas[i].y, previstas[i].y, 1e-9);
        EXPECT_NEAR(obtidas[i].w, previstas[i].w, 1e-9);
    }
    EXPECT_TRUE(barras(d.pages[1]).empty());
    EXPECT_EQ(textos(d.pages[1]).first(), t(0.7, 1.75, QStringLiteral("OLEO"), mono, 10));

    // Without prices the decimal fields are left out.
    o.imppreco = false;
    const report::Document semPreco =
        printing::desenharEtiquetas(printing::lerLayout(c, id), printing::listarCampos(c, id), produtos, filial, o);
    for (const QString& s : textos(semPreco.pages[0]))
        EXPECT_FALSE(s.contains(QStringLiteral("R$"))) << s.toStdString();
}

// The register's run: the designer, not shown, puts the labels of the list into the preview; a layout
// without a header row or without columns is refused, and a run without labels is told.
TEST_F(EtiquetasGeradorTest, TheRegistersRunIntoThePreviewAndItsRefusals)
{
    const DataSet produtos = lista({QStringLiteral("1|7891000315507|CAFE|0|5"), QStringLiteral("2|12345|ACUCAR|2|7"),
                                    QStringLiteral("3|5|SAL|1|9")});
    const qint64 id = layoutGondola(3);
    testkit::Responder r;
    report::Document visto;
    QString titulo, trabalho;
    r.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        visto = p.document();
        titulo = p.windowTitle();
        trabalho = p.options().jobTitle;
        return 0;
    });
    {
        T_frmGeradorCarnet f;
        f.idRelatorio = QString::number(id);
        f.tipoqtd = 2;
        f.produtos = &produtos;
        f.ImprimeEtiqueta();
    }
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    ASSERT_EQ(visto.pageCount(), 1);
    EXPECT_EQ(trabalho, QStringLiteral("ReportPrinter Report"));
    EXPECT_TRUE(titulo.contains(QStringLiteral("Visualização"))) << titulo.toStdString();
    EXPECT_TRUE(textos(visto.pages[0]).join(u'|').contains(QStringLiteral("SAL")));

    // "Em estoque" with every product at 0: nothing to print, and the operator is told.
    const DataSet semEstoque = lista({QStringLiteral("1|1|A|0|1"), QStringLiteral("2|2|B|0|1")});
    const auto rodar = [&](const QString& layout, const DataSet& lista, int tipoqtd) {
        T_frmGeradorCarnet f;
        f.idRelatorio = layout;
        f.tipoqtd = tipoqtd;
        f.produtos = &lista;
        f.ImprimeEtiqueta();
    };
    rodar(QString::number(id), semEstoque, 0);
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Nenhuma etiqueta a imprimir"))) << r.lastText().toStdString();

    // A layout id without a header row, and a layout with no labels across.
    rodar(QString::number(id + 100), produtos, 2);
    EXPECT_EQ(r.lastText(), QStringLiteral("O modelo de etiqueta %1 não existe no gerador de etiquetas.\rEscolha um "
                                           "modelo nos parâmetros do sistema.")
                                .arg(id + 100));
    testkit::db().exec(QStringLiteral("update geradormaster set EtiquetaColunas = 0 where id = :i"),
                       {{QStringLiteral("i"), id}});
    rodar(QString::number(id), produtos, 2);
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("não tem colunas de etiquetas"))) << r.lastText().toStdString();
    EXPECT_EQ(r.messages().size(), 3u);
    EXPECT_EQ(r.dialogCount(), 1);
}

} // namespace
