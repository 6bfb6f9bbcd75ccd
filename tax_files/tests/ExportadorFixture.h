/*
 * Prepares the database, the session and the output folder for the export tests, and gives them
 * helpers to build expected records and to read the written files. SetUp() leaves the master data
 * in place before each test; movimento() adds the month's transactions where a test asks for them
 * and must run before the export, as derivar() reads the workstation's documents. exportar()
 * derives the values, builds the exporter and runs the ticked steps, whose files bytesDe() and
 * registros() then read. The tests share one connection, so they are kept apart by clearing tables
 * and folder. The rows and the tests' expected strings depend on each other and change together.
 */
#pragma once
// A small shop for the accounting export: the head office in Paraná, two customers known by CPF and
// one by nothing, two suppliers, three products, a month of March 2024 with purchases, sales (one
// without customer, one paid partly at the till, one still in an open till, one reversed), their
// items, instalments and the workstation's documents.

#include "core/DataModules.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/ExportadorContabil.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace exportador_teste {

// A text padded with blanks (or cut) to a width; n blanks.
inline QString p(const QString& s, int n)
{
    // The third argument lets leftJustified cut a text longer than n. The piece is then exactly n
    // characters wide and cannot shift the fields after it.
    return s.leftJustified(n, QLatin1Char(' '), true);
}
inline QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}
// Positions from..to (1-based, both included) of a record.
inline QString campo(const QString& linha, int de, int ate)
{
    // Layouts count from 1 and QString from 0, and ate is included: campo(l, 44, 48) is mid(43,
    // 5).
    return linha.mid(de - 1, ate - de + 1);
}

inline QByteArray bytesDe(const QString& nome)
{
    // Must be the folder that SetUp() removes, or a test could read a file left by an earlier one.
    QFile f(QDir(paths::map(QStringLiteral("c:\\vorudavara\\"))).filePath(nome));
    // Opened without the Text flag, so CR LF reaches the comparisons unchanged. The marker tells a
    // missing file from an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return "<ausente>";
    return f.readAll();
}

// The records of a file (its CR LF lines, the closing empty line left out).
inline QStringList registros(const QString& nome)
{
    QString t = textfiles::fromCp1252(bytesDe(nome));
    // One record with its CR LF splits into the record and one empty piece; with the closing empty
    // line there are two empty pieces, hence the two removals below. An empty line in the middle
    // stays and shows up in the record count. A file of a single CR LF gives an empty list, and a
    // missing file gives one line, the marker.
    QStringList l = t.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

class ExportadorBase : public ::testing::Test {
public:
    void SetUp() override
    {
        // The municipality look-up reads through the data modules' connection.
        definirConexao(testkit::databaseSettings());
        relogio::setEsperaInstantanea(true);
        // The sales step continues an existing fmvim001.txt, so a file left by an earlier test
        // would change the next result.
        QDir(paths::map(QStringLiteral("c:\\vorudavara\\"))).removeRecursively();
        // Covers the tables that SetUp() and movimento() fill. A table added to either has to be
        // added here, or its rows carry over from one test to the next.
        testkit::clearTables({"clientes", "fornecedores", "produtos", "produtosfilial", "filiais", "configfinanc",
                              "estados", "tab_municipios", "contdocs", "caixaarquivo", "moventradas", "entradas",
                              "contnfsaida", "vendaarquivo", "vendaexclusao", "venda", "crmovclientes",
                              "crmovclientespagas", "senhas"});
        // These values have to match the rows below: branch 00001 is the one whose data is
        // exported, and EST1 is the ip of document 1200 in movimento(), from which the purchase
        // numbers start.
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("EST1");
        s.matriz = true;
        s.tabelaProdutos = QStringLiteral("produtos");
        // Both branches are in PR, which decides the CFOP of the participants: 5.102 and 1.102 for
        // customers and suppliers in PR, 2.102 for the supplier in SP.
        exec("insert into filiais (codigofilial, descricao, fantasia, estado, tipoempresa, cnae) values "
             "('00001', 'MATRIZ', 'LOJA CENTRO', 'PR', 'ME', '4711302'), "
             "('00002', 'FILIAL', 'LOJA BAIRRO', 'PR', 'ME', '4711302')");
        exec("insert into senhas (operador, codigofilial, filialacesso) values ('ANA', '00001', 'Todas')");
        // pis, cofins and CSLL are percentages: on 100.00 they give the 0.65, 3.00 and 1.00
        // expected in dupls.txt.
        exec("insert into configfinanc (codigofilial, especieNF, serieNF, modeloDocFiscal, pis, cofins, CSLL) "
             "values ('00001', 'NF', '1', '2D', 0.65, 3.00, 1.00)");
        exec("insert into estados (id, estado, uf) values (41, 'PARANA', 'PR'), (35, 'SAO PAULO', 'SP')");
        // Each id begins with the id of its state, 41 or 35; the five digits after it are what the
        // participant record shows.
        exec("insert into tab_municipios (id, nome, iduf) values (4106902, 'CURITIBA', 41), "
             "(3550308, 'SAO PAULO', 35)");
        // Customer 9 repeats the CPF and CNPJ of customer 7 and would come first by name, so
        // keeping the wrong one of the two would show in the first record. Customer 8 has neither
        // number and no registration date, which brings out the zero code and the zero date.
        exec("insert into clientes (codigo, codigofilial, nome, cpf, cnpj, endereco, numero, bairro, cidade, cep, "
             "estado, tipoEndereco, tipoBairro, inscricao, datacadastro) values "
             "(7, '00001', 'ANA SOUZA', '12345678901', '12345678000190', 'RUA A', '10', 'CENTRO', 'CURITIBA', "
             "'80000000', 'PR', 'RUA', 'BAIRRO', '12.345-6', '2024-01-05'), "
             "(8, '00001', 'BENTO LIMA', '', '', 'RUA B', '20', 'AGUA VERDE', 'CURITIBA', '80200000', 'PR', "
             "'AVENIDA', 'BAIRRO', '9.87-6', NULL), "
             "(9, '00001', 'AAA REPETIDA', '12345678901', '12345678000190', 'RUA C', '', '', 'CURITIBA', '', "
             "'PR', '', '', '', NULL), "
             "(10, '00002', 'OUTRA FILIAL', '99999999999', '', '', '', '', '', '', 'PR', '', '', '', NULL)");
        // By name DIST PR would come before DIST SP, but by CNPJ 11222333 comes before 44555666,
        // so the test can tell the two orders apart.
        exec("insert into fornecedores (codigo, codigofilial, empresa, razaosocial, cgc, cpf, inscricao, endereco, "
             "numero, bairro, cidade, cep, estado, tipoEndereco, tipoBairro, datacad) values "
             "(12, '00001', 'DIST SP', 'DIST SP LTDA', '11222333000144', '', '111.222-33', 'AV PAULISTA', '1000', "
             "'BELA VISTA', 'SAO PAULO', '01310100', 'SP', 'AVENIDA', 'BAIRRO', '2023-06-30'), "
             "(13, '00001', 'DIST PR', 'DIST PR LTDA', '44555666000177', '', '', 'RUA D', '5', 'CENTRO', "
             "'CURITIBA', '80000000', 'PR', 'RUA', 'BAIRRO', '2023-07-01')");
        // Product 1 has a cost of three decimals, 10.555, and a base reduction of 10. Product 2 is
        // a service with a stock of -3, which puts a minus sign into fixed-width fields. Product 3
        // is Inativo and product 4 has the taxation NN, and neither may be exported.
        exec("insert into produtos (codigo, codigofilial, descricao, nbm, unidade, icms, ipi, ncm, tributacao, "
             "ncmespecie, codigobarras, tipo, capacidadevolML, percentualRedBaseCalcICMS, situacaoinventario, "
             "situacao, quantidade, custo, percentualRedICMsST, percentualMargVlrAdICMsST) values "
             "('1', '00001', 'ARROZ', '', 'KG', 7, 0, '10063021', '00', '1', '7890000000017', '0 - Produto', 0, "
             "10, '01', 'Normal', 2, 10.555, 0, 0), "
             "('2', '00001', 'MANUTENCAO', '', 'UN', 0, 0, '', '41', '', '', '1 - Servico', 0, 0, '', "
             "'Promoção', -3, 4, 0, 0), "
             "('3', '00001', 'VELHO', '', 'UN', 0, 0, '', '00', '', '', '0 - Produto', 0, 0, '', 'Inativo', 1, "
             "1, 0, 0), "
             "('4', '00001', 'CIGARRO', '', 'UN', 0, 0, '', 'NN', '', '', '0 - Produto', 0, 0, '', 'Normal', 1, "
             "1, 0, 0)");
        // Read after the insert above: the table has just been cleared, so an earlier query would
        // find no row for the branch.
        p_.cf = LinhaParametros(c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'")));
    }

    // The month of March 2024: purchase 15 of supplier 12, sales 101 to 104, the workstation's highest
    // document 1200, items, payments, invoices and instalments.
    void movimento()
    {
        // Documents 106, 107 and 1200 must not come out as sales, being of another dpfinanceiro,
        // another branch and another month; 1200 still counts as the highest document of EST1. In
        // the observacao of 102 the doubled backslashes leave the escapes to the SQL parser, which
        // turns them into a real line break.
        exec("insert into contdocs (documento, ip, data, dpfinanceiro, codigofilial, total, totalbruto, "
             "codigocliente, nome, nrnotafiscal, estornado, hora, horaentrega, dataentrega, desconto, "
             "devolucaovenda, nreducaoz, NrParcelas, observacao) values "
             "(101, 'EST2', '2024-03-05', 'Venda', '00001', 100, 100, 0, '', 0, 'N', '10:20:30', NULL, NULL, 0, "
             "0, '000123', '', ''), "
             "(102, 'EST2', '2024-03-05', 'Venda', '00001', 100, 100, 7, 'ANA SOUZA', 123, 'N', '11:00:00', "
             "'15:00:00', '2024-03-06', 2.5, 0, '000123', '3', 'ENTREGAR\\r\\nNA PORTA'), "
             "(103, 'EST2', '2024-03-06', 'Servicos', '00001', 100, 100, 7, 'ANA SOUZA', 0, 'N', '12:00:00', "
             "NULL, NULL, 0, 10, '', '', ''), "
             "(104, 'EST2', '2024-03-07', 'Venda', '00001', 50, 50, 0, '', 123456789, 'S', '13:00:00', NULL, "
             "NULL, 0, 0, '', '', ''), "
             "(106, 'EST2', '2024-03-07', 'Recebimento', '00001', 70, 70, 7, 'ANA SOUZA', 0, 'N', NULL, NULL, "
             "NULL, 0, 0, '', '', ''), "
             "(107, 'EST2', '2024-03-07', 'Venda', '00002', 70, 70, 0, '', 0, 'N', NULL, NULL, NULL, 0, 0, '', "
             "'', ''), "
             "(1200, 'EST1', '2024-02-01', 'Venda', '00001', 0, 0, 0, '', 0, 'N', NULL, NULL, NULL, 0, 0, '', "
             "'', '')");
        // Sale 102 paid 40.00 in cash and 60.00 in store credit, its till closed.
        exec("insert into caixaarquivo (documento, tipopagamento, valor, codigofilial, data) values "
             "(102, 'DH', 40, '00001', '2024-03-05'), (102, 'CR', 60, '00001', '2024-03-05')");
        exec("insert into contnfsaida (documento, cfop, totalfrete, totalseguro, despesasacessorias) values "
             "(102, '6.102', 5, 2, 1), (104, '5.405', 3, 0, 0)");
        // Document 102 has two lines at 7%, one at 12% and a cancelled one at 7%, so that both the
        // grouping by rate and the skipping of cancelled lines change the totals.
        exec("insert into vendaarquivo (documento, data, codigofilial, codigo, produto, quantidade, embalagem, "
             "preco, total, ratdesc, rateioencargos, cancelado, tributacao, icms, NotaFiscal) values "
             "(101, '2024-03-05', '00001', '2', 'MANUTENCAO', 1, 1, 100, 100, 0, 0, 'N', '41', 0, ''), "
             "(102, '2024-03-05', '00001', '1', 'ARROZ', 3, 1, 10, 30, 0, 0, 'N', '00', 7, '123'), "
             "(102, '2024-03-05', '00001', '1', 'ARROZ', 5, 1, 10, 50, 0, 0, 'N', '00', 7, '123'), "
             "(102, '2024-03-05', '00001', '1', 'ARROZ', 2, 1, 10, 20, 0, 0, 'N', '00', 12, '123'), "
             "(102, '2024-03-05', '00001', '1', 'ARROZ', 9, 1, 10, 90, 0, 0, 'S', '00', 7, '123')");
        exec("insert into vendaexclusao (documento, data, codigofilial, codigo, produto, quantidade, embalagem, "
             "preco, total, ratdesc, rateioencargos, cancelado, tributacao, icms, NotaFiscal) values "
             "(104, '2024-03-07', '00001', '2', 'MANUTENCAO', 1, 1, 40, 40, 0, 0, 'N', '41', 0, '')");
        // Sale 105 still in the open till.
        exec("insert into venda (documento, data, codigofilial, codigo, produto, quantidade, embalagem, preco, "
             "total, ratdesc, rateioencargos, cancelado, tributacao, icms) values "
             "(105, '2024-03-06', '00001', '1', 'ARROZ', 2, 1, 10, 20, 1, 0, 'N', '00', 7)");
        // Purchase 16 has an empty nf: it gets no header record, while its item still reaches
        // fmvi2001.txt and fmvi4001.txt.
        exec("insert into moventradas (numero, lancada, data, dataemissao, nf, codigofilial, cfopentrada, "
             "codigofornecedor, fornecedor, especie, serie, valornota, descontos, UFemitente, frete, valorseguro, "
             "despesas, horaemissao, horaentrada, tipofrete) values "
             "(15, 'X', '2024-03-04', '2024-03-01', '4567', '00001', '1.102', 12, 'DIST SP LTDA', 'NF', '1', "
             "250.5, 0, 'SP', 10, 0, 0, '08:00:00', '09:30:00', '1'), "
             "(16, 'X', '2024-03-08', '2024-03-08', '', '00001', '1.102', 13, 'DIST PR LTDA', 'NF', '1', 30, 0, "
             "'PR', 0, 0, 0, NULL, NULL, '')");
        // Purchase 16 goes in before 15, so line order and number order differ. By description the
        // order is the other way round, ARROZ of 15 before MANUTENCAO of 16, as the stock
        // movements expect.
        exec("insert into entradas (numero, data, lancada, codigofilial, codigo, descricao, quantidade, custo, "
             "IcmsEntrada, cfopentrada, valorICMS, totalitem, ipi, bcicms) values "
             "(16, '2024-03-08', 'X', '00001', '2', 'MANUTENCAO', 1, 30, 0, '1.102', 0, 30, 0, 0), "
             "(15, '2024-03-04', 'X', '00001', '1', 'ARROZ', 10, 20, 12, '1.102', 24, 200, 5, 200)");
        // The due dates differ from datacompra, 5 March, so a test can tell which of the two is
        // exported.
        exec("insert into crmovclientes (documento, codigo, datacompra, vencimento, valor, valoratual, "
             "codigofilial) values "
             "(102, 7, '2024-03-05', '2024-03-20', 100, 100, '00001'), "
             "(102, 7, '2024-03-05', '2024-04-20', 100, 100, '00001'), "
             "(101, 8, '2024-03-05', '2024-03-25', 50, 50, '00001'), "
             "(101, 8, '2024-03-05', '2024-03-26', 50, 0, '00001'), "
             "(108, 7, '2024-03-05', '2024-03-27', 50, 50, '00002')");
        exec("insert into crmovclientespagas (documento, codigo, datacompra, vencimento, valor, datapagamento, "
             "jurospago, descontocap, codigofilial) values "
             "(102, 7, '2024-03-05', '2024-03-10', 100, '2024-03-10', 2.5, 1, '00001')");
    }

    // Leaves the step flags at their defaults, which are ticked: the full export gets its eight
    // files from these options unchanged. Tests untick what they do not need.
    contabil::Opcoes opcoes(const QString& filial = QStringLiteral("00001 - MATRIZ"))
    {
        contabil::Opcoes o;
        o.textoFilial = filial;
        o.codigoEmpresa = QStringLiteral("001");
        o.inicio = QDate(2024, 3, 1);
        o.fim = QDate(2024, 3, 31);
        return o;
    }
    // Runs every ticked step.
    void exportar(const contabil::Opcoes& o)
    {
        // Derived anew on each call, so documents inserted since an earlier export count towards
        // xref.
        const contabil::Derivados d = contabil::derivar(c, s, o);
        contabil::Exportador e(c, s, p_, d);
        // An exception from a step leaves the loop, and the steps after it do not run; the test of
        // sales without purchases relies on it reaching the caller.
        for (const contabil::Passo& passo : contabil::passos(e, d, o))
            passo.executar();
    }
    // The literals are UTF-8: read as Latin-1, the Promoção of product 2 would be garbled.
    void exec(const char* sql) { c.exec(QString::fromUtf8(sql)); }

    // A reference to the test kit's connection, which outlives the test. The session and the
    // parameters below belong to the test object, and googletest makes a new one for each test.
    Connection& c = testkit::db();
    Sessao s;
    Parametros p_;
};

} // namespace exportador_teste
