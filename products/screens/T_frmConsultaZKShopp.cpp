/*
 * Shows the site's promotions in a grid and deletes the selected one. A consult has the login
 * panel return a customer, which is kept in cliente_, and only then does ler() query the site and
 * fill the model. Deleting depends on both the kept customer and the loaded rows, and it reads the
 * list again afterwards so the grid follows the site.
 */
#include "products/screens/T_frmConsultaZKShopp.h"

#include "core/DataModules.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/LojaVirtual.h"
#include "products/screens/LoginSite.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmConsultaZKShopp::T_frmConsultaZKShopp(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Promoções ativas no site"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    login = new LoginSite(this);
    topo->addWidget(login, 1);
    auto* botoes = new QVBoxLayout;
    btConsultar = new QPushButton(QStringLiteral("Consultar promoção do site"), this);
    btExcluir = new QPushButton(QStringLiteral("Excluir Promoção do Site"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(btConsultar);
    botoes->addWidget(btExcluir);
    botoes->addWidget(btFechar);
    topo->addLayout(botoes);
    raiz->addLayout(topo);
    DBGrid1 = new QTableView(this);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    modelo = new DataSetModel(this);
    std::vector<DataSetModel::Column> colunas;
    for (const char* c : {"codigo", "descricao", "grupo", "subgrupo", "detalhestecnico", "validade", "preco",
                          "detalhespagamento", "operador"})
        colunas.push_back({QLatin1String(c), QLatin1String(c), {}});
    modelo->setColumns(colunas);
    DBGrid1->setModel(modelo);
    raiz->addWidget(DBGrid1, 1);
    connect(btConsultar, &QPushButton::clicked, this, &T_frmConsultaZKShopp::btConsultarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmConsultaZKShopp::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    login->carregar();
}

bool T_frmConsultaZKShopp::ler()
{
    // The result goes into a local data set first, so when noSite returns false the model keeps
    // the rows it already had.
    DataSet d;
    if (!lojaVirtual::noSite([&] {
            lojaVirtual::abrirSite(_dm14());
            d = lojaVirtual::promocoesAtivas(_dm14().connectZK, login->txtEmail->text().trimmed());
        }))
        return false;
    modelo->setDataSet(d);
    // Selecting the first row gives btExcluirClick a current row straight after a load; an empty
    // result has none to select.
    if (modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    return true;
}

void T_frmConsultaZKShopp::btConsultarClick()
{
    // Each attempt overwrites the kept customer. A login that returns nothing therefore also drops
    // the earlier one, and deletion is refused even while old rows are still on screen.
    cliente_ = login->entrar();
    if (cliente_)
        ler();
}

void T_frmConsultaZKShopp::btExcluirClick()
{
    // Row 0 stands in when the grid has no current row. It is used only after the check below has
    // established that the model has rows.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (!cliente_ || modelo->rowCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Sem registros para excluir!"), u'I', {mbOk});
        return;
    }
    const DataSet& d = modelo->dataSet();
    const QString descricao = d.value(linha, d.fieldIndex(QStringLiteral("descricao"))).toString();
    // inc is not one of the grid's columns; it is read from the data set behind them, because the
    // deletion identifies the promotion by it and not by its description.
    const qint64 inc = d.value(linha, d.fieldIndex(QStringLiteral("inc"))).toLongLong();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir a promoção ") + descricao + QStringLiteral(" ?"), u'Q',
                                  {mbSim, mbNao}))
        return;
    // If noSite returns false the handler ends without reloading, so the row stays in the grid.
    if (!lojaVirtual::noSite([&] {
            lojaVirtual::abrirSite(_dm14());
            lojaVirtual::excluir(_dm14().connectZK, inc, *cliente_);
        }))
        return;
    ler();
}
