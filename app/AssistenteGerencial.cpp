// The management assistant's tab of the main window's first show, and the screens of other
// subsystems its detail buttons open (those not installed here leave their buttons disabled).
#include "app/Telas.h"

#include "analysis/screens/T_frmAnaliseGerencial.h"
#include "cash/Servicos.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "core/access/screens/T_frmAuditoria.h"
#include "customers/screens/MenuClientes.h"
#include "payables/Servicos.h"
#include "products/screens/SeletorProduto.h"
#include "sales_reports/screens/MenuDevolucoesMetas.h"
#include "sales_reports/screens/T_frmVendasMensal.h"
#include "session/T_main.h"

namespace app {

void instalarAssistenteGerencial()
{
    T_frmAnaliseGerencial::abrirAuditoria() = [](QWidget* dono) {
        T_frmAuditoria::abrir(QStringLiteral("relauditoria"), dono);
    };
    // The cash report of every register of the branch; the main window's report scope says so too.
    T_frmAnaliseGerencial::abrirRelCaixa() = [](QWidget* dono) {
        if (auto* m = qobject_cast<T_main*>(dono ? dono->window() : nullptr))
            m->Tiporel = QStringLiteral("F");
        cash::servicos().relatorioCaixa(dono, QStringLiteral("F"));
    };
    T_frmAnaliseGerencial::abrirGrafMetaVendedor() = [](QWidget* dono) { vendas::abrirAcompanhamentoMetas(dono); };
    T_frmAnaliseGerencial::abrirVendasMensal() = [](QWidget* dono) {
        T_frmVendasMensal f(dono);
        f.showModal();
    };
    T_frmAnaliseGerencial::abrirProdutosEstoqueMinimo() = [](QWidget* dono) {
        produtos::abrirCadastroProdutos(dono, {.abaixoEstoqueMinimo = true});
    };
    T_frmAnaliseGerencial::abrirAniversariantes() = [](QWidget* dono) { clientes::abrirAniversariantes(dono); };
    T_frmAnaliseGerencial::abrirContasPagar() = [](QWidget* dono) { payables::servicos().abrirContasPagar(dono, 0); };
}

void abrirAssistenteGerencial(T_main& m)
{
    const LinhaParametros& cf = parametrosAtuais().cf;
    if (!acesso::temDireito(QStringLiteral("analisegerencial")) ||
        !cf.temColuna(QStringLiteral("ativarassistentegerencial")) ||
        cf.texto(QStringLiteral("ativarassistentegerencial")) != QLatin1String("S"))
        return;
    m.AbrirAba(
        QStringLiteral("T_frmAnaliseGerencial"), [] { return new T_frmAnaliseGerencial(); },
        QStringLiteral("Análise Gerencial"));
}

} // namespace app
