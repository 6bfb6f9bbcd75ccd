/*
 * Collects one write-off, a loss or a donation, and stores it as a row under an existing protocol
 * number. The event filter drives the entry: leaving the code loads the product into produto_, and
 * the shelf and depot fields are computed from each other and the quantity. BitNovoClick runs the
 * checks and the confirmation, then calls lancar, which writes the row, runs aoLancar and either
 * closes the window or clears it for another item. The opener must set NumeroPerda before the
 * button is used; lancar can also be called directly, without those checks.
 */
#include "stock/screens/T_frmPerdasDoacoes.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/Perdas.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void avisoPerda(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

Currency valorPerda(const QLineEdit* e)
{
    return Currency::fromString(QStringView(e->text()).trimmed());
}

} // namespace

T_frmPerdasDoacoes::T_frmPerdasDoacoes(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Lançamentos de itens das perdas ou doações"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Lançamentos de itens das perdas ou doações"), this));
    auto* opcoes = new QGroupBox(QStringLiteral("Opções do produto"), this);
    auto* lo = new QHBoxLayout(opcoes);
    optPerda = new QRadioButton(QStringLiteral("Perda"), opcoes);
    optDoacao = new QRadioButton(QStringLiteral("Doação"), opcoes);
    optPerda->setChecked(true);
    lo->addWidget(optPerda);
    lo->addWidget(optDoacao);
    lo->addStretch();
    raiz->addWidget(opcoes);
    auto* campos = new QFormLayout;
    txtcodigo = campoNomeado(this, "txtcodigo", 13);
    SpeedButton5 = botaoNomeado(this, "SpeedButton5", QStringLiteral("..."));
    SpeedButton5->setFixedWidth(28);
    // The picker takes no focus on a click, so opening it does not set off the exit handling of
    // txtcodigo.
    SpeedButton5->setFocusPolicy(Qt::NoFocus);
    lblProduto = new QLabel(this);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(txtcodigo);
    linhaCodigo->addWidget(SpeedButton5);
    linhaCodigo->addWidget(lblProduto, 1);
    campos->addRow(QStringLiteral("Código:"), linhaCodigo);
    txtQtd = valorNomeado(this, "txtQtd");
    campos->addRow(QStringLiteral("Quantidade:"), txtQtd);
    txtprat = valorNomeado(this, "txtprat");
    txtdep = valorNomeado(this, "txtdep");
    auto* linhaPartes = new QHBoxLayout;
    linhaPartes->addWidget(new QLabel(QStringLiteral("Prateleiras:"), this));
    linhaPartes->addWidget(txtprat);
    linhaPartes->addWidget(new QLabel(QStringLiteral("Depósito:"), this));
    linhaPartes->addWidget(txtdep);
    campos->addRow(QString(), linhaPartes);
    txtDestino = campoNomeado(this, "txtDestino", 50);
    campos->addRow(QStringLiteral("Destino:"), txtDestino);
    txtlote = campoNomeado(this, "txtlote", 15);
    campos->addRow(QStringLiteral("Lote de fabricação:"), txtlote);
    txtObs = new QPlainTextEdit(this);
    txtObs->setObjectName(QStringLiteral("txtObs"));
    txtObs->setFixedHeight(60);
    txtObs->setTabChangesFocus(true);
    campos->addRow(QStringLiteral("Observação:"), txtObs);
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    BitNovo = botaoNomeado(this, "BitNovo", QStringLiteral("&Incluir"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("Sair"));
    botoes->addStretch();
    botoes->addWidget(BitNovo);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    for (QWidget* w : {static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtprat), static_cast<QWidget*>(txtdep)})
        w->installEventFilter(this);
    connect(BitNovo, &QPushButton::clicked, this, &T_frmPerdasDoacoes::BitNovoClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        escolherProduto();
        txtQtd->setFocus();
    });
    for (QRadioButton* o : {optPerda, optDoacao})
        connect(o, &QRadioButton::clicked, this, [this] { txtcodigo->setFocus(); });
}

void T_frmPerdasDoacoes::primeiraExibicao()
{
    txtcodigo->setFocus();
}

// Routes focus changes of the code, shelf and depot fields to their handlers and still passes the
// event on, so the fields keep their normal behaviour.
bool T_frmPerdasDoacoes::eventFilter(QObject* watched, QEvent* event)
{
    const bool entra = event->type() == QEvent::FocusIn;
    if ((entra || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event)) {
        // The exit checks warn; a click on a button that left the field goes on to its own checks.
        const auto tratar = [&] {
            // During FocusOut Qt already reports the new focus widget, so para tells where the
            // operator is going. Going to btSair skips the exit checks, so the window can be left
            // with bad values in the fields.
            QWidget* para = QApplication::focusWidget();
            if (watched == txtcodigo && !entra && para != btSair && para != SpeedButton5)
                txtcodigoExit();
            else if (watched == txtprat && entra)
                txtpratEnter();
            else if (watched == txtprat && para != btSair)
                txtpratExit();
            else if (watched == txtdep && !entra && para != btSair)
                txtdepExit();
            return true;
        };
        if (entra)
            tratar();
        else
            ui::conferirSaida(event, tratar);
    }
    return ui::Form::eventFilter(watched, event);
}

// Cancelling the picker or getting an empty result leaves the code and produto_ untouched. A
// choice is loaded at once, since setting the text from code causes no exit event.
void T_frmPerdasDoacoes::escolherProduto()
{
    std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (!p || p->isEmpty())
        return;
    txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    ui::comErroMostrado([this] { carregarProduto(); });
}

// Replaces produto_ with the record for the typed code and shows its description. A code with no
// match leaves produto_ empty and the label blank, so a previous product cannot linger; a database
// error is left to the caller's comErroMostrado.
bool T_frmPerdasDoacoes::carregarProduto()
{
    produto_ = estoque::produtoPerda(_dm8().ConnecDm8, sessaoAtual(), txtcodigo->text());
    lblProduto->setText(produto_.isEmpty() ? QString() : produto_.field(0, QStringLiteral("descricao")).asString());
    return !produto_.isEmpty();
}

// An empty code opens the picker; if it is still empty afterwards, the field may be left without a
// warning. An unknown code is cleared and gets the focus back.
void T_frmPerdasDoacoes::txtcodigoExit()
{
    if (txtcodigo->text().trimmed().isEmpty())
        escolherProduto();
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    bool achou = false;
    if (!ui::comErroMostrado([&] { achou = carregarProduto(); }))
        return;
    if (!achou) {
        avisoPerda(QStringLiteral("Código não encontrado !! !"), u'C');
        txtcodigo->clear();
        txtcodigo->setFocus();
    }
}

void T_frmPerdasDoacoes::txtpratEnter()
{
    // By default the whole quantity leaves the shelves.
    txtprat->setText(valorPerda(txtQtd).toString(2));
    // Selecting waits for the event loop, because the rest of the focus or mouse handling could
    // otherwise drop the selection.
    QTimer::singleShot(0, txtprat, [this] { txtprat->selectAll(); });
}

// Checks the shelf part, then gives the rest to the depot. With quantity 10 and 4 on the shelves,
// typing 10 warns, puts 4.00 in the field and returns to it; leaving it again sets the depot to
// 6.00. A part larger than the quantity just brings the focus back.
void T_frmPerdasDoacoes::txtpratExit()
{
    const Currency q = valorPerda(txtQtd), p = valorPerda(txtprat);
    const Currency naPrateleira =
        produto_.isEmpty() ? Currency() : produto_.field(0, QStringLiteral("qtdprateleiras")).asCurrency();
    if (naPrateleira > Currency() && p > naPrateleira) {
        avisoPerda(QStringLiteral("Não existe esta quantidade em prateleiras !"), u'I');
        txtprat->setText(naPrateleira.toString(2));
        txtprat->setFocus();
        return;
    }
    if (q >= p)
        txtdep->setText((q - p).toString(2));
    else
        txtprat->setFocus();
}

// The reverse split: quantity 10 and depot 3 set the shelves to 7.00, and a depot part above the
// quantity returns the focus.
void T_frmPerdasDoacoes::txtdepExit()
{
    const Currency q = valorPerda(txtQtd), d = valorPerda(txtdep);
    if (q >= d)
        txtprat->setText((q - d).toString(2));
    else
        txtdep->setFocus();
}

// Checks in order and stops at the first failure, mostly putting the focus on the field to
// correct. The right comes after the field checks, so a release is requested only for an entry
// that passed them, and only when the operator lacks the right.
void T_frmPerdasDoacoes::BitNovoClick()
{
    const Currency q = valorPerda(txtQtd);
    if (q <= Currency()) {
        avisoPerda(QStringLiteral("Digite uma quantidade."), u'C');
        txtQtd->setFocus();
        return;
    }
    if (NumeroPerda.trimmed().isEmpty() || NumeroPerda.trimmed() == QLatin1String("0")) {
        avisoPerda(QStringLiteral("Crie um número antes"), u'C');
        return;
    }
    if (txtcodigo->text().trimmed().isEmpty()) {
        avisoPerda(QStringLiteral("Por favor digite um código !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    const QString tipo = optDoacao->isChecked() ? QStringLiteral("D") : QStringLiteral("P");
    bool achou = false;
    // The product is read again, even if leaving the code already loaded it, so the quantity is
    // compared with the stock as it is now.
    if (!ui::comErroMostrado([&] { achou = carregarProduto(); }))
        return;
    if (!achou) {
        avisoPerda(QStringLiteral("Código não encontrado !! !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    const Currency estoque = produto_.field(0, QStringLiteral("quantidade")).asCurrency();
    if (q > estoque) {
        avisoPerda(QStringLiteral("Quantidade digitada excede a quantidade existente !"), u'C');
        // Asking for 12 with 10 in stock puts 10.00 in the field; the operator has to press the
        // button again to accept it.
        txtQtd->setText(estoque.toString(2));
        txtQtd->setFocus();
        return;
    }
    if (tipo == QLatin1String("D") && txtDestino->text().trimmed().isEmpty()) {
        avisoPerda(QStringLiteral("Digite o destino do produto ! "), u'C');
        txtDestino->setFocus();
        return;
    }
    if (!acesso::temDireito(QStringLiteral("estperdas")) &&
        !acesso::pedirLiberacao(QStringLiteral("estperdas"), QStringLiteral("Perdas / Doação / Consignação ")))
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma ?")))
        return;
    lancar(tipo);
}

// Works from the fields as they stand and does not repeat BitNovoClick's checks, so a direct
// caller has to see to them itself.
bool T_frmPerdasDoacoes::lancar(const QString& tipo)
{
    // A direct caller may not have loaded the product. A code not found is no error at this point:
    // the typed code is sent on, and the result of estoque::lancar decides.
    if (produto_.isEmpty() && !ui::comErroMostrado([this] { carregarProduto(); }))
        return false;
    estoque::Perda p;
    p.codigo =
        produto_.isEmpty() ? txtcodigo->text().trimmed() : produto_.field(0, QStringLiteral("codigo")).asString();
    p.quantidade = valorPerda(txtQtd);
    p.qtdprateleiras = valorPerda(txtprat);
    p.qtddeposito = valorPerda(txtdep);
    p.destino = txtDestino->text();
    p.observacao = txtObs->toPlainText();
    p.lote = txtlote->text();
    p.tipo = tipo;
    // toLongLong gives 0 for an empty or non-numeric text, so a row without a customer carries 0.
    p.codigocliente = codigocliente.trimmed().toLongLong();
    p.cliente = cliente;
    p.numero = NumeroPerda.trimmed().toLongLong();
    estoque::Lancamento r = estoque::Lancamento::Lancado;
    // An error and the two refusals below return false before aoLancar, so the opener refreshes
    // only after a row was written.
    if (!ui::comErroMostrado([&] { r = estoque::lancar(_dm8().ConnecDm8, sessaoAtual(), p); }))
        return false;
    if (r == estoque::Lancamento::ProtocoloFechado) {
        avisoPerda(QStringLiteral("O protocolo %1 está encerrado: o item não foi lançado.").arg(p.numero), u'C');
        return false;
    }
    if (r == estoque::Lancamento::ProdutoAusente) {
        avisoPerda(QStringLiteral("Código não encontrado !! !"), u'C');
        return false;
    }
    if (aoLancar)
        aoLancar();
    // A window that is not on screen (a caller writing the row alone) asks nothing.
    if (!isVisible())
        return true;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Item lançado! Deseja incluir mais?"))) {
        accept();
        return true;
    }
    txtcodigo->clear();
    lblProduto->clear();
    // Dropping the old record makes the next lancar work from a fresh load and keeps the previous
    // product's shelf limit from applying to the next one.
    produto_ = DataSet();
    txtQtd->setText(QStringLiteral("0.00"));
    txtDestino->clear();
    txtObs->clear();
    txtlote->clear();
    txtcodigo->setFocus();
    return true;
}
