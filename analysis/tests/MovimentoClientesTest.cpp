// The customer movement lists: the rankings (top N by payments or purchases, seller, branch, city), the
// customers without movement, the cash purchases, page breaks and the end line, and the screen by keys
// with its refusals.

#include "analysis/MovimentoClientes.h"
#include "analysis/screens/ImpressaoMovimento.h"
#include "analysis/screens/T_frmRelCliMov.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QDate diaMovimento(2026, 3, 10);

class MovimentoClientesTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        auto& c = testkit::db();
        testkit::clearTables({"clientes", "crmovclientespagas"});
        c.exec(QStringLiteral("update senhas set relmovclientes = 'S' where operador = 'ANA'"));
        c.exec(QStringLiteral("insert into clientes (Codigo, Nome, cidade, codigofilial, restritiva) values"
                              " (1, 'ANA', 'SAO PAULO', '00001', 'N'), (2, 'BETO', 'CAMPINAS', '00001', 'N'),"
                              " (3, 'CAIO', 'SAO PAULO', '00002', 'S'), (4, 'DUDA', 'SAO PAULO', '00001', 'N')"));
        c.exec(QStringLiteral(
            "insert into crmovclientespagas (codigo, documento, valor, porconta, desconto, jurospago, datapagamento)"
            " values (1, 1, 100, 100, 0, 0, '2026-03-05'), (2, 2, 300, 310, 10, 0, '2026-03-06'),"
            " (3, 3, 50, 50, 0, 0, '2026-03-07'), (1, 4, 90, 90, 0, 0, '2026-02-01')"));
        c.exec(QStringLiteral(
            "insert into caixaarquivo (codigocliente, documento, data, tipopagamento, valor, vendedor, CodigoFilial)"
            " values (1, 10, '2026-03-05', 'CR', 500, '001', '00001'), (2, 11, '2026-03-05', 'CR', 70, '002', '00001'),"
            " (4, 12, '2026-03-05', 'DH', 80, '001', '00001'), (4, 13, '2026-03-06', 'DH', 30, '001', '00001')"));
        c.exec(QStringLiteral("insert into contdocs (documento, codigofilial, total) values (12, '00001', 80),"
                              " (13, '00001', 45)"));
        c.exec(QStringLiteral("insert into crmovclientes (codigo, documento, valor, datacompra, vencimento) values"
                              " (4, 20, 10, '2025-12-01', '2026-01-01'), (4, 21, 10, '2026-03-09', '2026-04-09'),"
                              " (3, 22, 10, '2025-11-01', '2025-12-01'), (2, 23, 10, '2026-03-01', '2026-04-01')"));
        glb_data = diaMovimento;
        relogio::fixarAgora(QDateTime(diaMovimento, QTime(9, 0)));
    }
    static QStringList codigos(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigo")).asString();
        return l;
    }
};

TEST_F(MovimentoClientesTest, WhoEachListTakes)
{
    auto& c = testkit::db();
    gerencial::FiltroMovimento f;
    f.inicio = QDate(2026, 3, 1);
    f.fim = QDate(2026, 3, 31);
    f.limite = 10;
    using gerencial::Movimento;
    // Paid on account less discounts, largest first; three customers under a limit of ten.
    const DataSet p = gerencial::maisMovimentados(c, Movimento::Pagamentos, f);
    EXPECT_EQ(codigos(p), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(p.field(0, QStringLiteral("valor")).asCurrency(), Currency::fromUnits(300));
    f.limite = 1;
    EXPECT_EQ(codigos(gerencial::maisMovimentados(c, Movimento::Pagamentos, f)), QStringList{"2"});
    f.limite = 10;
    f.filial = QStringLiteral("00002");
    EXPECT_EQ(codigos(gerencial::maisMovimentados(c, Movimento::Pagamentos, f)), QStringList{"3"});
    f.filial.clear();
    f.cidade = QStringLiteral("SAO PAULO");
    EXPECT_EQ(codigos(gerencial::maisMovimentados(c, Movimento::Pagamentos, f)), (QStringList{"1", "3"}));
    f.cidade.clear();
    EXPECT_EQ(codigos(gerencial::maisMovimentados(c, Movimento::Compras, f)), (QStringList{"1", "2"}));
    f.vendedor = QStringLiteral("002");
    EXPECT_EQ(codigos(gerencial::maisMovimentados(c, Movimento::Compras, f)), QStringList{"2"});
    // Without movement: an instalment bought more than 60 days ago, though the customer bought
    // yesterday; the restricted customer left out unless asked.
    const DataSet s = gerencial::semMovimento(c, QString(), QString(), 60, true, diaMovimento);
    EXPECT_EQ(codigos(s), QStringList{"4"});
    EXPECT_EQ(s.field(0, QStringLiteral("datacompra")).asDate(), QDate(2025, 12, 1));
    EXPECT_EQ(codigos(gerencial::semMovimento(c, QString(), QString(), 60, false, diaMovimento)), (QStringList{"3", "4"}));
    // Cash purchases: only the document wholly paid in cash, every branch.
    const DataSet v = gerencial::comprasAVista(c, QString(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(codigos(v), QStringList{"4"});
    EXPECT_EQ(v.field(0, QStringLiteral("valor")).asCurrency(), Currency::fromUnits(80));
}

TEST_F(MovimentoClientesTest, FiftyThreeRowsAPageAndTheEndLine)
{
    std::vector<FieldInfo> campos{{QStringLiteral("codigo")}, {QStringLiteral("nome")}, {QStringLiteral("cidade")},
                                  {QStringLiteral("valor")}};
    DataSet d(campos);
    for (int i = 0; i < 53; ++i)
        d.appendRow({QString::number(i + 1), QStringLiteral("CLIENTE"), QStringLiteral("SAO PAULO"), QStringLiteral("1")});
    gerencial::CabecalhoMovimento cab;
    cab.filial = QStringLiteral("00001");
    cab.limite = QStringLiteral("53");
    cab.inicio = cab.fim = cab.dataTrabalho = diaMovimento;
    const report::TextReport r =
        gerencial::relatorioMovimento(gerencial::molduraDaSessao(QString(), QStringLiteral("00001")), cab, d);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1.at(1).startsWith(QStringLiteral("Relatorio dos  53 clientes com maior movimentacao de recebimentos")));
    EXPECT_TRUE(p1.at(8).contains(QStringLiteral("CLIENTE")));
    EXPECT_TRUE(p1.at(60).contains(QStringLiteral("CLIENTE")));
    EXPECT_EQ(p1.at(61), QString(49, u' ') + QStringLiteral("continua..."));
    EXPECT_EQ(p2.at(8), QStringLiteral("final da impressao") + QString(62, u'-'));
}

TEST_F(MovimentoClientesTest, TheScreenByKeys)
{
    testkit::Responder resp;
    std::vector<QStringList> paginas;
    resp.onDialog([&](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return int(QDialog::Accepted);
    });
    T_frmRelCliMov w;
    testkit::mostrar(w);
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00001"));
    const auto ir = [&](QWidget* alvo) {
        for (int i = 0; i < 40 && QApplication::focusWidget() != alvo; ++i)
            testkit::tecla(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), alvo);
    };
    ir(w.txtCidade);
    testkit::digitar(QStringLiteral("sao paulo"));
    EXPECT_EQ(w.txtCidade->text(), QStringLiteral("SAO PAULO"));
    ir(w.dataI);
    testkit::digitar(QStringLiteral("01032026"));
    // A broken limit is refused and nothing runs.
    ir(w.Limite);
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("x"));
    ir(w.btImprimir);
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(resp.texts().value(0), QStringLiteral("Digite um número inteiro em \"Exibir os clientes mais movimentados\" !"));
    EXPECT_TRUE(paginas.empty());
    EXPECT_EQ(QApplication::focusWidget(), w.Limite);
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("10"));
    ir(w.btImprimir);
    testkit::tecla(Qt::Key_Space);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].at(3).contains(QStringLiteral("Cidade :SAO PAULO")));
    EXPECT_TRUE(paginas[0].at(8).contains(QStringLiteral("ANA")));
    EXPECT_FALSE(paginas[0].join(u'\n').contains(QStringLiteral("CAIO"))); // another branch's customer
}

TEST_F(MovimentoClientesTest, WithoutTheRightNothingPrints)
{
    glb_operador = QStringLiteral("BIA");
    testkit::Responder resp;
    T_frmRelCliMov w;
    testkit::mostrar(w);
    EXPECT_FALSE(w.btImprimir->isEnabled());
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Acesso negado !")});
}

} // namespace
