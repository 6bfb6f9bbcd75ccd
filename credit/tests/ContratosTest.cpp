// Sale contracts: the down payment and instalments of a credit sale ("Entrada" lines) and of a
// renegotiation ("RN"), read from the day's till or the closed days'; the printed text of a person's
// contract for a sale, of a company's blank contract, of a template without the customer's designation,
// of the condensed style and of a style that is neither; the clauses running onto new pages; the
// templates window and the printer window driven by keys.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/Contratos.h"
#include "credit/screens/ImpressaoContrato.h"
#include "credit/screens/T_frmContrato.h"
#include "credit/screens/T_frmContratosCli.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace contratos_test {

using namespace credito;
using namespace testkit;

// Every test starts from emptied tables, one branch, one operator, a person (customer 7) and a
// company (customer 8). Sales are not part of the common state: a test that needs one calls
// vendaDeHoje or inserts its own. The printing tests go through dados, which gathers what the
// contract needs, and imprimir, which returns one page as lines and leaves the page count in
// paginas.
class ContratosTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The windows are built without being given a connection, so the program's own settings
        // are pointed to the test database before any of them opens.
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        // Fixed and not today's date, because it is printed in the expected texts and because it
        // decides whether a sale is looked up in the day's till or in the closed days' table.
        glb_data = QDate(2026, 5, 20);
        testkit::clearTables({"contratosclientes", "clientes", "contdocs", "caixa", "caixaarquivo", "filiais", "senhas"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, rotcontratos) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, empresa, cnpj, inscricao, cidade, estado, "
                              "endereco) values ('00001', 'MATRIZ', 'LOJA MODELO LTDA', '11222333000181', '123', "
                              "'RECIFE', 'PE', 'RUA A 10')"));
        // The spouse's birth date is null on purpose: the printed contract then has to show a
        // blank to be filled in by hand, while the customer's own date is printed.
        c.exec(QStringLiteral(
            "insert into clientes (codigo, nome, cpf, identidade, nascimento, cep, bairro, endereco, numero, cidade, "
            "estado, telefone, email, pai, mae, localtrabalho, enderecotrab, bairrotrab, cidadetrab, profissao, salario, "
            "conjuge, nascimentoconj, cpfconj, identidadeconj, avalista, identidadeaval, cpfavalista) values "
            "(7, 'MARIA SILVA', '39053344705', '111', '1980-02-03', '50000000', 'CENTRO', 'RUA B', '5', 'RECIFE', 'PE', "
            "'8133', 'm@x.br', 'JOAO', 'ANA', 'FABRICA', 'RUA C', 'BOA VISTA', 'OLINDA', 'COSTUREIRA', 1500.5, "
            "'PEDRO', null, '52998224725', '222', 'JOSE', '333', '11144477735')"));
        // No address, postcode, telephone or e-mail, so the expected text shows the labels with
        // nothing after them.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cnpj, inscricao, cidade, estado) values "
                              "(8, 'EMPRESA X', '11222333000181', '999', 'RECIFE', 'PE')"));
        // This template exists in memory only. The table contratosclientes stays empty, which the
        // windows' test counts on when it expects a grid without rows.
        modelo.inc = 1;
        modelo.descricao = QStringLiteral("Padrão");
        modelo.cabecalho = QStringLiteral("Contrato de Compra e Venda");
        modelo.denominacaocliente = QStringLiteral("COMPRADOR");
        modelo.denominacaoempresa = QStringLiteral("VENDEDOR");
        // The accents are here to be lost: the expected pages have "Clausula unica".
        modelo.texto = QStringLiteral("CLAUSULA I - Cláusula única.");
        modelo.clausulacabecalho = QStringLiteral("Fecho.");
    }
    // A credit sale of today: 700 with 100 down, three instalments of 200.
    void vendaDeHoje()
    {
        c.exec(QStringLiteral("insert into contdocs (documento, data, totalbruto, NrParcelas, codigocliente) values "
                              "(50, '2026-05-20', 700, '3', 7)"));
        // The four lines add up to the sale's 700: 100 + 3 x 200. The down payment is due on the
        // day of the sale, so it would be the earliest due date if it were taken for an
        // instalment.
        c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor, historico, Nrparcela, vencimento) values "
                              "(50, 'DH', 100, 'Entrada', '', '2026-05-20'), (50, 'CR', 200, '', '1/3', '2026-06-20'), "
                              "(50, 'CR', 200, '', '2/3', '2026-07-20'), (50, 'CR', 200, '', '3/3', '2026-08-20')"));
    }
    // Pages are counted from 1, and each call prints the whole contract again on a fresh report of
    // 80 columns by 66 lines.
    QStringList imprimir(const DadosContrato& d, int pagina = 1)
    {
        report::TextReport r(80, 66);
        imprimirContrato(r, d);
        // Read after the printing, when the report stands on its last page, so it is the number of
        // pages whichever page is returned.
        paginas = r.page();
        return r.pageLines(pagina);
    }
    // The transaction is left unset, which prints the blank transaction line, and the style keeps
    // its default; a test changes either on the returned copy.
    DadosContrato dados(qint64 cliente)
    {
        DadosContrato d;
        d.empresa = contratos::empresa(c, QStringLiteral("00001"));
        d.cliente = contratos::cliente(c, cliente);
        d.modelo = modelo;
        d.data = glb_data;
        return d;
    }
    // The lines joined, without the empty ones at the end of the page.
    static std::string texto(QStringList l)
    {
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l.join(QLatin1Char('\n')).toStdString();
    }
    Connection& c = testkit::db();
    contratos::Modelo modelo;
    int paginas = 0;
};

// Covers how a sale's lines are split into down payment and instalments, first for a credit sale
// in the day's till and then for two renegotiations in the closed days' table.
TEST_F(ContratosTest, EntradaEParcelas)
{
    vendaDeHoje();
    auto t = contratos::transacao(c, 50, glb_data);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->entrada.toString(2), QStringLiteral("100.00"));
    EXPECT_EQ(t->nrParcelas, 3);
    EXPECT_EQ(t->valorPrestacao.toString(2), QStringLiteral("200.00"));
    // The down payment, due 20/05, is passed over; the date is that of the line "1/3".
    EXPECT_EQ(t->primeiroVencimento, QDate(2026, 6, 20));
    // Another working date: the closed days' table, where this sale is not.
    EXPECT_TRUE(contratos::transacao(c, 50, QDate(2026, 5, 21))->entrada.isZero());
    // A document number that does not exist gives no result at all, unlike the case above, where
    // the document is found and only its lines are missing.
    EXPECT_FALSE(contratos::transacao(c, 51, glb_data));

    // Renegotiations in the closed days' table: the "*" line as the down payment unless the next line
    // is equal.
    struct Caso {
        const char* segunda;
        const char* entrada;
        int parcelas;
    } casos[] = {{"80", "50.00", 2}, {"50", "0.00", 3}};
    // With 50, 80, 80 the first line differs from the second and is the down payment, leaving 2
    // instalments. With 50, 50, 80 the first two are equal, so there is no down payment and all 3
    // lines count as instalments.
    for (const auto& k : casos) {
        testkit::clearTables({"contdocs", "caixaarquivo"});
        c.exec(QStringLiteral("insert into contdocs (documento, data, totalbruto, NrParcelas, codigocliente) values "
                              "(60, '2026-04-01', 210, '3', 7)"));
        c.exec(QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor, historico, Nrparcela, vencimento) "
                              "values (60, 'RN', 50, '*', '', '2026-04-01'), (60, 'RN', :v, '', '1/3', '2026-05-01'), "
                              "(60, 'RN', 80, '', '2/3', '2026-06-01')"),
               {{QStringLiteral("v"), QString::fromLatin1(k.segunda)}});
        // The document is of 01/04 and the working date is 20/05, so the lines come from
        // caixaarquivo, the only table they were put in.
        auto r = contratos::transacao(c, 60, glb_data);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->entrada.toString(2), QString::fromLatin1(k.entrada)) << k.segunda;
        EXPECT_EQ(r->nrParcelas, k.parcelas) << k.segunda;
    }
}

// Compares the whole page, so a shifted column or an added line anywhere in the layout fails here.
TEST_F(ContratosTest, ContratoDePessoaComVenda)
{
    vendaDeHoje();
    DadosContrato d = dados(7);
    d.transacao = contratos::transacao(c, 50, glb_data);
    // The financed value is derived: 700.00 less the down payment of 100.00 gives 600.00. The
    // template's text loses its accents, while marks such as "Nº" and "1ª" in the printed labels
    // remain.
    EXPECT_EQ(texto(imprimir(d)),
              R"(                       LOJA MODELO LTDA
                          Contrato de Compra e Venda
                               Dados do Cliente
Nome..........: 7 -MARIA SILVA                             Data Nasc: 03/02/1980
C.P.F.........: 39053344705  RG: 111
CEP...........: 50000000 Bairro: CENTRO
Endereco......: RUA B Nº: 5
Cidade........: RECIFE UF: PE
Telefone......: 8133 E-mail: m@x.br
Pai...........: JOAO
Mae...........: ANA
Empresa Trab..: FABRICA
End. Trab.....: RUA C
Bairro Trab...: BOA VISTA Cidade: OLINDA
Cargo.........: COSTUREIRA Salario:R$1500.50
Conjuge.......: PEDRO Data Nascimento: ____/____/______
Cpf. Conjuge..: 52998224725 RG: 222 Nasc.: __/__/____
                           Informacoes da Transacao
Documento..: 50 Data.......:20/05/2026
Valor......: R$700.00 Vr.Entrada : R$100.00 Vr. Financiado: R$600.00
Nr. Prestacoes: 3 Vr.Prest.: R$200.00 Venc. 1ª Prest.: 20/06/2026

                            Clausulas Contratuais
 LOJA MODELO LTDA. CNPJ: 11222333000181 e com I.E. n.º:123 estabelecida na cidade
 de RECIFE-PE RUA A 10, doravante chamada
 simplesmente  VENDEDOR e a pessoa acima qualificada doravante chamada simples_
 mente, de COMPRADOR tem justo e acordado o presente Contrato de Compra e Venda
 que se regera pelas
 clausulas e condicoes adiante firmadas:

 CLAUSULA I - Clausula unica.
   Fecho.


         RECIFE, 20/05/2026

         ________________________________         ________________________________      ________________________________
                COMPRADOR                 VENDEDOR                                      Avalista:JOSE
         TESTEMUNHAS                                                                    RG......:333
                                                                                        CPF.....:11144477735
         1.______________________________       2.________________________________      CNPJ.....:

    Aprovado em:20/05/2026 Por: ___________________  Revisao em:___/____/______ Por: ___________________)");
}

// A company in customer mode: CNPJ and state registration, no birth date nor family lines, the blank
// transaction line. Without the customer's designation: clauses, closing and approval only. Style "2":
// the opening sentence in four condensed lines. A style that is neither: no sentence, no clause.
TEST_F(ContratosTest, EmpresaEmBrancoSemDenominacaoEEstilos)
{
    DadosContrato d = dados(8);
    const QStringList empresa = imprimir(d);
    // The first three lines, the same headings as in a person's contract, are skipped; the nine
    // that follow end with the blank transaction line at index 11.
    EXPECT_EQ(texto(empresa.mid(3, 9)), R"(Nome..........: 8 -EMPRESA X
CNPJ.........: 11222333000181  Inscricao: 999
CEP...........:  Bairro:
Endereco......:  Nº:
Cidade........: RECIFE UF: PE
Telefone......:  E-mail:

                           Informacoes da Transacao
Documento..:_______________  Valor....R$:_______________  Nr. Parcelas:_______)");

    d.modelo.denominacaocliente.clear();
    // Starts at that same index 11 to show that the clause follows the transaction line directly,
    // with neither the heading of the clauses nor the opening sentence, and that approval follows
    // without a signature block.
    EXPECT_EQ(texto(imprimir(d).mid(11, 6)), R"(Documento..:_______________  Valor....R$:_______________  Nr. Parcelas:_______
 CLAUSULA I - Clausula unica.
   Fecho.


    Aprovado em:20/05/2026 Por: ___________________  Revisao em:___/____/______ Por: ___________________)");

    // Put back before the style is changed, since without it the opening sentence that the styles
    // differ in is not printed.
    d.modelo.denominacaocliente = QStringLiteral("COMPRADOR");
    d.estilo = QLatin1Char('2');
    const QStringList condensado = imprimir(d);
    EXPECT_EQ(texto(condensado.mid(13, 7)), R"(                            Clausulas Contratuais
 LOJA MODELO LTDA. CNPJ: 11222333000181 e com I.E. n.º:123 estabelecida na cidade de RECIFE-PE
 RUA A 10, doravante chamada simplesmente  VENDEDOR e a pessoa acima
 qualificada doravante chamada simplesmente, de COMPRADOR tem justo e acordado o presente Contrato de Compra e Venda
 que se regera pelas clausulas e condicoes adiante firmadas:

 CLAUSULA I - Clausula unica.)");

    d.estilo = QLatin1Char('3');
    const QString nenhum = QString::fromStdString(texto(imprimir(d)));
    // The capitalised word stands both in the heading of the clauses and in the clause's own text,
    // so one check covers the two.
    EXPECT_FALSE(nenhum.contains(QStringLiteral("Clausula")));
    EXPECT_FALSE(nenhum.contains(QStringLiteral("Fecho.")));
    EXPECT_TRUE(nenhum.contains(QStringLiteral("TESTEMUNHAS")));
    EXPECT_TRUE(nenhum.contains(QStringLiteral("Aprovado em:20/05/2026")));
}

// Clauses longer than a page go on from line 1 of the next (a new page once line 60 is passed); the
// signature block follows two lines below the last.
TEST_F(ContratosTest, ClausulasEmVariasPaginas)
{
    QStringList l;
    for (int i = 1; i <= 60; ++i)
        l << QStringLiteral("linha %1").arg(i);
    DadosContrato d = dados(8);
    d.modelo.texto = l.join(QLatin1Char('\n'));
    // Without a closing text the last clause is the last line before the signature block, so the
    // distance checked below is measured from "linha 60".
    d.modelo.clausulacabecalho.clear();
    const QStringList p1 = imprimir(d, 1);
    ASSERT_EQ(paginas, 2);
    EXPECT_EQ(p1.at(59).toStdString(), " linha 39");
    const QStringList p2 = imprimir(d, 2);
    EXPECT_EQ(p2.at(0).toStdString(), " linha 40");
    EXPECT_EQ(p2.at(20).toStdString(), " linha 60");
    // Index 20 holds the last clause, 21 and 22 are the two empty lines, and the place and date
    // come at 23.
    EXPECT_EQ(p2.at(23).trimmed().toStdString(), "RECIFE, 20/05/2026");
}

// The templates: a new one by keys with the default contract of "&Preencher", saved; then the printer
// in customer mode: the template chosen by keys, printed to the preview; the printer without a
// document refuses.
TEST_F(ContratosTest, JanelasComTeclas)
{
    Responder r;
    {
        T_frmContratosCli w;
        mostrar(w);
        // SetUp emptied the templates, so the row counted after saving can only be the one entered
        // here.
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
        clicar(w, QStringLiteral("Novo"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
        // Saving without a description is refused and the focus goes back to the field that is
        // missing.
        clicar(w, QStringLiteral("Salvar"));
        EXPECT_EQ(r.lastText(), QStringLiteral("É necessário uma descrição para identificar o contrato !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtDesc"));
        clicar(w, QStringLiteral("Preencher"));
        EXPECT_EQ(w.txtcliente->text(), QStringLiteral("COMPRADOR"));
        clicarEm(w.txtDesc);
        // Selecting everything first makes the typed text replace whatever the field holds. The
        // quotes in the description have to reach the table and the message unchanged.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("Venda 'a prazo'"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtTitulo"));
        clicar(w, QStringLiteral("Salvar"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Contrato 'Venda 'a prazo''cadastrado!"));
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicar(w, QStringLiteral("Cancelar"));
        clicar(w, QStringLiteral("Fechar"));
    }
    // The date is compared with the server's current date and not with the fixed working date of
    // SetUp; the comparison prints 1 when they are equal.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select descricao, cabecalho, denominacaocliente, denominacaoempresa, "
                                                "codigofilial, data = current_date from contratosclientes"))
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "Venda 'a prazo' Contrato de Compra e Venda COMPRADOR VENDEDOR 00001 1");
    EXPECT_TRUE(c.scalar(QStringLiteral("select clausulacabecalho from contratosclientes"))
                    .toString()
                    .startsWith(QStringLiteral("TERMO DE CIÊNCIA DE ABERTURA DE CADASTRO")));

    QStringList impresso;
    // Registered before the print button is clicked, because the preview's pages can only be read
    // while its dialog is open. The cast to a reference throws if some other dialog appears.
    r.onDialog([&](QDialog& d) {
        for (const QStringList& pagina : dynamic_cast<report::PreviewWindow&>(d).document().textPages)
            impresso += pagina;
        return 0;
    });
    // Drops the messages of the templates window, so that the check for no messages further down
    // speaks only of the printing.
    r.clear();
    {
    T_frmContrato w;
    // Set before the window is shown: the focus then starts on the template and not on the
    // document number, as it does in the second window below.
    w.fixarCliente(7);
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboContrato"));
    EXPECT_FALSE(w.btImprimir->isEnabled());
    // Entries begin with the template's number. It is 1 here because numbering starts anew once
    // the tables are cleared.
    escolherComMouse(w.cboContrato, QStringLiteral("1 | Venda"));
    EXPECT_TRUE(w.btImprimir->isEnabled());
    clicar(w, QStringLiteral("Imprimir"));
    const QString t = impresso.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Nome..........: 7 -MARIA SILVA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Documento..:_______________  Valor....R$:_______________")));
    // This clause comes from the default contract filled in earlier, so the stored template was
    // printed and not the one held in the fixture.
    EXPECT_TRUE(t.contains(QStringLiteral("CLAUSULA VIII-")));
    EXPECT_TRUE(r.texts().isEmpty());
    clicar(w, QStringLiteral("Fechar"));
    }

    // No customer is fixed this time, so the window asks for a document, and none exists because
    // this test never calls vendaDeHoje.
    T_frmContrato v;
    mostrar(v);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDoc"));
    digitar(QStringLiteral("99"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboContrato"));
    EXPECT_EQ(v.cboContrato->count(), 1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(v.cboContrato->currentText(), QStringLiteral("1 | Venda 'a prazo'"));
    clicar(v, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhum documento encontrado !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDoc"));
}

} // namespace contratos_test
