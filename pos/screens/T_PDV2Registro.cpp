// Item entry's look-up and registration: the product found, its quantity and price settled, the limits
// and rights tested, the item sold on the fiscal printer and, once the printer took it, its work row.

#include "pos/screens/T_PDV2.h"

#include "core/ConsultasFiscais.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "fiscal/Som.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "core/Parametros.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/BuscaProduto.h"
#include "pos/RegrasItem.h"
#include "pos/VendaAtual.h"
#include "pos/screens/T_frmAliquotaDif.h"
#include "platform/db/TextoDoErro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

QString parametro(const QString& coluna)
{
    return parametrosAtuais().cf.texto(coluna);
}

void bipesNaoEncontrado()
{
    for (int f : {2450, 3000, 2000, 2450})
        fiscal::bip(f, 150);
}

// The coupon's state read with the product, handed to a registration that follows the look-up at once
// (nothing runs in between) and taken by it on entry; a registration reached any other way (the
// quantity or price box left later) reads the state itself.
std::optional<pos::EstadoCupom> estadoDaBusca;

} // namespace

bool T_PDV2::conferirEstoque(Currency quantidade)
{
    const Currency disponivel = produto_.field(QStringLiteral("disponivel")).asCurrency();
    if (disponivel >= quantidade || acesso::temDireito(QStringLiteral("estnegativo")))
        return true;
    acesso::PedidoRemoto remoto;
    remoto.produto = true;
    remoto.codPrd = produto_.field(QStringLiteral("codigo")).asString();
    remoto.descPrd = produto_.field(QStringLiteral("descricao")).asString();
    if (acesso::pedirLiberacao(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo "), remoto))
        return true;
    txtpreco->setText(QStringLiteral("0.00"));
    txtqtd->setText(QStringLiteral("0.00"));
    // The code stays, selected as for a code not found: the next one typed or read replaces it.
    txtcodigo->setFocus();
    txtcodigo->selectAll();
    return false;
}

void T_PDV2::LancarItem()
{
    separarPrefixoDigitado();
    const QString codigo = txtcodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    // A quantity typed before the '*' must be a number above zero; anything else is said plainly and
    // the code stays in the field to be sold again with the multiplier back at 1.
    const auto multiplicador = pos::valorDigitado(Label6->text());
    if (!multiplicador || *multiplicador <= Currency()) {
        const QString digitada = Label6->text();
        Label6->setText(QStringLiteral("1"));
        T_frmMensagens::Mensagem(QStringLiteral("Quantidade inválida: ") + digitada +
                                     QStringLiteral(" !\rDigite uma quantidade maior que zero antes do *."),
                                 QLatin1Char('I'), {mbOk});
        txtcodigo->setFocus();
        txtcodigo->selectAll();
        return;
    }
    pos::ProdutoEncontrado achado = pos::buscarProdutoDoCaixa(
        pos::conexaoVendas(), codigo, glb_filial, tabelaProdutos(), parametro(QStringLiteral("posicaocodigobalanca")),
        parametro(QStringLiteral("digitoIniBal")), glb_ip);
    if (!achado.encontrado()) {
        // The beeps, and the code left in the field (selected, so that the next code replaces it); the
        // description line says what happened, for a desk where the beeps are not heard.
        bipesNaoEncontrado();
        Label1->setText(QStringLiteral("PRODUTO NÃO ENCONTRADO: ") + codigo);
        txtcodigo->selectAll();
        return;
    }
    produto_ = achado.produto;
    etiqueta_ = achado.etiquetaBalanca;
    Label1->setText(produto_.field(QStringLiteral("descricao")).asString());
    preco_ = pos::precoDeVenda(produto_.field(QStringLiteral("precovenda")).asCurrency(),
                               produto_.field(QStringLiteral("descontopromocao")).asCurrency());
    if (etiqueta_)
        Label6->setText(pos::quantidadeDaEtiqueta(codigo, preco_).format(u"##0.000"));

    if (pos::precisaQuantidade(produto_.field(QStringLiteral("unidade")).asString(),
                               produto_.field(QStringLiteral("situacao")).asString(), etiqueta_)) {
        txtfracao->setText(Label6->text());
        Label20->show();
        txtfracao->show();
        txtfracao->selectAll();
        txtfracao->setFocus();
        return;
    }
    const Currency quantidade = pos::valorDigitado(Label6->text()).value_or(Currency());
    if (!conferirEstoque(quantidade))
        return;
    estadoDaBusca = achado.cupom;
    txtprecovendaExit();
}

void T_PDV2::txtfracaoExit()
{
    const QString situacao = produto_.field(QStringLiteral("situacao")).asString();
    if (pos::exigeDireitoItemGeral(situacao) && !acesso::temDireito(QStringLiteral("venditemgeral"))) {
        acesso::PedidoRemoto remoto;
        remoto.produto = true;
        remoto.codPrd = produto_.field(QStringLiteral("codigo")).asString();
        remoto.descPrd = produto_.field(QStringLiteral("descricao")).asString();
        if (!acesso::pedirLiberacao(QStringLiteral("venditemgeral"), QStringLiteral("Vender ítem geral"), remoto)) {
            esconderCaixas();
            txtcodigo->setFocus();
            return;
        }
    }
    if (txtfracao->text().trimmed().isEmpty())
        txtfracao->setText(QStringLiteral("0.000"));
    const Currency quantidade = pos::valorDigitado(txtfracao->text()).value_or(Currency());
    if (quantidade <= Currency()) {
        esconderCaixas();
        voltarAoCodigo();
        return;
    }
    if (!conferirEstoque(quantidade)) {
        esconderCaixas();
        return;
    }
    Label6->setText(txtfracao->text().trimmed());
    if (pos::ehItemGeral(situacao)) {
        Label21->show();
        txtprecovenda->show();
        txtprecovenda->selectAll();
        txtprecovenda->setFocus();
        return;
    }
    txtprecovendaExit();
}

void T_PDV2::mostrarAvisoLimite()
{
    fiscal::bip(800, 150);
    fiscal::bip(440, 150);
    T_frmMensagens::Mensagem(QStringLiteral("Atenção") + glb_operador +
                                 QStringLiteral(" O valor limite de venda por produto é de :") + QStringLiteral("'") +
                                 Currency::fromString(parametro(QStringLiteral("limitevalor"))).format(u"##0.00") +
                                 QStringLiteral("'") + QStringLiteral("!!!"),
                             QLatin1Char('I'), {mbOk});
    txtcodigo->clear();
    txtqtd->setText(QStringLiteral("0.00"));
    txtpreco->setText(QStringLiteral("0.00"));
    esconderCaixas();
    voltarAoCodigo();
}

void T_PDV2::txtprecovendaExit()
{
    const std::optional<pos::EstadoCupom> estadoLido = std::exchange(estadoDaBusca, std::nullopt);
    if (produto_.isEmpty())
        return;
    // 1-2. The unit price: the one found, or the price typed for a general item.
    Currency preco = preco_;
    if (txtprecovenda->isVisible()) {
        if (txtfracao->text().trimmed().isEmpty()) {
            txtprecovenda->setFocus();
            return;
        }
        preco = pos::valorDigitado(txtprecovenda->text()).value_or(Currency()).rounded(2);
        txtprecovenda->setText(preco.format(u"##0.00"));
        if (preco <= Currency()) {
            esconderCaixas();
            voltarAoCodigo();
            return;
        }
    }
    const Currency quantidade = pos::valorDigitado(Label6->text()).value_or(Currency::fromUnits(1)).rounded(3);
    const QString quantidadeTexto = quantidade.format(u"##0.000");
    const QString precoTexto = preco.format(u"##0.00");
    txtpreco->setText(precoTexto);

    Connection& c = pos::conexaoVendas();
    const pos::EstadoCupom estado = estadoLido ? *estadoLido : pos::estadoCupom(c, glb_ip);
    nitens = std::max(nitens, estado.proximoItem);

    // 4. Per-item value limit.
    const Currency limite = Currency::fromString(parametro(QStringLiteral("limitevalor")));
    if (!parametro(QStringLiteral("limitevalor")).isEmpty() && pos::excedeLimite(quantidade, preco, limite)) {
        mostrarAvisoLimite();
        return;
    }

    // 5-6. Tax data of the product, or of its fiscal class: a class with differentiated rates asks who
    // buys and takes its rate for that buyer; the buyer's place (kept while item entry stays open)
    // takes the class's in-state or out-of-state CST and reduction.
    const QString tipo = pos::tipoImposto(produto_.field(QStringLiteral("tipo")).asString());
    int aliquota = int(produto_.field(QStringLiteral("icms")).asInteger());
    Currency reducao = produto_.field(QStringLiteral("percentualRedBaseCalcICMS")).asCurrency();
    QString cst = produto_.field(QStringLiteral("tributacao")).asString();
    const QString codigoFiscal = produto_.field(QStringLiteral("codigofiscal")).asString().trimmed();
    const DataSet classe = pos::classeFiscalDoItem(c, codigoFiscal);
    if (pos::classeDiferenciada(classe)) {
        T_frmAliquotaDif dif(this);
        dif.showModal();
        tipoAliquota = pos::tipoAliquotaDaEscolha(dif.escolha());
        aliquota = RetornaAliquotaICMS(codigoFiscal, tipoAliquota, produto_);
    }
    pos::tributacaoDaClasse(classe, tipoAliquota, cst, reducao);
    const QString codigo = produto_.field(QStringLiteral("codigo")).asString();
    const QString descricao = produto_.field(QStringLiteral("descricao")).asString();
    const QString unidade = produto_.field(QStringLiteral("unidade")).asString();

    // The item's slot and rate are checked against the printer's own table before anything is sent: an
    // item it cannot take, or would print at another rate, opens no coupon and sells nothing.
    const fiscal::Impressora imp = fiscal::impressora();
    const QString recusa = fiscal::ConferirAliquotasECF(imp, {{codigo, descricao, cst, aliquota, tipo}});
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, QLatin1Char('C'), {mbOk});
        esconderCaixas();
        voltarAoCodigo();
        return;
    }

    // 3. The first item opens the coupon, unless it was opened already (with the consumer's document).
    if (!estado.aberto) {
        const char modelo = imp.modelo.toLatin1();
        if (modelo == '1') {
            fiscal::mostrar(AbrirCupomFiscal(imp, QString(), QString(), QString()));
        } else if (modelo == '2' || modelo == '3' || modelo == '4' || modelo == '5' || modelo == '6') {
            if (!fiscal::mostrar(AbrirCupomFiscal(imp, QString(), QString(), QString())).ok) {
                txtcodigo->setFocus();
                return;
            }
        }
        pos::marcarCupomAberto(c, glb_ip);
    }

    // 7. The printer first; nothing is written unless it took the item.
    const fiscal::Retorno venda = fiscal::mostrar(
        VenderItemFiscal(imp, codigo, descricao, quantidade, preco, unidade, Currency(), cst, aliquota, tipo));
    if (!venda.ok)
        return;
    if (venda.itemRecusado) {
        txtcodigo->setFocus();
        return;
    }

    // 8-11. The work row, with the item total cut or rounded as the printer does it.
    const Currency precovenda = produto_.field(QStringLiteral("precovenda")).asCurrency();
    pos::ItemVenda item;
    item.id = glb_ip;
    item.codigofilial = glb_filial;
    item.operador = glb_operador;
    item.codigo = codigo;
    item.produto = descricao;
    item.codigofiscal = produto_.field(QStringLiteral("codigofiscal")).asString();
    item.codigobarras = produto_.field(QStringLiteral("codigobarras")).asString();
    item.unidade = unidade;
    item.tributacao = cst;
    item.quantidade = quantidade;
    item.preco = preco;
    item.custo = produto_.field(QStringLiteral("custo")).asCurrency();
    item.total = pos::totalItem(quantidade, preco);
    item.descontovalor = pos::descontoValor(precovenda, preco);
    item.descontoperc = produto_.field(QStringLiteral("descontopromocao")).asCurrency();
    item.reducao = reducao;
    item.icms = aliquota;
    item.nrcontrole = nitens;
    try {
        pos::inserirItem(c, item);
    } catch (const DbError& e) {
        // The printer holds the item but the row could not be written: the item is cancelled on the
        // coupon so that the two agree, and its number stays used.
        fiscal::mostrar(CancelarItemFiscal(fiscal::impressora(), QString::number(nitens)));
        ++nitens;
        T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
        esconderCaixas();
        voltarAoCodigo();
        return;
    }
    Label6->setText(quantidadeTexto);
    txtqtd->setText(quantidadeTexto);
    txttotal->setText(item.total.format(u"##0.00"));

    // 12-14. The list, and the screen ready for the next code.
    nitensstr = QString::number(nitens).rightJustified(3, QLatin1Char('0'));
    // The item's three lines in one append: one layout of the list instead of three.
    Memo1->appendPlainText(
        pos::linhasItem(nitens, codigo, descricao, quantidadeTexto, preco, item.total).join(QLatin1Char('\n')));
    ++nitens;
    txtcodigo->clear();
    txtfracao->setText(QStringLiteral("0.000"));
    txtprecovenda->clear();
    esconderCaixas();
    voltarAoCodigo();

    // 16. The subtotal: the one shown plus the new row's total (a live row with nothing apportioned
    // yet). soma() sets it from the rows whenever they change in any other way (deletion, the payment
    // screen, the fiscal menu, a resumed sale), so this is the subtotal of the rows without reading
    // them all again for every item.
    txtsoma->setText((subtotal() + item.total).format(u"##0.00"));
    // A total above the unit price (a quantity typed before the code, a weighed item) is on the tape
    // once the printer's own command has returned: the desk takes the next code at once, as after any
    // other item, instead of standing still three seconds while the reader sends it.
}
