// The customer record's debit page: the stored customer's open store-credit instalments brought up to
// date with the daily interest, their five totals, and "&Receber", the customer's credit statement.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "credit/Extrato.h"
#include "customers/Servicos.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"

#include <QBrush>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The instalments, a row due before the working date painted red.
class ParcelasDebitoModel : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.isValid() && index.row() < dataSet().recordCount() &&
            dataSet().field(index.row(), QStringLiteral("vencimento")).asDate() < glb_data)
            return QBrush(Qt::red);
        return DataSetModel::data(index, role);
    }
};

QString moeda(Currency v)
{
    return v.format(u"##0.00");
}

} // namespace

void T_FrmCadClientes::montarDebito(QTabWidget* abas)
{
    auto* p = new QWidget(abas);
    auto* col = new QVBoxLayout(p);
    auto* totais = new QGridLayout;
    const std::pair<const char*, QLabel**> rotulos[] = {{"Total do débito R$:", &lblTotalDebito},
                                                        {"Total dos Juros  R$:", &lblTotalJuros},
                                                        {"Total em atraso R$:", &lblTotalAtraso},
                                                        {"Total atrasado + Juros R$:", &lblAtrasoJuros},
                                                        {"Débito Total Corrigido R$:", &lblDebitoCorrigido}};
    int i = 0;
    for (const auto& [rotulo, alvo] : rotulos) {
        *alvo = new QLabel(QStringLiteral("0.00"), p);
        (*alvo)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), p), i / 3, (i % 3) * 2);
        totais->addWidget(*alvo, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    lblTotalDebito->setObjectName(QStringLiteral("lblTotalDebito"));
    lblDebitoCorrigido->setObjectName(QStringLiteral("lblDebitoCorrigido"));
    BitBtn1 = new QPushButton(QStringLiteral("&Receber"), p);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    totais->addWidget(BitBtn1, 1, 5);
    col->addLayout(totais);
    DBGridDebito = new QTableView(p);
    DBGridDebito->setObjectName(QStringLiteral("DBGridDebito"));
    modeloDebito_ = new ParcelasDebitoModel(this);
    const QString m = QStringLiteral("##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    modeloDebito_->setColumns({{QStringLiteral("documento"), QStringLiteral("Doc")},
                               {QStringLiteral("datacompra"), QStringLiteral("Data")},
                               {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                               {QStringLiteral("valor"), QStringLiteral("Valor R$"), m, dir},
                               {QStringLiteral("porconta"), QStringLiteral("Por Conta R$"), m, dir},
                               {QStringLiteral("diasdecorrido"), QStringLiteral("Dias")},
                               {QStringLiteral("valorcorrigido"), QStringLiteral("Valor Total R$"), m, dir}});
    DBGridDebito->setModel(modeloDebito_);
    ui::setupGrid(DBGridDebito);
    col->addWidget(DBGridDebito, 1);
    abas->addTab(p, QStringLiteral("Débito"));
    connect(abas, &QTabWidget::currentChanged, this, [this, abas, p](int) {
        if (abas->currentWidget() == p)
            mostrarDebito();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmCadClientes::BitBtn1Click);
}

void T_FrmCadClientes::mostrarDebito()
{
    BitBtn1->setEnabled(codcli > 0 && bool(clientes::telasReferencia().extrato));
    if (codcli <= 0)
        return;
    const Parametros par = parametrosAtuais();
    const credito::Juros juros{par.cf.valor(QStringLiteral("fatjurdia")),
                               int(par.cf.inteiro(QStringLiteral("fatnrdias")))};
    DataSet parcelas;
    if (!ui::comErroMostrado([&] { parcelas = credito::somar(_dm2().ConnecDM2, codcli, juros, {}); }))
        return;
    const credito::Totais t = credito::totalizar(parcelas, glb_data, credito::Fatura{}, glb_ip);
    lblTotalDebito->setText(moeda(t.debitos));
    lblTotalJuros->setText(moeda(t.juros));
    lblTotalAtraso->setText(moeda(t.atraso));
    lblAtrasoJuros->setText(moeda(t.atrasoJuros()));
    lblDebitoCorrigido->setText(moeda(t.corrigido()));
    modeloDebito_->setDataSet(parcelas);
}

void T_FrmCadClientes::BitBtn1Click()
{
    if (codcli <= 0 || !clientes::telasReferencia().extrato)
        return;
    DataSet cliente;
    if (!ui::comErroMostrado([&] {
            cliente = _dm().ConnecDm.select(QStringLiteral("select * from clientes where codigo = :c"),
                                            {{QStringLiteral("c"), codcli}});
        }))
        return;
    if (cliente.isEmpty())
        return;
    clientes::telasReferencia().extrato(this, cliente);
    mostrarDebito();
}
