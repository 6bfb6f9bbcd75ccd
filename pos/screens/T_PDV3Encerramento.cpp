// The end of a recorded sale on the payment screen: the coupon ended with the document footer and the
// customer's acknowledgements as linked vouchers, or the print questions (receipt, booklet, promissory
// note, bank slips, contract) and the cheque filling; then the work items go and the screens close.

#include "pos/screens/T_PDV3.h"
#include "pos/Cartoes.h"
#include "pos/Comprovantes.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/ValorPorExtenso.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/NaoFiscal.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/screens/GlobaisVenda.h"
#include "printing/Servicos.h"
#include "pos/VendaAtual.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

bool perguntarImpressao(const QString& texto)
{
    return T_frmMensagens::Mensagem(texto, QLatin1Char('Q'), {mbSim, mbNao});
}

QString parametroFinanceiroTexto(const char* coluna)
{
    return parametrosAtuais().cf.texto(QString::fromLatin1(coluna)).trimmed();
}

} // namespace

void T_PDV3::ImprimirCarne()
{
    pos::servicos().ImprimirCarne(*this);
}

void T_PDV3::ImprimirPromiss()
{
    pos::servicos().ImprimirPromiss(*this);
}

void T_PDV3::ImprimirBoleto()
{
    pos::servicos().ImprimirBoleto(*this);
}

void T_PDV3::preencherCH()
{
    pos::servicos().preencherCH(*this);
}

QString T_PDV3::rodapeCupom() const
{
    return MsgEcf + QStringLiteral("\r\n Doc:") + QString::number(doc) + QStringLiteral(" Oper:") + glb_operador +
           QStringLiteral("\r\n Vendedor:") + vendedor;
}

void T_PDV3::encerrarComCupom()
{
    fiscal::mostrar(TerminarFechamentoCupom(fiscal::impressora(), rodapeCupom()));
    imprimirVinculados(comTef());
    // The cheques are filled after the other sale documents on every ending: the fiscal printer's
    // cheque station is only there when the coupon ending is taken.
    preencherCH();
    fecharTelas();
}

void T_PDV3::imprimirVinculados(bool temTef)
{
    const Currency valorCrediario = valorCampo(crediario);
    const Currency valorCartao = valorCampo(cartao);
    // Each acknowledgement goes on a voucher of its own, closed before the next one opens, so that
    // printers that hold one voucher at a time print both.
    const fiscal::Impressora imp = fiscal::impressora();
    if (valorCrediario > Currency()) {
        fiscal::mostrar(
            ImprimirComprovanteVinculado(imp, QStringLiteral("Abrir"), QStringLiteral("Crediario"), valorCrediario));
        // The voucher writes the amount in words; outside its range the operator is told, as the text is.
        if (!ValorPorExtensoNoIntervalo(valorCrediario))
            T_frmMensagens::Mensagem(MensagemValorForaDoIntervalo(), u'E', {mbOk});
        fiscal::mostrar(ImprimirComprovanteVinculado(imp, QStringLiteral("Imprimir"), QString(), Currency(),
                                                     pos::textoComprovanteCrediario(pos::conexaoVendas(), glb_ip, doc,
                                                                                    valorCrediario, codigoCliente,
                                                                                    nomeCliente, cpfCliente, cnpjCliente)));
        fiscal::mostrar(ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar")));
    }
    if (valorCartao > Currency() && !temTef) {
        // Each card the customer signs for has a voucher of its own: its card, number, instalments and
        // the amount on it, as the sale recorded them (one payment on the coupon may be split over
        // several cards).
        std::vector<pos::CartaoDaVenda> cartoes = pos::cartoesDaVenda(pos::conexaoVendas(), glb_ip, doc);
        if (cartoes.empty())
            cartoes.push_back({ComboCartao->currentText(), pos::mascararCartao(Txtnumero->text()), txtParcCA->text(),
                               valorCartao});
        const bool dedicado = parametrosAtuais().ecf.texto(QStringLiteral("tefdedicado")) == QLatin1String("S");
        bool primeiro = true;
        for (const pos::CartaoDaVenda& k : cartoes) {
            fiscal::mostrar(ImprimirComprovanteVinculado(imp, QStringLiteral("Abrir"), descPgtCartao, k.valor));
            fiscal::mostrar(ImprimirComprovanteVinculado(imp, QStringLiteral("Imprimir"), QString(), Currency(),
                                                         pos::textoComprovanteCartao(k.cartao, k.numero, k.parcelas)));
            fiscal::mostrar(ImprimirComprovanteVinculado(imp, QStringLiteral("Imprimir"), QString(), Currency(),
                                                         QStringLiteral("    \r\n    \r\n    ")));
            if (primeiro) {
                for (const QString& linha : pos::servicos().linhasTef(*this, dedicado))
                    fiscal::mostrar(
                        ImprimirComprovanteVinculado(imp, QStringLiteral("Imprimir"), QString(), Currency(), linha));
            }
            primeiro = false;
            fiscal::mostrar(ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar")));
        }
    }
}

void T_PDV3::imprimirRecibo()
{
    printing::DadosRecibo d;
    d.documento = doc;
    d.ip = glb_ip;
    d.filial = glb_filial;
    d.operador = glb_operador;
    d.totalPago = pagamento.totalPago;
    d.dataHora = printing::dataHoraRecibo();
    d.preVenda = glb_preVenda == 1;
    d.entrega.ativa = glb_entrega == 1;
    d.entrega.responsavel = glb_responsavelEntrega;
    d.entrega.endereco = glb_enderecoEntrega;
    d.entrega.numero = glb_numeroEntrega;
    d.entrega.bairro = glb_bairroEntrega;
    d.entrega.cep = glb_cepEntrega;
    d.entrega.cidade = glb_cidadeEntrega;
    d.entrega.uf = glb_ufEntrega;
    d.entrega.data = glb_dataEntrega;
    d.entrega.hora = glb_horaEntrega;
    d.entrega.observacao = glb_observacaoEntrega;
    printing::servicos().imprimirRecibo(parametrosAtuais().ecf.texto(QStringLiteral("modelocupom")), d);
}

void T_PDV3::perguntasImpressao()
{
    if (Ecf == QLatin1String("0") && !glb_PAF &&
        perguntarImpressao(QStringLiteral("Imprimir cupom  ") + QString::number(doc) + QStringLiteral(" ? ")))
        imprimirRecibo();
    if (valorCampo(crediario) > Currency())
        parceladoCR = true;
    if (parceladoCR) {
        if (parametrosAtuais().ecf.texto(QStringLiteral("modelocarne")) != QLatin1String("00") &&
            perguntarImpressao(QStringLiteral("Imprimir carnê ?")))
            ImprimirCarne();
        if (parametrosAtuais().ecf.texto(QStringLiteral("modelopromiss")) != QLatin1String("0") &&
            perguntarImpressao(QStringLiteral("Imprimir Nota promissória ?")))
            ImprimirPromiss();
        if ((parametroFinanceiroTexto("boletobancario") == QLatin1String("S") ||
             parametrosAtuais().ecf.texto(QStringLiteral("preencherboleto")) == QLatin1String("S")) &&
            perguntarImpressao(QStringLiteral("Imprimir boleto bancário ?")))
            ImprimirBoleto();
        const bool temContrato =
            pos::conexaoVendas().scalar(QStringLiteral("select count(*) from contratosclientes")).toLongLong() > 0;
        if (temContrato && perguntarImpressao(QStringLiteral("Imprimir contrato de venda ? ")))
            pos::servicos().contrato(doc);
    }
    preencherCH();
    Label45->show();
    Label45->repaint();
    if (glb_entrega == 1)
        pos::limparEntrega();
    fecharTelas();
    glb_entrega = 0;
    DesconectarTodos(QStringLiteral("Todos"));
}

void T_PDV3::fecharTelas()
{
    pos::encerrarVenda(pos::conexaoVendas(), glb_ip);
    accept();
    if (parentWidget() && parentWidget() != this) {
        if (auto* itens = qobject_cast<QDialog*>(parentWidget()))
            itens->accept();
    }
}
