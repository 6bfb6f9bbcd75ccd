// The customer record's pages that act on the stored customer or reach other subsystems: the debit
// page's totals and "&Receber", the loyalty page's points and "&Bonificar Cliente", and the company
// look-up offered for a legal-person type.

#include "Fixture.h"
#include "customers/Servicos.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace paginas_cadastro_teste {

class PaginasCadastro : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        testkit::clearTables({"crmovclientes", "premios"});
        for (const char* d : {"clicadastrar", "clialterarcad", "cliverdados", "alterartipocliente"})
            direito(d);
    }
    void TearDown() override { telasReferencia() = {}; }
    DataSet linhaDoCliente(qint64 cod)
    {
        return c.select(QStringLiteral("select * from clientes where codigo = :c"), {{QStringLiteral("c"), cod}});
    }
};

// The debit page, each time it is shown: the open instalments brought up to date (1 % a day), their
// five totals; "&Receber" opens the customer's statement.
TEST_F(PaginasCadastro, DebitoMostraTotaisEReceberAbreOExtrato)
{
    glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
    parametro("fatjurdia", QStringLiteral("1"));
    const qint64 cod = cliente({{"nome", "CARLA"}, {"situacao", "LIBERADO"}});
    c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, datacompra, vencimento, "
                          "datacalcjuros, valor, valoratual) values "
                          "(:c, '00001', 10, current_date - interval 40 day, current_date - interval 10 day, "
                          "current_date - interval 10 day, 100, 100), "
                          "(:c, '00001', 11, current_date - interval 40 day, current_date + interval 5 day, "
                          "current_date + interval 5 day, 50, 50)"),
           {{QStringLiteral("c"), cod}});
    QStringList abertos;
    telasReferencia().extrato = [&](QWidget*, const DataSet& cli) { abertos << cli.field(0, "nome").asString(); };
    Responder r;
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Alterar);
    f.preencher(linhaDoCliente(cod), DataSet(), QString(), QString());
    mostrar(f);
    escolherAba(f.PageControl1, QStringLiteral("&Serviços"));
    escolherAba(f.findChild<QTabWidget*>(QStringLiteral("PageControl2")), QStringLiteral("Débito"));
    EXPECT_EQ(f.lblTotalDebito->text(), QStringLiteral("150.00"));
    EXPECT_EQ(f.lblTotalJuros->text(), QStringLiteral("10.00"));
    EXPECT_EQ(f.lblTotalAtraso->text(), QStringLiteral("100.00"));
    EXPECT_EQ(f.lblAtrasoJuros->text(), QStringLiteral("110.00"));
    EXPECT_EQ(f.lblDebitoCorrigido->text(), QStringLiteral("160.00"));
    EXPECT_EQ(f.DBGridDebito->model()->rowCount(), 2);
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    clicar(f.BitBtn1);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("CARLA")});
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
}

// The loyalty page: 250.00 accumulated at 10 points per 100.00 is 20 points; "&Bonificar Cliente" asks
// a supervisor's release without the right, and opens the prizes within the points.
TEST_F(PaginasCadastro, FidelidadeMostraPontosEBonificarAbrePremios)
{
    parametro("valorbonificaocartaofidelidade", QStringLiteral("100"));
    parametro("pontuacaobonificacaocartaofidelidade", QStringLiteral("10"));
    const qint64 cod = cliente({{"nome", "BIA"},
                                {"situacao", "LIBERADO"},
                                {"valorcartaofidelidade", "250"},
                                {"cartaofidelidade", "C123"}});
    Responder r;
    QStringList janelas;
    const auto ver = [&](QDialog& d) {
        janelas << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    r.onDialog(ver);
    r.onDialog(ver);
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Alterar);
    f.preencher(linhaDoCliente(cod), DataSet(), QString(), QString());
    mostrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Programa Fidelização"));
    EXPECT_EQ(f.lblTotalAcumulado->text(), QStringLiteral("250.00"));
    EXPECT_EQ(f.lblBonusPontos->text(), QStringLiteral("20"));
    EXPECT_EQ(f.lblCartao->text(), QStringLiteral("C123"));
    direito("fidelizacao", "N");
    clicar(f.BitBtn2);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("T_FrmLogon")}); // the release, refused: no prizes
    janelas.clear();
    direito("fidelizacao", "S");
    clicar(f.BitBtn2);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("T_frmPremios")});
}

// A type beginning with "J" offers the federal revenue's look-up; "&Sim" fills the boxes from it, "&Não"
// and a type of another letter leave them.
TEST_F(PaginasCadastro, TipoJuridicoOfereceConsultaDaReceita)
{
    c.exec(QStringLiteral("insert into tipocliente (descricao) values ('JURIDICA'), ('FISICA')"));
    int consultas = 0;
    telasReferencia().consultarReceita = [&](QWidget*) -> std::optional<DadosEmpresa> {
        ++consultas;
        return DadosEmpresa{QStringLiteral("GAMA LTDA"), QStringLiteral("11222333000181"), QStringLiteral("R DO SOL"),
                            QStringLiteral("120"),       QStringLiteral("50.030-230"),     QStringLiteral("BOA VISTA"),
                            QStringLiteral("RECIFE"),    QStringLiteral("PE")};
    };
    const QString pergunta =
        QStringLiteral("Deseja consultar dados na receita federal?\n\rSomente para pessoa jurídica.");
    struct Caso {
        const char* tipo;
        bool resposta;
        bool pergunta;
        int consultas;
    };
    for (const Caso& k : {Caso{"FISICA", true, false, 0}, Caso{"JURIDICA", false, true, 0},
                          Caso{"JURIDICA", true, true, 1}}) {
        SCOPED_TRACE(std::string(k.tipo) + (k.resposta ? " sim" : " não"));
        consultas = 0;
        Responder r;
        r.setDefaultAnswer(k.resposta);
        T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
        f.TxtNome->setText(QStringLiteral("FULANO"));
        mostrar(f);
        f.PageControl1->setCurrentIndex(f.paginaDe(f.cbotipo));
        escolherComMouse(f.cbotipo, QString::fromLatin1(k.tipo));
        tecla(Qt::Key_Return);
        aguardar();
        EXPECT_EQ(r.texts(), k.pergunta ? QStringList{pergunta} : QStringList());
        EXPECT_EQ(consultas, k.consultas);
        EXPECT_EQ(f.TxtNome->text(), k.consultas ? QStringLiteral("GAMA LTDA") : QStringLiteral("FULANO"));
        if (k.consultas) {
            EXPECT_EQ(f.MaskCnpj->text(), QStringLiteral("11222333000181"));
            EXPECT_EQ(f.TxtCep->text(), QStringLiteral("50030230"));
            EXPECT_EQ(f.TxtEstado->currentText(), QStringLiteral("PE"));
        }
    }
}

} // namespace paginas_cadastro_teste
