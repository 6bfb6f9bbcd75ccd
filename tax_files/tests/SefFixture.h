/*
 * Supplies the tests of the tax file with a known database and with the exact bytes that the file
 * made from it must have. SetUp loads the branches and settings, and a test that needs invoices
 * calls movimento afterwards. empresa and opcoes then build the arguments of a run, and bytesSef
 * reads the written file for comparison with arquivoEsperado. The seeded rows and the expected
 * lines describe the same movement twice, so a change to one needs the matching change to the
 * other.
 */
#pragma once
// A small shop for the tax file: the head office 00001 in Santa Catarina and a branch 00002, two
// suppliers (one without CNPJ, state or registration), two customers (one by CPF, one by CNPJ with an
// accented name), March 2024 with two entries (one at 17 % and 12 % plus an exempt item, one of model 01
// cancelled with substitution and an item whose CFOP begins with an apostrophe) and two issued invoices
// (one of three rate groups, one without ICMS base), and rows of the branch 00002, of series 2 and of
// April that a run of 00001 in March must leave alone.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/Sef.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// One printer of texts for the folder's tests (unity builds join their files).
#ifndef TAX_FILES_TESTES_PRINTTO
#define TAX_FILES_TESTES_PRINTTO
// GoogleTest finds PrintTo through the namespace of its argument, so the function must sit where
// QString is declared, also when Qt is built inside a namespace of its own.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
#endif

namespace sef_teste {

// A text padded with blanks (or cut) to a width; n blanks; n zeros.
inline QString p(const QString& s, int n)
{
    // The last argument makes longer texts be cut, which keeps each field at its fixed width.
    return s.leftJustified(n, QLatin1Char(' '), true);
}
inline QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}
inline QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}
// An amount of 13 digits from its text in cents ("16002" -> "0000000016002").
inline QString v(const char* centavos)
{
    // Longer texts are not cut here, so an amount of more than 13 digits would widen the line.
    return QString::fromLatin1(centavos).rightJustified(13, QLatin1Char('0'));
}

inline QByteArray bytesSef(const QString& nome)
{
    QFile f(QDir(sef::pasta()).filePath(nome));
    // A marker is returned instead of an empty array, so a missing file can't pass for an empty
    // one in a comparison.
    if (!f.open(QIODevice::ReadOnly))
        return "<ausente>";
    return f.readAll();
}

// The SEF identification of the company of the fixture (inventory date March 2024), then its
// participants: the customers of invoices 101 and 102, the suppliers of entries 1234567 and 88.
inline QStringList linhas88Movimento()
{
    const QString periodo = QStringLiteral("2024030120240331");
    const QString email = p(QStringLiteral("loja@exemplo.com"), 50);
    // The first eleven characters are the record type 88 and a nine-digit counter that runs on
    // from 1 to 8 across the subtypes. Adding or removing a line means renumbering the ones after
    // it and changing the count in the 90 record.
    return {QStringLiteral("88000000001") + "1000" + "202403" + "NSN",
            QStringLiteral("88000000002") + "1010" + p("MERCADO SÃO JOSÉ LTDA", 35) + p("123456789", 14) +
                "11222333000181" + "004832221111" + "000048322222" + b(6) + "88010000" + email,
            QStringLiteral("88000000003") + "1020" + p("MARIA SOUZA", 40) + z(11) + "004832221111" + email,
            QStringLiteral("88000000004") + "1030" + p("João Contador", 50) + "00000000000" + p("SC-12345", 10) +
                "004832221111" + "004832221111" + "000048322222" + "000000" + email,
            QStringLiteral("88000000005") + "1040" + "55666777000110" + p("254111222", 14) + "PR" +
                p("COMÉRCIO AÇAÍ LTDA", 35) + periodo + "1",
            QStringLiteral("88000000006") + "1040" + "00098765432100" + p("ISENTO", 14) + "SC" +
                p("JOSÉ DA SILVA", 35) + periodo + "1",
            QStringLiteral("88000000007") + "1040" + "11444777000161" + p("251234567", 14) + "SC" +
                p("DISTRIBUIDORA SUL LTDA", 35) + periodo + "2",
            QStringLiteral("88000000008") + "1040" + "00012345678909" + p("ISENTO", 14) + "SC" +
                p("FORNECEDOR SEM UF", 35) + periodo + "2"};
}

// The file of "Somente Mov. Entrada e Saída" for March 2024 of the movement above (with the fax typed
// as "48.3222-22"), CR LF, Windows-1252.
inline QByteArray arquivoEsperado(sef::Layout l)
{
    const bool s = l == sef::Layout::Sef;
    // Gives the text in the Sef layout and nothing in the other, so one set of lines serves both:
    // Sef lines merely have a longer tail.
    auto sefSo = [s](const QString& t) { return s ? t : QString(); };
    const QString fixas = QStringLiteral("000000000000000") + b(9) + z(32) + "0000000  ";
    QStringList linhas;
    // The registration typed as '12.345.678-9 ' appears as bare digits, and the digit before the
    // final 31 is the same convenio value that opcoes sets, 2 for Sef and 3 otherwise.
    linhas << QStringLiteral("1011222333000181") + p("123456789", 14) + p("MERCADO SÃO JOSÉ LTDA", 35) +
                  p("FLORIANÓPOLIS", 30) + "SC0048322222" + "2024030120240331" + (s ? "2" : "3") + "31";
    // The house number is filled with zeros to five digits, and the complement, which the branch
    // row doesn't set, is written as SEM COMPLEMENTO.
    linhas << QStringLiteral("11") + p("RUA DAS FLORES", 34) + "00012" + p("SEM COMPLEMENTO", 22) + p("CENTRO", 15) +
                  "88010000" + p("MARIA SOUZA", 28) + "004832221111";
    // The number field has six digits, so invoice 1234567 keeps its last six, 234567. They are
    // followed by the CFOP without its dot, 1102.
    const QString e1 = QStringLiteral("5011444777000161") + p("251234567", 14) + "20240310SC55" + p("1", 3) +
                       "2345671102T";
    // The tail carries the figures of the whole invoice, 160.02, 150.01 and 23.00, and is repeated
    // unchanged on the line of each rate.
    const QString e1sef =
        sefSo(QStringLiteral("20240308") + fixas + v("16002") + v("15001") + v("2300") + v("0") + v("0") + "00000");
    // One line per rate, lowest first. The 10.01 of the invoice outside the two bases is split
    // into 5.01 here and 5.00 at 17 %, so 55.02 + 105.00 gives back 160.02.
    linhas << e1 + v("5502") + v("5001") + v("600") + v("0") + v("0") + "1200N" + e1sef;
    linhas << e1 + v("10500") + v("10000") + v("1700") + v("0") + v("0") + "1700N" + e1sef;
    // The total 26.60 is the invoice's 30.00 less the 3.40 of substitution tax. The CPF is filled
    // to 14 digits, a missing registration is written as ISENTO, and the cancelled invoice ends in
    // S instead of N.
    linhas << QStringLiteral("5000012345678909") + p("ISENTO", 14) + "20240320PE01" + p("2", 3) + "0000882102T" +
                  v("2660") + v("0") + v("0") + v("0") + v("3000") + "0000S" +
                  sefSo(QStringLiteral("20240319") + fixas + v("2660") + v("0") + v("360") + v("0") + v("0") +
                        "00000");
    const QString n1 = QStringLiteral("5055666777000110") + p("254111222", 14) + "20240315PR55" + p("1", 3) +
                       "0001016102P";
    // The tax of 46.00 comes from the items, 12.00 + 34.00, and not from the 45.00 stored in the
    // invoice header.
    const QString n1sef = sefSo(QStringLiteral("00000000") + fixas + v("35000") + v("30000") + v("4600") + v("0") +
                                v("0") + "00000");
    linhas << n1 + v("5001") + v("0") + v("0") + v("0") + v("0") + "0000N" + n1sef;
    linhas << n1 + v("10000") + v("10000") + v("1200") + v("0") + v("0") + "1200N" + n1sef;
    // The items add up to 350.01 but the invoice says 350.00, so the missing cent is taken from
    // this last group: 50.01 + 100.00 + 199.99 = 350.00. The cancelled item of 80 is in none of
    // the groups.
    linhas << n1 + v("19999") + v("20000") + v("3400") + v("0") + v("0") + "1700N" + n1sef;
    // The item is recorded at 17 %, but the invoice header has no base, so the line shows base,
    // tax and rate as zero.
    linhas << QStringLiteral("5000098765432100") + p("ISENTO", 14) + "20240316SC55" + p("1", 3) + "0001025102P" +
                  v("2000") + v("0") + v("0") + v("0") + v("0") + "0000N" +
                  sefSo(QStringLiteral("00000000") + fixas + v("2000") + v("0") + v("0") + v("0") + v("0") +
                        "00000");
    if (s)
        linhas << linhas88Movimento();
    // Each block is a two-digit type and an eight-digit count. There are seven lines of type 50
    // and, for Sef, eight of type 88. The 99 block counts the whole file, this line included: 2 +
    // 7 + 8 + 1 = 18, or 10 without the 88 lines.
    linhas << QStringLiteral("9011222333000181") + p("123456789", 14) + "5000000007" + "5400000000" +
                  "6000000000" + "7000000000" + "7400000000" + "7500000000" + (s ? "8800000008" : "8800000000") +
                  (s ? "9900000018" : "9900000010") + b(15) + "1";
    QByteArray bytes;
    // Windows-1252 uses one byte for each accented letter here, so widths counted in characters
    // are also widths in bytes. The last line ends with CR LF too.
    for (const QString& linha : linhas)
        bytes += textfiles::toCp1252(linha) + "\r\n";
    return bytes;
}

class SefBase : public ::testing::Test {
public:
    Connection& c = testkit::db();

    // The literals hold accented names, so they are decoded as UTF-8.
    void exec(const char* sql) { c.exec(QString::fromUtf8(sql)); }

    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        // Files of an earlier test are removed, otherwise bytesSef could read an old result when
        // the run under test wrote nothing.
        QDir(sef::pasta()).removeRecursively();
        testkit::clearTables({"clientes", "fornecedores", "filiais", "configfinanc", "moventradas", "entradas",
                              "contnfsaida", "vendanf", "60m", "60a", "continventario", "produtosinventario"});
        glb_filial = QStringLiteral("00001");
        // The current date lies outside the month tested, so a run that used it instead of the
        // period in the options would pick the wrong rows.
        glb_data = QDate(2024, 4, 15);
        // CNPJ, registration, postcode and phones of the head office are typed with punctuation,
        // and the registration with a trailing blank, so that the clean-up of these fields is
        // tested.
        exec("insert into filiais (codigofilial, descricao, empresa, cnpj, inscricao, endereco, numero, bairro, "
             "cidade, estado, cep, telefone1, telefone3, responsavel, email, contador, crccontador) values "
             "('00001', 'MATRIZ', 'MERCADO SÃO JOSÉ LTDA', '11.222.333/0001-81', '12.345.678-9 ', "
             "'RUA DAS FLORES', '12', 'CENTRO', 'FLORIANÓPOLIS', 'SC', '88010-000', '(48) 3222-1111', '48.3222-22', "
             "'MARIA SOUZA', 'loja@exemplo.com', 'João Contador', 'SC-12345'), "
             "('00002', 'FILIAL', 'MERCADO FILIAL', '11222333000262', 'ISENTO', 'RUA B', '1', 'CENTRO', "
             "'JOINVILLE', 'SC', '89200000', '4733330000', '', 'ANA', '', '', '')");
        // Branch 00001 issues in series 1, which is what leaves its invoice 101 of series 2 out of
        // the expected file.
        exec("insert into configfinanc (codigofilial, serieNF, modeloDocFiscal) values ('00001', '1', '55'), "
             "('00002', '3', '01')");
    }

    // The month's movement (and the rows outside branch 00001 and March 2024).
    void movimento()
    {
        // Supplier 2 has neither CNPJ, registration nor state. Suppliers 3 and 4 share a name but
        // not a CNPJ, so the name alone, which is what entry 5 gives, doesn't tell them apart.
        exec("insert into fornecedores (codigo, empresa, razaosocial, cgc, cpf, inscricao, estado) values "
             "(1, 'DISTRIB SUL', 'DISTRIBUIDORA SUL LTDA', '11444777000161', '', ' 251.234.567 ', 'SC'), "
             "(2, 'FORNEC SEM UF', 'FORNECEDOR SEM UF', '', '12345678909', '', ''), "
             "(3, 'REPETIDO', 'UM', '1', '', '', 'PR'), (4, 'REPETIDO', 'DOIS', '2', '', '', 'PR')");
        // Customer 3 has no document of its own and appears solely on the series 2 invoice, so it
        // must not reach the participants.
        exec("insert into clientes (codigo, codigofilial, nome, cpf, cnpj, inscricao, estado) values "
             "(1, '00001', 'JOSÉ DA SILVA', '98765432100', '', '', 'SC'), "
             "(2, '00001', 'COMÉRCIO AÇAÍ LTDA', '', '55666777000110', '254.111.222', 'PR'), "
             "(3, '00001', 'SEM DOCUMENTO', '', '', '', 'SC')");
        // Entries: 1 (two rate groups and an exempt item), 2 (model 01, cancelled, without ICMS base,
        // supplier known by name only), 3 (April), 4 (branch 00002), 5 (supplier name of two rows).
        exec("insert into moventradas (numero, codigofilial, nf, serie, modeloNF, situacaoNF, codigofornecedor, "
             "fornecedor, UFemitente, Emitente, dataemissao, dataEntrada, operacao, cfopentrada, baseicms, icms, "
             "baseicmssubst, icmssubst, despesas, valornota, lancada, exportarfiscal) values "
             "(1, '00001', '1234567', '1', '55', '00', 1, 'DISTRIB SUL', 'SC', 'T', '2024-03-08', '2024-03-10', "
             "'1.102', '1.102', 150.01, 23.00, 0, 0, 0, 160.02, 'X', 'S'), "
             "(2, '00001', '88', '2', '01', '02', 0, 'FORNEC SEM UF', 'BA', 'T', '2024-03-19', '2024-03-20', "
             "'2.102', '2.102', 0, 0, 20.00, 3.40, 1.50, 30.00, 'X', 'S'), "
             "(3, '00001', '99', '1', '55', '00', 0, 'FORNEC SEM UF', 'SC', 'T', '2024-04-02', '2024-04-02', "
             "'1.102', '1.102', 0, 0, 0, 0, 0, 10.00, 'X', 'S'), "
             "(4, '00002', '77', '1', '55', '00', 0, 'FORNEC SEM UF', 'SC', 'T', '2024-03-05', '2024-03-05', "
             "'1.102', '1.102', 0, 0, 0, 0, 0, 10.00, 'X', 'S'), "
             "(5, '00001', '55', '1', '01', '00', 0, 'REPETIDO', 'PR', 'T', '2024-03-06', '2024-03-06', "
             "'1.102', '1.102', 0, 0, 0, 0, 0, 5.00, '', 'S')");
        // The item dates are null or in January, so choosing items by their own date would lose
        // them all; the month has to come from the entry. Entry 5 has no items and a blank
        // lancada, and gives no line.
        exec("insert into entradas (inc, numero, codigofilial, codigo, quantidade, custo, totalitem, bcicms, "
             "IcmsEntrada, valorICMS, tributacao, cfopentrada, data) values "
             "(1, 1, '00001', 'A', 2, 50, 100, 100, 17, 17.00, '000', '1.102', null), "
             "(2, 1, '00001', 'B', 1, 50.01, 50.01, 50.01, 12, 6.00, '000', '1.102', null), "
             "(3, 1, '00001', 'C', 1, 10, 10, 0, 0, 0, '040', '1.102', null), "
             "(4, 2, '00001', 'A', 3, 10, 30, 30, 12, 3.60, '000', '''2102', null), "
             "(5, 3, '00001', 'A', 1, 10, 10, 0, 0, 0, '000', '''1102', '2024-01-01'), "
             "(6, 4, '00002', 'A', 1, 10, 10, 0, 0, 0, '000', '''1102', '2024-01-01')");
        // Issued invoices: 101/1 (three rate groups, customer linked by CNPJ only), 102/1 (no ICMS base),
        // 101/2 (series 2, same number), 101/1 of 00002, 103/1 of April.
        exec("insert into contnfsaida (inc, notafiscal, serie, codigofilial, codcliente, cliente, cnpjcpf, "
             "dataemissao, estado, cfop, tipo, basecalculo, totalicms, totalnf, situacaonf, exportarfiscal) values "
             "(1, 101, '1', '00001', '', 'COMÉRCIO AÇAÍ LTDA', '55666777000110', '2024-03-15', 'PR', '6.102', '1', "
             "300, 45.00, 350.00, '00', 'S'), "
             "(2, 102, '1', '00001', '1', 'JOSÉ DA SILVA', '98765432100', '2024-03-16', 'SC', '5.102', '1', 0, 0, "
             "20.00, '00', 'S'), "
             "(3, 101, '2', '00001', '0', 'SEM DOCUMENTO', '', '2024-03-17', 'SC', '5.102', '2', 0, 0, 5.00, '00', "
             "'S'), "
             "(4, 101, '1', '00002', '', 'JOSÉ DA SILVA', '98765432100', '2024-03-15', 'SC', '5.102', '1', 0, 0, "
             "7.00, '00', 'S'), "
             "(5, 103, '1', '00001', '', 'JOSÉ DA SILVA', '98765432100', '2024-04-01', 'SC', '5.102', '1', 0, 0, "
             "9.00, '00', 'S')");
        // Item 3 has a blank series and still belongs to invoice 101 of series 1, where its 50.01
        // forms the group at rate zero. Rows 7 and 8 repeat the number in branch 00002, so the
        // branch must be matched as well.
        exec("insert into vendanf (inc, codigofilial, NotaFiscal, serieNF, codigo, quantidade, embalagem, total, "
             "ratdesc, rateioencargos, icms, tributacao, cancelado, data) values "
             "(1, '00001', '101', '1', 'A', 1, 1, 200, 0, 0, 17, '00', 'N', '2024-01-01'), "
             "(2, '00001', '101', '1', 'B', 1, 1, 100, 0, 0, 12, '00', 'N', '2024-01-01'), "
             "(3, '00001', '101', '', 'C', 1, 1, 50.01, 0, 0, 17, '40', 'N', '2024-01-01'), "
             "(4, '00001', '101', '1', 'D', 1, 1, 80, 0, 0, 17, '00', 'S', '2024-01-01'), "
             "(5, '00001', '102', '1', 'A', 1, 1, 20, 0, 0, 17, '00', 'N', '2024-01-01'), "
             "(6, '00001', '101', '2', 'A', 1, 1, 5, 0, 0, 17, '60', 'N', '2024-01-01'), "
             "(7, '00002', '101', '1', 'A', 1, 1, 7, 0, 0, 17, '60', 'N', '2024-01-01'), "
             "(8, '00002', '101', '', 'B', 1, 1, 7, 0, 0, 17, '00', 'N', '2024-01-01'), "
             "(9, '00001', '103', '1', 'A', 1, 1, 9, 0, 0, 17, '40', 'N', '2024-01-01')");
    }

    sef::Empresa empresa()
    {
        sef::Empresa e = sef::empresaDaFilial(c, QStringLiteral("00001"));
        // The registration and postcode lose their punctuation here, before the run, so 88010-000
        // goes in as 88010000.
        e.ie = sef::semPontuacao(e.ie);
        e.cep = sef::semPontuacao(e.cep);
        return e;
    }

    sef::Opcoes opcoes(sef::Layout l, sef::Escopo escopo = sef::Escopo::Movimento)
    {
        sef::Opcoes o;
        o.layout = l;
        o.escopo = escopo;
        o.inicio = QDate(2024, 3, 1);
        o.fim = QDate(2024, 3, 31);
        // The inventory date follows the end of the period. A test that needs another date changes
        // it on the returned object.
        o.dtInventario = o.fim;
        // These values must agree with the digit that arquivoEsperado writes in the type 10 line.
        o.convenio = l == sef::Layout::Sef ? QStringLiteral("2") : QStringLiteral("3");
        const sef::Marcas m = sef::marcasDoEscopo(escopo);
        // The scope may leave a record flag without a value, and that counts as off here. entradas
        // and saidas are copied directly.
        o.r50 = m.r50.value_or(false);
        o.r60 = m.r60.value_or(false);
        o.r54 = m.r54.value_or(false);
        o.r74 = m.r74.value_or(false);
        o.entradas = m.entradas;
        o.saidas = m.saidas;
        return o;
    }
};

} // namespace sef_teste
