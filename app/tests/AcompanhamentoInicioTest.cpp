// The monthly receivables follow-up recorded by the first start of the day of a new month, through the
// main window as the program shows it: one marker of the logged-in branch, every class and the working
// year, taken once even when the day is started again.

#include "app/tests/JanelaPrincipalFixture.h"

namespace acompanhamentoinicio {

class AcompanhamentoInicioTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "inicioperiodo", "marcadorcrmensal", "crmovclientes",
                              "continventario"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update senhas set rotcaixa = 'S', trocarsenha = 'N' where operador = 'ANA'"));
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        glb_data = hoje;
        // The last day closed was in the month before; this year's inventory is already taken.
        c.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado, saldocaixa) values (:d, '00001', "
                              "'X', 0)"),
               {{QStringLiteral("d"), hoje.addDays(-hoje.day())}});
        c.exec(QStringLiteral("insert into inicioperiodo (codigofilial, tipo, periodo) values ('00001', 'A', :a)"),
               {{QStringLiteral("a"), QString::number(hoje.year())}});
    }
    QString texto(const QString& sql) { return testkit::db().scalar(sql).toString(); }

    QDate hoje;
};

TEST_F(AcompanhamentoInicioTest, OPrimeiroDiaDoMesGravaUmMarcadorUmaVez)
{
    testkit::Responder r;
    for (int vez = 0; vez < 2; ++vez) {
        testkit::db().exec(QStringLiteral("delete from movimento where data = current_date"));
        T_main m;
        m.iniciarAoMostrar = false;
        m.FormShow();
    }
    EXPECT_EQ(texto(QStringLiteral("select group_concat(filial, ' ', classe, ' ', ano, ' ', vendedor, ' ', operador) "
                                   "from marcadorcrmensal")),
              QStringLiteral("00001 Todas %1 Todos Todos").arg(hoje.year()));
}

} // namespace acompanhamentoinicio
