// Recording of the sale from the payment screen (finalizar); in pre-sale mode the sale is saved as a
// pre-sale instead (T_PDV3PreVenda.cpp). The ending that follows is in T_PDV3Encerramento.cpp.

#include "pos/screens/T_PDV3.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/DiaFiscal.h"
#include "core/Parametros.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/screens/GlobaisVenda.h"
#include "pos/CreditoDevolucao.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"
#include "core/access/Access.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

void T_PDV3::travarCampos(bool travar)
{
    dinheiro->setEnabled(!travar && !travada(dinheiro));
    total->setEnabled(!travar);
}

void T_PDV3::finalizar()
{
    if (gravada)
        return;
    Connection& c = pos::conexaoVendas();
    const Currency devido = valorDevido();
    if (devido <= Currency()) {
        QApplication::beep();
        if (dinheiro->isVisible())
            dinheiro->setFocus();
        return;
    }
    if (nrdevolucao.trimmed().isEmpty())
        nrdevolucao = QStringLiteral("0");
    c.exec(QStringLiteral("update vendas set ratdesc=0 where id=:ip"), {{QStringLiteral("ip"), glb_ip}});
    total->setText(devido.format(u"##0.00"));
    travarCampos(true);
    if (glb_caixaAberto == 0 && glb_preVenda == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Caixa já foi encerrado !"), QLatin1Char('I'), {mbOk});
        reject();
        return;
    }
    if (cartaofidelidade.trimmed().isEmpty())
        cartaofidelidade = QStringLiteral("0");
    const bool temTef = comTef();
    lerPagamentos();
    const Currency valorCartao = pagamento.cartao;
    Label45->show();
    Label45->repaint();
    if (pagamento.cheque + pagamento.crediario == Currency()) {
        nomeCliente.clear();
        codigoCliente = QStringLiteral("0");
    }
    pos::AtualizaVendas(c, 0, glb_ip, glb_filial, glb_operador, cartaofidelidade, ecfNumero, classe, tabelaProdutos());
    if (glb_preVenda == 1) {
        salvarPreVenda();
        return;
    }

    // Payments must add up to the amount due exactly.
    if (pos::somaPagamentos(pagamento) != devido) {
        QApplication::beep();
        travarCampos(false);
        Label45->hide();
        if (dinheiro->isVisible())
            dinheiro->setFocus();
        return;
    }
    // So must the payment lines the sale records: a line written twice, or missing, stops it here.
    if (pos::somaLinhasPagamento(c, glb_ip) != devido) {
        T_frmMensagens::Mensagem(QStringLiteral("Valores não conferem !"), QLatin1Char('C'), {mbOk});
        travarCampos(false);
        Label45->hide();
        if (dinheiro->isVisible())
            dinheiro->setFocus();
        return;
    }

    // And so must the payments on the fiscal coupon: the tape and the books tell the same sale.
    if (!registrarPagamentosQueFaltam() || !conferirPagamentosDoCupom()) {
        travarCampos(false);
        Label45->hide();
        return;
    }

    // Totals of the work items for the header.
    DataSet tot =
        c.select(QStringLiteral(
                     "select sum(total-ratdesc+rateioencargos) as totalcupom, sum(total-ratdesc) as totalsemencargos, "
                     "sum(ratdesc+descontovalor) as descontos, sum(abs(quantidade*embalagem)*custo) as custos, "
                     "sum(if(tipo='1 - Servico', total-ratdesc+rateioencargos, 0)) as servicos, "
                     "sum(if(tipo='1 - Servico', ratdesc+descontovalor, 0)) as descservicos "
                     "from vendas where id=:ip and cancelado='N'"),
                 {{QStringLiteral("ip"), glb_ip}});
    if (ValorServicos == Currency() && !tot.isEmpty()) {
        ValorServicos = tot.field(0, QStringLiteral("servicos")).asCurrency();
        DescontoServicos = tot.field(0, QStringLiteral("descservicos")).asCurrency();
    }
    if (!tot.isEmpty()) {
        pagamento.encargos = tot.field(0, QStringLiteral("totalcupom")).asCurrency() -
                             tot.field(0, QStringLiteral("totalsemencargos")).asCurrency();
        if (pagamento.encargos < Currency())
            pagamento.encargos = Currency();
    }
    pagamento.desconto = valorCampo(txtdesconto);
    const Currency desconto = pagamento.desconto;
    // The cost of the returned goods comes off the sale's cost.
    custodevolucao = Currency();
    if (pagamento.devolucao > Currency() && nrdevolucao != QLatin1String("0"))
        custodevolucao = pos::custoDaDevolucao(c, nrdevolucao);
    const Currency totalDoc = devido - pagamento.devolucao;
    mostrarDevido(totalDoc);

    nCupomEcf.clear();
    TCancelamento = QStringLiteral("0");
    nreducoes = QStringLiteral("0");
    QString modelo = QStringLiteral("02");
    if (Ecf != QLatin1String("0")) {
        const fiscal::Impressora imp = fiscal::impressora();
        nCupomEcf = fiscal::mostrar(NumeroCupomECF(imp)).texto.trimmed();
        const fiscal::Retorno cancelamentos = fiscal::mostrar(CancelamentosECF(imp));
        TCancelamento = cancelamentos.valor ? cancelamentos.valor->format(u"##0.000") : QString();
        if (TCancelamento.isEmpty())
            TCancelamento = QStringLiteral("0");
        nreducoes = fiscal::mostrar(NumeroReducoesECF(imp)).texto.trimmed();
        if (nreducoes.isEmpty())
            nreducoes = QStringLiteral("0");
        modelo = QStringLiteral("2D");
    } else if (!cupomEmitido.isEmpty()) {
        nCupomEcf = cupomEmitido;
        modelo = QStringLiteral("2D");
    }

    // A sale without a seller named is the operator's seller's: the same in the header, the payment
    // lines, the items and the coupon's footer.
    if (vendedor.trimmed().isEmpty())
        vendedor = pos::vendedorDoOperador(c, glb_operador);

    pos::CabecalhoVenda cab;
    cab.totalBruto = totalDoc + desconto;
    cab.desconto = desconto;
    cab.encargos = pagamento.encargos;
    cab.total = totalDoc;
    // The cash handed over (what the customer gave, change included; the cash paid when it was exact).
    cab.totalPago = pagamento.totalPago > Currency() ? pagamento.totalPago : pagamento.dinheiro;
    cab.nome = nomecartaofidelidade.isEmpty() ? nomeCliente : nomecartaofidelidade;
    cab.codigoCliente = codigoCliente;
    cab.nrParcelas = Edit14->text();
    cab.vendedor = vendedor;
    cab.dpfinanceiro = dpfinanceiro;
    cab.classe = classe;
    cab.custos = (tot.isEmpty() ? Currency() : tot.field(0, QStringLiteral("custos")).asCurrency()) - custodevolucao;
    cab.devolucaoVenda = devolucaoliq;
    cab.classeDevolucao = classedevolucao;
    // Delivery: an empty (or masked-empty) date is today's, an invalid one the working date.
    QString dataEntrega = glb_dataEntrega.trimmed();
    if (dataEntrega.isEmpty() || dataEntrega == QLatin1String("/  /"))
        dataEntrega = relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    cab.dataEntrega = QDate::fromString(dataEntrega, QStringLiteral("dd/MM/yyyy"));
    if (!cab.dataEntrega.isValid())
        cab.dataEntrega = glb_data;
    cab.horaEntrega = glb_horaEntrega.trimmed().isEmpty() ? QStringLiteral("00:00:00") : glb_horaEntrega;
    cab.obsEntrega = glb_observacaoEntrega;
    cab.responsavelReceber = glb_responsavelEntrega;
    cab.enderecoEntrega = glb_enderecoEntrega.left(50);
    cab.numeroEntrega = glb_numeroEntrega;
    cab.cidadeEntrega = glb_cidadeEntrega;
    cab.estadoEntrega = glb_ufEntrega;
    cab.cepEntrega = glb_cepEntrega.left(8);
    cab.bairroEntrega = glb_bairroEntrega;
    cab.cartaoFidelidade = cartaofidelidade;
    cab.valorServicos = ValorServicos;
    cab.descontoServicos = DescontoServicos;
    cab.ecfNumero = ecfNumero;
    cab.tef = temTef && valorCartao > Currency() ? QStringLiteral("S") : QStringLiteral("N");
    cab.nCupomFiscal = CompletaZeros(nCupomEcf, 6);
    cab.ecfValorCancelamentos = TCancelamento;
    cab.nReducaoZ = nreducoes;
    cab.ecfConsumidor = parametrosAtuais().ecf.texto(QStringLiteral("ecfConsumidor"));
    cab.ecfCpfCnpjConsumidor = parametrosAtuais().ecf.texto(QStringLiteral("ecfCPFCNPJconsumidor"));
    cab.ecfEndConsumidor = parametrosAtuais().ecf.texto(QStringLiteral("ecfEndConsumidor"));
    cab.prevendaNumero = PrevendaOrigem;
    cab.modeloDocFiscal = modelo;
    cab.dependente = dependente;
    cab.ordemServico = Ordemservico;
    if (chaveVenda.isEmpty())
        chaveVenda = pos::chaveDaVenda(c, glb_ip);
    cab.chaveVenda = chaveVenda;
    cab.passosNaTransacao = auditoriaDasLiberacoes(desconto);

    // One transaction: the sale is recorded whole or not at all, and never twice. A failure leaves the
    // work rows as they were, so the operator can pay again and record it; a try after a failure whose
    // outcome was unknown finds the sale by its key when it was recorded after all.
    try {
        doc = pos::gravarVenda(c, cab, glb_ip, glb_filial, glb_operador, nrdevolucao);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Obtendo documento. Informe o erro abaixo ao suporte : \r\r") +
                                     db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
        mostrarDevido(devido);
        travarCampos(false);
        Label45->hide();
        // The cashier stays on the cash amount, where Enter records the sale again: the focus the
        // Enter was taking to the next kind's field would record it again at once.
        if (dinheiro->isVisible() && dinheiro->isEnabled())
            dinheiro->setFocus();
        return;
    }
    gravada = true;

    const bool semTroco = Currency::parse(troco->text()).value_or(Currency()) == Currency();
    // The change stays readable on the idle screen until the next sale starts.
    if (semTroco)
        pos::ultimoTroco.reset();
    else
        pos::ultimoTroco =
            pos::TrocoDaVenda{pagamento.totalPago, Currency::parse(troco->text()).value_or(Currency()), doc};
    if (!semTroco && Ecf != QLatin1String("0"))
        fiscal::mostrar(TerminarFechamentoCupom(fiscal::impressora(), rodapeCupom()));
    if (!semTroco && avisarTroco)
        T_frmMensagens::Mensagem(QStringLiteral("Troco R$: ") + troco->text(), QLatin1Char('I'), {mbOk});
    const bool terminaCupom =
        semTroco && ((Ecf != QLatin1String("0") && !temTef) || (temTef && valorCartao == Currency() && !ChkCheque));
    if (terminaCupom)
        encerrarComCupom();
    else
        perguntasImpressao();
}

std::function<void(Connection&, int)> T_PDV3::auditoriaDasLiberacoes(Currency desconto) const
{
    // One audit row per release the sale needed, written with the sale: usuario is the operator who asked,
    // usuariosolicitante the supervisor who released it (the audit report's "Usuário da liberação"), as
    // in the row the release dialog wrote; the customer of the sale is named in the row.
    std::vector<acesso::RegistroAuditoria> linhas;
    const auto linha = [&](const QString& acao) {
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Venda");
        r.acao = acao;
        r.documento = codigoCliente.toLongLong();
        r.local = nomeCliente.left(50);
        r.usuario = glb_operador;
        r.usuariosolicitante = glb_operadorLiberacao.isEmpty() ? glb_operador : glb_operadorLiberacao;
        linhas.push_back(r);
    };
    if (ultrapassado)
        linha(QStringLiteral("Valor acima do crédito R$:") + (pagamento.cheque + pagamento.crediario).format(u"##0.00"));
    if (restricao)
        linha(QStringLiteral("Liberado com restrição "));
    if (inadimplente)
        linha(QStringLiteral("Venda cliente inadimplente "));
    if (descontogerencial)
        linha(QStringLiteral("Desconto Gerencial R$:") + desconto.format(u"##0.00"));
    if (linhas.empty())
        return {};
    const Sessao s = sessaoAtual();
    return [linhas, s](Connection& c, int documento) {
        for (acesso::RegistroAuditoria r : linhas) {
            r.observacao = QStringLiteral("Documento: ") + QString::number(documento);
            acesso::registrarAuditoria(c, s, r);
        }
    };
}
