/*
 * Lists collection titles, hands the ones this workstation marked to boleto printing or the
 * remittance, and reads a bank return to settle it. Both tabs share the component comp_, created
 * when the form is first shown or, failing that, when a return file is chosen. Marks are kept
 * through the database connection under glb_ip, so the grid is refilled by carregar after they
 * change. LerRetorno must come first on the return tab: it stores the file path, and settling or
 * printing reads that file again through carregarRetorno into retorno_. Billing and database
 * errors become messages in semErroCobranca.
 */
#include "banking/screens/T_frmZKCobranca.h"

#include "banking/RetornoCnab240.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/Relatorios.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace cob = banking::cobranca;

namespace {

Connection& conexaoCobranca() { return _dm4().ConnecDm4; }

// Runs f, showing a database or component error as the operator's message; false when one was shown.
template <class F>
bool semErroCobranca(F&& f)
{
    // Two error types are turned into messages here; an exception of another type passes through
    // to the caller. The lambda stops at the statement that threw, so variables it assigns later
    // keep the values they had before the call.
    try {
        f();
        return true;
    } catch (const banking::ErroCobranca& e) {
        T_frmMensagens::Mensagem(e.mensagem, u'E', {mbOk});
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    }
    return false;
}

// A total field is filled by code alone, so it is read-only and also refuses focus, which keeps it
// out of the Tab order.
QLineEdit* somenteLeituraCobranca(QWidget* dono, const char* nome)
{
    auto* e = ui::Form::valorNomeado(dono, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// Builds both tabs and connects the buttons but reads no data and leaves comp_ null. That is what
// lets a caller create the form just to ask for a number, without showing it.
T_frmZKCobranca::T_frmZKCobranca(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("ZK Cobrança"));
    setFocusColouring(true);
    resize(1000, 600);
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);

    auto* titulos = new QWidget(PageControl1);
    auto* lt = new QVBoxLayout(titulos);
    DBGrid1 = new QTableView(titulos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Para marcar - Clique duplo ou F2"));
    modelo = new DataSetModel(DBGrid1);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // The position in this list is the column index used for the widths below: counting from 0,
    // nossonumerotitulo is 7 and contatitulo is 8. A column inserted before them shifts both
    // numbers.
    modelo->setColumns({{QStringLiteral("marcado"), QStringLiteral("Marcar")},
                        {QStringLiteral("codigocliente"), QStringLiteral("Código")},
                        {QStringLiteral("nome"), QStringLiteral("Nome")},
                        {QStringLiteral("documento"), QStringLiteral("Documento")},
                        {QStringLiteral("parcela"), QStringLiteral("Parcela")},
                        {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("##0.00"), direita},
                        {QStringLiteral("datavencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("nossonumerotitulo"), QStringLiteral("Nosso Número")},
                        {QStringLiteral("contatitulo"), QStringLiteral("Conta")},
                        {QStringLiteral("dataaceite"), QStringLiteral("Aceite")},
                        {QStringLiteral("datapago"), QStringLiteral("Pagamento")},
                        {QStringLiteral("dataprotesto"), QStringLiteral("Protesto")},
                        {QStringLiteral("dataliquidado"), QStringLiteral("Liquidação")},
                        {QStringLiteral("datacancelamento"), QStringLiteral("Cancelamento")},
                        {QStringLiteral("dataprocessamento"), QStringLiteral("dataprocessamento")}});
    banking::prepararGrade(DBGrid1, modelo);
    // The whole nosso número (bank 001's 17 digits) and the account, bank and number, read whole.
    DBGrid1->setColumnWidth(7, 150);
    DBGrid1->setColumnWidth(8, 110);
    // Needed for F2: the key press goes to the grid, and eventFilter sees it there before the view
    // does.
    DBGrid1->installEventFilter(this);
    // Tab then leaves the grid for the next control instead of walking from cell to cell.
    DBGrid1->setTabKeyNavigation(false);
    lt->addWidget(DBGrid1, 1);
    auto* filtragem = new QGroupBox(QStringLiteral("Filtragem"), titulos);
    auto* lf = new QHBoxLayout(filtragem);
    dtInicial = new QDateEdit(filtragem);
    dtFinal = new QDateEdit(filtragem);
    for (QDateEdit* e : {dtInicial, dtFinal}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    lf->addWidget(new QLabel(QStringLiteral("Data Inicial"), filtragem));
    lf->addWidget(dtInicial);
    lf->addWidget(new QLabel(QStringLiteral("Data Final"), filtragem));
    lf->addWidget(dtFinal);
    rbProcessamento = new QRadioButton(QStringLiteral("Processamento"), filtragem);
    rbVencimento = new QRadioButton(QStringLiteral("Vencimento"), filtragem);
    rbPagamento = new QRadioButton(QStringLiteral("Pagamento"), filtragem);
    // The three buttons share one parent, so Qt keeps them mutually exclusive. Checking one here
    // means a date criterion is selected from the start, the same one FormShow loads.
    rbProcessamento->setChecked(true);
    for (QRadioButton* r : {rbProcessamento, rbVencimento, rbPagamento})
        lf->addWidget(r);
    btnFiltrar = botaoNomeado(filtragem, "btnFiltrar", QStringLiteral("Filtrar"));
    lf->addWidget(btnFiltrar);
    lt->addWidget(filtragem);
    auto* bt = new QHBoxLayout;
    btnImprimir = botaoNomeado(titulos, "btnImprimir", QStringLiteral("Imprimir"));
    btnGerarRemessa = botaoNomeado(titulos, "btnGerarRemessa", QStringLiteral("Gerar Remesa"));
    btnMarcarTodas = botaoNomeado(titulos, "btnMarcarTodas", QStringLiteral("Marcar Todas"));
    btnDesmarcarTodas = botaoNomeado(titulos, "btnDesmarcarTodas", QStringLiteral("Desmarcar Todas"));
    btnSair = botaoNomeado(titulos, "btnSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btnImprimir, btnGerarRemessa, btnMarcarTodas, btnDesmarcarTodas, btnSair})
        bt->addWidget(b);
    lt->addLayout(bt);
    PageControl1->addTab(titulos, QStringLiteral("Títulos"));

    auto* ret = new QWidget(PageControl1);
    auto* lr = new QVBoxLayout(ret);
    auto* topo = new QHBoxLayout;
    btnAbrirArquivo = botaoNomeado(ret, "btnAbrirArquivo", QStringLiteral("Abrir Arquivo"));
    lblArquivo = new QLabel(ret);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    topo->addWidget(btnAbrirArquivo);
    topo->addWidget(lblArquivo, 1);
    lr->addLayout(topo);
    GridItens = new QTableWidget(ret);
    GridItens->setObjectName(QStringLiteral("GridItens"));
    GridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lr->addWidget(GridItens, 1);
    auto* tot = new QHBoxLayout;
    txtTarifas = somenteLeituraCobranca(ret, "txtTarifas");
    txtJuros = somenteLeituraCobranca(ret, "txtJuros");
    txtDescontos = somenteLeituraCobranca(ret, "txtDescontos");
    txtTotalPago = somenteLeituraCobranca(ret, "txtTotalPago");
    txtQuantidade = somenteLeituraCobranca(ret, "txtQuantidade");
    // Pairs a caption with its field, so the loop below lays them out in this order. The captions
    // are UTF-8 literals, hence the fromUtf8.
    const std::pair<const char*, QLineEdit*> rot[] = {{"Tarifas", txtTarifas}, {"Juros", txtJuros}, {"Descontos", txtDescontos},
                                                      {"Total Pago", txtTotalPago}, {"Quantidade Registros", txtQuantidade}};
    for (const auto& [r, e] : rot) {
        tot->addWidget(new QLabel(QString::fromUtf8(r), ret));
        tot->addWidget(e);
    }
    lr->addLayout(tot);
    auto* br = new QHBoxLayout;
    btnProcessarRetorno = botaoNomeado(ret, "btnProcessarRetorno", QStringLiteral("Processar Retorno"));
    btnImprimirRetorno = botaoNomeado(ret, "btnImprimirRetorno", QStringLiteral("Imprimir"));
    br->addStretch();
    br->addWidget(btnProcessarRetorno);
    br->addWidget(btnImprimirRetorno);
    lr->addLayout(br);
    PageControl1->addTab(ret, QStringLiteral("Retorno"));

    connect(btnFiltrar, &QPushButton::clicked, this, &T_frmZKCobranca::btnFiltrarClick);
    connect(btnMarcarTodas, &QPushButton::clicked, this, &T_frmZKCobranca::btnMarcarTodasClick);
    connect(btnDesmarcarTodas, &QPushButton::clicked, this, &T_frmZKCobranca::btnDesmarcarTodasClick);
    connect(btnImprimir, &QPushButton::clicked, this, &T_frmZKCobranca::btnImprimirClick);
    connect(btnGerarRemessa, &QPushButton::clicked, this, &T_frmZKCobranca::btnGerarRemessaClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The signal carries the clicked index, which MarcarTitulo does not take: it works from the
    // grid's current row, so double click and F2 share one path.
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmZKCobranca::MarcarTitulo);
    connect(btnAbrirArquivo, &QPushButton::clicked, this, &T_frmZKCobranca::LerRetorno);
    connect(btnProcessarRetorno, &QPushButton::clicked, this, &T_frmZKCobranca::BaixarRetorno);
    connect(btnImprimirRetorno, &QPushButton::clicked, this, &T_frmZKCobranca::btnImprimirRetornoClick);
}

T_frmZKCobranca::~T_frmZKCobranca() = default;

// Uses the connection and the branch, not comp_ or a widget, so it does not depend on FormShow
// having run. It is not wrapped in semErroCobranca: the caller receives the exception and has to
// handle it.
qint64 T_frmZKCobranca::GetNossoNumero() { return banking::cobranca::GetNossoNumero(conexaoCobranca(), glb_filial); }

// Returning true consumes F2, so the view does not also treat it as its own edit key. Other events
// go on to the base form, which must still see them.
bool T_frmZKCobranca::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        MarcarTitulo();
        return true;
    }
    return ui::Form::eventFilter(o, e);
}

// The order matters: carregar reads both date fields, so they are set first, and this
// workstation's old marks are cleared before the list is read, so that it does not show them. If
// the clearing fails, the operator sees the error and the list is still loaded.
void T_frmZKCobranca::FormShow()
{
    comp_ = banking::novoComponenteCobranca();
    dtInicial->setDate(glb_data);
    dtFinal->setDate(glb_data);
    semErroCobranca([&] { cob::desmarcarTodos(conexaoCobranca(), glb_ip); });
    carregar(cob::Filtro::Processamento);
    DBGrid1->setFocus();
}

// Translates the radio buttons into a date filter. Marcados is not among the results; the methods
// that need the marked titles ask carregar for it directly.
cob::Filtro T_frmZKCobranca::filtroDatas() const
{
    if (rbVencimento->isChecked())
        return cob::Filtro::Vencimento;
    if (rbPagamento->isChecked())
        return cob::Filtro::Pagamento;
    return cob::Filtro::Processamento;
}

// Refills the grid for the given filter and the dates on screen. When the query throws, setDataSet
// is not reached and the previous rows stay in the grid.
void T_frmZKCobranca::carregar(cob::Filtro f)
{
    // Taken before the data set is replaced, because the current index may not survive the change.
    // It is -1 when no row is current.
    const int linha = DBGrid1->currentIndex().row();
    semErroCobranca([&] { modelo->setDataSet(cob::listar(conexaoCobranca(), f, dtInicial->date(), dtFinal->date(), glb_ip)); });
    // Restores the position by row number, not by title, kept within the new list. With row 9
    // current and 4 rows returned, qBound(0, 9, 3) selects row 3; a previous -1 becomes row 0. An
    // empty list is skipped, since it has no row to select.
    if (modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo->index(qBound(0, linha, modelo->rowCount() - 1), 0));
}

void T_frmZKCobranca::btnFiltrarClick() { carregar(filtroDatas()); }

// Marks the titles listed in the grid at this moment, so the filter in force decides which ones
// are taken. Answering no leaves marks and list untouched.
void T_frmZKCobranca::btnMarcarTodasClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Marcar todos ? "), u'Q', {mbSim, mbNao}))
        return;
    // The ids are copied out first because the reload at the end replaces the data set that d
    // refers to.
    QVector<qint64> ids;
    const DataSet& d = modelo->dataSet();
    for (int i = 0; i < d.recordCount(); ++i)
        ids << d.field(i, QStringLiteral("id")).asInteger();
    semErroCobranca([&] { cob::marcar(conexaoCobranca(), glb_ip, ids); });
    // Switches to the marked titles, so the operator sees the outcome of the marking rather than
    // the earlier date list.
    carregar(cob::Filtro::Marcados);
}

// Unlike the marking, this passes no ids: the workstation's marks are cleared whether or not their
// titles are in the grid. The list goes back to the processing filter even when the answer is no.
void T_frmZKCobranca::btnDesmarcarTodasClick()
{
    if (T_frmMensagens::Mensagem(QStringLiteral("Desmarcar todos ? "), u'Q', {mbSim, mbNao}))
        semErroCobranca([&] { cob::desmarcarTodos(conexaoCobranca(), glb_ip); });
    carregar(cob::Filtro::Processamento);
}

// Toggles the mark of the current row. The new state comes from the reload, not from editing the
// grid, and carregar keeps the row position, so the operator can go on from the same place.
void T_frmZKCobranca::MarcarTitulo()
{
    const int i = DBGrid1->currentIndex().row();
    // The row is -1 when the grid is empty or nothing is current, and F2 can arrive in that state.
    if (i < 0 || i >= modelo->rowCount())
        return;
    const qint64 id = modelo->dataSet().field(i, QStringLiteral("id")).asInteger();
    // Starts as true so that a database error shows its own message alone. If it started as false,
    // the notice about another workstation would follow the error as well.
    bool ok = true;
    semErroCobranca([&] { ok = cob::alternarMarca(conexaoCobranca(), glb_ip, id); });
    if (!ok)
        T_frmMensagens::Mensagem(QStringLiteral("Título marcado por outra estação."), u'I', {mbOk});
    // Reloads by the chosen date criterion, so marking a title while the marked list is shown
    // brings the date list back.
    carregar(filtroDatas());
}

// Prints what the grid holds: the marked titles are loaded into it first, and that same data set
// is given to the component. Each way out reloads the processing list.
void T_frmZKCobranca::btnImprimirClick()
{
    carregar(cob::Filtro::Marcados);
    if (modelo->rowCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Primeiro selecione os boletos a imprimir! "), u'I', {mbOk});
        carregar(cob::Filtro::Processamento);
        return;
    }
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir boletos ? "), u'Q', {mbSim, mbNao})) {
        // The account must be configured before the documents, and the documents before printing.
        // An error in one step skips the rest, so nothing is printed from a half-filled component.
        semErroCobranca([&] {
            const cob::DadosFilial d = cob::dadosFilial(conexaoCobranca(), glb_filial);
            cob::configurarConta(*comp_, d.conta, d.nome, d.cnpj);
            cob::carregarDocumentos(*comp_, modelo->dataSet(), d.conta, d.instrucoes);
            comp_->ImprimeBoletos();
        });
    }
    carregar(cob::Filtro::Processamento);
}

// Follows the same course as btnImprimirClick, but the grid serves here to show the marked titles
// and detect that there are none. gerarRemessa receives the connection, session and component, not
// the grid's rows.
void T_frmZKCobranca::btnGerarRemessaClick()
{
    carregar(cob::Filtro::Marcados);
    if (modelo->rowCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Primeiro selecione os boletos a gerar a remessa! "), u'I', {mbOk});
        carregar(cob::Filtro::Processamento);
        return;
    }
    if (T_frmMensagens::Mensagem(QStringLiteral("Gerar remessa dos títulos marcados? "), u'Q', {mbSim, mbNao})) {
        cob::Remessa r;
        const bool ok = semErroCobranca([&] { r = cob::gerarRemessa(conexaoCobranca(), sessaoAtual(), *comp_); });
        // The ok test comes first because after an error r is still empty and has no file to
        // report. Answering yes opens the folder, not the file: absolutePath drops the name, so
        // /remessa/a.rem gives /remessa.
        if (ok && T_frmMensagens::Mensagem(cob::mensagemRemessa(r), u'I', {mbSim, mbNao}))
            ui::abrirEndereco(QUrl::fromLocalFile(QFileInfo(r.arquivo).absolutePath()));
    }
    carregar(cob::Filtro::Processamento);
}

// Reads the file in arquivoRetorno_ into retorno_ and returns false when an error was shown.
// LerRetorno, BaixarRetorno and btnImprimirRetornoClick all go through it; comp_ must exist by
// then.
bool T_frmZKCobranca::carregarRetorno()
{
    return semErroCobranca([&] {
        const cob::DadosFilial d = cob::dadosFilial(conexaoCobranca(), glb_filial);
        cob::configurarConta(*comp_, d.conta, d.nome, d.cnpj);
        // The component is reused between readings, so the occurrences of the previous one are
        // removed before the file is loaded.
        comp_->OcorrenciasCobranca().clear();
        const QFileInfo f(arquivoRetorno_);
        // The component takes folder and name separately. absolutePath has no final slash, so it
        // is added: /ret/a.ret becomes "/ret/" and "a.ret".
        comp_->definir(QStringLiteral("ArquivoRetorno.Diretorio"), f.absolutePath() + QLatin1Char('/'));
        comp_->definir(QStringLiteral("ArquivoRetorno.Arquivo"), f.fileName());
        comp_->definir(QStringLiteral("ArquivoRetorno.Layout"), QStringLiteral("CNAB400"));
        comp_->CarregaArquivosRetorno();
        // Assigned last, so an error in an earlier step leaves retorno_ as it was. Callers must
        // therefore check the result before using it.
        retorno_ = cob::lerRetorno(conexaoCobranca(), *comp_);
    });
}

// Chooses the file, reads it and fills the grid and totals. Nothing is settled here; that waits
// for BaixarRetorno.
void T_frmZKCobranca::LerRetorno()
{
    const QString nome = ui::escolherArquivo(this, QStringLiteral("Abrir arquivo de retorno"),
                                             QStringLiteral("Retorno (*.ret *.RET *.txt *.TXT);;Todos (*)"));
    // A cancelled dialog keeps the file and rows that were loaded before.
    if (nome.isEmpty())
        return;
    if (!comp_)
        comp_ = banking::novoComponenteCobranca();
    // Must be set before carregarRetorno, which takes the path from this field.
    arquivoRetorno_ = nome;
    lblArquivo->setText(QStringLiteral("Nome do arquivo: ") + nome);
    // Emptied first because the totals below are written even when the reading fails; otherwise
    // they would show the previous file's amounts under the new name.
    retorno_ = cob::Retorno();
    const bool ok = carregarRetorno();
    // These titles, the widths below and the values in v are matched by position, nine of each. A
    // new column has to be added to all three at the same place.
    const QStringList titulos{QStringLiteral("Ocorrência"), QStringLiteral("NossoNumero"), QStringLiteral("DataPagamento"),
                              QStringLiteral("DataCredito"), QStringLiteral("Juros"),      QStringLiteral("Descontos"),
                              QStringLiteral("Tarifas"),    QStringLiteral("ValorPago"),   QStringLiteral("Nome")};
    const int larguras[] = {20, 90, 80, 80, 70, 70, 70, 70, 400};
    // clear removes the header labels along with the cells, so the labels are set again
    // afterwards.
    GridItens->clear();
    GridItens->setColumnCount(titulos.size());
    GridItens->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < titulos.size(); ++i)
        GridItens->setColumnWidth(i, larguras[i]);
    // The rows must exist before setItem can place a cell in them. A failed reading leaves the
    // grid with none.
    GridItens->setRowCount(ok ? int(retorno_.pagos.size()) : 0);
    for (int i = 0; ok && i < retorno_.pagos.size(); ++i) {
        const cob::LinhaRetorno& l = retorno_.pagos[i];
        const QStringList v{l.o.CodigoOcorrencia, l.nossoNumero, l.o.DataOcorrencia.toString(QStringLiteral("dd/MM/yyyy")),
                            l.o.DataCredito.toString(QStringLiteral("dd/MM/yyyy")), l.o.ValorJurosPago.toString(2),
                            l.o.ValorDesconto.toString(2), l.o.ValorTaxaCobranca.toString(2), l.o.ValorPago.toString(2), l.nome};
        // The table takes ownership of the items and frees them when they are replaced or cleared.
        for (int k = 0; k < v.size(); ++k)
            GridItens->setItem(i, k, new QTableWidgetItem(v[k]));
    }
    // The totals come ready from lerRetorno and are not added up from the grid.
    txtTarifas->setText(retorno_.tarifas.toString(2));
    txtJuros->setText(retorno_.juros.toString(2));
    txtDescontos->setText(retorno_.descontos.toString(2));
    txtTotalPago->setText(retorno_.pago.toString(2));
    // The paid occurrences listed.
    txtQuantidade->setText(QString::number(retorno_.pagos.size()));
    // The occurrences that are no payments, and the payments read without their date, are said.
    const QString avisos = banking::retorno240::avisosRetorno(retorno_.semPagamento, retorno_.datas);
    // With no warnings the filled grid is answer enough and no message appears.
    if (ok && !avisos.isEmpty())
        T_frmMensagens::Mensagem(QStringLiteral("Arquivo lido: %1 pagamentos.").arg(retorno_.pagos.size()) + avisos, u'I',
                                 {mbOk});
    btnProcessarRetorno->setFocus();
}

// Checks go from cheap to costly, and the settlement comes last: file chosen, operator's consent,
// expense account, open till, then a fresh reading. Leaving at an earlier point changes nothing in
// the database.
void T_frmZKCobranca::BaixarRetorno()
{
    if (arquivoRetorno_.isEmpty())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Processar arquivo de retorno(baixar titulos) ? "), u'Q', {mbSim, mbNao}))
        return;
    // The settlement posts the customers' receipts on this workstation's till and the bank's fee to the
    // branch's expense account, as the CNAB 240 return does: both must be there.
    QString semConta;
    // There are two ways to stop here: the query itself failed and its error was already shown, or
    // it succeeded and returned a text saying what is missing.
    if (!semErroCobranca([&] { semConta = banking::retorno240::semContaDespesa(conexaoCobranca(), glb_filial); }))
        return;
    if (!semConta.isEmpty()) {
        T_frmMensagens::Mensagem(semConta, u'I', {mbOk});
        return;
    }
    if (!glb_caixaAberto) {
        T_frmMensagens::Mensagem(QStringLiteral("Caixa Fechado ! Não é possível baixar !"), u'I', {mbOk});
        return;
    }
    // The file is read again, so the settlement works from its present content and not from what
    // LerRetorno put in the grid.
    if (!carregarRetorno())
        return;
    cob::BaixaRetorno b;
    // The summary is shown after a successful settlement; after an error b is still empty and the
    // error message stands alone.
    if (semErroCobranca([&] { b = cob::baixarRetorno(conexaoCobranca(), sessaoAtual(), retorno_); }))
        T_frmMensagens::Mensagem(cob::mensagemBaixaRetorno(b), u'I', {mbOk});
}

// Reads the file again and lays the payments out on pages of 80 columns by 66 lines, then opens
// the preview.
void T_frmZKCobranca::btnImprimirRetornoClick()
{
    if (arquivoRetorno_.isEmpty() || !carregarRetorno())
        return;
    const banking::CabecalhoRelatorio c = banking::cabecalhoDaSessao();
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Processamento de arquivo de retorno"));
    // Taken once, so the pages carry the same date and time however long the report takes.
    const QDateTime agora = QDateTime::currentDateTime();
    // A local copy lets the header lambda hold the name by value; using the member there would
    // capture the form's pointer instead.
    const QString arquivo = arquivoRetorno_;
    r.setHeader([=](report::TextReport& rep) {
        rep.print(1, 1, c.fantasia, report::Bold | report::Expanded);
        rep.printRight(1, 80, QStringLiteral("Data:  ") + agora.toString(QStringLiteral("dd/MM/yyyy")));
        rep.print(2, 1, QStringLiteral("PROCESSAMENTO DE ARQUIVO DE RETORNO"), report::Bold);
        rep.printRight(2, 80, QStringLiteral("Hora:   ") + agora.toString(QStringLiteral("hh:mm:ss")));
        rep.print(3, 1, QStringLiteral("NOME DO ARQUIVO ") + arquivo);
        rep.printRight(3, 80, QStringLiteral("Op.:") + c.operador);
        rep.print(6, 1, QString(80, QLatin1Char('=')));
        rep.setLine(rep.page() == 1 ? 7 : 9);
    });
    r.setFooter([c](report::TextReport& rep) {
        rep.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is padded with zeros to three digits, so page 2 prints as 002.
        rep.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(rep.page(), 3, 10, QLatin1Char('0')));
        rep.print(64, 1, c.titulo + QStringLiteral(" - ") + c.versao);
    });
    r.open();
    for (const cob::LinhaRetorno& l : retorno_.pagos) {
        if (r.line() > 61) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
        // Held for the whole payment, so its two lines stay at k and k + 1.
        const int k = r.line();
        r.print(k, 2, QStringLiteral("Nosso Numero: ") + l.nossoNumero);
        r.print(k, 22, QStringLiteral("Nome : ") + l.nome.left(40));
        r.print(k, 62, QStringLiteral("Data : ") + l.o.DataOcorrencia.toString(QStringLiteral("dd/MM/yyyy")));
        r.print(k + 1, 2, QStringLiteral("Juros: ") + report::TextReport::formatMask(QStringLiteral("#,##0.00"), l.o.ValorJurosPago).trimmed());
        r.print(k + 1, 22, QStringLiteral("Descontos: ") + report::TextReport::formatMask(QStringLiteral("#,##0.00"), l.o.ValorDesconto).trimmed());
        r.print(k + 1, 62, QStringLiteral("Valor Pago: ") + report::TextReport::formatMask(QStringLiteral("#,##0.00"), l.o.ValorPago).trimmed());
        r.nextLine(2);
    }
    // The loop tests for space before a payment, not after it, so the closing line needs its own
    // test.
    if (r.line() > 61)
        r.newPage();
    // The text has 16 characters and the dashes 63, so the line ends at column 79 of 80.
    r.print(r.line(), 1, QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
    r.close();
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o);
}
