/*
 * Runs the receipt of raw materials: an entry is created or opened by number, filled with items
 * and closed, after which its total goes to the payables as a bill. Opening through abrir sets the
 * number, the open and closed flags and the entry's branch, and the item methods work on these, so
 * an entry must be opened before items are handled. The code's check leaves the accepted material
 * in materia_ for btincluirClick. A completed add or delete reads the items again, and closing
 * reopens the entry, so the screen follows the database. A second dialog lists the entries still
 * open and can delete them.
 */
#include "services/screens/T_frmentradamateria.h"

#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "payables/Servicos.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/EntradaMateria.h"
#include "services/MateriaPrima.h"
#include "services/Producao.h"
#include "services/screens/FabricaTelas.h"
#include "services/screens/T_frmProdMat.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace fabrica;

namespace {
// abrir picks one of these from encerrada_; until an entry is opened the window keeps the title
// set in the constructor.
const QString TituloAberta = QStringLiteral("Controle de Entrada de Materia Prima");
const QString TituloEncerrada = QStringLiteral("Controle de Entrada  (*** Encerrada ***)");
} // namespace

T_frmentradamateria::T_frmentradamateria(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmentradamateria"));
    setWindowTitle(QStringLiteral("Entrada de Materia Prima"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    txtnumero = ui::Form::campoNomeado(this, "txtnumero", 10);
    // btabrirClick converts this text with toLongLong, which gives 0 for anything that is not a
    // whole number.
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    topo->addWidget(txtnumero);
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setMinimumWidth(180);
    topo->addWidget(cbofilial);
    topo->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this));
    cbofornecedor = new QComboBox(this);
    cbofornecedor->setObjectName(QStringLiteral("cbofornecedor"));
    cbofornecedor->setEditable(true);
    // A typed name is not added to the list, so the list keeps showing registered suppliers only;
    // cbofornecedorExit decides whether the text is accepted.
    cbofornecedor->setInsertPolicy(QComboBox::NoInsert);
    cbofornecedor->setMinimumWidth(220);
    ui::campoMaiusculo(cbofornecedor->lineEdit());
    topo->addWidget(cbofornecedor, 1);
    btnova = botaoFabrica(this, "btnova", QStringLiteral("&Nova"), topo);
    btabrir = botaoFabrica(this, "btabrir", QStringLiteral("&Abrir"), topo);
    btabertas = botaoFabrica(this, "btabertas", QStringLiteral("A&bertas"), topo);
    lblsituacao = new QLabel(this);
    lblsituacao->setObjectName(QStringLiteral("lblsituacao"));
    topo->addWidget(lblsituacao);
    raiz->addLayout(topo);

    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1 = gradeFabrica(this, "DBGrid1");
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({C{QStringLiteral("codigomateria"), QStringLiteral("Cód.:")},
                         C{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         C{QStringLiteral("unidade"), QStringLiteral("Unid.")},
                         C{QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), QStringLiteral("##0.00"), dir},
                         C{QStringLiteral("custo"), QStringLiteral("Custo R$"), QStringLiteral("##0.00"), dir},
                         C{QStringLiteral("data"), QStringLiteral("Data")},
                         C{QStringLiteral("operador"), QStringLiteral("Operador")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, itens_);
    // Index 1 is "Descrição" in the setColumns list above and has to follow it if the columns are
    // reordered.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);

    auto* item = new QGridLayout;
    item->addWidget(new QLabel(QStringLiteral("Cod.: Mat.:"), this), 0, 0);
    txtcodigo = ui::Form::campoNomeado(this, "txtcodigo", 20);
    item->addWidget(txtcodigo, 0, 1);
    item->addWidget(new QLabel(QStringLiteral("Qtd.:"), this), 0, 2);
    txtquantidade = ui::Form::valorNomeado(this, "txtquantidade");
    item->addWidget(txtquantidade, 0, 3);
    lblmateria = new QLabel(this);
    lblmateria->setObjectName(QStringLiteral("lblmateria"));
    item->addWidget(lblmateria, 0, 4);
    item->addWidget(new QLabel(QStringLiteral("Total R$:"), this), 0, 5);
    lbltotal = new QLabel(QStringLiteral("0.00"), this);
    lbltotal->setObjectName(QStringLiteral("lbltotal"));
    item->addWidget(lbltotal, 0, 6);
    raiz->addLayout(item);

    auto* baixo = new QHBoxLayout;
    btincluir = botaoFabrica(this, "btincluir", QStringLiteral("&Incluir"), baixo);
    btexcluir = botaoFabrica(this, "btexcluir", QStringLiteral("&Excluir"), baixo);
    btconcluir = botaoFabrica(this, "btconcluir", QStringLiteral("Encerrar"), baixo);
    btimprimir = botaoFabrica(this, "btimprimir", QStringLiteral("&Imprimir"), baixo);
    btimprimir->setEnabled(false);
    baixo->addStretch();
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), baixo);
    raiz->addLayout(baixo);

    QWidget* ordem[] = {txtnumero, cbofilial, cbofornecedor, btnova, btabrir, btabertas, DBGrid1, txtcodigo,
                        txtquantidade, btincluir, btexcluir, btconcluir, btsair};
    // Neighbours in the array are linked pair by pair, so a widget's place in it is its place in
    // the tab order: thirteen widgets, twelve links.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    conferencias_ = new ui::ConferenciaCampos(this);
    // These can be reached without the supplier or code check, so an empty code does not open the
    // material list on the way to closing or deleting. btincluir is not among them: it needs an
    // accepted code.
    for (QWidget* w : {static_cast<QWidget*>(btsair), static_cast<QWidget*>(DBGrid1),
                       static_cast<QWidget*>(btconcluir), static_cast<QWidget*>(btexcluir)})
        conferencias_->semConferenciaPara(w);
    conferencias_->conferirAoSair(cbofornecedor, [this] { return cbofornecedorExit(); });
    conferencias_->conferirAoSair(txtcodigo, [this] { return txtcodigoExit(); });

    connect(btnova, &QPushButton::clicked, this, &T_frmentradamateria::btnovaClick);
    connect(btabrir, &QPushButton::clicked, this, &T_frmentradamateria::btabrirClick);
    connect(btabertas, &QPushButton::clicked, this, &T_frmentradamateria::btabertasClick);
    connect(btincluir, &QPushButton::clicked, this, &T_frmentradamateria::btincluirClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmentradamateria::btexcluirClick);
    connect(btconcluir, &QPushButton::clicked, this, &T_frmentradamateria::btconcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // Puts the item fields and buttons in the state that matches the flags before any entry is
    // opened.
    habilitar();
    resize(1000, 560);
}

// The lists and the last number are read in one guarded block: if a query fails, the steps after
// it are skipped, but the branch selection and the focus below still run.
void T_frmentradamateria::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        cbofilial->addItems(filiaisParaEscolha(conexaoProducao()));
        const DataSet f = conexaoProducao().select(QStringLiteral("select empresa from fornecedores order by empresa"));
        for (int i = 0; i < f.recordCount(); ++i)
            fornecedores_ << f.field(i, QStringLiteral("empresa")).asString();
        cbofornecedor->addItems(fornecedores_);
        // Filling an empty combo selects its first item. Going back to -1 leaves the supplier
        // blank, so btnovaClick demands a choice instead of taking the first name.
        cbofornecedor->setCurrentIndex(-1);
        const qint64 ultima = ultimaEntradaMateria(conexaoProducao(), glb_ip);
        // Zero or less means there is no earlier entry to offer, and the field stays empty.
        txtnumero->setText(ultima > 0 ? QString::number(ultima) : QString());
    });
    // The match is on the start of the text, so the items are expected to begin with the branch
    // code. Without a match findText gives -1 and no branch is selected.
    cbofilial->setCurrentIndex(cbofilial->findText(glb_filial, Qt::MatchStartsWith));
    txtnumero->setFocus();
    txtnumero->selectAll();
}

// Items can be changed only in an entry that is open on screen and not closed: aberta_ true with
// encerrada_ true gives false. The buttons for creating and opening are left out, so another entry
// can be loaded from a closed one.
void T_frmentradamateria::habilitar()
{
    const bool editavel = aberta_ && !encerrada_;
    for (QWidget* w : {static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtquantidade),
                       static_cast<QWidget*>(btincluir), static_cast<QWidget*>(btexcluir),
                       static_cast<QWidget*>(btconcluir)})
        w->setEnabled(editavel);
}

bool T_frmentradamateria::cbofornecedorExit()
{
    const QString f = cbofornecedor->currentText().trimmed();
    // An empty supplier passes, so the operator can leave the field; btnovaClick tests for it
    // separately. The comparison is case-sensitive and needs the whole name.
    if (f.isEmpty() || fornecedores_.contains(f))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Fornecedor não está cadastrado !"), u'C', {mbOk});
    cbofornecedor->setFocus();
    return false;
}

// Only the branch and the supplier are needed to create an entry. It is then loaded through abrir,
// so a new entry gets its state the same way as one opened by number.
void T_frmentradamateria::btnovaClick()
{
    const QString filial = filialDoTexto(cbofilial->currentText());
    if (filial.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha uma filial !"), u'C', {mbOk});
        cbofilial->setFocus();
        return;
    }
    if (cbofornecedor->currentText().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha um fornecedor !"), u'C', {mbOk});
        cbofornecedor->setFocus();
        return;
    }
    // Repeats the check on leaving the field, so an unregistered supplier cannot reach the new
    // entry.
    if (!conferencias_->conferirCampos({cbofornecedor}))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Criar entrada ?"), u'C', {mbOk}))
        return;
    qint64 n = 0;
    if (!ui::comErroMostrado([&] {
            n = criarEntradaMateria(conexaoProducao(), sessaoAtual(), filial, cbofornecedor->currentText().trimmed());
        }))
        return;
    // Written before opening, so the new number stays visible even if abrir fails.
    txtnumero->setText(QString::number(n));
    if (abrir(n))
        txtcodigo->setFocus();
}

void T_frmentradamateria::btabrirClick()
{
    // An empty field becomes 0 and is looked up like any other number. The focus moves only for an
    // entry still open, because habilitar disables the code field in a closed one.
    if (abrir(txtnumero->text().trimmed().toLongLong()) && !encerrada_)
        txtcodigo->setFocus();
}

// Makes entry n the current one. The members change only once its header has been found, so after
// a failed read or an unknown number the entry opened before stays current and false is returned.
bool T_frmentradamateria::abrir(qint64 n)
{
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = abrirEntradaMateria(conexaoProducao(), n); }))
        return false;
    if (cab.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não encontrado !"), u'C', {mbOk});
        txtnumero->setFocus();
        return false;
    }
    numero_ = n;
    aberta_ = true;
    encerrada_ = entradaMateriaEncerrada(cab);
    // Kept apart from the combo: the operator may change the combo afterwards, and materials are
    // still looked up in the entry's own branch.
    filialEntrada_ = cab.field(0, QStringLiteral("codigofilial")).asString();
    const int i = cbofilial->findText(filialEntrada_, Qt::MatchStartsWith);
    // When the entry's branch is not in the list, the combo keeps its present choice instead of
    // being emptied.
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
    // Setting the text and not an index shows the stored name even when it is missing from the
    // list.
    cbofornecedor->setEditText(cab.field(0, QStringLiteral("fornecedor")).asString());
    setWindowTitle(encerrada_ ? TituloEncerrada : TituloAberta);
    lblsituacao->setText(encerrada_ ? QStringLiteral("Encerrada ") : QString());
    // Both calls depend on the members set above: habilitar on the two flags, carregarItens on
    // numero_.
    habilitar();
    carregarItens();
    return true;
}

// The total is asked of the database and not summed from the grid rows.
void T_frmentradamateria::carregarItens()
{
    Currency total;
    ui::comErroMostrado([&] {
        itens_ = itensEntradaMateria(conexaoProducao(), numero_);
        total = totalEntradaMateria(conexaoProducao(), numero_);
    });
    modelo_->setDataSet(itens_);
    // The last row is selected: with 5 items, row 4. An empty entry has nothing to select.
    if (!itens_.isEmpty())
        DBGrid1->selectRow(itens_.recordCount() - 1);
    lbltotal->setText(total.format(u"##0.00"));
}

// Accepts a code when the material is found for the entry's branch and is not yet among its items.
// True means materia_ holds the row just read, which btincluirClick then passes on.
bool T_frmentradamateria::txtcodigoExit()
{
    QString cod = txtcodigo->text().trimmed();
    if (cod.isEmpty()) {
        T_frmProdMat lista(this);
        lista.showModal();
        const DataSet m = lista.escolhida();
        if (m.isEmpty()) {
            txtcodigo->setFocus();
            return false;
        }
        // Only the code and the label come from the picked row. The code then goes through the
        // same reads as a typed one, so a picked material already in the entry is refused too.
        cod = m.field(0, QStringLiteral("codigo")).asString();
        txtcodigo->setText(cod);
        lblmateria->setText(cod + QLatin1Char(' ') + m.field(0, QStringLiteral("descricao")).asString());
    }
    DataSet m;
    bool ja = false;
    // A failed read refuses the code but leaves materia_ as it was; the false result is what stops
    // the inclusion.
    if (!ui::comErroMostrado([&] {
            m = lerMateria(conexaoMaterias(), cod, filialEntrada_);
            ja = materiaNaEntrada(conexaoProducao(), numero_, cod);
        }))
        return false;
    if (m.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Código da matéria prima não encontrado !"), u'C', {mbOk});
        // Forgets the material accepted before, so it cannot be added under the code now refused.
        materia_ = DataSet();
        txtcodigo->setFocus();
        return false;
    }
    if (ja) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já incluído !"), u'I', {mbOk});
        materia_ = DataSet();
        txtcodigo->setFocus();
        return false;
    }
    materia_ = m;
    lblmateria->setText(cod + QLatin1Char(' ') + m.field(0, QStringLiteral("descricao")).asString());
    return true;
}

// The quantity is tested first: with zero or less the click does nothing, and an empty code does
// not open the material list. With a valid quantity the code's check runs, and an empty code does
// open it.
void T_frmentradamateria::btincluirClick()
{
    const Currency q = ui::valorDoCampo(txtquantidade);
    if (q <= Currency())
        return;
    if (!conferencias_->conferirCampos({txtcodigo}) || materia_.isEmpty())
        return;
    bool ok = false;
    if (!ui::comErroMostrado([&] { ok = incluirItemEntradaMateria(conexaoProducao(), sessaoAtual(), numero_, materia_, q); }))
        return;
    // False without an error means the item was not added. Reopening reads the header again, so an
    // entry closed in the meantime shows as closed and its fields are disabled.
    if (!ok) {
        abrir(numero_);
        return;
    }
    // Emptying materia_ and setting the quantity back to 0.00 means the next inclusion needs a
    // newly checked code and a new quantity.
    materia_ = DataSet();
    carregarItens();
    txtcodigo->clear();
    txtquantidade->setText(QStringLiteral("0.00"));
    lblmateria->clear();
    txtcodigo->setFocus();
}

void T_frmentradamateria::btexcluirClick()
{
    if (itens_.isEmpty())
        return;
    const QModelIndex i = DBGrid1->currentIndex();
    // Falls back to the first item when no cell is current; the row serves as index into itens_,
    // which must match the grid's order.
    const int l = i.isValid() ? i.row() : 0;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Excluir produto ?")))
        return;
    ui::comErroMostrado([&] {
        excluirItemEntradaMateria(conexaoProducao(), numero_, itens_.field(l, QStringLiteral("inc")).asInteger());
    });
    carregarItens();
}

// Closes the entry in a fixed order: right, confirmation, closing, bill. An operator without the
// right needs a release first, and a refused one ends here with nothing changed.
void T_frmentradamateria::btconcluirClick()
{
    // Set before the right is tested, so that an operator who has it is the one recorded; the
    // closing receives whatever this holds after a release.
    glb_operadorLiberacao = glb_operador;
    if (!acesso::temDireito(QStringLiteral("fabricaentradamateriaprima"))) {
        acesso::PedidoRemoto remoto;
        // The request carries the entry's number, so it refers to this entry.
        remoto.documento = numero_;
        if (!acesso::pedirLiberacao(QStringLiteral("fabricaentradamateriaprima"), QStringLiteral("Entrada matéria prima "),
                                    remoto))
            return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Encerrar ?"), u'C', {mbOk}))
        return;
    // Handled here and not by comErroMostrado, because the message adds a request to inform
    // support, and the entry is reopened to show the state the database is in after the failure.
    try {
        encerrarEntradaMateria(conexaoProducao(), numero_, glb_operadorLiberacao);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e),
                                 u'E', {mbOk});
        abrir(numero_);
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Transação efetuada com sucesso !"), u'I', {mbOk});
    // Reached only after the closing succeeded, so a failed closing creates no bill. The total is
    // read back from the label carregarItens wrote, and so has the two decimals of its format.
    payables::EntradaInclusao e;
    e.origem = payables::EntradaInclusao::Origem::MateriaPrima;
    e.total = Currency::fromString(lbltotal->text());
    e.empresa = cbofornecedor->currentText().trimmed();
    e.grupo = glb_grupo;
    e.filial = cbofilial->currentText();
    payables::servicos().incluirConta(this, e);
    // Reads the header again, which changes the title to the closed one and disables the item
    // fields.
    abrir(numero_);
}

// The list is modal and hands nothing back; an entry seen there is opened by typing its number in
// this screen.
void T_frmentradamateria::btabertasClick()
{
    T_frmentmataber f(this);
    f.showModal();
}

// The entries not yet closed, with deletion as the action offered; the grid stays empty until
// primeiraExibicao loads it.
T_frmentmataber::T_frmentmataber(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmentmataber"));
    setWindowTitle(QStringLiteral("Entradas de matéria prima não finalizadas"));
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
    ui::setupGrid(DBGrid1, entradas_);
    raiz->addWidget(DBGrid1, 1);
    auto* b = new QHBoxLayout;
    btexcluir = botaoFabrica(this, "btexcluir", QStringLiteral("&Excluir"), b);
    b->addStretch();
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), b);
    raiz->addLayout(b);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmentmataber::btexcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 400);
}

void T_frmentmataber::primeiraExibicao()
{
    carregar();
    DBGrid1->setFocus();
}

// After a failed read the earlier rows stay in place. The first row is selected here, unlike the
// item grid, which goes to the last.
void T_frmentmataber::carregar()
{
    ui::comErroMostrado([&] { entradas_ = entradasMateriaAbertas(conexaoProducao()); });
    modelo_->setDataSet(entradas_);
    if (!entradas_.isEmpty())
        DBGrid1->selectRow(0);
}

// Deletes the whole entry by its numero, after a confirmation; without a current cell the first
// entry is the one taken. The list is reloaded even if the deletion failed, so an entry that
// remains is shown again.
void T_frmentmataber::btexcluirClick()
{
    if (entradas_.isEmpty())
        return;
    const QModelIndex i = DBGrid1->currentIndex();
    const int l = i.isValid() ? i.row() : 0;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma ?")))
        return;
    ui::comErroMostrado(
        [&] { excluirEntradaMateria(conexaoProducao(), entradas_.field(l, QStringLiteral("numero")).asInteger()); });
    carregar();
}
