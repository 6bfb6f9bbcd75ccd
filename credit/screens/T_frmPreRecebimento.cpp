/*
 * Registers amounts received in advance from customers, with cash and cheque parts, and prints a
 * receipt which states that no instalment is settled by it. The grid shows a list held in lista_,
 * and the panel edits one record, identified by id_. The operations other than printing and
 * searching pass through liberado, which accepts the manager right or asks for a release.
 * Confirming the panel goes through validarPainel, a question and the write, after which
 * listarPendentes reloads the grid. The session taken at construction supplies the date, branch
 * and operator.
 */
#include "credit/screens/T_frmPreRecebimento.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "customers/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using credito::prerecebimento::PreRecebimento;
namespace pre = credito::prerecebimento;

namespace {

// Formats without thousands grouping, because the result goes into edit fields that
// ui::valorDoCampo later reads back as numbers.
QString dinheiroPre(Currency v)
{
    return v.format(u"##0.00");
}

// Tells whether the text is a whole number that fits in 64 bits. "123" passes, "12a" does not, and
// a run of digits too long for qint64 fails as well, so txtNomeClienteExit treats it as a name.
bool ehInteiro(const QString& t)
{
    bool ok = false;
    t.toLongLong(&ok);
    return ok && !t.isEmpty();
}

} // namespace

T_frmPreRecebimento::T_frmPreRecebimento(QWidget* owner) : ui::Form(owner), sessao_(sessaoAtual())
{
    setObjectName(QStringLiteral("T_frmPreRecebimento"));
    setWindowTitle(QStringLiteral("Pré - Recebimento "));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Pré Recebimento - Não comprova baixa nas parcelas"), this));
    auto botao = [](const char* nome, const QString& legenda, QWidget* pai) {
        auto* b = new QPushButton(legenda, pai);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog Qt would otherwise let Enter press one of these buttons; here Enter must not
        // start an operation by itself.
        b->setAutoDefault(false);
        return b;
    };
    auto edit = [](const char* nome, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar por"), this));
    rgPesquisa = new QButtonGroup(this);
    auto* porNome = new QRadioButton(QStringLiteral("Nome"), this);
    auto* porData = new QRadioButton(QStringLiteral("Data"), this);
    porNome->setObjectName(QStringLiteral("rgPesquisaNome"));
    porData->setObjectName(QStringLiteral("rgPesquisaData"));
    // The ids matter: 1 means search by date, and both rgPesquisaClick and btnPesquisarClick
    // compare against it.
    rgPesquisa->addButton(porNome, 0);
    rgPesquisa->addButton(porData, 1);
    porNome->setChecked(true);
    busca->addWidget(porNome);
    busca->addWidget(porData);
    lblPesquisar = new QLabel(QStringLiteral("Pesquisar"), this);
    busca->addWidget(lblPesquisar);
    txtPesquisa = edit("txtPesquisa", this);
    busca->addWidget(txtPesquisa);
    dtInicial = new QDateEdit(this);
    dtFinal = new QDateEdit(this);
    // The search starts by name, so the date fields begin hidden; rgPesquisaClick runs only on a
    // click and would not hide them at the start.
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->hide();
    }
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    busca->addWidget(dtInicial);
    busca->addWidget(dtFinal);
    btnPesquisar = botao("btnPesquisar", QStringLiteral("OK"), this);
    busca->addWidget(btnPesquisar);
    raiz->addLayout(busca);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->hide();
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    const QString m = QStringLiteral("##0.00");
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("dinheiro"), QStringLiteral("Dinheiro"), m, dir},
                         {QStringLiteral("cheque"), QStringLiteral("Cheque"), m, dir},
                         {QStringLiteral("totalrecebido"), QStringLiteral("Total Recebido"), m, dir},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("processado"), QStringLiteral("processado")}});
    DBGrid1->setModel(modelo_);
    raiz->addWidget(DBGrid1, 1);

    pnlCadastro = new QGroupBox(QStringLiteral("Pré Recebimento - Inclusão / Alteração"), this);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    auto* g = new QGridLayout(pnlCadastro);
    txtNomeCliente = edit("txtNomeCliente", pnlCadastro);
    txtNomeCliente->setMaxLength(50);
    lblCodigo = new QLabel(pnlCadastro);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    txtData = edit("txtData", pnlCadastro);
    txtData->setInputMask(QStringLiteral("99/99/9999"));
    txtDinheiro = edit("txtDinheiro", pnlCadastro);
    txtCheque = edit("txtCheque", pnlCadastro);
    txtTotalRecebido = edit("txtTotalRecebido", pnlCadastro);
    // The total is derived from cash and cheque by txtChequeExit, so it can neither be typed nor
    // reached with Tab.
    txtTotalRecebido->setReadOnly(true);
    txtTotalRecebido->setFocusPolicy(Qt::NoFocus);
    txtObservacao = new QPlainTextEdit(pnlCadastro);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    txtObservacao->setTabChangesFocus(true);
    // This hidden field carries the record's operator through an edit: btnAlterarClick fills it
    // and doPainel reads it back.
    txtOperador = edit("txtOperador", pnlCadastro);
    txtOperador->hide();
    btnInserirCad = botao("btnInserirCad", QStringLiteral("Ok"), pnlCadastro);
    btnAlterarCad = botao("btnAlterarCad", QStringLiteral("Alterar"), pnlCadastro);
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancela"), pnlCadastro);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), pnlCadastro), 0, 0);
    g->addWidget(txtNomeCliente, 0, 1);
    g->addWidget(lblCodigo, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data"), pnlCadastro), 1, 0);
    g->addWidget(txtData, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Dinheiro"), pnlCadastro), 2, 0);
    g->addWidget(txtDinheiro, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Cheque"), pnlCadastro), 3, 0);
    g->addWidget(txtCheque, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Total Recebido"), pnlCadastro), 4, 0);
    g->addWidget(txtTotalRecebido, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Observação"), pnlCadastro), 5, 0);
    g->addWidget(txtObservacao, 5, 1, 1, 2);
    auto* bc = new QHBoxLayout;
    for (QPushButton* b : {btnInserirCad, btnAlterarCad, btnCancelar})
        bc->addWidget(b);
    g->addLayout(bc, 6, 1, 1, 2);
    pnlCadastro->hide();
    raiz->addWidget(pnlCadastro);
    ui::campoNumerico(txtDinheiro, ui::TipoNumero::Decimal);
    ui::campoNumerico(txtCheque, ui::TipoNumero::Decimal);

    auto* botoes = new QHBoxLayout;
    btnIncluir = botao("btnIncluir", QStringLiteral("Incluir"), this);
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar"), this);
    btnExcluir = botao("btnExcluir", QStringLiteral("Excluir"), this);
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir Recibo"), this);
    btnProcessado = botao("btnProcessado", QStringLiteral("&Marcar Processado"), this);
    btnSair = botao("btnSair", QStringLiteral("Sair"), this);
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir, btnImprimir, btnProcessado, btnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(rgPesquisa, &QButtonGroup::idClicked, this, [this] { rgPesquisaClick(); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnProcessado, &QPushButton::clicked, this, [this] { btnProcessadoClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(btnInserirCad, &QPushButton::clicked, this, [this] { btnInserirCadClick(); });
    connect(btnAlterarCad, &QPushButton::clicked, this, [this] { btnAlterarCadClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // These three fields react in eventFilter: the customer and cheque fields when they lose the
    // focus, the search field when Enter is pressed.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNomeCliente, txtCheque, txtPesquisa})
        w->installEventFilter(this);
    resize(900, 560);
}

// Keeps lista_ and the model on the same data and selects the first row. The other methods use the
// grid row as an index into lista_, so a new list should be shown only through here.
void T_frmPreRecebimento::mostrar(const DataSet& ds)
{
    lista_ = ds;
    modelo_->setDataSet(lista_);
    if (lista_.recordCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
}

// Reloads the pending records. It runs after each successful write, so a search result on display
// gives way to the pending list; if the query fails, the previous list stays.
void T_frmPreRecebimento::listarPendentes()
{
    DataSet ds;
    if (ui::comErroMostrado([&] { ds = pre::pendentes(_dm13().ConnecDm13); }))
        mostrar(ds);
}

// Gives the selected row, or -1 when there is no selection or the row is outside lista_, as
// happens with an empty list.
int T_frmPreRecebimento::linhaAtual() const
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    return r >= 0 && r < lista_.recordCount() ? r : -1;
}

void T_frmPreRecebimento::FormShow()
{
    dtInicial->setDate(sessao_.data);
    dtFinal->setDate(sessao_.data);
    listarPendentes();
    DBGrid1->setFocus();
}

// Shows either the two dates or the text box with its label, according to the chosen kind of
// search. It does not run the search.
void T_frmPreRecebimento::rgPesquisaClick()
{
    const bool porData = rgPesquisa->checkedId() == 1;
    dtInicial->setVisible(porData);
    dtFinal->setVisible(porData);
    txtPesquisa->setVisible(!porData);
    lblPesquisar->setVisible(!porData);
}

void T_frmPreRecebimento::btnPesquisarClick()
{
    DataSet ds;
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = _dm13().ConnecDm13;
        ds = rgPesquisa->checkedId() == 1 ? pre::porData(c, dtInicial->date(), dtFinal->date())
                                          : pre::porNome(c, txtPesquisa->text().trimmed().toUpper());
    });
    if (ok)
        mostrar(ds);
}

// Lets a user with the manager right through at once; for anybody else it asks for a release and
// returns its outcome. The request names the customer of the selected row, or code "0" and an
// empty name when no row is selected. Callers must stop on false.
bool T_frmPreRecebimento::liberado(const QString& operacao)
{
    if (acesso::temDireito(QStringLiteral("gerente")))
        return true;
    acesso::PedidoRemoto p;
    p.cliente = true;
    const int r = linhaAtual();
    p.codCli = r >= 0 ? lista_.field(r, QStringLiteral("codigo")).asString() : QStringLiteral("0");
    p.descCli = r >= 0 ? lista_.field(r, QStringLiteral("nome")).asString() : QString();
    return acesso::pedirLiberacao(QStringLiteral("gerente"), operacao, p);
}

// Empties the panel and sets id_ to 0, which marks that no existing record is being edited. An
// insert has to start from here, or it would inherit the customer code, operator and id of the
// last record shown.
void T_frmPreRecebimento::limparPainel()
{
    id_ = 0;
    lblCodigo->clear();
    for (QLineEdit* e : {txtNomeCliente, txtData, txtDinheiro, txtCheque, txtTotalRecebido, txtOperador})
        e->clear();
    txtObservacao->clear();
}

void T_frmPreRecebimento::btnIncluirClick()
{
    // The release comes first, so a refusal leaves the panel as it was.
    if (!liberado(QStringLiteral("Incluir pré-recebimento")))
        return;
    limparPainel();
    txtData->setText(sessao_.data.toString(QStringLiteral("dd/MM/yyyy")));
    btnInserirCad->show();
    btnAlterarCad->hide();
    pnlCadastro->show();
    txtNomeCliente->setFocus();
}

void T_frmPreRecebimento::btnAlterarClick()
{
    const int r = linhaAtual();
    // The row is tested before liberado, so no release is requested when there is nothing to
    // change.
    if (r < 0 || !liberado(QStringLiteral("Alterar pré-recebimento")))
        return;
    const PreRecebimento p = pre::daLinha(lista_, r);
    // The id is saved here because the grid stays enabled while the panel is open. Moving the
    // selection afterwards does not redirect the change to another record.
    id_ = p.id;
    lblCodigo->setText(QString::number(p.codigo));
    txtNomeCliente->setText(p.nome);
    txtData->setText(p.data.toString(QStringLiteral("dd/MM/yyyy")));
    txtDinheiro->setText(dinheiroPre(p.dinheiro));
    txtCheque->setText(dinheiroPre(p.cheque));
    txtTotalRecebido->setText(dinheiroPre(p.total()));
    txtObservacao->setPlainText(p.observacao);
    txtOperador->setText(p.operador);
    btnInserirCad->hide();
    btnAlterarCad->show();
    pnlCadastro->show();
    txtNomeCliente->setFocus();
}

// Builds a record from the panel without checking it; validarPainel and the two confirming methods
// all read the fields through here. The total field is not read, since the record computes its
// total from cash and cheque.
PreRecebimento T_frmPreRecebimento::doPainel() const
{
    PreRecebimento p;
    p.id = id_;
    // The label holds the code of the chosen customer; when it is empty the conversion gives 0.
    p.codigo = lblCodigo->text().toLongLong();
    p.nome = txtNomeCliente->text().trimmed().toUpper();
    // An incomplete or impossible date, such as 31/02, becomes an invalid QDate and reaches
    // pre::validar in that state.
    p.data = QDate::fromString(txtData->text(), QStringLiteral("dd/MM/yyyy"));
    p.dinheiro = ui::valorDoCampo(txtDinheiro);
    p.cheque = ui::valorDoCampo(txtCheque);
    p.observacao = txtObservacao->toPlainText();
    p.operador = txtOperador->text();
    return p;
}

// Checks the panel against the rules and the session date. Each error gets its own message, and
// the focus ends on the field of the last one. True means that there was no error.
bool T_frmPreRecebimento::validarPainel()
{
    const auto erros = pre::validar(doPainel(), sessao_.data);
    for (const pre::Erro& e : erros) {
        T_frmMensagens::Mensagem(e.mensagem, QLatin1Char('E'), {mbOk});
        (e.campo == pre::Campo::Cliente ? static_cast<QWidget*>(txtNomeCliente)
         : e.campo == pre::Campo::Valor ? static_cast<QWidget*>(txtDinheiro)
                                        : static_cast<QWidget*>(txtData))
            ->setFocus();
    }
    return erros.isEmpty();
}

void T_frmPreRecebimento::btnInserirCadClick()
{
    // The total is recomputed first because only leaving the cheque field refreshes it; after a
    // change to the cash amount alone it would still show the old sum while the user confirms.
    txtChequeExit();
    if (!validarPainel() ||
        !T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    PreRecebimento p = doPainel();
    // The new id is put into p, so the receipt below is printed from the complete record. On
    // failure the panel stays open with the typed data.
    if (!ui::comErroMostrado([&] { p.id = pre::incluir(_dm13().ConnecDm13, sessao_, p); }))
        return;
    listarPendentes();
    // The session's operator is passed because the panel's operator field is empty during an
    // insert.
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir recibo?"), QLatin1Char('Q'), {mbSim, mbNao}))
        imprimir(p, sessao_.operador);
    pnlCadastro->hide();
    DBGrid1->setFocus();
}

void T_frmPreRecebimento::btnAlterarCadClick()
{
    // Refreshes the displayed total before the user is asked to confirm, as in the insert.
    txtChequeExit();
    if (!validarPainel() ||
        !T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The record carries the id saved by btnAlterarClick, so the write does not depend on the
    // current row.
    const PreRecebimento p = doPainel();
    if (!ui::comErroMostrado([&] { pre::alterar(_dm13().ConnecDm13, sessao_, p); }))
        return;
    pnlCadastro->hide();
    listarPendentes();
    DBGrid1->setFocus();
}

void T_frmPreRecebimento::btnCancelarClick()
{
    pnlCadastro->hide();
    DBGrid1->setFocus();
}

void T_frmPreRecebimento::btnExcluirClick()
{
    const int r = linhaAtual();
    if (r < 0 || !liberado(QStringLiteral("Excluir pré-recebimento")))
        return;
    // The record is taken from the list before the question, so the name shown and the id removed
    // belong to the same row.
    const PreRecebimento p = pre::daLinha(lista_, r);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o pre recebimento de, ") + p.nome + QStringLiteral("?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    if (!ui::comErroMostrado([&] { pre::excluir(_dm13().ConnecDm13, p.id); }))
        return;
    // The panel may be open on the record just removed; clearing and hiding it prevents a later
    // confirmation from writing to an id that is gone.
    limparPainel();
    pnlCadastro->hide();
    listarPendentes();
}

void T_frmPreRecebimento::btnProcessadoClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    // The global is reset before the release because liberado returns at once for a user with the
    // manager right. Without this line, the operator of an earlier release could be recorded as
    // the one who processed this record.
    glb_operadorLiberacao = glb_operador;
    if (!liberado(QStringLiteral("Processar pré-recebimento")))
        return;
    const PreRecebimento p = pre::daLinha(lista_, r);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Registro dado baixa nas parcelas e incluído no caixa, ") + p.nome +
                                      QStringLiteral("?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // marcado separates two outcomes that raise no error: the record was marked now, or it had
    // been processed before. The list is reloaded in both cases.
    bool marcado = false;
    if (!ui::comErroMostrado([&] { marcado = pre::marcarProcessado(_dm13().ConnecDm13, p.id, glb_operadorLiberacao); }))
        return;
    // One already processed keeps the operator who processed it.
    if (!marcado)
        T_frmMensagens::Mensagem(QStringLiteral("Pré-recebimento já foi processado !"), QLatin1Char('I'), {mbOk});
    listarPendentes();
}

void T_frmPreRecebimento::btnImprimirClick()
{
    const int r = linhaAtual();
    const PreRecebimento p = pre::daLinha(lista_, r);
    // A receipt printed from the list names the operator stored in the record, not the one now in
    // the session.
    imprimir(p, p.operador);
}

// Lays out the receipt as plain text lines: company data, titles, wrapped body, remark, then date
// and signature. The position of the first two entries matters, because imprimir prints them in
// bold.
QStringList T_frmPreRecebimento::linhasRecibo(const pre::DadosRecibo& d)
{
    QStringList l{d.fantasia,
                  d.razao,
                  d.endereco,
                  d.telefone,
                  d.cnpj,
                  QString(),
                  QStringLiteral("R E C I B O"),
                  QStringLiteral("Pré Recebimento - Não comprova baixa nas parcelas"),
                  QString()};
    // The text wrapped at the words into lines of the sheet's width.
    QString linha;
    for (const QString& palavra : d.textoRecibo.split(QLatin1Char(' '))) {
        // The 1 stands for the space before the word. With 70 characters in the line, a word of 5
        // makes 76 and stays, while one of 6 makes 77 and starts a new line. A word longer than 76
        // is not split and gets a line of its own.
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > 76) {
            l << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    // The loop stores a line only when the next word does not fit, so the last one still has to be
    // added.
    if (!linha.isEmpty())
        l << linha;
    l << QString();
    // The remark keeps its own line breaks. Blank lines are dropped, and lines over 76 characters
    // are cut, not wrapped.
    for (const QString& o : d.textoObservacao.split(QLatin1Char('\n')))
        if (!o.trimmed().isEmpty())
            l << o.left(76);
    l << QString() << d.data << QString() << QStringLiteral("______________________________")
      << QStringLiteral("Operador: ") + d.operador;
    return l;
}

// Collects the receipt data for the session's branch, prints the lines into a text report and
// opens the preview. The operator is a separate argument because a new record and one taken from
// the list get it from different places. If the data cannot be read, no preview opens.
void T_frmPreRecebimento::imprimir(const PreRecebimento& p, const QString& operador)
{
    pre::DadosRecibo d;
    if (!ui::comErroMostrado([&] { d = pre::dadosRecibo(_dm13().ConnecDm13, sessao_.filial, p, operador); }))
        return;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Recibo de pré-recebimento"));
    r.open();
    int n = 2;
    for (const QString& t : linhasRecibo(d)) {
        const int linha = n++;
        r.print(linha, 3, t, linha <= 3 ? report::Bold : report::Normal); // the first two lines in bold
    }
    r.close();
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de impressão"), this);
}

// Turns what was typed into a customer chosen from the register. A whole number is searched as a
// code and anything else as a name, with a limit of 10 or 20 respectively. An empty field is
// ignored, and when nobody is chosen the typed text and the code label stay as they are.
void T_frmPreRecebimento::txtNomeClienteExit()
{
    const QString t = txtNomeCliente->text().trimmed();
    if (t.isEmpty())
        return;
    clientes::PreCarga carga;
    carga.tipo = ehInteiro(t) ? clientes::PreCarga::Codigo : clientes::PreCarga::Nome;
    carga.valor = t;
    carga.limite = ehInteiro(t) ? 10 : 20;
    clientes::ClienteEscolhido r;
    // The customer search is a service that may not be installed; its message is then shown and
    // the typed name is kept.
    try {
        r = clientes::servicos().escolherCliente(this, carga);
    } catch (const servico::NaoInstalado& e) {
        T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
        return;
    }
    if (r.vazio())
        return;
    txtNomeCliente->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
    lblCodigo->setText(r.cliente.field(0, QStringLiteral("codigo")).asString());
}

// Shows the sum of cash and cheque in the read-only total: 100 in cash and 50 in cheque give 150
// with two decimals. It only refreshes the display; the amounts written come from the two fields.
void T_frmPreRecebimento::txtChequeExit()
{
    txtTotalRecebido->setText(dinheiroPre(ui::valorDoCampo(txtDinheiro) + ui::valorDoCampo(txtCheque)));
}

// Adds the Enter key to the search box and exit actions to the customer and cheque fields. Enter
// is consumed after the search, so it goes no further; a loss of focus is still passed on to the
// base class, which lets the field finish its own handling.
bool T_frmPreRecebimento::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPesquisa && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnPesquisarClick();
            return true;
        }
    }
    // saindo_ blocks re-entry: the customer search and its messages can move the focus and cause
    // another FocusOut while the first is still being handled. The exit actions are also skipped
    // when the panel is not visible.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !saindo_ && pnlCadastro->isVisible()) {
        saindo_ = true;
        // Going from the customer field to the cancel button must not open the customer search,
        // since the user is giving up the edit.
        if (watched == txtNomeCliente && QApplication::focusWidget() != btnCancelar)
            txtNomeClienteExit();
        else if (watched == txtCheque)
            txtChequeExit();
        saindo_ = false;
    }
    return ui::Form::eventFilter(watched, event);
}

namespace credito {

// Entry point for callers that do not need the form's class. The form lives on the stack, so it is
// destroyed when showModal returns.
void abrirPreRecebimento(QWidget* dono)
{
    T_frmPreRecebimento f(dono);
    f.showModal();
}

} // namespace credito
