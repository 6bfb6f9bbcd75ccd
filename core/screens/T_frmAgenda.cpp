/*
 * Shows the operator's agenda in a grid, either for one day or for the entries not concluded, and
 * opens the dialogs that add, change, delete and print entries. Each load goes through carregar(),
 * which remembers condition and day so that atualizar() can repeat the same list. The rows live in
 * the data set held by ModeloAgenda, and the button handlers read the current row from there. The
 * model's expandido flag is shared with expandir(): it decides what the details cells return,
 * while expandir() sets the matching sizes. Changing the date alone loads nothing.
 */
#include "core/screens/T_frmAgenda.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/AgendaContactos.h"
#include "core/screens/RelatorioAgenda.h"
#include "core/screens/T_frmAgendaAddCompromisso.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QIcon icone(QStyle::StandardPixmap p)
{
    return QApplication::style()->standardIcon(p);
}
} // namespace

// The position in this list is the column number. Detalhes, Status, Tipo and Anos are used as such
// numbers here and in the form, so a column moved here needs its constant changed too.
ModeloAgenda::ModeloAgenda(QObject* parent) : DataSetModel(parent)
{
    setColumns({{QStringLiteral("data"), QStringLiteral("Data"), QString()},
                {QStringLiteral("hora"), QStringLiteral("Hora"), QString()},
                {QStringLiteral("resumo"), QStringLiteral("Resumo"), QString()},
                {QStringLiteral("anos"), QString(), QString()},
                {QStringLiteral("texto"), QStringLiteral("Detalhes"), QString()},
                {QStringLiteral("status"), QStringLiteral("Status"), QString()},
                {QStringLiteral("visibilidade"), QStringLiteral("Destinatário"), QString()},
                {QStringLiteral("tipo"), QStringLiteral("Tipo"), QString()}});
}

// Special cases for three columns come first; roles they do not handle fall through to
// DataSetModel::data().
QVariant ModeloAgenda::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    auto campo = [&](const char* nome) { return dataSet().field(index.row(), QLatin1String(nome)).asString(); };
    if (c == Detalhes) {
        // Expanded, the column shows the text itself, centred; collapsed, it shows an icon in its
        // place, and just for rows that have a text.
        if (expandido) {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            if (role == Qt::DisplayRole)
                return campo("texto");
        } else {
            if (role == Qt::DisplayRole)
                return QString();
            if (role == Qt::DecorationRole)
                return campo("texto").isEmpty() ? QVariant() : QVariant(icone(QStyle::SP_FileDialogDetailedView));
        }
    }
    if (c == Status || c == Tipo) {
        // The words are replaced by icons, so the display text is empty and the tooltip gives the
        // stored word. Without this the base class would write the word beside the icon.
        if (role == Qt::DisplayRole)
            return QString();
        if (role == Qt::DecorationRole) {
            // The comparison ignores case, so "Concluido" gets the icon as well. A status other
            // than this one shows an empty cell.
            if (c == Status && campo("status").compare(QLatin1String("CONCLUIDO"), Qt::CaseInsensitive) == 0)
                return icone(QStyle::SP_DialogApplyButton);
            if (c == Tipo && campo("tipo").compare(QLatin1String("ANIVERSARIO"), Qt::CaseInsensitive) == 0)
                return icone(QStyle::SP_DialogYesButton);
            return {};
        }
        if (role == Qt::ToolTipRole)
            return campo(c == Status ? "status" : "tipo");
    }
    return DataSetModel::data(index, role);
}

T_frmAgenda::T_frmAgenda(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    auto* root = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout();
    dtData = new QDateEdit(this);
    dtData->setObjectName(QStringLiteral("dtData"));
    dtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtData->setCalendarPopup(true);
    dtData->setToolTip(QStringLiteral("Digite a data e tecle enter para selecionar."));
    btnMenos = new QPushButton(QStringLiteral("<"), this);
    btnMenos->setToolTip(QStringLiteral("Um dia a menos"));
    btnMais = new QPushButton(QStringLiteral(">"), this);
    btnMais->setToolTip(QStringLiteral("Um dia a mais"));
    btnIr = new QPushButton(QStringLiteral("Ir"), this);
    btnIr->setToolTip(QStringLiteral("Exibir dia posterior"));
    lblDia = new QLabel(this);
    lblDia->setObjectName(QStringLiteral("lblDia"));
    QFont f = lblDia->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblDia->setFont(f);
    topo->addWidget(btnMenos);
    topo->addWidget(dtData);
    topo->addWidget(btnMais);
    topo->addWidget(btnIr);
    topo->addSpacing(20);
    topo->addWidget(lblDia, 1);
    root->addLayout(topo);

    auto* meio = new QHBoxLayout();
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new ModeloAgenda(this);
    // The model is set before the sizes, because a column width has no effect while the view has
    // no columns.
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->setWordWrap(true);
    DBGrid1->setColumnWidth(ModeloAgenda::Anos, 40);
    meio->addWidget(DBGrid1, 1);

    auto* lado = new QVBoxLayout();
    auto* controles = new QGroupBox(QStringLiteral("Controles"), this);
    auto* lc = new QVBoxLayout(controles);
    btnNovo = new QPushButton(QStringLiteral("&Novo"), controles);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"), controles);
    btnExcluir = new QPushButton(QStringLiteral("E&xcluir"), controles);
    btnImprimir = new QPushButton(QStringLiteral("Im&primir"), controles);
    btnNaoConcluidas = new QPushButton(QStringLiteral("Não Concluídas"), controles);
    btnSair = new QPushButton(QStringLiteral("&Sair"), controles);
    for (QPushButton* b : {btnNovo, btnAlterar, btnExcluir, btnImprimir, btnNaoConcluidas, btnSair})
        lc->addWidget(b);
    auto* links = new QGroupBox(QStringLiteral("Links"), this);
    auto* ll = new QVBoxLayout(links);
    btnAgendaTelefonica = new QPushButton(QStringLiteral("Agenda Telefônica"), links);
    ll->addWidget(btnAgendaTelefonica);
    lado->addWidget(controles);
    lado->addWidget(links);
    auto* legenda = new QGroupBox(this);
    auto* lg = new QVBoxLayout(legenda);
    auto itemLegenda = [&](const QString& titulo, QStyle::StandardPixmap p, const QString& texto) {
        auto* h = new QHBoxLayout();
        h->addWidget(new QLabel(titulo, legenda));
        auto* img = new QLabel(legenda);
        img->setPixmap(icone(p).pixmap(16, 16));
        h->addWidget(img);
        h->addWidget(new QLabel(texto, legenda));
        h->addStretch();
        lg->addLayout(h);
    };
    // These must be the same icons that ModeloAgenda::data() returns for the two columns, or the
    // legend no longer explains the grid.
    itemLegenda(QStringLiteral("Status:"), QStyle::SP_DialogApplyButton, QStringLiteral("Concluído"));
    itemLegenda(QStringLiteral("Tipo:"), QStyle::SP_DialogYesButton, QStringLiteral("Aniversariante"));
    lado->addWidget(legenda);
    lado->addStretch();
    meio->addLayout(lado);
    root->addLayout(meio, 1);

    // Runs after the buttons exist, and findChildren() also reaches those inside the group boxes.
    // An auto-default button would be clicked by Enter, which in the date box has to go to
    // btnIrClick() through enterPressed().
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Sets the collapsed sizes before the first load; with no rows yet, the row loop and the
    // repaint signal are skipped.
    expandir(false);

    // A new date changes just the label; the list waits for Enter, "Ir" or one of the two arrow
    // buttons.
    connect(dtData, &QDateEdit::dateChanged, this, [this](const QDate& d) { lblDia->setText(rotuloDia(d)); });
    connect(btnIr, &QPushButton::clicked, this, &T_frmAgenda::btnIrClick);
    connect(btnMenos, &QPushButton::clicked, this, &T_frmAgenda::btnMenosClick);
    connect(btnMais, &QPushButton::clicked, this, &T_frmAgenda::btnMaisClick);
    connect(btnNovo, &QPushButton::clicked, this, &T_frmAgenda::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmAgenda::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmAgenda::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &T_frmAgenda::btnImprimirClick);
    connect(btnNaoConcluidas, &QPushButton::clicked, this, &T_frmAgenda::btnNaoConcluidasClick);
    connect(btnSair, &QPushButton::clicked, this, &T_frmAgenda::btnSairClick);
    connect(btnAgendaTelefonica, &QPushButton::clicked, this, &T_frmAgenda::btnAgendaTelefonicaClick);
    // Only the column is passed on, since expanding applies to the whole grid and not to the
    // clicked row.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.column()); });

    // Creation: the start condition is the day of the working date.
    inicio_ = glb_data.isValid() ? glb_data : relogio::hoje();
    dtData->setDate(inicio_);
    // Set by hand because dateChanged is not emitted when the box already holds this date.
    lblDia->setText(rotuloDia(inicio_));
}

// The locale is fixed to Brazilian Portuguese, so the weekday name does not depend on the system's
// language. The label text is also the day printed by btnImprimirClick().
QString T_frmAgenda::rotuloDia(const QDate& d)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("dddd, dd/MM/yy"));
}

void T_frmAgenda::primeiraExibicao()
{
    // Showing: the date box takes the workstation's date and the list the start condition.
    dtData->setDate(relogio::hoje());
    // The list is asked for explicitly, as setDate() refreshes nothing but the label.
    carregar(agenda::Condicao::Dia, inicio_);
}

// The one place where the list is read. Condition and day are stored first, so a later atualizar()
// after a change or a deletion repeats this same list instead of jumping to another day.
void T_frmAgenda::carregar(agenda::Condicao condicao, const QDate& dia)
{
    condicao_ = condicao;
    dia_ = dia;
    modelo->setDataSet(agenda::listar(_dm15().ConnecDm15, glb_operador, relogio::hoje(), condicao, dia));
    // The connection is not held while the operator looks at the grid; the rows are read from the
    // model's data set.
    _dm15().ConnecDm15.close();
    // Makes the first row current, so that btnAlterar and btnExcluir have a row to work on without
    // a click.
    if (modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    // Applies the present mode again, because the rows just loaded need their heights; an expanded
    // grid stays expanded.
    expandir(modelo->expandido);
}

void T_frmAgenda::atualizar()
{
    carregar(condicao_, dia_);
}

// Enter in the date box acts like "Ir"; in other widgets it keeps the behaviour of the base form.
bool T_frmAgenda::enterPressed(QWidget* focused)
{
    if (focused == dtData) {
        btnIrClick();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

void T_frmAgenda::btnIrClick()
{
    carregar(agenda::Condicao::Dia, dtData->date());
}

void T_frmAgenda::btnMenosClick()
{
    // setDate() updates the label through dateChanged, and the load after it reads the new date
    // from the box.
    dtData->setDate(dtData->date().addDays(-1));
    btnIrClick();
}

void T_frmAgenda::btnMaisClick()
{
    dtData->setDate(dtData->date().addDays(1));
    btnIrClick();
}

void T_frmAgenda::btnNovoClick()
{
    T_frmAgendaAddCompromisso f(this);
    f.modo = QStringLiteral("add");
    f.showModal();
    // Whatever the dialog's result, the list goes back to the start day inicio_, not to the list
    // shown before.
    carregar(agenda::Condicao::Dia, inicio_);
}

void T_frmAgenda::btnAlterarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Both checks are needed: the list may be empty, or have rows but no current one.
    if (modelo->rowCount() == 0 || !i.isValid()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi encontrada nenhuma anotação!"), QLatin1Char('I'), {mbOk});
        return;
    }
    const DataSet& d = modelo->dataSet();
    auto campo = [&](const char* nome) { return d.field(i.row(), QLatin1String(nome)).asString(); };
    // The entry is copied whole from the data set, including id and acao, which have no column in
    // the grid. The dialog works on this copy, so the model's rows stay as they are until the
    // reload.
    agenda::Compromisso e;
    e.id = d.field(i.row(), QStringLiteral("id")).asInteger();
    e.data = d.field(i.row(), QStringLiteral("data")).asDate();
    e.hora = campo("hora");
    e.resumo = campo("resumo");
    e.texto = campo("texto");
    e.acao = campo("acao");
    e.tipo = campo("tipo");
    e.visibilidade = campo("visibilidade");
    e.status = campo("status");
    T_frmAgendaAddCompromisso f(this);
    f.modo = QStringLiteral("edt");
    f.preencher(e);
    // A cancelled dialog leaves the list, and with it the chosen row, untouched; a reload would
    // select the first row again.
    if (f.showModal() == QDialog::Accepted)
        atualizar();
    _dm15().ConnecDm15.close();
}

void T_frmAgenda::btnExcluirClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (modelo->rowCount() == 0 || !i.isValid())
        return;
    // The id is taken from the current row before the question, so the entry named in the dialog
    // is the one deleted.
    const qint64 id = modelo->dataSet().field(i.row(), QStringLiteral("id")).asInteger();
    // A "no" leaves before anything reaches the database.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir o compromisso: \n\r") + QString::number(id) +
                                      QStringLiteral(" ?"),
                                  QLatin1Char('P'), {mbSim, mbNao}))
        return;
    agenda::excluir(_dm15().ConnecDm15, id);
    atualizar();
    _dm15().ConnecDm15.close();
}

// Prints the rows already loaded in the grid, without reading the entries again, so the paper
// matches the screen. An empty list stops here with a message.
void T_frmAgenda::btnImprimirClick()
{
    if (modelo->rowCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum evento para imprimir !"), QLatin1Char('C'), {mbOk});
        return;
    }
    CabecalhoAgenda cab;
    const DataSet filial = _dm().ConnecDm.select(QStringLiteral("select fantasia, cnpj, inscricao from filiais "
                                                                "where codigofilial=:f"),
                                                 {{QStringLiteral("f"), glb_filial}});
    _dm().ConnecDm.close();
    // When no row is found for glb_filial, the three company fields of the heading keep their
    // initial values and the report is still made.
    if (!filial.isEmpty()) {
        cab.fantasia = filial.field(0, QStringLiteral("fantasia")).asString();
        cab.cnpj = filial.field(0, QStringLiteral("cnpj")).asString();
        cab.inscricao = filial.field(0, QStringLiteral("inscricao")).asString();
    }
    cab.dia = lblDia->text();
    cab.operador = glb_operador;
    const report::TextReport r = relatorioAgenda(modelo->dataSet(), cab);
    report::PrintOptions o;
    const DataSet& ecf = _dm5().ClientDataSetECF;
    // The setting is optional: without a row or without this column, the print options keep their
    // default.
    if (!ecf.isEmpty() && ecf.hasField(QStringLiteral("usargerenciador")))
        o.usePrintManager = report::usaGerenciador(ecf.field(0, QStringLiteral("usargerenciador")).asString());
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
}

void T_frmAgenda::btnNaoConcluidasClick()
{
    // No day is given, so dia_ takes the parameter's default; atualizar() then repeats this list
    // with that same value.
    carregar(agenda::Condicao::NaoConcluidas);
}

void T_frmAgenda::btnSairClick()
{
    // sair is a callback to be supplied from outside; while it is not set, the button does
    // nothing.
    if (sair)
        sair();
}

void T_frmAgenda::btnAgendaTelefonicaClick()
{
    TFrmAgendaContactos f(this);
    f.showModal();
}

// Collapsed, a click on Detalhes expands the grid and a click on another column leaves it
// collapsed. Expanded, a click on any column collapses it, because the first half of the condition
// is then false.
void T_frmAgenda::DBGrid1CellClick(int coluna)
{
    expandir(!modelo->expandido && coluna == ModeloAgenda::Detalhes);
}

// Sets the flag read by ModeloAgenda::data() and the matching sizes in one place: details 350 wide
// and rows 40 high when expanded, 50 and 17 when collapsed. Changing the flag elsewhere would put
// long texts into narrow cells.
void T_frmAgenda::expandir(bool sim)
{
    modelo->expandido = sim;
    DBGrid1->setColumnWidth(ModeloAgenda::Detalhes, sim ? 350 : 50);
    const int altura = sim ? 40 : 17;
    // The header's minimum is the lower limit for row heights, so it has to follow the mode; left
    // at 40, it would stand in the way of the 17 used when collapsed.
    DBGrid1->verticalHeader()->setMinimumSectionSize(altura);
    DBGrid1->verticalHeader()->setDefaultSectionSize(altura);
    DBGrid1->horizontalHeader()->setFixedHeight(altura);
    // Existing rows are set one by one, so that a row with a height of its own changes too.
    for (int r = 0; r < modelo->rowCount(); ++r)
        DBGrid1->setRowHeight(r, altura);
    // The view cannot see that expandido changed, so the whole range is announced as changed and
    // data() is asked again for texts and icons. With no rows the last index would be row -1,
    // which is not valid.
    if (modelo->rowCount() > 0)
        emit modelo->dataChanged(modelo->index(0, 0), modelo->index(modelo->rowCount() - 1, modelo->columnCount() - 1));
}
