// The supplier register's doors to other windows: the e-mail form to the current supplier or
// manufacturer, and the current supplier's latest purchase orders.
#include "core/DataModules.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_frmPedCompra.h"

using parceiros::Cadastro;

namespace {

// An empty list gives an empty address, so the e-mail form opens in that case too.
QString emailAtual(const DataSet& l)
{
    return l.isEmpty() ? QString() : l.field(QStringLiteral("email")).asString().trimmed();
}

} // namespace

void T_FrmFornecedores::BitBtn4Click()
{
    T_frmEnviarEmail::abrir(this, emailAtual(lista(Cadastro::Fornecedores)));
}

void T_FrmFornecedores::BitBtn5Click()
{
    T_frmEnviarEmail::abrir(this, emailAtual(lista(Cadastro::Fabricantes)));
}

void T_FrmFornecedores::btnPedidosClick()
{
    // The code is read from the list's current row, so an empty list has to be turned away first.
    const DataSet& l = lista(Cadastro::Fornecedores);
    if (l.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum fornecedor selecionado !"), u'A', {mbOk});
        return;
    }
    const qint64 codigo = l.field(QStringLiteral("codigo")).asInteger();
    DataSet pedidos;
    // A failed query has already been shown to the operator, and the orders window is not opened.
    if (!ui::comErroMostrado([&] { pedidos = pedido_compra::ultimosDoFornecedor(_dm7().ConnecDm7, codigo); }))
        return;
    // pedidos is declared before the window, so the rows outlive it for the whole modal run.
    TfrmMostrarPedCompra f(pedidos, this);
    f.codFornecedor = codigo;
    f.showModal();
}
