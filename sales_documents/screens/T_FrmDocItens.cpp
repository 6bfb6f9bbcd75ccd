/*
 * Shows the item lines of one document, be it a sale, a reversed sale or a pre-sale, and lets the
 * user act on them. The caller sets the number, origin and delivery flags first; FormShow then
 * loads the header, settles which table the lines come from, reads them and fills the labels.
 * Changes to a lot, the manifest or a delivery mark start from the grid's current row and reload
 * the lines afterwards. Returns are passed to the return window that is already open, reached
 * through its static pointer. Two free functions at the end run the form for other screens, one of
 * them without showing it.
 */
#include "sales_documents/screens/T_FrmDocItens.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Devolucao.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/Entrega.h"
#include "sales_documents/ItensDocumento.h"
#include "sales_documents/screens/T_frmaentregar.h"
#include "sales_documents/screens/T_frmdevolucao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Lines, lots, deliveries and pre-sale headers go through this connection; the header of a sale is
// read through _dm3().ConnecDm3 instead.
Connection& conItens()
{
    return _dm6().ConnecDm6;
}

void avisoItens(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}
} // namespace

// Builds the widgets and wires them up, without reading any data. The number and the mode are set
// on the finished form by its caller, and FormShow does the loading.
T_FrmDocItens::T_FrmDocItens(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmDocItens"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    if (parent)
        setWindowFlag(Qt::Window);
    auto* v = new QVBoxLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QString(), this);
    v->addWidget(lblTitulo);
    auto* g = new QGridLayout;
    const auto rotulo = [&](int l, int c) {
        auto* r = new QLabel(this);
        g->addWidget(r, l, c);
        return r;
    };
    lblQtd = rotulo(0, 0);
    lblBruto = rotulo(0, 1);
    lblEncargos = rotulo(0, 2);
    lblDesconto = rotulo(0, 3);
    lblPago = rotulo(0, 4);
    lblVendedor = rotulo(1, 0);
    lblClasse = rotulo(1, 1);
    lblData = rotulo(1, 2);
    lblCliente = new QLabel(this);
    g->addWidget(lblCliente, 1, 3, 1, 2);
    v->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Click duplo seleciona o item a ser entregue !"));
    modelo_ = new DataSetModel(this);
    // The column order matters elsewhere: lerLinhas puts the current cell in column 2 (codigo),
    // and the width of 280 set below is meant for column 3 (produto). A column inserted before
    // these shifts both.
    modelo_->setColumns(
        {{QStringLiteral("aentregar"), QStringLiteral("Ent.Dep")},
         {QStringLiteral("romaneio"), QStringLiteral("P/Entrega")},
         {QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("produto"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), QStringLiteral("##0.000"), Qt::AlignRight},
         {QStringLiteral("preco"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("total"), QStringLiteral("Total R$:"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("quantidadeanterior"), QStringLiteral("Q.Anterior"), QStringLiteral("##0.000"),
          Qt::AlignRight},
         {QStringLiteral("quantidadeatualizada"), QStringLiteral("Qt.Atual"), QStringLiteral("##0.000"),
          Qt::AlignRight},
         {QStringLiteral("cancelado"), QStringLiteral("Canc")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, ClientDataSetVenda);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(224,224,224); }"));
    DBGrid1->setColumnWidth(3, 280);
    v->addWidget(DBGrid1, 1);
    v->addWidget(new QLabel(QStringLiteral(" Duplo click seleciona o item."), this));

    // Destination and lot are asked for in panels inside the form, hidden until their button is
    // pressed. Cancelling only hides the panel, since nothing is written before its OK.
    pnlDestino = new QGroupBox(QStringLiteral("Destino da devolução"), this);
    auto* pd = new QHBoxLayout(pnlDestino);
    rbDeposito = new QRadioButton(QStringLiteral("Depósito"), pnlDestino);
    rbPrateleira = new QRadioButton(QStringLiteral("Prateleira"), pnlDestino);
    rbDeposito->setChecked(true);
    btOkDestino = botaoNomeado(pnlDestino, "btOkDestino", QStringLiteral("&OK"));
    btCancelaDestino = botaoNomeado(pnlDestino, "btCancelaDestino", QStringLiteral("&Cancela"));
    pd->addWidget(rbDeposito);
    pd->addWidget(rbPrateleira);
    pd->addStretch();
    pd->addWidget(btOkDestino);
    pd->addWidget(btCancelaDestino);
    pnlDestino->hide();
    v->addWidget(pnlDestino);

    pnlLote = new QGroupBox(QStringLiteral("Lote Nº"), this);
    auto* pl = new QHBoxLayout(pnlLote);
    txtlote = campoNomeado(pnlLote, "txtlote", 15);
    btOkLote = botaoNomeado(pnlLote, "btOkLote", QStringLiteral("&OK"));
    btCancelaLote = botaoNomeado(pnlLote, "btCancelaLote", QStringLiteral("&Cancela"));
    pl->addWidget(txtlote);
    pl->addWidget(btOkLote);
    pl->addWidget(btCancelaLote);
    pnlLote->hide();
    v->addWidget(pnlLote);

    // The five buttons share one parent widget, so disabling pnlBotoes disables them together.
    // FormShow and abrirItensDocumento rely on this for reversed documents.
    pnlBotoes = new QWidget(this);
    auto* b1 = new QHBoxLayout(pnlBotoes);
    b1->setContentsMargins(0, 0, 0, 0);
    btdevolver = botaoNomeado(pnlBotoes, "btDevItem", QStringLiteral("Devolver ítem"));
    btdevolvertodos = botaoNomeado(pnlBotoes, "btdevolvertodos", QStringLiteral("Devolver Todos ítens"));
    btimprimir = botaoNomeado(pnlBotoes, "btimprimir", QStringLiteral("Imprimir"));
    btlote = botaoNomeado(pnlBotoes, "btlote", QStringLiteral("&Lote"));
    btveritens = botaoNomeado(pnlBotoes, "btveritens", QStringLiteral("Ver &Itens a Entregar pelo depósito"));
    for (QPushButton* p : {btdevolver, btdevolvertodos, btimprimir, btlote, btveritens})
        b1->addWidget(p);
    b1->addStretch();
    v->addWidget(pnlBotoes);
    auto* b2 = new QHBoxLayout;
    btaentregar = botaoNomeado(this, "btaentregar", QStringLiteral("&Entrega pelo depósito"));
    chkTodos = new QCheckBox(QStringLiteral("Colocar Todos"), this);
    chkTodos->setObjectName(QStringLiteral("chktodos"));
    btromaneio = botaoNomeado(this, "btromaneio", QStringLiteral("Selecionar Item para Entregar (Romaneio)"));
    btromaneio->setToolTip(QStringLiteral("Clique no item para Tirar ou Colocar na Entrega ou no Romaneio"));
    btconcluir = botaoNomeado(this, "btconcluir", QStringLiteral("F9 - &Concluir Entrega de todos os itens"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    for (QWidget* w : std::initializer_list<QWidget*>{btaentregar, chkTodos, btromaneio, btconcluir})
        b2->addWidget(w);
    b2->addStretch();
    b2->addWidget(btsair);
    v->addLayout(b2);
    // The delivery controls start hidden and a caller turns on the ones it wants. Their hidden
    // state also serves as the form's mode: DBGrid1DblClick reads it to choose its action.
    btaentregar->hide();
    btromaneio->hide();
    chkTodos->hide();
    resize(960, 600);

    connect(btdevolver, &QPushButton::clicked, this, &T_FrmDocItens::btdevolverClick);
    connect(btdevolvertodos, &QPushButton::clicked, this, &T_FrmDocItens::btdevolvertodosClick);
    connect(btOkDestino, &QPushButton::clicked, this, &T_FrmDocItens::btOkDestinoClick);
    connect(btCancelaDestino, &QPushButton::clicked, pnlDestino, &QWidget::hide);
    connect(btlote, &QPushButton::clicked, this, &T_FrmDocItens::btloteClick);
    connect(btOkLote, &QPushButton::clicked, this, &T_FrmDocItens::btOkLoteClick);
    connect(btCancelaLote, &QPushButton::clicked, pnlLote, &QWidget::hide);
    connect(btromaneio, &QPushButton::clicked, this, &T_FrmDocItens::btromaneioClick);
    connect(btaentregar, &QPushButton::clicked, this, &T_FrmDocItens::btaentregarClick);
    connect(btconcluir, &QPushButton::clicked, this, &T_FrmDocItens::ConcluirEntrega);
    connect(btveritens, &QPushButton::clicked, this, &T_FrmDocItens::btveritensClick);
    connect(btimprimir, &QPushButton::clicked, this, &T_FrmDocItens::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_FrmDocItens::DBGrid1DblClick);
}

void T_FrmDocItens::primeiraExibicao()
{
    FormShow();
    DBGrid1->setFocus();
}

// A reversed sale is recognised by "S" in the loaded header, so the answer is false until
// ClientDataSetDoc has a row. Pre-sales and DAVs, which have origem set, are never treated as
// reversed.
bool T_FrmDocItens::estornado() const
{
    return origem.isEmpty() && !ClientDataSetDoc.isEmpty() &&
           ClientDataSetDoc.field(0, QStringLiteral("estornado")).asString() == QLatin1String("S");
}

// Returns -1 when there are no lines, which the callers take as a reason to stop. With lines but
// no current cell it falls back to row 0, so an action always has a row to work on.
int T_FrmDocItens::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (ClientDataSetVenda.isEmpty())
        return -1;
    return i.isValid() ? i.row() : 0;
}

// Shows the form without blocking the caller and can be called again for another document. A
// header passed in with the same document number saves FormShow from querying it again; an empty
// one makes it do so.
void T_FrmDocItens::abrirDocumento(qint64 documento, const DataSet& cabecalho)
{
    // doc is a double, which holds whole numbers exactly up to 2^53, so the casts back to qint64
    // give the same number.
    doc = double(documento);
    ClientDataSetDoc = cabecalho;
    if (!cabecalho.isEmpty())
        Data = cabecalho.field(0, QStringLiteral("data")).asDate();
    FormShow();
    show();
    raise();
    activateWindow();
    DBGrid1->setFocus();
}

// Loads everything for the document in doc. The order counts: estornado() reads the header,
// lerLinhas needs the final value of arquivo, and the labels use both the header and the line
// count.
void T_FrmDocItens::FormShow()
{
    // Returning items needs somewhere to put them, so both buttons appear only while a return
    // window exists.
    const bool devolucao = T_frmdevolucao::_frmdevolucao != nullptr;
    btdevolver->setVisible(devolucao);
    btdevolvertodos->setVisible(devolucao);
    // isHidden() tells whether the button itself was hidden, even while the form is not on screen
    // yet. isVisible() would be false at that point and would hide the check box wrongly.
    chkTodos->setVisible(!btaentregar->isHidden());
    if (arquivo.isEmpty())
        arquivo = QStringLiteral("venda");
    const qint64 numero = qint64(doc);
    ui::comErroMostrado([&] {
        if (origem.isEmpty()) {
            // The header is queried only when there is none or when it belongs to another
            // document, for instance after doc was changed on a form already in use.
            if (ClientDataSetDoc.isEmpty() ||
                ClientDataSetDoc.field(0, QStringLiteral("documento")).asInteger() != numero)
                ClientDataSetDoc = documentos::documento(_dm3().ConnecDm3, int(numero));
            // A sale dated on the system's current date, glb_data, is read from "venda" even if
            // the caller had named another table.
            if (!ClientDataSetDoc.isEmpty() && ClientDataSetDoc.field(0, QStringLiteral("data")).asDate() == glb_data)
                arquivo = QStringLiteral("venda");
        } else {
            ClientDataSetDoc = documentos::cabecalhoPreVenda(conItens(), numero, origem == QLatin1String("dav"));
        }
    });
    // For a pre-sale the origin alone decides the table, replacing whatever arquivo held: "dav"
    // gives "vendadav" and "prevenda" gives "vendaprevenda". Deposit delivery and lots are
    // switched off for both.
    if (origem == QLatin1String("prevenda") || origem == QLatin1String("dav")) {
        arquivo = origem == QLatin1String("dav") ? QStringLiteral("vendadav") : QStringLiteral("vendaprevenda");
        for (QWidget* w : std::initializer_list<QWidget*>{btaentregar, btlote, btveritens})
            w->setEnabled(false);
    }
    // This comes last so that it wins over the date rule above: a sale made and reversed today is
    // read from "vendaexclusao", not "venda". Disabling btconcluir also stops F9, because
    // ConcluirEntrega checks the button.
    if (estornado()) {
        arquivo = QStringLiteral("vendaexclusao");
        for (QWidget* w : std::initializer_list<QWidget*>{pnlBotoes, btconcluir, btaentregar, btromaneio})
            w->setEnabled(false);
    }
    lerLinhas();
    preencherRotulos();
}

// Reads the lines again and keeps the user's place in the grid. It is used for the first load and
// after each change to a line, so the marks on screen come from the database and not from a local
// guess.
void T_FrmDocItens::lerLinhas()
{
    // The row is taken before the data set is replaced, while the index still refers to the old
    // lines.
    const int atual = linhaAtual();
    ui::comErroMostrado([&] {
        ClientDataSetVenda = documentos::linhasDocumento(
            conItens(), qint64(doc), arquivo, estornado(),
            ClientDataSetDoc.isEmpty() ? QString() : ClientDataSetDoc.field(0, QStringLiteral("historico")).asString());
    });
    modelo_->setDataSet(ClientDataSetVenda);
    // The old row is held within the new range: row 7 of a list that now has 5 lines becomes row
    // 4, and the -1 of a list that was empty becomes row 0. The empty check guards the clamp,
    // whose upper bound would otherwise be -1, below its lower one.
    if (!ClientDataSetVenda.isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(std::clamp(atual, 0, ClientDataSetVenda.recordCount() - 1), 2));
}

// Fills the labels from the header and the number of lines. Without a header row the texts stay
// blank and the amounts read 0.00. The printed listing takes its heading from these same labels,
// so a change of wording here also changes the print.
void T_FrmDocItens::preencherRotulos()
{
    const auto campo = [&](const char* n) {
        return ClientDataSetDoc.isEmpty() ? QString() : ClientDataSetDoc.field(0, QString::fromLatin1(n)).asString();
    };
    const auto valor = [&](const char* n) {
        return (ClientDataSetDoc.isEmpty() ? Currency()
                                           : ClientDataSetDoc.field(0, QString::fromLatin1(n)).asCurrency())
            .format(u"##0.00");
    };
    const QString data =
        ClientDataSetDoc.isEmpty()
            ? QString()
            : ClientDataSetDoc.field(0, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    lblQtd->setText(QStringLiteral("Quantidade itens: ") + QString::number(ClientDataSetVenda.recordCount()));
    // A pre-sale has its own title and no amounts, so those labels are cleared rather than left
    // with old text. The customer's name is in the field "cliente" here, while a sale has it in
    // "nome".
    if (!origem.isEmpty()) {
        lblTitulo->setText(QStringLiteral("Relação de produtos da pre-venda :  ") + QString::number(qint64(doc)));
        lblVendedor->setText(QStringLiteral("Vendedor: ") + campo("vendedor"));
        lblCliente->setText(QStringLiteral("Cliente: ") + campo("codigocliente") + QLatin1Char('-') + campo("cliente"));
        lblData->setText(QStringLiteral("Data: ") + data);
        for (QLabel* l : {lblBruto, lblEncargos, lblDesconto, lblPago, lblClasse})
            l->clear();
        return;
    }
    lblTitulo->setText(QStringLiteral("Relação de produtos do cupom: ") + QString::number(qint64(doc)));
    lblBruto->setText(QStringLiteral("Total Bruto R$: ") + valor("totalbruto"));
    lblEncargos->setText(QStringLiteral("Encargos R$: ") + valor("encargos"));
    lblDesconto->setText(QStringLiteral("Desconto R$: ") + valor("desconto"));
    lblPago->setText(QStringLiteral("Valor pago R$: ") + valor("total"));
    lblVendedor->setText(QStringLiteral("Vendedor: ") + campo("vendedor"));
    lblClasse->setText(QStringLiteral("Classe: ") + campo("classe"));
    lblData->setText(QStringLiteral("Data: ") + data);
    lblCliente->setText(QStringLiteral("Cliente: ") + campo("codigocliente") + QLatin1Char(' ') + campo("nome"));
}

// A double click runs the action the form was opened for. Deposit delivery comes before the
// manifest when both buttons are on, and returning the item is what remains when neither is.
void T_FrmDocItens::DBGrid1DblClick()
{
    if (!btaentregar->isHidden())
        btaentregarClick();
    else if (!btromaneio->isHidden())
        btromaneioClick();
    else
        btdevolverClick();
}

// Copies the current line into the open return window, where the user can still change the
// quantity before confirming. With no return window open, the call is passed on to the deposit
// delivery.
void T_FrmDocItens::btdevolverClick()
{
    T_frmdevolucao* d = T_frmdevolucao::_frmdevolucao;
    if (!d) {
        btaentregarClick();
        return;
    }
    const int l = linhaAtual();
    if (l < 0)
        return;
    const auto m = [&](const char* n) { return ClientDataSetVenda.field(l, QString::fromLatin1(n)).asCurrency(); };
    d->txtcodigo->setText(ClientDataSetVenda.field(l, QStringLiteral("codigo")).asString());
    // The code goes through the return window's own exit handler, as if it had been typed. If the
    // field is blank afterwards the code was not accepted, and the remaining fields are left
    // alone.
    d->txtcodigoExit();
    if (d->txtcodigo->text().trimmed().isEmpty())
        return;
    d->txtqtd->setText(m("quantidade").format(u"##0.000"));
    // The quantity is handed over twice: as editable text, and as the document's own figure, which
    // stays the same when the user edits the text.
    d->qtdLinhaDocumento = m("quantidade");
    // The price offered is worked out from the line's price, its ratdesc and its quantity, not
    // copied from preco. totalDoItem runs after both fields are filled, because it needs the new
    // values.
    d->txtPreco->setText(documentos::precoLiquidoLinha(m("preco"), m("ratdesc"), m("quantidade")).format(u"##0.00"));
    d->totalDoItem();
    d->txtnome->setText(ClientDataSetDoc.isEmpty() ? QString()
                                                   : ClientDataSetDoc.field(0, QStringLiteral("nome")).asString());
    d->custo = m("custo");
    d->raise();
    d->activateWindow();
    d->txtqtd->setFocus();
    d->txtqtd->selectAll();
}

// Only opens the destination panel, with the deposit chosen again each time; the return itself is
// made in btOkDestinoClick.
void T_FrmDocItens::btdevolvertodosClick()
{
    activateWindow();
    pnlDestino->show();
    rbDeposito->setChecked(true);
    rbDeposito->setFocus();
}

// Returns all the lines of the document in one call and then has the return window load the
// result.
void T_FrmDocItens::btOkDestinoClick()
{
    T_frmdevolucao* d = T_frmdevolucao::_frmdevolucao;
    // The pointer is read again here because the return window may have been closed while the
    // panel was open.
    if (!d)
        return;
    QList<documentos::LinhaDocumento> linhas;
    for (int i = 0; i < ClientDataSetVenda.recordCount(); ++i) {
        const auto m = [&](const char* n) { return ClientDataSetVenda.field(i, QString::fromLatin1(n)).asCurrency(); };
        // The values are matched to the fields of LinhaDocumento by position. Several neighbours
        // are amounts of the same type, so the compiler would not notice two of them swapped.
        // grade is not present in every result set, hence the test before reading it.
        linhas.append({ClientDataSetVenda.field(i, QStringLiteral("codigo")).asString(),
                       ClientDataSetVenda.field(i, QStringLiteral("produto")).asString(),
                       ClientDataSetVenda.field(i, QStringLiteral("vendedor")).asString(), m("quantidade"), m("preco"),
                       m("precooriginal"), m("ratdesc"), m("custo"),
                       ClientDataSetVenda.hasField(QStringLiteral("grade"))
                           ? ClientDataSetVenda.field(i, QStringLiteral("grade")).asString()
                           : QString()});
    }
    bool feito = false;
    // There are two ways to fail: an error, after which the method just ends, and a false result,
    // which means the return has already been used and gets its own message. The panel stays open
    // in both cases. Only the first four characters of the class text are passed on.
    if (!ui::comErroMostrado([&] {
            feito = documentos::devolverTodos(conItens(), sessaoAtual(), d->numero(), linhas, rbDeposito->isChecked(),
                                              d->txtnome->text(), d->cboclasse->currentText().left(4),
                                              d->documentoTexto().toLongLong());
        }))
        return;
    if (!feito) {
        avisoItens(QStringLiteral("Devolução já utilizada, não pode ser alterada !"), QLatin1Char('E'));
        return;
    }
    // The return window is reloaded before this form closes, and is activated last so that the
    // focus ends up there.
    d->alterardoc = false;
    d->btabrirClick();
    pnlDestino->hide();
    close();
    d->activateWindow();
}

void T_FrmDocItens::btloteClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    txtlote->setText(ClientDataSetVenda.field(l, QStringLiteral("lote")).asString());
    pnlLote->show();
    txtlote->setFocus();
    txtlote->selectAll();
}

void T_FrmDocItens::btOkLoteClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // A line is identified by document, product code and nrcontrole together, since one product
    // can appear on several lines of a document.
    if (!ui::comErroMostrado([&] {
            documentos::gravarLote(
                conItens(), qint64(doc), ClientDataSetVenda.field(l, QStringLiteral("codigo")).asString(),
                int(ClientDataSetVenda.field(l, QStringLiteral("nrcontrole")).asInteger()), txtlote->text());
        }))
        return;
    lerLinhas();
    avisoItens(QStringLiteral("Lote repassado !"), QLatin1Char('I'));
    pnlLote->hide();
}

// Puts the current line on the delivery manifest or takes it off. The line's present romaneio
// value is sent along, so the called function knows which state it is changing from.
void T_FrmDocItens::btromaneioClick()
{
    if (!PermitirEntrega) {
        avisoItens(QStringLiteral("Documento com entrega já finalizada!"), QLatin1Char('C'));
        return;
    }
    const int l = linhaAtual();
    if (l < 0)
        return;
    // Release by someone else is asked for only when the user lacks the right, as && stops at the
    // first false operand. A refused release ends the action before anything is written. The other
    // delivery actions follow the same pattern.
    if (!acesso::temDireito(QStringLiteral("romaneio")) &&
        !acesso::pedirLiberacao(QStringLiteral("romaneio"),
                                QStringLiteral("Retirar colocar produto no romaneio de entrega"),
                                acesso::PedidoRemoto{}))
        return;
    if (!ui::comErroMostrado([&] {
            documentos::trocarRomaneio(conItens(), qint64(doc),
                                       ClientDataSetVenda.field(l, QStringLiteral("codigo")).asString(),
                                       int(ClientDataSetVenda.field(l, QStringLiteral("nrcontrole")).asInteger()),
                                       ClientDataSetVenda.field(l, QStringLiteral("romaneio")).asString());
            // The header is read again together with the change, so that the form does not go on
            // working with the one from before it. If the change fails, this read is skipped too.
            ClientDataSetDoc = documentos::documento(_dm3().ConnecDm3, int(doc));
        }))
        return;
    lerLinhas();
}

void T_FrmDocItens::btaentregarClick()
{
    if (!PermitirEntrega) {
        avisoItens(QStringLiteral("Documento com entrega já finalizada!"), QLatin1Char('C'));
        return;
    }
    const int l = linhaAtual();
    if (l < 0)
        return;
    if (!acesso::temDireito(QStringLiteral("entregaposterior")) &&
        !acesso::pedirLiberacao(QStringLiteral("entregaposterior"),
                                QStringLiteral("Mudar itens do pedido, para entrega pelo depósito."),
                                acesso::PedidoRemoto{}))
        return;
    const auto cab = [&](const char* n) {
        return ClientDataSetDoc.isEmpty() ? QString() : ClientDataSetDoc.field(0, QString::fromLatin1(n)).asString();
    };
    documentos::LinhaEntrega e;
    e.documento = qint64(doc);
    // A header without a branch, or no header at all, falls back to the branch the user is working
    // in.
    e.filialDocumento = cab("codigofilial").isEmpty() ? glb_filial : cab("codigofilial");
    e.cliente = cab("nome");
    e.codigoCliente = cab("codigocliente").toLongLong();
    e.enderecoEntrega = cab("enderecoentrega");
    e.codigo = ClientDataSetVenda.field(l, QStringLiteral("codigo")).asString();
    e.nrcontrole = int(ClientDataSetVenda.field(l, QStringLiteral("nrcontrole")).asInteger());
    e.quantidade = ClientDataSetVenda.field(l, QStringLiteral("quantidade")).asCurrency();
    e.todos = chkTodos->isChecked();
    // The check box rules out undoing. A line with aentregar "S" is unmarked when the box is
    // clear; with the box checked the same line leads to marcarEntrega for all items.
    const bool desfazer =
        !e.todos && ClientDataSetVenda.field(l, QStringLiteral("aentregar")).asString() == QLatin1String("S");
    documentos::ResultadoEntrega r = documentos::ResultadoEntrega::NadaFeito;
    if (!ui::comErroMostrado([&] {
            r = desfazer ? documentos::desfazerEntrega(conItens(), sessaoAtual(), e)
                         : documentos::marcarEntrega(conItens(), sessaoAtual(), e);
        }))
        return;
    // Marking everything is refused when some items were already selected. The lines are not read
    // again in that case, as nothing has changed.
    if (r == documentos::ResultadoEntrega::JaSelecionados) {
        avisoItens(QStringLiteral("Não é possível incluir todos os itens, quando já tem itens selecionado !"),
                   QLatin1Char('C'));
        return;
    }
    lerLinhas();
    // Only the marking of all items is confirmed by a message; for a single line the reloaded grid
    // shows the new mark.
    if (e.todos && r == documentos::ResultadoEntrega::Feito)
        avisoItens(QStringLiteral("Incluído todos os itens !"), QLatin1Char('C'));
}

// Delivers all items of the document at once, whichever row is current.
void T_FrmDocItens::ConcluirEntrega()
{
    // F9 calls this method directly, without going through the button, so the disabled state has
    // to be tested here. It covers reversed documents and a second F9 after the delivery was
    // concluded.
    if (!btconcluir->isEnabled())
        return;
    if (!PermitirEntrega) {
        avisoItens(QStringLiteral("Documento com entrega concluída !"), QLatin1Char('I'));
        return;
    }
    if (!acesso::temDireito(QStringLiteral("concluirentrega")) &&
        !acesso::pedirLiberacao(QStringLiteral("concluirentrega"),
                                QStringLiteral("Despachar mercadoria - Concluir a entrega."), acesso::PedidoRemoto{}))
        return;
    if (!ui::comErroMostrado([&] { documentos::entregarTodos(conItens(), sessaoAtual(), qint64(doc)); }))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{btconcluir, btaentregar, btromaneio})
        w->setEnabled(false);
}

// The window lives on the stack and showModal blocks, so its number and header have to be filled
// in before that call.
void T_FrmDocItens::btveritensClick()
{
    T_frmaentregar f(this);
    f.txtdoc->setText(QString::number(qint64(doc)));
    f.doc = qint64(doc);
    f.GroupBox2->setVisible(true);
    f.ClientDataSetDoc = ClientDataSetDoc;
    f.showModal();
}

void T_FrmDocItens::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F9) {
        ConcluirEntrega();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Builds the 80 x 66 text listing from the loaded lines and the current label texts. The database
// is not touched, so FormShow must have run before.
report::TextReport T_FrmDocItens::listagem(const QString& empresa, const QDateTime& agora) const
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Ítens do cupom"));
    const auto limpo = [](const QString& t) { return RemoveAcentos(t); };
    r.setHeader([=, this](report::TextReport& t) {
        t.print(1, 1, limpo(empresa), report::Bold | report::Expanded);
        t.print(2, 1, limpo(lblTitulo->text()), report::Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        t.print(3, 1, QStringLiteral("Op.:") + limpo(glb_operador));
        t.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        t.print(4, 1, limpo(lblCliente->text()));
        t.print(5, 1, limpo(lblVendedor->text() + QStringLiteral("  ") + lblData->text()));
        t.print(6, 1, QString(80, QLatin1Char('=')));
        t.print(7, 1,
                QStringLiteral("[ COD ][ PRODUTO                               ][ QTD   ][  PRECO  ][ TOTAL   ]"));
        t.setLine(8);
    });
    r.setFooter([](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is padded with zeros to three digits: page 7 prints as 007.
        t.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(t.page(), 3, 10, QLatin1Char('0')));
        t.print(64, 1, RemoveAcentos(glb_titulo + QStringLiteral(" - ") + glb_versao), report::Condensed);
    });
    r.open();
    for (int i = 0; i < ClientDataSetVenda.recordCount(); ++i) {
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), report::Bold | report::Italic);
            r.newPage();
        }
        const auto m = [&](const char* n) { return ClientDataSetVenda.field(i, QString::fromLatin1(n)).asCurrency(); };
        const int l = r.line();
        r.print(l, 2, ClientDataSetVenda.field(i, QStringLiteral("codigo")).asString());
        r.print(l, 10, limpo(ClientDataSetVenda.field(i, QStringLiteral("produto")).asString()), report::Condensed);
        r.printValue(l, 49, QStringLiteral("#0.00#"), m("quantidade"));
        r.printValue(l, 57, QStringLiteral("###,##0.00"), m("preco"));
        r.printValue(l, 69, QStringLiteral("###,##0.00"), m("total"));
        r.nextLine();
    }
    if (r.line() > 61)
        r.newPage();
    r.print(r.line(), 1, QString(79, QLatin1Char('-')));
    r.nextLine();
    // A pre-sale ends with the rule, just as its window shows no amounts.
    if (origem.isEmpty()) {
        const auto valor = [&](const char* n) {
            return (ClientDataSetDoc.isEmpty() ? Currency()
                                               : ClientDataSetDoc.field(0, QString::fromLatin1(n)).asCurrency())
                .format(u"##0.00");
        };
        const std::pair<QString, QString> totais[] = {
            {QStringLiteral("Quantidade de ítens :"), QString::number(ClientDataSetVenda.recordCount())},
            {QStringLiteral("Total Bruto :"), valor("totalbruto")},
            {QStringLiteral("Desconto :"), valor("desconto")},
            {QStringLiteral("Encargos :"), valor("encargos")},
            {QStringLiteral("Total pago :"), valor("total")}};
        for (const auto& [rotulo, texto] : totais) {
            r.print(r.line(), 2, rotulo + texto);
            r.nextLine();
        }
    }
    r.close();
    return r;
}

// An empty grid is refused before anything is queried. The company name and the listing are made
// under one error guard, and r is declared outside it so that it is still there for the preview.
void T_FrmDocItens::btimprimirClick()
{
    if (ClientDataSetVenda.isEmpty()) {
        avisoItens(QStringLiteral("Nenhum ítem na grade"), QLatin1Char('I'));
        return;
    }
    report::TextReport r;
    if (!ui::comErroMostrado([&] {
            const QString empresa = conItens()
                                        .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                                {{QStringLiteral("f"), glb_filial}})
                                        .toString();
            r = listagem(empresa, relogio::agora());
        }))
        return;
    report::PrintOptions op;
    const LinhaParametros ecf = parametrosAtuais().ecf;
    // The column is tested first because not every parameter row has it; without it the default
    // print option stands.
    if (ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(r.document(), op, r.title(), this);
}

namespace documentos {

// Opens the form modally for another screen. The flags must be set before showModal, since loading
// the form reads the visibility of btaentregar.
void abrirItensDocumento(QWidget* pai, int documento, const QDate& data, bool estornado, bool romaneio, bool entrega,
                         bool permitirEntrega)
{
    T_FrmDocItens f(pai);
    f.doc = documento;
    f.Data = data;
    f.btromaneio->setVisible(romaneio);
    f.btaentregar->setVisible(entrega);
    f.PermitirEntrega = permitirEntrega;
    if (estornado)
        for (QWidget* w : std::initializer_list<QWidget*>{f.btaentregar, f.btdevolver, f.btromaneio, f.pnlBotoes})
            w->setEnabled(false);
    f.showModal();
}

// Marks a whole document for deposit delivery by driving the form without showing it. FormShow is
// called by hand because btaentregarClick needs loaded lines and a header; for a document with no
// lines it stops without marking anything. The check box and PermitirEntrega must be set before
// the click, which reads both.
bool marcarTodosParaEntrega(QWidget* pai, int documento, const QDate& data, bool permitirEntrega)
{
    T_FrmDocItens f(pai);
    f.btaentregar->setVisible(true);
    f.chkTodos->setChecked(true);
    f.PermitirEntrega = permitirEntrega;
    f.doc = documento;
    f.Data = data;
    f.FormShow();
    f.btaentregarClick();
    return true;
}

} // namespace documentos
