// The cheque panel of the payment screen ("Venda com cheques"): the registered customer and the credit
// left, the bank data and the holder's CPF or CNPJ, the split into cheques with due dates and numbers
// (pos/ParcelasPagamento.h), one work row "CH" of caixas per cheque. With TEF the cheque can be consulted
// through the TEF manager instead.

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/CreditoCliente.h"
#include "pos/ParcelasPagamento.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "pos/screens/GlobaisVenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A text field that keeps what is typed in upper case, at most `tamanho` characters.
QLineEdit* campoMaiusculasCheque(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

QDate dataDoCampoCheque(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString somenteDigitos(const QString& s)
{
    QString d;
    for (QChar ch : s) {
        if (ch.isDigit())
            d += ch;
    }
    return d;
}

} // namespace

void T_PDV3::criarPainelCheque()
{
    auto* painel = new QGroupBox(QStringLiteral("Venda com cheques"), this);
    pnlCh = painel;
    pnlCh->setObjectName(QStringLiteral("pnlCh"));
    auto* g = new QGridLayout(pnlCh);
    txtclientecheque = campoMaiusculasCheque(pnlCh, "txtclientecheque", 50);
    TxtBanco = new QComboBox(pnlCh);
    TxtBanco->setObjectName(QStringLiteral("TxtBanco"));
    TxtBanco->setEditable(true);
    Button1 = new QPushButton(QStringLiteral("+"), pnlCh);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFocusPolicy(Qt::NoFocus);
    txtagencia = campoMaiusculasCheque(pnlCh, "txtagencia", 10);
    txtcheque = new QLineEdit(QStringLiteral("0"), pnlCh);
    txtcheque->setObjectName(QStringLiteral("txtcheque"));
    txtcheque->setMaxLength(9);
    ui::campoNumerico(txtcheque, ui::TipoNumero::Inteiro);
    chkavista = new QCheckBox(QStringLiteral("Cheque a vista"), pnlCh);
    chkavista->setObjectName(QStringLiteral("chkavista"));
    txtnomech = campoMaiusculasCheque(pnlCh, "txtnomech", 30);
    txtcpfch = new QLineEdit(pnlCh);
    txtcpfch->setObjectName(QStringLiteral("txtcpfch"));
    txtcpfch->setMaxLength(18);
    Edit10 = campoMaiusculasCheque(pnlCh, "Edit10", 25);
    Edit11 = new QLineEdit(pnlCh);
    Edit11->setObjectName(QStringLiteral("Edit11"));
    Edit11->setMaxLength(15);
    vencimentoch = new QLineEdit(pnlCh);
    vencimentoch->setObjectName(QStringLiteral("vencimentoch"));
    vencimentoch->setInputMask(QStringLiteral("99/99/9999"));
    txtintervalo = new QLineEdit(QStringLiteral("30"), pnlCh);
    txtintervalo->setObjectName(QStringLiteral("txtintervalo"));
    txtintervalo->setMaxLength(3);
    ui::campoNumerico(txtintervalo, ui::TipoNumero::Inteiro);
    txtparcel = new QLineEdit(QStringLiteral("1"), pnlCh);
    txtparcel->setObjectName(QStringLiteral("txtparcel"));
    txtparcel->setMaxLength(2);
    ui::campoNumerico(txtparcel, ui::TipoNumero::Inteiro);
    btokcheque = new QPushButton(QStringLiteral("&OK"), pnlCh);
    btokcheque->setObjectName(QStringLiteral("btokcheque"));
    BitcancelaCH = new QPushButton(QStringLiteral("&Cancelar"), pnlCh);
    BitcancelaCH->setObjectName(QStringLiteral("BitcancelaCH"));
    btAlterarCH = new QPushButton(QStringLiteral("Alterar venc. Vlrs dos chqs"), pnlCh);
    btAlterarCH->setObjectName(QStringLiteral("btAlterarCH"));
    chkConsultarCheque = new QCheckBox(QStringLiteral("Consultar cheque REDECARD"), pnlCh);
    chkConsultarCheque->setObjectName(QStringLiteral("ChkCheque"));
    Label12 = new QLabel(pnlCh);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label20 = new QLabel(pnlCh);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label34 = new QLabel(pnlCh);
    Label34->setObjectName(QStringLiteral("Label34"));

    const auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), pnlCh); };
    g->addWidget(rotulo("Cliente:"), 0, 0);
    g->addWidget(txtclientecheque, 0, 1, 1, 3);
    g->addWidget(rotulo("Banco:"), 1, 0);
    g->addWidget(TxtBanco, 1, 1);
    g->addWidget(Button1, 1, 2);
    g->addWidget(rotulo("Agência:"), 1, 3);
    g->addWidget(txtagencia, 1, 4);
    g->addWidget(rotulo("Nº. Ch.: "), 2, 0);
    g->addWidget(txtcheque, 2, 1);
    g->addWidget(chkavista, 2, 2, 1, 2);
    g->addWidget(rotulo("Nome:"), 3, 0);
    g->addWidget(txtnomech, 3, 1);
    g->addWidget(rotulo("Cpf/Cnpj:"), 3, 3);
    g->addWidget(txtcpfch, 3, 4);
    g->addWidget(rotulo("Cidade:"), 4, 0);
    g->addWidget(Edit10, 4, 1);
    g->addWidget(rotulo("Tel.:"), 4, 3);
    g->addWidget(Edit11, 4, 4);
    g->addWidget(rotulo("1º Venc.:"), 5, 0);
    g->addWidget(vencimentoch, 5, 1);
    g->addWidget(rotulo("Intervalo:"), 5, 3);
    g->addWidget(txtintervalo, 5, 4);
    g->addWidget(rotulo("Parcelamento:"), 6, 0);
    g->addWidget(txtparcel, 6, 1);
    g->addWidget(rotulo("Valor :"), 6, 3);
    g->addWidget(Label34, 6, 4);
    g->addWidget(rotulo("Crédito :"), 7, 0);
    g->addWidget(Label12, 7, 1);
    g->addWidget(rotulo("Saldo :"), 7, 3);
    g->addWidget(Label20, 7, 4);
    g->addWidget(btokcheque, 8, 0);
    g->addWidget(BitcancelaCH, 8, 1);
    g->addWidget(btAlterarCH, 8, 3);
    g->addWidget(chkConsultarCheque, 8, 4);

    QWidget* ordem[] = {txtclientecheque, TxtBanco, txtagencia,   txtcheque, chkavista,    txtnomech,
                        txtcpfch,         Edit10,   Edit11,       vencimentoch, txtintervalo, txtparcel,
                        btokcheque,       BitcancelaCH, btAlterarCH, chkConsultarCheque};
    for (std::size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget* w : ordem) {
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
        w->installEventFilter(this);
    }
    connect(chkavista, &QCheckBox::clicked, this, [this] { chkavistaClick(); });
    connect(btokcheque, &QPushButton::clicked, this, [this] { btokchequeClick(); });
    connect(BitcancelaCH, &QPushButton::clicked, this, [this] { BitcancelaCHClick(); });
    connect(btAlterarCH, &QPushButton::clicked, this, [this] { btAlterarCHClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        pos::servicos().cadastroBancos(this);
        TxtBancoEnter();
    });
    esconderPainel(pnlCh);
}

bool T_PDV3::eventoCheque(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !pnlCh->isAncestorOf(w))
        return false;
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == TxtBanco)
            TxtBancoEnter();
        else if (watched == txtcpfch && txtcpfch->text().isEmpty() && clienteCredito) {
            txtcpfch->setText(somenteDigitos(clienteCredito->cpf) + somenteDigitos(clienteCredito->cnpj));
            txtcpfch->selectAll();
        } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            e->selectAll();
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc cancels the panel, except in the date field and the boxes.
        if (watched != vencimentoch && watched != chkavista && watched != chkConsultarCheque &&
            watched != BitcancelaCH) {
            BitcancelaCH->setFocus();
            BitcancelaCHClick();
        }
        return true;
    }
    return false;
}

void T_PDV3::TxtBancoEnter()
{
    const QString atual = TxtBanco->currentText();
    const QSignalBlocker bloqueio(TxtBanco);
    TxtBanco->clear();
    const DataSet d = pos::conexaoVendas().select(QStringLiteral("select descricao from bancos order by descricao"));
    for (int i = 0; i < d.recordCount(); ++i)
        TxtBanco->addItem(d.field(i, QStringLiteral("descricao")).asString());
    TxtBanco->setCurrentText(atual);
}

void T_PDV3::chequeExit()
{
    lerPagamentos();
    vlrpag = pos::restoParaForma(pagamento, pos::FormaPagamento::Cheque);
    Currency valor = valorCampo(cheque).rounded(2);
    if (valor > vlrpag)
        valor = vlrpag;
    if (valor < Currency())
        valor = Currency();
    cheque->setText(valor.format(u"##0.00"));
    pagamento.cheque = valor;
    if (valor <= Currency())
        return;
    const QString tef = parametrosAtuais().ecf.texto(QStringLiteral("tef"));
    if ((tef == QLatin1String("S") || tef.isEmpty()) && Ecf != QLatin1String("0"))
        ImprimirComprovanteVinculado(fiscal::impressora(), QStringLiteral("Fechar"));
    Plnpag->setEnabled(false);
    btokcheque->setEnabled(false);
    pnlCh->show();
    txtclientecheque->setText(txtnomecliente->text().trimmed().toUpper());
    txtclientecheque->setFocus(Qt::TabFocusReason);
    if (!txtclientecheque->text().isEmpty() && txtclientechequeExit())
        TxtBanco->setFocus(Qt::TabFocusReason);
}

bool T_PDV3::txtclientechequeExit()
{
    const QString nome = txtclientecheque->text().trimmed();
    std::optional<pos::ClienteCredito> cli;
    if (!nome.isEmpty())
        cli = pos::clientePorNome(pos::conexaoVendas(), nome);
    if (!cli) {
        // An unknown or shared name: the operator picks the customer from the list.
        cli = pos::clienteDaLinha(pos::servicos().escolherCliente(this, nome, false));
        if (cli)
            txtclientecheque->setText(cli->nome);
        txtclientecheque->setFocus();
        return false;
    }
    clienteCredito = cli;
    txtnomech->setText(cli->nome.left(30));
    Edit10->setText(cli->cidade);
    Edit11->setText(cli->telefone);
    Label12->setText(cli->credito.format(u"##0.00"));
    Label20->setText((cli->saldo - cli->debito).format(u"##0.00"));
    const Parametros& par = parametrosAtuais();
    Credito = pos::creditoDisponivel(*cli, par.cf.texto(QStringLiteral("abatercreditocompraCH")) != QLatin1String("N"));
    const Currency valor = valorCampo(cheque);
    if (valor > Credito) {
        T_frmMensagens::Mensagem(pos::mensagemCreditoInsuficiente(glb_operador, cli->nome, Credito, valor, false),
                                 QLatin1Char('I'), {mbOk});
        ultrapassado = true;
        const bool semRestricao =
            glb_preVenda == 1 && par.cf.texto(QStringLiteral("restricaoprevenda")) != QLatin1String("S");
        if (!semRestricao) {
            glb_operadorLiberacao = glb_operador;
            if (!acesso::temDireito(QStringLiteral("clisaldo")) &&
                !liberarCliente(QStringLiteral("clisaldo"), QStringLiteral("Liberar saldo insuficiente de cliente"))) {
                clienteCredito.reset();
                txtclientecheque->setFocus();
                return false;
            }
        }
    }
    const bool diasCorridos = par.cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    vencimentoch->setText(pos::primeiroVencimento(glb_data, diasCorridos, cli->diasprimeirovencimento)
                              .toString(QStringLiteral("dd/MM/yyyy")));
    cliente = cli->nome;
    codcliente = cli->codigo;
    nomeCliente = cli->nome;
    codigoCliente = QString::number(cli->codigo);
    cpfCliente = cli->cpf;
    return true;
}

bool T_PDV3::liberarCliente(const QString& direito, const QString& texto)
{
    acesso::PedidoRemoto r;
    r.cliente = true;
    r.codCli = QString::number(clienteCredito ? clienteCredito->codigo : 0);
    r.descCli = clienteCredito ? clienteCredito->nome : QString();
    return acesso::pedirLiberacao(direito, texto, r);
}

bool T_PDV3::txtcpfchExit()
{
    QString mensagem;
    const QString digitos = somenteDigitos(txtcpfch->text());
    if (pos::documentoChequeValido(digitos, &mensagem))
        return true;
    if (!mensagem.isEmpty())
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
    txtcpfch->setFocus();
    return false;
}

bool T_PDV3::conferirPrimeiroVencimento(QLineEdit* campo)
{
    const QDate data = dataDoCampoCheque(campo);
    if (!data.isValid() || data < glb_data) {
        T_frmMensagens::Mensagem(QStringLiteral("Data não pode ser menor do que a do dia !"), QLatin1Char('C'),
                                 {mbOk});
        campo->setFocus();
        return false;
    }
    const int dias = int(parametrosAtuais().cf.inteiro(QStringLiteral("diasvencimento")));
    // The date the screen proposed needs no release; a later one typed by the operator does.
    const bool diasCorridos =
        parametrosAtuais().cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    const QDate proposta = pos::primeiroVencimento(glb_data, diasCorridos,
                                                   clienteCredito ? clienteCredito->diasprimeirovencimento : 0);
    if (data > glb_data.addDays(dias + 1) && data != proposta) {
        T_frmMensagens::Mensagem(pos::mensagemVencimentoExcedido(glb_operador, dias), QLatin1Char('I'), {mbOk});
        if (!acesso::temDireito(QStringLiteral("vendaaltvenc")) &&
            !liberarCliente(QStringLiteral("vendaaltvenc"), QStringLiteral("Alterar 1º vencimento da venda "))) {
            campo->setText(glb_data.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
            campo->setFocus();
            return false;
        }
    }
    return true;
}

bool T_PDV3::vencimentochExit()
{
    return conferirPrimeiroVencimento(vencimentoch);
}

void T_PDV3::chkavistaClick()
{
    if (!chkavista->isChecked())
        return;
    vencimentoch->setText(glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    txtparcelExit();
    if (chkavista->isChecked())
        txtnomech->setFocus(Qt::TabFocusReason);
}

bool T_PDV3::txtparcelExit()
{
    if (txtclientecheque->text().trimmed().isEmpty() && isVisible()) {
        txtclientecheque->setFocus();
        return false;
    }
    if (txtparcel->text().trimmed().isEmpty())
        txtparcel->setText(QStringLiteral("1"));
    const int parcelas = txtparcel->text().toInt();
    if (MaxParcelas > 0 && parcelas > MaxParcelas) {
        T_frmMensagens::Mensagem(QStringLiteral("Só é possível parcelar venda em ") + QString::number(MaxParcelas) +
                                     QStringLiteral(" X  Use Senha Gerencial "),
                                 QLatin1Char('I'), {mbOk});
        if (!liberarCliente(QStringLiteral("gerente"), QStringLiteral("Parcelamento superior ao da configuração"))) {
            txtparcel->setFocus();
            return false;
        }
    }
    if (parcelas > 1 && chkavista->isChecked()) {
        T_frmMensagens::Mensagem(QStringLiteral("Parcela só pode ser 1(uma)  Cheque à vista marcado !"),
                                 QLatin1Char('I'), {mbOk});
        txtparcel->setFocus();
        return false;
    }
    btokcheque->setEnabled(true);
    if (btokcheque->isVisible())
        btokcheque->setFocus(Qt::TabFocusReason);
    if (!custosencargosrep)
        custorepassado = false;
    dividirCheques();
    return true;
}

void T_PDV3::dividirCheques()
{
    if (clienteCredito) {
        cliente = clienteCredito->nome;
        codcliente = clienteCredito->codigo;
    }
    if (txtcheque->text().trimmed().isEmpty())
        txtcheque->setText(QStringLiteral("1"));
    lerPagamentos();
    const Parametros& par = parametrosAtuais();
    pos::PlanoParcelas p;
    p.regra = pos::RegraVencimento::Cheque;
    p.valor = pagamento.cheque;
    p.parcelas = qMax(1, txtparcel->text().toInt());
    p.primeiroVencimento = dataDoCampoCheque(vencimentoch);
    if (!p.primeiroVencimento.isValid())
        p.primeiroVencimento = glb_data;
    p.dataTrabalho = glb_data;
    p.intervalo = txtintervalo->text().trimmed().isEmpty() ? 30 : txtintervalo->text().toInt();
    p.diasCorridos = par.cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    p.travarparcelas = Travarparcelas;
    p.devido = valorDevido();
    p.outrosPagamentos = pos::somaPagamentos(pagamento) - pagamento.cheque;
    p.primeiroCheque = txtcheque->text().toLongLong();
    const std::vector<pos::ParcelaPagamento> linhas = pos::dividirParcelas(p);
    nparcelch = p.parcelas;
    vrparcelch = (p.valor / p.parcelas).rounded(2);
    sobra = p.valor - vrparcelch * p.parcelas;
    Sobrafinanciamento = linhas.back().valor - vrparcelch - (p.parcelas == 1 ? sobra : Currency());
    Label34->setText(vrparcelch.format(u"##0.00"));

    pos::LinhaParcelas l;
    l.tipo = QStringLiteral("CH");
    l.nome = cliente;
    l.codigoCliente = codcliente;
    l.parcelasTexto = txtparcel->text().trimmed();
    l.comEncargos = !custorepassado && pagamento.dinheiro == Currency();
    l.encargos = pagamento.encargos;
    l.desconto = valorCampo(txtdesconto);
    l.entrada = chkavista->isChecked();
    l.manter = Travarparcelas;
    l.banco = TxtBanco->currentText().left(15);
    l.agencia = txtagencia->text().left(8);
    l.nomeCheque = txtnomech->text();
    l.cpfCnpj = somenteDigitos(txtcpfch->text()).left(14);
    pos::gravarParcelas(pos::conexaoVendas(), sessaoAtual(), l, linhas);
    if (l.comEncargos)
        custorepassado = true;
    chkavista->setChecked(false);
}

void T_PDV3::btokchequeClick()
{
    lerPagamentos();
    const Currency soma = pos::somaLinhas(pos::conexaoVendas(), glb_ip, QStringLiteral("CH"));
    if (soma != pagamento.cheque) {
        T_frmMensagens::Mensagem(QStringLiteral("Os valores alterados nos cheques não conferem com o total pago !"),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    ChkCheque = chkConsultarCheque->isChecked();
    const QString tef = parametrosAtuais().ecf.texto(QStringLiteral("tef"));
    if (tef == QLatin1String("S") && ChkCheque) {
        VerificaTef();
        tTRA = 1;
        if (pagamento.cheque > Currency()) {
            Plnpag->setEnabled(true);
            esconderPainel(pnlCh);
            chama_tef();
            return;
        }
    }
    if ((tef == QLatin1String("N") || (tef == QLatin1String("S") && !ChkCheque)) && pagamento.cheque > Currency() &&
        Ecf != QLatin1String("0"))
        fiscal::mostrar(EfetuarPagamentoCupom(fiscal::impressora(), QStringLiteral("Cheque"), pagamento.cheque));
    custosencargosrep = true;
    esconderPainel(pnlCh);
    Plnpag->setEnabled(true);
    // The card field takes the rest; entering it with nothing left records the sale.
    campoAtual_ = nullptr;
    if (cartao->isEnabled())
        cartao->setFocus(Qt::TabFocusReason);
    else if (pos::restoParaForma(pagamento, pos::FormaPagamento::Cartao) <= Currency())
        finalizar();
    else
        dinheiro->setFocus(Qt::TabFocusReason);
}

void T_PDV3::BitcancelaCHClick()
{
    esconderPainel(pnlCh);
    Plnpag->setEnabled(true);
    campoAtual_ = nullptr;
    cheque->setFocus(Qt::TabFocusReason);
}

void T_PDV3::esconderPainel(QWidget* painel)
{
    QWidget* foco = QApplication::focusWidget();
    if (foco && painel->isAncestorOf(foco))
        setFocus();
    painel->hide();
}

void T_PDV3::btAlterarCHClick()
{
    pos::servicos().editarPagamentos(this);
}
