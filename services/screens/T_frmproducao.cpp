/*
 * Keeps one production batch on screen and lets the database hold its real state. abrir() loads
 * the header into numero_, aberto_, encerrado_ and filialLote_, and carregarItens() rereads the
 * items and the total cost. The field checks registered in the constructor resolve the typed code
 * into produto_ and the grade into grade_, which incluirItem() joins with the quantity to store a
 * row. Actions on one item take the row from linhaAtual(), pass its inc to a fabrica function and
 * then reload instead of editing itens_ in place. habilitar() derives the usable controls from
 * aberto_ and encerrado_, so it must run after either changes. A second, smaller form lists the
 * unfinished batches.
 */
#include "services/screens/T_frmproducao.h"

#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "services/Composicao.h"
#include "services/Producao.h"
#include "services/screens/FabricaTelas.h"
#include "services/screens/ImpressaoFabrica.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace fabrica;

namespace {
const QString TituloAberto = QStringLiteral("Controle de Producão");
const QString TituloEncerrado = QStringLiteral("Controle de Producão  (*** Encerrado ***)");
} // namespace

// Builds the widgets first and the rules afterwards: tab order, field checks and signal
// connections use pointers that the layout code above them fills in, so a new widget has to be
// created before it appears in any of those lists.
T_frmproducao::T_frmproducao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmproducao"));
    setWindowTitle(QStringLiteral("Controle de Produção"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    txtnumero = ui::Form::campoNomeado(this, "txtnumero", 10);
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    topo->addWidget(txtnumero);
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setMinimumWidth(200);
    topo->addWidget(cbofilial);
    btnova = botaoFabrica(this, "btnova", QStringLiteral("&Nova"), topo);
    btabrir = botaoFabrica(this, "btabrir", QStringLiteral("&Abrir"), topo);
    btabertas = botaoFabrica(this, "btabertas", QStringLiteral("A&bertas"), topo);
    lblsituacao = new QLabel(this);
    lblsituacao->setObjectName(QStringLiteral("lblsituacao"));
    topo->addWidget(lblsituacao, 1);
    raiz->addLayout(topo);

    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    const QString q2 = QStringLiteral("##0.00");
    DBGrid1 = gradeFabrica(this, "DBGrid1");
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({C{QStringLiteral("codigo"), QStringLiteral("Cód.:")},
                         C{QStringLiteral("produto"), QStringLiteral("Descrição")},
                         C{QStringLiteral("grade"), QStringLiteral("Grade")},
                         C{QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat"), q2, dir},
                         C{QStringLiteral("qtddeposito"), QStringLiteral("Qtd.Dep"), q2, dir},
                         C{QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), q2, dir},
                         C{QStringLiteral("quantidadeproduzida"), QStringLiteral("Qtd.Prod"), q2, dir},
                         C{QStringLiteral("restante"), QStringLiteral("Rest."), q2, dir},
                         C{QStringLiteral("custoproducao"), QStringLiteral("Custos R$"), q2, dir},
                         C{QStringLiteral("customaodeobra"), QStringLiteral("Mão de Obra R$"), q2, dir},
                         C{QStringLiteral("custototal"), QStringLiteral("Custo Total R$"), q2, dir},
                         C{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         C{QStringLiteral("operador"), QStringLiteral("Operador")},
                         C{QStringLiteral("tempodeproducao"), QStringLiteral("Tempo")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, itens_);
    // Section 1 is the "produto" column; the index follows the order given to setColumns(), so
    // inserting a column before it means changing this number. The section exists only once the
    // model is set, hence the call after setModel().
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);

    pnlproduzida = new QFrame(this);
    pnlproduzida->setObjectName(QStringLiteral("pnlproduzida"));
    pnlproduzida->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QHBoxLayout(pnlproduzida);
    lp->addWidget(new QLabel(QStringLiteral("Qtd. Produzida: "), pnlproduzida));
    txtqtdproduzida = ui::Form::valorNomeado(pnlproduzida, "txtqtdproduzida");
    lp->addWidget(txtqtdproduzida);
    btconfirma = botaoFabrica(pnlproduzida, "btconfirma", QStringLiteral("Con&firma"), lp);
    btcancela = botaoFabrica(pnlproduzida, "btcancela", QStringLiteral("Cance&la"), lp);
    lp->addStretch();
    raiz->addWidget(pnlproduzida);
    // The panel takes no space until Individual1Click() shows it; confirming or cancelling hides
    // it again.
    pnlproduzida->hide();

    pnldestino = new QFrame(this);
    pnldestino->setObjectName(QStringLiteral("pnldestino"));
    pnldestino->setFrameShape(QFrame::StyledPanel);
    auto* ld = new QHBoxLayout(pnldestino);
    ld->addWidget(new QLabel(QStringLiteral("Destino da Entrada:"), pnldestino));
    ld->addWidget(new QLabel(QStringLiteral("Depósito:"), pnldestino));
    txtdeposito = ui::Form::valorNomeado(pnldestino, "txtdeposito");
    ld->addWidget(txtdeposito);
    ld->addWidget(new QLabel(QStringLiteral("Prateleiras:"), pnldestino));
    txtprateleiras = ui::Form::valorNomeado(pnldestino, "txtprateleiras");
    ld->addWidget(txtprateleiras);
    btconfirmar = botaoFabrica(pnldestino, "btconfirmar", QStringLiteral("Confirmar"), ld);
    btcancelar = botaoFabrica(pnldestino, "btcancelar", QStringLiteral("&Cancelar"), ld);
    ld->addStretch();
    raiz->addWidget(pnldestino);
    pnldestino->hide();

    auto* item = new QGridLayout;
    item->addWidget(new QLabel(QStringLiteral("Cod.: Prd.:"), this), 0, 0);
    txtcodigo = ui::Form::campoNomeado(this, "txtcodigo", 20);
    item->addWidget(txtcodigo, 0, 1);
    item->addWidget(new QLabel(QStringLiteral("Qtd.:"), this), 0, 2);
    txtquantidade = ui::Form::valorNomeado(this, "txtquantidade");
    item->addWidget(txtquantidade, 0, 3);
    lblproduto = new QLabel(this);
    lblproduto->setObjectName(QStringLiteral("lblproduto"));
    item->addWidget(lblproduto, 0, 4);
    lbltotal = new QLabel(QStringLiteral("Total custo matéria prima: "), this);
    lbltotal->setObjectName(QStringLiteral("lbltotal"));
    item->addWidget(lbltotal, 0, 5);
    raiz->addLayout(item);

    auto* baixo = new QHBoxLayout;
    btincluir = botaoFabrica(this, "btincluir", QStringLiteral("&Incluir"), baixo);
    btexcluir = botaoFabrica(this, "btexcluir", QStringLiteral("&Excluir"), baixo);
    btdestinar = botaoFabrica(this, "btdestinar", QStringLiteral("Destinar Qtds"), baixo);
    btproducao = botaoFabrica(this, "btproducao", QStringLiteral("&Produção"), baixo);
    // QPushButton::setMenu() does not take ownership, so the menu gets the button as its parent
    // and is destroyed with it. The same holds for the print menu below.
    auto* menuProducao = new QMenu(btproducao);
    menuProducao->addAction(QStringLiteral("&Individual"), this, &T_frmproducao::Individual1Click);
    menuProducao->addAction(QStringLiteral("&Todos"), this, &T_frmproducao::Todos1Click);
    btproducao->setMenu(menuProducao);
    btimpressao = botaoFabrica(this, "btimpressao", QStringLiteral("&Impressão"), baixo);
    auto* menuImpressao = new QMenu(btimpressao);
    menuImpressao->addAction(QStringLiteral("&Listagem de Matéria Prima"), this, &T_frmproducao::Listagem1Click);
    menuImpressao->addAction(QStringLiteral("Imprimir &pedido"), this, &T_frmproducao::Pedido1Click);
    btimpressao->setMenu(menuImpressao);
    btconcluir = botaoFabrica(this, "btconcluir", QStringLiteral("Concluir produção: Entrada no estoque"), baixo);
    baixo->addStretch();
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), baixo);
    raiz->addLayout(baixo);

    // The item's actions come after the grid, the new item's fields after them: leaving the empty code
    // backwards reaches the actions without opening the picker.
    QWidget* ordem[] = {txtnumero,   cbofilial,      btnova,     btabrir,     btabertas,  DBGrid1,
                        btdestinar,  btproducao,     btimpressao, btconcluir, txtqtdproduzida, btconfirma,
                        btcancela,   txtdeposito,    txtprateleiras, btconfirmar, btcancelar, txtcodigo,
                        txtquantidade, btincluir,    btexcluir,  btsair};
    // Links neighbours in pairs, starting at 1 because each step uses ordem[i - 1]: the 22 widgets
    // give 21 calls, from txtnumero to cbofilial up to btexcluir to btsair. The calls must run in
    // this order for the chain to come out whole.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    conferencias_ = new ui::ConferenciaCampos(this);
    // Moving to one of these widgets skips the field checks, so the operator can leave, cancel,
    // delete an item or change batch with a half-typed value. The casts give the braced list a
    // single element type, which the range-for needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(btsair), static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(btcancela),
                       static_cast<QWidget*>(btcancelar), static_cast<QWidget*>(btexcluir),
                       static_cast<QWidget*>(txtnumero), static_cast<QWidget*>(btabrir), static_cast<QWidget*>(btnova)})
        conferencias_->semConferenciaPara(w);
    // Without an open, unfinished batch there is no item to validate, so the checks stay silent
    // while a number is typed or a concluded batch is viewed.
    conferencias_->ativaQuando([this] { return aberto_ && !encerrado_; });
    conferencias_->conferirAoSair(txtcodigo, [this] { return txtcodigoExit(); });
    conferencias_->conferirAoSair(txtquantidade, [this] { return txtquantidadeExit(); });
    // Limits the produced quantity to what the row still lacks. With 7.50 remaining, 7.50 passes,
    // while 8.00 brings the message, puts 7.50 back in the field and returns false, which keeps
    // btconfirmaClick() from storing anything.
    conferencias_->conferirAoSair(txtqtdproduzida, [this] {
        const int l = linhaAtual();
        // With no items there is nothing to compare against, so the field is let go.
        if (l < 0)
            return true;
        const Currency restante = itens_.field(l, QStringLiteral("restante")).asCurrency();
        if (ui::valorDoCampo(txtqtdproduzida) > restante) {
            T_frmMensagens::Mensagem(
                QStringLiteral("Quantidade não poder ser maior que a quantidade restante !"), u'C', {mbOk});
            txtqtdproduzida->setText(restante.format(u"##0.00"));
            txtqtdproduzida->setFocus();
            return false;
        }
        return true;
    });
    // These two checks never refuse: destinoExit() rewrites both fields, and the flag tells it
    // which one was typed.
    conferencias_->conferirAoSair(txtdeposito, [this] { destinoExit(true); return true; });
    conferencias_->conferirAoSair(txtprateleiras, [this] { destinoExit(false); return true; });

    connect(btnova, &QPushButton::clicked, this, &T_frmproducao::btnovaClick);
    connect(btabrir, &QPushButton::clicked, this, &T_frmproducao::btabrirClick);
    connect(btabertas, &QPushButton::clicked, this, &T_frmproducao::btabertasClick);
    connect(btincluir, &QPushButton::clicked, this, &T_frmproducao::btincluirClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmproducao::btexcluirClick);
    connect(btdestinar, &QPushButton::clicked, this, &T_frmproducao::btdestinarClick);
    connect(btconcluir, &QPushButton::clicked, this, &T_frmproducao::btconcluirClick);
    connect(btconfirma, &QPushButton::clicked, this, &T_frmproducao::btconfirmaClick);
    connect(btconfirmar, &QPushButton::clicked, this, &T_frmproducao::btconfirmarClick);
    // Individual1Click() disabled the item controls directly, so cancelling has to call
    // habilitar() to bring them back. The destination panel disables nothing, and its cancel
    // button only hides it.
    connect(btcancela, &QPushButton::clicked, this, [this] {
        pnlproduzida->hide();
        habilitar();
        DBGrid1->setFocus();
    });
    connect(btcancelar, &QPushButton::clicked, this, [this] {
        pnldestino->hide();
        DBGrid1->setFocus();
    });
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // Needs every widget it touches to exist, so it comes at the end. As no batch is open yet, it
    // leaves the item and print controls disabled.
    habilitar();
    resize(1100, 600);
}

// Fills the branch list and proposes a batch number without opening it; the operator still has to
// press "&Abrir" or "&Nova".
void T_frmproducao::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        cbofilial->addItems(filiaisParaEscolha(conexaoProducao()));
        // Looks up the last batch by glb_ip, the same value concluirLote() receives. A result of 0
        // or less leaves the number field empty instead of showing a zero.
        const qint64 ultimo = ultimoLote(conexaoProducao(), glb_ip);
        txtnumero->setText(ultimo > 0 ? QString::number(ultimo) : QString());
    });
    // The combo entries begin with the branch code, so a prefix match finds the operator's own
    // branch. Without a match findText() gives -1, which leaves the combo with no selection.
    const int i = cbofilial->findText(glb_filial, Qt::MatchStartsWith);
    cbofilial->setCurrentIndex(i);
    txtnumero->setFocus();
    txtnumero->selectAll();
}

// Single place that turns the batch state into enabled controls. Printing needs only an open
// batch, so it stays available after conclusion, while the editing controls also need encerrado_
// to be false. The number, branch, new, open and list controls are left alone, so another batch
// can be reached at any time.
void T_frmproducao::habilitar()
{
    const bool editavel = aberto_ && !encerrado_;
    for (QWidget* w : {static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtquantidade),
                       static_cast<QWidget*>(btincluir), static_cast<QWidget*>(btexcluir),
                       static_cast<QWidget*>(btproducao), static_cast<QWidget*>(btconcluir),
                       static_cast<QWidget*>(btdestinar)})
        w->setEnabled(editavel);
    btimpressao->setEnabled(aberto_);
}

// Row the item actions work on: -1 when there are no items, which callers must test before reading
// itens_, and the first row when the grid has items but no current index.
int T_frmproducao::linhaAtual() const
{
    if (itens_.isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

void T_frmproducao::btnovaClick()
{
    const QString filial = filialDoTexto(cbofilial->currentText());
    if (filial.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha uma filial !"), u'I', {mbOk});
        cbofilial->setFocus();
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Criar lote para produção ?")))
        return;
    qint64 n = 0;
    // n is only meaningful when the call succeeds; on an error the message has been shown and the
    // batch on screen stays as it was.
    if (!ui::comErroMostrado([&] { n = criarLote(conexaoProducao(), sessaoAtual(), filial); }))
        return;
    txtnumero->setText(QString::number(n));
    // The new batch is read back through abrir(), so the header, title and item list come from
    // what was stored and not from the combo.
    if (abrir(n))
        txtcodigo->setFocus();
}

void T_frmproducao::btabrirClick()
{
    // Text that is empty or not a whole number converts to 0, and the lookup then runs with 0. A
    // concluded batch opens too, but the focus does not go to the code field, which is disabled
    // for it.
    if (abrir(txtnumero->text().trimmed().toLongLong()) && !encerrado_)
        txtcodigo->setFocus();
}

// Loads a batch and makes it the current one. It is also called with numero_ itself to
// resynchronise the screen after an operation was refused or the batch was concluded. The members
// change only once the header has been found, so a failed or empty lookup leaves the previous
// batch on screen and returns false.
bool T_frmproducao::abrir(qint64 n)
{
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = abrirLote(conexaoProducao(), n); }))
        return false;
    if (cab.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não encontrado !"), u'C', {mbOk});
        txtnumero->setFocus();
        return false;
    }
    numero_ = n;
    aberto_ = true;
    encerrado_ = loteEncerrado(cab);
    // The product and grade lookups use this branch, not the combo, which stays enabled and may
    // already point to the branch of the next batch.
    filialLote_ = cab.field(0, QStringLiteral("codigofilial")).asString();
    const int i = cbofilial->findText(filialLote_, Qt::MatchStartsWith);
    // A branch that is no longer in the list leaves the combo as it is; filialLote_ still holds
    // the right code.
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
    setWindowTitle(encerrado_ ? TituloEncerrado : TituloAberto);
    lblsituacao->setText(encerrado_ ? QStringLiteral("Lote Encerrado ") : QString());
    // Must follow the assignments to aberto_ and encerrado_, because it reads both.
    habilitar();
    carregarItens();
    return true;
}

// Rereads the items and the total after each change, so computed columns and the total come from
// the database. If the item query fails, itens_ keeps its old rows and the total shows 0.00.
void T_frmproducao::carregarItens()
{
    Currency total;
    ui::comErroMostrado([&] {
        itens_ = itensLote(conexaoProducao(), numero_);
        total = totalLote(conexaoProducao(), numero_);
    });
    modelo_->setDataSet(itens_);
    // Every reload moves the selection to the last row, so afterwards linhaAtual() refers to that
    // row and not to the one worked on before.
    if (!itens_.isEmpty())
        DBGrid1->selectRow(itens_.recordCount() - 1);
    lbltotal->setText(QStringLiteral("Total custo matéria prima: ") + total.format(u"##0.00"));
}

// Resolves the code into produto_, the product the later steps work with. True lets the focus
// leave the field; false means the operator was sent back to the code or an error was shown.
bool T_frmproducao::txtcodigoExit()
{
    QString cod = txtcodigo->text().trimmed();
    if (cod.isEmpty()) {
        // The picker opens only on the way to the quantity; leaving the empty code elsewhere does nothing.
        if (QApplication::focusWidget() != txtquantidade)
            return true;
        const std::optional<DataSet> escolhido = produtos::servicos().escolherProduto(this, produtos::OpcoesSeletor{});
        // Closing the picker without a choice returns to the code field, so the quantity is not
        // reached without a product.
        if (!escolhido || escolhido->isEmpty()) {
            txtcodigo->setFocus();
            return false;
        }
        cod = escolhido->field(0, QStringLiteral("codigo")).asString();
        txtcodigo->setText(cod);
    }
    // Without this shortcut the duplicate question would be asked a second time when "&Incluir"
    // repeats the check for the same code.
    if (!produto_.isEmpty() && produto_.field(0, QStringLiteral("codigo")).asString() == cod)
        return true; // already chosen (the check runs again on "&Incluir")
    bool noLote = false, naMateriaPrima = false;
    DataSet p;
    if (!ui::comErroMostrado([&] {
            noLote = produtoNoLote(conexaoProducao(), numero_, cod);
            p = lerProdutoDaFilial(conexaoProducao(), cod, filialLote_);
            // The raw-material register is consulted only when the product was not found, to let
            // the message tell the two cases apart.
            if (p.isEmpty())
                naMateriaPrima = noCadastroDeMateriaPrima(conexaoProducao(), cod, filialLote_);
        }))
        return false;
    // A product may appear more than once in a batch, but only after the operator agrees; this is
    // why items are addressed by inc and not by code.
    if (noLote && !T_frmMensagens::Pergunta(QStringLiteral("Produto já incluído na relação, incluir novamente ?"))) {
        txtcodigo->setFocus();
        return false;
    }
    if (p.isEmpty()) {
        T_frmMensagens::Mensagem(codigoNaoEncontradoNoLote(cod, filialLote_, naMateriaPrima), u'C', {mbOk});
        lblproduto->clear();
        // Dropping the previous product matters: with produto_ empty, the quantity check and
        // btincluirClick() both stop early instead of adding the old product under the new code.
        produto_ = DataSet();
        txtcodigo->setFocus();
        return false;
    }
    produto_ = p;
    lblproduto->setText(cod + QLatin1Char(' ') + p.field(0, QStringLiteral("descricao")).asString());
    return true;
}

// Checks the quantity and, for a product with grades, also adds the item. A product without grades
// only passes the check here and waits for "&Incluir".
bool T_frmproducao::txtquantidadeExit()
{
    // No product chosen means no item being entered, so the quantity field can be left freely.
    if (produto_.isEmpty())
        return true;
    // Zero counts as missing: the 0.00 that incluirItem() leaves in the field is refused, while
    // 0.01 is accepted.
    if (ui::valorDoCampo(txtquantidade) <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma quantidade !"), u'C', {mbOk});
        txtquantidade->setFocus();
        txtquantidade->selectAll();
        return false;
    }
    // Reset before the lookup so a grade chosen for an earlier product cannot carry over to this
    // one.
    grade_ = QStringLiteral("nenhuma");
    const QString cod = produto_.field(0, QStringLiteral("codigo")).asString();
    bool temGrade = false;
    if (!ui::comErroMostrado([&] { temGrade = produtoTemGrade(conexaoProducao(), cod, filialLote_); }))
        return false;
    if (temGrade) {
        const QString g = produtos::servicos().escolherGrade(this, cod, filialLote_);
        // When the grade window returns nothing, grade_ keeps "nenhuma" and the item is added with
        // that value.
        if (!g.isEmpty())
            grade_ = g;
        incluirItem();
    }
    return true;
}

void T_frmproducao::btincluirClick()
{
    // Repeats the code check, since the button can be reached with a code that has not been
    // resolved yet.
    if (!conferencias_->conferirCampos({txtcodigo}))
        return;
    // Also covers the product with grades that txtquantidadeExit() has just added: incluirItem()
    // emptied produto_, so the click does not add it twice.
    if (produto_.isEmpty())
        return;
    if (ui::valorDoCampo(txtquantidade) <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma quantidade !"), u'C', {mbOk});
        txtquantidade->setFocus();
        return;
    }
    incluirItem();
}

// Stores the item from produto_, grade_ and the quantity field; both callers have already made
// sure there is a product and a quantity above zero.
bool T_frmproducao::incluirItem()
{
    ItemLote it;
    it.codigo = produto_.field(0, QStringLiteral("codigo")).asString();
    it.produto = produto_.field(0, QStringLiteral("descricao")).asString();
    it.grupo = produto_.field(0, QStringLiteral("grupo")).asString();
    it.subgrupo = produto_.field(0, QStringLiteral("subgrupo")).asString();
    it.grade = grade_;
    it.quantidade = ui::valorDoCampo(txtquantidade);
    qint64 inc = 0;
    if (!ui::comErroMostrado([&] { inc = incluirItemLote(conexaoProducao(), sessaoAtual(), numero_, it); }))
        return false;
    // An inc of 0 is not a database error but a refusal because the batch is concluded, for
    // instance from another station while it was open here. Reopening it switches this screen to
    // the concluded state.
    if (inc == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Lote Encerrado "), u'E', {mbOk});
        abrir(numero_);
        return false;
    }
    grade_ = QStringLiteral("nenhuma");
    // Clearing the product makes the same code go through the lookup and the duplicate question
    // again when it is typed for the next item.
    produto_ = DataSet();
    carregarItens();
    txtcodigo->clear();
    txtquantidade->setText(QStringLiteral("0.00"));
    lblproduto->clear();
    txtcodigo->setFocus();
    return true;
}

void T_frmproducao::btexcluirClick()
{
    const int l = linhaAtual();
    if (l < 0 || !T_frmMensagens::Pergunta(QStringLiteral("Excluir produto ?")))
        return;
    bool ok = false;
    if (!ui::comErroMostrado([&] {
            // The row is identified by its inc, as the same product code can occur on several rows
            // of the batch.
            ok = excluirItemLote(conexaoProducao(), numero_, itens_.field(l, QStringLiteral("inc")).asInteger());
        }))
        return;
    // A refusal without an error calls for the header as well as the items, so the whole batch is
    // reopened; after a normal deletion the items are enough.
    if (!ok)
        abrir(numero_);
    else
        carregarItens();
}

// Opens the produced-quantity panel for the current row, filled with what remains: with 6 left the
// field starts at 6.00, and confirming unchanged records all of it.
void T_frmproducao::Individual1Click()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    txtqtdproduzida->setText(itens_.field(l, QStringLiteral("restante")).asCurrency().format(u"##0.00"));
    // The item controls are switched off while the panel is open, so no other change to the batch
    // starts halfway. Both ways out of the panel call habilitar() to restore them.
    for (QWidget* w : {static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtquantidade),
                       static_cast<QWidget*>(btincluir), static_cast<QWidget*>(btexcluir),
                       static_cast<QWidget*>(btproducao), static_cast<QWidget*>(btconcluir),
                       static_cast<QWidget*>(btdestinar)})
        w->setEnabled(false);
    pnlproduzida->show();
    txtqtdproduzida->setFocus();
    txtqtdproduzida->selectAll();
}

void T_frmproducao::btconfirmaClick()
{
    const int l = linhaAtual();
    // The limit check runs again here, because confirming must not depend on the focus having left
    // the field first.
    if (l < 0 || !conferencias_->conferirCampos({txtqtdproduzida}))
        return;
    ui::comErroMostrado([&] {
        produzirItem(conexaoProducao(), numero_, itens_.field(l, QStringLiteral("inc")).asInteger(),
                     ui::valorDoCampo(txtqtdproduzida));
    });
    // The panel closes whether or not the update succeeded; the reload then shows the quantities
    // that are actually stored.
    pnlproduzida->hide();
    habilitar();
    carregarItens();
    DBGrid1->setFocus();
}

// Acts on the whole batch at once without using the selected row, and reloads even after an error
// so the grid matches the database.
void T_frmproducao::Todos1Click()
{
    ui::comErroMostrado([&] { produzirTodos(conexaoProducao(), numero_); });
    carregarItens();
}

// Starts from the split already stored for the row, so confirming without typing keeps the current
// destination.
void T_frmproducao::btdestinarClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    txtdeposito->setText(itens_.field(l, QStringLiteral("qtddeposito")).asCurrency().format(u"##0.00"));
    txtprateleiras->setText(itens_.field(l, QStringLiteral("qtdprateleiras")).asCurrency().format(u"##0.00"));
    pnldestino->show();
    txtdeposito->setFocus();
    txtdeposito->selectAll();
}

// Recomputes the split from the item's full quantity and the one value just typed, then writes
// both results back. The two fields are therefore always set together, and the typed one may
// change too.
void T_frmproducao::destinoExit(bool noDeposito)
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const Destino d = destinoDigitado(itens_.field(l, QStringLiteral("quantidade")).asCurrency(),
                                      ui::valorDoCampo(noDeposito ? txtdeposito : txtprateleiras), noDeposito);
    txtdeposito->setText(d.deposito.format(u"##0.00"));
    txtprateleiras->setText(d.prateleiras.format(u"##0.00"));
}

void T_frmproducao::btconfirmarClick()
{
    const int l = linhaAtual();
    // Running both checks before reading the fields means the values stored are the ones
    // destinoExit() wrote back, not raw typing.
    if (l < 0 || !conferencias_->conferirCampos({txtdeposito, txtprateleiras}))
        return;
    // The initialiser is positional, deposit first and shelves second; swapping them would compile
    // and store the stock in the wrong place.
    const Destino d{ui::valorDoCampo(txtdeposito), ui::valorDoCampo(txtprateleiras)};
    ui::comErroMostrado(
        [&] { destinarItem(conexaoProducao(), numero_, itens_.field(l, QStringLiteral("inc")).asInteger(), d); });
    pnldestino->hide();
    carregarItens();
    DBGrid1->setFocus();
}

// Concludes the batch after three gates: the right or a supervisor's release, a notice, and a
// confirmation. Giving up at the release or at the confirmation returns before concluirLote() is
// called.
void T_frmproducao::btconcluirClick()
{
    glb_operadorLiberacao = glb_operador;
    if (!acesso::temDireito(QStringLiteral("fabricafinalizarproducao"))) {
        acesso::PedidoRemoto remoto;
        // The release request carries the batch number, so whoever grants it can tell which batch
        // it is for.
        remoto.documento = numero_;
        if (!acesso::pedirLiberacao(QStringLiteral("fabricafinalizarproducao"), QStringLiteral("Finalizar produção "),
                                    remoto))
            return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Será efetuada a entrada no estoque de todos os produtos !"), u'I', {mbOk});
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma encerramento da produção ?")))
        return;
    try {
        concluirLote(conexaoProducao(), numero_, glb_operador, glb_ip);
    } catch (const DbError& e) {
        // The batch is read again after the failure, so the screen shows its stored state instead
        // of assuming it is still open.
        T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e),
                                 u'E', {mbOk});
        abrir(numero_);
        return;
    }
    // Reopening first puts the title, the label and the disabled controls in the concluded state
    // before the success message appears.
    abrir(numero_);
    T_frmMensagens::Mensagem(QStringLiteral("Transação efetuada com sucesso ! ! ! "), u'I', {mbOk});
}

// The materials and the total cover the whole batch. The selected row only supplies the "code
// description" text passed to the report, which is empty when there are no items.
void T_frmproducao::Listagem1Click()
{
    DataSet linhas;
    Currency total;
    if (!ui::comErroMostrado([&] {
            linhas = materiasDoLote(conexaoProducao(), numero_);
            total = totalLote(conexaoProducao(), numero_);
        }))
        return;
    const int l = linhaAtual();
    const QString produto = l < 0 ? QString()
                                  : itens_.field(l, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                                        itens_.field(l, QStringLiteral("produto")).asString();
    imprimirMateriasLote(numero_, cbofilial->currentText(), produto, linhas, total, this);
}

void T_frmproducao::Pedido1Click()
{
    // Prints the rows already in memory, the same ones the grid shows, with no new query.
    imprimirPedidoLote(numero_, cbofilial->currentText(), itens_, this);
}

void T_frmproducao::btabertasClick()
{
    // Nothing comes back from the list: to work on a batch seen there, the operator types its
    // number and opens it.
    T_frmproducaoaber f(this);
    f.showModal();
}

// Read-only list of batches with one report. It opens no batch and changes none.
T_frmproducaoaber::T_frmproducaoaber(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmproducaoaber"));
    setWindowTitle(QStringLiteral("Lote de produção não finalizados"));
    auto* raiz = new QVBoxLayout(this);
    using C = DataSetModel::Column;
    DBGrid1 = gradeFabrica(this, "DBGrid1");
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({C{QStringLiteral("numero"), QStringLiteral("Número")},
                         C{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         C{QStringLiteral("data"), QStringLiteral("Data")},
                         C{QStringLiteral("operador"), QStringLiteral("Operador")},
                         C{QStringLiteral("finalizado"), QStringLiteral("Finalizado")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lotes_);
    raiz->addWidget(DBGrid1, 1);
    auto* b = new QHBoxLayout;
    btlistagem = botaoFabrica(this, "btlistagem", QStringLiteral("&Listagem de matéria prima"), b);
    b->addStretch();
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), b);
    raiz->addLayout(b);
    connect(btlistagem, &QPushButton::clicked, this, [this] {
        DataSet linhas;
        // The materials are queried at the moment of the click, not derived from lotes_, so the
        // report may include batches created after the list was loaded. Nothing is printed when
        // the query fails.
        if (ui::comErroMostrado([&] { linhas = materiasDosLotesAbertos(conexaoProducao()); }))
            imprimirMateriasAbertos(linhas, this);
    });
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 400);
}

// Loads the list once, when the form is first shown. After an error lotes_ is still empty, so the
// grid appears without rows and no row is selected.
void T_frmproducaoaber::primeiraExibicao()
{
    ui::comErroMostrado([&] { lotes_ = lotesAbertos(conexaoProducao()); });
    modelo_->setDataSet(lotes_);
    if (!lotes_.isEmpty())
        DBGrid1->selectRow(0);
    DBGrid1->setFocus();
}
