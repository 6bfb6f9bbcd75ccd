/*
 * Moves a quantity from one product to another within the branch chosen in the register's filter.
 * abrir() stores the origin and looks for its linked product; without one it shows the box for a
 * typed code, which coddestinoExit() looks up when the focus leaves it. Both paths fill
 * codigodestino and its companion fields, the state btOkClick() relies on. btOkClick() repeats the
 * checks made on leaving the boxes, since those can be skipped, then hands a Transferencia to
 * transferir() and translates its result into a message or a refresh of the list.
 */
#include "products/screens/PainelTransferencia.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/EstoqueProduto.h"
#include "products/ProdutosDados.h"
#include "products/TransferenciaProdutos.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The products table depends on the branch, so each lookup here takes it from the current filter.
QString tabelaDoRegistro(const T_FrmProdutos& f)
{
    return tabelaProdutosDaFilial(f.filialSelecionada());
}

} // namespace

PainelTransferencia::PainelTransferencia(T_FrmProdutos& registro) : QFrame(&registro), f_(registro)
{
    setObjectName(QStringLiteral("Panel5"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Transferência entre produtos"), this), 0, 0, 1, 4);
    txtorigem = new QLabel(this);
    txtdestino = new QLabel(this);
    g->addWidget(new QLabel(QStringLiteral("Produto Origem:"), this), 1, 0);
    g->addWidget(txtorigem, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Produto destino:"), this), 2, 0);
    g->addWidget(txtdestino, 2, 1, 1, 3);
    grpDestino = new QGroupBox(QStringLiteral("Produto Destino:"), this);
    coddestino = new QLineEdit(grpDestino);
    coddestino->setObjectName(QStringLiteral("coddestino"));
    coddestino->setMaxLength(20);
    (new QHBoxLayout(grpDestino))->addWidget(coddestino);
    // Stays hidden until abrir() meets a product without a link.
    grpDestino->hide();
    g->addWidget(grpDestino, 3, 0, 1, 2);
    txtqtd = new QLineEdit(this);
    txtqtd->setObjectName(QStringLiteral("txtqtd"));
    txtqtd->setMaxLength(12);
    ui::campoNumerico(txtqtd, ui::TipoNumero::Decimal);
    g->addWidget(new QLabel(QStringLiteral("Qtd. a transferir:"), this), 3, 2);
    g->addWidget(txtqtd, 3, 3);
    txtHistTrasfProd = new QPlainTextEdit(this);
    txtHistTrasfProd->setObjectName(QStringLiteral("txtHistTrasfProd"));
    txtHistTrasfProd->setFixedHeight(44);
    g->addWidget(txtHistTrasfProd, 4, 0, 1, 4);
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    g->addWidget(btOk, 5, 2);
    g->addWidget(btCancela, 5, 3);
    coddestino->installEventFilter(this);
    txtqtd->installEventFilter(this);
    connect(btOk, &QPushButton::clicked, this, &PainelTransferencia::btOkClick);
    connect(btCancela, &QPushButton::clicked, this, &PainelTransferencia::btCancelaClick);
    hide();
}

bool PainelTransferencia::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a box towards "&Cancela" checks nothing.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && isVisible() &&
        QApplication::focusWidget() != btCancela) {
        if (watched == coddestino)
            coddestinoExit();
        else if (watched == txtqtd)
            txtqtdExit();
    }
    return QFrame::eventFilter(watched, event);
}

void PainelTransferencia::linhaOrigem()
{
    txtorigem->setText(descricao_ + QLatin1Char(' ') + unidade_);
}

void PainelTransferencia::abrir()
{
    const estoqueRegistro::Selecionado s = estoqueRegistro::selecionado();
    if (s.vazio)
        return;
    coddestino->clear();
    // Copied from the selection, so the transfer keeps this origin even if the grid moves while
    // the panel is open.
    codigo_ = s.codigo;
    descricao_ = s.descricao;
    unidade_ = s.unidade;
    DataSet vinculado;
    if (!estoqueRegistro::comErroMostrado([&] {
            vinculado =
                transferencia::produtoVinculado(_dm().ConnecDm, tabelaDoRegistro(f_), s.codigo, f_.filialSelecionada());
        }))
        return;
    txtqtd->setText(QStringLiteral("0.00"));
    // With no linked product, any earlier destination is wiped. codigodestino stays empty until a
    // typed code is found, and btOkClick() refuses an empty one.
    if (vinculado.isEmpty()) {
        QApplication::beep();
        CodigoVinculadoStr.clear();
        codigodestino.clear();
        descricaodestino.clear();
        embalagemdestino = 0;
        grpDestino->show();
        show();
        linhaOrigem();
        txtdestino->clear();
        coddestino->setFocus();
        return;
    }
    // Holds the origin's code, not the destination's; btOkClick() only tests whether it is empty
    // to know that a link exists.
    CodigoVinculadoStr = s.codigo;
    codigodestino = vinculado.field(0, QStringLiteral("codigo")).asString();
    descricaodestino = vinculado.field(0, QStringLiteral("descricao")).asString();
    embalagemdestino = vinculado.field(0, QStringLiteral("embalagem")).asInteger();
    show();
    linhaOrigem();
    // Reads as description, unit and pack size: "Leite", "CX" and 12 give "Leite CX 12".
    txtdestino->setText(descricaodestino + QLatin1Char(' ') + vinculado.field(0, QStringLiteral("unidade")).asString() +
                        QLatin1Char(' ') + QString::number(embalagemdestino));
    // isVisible() is true only when the parents are visible too, so this must come after show().
    QLineEdit* foco = grpDestino->isVisible() ? coddestino : txtqtd;
    foco->setFocus();
    foco->selectAll();
}

// Looks up the typed code and makes it the destination. An empty code or the origin's own is
// passed over silently, so that the operator can still move between the boxes; btOkClick() refuses
// the origin's own code with a message.
void PainelTransferencia::coddestinoExit()
{
    const QString codigo = coddestino->text().trimmed();
    if (codigo.isEmpty() || codigo == codigo_)
        return;
    DataSet d;
    if (!estoqueRegistro::comErroMostrado(
            [&] { d = transferencia::produto(_dm().ConnecDm, tabelaDoRegistro(f_), codigo, f_.filialSelecionada()); }))
        return;
    linhaOrigem();
    if (d.isEmpty()) {
        // Without this the previous destination would remain behind a code that does not exist.
        codigodestino.clear();
        descricaodestino.clear();
        embalagemdestino = 0;
        txtdestino->clear();
        T_frmMensagens::Mensagem(QStringLiteral("Código não existe !"), u'E', {mbOk});
        coddestino->setFocus();
        return;
    }
    codigodestino = d.field(0, QStringLiteral("codigo")).asString();
    descricaodestino = d.field(0, QStringLiteral("descricao")).asString();
    embalagemdestino = d.field(0, QStringLiteral("embalagem")).asInteger();
    txtdestino->setText(descricaodestino + QLatin1Char(' ') + d.field(0, QStringLiteral("unidade")).asString() +
                        QLatin1Char(' ') + QString::number(embalagemdestino));
}

// True when the transfer may go on. The origin's stock is read anew: with 10 in stock, 10 passes
// and 10.5 asks for the release "estnegativo". A failed read gives false. A missing origin gives
// true, as transferir() has its own result for that case.
bool PainelTransferencia::liberarNegativo(Currency quantidade)
{
    DataSet o;
    if (!estoqueRegistro::comErroMostrado(
            [&] { o = transferencia::produto(_dm().ConnecDm, tabelaDoRegistro(f_), codigo_, f_.filialSelecionada()); }))
        return false;
    if (o.isEmpty() || quantidade <= o.field(0, QStringLiteral("quantidade")).asCurrency())
        return true;
    return acesso::pedirLiberacao(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo"));
}

bool PainelTransferencia::txtqtdExit()
{
    const std::optional<Currency> q = estoque::lerQuantidade(txtqtd->text());
    // An unreadable quantity raises no complaint on leaving the box; btOkClick() rejects it.
    if (!q || liberarNegativo(*q))
        return true;
    txtqtd->setFocus();
    return false;
}

void PainelTransferencia::btOkClick()
{
    if (f_.cbofilial->currentText().isEmpty())
        return;
    const std::optional<Currency> q = estoque::lerQuantidade(txtqtd->text());
    if (!q || *q <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma quantidade maior que zero!"), u'C', {mbOk});
        txtqtd->setFocus();
        txtqtd->selectAll();
        return;
    }
    // A typed code makes this a free transfer, even when the origin has a linked product.
    const bool livre = !coddestino->text().trimmed().isEmpty();
    if (livre && coddestino->text().trimmed() == codigo_) {
        T_frmMensagens::Mensagem(QStringLiteral("O produto destino deve ser diferente do produto origem !"), u'C',
                                 {mbOk});
        coddestino->setFocus();
        return;
    }
    // The typed code must be the one the last lookup found. If "120" was found and the box now
    // says "123", the transfer is refused instead of going to 120.
    if (codigodestino.isEmpty() || (livre && codigodestino != coddestino->text().trimmed())) {
        T_frmMensagens::Mensagem(QStringLiteral("Código não existe !"), u'E', {mbOk});
        (livre || grpDestino->isVisible() ? coddestino : txtqtd)->setFocus();
        return;
    }
    if (!acesso::temDireito(QStringLiteral("esttransf")) &&
        !acesso::pedirLiberacao(QStringLiteral("esttransf"), QStringLiteral("Transferência entre produtos")))
        return;
    // The stock may have changed since the quantity was typed.
    if (!liberarNegativo(*q)) {
        txtqtd->setFocus();
        return;
    }
    // Declining closes the panel, whereas the refusals above leave it open for a correction.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma a transferência ? "), u'Q', {mbSim, mbNao})) {
        hide();
        return;
    }
    transferencia::Transferencia t;
    t.filial = f_.filialSelecionada();
    t.codigo = codigo_;
    t.descricao = descricao_;
    t.codigodestino = codigodestino;
    t.descricaodestino = descricaodestino;
    // Linked only when no code was typed and abrir() found a link.
    t.vinculada = !livre && !CodigoVinculadoStr.isEmpty();
    t.quantidade = *q;
    t.historico = txtHistTrasfProd->toPlainText();
    transferencia::ResultadoTransferencia r;
    if (!estoqueRegistro::comErroMostrado([&] { r = transferencia::transferir(_dm().ConnecDm, sessaoAtual(), t); }))
        return;
    // Empty means success in the test below, so a new value of Resultado needs its own case here,
    // or it would pass for a completed transfer.
    QString recusa;
    switch (r.resultado) {
    case transferencia::Resultado::Feita:
        break;
    case transferencia::Resultado::QuantidadeInvalida:
        recusa = QStringLiteral("Digite uma quantidade maior que zero!");
        break;
    case transferencia::Resultado::MesmoProduto:
        recusa = QStringLiteral("O produto destino deve ser diferente do produto origem !");
        break;
    case transferencia::Resultado::OrigemAusente:
    case transferencia::Resultado::DestinoAusente:
        recusa = QStringLiteral("Código não existe !");
        break;
    case transferencia::Resultado::EmbalagemZero:
        recusa = QStringLiteral("Embalagem do produto está zerada !");
        break;
    }
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, u'C', {mbOk});
        return;
    }
    // codigo_ is the origin, so the refresh is asked for the product the operator started from.
    estoqueRegistro::comErroMostrado([this] { f_.atualizarLista(codigo_); });
    hide();
    f_.txtBuscaRapida->setFocus();
}

void PainelTransferencia::btCancelaClick()
{
    hide();
    f_.txtBuscaRapida->setFocus();
}
