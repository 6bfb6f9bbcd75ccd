/*
 * Runs a document of expired goods returned to a supplier, from its header through its items to
 * closing and printing. numero_ holds the open document, itens_ the rows in the grid and produto_
 * the product being typed. btCriarClick or btAbrirClick sets numero_ and loads the items;
 * btOkClick and btexcluirClick change the stored rows and reload the grid through carregarItens;
 * btencerrarClick closes the document and disables the editing buttons. The entry panel is driven
 * by eventFilter, which loads the product and splits the quantity between shelves and depot as the
 * operator moves between fields.
 */
#include "stock/screens/T_frmProdVenc.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Vencidos.h"
#include "stock/screens/ImpressaoVencidos.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conVenc()
{
    return _dm8().ConnecDm8;
}

void avisoVenc(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

Currency valorVenc(const QLineEdit* e)
{
    return Currency::fromString(QStringView(e->text()).trimmed());
}

// Entering, deleting and closing each ask this at the click, because botoesDocumento enables their
// buttons by the document's state and not by the operator's right.
bool direitoVencidos()
{
    return acesso::temDireito(QStringLiteral("estcontrolevencidos"));
}

} // namespace

T_frmProdVenc::T_frmProdVenc(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Produtos vencidos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Devolução de mercadorias para o fornecedor"), this));
    auto* topo = new QGridLayout;
    txtNumero = campoNomeado(this, "txtNumero", 5);
    btCriar = botaoNomeado(this, "btCriar", QStringLiteral("Novo"));
    btAbrir = botaoNomeado(this, "btAbrir", QStringLiteral("&Abrir"));
    btProcurar = botaoNomeado(this, "btProcurar", QStringLiteral("..."));
    btProcurar->setToolTip(QStringLiteral("Procurar Lançamento"));
    btProcurar->setFixedWidth(28);
    btProcurar->setFocusPolicy(Qt::NoFocus);
    lblFilial = new QLabel(this);
    auto* linha = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, btCriar, btAbrir, btProcurar, lblFilial})
        linha->addWidget(w);
    linha->addStretch();
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this), 0, 0);
    topo->addLayout(linha, 0, 1);
    cboFornecedor = new QComboBox(this);
    cboFornecedor->setObjectName(QStringLiteral("cboFornecedor"));
    // Editable, so a supplier outside the list can be typed and btAbrirClick can show the name
    // stored in a document.
    cboFornecedor->setEditable(true);
    topo->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 1, 0);
    topo->addWidget(cboFornecedor, 1, 1);
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setFixedHeight(44);
    memObs->setTabChangesFocus(true);
    topo->addWidget(new QLabel(QStringLiteral("Obs.:"), this), 2, 0);
    topo->addWidget(memObs, 2, 1);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("encerrado"), QStringLiteral("Ok")},
                         {QStringLiteral("codigo"), QStringLiteral("codigo")},
                         {QStringLiteral("produto"), QStringLiteral("Produto")},
                         {QStringLiteral("quantidade"), QStringLiteral("quantidade"), QStringLiteral("##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("datavencimento"), QStringLiteral("Vencimento")},
                         {QStringLiteral("operador"), QStringLiteral("operador")},
                         {QStringLiteral("destino"), QStringLiteral("destino")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         {QStringLiteral("tipo"), QStringLiteral("tipo")},
                         {QStringLiteral("numero"), QStringLiteral("numero")},
                         {QStringLiteral("observacao"), QStringLiteral("observacao")},
                         {QStringLiteral("lote"), QStringLiteral("lote")},
                         {QStringLiteral("fornecedor"), QStringLiteral("fornecedor")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, itens_);
    raiz->addWidget(DBGrid1, 1);

    pnlAbertos = new QFrame(this);
    pnlAbertos->setFrameShape(QFrame::Box);
    auto* la = new QVBoxLayout(pnlAbertos);
    la->addWidget(new QLabel(QStringLiteral("Lançamentos abertos"), pnlAbertos));
    gridAbertos = new QTableView(pnlAbertos);
    modeloAbertos_ = new DataSetModel(this);
    modeloAbertos_->setColumns(
        {{QStringLiteral("numero"), QStringLiteral("numero")}, {QStringLiteral("data"), QStringLiteral("data")}});
    gridAbertos->setModel(modeloAbertos_);
    ui::setupGrid(gridAbertos, abertos_);
    gridAbertos->setMaximumHeight(110);
    la->addWidget(gridAbertos);
    auto* ba = new QHBoxLayout;
    BitBtn1 = botaoNomeado(pnlAbertos, "BitBtn1", QStringLiteral("&Abrir"));
    BitBtn2 = botaoNomeado(pnlAbertos, "BitBtn2", QStringLiteral("&Cancelar"));
    ba->addStretch();
    ba->addWidget(BitBtn1);
    ba->addWidget(BitBtn2);
    la->addLayout(ba);
    pnlAbertos->setVisible(false);
    raiz->addWidget(pnlAbertos);

    pnlDigitar = new QFrame(this);
    pnlDigitar->setFrameShape(QFrame::Box);
    auto* ld = new QGridLayout(pnlDigitar);
    txtcodigo = campoNomeado(pnlDigitar, "txtcodigo", 13);
    SpeedButton1 = botaoNomeado(pnlDigitar, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Procurar produtos"));
    SpeedButton1->setFixedWidth(28);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    lblDescricao = new QLabel(pnlDigitar);
    txtqtd = valorNomeado(pnlDigitar, "txtqtd");
    txtVencimento = new QDateEdit(pnlDigitar);
    txtVencimento->setObjectName(QStringLiteral("txtVencimento"));
    txtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtVencimento->setCalendarPopup(true);
    txtlote = campoNomeado(pnlDigitar, "txtlote", 15);
    txtprat = valorNomeado(pnlDigitar, "txtprat");
    txtdep = valorNomeado(pnlDigitar, "txtdep");
    btOk = botaoNomeado(pnlDigitar, "btOk", QStringLiteral("&OK"));
    Fechar = botaoNomeado(pnlDigitar, "Fechar", QStringLiteral("&Cancelar"));
    ld->addWidget(new QLabel(QStringLiteral("Código:"), pnlDigitar), 0, 0);
    ld->addWidget(txtcodigo, 0, 1);
    ld->addWidget(SpeedButton1, 0, 2);
    ld->addWidget(lblDescricao, 0, 3, 1, 3);
    ld->addWidget(new QLabel(QStringLiteral("Qtd.:"), pnlDigitar), 1, 0);
    ld->addWidget(txtqtd, 1, 1);
    ld->addWidget(new QLabel(QStringLiteral("Vencimento:"), pnlDigitar), 1, 3);
    ld->addWidget(txtVencimento, 1, 4);
    ld->addWidget(new QLabel(QStringLiteral("Lote:"), pnlDigitar), 2, 0);
    ld->addWidget(txtlote, 2, 1);
    ld->addWidget(new QLabel(QStringLiteral("Origem dos vencidos:  Prateleiras:"), pnlDigitar), 2, 3);
    ld->addWidget(txtprat, 2, 4);
    ld->addWidget(new QLabel(QStringLiteral("Depósito:"), pnlDigitar), 2, 5);
    ld->addWidget(txtdep, 2, 6);
    ld->addWidget(btOk, 3, 5);
    ld->addWidget(Fechar, 3, 6);
    pnlDigitar->setVisible(false);
    raiz->addWidget(pnlDigitar);

    auto* botoes = new QHBoxLayout;
    btDigitar = botaoNomeado(this, "btDigitar", QStringLiteral("&Digitar"));
    btexcluir = botaoNomeado(this, "btexcluir", QStringLiteral("E&xcluir"));
    btencerrar = botaoNomeado(this, "btencerrar", QStringLiteral("&Encerrar"));
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    bitsair = botaoNomeado(this, "bitsair", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btDigitar, btexcluir, btencerrar, btImprimir, bitsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    // No document is open yet, so typing, deleting and closing start disabled; printing stays
    // enabled and checks for rows itself.
    botoesDocumento(false);

    for (QWidget* w : std::initializer_list<QWidget*>{txtcodigo, txtqtd, txtprat, txtdep})
        w->installEventFilter(this);
    connect(btCriar, &QPushButton::clicked, this, &T_frmProdVenc::btCriarClick);
    connect(btAbrir, &QPushButton::clicked, this, &T_frmProdVenc::btAbrirClick);
    connect(btDigitar, &QPushButton::clicked, this, &T_frmProdVenc::btDigitarClick);
    connect(btOk, &QPushButton::clicked, this, &T_frmProdVenc::btOkClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmProdVenc::btexcluirClick);
    connect(btencerrar, &QPushButton::clicked, this, &T_frmProdVenc::btencerrarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmProdVenc::btImprimirClick);
    connect(bitsair, &QPushButton::clicked, this, &QDialog::reject);
    // Cancelling only reverses what btDigitarClick did to the view; items already written stay in
    // the document.
    connect(Fechar, &QPushButton::clicked, this, [this] {
        pnlDigitar->setVisible(false);
        for (QPushButton* b : {btDigitar, btexcluir, btencerrar, btImprimir, bitsair})
            b->setVisible(true);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
        if (p && !p->isEmpty()) {
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
            // Setting the text from code causes no focus event, so the product is loaded by
            // calling the exit handler directly.
            txtcodigoExit();
        }
    });
    connect(btProcurar, &QPushButton::clicked, this, [this] {
        DataSet d;
        if (!ui::comErroMostrado([&] { d = estoque::vencidosAbertos(conVenc(), glb_filial); }))
            return;
        if (d.isEmpty()) {
            avisoVenc(QStringLiteral("Nenhum documento encontrado"), u'I');
            return;
        }
        // The list is kept in abertos_ because the panel's open button reads the chosen number
        // from it by row.
        abertos_ = d;
        modeloAbertos_->setDataSet(abertos_);
        gridAbertos->selectRow(0);
        pnlAbertos->setVisible(true);
        gridAbertos->setFocus();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        const QModelIndex i = gridAbertos->currentIndex();
        // Without a valid row txtNumero keeps its text, and btAbrirClick below opens that number
        // instead.
        if (i.isValid() && i.row() < abertos_.recordCount())
            txtNumero->setText(abertos_.field(i.row(), QStringLiteral("numero")).asString());
        pnlAbertos->setVisible(false);
        btAbrirClick();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { pnlAbertos->setVisible(false); });
    resize(900, 600);
}

void T_frmProdVenc::primeiraExibicao()
{
    ui::comErroMostrado([this] {
        cboFornecedor->addItems(estoque::empresasFornecedores(conVenc()));
        // Filling an empty combo selects its first entry. The reset leaves the box blank, so
        // btCriarClick can demand a choice instead of taking the first supplier by accident.
        cboFornecedor->setCurrentIndex(-1);
    });
    proporNumero();
}

// Shows the next number as a suggestion, padded to five digits: 42 becomes "00042". If the query
// fails, 1 is shown. The stored number comes later from criarDocumentoVencidos, so nothing may
// rely on this one.
void T_frmProdVenc::proporNumero()
{
    lblFilial->setText(QStringLiteral("Filial Dev. : ") + glb_filial);
    qint64 n = 1;
    ui::comErroMostrado([&] { n = estoque::proximoNumeroVencidos(conVenc()); });
    txtNumero->setText(QString::number(n).rightJustified(5, u'0'));
    txtNumero->setFocus();
    txtNumero->selectAll();
}

// The argument tells whether the document accepts changes, not just whether one is loaded:
// btAbrirClick passes false for a closed one.
void T_frmProdVenc::botoesDocumento(bool aberto)
{
    for (QPushButton* b : {btDigitar, btexcluir, btencerrar})
        b->setEnabled(aberto);
}

// Reloads the rows of numero_ in the logged-in branch. d starts empty, so after a failed read the
// grid is emptied rather than left with rows of another document.
void T_frmProdVenc::carregarItens()
{
    DataSet d;
    ui::comErroMostrado([&] { d = estoque::itensVencidos(conVenc(), numero_, glb_filial); });
    itens_ = d;
    modelo_->setDataSet(itens_);
    // Selecting a row gives btexcluirClick a current index to work with straight after loading.
    if (itens_.recordCount() > 0)
        DBGrid1->selectRow(0);
}

// One button with two steps, told apart by whether the supplier box is enabled. While a document
// is open the box is locked, and the click only prepares a blank header; with the box enabled, the
// click checks the supplier, asks for confirmation and creates the document.
void T_frmProdVenc::btCriarClick()
{
    if (!cboFornecedor->isEnabled()) {
        proporNumero();
        btCriar->setText(QStringLiteral("Criar "));
        numero_ = 0;
        carregarItens();
        botoesDocumento(false);
        cboFornecedor->setEnabled(true);
        cboFornecedor->setFocus();
        return;
    }
    if (cboFornecedor->currentText().trimmed().isEmpty()) {
        avisoVenc(QStringLiteral("Escolha um fornecedor !"), u'I');
        cboFornecedor->setFocus();
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Criar um novo?")))
        return;
    qint64 n = 0;
    if (!ui::comErroMostrado([&] {
            n = estoque::criarDocumentoVencidos(conVenc(), sessaoAtual(), cboFornecedor->currentText(),
                                                memObs->toPlainText());
        }))
        return;
    // The number shown is the header's own, given by the database.
    numero_ = n;
    txtNumero->setText(QString::number(n).rightJustified(5, u'0'));
    btCriar->setText(QStringLiteral("Novo"));
    // Locking the supplier marks a document as open for the next click on this button and protects
    // the name that btOkClick copies into each item.
    cboFornecedor->setEnabled(false);
    carregarItens();
    botoesDocumento(true);
    btDigitarClick();
}

// Opens the document typed in txtNumero for the logged-in branch. Until a header is found, nothing
// changes but the format of the number, so a wrong number does not lose the document already open.
void T_frmProdVenc::btAbrirClick()
{
    // "42" is shown as "00042"; text that is not a number converts to 0 and is looked up as such.
    const qint64 n = txtNumero->text().trimmed().toLongLong();
    txtNumero->setText(QString::number(n).rightJustified(5, u'0'));
    DataSet h;
    if (!ui::comErroMostrado([&] { h = estoque::documentoVencidos(conVenc(), n, glb_filial); }))
        return;
    if (h.isEmpty()) {
        avisoVenc(QStringLiteral("Nenhum documento encontrado ! \r\n Verifique o número do documento ou se você está "
                                 "logado na filial correspondente !"),
                  u'I');
        return;
    }
    numero_ = n;
    cboFornecedor->setEditText(h.field(0, QStringLiteral("fornecedor")).asString());
    cboFornecedor->setEnabled(false);
    memObs->setPlainText(h.field(0, QStringLiteral("obs")).asString());
    // "S" marks a closed document: its items are shown and can be printed, but the editing buttons
    // are disabled.
    botoesDocumento(h.field(0, QStringLiteral("encerrada")).asString() != QLatin1String("S"));
    carregarItens();
    btCriar->setEnabled(false);
    DBGrid1->setFocus();
}

void T_frmProdVenc::btDigitarClick()
{
    if (!direitoVencidos()) {
        avisoVenc(QStringLiteral("Operador não tem permissão para controle de vencidos !"), u'C');
        return;
    }
    // The panel's own OK and Cancelar take over while it is open. With the document's buttons
    // hidden, it cannot be closed or lose items in the middle of an entry; Cancelar shows them
    // again.
    for (QPushButton* b : {btDigitar, btexcluir, btencerrar, btImprimir, bitsair})
        b->setVisible(false);
    pnlDigitar->setVisible(true);
    txtVencimento->setDate(glb_data.isValid() ? glb_data : relogio::agora().date());
    txtcodigo->setFocus();
}

bool T_frmProdVenc::eventFilter(QObject* watched, QEvent* event)
{
    // Exit handling runs only while the entry panel is visible, and is skipped on the way to
    // Fechar so that an entry can be cancelled with bad values. Qt has already set the new focus
    // widget when FocusOut arrives, which makes this test possible.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && pnlDigitar->isVisible() &&
        QApplication::focusWidget() != Fechar) {
        if (watched == txtcodigo)
            txtcodigoExit();
        else if (watched == txtqtd)
            txtqtdExit();
        else if (watched == txtprat)
            dividir(txtprat, txtdep, true);
        else if (watched == txtdep)
            dividir(txtdep, txtprat, false);
    }
    return ui::Form::eventFilter(watched, event);
}

// Loads the product for the typed code, opening the picker first when the field is empty, and
// proposes its whole stock as the quantity. If the code is still empty after the picker, the field
// may be left without a warning.
void T_frmProdVenc::txtcodigoExit()
{
    if (txtcodigo->text().trimmed().isEmpty()) {
        std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
        if (p && !p->isEmpty())
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    }
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    DataSet p;
    if (!ui::comErroMostrado([&] {
            p = estoque::produtoVencido(conVenc(), sessaoAtual(), txtcodigo->text(),
                                        parametrosAtuais().cf.sim(QStringLiteral("prodcodaut")));
        }))
        return;
    if (p.isEmpty()) {
        avisoVenc(QStringLiteral("Código não encontrado na filial origem !"), u'C');
        txtcodigo->clear();
        txtcodigo->setFocus();
        return;
    }
    produto_ = p;
    // The field takes the code from the record, which may differ from what was typed; btOkClick
    // compares this text with the codes in the grid.
    txtcodigo->setText(p.field(0, QStringLiteral("codigo")).asString());
    lblDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
    txtqtd->setText(p.field(0, QStringLiteral("quantidade")).asCurrency().toString(2));
    txtqtd->setFocus();
    txtqtd->selectAll();
}

// A zero quantity sends the operator back to the code, so another product can be chosen. More than
// the stock loaded with the product warns and returns the focus to the quantity; with no product
// loaded there is nothing to compare with.
void T_frmProdVenc::txtqtdExit()
{
    const Currency q = valorVenc(txtqtd);
    if (q == Currency()) {
        txtcodigo->setFocus();
        return;
    }
    if (!produto_.isEmpty() && q > produto_.field(0, QStringLiteral("quantidade")).asCurrency()) {
        avisoVenc(QStringLiteral("Não existe a quantidade em estoque !"), u'C');
        txtqtd->setFocus();
    }
}

// Gives the other field what the edited part leaves of the quantity: quantity 10 with 4 on one
// side puts 6.00 on the other. When the part is larger than the quantity, the focus returns to it
// and the other field keeps its value.
void T_frmProdVenc::dividir(QLineEdit* parte, QLineEdit* outra, bool prateleira)
{
    const Currency q = valorVenc(txtqtd), p = valorVenc(parte);
    const Currency naPrateleira =
        produto_.isEmpty() ? Currency() : produto_.field(0, QStringLiteral("qtdprateleiras")).asCurrency();
    // The flag is true only for the shelf field, so a depot amount is not held to the shelf limit.
    // With 3 on the shelves, typing 5 warns, puts 3.00 in the field and returns to it; leaving it
    // again computes the depot part.
    if (prateleira && naPrateleira > Currency() && p > naPrateleira) {
        avisoVenc(QStringLiteral("Não existe esta quantidade em prateleiras !"), u'I');
        parte->setText(naPrateleira.toString(2));
        parte->setFocus();
        return;
    }
    if (q >= p)
        outra->setText((q - p).toString(2));
    else
        parte->setFocus();
}

// Writes the typed item into the open document and readies the panel for the next one. A code
// already in the document is refused; the check looks at the rows in itens_, so it relies on
// carregarItens having run after the last change. On a refusal the fields stay filled for
// correction.
void T_frmProdVenc::btOkClick()
{
    const QString codigo = txtcodigo->text().trimmed();
    for (int i = 0; i < itens_.recordCount(); ++i)
        if (itens_.field(i, QStringLiteral("codigo")).asString() == codigo) {
            avisoVenc(QStringLiteral("Código já incluido !"), u'C');
            txtcodigo->setFocus();
            return;
        }
    estoque::ItemVencido item;
    item.numero = numero_;
    item.codigo = codigo;
    item.quantidade = valorVenc(txtqtd);
    item.qtdprateleiras = valorVenc(txtprat);
    item.vencimento = txtVencimento->date();
    item.lote = txtlote->text();
    item.fornecedor = cboFornecedor->currentText();
    estoque::InclusaoVencido r = estoque::InclusaoVencido::Incluido;
    if (!ui::comErroMostrado([&] { r = estoque::incluirItemVencido(conVenc(), sessaoAtual(), item); }))
        return;
    if (r == estoque::InclusaoVencido::ProdutoAusente) {
        avisoVenc(QStringLiteral("Código não encontrado na filial origem !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    // The document can have been closed elsewhere since it was opened here, which the buttons of
    // this window do not show, so the result has to be checked.
    if (r == estoque::InclusaoVencido::DocumentoFechado) {
        avisoVenc(QStringLiteral("Este documento está encerrado: o item não foi incluído."), u'C');
        return;
    }
    carregarItens();
    txtcodigo->clear();
    lblDescricao->clear();
    // Without the old record, the stock and shelf limits of the previous product cannot be applied
    // to the next one.
    produto_ = DataSet();
    txtcodigo->setFocus();
    txtqtd->setText(QStringLiteral("0.00"));
}

void T_frmProdVenc::btexcluirClick()
{
    if (!direitoVencidos()) {
        avisoVenc(QStringLiteral("Operador não tem permissão para controle de vencidos !"), u'C');
        return;
    }
    const QModelIndex i = DBGrid1->currentIndex();
    // The index must be valid before its row is used below to read inc, the value that identifies
    // the item to delete.
    if (itens_.isEmpty() || !i.isValid()) {
        avisoVenc(QStringLiteral("Nenhum ítem na grade !"), u'C');
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Excluir este ítem ?"))) {
        avisoVenc(QStringLiteral("Cancelado pelo operador !!"), u'I');
        return;
    }
    // A false answer from excluirItemVencido is not an error: the grid is reloaded either way to
    // show the stored rows, and only the success message is left out.
    bool excluido = false;
    if (!ui::comErroMostrado([&] {
            excluido = estoque::excluirItemVencido(conVenc(), sessaoAtual(), numero_,
                                                   itens_.field(i.row(), QStringLiteral("inc")).asInteger());
        }))
        return;
    carregarItens();
    if (excluido)
        avisoVenc(QStringLiteral("Ítem excluído !!"), u'I');
    DBGrid1->setFocus();
}

void T_frmProdVenc::btencerrarClick()
{
    if (!direitoVencidos()) {
        avisoVenc(QStringLiteral("Operador não tem permissão para encerrar controle de vencidos !"), u'C');
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma encerramento ?")))
        return;
    bool encerrado = false;
    if (!ui::comErroMostrado([&] { encerrado = estoque::encerrarVencidos(conVenc(), sessaoAtual(), numero_); }))
        return;
    // False means the document was already closed, so both outcomes end the same way: editing is
    // disabled and the rows, with their encerrado column, are read again.
    if (!encerrado)
        avisoVenc(QStringLiteral("Este documento já foi encerrado."), u'I');
    botoesDocumento(false);
    carregarItens();
}

// Prints the rows already in the grid without reading them again, for an open document as well as
// a closed one. Header data, footer texts and rows are gathered in d, laid out as a text report
// and shown in a preview.
void T_frmProdVenc::btImprimirClick()
{
    if (itens_.isEmpty()) {
        avisoVenc(QStringLiteral("Nenhum ítem na grade !"), u'C');
        return;
    }
    estoque::ImpressaoVencidos d;
    // A failure here is shown but does not stop the printing; the document then goes out without
    // the name read from the branch.
    ui::comErroMostrado([&] { d.fantasia = estoque::fantasiaDaFilial(conVenc(), glb_filial); });
    d.operador = glb_operador;
    d.filial = glb_filial;
    d.data = glb_data;
    d.agora = relogio::agora();
    d.numero = txtNumero->text();
    d.rodapeTitulo = glb_titulo;
    d.rodapeVersao = glb_versao;
    d.itens = itens_;
    const report::TextReport r = estoque::imprimirDocumentoVencidos(d);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
}
