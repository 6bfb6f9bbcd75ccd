/*
 * Changes sale prices from a panel over the register: one product, a percentage on each clicked
 * row, or the whole filter, and reverses the changes of the day. abrir prepares the fields for the
 * selected row and the filter, and the mode, value or percentage, steers what the other handlers
 * do. Each writing handler checks the input, the operator's right and a confirmation before it
 * calls the precos functions, then refreshes the list. An error is shown through
 * ui::comErroMostrado, whose false result stops the handler before it refreshes or closes.
 */
#include "products/screens/PainelPreco.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/AlteracaoPrecos.h"
#include "products/ProdutosDados.h"
#include "products/screens/ProdutoDaGrade.h"
#include "products/screens/T_FrmProdutos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

// Builds the controls in value mode, with the cost option off because it belongs to percentages.
// The panel stays hidden until abrir.
PainelPreco::PainelPreco(T_FrmProdutos& registro) : QFrame(&registro), f_(registro)
{
    setObjectName(QStringLiteral("pnlAltPreco"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Alteração de preços"), this), 0, 0, 1, 4);
    Label22 = new QLabel(this);
    g->addWidget(Label22, 1, 0, 1, 4);
    rbValor = new QRadioButton(QStringLiteral("Valor R$:"), this);
    rbPercentual = new QRadioButton(QStringLiteral("Percentural (%)"), this);
    rbValor->setChecked(true);
    RadioGroup3 = new QButtonGroup(this);
    RadioGroup3->addButton(rbValor, 0);
    RadioGroup3->addButton(rbPercentual, 1);
    g->addWidget(new QLabel(QStringLiteral("Opção"), this), 2, 0);
    auto* opcao = new QHBoxLayout;
    opcao->addWidget(rbValor);
    opcao->addWidget(rbPercentual);
    opcao->addStretch();
    g->addLayout(opcao, 2, 1, 1, 3);
    Label16 = new QLabel(QStringLiteral("Alterar para (R$):"), this);
    txtaumento = new QLineEdit(QStringLiteral("0.00"), this);
    txtaumento->setObjectName(QStringLiteral("txtaumento"));
    txtaumento->setMaxLength(14);
    // The signed kind lets a negative percentage be typed; each handler then sets its own limit on
    // the value.
    ui::campoNumerico(txtaumento, ui::TipoNumero::ComSinal);
    g->addWidget(Label16, 3, 0);
    g->addWidget(txtaumento, 3, 1);
    chkaltcusto = new QCheckBox(QStringLiteral("Alterar também os custos"), this);
    chkaltcusto->setEnabled(false);
    g->addWidget(chkaltcusto, 3, 2, 1, 2);
    lblaltpreco = new QLabel(this);
    g->addWidget(lblaltpreco, 4, 0, 1, 4);
    BtAltPreco = new QPushButton(QStringLiteral("&OK"), this);
    btalterartodos = new QPushButton(QStringLiteral("&Alterar todos os produtos do filtro"), this);
    btcanPreco = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Reverter alteração de preços"), this);
    g->addWidget(BtAltPreco, 5, 0);
    g->addWidget(btalterartodos, 5, 1);
    g->addWidget(btcanPreco, 5, 2);
    g->addWidget(BitBtn2, 5, 3);
    connect(RadioGroup3, &QButtonGroup::idClicked, this, [this] { RadioGroup3Click(); });
    connect(BtAltPreco, &QPushButton::clicked, this, &PainelPreco::BtAltPrecoClick);
    connect(btalterartodos, &QPushButton::clicked, this, &PainelPreco::btalterartodosClick);
    connect(btcanPreco, &QPushButton::clicked, this, &PainelPreco::btcanPrecoClick);
    connect(BitBtn2, &QPushButton::clicked, this, &PainelPreco::BitBtn2Click);
    hide();
}

bool PainelPreco::percentual() const
{
    return rbPercentual->isChecked();
}

// Refuses before touching any control when the register shows another branch than the operator's.
// Otherwise it fills the panel from the selected row; the mode is the one last chosen, as the
// radio buttons are not reset.
bool PainelPreco::abrir()
{
    if (f_.filialSelecionada() != glb_filial) {
        T_frmMensagens::Informacao(QStringLiteral("O filtro está com filial diferente !"));
        return false;
    }
    const bool comFiltro = f_.filtroActive;
    // This button's state also serves as the record of whether a filter was on at the opening:
    // RadioGroup3Click reads it to decide on the cost option.
    btalterartodos->setEnabled(comFiltro);
    chkaltcusto->setEnabled(comFiltro && percentual());
    lblaltpreco->setText(comFiltro ? QStringLiteral("Produtos já filtrados.\rVerifique antes de alterar.")
                                   : QStringLiteral("# Para alterar várias produtos\rde uma vez,  faça  primeiro  "
                                                    "o\rfiltro."));
    const auto p = produtos::produtoDaGrade();
    Label22->setText(p.descricao);
    txtaumento->setText(percentual() ? QStringLiteral("0.00") : p.preco.toString());
    // A release given for clicks on the grid lasts for one opening of the panel, so it is dropped
    // here.
    cliqueLiberado_ = false;
    show();
    f_.PageControl1->setCurrentIndex(0);
    txtaumento->setFocus();
    txtaumento->selectAll();
    return true;
}

// Replaces the typed value, since an amount makes no sense as a percentage: with a price of 12.50,
// choosing the percentage shows 0.00 and going back shows 12.50 again. Leaving the percentage also
// unchecks the cost option.
void PainelPreco::RadioGroup3Click()
{
    if (percentual()) {
        txtaumento->setText(QStringLiteral("0.00"));
        // The caption is more than display: btalterartodosClick hands it to precos::alterarFiltro
        // as the change's legend.
        Label16->setText(QStringLiteral("Alterar para (%)"));
        chkaltcusto->setEnabled(btalterartodos->isEnabled());
    } else {
        txtaumento->setText(produtos::produtoDaGrade().preco.toString());
        Label16->setText(QStringLiteral("Alterar para (R$):"));
        chkaltcusto->setChecked(false);
        chkaltcusto->setEnabled(false);
    }
}

// Changes the selected product alone. A refusal or a failed write leaves the panel open; a
// finished write closes it.
void PainelPreco::BtAltPrecoClick()
{
    const auto p = produtos::produtoDaGrade();
    if (p.vazio)
        return;
    // The release is asked for only when the operator lacks the right, as the second call runs
    // only if the first fails.
    if (!acesso::temDireito(QStringLiteral("estalt")) &&
        !acesso::pedirLiberacao(QStringLiteral("estalt"), QStringLiteral("Alterar cadastro de produtos")))
        return;
    const std::optional<Currency> valor = precos::lerValor(txtaumento->text());
    if (!valor) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor inválido !"), u'I', {mbOk});
        txtaumento->setFocus();
        return;
    }
    // The limit holds for prices only: 0.00 or -5 is refused as a price, while -5 as a percentage
    // goes on to the confirmation.
    if (!percentual() && *valor <= Currency()) {
        T_frmMensagens::Informacao(QStringLiteral("Preço de venda dos produtos deve ser maior que zero."));
        txtaumento->setText(QStringLiteral("0.00"));
        return;
    }
    bool todas = false;
    // Asked only at branch 00001 with the shared-registration parameter on. Answering no does not
    // cancel: the change then goes to the selected branch alone, and the next question is the one
    // that can stop it.
    if (glb_filial == u"00001" && parametrosAtuais().cf.sim(QStringLiteral("produtoscadastro")))
        todas = T_frmMensagens::Pergunta(QStringLiteral("Confirma a alteração em todas as filiais ?"));
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma a alteração de preço !?")))
        return;
    precos::AlteracaoProduto a;
    a.codigo = p.codigo;
    a.descricao = p.descricao;
    a.filial = f_.filialSelecionada();
    a.modo = percentual() ? precos::Modo::Percentual : precos::Modo::Valor;
    a.valor = *valor;
    a.todasFiliais = todas;
    if (!ui::comErroMostrado([&] { precos::alterarProduto(_dm().ConnecDm, sessaoAtual(), a); }))
        return;
    // The refresh has its own error handling because the price is already written: if it fails,
    // the error is shown and the panel still closes.
    ui::comErroMostrado([&] { f_.atualizarLista(p.codigo); });
    fechar();
}

// In value mode a click just loads the row's price into the field. In percentage mode each click
// is a change of its own, confirmed and written at once.
void PainelPreco::cliqueNaGrade()
{
    const auto p = produtos::produtoDaGrade();
    if (p.vazio)
        return;
    Label22->setText(p.descricao);
    if (!percentual()) {
        txtaumento->setText(p.preco.toString());
        txtaumento->setFocus();
        return;
    }
    const std::optional<Currency> valor = precos::lerValor(txtaumento->text());
    // With the 0.00 that percentage mode starts from, or with text that is no number, clicking
    // through the rows changes nothing and asks nothing.
    if (!valor || valor->isZero())
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma alteração de preço !?")))
        return;
    if (p.preco <= Currency())
        return;
    // The click writes a price as "&OK" does: the operator's right, asked once per opening of the panel.
    if (!cliqueLiberado_) {
        if (!acesso::temDireito(QStringLiteral("estalt")) &&
            !acesso::pedirLiberacao(QStringLiteral("estalt"), QStringLiteral("Alterar cadastro de produtos")))
            return;
        // Set only after the right was held or released, so a refusal makes the next click ask
        // again.
        cliqueLiberado_ = true;
    }
    // The calculation needs the product's cost as well as its price; an empty result means no
    // margin can be worked out, and the price stays.
    const std::optional<precos::PrecoCalculado> novo = precos::calcularPercentual(p.preco, p.custo, *valor);
    if (!novo) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto sem custo: a margem de lucro não pode ser calculada. "
                                                "Preço não alterado."),
                                 u'I', {mbOk});
        return;
    }
    if (!ui::comErroMostrado(
            [&] { precos::gravarPrecoClicado(_dm().ConnecDm, sessaoAtual(), p.codigo, p.descricao, *novo); }))
        return;
    // The panel stays open here, unlike after "&OK", so the next row can be clicked with the same
    // percentage.
    ui::comErroMostrado([&] { f_.atualizarLista(p.codigo); });
}

// Changes every product of the filter. Here the value must be above zero in both modes, so a
// negative percentage, which "&OK" lets through, ends the method without a message.
void PainelPreco::btalterartodosClick()
{
    const std::optional<Currency> valor = precos::lerValor(txtaumento->text());
    if (!valor || *valor <= Currency())
        return;
    // The button was enabled or disabled at the opening, so the filter itself is tested again at
    // the click.
    if (!f_.filtroActive) {
        T_frmMensagens::Informacao(QStringLiteral("Para fazer uma alteração de todos é necessário antes escolher um tipo de filtro !"));
        return;
    }
    // Asked for on each run, without first testing the operator's own right as the other handlers
    // do.
    if (!acesso::pedirLiberacao(QStringLiteral("estcusto"), QStringLiteral("Alteração de preços dos produtos  ")))
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma alteração de preço de todos os prds. do filtro da filial ?")))
        return;
    precos::AlteracaoFiltro a;
    a.modo = percentual() ? precos::Modo::Percentual : precos::Modo::Valor;
    a.valor = *valor;
    // Costs go along only in percentage mode with the box checked.
    a.comCustos = percentual() && chkaltcusto->isChecked();
    a.legenda = Label16->text();
    a.liberador = glb_operadorLiberacao;
    if (!ui::comErroMostrado([&] { precos::alterarFiltro(_dm().ConnecDm, sessaoAtual(), f_.filtroAtual, a); }))
        return;
    ui::comErroMostrado([&] { f_.atualizarLista(); });
    fechar();
}

// Reverses the day's changes. The name passed on as releaser is the operator's own when he holds
// the right, otherwise that of whoever gave the release.
void PainelPreco::BitBtn2Click()
{
    QString liberador = glb_operador;
    if (!acesso::temDireito(QStringLiteral("estreverter"))) {
        if (!acesso::pedirLiberacao(QStringLiteral("estreverter"), QStringLiteral("Reverter alteração de preços")))
            return;
        liberador = glb_operadorLiberacao;
    }
    QDate hoje;
    // The date shown in the question is the server's, so a wrong clock on the workstation does not
    // mislead the operator. If it cannot be read, nothing is reversed.
    if (!ui::comErroMostrado([&] { hoje = precos::dataServidor(_dm().ConnecDm); }))
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma reversão de todos os preços alterados hoje \"") +
                  hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\" ?")))
        return;
    const auto p = produtos::produtoDaGrade();
    if (!ui::comErroMostrado(
            [&] { precos::reverterDoDia(_dm().ConnecDm, sessaoAtual(), liberador, p.codigo, p.descricao); }))
        return;
    ui::comErroMostrado([&] { f_.atualizarLista(p.codigo); });
}

void PainelPreco::btcanPrecoClick()
{
    fechar();
}

// The common way out for cancelling and for the two changes that close the panel. It returns to
// the first tab and the quick search, and gives the grid its normal cursor back.
void PainelPreco::fechar()
{
    hide();
    f_.PageControl1->setCurrentIndex(0);
    f_.txtBuscaRapida->setFocus();
    f_.DBGrid1->unsetCursor();
}
