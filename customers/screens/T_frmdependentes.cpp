/*
 * Lists the dependants of one customer and lets the operator add, change, delete or print an
 * authorization for them; the same window also serves to pick a dependant's name. The two opening
 * functions read the list first and pass it to the form, which runs modally. One panel serves both
 * adding and changing, and the flag Cadastro, set by the button that opens it, tells btOkClick
 * which one to do. Successful additions and changes, and every deletion attempt, end in
 * recarregar.
 */
#include "customers/screens/T_frmdependentes.h"

#include "cash/ListasPeriodo.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "customers/screens/ImpressaoFidelidade.h"
#include "platform/report/Printing.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace clientes;

namespace clientes {

// The list is read before the form is built, so after a failed reading no window opens. The form
// lives on the stack, which works because showModal returns only when it is closed.
void abrirDependentes(QWidget* dono, qint64 codigoCliente, const QString& cliente)
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = dependentes(_dm().ConnecDm, codigoCliente); }))
        return;
    T_frmdependentes f(codigoCliente, cliente, d, dono);
    f.showModal();
}

// Returns the name on the current row once the window is closed. The result is an empty string
// when the reading fails, when the operator declines the question, or when the customer has no
// dependants.
QString escolherDependente(QWidget* dono, qint64 codigoCliente, const QString& cliente)
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = dependentes(_dm().ConnecDm, codigoCliente); }))
        return {};
    if (!T_frmMensagens::Mensagem(QStringLiteral("Escolher dependente ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return {};
    T_frmdependentes f(codigoCliente, cliente, d, dono);
    f.showModal();
    // The row is read while f still exists, since its grid and model go with it. How the window
    // was closed is not looked at, and linhaAtual answers row 0 when no cell is current.
    const int l = f.linhaAtual();
    return l < 0 ? QString() : f.lista().field(l, QStringLiteral("nome")).asString();
}

} // namespace clientes

T_frmdependentes::T_frmdependentes(qint64 codigoCliente, const QString& cliente, const DataSet& lista, QWidget* parent)
    : ui::Form(parent), codigo_(codigoCliente), cliente_(cliente)
{
    setObjectName(QStringLiteral("_frmdependentes"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    resize(640, 460);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Dependentes de cliente"), this);
    faixa->setStyleSheet(QStringLiteral("background:black; color:white; font-weight:bold; padding:4px;"));
    raiz->addWidget(faixa);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("nascimento"), QStringLiteral("Nasc.:")},
                         {QStringLiteral("telefone"), QStringLiteral("Tel.")},
                         {QStringLiteral("cpf"), QStringLiteral("CPF")},
                         {QStringLiteral("identidade"), QStringLiteral("RG")}});
    // The list handed in by the caller is shown first. For operators without the right
    // clicadastrar it remains the only one, as primeiraExibicao then returns before reading again.
    modelo_->setDataSet(lista);
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, modelo_->dataSet());
    raiz->addWidget(DBGrid1, 1);

    pnlEntrada = new QFrame(this);
    pnlEntrada->setObjectName(QStringLiteral("pnlEntrada"));
    auto* le = new QFormLayout(pnlEntrada);
    txtNome = new QLineEdit(pnlEntrada);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMaxLength(30);
    ui::campoMaiusculo(txtNome);
    txtCpf = new QLineEdit(pnlEntrada);
    txtCpf->setObjectName(QStringLiteral("txtCpf"));
    // The mask's separators are part of what text() returns, so btOkClick passes the CPF on with
    // its dots and slash. The telephone below works the same way with its brackets and dash.
    txtCpf->setInputMask(QStringLiteral("999.999.999/99;_"));
    txtRg = new QLineEdit(pnlEntrada);
    txtRg->setObjectName(QStringLiteral("txtRg"));
    txtRg->setMaxLength(15);
    txtTel = new QLineEdit(pnlEntrada);
    txtTel->setObjectName(QStringLiteral("txtTel"));
    txtTel->setInputMask(QStringLiteral("(999)9999-9999;_"));
    txtNascimento = new QDateEdit(pnlEntrada);
    txtNascimento->setObjectName(QStringLiteral("txtNascimento"));
    txtNascimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtNascimento->setDate(QDate(2000, 1, 1));
    cboProfissao = new QComboBox(pnlEntrada);
    cboProfissao->setObjectName(QStringLiteral("cboProfissao"));
    // Editable, so a profession missing from the list can still be typed, and setCurrentText in
    // btAlterarClick can show a stored one that is not among the items.
    cboProfissao->setEditable(true);
    txtRenda = new QLineEdit(pnlEntrada);
    txtRenda->setObjectName(QStringLiteral("txtRenda"));
    ui::Form::makeAmountField(txtRenda);
    le->addRow(QStringLiteral("Nome:"), txtNome);
    le->addRow(QStringLiteral("CPF:"), txtCpf);
    le->addRow(QStringLiteral("Rg:"), txtRg);
    le->addRow(QStringLiteral("Tel.:"), txtTel);
    le->addRow(QStringLiteral("Nascimento:"), txtNascimento);
    le->addRow(QStringLiteral("Profissão:"), cboProfissao);
    le->addRow(QStringLiteral("Renda : "), txtRenda);
    auto* lok = new QHBoxLayout;
    btOk = new QPushButton(QStringLiteral("&OK"), pnlEntrada);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlEntrada);
    lok->addWidget(btOk);
    lok->addWidget(btCancelar);
    le->addRow(lok);
    pnlEntrada->hide();
    raiz->addWidget(pnlEntrada);

    auto* lb = new QHBoxLayout;
    btNovo = new QPushButton(QStringLiteral("&Novo"), this);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btAutorizacao = new QPushButton(QStringLiteral("&Autorização"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btNovo, btAlterar, btExcluir, btAutorizacao, btFechar})
        lb->addWidget(b);
    raiz->addLayout(lb);
    connect(btNovo, &QPushButton::clicked, this, &T_frmdependentes::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmdependentes::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmdependentes::btExcluirClick);
    connect(btAutorizacao, &QPushButton::clicked, this, &T_frmdependentes::btAutorizacaoClick);
    connect(btOk, &QPushButton::clicked, this, &T_frmdependentes::btOkClick);
    connect(btCancelar, &QPushButton::clicked, pnlEntrada, &QWidget::hide);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

const DataSet& T_frmdependentes::lista() const
{
    return modelo_->dataSet();
}

// A negative answer means an empty list and nothing else; a missing current cell counts as the
// first row.
int T_frmdependentes::linhaAtual() const
{
    if (modelo_->rowCount() == 0)
        return -1;
    return std::max(0, DBGrid1->currentIndex().row());
}

// Shows a notice with a single button and keeps its text in mensagem.
void T_frmdependentes::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

void T_frmdependentes::primeiraExibicao()
{
    // Without the right the list can still be viewed and the authorization printed. The
    // professions are not loaded either, as the panel that uses them cannot be opened.
    if (!acesso::temDireito(QStringLiteral("clicadastrar"))) {
        for (QPushButton* b : {btNovo, btAlterar, btExcluir})
            b->setEnabled(false);
        return;
    }
    recarregar();
    ui::comErroMostrado([&] { cboProfissao->addItems(profissoes(_dm().ConnecDm)); });
}

// Stays on the same row number where it can: row 2 of 3 becomes row 1 once a dependant is gone. A
// failed reading leaves the former rows in place.
void T_frmdependentes::recarregar()
{
    const int l = linhaAtual();
    ui::comErroMostrado([&] { modelo_->setDataSet(dependentes(_dm().ConnecDm, codigo_)); });
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(std::clamp(l, 0, modelo_->rowCount() - 1));
}

void T_frmdependentes::btNovoClick()
{
    // Has to be set before the panel is used, because btOkClick relies on it alone to choose
    // between adding and changing.
    Cadastro = true;
    pnlEntrada->show();
    txtNome->setFocus();
}

// Copies the current row into the panel; the record itself changes only in btOkClick. An empty
// list leaves the panel as it is.
void T_frmdependentes::btAlterarClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const Dependente d = dependenteDaLinha(lista(), l);
    Cadastro = false;
    txtNome->setText(d.nome);
    txtCpf->setText(d.cpf);
    txtTel->setText(d.telefone);
    txtRg->setText(d.identidade);
    if (d.nascimento.isValid())
        txtNascimento->setDate(d.nascimento);
    cboProfissao->setCurrentText(d.profissao);
    txtRenda->setText(d.salario.format(u"##0.00"));
    pnlEntrada->show();
    txtNome->setFocus();
}

// Gathers the fields into a Dependente and then adds or changes it according to Cadastro. A new
// dependant needs no selected row, so the row is required only for a change. The panel is hidden
// before the write, and on an error the method returns without a new reading.
void T_frmdependentes::btOkClick()
{
    Dependente d;
    d.nome = txtNome->text();
    d.cpf = txtCpf->text();
    d.telefone = txtTel->text();
    d.identidade = txtRg->text();
    d.nascimento = txtNascimento->date();
    d.profissao = cboProfissao->currentText();
    d.salario = Currency::fromString(txtRenda->text());
    const int l = linhaAtual();
    if (!Cadastro && l < 0)
        return;
    pnlEntrada->hide();
    if (Cadastro) {
        if (!ui::comErroMostrado([&] { incluirDependente(_dm().ConnecDm, codigo_, cliente_, d); }))
            return;
        aviso(QStringLiteral("Cadastrado com sucesso !"), QLatin1Char('I'));
    } else {
        // The id is not on the panel; it comes from the grid's current row and tells
        // alterarDependente which record to write. It must be read before recarregar, which can
        // shift the rows.
        d.id = dependenteDaLinha(lista(), l).id;
        if (!ui::comErroMostrado([&] { alterarDependente(_dm().ConnecDm, d); }))
            return;
        aviso(QStringLiteral("Dependente alterado !"), QLatin1Char('I'));
    }
    recarregar();
}

void T_frmdependentes::btExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const Dependente d = dependenteDaLinha(lista(), l);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o dependente '") + d.nome + QStringLiteral("' ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // Only the dependant chosen, by its id (another of the same name stays).
    ui::comErroMostrado([&] { excluirDependente(_dm().ConnecDm, d.id); });
    // Runs after a failed deletion too, so the grid matches the database in both cases.
    recarregar();
}

// Builds the authorization for the selected dependant and opens it in the preview. The row number
// goes along with the whole list, so both must come from the same reading.
void T_frmdependentes::btAutorizacaoClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    impressao_fidelidade::Cabecalho cab;
    // The outcome is not tested: after an error the preview still opens, with the header texts
    // that could be read. If fantasiaDaFilial fails, the city is not read either.
    ui::comErroMostrado([&] {
        cab.fantasia = cash::fantasiaDaFilial(_dm().ConnecDm, glb_filial);
        cab.cidade = _dm()
                         .ConnecDm
                         .scalar(QStringLiteral("select cidade from filiais where codigofilial = :f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
    });
    cab.operador = glb_operador;
    // The header carries two times side by side: the date held in glb_data and the current moment
    // from relogio.
    cab.dataTrabalho = glb_data;
    cab.agora = relogio::agora();
    const report::TextReport r = impressao_fidelidade::autorizacaoDependente(codigo_, cliente_, lista(), l, cab);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Autorização de dependente"), this);
}
