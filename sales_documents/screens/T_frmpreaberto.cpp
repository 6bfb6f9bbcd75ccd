/*
 * Lists pre-sales by period, situation, status and operator, and lets the operator mark, discount,
 * export, delete, turn into a DAV or close them in a batch. ListarPreVendas is the hub: it turns
 * the filter widgets into a query, refills modelo_ and restores the current row, and actions that
 * change data call it afterwards. The actions find their target by the number in the current row,
 * so they work on what the grid last loaded. Database work goes through the pv functions inside
 * ui::comErroMostrado, whose false result makes a handler stop. Actions that need this station's
 * working sale first ask podeUsarTrabalho.
 */
#include "sales_documents/screens/T_frmpreaberto.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/ArquivoPreVenda.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/screens/FiltroSituacao.h"
#include "sales_documents/screens/T_FrmDocItens.h"
#include "platform/db/TextoDoErro.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>
#include <stdexcept>

namespace pv = documentos::prevenda;

namespace {

Connection& conLista()
{
    return _dm7().ConnecDm7;
}

// Reads a setting from the first row of the configuration set. With no row the result is empty, so
// a test against "S" is simply false.
QString cfLista(const char* campo)
{
    const DataSet& d = _dm().ClientDataSetCf;
    return d.isEmpty() ? QString() : d.field(0, QString::fromLatin1(campo)).asString().trimmed();
}

void avisoPreAberto(const QString& texto)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char('C'), {mbOk});
}

// Fields of the grid's columns, in order (the sort takes only these).
const char* const kCamposLista[] = {"marcado", "status", "numero", "numeroDAVFilial", "data", "somavalor",
                                    "desconto", "dias", "cliente", "vendedor", "operador", "observacao"};

} // namespace

// Builds the screen, with the restriction, discount and DAV panels hidden until a handler shows
// them. The list itself is not loaded here but in primeiraExibicao.
T_frmpreaberto::T_frmpreaberto(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmpreaberto"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Pré-vendas NFe"), this));

    auto* filtros = new QHBoxLayout;
    documentos::criarPeriodo(this, dataInicial, dataFinal);
    documentos::criarSituacao(this, QStringLiteral("Abertas"), QStringLiteral("Finalizadas"), rdAberta, rdFinalidas);
    rdCancelas = new QRadioButton(QStringLiteral("Canceladas"), this);
    rdCancelas->setObjectName(QStringLiteral("rdCancelas"));
    cboStatus = new QComboBox(this);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    // The first entry means no filter. For the others ListarPreVendas passes the text itself to
    // the query, so rewording an entry changes what is searched for.
    cboStatus->addItems({QStringLiteral("Todos"), QStringLiteral("Orçamento"), QStringLiteral("Aguardando"),
                         QStringLiteral("Aprovada"), QStringLiteral("Desistente"), QStringLiteral("Excluída")});
    cboOperador = new QComboBox(this);
    cboOperador->setObjectName(QStringLiteral("cboOperador"));
    cboOperador->addItem(QStringLiteral("Todos"));
    chkSelecionadas = new QCheckBox(QStringLiteral("Selecionadas"), this);
    chkSelecionadas->setObjectName(QStringLiteral("chkSelecionadas"));
    BitBtn4 = botaoNomeado(this, "BitBtn4", QStringLiteral("&Filtrar"));
    filtros->addWidget(new QLabel(QStringLiteral("Período:"), this));
    filtros->addWidget(dataInicial);
    filtros->addWidget(dataFinal);
    filtros->addWidget(rdAberta);
    filtros->addWidget(rdFinalidas);
    filtros->addWidget(rdCancelas);
    filtros->addWidget(new QLabel(QStringLiteral("Status"), this));
    filtros->addWidget(cboStatus);
    filtros->addWidget(new QLabel(QStringLiteral("Operador :"), this));
    filtros->addWidget(cboOperador);
    filtros->addWidget(chkSelecionadas);
    filtros->addWidget(BitBtn4);
    filtros->addStretch();
    v->addLayout(filtros);

    auto* marcas = new QHBoxLayout;
    btMarca = botaoNomeado(this, "btMarca", QStringLiteral("F2 - Marca/Desmarca"));
    SpeedButton2 = botaoNomeado(this, "SpeedButton2", QStringLiteral("Marcar Todos"));
    btDesmarcaTodos = botaoNomeado(this, "btDesmarcaTodos", QStringLiteral("Desmarcar Todos "));
    marcas->addWidget(btMarca);
    marcas->addWidget(SpeedButton2);
    marcas->addWidget(btDesmarcaTodos);
    marcas->addStretch();
    v->addLayout(marcas);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Clique no título para ordenar os dados"));
    modelo_ = new DataSetModel(this);
    // The columns must stay in the same order as kCamposLista, because DBGrid1TitleClick uses the
    // clicked column's position as an index there: column 5 is somavalor in both. A column added
    // to one has to be added to the other.
    modelo_->setColumns({{QStringLiteral("marcado"), QStringLiteral("Marca")},
                         {QStringLiteral("status"), QStringLiteral("Status")},
                         {QStringLiteral("numero"), QStringLiteral("Número")},
                         {QStringLiteral("numeroDAVFilial"), QStringLiteral("DAV")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("somavalor"), QStringLiteral("Valor R$:"), QStringLiteral("##0.00"), Qt::AlignRight},
                         {QStringLiteral("desconto"), QString(), QStringLiteral("##0.00"), Qt::AlignRight},
                         {QStringLiteral("dias"), QStringLiteral("Dias"), QString(), Qt::AlignRight},
                         {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                         {QStringLiteral("vendedor"), QStringLiteral("Vendedor")},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("observacao"), QStringLiteral("Observação:")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    // Column 8, counted from zero, is the client.
    DBGrid1->setColumnWidth(8, 220);
    // With this policy the grid emits customContextMenuRequested, which is what opens PopDAV.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopDAV = new QMenu(this);
    QAction* transformar = PopDAV->addAction(QStringLiteral("Transformar em DAV"));
    transformar->setObjectName(QStringLiteral("ransformaremVendaaoConsumidor1"));
    v->addWidget(DBGrid1, 1);

    pnlRestricao = new QGroupBox(QStringLiteral("RESTRIÇÕES"), this);
    pnlRestricao->setObjectName(QStringLiteral("pnlRestricao"));
    auto* pr = new QVBoxLayout(pnlRestricao);
    memRestricao = new QPlainTextEdit(pnlRestricao);
    memRestricao->setObjectName(QStringLiteral("memRestricao"));
    memRestricao->setReadOnly(true);
    memRestricao->setMaximumHeight(120);
    btnFechar = botaoNomeado(pnlRestricao, "btnFechar", QStringLiteral("&Fechar"));
    pr->addWidget(memRestricao);
    pr->addWidget(btnFechar, 0, Qt::AlignRight);
    pnlRestricao->hide();
    v->addWidget(pnlRestricao);

    pnldesconto = new QGroupBox(this);
    pnldesconto->setObjectName(QStringLiteral("pnldesconto"));
    auto* pd = new QHBoxLayout(pnldesconto);
    txtdesconto = valorNomeado(pnldesconto, "txtdesconto");
    ui::campoNumerico(txtdesconto, ui::TipoNumero::Decimal);
    btconfirmar = botaoNomeado(pnldesconto, "btconfirmar", QStringLiteral("&Confirma"));
    btcancelar = botaoNomeado(pnldesconto, "btcancelar", QStringLiteral("&Cancela"));
    pd->addWidget(new QLabel(QStringLiteral("Desconto R$:"), pnldesconto));
    pd->addWidget(txtdesconto);
    pd->addWidget(btconfirmar);
    pd->addWidget(btcancelar);
    pd->addStretch();
    pnldesconto->hide();
    v->addWidget(pnldesconto);

    pnlDAV = new QGroupBox(this);
    pnlDAV->setObjectName(QStringLiteral("pnlDAV"));
    auto* pv2 = new QHBoxLayout(pnlDAV);
    btDAV = botaoNomeado(pnlDAV, "btDAV", QStringLiteral("Emitir DAV"));
    // These two buttons have pnlDAV as parent, so Qt makes them exclusive between themselves
    // without touching the situation buttons of the filter row.
    rdDAVECF = new QRadioButton(QStringLiteral("Impressora"), pnlDAV);
    rdDAVECF->setChecked(true);
    rdDAVArquivo = new QRadioButton(QStringLiteral("Arquivo"), pnlDAV);
    pv2->addWidget(btDAV);
    pv2->addWidget(rdDAVECF);
    pv2->addWidget(rdDAVArquivo);
    pv2->addStretch();
    pnlDAV->hide();
    v->addWidget(pnlDAV);

    // The action buttons share one parent so that BitBtn2Click can disable them together while a
    // discount is being typed.
    Panel1 = new QWidget(this);
    auto* b = new QHBoxLayout(Panel1);
    b->setContentsMargins(0, 0, 0, 0);
    btexcluir = botaoNomeado(Panel1, "btexcluir", QStringLiteral("&Excluir"));
    btExcluirTodas = botaoNomeado(Panel1, "btExcluirTodas", QStringLiteral("&Excluir Todas"));
    BitBtn2 = botaoNomeado(Panel1, "BitBtn2", QStringLiteral("Desconto &Gerencial"));
    BitBtn3 = botaoNomeado(Panel1, "BitBtn3", QStringLiteral("Ver &Itens"));
    btXML = botaoNomeado(Panel1, "btXML", QStringLiteral("Exportar XML"));
    BitBtn5 = botaoNomeado(Panel1, "BitBtn5", QStringLiteral("Processar Selecionadas"));
    BitBtn1 = botaoNomeado(Panel1, "BitBtn1", QStringLiteral("&Sair"));
    for (QPushButton* x : {btexcluir, btExcluirTodas, BitBtn2, BitBtn3, btXML})
        b->addWidget(x);
    b->addStretch();
    b->addWidget(BitBtn5);
    b->addWidget(BitBtn1);
    v->addWidget(Panel1);
    resize(1180, 640);

    // Remembers whether the source for closing sales could be read. A failure is shown here and
    // the screen still opens, but BitBtn5Click then refuses to run, as fonte_ was never filled.
    fonteValida_ = ui::comErroMostrado([&] { fonte_ = pv::fonteDaLista(conLista(), _dm().ClientDataSetCf); });

    connect(BitBtn4, &QPushButton::clicked, this, &T_frmpreaberto::ListarPreVendas);
    connect(btMarca, &QPushButton::clicked, this, &T_frmpreaberto::btMarcaClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_frmpreaberto::SpeedButton2Click);
    connect(btDesmarcaTodos, &QPushButton::clicked, this, &T_frmpreaberto::btDesmarcaTodosClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmpreaberto::DBGrid1TitleClick);
    // A double click leaves the number in escolhida and closes the form as accepted. A number of
    // zero or less keeps it open.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        escolhida = numeroAtual();
        if (escolhida > 0)
            accept();
    });
    // For a scroll area such as the grid, Qt gives the point in viewport coordinates, so the
    // viewport has to do the mapping to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopDAV->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(transformar, &QAction::triggered, this, &T_frmpreaberto::transformarEmDAVClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmpreaberto::reject);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmpreaberto::btexcluirClick);
    connect(btExcluirTodas, &QPushButton::clicked, this, &T_frmpreaberto::btExcluirTodasClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmpreaberto::BitBtn2Click);
    connect(btconfirmar, &QPushButton::clicked, this, &T_frmpreaberto::btconfirmarClick);
    connect(btcancelar, &QPushButton::clicked, this, &T_frmpreaberto::btcancelarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmpreaberto::BitBtn3Click);
    connect(btDAV, &QPushButton::clicked, this, &T_frmpreaberto::btDAVClick);
    connect(btXML, &QPushButton::clicked, this, &T_frmpreaberto::btXMLClick);
    connect(BitBtn5, &QPushButton::clicked, this, &T_frmpreaberto::BitBtn5Click);
    connect(btnFechar, &QPushButton::clicked, pnlRestricao, &QWidget::hide);

    // The default period runs from 30 days before the working date up to that date. It must be set
    // before the first listing, which reads both fields.
    dataInicial->setDate(glb_data.addDays(-30));
    dataFinal->setDate(glb_data);
}

Sessao T_frmpreaberto::sessao() const
{
    return sessaoAtual();
}

void T_frmpreaberto::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        const DataSet ops = conLista().select(
            QStringLiteral("select operador from senhas where codigofilial=:f order by operador"),
            {{QStringLiteral("f"), glb_filial}});
        for (int i = 0; i < ops.recordCount(); ++i)
            cboOperador->addItem(ops.field(i, QStringLiteral("operador")).asString());
    });
    ListarPreVendas();
    DBGrid1->setFocus();
}

// Gives -1 when no row is current or the index lies beyond the rows now in the model, so callers
// can test for a negative value before reading a field.
int T_frmpreaberto::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < modelo_->rowCount() ? i.row() : -1;
}

// Gives 0 when there is no current row, and also when the field does not convert to a number. That
// is why the handlers treat any value of zero or less as nothing selected.
qint64 T_frmpreaberto::numeroAtual() const
{
    const int l = linhaAtual();
    return l < 0 ? 0 : modelo_->dataSet().field(l, QStringLiteral("numero")).asString().toLongLong();
}

// Makes the row with this number current, falling back to the last row. With rows 10, 11 and 12,
// asking for 11 selects row 1, while 99 or 0 selects row 2. The loop does not stop at a match, so
// among repeated numbers the last one wins. An empty list gives -1 and leaves the selection alone.
void T_frmpreaberto::posicionar(qint64 numero)
{
    const DataSet& d = modelo_->dataSet();
    int linha = d.recordCount() - 1;
    for (int i = 0; numero > 0 && i < d.recordCount(); ++i)
        if (d.field(i, QStringLiteral("numero")).asString().toLongLong() == numero)
            linha = i;
    if (linha >= 0)
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

// Queries again with the present filters and refills the grid. If the query fails, the model keeps
// its old rows.
void T_frmpreaberto::ListarPreVendas()
{
    pv::FiltroLista f;
    f.inicio = dataInicial->date();
    f.fim = dataFinal->date();
    f.estado = rdFinalidas->isChecked() ? pv::Estado::Finalizadas
               : rdCancelas->isChecked() ? pv::Estado::Canceladas
                                         : pv::Estado::Abertas;
    f.soComCupom = DAV;
    if (cboStatus->currentIndex() > 0)
        f.status = cboStatus->currentText();
    if (cboOperador->currentIndex() > 0)
        f.operador = cboOperador->currentText();
    f.selecionadas = chkSelecionadas->isChecked();
    // The number is read before the model is refilled, because the same row position may hold
    // another pre-sale afterwards.
    const qint64 atual = numeroAtual();
    ui::comErroMostrado([&] { modelo_->setDataSet(pv::listar(conLista(), glb_filial, f)); });
    // The new rows arrive in the query's own order, so the sort mark of an earlier title click no
    // longer holds.
    modelo_->setColunaOrdenada(-1);
    // A number waiting in procuradoc takes precedence over the row that was current. It is cleared
    // next, so it counts for one listing only.
    posicionar(procuradoc > 0 ? procuradoc : atual);
    procuradoc = 0;
    // With glb_PAF set, both delete buttons disappear and the DAV panel takes effect; this happens
    // at the first listing and nothing here undoes it.
    if (glb_PAF) {
        btexcluir->hide();
        btExcluirTodas->hide();
        pnlDAV->show();
    }
}

// Sorts the loaded rows without a new query. The sort is done on a copy that is then handed back
// to the model, and the current pre-sale is found again by its number.
void T_frmpreaberto::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(std::size(kCamposLista)) || modelo_->rowCount() == 0)
        return;
    const qint64 atual = numeroAtual();
    DataSet d = modelo_->dataSet();
    documentos::ordenar(d, QString::fromLatin1(kCamposLista[coluna]));
    modelo_->setDataSet(d);
    modelo_->setColunaOrdenada(coluna);
    posicionar(atual);
}

// Returning true ends the delivery of the key, so the focused widget does not see F2 and one press
// toggles the mark once. F2 with Shift, Ctrl or Alt is passed on.
bool T_frmpreaberto::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: F2 marks or unmarks the current row wherever the focus is.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        btMarca->click();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Handles an F2 that reaches the form itself. Modifiers are not tested here.
void T_frmpreaberto::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        btMarca->click();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// The mark is toggled in the database, not in the grid, so the list is read again to show it.
// ListarPreVendas then returns to the same number.
void T_frmpreaberto::btMarcaClick()
{
    DBGrid1->setFocus();
    const qint64 n = numeroAtual();
    if (n <= 0)
        return;
    if (ui::comErroMostrado([&] { pv::alternarMarca(conLista(), n); }))
        ListarPreVendas();
}

// The branch and the two dates on screen decide which pre-sales change. The situation, status and
// operator filters are not passed on, so rows not visible in the grid can be marked or unmarked
// too.
void T_frmpreaberto::marcarTodos(bool marcar)
{
    DBGrid1->setFocus();
    if (ui::comErroMostrado(
            [&] { pv::marcarPeriodo(conLista(), glb_filial, dataInicial->date(), dataFinal->date(), marcar); }))
        ListarPreVendas();
}

void T_frmpreaberto::SpeedButton2Click()
{
    marcarTodos(true);
}

void T_frmpreaberto::btDesmarcaTodosClick()
{
    marcarTodos(false);
}

// Tells whether this station, identified by glb_ip, has no sale in progress, and warns when it
// has. livre starts as false and a failed query also returns false, so an unknown state counts as
// busy.
bool T_frmpreaberto::podeUsarTrabalho()
{
    bool livre = false;
    if (!ui::comErroMostrado([&] { livre = !pv::vendaEmAndamento(conLista(), glb_ip); }))
        return false;
    if (!livre)
        avisoPreAberto(pv::vendaEmAndamentoMensagem());
    return livre;
}

// Closes the marked open pre-sales in one batch: list them, check them all, ask once, then close
// one after another. Nothing is closed until every check has passed.
void T_frmpreaberto::BitBtn5Click()
{
    if (!glb_caixaAberto) {
        avisoPreAberto(QStringLiteral("Para encerrar Pedido é necessário caixa aberto !"));
        return;
    }
    // The error was already shown when the screen was built, so there is no second message.
    if (!fonteValida_)
        return;
    // Forces the filter to marked and open before listing. The dates, status and operator chosen
    // on screen still apply, so a marked pre-sale outside them is not in the batch.
    chkSelecionadas->setChecked(true);
    rdAberta->setChecked(true);
    ListarPreVendas();
    // A copy of the rows, so the loop below keeps working on the list that was verified, whatever
    // the model holds later.
    const DataSet lista = modelo_->dataSet();
    if (lista.recordCount() == 0) {
        avisoPreAberto(QStringLiteral("Sem registro, marque prevenda. !"));
        return;
    }
    if (!podeUsarTrabalho())
        return;
    const Sessao s = sessao();
    memRestricao->clear();
    pv::Constatacoes achados;
    if (!ui::comErroMostrado([&] { achados = pv::verificarLote(conLista(), fonte_, s, lista); }))
        return;
    // The findings are written to the memo even when the operator may go on; the panel is shown
    // only when a needed right is missing.
    memRestricao->setPlainText(achados.linhas.join(QLatin1Char('\n')));
    // Findings the operator's rights allow do not stop the batch.
    if ((achados.negativo && !acesso::temDireito(QStringLiteral("estnegativo"))) ||
        (achados.saldo && !acesso::temDireito(QStringLiteral("clisaldo"))) ||
        (achados.restricao && !acesso::temDireito(QStringLiteral("clirestricao")))) {
        pnlRestricao->show();
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Valores entrarão no caixa. Deseja realmente finalizar todos os Pedidos. ?")))
        return;
    int fechadas = 0;
    QString falha;
    // Each pre-sale is closed by its own call, and those already closed stay counted when a later
    // one fails. With five in the list and an error on the third, fechadas ends at 2 and the last
    // two are not tried.
    for (int i = 0; i < lista.recordCount(); ++i) {
        const qint64 numero = lista.field(i, QStringLiteral("numero")).asString().toLongLong();
        try {
            pv::fecharPreVenda(conLista(), fonte_, s, numero);
            ++fechadas;
        } catch (const DbError& e) {
            falha = db::textoAoOperador(e);
            break;
        }
    }
    // The list is refreshed before the messages, so the grid behind them already shows what was
    // closed. After a failure the operator sees the error first and then the count.
    ListarPreVendas();
    if (!falha.isEmpty()) {
        // Shown once; that pre-sale stays open and the batch stops there.
        T_frmMensagens::Mensagem(QStringLiteral("Inserindo documento. Informe o erro abaixo ao suporte : \r\r") + falha,
                                 QLatin1Char('E'), {mbOk});
    }
    avisoPreAberto(QStringLiteral("Foram finalizados: ") + QString::number(fechadas));
}

// Checks twice for an existing DAV: first in the loaded row, which costs no query, then through
// jaTinha, which covers a DAV that the grid did not show yet.
void T_frmpreaberto::transformarEmDAVClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const int dav = modelo_->dataSet().field(l, QStringLiteral("numeroDAVFilial")).asString().toInt();
    if (dav != 0) {
        avisoPreAberto(QStringLiteral("Pré-Venda já foi transformada num DAV: Número: ") + QString::number(dav));
        return;
    }
    // The station check runs only after the operator has confirmed, because the second condition
    // is not evaluated when the first one already stops.
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirmar ?")) || !podeUsarTrabalho())
        return;
    int jaTinha = 0;
    const qint64 numero = numeroAtual();
    if (!ui::comErroMostrado([&] { pv::transformarEmDAV(conLista(), sessao(), numero, &jaTinha); }))
        return;
    // The grid is refreshed in both outcomes, so a DAV number found through jaTinha appears in its
    // column as well.
    ListarPreVendas();
    if (jaTinha != 0) {
        avisoPreAberto(QStringLiteral("Pré-Venda já foi transformada num DAV: Número: ") + QString::number(jaTinha));
        return;
    }
    avisoPreAberto(QStringLiteral("Enviado com sucesso !"));
}

// Lists again with the DAV filter and sends one line per row to the fiscal printer's management
// report. An empty list prints nothing.
void T_frmpreaberto::btDAVClick()
{
    // Must be set before listing, since ListarPreVendas copies it into the filter.
    DAV = true;
    ListarPreVendas();
    const DataSet& d = modelo_->dataSet();
    if (d.recordCount() == 0)
        return;
    // One management report, closed after its last line.
    QStringList linhas;
    for (int i = 0; i < d.recordCount(); ++i)
        linhas << d.field(i, QStringLiteral("numero")).asString() + QLatin1Char(' ') +
                      d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" CONTROLE INTERNO ") +
                      d.field(i, QStringLiteral("valor")).asCurrency().format(u"##0.00");
    fiscal::mostrar(RelatorioGerencialECF(fiscal::impressora(), linhas));
}

// Opens the discount panel and disables the action buttons, so no other action can start from them
// until btcancelarClick enables them again. The grid stays active, and the discount goes to the
// row that is current at confirmation.
void T_frmpreaberto::BitBtn2Click()
{
    pnldesconto->show();
    Panel1->setEnabled(false);
    txtdesconto->setFocus();
    txtdesconto->selectAll();
}

// The one place that closes the discount panel and enables Panel1 again; btconfirmarClick uses it
// as its exit too.
void T_frmpreaberto::btcancelarClick()
{
    pnldesconto->hide();
    Panel1->setEnabled(true);
    DBGrid1->setFocus();
}

void T_frmpreaberto::btconfirmarClick()
{
    const qint64 numero = numeroAtual();
    // Text that cannot be parsed becomes zero, which the test below refuses. Typing "abc"
    // therefore gives the same message as leaving the value at 0, and the panel stays open for
    // another try.
    const Currency desconto = Currency::parse(txtdesconto->text().trimmed()).value_or(Currency());
    if (numero <= 0) {
        btcancelarClick();
        return;
    }
    if (desconto <= Currency()) {
        avisoPreAberto(QStringLiteral("Informe o valor do desconto !"));
        txtdesconto->setFocus();
        return;
    }
    acesso::PedidoRemoto r;
    r.documento = numero;
    // Asks for the release of the "gerente" right, with the pre-sale number and the value in the
    // request. A refusal returns with the panel still open.
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"),
                                QStringLiteral("Desconto adicional na Pré-venda R$: ") + desconto.format(u"##0.00"), r))
        return;
    // The release can also be denied through glb_liberado, so both are tested before the operator
    // is asked to confirm.
    if (glb_liberado == QLatin1String("N") || !T_frmMensagens::Pergunta(QStringLiteral("Confirma alteração do desconto ?")))
        return;
    if (ui::comErroMostrado([&] { pv::descontoGerencialPreVenda(conLista(), numero, desconto); }))
        ListarPreVendas();
    // Runs after success and after a database error alike, so Panel1 is not left disabled.
    btcancelarClick();
}

// Shows the items of the current pre-sale. Because the rows in vendas under glb_ip are deleted at
// the end, podeUsarTrabalho must pass first; otherwise a sale in progress on this station would be
// lost.
void T_frmpreaberto::BitBtn3Click()
{
    const qint64 numero = numeroAtual();
    if (numero <= 0 || !podeUsarTrabalho())
        return;
    {
        // The inner block destroys the item window before the rows are deleted.
        T_FrmDocItens f(this);
        f.doc = double(numero);
        f.Data = glb_data;
        f.origem = QStringLiteral("prevenda");
        f.showModal();
    }
    // Clears this station's rows from vendas, so that they are not left over as a sale.
    ui::comErroMostrado([&] {
        conLista().exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), glb_ip}});
    });
}

// Deletes the current pre-sale, after checking for a selected row, the manager's right and a
// confirmation, in that order.
void T_frmpreaberto::btexcluirClick()
{
    const qint64 numero = numeroAtual();
    if (numero <= 0) {
        avisoPreAberto(QStringLiteral("Não existem pré-vendas !"));
        return;
    }
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        avisoPreAberto(QStringLiteral("Somente  o gerente tem permissão para excluir !"));
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Excluir pré-venda ?")))
        return;
    bool excluida = false;
    // Passes on whether the configuration makes pre-sales take stock; a missing setting counts as
    // no.
    const bool reserva = cfLista("abaterestoqueprevenda") == QLatin1String("S");
    if (!ui::comErroMostrado([&] { excluida = pv::excluir(conLista(), sessao(), numero, reserva); }))
        return;
    ListarPreVendas();
    // No error but excluida still false means that nothing was deleted, as the pre-sale was no
    // longer open. The list is already refreshed when this is explained.
    if (!excluida)
        avisoPreAberto(QStringLiteral("A pré-venda ") + QString::number(numero) +
              QStringLiteral(" já foi finalizada ou excluída em outro terminal !"));
}

// The rows on screen only decide whether there is anything to start from. excluirTodas receives
// the session and none of the filters, so what it deletes is not limited by the listed period or
// status.
void T_frmpreaberto::btExcluirTodasClick()
{
    if (modelo_->rowCount() == 0) {
        avisoPreAberto(QStringLiteral("Não existem pré-vendas !"));
        return;
    }
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        avisoPreAberto(QStringLiteral("Somente  o gerente tem permissão para excluir todas !"));
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Deseja realmente excluir todas as pré-vendas ?")))
        return;
    ui::comErroMostrado([&] { pv::excluirTodas(conLista(), sessao()); });
    // Runs even after an error, so the grid shows what is really left.
    ListarPreVendas();
}

void T_frmpreaberto::btXMLClick()
{
    const qint64 numero = numeroAtual();
    if (numero <= 0) {
        avisoPreAberto(QStringLiteral("Não existem pré-vendas !"));
        return;
    }
    QString caminho;
    // Database errors are shown by comErroMostrado, which then returns false. A std::runtime_error
    // that gets past it is caught here and shown with its own text, read as UTF-8; in both cases
    // the success message is skipped.
    try {
        if (!ui::comErroMostrado([&] { caminho = pv::exportar(conLista(), sessao(), numero); }))
            return;
    } catch (const std::runtime_error& e) {
        T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
        return;
    }
    ListarPreVendas();
    avisoPreAberto(pv::mensagemExportada(caminho));
}
