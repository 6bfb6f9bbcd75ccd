// Finishing of the counter sale: the seller, the delivery data, the sales class, the instalment table
// with its interest and down payment, the manager discount, and the hand-off to the payment screen.

#include "sales_documents/screens/T_FrmPedido1.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_frmNegociacaoJuros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Takes a keyed sale from the finishing button to the payment screen. btfinalizarClick resets the
// choices of an earlier attempt, then opens the interest panel when there are interest tables or a
// class is required, and otherwise calls finaliza directly. In the panel, BtJurosClick and Juros
// write a table's interest into the sale's rows, while BtAVistaClick and ConfirmarJurClick lead on
// to finaliza. The steps share tabela, parcel, AtivarJuros, Vendavista and the down payment field,
// which finaliza turns into the payment data. Because interest changes stored rows, soma has to
// run before total() is used again.
QString cfFim(const char* coluna)
{
    return parametrosAtuais().cf.texto(QString::fromLatin1(coluna));
}

// Just the exact value "S" makes the sales class compulsory; an empty setting leaves it optional.
// The panel's two finishing buttons and the class check in finaliza depend on this.
bool porClasse()
{
    return cfFim("PerClasse") == QLatin1String("S");
}

void avisoFim(const QString& texto, QChar tipo = QLatin1Char('I'))
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

void avisar(const balcao::Recusa& r)
{
    avisoFim(r.texto, r.tipo);
}

} // namespace

// Compares the text before the first space, brought to three characters, with the first three
// characters of each list entry, so whatever follows the code plays no part. An empty box is
// accepted here because btfinalizarClick asks for the seller later.
void T_FrmPedido1::txtvendedorExit()
{
    // The notice below pulls the focus back to this box, so going to the exit button skips the
    // lookup and a wrong seller does not hold the operator here.
    if (focoFoiPara({bitsair}))
        return;
    const QString texto = txtvendedor->currentText().trimmed();
    if (texto.isEmpty())
        return;
    const QString codigo = CompletaZeros(texto.section(QLatin1Char(' '), 0, 0), 3).left(3);
    for (int i = 0; i < vendedores_.size(); ++i) {
        if (vendedores_.at(i).left(3) == codigo) {
            txtvendedor->setCurrentIndex(i);
            return;
        }
    }
    avisoFim(QStringLiteral("Vendedor não encontrado !"));
    txtvendedor->setFocus();
}

// The same button opens and closes the delivery panel; closing it this way does not confirm the
// data, which takes btokentClick.
void T_FrmPedido1::BitBtn4Click()
{
    DataEnt->setDate(glb_data);
    // painelJuros disables pnlEntrada, and a disabled field cannot take the focus. When the
    // delivery panel is being opened, the recipient field takes the focus over further down.
    if (pnlEntrada->isEnabled())
        txtcodigo->setFocus();
    if (Panel5->isVisible()) {
        Panel5->hide();
        return;
    }
    Panel5->show();
    Panel5->raise();
    txtrecebedor->setFocus();
}

// Copies the chosen customer's address into the delivery fields, leaving codCliente and so the
// customer of the sale as they were. An empty choice keeps what was already typed.
void T_FrmPedido1::SpeedButton3Click()
{
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    if (r.vazio())
        return;
    auto campoCliente = [&r](const char* c) { return r.cliente.field(0, QString::fromLatin1(c)).asString(); };
    txtrecebedor->setText(campoCliente("Nome").toUpper());
    txtendent->setText(campoCliente("endereco"));
    txtbaient->setText(campoCliente("bairro"));
    txtcidadeent->setText(campoCliente("cidade"));
    TxtCep->setText(campoCliente("cep"));
    txtnument->setText(campoCliente("numero"));
}

void T_FrmPedido1::btokentClick()
{
    // The hour is demanded once a recipient or an address is given; with both blank the panel can
    // still be confirmed, for instance for its note alone.
    if (cbohora->currentText().trimmed().isEmpty() &&
        (!txtrecebedor->text().trimmed().isEmpty() || !txtendent->text().trimmed().isEmpty())) {
        avisoFim(QStringLiteral("Por favor, defina hora da entrega !"));
        cbohora->setFocus();
        return;
    }
    // finaliza hands over the delivery fields if this flag is set, whatever they contain.
    entregaConfirmada = true;
    Panel5->hide();
    txtcodigo->setFocus();
}

// While the interest panel is open the entry, button and total panels are disabled, so the items
// cannot change under the interest being worked out. A path that leaves the panel must call this
// with false, or the screen stays locked.
void T_FrmPedido1::painelJuros(bool aberto)
{
    for (QWidget* w :
         {static_cast<QWidget*>(pnlEntrada), static_cast<QWidget*>(pnlDireita), static_cast<QWidget*>(pnlRodape)})
        w->setEnabled(!aberto);
    pnljuros->setVisible(aberto);
    if (aberto) {
        pnljuros->raise();
        txtentrada->setFocus();
    }
}

void T_FrmPedido1::btfinalizarClick()
{
    if (preVenda && !acesso::temDireito(QStringLiteral("vendprevenda"))) {
        avisoFim(QStringLiteral("Acesso negado a prevenda !"), QLatin1Char('E'));
        return;
    }
    setSeparadorDecimal(QLatin1Char('.'));
    AtivarJuros = false;
    Vendavista = false;
    // Nothing is written for a sale without value; the two payment flags above are already reset
    // by then.
    if (total().isZero())
        return;
    pnldesconto->hide();
    bool haTabelas = false;
    // One guard covers the three database steps, so an error in one is shown and stops the
    // finishing. Payments left for this workstation by an earlier attempt are removed before a new
    // one starts.
    if (!ui::comErroMostrado([&] {
            Connection& c = pos::conexaoVendas();
            balcao::gravarVendedor(c, glb_ip, txtvendedor->currentText().left(3));
            balcao::limparPagamentos(c, glb_ip);
            haTabelas = !balcao::tabelasJuros(c, glb_filial).empty();
        }))
        return;
    if (txtvendedor->currentText().trimmed().isEmpty()) {
        avisoFim(balcao::textoEscolhaVendedor(txtvendedor->count() == 0));
        txtvendedor->setFocus();
        return;
    }
    cboclasse->setEditText(QString());
    cboclasse->setEnabled(true);
    // finaliza passes instalment data on when parcel is above zero and applies the rules of tabela
    // when it is set, so values from an abandoned attempt must not survive to this one.
    parcel = 0;
    tabela.reset();
    txtentrada->setText(QStringLiteral("0.00"));
    ChkDim->setChecked(false);
    lblparcel->clear();
    txtentrada->setEnabled(true);
    // soma refreshes the totals that Juros calculates from. Confirming stays disabled until
    // BtJurosClick has accepted a table or BtAVistaClick is used.
    if (haTabelas) {
        soma();
        pnlclasse->setVisible(porClasse());
        BtJuros->setEnabled(true);
        BtAVista->setEnabled(true);
        ConfirmarJur->setEnabled(false);
        painelJuros(true);
        return;
    }
    // With no interest table the panel serves just to collect the class, so both payment choices
    // are disabled.
    if (porClasse()) {
        pnlclasse->show();
        painelJuros(true);
        // Has to come after painelJuros, which puts the focus in txtentrada, the field whose entry
        // handler disables this button.
        ConfirmarJur->setEnabled(true);
        BtJuros->setEnabled(false);
        BtAVista->setEnabled(false);
        return;
    }
    // No panel is needed here, so parcel is still 0 and finaliza hands over no instalment data.
    finaliza();
    codCliente = 0;
    lblCliente->clear();
    clienteEscolhido_ = DataSet();
    limparEntregaTela();
    DataEnt->setDate(glb_data);
}

// The list is read again on entry, and a failed read keeps the previous one. The typed text is
// saved and put back because clearing and refilling the box would replace it.
void T_FrmPedido1::cboclasseEnter()
{
    ui::comErroMostrado([&] { classes_ = balcao::classes(pos::conexaoVendas(), glb_filial); });
    const QString atual = cboclasse->currentText();
    cboclasse->clear();
    cboclasse->addItems(classes_);
    cboclasse->setEditText(atual);
}

// Compares the first four characters typed, trimmed, with the code before the first space of the
// entries loaded by cboclasseEnter; "0012 abc" is looked up as "0012". Empty text passes, since
// the finishing buttons decide whether a class is required.
bool T_FrmPedido1::cboclasseExit()
{
    const QString texto = cboclasse->currentText().trimmed();
    if (texto.isEmpty())
        return true;
    for (const QString& c : classes_)
        if (c.section(QLatin1Char(' '), 0, 0) == texto.left(4).trimmed())
            return true;
    avisoFim(QStringLiteral("Classificação não encontrada !"));
    cboclasse->setFocus();
    return false;
}

// A new down payment makes the accepted calculation out of date, so confirming is disabled until
// BtJurosClick has run again with the new amount.
void T_FrmPedido1::txtentradaEnter()
{
    lblentrada->hide();
    ChkDim->setChecked(false);
    txtentrada->setText(QStringLiteral("0.00"));
    txtentrada->selectAll();
    ConfirmarJur->setEnabled(false);
}

void T_FrmPedido1::txtentradaExit()
{
    lblparcel->clear();
    const Currency E = valor(txtentrada);
    txtentrada->setText(E.format(u"##0.00"));
    // A down payment equal to the total is accepted; 150.00 on a sale of 100.00 goes back to 0.00
    // and the focus returns to the field.
    if (E > total()) {
        txtentrada->setText(QStringLiteral("0.00"));
        avisoFim(QStringLiteral("Entrada maior que valor da compra !"));
        txtentrada->setFocus();
        return;
    }
    if (E > Currency()) {
        if (T_frmMensagens::Mensagem(QStringLiteral("Diminuir a entrada das parcelas  ? "), QLatin1Char('Q'),
                                     {mbSim, mbNao})) {
            // Checked and enabled means the operator typed the down payment. BtJurosClick leaves
            // the box checked but disabled for one it derived itself, and tells the two apart by
            // that.
            ChkDim->setEnabled(true);
            ChkDim->setChecked(true);
            lblentrada->show();
        }
    } else {
        ChkDim->setChecked(false);
        ChkDim->setEnabled(false);
    }
}

void T_FrmPedido1::BtJurosClick()
{
    if (!ChkDim->isEnabled() && ChkDim->isChecked()) {
        // A down payment the table derived: starting again without it.
        txtentrada->setText(QStringLiteral("0.00"));
        ChkDim->setChecked(false);
        txtentrada->setFocus();
        return;
    }
    lblparcel->clear();
    Vendavista = false;
    AtivarJuros = true;
    cboclasse->setEditText(QString());
    if (!documentos::telasExternas().escolherTabelaJuros)
        return;
    const std::optional<balcao::TabelaJuros> escolhida = documentos::telasExternas().escolherTabelaJuros(this);
    if (!escolhida)
        return;
    tabela = escolhida;
    cboclasse->setEditText(tabela->classe);
    if (tabela->classe.trimmed().isEmpty() && porClasse()) {
        avisoFim(QStringLiteral("Classificação Obrigatória. Escolha uma tabela de juros com classificação"));
        return;
    }
    // Juros must run first: it writes the interest, sets parcel and Vrparcelas and refreshes the
    // total, so the down payment and label below are worked out on the new total.
    Juros();
    Currency E = valor(txtentrada);
    if (E.isZero() && T_frmMensagens::Mensagem(QStringLiteral("Com Entrada  ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        // The division below needs at least one instalment.
        if (tabela->parcelas <= 0) {
            avisoFim(QStringLiteral("A tabela de juros escolhida não tem parcelas ! Escolha outra tabela."),
                     QLatin1Char('C'));
            return;
        }
        // The derived down payment is one instalment: 300.00 in 3 gives 100.00.
        E = (total() / tabela->parcelas).rounded(2);
        txtentrada->setText(E.format(u"##0.00"));
        ChkDim->setChecked(true);
        ChkDim->setEnabled(false);
        lblentrada->show();
    }
    // Juros can return before it sets parcel, and the label needs at least one instalment.
    if (parcel <= 0)
        parcel = 1;
    const balcao::RotuloParcelas rotulo = balcao::rotuloParcelas(parcel, total(), E, ChkDim->isChecked());
    if (rotulo.recusa) {
        avisar(*rotulo.recusa);
        txtentrada->setFocus();
        return;
    }
    lblparcel->setText(rotulo.texto);
    if (const auto recusa = balcao::conferirEntrada(*tabela, total(), E, Vrparcelas)) {
        avisar(*recusa);
        txtentrada->setFocus();
        return;
    }
    // Reached after both the label and the table's down payment rule have accepted the amounts.
    ConfirmarJur->setEnabled(true);
    ConfirmarJur->setFocus();
}

// Turns the chosen table into a percentage, writes it to the rows of this workstation and prepares
// parcel and Vrparcelas for BtJurosClick. If it stops early, Vrparcelas stays at zero.
void T_FrmPedido1::Juros()
{
    Vrparcelas = Currency();
    const Currency S = total();
    const Currency E = valor(txtentrada);
    if (E < Currency() || E > S || !tabela) {
        QApplication::beep();
        txtentrada->setFocus();
        return;
    }
    Currency p = balcao::percentualJuros(S, totalsemencargos, E, *tabela, ChkDim->isChecked());
    // The negotiation window starts from the interest as an amount, and the amount agreed becomes
    // a percentage again: 5% on 200.00 shows 10.00, and 12.00 agreed gives 6%. A zero base yields
    // 0% instead of a division by zero.
    if (cfFim("negociacaojurosnavenda") == QLatin1String("S")) {
        T_frmNegociacaoJuros n(this);
        n.txtvalorJuros->setText((totalsemencargos * p / 100).rounded(2).format(u"##0.00"));
        n.showModal();
        p = totalsemencargos.isZero() ? Currency() : n.valorAumento * Currency::fromUnits(100) / totalsemencargos;
    }
    if (!ui::comErroMostrado([&] { balcao::aplicarJuros(pos::conexaoVendas(), glb_ip, p); }))
        return;
    // A table without instalments counts as one, which keeps the next division valid. A total of
    // 300.00 with 60.00 down and 4 instalments gives 60.00 each.
    parcel = std::max(1, tabela->parcelas);
    Vrparcelas = (S - E) / parcel;
    cboclasse->setEditText(tabela->classe);
    // A class that comes with the table is fixed; the box stays open when the table brings none.
    if (!tabela->classe.trimmed().isEmpty())
        cboclasse->setEnabled(false);
    soma();
}

void T_FrmPedido1::BtAVistaClick()
{
    cboclasse->setEnabled(true);
    if (AtivarJuros) {
        cboclasse->setEditText(QString());
        // A cash sale carries no instalment interest: the prices go back (as "&Cancela" does).
        if (!temImpressora()) {
            ui::comErroMostrado([&] { balcao::aplicarJuros(pos::conexaoVendas(), glb_ip, Currency()); });
            soma();
        }
    }
    AtivarJuros = false;
    Vendavista = true;
    ConfirmarJur->setEnabled(true);
    // Without a required class the panel stays open with confirming enabled, so the operator can
    // fill it in and finish from either button.
    if (!porClasse() || !cboclasse->currentText().trimmed().isEmpty()) {
        painelJuros(false);
        finaliza();
        return;
    }
    avisoFim(QStringLiteral("Venda sem classificação !"));
    cboclasse->setFocus();
}

void T_FrmPedido1::ConfirmarJurClick()
{
    if (porClasse() && cboclasse->currentText().trimmed().isEmpty()) {
        avisoFim(QStringLiteral("Configuração aceita somente venda com classificação!"));
        if (cboclasse->isEnabled())
            cboclasse->setFocus();
        return;
    }
    // The panel is closed before finaliza because the early returns there do not unlock the entry
    // panels.
    painelJuros(false);
    finaliza();
}

// Also called at the end of finaliza, so interest written for one attempt does not stay in the
// rows for the next.
void T_FrmPedido1::btcancelarJurClick()
{
    painelJuros(false);
    txtentrada->setText(QStringLiteral("0.00"));
    if (!temImpressora()) {
        ui::comErroMostrado([&] { balcao::aplicarJuros(pos::conexaoVendas(), glb_ip, Currency()); });
        soma();
    }
    txtcodigo->setFocus();
}

// Finishing is blocked while the discount panel is open; cancelling, a denied release and a
// confirmed discount each enable it again.
void T_FrmPedido1::bitdescgerClick()
{
    btfinalizar->setEnabled(false);
    pnldesconto->show();
    pnldesconto->raise();
    txtdescger->setFocus();
    txtdescger->selectAll();
}

void T_FrmPedido1::btcancelarClick()
{
    txtdescger->setText(QStringLiteral("0.00"));
    pnldesconto->hide();
    btfinalizar->setEnabled(true);
}

void T_FrmPedido1::btconfirmarClick()
{
    const Currency D = valor(txtdescger);
    const Currency S = total();
    if (const auto recusa = balcao::conferirDescontoGerencial(
            D, S, parametrosAtuais().cf.valor(QStringLiteral("maximodescontogerencial")))) {
        avisar(*recusa);
        txtdescger->setFocus();
        return;
    }
    const QString texto =
        QStringLiteral("Desc Ger = R$") + D.format(u"##0.00") + QStringLiteral(" - Vr Venda = R$") + txtsoma->text();
    // There is no check of the operator's own right first, so a discount that passes the limit
    // goes to the release request whoever is selling.
    if (!acesso::pedirLiberacao(QStringLiteral("vendescontogerencial"), texto, acesso::PedidoRemoto())) {
        pnldesconto->hide();
        txtdescger->setText(QStringLiteral("0.00"));
        btfinalizar->setEnabled(true);
        return;
    }
    // The discount is audited before the sale goes on; if that fails, the panel stays open and
    // nothing is finished.
    if (!ui::comErroMostrado([&] {
            balcao::auditarDescontoGerencial(pos::conexaoVendas(), sessaoAtual(), glb_operadorLiberacao, texto);
        }))
        return;
    pnldesconto->hide();
    btfinalizar->setEnabled(true);
    // The amount stays in txtdescger, where finaliza reads it and then sets the field to zero, so
    // that one discount is handed over once.
    btfinalizarClick();
    txtvendedor->setEnabled(true);
}

// Expects the caller to have closed the interest panel and set the payment flags. Checks that fail
// return before the payment screen opens; after it, the screen is brought back to item entry
// whether or not the sale was recorded.
void T_FrmPedido1::finaliza()
{
    Connection& c = pos::conexaoVendas();
    // 1. The seller of a pre-sale by his own password.
    if (preVenda && cfFim("operadordigitarsenhanaprevenda") == QLatin1String("S")) {
        if (!acesso::pedirLiberacao(QString(), QStringLiteral("Digite a senha para selecionar o vendedor")))
            return;
        QString vendedor;
        if (!ui::comErroMostrado([&] { vendedor = balcao::vendedorDoOperador(c, glb_operadorLiberacao); }))
            return;
        // An empty code and "000" both count as no seller. A valid one goes to the box and to the
        // rows, as the payment data below takes it from the box.
        if (vendedor.isEmpty() || vendedor == QLatin1String("000")) {
            avisoFim(QStringLiteral("Operador não tem um vendedor associado !"));
            return;
        }
        txtvendedor->setEditText(vendedor);
        if (!ui::comErroMostrado([&] { balcao::gravarVendedor(c, glb_ip, vendedor); }))
            return;
    }
    // 2-3. The class and the table's rules.
    const QString classe = cboclasse->currentText().left(4).trimmed();
    bool impede = false;
    // A cash sale skips the class restriction. A failed query ends the finishing just as a refusal
    // does.
    if (porClasse() && !Vendavista && !ui::comErroMostrado([&] { impede = balcao::classeImpede(c, glb_ip, classe); }))
        return;
    if (impede) {
        avisoFim(QStringLiteral("Existe produto que não pode ser vendido nesta classificação!"));
        return;
    }
    if (tabela) {
        if (const auto recusa = balcao::conferirDescontoTabela(*tabela, descontoitem)) {
            avisar(*recusa);
            return;
        }
    }
    pnljuros->hide();
    soma();

    // 5-11. What the payment screen is handed.
    pos::VendaBalcao v;
    v.preVenda = preVenda;
    v.soma = total();
    v.nomeCliente = lblCliente->text();
    v.classe = classe;
    v.valorParaDesconto = desconto;
    v.vendedor = txtvendedor->currentText().left(3);
    if (parcel > 0) {
        // A down payment that counts as one of the instalments is taken off the number: 3
        // instalments become 2 after the down payment.
        if (AtivarJuros && ChkDim->isChecked())
            parcel -= 1;
        // Further discount is blocked when the table refuses discounts or its interest is
        // negative.
        v.descontoBloqueado = tabela && (tabela->aceitadescontos == QLatin1String("N") || tabela->juros < Currency());
        v.parcelas = parcel;
    }
    const Currency E = valor(txtentrada);
    // With interest active the credit ceiling is what remains after the down payment: 300.00 less
    // 100.00 leaves 200.00. The cash branch below sets it to zero.
    if (AtivarJuros)
        v.valorMaxCR = v.soma - E;
    v.entrada = E;
    const Currency D = valor(txtdescger);
    if (D > Currency()) {
        v.descontoGerencial = D;
        txtdescger->setText(QStringLiteral("0.00"));
    }
    if (Vendavista) {
        v.vendaVista = true;
        v.valorMaxCR = Currency();
    }
    const QString modelo = parametrosAtuais().ecf.texto(QStringLiteral("modelo")).left(1);
    // "0" stands for no printing, either because the box is unchecked or because no printer model
    // is set.
    v.ecf = Chkopcao->isChecked() ? (modelo.isEmpty() ? QStringLiteral("0") : modelo) : QStringLiteral("0");
    if (entregaConfirmada) {
        v.entrega = true;
        v.observacaoEntrega = txtentrega->toPlainText();
        v.responsavelEntrega = txtrecebedor->text();
        v.enderecoEntrega = txtendent->text();
        v.numeroEntrega = txtnument->text();
        v.bairroEntrega = txtbaient->text();
        QString cep = TxtCep->text();
        // The postal code is handed over as digits, so "12345-678" becomes "12345678".
        cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        v.cepEntrega = cep;
        v.cidadeEntrega = txtcidadeent->text();
        v.horaEntrega = cbohora->currentText();
        v.dataEntrega = DataEnt->date().toString(QStringLiteral("dd/MM/yyyy"));
        v.ufEntrega = TxtEstado->currentText().left(2);
    }

    // 12-13. The payment screen, and the screen back to entry.
    bool gravada = false;
    // An exception leaves gravada false, so the delivery fields are not cleared below.
    ui::comErroMostrado([&] { gravada = pos::servicos().pagarVendaBalcao(this, v); });
    painelJuros(false);
    txtentrada->setText(QStringLiteral("0.00"));
    CarregarClienteEscolhido();
    if (gravada) {
        limparEntregaTela();
        DataEnt->setDate(glb_data);
    }
    btcancelarJurClick();
    parcel = 0;
    tabela.reset();
    soma();
}
