#include "products/screens/T_FrmProdutosHistorico.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmHistPrd.h"
#include "products/screens/T_FrmProdutos.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace historicoRegistro {

namespace {

void info(const QString& t)
{
    T_frmMensagens::Mensagem(t, u'I', {mbOk});
}

} // namespace

void abrirHistorico(T_FrmProdutos& f)
{
    if (!acesso::temDireito(QStringLiteral("esthist"))) {
        info(QStringLiteral("Você não tem acesso ao histórico !"));
        return;
    }
    const DataSet& lista = produtos::dados().ClientDataSetPrd1Pesq;
    if (lista.isEmpty() || lista.eof()) {
        info(QStringLiteral("Selecione um produto !"));
        return;
    }
    const QString codigo = lista.field(QStringLiteral("codigo")).asString();
    DataSet produto;
    if (!ui::comErroMostrado([&] { produto = produtos::lerProduto(tabelaProdutos(), codigo, f.filialSelecionada()); }))
        return;
    if (produto.isEmpty()) {
        info(QStringLiteral("Selecione um produto !"));
        return;
    }
    produtos::dados().ClientDataSetPrd1 = produto;
    QPointer<T_FrmProdutos> registro(&f);
    T_FrmHistPrd h(
        produto, [registro] { return registro ? registro->filialSelecionada() : glb_filial; }, &f);
    h.showModal();
}

void ligarHistorico(T_FrmProdutos& f)
{
    if (f.btHistorico) {
        f.btHistorico->setObjectName(QStringLiteral("btHistorico"));
        f.btHistorico->setToolTip(QStringLiteral("ver histórico do produto"));
        f.btHistorico->setEnabled(true);
        QObject::connect(f.btHistorico, &QPushButton::clicked, &f, [&f] { abrirHistorico(f); });
    }
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("&Histórico")), &QAction::triggered, &f,
                     [&f] { abrirHistorico(f); });
}

} // namespace historicoRegistro
