// What the banking screens use of the others: the configuration's banks register. The boleto
// component's remittance layouts come with the collection road; until then the account register's
// layout box says the service is not installed.
#include "app/Telas.h"

#include "banking/Servicos.h"
#include "banking/screens/MenuBanking.h"
#include "config/screens/T_FrmBancos.h"
#include "session/T_main.h"

namespace app {

void instalarServicosBanking()
{
    banking::servicos().cadastroBancos = [](QWidget* dono) {
        T_FrmBancos f(dono);
        f.showModal();
    };
}

void registrarBanking(T_main& m)
{
    banking::registrarMenu(*m.menu, &m);
}

} // namespace app
