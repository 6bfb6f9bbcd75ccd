// The configuration's fiscal registers, installed where the product forms open them.
#include "app/Telas.h"

#include "config/screens/T_frmClasseFiscal.h"
#include "config/screens/T_frmOperacao.h"
#include "config/screens/T_frmTabelaNcm.h"
#include "config/screens/T_frmTabelaPisCofins.h"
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

} // namespace app
