// The list's search, colours, sorting and bordero toggle; the reprint's work rows; the seller and
// customer corrections, through the rows they read and write.

#include "sales_documents/Correcao.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/Reimpressao.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <gtest/gtest.h>

namespace documentos_test {

using documentos_teste::DocumentosBase;
using documentos_teste::kIp;

// Adds two helpers to the shared sample: one writes bare document headers with chosen branch, date
// and kind, the other reads back which documents a result holds. Tests on the list use these
// headers alone; tests on the reprint and the corrections need items and payment lines too, so
// they record a whole sale with venderMisto.
class DocumentosTest : public DocumentosBase {
protected:
    // Totals, operator and the concluded mark are fixed because the list tests vary only what they
    // pass in. The insert leaves out estornado and bordero, so these take the table's own
    // defaults; the period test relies on an untouched row reading N in bordero.
    void documento(int doc, const char* filial, const char* data, const char* dp, const char* tp,
                   const char* cupom = "", int nf = 0)
    {
        c.exec(
            QStringLiteral("insert into contdocs (documento, codigofilial, data, dpfinanceiro, tipopagamento, "
                           "ncupomfiscal, nrnotafiscal, totalbruto, total, operador, concluido) values (:d, :f, :data, "
                           ":dp, :tp, :cupom, :nf, 10, 10, 'ANA', 'S')"),
            {{"d", doc}, {"f", filial}, {"data", data}, {"dp", dp}, {"tp", tp}, {"cupom", cupom}, {"nf", nf}});
    }
    // Keeps the row order of the result, so a comparison with a list checks the sorting as well as
    // the set of documents found.
    static QStringList numeros(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("documento")).asString();
        return l;
    }
};

TEST_F(DocumentosTest, FiltrosEBuscasDiretas)
{
    // Rows 1 to 3 are of branch 00001 in March and differ in kind; row 4 falls out by its branch
    // and row 5 by its April date. A filter that stops working therefore shows up as an extra
    // number in the list.
    documento(1, "00001", "2026-03-02", "Venda", "DH", "000111", 55);
    documento(2, "00001", "2026-03-15", "Recebimento", "DH");
    documento(3, "00001", "2026-03-20", "Venda", "DV");
    documento(4, "00002", "2026-03-10", "Venda", "DH", "000444");
    documento(5, "00001", "2026-04-01", "Venda", "RN");
    // One filter object serves the whole test, so each step keeps what the earlier ones set.
    // Branch, period and later the kind stay filled in during the direct look-ups.
    documentos::Filtro f;
    f.data1 = QDate(2026, 3, 1);
    f.data2 = QDate(2026, 3, 31);
    // The filter takes the branch as code and name together, while the rows hold only 00001; the
    // match has to use the code part.
    f.filial = QStringLiteral("00001 LOJA");
    EXPECT_EQ(numeros(documentos::pesquisar(c, f)), (QStringList{"1", "2", "3"}));
    // "DV - Devoluções" filters by tipopagamento; "Venda" by dpfinanceiro.
    f.dpt = QStringLiteral("DV - Devoluções");
    EXPECT_EQ(numeros(documentos::pesquisar(c, f)), QStringList{"3"});
    f.dpt = QStringLiteral("Venda");
    EXPECT_EQ(numeros(documentos::pesquisar(c, f)), (QStringList{"1", "3"}));
    // Direct look-ups: the coupon number wins over the others typed with it, over every branch and date.
    f.documento = QStringLiteral("1");
    f.notaFiscal = QStringLiteral("55");
    f.cupomFiscal = QStringLiteral("000444");
    // Number 1 and invoice 55 both point at document 1, and the branch filter still says 00001.
    // Getting document 4, of branch 00002, shows that the coupon decided alone and that the branch
    // was left aside.
    EXPECT_EQ(numeros(documentos::pesquisar(c, f)), QStringList{"4"});
    f.cupomFiscal.clear();
    EXPECT_EQ(numeros(documentos::pesquisar(c, f)), QStringList{"1"});
    // Texts with a quote find nothing and break nothing.
    f.notaFiscal.clear();
    // Spliced into the statement, this text would make the condition true for every row. MySQL
    // also reads the leading digits when it compares a number with a text, which would find
    // document 1; the empty list rules out both.
    f.documento = QStringLiteral("1' or '1'='1");
    EXPECT_TRUE(documentos::pesquisar(c, f).isEmpty());
    f.documento.clear();
    f.cupomFiscal = QStringLiteral("0' or 1=1 -- ");
    EXPECT_TRUE(documentos::pesquisar(c, f).isEmpty());
    f.cupomFiscal.clear();
    // With the direct fields blank again, the operator is tested as a filter of the list. Every
    // sample row belongs to ANA, so the quote in the name must neither match a row nor end the SQL
    // text early.
    f.operador = QStringLiteral("O'BRIEN");
    EXPECT_TRUE(documentos::pesquisar(c, f).isEmpty());
}

TEST_F(DocumentosTest, CoresOrdenacaoEDocumentoAntigo)
{
    // The rows are made up in the select, since the colour depends on these three marks only. They
    // fix the precedence: row 0 is reversed but not concluded and shows as not concluded; row 2 is
    // reversed and outside the bordero and shows as reversed; row 1 has only the bordero mark
    // missing.
    DataSet d = c.select(QStringLiteral("select 'S' as estornado, 'N' as concluido, 'N' as bordero union all "
                                        "select 'N', 'S', 'N' union all select 'S', 'S', 'N' union all "
                                        "select 'N', 'S', 'S'"));
    EXPECT_EQ(documentos::corDocumento(d, 0), documentos::CorDocumento::NaoConcluido);
    EXPECT_EQ(documentos::corDocumento(d, 1), documentos::CorDocumento::ForaBordero);
    EXPECT_EQ(documentos::corDocumento(d, 2), documentos::CorDocumento::Estornado);
    EXPECT_EQ(documentos::corDocumento(d, 3), documentos::CorDocumento::Normal);

    // The totals are chosen so that text order and number order differ: as texts 100.0 comes
    // before 12.5 and 9.0, giving 1, 3, 2, while by value the order is 2, 3, 1. The sort works in
    // place on the same set, so each call starts from the order the previous one left.
    DataSet n = c.select(QStringLiteral("select 3 as documento, 'b' as nome, 12.5 as total union all select 1, 'c', "
                                        "100.0 union all select 2, 'a', 9.0"));
    documentos::ordenar(n, QStringLiteral("total"));
    EXPECT_EQ(numeros(n), (QStringList{"2", "3", "1"}));
    documentos::ordenar(n, QStringLiteral("nome"));
    EXPECT_EQ(numeros(n), (QStringList{"2", "3", "1"}));
    documentos::ordenar(n, QStringLiteral("documento"));
    EXPECT_EQ(numeros(n), (QStringList{"1", "2", "3"}));

    // Six months before 31 August would be 31 February, which does not exist, so the limit falls
    // on 28 February. That day already counts as old and 1 March does not; 15 January against 15
    // July confirms that exactly six months is enough.
    const QDate hoje(2026, 8, 31);
    EXPECT_TRUE(documentos::documentoAntigo(QDate(2026, 2, 28), hoje));
    EXPECT_FALSE(documentos::documentoAntigo(QDate(2026, 3, 1), hoje));
    EXPECT_TRUE(documentos::documentoAntigo(QDate(2026, 1, 15), QDate(2026, 7, 15)));
}

// The period's toggle takes its value from the current row and reaches every branch.
TEST_F(DocumentosTest, BorderoDoPeriodoEmTodasAsFiliais)
{
    documento(1, "00001", "2026-03-02", "Venda", "DH");
    documento(2, "00002", "2026-03-15", "Venda", "DH");
    documento(3, "00001", "2026-04-15", "Venda", "DH");
    EXPECT_EQ(documentos::novoBordero(QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(documentos::novoBordero(QStringLiteral("S")), QStringLiteral("N"));
    // The value passed is written to every row of the period, rather than each row being flipped
    // on its own. The result is the number of rows changed: 2, one in each branch, with the April
    // document left at N.
    EXPECT_EQ(documentos::trocarBorderoPeriodo(c, QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("S")), 2);
    EXPECT_EQ(linhas("select documento, bordero from contdocs order by documento"), (QStringList{"1 S", "2 S", "3 N"}));
    EXPECT_EQ(documentos::trocarBordero(c, 2, QStringLiteral("N")), 1);
    EXPECT_EQ(linhas("select documento, bordero from contdocs order by documento"), (QStringList{"1 S", "2 N", "3 N"}));
}

// The reprint fills and empties this workstation's work rows only; another workstation's sale in
// progress keeps its rows even when they carry the same document number.
TEST_F(DocumentosTest, ReimpressaoNaoTocaOutraEstacao)
{
    const int doc = venderMisto();
    // These rows share the document number with the reprint and differ only in the workstation
    // address, so a deletion or count by document alone would hit them and fail the checks below.
    c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo, documento, quantidade) values ('10.0.0.9', 1, "
                          "'B2', :d, 1)"),
           {{"d", doc}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, documento, tipopagamento, valor) values ('10.0.0.9', :d, "
                          "'DH', 5)"),
           {{"d", doc}});
    // The day's cancelled item stays out; the archived copy of the same document keeps its own.
    c.exec(QStringLiteral("update venda set cancelado='S' where documento=:d and codigo='B2'"), {{"d", doc}});
    // Cancelling B2 leaves one item, but the payment lines are not recomputed: all five are
    // rebuilt and still add up to 100.00, although the remaining item is worth 40.00. Store credit
    // is the sum of its two instalments, 20 + 20.
    const documentos::SomasPagamento s = documentos::reconstruirLinhas(c, kIp, doc);
    EXPECT_EQ(s.itens, 1);
    EXPECT_EQ(s.pagamentos, 5);
    EXPECT_EQ(s.dinheiro.toString(), QStringLiteral("10.00"));
    EXPECT_EQ(s.cheque.toString(), QStringLiteral("30.00"));
    EXPECT_EQ(s.cartao.toString(), QStringLiteral("20.00"));
    EXPECT_EQ(s.crediario.toString(), QStringLiteral("40.00"));
    EXPECT_EQ(linhas("select id, codigo, documento from vendas order by id, codigo"),
              (QStringList{QStringLiteral("10.0.0.7 A1 %1").arg(doc), QStringLiteral("10.0.0.9 B2 %1").arg(doc)}));
    EXPECT_EQ(linhas("select EnderecoIP, count(*) from caixas group by EnderecoIP order by EnderecoIP"),
              (QStringList{"10.0.0.7 5", "10.0.0.9 1"}));
    documentos::apagarLinhas(c, kIp);
    EXPECT_EQ(linhas("select id from vendas"), QStringList{"10.0.0.9"});
    EXPECT_EQ(linhas("select EnderecoIP from caixas"), QStringList{"10.0.0.9"});
    // Payment lines from the closed registers when the till holds none, those of earlier years added.
    c.exec(QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor) select documento, "
                          "tipopagamento, valor from caixa where documento=:d"),
           {{"d", doc}});
    // Must come after the copy, which reads from caixa, and before the rebuild, which turns to the
    // closed registers only once the till has no line for the document. Cash is then 10 from
    // caixaarquivo plus 1 from caixaarquivo_arq, hence 11.00.
    c.exec(QStringLiteral("delete from caixa where documento=:d"), {{"d", doc}});
    c.exec(QStringLiteral("insert into caixaarquivo_arq (documento, tipopagamento, valor) values (:d, 'DH', 1)"),
           {{"d", doc}});
    EXPECT_EQ(documentos::reconstruirLinhas(c, kIp, doc).dinheiro.toString(), QStringLiteral("11.00"));
    documentos::apagarLinhas(c, kIp);
}

TEST_F(DocumentosTest, RecusasDaReimpressao)
{
    const int doc = venderMisto();
    DataSet d = documentos::documento(c, doc);
    EXPECT_TRUE(documentos::recusaReimpressao(d, 0).isEmpty());
    // An empty set with row -1 stands for a list with nothing selected; it must be answered with a
    // message before any field is read.
    EXPECT_EQ(documentos::recusaReimpressao(DataSet(), -1),
              QStringLiteral("Nenhum documento selecionado para reimpressão !"));
    c.exec(QStringLiteral("update contdocs set estornado='S' where documento=:d"), {{"d", doc}});
    // The document is read again because the set loaded earlier still holds the row as it was
    // before the update.
    EXPECT_EQ(documentos::recusaReimpressao(documentos::documento(c, doc), 0),
              QStringLiteral("Documento foi estornado, impossível reimpressão !"));
    EXPECT_TRUE(documentos::ehRecebimento(QStringLiteral("Recebimento")));
    EXPECT_FALSE(documentos::ehRecebimento(QStringLiteral("Venda")));
    EXPECT_FALSE(documentos::reciboPedeDireito(QDate(2026, 3, 1), QDate(2026, 3, 1)));
    EXPECT_TRUE(documentos::reciboPedeDireito(QDate(2026, 2, 1), QDate(2026, 3, 1)));
}

// The seller in every table of the document, the open day's and the archives'; one audit row.
TEST_F(DocumentosTest, TrocaDeVendedorEmTodasAsTabelas)
{
    // The sale fills the open day's tables with seller 001. The archive tables and the paid
    // receivables get a row by hand, as the check below expects a row in each of the seven tables.
    const int doc = venderMisto();
    c.exec(QStringLiteral("insert into vendaarquivo (documento, codigo, vendedor) values (:d, 'A1', '001')"),
           {{"d", doc}});
    c.exec(QStringLiteral("insert into caixaarquivo (documento, vendedor) values (:d, '001')"), {{"d", doc}});
    c.exec(QStringLiteral("insert into crmovclientespagas (documento, vendedor) values (:d, '001')"), {{"d", doc}});
    // The seller comes in as code and name, and only the code 002 is stored. The former code is
    // returned, and it also goes into the audit text.
    EXPECT_EQ(documentos::trocarVendedor(c, sessao(), doc, QStringLiteral("002 PAULA"), QStringLiteral("GERENTE")),
              QStringLiteral("001"));
    // A distinct select that returns just 002 proves two things: the table has a row for the
    // document, and none of its rows kept 001. A table without rows would give an empty list and
    // fail.
    for (const char* t :
         {"contdocs", "caixa", "caixaarquivo", "crmovclientes", "crmovclientespagas", "vendaarquivo", "venda"})
        EXPECT_EQ(linhas("select distinct vendedor from %1 where documento=%2", t, doc), QStringList{"002"}) << t;
    // Read without a condition on the document, so a second audit row of any kind would fail too.
    // The user recorded is the GERENTE passed in, not the session's operator ANA.
    EXPECT_EQ(
        linhas("select usuario, tabela, acao, local, documento from auditoria"),
        QStringList{QStringLiteral("GERENTE Venda Mudança de vendedor no cupom %1 Vendedor ant:001 %1").arg(doc)});
}

// The customer moves with the document's rows; both customers' debit totals stay as they were.
TEST_F(DocumentosTest, TrocaDeClienteDeixaOsDebitos)
{
    const int doc = venderMisto();
    // Taken after the sale, so the store credit already recorded for customer 7 is part of the
    // figures that must not move.
    const QStringList debitos = linhas("select Codigo, debito, debitoch from clientes order by Codigo");
    const documentos::ClienteAnterior a =
        documentos::trocarCliente(c, sessao(), doc, 8, QStringLiteral("JOSE"), QStringLiteral("GERENTE"));
    EXPECT_EQ(a.codigo, 7);
    EXPECT_EQ(a.nome, QStringLiteral("MARIA"));
    EXPECT_EQ(linhas("select nome, codigocliente from contdocs where documento=%1", doc), QStringList{"JOSE 8"});
    EXPECT_EQ(linhas("select distinct nome, codigocliente from caixa where documento=%1", doc), QStringList{"JOSE 8"});
    // Here the customer's number is in the column codigo, unlike the codigocliente of the other
    // tables. Distinct folds the two instalments into one row, so one left with MARIA would show
    // as a second.
    EXPECT_EQ(linhas("select distinct nome, codigo from crmovclientes where documento=%1", doc), QStringList{"JOSE 8"});
    EXPECT_EQ(linhas("select distinct codigocliente from venda where documento=%1", doc), QStringList{"8"});
    EXPECT_EQ(linhas("select Codigo, debito, debitoch from clientes order by Codigo"), debitos);
    EXPECT_EQ(linhas("select tabela, local from auditoria"), QStringList{"Clientes Cliente ant:7 MARIA"});
}

} // namespace documentos_test
