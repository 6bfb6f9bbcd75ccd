// The supplier register: a new supplier typed through the CNPJ look-up, the alteration that renames
// the supplier everywhere or nowhere, the searches, soft delete and export, and the list printout.
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/Parceiros.h"
#include "purchasing/PesquisaRFB.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/screens/T_frmPesquisaRFB.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "purchasing/tests/ComprasTeste.h"
#include "platform/report/TextReport.h"

#include <QComboBox>
#include <atomic>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace compras_teste {

using namespace testkit;
using parceiros::Cadastro;

// Drives the supplier register from two sides: through the form by clicks and keys, and through
// the parceiros functions on the fixture's connection, then reads the tables back with SQL. The
// form and its callers share one data set, compras::ClientDataSetFor(), whose current row is the
// supplier picked or edited, so several tests position it before acting and check it afterwards.
// Dialogs block the click that opens them, so their answers are queued on a Responder before that
// click. The fixture's starting suppliers are ALFA and BETA, in that order, and the expected
// counts and lists build on them.
class FornecedoresTest : public Loja {};

// Proof text in the pasted layout: a label on one line, its value on the next. The company name
// label comes twice with different values, LTDA first and EIRELI last, so a reader that stops at
// the first match gives a visibly different name.
static const QString comprovante = QStringLiteral(
    "REPÚBLICA FEDERATIVA DO BRASIL\r\nCADASTRO NACIONAL DA PESSOA JURÍDICA\r\nNÚMERO DE INSCRIÇÃO\r\n"
    "11.444.777/0001-61\r\nNOME EMPRESARIAL\r\n  GAMA COMERCIO DE ALIMENTOS LTDA  \r\nLOGRADOURO\r\nR DO SOL\r\n"
    "NÚMERO\r\n120\r\nCOMPLEMENTO\r\nLOJA 2\r\nCEP\r\n50.030-230\r\nBAIRRO/DISTRITO\r\nBOA VISTA\r\nMUNICÍPIO\r\n"
    "RECIFE\r\nUF\r\nPE\r\nNOME EMPRESARIAL\r\nGAMA COMERCIO DE ALIMENTOS EIRELI\r\n");

// Feeds the text straight to the parser, without the look-up window, so a failure here points at
// the parsing and not at the screen.
TEST_F(FornecedoresTest, ComprovanteColadoPreencheOsCampos)
{
    rfb::DadosRFB d;
    // Filled beforehand to show that a value found in the text replaces what the structure already
    // held: "ANTES" must become "LOJA 2".
    d.complemento = QStringLiteral("ANTES");
    rfb::lerComprovante(comprovante, d);
    // The last occurrence of a label wins; values are trimmed.
    EXPECT_EQ(d.nome, QStringLiteral("GAMA COMERCIO DE ALIMENTOS EIRELI"));
    // The parser keeps the punctuation of the CNPJ, as it does with the CEP below. The bare digits
    // appear later, in the saved row.
    EXPECT_EQ(d.inscricao, QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(d.endereco, QStringLiteral("R DO SOL"));
    EXPECT_EQ(d.numero, QStringLiteral("120"));
    EXPECT_EQ(d.complemento, QStringLiteral("LOJA 2"));
    EXPECT_EQ(d.cep, QStringLiteral("50.030-230"));
    EXPECT_EQ(d.bairro, QStringLiteral("BOA VISTA"));
    EXPECT_EQ(d.municipio, QStringLiteral("RECIFE"));
    EXPECT_EQ(d.uf, QStringLiteral("PE"));
}

// A person registers a supplier: "&Novo", the look-up with pasted proof text, the fantasy name, "OK".
TEST_F(FornecedoresTest, NovoFornecedorPelaConsultaDoCnpj)
{
    // The handler is queued first because the look-up runs as a dialog inside the "Consultar CNPJ"
    // click further down; that click returns after the handler has finished with the window.
    Responder r;
    r.onDialog([](QDialog& d) {
        auto& p = dynamic_cast<T_frmPesquisaRFB&>(d);
        mostrar(p);
        // Pressed with the CNPJ still empty on purpose: this produces the second message expected
        // at the end, and the window must stay usable for the real attempt.
        clicar(p, QStringLiteral("Acessar"));
        p.Edit_CNPJ->setFocus();
        digitar(QStringLiteral("11.444.777/0001-61"));
        clicar(p, QStringLiteral("Acessar"));
        // With a CNPJ typed the look-up goes ahead and moves the focus on, instead of asking for
        // the number again.
        EXPECT_EQ(nomeFocado(), QStringLiteral("Edit_Nome"));
        p.PageControl1->setCurrentIndex(1);
        p.Memo_Dados->setPlainText(comprovante); // pasted
        clicar(p, QStringLiteral("Ler dados"));
        clicar(p, QStringLiteral("Fechar"));
        return int(QDialog::Accepted);
    });
    T_FrmFornecedores w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtbuscafor"));
    clicar(w, QStringLiteral("Novo"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtrazaofor"));
    // The entry panel takes the lists' place: the window still fits an 800-pixel screen.
    EXPECT_LE(w.minimumSizeHint().height(), 700);
    clicar(w, QStringLiteral("Consultar CNPJ"));
    // The last company name of the pasted text has travelled from the look-up window into the
    // entry panel.
    EXPECT_EQ(w.txtrazaofor->text(), QStringLiteral("GAMA COMERCIO DE ALIMENTOS EIRELI"));
    clicarEm(w.txtEmpresaFor);
    // Typed in lower case; the query after saving looks for 'GAMA', so the name must be in
    // capitals by the time it is stored.
    digitar(QStringLiteral("gama"));
    clicar(w, QStringLiteral("OK"));
    // The whole message list is compared, in order, so an extra message or a missing one fails the
    // test as well as a wrong text.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Deseja consultar dados na receita federal?"),
                                      QStringLiteral("Para a consulta é necessário informar o CNPJ"),
                                      QStringLiteral("Cadastro efetuado sucesso!")}));
    // Saving strips the punctuation: 11.444.777/0001-61 is stored as 11444777000161 and 50.030-230
    // as 50030230. The status and the branch were not typed on the panel; the new row still gets
    // Ativo and 00001.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select empresa, razaosocial, cgc, endereco, numero, cep, bairro, "
                                                "cidade, estado, situacao, codigofilial from fornecedores where "
                                                "empresa='GAMA'")),
              QStringList{QStringLiteral("GAMA GAMA COMERCIO DE ALIMENTOS EIRELI 11444777000161 R DO SOL 120 50030230 "
                                         "BOA VISTA RECIFE PE Ativo 00001")});
    // The picker contract: the new row is the current one.
    EXPECT_EQ(compras::ClientDataSetFor().field(QStringLiteral("empresa")).asString(), QStringLiteral("GAMA"));
}

// The register opened again shows its lists as they are then: a supplier registered elsewhere (a bill, an
// entry) in the initial list; the last search read again, with what changed since; the supplier a caller
// left current still current.
TEST_F(FornecedoresTest, AsListasMostramAsLinhasComoEstaoAoAbrir)
{
    // Declared outside the blocks so that it watches the three openings of the form; the last
    // check relies on it to show that none of them raised a message.
    Responder r;
    {
        // The inner block destroys this form before the next insert, so the later opening is a new
        // form and what it shows cannot come from widgets left alive.
        T_FrmFornecedores w;
        mostrar(w);
        // ALFA and BETA from the fixture. The trailing space belongs to the label's text.
        EXPECT_EQ(w.lblQtdFor->text(), QStringLiteral("2 fornecedores "));
        clicar(w, QStringLiteral("Fechar"));
    }
    // Written by SQL, behind the form's back, as another screen would do it. The third row can
    // appear at the next opening if the initial list is read again.
    c.exec(QStringLiteral("insert into fornecedores (codigofilial, empresa, cgc, cidade) values "
                          "('00001', 'GAMA', '11444777000161', 'OLINDA')"));
    {
        T_FrmFornecedores w;
        mostrar(w);
        EXPECT_EQ(w.lblQtdFor->text(), QStringLiteral("3 fornecedores "));
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
        // A search typed: the suppliers beginning with "G".
        digitar(QStringLiteral("G"));
        // The text went to the field that has the focus on opening. Of ALFA, BETA and GAMA one
        // begins with "G", so the grid drops from 3 rows to 1.
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicar(w, QStringLiteral("Fechar"));
    }
    // This update and the insert below separate a fresh read from a remembered one: the old result
    // would be one row, GAMA in OLINDA, while the search run again gives two, with GAMA in RECIFE.
    c.exec(QStringLiteral("update fornecedores set cidade = 'RECIFE' where empresa = 'GAMA'"));
    c.exec(QStringLiteral("insert into fornecedores (codigofilial, empresa) values ('00001', 'GAMELA')"));
    // An entry looked GAMA up by its CNPJ and opens the register: the search is read again, GAMA current.
    compras::ClientDataSetFor() = c.select(QStringLiteral("select * from fornecedores where empresa = 'GAMA'"));
    T_FrmFornecedores w;
    mostrar(w);
    // A reference to the shared set, which held the caller's single GAMA row before the form
    // opened and must now hold the result of the search.
    const DataSet& d = compras::ClientDataSetFor();
    QStringList linhas;
    for (int i = 0; i < d.recordCount(); ++i)
        linhas << d.field(i, QStringLiteral("empresa")).asString() + QLatin1Char(' ') +
                      d.field(i, QStringLiteral("cidade")).asString();
    // Sorted so that the comparison does not depend on the order of the search result; which row
    // is current is checked separately.
    linhas.sort();
    // GAMELA was inserted without a city, which reads as empty text and leaves the space at the
    // end of "GAMELA ".
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("GAMA RECIFE"), QStringLiteral("GAMELA ")}));
    EXPECT_EQ(d.field(QStringLiteral("empresa")).asString(), QStringLiteral("GAMA"));
    EXPECT_EQ(r.texts(), QStringList());
}

// Suppliers' names are copied into entries and bills, so a rename has to reach those copies. The
// four entries cover the cases: own code and open, own code and posted, no code, and a foreign
// code.
TEST_F(FornecedoresTest, RenomearLevaEntradasEContas)
{
    const qint64 alfa = codigo(QStringLiteral("ALFA"));
    // Entry 3 has code 0 and can be tied to the supplier by its name alone; it is renamed and,
    // being open, also takes the new state, like entry 1. Entry 4 has the same name but code 999,
    // so the name match must not apply to a row that carries another supplier's code.
    c.exec(QStringLiteral("insert into moventradas (nf, codigofornecedor, fornecedor, ufemitente, lancada) values "
                          "('1', :a, 'ALFA', 'PE', ''), ('2', :a, 'ALFA', 'PE', 'X'), ('3', 0, 'ALFA', 'PE', ''), "
                          "('4', 999, 'ALFA', 'PE', '')"),
           {{QStringLiteral("a"), alfa}});
    // These rows are given a name and no supplier code, so the bill is matched by name. OUTRA is
    // the control row that must stay as it is.
    c.exec(QStringLiteral("insert into contaspagar (empresa) values ('ALFA'), ('OUTRA')"));
    parceiros::Dados d;
    d.razaosocial = QStringLiteral("ALFA DISTRIBUIDORA LTDA");
    d.empresa = QStringLiteral("ALFA NORTE");
    // Differs from the PE of the entries, which makes it visible which of them took the supplier's
    // new state.
    d.estado = QStringLiteral("PB");
    d.cgc = cnpjAlfa;
    parceiros::alterar(c, Cadastro::Fornecedores, alfa, d);
    // The namesake's entry (another code) keeps its name; a posted header keeps its issuer state.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nf, fornecedor, ufemitente from moventradas order by nf")),
              (QStringList{QStringLiteral("1 ALFA NORTE PB"), QStringLiteral("2 ALFA NORTE PE"),
                           QStringLiteral("3 ALFA NORTE PB"), QStringLiteral("4 ALFA PE")}));
    EXPECT_EQ(s(QStringLiteral("select group_concat(empresa order by empresa) from contaspagar")),
              QStringLiteral("ALFA NORTE,OUTRA"));
}

// Products hold the manufacturer's name as text in two tables. The two rows are of different
// branches, 00001 and 00002, so the rename is shown to cross both the table and the branch.
TEST_F(FornecedoresTest, RenomearFabricanteLevaOsProdutosDasDuasTabelas)
{
    c.exec(QStringLiteral("insert into fabricantes (empresa, razaosocial) values ('ACME', 'ACME SA')"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, fabricante) values ('1', '00001', 'ACME')"));
    c.exec(
        QStringLiteral("insert into produtosfilial (codigo, codigofilial, fabricante) values ('1', '00002', 'ACME')"));
    parceiros::Dados d;
    // The same company name as in the insert: what changes is the short name, the one the products
    // copy.
    d.razaosocial = QStringLiteral("ACME SA");
    d.empresa = QStringLiteral("ACME BRASIL");
    parceiros::alterar(c, Cadastro::Fabricantes,
                       c.scalar(QStringLiteral("select codigo from fabricantes")).toLongLong(), d);
    EXPECT_EQ(s(QStringLiteral("select fabricante from produtos")), QStringLiteral("ACME BRASIL"));
    EXPECT_EQ(s(QStringLiteral("select fabricante from produtosfilial")), QStringLiteral("ACME BRASIL"));
}

// Makes the rename break at the bills and checks that the supplier and its entry are back to the
// old name too. This holds if the updates share one transaction; saved one by one, those made
// before the error would remain.
TEST_F(FornecedoresTest, RenomearQueFalhaNaoMudaNada)
{
    const qint64 alfa = codigo(QStringLiteral("ALFA"));
    c.exec(QStringLiteral("insert into moventradas (nf, codigofornecedor, fornecedor) values ('1', :a, 'ALFA')"),
           {{QStringLiteral("a"), alfa}});
    c.exec(QStringLiteral("insert into contaspagar (empresa) values ('ALFA')"));
    // SQLSTATE 45000 is the general code for an error raised by the user. The update of the ALFA
    // bill fires the trigger and fails with this text, which the screen must pass on.
    c.exec(QStringLiteral("create trigger falhar_contaspagar before update on contaspagar for each row "
                          "signal sqlstate '45000' set message_text='contas a pagar bloqueadas'"));
    // Through the screen: the panel's "&Alterar" shows the error once and leaves everything as it was.
    Responder r;
    T_FrmFornecedores w;
    mostrar(w);
    // "Alterar" works on the current row of the shared set, so the cursor is put on ALFA before
    // the panel opens.
    compras::ClientDataSetFor().locate(QStringLiteral("empresa"), QStringLiteral("ALFA"));
    clicar(w, QStringLiteral("Alterar"));
    w.txtEmpresaFor->setText(QStringLiteral("ALFA NORTE"));
    // Clicked through the member and not by caption: this is the panel's own button, which saves,
    // while the click by caption above opened the panel.
    clicar(w.btAlterarFor);
    // Dropped before the checks: a failed ASSERT leaves the test at once, and the trigger would
    // stay in the database and break later updates of contaspagar.
    c.exec(QStringLiteral("drop trigger falhar_contaspagar"));
    // An ASSERT because the next line reads element 0, which does not exist if no message came.
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, u'E');
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("contas a pagar bloqueadas")));
    EXPECT_EQ(s(QStringLiteral("select group_concat(empresa order by codigo) from fornecedores")),
              QStringLiteral("ALFA,BETA"));
    EXPECT_EQ(s(QStringLiteral("select fornecedor from moventradas")), QStringLiteral("ALFA"));
    EXPECT_EQ(s(QStringLiteral("select empresa from contaspagar")), QStringLiteral("ALFA"));
    // The panel stays open after the error, so the user does not lose what was typed and can try
    // again.
    EXPECT_TRUE(w.pnlCadastro->isVisible());
}

// One search object serves the three searches, so the difference between them comes from the
// deletion and then from the one flag that is changed.
TEST_F(FornecedoresTest, BuscasExclusaoEExportacao)
{
    parceiros::Busca b;
    b.campo = parceiros::Campo::RazaoSocial;
    b.texto = QStringLiteral("ATACADO");
    EXPECT_EQ(parceiros::buscar(c, Cadastro::Fornecedores, b).field(0, QStringLiteral("empresa")).asString(),
              QStringLiteral("BETA"));
    // Deletion keeps the row and marks its status. The same search then comes back empty, and
    // finds BETA again as "Excluído" once deleted rows are asked for.
    parceiros::excluir(c, Cadastro::Fornecedores, codigo(QStringLiteral("BETA")));
    EXPECT_TRUE(parceiros::buscar(c, Cadastro::Fornecedores, b).isEmpty());
    b.mostrarExcluidos = true;
    EXPECT_EQ(parceiros::buscar(c, Cadastro::Fornecedores, b).field(0, QStringLiteral("situacao")).asString(),
              QStringLiteral("Excluído"));
    // Export: a copy with a new code and both flags; a second export is refused.
    EXPECT_TRUE(parceiros::exportar(c, Cadastro::Fornecedores, codigo(QStringLiteral("ALFA"))));
    // The refusal is a return value of false, not an exception, and the single row read below
    // confirms that nothing was added.
    EXPECT_FALSE(parceiros::exportar(c, Cadastro::Fornecedores, codigo(QStringLiteral("ALFA"))));
    // The two flags read S and S, and the two SQL conditions read 1 and 1: the copy has a
    // registration date and starts without a last purchase.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select empresa, cgc, fabricante, fornecedor, datacad is not null, "
                                                "ult_compra is null, situacao from fabricantes")),
              QStringList{QStringLiteral("ALFA ") + cnpjAlfa + QStringLiteral(" S S 1 1 Ativo")});
    // Deleting a manufacturer marks every namesake.
    c.exec(QStringLiteral("insert into fabricantes (empresa) values ('ALFA')"));
    // The result is the number of rows marked. One code is passed, but the exported ALFA and the
    // one just inserted share the name, hence 2.
    EXPECT_EQ(parceiros::excluir(c, Cadastro::Fabricantes,
                                 c.scalar(QStringLiteral("select min(codigo) from fabricantes")).toLongLong()),
              2);
}

// Fixes the page layout by its limit: rows occupy indexes 6 to 58, which is 53 suppliers, so 54 is
// the smallest list that needs a second page.
TEST_F(FornecedoresTest, ListaDe54FornecedoresEmDuasPaginas)
{
    c.exec(QStringLiteral("delete from fornecedores"));
    // The number is padded to two digits so that order by name equals order by number: without it
    // "FORN 10" would sort before "FORN 2" and the rows expected at fixed lines would move.
    for (int i = 1; i <= 54; ++i)
        c.exec(QStringLiteral("insert into fornecedores (empresa, cidade) values (:e, 'RECIFE')"),
               {{QStringLiteral("e"), QStringLiteral("FORN %1").arg(i, 2, 10, QLatin1Char('0'))}});
    // Loaded by hand into the shared set because the form below is built but not shown.
    compras::ClientDataSetFor() = parceiros::listaInicial(c, Cadastro::Fornecedores);
    T_FrmFornecedores w;
    const report::TextReport r = w.relatorioLista(Cadastro::Fornecedores);
    // Stops here if the count is wrong, since the lines of page 2 are read further down.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("Listagem de  Fornecedores")));
    EXPECT_TRUE(p1[6].contains(QStringLiteral("FORN 01")));
    EXPECT_TRUE(p1[58].contains(QStringLiteral("FORN 53")));
    // Appears right under the last row of a page that is not the final one. The footer is at fixed
    // lines: the rule at index 62 and the page number at 63.
    EXPECT_EQ(p1[59].trimmed(), QStringLiteral("continua..."));
    EXPECT_EQ(p1[62], QString(80, QLatin1Char('=')));
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p2[6].contains(QStringLiteral("FORN 54")));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));
}

// "E-&mail" of both tabs opens the e-mail form to the current row's address; "Pedidos de Compra" lists
// the current supplier's latest orders, never another supplier's.
TEST_F(FornecedoresTest, EmailEPedidosDoFornecedorAtual)
{
    // Orders are compared by their numbers, so leftovers of other tests must not mix with the
    // three inserted below.
    testkit::clearTables({"contpedido"});
    c.exec(QStringLiteral("update fornecedores set email = concat(lower(empresa), '@ex.com')"));
    c.exec(QStringLiteral("insert into fabricantes (empresa, email) values ('GAMA', 'gama@ex.com')"));
    const qint64 alfa = codigo(QStringLiteral("ALFA"));
    // BETA's order 3 is the newest of the three. If the list were not limited to the current
    // supplier it would come first and show up in the result.
    c.exec(QStringLiteral("insert into contpedido (numero, codigofornecedor, data) values (1, :a, '2026-12-01'), "
                          "(2, :a, '2026-12-10'), (3, :b, '2026-12-11')"),
           {{QStringLiteral("a"), alfa}, {QStringLiteral("b"), codigo(QStringLiteral("BETA"))}});
    Responder r;
    QStringList vistos;
    // One handler for both kinds of dialog: it writes down what the window shows and rejects it.
    // An unexpected dialog leaves its class name in the list, so the final comparison names it
    // instead of passing over it.
    const auto ver = [&](QDialog& d) {
        if (auto* e = dynamic_cast<T_frmEnviarEmail*>(&d))
            vistos << e->edtPara->text();
        else if (auto* p = dynamic_cast<TfrmMostrarPedCompra*>(&d))
            for (int i = 0; i < p->pedidos().recordCount(); ++i)
                vistos << p->pedidos().field(i, QStringLiteral("numero")).asString();
        else
            vistos << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    // A queued handler answers one dialog, so it is queued three times, for the two e-mail clicks
    // and the orders click.
    for (int i = 0; i < 3; ++i)
        r.onDialog(ver);
    T_FrmFornecedores w;
    mostrar(w);
    // The rest assumes ALFA is current on opening; without this check a different start row would
    // look like a fault of the buttons.
    ASSERT_EQ(compras::ClientDataSetFor().field(QStringLiteral("empresa")).asString(), QStringLiteral("ALFA"));
    clicar(w.BitBtn4);
    clicar(w.btnPedidos);
    // The button of this tab must read the manufacturers' current row, GAMA, although ALFA is
    // still the supplier on the other tab.
    escolherAba(w.PageControl1, QStringLiteral("Fa&bricantes"));
    clicar(w.BitBtn5);
    // In click order: ALFA's address, its orders from the latest date back (2 of 10 December, then
    // 1 of the 1st), and the manufacturer's address.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("alfa@ex.com"), QStringLiteral("2"), QStringLiteral("1"),
                                   QStringLiteral("gama@ex.com")}));
}

} // namespace compras_teste

namespace compras_teste {

// As a picker: Enter on the list and a double click on a row take that supplier.
TEST_F(FornecedoresTest, ListaEscolheComEnterEDuploClique)
{
    Responder r;
    // A new form for each way of choosing. Enter must take the row the cursor is on, the double
    // click the row under the mouse.
    for (const bool duplo : {false, true}) {
        SCOPED_TRACE(duplo ? "double click" : "Enter");
        T_FrmFornecedores f;
        mostrar(f);
        clicarEm(f.txtbuscafor);
        tecla(Qt::Key_Down); // into the list, on its second row
        ASSERT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
        // Both rounds start from BETA, the second row. The double click goes to the first row, so
        // ending on ALFA proves that the mouse moved the current row.
        ASSERT_EQ(compras::ClientDataSetFor().field(QStringLiteral("empresa")).asString(), QStringLiteral("BETA"));
        if (duplo) {
            QTableView* g = f.DBGrid1;
            int coluna = 0;
            // A hidden column has no visible rectangle, and its centre would not be a point on the
            // row. The first column shown is used instead.
            while (g->isColumnHidden(coluna))
                ++coluna;
            const QPoint p = g->visualRect(g->model()->index(0, coluna)).center();
            // Sent to the viewport, since the coordinates of visualRect are relative to it and not
            // to the whole table. The single click comes first, as it does when a person
            // double-clicks.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            aguardar();
            EXPECT_EQ(compras::ClientDataSetFor().field(QStringLiteral("empresa")).asString(), QStringLiteral("ALFA"));
        } else {
            tecla(Qt::Key_Return);
            EXPECT_EQ(compras::ClientDataSetFor().field(QStringLiteral("empresa")).asString(), QStringLiteral("BETA"));
        }
        // The form was shown and not executed, so its outcome is read from result(): accepted and
        // closed, which is how a caller knows a supplier was picked.
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace compras_teste

namespace compras_teste {

// Two workstations copying a supplier into the manufacturers at the same moment, the same row or two
// namesakes of two branches: the register keeps one active row of that name, and one of the two is told
// it was there already.
TEST_F(FornecedoresTest, CopiaDoMesmoNomeEmDuasEstacoesAoMesmoTempoGravaUmaLinha)
{
    // A second ALFA, of branch 00002 and with the same CNPJ. The lowest and highest codes under
    // that name then give the two rows.
    c.exec(QStringLiteral("insert into fornecedores (codigofilial, empresa, razaosocial, cgc) values "
                          "('00002', 'ALFA', 'ALFA DISTRIBUIDORA LTDA', :a)"),
           {{QStringLiteral("a"), cnpjAlfa}});
    const qint64 alfa =
        c.scalar(QStringLiteral("select min(codigo) from fornecedores where empresa = 'ALFA'")).toLongLong();
    const qint64 xara =
        c.scalar(QStringLiteral("select max(codigo) from fornecedores where empresa = 'ALFA'")).toLongLong();
    // If both codes were the same, the rounds meant for two namesakes would silently repeat the
    // case of a single row.
    ASSERT_NE(alfa, xara);
    // The overlap differs from run to run, so the race is repeated. Even rounds copy the same row
    // twice; odd rounds copy one namesake from each station.
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        // Starts the round without manufacturers; otherwise the copy of the round before would
        // make both stations be refused.
        c.exec(QStringLiteral("delete from fabricantes"));
        const bool xaras = rodada % 2 == 1;
        // Atomic because the two stations may increase it at the same time.
        std::atomic<int> copiados{0};
        // Each station works on its own connection e, not on the fixture's c, so the two really
        // compete in the database. In an odd round station 0 copies alfa and station 1 copies
        // xara.
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int k, Connection& e) {
            if (parceiros::exportar(e, Cadastro::Fornecedores, xaras && k == 1 ? xara : alfa))
                ++copiados;
        });
        // The station that loses must get false and not an error: a deadlock or a duplicate key
        // that escaped as an exception would fail here, with its description.
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_EQ(copiados.load(), 1);
        // The count of true answers alone is not enough; the table must also hold a single row, or
        // one station was told something untrue.
        EXPECT_EQ(s(QStringLiteral("select count(*) from fabricantes where empresa = 'ALFA'")), QStringLiteral("1"));
    }
}

} // namespace compras_teste
