// The pre-sale's finishing: "&Finalizar" records the sale at once with the pre-sale's payment split,
// "&Recalcular" hands the items to the counter sale.

#include "sales_documents/screens/T_FrmPreVenda.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Servicos.h"
#include "sales_documents/screens/T_FrmPedido1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

Connection& conPreFim()
{
    return _dm6().ConnecDm6;
}

} // namespace

bool T_FrmPreVenda::registrarItensNoCupom()
{
    const fiscal::Impressora imp = fiscal::impressora();
    DataSet itens;
    if (!ui::comErroMostrado([&] {
            itens = conPreFim().select(QStringLiteral("select codigo, produto, quantidade, preco, tributacao, icms, tipo "
                                                   "from vendas where id=:ip and cancelado='N' order by nrcontrole"),
                                    {{QStringLiteral("ip"), glb_ip}});
        }))
        return false;
    // Every item's tax is checked before the coupon is opened: an item the printer cannot take wastes no
    // coupon.
    QList<fiscal::ItemTributado> tributos;
    for (int i = 0; i < itens.recordCount(); ++i) {
        const auto campo = [&](const char* c) { return itens.field(i, QString::fromLatin1(c)); };
        tributos.push_back({campo("codigo").asString(), campo("produto").asString(), campo("tributacao").asString(),
                            campo("icms").asString().toInt(),
                            campo("tipo").asString().startsWith(QLatin1Char('0')) || campo("tipo").asString().isEmpty()
                                ? QStringLiteral("ICMS")
                                : QStringLiteral("ISS")});
    }
    const QString recusa = fiscal::ConferirAliquotasECF(imp, tributos);
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, QLatin1Char('C'), {mbOk});
        return false;
    }
    bool ok = fiscal::mostrar(AbrirCupomFiscal(imp)).ok;
    for (int i = 0; ok && i < itens.recordCount(); ++i) {
        const auto campo = [&](const char* c) { return itens.field(i, QString::fromLatin1(c)); };
        const fiscal::Retorno r = fiscal::mostrar(VenderItemFiscal(
            imp, tributos[i].codigo, tributos[i].descricao, campo("quantidade").asCurrency(), campo("preco").asCurrency(),
            QStringLiteral("UN"), Currency(), tributos[i].cst, tributos[i].aliquota, tributos[i].tipo));
        ok = r.ok && !r.itemRecusado;
    }
    if (!ok) {
        // A coupon the printer refused is cancelled: nothing of the sale is recorded.
        fiscal::mostrar(CancelarCupomFiscal(imp));
        T_frmMensagens::Mensagem(QStringLiteral("O ECF recusou o cupom. O cupom foi cancelado e a venda não foi "
                                                "gravada."),
                                 QLatin1Char('E'), {mbOk});
    }
    return ok;
}

void T_FrmPreVenda::btfinalizarClick()
{
    // The cheque lines as they stand must still add up to the cheques tallied.
    Currency cheques;
    QString classe;
    const DataSet& pg = pagamentos_->dataSet();
    for (int i = 0; i < pg.recordCount(); ++i) {
        if (pg.field(i, QStringLiteral("tipopagamento")).asString() == QLatin1String("CH"))
            cheques += pg.field(i, QStringLiteral("valor")).asCurrency();
        classe = pg.field(i, QStringLiteral("classe")).asString();
    }
    if (cheques != apuracao.cheque) {
        T_frmMensagens::Mensagem(QStringLiteral("Os valores alterados nos cheques não conferem com o total pago !"),
                                 QLatin1Char('C'), {mbOk});
        return;
    }
    const DataSet& cf = _dm().ClientDataSetCf;
    if (!cf.isEmpty() && cf.field(0, QStringLiteral("PerClasse")).asString() == QLatin1String("S") &&
        classe.trimmed().isEmpty()) {
        T_frmMensagens::Informacao(QStringLiteral("Parâmetro da configuração não permite lançamento sem classificação !"));
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma venda ?")))
        return;
    iniciado = false;
    btfinalizar->setEnabled(false);

    // Delivery: to another address than the customer's, or with a remark.
    const auto cab = [&](const char* c) { return cabecalho_.field(0, QString::fromLatin1(c)).asString(); };
    pos::PreVendaPaga p;
    const QString endereco = cliente_.isEmpty() ? QString() : cliente_.field(0, QStringLiteral("endereco")).asString();
    if ((!cab("enderecoentrega").trimmed().isEmpty() && cab("enderecoentrega") != endereco) ||
        !cab("observacao").trimmed().isEmpty()) {
        p.entrega = true;
        p.observacaoEntrega = cab("observacao");
        p.responsavelEntrega = cab("responsavelreceber");
        p.enderecoEntrega = cab("enderecoentrega");
        p.numeroEntrega = cab("numeroentrega");
        p.bairroEntrega = cab("bairroentrega");
        p.cepEntrega = cab("cepentrega");
        p.cidadeEntrega = cab("cidadeentrega");
        p.horaEntrega = cab("horaentrega");
        const QDate d = cabecalho_.field(0, QStringLiteral("dataentrega")).asDate();
        p.dataEntrega = (d.isValid() ? d : glb_data).toString(QStringLiteral("dd/MM/yyyy"));
    }

    // A pre-sale whose coupon the counter already printed is recorded without a second coupon, as with
    // "Cupom fiscal" unticked: the printer's totals then match the books.
    // The sale carries that coupon (its number and printer), whichever workstation finishes it.
    documentos::prevenda::CupomPreVenda cupomPreVenda;
    if (!ui::comErroMostrado(
            [&] { cupomPreVenda = documentos::prevenda::cupomDaPreVenda(conPreFim(), fonte_, numeros()); })) {
        btfinalizar->setEnabled(true);
        return;
    }
    const bool cuponada = !cupomPreVenda.vazio();
    const bool comCupom = ecf != QLatin1String("0") && Chkopcao->isChecked() && !cuponada;
    if (comCupom) {
        if (!registrarItensNoCupom()) {
            btfinalizar->setEnabled(true);
            return;
        }
        // The subtotal and the payments go to the coupon where the sale is recorded (the payment
        // screen's recording), which records it only once the printer has taken every payment.
    }

    p.soma = Currency::parse(txttotal->text()).value_or(Currency());
    p.desconto = apuracao.desconto;
    p.classe = apuracao.classe;
    p.vendedor = apuracao.vendedor;
    p.prevendaOrigem = numerosJuntos();
    p.cartaoFidelidade = cab("cartaofidelidade");
    p.nrdevolucao = cab("devolucao");
    p.dinheiro = apuracao.dinheiro;
    p.cheque = apuracao.cheque;
    p.cartao = apuracao.cartao;
    p.crediario = apuracao.crediario;
    p.devolucao = apuracao.devolucao;
    // The cash handed over when the one pre-sale was paid at the counter, whose coupon (and its change)
    // is the sale's: the sale keeps and prints that figure.
    if (cuponada && numeros().size() == 1 && cabecalho_.hasField(QStringLiteral("totalpago")))
        p.totalPago = cabecalho_.field(0, QStringLiteral("totalpago")).asCurrency();
    p.parcelas = apuracao.parcel;
    p.descontoGerencial = Currency::parse(txtdesconto->text()).value_or(Currency()) > Currency();
    p.restricao = restricao;
    p.ultrapassado = ultrapassado;
    p.inadimplente = inadimplente;
    p.ecf = comCupom ? ecf : QStringLiteral("0");
    if (!comCupom) {
        p.cupomFiscal = cupomPreVenda.numero;
        p.ecfNumero = cupomPreVenda.ecfNumero;
    }
    bool gravada = false;
    ui::comErroMostrado([&] { gravada = pos::servicos().finalizarPreVenda(this, p); });
    txtnumero->setEnabled(true);
    if (!gravada) {
        // Not recorded: the work rows stay, the pre-sale stays open and held here.
        btfinalizar->setEnabled(true);
        return;
    }
    marcarEFechar();
}

void T_FrmPreVenda::marcarEFechar()
{
    ui::comErroMostrado([&] { documentos::prevenda::marcarFinalizadas(conPreFim(), fonte_, numeros()); });
    ui::Form::accept();
}

void T_FrmPreVenda::btrecalcularClick()
{
    iniciado = false;
    if (pedido_) {
        if (chkmultiplas->isChecked())
            pedido_->txtvendedor->setEnabled(false);
        const DataSet& it = itens_->dataSet();
        if (!it.isEmpty()) {
            const QString vendedor = it.field(0, QStringLiteral("vendedor")).asString().left(3);
            const int i = pedido_->txtvendedor->findText(vendedor, Qt::MatchStartsWith);
            if (i >= 0)
                pedido_->txtvendedor->setCurrentIndex(i);
        }
        const auto cab = [&](const char* c) { return cabecalho_.field(0, QString::fromLatin1(c)).asString(); };
        pedido_->txtrecebedor->setText(cab("responsavelreceber"));
        pedido_->txtendent->setText(cab("enderecoentrega"));
        pedido_->txtnument->setText(cab("numeroentrega"));
        pedido_->txtbaient->setText(cab("bairroentrega"));
        pedido_->TxtCep->setText(cab("cepentrega"));
        pedido_->txtcidadeent->setText(cab("cidadeentrega"));
        pedido_->cbohora->setCurrentText(cab("horaentrega"));
        const QDate d = cabecalho_.field(0, QStringLiteral("dataentrega")).asDate();
        if (d.isValid())
            pedido_->DataEnt->setDate(d);
        pedido_->txtentrega->setPlainText(cab("observacao"));
    }
    // Only a pre-sale brought back to be edited as a pre-sale is saved again under its number; one brought
    // in to be sold leaves no number behind, or the workstation's next pre-sale would overwrite it.
    pos::servicos().retomarPreVenda(pedido_ && pedido_->preVenda ? txtnumero->text().trimmed().toInt() : 0);
    if (!pedido_ || !pedido_->preVenda)
        ui::comErroMostrado([&] { documentos::prevenda::marcarFinalizadas(conPreFim(), fonte_, numeros()); });
    if (ecf != QLatin1String("0") && Chkopcao->isChecked() && acesso::temDireito(QStringLiteral("vendecfprevenda")))
        registrarItensNoCupom();
    // The items stay in the work rows for the counter sale.
    ui::Form::accept();
}
