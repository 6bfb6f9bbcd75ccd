// The pre-sale exchange file: the exported bytes, the round trip into another workstation's work rows,
// and the files refused with nothing written.

#include "sales_documents/ArquivoPreVenda.h"

#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace documentos_teste;
namespace pv = documentos::prevenda;

namespace {

// Gives each test the same pre-sale 1523, with two items and two payments, plus helpers that read
// the work rows of one workstation as text lines.
class ArquivoPreVendaTeste : public DocumentosBase {
protected:
    // The amounts agree with each other: items 2 x 9.50 = 19.00 and 0.5 x 13.00 = 6.50 make 25.50,
    // and the payments 15.50 + 10.00 make the same. Change one figure and the others, along with
    // the expected file, must follow.
    void SetUp() override
    {
        DocumentosBase::SetUp();
        testkit::clearTables({"contprevendas", "vendaprevenda", "caixaprevenda"});
        // Price 10.00 with at most 10 % off: 9.00 is the lowest price accepted.
        c.exec(QStringLiteral("update produtos set precovenda=10, descontomaximo=10"));
        // The customer and the note hold accents, "&", "<", ">" and "º", so the export has to fold
        // letters, escape markup and replace a sign that has no plain form.
        c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, operador, vendedor, codigocliente, "
                              "cliente, observacao, valor, desconto) values (1523, '00001', '2026-03-08', 'ANA', '001', "
                              "7, 'JOÃO & FILHOS <LTDA>', 'Entrega nº 5, após às 14h', 25.5, 1)"));
        // The cost 5.125 has three decimals on purpose: the file must show it rounded as 5.13. The
        // reduction 33.33 and the quantity 0.5 check the other decimal formats.
        c.exec(QStringLiteral(
            "insert into vendaprevenda (documento, id, codigofilial, operador, nrcontrole, codigo, produto, quantidade, "
            "preco, precooriginal, total, custo, descontoperc, descontovalor, ratdesc, unidade, icms, tributacao, "
            "percentualRedBaseCalcICMS, embalagem) values "
            "(1523, 'x', '00001', 'ANA', 1, 'A1', 'CAFÉ PILÃO', 2, 9.5, 10, 19, 5, 5, 1, 0, 'UN', 18, '00', 0, 1), "
            "(1523, 'x', '00001', 'ANA', 2, 'B2', 'AÇÚCAR', 0.5, 13, 13, 6.5, 5.125, 0, 0, 0.25, 'KG', 7, '20', 33.33, 1)"));
        // The credit payment is inserted before the cash one although it falls due a month later,
        // so the order in the file cannot come from the insertion order.
        c.exec(QStringLiteral(
            "insert into caixaprevenda (documento, EnderecoIP, CodigoFilial, operador, vendedor, tipopagamento, valor, "
            "data, vencimento, codigocliente, nome, cheque, Nrparcela) values "
            "(1523, 'x', '00001', 'ANA', '001', 'CR', 15.5, '2026-03-08', '2026-04-08', 7, 'MARIA', 0, '1'), "
            "(1523, 'x', '00001', 'ANA', '001', 'DH', 10, '2026-03-08', '2026-03-08', 0, '', 0, '')"));
    }

    static Sessao outraEstacao()
    {
        Sessao s = sessao();
        s.estacao = QStringLiteral("10.0.0.9");
        s.operador = QStringLiteral("CAIXA1");
        return s;
    }

    // One string per row, the columns separated by a space, in item order. Selecting by id limits
    // the result to one workstation.
    QStringList vendasDe(const QString& ip)
    {
        return testkit::linhas(c,
                               QStringLiteral("select nrcontrole, codigo, produto, quantidade, preco, total, vendedor, "
                                              "operador, icms, tributacao, percentualRedBaseCalcICMS from vendas "
                                              "where id=:ip order by nrcontrole"),
                               {{QStringLiteral("ip"), ip}});
    }
    // Sorted by payment type, so CR comes before DH whatever the order in the file. An empty name
    // shows as two spaces in a row.
    QStringList caixasDe(const QString& ip)
    {
        return testkit::linhas(c,
                               QStringLiteral("select tipopagamento, valor, vencimento, codigocliente, nome, cheque, "
                                              "numeroCartao, operador from caixas where EnderecoIP=:ip "
                                              "order by tipopagamento"),
                               {{QStringLiteral("ip"), ip}});
    }

    // Puts a hand-made file in the export folder, replacing one of the same name. The QFile is
    // closed when the function returns, so the bytes are on disk before importar opens the path.
    QString gravar(const QString& nome, const QByteArray& bytes)
    {
        const QString p = QDir(pv::pastaExportacao()).filePath(nome);
        QFile f(p);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
};

// What the writer must give for the sample pre-sale, line by line (each ended by CR LF).
const char* const kEsperadoPreVenda[] = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    "<prevenda>",
    "<cliente>",
    "<numero>1523</numero>",
    "<filial>00001</filial>",
    "<data>08/03/2026</data>",
    "<operador>ANA</operador>",
    "<vendedor>001</vendedor>",
    "<codigocliente>7</codigocliente>",
    "<cliente>JOAO &amp; FILHOS &lt;LTDA&gt;</cliente>",
    "<observacao>Entrega n  5, apos as 14h</observacao>",
    "<valor>25.50</valor>",
    "<desconto>1.00</desconto>",
    "</cliente>",
    "<item>",
    "<dadositem>",
    "<nrcontrole>1</nrcontrole>",
    "<filial>00001</filial>",
    "<operador>ANA</operador>",
    "<codigo>A1</codigo>",
    "<descricao>CAFE PILAO</descricao>",
    "<quantidade>2.00000</quantidade>",
    "<descontoperc>5.00</descontoperc>",
    "<descontovalor>1.00</descontovalor>",
    "<preco>9.50</preco>",
    "<precooriginal>10.00</precooriginal>",
    "<total>19.00</total>",
    "<custo>5.00</custo>",
    "<ratdesc>0.00</ratdesc>",
    "<unidade>UN</unidade>",
    "<icms>18</icms>",
    "<tributacao>00</tributacao>",
    "<reducao>0.00</reducao>",
    "<embalagem>1</embalagem>",
    "</dadositem>",
    "</item>",
    "<item>",
    "<dadositem>",
    "<nrcontrole>2</nrcontrole>",
    "<filial>00001</filial>",
    "<operador>ANA</operador>",
    "<codigo>B2</codigo>",
    "<descricao>ACUCAR</descricao>",
    "<quantidade>0.50000</quantidade>",
    "<descontoperc>0.00</descontoperc>",
    "<descontovalor>0.00</descontovalor>",
    "<preco>13.00</preco>",
    "<precooriginal>13.00</precooriginal>",
    "<total>6.50</total>",
    "<custo>5.13</custo>",
    "<ratdesc>0.25</ratdesc>",
    "<unidade>KG</unidade>",
    "<icms>7</icms>",
    "<tributacao>20</tributacao>",
    "<reducao>33.33</reducao>",
    "<embalagem>1</embalagem>",
    "</dadositem>",
    "</item>",
};

// Builds one payment block; only six values vary, the rest is fixed for the sample. The
// placeholders do not follow the parameter order: %1 is the amount and %2 the type. The
// multi-argument arg replaces them in one pass, so a "%" inside a value would not be expanded
// again.
QByteArray pagamentoEsperado(const char* tipo, const char* valor, const char* venc, const char* cliente,
                             const char* nome, const char* parcela)
{
    return QStringLiteral("<pagamentos>\r\n<tipopagamento>\r\n<codigofilial>00001</codigofilial>\r\n"
                          "<operador>ANA</operador>\r\n<vendedor>001</vendedor>\r\n<dpfinanceiro></dpfinanceiro>\r\n"
                          "<data>08/03/2026</data>\r\n<classe></classe>\r\n<valor>%1</valor>\r\n"
                          "<tipopagamento>%2</tipopagamento>\r\n<nrparcela>%6</nrparcela>\r\n"
                          "<vencimento>%3</vencimento>\r\n<codigocliente>%4</codigocliente>\r\n<nome>%5</nome>\r\n"
                          "<encargos>0.00</encargos>\r\n<custos>0.00</custos>\r\n<historico></historico>\r\n"
                          "<filialorigem></filialorigem>\r\n<valorservicos>0.00</valorservicos>\r\n"
                          "<descontoservicos>0.00</descontoservicos>\r\n<banco></banco>\r\n<cheque>0</cheque>\r\n"
                          "<agencia></agencia>\r\n<valorcheque>0.00</valorcheque>\r\n"
                          "<contacorrentecheque></contacorrentecheque>\r\n<cartao></cartao>\r\n"
                          "<numerocartao></numerocartao>\r\n</tipopagamento>\r\n</pagamentos>\r\n")
        .arg(QString::fromLatin1(valor), QString::fromLatin1(tipo), QString::fromLatin1(venc),
             QString::fromLatin1(cliente), QString::fromLatin1(nome), QString::fromLatin1(parcela))
        .toUtf8();
}

// Joins the fixed header and item lines with the two payment blocks. The refusal test also starts
// from this text, so it must remain a file that importar accepts.
QByteArray arquivoEsperado()
{
    QByteArray b;
    for (const char* l : kEsperadoPreVenda)
        b += QByteArray(l) + "\r\n";
    // Payment lines by due date: the cash line first.
    b += pagamentoEsperado("DH", "10.00", "08/03/2026", "0", "", "");
    b += pagamentoEsperado("CR", "15.50", "08/04/2026", "7", "MARIA", "1");
    b += "</prevenda>\r\n";
    return b;
}

// Checks the path, the exact bytes and the stamp on the note. The expected file holds the note
// without "Exportada: " while the table holds it with the stamp, which shows that the stamp is not
// part of the exported data.
TEST_F(ArquivoPreVendaTeste, ExportadoByteAByteEObservacaoCarimbadaDepois)
{
    const QString caminho = pv::exportar(c, sessao(), 1523);
    EXPECT_EQ(caminho, paths::home() + QStringLiteral("/exportacao/prevenda/Prevenda-1523-ANA.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(bytes.toStdString(), arquivoEsperado().toStdString());
    // The file must start directly with the XML declaration, with no byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(c.scalar(QStringLiteral("select observacao from contprevendas where numero=1523"))
                    .toString()
                    .startsWith(QStringLiteral("Entrega nº 5, após às 14h Exportada: ")));
    EXPECT_EQ(pv::mensagemExportada(caminho), QStringLiteral("Pré-venda exportada com sucesso: ") + caminho);

    // Exported again: the file is replaced, a second stamp appended.
    pv::exportar(c, sessao(), 1523);
    // "Exportada" has 9 letters, so removing each occurrence shortens the note by 9: two stamps
    // give 18 div 9 = 2.
    EXPECT_EQ(c.scalar(QStringLiteral("select (length(observacao)-length(replace(observacao,'Exportada',''))) div 9 "
                                      "from contprevendas where numero=1523"))
                  .toInt(),
              2);
    // The name depends only on the number and the operator, so the second export writes over the
    // first and one file remains.
    EXPECT_EQ(QDir(pv::pastaExportacao()).entryList({QStringLiteral("Prevenda-1523-*")}, QDir::Files).size(), 1);
}

// The operator is part of the file name, so "../../x" would lead out of the export folder. The
// export must throw before it touches the note.
TEST_F(ArquivoPreVendaTeste, OperadorQueSaiDaPastaRecusadoSemCarimbo)
{
    Sessao s = sessao();
    s.operador = QStringLiteral("../../x");
    EXPECT_THROW(pv::exportar(c, s, 1523), std::runtime_error);
    EXPECT_EQ(c.scalar(QStringLiteral("select observacao from contprevendas where numero=1523")).toString(),
              QStringLiteral("Entrega nº 5, após às 14h"));
    // No pre-sale has the number 999; this must be an error and not an empty file.
    EXPECT_THROW(pv::exportar(c, sessao(), 999), std::runtime_error);
}

// Exports from one workstation and imports at another, then checks the data returned, the rows
// written and what becomes of the file.
TEST_F(ArquivoPreVendaTeste, IdaEVoltaParaOutraEstacao)
{
    const QString caminho = pv::exportar(c, sessao(), 1523);
    const Sessao s = outraEstacao();
    // A payment row left at the importing workstation gives way; another workstation's stays.
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor) values ('10.0.0.9', 'DH', 99), "
                          "('10.0.0.7', 'DH', 55)"));

    const pv::ResultadoImportacao r = pv::importar(c, s, caminho);
    // ASSERT, because the checks that follow mean nothing if the file was refused; the refusal
    // text is printed.
    ASSERT_TRUE(r.recusa.isEmpty()) << r.recusa.toStdString();
    // Escaped markup comes back as "&", "<" and ">", but folded letters do not: "JOÃO" left as
    // "JOAO" and stays so.
    EXPECT_EQ(r.dados.cliente, QStringLiteral("JOAO & FILHOS <LTDA>"));
    EXPECT_EQ(r.dados.observacao, QStringLiteral("Entrega n  5, apos as 14h"));
    EXPECT_EQ(r.dados.vendedor, QStringLiteral("001"));
    EXPECT_EQ(r.dados.codigoCliente, 7);
    EXPECT_EQ(r.dados.itens, 2);
    EXPECT_EQ(r.dados.pagamentos, 2);

    // The seller 001 comes from the file's header and is set on each item, while the operator is
    // the importing CAIXA1 and not the ANA written in the file.
    EXPECT_EQ(vendasDe(s.estacao),
              (QStringList{QStringLiteral("1 A1 CAFE PILAO 2.00000 9.50000 19.00 001 CAIXA1 18 00 0.00"),
                           QStringLiteral("2 B2 ACUCAR 0.50000 13.00000 6.50 001 CAIXA1 7 20 33.33")}));
    // The 99.00 left at this workstation is gone and only the file's two payments remain. The
    // empty card number is stored as 0, and the dates are back in database order.
    EXPECT_EQ(caixasDe(s.estacao),
              (QStringList{QStringLiteral("CR 15.50 2026-04-08 7 MARIA 0 0 CAIXA1"),
                           QStringLiteral("DH 10.00 2026-03-08 0  0 0 CAIXA1")}));
    // The 55.00 row of the other workstation is untouched.
    EXPECT_EQ(caixasDe(kIp).size(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas where id<>'10.0.0.9'")).toInt(), 0);

    EXPECT_FALSE(QFile::exists(caminho));
    // The suffix goes straight after the extension, giving "Prevenda-1523-ANA.xmlProcessada", so
    // the file is no longer found under its exported name.
    EXPECT_EQ(r.arquivoProcessado, caminho + QStringLiteral("Processada"));
    EXPECT_TRUE(QFile::exists(r.arquivoProcessado));
}

// Covers a layout the exporter does not produce, with optional fields empty or absent. The figures
// still have to hold: 1 x 9.00 is exactly the lowest price accepted, 3 x 10.00 = 30.00, and the
// payment of 39 equals their sum.
TEST_F(ArquivoPreVendaTeste, VencimentoEChequeVaziosEBlocosLadoALado)
{
    // Two dadositem side by side in one item block; a payment without due date, cheque or card number.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<prevenda>\r\n<cliente>\r\n<vendedor>002</vendedor>\r\n"
        "<codigocliente>0</codigocliente>\r\n</cliente>\r\n<item>\r\n"
        "<dadositem><codigo>A1</codigo><quantidade>1</quantidade><preco>9.00</preco><precooriginal>10</precooriginal>"
        "<total>9.00</total><custo>5</custo><descontoperc>0</descontoperc><descontovalor>0</descontovalor>"
        "<reducao>0</reducao><icms>0</icms></dadositem>\r\n"
        "<dadositem><codigo>B2</codigo><quantidade>3</quantidade><preco>10.00</preco><precooriginal>10</precooriginal>"
        "<total>30.00</total><custo>5</custo><descontoperc>0</descontoperc><descontovalor>0</descontovalor>"
        "<reducao>0</reducao><icms>0</icms></dadositem>\r\n</item>\r\n"
        "<pagamentos><tipopagamento><tipopagamento>DH</tipopagamento><valor>39</valor><vencimento></vencimento>"
        "<cheque></cheque></tipopagamento></pagamentos>\r\n</prevenda>\r\n";
    const QString p = gravar(QStringLiteral("Prevenda-9-X.xml"), xml);
    const pv::ResultadoImportacao r = pv::importar(c, outraEstacao(), p);
    ASSERT_TRUE(r.recusa.isEmpty()) << r.recusa.toStdString();
    // The items carry no nrcontrole, so the numbers 1 and 2 come from their order in the file. The
    // seller 002 is the header's.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select nrcontrole, codigo, vendedor from vendas order by nrcontrole")),
              (QStringList{QStringLiteral("1 A1 002"), QStringLiteral("2 B2 002")}));
    // The date is compared inside the database, so the leading 1 means that the empty due date
    // became the current day. The cheque, customer and card number become 0.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select vencimento=current_date, cheque, codigocliente, numeroCartao "
                                                "from caixas")),
              QStringList{QStringLiteral("1 0 0 0")});
}

// Each case changes the valid file in one respect and expects the refusal to name that reason,
// with the tables and the file left as they were.
TEST_F(ArquivoPreVendaTeste, ArquivosHostisRecusadosSemNadaGravado)
{
    const QString base = QString::fromUtf8(arquivoEsperado());
    // The label for the failure trace, the full file text, and a fragment that the refusal must
    // contain.
    struct Caso {
        const char* nome;
        QString texto;
        const char* motivo;
    };
    // Works on a copy, so base stays valid for the next case. Every occurrence is replaced, so the
    // searched text must be specific enough, and it must match base exactly, line ends included.
    auto troca = [&base](const char* de, const char* para) {
        QString t = base;
        t.replace(QString::fromUtf8(de), QString::fromUtf8(para));
        return t;
    };
    // Where one change would trip another check, the case adjusts both: the price 8.99 comes with
    // the total 2 x 8.99 = 17.98, leaving only the minimum of 9.00 broken. The total 6.51 is one
    // cent off 0.5 x 13.00 = 6.50. The customer code is searched together with the <cliente> line
    // after it, so that only the header's code is emptied and not the one in the payment.
    const Caso casos[] = {
        {"doctype",
         troca("<prevenda>\r\n", "<!DOCTYPE prevenda [<!ENTITY x \"CAFE\">]>\r\n<prevenda>\r\n"),
         "DOCTYPE"},
        {"entidade externa",
         troca("<prevenda>\r\n", "<!DOCTYPE prevenda [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\r\n<prevenda>\r\n")
             .replace(QStringLiteral("CAFE PILAO"), QStringLiteral("&x;")),
         "DOCTYPE"},
        {"produto desconhecido", troca("<codigo>B2</codigo>", "<codigo>ZZ9</codigo>"), "\"ZZ9\" não cadastrado"},
        {"preço baixo",
         troca("<preco>9.50</preco>", "<preco>8.99</preco>").replace(QStringLiteral("<total>19.00</total>"),
                                                                       QStringLiteral("<total>17.98</total>")),
         "abaixo do mínimo permitido (9.00)"},
        {"número com vírgula", troca("<quantidade>0.50000</quantidade>", "<quantidade>0,5</quantidade>"),
         "<quantidade>: \"0,5\""},
        {"total diferente", troca("<total>6.50</total>", "<total>6.51</total>"), "total 6.51 difere"},
        {"data inválida", troca("<vencimento>08/04/2026</vencimento>", "<vencimento>31/02/2026</vencimento>"),
         "vencimento inválida"},
        {"cliente sem código", troca("<codigocliente>7</codigocliente>\r\n<cliente>",
                                     "<codigocliente></codigocliente>\r\n<cliente>"),
         "código do cliente inválido"},
        {"valor de pagamento", troca("<valor>15.50</valor>", "<valor>15.5x</valor>"), "<valor>"},
        {"xml quebrado", troca("</prevenda>", "</prevend>"), "XML inválido"},
    };
    // An accepted import would replace this payment row, so finding it unchanged shows that a
    // refused one had not begun to clear the workstation.
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor) values ('10.0.0.9', 'DH', 99)"));
    const QStringList caixasAntes = caixasDe(QStringLiteral("10.0.0.9"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case writes over the same file, which is still there because a refused file is not
        // renamed.
        const QString p = gravar(QStringLiteral("Prevenda-1-H.xml"), k.texto.toUtf8());
        const pv::ResultadoImportacao r = pv::importar(c, outraEstacao(), p);
        EXPECT_TRUE(r.recusa.contains(QString::fromUtf8(k.motivo))) << r.recusa.toStdString();
        EXPECT_TRUE(r.recusa.startsWith(QStringLiteral("Arquivo de pré-venda recusado: ")));
        // The tables are not cleared between cases, so a row written by one case would also fail
        // those after it.
        EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas")).toInt(), 0);
        EXPECT_EQ(caixasDe(QStringLiteral("10.0.0.9")), caixasAntes);
        EXPECT_TRUE(QFile::exists(p));
        EXPECT_TRUE(r.arquivoProcessado.isEmpty());
    }
}

} // namespace
