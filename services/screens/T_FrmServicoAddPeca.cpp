#include "services/screens/T_FrmServicoAddPeca.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "services/Oficina.h"
#include "services/screens/T_FrmServico.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using oficina::Tipo;

T_FrmServicoAddPeca::T_FrmServicoAddPeca(T_FrmServico* servico, const QString& tabela, const QString& numero)
    : ui::Form(servico), Tabela(tabela), Numero(numero), servico_(servico)
{
    setObjectName(QStringLiteral("T_FrmServicoAddPeca"));
    setWindowTitle(QStringLiteral("Adicionar peças"));
    setFocusColouring(true);
    auto* g = new QGridLayout(this);
    txtCodigo = campoNomeado(this, "txtCodigo", 14);
    connect(txtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            txtCodigo->setText(t.toUpper());
    });
    txtDescricao = campoNomeado(this, "txtDescricao");
    txtDescricao->setReadOnly(true);
    txtDescricao->setFocusPolicy(Qt::NoFocus);
    txtQuantidade = valorNomeado(this, "txtQuantidade");
    txtQuantidade->setText(QStringLiteral("1.00"));
    txtUnitario = valorNomeado(this, "txtUnitario");
    txtSubtotal = valorNomeado(this, "txtSubtotal");
    txtSubtotal->setReadOnly(true);
    txtSubtotal->setFocusPolicy(Qt::NoFocus);
    lblSaldo = new QLabel(QStringLiteral("0"), this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    g->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    g->addWidget(txtCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Saldo")), 0, 2);
    g->addWidget(lblSaldo, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Descrição")), 1, 0);
    g->addWidget(txtDescricao, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade")), 2, 0);
    g->addWidget(txtQuantidade, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário")), 3, 0);
    g->addWidget(txtUnitario, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Subtotal")), 4, 0);
    g->addWidget(txtSubtotal, 4, 1);
    auto* b = new QHBoxLayout;
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("Cancelar"));
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    g->addLayout(b, 5, 0, 1, 4);
    txtDescricao->setMinimumWidth(360);
    for (QLineEdit* e : {txtCodigo, txtQuantidade, txtUnitario})
        e->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmServicoAddPeca::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(txtCodigo, txtQuantidade);
    setTabOrder(txtQuantidade, txtUnitario);
    setTabOrder(txtUnitario, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    txtCodigo->setFocus();
}

bool T_FrmServicoAddPeca::ordem() const
{
    return Tabela == oficina::tabelaItens(Tipo::Servico);
}

Currency T_FrmServicoAddPeca::quantidade() const
{
    return Currency::parse(txtQuantidade->text()).value_or(Currency());
}

Currency T_FrmServicoAddPeca::unitario() const
{
    return Currency::parse(txtUnitario->text()).value_or(Currency());
}

void T_FrmServicoAddPeca::calcularSubtotal()
{
    txtSubtotal->setText((quantidade() * unitario()).rounded(2).format(u"##0.00"));
}

void T_FrmServicoAddPeca::focarDepois(QWidget* w)
{
    QPointer<QWidget> alvo(w);
    QTimer::singleShot(0, this, [alvo] {
        if (alvo)
            alvo->setFocus();
    });
}

bool T_FrmServicoAddPeca::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && focoEntreCampos(event) && QApplication::focusWidget() != BitBtn2) {
        if (watched == txtCodigo)
            txtCodigoExit();
        else if (watched == txtQuantidade)
            txtQuantidadeExit();
        else if (watched == txtUnitario)
            txtUnitarioExit();
    }
    return ui::Form::eventFilter(watched, event);
}

bool T_FrmServicoAddPeca::liberar(const QString& coluna, const QString& texto)
{
    acesso::PedidoRemoto r;
    r.produto = true;
    r.codPrd = txtCodigo->text();
    r.descPrd = txtDescricao->text();
    return acesso::pedirLiberacao(coluna, texto, r);
}

void T_FrmServicoAddPeca::preencher(const DataSet& p)
{
    txtCodigo->setText(p.field(0, QStringLiteral("codigo")).asString());
    txtDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
    precoCadastro_ = p.field(0, QStringLiteral("precovenda")).asCurrency();
    txtUnitario->setText(precoCadastro_.format(u"##0.00"));
    aliquota_ = p.field(0, QStringLiteral("icms")).asCurrency();
    custo_ = p.field(0, QStringLiteral("custo")).asCurrency();
    disponivel_ = p.field(0, QStringLiteral("disponivel")).asCurrency();
    estoque_ = p.field(0, QStringLiteral("quantidade")).asCurrency();
    tipoProduto_ = p.field(0, QStringLiteral("tipo")).asString();
    lblSaldo->setText(disponivel_.format(u"##0.00"));
    tributacaoAtual_ = p.field(0, QStringLiteral("tributacao")).asString();
    calcularSubtotal();
}

void T_FrmServicoAddPeca::recusarProduto()
{
    txtUnitario->setText(QStringLiteral("0.00"));
    txtQuantidade->setText(QStringLiteral("0.00"));
    txtCodigo->clear();
    txtDescricao->clear();
    Pendencia = false;
    focarDepois(txtCodigo);
}

bool T_FrmServicoAddPeca::VerificarTipoProduto(const QString& tipo)
{
    if (!tipo.startsWith(QLatin1Char('1')))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("O item selecionado é um serviço!"), QLatin1Char('I'), {mbOk});
    recusarProduto();
    return false;
}

void T_FrmServicoAddPeca::txtCodigoExit()
{
    const QString codigo = txtCodigo->text().trimmed();
    const bool estNegativo = acesso::temDireito(QStringLiteral("estnegativo"));
    if (!codigo.isEmpty()) {
        const DataSet p = _dm12().connection().select(
            SelectProdutosCampos() + tabelaProdutos() + QStringLiteral(" where codigo=:c and codigofilial=:f"),
            {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), glb_filial}});
        if (p.isEmpty()) {
            txtCodigo->clear();
            txtDescricao->clear();
            focarDepois(txtCodigo);
            return;
        }
        preencher(p);
        if (VerificarTipoProduto(tipoProduto_))
            txtQuantidade->selectAll();
        return;
    }
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (!p || p->isEmpty() || p->field(0, QStringLiteral("codigo")).asString().trimmed().isEmpty()) {
        focarDepois(txtCodigo);
        return;
    }
    preencher(*p);
    if (!VerificarTipoProduto(tipoProduto_))
        return;
    Pendencia = estoque_ <= Currency();
    if (disponivel_ < quantidade() && !estNegativo && ordem()) {
        Pendencia = true;
        if (!liberar(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo "))) {
            recusarProduto();
            return;
        }
    }
    if (estoque_ < quantidade() && !estNegativo && !ordem())
        T_frmMensagens::Mensagem(
            QStringLiteral("Orçamento ficará na pendência porque o item\n\rselecionado tem estoque menor ou igual a zero!"),
            QLatin1Char('I'), {mbOk});
}

void T_FrmServicoAddPeca::txtQuantidadeExit()
{
    calcularSubtotal();
    if (txtCodigo->text().trimmed().isEmpty() || !ordem() || disponivel_ >= quantidade() ||
        acesso::temDireito(QStringLiteral("estnegativo")))
        return;
    Pendencia = true;
    if (!liberar(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo ")))
        recusarProduto();
}

bool T_FrmServicoAddPeca::ValidarPrecoPeca()
{
    const Currency preco = unitario();
    const bool podeAlterar = parametrosAtuais().cf.sim(QStringLiteral("alterarpreco")) &&
                             acesso::temDireito(QStringLiteral("venalterarpreco"));
    auto voltar = [this] {
        txtUnitario->setText(precoCadastro_.format(u"##0.00"));
        calcularSubtotal();
        focarDepois(txtUnitario);
    };
    if (preco < precoCadastro_ && !podeAlterar) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor do produto menor que o do cadastro!!"), QLatin1Char('I'), {mbOk});
        if (!liberar(QStringLiteral("gerente"), QStringLiteral("Liberação digitar preço na venda"))) {
            voltar();
            return false;
        }
    }
    if (preco < custo_) {
        T_frmMensagens::Mensagem(QStringLiteral("Preço de venda abaixo do custo !"), QLatin1Char('I'), {mbOk});
        if (!acesso::temDireito(QStringLiteral("estvenderabaixocusto")) &&
            !liberar(QStringLiteral("estvenderabaixocusto"), QStringLiteral("Vender com preço abaixo do custo"))) {
            voltar();
            return false;
        }
    }
    return true;
}

void T_FrmServicoAddPeca::txtUnitarioExit()
{
    calcularSubtotal();
    if (!txtCodigo->text().trimmed().isEmpty())
        ValidarPrecoPeca();
}

void T_FrmServicoAddPeca::BitBtn1Click()
{
    const QString codigo = txtCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        txtCodigo->setFocus();
        return;
    }
    if (quantidade() <= Currency()) {
        txtQuantidade->setFocus();
        return;
    }
    calcularSubtotal();
    const Tipo tipo = ordem() ? Tipo::Servico : Tipo::Orcamento;
    Connection& c = _dm12().connection();
    const int numero = Numero.toInt();
    if (oficina::itemExiste(c, tipo, numero, codigo)) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto já adicionado nesta O.S!"), QLatin1Char('I'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma item?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    oficina::Item item;
    item.codigo = codigo;
    item.descricao = txtDescricao->text();
    item.tipo = QStringLiteral("P");
    item.tributacao = tributacaoAtual_;
    item.quantidade = quantidade();
    item.unitario = unitario();
    item.aliquota = aliquota_;
    const bool reservar = parametrosAtuais().cf.sim(QStringLiteral("abaterestoqueprevenda"));
    switch (oficina::adicionarItem(c, sessaoAtual(), tipo, numero, item, Pendencia, reservar)) {
    case oficina::ResultadoItem::Duplicado:
        T_frmMensagens::Mensagem(QStringLiteral("Produto já adicionado nesta O.S!"), QLatin1Char('I'), {mbOk});
        return;
    case oficina::ResultadoItem::Fechado:
        T_frmMensagens::Mensagem(ordem() ? QStringLiteral("O.S já encerrada! O ítem não foi adicionado.")
                                         : QStringLiteral("Orcamento já encaminhado! O ítem não foi adicionado."),
                                 QLatin1Char('E'), {mbOk});
        return;
    case oficina::ResultadoItem::Adicionado:
        break;
    }
    txtCodigo->clear();
    txtDescricao->clear();
    txtUnitario->setText(QStringLiteral("0.00"));
    txtSubtotal->setText(QStringLiteral("0.00"));
    lblSaldo->setText(QStringLiteral("0"));
    Pendencia = false;
    servico_->itemAdicionado(tipo);
    txtCodigo->setFocus();
}
