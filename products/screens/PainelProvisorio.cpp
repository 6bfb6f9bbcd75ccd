/*
 * Lets a user with the right "estprovisorio" set a product's provisional quantity in the logged-in
 * branch. abrir() runs the checks, reads the product's row and keeps its code in codigo_;
 * btOkClick() validates the entries, asks for confirmation and writes to that code. A refused
 * check, a database error or a declined question leaves the panel as it was, so the operator can
 * correct and repeat. Once the quantity is written, the panel hides, the register's list is
 * refreshed and the focus goes to its search box.
 */
#include "products/screens/PainelProvisorio.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/EstoqueProduto.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PainelProvisorio::PainelProvisorio(T_FrmProdutos& registro) : QFrame(&registro), f_(registro)
{
    setObjectName(QStringLiteral("pnlEstoqueProvisorio"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Estoque provisório"), this), 0, 0, 1, 4);
    // Filled by abrir() with code and description; btOkClick() also passes this text on to
    // gravarProvisorio(), so changing the label changes what is handed over there.
    Label38 = new QLabel(this);
    g->addWidget(Label38, 1, 0, 1, 4);
    txtqtdprovisoria = new QLineEdit(this);
    txtqtdprovisoria->setObjectName(QStringLiteral("txtqtdprovisoria"));
    txtqtdprovisoria->setMaxLength(12);
    ui::campoNumerico(txtqtdprovisoria, ui::TipoNumero::ComSinal);
    txtobsEstProvisorio = new QLineEdit(this);
    txtobsEstProvisorio->setObjectName(QStringLiteral("txtobsEstProvisorio"));
    txtobsEstProvisorio->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), this), 2, 0);
    g->addWidget(txtqtdprovisoria, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Justificativa:"), this), 3, 0);
    g->addWidget(txtobsEstProvisorio, 3, 1, 1, 3);
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    RxSpeedButton3 = new QPushButton(QStringLiteral("A&juda"), this);
    g->addWidget(RxSpeedButton3, 4, 1);
    g->addWidget(btOk, 4, 2);
    g->addWidget(btCancelar, 4, 3);
    connect(btOk, &QPushButton::clicked, this, &PainelProvisorio::btOkClick);
    connect(btCancelar, &QPushButton::clicked, this, &PainelProvisorio::btCancelarClick);
    connect(RxSpeedButton3, &QPushButton::clicked, this, [] {
        T_frmMensagens::Mensagem(QStringLiteral("Use esta opção para liberar a venda de um produto que está com a "
                                                "quantidade incorreta, sem a necessidade de liberar a senha de "
                                                "produto negativo. "),
                                 u'I', {mbOk});
    });
    hide();
}

// The checks run from the right to the database read, and the panel's fields are touched only
// after all have passed. A missing right is refused outright, with no release by another user
// offered. An empty selection returns false without a message.
bool PainelProvisorio::abrir()
{
    if (!acesso::temDireito(QStringLiteral("estprovisorio"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Desculpe, você não tem autorização !"), u'I', {mbOk});
        return false;
    }
    const estoqueRegistro::Selecionado s = estoqueRegistro::selecionado();
    if (s.vazio)
        return false;
    // The quantity is written to the logged-in branch's row: the list must show that branch.
    if (f_.filialSelecionada() != glb_filial) {
        T_frmMensagens::Mensagem(QStringLiteral("O filtro está com filial diferente !"), u'I', {mbOk});
        return false;
    }
    // The row is read again from the branch's table, so the quantity shown comes from the database
    // and not from the list.
    DataSet prd;
    if (!estoqueRegistro::comErroMostrado(
            [&] { prd = produtos::lerProduto(tabelaProdutosDaFilial(glb_filial), s.codigo, glb_filial); }))
        return false;
    if (prd.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto não encontrado na filial !"), u'E', {mbOk});
        return false;
    }
    // Shared with the rest of the product code: opening this panel replaces the current product
    // row there.
    produtos::dados().ClientDataSetPrd1 = prd;
    // Kept apart from the grid, so OK writes to the product the panel was opened for even if the
    // selection has moved since.
    codigo_ = s.codigo;
    Label38->setText(s.codigo + QLatin1Char(' ') + prd.field(0, QStringLiteral("descricao")).asString());
    show();
    txtqtdprovisoria->setText(prd.field(0, QStringLiteral("qtdprovisoria")).asCurrency().format(u"0.00"));
    txtqtdprovisoria->setFocus();
    txtqtdprovisoria->selectAll();
    return true;
}

void PainelProvisorio::btOkClick()
{
    // Trimmed for the check only, so a justification made of spaces is refused; the text as typed
    // is what gets written.
    const QString justificativa = txtobsEstProvisorio->text().trimmed();
    if (justificativa.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma justificativa para o estoque provisório !"), u'I', {mbOk});
        txtobsEstProvisorio->setFocus();
        return;
    }
    const std::optional<Currency> qtd = estoque::lerQuantidade(txtqtdprovisoria->text());
    if (!qtd) {
        T_frmMensagens::Mensagem(QStringLiteral("Quantidade inválida !"), u'C', {mbOk});
        txtqtdprovisoria->setFocus();
        txtqtdprovisoria->selectAll();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma estoque provisório ?"), u'Q', {mbSim, mbNao}))
        return;
    // Zero is accepted, but only after a second question.
    if (qtd->isZero() &&
        !T_frmMensagens::Mensagem(QStringLiteral("A quantidade está zerada, tem certeza ?"), u'Q', {mbSim, mbNao}))
        return;
    // Tells two failures apart: on a database error comErroMostrado() returns false, while a write
    // that ran but found no product leaves feito false and gets its own message.
    bool feito = false;
    if (!estoqueRegistro::comErroMostrado([&] {
            feito = estoque::gravarProvisorio(_dm().ConnecDm, sessaoAtual(), codigo_, *qtd, Label38->text(),
                                              txtobsEstProvisorio->text());
        }))
        return;
    if (!feito) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto não encontrado na filial !"), u'E', {mbOk});
        return;
    }
    hide();
    txtobsEstProvisorio->clear();
    // The quantity is already written at this point, so an error in the refresh is shown but does
    // not undo or reopen anything.
    estoqueRegistro::comErroMostrado([this] { f_.atualizarLista(codigo_); });
    f_.txtBuscaRapida->setFocus();
}

void PainelProvisorio::btCancelarClick()
{
    // abrir() does not touch the justification, so it is emptied here and after a successful OK to
    // keep it from passing to the next product. The quantity needs no clearing, as abrir()
    // rewrites it.
    txtobsEstProvisorio->clear();
    hide();
    f_.txtBuscaRapida->setFocus();
}
