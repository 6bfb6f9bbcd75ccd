// The DAV list and the tender proposals driven as a person does: keys to the focused widget and clicks.

#include "core/Globals.h"
#include "customers/Servicos.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/tests/PosTestSupport.h"
#include "products/Servicos.h"
#include "sales_documents/screens/T_frmDAVAbertos.h"
#include "sales_documents/screens/T_frmLicitacao.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace licitacao_janela_test {

using namespace testkit;

// Gathers the text pages into one string, a newline after each line, so that one contains()
// searches the whole printed document. A phrase that the report splits over two lines would not be
// found.
QString textoDa(const report::Document& d)
{
    QString t;
    for (const QStringList& p : d.textPages)
        t += p.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return t;
}

// Swaps the product and customer pickers for lambdas that answer at once with a fixed row, so a
// key or click that asks for a choice goes on without a picker window. The screens still read and
// write the test database, and the tests check both sides: the widgets directly and the stored
// rows through linhas().
class LicitacaoJanela : public postest::PosTest {
protected:
    Connection& c = testkit::db();
    // GoogleTest builds a new fixture for each test and these initialisers run before SetUp(), so
    // the two fields hold the pickers as they were before the replacement.
    decltype(produtos::servicos().escolherProduto) produtoAnterior = produtos::servicos().escolherProduto;
    decltype(clientes::servicos().escolherCliente) clienteAnterior = clientes::servicos().escolherCliente;
    void SetUp() override
    {
        PosTest::SetUp();
        clearTables({"contlicitacao", "produtoslicitacao", "contdav", "vendadav"});
        // Both lambdas capture this, and the queries go through the fixture's connection, so they
        // must not stay installed once the fixture is gone.
        produtos::servicos().escolherProduto = [this](QWidget*, const produtos::OpcoesSeletor&) {
            return std::optional<DataSet>(c.select(QStringLiteral("select * from produtos where codigo='790'")));
        };
        clientes::servicos().escolherCliente = [this](QWidget*, const clientes::PreCarga&) {
            clientes::ClienteEscolhido r;
            r.escolhido = true;
            // The row is built from literals, so no customer record has to exist; the columns
            // codigo and nome are enough.
            r.cliente = c.select(QStringLiteral("select 77 as codigo, 'PREFEITURA DE ITU' as nome"));
            return r;
        };
    }
    void TearDown() override
    {
        produtos::servicos().escolherProduto = produtoAnterior;
        clientes::servicos().escolherCliente = clienteAnterior;
        PosTest::TearDown();
    }
    // The testkit:: qualifier is needed: inside this method the plain name would find the method
    // itself and hide the namespace function. Each row comes back as one string, its values
    // separated by spaces.
    QStringList linhas(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }
};

TEST_F(LicitacaoJanela, PropostaDigitadaSalvaEImpressaPeloTeclado)
{
    T_frmLicitacao f;
    mostrar(f);
    // Nothing is created yet. With the table empty the window shows the number expected next,
    // padded to five digits.
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("00001"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btCriar"));
    tecla(Qt::Key_Return);
    const QString numero = linhas("select numero from contlicitacao").value(0);
    // Compared as integers because the field carries leading zeros and the column's text may not.
    EXPECT_EQ(f.txtNumero->text().toInt(), numero.toInt());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));

    // By barcode: the description comes, the quantity, the price kept, the item number.
    digitarEnter(QStringLiteral("7891000100103"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDescricao"));
    EXPECT_EQ(f.txtDescricao->text(), QStringLiteral("ARROZ 5KG"));
    // Return keeps the description, 2 is the quantity, the next Return leaves the price at 10.50,
    // 1 is the item number, and Return on btOk adds the item.
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btOk"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // An empty code opens the product picker.
    tecla(Qt::Key_Return);
    // The picked product 790 fills the entry and the focus goes straight to the quantity, past the
    // description.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQtd"));
    digitarEnter(QStringLiteral("3"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    // By code, then the same code again: refused.
    digitarEnter(QStringLiteral("12345"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("3"));
    tecla(Qt::Key_Return);
    // Product 790 is already item 2, by way of the picker. Item number 9 is free, so the refusal
    // can come from the code alone.
    digitarEnter(QStringLiteral("790"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("9"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Código já incluido !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    // An item number typed without its zeros that is already there.
    digitarEnter(QStringLiteral("800"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    // "02" has to match the stored 0002. This refusal leaves the focus on the item number, while a
    // repeated code sends it back to the code field.
    digitarEnter(QStringLiteral("02"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Ítem já incluido !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtItem"));
    // Drops the entry still being typed, so 800 is absent from the rows below.
    clicar(f, QStringLiteral("Cancelar"));
    EXPECT_EQ(linhas("select item, codigo, produto, quantidade, precovenda from produtoslicitacao order by item"),
              (QStringList{"0001 789 ARROZ 5KG 2.00 10.50", "0002 790 FEIJAO 3.00 5.00",
                           "0003 12345 QUEIJO 1.00 10.00"}));
    // 2 x 10.50 + 3 x 5.00 + 1 x 10.00 = 46.00.
    EXPECT_EQ(f.lblTotalItens->text(), QStringLiteral("R$46.00"));
    EXPECT_EQ(f.lblQtdItens->text(), QStringLiteral("3"));

    // The second item changed: its quantity.
    tecla(Qt::Key_Down);
    clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtAltDesc"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("4"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Ítem atualizado !"));
    EXPECT_EQ(linhas("select quantidade from produtoslicitacao where codigo='790'"), QStringList{"4.00"});
    // The quantity goes from 3 to 4 at 5.00, so 46.00 becomes 51.00.
    EXPECT_EQ(f.lblTotalItens->text(), QStringLiteral("R$51.00"));

    // Customer, header (a sixth line is refused) and footer; saved as finished.
    clicar(f.BitBtn4);
    EXPECT_EQ(f.txtCliente->text(), QStringLiteral("PREFEITURA DE ITU"));
    clicarEm(f.memoCabecalho);
    // Ctrl+Return breaks the line, while the plain Return further down moves on to the footer.
    // Four breaks give five lines; the fifth, after "5", would open a sixth and is refused,
    // leaving the text as it was.
    for (const char* l : {"Prefeitura de Itu", "Pregao 12/2026", "3", "4", "5"}) {
        digitar(QString::fromUtf8(l));
        tecla(Qt::Key_Return, Qt::ControlModifier);
    }
    EXPECT_EQ(responder->lastText(), QStringLiteral("Limite de 5 linhas atingida !"));
    EXPECT_EQ(f.memoCabecalho->toPlainText(), QStringLiteral("Prefeitura de Itu\nPregao 12/2026\n3\n4\n5"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("memoRodape"));
    digitar(QStringLiteral("Validade 30 dias"));
    // Ticked before saving, so the row is stored with encerrada 'S' and item entry is disabled
    // afterwards.
    clicar(f.chkFinalizada);
    clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Licitação '") + f.txtNumero->text() + QStringLiteral("' foi salva !"));
    EXPECT_EQ(linhas("select encerrada, codigocliente, cliente, rodape from contlicitacao"),
              QStringList{"S 77 PREFEITURA DE ITU Validade 30 dias"});
    EXPECT_FALSE(f.btDigitar->isEnabled());

    QString previa;
    // Registered before the click, because the handler has to be there when the preview opens. It
    // copies the text out while the dialog exists; the reference cast throws if another kind of
    // dialog appears.
    responder->onDialog([&](QDialog& d) {
        previa = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return int(QDialog::Accepted);
    });
    clicar(f, QStringLiteral("Imprimir"));
    EXPECT_TRUE(previa.contains(QStringLiteral("Pregao 12/2026")));
    EXPECT_TRUE(previa.contains(QStringLiteral("Total da licitacao: R$51.00"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("Validade 30 dias")));
}

// A closed proposal reopens from the open list no more; by number it opens read-only.
TEST_F(LicitacaoJanela, EncerradaAbreSemEdicao)
{
    // One row for each case: 40 closed in this branch, 41 open in this branch, 42 open in another
    // one.
    c.exec(QStringLiteral("insert into contlicitacao (numero, codigofilial, encerrada, cliente) values (40, '00001', "
                          "'S', 'X'), (41, '00001', 'N', 'ABERTA'), (42, '00002', 'N', 'OUTRA FILIAL')"));
    T_frmLicitacao f;
    mostrar(f);
    // The highest number in branch 00001 is 41, so 42 comes next. Counting the other branch's 42
    // would give 43.
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("00042"));
    clicarEm(f.txtNumero);
    // Selecting the text first makes the typed digits replace the number shown instead of joining
    // it.
    f.txtNumero->selectAll();
    digitarEnter(QStringLiteral("42"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btAbrir"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Nenhum documento encontrado !"));
    clicarEm(f.txtNumero);
    f.txtNumero->selectAll();
    digitarEnter(QStringLiteral("40"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Esta licitação já foi encerrada !"));
    // The closed proposal is loaded in spite of the message, but saving and the header are
    // disabled.
    EXPECT_TRUE(f.chkFinalizada->isChecked());
    EXPECT_FALSE(f.btSalvar->isEnabled());
    EXPECT_FALSE(f.memoCabecalho->isEnabled());

    clicar(f.btProcurar);
    // 40 is left out as closed and 42 as another branch's, which leaves 41.
    EXPECT_EQ(f.DBGrid2->model()->rowCount(), 1);
    clicar(f.BitBtn1); // the panel's "&Abrir"
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("00041"));
    EXPECT_EQ(f.txtCliente->text(), QStringLiteral("ABERTA"));
    // Opening 41 right after the closed 40 must enable the controls again.
    EXPECT_TRUE(f.btDigitar->isEnabled());
}

TEST_F(LicitacaoJanela, DavsDoPeriodoItensEResumo)
{
    // DAV 901 lies 40 days back, outside the period the window starts with; the test types no
    // dates.
    c.exec(QStringLiteral("insert into contdav (numero, codigofilial, data, finalizada, valor, desconto, cliente, "
                          "vendedor) values (900, '00001', current_date, 'N', 31.96, 0, 'MARIA', '001'), (901, '00001', "
                          "current_date - interval 40 day, 'N', 5, 0, 'JOSE', '001')"));
    c.exec(QStringLiteral("insert into vendadav (id, codigofilial, documento, codigo, produto, quantidade) values "
                          "('X', '00001', 900, '789', 'ARROZ 5KG', 2)"));
    T_frmDAVAbertos f;
    mostrar(f);
    clicar(f, QStringLiteral("Pesquisar"));
    ASSERT_EQ(f.lista().recordCount(), 1);
    EXPECT_EQ(f.lista().field(0, QStringLiteral("dias")).asString(), QStringLiteral("0"));

    // Refused while this workstation has a sale in progress; then the items window.
    c.exec(QStringLiteral("insert into vendas (id, codigo, quantidade) values ('10.0.0.9', '790', 1)"));
    clicar(f, QStringLiteral("Ver Itens"));
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Existe uma venda em andamento neste terminal. Finalize ou cancele a venda antes."));
    // The refusal must leave the sale in progress untouched.
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"1"});
    c.exec(QStringLiteral("delete from vendas"));
    QString janela;
    responder->onDialog([&](QDialog& d) {
        janela = d.objectName();
        return int(QDialog::Accepted);
    });
    clicar(f, QStringLiteral("Ver Itens"));
    EXPECT_EQ(janela, QStringLiteral("T_FrmDocItens"));
    // Viewing the items writes the stock on the DAV's line: 100 before, and 98 after the 2
    // ordered. The insert above gave neither column.
    EXPECT_EQ(linhas("select quantidadeanterior, quantidadeatualizada from vendadav"),
              QStringList{"100.00000 98.00000"});

    QString previa;
    responder->onDialog([&](QDialog& d) {
        previa = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return int(QDialog::Accepted);
    });
    clicar(f, QStringLiteral("Imprimir"));
    EXPECT_TRUE(previa.contains(QStringLiteral("Resumo de DAVs abertos por periodo")));
    EXPECT_TRUE(previa.contains(QStringLiteral("MARIA"))) << previa.toStdString();
    // The summary covers the same period as the list, so the older DAV stays out.
    EXPECT_FALSE(previa.contains(QStringLiteral("JOSE")));
}

} // namespace licitacao_janela_test
