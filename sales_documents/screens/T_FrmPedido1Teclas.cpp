// The function keys of the counter sale (code field, seller box, grid), the help panel, the side
// windows (product and customer lists, documents of the day, cash withdrawal, cash report, fiscal-printer
// commands, document list, purchase history, external pre-sales), leaving the screen, the clock, the
// grid's sorting and the conversion of the cash-desk logos.

#include "sales_documents/screens/T_FrmPedido1.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/files/Paths.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/AberturaDocs.h"
#include "sales_documents/screens/ConversaoLogos.h"
#include "sales_documents/screens/T_frmHistoricoCompraCliente.h"
#include "sales_documents/screens/T_frmPreVendaExterna.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const QString caixaComVenda = QStringLiteral("Não é possível mostrar caixa com venda em aberto !");

// Asks the current parameters on each call instead of keeping the answer. Any value other than
// "S", including a blank one, means an ordinary counter.
bool estacaoPreVenda()
{
    return parametrosAtuais().ecf.texto(QStringLiteral("prevenda")) == QLatin1String("S");
}

} // namespace

// Builds the help panel, the quantity panel and the clock timer, and connects buttons, check boxes
// and the grid that it does not create itself. It therefore has to run after those widgets exist,
// as connecting through an unset pointer would fail.
void T_FrmPedido1::montarManutencao()
{
    // The help panel, hidden until F1.
    Panel18 = new QFrame(this);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setFrameShape(QFrame::Box);
    Panel18->setAutoFillBackground(true);
    // The name in the selector matters: QLabel derives from QFrame, so a rule for plain QFrame
    // would reach the help lines as well.
    Panel18->setStyleSheet(QStringLiteral("QFrame#Panel18 { background-color: #FFFF80; }"));
    auto* ajuda = new QVBoxLayout(Panel18);
    for (const char* linha :
         {"Teclas de funções", "[ F2 ] Produtos", "[ F3 ] Clientes/Recebimentos", "[ PGUP ] Finaliza cupom",
          "[ PGDN ] Excluir item do cupom", "[ F5 ] Sangria (saída de dinheiro)", "[ F6 ] Valores e fechamento",
          "[ F7 ] Comandos do ECF", "[ F10 ] Kit de venda", "[ F11 ] Consultar preços",
          "[ INSERT] Abre Cupom com Cpf/Cnpj", "[ F9 ] Digitar devoluções", "[ F4 ] Documentos/Reimpressões"})
        ajuda->addWidget(new QLabel(QString::fromUtf8(linha), Panel18));
    Panel18->setGeometry(560, 90, 300, 330);
    Panel18->hide();

    // The quantity change.
    pnlqtd = new QGroupBox(this);
    pnlqtd->setObjectName(QStringLiteral("pnlqtd"));
    pnlqtd->setAutoFillBackground(true);
    auto* q = new QGridLayout(pnlqtd);
    txtnovaqtd = ui::Form::valorNomeado(pnlqtd, "txtnovaqtd");
    btokqtd = ui::Form::botaoNomeado(pnlqtd, "btokqtd", QStringLiteral("&OK"));
    btcancelaqtd = ui::Form::botaoNomeado(pnlqtd, "btcancelaqtd", QStringLiteral("&Fechar"));
    q->addWidget(new QLabel(QStringLiteral("Nova quantidade:"), pnlqtd), 0, 0);
    q->addWidget(txtnovaqtd, 0, 1);
    q->addWidget(btokqtd, 1, 0);
    q->addWidget(btcancelaqtd, 1, 1);
    pnlqtd->setGeometry(300, 180, 300, 90);
    pnlqtd->hide();
    connect(btokqtd, &QPushButton::clicked, this, [this] { btokqtdClick(); });
    connect(btcancelaqtd, &QPushButton::clicked, this, [this] { btcancelaqtdClick(); });

    // One tick a minute, in milliseconds, is enough because the label shows no seconds. The timer
    // is only prepared here and not started.
    Timer1 = new QTimer(this);
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    connect(btlimpar, &QPushButton::clicked, this, [this] { btlimparClick(); });
    connect(bitdesconto, &QPushButton::clicked, this, [this] { bitdescontoClick(); });
    connect(btMaximo, &QPushButton::clicked, this, [this] { btMaximoClick(); });
    connect(SpdInserirCPF, &QPushButton::clicked, this, [this] { AbrirCupomComCpfCnpj(); });
    connect(btnHistoricoCompra, &QPushButton::clicked, this, [this] { MostrarHistoricoCompra(); });
    connect(btnPreVendaExterna, &QPushButton::clicked, this, [this] { btnPreVendaExternaClick(); });
    connect(Chkopcao, &QCheckBox::clicked, this, [this](bool marcada) { ChkopcaoClick(marcada); });
    // These three options have no action of their own on a click; focus just goes back to the code
    // field so the operator can keep entering items.
    for (QCheckBox* c : {chkHistorico, chkitem, chkbarra})
        connect(c, &QCheckBox::clicked, this, [this] { voltarAoCodigo(); });
    // The signal gives the logical column index, which stays the same if columns are moved and is
    // what ordenarItens() looks up in its table of fields.
    connect(grdItens->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { grdItensTitleClick(coluna); });
}

// Returns true when the key has been dealt with here and false to let its normal handling go on.
// The grid has its own small set of keys; the code field and the seller box share F1 to F6, and
// the keys after those work from the code field alone.
bool T_FrmPedido1::teclaDaVenda(QObject* watched, int key, Qt::KeyboardModifiers mods)
{
    if (watched == grdItens) {
        if (key == Qt::Key_Escape) {
            voltarAoCodigo();
            return true;
        }
        if (key == Qt::Key_Delete) {
            excluirItemDaGrade();
            return true;
        }
        // The digit keys have consecutive values in Qt, so a range test covers them. The digit
        // only opens the quantity panel; it is consumed here and is not handed to
        // abrirQuantidade().
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            abrirQuantidade();
            return true;
        }
        return false;
    }
    const bool codigo = watched == txtcodigo;
    const bool vendedor = watched == txtvendedor;
    if (!codigo && !vendedor)
        return false;
    switch (key) {
    case Qt::Key_F1:
        Panel18->setVisible(!Panel18->isVisible());
        // Other panels may overlap the help, so it is brought to the front each time it is shown.
        if (Panel18->isVisible())
            Panel18->raise();
        return true;
    case Qt::Key_F2:
        escolherProduto();
        return true;
    case Qt::Key_F3:
        // From the seller box the customer list opens for consultation only; the choice reaches
        // the sale when the key came from the code field.
        escolherCliente(codigo);
        return true;
    case Qt::Key_F4:
        // Alt+F4 has to pass through untouched, because it is the system's shortcut for closing
        // the window.
        if (mods & Qt::AltModifier)
            return false;
        DocumentosDoDia();
        return true;
    case Qt::Key_F5:
        // The side screens are optional hooks. When one is not set the key is still consumed and
        // nothing opens.
        if (documentos::telasExternas().sangria)
            documentos::telasExternas().sangria(this);
        return true;
    case Qt::Key_F6:
        teclaF6(codigo);
        return true;
    default:
        break;
    }
    if (!codigo)
        return false;
    switch (key) {
    case Qt::Key_Insert:
        AbrirCupomComCpfCnpj();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With a code already typed, Enter is left to the normal entry of the item; on an empty
        // field it opens the product list instead.
        if (!txtcodigo->text().trimmed().isEmpty())
            return false;
        escolherProduto();
        return true;
    case Qt::Key_PageDown:
        // Selects the last line, row 2 when there are three, and moves to the grid, where Delete
        // removes it. Without items there would be no valid row to select.
        if (temItens()) {
            grdItens->setFocus();
            grdItens->selectRow(modelo_->rowCount() - 1);
        }
        return true;
    case Qt::Key_F7:
        if (documentos::telasExternas().menuECF)
            documentos::telasExternas().menuECF(this);
        soma();
        return true;
    case Qt::Key_F8:
        documentos::abrirDocumentos(this);
        return true;
    case Qt::Key_Escape:
        // Esc leaves the screen as "&Sair" does, except on a pre-sale workstation.
        if (!estacaoPreVenda())
            bitsairClick();
        // Consumed even when nothing was done, since a QDialog would otherwise close on Esc and a
        // pre-sale workstation would lose its screen.
        return true;
    default:
        return false;
    }
}

// From the seller box this can only show the warning about an open sale. From the code field it
// needs the right or a release, then a sale without items, and only then opens the cash report.
void T_FrmPedido1::teclaF6(bool doCodigo)
{
    if (!doCodigo) {
        if (temItens())
            T_frmMensagens::Informacao(caixaComVenda);
        return;
    }
    // The right is tested first, so the release is requested only from operators who do not have
    // it.
    if (!acesso::temDireito(QStringLiteral("relcaixa")) &&
        !acesso::pedirLiberacao(QStringLiteral("relcaixa"), QStringLiteral("Relatório de caixa")))
        return;
    if (temItens()) {
        T_frmMensagens::Informacao(caixaComVenda);
        return;
    }
    if (documentos::telasExternas().relatorioCaixa)
        documentos::telasExternas().relatorioCaixa(this);
    pnlEntrada->setEnabled(true);
}

void T_FrmPedido1::escolherProduto()
{
    // An empty optional and an empty data set are treated alike: the typed code stays as it was. A
    // chosen product only fills the field; the item is not entered here.
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (p && !p->isEmpty())
        txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    txtcodigo->setFocus();
}

void T_FrmPedido1::escolherCliente(bool levarParaVenda)
{
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    if (!levarParaVenda)
        return;
    // When the list is closed without a choice, clienteEscolhido_ keeps the earlier customer, and
    // the call below applies that one again.
    if (r.escolhido && !r.vazio())
        clienteEscolhido_ = r.cliente;
    CarregarClienteEscolhido();
    voltarAoCodigo();
}

// The code, the customer's row and the name on the screen are set together so that they refer to
// the same person. Without a chosen customer all three are left alone.
void T_FrmPedido1::CarregarClienteEscolhido()
{
    if (clienteEscolhido_.isEmpty())
        return;
    codCliente = int(clienteEscolhido_.field(0, QStringLiteral("codigo")).asInteger());
    cliente = clienteEscolhido_;
    lblCliente->setText(clienteEscolhido_.field(0, QStringLiteral("nome")).asString());
}

void T_FrmPedido1::DocumentosDoDia()
{
    documentos::abrirDocumentosHoje(this);
    voltarAoCodigo();
}

void T_FrmPedido1::MostrarHistoricoCompra()
{
    // The counter sale's grid is hidden while the history shows its rows, and read again afterwards.
    grdItens->hide();
    {
        // The inner block destroys the history dialog before the grid is shown and the totals are
        // read again.
        T_frmHistoricoCompraCliente f(this);
        const QString codigo = txtcodigo->text().trimmed();
        // With both a customer and a product known, the search is fully determined, so its header
        // is locked. The search itself runs before the dialog appears.
        if (codCliente > 0 && !codigo.isEmpty())
            f.pnlCabecalho->setEnabled(false);
        f.txtCodigoCliente->setText(QString::number(codCliente));
        f.txtCodigo->setText(codigo);
        f.lblCliente->setText(lblCliente->text());
        f.btnPesquisarClick();
        f.showModal();
    }
    grdItens->show();
    soma();
    // Focus returns to where the operator was: the code field when it is empty, otherwise the
    // quantity if it accepts input.
    if (txtcodigo->text().trimmed().isEmpty())
        voltarAoCodigo();
    else if (txtqtd->isEnabled())
        txtqtd->setFocus();
}

void T_FrmPedido1::btnPreVendaExternaClick()
{
    T_frmPreVendaExterna f(modelo_->dataSet(), this);
    f.showModal();
}

void T_FrmPedido1::bitsairClick()
{
    // A pre-sale workstation lives in this screen: leaving it ends the program, unless "menu" was typed
    // in the code field to reach the main window.
    if (estacaoPreVenda() && txtcodigo->text().trimmed().compare(QLatin1String("menu"), Qt::CaseInsensitive) != 0 &&
        documentos::telasExternas().encerrarPrograma) {
        // The dialog is closed first, so its modal loop is already told to end when the program is
        // asked to finish.
        reject();
        documentos::telasExternas().encerrarPrograma();
        return;
    }
    reject();
}

void T_FrmPedido1::Timer1Timer()
{
    Label9->setText(relogio::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

// The column is remembered so that ordenarItens() can apply the same order again after the lines
// are reloaded.
void T_FrmPedido1::grdItensTitleClick(int coluna)
{
    colunaOrdenada_ = coluna;
    ordenarItens();
}

void T_FrmPedido1::ordenarItens()
{
    if (colunaOrdenada_ < 0)
        return;
    // The entries follow the order of the grid's columns, so a click on column 5 sorts by "preco".
    // A column added to or moved in the model has to be matched here; an index past the end leaves
    // the order unchanged.
    static const char* const campos[] = {"nrcontrole", "codigo", "produto", "quantidade", "descontoperc",
                                         "preco",      "total",  "codigobarras", "classe", "icms"};
    if (colunaOrdenada_ >= int(std::size(campos)))
        return;
    const DataSet& atual = modelo_->dataSet();
    const int campo = atual.fieldIndex(QString::fromLatin1(campos[colunaOrdenada_]));
    if (campo < 0)
        return;
    // Row numbers are sorted instead of the rows, starting from 0, 1, 2 and so on. The stable sort
    // keeps lines with equal values in their previous order.
    std::vector<int> ordem(atual.recordCount());
    std::iota(ordem.begin(), ordem.end(), 0);
    const QString nome = QString::fromLatin1(campos[colunaOrdenada_]);
    const FieldType tipo = atual.fieldInfo(campo).type;
    const bool numero = tipo == FieldType::Integer || tipo == FieldType::Decimal || tipo == FieldType::Float;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        // Numeric fields are compared as amounts because as text "10" would come before "9". Other
        // fields use the locale's order, which places accented letters properly. The order is
        // ascending on every click.
        if (numero)
            return atual.field(a, nome).asCurrency() < atual.field(b, nome).asCurrency();
        return QString::localeAwareCompare(atual.field(a, nome).asString(), atual.field(b, nome).asString()) < 0;
    });
    // The sorted copy is completed before it replaces the model's data, since "atual" refers to
    // the model's own data set and is read until the last row.
    DataSet ordenado(atual.fields());
    for (int i : ordem) {
        std::vector<QVariant> linha;
        linha.reserve(atual.fieldCount());
        for (int c = 0; c < atual.fieldCount(); ++c)
            linha.push_back(atual.value(i, c));
        ordenado.appendRow(std::move(linha));
    }
    modelo_->setDataSet(ordenado);
    modelo_->setColunaOrdenada(colunaOrdenada_);
}

void T_FrmPedido1::converterLogos()
{
    const QString pasta = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\logos"));
    // A run that had nothing to convert says nothing; only a conversion or an error shows a
    // message.
    switch (documentos::converterLogos(pasta)) {
    case documentos::ConversaoLogos::Nenhuma:
        break;
    case documentos::ConversaoLogos::Convertidas:
        T_frmMensagens::Informacao(QStringLiteral("imagem convertida para jpeg com sucesso!"));
        break;
    case documentos::ConversaoLogos::Erro:
        T_frmMensagens::Mensagem(QStringLiteral("erro na conversão das imagens!"), QLatin1Char('E'), {mbOk});
        break;
    }
}
