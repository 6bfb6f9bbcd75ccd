// "Imprimir" of the two document tabs and the delivery of an order, driven by keys and clicks: the
// options panel, the printer set-up (cancelled: nothing printed), the preview and the document opened
// again; the delivery person and day saved by a manager.
#include "services/tests/OficinaTestBase.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/PrinterSetup.h"
#include "services/screens/ImpressaoOficina.h"
#include "services/screens/T_FrmServico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace oficinatest {

using testkit::clicar;
using testkit::digitar;
using testkit::digitarEnter;
using testkit::tecla;

// Fixture with one quotation and one order holding the same two lines, a service and a part, so
// both print-outs start from known content. The tests reach each document by typing its number, as
// an operator would.
class T_FrmServicoImpressaoTest : public OficinaTest {
public:
    void SetUp() override
    {
        OficinaTest::SetUp();
        Connection& c = testkit::db();
        // Emptied first so that PEDRO is the only employee: the delivery test reads entry 0 of the
        // combo box and expects him there.
        c.exec(QStringLiteral("delete from funcionarios"));
        c.exec(QStringLiteral("insert into funcionarios (nome, codigofilial) values ('PEDRO ALVARES', '00001')"));
        for (oficina::Tipo t : {oficina::Tipo::Orcamento, oficina::Tipo::Servico}) {
            const int n = oficina::criarDocumento(c, sessao(), t, QDate(2026, 12, 14));
            // %1 becomes the item table of the document type, while the number is bound as :n. The
            // service goes in before the part, yet the page checked below lists the part first, so
            // the printed order is not the insertion order. Subtotals are 1 x 40 = 40 and 2 x 25 =
            // 50.
            for (const char* sql : {"insert into %1 (numero, codigo, servico, tipo, quantidade, valorunitario, subtotal, "
                                    "codigofilial) values (:n, 'S1', 'TROCA DE OLEO', 'S', 1, 40, 40, '00001')",
                                    "insert into %1 (numero, codigo, servico, tipo, quantidade, valorunitario, subtotal, "
                                    "codigofilial) values (:n, 'P1', 'FILTRO DE OLEO', 'P', 2, 25, 50, '00001')"})
                c.exec(QString::fromLatin1(sql).arg(oficina::tabelaItens(t)), {{QStringLiteral("n"), n}});
            (t == oficina::Tipo::Orcamento ? orcamento : ordem) = n;
        }
    }
    int orcamento = 0, ordem = 0;
};

TEST_F(T_FrmServicoImpressaoTest, OrcamentoImpressoPelasTeclasEDepoisCancelado)
{
    T_FrmServico f;
    testkit::mostrar(f);
    digitarEnter(QString::number(orcamento));
    ASSERT_EQ(f.NrOrcamento(), orcamento);

    tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(f.pnlImprimirOrc->isVisible());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("chkCodigo"));
    // "Marcar Todas" by the space bar ticks the five; the unit value is then unticked.
    for (int i = 0; i < 5; ++i)
        tecla(Qt::Key_Tab);
    // Five Tabs from chkCodigo must end here, so the check also fixes the tab order of the panel.
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("chkMarcarTodas"));
    tecla(Qt::Key_Space);
    EXPECT_TRUE(f.pnlImprimirOrc->chkTotalServicos->isChecked());
    // A second space on this already ticked box clears it, which is why the column heading checked
    // below must lack "Vlr.Unit".
    f.pnlImprimirOrc->chkUnitario->setFocus();
    tecla(Qt::Key_Space);
    QStringList pagina;
    // Both dialog handlers are queued before the button is pressed, and in the order the windows
    // open: the set-up first, the preview second. This one shows the real set-up and passes on the
    // result that Enter gave it.
    responder->onDialog([](QDialog& d) {
        auto& s = dynamic_cast<report::PrinterSetup&>(d);
        testkit::mostrar(s);
        tecla(Qt::Key_Return);
        return s.result();
    });
    // The page is copied out here because the preview is only at hand inside the handler; it is
    // accepted without being shown.
    responder->onDialog([&pagina](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        pagina = p.document().textPages.at(0);
        return int(QDialog::Accepted);
    });
    f.pnlImprimirOrc->btnImprimir->setFocus();
    tecla(Qt::Key_Space);
    ASSERT_GE(pagina.size(), 30);
    EXPECT_TRUE(pagina[2].startsWith(QStringLiteral("Orçamento: ") + QString::number(orcamento)));
    EXPECT_TRUE(pagina[16].startsWith(QStringLiteral("Codigo        Descrição                                  Quant.")));
    EXPECT_FALSE(pagina[16].contains(QStringLiteral("Vlr.Unit")));
    EXPECT_TRUE(pagina[17].contains(QStringLiteral("*** PECAS  ***")));
    EXPECT_TRUE(pagina[18].startsWith(QStringLiteral("P1            FILTRO DE OLEO")));
    EXPECT_TRUE(pagina[19].contains(QStringLiteral("*** SERVICOS  ***")));
    EXPECT_EQ(pagina[28].trimmed(), QStringLiteral("Garantia de 90 dias"));
    // After printing: the document again on its tab, the panel hidden.
    EXPECT_FALSE(f.pnlImprimirOrc->isVisible());
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(f.orc.numero->text(), QString::number(orcamento));
    EXPECT_EQ(f.NrOrcamento(), orcamento);

    // "Imprimir" again: "Marcar Todas" is unticked with the five; a cancelled set-up prints nothing.
    tecla(Qt::Key_I, Qt::AltModifier);
    EXPECT_FALSE(f.pnlImprimirOrc->chkMarcarTodas->isChecked());
    EXPECT_FALSE(f.pnlImprimirOrc->chkCodigo->isChecked());
    responder->onDialog([](QDialog& d) {
        testkit::mostrar(d);
        tecla(Qt::Key_Escape);
        return d.result();
    });
    // The dialog count is a running total that already includes the first printing, so only the
    // difference across the click is compared.
    const int antes = responder->dialogCount();
    clicar(f.pnlImprimirOrc->btnImprimir);
    EXPECT_EQ(responder->dialogCount(), antes + 1); // the set-up only, no preview
    EXPECT_FALSE(f.pnlImprimirOrc->isVisible());
    EXPECT_EQ(f.NrOrcamento(), orcamento);
}

TEST_F(T_FrmServicoImpressaoTest, OrdemImpressaEEntregaGravadaPeloGerente)
{
    // Granted before the form opens, because the delivery button asserted below depends on this
    // right.
    testkit::db().exec(QStringLiteral("update senhas set gerente='S' where operador='ANA'"));
    T_FrmServico f;
    testkit::mostrar(f);
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    digitarEnter(QString::number(ordem));
    ASSERT_EQ(f.NrServico(), ordem);
    ASSERT_TRUE(f.btnGravarEntrega->isVisible());

    // The delivery: the employees' first names, the day, "Gravar" (no message).
    testkit::clicarEm(f.cboEntrega);
    // Only the first name is offered, with its trailing space: "PEDRO ALVARES" gives "PEDRO ", and
    // that space is also stored.
    EXPECT_EQ(f.cboEntrega->itemText(0), QStringLiteral("PEDRO "));
    digitar(QStringLiteral("PEDRO "));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dtEntrega"));
    digitar(QStringLiteral("16/12/2026"));
    clicar(f.btnGravarEntrega);
    // The day typed as 16/12/2026 is stored as 2026-12-16. The query has no where clause, so it
    // relies on the fixture's order being the only one.
    EXPECT_EQ(valor(QStringLiteral("select concat(entrega, '|', dataentrega) from servicomaster")),
              QStringLiteral("PEDRO |2026-12-16"));
    EXPECT_TRUE(responder->texts().isEmpty());

    tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(f.pnlImprimirServ->isVisible());
    QStringList pagina;
    // The set-up is accepted unseen, and the panel's boxes are left as they open.
    responder->onDialog([](QDialog& d) { return int(QDialog::Accepted); });
    responder->onDialog([&pagina](QDialog& d) {
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.at(0);
        return int(QDialog::Accepted);
    });
    clicar(f.pnlImprimirServ->btnImprimir);
    ASSERT_GE(pagina.size(), 20);
    EXPECT_EQ(pagina[2].trimmed(),
              QStringLiteral("ORDEM DE SERVIÇO: %1                 DOC: 0").arg(ordem));
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_EQ(f.NrServico(), ordem);

    // Without the manager's right the save is not offered.
    testkit::db().exec(QStringLiteral("update senhas set gerente='N'"));
    // The form stays open while the right is withdrawn, so the test leaves the tab and returns
    // before looking at the button again.
    testkit::escolherAba(f.paginas, QStringLiteral("Orçamentos"));
    testkit::escolherAba(f.paginas, QStringLiteral("Serviços"));
    EXPECT_FALSE(f.btnGravarEntrega->isVisible());
}

} // namespace oficinatest
