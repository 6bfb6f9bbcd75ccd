// The yearly inventory taken by the first start of the day of a new year, through the main window as
// the program shows it: the greeting, the branch's next inventory of the year just ended with every
// product's stock + retained + expired quantity, taken once; a year whose twelve numbers are used up
// shows the failure and writes nothing.

#include "app/tests/JanelaPrincipalFixture.h"

namespace inventarioanual {

class InventarioAnualTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "inicioperiodo", "produtos", "produtosfilial", "continventario",
                              "produtosinventario"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update senhas set rotcaixa = 'S', trocarsenha = 'N' where operador = 'ANA'"));
        glb_tabelaProdutos = QStringLiteral("produtos");
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        glb_data = hoje;
        // The last day closed was in the year before.
        c.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado, saldocaixa) values (:d, '00001', "
                              "'X', 0)"),
               {{QStringLiteral("d"), QDate(hoje.year() - 1, 12, 30)}});
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, tipo, quantidade, qtdretida, qtdvencidos, "
            "customedio) values ('1', '00001', 'ARROZ', '0 - Produto', 10, 2, 1, 1.5), "
            "('2', '00001', 'CORTE', '1 - Servico', 5, 0, 0, 9)"));
    }
    QString texto(const QString& sql) { return testkit::db().scalar(sql).toString(); }

    QDate hoje;
};

TEST_F(InventarioAnualTest, OPrimeiroDiaDoAnoTomaOInventarioUmaVez)
{
    testkit::Responder r;
    {
        T_main m;
        m.iniciarAoMostrar = false;
        m.FormShow();
    }
    const QString ano = QString::number(hoje.year() - 1);
    ASSERT_FALSE(r.texts().isEmpty());
    EXPECT_EQ(r.texts().front(), QStringLiteral("A Equipe ZA Veduduz, deseja-lhe um bom trabalho no Ano Novo. O "
                                                "Sistema irá gerar agora o inventário de produtos!!"));
    EXPECT_EQ(texto(QStringLiteral("select group_concat(codigofilial, ' ', ano, ' ', numero, ' ', encerrado, ' ', "
                                   "operador) from continventario")),
              QStringLiteral("00001 ") + ano + QStringLiteral(" 1 N ANA"));
    EXPECT_EQ(texto(QStringLiteral("select group_concat(codigo, ' ', anoinventario, ' ', inventarionumero, ' ', "
                                   "quantidade, ' ', custototal) from produtosinventario")),
              QStringLiteral("1 ") + ano + QStringLiteral(" 1 13.00 19.50"));

    // The same day started again (another workstation): no second inventory.
    r.clear();
    testkit::db().exec(QStringLiteral("delete from movimento where data = current_date"));
    {
        T_main m;
        m.iniciarAoMostrar = false;
        m.FormShow();
    }
    EXPECT_FALSE(r.texts().contains(QStringLiteral("A Equipe ZA Veduduz, deseja-lhe um bom trabalho no Ano Novo. O "
                                                   "Sistema irá gerar agora o inventário de produtos!!")));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from continventario")), QStringLiteral("1"));
}

// A new shop (no cash day ever finished) starts without a year-turn greeting and without an inventory.
TEST_F(InventarioAnualTest, UmaLojaNovaNaoGanhaInventarioNemSaudacao)
{
    testkit::db().exec(QStringLiteral("delete from movimento"));
    testkit::Responder r;
    {
        T_main m;
        m.iniciarAoMostrar = false;
        m.FormShow();
    }
    EXPECT_FALSE(r.texts().contains(QStringLiteral("A Equipe ZA Veduduz, deseja-lhe um bom trabalho no Ano Novo. O "
                                                   "Sistema irá gerar agora o inventário de produtos!!")))
        << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from continventario")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from produtosinventario")), QStringLiteral("0"));
}

TEST_F(InventarioAnualTest, UmAnoSemNumeroLivreMostraOErroENadaGrava)
{
    for (int n = 1; n <= 12; ++n)
        testkit::db().exec(
            QStringLiteral("insert into continventario (codigofilial, ano, numero) values ('00001', :a, :n)"),
            {{QStringLiteral("a"), hoje.year() - 1}, {QStringLiteral("n"), n}});
    testkit::Responder r;
    {
        T_main m;
        m.iniciarAoMostrar = false;
        m.FormShow();
    }
    const QString falha = QStringLiteral("Problemas ao salvar inventário. Salve-o manualmente, no Menu Principal na "
                                         "opção 3- Relatório --> 1- Inventário de Produtos : \r\r") +
                          QStringLiteral("Apenas 12 inventários são permitidos por ano !");
    EXPECT_TRUE(r.texts().contains(falha)) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from continventario")), QStringLiteral("12"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from produtosinventario")), QStringLiteral("0"));
}

} // namespace inventarioanual
