// The document list and a sale's coupon, driven as a person does. The reversal of a sale with a fiscal
// coupon: the coupon that is this workstation's printer's last is cancelled there with the reversal, so
// the printer's totals and the program's agree; a coupon with another after it stays valid in the
// printer, and the operator is told so and told the fiscal road. The reprint of the coupon on a new
// workstation that never chose a coupon layout prints the default one.

#include "app/Telas.h"
#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "devices/FiscalPrinter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace estorno_cupom_janela_test {

using namespace testkit;
using documentos_teste::DocumentosBase;
using documentos_teste::kIp;

// One sale is recorded twice here: the simulated printer keeps the coupon and contdocs keeps the
// document. venderComCupom writes both and ties them by the coupon number, estornar drives the
// window through the reversal, and liquidoEcf and liquidoPrograma give each side's net as text, so
// that a test can compare the two.
class EstornoCupomJanelaTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        DocumentosBase::SetUp();
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = kIp;
        glb_caixaAberto = 1;
        glb_PAF = false;
        // The day comes from the database server, so glb_data agrees with rows that SQL dates with
        // current_date even when the two clocks differ.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        testkit::clearTables({"senhas", "ecf", "filiais", "vendascupom"});
        c.exec(QStringLiteral("insert into senhas (operador, senha, pesquisadocs, relvendas, venexcluir, outimpcupom) "
                              "values ('ANA', '', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into ecf (id, modelo, modeloGaveta, modelocupom) values (:ip, '1 - Bematech', "
                              "'0', '02')"),
               {{"ip", kIp}});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', "
                              "'LOJA MODELO')"));
        // The printer row must be in the table before this call reads it. A later change to ecf
        // needs another call, as the reprint test makes after each case's SQL.
        config::carregarEcf(kIp);
        app::instalarServicosPdv();
        app::instalarServicosFiscal();
        // ecf() reaches the same simulator in each test, so it is reset before the day is opened;
        // otherwise an earlier test's sales and cancellations would stay in the totals compared
        // here.
        ecf().reset();
        ecf().abrirDia(Currency(), QStringLiteral("Dinheiro"));
    }

    static devices::SimulatedFiscalPrinter& ecf() { return devices::fiscalPrinter(devices::Vendor::Bematech); }

    // A sale of 100.00 with its coupon ended on the printer; returns the document.
    int venderComCupom()
    {
        // These steps use EXPECT because ASSERT cannot be used in a function that returns a value:
        // a refused step is reported and the rest still runs.
        EXPECT_EQ(ecf().abrirCupom({}, {}, {}), devices::Resultado::Ok);
        // The quantity is in thousandths: 2000 is 2 units at 20.00, or 40.00, and the 3000 of B2
        // below give 60.00, so the coupon totals 100.00.
        EXPECT_EQ(ecf().venderItem(QStringLiteral("A1"), QStringLiteral("PRODUTO A1"), QStringLiteral("03"), 2000,
                                   Currency::fromUnits(20), QStringLiteral("UN"), Currency(), false),
                  devices::Resultado::Ok);
        EXPECT_EQ(ecf().venderItem(QStringLiteral("B2"), QStringLiteral("PRODUTO B2"), QStringLiteral("03"), 3000,
                                   Currency::fromUnits(20), QStringLiteral("UN"), Currency(), false),
                  devices::Resultado::Ok);
        EXPECT_EQ(ecf().iniciarFechamento(QLatin1Char('D'), false, Currency()), devices::Resultado::Ok);
        EXPECT_EQ(ecf().efetuarPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(100)), devices::Resultado::Ok);
        EXPECT_EQ(ecf().terminarFechamento(QString()), devices::Resultado::Ok);
        const int doc = venderMisto();
        // The document gets its coupon number here. cupom() reads the printer's current counter,
        // so this has to run before another coupon is opened.
        c.exec(QStringLiteral("update contdocs set modeloDOCFiscal='2D', ncupomfiscal=:coo where documento=:doc"),
               {{"coo", cupom()}, {"doc", doc}});
        return doc;
    }
    // Pads the counter to six digits, so 12 becomes 000012. It is read afresh at each call: a test
    // that needs a number after further printing must save it first.
    static QString cupom() { return QStringLiteral("%1").arg(ecf().coo(), 6, 10, QLatin1Char('0')); }
    // The printer's net sales of the day and the program's (sales less reversals).
    static QString liquidoEcf()
    {
        return (ecf().vendaBrutaDia() - ecf().cancelamentos()).format(u"##0.00");
    }
    // The sum takes in the whole table with no filter by document, so it means something only
    // while contdocs holds just this test's documents.
    QString liquidoPrograma() { return c.scalar(QStringLiteral("select sum(total) from contdocs")).toString(); }

    // Filters the list on the document and reverses it with a remark.
    QStringList estornar(T_FrmDocs& w, int doc)
    {
        // The responder has to exist before the clicks, since it answers the questions they raise,
        // and its texts are returned before it goes out of scope.
        Responder r;
        w.txtDoc->setFocus();
        w.txtDoc->clear();
        digitar(QString::number(doc));
        clicar(w, QStringLiteral("Filtrar"));
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicar(w, QStringLiteral("Excluir Documento"));
        // The click before has moved the focus to the remark, and digitar types into whatever has
        // the focus.
        digitar(QStringLiteral("cliente desistiu"));
        clicar(w, QStringLiteral("Confirmar"));
        return r.texts();
    }
};

TEST_F(EstornoCupomJanelaTest, OUltimoCupomDoEcfECanceladoComOEstornoEOsTotaisConferem)
{
    const int doc = venderComCupom();
    // The number is kept before the reversal, so the texts below are compared with the coupon
    // sold, whatever the counter does during the cancellation.
    const QString numero = cupom();
    ASSERT_EQ(liquidoEcf(), QStringLiteral("100.00"));
    T_FrmDocs w;
    mostrar(w);
    const QStringList textos = estornar(w, doc);

    EXPECT_EQ(textos, (QStringList{QStringLiteral("DOC %1 de: ANA, total R$ 100.00, excluir o documento e todos os "
                                                  "lançamentos ? ")
                                       .arg(doc),
                                   QStringLiteral("Estorno de cupom realizado com sucesso !\rO cupom fiscal %1 foi "
                                                  "cancelado no ECF.")
                                       .arg(numero)}));
    EXPECT_TRUE(ecf().tapeText().contains(QStringLiteral("COO do cupom cancelado: ") + numero));
    EXPECT_EQ(c.scalar(QStringLiteral("select estornado from contdocs where documento=:d"), {{"d", doc}}).toString(),
              QStringLiteral("S"));
    // The printer and the program both say no sale.
    EXPECT_EQ(liquidoEcf(), QStringLiteral("0.00"));
    EXPECT_EQ(liquidoPrograma(), QStringLiteral("0.00"));
}

TEST_F(EstornoCupomJanelaTest, UmCupomQueNaoEOUltimoFicaNoEcfEOEstornoDizAViaFiscal)
{
    const int primeiro = venderComCupom();
    const QString numero = QStringLiteral("%1").arg(ecf().coo(), 6, 10, QLatin1Char('0'));
    // The second coupon takes the first one's place as the printer's last, which is the condition
    // under test; numero was read before it because the counter moves on.
    venderComCupom();
    T_FrmDocs w;
    mostrar(w);
    const QStringList textos = estornar(w, primeiro);

    ASSERT_EQ(textos.size(), 2);
    // The text holds %1 twice, and a single arg call fills both places with the same number.
    EXPECT_EQ(textos[1], QStringLiteral("Estorno de cupom realizado com sucesso !\rO cupom fiscal %1 não é o último "
                                        "do ECF deste terminal e não pode ser cancelado nele: continua válido no ECF. "
                                        "Para o fisco, a devolução desta venda se faz por nota fiscal de entrada que "
                                        "cite o cupom %1.")
                             .arg(numero));
    EXPECT_EQ(ecf().cancelamentos().format(u"##0.00"), QStringLiteral("0.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select estornado from contdocs where documento=:d"), {{"d", primeiro}})
                  .toString(),
              QStringLiteral("S"));
}

TEST_F(EstornoCupomJanelaTest, UmEcfQueRecusaOCancelamentoDeixaOCupomEAVendaComoEstavam)
{
    const int doc = venderComCupom();
    // The snapshot is taken after the sale, so finding it unchanged later means the sale still
    // stands, not that it was undone.
    const QStringList antes = estado();
    ecf().falhas().desligada = true;
    T_FrmDocs w;
    mostrar(w);
    const QStringList textos = estornar(w, doc);
    // The printer is switched back on before the checks, which ask it for the coupon number and
    // the net total.
    ecf().falhas().desligada = false;

    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.last(), QStringLiteral("O ECF deste terminal não respondeu: não se sabe se o cupom %1 é o último "
                                            "dele. Verifique a impressora e tente de novo; o documento %2 não foi "
                                            "estornado.")
                                 .arg(cupom())
                                 .arg(doc));
    EXPECT_NE(c.scalar(QStringLiteral("select estornado from contdocs where documento=:d"), {{"d", doc}}).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(liquidoEcf(), QStringLiteral("100.00"));
}

// "Reimprimir" > "Cupom" on the filtered document: a workstation that never chose a layout (no row of
// its own) previews the default letter layout; a layout with no print says so and names the setting.
TEST_F(EstornoCupomJanelaTest, ReimpressaoNumaEstacaoSemModeloEscolhidoUsaOModeloPadrao)
{
    // aviso decides what a case expects: null means the coupon must reach the preview, a text
    // means that message and an empty preview.
    struct Caso {
        const char* nome;
        const char* sql; // the workstation's printer row
        const char* aviso;
    };
    const Caso casos[] = {
        {"sem modelo", "delete from ecf", nullptr},
        {"modelo sem impressão", "update ecf set modelocupom='13'",
         "O modelo de cupom \"13\" desta estação não tem impressão disponível: nenhum cupom foi impresso.\r"
         "Escolha o modelo em \"1 - Arquivos\" > \"9 - Configurações\" > \"Configurações financeira e "
         "parâmetros\", aba \"Impressão\", \"Modelo (cupom):\" (ou no menu do ECF, F7, aba \"Impressoras\")."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const int doc = venderMisto();
        c.exec(QString::fromUtf8(k.sql));
        config::carregarEcf(kIp);
        Responder r;
        QString previa;
        // The text is gathered from both forms a report can hold, plain text pages and drawn
        // pages, where operations other than text are skipped. The cast is to a reference, so
        // another kind of dialog throws instead of passing unnoticed.
        r.onDialog([&](QDialog& d) {
            const report::Document& impresso = dynamic_cast<report::PreviewWindow&>(d).document();
            for (const QStringList& p : impresso.textPages)
                previa += p.join(QLatin1Char('\n'));
            for (const report::Page& p : impresso.pages)
                for (const report::Op& op : p.ops)
                    if (const auto* txt = std::get_if<report::TextOp>(&op))
                        previa += txt->text + QLatin1Char('\n');
            return int(QDialog::Accepted);
        });
        T_FrmDocs w;
        mostrar(w);
        digitar(QString::number(doc));
        clicar(w, QStringLiteral("Filtrar"));
        escolherNoMenu(botao(w, QStringLiteral("Reimprimir")), QStringLiteral("Cupom"));
        if (k.aviso) {
            EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Reimprimir Cupom ?"), QString::fromUtf8(k.aviso)}));
            EXPECT_TRUE(previa.isEmpty()) << previa.toStdString();
        } else {
            EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Reimprimir Cupom ?")});
            EXPECT_TRUE(previa.contains(QStringLiteral("PRODUTO A1"))) << previa.toStdString();
        }
        // The next case starts from the workstation's own printer row.
        c.exec(QStringLiteral("delete from ecf"));
        // The second case's update changes an existing row, so without this insert it would touch
        // nothing and layout '13' would not be loaded.
        c.exec(QStringLiteral("insert into ecf (id, modelo, modeloGaveta, modelocupom) values (:ip, '1 - Bematech', "
                              "'0', '02')"),
               {{"ip", kIp}});
    }
}

} // namespace estorno_cupom_janela_test
