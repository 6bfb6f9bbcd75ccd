// The accumulated stock cost by group and by branch, read from the printed text: costs truncated per
// product (3.99), retained units counted in the cost and not in the quantity (12.00, average 1.20),
// inactive products left out, shares adding up to 100; the windows driven by clicks, their right and
// the branch choice of an operator limited to one branch.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/SqlHeads.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/CustoAcumulado.h"
#include "stock/screens/T_frmCustoAcmFilial.h"
#include "stock/screens/T_frmCustoAcumGrp.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace custo_acumulado_test {

using namespace testkit;

class CustoAcumuladoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("1.0");
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(9, 15, 0)));
        testkit::clearTables({"produtos", "produtosfilial", "senhas", "filiais"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, Estvercustos, filialacesso) values "
                              "('ANA', '00001', 'S', 'Todas')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', "
                              "'LOJA MATRIZ'), ('00002', 'CENTRO', 'CENTRO'), ('00003', 'NORTE', 'NORTE')"));
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, grupo, situacao, quantidade, qtdretida, custo) values "
            "('A', '00001', 'BEBIDAS', 'Normal', 3, 0, 1.333), ('B', '00001', 'LIMPEZA', 'Normal', 10, 2, 1), "
            "('C', '00001', 'BEBIDAS', 'Inativo', 100, 0, 5), ('D', '00001', 'LIMPEZA', 'Excluído', 7, 1, 9)"));
        c.exec(QStringLiteral(
            "insert into produtosfilial (codigo, codigofilial, grupo, situacao, quantidade, qtdretida, custo) values "
            "('A', '00002', 'BEBIDAS', 'Normal', 4, 0, 2.5), ('B', '00003', 'LIMPEZA', 'Normal', 0, 1, 3), "
            "('C', '00003', 'BEBIDAS', 'Inativo', 50, 0, 5)"));
    }
    void TearDown() override { relogio::fixarAgora(QDateTime()); }
    // The first page of the report the window shows on "&Imprimir": each line as the texts placed on it,
    // in column order, blanks squeezed (condensed texts take less than a column each, so the one-
    // character-per-column dump would run them into each other).
    template <class Tela>
    QStringList imprimir(Tela& w)
    {
        Responder r;
        QStringList pagina;
        r.onDialog([&](QDialog& d) {
            const report::Document& doc = dynamic_cast<report::PreviewWindow&>(d).document();
            std::vector<report::TextRun> runs = doc.textRuns.front();
            std::stable_sort(runs.begin(), runs.end(), [](const report::TextRun& a, const report::TextRun& b) {
                return a.line != b.line ? a.line < b.line : a.column < b.column;
            });
            for (const report::TextRun& t : runs) {
                while (pagina.size() < t.line)
                    pagina << QString();
                pagina[t.line - 1] = (pagina[t.line - 1] + QLatin1Char(' ') + t.text).simplified();
            }
            while (pagina.size() < 66)
                pagina << QString();
            return int(QDialog::Rejected);
        });
        clicar(w, QStringLiteral("Imprimir"));
        return pagina;
    }
    static QString linha(const QStringList& p, int i) { return p.value(i); }
    Connection& c = testkit::db();
};

TEST_F(CustoAcumuladoTest, PorGrupo)
{
    T_frmCustoAcumGrp w;
    mostrar(w);
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00001"));
    const QStringList p = imprimir(w);
    ASSERT_GE(p.size(), 65);
    EXPECT_EQ(p.at(0), QStringLiteral("LOJA MATRIZ"));
    EXPECT_TRUE(p.at(1).startsWith(QStringLiteral("CUSTO ACUMULADO NO ESTOQUE POR GRUPO")));
    EXPECT_TRUE(p.at(1).contains(QStringLiteral("Data/hora: 14/12/2026 - 09:15:00")));
    EXPECT_TRUE(p.at(2).startsWith(QStringLiteral("Filial: 00001")));
    EXPECT_TRUE(p.at(2).endsWith(QStringLiteral("Usuario:ANA")));
    EXPECT_EQ(p.at(4), QStringLiteral("GRUPO QTD.UNID. MÉD.UN. TOTAL R$ %Acum."));
    // 3.999 truncated to 3.99; 10 units plus 2 retained at 1.00: 12.00 for 10 units, 1.20 each.
    EXPECT_EQ(linha(p, 6), QStringLiteral("BEBIDAS 3.00 R$1.33 R$3.99 %24.95"));
    EXPECT_EQ(linha(p, 7), QStringLiteral("LIMPEZA 10.00 R$1.20 R$12.00 %75.05"));
    EXPECT_EQ(p.at(8), QString(80, u'='));
    EXPECT_EQ(linha(p, 9), QStringLiteral("TOTAL CUSTO FINAL R$: R$15.99"));
    EXPECT_EQ(p.at(63), QString(80, u'='));
    EXPECT_TRUE(p.at(64).endsWith(QStringLiteral("Página: 001")));
}

TEST_F(CustoAcumuladoTest, PorFilialParticipacoesSomamCem)
{
    T_frmCustoAcmFilial w;
    mostrar(w);
    const QStringList p = imprimir(w);
    ASSERT_GE(p.size(), 65);
    EXPECT_TRUE(p.at(2).startsWith(QStringLiteral("Filial: Todas")));
    EXPECT_EQ(linha(p, 6), QStringLiteral("00001 13.00 R$1.23 R$15.99 %55.16"));
    EXPECT_EQ(linha(p, 7), QStringLiteral("00002 4.00 R$2.50 R$10.00 %34.49"));
    // No quantity: no average.
    EXPECT_EQ(linha(p, 8), QStringLiteral("00003 0.00 R$3.00 %10.35"));
    EXPECT_EQ(linha(p, 10), QStringLiteral("TOTAL CUSTO FINAL R$: R$28.99"));
    Currency soma;
    static const QRegularExpression pct(QStringLiteral("%([0-9.,]+)"));
    for (int i = 6; i <= 8; ++i)
        soma += Currency::fromString(pct.match(p.at(i)).captured(1).remove(u','));
    EXPECT_GE(soma, Currency::fromString(u"99.98"));
    EXPECT_LE(soma, Currency::fromString(u"100.02"));
}

// The reports' statements sum with the shared stock-value head's own expressions for the cost and the
// quantity, so their figures are the head's.
TEST_F(CustoAcumuladoTest, SomasSaoAsDaCabecaDeValorEstoque)
{
    for (const char* soma : {"SUM(TRUNCATE(((`quantidade` + `qtdretida`) * `custo`),2)) AS `custo`",
                             "SUM(TRUNCATE(`quantidade`,2)) AS `quantidade`"}) {
        EXPECT_TRUE(sqlValorEstoque.contains(QLatin1String(soma))) << soma;
        EXPECT_TRUE(estoque::cabecaCusto(QStringLiteral("grupo")).contains(QLatin1String(soma))) << soma;
    }
    // Each figure equals the full head's over the same rows.
    const QString onde = QStringLiteral(" where situacao not in ('Inativo', 'Excluído') group by codigofilial"
                                        " order by codigofilial");
    for (const char* tabela : {"produtos", "produtosfilial"})
        EXPECT_EQ(
            testkit::linhas(c, estoque::cabecaCusto(QStringLiteral("codigofilial")) + QLatin1String(tabela) + onde),
            testkit::linhas(c, QStringLiteral("select codigofilial, custo, quantidade from (") + sqlValorEstoque +
                                   QLatin1String(tabela) + onde + QStringLiteral(") v")))
            << tabela;
}

// Zero figures follow each report's rule and never divide by zero.
TEST_F(CustoAcumuladoTest, SemCustoNemQuantidade)
{
    c.exec(QStringLiteral("update produtos set custo = 0"));
    c.exec(QStringLiteral("delete from produtosfilial"));
    const estoque::CustoAcumulado g = estoque::custoPorGrupo(c, QStringLiteral("00001"));
    ASSERT_EQ(g.linhas.size(), 2u);
    EXPECT_EQ(g.total, Currency());
    EXPECT_FALSE(estoque::participacao(g.linhas[0].custo, g.total));
    const estoque::CustoAcumulado vazio = estoque::custoPorGrupo(c, QStringLiteral("00009"));
    EXPECT_TRUE(vazio.linhas.empty());
    EXPECT_EQ(vazio.total, Currency());
    T_frmCustoAcumGrp w;
    mostrar(w);
    const QStringList p = imprimir(w);
    EXPECT_EQ(linha(p, 6), QStringLiteral("BEBIDAS 3.00 R$0.00 R$0.00 %0.00"));
    T_frmCustoAcmFilial f;
    mostrar(f);
    const QStringList q = imprimir(f);
    EXPECT_EQ(linha(q, 6), QStringLiteral("00001 13.00 R$0.00 R$0.00"));
}

TEST_F(CustoAcumuladoTest, DireitoEFilialDoOperador)
{
    c.exec(QStringLiteral("update senhas set Estvercustos = 'N', filialacesso = '00001'"));
    T_frmCustoAcumGrp w;
    mostrar(w);
    EXPECT_FALSE(w.btimprimir->isEnabled());
    clicarEm(w.cboFilial);
    EXPECT_EQ(w.cboFilial->count(), 1);
    EXPECT_EQ(w.cboFilial->itemText(0), QStringLiteral("00001 - MATRIZ"));
    T_frmCustoAcmFilial f;
    mostrar(f);
    EXPECT_FALSE(f.btimprimir->isEnabled());
}

} // namespace custo_acumulado_test
