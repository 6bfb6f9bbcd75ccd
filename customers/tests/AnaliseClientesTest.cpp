// The customer analysis charts: the Part's ages and incomes in their bands, the other groupings, the
// titles and foot, and the window driven by clicks: all seven charts built, pies, 3D, a chart saved.

#include "Fixture.h"
#include "customers/AnaliseClientes.h"
#include "customers/screens/T_frmClientesAnalise.h"
#include "platform/chart/Grafico.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace analise_teste {

// Rows go through real SQL into clientes, then the charts' points are compared as text. The
// fixture's two helpers keep a case short: one inserts a customer with just the columns under
// test, the other flattens a result.
class Analise : public ClientesTeste {
protected:
    // Column names and values are pasted into the statement as they are, so a value may be an SQL
    // expression such as current_date - interval 17 year, and a text value must bring its own
    // quotes. Only the branch is bound.
    void com(const QString& colunas, const QString& valores, const char* filial = "00001")
    {
        c.exec(QStringLiteral("insert into clientes (codigofilial, nome, %1) values (:f, 'X', %2)").arg(colunas, valores),
               {{"f", filial}});
    }
    // Gives each point as label=value in the order of the result, so a comparison checks the
    // bands' order and the blanks that pad their labels as well as the counts.
    static QStringList pontos(const AnaliseClientes& a)
    {
        QStringList r;
        for (const PontoAnalise& p : a.pontos)
            r << p.rotulo + u'=' + QString::number(p.valor);
        return r;
    }
};

// Each band is fed its two edge values, so an edge moved by one year or one cent shifts a count:
// 18 and 25 both belong to the second age band, 26 opens the third.
TEST_F(Analise, FaixasDeIdadeERenda)
{
    // Ages by the server's date: 17, 18, 25, 26, 35, 36, 50, 51; one whose 30th birthday is tomorrow (29).
    for (int idade : {17, 18, 25, 26, 35, 36, 50, 51})
        com(QStringLiteral("nascimento"), QStringLiteral("current_date - interval %1 year").arg(idade));
    // The third customer of the 26 to 35 band, beside those aged 26 and 35.
    com(QStringLiteral("nascimento"), QStringLiteral("current_date - interval 30 year + interval 1 day"));
    // This birth date counts as none: taken as an age it would make the last band 2 instead of 1.
    com(QStringLiteral("nascimento"), QStringLiteral("'1900-01-01'"));
    com(QStringLiteral("nascimento"), QStringLiteral("null"));
    // A customer of another branch; counted by mistake, it would raise the second band to 3 and
    // the foot to 10.
    com(QStringLiteral("nascimento"), QStringLiteral("current_date - interval 20 year"), "00002");
    // The third argument selects the customers, the fourth is just the text put in the title.
    const AnaliseClientes idade = analisarClientes(c, GraficoClientes::FaixaEtaria, "00001", "00001 LOJA CENTRO");
    EXPECT_EQ(pontos(idade), (QStringList{"Menos que 18 anos  ->=1", "Entre 18 e 25 anos ->=2",
                                          "Entre 26 e 35 anos ->=3", "Entre 36 e 50 anos ->=2",
                                          "Mais de 50 anos    ->=1"}));
    EXPECT_EQ(idade.titulo, QStringLiteral("Faixa etária de Clientes da filial 00001 LOJA CENTRO"));
    // 1+2+3+2+1 = 9: the two rows without a usable birth date are missing from the foot too.
    EXPECT_EQ(idade.rodape, QStringLiteral("9 clientes pesquisados"));

    // Empties the table so that the income totals rest on the nine rows below alone.
    testkit::clearTables({"clientes"});
    for (const char* s : {"400.00", "400.01", "700.00", "700.01", "1000.00", "1500.00", "2000.00", "3000.00", "3000.01"})
        com(QStringLiteral("salario"), QStringLiteral("'%1'").arg(QLatin1String(s)));
    const AnaliseClientes renda = analisarClientes(c, GraficoClientes::Renda, "Todas", "Todas");
    // The points add up to 7, not 9: 2000.00 and 3000.00 lie between the last two bands and get no
    // point, though the foot still counts them.
    EXPECT_EQ(pontos(renda), (QStringList{"Até R$400,00                  ->=1", "Entre R$400,00 e R$700,00     ->=2",
                                          "entre R$700,00 e R$1.000,00   ->=2", "entre R$1.000,00 e R$1.500,00 ->=1",
                                          "Acima de R$3.000,00           ->=1"}));
    EXPECT_EQ(renda.titulo, QStringLiteral("Faixa salarial de Clientes da filial Todas"));
    EXPECT_EQ(renda.rodape, QStringLiteral("9 clientes pesquisados"));
}

TEST_F(Analise, SexoEstadoCivilEGruposDeTexto)
{
    for (int i = 0; i < 5; ++i)
        com(QStringLiteral("sexo, estadocivil, cidade"), QStringLiteral("'M', 'CASADO(A)', 'RECIFE'"));
    for (int i = 0; i < 6; ++i)
        com(QStringLiteral("sexo, estadocivil, cidade"), QStringLiteral("'F', 'viúvo(a)', 'OLINDA'"));
    // The odd row: a blank sex and a marital status without the "(A)" ending. It joins neither sex
    // and no marital group, not even Outros, but counts for its city and in the foot: 5+6+1 = 12.
    com(QStringLiteral("sexo, estadocivil, cidade"), QStringLiteral("'', 'casado', 'RECIFE'"));
    const AnaliseClientes sexo = analisarClientes(c, GraficoClientes::Sexo, "00001", "00001 LOJA");
    EXPECT_EQ(pontos(sexo), (QStringList{"Homens=5", "Mulheres=6"}));
    EXPECT_EQ(sexo.rodape, QStringLiteral("12 clientes pesquisados"));
    // Groups without customers stay in the result with 0, and the lower case 'viúvo(a)' still
    // counts as Viúvos.
    EXPECT_EQ(pontos(analisarClientes(c, GraficoClientes::EstadoCivil, "00001", "x")),
              (QStringList{"Casados=5", "Solteiros=0", "Viúvos=6", "Separados=0", "Outros=0"}));
    const AnaliseClientes cidade = analisarClientes(c, GraficoClientes::Cidade, "Todas", "Todas");
    EXPECT_EQ(pontos(cidade), (QStringList{"OLINDA=6", "RECIFE=6"}));
    // For all branches this title ends after its blank, with no branch text; the age and income
    // titles write "da filial Todas" instead.
    EXPECT_EQ(cidade.titulo, QStringLiteral("Gráfico de clientes por cidade "));
    EXPECT_EQ(analisarClientes(c, GraficoClientes::Tipo, "00001", "00001 LOJA").titulo,
              QStringLiteral("Gráfico de clientes por tipo da filial 00001 LOJA"));
    // A branch without customers is reported through the vazio flag.
    EXPECT_TRUE(analisarClientes(c, GraficoClientes::Situacao, "00009", "00009").vazio);
}

// The window: "Gerar Gráficos" builds the seven charts of the logged-in branch; pies on every chart;
// 3D turns each to 345 degrees; the current chart saved as a bitmap.
TEST_F(Analise, SeteGraficosPelaJanela)
{
    com(QStringLiteral("sexo, cidade, nascimento"), QStringLiteral("'M', 'RECIFE', '1980-01-01'"));
    com(QStringLiteral("sexo, cidade, nascimento"), QStringLiteral("'F', 'RECIFE', '1990-01-01'"));
    // Belongs to the other branch: it must stay out of every foot and must not add OLINDA to the
    // city chart.
    com(QStringLiteral("sexo, cidade"), QStringLiteral("'F', 'OLINDA'"), "00002");
    QTemporaryDir pasta;
    Responder r;
    T_frmClientesAnalise f;
    // Stands in for the file dialog. The name has no extension, and the test later opens sexo.bmp,
    // so the window has to add it.
    f.arquivoImagem = [&] { return pasta.filePath(QStringLiteral("sexo")); };
    mostrar(f);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 LOJA CENTRO"));
    // Pressed before the charts are generated; afterwards the first series is still the visible
    // one, and it takes the second press to show the pies.
    clicar(f.btPizza);
    clicar(f.btGerarGrafico);
    EXPECT_FALSE(f.pnlAguarde->isVisible());
    EXPECT_EQ(f.barra->value(), 140);
    for (chart::Grafico* g : f.graficos) {
        EXPECT_TRUE(g->series()[0].visivel) << g->objectName().toStdString();
        EXPECT_EQ(g->rodape(), QStringLiteral("2 clientes pesquisados")) << g->objectName().toStdString();
    }
    // Index 4 is the city chart and series 1 its pie: both customers of the branch live in RECIFE,
    // hence a single point.
    EXPECT_EQ(f.graficos[4]->series()[1].pontos.size(), 1u);
    EXPECT_EQ(f.graficos[4]->titulo(), QStringLiteral("Gráfico de clientes por cidade da filial 00001 LOJA CENTRO"));
    clicar(f.btPizza);
    for (chart::Grafico* g : f.graficos)
        EXPECT_TRUE(!g->series()[0].visivel && g->series()[1].visivel);
    clicar(f.CheckBox2);
    for (chart::Grafico* g : f.graficos)
        EXPECT_TRUE(g->tresD() && g->rotacao() == 345);
    // The save button works on the current tab, so the tab is chosen first.
    escolherAba(f.paginas, QStringLiteral("Sexo"));
    clicar(f.btSalvar);
    QFile bmp(pasta.filePath(QStringLiteral("sexo.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    // A bitmap file begins with the letters BM, which shows the format written and not merely the
    // extension.
    EXPECT_EQ(bmp.read(2), QByteArray("BM"));
    // No step of the whole run may have raised a message.
    EXPECT_TRUE(r.texts().isEmpty());
}

// The pie's biggest slice is pulled out by a quarter of the radius, the slices starting at 265 degrees.
TEST(GraficoPizza, MaiorFatiaDestacada)
{
    chart::Grafico g;
    auto& s = g.novaSerie(chart::TipoSerie::Pizza, "x");
    // The sum is 4, so the slices take 90, 270 and 0 degrees; the second starts at 265 + 90 = 355.
    s.pontos = {{"a", 1}, {"b", 3}, {"c", 0}};
    g.setInicioPizza(265);
    g.setDestaqueMaiorFatia(25);
    const auto f = g.fatias(s, 100);
    // The point of value 0 keeps its slice, so slices and points share the same index.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_DOUBLE_EQ(f[0].inicio, 265);
    EXPECT_DOUBLE_EQ(f[1].inicio, 355);
    EXPECT_DOUBLE_EQ(f[1].angulo, 270);
    // 25 percent of the radius 100 passed above; the other slices stay at 0.
    EXPECT_DOUBLE_EQ(f[1].deslocamento, 25);
    EXPECT_DOUBLE_EQ(f[0].deslocamento, 0);
}

} // namespace analise_teste
