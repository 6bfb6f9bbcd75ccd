// The windows of the seller register and the sales reports.
#include "app/Janelas.h"

#include "sales_reports/screens/T_FrmVendedores.h"
#include "sales_reports/screens/T_frmGrafVendMensal.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "sales_reports/screens/T_frmVendasMensal.h"
#include "sales_reports/screens/T_frmquery.h"

// Commissions.
#include "sales_reports/screens/T_FrmComisInd.h"
#include "sales_reports/screens/T_frmComisGeral.h"
#include "sales_reports/screens/T_frmComissCob.h"
#include "sales_reports/screens/T_frmComissGeralVal.h"
#include "sales_reports/screens/T_frmComissIndValor.h"
// Returns reports, goals chart and sales by registration date.
#include "sales_reports/screens/T_frmGrafMetaVendedor.h"
#include "sales_reports/screens/T_frmRelProdDev.h"
#include "sales_reports/screens/T_frmRelVendaCadPrd.h"
#include "sales_reports/screens/T_frmRelatorioItensDevolucao.h"
// Commission on receivables, employees and their accounts.
#include "sales_reports/screens/T_frmComissaoCR.h"
#include "sales_reports/screens/T_frmFuncCadAlt.h"
#include "sales_reports/screens/T_frmFuncExt.h"
#include "sales_reports/screens/T_frmFuncionarios.h"
#include "sales_reports/screens/T_frmListComCR.h"

namespace app {

// Appends the windows of sellers, sales reports, commissions, returns and employees to the
// caller's list, grouped as the includes are. Most entries are a type and its name. The others
// show three ways to prepare a window: an extra lambda that acts on the built window, data made up
// and passed to the constructor, and a field set before the window is returned.
void janelasVendas(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmVendedores>(QStringLiteral("T_FrmVendedores")));
    l.push_back(janela<T_frmRelVendasProdutos>(QStringLiteral("T_frmRelVendasProdutos")));
    l.push_back(janela<T_frmquery>(QStringLiteral("T_frmquery")));
    // The second lambda only builds the window; the third receives that type by reference and
    // presses its process button in code. Keeping them apart means the click works on a complete
    // window, not on one still under construction.
    l.push_back(janela<T_frmVendasMensal>(
        QStringLiteral("T_frmVendasMensal"), [] { return std::make_unique<T_frmVendasMensal>(); },
        [](T_frmVendasMensal& m) { m.btProcessaVendasClick(); }));
    l.push_back(janela<T_frmGrafVendMensal>(QStringLiteral("T_frmGrafVendMensal"), [] {
        // The chart takes its figures through the constructor, so they are made up here and no
        // sales are queried in this lambda.
        vendasmensal::Meses m;
        // Fills indices 0 to 11 with a steadily rising series: index 0 gets 1000, index 1 gets
        // 1150 and index 11 gets 1000 + 150 * 11 = 2650. Different values make the months
        // distinguishable on the chart. Other fields of m are left as constructed.
        for (int i = 0; i < 12; ++i)
            m.venda[size_t(i)] = Currency::fromUnits(1000 + 150 * i);
        // The local m ends with the lambda, so the window must not keep a reference to it.
        return std::make_unique<T_frmGrafVendMensal>(m);
    }));

    // Commissions.
    l.push_back(janela<T_FrmComisInd>(QStringLiteral("T_FrmComisInd")));
    l.push_back(janela<T_frmComisGeral>(QStringLiteral("T_frmComisGeral")));
    l.push_back(janela<T_frmComissIndValor>(QStringLiteral("T_frmComissIndValor")));
    l.push_back(janela<T_frmComissGeralVal>(QStringLiteral("T_frmComissGeralVal")));
    l.push_back(janela<T_frmComissCob>(QStringLiteral("T_frmComissCob")));
    // Returns reports, goals chart and sales by registration date.
    l.push_back(janela<T_frmRelVendaCadPrd>(QStringLiteral("T_frmRelVendaCadPrd")));
    l.push_back(janela<T_frmGrafMetaVendedor>(QStringLiteral("T_frmGrafMetaVendedor")));
    l.push_back(janela<T_frmRelProdDev>(QStringLiteral("T_frmRelProdDev")));
    l.push_back(janela<T_frmRelatorioItensDevolucao>(QStringLiteral("T_frmRelatorioItensDevolucao")));
    // Commission on receivables, employees and their accounts.
    l.push_back(janela<T_frmComissaoCR>(QStringLiteral("T_frmComissaoCR")));
    l.push_back(janela<T_frmListComCR>(QStringLiteral("T_frmListComCR")));
    l.push_back(janela<T_frmFuncionarios>(QStringLiteral("T_frmFuncionarios")));
    l.push_back(janela<T_frmFuncCadAlt>(QStringLiteral("T_frmFuncCadAlt"), [] {
        auto f = std::make_unique<T_frmFuncCadAlt>();
        // The action is plain text in a field, assigned after the constructor has run and before
        // the caller gets the window. The spelling matters to code that compares it, so keep it
        // identical to the value the form expects.
        f->acao_func = QStringLiteral("Cadastrar");
        return f;
    }));
    l.push_back(janela<T_frmFuncExt>(QStringLiteral("T_frmFuncExt")));
}

} // namespace app
