// The buttons of the period window beside its boxes: detail windows, the lists of the lines behind
// the totals, the printouts of the totals and the summaries. All use the last search's figures
// (valores) and the window's current filters.

#include "cash/screens/ImpressaoMovimento.h"
#include "cash/screens/ImpressaoPeriodo.h"
#include "cash/screens/JanelaDetalhe.h"
#include "cash/screens/ListasPeriodo.h"
#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/screens/T_frmConsDesp.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace caixa_per_listas {

const QString dicaDetalhe = QStringLiteral("ver detalhes...");
const QString dicaLista = QStringLiteral("Imprimir / visualizar\r\nlista de documentos...");

// The button belongs to pai. With a null grid it is created but not placed, and the caller has to
// lay it out.
QPushButton* botao(QWidget* pai, QGridLayout* g, int linha, int coluna, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setFixedWidth(28);
    if (g)
        g->addWidget(b, linha, coluna);
    return b;
}

// Resets a flag whatever ends the scope.
struct Repor {
    // A reference to the pointer itself, so the destructor clears the window's own field and not a
    // copy.
    T_frmMovimentoDiarioCaixa*& alvo;
    ~Repor() { alvo = nullptr; }
};

} // namespace caixa_per_listas

// Runs inside the constructor, once the grids hold their boxes. Column 2 takes the "?" detail
// buttons and column 3 the "..." list buttons, on the row of the box they explain: row 3 is
// Cartão, with SpeedButton28 and SpeedButton29. In the first grid, rows 4, 8 and 10 have no
// button.
void T_FrmCaixaPer::criarBotoes(QGridLayout* g1, QGridLayout* g2, QBoxLayout* rodape)
{
    using namespace caixa_per_listas;
    using cash::DetalheCaixa;
    using cash::ListaPeriodo;
    QWidget* v = gbValores;
    QWidget* s = gbVendas;
    const QString q = QStringLiteral("?");
    const QString l = QStringLiteral("...");
    Spdetalhesaldo = botao(v, g1, 0, 2, q, dicaDetalhe);
    SpdetalhesDH = botao(v, g1, 1, 2, q, dicaDetalhe);
    SpeedButton24 = botao(v, g1, 1, 3, l, dicaLista);
    SpeedButton26 = botao(v, g1, 2, 2, q, dicaDetalhe);
    SpeedButton27 = botao(v, g1, 2, 3, l, dicaLista);
    SpeedButton28 = botao(v, g1, 3, 2, q, dicaDetalhe);
    SpeedButton29 = botao(v, g1, 3, 3, l, dicaLista);
    SpeedButton31 = botao(v, g1, 5, 2, q, dicaDetalhe);
    SpeedButton30 = botao(v, g1, 5, 3, l, dicaLista);
    SpeedButton32 = botao(v, g1, 6, 2, q, dicaDetalhe);
    SpeedButton33 = botao(v, g1, 6, 3, l, dicaLista);
    SpeedButton34 = botao(v, g1, 7, 3, l, dicaLista);
    SpeedButton36 = botao(v, g1, 9, 3, l, QStringLiteral("Imprimir / visualizar ocorrências..."));
    spSaldo = botao(v, g1, 11, 2, q, dicaDetalhe);

    SpeedButton38 = botao(s, g2, 0, 2, q, dicaDetalhe);
    SpeedButton37 = botao(s, g2, 0, 3, l, dicaLista);
    SpeedButton39 = botao(s, g2, 1, 2, q, dicaDetalhe);
    SpeedButton41 = botao(s, g2, 2, 2, q, dicaDetalhe);
    SpeedButton40 = botao(s, g2, 2, 3, l, dicaLista);
    SpeedButton43 = botao(s, g2, 3, 2, q, dicaDetalhe);
    SpeedButton42 = botao(s, g2, 3, 3, l, dicaLista);
    SpeedButton45 = botao(s, g2, 4, 2, q, dicaDetalhe);
    SpeedButton44 = botao(s, g2, 4, 3, l, dicaLista);
    btDescVenda = botao(s, g2, 5, 3, l, QStringLiteral("Imprimir / visualizar\r\nlista de descontos..."));
    SpeedButton46 = botao(s, g2, 6, 2, q, dicaDetalhe);
    btImpDescontoRec = botao(s, g2, 6, 3, l, QStringLiteral("Imprimir / visualizar\r\nlista de descontos..."));

    SpeedButton1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Resumo analítico"), this);
    SpeedButton2->setToolTip(QStringLiteral("Resumo analítico de totais ...."));
    SpeedButton3 = new QPushButton(QStringLiteral("Resumo sintético"), this);
    SpeedButton3->setToolTip(QStringLiteral("Resumo sintético de totais ...."));
    btnEstorno = new QPushButton(QStringLiteral("&Estornos"), this);
    btnEstorno->setToolTip(QStringLiteral("Relatório de estornos efetuados"));
    SpeedButton5 = new QPushButton(QStringLiteral("DAV´s"), this);
    SpeedButton5->setToolTip(QStringLiteral("Relação de DAV´s finalizados"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, btnEstorno, SpeedButton5})
        rodape->addWidget(b);

    // Each pair ties a button to the figure it explains. A new detail needs a line here as well as
    // its button above, or the click does nothing.
    const std::pair<QPushButton*, DetalheCaixa> detalhes[] = {
        {Spdetalhesaldo, DetalheCaixa::Saldo},      {SpdetalhesDH, DetalheCaixa::Entradas},
        {SpeedButton26, DetalheCaixa::Cheques},     {SpeedButton28, DetalheCaixa::Cartao},
        {SpeedButton31, DetalheCaixa::Crediario},   {SpeedButton32, DetalheCaixa::Recebimento},
        {SpeedButton38, DetalheCaixa::TotalVendas}, {SpeedButton39, DetalheCaixa::JurosRecebidos},
        {SpeedButton41, DetalheCaixa::Devolucoes},  {SpeedButton43, DetalheCaixa::Renegociacoes},
        {SpeedButton45, DetalheCaixa::Perdao},      {SpeedButton46, DetalheCaixa::DescontosRecebimento},
    };
    // The lambda keeps its own copy of qual, because the table and the loop variables are gone by
    // the time of a click.
    for (const auto& [b, qual] : detalhes)
        connect(b, &QPushButton::clicked, this, [this, qual] { mostrarDetalhe(qual); });
    const std::pair<QPushButton*, ListaPeriodo> listas[] = {
        {SpeedButton24, ListaPeriodo::Dinheiro},      {SpeedButton27, ListaPeriodo::Cheque},
        {SpeedButton29, ListaPeriodo::Cartao},        {SpeedButton30, ListaPeriodo::Crediario},
        {SpeedButton33, ListaPeriodo::Recebimentos},  {SpeedButton40, ListaPeriodo::Devolucoes},
        {SpeedButton42, ListaPeriodo::Renegociacoes}, {SpeedButton44, ListaPeriodo::Perdoes},
    };
    for (const auto& [b, lista] : listas)
        connect(b, &QPushButton::clicked, this, [this, lista] { imprimirLista(lista); });
    connect(spSaldo, &QPushButton::clicked, this, &T_FrmCaixaPer::spSaldoClick);
    connect(SpeedButton36, &QPushButton::clicked, this, &T_FrmCaixaPer::btImpOcorrClick);
    connect(btnEstorno, &QPushButton::clicked, this, &T_FrmCaixaPer::btnEstornoClick);
    connect(btDescVenda, &QPushButton::clicked, this, &T_FrmCaixaPer::btDescVendaClick);
    connect(btImpDescontoRec, &QPushButton::clicked, this, &T_FrmCaixaPer::btImpDescontoRecClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &T_FrmCaixaPer::SpeedButton5Click);
    connect(SpeedButton34, &QPushButton::clicked, this, &T_FrmCaixaPer::SpeedButton34Click);
    connect(SpeedButton37, &QPushButton::clicked, this, &T_FrmCaixaPer::SpeedButton37Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_FrmCaixaPer::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmCaixaPer::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &T_FrmCaixaPer::SpeedButton3Click);
    // The sales-by-product report is another subsystem's; without it the button stays disabled.
    SpeedButton37->setEnabled(static_cast<bool>(vendasPorProduto));
}

// The values follow the field order of FiltroListas. Both dates share a type, as do both texts, so
// a swapped pair would still compile.
cash::FiltroListas T_FrmCaixaPer::filtroListas() const
{
    return {DataInicial->date(), DataFinal->date(), CboFilial->currentText(), cbooperador->currentText()};
}

// The heading names the branch in glb_filial, where the report is issued, not the branch chosen in
// the filter. Likewise emitente is the logged-in operator, while operadorCaixa is the operator
// being filtered.
cash::CabecalhoPeriodo T_FrmCaixaPer::cabecalhoListas() const
{
    cash::CabecalhoPeriodo cab;
    cab.fantasia = cash::fantasiaDaFilial(_dm3().ConnecDm3, glb_filial);
    cab.emitente = glb_operador;
    cab.operadorCaixa = cbooperador->currentText();
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.hoje = relogio::hoje();
    cab.inicio = DataInicial->date();
    cab.fim = DataFinal->date();
    return cab;
}

// Shared exit of the reports shown by this window: it opens the preview with the document's own
// title. The usargerenciador parameter decides on the print manager unless sempreGerenciador is
// set.
void T_FrmCaixaPer::mostrar(const report::TextReport& rel, bool sempreGerenciador)
{
    report::PrintOptions op;
    const LinhaParametros ecf = parametrosAtuais().ecf;
    // The column is tested before it is read. When it is absent, or when sempreGerenciador is
    // true, usePrintManager keeps the default of PrintOptions.
    if (!sempreGerenciador && ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(rel.document(), op, rel.document().title, this);
}

// Only valores is passed, so the window explains the last search even if the filters were changed
// since. Before any search it works on the initial TotaisPeriodo.
void T_FrmCaixaPer::mostrarDetalhe(cash::DetalheCaixa qual)
{
    cash::mostrarDetalhe(cash::detalhe(qual, valores), this);
}

void T_FrmCaixaPer::spSaldoClick()
{
    T_frmMensagens::Mensagem(
        QStringLiteral("Somente valores em espécie: SaldoInicial + Dinheiro + Cheque + Recebimento "
                       "Dinheiro + Rec. Cheque - sangria - cartão "),
        QLatin1Char('I'), {mbOk});
}

// Has two modes, chosen by resumoEmCurso_. When null, the list is built in rel and previewed; when
// set by resumo, the rows go to that printout and rel is dropped on return.
void T_FrmCaixaPer::imprimirLista(cash::ListaPeriodo lista)
{
    bool porNome = false;
    // The store-credit list asks its order also inside a summary.
    if (lista == cash::ListaPeriodo::Crediario)
        porNome = T_frmMensagens::Mensagem(QStringLiteral("Ordenar por nome ?"), QLatin1Char('Q'), {mbNao, mbSim});
    report::TextReport rel;
    cash::imprimirListaPeriodo(rel, _dm3().ConnecDm3, lista, filtroListas(), valores, cabecalhoListas(), porNome,
                               resumoEmCurso_);
    if (!resumoEmCurso_)
        mostrar(rel);
}

// Follows the same two modes as imprimirLista; resumo calls it last.
void T_FrmCaixaPer::btImpOcorrClick()
{
    report::TextReport rel;
    cash::imprimirOcorrenciasPeriodo(rel, _dm3().ConnecDm3, filtroListas(), cabecalhoListas(), resumoEmCurso_);
    if (!resumoEmCurso_)
        mostrar(rel);
}

// Does not depend on a search: it checks the current dates for open registers itself. The
// refreshed flag stays in the window, so a later totals printout uses it in place of the one from
// the last search. Open registers bring a warning, but the report is still made.
void T_FrmCaixaPer::btnEstornoClick()
{
    caixasencerrados = !cash::caixasAbertosNoPeriodo(_dm3().ConnecDm3, DataInicial->date(), DataFinal->date());
    if (!caixasencerrados && isVisible())
        T_frmMensagens::Mensagem(QStringLiteral("Existem caixas não encerrados no período escolhido !"),
                                 QLatin1Char('I'), {mbOk});
    report::TextReport rel;
    cash::imprimirEstornosPeriodo(rel, _dm3().ConnecDm3, filtroListas(), cabecalhoListas());
    mostrar(rel);
}

void T_FrmCaixaPer::btDescVendaClick()
{
    report::TextReport rel;
    // The total is taken from the box, not from valores. Commas are stripped before parsing, so
    // "1,234.50" is read as 1234.50; text() returns a copy, so the box itself does not change.
    cash::imprimirDescontosVendaPeriodo(rel, _dm3().ConnecDm3, filtroListas(),
                                        Currency::fromString(txtDescontoVenda->text().remove(QLatin1Char(','))),
                                        cabecalhoListas());
    mostrar(rel);
}

void T_FrmCaixaPer::btImpDescontoRecClick()
{
    report::TextReport rel;
    // Reads the receipt discount box in the same way, commas removed, so the total handed over is
    // the one on screen.
    cash::imprimirDescontosRecebimentoPeriodo(rel, _dm3().ConnecDm3, filtroListas(),
                                              Currency::fromString(txtDescontoRec->text().remove(QLatin1Char(','))),
                                              cabecalhoListas());
    mostrar(rel);
}

void T_FrmCaixaPer::SpeedButton5Click()
{
    report::TextReport rel;
    cash::imprimirDavsEncerrados(rel, _dm3().ConnecDm3, filtroListas(), cabecalhoListas());
    // The true argument skips the usargerenciador lookup for this report.
    mostrar(rel, true);
}

void T_FrmCaixaPer::SpeedButton34Click()
{
    T_frmConsDesp f(this);
    const QString op = cbooperador->currentText();
    f.cbooperador->setEditText(op == QLatin1String("Todos") ? QString() : op);
    // Must be set before btImprimirClick, so the expenses window knows the summary when it prints.
    // The printout belongs to resumo and outlives f, so the raw pointer stays valid for the whole
    // call.
    if (resumoEmCurso_) {
        f.MovtoCaixa = QStringLiteral("S");
        f.movimento = resumoEmCurso_;
    }
    f.cbofilial->setEditText(CboFilial->currentText().left(5));
    f.inicio->setDate(DataInicial->date());
    f.final->setDate(DataFinal->date());
    f.btFiltrarClick();
    f.btImprimirClick();
}

void T_FrmCaixaPer::SpeedButton37Click()
{
    // The button was enabled or disabled once, at construction. This test covers a direct call,
    // since calling an empty std::function throws.
    if (!vendasPorProduto)
        return;
    // An empty code stands for every branch. "Todas" gives it through todasFiliais, and a box
    // emptied by CboFilialSelect gives it too, because the first five characters of an empty text
    // are empty.
    const QString filial = todasFiliais() ? QString() : CboFilial->currentText().left(5);
    const QString op = cbooperador->currentText() == QLatin1String("Todos") ? QString() : cbooperador->currentText();
    vendasPorProduto(this, DataInicial->date(), DataFinal->date(), filial, op);
}

// A true answer prints the detailed version and a false one the simple version; the question
// offers no way to cancel.
void T_FrmCaixaPer::SpeedButton1Click()
{
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir relatório detalhado ? "), QLatin1Char('Q'), {mbNao, mbSim}))
        ImprimirDetalhe();
    else
        ImprimirSimples();
}

namespace caixa_per_listas {

// Unlike cabecalhoListas, this heading carries the branch text of the filter and relogio::agora()
// instead of today's date. It takes the window as const, so building a heading cannot alter the
// filters.
cash::CabecalhoTotaisPeriodo cabecalhoTotais(const T_FrmCaixaPer& f)
{
    cash::CabecalhoTotaisPeriodo cab;
    cab.fantasia = cash::fantasiaDaFilial(_dm3().ConnecDm3, glb_filial);
    cab.emitente = glb_operador;
    cab.filial = f.CboFilial->currentText();
    cab.operador = f.cbooperador->currentText();
    cab.inicio = f.DataInicial->date();
    cab.fim = f.DataFinal->date();
    cab.agora = relogio::agora();
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    return cab;
}

} // namespace caixa_per_listas

void T_FrmCaixaPer::ImprimirSimples()
{
    report::TextReport rel;
    // Works on a copy so that the flag can be replaced without touching valores. The window's own
    // flag wins because btnEstornoClick may have refreshed it after the search.
    cash::TotaisPeriodo t = valores;
    t.caixasencerrados = caixasencerrados;
    cash::imprimirPeriodoSimples(rel, t, caixa_per_listas::cabecalhoTotais(*this));
    mostrar(rel);
}

void T_FrmCaixaPer::ImprimirDetalhe()
{
    report::TextReport rel;
    cash::TotaisPeriodo t = valores;
    // Same replacement as in ImprimirSimples, so both versions report the same state of the
    // registers.
    t.caixasencerrados = caixasencerrados;
    cash::imprimirPeriodoDetalhe(rel, t, caixa_per_listas::cabecalhoTotais(*this));
    mostrar(rel);
}

// Works in two stages. First the rows are collected in mov: opening balance, other income, the
// five payment lists, expenses and occurrences. Then one printout is made from them, synthetic or
// analytic. The first two come from the box texts and the rest from the list methods, so both the
// last search and the current filters affect the result.
void T_FrmCaixaPer::resumo(bool sintetico)
{
    T_frmMovimentoDiarioCaixa mov;
    // Limpar runs for both kinds of summary and before the first row is added; LimparSint is an
    // extra step for the synthetic one.
    mov.Limpar();
    if (sintetico)
        mov.LimparSint();
    mov.fantasia = cash::fantasiaDaFilial(_dm3().ConnecDm3, glb_filial);
    mov.operador = glb_operador;
    {
        // The lists feed this printout until the rows are collected, whatever ends the collection.
        resumoEmCurso_ = &mov;
        // Lives in the inner block, so the pointer is cleared before mov is printed and long
        // before mov is destroyed. Left set, it would dangle, and the next list button would write
        // into a dead object instead of opening a preview.
        caixa_per_listas::Repor repor{resumoEmCurso_};
        Matriz saldo;
        saldo.Documento = QStringLiteral("*");
        saldo.Historico = QStringLiteral("SALDO INICIAL");
        // Commas are removed before parsing, so "1,000.00" becomes 1000.00. This row is added even
        // when the balance is zero.
        saldo.Entrada = Currency::fromString(txtSaldoInicial->text().remove(QLatin1Char(',')));
        saldo.Origem = QStringLiteral("SALDO INICIAL");
        mov.adicionar(saldo);
        const Currency outras = Currency::fromString(txtOutrasReceitas->text().remove(QLatin1Char(',')));
        // Zero or negative other income adds no row, unlike the opening balance above.
        if (outras > Currency()) {
            Matriz m;
            m.Documento = QStringLiteral("*");
            m.Historico = QStringLiteral("OUTRAS RECEITAS");
            m.Entrada = outras;
            m.Origem = QStringLiteral("OUTRAS RECEITAS");
            mov.adicionar(m);
        }
        // With resumoEmCurso_ set, these calls append rows and open no preview. The Crediario call
        // still asks for its order, so the summary waits there for an answer.
        imprimirLista(cash::ListaPeriodo::Dinheiro);
        imprimirLista(cash::ListaPeriodo::Cheque);
        imprimirLista(cash::ListaPeriodo::Cartao);
        imprimirLista(cash::ListaPeriodo::Crediario);
        imprimirLista(cash::ListaPeriodo::Recebimentos);
        // The expenses get the same printout through the movimento field that SpeedButton34Click
        // fills, so this call too must stay inside the block.
        SpeedButton34Click();
        btImpOcorrClick();
    }
    mov.titulorelatorio = QStringLiteral("Período: ") + DataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" até ") + DataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    // Created after the block has ended, when every row is already in mov; the lists used report
    // objects of their own.
    report::TextReport rel(136);
    if (sintetico)
        cash::imprimirMovimentoSintetico(rel, mov);
    else
        cash::imprimirMovimento(rel, mov);
    mostrar(rel);
}

void T_FrmCaixaPer::SpeedButton2Click()
{
    resumo(false);
}

void T_FrmCaixaPer::SpeedButton3Click()
{
    resumo(true);
}
