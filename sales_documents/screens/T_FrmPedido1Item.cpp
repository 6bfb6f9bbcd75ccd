// Item entry of the counter sale: the code looked up, the additional description, the quantity (or the
// packages, or the item total), the discount and the price checked, the item sold on the fiscal printer
// when items go to it, and only then its work row written with its reservation.

#include "sales_documents/screens/T_FrmPedido1.h"

#include "core/ConsultasFiscais.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/Som.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/BuscaProduto.h"
#include "pos/RegrasItem.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "platform/ui/DataSetModel.h"
#include "products/Servicos.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Builds one sale item as the focus leaves the entry fields in turn. txtcodigoExit loads the
// product into produto_, txtqtdExit and txtdescExit check quantity and discount against it, and
// txtprecoExit makes the final checks, prints the item if required and writes its row. UsaAtacado,
// grade, descricaoecf and tipoaliquota carry choices between these steps, and nitens numbers the
// item both in the row and on the coupon. Most refusals return to the code field or to the field
// at fault, and nothing is stored until gravarItem.
QString cfItem(const char* coluna)
{
    return parametrosAtuais().cf.texto(QString::fromLatin1(coluna));
}

// Gives the person releasing an operation the product it concerns. It reads the first row, so
// callers check that produto_ is not empty beforehand.
acesso::PedidoRemoto pedidoProduto(const DataSet& p)
{
    acesso::PedidoRemoto r;
    r.produto = true;
    r.codPrd = p.field(0, QStringLiteral("codigo")).asString();
    r.descPrd = p.field(0, QStringLiteral("descricao")).asString();
    return r;
}

void avisoItem(const QString& texto, QChar tipo = QLatin1Char('I'))
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

} // namespace

// A null model and the model '0' both mean that there is no fiscal printer.
bool T_FrmPedido1::temImpressora() const
{
    const QChar m = fiscal::impressora().modelo;
    return !m.isNull() && m != QLatin1Char('0');
}

// The reference price for the checks in txtprecoExit. It follows UsaAtacado, so that flag must be
// settled before a price is compared; without a product the result is zero.
Currency T_FrmPedido1::precoCatalogo() const
{
    if (produto_.isEmpty())
        return {};
    return produto_.field(0, UsaAtacado ? QStringLiteral("precoatacado") : QStringLiteral("precovenda")).asCurrency();
}

// Returning to the code abandons a package sale: qtdAtacadoExit disables the quantity and sets
// UsaAtacado, and both are undone here before the next product.
void T_FrmPedido1::txtcodigoEnter()
{
    txtcodigo->selectAll();
    txtdesc->setEnabled(true);
    txtqtd->setEnabled(true);
    qtdAtacado->setText(QStringLiteral("0"));
    UsaAtacado = false;
}

// Looks the code up, fills price and discount, and decides where entry continues: the additional
// description, the item total, or the quantity. An empty code, or leaving for one of the option
// boxes, the exit button or the grid, ends it before the lookup.
void T_FrmPedido1::txtcodigoExit()
{
    setSeparadorDecimal(QLatin1Char('.'));
    // Cleared before the lookup so that the promotional discount of one product does not reach the
    // next.
    txtdesc->setText(QStringLiteral("0.00"));
    // PgDn to the grid (to remove an item) looks nothing up either.
    if (focoFoiPara({Chkopcao, chkbarra, chkitem, bitsair, grdItens}))
        return;
    const QString codigo = txtcodigo->text().trimmed();
    const int ncar = int(codigo.size());
    if (ncar == 0)
        return;
    // The first item of a pre-sale printed on the fiscal printer needs the right or a release.
    if (nitens == 1 && preVenda && temImpressora() && !acesso::temDireito(QStringLiteral("vendecfprevenda")) &&
        !acesso::pedirLiberacao(QStringLiteral("vendecfprevenda"), QStringLiteral("Imprimir Cupom Fiscal na Pré-Venda"),
                                acesso::PedidoRemoto())) {
        voltarAoCodigo();
        return;
    }
    const bool porBarras = chkbarra->isChecked();
    pos::ProdutoEncontrado achado;
    // The box forces a barcode search. Otherwise a text of up to 7 characters may be a code or a
    // barcode, and from 8 characters no column is imposed and buscarProduto receives an empty
    // choice.
    const std::optional<pos::BuscaProduto> coluna =
        porBarras ? std::optional(pos::BuscaProduto::CodigoBarras)
                  : (ncar < 8 ? std::optional(pos::BuscaProduto::CodigoOuBarras) : std::nullopt);
    if (!ui::comErroMostrado([&] {
            achado = pos::buscarProduto(pos::conexaoVendas(), codigo, glb_filial, sessaoAtual().tabelaDeProdutos(),
                                        cfItem("posicaocodigobalanca"), cfItem("digitoIniBal"), QString(), coluna);
        }))
        return;
    if (!achado.encontrado()) {
        QApplication::beep();
        Label6->setText(QStringLiteral("Produto não encontrado !"));
        avisoItem(porBarras ? QStringLiteral("Produto por código de barras não encontrado !")
                            : QStringLiteral("Produto por código não encontrado !"));
        voltarAoCodigo();
        return;
    }
    produto_ = achado.produto;
    auto campoProduto = [this](const char* c) { return produto_.field(0, QString::fromLatin1(c)); };
    // The comparison ignores letter case, so "Inativo" and "INATIVO" are both refused.
    if (campoProduto("situacao").asString().toLower() == QLatin1String("inativo")) {
        avisoItem(QStringLiteral("Não é possível vender um produto inativo !"));
        voltarAoCodigo();
        return;
    }
    const QString descricao = campoProduto("descricao").asString();
    Label6->setText(QStringLiteral("Saldo: ") + campoProduto("disponivel").asCurrency().format(u"##0.000") +
                    QStringLiteral("  ") + descricao);
    descricaoecf = descricao;
    const Currency precovenda = campoProduto("precovenda").asCurrency();
    // A promotion fills the discount in advance; txtdescExit checks it like a typed one, but its
    // general limit lets a discount up to the promotion through.
    if (campoProduto("descontopromocao").asCurrency() > Currency())
        txtdesc->setText(campoProduto("descontopromocao").asCurrency().format(u"##0.00"));
    txtpreco->setText(precovenda.format(u"##0.00"));
    // A scale label: its 9th to 12th characters are the amount in cents.
    const QString barras = campoProduto("codigobarras").asString().trimmed();
    // Treated as a scale label when more than 10 characters were typed and the product found has a
    // barcode of at most 4. With "0750" in those positions the amount is 7.50, and at a price of
    // 30.00 the quantity becomes 0.250. The price must be above zero because it is the divisor.
    if (ncar > 10 && !barras.isEmpty() && barras.size() <= 4 && precovenda > Currency()) {
        const Currency valor = Currency::fromRaw(codigo.mid(8, 4).toLongLong() * 100);
        txtqtd->setText((valor / precovenda).rounded(3).format(u"##0.000"));
    }
    // The second character of tributacao decides, and just when there is a fiscal printer; without
    // one the item goes on.
    if (temImpressora() && campoProduto("tributacao").asString().mid(1, 1) == QLatin1String("N")) {
        avisoItem(QStringLiteral("Produto sem classificação fiscal !"));
        voltarAoCodigo();
        return;
    }
    if (chkHistorico->isChecked())
        MostrarHistoricoCompra();
    // The first item opens the coupon when it goes to the printer (txtprecoExit), once its tax is checked.
    if (campoProduto("ativacompdesc").asString() == QLatin1String("S")) {
        // Entry stops here until Button2Click or Button3Click sets descricaoecf, closes the panel
        // and moves on to the quantity.
        pnlCompDesc->show();
        pnlCompDesc->raise();
        txtDesc1->setText(descricao);
        txtDesc2->setFocus();
        return;
    }
    // Products in these two units are sold by value: the operator types the item total and
    // txttotalExit derives the quantity from it.
    const QString unidade = campoProduto("unidade").asString().trimmed().toUpper();
    const bool porTotal = unidade == QLatin1String("FR") || unidade == QLatin1String("L");
    if (porTotal && cfItem("mostrarprecoatacado") == QLatin1String("S") &&
        T_frmMensagens::Mensagem(QStringLiteral("Usar preço atacado ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        txtpreco->setText(campoProduto("precoatacado").asCurrency().format(u"##0.00"));
    // The rows the grid shows are the sale's (read again after every change).
    if (!chkitem->isChecked() && balcao::itemJaIncluido(modelo_->dataSet(), campoProduto("codigo").asString())) {
        // With chkitem checked this test is skipped, and the same product can be keyed again as a
        // separate item.
        avisoItem(QStringLiteral("Item já incluído no pedido !"));
        txtqtd->setText(QStringLiteral("0.00"));
        voltarAoCodigo();
        return;
    }
    // Reset for this product, because txtprecoExit adds the grade to the recorded description and
    // the previous item's must not carry over.
    grade = QStringLiteral("Nenhuma");
    if (campoProduto("grade").asString().trimmed() != QLatin1String("Nenhuma") &&
        !campoProduto("grade").asString().trimmed().isEmpty()) {
        const QString escolhida =
            produtos::servicos().escolherGrade(this, campoProduto("codigo").asString(), glb_filial);
        // Closing the list without a choice keeps "Nenhuma" and the item continues.
        if (!escolhida.isEmpty()) {
            grade = escolhida;
            Label6->setText(descricao.trimmed() + QLatin1Char(' ') + grade + QStringLiteral("           Saldo: ") +
                            campoProduto("disponivel").asCurrency().format(u"##0.000"));
        }
        // The focus comes back to the quantity from the grade list, which is no entering of the field:
        // its text is selected here, so the quantity typed replaces the "0.00" instead of following it.
        txtqtd->selectAll();
    }
    // The total field is opened for this one entry; txttotalExit closes it again.
    if (porTotal) {
        txttotal->setEnabled(true);
        txttotal->setFocus();
    }
}

// Joins the extra fields into one description, in the layout of the selected type. The result is
// used for the coupon on printer model '1' and is also added to the delivery note, which finaliza
// hands over when the delivery was confirmed.
void T_FrmPedido1::Button2Click()
{
    // Makes txtprecoExit send the long description to printer model '1' ahead of the item.
    ativa200car = true;
    const QString pessoa = txtDesc2->text() + QLatin1Char(' ') + txtcpf->text();
    if (radioTipoProd[0]->isChecked())
        descricaoecf = txtDesc1->text() + QStringLiteral(" Nom/Raz: ") + pessoa + QStringLiteral(" MSISDN:") +
                       txtDesc3->text() + QStringLiteral(" IMEI:") + txtDesc4->text() + QStringLiteral(" ICCID:") +
                       txtDesc5->text();
    else if (radioTipoProd[1]->isChecked())
        descricaoecf =
            txtDesc1->text() + QStringLiteral(" Nom/Raz: ") + pessoa + QStringLiteral(" Quadro:") + txtDesc6->text();
    else
        descricaoecf =
            txtDesc1->text() + QStringLiteral(" Nom/Raz:") + pessoa + QStringLiteral(" lote :") + txtLote->text();
    pnlCompDesc->hide();
    txtentrega->appendPlainText(descricaoecf);
    txtqtd->setFocus();
}

// Goes on with the description as it stands in the first field, including changes typed there, and
// ignores the other fields of the panel.
void T_FrmPedido1::Button3Click()
{
    descricaoecf = txtDesc1->text();
    pnlCompDesc->hide();
    txtqtd->setFocus();
}

void T_FrmPedido1::txtqtdEnter()
{
    if (produto_.isEmpty())
        return;
    // A product whose situacao starts with "Item Geral" needs the right or a release before a
    // quantity can be typed; a refusal drops the item.
    if (produto_.field(0, QStringLiteral("situacao")).asString().left(10) == QLatin1String("Item Geral") &&
        !acesso::temDireito(QStringLiteral("venditemgeral")) &&
        !acesso::pedirLiberacao(QStringLiteral("venditemgeral"), QStringLiteral("Vender ítem geral"),
                                pedidoProduto(produto_))) {
        txtqtd->setText(QStringLiteral("0"));
        voltarAoCodigo();
        return;
    }
    // Starting from zero lets the operator leave the field untouched to ask for a package sale,
    // since txtqtdExit opens the package panel on a zero quantity when wholesale prices are in
    // use.
    if (produto_.field(0, QStringLiteral("unidade")).asString().trimmed().toUpper() == QLatin1String("UNI"))
        txtqtd->setText(QStringLiteral("0"));
    txtqtd->selectAll();
}

// Returns true when the quantity may be sold. txtdescExit calls it again before the price step, so
// a false result has to stop the item; in that case the focus has already been moved.
bool T_FrmPedido1::txtqtdExit()
{
    if (txtqtd->text().trimmed().isEmpty()) {
        txtqtd->setText(QStringLiteral("0.00"));
        voltarAoCodigo();
        return false;
    }
    const Currency quantidade = valor(txtqtd);
    // Must come before the general test below, which would refuse the zero that asks for packages
    // here. The panel being already open prevents asking a second time.
    if (cfItem("mostrarprecoatacado") == QLatin1String("S") && quantidade.isZero() && !pnlAtacado->isVisible() &&
        !produto_.isEmpty()) {
        if (!acesso::temDireito(QStringLiteral("vendaatacado")) &&
            !acesso::pedirLiberacao(QStringLiteral("vendaatacado"), QStringLiteral("Venda no atacado"))) {
            voltarAoCodigo();
            return false;
        }
        lblEmbalagem->setText(QString::number(produto_.field(0, QStringLiteral("embalagem")).asInteger()));
        txtpreco->setText(produto_.field(0, QStringLiteral("precoatacado")).asCurrency().format(u"##0.00"));
        pnlAtacado->show();
        pnlAtacado->raise();
        qtdAtacado->setFocus();
        qtdAtacado->selectAll();
        return false;
    }
    // Besides the missing code or product, zero and negative quantities end here.
    if (txtcodigo->text().trimmed().isEmpty() || quantidade <= Currency() || produto_.isEmpty()) {
        voltarAoCodigo();
        return false;
    }
    // Stock is counted in units while a package sale is keyed in packages: 3 packages of 12 take
    // 36 units. A package size of zero counts as 1.
    const int embalagem =
        UsaAtacado ? std::max<int>(1, int(produto_.field(0, QStringLiteral("embalagem")).asInteger())) : 1;
    const Currency unidades = quantidade * Currency::fromUnits(embalagem);
    // Selling exactly what is on the shelves is allowed; with 10 there, 12 are refused. No right
    // or release lifts this limit.
    if (cfItem("qtdprateleiras") == QLatin1String("S") &&
        produto_.field(0, QStringLiteral("qtdprateleiras")).asCurrency() - unidades < Currency()) {
        avisoItem(QStringLiteral("Quantidade está restrita as mercadorias em exposição (prateleiras)! Alimente as "
                                 "prateleiras !"));
        voltarAoCodigo();
        return false;
    }
    // The provisional quantity counts as stock, so 5 available and 2 provisional cover a sale of
    // 7, while 8 need the right or a release.
    const Currency estoque = produto_.field(0, QStringLiteral("disponivel")).asCurrency() +
                             produto_.field(0, QStringLiteral("qtdprovisoria")).asCurrency();
    if (estoque < unidades && !acesso::temDireito(QStringLiteral("estnegativo"))) {
        acesso::PedidoRemoto r = pedidoProduto(produto_);
        r.codCli = QStringLiteral("0");
        if (!acesso::pedirLiberacao(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo "), r)) {
            txtpreco->setText(QStringLiteral("0.00"));
            txtqtd->setText(QStringLiteral("0.00"));
            voltarAoCodigo();
            return false;
        }
    }
    return true;
}

// Turns the entry into a package sale: from here precoCatalogo gives the wholesale price and the
// quantity counts packages. No packages, or a negative number, abandons the item.
void T_FrmPedido1::qtdAtacadoExit()
{
    pnlAtacado->hide();
    const Currency pacotes = valor(qtdAtacado);
    if (pacotes <= Currency()) {
        voltarAoCodigo();
        return;
    }
    UsaAtacado = true;
    txtqtd->setText(pacotes.format(u"##0.00"));
    // The quantity now holds packages and is locked, until txtcodigoEnter or a recorded item opens
    // it again.
    txtqtd->setEnabled(false);
    txtdesc->setFocus();
}

// Derives the quantity of an item sold by value, then sends the operator to the quantity field,
// where the usual checks still apply.
void T_FrmPedido1::txttotalExit()
{
    const Currency totalDigitado = valor(txttotal);
    const Currency preco = valor(txtpreco);
    // A price of zero cannot divide the total, so the quantity becomes zero. Otherwise 12.00 at
    // 8.00 gives 1.5000, to which 0.0005 (raw 5) is added before it is written with three
    // decimals.
    if (totalDigitado.isZero() || preco <= Currency())
        txtqtd->setText(QStringLiteral("0.00"));
    else
        txtqtd->setText((totalDigitado / preco + Currency::fromRaw(5)).format(u"##0.000"));
    txttotal->setEnabled(false);
    txtqtd->setFocus();
}

// Checks the discount against the product, the general limit and the minimum quantity, in that
// order, then has the quantity checked again. A refusal keeps the operator on the discount, except
// without a code or product, when entry restarts.
void T_FrmPedido1::txtdescExit()
{
    if (txtdesc->text().trimmed().isEmpty())
        txtdesc->setText(QStringLiteral("0.00"));
    const Currency d = valor(txtdesc);
    txtdesc->setText(d.format(u"##0.00"));
    if (txtcodigo->text().trimmed().isEmpty() || produto_.isEmpty()) {
        voltarAoCodigo();
        return;
    }
    auto campoProduto = [this](const char* c) { return produto_.field(0, QString::fromLatin1(c)); };
    const Currency maximo = campoProduto("descontomaximo").asCurrency();
    // Refuses a discount above zero even when the product also has a maximum.
    if (campoProduto("aceitadesconto").asString() == QLatin1String("N") && d > Currency()) {
        avisoItem(QStringLiteral("Item não aceita desconto "));
        txtdesc->setFocus();
        return;
    }
    // A maximum of zero means that the product sets no limit of its own, and the general limit
    // below decides.
    if (d > maximo && !maximo.isZero()) {
        avisoItem(QStringLiteral("Atenção ") + glb_operador + QStringLiteral("!") + QStringLiteral("\r") +
                  QStringLiteral("O desconto de ") + QStringLiteral("'") + d.format(u"##0.00") + QStringLiteral("'") +
                  QStringLiteral("%") + QStringLiteral(" é maior do que o permitido no produto, que é de ") +
                  QStringLiteral("'") + maximo.format(u"##0.00") + QStringLiteral("'") + QStringLiteral("% !"));
        txtdesc->setFocus();
        return;
    }
    const Currency fator = parametrosAtuais().cf.valor(QStringLiteral("fatmaiordesvenda"));
    // The general limit gives way to a higher product maximum or promotion. With a limit of 5%, a
    // discount of 8% passes if the product allows 10%, and 12% passes for a promotion of 12%; with
    // neither, both are refused.
    if (d > fator && d > maximo && campoProduto("descontopromocao").asCurrency() < d) {
        QApplication::beep();
        avisoItem(QStringLiteral("Desconto de ") + d.format(u"##0.00") + QStringLiteral("%") +
                  QStringLiteral(" não é permitido !!!") + QStringLiteral("\r\n") +
                  QStringLiteral("Desconto máximo para venda é de ") + fator.format(u"##0.00") + QStringLiteral("% !"));
        txtdesc->setFocus();
        return;
    }
    const Currency minima = campoProduto("qtdminimadesc").asCurrency();
    // A product with a minimum of 10 refuses a discount on 6, and the discount goes back to zero
    // so that the item can go on at full price.
    if (minima > valor(txtqtd) && d > Currency()) {
        avisoItem(QStringLiteral("A quantidade mínima para desconto deste é de:") + minima.format(u"##0.000") +
                  QStringLiteral(" unidades."));
        txtdesc->setText(QStringLiteral("0.00"));
        txtdesc->setFocus();
        return;
    }
    if (!txtqtdExit())
        return;
    // With a discount the price step runs at once, so the item can be recorded without a stop at
    // the price field. Without one, the operator still passes through that field.
    if (d > Currency())
        txtprecoExit();
}

// The last step of an item: it decides the price, the tax data and the coupon, and then writes the
// row. The order matters, since txtpreco is rewritten on the way and later steps read its current
// text. A return before gravarItem leaves no row.
void T_FrmPedido1::txtprecoExit()
{
    if (txtpreco->text().trimmed().isEmpty())
        txtpreco->setText(QStringLiteral("0.00"));
    const Currency quantidade = valor(txtqtd);
    if (quantidade <= Currency() || produto_.isEmpty()) {
        voltarAoCodigo();
        return;
    }
    auto campoProduto = [this](const char* c) { return produto_.field(0, QString::fromLatin1(c)); };
    const Currency precovenda = campoProduto("precovenda").asCurrency();
    const Currency catalogo = precoCatalogo();
    Currency preco = valor(txtpreco);
    // 2. A price below the catalogue's.
    if (!UsaAtacado && preco <= Currency()) {
        avisoItem(QStringLiteral("Produto não pode ser vendido com valor menor ou igual a zero !!"));
        voltarAoCodigo();
        return;
    }
    // A lower price passes without a release if the setting allows changes and the operator also
    // has the right; either one alone is not enough. The comparison uses the typed price, before
    // the discount percentage.
    if (preco < catalogo &&
        !(cfItem("alterarpreco") == QLatin1String("S") && acesso::temDireito(QStringLiteral("venalterarpreco")))) {
        avisoItem(UsaAtacado ? QStringLiteral("Valor do produto menor que o do cadastro (atacado) !!")
                             : QStringLiteral("Valor do produto menor que o do cadastro !!"));
        if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Liberação digitar preço na venda"),
                                    pedidoProduto(produto_))) {
            txtpreco->setText(precovenda.format(u"##0.00"));
            txtpreco->setFocus();
            return;
        }
    }
    // 3. Below cost.
    if (campoProduto("custo").asCurrency() > preco) {
        // The notice appears even to an operator who holds the right, who then continues without a
        // release.
        avisoItem(QStringLiteral("Preço de venda abaixo do custo !"));
        if (!acesso::temDireito(QStringLiteral("estvenderabaixocusto")) &&
            !acesso::pedirLiberacao(QStringLiteral("estvenderabaixocusto"),
                                    QStringLiteral("Vender com preço abaixo do custo"))) {
            txtpreco->setText(precovenda.format(u"##0.00"));
            txtpreco->setFocus();
            return;
        }
    }
    // 4. The discount the price implies.
    const Currency maximo = campoProduto("descontomaximo").asCurrency();
    // A maximum of zero sets no limit, and the catalogue price must be above zero because it
    // divides.
    if (catalogo > Currency() && maximo > Currency()) {
        // Catches a discount given through the price instead of the percentage: 18.00 against a
        // catalogue price of 20.00 is 10%, refused where the maximum is 5%.
        const Currency implicito = ((catalogo - preco) * Currency::fromUnits(100) / catalogo).rounded(2);
        if (implicito > maximo) {
            avisoItem(QStringLiteral("Desconto do item maior que o desconto permitido no item, desconto solicitado: ") +
                      implicito.format(u"##0.00") + QStringLiteral(" desconto do item: ") + maximo.format(u"##0.00"));
            return;
        }
    }
    // 5-7. The price after the discount, the item total shown, the price the printer gets.
    const Currency descontoPerc = valor(txtdesc);
    // From here txtpreco holds the price after the discount, which the unit discount and the
    // printer's discount amount are taken from.
    preco = balcao::precoComDesconto(preco, descontoPerc);
    txtpreco->setText(preco.format(u"##0.00"));
    // Cut to the cent, not rounded: 1.333 at 2.99 is 3.9857 and shows 3.98.
    txttotal->setText((quantidade * preco).truncated(2).format(u"##0.00"));
    Currency precoFiscal = preco;
    // With a discount the printer gets the catalogue price and takes the discount separately;
    // sending the reduced price as well would discount twice. A package price still above the
    // wholesale price is sent as it is.
    if (descontoPerc > Currency()) {
        precoFiscal = catalogo;
        if (UsaAtacado && valor(txtpreco) > campoProduto("precoatacado").asCurrency())
            precoFiscal = preco;
    }
    // 8. The value limit of one item (none when the branch sets none).
    const Currency limite = parametrosAtuais().cf.valor(QStringLiteral("limitevalor"));
    // The limit applies to the item's value after the discount: with 500.00, 6 at 90.00 make
    // 540.00 and are refused, while exactly 500.00 passes. The entry is cleared and must be keyed
    // again.
    if (limite > Currency() && preco * quantidade > limite) {
        fiscal::bip(800, 150);
        fiscal::bip(440, 150);
        avisoItem(QStringLiteral("Atenção") + glb_operador +
                  QStringLiteral(" O valor limite de venda por produto é de :") + QStringLiteral("'") +
                  limite.format(u"##0.00") + QStringLiteral("'") + QStringLiteral("!!!"));
        txtcodigo->clear();
        txtqtd->setText(QStringLiteral("0.00"));
        txtpreco->setText(QStringLiteral("0.00"));
        voltarAoCodigo();
        return;
    }

    // 9. Tax data: the product's, or its fiscal class's for the kind of buyer.
    const QString tipo = pos::tipoImposto(campoProduto("tipo").asString());
    int icms = int(campoProduto("icms").asInteger());
    int icmsst = int(campoProduto("icmsst").asInteger());
    Currency reducao = campoProduto("percentualRedBaseCalcICMS").asCurrency();
    Currency reducaoST = campoProduto("percentualRedICMsST").asCurrency();
    QString cst = campoProduto("tributacao").asString();
    const QString codigoFiscal = campoProduto("codigofiscal").asString().trimmed();
    // Without a fiscal class, or with "000", the product's own rates and reductions read above are
    // used unchanged.
    if (!codigoFiscal.isEmpty() && codigoFiscal != QLatin1String("000")) {
        DataSet classe;
        QString estadoFilial;
        if (!ui::comErroMostrado([&] {
                Connection& c = pos::conexaoVendas();
                if (codCliente > 0)
                    cliente = c.select(QStringLiteral("select * from clientes where codigo=:c"),
                                       {{QStringLiteral("c"), codCliente}});
                classe = pos::classeFiscalDoItem(c, codigoFiscal);
                estadoFilial = c.scalar(QStringLiteral("select estado from filiais where codigofilial=:f"),
                                        {{QStringLiteral("f"), glb_filial}})
                                   .toString();
            }))
            return;
        // A class with different rates by buyer needs to know who buys: a chosen customer settles
        // it together with the branch's state, and otherwise the operator is asked.
        if (pos::classeDiferenciada(classe)) {
            if (codCliente > 0)
                tipoaliquota = balcao::tipoAliquotaCliente(cliente, estadoFilial, tipoaliquota);
            else
                tipoaliquota = pos::tipoAliquotaDaEscolha(pos::servicos().escolherTipoAliquota(this));
        }
        icms = RetornaAliquotaICMS(codigoFiscal, tipoaliquota, produto_);
        icmsst = RetornaAliquotaICMSST(codigoFiscal, tipoaliquota, produto_);
        pos::tributacaoDaClasse(classe, tipoaliquota, cst, reducao);
        // The third character of tipoaliquota selects the reduction for a buyer outside the state
        // ('F') or inside it. The length test protects that access, and a missing class keeps the
        // product's value.
        if (!classe.isEmpty() && tipoaliquota.size() >= 3)
            reducaoST = classe
                            .field(0, tipoaliquota.at(2) == QLatin1Char('F') ? QStringLiteral("reducaoSTForaEstado")
                                                                             : QStringLiteral("reducaoSTestado"))
                            .asCurrency();
    }

    // 10. The fiscal printer first; an item it refuses is not recorded.
    const QString codigo = campoProduto("codigo").asString();
    const QString descricao = campoProduto("descricao").asString();
    const QString unidadeVenda =
        UsaAtacado ? campoProduto("unidembalagem").asString() : campoProduto("unidade").asString();
    // Decides more than the printing: the total below, the cupomAberto mark of the row and the
    // cancelling after a failed write follow the same value.
    const bool imprime = Chkopcao->isChecked() && temImpressora();
    if (imprime) {
        const fiscal::Impressora imp = fiscal::impressora();
        const char modelo = imp.modelo.toLatin1();
        // The item's slot and rate are checked against the printer's own table before anything is sent:
        // an item it cannot take, or would print at another rate, opens no coupon.
        const QString recusa = fiscal::ConferirAliquotasECF(imp, {{codigo, descricao, cst, icms, tipo}});
        if (!recusa.isEmpty()) {
            avisoItem(recusa, QLatin1Char('C'));
            voltarAoCodigo();
            return;
        }
        // The first item opens the coupon, unless it was opened with the consumer's CPF/CNPJ.
        bool abertoAgora = false;
        if (nitens == 1) {
            bool aberto = false;
            if (!ui::comErroMostrado([&] { aberto = pos::estadoCupom(pos::conexaoVendas(), glb_ip).aberto; }))
                return;
            if (!aberto) {
                if (!fiscal::mostrar(AbrirCupomFiscal(imp)).ok) {
                    voltarAoCodigo();
                    return;
                }
                // Remembered so that a refusal of this item cancels just a coupon opened for it,
                // and not one that was already open.
                abertoAgora = true;
            }
        }
        relogio::esperar(100);
        QString descricaoItem = descricao;
        Currency descontoItem = descontoPerc;
        // The discount goes out as a percentage by default, but models '5' and '6' get an amount
        // of money: from a catalogue price of 20.00 down to 18.00, model '6' receives 2.00. Model
        // '1' instead gets the prepared description with the unit added.
        if (modelo == '1') {
            descricaoItem = descricaoecf + QLatin1Char('-') + unidadeVenda;
            if (ativa200car) {
                // Sent once; the flag is lowered so that the next item does not repeat the long
                // description.
                fiscal::mostrar(AumentaDescricaoItem(imp, descricaoecf));
                ativa200car = false;
            }
        } else if (modelo == '5') {
            descontoItem = precovenda - valor(txtpreco);
        } else if (modelo == '6') {
            descontoItem = catalogo - valor(txtpreco);
        }
        const fiscal::Retorno r =
            fiscal::mostrar(VenderItemFiscal(imp, codigo, descricaoItem, quantidade, precoFiscal,
                                             campoProduto("unidade").asString(), descontoItem, cst, icms, tipo));
        if (!r.ok || r.itemRecusado) {
            // The coupon opened for this item holds nothing: it is cancelled, so that no empty coupon is
            // left open for the next sale. One the printer keeps (out of paper, it cancels nothing either)
            // is the sale's: the next item goes on in it instead of opening another.
            if (abertoAgora && !fiscal::mostrar(CancelarCupomFiscal(imp)).ok)
                ui::comErroMostrado([] { pos::marcarCupomAberto(pos::conexaoVendas(), glb_ip); });
            voltarAoCodigo();
            return;
        }
    }

    // 11-14. The item total, the unit discount, the price recorded.
    const balcao::TotalItem t = balcao::totalItem(quantidade, precoFiscal, descontoPerc);
    Currency totalItem = t.total;
    // An item that is not printed, with EmitirNF_e at "N", takes its total from the price shown,
    // cut to the cent. In the other cases the total from totalItem stands, calculated from the
    // price meant for the printer.
    if (!imprime && cfItem("EmitirNF_e") == QLatin1String("N"))
        totalItem = (valor(txtpreco) * quantidade).truncated(2);
    txttotal->setText(totalItem.format(u"##0.00"));
    txtqtd->setText(quantidade.format(u"##0.000"));
    const Currency precoCampo = valor(txtpreco);
    // Calculated before txtpreco is rewritten below. A price of 18.00 against 20.00 records 2.00
    // per unit, and a price above the catalogue's records zero instead of a negative discount.
    const Currency descontovalor = precoCampo < catalogo ? catalogo - precoCampo : Currency();
    // Spreads the item's discount over its quantity: 4.00 on 2 units at 20.00 records 18.00 each.
    // The quantity was found to be above zero at the start, so the division is valid.
    if (descontoPerc > Currency())
        txtpreco->setText((catalogo - t.desconto / quantidade).format(u"##0.00"));

    // 15-16. The work row and its reservation, together.
    balcao::ItemBalcao item;
    item.codigo = codigo;
    item.grade = grade;
    item.produto = balcao::descricaoComGrade(descricao, grade);
    item.quantidade = quantidade;
    // Package size and quantity are recorded separately: 3 packages of 12 are stored as quantity 3
    // with embalagem 12, and a retail item has 1.
    item.embalagem = UsaAtacado ? std::max<int>(1, int(campoProduto("embalagem").asInteger())) : 1;
    item.preco = valor(txtpreco).rounded(2);
    item.custo = campoProduto("custo").asCurrency();
    item.total = totalItem;
    item.vendedor = txtvendedor->currentText().left(3);
    // The same number identifies the item when it has to be cancelled on the coupon below.
    item.nrcontrole = nitens;
    item.descontoperc = descontoPerc;
    item.descontovalor = descontovalor;
    item.classe = campoProduto("classe").asString();
    item.codigofiscal = campoProduto("codigofiscal").asString();
    item.codigobarras = campoProduto("codigobarras").asString();
    item.unidade = unidadeVenda;
    item.icms = icms;
    item.icmsst = icmsst;
    item.reducao = reducao;
    item.reducaoST = reducaoST;
    item.mvast = campoProduto("percentualMargVlrAdICMsST").asCurrency();
    item.tributacao = cst;
    item.lote = txtLote->text();
    item.cupomAberto = imprime;
    // The write comes after the printer, so a failure here may leave an item on the coupon that
    // has no row; the handler deals with that case.
    try {
        balcao::gravarItem(pos::conexaoVendas(), sessaoAtual(), item,
                           cfItem("abaterestoqueprevenda") == QLatin1String("S"));
    } catch (const DbError& e) {
        // The printer holds the item but its row could not be written: the item is cancelled on the
        // coupon so that the two agree.
        if (imprime)
            fiscal::mostrar(CancelarItemFiscal(fiscal::impressora(), QString::number(nitens)));
        avisoItem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e), QLatin1Char('E'));
        soma();
        voltarAoCodigo();
        return;
    }

    // 17-18. The running total, and the screen ready for the next code.
    soma(nitens + 1);
    txtqtd->setText(QStringLiteral("0.00"));
    // A package sale had locked this field.
    txtqtd->setEnabled(true);
    txtLote->clear();
    txtcodigo->clear();
    // With no product loaded, the exit handlers of quantity, discount and price go back to the
    // code instead of recording the same item again.
    produto_ = DataSet();
    UsaAtacado = false;
    campoAtual_ = nullptr;
    voltarAoCodigo();
}
