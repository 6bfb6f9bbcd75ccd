/*
 * Builds the online shop menu of the register and sends the selected product to the upload window.
 * An export needs a current row in the shared list, the promotion status and a photo. ligarSite()
 * uses f.Panel8, so that panel must be created first.
 */
#include "products/screens/T_FrmProdutosSite.h"

#include "core/DataModules.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/LojaVirtual.h"
#include "products/ProdutosDados.h"
#include "products/screens/PainelPromocao.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmConsultaZKShopp.h"
#include "products/screens/T_frmUploadZKshop.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

namespace siteRegistro {

void ligarSite(T_FrmProdutos& f)
{
    auto* menu = new QMenu(f.btZUZuvudiri);
    menu->setObjectName(QStringLiteral("popZUZuvudiri"));
    QObject::connect(menu->addAction(QStringLiteral("Exportar Produto para o site")), &QAction::triggered, &f,
                     [&f] { exportarProduto(f); });
    QObject::connect(menu->addAction(QStringLiteral("Consultar Promoçõesa ativas")), &QAction::triggered, &f, [&f] {
        T_frmConsultaZKShopp c(&f);
        c.showModal();
    });
    QObject::connect(menu->addAction(QStringLiteral("Visitar o site")), &QAction::triggered, &f,
                     [] { ui::abrirEndereco(QUrl(lojaVirtual::paginaInicial())); });
    f.btZUZuvudiri->setMenu(menu);
    const bool configurado = lojaVirtual::configurado();
    // Without shop settings the button is disabled, its menu with it, and Panel8 gets no
    // publishing callback.
    f.btZUZuvudiri->setEnabled(configurado);
    if (configurado)
        f.Panel8->publicarNoSite = [&f] { exportarProduto(f); };
}

void exportarProduto(T_FrmProdutos& f)
{
    const DataSet& l = produtos::dados().ClientDataSetPrd1Pesq;
    if (l.isEmpty() || l.eof()) {
        T_frmMensagens::Mensagem(QStringLiteral("Sem registros para exportar!"), u'I', {mbOk});
        return;
    }
    const QString codigo = l.field(QStringLiteral("codigo")).asString();
    // A product outside promotion is not exported; the operator is taken to the promotion panel
    // instead.
    if (l.field(QStringLiteral("situacao")).asString() != u"Promoção") {
        T_frmMensagens::Mensagem(QStringLiteral("O produto selecionado não está em promoção!"), u'C', {mbOk});
        f.Panel8->entrada();
        return;
    }
    std::optional<lojaVirtual::ProdutoSite> p;
    // Two different outcomes follow: false means the read failed and ends here, while success with
    // an empty p means there is no photo to export.
    if (!ui::comErroMostrado([&] { p = lojaVirtual::produtoComFoto(_dm().ConnecDm, f.filialSelecionada(), codigo); }))
        return;
    if (!p) {
        T_frmMensagens::Mensagem(
            QStringLiteral("O produto não tem foto associada para ser exportada para o ZK Shopping!"), u'I', {mbOk});
        return;
    }
    // The window receives the product just read for the selected branch, not the list row.
    T_frmUploadZKshop u(*p, &f);
    u.showModal();
}

} // namespace siteRegistro
