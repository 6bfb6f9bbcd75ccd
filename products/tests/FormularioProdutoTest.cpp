// The new-product and edit forms driven as an operator would: fields left, buttons pressed, and the
// rows and messages that result.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"
#include "products/Servicos.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmAltprodutos.h"
#include "products/ListaServicos.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "products/screens/T_frmMargLucro.h"
#include "products/screens/T_frmPrdTributos.h"
#include "products/screens/TelasFiscais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace formulario_test {

// Replaces the branch's parameters with a single row. The defaults mean a margin added on top of
// the cost and no financing rate; a test that wants otherwise calls this again before opening the
// form.
void parametros(const QString& porDentro = QStringLiteral("N"), const QString& taxaFinanciamento = QStringLiteral("0"))
{
    DataSet cf({{QStringLiteral("calculamargempordentro"), FieldType::String, 0},
                {QStringLiteral("prodcodaut"), FieldType::String, 0},
                {QStringLiteral("mostrarprecoatacado"), FieldType::String, 0},
                {QStringLiteral("taxafinanciamento"), FieldType::Decimal, 3},
                {QStringLiteral("pis"), FieldType::Decimal, 3},
                {QStringLiteral("cofins"), FieldType::Decimal, 3},
                {QStringLiteral("produtoscadastro"), FieldType::String, 0},
                {QStringLiteral("fatmaiordesvenda"), FieldType::Decimal, 2},
                {QStringLiteral("EmitirNF_e"), FieldType::String, 0}});
    // The NF-e parameter is on, which is what makes the NCM compulsory when confirming. The 0.65
    // and 3 are the PIS and COFINS rates the margin formation is expected to show.
    cf.appendRow({porDentro, QStringLiteral("N"), QStringLiteral("S"), taxaFinanciamento, QStringLiteral("0.65"),
                  QStringLiteral("3"), QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("S")});
    _dm().ClientDataSetCf = cf;
}

// Drives the forms by calling their event methods or by simulated clicks and keys, then checks the
// fields, the messages and the rows in the test database. Globals and tables are shared with other
// tests, so SetUp resets those used here.
class FormularioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("BIA");
        glb_matriz = true;
        testkit::clearTables(
            {"produtos", "produtosfilial", "produtosgrade", "grade", "auditoria", "senhas", "filiais", "qtdregistros"});
        // The forms run as BIA, with the right to see costs; the test of the costs group later
        // switches that right off.
        c.exec(QStringLiteral("insert into senhas (operador, estcusto, Estvercustos) values ('BIA', 'S', 'S')"));
        // Two sizes under one model, so a product with this grade must produce two rows in
        // produtosgrade.
        for (const char* t : {"P", "M"})
            c.exec(QStringLiteral("insert into grade (modelo, grade) values ('Tamanho', :g)"),
                   {{QStringLiteral("g"), QString::fromLatin1(t)}});
        parametros();
        // This setting belongs to the class and outlives a form, so it is reset here to keep one
        // test from affecting the next.
        T_FrmCadProdutos::propoeCodigo() = true;
        produtos::dados() = produtos::DadosProdutos{};
    }
    // Fills what confirming requires. Setting a text does not count as leaving the field, so the
    // exit methods are called by hand, the cost first because leaving the margin computes the
    // price from both: 10 with 25 % gives 12.50.
    void preencher(T_FrmCadProdutos& f, const char* custo, const char* margem)
    {
        f.Edit3->setText(QStringLiteral("CAMISA POLO"));
        f.txtncm->setText(QStringLiteral("61091000"));
        f.EditGrupo->setCurrentText(QStringLiteral("ROUPAS"));
        f.Editsubgrupo->setCurrentText(QStringLiteral("MALHA"));
        f.txtcusto->setText(QString::fromLatin1(custo));
        f.txtcustoExit();
        f.txtmargem->setText(QString::fromLatin1(margem));
        f.txtmargemExit();
    }
    // Returns the first value as text, so decimals are compared with the places the database
    // gives, such as 12.50.
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    Connection& c = testkit::db();
};

TEST_F(FormularioTest, NewProductWithSizeGrade)
{
    testkit::Responder r;
    T_FrmCadProdutos f;
    f.FormShow();
    // The product table is empty, so the first code proposed is 1.
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Produtos da Filial : 00001"));
    preencher(f, "10", "25");
    EXPECT_EQ(f.txtpreco->text(), QStringLiteral("12.50"));
    f.cboGrade->setCurrentText(QStringLiteral("Tamanho"));
    f.btConfirmarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos where codigo='1'")), QStringLiteral("12.50"));
    EXPECT_EQ(s(QStringLiteral("select margemlucro from produtos where codigo='1'")), QStringLiteral("25.00"));
    // The unit was not typed; UNI comes from the form's own default.
    EXPECT_EQ(s(QStringLiteral("select unidade from produtos where codigo='1'")), QStringLiteral("UNI"));
    // One row for size P and one for M.
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtosgrade where codigo='1'")), QStringLiteral("2"));
    // Ready for the next product.
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.Edit3->text().isEmpty());
    // After saving, the form clears itself; the cost is shown with five decimals, unlike the
    // price.
    EXPECT_EQ(f.txtcusto->text(), QStringLiteral("0.00000"));
}

TEST_F(FormularioTest, NcmAndSpecies)
{
    testkit::Responder r;
    T_FrmCadProdutos f;
    f.FormShow();
    // Four digits are too few, and the false result tells the caller that the field was refused.
    f.txtncm->setText(QStringLiteral("6109"));
    EXPECT_FALSE(f.txtncmExit());
    EXPECT_EQ(r.lastText(), QStringLiteral("O código NCM deve conter no mínimo 8 caracteres."));
    f.txtncm->setText(QStringLiteral("61091000"));
    EXPECT_TRUE(f.txtncmExit());
    // Leaving a valid NCM fills the species with its first two digits, 61 from 61091000.
    EXPECT_EQ(f.txtncmEsp->text(), QStringLiteral("61"));
    f.txtncmEsp->setText(QStringLiteral("6"));
    EXPECT_FALSE(f.txtncmEspExit());
    EXPECT_EQ(r.lastText(), QStringLiteral("A espécie do NCM deve conter no mínimo 2 caracteres."));
    // A service has no NCM rules.
    f.cboTipo->setCurrentIndex(1);
    f.txtncm->setText(QStringLiteral("1"));
    EXPECT_TRUE(f.txtncmExit());
}

// A typed service code that the services list does not hold is refused and leaves the product's type;
// "0000" or nothing means no service.
TEST_F(FormularioTest, ServiceCodeMustBeAnEntryOfTheList)
{
    testkit::Responder r;
    T_FrmCadProdutos f;
    f.FormShow();
    const int tipo = f.cboTipo->currentIndex();
    // The bare digits are not an entry: entries consist of the code, a tab and the description, as
    // in the choice made at the end of this test.
    f.cboListaServicos->setCurrentText(QStringLiteral("1401"));
    EXPECT_FALSE(f.cboListaServicosExit());
    EXPECT_EQ(r.lastText(), QStringLiteral("Código de serviço não encontrado !"));
    EXPECT_EQ(f.cboTipo->currentIndex(), tipo);
    for (const char* nenhum : {"", "0000"}) {
        f.cboListaServicos->setCurrentText(QString::fromLatin1(nenhum));
        EXPECT_TRUE(f.cboListaServicosExit());
    }
    // Neither the refusal nor the two ways of saying "no service" may have changed the type
    // remembered above.
    EXPECT_EQ(f.cboTipo->currentIndex(), tipo);
    // An item of the list makes the product a service.
    f.cboListaServicos->setCurrentText(QStringLiteral("1401\tServiços relativos a bens de terceiros"));
    EXPECT_TRUE(f.cboListaServicosExit());
    EXPECT_EQ(f.cboTipo->currentText(), QStringLiteral("1 - Servico"));
}

// The services list runs from item 1.01 to 40.01, each entry the item without its dot and a tab; the
// vetoed items keep their place.
TEST(ListaServicos, ItemsWithoutTheirDotAndATab)
{
    const QStringList& l = produtos::listaServicos();
    EXPECT_EQ(l.first(), QStringLiteral("101\tServiços de informática e congêneres"));
    EXPECT_EQ(l.last(), QStringLiteral("4001\tServiços relativos a obras de arte sob encomenda"));
    EXPECT_TRUE(l.contains(QStringLiteral("301\t(VETADO)")));
    // The first four characters hold a four-digit code, or a three-digit one plus its tab, which
    // the trim removes: "101" and "4001" both come out whole.
    QStringList codigos;
    for (const QString& e : l)
        codigos << e.left(4).trimmed();
    // The call returns how many repeats it removed, so 0 means that each code occurs once.
    EXPECT_EQ(codigos.removeDuplicates(), 0);
}

// A control system registering beside a management system: opening says to type the management
// system's code; a code it holds is taken over on request; a code it lacks is registered on its own
// only when the operator insists, else the next code is proposed.
TEST_F(FormularioTest, ManagementDatabaseCodeIsTakenOver)
{
    glb_banco = s(QStringLiteral("select database()"));
    // The second database takes its name from the test database, so runs against different
    // databases do not collide.
    const QString gestao = glb_banco + QStringLiteral("_gestao2");
    // Removes what an interrupted run may have left, since creating the database would otherwise
    // fail.
    c.exec(QStringLiteral("drop database if exists `%1`").arg(gestao));
    c.exec(QStringLiteral("create database `%1`").arg(gestao));
    // Copies the structure of the product table without its rows, leaving the product inserted
    // next as the only one there.
    c.exec(QStringLiteral("create table `%1`.produtos like produtos").arg(gestao));
    c.exec(QStringLiteral("insert into `%1`.produtos (codigo, codigofilial, descricao, unidade, precovenda) values "
                          "('77', '00001', 'CAFE DA GESTAO', 'KG', 9.90)")
               .arg(gestao));
    testkit::Responder r;
    T_FrmCadProdutos f;
    // Set before the form opens, because the notice checked below is raised on opening.
    f.db_origem = gestao;
    f.FormShow();
    EXPECT_EQ(r.lastText(), QStringLiteral("Você está cadastrando num sistema de controle. Digite o código igual ao "
                                           "sistema de gestão. Para evitar imcompatibilidade de código no futuro !"));
    f.txtCodigo->setText(QStringLiteral("77"));
    r.answer(true);
    EXPECT_TRUE(f.txtCodigoExit());
    EXPECT_EQ(r.lastText(), QStringLiteral("Importar cadastro do sistema gerencial ?"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("CAFE DA GESTAO"));
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("77"));

    f.txtCodigo->setText(QStringLiteral("78"));
    // Two answers are queued because an unknown code raises two boxes in turn: the information,
    // then the question, which is declined here.
    r.answer(true); // the information
    r.answer(false);
    EXPECT_FALSE(f.txtCodigoExit());
    // Picks the last text but one; the last is the question that followed the information.
    EXPECT_EQ(r.texts().mid(r.texts().size() - 2, 1),
              QStringList{QStringLiteral("Código não está cadastrado no sistema de gestão !")});
    // Declining replaces the typed 78 with the next code.
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("79"));
    c.exec(QStringLiteral("drop database `%1`").arg(gestao));
}

// The checks run in a fixed order, description, NCM, group, and stop at the first failure. Each
// step here mends one field and expects the next complaint, and no row may be written along the
// way.
TEST_F(FormularioTest, RefusalsOfConfirm)
{
    testkit::Responder r;
    T_FrmCadProdutos f;
    f.FormShow();
    f.btConfirmarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Descrição precisa ser preenchida !"));
    f.Edit3->setText(QStringLiteral("X"));
    f.btConfirmarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Para emitir notas fiscais eletrônicas o código NCM é obrigatório !"));
    f.txtncm->setText(QStringLiteral("61091000"));
    f.btConfirmarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Grupo não pode ser vazio !"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtos")), QStringLiteral("0"));
}

TEST_F(FormularioTest, MarginInsideThePrice)
{
    // Must come before the form opens, which reads the setting into the check box.
    parametros(QStringLiteral("S"));
    testkit::Responder r;
    T_FrmCadProdutos f;
    f.FormShow();
    EXPECT_TRUE(f.chkTipMarg->isChecked());
    preencher(f, "10", "25");
    // Inside the price, the margin is a share of the selling price: 10 / (1 - 0.25) = 13.33,
    // against 12.50 when the same 25 % is added to the cost.
    EXPECT_EQ(f.txtpreco->text(), QStringLiteral("13.33"));
    // The field shows two decimals, but the value behind it keeps 13.3333, so later calculations
    // do not start from the rounded figure.
    EXPECT_EQ(T_FrmProdutoBase::valor(f.txtpreco), *Currency::parse(u"13.3333"));
    // A margin of 100 % inside the price would divide by zero; it is refused and the previous
    // price stays.
    f.txtmargem->setText(QStringLiteral("100"));
    f.txtmargemExit();
    EXPECT_EQ(r.lastText(), precos::mensagemMargemPorDentro());
    EXPECT_EQ(f.txtpreco->text(), QStringLiteral("13.33"));
}

// With a financing rate the margin and the price come from the panel "Sem financiamento:". Leaving its
// margin with a cost or a margin that cannot be read says which; then a margin of 20 on 100 at 3 %.
TEST_F(FormularioTest, MarginWithoutFinancingTellsWhatCannotBeRead)
{
    parametros(QStringLiteral("N"), QStringLiteral("3"));
    testkit::Responder r;
    T_FrmCadProdutos f;
    f.FormShow();
    testkit::mostrar(f);
    // Stops here if the panel is hidden, since the clicks below need its fields on screen.
    ASSERT_TRUE(f.pnlSemFinanc->isVisible());
    EXPECT_EQ(f.txtDiasValidade->toolTip(),
              QStringLiteral("Se este produto for fracionado ou multiplicado exemplo 12-Dúzia 24-Grade 100-Cento"));
    EXPECT_EQ(f.lblDicaMargem->text(),
              QStringLiteral("Digite 0 e (Enter) na Marg.Lucro\npara calcular a marg. c/ tributos."));
    // The margin typed, then the cost clicked (leaving the cost raises nothing of its own).
    const auto margem = [&](const QString& texto) {
        // Selecting everything first makes the typed text replace the old value. An empty text
        // needs the delete key, as typing nothing would leave the old margin. The final click on
        // the cost is what makes the form leave the margin and calculate.
        testkit::clicarEm(f.margsemfinanc);
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        if (texto.isEmpty())
            testkit::tecla(Qt::Key_Delete);
        else
            testkit::digitar(texto);
        testkit::clicarEm(f.txtcusto);
    };
    testkit::clicarEm(f.txtcusto);
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    // A lone point cannot be read as a number, which gives the unreadable cost.
    testkit::digitar(QStringLiteral("."));
    margem(QStringLiteral("20"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Verifique o custo e o preço!")});

    // No click is needed before this: the helper ended by clicking the cost, so the keys go there.
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("100"));
    // Drops the earlier message, so the next comparison sees just what this step raised.
    r.clear();
    margem(QString());
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Margem zero, verifique !")});

    r.clear();
    margem(QStringLiteral("20"));
    EXPECT_EQ(r.texts(), QStringList());
    // 100 plus 20 % is 120.00 without financing; 3 % on top gives 123.60, which over the cost of
    // 100 is a margin of 23.60.
    EXPECT_EQ(f.precosemfinanc->text(), QStringLiteral("120.00"));
    EXPECT_EQ(f.txtpreco->text(), QStringLiteral("123.60"));
    EXPECT_EQ(f.txtmargem->text(), QStringLiteral("23.60"));
}

TEST_F(FormularioTest, MarginFormationFillsTheMargin)
{
    testkit::Responder r;
    r.onDialog([](QDialog& d) {
        // The cast to a reference throws if another dialog opens, so a wrong window cannot go
        // unnoticed.
        auto& m = dynamic_cast<T_frmMargLucro&>(d);
        m.FormShow();
        EXPECT_EQ(m.pis->text(), QStringLiteral("0.65")); // the branch's rates
        EXPECT_EQ(m.cofins->text(), QStringLiteral("3.00"));
        m.MargemLiquida->setText(QStringLiteral("10"));
        m.despesas->setText(QStringLiteral("5"));
        m.btAceitarClick();
        // Hands back the result that accepting set on the dialog, which is how the calling form
        // learns that it was confirmed.
        return d.result();
    });
    T_FrmCadProdutos f;
    f.FormShow();
    f.txtcusto->setText(QStringLiteral("100"));
    f.txtmargem->setText(QStringLiteral("0"));
    f.txtmargemExit(); // a zero margin opens the margin formation
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(f.txtmargem->text(), QStringLiteral("40.09"));
    // The price follows from the margin brought back: 100 plus 40.09 %.
    EXPECT_EQ(f.txtpreco->text(), QStringLiteral("140.09"));
    // Net margin and expenses are kept on the form as well, not just the margin resulting from
    // them.
    EXPECT_EQ(f.MargemLiquida, Currency::fromUnits(10));
    EXPECT_EQ(f.despesas, Currency::fromUnits(5));
}

TEST_F(FormularioTest, TaxAssistantWritesBackWhatTheCstUses)
{
    testkit::Responder r;
    r.onDialog([](QDialog& d) {
        auto& t = dynamic_cast<T_frmPrdTributos&>(d);
        t.FormShow();
        // The tax code chosen in the product form decides which fields are open: code 20 has a
        // base reduction and no tax substitution.
        EXPECT_FALSE(t.icmsST->isEnabled());
        EXPECT_TRUE(t.percRed->isEnabled());
        t.cboOrigem->setCurrentIndex(1);
        t.icms->setText(QStringLiteral("12"));
        t.percRed->setText(QStringLiteral("33.33"));
        t.icmsST->setText(QStringLiteral("18")); // disabled: cleared on confirming
        t.btConfirmarClick();
        return d.result();
    });
    T_FrmCadProdutos f;
    f.FormShow();
    f.cbotrib2->setCurrentIndex(2); // "20 - Com redução da Base de Cálculo"
    f.cbotrib2Select();
    EXPECT_EQ(f.reducao, *Currency::parse(u"33.33"));
    // The 18 put in the disabled field must not reach the product.
    EXPECT_EQ(f.ICMSST, Currency());
    EXPECT_EQ(f.cboIcms->currentText(), QStringLiteral("12.00"));
    // The origin is the first character of the entry, so index 1 in the assistant has to arrive as
    // "1".
    EXPECT_EQ(f.Cbotrib1->currentText().left(1), QStringLiteral("1"));
    EXPECT_EQ(f.valoresProduto().value(QStringLiteral("tributacao")).toString(), QStringLiteral("20"));
}

TEST_F(FormularioTest, CsosnChosenInTheAssistantIsStoredAndShownWhole)
{
    testkit::Responder r;
    r.onDialog([](QDialog& d) {
        auto& t = dynamic_cast<T_frmPrdTributos&>(d);
        t.FormShow();
        // The search needs the entry's exact text, including the blank at its end; without a match
        // the index would be -1 and no code would be chosen.
        t.cboTipo->setCurrentIndex(t.cboTipo->findText(QStringLiteral("102 - Tributada pelo Simples Nacional sem "
                                                                      "permissão de crédito. ")));
        t.cboTipoSelect();
        t.btConfirmarClick();
        return d.result();
    });
    T_FrmCadProdutos f;
    f.FormShow();
    preencher(f, "10", "25");
    f.SpeedButton6Click();
    f.btConfirmarClick();
    // A CSOSN code has three digits where the code in the test above has two, so this fails if the
    // column or the form cuts it to 10.
    EXPECT_EQ(s(QStringLiteral("select tributacao from produtos where codigo='1'")), QStringLiteral("102"));
    // The edit form takes its product from this shared data set, so the row is loaded before the
    // form is opened.
    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='1'"));
    T_FrmAltprodutos a;
    a.FormShow();
    EXPECT_TRUE(a.cbotrib2->currentText().startsWith(QStringLiteral("102 - ")));
    EXPECT_EQ(a.valoresProduto().value(QStringLiteral("tributacao")).toString(), QStringLiteral("102"));
}

TEST_F(FormularioTest, EditingThePriceWritesTheAuditRow)
{
    testkit::Responder r;
    {
        // The inner block destroys the registration form before the edit form is created.
        T_FrmCadProdutos f;
        f.FormShow();
        preencher(f, "10", "25");
        f.btConfirmarClick();
    }
    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='1'"));
    T_FrmAltprodutos a;
    a.FormShow();
    EXPECT_EQ(a.txtCod->text(), QStringLiteral("1"));
    EXPECT_EQ(a.txtpreco->text(), QStringLiteral("12.50"));
    a.txtpreco->setText(QStringLiteral("15"));
    a.txtprecoExit();
    // The calculation also runs backwards: leaving a price of 15 on a cost of 10 gives a margin of
    // 50 %.
    EXPECT_EQ(a.txtmargem->text(), QStringLiteral("50.00"));
    EXPECT_TRUE(a.btalterarClick());
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos")), QStringLiteral("15.00"));
    // The audit row records the price before and after, which requires the old value to be known
    // when the change is saved.
    EXPECT_EQ(s(QStringLiteral("select observacao from auditoria")),
              QStringLiteral("Preço anterior:12.50 Preço novo:15.00"));
}

// The edit window's informative data: freight, last supplier cost, taxes, orders, dates, batch and
// deposit stock; an operator who may not see costs loses only the costs group, not the tab.
TEST_F(FormularioTest, InformativeDataAndTheCostsGroup)
{
    // Freight is stored as a percentage: 10 % of the last cost of 20 shows as 2.00, with the 10.00
    // beside it.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, ultcusto, frete, custofornecedor, "
                          "ipi, icms, pedidoand, vencimento, datafabricacao, lote, quantidade, qtdprateleiras) values "
                          "('5', '00001', 'BOTA', 20, 10, 18.5, 5, 17, 3, '2027-01-31', '2026-06-01', 'L-77', 10, 4)"));
    testkit::Responder r;
    for (const char* ver : {"S", "N"}) {
        c.exec(QStringLiteral("update senhas set Estvercustos = :v where operador = 'BIA'"),
               {{QStringLiteral("v"), QString::fromLatin1(ver)}});
        // The deposit stock is not a column of the table; the query works it out as quantity less
        // shelf stock, 10 - 4 = 6.
        produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select *, quantidade-qtdprateleiras as "
                                                                      "deposito from produtos where codigo='5'"));
        T_FrmAltprodutos a;
        a.show();
        EXPECT_EQ(a.txtfrete->text(), QStringLiteral("2.00"));
        EXPECT_EQ(a.txtFretePerc->text(), QStringLiteral("10.00"));
        EXPECT_EQ(a.txtUltCustoForn->text(), QStringLiteral("18.5000"));
        EXPECT_EQ(a.Edit15->text() + QLatin1Char(' ') + a.Edit17->text(), QStringLiteral("5.00 17.00"));
        EXPECT_EQ(a.Edit21->text(), QStringLiteral("3.00"));
        EXPECT_EQ(a.txtvencimento->text(), QStringLiteral("31/01/2027"));
        EXPECT_EQ(a.txtfabricacao->text(), QStringLiteral("01/06/2026"));
        EXPECT_EQ(a.txtlote->text(), QStringLiteral("L-77"));
        EXPECT_EQ(a.txtEstoque2->text(), QStringLiteral("6.00"));
        EXPECT_TRUE(a.abaInformativos->isEnabled());
        // Asks whether the group itself was hidden. Visibility would also be false whenever its
        // tab is not the one in front, and could not tell the two cases apart.
        EXPECT_EQ(a.grpInfoCusto->isHidden(), QString::fromLatin1(ver) == u"N");
    }
}

TEST_F(FormularioTest, ViewModeWritesNothing)
{
    testkit::Responder r;
    {
        T_FrmCadProdutos f;
        f.FormShow();
        preencher(f, "10", "25");
        f.btConfirmarClick();
    }
    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='1'"));
    T_FrmAltprodutos a;
    // Set before the form is shown, in the order a caller has to follow.
    a.modoVisualizacao();
    a.FormShow();
    // Text set by code goes in even where typing is blocked, so the refusal has to come from the
    // save itself.
    a.Edit3->setText(QStringLiteral("OUTRA"));
    EXPECT_FALSE(a.btalterarClick());
    EXPECT_EQ(s(QStringLiteral("select descricao from produtos")), QStringLiteral("CAMISA POLO"));
}

} // namespace formulario_test

namespace formulario_test {

// The fiscal registers' windows open from their buttons when installed: the NCM picked fills the NCM
// and its species; the edit form opens the PIS/COFINS table first while it is empty.
TEST_F(FormularioTest, FiscalRegistersOpenFromTheirButtons)
{
    QStringList abertas;
    // The functions are given by position: the NCM window, which returns the code picked, then the
    // classes, then PIS/COFINS. They append to a local list, so they must be uninstalled before
    // this test ends.
    produtos::telasFiscais() = {[&](QWidget*) {
                                    abertas << QStringLiteral("ncm");
                                    return QStringLiteral("61091000");
                                },
                                [&](QWidget*) { abertas << QStringLiteral("classes"); },
                                [&](QWidget*) { abertas << QStringLiteral("piscofins"); }};
    {
        T_FrmCadProdutos f;
        f.FormShow();
        // Four buttons for three windows: the last two both open PIS/COFINS, hence its double
        // entry in the expected list.
        for (QPushButton* b : {f.btChamaTabelaNCM, f.SpeedButton4, f.btcstpiscofins, f.btTabelaPisCofins}) {
            EXPECT_TRUE(b->isEnabled());
            b->click();
        }
        EXPECT_EQ(f.txtncm->text(), QStringLiteral("61091000"));
        EXPECT_EQ(f.txtncmEsp->text(), QStringLiteral("61"));
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("ncm"), QStringLiteral("classes"), QStringLiteral("piscofins"),
                                        QStringLiteral("piscofins")}));
    }
    abertas.clear();
    // The table must be empty for the edit form to open the register on entering the box.
    testkit::clearTables({"tabelacstpiscofins"});
    {
        T_FrmAltprodutos a;
        a.cboCodSuspensaoEnter(a.cboCodSuspensaoPIS, a.tribPIS);
        EXPECT_EQ(abertas, QStringList{QStringLiteral("piscofins")});
        testkit::db().exec(QStringLiteral("insert into tabelacstpiscofins (codigosuspensao, cst, descricaoproduto) "
                                          "values ('201', '020405', 'Produtos')"));
        a.cboCodSuspensaoEnter(a.cboCodSuspensaoPIS, a.tribPIS);
        // Still one opening, the earlier one: with a row in the table, entering the box opens
        // nothing.
        EXPECT_EQ(abertas.size(), 1);
    }
    // Uninstalls the windows, which also sets up the last check: a form built now has its buttons
    // disabled.
    produtos::telasFiscais() = {};
    T_FrmCadProdutos g;
    EXPECT_FALSE(g.btChamaTabelaNCM->isEnabled());
    EXPECT_FALSE(g.SpeedButton4->isEnabled());
}

// "&Ver vendas" opens the installed monthly sales with the product on show, the working year and the
// branch edited; without it the button stays disabled.
TEST_F(FormularioTest, VerVendasOpensTheMonthlySalesOfTheProduct)
{
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao) values ('7', '00001', 'CAFE')"));
    produtos::dados().ClientDataSetPrd1 = c.select(QStringLiteral("select * from produtos where codigo='7'"));
    testkit::Responder r;
    // Keeps a copy of the installed function, which other tests may rely on, to put back at the
    // end.
    const auto anterior = produtos::servicos().verVendasMensais;
    produtos::servicos().verVendasMensais = nullptr;
    {
        T_FrmAltprodutos a;
        a.FormShow();
        EXPECT_FALSE(a.btGrafico->isEnabled());
    }
    QStringList pedidos;
    produtos::servicos().verVendasMensais = [&](QWidget*, const QString& codigo, int ano, const QString& filial) {
        pedidos << codigo + u'|' + QString::number(ano) + u'|' + filial;
    };
    {
        // A new form is needed, since the button's state is settled while the form is built and
        // shown.
        T_FrmAltprodutos a;
        a.FormShow();
        EXPECT_TRUE(a.btGrafico->isEnabled());
        a.btGrafico->click();
    }
    produtos::servicos().verVendasMensais = anterior;
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("7|") + QString::number(glb_data.year()) + QStringLiteral("|00001")});
}

// "Procurar imagens na internet" opens the browser on an image search of the description's first ten
// characters; a machine without a browser says so, with the address to look up.
TEST_F(FormularioTest, ImagesOfTheDescriptionSearchedOnTheInternet)
{
    // The copy is put back at the end, because the replacement refers to local variables that are
    // gone once the test returns.
    const auto anterior = ui::abridorDeEnderecos();
    QStringList abertos;
    // Turns the replacement into a machine without a browser without installing another one.
    bool semNavegador = false;
    ui::abridorDeEnderecos() = [&](const QUrl& u) {
        abertos << u.toString(QUrl::FullyEncoded);
        if (semNavegador)
            ui::enderecoNaoAberto();
    };
    testkit::Responder r;
    T_FrmCadProdutos f;
    testkit::mostrar(f);
    testkit::clicarEm(f.Edit3);
    testkit::digitar(QStringLiteral("cafe & leite em po"));
    testkit::escolherAba(f.PageControl1, QStringLiteral("Foto / Internet"));
    testkit::clicar(f, QStringLiteral("Procurar imagens na internet"));
    // Typed in lower case, the description is held in capitals, and its first ten characters are
    // "CAFE & LEI". The ampersand must be encoded as %26, or it would end the search text and
    // begin another parameter.
    const QString endereco = QStringLiteral("https://www.google.com/search?tbm=isch&q=CAFE%20%26%20LEI");
    EXPECT_EQ(abertos, QStringList{endereco});
    EXPECT_TRUE(r.texts().isEmpty());
    semNavegador = true;
    testkit::clicar(f, QStringLiteral("Procurar imagens na internet"));
    // The message shows the address in readable form, decoded where that does not change its
    // meaning, so the operator can copy it by hand.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum navegador de internet foi encontrado nesta máquina para "
                                                    "procurar as imagens.\r") +
                                     QUrl::fromEncoded(endereco.toLatin1()).toString()});
    ui::abridorDeEnderecos() = anterior;
}

} // namespace formulario_test
