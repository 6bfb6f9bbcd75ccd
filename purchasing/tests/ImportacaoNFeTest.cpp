// The supplier's NF-e XML read into records, its ICMS groups mapped, hostile files refused, and the
// import into a new entry: supplier registered, duplicates refused, codes mapped, all or nothing.
#include "platform/testkit/Concorrencia.h"
#include "purchasing/ImportacaoNFe.h"
#include "purchasing/LeitorNFe.h"
#include "purchasing/RecuperacaoXml.h"
#include "purchasing/tests/ComprasTeste.h"
#include "purchasing/tests/NFeXmlTeste.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

using nfe_teste::Item;
using nfe_teste::Nota;

// Exercises the path from a supplier's XML to rows in the database, and the outside program that
// fetches an XML. The reader tests build a Nota, turn it into bytes with xml() and look at the
// NotaLida that nfexml::ler returns. The ImportacaoNFeTest fixture passes such a NotaLida to
// importacaonfe::importar over a connection, then checks both the returned outcome and the rows
// left in the tables. Its SetUp fixes the product, the code mapping and the invoice, so a change
// there moves the strings expected further down. The retrieval test works only with a temporary
// folder and shell scripts.
QString grupo(const char* xml)
{
    return QString::fromLatin1(xml);
}

// One row of the ICMS table: the XML fragment placed in the item and, from cst on, the seven
// strings that lerGrupoIcms must give back. They are compared as text, so "0" and "0.00" count as
// different results.
struct CasoIcms {
    const char* nome;
    const char* grupo;
    const char* cst, *vBC, *pICMS, *vICMS, *pRedBC, *vBCST, *vICMSST;
};

// Reads the groups one at a time, in an invoice with a single item, so a value from one group
// can't show up in the next case. The case name in the messages tells which row failed.
TEST(LeitorNFe, CadaGrupoDeIcmsDaASituacaoEOsValoresDaEntrada)
{
    // In the normal regime the expected code is orig followed by CST, so orig 0 and CST 10 give
    // "010"; a Simples Nacional group gives its CSOSN alone, "101" and not "0101". The code comes
    // from the inner tag and not from the element name: CST 41 inside ICMS40 gives "041". The
    // ICMS40 rows expect "0" for missing values where the others expect "0.00". An unlisted group
    // falls back to "00" with zeros, and its vBC of 1.00 is dropped.
    const CasoIcms casos[] = {
        {"00", "<ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>",
         "000", "100.00", "18.00", "18.00", "0.00", "0.00", "0.00"},
        {"10", "<ICMS10><orig>0</orig><CST>10</CST><vBC>50.00</vBC><pICMS>12.00</pICMS><vICMS>6.00</vICMS>"
               "<vBCST>70.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>6.60</vICMSST></ICMS10>",
         "010", "50.00", "12.00", "6.00", "0.00", "70.00", "6.60"},
        {"20", "<ICMS20><orig>0</orig><CST>20</CST><pRedBC>33.33</pRedBC><vBC>66.67</vBC><pICMS>18.00</pICMS>"
               "<vICMS>12.00</vICMS></ICMS20>",
         "020", "66.67", "18.00", "12.00", "33.33", "0.00", "0.00"},
        {"40", "<ICMS40><orig>0</orig><CST>40</CST></ICMS40>", "040", "0", "0", "0", "0", "0", "0"},
        {"41 no elemento 40", "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>", "041", "0", "0", "0", "0", "0", "0"},
        {"60", "<ICMS60><orig>0</orig><CST>60</CST><vBCST>30.00</vBCST><vICMSST>5.40</vICMSST></ICMS60>", "060",
         "0.00", "0.00", "0.00", "0.00", "30.00", "5.40"},
        {"90", "<ICMS90><orig>0</orig><CST>90</CST><vBC>10.00</vBC><pICMS>7.00</pICMS><vICMS>0.70</vICMS></ICMS90>",
         "090", "10.00", "7.00", "0.70", "0.00", "0.00", "0.00"},
        {"SN 101", "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.56</pCredSN></ICMSSN101>", "101", "0.00",
         "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"SN 102", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", "102", "0.00", "0.00", "0.00", "0.00",
         "0.00", "0.00"},
        {"SN 300 no elemento 102", "<ICMSSN102><orig>0</orig><CSOSN>300</CSOSN></ICMSSN102>", "300", "0.00", "0.00",
         "0.00", "0.00", "0.00", "0.00"},
        {"SN 500", "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN></ICMSSN500>", "500", "0.00", "0.00", "0.00", "0.00",
         "0.00", "0.00"},
        {"SN 900", "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><vBC>20.00</vBC><pICMS>17.00</pICMS>"
                   "<vICMS>3.40</vICMS></ICMSSN900>",
         "900", "20.00", "17.00", "3.40", "0.00", "0.00", "0.00"},
        {"nenhum dos 21", "<ICMSPart><orig>0</orig><CST>99</CST><vBC>1.00</vBC></ICMSPart>", "00", "0.00", "0.00",
         "0.00", "0.00", "0.00", "0.00"},
    };
    for (const CasoIcms& k : casos) {
        Nota n;
        // The initializers go in the order code, description, quantity, unit price, total; the
        // remaining members keep their defaults.
        Item it{QStringLiteral("A1"), QStringLiteral("PRODUTO"), QStringLiteral("1.0000"), QStringLiteral("100.00"),
                QStringLiteral("100.00")};
        // An Item left alone reads back as ICMS00 with CST 00, as the next test shows, so the
        // fragment has to be assigned over that default.
        it.icms = grupo(k.grupo);
        n.itens = {it};
        const nfexml::NotaLida lida = nfexml::ler(n.xml());
        // Has to be an ASSERT, because the next line indexes itens[0].
        ASSERT_EQ(lida.itens.size(), 1) << k.nome;
        // Reading takes two steps: ler flattens the item into named text fields, and lerGrupoIcms
        // then finds the group in use and brings its values to one common set of fields.
        const nfexml::Icms r = nfexml::lerGrupoIcms(lida.itens[0]);
        EXPECT_EQ(r.cst, QLatin1String(k.cst)) << k.nome;
        EXPECT_EQ(r.vBC, QLatin1String(k.vBC)) << k.nome;
        EXPECT_EQ(r.pICMS, QLatin1String(k.pICMS)) << k.nome;
        EXPECT_EQ(r.vICMS, QLatin1String(k.vICMS)) << k.nome;
        EXPECT_EQ(r.pRedBC, QLatin1String(k.pRedBC)) << k.nome;
        EXPECT_EQ(r.vBCST, QLatin1String(k.vBCST)) << k.nome;
        EXPECT_EQ(r.vICMSST, QLatin1String(k.vICMSST)) << k.nome;
        EXPECT_EQ(r.vOutro, QStringLiteral("0.00")) << k.nome << ": no vOutro gives 0.00";
    }
}

// Reads one invoice with two items that differ in discount. Values not set here, such as the
// district, the phone and the issue date, are defaults of Nota, so changing those defaults breaks
// this test.
TEST(LeitorNFe, CabecalhoTotaisEItensComOuSemDesconto)
{
    Nota n;
    Item a{QStringLiteral("07.123-4/5"), QStringLiteral("CIMENTO"), QStringLiteral("2.0000"), QStringLiteral("50.00"),
           QStringLiteral("100.00")};
    // vDesc and vOutro are optional in an item. Item a carries both and b clears them, so one
    // reading covers presence and absence.
    a.extras = QStringLiteral("<vDesc>2.00</vDesc><vOutro>1.25</vOutro>");
    // The copy keeps the product code of a. Two items are still expected below, so lines with the
    // same code must not be merged.
    Item b = a;
    b.extras.clear();
    b.quantidade = QStringLiteral("1.0000");
    b.total = QStringLiteral("50.00");
    n.itens = {a, b};
    const nfexml::NotaLida l = nfexml::ler(n.xml());
    EXPECT_EQ(l.emitente.value(QStringLiteral("CNPJ")), n.emitente);
    // The names asked for here differ in letter case from xBairro, fone and chNFe of the NF-e
    // layout, and the fields must be found all the same.
    EXPECT_EQ(l.emitente.value(QStringLiteral("xbairro")), QStringLiteral("CENTRO"));
    EXPECT_EQ(l.emitente.value(QStringLiteral("Fone")), QStringLiteral("8133334444"));
    EXPECT_EQ(l.ide.value(QStringLiteral("dEmi")), QStringLiteral("2026-12-10"));
    // 150.00 of products + 5.00 freight + 1.50 insurance - 2.00 discount = 154.50; the import test
    // below finds the same parts in the entry.
    EXPECT_EQ(l.total.value(QStringLiteral("vNF")), QStringLiteral("154.50"));
    EXPECT_EQ(l.transporte.value(QStringLiteral("modFrete")), QStringLiteral("1"));
    EXPECT_EQ(l.protocolo.value(QStringLiteral("chNFE")), n.chave);
    EXPECT_EQ(l.destinatario.value(QStringLiteral("CNPJ")), n.destinatario);
    ASSERT_EQ(l.itens.size(), 2);
    EXPECT_EQ(l.itens[0].value(QStringLiteral("cProd")), QStringLiteral("07.123-4/5"));
    EXPECT_EQ(l.itens[0].value(QStringLiteral("vDesc")), QStringLiteral("2.00"));
    // vOutro belongs to the item and not to an ICMS group, yet lerGrupoIcms hands it on with the
    // group's values.
    EXPECT_EQ(nfexml::lerGrupoIcms(l.itens[0]).vOutro, QStringLiteral("1.25"));
    EXPECT_EQ(l.itens[1].value(QStringLiteral("vDesc")), QString());
    EXPECT_EQ(l.itens[1].value(QStringLiteral("PisAliq_CST")), QStringLiteral("01"));
    EXPECT_EQ(l.itens[1].value(QStringLiteral("ICMS00_CST")), QStringLiteral("00"));
    EXPECT_EQ(l.itens[1].value(QStringLiteral("ICMS41_CST")), QString()) << "every group's fields exist, empty";
    // The empty value above would not show by itself that the field exists. contains() does: a
    // group absent from the XML still has its fields in the record.
    EXPECT_TRUE(l.itens[1].contains(QStringLiteral("ICMS41_CST")));
}

// A refusal must be an ErroLeitura with a message for the user. Only the start of the message is
// compared, so the detail after it may vary.
TEST(LeitorNFe, ArquivosHostisSaoRecusadosComMensagem)
{
    Nota n;
    n.itens = {Item{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("1")}};
    // A complete invoice is the base of two cases below, one padded beyond the limit and one cut
    // in half, so that the damage done is the only reason for the refusal.
    const QByteArray boa = n.xml();
    // If resolved, the entity would bring the contents of a local file into the document. The
    // expected message names the DOCTYPE, so the refusal doesn't depend on what the entity points
    // to.
    const QByteArray entidadeExterna =
        "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><nfeProc>&x;</nfeProc>";
    // Each level repeats the one before ten times: a has 10 characters, b expands to 100 and c to
    // 1000. The text itself stays short, so a limit on file size would not catch this growth.
    const QByteArray bomba = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                             "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                             "<nfeProc>&c;</nfeProc>";
    // Blanks after the root element are legal XML, so size is the only thing wrong here. Padding
    // with the full TamanhoMaximo passes the limit whatever the size of the invoice.
    const QByteArray grande = boa + QByteArray(nfexml::TamanhoMaximo, ' ');
    const struct {
        const char* nome;
        QByteArray xml;
        const char* inicio;
    } casos[] = {
        {"entidade externa", entidadeExterna, "O arquivo XML traz uma declaração DOCTYPE"},
        {"bomba de entidades", bomba, "O arquivo XML traz uma declaração DOCTYPE"},
        {"acima do limite", grande, "O arquivo XML tem mais de 5 MB"},
        {"truncado", boa.left(boa.size() / 2), "Arquivo XML inválido"},
        {"não é NF-e", "<?xml version=\"1.0\"?><pedido><x/></pedido>", "O arquivo escolhido não é o XML de uma NF-e"},
    };
    for (const auto& k : casos) {
        // ADD_FAILURE is reached only when ler returns, so an input that gets accepted fails the
        // test. The catch gives access to the message, which EXPECT_THROW would not.
        try {
            nfexml::ler(k.xml);
            ADD_FAILURE() << k.nome << " foi lido";
        } catch (const nfexml::ErroLeitura& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(k.inicio))) << k.nome << ": "
                                                                                << e.mensagem().toStdString();
        }
    }
    // lerArquivo takes a file name and must apply the same limit. Closing flushes the contents to
    // disk before they are read; the file stays there until f is destroyed.
    QTemporaryFile f;
    ASSERT_TRUE(f.open());
    f.write(grande);
    f.close();
    EXPECT_THROW(nfexml::lerArquivo(f.fileName()), nfexml::ErroLeitura);
}

// An NF-e key has 44 digits and the last one, at index 43, is the check digit. The four calls
// cover a good key, a wrong digit, a key one character short and a letter among the digits.
TEST(LeitorNFe, DigitoDaChave)
{
    EXPECT_TRUE(nfexml::chaveValida(nfe_teste::chavePadrao));
    QString errada = nfe_teste::chavePadrao;
    // A 1 becomes 2 and anything else becomes 1, so the new digit is sure to differ from the right
    // one.
    errada[43] = QLatin1Char(errada[43] == QLatin1Char('1') ? '2' : '1');
    EXPECT_FALSE(nfexml::chaveValida(errada));
    EXPECT_FALSE(nfexml::chaveValida(nfe_teste::chavePadrao.left(43)));
    // replace() works in place, so it runs on a copy of the shared key. The length stays 44,
    // leaving the letter as the fault in the form of the key.
    EXPECT_FALSE(nfexml::chaveValida(QString(nfe_teste::chavePadrao).replace(0, 1, QStringLiteral("A"))));
}

// Fixture for the import. It leaves one product and one supplier code mapped to it, and an invoice
// whose first item matches them and whose second doesn't, so a single import covers both paths.
class ImportacaoNFeTest : public compras_teste::Loja {
public:
    void SetUp() override
    {
        // Has to run first: the update below changes a branch 00001 that this method doesn't
        // create.
        Loja::SetUp();
        testkit::clearTables({"dicodprodutos"});
        // The branch must have the CNPJ of the invoice's recipient, or importar answers
        // OutraEmpresa. It is stored with punctuation while the XML carries digits only, so the
        // match has to go by digits.
        c.exec(QStringLiteral("update filiais set cnpj = '99.888.777/0001-00' where codigofilial = '00001'"));
        // The product has icms 17 and the invoice 18.00. The difference lets the import test tell
        // which source filled a column.
        c.exec(QStringLiteral("insert into produtos (codigofilial, codigo, descricao, unidade, precovenda, margemlucro,"
                              " icms, pis, cofins) values ('00001', '000100', 'CIMENTO CP II 50KG', 'SC', 39.90, 30, 17,"
                              " 1.65, 7.6)"));
        // The mapping holds the supplier's code in reduced form: "07.123-4/5" without punctuation
        // is 0712345, and without the leading zero 712345. The invoice's code only leads to
        // product 000100 if it is reduced the same way.
        c.exec(QStringLiteral("insert into dicodprodutos (codigo, descricao, fornecedor, codfornecedor, cnpjcpf) values"
                              " ('000100', 'CIMENTO', 'GAMA MATERIAIS', '712345', '55666777000188')"));
        // The code 0099 has no mapping, so the second item enters without a product. The ten
        // decimals of the first unit price end up as five in entradas.
        nota.itens = {Item{QStringLiteral("07.123-4/5"), QStringLiteral("CIMENTO CPII"), QStringLiteral("2.0000"),
                           QStringLiteral("50.0000000000"), QStringLiteral("100.00")},
                      Item{QStringLiteral("0099"), QStringLiteral("AREIA"), QStringLiteral("1.0000"),
                           QStringLiteral("50.00"), QStringLiteral("50.00")}};
    }
    // Builds and reads the XML again on each call, so it imports nota as it stands at that moment.
    importacaonfe::Desfecho importar(Connection& k)
    {
        return importacaonfe::importar(k, sessao(), nfexml::ler(nota.xml()), escolhas());
    }
    // The same choices serve all the imports here; 00001 is the branch and 1.102 comes back as
    // cfopentrada. It touches no member, so the two threads of the concurrency test can call it.
    static importacaonfe::Escolhas escolhas()
    {
        return {QStringLiteral("00001"), QStringLiteral("1.102"), QStringLiteral("1.102"), QStringLiteral("00")};
    }
    // Columns come out separated by a blank and rows by a line break, so an empty column shows as
    // two blanks in a row or as one at the end of the line. The expected strings below rely on
    // that.
    std::string linhas(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')).toStdString(); }
    // A table name can't be a bound parameter, hence the concatenation; the callers pass literals.
    int contar(const char* tabela) { return s(QStringLiteral("select count(*) from ") + QLatin1String(tabela)).toInt(); }
    Nota nota;
};

TEST_F(ImportacaoNFeTest, FornecedorNovoCadastradoEntradaAbertaComItensMapeados)
{
    const auto d = importar(c);
    ASSERT_EQ(d.resultado, importacaonfe::Resultado::Importada) << d.mensagem.toStdString();
    EXPECT_TRUE(d.fornecedorCadastrado);
    EXPECT_EQ(d.mensagem, QStringLiteral("Arquivo importado com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("select empresa, razaosocial, cgc, bairro, estado from fornecedores"
                                    " where cgc = '55666777000188'")),
              "GAMA MATERIAIS GAMA MATERIAIS DE CONSTRUCAO LTDA 55666777000188 CENTRO PE");
    // The key is compared inside the query and returns 1 on a match, which keeps it out of the
    // expected text. The blank at the end of that text is an empty lancada: the imported entry is
    // not yet posted.
    EXPECT_EQ(linhas(QStringLiteral("select numero, codigofilial, nf, serie, modeloNF, importada, fornecedor,"
                                    " dataemissao, valorprodutos, valornota, frete, descontos, valorseguro, tipofrete,"
                                    " cfopentrada, chave_nfe = :k, lancada from moventradas")
                         .replace(QStringLiteral(":k"), QLatin1Char('\'') + nota.chave + QLatin1Char('\''))),
              QStringLiteral("%1 00001 1234 1 55 S GAMA MATERIAIS 2026-12-10 150.00 154.50 5.00 2.00 1.50 1 1.102 1 ")
                  .arg(d.numero)
                  .toStdString());
    // The mapped item takes description, unit SC, icms 17.00 and previous price 39.90 from the
    // product, while icmsentrada 18.00 is the invoice's. The unmapped one has an empty codigo,
    // keeps the XML's description and gets icms 18.00 and previous price 0.00; its code 0099
    // becomes 99. Ordering by inc gives the rows in the order of the invoice.
    EXPECT_EQ(linhas(QStringLiteral("select codfornecedor, codigo, descricao, quantidade, custo, totalitem,"
                                    " tributacao, icmsentrada, icms, bcicms, valorICMS, cstpis, aliquotapis, unidade,"
                                    " precoanterior from entradas order by inc")),
              QStringLiteral("712345 000100 CIMENTO CP II 50KG 2.00 50.00000 100.00 000 18.00 17.00 100.00 18.00 01 1.650 SC"
                             " 39.90\n"
                             "99  AREIA 1.00 50.00000 50.00 000 18.00 18.00 100.00 18.00 01 1.650 UN 0.00")
                  .toStdString());
}

TEST_F(ImportacaoNFeTest, CnpjsComparadosPelosDigitos)
{
    // The supplier's CNPJ stored with punctuation is the same supplier: not registered twice.
    c.exec(QStringLiteral("insert into fornecedores (codigofilial, empresa, cgc) values ('00001', 'GAMA',"
                          " '55.666.777/0001-88')"));
    const auto d = importar(c);
    ASSERT_EQ(d.resultado, importacaonfe::Resultado::Importada) << d.mensagem.toStdString();
    EXPECT_FALSE(d.fornecedorCadastrado);
    // The pattern matches the CNPJ with and without punctuation, so a second row in either form
    // would raise the count.
    EXPECT_EQ(s(QStringLiteral("select count(*) from fornecedores where cgc like '%55%666%777%'")), QStringLiteral("1"));
    // The entry must also point to the supplier row that was already there, which the count alone
    // doesn't show.
    EXPECT_EQ(s(QStringLiteral("select codigofornecedor = (select codigo from fornecedores where empresa = 'GAMA')"
                               " from moventradas")),
              QStringLiteral("1"));
}

TEST_F(ImportacaoNFeTest, RecusasNaoGravamNada)
{
    // The base fixture may bring suppliers of its own, so the count is compared with this starting
    // value and not with zero.
    const int fornecedores = contar("fornecedores");
    struct Caso {
        const char* nome;
        // Applied to a copy of the fixture's invoice, so the defects of two cases don't add up.
        std::function<void(Nota&)> estragar;
        importacaonfe::Resultado esperado;
        const char* mensagem;
    };
    // The missing vUnCom is in item 2 on purpose of the count below: if item 1 had been written
    // before the refusal, entradas would not be empty. Messages are compared whole, including the
    // blank at the end of the key's message; a missing issuer is refused with an empty one.
    const Caso casos[] = {
        {"outra empresa", [](Nota& n) { n.destinatario = QStringLiteral("11111111000111"); },
         importacaonfe::Resultado::OutraEmpresa,
         "Não será possivel importar o XML! Essa nota nota fiscal não foi emitida para essa empresa."},
        {"dígito da chave", [](Nota& n) { n.chave[43] = QLatin1Char(n.chave[43] == QLatin1Char('1') ? '2' : '1'); },
         importacaonfe::Resultado::ChaveIncorreta, "Chave NF-e incorreta, verifique. "},
        {"sem emitente", [](Nota& n) { n.emitente.clear(); }, importacaonfe::Resultado::SemEmitente, ""},
        {"sem vUnCom", [](Nota& n) { n.itens[1].unitario.clear(); }, importacaonfe::Resultado::ItemIncompleto,
         "O item 2 do XML não traz o valor \"vUnCom\". Nada foi importado."},
    };
    for (const Caso& k : casos) {
        Nota n = nota;
        k.estragar(n);
        const auto d = importacaonfe::importar(c, sessao(), nfexml::ler(n.xml()), escolhas());
        EXPECT_EQ(d.resultado, k.esperado) << k.nome;
        EXPECT_EQ(d.mensagem, QString::fromUtf8(k.mensagem)) << k.nome;
        EXPECT_EQ(contar("moventradas") + contar("entradas"), 0) << k.nome;
        EXPECT_EQ(contar("fornecedores"), fornecedores) << k.nome;
    }
}

TEST_F(ImportacaoNFeTest, MesmaNotaDuasVezesEAoMesmoTempoDaUmaEntrada)
{
    ASSERT_EQ(importar(c).resultado, importacaonfe::Resultado::Importada);
    const auto d = importar(c);
    EXPECT_EQ(d.resultado, importacaonfe::Resultado::Duplicada);
    EXPECT_EQ(d.mensagem, QStringLiteral("Nota Fiscal já foi lançada, para este fornecedor!"));
    EXPECT_EQ(contar("moventradas"), 1);
    EXPECT_EQ(contar("entradas"), 2);

    // Another invoice, imported by two workstations at the same moment: one entry, one supplier.
    testkit::clearTables({"moventradas", "entradas"});
    // The supplier goes too, so that both threads find it missing and compete to register it as
    // well as to open the entry.
    c.exec(QStringLiteral("delete from fornecedores where cgc = '55666777000188'"));
    // The XML is built once before the threads start, so they share only constant bytes and don't
    // touch nota.
    const QByteArray xml = nota.xml();
    // Sized in advance: each thread writes only its own position, so no lock is needed.
    std::vector<importacaonfe::Resultado> resultados(2);
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& k) {
        resultados[i] = importacaonfe::importar(k, sessao(), nfexml::ler(xml), escolhas()).resultado;
    });
    // If a thread had failed, its position in resultados would still hold the initial value, which
    // could be taken for a real answer. That is why both outcomes are checked first.
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    // Either thread may win, so the test fixes only that exactly one of them imported.
    EXPECT_EQ(int(resultados[0] == importacaonfe::Resultado::Importada) +
                  int(resultados[1] == importacaonfe::Resultado::Importada),
              1);
    EXPECT_EQ(contar("moventradas"), 1);
    EXPECT_EQ(contar("entradas"), 2);
    EXPECT_EQ(s(QStringLiteral("select count(*) from fornecedores where cgc = '55666777000188'")), QStringLiteral("1"));
}

} // namespace

namespace {

// The retrieval program is an outside program: a small script stands for it.
TEST(RecuperacaoXml, ProgramaQueDeixaOArquivoOuFalhaComMensagem)
{
    QTemporaryDir dir;
    // Nothing in the test creates these two folder levels. The script copies into them with a
    // plain cp, so recuperar has to make the folder before it starts the program.
    const QString pasta = dir.filePath(QStringLiteral("importacao/nfe"));
    const QString fonte = dir.filePath(QStringLiteral("fonte.xml"));
    {
        // The inner block closes the file, and so flushes it, before the script copies it.
        QFile f(fonte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<nfeProc/>");
    }
    // Writes a shell script and returns its path. It has to be closed before it runs, since Linux
    // refuses to execute a file still open for writing, and it needs the owner's execute
    // permission. EXPECT is used because ASSERT can't leave a lambda that returns a value.
    auto script = [&](const char* nome, const QString& corpo) {
        const QString caminho = dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + corpo + "\n").toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return caminho;
    };
    const QString chave = nfe_teste::chavePadrao;
    // Shows what the program receives: $1 is the key and $2 the folder, where it must leave
    // key-procNFe.xml. Only %1 is replaced by arg().
    auto r = recuperacao_xml::recuperar(script("baixa.sh", QStringLiteral("cp '%1' \"$2/$1-procNFe.xml\"").arg(fonte)),
                                        chave, pasta);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.arquivo, QDir(pasta).absoluteFilePath(chave + QStringLiteral("-procNFe.xml")));

    // An exit code of 0 isn't enough, as nada.sh shows: the file must be there too. In lento.sh,
    // exec puts sleep in the place of the shell, so ending the process ends the sleep as well; its
    // limit is 1 second.
    const struct {
        const char* nome;
        QString corpo;
        int limite;
        const char* mensagem;
    } falhas[] = {
        {"erro.sh", QStringLiteral("exit 3"), 30, "O programa de recuperação do XML terminou com erro (código 3)."},
        {"nada.sh", QStringLiteral("exit 0"), 30, "O programa de recuperação não deixou o XML"},
        {"lento.sh", QStringLiteral("exec sleep 30"), 1, "O programa de recuperação do XML não terminou em 1 segundos."},
    };
    // The XML left by the successful run would make nada.sh look like a success.
    QDir(pasta).removeRecursively();
    for (const auto& k : falhas) {
        r = recuperacao_xml::recuperar(script(k.nome, k.corpo), chave, pasta, k.limite);
        EXPECT_FALSE(r.ok) << k.nome;
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(k.mensagem))) << k.nome << ": " << r.mensagem.toStdString();
    }
    // A path that doesn't exist must come back as an ordinary failure with a message, apart from
    // the case of a program that ran and failed.
    r = recuperacao_xml::recuperar(dir.filePath(QStringLiteral("nao-existe")), chave, pasta);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível executar o programa de recuperação do XML")));
}

} // namespace
