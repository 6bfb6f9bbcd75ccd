// The order form's printouts and e-mail: "Im&primir" (the listing, broken by branch or followed by the
// expired and substituted products), "Lista Cega", "Listagem Conferência" and "&Enviar por e-mail"
// (the order's PDF attached to a message to the supplier). They act on the order shown.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/PedidoCompraImpressao.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ImpressaoPedido.h"
#include "purchasing/screens/T_frmPedCompra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Turns the order on the screen into a previewed listing or into a PDF for an e-mail. Items and
// header come from the form, while expired products, substitutes and the rows per branch are
// queried by the order's number. The plain, blind and checking listings share listar and differ
// only in the mode passed to it; the listing per branch queries its own rows. Previews go through
// mostrar, and the e-mail window opens only after the PDF has been written.
Connection& cx()
{
    return _dm7().ConnecDm7;
}

// The number in the first item row wins over the text box, which can be retyped while another
// order's items are still shown. With items of order 120 in the list and 125 typed, the result is
// 120. The text counts only when there are no items, and text that is not a number gives 0.
qint64 numeroDoPedido(const T_frmPedCompra& f)
{
    return f.itens().isEmpty() ? f.TxtNumero->text().trimmed().toLongLong()
                               : f.itens().field(0, QStringLiteral("numero")).asInteger();
}

compras::CabecalhoPedido cabecalho(const T_frmPedCompra& f)
{
    compras::CabecalhoPedido c;
    // The name is that of the branch in glb_filial, not of the one chosen in cbofilial.
    c.fantasia = cx().scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                             {{QStringLiteral("f"), glb_filial}})
                     .toString();
    c.fornecedor = f.txtfornecedor->currentText();
    c.numero = f.TxtNumero->text().trimmed();
    c.operador = glb_operador;
    c.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    c.observacao = f.txtobs->toPlainText();
    c.data = glb_data;
    c.agora = relogio::agora();
    // Totals are worked out from the same rows that listar prints, so they agree with the printed
    // lines.
    const pedido_compra::Totais t = pedido_compra::totais(f.itens());
    c.total = t.valor;
    c.itens = t.itens;
    return c;
}

void mostrar(T_frmPedCompra& f, const report::TextReport& r)
{
    report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Pedido de Compra"), &f);
}

// True tells the caller to stop: the set is empty and the user has already been shown the text.
bool semItens(const DataSet& itens, const QString& texto)
{
    if (!itens.isEmpty())
        return false;
    T_frmMensagens::Mensagem(texto, u'I', {mbOk});
    return true;
}

void listar(T_frmPedCompra& f, compras::ListagemPedido modo)
{
    if (semItens(f.itens(), QStringLiteral("Nenhum ítem na grade !")))
        return;
    // Both queries, the layout and the preview share one error guard, so a failure in either query
    // means no window opens with half of the data.
    ui::comErroMostrado([&] {
        const qint64 numero = numeroDoPedido(f);
        const DataSet vencidos = pedido_compra::vencidosDoPedido(cx(), numero);
        const DataSet substitutos = pedido_compra::substitutosDoPedido(cx(), numero);
        mostrar(f, compras::listagemPedido(f.itens(), vencidos, substitutos, modo, cabecalho(f)));
    });
}

} // namespace

void T_frmPedCompra::bt_imprimirClick()
{
    // Without the break by branch, listar does the whole job, including its own check for items.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Quebrar relatório por filial?"), u'Q', {mbSim, mbNao})) {
        listar(*this, compras::ListagemPedido::Pedido);
        return;
    }
    if (semItens(itens(), QStringLiteral("Nenhum ítem na grade !")))
        return;
    ui::comErroMostrado([&] {
        // These rows come from the database and not from the form's list, so they can be empty
        // even when the list is not, hence the second check. Its return leaves only the lambda.
        const DataSet porFilial = pedido_compra::itensPorFilial(cx(), numeroDoPedido(*this));
        if (semItens(porFilial, QStringLiteral("Nenhum ítem na grade !")))
            return;
        mostrar(*this, compras::listagemPorFilial(porFilial, cabecalho(*this)));
    });
}

void T_frmPedCompra::btnListaCegaClick()
{
    listar(*this, compras::ListagemPedido::Cega);
}

void T_frmPedCompra::btnConferirClick()
{
    listar(*this, compras::ListagemPedido::Conferencia);
}

void T_frmPedCompra::btEmailClick()
{
    if (semItens(itens(), QStringLiteral("Nenhum ítem no pedido !")))
        return;
    // The file's name comes from the order's number alone, never from typed text.
    const QString arquivo = compras::arquivoPdfPedido(numeroDoPedido(*this));
    // Stays false both when savePdf reports a failure and when an error interrupts building the
    // PDF, so the message window does not open without its attachment.
    bool gravado = false;
    ui::comErroMostrado([&] {
        QString erro;
        gravado = report::savePdf(compras::pdfPedido(itens(), cabecalho(*this)), arquivo, &erro);
        if (!gravado)
            T_frmMensagens::Mensagem(QStringLiteral("Não foi possível gravar o arquivo do pedido ") + arquivo +
                                         QStringLiteral(":\n") + erro,
                                     u'E', {mbOk});
    });
    if (!gravado)
        return;
    T_frmEnviarEmail::abrir(this, txtEmail->text(), QStringLiteral("Pedido de compra"), QString(), arquivo);
}
