// The payables screen's print menu ("&Im&primir") and its spreadsheet export ("Exportar Excel"): each
// entry reads the screen (its list, filters and totals), hands them to a printout or to the export,
// and shows the preview.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "core/screens/ValorPorExtensoAviso.h"
#include "payables/Financeira.h"
#include "payables/PlanilhaPagar.h"
#include "payables/RelatoriosPagar.h"
#include "payables/screens/ImpressaoPrevisao.h"
#include "payables/screens/ModeloContas.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/screens/T_frmReciboCheque.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

using payables_telas::TelaContas;

namespace {

// Builds the print menu and runs its entries, plus the spreadsheet export. Most printouts follow
// one path: the handler asks its questions, telaContas() gathers the filters, dates and totals on
// screen, a printing function fills a TextReport from them and the listed rows, and mostrarPrevia
// shows it. The expense forecast queries the database for its rows, and the cheque receipts go
// through T_frmReciboCheque. The two finance company letters also need the data loaded by
// dadosCarta. ligarImpressao has to run first, since it creates the menu and the waiting label
// that the export uses.
Connection& conexaoImpressao()
{
    return _dm2().ConnecDM2;
}

// The print road of this workstation and the preview.
void mostrarPrevia(const report::TextReport& r, QWidget* pai)
{
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, r.title(), pai);
}

// A total as the screen shows it ("1.234,56") back to an amount.
Currency valorDoRotulo(const QLabel* l)
{
    QString t = l->text().trimmed();
    // The dots go before the comma is turned: "1.234,56" becomes "1234,56" and then "1234.56". In
    // the other order the decimal point would be removed too, giving "123456".
    t.remove(u'.');
    t.replace(u',', u'.');
    return Currency::fromString(t);
}

} // namespace

void T_frmContasaPagar::ligarImpressao()
{
    PopupMenu1 = new QMenu(btImprimir);
    PopupMenu1->addAction(QStringLiteral("&Relatório Completo"), this, &T_frmContasaPagar::Ralatrio1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Listagem Simples"), this, &T_frmContasaPagar::ListagemSimples1Click);
    PopupMenu1->addAction(QStringLiteral("Listagem Simples com subtotal"), this,
                          &T_frmContasaPagar::ListagemSimplescomsubtotal1Click);
    PopupMenu1->addAction(QStringLiteral("&Previsão de Despesas"), this, &T_frmContasaPagar::PrevisodeDespesas1Click);
    PopupMenu1->addSeparator();
    SolicitaodePagamento1 = PopupMenu1->addAction(QStringLiteral("&Solicitação de Pagamento"), this,
                                                  &T_frmContasaPagar::SolicitaodePagamento1Click);
    RecibodePagamento1 = PopupMenu1->addAction(QStringLiteral("&Recibo de Pagamento"), this,
                                               &T_frmContasaPagar::RecibodePagamento1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Listagem simples por dia"), this, &T_frmContasaPagar::Listagempordia1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Recibo de cheque"), this, &T_frmContasaPagar::ReciboCheque1Click);
    PopupMenu1->addAction(QStringLiteral("Listagem de duplicatas pagas com cheque"), this,
                          &T_frmContasaPagar::Listagemdeduplicataspagascomcheque1Click);
    btImprimir->setMenu(PopupMenu1);
    // The letters to the finance company are offered only while one is registered.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        // Asked each time the menu opens, so a newly registered company counts at once. It starts
        // false, so a failed query hides both letters.
        bool existe = false;
        ui::comErroMostrado([&] { existe = payables::primeiraFinanceira(conexaoImpressao()).has_value(); });
        SolicitaodePagamento1->setVisible(existe);
        RecibodePagamento1->setVisible(existe);
    });
    // Belongs to no layout, so MenuItem13Click centres it by hand before showing it.
    pnlAguarde = new QLabel(QStringLiteral("Por favor, Aguarde..."), this);
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->setFrameShape(QFrame::Box);
    pnlAguarde->setAutoFillBackground(true);
    pnlAguarde->resize(260, 60);
    pnlAguarde->hide();
}

QString T_frmContasaPagar::filialEscolhida() const
{
    // An empty filter value falls back to the login branch, for printouts that need one definite
    // branch for their heading or letter.
    const QString f = filialDoFiltro();
    return f.isEmpty() ? glb_filial : f;
}

TelaContas T_frmContasaPagar::telaContas() const
{
    TelaContas t;
    // A failed lookup shows its error but does not stop the printout, which goes on with the name
    // left at its default.
    ui::comErroMostrado(
        [&] { t.fantasia = payables::dadosFilial(conexaoImpressao(), filialEscolhida()).fantasia; });
    t.tipoRel = TipoRel;
    // Codes the date choice as 0 payment, 1 due date, 2 entry, 3 document. Due date is the
    // fallback, so it is also the result when none of the other three buttons is checked.
    t.dataPor = rbPagamento->isChecked() ? 0 : rbLancamento->isChecked() ? 2 : rbDocumento->isChecked() ? 3 : 1;
    t.grupo = cboGrupo->currentText();
    t.filial = cboFilial->currentText();
    t.setor = cbosetor->currentText();
    t.subsetor = cboSubSetor->currentText();
    t.empresa = cboFiltroEmp->currentText();
    t.inicio = dataI->date();
    t.fim = dataF->date();
    t.operador = glb_operador;
    t.titulo = glb_titulo;
    t.versao = glb_versao;
    t.agora = relogio::agora();
    t.rotuloPeriodo = Label1->text();
    // The totals travel as displayed text, so the printout shows the same figures as the screen.
    t.totalPeriodo = txtTotalPeriodo->text();
    t.rotuloAtraso = Label2->text();
    t.totalAtraso = txtTotalAtraso->text();
    return t;
}

void T_frmContasaPagar::Ralatrio1Click()
{
    const bool detalhado =
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir relatório detalhado ? "), u'Q', {mbSim, mbNao});
    // Asked only after a yes to the detailed report; a no to the first question leaves this false
    // without a second message.
    const bool porSubsetor =
        detalhado && T_frmMensagens::Mensagem(QStringLiteral("Imprimir relatório por sub-setor ?"), u'Q', {mbSim, mbNao});
    report::TextReport r;
    payables_telas::imprimirCompleto(r, linhas(), telaContas(), detalhado, porSubsetor);
    mostrarPrevia(r, this);
}

void T_frmContasaPagar::ListagemSimples1Click()
{
    report::TextReport r;
    payables_telas::imprimirListagem(r, linhas(), telaContas());
    mostrarPrevia(r, this);
}

void T_frmContasaPagar::ListagemSimplescomsubtotal1Click()
{
    // Refused until the list is ordered by company; the flag is only read here, and the message
    // tells the operator how to get that order.
    if (!ordem_empresa) {
        aviso(QStringLiteral("Clique no grid para ordenar registros por empresa !"));
        return;
    }
    const bool comDocumentos = T_frmMensagens::Mensagem(QStringLiteral("Imprimir documentos ? "), u'Q', {mbSim, mbNao});
    report::TextReport r;
    payables_telas::imprimirListagemSubtotal(r, linhas(), telaContas(), comDocumentos);
    mostrarPrevia(r, this);
}

void T_frmContasaPagar::Listagempordia1Click()
{
    // The list takes the due-date order and keeps it on the screen.
    mostrarLinhas(payables_telas::ordenado(linhas(), QStringLiteral("vencimento")));
    report::TextReport r;
    // Reads linhas() again after the reordering, so the printout receives the rows in due-date
    // order.
    payables_telas::imprimirPorDia(r, linhas(), telaContas());
    mostrarPrevia(r, this);
}

void T_frmContasaPagar::PrevisodeDespesas1Click()
{
    const bool detalhado = T_frmMensagens::Mensagem(QStringLiteral("Imprimir detalhado ?"), u'Q', {mbSim, mbNao});
    report::TextReport r;
    // The same answer drives both the query and the layout, so the two agree. On an error the
    // preview is skipped, and no half-filled report appears.
    const bool ok = ui::comErroMostrado([&] {
        const DataSet d = payables::previsaoDespesas(conexaoImpressao(), dataI->date(), dataF->date(), detalhado);
        payables_telas::imprimirPrevisao(r, d, telaContas(), detalhado);
    });
    if (ok)
        mostrarPrevia(r, this);
}

namespace {

// The letters' data: the first finance company, the chosen and the login branches.
bool dadosCarta(payables_telas::Carta& c, const QString& filialEscolhida)
{
    // False means an error was already shown, so callers just return. Having no finance company is
    // not an error: the result is still true and c.financeira keeps its default.
    return ui::comErroMostrado([&] {
        const auto f = payables::primeiraFinanceira(conexaoImpressao());
        if (f)
            c.financeira = *f;
        // With no branch in the filter the caller passes the login branch, and both entries then
        // hold the same data.
        c.escolhida = payables::dadosFilial(conexaoImpressao(), filialEscolhida);
        c.login = payables::dadosFilial(conexaoImpressao(), glb_filial);
        c.hoje = relogio::agora().date();
        c.extenso = [](Currency v) { return ValorPorExtensoAvisando(v); };
    });
}

} // namespace

void T_frmContasaPagar::SolicitaodePagamento1Click()
{
    payables_telas::Carta c;
    if (!dadosCarta(c, filialEscolhida()))
        return;
    report::TextReport r;
    payables_telas::imprimirSolicitacao(r, linhas(), telaContas(), c);
    mostrarPrevia(r, this);
}

void T_frmContasaPagar::RecibodePagamento1Click()
{
    payables_telas::Carta c;
    if (!dadosCarta(c, filialEscolhida()))
        return;
    report::TextReport r;
    payables_telas::imprimirReciboPagamento(r, linhas(), telaContas(), c);
    mostrarPrevia(r, this);
}

void T_frmContasaPagar::ReciboCheque1Click()
{
    const int l = linhaAtual();
    // No current row, a blank cheque and "0" all count as not paid by cheque and end in the same
    // message.
    const QString cheque = l < 0 ? QString() : linhas().field(l, QStringLiteral("cheque")).asString().trimmed();
    if (cheque.isEmpty() || cheque == QLatin1String("0")) {
        aviso(QStringLiteral("O documento selecionado não foi quitado com cheque! "));
        return;
    }
    // The row index is valid here, since having no row leaves the cheque empty and has already
    // returned.
    const QString conta = linhas().field(l, QStringLiteral("contabancaria")).asString();
    T_frmReciboCheque f(this);
    if (T_frmMensagens::Mensagem(
            QStringLiteral("Somente serão impressos os documentos que estiverem marcados! \n\rAgrupar os cheques?"), u'P',
            {mbSim, mbNao}))
        f.ImprimirReciboAgrupado(cheque, conta);
    else
        f.ImprimirRecibo(cheque, conta);
}

void T_frmContasaPagar::Listagemdeduplicataspagascomcheque1Click()
{
    // With "Todas" in the filter the list covers every branch.
    T_frmReciboCheque f(this);
    // Passes the raw filter value, not filialEscolhida(), which would narrow an empty filter to
    // the login branch.
    f.ImprimirRelacao(filialDoFiltro(), dataI->date(), dataF->date());
}

void T_frmContasaPagar::MenuItem13Click()
{
    const QString pasta = QDir(paths::home()).filePath(QStringLiteral("exportacao"));
    // Creates the proposed folder when it is missing, so the dialog can start in it.
    QDir().mkpath(pasta);
    const QString escolhido =
        ui::escolherArquivoSalvar(this, QStringLiteral("TOLV.net Contas à Pagar"), QStringLiteral("Planilhas (*.xlsx)"),
                                  QStringLiteral("xlsx"), QDir(pasta).filePath(QStringLiteral("ContasPagar.xlsx")));
    if (escolhido.isEmpty())
        return;
    // The name stays inside the folder the dialog chose.
    const QFileInfo info(escolhido);
    const QString caminho = paths::inside(info.absolutePath(), info.fileName());
    payables::TotaisPlanilha totais;
    // Labels and amounts are paired by position, so both lists must keep the same order: general,
    // period, overdue, marked.
    totais.rotulos = {Label4->text(), Label1->text(), Label2->text(), Label41->text()};
    totais.valores = {valorDoRotulo(txtTotalGeral), valorDoRotulo(txtTotalPeriodo), valorDoRotulo(txtTotalAtraso),
                      valorDoRotulo(txtTotalMarcado)};
    // Recomputed at each export because the window may have been resized; a window 800 wide puts
    // the 260 wide label at x = 270.
    pnlAguarde->move((width() - pnlAguarde->width()) / 2, (height() - pnlAguarde->height()) / 2);
    pnlAguarde->show();
    pnlAguarde->raise();
    // The export runs on this thread and holds up painting, so the label is drawn now. Leaving out
    // user input keeps a click from starting another action in the middle.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString erro;
    // The failure is kept as text, so the waiting label is hidden before any message appears. An
    // empty path from paths::inside is thrown here to end in the same message as a failed export.
    try {
        if (caminho.isEmpty())
            throw std::runtime_error("Nome de arquivo inválido.");
        payables::exportarPlanilha(caminho, linhas(), totais);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    pnlAguarde->hide();
    if (!erro.isEmpty()) {
        aviso(QStringLiteral("Erro ao tentar exportar para Excel!") + erro, u'E');
        return;
    }
    // Reached only when the export raised no error, so a failed one opens nothing.
    ui::abrirEndereco(QUrl::fromLocalFile(caminho));
}
