// The services form: the order's discounts against the branch's limits (VerificaDescontos) and the
// finishing of an order at the cash desk (btnFinalizaServClick).
#include "services/screens/T_FrmServico.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Transaction.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/Descontos.h"
#include "services/Finalizacao.h"
#include "services/Servicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using oficina::Tipo;

namespace {

Connection& conexaoFinaliza()
{
    return _dm12().connection();
}

} // namespace

bool T_FrmServico::pedirDescontoDentroLimite(AbaDocumento& a, bool pecas, Currency limite)
{
    QLineEdit* campo = pecas ? a.descPecas : a.descServ;
    const Currency total = pecas ? a.totais.pecas : a.totais.servicos;
    const Currency desconto = Currency::parse(campo->text()).value_or(Currency());
    Currency& liberado = pecas ? a.liberadoPecas : a.liberadoServicos;
    switch (oficina::avaliarDesconto(desconto, total, limite, liberado)) {
    case oficina::SituacaoDesconto::Dentro:
        return true;
    case oficina::SituacaoDesconto::SemTotal:
        // No percentage can be formed: the discount is refused and the order left as it was.
        T_frmMensagens::Mensagem(pecas ? QStringLiteral("Não há peças nesta O.S para o desconto de peças !")
                                       : QStringLiteral("Não há serviços nesta O.S para o desconto de serviços !"),
                                 QLatin1Char('I'), {mbOk});
        campo->setFocus();
        return false;
    case oficina::SituacaoDesconto::AcimaLimite:
        break;
    }
    T_frmMensagens::Mensagem(pecas ? QStringLiteral("Desconto de peças maior que o permitido !")
                                   : QStringLiteral("Desconto de serviços maior que o permitido !"),
                             QLatin1Char('I'), {mbOk});
    // The remote request names the document's customer.
    acesso::PedidoRemoto remoto;
    remoto.cliente = true;
    remoto.codCli = a.codCliente->text().trimmed().isEmpty() ? QStringLiteral("0") : a.codCliente->text().trimmed();
    remoto.descCli = a.nomeCliente->text();
    remoto.documento = a.aberto;
    if (acesso::pedirLiberacao(QStringLiteral("gerente"),
                               pecas ? QStringLiteral("Liberação desconto de peças")
                                     : QStringLiteral("Liberação desconto de serviços"),
                               remoto))
        liberado = oficina::percentualDesconto(desconto, total); // the order keeps it with its next save
    else
        campo->setText(oficina::descontoNoLimite(limite, total).format(u"##0.00"));
    return true;
}

bool T_FrmServico::descontosNoLimite(AbaDocumento& a)
{
    const Parametros p = parametrosAtuais();
    return pedirDescontoDentroLimite(a, true, p.cf.valor(QStringLiteral("fatmaiordesvenda"))) &&
           pedirDescontoDentroLimite(a, false, p.cf.valor(QStringLiteral("descontoservico")));
}

bool T_FrmServico::VerificaDescontos(int numero)
{
    AtualizeLabelsServ();
    if (!descontosNoLimite(serv))
        return false;
    descontoDigitado(serv);
    const Currency descP = Currency::parse(serv.descPecas->text()).value_or(Currency());
    const Currency descS = Currency::parse(serv.descServ->text()).value_or(Currency());
    Connection& c = conexaoFinaliza();
    bool gravou = false;
    db::emTransacao(c, [&] {
        gravou = oficina::gravarPartesDesconto(c, numero, QStringLiteral("P"), descP) &&
                 oficina::gravarPartesDesconto(c, numero, QStringLiteral("S"), descS);
    });
    if (!gravou)
        avisarOrdemEncerrada(numero);
    return gravou;
}

void T_FrmServico::btnFinalizaServClick()
{
    const int numero = serv.aberto;
    if (!numero)
        return;
    if (serv.vendedor->currentText().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um vendedor !!"), QLatin1Char('C'), {mbOk});
        return;
    }
    if (Currency::parse(serv.total->text()).value_or(Currency()) == Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não é possível finalizar O.S. zerada !!"), QLatin1Char('C'), {mbOk});
        return;
    }
    Connection& c = conexaoFinaliza();
    // Producers are demanded only where there are employees to name.
    if (acesso::temDireito(QStringLiteral("controleproducaoos")) && oficina::servicoSemProdutor(c, numero) &&
        !oficina::produtores(c, glb_filial).isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Informe os produtores dos serviços na O.S!"), QLatin1Char('I'), {mbOk});
        return;
    }
    if (!QDate::fromString(serv.data2->text().trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        T_frmMensagens::Mensagem(QStringLiteral("Por favor preencher a data de finalização!"), QLatin1Char('A'), {mbOk});
        serv.data2->setFocus();
        return;
    }
    // An order is sold as saved: what its save would refuse is said here, before anything is asked.
    if (!cabecalhoCompleto(serv, QStringLiteral("Não é possível finalizar a O.S!")))
        return;
    // The order is sold as saved, with its discounts tested: "Não" or a refused save stops here.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Salvar Alterações?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    if (!VerificaDescontos(numero) || !SalvarServico())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Finalizar Ordem de Serviço %1 ?").arg(numero), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    // The amounts of the header as saved.
    const DataSet h = oficina::cabecalho(c, Tipo::Servico, numero, glb_filial);
    if (h.isEmpty() || h.field(0, QStringLiteral("situacao")).asInteger() != 0)
        return;
    oficina::VendaServico v;
    v.ordem = numero;
    const Currency descP = h.field(0, QStringLiteral("descpecas")).asCurrency();
    v.descontoServicos = h.field(0, QStringLiteral("descservico")).asCurrency();
    v.descontos = descP + v.descontoServicos;
    v.bruto = h.field(0, QStringLiteral("total")).asCurrency();
    v.liquido = h.field(0, QStringLiteral("totalreal")).asCurrency();
    v.valorServicos = h.field(0, QStringLiteral("totalservicos")).asCurrency();
    v.vendedor = h.field(0, QStringLiteral("vendedor")).asString().left(3);
    v.nomeCliente = h.field(0, QStringLiteral("nomecliente")).asString();
    v.descontoHabilitado = acesso::temDireito(QStringLiteral("vendesconto")) && v.descontos == Currency();
    if (v.liquido == Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não é possível finalizar O.S. zerada !!"), QLatin1Char('C'), {mbOk});
        return;
    }

    const QString modelo = parametrosAtuais().ecf.texto(QStringLiteral("modelo")).trimmed();
    const bool cupom = !modelo.isEmpty() && !modelo.startsWith(QLatin1Char('0')) && chkfiscal->isChecked();
    if (cupom)
        v.ecf = modelo.left(1);
    bool cupomAberto = false;
    auto desistir = [&] {
        // The coupon is cancelled and the work rows deleted: the cash desk never resumes this sale.
        if (cupomAberto)
            fiscal::mostrar(CancelarCupomFiscal(fiscal::impressora()));
        oficina::apagarItensVenda(c, glb_ip);
    };
    if (cupom) {
        const fiscal::Impressora imp = fiscal::impressora();
        // Every line's tax is checked before the coupon is opened: a line the printer cannot take wastes
        // no coupon.
        const DataSet linhas = oficina::linhasDaOrdem(c, numero);
        QList<fiscal::ItemTributado> itens;
        for (int i = 0; i < linhas.recordCount(); ++i)
            itens.push_back({linhas.field(i, QStringLiteral("codigo")).asString(),
                             linhas.field(i, QStringLiteral("servico")).asString(),
                             linhas.field(i, QStringLiteral("tributacao")).asString(),
                             int(linhas.field(i, QStringLiteral("icms")).asCurrency().truncated(0).raw() / Currency::Scale),
                             linhas.field(i, QStringLiteral("tipo")).asString() == QLatin1String("S")
                                 ? QStringLiteral("ISS")
                                 : QStringLiteral("ICMS")});
        const QString recusa = fiscal::ConferirAliquotasECF(imp, itens);
        if (!recusa.isEmpty()) {
            T_frmMensagens::Mensagem(recusa, QLatin1Char('C'), {mbOk});
            return;
        }
        // The order's discounts go on the lines that carry them, each line's share as the sale's rows will
        // have it: a discount on the coupon's subtotal would be spread by the printer over every rate.
        const std::vector<Currency> descontos = oficina::descontosDasLinhas(linhas, descP, v.descontoServicos);
        if (!fiscal::mostrar(AbrirCupomFiscal(imp)).ok)
            return;
        cupomAberto = true;
        relogio::esperar(100);
        for (int i = 0; i < linhas.recordCount(); ++i) {
            const fiscal::Retorno r = fiscal::mostrar(VenderItemFiscal(
                imp, itens[i].codigo, itens[i].descricao,
                linhas.field(i, QStringLiteral("quantidade")).asCurrency().rounded(2),
                linhas.field(i, QStringLiteral("valorunitario")).asCurrency().rounded(2), QStringLiteral("UN"),
                descontos[size_t(i)], itens[i].cst, itens[i].aliquota, itens[i].tipo, true));
            if (!r.ok || r.itemRecusado) {
                desistir();
                return;
            }
            relogio::esperar(200);
        }
        // The payment screen takes the coupon's subtotal, without the discounts already on the lines.
        v.descontoNosItens = v.descontos;
    }
    oficina::gravarItensVenda(c, sessaoAtual(), numero, v.vendedor);
    const bool gravada = oficina::servicos().pagarOrdemServico(this, v);
    if (!gravada)
        desistir();
    AbreServico(numero);
    if (!lblDoc->text().mid(5).trimmed().isEmpty() && lblDoc->text() != QLatin1String("Doc: 0"))
        serv.excluirItem->setEnabled(false);
    else
        serv.excluirItem->setEnabled(acesso::temDireito(QStringLiteral("gerente")));
}
