#include "config/screens/T_frmOperacao.h"
#include "config/tests/FiscaisTestBase.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace testkit;

namespace {

class OperacaoTest : public configtest::FiscaisTest {
protected:
    static void operacao(const char* codigo, const char* descricao, const char* tipo, const char* cst)
    {
        testkit::db().exec(QStringLiteral("insert into nfoperacao (codigo, descricao, tipo, geraicms, tributacao) "
                                          "values (:c, :d, :t, 'S', :cst)"),
                           {{QStringLiteral("c"), QString::fromUtf8(codigo)},
                            {QStringLiteral("d"), QString::fromUtf8(descricao)},
                            {QStringLiteral("t"), QString::fromUtf8(tipo)},
                            {QStringLiteral("cst"), QString::fromUtf8(cst)}});
    }
};

// A new user: the empty official list is loaded from the installation's script at the first opening,
// the window says that the list shown is the shop's own and how to fill it, then 5.102 and 6.102 are
// registered by keys and clicks.
TEST_F(OperacaoTest, EmptyListIsLoadedThenOperationsAreTypedIn)
{
    copiarAmostra(QStringLiteral("cfops.sql"));
    Responder r;
    T_frmOperacao f;
    mostrar(f);
    EXPECT_GT(contar(QStringLiteral("cfops")), 20);
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Tabela cfops está vazia ! Pressione [SIM] para iniciar a carga da tabela. "),
                           QStringLiteral("Tabela oficial carregada: %1 CFOPs.\rEla confere os códigos digitados; a "
                                          "lista abaixo é a das operações da loja. Use \"Incluir\" e digite o código "
                                          "(1.102 para compras, 5.102 para vendas): a natureza vem da tabela oficial.")
                               .arg(contar(QStringLiteral("cfops")))}));
    EXPECT_EQ(ClientDataSetOp().recordCount(), 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtPesqCFOP"));

    for (const QString& codigo : {QStringLiteral("5102"), QStringLiteral("6102")}) {
        clicar(f, QStringLiteral("Incluir"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcfop"));
        tecla(Qt::Key_A, Qt::ControlModifier); // the box keeps the last code
        digitarEnter(codigo);
        EXPECT_EQ(f.cbotipo->currentText(), QStringLiteral("S - Saida"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtdesc"));
        digitarEnter(QStringLiteral("venda de mercadoria"));
        escolherComMouse(f.cboTributacao, QStringLiteral("101"));
        clicar(f, QStringLiteral("Confirma"));
        EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    }
    EXPECT_EQ(r.texts().size(), 2);
    EXPECT_EQ(
        testkit::linhas(testkit::db(), QStringLiteral("select concat(codigo, '|', descricao, '|', tipo, '|', "
                                                      "geraicms, '|', tributacao) from nfoperacao order by codigo")),
        (QStringList{QStringLiteral("5.102|VENDA DE MERCADORIA|S|S|101"),
                     QStringLiteral("6.102|VENDA DE MERCADORIA|S|S|101")}));

    // A second opening finds the list loaded and asks nothing.
    r.clear();
    T_frmOperacao g;
    mostrar(g);
    EXPECT_TRUE(r.texts().isEmpty());
}

// The checks of a code, one case each: the message, the question, the type the code gives.
TEST_F(OperacaoTest, CodeChecks)
{
    testkit::db().exec(QStringLiteral("insert into cfops (cfop) values ('2.949'), ('7.101')"));
    struct Caso {
        const char* codigo;
        bool respostaNaoConsta;
        const char* mensagem; // first message, "" for none
        const char* tipo;
        bool gravou;
    };
    const Caso casos[] = {
        {"1.1", true, "Quantidade de caracteres inválido para o CFOP ! ", "E - Entrada", false},
        {"5.102", false, "O cfop '5.102'  não consta na lista de cfops válidos ! Deseja continuar ?", "S - Saida",
         false},
        {"5.102", true, "O cfop '5.102'  não consta na lista de cfops válidos ! Deseja continuar ?", "S - Saida", true},
        {"2.949", true, "", "E - Entrada", true},
        {"7.101", true, "", "S - Saida", true},
    };
    T_frmOperacao f;
    mostrar(f);
    for (const Caso& c : casos) {
        Responder r;
        r.answer(c.respostaNaoConsta);
        const int antes = contar(QStringLiteral("nfoperacao"));
        f.BitNovoClick();
        f.txtcfop->setText(QString::fromUtf8(c.codigo));
        f.txtcfopExit();
        EXPECT_EQ(f.cbotipo->currentText(), QString::fromUtf8(c.tipo)) << c.codigo;
        f.txtdesc->setText(QStringLiteral("OPERACAO"));
        f.btok->click();
        EXPECT_EQ(r.texts().value(0), QString::fromUtf8(c.mensagem)) << c.codigo;
        EXPECT_EQ(contar(QStringLiteral("nfoperacao")), antes + (c.gravou ? 1 : 0)) << c.codigo;
        f.BitBtn5->click();
    }
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select tipo from nfoperacao where codigo = '2.949'")).toString(),
              QStringLiteral("E"));

    // A description is asked for.
    Responder r;
    f.BitNovoClick();
    f.txtcfop->setText(QStringLiteral("2.949"));
    f.txtdesc->clear();
    f.btok->click();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Digite a descrição do cfop")});
}

TEST_F(OperacaoTest, ChangeKeepsTheCstAndTheListIsSearchedAndOrdered)
{
    testkit::db().exec(QStringLiteral("insert into cfops (cfop) values ('5.102'), ('5.405'), ('1.102')"));
    operacao("5.405", "VENDA ST", "S", "500");
    operacao("5.102", "VENDA", "S", "101");
    operacao("1.102", "COMPRA", "E", "00 ");
    Responder r;
    T_frmOperacao f;
    mostrar(f);
    f.selecionarLinha(1);
    f.BitalterarClick();
    EXPECT_EQ(f.txtcfop->text(), QStringLiteral("5.102"));
    EXPECT_TRUE(f.cboTributacao->currentText().startsWith(QStringLiteral("101 - ")));
    f.txtdesc->setText(QStringLiteral("VENDA DE MERCADORIA"));
    f.btalterar->click();
    EXPECT_EQ(
        testkit::db().scalar(QStringLiteral("select tributacao from nfoperacao where codigo = '5.102'")).toString(),
        QStringLiteral("101"));

    // The search moves to the first code not below the typed one ("5.4" leaves two places empty).
    clicarEm(f.txtPesqCFOP);
    digitar(QStringLiteral("54"));
    clicar(f, QStringLiteral("Pesquisar"));
    EXPECT_EQ(ClientDataSetOp().field(QStringLiteral("codigo")).asString(), QStringLiteral("5.405"));

    // A column title orders the list by that column.
    f.DBGrid1TitleClick(1);
    EXPECT_EQ(ClientDataSetOp().field(0, QStringLiteral("descricao")).asString(), QStringLiteral("COMPRA"));
    EXPECT_EQ(ClientDataSetOp().field(2, QStringLiteral("descricao")).asString(), QStringLiteral("VENDA ST"));

    // Delete asks first.
    f.selecionarLinha(0);
    f.BitExcluirClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma ?"));
    EXPECT_EQ(contar(QStringLiteral("nfoperacao")), 2);
    EXPECT_TRUE(r.messages().size() == 1);
}

// A code of the official list brings its whole description ("natureza") into the empty description box,
// and the register keeps it whole; the next code replaces a description it brought, never one the
// operator typed.
TEST_F(OperacaoTest, DescriptionComesFromTheOfficialList)
{
    copiarAmostra(QStringLiteral("cfops.sql"));
    Responder r;
    T_frmOperacao f;
    mostrar(f);
    clicar(f, QStringLiteral("Incluir"));
    digitarEnter(QStringLiteral("1102"));
    EXPECT_EQ(f.txtdesc->text(), QStringLiteral("COMPRA PARA COMERCIALIZAÇÃO"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdesc"));
    clicar(f, QStringLiteral("Confirma"));
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);

    clicar(f, QStringLiteral("Incluir"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("5405"));
    const QString inteira = QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERAÇÃO COM "
                                           "MERCADORIA SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA, NA CONDIÇÃO DE "
                                           "CONTRIBUINTE SUBSTITUÍDO");
    EXPECT_EQ(f.txtdesc->text(), inteira);
    EXPECT_EQ(f.cbotipo->currentText(), QStringLiteral("S - Saida"));
    clicar(f, QStringLiteral("Confirma"));
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select descricao from nfoperacao where codigo='5.405'")),
              QStringList{inteira});
    clicar(f, QStringLiteral("Incluir"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("5405"));
    digitar(QStringLiteral("VENDA COM ST"));
    clicarEm(f.txtcfop);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("5102"));
    clicarEm(f.txtdesc);
    EXPECT_EQ(f.txtdesc->text(), QStringLiteral("VENDA COM ST"));
    clicar(f, QStringLiteral("Confirma"));
    EXPECT_EQ(testkit::linhas(testkit::db(),
                              QStringLiteral("select concat(codigo, '|', descricao, '|', tipo) from nfoperacao "
                                             "order by codigo")),
              (QStringList{QStringLiteral("1.102|COMPRA PARA COMERCIALIZAÇÃO|E"),
                           QStringLiteral("5.102|VENDA COM ST|S"), QStringLiteral("5.405|") + inteira + QStringLiteral("|S")}));
}

// The shipped official list holds every code of the national table: a loss (5.927) and codes of each
// group are registered by keys with no question, and the longest titles are stored whole.
TEST_F(OperacaoTest, ShippedListHoldsTheWholeOfficialTable)
{
    copiarAmostra(QStringLiteral("cfops.sql"));
    Responder r;
    T_frmOperacao f;
    mostrar(f);
    r.clear();
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select concat(left(cfop, 1), ' ', count(*)) from cfops "
                                                            "group by left(cfop, 1) order by 1")),
              (QStringList{"1 124", "2 111", "3 30", "5 146", "6 134", "7 27"}));
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select descricao from cfops where cfop='1.931'"))
                  .toString()
                  .endsWith(QStringLiteral("na unidade da Federação onde iniciado o serviço")),
              true);
    struct Caso {
        const char* digitado;
        const char* tipo;
    };
    const Caso casos[] = {{"5927", "S - Saida"}, {"1949", "E - Entrada"}, {"2556", "E - Entrada"},
                          {"3102", "E - Entrada"}, {"6108", "S - Saida"}, {"7102", "S - Saida"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        clicar(f, QStringLiteral("Incluir"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QString::fromLatin1(c.digitado));
        EXPECT_EQ(f.cbotipo->currentText(), QString::fromUtf8(c.tipo));
        EXPECT_FALSE(f.txtdesc->text().isEmpty());
        clicar(f, QStringLiteral("Confirma"));
        EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    }
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select codigo from nfoperacao order by codigo")),
              (QStringList{"1.949", "2.556", "3.102", "5.927", "6.108", "7.102"}));
}

// The CFOP picker of the other windows: Enter or a double click on a row chooses it and closes; "Sair"
// closes choosing nothing, whatever row the list stands on.
TEST_F(OperacaoTest, PickerChoosesWithEnterOrDoubleClickAndSairChoosesNothing)
{
    testkit::db().exec(QStringLiteral("insert into cfops (cfop) values ('5.102')"));
    operacao("1.102", "COMPRA", "E", "00 ");
    operacao("5.102", "VENDA", "S", "101");
    operacao("6.102", "VENDA FORA", "S", "101");
    Responder r;
    const auto linha = [](T_frmOperacao& f, int n) {
        return f.DBGrid1->visualRect(f.DBGrid1->model()->index(n, 0)).center();
    };
    {
        T_frmOperacao f;
        f.modoEscolha();
        mostrar(f);
        EXPECT_TRUE(f.lblEscolha->isVisible());
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, linha(f, 1));
        aguardar();
        EXPECT_TRUE(f.isVisible()); // a click only stands on the row
        clicar(f, QStringLiteral("Sair"));
        EXPECT_FALSE(f.escolhida());
    }
    {
        T_frmOperacao f;
        f.modoEscolha();
        mostrar(f);
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, linha(f, 1));
        aguardar();
        ASSERT_EQ(focado(), f.DBGrid1);
        tecla(Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.escolhida());
        EXPECT_EQ(ClientDataSetOp().field(QStringLiteral("codigo")).asString(), QStringLiteral("5.102"));
    }
    {
        T_frmOperacao f;
        f.modoEscolha();
        mostrar(f);
        // A double click as a person makes it: the first press stands on the row, the second opens it.
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, linha(f, 2));
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, linha(f, 2));
        aguardar();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.escolhida());
        EXPECT_EQ(ClientDataSetOp().field(QStringLiteral("codigo")).asString(), QStringLiteral("6.102"));
    }
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
}

// Used as a picker: the row chosen is the current row of the kept list after the window closes.
TEST_F(OperacaoTest, PickerAndHelp)
{
    testkit::db().exec(QStringLiteral("insert into cfops (cfop) values ('5.102')"));
    operacao("5.102", "VENDA", "S", "101");
    operacao("6.102", "VENDA FORA", "S", "101");
    Responder r;
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_frmOperacao&>(d);
        f.selecionarLinha(1);
        f.TiposCfopClick();
        f.VisualizarPdfClick();
        return int(QDialog::Accepted);
    });
    {
        T_frmOperacao f;
        f.showModal();
    }
    EXPECT_EQ(ClientDataSetOp().field(QStringLiteral("codigo")).asString(), QStringLiteral("6.102"));
    ASSERT_EQ(r.texts().size(), 2);
    EXPECT_TRUE(r.texts()[0].startsWith(QStringLiteral(" Uma regra básica para cadastrar")));
    EXPECT_EQ(r.texts()[1], QStringLiteral("Arquivo não encontrado: ") + home() + QStringLiteral("/cfop_pe.pdf"));
}

// Answering "Não" to the empty list leaves it empty, and the question is not asked again while the
// window stays open.
TEST_F(OperacaoTest, EmptyListQuestionOncePerOpening)
{
    Responder r;
    r.answer(false);
    T_frmOperacao f;
    mostrar(f);
    f.FormActivate();
    EXPECT_EQ(r.texts().size(), 1);
    EXPECT_EQ(contar(QStringLiteral("cfops")), 0);
}

} // namespace
