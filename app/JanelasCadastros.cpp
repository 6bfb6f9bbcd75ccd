// The windows of the configuration and of the product catalogue.
#include "app/Janelas.h"

#include "config/screens/T_FrmBancos.h"
#include "config/screens/T_FrmClasse.h"
#include "config/screens/T_FrmConfigParam.h"
#include "config/screens/T_FrmDados.h"
#include "config/screens/T_FrmFiliais.h"
#include "config/screens/T_FrmSitCli.h"
#include "config/screens/T_Frmareas.h"
#include "config/screens/T_frmprof.h"
#include "config/screens/T_FrmTabJuros.h"
#include "config/screens/T_FrmTickets.h"
#include "config/screens/T_Frmcartoes.h"
#include "config/screens/T_frmClasseFiscal.h"
#include "config/screens/T_frmCadServ.h"
#include "config/screens/T_frmGrupoEmp.h"
#include "config/screens/T_frmOperacao.h"
#include "config/screens/T_frmPreencheTabelaNCMIBPT.h"
#include "config/screens/T_frmTabelaNcm.h"
#include "config/screens/T_frmTabelaPisCofins.h"
#include "config/screens/T_frmTabelaStNcm.h"
#include "core/DataModules.h"
#include "printing/screens/T_frmGeradorCarnet.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmAltprodutos.h"
#include "products/screens/T_FrmCadPrdFilial.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "products/screens/T_FrmGrupo.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmMargLucro.h"
#include "products/screens/T_frmPrdTributos.h"
#include "products/screens/T_frmAbcFarma.h"
#include "products/screens/T_frmExportaTermPesquisa.h"
#include "products/screens/T_frmSecao.h"
#include "products/screens/T_frmTranPrd.h"
#include "products/screens/ConsultasProdutoTelas.h"
#include "products/screens/T_FrmHistPrd.h"
#include "products/screens/T_frmAjustaCadastro.h"
#include "products/screens/T_frmConsultaZKShopp.h"
#include "products/screens/T_frmUploadZKshop.h"
#include "products/screens/T_frmgrade.h"
#include "products/screens/T_frmgradeQtd.h"
#include "products/TaxRules.h"

#include <QLineEdit>

namespace app {

// Appends the configuration windows and, in the second function, the product catalogue windows to
// the list that janelas() puts together. Each entry keeps functions that run when it is opened, so
// database reads and constructor arguments are evaluated then and not while the list is built.
// What an opener would pass on is set in the factory, before the first show; what an operator
// would press comes as a step after it. The codes written here (branches, products) must agree
// with the rows of the sample shop.
void janelasConfig(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmConfigParam>(QStringLiteral("T_FrmConfigParam")));
    // The layout designer of the parameters' "...": a layout's fields with the field editor open (the
    // layout panel when the shop has no layout yet).
    l.push_back(janela<T_frmGeradorCarnet>(
        QStringLiteral("T_frmGeradorCarnet"), [] { return std::make_unique<T_frmGeradorCarnet>(); },
        [](T_frmGeradorCarnet& w) {
            // Without a layout there are no fields to show, so the step opens the inclusion of a
            // layout and stops. The return keeps the two field calls below from running with no
            // layout to work on.
            if (w.layouts().isEmpty()) {
                w.btIncluirClick();
                return;
            }
            // The content of the layout is opened first, and the inclusion of a field then starts
            // on top of it.
            w.btConteudoClick();
            w.btIncluirCampoClick();
        }));
    l.push_back(janela<T_FrmFiliais>(QStringLiteral("T_FrmFiliais")));
    l.push_back(janela<T_FrmDados>(QStringLiteral("T_FrmDados"), [] {
        // The head office's data opened for a change from the branch list.
        auto w = std::make_unique<T_FrmDados>(T_FrmDados::Modo::Alteracao);
        // The row is read each time the entry is opened, through the data module's connection,
        // which must already be set up. The code in the query is the sample's head office, the
        // same value as app::amostra::filial; if that changes, this literal has to follow.
        w->preencher(_dm().ConnecDm.select(QStringLiteral("select * from filiais where codigofilial = '00001'")));
        return w;
    }));
    l.push_back(janela<T_frmGrupoEmp>(QStringLiteral("T_frmGrupoEmp")));
    l.push_back(janela<T_FrmClasse>(QStringLiteral("T_FrmClasse")));
    l.push_back(janela<T_frmClasseFiscal>(QStringLiteral("T_frmClasseFiscal")));
    l.push_back(janela<T_frmOperacao>(QStringLiteral("T_frmOperacao")));
    l.push_back(janela<T_frmTabelaNcm>(QStringLiteral("T_frmTabelaNcm")));
    l.push_back(janela<T_frmTabelaPisCofins>(QStringLiteral("T_frmTabelaPisCofins")));
    l.push_back(janela<T_frmTabelaStNcm>(QStringLiteral("T_frmTabelaStNcm")));
    l.push_back(janela<T_frmPreencheTabelaNCMIBPT>(QStringLiteral("T_frmPreencheTabelaNCMIBPT")));
    l.push_back(janela<T_FrmBancos>(QStringLiteral("T_FrmBancos")));
    l.push_back(janela<T_frmCadServ>(QStringLiteral("T_frmCadServ")));
    l.push_back(janela<T_Frmcartoes>(QStringLiteral("T_Frmcartoes")));
    l.push_back(janela<T_FrmTickets>(QStringLiteral("T_FrmTickets")));
    l.push_back(janela<T_FrmTabJuros>(QStringLiteral("T_FrmTabJuros")));
    l.push_back(janela<T_FrmSitCli>(QStringLiteral("T_FrmSitCli")));
    l.push_back(janela<T_Frmareas>(QStringLiteral("T_Frmareas")));
    l.push_back(janela<T_frmprof>(QStringLiteral("T_frmprof")));
}

// Four ways of preparing a window meet here: public fields set in the factory, constructor
// arguments, a product loaded into the shared product data, and clicks after the show. Choose by
// when the window needs the value: whatever its first show may read has to be in place before the
// factory returns.
void janelasProdutos(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmProdutos>(QStringLiteral("T_FrmProdutos"), [] {
        // The register of the main menu, not the picker.
        auto w = std::make_unique<T_FrmProdutos>();
        // Set before the window is returned, so that its first show already runs in register mode.
        w->modoPesquisa = false;
        return w;
    }));
    l.push_back(janela<T_FrmCadProdutos>(QStringLiteral("T_FrmCadProdutos"), [] {
        auto w = std::make_unique<T_FrmCadProdutos>();
        w->filialTexto = QStringLiteral("00001 MATRIZ");
        return w;
    }));
    // The product read here goes into produtos::dados(), outside the window. Nothing in this entry
    // clears it, so it is still there after the window closes, and a later entry must not count on
    // finding that dataset empty.
    l.push_back(janela<T_FrmAltprodutos>(QStringLiteral("T_FrmAltprodutos"), [] {
        // The register's "Alterar" on the rice: the product is read first, then the form opens over it.
        produtos::dados().ClientDataSetPrd1 =
            produtos::lerProduto(QStringLiteral("produtos"), QStringLiteral("789"), QStringLiteral("00001"));
        // The form is built only after the dataset is filled. Its filialEditada names the same
        // branch that lerProduto() was given, so form and product row agree; change both together.
        auto w = std::make_unique<T_FrmAltprodutos>();
        w->filialEditada = QStringLiteral("00001");
        return w;
    }));
    l.push_back(janela<T_FrmCadPrdFilial>(QStringLiteral("T_FrmCadPrdFilial"), [] {
        auto w = std::make_unique<T_FrmCadPrdFilial>();
        // The destination is a branch other than 00001, the head office where the sample operator
        // is logged in.
        w->filialDestino = QStringLiteral("00002");
        return w;
    }));
    l.push_back(janela<T_frmMargLucro>(QStringLiteral("T_frmMargLucro"), [] {
        auto w = std::make_unique<T_frmMargLucro>();
        // An amount with cents is given as text with a decimal point; whole values elsewhere in
        // this function use fromUnits().
        w->custo = Currency::fromString(QStringLiteral("15.40"));
        return w;
    }));
    l.push_back(janela<T_frmPrdTributos>(QStringLiteral("T_frmPrdTributos"), [] {
        auto w = std::make_unique<T_frmPrdTributos>();
        // The values are gathered in one structure and handed over in a single definir() call
        // before the show. The situation chosen is one with a reduced base, so reducao is filled
        // as well as aliquota: 17 for the rate and 10 for the reduction.
        tributos::Icms v;
        v.cst = QStringLiteral("20 - Com redução de base de cálculo");
        v.origem = QStringLiteral("0 - Nacional");
        v.aliquota = Currency::fromUnits(17);
        v.reducao = Currency::fromUnits(10);
        w->definir(v);
        return w;
    }));
    l.push_back(janela<T_FrmGrupo>(QStringLiteral("T_FrmGrupo")));
    l.push_back(janela<T_frmSecao>(QStringLiteral("T_frmSecao")));
    l.push_back(janela<T_frmExportaTermPesquisa>(QStringLiteral("T_frmExportaTermPesquisa")));
    l.push_back(janela<T_frmAbcFarma>(QStringLiteral("T_frmAbcFarma")));
    l.push_back(janela<T_frmgrade>(QStringLiteral("T_frmgrade")));
    l.push_back(janela<T_frmgradeQtd>(QStringLiteral("T_frmgradeQtd"), [] {
        // The grid needs both the product and the branch, and both are set before the first show.
        auto w = std::make_unique<T_frmgradeQtd>();
        w->codigo = QStringLiteral("3001");
        w->codigofilial = QStringLiteral("00001");
        return w;
    }));
    // The day's transfers listed, as "OK" leaves it.
    l.push_back(janela<T_frmTranPrd>(
        QStringLiteral("T_frmTranPrd"), [] { return std::make_unique<T_frmTranPrd>(); },
        [](T_frmTranPrd& w) { w.btOkClick(); }));
    // A sample product's history (the whole of it searched) and consultations.
    l.push_back(janela<T_FrmHistPrd>(
        QStringLiteral("T_FrmHistPrd"),
        [] {
            // A one-row dataset stands in for the product row the opener would pass. Only the
            // columns named here exist in it, so a column the window comes to need must be added
            // here too.
            DataSet p({{QStringLiteral("codigo")},
                       {QStringLiteral("descricao")},
                       {QStringLiteral("quantidade")},
                       {QStringLiteral("qtdretida")},
                       {QStringLiteral("qtdvencidos")},
                       {QStringLiteral("dataultent")},
                       {QStringLiteral("qtdanterior")},
                       {QStringLiteral("qtdultent")}});
            // Values follow the order of the columns above: quantidade is 12.00, qtdretida 1.00,
            // qtdvencidos 0.00, qtdanterior 5.00 and qtdultent 10.00. Inserting a column means
            // inserting its value at the same position.
            p.appendRow({QStringLiteral("3001"), QStringLiteral("ARROZ"), QStringLiteral("12.00"),
                         QStringLiteral("1.00"), QStringLiteral("0.00"), QDate(2026, 3, 1), QStringLiteral("5.00"),
                         QStringLiteral("10.00")});
            // The branch is passed as a function instead of a text, so the window gets it by
            // calling; here the answer is the head office each time.
            return std::make_unique<T_FrmHistPrd>(p, [] { return QStringLiteral("00001"); });
        },
        [](T_FrmHistPrd& w) { w.btPesquisarClick(); }));
    l.push_back(janela<T_frmResumoEntradaSaida>(QStringLiteral("T_frmResumoEntradaSaida"), [] {
        // This window and the next three take the product in the constructor. Code and description
        // are separate literals, not read from the database, so keep them matching in all of them.
        return std::make_unique<T_frmResumoEntradaSaida>(QStringLiteral("3001"), QStringLiteral("ARROZ"));
    }));
    l.push_back(janela<T_frmVerPesquisaPreco>(QStringLiteral("T_frmVerPesquisaPreco"), [] {
        return std::make_unique<T_frmVerPesquisaPreco>(QStringLiteral("3001"), QStringLiteral("ARROZ"));
    }));
    l.push_back(janela<T_FrmPosPrdFil>(QStringLiteral("T_FrmPosPrdFil"), [] {
        return std::make_unique<T_FrmPosPrdFil>(QStringLiteral("3001"), QStringLiteral("ARROZ"));
    }));
    l.push_back(janela<T_FrmCompFor>(QStringLiteral("T_FrmCompFor"), [] {
        // Unlike the three windows before it, this one also takes the branch, as a plain text.
        return std::make_unique<T_FrmCompFor>(QStringLiteral("3001"), QStringLiteral("ARROZ"), QStringLiteral("00001"));
    }));
    l.push_back(janela<T_frmAjustaCadastro>(QStringLiteral("T_frmAjustaCadastro")));
    // The shopping site's windows before a login: the login box over the empty list and the product.
    l.push_back(janela<T_frmConsultaZKShopp>(QStringLiteral("T_frmConsultaZKShopp")));
    l.push_back(janela<T_frmUploadZKshop>(QStringLiteral("T_frmUploadZKshop"), [] {
        // The product is filled in completely before the window is built, since it goes in through
        // the constructor. The promotion's last day is fixed and does not move with the current
        // date.
        lojaVirtual::ProdutoSite p;
        p.codigo = QStringLiteral("3001");
        p.descricao = QStringLiteral("ARROZ");
        p.unidade = QStringLiteral("UN");
        p.precovenda = Currency::fromString(QStringLiteral("12.90"));
        p.desconto = Currency::fromUnits(10);
        p.validadepromoc = QDate(2026, 12, 31);
        return std::make_unique<T_frmUploadZKshop>(p);
    }));
}

} // namespace app
