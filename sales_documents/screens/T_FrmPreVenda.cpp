/*
 * Brings pre-sales from the database into the rows kept for this workstation's IP address, checks
 * them and prepares them to be finished. A number typed in the first box goes through
 * txtnumeroExit(), further ones through inserir(), and an XML file through btImportarXMLClick();
 * all three end in carregar(), which refreshes grids, totals and apuracao. validarCliente() then
 * looks at the customer's standing. Whether btfinalizar is enabled carries the outcome of these
 * checks. Database steps run inside comErroMostrado, and a false result usually ends the
 * operation. Leaving goes through btSairClick(), which gives the pre-sales up.
 */
#include "sales_documents/screens/T_FrmPreVenda.h"

#include "core/ConsultasFiscais.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/EscolhaArquivo.h"
#include "sales_documents/ArquivoPreVenda.h"
#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_frmpreaberto.h"
#include "pos/Servicos.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/ErroAplicacao.h"
#include "fiscal/Servicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conPreVenda()
{
    return _dm6().ConnecDm6;
}

// Two decimals and no thousands grouping. The plain form matters because btavistaClick() parses
// the displayed total back into an amount.
QString moeda(Currency v)
{
    return v.format(u"##0.00");
}

} // namespace

// The counter sale is optional: pedido may be null, and the methods test pedido_ before using it.
// Widgets come first, then the origin of the pre-sales and the printer model are read, and the
// signals are connected last.
T_FrmPreVenda::T_FrmPreVenda(T_FrmPedido1* pedido, QWidget* owner) : ui::Form(owner), pedido_(pedido)
{
    setObjectName(QStringLiteral("T_FrmPreVenda"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Finalizando a Pré-Venda"), this));

    auto* topo = new QGridLayout;
    txtnumero = campoNomeado(this, "txtnumero", 10);
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    chkmultiplas = new QCheckBox(QStringLiteral("&Múltiplas pré-venda"), this);
    chkmultiplas->setObjectName(QStringLiteral("chkmultiplas"));
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this), 0, 0);
    topo->addWidget(txtnumero, 0, 1);
    auto* outros = new QHBoxLayout;
    // The extra boxes are named from "txtnumero2" to "txtnumero6", so index 0 is the second
    // number. They stay hidden until several pre-sales are asked for. The name passed as
    // constData() lives only for the duration of that call.
    for (int i = 0; i < 5; ++i) {
        txtnumeros[i] = campoNomeado(this, QStringLiteral("txtnumero%1").arg(i + 2).toLatin1().constData(), 10);
        ui::campoNumerico(txtnumeros[i], ui::TipoNumero::Inteiro);
        txtnumeros[i]->hide();
        outros->addWidget(txtnumeros[i]);
    }
    topo->addLayout(outros, 0, 2);
    topo->addWidget(chkmultiplas, 0, 3);
    // Alt+P as ever, with a caption that says what the box does.
    Chkopcao = new QCheckBox(QStringLiteral("Cu&pom fiscal"), this);
    Chkopcao->setObjectName(QStringLiteral("Chkopcao"));
    Chkopcao->setToolTip(QStringLiteral("Marcado: os itens são registrados na impressora fiscal"));
    // Fiscal registration is on by default and cannot be switched off until carregar() has loaded
    // something.
    Chkopcao->setChecked(true);
    Chkopcao->setEnabled(false);
    chkItensPositivos = new QCheckBox(QStringLiteral("&Somente itens com estoque"), this);
    chkItensPositivos->setObjectName(QStringLiteral("chkItensPositivos"));
    topo->addWidget(Chkopcao, 1, 0);
    topo->addWidget(chkItensPositivos, 1, 1, 1, 2);
    v->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    itens_ = new DataSetModel(this);
    itens_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód.:")},
                        {QStringLiteral("produto"), QStringLiteral("Produto")},
                        {QStringLiteral("quantidade"), QStringLiteral("Qtd"), QStringLiteral("##0.000"), Qt::AlignRight},
                        {QStringLiteral("preco"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), Qt::AlignRight},
                        {QStringLiteral("total"), QStringLiteral("Total R$"), QStringLiteral("##0.00"), Qt::AlignRight}});
    DBGrid1->setModel(itens_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setColumnWidth(1, 320);
    v->addWidget(DBGrid1, 2);

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Click duplo altera dados dos cheques"));
    pagamentos_ = new DataSetModel(this);
    pagamentos_->setColumns({{QStringLiteral("tipopagamento"), QStringLiteral("Forma")},
                             {QStringLiteral("Nrparcela"), QStringLiteral("Parc.")},
                             {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("##0.00"), Qt::AlignRight},
                             {QStringLiteral("vencimento"), QStringLiteral("Venc")},
                             {QStringLiteral("classe"), QStringLiteral("Classe")},
                             {QStringLiteral("nome"), QStringLiteral("Nome")}});
    DBGrid2->setModel(pagamentos_);
    ui::setupGrid(DBGrid2);
    v->addWidget(DBGrid2, 1);

    auto* meio = new QHBoxLayout;
    Label6 = new QLabel(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(70);
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setReadOnly(true);
    memObs->setMaximumHeight(70);
    txttotal = valorNomeado(this, "txttotal");
    txttotal->setReadOnly(true);
    meio->addWidget(Label6);
    meio->addWidget(Memo1, 2);
    meio->addWidget(memObs, 2);
    meio->addWidget(new QLabel(QStringLiteral("Total :"), this));
    meio->addWidget(txttotal);
    v->addLayout(meio);

    pnldesconto = new QGroupBox(this);
    auto* pd = new QHBoxLayout(pnldesconto);
    txtdesconto = valorNomeado(pnldesconto, "txtdesconto");
    ui::campoNumerico(txtdesconto, ui::TipoNumero::Decimal);
    btconfirmar = botaoNomeado(pnldesconto, "btconfirmar", QStringLiteral("&Confirma"));
    btcancelar = botaoNomeado(pnldesconto, "btcancelar", QStringLiteral("&Cancela"));
    pd->addWidget(new QLabel(QStringLiteral("Desconto R$:"), pnldesconto));
    pd->addWidget(txtdesconto);
    pd->addWidget(btconfirmar);
    pd->addWidget(btcancelar);
    pnldesconto->hide();
    v->addWidget(pnldesconto);

    // The buttons share one container so that btalterardescontoClick() can disable them all with a
    // single call while the discount is being typed.
    Panel2 = new QWidget(this);
    auto* b = new QHBoxLayout(Panel2);
    b->setContentsMargins(0, 0, 0, 0);
    btnAbertas = botaoNomeado(Panel2, "btnAbertas", QStringLiteral("&Abertas"));
    btImportarXML = botaoNomeado(Panel2, "btImportarXML", QStringLiteral("Importar XML"));
    btImportarXML->setToolTip(QStringLiteral("Importar pré-venda externa gerada em XML"));
    BitBtn5 = botaoNomeado(Panel2, "BitBtn5", QStringLiteral("Alterar venc. Vlrs dos chqs"));
    btalterardesconto = botaoNomeado(Panel2, "btalterardesconto", QStringLiteral("Desconto &Gerencial"));
    btavista = botaoNomeado(Panel2, "btavista", QStringLiteral("Á vista"));
    btavista->hide();
    btrecalcular = botaoNomeado(Panel2, "btrecalcular", QStringLiteral("&Recalcular"));
    btfinalizar = botaoNomeado(Panel2, "btfinalizar", QStringLiteral("&Finalizar"));
    btSair = botaoNomeado(Panel2, "btSair", QStringLiteral("&Sair"));
    for (QPushButton* x : {btnAbertas, btImportarXML, BitBtn5, btalterardesconto, btavista})
        b->addWidget(x);
    b->addStretch();
    for (QPushButton* x : {btrecalcular, btfinalizar, btSair})
        b->addWidget(x);
    v->addWidget(Panel2);
    resize(1000, 640);

    // There is nothing to finish or recalculate until a pre-sale has been loaded.
    btfinalizar->setEnabled(false);
    btrecalcular->setEnabled(false);

    // Creation: the origin of the pre-sales and the printer; show: "Á vista" with a printer.
    fonteValida_ = ui::comErroMostrado([&] { fonte_ = documentos::prevenda::fonte(conPreVenda(), _dm().ClientDataSetCf); });
    const QChar m = fiscal::impressora().modelo;
    // A null character means no printer model, and it is turned into "0" explicitly because a
    // string built from it would hold a null character and would not be recognised as "no printer"
    // later.
    ecf = m.isNull() ? QStringLiteral("0") : QString(m);
    if (glb_PAF)
        chkmultiplas->hide();
    if (ecf != QLatin1String("0"))
        btavista->show();

    // The filter turns leaving any of the six number boxes into loading that number; see
    // eventFilter().
    for (QWidget* w : std::initializer_list<QWidget*>{txtnumero, txtnumeros[0], txtnumeros[1], txtnumeros[2],
                                                      txtnumeros[3], txtnumeros[4]})
        w->installEventFilter(this);
    connect(chkmultiplas, &QCheckBox::clicked, this, &T_FrmPreVenda::chkmultiplasClick);
    connect(Chkopcao, &QCheckBox::clicked, this, &T_FrmPreVenda::ChkopcaoClick);
    connect(btSair, &QPushButton::clicked, this, &T_FrmPreVenda::btSairClick);
    connect(btavista, &QPushButton::clicked, this, &T_FrmPreVenda::btavistaClick);
    connect(btalterardesconto, &QPushButton::clicked, this, &T_FrmPreVenda::btalterardescontoClick);
    connect(btconfirmar, &QPushButton::clicked, this, &T_FrmPreVenda::btconfirmarClick);
    connect(btcancelar, &QPushButton::clicked, this, &T_FrmPreVenda::btcancelarClick);
    connect(btfinalizar, &QPushButton::clicked, this, &T_FrmPreVenda::btfinalizarClick);
    connect(btrecalcular, &QPushButton::clicked, this, &T_FrmPreVenda::btrecalcularClick);
    connect(btImportarXML, &QPushButton::clicked, this, &T_FrmPreVenda::btImportarXMLClick);
    connect(btnAbertas, &QPushButton::clicked, this, &T_FrmPreVenda::btnAbertasClick);
    connect(BitBtn5, &QPushButton::clicked, this, &T_FrmPreVenda::BitBtn5Click);
    txtnumero->setFocus();
}

Sessao T_FrmPreVenda::sessao() const
{
    return sessaoAtual();
}

// Common way out of a refused number: the message, then the field is opened for another try. Both
// iniciado and the enabled state have to be restored, because txtnumeroExit() returns at once if
// either still blocks it.
void T_FrmPreVenda::recusar(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    iniciado = false;
    txtnumero->setEnabled(true);
    txtnumero->setFocus();
}

bool T_FrmPreVenda::eventFilter(QObject* watched, QEvent* event)
{
    // Number boxes are acted on when focus leaves them. The visibility test keeps focus changes
    // from loading a pre-sale while the form is not on the screen.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && isVisible()) {
        // Qt has already set the new focus widget when FocusOut arrives, so this is the
        // destination. Going to "&Sair" must not load anything, and going to the multiples box
        // must leave the first number alone.
        QWidget* destino = QApplication::focusWidget();
        if (watched == txtnumero && destino != btSair && destino != chkmultiplas)
            txtnumeroExit();
        for (int i = 0; i < 5; ++i)
            if (watched == txtnumeros[i] && txtnumeros[i]->isEnabled() && destino != btSair) {
                // Disabling the box before inserting means each box is used once: the same number
                // cannot be brought in again by returning to it. A box left empty is closed too.
                txtnumeros[i]->setEnabled(false);
                if (!txtnumeros[i]->text().trimmed().isEmpty())
                    inserir(txtnumeros[i]->text().trimmed());
            }
    }
    return ui::Form::eventFilter(watched, event);
}

// Enter loads the number directly instead of waiting for the focus to move. Disabling the field
// inside txtnumeroExit() does move it, and the second call that follows is stopped by iniciado.
bool T_FrmPreVenda::enterPressed(QWidget* focused)
{
    if (focused == txtnumero) {
        txtnumeroExit();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

// Several pre-sales can only be chosen before the first number is typed; otherwise the check is
// undone. Once accepted the box is locked, so the form cannot go back to a single pre-sale.
void T_FrmPreVenda::chkmultiplasClick()
{
    if (!chkmultiplas->isChecked())
        return;
    if (!txtnumero->text().trimmed().isEmpty()) {
        chkmultiplas->setChecked(false);
        return;
    }
    chkmultiplas->setEnabled(false);
    for (QLineEdit* e : txtnumeros)
        e->show();
    txtnumero->setFocus();
}

void T_FrmPreVenda::ChkopcaoClick()
{
    // This is a warning only: the box stays unchecked after it.
    if (!Chkopcao->isChecked())
        T_frmMensagens::Informacao(
            QStringLiteral("A desativação de equipamento obrigatório é de sua responsabilidade, conforme contrato. E "
                           "está sujeito à legislação fiscal vigente."));
    if (btfinalizar->isEnabled())
        btfinalizar->setFocus();
}

// Loads the first pre-sale: header, finished state, fiscal classification and stock are checked
// before trazer() takes it for this workstation. Refusals before that point leave the pre-sale
// where it was.
void T_FrmPreVenda::txtnumeroExit()
{
    namespace pv = documentos::prevenda;
    const QString texto = txtnumero->text().trimmed();
    if (iniciado || texto.isEmpty() || !txtnumero->isEnabled() || !fonteValida_)
        return;
    // Set before the field is disabled, because disabling a focused field moves the focus and
    // eventFilter() would start a second load.
    iniciado = true;
    const qint64 numero = texto.toLongLong();
    txtnumero->setEnabled(false);
    const QString atencao = QStringLiteral("Atenção ") + glb_operador + QStringLiteral("\r\n\r\n");
    const QString aspas = QLatin1Char('\'') + texto + QLatin1Char('\'');
    const Sessao s = sessao();
    if (!ui::comErroMostrado([&] { cabecalho_ = pv::cabecalho(conPreVenda(), fonte_, s.filial, numero); })) {
        recusar(QString());
        return;
    }
    if (cabecalho_.isEmpty()) {
        recusar(atencao + QStringLiteral("A pré-venda ") + aspas + QStringLiteral(" não foi encontrada !"));
        return;
    }
    // A finished pre-sale is sold again only outside the production database, as the shop's test
    // databases allow.
    if (cabecalho_.field(0, QStringLiteral("finalizada")).asString() == QLatin1String("S") &&
        glb_banco.toLower() == QLatin1String("tolv")) {
        recusar(atencao + (fonte_.dav ? QStringLiteral("O DAV  ") + aspas +
                                            QStringLiteral(" já foi finalizado para emissão da NF-e !")
                                      : QStringLiteral("A pré-venda ") + aspas + QStringLiteral(" já foi finalizada !")));
        return;
    }
    // Both queries are skipped when they do not matter: classification without a printer, and
    // stock when the operator holds the right or asked for items in stock only.
    bool semClassificacao = false, negativo = false;
    if (!ui::comErroMostrado([&] {
            semClassificacao = ecf != QLatin1String("0") && pv::semClassificacaoFiscal(conPreVenda(), fonte_, numero);
            negativo = !acesso::temDireito(QStringLiteral("estnegativo")) && !chkItensPositivos->isChecked() &&
                       pv::temEstoqueNegativo(conPreVenda(), fonte_, s, numero);
        })) {
        recusar(QString());
        return;
    }
    if (semClassificacao) {
        // Only "&Sair" is left.
        T_frmMensagens::Mensagem(QStringLiteral("Existem produtos sem classificação fiscal!"), QLatin1Char('C'), {mbOk});
        btfinalizar->setEnabled(false);
        txtnumero->clear();
        return;
    }
    if (negativo) {
        // The request carries the pre-sale's number so that whoever releases it can tell which
        // document it concerns.
        acesso::PedidoRemoto r;
        r.produto = true;
        r.documento = numero;
        if (!acesso::pedirLiberacao(QStringLiteral("estnegativo"), QStringLiteral("Liberar produtos negativo na pre-venda."),
                                    r)) {
            // A denied release reopens the field in the same way as recusar(), but without a
            // further message.
            iniciado = false;
            txtnumero->setEnabled(true);
            txtnumero->setFocus();
            return;
        }
    }
    // Starts as busy, so only an answer from trazer() can let the load go on.
    pv::Trazida t = pv::Trazida::Ocupada;
    if (!ui::comErroMostrado([&] {
            // The last argument is true for the first pre-sale and false in inserir(), where lines
            // are added to those already brought.
            t = pv::trazer(conPreVenda(), fonte_, s, numero, true);
            if (t == pv::Trazida::Trazida && chkItensPositivos->isChecked())
                pv::atualizarPrecos(conPreVenda(), s, glb_banco != QLatin1String("tolv"));
        })) {
        recusar(QString());
        return;
    }
    if (t == pv::Trazida::Ocupada) {
        recusar(atencao + QStringLiteral("A pré-venda ") + aspas +
                QStringLiteral(" está sendo processado por outro terminal !"));
        return;
    }
    // From here the workstation holds a pre-sale, so the open list and the XML import, which would
    // start another, are closed.
    btnAbertas->setEnabled(false);
    btImportarXML->setEnabled(false);
    // Cleared so that carregar(), which keeps a known customer when the new figures have none,
    // does not carry one over from before.
    apuracao = {};
    carregar();
    // Enabled before validarCliente() because that method only ever takes the permission away;
    // enabling afterwards would cancel its refusals.
    btfinalizar->setEnabled(true);
    btrecalcular->setEnabled(true);
    if (!chkmultiplas->isChecked() && (!pedido_ || !pedido_->preVenda))
        btfinalizar->setFocus();
    validarCliente(true);
    // With items limited to those in stock, the amounts may differ from the original pre-sale, so
    // finishing is closed again and recalculation comes first. This has to follow the customer
    // check.
    if (chkItensPositivos->isChecked()) {
        btfinalizar->setEnabled(false);
        btrecalcular->setEnabled(true);
    }
    memObs->setPlainText(cabecalho_.field(0, QStringLiteral("observacao")).asString());
    if (chkmultiplas->isChecked())
        txtnumeros[0]->setFocus();
}

// Adds one more pre-sale to those already loaded. Nothing happens unless several were asked for,
// or when the number repeats the one in the first box. Refusals leave the loaded lines as they
// are.
void T_FrmPreVenda::inserir(const QString& numeroTexto)
{
    namespace pv = documentos::prevenda;
    if (!chkmultiplas->isChecked() || numeroTexto == txtnumero->text().trimmed())
        return;
    const qint64 numero = numeroTexto.toLongLong();
    const QString atencao = QStringLiteral("Atenção ") + glb_operador + QStringLiteral("\r\n\r\n");
    const QString aspas = QLatin1Char('\'') + numeroTexto + QLatin1Char('\'');
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = pv::cabecalho(conPreVenda(), fonte_, glb_filial, numero); }))
        return;
    // Unlike the first number, a finished pre-sale is refused here whatever the database is.
    if (cab.isEmpty() || cab.field(0, QStringLiteral("finalizada")).asString() == QLatin1String("S")) {
        T_frmMensagens::Mensagem(atencao + QStringLiteral("A pré-venda ") + aspas +
                                     (cab.isEmpty() ? QStringLiteral(" não foi encontrada !")
                                                    : QStringLiteral(" já foi finalizada !")),
                                 cab.isEmpty() ? QLatin1Char('E') : QLatin1Char('C'), {mbOk});
        return;
    }
    const QString cliente = cab.field(0, QStringLiteral("cliente")).asString().trimmed();
    // Customers are compared by trimmed name, and only when both sides are known: a pre-sale
    // without a name, or a first one without a loaded customer, is accepted.
    if (apuracao.codCliente > 0 && !cliente.isEmpty() && !cliente_.isEmpty() &&
        cliente != cliente_.field(0, QStringLiteral("nome")).asString().trimmed()) {
        T_frmMensagens::Mensagem(QStringLiteral("Pré-venda não podem ser de clientes diferentes !"), QLatin1Char('C'),
                                 {mbOk});
        return;
    }
    bool semClassificacao = false;
    pv::Trazida t = pv::Trazida::Ocupada;
    if (!ui::comErroMostrado([&] {
            semClassificacao = ecf != QLatin1String("0") && pv::semClassificacaoFiscal(conPreVenda(), fonte_, numero);
            if (!semClassificacao)
                t = pv::trazer(conPreVenda(), fonte_, sessao(), numero, false);
        }))
        return;
    // Tested before the busy state, because trazer() was skipped in this case and t still holds
    // its initial value, which would give the wrong message.
    if (semClassificacao) {
        T_frmMensagens::Mensagem(QStringLiteral("Existem produtos sem classificação fiscal!"), QLatin1Char('C'), {mbOk});
        btfinalizar->setEnabled(false);
        return;
    }
    if (t == pv::Trazida::Ocupada) {
        T_frmMensagens::Mensagem(atencao + QStringLiteral("A pré-venda ") + aspas +
                                     QStringLiteral(" está sendo processado por outro terminal !"),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    carregar();
    // A sale made of several pre-sales always goes through "&Recalcular".
    btfinalizar->setEnabled(false);
}

// Reads the workstation's lines and payments again and recalculates the summary. Callers use it
// after each change to those rows, so grids, customer and total come from the database and not
// from values kept on the screen.
void T_FrmPreVenda::carregar()
{
    namespace pv = documentos::prevenda;
    const QString ip = glb_ip;
    ui::comErroMostrado([&] {
        // The rows of this workstation are those whose id is its IP address. Each load stamps them
        // with the current date and operator, whoever typed the pre-sale originally.
        conPreVenda().exec(QStringLiteral("update vendas set data=current_date, operador=:o where id=:ip"),
                     {{QStringLiteral("o"), glb_operador}, {QStringLiteral("ip"), ip}});
        itens_->setDataSet(conPreVenda().select(sqlCamposItensVenda + QStringLiteral(" vendas where id=:ip order by nrcontrole"),
                                          {{QStringLiteral("ip"), ip}}));
        // The second sort key gives payments with the same due date a fixed order.
        pagamentos_->setDataSet(conPreVenda().select(
            QStringLiteral("select * from caixas where enderecoip=:ip order by vencimento, inc"), {{QStringLiteral("ip"), ip}}));
        // The summary is replaced as a whole, so a known customer is put back when the new one has
        // none: with 42 before and 0 found, 42 remains. A caller that wants the customer dropped
        // sets the code to 0 first.
        const qint64 cliente = apuracao.codCliente;
        apuracao = pv::apurar(conPreVenda(), ip);
        if (apuracao.codCliente == 0)
            apuracao.codCliente = cliente;
        // The total shown is the items less the discount, for example 100.00 less 5.00 gives
        // 95.00.
        txttotal->setText(moeda(pv::totalItens(conPreVenda(), ip) - apuracao.desconto));
    });
    Label6->setText(apuracao.classe);
    Chkopcao->setEnabled(true);
}

// Checks run in this order: customer found, restrictive status, credit balance, overdue debts, and
// the right to finish from the pre-sale window. A failure disables btfinalizar and nothing here
// enables it again. liberarSaldo tells whether a lack of credit should ask for a release.
void T_FrmPreVenda::validarCliente(bool liberarSaldo)
{
    Memo1->clear();
    // Without a customer there is nothing to check, and btfinalizar keeps the state the caller
    // gave it.
    if (apuracao.codCliente <= 0)
        return;
    if (!ui::comErroMostrado([&] {
            cliente_ = conPreVenda().select(QStringLiteral("select * from clientes where codigo=:c"),
                                      {{QStringLiteral("c"), apuracao.codCliente}});
        }))
        return;
    if (cliente_.isEmpty()) {
        btfinalizar->setEnabled(false);
        Memo1->appendPlainText(QStringLiteral(" Cliente não encontrado !"));
        return;
    }
    const auto campo = [&](const char* c) { return cliente_.field(0, QString::fromLatin1(c)); };
    // The part of this sale on credit counts as already used. With a limit of 500, a provisional
    // 100, a debt of 450 and 200 on credit now, the result is -50 and the customer is over the
    // limit.
    credito = campo("credito").asCurrency() + campo("creditoprovisorio").asCurrency() - campo("debito").asCurrency() -
              apuracao.crediario;
    Memo1->appendPlainText(campo("nome").asString());
    // The two documents are simply joined, which reads well when only one of them is filled.
    Memo1->appendPlainText(QStringLiteral("CPF/CNPJ: ") + campo("cpf").asString() + campo("cnpj").asString());
    Memo1->appendPlainText(QStringLiteral("Crédito: ") + moeda(credito));
    // A customer with provisional credit is still warned about a negative balance, but no release
    // is requested and finishing is not blocked for it.
    if (campo("creditoprovisorio").asCurrency() > Currency())
        liberarSaldo = false;
    if (credito < Currency())
        ultrapassado = true;
    // The same request, with the customer's code and name, serves all three releases below.
    acesso::PedidoRemoto r;
    r.cliente = true;
    r.codCli = QString::number(apuracao.codCliente);
    r.descCli = campo("nome").asString();
    const QString situacao = campo("situacao").asString();
    bool restritiva = false;
    ui::comErroMostrado([&] {
        // The status text is looked up by its description. A status that is not in the table gives
        // an empty value and counts as not restrictive.
        restritiva = conPreVenda()
                         .scalar(QStringLiteral("select restritiva from situacaocli where descricao=:d limit 1"),
                                 {{QStringLiteral("d"), situacao}})
                         .toString() == QLatin1String("S");
    });
    if (restritiva) {
        T_frmMensagens::Mensagem(QStringLiteral("A T E N Ç Ã O ") + glb_operador + QStringLiteral(" !!!\r\rO cliente '") +
                                     campo("nome").asString() + QStringLiteral("'\restá com a situação restritiva :'") +
                                     situacao + QLatin1Char('\''),
                                 QLatin1Char('E'), {mbOk});
        restricao = true;
        // The flag and the message apply everywhere, but a release is handled only outside the
        // pre-sale window; inside it the method goes on to the balance check.
        if ((!pedido_ || !pedido_->preVenda)) {
            glb_operadorLiberacao = glb_operador;
            // A release is needed only if the operator lacks the right, part of the sale is on
            // credit and the customer's own record is marked restrictive. Sales fully paid now
            // pass with just the message.
            if (!acesso::temDireito(QStringLiteral("clirestricao")) && apuracao.crediario > Currency() &&
                campo("restritiva").asString() == QLatin1String("S") &&
                !acesso::pedirLiberacao(QStringLiteral("clirestricao"), QStringLiteral("Cliente com restrição: ") + situacao, r))
                btfinalizar->setEnabled(false);
            // The balance and overdue checks are skipped once the restriction has been dealt with,
            // so the operator is not asked for further releases.
            return;
        }
    }
    if (credito < Currency()) {
        T_frmMensagens::Informacao(QStringLiteral("Valor ultrapassou o saldo de crédito do cliente ! ") + moeda(credito));
        ultrapassado = true;
        if ((!pedido_ || !pedido_->preVenda)) {
            glb_operadorLiberacao = glb_operador;
            // Refusing the release ends the checks with finishing blocked. In the other cases the
            // overdue check still follows.
            if (!acesso::temDireito(QStringLiteral("clisaldo")) && liberarSaldo &&
                !acesso::pedirLiberacao(QStringLiteral("clisaldo"), QStringLiteral("Liberar cliente com saldo insuficiente"), r)) {
                btfinalizar->setEnabled(false);
                return;
            }
        }
    }
    bool atraso = false;
    // The query for overdue debts is spared in the pre-sale window and for operators allowed to
    // sell to customers in arrears.
    if ((!pedido_ || !pedido_->preVenda) && !acesso::temDireito(QStringLiteral("cliinadimplente")))
        ui::comErroMostrado([&] { atraso = ClienteEmAtraso(QStringLiteral("CR"), apuracao.codCliente); });
    if (atraso) {
        if (!acesso::pedirLiberacao(QStringLiteral("cliinadimplente"),
                                    QStringLiteral("Cliente inadimplente: ") + campo("nome").asString(), r)) {
            btfinalizar->setEnabled(false);
            return;
        }
        // Reached only when the arrears were released, so the flag marks a sale that went on in
        // spite of them.
        inadimplente = true;
    }
    // The pre-sale window normally only prepares sales, so finishing there needs its own right;
    // without it the focus goes to recalculation.
    if ((pedido_ && pedido_->preVenda) && !acesso::temDireito(QStringLiteral("venfinprevendapre"))) {
        btfinalizar->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Você não pode finalizar uma pré-venda na janela de pré-vendas !! "),
                                 QLatin1Char('C'), {mbOk});
        if (btrecalcular->isEnabled())
            btrecalcular->setFocus();
    }
}

void T_FrmPreVenda::btSairClick()
{
    // Gives up the pre-sales brought to this workstation. An error is shown, but the form closes
    // all the same.
    ui::comErroMostrado([&] { documentos::prevenda::desistir(conPreVenda(), fonte_, sessao()); });
    itens_->setDataSet(DataSet());
    // The base method is named explicitly because this class's own reject() calls btSairClick(),
    // and a plain call would never end.
    ui::Form::reject();
}

// Esc and the window's close button reach a QDialog through reject(), so they also give up the
// pre-sales as "&Sair" does.
void T_FrmPreVenda::reject()
{
    btSairClick();
}

void T_FrmPreVenda::btavistaClick()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Transformar pré-venda à vista ? ")))
        return;
    // The amount is taken from the displayed total; text that cannot be read counts as zero.
    const Currency total = Currency::parse(txttotal->text()).value_or(Currency());
    if (!ui::comErroMostrado([&] { documentos::prevenda::aVista(conPreVenda(), sessao(), total); }))
        return;
    // Cleared first because carregar() would otherwise put the previous customer back.
    apuracao.codCliente = 0;
    carregar();
    // The cash version is not passed through validarCliente() again, so finishing is opened here
    // directly.
    btfinalizar->setEnabled(true);
}

// The other buttons stay disabled while the discount panel is open, so the sale cannot be finished
// halfway through; btcancelarClick() undoes both steps.
void T_FrmPreVenda::btalterardescontoClick()
{
    pnldesconto->show();
    Panel2->setEnabled(false);
    txtdesconto->setFocus();
}

void T_FrmPreVenda::btcancelarClick()
{
    pnldesconto->hide();
    Panel2->setEnabled(true);
}

void T_FrmPreVenda::btconfirmarClick()
{
    // A decimal comma is accepted, so "12,50" is read as 12.50, and unreadable text becomes zero.
    // text() returns a copy, so the replacement does not alter what the field shows.
    const Currency d = Currency::parse(txtdesconto->text().replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
                           .value_or(Currency());
    acesso::PedidoRemoto r;
    r.documento = txtnumero->text().toLongLong();
    // The release is requested every time, with no test of the operator's own rights, and the
    // confirmation comes after it. Saying no to either leaves the panel open with the value typed.
    if (!acesso::pedirLiberacao(QStringLiteral("vendescontogerencial"),
                                QStringLiteral("Desconto adicional na Pré-venda R$: ") + moeda(d), r))
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma alteração do desconto ?")))
        return;
    if (!ui::comErroMostrado([&] { documentos::prevenda::descontoGerencial(conPreVenda(), glb_ip, d); }))
        return;
    // As in btavistaClick(), the customer is dropped so that carregar() takes it from the rows
    // alone.
    apuracao.codCliente = 0;
    carregar();
    // Replaces the total that carregar() has just written with the one from the summary.
    txttotal->setText(moeda(apuracao.total));
    btcancelarClick();
}

// The numbers in screen order without the empty boxes: 120, an empty box and 125 give a list of
// two.
QList<qint64> T_FrmPreVenda::numeros() const
{
    QList<qint64> l;
    for (const QLineEdit* e : {txtnumero, txtnumeros[0], txtnumeros[1], txtnumeros[2], txtnumeros[3], txtnumeros[4]})
        if (!e->text().trimmed().isEmpty())
            l << e->text().trimmed().toLongLong();
    return l;
}

// Unlike numeros(), empty boxes are kept, so the text has six parts separated by spaces and a
// single number is followed by five spaces.
QString T_FrmPreVenda::numerosJuntos() const
{
    QStringList l;
    for (const QLineEdit* e : {txtnumero, txtnumeros[0], txtnumeros[1], txtnumeros[2], txtnumeros[3], txtnumeros[4]})
        l << e->text().trimmed();
    return l.join(QLatin1Char(' '));
}

void T_FrmPreVenda::btImportarXMLClick()
{
    // The import would mix with lines already loaded, so it is accepted only on an empty grid.
    if (itens_->rowCount() > 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Exisem pré-venda não encerradas, encerre primeiro"), QLatin1Char('E'),
                                 {mbOk});
        return;
    }
    const QString arquivo = ui::escolherArquivo(this, QStringLiteral("Importar pré-venda"),
                                                QStringLiteral("Pré-venda (*.xml)"),
                                                documentos::prevenda::pastaExportacao());
    if (arquivo.isEmpty() || !T_frmMensagens::Pergunta(QStringLiteral("Confirma ? ")))
        return;
    documentos::prevenda::ResultadoImportacao r;
    if (!ui::comErroMostrado([&] { r = documentos::prevenda::importar(conPreVenda(), sessao(), arquivo); }))
        return;
    // Two kinds of failure: an error is shown by comErroMostrado, while a file that was read but
    // not accepted returns its reason as text.
    if (!r.recusa.isEmpty()) {
        T_frmMensagens::Mensagem(r.recusa, QLatin1Char('E'), {mbOk});
        return;
    }
    if (pedido_) {
        // The seller is matched by the first three characters of the name in the file against the
        // start of the entries; without a match the current seller stays.
        const int i = pedido_->txtvendedor->findText(r.dados.vendedor.left(3), Qt::MatchStartsWith);
        if (i >= 0)
            pedido_->txtvendedor->setCurrentIndex(i);
        pedido_->txtentrega->setPlainText(r.dados.observacao);
        pedido_->lblCliente->setText(r.dados.cliente);
    }
    apuracao = {};
    // Set before carregar() so that the file's customer survives when the loaded rows name none.
    apuracao.codCliente = r.dados.codigoCliente;
    if (chkItensPositivos->isChecked())
        ui::comErroMostrado([&] { documentos::prevenda::atualizarPrecos(conPreVenda(), sessao(), glb_banco != QLatin1String("tolv")); });
    carregar();
    btfinalizar->setEnabled(true);
    btrecalcular->setEnabled(true);
    validarCliente(true);
}

// The list is used only for pre-sales; when the origin is a DAV the operator is sent to the other
// module.
void T_FrmPreVenda::btnAbertasClick()
{
    if (fonte_.dav) {
        T_frmMensagens::Informacao(QStringLiteral("Dav´s abertos, consulte o módulo PDV !  "));
        return;
    }
    T_frmpreaberto lista(this);
    lista.showModal();
    // A double-click takes precedence; otherwise the row that was current on closing supplies the
    // number. Zero leaves the field empty.
    const qint64 numero = lista.escolhida > 0 ? lista.escolhida : lista.numeroAtual();
    if (lista.escolhida > 0) {
        // A row chosen by a double-click: the number field takes it, and leaving the field loads it.
        btfinalizar->setEnabled(false);
        btrecalcular->setEnabled(false);
        // txtnumeroExit() ignores a disabled field, so it has to be opened before the chosen
        // number can load.
        txtnumero->setEnabled(true);
    }
    txtnumero->setText(numero > 0 ? QString::number(numero) : QString());
    txtnumero->setFocus();
}

void T_FrmPreVenda::BitBtn5Click()
{
    // The cheque lines' due dates and amounts, edited in the workstation's payment lines.
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid() || pagamentos_->dataSet().field(i.row(), QStringLiteral("tipopagamento")).asString().trimmed() !=
                            QLatin1String("CH"))
        return;
    pos::servicos().editarPagamentos(this);
    // The editor works on the stored payment lines, so they are read again to bring the grid and
    // the summary up to date.
    carregar();
}
