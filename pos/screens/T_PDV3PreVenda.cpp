// Pre-sale mode of the payment screen: instead of recording a sale, finalizar saves the workstation's
// items and payments as a pre-sale (DAV) for a later checkout, ends the coupon the items opened with
// a footer naming the pre-sale, offers its receipt and closes the payment screen.

#include "pos/screens/T_PDV3.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/DiaFiscal.h"
#include "core/Parametros.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/screens/GlobaisVenda.h"
#include "pos/PreVenda.h"
#include "pos/VendaAtual.h"
#include "platform/db/TextoDoErro.h"

#include <QLabel>
#include <QLineEdit>

void T_PDV3::salvarPreVenda()
{
    const bool nova = glb_preVendaInalterada == 1;
    const bool comImpressora = Ecf != QLatin1String("0");
    pos::DadosPreVenda d;
    d.nova = nova;
    d.numero = glb_numeroPreVenda;
    d.ip = glb_ip;
    d.filial = glb_filial;
    d.operador = glb_operador;
    d.valor = valorDevido();
    d.desconto = valorCampo(txtdesconto);
    d.valorServicos = ValorServicos;
    d.totalPago = pagamento.totalPago;
    d.vendedor = vendedor;
    d.classe = classe;
    d.nrDevolucao = nrdevolucao;
    d.cartaoFidelidade = cartaofidelidade;
    d.ecfNumero = ecfNumero;
    d.tabelaProdutos = tabelaProdutos();
    d.comCrediario = valorCampo(crediario) > Currency();
    d.codigoCliente = codigoCliente.toInt();
    d.nomeCliente = nomeCliente;
    if (nova && comImpressora) {
        // The coupon the items opened is still open: its number is read now, so that the pre-sale is
        // saved before the coupon ends and the footer can name it.
        nCupomEcf = fiscal::mostrar(NumeroCupomECF(fiscal::impressora())).texto.trimmed();
        d.nCupomFiscal = CompletaZeros(nCupomEcf, 6);
    }
    d.observacao = glb_observacaoEntrega;
    d.responsavel = glb_responsavelEntrega;
    d.endereco = glb_enderecoEntrega;
    d.numeroEntrega = glb_numeroEntrega;
    d.cidade = glb_cidadeEntrega;
    d.uf = glb_ufEntrega;
    d.cep = glb_cepEntrega;
    d.bairro = glb_bairroEntrega;
    d.hora = glb_horaEntrega;
    d.data = QDate::fromString(glb_dataEntrega.trimmed(), QStringLiteral("dd/MM/yyyy"));

    try {
        doc = pos::gravarPreVenda(pos::conexaoVendas(), d);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Inserindo documento. Informe o erro abaixo ao suporte : \r\r") +
                                     db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
        travarCampos(false);
        Label45->hide();
        return;
    }
    gravada = true;

    if (nova && comImpressora)
        fiscal::mostrar(TerminarFechamentoCupom(fiscal::impressora(), MsgEcf + QStringLiteral("\r\nPre-venda(DAV): ") +
                                                                          QString::number(doc) +
                                                                          QStringLiteral(" Oper:") + glb_operador +
                                                                          QStringLiteral("\r\n Vendedor:") + vendedor));
    // The coupon is ended now, before the customer pays at the cash desk: said plainly, since the
    // finishing prints no other coupon for these goods.
    if (nova && comImpressora)
        T_frmMensagens::Mensagem(QStringLiteral("Pré-venda %1 gravada. O cupom fiscal %2 foi impresso e encerrado "
                                                "agora no ECF com o pagamento informado. Ao finalizar a pré-venda no "
                                                "caixa (\"Importar Pré-venda\" na venda balcão), a venda fica com "
                                                "este cupom e nenhum outro é impresso.")
                                     .arg(doc)
                                     .arg(CompletaZeros(nCupomEcf, 6)),
                                 QLatin1Char('I'), {mbOk});

    // The work rows were emptied with the saving; the receipt reads the pre-sale's own rows.
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir Pre-Venda ") + QString::number(doc) + QStringLiteral(" ? "),
                                 QLatin1Char('Q'), {mbSim, mbNao}))
        imprimirRecibo();

    if (glb_entrega == 1)
        pos::limparEntrega();
    DesconectarTodos(QStringLiteral("Todos"));
    glb_preVendaInalterada = 1;
    accept();
}
