// The papers of a store-credit sale through the program's own wiring, driven with keys and clicks: a
// sale with a cash down payment and three instalments on a workstation without fiscal printer, the
// booklet, the promissory note and the laser bank slips in the preview; then the document list's print
// menu reissues them with the same numbers, writing nothing. On a fiscal printer, a company customer's
// acknowledgement voucher names its CNPJ.

#include "app/Telas.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "pos/tests/PosTestSupport.h"
#include "sales_documents/screens/T_FrmDocs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace papeisvenda {

class PapeisVendaTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "clientes", "crmovclientes",
                              "contasbanco", "contratosclientes", "auditoria", "dependentes", "situacaocli"});
        Connection& c = testkit::db();
        configurarEcf('0');
        c.exec(QStringLiteral("update ecf set modelocarne='01', modelopromiss='1', tef='N', impressoracheque='0' "
                              "where id=:id"),
               {{QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
        c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='N', diasvencimento=40, "
                              "boletobancario='S', boletocobrebemX='N', fatnrdias=5, fatjurdia=0.33"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("update filiais set empresa='MERCADO BOM PRECO LTDA', descricao='MERCADO BOM PRECO', "
                              "cidade='RECIFE', conta='12345-6'"));
        c.exec(QStringLiteral(
            "insert into contasbanco (conta, agencia, codigobanco, codigocedente, convenio, cobrebemproximonumero, "
            "cobrebemvariacaocarteira, cobrebemlayoutboleto) values ('12345-6', '1606-3', 1, '6809350-1', '123456', "
            "120, '17', 'Padrao')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, telefone, credito) values"
                              " (7, 'JOAO DA SILVA', '52998224725', 'RECIFE', '8133330000', 1000)"));
        c.exec(QStringLiteral("update senhas set pesquisadocs='S', outimpcupom='S', gerente='S' where operador='ANA'"));
        app::instalarTelas();
        pos::servicos().escolherCliente = [](QWidget*, const QString& texto, bool) {
            return testkit::db().select(QStringLiteral("select * from clientes where codigo=:t"),
                                        {{QStringLiteral("t"), texto}});
        };
        pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
    }

    // Each preview shown: its caption and the text of its first page; closed as the operator closes it.
    void guardarPrevia()
    {
        responder->onDialog([this](QDialog& d) {
            auto& p = dynamic_cast<report::PreviewWindow&>(d);
            QString t = p.document().title;
            if (!p.document().textPages.empty())
                t += QLatin1Char('\n') + p.document().textPages.front().join(QLatin1Char('\n'));
            previas << t;
            return int(QDialog::Rejected);
        });
    }

    // Two of 789 rung up by keys in `itens`, and the payment screen that Page Up opens queued: 6.00 down in
    // cash, the rest on store credit to customer `cliente` in 3 instalments; `doc` gets the sale's number.
    void venderACrediario(T_PDV2& itens, const QString& cliente, int& doc)
    {
        testkit::mostrar(itens);
        testkit::digitar(QStringLiteral("2*789"));
        testkit::tecla(Qt::Key_Return);
        responder->onDialog([cliente, &doc](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            testkit::digitarEnter(QStringLiteral("6"));
            EXPECT_EQ(f.crediario->text(), QStringLiteral("15.00"));
            testkit::tecla(Qt::Key_Return);
            testkit::digitarEnter(cliente);
            testkit::tecla(Qt::Key_Return);
            testkit::digitarEnter(QStringLiteral("3"));
            testkit::tecla(Qt::Key_Return);
            testkit::clicar(f.btConfirmaCR);
            doc = f.doc;
            return f.result();
        });
    }

    QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }

    QStringList previas;
};

TEST_F(PapeisVendaTest, BookletNoteAndSlipsAfterTheSaleAndAgainFromTheDocumentList)
{
    T_PDV2 itens;
    int doc = 0;
    venderACrediario(itens, QStringLiteral("7"), doc);
    ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
    guardarPrevia(); // the booklet
    guardarPrevia(); // the promissory note
    guardarPrevia(); // the laser slips
    responder->answer(false); // "Imprimir cupom  N ? "
    responder->answer(true);  // "Imprimir carnê ?"
    responder->answer(true);  // "Imprimir Nota promissória ?"
    responder->answer(true);  // "Imprimir boleto bancário ?"
    testkit::tecla(Qt::Key_PageUp);

    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(responder->texts(),
              (QStringList{QStringLiteral("Imprimir cupom  %1 ? ").arg(doc), QStringLiteral("Imprimir carnê ?"),
                           QStringLiteral("Imprimir Nota promissória ?"), QStringLiteral("Imprimir boleto bancário ?")}));
    ASSERT_EQ(previas.size(), 3) << previas.join(u'|').toStdString();
    EXPECT_TRUE(previas[0].startsWith(QStringLiteral("Carnê\n"))) << previas[0].toStdString();
    EXPECT_TRUE(previas[0].contains(QStringLiteral("Parcela N.º....:1/3"))) << previas[0].toStdString();
    EXPECT_TRUE(previas[1].contains(QStringLiteral("NOTA PROMISSORIA"))) << previas[1].toStdString();
    EXPECT_TRUE(previas[1].contains(QStringLiteral("Quinze Reais"))) << previas[1].toStdString();
    const QStringList numeros{QStringLiteral("1/3 00120 BL"), QStringLiteral("2/3 00121 BL"),
                              QStringLiteral("3/3 00122 BL")};
    const auto numerosGravados = [&] {
        return linhas(QStringLiteral("select concat(nrparcela, ' ', bloquete, ' ', tipopagamento) from crmovclientes "
                                     "where documento=%1 order by nrparcela")
                          .arg(doc));
    };
    EXPECT_EQ(numerosGravados(), numeros);
    EXPECT_EQ(linhas(QStringLiteral("select concat(nrboletobancario, ' ', (select cobrebemproximonumero from "
                                    "contasbanco)) from contdocs where documento=%1")
                         .arg(doc)),
              QStringList{QStringLiteral("123 123")});
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from caixas")), QStringList{QStringLiteral("0")});

    // The document list: the document found by its number, then each paper from the print menu.
    previas.clear();
    responder->clear();
    T_FrmDocs lista;
    testkit::mostrar(lista);
    testkit::digitar(QString::number(doc));
    testkit::clicar(lista, QStringLiteral("Filtrar"));
    for (const char* papel : {"Carnê", "Nota promissória", "Boleto bancário"}) {
        guardarPrevia();
        responder->answer(true);
        testkit::escolherNoMenu(lista.btFiltrar, QString::fromUtf8(papel));
    }
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Imprimir carnê ? "),
                                               QStringLiteral("Imprimir nota promissória ?"),
                                               QStringLiteral(" Imprimir boleto bancário ?")}));
    ASSERT_EQ(previas.size(), 3) << previas.join(u'|').toStdString();
    EXPECT_TRUE(previas[0].contains(QStringLiteral("Parcela N.º....:1/3"))) << previas[0].toStdString();
    EXPECT_TRUE(previas[1].contains(QStringLiteral("NOTA PROMISSORIA"))) << previas[1].toStdString();
    EXPECT_EQ(numerosGravados(), numeros);
    EXPECT_EQ(linhas(QStringLiteral("select concat(nrboletobancario, ' ', (select cobrebemproximonumero from "
                                    "contasbanco)) from contdocs where documento=%1")
                         .arg(doc)),
              QStringList{QStringLiteral("123 123")});
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from caixas")), QStringList{QStringLiteral("0")});
}

// On a workstation with a fiscal printer the same store-credit sale, by keys, to a company customer: the
// coupon ends with the acknowledgement as a linked voucher, which names the company's CNPJ where a
// person's CPF goes, and asks for no paper.
TEST_F(PapeisVendaTest, TheAcknowledgementOfACompanyOnTheFiscalPrinterNamesItsCnpj)
{
    Connection& c = testkit::db();
    configurarEcf('1');
    c.exec(QStringLiteral("update ecf set tef='N', impressoracheque='0' where id=:id"), {{QStringLiteral("id"), glb_ip}});
    config::carregarEcf(glb_ip);
    bematech().reset();
    AbrirPortaECF(fiscal::impressora());
    bematech().abrirDia(Currency(), QStringLiteral("Dinheiro"));
    c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cnpj, cidade, telefone, credito) values"
                          " (8, 'MERCADINHO DO ZE LTDA', '', '11222333000181', 'RECIFE', '8133331111', 1000)"));

    T_PDV2 itens;
    int doc = 0;
    venderACrediario(itens, QStringLiteral("8"), doc);
    ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
    testkit::tecla(Qt::Key_PageUp);

    ASSERT_GT(doc, 0) << responder->texts().join(u'|').toStdString();
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
    const QString fita = bematech().tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("COMPROVANTE NÃO FISCAL VINCULADO"))) << fita.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("8 - MERCADINHO DO ZE LTDA CNPJ:11222333000181"))) << fita.toStdString();
    EXPECT_FALSE(fita.contains(QStringLiteral("CPF:"))) << fita.toStdString();
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
}

} // namespace papeisvenda
