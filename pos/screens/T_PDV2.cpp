/*
 * Runs the item entry of a sale, from the typed code to the opening of payment. The sale itself
 * lives in the workstation's work rows, found by glb_ip: each change is followed by soma, which
 * rebuilds the coupon list, the next item number and the subtotal from them. Nearly all input
 * arrives through eventFilter, which passes the code field's keys to teclaCodigo and handles the
 * fraction and price boxes, the item list and clicks on the figures itself. Deleting cancels the
 * item at the printer before touching the row, and a kit is entered as if its items were typed one
 * by one.
 */
#include "pos/screens/Paf.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "pos/screens/TelaInteira.h"
#include "pos/screens/TeclasPdv.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/access/Access.h"
#include "core/access/LiberacaoProduto.h"
#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "core/Parametros.h"
#include "fiscal/RetornoECF.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Servicos.h"
#include "pos/screens/CupomConsumidor.h"
#include "pos/Kits.h"
#include "pos/screens/T_frmkit.h"
#include "pos/screens/LetraPdv.h"
#include "pos/RegrasItem.h"
#include "pos/VendaAtual.h"
#include "products/Servicos.h"
#include "platform/db/TextoDoErro.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

T_PDV2* _PDV2 = nullptr;

namespace {

// Builds a display box: read-only and out of the focus order, so neither Tab nor a click takes the
// typing away from the code field.
QLineEdit* caixaLeitura(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setText(QStringLiteral("0.00"));
    return e;
}

} // namespace

T_PDV2::T_PDV2(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_PDV2"));
    setWindowTitle(QStringLiteral("PDV2"));
    if (parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador")) == QLatin1String("N"))
        setWindowFlag(Qt::Tool);
    else
        pos::ocuparTela(this);

    // Maximised: date, time and operator along the top; the last product's description and the code
    // field large below them; the coupon list at the left; at the right each figure of the item beside
    // its label and, largest, the subtotal of the sale.
    Label9 = new QLabel(QStringLiteral("Data : "), this);
    Label22 = new QLabel(QStringLiteral("Hora: "), this);
    LABEL8 = new QLabel(QStringLiteral("Operador: "), this);
    for (QLabel* r : {Label9, Label22, LABEL8})
        pos::letra(r, 13, false);
    Label22->setAlignment(Qt::AlignCenter);
    LABEL8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* topo = new QHBoxLayout;
    topo->addWidget(Label9, 1);
    topo->addWidget(Label22, 1);
    topo->addWidget(LABEL8, 1);

    Label1 = new QLabel(QStringLiteral("DIGITE O CÓDIGO DO PRODUTO "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    pos::letra(Label1, 26);
    // A long description is cut at the screen's edge instead of widening the screen.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The multiplier exists only as this label's text: separarPrefixoDigitado and lancarKit write
    // it, voltarAoCodigo sets it back to "1".
    Label6 = new QLabel(QStringLiteral("1"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    auto* vezes = new QLabel(QStringLiteral(" X"), this);
    txtcodigo = new QLineEdit(this);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    // The limit covers quantity, '*' and code together: after "12*" there is room for 13 more
    // characters.
    txtcodigo->setMaxLength(16);
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(vezes), static_cast<QWidget*>(txtcodigo)})
        pos::letra(w, 22);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(Label6);
    linhaCodigo->addWidget(vezes);
    linhaCodigo->addWidget(txtcodigo, 1);

    txtqtd = caixaLeitura(this, QStringLiteral("txtqtd"));
    txtpreco = caixaLeitura(this, QStringLiteral("txtpreco"));
    txttotal = caixaLeitura(this, QStringLiteral("txttotal"));
    Label20 = new QLabel(QStringLiteral("Qtd.:"), this);
    txtfracao = new QLineEdit(this);
    txtfracao->setObjectName(QStringLiteral("txtfracao"));
    txtfracao->setMaxLength(7);
    Label21 = new QLabel(QStringLiteral("Preço R$:"), this);
    txtprecovenda = new QLineEdit(this);
    txtprecovenda->setObjectName(QStringLiteral("txtprecovenda"));
    txtprecovenda->setMaxLength(7);
    ui::Form::makeAmountField(txtfracao);
    ui::Form::makeAmountField(txtprecovenda);
    auto* valores = new QGridLayout;
    valores->setColumnStretch(1, 1);
    int linha = 0;
    // One row of the grid for each pair. The last two are the entry boxes for fraction and price,
    // and esconderCaixas hides each of them together with its label.
    for (auto [rotulo, caixa] :
         {std::pair<QLabel*, QLineEdit*>{new QLabel(QStringLiteral("Quantidade:"), this), txtqtd},
          {new QLabel(QStringLiteral("Preço unit. R$:"), this), txtpreco},
          {new QLabel(QStringLiteral("Total do ítem R$"), this), txttotal},
          {Label20, txtfracao},
          {Label21, txtprecovenda}}) {
        pos::letra(rotulo, 16, false);
        pos::letra(caixa, 22);
        caixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valores->addWidget(rotulo, linha, 0);
        valores->addWidget(caixa, linha, 1);
        ++linha;
    }

    // More than a display: subtotal() reads the amount back from this text, and the payment screen
    // of a counter sale is built on this label. What is written here must stay a plain number,
    // without a currency sign.
    txtsoma = new QLabel(QStringLiteral("0.00"), this);
    txtsoma->setObjectName(QStringLiteral("txtsoma"));
    txtsoma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtsoma->setFrameShape(QFrame::StyledPanel);
    pos::letra(txtsoma, 48);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // The item lines are set in columns: a fixed-width letter keeps them aligned.
    QFont cupom = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    cupom.setPointSize(14);
    Memo1->setFont(cupom);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód."), QString()},
                         {QStringLiteral("produto"), QStringLiteral("Descrição"), QString()},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), QStringLiteral("##0.000")},
                         {QStringLiteral("preco"), QStringLiteral("Preço"), QStringLiteral("##0.00")},
                         {QStringLiteral("total"), QStringLiteral("Total R$"), QStringLiteral("##0.00")}});
    DBGrid1->setModel(modelo_);
    // Index 1 is the description in the column list above, so reordering that list means changing
    // this number.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    btexcluir = new QPushButton(QStringLiteral("-"), this);
    btexcluir->setObjectName(QStringLiteral("btexcluir"));
    connect(btexcluir, &QPushButton::clicked, this, [this] { ExcluirItem(); });

    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    auto* ajuda = new QVBoxLayout(Panel6);
    for (const char* t :
         {"Teclas de funções", "[ F2 ] Produtos", "[ F3 ] Clientes/Recebimentos", "[ F4 ] Documentos/Reimpressões",
          "[ F5 ] Sangria (saída de dinheiro)", "[ F6 ] Valores e fechamento", "[ F7 ] Comandos do ECF",
          "[ F10 ] Kit de venda", "[ F11 ] Consultar preços", "[ PGUP ] Finaliza cupom",
          "[ PGDN ] Excluir item do cupom", "[ INSERT] Abre Cupom com Cpf/Cnpj"}) {
        auto* t2 = new QLabel(QString::fromUtf8(t), Panel6);
        pos::letra(t2, 13, false);
        ajuda->addWidget(t2);
    }
    ajuda->addStretch(1);
    Panel6->hide();

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(Memo1, 1);
    esquerda->addWidget(DBGrid1, 1);
    esquerda->addWidget(btexcluir, 0, Qt::AlignLeft);
    auto* direita = new QVBoxLayout;
    direita->addLayout(valores);
    direita->addStretch(1);
    direita->addWidget(txtsoma);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addSpacing(16);
    corpo->addLayout(direita, 1);
    corpo->addWidget(Panel6);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 12, 16, 16);
    raiz->addLayout(topo);
    raiz->addSpacing(8);
    raiz->addWidget(Label1);
    raiz->addLayout(linhaCodigo);
    raiz->addSpacing(8);
    raiz->addLayout(corpo, 1);

    // The list and its button belong to deletion mode and start hidden, as do the fraction and
    // price boxes.
    DBGrid1->hide();
    btexcluir->hide();
    esconderCaixas();

    // Drives only the clock and starts with the first display, so an item screen kept hidden to
    // carry an amount never ticks.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Label22->setText(QStringLiteral("Hora: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    });

    // These widgets receive their keys before the form does, so the filter can take Enter, Esc and
    // the function keys away from them.
    for (QWidget* w : {static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtfracao),
                       static_cast<QWidget*>(txtprecovenda), static_cast<QWidget*>(DBGrid1)})
        w->installEventFilter(this);
    txtsoma->installEventFilter(this);
    // Clicks: on the item list, deletion mode; on the item total, the kit chooser.
    Memo1->viewport()->installEventFilter(this);
    txttotal->installEventFilter(this);
    // The newest item screen holds the pointer, including a hidden one created for a payment; the
    // destructor clears it only if no other screen has taken it since.
    _PDV2 = this;
}

T_PDV2::~T_PDV2()
{
    if (_PDV2 == this)
        _PDV2 = nullptr;
}

// Reads the amount as last written by soma or AbrirCheckout, not from the database. The callers
// use it to refuse payment of an empty sale: "0.00" is zero.
Currency T_PDV2::subtotal() const
{
    return Currency::fromString(txtsoma->text());
}

void T_PDV2::esconderCaixas()
{
    txtfracao->hide();
    Label20->hide();
    txtprecovenda->hide();
    Label21->hide();
}

// Drops the quantity and leaves deletion mode, but does not touch the code already typed. Callers
// that show the item list hide it themselves first.
void T_PDV2::voltarAoCodigo()
{
    Label6->setText(QStringLiteral("1"));
    btexcluir->hide();
    txtcodigo->setFocus();
}

void T_PDV2::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // The opening steps, including the registration of a code handed over, must run once; a later
    // show would otherwise register the same item again.
    if (iniciado_)
        return;
    iniciado_ = true;
    pos::recusarSobPaf(*this, txtcodigo);
    setSeparadorDecimal(QLatin1Char('.'));
    if (glb_caixaAberto == 0)
        T_frmMensagens::Mensagem(
            QStringLiteral("Caixa fechado, não serão gerados valores financeiro. Apenas pré-venda !"), QLatin1Char('I'),
            {mbOk});
    Label9->setText(QStringLiteral("Data : ") + glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    LABEL8->setText(QStringLiteral("Operador: ") + glb_operador);
    // Shows the rows a resumed sale already has and sets the next item number before a code is
    // registered.
    soma();
    // Must come before LancarItem below: it puts the multiplier back to "1" and would wipe out a
    // quantity split from the code.
    voltarAoCodigo();
    // A Bematech printer is asked for its rate table once; only the return code is kept.
    const fiscal::Impressora imp = fiscal::impressora();
    if (imp.modelo == QLatin1Char('1'))
        fiscal::mostrar(RetornoAliquotasECF(imp));
    Timer1->start();
    // This is where the text from the idle screen becomes the first item. Under glb_PAF the screen
    // is about to close, so nothing is registered.
    if (!glb_PAF && !txtcodigo->text().trimmed().isEmpty())
        LancarItem();
}

// Nothing is added up in memory: list, item number and subtotal are all read again, so the screen
// is right after an insertion, a deletion, a payment or a cancellation from the printer menu
// alike.
void T_PDV2::soma()
{
    Connection& c = pos::conexaoVendas();
    DataSet itens = pos::itensVenda(c, glb_ip);
    Memo1->clear();
    QStringList linhas;
    for (itens.first(); !itens.eof(); itens.next()) {
        linhas << pos::linhasItem(
            int(itens.field(QStringLiteral("nrcontrole")).asInteger()),
            itens.field(QStringLiteral("codigo")).asString(), itens.field(QStringLiteral("produto")).asString(),
            itens.field(QStringLiteral("quantidade")).asCurrency().format(u"##0.000"),
            itens.field(QStringLiteral("preco")).asCurrency(), itens.field(QStringLiteral("total")).asCurrency());
    }
    Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
    // The number comes from the coupon's state and not from counting the lines just listed.
    nitens = pos::estadoCupom(c, glb_ip).proximoItem;
    txtsoma->setText(pos::subtotalVenda(c, glb_ip).format(u"##0.00"));
}

// "5*789" leaves "5" in Label6 and "789" in the field; text that does not split leaves both as
// they are, so a quantity set earlier survives further calls.
void T_PDV2::separarPrefixoDigitado()
{
    const pos::CodigoDigitado d = pos::separarQuantidade(txtcodigo->text());
    if (d.separado) {
        Label6->setText(d.quantidade);
        txtcodigo->setText(d.codigo);
    }
}

bool T_PDV2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        // Tested before the widget is looked at, so F12 and Insert work from the code field, the
        // two boxes and the item list alike.
        if (key == Qt::Key_F12) {
            pos::servicos().chat(this);
            return true;
        }
        if (key == Qt::Key_Insert) {
            pos::CupomComCpfCnpj(this, true);
            return true;
        }
        // A key teclaCodigo does not take goes on to the base filter and from there into the field
        // as ordinary typing.
        if (watched == txtcodigo)
            return teclaCodigo(key, k->modifiers()) || ui::Form::eventFilter(watched, event);
        if (watched == txtfracao || watched == txtprecovenda) {
            // Esc gives up the pending entry and is consumed, so it does not go on to
            // keyPressEvent, where it could close the screen. Leaving the price box also puts its
            // value back to zero.
            if (key == Qt::Key_Escape) {
                if (watched == txtprecovenda)
                    txtprecovenda->setText(QStringLiteral("0.00"));
                esconderCaixas();
                voltarAoCodigo();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (watched == txtfracao)
                    txtfracaoExit();
                else
                    txtprecovendaExit();
                return true;
            }
            // Only digits, comma, point and Backspace get through. Keys that carry no text, such
            // as the arrows, are not stopped.
            const QString t = k->text();
            if (!t.isEmpty() && !t.at(0).isDigit() && t != QLatin1String(",") && t != QLatin1String(".") &&
                key != Qt::Key_Backspace)
                return true;
        }
        if (watched == DBGrid1) {
            if (key == Qt::Key_Escape) {
                DBGrid1->hide();
                voltarAoCodigo();
                return true;
            }
            if (key == Qt::Key_Delete) {
                ExcluirItem();
                return true;
            }
            // A code typed or read while the list is shown is the next item's: the list is left for the
            // code field, which takes the character (the list would only search its rows with it).
            const QString t = k->text();
            // Ctrl and Alt combinations are left to the list, and so are keys without a printable
            // character, which keeps the arrows moving through the rows.
            if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                DBGrid1->hide();
                voltarAoCodigo();
                // The event belongs to the list, so the field gets a copy. Sending it passes
                // through this filter again, now with txtcodigo as the target, so the character is
                // treated like any other typed there.
                QKeyEvent copia(QEvent::KeyPress, key, k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                                k->nativeModifiers(), t);
                QCoreApplication::sendEvent(txtcodigo, &copia);
                return true;
            }
        }
    }
    // Consumed even when the subtotal is zero: a label lets a click through to its parent, and
    // mousePressEvent would then open the printer menu.
    if (event->type() == QEvent::MouseButtonPress && watched == txtsoma) {
        if (!subtotal().isZero())
            AbrirCheckout();
        return true;
    }
    // A scrolling text box receives its clicks on the viewport, so that is the object to compare
    // with, not Memo1 itself.
    if (event->type() == QEvent::MouseButtonPress && watched == Memo1->viewport()) {
        MostrarItensExclusao();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == txttotal) {
        // The chooser shows the kits; a kit chosen here is not entered.
        pos::escolherKit(this);
        txtcodigo->setFocus();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Returns true when the key has been dealt with and false when the field should still receive it.
// Keys shared with the idle screen are tried first and never reach the switch.
bool T_PDV2::teclaCodigo(int key, Qt::KeyboardModifiers mods)
{
    if (pos::teclaComumPdv(this, key))
        return true;
    switch (key) {
    case Qt::Key_F1:
        Panel6->setVisible(!Panel6->isVisible());
        return true;
    case Qt::Key_F2:
        // A picked product only fills the field; it is registered when Enter is pressed. Closing
        // the picker without a choice leaves the text alone.
        if (auto p = produtos::servicos().escolherProduto(this, {}))
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
        txtcodigo->setFocus();
        return true;
    case Qt::Key_F10:
        abrirKit();
        return true;
    case Qt::Key_F3:
        pos::servicos().clientes(this);
        txtcodigo->setFocus();
        return true;
    case Qt::Key_F7:
        pos::servicos().menuECF(this);
        // The menu can cancel the coupon, so the list and the subtotal are read again.
        soma();
        return true;
    case Qt::Key_F4:
        // Alt+F4 is taken here and does nothing, so it does not open the document list.
        if (mods & Qt::AltModifier)
            return true;
        pos::servicos().documentosHoje(this);
        txtcodigo->setFocus();
        return true;
    case Qt::Key_PageDown:
        MostrarItensExclusao();
        return true;
    case Qt::Key_PageUp:
        if (!subtotal().isZero())
            AbrirCheckout();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The prefix is split off first, so the test for "menu" and the registration both see the
        // bare code. Leaving by "menu" does not pass through the open-coupon check that Esc meets
        // in keyPressEvent.
        separarPrefixoDigitado();
        if (txtcodigo->text().trimmed().compare(QLatin1String("menu"), Qt::CaseInsensitive) == 0) {
            accept();
            return true;
        }
        LancarItem();
        return true;
    default:
        // The quantity typed before a '*' moves into the multiplier as soon as the next key comes.
        separarPrefixoDigitado();
        return false;
    }
}

void T_PDV2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Connection& c = pos::conexaoVendas();
        // Two tests are needed: a coupon opened with the consumer's CPF/CNPJ may have no items
        // yet, and a sale may have work rows without an open coupon. Either one keeps the screen
        // open, since returning here skips the base class, where Esc closes the dialog.
        if (pos::estadoCupom(c, glb_ip).aberto || !pos::itensVenda(c, glb_ip).isEmpty()) {
            T_frmMensagens::Mensagem(
                QStringLiteral("Cupom aberto ! Finalize a venda com [ PGUP ] ou cancele o cupom ") +
                    QStringLiteral("nos comandos do ECF [ F7 ]."),
                QLatin1Char('I'), {mbOk});
            esconderCaixas();
            DBGrid1->hide();
            voltarAoCodigo();
            return;
        }
    }
    ui::Form::keyPressEvent(event);
}

// Enters deletion mode with rows read afresh. In an empty sale voltarAoCodigo hides the button
// again, so the mode ends before it begins.
void T_PDV2::MostrarItensExclusao()
{
    btexcluir->show();
    DataSet itens = pos::itensVenda(pos::conexaoVendas(), glb_ip);
    modelo_->setDataSet(itens);
    if (itens.isEmpty()) {
        DBGrid1->hide();
        voltarAoCodigo();
        return;
    }
    DBGrid1->show();
    // Rows count from 0: with four items row 3 is selected, the last one entered.
    DBGrid1->selectRow(itens.recordCount() - 1);
    DBGrid1->setFocus();
}

// Works on the rows last loaded into the grid, in a fixed order: permission, confirmation,
// printer, work row, refresh. Refusing either of the first two leaves coupon and rows untouched.
void T_PDV2::ExcluirItem()
{
    const DataSet& itens = modelo_->dataSet();
    // Without a current row the last one is taken. An empty set gives -1, which the test below
    // turns into the message.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : itens.recordCount() - 1;
    if (itens.isEmpty() || linha < 0 || linha >= itens.recordCount()) {
        T_frmMensagens::Mensagem(QStringLiteral("Atenção ") + glb_operador + QStringLiteral("!") +
                                     QStringLiteral("\r") + QStringLiteral(" Não existe nenhum ítem na grade!"),
                                 QLatin1Char('I'), {mbOk});
        DBGrid1->hide();
        voltarAoCodigo();
        return;
    }
    // The same number identifies the item at the printer and in the work rows, so it is read once,
    // before anything changes.
    const int nr = int(itens.field(linha, QStringLiteral("nrcontrole")).asInteger());
    const QString codigo = itens.field(linha, QStringLiteral("codigo")).asString();
    const QString produto = itens.field(linha, QStringLiteral("produto")).asString();
    if (!acesso::direitoOuLiberacaoProduto(QStringLiteral("vendexcluiritem"), QStringLiteral("Excluir item da venda"),
                                           codigo, produto))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Exluir o ítem '") + QString::number(nr) + QStringLiteral("'-") +
                                      produto + QStringLiteral("?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;

    // The row goes only once the printer has taken the cancellation, so the coupon and the work rows
    // never disagree; a refused cancellation keeps the item in both.
    const fiscal::Impressora imp = fiscal::impressora();
    // Model '0' has no printer to ask, so the row is deleted directly.
    if (imp.modelo != QLatin1Char('0')) {
        fiscal::Retorno r = CancelarItemFiscal(imp, QString::number(nr));
        const bool aceito = fiscal::cancelamentoItemAceito(imp, r);
        fiscal::mostrar(r);
        if (!aceito)
            return;
    }
    // The printer has cancelled the item: the delete is retried (a few times) until it goes through.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        try {
            // Success leaves the loop at once. A DbError is shown to the operator first, and the
            // next attempt starts when the message is closed.
            pos::excluirItem(pos::conexaoVendas(), glb_ip, nr, codigo);
            break;
        } catch (const DbError& e) {
            T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e),
                                     QLatin1Char('E'), {mbOk});
        }
    }
    soma();
    // Deleting the last item ends deletion mode; otherwise the grid is reloaded and stays open, so
    // another item can be removed.
    if (pos::itensVenda(pos::conexaoVendas(), glb_ip).isEmpty()) {
        DBGrid1->hide();
        btexcluir->hide();
        voltarAoCodigo();
    } else {
        modelo_->setDataSet(pos::itensVenda(pos::conexaoVendas(), glb_ip));
    }
}

// Leaves deletion mode and reads the discount base and the subtotal again, so payment starts from
// the work rows and not from an older figure on the screen. Payment is modal to this flow: what
// follows runs after it returns.
void T_PDV2::AbrirCheckout()
{
    DBGrid1->hide();
    btexcluir->hide();
    Connection& c = pos::conexaoVendas();
    desconto = pos::valorParaDesconto(c, glb_ip);
    txtsoma->setText(pos::subtotalVenda(c, glb_ip).format(u"##0.00"));
    pos::abrirPagamento(*this);
    // Needed whether or not the sale was recorded: the rows that remain, if there are any, decide
    // what the screen shows.
    soma();
    voltarAoCodigo();
}

// Clicks that no child widget consumed arrive here. The clock stands still while the printer menu
// is open.
void T_PDV2::mousePressEvent(QMouseEvent* event)
{
    ui::Form::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    Timer1->stop();
    pos::servicos().menuECF(this);
    Timer1->start();
}

// An empty result means no kit was chosen, and then nothing is entered; the focus returns to the
// code field either way.
void T_PDV2::abrirKit()
{
    std::optional<DataSet> itens = pos::escolherKit(this);
    if (itens)
        lancarKit(*itens);
    txtcodigo->setFocus();
}

// Feeds each kit item through the same two widgets a typed item uses, so LancarItem applies the
// same handling to both.
void T_PDV2::lancarKit(const DataSet& itensKit)
{
    // Walking through the rows moves the set's cursor, which the const parameter does not allow,
    // hence the local set.
    DataSet itens = itensKit;
    bool primeiro = true;
    for (itens.first(); !itens.eof(); itens.next()) {
        // With a printer in use there is a one-second pause between items, none before the first:
        // a kit of three waits twice.
        if (!primeiro && !fiscal::impressora().semImpressora())
            relogio::esperar(1000);
        primeiro = false;
        txtcodigo->setText(itens.field(QStringLiteral("codigo")).asString());
        // The multiplier is written for each item, so no quantity carries over from the one
        // before; 2 becomes "2.000".
        Label6->setText(itens.field(QStringLiteral("quantidade")).asCurrency().format(u"##0.000"));
        LancarItem();
    }
}
