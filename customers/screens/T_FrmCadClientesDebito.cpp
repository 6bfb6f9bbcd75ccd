// The customer record's "Débito" page: the statement's five totals and the open instalments, read
// each time the page is shown; "&Receber" opens the statement, where payments are received.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "credit/Extrato.h"
#include "customers/Servicos.h"
#include "customers/screens/Campos.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace clientes::campos;

namespace {

// Overdue instalments (due before the working date) in red.
class ModeloDebito : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // The date that due dates are compared with; mostrarDebito sets it before handing over each
    // new set of rows.
    QDate dataTrabalho;
    // The colour depends on the row alone, so an overdue instalment is red in each column. With a
    // working date of 10 May, a due date of 9 May turns red while 10 May itself does not. Rows
    // without a valid due date keep the base model's colour.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.isValid() && index.row() < dataSet().recordCount()) {
            const QDate venc = dataSet().field(index.row(), QStringLiteral("vencimento")).asDate();
            if (venc.isValid() && venc < dataTrabalho)
                return QColor(Qt::red);
        }
        return DataSetModel::data(index, role);
    }
};

// A click on a label runs an action.
class CliqueRotulo : public QObject {
public:
    // The label passed as dono becomes the QObject parent, so the filter is destroyed together
    // with the label it watches.
    CliqueRotulo(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}

protected:
    // QLabel has no clicked signal, so the release of a mouse button stands in for it. The event
    // is still handed on, which leaves the label's own handling intact.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            acao_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
};

} // namespace

// The page must already carry a QVBoxLayout, because the cast below is unchecked. This has to run
// before mostrarDebito, which writes to the labels and the grid created here.
void T_FrmCadClientes::montarDebito(QWidget* p)
{
    auto* col = static_cast<QVBoxLayout*>(p->layout());
    auto* totais = new QGridLayout;
    // Builds one row, stores the value label in the member passed by reference and returns the
    // caption, so that the overdue row can make its caption clickable too.
    auto linha = [&](int i, const QString& titulo, const char* nome, QLabel*& valor) {
        auto* t = new QLabel(titulo, p);
        totais->addWidget(t, i, 0);
        valor = new QLabel(QStringLiteral("0,00"), p);
        valor->setObjectName(QLatin1String(nome));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(120);
        totais->addWidget(valor, i, 1);
        return t;
    };
    linha(0, QStringLiteral("Total do débito R$:"), "lblDebTotal", lblDebTotal);
    linha(1, QStringLiteral("Total dos Juros  R$:"), "lblDebJuros", lblDebJuros);
    lblTituloAtraso = linha(2, QStringLiteral("Total em atraso R$:"), "lblDebAtraso", lblDebAtraso);
    linha(3, QStringLiteral("Total atrasado + Juros R$:"), "lblDebAtrasoJuros", lblDebAtrasoJuros);
    linha(4, QStringLiteral("Débito Total Corrigido R$:"), "lblDebCorrigido", lblDebCorrigido);
    totais->setColumnStretch(2, 1);
    col->addLayout(totais);
    // The overdue total opens the situations register.
    for (QLabel* l : {lblTituloAtraso, lblDebAtraso}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(new CliqueRotulo(l, [this] { abrirRegistroReferencia(btCadSit); }));
    }
    DBGridDebito = new QTableView(p);
    DBGridDebito->setObjectName(QStringLiteral("DBGridDebito"));
    col->addWidget(DBGridDebito, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&Receber"), p);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    col->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmCadClientes::BitBtn1Click);
}

// The reads are finished before a label is touched, so a failed one leaves the previous figures
// and rows standing together.
void T_FrmCadClientes::mostrarDebito()
{
    if (codcli == 0)
        return;
    const Sessao s = sessaoAtual();
    const Parametros par = parametrosAtuais();
    // A negative daily rate is raised to zero, so a parameter of -0.5 counts as 0; the number of
    // days is taken as it is.
    const credito::Juros juros{std::max(Currency(), par.cf.valor(QStringLiteral("fatjurdia"))),
                               int(par.cf.inteiro(QStringLiteral("fatnrdias")))};
    DataSet parcelas;
    credito::Totais t;
    const bool ok = ui::comErroMostrado([&] {
        const DataSet cli = clienteGuardado();
        // With no stored customer row the collection day passed to fatura is 0.
        const int dia = cli.isEmpty() ? 0 : int(cli.field(0, QStringLiteral("cobrarnodia")).asInteger());
        parcelas = credito::somar(_dm2().ConnecDM2, codcli, juros, {});
        t = credito::totalizar(parcelas, s.data, credito::fatura(dia, s.data), s.estacao);
    });
    if (!ok)
        return;
    lblDebTotal->setText(dinheiro(t.debitos));
    lblDebJuros->setText(dinheiro(t.juros));
    lblDebAtraso->setText(dinheiro(t.atraso));
    lblDebAtrasoJuros->setText(dinheiro(t.atrasoJuros()));
    lblDebCorrigido->setText(dinheiro(t.corrigido()));
    // The grid has no model on the first showing, so this is null and the model is built once,
    // then reused. ModeloDebito declares no Q_OBJECT, so qobject_cast could not tell it from its
    // base class.
    auto* modelo = dynamic_cast<ModeloDebito*>(DBGridDebito->model());
    if (!modelo) {
        modelo = new ModeloDebito(DBGridDebito);
        const QString m = QStringLiteral("##0.00");
        const auto dir = Qt::AlignRight | Qt::AlignVCenter;
        modelo->setColumns({{QStringLiteral("documento"), QStringLiteral("Doc")},
                            {QStringLiteral("datacompra"), QStringLiteral("Data")},
                            {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                            {QStringLiteral("valor"), QStringLiteral("Valor R$"), m, dir},
                            {QStringLiteral("porconta"), QStringLiteral("Por Conta R$"), m, dir},
                            {QStringLiteral("diasdecorrido"), QStringLiteral("Dias")},
                            {QStringLiteral("valorcorrigido"), QStringLiteral("Valor Total R$"), m, dir}});
        DBGridDebito->setModel(modelo);
        ui::setupGrid(DBGridDebito);
    }
    // The date goes in before the rows, so that they are coloured by the same working date the
    // totals were computed with.
    modelo->dataTrabalho = s.data;
    modelo->setDataSet(parcelas);
}

// Does nothing when no statement screen is registered or no customer is loaded. The customer row
// is read afresh for the statement, and the page is read again after the call so that its totals
// follow what was received.
void T_FrmCadClientes::BitBtn1Click()
{
    const auto& extrato = clientes::telasReferencia().extrato;
    if (!extrato || codcli == 0)
        return;
    DataSet cli;
    if (!ui::comErroMostrado([&] { cli = clienteGuardado(); }) || cli.isEmpty())
        return;
    extrato(this, cli);
    mostrarDebito();
}

// Returns the row as stored, not what the boxes hold, and an empty set when the code is unknown.
// Callers run it inside ui::comErroMostrado and check for emptiness before reading a field.
DataSet T_FrmCadClientes::clienteGuardado()
{
    return _dm().ConnecDm.select(QStringLiteral("select * from clientes where codigo = :c"),
                                 {{QStringLiteral("c"), codcli}});
}
