// The store-credit panel of the payment screen ("Venda no crediário"): the customer picked from the
// list and checked (deactivated, restrictive situation, credit exceeded, overdue instalments, each
// released by a supervisor), the dependant, the first due date, the count and the interval, and one
// work row of caixas per instalment ("CR", or "CH" when the credit-sale posting drives the confirmation
// with cheques). The confirmation btConfirmaCRClick also runs without the screen being shown.

#include "pos/screens/T_PDV3.h"

#include "core/ConsultasFiscais.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/Som.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/CreditoCliente.h"
#include "pos/ParcelasPagamento.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "pos/screens/CamposPainel.h"
#include "pos/screens/GlobaisVenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QDate dataDoCampoCR(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool numeroInteiroCR(const QString& s)
{
    bool ok = false;
    s.trimmed().toLongLong(&ok);
    return ok && !s.trimmed().isEmpty();
}

} // namespace

void T_PDV3::criarPainelCrediario()
{
    PnlCR = new QGroupBox(QStringLiteral("Venda no crediário"), this);
    PnlCR->setObjectName(QStringLiteral("PnlCR"));
    auto* g = new QGridLayout(PnlCR);
    txtnomecliente = pos::campoMaiusculas(PnlCR, "txtnomecliente", 50);
    DataVenc = pos::campoData(PnlCR, "DataVenc");
    Edit14 = pos::campoInteiro(PnlCR, "Edit14", QStringLiteral("1"), 2);
    intervalocr = pos::campoInteiro(PnlCR, "intervalocr", QStringLiteral("30"), 3);
    btConfirmaCR = ui::Form::botaoNomeado(PnlCR, "btConfirmaCR", QStringLiteral("&OK"));
    BitCancelaCR = ui::Form::botaoNomeado(PnlCR, "BitCancelaCR", QStringLiteral("&Cancelar"));
    BtAlterarVencCR = ui::Form::botaoNomeado(PnlCR, "BtAlterarVencCR", QStringLiteral("Editar valores"));
    const auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(PnlCR);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label36 = rotulo("Label36");
    Label39 = rotulo("Label39");
    Label40 = rotulo("Label40");
    Label43 = rotulo("Label43");
    Label61 = rotulo("Label61");
    Label35 = rotulo("Label35");
    Label37 = rotulo("Label37");
    Label38 = rotulo("Label38");
    lblVencimentoCR = rotulo("lblVencimentoCR");
    lblVencimentoCR->setStyleSheet(QStringLiteral("color: blue"));
    // Over two lines beside the interval rather than widening the panel.
    lblVencimentoCR->setWordWrap(true);
    auto* dados = new QGroupBox(QStringLiteral("Dados do Cliente"), PnlCR);
    auto* gd = new QGridLayout(dados);
    gd->addWidget(Label36, 0, 0);
    gd->addWidget(Label39, 1, 0);
    gd->addWidget(Label40, 2, 0);
    gd->addWidget(Label43, 3, 0);
    const auto texto = [this](const char* t) { return new QLabel(QString::fromUtf8(t), PnlCR); };
    g->addWidget(texto("Cliente:"), 0, 0);
    g->addWidget(txtnomecliente, 0, 1, 1, 3);
    g->addWidget(dados, 1, 0, 1, 4);
    g->addWidget(texto("1º Venc.:"), 2, 0);
    g->addWidget(DataVenc, 2, 1);
    g->addWidget(texto("Parcelamento:"), 3, 0);
    g->addWidget(Edit14, 3, 1);
    g->addWidget(Label61, 3, 2);
    g->addWidget(Label35, 3, 3);
    g->addWidget(texto("Intervalo dias:"), 4, 0);
    g->addWidget(intervalocr, 4, 1);
    g->addWidget(lblVencimentoCR, 4, 2, 1, 2);
    g->addWidget(texto("Crédito :"), 5, 0);
    g->addWidget(Label37, 5, 1);
    g->addWidget(texto("Saldo :"), 5, 2);
    g->addWidget(Label38, 5, 3);
    auto* nota = new QLabel(QStringLiteral("Restrito nas config. \r\nde faturamento !"), PnlCR);
    nota->setObjectName(QStringLiteral("Label32"));
    nota->setToolTip(QStringLiteral("Aba PDV e Venda: Qtd. dias permitidos para o 1º venc "));
    // The note speaks of a first due date beyond the days the settings allow: shown only while the
    // date typed is such a one.
    nota->hide();
    g->addWidget(nota, 2, 2, 1, 2);
    g->addWidget(btConfirmaCR, 6, 0);
    g->addWidget(BitCancelaCR, 6, 1);
    g->addWidget(BtAlterarVencCR, 6, 2, 1, 2);
    pos::encadearCampos({txtnomecliente, DataVenc, Edit14, intervalocr, btConfirmaCR, BitCancelaCR, BtAlterarVencCR},
                        this);
    btConfirmaCR->setEnabled(false);
    // A date typed over the recomputed one is the cashier's: the note no longer speaks of it.
    connect(DataVenc, &QLineEdit::textEdited, lblVencimentoCR, &QLabel::clear);
    connect(btConfirmaCR, &QPushButton::clicked, this, [this] { btConfirmaCRClick(); });
    connect(BitCancelaCR, &QPushButton::clicked, this, [this] { BitCancelaCRClick(); });
    connect(BtAlterarVencCR, &QPushButton::clicked, this, [this] { BtAlterarVencCRClick(); });
    esconderPainel(PnlCR);
}

bool T_PDV3::eventoCrediario(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !PnlCR->isAncestorOf(w))
        return false;
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == txtnomecliente) {
            txtnomeclienteEnter();
        } else if (watched == Edit14) {
            Edit14->selectAll();
        } else if (watched == DataVenc) {
            // The date shows selected where the cursor is, and what is typed replaces it whole (the
            // masked box alone puts the cursor on its first character once it has the focus, and a
            // digit typed there changed the day).
            QTimer::singleShot(0, DataVenc, [this] {
                if (DataVenc->hasFocus())
                    DataVenc->selectAll();
            });
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (watched == txtnomecliente || watched == DataVenc || watched == Edit14 || watched == intervalocr ||
            watched == btConfirmaCR) {
            BitCancelaCR->setFocus();
            BitCancelaCRClick();
        }
        return true;
    }
    return false;
}

void T_PDV3::crediarioExit()
{
    lerPagamentos();
    vlrpag = pos::restoParaForma(pagamento, pos::FormaPagamento::Crediario);
    Currency valor = valorCampo(crediario).rounded(2);
    if (valor < Currency())
        valor = Currency();
    if (ValorMaxCR > Currency() && valor > ValorMaxCR) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor máximo para financiamento é de R$: ") +
                                     ValorMaxCR.format(u"##0.00"),
                                 QLatin1Char('C'), {mbOk});
        valor = ValorMaxCR;
    }
    if (valor > vlrpag)
        valor = vlrpag;
    crediario->setText(valor.format(u"##0.00"));
    pagamento.crediario = valor;
    if (valor <= Currency())
        return;
    Plnpag->setEnabled(false);
    PnlCR->show();
    txtnomecliente->setFocus(Qt::TabFocusReason);
}

void T_PDV3::txtnomeclienteEnter()
{
    BtAlterarVencCR->setEnabled(acesso::temDireito(QStringLiteral("clialterarvencimento")));
    btConfirmaCR->setEnabled(false);
}

bool T_PDV3::txtnomeclienteExit()
{
    localizado = false;
    const QString texto = txtnomecliente->text().trimmed();
    const std::optional<pos::ClienteCredito> cli =
        pos::clienteDaLinha(pos::servicos().escolherCliente(this, texto, numeroInteiroCR(texto)));
    if (!cli) {
        txtnomecliente->setFocus();
        return false;
    }
    clienteCredito = cli;
    txtnomecliente->setText(cli->nome);
    AlterarVencimento = false;
    cliente = cli->nome;
    codcliente = cli->codigo;
    mostrarCreditoCliente(*cli, Label37, Label38);
    Label36->setText(cli->nome);
    // Address, number and district as far as the register has them: no separator stands alone.
    QStringList endereco;
    for (const QString& parte : {cli->endereco.trimmed(), cli->numero.trimmed(), cli->bairro.trimmed()}) {
        if (!parte.isEmpty())
            endereco << parte;
    }
    Label39->setText(endereco.join(QStringLiteral(", ")));
    Label40->setText(cli->cidade);
    Label43->setText(cli->telefone);
    const Parametros& par = parametrosAtuais();
    const bool diasCorridos = par.cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    DataVenc->setText((diasCorridos ? glb_data.addDays(30) : glb_data.addMonths(1)).toString(QStringLiteral("dd/MM/yyyy")));
    intervaloDoVencimento_ = intervalocr->text().trimmed().isEmpty() ? 30 : intervalocr->text().toInt();
    lblVencimentoCR->clear();
    DataVenc->setEnabled(par.cf.inteiro(QStringLiteral("diasvencimento")) != 0);

    if (cli->ativo == QLatin1String("N")) {
        T_frmMensagens::Mensagem(QStringLiteral("Cliente desativado!"), QLatin1Char('C'), {mbOk});
        txtnomecliente->setFocus();
        return false;
    }
    const bool preVendaLivre =
        glb_preVenda == 1 && par.cf.texto(QStringLiteral("restricaoprevenda")) == QLatin1String("N");
    if (const std::optional<bool> restritiva = pos::situacaoRestritiva(pos::conexaoVendas(), cli->situacao)) {
        fiscal::bip(2450, 150);
        if (*restritiva) {
            for (int f : {2450, 3000, 2000, 2450})
                fiscal::bip(f, 150);
            T_frmMensagens::Mensagem(QStringLiteral("Cliente com situação restritiva '") + cli->situacao +
                                         QLatin1Char('\''),
                                     QLatin1Char('E'), {mbOk});
            restricao = true;
        }
        if (!preVendaLivre) {
            glb_operadorLiberacao = glb_operador;
            if (*restritiva && !acesso::temDireito(QStringLiteral("clirestricao")) &&
                !liberarCliente(QStringLiteral("clirestricao"), QStringLiteral("Cliente com restrição: ") + cli->situacao)) {
                txtnomecliente->setFocus();
                return false;
            }
        }
    }
    if (!conferirCreditoCliente(*cli, valorCampo(crediario), true,
                                QStringLiteral("Liberar cliente com saldo insuficiente"))) {
        txtnomecliente->setFocus();
        return false;
    }
    if (!acesso::temDireito(QStringLiteral("cliinadimplente")) && ClienteEmAtraso(QStringLiteral("CR"), cli->codigo)) {
        if (!liberarCliente(QStringLiteral("cliinadimplente"), QStringLiteral("Cliente inadimplente: ") + cli->nome)) {
            txtnomecliente->setFocus();
            return false;
        }
        inadimplente = true;
    }
    dependente.clear();
    if (pos::temDependentes(pos::conexaoVendas(), cli->codigo))
        dependente = pos::servicos().escolherDependente(this, cli->codigo, cli->nome);
    if (dependente.isEmpty())
        dependente = QStringLiteral(" ");
    assumirCliente(*cli);
    localizado = true;
    btConfirmaCR->setEnabled(true);
    if (cli->diasprimeirovencimento > 0)
        DataVenc->setText(glb_data.addDays(cli->diasprimeirovencimento).toString(QStringLiteral("dd/MM/yyyy")));
    if (DataVenc->isEnabled()) {
        DataVenc->setFocus(Qt::TabFocusReason);
        // Also when the customer list has just closed (the panel gets the keyboard back a moment later):
        // the date shows selected, and what is typed replaces it instead of being lost past its end.
        DataVenc->selectAll();
    } else
        Edit14->setFocus(Qt::TabFocusReason);
    return true;
}

bool T_PDV3::DataVencExit()
{
    return conferirPrimeiroVencimento(DataVenc);
}

bool T_PDV3::Edit14Exit()
{
    if (txtnomecliente->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um cliente!"), QLatin1Char('I'), {mbOk});
        txtnomecliente->setFocus();
        return false;
    }
    if (Edit14->text().trimmed().isEmpty())
        Edit14->setText(QStringLiteral("1"));
    if (MaxParcelas > 0 && Edit14->text().toInt() > MaxParcelas && !conferencias->liberacaoGuardada(Edit14, QStringLiteral("gerente"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Só é possível parcelar venda em ") + QString::number(MaxParcelas) +
                                     QStringLiteral(" X Use senha gerencial "),
                                 QLatin1Char('I'), {mbOk});
        if (!liberarCliente(QStringLiteral("gerente"), QStringLiteral("Parcelamento superior ao da configuração"))) {
            Edit14->setFocus();
            return false;
        }
        conferencias->guardarLiberacao(Edit14, QStringLiteral("gerente"));
    }
    if (Edit14->text().toInt() < 1)
        Edit14->setText(QStringLiteral("1"));
    const int n = Edit14->text().toInt();
    Label61->setText(QString::number(n) + QStringLiteral(" x de "));
    Label35->setText((valorCampo(crediario) / n).rounded(2).format(u"##0.00"));
    return true;
}

bool T_PDV3::intervalocrExit()
{
    const Parametros& par = parametrosAtuais();
    if (intervalocr->text().trimmed().isEmpty())
        intervalocr->setText(QStringLiteral("30"));
    // With running days and one instalment the first due date follows the interval, but only a changed
    // interval moves it, and the panel says so: passing the box leaves a typed date as typed.
    const int intervalo = intervalocr->text().toInt();
    if (par.cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S") &&
        Edit14->text().trimmed() == QLatin1String("1") && intervalo != intervaloDoVencimento_) {
        const QString data = glb_data.addDays(intervalo).toString(QStringLiteral("dd/MM/yyyy"));
        DataVenc->setText(data);
        intervaloDoVencimento_ = intervalo;
        lblVencimentoCR->setText(
            QStringLiteral("1º Venc. recalculado: %1 (intervalo de %2 dias)").arg(data).arg(intervalo));
    }
    // A maximum of 0 sets no limit.
    const qint64 maximo = par.cf.inteiro(QStringLiteral("intervalocrediario"));
    if (maximo > 0 && intervalocr->text().toInt() > maximo) {
        T_frmMensagens::Mensagem(QStringLiteral("Intervalo máximo em configurações está restrito a: ") +
                                     QString::number(maximo),
                                 QLatin1Char('I'), {mbOk});
        intervalocr->setText(QString::number(maximo));
        intervalocr->setFocus();
        return false;
    }
    return true;
}

void T_PDV3::btConfirmaCRClick()
{
    if (tipopagamento.trimmed().isEmpty())
        tipopagamento = QStringLiteral("CR");
    if (!localizado) {
        txtnomecliente->setFocus();
        return;
    }
    // On the screen every field of the panel is checked again, in its order, before a row is written
    // (driven unshown by the credit-sale posting, the caller has set them).
    if (PnlCR->isVisible() && !conferencias->conferirCampos({txtnomecliente, DataVenc, Edit14, intervalocr}))
        return;
    // A plan taken from an interest table: the cheques and cards that follow start again from one.
    if (tabelaJuros) {
        txtparcel->setText(QStringLiteral("1"));
        txtParcCA->setText(QStringLiteral("1"));
    }
    if (Edit14->text().trimmed().isEmpty() || Edit14->text().toInt() < 1)
        Edit14->setText(QStringLiteral("1"));
    if (!custosencargosrep)
        custorepassado = false;
    lerPagamentos();
    const Currency valor = pagamento.crediario;
    QDate primeiro = dataDoCampoCR(DataVenc);
    if (!primeiro.isValid())
        primeiro = glb_data.addMonths(1);
    const pos::PlanoParcelas p =
        planoParcelas(pos::RegraVencimento::Crediario, valor, Edit14->text().toInt(), primeiro, intervalocr);
    const std::vector<pos::ParcelaPagamento> linhas = pos::dividirParcelas(p);
    nparcelcr = p.parcelas;
    vrparcelcr = (valor / p.parcelas).rounded(2);
    sobra = valor - vrparcelcr * p.parcelas;
    Label35->setText(vrparcelcr.format(u"##0.00"));

    pos::LinhaParcelas l;
    l.tipo = tipopagamento;
    l.nome = clienteCredito ? clienteCredito->nome : cliente;
    l.codigoCliente = clienteCredito ? clienteCredito->codigo : codcliente;
    l.parcelasTexto = Edit14->text().trimmed();
    gravarLinhasParcelas(l, linhas);
    parceladoCR = tipopagamento == QLatin1String("CR");
    // A payment the printer refused leaves the panel open: OK tries again, Cancelar takes another kind.
    if (!registrarPagamento(pos::FormaPagamento::Crediario, QStringLiteral("Crediario"), valor)) {
        if (PnlCR->isVisible())
            btConfirmaCR->setFocus();
        return;
    }
    Plnpag->setEnabled(true);
    if (AlterarVencimento)
        return;
    custosencargosrep = true;
    esconderPainel(PnlCR);
    if (valor == vlrpag && vlrpag > Currency()) {
        finalizar();
    } else if (cheque->isEnabled() && cheque->isVisible() && isActiveWindow()) {
        campoAtual_ = nullptr;
        cheque->setFocus(Qt::TabFocusReason);
    }
}

void T_PDV3::BtAlterarVencCRClick()
{
    AlterarVencimento = true;
    btConfirmaCRClick();
    btConfirmaCR->setEnabled(false);
    pos::servicos().editarPagamentos(this);
    if (btConfirmaCR->isEnabled()) {
        esconderPainel(PnlCR);
        Plnpag->setEnabled(true);
        campoAtual_ = nullptr;
        cheque->setFocus(Qt::TabFocusReason);
    }
}

void T_PDV3::BitCancelaCRClick()
{
    AlterarVencimento = false;
    Plnpag->setEnabled(true);
    esconderPainel(PnlCR);
    campoAtual_ = nullptr;
    crediario->setFocus(Qt::TabFocusReason);
}
