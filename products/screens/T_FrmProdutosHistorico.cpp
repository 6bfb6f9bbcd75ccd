/*
 * Opens modal windows about one product (history, stock movement, position per branch, purchases,
 * price survey) and ties them to the register's two buttons and its grid menu. The product is the
 * current row of the shared list ClientDataSetPrd1Pesq; with no current row a message appears and
 * no window opens. abrirHistorico() also reads the product again for the chosen branch and leaves
 * it in the shared ClientDataSetPrd1, while the other openers pass on just code and description.
 * ligarHistorico() must run after the menu is built, since it adds entries to PopupMenu1 directly.
 */
#include "products/screens/T_FrmProdutosHistorico.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ProdutosDados.h"
#include "products/screens/ConsultasProdutoTelas.h"
#include "products/screens/T_FrmHistPrd.h"
#include "products/screens/T_FrmProdutos.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace historicoRegistro {

void abrirHistorico(T_FrmProdutos& f)
{
    if (!acesso::temDireito(QStringLiteral("esthist"))) {
        T_frmMensagens::Informacao(QStringLiteral("Você não tem acesso ao histórico !"));
        return;
    }
    const DataSet& lista = produtos::dados().ClientDataSetPrd1Pesq;
    if (lista.isEmpty() || lista.eof()) {
        T_frmMensagens::Informacao(QStringLiteral("Selecione um produto !"));
        return;
    }
    const QString codigo = lista.field(QStringLiteral("codigo")).asString();
    DataSet produto;
    // A false result ends the action here, before the shared ClientDataSetPrd1 is touched.
    if (!ui::comErroMostrado([&] { produto = produtos::lerProduto(tabelaProdutos(), codigo, f.filialSelecionada()); }))
        return;
    // The list row exists, but the read for that branch can still come back without the product;
    // it gets the same message as no selection.
    if (produto.isEmpty()) {
        T_frmMensagens::Informacao(QStringLiteral("Selecione um produto !"));
        return;
    }
    produtos::dados().ClientDataSetPrd1 = produto;
    // The QPointer turns null if the register is destroyed, so the callback then answers
    // glb_filial instead of using a dead form. While the form lives, each call reads the branch
    // box afresh.
    QPointer<T_FrmProdutos> registro(&f);
    T_FrmHistPrd h(
        produto, [registro] { return registro ? registro->filialSelecionada() : glb_filial; }, &f);
    h.showModal();
}

namespace {

// The selected product of the register's list; false (with the message) when there is none.
bool selecionado(QString& codigo, QString& descricao)
{
    const DataSet& lista = produtos::dados().ClientDataSetPrd1Pesq;
    if (lista.isEmpty() || lista.eof()) {
        T_frmMensagens::Informacao(QStringLiteral("Selecione um produto !"));
        return false;
    }
    // The outputs are written on success alone; after false the caller's strings are as they were.
    codigo = lista.field(QStringLiteral("codigo")).asString();
    descricao = lista.field(QStringLiteral("descricao")).asString();
    return true;
}

// Supplier costs are shown only to operators who see costs.
bool veCustos()
{
    if (acesso::temDireito(QStringLiteral("estvercustos")))
        return true;
    T_frmMensagens::Informacao(
        QStringLiteral("Acesso negado!\r\n\r\nOpção restrita para usuários com acesso aos custos!"));
    return false;
}

} // namespace

void abrirRegua(T_FrmProdutos& f)
{
    QString codigo, descricao;
    if (!selecionado(codigo, descricao))
        return;
    T_frmResumoEntradaSaida w(codigo, descricao, &f);
    w.showModal();
}

void abrirPesquisaPreco(T_FrmProdutos& f)
{
    QString codigo, descricao;
    // The cost right is tested first and || stops at the first refusal, so the operator gets one
    // message, not two.
    if (!veCustos() || !selecionado(codigo, descricao))
        return;
    T_frmVerPesquisaPreco w(codigo, descricao, &f);
    w.showModal();
}

void abrirPosicao(T_FrmProdutos& f)
{
    QString codigo, descricao;
    if (!selecionado(codigo, descricao))
        return;
    T_FrmPosPrdFil w(codigo, descricao, &f);
    w.showModal();
}

void abrirCompras(T_FrmProdutos& f)
{
    QString codigo, descricao;
    if (!veCustos() || !selecionado(codigo, descricao))
        return;
    // The branch is fixed when the window is built, unlike the callback given to the history
    // window.
    T_FrmCompFor w(codigo, descricao, f.filialSelecionada(), &f);
    w.showModal();
}

void ligarHistorico(T_FrmProdutos& f)
{
    if (f.btRegua) {
        f.btRegua->setObjectName(QStringLiteral("btRegua"));
        f.btRegua->setEnabled(true);
        // The register is the context object, so Qt drops the connection with it and the captured
        // reference is not used afterwards. Connecting a second time would make one click open the
        // window twice.
        QObject::connect(f.btRegua, &QPushButton::clicked, &f, [&f] { abrirRegua(f); });
    }
    if (f.btHistorico) {
        f.btHistorico->setObjectName(QStringLiteral("btHistorico"));
        f.btHistorico->setToolTip(QStringLiteral("ver histórico do produto"));
        f.btHistorico->setEnabled(true);
        QObject::connect(f.btHistorico, &QPushButton::clicked, &f, [&f] { abrirHistorico(f); });
    }
    f.Histrico1 = f.PopupMenu1->addAction(QStringLiteral("&Histórico"));
    QObject::connect(f.Histrico1, &QAction::triggered, &f, [&f] { abrirHistorico(f); });
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("&Ver posição nas filiais")), &QAction::triggered, &f,
                     [&f] { abrirPosicao(f); });
    f.Histricodecompras1 = f.PopupMenu1->addAction(QStringLiteral("&Histórico de compras"));
    QObject::connect(f.Histricodecompras1, &QAction::triggered, &f,
                     [&f] { abrirCompras(f); });
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("Régua de movimentação de estoque")), &QAction::triggered,
                     &f, [&f] { abrirRegua(f); });
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("&Ver Pesquisa Preço do produto (Licitação)")),
                     &QAction::triggered, &f, [&f] { abrirPesquisaPreco(f); });
}

} // namespace historicoRegistro
