// The item dialog's controls, its opening (defaults of the branch, the parameters and the item altered)
// and the tax-substitution chooser.
#include "purchasing/screens/T_frmEntradaItens.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "purchasing/ItensEntrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tela_itens {

// Builds a line edit named after its member. With numero left true it gets decimal entry and right
// alignment. Codes and the lot number pass false and stay plain text.
QLineEdit* campo(const char* nome, QWidget* pai, bool numero = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (numero) {
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
        e->setAlignment(Qt::AlignRight);
    }
    return e;
}

QComboBox* combo(const char* nome, QWidget* pai)
{
    // The callers fill the list themselves, so a combo starts empty and may be filled long after
    // it is built, as happens with the CFOPs.
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    // The lists hold long descriptions: the box keeps a fixed width and its list shows them whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width follows these 30 characters and not the longest entry, so filling the list later
    // does not widen the dialog.
    c->setMinimumContentsLength(30);
    return c;
}

QCheckBox* marca(const char* nome, const QString& t, QWidget* pai)
{
    auto* c = new QCheckBox(t, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Builds a date field that can look empty. QDateEdit has no null value, so the minimum date stands
// for "no date" and is shown as blank slashes. dataDe, among the handlers, turns that minimum back
// into an invalid QDate.
QDateEdit* dataVazia(const char* nome, QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Qt shows the special text only while the value equals the minimum, so the minimum is fixed
    // first and then taken as the starting date. Changing one without the other would show a real
    // date in an untouched field.
    d->setMinimumDate(QDate(1899, 12, 30));
    d->setSpecialValueText(QStringLiteral("  /  /    "));
    d->setDate(d->minimumDate());
    return d;
}

// Label and field on one row of a grid layout.
void linha(QGridLayout* g, int r, int c, const QString& rotulo, QWidget* w)
{
    // The label takes the field's parent, so the field must already have one. The pair fills
    // columns c and c + 1, which is why callers step by two: column 2 puts the label in 2 and the
    // field in 3.
    g->addWidget(new QLabel(rotulo, w->parentWidget()), r, c);
    g->addWidget(w, r, c + 1);
}

} // namespace tela_itens
using namespace tela_itens;

// Keeps its own copies of the entry's context and of the item, then builds the controls. What
// needs the database or the item's values waits for primeiraExibicao, which runs when the dialog
// is first shown.
T_frmEntradaItens::T_frmEntradaItens(const ContextoEntrada& entrada, const DataSet& item, QWidget* parent)
    : ui::Form(parent), e_(entrada), item_(item)
{
    setObjectName(QStringLiteral("frmEntradaItens"));
    setWindowTitle(QStringLiteral("Digitação de ítens da Nota Fiscal"));
    setFocusColouring(true);
    // An empty data set means adding. With a row, the dialog alters that item, and this flag
    // decides the path in the opening, the product look-up and the closing.
    alteraritem = !item.isEmpty();
    // A working copy: calcularCustoCalculado hands rateios_ to recalcularRateios before each cost,
    // while e_ keeps the values received.
    rateios_ = entrada.rateios;
    montar();
}

// Creates the controls from top to bottom, then chains the keying order, connects the signals and
// installs the event filter. Those last three steps need the controls to exist, so a new control
// belongs above them.
void T_frmEntradaItens::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Digitação de ítens da nota"), this));

    auto* topo = new QGridLayout;
    txtcodfor = campo("txtcodfor", this, false);
    txtcodfor->setMaxLength(20);
    txtcodigo = campo("txtcodigo", this, false);
    txtcodigo->setMaxLength(13);
    chkbarras = marca("chkbarras", QStringLiteral("Pesquisar com código de barras"), this);
    // Reached by mouse only, so it does not interrupt keying. sairCampo lets the focus pass from
    // the code to this box without a look-up, so the operator can switch the kind of search first.
    chkbarras->setFocusPolicy(Qt::ClickFocus);
    linha(topo, 0, 0, QStringLiteral("Cód. do Fornecedor"), txtcodfor);
    linha(topo, 0, 2, QStringLiteral("Código Produto"), txtcodigo);
    topo->addWidget(chkbarras, 0, 4);
    // Spans the whole row because aplicarProduto writes the product's description here.
    Label22 = new QLabel(this);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setWordWrap(true);
    topo->addWidget(Label22, 1, 0, 1, 5);
    cboCST = combo("cboCST", this);
    // Editable, so the operator can type just the code. The text may therefore match no entry, and
    // sairCampo compares its first three characters with the list before accepting it.
    cboCST->setEditable(true);
    cboCST->addItems(itens_entrada::cstsIcms());
    txtCfopEnt = combo("txtCfopEnt", this);
    // Also free to type in, and checked on its first five characters. Its list is read from the
    // database, so primeiraExibicao fills it.
    txtCfopEnt->setEditable(true);
    linha(topo, 2, 0, QStringLiteral("CST - ICMS:"), cboCST);
    linha(topo, 2, 2, QStringLiteral("CFOP Entrada:"), txtCfopEnt);
    chkLucroReal = marca("chkLucroReal", QStringLiteral("Cálculo Empresa Lucro Real -  PIS/COFINS"), this);
    chkDadosItem = marca("chkDadosItem", QStringLiteral("Usar dados tributário do cadastro do item"), this);
    topo->addWidget(chkLucroReal, 3, 0, 1, 2);
    topo->addWidget(chkDadosItem, 3, 2, 1, 2);
    raiz->addLayout(topo);

    abasPisCofins = new QTabWidget(this);
    // Builds one tab for a tax. The combo and rate pointers come in by reference, so the call
    // itself fills the members. The page is created without a parent because addTab hands it to
    // the tab widget.
    auto aba = [&](const char* cst, const char* aliq, const QStringList& l, QComboBox*& cbo, QLineEdit*& rate,
                   const QString& titulo) {
        auto* p = new QWidget;
        auto* h = new QHBoxLayout(p);
        cbo = combo(cst, p);
        cbo->addItems(l);
        rate = campo(aliq, p);
        rate->setText(QStringLiteral("0.000"));
        h->addWidget(new QLabel(QStringLiteral("CST:"), p));
        h->addWidget(cbo, 1);
        h->addWidget(new QLabel(QStringLiteral("Aliq.\n(%)"), p));
        h->addWidget(rate);
        abasPisCofins->addTab(p, titulo);
    };
    aba("cstPIS", "aliqPIS", itens_entrada::cstsPis(), cstPIS, aliqPIS, QStringLiteral("PIS"));
    aba("cstCOFINS", "aliqCOFINS", itens_entrada::cstsCofins(), cstCOFINS, aliqCOFINS, QStringLiteral("COFINS"));
    raiz->addWidget(abasPisCofins);

    CheckBox2 = marca("CheckBox2", QStringLiteral("Ativar importação"), this);
    raiz->addWidget(CheckBox2);
    gbPedido = new QGroupBox(QStringLiteral("Importação de ítens do pedido de compra"), this);
    auto* gp = new QHBoxLayout(gbPedido);
    txtpedido = campo("txtpedido", gbPedido);
    // An order number is whole and is read with toLongLong when the field is left, so the decimal
    // kind that campo asked for does not fit here.
    ui::campoNumerico(txtpedido, ui::TipoNumero::Inteiro);
    icmspedido = campo("icmspedido", gbPedido);
    icmspedido->setText(QStringLiteral("00.00"));
    btimportar = new QPushButton(QStringLiteral("&Importar"), gbPedido);
    // Stays off until sairCampo, on leaving txtpedido, has found the order and seen that the entry
    // holds no items.
    btimportar->setEnabled(false);
    gp->addWidget(new QLabel(QStringLiteral("Número:"), gbPedido));
    gp->addWidget(txtpedido);
    gp->addWidget(new QLabel(QStringLiteral("Icms prds. (%):"), gbPedido));
    gp->addWidget(icmspedido);
    gp->addWidget(new QLabel(QStringLiteral("A alíquota de ICMS que os custos do pedido já contêm:\na diferença "
                                            "para a alíquota do produto\najusta o custo dos produtos."),
                             gbPedido));
    gp->addWidget(btimportar);
    // Hidden until CheckBox2 is clicked, as importing is the exception to keying item by item.
    gbPedido->setVisible(false);
    raiz->addWidget(gbPedido);

    // Quantity, values, taxes, margin and price share one group so that they can be locked
    // together: once a price is accepted, sairCampo disables the whole group.
    gbPreco = new QGroupBox(this);
    gbPreco->setObjectName(QStringLiteral("gbPreco"));
    auto* g = new QGridLayout(gbPreco);
    QWidget* p = gbPreco;
    txtqtd = campo("txtqtd", p);
    txtTotal = campo("txtTotal", p);
    txtcusto = campo("txtcusto", p);
    txtVlrUnitario = campo("txtVlrUnitario", p);
    txtDesconto = campo("txtDesconto", p);
    txticms = campo("txticms", p);
    TxtvlrBC = campo("TxtvlrBC", p);
    vlrICMS = campo("vlrICMS", p);
    txtIPI = campo("txtIPI", p);
    txtIPI->setToolTip(QStringLiteral("Percentual que será acrescido sobre o custo calculado."));
    txtDespesas = campo("txtDespesas", p);
    txtDespesas->setToolTip(txtIPI->toolTip());
    frete = campo("frete", p);
    // The freight percentage is not keyed. It comes from the entry's apportionment when adding, or
    // from the stored item when altering.
    frete->setEnabled(false);
    aliqICMSST = campo("aliqICMSST", p);
    txtMVA = campo("txtMVA", p);
    txtBaseicmsSt = campo("txtBaseicmsSt", p);
    txtIcmsSt = campo("txtIcmsSt", p);
    reducaoBaseCalculo = campo("reducaoBaseCalculo", p);
    txtmargem = campo("txtmargem", p);
    txtpreco = campo("txtpreco", p);
    txtPrecoAtacado = campo("txtPrecoAtacado", p);
    linha(g, 0, 0, QStringLiteral("Qtd.:"), txtqtd);
    linha(g, 0, 2, QStringLiteral("Total R$:"), txtTotal);
    linha(g, 0, 4, QStringLiteral("Custo R$:"), txtcusto);
    linha(g, 0, 6, QStringLiteral("Vlr.Unitário"), txtVlrUnitario);
    linha(g, 1, 0, QStringLiteral("T.Desc "), txtDesconto);
    linha(g, 1, 2, QStringLiteral("Aliq.ICMS%:\nda nota"), txticms);
    linha(g, 1, 4, QStringLiteral("B.C\nICMS:"), TxtvlrBC);
    linha(g, 1, 6, QStringLiteral("V.ICMS"), vlrICMS);
    linha(g, 2, 0, QStringLiteral("IPI %:"), txtIPI);
    linha(g, 2, 2, QStringLiteral("Outras \nDespesas:"), txtDespesas);
    linha(g, 2, 4, QStringLiteral("Frete\n(%):"), frete);
    linha(g, 2, 6, QStringLiteral("Ali. \nICMS ST:"), aliqICMSST);
    linha(g, 3, 0, QStringLiteral("M.V.A:"), txtMVA);
    linha(g, 3, 2, QStringLiteral("BC ICMS\nSubst.:"), txtBaseicmsSt);
    linha(g, 3, 4, QStringLiteral("ICMS\nSubst."), txtIcmsSt);
    linha(g, 3, 6, QStringLiteral("Red.\nB.Cálc"), reducaoBaseCalculo);
    linha(g, 4, 0, QStringLiteral("Lucro %:"), txtmargem);
    linha(g, 4, 2, QStringLiteral("Preço R$:"), txtpreco);
    // Kept as a member and placed without linha, because primeiraExibicao must hide the label
    // together with its field when the wholesale price is not in use.
    lblPrecoAtacado = new QLabel(QStringLiteral("Preço Atacado R$:"), p);
    g->addWidget(lblPrecoAtacado, 4, 4);
    g->addWidget(txtPrecoAtacado, 4, 5);
    raiz->addWidget(gbPreco);

    auto* l2 = new QHBoxLayout;
    chkUsaUnidadeEmbalagem = marca("chkUsaUnidadeEmbalagem", QStringLiteral("Utilizar unidade embalagem"), this);
    lblEmbalagem = new QLabel(this);
    lblEmbalagem->setObjectName(QStringLiteral("lblEmbalagem"));
    // Created without text: the caption carries the entry's discount percentage, which
    // primeiraExibicao adds.
    chkRateioDesconto = marca("chkRateioDesconto", QString(), this);
    chkRateioDesconto->setChecked(true);
    chkRateioDesconto->setToolTip(QStringLiteral("O percentual de desconto não será retirado na formação do custo."));
    chkTipMarg = marca("chkTipMarg", QStringLiteral("Marg. de Lucro por Dentro"), this);
    // Mouse only, and left out of the keying order below. A click recomputes the price at once.
    chkTipMarg->setFocusPolicy(Qt::ClickFocus);
    l2->addWidget(chkUsaUnidadeEmbalagem);
    l2->addWidget(lblEmbalagem);
    l2->addWidget(chkRateioDesconto);
    l2->addWidget(chkTipMarg);
    raiz->addLayout(l2);

    auto* l3 = new QGridLayout;
    txtlote = campo("txtlote", this, false);
    txtlote->setMaxLength(15);
    // Both dates start blank, and a blank date passes the check made on leaving them.
    txtvencimento = dataVazia("txtvencimento", this);
    txtFabricacao = dataVazia("txtFabricacao", this);
    linha(l3, 0, 0, QStringLiteral("Lote Nº:"), txtlote);
    linha(l3, 0, 2, QStringLiteral("Vencimento"), txtvencimento);
    linha(l3, 0, 4, QStringLiteral("Data de Fabricação"), txtFabricacao);
    raiz->addLayout(l3);
    CheckBox1 = marca("CheckBox1", QStringLiteral("Destino na entrada"), this);
    // Checked before its signal is connected further down, so nothing fires here. The group it
    // controls starts enabled, which agrees with the box.
    CheckBox1->setChecked(true);
    gbDestino = new QGroupBox(QStringLiteral("Destino da Entrada:"), this);
    auto* gd = new QHBoxLayout(gbDestino);
    txtprat = campo("txtprat", gbDestino);
    txtdep = campo("txtdep", gbDestino);
    gd->addWidget(new QLabel(QStringLiteral("Prateleiras:"), gbDestino));
    gd->addWidget(txtprat);
    gd->addWidget(new QLabel(QStringLiteral("Depósito:"), gbDestino));
    gd->addWidget(txtdep);
    auto* l4 = new QHBoxLayout;
    l4->addWidget(CheckBox1);
    l4->addWidget(gbDestino);
    raiz->addLayout(l4);

    auto* info = new QHBoxLayout;
    Label23 = new QLabel(this);
    Label40 = new QLabel(this);
    Label1 = new QLabel(this);
    Label32 = new QLabel(QStringLiteral("0.0000"), this);
    Label32->setObjectName(QStringLiteral("Label32"));
    info->addWidget(Label23);
    info->addWidget(Label40);
    info->addWidget(Label1);
    info->addWidget(new QLabel(QStringLiteral("Custo calculado.. R$"), this));
    info->addWidget(Label32);
    // Created before montarFormacao is called, since that method connects to this button.
    btFormacao = new QPushButton(QStringLiteral("Ver fórmula Custo"), this);
    btFormacao->setObjectName(QStringLiteral("btFormacao"));
    btFormacao->setAutoDefault(false);
    // Looking at the formula leaves the focus (and the field being keyed) where it is.
    btFormacao->setFocusPolicy(Qt::NoFocus);
    info->addWidget(btFormacao);
    raiz->addLayout(info);
    montarFormacao();

    auto* botoes = new QHBoxLayout;
    btincluir = new QPushButton(QStringLiteral("Incluir Produto"), this);
    btincluir->setObjectName(QStringLiteral("btincluir"));
    btincluir->setEnabled(false);
    btfechar = new QPushButton(QStringLiteral("Fechar digitação de ítens"), this);
    btfechar->setObjectName(QStringLiteral("btfechar"));
    // Dialog buttons are auto-default in Qt, so Enter in a field could press one of them. Turning
    // that off here and for btincluir keeps Enter from closing the dialog or writing the item by
    // accident.
    btfechar->setAutoDefault(false);
    btincluir->setAutoDefault(false);
    botoes->addWidget(btincluir);
    botoes->addStretch();
    botoes->addWidget(btfechar);
    raiz->addLayout(botoes);

    // Keying order.
    const QList<QWidget*> ordem = {txtcodfor,
                                   txtcodigo,
                                   cboCST,
                                   txtCfopEnt,
                                   chkLucroReal,
                                   chkDadosItem,
                                   cstPIS,
                                   aliqPIS,
                                   cstCOFINS,
                                   aliqCOFINS,
                                   CheckBox2,
                                   txtpedido,
                                   icmspedido,
                                   btimportar,
                                   txtqtd,
                                   txtTotal,
                                   txtcusto,
                                   txtVlrUnitario,
                                   txtDesconto,
                                   txticms,
                                   TxtvlrBC,
                                   vlrICMS,
                                   txtIPI,
                                   txtDespesas,
                                   frete,
                                   aliqICMSST,
                                   txtMVA,
                                   txtBaseicmsSt,
                                   txtIcmsSt,
                                   reducaoBaseCalculo,
                                   txtmargem,
                                   txtpreco,
                                   txtPrecoAtacado,
                                   chkUsaUnidadeEmbalagem,
                                   chkRateioDesconto,
                                   txtlote,
                                   txtvencimento,
                                   txtFabricacao,
                                   CheckBox1,
                                   txtprat,
                                   txtdep,
                                   btincluir,
                                   btfechar};
    // Links each control to the one before it, giving one chain from the supplier's code to the
    // closing button. Without it Tab would follow the order of creation. A new field must also be
    // put in the list at its place.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(btincluir, &QPushButton::clicked, this, [this] { btincluirClick(); });
    // Goes through this class's reject, which discards leftover grade rows before closing.
    connect(btfechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btimportar, &QPushButton::clicked, this, [this] { btimportarClick(); });
    // Uses clicked and not toggled, so only the operator's action converts the quantity. When
    // preencherDoItem ticks the box for a stored item, the quantity already loaded must not be
    // multiplied again.
    connect(chkUsaUnidadeEmbalagem, &QCheckBox::clicked, this, [this] { chkUsaUnidadeEmbalagemClick(); });
    // The margin is read differently for each state of the box, so the price is recomputed with
    // the margin as it stands.
    connect(chkTipMarg, &QCheckBox::clicked, this, [this] { precoDaMargem(); });
    connect(CheckBox1, &QCheckBox::toggled, gbDestino, &QWidget::setEnabled);
    // Showing the import group sends the focus to the order number. Hiding it returns the focus to
    // the supplier's code, so it never stays inside a hidden group.
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) {
        gbPedido->setVisible(on);
        (on ? static_cast<QWidget*>(txtpedido) : txtcodfor)->setFocus();
    });
    // The activated signal comes only from a choice by the operator, so codes set from the product
    // or the stored item do not raise this message.
    for (QComboBox* cst : {cstPIS, cstCOFINS})
        connect(cst, &QComboBox::activated, this, [this, cst] {
            // Only the first character counts: a text starting with 49 is refused and one starting
            // with 50 stands. An empty text gives a null character, which passes.
            const QChar c = cst->currentText().isEmpty() ? QChar() : cst->currentText().at(0);
            if (c == u'0' || c == u'4') {
                aviso(QStringLiteral("Escolha uma CST de entrada !"), u'C');
                cst->setCurrentIndex(0);
                cst->setFocus();
            }
        });
    // Must come after the controls are built: findChildren returns only what exists now, and a
    // control added later would never reach entrarCampo or sairCampo.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// "Formação de Custo": a panel over the dialog explaining, with a worked example, how the calculated
// cost is formed from the invoice's unit cost.
void T_frmEntradaItens::montarFormacao()
{
    // A child of the dialog that no layout holds, so it floats over the fields and has to be sized
    // and placed by hand when shown.
    pnlFormacao = new QFrame(this);
    pnlFormacao->setObjectName(QStringLiteral("pnlFormacao"));
    pnlFormacao->setFrameShape(QFrame::Box);
    // Without its own background the fields underneath would show through the text.
    pnlFormacao->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(pnlFormacao);
    l->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Formação de Custo"), pnlFormacao));
    // This text is fixed and is not derived from the calculation, so a change of rule in
    // custo_item::calcularCusto has to be repeated here, worked example included.
    lblFormacao = new QLabel(
        QStringLiteral(
            "Custo calculado = Custo R$ (custo unitário da nota)\n"
            "   + IPI %  sobre o custo\n"
            "   + Frete %  sobre o custo (rateio do frete da nota)\n"
            "   + Despesas acessórias %  sobre o custo (rateio das despesas da nota)\n"
            "   + Seguro %  sobre o custo (rateio do seguro da nota)\n"
            "   + Outras Despesas %  do ítem sobre o custo\n"
            "   - Desconto %  sobre o custo (rateio do desconto da nota, com \"Aplicar rat. desc. no item\"\n"
            "     marcado; desmarcado, é retirado o desconto do próprio ítem por unidade)\n"
            "   + Diferença de ICMS (ICMS do cadastro do produto - ICMS da nota) sobre o custo já\n"
            "     acrescido; negativa quando o ICMS da nota é maior, ela diminui o custo\n"
            "   + ICMS Subst. por unidade, na CST 010\n"
            "\n"
            "Empresa Lucro Real: não há diferença de ICMS; os créditos de PIS, COFINS e ICMS da nota\n"
            "(na CST 010, PIS e COFINS de entrada) são retirados do custo.\n"
            "\n"
            "Exemplo: custo R$ 10,00, IPI 10%, frete 7%, ICMS do produto 17% e da nota 12%:\n"
            "   IPI 10,00 x 10% = 1,00;  frete 10,00 x 7% = 0,70;\n"
            "   diferença de ICMS (1,70 + 10,00) x 5% = 0,585;\n"
            "   custo calculado = 10,00 + 1,00 + 0,70 + 0,585 = R$ 12,2850."),
        pnlFormacao);
    lblFormacao->setObjectName(QStringLiteral("lblFormacao"));
    l->addWidget(lblFormacao);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), pnlFormacao);
    fechar->setObjectName(QStringLiteral("btFecharFormacao"));
    fechar->setAutoDefault(false);
    // Like the button that opens the panel, this one takes no focus, so closing the panel does not
    // count as leaving the current field.
    fechar->setFocusPolicy(Qt::NoFocus);
    l->addWidget(fechar, 0, Qt::AlignRight);
    // A child not hidden explicitly would appear together with the dialog.
    pnlFormacao->hide();
    connect(btFormacao, &QPushButton::clicked, this, [this] {
        // The size must be settled first, because the centring uses it. A dialog 500 wide with a
        // panel 620 wide would give -60, which qMax turns into 0 so that the panel's left edge
        // stays visible.
        pnlFormacao->adjustSize();
        pnlFormacao->move(qMax(0, (width() - pnlFormacao->width()) / 2),
                          qMax(0, (height() - pnlFormacao->height()) / 2));
        // Puts the panel in front of its sibling controls.
        pnlFormacao->raise();
        pnlFormacao->show();
    });
    connect(fechar, &QPushButton::clicked, pnlFormacao, &QWidget::hide);
}

// Reads the parameters, then the branch, the user's right and the CFOPs, and sets which fields are
// open. When adding, it ends with the focus on the supplier's code. When altering, it hands over
// to preencherDoItem, which replaces these defaults with the item's values.
void T_frmEntradaItens::primeiraExibicao()
{
    const Parametros par = parametrosAtuais();
    const bool atacado = par.cf.sim(QStringLiteral("mostrarprecoatacado"));
    txtPrecoAtacado->setVisible(atacado);
    lblPrecoAtacado->setVisible(atacado);
    margemPorDentro_ = par.cf.sim(QStringLiteral("calculamargempordentro"));
    // A rate above zero means prices include financing: the margin field is then locked and shows
    // the product's or the item's margin without financing.
    taxaFinanciamento_ = par.cf.valor(QStringLiteral("taxafinanciamento"));
    ui::comErroMostrado([&] {
        Connection& c = _dm4().ConnecDm4;
        const DataSet f = c.select(QStringLiteral("select tipoempresa, estado from filiais where codigofilial=:f"),
                                   {{QStringLiteral("f"), glb_filial}});
        // The company type is stored as text whose first character is its number, and 3 is Lucro
        // Real. The empty test comes first, so field 0 is not read when the branch has no row.
        lucroReal_ = !f.isEmpty() && f.field(0, QStringLiteral("tipoempresa")).asString().startsWith(u'3');
        // Kept for procurarMva, which looks up the tax-substitution rows of this state.
        estado_ = f.isEmpty() ? QString() : f.field(0, QStringLiteral("estado")).asString();
        estcusto_ = acesso::temDireito(QStringLiteral("estcusto"));
        txtCfopEnt->addItems(itens_entrada::cfopsEntrada(c));
        // The last item's rates are the defaults of the next one.
        const DataSet ultimo =
            c.select(QStringLiteral("select icmsentrada, ipi from entradas where numero=:n order by inc desc limit 1"),
                     {{QStringLiteral("n"), e_.numero}});
        // In an entry without items both rates stay as they were built. When altering,
        // preencherDoItem writes over them.
        if (!ultimo.isEmpty()) {
            txticms->setText(ultimo.field(0, QStringLiteral("icmsentrada")).asCurrency().format(u"##0.00"));
            txtIPI->setText(ultimo.field(0, QStringLiteral("ipi")).asCurrency().format(u"##0.00"));
        }
    });
    // Set after the list is loaded, because adding entries to an empty combo selects the first one
    // and would replace this text.
    txtCfopEnt->setEditText(e_.cfop);
    chkLucroReal->setChecked(lucroReal_);
    // When the parameter demands a margin on the inside, the box is ticked and locked so that the
    // operator cannot price an item the other way.
    if (margemPorDentro_) {
        chkTipMarg->setChecked(true);
        chkTipMarg->setEnabled(false);
    }
    chkRateioDesconto->setText(QStringLiteral("Aplicar rat. desc. no item: ") +
                               rateios_.PercDesconto.format(u"##0.00") + QStringLiteral("%"));
    // The substitution and base-reduction fields start closed. aplicarCst, or preencherDoItem for
    // a stored item, opens those that the CST calls for.
    for (QLineEdit* w : {aliqICMSST, txtMVA, txtBaseicmsSt, txtIcmsSt, reducaoBaseCalculo})
        w->setEnabled(false);
    if (!alteraritem) {
        // The margin needs both the cost right and no financing rate, while the price below needs
        // only the right.
        txtmargem->setEnabled(!(taxaFinanciamento_ > Currency()) && estcusto_);
        txtpreco->setEnabled(estcusto_);
        frete->setText(rateios_.PercFrete.format(u"##0.00"));
        txtcodfor->setFocus();
        return;
    }
    preencherDoItem();
}

// Loads the stored item into the controls. The order matters: the product is located first,
// because the margin rule uses it, and the locks for financing and for a posted entry come last so
// that they prevail over the enabling done earlier.
void T_frmEntradaItens::preencherDoItem()
{
    auto v = [&](const char* n) { return item_.field(0, QLatin1String(n)).asCurrency(); };
    auto t = [&](const char* n) { return item_.field(0, QLatin1String(n)).asString(); };
    // A stored packaging of 1 means the item was keyed in single units. Setting the box from code
    // emits no clicked signal, so the quantity is not converted.
    chkUsaUnidadeEmbalagem->setChecked(item_.field(0, QStringLiteral("embalagem")).asInteger() != 1);
    txtmargem->setEnabled(estcusto_);
    txtpreco->setEnabled(estcusto_);
    btincluir->setText(QStringLiteral("Al&terar"));
    txtcodigo->setText(t("codigo"));
    // Fills produto_ and the information labels. In altering mode aplicarProduto stops after the
    // labels, so the product's defaults do not replace the item's own values.
    procurarCodigo(nullptr);
    // An item keeps its product. Only its values can be altered.
    txtcodigo->setEnabled(false);
    txtqtd->setText(v("quantidade").format(u"##0.00"));
    txtprat->setText(v("qtdprateleiras").format(u"##0.00"));
    txtdep->setText(v("qtddeposito").format(u"##0.00"));
    txtcusto->setText(custo5(v("custo")));
    txticms->setText(v("icmsentrada").format(u"##0.00"));
    txtIPI->setText(v("ipi").format(u"##0.00"));
    txtmargem->setText(v("margemlucro").format(u"##0.00"));
    txtTotal->setText(v("totalitem").format(u"##0.00"));
    // Needs the product located above. When the rule gives a margin it replaces the stored one,
    // and the financing case further down replaces both.
    if (auto m = custo_item::margemLucroReal(lucroReal_, produtoAtual()))
        txtmargem->setText(m->format(u"##0.00"));
    txtpreco->setText(v("precovenda").format(u"##0.00"));
    frete->setText(v("frete").format(u"##0.00"));
    txtCfopEnt->setEditText(t("cfopentrada"));
    cboCST->setEditText(t("tributacao"));
    txtIcmsSt->setText(v("valoricmsST").format(u"##0.00"));
    txtBaseicmsSt->setText(v("bcicmsST").format(u"##0.00"));
    vlrICMS->setText(v("valorICMS").format(u"##0.00"));
    // The list entries begin with the code, hence the prefix match. findText gives -1 when nothing
    // matches, and qMax turns that into the first entry.
    const int ip = cstPIS->findText(t("cstpis"), Qt::MatchStartsWith);
    cstPIS->setCurrentIndex(qMax(ip, 0));
    aliqPIS->setText(v("pis").format(u"##0.000"));
    const int ic = cstCOFINS->findText(t("cstcofins"), Qt::MatchStartsWith);
    cstCOFINS->setCurrentIndex(qMax(ic, 0));
    aliqCOFINS->setText(v("cofins").format(u"##0.000"));
    // The stored cost stands until the price field is entered, when it is cleared and computed
    // again.
    custocalculado = v("custocalculado");
    Label32->setText(v("custocalculado").format(u"##0.0000"));
    if (t("tributacao") == QLatin1String("010"))
        for (QLineEdit* w : {aliqICMSST, txtMVA, txtBaseicmsSt, txtIcmsSt})
            w->setEnabled(true);
    reducaoBaseCalculo->setText(v("percentualRedBaseCalcICMS").format(u"##0.00"));
    // primeiraExibicao has closed this field. It opens again only for an item stored with a
    // reduction above zero.
    reducaoBaseCalculo->setEnabled(v("percentualRedBaseCalcICMS") > Currency());
    // Last word on the margin: with financing in use, the margin without financing is shown and
    // cannot be changed.
    if (taxaFinanciamento_ > Currency()) {
        txtmargem->setEnabled(false);
        txtmargem->setText(v("margemsemfinanciamento").format(u"##0.00"));
    }
    txtVlrUnitario->setText(v("valorunitario").format(u"##0.000"));
    txtDesconto->setText(v("totaldesconto").format(u"##0.00"));
    TxtvlrBC->setText(v("bcicms").format(u"##0.00"));
    aliqICMSST->setText(v("icmsst").format(u"##0.00"));
    txtMVA->setText(v("mva").format(u"##0.00"));
    txtqtd->setFocus();
    // On a posted entry the quantities, total, cost, margin, price and destination are locked,
    // while the tax codes, for instance, stay open.
    if (e_.lancada) {
        aviso(QStringLiteral("Já encerrada nenhum valor quantitativo ou financeiro será alterado !"), u'C');
        // Normally leaving the price enables this button. The price is locked here, so it has to
        // be enabled directly.
        btincluir->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{txtqtd, txtTotal, txtcusto, txtpreco, txtmargem, chkTipMarg,
                                                          frete, gbDestino})
            w->setEnabled(false);
        // The quantity, which had just received the focus, is now disabled, so keying starts at
        // the CST.
        cboCST->setFocus();
    }
}

// For example, 12.285 is formatted as 12.2850 and shown as 12.28500.
QString custo5(Currency c)
{
    // Money keeps four decimals: the fifth shown is always 0.
    return c.format(u"##0.0000") + QLatin1Char('0');
}

// ---- the tax-substitution chooser ----

T_frmEscolherST::T_frmEscolherST(const DataSet& linhas, QWidget* parent) : ui::Form(parent), dados_(linhas)
{
    setObjectName(QStringLiteral("frmEscolherST"));
    setWindowTitle(QStringLiteral("Escolha um ítem na lista"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* modelo = new DataSetModel(this);
    using C = DataSetModel::Column;
    modelo->setColumns({C{QStringLiteral("nbmsh"), QStringLiteral("NBMSH")},
                        C{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                        C{QStringLiteral("aliquotainterna"), QStringLiteral("Alíquota Interna")},
                        C{QStringLiteral("aliquotaimportacao"), QStringLiteral("Alíquota Importação")},
                        C{QStringLiteral("aliquota4"), QStringLiteral("Alíq. 4%")},
                        C{QStringLiteral("aliquota7"), QStringLiteral("Alíq. 7%")},
                        C{QStringLiteral("aliquota12"), QStringLiteral("Alíq. 12%")}});
    // The grid works on the dialog's own copy of the rows, so the choice does not depend on the
    // caller's data set staying alive.
    modelo->setDataSet(dados_);
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, dados_);
    l->addWidget(DBGrid1);
    auto* bt = new QPushButton(QStringLiteral("Escolher / Fechar"), this);
    // One button both chooses and closes, as the row under the cursor is the choice.
    connect(bt, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(bt);
    // Gives the grid a current row from the start, so closing at once chooses the first one.
    if (!linhas.isEmpty())
        DBGrid1->selectRow(0);
}

// Falls back to row 0 when the grid has no current row, so the result is meaningful only for a
// list that is not empty.
int T_frmEscolherST::linhaEscolhida() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// The way the dialog was closed is not looked at: cancelling also returns the row under the
// cursor. procurarMva calls this only when there is more than one row.
int escolherLinhaST(QWidget* parent, const DataSet& linhas)
{
    T_frmEscolherST f(linhas, parent);
    f.showModal();
    return f.linhaEscolhida();
}
