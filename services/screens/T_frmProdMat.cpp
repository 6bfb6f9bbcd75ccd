/*
 * Shows the raw materials of one branch in a grid and lets the operator search, register, edit,
 * delete, print and correct them. The loaded rows live in materias_, which listar or a search
 * replaces as a whole and hands to the grid model. The actions on a row take its index from
 * linhaAtual and read it from materias_, so grid and data set must hold the same rows in the same
 * order. Edit, delete and correction then reload the branch kept in filialListada_. The same
 * window serves as a picker: after it closes, escolhida gives the current row.
 */
#include "services/screens/T_frmProdMat.h"

#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ListasFiltro.h"
#include "services/MateriaPrima.h"
#include "services/screens/FabricaTelas.h"
#include "services/screens/ImpressaoFabrica.h"
#include "services/screens/T_frmProdMatCad.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace fabrica;

// Builds the widgets and connects the signals but reads no data. The queries wait for
// primeiraExibicao, so a form that is built and not shown costs no database access.
T_frmProdMat::T_frmProdMat(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmProdMat"));
    setWindowTitle(QStringLiteral("Estoque Matéria Prima"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Estoque Matéria Prima"), this));
    lblUso = new QLabel(QStringLiteral("Este cadastro guarda o estoque da matéria prima recebida (\"Entrada de Matéria "
                                       "Prima\"). As composições e a produção usam outro cadastro: os produtos do Tipo "
                                       "\"2 - Mat Prima\" do cadastro de produtos (\"1 - Arquivos\" > \"1 - Estoque\" "
                                       "> \"1 - Produtos\")."),
                        this);
    lblUso->setObjectName(QStringLiteral("lblUso"));
    lblUso->setWordWrap(true);
    raiz->addWidget(lblUso);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setMinimumWidth(220);
    topo->addWidget(cbofilial);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar por"), this));
    rbdescricao = new QRadioButton(QStringLiteral("Descrição"), this);
    rbdescricao->setObjectName(QStringLiteral("rbdescricao"));
    rbdescricao->setChecked(true);
    rbcodigo = new QRadioButton(QStringLiteral("Código"), this);
    rbcodigo->setObjectName(QStringLiteral("rbcodigo"));
    // The group makes the two radio buttons exclude each other, so reading rbcodigo alone tells
    // which search is meant.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbdescricao);
    grupo->addButton(rbcodigo);
    topo->addWidget(rbdescricao);
    topo->addWidget(rbcodigo);
    topo->addWidget(new QLabel(QStringLiteral("Digite :"), this));
    txtpesquisa = ui::Form::campoNomeado(this, "txtpesquisa", 50);
    topo->addWidget(txtpesquisa, 1);
    btmostrartodos = botaoFabrica(this, "btmostrartodos", QStringLiteral("Mostrar Todos"), topo);
    raiz->addLayout(topo);

    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1 = gradeFabrica(this, "DBGrid1");
    modelo_ = new DataSetModel(this);
    // The field names must match the columns of the data set listarMaterias and pesquisarMaterias
    // return, since one model shows both results.
    modelo_->setColumns({C{QStringLiteral("codigo"), QStringLiteral("Código")},
                         C{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         C{QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), dir},
                         C{QStringLiteral("unidade"), QStringLiteral("Unid.")},
                         C{QStringLiteral("custo"), QStringLiteral("Custo R$"), QStringLiteral("##0.00000"), dir},
                         C{QStringLiteral("custototal"), QStringLiteral("Custo Total R$"), QStringLiteral("##0.00"),
                           dir}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, materias_);
    // Column 1 is the description, by its place in the setColumns list; inserting a column before
    // it means changing this index.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);
    lblquantidade = new QLabel(this);
    lblquantidade->setObjectName(QStringLiteral("lblquantidade"));
    raiz->addWidget(lblquantidade);

    pnlacerto = new QFrame(this);
    pnlacerto->setObjectName(QStringLiteral("pnlacerto"));
    pnlacerto->setFrameShape(QFrame::StyledPanel);
    auto* la = new QGridLayout(pnlacerto);
    la->addWidget(new QLabel(QStringLiteral("Acerto "), pnlacerto), 0, 0);
    la->addWidget(new QLabel(QStringLiteral("Produto :"), pnlacerto), 1, 0);
    lblproduto = new QLabel(pnlacerto);
    lblproduto->setObjectName(QStringLiteral("lblproduto"));
    la->addWidget(lblproduto, 1, 1, 1, 3);
    la->addWidget(new QLabel(QStringLiteral("Qtd. Atual:"), pnlacerto), 2, 0);
    txtqtdatual = ui::Form::valorNomeado(pnlacerto, "txtqtdatual");
    la->addWidget(txtqtdatual, 2, 1);
    la->addWidget(new QLabel(QStringLiteral("Obs.:"), pnlacerto), 3, 0);
    txtobs = ui::Form::campoNomeado(pnlacerto, "txtobs", 200);
    la->addWidget(txtobs, 3, 1, 1, 3);
    auto* lb = new QHBoxLayout;
    btok = botaoFabrica(pnlacerto, "btok", QStringLiteral("&OK"), lb);
    btcancelar = botaoFabrica(pnlacerto, "btcancelar", QStringLiteral("&Cancelar"), lb);
    la->addLayout(lb, 4, 1, 1, 3);
    raiz->addWidget(pnlacerto);
    // The correction panel stays hidden until btacertoClick fills and shows it.
    pnlacerto->hide();

    auto* baixo = new QHBoxLayout;
    btcadastrar = botaoFabrica(this, "btcadastrar", QStringLiteral("&Cadastrar"), baixo);
    btalterar = botaoFabrica(this, "btalterar", QStringLiteral("&Alterar"), baixo);
    btexcluir = botaoFabrica(this, "btexcluir", QStringLiteral("&Excluir"), baixo);
    btimprimir = botaoFabrica(this, "btimprimir", QStringLiteral("&Imprimir"), baixo);
    btacerto = botaoFabrica(this, "btacerto", QStringLiteral("&Acerto"), baixo);
    baixo->addStretch();
    btfechar = botaoFabrica(this, "btfechar", QStringLiteral("&Fechar"), baixo);
    raiz->addLayout(baixo);

    // The tab order must be built after the widgets exist. The 16 entries give 15 links, each from
    // one widget to the next, and the panel's fields keep their place between the grid and the
    // lower buttons even while hidden.
    QWidget* ordem[] = {cbofilial, rbdescricao, rbcodigo, txtpesquisa, btmostrartodos, DBGrid1, txtqtdatual, txtobs,
                        btok, btcancelar, btcadastrar, btalterar, btexcluir, btimprimir, btacerto, btfechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // The activated signal comes only from a choice by the operator, not from setCurrentIndex, so
    // selecting the initial branch in primeiraExibicao does not run the query a second time.
    connect(cbofilial, &QComboBox::activated, this, [this] { listar(filialEscolhida()); });
    // This button lists glb_filial whatever the branch box shows, and also brings back the whole
    // list after a search.
    connect(btmostrartodos, &QPushButton::clicked, this, [this] { listar(glb_filial); });
    // The textEdited signal reacts to typing only; a setText from code would not start a search.
    connect(txtpesquisa, &QLineEdit::textEdited, this, &T_frmProdMat::txtpesquisaChange);
    connect(btcadastrar, &QPushButton::clicked, this, &T_frmProdMat::btcadastrarClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmProdMat::btalterarClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmProdMat::btexcluirClick);
    connect(btimprimir, &QPushButton::clicked, this, &T_frmProdMat::btimprimirClick);
    connect(btacerto, &QPushButton::clicked, this, &T_frmProdMat::btacertoClick);
    connect(btok, &QPushButton::clicked, this, &T_frmProdMat::btokClick);
    // Cancelling writes nothing. The typed values may stay in the hidden panel because
    // btacertoClick resets them before it is shown again.
    connect(btcancelar, &QPushButton::clicked, this, [this] {
        pnlacerto->hide();
        DBGrid1->setFocus();
    });
    connect(btfechar, &QPushButton::clicked, this, &QDialog::accept);
    // Double click and the close button both end with Accepted, so the result code does not tell a
    // pick from a plain close; the caller goes by escolhida.
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    resize(900, 560);
}

// Fills the branch box, selects the operator's branch and loads its list. A failure while reading
// the branches is shown and the listing still goes on, because listar takes glb_filial and not the
// text of the box.
void T_frmProdMat::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        cbofilial->addItems(produtos::filiaisDoOperador(conexaoMaterias(), glb_operador, glb_filial));
    });
    // Matching by prefix finds an entry that carries more text after the branch code.
    const int i = cbofilial->findText(glb_filial, Qt::MatchStartsWith);
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
    else
        cbofilial->setEditText(glb_filial);
    listar(glb_filial);
}

// Reduces the box's text to a branch through filialDoTexto and falls back to glb_filial when
// nothing comes out, so a box without a choice still leads to a branch.
QString T_frmProdMat::filialEscolhida() const
{
    const QString f = filialDoTexto(cbofilial->currentText());
    return f.isEmpty() ? glb_filial : f;
}

// Returns -1 for an empty list, which callers must test before reading a field. With rows loaded
// but no current index in the grid it answers 0, so an action then works on the first row.
int T_frmProdMat::linhaAtual() const
{
    if (materias_.isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Returns the current row as a data set of its own, or an empty one when linhaAtual gives -1. Its
// index is always 0 for the reader, whatever its position in the list was.
DataSet T_frmProdMat::escolhida() const
{
    const int l = linhaAtual();
    return l < 0 ? DataSet() : linhaDe(materias_, l);
}

// Replaces the loaded rows, refreshes the model and selects the first row, so the next action has
// a current row without a click.
void T_frmProdMat::listar(const QString& filial)
{
    ui::comErroMostrado([&] { materias_ = listarMaterias(conexaoMaterias(), filial); });
    // Remembered for the reload after an edit, a deletion or a correction. A search leaves it
    // alone, so after one of those actions the grid goes back from the matches to the full list of
    // this branch.
    filialListada_ = filial;
    modelo_->setDataSet(materias_);
    if (!materias_.isEmpty())
        DBGrid1->selectRow(0);
    lblquantidade->setText(QString::number(materias_.recordCount()) +
                           QStringLiteral(" produtos para matéria prima cadastrados na filial '") + filial +
                           QLatin1Char('\''));
    // The focus goes to the grid so the arrow keys work at once. The search handler leaves this
    // out, as it would take the focus away while the operator is typing.
    DBGrid1->setFocus();
}

// Runs a query on every edit of the search text and puts the matches in materias_, so the row
// actions and printing then work on the matches.
void T_frmProdMat::txtpesquisaChange()
{
    const QString t = txtpesquisa->text().trimmed().toUpper();
    // An emptied search box keeps the rows of the last search; the full list returns through
    // btmostrartodos or a choice in the branch box.
    if (t.isEmpty())
        return;
    const bool porCodigo = rbcodigo->isChecked();
    try {
        // The two searches differ in their branch: by code it is glb_filial, by description the
        // one chosen in the box.
        materias_ = pesquisarMaterias(conexaoMaterias(), porCodigo ? PesquisaMateria::Codigo : PesquisaMateria::Descricao,
                                      t, porCodigo ? glb_filial : filialEscolhida());
    } catch (const DbError&) {
        // The call threw before its result was assigned, so materias_, the grid and the count
        // label still describe the previous rows.
        T_frmMensagens::Mensagem(QStringLiteral("Erro, tente novamente!"), u'E', {mbOk});
        return;
    }
    modelo_->setDataSet(materias_);
    if (!materias_.isEmpty())
        DBGrid1->selectRow(0);
    // Typing "abc" with three matches by description gives "3 ítens com a descrição 'ABC'", the
    // text being trimmed and in capitals.
    lblquantidade->setText(QString::number(materias_.recordCount()) +
                           (porCodigo ? QStringLiteral(" ítens com o código '") : QStringLiteral(" ítens com a descrição '")) +
                           t + QLatin1Char('\''));
}

// Registers into the branch of the box and lists it again whatever the form's result, because that
// form stays open after a save and may have added several materials before closing.
void T_frmProdMat::btcadastrarClick()
{
    T_frmProdMatCad f(filialEscolhida(), this);
    f.showModal();
    listar(filialEscolhida());
}

void T_frmProdMat::btalterarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("A Tabela está vazia !"), u'C', {mbOk});
        return;
    }
    // The form receives a one-row data set and not an index, so it does not depend on this list
    // while it is open.
    T_frmProdMatAlt f(linhaDe(materias_, l), this);
    // Accepted is returned only after a saved change; leaving by the exit button needs no reload.
    if (f.showModal() == QDialog::Accepted)
        listar(filialListada_);
}

// Deletes the current row after a confirmation. The index l stays valid across the question
// because nothing reloads materias_ before the deletion is done.
void T_frmProdMat::btexcluirClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("A Tabela está vazia !"), u'C', {mbOk});
        return;
    }
    const QString descricao = materias_.field(l, QStringLiteral("descricao")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente excluir o ítem \n'") + descricao +
                                      QStringLiteral("'?"),
                                  u'C', {mbSim, mbNao}))
        return;
    bool excluiu = false;
    if (!ui::comErroMostrado([&] {
            // The row is identified by its inc field, not by the code shown in the grid.
            excluiu = excluirMateria(conexaoMaterias(), materias_.field(l, QStringLiteral("inc")).asInteger());
        }))
        return;
    // A false result is no database error: the row was already gone. Both outcomes fall through to
    // the reload, so the row leaves the grid either way.
    if (excluiu)
        T_frmMensagens::Mensagem(QStringLiteral("Produto excluído !"), u'I', {mbOk});
    else
        T_frmMensagens::Mensagem(QStringLiteral("O produto não existe mais: outra estação o excluiu !"), u'E', {mbOk});
    listar(filialListada_);
}

void T_frmProdMat::btimprimirClick()
{
    // Prints the rows as loaded, so after a search only the matches are handed over.
    imprimirListaMaterias(materias_, this);
}

// Opens the correction panel for the current row. The amount starts at 0.00, not at the row's
// quantity, and the note starts empty, so nothing carries over from an earlier correction.
void T_frmProdMat::btacertoClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("A Tabela está vazia !"), u'C', {mbOk});
        return;
    }
    lblproduto->setText(materias_.field(l, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                        materias_.field(l, QStringLiteral("descricao")).asString());
    txtqtdatual->setText(QStringLiteral("0.00"));
    txtobs->clear();
    pnlacerto->show();
    txtqtdatual->setFocus();
    // With the text selected, the first digit typed replaces the 0.00.
    txtqtdatual->selectAll();
}

// Applies the correction in a fixed order: right, confirmation, then reading the amount. Each
// refusal returns with the panel still open and the typed text kept.
void T_frmProdMat::btokClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // The short circuit asks for a release only when the operator lacks the estbalanco right; the
    // correction stops when that release is refused too.
    if (!acesso::temDireito(QStringLiteral("estbalanco")) &&
        !acesso::pedirLiberacao(QStringLiteral("estbalanco"), QStringLiteral("Acerto de matéria prima")))
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma correção da quantidade ?")))
        return;
    // An empty optional means the text is not a number. It is tested before the write, so *nova is
    // read only when it holds a value.
    const std::optional<Currency> nova = ui::valorDigitado(txtqtdatual->text());
    if (!nova) {
        T_frmMensagens::Mensagem(QLatin1Char('\'') + txtqtdatual->text() + QStringLiteral("' não é um valor válido"),
                                 u'E', {mbOk});
        txtqtdatual->setFocus();
        return;
    }
    bool corrigiu = false;
    // On a database error the message has been shown and the panel stays open, so the operator can
    // press OK again without retyping.
    if (!ui::comErroMostrado([&] {
            corrigiu = corrigirQuantidadeMateria(conexaoMaterias(), sessaoAtual(),
                                                 materias_.field(l, QStringLiteral("inc")).asInteger(), *nova,
                                                 txtobs->text());
        }))
        return;
    // When the row no longer exists the message is shown, and the panel still closes and the list
    // reloads, since there is nothing left to correct.
    if (!corrigiu)
        T_frmMensagens::Mensagem(QStringLiteral("O produto não existe mais: outra estação o excluiu !"), u'E', {mbOk});
    pnlacerto->hide();
    listar(filialListada_);
}
