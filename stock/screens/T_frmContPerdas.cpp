/*
 * Keeps numbered protocols of stock losses, donations, damage and internal use: creates or opens
 * one, adds and removes items, closes it and prints it. AbrirProtocolo is the centre: it loads
 * header and items into cabecalho_, numeroAberto_ and itens_, and estadoAberto then enables the
 * buttons to match. Creating, deleting and closing end by opening the protocol again, so the
 * screen shows what the database holds rather than what the handler expected. Printing works from
 * that loaded state and requires a closed protocol.
 */
#include "stock/screens/T_frmContPerdas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/ProtocoloPerdas.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Servicos.h"
#include "stock/screens/ImpressaoPerdas.h"
#include "stock/screens/T_frmPerdasDoacoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The protocol reads and writes made in this window share this one connection.
Connection& conPerdas()
{
    return _dm8().ConnecDm8;
}

void avisoProtocolo(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

} // namespace

T_frmContPerdas::T_frmContPerdas(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("VO RuDavara"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Perdas, doações, avarias ou consumo interno"), this));
    auto* campos = new QGridLayout;
    txtNumero = campoNomeado(this, "txtNumero", 10);
    btnNova = botaoNomeado(this, "btnNova", QStringLiteral("&Nova"));
    btnAbrir = botaoNomeado(this, "btnAbrir", QStringLiteral("&Abrir"));
    SpeedButton1 = botaoNomeado(this, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Selecione um protocolo a abrir"));
    SpeedButton1->setFixedWidth(28);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto* linhaNumero = new QHBoxLayout;
    linhaNumero->addWidget(txtNumero);
    linhaNumero->addWidget(btnNova);
    linhaNumero->addWidget(btnAbrir);
    linhaNumero->addWidget(SpeedButton1);
    linhaNumero->addStretch();
    campos->addWidget(new QLabel(QStringLiteral("Número"), this), 0, 0);
    campos->addLayout(linhaNumero, 0, 1);
    txtCFOP = campoNomeado(this, "txtCFOP", 5);
    btProcuraForn = botaoNomeado(this, "btProcuraForn", QStringLiteral("..."));
    btProcuraForn->setFixedWidth(28);
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    // This enabled state is more than cosmetic: estadoAberto reads it to decide whether the CFOP
    // may be typed while no protocol is open, so it must be set before the first call to
    // estadoAberto.
    btProcuraForn->setEnabled(bool(estoque::servicos().escolherOperacao));
    txtOperacao = campoNomeado(this, "txtOperacao");
    txtOperacao->setReadOnly(true);
    auto* linhaCfop = new QHBoxLayout;
    linhaCfop->addWidget(txtCFOP);
    linhaCfop->addWidget(btProcuraForn);
    linhaCfop->addWidget(new QLabel(QStringLiteral("Descrição da operação"), this));
    linhaCfop->addWidget(txtOperacao, 1);
    campos->addWidget(new QLabel(QStringLiteral("CFOP"), this), 1, 0);
    campos->addLayout(linhaCfop, 1, 1);
    txtData = campoNomeado(this, "txtData");
    txtData->setReadOnly(true);
    txtNF = campoNomeado(this, "txtNF");
    txtSerie = campoNomeado(this, "txtSerie");
    // Both fields start hidden, yet AbrirProtocolo still fills them from the header.
    for (QLineEdit* e : {txtNF, txtSerie}) {
        e->setReadOnly(true);
        e->setVisible(false);
    }
    // The user cannot change this box. estadoAberto sets it, and btnImprimirClick reads it as the
    // condition for printing.
    chkEncerrada = new QCheckBox(QStringLiteral("Encerrada"), this);
    chkEncerrada->setEnabled(false);
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(txtData);
    linhaData->addWidget(chkEncerrada);
    linhaData->addStretch();
    campos->addWidget(new QLabel(QStringLiteral("Data"), this), 2, 0);
    campos->addLayout(linhaData, 2, 1);
    raiz->addLayout(campos);

    gridItens = new QTableView(this);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    modeloItens_ = new DataSetModel(this);
    // The item key "inc" is not shown as a column but has to be in the data set, because
    // btnExcluirClick deletes by it. That handler also takes the grid row as the record number in
    // itens_, so the view must keep the order of the data set.
    modeloItens_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                              {QStringLiteral("produto"), QStringLiteral("Produto")},
                              {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("##0.00"),
                               Qt::AlignRight | Qt::AlignVCenter},
                              {QStringLiteral("data"), QStringLiteral("Data")},
                              {QStringLiteral("custo"), QStringLiteral("Custo"), QStringLiteral("##0.00"),
                               Qt::AlignRight | Qt::AlignVCenter},
                              {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    gridItens->setModel(modeloItens_);
    ui::setupGrid(gridItens, itens_);
    raiz->addWidget(gridItens, 1);

    // The protocol list is a panel inside this window, not a dialog; it stays hidden until
    // SpeedButton1 has loaded it.
    pnlLista = new QFrame(this);
    pnlLista->setFrameShape(QFrame::Box);
    auto* lp = new QVBoxLayout(pnlLista);
    lp->addWidget(new QLabel(QStringLiteral("Selecione um protocolo a abrir"), pnlLista));
    gridLista = new QTableView(pnlLista);
    gridLista->setObjectName(QStringLiteral("gridLista"));
    modeloLista_ = new DataSetModel(this);
    modeloLista_->setColumns({{QStringLiteral("numero"), QStringLiteral("Número")},
                              {QStringLiteral("data"), QStringLiteral("Data")},
                              {QStringLiteral("encerrada"), QStringLiteral("Encerrada")}});
    gridLista->setModel(modeloLista_);
    ui::setupGrid(gridLista, lista_);
    lp->addWidget(gridLista);
    auto* bl = new QHBoxLayout;
    btnSelecionar = botaoNomeado(pnlLista, "btnSelecionar", QStringLiteral("Selecio&nar"));
    btnFecharLista = botaoNomeado(pnlLista, "btnFecharLista", QStringLiteral("&Fechar"));
    bl->addStretch();
    bl->addWidget(btnSelecionar);
    bl->addWidget(btnFecharLista);
    lp->addLayout(bl);
    pnlLista->setVisible(false);
    raiz->addWidget(pnlLista);

    auto* botoes = new QHBoxLayout;
    btnIncluir = botaoNomeado(this, "btnIncluir", QStringLiteral("Incluir &Item"));
    btnImprimir = botaoNomeado(this, "btnImprimir", QStringLiteral("Im&primir"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    btnFinalizar = botaoNomeado(this, "btnFinalizar", QStringLiteral("&Encerrar protocolo"));
    btnExcluir = botaoNomeado(this, "btnExcluir", QStringLiteral("E&xcluir ítem"));
    for (QPushButton* b : {btnIncluir, btnExcluir, btnFinalizar, btnImprimir, btnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    // Has to come after the buttons, the CFOP field and the check box are created, since it
    // touches all of them.
    estadoAberto(false);

    txtNumero->installEventFilter(this);
    txtCFOP->installEventFilter(this);
    connect(btnNova, &QPushButton::clicked, this, &T_frmContPerdas::btnNovaClick);
    connect(btnAbrir, &QPushButton::clicked, this, &T_frmContPerdas::btnAbrirClick);
    connect(btnIncluir, &QPushButton::clicked, this, &T_frmContPerdas::btnIncluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmContPerdas::btnExcluirClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &T_frmContPerdas::btnFinalizarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &T_frmContPerdas::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The picker returns code and description together, so no lookup is needed. An empty result
    // leaves the current CFOP untouched.
    connect(btProcuraForn, &QPushButton::clicked, this, [this] {
        const DataSet op = estoque::servicos().escolherOperacao(this);
        if (op.isEmpty())
            return;
        txtCFOP->setText(op.field(0, QStringLiteral("codigo")).asString());
        txtOperacao->setText(op.field(0, QStringLiteral("descricao")).asString());
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // The query fills a local set first, so a failure leaves the previous list as it was and
        // does not open the panel.
        DataSet l;
        if (!ui::comErroMostrado([&] { l = estoque::listaProtocolos(conPerdas()); }))
            return;
        lista_ = l;
        modeloLista_->setDataSet(lista_);
        pnlLista->setVisible(true);
        // Selects the last record: with 12 protocols that is row 11. Confirming straight away then
        // opens that one.
        if (lista_.recordCount() > 0)
            gridLista->selectRow(lista_.recordCount() - 1);
        gridLista->setFocus();
    });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] {
        const QModelIndex i = gridLista->currentIndex();
        // With no current row the number field keeps its text, and btnAbrirClick below works with
        // that text.
        if (i.isValid() && i.row() < lista_.recordCount())
            txtNumero->setText(lista_.field(i.row(), QStringLiteral("numero")).asString());
        pnlLista->setVisible(false);
        btnAbrirClick();
    });
    connect(btnFecharLista, &QPushButton::clicked, this, [this] { pnlLista->setVisible(false); });
    resize(760, 520);
}

// The first focus goes to the CFOP when it can be typed, because a new protocol needs one;
// otherwise it goes to the number, as a disabled field cannot take the focus.
void T_frmContPerdas::primeiraExibicao()
{
    (txtCFOP->isEnabled() ? txtCFOP : txtNumero)->setFocus();
}

bool T_frmContPerdas::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the CFOP refreshes its description, except on the way to the exit button, where a
    // query would only delay closing. If the query fails, the old description stays.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && watched == txtCFOP &&
        QApplication::focusWidget() != btnSair)
        ui::comErroMostrado([this] { txtOperacao->setText(estoque::descricaoCfop(conPerdas(), txtCFOP->text())); });
    return ui::Form::eventFilter(watched, event);
}

// Enter on a filled number opens that protocol, and returning true skips the base handling of the
// key. An empty number falls through to the base form.
bool T_frmContPerdas::enterPressed(QWidget* focused)
{
    if (focused == txtNumero && !txtNumero->text().trimmed().isEmpty()) {
        btnAbrirClick();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

void T_frmContPerdas::estadoAberto(bool aberto)
{
    // "Closed" needs a loaded protocol: with numeroAberto_ at 0 the box stays clear even though
    // aberto is false, while with 15 loaded the same false ticks it. numeroAberto_ must therefore
    // be updated before this call.
    chkEncerrada->setChecked(numeroAberto_ > 0 && !aberto);
    // The CFOP is typed on an open protocol, or at any time when no picker is installed to choose it.
    txtCFOP->setEnabled(aberto || !btProcuraForn->isEnabled());
    for (QPushButton* b : {btnIncluir, btnExcluir, btnFinalizar})
        b->setEnabled(aberto);
}

bool T_frmContPerdas::AbrirProtocolo(qint64 numero)
{
    // The header goes into a local set, and the members change only once it is found. On false,
    // whether from an error or a missing number, the protocol shown before stays complete.
    DataSet h;
    if (!ui::comErroMostrado([&] { h = estoque::protocoloPerdas(conPerdas(), numero); }))
        return false;
    if (h.isEmpty())
        return false;
    cabecalho_ = h;
    numeroAberto_ = numero;
    auto f = [&h](const char* c) { return h.field(0, QLatin1String(c)); };
    txtNumero->setText(QString::number(numero));
    txtCFOP->setText(f("cfop").asString());
    // A failed description lookup is shown but does not stop the opening; state and items are
    // still loaded.
    ui::comErroMostrado([&] { txtOperacao->setText(estoque::descricaoCfop(conPerdas(), f("cfop").asString())); });
    txtData->setText(f("data").asDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtNF->setText(f("nf").asString());
    txtSerie->setText(f("nfserie").asString());
    // Only "S" counts as closed; any other value, an empty one included, opens the protocol for
    // changes.
    estadoAberto(f("encerrada").asString() != QLatin1String("S"));
    carregarItens();
    return true;
}

void T_frmContPerdas::carregarItens()
{
    // If the query fails, d stays empty and the grid is emptied, so items of a previously opened
    // protocol are never left under the new number.
    DataSet d;
    ui::comErroMostrado([&] { d = estoque::itensProtocolo(conPerdas(), numeroAberto_); });
    itens_ = d;
    modeloItens_->setDataSet(itens_);
    // Selecting a row also makes it current in Qt, which gives btnExcluirClick a valid row without
    // a click.
    if (itens_.recordCount() > 0)
        gridItens->selectRow(0);
}

void T_frmContPerdas::btnNovaClick()
{
    // The CFOP is checked before the question because criarProtocolo receives it along with the
    // new protocol.
    if (txtCFOP->text().trimmed().isEmpty()) {
        avisoProtocolo(QStringLiteral("Primeiro escolha um CFOP"), u'I');
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Criar novo protocolo ?")))
        return;
    qint64 n = 0;
    if (!ui::comErroMostrado([&] { n = estoque::criarProtocolo(conPerdas(), sessaoAtual(), txtCFOP->text()); }))
        return;
    // The new protocol is read back through the normal opening, which also sets numeroAberto_ and
    // enables the item buttons.
    AbrirProtocolo(n);
}

void T_frmContPerdas::btnAbrirClick()
{
    // toLongLong gives 0 for text that is not a whole number, so "12a" is looked up as protocol 0,
    // not 12.
    const QString texto = txtNumero->text().trimmed();
    if (texto.isEmpty())
        return;
    // A number without header is refused: the window keeps the protocol it shows, so no item is
    // ever written under a number that has no header.
    if (!AbrirProtocolo(texto.toLongLong())) {
        avisoProtocolo(QStringLiteral("Protocolo não encontrado !"), u'I');
        // Shows the number of the protocol still loaded, or nothing instead of 0 when none is.
        txtNumero->setText(numeroAberto_ > 0 ? QString::number(numeroAberto_) : QString());
        txtNumero->setFocus();
    }
}

void T_frmContPerdas::btnIncluirClick()
{
    // The typed CFOP is stored before items are added, because the next AbrirProtocolo overwrites
    // the field with the value in the header. An error is shown, but the item window still opens.
    ui::comErroMostrado([this] { estoque::gravarCfop(conPerdas(), numeroAberto_, txtCFOP->text()); });
    T_frmPerdasDoacoes w(this);
    w.NumeroPerda = numeroAberto_ > 0 ? QString::number(numeroAberto_) : QString();
    // The callback refreshes the grid behind the item window after each entry. It captures this
    // form, which outlives w because w is local to this method and shown modally.
    w.aoLancar = [this] { carregarItens(); };
    w.showModal();
    carregarItens();
}

void T_frmContPerdas::btnExcluirClick()
{
    // Guards against an empty grid, where there is no current row, and against a row beyond the
    // loaded items.
    const QModelIndex i = gridItens->currentIndex();
    if (!i.isValid() || i.row() >= itens_.recordCount())
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Excluir item da perda ?")))
        return;
    // An error ends the method here, whereas false without an error means the protocol no longer
    // accepts the deletion, which is what the message reports.
    bool excluido = false;
    if (!ui::comErroMostrado([&] {
            excluido = estoque::excluirItemProtocolo(conPerdas(), numeroAberto_,
                                                     itens_.field(i.row(), QStringLiteral("inc")).asInteger());
        }))
        return;
    if (!excluido)
        avisoProtocolo(QStringLiteral("O item não foi excluído: o protocolo está encerrado."), u'C');
    // Reopens instead of only reloading the items: if the protocol was closed elsewhere in the
    // meantime, the buttons are disabled as well.
    AbrirProtocolo(numeroAberto_);
}

void T_frmContPerdas::btnFinalizarClick()
{
    // Saved before the question, so the CFOP is stored even if the user then decides not to close
    // the protocol.
    ui::comErroMostrado([this] { estoque::gravarCfop(conPerdas(), numeroAberto_, txtCFOP->text()); });
    if (!T_frmMensagens::Pergunta(QStringLiteral("Encerrar protocolo ?")))
        return;
    if (txtCFOP->text().trimmed().isEmpty()) {
        avisoProtocolo(QStringLiteral("O protocolo não pode ser encerado: \n\rÉ necessário informar o CFOP."), u'Q');
        return;
    }
    // Tests the loaded items, which may be out of date; encerrarProtocolo can still answer
    // SemItens, and that case is handled below.
    if (itens_.isEmpty()) {
        avisoProtocolo(QStringLiteral("O protocolo não pode ser encerado: \n\rNenhum item encontrado."), u'Q');
        return;
    }
    estoque::EncerramentoPerdas r = estoque::EncerramentoPerdas::Encerrado;
    // On an error the method returns without reopening, so the protocol stays on screen as open
    // and the user can try again.
    if (!ui::comErroMostrado([&] { r = estoque::encerrarProtocolo(conPerdas(), numeroAberto_); })) {
        avisoProtocolo(QStringLiteral("Erro ao baixar do estoque, por favor tente novamente !"), u'C');
        return;
    }
    if (r == estoque::EncerramentoPerdas::SemItens)
        avisoProtocolo(QStringLiteral("O protocolo não pode ser encerado: \n\rNenhum item encontrado."), u'Q');
    else if (r == estoque::EncerramentoPerdas::NaoAberto)
        avisoProtocolo(QStringLiteral("Este protocolo já foi encerrado."), u'I');
    // Runs for all three results. After a successful closing it ticks the box and disables the
    // item buttons, and after NaoAberto it brings in the state set elsewhere.
    AbrirProtocolo(numeroAberto_);
}

void T_frmContPerdas::btnImprimirClick()
{
    // The box is ticked only with a protocol loaded, so past this point cabecalho_ has its record
    // 0 and numeroAberto_ is above zero.
    if (!chkEncerrada->isChecked()) {
        avisoProtocolo(QStringLiteral("Este portocolo só pode ser impresso se estiver encerrado."), u'I');
        return;
    }
    estoque::ImpressaoProtocolo d;
    // If the branch name cannot be read, the error is shown and the preview opens with that name
    // empty.
    ui::comErroMostrado([&] { d.fantasia = estoque::fantasiaDaFilial(conPerdas(), glb_filial); });
    d.operador = glb_operador;
    d.agora = relogio::agora();
    d.numero = numeroAberto_;
    d.data = cabecalho_.field(0, QStringLiteral("data")).asDate();
    d.cfop = txtCFOP->text();
    d.descricaoCfop = txtOperacao->text();
    // Prints the items already on the screen, without querying them again.
    d.itens = itens_;
    const report::TextReport r = estoque::imprimirProtocolo(d);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
}
