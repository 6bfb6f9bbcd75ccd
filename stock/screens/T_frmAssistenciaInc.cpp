/*
 * Collects the data of one stock retention and hands it to retencao::reter. Product lookups go
 * through carregarProduto, which refills produto_; it runs when the code field is left and again
 * on confirmation, so btNovoClick checks the quantity against a fresh read of the stock.
 * carregarDestinos fills the destination list, and that same list decides whether a typed
 * destination counts as registered. Reading the product and writing the retention both take their
 * branch from filialDaRetencao. The caller's presets must be in place before the window is shown,
 * because FormShow looks the product up from them.
 */
#include "stock/screens/T_frmAssistenciaInc.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/Retencao.h"
#include "stock/Servicos.h"
#include "stock/screens/T_frmAssistencia.h"
#include "stock/screens/T_frmRelProdRet.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void aviso(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

} // namespace

T_frmAssistenciaInc::T_frmAssistenciaInc(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Retenção de produtos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Retenção - Assistência ou Consignação"), this));
    auto* campos = new QFormLayout;
    txtcodigo = new QLineEdit(this);
    txtcodigo->setMaxLength(13);
    lblProduto = new QLabel(this);
    btProduto = botaoNomeado(this, "btProduto", QStringLiteral("..."));
    // Without focus on click, the button leaves the cursor in the code field. If it took the
    // focus, clicking it with an empty code could open the picker through txtcodigoExit before the
    // click itself is handled.
    btProduto->setFocusPolicy(Qt::NoFocus);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(txtcodigo);
    linhaCodigo->addWidget(btProduto);
    linhaCodigo->addWidget(lblProduto, 1);
    campos->addRow(QStringLiteral("Cód. Produto :"), linhaCodigo);
    txtQtd = new QLineEdit(this);
    ui::campoNumerico(txtQtd, ui::TipoNumero::Decimal);
    campos->addRow(QStringLiteral("Qtd. retida :"), txtQtd);
    Cbotipo = new QComboBox(this);
    Cbotipo->addItems(retencao::tipos());
    // Starts with no type chosen, so the user has to pick one: btNovoClick refuses index -1.
    Cbotipo->setCurrentIndex(-1);
    campos->addRow(QStringLiteral("Tipo :"), Cbotipo);
    cbobaixar = new QComboBox(this);
    // Qt selects the first item added to an empty list, so "Sim" is the default even when the
    // parameter leaves the choice open.
    cbobaixar->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    btInfoBaixar = new QPushButton(QStringLiteral("?"), this);
    btInfoBaixar->setFixedWidth(24);
    btInfoBaixar->setFocusPolicy(Qt::NoFocus);
    auto* linhaBaixar = new QHBoxLayout;
    linhaBaixar->addWidget(cbobaixar, 1);
    linhaBaixar->addWidget(btInfoBaixar);
    campos->addRow(QStringLiteral("Baixar do estoque:"), linhaBaixar);
    cboAssist = new QComboBox(this);
    cboAssist->setEditable(true);
    btAssist = botaoNomeado(this, "btAssist", QStringLiteral("+"));
    btAssist->setFocusPolicy(Qt::NoFocus);
    auto* linhaDestino = new QHBoxLayout;
    linhaDestino->addWidget(cboAssist, 1);
    linhaDestino->addWidget(btAssist);
    campos->addRow(QStringLiteral("Destino :"), linhaDestino);
    txtPrevisao = new QDateEdit(this);
    txtPrevisao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtPrevisao->setCalendarPopup(true);
    campos->addRow(QStringLiteral("Previsão :"), txtPrevisao);
    txtContacto = new QLineEdit(this);
    txtContacto->setMaxLength(70);
    campos->addRow(QStringLiteral("Contacto :"), txtContacto);
    btCliente = botaoNomeado(this, "btCliente", QStringLiteral("..."));
    btCliente->setFocusPolicy(Qt::NoFocus);
    // The client picker is an optional hook. Without it the button is disabled and the retention
    // goes out with an empty client code.
    btCliente->setEnabled(bool(estoque::servicos().escolherCliente));
    lblCodCliente = new QLabel(this);
    lblCliente = new QLabel(this);
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(btCliente);
    linhaCliente->addWidget(lblCodCliente);
    linhaCliente->addWidget(lblCliente, 1);
    campos->addRow(QStringLiteral("Cliente :"), linhaCliente);
    memObs = new QPlainTextEdit(this);
    memObs->setFixedHeight(60);
    campos->addRow(QStringLiteral("Observação :"), memObs);
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    btNovo = new QPushButton(QStringLiteral("&Incluir"), this);
    btconsulta = new QPushButton(QStringLiteral("&Consultar"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    for (QPushButton* b : {btNovo, btconsulta, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    const std::pair<QObject*, const char*> nomes[] = {
        {txtcodigo, "txtcodigo"}, {txtQtd, "txtQtd"},           {Cbotipo, "Cbotipo"},         {cbobaixar, "cbobaixar"},
        {cboAssist, "cboAssist"}, {txtPrevisao, "txtPrevisao"}, {txtContacto, "txtContacto"}, {memObs, "memObs"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    connect(btNovo, &QPushButton::clicked, this, &T_frmAssistenciaInc::btNovoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    txtcodigo->installEventFilter(this);
    connect(btProduto, &QPushButton::clicked, this, &T_frmAssistenciaInc::btProdutoClick);
    connect(btAssist, &QPushButton::clicked, this, &T_frmAssistenciaInc::btAssistClick);
    connect(btCliente, &QPushButton::clicked, this, &T_frmAssistenciaInc::btClienteClick);
    connect(btconsulta, &QPushButton::clicked, this, &T_frmAssistenciaInc::btconsultaClick);
    connect(btInfoBaixar, &QPushButton::clicked, this, [] {
        aviso(QStringLiteral("Nas configurações, aba estoque, você pode habilitar ou desabilitar essa escolha."), u'I');
    });
}

QString T_frmAssistenciaInc::filialDaRetencao() const
{
    // Only the first five characters of filial are kept, so a filter text such as "00001 - Centro"
    // gives "00001".
    return filial.isEmpty() ? glb_filial : filial.left(5);
}

void T_frmAssistenciaInc::FormShow()
{
    txtPrevisao->setDate(glb_data);
    // With this parameter on, the answer is fixed at "Sim" and locked, so btNovoClick always
    // lowers the stock and enforces the stock limit.
    if (parametrosAtuais().cf.sim(QStringLiteral("retidosbaixarestoque"))) {
        cbobaixar->setCurrentIndex(0);
        cbobaixar->setEnabled(false);
    }
    carregarDestinos();
    // A code preset by the caller is looked up at once. A failure is shown but does not stop the
    // window, since btNovoClick repeats the lookup before anything is recorded.
    if (!txtcodigo->text().isEmpty())
        ui::comErroMostrado([this] { carregarProduto(); });
    (txtcodigo->isEnabled() ? static_cast<QWidget*>(txtcodigo) : txtQtd)->setFocus();
}

void T_frmAssistenciaInc::carregarDestinos()
{
    // Every registered company, whatever the company register last listed.
    const QString texto = cboAssist->currentText();
    // The list is cleared before the query runs. If the query fails it stays empty, and
    // btNovoClick then refuses every destination as not registered.
    ui::comErroMostrado([this] {
        cboAssist->clear();
        cboAssist->addItems(retencao::destinos(_dm().ConnecDm));
    });
    // Filling an empty list makes Qt select its first company. Dropping that selection and putting
    // the earlier text back keeps what the user typed and never proposes a company by itself.
    cboAssist->setCurrentIndex(-1);
    cboAssist->setEditText(texto);
}

void T_frmAssistenciaInc::btProdutoClick()
{
    if (!txtcodigo->isEnabled())
        return;
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (p && !p->isEmpty()) {
        // Only the visible fields are set here; produto_ is still the previous lookup's result
        // until carregarProduto runs again.
        txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
        lblProduto->setText(p->field(0, QStringLiteral("descricao")).asString());
        txtQtd->setFocus();
    } else {
        txtcodigo->setFocus();
    }
}

void T_frmAssistenciaInc::txtcodigoExit()
{
    if (txtcodigo->text().trimmed().isEmpty()) {
        btProdutoClick();
        return;
    }
    // Two failures are kept apart: an error in the lookup has already been shown and leaves the
    // typed code for another try, while a code that does not exist is cleared.
    bool achou = false;
    if (!ui::comErroMostrado([&] { achou = carregarProduto(); }))
        return;
    if (!achou) {
        aviso(QStringLiteral("Código não encontrado !! !"), u'C');
        txtcodigo->clear();
        lblProduto->clear();
        txtcodigo->setFocus();
    }
}

bool T_frmAssistenciaInc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtcodigo && event->type() == QEvent::FocusOut && focoEntreCampos(event) &&
        txtcodigo->isEnabled()) {
        // During FocusOut Qt already reports the widget that receives the focus. Going to the
        // query or close button skips the lookup, so an empty or wrong code does not bring up the
        // picker or a warning on the way out.
        QWidget* para = QApplication::focusWidget();
        if (para != btconsulta && para != btFechar)
            txtcodigoExit();
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmAssistenciaInc::btAssistClick()
{
    T_frmAssistencia w(this);
    w.showModal();
    // Reloads the list so that a company just registered passes the check in btNovoClick; the text
    // already typed survives the reload.
    carregarDestinos();
    cboAssist->setFocus();
}

void T_frmAssistenciaInc::btClienteClick()
{
    if (!estoque::servicos().escolherCliente)
        return;
    if (const auto c = estoque::servicos().escolherCliente(this)) {
        // The label is the only place the chosen code is kept: btNovoClick reads it back for the
        // record. Cancelling the picker leaves the earlier client in place.
        lblCodCliente->setText(c->codigo);
        lblCliente->setText(c->nome);
    }
}

void T_frmAssistenciaInc::btconsultaClick()
{
    T_frmRelProdRet w(this);
    // The filters have to be set before btPesquisarClick, which runs ahead of showModal so that
    // the report opens already filled. Both dates are glb_data, so the first search covers a
    // single day.
    w.definirDestino(cboAssist->currentText().trimmed());
    w.txtInicio->setDate(glb_data);
    w.txtFim->setDate(glb_data);
    w.cboFilial->setEditText(glb_filial);
    w.btPesquisarClick();
    w.showModal();
}

bool T_frmAssistenciaInc::carregarProduto()
{
    // produto_ is replaced even when nothing is found, so after a miss it is empty and its fields
    // must not be read.
    produto_ = retencao::produto(_dm().ConnecDm, filialDaRetencao(), txtcodigo->text());
    if (produto_.isEmpty())
        return false;
    // The typed code gives way to the one stored in the register, and that is the code btNovoClick
    // records.
    txtcodigo->setText(produto_.field(0, QStringLiteral("codigo")).asString());
    lblProduto->setText(produto_.field(0, QStringLiteral("descricao")).asString());
    return true;
}

void T_frmAssistenciaInc::btNovoClick()
{
    bool achou = false;
    if (!ui::comErroMostrado([&] { achou = carregarProduto(); }))
        return;
    if (!achou) {
        aviso(QStringLiteral("Código não encontrado !! !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    if (Cbotipo->currentIndex() < 0) {
        aviso(QStringLiteral("Escolha um tipo !"), u'I');
        Cbotipo->setFocus();
        return;
    }
    const QString destino = cboAssist->currentText().trimmed();
    if (destino.isEmpty()) {
        aviso(QStringLiteral("Escolha um destino!"), u'I');
        cboAssist->setFocus();
        return;
    }
    // The field accepts free text, so the destination must equal an entry of the list exactly,
    // including upper and lower case.
    bool cadastrado = false;
    for (int i = 0; i < cboAssist->count(); ++i)
        cadastrado = cadastrado || cboAssist->itemText(i) == destino;
    if (!cadastrado) {
        aviso(QStringLiteral("Destino não está cadastrado !"), u'C');
        return;
    }
    const Currency estoque = produto_.field(0, QStringLiteral("quantidade")).asCurrency();
    // Text that is not a number, zero and negative values are all refused here, and the stock on
    // hand is proposed instead.
    const std::optional<Currency> qtd = Currency::parse(QStringView(txtQtd->text()).trimmed());
    if (!qtd || *qtd <= Currency()) {
        aviso(QStringLiteral("Digite uma quantidade maior que zero!"), u'C');
        txtQtd->setText(estoque.toString(2));
        txtQtd->setFocus();
        return;
    }
    // The stock limit applies only when the goods leave the stock. With 3.00 on hand, a quantity
    // of 5 is refused under "Sim" and the field goes back to 3.00; under "Não" the same 5 passes
    // this check.
    const bool baixar = cbobaixar->currentText().startsWith(QLatin1Char('S'));
    if (baixar && *qtd > estoque) {
        aviso(QStringLiteral("Quantidade digitada excede a quantidade existente!"), u'C');
        txtQtd->setText(estoque.toString(2));
        return;
    }
    // A user without the right can still go on if the release request is granted. It comes after
    // the field checks, so nobody is asked to release an entry that would be refused anyway.
    if (!acesso::temDireito(QStringLiteral("estreter")) &&
        !acesso::pedirLiberacao(QStringLiteral("estreter"), QStringLiteral("Retenção de produtos")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma retenção ?"), u'Q', {mbSim, mbNao}))
        return;
    retencao::Retencao r;
    r.filial = filialDaRetencao();
    r.codigo = txtcodigo->text();
    r.produto = lblProduto->text();
    r.quantidade = *qtd;
    r.tipo = Cbotipo->currentText();
    r.baixarEstoque = baixar;
    r.assistencia = destino;
    r.previsao = txtPrevisao->date();
    r.contacto = txtContacto->text();
    r.codigocli = lblCodCliente->text();
    r.obs = memObs->toPlainText();
    retencao::Resultado res = retencao::Resultado::Feita;
    if (!ui::comErroMostrado([&] { res = retencao::reter(_dm().ConnecDm, sessaoAtual(), r); }))
        return;
    // reter can still refuse after the checks above, for example when the stock changed while the
    // questions were open. The window then stays open with its fields intact.
    if (res == retencao::Resultado::ProdutoAusente) {
        aviso(QStringLiteral("Código não encontrado !! !"), u'C');
        return;
    }
    if (res == retencao::Resultado::QuantidadeMaior) {
        aviso(QStringLiteral("Quantidade digitada excede a quantidade existente!"), u'C');
        return;
    }
    // accept() closes the dialog but does not leave this method, so the success message appears in
    // both cases.
    if (txtcodigo->isEnabled())
        txtcodigo->setFocus();
    else
        accept();
    aviso(QStringLiteral("Incluído com sucesso !"), u'I');
}
