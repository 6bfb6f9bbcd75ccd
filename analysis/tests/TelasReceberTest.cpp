// The receivables screens driven as a person drives them (clicks, keys, menu entries, the chart saved
// through its dialog, the prints caught in their previews), the refusals without the rights, a failed
// computation that gives the screen back, and the start-up run of the monthly follow-up.
#include "analysis/screens/MenuAnalise.h"
#include "analysis/screens/PainelGraficoReceber.h"
#include "analysis/screens/T_RelPosicaoCob.h"
#include "analysis/screens/T_frmRelContRec2.h"
#include "analysis/screens/T_frminadimplencia.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using receberteste::Parcela;

namespace {

// What capturar() copies out of a preview. The defaults tell whether it ran: paginas stays 0
// without a preview, and gerenciador starts true, so a false can only come from the captured
// options.
struct Impresso {
    QStringList linhas; // page 1
    int paginas = 0;
    bool gerenciador = true;
};

class TelasReceber : public receberteste::ReceberTest {
public:
    // Registers the handler that answers the preview, so it must be called before the click that
    // prints. The Impresso is held by reference and must outlive that click.
    static void capturar(testkit::Responder& r, Impresso& i)
    {
        r.onDialog([&i](QDialog& d) {
            // The cast is to a reference, so a dialog of another type throws std::bad_cast instead
            // of filling the Impresso with nothing.
            auto& p = dynamic_cast<report::PreviewWindow&>(d);
            i.paginas = int(p.document().textPages.size());
            i.linhas = p.document().textPages.front();
            // Short pages are padded to 66 lines so that tests can index the footer at 61 to 63
            // without running past the end.
            while (i.linhas.size() < 66)
                i.linhas << QString();
            // Trailing blanks are cut so that endsWith and whole-line comparisons do not depend on
            // the padding of the print.
            for (QString& l : i.linhas)
                while (l.endsWith(u' '))
                    l.chop(1);
            i.gerenciador = p.options().usePrintManager;
            return int(QDialog::Accepted);
        });
    }
    // A cell without an item gives a null QString, which compares equal to an empty one; tests use
    // that to check that a value was left blank.
    static QString celula(QTableWidget* g, int r, int c)
    {
        const QTableWidgetItem* i = g->item(r, c);
        return i ? i->text() : QString();
    }
    // Two instalments not overdue (100 and 200) and two overdue (300 by 10 days, 400 by 100 days):
    // 1,000 in all, with encargos of 100 and jurosacumulado of 30. The totals, chart points and
    // averages of the collection test are worked out from these.
    void quatroParcelas()
    {
        parcela({.vencimentoEm = 0, .valoratual = 100, .encargos = 10, .juroDesde = 0});
        parcela({.vencimentoEm = 20, .valoratual = 200, .encargos = 20, .juroDesde = 20});
        parcela({.vencimentoEm = -10, .valoratual = 300, .jurosacumulado = 30, .encargos = 30, .juroDesde = -10});
        parcela({.vencimentoEm = -100, .valoratual = 400, .encargos = 40, .juroDesde = -100, .bloquete = "123"});
    }
};

} // namespace

// Follows one calculation through grid, chart, saved image and print, so the later steps depend on
// the click on Calcular having filled the screen.
TEST_F(TelasReceber, AnaliseCalculadaGraficoSalvoEImpressa)
{
    quatroParcelas();
    testkit::Responder r;
    QTemporaryDir dir;
    T_RelPosicaoCob f;
    testkit::mostrar(f);
    EXPECT_EQ(f.cbofilial->currentText(), QStringLiteral("00001 CASA DO CRÉDITO"));
    EXPECT_FALSE(f.btImprimir->isEnabled());
    testkit::clicar(f, QStringLiteral("Calcular"));
    // 1,000.00 of instalments plus interest at 0.333% a day: 300 x 10 days gives 9.99 and 400 x
    // 100 days gives 133.20. The jurosacumulado of 30 does not add to it.
    EXPECT_EQ(celula(f.StringGrid1, 1, 5), QStringLiteral("1,143.19"));
    EXPECT_EQ(celula(f.StringGrid1, 2, 0), QStringLiteral("TOTAL VENCIDO  :"));
    EXPECT_EQ(celula(f.StringGrid1, 8, 5), QStringLiteral("4"));
    EXPECT_FALSE(f.PainelEspera->isVisible());
    // The calculation must leave quitado and ip as parcela() wrote them; a run that cleared the
    // marks or stamped its own ip would lower the count.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(1) from crmovclientes where quitado = 'S' and "
                                                  "ip = '10.0.0.9'")).toInt(),
              4)
        << "as marcas de recebimento ficam";

    testkit::clicar(f, QStringLiteral("Gráficos"));
    EXPECT_EQ(f.paginas->currentWidget(), f.Grafico);
    chart::Grafico* g = f.Grafico->Chart1;
    EXPECT_EQ(g->series()[0].pontos.size(), 2u);
    EXPECT_EQ(g->series()[0].pontos[0].rotulo, QStringLiteral("Atrasados"));
    // The two instalments not overdue, 100 + 200, less their encargos of 10 + 20.
    EXPECT_EQ(g->series()[0].pontos[1].valor, 270.0);
    // The overdue side with charges and interest: 300 + 400 + 9.99 + 133.20. With the 300.00 not
    // overdue it makes the grid's 1,143.19.
    EXPECT_EQ(g->series()[2].pontos[0].valor, 843.19);
    // Unticking the box must hide series 1 alone; the series of totals stays visible.
    testkit::clicar(f.Grafico->chkEncargos);
    EXPECT_FALSE(g->series()[1].visivel);
    EXPECT_TRUE(g->series()[2].visivel);
    testkit::clicar(f.Grafico->chk3D);
    EXPECT_TRUE(g->tresD());
    testkit::clicar(*f.Grafico, QStringLiteral("Ampliar"));
    EXPECT_DOUBLE_EQ(g->zoom(), 1.15);
    testkit::clicar(*f.Grafico, QStringLiteral("tamanho normal"));
    EXPECT_DOUBLE_EQ(g->zoom(), 1.0);
    const QString bmp = dir.filePath(QStringLiteral("analise"));
    QString titulo;
    // Set before the click, because the file dialog is answered while that click is still being
    // handled.
    r.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        dynamic_cast<QFileDialog&>(d).selectFile(bmp);
        return int(QDialog::Accepted);
    });
    testkit::clicar(*f.Grafico, QStringLiteral("salvar gráfico"));
    EXPECT_EQ(titulo, QStringLiteral("Salvar Gráfico"));
    // The name was chosen without an extension, so the saved file must have gained .bmp; loading
    // it as an image proves more than its existence.
    EXPECT_FALSE(QImage(bmp + QStringLiteral(".bmp"), "BMP").isNull());
    testkit::clicar(*f.Grafico, QStringLiteral("Fechar gráfico"));
    EXPECT_EQ(f.paginas->currentWidget(), f.StringGrid1);

    Impresso i;
    capturar(r, i);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // An assertion, because the lines indexed below exist only if a preview was captured.
    ASSERT_EQ(i.paginas, 1);
    EXPECT_EQ(i.linhas[1], QStringLiteral("POSICAO GERAL DA COBRANCA"));
    // The accent shown in the combo box, CRÉDITO, is gone in the printed text.
    EXPECT_EQ(i.linhas[2], QStringLiteral("FILIALl: 00001 CASA DO CREDITO"));
    EXPECT_TRUE(i.linhas[5].startsWith(QStringLiteral("OPERADOR:ANA")));
    EXPECT_TRUE(i.linhas[5].endsWith(QStringLiteral(" | 10:20:30")));
    EXPECT_EQ(i.linhas[6], QStringLiteral("Periodo:01/01/1990 31/12/2040  datacompra"));
    EXPECT_TRUE(i.linhas[10].startsWith(QStringLiteral("TOTAL A RECEBER:")));
    EXPECT_TRUE(i.linhas[10].endsWith(QStringLiteral("1,143.19")));
    EXPECT_TRUE(i.linhas[12].startsWith(QStringLiteral("VENCIDO ATE 30 DIAS"))) << "17 cpi";
    EXPECT_EQ(i.linhas[19], QStringLiteral("PARCELAS EM ABERTO: 4"));
    // Counted in instalments, not in value: 2 overdue out of 4. By value the share would be well
    // above half.
    EXPECT_EQ(i.linhas[23], QStringLiteral("INADIMPLENCIA :    50.00%"));
    // (1,000 - 100 of encargos - 30 of jurosacumulado) / 4 = 217.50.
    EXPECT_EQ(i.linhas[24], QStringLiteral("MEDIA DAS PARCELAS SEM JUROS: R$217.50"));
    EXPECT_TRUE(i.linhas[63].endsWith(QStringLiteral("Pagina: 001")));
    EXPECT_TRUE(i.linhas[63].startsWith(QStringLiteral("TOLV.net - Enterprise - 1.0")));
    EXPECT_TRUE(i.gerenciador) << "ecf.usargerenciador 'S': a fila de impressão";
}

// Each screen is built after the rights are changed. The first two refuse with a message, the
// third just keeps its button disabled.
TEST_F(TelasReceber, SemDireitoAcessoNegadoEFalhaDevolveATela)
{
    testkit::Responder r;
    testkit::db().exec(QStringLiteral("update senhas set relreceber = 'N', relreceberacompmensal = 'N', "
                                      "relinadimplencia = 'N' where operador = 'ANA'"));
    {
        T_RelPosicaoCob f;
        testkit::mostrar(f);
        EXPECT_EQ(r.lastText(), QStringLiteral("Acesso negado !"));
        EXPECT_FALSE(f.btcalc->isEnabled());
    }
    {
        T_frmRelContRec2 f;
        testkit::mostrar(f);
        EXPECT_EQ(r.lastText(), QStringLiteral("Acesso negado !"));
        EXPECT_FALSE(f.btcalc->isEnabled());
    }
    // Drops the two refusals, so that the empty list below speaks for the next screen alone.
    r.clear();
    {
        T_frminadimplencia f;
        testkit::mostrar(f);
        EXPECT_TRUE(r.texts().isEmpty()) << "sem mensagem";
        EXPECT_FALSE(f.btcalc->isEnabled());
    }
    testkit::db().exec(QStringLiteral("update senhas set relreceber = 'S' where operador = 'ANA'"));
    T_RelPosicaoCob f;
    testkit::mostrar(f);
    // Hiding the table makes the calculation fail in the database. It is renamed back before the
    // checks, since the second calculation and the table clearing of later tests need it.
    testkit::db().exec(QStringLiteral("rename table clientes to clientes_fora"));
    testkit::clicar(f, QStringLiteral("Calcular"));
    testkit::db().exec(QStringLiteral("rename table clientes_fora to clientes"));
    EXPECT_EQ(r.messages().size(), 1u) << r.lastText().toStdString();
    EXPECT_FALSE(f.PainelEspera->isVisible()) << "a tela volta como estava";
    EXPECT_TRUE(f.btFechar->isEnabled());
    EXPECT_FALSE(f.btImprimir->isEnabled());
    // The same screen must recover: with the table back, a second calculation succeeds and enables
    // printing.
    testkit::clicar(f, QStringLiteral("Calcular"));
    EXPECT_TRUE(f.btImprimir->isEnabled());
}

// Processes a year, stores it as a marker, changes the data and compares. Each stage uses what the
// previous one left in the database and on the screen.
TEST_F(TelasReceber, AcompanhamentoProcessaGravaMarcadorComparaEImprime)
{
    testkit::Responder r;
    // Next year puts both due dates in the future whatever the day of the run, so neither
    // instalment is overdue.
    const int ano = hoje.year() + 1;
    // Turns the 10th of a month of that year into the day offset that Parcela expects.
    const auto dia = [&](int mes) { return int(hoje.daysTo(QDate(ano, mes, 10))); };
    parcela({.vencimentoEm = dia(3), .valoratual = 100, .encargos = 10, .documento = 1});
    parcela({.vencimentoEm = dia(7), .valoratual = 200, .encargos = 20, .documento = 2});
    testkit::db().exec(QStringLiteral("insert into contdocs (documento) values (1), (2)"));
    T_frmRelContRec2 f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.btImprimir->isEnabled());
    EXPECT_FALSE(f.btmarcar->isEnabled());
    testkit::clicarEm(f.txtAno);
    // One step up from the year the screen opened with, so the check on ano also proves that it
    // opened on the current year.
    testkit::tecla(Qt::Key_Up);
    EXPECT_EQ(f.txtAno->value(), ano);
    testkit::clicar(f, QStringLiteral("Processar"));
    EXPECT_EQ(celula(f.StringGrid1, 0, 1), QStringLiteral("Cap. InvestR$"));
    EXPECT_EQ(celula(f.StringGrid1, 3, 0), QStringLiteral("Março:"));
    // 100 less the encargos of 10; July gives 200 - 20 = 180, and row 14 holds the sum, 270.00.
    EXPECT_EQ(celula(f.StringGrid1, 3, 1), QStringLiteral("90.00"));
    EXPECT_EQ(celula(f.StringGrid1, 4, 1), QString()) << "mês sem parcelas: só o rótulo";
    EXPECT_EQ(celula(f.StringGrid1, 14, 1), QStringLiteral("270.00"));
    EXPECT_EQ(f.Grafico->Chart1->titulo(),
              QStringLiteral("Acompanhamento mensal de contas à receber em %1\n00001 CASA DO CRÉDITO").arg(ano));
    // The first point is March, so the empty January and February get no point in the chart.
    EXPECT_EQ(f.Grafico->Chart1->series()[0].pontos.front().rotulo, QStringLiteral("Mês 3"));

    testkit::escolherNoMenu(f.btmarcar, QStringLiteral("Gravar Relatório para Comparar com período anterior"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Marcador de inadimplência adicionado com sucesso !"));
    // ultimodocumento is 2, the highest document so far; the comparison further down stops there.
    EXPECT_EQ(linha(QStringLiteral("select filial, classe, ano, marco, julho, Total, ultimodocumento from "
                                   "marcadorcrmensal")),
              QStringLiteral("00001|Todas|%1|90.00|180.00|270.00|2").arg(ano));

    // After the marker, March is paid in part and a new sale falls in July.
    testkit::db().exec(QStringLiteral("update crmovclientes set valoratual = 55 where documento = 1"));
    // Document 3 lies beyond the marker's ultimodocumento, so its 500 must stay out of the
    // comparison and return once that is closed.
    parcela({.vencimentoEm = dia(7), .valoratual = 500, .documento = 3});
    testkit::escolherNoMenu(f.btmarcar, QStringLiteral("Cruzar relatórios (Comparar com período anterior)"));
    EXPECT_FALSE(f.btmarcar->isEnabled());
    // An assertion, because itemText(0) below needs the entry.
    ASSERT_EQ(f.Cbomarc->count(), 1);
    testkit::escolherComMouse(f.Cbomarc, f.Cbomarc->itemText(0));
    EXPECT_EQ(celula(f.StringGrid1, 0, 1), QStringLiteral("Vlrs. AtuaisR$"));
    EXPECT_EQ(celula(f.StringGrid1, 7, 1), QStringLiteral("180.00")) << "só até o documento do marcador";
    // March is now 55 - 10 = 45 against the marker's 90; July is unchanged and gives 0.00.
    EXPECT_EQ(celula(f.StringGrid2, 3, 0), QStringLiteral("-100.00")) << "(1 - 90 / 45) x 100";
    EXPECT_EQ(celula(f.StringGrid2, 7, 0), QStringLiteral("0.00"));
    EXPECT_EQ(celula(f.StringGrid2, 14, 1), QStringLiteral("270.00"));
    // The mean of the two months with values, (-100 + 0) / 2, not the change of the yearly totals.
    EXPECT_EQ(f.lblMedia->text(), QStringLiteral("-50.00%"));
    EXPECT_FALSE(f.btImprimir->isEnabled());
    testkit::clicar(f.btFecharComparacao);
    EXPECT_FALSE(f.PainelComparacao->isVisible());
    // Closing the panel recalculates the grid: 180 + 500 of document 3.
    EXPECT_EQ(celula(f.StringGrid1, 7, 1), QStringLiteral("680.00")) << "de novo sem o limite de documentos";

    Impresso i;
    capturar(r, i);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(i.linhas[1], QStringLiteral("RELATORIO DE CONTAS A RECEBER SINTETICO POR PERIODO"));
    EXPECT_TRUE(i.linhas[4].startsWith(QStringLiteral("ANO SELECIONADO: %1").arg(ano)));
    EXPECT_TRUE(i.linhas[4].endsWith(QStringLiteral("OPERADOR : ANA")));
    EXPECT_EQ(i.linhas[5], QStringLiteral("Setor :Todos"));
    EXPECT_TRUE(i.linhas[12].startsWith(QStringLiteral("MARCO.......")));
    // March printed after the part payment, 55 - 10, which shows that the print follows the
    // current grid and not the marker.
    EXPECT_EQ(i.linhas[12].mid(20, 5), QStringLiteral("45.00"));
    EXPECT_TRUE(i.linhas[25].startsWith(QStringLiteral("TOTAIS....")));
    EXPECT_TRUE(i.linhas[63].isEmpty()) << "sem rodapé";
}

TEST_F(TelasReceber, InadimplenciaDetalhadaEImpressaDiretoNaImpressora)
{
    testkit::Responder r;
    // Inserts a cash row dated dias days back. The table name goes in through arg() because a
    // table name cannot be a bound parameter; the values are bound.
    const auto caixa = [&](const char* tabela, int dias, const char* tipo, double valor, double juros) {
        testkit::db().exec(QStringLiteral("insert into %1 (CodigoFilial, data, tipopagamento, valor, vrjuros, operador) "
                                          "values ('00001', :d, :t, :v, :j, 'ANA')")
                               .arg(QLatin1String(tabela)),
                           {{QStringLiteral("d"), hoje.addDays(-dias)},
                            {QStringLiteral("t"), QString::fromUtf8(tipo)},
                            {QStringLiteral("v"), valor},
                            {QStringLiteral("j"), juros}});
    };
    caixa("caixaarquivo", 5, "CR", 600, 0);
    // The CR sales are split over both tables, so the expected 1,000.00 appears only if the two
    // are added.
    caixa("caixaarquivo_arq", 5, "CR", 400, 0);
    caixa("caixaarquivo", 5, "RN", 200, 20);
    // Both were bought 10 days ago, inside the screen's 30-day period; one is a day overdue, the
    // other is due in three days.
    parcela({.vencimentoEm = -1, .valoratual = 250, .compraEm = -10});
    parcela({.vencimentoEm = 3, .valoratual = 300, .compraEm = -10});
    testkit::db().exec(QStringLiteral("update ecf set usargerenciador = 'N'"));
    // SetUp loaded this dataset while usargerenciador was still 'S', so the update has to be
    // selected again to reach the print.
    _dm5().ClientDataSetECF = testkit::db().select(QStringLiteral("select * from ecf"));

    T_frminadimplencia f;
    testkit::mostrar(f);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001"));
    EXPECT_EQ(f.datainicial->date(), hoje.addDays(-30));
    EXPECT_FALSE(f.btImprimir->isEnabled());
    // Reset right before the click, so that the total measured belongs to this processing. The
    // fixture makes waits instantaneous, so the second is requested without being spent.
    relogio::zerarTotalEsperado();
    testkit::clicar(f, QStringLiteral("Processar inadimplência"));
    EXPECT_GE(relogio::totalEsperado(), 1000) << "Finalizando... aguarde... por um segundo";
    EXPECT_FALSE(f.PainelEspera->isVisible());
    EXPECT_EQ(celula(f.StringGrid1, 1, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(celula(f.StringGrid1, 4, 0), QStringLiteral("Contas atrasadas do periodo R$:"));
    EXPECT_EQ(celula(f.StringGrid1, 4, 1), QStringLiteral("250.00"));
    EXPECT_EQ(celula(f.StringGrid1, 3, 1), QString()) << "juros só no detalhado";
    // 250 overdue + 300 still to fall due.
    EXPECT_EQ(celula(f.StringGrid1, 7, 1), QStringLiteral("550.00"));
    // 250 overdue over the 1,000 of CR sales.
    EXPECT_EQ(f.lblpercentual->text(), QStringLiteral("25.0000 %"));
    testkit::clicar(f.chkdetalhado);
    ASSERT_TRUE(f.chkdetalhado->isChecked());
    // The tick changes what a run works out, so processing is repeated before the split is read:
    // the RN row of 200 becomes 180 plus 20 of interest.
    testkit::clicar(f, QStringLiteral("Processar inadimplência"));
    EXPECT_EQ(celula(f.StringGrid1, 5, 1), QStringLiteral("180.00"));
    EXPECT_EQ(celula(f.StringGrid1, 6, 1), QStringLiteral("20.00"));

    Impresso i;
    capturar(r, i);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_FALSE(i.gerenciador) << "ecf.usargerenciador 'N': direto ao dispositivo";
    EXPECT_EQ(i.linhas[2], QStringLiteral("Filial:00001      Op.:ANA"));
    EXPECT_TRUE(i.linhas[6].startsWith(QStringLiteral(" Contas geradas no periodo: (+) ")));
    // The amounts begin at column 49 and are padded on the left, so the blanks in the expected
    // text check the alignment too.
    EXPECT_EQ(i.linhas[6].mid(49), QStringLiteral(" 1,000.00"));
    EXPECT_EQ(i.linhas[14].mid(49), QStringLiteral("   200.00")) << "a renegociação inteira";
    EXPECT_EQ(i.linhas[19].mid(49), QStringLiteral("   300.00"));
    EXPECT_EQ(i.linhas[23].mid(49), QStringLiteral("  25.00%"));
    EXPECT_EQ(i.linhas[61], QString(80, u'='));
    EXPECT_TRUE(i.linhas[62].endsWith(QStringLiteral("Pagina: 001")));
}

// Calls the start-up function directly, without a screen: once with success, which must be silent,
// and once with a failure.
TEST_F(TelasReceber, InicioDoDiaGravaOMarcadorDaFilialEUmaFalhaEMostradaUmaVez)
{
    testkit::Responder r;
    parcela({.vencimentoEm = int(hoje.daysTo(QDate(hoje.year(), 12, 10))), .valoratual = 100, .documento = 1});
    // Same month in the other branch; its 70 must not enter the 100.00 stored for 00001.
    parcela({.filial = "00002", .vencimentoEm = int(hoje.daysTo(QDate(hoje.year(), 12, 10))), .valoratual = 70});
    gerencial::acompanhamentoInicioDia();
    EXPECT_TRUE(r.texts().isEmpty());
    EXPECT_EQ(linha(QStringLiteral("select filial, classe, vendedor, operador, dpfinanceiro, ano, dezembro from "
                                   "marcadorcrmensal")),
              QStringLiteral("00001|Todas|Todos|Todos|Todos|%1|100.00").arg(hoje.year()));
    testkit::db().exec(QStringLiteral("rename table clientes to clientes_fora"));
    gerencial::acompanhamentoInicioDia();
    testkit::db().exec(QStringLiteral("rename table clientes_fora to clientes"));
    // The first run left no text, so this single message comes from the failed second run.
    EXPECT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Não foi possível gravar o acompanhamento mensal")));
}
