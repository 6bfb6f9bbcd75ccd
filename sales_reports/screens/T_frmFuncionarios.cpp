/*
 * Shows the employees of one branch in a grid and starts the work on the current one: edit, view,
 * delete, account statement, printed listing. Rows come in through carregar, which keeps the
 * branch, search text and order it was given, so recarregar can repeat the same query after a
 * change. The row actions first ask linhaAtual for a row and stop with a message when it gives -1.
 * The count comes from a separate query on the branch in the box, so it doesn't depend on the
 * search text. Database work runs inside ui::comErroMostrado, and an exception there skips the
 * remaining steps of that block.
 */
#include "sales_reports/screens/T_frmFuncionarios.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensFuncionarios.h"
#include "sales_reports/screens/T_frmFuncCadAlt.h"
#include "sales_reports/screens/T_frmFuncExt.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmFuncionarios::T_frmFuncionarios(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmFuncionarios"));
    setWindowTitle(QStringLiteral("Funcionários"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Manutenção de Funcionários"), this));
    raiz->addWidget(new QLabel(QStringLiteral("Selecione uma filial :"), this));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // The box is editable, and without NoInsert, pressing Enter on typed text would add it to the
    // branch list as an item.
    cboFilial->setInsertPolicy(QComboBox::NoInsert);
    cboFilial->setMinimumWidth(280);
    cboFilial->setEditText(glb_filial);
    raiz->addWidget(cboFilial, 0, Qt::AlignLeft);

    auto* grupo = new QGroupBox(QStringLiteral("Lista dos funcionários"), this);
    auto* lg = new QVBoxLayout(grupo);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar por nome :"), grupo));
    txtBusca = ui::Form::campoNomeado(grupo, "txtBusca", 40);
    busca->addWidget(txtBusca, 1);
    lblContador = new QLabel(QStringLiteral("0 funcionários cadastrados."), grupo);
    lblContador->setObjectName(QStringLiteral("lblContador"));
    busca->addWidget(lblContador);
    lg->addLayout(busca);
    DBGrid1 = new QTableView(grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("funcao"), QStringLiteral("Função")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista_);
    DBGrid1->setColumnWidth(0, 320);
    DBGrid1->setColumnWidth(1, 200);
    DBGrid1->setMinimumHeight(260);
    lg->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    btCad = ui::Form::botaoNomeado(grupo, "btCad", QStringLiteral("&Cadastrar"));
    btAlt = ui::Form::botaoNomeado(grupo, "btAlt", QStringLiteral("&Alterar"));
    btVis = ui::Form::botaoNomeado(grupo, "btVis", QStringLiteral("&Visualizar"));
    btExc = ui::Form::botaoNomeado(grupo, "btExc", QStringLiteral("&Excluir"));
    btMov = ui::Form::botaoNomeado(grupo, "btMov", QStringLiteral("&Movimentação"));
    btImp = ui::Form::botaoNomeado(grupo, "btImp", QStringLiteral("Im&primir"));
    btsair = ui::Form::botaoNomeado(grupo, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btCad, btAlt, btVis, btExc, btMov, btImp, btsair})
        botoes->addWidget(b);
    lg->addLayout(botoes);
    raiz->addWidget(grupo);
    resize(680, 520);

    // The filter lets eventFilter see the box gain focus, which is when its branch list is filled.
    cboFilial->installEventFilter(this);
    // The branch box is upper case.
    ui::campoMaiusculo(cboFilial->lineEdit());
    // activated comes from a choice by the user, not from setEditText, so writing the branch into
    // the box from code doesn't reload the grid.
    connect(cboFilial, &QComboBox::activated, this, [this] { ui::comErroMostrado([&] { cboFilialSelect(); }); });
    // textEdited is emitted for typing but not for clear(), so cboFilialSelect can empty the
    // search box without a second query. textChanged would cause one.
    connect(txtBusca, &QLineEdit::textEdited, this, [this] { ui::comErroMostrado([&] { txtBuscaChange(); }); });
    connect(btCad, &QPushButton::clicked, this, &T_frmFuncionarios::btCadClick);
    connect(btAlt, &QPushButton::clicked, this, &T_frmFuncionarios::btAltClick);
    connect(btVis, &QPushButton::clicked, this, &T_frmFuncionarios::btVisClick);
    connect(btExc, &QPushButton::clicked, this, &T_frmFuncionarios::btExcClick);
    connect(btMov, &QPushButton::clicked, this, &T_frmFuncionarios::btMovClick);
    connect(btImp, &QPushButton::clicked, this, &T_frmFuncionarios::btImpClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmFuncionarios::primeiraExibicao()
{
    FormShow();
}

void T_frmFuncionarios::FormShow()
{
    // The branch text is set before contar_func because the count reads its branch from the box,
    // not from glb_filial.
    ui::comErroMostrado([&] {
        carregar(glb_filial, QString(), false);
        cboFilial->setEditText(glb_filial);
        contar_func();
    });
}

bool T_frmFuncionarios::eventFilter(QObject* watched, QEvent* event)
{
    // isVisible keeps the branch query from running for focus given before the window is on
    // screen. The event still goes on to the base class, so the box handles its focus as usual.
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible())
        ui::comErroMostrado([&] { cboFilialEnter(); });
    return ui::Form::eventFilter(watched, event);
}

QString T_frmFuncionarios::filial() const
{
    // The code is the first five characters of the text: "00001 MATRIZ" gives "00001". Shorter
    // text comes back whole, and an empty box gives an empty code.
    return cboFilial->currentText().left(5);
}

int T_frmFuncionarios::linhaAtual() const
{
    // Without a current index the grid gives row -1, and the first employee is taken instead. With
    // 3 rows, index 2 gives 2 and no index gives 0. The result is -1 only for an empty list, so
    // callers need just that one test.
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 && r < lista_.recordCount() ? r : (lista_.isEmpty() ? -1 : 0);
}

void T_frmFuncionarios::carregar(const QString& f, const QString& busca, bool porNome)
{
    // recarregar passes these same members by reference, so here they may be assigned to
    // themselves, which leaves a QString unchanged. Moving or clearing them before the query would
    // also empty f and busca.
    filialLista_ = f;
    buscaLista_ = busca;
    porNome_ = porNome;
    lista_ = funcionarios::lista(_dm11().ConnecDm11, f, busca, porNome);
    modelo_->setDataSet(lista_);
    // The first row becomes current after each load that finds someone. Callers that want another
    // row must select it afterwards, as abrirFormulario does.
    if (!lista_.isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
}

void T_frmFuncionarios::recarregar()
{
    // Repeats the stored query instead of reading the boxes, whose text may have been edited since
    // the grid was filled.
    ui::comErroMostrado([&] { carregar(filialLista_, buscaLista_, porNome_); });
}

void T_frmFuncionarios::cboFilialEnter()
{
    comissao::preencherFiliais(cboFilial);
}

void T_frmFuncionarios::cboFilialSelect()
{
    // A new branch starts without a search, so the query gets an empty text and the box is cleared
    // to match. Focus then moves to the search box, ready for typing.
    carregar(filial(), QString(), true);
    txtBusca->clear();
    txtBusca->setFocus();
    contar_func();
}

void T_frmFuncionarios::txtBuscaChange()
{
    // Runs a query at each edit of the text. The counter is left alone because it depends on the
    // branch only.
    carregar(filial(), txtBusca->text(), true);
}

void T_frmFuncionarios::contar_func()
{
    lblContador->setText(funcionarios::textoContador(funcionarios::contar(_dm11().ConnecDm11, filial())));
}

void T_frmFuncionarios::abrirFormulario(const QString& acao)
{
    // The form lives on the stack until this method returns, so its funcionario can still be read
    // after the dialog closes. A new employee needs no current row; the other actions take a copy
    // of the one in the grid.
    T_frmFuncCadAlt f(this);
    f.acao_func = acao;
    if (acao != QLatin1String("Cadastrar")) {
        const int r = linhaAtual();
        if (r < 0) {
            mensagem = QStringLiteral("Nenhum funcionário selecionado !");
            T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
            return;
        }
        f.funcionario = funcionarios::deLinha(lista_, r);
    }
    const int r = f.showModal();
    // Viewing changes nothing, and a form that was not accepted is treated the same way, so the
    // list and its current row stay as they are.
    if (acao == QLatin1String("Visualizar") || r != QDialog::Accepted)
        return;
    recarregar();
    // The count follows the register: a new employee (or one moved to another branch) counts at once.
    ui::comErroMostrado([&] { contar_func(); });
    // The row written stays the current one when the list shows it.
    for (int i = 0; i < lista_.recordCount(); ++i)
        if (lista_.field(i, QStringLiteral("inc")).asInteger() == f.funcionario.inc)
            DBGrid1->setCurrentIndex(modelo_->index(i, 0));
}

void T_frmFuncionarios::btCadClick()
{
    abrirFormulario(QStringLiteral("Cadastrar"));
}

void T_frmFuncionarios::btAltClick()
{
    abrirFormulario(QStringLiteral("Alterar"));
}

void T_frmFuncionarios::btVisClick()
{
    abrirFormulario(QStringLiteral("Visualizar"));
}

void T_frmFuncionarios::btExcClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        mensagem = QStringLiteral("Nenhum funcionário selecionado !");
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        return;
    }
    // The key and the name are taken before the question, so the deletion uses the employee named
    // in it.
    const qint64 inc = lista_.field(r, QStringLiteral("inc")).asInteger();
    const QString nome = lista_.field(r, QStringLiteral("nome")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o funcionário '") + nome + QStringLiteral("' ?"), u'E',
                                  {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] {
        // The branch comes from the row, not from the box, whose text may have changed since the
        // load. It must be read before carregar replaces lista_, because r belongs to the old
        // rows.
        if (!funcionarios::excluir(_dm11().ConnecDm11, inc, lista_.field(r, QStringLiteral("codigofilial")).asString())) {
            mensagem = QStringLiteral("Funcionário não encontrado ! Ele pode ter sido excluído em outra estação.");
            T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
        }
        // The reload also runs when nothing was deleted, so the grid stops showing a row that
        // another station has removed.
        carregar(filialLista_, buscaLista_, porNome_);
        contar_func();
    });
}

void T_frmFuncionarios::btMovClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        mensagem = QStringLiteral("Nenhum funcionário selecionado !");
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        return;
    }
    T_frmFuncExt f(this);
    // The employee must be set before showModal, which returns only when the window closes. The
    // list is not reloaded afterwards.
    f.funcionario = funcionarios::deLinha(lista_, r);
    f.showModal();
}

void T_frmFuncionarios::btImpClick()
{
    ui::comErroMostrado([&] {
        funcionarios::CabecalhoFuncionarios h;
        h.fantasia = vendedores::fantasia(_dm().ConnecDm, glb_filial);
        h.operador = glb_operador;
        h.agora = relogio::agora();
        h.rodapeTitulo = glb_titulo;
        h.rodapeVersao = glb_versao;
        // Prints the rows in lista_ without a new query, so the search and order of the grid apply
        // to the paper too. The trade name in the heading belongs to glb_filial, while the branch
        // text comes from the box.
        comissao::visualizar(funcionarios::listagemFuncionarios(h, cboFilial->currentText(), lista_), this);
    });
}
