// The item dialog's handlers: the look-ups, what leaving and entering each field computes, writing the
// item and importing a purchase order.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "purchasing/Entrada.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/screens/T_frmEntradaItens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tela_itens_acoes {

Connection& cx()
{
    return _dm4().ConnecDm4;
}

Currency val(const QLineEdit* e)
{
    return ui::valorDoCampo(e);
}

// The reverse of dataVazia: the minimum date, shown as blank, becomes an invalid QDate, so callers
// test isValid before comparing.
QDate dataDe(const QDateEdit* d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

// Compares the first n characters of each entry with codigo, which the caller has already cut to
// the same length. With n = 3, "01" does not match an entry starting with "010". An empty list
// gives false.
bool temCst(const QComboBox* c, const QString& codigo, int n)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).left(n) == codigo)
            return true;
    return false;
}

} // namespace tela_itens_acoes
using namespace tela_itens_acoes;

// The text is stored before the box opens, so the last message can still be read from mensagem
// after it closes.
void T_frmEntradaItens::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Takes a snapshot of the keyed values. The field handlers pass it to a custo_item rule, which may
// change it, and write the result back with mostrar. Nothing changes on screen until then.
custo_item::Item T_frmEntradaItens::item() const
{
    custo_item::Item it;
    it.q = val(txtqtd);
    it.T = val(txtTotal);
    it.c = val(txtcusto);
    it.u = val(txtVlrUnitario);
    it.D = val(txtDesconto);
    it.r = val(txticms);
    it.B = val(TxtvlrBC);
    it.V = val(vlrICMS);
    it.i = val(txtIPI);
    it.o = val(txtDespesas);
    it.f = val(frete);
    it.s = val(aliqICMSST);
    it.mva = val(txtMVA);
    it.BS = val(txtBaseicmsSt);
    it.VS = val(txtIcmsSt);
    // Only the code counts, not the description that follows it in the list.
    it.cst = cboCST->currentText().left(3);
    return it;
}

// Writes back the amounts, the unit values and the MVA. The quantity and the percentage rates stay
// as keyed. The next item() reads these texts again, so a value goes on with the decimals shown
// here: three for the unit value, two for the total.
void T_frmEntradaItens::mostrar(const custo_item::Item& it)
{
    txtTotal->setText(it.T.format(u"##0.00"));
    txtcusto->setText(custo5(it.c));
    txtVlrUnitario->setText(it.u.format(u"##0.000"));
    txtDesconto->setText(it.D.format(u"##0.00"));
    TxtvlrBC->setText(it.B.format(u"##0.00"));
    vlrICMS->setText(it.V.format(u"##0.00"));
    txtMVA->setText(it.mva.format(u"##0.00"));
    txtBaseicmsSt->setText(it.BS.format(u"##0.00"));
    txtIcmsSt->setText(it.VS.format(u"##0.00"));
}

// Before a product is located the calculations get a default Produto, so callers need no test of
// their own.
custo_item::Produto T_frmEntradaItens::produtoAtual() const
{
    return produto_.isEmpty() ? custo_item::Produto() : custo_item::Produto::deLinha(produto_);
}

// Turns focus changes between fields into calls to sairCampo and entrarCampo. It acts only while
// the dialog is visible, so focus set before it is shown triggers no checks.
bool T_frmEntradaItens::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && !verificando_ && isVisible() && ui::Form::focoEntreCampos(event)) {
        if (event->type() == QEvent::FocusIn) {
            // The handlers open messages and move the focus, which would bring further focus
            // events back here. The flag stops that recursion. It also means that a focus change
            // made inside a handler does not run the checks of the fields involved.
            verificando_ = true;
            entrarCampo(w);
            // Heading for the close button skips the checks, so the operator can leave with a
            // field incomplete.
            verificando_ = false;
        } else if (event->type() == QEvent::FocusOut && !btfechar->hasFocus()) {
            verificando_ = true;
            // Done while the flag is still set, so returning to the field does not count as
            // entering it anew.
            if (!sairCampo(w))
                w->setFocus();
            verificando_ = false;
        }
    }
    // Keys that carry text, such as letters and digits, are swallowed, while arrow keys carry none
    // and Enter is let through.
    if (event->type() == QEvent::KeyPress && (watched == cstPIS || watched == cstCOFINS)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Chosen from the list only.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && !k->text().isEmpty())
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// When altering, nothing is discarded, because the grade belongs to an item already stored. When
// adding, codigoComGrade_ names the product whose grade may have been written on leaving the
// quantity.
void T_frmEntradaItens::reject()
{
    // The grade rows written for an item that was never written are discarded.
    if (!alteraritem && !codigoComGrade_.isEmpty())
        ui::comErroMostrado([&] {
            // If the product is already an item of the entry, its grade rows belong to that item
            // and must stay.
            if (!itens_entrada::jaDigitado(cx(), e_.numero, codigoComGrade_))
                itens_entrada::descartarGrade(cx(), e_.numero, codigoComGrade_, e_.filial);
        });
    ui::Form::reject();
}

// Runs on entering a field: proposes the ICMS base, computes cost and price on reaching the price,
// or opens the include button for an operator who cannot reach the price.
void T_frmEntradaItens::entrarCampo(QWidget* campo)
{
    if (campo == TxtvlrBC) {
        custo_item::Item it = item();
        custo_item::entrarBaseIcms(it);
        TxtvlrBC->setText(it.B.format(u"##0.00"));
    } else if (campo == txtpreco || campo == txtPrecoAtacado) {
        // Cleared first, so that when the calculation stops for lack of a quantity no earlier cost
        // remains for the margin to be based on.
        custocalculado = {};
        if (calcularCustoCalculado())
            precoDaMargem();
        static_cast<QLineEdit*>(campo)->selectAll();
    } else if ((campo == txtlote || campo == txtvencimento || campo == txtFabricacao || campo == txtprat ||
                campo == txtdep) &&
               !txtpreco->isEnabled() && !estcusto_) {
        // Leaving the price is what normally enables this button. Without the cost right the price
        // is disabled and never left, so reaching the lot, date or destination fields enables it
        // instead.
        btincluir->setEnabled(true);
    }
}

// False when the focus must come back to the field.
bool T_frmEntradaItens::sairCampo(QWidget* campo)
{
    // Qt updates the focus widget before it delivers the focus-out event, so this is already the
    // field being entered.
    QWidget* proximo = QApplication::focusWidget();
    if (proximo == btfechar)
        return true;
    if (campo == txtcodfor) {
        CadDic = QStringLiteral("N");
        const QString cod = txtcodfor->text().trimmed();
        if (cod.isEmpty())
            return true;
        QString codigo;
        // A failed look-up does not hold the operator: the focus moves on and the own code can be
        // keyed.
        if (!ui::comErroMostrado([&] { codigo = itens_entrada::codigoDoDicionario(cx(), cod, e_.fornecedor); }))
            return true;
        if (codigo.isEmpty()) {
            // The supplier's code has no dictionary entry. The flag records that, and the operator
            // goes on to give the own code.
            CadDic = QStringLiteral("S");
            return true;
        }
        txtcodigo->setText(codigo);
        // Focus moved here by hand: a product found skips the code field, and one refused leaves
        // the operator on it.
        if (procurarCodigo(nullptr))
            txtqtd->setFocus();
        else
            txtcodigo->setFocus();
    } else if (campo == txtcodigo) {
        if (proximo == chkbarras)
            return true;
        return procurarCodigo(proximo);
    } else if (campo == cboCST) {
        const QString cst = cboCST->currentText().left(3);
        // The combo is editable, so a code outside the list is possible and is refused before it
        // can change which fields are open.
        if (!temCst(cboCST, cst, 3)) {
            aviso(QStringLiteral("Código da Situação Tributária não existe ! -> \"") + cst + QStringLiteral("\""),
                  u'C');
            return false;
        }
        aplicarCst();
    } else if (campo == txtCfopEnt) {
        const QString cfop = txtCfopEnt->currentText().left(5);
        if (!temCst(txtCfopEnt, cfop, 5)) {
            aviso(entrada::textoCfopNaoEncontrado(txtCfopEnt->count() == 0), u'I');
            return false;
        }
        // CFOPs starting with 5, 6 or 7 are for goods going out, so they are refused even when the
        // list contains them.
        if (cfop.startsWith(u'5') || cfop.startsWith(u'6') || cfop.startsWith(u'7')) {
            aviso(QStringLiteral("Este CFOP é de saída. Digite um CFOP de entrada !!"), u'I');
            return false;
        }
        (txtqtd->isEnabled() && gbPreco->isEnabled() ? txtqtd : txticms)->setFocus();
    } else if (campo == txtqtd) {
        // Without a product a quantity means nothing, so the focus goes back to the code.
        // Returning true keeps the event filter from pulling it to the quantity again.
        if (txtcodigo->text().trimmed().isEmpty()) {
            txtcodigo->setFocus();
            return true;
        }
        // Going back to change the product is allowed without a quantity.
        if (proximo == txtcodigo || proximo == txtcodfor)
            return true;
        if (!(val(txtqtd) > Currency())) {
            aviso(QStringLiteral("Digite uma quantidade !"), u'C');
            txtqtd->selectAll();
            return false;
        }
        bool grade = false;
        ui::comErroMostrado([&] { grade = itens_entrada::temGrade(cx(), txtcodigo->text(), glb_filial); });
        if (grade) {
            // Noted before the distribution starts, so that reject can discard whatever rows it
            // wrote even if it does not finish.
            codigoComGrade_ = txtcodigo->text();
            ui::comErroMostrado([&] {
                produtos::servicos().distribuirGrade(this, txtcodigo->text(), e_.filial, val(txtqtd), e_.numero);
            });
        }
    } else if (campo == txtTotal) {
        if (txtTotal->text().trimmed().isEmpty())
            txtTotal->setText(QStringLiteral("0.00"));
        custo_item::Item it = item();
        // False means there is no quantity to divide by. The focus is sent to the quantity, and
        // the result is true because false would bring it back to the total.
        if (!custo_item::sairTotal(it)) {
            aviso(QStringLiteral("Digite uma quantidade !"), u'C');
            txtqtd->setFocus();
            txtqtd->selectAll();
            return true;
        }
        mostrar(it);
    } else if (campo == txtcusto) {
        custo_item::Item it = item();
        custo_item::sairCusto(it);
        // Shown before the test, so the value refused below is the one the operator sees.
        mostrar(it);
        if (!(it.c > Currency())) {
            aviso(QStringLiteral("Digite o valor de custo unitário do produto !"), u'C');
            txtcusto->selectAll();
            return false;
        }
    } else if (campo == txtVlrUnitario) {
        custo_item::Item it = item();
        custo_item::sairValorUnitario(it);
        mostrar(it);
    } else if (campo == txticms) {
        if (txticms->text().trimmed().isEmpty())
            txticms->setText(QStringLiteral("0.00"));
        custo_item::Item it = item();
        custo_item::sairAliquotaIcms(it);
        mostrar(it);
    } else if (campo == TxtvlrBC) {
        const custo_item::Item it = item();
        // Rate and base go together: either both are given or both are zero. Each mismatch sends
        // the operator to the rate, again returning true so that the filter leaves the focus
        // there.
        if (it.r > Currency() && it.B.isZero()) {
            aviso(QStringLiteral("alíquota de icms informada, mas base de cálculo está vazia ! Verifique !"), u'C');
            txticms->setFocus();
            return true;
        }
        if (it.r.isZero() && it.B > Currency()) {
            aviso(QStringLiteral("Base de cálculo de icms informada, mas alíquota de icms não foi informada ! "
                                 "Verifique !"),
                  u'C');
            txticms->setFocus();
            return true;
        }
        if (it.r > Currency() && it.B > Currency())
            vlrICMS->setText(custo_item::valorIcms(it.B, it.r).format(u"##0.00"));
    } else if (campo == aliqICMSST) {
        // The ICMS rate is needed first, as procurarMva passes it on to find the MVA in the table
        // row.
        if (!txticms->text().trimmed().isEmpty())
            procurarMva();
    } else if (campo == txtMVA) {
        custo_item::Item it = item();
        custo_item::CalculaIcmsST(it);
        mostrar(it);
    } else if (campo == txtmargem) {
        precoDaMargem();
    } else if (campo == txtpreco || campo == txtPrecoAtacado) {
        // Going back to the margin leaves the price unjudged, as it will be computed again from
        // the new margin.
        if (proximo == txtmargem)
            return true;
        // The price may have been typed over, so the margin is worked back from it and the two
        // agree. No result sends the operator to the margin.
        const auto m = custo_item::margemDoPreco(custocalculado, val(txtpreco));
        if (!m) {
            txtmargem->setFocus();
            return true;
        }
        txtmargem->setText(m->format(u"##0.00"));
        btincluir->setEnabled(true);
        // An accepted price closes the whole group, so the values behind the cost cannot change
        // before the item is written.
        gbPreco->setEnabled(false);
        if (txtlote->isEnabled())
            txtlote->setFocus();
    } else if (campo == txtvencimento || campo == txtFabricacao) {
        const QDate v = dataDe(txtvencimento);
        // Both date fields check the expiry date only. A blank one is invalid and passes.
        if (v.isValid() && v < glb_data) {
            aviso(QStringLiteral("Atenção data de vencimento tem que ser maior que a data atual !"), u'C');
            txtvencimento->setFocus();
            return true;
        }
    } else if (campo == txtprat) {
        // Shelves and depot always add up to the quantity: with 10 units and 4 on the shelves, the
        // depot gets 6. A share above the quantity keeps the focus here without a message.
        if (val(txtprat) > val(txtqtd))
            return false;
        txtdep->setText((val(txtqtd) - val(txtprat)).format(u"##0.00"));
    } else if (campo == txtdep) {
        if (val(txtdep) > val(txtqtd))
            return false;
        txtprat->setText((val(txtqtd) - val(txtdep)).format(u"##0.00"));
    } else if (campo == txtpedido) {
        // Switched off first, so a number accepted earlier does not leave the button on for a new
        // one that fails.
        btimportar->setEnabled(false);
        if (txtpedido->text().trimmed().isEmpty())
            return true;
        DataSet itens, ped;
        ui::comErroMostrado([&] {
            // One row is enough to know that the entry already has items.
            itens = cx().select(QStringLiteral("select inc from entradas where numero=:n limit 1"),
                                {{QStringLiteral("n"), e_.numero}});
            ped = itens_entrada::pedido(cx(), txtpedido->text().toLongLong());
        });
        if (!itens.isEmpty())
            aviso(QStringLiteral("Só é possível importar pedido de compra quando não houver itens incluídos !"), u'I');
        else if (ped.isEmpty())
            aviso(QStringLiteral("Pedido de compra não encontrado !"), u'I');
        else
            btimportar->setEnabled(true);
    }
    return true;
}

// The own-code (or barcode) look-up; false when the focus must stay on the code.
bool T_frmEntradaItens::procurarCodigo(QWidget* proximo)
{
    // An empty code opens the product picker. A code found is tested for repetition and refusal,
    // and only then becomes the current product.
    QString texto = txtcodigo->text();
    if (texto.isEmpty()) {
        // Going back to the supplier's code is not a request for the picker.
        if (proximo == txtcodfor)
            return true;
        std::optional<DataSet> escolhido;
        ui::comErroMostrado([&] { escolhido = produtos::servicos().escolherProduto(this, {}); });
        // Closing the picker without a choice lets the focus move on with the code still empty.
        // The quantity field sends it back.
        if (!escolhido || escolhido->isEmpty())
            return true;
        texto = escolhido->field(0, QStringLiteral("codigo")).asString();
        txtcodigo->setText(texto);
        txtcodigo->selectAll();
    }
    if (texto.trimmed().isEmpty())
        return true;
    DataSet p;
    if (!ui::comErroMostrado([&] { p = itens_entrada::produto(cx(), e_.filial, texto, chkbarras->isChecked()); }))
        return false;
    if (p.isEmpty()) {
        aviso(QStringLiteral("Código não encontrado na filial destino !"), u'C');
        txtcodigo->clear();
        return false;
    }
    const QString codigo = p.field(0, QStringLiteral("codigo")).asString();
    // The search may have been by barcode, so the field is set to the product's own code, which
    // later steps read from it.
    txtcodigo->setText(codigo);
    bool digitado = false;
    // When altering, the product is naturally in the entry already, so the test would refuse the
    // very item being altered.
    if (!alteraritem)
        ui::comErroMostrado([&] { digitado = itens_entrada::jaDigitado(cx(), e_.numero, codigo); });
    if (digitado) {
        QApplication::beep();
        aviso(QStringLiteral("O produto ") + p.field(0, QStringLiteral("descricao")).asString() +
                  QStringLiteral(" já foi digitado!"),
              u'I');
        return false;
    }
    if (const auto r = itens_entrada::recusaProduto(p)) {
        aviso(r.texto, r.tipo);
        return false;
    }
    // Assigned after the checks have passed, so a refused product does not replace the one located
    // before.
    produto_ = p;
    aplicarProduto();
    return true;
}

// Shows the located product and, when adding, proposes its cost, taxes, margin and prices as
// defaults.
void T_frmEntradaItens::aplicarProduto()
{
    auto v = [&](const char* n) { return produto_.field(0, QLatin1String(n)).asCurrency(); };
    auto t = [&](const char* n) { return produto_.field(0, QLatin1String(n)).asString(); };
    Label22->setText(t("descricao"));
    Label40->setText(QStringLiteral("Preço atual : R$ ") + v("precovenda").format(u"##0.00"));
    Label1->setText(QStringLiteral("Custo Médio : R$ ") + v("customedio").format(u"##0.00"));
    Label23->setText(QStringLiteral("Saldo: ") + v("quantidade").format(u"##0.00"));
    // The stored item's values take precedence over the product's, so only the labels change when
    // altering.
    if (alteraritem)
        return;
    txtcusto->setText(custo5(v("custofornecedor")));
    txtmargem->setText(v("margemlucro").format(u"##0.00"));
    // A packaging of zero is shown as 1, the same floor used when the quantity is converted.
    lblEmbalagem->setText(QString::number(qMax<qint64>(1, produto_.field(0, QStringLiteral("embalagem")).asInteger())));
    // The product's tax defaults.
    if (chkDadosItem->isChecked() && !t("cfopentrada").trimmed().isEmpty())
        txtCfopEnt->setEditText(t("cfopentrada"));
    cstPIS->setCurrentIndex(qMax(0, cstPIS->findText(t("cstpisEntrada").left(2), Qt::MatchStartsWith)));
    cstCOFINS->setCurrentIndex(qMax(0, cstCOFINS->findText(t("cstcofinsEntrada").left(2), Qt::MatchStartsWith)));
    aliqPIS->setText(v("pisentrada").format(u"##0.000"));
    aliqCOFINS->setText(v("cofinsentrada").format(u"##0.000"));
    // A supplier with a CPF replaces the product's defaults with zero PIS and COFINS rates and CST
    // 98.
    if (e_.fornecedorPessoa) {
        aliqPIS->setText(QStringLiteral("0.000"));
        aliqCOFINS->setText(QStringLiteral("0.000"));
        cstPIS->setCurrentIndex(cstPIS->findText(QStringLiteral("98"), Qt::MatchStartsWith));
        cstCOFINS->setCurrentIndex(cstCOFINS->findText(QStringLiteral("98"), Qt::MatchStartsWith));
    }
    if (auto m = custo_item::margemLucroReal(lucroReal_, produtoAtual()))
        txtmargem->setText(m->format(u"##0.00"));
    // Comes after the two other margins so that it prevails when a financing rate is in use.
    if (taxaFinanciamento_ > Currency())
        txtmargem->setText(v("margemsemfinanciamento").format(u"##0.00"));
    txtpreco->setText(v("precovenda").format(u"##0.00"));
    txtPrecoAtacado->setText(v("precoatacado").format(u"##0.00"));
}

// Opens and closes the tax fields for the chosen CST. The reduction proposed comes from the
// product, or is zero while there is none.
void T_frmEntradaItens::aplicarCst()
{
    const QString cst = cboCST->currentText().left(3);
    auto is = [&](std::initializer_list<const char*> l) {
        for (const char* c : l)
            if (cst == QLatin1String(c))
                return true;
        return false;
    };
    const QString reducao =
        produto_.isEmpty()
            ? QStringLiteral("0.00")
            : produto_.field(0, QStringLiteral("percentualRedBaseCalcICMS")).asCurrency().format(u"##0.00");
    if (is({"020", "120"})) {
        reducaoBaseCalculo->setEnabled(true);
        reducaoBaseCalculo->setText(reducao);
    }
    const bool st = is({"010", "110", "210"});
    // Closing the fields also zeroes them, so substitution values keyed under an earlier CST do
    // not stay in the item.
    for (QLineEdit* w : {txtBaseicmsSt, txtIcmsSt, aliqICMSST, txtMVA}) {
        w->setEnabled(st);
        if (!st)
            w->setText(QStringLiteral("0.00"));
    }
    // Must follow the loop above, which has just closed the substitution base and amount: these
    // codes need them open again.
    if (is({"070", "170", "270"})) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{txticms, TxtvlrBC, reducaoBaseCalculo, txtBaseicmsSt, txtIcmsSt})
            w->setEnabled(true);
        reducaoBaseCalculo->setText(reducao);
    }
}

// Finds the MVA for the product and recomputes the substitution tax. With no row, or no MVA above
// zero, the fields stay as keyed.
void T_frmEntradaItens::procurarMva()
{
    const QString ncm = produto_.isEmpty() ? QString() : produto_.field(0, QStringLiteral("ncm")).asString();
    DataSet t;
    if (!ui::comErroMostrado([&] {
            // Matches on the first four digits of the NCM: 22021000 searches for rows containing
            // 2202.
            t = cx().select(QStringLiteral("SELECT * FROM tabelastncm WHERE estado=:e and nbmsh like "
                                           "concat('%', mid(:ncm,1,4), '%')"),
                            {{QStringLiteral("e"), estado_}, {QStringLiteral("ncm"), ncm}});
        }))
        return;
    if (t.isEmpty())
        return;
    // A single row is taken without asking.
    const int linha = t.recordCount() > 1 ? escolherLinhaST(this, t) : 0;
    const Currency mva = custo_item::mvaDaLinha(t, linha, val(txticms));
    if (!(mva > Currency()))
        return;
    // Written to the field first, because item() reads the MVA from there.
    txtMVA->setText(mva.format(u"##0.00"));
    custo_item::Item it = item();
    custo_item::CalculaIcmsST(it);
    mostrar(it);
}

// Computes the cost from the keyed values, the product and the apportioned percentages. False
// means there is no quantity, and the caller then leaves the price alone.
bool T_frmEntradaItens::calcularCustoCalculado()
{
    // Brings the percentages up to date with the entry's expenses, substitution tax and product
    // total before they are used.
    custo_item::recalcularRateios(rateios_, e_.despesas, e_.icmsSubst, e_.totalProdutos);
    const custo_item::Item it = item();
    if (it.q.isZero()) {
        aviso(QStringLiteral("Digite uma quantidade !"), u'C');
        return false;
    }
    const auto r = custo_item::calcularCusto(it, produtoAtual(), rateios_,
                                             {.empresaLucroReal = lucroReal_,
                                              .calculoLucroReal = chkLucroReal->isChecked(),
                                              .rateioDesconto = chkRateioDesconto->isChecked()});
    if (r.avisoDiferencaIcms)
        aviso(QStringLiteral("Diferença de ICMS não é acrescentada por que no cadastro da empresa o tipo está "
                             "definido como 3-Lucro Real !"),
              u'I');
    // The unrounded cost is kept for price and margin, while the label shows four decimals.
    custocalculado = r.cc;
    Label32->setText(r.cc.moeda().format(u"##0.0000"));
    return true;
}

// Uses the cost left in custocalculado, so the price follows the last calculation and not the
// label.
void T_frmEntradaItens::precoDaMargem()
{
    const bool dentro = chkTipMarg->isChecked();
    const auto p = custo_item::precoDaMargem(custocalculado, val(txtmargem), dentro, taxaFinanciamento_);
    // On the inside, the margin is a share of the price itself, so 100% or more has no possible
    // price. The present price is left as it is.
    if (!p) {
        aviso(QStringLiteral("A margem de lucro por dentro tem que ser menor que 100% !"), u'C');
        txtmargem->setFocus();
        return;
    }
    // A price with the margin inside keeps four decimals, the other two.
    txtpreco->setText(dentro ? p->toString(4) : p->format(u"##0.00"));
}

// Converts the quantity between packages and units, then has the item's values recomputed for it.
void T_frmEntradaItens::chkUsaUnidadeEmbalagemClick()
{
    // The floor of 1 leaves the quantity unchanged for a product without packaging, and avoids
    // dividing by zero.
    const Currency emb = Currency::fromUnits(
        qMax<qint64>(1, produto_.isEmpty() ? 1 : produto_.field(0, QStringLiteral("embalagem")).asInteger()));
    Currency q = val(txtqtd);
    // With 12 to a package, ticking turns 3 into 36 and unticking turns 36 back into 3. When
    // altering, unticking starts from the stored quantity and packaging, not from the field.
    if (chkUsaUnidadeEmbalagem->isChecked())
        q = q * emb;
    else if (alteraritem)
        q = item_.field(0, QStringLiteral("quantidade")).asCurrency() /
            Currency::fromUnits(qMax<qint64>(1, item_.field(0, QStringLiteral("embalagem")).asInteger()));
    else
        q = q / emb;
    txtqtd->setText(q.format(u"##0.00"));
    // The old unit cost no longer fits the new quantity, so it is cleared before sairTotal works
    // on the item.
    txtcusto->setText(QStringLiteral("0"));
    custo_item::Item it = item();
    // Without a quantity sairTotal gives false and the other fields are left untouched.
    if (custo_item::sairTotal(it))
        mostrar(it);
}
