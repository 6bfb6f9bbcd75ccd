// The entry form's "&Encerrar": the closing checks, the rights, the purchase order's divergence, the
// confirmation, the road (marking only for a transfer or CFOP "2.125", else the posting with its price
// mode), the form's state afterwards and the accounts-payable entry. "Ped.Compra": the purchase order of
// the entry, shown or linked.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "payables/Servicos.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/Encerramento.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tela_entrada_encerrar {

// Closes an entry and handles its purchase order. btEncerrarClick checks totals, taxes, items and
// imported codes, then entrada checks the rights, reads the header again, asks for confirmation
// and either marks the entry or posts it with the chosen price mode. Payables come last, after a
// successful posting. The order button shows or links an order through the member pedidoCompra,
// which VerificarPedidoCompra fills for spPedCompraClick.
Connection& cx()
{
    return _dm4().ConnecDm4;
}

bool pergunta(const QString& t)
{
    return T_frmMensagens::Mensagem(t, u'Q', {mbSim, mbNao});
}

} // namespace tela_entrada_encerrar
using namespace tela_entrada_encerrar;

// Each check that fails ends the closing before anything is posted; only the tax check can be
// overruled by the operator.
void T_FrmEntrada::btEncerrarClick()
{
    // The sum shown for the items is compared with the typed products total. Text that cannot be
    // read counts as zero in both.
    const Currency soma = ui::valorDigitado(Label19->text()).value_or(Currency());
    const QString totais = encerramento::conferirTotais(
        glb_operador, soma, ui::valorDigitado(txtTotalProdutos->text()).value_or(Currency()));
    if (!totais.isEmpty()) {
        aviso(totais, u'C');
        DBGrid1->setFocus();
        return;
    }
    entrada::ValidacaoTributaria v;
    // An error while validating stops the closing, unlike a validation that ran and did not pass,
    // which leads to the question below.
    if (!ui::comErroMostrado([&] { v = entrada::ValidacaoTributariaEntrada(cx(), cabecalho()); }))
        return;
    if (!v.ok() && !pergunta(QStringLiteral("Validação tributária não validada ! Continuar ?"))) {
        // Declining to continue opens the verification, so the operator can see what did not pass.
        btVerificarClick();
        return;
    }
    if (itens_.isEmpty()) {
        aviso(glb_operador + QStringLiteral(", para finalizar a nota você precisa ") + QStringLiteral("\r") +
                  QStringLiteral("Digitar os ítens!"),
              u'C');
        return;
    }
    // Only an imported entry goes through the code check, as its items did not come from keying on
    // this form.
    if (!cabecalho_.isEmpty() && entrada::deLinha(cabecalho_).importada == QLatin1String("S")) {
        bool ok = false;
        if (!ui::comErroMostrado([&] {
                ok = encerramento::codigosCadastrados(cx(), TxtNumero->text().toLongLong(), cboFilial->currentText());
            }))
            return;
        if (!ok) {
            aviso(glb_operador + QStringLiteral(", existem código não cadastrado no estoque. "), u'C');
            // The entry is opened again so that the form shows its stored state.
            AbrirNota();
            return;
        }
        aviso(glb_operador + QStringLiteral(", você estar encerrando uma entrada que foi importada. Verifique se os ") +
                  QStringLiteral("código correspondem ao produtos do seu estoque. Você pode efetuar entrada em outros "
                                 "códigos."),
              u'C');
    }
    entrada();
}

// Can still stop at several questions; nothing is written before marcarLancada or
// processarEntrada.
void T_FrmEntrada::entrada()
{
    const qint64 numero = TxtNumero->text().toLongLong();
    if (numero == 0)
        return;
    bool pode = false;
    // A failed rights query ends here, so an error is never taken as a permission.
    if (!ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("estentrada")); }))
        return;
    if (!pode) {
        aviso(QStringLiteral("Você não tem autorização para finalizar esta entrada ") + glb_operador +
                  QStringLiteral(" !"),
              u'E');
        // Without the right, another authorisation can release this one closing; refusing it ends
        // the method.
        if (!acesso::pedirLiberacao(QStringLiteral("estentrada"), QStringLiteral("Encerrar entrada")))
            return;
    }
    // The header as it is now (the order link may have changed since it was opened).
    entrada::Cabecalho h;
    if (!ui::comErroMostrado([&] {
            const DataSet d = entrada::abrirPorNumero(cx(), numero);
            if (!d.isEmpty())
                h = entrada::deLinha(d);
        }))
        return;
    // When no row is found, h keeps the number 0 it started with, which tells a deleted entry from
    // a query error.
    if (h.numero == 0) {
        aviso(QStringLiteral("A entrada ") + QString::number(numero) + QStringLiteral(" não existe mais."), u'C');
        return;
    }
    DataSet divergencias;
    // The divergence only informs. If this query fails the list stays empty and the closing goes
    // on to the confirmation.
    ui::comErroMostrado([&] { divergencias = encerramento::divergenciasPedido(cx(), numero, h.pedidoCompra); });
    if (!divergencias.isEmpty())
        ConferirPedidoCompra(h.pedidoCompra);
    if (!pergunta(QStringLiteral("Deseja realmente encerrar a entrada ?")))
        return;

    // The transfer is taken from the header just read, not from the field on the screen.
    const bool transferencia = h.transferencia >= 1;
    // The CFOP is compared by its first five characters, so a description after the code does not
    // matter.
    if (transferencia || txtCfopEnt->currentText().left(5) == QLatin1String("2.125")) {
        if (!pergunta(
                transferencia
                    ? QStringLiteral("Entrada de transferência, quantidades não serão ajustadas, pois se trata de "
                                     "uma transferência que já foi realizada a entrada, confirma ?")
                    : QStringLiteral("Entrada de industrialização efetuada por outra empresa, quantidades não "
                                     "serão ajustadas, confirma ?")))
            return;
        // This road changes no prices and creates no payable: it records the order, dates and
        // model shown on the form, then returns.
        encerramento::Marcacao m;
        m.numero = numero;
        m.pedido = h.pedidoCompra;
        m.dataEntrada = txtDataEntrada->date();
        m.emissao = emissao->date();
        m.modeloNF = cboModeloNF->currentText();
        bool feito = false;
        if (!ui::comErroMostrado([&] { feito = encerramento::marcarLancada(cx(), m); }))
            return;
        // A false result means that the entry had already been closed, and the message says so
        // instead of reporting success.
        aviso(feito ? QStringLiteral("Entrada encerrada com sucesso !") : encerramento::notaJaEncerrada(),
              feito ? u'I' : u'C');
        AbrirNota();
        return;
    }

    bool estcusto = false;
    // If the query fails estcusto stays false, so an error cannot grant the right to change costs.
    ui::comErroMostrado([&] { estcusto = acesso::temDireito(QStringLiteral("estcusto")); });
    // Anything but "N" in the parameter, a blank included, counts as asking.
    const bool perguntaCusto =
        parametrosAtuais().cf.letra(QStringLiteral("entradaperguntaalteracusto")) != QLatin1String("N");
    bool precos = false;
    // precos starts false, so the two modes without prices need no assignment; only the one caused
    // by a restriction is explained to the operator.
    switch (encerramento::modoPreco(perguntaCusto, estcusto, txtTransf->text().toLongLong())) {
    case encerramento::Modo::Perguntar:
        precos = pergunta(QStringLiteral("Atualizar preços e custos dos produtos ? "));
        break;
    case encerramento::Modo::Atualizar:
        precos = true;
        break;
    case encerramento::Modo::SemPrecosPorRestricao:
        aviso(QStringLiteral("Os preços e custos não serão atualizados devido restrição na senha "), u'I');
        break;
    case encerramento::Modo::SemPrecos:
        break;
    }
    try {
        encerramento::processarEntrada(cx(), sessaoAtual(), cboFilial->currentText(), numero, precos, h.pedidoCompra,
                                       txtTransf->text().toLongLong());
    } catch (const DbError& e) {
        // An entry already closed arrives as a DbError with a fixed text. Comparing the text
        // separates this expected case, shown as it is, from real failures, which get the error
        // prefix.
        aviso(e.message() == encerramento::notaJaEncerrada()
                  ? e.message()
                  : QStringLiteral("Erro ao encerrar a entrada: ") + db::textoAoOperador(e),
              e.message() == encerramento::notaJaEncerrada() ? u'C' : u'E');
        // Opening the entry again replaces what the form shows with what is stored.
        AbrirNota();
        return;
    }
    recarregarItens();
    estadoAberta(true);
    // Must follow estadoAberta, which sets the form's state; a posted entry can no longer be
    // keyed, altered or closed again.
    for (QPushButton* b : {btDigitar, btExcluir, btAltCabeca, SpAlterar, btEncerrar})
        b->setEnabled(false);
    aviso(QStringLiteral("Entrada realizada com sucesso !"), u'I');
    TxtNumero->setText(CompletaZeros(QString::number(numero), 5));

    bool contas = false;
    // The posting is already done, so a missing right or a failed query just ends here without the
    // payable.
    ui::comErroMostrado([&] { contas = acesso::temDireito(QStringLiteral("outcontpag")); });
    if (!contas)
        return;
    // The total comes from the invoice total field, not from the products total checked at the
    // start.
    payables::EntradaInclusao conta;
    conta.origem = payables::EntradaInclusao::Origem::EntradaMercadoria;
    conta.total = ui::valorDigitado(txtVlrTotalNota->text()).value_or(Currency());
    conta.empresa = txtfornecedor->currentText();
    conta.documento = txtnf->text();
    conta.cnpj = txtCNPJ->text();
    conta.grupo = glb_grupo;
    conta.filial = cboFilial->currentText();
    ui::comErroMostrado([&] { payables::servicos().incluirConta(this, conta); });
}

// The order linked to the entry did not receive what it asked for: the operator is told and sees the
// order with what this entry receives of each product, before confirming the posting.
void T_FrmEntrada::ConferirPedidoCompra(qint64 pedido)
{
    aviso(QStringLiteral("Entrada associada a um pedido de compra. Houve divergência nas quantidades recebidas!"),
          u'I');
    DataSet cab;
    // An order that cannot be read skips the window, and entrada continues with its confirmation.
    ui::comErroMostrado([&] { cab = pedido_compra::abrir(cx(), pedido); });
    if (cab.isEmpty())
        return;
    T_frmPedCompra f(this);
    // Set before the window opens, so that it can show what this entry brings of each product.
    f.entradaConferida = TxtNumero->text().toLongLong();
    f.TxtNumero->setText(QString::number(pedido));
    f.cbofilial->setEditText(cab.field(0, QStringLiteral("codigofilial")).asString());
    f.showModal();
}

// "Ped.Compra": a posted entry shows its order; an open one is linked to one of the supplier's open
// orders.
void T_FrmEntrada::spPedCompraClick()
{
    const qint64 numero = TxtNumero->text().toLongLong();
    if (numero == 0)
        return;
    // The header as it is now: posted since it was opened, or linked by another workstation.
    if (!ui::comErroMostrado([&] { cabecalho_ = entrada::abrirPorNumero(cx(), numero); }))
        return;
    VerificarPedidoCompra();
    // Goes on to link only for an open entry with an order number above zero; a posted entry has
    // just been shown its order.
    if (cabecalho_.isEmpty() || entrada::deLinha(cabecalho_).lancadaX() || pedidoCompra <= 0)
        return;
    if (!ui::comErroMostrado([&] {
            // Linking and reading back share one guard: if either fails, the label is not changed
            // here.
            pedido_compra::vincularEntrada(cx(), numero, pedidoCompra);
            cabecalho_ = entrada::abrirPorNumero(cx(), numero);
        }))
        return;
    // The number is taken from the stored header, so the label shows what was recorded.
    if (!cabecalho_.isEmpty())
        pedidoCompra = entrada::deLinha(cabecalho_).pedidoCompra;
    lblPedCompra->setText(QStringLiteral("Ped. Compra: ") + QString::number(pedidoCompra));
}

// Links nothing itself: it leaves the chosen number in pedidoCompra for the caller.
void T_FrmEntrada::VerificarPedidoCompra()
{
    if (!cabecalho_.isEmpty() && entrada::deLinha(cabecalho_).lancadaX()) {
        pedidoCompra = entrada::deLinha(cabecalho_).pedidoCompra;
        T_frmPedCompra f(this);
        f.TxtNumero->setText(QString::number(pedidoCompra));
        f.showModal();
        return;
    }
    DataSet abertos;
    if (!ui::comErroMostrado(
            [&] { abertos = pedido_compra::abertosDoFornecedor(cx(), txtcodFor->text().toLongLong()); }))
        return;
    if (abertos.isEmpty()) {
        aviso(QStringLiteral("Nenhum pedido de compra em aberto para este fornecedor !"), u'I');
    } else {
        // The window writes the choice to numeroPedido, which is read after it closes.
        TfrmMostrarPedCompra f(abertos, this);
        f.codFornecedor = txtcodFor->text().toLongLong();
        f.showModal();
        pedidoCompra = f.numeroPedido;
    }
    // Shows the order in the header, not the one just chosen; spPedCompraClick rewrites the label
    // once the link is stored.
    lblPedCompra->setText(QStringLiteral("Ped. Compra: ") +
                          QString::number(cabecalho_.isEmpty() ? 0 : entrada::deLinha(cabecalho_).pedidoCompra));
}
