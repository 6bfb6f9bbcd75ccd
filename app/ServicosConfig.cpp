// The configuration's fiscal registers, installed where the product forms open them; the layout designer
// (printing) where the parameters screen and the product register open it.
#include "app/Telas.h"

#include "config/Servicos.h"
#include "config/screens/T_frmClasseFiscal.h"
#include "config/screens/T_frmOperacao.h"
#include "config/screens/T_frmTabelaNcm.h"
#include "config/screens/T_frmTabelaPisCofins.h"
#include "printing/screens/T_frmGeradorCarnet.h"
#include "products/ProdutosDados.h"
#include "products/Servicos.h"
#include "products/screens/TelasFiscais.h"

namespace app {

void instalarTelasFiscais()
{
    produtos::TelasFiscais& t = produtos::telasFiscais();
    t.escolherNcm = [](QWidget* dono) {
        {
            T_frmTabelaNcm f(dono);
            f.showModal();
        }
        const DataSet& ncm = cdsTabNcm();
        if (ncm.isEmpty() || ncm.eof() || !ncm.hasField(QStringLiteral("CodigoNcm")))
            return QString();
        return ncm.field(QStringLiteral("CodigoNcm")).asString();
    };
    t.classesFiscais = [](QWidget* dono) {
        T_frmClasseFiscal f(dono);
        f.showModal();
    };
    t.tabelaPisCofins = [](QWidget* dono) {
        T_frmTabelaPisCofins f(dono);
        f.showModal();
    };
    t.operacoesFiscais = [](QWidget* dono) {
        T_frmOperacao f(dono);
        f.showModal();
    };
}

void instalarGeradorLayouts()
{
    // The "..." beside "Carnet:" and "Etiqueta :" of the parameters screen.
    config::servicos().geradorLayouts = [](QWidget* dono) {
        T_frmGeradorCarnet f(dono);
        f.showModal();
    };
    // The register's "Etiqueta personalizada ": the designer, not shown, prints the register's list.
    produtos::servicos().imprimirEtiquetasGerador = [](QWidget* dono, const produtos::EtiquetaGerador& g) {
        T_frmGeradorCarnet f(dono);
        f.idRelatorio = g.idRelatorio;
        f.tipoqtd = g.tipoqtd;
        f.qtd = g.qtd;
        f.imppreco = g.imppreco;
        f.produtos = &produtos::dados().ClientDataSetPrd1Pesq;
        f.ImprimeEtiqueta();
    };
}

} // namespace app
