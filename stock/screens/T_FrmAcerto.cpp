/*
 * Runs one stock adjustment at a time: a number is opened or created, its items are entered,
 * altered or deleted, and the closing is passed on with the operator who answers for it.
 * btAbrirClick sets numeroAberto, which the later reads and writes use, and recarregarItens fills
 * cdsAcerto and the grid from it. Database calls run inside ui::comErroMostrado, and a false
 * result ends the handler with the screen as it stood. While the entry panel is open the button
 * bar is disabled, and focus entering the number field puts both back.
 */
#include "stock/screens/T_FrmAcerto.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/Acerto.h"
#include "stock/screens/PainelDigitacao.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fetched from the data module at each call, so the form keeps no connection of its own and all
// its stock calls go through the same one.
Connection& conAcerto()
{
    return _dm().ConnecDm;
}

void avisoAcerto(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// The callers take true as the "Sim" answer and drop the operation on anything else.
bool perguntaAcerto(const QString& t)
{
    return T_frmMensagens::Mensagem(t, u'Q', {mbSim, mbNao});
}

// What a refused write says.
void avisarRecusaAcerto(estoque::Gravacao g)
{
    // A result of Gravado matches neither test and shows nothing, so a caller can hand over
    // whatever its write returned without checking it first.
    if (g == estoque::Gravacao::OutraFilial)
        avisoAcerto(QStringLiteral("Acerto não é da filial ") + glb_filial + QStringLiteral(" !"), u'I');
    else if (g == estoque::Gravacao::Encerrado)
        avisoAcerto(QStringLiteral("Já encerrado !"), u'C');
}

} // namespace

// The order matters in places: the panel must exist before its callbacks and tab order are set,
// and the five buttons before habilitarAberto walks through them, because the component pointers
// have no initial value.
T_FrmAcerto::T_FrmAcerto(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Acerto Estoque"));
    setObjectName(QStringLiteral("T_FrmAcerto"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Acerto Estoque"), this));

    auto* topo = new QHBoxLayout;
    txtnumero = new QLineEdit(this);
    txtnumero->setMaxLength(9);
    txtnumero->setFixedWidth(90);
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    btAbrir = new QPushButton(QStringLiteral("Abrir"), this);
    btNovo = new QPushButton(QStringLiteral("Criar Novo"), this);
    btExcluirAcerto = new QPushButton(QStringLiteral("&Excluir todo o Acerto"), this);
    btExcluirAcerto->hide();
    lblEncerrado = new QLabel(this);
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    topo->addWidget(txtnumero);
    topo->addWidget(btAbrir);
    topo->addWidget(btNovo);
    topo->addWidget(btExcluirAcerto);
    topo->addWidget(lblEncerrado, 1);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(this);
    // Each entry gives the data set field, the title and, for the figures, a mask and an
    // alignment. The item's id has no column here, yet btAlterarClick and btExcluirItemClick read
    // it from cdsAcerto by row number, so the grid rows and cdsAcerto must stay in the same order.
    modelo->setColumns(
        {{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         {QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
         {QStringLiteral("grade"), QStringLiteral("grade")},
         {QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("qtddeposito"), QStringLiteral("Qtd.Dep"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("qtdnova"), QStringLiteral("Qtd.Corr"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("qtdanterior"), QStringLiteral("Qtd. Est."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("diferenca"), QStringLiteral("Dif"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("usuario"), QStringLiteral("usuario")},
         {QStringLiteral("codigobarras"), QStringLiteral("codigobarras")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);

    pnlDigitacao = new PainelDigitacao(this);
    // Leaving the quantity with a ticked "Persistir" leaves the focus to the next field.
    pnlDigitacao->persistirAoConfirmar = false;
    // The panel only collects the fields. Checking them against the open document and writing the
    // item happen in confirmarDigitacao.
    pnlDigitacao->aoConfirmar = [this] { confirmarDigitacao(); };
    // The lambda captures the form and reads pnlBotoes when it is called, so it may be set here
    // although the frame is created further down.
    pnlDigitacao->aoCancelar = [this] { pnlBotoes->setEnabled(true); };
    // The panel hidden, the focus falls to the grid, never to the number field (entering it locks the
    // entry until the next "Abrir").
    setTabOrder(pnlDigitacao->chkPersistirPrat, DBGrid1);
    raiz->addWidget(pnlDigitacao);

    pnlBotoes = new QFrame(this);
    auto* barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(0, 0, 0, 0);
    btDigitar = new QPushButton(QStringLiteral("&Digitar"), pnlBotoes);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlBotoes);
    btExcluirItem = new QPushButton(QStringLiteral("E&xcluir item"), pnlBotoes);
    btEncerrar = new QPushButton(QStringLiteral("&Encerrar e Atualizar Estoque"), pnlBotoes);
    btSair = new QPushButton(QStringLiteral("&Sair"), pnlBotoes);
    for (QPushButton* b : {btDigitar, btAlterar, btExcluirItem, btEncerrar, btSair})
        barra->addWidget(b);
    raiz->addWidget(pnlBotoes);
    // The form starts with no document open, so the item buttons stay off until btAbrirClick finds
    // one that is not closed.
    habilitarAberto(false);
    btExcluirAcerto->hide();

    const std::pair<QObject*, const char*> nomes[] = {{txtnumero, "txtnumero"},
                                                      {btAbrir, "btAbrir"},
                                                      {btNovo, "btNovo"},
                                                      {btExcluirAcerto, "btExcluirAcerto"},
                                                      {btDigitar, "btDigitar"},
                                                      {btAlterar, "btAlterar"},
                                                      {btExcluirItem, "btExcluirItem"},
                                                      {btEncerrar, "btEncerrar"},
                                                      {btSair, "btSair"},
                                                      {lblEncerrado, "lblEncerrado"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    // QLineEdit has no signal for gaining focus, so the form watches the field's events and calls
    // txtnumeroEnter from eventFilter.
    txtnumero->installEventFilter(this);

    connect(btAbrir, &QPushButton::clicked, this, &T_FrmAcerto::btAbrirClick);
    connect(btNovo, &QPushButton::clicked, this, &T_FrmAcerto::btNovoClick);
    connect(btExcluirAcerto, &QPushButton::clicked, this, &T_FrmAcerto::btExcluirAcertoClick);
    connect(btDigitar, &QPushButton::clicked, this, &T_FrmAcerto::btDigitarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_FrmAcerto::btAlterarClick);
    connect(btExcluirItem, &QPushButton::clicked, this, &T_FrmAcerto::btExcluirItemClick);
    connect(btEncerrar, &QPushButton::clicked, this, &T_FrmAcerto::btEncerrarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 640);
}

// The branch is handed to the panel here and not in the constructor, so the panel reads products
// of the branch current when the form is shown. The number is only suggested: nothing is open
// until "Abrir" is pressed.
void T_FrmAcerto::FormShow()
{
    pnlDigitacao->filial = glb_filial;
    // Stays at 1 when the last number cannot be read, so the field still gets a value.
    qint64 n = 1;
    ui::comErroMostrado([&] { n = estoque::ultimoAcerto(conAcerto()); });
    txtnumero->setText(QString::number(n));
    txtnumero->setFocus();
}

// The event is only observed and then goes on to the base class, so the field receives its focus
// as usual.
bool T_FrmAcerto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtnumero && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        txtnumeroEnter();
    return ui::Form::eventFilter(watched, event);
}

// Takes back what opening a document allowed. The four buttons are disabled one by one while the
// bar itself is enabled again, which leaves "Sair" usable even when the panel had been open; a
// disabled child stays disabled when its parent is enabled.
void T_FrmAcerto::txtnumeroEnter()
{
    // A number being typed: nothing is entered until it is opened.
    for (QPushButton* b : {btDigitar, btAlterar, btExcluirItem, btEncerrar})
        b->setEnabled(false);
    pnlDigitacao->hide();
    pnlBotoes->setEnabled(true);
}

// Switches what only an open document permits. "Sair" is left out on purpose of the list, as it
// must work in any state, and the button that deletes all the items is hidden instead of disabled.
void T_FrmAcerto::habilitarAberto(bool aberto)
{
    for (QPushButton* b : {btDigitar, btAlterar, btExcluirItem, btEncerrar})
        b->setEnabled(aberto);
    btExcluirAcerto->setVisible(aberto);
}

// Replaces cdsAcerto and the model's data together so that row numbers mean the same in both. With
// numeroAberto at 0 nothing is read and the empty data set clears the grid; when a read fails the
// method returns early and the old rows stay.
void T_FrmAcerto::recarregarItens()
{
    DataSet d;
    if (numeroAberto > 0 && !ui::comErroMostrado([&] { d = estoque::lerItensAcerto(conAcerto(), numeroAberto); }))
        return;
    cdsAcerto = d;
    modelo->setDataSet(d);
    if (d.recordCount() > 0)
        setLinhaAtual(0);
}

// Moves the current row in three places, the form's data set, the model's data set and the grid
// selection, so that none of them points at another item.
void T_FrmAcerto::setLinhaAtual(int linha)
{
    cdsAcerto.setCurrentRow(linha);
    modelo->dataSet().setCurrentRow(linha);
    DBGrid1->selectRow(linha);
}

// Gives -1 when the grid has no current cell, as with an empty list; callers must test for it
// before reading a field.
int T_FrmAcerto::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Also serves to refresh the screen after a creation or a closing, and takes the number from the
// text field, not from numeroAberto. A failed read leaves the earlier document open, while a
// number that is not found closes it and empties the grid.
void T_FrmAcerto::btAbrirClick()
{
    // Text that is not a number, an empty field included, converts to 0 and is looked up like any
    // other number.
    const qint64 n = txtnumero->text().trimmed().toLongLong();
    DataSet h;
    if (!ui::comErroMostrado([&] { h = estoque::lerAcerto(conAcerto(), n); }))
        return;
    if (h.isEmpty()) {
        avisoAcerto(QStringLiteral("Número do acerto não encontrado ! !"), u'I');
        numeroAberto = 0;
        recarregarItens();
        habilitarAberto(false);
        lblEncerrado->clear();
        txtnumero->setFocus();
        return;
    }
    numeroAberto = n;
    // Only the exact value "S" counts as closed; an empty field or any other value leaves the
    // document open for entry.
    const bool aberto = h.field(0, QStringLiteral("encerrado")).asString() != QLatin1String("S");
    if (aberto)
        lblEncerrado->clear();
    else
        lblEncerrado->setText(
            QStringLiteral("Encerrado ") +
            h.field(0, QStringLiteral("dataencerramento")).asDate().toString(QStringLiteral("yyyy/MM/dd")) +
            QLatin1Char(' ') + h.field(0, QStringLiteral("operadorencerramento")).asString());
    habilitarAberto(aberto);
    recarregarItens();
}

// The right to adjust stock is settled first, by the operator's own permission or a release, and
// only then is the branch checked for an adjustment still open.
void T_FrmAcerto::btNovoClick()
{
    if (!acesso::temDireito(QStringLiteral("estacerto")) &&
        !acesso::pedirLiberacao(QStringLiteral("estacerto"), QStringLiteral("Senha para acerto de estoque ")))
        return;
    const QString outroAberto =
        QStringLiteral("Não é possível abrir um novo acerto quando existem outros não encerrados !");
    bool aberto = false;
    if (!ui::comErroMostrado([&] { aberto = estoque::temAcertoAberto(conAcerto(), glb_filial); }))
        return;
    if (aberto) {
        avisoAcerto(outroAberto, u'I');
        return;
    }
    if (!perguntaAcerto(QStringLiteral("Criar novo acerto ?")))
        return;
    qint64 n = 0;
    if (!ui::comErroMostrado([&] { n = estoque::criarAcerto(conAcerto(), sessaoAtual()); }))
        return;
    // Zero means that no document was created. The check above was made before the question was
    // answered, so the result of the creation has to be tested too, with the same warning.
    if (n == 0) {
        avisoAcerto(outroAberto, u'I');
        return;
    }
    // The new number goes into the field first, because btAbrirClick reads it from there.
    txtnumero->setText(QString::number(n));
    btAbrirClick();
}

// Removes the items and keeps the document open under its number. The list is read again even
// after a refusal, so the grid shows what the database holds.
void T_FrmAcerto::btExcluirAcertoClick()
{
    if (!perguntaAcerto(QStringLiteral("Excluir todos os itens ?")))
        return;
    estoque::Gravacao g = estoque::Gravacao::Gravado;
    if (!ui::comErroMostrado([&] { g = estoque::excluirItensAcerto(conAcerto(), sessaoAtual(), numeroAberto); }))
        return;
    avisarRecusaAcerto(g);
    recarregarItens();
}

// The bar comes back through the panel's cancel callback or when focus enters the number field;
// confirming a new item leaves it disabled, since the panel stays open for the next one.
void T_FrmAcerto::btDigitarClick()
{
    // The panel takes the focus before the bar is disabled, so it never falls to the number field.
    pnlDigitacao->abrirNovo();
    pnlBotoes->setEnabled(false);
}

void T_FrmAcerto::btAlterarClick()
{
    const int linha = linhaAtual();
    if (linha < 0 || cdsAcerto.isEmpty()) {
        avisoAcerto(QStringLiteral("Selecione um ítem para alterar !"), u'C');
        return;
    }
    // The panel opens on the item's own product, whose code cannot be changed.
    std::optional<estoque::ProdutoEstoque> p;
    const QString codigo = cdsAcerto.field(linha, QStringLiteral("codigo")).asString();
    if (!ui::comErroMostrado([&] { p = estoque::lerProduto(conAcerto(), glb_filial, codigo, false); }))
        return;
    if (!p) {
        avisoAcerto(QStringLiteral("Código não encontrado na filial origem !"), u'C');
        return;
    }
    pnlDigitacao->abrirAlteracao(*p, cdsAcerto.field(linha, QStringLiteral("qtdnova")).asCurrency(),
                                 cdsAcerto.field(linha, QStringLiteral("grade")).asString());
    pnlBotoes->setEnabled(false);
    // The id is kept, not the row, because the grid is still usable while the panel is open and
    // its selection may move before the confirmation.
    idAlterado_ = cdsAcerto.field(linha, QStringLiteral("id")).asInteger();
}

// Runs from the panel's "&Confirmar" in a fixed order: document still open, product and quantity
// valid, write, reload, panel reset. Any step that fails returns before the reset, so what was
// typed stays in the panel.
void T_FrmAcerto::confirmarDigitacao()
{
    PainelDigitacao& p = *pnlDigitacao;
    DataSet h;
    // The header is read again because the document may have been closed elsewhere since it was
    // opened on this screen.
    if (!ui::comErroMostrado([&] { h = estoque::lerAcerto(conAcerto(), numeroAberto); }))
        return;
    if (h.isEmpty() || h.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S")) {
        avisoAcerto(QStringLiteral("Já encerrado !"), u'C');
        return;
    }
    // The product held must belong to the code now in the field. If product 100 was read and the
    // field then says 200, the item would be written for 100, so focus goes back to the code.
    if (!p.produto || p.produto->codigo != p.txtcodigo->text().trimmed()) {
        p.txtcodigo->setFocus();
        return;
    }
    const std::optional<Currency> qtd = p.quantidade();
    if (!qtd) {
        p.txtqtd->setFocus();
        return;
    }
    // The split comes with its own total: 10 counted with 4 in the deposit gives qtdnova 10,
    // qtddeposito 4 and qtdprateleiras 6. The stock read with the product goes beside it as
    // qtdanterior.
    const estoque::Divisao d = p.divisao();
    estoque::ItemAcerto item;
    item.codigo = p.produto->codigo;
    item.descricao = p.produto->descricao;
    item.grade = p.grade;
    item.qtdnova = d.quantidade;
    item.qtddeposito = d.deposito;
    item.qtdprateleiras = d.prateleiras;
    item.qtdanterior = p.produto->quantidade;
    estoque::Gravacao g = estoque::Gravacao::Gravado;
    const Sessao s = sessaoAtual();
    if (p.alterarItem) {
        if (!ui::comErroMostrado(
                [&] { g = estoque::alterarItemAcerto(conAcerto(), s, numeroAberto, idAlterado_, item); }))
            return;
    } else {
        // Only the code is passed to the count, not the grade. A repeated product is allowed but
        // has to be confirmed; on refusal nothing is written and the fields keep their contents.
        qint64 vezes = 0;
        if (!ui::comErroMostrado([&] { vezes = estoque::vezesNoAcerto(conAcerto(), numeroAberto, item.codigo); }))
            return;
        if (vezes > 0 &&
            !perguntaAcerto(QStringLiteral("Código já incluído no acerto: ") + QString::number(numeroAberto) +
                            QStringLiteral(" que ainda não foi processado !") + QStringLiteral("\r\n") +
                            QStringLiteral("Deseja Adicionar mais quantidade ? "))) {
            p.txtcodigo->setFocus();
            return;
        }
        if (!ui::comErroMostrado([&] { g = estoque::incluirItemAcerto(conAcerto(), s, numeroAberto, item); }))
            return;
    }
    if (g != estoque::Gravacao::Gravado) {
        avisarRecusaAcerto(g);
        return;
    }
    recarregarItens();
    if (p.alterarItem) {
        p.limpar();
        p.alterarItem = false;
        p.txtcodigo->setEnabled(true);
        // Focus goes to the grid before the panel is hidden. Otherwise it could land on the number
        // field, whose entry handler would disable the item buttons.
        DBGrid1->setFocus();
        p.hide();
        pnlBotoes->setEnabled(true);
        return;
    }
    // After a new item the panel stays open, emptied and back on the code, so that products can be
    // entered one after another.
    p.limpar();
    p.txtcodigo->setFocus();
}

void T_FrmAcerto::btExcluirItemClick()
{
    const int linha = linhaAtual();
    if (linha < 0 || cdsAcerto.isEmpty())
        return;
    if (!perguntaAcerto(QStringLiteral("Excluir o item ?")))
        return;
    estoque::Gravacao g = estoque::Gravacao::Gravado;
    const qint64 id = cdsAcerto.field(linha, QStringLiteral("id")).asInteger();
    if (!ui::comErroMostrado([&] { g = estoque::excluirItemAcerto(conAcerto(), sessaoAtual(), numeroAberto, id); }))
        return;
    avisarRecusaAcerto(g);
    recarregarItens();
}

// The operator is taken as the one who answers for the closing, unless a release names another.
// The document number goes in the request as well as in its text.
void T_FrmAcerto::btEncerrarClick()
{
    glb_operadorLiberacao = glb_operador;
    acesso::PedidoRemoto remoto;
    remoto.documento = numeroAberto;
    // A release replaces glb_operadorLiberacao with the supervisor who gave it.
    if (!acesso::temDireito(QStringLiteral("estacerto")) &&
        !acesso::pedirLiberacao(QStringLiteral("estacerto"),
                                QStringLiteral("Acerto de estoque Acerto NR.: ") + QString::number(numeroAberto),
                                remoto))
        return;
    if (!perguntaAcerto(QStringLiteral("Confirma ajuste do estoque ?")))
        return;
    estoque::Encerramento r = estoque::Encerramento::Encerrado;
    if (!ui::comErroMostrado([&] { r = estoque::encerrarAcerto(conAcerto(), numeroAberto, glb_operadorLiberacao); }))
        return;
    if (r != estoque::Encerramento::Encerrado)
        avisoAcerto(QStringLiteral("Já encerrado !"), u'C');
    // Reopens the document even when it was already closed, so the label shows who closed it and
    // when, and the buttons follow its real state.
    btAbrirClick();
}
