/*
 * Keeps price proposals: creates or opens one, edits its customer, header, footer and items,
 * closes it and prints it. LicitaNum names the proposal that every save, item change and printout
 * works on; it is set on first display, by btCriarClick and by abrirNumero. Item changes go
 * straight to the database, and Somar then reads the rows, count and total back, so the grid is
 * never edited in place. The header data is written separately, by btSalvarClick. The entry and
 * change panels disable the bottom buttons while open and must enable them again when they close.
 * Rules and queries are in documentos::licitacao, the report layouts in documentos::impressao.
 */
#include "sales_documents/screens/T_frmLicitacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "customers/Servicos.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "sales_documents/Licitacao.h"
#include "sales_documents/screens/ImpressaoLicitacao.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace lic = documentos::licitacao;

namespace {
// Shared by the queries of this window, including the branch record for the printouts.
Connection& conLic()
{
    return _dm8().ConnecDm8;
}

// Shows a message with just an OK button; the second argument is passed on as the message type.
void aviso(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// A panel's row of fields under their captions: column by column, the caption (none when empty) on
// the first row and the field on the second.
void camposComLegendas(QGridLayout* grade, QWidget* painel, std::initializer_list<std::pair<QString, QWidget*>> campos)
{
    int coluna = 0;
    for (const auto& [legenda, campo] : campos) {
        // An empty caption still uses up its column. In the entry panel the picker button has
        // none, so it stands in column 1 of the second row, right beside the code in column 0.
        if (!legenda.isEmpty())
            grade->addWidget(new QLabel(legenda, painel), 0, coluna);
        grade->addWidget(campo, 1, coluna);
        ++coluna;
    }
}

QString aspas(const QString& s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Accepts a comma or a point as the decimal mark: "12,50" becomes "12.50" before parsing. A text
// that cannot be parsed, an empty one included, gives the default Currency instead of an error.
Currency valorDe(const QLineEdit* e)
{
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

// Reads the current branch's record for the heading of the printouts. On an error the message is
// shown and an empty data set returned, so the callers still build their report.
DataSet linhaFilial()
{
    DataSet f;
    ui::comErroMostrado([&] {
        f = conLic().select(QStringLiteral("select * from filiais where codigofilial=:f"),
                            {{QStringLiteral("f"), glb_filial}});
    });
    return f;
}
} // namespace

// Builds the whole window, with the three panels created hidden, and connects it. Nothing is read
// from the database here; that waits for primeiraExibicao.
T_frmLicitacao::T_frmLicitacao(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmLicitacao"));
    setWindowTitle(QStringLiteral("Licitações e Concorrência de preços"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Licitações e Concorrência de preços"), this));

    auto* topo = new QHBoxLayout;
    txtNumero = campoNomeado(this, "txtNumero", 10);
    txtNumero->setText(QStringLiteral("0"));
    txtNumero->setMaximumWidth(90);
    btCriar = botaoNomeado(this, "btCriar", QStringLiteral("Nova Licitação"));
    btAbrir = botaoNomeado(this, "btAbrir", QStringLiteral("&Abrir"));
    btProcurar = botaoNomeado(this, "btProcurar", QStringLiteral("..."));
    btProcurar->setToolTip(QStringLiteral("Procurar Lançamento"));
    chkFinalizada = new QCheckBox(QStringLiteral("Finalizada"), this);
    chkFinalizada->setObjectName(QStringLiteral("chkFinalizada"));
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    topo->addWidget(txtNumero);
    topo->addWidget(btAbrir);
    topo->addWidget(btProcurar);
    topo->addWidget(btCriar);
    topo->addWidget(chkFinalizada);
    topo->addStretch();
    v->addLayout(topo);

    auto* cli = new QGridLayout;
    txtCliente = campoNomeado(this, "txtCliente", 50);
    BitBtn4 = botaoNomeado(this, "BitBtn4", QStringLiteral("..."));
    BitBtn4->setToolTip(QStringLiteral("Procurar Cliente..."));
    lblCodigoCli = new QLabel(this);
    lblCodigoCli->setObjectName(QStringLiteral("lblCodigoCli"));
    memoCabecalho = new QPlainTextEdit(this);
    memoCabecalho->setObjectName(QStringLiteral("memoCabecalho"));
    memoRodape = new QPlainTextEdit(this);
    memoRodape->setObjectName(QStringLiteral("memoRodape"));
    // Both texts get the same treatment: the event filter gives Enter and Ctrl+Enter their
    // meaning, and each change is checked against the line limit. Tab leaves the field instead of
    // inserting a tab character.
    for (QPlainTextEdit* m : {memoCabecalho, memoRodape}) {
        m->setFixedHeight(96);
        m->setTabChangesFocus(true);
        m->installEventFilter(this);
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { limitarMemo(m); });
    }
    Label5 = new QLabel(QStringLiteral("Preencha o cabeçalho\ne o rodapé com até 5 \nlinhas.\nPara passar uma nova \n"
                                       "linha no cabeçalho ou \nrodapé  pressione as \nteclas CTRL+ ENTER."),
                        this);
    Label5->setStyleSheet(QStringLiteral("QLabel { color: gray; } QLabel:hover { color: blue; }"));
    btSalvar = botaoNomeado(this, "btSalvar", QStringLiteral("&Salvar"));
    btSalvar->setToolTip(QStringLiteral("Salva informações do\ncliente, cabeçalho e rodapé :"));
    cli->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 0, 0);
    cli->addWidget(txtCliente, 0, 1);
    cli->addWidget(BitBtn4, 0, 2);
    cli->addWidget(lblCodigoCli, 0, 3);
    cli->addWidget(new QLabel(QStringLiteral("Cabeçalho"), this), 1, 0, Qt::AlignTop);
    cli->addWidget(memoCabecalho, 1, 1, 1, 3);
    cli->addWidget(Label5, 1, 4, 2, 1);
    cli->addWidget(new QLabel(QStringLiteral("Rodapé :"), this), 2, 0, Qt::AlignTop);
    cli->addWidget(memoRodape, 2, 1, 1, 3);
    cli->addWidget(btSalvar, 3, 1, Qt::AlignLeft);
    cli->setColumnStretch(1, 1);
    v->addLayout(cli);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modeloItens_ = new DataSetModel(this);
    // The columns name fields of the rows that Somar loads. Those rows also carry "inc", which is
    // not shown but identifies a row when it is changed.
    modeloItens_->setColumns(
        {{QStringLiteral("item"), QStringLiteral("Ítem")},
         {QStringLiteral("codigo"), QStringLiteral("Cod.")},
         {QStringLiteral("produto"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("precovenda"), QStringLiteral("Preço Unit."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("total"), QStringLiteral("Total do Ítem"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("fabricante"), QStringLiteral("Fabricante")},
         {QStringLiteral("numero"), QStringLiteral("Nr. Licit.")},
         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         {QStringLiteral("operador"), QStringLiteral("Operador")}});
    DBGrid1->setModel(modeloItens_);
    ui::setupGrid(DBGrid1);
    // Column 2, counting from 0, is the product description.
    DBGrid1->setColumnWidth(2, 260);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    QAction* excluir = PopupMenu1->addAction(QStringLiteral("E&xcluir"));
    excluir->setObjectName(QStringLiteral("Excluir1"));
    connect(excluir, &QAction::triggered, this, &T_frmLicitacao::Excluir1Click);
    // For a table the position of the request is relative to the viewport, not to the view with
    // its headers, so the viewport must do the mapping to screen coordinates.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    v->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    lblQtdItens = new QLabel(QStringLiteral("0"), this);
    lblQtdItens->setObjectName(QStringLiteral("lblQtdItens"));
    lblTotalItens = new QLabel(QStringLiteral("0.00"), this);
    lblTotalItens->setObjectName(QStringLiteral("lblTotalItens"));
    totais->addWidget(new QLabel(QStringLiteral("Quantidade de ítens :"), this));
    totais->addWidget(lblQtdItens);
    totais->addSpacing(30);
    totais->addWidget(new QLabel(QStringLiteral("Valor total dos ítens :"), this));
    totais->addWidget(lblTotalItens);
    totais->addStretch();
    v->addLayout(totais);

    // The item entry and change panels and the open proposals, shown over the bottom buttons.
    pnlDigitar = new QGroupBox(QStringLiteral("Digitação dos ítens"), this);
    pnlDigitar->setObjectName(QStringLiteral("pnlDigitar"));
    auto* gd = new QGridLayout(pnlDigitar);
    txtcodigo = campoNomeado(pnlDigitar, "txtcodigo", 13);
    SpeedButton1 = botaoNomeado(pnlDigitar, "SpeedButton1", QStringLiteral("..."));
    txtDescricao = campoNomeado(pnlDigitar, "txtDescricao", 50);
    txtQtd = valorNomeado(pnlDigitar, "txtQtd");
    txtPrecoUnit = valorNomeado(pnlDigitar, "txtPrecoUnit");
    txtItem = campoNomeado(pnlDigitar, "txtItem", 4);
    // The same starting value that btOkClick restores after each item.
    txtItem->setText(QStringLiteral("0"));
    btOk = botaoNomeado(pnlDigitar, "btOk", QStringLiteral("&OK"));
    Fechar = botaoNomeado(pnlDigitar, "Fechar", QStringLiteral("&Cancelar"));
    camposComLegendas(gd, pnlDigitar,
                      {{QStringLiteral("Código:"), txtcodigo},
                       {QString(), SpeedButton1},
                       {QStringLiteral("Descrição:"), txtDescricao},
                       {QStringLiteral("Qtd.:"), txtQtd},
                       {QStringLiteral("Preço Unit.:"), txtPrecoUnit},
                       {QStringLiteral("Ítem:"), txtItem},
                       {QString(), btOk},
                       {QString(), Fechar}});
    gd->setColumnStretch(2, 1);
    pnlDigitar->hide();
    v->addWidget(pnlDigitar);

    pnlAlterar = new QGroupBox(QStringLiteral("Alteração do ítem"), this);
    pnlAlterar->setObjectName(QStringLiteral("pnlAlterar"));
    auto* ga = new QGridLayout(pnlAlterar);
    txtAltDesc = campoNomeado(pnlAlterar, "txtAltDesc", 50);
    txtAltQtd = valorNomeado(pnlAlterar, "txtAltQtd");
    txtAltPreco = valorNomeado(pnlAlterar, "txtAltPreco");
    txtAltItem = campoNomeado(pnlAlterar, "txtAltItem", 4);
    btConfirmaAlt = botaoNomeado(pnlAlterar, "btConfirmaAlt", QStringLiteral("&OK"));
    btCancelaAlt = botaoNomeado(pnlAlterar, "btCancelaAlt", QStringLiteral("&Cancelar"));
    camposComLegendas(ga, pnlAlterar,
                      {{QStringLiteral("Descrição:"), txtAltDesc},
                       {QStringLiteral("Qtd.:"), txtAltQtd},
                       {QStringLiteral("Preço Unit.:"), txtAltPreco},
                       {QStringLiteral("Ítem:"), txtAltItem},
                       {QString(), btConfirmaAlt},
                       {QString(), btCancelaAlt}});
    ga->setColumnStretch(0, 1);
    pnlAlterar->hide();
    v->addWidget(pnlAlterar);

    pnlAbertos = new QGroupBox(QStringLiteral("Licitações abertas"), this);
    pnlAbertos->setObjectName(QStringLiteral("pnlAbertos"));
    auto* gb = new QVBoxLayout(pnlAbertos);
    DBGrid2 = new QTableView(pnlAbertos);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    modeloAbertos_ = new DataSetModel(this);
    modeloAbertos_->setColumns({{QStringLiteral("numero"), QStringLiteral("Número")},
                                {QStringLiteral("data"), QStringLiteral("Data")},
                                {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                                {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                                {QStringLiteral("operador"), QStringLiteral("Operador")}});
    DBGrid2->setModel(modeloAbertos_);
    ui::setupGrid(DBGrid2);
    DBGrid2->setColumnWidth(2, 260);
    DBGrid2->setMinimumHeight(140);
    auto* ba = new QHBoxLayout;
    BitBtn1 = botaoNomeado(pnlAbertos, "BitBtn1", QStringLiteral("&Abrir"));
    SpeedButton2 = botaoNomeado(pnlAbertos, "SpeedButton2", QStringLiteral("&Imprimir"));
    BitBtn2 = botaoNomeado(pnlAbertos, "BitBtn2", QStringLiteral("&Cancelar"));
    ba->addWidget(BitBtn1);
    ba->addWidget(SpeedButton2);
    ba->addStretch();
    ba->addWidget(BitBtn2);
    gb->addWidget(DBGrid2);
    gb->addLayout(ba);
    pnlAbertos->hide();
    v->addWidget(pnlAbertos);

    // The bottom buttons share one parent widget so that a single setEnabled call locks or frees
    // them all while an item is being entered or changed. Their individual states survive this: a
    // button disabled by habilitarEdicao stays disabled when the panel is enabled again.
    pnlBotoes = new QWidget(this);
    auto* b = new QHBoxLayout(pnlBotoes);
    b->setContentsMargins(0, 0, 0, 0);
    btImprimir = botaoNomeado(pnlBotoes, "btImprimir", QStringLiteral("&Imprimir"));
    btDigitar = botaoNomeado(pnlBotoes, "btDigitar", QStringLiteral("&Digitar"));
    btexcluir = botaoNomeado(pnlBotoes, "btexcluir", QStringLiteral("E&xcluir"));
    BitBtn3 = botaoNomeado(pnlBotoes, "BitBtn3", QStringLiteral("&Alterar"));
    bitsair = botaoNomeado(pnlBotoes, "bitsair", QStringLiteral("&Sair"));
    for (QPushButton* p : {btImprimir, btDigitar, btexcluir, BitBtn3})
        b->addWidget(p);
    b->addStretch();
    b->addWidget(bitsair);
    v->addWidget(pnlBotoes);

    setTabOrder(txtNumero, btAbrir);
    // The entry panel runs in the order code, picker, description, quantity, price, item number,
    // OK.
    setTabOrder(txtcodigo, SpeedButton1);
    setTabOrder(SpeedButton1, txtDescricao);
    setTabOrder(txtDescricao, txtQtd);
    setTabOrder(txtQtd, txtPrecoUnit);
    setTabOrder(txtPrecoUnit, txtItem);
    setTabOrder(txtItem, btOk);
    // No proposal is open yet, so nothing may be edited. This must come after the widgets it
    // touches have been created.
    habilitarEdicao(false);
    resize(1100, 700);

    // These two fields are filtered for the loss of focus: the number is put in its standard form,
    // and the code is looked up.
    txtNumero->installEventFilter(this);
    txtcodigo->installEventFilter(this);
    connect(btCriar, &QPushButton::clicked, this, &T_frmLicitacao::btCriarClick);
    connect(btAbrir, &QPushButton::clicked, this, &T_frmLicitacao::btAbrirClick);
    connect(btProcurar, &QPushButton::clicked, this, &T_frmLicitacao::btProcurarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmLicitacao::BitBtn1Click);
    // Cancelling the list only hides it; the proposal that was open stays as it was.
    connect(BitBtn2, &QPushButton::clicked, pnlAbertos, &QWidget::hide);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_frmLicitacao::SpeedButton2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_frmLicitacao::BitBtn4Click);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmLicitacao::btSalvarClick);
    connect(btDigitar, &QPushButton::clicked, this, &T_frmLicitacao::btDigitarClick);
    connect(Fechar, &QPushButton::clicked, this, &T_frmLicitacao::FecharClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_frmLicitacao::SpeedButton1Click);
    connect(btOk, &QPushButton::clicked, this, &T_frmLicitacao::btOkClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmLicitacao::BitBtn3Click);
    connect(btConfirmaAlt, &QPushButton::clicked, this, &T_frmLicitacao::btConfirmaAltClick);
    connect(btCancelaAlt, &QPushButton::clicked, this, &T_frmLicitacao::btCancelaAltClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmLicitacao::Excluir1Click);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmLicitacao::btImprimirClick);
    connect(bitsair, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows the number the next proposal is expected to have and empties the grid. The number is a
// forecast, as another workstation may take it first; btCriarClick replaces it with the one
// actually given.
void T_frmLicitacao::primeiraExibicao()
{
    ui::comErroMostrado([&] { LicitaNum = lic::numeroPrevisto(conLic(), glb_filial); });
    txtNumero->setText(CompletaZeros(QString::number(LicitaNum), 5));
    modeloItens_->setDataSet(DataSet());
    // Starts on the button for a new proposal, so that pressing it is all that is needed to begin.
    btCriar->setFocus();
}

// The rows as Somar last loaded them, not a fresh read. It is a reference into the model, so a
// later Somar replaces what it refers to; copy values that must survive one.
const DataSet& T_frmLicitacao::itens() const
{
    return modeloItens_->dataSet();
}

// Switches the header fields, saving, item entry and deletion together. The print button is not
// among them, so a closed proposal can still be printed.
void T_frmLicitacao::habilitarEdicao(bool sim)
{
    // The element type is spelled out because the list mixes buttons, text boxes and a line edit,
    // from which the compiler could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{btSalvar, btDigitar, btexcluir, memoCabecalho, memoRodape,
                                                      txtCliente, BitBtn4})
        w->setEnabled(sim);
}

// Returns the row of the current item, or -1 when there is none; the callers must test for -1
// before reading a field. The comparison with rowCount guards against an index past the rows now
// loaded.
int T_frmLicitacao::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < modeloItens_->rowCount() ? i.row() : -1;
}

// Handles two things for the filtered fields: Enter in the header and footer, and the moment the
// number or the product code loses the focus.
bool T_frmLicitacao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == memoCabecalho || watched == memoRodape)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are accepted.
        // With Ctrl the key adds a line, which triggers the line limit through textChanged;
        // without it the focus moves on.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto* m = static_cast<QPlainTextEdit*>(watched);
            if (k->modifiers() & Qt::ControlModifier)
                m->insertPlainText(QStringLiteral("\n"));
            else
                focusNextChild();
            // The key is consumed, otherwise the text box would handle it too and insert a line of
            // its own.
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && focoEntreCampos(event)) {
        if (watched == txtNumero) {
            // A text that is not a number becomes 0. Leading zeros do no harm: "00042" is read as
            // 42 before it is padded again.
            const int n = txtNumero->text().trimmed().toInt();
            txtNumero->setText(CompletaZeros(QString::number(n), 5));
        } else if (watched == txtcodigo && pnlDigitar->isVisible() && !Fechar->hasFocus() && !Fechar->underMouse()) {
            // Looks up the code on leaving the field, but not when the entry panel is hidden or
            // the user is heading for the cancel button. Without these tests, giving up with an
            // empty code would open the product picker, and with an unknown one would show a
            // warning.
            txtcodigoExit();
        }
    }
    // Focus events are not consumed: the field itself must still receive them to finish losing the
    // focus.
    return ui::Form::eventFilter(watched, event);
}

// Runs at each change of the header or footer. semLinhasExcedentes returns a text only when there
// is something to cut; an empty result means the text fits and nothing is done.
void T_frmLicitacao::limitarMemo(QPlainTextEdit* memo)
{
    const auto limitado = lic::semLinhasExcedentes(memo->toPlainText());
    if (!limitado || memo->signalsBlocked())
        return;
    aviso(QStringLiteral("Limite de 5 linhas atingida !"), QLatin1Char('C'));
    // setPlainText emits textChanged, which would call this method again from within itself; the
    // blocker prevents that until the method ends.
    const QSignalBlocker b(memo);
    memo->setPlainText(*limitado);
    // Replacing the text puts the cursor at the start, so it is moved to the end for the user to
    // go on from there.
    memo->moveCursor(QTextCursor::End);
}

// Creates the proposal in the database at once, then clears the form for it and goes straight to
// item entry. If the creation fails, the form and the current proposal stay untouched.
void T_frmLicitacao::btCriarClick()
{
    int numero = 0;
    if (!ui::comErroMostrado([&] { numero = lic::criar(conLic(), sessaoAtual()); }))
        return;
    // The number shown is the one the database gave the new row, whatever another workstation took.
    LicitaNum = numero;
    txtNumero->setText(CompletaZeros(QString::number(numero), 5));
    txtNumero->selectAll();
    habilitarEdicao(true);
    chkFinalizada->setChecked(false);
    txtCliente->clear();
    lblCodigoCli->clear();
    for (QPlainTextEdit* m : {memoCabecalho, memoRodape}) {
        // Clearing counts as a change of text; with the signals blocked the line check does not
        // run for it.
        const QSignalBlocker b(m);
        m->clear();
    }
    // LicitaNum already holds the new number, so this replaces the previous proposal's items,
    // count and total with the new one's.
    Somar();
    btDigitarClick();
}

// Loads a proposal of this branch by number; both the number field and the list of open proposals
// end here. LicitaNum changes only after the header has been found, so an error or an unknown
// number leaves the current proposal in force.
void T_frmLicitacao::abrirNumero(int numero)
{
    std::optional<lic::Cabecalho> h;
    if (!ui::comErroMostrado([&] { h = lic::abrir(conLic(), glb_filial, numero); }))
        return;
    // An empty optional means the query worked but found no such number; this is told apart from a
    // database error, which has already been shown above.
    if (!h) {
        aviso(QStringLiteral("Nenhum documento encontrado !"), QLatin1Char('E'));
        return;
    }
    LicitaNum = numero;
    txtNumero->setText(CompletaZeros(QString::number(numero), 5));
    habilitarEdicao(true);
    chkFinalizada->setChecked(false);
    txtCliente->setText(h->cliente);
    lblCodigoCli->setText(QString::number(h->codigoCliente));
    {
        // The stored texts go in with signals blocked, so opening a proposal does not run the line
        // check or show its warning. The inner block ends the blocking before the user can type.
        const QSignalBlocker b1(memoCabecalho), b2(memoRodape);
        memoCabecalho->setPlainText(h->cabecalho);
        memoRodape->setPlainText(h->rodape);
    }
    // Editing was enabled above as for an open proposal and is withdrawn here for a closed one.
    // Somar still runs afterwards, so its items can be viewed and printed.
    if (h->encerrada) {
        aviso(QStringLiteral("Esta licitação já foi encerrada !"), QLatin1Char('E'));
        habilitarEdicao(false);
        chkFinalizada->setChecked(true);
    }
    Somar();
}

// A text that is not a number is read as 0 and looked up like any other number.
void T_frmLicitacao::btAbrirClick()
{
    abrirNumero(txtNumero->text().trimmed().toInt());
}

// Reads the open proposals anew each time and shows them in their panel. The panel stays as it was
// if the query fails.
void T_frmLicitacao::btProcurarClick()
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = lic::abertas(conLic(), glb_filial); }))
        return;
    modeloAbertos_->setDataSet(std::move(d));
    pnlAbertos->show();
    // The first row is made current so that the open button has a row to work on without a click
    // in the list.
    if (modeloAbertos_->rowCount() > 0)
        DBGrid2->setCurrentIndex(modeloAbertos_->index(0, 0));
    DBGrid2->setFocus();
}

// Opens the proposal marked in the list. Without a valid row nothing happens and the list stays
// open.
void T_frmLicitacao::BitBtn1Click()
{
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid() || i.row() >= modeloAbertos_->rowCount())
        return;
    const int numero = int(modeloAbertos_->dataSet().field(i.row(), QStringLiteral("numero")).asInteger());
    pnlAbertos->hide();
    abrirNumero(numero);
}

// Takes the customer from the picker. Leaving it without a choice gives a message and keeps the
// customer already shown.
void T_frmLicitacao::BitBtn4Click()
{
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    if (r.vazio()) {
        aviso(QStringLiteral("Selecione um cliente !"), QLatin1Char('I'));
        txtCliente->setFocus();
        return;
    }
    // Name and code come from the same row; btSalvarClick saves both, reading the code back from
    // the label.
    txtCliente->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
    lblCodigoCli->setText(r.cliente.field(0, QStringLiteral("codigo")).asString());
}

// Saves customer, header and footer under LicitaNum, not under the text of the number field, which
// the user may have changed without opening anything. Items are not part of this, as they are
// written when entered.
void T_frmLicitacao::btSalvarClick()
{
    lic::Cabecalho h;
    h.numero = LicitaNum;
    h.cliente = txtCliente->text();
    // An empty label, as after btCriarClick, gives customer code 0.
    h.codigoCliente = lblCodigoCli->text().trimmed().toLongLong();
    h.cabecalho = memoCabecalho->toPlainText();
    h.rodape = memoRodape->toPlainText();
    // The state of the box is read once, before the saving, so the same value decides both the
    // closing in the database and the locking of the form.
    const bool encerrar = chkFinalizada->isChecked();
    if (!ui::comErroMostrado([&] { lic::salvar(conLic(), glb_filial, h, encerrar); }))
        return;
    aviso(QStringLiteral("Licitação ") + aspas(CompletaZeros(QString::number(LicitaNum), 5)) +
              QStringLiteral(" foi salva !"),
          QLatin1Char('I'));
    // The fields are locked only after a successful save; after an error the form remains editable
    // and the user can save again.
    if (encerrar)
        habilitarEdicao(false);
}

// Shows the entry panel and locks the bottom buttons, so no other item action starts there
// meanwhile. FecharClick undoes this. The change panel is hidden first, as the two are not used
// together.
void T_frmLicitacao::btDigitarClick()
{
    pnlBotoes->setEnabled(false);
    pnlAlterar->hide();
    pnlDigitar->show();
    txtcodigo->setFocus();
}

// The counterpart of btDigitarClick: without the setEnabled call the bottom buttons would remain
// locked. Items already confirmed stay, and a half-typed one is not saved.
void T_frmLicitacao::FecharClick()
{
    pnlDigitar->hide();
    pnlBotoes->setEnabled(true);
    DBGrid1->setFocus();
}

// Called when the code loses the focus. An empty code opens the picker; a known one fills in the
// price, manufacturer and description; an unknown one is cleared and the focus returns to it.
void T_frmLicitacao::txtcodigoExit()
{
    if (txtcodigo->text().trimmed().isEmpty()) {
        SpeedButton1Click();
        return;
    }
    std::optional<lic::Produto> p;
    if (!ui::comErroMostrado([&] { p = lic::buscarProduto(conLic(), sessaoAtual(), txtcodigo->text()); }))
        return;
    if (!p) {
        aviso(QStringLiteral("Código não encontrado na filial origem !"), QLatin1Char('C'));
        txtcodigo->clear();
        txtcodigo->setFocus();
        return;
    }
    // The code found by the search replaces the typed text, so the field holds the product's own
    // code.
    txtcodigo->setText(p->codigo);
    fabricante = p->fabricante;
    txtPrecoUnit->setText(p->precovenda.toString(2));
    // A description that the user has just moved into and that already has text is kept, as it may
    // have been edited for this proposal. In the other cases the product's own description is
    // written.
    if (!txtDescricao->hasFocus() || txtDescricao->text().isEmpty())
        txtDescricao->setText(p->descricao);
    // If the user went from the code straight to OK, the focus must stay there for the press to
    // take effect. Otherwise the description comes next, selected so that typing replaces it.
    if (!btOk->hasFocus()) {
        txtDescricao->setFocus();
        txtDescricao->selectAll();
    }
}

// Fills code, description, price and manufacturer from the picked product and goes on to the
// quantity. It serves both the button and a code left empty; without a choice the fields stay as
// they were.
void T_frmLicitacao::SpeedButton1Click()
{
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (!p || p->isEmpty())
        return;
    txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    txtDescricao->setText(p->field(0, QStringLiteral("descricao")).asString());
    txtPrecoUnit->setText(p->field(0, QStringLiteral("precovenda")).asCurrency().toString(2));
    fabricante = p->field(0, QStringLiteral("fabricante")).asString();
    txtQtd->setFocus();
}

// Adds the typed item to the proposal: product, rules, insertion, reread, and then clean fields
// for the next one. The panel stays open, so several items can be entered in a row.
void T_frmLicitacao::btOkClick()
{
    // The code's check again, whichever way the field was left: only a product of this branch joins.
    std::optional<lic::Produto> p;
    if (!ui::comErroMostrado([&] { p = lic::buscarProduto(conLic(), sessaoAtual(), txtcodigo->text()); }))
        return;
    if (!p) {
        aviso(QStringLiteral("Código não encontrado na filial origem !"), QLatin1Char('C'));
        txtcodigo->clear();
        txtcodigo->setFocus();
        return;
    }
    // The new code and item number are compared with the rows in the grid. A repeated code sends
    // the focus back to the code; other refusals send it to the item number.
    const lic::Recusa recusa = lic::verificar(itens(), p->codigo, txtItem->text());
    if (recusa != lic::Recusa::Nenhuma) {
        aviso(lic::mensagem(recusa), QLatin1Char('C'));
        (recusa == lic::Recusa::CodigoRepetido ? txtcodigo : txtItem)->setFocus();
        return;
    }
    // The manufacturer remembered from the lookup or the picker is used first; when it is empty,
    // the one from the check just made takes its place. Description and price are those in the
    // fields, so the user's changes to them count.
    lic::Item i{txtItem->text(), p->codigo,          txtDescricao->text(),
                fabricante.isEmpty() ? p->fabricante : fabricante, valorDe(txtQtd), valorDe(txtPrecoUnit)};
    if (!ui::comErroMostrado([&] { lic::incluirItem(conLic(), sessaoAtual(), LicitaNum, i); }))
        return;
    // The fields are cleared only after the insertion has succeeded; on an error they keep what
    // was typed. The manufacturer is emptied too, so that it does not pass to the next product.
    Somar();
    fabricante.clear();
    txtcodigo->clear();
    txtDescricao->clear();
    txtQtd->setText(QStringLiteral("0.00"));
    txtPrecoUnit->setText(QStringLiteral("0.00"));
    txtItem->setText(QStringLiteral("0"));
    txtcodigo->setFocus();
}

// Copies the current row into the change panel and locks the bottom buttons. Which row is being
// changed is not stored: btConfirmaAltClick reads the grid's current row again.
void T_frmLicitacao::BitBtn3Click()
{
    const int l = linhaAtual();
    if (modeloItens_->rowCount() == 0 || l < 0) {
        aviso(QStringLiteral("Nenhum ítem na tabela !"), QLatin1Char('E'));
        return;
    }
    const DataSet& d = itens();
    pnlBotoes->setEnabled(false);
    pnlDigitar->hide();
    txtAltDesc->setText(d.field(l, QStringLiteral("produto")).asString());
    // Amounts are written with two decimals, the form that valorDe reads back when the change is
    // confirmed.
    txtAltQtd->setText(d.field(l, QStringLiteral("quantidade")).asCurrency().toString(2));
    txtAltPreco->setText(d.field(l, QStringLiteral("precovenda")).asCurrency().toString(2));
    txtAltItem->setText(d.field(l, QStringLiteral("item")).asString());
    pnlAlterar->show();
    txtAltDesc->setFocus();
}

// Writes the change, closes the panel and reloads the items, then returns to the changed row. On
// an error the panel stays open with the typed values.
void T_frmLicitacao::btConfirmaAltClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // This is a reference into the model and Somar replaces the model's rows, so the key and the
    // code are copied out before that call.
    const DataSet& d = itens();
    const qint64 inc = d.field(l, QStringLiteral("inc")).asInteger();
    // The code is taken from the row, as the panel does not let it be changed; the manufacturer is
    // left empty because the panel has no field for it.
    const lic::Item i{txtAltItem->text(), d.field(l, QStringLiteral("codigo")).asString(), txtAltDesc->text(), {},
                      valorDe(txtAltQtd), valorDe(txtAltPreco)};
    if (!ui::comErroMostrado([&] { lic::alterarItem(conLic(), glb_filial, LicitaNum, inc, i); }))
        return;
    aviso(QStringLiteral("Ítem atualizado !"), QLatin1Char('I'));
    btCancelaAltClick();
    Somar();
    // Somar makes the first row current. The changed row is found by its key and not by its old
    // position, because a new item number may have moved it.
    const DataSet& novos = itens();
    for (int r = 0; r < novos.recordCount(); ++r)
        if (novos.field(r, QStringLiteral("inc")).asInteger() == inc)
            DBGrid1->setCurrentIndex(modeloItens_->index(r, 0));
}

// Closes the change panel and frees the bottom buttons. It writes nothing, so btConfirmaAltClick
// can also use it to close after saving.
void T_frmLicitacao::btCancelaAltClick()
{
    pnlAlterar->hide();
    pnlBotoes->setEnabled(true);
    DBGrid1->setFocus();
}

// Deletes the current item after a confirmation; both the button and the grid's menu lead here.
void T_frmLicitacao::Excluir1Click()
{
    const int l = linhaAtual();
    if (modeloItens_->rowCount() == 0 || l < 0) {
        aviso(QStringLiteral("Nenhum ítem na grade !"), QLatin1Char('E'));
        return;
    }
    // Code and description are copied before the question is asked. The deletion goes by product
    // code within the proposal, so it depends on btOkClick having refused a code that was already
    // in the list.
    const QString codigo = itens().field(l, QStringLiteral("codigo")).asString();
    const QString produto = itens().field(l, QStringLiteral("produto")).asString();
    if (!T_frmMensagens::Pergunta(QStringLiteral("Deseja excluir o ítem ") + aspas(produto) + QStringLiteral(" ?")))
        return;
    if (!ui::comErroMostrado([&] { lic::excluirItem(conLic(), glb_filial, LicitaNum, codigo); }))
        return;
    aviso(QStringLiteral("Ítem excluído !"), QLatin1Char('I'));
    Somar();
}

// Reads the items of LicitaNum again and renews grid, count and total together. It must follow
// each change to the items or to LicitaNum. If the query fails, the earlier rows and totals
// remain, still matching one another.
void T_frmLicitacao::Somar()
{
    lic::Itens r;
    if (!ui::comErroMostrado([&] { r = lic::itens(conLic(), glb_filial, LicitaNum); }))
        return;
    // The total is also kept as a value, because the printed proposal needs the amount and not the
    // text of the label.
    totallicitacao = r.total;
    lblTotalItens->setText(QStringLiteral("R$") + r.total.format(u"###,##0.00"));
    // The rows are moved into the model, so r.linhas must not be read after this; the count is
    // taken from the model instead.
    modeloItens_->setDataSet(std::move(r.linhas));
    lblQtdItens->setText(QString::number(modeloItens_->rowCount()));
    // With the first row current, changing and deleting have an item to work on without a click in
    // the grid.
    if (modeloItens_->rowCount() > 0)
        DBGrid1->setCurrentIndex(modeloItens_->index(0, 0));
}

// Builds the proposal from what the window holds: the header and footer as they stand in the text
// boxes, even if not yet saved, and the items and total of the last Somar.
report::TextReport T_frmLicitacao::impressaoProposta() const
{
    documentos::impressao::Proposta p;
    p.numero = LicitaNum;
    p.operador = glb_operador;
    p.filial = glb_filial;
    p.cabecalho = memoCabecalho->toPlainText();
    p.rodape = memoRodape->toPlainText();
    p.total = totallicitacao;
    return documentos::impressao::proposta(documentos::impressao::empresaDe(linhaFilial()), p, itens());
}

// Prints the list as btProcurarClick last loaded it. The date is the one in glb_data, or today's
// when that is not a valid date.
report::TextReport T_frmLicitacao::impressaoAbertas() const
{
    return documentos::impressao::licitacoesAbertas(documentos::impressao::empresaDe(linhaFilial()),
                                                    modeloAbertos_->dataSet(), glb_operador, glb_filial,
                                                    glb_data.isValid() ? glb_data : relogio::hoje(), relogio::agora());
}

// A proposal without items is not printed; the user gets a message instead of an empty report.
void T_frmLicitacao::btImprimirClick()
{
    if (modeloItens_->rowCount() == 0) {
        aviso(QStringLiteral("Nenhum ítem na grade !"), QLatin1Char('E'));
        return;
    }
    const report::TextReport r = impressaoProposta();
    report::PreviewWindow::preview(r.document(), {}, r.title(), this);
}

// Prints the list of open proposals, not the proposal being edited; an empty list gives a message.
void T_frmLicitacao::SpeedButton2Click()
{
    if (modeloAbertos_->rowCount() == 0) {
        aviso(QStringLiteral("Nenhum ítem na grade !"), QLatin1Char('C'));
        return;
    }
    const report::TextReport r = impressaoAbertas();
    report::PreviewWindow::preview(r.document(), {}, r.title(), this);
}
