// The windows of the workshop: the services form (a new quotation open on its first tab), the two item
// dialogs, a service line's producer, the lookup grid over the sellers, the two search windows, and the
// board display with its advertisement; the factory's raw materials, compositions, production batches and
// raw-material receipts.
#include "app/Janelas.h"

#include "services/screens/PesquisaDocumentos.h"
#include "services/screens/T_FrmServico.h"
#include "services/screens/T_frmProdMat.h"
#include "services/screens/T_frmProdMatCad.h"
#include "services/screens/T_frmcomposicao.h"
#include "services/screens/T_frmentradamateria.h"
#include "services/screens/T_frmproducao.h"
#include "services/screens/T_FrmServicoAddPeca.h"
#include "services/screens/T_FrmServicoProdutor.h"
#include "services/screens/T_FrmServicosAddServico.h"
#include "services/screens/T_frmGP.h"
#include "services/screens/T_frmVisualizaServicos.h"

#include "core/Globals.h"

namespace app {

// Appends the workshop and factory windows to the caller's list, supplying sample arguments where
// a constructor asks for them. The lambdas read the branch from glb_filial when they run, not when
// the entry is added, so the global must be set before a window is built. The two item dialogs
// depend on a services form that outlives them, while the other windows are built without one.
void janelasOficina(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmServico>(QStringLiteral("T_FrmServico")));
    l.push_back(janela<T_FrmServicoAddPeca>(QStringLiteral("T_FrmServicoAddPeca"), [] {
        // Built on the first call of this lambda and reused by later ones. The unique_ptr returned
        // covers just the dialog, so the owner must live elsewhere for the pointer to stay valid
        // while the dialog is open.
        static T_FrmServico* dono = new T_FrmServico; // the dialog's owner form, kept for the program's life
        return std::make_unique<T_FrmServicoAddPeca>(dono, QStringLiteral("orcamentodetail"), QStringLiteral("1"));
    }));
    l.push_back(janela<T_FrmServicosAddServico>(QStringLiteral("T_FrmServicosAddServico"), [] {
        // A static belongs to its own lambda, so this is a second services form and shares no
        // state with the one behind T_FrmServicoAddPeca.
        static T_FrmServico* dono = new T_FrmServico;
        return std::make_unique<T_FrmServicosAddServico>(dono, QStringLiteral("servicodetail"), QStringLiteral("1"));
    }));
    l.push_back(janela<T_FrmServicoProdutor>(QStringLiteral("T_FrmServicoProdutor"), [] {
        // Fixed sample values for one service line. The fourth argument is a null QString, and the
        // blank at the end of the single list entry is part of the value passed.
        return std::make_unique<T_FrmServicoProdutor>(1, QStringLiteral("S1"), QStringLiteral("TROCA DE OLEO"),
                                                      QString(), QStringList{QStringLiteral("CARLOS ")});
    }));
    l.push_back(janela<T_frmGP>(QStringLiteral("T_frmGP"), [] {
        // The grid is generic: the query, its parameters and the columns are all filled in from
        // outside before it is handed over.
        auto gp = std::make_unique<T_frmGP>();
        gp->setWindowTitle(QStringLiteral("Pesquisar Vendedores"));
        gp->SQL = QStringLiteral("select codigo, nome from vendedores where codigofilial=:f and ativo='S' order by nome");
        // The key is the placeholder's name without its colon, so it must change together with :f
        // in the query above.
        gp->parametros = {{QStringLiteral("f"), glb_filial}};
        // Columns are described by parallel arrays sharing one index, and filling starts at 1;
        // slot 0 is left as constructed. Slot 1 takes codigo with width 60 and slot 2 takes nome
        // with width 300. The campo values repeat the column names of the select, so both have to
        // be edited together.
        gp->campo[1] = QStringLiteral("codigo");
        gp->tit[1] = QStringLiteral("Código");
        gp->atv[1] = true;
        gp->largura[1] = 60;
        gp->campo[2] = QStringLiteral("nome");
        gp->tit[2] = QStringLiteral("Nome");
        gp->atv[2] = true;
        gp->largura[2] = 300;
        return gp;
    }));
    l.push_back(janela<T_frmPesquisarOrcamentoServico>(QStringLiteral("T_frmPesquisarOrcamentoServico")));
    l.push_back(janela<T_frmPesquisaOrdemServico>(QStringLiteral("T_frmPesquisaOrdemServico")));
    l.push_back(janela<T_frmVisualizaServicos>(QStringLiteral("T_frmVisualizaServicos")));
    l.push_back(janela<T_frmpropaganda>(QStringLiteral("T_frmpropaganda")));
    l.push_back(janela<T_frmProdMat>(QStringLiteral("T_frmProdMat")));
    l.push_back(janela<T_frmProdMatCad>(QStringLiteral("T_frmProdMatCad"),
                                        [] { return std::make_unique<T_frmProdMatCad>(glb_filial); }));
    // A default-constructed DataSet is passed, so the window opens here with no record behind it.
    l.push_back(janela<T_frmProdMatAlt>(QStringLiteral("T_frmProdMatAlt"),
                                        [] { return std::make_unique<T_frmProdMatAlt>(DataSet()); }));
    l.push_back(janela<T_frmcomposicao>(QStringLiteral("T_frmcomposicao"), [] {
        return std::make_unique<T_frmcomposicao>(QStringLiteral("1"), QStringLiteral("PRODUTO"), glb_filial);
    }));
    l.push_back(janela<T_frmproducao>(QStringLiteral("T_frmproducao")));
    l.push_back(janela<T_frmproducaoaber>(QStringLiteral("T_frmproducaoaber")));
    l.push_back(janela<T_frmentradamateria>(QStringLiteral("T_frmentradamateria")));
    l.push_back(janela<T_frmentmataber>(QStringLiteral("T_frmentmataber")));
}

} // namespace app
