// The statement window driven as a person does: it opens on the customer's open instalments with
// their interest and totals, Space and Enter on the grid mark instalments, "Todos" marks the rest,
// "Limpar seleção de valores" and closing release this workstation's marks; a row another
// workstation holds is not taken; read-only beside the checkout's payment screen.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/tests/CreditoJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace extrato_janela_test {

using namespace testkit;

class ExtratoJanelaTest : public creditotest::CreditoJanelaTeste {
public:
    void SetUp() override
    {
        CreditoJanelaTeste::SetUp();
        testkit::clearTables({"crmovclientes", "clientes", "configfinanc"});
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatjurdia, fatnrdias) values ('00001', 1, 0)"));
        carregarConfiguracao();
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cidade, debito) values (7, 'MARIA', 'RECIFE', 0)"));
        // Overdue 10 days (100), due in 5 days (50), due in 20 days (30).
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual) values "
            "(7, '00001', 10, '1/3', current_date - interval 40 day, current_date - interval 10 day, "
            "current_date - interval 10 day, 100, 100), "
            "(7, '00001', 10, '2/3', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 50, 50), "
            "(7, '00001', 10, '3/3', current_date - interval 40 day, current_date + interval 20 day, "
            "current_date + interval 20 day, 30, 30)"));
    }
    QStringList marcas()
    {
        return testkit::linhas(c, QStringLiteral("select nrparcela, quitado, ip from crmovclientes order by inc"));
    }
};

TEST_F(ExtratoJanelaTest, AbreMarcaComTeclasELiberaAoFechar)
{
    Responder r;
    auto w = janela();
    mostrar(*w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(w->LblVlrDebito->text(), QStringLiteral("180.00"));
    EXPECT_EQ(w->LblVlrJuros->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w->LblVlratraso->text(), QStringLiteral("100.00"));
    EXPECT_EQ(w->LblVlratrasoJur->text(), QStringLiteral("110.00"));
    EXPECT_EQ(w->lblVlrTotal->text(), QStringLiteral("190.00"));
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->PnlFatura->isVisible());
    EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes where codigo = 7")).toString(), "180.0000");

    tecla(Qt::Key_Space); // the overdue one
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("110.00"));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return); // due in 5 days
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("160.00"));
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1/3 S 10.0.0.5"), QStringLiteral("2/3 S 10.0.0.5"),
                                     QStringLiteral("3/3 N ")}));
    EXPECT_EQ(w->Juros.toString(), QStringLiteral("10.00"));
    EXPECT_EQ(w->DocsSelecionados, QStringLiteral(" or documento=10 or documento=10"));
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Space); // already marked: nothing moves
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("160.00"));
    EXPECT_EQ(w->LblVlrJuros->text(), QStringLiteral("10.00"));

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1/3 N 10.0.0.5"), QStringLiteral("2/3 N 10.0.0.5"),
                                     QStringLiteral("3/3 N ")}));
    EXPECT_TRUE(r.texts().isEmpty());
}

// "Todos" takes only the rows nobody holds; the one another workstation marked stays out of the
// selection; "Limpar seleção de valores" releases this workstation's marks only.
TEST_F(ExtratoJanelaTest, TodosELimparRespeitamOutraEstacao)
{
    Responder r;
    c.exec(QStringLiteral("update crmovclientes set quitado = 'S', ip = '10.0.0.9' where nrparcela = '3/3'"));
    auto w = janela();
    mostrar(*w);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("0.00"));
    tecla(Qt::Key_End, Qt::ControlModifier);
    tecla(Qt::Key_Space); // held by the other workstation: not taken
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("0.00"));
    clicar(w->SpeedButton3);
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1/3 S 10.0.0.5"), QStringLiteral("2/3 S 10.0.0.5"),
                                     QStringLiteral("3/3 S 10.0.0.9")}));
    w->popOpcoes->actions().at(1)->trigger(); // "Limpar seleção de valores"
    EXPECT_EQ(w->popOpcoes->actions().at(1)->text(), QStringLiteral("Limpar seleção de valores"));
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("0.00"));
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1/3 N 10.0.0.5"), QStringLiteral("2/3 N 10.0.0.5"),
                                     QStringLiteral("3/3 S 10.0.0.9")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    clicar(w->BitBtn4);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(r.texts().isEmpty());
}

// Instalments of two branches: marking all shows the branch message and closes with nothing marked.
TEST_F(ExtratoJanelaTest, FiliaisDistintas)
{
    Responder r;
    c.exec(QStringLiteral("update crmovclientes set codigofilial = '00002' where nrparcela = '3/3'"));
    auto w = janela();
    mostrar(*w);
    clicar(w->SpeedButton3);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Você está tentando fazer recebimento de filais distintas !\r\n"
                                                    "Receba de cada filial separadamente, Obrigado !")});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from crmovclientes where quitado = 'S'")).toInt(), 0);
}

// Beside the checkout's payment screen the statement only shows.
TEST_F(ExtratoJanelaTest, SomenteLeituraComPdvAberto)
{
    QWidget pdv;
    pdv.setObjectName(QStringLiteral("T_PDV3"));
    auto w = janela();
    mostrar(*w);
    EXPECT_FALSE(w->RxSpeedButton1->isEnabled());
    EXPECT_FALSE(w->BitReceber->isEnabled());
    EXPECT_EQ(w->LblVlrDebito->text(), QStringLiteral("180.00"));
}

} // namespace extrato_janela_test
