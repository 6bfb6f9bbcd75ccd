/*
 * Lists one month's reductions in the upper grid and the totalisers of the current row in the
 * lower one. The month, year and printer fields feed btMostrarClick, which fills cds60m and then
 * has mostrarTotalizadores fill cds60a. Row positions in the grid are used directly as row numbers
 * in cds60m, so dataset and model have to be replaced together. Double-click and a completed
 * delete both end in btMostrarClick, which reads the list again from the database instead of
 * patching it in place. Database errors in listing and deleting are caught in the handlers and
 * shown, and the form stays open.
 */
#include "fiscal/screens/T_frmmapaResumoECF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "fiscal/Registros60.h"
#include "fiscal/screens/T_frmDigitacao60m60a.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Start text of the printer field and also the marker for "no printer filter". btMostrarClick
// compares the field with it exactly, so the text written and the text compared have to stay one
// constant.
const QString todos = QStringLiteral("Todos");

} // namespace

// Widgets and models get a Qt parent, which deletes them with the form; the member pointers are
// for access and are not deleted by hand. The button and grid handlers are connected last, once
// both grids have their models.
T_frmmapaResumoECF::T_frmmapaResumoECF(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Mapa Resumo ECF"));
    auto* topo = new QWidget(this);
    cboMes = new QComboBox(topo);
    cboMes->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                      QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
                      QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                      QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
                      QStringLiteral("12 - Dezembro")});
    txtAno = new QSpinBox(topo);
    // QSpinBox starts with a range of 0 to 99. Without this call the setValue in FormShow would be
    // clamped, so 2024 would become 99.
    txtAno->setRange(1990, 2999);
    txtnr = new QLineEdit(todos, topo);
    txtnr->setMaximumWidth(70);
    // Four characters typed at most; the start text "Todos" is the field's own.
    connect(txtnr, &QLineEdit::textEdited, txtnr, [this](const QString& t) {
        if (t.size() > 4)
            txtnr->setText(t.left(4));
    });
    btMostrar = new QPushButton(QStringLiteral("&Mostrar"), topo);
    auto* lt = new QHBoxLayout(topo);
    lt->addWidget(new QLabel(QStringLiteral("Mês:"), topo));
    lt->addWidget(cboMes);
    lt->addWidget(txtAno);
    lt->addWidget(new QLabel(QStringLiteral("Caixa/ECF Nr:"), topo));
    lt->addWidget(txtnr);
    lt->addWidget(btMostrar);
    lt->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setToolTip(QStringLiteral("Clique na linha para mostrar os valores por aliquota"));
    modelo60m_ = new DataSetModel(this);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    modelo60m_->setColumns(
        {{QStringLiteral("ECFnumero"), QStringLiteral("Nr.ECF"), {}},
         {QStringLiteral("data"), QStringLiteral("Data Redução"), {}},
         {QStringLiteral("hora"), QStringLiteral("Hora"), {}},
         {QStringLiteral("ECFnumeroserie"), QStringLiteral("ECF Nr. Serie"), {}},
         {QStringLiteral("numeroreducaoZ"), QStringLiteral("NR. ReduçãoZ"), {}},
         {QStringLiteral("vendabruta"), QStringLiteral("Venda Bruta R$"), QStringLiteral("##0.00"), direita},
         {QStringLiteral("vendaliquida"), QStringLiteral("Venda Liquída R$"), QStringLiteral("##0.00"), direita},
         {QStringLiteral("TotalICMSdebitado"), QStringLiteral("ICMS Debitado R$"), QStringLiteral("##0.00"), direita}});
    DBGrid1->setModel(modelo60m_);
    ui::setupGrid(DBGrid1);
    // Every column at least as wide as its title.
    for (int c = 0; c < modelo60m_->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, std::max(DBGrid1->columnWidth(c), DBGrid1->horizontalHeader()->sectionSizeHint(c)));

    PageControl1 = new QTabWidget(this);
    DBGrid2 = new QTableView(PageControl1);
    modelo60a_ = new DataSetModel(this);
    modelo60a_->setColumns({{QStringLiteral("acumuladoTotalizadorParcial"), QStringLiteral("Base Cálculo R$"),
                             QStringLiteral("##0.00"), direita},
                            {QStringLiteral("aliquotaICMS"), QStringLiteral("Alíquota"), {}}});
    DBGrid2->setModel(modelo60a_);
    ui::setupGrid(DBGrid2);
    PageControl1->addTab(DBGrid2, QStringLiteral("Valores por Alíquota"));

    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btDigitar = new QPushButton(QStringLiteral("&Digitar Mapa Resumo ECF"), this);
    btExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    auto* base = new QHBoxLayout;
    base->addWidget(btFechar);
    base->addWidget(btDigitar);
    base->addStretch();
    base->addWidget(btExcluir);

    auto* l = new QVBoxLayout(this);
    l->addWidget(topo);
    l->addWidget(DBGrid1, 2);
    l->addWidget(PageControl1, 1);
    l->addLayout(base);

    connect(btMostrar, &QPushButton::clicked, this, &T_frmmapaResumoECF::btMostrarClick);
    // The lambda drops the index carried by the signal, because mostrarTotalizadores reads the
    // grid's current row itself.
    connect(DBGrid1, &QTableView::clicked, this, [this] { mostrarTotalizadores(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(btExcluir, &QPushButton::clicked, this, &T_frmmapaResumoECF::btExcluirClick);
    connect(btDigitar, &QPushButton::clicked, this, &T_frmmapaResumoECF::btDigitarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 560);
}

void T_frmmapaResumoECF::primeiraExibicao()
{
    FormShow();
}

// The combo counts months from 0 and QDate from 1: March is 3 and selects index 2, and
// btMostrarClick adds the 1 back. Nothing is queried here; the grids stay empty until the operator
// asks for the list.
void T_frmmapaResumoECF::FormShow()
{
    const QDate hoje = relogio::hoje();
    cboMes->setCurrentIndex(hoje.month() - 1);
    txtAno->setValue(hoje.year());
}

bool T_frmmapaResumoECF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtnr && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        txtnr->setText(todos);
        // After the focus has settled, so that the click that brought it does not undo the selection.
        QTimer::singleShot(0, txtnr, [this] { txtnr->selectAll(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmmapaResumoECF::erro(const QString& texto)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char('E'), {mbOk});
}

void T_frmmapaResumoECF::btMostrarClick()
{
    // An empty string asks for all printers, and a field the operator has emptied gives the same
    // value.
    const QString ecf = txtnr->text() == todos ? QString() : txtnr->text();
    try {
        // cds60m is replaced only when the query succeeds. On a DbError the early return leaves
        // the old dataset and both grids as they were, still matching each other.
        cds60m = fiscal::reducoesDoMes(_dm6().ConnecDm6, cboMes->currentIndex() + 1, txtAno->value(), ecf);
    } catch (const DbError& e) {
        erro(QStringLiteral("Não foi possível listar as reduções: ") + db::textoAoOperador(e));
        return;
    }
    modelo60m_->setDataSet(cds60m);
    // Makes the first reduction current, so that the totalisers loaded next belong to a
    // highlighted row.
    if (cds60m.recordCount() > 0)
        DBGrid1->selectRow(0);
    mostrarTotalizadores();
}

// Without a current row it falls back to row 0. For an empty list 0 < 0 is false, so no query runs
// and the lower grid is emptied.
void T_frmmapaResumoECF::mostrarTotalizadores()
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    cds60a = DataSet();
    if (linha < cds60m.recordCount()) {
        cds60m.setCurrentRow(linha);
        try {
            // A reduction's totalisers are found by date, printer number, branch and serial number
            // together. The branch is not a grid column, so it has to be read from the dataset.
            cds60a =
                fiscal::totalizadoresDaReducao(_dm6().ConnecDm6, cds60m.field(linha, QStringLiteral("data")).asDate(),
                                               cds60m.field(linha, QStringLiteral("ECFnumero")).asString(),
                                               cds60m.field(linha, QStringLiteral("codigofilial")).asString(),
                                               cds60m.field(linha, QStringLiteral("ECFnumeroserie")).asString());
        } catch (const DbError& e) {
            erro(QStringLiteral("Não foi possível ler os totalizadores: ") + db::textoAoOperador(e));
        }
    }
    // Reached after success, an empty list and a failed query alike. cds60a was emptied at the
    // start, so a failure never leaves another reduction's totalisers on display.
    modelo60a_->setDataSet(cds60a);
}

// Narrows the list to the printer of the row: its number goes into the filter field and the month
// is listed again. An invalid index has row -1, which the range check turns away.
void T_frmmapaResumoECF::DBGrid1DblClick()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= cds60m.recordCount())
        return;
    txtnr->setText(cds60m.field(linha, QStringLiteral("ECFnumero")).asString());
    btMostrarClick();
}

// With no current row this gives -1 and stops, unlike mostrarTotalizadores, which falls back to
// row 0; a delete must not pick a row by default.
void T_frmmapaResumoECF::btExcluirClick()
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (linha < 0 || linha >= cds60m.recordCount())
        return;
    const qint64 inc = cds60m.field(linha, QStringLiteral("inc")).asInteger();
    try {
        // Checked before permission and confirmation, so nobody is asked to authorise a delete
        // that will be refused because the values came from the printer.
        if (fiscal::reducaoDaECF(_dm6().ConnecDm6, inc)) {
            T_frmMensagens::Mensagem(QStringLiteral("Não é possível excluir. Valor teve origem na ECF!!"),
                                     QLatin1Char('I'), {mbOk});
            return;
        }
        // The release prompt appears only when the user lacks the "gerente" right, since && skips
        // the second call otherwise. If the release is not granted, nothing is deleted.
        if (!acesso::temDireito(QStringLiteral("gerente")) &&
            !acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Excluir Registro mapa Resumo ECF !"),
                                    acesso::PedidoRemoto{}))
            return;
        if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o lançamento ?"), QLatin1Char('Q'), {mbSim, mbNao}))
            return;
        fiscal::excluirReducao(_dm6().ConnecDm6, inc);
    } catch (const DbError& e) {
        erro(QStringLiteral("Não foi possível excluir a redução: ") + db::textoAoOperador(e));
        return;
    }
    // Runs only after a delete that raised no error, and uses the filters as they now stand in the
    // fields.
    btMostrarClick();
}

// acao has to be set before showModal, because that call runs the whole dialog before returning.
void T_frmmapaResumoECF::btDigitarClick()
{
    T_frmDigitacao60m60a f(this);
    f.acao = QStringLiteral("cadastrar");
    f.showModal();
}
