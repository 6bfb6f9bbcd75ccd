/*
 * Searches product retentions and lets the operator return quantities, mark a retention as
 * resolved, read its remark and print the list. pesquisar is the centre: it turns the filter
 * fields and ordem_ into a query and stores the result in lista, which the grid shows and the
 * other actions read by row. A return takes two steps: btretornarClick remembers the row and opens
 * the panel, then BitBtn3Click writes the return, and btCancelarRetornoClick closes the panel
 * after success or cancellation. The branch, destination and manufacturer combos reload themselves
 * when the focus enters them.
 */
#include "stock/screens/T_frmRelProdRet.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/Retencao.h"
#include "stock/Retidos.h"
#include "stock/Servicos.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoRetidos.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// The list's model: the remark and the resolution shown as pictures (a note, a ticked box).
class RetidosModelo : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // These positions are tied to the first two entries passed to setColumns in the form's
        // constructor; moving obs or resolvido there means changing the numbers here.
        if (index.column() == 0 || index.column() == 1) {
            const QString campo = index.column() == 0 ? QStringLiteral("obs") : QStringLiteral("resolvido");
            const QString v = dataSet().field(index.row(), campo).asString();
            // An empty value hides the raw text, leaving only the picture or the tick. Roles not
            // handled in this block fall through to the base model.
            if (role == Qt::DisplayRole)
                return QVariant();
            // A remark made only of spaces counts as none and gets no icon.
            if (index.column() == 0 && role == Qt::DecorationRole)
                return v.trimmed().isEmpty() ? QVariant()
                                             : QVariant(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
            // Only an exact "S" is ticked; an empty value or any other letter shows an unticked
            // box.
            if (index.column() == 1 && role == Qt::CheckStateRole)
                return v == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
        }
        return DataSetModel::data(index, role);
    }
};

namespace {

void avisoRetidos(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

QString textoCombo(const QComboBox* c)
{
    return c->currentText().trimmed();
}

} // namespace

T_frmRelProdRet::T_frmRelProdRet(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmRelProdRet"));
    setWindowTitle(QStringLiteral("Produtos retidos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Produção em Consignação ou na Assistência"), this));

    grpPesquisa = new QGroupBox(QStringLiteral("Opções de pesquisa"), this);
    auto* g = new QGridLayout(grpPesquisa);
    const auto data = [this](const char* nome, QDate d) {
        auto* e = new QDateEdit(d, grpPesquisa);
        e->setObjectName(QLatin1String(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    // The default period is wide enough to act as no date limit for ordinary data. oferecerReparo
    // compares the start with this same 1 January 1990, so the two dates must be changed together.
    txtInicio = data("txtInicio", QDate(1990, 1, 1));
    txtFim = data("txtFim", QDate(2030, 1, 1));
    g->addWidget(new QLabel(QStringLiteral("Início :"), grpPesquisa), 0, 0);
    g->addWidget(txtInicio, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim :"), grpPesquisa), 0, 2);
    g->addWidget(txtFim, 0, 3);
    cboFilial = new QComboBox(grpPesquisa);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // "Todas" is only typed text here, not an item of the list. pesquisar recognises the word and
    // sends an empty branch filter.
    cboFilial->setEditText(QStringLiteral("Todas"));
    g->addWidget(new QLabel(QStringLiteral("Filial:"), grpPesquisa), 0, 4);
    g->addWidget(cboFilial, 0, 5);

    txtCod = campoNomeado(grpPesquisa, "txtCod", 20);
    btProduto = botaoNomeado(grpPesquisa, "btProduto", QStringLiteral("..."));
    btProduto->setFocusPolicy(Qt::NoFocus);
    lblProduto = new QLabel(grpPesquisa);
    g->addWidget(new QLabel(QStringLiteral("Produto:"), grpPesquisa), 1, 0);
    g->addWidget(txtCod, 1, 1);
    g->addWidget(btProduto, 1, 2);
    g->addWidget(lblProduto, 1, 3, 1, 3);

    cboDestino = new QComboBox(grpPesquisa);
    cboDestino->setObjectName(QStringLiteral("cboDestino"));
    // This entry must stay at index 0: the destination lookups fall back to index 0 when a name is
    // not found.
    cboDestino->addItem(QStringLiteral("Todas"));
    cboTipo = new QComboBox(grpPesquisa);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    cboTipo->addItem(QStringLiteral("Todos"));
    cboTipo->addItems(retencao::tipos());
    g->addWidget(new QLabel(QStringLiteral("Destino:"), grpPesquisa), 2, 0);
    g->addWidget(cboDestino, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), grpPesquisa), 2, 3);
    g->addWidget(cboTipo, 2, 4, 1, 2);

    txtCliente = campoNomeado(grpPesquisa, "txtCliente", 6);
    btCliente = botaoNomeado(grpPesquisa, "btCliente", QStringLiteral("..."));
    btCliente->setFocusPolicy(Qt::NoFocus);
    // The customer picker and, below, the manufacturer register are optional hooks; their buttons
    // are enabled only if the hook is set when the form is built.
    btCliente->setEnabled(bool(estoque::servicos().escolherCliente));
    cboFabricante = new QComboBox(grpPesquisa);
    cboFabricante->setObjectName(QStringLiteral("cboFabricante"));
    cboFabricante->setEditable(true);
    SpeedButton5 = botaoNomeado(grpPesquisa, "SpeedButton5", QStringLiteral("+"));
    SpeedButton5->setFocusPolicy(Qt::NoFocus);
    SpeedButton5->setEnabled(bool(estoque::servicos().abrirFabricantes));
    g->addWidget(new QLabel(QStringLiteral("Cliente :"), grpPesquisa), 3, 0);
    g->addWidget(txtCliente, 3, 1);
    g->addWidget(btCliente, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Fabricante:"), grpPesquisa), 3, 3);
    auto* fab = new QHBoxLayout;
    fab->addWidget(cboFabricante, 1);
    fab->addWidget(SpeedButton5);
    g->addLayout(fab, 3, 4, 1, 2);
    chkResolvidos = new QCheckBox(QStringLiteral("Apenas Resolvidos"), grpPesquisa);
    chkResolvidos->setObjectName(QStringLiteral("chkResolvidos"));
    btPesquisar = botaoNomeado(grpPesquisa, "btPesquisar", QStringLiteral("&Pesquisar"));
    g->addWidget(chkResolvidos, 4, 1, 1, 2);
    g->addWidget(btPesquisar, 4, 5);
    raiz->addWidget(grpPesquisa);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new RetidosModelo(this);
    const QString q = QStringLiteral("##0.00");
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    // The order matters twice: RetidosModelo draws the first two columns by position, and a header
    // click uses the column number as an index into retencao::colunasOrdem().
    modelo_->setColumns({{QStringLiteral("obs"), QStringLiteral("Obs.")},
                         {QStringLiteral("resolvido"), QStringLiteral("Resolvido")},
                         {QStringLiteral("codigo"), QStringLiteral("Cód.:")},
                         {QStringLiteral("produto"), QStringLiteral("Produto")},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), q, dir},
                         {QStringLiteral("qtdretorno"), QStringLiteral("Qtd.Ret"), q, dir},
                         {QStringLiteral("dataretorno"), QStringLiteral("Data Ret.")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("assistencia"), QStringLiteral("Assistência")},
                         {QStringLiteral("previsao"), QStringLiteral("Previsão Ret.")},
                         {QStringLiteral("contacto"), QStringLiteral("Contacto")},
                         {QStringLiteral("baixarestoque"), QStringLiteral("Baixa Estoque")},
                         {QStringLiteral("codigocli"), QStringLiteral("codigocli")},
                         {QStringLiteral("nome"), QStringLiteral("nome")},
                         {QStringLiteral("endereco"), QStringLiteral("endereco")},
                         {QStringLiteral("bairro"), QStringLiteral("bairro")},
                         {QStringLiteral("numero"), QStringLiteral("numero")},
                         {QStringLiteral("cidade"), QStringLiteral("cidade")},
                         {QStringLiteral("estado"), QStringLiteral("estado")},
                         {QStringLiteral("telefone"), QStringLiteral("telefone")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista);
    raiz->addWidget(DBGrid1, 1);

    pnlRetorno = new QGroupBox(QStringLiteral("Retornar produto para o Estoque"), this);
    pnlRetorno->setObjectName(QStringLiteral("pnlRetorno"));
    auto* r = new QHBoxLayout(pnlRetorno);
    r->addWidget(new QLabel(QStringLiteral("Quantidade de Retorno:"), pnlRetorno));
    txtQtdRetorno = valorNomeado(pnlRetorno, "txtQtdRetorno");
    ui::campoNumerico(txtQtdRetorno, ui::TipoNumero::Decimal);
    r->addWidget(txtQtdRetorno);
    lblFilialRetorno = new QLabel(pnlRetorno);
    r->addWidget(lblFilialRetorno);
    lblSemRetorno = new QLabel(QStringLiteral("Sem retorno para o estoque"), pnlRetorno);
    lblSemRetorno->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    r->addWidget(lblSemRetorno);
    r->addStretch();
    BitBtn3 = botaoNomeado(pnlRetorno, "BitBtn3", QStringLiteral("&OK"));
    btCancelarRetorno = botaoNomeado(pnlRetorno, "btCancelarRetorno", QStringLiteral("&Cancelar"));
    r->addWidget(BitBtn3);
    r->addWidget(btCancelarRetorno);
    pnlRetorno->setVisible(false);
    raiz->addWidget(pnlRetorno);

    auto* barra = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    // Printing works on the loaded list, so the button stays off until btPesquisarClick has
    // accepted a branch.
    btImprimir->setEnabled(false);
    btretornar = botaoNomeado(this, "btretornar", QStringLiteral("&Retornar "));
    btResolvido = botaoNomeado(this, "btResolvido", QStringLiteral("Resol&vido"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    barra->addWidget(new QLabel(QStringLiteral("F3 = Observação"), this));
    barra->addStretch();
    for (QPushButton* b : {btImprimir, btretornar, btResolvido, btSair})
        barra->addWidget(b);
    raiz->addLayout(barra);

    // These three combos are watched so that eventFilter can reload their lists when the focus
    // enters.
    for (QWidget* w :
         {static_cast<QWidget*>(cboFilial), static_cast<QWidget*>(cboDestino), static_cast<QWidget*>(cboFabricante)})
        w->installEventFilter(this);
    ui::campoMaiusculo(cboFabricante->lineEdit());
    connect(btPesquisar, &QPushButton::clicked, this, &T_frmRelProdRet::btPesquisarClick);
    connect(btretornar, &QPushButton::clicked, this, &T_frmRelProdRet::btretornarClick);
    connect(btResolvido, &QPushButton::clicked, this, &T_frmRelProdRet::btResolvidoClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelProdRet::btImprimirClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmRelProdRet::BitBtn3Click);
    connect(btCancelarRetorno, &QPushButton::clicked, this, &T_frmRelProdRet::btCancelarRetornoClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &T_frmRelProdRet::SpeedButton5Click);
    connect(btProduto, &QPushButton::clicked, this, &T_frmRelProdRet::btProdutoClick);
    connect(btCliente, &QPushButton::clicked, this, &T_frmRelProdRet::btClienteClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // Columns beyond the end of colunasOrdem() cannot be sorted and are ignored. The chosen order
    // stays in ordem_ for later searches. The handler calls pesquisar directly, so sorting skips
    // the branch check and the repair offer of btPesquisarClick.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const QStringList& cols = retencao::colunasOrdem();
        if (coluna < 0 || coluna >= cols.size())
            return;
        ordem_ = cols.at(coluna);
        modelo_->setColunaOrdenada(coluna);
        pesquisar();
    });
    resize(1000, 620);
}

// Selects a destination by name from outside the form. The list is loaded first, since until then
// it may hold only "Todas".
void T_frmRelProdRet::definirDestino(const QString& nome)
{
    cboDestinoEnter();
    // findText gives -1 for an unknown name and max turns that into 0, "Todas". The comparison
    // that follows then sees that the selected text is not the wanted name.
    cboDestino->setCurrentIndex(std::max(0, cboDestino->findText(nome)));
    if (cboDestino->currentText() != nome) {
        // A company no longer registered: its retentions are still searched by its name.
        cboDestino->addItem(nome);
        cboDestino->setCurrentIndex(cboDestino->count() - 1);
    }
}

// Reloads the branches while keeping what the user typed. The combo is cleared only after the read
// has succeeded, so an error leaves the old list usable.
void T_frmRelProdRet::cboFilialEnter()
{
    const QString texto = cboFilial->currentText();
    DataSet d;
    if (!ui::comErroMostrado([&] {
            d = _dm().ConnecDm.select(
                QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        }))
        return;
    cboFilial->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           d.field(i, QStringLiteral("descricao")).asString());
    // Filling the combo makes its first item current. Dropping that selection first lets a text
    // such as "Todas", which is not an item, come back without a branch staying selected behind
    // it.
    cboFilial->setCurrentIndex(-1);
    cboFilial->setEditText(texto);
}

// This combo is not editable, so its selection is restored by searching for the name again; a name
// missing from the new list falls back to "Todas". A failed read returns before anything is
// cleared.
void T_frmRelProdRet::cboDestinoEnter()
{
    const QString atual = cboDestino->currentText();
    QStringList nomes;
    // Every registered company, whatever the company register last listed.
    if (!ui::comErroMostrado([&] { nomes = retencao::destinos(_dm().ConnecDm); }))
        return;
    cboDestino->clear();
    cboDestino->addItem(QStringLiteral("Todas"));
    cboDestino->addItems(nomes);
    cboDestino->setCurrentIndex(std::max(0, cboDestino->findText(atual)));
}

// Works like cboFilialEnter: read, clear, refill, restore the typed text. SpeedButton5Click also
// calls it, so that manufacturers added in the register appear at once.
void T_frmRelProdRet::cboFabricanteEnter()
{
    const QString texto = cboFabricante->currentText();
    DataSet d;
    if (!ui::comErroMostrado(
            [&] { d = _dm().ConnecDm.select(QStringLiteral("select empresa from fabricantes order by empresa")); }))
        return;
    cboFabricante->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        cboFabricante->addItem(d.field(i, QStringLiteral("empresa")).asString());
    cboFabricante->setCurrentIndex(-1);
    cboFabricante->setEditText(texto);
}

// Returns false only when the query failed, in which case lista and the grid keep the previous
// result. A search that finds nothing returns true with an empty lista, so callers that care must
// test both.
bool T_frmRelProdRet::pesquisar()
{
    retencao::FiltroRetidos f;
    f.inicio = txtInicio->date();
    f.fim = txtFim->date();
    const QString filial = textoCombo(cboFilial);
    // "Todas" becomes an empty filter; otherwise the first five characters, the code part of an
    // item, are used. A blank field would also give an empty filter, which is why btPesquisarClick
    // refuses it beforehand.
    f.filial = filial == QLatin1String("Todas") ? QString() : filial.left(5);
    f.destino = cboDestino->currentText() == QLatin1String("Todas") ? QString() : cboDestino->currentText();
    f.codigo = txtCod->text().trimmed();
    f.tipo = cboTipo->currentText() == QLatin1String("Todos") ? QString() : cboTipo->currentText();
    f.cliente = txtCliente->text().trimmed();
    f.fabricante = cboFabricante->currentText().trimmed();
    f.resolvidos = chkResolvidos->isChecked();
    f.ordem = ordem_;
    DataSet d;
    if (!ui::comErroMostrado([&] { d = retencao::retidos(_dm().ConnecDm, f); }))
        return false;
    // The row is read before the model receives the new data, which may drop the selection. It is
    // then clamped to the new list: row 7 with 5 rows left becomes row 4, and -1 for no selection
    // becomes 0. An empty list is skipped because clamp needs its upper bound not to be below the
    // lower one.
    const int linha = DBGrid1->currentIndex().row();
    lista = d;
    modelo_->setDataSet(lista);
    if (lista.recordCount() > 0)
        DBGrid1->selectRow(std::clamp(linha, 0, lista.recordCount() - 1));
    return true;
}

void T_frmRelProdRet::btPesquisarClick()
{
    if (cboFilial->currentText().trimmed().isEmpty()) {
        avisoRetidos(QStringLiteral("Selecione uma filial !"), u'I');
        cboFilial->setFocus();
        return;
    }
    btImprimir->setEnabled(true);
    if (!pesquisar())
        return;
    // The repair is considered only after a search that succeeded and found nothing; a failed
    // query says nothing about missing records.
    if (lista.isEmpty())
        oferecerReparo();
}

// Handles stock marked as retained with no open retention to explain it. It goes on only for a
// single product searched from the default start date, asks the database to confirm, and changes
// the quantities only after the operator agrees.
void T_frmRelProdRet::oferecerReparo()
{
    const QString codigo = txtCod->text().trimmed();
    // A later start date could by itself explain an empty list, so no repair is offered then.
    if (codigo.isEmpty() || txtInicio->date() != QDate(1990, 1, 1))
        return;
    // When codigoRegistro is set, the offer is limited to that product; when it is empty, any
    // searched code qualifies.
    if (!codigoRegistro.isEmpty() && codigoRegistro != codigo)
        return;
    // The branch to repair is filialRegistro or, if that is empty, the current one; the branch
    // typed in the search filter is not used.
    const QString filial = filialRegistro.isEmpty() ? glb_filial : filialRegistro.left(5);
    bool oferecer = false;
    // The database says whether a real retention stands behind the retained quantity: a filter of the
    // list (a type, a destination) must not make one look missing.
    if (!ui::comErroMostrado([&] {
            // Both conditions are needed: 3 retained with no open retention leads to the offer,
            // while 3 with an open one, or 0 retained, does not. The second query runs only if the
            // retained quantity is above zero.
            oferecer = retencao::quantidadeRetida(_dm().ConnecDm, filial, codigo) > Currency() &&
                       !retencao::temRetencaoAberta(_dm().ConnecDm, filial, codigo);
        }))
        return;
    if (!oferecer)
        return;
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Produto com quantidade retida, no entanto não existe registro, deseja "
                           "zerar qtd retidas e retornar as quantidades ?"),
            u'Q', {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] { retencao::zerarRetida(_dm().ConnecDm, filial, codigo); });
}

// Falls back to the first row when the grid has no valid current row, so -1 means that the list is
// empty. Callers can therefore act on row 0 without an explicit selection.
int T_frmRelProdRet::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (i.isValid() && i.row() < lista.recordCount())
        return i.row();
    return lista.recordCount() > 0 ? 0 : -1;
}

// Locks the search group, the grid and btretornar while the return panel is open. btretornarClick
// locks them and btCancelarRetornoClick unlocks them, so any new way of closing the panel must go
// through the latter.
void T_frmRelProdRet::habilitarPesquisa(bool sim)
{
    grpPesquisa->setEnabled(sim);
    DBGrid1->setEnabled(sim);
    btretornar->setEnabled(sim);
}

void T_frmRelProdRet::btretornarClick()
{
    const int l = linhaAtual();
    if (l < 0 || lista.field(l, QStringLiteral("codigo")).asString().isEmpty()) {
        avisoRetidos(QStringLiteral("Nenhum código selecionado !"), u'I');
        return;
    }
    // BitBtn3Click works on this remembered row, not on the grid's current one.
    linhaRetorno_ = l;
    // An "N" in baixarestoque only brings up the red notice; the operator can still go on with the
    // return.
    lblSemRetorno->setVisible(lista.field(l, QStringLiteral("baixarestoque")).asString() == QLatin1String("N"));
    habilitarPesquisa(false);
    lblFilialRetorno->setText(QStringLiteral("Filial: ") + lista.field(l, QStringLiteral("codigofilial")).asString());
    pnlRetorno->setVisible(true);
    // Without the right estreter the panel still opens and shows the pending quantity, but the
    // return cannot be confirmed.
    BitBtn3->setEnabled(acesso::temDireito(QStringLiteral("estreter")));
    // Proposes what is still out: 5.00 retained with 2.00 already returned gives 3.00. The text is
    // selected so that typing replaces it.
    const Currency pendente = lista.field(l, QStringLiteral("quantidade")).asCurrency() -
                              lista.field(l, QStringLiteral("qtdretorno")).asCurrency();
    txtQtdRetorno->setText(pendente.toString(2));
    txtQtdRetorno->setFocus();
    txtQtdRetorno->selectAll();
}

// Closes the panel after a cancelled return and also after a finished one. The grid has to be
// enabled before setFocus, since a disabled widget cannot take the focus.
void T_frmRelProdRet::btCancelarRetornoClick()
{
    habilitarPesquisa(true);
    pnlRetorno->setVisible(false);
    linhaRetorno_ = -1;
    DBGrid1->setFocus();
}

// Checks the quantity against the loaded row, asks for confirmation and lets retencao::retornar
// write the return. Errors keep the panel open, while success and SemPendencia both reload the
// list and close it.
void T_frmRelProdRet::BitBtn3Click()
{
    const int l = linhaRetorno_;
    if (l < 0 || l >= lista.recordCount())
        return;
    const Currency qtd = Currency::fromString(QStringView(txtQtdRetorno->text()).trimmed());
    // Currency() is zero, so zero and negative quantities only send the focus back to the field.
    if (qtd <= Currency()) {
        txtQtdRetorno->setFocus();
        return;
    }
    const Currency pendente = lista.field(l, QStringLiteral("quantidade")).asCurrency() -
                              lista.field(l, QStringLiteral("qtdretorno")).asCurrency();
    // Too large a quantity is cut to the pending one and not sent: typing 10 with 3 pending puts
    // 3.00 in the field, and the operator has to press OK again.
    if (qtd > pendente) {
        txtQtdRetorno->setText(pendente.toString(2));
        txtQtdRetorno->setFocus();
        return;
    }
    const QString filial = lista.field(l, QStringLiteral("codigofilial")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Retornar para o estoque da Filial: ") + filial + QStringLiteral("?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    // The retention is identified to the database by its inc, since row numbers change with each
    // search and sort order.
    const qint64 inc = lista.field(l, QStringLiteral("inc")).asInteger();
    retencao::Retorno r = retencao::Retorno::Feito;
    // DbError has its own handler, ahead of the general one, because its text for the operator
    // comes from db::textoAoOperador and not from what().
    try {
        r = retencao::retornar(_dm().ConnecDm, inc, qtd);
    } catch (const DbError& e) {
        // Shown once; the return was rolled back whole and the panel stays for another try.
        avisoRetidos(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e), u'I');
        return;
    } catch (const std::exception& e) {
        // Shown once; the return was rolled back whole and the panel stays for another try.
        avisoRetidos(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + QString::fromUtf8(e.what()), u'I');
        return;
    }
    // The check above used the quantities loaded by the last search, which another terminal may
    // have changed since. The list is reloaded and the panel closed before the notice, so the
    // operator reads it over the current figures.
    if (r == retencao::Retorno::SemPendencia) {
        pesquisar();
        btCancelarRetornoClick();
        avisoRetidos(QStringLiteral("Essas quantidades já retornaram em outro terminal. A lista foi atualizada."),
                     u'I');
        return;
    }
    // The result of the reload is ignored on purpose of order: the return is already written, so
    // the panel must close even if the list cannot be read again.
    pesquisar();
    btCancelarRetornoClick();
}

// Switches the resolved mark of the current row on or off. The pending quantity is tested first on
// the loaded row, and marcarResolvido can still report one from the database.
void T_frmRelProdRet::btResolvidoClick()
{
    if (!acesso::temDireito(QStringLiteral("estreter"))) {
        avisoRetidos(QStringLiteral("Usuário ") + glb_operador + QStringLiteral(" não tem permissão !"), u'C');
        return;
    }
    const int l = linhaAtual();
    if (l < 0)
        return;
    // Shared by both checks below, so the operator gets the same message whether the list or the
    // database found the pending quantity.
    const auto pendentes = [](const Currency& p) {
        avisoRetidos(
            QStringLiteral("Para marcar o produto como Resolvido \r\n é preciso retornar todas as quantidades ! "
                           "\r\n\rAinda restam ") +
                retencao::textoPendente(p) + QStringLiteral(" pendentes."),
            u'I');
    };
    const Currency pendente = lista.field(l, QStringLiteral("quantidade")).asCurrency() -
                              lista.field(l, QStringLiteral("qtdretorno")).asCurrency();
    // Any difference other than zero stops here, in both directions of the switch: 5 retained and
    // 5 returned passes, 5 and 2 reports 3 pending.
    if (pendente != Currency()) {
        pendentes(pendente);
        return;
    }
    // The new state is the opposite of the one shown: "S" asks for the mark to be removed,
    // anything else for it to be set.
    const bool resolver = lista.field(l, QStringLiteral("resolvido")).asString() != QLatin1String("S");
    std::optional<Currency> falta;
    if (!ui::comErroMostrado([&] {
            falta =
                retencao::marcarResolvido(_dm().ConnecDm, lista.field(l, QStringLiteral("inc")).asInteger(), resolver);
        }))
        return;
    // A value in falta is the quantity the database call found still pending; an empty one means
    // there is nothing to report. The list is reloaded in both cases, so the row shows the stored
    // state.
    if (falta)
        pendentes(*falta);
    pesquisar();
}

// Prints the contents of lista. Answering no to "all items" first narrows that list to the product
// of the current row by running the search again.
void T_frmRelProdRet::btImprimirClick()
{
    const bool todos = T_frmMensagens::Mensagem(QStringLiteral("Imprimir Todos os ítens ?"), u'Q', {mbSim, mbNao});
    if (!todos) {
        const int l = linhaAtual();
        if (l < 0)
            return;
        // The code goes through the filter field, so all other filters still apply, the report can
        // hold several retentions of that product, and the field keeps the code after printing.
        txtCod->setText(lista.field(l, QStringLiteral("codigo")).asString());
        if (!pesquisar() || lista.isEmpty())
            return;
    }
    const estoque::CabecalhoBalanco b = estoque::cabecalhoAtual();
    retencao::CabecalhoRetidos cab;
    cab.fantasia = b.fantasia;
    cab.operador = b.operador;
    cab.agora = b.agora;
    cab.filial = cboFilial->currentText();
    cab.tipo = cboTipo->currentText();
    cab.inicio = txtInicio->date();
    cab.fim = txtFim->date();
    estoque::mostrarRelatorio(this, retencao::relatorioRetidos(lista, cab, !todos));
}

// Opens the manufacturer register for operators with the right estforn, then reloads the combo so
// that changes made there can be chosen.
void T_frmRelProdRet::SpeedButton5Click()
{
    if (!acesso::temDireito(QStringLiteral("estforn"))) {
        avisoRetidos(QStringLiteral("Acesso negado! Operdor não tem acesso a fabricantes "), u'I');
        return;
    }
    if (!estoque::servicos().abrirFabricantes)
        return;
    estoque::servicos().abrirFabricantes(this);
    cboFabricanteEnter();
}

void T_frmRelProdRet::btProdutoClick()
{
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (!p || p->isEmpty()) {
        avisoRetidos(QStringLiteral("Nenhum produtos selecionado !"), u'I');
        return;
    }
    txtCod->setText(p->field(0, QStringLiteral("codigo")).asString());
    lblProduto->setText(p->field(0, QStringLiteral("descricao")).asString());
    // Goes through the search button's handler, so choosing a product also gets the branch check
    // and, for an empty result, the repair offer.
    btPesquisarClick();
}

// Copies only the customer's code and does not start a search; closing the picker without a choice
// keeps the current filter.
void T_frmRelProdRet::btClienteClick()
{
    if (!estoque::servicos().escolherCliente)
        return;
    if (const auto c = estoque::servicos().escolherCliente(this))
        txtCliente->setText(c->codigo);
}

// Shows the remark of the current row in a read-only window. The dialog lives on the stack and
// owns the layout and the text box, so they are destroyed with it when the modal call returns.
void T_frmRelProdRet::verObservacao()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    QDialog d(this, Qt::Tool);
    d.setWindowTitle(QStringLiteral("Visualizando Observação"));
    d.resize(400, 200);
    d.move(pos() + QPoint(100, 50));
    auto* lay = new QVBoxLayout(&d);
    auto* memo = new QPlainTextEdit(lista.field(l, QStringLiteral("obs")).asString(), &d);
    memo->setObjectName(QStringLiteral("memObs"));
    memo->setReadOnly(true);
    lay->addWidget(memo);
    ui::execModal(d);
}

void T_frmRelProdRet::keyPressEvent(QKeyEvent* event)
{
    // F3 arrives here only if the focused widget did not consume it. Returning at once keeps the
    // base form from handling the same key again.
    if (event->key() == Qt::Key_F3) {
        verObservacao();
        return;
    }
    ui::Form::keyPressEvent(event);
}

// Reloads a combo just before it processes its own focus event. focoEntreCampos limits this to the
// focus changes it accepts, and the event is then passed on to the base form whether or not a list
// was reloaded.
bool T_frmRelProdRet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && focoEntreCampos(event)) {
        if (watched == cboFilial)
            cboFilialEnter();
        else if (watched == cboDestino)
            cboDestinoEnter();
        else if (watched == cboFabricante)
            cboFabricanteEnter();
    }
    return ui::Form::eventFilter(watched, event);
}
