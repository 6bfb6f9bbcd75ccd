/*
 * Shows the totals of a cash register, or of a wider scope, and prints them in several forms.
 * FormCreate derives the scope from the session and tiporel_, computes the summary into r_ and
 * fills the boxes; it runs in the constructor and again after each action that may change the
 * figures. The print and detail methods read that same r_ and escopo_, so paper and screen start
 * from one calculation. Each report goes into a report::TextReport and then to the preview through
 * rel_caixa_ui::mostrar. The occurrence panel records a surplus or shortage with a text and then
 * recalculates.
 */
#include "cash/screens/T_FrmRelCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/screens/CamposValores.h"
#include "cash/screens/ImpressaoMovimento.h"
#include "cash/screens/T_frmConsDesp.h"
#include "cash/screens/JanelaDetalhe.h"
#include "cash/screens/ListasCaixa.h"
#include "cash/MovimentoCaixa.h"
#include "cash/Ocorrencia.h"
#include "cash/screens/RelatorioCaixa.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/GlobaisCaixa.h"
#include "core/Sessao.h"
#include "core/Parametros.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rel_caixa_ui {

using cash::campos::caixaValor;
using cash::campos::dinheiro;

} // namespace rel_caixa_ui

// Builds all widgets and connections first and calls FormCreate last, because that call writes
// into the boxes and can disable buttons created here.
T_FrmRelCaixa::T_FrmRelCaixa(const QString& Tiporel, QWidget* parent) : ui::Form(parent), tiporel_(Tiporel)
{
    using namespace rel_caixa_ui;
    setWindowTitle(QStringLiteral("Relatório de caixa"));
    setWindowFlag(Qt::Tool);
    lblTitulo = new QLabel(QStringLiteral("Relatório de caixa"), this);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);
    Label10 = new QLabel(QStringLiteral("operador"), this);
    Label74 = new QLabel(this);
    lblconcluido = new QLabel(QStringLiteral("Existem documentos não concluídos !"), this);
    lblconcluido->setStyleSheet(QStringLiteral("color: red"));
    lblconcluido->hide();
    lblconcluido->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click on this warning is caught in eventFilter.
    lblconcluido->installEventFilter(this);

    auto* gbCaixa = new QGroupBox(QStringLiteral("Valores do caixa"), this);
    auto* g1 = new QGridLayout(gbCaixa);
    txtSaldoInicial = caixaValor(gbCaixa, g1, 0, QStringLiteral("Saldo Inicial (+):"));
    txtDinheiro = caixaValor(gbCaixa, g1, 1, QStringLiteral("Dinheiro (+):"));
    txtcheque = caixaValor(gbCaixa, g1, 2, QStringLiteral("Cheque (+):"));
    txtCartao = caixaValor(gbCaixa, g1, 3, QStringLiteral("Cartão(+) :"));
    txtTicket = caixaValor(gbCaixa, g1, 4, QStringLiteral("Ticket (+):"));
    txtCrediario = caixaValor(gbCaixa, g1, 5, QStringLiteral("Crediário :"));
    txtRecebimento = caixaValor(gbCaixa, g1, 6, QStringLiteral("Recebimento (+) :"));
    txtSangria = caixaValor(gbCaixa, g1, 7, QStringLiteral("Sangria(-) :"));
    txtSobraFalta = caixaValor(gbCaixa, g1, 8, QStringLiteral("sobra/falta :"));
    txtOutrasReceitas = caixaValor(gbCaixa, g1, 9, QStringLiteral("Out. Receitas (+):"));
    txtSaldo = caixaValor(gbCaixa, g1, 10, QStringLiteral("Saldo (=):"));
    g1->addWidget(new QLabel(QStringLiteral("Saldo Liquído:"), gbCaixa), 11, 0);
    lblSaldoLiq = new QLabel(gbCaixa);
    lblSaldoLiq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g1->addWidget(lblSaldoLiq, 11, 1);
    // In this grid the captions are in column 0, the buttons that act on a value in column 2, and
    // the detail buttons in column 3. Row 7 uses column 3 for the withdrawals report, which is why
    // the detail table below has no entry for it.
    SpeedButton26 = new QPushButton(QStringLiteral("?"), gbCaixa);
    g1->addWidget(SpeedButton26, 11, 2);
    SpeedButton7 = new QPushButton(QStringLiteral("+"), gbCaixa);
    SpeedButton7->setToolTip(QStringLiteral("Adicionar suprimento"));
    g1->addWidget(SpeedButton7, 0, 2);
    SpeedButton8 = new QPushButton(QStringLiteral("..."), gbCaixa);
    SpeedButton8->setToolTip(QStringLiteral("Consultar sangrias"));
    g1->addWidget(SpeedButton8, 7, 2);
    SpeedButton2 = new QPushButton(QStringLiteral("Sangrias"), gbCaixa);
    SpeedButton2->setToolTip(QStringLiteral("Imprimir / visualizar\r\nlista de documentos..."));
    g1->addWidget(SpeedButton2, 7, 3);

    auto* gbVendas = new QGroupBox(QStringLiteral("Informações de vendas"), this);
    auto* g2 = new QGridLayout(gbVendas);
    txtTotalVendas = caixaValor(gbVendas, g2, 0, QStringLiteral("Total de vendas\nlíquida :"));
    // The day's sales by product; enabled when the program installed that report.
    SpeedButton23 = new QPushButton(QStringLiteral("..."), gbVendas);
    SpeedButton23->setObjectName(QStringLiteral("SpeedButton23"));
    SpeedButton23->setToolTip(QStringLiteral("Imprimir / visualizar\r\nlista de documentos..."));
    SpeedButton23->setFixedWidth(28);
    // Tested once: vendasPorProduto must be installed before the window is created, or the button
    // stays disabled.
    SpeedButton23->setEnabled(static_cast<bool>(vendasPorProduto));
    g2->addWidget(SpeedButton23, 0, 2);
    txtJurosRecebidos = caixaValor(gbVendas, g2, 1, QStringLiteral("Juros Recebidos :"));
    txtDevolucoes = caixaValor(gbVendas, g2, 2, QStringLiteral("Devolucoes :"));
    txtRenegociacoes = caixaValor(gbVendas, g2, 3, QStringLiteral("Renegociação :"));
    txtPerdao = caixaValor(gbVendas, g2, 4, QStringLiteral("Perdão :"));
    txtDescontoVenda = caixaValor(gbVendas, g2, 5, QStringLiteral("Desc. Total Cupom:"));
    txtDescontoRec = caixaValor(gbVendas, g2, 6, QStringLiteral("Desc. Recebimento :"));
    txtQtdCupons = caixaValor(gbVendas, g2, 7, QStringLiteral("Qtd. Cupons :"));
    txtMediaCupons = caixaValor(gbVendas, g2, 8, QStringLiteral("Média Cupons :"));

    pnlOcorrencia = new QFrame(this);
    pnlOcorrencia->setFrameShape(QFrame::Box);
    auto* lo = new QGridLayout(pnlOcorrencia);
    lo->addWidget(new QLabel(QStringLiteral("Digite sua ocorrência !"), pnlOcorrencia), 0, 0, 1, 4);
    Memo1 = new QPlainTextEdit(pnlOcorrencia);
    Memo1->setToolTip(QStringLiteral("Máximo 150 caracteres"));
    lo->addWidget(Memo1, 1, 0, 1, 4);
    txtsobra = new QLineEdit(QStringLiteral("0.00"), pnlOcorrencia);
    txtFalta = new QLineEdit(QStringLiteral("0.00"), pnlOcorrencia);
    // Both boxes hold amounts as text; the exit handlers and bitocorClick parse them back with
    // Currency::fromString.
    ui::Form::makeAmountField(txtsobra);
    ui::Form::makeAmountField(txtFalta);
    lo->addWidget(new QLabel(QStringLiteral("Sobra :"), pnlOcorrencia), 2, 0);
    lo->addWidget(txtsobra, 2, 1);
    lo->addWidget(new QLabel(QStringLiteral("Falta :"), pnlOcorrencia), 2, 2);
    lo->addWidget(txtFalta, 2, 3);
    bitocor = new QPushButton(QStringLiteral("&OK"), pnlOcorrencia);
    bitcancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlOcorrencia);
    lo->addWidget(bitocor, 3, 2);
    lo->addWidget(bitcancelar, 3, 3);
    // Hidden until bitOcorrenciaClick opens it; bitocorClick and bitcancelarClick hide it again.
    pnlOcorrencia->hide();

    SpeedButton1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    bitOcorrencia = new QPushButton(QStringLiteral("&Ocorrência"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    btdocumento = new QPushButton(QStringLiteral("&Documentos"), this);
    // The document list is another subsystem's window; without it there is nothing to show.
    btdocumento->setEnabled(bool(listaDocumentos));
    bitencerrar = new QPushButton(QStringLiteral("&Fechar caixa"), this);
    pnlAguarde = new QLabel(QStringLiteral("Aguarde fechando..."), this);
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->setFrameShape(QFrame::Box);
    pnlAguarde->hide();
    SpeedButton3 = new QPushButton(QStringLiteral("Movimento analítico"), this);
    SpeedButton25 = new QPushButton(QStringLiteral("Movimento sintético"), this);

    auto* ll = new QHBoxLayout;
    // The position in this table is the value imprimirLista casts to cash::ListaCaixa, so the
    // order must follow that enum. "Dinheiro" sends 0, "Recebimentos" 4 and "Estornos" 8;
    // inserting a button in the middle would make the later ones print the wrong list.
    const std::pair<QPushButton**, QString> listas[] = {
        {&SpeedButton4, QStringLiteral("Dinheiro")},       {&SpeedButton6, QStringLiteral("Cheques")},
        {&SpeedButton22, QStringLiteral("Cartões")},       {&SpeedButton21, QStringLiteral("Crediário")},
        {&SpeedButton20, QStringLiteral("Recebimentos")},  {&SpeedButton19, QStringLiteral("Devoluções")},
        {&SpeedButton18, QStringLiteral("Renegociações")}, {&SpeedButton17, QStringLiteral("Perdões")},
        {&btnEstorno, QStringLiteral("Estornos")}};
    int indice = 0;
    for (const auto& [botao, legenda] : listas) {
        *botao = new QPushButton(legenda, this);
        (*botao)->setToolTip(QStringLiteral("Imprimir / visualizar\r\nlista de documentos..."));
        ll->addWidget(*botao);
        // The index is captured by value. A reference would leave the buttons reading a local
        // variable that no longer exists after the constructor.
        connect(*botao, &QPushButton::clicked, this, [this, indice] { imprimirLista(indice); });
        ++indice;
    }
    btImpOcorr = new QPushButton(QStringLiteral("Ocorrências"), this);
    ll->addWidget(btImpOcorr);
    connect(btImpOcorr, &QPushButton::clicked, this, &T_FrmRelCaixa::btImpOcorrClick);
    btDescVenda = new QPushButton(QStringLiteral("Desc. vendas"), this);
    btDescRec = new QPushButton(QStringLiteral("Desc. receb."), this);
    ll->addWidget(btDescVenda);
    ll->addWidget(btDescRec);
    connect(btDescVenda, &QPushButton::clicked, this, &T_FrmRelCaixa::btDescVendaClick);
    connect(btDescRec, &QPushButton::clicked, this, &T_FrmRelCaixa::btDescRecClick);

    // "ver detalhes..." beside the values they split.
    const std::pair<QGridLayout*, std::pair<int, cash::DetalheCaixa>> detalhes[] = {
        {g1, {0, cash::DetalheCaixa::Saldo}},       {g1, {1, cash::DetalheCaixa::Entradas}},
        {g1, {2, cash::DetalheCaixa::Cheques}},     {g1, {3, cash::DetalheCaixa::Cartao}},
        {g1, {5, cash::DetalheCaixa::Crediario}},   {g1, {6, cash::DetalheCaixa::Recebimento}},
        {g2, {0, cash::DetalheCaixa::TotalVendas}}, {g2, {1, cash::DetalheCaixa::JurosRecebidos}},
        {g2, {2, cash::DetalheCaixa::Devolucoes}},  {g2, {3, cash::DetalheCaixa::Renegociacoes}},
        {g2, {4, cash::DetalheCaixa::Perdao}},      {g2, {6, cash::DetalheCaixa::DescontosRecebimento}}};
    // pos.first is the grid row and pos.second the detail to open. The entry {g1, {5, Crediario}}
    // puts a button in row 5, column 3, beside txtCrediario. Rows without an entry get no detail
    // button.
    for (const auto& [grade, pos] : detalhes) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setToolTip(QStringLiteral("ver detalhes..."));
        grade->addWidget(b, pos.first, 3);
        // Copied to a plain int because mostrarDetalhe takes one, and because a local can be
        // captured where a structured binding may not be.
        const int qual = int(pos.second);
        connect(b, &QPushButton::clicked, this, [this, qual] { mostrarDetalhe(qual); });
    }

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    auto* lc = new QHBoxLayout;
    lc->addWidget(Label10);
    lc->addWidget(Label74);
    lc->addWidget(lblconcluido);
    l->addLayout(lc);
    auto* lg = new QHBoxLayout;
    lg->addWidget(gbCaixa);
    lg->addWidget(gbVendas);
    l->addLayout(lg);
    l->addLayout(ll);
    l->addWidget(pnlOcorrencia);
    auto* lb = new QHBoxLayout;
    lb->addWidget(SpeedButton1);
    lb->addWidget(bitOcorrencia);
    lb->addWidget(btdocumento);
    lb->addWidget(SpeedButton3);
    lb->addWidget(SpeedButton25);
    lb->addStretch();
    lb->addWidget(bitencerrar);
    lb->addWidget(btSair);
    l->addWidget(pnlAguarde);
    l->addLayout(lb);

    connect(SpeedButton1, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton1Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton8Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton2Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton23Click);
    connect(SpeedButton26, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton26Click);
    connect(bitOcorrencia, &QPushButton::clicked, this, &T_FrmRelCaixa::bitOcorrenciaClick);
    connect(btdocumento, &QPushButton::clicked, this, &T_FrmRelCaixa::btdocumentoClick);
    connect(txtsobra, &QLineEdit::editingFinished, this, &T_FrmRelCaixa::txtsobraExit);
    connect(txtFalta, &QLineEdit::editingFinished, this, &T_FrmRelCaixa::txtFaltaExit);
    connect(bitocor, &QPushButton::clicked, this, &T_FrmRelCaixa::bitocorClick);
    connect(bitcancelar, &QPushButton::clicked, this, &T_FrmRelCaixa::bitcancelarClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton3Click);
    connect(SpeedButton25, &QPushButton::clicked, this, &T_FrmRelCaixa::SpeedButton25Click);
    connect(btSair, &QPushButton::clicked, this, &T_FrmRelCaixa::btSairClick);
    connect(bitencerrar, &QPushButton::clicked, this, &T_FrmRelCaixa::BitEncerrarClick);

    // Must come after the widgets exist and before the next statement, which reads the escopo_ set
    // by this call.
    FormCreate();
    // Only one operator's register can be closed.
    bitencerrar->setVisible(escopo_.tipo == cash::TipoEscopo::Operador);
}

// Recalculates everything the window shows. It can be called repeatedly: the flags are reset and
// the scope is rebuilt from the current session each time. The documents, supply, withdrawal and
// occurrence handlers end with it, so their changes appear at once.
void T_FrmRelCaixa::FormCreate()
{
    confirmar = true;
    erroNaSoma = false;
    escopo_ = cash::EscopoCaixa::daSessao(sessaoAtual(), tiporel_);
    const bool porOperador = escopo_.tipo == cash::TipoEscopo::Operador;
    Connection& c = _dm3().ConnecDm3;
    try {
        // The occurrence text belongs to one operator's register, so in other scopes the
        // occurrence and document buttons are disabled and Memo1 is left alone.
        if (porOperador) {
            Label10->setText(QStringLiteral("OPERADOR: ") + glb_operador);
            Memo1->setPlainText(cash::ocorrenciaDoCaixa(c, glb_operador, glb_filial));
        } else {
            bitOcorrencia->setEnabled(false);
            btdocumento->setEnabled(false);
        }
        // If this throws, the assignment does not happen: r_, data and abertura keep their earlier
        // contents, and erroNaSoma tells that they are not the result of this run.
        r_ = cash::calcularResumo(c, escopo_, cash::glb_filtroDepartamento);
        data = r_.data;
        abertura = r_.abertura;
        preencher();
    } catch (const DbError& erro) {
        erroNaSoma = true;
        mensagem = QStringLiteral("Erro obtendo soma do caixa. Tente novamente !") + db::textoAoOperador(erro);
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
        // Without a valid sum, neither an occurrence nor the main report may be started from this
        // window.
        bitOcorrencia->setEnabled(false);
        SpeedButton1->setEnabled(false);
    }
}

// Copies r_ to the boxes and shows or hides the unfinished-documents warning. It reads no
// database, so it must follow calcularResumo.
void T_FrmRelCaixa::preencher()
{
    cash::campos::preencherValores(*this, r_, r_.saldo, r_.QtdCupons);
    lblconcluido->setVisible(r_.documentosNaoConcluidos);
}

void T_FrmRelCaixa::primeiraExibicao()
{
    FormShow();
}

// Completes the window with what FormCreate has calculated: the title with the day, the cash
// balance and the opening time.
void T_FrmRelCaixa::FormShow()
{
    // The same right locks the two amount boxes in bitOcorrenciaClick. An operator without it can
    // open the panel and read the occurrence, but cannot save.
    if (!acesso::temDireito(QStringLiteral("rotsobrafalta")))
        bitocor->setEnabled(false);
    // An invalid date means that the summary found no movement, and the title says so instead of
    // showing an empty date.
    const QDate d = r_.data;
    lblTitulo->setText(d.isValid() ? QStringLiteral("Relatório de caixa   ") + d.toString(QStringLiteral("dd/MM/yyyy"))
                                   : QStringLiteral("Relatório de caixa  sem movimento"));
    txtSaldo->setText(rel_caixa_ui::dinheiro(r_.saldoCaixa));
    // An empty opening time is shown as 00:00:00.
    Label74->setText(QStringLiteral("Abertura: ") + (abertura.isEmpty() ? QStringLiteral("00:00:00") : abertura));
}

void T_FrmRelCaixa::SpeedButton26Click()
{
    T_frmMensagens::Mensagem(
        QStringLiteral("Somente valores em espécie: SaldoInicial + Dinheiro + Cheque + Recebimento "
                       "Dinheiro + Rec. Cheque - sangria - cartao "),
        QLatin1Char('I'), {mbOk});
}

// Reacts to the release of the button, as a push button does. Returning true consumes the event;
// everything else goes on to the base class.
bool T_FrmRelCaixa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblconcluido && event->type() == QEvent::MouseButtonRelease) {
        lblconcluidoClick();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void T_FrmRelCaixa::btdocumentoClick()
{
    // The enabled state is tested as well because lblconcluidoClick comes here without passing
    // through the button, and a label click would otherwise open the list in a scope where
    // FormCreate disabled it.
    if (!listaDocumentos || !btdocumento->isEnabled())
        return;
    // The last argument tells the list whether the unfinished-documents warning is showing.
    // FormCreate then reads everything again, since documents may have been finished there.
    listaDocumentos(this, true, lblconcluido->isVisible());
    FormCreate();
}

void T_FrmRelCaixa::lblconcluidoClick()
{
    btdocumentoClick();
}

void T_FrmRelCaixa::SpeedButton7Click()
{
    // A supply can be added just while the register is open; with any other state the click does
    // nothing.
    if (glb_caixaAberto != 1)
        return;
    {
        T_FrmAberCaixa f(this);
        // These settings must precede showModal: the window opens for a supply on a register
        // already open, not for starting a new one.
        f.Iniciar = false;
        f.chksup->setChecked(true);
        f.setWindowTitle(QStringLiteral("Alterar Saldo ou Adcionar Suprimento "));
        f.showModal();
    }
    FormCreate();
}

void T_FrmRelCaixa::SpeedButton8Click()
{
    if (glb_caixaAberto != 1)
        return;
    {
        // The query is limited to this operator and branch before it is shown. The block destroys
        // it before FormCreate recalculates the totals.
        T_frmConsDesp f(this);
        f.definirOperador(glb_operador);
        f.definirFilial(glb_filial);
        f.showModal();
    }
    FormCreate();
}

void T_FrmRelCaixa::SpeedButton2Click()
{
    // The day's withdrawals of this operator and branch, printed without showing the query.
    T_frmConsDesp f(this);
    f.definirOperador(glb_operador);
    f.definirFilial(glb_filial);
    // The same date at both ends makes a one-day interval. The fields must be set before
    // btFiltrarClick, which has to run before btImprimirClick so that the filtered rows are what
    // gets printed. Nothing is changed, so there is no recalculation.
    f.inicio->setDate(glb_data);
    f.final->setDate(glb_data);
    f.sangria = QStringLiteral("S");
    f.btFiltrarClick();
    f.btImprimirClick();
}

// Up to three questions decide the output. With ECF model '1', a yes prints there and then asks
// whether to print on the ordinary printer too; a no to that ends here. A no to the first
// question, or another model, goes straight to the choice between the detailed and the simple
// report.
void T_FrmRelCaixa::SpeedButton1Click()
{
    if (cash::modeloEcfCaixa(parametrosAtuais().ecf) == QLatin1Char('1') &&
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir para ECF ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        cash::CabecalhoCaixa cab =
            cash::cabecalhoCaixa(_dm3().ConnecDm3, sessaoAtual(), escopo_.tipo, r_, glb_titulo, glb_versao);
        // cabecalhoCaixa is not given the window's fechamento, so it is copied into the header
        // afterwards. ImprimirSimples and ImprimirDetalhe do the same.
        cab.fechamento = fechamento;
        // Where the program installed no such operation, this step is passed over and the ordinary
        // printer is still offered.
        if (cash::operacoesEcf().relatorioGerencial)
            cash::operacoesEcf().relatorioGerencial(cash::textosGerencial(r_, cab));
        if (!T_frmMensagens::Mensagem(QStringLiteral("Imprimir relatório para impressora não-fiscal ?"),
                                      QLatin1Char('Q'), {mbSim, mbNao}))
            return;
    }
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir relatório detalhado ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        ImprimirDetalhe();
    else
        ImprimirSimples();
}

namespace rel_caixa_ui {

// Common end of the reports of this window: opens the preview with pai as its parent.
void mostrar(const report::TextReport& rel, QWidget* pai)
{
    report::PrintOptions op;
    const LinhaParametros ecf = parametrosAtuais().ecf;
    // The setting is read only if the parameter row has that column; otherwise the default of
    // PrintOptions stays in force.
    if (ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(rel.document(), op, QStringLiteral("Preview - Relatório de Caixa"), pai);
}

} // namespace rel_caixa_ui

// Prints the summary held in r_ without recalculating it, so the figures are those of the last
// FormCreate.
void T_FrmRelCaixa::ImprimirSimples()
{
    cash::CabecalhoCaixa cab =
        cash::cabecalhoCaixa(_dm3().ConnecDm3, sessaoAtual(), escopo_.tipo, r_, glb_titulo, glb_versao);
    cab.fechamento = fechamento;
    report::TextReport rel;
    cash::imprimirSimples(rel, r_, cab);
    rel_caixa_ui::mostrar(rel, this);
}

void T_FrmRelCaixa::ImprimirDetalhe()
{
    cash::CabecalhoCaixa cab =
        cash::cabecalhoCaixa(_dm3().ConnecDm3, sessaoAtual(), escopo_.tipo, r_, glb_titulo, glb_versao);
    cab.fechamento = fechamento;
    report::TextReport rel;
    // The relvendas right is passed to the report, which receives it as a flag instead of being
    // refused altogether. mostrarDetalhe hands over the same flag.
    cash::imprimirDetalhe(rel, r_, cab, acesso::temDireito(QStringLiteral("relvendas")));
    rel_caixa_ui::mostrar(rel, this);
}

// Opens the panel with the current difference already placed by its sign: -5.00 goes to txtFalta
// with its minus sign and 5.00 goes to txtsobra, while the other box stays at 0.00. A zero
// difference leaves both at 0.00.
void T_FrmRelCaixa::bitOcorrenciaClick()
{
    txtsobra->setText(QStringLiteral("0.00"));
    txtFalta->setText(QStringLiteral("0.00"));
    if (r_.diferenca < Currency())
        txtFalta->setText(r_.diferenca.format(u"##0.00"));
    else if (r_.diferenca > Currency())
        txtsobra->setText(r_.diferenca.format(u"##0.00"));
    // Also enables txtFalta again after txtsobraExit has locked it, provided the operator has the
    // right.
    const bool podeAlterar = acesso::temDireito(QStringLiteral("rotsobrafalta"));
    txtsobra->setEnabled(podeAlterar);
    txtFalta->setEnabled(podeAlterar);
    pnlOcorrencia->show();
    Memo1->setFocus();
}

// Surplus and shortage exclude each other: a surplus other than zero clears the shortage and locks
// its box until the panel is opened again.
void T_FrmRelCaixa::txtsobraExit()
{
    if (!Currency::fromString(txtsobra->text()).isZero()) {
        txtFalta->setText(QStringLiteral("0.00"));
        txtFalta->setEnabled(false);
    }
}

void T_FrmRelCaixa::txtFaltaExit()
{
    const Currency sobra = Currency::fromString(txtsobra->text());
    Currency falta = Currency::fromString(txtFalta->text());
    // Must be tested before the sign is turned, since it looks for a shortage typed as a positive
    // number. With a surplus of 10 and a shortage of 5, the surplus goes back to 0.00 and the
    // shortage wins.
    if (sobra > Currency() && falta > Currency())
        txtsobra->setText(QStringLiteral("0.00"));
    // A shortage is kept as a negative amount: typing 5 gives -5.00. A value already negative is
    // left as it is, so leaving the box twice does not turn the sign back.
    if (falta > Currency())
        falta = -falta;
    txtFalta->setText(falta.format(u"##0.00"));
}

// Reduces the two boxes to one signed difference and saves it with the text for the session's
// operator and branch. FormCreate then reloads both, so the panel next opens with the stored
// values.
void T_FrmRelCaixa::bitocorClick()
{
    const Currency dif =
        cash::diferencaDasCaixas(Currency::fromString(txtsobra->text()), Currency::fromString(txtFalta->text()));
    pnlOcorrencia->hide();
    cash::gravarOcorrencia(_dm3().ConnecDm3, glb_operador, glb_filial, Memo1->toPlainText(), dif);
    FormCreate();
}

// Saves nothing. The amount boxes are filled afresh at the next opening, while Memo1 keeps the
// typed text until FormCreate reloads it.
void T_FrmRelCaixa::bitcancelarClick()
{
    pnlOcorrencia->hide();
}

namespace rel_caixa_ui {

// Shared by the analytic and the synthetic report: both are built from the same data, and
// sintetico selects just the layout. It is a free function, so it reaches the scope and the
// summary through the form's escopo() and valores().
void imprimirMovimento(T_FrmRelCaixa& f, bool sintetico)
{
    T_frmMovimentoDiarioCaixa mov;
    // Both parts are emptied before montarMovimento fills them, whichever of the two will be
    // printed.
    mov.Limpar();
    mov.LimparSint();
    const cash::CabecalhoCaixa cab =
        cash::cabecalhoCaixa(_dm3().ConnecDm3, sessaoAtual(), f.escopo().tipo, f.valores(), glb_titulo, glb_versao);
    mov.fantasia = cab.fantasia;
    mov.operador = glb_operador;
    cash::montarMovimento(_dm3().ConnecDm3, f.escopo(), f.valores(), mov, cash::glb_filtroDepartamento);
    // The title carries the computer's current date, not the date of the summary in r_.
    mov.titulorelatorio = QStringLiteral("Data : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    report::TextReport rel(136);
    if (sintetico)
        cash::imprimirMovimentoSintetico(rel, mov);
    else
        cash::imprimirMovimento(rel, mov);
    mostrar(rel, &f);
}

} // namespace rel_caixa_ui

void T_FrmRelCaixa::SpeedButton3Click()
{
    rel_caixa_ui::imprimirMovimento(*this, false);
}

void T_FrmRelCaixa::SpeedButton25Click()
{
    rel_caixa_ui::imprimirMovimento(*this, true);
}

namespace rel_caixa_ui {

// Small header for the list reports. It takes the trade name from the full register header and
// adds the session's operator and the computer's current date. The braces fill the struct by
// position, so the order of the three values matters.
cash::CabecalhoLista cabecalhoLista(const T_FrmRelCaixa& f)
{
    const cash::CabecalhoCaixa cab =
        cash::cabecalhoCaixa(_dm3().ConnecDm3, sessaoAtual(), f.escopo().tipo, f.valores(), glb_titulo, glb_versao);
    return {cab.fantasia, glb_operador, QDate::currentDate()};
}

} // namespace rel_caixa_ui

// The cast is not range-checked: lista must be a value of cash::ListaCaixa, which the button table
// in the constructor provides with 0 to 8.
void T_FrmRelCaixa::imprimirLista(int lista)
{
    report::TextReport rel;
    cash::imprimirLista(rel, _dm3().ConnecDm3, static_cast<cash::ListaCaixa>(lista), escopo_, r_,
                        rel_caixa_ui::cabecalhoLista(*this));
    rel_caixa_ui::mostrar(rel, this);
}

// Depends on the scope alone; unlike the other lists it is not given the summary.
void T_FrmRelCaixa::btImpOcorrClick()
{
    report::TextReport rel;
    cash::imprimirOcorrencias(rel, _dm3().ConnecDm3, escopo_, rel_caixa_ui::cabecalhoLista(*this));
    rel_caixa_ui::mostrar(rel, this);
}

// Selected by branch and summary, with no operator passed, whereas btDescRecClick passes the
// operator as well.
void T_FrmRelCaixa::btDescVendaClick()
{
    report::TextReport rel;
    cash::imprimirDescontosVenda(rel, _dm3().ConnecDm3, glb_filial, r_, rel_caixa_ui::cabecalhoLista(*this));
    rel_caixa_ui::mostrar(rel, this);
}

void T_FrmRelCaixa::btDescRecClick()
{
    report::TextReport rel;
    cash::imprimirDescontosRecebimento(rel, _dm3().ConnecDm3, glb_operador, glb_filial, r_,
                                       rel_caixa_ui::cabecalhoLista(*this));
    rel_caixa_ui::mostrar(rel, this);
}

// qual comes from the detail table of the constructor and must be a value of cash::DetalheCaixa.
// The split is made from r_, so no query is run from here and it agrees with the boxes on screen.
void T_FrmRelCaixa::mostrarDetalhe(int qual)
{
    cash::mostrarDetalhe(
        cash::detalhe(static_cast<cash::DetalheCaixa>(qual), r_, acesso::temDireito(QStringLiteral("relvendas"))),
        this);
}

// The test guards against calling an empty std::function, which would throw. The report is asked
// for glb_data, the session's day, and not for the date of the summary.
void T_FrmRelCaixa::SpeedButton23Click()
{
    if (vendasPorProduto)
        vendasPorProduto(this, glb_data);
}
